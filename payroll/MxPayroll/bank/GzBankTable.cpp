// The bank table, the template re-binding and the bank writes, on the year
// database through checked transactions (reads too, so that a build sees
// one state of the tables).
#include "GzBankTable.h"

#include <algorithm>
#include <cctype>
#include <cstdlib>
#include <cstring>
#include <map>
#include <string>

#include "GzGlobals.h"
#include "GzHelpers.h"
#include "GzRights.h"
#include "GzStaffOps.h"
#include "MqCwDB.h"
#include "MqCwTrans.h"
#include "MqGzDB.h"
#include "OleDateTime.h"

// These are the contents a template row can name besides a wage item. The first three win over an
// item of the same name in GzBindBankColumn. The row number is bound to no table: it stays a
// constant, which GzBuildBankTable replaces with the row's number.
const char kGzBankPersonId[] = "人员编号";
const char kGzBankPersonName[] = "人员姓名";
const char kGzBankAccount[] = "帐号";
const char kGzBankRowNumber[] = "行";

namespace {

// The wage set id is the lAccountId in the WHERE clauses here. A statement without it would read
// or change the banks and templates of other sets too.
std::string Set() { return std::to_string(g_lWageSetId); }
std::string Num(long v) { return std::to_string(v); }
// Text typed by the clerk goes into SQL through this function. The statements add no quotes of
// their own around the result.
CString Quote(const CString& s) { return CMqCwDB::SQLQuote(s.GetString()); }

CSQLDB* YearConnection() { return g_pGzDB->GetCurrentDB(g_lpszDataDBId); }

// Strips spaces at both ends, but not tabs or line ends; null gives an empty string.
// GzParseBankSource needs this because GzBindBankColumn writes item columns with spaces around
// them, while SyncBankTemplates writes them without.
std::string Trimmed(const char* s)
{
    std::string t = s ? s : "";
    const auto first = t.find_first_not_of(' ');
    if (first == std::string::npos)
        return std::string();
    return t.substr(first, t.find_last_not_of(' ') - first + 1);
}

// The kinds of source as rows: the table and column a kind reads and the
// one SQL expression the build selects for it (never the stored text).
struct CSourceRow
{
    EGzBankSource kind;
    const char* table;
    const char* column;  // nullptr: F_<integer>
    const char* select;  // nullptr: d.F_<id>
};
constexpr CSourceRow kSources[] = {
    {EGzBankSource::Account, "GzData", "sAccounts", "d.sAccounts"},
    {EGzBankSource::Item, "GzData", nullptr, nullptr},
    {EGzBankSource::PersonId, "GzPerson", "sPersonId", "p.sPersonId"},
    {EGzBankSource::PersonName, "GzPerson", "sPersonName", "p.sPersonName"},
};

// The wage items of the set: id, name, style.
struct CItem
{
    LONG id;
    CString name;
    int style;
};

// Appends the set's items in their lOrder. An item with no row in GzItemOrder is not found, so a
// template column that reads it is refused by the build.
bool ReadItems(CMqCwTrans& trans, std::vector<CItem>& items)
{
    CMqCwRows rows;
    if (!trans.Query("SELECT i.lItemId, i.sName, i.iStyle FROM GzItemOrder o, GzSetItem i WHERE o.lAccountId = " +
                         Set() + " AND i.lAccountId = " + Set() + " AND o.lItemId = i.lItemId ORDER BY o.lOrder",
                     rows))
        return false;
    for (const auto& r : rows)
        items.push_back({static_cast<LONG>(std::atol(r[0].c_str())), r[1].c_str(), std::atoi(r[2].c_str())});
    return true;
}

// The match is on the exact name, and with duplicates the first in item order wins. The pointer is
// into the caller's vector, so it holds until that vector is changed.
const CItem* ItemNamed(const std::vector<CItem>& items, const CString& name)
{
    for (const CItem& i : items)
        if (i.name == name)
            return &i;
    return nullptr;
}

const CItem* ItemWithId(const std::vector<CItem>& items, LONG id)
{
    for (const CItem& i : items)
        if (i.id == id)
            return &i;
    return nullptr;
}

// The order here is a contract with ColumnOf, which reads by position: lId is cell 0 and the eight
// template fields follow. Change both together.
std::string TemplateColumns() { return "lId, sName, iType, iLength, iDotNum, bSingle, sContent, sTable, sRecorder"; }

// The cell of sName is given by at; the callers pass 1 to step over lId. The row must hold eight
// cells from there on.
GzBankColumn ColumnOf(const std::vector<std::string>& r, int at)
{
    GzBankColumn c;
    c.sName = r[at].c_str();
    c.iType = std::atoi(r[at + 1].c_str());
    c.iLength = std::atoi(r[at + 2].c_str());
    c.iDotNum = std::atoi(r[at + 3].c_str());
    c.bSingle = std::atoi(r[at + 4].c_str()) != 0;
    c.sContent = r[at + 5].c_str();
    c.sTable = r[at + 6].c_str();
    c.sRecorder = r[at + 7].c_str();
    return c;
}

// The order of lId is the order of the columns in the bank file, which is why GzSaveBankTemplate
// numbers its rows upward. A bank with no template in the month returns true with nothing
// appended, so callers must test for empty themselves.
bool ReadTemplate(CMqCwTrans& trans, LONG bankId, int month, std::vector<GzBankColumn>& columns)
{
    CMqCwRows rows;
    if (!trans.Query("SELECT " + TemplateColumns() + " FROM GzBankSet WHERE lAccountId = " + Set() +
                         " AND lBankId = " + Num(bankId) + " AND iMonth = " + Num(month) + " ORDER BY lId",
                     rows))
        return false;
    for (const auto& r : rows)
        columns.push_back(ColumnOf(r, 1));
    return true;
}

// How one column of the table is filled.
struct CPlan
{
    EGzBankSource source = EGzBankSource::Constant;
    // Stays -1 for a constant, which has no cell in the query and must not be looked up there.
    int at = -1;  // its cell in the query's rows
    // Points into the build's vector of columns, which must not grow or shrink while the plans are
    // in use.
    const GzBankColumn* column = nullptr;
};

// A person row: its cells, and the first column's value for sorting.
struct CPersonRow
{
    std::vector<CString> cells;
    // Holds the item amount in millionths when the first column is an item, so that 900 sorts
    // before 1000; as text it would come after. An empty amount counts as 0.
    long long key = 0;
};

// Gives an amount the text the bank file shows. The build and the length check in
// GzCheckBankTemplate both use it, so the check measures the same text that is later written. An
// empty or unreadable value gives a blank cell with has false, and micros then keeps what the
// caller put in it.
CString CellOfItem(const std::string& value, const GzBankColumn& c, long long& micros, bool& has)
{
    has = !value.empty() && GzParseMicros(value.c_str(), micros);
    if (!has)
        return CString();
    const CString exact = GzMicrosText(micros);
    return c.iDotNum > 0 ? GzBankDecimals(exact, c.iDotNum) : exact;
}

}  // namespace

// Turns the stored table and column names into a kind of source. Both blank means a constant, and
// a pair that matches no row is Invalid, as is a half-filled one. For example GzData with " F_12 "
// gives Item and itemId 12. For the other kinds itemId is -1.
EGzBankSource GzParseBankSource(const char* lpszTable, const char* lpszRecorder, LONG& itemId)
{
    itemId = -1;
    const std::string table = Trimmed(lpszTable), column = Trimmed(lpszRecorder);
    if (table.empty() && column.empty())
        return EGzBankSource::Constant;
    for (const CSourceRow& s : kSources) {
        // Two rows share the table GzData, so a mismatch moves on to the next row instead of
        // ending the search.
        if (table != s.table)
            continue;
        if (s.column) {
            if (column == s.column)
                return s.kind;
            continue;
        }
        // The length limits allow "F_" and one to nine digits, so the number fits a LONG. Callers
        // put the parsed number into SQL, not the stored text: "F_007" would be read as F_7.
        if (column.size() < 3 || column.size() > 11 || column[0] != 'F' || column[1] != '_')
            continue;
        if (!std::all_of(column.begin() + 2, column.end(), [](char ch) { return std::isdigit(static_cast<unsigned char>(ch)); }))
            continue;
        const long long id = std::atoll(column.c_str() + 2);
        if (id < 1 || id > 0x7FFFFFFF)
            continue;
        itemId = static_cast<LONG>(id);
        return s.kind;
    }
    return EGzBankSource::Invalid;
}

// Reads a decimal text as a whole number of millionths, so that sums are exact and free of
// floating point rounding. "-12.5" gives -12500000, and ".5" and "5." are accepted too. A text
// without digits or with anything after the number returns FALSE and leaves micros alone.
BOOL GzParseMicros(const char* lpszText, long long& micros)
{
    const std::string t = Trimmed(lpszText);
    size_t i = 0;
    // The index moves past either sign, but just a minus makes the value negative.
    const bool negative = !t.empty() && (t[0] == '-' || t[0] == '+') ? (t[i++] == '-') : false;
    long long whole = 0, frac = 0;
    int digits = 0, fracDigits = 0;
    for (; i < t.size() && std::isdigit(static_cast<unsigned char>(t[i])); ++i, ++digits) {
        // Tested before the next digit is added, so the whole part can reach at most
        // 9000000000009. Times a million that is about 9.0e18, still below the limit of a 64-bit
        // number.
        if (whole > 900000000000LL)
            return FALSE;  // beyond what a money column holds
        whole = whole * 10 + (t[i] - '0');
    }
    if (i < t.size() && t[i] == '.') {
        // Digits after the sixth place are dropped without rounding, but they must still be
        // digits, or the test for the end of the text fails.
        for (++i; i < t.size() && std::isdigit(static_cast<unsigned char>(t[i])); ++i, ++digits)
            if (fracDigits < 6) {
                frac = frac * 10 + (t[i] - '0');
                ++fracDigits;
            }
    }
    if (i != t.size() || digits == 0)
        return FALSE;
    // Scales a short fraction up to six places: "5" after the point becomes 500000.
    for (; fracDigits < 6; ++fracDigits)
        frac *= 10;
    micros = (whole * 1000000 + frac) * (negative ? -1 : 1);
    return TRUE;
}

// The reverse of GzParseMicros, without trailing zeros: 12500000 gives "12.5" and 3000000 gives
// "3". A point is written just when a digit follows it, and GzBankDecimals counts on that.
CString GzMicrosText(long long micros)
{
    const bool negative = micros < 0;
    // Negating as unsigned keeps even the smallest 64-bit value defined, where a plain minus would
    // overflow.
    const unsigned long long m = negative ? 0ULL - static_cast<unsigned long long>(micros) : micros;
    std::string text = std::to_string(m / 1000000);
    // Adding a million and cutting off the leading 1 keeps the zeros after the point. For 1050000
    // the rest 50000 becomes 1050000, then "050000", and after the loop "05", so the text is
    // "1.05".
    std::string frac = std::to_string(m % 1000000 + 1000000).substr(1);
    while (!frac.empty() && frac.back() == '0')
        frac.pop_back();
    if (!frac.empty())
        text += "." + frac;
    return CString(((negative && m) ? "-" + text : text).c_str());
}

// Cuts to d places and does not round: with d 2, "12.345" gives "12.34", "12.5" gives "12.50" and
// "12" gives "12.00".
CString GzBankDecimals(const char* lpszValue, int d)
{
    const std::string v = lpszValue ? lpszValue : "";
    const auto dot = v.find('.');
    if (dot == std::string::npos)
        return CString((v + "." + std::string(static_cast<size_t>(d), '0')).c_str());
    std::string kept = v.substr(0, dot + 1) + v.substr(dot + 1, static_cast<size_t>(d));
    // One zero is enough while d is at most 2, the limit GzCheckBankTemplate sets, because a value
    // with a point has at least one digit after it.
    if (v.size() - dot - 1 < static_cast<size_t>(d))
        kept += "0";
    return CString(kept.c_str());
}

// Fills with zeros on the left: 7 with length 5 gives "00007". A number longer than iLength is
// kept whole, so 123456 stays as it is and GzBankFixedText then refuses the row.
CString GzBankRowNumber(int p, int iLength)
{
    std::string n = std::to_string(p);
    if (static_cast<int>(n.size()) < iLength)
        n.insert(0, static_cast<size_t>(iLength) - n.size(), '0');
    return CString(n.c_str());
}

// Lays the built table out as lines of fixed width fields, the total row included. Widths are
// counted in bytes, not characters. It is all or nothing: on any refusal out is empty and error
// tells the row, counted from 1, and the column.
BOOL GzBankFixedText(const GzBankTable& table, const std::vector<GzBankColumn>& columns, std::string& out,
                     CString& error)
{
    out.clear();
    error.Empty();
    // The columns come from the caller, not from the table, so the template may have changed since
    // the build. This compares just the number of columns; a changed length or type is applied to
    // the rows already built.
    if (columns.size() != table.captions.size()) {
        error = "银行格式已改变, 请重新生成银行代发数据后再输出。";
        return FALSE;
    }
    for (size_t r = 0; r < table.rows.size(); ++r) {
        for (size_t c = 0; c < columns.size(); ++c) {
            const std::string v = c < table.rows[r].size() ? table.rows[r][c].GetString() : "";
            const size_t width = static_cast<size_t>(std::max(0, columns[c].iLength));
            const int line = static_cast<int>(r) + 1;
            // A control character (a line end, a tab) would break the
            // bank's lines and fields.
            if (std::any_of(v.begin(), v.end(), [](char ch) { return static_cast<unsigned char>(ch) < 0x20; })) {
                error.Format("第%d行\"%s\"的内容含有控制字符(如换行、制表符), 文件没有输出。请先改正该内容。", line,
                             columns[c].sName.GetString());
                out.clear();
                return FALSE;
            }
            // Length 0 means the field has no fixed width: the text goes out as it is, neither
            // padded nor measured.
            if (width == 0) {
                out += v;
                continue;
            }
            if (v.size() > width) {
                error.Format("第%d行\"%s\"的内容\"%s\"有%d个字节, 超过银行格式的总长度%d, 文件没有输出。"
                             "请在格式设置中加大其总长度。",
                             line, columns[c].sName.GetString(), v.c_str(), static_cast<int>(v.size()),
                             static_cast<int>(width));
                out.clear();
                return FALSE;
            }
            const std::string pad(width - v.size(), ' ');
            // Type 0 is set to the right and other types to the left. With length 12, "3500.00"
            // gets five spaces before it as type 0 and after it otherwise.
            out += columns[c].iType == 0 ? pad + v : v + pad;
        }
        out += "\r\n";
    }
    return TRUE;
}

// Works in four steps: read the template and items, check each source and build the SELECT, read
// the persons, then fill, total and sort the rows. The table is reset first, so unless
// kGzBankBuilt is returned it is empty. The refusal text is set for kGzBankRefused alone.
EGzBankBuild GzBuildBankTable(LONG bankId, int month, BOOL bTotalFirst, GzBankTable& table, CString& refusal)
{
    table = GzBankTable();
    refusal.Empty();
    CMqCwTrans trans(CMqCwTrans::OnConnection{YearConnection()}, "GzBankTable");
    std::vector<GzBankColumn> columns;
    std::vector<CItem> items;
    if (!ReadTemplate(trans, bankId, month, columns) || !ReadItems(trans, items))
        return kGzBankFailed;
    if (columns.empty())
        return kGzBankNoTemplate;

    // The columns' sources, checked before anything names them in SQL.
    std::string select = "d.lPersonId";
    std::vector<CPlan> plans;
    // Cell 0 of each query row is lPersonId, so the first bound column is cell 1. Constants take
    // no cell, and the counter moves just for columns that were added to the SELECT.
    int at = 1;
    for (const GzBankColumn& c : columns) {
        CPlan plan;
        plan.column = &c;
        if (c.bSingle) {
            LONG id = -1;
            plan.source = GzParseBankSource(c.sTable, c.sRecorder, id);
            if (plan.source == EGzBankSource::Invalid || plan.source == EGzBankSource::Constant) {
                refusal.Format("银行格式中的%s列的数据来源不正确，请重新设置！", c.sName.GetString());
                return kGzBankRefused;
            }
            if (plan.source == EGzBankSource::Item) {
                const CItem* item = ItemWithId(items, id);
                // The id alone is not enough. If the item was renamed, the template's content no
                // longer matches and the build refuses, so that a column does not show another
                // item's amounts under the old name.
                if (!item || item->name != c.sContent) {
                    refusal.Format("银行格式中的%s列没有对应的工资项目，请重新设置！", c.sName.GetString());
                    return kGzBankRefused;
                }
                select += ", d.F_" + Num(id);
            } else
                for (const CSourceRow& s : kSources)
                    if (s.kind == plan.source)
                        select += std::string(", ") + s.select;
            plan.at = at++;
        }
        plans.push_back(plan);
    }
    CMqCwRows persons;
    // Stopped persons are left out, and so is a person without a row in GzPerson. The order by
    // lPersonId decides the row numbers given below.
    if (!trans.Query("SELECT " + select + " FROM " + std::string(g_strDataTable.GetString()) +
                         " d, GzPerson p WHERE d.lAccountId = " + Set() + " AND p.lAccountId = " + Set() +
                         " AND p.lPersonId = d.lPersonId AND d.iMonth = " + Num(month) +
                         " AND d.bStop = 0 ORDER BY d.lPersonId",
                     persons))
        return kGzBankFailed;
    trans.Rollback();  // nothing was written
    if (persons.empty())
        return kGzBankNoPersons;

    const size_t k = columns.size();
    for (const CPlan& plan : plans) {
        table.captions.push_back(plan.column->sName);
        const bool item = plan.source == EGzBankSource::Item;
        table.items.push_back(item);
        // An item with decimals set is shown as text with that many places. Without them the exact
        // value is shown, and just these columns are marked as numbers.
        table.numbers.push_back(item && plan.column->iDotNum <= 0);
    }
    std::vector<CPersonRow> rows(persons.size());
    std::vector<long long> totals(k, 0);
    for (size_t r = 0; r < persons.size(); ++r) {
        rows[r].cells.resize(k);
        for (size_t c = 0; c < k; ++c) {
            const CPlan& plan = plans[c];
            const GzBankColumn& col = *plan.column;
            CString& cell = rows[r].cells[c];
            // Numbers are given here, before the sort, so each stays with its person when the rows
            // move.
            if (plan.source == EGzBankSource::Constant)
                cell = col.sContent == kGzBankRowNumber ? GzBankRowNumber(static_cast<int>(r) + 1, col.iLength)
                                                        : col.sContent;
            else if (plan.source == EGzBankSource::Item) {
                long long micros = 0;
                bool has = false;
                cell = CellOfItem(persons[r][static_cast<size_t>(plan.at)], col, micros, has);
                // The exact value is summed, not the shown one. Two amounts of 1.005 shown with
                // two places read 1.00 each, while their total reads 2.01.
                if (has)
                    totals[c] += micros;
                if (c == 0)
                    rows[r].key = micros;
            } else
                cell = persons[r][static_cast<size_t>(plan.at)].c_str();
        }
    }
    std::vector<CString> total(k);
    // If the first column is an item under another caption, its sum replaces this label in the
    // loop below.
    if (table.captions[0] != "金额")
        total[0] = "合计";
    for (size_t c = 0; c < k; ++c)
        if (table.items[c]) {
            const CString exact = GzMicrosText(totals[c]);
            total[c] = columns[c].iDotNum > 0 ? GzBankDecimals(exact, columns[c].iDotNum) : exact;
        }
    // With the total first, the persons stay in the order of lPersonId. Otherwise they are sorted
    // by the first column, by amount for an item and by bytes for text. The sort is stable, so a
    // first column that is the same for all, such as a unit number, leaves the order unchanged.
    // The total is added afterwards and so is not sorted in.
    if (!bTotalFirst) {
        const bool byValue = table.items[0];
        std::stable_sort(rows.begin(), rows.end(), [byValue](const CPersonRow& a, const CPersonRow& b) {
            return byValue ? a.key < b.key : std::strcmp(a.cells[0].GetString(), b.cells[0].GetString()) < 0;
        });
    }
    if (bTotalFirst)
        table.rows.push_back(total);
    for (CPersonRow& r : rows)
        table.rows.push_back(std::move(r.cells));
    if (!bTotalFirst)
        table.rows.push_back(total);
    table.totalRow = bTotalFirst ? 0 : static_cast<int>(table.rows.size()) - 1;
    table.persons = static_cast<int>(persons.size());
    return kGzBankBuilt;
}

// Both year and month must match: the same month of another year is not the operating month.
// Without a current wage set the answer is FALSE.
BOOL GzIsBankOperatingMonth(int month)
{
    const _GzAccountInfo* a = GetCurrentWageSet();
    if (!a)
        return FALSE;
    const COleDateTime open(a->dOperateTime);
    return open.GetYear() == g_nYear && open.GetMonth() == month;
}

// Binds template rows again by the item name in their content, for the templates of all the set's
// banks in the operating month. If an item of that name now has id 15 and the row still reads
// F_12, the row is set to F_15. Other months are left as they were.
BOOL SyncBankTemplates()
{
    const _GzAccountInfo* a = GetCurrentWageSet();
    if (!a)
        return FALSE;
    const int month = COleDateTime(a->dOperateTime).GetMonth();
    CGzWriteLock lock("GzBankSet");
    if (!lock.Held())
        return FALSE;
    CMqCwTrans trans(CMqCwTrans::OnConnection{YearConnection()}, "GzSyncBankTemplates");
    CMqCwRows rows;
    std::vector<CItem> items;
    trans.Query("SELECT " + TemplateColumns() + " FROM GzBankSet WHERE lAccountId = " + Set() +
                    " AND iMonth = " + Num(month) + " ORDER BY lId",
                rows);
    ReadItems(trans, items);
    for (const auto& r : rows) {
        const GzBankColumn c = ColumnOf(r, 1);
        const CItem* item = ItemNamed(items, c.sContent);
        // Rows whose content names no item are constants or person fields and stay untouched. So
        // do rows of type 1, even when their content is the name of an item.
        if (!item || c.iType == 1)
            continue;
        const CString recorder = CString("F_") + Num(item->id).c_str();
        LONG bound = -1;
        // A row is skipped just when its type, its binding flag and its item id are all right, so
        // a run with nothing to change writes nothing.
        if (c.bSingle && c.iType == 0 &&
            GzParseBankSource(c.sTable, c.sRecorder, bound) == EGzBankSource::Item && bound == item->id)
            continue;  // already reads the item
        trans.Exec("UPDATE GzBankSet SET bSingle = 1, iType = 0, sTable = 'GzData', sRecorder = " +
                   std::string(Quote(recorder).GetString()) + " WHERE lAccountId = " + Set() + " AND lId = " + r[0]);
    }
    return trans.Commit();
}

BOOL GzReadBanks(std::vector<GzBankInfo>& banks)
{
    banks.clear();
    CMqCwTrans trans(CMqCwTrans::OnConnection{YearConnection()}, "GzReadBanks");
    CMqCwRows rows;
    if (!trans.Query("SELECT lBankId, sName, bUse FROM GzBankName WHERE lAccountId = " + Set() + " ORDER BY lId", rows))
        return FALSE;
    for (const auto& r : rows)
        banks.push_back({static_cast<LONG>(std::atol(r[0].c_str())), r[1].c_str(), std::atoi(r[2].c_str()) != 0});
    return TRUE;
}

// FALSE means either that the read failed or that no bank is in use; bank is unchanged in both
// cases. If several were marked, the first by lId would be taken.
BOOL GzReadBankInUse(GzBankInfo& bank)
{
    std::vector<GzBankInfo> banks;
    if (!GzReadBanks(banks))
        return FALSE;
    for (const GzBankInfo& b : banks)
        if (b.bUse) {
            bank = b;
            return TRUE;
        }
    return FALSE;
}

// TRUE with no columns means the bank has no template in the month, which differs from a failed
// read.
BOOL GzReadBankTemplate(LONG bankId, int month, std::vector<GzBankColumn>& columns)
{
    columns.clear();
    CMqCwTrans trans(CMqCwTrans::OnConnection{YearConnection()}, "GzReadBankTemplate");
    return ReadTemplate(trans, bankId, month, columns);
}

std::vector<GzBankColumn> GzDefaultBankColumns()
{
    // What a bank file needs filled in as far as the wage set tells it: the
    // row number, the name, the account of the set's account length and the
    // net pay (item 12) with cents; 单位编号 and 录入日期 are the bank's own
    // texts, left for the clerk to type (or to delete).
    const _GzAccountInfo* a = GetCurrentWageSet();
    CString net;
    {
        // The block ends the transaction's life before the rows are made. If the items cannot be
        // read or the set has no item 12, net stays empty and the amount row is left for the clerk
        // to fill in.
        CMqCwTrans trans(CMqCwTrans::OnConnection{YearConnection()}, "GzDefaultBankColumns");
        std::vector<CItem> items;
        if (ReadItems(trans, items))
            if (const CItem* i = ItemWithId(items, 12))
                net = i->name;
    }
    auto column = [](const char* name, int type, int length, int dots, const CString& content) {
        GzBankColumn c;
        c.sName = name;
        c.iType = type;
        c.iLength = length;
        c.iDotNum = dots;
        c.sContent = content;
        return c;
    };
    GzBankColumn unit, date;
    unit.sName = "单位编号";
    date.sName = "录入日期";
    // The value -1 stands for an empty number cell. GzCheckBankTemplate refuses it, so these rows
    // cannot pass the check until they are filled in.
    unit.iType = unit.iLength = unit.iDotNum = date.iType = date.iLength = date.iDotNum = -1;
    GzBankColumn amount = column("金额", 0, 12, 2, net);
    if (net.IsEmpty())
        amount.iType = amount.iLength = amount.iDotNum = -1;
    return {unit,
            column("序号", 1, 5, 0, kGzBankRowNumber),
            column("姓名", 1, 20, 0, kGzBankPersonName),
            column("帐号", 1, a ? static_cast<int>(a->lAccountLen) : 19, 0, kGzBankAccount),
            amount,
            date};
}

// Adds a bank that is not in use and has no template. The name is tested first, without the lock.
// A name of spaces alone is refused, but spaces around a real name are stored as typed. bankId is
// set after the commit succeeds, not before.
BOOL GzAddBank(const char* lpszName, LONG& bankId, CString& error)
{
    const CString name = lpszName ? lpszName : "";
    if (name.IsEmpty()) {
        error = "请输入银行名称";
        return FALSE;
    }
    if (name.GetLength() > kGzBankNameBytes) {
        error.Format("银行名称长度不能超过%d位!", kGzBankNameBytes);
        return FALSE;
    }
    if (Trimmed(name).empty()) {
        error = "银行名称不能是空格!";
        return FALSE;
    }
    // Taken before the search for the same name and before the highest id is read, so that two
    // clerks who add at once do not get the same name or id past these steps.
    CGzWriteLock lock("GzBankName");
    if (!lock.Held()) {
        error = kGzTablesBusy;
        return FALSE;
    }
    CMqCwTrans trans(CMqCwTrans::OnConnection{YearConnection()}, "GzAddBank");
    LONG same = 0, last = 0;
    bool found = false;
    trans.QueryLong("SELECT COUNT(*) FROM GzBankName WHERE lAccountId = " + Set() + " AND sName = " +
                        std::string(Quote(name).GetString()),
                    same, found);
    if (trans.Ok() && same > 0) {
        error = "本名称已经存在!";
        return FALSE;
    }
    // The highest lId is taken over all wage sets, so the new id is free in each of them; lBankId
    // gets the same number. After 7 comes 8, and an empty table starts at 0.
    trans.QueryLong("SELECT MAX(lId) FROM GzBankName", last, found);
    const LONG id = found ? last + 1 : 0;
    trans.Exec("INSERT INTO GzBankName (lAccountId, lId, lBankId, sName, bUse) VALUES (" + Set() + ", " + Num(id) +
               ", " + Num(id) + ", " + Quote(name).GetString() + ", 0)");
    if (!trans.Commit()) {
        error = trans.ErrorOr("银行名称没有保存。");
        return FALSE;
    }
    bankId = id;
    return TRUE;
}

// Removes the bank and its templates of every month in one transaction, so no template rows are
// left without their bank. The bank in use is refused; another one must be put in use first.
BOOL GzDeleteBank(LONG bankId, CString& error)
{
    CGzWriteLock lock("GzBankName GzBankSet");
    if (!lock.Held()) {
        error = kGzTablesBusy;
        return FALSE;
    }
    CMqCwTrans trans(CMqCwTrans::OnConnection{YearConnection()}, "GzDeleteBank");
    LONG inUse = 0;
    bool found = false;
    trans.QueryLong("SELECT bUse FROM GzBankName WHERE lAccountId = " + Set() + " AND lBankId = " + Num(bankId), inUse,
                    found);
    // Without the test of Ok, a failed query would be reported to the clerk as a bank that was not
    // chosen.
    if (trans.Ok() && !found) {
        error = "请选择一银行!";
        return FALSE;
    }
    if (trans.Ok() && inUse) {
        error = "该银行正在使用,不能删除!";
        return FALSE;
    }
    trans.Exec("DELETE FROM GzBankName WHERE lAccountId = " + Set() + " AND lBankId = " + Num(bankId));
    trans.Exec("DELETE FROM GzBankSet WHERE lAccountId = " + Set() + " AND lBankId = " + Num(bankId));
    if (!trans.Commit()) {
        error = trans.ErrorOr("银行没有删除。");
        return FALSE;
    }
    return TRUE;
}

// Works out from the content where a column gets its value and overwrites any earlier binding.
// Content that is neither an item nor one of the three person texts becomes a constant with both
// names empty, which GzParseBankSource reads back as Constant. The other fields are not touched.
void GzBindBankColumn(GzBankColumn& c)
{
    c.bSingle = TRUE;
    const LONG item = GetItemIdByName(c.sContent);
    if (item >= 0 && c.sContent != kGzBankPersonId && c.sContent != kGzBankPersonName && c.sContent != kGzBankAccount) {
        c.sTable = "GzData";
        c.sRecorder.Format(" F_%d ", static_cast<int>(item));
    } else if (c.sContent == kGzBankPersonId) {
        c.sTable = "GzPerson";
        c.sRecorder = "sPersonId";
    } else if (c.sContent == kGzBankAccount) {
        c.sTable = "GzData";
        c.sRecorder = "sAccounts";
    } else if (c.sContent == kGzBankPersonName) {
        c.sTable = "GzPerson";
        c.sRecorder = "sPersonName";
    } else {
        c.bSingle = FALSE;
        c.sTable.Empty();
        c.sRecorder.Empty();
    }
}

// Goes through the rows in order and stops at the first fault, naming the grid cell to correct:
// column 0 is the name, 1 the type, 2 the length, 3 the decimals and 4 the content. When no wage
// set is current or a read fails, problem is reset to its default and names no cell.
BOOL GzCheckBankTemplate(const std::vector<GzBankColumn>& columns, int month, GzBankProblem& problem)
{
    const _GzAccountInfo* a = GetCurrentWageSet();
    if (!a) {
        problem = GzBankProblem();
        return FALSE;
    }
    auto refuse = [&](int row, int col, const CString& message) {
        problem.row = row;
        problem.col = col;
        problem.message = message;
        return FALSE;
    };
    CMqCwTrans trans(CMqCwTrans::OnConnection{YearConnection()}, "GzCheckBankTemplate");
    for (size_t i = 0; i < columns.size(); ++i) {
        // A copy, because the binding below is needed just for the check; the caller's rows stay
        // as they were.
        GzBankColumn c = columns[i];
        const int row = static_cast<int>(i);
        CString tooLong;
        tooLong.Format("所设%s长度应与所设数据内容长度一致", c.sName.GetString());
        if (c.sName.IsEmpty())
            return refuse(row, 0, "请输入相应的名称");
        if (c.iType < 0)
            return refuse(row, 1, "请输入相应的类型");
        if (c.iLength < 0)
            return refuse(row, 2, "请输入相应的长度");
        if (c.iDotNum < 0)
            return refuse(row, 3, "请输入相应的小数位数");
        if (c.sContent.IsEmpty())
            return refuse(row, 4, "请输入相应的数据内容");
        CString limit;
        if (c.sName.GetLength() > kGzBankColumnNameBytes) {
            limit.Format("银行设置项目名称长度不能超过%d位!", kGzBankColumnNameBytes);
            return refuse(row, 0, limit);
        }
        if (c.sContent.GetLength() > kGzBankContentBytes) {
            limit.Format("数据内容长度不能超过%d位!", kGzBankContentBytes);
            return refuse(row, 4, limit);
        }
        if (c.iLength > 100)
            return refuse(row, 2, "总长度只能是0到100!");
        if (c.iDotNum > 2)
            return refuse(row, 3, "小数位数只能是0到2!");
        GzBindBankColumn(c);
        LONG id = -1;
        const EGzBankSource source = GzParseBankSource(c.sTable, c.sRecorder, id);
        CString must;
        if (source == EGzBankSource::Account || source == EGzBankSource::PersonId) {
            const LONG want = source == EGzBankSource::Account ? a->lAccountLen : a->lPersonLen;
            // The length must equal the one set for the wage set, not merely be large enough. With
            // an account length of 19, both 18 and 20 are refused.
            if (c.iLength != want) {
                must.Format(source == EGzBankSource::Account ? "帐号必须是:%d" : "人员编号必须是:%d", static_cast<int>(want));
                return refuse(row, 2, must);
            }
            continue;
        }
        if (source == EGzBankSource::Constant) {
            // The row number is exempt because its content is a marker that is replaced, so the
            // marker's own length says nothing about the output.
            if (c.sContent != kGzBankRowNumber && c.sContent.GetLength() > c.iLength)
                return refuse(row, 2, tooLong);
            continue;
        }
        // Every person's value as the bank file shows it must fit the length.
        const std::string column = source == EGzBankSource::Item ? "d.F_" + Num(id) : "p.sPersonName";
        CMqCwRows values;
        // Unlike the build, this has no condition on bStop, so the values of stopped persons must
        // fit as well.
        if (!trans.Query("SELECT " + column + " FROM " + std::string(g_strDataTable.GetString()) +
                             " d, GzPerson p WHERE d.lAccountId = " + Set() + " AND p.lAccountId = " + Set() +
                             " AND p.lPersonId = d.lPersonId AND d.iMonth = " + Num(month),
                         values)) {
            problem = GzBankProblem();
            return FALSE;
        }
        for (const auto& v : values) {
            long long micros = 0;
            bool has = false;
            // The decimals count towards the length: 1234.5 with two places is shown as "1234.50",
            // so a length of 6 is refused and 7 is enough.
            const CString shown = source == EGzBankSource::Item ? CellOfItem(v[0], c, micros, has) : CString(v[0].c_str());
            if (shown.GetLength() > c.iLength)
                return refuse(row, 2, tooLong);
        }
    }
    return TRUE;
}

// Puts the bank in use and, with bStore, replaces its template of the month, all in one
// transaction. Without bStore the stored template is kept and columns is ignored. The rows are not
// checked here, so GzCheckBankTemplate has to be run before.
BOOL GzSaveBankTemplate(LONG bankId, int month, BOOL bStore, const std::vector<GzBankColumn>& columns, CString& error)
{
    CGzWriteLock lock("GzBankName GzBankSet");
    if (!lock.Held()) {
        error = kGzTablesBusy;
        return FALSE;
    }
    CMqCwTrans trans(CMqCwTrans::OnConnection{YearConnection()}, "GzSaveBankTemplate");
    // The other banks of the set are cleared in the same transaction, so that one bank is in use
    // at a time, as GzReadBankInUse expects.
    trans.Exec("UPDATE GzBankName SET bUse = 0 WHERE lAccountId = " + Set() + " AND lBankId <> " + Num(bankId));
    trans.Exec("UPDATE GzBankName SET bUse = 1 WHERE lAccountId = " + Set() + " AND lBankId = " + Num(bankId));
    if (bStore) {
        trans.Exec("DELETE FROM GzBankSet WHERE lAccountId = " + Set() + " AND lBankId = " + Num(bankId) +
                   " AND iMonth = " + Num(month));
        LONG last = 0;
        bool found = false;
        // Read after the DELETE, so the ids of the old rows may be used again. The new ids rise in
        // the order of columns, and that order is what ReadTemplate gives back.
        trans.QueryLong("SELECT MAX(lId) FROM GzBankSet", last, found);
        LONG id = found ? last + 1 : 0;
        for (GzBankColumn c : columns) {
            // Binds afresh at each save, on a copy, so the stored names follow the present items
            // and not what the caller had in sTable and sRecorder.
            GzBindBankColumn(c);
            trans.Exec("INSERT INTO GzBankSet (lAccountId, lId, sName, iType, iLength, iDotNum, bSingle, sExpress1, "
                       "sExpress2, sContent, sTable, sRecorder, lBankId, iMonth) VALUES (" +
                       Set() + ", " + Num(id++) + ", " + Quote(c.sName).GetString() + ", " + Num(c.iType) + ", " +
                       Num(c.iLength) + ", " + Num(c.iDotNum) + ", " + Num(c.bSingle ? 1 : 0) + ", '', '', " +
                       Quote(c.sContent).GetString() + ", " + Quote(c.sTable).GetString() + ", " +
                       Quote(c.sRecorder).GetString() + ", " + Num(bankId) + ", " + Num(month) + ")");
        }
    }
    if (!trans.Commit()) {
        error = trans.ErrorOr("银行格式没有保存。");
        return FALSE;
    }
    return TRUE;
}

// The staff roster's rules and writes over the year connection of g_pGzDB.
// Every statement names the wage set itself; typed texts reach SQL only
// through the quoting helper, numbers only when IsNumberText passed them,
// and column names only from integer ids.
#include "GzStaffOps.h"

#include <cstdlib>
#include <string>
#include <cstring>

#include "GzGlobals.h"
#include "GzRights.h"
#include "OleDateTime.h"
#include "MqCwDB.h"
#include "MqCwTrans.h"
#include "MqGzDB.h"
#include "MqCwQuery.h"
#include "GzSqlText.h"

// The order is a contract: GzReadRosterColumns() stores the index of an entry in nField,
// GzRosterProblems() switches on it, and the SELECT in GzReadRoster() names its first columns in
// the same order. The last flag, bInData, marks fields kept in the monthly data table as well as
// in GzPerson; code and name live in GzPerson alone.
const GzRosterField kGzRosterFields[kGzFieldCount] = {
    {"sPersonId", "人员编号", true, EGzFieldKind::Owner, false},
    {"sPersonName", "姓名", true, EGzFieldKind::Owner, false},
    {"lDeptId", "部门", false, EGzFieldKind::Refer, true},
    {"sAccounts", "帐号", true, EGzFieldKind::Owner, true},
    {"bTax", "是否扣税", false, EGzFieldKind::Replace, true},
    {"bCountry", "是否中方人员", false, EGzFieldKind::Replace, true},
    {"bStop", "是否停发", false, EGzFieldKind::Replace, true},
    {"lTypeId", "类型", false, EGzFieldKind::Refer, true},
};

// The message that goes with EGzWrite::Locked, and the refusal of the person type functions, when
// the write lock is not held. Nothing has been written at that point.
const char kGzTablesBusy[] = "数据表正在被其他用户使用，请稍后再试！";

namespace {

using gzsql::Fmt;
using gzsql::Set;
using gzsql::ToLong;

// The overload for CString texts. A text with no leading number gives 0, so an empty flag reads as
// "no".
LONG ToLong(const CString& s) { return static_cast<LONG>(std::atol(s.GetString())); }


// Builds the database column of a roster column: a fixed field has its name in the table, an
// information field with id 2 is M_2, a wage item with id 15 is F_15. Texts from the database,
// such as captions, never become column names.
CString ColumnName(const GzRosterColumn& c)
{
    switch (c.kind) {
    case EGzColumnKind::Fixed:
        return kGzRosterFields[c.nField].lpszField;
    case EGzColumnKind::Info:
        return Fmt("M_%d", static_cast<int>(c.lId));
    case EGzColumnKind::Item:
        break;
    }
    return Fmt("F_%d", static_cast<int>(c.lId));
}

// Ends a transaction and turns the outcome into a result. The error text is set only on failure,
// with a general message as fallback.
EGzWrite Commit(CMqCwTrans& trans, CString& error)
{
    if (trans.Commit())
        return EGzWrite::Stored;
    error = trans.ErrorOr("写入数据库失败！");
    return EGzWrite::Failed;
}

// The condition for one person of the open wage set, with a leading blank so that it can be
// appended directly. With bMonth it is limited to the business month, as in " WHERE lAccountId=3
// AND lPersonId=42 AND iMonth=5"; without it, it covers all months, or the GzPerson row, which has
// no month.
CString Where(LONG lPersonId, bool bMonth)
{
    CString w = Fmt(" WHERE lAccountId=%d AND lPersonId=%d", Set(), static_cast<int>(lPersonId));
    if (bMonth)
        w += Fmt(" AND iMonth=%d", g_nMonth);
    return w;
}

// The leading decimal number of a text: -1 when it starts with no digit.
long LeadingNumber(const char* text)
{
    // Testing the first character keeps out blanks and signs, which strtol would accept: "0012"
    // gives 12, "12a" gives 12, "A12" and "-5" give -1.
    if (!text || *text < '0' || *text > '9')
        return -1;
    return std::strtol(text, nullptr, 10);
}

// Splits a list at "##": "a##b" gives "a" and "b". An empty list gives one empty word.
std::vector<CString> Words(const char* list)
{
    std::vector<CString> words;
    const std::string s(list);
    std::size_t from = 0;
    for (;;) {
        const std::size_t at = s.find("##", from);
        words.emplace_back(s.substr(from, at == std::string::npos ? std::string::npos : at - from).c_str());
        if (at == std::string::npos)
            return words;
        from = at + 2;
    }
}

bool IsWord(const char* list, const CString& text)
{
    for (const CString& w : Words(list))
        if (w == text)
            return true;
    return false;
}

}  // namespace

// Reads outside any transaction; the functions that write read through their own CMqCwTrans where
// the result decides what they store.
bool GzQueryYear(const CString& sql, CMqCwRows& rows)
{
    return MqCwQueryRows(g_pGzDB ? g_pGzDB->GetCurrentDB() : nullptr, sql, rows);
}

// A month is closed when the year is concluded (period 12 carries the flag), when no wage set is
// open, or when it lies before the month of the wage set's operating date or in another year. With
// an operating date in May, April is closed while May and June are open.
BOOL GzIsMonthClosed()
{
    CMqCwRows rows;
    // A failed query or a missing period row does not close the month; the decision then falls to
    // the date below.
    if (GzQueryYear("SELECT bConclude FROM zPeroid WHERE byPeroid=12", rows) && !rows.empty() && ToLong(rows[0][0]) != 0)
        return TRUE;
    const _GzAccountInfo* a = GetCurrentWageSet();
    if (!a)
        return TRUE;
    const COleDateTime open(a->dOperateTime);
    return open.GetYear() != g_nYear || g_nMonth < open.GetMonth();
}

// Returns 1 for yes, 0 for no and -1 for a text in neither list. The comparison is exact, so "YES"
// is 1 but "Yes" is -1. Null and empty texts count as no.
int GzYesNoValue(const char* lpszText)
{
    static const char kYes[] = "是##1##y##yes##Y##YES##t##true##TRUE";
    static const char kNo[] = "否##0##n##no##N##NO##f##false##F##FALSE";
    const CString text(lpszText ? lpszText : "");
    if (text.IsEmpty() || IsWord(kNo, text))
        return 0;
    return IsWord(kYes, text) ? 1 : -1;
}

// Finds the greatest number among the codes and returns the next one, padded with zeros to
// nLength. Without a prefix, "0007" and "0012" at length 4 give "0013"; with prefix "A" and
// bBeginWithZero off, "A0012" at length 5 gives "A0013". No usable code gives number 1.
CString GzNextPersonCode(const std::vector<CString>& codes, const char* lpszPrefix, BOOL bBeginWithZero, int nLength)
{
    const CString prefix(lpszPrefix ? lpszPrefix : "");
    // With bBeginWithZero the prefix is ignored, both in reading the codes and in building the new
    // one. Otherwise only codes that start with the prefix count, by the digits right after it.
    const bool whole = bBeginWithZero || prefix.IsEmpty();
    long greatest = 0;
    for (const CString& code : codes) {
        long n = -1;
        if (whole)
            n = LeadingNumber(code.GetString());
        else if (std::strncmp(code.GetString(), prefix.GetString(), prefix.GetLength()) == 0)
            n = LeadingNumber(code.GetString() + prefix.GetLength());
        // Codes without a number give -1 and never pass the starting value 0.
        if (n > greatest)
            greatest = n;
    }
    const CString number = Fmt("%ld", greatest + 1);
    const CString lead = bBeginWithZero ? CString() : prefix;
    CString code = lead;
    // The prefix counts towards the length. A number that is already too long is not cut: after
    // "9999" at length 4 comes "10000".
    for (int pad = nLength - lead.GetLength() - number.GetLength(); pad > 0; --pad)
        code += "0";
    return code + number;
}

// Lists the fixed fields first, then the information fields, then, if asked, the wage items.
// GzReadRoster() relies on the fixed fields leading. On FALSE the vector may hold only part of the
// columns, so it must not be used.
BOOL GzReadRosterColumns(std::vector<GzRosterColumn>& columns, BOOL bItems)
{
    columns.clear();
    for (int f = 0; f < kGzFieldCount; ++f) {
        GzRosterColumn c;
        c.nField = f;
        c.sCaption = kGzRosterFields[f].lpszCaption;
        columns.push_back(c);
    }
    CMqCwRows rows;
    if (!GzQueryYear(Fmt("SELECT lId, sMsgName, iMsgStyle, lLen, sContent FROM GzPsnAssProp WHERE lAccountId=%d ORDER BY "
                         "lorder, lId",
                         Set()),
                     rows))
        return FALSE;
    for (const auto& r : rows) {
        GzRosterColumn c;
        c.kind = EGzColumnKind::Info;
        c.lId = ToLong(r[0]);
        c.sCaption = r[1].c_str();
        c.nStyle = static_cast<int>(ToLong(r[2]));
        c.lLength = ToLong(r[3]);
        c.sContent = r[4].c_str();
        columns.push_back(c);
    }
    if (!bItems)
        return TRUE;
    // Items with a formula in this wage set are left out, which leaves those whose values are
    // typed in. The wage set is passed twice, once for the outer query and once for the inner one.
    if (!GzQueryYear(Fmt("SELECT lItemId, sName, iStyle FROM GzSetItem WHERE lAccountId=%d AND lItemId>=15 AND lItemId NOT "
                         "IN (SELECT lItemId FROM GzFormula WHERE lAccountId=%d) ORDER BY lId",
                         Set(), Set()),
                     rows))
        return FALSE;
    for (const auto& r : rows) {
        GzRosterColumn c;
        c.kind = EGzColumnKind::Item;
        c.lId = ToLong(r[0]);
        c.sCaption = r[1].c_str();
        c.nStyle = static_cast<int>(ToLong(r[2]));
        columns.push_back(c);
    }
    return TRUE;
}

// Builds one query for the whole roster and turns each record into one cell per entry of columns.
// The columns must be in the order GzReadRosterColumns() gives, because values are matched to them
// by position only.
BOOL GzReadRoster(const std::vector<GzRosterColumn>& columns, BOOL bIncludeData, std::vector<GzRosterRow>& out)
{
    out.clear();
    // The three flags come from the month's data row or from the person's own row, depending on
    // bIncludeData. Department and type are taken from the month's row in either case.
    const char* flags = bIncludeData ? "d" : "p";
    CString select = Fmt("SELECT p.lPersonId, p.sPersonId, p.sPersonName, dp.sDeptName, p.sAccounts, %s.bTax, "
                         "%s.bCountry, %s.bStop, t.sType",
                         flags, flags, flags);
    bool info = false;
    for (const GzRosterColumn& c : columns) {
        if (c.kind == EGzColumnKind::Info) {
            select += Fmt(", a.M_%d", static_cast<int>(c.lId));
            info = true;
        } else if (c.kind == EGzColumnKind::Item && bIncludeData)
            select += Fmt(", d.F_%d", static_cast<int>(c.lId));
    }
    const CString data = g_strDataTable;
    // The inner join limits the roster to persons with a data row in the business month.
    // Department and type are left joins, so a person whose id matches none still appears, with
    // that cell empty.
    CString sql = select + Fmt(" FROM GzPerson p JOIN %s d ON d.lAccountId=p.lAccountId AND d.lPersonId=p.lPersonId "
                               "AND d.iMonth=%d LEFT JOIN GzDept dp ON dp.lAccountId=p.lAccountId AND "
                               "dp.lDeptId=d.lDeptId LEFT JOIN GzPersonType t ON t.lAccountId=p.lAccountId AND "
                               "t.lTypeId=d.lTypeId",
                               data.GetString(), g_nMonth);
    // The join is added only when an information column was selected. The month stands in the join
    // condition, not in WHERE, so a person without an information row for the month is not
    // dropped.
    if (info)
        sql += Fmt(" LEFT JOIN GzPsnAssMsg a ON a.lAccountId=p.lAccountId AND a.lPersonId=p.lPersonId AND a.iMonth=%d",
                   g_nMonth);
    sql += Fmt(" WHERE p.lAccountId=%d ORDER BY p.sPersonId", Set());
    CMqCwRows rows;
    if (!GzQueryYear(sql, rows))
        return FALSE;
    for (const auto& r : rows) {
        GzRosterRow row;
        row.lPersonId = ToLong(r[0]);
        // Position 0 is the person id; the cells begin at 1.
        std::size_t at = 1;
        for (const GzRosterColumn& c : columns) {
            // Without data the item was not selected, so its cell is filled with an empty text and
            // the read position stays put. Advancing it here would shift every later cell.
            if (c.kind == EGzColumnKind::Item && !bIncludeData) {
                row.cells.emplace_back();
                continue;
            }
            CString v = r[at++].c_str();
            // Stored numbers become display texts: flags turn into the yes/no words, and items of
            // style 8 get two decimals, so 3.5 shows as 3.50. An empty item stays empty rather
            // than becoming 0.00.
            if (c.kind == EGzColumnKind::Fixed && kGzRosterFields[c.nField].kind == EGzFieldKind::Replace)
                v = GzYesNoText(ToLong(v) != 0);
            else if (c.kind == EGzColumnKind::Item && c.nStyle == 8 && !v.IsEmpty())
                v = Fmt("%.2f", std::atof(v.GetString()));
            row.cells.push_back(v);
        }
        out.push_back(std::move(row));
    }
    return TRUE;
}

// Collects every problem of a cell's text into one message; an empty result means none was found.
// Columns without a rule here pass unchecked.
CString GzRosterProblems(const GzRosterColumn& column, const CString& text, const GzRosterCheck& check)
{
    // check.others must not contain the cell's own text, or each value would be its own duplicate.
    auto duplicate = [&] {
        for (const CString& o : check.others)
            if (o == text)
                return true;
        return false;
    };
    CString problems;
    if (column.kind == EGzColumnKind::Fixed) {
        switch (column.nField) {
        case kGzFieldAccount:
            // Account numbers are checked only when bBank is set. Only a text that is too short is
            // reported, not one that is too long.
            if (!check.bBank)
                break;
            if (text.GetLength() < check.lAccountLen)
                problems += Fmt("帐号长度应该为%d, 或者帐号中包含无效的空格；\n", static_cast<int>(check.lAccountLen));
            if (duplicate())
                problems += "有相同的帐号；\n";
            break;
        case kGzFieldName:
            if (duplicate())
                problems += "有相同的人员姓名, 或者姓名中包含无效的空格；\n";
            if (text.IsEmpty())
                problems += "内容为空的人员姓名；\n";
            break;
        case kGzFieldCode:
            if (text.GetLength() < check.lPersonLen)
                problems += Fmt("人员编号长度应该为%d, 或者人员编号中包含无效的空格；\n",
                                static_cast<int>(check.lPersonLen));
            if (duplicate())
                problems += "有相同的人员编号；\n";
            break;
        default:
            break;
        }
    } else if (column.kind == EGzColumnKind::Info && column.nStyle == 3) {
        // For style 3, sContent holds the limits as "low;high", both inclusive, and either may be
        // left out. With "1;10" the text 12 is reported; ";10" sets only an upper limit, and "5"
        // without a semicolon only a lower one. An empty text is compared as 0.
        const std::string rules = column.sContent.GetString();
        const std::size_t semi = rules.find(';');
        const std::string lo = rules.substr(0, semi), hi = semi == std::string::npos ? "" : rules.substr(semi + 1);
        const long v = std::atol(text.GetString());
        if ((!lo.empty() && v < std::atol(lo.c_str())) || (!hi.empty() && v > std::atol(hi.c_str())))
            problems += "输入数字超出限制范围。";
    }
    return problems;
}

// Stores one cell in each table that keeps it. sqlValue goes into the statement as it is, so it
// must already be a finished SQL literal.
EGzWrite GzStorePersonCell(LONG lPersonId, const GzRosterColumn& column, const CString& sqlValue, CString& error)
{
    error.Empty();
    const CString data = g_strDataTable;
    const bool person = column.kind == EGzColumnKind::Fixed;
    const bool inData = column.kind == EGzColumnKind::Item || (person && kGzRosterFields[column.nField].bInData);
    // Locks only the tables this column touches: a name needs GzPerson, a department GzPerson and
    // the data table, an information field GzPsnAssMsg, an item the data table alone.
    CString tables = person ? "GzPerson" : column.kind == EGzColumnKind::Info ? "GzPsnAssMsg"
                                                                              : "";
    if (inData)
        tables += (tables.IsEmpty() ? "" : " ") + data;
    CGzWriteLock lock(tables);
    if (!lock.Held()) {
        error = kGzTablesBusy;
        return EGzWrite::Locked;
    }
    const CString assign = " SET " + ColumnName(column) + "=" + sqlValue;
    // Declared after the lock, so the transaction object is destroyed first and the lock object
    // outlives it.
    CMqCwTrans trans(CMqCwTrans::OnConnection{g_pGzDB->GetCurrentDB()}, "GzStorePersonCell");
    // GzPerson has one row per person, so this change holds for all months, while the data table
    // is changed for the business month only. Both updates share the transaction so that a field
    // kept in both cannot be stored in just one.
    if (person)
        trans.Exec("UPDATE GzPerson" + assign + Where(lPersonId, false));
    if (column.kind == EGzColumnKind::Info)
        trans.Exec("UPDATE GzPsnAssMsg" + assign + Where(lPersonId, true));
    if (inData)
        trans.Exec("UPDATE " + data + assign + Where(lPersonId, true));
    return Commit(trans, error);
}

// Inserts a person with one row each in GzPerson, GzPsnAssMsg and the data table, all or none.
// values runs parallel to columns and holds SQL literals. lPersonId is set before the inserts, so
// it names a stored person only when the result is Stored.
EGzWrite GzInsertPerson(const std::vector<GzRosterColumn>& columns, const std::vector<CString>& values,
                        LONG& lPersonId, CString& error)
{
    error.Empty();
    const CString data = g_strDataTable;
    CGzWriteLock lock("GzPerson GzPsnAssMsg " + data);
    if (!lock.Held()) {
        error = kGzTablesBusy;
        return EGzWrite::Locked;
    }
    CMqCwTrans trans(CMqCwTrans::OnConnection{g_pGzDB->GetCurrentDB()}, "GzInsertPerson");
    LONG person = 0, idPerson = 0, idInfo = 0, idData = 0;
    bool found = false;
    // Person numbers count within the wage set, but lId counts over the whole table, so each table
    // needs its own maximum. Reading them under the write lock keeps another station from taking
    // the same numbers.
    trans.QueryLong(Fmt("SELECT MAX(lPersonId) FROM GzPerson WHERE lAccountId=%d", Set()), person, found);
    trans.QueryLong("SELECT MAX(lId) FROM GzPerson", idPerson, found);
    trans.QueryLong("SELECT MAX(lId) FROM GzPsnAssMsg", idInfo, found);
    trans.QueryLong("SELECT MAX(lId) FROM " + data, idData, found);
    // Stops before any insert is built on a number that could not be read.
    if (!trans.Ok())
        return Commit(trans, error);
    lPersonId = person + 1;
    // Formatted in two steps: the doubled percent sign leaves one %d open for each table's own
    // lId. With wage set 3, person 42 and a greatest lId of 100, head is "3, %d, 42" and the
    // values begin "3, 101, 42", matching the order of the column names.
    const CString head = Fmt("%d, %%d, %d", Set(), static_cast<int>(lPersonId));
    CString pCols = "lAccountId, lId, lPersonId", pVals = Fmt(head.GetString(), static_cast<int>(idPerson + 1));
    CString aCols = "lAccountId, lId, lPersonId, iMonth",
            aVals = Fmt(head.GetString(), static_cast<int>(idInfo + 1)) + Fmt(", %d", g_nMonth);
    CString dCols = aCols, dVals = Fmt(head.GetString(), static_cast<int>(idData + 1)) + Fmt(", %d", g_nMonth);
    for (std::size_t i = 0; i < columns.size() && i < values.size(); ++i) {
        // An empty literal leaves the column out of the insert, so the database's default applies.
        if (values[i].IsEmpty())
            continue;
        const GzRosterColumn& c = columns[i];
        const CString name = ", " + ColumnName(c), value = ", " + values[i];
        // Name and value are always added as a pair, which keeps the two lists in step. A fixed
        // field with bInData goes into the month's row as well.
        if (c.kind == EGzColumnKind::Fixed) {
            pCols += name;
            pVals += value;
            if (kGzRosterFields[c.nField].bInData) {
                dCols += name;
                dVals += value;
            }
        } else if (c.kind == EGzColumnKind::Info) {
            aCols += name;
            aVals += value;
        } else {
            dCols += name;
            dVals += value;
        }
    }
    trans.Exec("INSERT INTO GzPerson (" + pCols + ") VALUES (" + pVals + ")");
    trans.Exec("INSERT INTO GzPsnAssMsg (" + aCols + ") VALUES (" + aVals + ")");
    trans.Exec("INSERT INTO " + data + " (" + dCols + ") VALUES (" + dVals + ")");
    return Commit(trans, error);
}

// Removes the person from the business month, and from GzPerson too once no month is left. bGone
// tells the caller which of the two happened.
EGzWrite GzDeletePerson(LONG lPersonId, bool& bGone, CString& error)
{
    error.Empty();
    bGone = false;
    const CString data = g_strDataTable;
    CGzWriteLock lock("GzPerson GzPsnAssMsg GzSds " + data);
    if (!lock.Held()) {
        error = kGzTablesBusy;
        return EGzWrite::Locked;
    }
    CMqCwTrans trans(CMqCwTrans::OnConnection{g_pGzDB->GetCurrentDB()}, "GzDeletePerson");
    trans.Exec("DELETE FROM GzPsnAssMsg" + Where(lPersonId, true));
    trans.Exec("DELETE FROM " + data + Where(lPersonId, true));
    trans.Exec("DELETE FROM GzSds" + Where(lPersonId, true));
    LONG left = 0;
    bool found = false;
    // Counts without the month, inside the transaction, so the rows just deleted no longer count.
    // A person with data in March and April who is deleted in April leaves 1 and keeps the
    // GzPerson row.
    trans.QueryLong("SELECT COUNT(*) FROM " + data + Where(lPersonId, false), left, found);
    if (trans.Ok() && left == 0) {
        trans.Exec("DELETE FROM GzPerson" + Where(lPersonId, false));
        bGone = true;
    }
    const EGzWrite w = Commit(trans, error);
    // A failed commit removes nothing, so the flag set above is taken back.
    if (w != EGzWrite::Stored)
        bGone = false;
    return w;
}

// Returns an empty text on success, otherwise the refusal to show. lTypeId is written only on
// success.
CString GzAddPersonType(const char* lpszName, LONG& lTypeId)
{
    // Taken before the names and the greatest id are read, so both still hold when the row is
    // inserted.
    CGzWriteLock lock("GzPersonType");
    if (!lock.Held())
        return kGzTablesBusy;
    const CString name = CString(lpszName ? lpszName : "").Trim();
    if (name.IsEmpty())
        return "请输入人员类型名称";
    if (name.GetLength() > 21)
        return Fmt("人员类型长度不能超过%d位!", 21);
    CMqCwTrans trans(CMqCwTrans::OnConnection{g_pGzDB->GetCurrentDB()}, "GzAddPersonType");
    CMqCwRows rows;
    trans.Query(Fmt("SELECT sType FROM GzPersonType WHERE lAccountId=%d", Set()), rows);
    // Stored names are trimmed too, so blanks around a name do not make it different.
    for (const auto& r : rows)
        if (CString(r[0].c_str()).Trim() == name)
            return "本类型已经存在!";
    LONG greatest = -1;
    bool found = false;
    trans.QueryLong(Fmt("SELECT MAX(lId) FROM GzPersonType WHERE lAccountId=%d", Set()), greatest, found);
    // Numbering starts at 0 in a wage set without types; with a greatest id of 3 the next is 4.
    // The same number serves as lId and lTypeId.
    const LONG id = found ? greatest + 1 : 0;
    trans.Exec(Fmt("INSERT INTO GzPersonType (lAccountId, lId, lTypeId, sType) VALUES (%d, %d, %d, %s)", Set(),
                   static_cast<int>(id), static_cast<int>(id), CMqCwDB::SQLQuote(name).GetString()));
    if (!trans.Commit())
        return trans.ErrorOr("本类型增加不成功!");
    lTypeId = id;
    return "";
}

// Returns the reason a type must stay, or an empty text. A query that fails or returns nothing
// also refuses, so an unknown state never lets a deletion through.
CString GzCheckPersonTypeDelete(LONG lTypeId, const char* lpszName)
{
    if (CString(lpszName ? lpszName : "").Trim() == "无类别")
        return "本类型不能删除!";
    CMqCwRows rows;
    if (!GzQueryYear(Fmt("SELECT COUNT(*) FROM GzPerson WHERE lAccountId=%d AND lTypeId=%d", Set(), static_cast<int>(lTypeId)),
                     rows) ||
        rows.empty())
        return "本类型删除不成功!";
    if (ToLong(rows[0][0]) > 0)
        return "本类型正在使用，不能删除!";
    // No month in the condition: a closed month that still uses the type blocks the deletion as
    // well.
    if (!GzQueryYear(Fmt("SELECT COUNT(*) FROM %s WHERE lAccountId=%d AND lTypeId=%d", g_strDataTable.GetString(), Set(),
                         static_cast<int>(lTypeId)),
                     rows) ||
        rows.empty())
        return "本类型删除不成功!";
    if (ToLong(rows[0][0]) > 0)
        return "本类型正在使用, 不可删除!";
    return "";
}

CString GzDeletePersonType(LONG lTypeId, const char* lpszName)
{
    // GzPerson and the data table are locked although only GzPersonType changes, so that no one
    // can assign the type between the check and the delete.
    CGzWriteLock lock("GzPersonType GzPerson " + g_strDataTable);
    if (!lock.Held())
        return kGzTablesBusy;
    CString refusal = GzCheckPersonTypeDelete(lTypeId, lpszName);
    if (!refusal.IsEmpty())
        return refusal;
    CMqCwTrans trans(CMqCwTrans::OnConnection{g_pGzDB->GetCurrentDB()}, "GzDeletePersonType");
    trans.Exec(Fmt("DELETE FROM GzPersonType WHERE lAccountId=%d AND lTypeId=%d", Set(), static_cast<int>(lTypeId)));
    return trans.Commit() ? CString() : CString("本类型删除不成功!");
}

// The books' test account set and the plain-SQL figures the books are
// checked against.
#include "BookFixture.h"

#include <algorithm>
#include <cstdio>
#include <iterator>
#include <cstdlib>

#include "MxMoney.h"
#include "SqlDialect.h"

namespace bookstest {

namespace {

// A voucher of the fixture: month offset from the first used month, day, text.
struct FixtureVoucher
{
    // Added to the set's first used month with no wrap into the next year. The largest offset in
    // these tables is 5, so a set may start in July at the latest; started in April, offset 5 is
    // September.
    int nOffset;
    int nDay;
    const char* text;
};

// Keep these rows in date order by hand: without the journal book Fill posts them exactly as
// listed and sorts nothing.
const FixtureVoucher kPosted[] = {
    {0, 5, "记 1001 借 500 / 6001 贷 500 posted"},
    {0, 8, "记 140501 借 300 数量=10 / 2202 贷 300 单位=003 posted"},
    {1, 3, "记 100203 借 790 外币=100 / 224101 贷 790 外币=100 posted"},
    {1, 9, "记 6602 借 120.35 部门=01 / 1001 贷 120.35 posted"},
    {2, 4, "记 224102 借 130 外币=2000 / 100201 贷 130 posted"},
    {2, 15, "记 1122 借 2500 单位=001 / 6001 贷 2500 posted void"},
    {2, 20, "记 2202 借 1000 单位=003 / 100201 贷 1000 posted"},
    {3, 2, "记 5001 借 250 部门=01 / 140501 贷 250 数量=8 posted"},
    {3, 10, "记 22210101 借 170 / 100202 贷 170 外币=25 posted"},
    {4, 6, "记 100202 借 680 外币=100 / 1122 贷 680 单位=002 posted"},
    {4, 12, "记 4001 借 50 / 1001 贷 50 posted"},
};

// Written after every posted voucher, in the order listed here; this table is never sorted.
const FixtureVoucher kUnposted[] = {
    {3, 25, "记 6602 借 80 / 1001 贷 80"},
    {4, 26, "记 140501 借 150 数量=5 / 22210102 贷 150"},
    {4, 27, "记 224102 借 65 外币=1000 / 1001 贷 65"},
    {5, 3, "记 100203 借 395.5 外币=50 / 6001 贷 395.5"},
    {5, 8, "记 1001 借 999 / 4001 贷 999 void"},
};

// The journal's vouchers (WithJournalBook), merged by date with the others.
const FixtureVoucher kJournalPosted[] = {
    {1, 1, "记 140503 借 700 数量=2 外币=100 / 4001 贷 700 posted"},
    {1, 10, "记 140503 借 350 数量=1 外币=50 / 4001 贷 350 posted"},
    {1, 10, "记 6602 借 140 / 140503 贷 140 数量=0.4 外币=20 posted"},
    {1, 10, "记 140501 借 60 数量=2 / 4001 贷 60 posted"},
    {2, 1, "记 140503 借 70 数量=0.2 外币=10 / 4001 贷 70 posted"},
    {2, 10, "记 4001 借 1500 / 140503 贷 1500 数量=4.6 外币=230 posted"},
    {2, 10, "记 140501 借 33 数量=1 / 4001 贷 33 posted void"},
    {3, 1, "记 140503 借 210 数量=0.6 外币=30 / 4001 贷 210 posted"},
    {4, 10, "记 140503 借 105 数量=0.3 外币=15 / 4001 贷 105 posted"},
    {4, 10, "记 6602 借 70 / 140503 贷 70 数量=0.2 外币=10 posted"},
};
// The remainder leaf's (WithRemainderLeaf).
const FixtureVoucher kRemainderPosted[] = {
    {1, 20, "记 140504 借 10 数量=0.1 / 4001 贷 10 posted"},
    {2, 21, "记 140504 借 20 数量=0.2 / 4001 贷 20 posted"},
    {3, 22, "记 4001 借 30 / 140504 贷 30 数量=0.3 posted"},
    {4, 12, "记 140504 借 1 数量=0.1 / 4001 贷 1 posted"},
    {4, 12, "记 140504 借 2 数量=0.2 / 4001 贷 2 posted"},
    {4, 12, "记 4001 借 3 / 140504 贷 3 数量=0.3 posted"},
};
// Appended behind kUnposted without sorting, so offset 3 day 10 here is added after offset 5 day 8
// there.
const FixtureVoucher kJournalUnposted[] = {
    {3, 10, "记 140503 借 35 数量=0.1 外币=5 / 4001 贷 35"},
    {4, 10, "记 4001 借 20 / 140503 贷 20 数量=0.05 外币=3"},
};

std::string Q(const std::string& s) { return sqldialect::QuoteText(s); }

// The cells of the first row of a query ("" for NULL); empty without a row.
std::vector<std::string> FirstRow(localsql::CSQLDB& db, const std::string& sql)
{
    char** cells = nullptr;
    int cols = 0, rows = 0;
    std::vector<std::string> out;
    // GetData answers 0 on success and hands back the cells as one flat array, row after row, so
    // the first cols entries are the first row.
    if (db.GetData(sql.c_str(), cells, cols, rows) == 0 && cells && rows > 0)
        for (int c = 0; c < cols; ++c)
            out.emplace_back(cells[c] ? cells[c] : "");
    // Reached on every path, a failed query or an empty result included, so the buffer is handed
    // back exactly once. The texts have been copied into out by then.
    db.ReleaseBuffer(cells, cols, rows);
    return out;
}

// Every row of a query ("" for NULL).
std::vector<std::vector<std::string>> AllRows(localsql::CSQLDB& db, const std::string& sql)
{
    char** cells = nullptr;
    int cols = 0, rows = 0;
    std::vector<std::vector<std::string>> out;
    // A failed query and one without rows both give an empty list; callers can't tell them apart.
    if (db.GetData(sql.c_str(), cells, cols, rows) == 0 && cells)
        for (int r = 0; r < rows; ++r) {
            // Cell c of row r lies at r * cols + c: with nine columns, the second cell of the
            // third row is at 2 * 9 + 1 = 19.
            std::vector<std::string> row;
            for (int c = 0; c < cols; ++c)
                row.emplace_back(cells[r * cols + c] ? cells[r * cols + c] : "");
            out.push_back(std::move(row));
        }
    db.ReleaseBuffer(cells, cols, rows);
    return out;
}

// Turns a cell's text into 1/10000 units, so "120.35" becomes 1203500. An empty cell (the NULL
// that SUM gives over no lines) counts as 0, and so does a number MoneyToScaled refuses.
std::int64_t Money(const std::string& v)
{
    std::int64_t scaled = 0;
    if (v.empty() || !mx::MoneyToScaled(std::strtod(v.c_str(), nullptr), &scaled))
        return 0;
    return scaled;
}

// The condition of the lines of an account and its sub-accounts (codes are
// digits; the code is quoted all the same).
std::string Prefix(const std::string& code)
{
    // Works only in a query that names the Code table a. For "2241" it compares the first four
    // characters, which takes 2241, 224101 and 224102 alike.
    return "SUBSTR(a.sCode, 1, " + std::to_string(code.size()) + ") = " + Q(code);
}

// The query must select exactly three columns in this order: amount, quantity, foreign amount.
// With any other number of cells, a failed query's none included, the side stays all zero.
CSide Sums(localsql::CSQLDB& db, const std::string& sql)
{
    const std::vector<std::string> r = FirstRow(db, sql);
    CSide s;
    if (r.size() == 3) {
        s.mMoney = Money(r[0]);
        s.dQty = r[1].empty() ? 0 : std::strtod(r[1].c_str(), nullptr);
        s.mForeign = Money(r[2]);
    }
    return s;
}

// The sign is 1 or -1. Money adds exactly as integers, but the quantity is a double: 0.1 + 0.2 -
// 0.3 leaves about 5.6e-17 and not 0, so quantities need a tolerance when compared.
void Add(CSide& to, const CSide& x, int sign)
{
    to.mMoney += sign * x.mMoney;
    to.dQty += sign * x.dQty;
    to.mForeign += sign * x.mForeign;
}

}  // namespace

// Gives for example "books;journal=1;remainder=0". Sets with different rows must differ in this
// text, so a new choice that changes what Fill writes has to be named here too.
std::string CBookFixture::Recipe() const
{
    return std::string("books;journal=") + (m_bJournal ? "1" : "0") + ";remainder=" + (m_bRemainder ? "1" : "0");
}

// The order of the steps matters: currencies come before the accounts that use them, accounts
// before their openings, and all of these before the vouchers. The first failure stops the work
// and leaves in error the step or voucher it happened at.
bool CBookFixture::Fill(basetest::CAccountSet& set, bool bJournal, bool bRemainder, std::string& error)
{
    const int startMonth = set.StartMonth();
    // The chain stops at the first call that fails. The last argument of a foreign account is the
    // currency id added just before (5 or 2), and 2241 precedes its leaves.
    if (!set.AddCurrency(5, "EUR", "欧元", 7.9) || !set.AddCurrency(2, "JPY", "日元", 0.065) ||
        !set.AddAccount("100203", "欧元户", "资产", true, "", 5) ||
        !set.AddAccount("2241", "其他应付款", "负债", false) ||
        !set.AddAccount("224101", "欧元借款", "负债", false, "", 5) ||
        !set.AddAccount("224102", "日元借款", "负债", false, "", 2)) {
        error = std::string("chart: ") + set.Year().GetErrorInfo();
        return false;
    }
    // The UPDATE runs only once 140503 has been added; earlier it would find no row for that code
    // and the leaf would stay unmarked. ExecuteSQL answers 0 on success.
    if (bJournal && (!set.AddAccount("140503", "丙商品", "资产", true, "吨", 1) ||
                     set.Year().ExecuteSQL("UPDATE Code SET sAssBook = 'R' WHERE sCode IN ('140501', '140503', "
                                           "'2241', '224101', '224102', '4001')") != 0)) {
        error = std::string("journal chart: ") + set.Year().GetErrorInfo();
        return false;
    }
    // The remainder choice has no effect without the journal one, here and again where the
    // vouchers are gathered.
    if (bJournal && bRemainder &&
        (!set.AddAccount("140504", "丁商品", "资产", true, "吨") ||
         set.Year().ExecuteSQL("UPDATE Code SET sAssBook = 'R' WHERE sCode = '140504'") != 0)) {
        error = std::string("remainder leaf: ") + set.Year().GetErrorInfo();
        return false;
    }
    // The foreign openings agree with the rates above: 1000 at 7.9 is 7900, 200 at 7.9 is 1580,
    // and -1000 at 0.065 is -65.
    if (!set.AddOpeningBalance("140501", "0", 5) || !set.AddOpeningBalance("100203", "7900", 0, "1000") ||
        !set.AddOpeningBalance("224101", "1580", 0, "200") ||
        !set.AddOpeningBalance("224102", "-65", 0, "-1000")) {
        error = std::string("openings: ") + set.Year().GetErrorInfo();
        return false;
    }
    if (bJournal && !set.AddOpeningBalance("140503", "500", 2, "70")) {
        error = std::string("journal opening: ") + set.Year().GetErrorInfo();
        return false;
    }
    auto add = [&](const FixtureVoucher& v) {
        char date[16];
        // The trailing space parts the date from the voucher text. Offset 2, day 15 in a set
        // started in April gives month 06, day 15.
        std::snprintf(date, sizeof date, "%04d-%02d-%02d ", set.FiscalYear(), startMonth + v.nOffset, v.nDay);
        std::string why;
        if (!set.AddVoucher(date + std::string(v.text), why)) {
            error = std::string(date) + v.text + ": " + why;
            return false;
        }
        return true;
    };
    // Copies, because the tables are constant and the journal's rows may have to be merged in.
    std::vector<FixtureVoucher> posted(std::begin(kPosted), std::end(kPosted));
    std::vector<FixtureVoucher> unposted(std::begin(kUnposted), std::end(kUnposted));
    if (bJournal) {
        posted.insert(posted.end(), std::begin(kJournalPosted), std::end(kJournalPosted));
        if (bRemainder)
            posted.insert(posted.end(), std::begin(kRemainderPosted), std::end(kRemainderPosted));
        unposted.insert(unposted.end(), std::begin(kJournalUnposted), std::end(kJournalUnposted));
        // Posting closes the months before a voucher's: post in date order.
        std::stable_sort(posted.begin(), posted.end(), [](const FixtureVoucher& a, const FixtureVoucher& b) {
            // Equal days compare as equal, and the stable sort keeps them in the order they were
            // appended. On day 12 of offset 4 the remainder leaf thus takes in 0.1 and 0.2 before
            // 0.3 goes out.
            return a.nOffset != b.nOffset ? a.nOffset < b.nOffset : a.nDay < b.nDay;
        });
    }
    for (const FixtureVoucher& v : posted)
        if (!add(v))
            return false;
    for (const FixtureVoucher& v : unposted)
        if (!add(v))
            return false;
    return true;
}

std::vector<std::string> CBookFixture::Codes()
{
    std::vector<std::string> out;
    char** cells = nullptr;
    int cols = 0, rows = 0;
    if (m_set.Year().GetData("SELECT sCode FROM Code ORDER BY sCode", cells, cols, rows) == 0 && cells)
        for (int r = 0; r < rows; ++r)
            out.emplace_back(cells[r * cols] ? cells[r * cols] : "");
    m_set.Year().ReleaseBuffer(cells, cols, rows);
    return out;
}

bool CBookOracle::DebitAccount(const std::string& code)
{
    // Any answer other than "1" is taken as a credit account.
    return m_set.Cell("SELECT bDirect FROM Code WHERE sCode = " + Q(code)) == "1";
}

CSide CBookOracle::YearOpening(const std::string& code)
{
    // Here c is the account asked for and a the one the line stands on. A line on the asked
    // account's own side counts as plus, one on the other side as minus: a debit line of 100 under
    // a credit account gives -100.
    const std::string own = "CASE WHEN s.bDirect = c.bDirect THEN 1 ELSE -1 END";
    return Sums(m_set.Year(), "SELECT SUM((" + own + ") * s.mMoney), SUM((" + own + ") * s.dAmount), SUM((" + own +
                                  ") * s.mForeign) FROM RegSub s JOIN RegMain h ON h.lTieId = s.lTieId "
                                  "JOIN Code a ON a.lId = s.lCodeId JOIN Code c ON c.sCode = " +
                                  Q(code) + " WHERE h.byPeroid = 0 AND s.bBegin = 1 AND " + Prefix(code));
}

CSide CBookOracle::Movement(const std::string& code, bool bDebit, int first, int last, Lines lines,
                            const std::string& lineWhere)
{
    // The brackets keep an OR inside lineWhere from getting round the conditions on month, side
    // and account.
    const std::string also = lineWhere.empty() ? "" : " AND (" + lineWhere + ")";
    CSide total;
    // An empty span of months, such as 1..0 before January, is no movement rather than an error.
    if (first > last)
        return total;
    for (int posted = 0; posted < 2; ++posted) {
        // Pass 0 reads the unposted tables and pass 1 the posted ones; Lines::Both skips neither,
        // and the two sums are added.
        if ((posted && lines == Lines::Unposted) || (!posted && lines == Lines::Posted))
            continue;
        const std::string main = posted ? "RegMain" : "UnregMain";
        const std::string sub = posted ? "RegSub" : "UnregSub";
        Add(total,
            Sums(m_set.Year(), "SELECT SUM(s.mMoney), SUM(s.dAmount), SUM(s.mForeign) FROM " + sub + " s JOIN " +
                                   main + " h ON h.lTieId = s.lTieId JOIN Code a ON a.lId = s.lCodeId WHERE "
                                          "h.byFlag = 0 AND s.bBegin = 0 AND h.byPeroid BETWEEN " +
                                   std::to_string(first) + " AND " + std::to_string(last) +
                                   " AND s.bDirect = " + (bDebit ? "1" : "0") + " AND " + Prefix(code) + also),
            1);
    }
    return total;
}

std::vector<CVoucherLine> CBookOracle::VoucherLines(const std::string& code, int first, int last, Lines lines,
                                                    const std::string& lineWhere)
{
    const std::string also = lineWhere.empty() ? "" : " AND (" + lineWhere + ")";
    std::vector<CVoucherLine> out;
    // Posted lines are gathered first, so they stay ahead of unposted ones wherever the sort below
    // finds date and voucher equal.
    for (int posted = 1; posted >= 0; --posted) {
        if ((posted && lines == Lines::Unposted) || (!posted && lines == Lines::Posted))
            continue;
        const std::string main = posted ? "RegMain" : "UnregMain";
        const std::string sub = posted ? "RegSub" : "UnregSub";
        for (const std::vector<std::string>& r :
             AllRows(m_set.Year(), "SELECT h.byPeroid, h.dtBill, h.sSign, h.lRegId, s.bDirect, s.mMoney, s.dAmount, "
                                   "s.mForeign, s.dFrat FROM " +
                                       sub + " s JOIN " + main +
                                       " h ON h.lTieId = s.lTieId JOIN Code a ON a.lId = s.lCodeId WHERE h.byFlag = 0 "
                                       "AND s.bBegin = 0 AND h.byPeroid BETWEEN " +
                                       std::to_string(first) + " AND " + std::to_string(last) + " AND " +
                                       Prefix(code) + also + " ORDER BY s.lId")) {
            CVoucherLine l;
            l.nPeriod = std::atoi(r[0].c_str());
            // Keeps only YYYY-MM-DD, whatever time of day may follow it in the cell.
            l.strDate = r[1].substr(0, 10);
            char number[64];
            // Padding to four digits lets the text order below follow the number order: "0009"
            // sorts before "0010", where "9" would sort after "10". This holds up to 9999.
            std::snprintf(number, sizeof number, "%s-%04d", r[2].c_str(), std::atoi(r[3].c_str()));
            l.strVoucher = number;
            l.bDebit = std::atoi(r[4].c_str()) != 0;
            l.bPosted = posted != 0;
            l.side.mMoney = Money(r[5]);
            l.side.dQty = r[6].empty() ? 0 : std::strtod(r[6].c_str(), nullptr);
            l.side.mForeign = Money(r[7]);
            l.dRate = r[8].empty() ? 0 : std::strtod(r[8].c_str(), nullptr);
            out.push_back(l);
        }
    }
    // Dates in year-month-day form sort correctly as text. Lines of one voucher compare as equal
    // and keep the lId order of the query.
    std::stable_sort(out.begin(), out.end(), [](const CVoucherLine& a, const CVoucherLine& b) {
        return a.strDate != b.strDate ? a.strDate < b.strDate : a.strVoucher < b.strVoucher;
    });
    return out;
}

std::vector<CChartRow> CBookOracle::Chart(const std::string& code)
{
    std::vector<CChartRow> out;
    for (const std::vector<std::string>& r :
         AllRows(m_set.Year(), "SELECT a.lId, a.sCode, a.sCodeName, a.bEnd, a.bDirect, a.byGrade FROM Code a WHERE a.lId > 0" +
                                   (code.empty() ? std::string() : " AND " + Prefix(code)))) {
        CChartRow c;
        c.lId = std::atoll(r[0].c_str());
        c.strCode = r[1];
        c.strName = r[2];
        c.bLeaf = r[3] == "1";
        c.bDebit = r[4] == "1";
        c.nGrade = std::atoi(r[5].c_str());
        out.push_back(c);
    }
    // Sorted here and not by the query, so the order is plain byte order on both engines, whatever
    // their collation.
    std::sort(out.begin(), out.end(), [](const CChartRow& a, const CChartRow& b) { return a.strCode < b.strCode; });
    return out;
}

CRangeFigures CBookOracle::Range(const std::string& code, int first, int last, bool bUnposted)
{
    CRangeFigures f;
    f.bDebitAccount = DebitAccount(code);
    const Lines lines = bUnposted ? Lines::Both : Lines::Posted;
    const int own = f.bDebitAccount ? 1 : -1;
    // The six movements Movement would sum (months 1..first-1, first..last
    // and 1..last, each side), in one query of each table's lines: the same
    // lines and sums, a sixth of the statements.
    struct CPart
    {
        // For months 4..6 the spans are 1..3, 4..6 and 1..6, each as debit and then credit. The
        // code below picks the parts by index, so their order is fixed.
        int first, last;
        bool bDebit;
        CSide side;
    } parts[] = {{1, first - 1, true, {}}, {1, first - 1, false, {}}, {first, last, true, {}}, {first, last, false, {}}, {1, last, true, {}}, {1, last, false, {}}};
    for (int posted = 0; posted < 2; ++posted) {
        if ((posted && lines == Lines::Unposted) || (!posted && lines == Lines::Posted))
            continue;
        std::string columns;
        for (const CPart& p : parts) {
            // Without an ELSE the CASE yields NULL for other lines, which SUM passes over; a part
            // with no lines comes back as NULL and is read as zero.
            const std::string when = "CASE WHEN h.byPeroid BETWEEN " + std::to_string(p.first) + " AND " +
                                     std::to_string(p.last) + " AND s.bDirect = " + (p.bDebit ? "1" : "0") + " THEN ";
            // Three columns a part, 18 in all, part i starting at column 3 * i: the quantity of
            // the credit movement (part 3) is column 10.
            for (const char* figure : {"s.mMoney", "s.dAmount", "s.mForeign"})
                columns += std::string(columns.empty() ? "" : ", ") + "SUM(" + when + figure + " END)";
        }
        const std::string main = posted ? "RegMain" : "UnregMain";
        const std::string sub = posted ? "RegSub" : "UnregSub";
        const std::vector<std::string> r =
            FirstRow(m_set.Year(), "SELECT " + columns + " FROM " + sub + " s JOIN " + main +
                                       " h ON h.lTieId = s.lTieId JOIN Code a ON a.lId = s.lCodeId WHERE h.byFlag = 0 "
                                       "AND s.bBegin = 0 AND " +
                                       Prefix(code));
        // A query that failed has no cells, and its table then adds nothing to the parts.
        if (r.size() != 3 * std::size(parts))
            continue;
        for (size_t i = 0; i < std::size(parts); ++i) {
            CSide one;
            one.mMoney = Money(r[3 * i]);
            one.dQty = r[3 * i + 1].empty() ? 0 : std::strtod(r[3 * i + 1].c_str(), nullptr);
            one.mForeign = Money(r[3 * i + 2]);
            if (parts[i].first <= parts[i].last)
                Add(parts[i].side, one, 1);
        }
    }
    f.opening = YearOpening(code);
    // The movement before the first month moves the opening on: for a debit account, 1000 with 300
    // debit and 100 credit becomes 1200.
    Add(f.opening, parts[0].side, own);
    Add(f.opening, parts[1].side, -own);
    f.debit = parts[2].side;
    f.credit = parts[3].side;
    f.ytdDebit = parts[4].side;
    f.ytdCredit = parts[5].side;
    f.closing = f.opening;
    Add(f.closing, f.debit, own);
    // For 224101 in a set started in January, months 1..2, own is -1: the opening of 1580 and the
    // credit of 790 close at 2370.
    Add(f.closing, f.credit, -own);
    return f;
}

std::string Yuan(std::int64_t scaled)
{
    char buf[48];
    // Rounds to cents, halves away from zero, since the division cuts toward zero: 12350 gives 124
    // and -12350 gives -124.
    const std::int64_t cents = (scaled < 0 ? scaled - 50 : scaled + 50) / 100;
    const std::int64_t a = cents < 0 ? -cents : cents;
    // The minus sign is printed apart because -50 cents has 0 whole units, which would lose it. An
    // amount that rounds to nothing, such as -49, prints "0.00" with no sign.
    std::snprintf(buf, sizeof buf, "%s%lld.%02lld", cents < 0 ? "-" : "", static_cast<long long>(a / 100),
                  static_cast<long long>(a % 100));
    return buf;
}

}  // namespace bookstest

// The multi-column ledger's figures against a plain-SQL computation over the
// voucher lines, on both engines: a table of ledger definitions on one set
// of vouchers (next-grade and two-level sub-accounts, a column outside the
// ledger account's tree, both sides, output types 0-3, balance and amount
// columns, with and without 余额 and own column; posted, unposted and voided
// vouchers), each over ranges starting at the first month and later. Every
// text of every row, as the window and as the print write it, must equal
// the one built from the SQL figures; each case states by hand, in SQL,
// which column receives which line.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <iterator>
#include <cstdlib>
#include <map>
#include <string>
#include <vector>

#include "BookFixture.h"
#include "MultiColFigures.h"
#include "MultiColStore.h"
#include "MultiColTestSupport.h"
#include "MxMoney.h"
#include "NumberFormat.h"
#include "SqlTestSupport.h"

namespace {

using namespace multicoltest;
using namespace mx::books;

// One column of a ledger definition. With byBalance set, the column's cumulative figure starts
// from the account's balance; otherwise from the year's movements. The style sets the cells before
// the amount: 0 none, 1 quantity and unit price, 2 foreign amount and rate, 3 all four.
struct ColumnDef
{
    int direct;  // 1 借, 0 贷
    const char* code;
    const char* title;
    int byBalance;
    int style;
};

// One ledger with its expected routing and captions. The route is written by hand instead of being
// derived from the columns, so that it can disagree with the engine.
struct LedgerCase
{
    const char* name;
    const char* ledgerCode;
    // When set, the table ends with the 借/贷 and 余额 columns, and lines that find no column still
    // get a row.
    int showBalance;
    // The position in this list is the index that route returns, so reordering the columns means
    // renumbering the route as well.
    std::vector<ColumnDef> columns;
    // SQL over a.sCode (line account) and s.bDirect giving the receiving
    // column's index, or -1.
    const char* route;
    // The lines of the ledger's accounts (ledger account and root codes).
    const char* scope;
    // Every table caption joined by "|".
    const char* captions;
};

// The table places debit columns before credit ones whatever their order here: in 税费 the credit
// column 增值税 is defined first but captioned after 税费 and 管理费用. A ledger's position in this array
// also gives its id in Fill.
const LedgerCase kLedgers[] = {
    // Ordinary: next-grade sub-accounts on the debit side, the own column
    // opposite; a credit line of a sub-account goes to the own column with +1.
    {"商品",
     "1405",
     1,
     {{1, "140501", "甲商品", 0, 1}, {1, "140502", "乙商品", 0, 0}, {0, "1405", "商品", 0, 0}},
     "CASE WHEN s.bDirect <> 0 AND a.sCode = '140501' THEN 0 WHEN s.bDirect <> 0 AND a.sCode = '140502' THEN 1 "
     "WHEN s.bDirect = 0 AND a.sCode LIKE '1405%' THEN 2 ELSE -1 END",
     "a.sCode LIKE '1405%'",
     "日期|凭证号数|摘要|合计|甲商品数量|单价|甲商品|乙商品|商品|借/贷|余额"},
    // No own column and no 余额: a credit line finds no column and is left out.
    {"商品无余额",
     "1405",
     0,
     {{1, "140501", "甲商品", 0, 0}, {1, "140502", "乙商品", 0, 0}},
     "CASE WHEN s.bDirect <> 0 AND a.sCode = '140501' THEN 0 WHEN s.bDirect <> 0 AND a.sCode = '140502' THEN 1 "
     "ELSE -1 END",
     "a.sCode LIKE '1405%'",
     "日期|凭证号数|摘要|合计|甲商品|乙商品"},
    // No own column with 余额: the line without a column still moves the balance.
    {"商品余额",
     "1405",
     1,
     {{1, "140501", "甲商品", 0, 0}, {1, "140502", "乙商品", 0, 0}},
     "CASE WHEN s.bDirect <> 0 AND a.sCode = '140501' THEN 0 WHEN s.bDirect <> 0 AND a.sCode = '140502' THEN 1 "
     "ELSE -1 END",
     "a.sCode LIKE '1405%'",
     "日期|凭证号数|摘要|合计|甲商品|乙商品|借/贷|余额"},
    // A credit account: a balance column over two-level sub-accounts (a
    // credit line of a sub-sub-account into its parent's column, a debit
    // one re-routed to the own column), and a column outside the tree
    // giving a root code, whose lines it keeps on both sides.
    {"税费",
     "2221",
     1,
     {{0, "222101", "增值税", 1, 0}, {1, "2221", "税费", 0, 0}, {1, "6602", "管理费用", 0, 0}},
     "CASE WHEN s.bDirect = 0 AND a.sCode LIKE '222101%' THEN 0 WHEN a.sCode LIKE '2221%' THEN 1 "
     "WHEN a.sCode LIKE '6602%' THEN 2 ELSE -1 END",
     "(a.sCode LIKE '2221%' OR a.sCode LIKE '6602%')",
     "日期|凭证号数|摘要|合计|税费|管理费用|增值税|借/贷|余额"},
    // Foreign amounts: type 2 on the debit side, type 3 as the own column.
    {"银行",
     "1002",
     1,
     {{1, "100201", "工行", 0, 0}, {1, "100202", "美元", 0, 2}, {0, "1002", "银行", 0, 3}},
     "CASE WHEN s.bDirect <> 0 AND a.sCode = '100201' THEN 0 WHEN s.bDirect <> 0 AND a.sCode = '100202' THEN 1 "
     "WHEN s.bDirect = 0 AND a.sCode LIKE '1002%' THEN 2 ELSE -1 END",
     "a.sCode LIKE '1002%'",
     "日期|凭证号数|摘要|合计|工行|美元外币|汇率|美元|银行数量|单价|银行外币|汇率|银行|借/贷|余额"},
    // One type-1 column without 合计: quantity, unit price and amount first.
    {"单列",
     "1405",
     0,
     {{1, "140501", "甲商品", 0, 1}},
     "CASE WHEN s.bDirect <> 0 AND a.sCode = '140501' THEN 0 ELSE -1 END",
     "a.sCode LIKE '1405%'",
     "日期|凭证号数|摘要|甲商品数量|单价|甲商品"},
};

// Calendar months, both included; bUnReg adds the unposted vouchers.
struct RangeCase
{
    int first, last;
    bool bUnReg;
};

// Starts at month 1 take their opening from the month-0 lines alone. The later starts also need
// the earlier months folded into the opening and the cumulative figures, and 5-5 does so for a
// single month.
const RangeCase kRanges[] = {{1, 12, false}, {1, 5, true}, {3, 5, false}, {3, 12, true}, {5, 5, true}};

// One voucher line as the oracle reads it.
struct OracleLine
{
    // Index into the case's columns, or -1 when no column receives the line.
    int column;
    std::string date, voucher, digest, rate;
    // Held as integers in ten-thousandths, so sums are exact and can be tested against 0.
    std::int64_t money, foreign;
    double qty;
    bool debit, unposted;
    int month;
};

// Reads a money cell as ten-thousandths: 12.5 becomes 125000. An empty cell, the marker ~ and a
// number that can't be converted all give 0.
std::int64_t MultiColFiguresScaled(const std::string& v)
{
    std::int64_t s = 0;
    return v.empty() || v == "~" || !mx::MoneyToScaled(std::strtod(v.c_str(), nullptr), &s) ? 0 : s;
}

// Cuts a row at its bars and keeps empty fields, so field numbers stay aligned with the SELECT
// list: a||b gives three parts, and an empty string gives one. No field may contain a bar itself.
std::vector<std::string> Split(const std::string& s)
{
    std::vector<std::string> out;
    size_t at = 0;
    for (;;) {
        const size_t bar = s.find('|', at);
        out.push_back(s.substr(at, bar == std::string::npos ? std::string::npos : bar - at));
        if (bar == std::string::npos)
            return out;
        at = bar + 1;
    }
}

class MultiColFiguresTest : public bookstest::CBookSetTest
{
protected:
    std::string FillRecipe() const override { return "MultiColFiguresTest"; }
    void Fill() override
    {
        // Each voucher covers a case. The two void ones of April, one posted and one not, must
        // appear nowhere. On 2003-04-08 a posted and an unposted voucher share a date, and the
        // credit to 6602 in March reaches a debit column from the other side.
        const char* kVouchers[] = {
            "2003-01-10 记 140501 借 100 数量=10 / 100201 贷 100 posted",
            "2003-01-20 记 140502 借 50 / 1001 贷 50 posted",
            "2003-02-05 记 100201 借 30 / 140501 贷 30 数量=3 posted",
            "2003-02-15 记 22210101 借 17 / 100201 贷 17 posted",
            "2003-02-16 记 1001 借 40 / 22210102 贷 40 posted",
            "2003-03-03 记 6602 借 40 / 100202 贷 40 数量=2 外币=5 posted",
            "2003-03-10 记 140501 借 20 / 22210102 贷 20 posted",
            "2003-03-20 记 100202 借 80 外币=10 / 6001 贷 80 posted",
            "2003-03-25 记 1001 借 12 / 6602 贷 12 posted",
            "2003-04-02 记 140502 借 60 / 100201 贷 60 posted void",
            "2003-04-08 收 140501 借 25 数量=5 / 100201 贷 25",
            "2003-04-08 记 140502 借 25 / 100201 贷 25 posted",
            "2003-04-09 记 140502 借 33 / 100201 贷 33 void",
            "2003-05-01 记 6602 借 10 / 140502 贷 10 posted",
            "2003-05-06 付 22210101 借 8 / 1001 贷 8",
        };
        // Stops at the first voucher that can't be written, since every figure below depends on
        // the full set.
        for (const char* v : kVouchers)
            ASSERT_NO_FATAL_FAILURE(Voucher(v));
        // Column rows take ids from 101 upwards across all ledgers, clear of the ledger ids that
        // start at 1.
        int nSub = 100;
        for (size_t i = 0; i < std::size(kLedgers); ++i) {
            const LedgerCase& c = kLedgers[i];
            const int id = static_cast<int>(i) + 1;
            Exec(MainRow(id, id, c.name, c.ledgerCode, "", 1, 1, c.showBalance));
            for (const ColumnDef& col : c.columns)
                Exec(SubRow(++nSub, id, col.direct, col.code, col.title, col.byBalance, col.style));
        }
        // 200 lies above every id written here; the 14 columns end at 114.
        Exec(Counters(200));
    }

    // Lines of months m1..m2 (0: the opening lines) under the condition,
    // posted and, with bUnReg, unposted; voided vouchers never. Debit
    // positive.
    std::int64_t Net(const std::string& cond, int m1, int m2, bool bUnReg)
    {
        std::int64_t total = 0;
        // Runs once for the posted tables and, with bUnReg, a second time for the unposted ones.
        for (int posted = 1; posted >= (bUnReg ? 0 : 1); --posted) {
            const std::string m = posted ? "RegMain" : "UnregMain", s = posted ? "RegSub" : "UnregSub";
            const std::vector<std::string> r =
                Rows(m_set.Year(), "SELECT SUM(CASE WHEN s.bDirect <> 0 THEN s.mMoney ELSE -s.mMoney END) FROM " + m +
                                       " m, " + s + " s, Code a WHERE m.lTieId = s.lTieId AND a.lId = s.lCodeId AND "
                                                    "m.byFlag = 0 AND m.byPeroid BETWEEN " +
                                       std::to_string(m1) + " AND " + std::to_string(m2) + " AND " + cond);
            // A SUM over no lines is null in SQL; MultiColFiguresScaled turns that into 0, so an
            // empty range adds nothing.
            total += r.empty() ? 0 : MultiColFiguresScaled(r[0]);
        }
        return total;
    }

    // Reads from month 1 even when the range starts later, because the earlier months are needed
    // for the cumulative figures. The month-0 opening lines aren't read here; they enter through
    // Net.
    std::vector<OracleLine> Lines(const LedgerCase& c, int last, bool bUnReg)
    {
        std::string sql;
        for (int posted = 1; posted >= (bUnReg ? 0 : 1); --posted) {
            const std::string m = posted ? "RegMain" : "UnregMain", s = posted ? "RegSub" : "UnregSub";
            // UNION ALL keeps lines that happen to be alike; a plain UNION would merge them and
            // lose amounts.
            if (!sql.empty())
                sql += " UNION ALL ";
            sql += "SELECT " + std::string(c.route) +
                   ", m.dtBill, m.sSign, m.lRegId, s.sDigest, s.mMoney, s.dAmount, s.mForeign, s.dFrat, s.bDirect, "
                   "m.byPeroid, " +
                   std::to_string(posted) + ", s.lId FROM " + m + " m, " + s + " s, Code a WHERE m.lTieId = s.lTieId " +
                   "AND a.lId = s.lCodeId AND m.byFlag = 0 AND m.byPeroid BETWEEN 1 AND " + std::to_string(last) +
                   " AND " + c.scope;
        }
        // Sorts by position in the SELECT list: date, voucher number, sign, posted before
        // unposted, then line id. A field added to the SELECT shifts these numbers as well as the
        // f[...] indexes below.
        sql += " ORDER BY 2, 4, 3, 12 DESC, 13";
        std::vector<OracleLine> out;
        for (const std::string& row : Rows(m_set.Year(), sql)) {
            const std::vector<std::string> f = Split(row);
            OracleLine l;
            l.column = std::atoi(f[0].c_str());
            // Keeps the ten characters of the date, 2003-04-08, and drops a time part if the
            // engine returns one.
            l.date = f[1].substr(0, 10);
            char v[64];
            // The number is padded to four digits, so voucher 7 with the sign 记 reads 记-0007.
            std::snprintf(v, sizeof v, "%s-%04d", f[2].c_str(), std::atoi(f[3].c_str()));
            l.voucher = v;
            l.digest = f[4] == "~" ? "" : f[4];
            l.money = MultiColFiguresScaled(f[5]);
            l.qty = f[6] == "~" ? 0 : std::strtod(f[6].c_str(), nullptr);
            l.foreign = MultiColFiguresScaled(f[7]);
            // Stays text because the window is expected to show the rate as it was read; only the
            // print reformats it.
            l.rate = f[8] == "~" ? "" : f[8];
            l.debit = std::atoi(f[9].c_str()) != 0;
            l.month = std::atoi(f[10].c_str());
            l.unposted = f[11] == "0";
            out.push_back(l);
        }
        return out;
    }
};

// The two number formats: the print goes through ftoaWithSap, the window uses plain printf with a
// fixed number of decimals.
std::string Num(double v, int nDec, bool bPrint)
{
    CString s;
    if (bPrint)
        ftoaWithSap(v, nDec, s);
    else
        s.Format("%.*f", nDec, v);
    return s.GetString();
}
double MultiColFiguresYuan(std::int64_t m) { return static_cast<double>(m) / 10000.0; }

TEST_P(MultiColFiguresTest, EveryCellOfEveryLedgerEqualsTheSqlFigures)
{
    for (size_t li = 0; li < std::size(kLedgers); ++li) {
        const LedgerCase& c = kLedgers[li];
        CMultiColDef def;
        // The definition is read back through the store, so the rows written by Fill are checked
        // on the same path.
        ASSERT_EQ(CMultiColStore::kOk, CMultiColStore::ReadByName(c.name, def)) << c.name;
        for (const RangeCase& r : kRanges) {
            SCOPED_TRACE(std::string(c.name) + " " + std::to_string(r.first) + "-" + std::to_string(r.last) +
                         (r.bUnReg ? " unposted" : ""));
            CMultiColFigures f;
            CMultiColQuery q;
            q.nFirst = r.first;
            q.nLast = r.last;
            q.nStart = 1;
            q.bUnReg = r.bUnReg;
            ASSERT_EQ(EMultiColResult::Ok, f.Compute(def.main, def.columns, q));
            std::string caps;
            for (int col = 0; col < f.TableColumns(); ++col)
                caps += (col ? "|" : "") + std::string(f.Caption(col).GetString());
            EXPECT_EQ(c.captions, caps);

            const int nCols = f.TableColumns();
            const int nDebit = f.DebitColumns();
            // Columns 0 to 2 are date, voucher and digest, so a debit 合计 stands at 3. The ledger
            // 单列 has none, and there column 3 belongs to its only amount column.
            const bool bDebitTotal = f.KindOf(3) == EMultiColKind::Total;
            // The credit side starts right after the debit columns. Its count is tested first,
            // because without a credit side that position belongs to something else or lies past
            // the table.
            const bool bCreditTotal = f.CreditColumns() > 0 && f.KindOf(3 + nDebit) == EMultiColKind::Total;
            // Used in parallel with c.columns, entry for entry; nPos is the table position of a
            // column's amount cell.
            const std::vector<CMultiColColumn>& cols = f.Columns();
            // The opening row is expected only if it has something to show: a balance column or
            // the 余额 column.
            bool bAnyBalance = false;
            for (const ColumnDef& d : c.columns)
                bAnyBalance = bAnyBalance || d.byBalance;

            // Expected rows, window and print texts side by side.
            std::vector<std::vector<std::string>> want[2];
            const std::vector<OracleLine> lines = Lines(c, r.last, r.bUnReg);
            // The column figures accumulated before the month being built: money, foreign amount
            // and quantity. The m-named vectors further down hold the current month.
            std::vector<std::int64_t> accM(cols.size(), 0), accF(cols.size(), 0);
            std::vector<double> accQ(cols.size(), 0);
            // The opening takes posted vouchers only, also when the range includes unposted ones,
            // while the cumulative figures come from lines read with r.bUnReg. For 5-5 with
            // unposted, the 25 on 140501 of the unposted April voucher is thus in the cumulative
            // column but not in this balance.
            std::int64_t balance = Net(c.scope, 0, r.first - 1, false);
            // Fills the last two cells from the running balance at the moment of the call, so it
            // must be called after the balance has taken in the line.
            auto direction = [&](std::vector<std::string>& row, bool bPrint) {
                // Without 余额 the last two cells belong to amount columns and must not be touched.
                if (!c.showBalance)
                    return;
                // The sign becomes a word and the amount is shown without it; a zero balance reads
                // 平 with a blank amount.
                row[nCols - 2] = balance > 0 ? "借" : balance < 0 ? "贷"
                                                                  : "平";
                row[nCols - 1] = balance ? Num(std::fabs(MultiColFiguresYuan(balance)), 2, bPrint) : "";
            };
            if (bAnyBalance || c.showBalance)
                for (int p = 0; p < 2; ++p) {
                    std::vector<std::string> row(nCols);
                    // A range from the first month carries the balance over from last year; a
                    // later start shows the balance at the beginning of the period.
                    row[2] = r.first == 1 ? "上年结转" : "期初余额";
                    for (size_t i = 0; i < cols.size(); ++i)
                        if (c.columns[i].byBalance) {
                            // Takes both sides of every account under the column's code, whatever
                            // the route says, and turns the sign for a credit column. For 222101
                            // before March, the vouchers give 17 debit and 40 credit: -23 net, so
                            // they add 23 to the column's opening.
                            const std::int64_t open = Net(std::string("a.sCode LIKE '") + c.columns[i].code + "%'",
                                                          0, r.first - 1, false) *
                                                      (c.columns[i].direct ? 1 : -1);
                            if (p == 0)
                                accM[i] = open;
                            // The opening row uses the window's number format in the print as
                            // well, hence false here and in the direction call below.
                            if (open)
                                row[cols[i].nPos] = Num(MultiColFiguresYuan(open), 2, false);
                        }
                    direction(row, false);
                    want[p].push_back(row);
                }
            // Months before F: the amount columns' year-to-date figures.
            for (const OracleLine& l : lines)
                if (l.month < r.first && l.column >= 0 && !c.columns[l.column].byBalance) {
                    // A line on the column's own side adds, one on the other side subtracts.
                    // Balance columns are skipped in this loop, because their opening already
                    // contains these months.
                    const int sign = l.debit == (c.columns[l.column].direct != 0) ? 1 : -1;
                    accM[l.column] += sign * l.money;
                    accF[l.column] += sign * l.foreign;
                    accQ[l.column] += sign * l.qty;
                }
            // Year-to-date figures of the two 合计 columns, taken from the amount columns only; an
            // opening balance is not a movement of the year.
            std::int64_t totD = 0, totC = 0;
            for (size_t i = 0; i < cols.size(); ++i)
                if (!c.columns[i].byBalance)
                    (c.columns[i].direct ? totD : totC) += accM[i];
            std::vector<std::int64_t> mM(cols.size(), 0), mF(cols.size(), 0);
            std::vector<double> mQ(cols.size(), 0);
            // The month's 合计 includes the balance columns, but the cumulative 合计 must not. mBalD
            // and mBalC hold their share so that it can be taken off again.
            std::int64_t mTotD = 0, mTotC = 0, mBalD = 0, mBalC = 0;
            int month = -1;
            // True once the current month has produced a row; a month without one gets no total
            // rows.
            bool bRows = false;
            std::string lastDate;
            // Writes the month's total and cumulative rows for window and print, then moves the
            // month into the accumulated figures. That move comes after both passes, or the print
            // would count the month twice.
            auto monthRows = [&]() {
                for (int p = 0; p < 2; ++p) {
                    const bool bPrint = p == 1;
                    std::vector<std::string> total(nCols), cum(nCols);
                    // Total rows carry only year and month, so 2003-04-08 becomes 2003-04.
                    total[0] = cum[0] = lastDate.substr(0, 7);
                    total[2] = bPrint ? "当前合计" : "本月合计";
                    cum[2] = bPrint ? "当前累计" : "本月累计";
                    for (size_t i = 0; i < cols.size(); ++i) {
                        const int pos = cols[i].nPos;
                        const int type = c.columns[i].style;
                        // The first cell of the column's group: four before the amount for style
                        // 3, two for styles 1 and 2. For style 0 the value points outside the
                        // column and is not used.
                        const int at = pos - (type == 3 ? 4 : 2);
                        const std::int64_t cm = accM[i] + mM[i];
                        if (mM[i])
                            total[pos] = Num(MultiColFiguresYuan(mM[i]), 2, bPrint);
                        if (cm)
                            cum[pos] = Num(MultiColFiguresYuan(cm), 2, bPrint);
                        if (type == 1 || type == 3) {
                            // Quantities are doubles, so a small tolerance stands in for the test
                            // against 0. Unit price and rate stay blank in total rows.
                            if (std::fabs(mQ[i]) > 1e-9)
                                total[at] = Num(mQ[i], 2, bPrint);
                            if (std::fabs(accQ[i] + mQ[i]) > 1e-9)
                                cum[at] = Num(accQ[i] + mQ[i], 2, bPrint);
                        }
                        if (type == 2 || type == 3) {
                            // In style 3 the foreign amount follows quantity and unit price; in
                            // style 2 it is the first cell.
                            const int fat = type == 3 ? at + 2 : at;
                            if (mF[i])
                                total[fat] = Num(MultiColFiguresYuan(mF[i]), 2, bPrint);
                            if (accF[i] + mF[i])
                                cum[fat] = Num(MultiColFiguresYuan(accF[i] + mF[i]), 2, bPrint);
                        }
                    }
                    if (bDebitTotal) {
                        // Window and print differ here: a month total of zero is written in the
                        // window and left blank in the print. The cumulative 合计 is written in
                        // both, even at zero.
                        if (mTotD || !bPrint)
                            total[3] = Num(MultiColFiguresYuan(mTotD), 2, bPrint);
                        cum[3] = Num(MultiColFiguresYuan(totD + mTotD - mBalD), 2, bPrint);
                    }
                    if (bCreditTotal) {
                        if (mTotC || !bPrint)
                            total[3 + nDebit] = Num(MultiColFiguresYuan(mTotC), 2, bPrint);
                        cum[3 + nDebit] = Num(MultiColFiguresYuan(totC + mTotC - mBalC), 2, bPrint);
                    }
                    direction(total, bPrint);
                    direction(cum, bPrint);
                    want[p].push_back(total);
                    want[p].push_back(cum);
                }
                for (size_t i = 0; i < cols.size(); ++i) {
                    accM[i] += mM[i];
                    accF[i] += mF[i];
                    accQ[i] += mQ[i];
                }
                // The balance columns' share is removed here too, so it doesn't creep into the
                // next month's cumulative 合计.
                totD += mTotD - mBalD;
                totC += mTotC - mBalC;
                std::fill(mM.begin(), mM.end(), 0);
                std::fill(mF.begin(), mF.end(), 0);
                std::fill(mQ.begin(), mQ.end(), 0);
                mTotD = mTotC = mBalD = mBalC = 0;
                bRows = false;
            };
            for (const OracleLine& l : lines) {
                if (l.month < r.first)
                    continue;
                // A month is closed when the first line of another month arrives, before that line
                // changes any figure.
                if (month >= 0 && l.month != month && bRows)
                    monthRows();
                // Set before the skip below, so a month whose lines all lack a column is still
                // passed through. In 商品无余额 the credit of 30 on 2003-02-05 is February's only line
                // under 1405, and that month gets no total rows.
                month = l.month;
                if (l.column < 0 && !c.showBalance)
                    continue;
                std::vector<std::string> row[2];
                for (int p = 0; p < 2; ++p) {
                    row[p].assign(nCols, "");
                    row[p][0] = l.date;
                    row[p][1] = l.voucher;
                    // An unposted voucher is marked by an asterisk before its digest.
                    row[p][2] = (l.unposted ? "*" : "") + l.digest;
                }
                if (l.column >= 0) {
                    const size_t i = static_cast<size_t>(l.column);
                    const ColumnDef& d = c.columns[i];
                    // The credit of 12 to 6602 on 2003-03-25 goes to the debit column 管理费用 and
                    // therefore appears there as -12.
                    const int sign = l.debit == (d.direct != 0) ? 1 : -1;
                    const int pos = cols[i].nPos, at = pos - (d.style == 3 ? 4 : 2);
                    mM[i] += sign * l.money;
                    (d.direct ? mTotD : mTotC) += sign * l.money;
                    if (d.byBalance)
                        (d.direct ? mBalD : mBalC) += sign * l.money;
                    for (int p = 0; p < 2; ++p) {
                        const bool bPrint = p == 1;
                        row[p][pos] = Num(MultiColFiguresYuan(sign * l.money), 2, bPrint);
                        // A line goes to a single column, so the 合计 of its side repeats that
                        // column's amount, sign included.
                        if (d.direct ? bDebitTotal : bCreditTotal)
                            row[p][d.direct ? 3 : 3 + nDebit] = row[p][pos];
                        if (d.style == 1 || d.style == 3) {
                            row[p][at] = Num(sign * l.qty, 2, bPrint);
                            // Uses the unsigned money and quantity, so the price keeps its sign
                            // when the line is subtracted: 100 over 10 gives 10 with four
                            // decimals. A quantity of 0 leaves the cell blank instead of dividing.
                            row[p][at + 1] = l.qty != 0 ? Num(MultiColFiguresYuan(l.money) / l.qty, 4, bPrint) : "";
                        }
                        if (d.style == 2 || d.style == 3) {
                            const int fat = d.style == 3 ? at + 2 : at;
                            row[p][fat] = Num(MultiColFiguresYuan(sign * l.foreign), 2, bPrint);
                            // The window shows the rate as read; the print formats it with 5
                            // decimals, where an empty rate counts as 0.
                            row[p][fat + 1] = bPrint ? Num(std::strtod(l.rate.c_str(), nullptr), 5, true) : l.rate;
                        }
                    }
                    if (d.style == 1 || d.style == 3)
                        mQ[i] += sign * l.qty;
                    if (d.style == 2 || d.style == 3)
                        mF[i] += sign * l.foreign;
                }
                // Moves with every line that gets a row, including one without a column; that is
                // what keeps 余额 right in the ledger 商品余额.
                balance += l.debit ? l.money : -l.money;
                for (int p = 0; p < 2; ++p) {
                    direction(row[p], p == 1);
                    want[p].push_back(row[p]);
                }
                // Remembered for the total rows, which are written when the next month's first
                // line has already been read.
                lastDate = l.date;
                bRows = true;
            }
            // The loop closes a month only when another one follows, so the last month is closed
            // here.
            if (bRows)
                monthRows();

            // The engine's rows as the window and the print write them.
            for (int p = 0; p < 2; ++p) {
                std::vector<std::vector<std::string>> got;
                for (const CMultiColRow& row : f.Rows()) {
                    // The engine's rows are turned into texts by the same function for both
                    // outputs; the flag selects the print form.
                    std::vector<std::string> texts;
                    for (const CString& t : MultiColRowTexts(f, row, p == 1, r.first))
                        texts.push_back(t.GetString());
                    got.push_back(texts);
                }
                // Fatal, because the loop below indexes both lists with one counter.
                ASSERT_EQ(want[p].size(), got.size()) << (p ? "print" : "window");
                for (size_t i = 0; i < got.size(); ++i)
                    EXPECT_EQ(want[p][i], got[i]) << (p ? "print" : "window") << " row " << i;
            }
        }
    }
}


}  // namespace

namespace {

// A range after the last voucher month finds no month: the opening row
// alone stays; a ledger without columns has no figures.
TEST_P(MultiColFiguresTest, NoMonthLeavesTheOpeningRowAndNoColumnsNothing)
{
    CMultiColDef def;
    ASSERT_EQ(CMultiColStore::kOk, CMultiColStore::ReadByName("商品", def));
    CMultiColFigures f;
    CMultiColQuery q;
    // The last voucher is dated in May, so months 6 to 12 hold no lines, though the ledger still
    // has a balance to open with.
    q.nFirst = 6;
    q.nLast = 12;
    EXPECT_EQ(EMultiColResult::NoMonth, f.Compute(def.main, def.columns, q));
    // NoMonth is not an empty result: the opening row must still be there for the caller to show.
    ASSERT_EQ(1u, f.Rows().size());
    EXPECT_EQ(EBookRow::Opening, f.Rows()[0].kind);
    EXPECT_STREQ("期初余额", MultiColRowTexts(f, f.Rows()[0], false, q.nFirst)[2].GetString());

    // The same figures object is used again, so the empty rows expected below also show that
    // Compute drops the opening row of the previous call.
    def.columns.clear();
    EXPECT_EQ(EMultiColResult::NoColumns, f.Compute(def.main, def.columns, q));
    EXPECT_TRUE(f.Rows().empty());
}

}  // namespace
BOOKTEST_ENGINES(MultiColFiguresTest);

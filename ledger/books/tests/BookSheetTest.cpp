// A book's figures reach its sheet as the fixture's plain-SQL figures say,
// on screen and in print alike, in every format the book offers: each
// figure to the cent, the kinds a format does not show hidden, and no
// figure (a zero, or quantities that add and take away to a binary
// remainder) an empty cell, never "0.00".
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <functional>
#include <string>
#include <vector>

#include "BookFixture.h"
#include "BookKinds.h"
#include "BookSheet.h"
#include "BookSheetPrint.h"
#include "DetailDDetailDlg.h"
#include "DetailLedgerFigures.h"
#include "GeneralLedgerFigures.h"
#include "GetData.h"
#include "JournalDJournalDlg.h"
#include "JournalFigures.h"
#include "SheetControl.h"
#include "SheetView.h"
#include "SqlTestSupport.h"
#include "SumupDSumupDlg.h"
#include "UiTestSupport.h"
#include "VCF1.h"

namespace {

using bookstest::CBookFixture;
using bookstest::CBookOracle;
using bookstest::CSide;
using bookstest::CVoucherLine;
using mx::books::CBookSheet;
using mx::books::EBookRow;

// ---- the sheets as their windows draw them ----

struct CKindCols
{
    LONG nQty, nFgn, nMoney;
};

struct CSheetCols
{
    LONG nCols;
    CKindCols debit, credit;
    LONG nDirection;
    CKindCols balance;
    LONG nPrice, nRate, nBalancePrice, nBalanceRate;  // 0: none
};

const CSheetCols kGeneralLedgerCols = {13, {4, 5, 6}, {7, 8, 9}, 10, {11, 12, 13}, 0, 0, 0, 0};
const CSheetCols kJournalCols = {19, {7, 8, 9}, {10, 11, 12}, 13, {14, 16, 18}, 5, 6, 15, 17};
const CSheetCols kDetailCols = kJournalCols;

// The general ledger window prints its visible columns, the date, voucher,
// summary and direction as text, every other one a number empty at 0.
const LONG kGeneralLedgerTexts[] = {1, 2, 3, 10};
const CBookPrintRow kGeneralLedgerPrint = {"Normal.rpn", 17, true, kGeneralLedgerTexts, 4, nullptr, 0, nullptr,
                                           0, nullptr, 0, true, "总帐", false, false, false, true};

// The formats every book lists, in this order, by the system's texts.
struct CFormatText
{
    const char* pszName;
    bool bQuantity, bForeign;
};
const CFormatText kFormatTexts[] = {
    {"金额式", false, false}, {"数量金额式", true, false}, {"外币金额式", false, true}, {"数量外币式", true, true}};

// ---- the figures the oracle expects on a row ----

struct CWant
{
    EBookRow kind = EBookRow::Line;
    int nGroup = 0;  // the lines of one group may stand in any order
    CSide debit, credit;
    std::string strDirection;
    CSide balance;         // as shown: in the sense of the direction
    bool bBalance = true;  // false: a line whose running balance hangs on its place in the group
    double dPrice = 0;     // the line's unit price
    double dRate = 0;      // the line's rate
    double dBalancePrice = 0, dBalanceRate = 0;
};

bool ZeroQty(double q) { return std::fabs(q) < 1e-9; }
bool NonZero(const CSide& s) { return s.mMoney != 0 || s.mForeign != 0 || !ZeroQty(s.dQty); }

void Add(CSide& to, const CSide& x, int sign)
{
    to.mMoney += sign * x.mMoney;
    to.dQty += sign * x.dQty;
    to.mForeign += sign * x.mForeign;
}

CSide MoneyOnly(CSide s)
{
    s.dQty = 0, s.mForeign = 0;
    return s;
}

// Moves an own-signed balance by a line.
void Post(CSide& own, const CVoucherLine& l, const CSide& side, bool debitAccount)
{
    Add(own, side, l.bDebit == debitAccount ? 1 : -1);
}

// The direction word and the magnitude of an own-signed balance: 平 at no
// money (the other kinds as they stand), else the side the money lies on.
void SetBalance(CWant& w, const CSide& own, bool debitAccount)
{
    w.balance = own;
    if (own.mMoney == 0) {
        w.strDirection = "平";
    } else if (own.mMoney > 0) {
        w.strDirection = debitAccount ? "借" : "贷";
    } else {
        w.strDirection = debitAccount ? "贷" : "借";
        w.balance = CSide{-own.mMoney, -own.dQty, -own.mForeign};
    }
}

double Yuan(std::int64_t scaled) { return static_cast<double>(scaled) / 10000.0; }

// The balance's foreign amount (else money) per unit, and money per foreign unit.
double BalancePrice(const CSide& b)
{
    if (ZeroQty(b.dQty))
        return 0;
    return (b.mForeign != 0 ? Yuan(b.mForeign) : Yuan(b.mMoney)) / b.dQty;
}
double BalanceRate(const CSide& b) { return b.mForeign != 0 ? Yuan(b.mMoney) / Yuan(b.mForeign) : 0; }

// A side's money per unit where both are figures.
double LinePrice(const CSide& s) { return s.mMoney != 0 && !ZeroQty(s.dQty) ? Yuan(s.mMoney) / s.dQty : 0; }

// ---- texts ----

// v with n decimals, the whole digits grouped by three.
std::string Grouped(double v, int n)
{
    char buf[64];
    std::snprintf(buf, sizeof buf, "%.*f", n, v);
    std::string s = buf;
    const bool negative = s[0] == '-';
    if (negative)
        s.erase(0, 1);
    const size_t point = s.find('.');
    std::string whole = s.substr(0, point), out;
    for (size_t i = 0; i < whole.size(); ++i) {
        if (i > 0 && (whole.size() - i) % 3 == 0)
            out += ',';
        out += whole[i];
    }
    return (negative ? "-" : "") + out + (point == std::string::npos ? "" : s.substr(point));
}

struct CDecimals
{
    int nQty = 2, nPrice = 2, nRate = 0;
};

// The texts a row shows: its sides (with the line's price and rate), and its
// balance (with the direction and the balance's price and rate); "-" in a
// column the format neither shows nor prints.
struct CRowTexts
{
    std::vector<std::string> sides;
    std::vector<std::string> balance;
};

// The columns a format shows or prints.
using CShown = std::vector<LONG>;

std::string MoneyText(std::int64_t v) { return v == 0 ? "" : Grouped(Yuan(v), 2); }
std::string QtyText(double v, int n) { return ZeroQty(v) ? "" : Grouped(v, n); }
std::string PriceText(double v, int n) { return v == 0 ? "" : Grouped(v, n); }

void Put(std::vector<std::string>& to, const CShown& shown, LONG col, const std::string& text)
{
    if (col)
        to.push_back(std::find(shown.begin(), shown.end(), col) != shown.end() ? text : "-");
}

CRowTexts WantTexts(const CSheetCols& c, const CShown& shown, const CWant& w, const CDecimals& d)
{
    CRowTexts t;
    for (const auto& [side, cols] : {std::pair{&w.debit, &c.debit}, std::pair{&w.credit, &c.credit}}) {
        Put(t.sides, shown, cols->nQty, QtyText(side->dQty, d.nQty));
        Put(t.sides, shown, cols->nFgn, MoneyText(side->mForeign));
        Put(t.sides, shown, cols->nMoney, MoneyText(side->mMoney));
    }
    Put(t.sides, shown, c.nPrice, PriceText(w.dPrice, d.nPrice));
    Put(t.sides, shown, c.nRate, PriceText(w.dRate, d.nRate));
    t.balance.push_back(w.strDirection);
    Put(t.balance, shown, c.balance.nQty, QtyText(w.balance.dQty, d.nQty));
    Put(t.balance, shown, c.balance.nFgn, MoneyText(w.balance.mForeign));
    Put(t.balance, shown, c.balance.nMoney, MoneyText(w.balance.mMoney));
    Put(t.balance, shown, c.nBalancePrice, PriceText(w.dBalancePrice, d.nPrice));
    Put(t.balance, shown, c.nBalanceRate, PriceText(w.dBalanceRate, d.nRate));
    return t;
}

// What the screen shows in a cell: nothing for an empty one, else the
// value in the cell's number format.
std::string ScreenText(CVCF1& s, LONG r, LONG c)
{
    if (s.GetTextRC(r, c).IsEmpty())
        return "";
    static const BYTE params[] = VTS_I4 VTS_I4;
    CString text;
    s.InvokeHelper(kSheetDispFormattedTextRC, DISPATCH_PROPERTYGET, VT_BSTR, &text, params, r, c);
    return text.GetString();
}

CRowTexts SheetTexts(CVCF1& s, const CSheetCols& c, const CShown& shown, LONG r)
{
    CRowTexts t;
    for (const CKindCols* k : {&c.debit, &c.credit})
        for (LONG col : {k->nQty, k->nFgn, k->nMoney})
            Put(t.sides, shown, col, ScreenText(s, r, col));
    for (LONG col : {c.nPrice, c.nRate})
        Put(t.sides, shown, col, col ? ScreenText(s, r, col) : "");
    t.balance.push_back(s.GetTextRC(r, c.nDirection).GetString());
    for (LONG col : {c.balance.nQty, c.balance.nFgn, c.balance.nMoney, c.nBalancePrice, c.nBalanceRate})
        Put(t.balance, shown, col, col ? ScreenText(s, r, col) : "");
    return t;
}

std::string Joined(const std::vector<std::string>& v)
{
    std::string out;
    for (const std::string& x : v)
        out += "[" + x + "]";
    return out;
}

// ---- the books ----

// One book of one account and choice: the rows the oracle expects and the
// writer of the book's computed rows (how many it wrote).
struct CRun
{
    std::string strTag;
    std::string strCode;
    std::vector<CWant> want;
    std::function<size_t(CVCF1&)> write;
};

struct CAccount
{
    bool bLeaf = false, bUnit = false, bDebit = true;
    int nExchId = 0;
};

class BookSheetTest : public bookstest::CBookSetTest
{
protected:
    void Prepare() override
    {
        SheetRegisterControlWindows();
        m_fixture.WithJournalBook();
        m_fixture.WithRemainderLeaf();
    }
    void SetUpSet() override
    {
        ASSERT_TRUE(m_host.CreateEx(0, "STATIC", "", WS_POPUP, 0, 0, 400, 300, nullptr, nullptr));
        ASSERT_TRUE(m_sheet.CreateHeadless(&m_host, 3000));
    }
    void TearDownSet() override
    {
        if (::IsWindow(m_sheet.m_hWnd))
            m_sheet.DestroyWindow();
        if (::IsWindow(m_host.m_hWnd))
            m_host.DestroyWindow();
        bookstest::CBookSetTest::TearDownSet();
    }

    CAccount Account(const std::string& code)
    {
        CAccount a;
        const std::string where = " FROM Code WHERE sCode = '" + code + "'";
        basetest::CAccountSet& set = m_fixture.Set();
        a.bLeaf = set.Cell("SELECT bEnd" + where) == "1";
        a.bUnit = !set.Cell("SELECT sMeasure" + where).empty();
        a.nExchId = std::atoi(set.Cell("SELECT byExchId" + where).c_str());
        a.bDebit = set.Cell("SELECT bDirect" + where) == "1";
        return a;
    }
    LONG Id(const std::string& code)
    {
        return std::atol(m_fixture.Set().Cell("SELECT lId FROM Code WHERE sCode = '" + code + "'").c_str());
    }
    // Counts a computed balance whose quantity is a binary remainder.
    void Remainder(double q)
    {
        if (q != 0 && std::fabs(q) < 1e-9)
            ++m_nRemainders;
    }

public:
    std::vector<CRun> GeneralLedgerRuns();
    std::vector<CRun> JournalRuns();
    std::vector<CRun> DetailRuns();

protected:
    int m_nRemainders = 0;
    CWnd m_host;
    CVCF1 m_sheet;
};

// The general ledger of every account: the opening, each month's 本月合计
// with the balance and 本年累计 without; quantities and foreign amounts on
// leaves only.
std::vector<CRun> BookSheetTest::GeneralLedgerRuns()
{
    std::vector<CRun> runs;
    CBookOracle oracle(m_fixture.Set());
    const int s = m_fixture.StartMonth();
    for (const bool unposted : {false, true})
        for (const std::string& code : m_fixture.Codes()) {
            const CAccount a = Account(code);
            const auto kinds = [&](const CSide& x) { return a.bLeaf ? x : MoneyOnly(x); };
            const auto lines = unposted ? bookstest::Lines::Both : bookstest::Lines::Posted;
            CRun run;
            run.strCode = code;
            run.strTag = "general ledger " + code + (unposted ? " with unposted" : "");
            CWant opening;
            opening.kind = EBookRow::Opening;
            SetBalance(opening, kinds(oracle.Range(code, s, s, unposted).opening), a.bDebit);
            run.want.push_back(opening);
            for (int p = s; p <= 12; ++p) {
                CWant month;
                month.kind = EBookRow::MonthTotal;
                month.debit = kinds(oracle.Movement(code, true, p, p, lines));
                month.credit = kinds(oracle.Movement(code, false, p, p, lines));
                if (!NonZero(month.debit) && !NonZero(month.credit))
                    continue;
                SetBalance(month, kinds(oracle.Range(code, s, p, unposted).closing), a.bDebit);
                CWant ytd;
                ytd.kind = EBookRow::YearToDate;
                ytd.debit = kinds(oracle.Movement(code, true, 1, p, lines));
                ytd.credit = kinds(oracle.Movement(code, false, 1, p, lines));
                run.want.push_back(month);
                run.want.push_back(ytd);
            }
            mx::books::CGeneralLedgerQuery q;
            q.lCodeId = Id(code);
            q.nYear = m_fixture.Set().FiscalYear(), q.nStartMonth = s, q.bUnReg = unposted;
            run.write = [this, q](CVCF1& sheet) {
                mx::books::CGeneralLedger g;
                EXPECT_EQ(mx::books::ELedgerResult::Ok, mx::books::ComputeGeneralLedger(q, g));
                CBookSheet figures(sheet, mx::books::kGeneralLedgerSheet);
                sheet.SetMaxRow(std::max<LONG>(3, 2 + static_cast<LONG>(g.rows.size())));
                for (size_t i = 0; i < g.rows.size(); ++i) {
                    const mx::books::CGeneralLedgerRow& r = g.rows[i];
                    Remainder(r.balance.dAmt);
                    figures.WriteFigures(3 + static_cast<LONG>(i), r.debit, r.credit, r.strDirection, r.balance);
                }
                return g.rows.size();
            };
            runs.push_back(std::move(run));
        }
    return runs;
}

// The journal by month of its accounts (leaves, parents, unmarked ones):
// the opening, each day's lines and 本日合计, 本月合计 and 本年累计 with the
// balance; a parent's in money only; the line's rate, the balance's unit
// price on the opening and the totals, its rate on the opening.
std::vector<CRun> BookSheetTest::JournalRuns()
{
    std::vector<CRun> runs;
    CBookOracle oracle(m_fixture.Set());
    const int s = m_fixture.StartMonth();
    for (const bool unposted : {false, true})
        for (const std::string code : {"140503", "140501", "140504", "1405", "4001", "2241", "224101", "6602", "1001"})
            for (int month = s; month <= s + 5; ++month) {
                const CAccount a = Account(code);
                const bool own = a.bDebit;
                const auto kinds = [&](const CSide& x) { return a.bLeaf ? x : MoneyOnly(x); };
                const auto lines = unposted ? bookstest::Lines::Both : bookstest::Lines::Posted;
                CRun run;
                run.strCode = code;
                run.strTag = "journal " + code + " month " + std::to_string(month) + (unposted ? " with unposted" : "");
                CSide bal = oracle.YearOpening(code);
                for (const CVoucherLine& l : oracle.VoucherLines(code, 1, month - 1, lines))
                    Post(bal, l, l.side, own);
                bal = kinds(bal);
                const auto withPrice = [](CWant& w) { w.dBalancePrice = BalancePrice(w.balance); };
                if (NonZero(bal)) {
                    CWant w;
                    w.kind = EBookRow::Opening;
                    SetBalance(w, bal, own);
                    withPrice(w);
                    w.dBalanceRate = BalanceRate(w.balance);
                    run.want.push_back(w);
                }
                const std::vector<CVoucherLine> monthLines = oracle.VoucherLines(code, month, month, lines);
                CSide monthDebit, monthCredit;
                int group = 0;
                for (size_t i = 0; i < monthLines.size();) {
                    ++group;
                    CSide dayDebit, dayCredit;
                    size_t j = i;
                    for (; j < monthLines.size() && monthLines[j].strDate == monthLines[i].strDate; ++j) {
                        const CVoucherLine& l = monthLines[j];
                        CWant w;
                        w.nGroup = group;
                        (l.bDebit ? w.debit : w.credit) = kinds(l.side);
                        Add(l.bDebit ? dayDebit : dayCredit, kinds(l.side), 1);
                        w.dRate = l.dRate;
                        Post(bal, l, kinds(l.side), own);
                        w.bBalance = false;
                        run.want.push_back(w);
                    }
                    run.want.back().bBalance = true;
                    SetBalance(run.want.back(), bal, own);
                    CWant day;
                    day.kind = EBookRow::DayTotal;
                    day.debit = dayDebit, day.credit = dayCredit;
                    SetBalance(day, bal, own);
                    run.want.push_back(day);
                    Add(monthDebit, dayDebit, 1);
                    Add(monthCredit, dayCredit, 1);
                    i = j;
                }
                if (!monthLines.empty()) {
                    CWant total;
                    total.kind = EBookRow::MonthTotal;
                    total.debit = monthDebit, total.credit = monthCredit;
                    SetBalance(total, bal, own);
                    withPrice(total);
                    run.want.push_back(total);
                    total.kind = EBookRow::YearToDate;
                    total.debit = kinds(oracle.Movement(code, true, 1, month, lines));
                    total.credit = kinds(oracle.Movement(code, false, 1, month, lines));
                    run.want.push_back(total);
                }
                mx::books::CJournalQuery q;
                q.lCodeId = Id(code);
                q.nYear = m_fixture.Set().FiscalYear(), q.nMonth = month, q.bUnReg = unposted;
                run.write = [this, q](CVCF1& sheet) {
                    mx::books::CJournal j;
                    EXPECT_EQ(mx::books::ELedgerResult::Ok, mx::books::ComputeJournal(q, j));
                    CBookSheet figures(sheet, mx::books::kJournalSheet);
                    sheet.SetMaxRow(std::max<LONG>(3, 2 + static_cast<LONG>(j.rows.size())));
                    for (size_t i = 0; i < j.rows.size(); ++i) {
                        Remainder(j.rows[i].balance.dAmt);
                        CJournalDJournalDlg::WriteFigures(figures, 3 + static_cast<LONG>(i), j.rows[i]);
                    }
                    return j.rows.size();
                };
                runs.push_back(std::move(run));
            }
    return runs;
}

// The detail ledger of every account over the year in date order: the
// opening, each month's lines, 本月合计 and 本年累计 with the balance; the
// line's unit price and rate, the balance's on every row.
std::vector<CRun> BookSheetTest::DetailRuns()
{
    std::vector<CRun> runs;
    CBookOracle oracle(m_fixture.Set());
    const int s = m_fixture.StartMonth();
    for (const bool unposted : {false, true})
        for (const std::string& code : m_fixture.Codes()) {
            const CAccount a = Account(code);
            const bool own = a.bDebit;
            const auto lines = unposted ? bookstest::Lines::Both : bookstest::Lines::Posted;
            const auto withPrices = [](CWant& w) {
                w.dBalancePrice = BalancePrice(w.balance);
                w.dBalanceRate = BalanceRate(w.balance);
            };
            CRun run;
            run.strCode = code;
            run.strTag = "detail ledger " + code + (unposted ? " with unposted" : "");
            CSide bal = oracle.Range(code, s, 12, unposted).opening;
            if (NonZero(bal)) {
                CWant w;
                w.kind = EBookRow::Opening;
                SetBalance(w, bal, own);
                withPrices(w);
                run.want.push_back(w);
            }
            for (int m = s; m <= 12; ++m) {
                const std::vector<CVoucherLine> ls = oracle.VoucherLines(code, m, m, lines);
                if (ls.empty())
                    continue;
                for (const CVoucherLine& l : ls) {
                    CWant w;
                    w.nGroup = m;
                    (l.bDebit ? w.debit : w.credit) = l.side;
                    w.dPrice = LinePrice(l.side);
                    w.dRate = l.dRate;
                    Post(bal, l, l.side, own);
                    w.bBalance = false;
                    run.want.push_back(w);
                }
                run.want.back().bBalance = true;
                SetBalance(run.want.back(), bal, own);
                withPrices(run.want.back());
                CWant total;
                total.kind = EBookRow::MonthTotal;
                total.debit = oracle.Movement(code, true, m, m, lines);
                total.credit = oracle.Movement(code, false, m, m, lines);
                SetBalance(total, bal, own);
                withPrices(total);
                run.want.push_back(total);
                total.kind = EBookRow::YearToDate;
                total.debit = oracle.Movement(code, true, 1, m, lines);
                total.credit = oracle.Movement(code, false, 1, m, lines);
                run.want.push_back(total);
            }
            mx::books::CDetailLedgerQuery q;
            q.lCodeId = Id(code);
            q.nStartMonth = s, q.nEndMonth = 12, q.bUnReg = unposted;
            run.write = [this, q](CVCF1& sheet) {
                mx::books::CDetailLedger d;
                EXPECT_EQ(mx::books::EDetailResult::Ok, mx::books::ComputeDetailLedger(q, d));
                CBookSheet figures(sheet, mx::books::kDetailLedgerSheet);
                sheet.SetMaxRow(std::max<LONG>(3, 2 + static_cast<LONG>(d.rows.size())));
                for (size_t i = 0; i < d.rows.size(); ++i) {
                    Remainder(d.rows[i].balance.dAmt);
                    CDetailDDetailDlg::WriteFigures(figures, 3 + static_cast<LONG>(i), d.rows[i]);
                }
                return d.rows.size();
            };
            runs.push_back(std::move(run));
        }
    return runs;
}

const CBookPrintRow* GeneralLedgerPrint(const char*) { return &kGeneralLedgerPrint; }
const CBookPrintRow* JournalPrint(const char* pszFormat) { return &CJournalDJournalDlg::PrintRow(pszFormat); }
const CBookPrintRow* DetailPrint(const char* pszFormat)
{
    return CDetailDDetailDlg::BookRow().PrintRow(pszFormat, false);
}

struct CBookCase
{
    const char* pszBook;
    const CBookRow& (*row)();
    const mx::books::CBookSheetLayout& layout;
    const CSheetCols& cols;
    std::vector<CRun> (BookSheetTest::*runs)();
    const CBookPrintRow* (*print)(const char* pszFormat);
    bool bRateOfLeaves;  // the rate decimals are the currency's on leaves only (else on any account with one)
};

const CBookCase kBooks[] = {
    {"general ledger", &CSumupDSumupDlg::BookRow, mx::books::kGeneralLedgerSheet, kGeneralLedgerCols,
     &BookSheetTest::GeneralLedgerRuns, &GeneralLedgerPrint, false},
    {"journal", &CJournalDJournalDlg::BookRow, mx::books::kJournalSheet, kJournalCols, &BookSheetTest::JournalRuns,
     &JournalPrint, false},
    {"detail ledger", &CDetailDDetailDlg::BookRow, mx::books::kDetailLedgerSheet, kDetailCols,
     &BookSheetTest::DetailRuns, &DetailPrint, true},
};

// The rows of the sheet against the oracle's: the totals and openings cell
// by cell, each group of lines as a whole, its last line's balance.
void ExpectRows(CVCF1& sheet, const CSheetCols& cols, const CShown& shown, const std::vector<CWant>& want,
                const CDecimals& d, const std::string& tag)
{
    for (size_t i = 0; i < want.size();) {
        const LONG row = 3 + static_cast<LONG>(i);
        if (want[i].nGroup == 0) {
            const CRowTexts w = WantTexts(cols, shown, want[i], d), got = SheetTexts(sheet, cols, shown, row);
            EXPECT_EQ(Joined(got.sides), Joined(w.sides)) << tag << " row " << row << " sides";
            EXPECT_EQ(Joined(got.balance), Joined(w.balance)) << tag << " row " << row << " balance";
            ++i;
            continue;
        }
        size_t j = i;
        std::vector<std::string> wantLines, gotLines;
        for (; j < want.size() && want[j].nGroup == want[i].nGroup; ++j) {
            wantLines.push_back(Joined(WantTexts(cols, shown, want[j], d).sides));
            gotLines.push_back(Joined(SheetTexts(sheet, cols, shown, 3 + static_cast<LONG>(j)).sides));
        }
        std::sort(wantLines.begin(), wantLines.end());
        std::sort(gotLines.begin(), gotLines.end());
        EXPECT_EQ(gotLines, wantLines) << tag << " lines from row " << row;
        const LONG last = 3 + static_cast<LONG>(j) - 1;
        EXPECT_EQ(Joined(SheetTexts(sheet, cols, shown, last).balance), Joined(WantTexts(cols, shown, want[j - 1], d).balance))
            << tag << " row " << last << " balance after the lines";
        i = j;
    }
}

// The heads, hidden kinds and printed cells of one format.
void ExpectFormat(CVCF1& sheet, const CBookCase& book, const mx::books::CBookFormatKind& kind, size_t rows,
                  const std::string& tag)
{
    const CSheetCols& c = book.cols;
    const bool qty = kind.bQuantity, fgn = kind.bForeign;
    const std::pair<const CKindCols*, const char*> sides[] = {
        {&c.debit, "借方"}, {&c.credit, "贷方"}, {&c.balance, "余额"}};
    for (const auto& [side, title] : sides) {
        EXPECT_EQ(sheet.GetColHidden(side->nQty) != FALSE, !qty) << tag << " " << title;
        EXPECT_EQ(sheet.GetColHidden(side->nFgn) != FALSE, !fgn) << tag << " " << title;
        EXPECT_FALSE(sheet.GetColHidden(side->nMoney)) << tag << " " << title;
        EXPECT_STREQ(sheet.GetTextRC(1, qty || fgn ? side->nQty : side->nMoney).GetString(), title) << tag;
        EXPECT_STREQ(sheet.GetTextRC(2, side->nMoney).GetString(), qty || fgn ? "金额" : "") << tag << " " << title;
        EXPECT_STREQ(sheet.GetTextRC(2, side->nQty).GetString(), qty ? "数量" : "") << tag << " " << title;
        EXPECT_STREQ(sheet.GetTextRC(2, side->nFgn).GetString(), fgn ? "外币" : "") << tag << " " << title;
    }
    if (c.nPrice) {
        EXPECT_EQ(sheet.GetColHidden(c.nPrice) != FALSE, !qty) << tag;
        EXPECT_EQ(sheet.GetColHidden(c.nRate) != FALSE, !fgn) << tag;
        EXPECT_TRUE(sheet.GetColHidden(c.nBalancePrice)) << tag;
        EXPECT_TRUE(sheet.GetColHidden(c.nBalanceRate)) << tag;
    }
    // Print: every figure column it prints as the screen shows it (a
    // number format without decimals prints with the decimals of the cell
    // before it in the books that say so: those only empty as the screen).
    const CBookPrintRow* print = book.print(kind.pszName);
    ASSERT_NE(print, nullptr) << tag;
    const std::vector<LONG> printed = mx::books::BookPrintColumns(sheet, *print, c.nCols, 0);
    const std::vector<CString> cells = mx::books::BookPrintCells(sheet, *print, printed, 3);
    ASSERT_EQ(cells.size(), printed.size() * std::max<size_t>(rows, 1)) << tag;
    std::vector<LONG> figures = {c.debit.nQty, c.debit.nFgn, c.debit.nMoney, c.credit.nQty, c.credit.nFgn,
                                 c.credit.nMoney, c.balance.nQty, c.balance.nFgn, c.balance.nMoney};
    for (LONG x : {c.nPrice, c.nRate, c.nBalancePrice, c.nBalanceRate})
        if (x)
            figures.push_back(x);
    for (size_t r = 0; r < rows; ++r)
        for (size_t k = 0; k < printed.size(); ++k)
            if (std::find(figures.begin(), figures.end(), printed[k]) != figures.end()) {
                const LONG row = 3 + static_cast<LONG>(r);
                const std::string text = cells[r * printed.size() + k].GetString();
                const std::string screen = ScreenText(sheet, row, printed[k]);
                sheet.SetActiveCell(row, printed[k]);
                if (print->bNoPointNoDecimals || sheet.GetNumberFormat().Find('.') >= 0) {
                    EXPECT_EQ(text, screen) << tag << " printed row " << row << " column " << printed[k];
                } else {
                    EXPECT_EQ(text.empty(), screen.empty())
                        << tag << " printed row " << row << " column " << printed[k] << ": " << text;
                }
            }
}

TEST_P(BookSheetTest, EveryBookInEveryFormatItOffersShowsAndPrintsThePlainSqlFigures)
{
    int qd = 0, pd = 0;
    CGetData::GetScalAndPrice(qd, pd);
    for (const CBookCase& book : kBooks) {
        // The book lists the four formats by the system's texts.
        const CBookRow& row = book.row();
        ASSERT_EQ(row.nFormats, 4) << book.pszBook;
        for (int i = 0; i < row.nFormats; ++i) {
            EXPECT_STREQ(row.pFormats[i].Name(), kFormatTexts[i].pszName) << book.pszBook;
            EXPECT_EQ(row.pFormats[i].Kind().bQuantity, kFormatTexts[i].bQuantity) << book.pszBook;
            EXPECT_EQ(row.pFormats[i].Kind().bForeign, kFormatTexts[i].bForeign) << book.pszBook;
        }
        for (CRun& run : (this->*book.runs)()) {
            const CAccount a = Account(run.strCode);
            CDecimals d;
            d.nQty = qd, d.nPrice = pd;
            if (a.nExchId > 0 && (a.bLeaf || !book.bRateOfLeaves))
                CGetData::GetCurrencybyDec(d.nRate, a.nExchId);
            CVCF1& s = m_sheet;
            s.SetSelection(1, 1, std::max<LONG>(3, s.GetMaxRow()), book.cols.nCols);
            s.EditClear(1);
            s.SetColsHidden(1, 19, FALSE);  // one sheet serves every book
            s.SetMaxRow(3);
            s.SetMaxCol(book.cols.nCols);
            const size_t rows = run.write(s);
            ASSERT_EQ(rows, run.want.size()) << run.strTag;
            CBookSheet(s, book.layout).FormatMoney(2 + static_cast<LONG>(rows));
            mx::books::CBookNumberFormats formats;
            formats.strQuantity = CBookSheet::DecimalFormat(qd);
            formats.strPrice = CBookSheet::DecimalFormat(pd);
            formats.strRate = CBookSheet::DecimalFormat(d.nRate);
            int offered = 0;
            for (int i = 0; i < row.nFormats; ++i) {
                const mx::books::CBookFormatKind& kind = row.pFormats[i].Kind();
                if ((kind.bQuantity && !(a.bLeaf && a.bUnit)) || (kind.bForeign && !(a.bLeaf && a.nExchId)))
                    continue;
                ++offered;
                const std::string tag = run.strTag + " " + kind.pszName;
                CBookSheet(s, book.layout).ShowFormat(kind, formats);
                const CBookPrintRow* print = book.print(kind.pszName);
                ASSERT_NE(print, nullptr) << tag;
                // Visible columns and the hidden ones the format prints.
                const CShown shown = mx::books::BookPrintColumns(s, *print, book.cols.nCols, 0);
                ExpectRows(s, book.cols, shown, run.want, d, tag);
                ExpectFormat(s, book, kind, rows, tag);
                if (HasFailure())
                    return;
            }
            EXPECT_GE(offered, 1) << run.strTag;
        }
    }
    // The books computed balances of binary remainder quantities (the
    // remainder leaf's and its parent's), and the sheets showed nothing.
    EXPECT_GT(m_nRemainders, 0);
}

// Every layout leaves a quantity below kBookQuantityZero empty, on each side
// and on the balance; the journal's prices and rates are empty at an exact
// zero only, the detail ledger's (and the batch books') up to
// kBookQuantityZero.
TEST(BookSheetZeroTest, RemaindersAreNoFiguresAndEachBookKeepsItsPriceRule)
{
    EnsureUiApp();
    SheetRegisterControlWindows();
    CWnd host;
    ASSERT_TRUE(host.CreateEx(0, "STATIC", "", WS_POPUP, 0, 0, 400, 300, nullptr, nullptr));
    CVCF1 sheet;
    ASSERT_TRUE(sheet.CreateHeadless(&host, 3000));
    sheet.SetMaxCol(19);
    sheet.SetMaxRow(3);
    const double remainder = 0.1 + 0.2 - 0.3;
    ASSERT_NE(remainder, 0.0);
    struct Case
    {
        const char* pszBook;
        const mx::books::CBookSheetLayout& layout;
        bool bTinyPriceShown;
    };
    const Case cases[] = {{"general ledger", mx::books::kGeneralLedgerSheet, false},
                          {"journal", mx::books::kJournalSheet, true},
                          {"detail ledger", mx::books::kDetailLedgerSheet, false}};
    for (const Case& c : cases) {
        sheet.SetSelection(1, 1, 3, 19);
        sheet.EditClear(1);
        CBookSheet figures(sheet, c.layout);
        mx::books::CBookAmounts side, balance;
        side.dAmt = remainder, side.mMoney.int64 = 12300;
        balance.dAmt = -remainder;
        figures.WriteFigures(3, side, side, "平", balance);
        for (LONG col : {c.layout.debit.nQty, c.layout.credit.nQty, c.layout.balance.nQty})
            EXPECT_STREQ(sheet.GetTextRC(3, col).GetString(), "") << c.pszBook << " column " << col;
        for (LONG col : {c.layout.debit.nFgn, c.layout.credit.nFgn, c.layout.balance.nFgn, c.layout.balance.nMoney})
            EXPECT_STREQ(sheet.GetTextRC(3, col).GetString(), "") << c.pszBook << " column " << col;
        EXPECT_DOUBLE_EQ(sheet.GetNumberRC(3, c.layout.debit.nMoney), 1.23) << c.pszBook;
        EXPECT_STREQ(sheet.GetTextRC(3, c.layout.nDirection).GetString(), "平") << c.pszBook;
        // A real quantity just above the zero is a figure.
        side.dAmt = 0.00002;
        figures.WriteSide(3, c.layout.debit, side);
        EXPECT_DOUBLE_EQ(sheet.GetNumberRC(3, c.layout.debit.nQty), 0.00002) << c.pszBook;
        for (LONG col : {c.layout.nPrice, c.layout.nRate, c.layout.nBalancePrice, c.layout.nBalanceRate}) {
            if (col == 0)
                continue;
            figures.WritePrice(3, col, 0);
            EXPECT_STREQ(sheet.GetTextRC(3, col).GetString(), "") << c.pszBook << " column " << col;
            figures.WritePrice(3, col, 0.000001);
            EXPECT_EQ(!sheet.GetTextRC(3, col).IsEmpty(), c.bTinyPriceShown) << c.pszBook << " column " << col;
            figures.WritePrice(3, col, 7.9);
            EXPECT_DOUBLE_EQ(sheet.GetNumberRC(3, col), 7.9) << c.pszBook << " column " << col;
        }
    }
    sheet.DestroyWindow();
    host.DestroyWindow();
}

// A book written straight into the workbook (WriteInPlace) leaves every
// cell as the same writes by DISPID do: texts typed (one that reads as a
// number becomes one), numbers, figures by the zero rule; a write the sheet
// refuses is reported on either road.
TEST(BookSheetInPlaceTest, TheCellsOfTheDispatchRoad)
{
    EnsureUiApp();
    SheetRegisterControlWindows();
    CWnd host;
    ASSERT_TRUE(host.CreateEx(0, "STATIC", "", WS_POPUP, 0, 0, 400, 300, nullptr, nullptr));
    CVCF1 byDispid, inPlace;
    ASSERT_TRUE(byDispid.CreateHeadless(&host, 3000));
    ASSERT_TRUE(inPlace.CreateHeadless(&host, 3001));
    const mx::books::CBookSheetLayout& layout = mx::books::kDetailLedgerSheet;
    const LONG rows = 6;
    const auto write = [&](CVCF1& sheet, bool bInPlace) {
        sheet.SetMaxCol(layout.nCols);
        sheet.SetMaxRow(rows);
        CBookSheet book(sheet, layout);
        if (bInPlace)
            book.WriteInPlace();
        const char* texts[] = {"2003-01-05", "记-0001", "货款", "12", "", "0012"};
        for (LONG r = 1; r <= rows; ++r) {
            book.WriteText(r, 1, texts[r - 1]);
            book.WriteText(r, 2, texts[(r + 2) % rows]);
            mx::books::CBookAmounts debit, credit, balance;
            debit.mMoney.int64 = 12345 * r, debit.dAmt = r % 2 ? 1.5 : 0;
            credit.mFgn.int64 = r % 3 ? 0 : 10000, credit.dAmt = 0.1 + 0.2 - 0.3;
            balance.mMoney.int64 = -500 * r;
            book.WriteFigures(r, debit, credit, r % 2 ? "借" : "", balance);
            book.WritePrice(r, layout.nPrice, r * 0.5);
            book.WriteNumber(r, layout.nCols, r);
        }
        // The control's own reports, as before: a text too long, a cell off the sheet.
        const auto refused = [](const std::function<void()>& call) {
            try {
                call();
            } catch (COleDispatchException* e) {
                const SCODE sc = e->m_scError;
                e->Delete();
                return sc;
            }
            return SCODE(S_OK);
        };
        const CString tooLong(std::string(kSheetMaxTextLen + 1, 'x').c_str());
        EXPECT_EQ(refused([&] { book.WriteText(1, 3, tooLong); }), E_INVALIDARG);
        EXPECT_EQ(refused([&] { book.WriteNumber(0, 1, 1); }), DISP_E_BADINDEX);
    };
    write(byDispid, false);
    write(inPlace, true);
    CSheetBook* a = byDispid.LocalBook();
    CSheetBook* b = inPlace.LocalBook();
    ASSERT_TRUE(a && b && a != b);
    for (LONG r = 1; r <= rows; ++r)
        for (LONG c = 1; c <= layout.nCols; ++c) {
            EXPECT_EQ(a->GetType(r, c), b->GetType(r, c)) << r << "," << c;
            EXPECT_EQ(a->GetText(r, c), b->GetText(r, c)) << r << "," << c;
            EXPECT_EQ(a->GetFormattedText(r, c), b->GetFormattedText(r, c)) << r << "," << c;
        }
    EXPECT_EQ(b->GetType(4, 1), b->GetType(1, layout.debit.nMoney)) << "\"12\" typed is a number";
    EXPECT_EQ(b->GetText(3, 1), "货款");
    EXPECT_TRUE(b->GetText(3, 3).empty());
    inPlace.DestroyWindow();
    byDispid.DestroyWindow();
    host.DestroyWindow();
}

BOOKTEST_BOOKS(BookSheetTest);

}  // namespace

// Guards the balance-table print against figures that differ from the
// voucher lines and openings (a side, a sign, a month range, a level range),
// subtotals that count a parent and its children twice or drop a leaf above
// the last level, currency lines that mix currencies, quantities or foreign
// amounts of a parent's movement, a failed read printed as an empty book, and
// a printed page that loses what the lines hold.
#include <gtest/gtest.h>

#include <array>
#include <cmath>
#include <filesystem>
#include <map>
#include <string>
#include <vector>

#include "BookFixture.h"
#include "CommonDialogs.h"
#include "LeftItemDPrintDlg.h"
#include "LeftPrintLines.h"
#include "MxCodePage.h"
#include "MxMessageBox.h"
#include "NumberFormat.h"
#include "ObjectReferenceDlg.h"
#include "Report.h"
#include "RptPdfText.h"
#include "SqlTestSupport.h"
#include "UiTestSupport.h"
#include "qp.h"

namespace {

namespace t = mx::ui::test;
using bookstest::CBookFixture;
using bookstest::CBookOracle;
using bookstest::CSide;
using mx::books::CLeftPrintQuery;
using mx::books::ELeftPrint;

// Takes an amount in ten-thousandths and gives the text a money cell should hold. Zero gives the
// empty string, so a blank cell is the expected print of a zero figure; 12345000 is formatted as
// 1234.5 with 2 decimals.
std::string LeftPrintMoney(std::int64_t scaled)
{
    CString s;
    if (scaled != 0)
        ftoaWithSap(static_cast<double>(scaled) / 10000.0, 2, s);
    return s.GetString();
}
// Quantities are doubles, so a sum that should cancel can leave a tiny rest. Below 0.00005 in size
// it counts as zero and the cell is expected blank, as LeftPrintMoney does for an exact 0.
std::string Qty(double v)
{
    CString s;
    if (std::fabs(v) >= 0.00005)
        ftoaWithSap(v, 2, s);
    return s.GetString();
}

// A figure on its side: [debit, credit] of a value signed in the account's
// direction.
std::array<CSide, 2> Sides(const CSide& v, bool debitAccount)
{
    // Index 0 is debit, 1 is credit. A negative figure moves to the opposite side with its sign
    // turned: -300 with quantity -2 on a debit account becomes 300 and 2 at index 1, and index 0
    // stays zero.
    std::array<CSide, 2> out{};
    // The money alone decides the side. With money 0 this is false, so a remaining quantity stays
    // on the account's own side and keeps its sign.
    const bool negative = v.mMoney < 0;
    const int own = debitAccount ? 0 : 1;
    CSide& at = out[static_cast<std::size_t>(negative ? 1 - own : own)];
    const int s = negative ? -1 : 1;
    at.mMoney = s * v.mMoney;
    at.mForeign = s * v.mForeign;
    at.dQty = s * v.dQty;
    return out;
}

// The facts of one account that the checks need, read once per test from the table Code. An exch
// of 0 keeps the account out of the currency sums.
struct CInfo
{
    std::string type, name;
    int grade = 0, exch = 0;
    bool leaf = false, debit = true;
};

class LeftPrintTest : public bookstest::CBookSetTest
{
protected:
    // The dialog tests open real windows, so the UI application must exist before they run.
    void Prepare() override { EnsureUiApp(); }
    // Loads the chart of accounts and the currency names by plain SQL, so the expected names,
    // levels and sides don't pass through the code under test.
    void SetUpSet() override
    {
        basetest::CAccountSet& set = m_fixture.Set();
        for (const std::string& code : m_fixture.Codes()) {
            // The shared tail of the six queries below; each reads one cell of the same Code row.
            const std::string w = " FROM Code WHERE sCode = '" + code + "'";
            CInfo i;
            i.type = set.Cell("SELECT sType" + w);
            i.name = set.Cell("SELECT sCodeName" + w);
            i.grade = std::stoi(set.Cell("SELECT byGrade" + w));
            i.exch = std::stoi(set.Cell("SELECT byExchId" + w));
            i.leaf = set.Cell("SELECT bEnd" + w) != "0";
            i.debit = set.Cell("SELECT bDirect" + w) != "0";
            m_info[code] = i;
        }
        // Expected currency lines take their names from this map. An account whose currency id
        // isn't loaded here would give an expected line with an empty name.
        for (int id : {1, 2, 5})
            m_currency[id] = set.Cell("SELECT sExchName FROM Cyrency WHERE byExchId = " + std::to_string(id));
    }
    // Dialog scripts outlive the dialog they were set for, so they are dropped here and can't
    // answer a dialog of the next test.
    void TearDownSet() override { t::ClearDialogScripts(); }

    // Every line of the query equals the oracle's figures; the subtotals,
    // currency lines and total are the sums of the counting accounts.
    void CheckLines(const CLeftPrintQuery& q)
    {
        // The query's layout number is used directly as the index into the layout table, which
        // says which measures a side holds.
        const auto& layout = mx::books::LeftPrintLayouts()[static_cast<std::size_t>(q.nLayout)];
        const int cells = layout.Cells();
        // Finds the column of a figure: two leading columns for code and name, then four groups of
        // two sides, each side holding quantity, foreign amount and amount as far as the layout
        // has them. With 3 cells a side, the closing debit amount is 2 + (3 * 2 + 0) * 3 + 2 = 22.
        // For a measure the layout lacks, the result points at another figure's cell, so callers
        // test bQty or bFgn first.
        auto col = [&](int group, int side, int measure) {
            int k = 0;
            if (measure >= 1 && layout.bQty)
                ++k;
            if (measure == 2 && layout.bFgn)
                ++k;
            return static_cast<std::size_t>(2 + (group * 2 + side) * cells + k);
        };
        std::vector<std::vector<CString>> lines;
        // A failed ASSERT leaves only this method, not the calling test. Callers that go on to
        // read m_lastLines therefore wrap the call in ASSERT_NO_FATAL_FAILURE.
        ASSERT_EQ(ELeftPrint::Done, mx::books::BuildLeftPrintLines(q, lines));
        CBookOracle oracle(m_fixture.Set());
        using Sums = std::array<std::int64_t, 8>;
        // Eight money sums indexed by group * 2 + side, so opening debit is 0 and closing credit
        // is 7. They add the oracle's figures, not the printed cells, so a wrong account line
        // can't make a wrong subtotal look right.
        std::map<std::string, Sums> typeSums;
        std::map<std::string, std::map<int, Sums>> typeFgn;
        std::map<std::string, bool> shown;
        Sums grand{};
        std::map<int, Sums> grandFgn;
        std::string type;  // the type of the lines since the last subtotal
        // Both lists grow in print order and are compared whole after the loop, which shows a
        // missing, extra or swapped currency line as well as a wrong figure.
        std::vector<std::string> expectedCurrencyLines, currencyLines;
        // Joins the currency's name and its eight sums with bars, the same form the loop below
        // builds from a printed currency line.
        auto currencyLine = [&](int id, const Sums& v) {
            std::string s = m_currency[id];
            for (std::int64_t x : v)
                s += "|" + LeftPrintMoney(x);
            return s;
        };
        // Adds the currency lines due after a subtotal or the total, in ascending order of
        // currency id because std::map iterates that way. Layouts without foreign amounts expect
        // none.
        auto flushCurrencies = [&](const std::map<int, Sums>& sums) {
            if (!layout.bFgn)
                return;
            for (const auto& [id, v] : sums) {
                // A currency whose eight sums are all zero gets no line; one nonzero sum is enough
                // to expect it.
                bool any = false;
                for (std::int64_t x : v)
                    any = any || x != 0;
                if (any)
                    expectedCurrencyLines.push_back(currencyLine(id, v));
            }
        };
        for (const auto& line : lines) {
            ASSERT_EQ(static_cast<std::size_t>(layout.Columns()), line.size());
            const std::string c0 = line[0].GetString();
            // An empty code cell marks a currency line: the name stands in the second column and
            // the foreign cells hold the sums. Its other cells aren't compared.
            if (c0.empty()) {
                std::string s = line[1].GetString();
                for (int g = 0; g < 4; ++g)
                    for (int side = 0; side < 2; ++side)
                        s += std::string("|") + line[col(g, side, 1)].GetString();
                currencyLines.push_back(s);
                continue;
            }
            // The 4 is the length of 小计 at two bytes a character, so this match depends on narrow
            // strings being in a double-byte code page. What precedes the suffix is the type's
            // name: 资产小计 gives the key 资产.
            const bool subtotal = c0.size() > 4 && c0.substr(c0.size() - 4) == "小计";
            if (subtotal || c0 == "合计：") {
                // The sums hold only the accounts met so far, so this comparison also requires
                // that a type's accounts come before its subtotal and that the total follows all
                // of them.
                const Sums& want = subtotal ? typeSums[c0.substr(0, c0.size() - 4)] : grand;
                for (int g = 0; g < 4; ++g)
                    for (int side = 0; side < 2; ++side) {
                        EXPECT_EQ(LeftPrintMoney(want[static_cast<std::size_t>(g * 2 + side)]),
                                  std::string(line[col(g, side, 2)].GetString()))
                            << c0 << " group " << g << " side " << side;
                        // Quantities of different accounts don't add up to a meaningful figure, so
                        // a subtotal must leave these cells blank.
                        if (layout.bQty) {
                            EXPECT_EQ("", std::string(line[col(g, side, 0)].GetString())) << c0;
                        }
                    }
                // The expected currency lines are added as soon as their subtotal or total is
                // seen, ahead of the printed ones that follow it.
                if (subtotal)
                    flushCurrencies(typeFgn[c0.substr(0, c0.size() - 4)]);
                else
                    flushCurrencies(grandFgn);
                continue;
            }
            // Checked before the lookup because operator[] would silently create an account for an
            // unknown code.
            ASSERT_TRUE(m_info.count(c0)) << c0;
            const CInfo& info = m_info[c0];
            shown[c0] = true;
            EXPECT_EQ(info.name, std::string(line[1].GetString()));
            const auto f = oracle.Range(c0, q.nFirstMonth, q.nLastMonth, false);
            std::array<std::array<CSide, 2>, 4> want{};
            // Opening and closing are one net figure each and fill a single side, so they go
            // through Sides. The two movement groups, for the range and for the year to date, have
            // a debit and a credit of their own.
            want[0] = Sides(f.opening, info.debit);
            want[1] = {f.debit, f.credit};
            want[2] = {f.ytdDebit, f.ytdCredit};
            want[3] = Sides(f.closing, info.debit);
            // Decides which lines enter the sums so that no amount is counted twice. With levels 1
            // to 2, a level-1 leaf counts, a level-2 parent counts in place of its unprinted
            // level-3 children, and a level-1 parent shows its figures without counting.
            const bool counts = info.leaf || info.grade == q.nLastGrade;
            for (int g = 0; g < 4; ++g)
                for (int side = 0; side < 2; ++side) {
                    const CSide& w = want[static_cast<std::size_t>(g)][static_cast<std::size_t>(side)];
                    EXPECT_EQ(LeftPrintMoney(w.mMoney), std::string(line[col(g, side, 2)].GetString()))
                        << c0 << " group " << g << " side " << side;
                    // Quantities and foreign amounts of leaves only: a parent's would mix currencies.
                    if (info.leaf && layout.bQty) {
                        EXPECT_EQ(Qty(w.dQty), std::string(line[col(g, side, 0)].GetString()))
                            << c0 << " quantity, group " << g << " side " << side;
                    }
                    if (info.leaf && layout.bFgn) {
                        EXPECT_EQ(LeftPrintMoney(w.mForeign), std::string(line[col(g, side, 1)].GetString()))
                            << c0 << " foreign, group " << g << " side " << side;
                    }
                    // The other half of the leaf rule: a parent's quantity and foreign cells must
                    // be blank, not merely left unchecked.
                    if (!info.leaf) {
                        if (layout.bQty) {
                            EXPECT_EQ("", std::string(line[col(g, side, 0)].GetString())) << c0;
                        }
                        if (layout.bFgn) {
                            EXPECT_EQ("", std::string(line[col(g, side, 1)].GetString())) << c0;
                        }
                    }
                    if (counts) {
                        typeSums[info.type][static_cast<std::size_t>(g * 2 + side)] += w.mMoney;
                        grand[static_cast<std::size_t>(g * 2 + side)] += w.mMoney;
                        // Narrower than the money sums: a parent that counts at the last level
                        // adds its money but no foreign amount. When the chosen levels stop above
                        // the foreign leaves, those leaves are therefore absent from the currency
                        // lines.
                        if (info.exch && info.leaf) {
                            typeFgn[info.type][info.exch][static_cast<std::size_t>(g * 2 + side)] += w.mForeign;
                            grandFgn[info.exch][static_cast<std::size_t>(g * 2 + side)] += w.mForeign;
                        }
                    }
                }
        }
        EXPECT_EQ(expectedCurrencyLines, currencyLines);
        // Every account of the range with a figure is printed.
        for (const auto& [code, info] : m_info) {
            // Codes are compared as text, so a longer code sorts after its prefix: with 2241 as
            // the last code, 224101 is already outside the range.
            if (code < q.strFirstCode.GetString() || code > q.strLastCode.GetString() || info.grade < q.nFirstGrade ||
                info.grade > q.nLastGrade)
                continue;
            const auto f = oracle.Range(code, q.nFirstMonth, q.nLastMonth, false);
            // The closing needs no test of its own, since it can't be nonzero when opening, debit
            // and credit are all zero. An account with nothing but a quantity isn't demanded here.
            if (f.opening.mMoney || f.debit.mMoney || f.credit.mMoney || f.ytdDebit.mMoney || f.ytdCredit.mMoney) {
                EXPECT_TRUE(shown[code]) << code;
            }
        }
        // Reached only when no ASSERT above failed; otherwise the member keeps the lines of an
        // earlier call.
        m_lastLines = lines;
    }

    // Turns months counted from the set's first month into calendar months, the last one capped at
    // 12. With a first month of 3, months 2 to 4 become 4 to 6, and months 1 to 12 become 3 to 12.
    CLeftPrintQuery Query(int first, int last, int firstGrade, int lastGrade, int layout, const char* from = "1001",
                          const char* to = "9999")
    {
        CLeftPrintQuery q;
        const int s = m_fixture.StartMonth();
        q.nStartMonth = s;
        q.nFirstMonth = s + first - 1;
        q.nLastMonth = std::min(12, s + last - 1);
        q.nFirstGrade = firstGrade;
        q.nLastGrade = lastGrade;
        q.strFirstCode = from;
        q.strLastCode = to;
        q.nLayout = layout;
        return q;
    }

    std::map<std::string, CInfo> m_info;
    std::map<int, std::string> m_currency;
    // The lines of the last CheckLines call that ran to its end, kept for tests that look at
    // single lines afterwards.
    std::vector<std::vector<CString>> m_lastLines;
};

// The months, levels and code ranges of the table, in each of the four
// layouts (months counted from the set's first month).
TEST_P(LeftPrintTest, EveryLineSubtotalAndTotalEqualsTheVoucherLines)
{
    struct Case
    {
        const char* what;
        int first, last, firstGrade, lastGrade;
        const char *from, *to;
    };
    const Case cases[] = {
        {"the first month, every level", 1, 1, 1, 3, "1001", "9999"},
        {"months 2-4, every level", 2, 4, 1, 3, "1001", "9999"},
        {"month 5, the top level", 5, 5, 1, 1, "1001", "9999"},
        {"the whole year, levels 2-3", 1, 12, 2, 3, "1001", "9999"},
        {"levels 1-2: a level-2 parent counts, its leaves not", 1, 12, 1, 2, "1001", "9999"},
        {"a code range", 2, 6, 1, 3, "1002", "2241"},
    };
    for (int layout = 0; layout < 4; ++layout)
        for (const Case& c : cases) {
            SCOPED_TRACE(std::string(c.what) + " / " + mx::books::LeftPrintLayouts()[static_cast<std::size_t>(layout)].pszName);
            // Not wrapped in ASSERT_NO_FATAL_FAILURE, so a fatal failure ends this one combination
            // and the remaining ones still run.
            CheckLines(Query(c.first, c.last, c.firstGrade, c.lastGrade, layout, c.from, c.to));
        }
}

// Two currencies print their own lines after the subtotal of the type that
// holds them and after the total; an account at a level above the last
// chosen one shows its figures but stays out of the subtotal.
TEST_P(LeftPrintTest, ForeignLayoutsPrintALinePerCurrency)
{
    // Indexes 2 and 3 are the layouts that carry foreign amounts.
    for (int layout : {2, 3}) {
        CheckLines(Query(1, 12, 1, 3, layout));
        std::vector<std::string> names;
        for (const auto& line : m_lastLines)
            if (line[0].IsEmpty())
                names.emplace_back(line[1].GetString());
        // A currency appears after its type's subtotal and again after the total, so the names are
        // sorted and made unique before counting. At least two must remain; otherwise CheckLines
        // could pass by comparing two empty lists.
        std::sort(names.begin(), names.end());
        names.erase(std::unique(names.begin(), names.end()), names.end());
        EXPECT_GE(names.size(), 2u) << "layout " << layout;
    }
}

// A closing of amount 0 that still holds a quantity keeps the quantity, on
// the account's own side.
TEST_P(LeftPrintTest, AZeroClosingAmountKeepsItsQuantity)
{
    basetest::CAccountSet& set = m_fixture.Set();
    CBookOracle oracle(set);
    // The amount the new voucher must take out. It has to be positive, because it is credited to
    // 140501 to bring the account to zero.
    const std::int64_t closing = oracle.Range("140501", m_fixture.StartMonth(), 12, false).closing.mMoney;
    ASSERT_GT(closing, 0);
    std::string error;
    // Credits the whole closing amount but only 1 unit of quantity, so the money reaches zero
    // while stock remains. The date lies in month 12, inside the full-year range queried below.
    ASSERT_NE(0, set.AddVoucher("2003-12-20 记 1001 借 " + bookstest::Yuan(closing) + " / 140501 贷 " +
                                    bookstest::Yuan(closing) + " 数量=1 posted",
                                error))
        << error;
    const auto f = oracle.Range("140501", m_fixture.StartMonth(), 12, false);
    // Both conditions make sure the case is really set up: without a zero amount and a remaining
    // quantity the checks below would prove nothing.
    ASSERT_EQ(0, f.closing.mMoney);
    ASSERT_GT(f.closing.dQty, 0.5);
    for (int layout : {1, 3}) {
        SCOPED_TRACE(layout);
        ASSERT_NO_FATAL_FAILURE(CheckLines(Query(1, 12, 1, 3, layout)));
        // Without this flag, a print that dropped the account would pass, since the comparison
        // inside the loop would never run.
        bool seen = false;
        for (const auto& line : m_lastLines)
            if (line[0] == "140501") {
                seen = true;
                // Closing debit comes after the two leading columns and six sides, and quantity is
                // the first cell of a side. Layout 1 has 2 cells a side, giving column 14; layout
                // 3 has 3, giving column 20.
                const std::size_t closeDebitQty = static_cast<std::size_t>(2 + 6 * (layout == 3 ? 3 : 2));
                EXPECT_EQ(Qty(f.closing.dQty), std::string(line[closeDebitQty].GetString()));
            }
        EXPECT_TRUE(seen);
    }
}

TEST_P(LeftPrintTest, AFailedReadIsReportedAndNothingIsBuilt)
{
    basetest::CAccountSet& set = m_fixture.Set();
    // With the table renamed, the read must fail. The checks up to the renaming back are EXPECTs
    // rather than ASSERTs, so a failed one still reaches the line that restores the table.
    ASSERT_EQ(0, set.Year().ExecuteSQL("ALTER TABLE AccSum RENAME TO AccSumGone"));
    std::vector<std::vector<CString>> lines;
    EXPECT_EQ(ELeftPrint::ReadFailed, mx::books::BuildLeftPrintLines(Query(1, 3, 1, 3, 0), lines));
    EXPECT_TRUE(lines.empty());
    // Through the dialog: the message, no report.
    mx::CMessageBoxResponder boxes([](const CString& p) { ADD_FAILURE() << p.GetString(); });
    // One answer for the one message expected; the number of boxes is checked after the dialog has
    // closed.
    boxes.Push(IDOK);
    CLeftItemDPrintDlg dlg;
    // The script runs while DoModal is open. It has to press Cancel itself after the preview, or
    // DoModal would not return.
    t::SetDialogScript(CLeftItemDPrintDlg::IDD, [](CWnd* d) {
        t::Click(::GetDlgItem(d->m_hWnd, CLeftItemDPrintDlg::IDC_PREVIEW));
        t::Click(::GetDlgItem(d->m_hWnd, IDCANCEL));
    });
    dlg.DoModal();
    ASSERT_EQ(0, set.Year().ExecuteSQL("ALTER TABLE AccSumGone RENAME TO AccSum"));
    ASSERT_EQ(1u, boxes.Boxes().size());
    EXPECT_EQ("读取帐簿数据失败", std::string(boxes.Boxes()[0].text.GetString()));
    // Nothing in the range: nothing printed, no message.
    EXPECT_EQ(ELeftPrint::NoAccounts, mx::books::BuildLeftPrintLines(Query(1, 3, 1, 3, 0, "9", "9z"), lines));
}

// Each layout printed through the dialog onto the virtual printer's PDF:
// the titles, the month line, every subtotal and the total as built, and
// the currency names in the foreign layouts.
TEST_P(LeftPrintTest, TheFourLayoutsPrintTheirSubtotalsAndTotals)
{
    mx::CMessageBoxResponder boxes([](const CString& p) { ADD_FAILURE() << p.GetString(); });
    const std::string folder = t::OutputFolder() + "/leftprint";
    // Emptied first, so that a PDF of an earlier run can't be taken for this one's.
    std::filesystem::remove_all(mx::ToUtf8(folder));
    std::filesystem::create_directories(mx::ToUtf8(folder));
    ::setenv("MX_PRINT_FOLDER", mx::ToUtf8(folder).c_str(), 1);
    IsShowPrintDlg(0);
    t::SetCommonDialogAnswer([](CCommonDialog*) -> INT_PTR { return IDOK; });
    for (int layout = 0; layout < 4; ++layout) {
        SCOPED_TRACE(layout);
        // Filled inside the script while the dialog's controls exist, and compared after DoModal
        // has returned.
        std::string label;
        CLeftItemDPrintDlg dlg;
        t::SetDialogScript(CLeftItemDPrintDlg::IDD, [&](CWnd* d) {
            // The first to the last month of the login year.
            t::SelectItem(::GetDlgItem(d->m_hWnd, CLeftItemDPrintDlg::IDC_BEGIN_MONTH), m_fixture.StartMonth() - 1);
            // The month lists count from 0, so item 11 is December and the first month is item
            // StartMonth() - 1.
            t::SelectItem(::GetDlgItem(d->m_hWnd, CLeftItemDPrintDlg::IDC_END_MONTH), 11);
            t::SelectItem(::GetDlgItem(d->m_hWnd, CLeftItemDPrintDlg::IDC_LAYOUT), layout);
            t::Click(::GetDlgItem(d->m_hWnd, CLeftItemDPrintDlg::IDC_PRINT));
            label = ItemText(d, CLeftItemDPrintDlg::IDC_PROGRESS);
            if (layout == 3) {
                EXPECT_TRUE(t::RenderToPng(d->m_hWnd, (t::OutputFolder() + "/LeftItemPrintDlg.png").c_str()));
            }
            t::Click(::GetDlgItem(d->m_hWnd, IDCANCEL));
        });
        dlg.DoModal();
        EXPECT_EQ("科目编码：1001", label);
        // LastPrintFile can return null, which must not reach the std::string constructor; an
        // empty name then fails the ASSERT below.
        const std::string pdf = mx::qp::LastPrintFile() ? mx::qp::LastPrintFile() : "";
        ASSERT_FALSE(pdf.empty());
        std::string text;
        // The pages are joined, so the searches below don't depend on where the page breaks fall.
        for (const std::string& p : rpttest::PdfPages(pdf))
            text += p;
        std::filesystem::copy_file(mx::ToUtf8(pdf), mx::ToUtf8(folder + "/layout" + std::to_string(layout) + ".pdf"),
                                   std::filesystem::copy_options::overwrite_existing);
        std::vector<std::vector<CString>> lines;
        CLeftPrintQuery q = Query(1, 12, 1, 3, layout);
        q.nFirstMonth = m_fixture.StartMonth();
        q.nLastMonth = 12;
        // The lines are first proved against the oracle, so the PDF is then compared with figures
        // already known to match the vouchers.
        ASSERT_NO_FATAL_FAILURE(CheckLines(q));
        CString months;
        months.Format("月份：2003.%02d - 2003.12", m_fixture.StartMonth());
        for (const std::string& want : {std::string("科目余额表"), std::string(months.GetString()), std::string("合计："),
                                        std::string("资产小计"), std::string("核算单位:")})
            EXPECT_NE(std::string::npos, text.find(want)) << want;
        // Only subtotals, the total and currency lines are looked up in the PDF; account lines are
        // skipped. Each text is searched anywhere in the document, so this shows that it was
        // printed, not in which cell.
        for (const auto& line : m_lastLines) {
            const std::string c0 = line[0].GetString();
            if (c0.find("小计") == std::string::npos && c0 != "合计：" && !c0.empty())
                continue;
            // Empty cells are left out because a search for an empty string succeeds in any text.
            for (const CString& cell : line)
                if (!cell.IsEmpty()) {
                    EXPECT_NE(std::string::npos, text.find(cell.GetString())) << c0 << ": " << cell.GetString();
                }
        }
    }
    ::unsetenv("MX_PRINT_FOLDER");
    // The answer is a global setting, so it is taken back before other tests run.
    t::SetCommonDialogAnswer(nullptr);
}

// The picked codes bound the printed accounts; the levels come from the
// code scheme.
TEST_P(LeftPrintTest, ThePickedRangeIsPrinted)
{
    mx::CMessageBoxResponder boxes([](const CString& p) { ADD_FAILURE() << p.GetString(); });
    const std::string folder = t::OutputFolder() + "/leftprint-range";
    std::filesystem::remove_all(mx::ToUtf8(folder));
    std::filesystem::create_directories(mx::ToUtf8(folder));
    ::setenv("MX_PRINT_FOLDER", mx::ToUtf8(folder).c_str(), 1);
    IsShowPrintDlg(0);
    t::SetCommonDialogAnswer([](CCommonDialog*) -> INT_PTR { return IDOK; });
    std::string levels;
    CLeftItemDPrintDlg dlg;
    t::SetDialogScript(CLeftItemDPrintDlg::IDD, [&](CWnd* d) {
        levels = ItemText(d, CLeftItemDPrintDlg::IDC_FIRST_GRADE) + ".." + ItemText(d, CLeftItemDPrintDlg::IDC_LAST_GRADE);
        // Picks the start code, then the end code, through the same reference dialog.
        for (auto [button, code] : {std::pair{CLeftItemDPrintDlg::IDC_PICK_START, "1002"},
                                    std::pair{CLeftItemDPrintDlg::IDC_PICK_END, "2241"}}) {
            // Must be set before the click, because the reference dialog opens and closes within
            // it. The script keeps its own copy of the code pointer.
            t::SetDialogScript(CObjectReferenceDlg::IDD, [code](CWnd* p) {
                auto* pick = dynamic_cast<CObjectReferenceDlg*>(p);
                // Inside the lambda a failed ASSERT ends only the lambda, so the test itself goes
                // on.
                ASSERT_NE(nullptr, pick);
                pick->m_strCode = code;
                pick->EndDialog(IDOK);
            });
            t::Click(::GetDlgItem(d->m_hWnd, button));
        }
        t::Click(::GetDlgItem(d->m_hWnd, CLeftItemDPrintDlg::IDC_PRINT));
        t::Click(::GetDlgItem(d->m_hWnd, IDCANCEL));
    });
    dlg.DoModal();
    ::unsetenv("MX_PRINT_FOLDER");
    t::SetCommonDialogAnswer(nullptr);
    EXPECT_EQ("1..3", levels);
    // The dialog object is still alive after DoModal, so the picked range can be read from its
    // members.
    EXPECT_EQ("1002", std::string(dlg.m_strFirstCode.GetString()));
    EXPECT_EQ("2241", std::string(dlg.m_strLastCode.GetString()));
    const std::string pdf = mx::qp::LastPrintFile() ? mx::qp::LastPrintFile() : "";
    ASSERT_FALSE(pdf.empty());
    std::string text;
    for (const std::string& p : rpttest::PdfPages(pdf))
        text += p;
    for (const char* in : {"银行存款", "应收账款", "其他应付款"})
        EXPECT_NE(std::string::npos, text.find(in)) << in;
    // 224101 is a child of the last code 2241 and still must not appear: as text it sorts after
    // 2241, and the end of the range is compared that way.
    for (const char* out : {"库存现金", "实收资本", "224101"})
        EXPECT_EQ(std::string::npos, text.find(out)) << out;
}

// Runs each test above once for every case that BookCases() supplies.
INSTANTIATE_TEST_SUITE_P(Engines, LeftPrintTest,
                         bookstest::BookCases(),
                         bookstest::CBookCaseName{"From"});

}  // namespace

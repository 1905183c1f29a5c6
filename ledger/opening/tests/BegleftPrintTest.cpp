// Guards the opening-balance print against rows printed outside the chosen
// code and level range or without figures when only those are wanted,
// against a walk that runs past the last code, and against the range
// dialog's choices or the sheet's figures not reaching the printed page.
#include <gtest/gtest.h>

#include <filesystem>

#include <cstdlib>
#include <string>
#include <vector>

#include "BalanceTestSupport.h"
#include "BegleftPrint.h"
#include "BegleftRangeDlg.h"
#include "BegleftSheet.h"
#include "CommonDialogs.h"
#include "MxCodePage.h"
#include "NumberFormat.h"
#include "ObjectReferenceDlg.h"
#include "Preview.h"
#include "Report.h"
#include "RptPdfText.h"
#include "SqlTestSupport.h"
#include "qp.h"

namespace {

namespace t = mx::ui::test;
using namespace balancetest;
using mx::opening::BegleftLayout;
using mx::opening::CBegleftRange;

// Builds one sheet row with its figure in amounts[0]; the other amount columns keep what CSheetRow
// starts with. An empty code makes a sub-row, which gets an empty name too, while "1001" gets the
// name " 1001".
CSheetRow Row(const char* code, const char* unit, int level, int leaf, int kind, double amount)
{
    CSheetRow r;
    r.sCode = code;
    r.sName = *code ? std::string(" ") + code : "";
    r.sDirect = "借";
    r.sUnit = unit;
    r.nLevel = level;
    r.nLeaf = leaf;
    r.nKind = kind;
    r.amounts[0] = amount;
    return r;
}

// A January sheet: parents with their leaves, a quantity row without a
// quantity, and an amount too small to print.
std::vector<CSheetRow> JanuaryRows()
{
    // The order matters: the cell checks below index this list, with 5 件 at 6, the 0.000001 of
    // 2202 at 7 and 4001 at 8.
    return {
        Row("1001", "人民币", 1, 1, 1, 100),
        Row("1002", "人民币", 1, 0, 1, 300),
        Row("100201", "人民币", 2, 1, 1, 300),
        Row("1405", "人民币", 1, 0, 2, 50),
        Row("", "件", 1, 0, 2, 0),
        Row("140501", "人民币", 2, 1, 2, 50),
        Row("", "件", 2, 1, 2, 5),
        Row("2202", "人民币", 1, 1, 1, 0.000001),
        Row("4001", "0", 1, 1, 1, 1234567.891),
    };
}

// The printed rows as their codes, a sub-row by its unit in brackets.
std::string Printed(const std::vector<std::vector<CString>>& rows)
{
    // Joins the rows with single spaces, so 1405 followed by its quantity row gives "1405 (件)" and
    // an empty list gives "".
    std::string out;
    for (const auto& r : rows)
        out += (out.empty() ? "" : " ") +
               (r[0].IsEmpty() ? "(" + std::string(r[3].GetString()) + ")" : std::string(r[0].GetString()));
    return out;
}

// One choice of range and the rows it must leave, in the form Printed gives. An empty from or to
// code leaves that end open.
struct RangeCase
{
    const char* what;
    const char *from, *to;
    int fromLevel, toLevel;
    bool onlyFigures;
    const char* printed;
};

// A sub-row has no code of its own and goes with the account above it, yet is judged alone for
// figures: with figures only, 1405 stays for its 50 while its 件 row with 0 drops out, and 140501
// keeps its 件 row with 5.
const RangeCase kRanges[] = {
    {"the default range prints every row", "", "", 1, 3, false,
     "1001 1002 100201 1405 (件) 140501 (件) 2202 4001"},
    {"levels 1..1: the top accounts with their own sub-rows", "", "", 1, 1, false, "1001 1002 1405 (件) 2202 4001"},
    {"only with figures: no empty quantity row, no 0.000001", "", "", 1, 3, true,
     "1001 1002 100201 1405 140501 (件) 4001"},
    {"a level-1 to-code stops before its sub-accounts", "", "1002", 1, 3, false, "1001 1002"},
    {"a range of one parent and its quantity row", "1405", "1405", 1, 3, false, "1405 (件)"},
    {"a range that matches nothing", "3001", "3999", 1, 3, false, ""},
};

class BegleftRangeTest : public CUiTest
{
};

TEST_F(BegleftRangeTest, TheRangeRulesPickTheRows)
{
    WithSheet([](CVCF1& sheet, CWnd*) {
        // The sheet is filled once for all cases, so picking rows for one range must leave it
        // unchanged for the next.
        FillSheet(sheet, BegleftLayout(false), JanuaryRows());
        for (const RangeCase& c : kRanges) {
            SCOPED_TRACE(c.what);
            CBegleftRange range;
            range.strFromCode = c.from;
            range.strToCode = c.to;
            range.nFromLevel = c.fromLevel;
            range.nToLevel = c.toLevel;
            range.bOnlyWithFigures = c.onlyFigures;
            EXPECT_EQ(c.printed, Printed(mx::opening::BegleftReportRows(sheet, BegleftLayout(false), range)));
        }
        // The cells: amounts grouped with two decimals, too small ones and a
        // text of "0" empty.
        const auto rows = mx::opening::BegleftReportRows(sheet, BegleftLayout(false), CBegleftRange());
        // Stops here on a wrong count, since the checks below index up to rows[8].
        ASSERT_EQ(9u, rows.size());
        // Code, name, direction, unit and amount of 4001: the name keeps its leading space, the
        // unit given as "0" comes out empty, and 1234567.891 is rounded to 1,234,567.89.
        const std::vector<std::string> last = {"4001", " 4001", "借", "", "1,234,567.89"};
        for (std::size_t c = 0; c < last.size(); ++c)
            EXPECT_EQ(last[c], rows[8][c].GetString()) << c;
        // 2202 is still listed under the default range; just its amount cell is blank.
        EXPECT_EQ("", std::string(rows[7][4].GetString()));
        EXPECT_EQ("5.00", std::string(rows[6][4].GetString()));
    });
}

// Mid-year: the start month's opening counts from 0.00001, the year's
// opening and the accumulated columns from 0.0001.
TEST_F(BegleftRangeTest, MidYearRowsCarryFiguresInAnyAmountColumn)
{
    // 1122 has 0.00005 in the first amount column, below that column's 0.0001, and 1221 has
    // nothing, so both must drop out.
    std::vector<CSheetRow> rows = {Row("1001", "人民币", 1, 1, 1, 0), Row("1002", "人民币", 1, 1, 1, 0),
                                   Row("1122", "人民币", 1, 1, 1, 0.00005), Row("1221", "人民币", 1, 1, 1, 0)};
    // Twice the 0.00001 limit of this column, but it would be too small in the other three.
    rows[0].amounts[3] = 0.00002;  // 期初余额
    rows[1].amounts[2] = 0.0002;   // 累计贷方
    WithSheet([&](CVCF1& sheet, CWnd*) {
        FillSheet(sheet, BegleftLayout(true), rows);
        CBegleftRange range;
        range.bOnlyWithFigures = true;
        const auto printed = mx::opening::BegleftReportRows(sheet, BegleftLayout(true), range);
        EXPECT_EQ("1001 1002", Printed(printed));
        ASSERT_EQ(2u, printed.size());
        // Four text cells and four amounts, so amounts[3] lands in cell 7.
        EXPECT_EQ(8u, printed[0].size());
        // 0.00002 passes the limit and is printed, though two decimals show it as 0.00 and not as
        // a blank.
        EXPECT_EQ("0.00", std::string(printed[0][7].GetString()));
    });
}

class BegleftPrintTest : public CBalanceDbTest
{
protected:
    void SetUpSet() override
    {
        ::setenv("MX_PRINT_FOLDER", mx::ToUtf8(TmpDir("opening-print")).c_str(), 1);
        IsShowPrintDlg(0);
        // Answers each common dialog with OK at once, so that no test waits for a user.
        t::SetCommonDialogAnswer([](CCommonDialog*) -> INT_PTR { return IDOK; });
    }
    void TearDown() override
    {
        CBalanceDbTest::TearDown();
        // The answer is global to the test process; clearing it keeps it from reaching later
        // tests.
        t::SetCommonDialogAnswer(nullptr);
    }
    // Turns a null name into "", as a std::string must not be built from null.
    static std::string LastPdf() { return mx::qp::LastPrintFile() ? mx::qp::LastPrintFile() : ""; }
};

// The range dialog offers the set's three levels; its choices (a to-code
// picked from the chart, the figures box) reach the printed page, whose
// title comes from print layout 10 of a new set.
TEST_P(BegleftPrintTest, TheDialogsChoicesArePrinted)
{
    EXPECT_EQ("期初余额表", Cell("SELECT sTitle FROM ZWPrintMain WHERE lId = 10"));
    EXPECT_EQ("9", Cell("SELECT nPaper FROM ZWPrintMain WHERE lId = 10"));
    CString amount1001;
    // Scaled gives units of 1/10000, so 12345700 becomes 1234.57 and is formatted as "1,234.57".
    // The expected text thus comes from the database and not from the sheet under test.
    ftoaWithSap(Scaled(Cell("SELECT a.mBegin FROM AccSum a JOIN Code c ON c.lId = a.lCodeId WHERE c.sCode = '1001' "
                            "AND a.byPeroid = 1")) /
                    10000.0,
                2, amount1001);
    // "0.00" is also part of texts such as "100.00", so a zero opening would make the search in
    // the page meaningless.
    ASSERT_NE("0.00", std::string(amount1001.GetString()));

    struct Run
    {
        const char* pickTo;  // picked as the to-code, or empty
        bool onlyFigures;
        std::vector<const char*> present, absent;
    };
    // 管理费用 must appear in the first run and be gone in the second, which shows that the choices
    // removed it.
    const Run runs[] = {
        {"", false, {"期初余额表", "科目编码", "币别/计量", "期初余额", "库存现金", "管理费用"}, {}},
        {"1122", true, {"库存现金"}, {"其他应收款", "应付账款", "管理费用"}},
    };
    for (const Run& run : runs) {
        SCOPED_TRACE(run.pickTo);
        // Lives outside the script because the dialog's controls can be read just while it is
        // open. It stays empty, and fails the check below, if the dialog never opens.
        std::string levels;
        // Set before PrintBegleft is called, since the script runs inside that call when the
        // dialog opens.
        t::SetDialogScript(CBegleftRangeDlg::IDD, [&](CWnd* d) {
            levels = ItemText(d, CBegleftRangeDlg::IDC_FROM_LEVEL) + ".." + ItemText(d, CBegleftRangeDlg::IDC_TO_LEVEL);
            if (*run.pickTo) {
                // Must be in place before the click on the pick button, which opens this second
                // dialog.
                t::SetDialogScript(CObjectReferenceDlg::IDD, [&](CWnd* p) {
                    auto* pick = dynamic_cast<CObjectReferenceDlg*>(p);
                    ASSERT_NE(nullptr, pick);
                    pick->m_strCode = run.pickTo;
                    pick->EndDialog(IDOK);
                });
                t::Click(::GetDlgItem(d->m_hWnd, CBegleftRangeDlg::IDC_PICK_TO));
                EXPECT_EQ(run.pickTo, ItemText(d, CBegleftRangeDlg::IDC_TO_CODE));
            }
            if (run.onlyFigures)
                t::Click(::GetDlgItem(d->m_hWnd, CBegleftRangeDlg::IDC_ONLY_FIGURES));
            EXPECT_TRUE(t::RenderToPng(d->m_hWnd, OutPath("OpeningPrintRange.png").c_str()));
            t::Click(::GetDlgItem(d->m_hWnd, IDOK));
        });
        const std::string before = LastPdf();
        WithSheet([&](CVCF1& sheet, CWnd* owner) {
            sheet.SetMaxCol(BegleftLayout(false).nCols);
            ASSERT_TRUE(mx::opening::LoadBegleftSheet(sheet, BegleftLayout(false)));
            mx::opening::PrintBegleft(owner, sheet, BegleftLayout(false), false);
        });
        EXPECT_EQ("1..3", levels);
        const std::string pdf = LastPdf();
        ASSERT_FALSE(pdf.empty());
        // Without a new file name the checks below could read the PDF of an earlier run and still
        // pass.
        ASSERT_NE(before, pdf);
        // A copy to look at beside the pictures.
        std::filesystem::copy_file(pdf, OutPath("OpeningPrint.pdf"), std::filesystem::copy_options::overwrite_existing);
        std::string text;
        for (const std::string& page : rpttest::PdfPages(pdf))
            text += page;
        for (const char* want : run.present)
            EXPECT_NE(std::string::npos, text.find(want)) << want << "\n"
                                                          << text;
        for (const char* not_ : run.absent)
            EXPECT_EQ(std::string::npos, text.find(not_)) << not_ << "\n"
                                                          << text;
        // 1001 lies inside both ranges and has a figure, so its amount is expected in both runs.
        EXPECT_NE(std::string::npos, text.find(amount1001.GetString())) << text;
    }
}

// Cancelling the range prints nothing; the preview opens the preview window.
TEST_P(BegleftPrintTest, CancelPrintsNothingAndPreviewPreviews)
{
    const std::string before = LastPdf();
    t::SetDialogScript(CBegleftRangeDlg::IDD, [](CWnd* d) { t::Click(::GetDlgItem(d->m_hWnd, IDCANCEL)); });
    int previews = 0;
    WithSheet([&](CVCF1& sheet, CWnd* owner) {
        sheet.SetMaxCol(BegleftLayout(true).nCols);
        ASSERT_TRUE(mx::opening::LoadBegleftSheet(sheet, BegleftLayout(true)));
        mx::opening::PrintBegleft(owner, sheet, BegleftLayout(true), false);
        // Replaces the cancelling script, so the second call gets past the range dialog.
        t::SetDialogScript(CBegleftRangeDlg::IDD, [](CWnd* d) { t::Click(::GetDlgItem(d->m_hWnd, IDOK)); });
        t::SetDialogScript(IDD_RPT_PREVIEW, [&](CWnd* p) {
            ++previews;
            // Closes the preview from within its own script, so that PrintBegleft can return.
            p->SendMessage(WM_COMMAND, ID_RPT_CLOSE, 0);
        });
        mx::opening::PrintBegleft(owner, sheet, BegleftLayout(true), true);
    });
    // Covers both calls: neither the cancelled print nor the preview may produce a print file.
    EXPECT_EQ(before, LastPdf());
    EXPECT_EQ(1, previews);
}

// Runs the TEST_P cases of this fixture for the database engines; the TEST_F cases above need no
// engine.
DBTEST_ENGINES(BegleftPrintTest);

}  // namespace

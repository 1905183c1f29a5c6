// Guards the sheets' shared conventions on a hosted spreadsheet: the heading
// band of each window kind at its edges (heading drags off within it, on
// outside), and the reconciled mark set, read back and taken away again.
#include <gtest/gtest.h>

#include "SheetConventions.h"
#include "SheetHostSupport.h"

namespace {

using namespace sheettest;
using mx::sheet::CHeadingBand;

// The control classes and dialog templates must be registered before WithSheet can open a dialog,
// and once for the whole suite is enough.
struct SheetConventionsTest : ::testing::Test
{
    static void SetUpTestSuite()
    {
        mx::ui::InitApplication();
        SheetRegisterControlWindows();
        AddTemplates();
    }
};

TEST_F(SheetConventionsTest, TheHeadingBandOfEachKindAtItsEdges)
{
    // A point is over the headings when either coordinate is inside the band. For the book kind
    // (38, 34) is the first point outside, and one less on either axis is inside again; for the
    // reconciliation kind the vertical edge is 31.
    struct
    {
        const CHeadingBand& band;
        LONG x, y;
        bool over;
    } const cases[] = {
        {mx::sheet::kBookHeadings, 38, 34, false},
        {mx::sheet::kBookHeadings, 37, 34, true},
        {mx::sheet::kBookHeadings, 38, 33, true},
        {mx::sheet::kBookHeadings, 200, 200, false},
        {mx::sheet::kReconciliationHeadings, 38, 31, false},
        {mx::sheet::kReconciliationHeadings, 38, 30, true},
        {mx::sheet::kReconciliationHeadings, 37, 100, true},
    };
    WithSheet(IDD_SHEET_TABLE, [&](CSheetHostDlg& dlg) {
        for (const auto& c : cases) {
            SCOPED_TRACE(std::to_string(c.band.nTop) + " at " + std::to_string(c.x) + "," + std::to_string(c.y));
            EXPECT_EQ(c.over, mx::sheet::OverHeadings(c.x, c.y, c.band));
            // All cases share one control, so the sequence also checks that selecting is switched
            // back on after a point over the headings had switched it off.
            mx::sheet::HeadingDragFollowsPointer(dlg.m_vcf, c.x, c.y, c.band);
            EXPECT_EQ(!c.over, dlg.m_vcf.GetAllowSelections() != FALSE);
        }
    });
}

TEST_F(SheetConventionsTest, TheReconciledMarkIsReadBackFromTheRow)
{
    WithSheet(IDD_SHEET_TABLE, [](CSheetHostDlg& dlg) {
        CVCF1& s = dlg.m_vcf;
        s.SetMaxRow(3);
        s.SetMaxCol(4);
        // Marks row 2 up to column 4. Rows 1 and 3 are read as well, to show that the mark does
        // not spill over to its neighbours.
        mx::sheet::MarkReconciled(s, 2, 4, true);
        EXPECT_FALSE(mx::sheet::IsReconciled(s, 1));
        EXPECT_TRUE(mx::sheet::IsReconciled(s, 2));
        EXPECT_FALSE(mx::sheet::IsReconciled(s, 3));
        // GetPattern reports on the current selection, so a marked cell has to be selected first.
        s.SetSelection(2, 4, 2, 4);
        SHORT pattern = 0;
        LONG fore = 0, back = 0;
        s.GetPattern(&pattern, &fore, &back);
        EXPECT_EQ(mx::sheet::kReconciledPattern, pattern);
        EXPECT_EQ(mx::sheet::kReconciledColour, fore);
        mx::sheet::MarkReconciled(s, 2, 4, false);
        EXPECT_FALSE(mx::sheet::IsReconciled(s, 2));
    });
}

}  // namespace

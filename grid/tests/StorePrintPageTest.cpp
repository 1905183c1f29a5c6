// Guards the print page driven through the property frame over a grid: what
// it shows of the grid's print settings, what Apply writes back (only what
// the user changed), the switches written at once, and the paper list.
#include <gtest/gtest.h>

#include <functional>

#include "CommonDialogs.h"
#include "MxFile.h"
#include "PropPgPrint.h"
#include "TitleBlob.h"
#include "QuadrilleCtrl.h"
#include "UiTestSupport.h"

namespace {

// Drives the print page inside the grid's own property frame by sending window messages to its
// controls, and compares the grid's fields before and after the frame closes. The fixture's Run
// brings the page to the front and hands the test's script the sheet and the page window; each
// script ends by clicking IDOK or IDCANCEL on the sheet. What the page wrote at once is checked
// inside the script, what remains afterwards is checked once Run has returned.
int ComboSelection(HWND hPage, int id) { return int(::SendMessage(::GetDlgItem(hPage, id), CB_GETCURSEL, 0, 0)); }

std::string SelectedText(HWND hPage, int id)
{
    // CB_GETLBTEXT is not told the size of the buffer, so an entry must fit into 127 bytes and its
    // ending zero.
    char buf[128] = {};
    const int sel = ComboSelection(hPage, id);
    // Without a selection CB_GETCURSEL gives -1; the zeroed buffer is then returned as an empty
    // text, which the paper cases with sel -1 expect.
    if (sel >= 0)
        ::SendMessage(::GetDlgItem(hPage, id), CB_GETLBTEXT, WPARAM(sel), LPARAM(buf));
    return buf;
}

class StorePrintPage : public CUiTest
{
protected:
    CQuadrilleCtrl grid;
    // Runs the grid's property frame with a script for its print page, the
    // second of the frame's pages.
    void Run(std::function<void(CPropertySheet&, HWND)> script)
    {
        // Registered before ShowPropertyPage, since that call brings the frame up. The lambda
        // refers to the parameter of Run, so it must run while Run is still active.
        mx::ui::test::SetDialogScript("CPropertySheet", [&](CWnd* d) {
            auto* sheet = static_cast<CPropertySheet*>(d);
            // Finds the page by its type instead of a fixed index; the cast gives null for the
            // other pages.
            for (int i = 0; i < sheet->GetPageCount(); ++i)
                if (dynamic_cast<CPropPgPrint*>(sheet->GetPage(i)))
                    sheet->SetActivePage(i);
            // A failed ASSERT returns from this lambda only, so the script never receives the
            // window of a wrong page.
            ASSERT_NE(dynamic_cast<CPropPgPrint*>(sheet->GetActivePage()), nullptr);
            script(*sheet, sheet->GetActivePage()->m_hWnd);
        });
        grid.ShowPropertyPage();
    }
};

TEST_F(StorePrintPage, ShowsTheGridAndWritesBackOnlyWhatChanged)
{
    grid.m_nPrintPaperSize = 9;
    // A nonzero value other than TRUE must still show as Landscape.
    grid.m_bPrintLandscape = 5;
    grid.m_nPMarginLeft = 100;
    grid.m_nPMarginTop = 120;
    grid.m_bPrintFrameTop = TRUE;
    grid.SetGridTitleEditable(TRUE);
    Run([&](CPropertySheet& sheet, HWND page) {
        EXPECT_EQ(SelectedText(page, CPropPgPrint::IDC_PAPER), "A4 210 x 297 mm");
        EXPECT_EQ(SelectedText(page, CPropPgPrint::IDC_ORIENTATION), "Landscape");
        EXPECT_EQ(ItemText(page, CPropPgPrint::IDC_MARGINTOP), "120");
        EXPECT_TRUE(::IsDlgButtonChecked(page, CPropPgPrint::IDC_FRAMETOP));
        EXPECT_TRUE(::IsDlgButtonChecked(page, CPropPgPrint::IDC_EDITABLE));  // the hidden box carries it
        EXPECT_FALSE(::IsWindowVisible(::GetDlgItem(page, CPropPgPrint::IDC_EDITABLE)));
        EXPECT_TRUE(mx::ui::test::RenderToPng(sheet.m_hWnd, OutPath("print-page.png").c_str()));
        mx::ui::test::TypeText(::GetDlgItem(page, CPropPgPrint::IDC_MARGINLEFT), "155");
        // Entry 0 is the one that turns landscape off, as the check after Run shows.
        mx::ui::test::SelectItem(::GetDlgItem(page, CPropPgPrint::IDC_ORIENTATION), 0);
        grid.m_nPMarginTop = 777;  // changed behind the page: an untouched edit does not write it back
        mx::ui::test::Click(::GetDlgItem(sheet.m_hWnd, IDOK));
    });
    EXPECT_EQ(grid.m_nPMarginLeft, 155);
    EXPECT_FALSE(grid.m_bPrintLandscape);
    EXPECT_EQ(grid.m_nPMarginTop, 777);
    EXPECT_EQ(grid.m_nPrintPaperSize, 9);
}

TEST_F(StorePrintPage, PaperCodesOutsideTheListAreNotSelectedNorWritten)
{
    // The list has 69 entries and the code is the index: 0 and 22 select entries 0 and 22, while
    // 69 is the first code past the last index, 68.
    struct
    {
        LONG code;
        int sel;
        const char* text;
    } cases[] = {{0, 0, "自定义"}, {22, 22, "Envelope #12 4 ¾ x 11 in"}, {256, -1, ""}, {69, -1, ""}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.code);
        grid.m_nPrintPaperSize = c.code;
        Run([&](CPropertySheet& sheet, HWND page) {
            EXPECT_EQ(ComboSelection(page, CPropPgPrint::IDC_PAPER), c.sel);
            EXPECT_EQ(SelectedText(page, CPropPgPrint::IDC_PAPER), c.text);
            EXPECT_EQ(::SendMessage(::GetDlgItem(page, CPropPgPrint::IDC_PAPER), CB_GETCOUNT, 0, 0), 69);
            mx::ui::test::Click(::GetDlgItem(sheet.m_hWnd, IDOK));
        });
        // Nothing was touched on the page, so OK must keep even a code with no entry: 256 stays
        // 256 and does not become -1 or 0.
        EXPECT_EQ(grid.m_nPrintPaperSize, c.code);
    }
}

TEST_F(StorePrintPage, SwitchesTakeEffectAtOnceAndCancelKeepsThem)
{
    // The two switches start with opposite values, so a page that mixed them up would fail the
    // first two checks.
    grid.m_bPrintPageWrap = FALSE;
    grid.m_bPrintWrap = TRUE;
    Run([&](CPropertySheet& sheet, HWND page) {
        EXPECT_TRUE(::IsDlgButtonChecked(page, CPropPgPrint::IDC_WRAP));
        EXPECT_FALSE(::IsDlgButtonChecked(page, CPropPgPrint::IDC_PAGEWRAP));
        mx::ui::test::Click(::GetDlgItem(page, CPropPgPrint::IDC_PAGEWRAP));
        EXPECT_TRUE(grid.m_bPrintPageWrap);  // before Apply
        mx::ui::test::Click(::GetDlgItem(sheet.m_hWnd, IDCANCEL));
    });
    EXPECT_TRUE(grid.m_bPrintPageWrap);
}

TEST_F(StorePrintPage, ImportLoadsTheChosenTemplate)
{
    CQuadrilleCtrl source;
    source.SetColCount(1);
    ASSERT_TRUE(source.AddGridTitleCell("T", 0, 0, 80, 20));
    HGLOBAL h = source.GetReportTemplateData();
    const std::string path = TmpPath("import.rtm");
    ASSERT_TRUE(mx::WriteFile(path.c_str(), mx::grid::GlobalToBytes(h)));
    GlobalFree(h);
    // Must be set before the click on Import: it answers the file dialog with the template's path.
    mx::ui::test::SetCommonDialogAnswer([&](CCommonDialog* d) {
        auto* f = dynamic_cast<CFileDialog*>(d);
        EXPECT_NE(f, nullptr);
        if (f)
            f->m_chosen = {CString(path.c_str())};
        return INT_PTR(IDOK);
    });
    Run([&](CPropertySheet& sheet, HWND page) {
        mx::ui::test::Click(::GetDlgItem(page, CPropPgPrint::IDC_IMPORT));
        // Import acts on the grid at once, so the title cell is there although the frame is
        // cancelled.
        mx::ui::test::Click(::GetDlgItem(sheet.m_hWnd, IDCANCEL));
    });
    // The answer refers to the local path and must not outlive this test.
    mx::ui::test::SetCommonDialogAnswer(nullptr);
    EXPECT_EQ(grid.GetGridTitleCellName(0).str(), "T");
}

}  // namespace

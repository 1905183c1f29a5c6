// Guards the print-range question against a template that is not found, a radio group that does not exchange its
// choice, and Cancel changing the member.
#include <gtest/gtest.h>

#include "PrintRangeDlg.h"
#include "UiApp.h"
#include "UiTest.h"

namespace {

namespace t = mx::ui::test;

TEST(HeadPrintRangeTest, ChoiceComesBackOnOkOnly)
{
    mx::ui::InitApplication();
    struct Case
    {
        int preset;
        int radio;  // clicked, 0 none
        UINT button;
        int want;
    };
    const Case cases[] = {{0, 8324, IDOK, 1}, {1, 8005, IDOK, 0}, {0, 0, IDOK, 0}, {0, 8324, IDCANCEL, 0}};
    for (const Case& c : cases) {
        CPrintRangeDlg dlg;
        EXPECT_EQ(dlg.m_nRange, 0);
        dlg.m_nRange = c.preset;
        CString caption;
        t::SetDialogScript(CPrintRangeDlg::IDD, [&](CWnd* d) {
            d->GetWindowText(caption);
            EXPECT_EQ(d->IsDlgButtonChecked(c.preset ? 8324 : 8005), BST_CHECKED);
            if (c.radio)
                t::Click(::GetDlgItem(d->m_hWnd, c.radio));
            t::Click(::GetDlgItem(d->m_hWnd, static_cast<int>(c.button)));
        });
        EXPECT_EQ(dlg.DoModal(), static_cast<INT_PTR>(c.button));
        EXPECT_EQ(dlg.m_nRange, c.button == IDOK ? c.want : c.preset);
        EXPECT_EQ(caption, CString("选择范围"));
        t::ClearDialogScripts();
    }
}

}  // namespace

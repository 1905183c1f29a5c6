// Guards against a code page that loses the code typed for one event when
// another is chosen.
#include "FormDesignRes.h"
#include "SpecSheet.h"
#include "UiTestSupport.h"

namespace t = mx::ui::test;

namespace {

// Runs the code page of CSpecSheet inside a scripted modal dialog and checks that text typed for
// one event survives a switch to another. The test seeds m_mapCode, registers a script and enters
// DoModal; the script drives the event combo and the editor, and its closing OK brings the last
// edit into m_mapCode, which is compared at the end.
class SheetCode : public CUiTest
{
};

// Compares the whole text exactly; a missing name gives -1, the index a combo box uses for no
// selection.
int IndexOf(CComboBox& combo, const char* name)
{
    for (int i = 0; i < combo.GetCount(); ++i) {
        CString s;
        combo.GetLBText(i, s);
        if (s == name)
            return i;
    }
    return -1;
}

}  // namespace

TEST_F(SheetCode, SwitchingEventsKeepsTheCodeTypedForEach)
{
    CSpecSheet sheet(IDS_SPEC_SHEET);
    sheet.m_pageCode.m_mapCode = {{"Click", "a = 1"}, {"KillFocus", ""}, {"SetFocus", "s = 1"}};
    sheet.AddPage(&sheet.m_pageCode);
    // Registered before DoModal, since that call does not return until the dialog ends.
    t::SetDialogScript("CSpecSheet", [&](CWnd* d) {
        CCasePropCode& page = sheet.m_pageCode;
        HWND editor = ::GetDlgItem(page.m_hWnd, IDC_CODE_TEXT);
        EXPECT_EQ(page.m_cbEvent.GetCount(), 3);
        EXPECT_EQ(page.m_cbEvent.GetCurSel(), -1);
        EXPECT_FALSE(::IsWindowEnabled(editor));
        t::SelectItem(page.m_cbEvent.m_hWnd, IndexOf(page.m_cbEvent, "Click"));
        EXPECT_TRUE(::IsWindowEnabled(editor));
        EXPECT_EQ(WindowText(editor), "a = 1");
        t::TypeText(editor, "a = 2");
        t::SelectItem(page.m_cbEvent.m_hWnd, IndexOf(page.m_cbEvent, "KillFocus"));
        EXPECT_EQ(WindowText(editor), "");
        t::TypeText(editor, "k = 1");
        t::SelectItem(page.m_cbEvent.m_hWnd, IndexOf(page.m_cbEvent, "Click"));
        EXPECT_EQ(WindowText(editor), "a = 2");
        t::SelectItem(page.m_cbEvent.m_hWnd, IndexOf(page.m_cbEvent, "SetFocus"));
        t::TypeText(editor, "   ");
        t::Click(::GetDlgItem(d->m_hWnd, IDOK));  // leaving the page keeps the last edit
    });
    ASSERT_EQ(sheet.DoModal(), IDOK);
    EXPECT_EQ(sheet.m_pageCode.m_mapCode,
              (std::map<CString, CString>{{"Click", "a = 2"}, {"KillFocus", "k = 1"}, {"SetFocus", "   "}}));
}

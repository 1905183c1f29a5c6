// Guards against a right click on a child control bringing its dialog the
// context menu twice (once passed up by the child's default handling, once
// more as Qt carries the event on to the parent widget), which tracks a
// second pop-up menu after the first was answered.
#include <vector>

#include "Controls.h"
#include "Dialog.h"
#include "Menu.h"
#include "RealInput.h"
#include "UiResource.h"
#include "UiTest.h"
#include "UiTestSupport.h"

namespace {

enum : UINT {
    IDD_CONTEXT = 3320,
    IDC_CONTEXTLIST = 1321,
};

class CContextDlg : public CDialog
{
public:
    CContextDlg() : CDialog(IDD_CONTEXT, nullptr) {}
    std::vector<HWND> m_heard;  // the window each WM_CONTEXTMENU names

protected:
    LRESULT WindowProc(UINT message, WPARAM wParam, LPARAM lParam) override
    {
        if (message == WM_CONTEXTMENU) {
            m_heard.push_back(reinterpret_cast<HWND>(wParam));
            return 0;
        }
        return CDialog::WindowProc(message, wParam, lParam);
    }
};

class ContextMenu : public CUiTest
{
};

TEST_F(ContextMenu, ARightClickOnAChildReachesTheDialogOnce)
{
    DLGTEMPLATEDATA t;
    t.nID = IDD_CONTEXT;
    t.cx = 160;
    t.cy = 100;
    t.lpszCaption = "人员管理";
    t.items = {DlgListBox(IDC_CONTEXTLIST, 10, 10, 140, 80, WS_BORDER)};
    mx::ui::AddDialogTemplate(nullptr, t);
    CContextDlg dlg;
    ASSERT_TRUE(dlg.Create(IDD_CONTEXT, nullptr));
    dlg.ShowWindow(SW_SHOWNORMAL);
    mx::ui::PumpMessages();
    HWND list = ::GetDlgItem(dlg.m_hWnd, IDC_CONTEXTLIST);
    realinput::MouseRightClick(list, 20, 20);
    mx::ui::PumpMessages();
    ASSERT_EQ(dlg.m_heard.size(), 1u);
    EXPECT_EQ(dlg.m_heard[0], list);
    // On the dialog itself: once, naming the dialog.
    realinput::MouseRightClick(dlg.m_hWnd, 5, 5);
    mx::ui::PumpMessages();
    ASSERT_EQ(dlg.m_heard.size(), 2u);
    EXPECT_EQ(dlg.m_heard[1], dlg.m_hWnd);
    dlg.DestroyWindow();
}

}  // namespace

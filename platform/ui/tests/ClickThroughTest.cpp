// Guards against clicks that pass through a newly opened dialog to the window
// behind it: a panel that holds the mouse while the pointer is over one of its
// pictures and opens a dialog on the press (or a panel button that opens one
// on its click) must not hear the press's release or the clicks meant for the
// dialog's controls, however the dialog is owned; and against a click into
// an edit (plain, borderless or underlined: the border taken away after
// creation, a line drawn by the parent's colour answer) that does not take
// the keyboard focus, so that what is typed next lands in the field before.
#include <functional>
#include <vector>

#include "Controls.h"
#include "Dialog.h"
#include "MxOnce.h"
#include "RealInput.h"
#include "UiResource.h"
#include "UiTestSupport.h"

namespace {

enum : UINT {
    IDD_PASS = 3310,
    IDC_PASSCHECK = 1301,
    IDC_PANELBUTTON = 1302,
};

// The panel covers the screen's centre; its picture is the client area less
// a margin, so every point of a dialog centred on the screen lies over it.
constexpr int kPanelX = 312, kPanelY = 234, kPanelCx = 400, kPanelCy = 300;
constexpr POINT kCentre{512, 384};

void AddTemplate()
{
    if (!mx::FirstCall([] {}))
        return;
    DLGTEMPLATEDATA t;
    t.nID = IDD_PASS;
    t.cx = 160;
    t.cy = 80;
    t.dwStyle |= DS_CENTER;
    t.lpszCaption = "余额表查询条件";
    t.items = {
        DlgCheckBox("包含未记账凭证", IDC_PASSCHECK, 10, 20, 140, 30),
        DlgDefPushButton("确定", IDOK, 20, 60, 50, 14),
        DlgPushButton("取消", IDCANCEL, 90, 60, 50, 14),
    };
    mx::ui::AddDialogTemplate(nullptr, t);
}

// The dialog records the mouse buttons its windows hear and how it ended.
class CPassDlg : public CDialog
{
public:
    explicit CPassDlg(CWnd* pParent) : CDialog(IDD_PASS, pParent) {}
    BOOL PreTranslateMessage(MSG* pMsg) override
    {
        if (pMsg->message == WM_LBUTTONDOWN || pMsg->message == WM_LBUTTONUP)
            m_heard.push_back(pMsg->message);
        return CDialog::PreTranslateMessage(pMsg);
    }
    void OnOK() override
    {
        m_nEnded = IDOK;
        m_bChecked = IsDlgButtonChecked(IDC_PASSCHECK) == BST_CHECKED;
        if (m_bModeless)
            DestroyWindow();
        else
            CDialog::OnOK();
    }
    std::vector<UINT> m_heard;
    int m_nEnded = 0;
    bool m_bChecked = false;
    bool m_bModeless = false;
};

// The panel: a picture launcher's way with the mouse (capture while over the
// picture, its command on the press), or a push button whose click opens.
struct Panel
{
    int nCommands = 0;
    std::function<void()> open;
};
Panel* g_panel = nullptr;

bool OverPicture(HWND h, LPARAM lp)
{
    RECT rc;
    ::GetClientRect(h, &rc);
    ::InflateRect(&rc, -10, -10);
    const POINT p{GET_X_LPARAM(lp), GET_Y_LPARAM(lp)};
    return ::PtInRect(&rc, p) != FALSE;
}

// Each command counts; only the first opens, so a click passed through to
// the panel shows as a second command rather than a second dialog.
void RunCommand()
{
    if (++g_panel->nCommands == 1 && g_panel->open)
        g_panel->open();
}

LRESULT PanelProc(HWND h, UINT msg, WPARAM wp, LPARAM lp)
{
    switch (msg) {
    case WM_MOUSEMOVE:
        if (!::GetDlgItem(h, IDC_PANELBUTTON)) {
            if (OverPicture(h, lp)) {
                if (::GetCapture() != h)
                    ::SetCapture(h);
            } else if (::GetCapture() == h)
                ::ReleaseCapture();
        }
        return 0;
    case WM_LBUTTONDOWN:
        if (!::GetDlgItem(h, IDC_PANELBUTTON) && OverPicture(h, lp))
            RunCommand();
        return 0;
    case WM_COMMAND:
        if (LOWORD(wp) == IDC_PANELBUTTON && HIWORD(wp) == BN_CLICKED)
            RunCommand();
        return 0;
    default: return ::DefWindowProc(h, msg, wp, lp);
    }
}

POINT CentreOf(HWND h)
{
    RECT rc;
    ::GetWindowRect(h, &rc);
    return POINT{(rc.left + rc.right) / 2, (rc.top + rc.bottom) / 2};
}

// What a user does once the dialog shows: moves to the check box, clicks it,
// moves to 确定 and clicks it. With bRelease the press that opened the dialog
// is released first, over the dialog (the window now under the pointer).
void UseDialog(CPassDlg& dlg, bool bRelease)
{
    HWND h = dlg.m_hWnd;
    if (bRelease)
        realinput::MouseReleaseAt(h, kCentre);
    const POINT check = CentreOf(::GetDlgItem(h, IDC_PASSCHECK));
    realinput::MouseMoveAt(h, check);
    realinput::MousePressAt(h, check);
    realinput::MouseReleaseAt(h, check);
    const POINT ok = CentreOf(::GetDlgItem(h, IDOK));
    realinput::MouseMoveAt(h, ok);
    realinput::MousePressAt(h, ok);
    if (::IsWindow(h))
        realinput::MouseReleaseAt(h, ok);
}

class ClickThrough : public CUiTest
{
protected:
    void SetUp() override
    {
        CUiTest::SetUp();
        AddTemplate();
        static bool registered = false;
        if (!registered) {
            WNDCLASS wc{};
            wc.lpfnWndProc = &PanelProc;
            wc.lpszClassName = "MxClickThroughPanel";
            ASSERT_TRUE(::RegisterClass(&wc));
            registered = true;
        }
    }
};

TEST_F(ClickThrough, ClicksOnADialogOpenedFromAPanelReachTheDialogOnly)
{
    enum class Owner { Panel,
                       NoParentUnderDisabledMain,
                       Modeless };
    struct Case
    {
        const char* what;
        bool bButton;  // a push button of the panel opens the dialog on its click
        Owner owner;
    } cases[] = {
        {"picture press, modal dialog owned by the panel", false, Owner::Panel},
        {"picture press, modal dialog without a parent (the main window disabled)", false,
         Owner::NoParentUnderDisabledMain},
        {"picture press, modeless dialog", false, Owner::Modeless},
        {"panel button click, modal dialog without a parent", true, Owner::NoParentUnderDisabledMain},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        CWnd main;
        ASSERT_TRUE(main.CreateEx(0, "STATIC", "主窗口", WS_POPUP | WS_VISIBLE, 0, 0, 1024, 768, nullptr, nullptr));
        HWND panel = ::CreateWindowEx(0, "MxClickThroughPanel", "帐簿管理", WS_POPUP | WS_VISIBLE, kPanelX, kPanelY,
                                      kPanelCx, kPanelCy, nullptr, nullptr, nullptr, nullptr);
        ASSERT_TRUE(panel);
        if (c.bButton) {
            ASSERT_TRUE(::CreateWindowEx(0, "BUTTON", "余额表", WS_CHILD | WS_VISIBLE | BS_PUSHBUTTON, 100, 100, 200,
                                         100, panel, reinterpret_cast<HMENU>(IDC_PANELBUTTON), nullptr, nullptr));
        }
        ::ShowWindow(panel, SW_SHOWNORMAL);
        // The desktop behind a panel that runs as its modal dialog is disabled.
        if (c.owner == Owner::NoParentUnderDisabledMain) {
            AfxSetMainWnd(&main);
            main.EnableWindow(FALSE);
        }

        CPassDlg dlg(c.owner == Owner::Panel ? CWnd::FromHandle(panel) : nullptr);
        INT_PTR modalEnd = 0;
        Panel state;
        g_panel = &state;
        if (c.owner == Owner::Modeless) {
            dlg.m_bModeless = true;
            state.open = [&] {
                ASSERT_TRUE(dlg.Create(IDD_PASS, nullptr));
                dlg.ShowWindow(SW_SHOWNORMAL);
            };
        } else {
            mx::ui::test::SetDialogScript(IDD_PASS, [&](CWnd*) { UseDialog(dlg, !c.bButton); });
            state.open = [&] { modalEnd = dlg.DoModal(); };
        }

        realinput::MouseMoveAt(panel, kCentre);
        realinput::MousePressAt(panel, kCentre);
        if (c.bButton)
            realinput::MouseReleaseAt(panel, kCentre);
        if (c.owner == Owner::Modeless && dlg.m_hWnd)
            UseDialog(dlg, true);

        EXPECT_EQ(state.nCommands, 1) << "a click on the dialog reached the panel";
        EXPECT_EQ(dlg.m_nEnded, IDOK);
        EXPECT_TRUE(dlg.m_bChecked) << "the check box never heard its click";
        if (c.owner != Owner::Modeless) {
            EXPECT_EQ(modalEnd, IDOK);
        }
        EXPECT_TRUE(!dlg.m_heard.empty() && dlg.m_heard.front() == WM_LBUTTONDOWN)
            << "the dialog heard the press's release, or no button at all";

        g_panel = nullptr;
        mx::ui::test::ClearDialogScripts();
        if (dlg.m_hWnd)
            dlg.DestroyWindow();
        AfxSetMainWnd(nullptr);
        ::ReleaseCapture();
        ::DestroyWindow(panel);
        main.DestroyWindow();
    }
}

}  // namespace

namespace editclick {

// A dialog-like parent that paints the skin's underline for its edits.
class CUnderlining : public CWnd
{
protected:
    LRESULT WindowProc(UINT m, WPARAM w, LPARAM l) override
    {
        if (m == WM_CTLCOLOREDIT) {
            CDC* dc = CDC::FromHandle(reinterpret_cast<HDC>(w));
            CRect rc;
            ::GetClientRect(reinterpret_cast<HWND>(l), &rc);
            dc->MoveTo(rc.left, rc.bottom - 1);
            dc->LineTo(rc.right, rc.bottom - 1);
            return reinterpret_cast<LRESULT>(::GetStockObject(WHITE_BRUSH));
        }
        return CWnd::WindowProc(m, w, l);
    }
};

class EditClickFocus : public CUiTest
{
};

TEST_F(EditClickFocus, AClickIntoAnEditFocusesItAndTheTypingGoesThere)
{
    CUnderlining top;
    ASSERT_TRUE(top.CreateEx(0, "#32770", "工资变动", WS_OVERLAPPEDWINDOW | WS_VISIBLE, CRect(200, 150, 600, 400), nullptr, 0));
    ::SetActiveWindow(top.m_hWnd);
    struct Field
    {
        int id;
        DWORD style, exStyle;
        bool underline;
    } const fields[] = {
        {1, WS_BORDER, 0, false},
        {2, 0, WS_EX_CLIENTEDGE, false},
        {3, WS_BORDER, WS_EX_CLIENTEDGE, true},
        {4, WS_BORDER, 0, true},
    };
    for (const Field& f : fields) {
        HWND e = ::CreateWindowEx(f.exStyle, "EDIT", "", WS_CHILD | WS_VISIBLE | WS_TABSTOP | ES_AUTOHSCROLL | f.style, 20,
                                  10 + 40 * f.id, 150, 22, top.m_hWnd, reinterpret_cast<HMENU>(static_cast<INT_PTR>(f.id)),
                                  nullptr, nullptr);
        ASSERT_NE(e, nullptr);
        if (f.underline) {
            CWnd::ModifyStyle(e, WS_BORDER, 0, 0);
            CWnd::ModifyStyleEx(e, WS_EX_CLIENTEDGE, 0, SWP_FRAMECHANGED);
        }
    }
    ::SetFocus(::GetDlgItem(top.m_hWnd, 1));
    mx::ui::PumpMessages();
    for (const Field& f : fields) {
        SCOPED_TRACE(f.id);
        HWND e = ::GetDlgItem(top.m_hWnd, f.id);
        CRect rc;
        ::GetWindowRect(e, &rc);
        POINT p{rc.left + 30, rc.top + rc.Height() / 2};
        ::ScreenToClient(top.m_hWnd, &p);
        realinput::MouseClick(top.m_hWnd, p.x, p.y);
        mx::ui::PumpMessages();
        EXPECT_EQ(::GetFocus(), e);
        realinput::KeyClicks("ab");
        mx::ui::PumpMessages();
        EXPECT_EQ(WindowText(e), "ab");
    }
    EXPECT_TRUE(mx::ui::test::RenderToPng(top.m_hWnd, OutPath("underlined-edits.png").c_str()));
    top.DestroyWindow();
}

}  // namespace editclick

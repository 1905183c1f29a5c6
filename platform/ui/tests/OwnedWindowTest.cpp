// Guards against owned windows the window manager does not know belong to
// their owners: every owned top-level window is transient for its owner
// (X11's WM_TRANSIENT_FOR through Qt), a modal window blocks its owner at
// the window manager too, and a window opened while a modal window stands
// over its disabled owner is transient for that modal window, so that it
// opens above the window the user works in rather than behind it.
#include <QtGui/QGuiApplication>
#include <QtGui/QWindow>
#include <QtWidgets/QApplication>
#include <QtWidgets/QWidget>

#include <cstdint>
#include <string>

#include "MxOnce.h"
#include "UiResource.h"
#include "UiTestSupport.h"

namespace {

enum : UINT {
    IDD_OWNED_OUTER = 3411,
    IDD_OWNED_INNER = 3412,
};

void AddTemplates()
{
    if (!mx::FirstCall([] {}))
        return;
    DLGTEMPLATEDATA d;
    d.nID = IDD_OWNED_OUTER;
    d.cx = 160;
    d.cy = 60;
    d.lpszCaption = "凭证";
    d.items = {DlgDefPushButton("确定", IDOK, 20, 40, 50, 14), DlgPushButton("取消", IDCANCEL, 90, 40, 50, 14)};
    mx::ui::AddDialogTemplate(nullptr, d);
    d.nID = IDD_OWNED_INNER;
    d.lpszCaption = "辅助项";
    mx::ui::AddDialogTemplate(nullptr, d);
}

// The Qt widget of a top-level window of ours (the layer marks each with
// its handle), its Qt window, and the one that is transient for.
QWidget* WidgetOf(HWND h)
{
    for (QWidget* w : QApplication::topLevelWidgets())
        if (w->property("mxHwnd").toULongLong() == reinterpret_cast<std::uintptr_t>(h))
            return w;
    return nullptr;
}

QWindow* QtWindowOf(HWND h)
{
    QWidget* w = WidgetOf(h);
    return w ? w->windowHandle() : nullptr;
}

QWindow* TransientOf(HWND h)
{
    QWindow* w = QtWindowOf(h);
    return w ? w->transientParent() : nullptr;
}

Qt::WindowModality ModalityOf(HWND h)
{
    QWidget* w = WidgetOf(h);
    return w ? w->windowModality() : Qt::NonModal;
}

class OwnedWindow : public CUiTest
{
protected:
    void SetUp() override
    {
        CUiTest::SetUp();
        AddTemplates();
        ASSERT_TRUE(m_main.CreateEx(0, "#32770", "总账", WS_OVERLAPPED | WS_CAPTION | WS_SYSMENU | WS_VISIBLE,
                                    CRect(0, 0, 800, 600), nullptr, 0));
        ::SetActiveWindow(m_main.m_hWnd);
        AfxSetMainWnd(&m_main);
    }
    void TearDown() override
    {
        AfxSetMainWnd(nullptr);
        m_main.DestroyWindow();
        CUiTest::TearDown();
    }
    CWnd m_main;
};

// Each kind of owned window, made and shown under the main window: its
// window is transient for the main window's.
TEST_F(OwnedWindow, EveryOwnedTopLevelWindowIsTransientForItsOwner)
{
    struct Kind
    {
        const char* name;
        DWORD style;
        DWORD exStyle;
    } const kinds[] = {
        {"captioned pop-up", WS_POPUP | WS_CAPTION | WS_SYSMENU, 0},
        {"frameless pop-up", WS_POPUP | WS_BORDER, 0},
        {"tool window", WS_POPUP | WS_CAPTION, WS_EX_TOOLWINDOW},
        {"overlapped window", WS_OVERLAPPEDWINDOW, 0},
    };
    for (const Kind& k : kinds) {
        SCOPED_TRACE(k.name);
        CWnd owned;
        ASSERT_TRUE(owned.CreateEx(k.exStyle, "#32770", "明细账", k.style, CRect(50, 50, 350, 250), &m_main, 0));
        owned.ShowWindow(SW_SHOW);
        ASSERT_NE(nullptr, QtWindowOf(owned.m_hWnd));
        EXPECT_EQ(QtWindowOf(m_main.m_hWnd), TransientOf(owned.m_hWnd));
        // X11 carries the link (WM_TRANSIENT_FOR) only for these kinds.
        const Qt::WindowType type = QtWindowOf(owned.m_hWnd)->type();
        EXPECT_TRUE(type == Qt::Dialog || type == Qt::Tool) << "a kind the window manager does not keep above";
        EXPECT_EQ(Qt::NonModal, ModalityOf(owned.m_hWnd)) << "a modeless window blocks nobody";
        // A style change remakes the platform window: the link stays.
        owned.ModifyStyle(0, WS_MINIMIZEBOX, SWP_FRAMECHANGED);
        owned.ShowWindow(SW_SHOW);
        EXPECT_EQ(QtWindowOf(m_main.m_hWnd), TransientOf(owned.m_hWnd)) << "after a style change";
        // So does a style change of the owner (the desktop's maximise).
        m_main.ModifyStyle(0, WS_MAXIMIZEBOX, SWP_FRAMECHANGED);
        EXPECT_EQ(QtWindowOf(m_main.m_hWnd), TransientOf(owned.m_hWnd)) << "after the owner's style change";
        m_main.ModifyStyle(WS_MAXIMIZEBOX, 0, SWP_FRAMECHANGED);
        owned.DestroyWindow();
    }
    // A window without an owner stands on nobody.
    CWnd alone;
    ASSERT_TRUE(alone.CreateEx(0, "#32770", "独立", WS_POPUP | WS_CAPTION, CRect(0, 0, 100, 100), nullptr, 0));
    alone.ShowWindow(SW_SHOW);
    EXPECT_EQ(nullptr, TransientOf(alone.m_hWnd));
    EXPECT_EQ(Qt::Window, QtWindowOf(alone.m_hWnd)->type()) << "an own window of the desktop";
    alone.DestroyWindow();
}

// A modal dialog is transient for its owner and modal to it; a modal
// dialog opened from it, with or without naming a parent, is transient for
// the modal window in front, not for the disabled main window.
TEST_F(OwnedWindow, ModalWindowsStandOnTheWindowInFront)
{
    struct Case
    {
        const char* name;
        bool bInnerNamesMain;  // the inner dialog is made with the main window as its parent
    } const cases[] = {{"inner without parent", false}, {"inner with the main window as parent", true}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        QWindow *outerOn = nullptr, *innerOn = nullptr, *outerWindow = nullptr;
        Qt::WindowModality outerModality = Qt::NonModal, innerModality = Qt::NonModal;
        bool outerIsQtModal = false;
        mx::ui::test::SetDialogScript(IDD_OWNED_INNER, [&](CWnd* d) {
            innerOn = TransientOf(d->m_hWnd);
            innerModality = ModalityOf(d->m_hWnd);
            mx::ui::test::Click(::GetDlgItem(d->m_hWnd, IDCANCEL));
        });
        mx::ui::test::SetDialogScript(IDD_OWNED_OUTER, [&](CWnd* d) {
            outerOn = TransientOf(d->m_hWnd);
            outerWindow = QtWindowOf(d->m_hWnd);
            outerModality = ModalityOf(d->m_hWnd);
            outerIsQtModal = QGuiApplication::modalWindow() == outerWindow;
            CDialog inner(IDD_OWNED_INNER, c.bInnerNamesMain ? &m_main : nullptr);
            inner.DoModal();
            mx::ui::test::Click(::GetDlgItem(d->m_hWnd, IDCANCEL));
        });
        CDialog outer(IDD_OWNED_OUTER, &m_main);
        EXPECT_EQ(IDCANCEL, outer.DoModal());
        EXPECT_EQ(QtWindowOf(m_main.m_hWnd), outerOn);
        EXPECT_EQ(Qt::WindowModal, outerModality);
        EXPECT_TRUE(outerIsQtModal) << "the window system's modal window";
        ASSERT_NE(nullptr, outerWindow);
        EXPECT_EQ(outerWindow, innerOn) << "the inner dialog opens above the outer one";
        EXPECT_EQ(Qt::WindowModal, innerModality);
        EXPECT_TRUE(::IsWindowEnabled(m_main.m_hWnd));
        mx::ui::test::ClearDialogScripts();
    }
}

// A modeless window made by code of the main window while a modal window
// stands over it (a prompt, a pop-up list) stands on the modal window.
TEST_F(OwnedWindow, WindowMadeUnderAModalWindowStandsOnIt)
{
    QWindow *popupOn = nullptr, *modalWindow = nullptr;
    mx::ui::test::SetDialogScript(IDD_OWNED_OUTER, [&](CWnd* d) {
        modalWindow = QtWindowOf(d->m_hWnd);
        CWnd popup;
        popup.CreateEx(0, "#32770", "资金赤字提示", WS_POPUP | WS_CAPTION, CRect(0, 0, 200, 100), &m_main, 0);
        popup.ShowWindow(SW_SHOWNA);
        popupOn = TransientOf(popup.m_hWnd);
        popup.DestroyWindow();
        mx::ui::test::Click(::GetDlgItem(d->m_hWnd, IDCANCEL));
    });
    CDialog outer(IDD_OWNED_OUTER, &m_main);
    outer.DoModal();
    ASSERT_NE(nullptr, modalWindow);
    EXPECT_EQ(modalWindow, popupOn);
}

}  // namespace

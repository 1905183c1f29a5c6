// The window API beside the window table: system metrics and colours (the
// offscreen screen is 1024 x 768, or the size a test sets), the cursor
// position, key states, the beep and system parameters.
#include <QtGui/QCursor>
#include <QtGui/QGuiApplication>
#include <QtGui/QScreen>
#include <QtWidgets/QApplication>

#include "UiTest.h"
#include "WndCoreInt.h"

using namespace mx::ui;
using namespace mx::ui::wndcore;

namespace {

// The screen size a test set in place of the real or offscreen one (0: none).
SIZE g_testScreen{0, 0};
// The pointer's clip rectangle (empty: none).
RECT g_clip{0, 0, 0, 0};

}  // namespace

void mx::ui::test::SetScreenSize(int cx, int cy)
{
    // A zero or negative side is stored as 0, and GetSystemMetrics uses the test size only when
    // both sides are positive. So (800, 0) drops the override altogether rather than fixing just
    // the width.
    g_testScreen = {cx > 0 ? cx : 0, cy > 0 ? cy : 0};
    // The handles are gathered before anything is sent: a WM_DISPLAYCHANGE handler may create or
    // destroy windows, which would change the table under the loop. For the same reason each
    // handle is looked up again before its own send.
    std::vector<HWND> tops;
    for (const auto& [key, w] : S().windows)
        if (IsTopLevel(*w))
            tops.push_back(w->h);
    // Read back through GetSystemMetrics rather than taken from cx and cy, so that dropping the
    // override announces the size now in force. The 32 sent with it is the colour depth in bits
    // per pixel.
    const LPARAM size = MAKELPARAM(GetSystemMetrics(SM_CXSCREEN), GetSystemMetrics(SM_CYSCREEN));
    for (HWND h : tops)
        if (Find(h))
            SendMessage(h, WM_DISPLAYCHANGE, 32, size);
}

int GetSystemMetrics(int nIndex)
{
    // Worked out once, at the first call, and kept for the life of the process. The environment
    // variable also answers for a call made before the application object exists.
    static const bool offscreen = QGuiApplication::platformName() == QLatin1String("offscreen") ||
                                  qgetenv("QT_QPA_PLATFORM").startsWith("offscreen");
    // These values stand when offscreen, before there is an application object, or when Qt reports
    // no primary screen.
    int cx = 1024, cy = 768;
    if (g_testScreen.cx > 0 && g_testScreen.cy > 0) {
        cx = g_testScreen.cx;
        cy = g_testScreen.cy;
    } else if (!offscreen && qApp)
        if (QScreen* sc = QGuiApplication::primaryScreen()) {
            cx = sc->geometry().width();
            cy = sc->geometry().height();
        }
    switch (nIndex) {
    case SM_CXSCREEN: return cx;
    case SM_CYSCREEN: return cy;
    case SM_CXVSCROLL:
    case SM_CYHSCROLL:
    case SM_CXHTHUMB: return 16;
    case SM_CYCAPTION: return 19;
    case SM_CXBORDER:
    case SM_CYBORDER: return 1;
    case SM_CXDLGFRAME:
    case SM_CYDLGFRAME: return 3;
    case SM_CXFRAME:
    case SM_CYFRAME: return 4;
    case SM_CXEDGE:
    case SM_CYEDGE: return 2;
    case SM_CXICON:
    case SM_CYICON:
    case SM_CXCURSOR:
    case SM_CYCURSOR: return 32;
    case SM_CXSMICON:
    case SM_CYSMICON: return 16;
    case SM_CXSIZE:
    case SM_CYSIZE: return 18;
    case SM_CYMENU: return 19;
    case SM_CXFULLSCREEN: return cx;
    // At 1024 x 768 this gives 768 - 28 - 19 = 721.
    case SM_CYFULLSCREEN: return cy - 28 - 19;  // less the task bar and a caption
    // A maximized window is larger by its 4 pixel sizing frame on both sides: 1024 gives 1032, and
    // the height below gives 768 - 28 + 8 = 748.
    case SM_CXMAXIMIZED: return cx + 8;
    case SM_CYMAXIMIZED: return cy - 28 + 8;
    default: return 0;
    }
}

// A fixed palette, independent of the desktop theme; an unlisted index gets the button face grey.
DWORD GetSysColor(int nIndex)
{
    switch (nIndex) {
    case COLOR_SCROLLBAR: return RGB(212, 208, 200);
    case COLOR_BACKGROUND: return RGB(58, 110, 165);
    case COLOR_ACTIVECAPTION: return RGB(10, 36, 106);
    case COLOR_INACTIVECAPTION: return RGB(128, 128, 128);
    case COLOR_MENU: return RGB(212, 208, 200);
    case COLOR_WINDOW: return RGB(255, 255, 255);
    case COLOR_WINDOWFRAME: return RGB(0, 0, 0);
    case COLOR_MENUTEXT:
    case COLOR_WINDOWTEXT:
    case COLOR_BTNTEXT: return RGB(0, 0, 0);
    case COLOR_CAPTIONTEXT:
    case COLOR_HIGHLIGHTTEXT:
    case COLOR_BTNHIGHLIGHT: return RGB(255, 255, 255);
    case COLOR_APPWORKSPACE: return RGB(128, 128, 128);
    case COLOR_HIGHLIGHT: return RGB(10, 36, 106);
    case COLOR_BTNFACE: return RGB(212, 208, 200);
    case COLOR_BTNSHADOW:
    case COLOR_GRAYTEXT: return RGB(128, 128, 128);
    case COLOR_3DDKSHADOW: return RGB(64, 64, 64);
    case COLOR_3DLIGHT: return RGB(212, 208, 200);
    case COLOR_INFOBK: return RGB(255, 255, 225);
    default: return RGB(212, 208, 200);
    }
}

BOOL GetCursorPos(LPPOINT p)
{
    if (!p)
        return FALSE;
    QPoint q = QCursor::pos();
    p->x = q.x();
    p->y = q.y();
    return TRUE;
}

BOOL SetCursorPos(int x, int y)
{
    QCursor::setPos(x, y);
    return TRUE;
}

BOOL ClipCursor(const RECT* r)
{
    // Null, empty or inverted rectangles all become the zero rectangle, which means no clip.
    // GetClipCursor can therefore test the width alone and then answers with the whole screen.
    g_clip = r && r->right > r->left && r->bottom > r->top ? *r : RECT{0, 0, 0, 0};
    return TRUE;
}

BOOL GetClipCursor(LPRECT r)
{
    if (!r)
        return FALSE;
    *r = g_clip.right > g_clip.left ? g_clip
                                    : RECT{0, 0, GetSystemMetrics(SM_CXSCREEN), GetSystemMetrics(SM_CYSCREEN)};
    return TRUE;
}

SHORT GetKeyState(int vk)
{
    // Asks the platform for the modifiers held now, not those of the last event Qt delivered.
    Qt::KeyboardModifiers m = QGuiApplication::queryKeyboardModifiers();
    Qt::MouseButtons b = QGuiApplication::mouseButtons();
    bool down = false;
    const UINT held = mx::ui::TestHeldKeys();
    switch (vk) {
    case VK_SHIFT: down = (m & Qt::ShiftModifier) || (held & MK_SHIFT); break;
    case VK_CONTROL: down = (m & Qt::ControlModifier) || (held & MK_CONTROL); break;
    case VK_MENU: down = (m & Qt::AltModifier) || (held & MK_ALT); break;
    case VK_LBUTTON: down = b & Qt::LeftButton; break;
    case VK_RBUTTON: down = b & Qt::RightButton; break;
    default: break;
    }
    // The high bit makes the result negative, so callers may test either the sign or 0x8000. The
    // low toggle bit is never set.
    return down ? static_cast<SHORT>(0x8000) : 0;
}

SHORT GetAsyncKeyState(int vk) { return GetKeyState(vk); }
BOOL MessageBeep(UINT)
{
    QApplication::beep();
    return TRUE;
}

BOOL SystemParametersInfo(UINT uiAction, UINT, PVOID pv, UINT)
{
    // The 28 is the same task bar height that GetSystemMetrics subtracts, so the two must change
    // together. A 1024 x 768 screen has the work area {0, 0, 1024, 740}.
    if (uiAction == SPI_GETWORKAREA && pv) {
        *static_cast<RECT*>(pv) = {0, 0, GetSystemMetrics(SM_CXSCREEN), GetSystemMetrics(SM_CYSCREEN) - 28};
        return TRUE;
    }
    return FALSE;
}

// Input through Qt's window system interface (QTest's window overloads), so
// that Qt routes every event as it routes a display server's.
#include "RealInput.h"

#include <QtGui/QGuiApplication>
#include <QtGui/QInputMethodEvent>
#include <QtWidgets/QApplication>
#include <QtGui/QWindow>
#include <QtTest/QTest>
#include <QtWidgets/QWidget>

#include <cstdint>

#include "MxCodePage.h"
#include "UiTest.h"

namespace {

// The result is null for a handle without a widget and for a widget whose top-level window has no
// native window yet. Callers take null to mean there is nowhere to deliver to.
QWindow* TopWindow(HWND h)
{
    QWidget* w = mx::ui::test::QtWidgetOf(h);
    return w ? w->window()->windowHandle() : nullptr;
}

QWindow* FocusWindow()
{
    if (QWindow* w = QGuiApplication::focusWindow())
        return w;
    HWND f = ::GetFocus();
    return f ? TopWindow(f) : nullptr;
}

enum class Step { Press,
                  Release,
                  Move };

// Takes screen coordinates, so the same step works for any child of the window. A step without a
// target window is dropped without failing the test.
void Mouse(HWND hTop, POINT screen, Step step, Qt::MouseButton button = Qt::LeftButton)
{
    QWindow* win = TopWindow(hTop);
    if (!win)
        return;
    // QTest wants coordinates of the window it is given: with the window's corner at (100, 100),
    // screen point (120, 130) becomes (20, 30).
    const QPoint local = win->mapFromGlobal(QPoint(screen.x, screen.y));
    switch (step) {
    case Step::Press: QTest::mousePress(win, button, Qt::NoModifier, local); break;
    case Step::Release: QTest::mouseRelease(win, button, Qt::NoModifier, local); break;
    case Step::Move: QTest::mouseMove(win, local); break;
    }
}

POINT Screen(HWND h, int x, int y)
{
    POINT p{x, y};
    ::ClientToScreen(h, &p);
    return p;
}

}  // namespace

namespace realinput {

void MousePressAt(HWND hTop, POINT screen) { Mouse(hTop, screen, Step::Press); }
void MouseReleaseAt(HWND hTop, POINT screen) { Mouse(hTop, screen, Step::Release); }
void MouseMoveAt(HWND hTop, POINT screen) { Mouse(hTop, screen, Step::Move); }
void MousePress(HWND h, int x, int y) { Mouse(h, Screen(h, x, y), Step::Press); }
void MouseRelease(HWND h, int x, int y) { Mouse(h, Screen(h, x, y), Step::Release); }
void MouseMove(HWND h, int x, int y) { Mouse(h, Screen(h, x, y), Step::Move); }

void MouseClick(HWND h, int x, int y)
{
    MousePress(h, x, y);
    // The press may have destroyed the window, and then its client point can no longer be turned
    // into a screen point.
    if (::IsWindow(h))
        MouseRelease(h, x, y);
}

void MouseRightClick(HWND h, int x, int y)
{
    Mouse(h, Screen(h, x, y), Step::Press, Qt::RightButton);
    if (::IsWindow(h))
        Mouse(h, Screen(h, x, y), Step::Release, Qt::RightButton);
}

void KeyClick(UINT vk, UINT nKeys)
{
    Qt::KeyboardModifiers held = Qt::NoModifier;
    if (nKeys & MK_SHIFT)
        held |= Qt::ShiftModifier;
    if (nKeys & MK_CONTROL)
        held |= Qt::ControlModifier;
    // With no window to take it, the key is dropped silently.
    if (QWindow* w = FocusWindow())
        QTest::keyClick(w, static_cast<Qt::Key>(mx::ui::test::QtKeyOfVirtualKey(vk)), held);
}

void KeyClicks(LPCSTR lpszText)
{
    const QString text = QString::fromUtf8(mx::ToUtf8(lpszText ? lpszText : ""));
    // Steps through UTF-16 units and asks for the focus window again each time, since a typed
    // character may move the focus or close the window.
    for (QChar c : text) {
        QWindow* w = FocusWindow();
        if (!w)
            return;
        const char16_t u = c.unicode();
        Qt::Key key = Qt::Key_unknown;
        // Qt numbers its letter keys by the capitals, so 'c' gives Key_A + 2 = Key_C. The
        // characters of the next branch have the same code in Qt as in ASCII; the rest stay
        // Key_unknown and carry only their text.
        if (u >= 'a' && u <= 'z')
            key = static_cast<Qt::Key>(Qt::Key_A + (u - 'a'));
        else if ((u >= 'A' && u <= 'Z') || (u >= '0' && u <= '9') || u == ' ' || u == '.' || u == '-')
            key = static_cast<Qt::Key>(u);
        QTest::sendKeyEvent(QTest::Click, w, key, QString(c), Qt::NoModifier);
    }
}

void InputMethodCommit(LPCSTR lpszText)
{
    const auto focus = reinterpret_cast<std::uintptr_t>(::GetFocus());
    QWidget* target = nullptr;
    for (QWidget* w : QApplication::allWidgets())
        if (w->property("mxHwnd").toULongLong() == focus)
            target = w;
    if (!target)
        return;
    QInputMethodEvent commit;
    commit.setCommitString(QString::fromUtf8(mx::ToUtf8(lpszText ? lpszText : "")));
    // sendEvent returns after the widget has handled the event, so the event may live on the
    // stack.
    QCoreApplication::sendEvent(target, &commit);
}

}  // namespace realinput

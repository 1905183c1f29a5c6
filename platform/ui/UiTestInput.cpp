// Headless input in single steps: mouse presses, moves and releases at
// client points with the buttons and modifier keys a user would hold, and
// keys pressed or released alone, each as a Qt input event, so that the
// message filters and the window procedure see what a user's input makes.
#include <QtCore/QCoreApplication>
#include <QtCore/QPointer>
#include <QtGui/QCursor>
#include <QtGui/QKeyEvent>
#include <QtGui/QMouseEvent>
#include <QtWidgets/QComboBox>
#include <QtWidgets/QLineEdit>
#include <QtWidgets/QPlainTextEdit>

#include "UiInt.h"
#include "UiTest.h"

// Turns single test steps into Qt events sent straight to a widget: mouse steps go through
// SendMouse, key steps through SendKeyStep. Both look the widget up from the window handle on each
// call and do nothing when there is none. The modifiers set by HoldKeys stay in one static word
// that both paths read, so they apply to later steps until HoldKeys changes them. Delivery is by
// sendEvent, so the handlers have run when a step returns.
UINT& mx::ui::TestHeldKeys()
{
    static UINT held = 0;
    return held;
}

namespace {

using namespace mx::ui;

Qt::KeyboardModifiers Modifiers(UINT keys)
{
    Qt::KeyboardModifiers m = Qt::NoModifier;
    if (keys & MK_SHIFT)
        m |= Qt::ShiftModifier;
    if (keys & MK_CONTROL)
        m |= Qt::ControlModifier;
    if (keys & MK_ALT)
        m |= Qt::AltModifier;
    return m;
}

Qt::MouseButtons Buttons(UINT keys)
{
    Qt::MouseButtons b = Qt::NoButton;
    if (keys & MK_LBUTTON)
        b |= Qt::LeftButton;
    if (keys & MK_RBUTTON)
        b |= Qt::RightButton;
    return b;
}

void SendMouse(HWND h, QEvent::Type type, int x, int y, UINT keys)
{
    QWidget* w = WidgetOf(h);
    if (!w)
        return;
    QPoint p(x, y);
    // The caller's point counts from the client area but the widget's from its outer edge: with
    // margins of 2, client point (10, 5) becomes widget point (12, 7).
    if (IsHostWindow(Get(h)) && (Get(h).style & WS_CHILD)) {
        RECT m = NonClientMargins(Get(h));
        p += QPoint(m.left, m.top);
    }
    // A press or release goes to the child widget under the point, with the point mapped to that
    // child. A move, or any step while a window has the capture, stays with the window itself.
    if (QWidget* c = w->childAt(p); c && type != QEvent::MouseMove && !GetCapture()) {
        p = c->mapFrom(w, p);
        w = c;
    }
    const QPoint global = w->mapToGlobal(p);
    // The cursor moves before the event is sent, so a handler that asks for its position finds
    // this step's point.
    QCursor::setPos(global);
    const Qt::MouseButton button = type == QEvent::MouseMove ? Qt::NoButton : Qt::LeftButton;
    QMouseEvent e(type, p, global, button, Buttons(keys), Modifiers(keys | TestHeldKeys()));
    QCoreApplication::sendEvent(w, &e);
}

void SendKeyStep(HWND h, UINT vk, bool press)
{
    QWidget* t = WidgetOf(h);
    if (!t)
        return;
    if (auto* c = qobject_cast<QComboBox*>(t); c && c->lineEdit())
        t = c->lineEdit();
    else if (auto* te = qobject_cast<QPlainTextEdit*>(t))
        t = te->viewport();
    const UINT held = TestHeldKeys();
    QString text;
    // With Ctrl or Alt held the text stays empty. Otherwise key 65 gives "A" with Shift and 65 +
    // 32 = 97, "a", without it.
    if (!(held & (MK_CONTROL | MK_ALT))) {
        if (vk == VK_RETURN)
            text = QStringLiteral("\r");
        else if (vk == VK_ESCAPE)
            text = QStringLiteral("\x1b");
        else if (vk == VK_TAB)
            text = QStringLiteral("\t");
        else if (vk == VK_SPACE || (vk >= '0' && vk <= '9'))
            text = QString(QChar(static_cast<char16_t>(vk)));
        else if (vk >= 'A' && vk <= 'Z')
            text = QString(QChar(static_cast<char16_t>((held & MK_SHIFT) ? vk : vk + 32)));
    }
    Qt::KeyboardModifiers mods = Modifiers(held);
    if (vk >= VK_NUMPAD0 && vk <= VK_NUMPAD9) {
        mods |= Qt::KeypadModifier;
        if (!(held & (MK_CONTROL | MK_ALT)))
            text = QString(QChar(static_cast<char16_t>('0' + (vk - VK_NUMPAD0))));
    }
    QKeyEvent e(press ? QEvent::KeyPress : QEvent::KeyRelease, QtKeyOf(vk), mods, text);
    QCoreApplication::sendEvent(t, &e);
}

}  // namespace

namespace mx::ui::test {

void MouseDown(HWND h, int x, int y, UINT keys) { SendMouse(h, QEvent::MouseButtonPress, x, y, keys | MK_LBUTTON); }
void MouseMoveTo(HWND h, int x, int y, UINT keys) { SendMouse(h, QEvent::MouseMove, x, y, keys); }
// Qt's button state is the one after the event, so a release drops the left button where a press
// adds it.
void MouseUp(HWND h, int x, int y, UINT keys) { SendMouse(h, QEvent::MouseButtonRelease, x, y, keys & ~MK_LBUTTON); }
void MouseDoubleDown(HWND h, int x, int y, UINT keys)
{
    SendMouse(h, QEvent::MouseButtonDblClick, x, y, keys | MK_LBUTTON);
}
QWidget* QtWidgetOf(HWND h) { return WidgetOf(h); }
int QtKeyOfVirtualKey(UINT vk) { return QtKeyOf(vk); }
void HoldKeys(UINT keys) { TestHeldKeys() = keys & (MK_SHIFT | MK_CONTROL | MK_ALT); }
void KeyDown(HWND h, UINT vk) { SendKeyStep(h, vk, true); }
void KeyUp(HWND h, UINT vk) { SendKeyStep(h, vk, false); }

}  // namespace mx::ui::test

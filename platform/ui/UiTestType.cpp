// Typing a text into a window key by key through Qt, for tests of windows
// that read their characters themselves (WM_CHAR) rather than through an
// edit child.
#include <QtCore/QCoreApplication>
#include <QtGui/QKeyEvent>
#include <QtWidgets/QComboBox>
#include <QtWidgets/QLineEdit>
#include <QtWidgets/QPlainTextEdit>

#include "MxCodePage.h"
#include "UiInt.h"
#include "UiTest.h"

namespace {

// The Qt key of a one-byte character that has a key of its own, else
// Key_unknown (the window then hears only the character).
int KeyOfChar(unsigned char c)
{
    if (c >= 'a' && c <= 'z')
        return Qt::Key_A + (c - 'a');
    if (c >= 'A' && c <= 'Z')
        return Qt::Key_A + (c - 'A');
    if (c >= '0' && c <= '9')
        return Qt::Key_0 + (c - '0');
    if (c == ' ')
        return Qt::Key_Space;
    return Qt::Key_unknown;
}

}  // namespace

namespace mx::ui::test {

void TypeChars(HWND h, LPCSTR lpszText)
{
    if (!lpszText)
        return;
    const std::string_view text(lpszText);
    for (std::size_t at = 0; at < text.size();) {
        QWidget* t = mx::ui::WidgetOf(h);
        if (!t)
            return;
        if (auto* c = qobject_cast<QComboBox*>(t); c && c->lineEdit())
            t = c->lineEdit();
        else if (auto* te = qobject_cast<QPlainTextEdit*>(t))
            t = te->viewport();
        const std::size_t next = mx::NextChar(text, at);
        const std::string_view ch = text.substr(at, next - at);
        const QString q = mx::ui::ToQ(ch);
        const int key = ch.size() == 1 ? KeyOfChar(static_cast<unsigned char>(ch[0])) : Qt::Key_unknown;
        QKeyEvent press(QEvent::KeyPress, key, Qt::NoModifier, q);
        QCoreApplication::sendEvent(t, &press);
        if (mx::ui::WidgetOf(h)) {
            QKeyEvent release(QEvent::KeyRelease, key, Qt::NoModifier, q);
            QCoreApplication::sendEvent(mx::ui::WidgetOf(h), &release);
        }
        at = next;
    }
}

}  // namespace mx::ui::test

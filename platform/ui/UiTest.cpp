// Headless driving of windows: dialog scripts by template id or run-time
// class, user actions delivered as Qt input events (so they pass the message
// filters and reach the dialog as a user's would), and PNG rendering.
#include <QtCore/QCoreApplication>
#include <QtCore/QDir>
#include <QtCore/QFileInfo>
#include <QtGui/QKeyEvent>
#include <QtGui/QMouseEvent>
#include <QtGui/QPainter>
#include <QtWidgets/QAbstractItemView>
#include <QtWidgets/QCalendarWidget>
#include <QtWidgets/QComboBox>
#include <QtWidgets/QLineEdit>
#include <QtWidgets/QListWidget>
#include <QtWidgets/QPlainTextEdit>
#include <QtWidgets/QTabBar>
#include <QtWidgets/QTableView>
#include <QtWidgets/QTreeWidget>
#include <QtWidgets/QWidget>

#include <map>

#include "MxCodePage.h"
#include "UiApp.h"
#include "UiInt.h"
#include "UiTest.h"

namespace {

// Scripts by dialog template id and by run-time class name, and the notes that RunDialogScript
// leaves for the test to read.
struct Scripts
{
    std::map<UINT, mx::ui::test::DialogScript> byId;
    std::map<std::string, mx::ui::test::DialogScript> byClass;
    std::vector<std::string> notes;
};

Scripts& S()
{
    static auto* s = new Scripts;  // outlives static destructors
    return *s;
}

// The widget that keyboard input goes to: the line edit inside an editable combo box, or the
// viewport of a multi-line edit, from which Qt passes unaccepted keys up to the edit itself.
QWidget* InputTarget(HWND h)
{
    QWidget* w = mx::ui::WidgetOf(h);
    if (!w)
        return nullptr;
    if (auto* c = qobject_cast<QComboBox*>(w); c && c->lineEdit())
        return c->lineEdit();
    if (auto* te = qobject_cast<QPlainTextEdit*>(w))
        return te->viewport();
    return w;
}

void SendKey(QWidget* t, int key, const QString& text, Qt::KeyboardModifiers mods = Qt::NoModifier)
{
    QKeyEvent press(QEvent::KeyPress, key, mods, text);
    QCoreApplication::sendEvent(t, &press);
    QKeyEvent release(QEvent::KeyRelease, key, mods, text);
    QCoreApplication::sendEvent(t, &release);
}

}  // namespace

// A script for the dialog's class wins over one for its template id. The script is copied out of
// its table first, so it may set or clear scripts while it runs.
bool mx::ui::RunDialogScript(CWnd* pDlg, UINT nTemplateId)
{
    mx::ui::test::DialogScript script;
    for (CRuntimeClass* rc = pDlg->GetRuntimeClass(); rc && !script; rc = rc->m_pfnGetBaseClass ? rc->m_pfnGetBaseClass() : nullptr) {
        auto it = S().byClass.find(rc->m_lpszClassName);
        if (it != S().byClass.end())
            script = it->second;
        if (rc == RUNTIME_CLASS(CWnd))
            break;
        break;  // only the object's own class: a base-class script would catch every dialog
    }
    if (!script) {
        auto it = S().byId.find(nTemplateId);
        if (it != S().byId.end())
            script = it->second;
    }
    if (!script)
        return false;
    // Delivers what the dialog's creation left waiting, so the script meets the dialog after those
    // messages.
    PumpMessages();
    script(pDlg);
    // A script is expected to end its dialog. One that does not leaves a note and the dialog as it
    // is; the answer is still true, because a script ran.
    if (pDlg->m_hWnd && pDlg->ContinueModal())
        S().notes.push_back("dialog " + std::to_string(nTemplateId) + " left open by its script");
    return true;
}

namespace mx::ui::test {

// Setting a script again for the same id or class replaces the earlier one.
void SetDialogScript(UINT id, DialogScript s) { S().byId[id] = std::move(s); }
void SetDialogScript(const char* cls, DialogScript s) { S().byClass[cls ? cls : ""] = std::move(s); }

void ClearDialogScripts()
{
    S().byId.clear();
    S().byClass.clear();
}

std::vector<std::string>& Notes() { return S().notes; }

// Replaces the content as a user would: focus, select everything, then type, so that the first
// character overwrites the old text. An empty text sends no key and leaves the old content
// selected.
void TypeText(HWND h, LPCSTR text)
{
    QWidget* t = InputTarget(h);
    if (!t)
        return;
    SetFocus(h);
    if (auto* le = qobject_cast<QLineEdit*>(t))
        le->selectAll();
    else if (auto* te = qobject_cast<QPlainTextEdit*>(WidgetOf(h)))
        te->selectAll();
    QString q = ToQ(text ? text : "");
    for (QChar ch : q) {
        // Qt has one key code for both cases of a letter: 'c' and 'C' both give Key_A + 2, and the
        // capital also carries Shift. A character outside these ranges, such as '.', is told by
        // its text alone.
        int key = Qt::Key_unknown;
        ushort u = ch.unicode();
        if (u >= 'a' && u <= 'z')
            key = Qt::Key_A + (u - 'a');
        else if (u >= 'A' && u <= 'Z')
            key = Qt::Key_A + (u - 'A');
        else if (u >= '0' && u <= '9')
            key = Qt::Key_0 + (u - '0');
        else if (u == ' ')
            key = Qt::Key_Space;
        SendKey(t, key, QString(ch), (u >= 'A' && u <= 'Z') ? Qt::ShiftModifier : Qt::NoModifier);
        // A key may make the program destroy the window, and t with it, so this is checked before
        // the next character.
        if (!IsWindow(h))
            return;
    }
}

// Takes client coordinates of the window and sends press and release straight to the widget,
// without moving the real pointer.
void MouseClick(HWND h, int x, int y, bool right)
{
    QWidget* w = WidgetOf(h);
    if (!w)
        return;
    Window& win = Get(h);
    QPoint p(x, y);
    // A child host window keeps its border inside its widget, so client coordinates start further
    // in: with margins of 2 on the left and top, client point (10, 5) is widget point (12, 7).
    if (IsHostWindow(win) && (win.style & WS_CHILD)) {
        RECT m = NonClientMargins(win);
        p += QPoint(m.left, m.top);
    }
    // The deepest widget under the point takes the click, as under a real mouse.
    if (QWidget* c = w->childAt(p)) {
        p = c->mapFrom(w, p);
        w = c;
    }
    // The press may destroy the widget; the guard then turns null and the release is dropped.
    QPointer<QWidget> guard(w);
    Qt::MouseButton b = right ? Qt::RightButton : Qt::LeftButton;
    QMouseEvent press(QEvent::MouseButtonPress, p, w->mapToGlobal(p), b, b, Qt::NoModifier);
    QCoreApplication::sendEvent(w, &press);
    if (!guard)
        return;
    // Qt reports the buttons still held after the event, so a release names its button but holds
    // none.
    QMouseEvent release(QEvent::MouseButtonRelease, p, w->mapToGlobal(p), b, Qt::NoButton, Qt::NoModifier);
    QCoreApplication::sendEvent(w, &release);
}

// Sends what a real double-click does: press, release, double-click, release. The widget is looked
// up again after the first click, which may have closed the window.
void DoubleClick(HWND h, int x, int y)
{
    MouseClick(h, x, y);
    QWidget* w = WidgetOf(h);
    if (!w)
        return;
    QPoint p(x, y);
    // The same widget as the click takes the double-click (a tree's or a
    // list's viewport, for instance).
    if (QWidget* c = w->childAt(p)) {
        p = c->mapFrom(w, p);
        w = c;
    }
    QPointer<QWidget> guard(w);
    QMouseEvent dbl(QEvent::MouseButtonDblClick, p, w->mapToGlobal(p), Qt::LeftButton, Qt::LeftButton, Qt::NoModifier);
    QCoreApplication::sendEvent(w, &dbl);
    QMouseEvent release(QEvent::MouseButtonRelease, p, w->mapToGlobal(p), Qt::LeftButton, Qt::NoButton, Qt::NoModifier);
    // The release goes out only if both the widget and the window survived the double-click.
    if (guard && WidgetOf(h))
        QCoreApplication::sendEvent(w, &release);
}

// The window may be the calendar itself or a control that contains one. Answers whether a cell for
// the day was found, not what the clicks led to.
bool DoubleClickCalendarDay(HWND h, int day)
{
    QWidget* w = WidgetOf(h);
    auto* cal = qobject_cast<QCalendarWidget*>(w);
    if (!cal && w)
        cal = w->findChild<QCalendarWidget*>();
    auto* view = cal ? cal->findChild<QTableView*>() : nullptr;
    if (!view || !view->model())
        return false;
    // Days of the months before and after show too: the first date row
    // holds only late days of the month before, the last rows only early
    // days of the month after.
    QAbstractItemModel* m = view->model();
    QModelIndex hit;
    const QString text = QString::number(day);
    // The inner break leaves only the column loop; the test on hit ends the row loop.
    for (int r = 0; r < m->rowCount() && !hit.isValid(); ++r)
        for (int c = 0; c < m->columnCount(); ++c) {
            const QModelIndex i = m->index(r, c);
            if (m->data(i, Qt::DisplayRole).toString() != text)
                continue;
            // A late day found in the first date row belongs to the month before, so for day 30
            // the search goes on below it. For day 3 the first match is right, because the next
            // month's 3 comes further down.
            if (day < 15 || r > 1) {
                hit = i;
                break;
            }
        }
    if (!hit.isValid())
        return false;
    QWidget* port = view->viewport();
    const QPoint p = view->visualRect(hit).center();
    QPointer<QWidget> guard(port);
    const QEvent::Type steps[] = {QEvent::MouseButtonPress, QEvent::MouseButtonRelease, QEvent::MouseButtonDblClick,
                                  QEvent::MouseButtonRelease};
    for (QEvent::Type t : steps) {
        // An earlier step may have closed the calendar, for instance when the first click already
        // picks the day.
        if (!guard)
            break;
        const Qt::MouseButtons held = t == QEvent::MouseButtonRelease ? Qt::NoButton : Qt::LeftButton;
        QMouseEvent e(t, p, port->mapToGlobal(p), Qt::LeftButton, held, Qt::NoModifier);
        QCoreApplication::sendEvent(port, &e);
    }
    return true;
}

// The point is half the widget's size: a widget of 80 by 24 gives (40, 12), which MouseClick takes
// as a client point.
void Click(HWND h)
{
    QWidget* w = WidgetOf(h);
    if (!w)
        return;
    MouseClick(h, w->width() / 2, w->height() / 2);
}

void SelectItem(HWND h, int i)
{
    QWidget* w = WidgetOf(h);
    if (auto* c = qobject_cast<QComboBox*>(w)) {
        c->setCurrentIndex(i);
        // Qt emits activated only for a choice by the user, not for setCurrentIndex, so it is
        // emitted here to make the selection count as one.
        emit c->activated(i);
    } else if (auto* l = qobject_cast<QListWidget*>(w)) {
        // In a list with multiple selection the item is toggled, so selecting it twice clears it
        // again; an index out of range does nothing there.
        if (l->selectionMode() == QAbstractItemView::SingleSelection)
            l->setCurrentRow(i);
        else if (QListWidgetItem* it = l->item(i))
            it->setSelected(!it->isSelected());
    } else if (auto* t = qobject_cast<QTabBar*>(w))
        t->setCurrentIndex(i);
    else if (auto* tv = qobject_cast<QTreeWidget*>(w)) {
        // Reaches top-level items only; an index without an item leaves the current one unchanged.
        if (QTreeWidgetItem* it = tv->topLevelItem(i))
            tv->setCurrentItem(it);
    }
}

// Keys that produce a character carry it as text, as a keyboard's events do; all others go with
// the key code alone.
void PressKey(HWND h, UINT vk)
{
    QWidget* t = InputTarget(h);
    if (!t)
        return;
    QString text;
    switch (vk) {
    case VK_RETURN: text = QStringLiteral("\r"); break;
    case VK_ESCAPE: text = QStringLiteral("\x1b"); break;
    case VK_TAB: text = QStringLiteral("\t"); break;
    case VK_SPACE: text = QStringLiteral(" "); break;
    case VK_BACK: text = QStringLiteral("\b"); break;
    default: break;
    }
    SendKey(t, QtKeyOf(vk), text);
}

bool RenderToPng(HWND h, LPCSTR path)
{
    QWidget* w = WidgetOf(h);
    if (!w || !path)
        return false;
    // Lets pending messages change the window before its picture is taken.
    PumpMessages();
    Window& win = Get(h);
    QPixmap client = w->grab();
    // The grab of a top-level window lacks the frame, so the image grows by the margins: a client
    // of 300 by 200 with margins 3, 22, 3, 3 gives 306 by 225. For a child the grab is used as it
    // is.
    RECT m = (win.style & WS_CHILD) ? RECT{0, 0, 0, 0} : NonClientMargins(win);
    QImage img(client.width() + m.left + m.right, client.height() + m.top + m.bottom, QImage::Format_RGB32);
    img.fill(QColor(212, 208, 200));
    QPainter p(&img);
    // A caption makes the top margin larger than the left one; equal margins, or a child's zeros,
    // draw none.
    if (m.top > m.left) {
        // The frame and caption the window system would draw.
        int cap = GetSystemMetrics(SM_CYCAPTION);
        // The caption ends where the client area starts, or one menu height above that: with a top
        // margin of 42, a caption of 19 and a menu of 20 it starts at 3.
        QRect cr(m.left, m.top - cap - (win.menu ? GetSystemMetrics(SM_CYMENU) : 0), img.width() - m.left - m.right, cap);
        QLinearGradient g(cr.topLeft(), cr.topRight());
        g.setColorAt(0, QColor(10, 36, 106));
        g.setColorAt(1, QColor(166, 202, 240));
        p.fillRect(cr, g);
        p.setPen(Qt::white);
        QFont f = p.font();
        f.setBold(true);
        p.setFont(f);
        p.drawText(cr.adjusted(4, 0, 0, 0), Qt::AlignVCenter | Qt::AlignLeft, ToQ(win.text));
    }
    p.drawPixmap(m.left, m.top, client);
    // The painter must let go of the image before the image is copied, replaced or saved.
    p.end();
    if (win.hasRegion) {
        // Outside its region the window shows nothing: transparent pixels.
        QImage shaped(img.size(), QImage::Format_ARGB32);
        shaped.fill(Qt::transparent);
        QPainter sp(&shaped);
        // The region is in window coordinates, as is the image with its frame, so it can clip
        // without an offset.
        sp.setClipRegion(win.region);
        sp.drawImage(0, 0, img);
        sp.end();
        img = shaped;
    }
    QString qpath = ToQ(path);
    // QImage::save does not create folders, so the path is made first.
    QDir().mkpath(QFileInfo(qpath).absolutePath());
    return img.save(qpath, "PNG");
}

// With MX_TEST_OUT "/out" and MX_TEST_TMP "/tmp/case1" the folder is "/out/case1". MX_TEST_TMP
// alone has no effect: the folder is then testout, next to the program's own folder.
std::string OutputFolder()
{
    // Under CTest each case has a folder of its own there (named as its
    // $MX_TEST_TMP), since the cases of one program run side by side.
    QByteArray env = qgetenv("MX_TEST_OUT");
    const QByteArray tmp = qgetenv("MX_TEST_TMP");
    QString dir;
    if (!env.isEmpty() && !tmp.isEmpty())
        dir = QString::fromUtf8(env) + QLatin1Char('/') + QFileInfo(QString::fromUtf8(tmp)).fileName();
    else if (!env.isEmpty())
        dir = QString::fromUtf8(env);
    else
        dir = QCoreApplication::applicationDirPath() + QStringLiteral("/../testout");
    QDir().mkpath(dir);
    return mx::FromUtf8(QDir(dir).absolutePath().toUtf8().toStdString());
}

}  // namespace mx::ui::test

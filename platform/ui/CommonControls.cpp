// The common controls on Qt widgets: tree (with images), list view (report
// view), tab, progress bar, up-down with buddy, date picker, month calendar,
// tool bar with tooltips and status bar, each family in its own file (Comm*).
// Here: what they share and the dispatch of messages and widgets by kind.
// Their procedures answer the control messages; user actions become WM_NOTIFY
// or WM_COMMAND as the window system sends them.
#include <QtGui/QPixmap>

#include <cstring>

#include "CommonControlsInt.h"
#include "MxCodePage.h"

namespace mx::ui {

LRESULT CopyOut(const std::string& t, LPSTR buf, int n)
{
    if (!buf || n <= 0)
        return static_cast<LRESULT>(t.size());
    std::string c = mx::CutBytes(t, static_cast<size_t>(n - 1));
    std::memcpy(buf, c.c_str(), c.size() + 1);
    return static_cast<LRESULT>(c.size());
}

QIcon IconOf(HIMAGELIST l, int i)
{
    QImage* img = l ? MxImageListImage(l, i) : nullptr;
    return img ? QIcon(QPixmap::fromImage(*img)) : QIcon();
}

LRESULT CommonControlProc(HWND h, UINT msg, WPARAM wp, LPARAM lp)
{
    Window* w = Find(h);
    if (!w || !w->widget)
        return DefWindowProc(h, msg, wp, lp);
    switch (w->kind)
    {
    case Kind::Tree: return TreeProc(h, msg, wp, lp);
    case Kind::ListView: return ListViewProc(h, msg, wp, lp);
    case Kind::Tab: return TabProc(h, msg, wp, lp);
    case Kind::Progress: return ProgressProc(h, msg, wp, lp);
    case Kind::UpDown: return UpDownProc(h, msg, wp, lp);
    case Kind::DatePick: return DatePickProc(h, msg, wp, lp);
    case Kind::MonthCal: return MonthCalProc(h, msg, wp, lp);
    case Kind::ToolBar: return ToolBarProc(h, msg, wp, lp);
    case Kind::StatusBar: return StatusProc(h, msg, wp, lp);
    default: return DefWindowProc(h, msg, wp, lp);
    }
}

QWidget* CreateCommonControl(Window& w, QWidget* parent)
{
    switch (w.kind)
    {
    case Kind::Tree: return CreateTree(w, parent);
    case Kind::ListView: return CreateListView(w, parent);
    case Kind::Tab: return CreateTab(w, parent);
    case Kind::Progress: return CreateProgress(w, parent);
    case Kind::UpDown: return CreateUpDown(w, parent);
    case Kind::DatePick: return CreateDatePick(w, parent);
    case Kind::MonthCal: return CreateMonthCal(w, parent);
    case Kind::ToolBar: return CreateToolBar(w, parent);
    case Kind::StatusBar: return CreateStatus(w, parent);
    default: return CreateHostWidget(w, parent);
    }
}

void ApplyCommonText(Window& w)
{
    if (w.kind == Kind::StatusBar && w.widget)
        w.widget->update();
}

}  // namespace mx::ui

// The kinds of built-in windows as rows of one table: the system class of
// each, the procedure that answers its messages, the widget it gets, and how
// texts and styles changed through the window API reach the widget; fonts and
// the common style bits are the same for every kind.
#include <QtWidgets/QAbstractButton>
#include <QtWidgets/QLabel>
#include <QtWidgets/QWidget>

#include <iterator>
#include <span>

#include "CommonControlsInt.h"
#include "Dialog.h"
#include "MxCodePage.h"

namespace mx::ui {

namespace {

// A common control's procedure answers only a window of its own kind that
// has its widget; a window of another class that calls it (a superclass) or
// one whose widget is gone gets the default procedure.
template <Kind K, WNDPROC P>
LRESULT CommonProc(HWND h, UINT msg, WPARAM wp, LPARAM lp)
{
    Window* w = Find(h);
    if (!w || !w->widget || w->kind != K)
        return DefWindowProc(h, msg, wp, lp);
    return P(h, msg, wp, lp);
}

// A window of a registered class or a dialog shows its text as the title of
// a top-level window.
void TitleText(Window& w)
{
    if (!(w.style & WS_CHILD))
        w.widget->setWindowTitle(ToQ(w.text));
}

void ButtonText(Window& w) { static_cast<QAbstractButton*>(w.widget.data())->setText(MnemonicText(w.text, true)); }

void StaticText(Window& w)
{
    static_cast<QLabel*>(w.widget.data())->setText(MnemonicText(w.text, (w.style & SS_NOPREFIX) != 0));
}

// The dialog class has no background brush (DefDlgProc erases with the brush
// WM_CTLCOLORDLG answers) and 30 bytes of window words.
void DialogClass(WNDCLASS& wc)
{
    wc.hbrBackground = nullptr;
    wc.cbWndExtra = 30;
}

// A status bar paints its first part's text from the window text.
void StatusText(Window& w) { w.widget->update(); }

// The rows, in the order of Kind.
constexpr KindRow kRows[] = {
    {Kind::Custom, nullptr, &DefWindowProc, &CreateHostWidget, &TitleText, nullptr, true, nullptr},
    {Kind::Dialog, "#32770", &DefDlgProc, &CreateHostWidget, &TitleText, nullptr, true, &DialogClass},
    {Kind::Button, "BUTTON", &ButtonProc, &CreateButton, &ButtonText, &ApplyButtonStyle, false, nullptr},
    {Kind::Edit, "EDIT", &EditProc, &CreateEdit, &SetEditWidgetText, &ApplyEditStyle, false, nullptr},
    {Kind::Static, "STATIC", &StaticProc, &CreateStatic, &StaticText, &ApplyStaticStyle, false, nullptr},
    {Kind::Combo, "COMBOBOX", &ComboProc, &CreateCombo, nullptr, nullptr, false, nullptr},
    {Kind::ListBox, "LISTBOX", &ListBoxProc, &CreateListBox, nullptr, nullptr, false, nullptr},
    {Kind::ScrollBar, "SCROLLBAR", &ScrollBarProc, &CreateScrollBar, nullptr, nullptr, false, nullptr},
    {Kind::Tree, "SysTreeView32", &CommonProc<Kind::Tree, &TreeProc>, &CreateTree, nullptr, nullptr, false, nullptr},
    {Kind::ListView, "SysListView32", &CommonProc<Kind::ListView, &ListViewProc>, &CreateListView, nullptr, nullptr,
     false, nullptr},
    {Kind::Tab, "SysTabControl32", &CommonProc<Kind::Tab, &TabProc>, &CreateTab, nullptr, nullptr, false, nullptr},
    {Kind::Progress, "msctls_progress32", &CommonProc<Kind::Progress, &ProgressProc>, &CreateProgress, nullptr, nullptr,
     false, nullptr},
    {Kind::UpDown, "msctls_updown32", &CommonProc<Kind::UpDown, &UpDownProc>, &CreateUpDown, nullptr, nullptr, false,
     nullptr},
    {Kind::DatePick, "SysDateTimePick32", &CommonProc<Kind::DatePick, &DatePickProc>, &CreateDatePick, nullptr, nullptr,
     false, nullptr},
    {Kind::MonthCal, "SysMonthCal32", &CommonProc<Kind::MonthCal, &MonthCalProc>, &CreateMonthCal, nullptr, nullptr,
     false, nullptr},
    {Kind::ToolBar, "ToolbarWindow32", &CommonProc<Kind::ToolBar, &ToolBarProc>, &CreateToolBar, nullptr, nullptr,
     false, nullptr},
    {Kind::StatusBar, "msctls_statusbar32", &CommonProc<Kind::StatusBar, &StatusProc>, &CreateStatus, &StatusText,
     nullptr, false, nullptr},
    {Kind::Animate, "SysAnimate32", &CommonProc<Kind::Animate, &AnimateProc>, &CreateAnimate, nullptr, nullptr, false,
     nullptr},
    // A tool-tip window is a plain window here; the tool bar shows its own tips.
    {Kind::ToolTip, "tooltips_class32", &DefWindowProc, &CreateHostWidget, nullptr, nullptr, false, nullptr},
};

constexpr bool RowsInKindOrder()
{
    for (size_t i = 0; i < std::size(kRows); ++i)
        if (static_cast<size_t>(kRows[i].kind) != i)
            return false;
    return std::size(kRows) == static_cast<size_t>(Kind::ToolTip) + 1;
}
static_assert(RowsInKindOrder(), "one row per Kind, in the order of the enum");

}  // namespace

std::span<const KindRow> KindRows() { return kRows; }

const KindRow& RowOf(Kind kind) { return kRows[static_cast<size_t>(kind)]; }

Kind KindOfClass(std::string_view name)
{
    for (const KindRow& r : kRows)
        if (r.className && mx::CompareNoCase(name, r.className) == 0)
            return r.kind;
    return Kind::Custom;
}

WNDPROC ControlProc(Kind kind) { return RowOf(kind).proc; }

QWidget* CreateControlWidget(Window& w, QWidget* parent) { return RowOf(w.kind).create(w, parent); }

void ApplyTextToWidget(Window& w)
{
    if (w.widget && RowOf(w.kind).applyText)
        RowOf(w.kind).applyText(w);
}

void ApplyFontToWidget(Window& w)
{
    if (w.widget && w.font) {
        w.widget->setFont(QFontOf(w.font, ScreenDpi()));
        w.widget->update();
    }
}

void OnStyleChanged(Window& w, DWORD oldStyle, DWORD oldExStyle)
{
    if (!w.widget)
        return;
    DWORD changed = (w.style ^ oldStyle);
    if ((changed & WS_DISABLED) && (w.style & WS_CHILD))
        w.widget->setEnabled(!(w.style & WS_DISABLED));
    if (changed & WS_VISIBLE)
        w.widget->setVisible(w.style & WS_VISIBLE);
    if (!(w.style & WS_CHILD) && ((changed & (WS_CAPTION | WS_SYSMENU | WS_MINIMIZEBOX | WS_MAXIMIZEBOX)) ||
                                  ((w.exStyle ^ oldExStyle) & (WS_EX_TOPMOST | WS_EX_TOOLWINDOW))))
        SyncFrame(w);
    if (RowOf(w.kind).applyStyle)
        RowOf(w.kind).applyStyle(w);
    w.widget->update();
}

void OnControlDestroyed(Window& w) { w.data.reset(); }

}  // namespace mx::ui

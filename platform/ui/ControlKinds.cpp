// Dispatch over the kinds of built-in controls: which widget a class gets,
// which procedure answers its messages, and how texts, fonts and styles
// changed through the window API reach the widget.
#include <QtWidgets/QAbstractButton>
#include <QtWidgets/QLabel>
#include <QtWidgets/QWidget>

#include "MxCodePage.h"
#include "StdControlsInt.h"

namespace mx::ui {

Kind KindOfClass(std::string_view name)
{
    struct K
    {
        const char* n;
        Kind k;
    } const kinds[] = {{"BUTTON", Kind::Button},
                       {"EDIT", Kind::Edit},
                       {"STATIC", Kind::Static},
                       {"COMBOBOX", Kind::Combo},
                       {"LISTBOX", Kind::ListBox},
                       {"SCROLLBAR", Kind::ScrollBar}};
    for (const K& k : kinds)
        if (mx::CompareNoCase(name, k.n) == 0)
            return k.k;
    return Kind::Custom;
}

WNDPROC ControlProc(Kind kind)
{
    switch (kind)
    {
    case Kind::Button: return &ButtonProc;
    case Kind::Edit: return &EditProc;
    case Kind::Static: return &StaticProc;
    case Kind::Combo: return &ComboProc;
    case Kind::ListBox: return &ListBoxProc;
    case Kind::ScrollBar: return &ScrollBarProc;
    case Kind::Custom:
    case Kind::Dialog: return &DefWindowProc;
    default: return &CommonControlProc;
    }
}

QWidget* CreateControlWidget(Window& w, QWidget* parent)
{
    switch (w.kind)
    {
    case Kind::Button: return CreateButton(w, parent);
    case Kind::Edit: return CreateEdit(w, parent);
    case Kind::Static: return CreateStatic(w, parent);
    case Kind::Combo: return CreateCombo(w, parent);
    case Kind::ListBox: return CreateListBox(w, parent);
    case Kind::ScrollBar: return CreateScrollBar(w, parent);
    default: return CreateCommonControl(w, parent);
    }
}

void ApplyTextToWidget(Window& w)
{
    QWidget* wid = w.widget;
    if (!wid)
        return;
    switch (w.kind)
    {
    case Kind::Custom:
    case Kind::Dialog:
        if (!(w.style & WS_CHILD))
            wid->setWindowTitle(ToQ(w.text));
        break;
    case Kind::Button:
        static_cast<QAbstractButton*>(wid)->setText(MnemonicText(w.text, true));
        break;
    case Kind::Static:
        static_cast<QLabel*>(wid)->setText(MnemonicText(w.text, (w.style & SS_NOPREFIX) != 0));
        break;
    case Kind::Edit: SetEditWidgetText(w); break;
    default: ApplyCommonText(w); break;
    }
}

void ApplyFontToWidget(Window& w)
{
    if (w.widget && w.font)
    {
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
    ApplyStdStyle(w);
    w.widget->update();
}

void OnControlDestroyed(Window& w) { w.data.reset(); }

}  // namespace mx::ui

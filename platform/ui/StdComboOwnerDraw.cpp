// Owner-drawn fixed combo boxes: the height of the items and of the
// selection field (CB_SETITEMHEIGHT with -1), the width of the dropped list,
// the edit part's selection in bytes, and the selection field of a drop-down
// list drawn by the owner through WM_DRAWITEM with ODS_COMBOBOXEDIT.
#include <QtWidgets/QAbstractItemView>
#include <QtWidgets/QComboBox>
#include <QtWidgets/QLineEdit>

#include <cstdint>

#include "StdControlsInt.h"

namespace mx::ui {

namespace {

// The selection field's frame: the window is this much higher than the field.
constexpr int kFieldFrame = 6;

// Keys into the window's props. Each value is an int kept in the pointer itself, so there is no
// memory behind it to free.
const char kItemHeight[] = "mx.combo.itemHeight";
const char kFieldHeight[] = "mx.combo.fieldHeight";
const char kDroppedWidth[] = "mx.combo.droppedWidth";

// A missing key reads as 0, which callers take as "not set"; SetItemHeight refuses 0, so a stored
// height can't be mistaken for it.
int Prop(const Window& w, const char* key)
{
    auto it = w.props.find(key);
    return it == w.props.end() ? 0 : static_cast<int>(reinterpret_cast<intptr_t>(it->second));
}

void SetProp(Window& w, const char* key, int v) { w.props[key] = reinterpret_cast<void*>(static_cast<intptr_t>(v)); }

LRESULT SetItemHeight(Window& w, QComboBox* c, int index, LPARAM lp)
{
    const int height = static_cast<int>(lp);
    // Index -1 addresses the selection field; any index from 0 up sets the one height that all
    // items share.
    if (height <= 0 || height > 255 || index < -1)
        return CB_ERR;
    if (index >= 0) {
        SetProp(w, kItemHeight, height);
        // A new layout makes the view ask the delegate for its sizes again, and
        // OwnerDrawDelegate::sizeHint then finds the new height.
        if (c->view())
            c->view()->doItemsLayout();
        return 0;
    }
    // The field takes the height; the window grows or shrinks around it.
    SetProp(w, kFieldHeight, height);
    // With top 100 and height 16 the bottom becomes 122: a field of 16 in a window 22 high.
    w.rc.bottom = w.rc.top + height + kFieldFrame;
    SyncGeometry(w);
    c->update();
    return 0;
}

LRESULT GetEditSel(QComboBox* c, WPARAM wp, LPARAM lp)
{
    QLineEdit* e = c->lineEdit();
    if (!e)
        return CB_ERR;
    // Without a selection both ends are the caret. Qt counts UTF-16 units, the caller bytes: in
    // "a中b" with 中 selected, 1 and 2 become 1 and 3.
    int start = e->hasSelectedText() ? e->selectionStart() : e->cursorPosition();
    int end = e->hasSelectedText() ? start + e->selectedText().size() : start;
    start = BytePosOfQt(e->text(), start);
    end = BytePosOfQt(e->text(), end);
    if (wp)
        *reinterpret_cast<DWORD*>(wp) = static_cast<DWORD>(start);
    if (lp)
        *reinterpret_cast<DWORD*>(lp) = static_cast<DWORD>(end);
    return MAKELONG(start, end);
}

LRESULT SetEditSel(QComboBox* c, LPARAM lp)
{
    QLineEdit* e = c->lineEdit();
    if (!e)
        return CB_ERR;
    const std::string gb = FromQ(e->text());
    // Read as signed, a half of 0xFFFF is -1: as the start it drops the selection, as the end it
    // means the end of the text, so (0, -1) selects everything.
    const int start = static_cast<SHORT>(LOWORD(lp));
    const int end = static_cast<SHORT>(HIWORD(lp));
    if (start < 0) {
        e->deselect();
        return TRUE;
    }
    const int qStart = QtPosOfByte(gb, start);
    const int qEnd = end < 0 ? e->text().size() : QtPosOfByte(gb, end);
    e->setSelection(qStart, qEnd - qStart);
    return TRUE;
}

}  // namespace

bool ComboOwnerDrawMessage(Window& w, QWidget* pCombo, UINT msg, WPARAM wp, LPARAM lp, LRESULT* pResult)
{
    auto* c = static_cast<QComboBox*>(pCombo);
    // For the width messages this number is the width, not an item.
    const int index = static_cast<int>(static_cast<INT_PTR>(wp));
    switch (msg) {
    case CB_SETITEMHEIGHT: *pResult = SetItemHeight(w, c, index, lp); return true;
    case CB_GETITEMHEIGHT:
        // Until a height is set, the field's is derived from the widget: 22 high gives 16.
        if (index < 0)
            *pResult = Prop(w, kFieldHeight) ? Prop(w, kFieldHeight) : std::max(c->height() - kFieldFrame, 1);
        else
            *pResult = Prop(w, kItemHeight) ? Prop(w, kItemHeight) : c->fontMetrics().height() + 2;
        return true;
    case CB_SETDROPPEDWIDTH:
        if (index < 0) {
            *pResult = CB_ERR;
            return true;
        }
        SetProp(w, kDroppedWidth, index);
        if (c->view())
            c->view()->setMinimumWidth(index);
        *pResult = std::max(index, c->width());
        return true;
    case CB_GETDROPPEDWIDTH: *pResult = std::max(Prop(w, kDroppedWidth), c->width()); return true;
    case CB_GETEDITSEL: *pResult = GetEditSel(c, wp, lp); return true;
    case CB_SETEDITSEL: *pResult = SetEditSel(c, lp); return true;
    default: return false;
    }
}

// On 0 the delegate asks the parent through WM_MEASUREITEM instead.
int ComboItemHeight(HWND h)
{
    Window* w = Find(h);
    return w && (w->style & CBS_OWNERDRAWFIXED) ? Prop(*w, kItemHeight) : 0;
}

// False means that the window or its parent is gone and nothing was drawn; ComboWidget::paintEvent
// then lets Qt paint the box.
bool PaintOwnerDrawnField(HWND h, QWidget* pCombo, QPainter& p, const QRect& rcField)
{
    Window* w = Find(h);
    if (!w || !Find(w->parent))
        return false;
    auto* c = static_cast<QComboBox*>(pCombo);
    const int sel = c->currentIndex();
    UINT state = ODS_COMBOBOXEDIT;
    if (c->hasFocus())
        state |= ODS_SELECTED | ODS_FOCUS;
    if (!c->isEnabled())
        state |= ODS_DISABLED;
    // With nothing selected the owner still gets the message, with itemID 0xFFFFFFFF and data 0.
    const ULONG_PTR data = sel >= 0 ? c->itemData(sel).value<qulonglong>() : 0;
    SendDrawItem(h, p, c, ODT_COMBOBOX, static_cast<UINT>(sel), state, rcField, data);
    return true;
}

}  // namespace mx::ui

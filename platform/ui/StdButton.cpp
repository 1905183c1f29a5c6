// The "BUTTON" control: push buttons, check boxes, radio buttons and group
// boxes, owner-drawn buttons, their notifications and messages.
#include <QtGui/QPainter>
#include <QtGui/QPicture>
#include <QtGui/QRegularExpressionValidator>
#include <QtWidgets/QAbstractItemView>
#include <QtWidgets/QComboBox>
#include <QtWidgets/QLabel>
#include <QtWidgets/QLineEdit>
#include <QtWidgets/QListWidget>
#include <QtWidgets/QPlainTextEdit>
#include <QtWidgets/QPushButton>
#include <QtCore/QSignalBlocker>
#include <QtWidgets/QScrollBar>
#include <QtWidgets/QStyle>
#include <QtWidgets/QStyleOption>
#include <QtWidgets/QStyleOptionButton>
#include <QtWidgets/QStyledItemDelegate>

#include <algorithm>
#include <cstring>

#include "MxCodePage.h"
#include "StdControlsInt.h"
#include "UiResource.h"

namespace mx::ui {

// ---- Button ----

namespace {

// The faces of a picture button: up, down, focused, disabled.
struct ButtonFaces
{
    std::string caption;  // the caption they were looked up for
    // These handles belong to this struct, unlike ButtonData::image. Clear nulls each one it
    // deletes, so calling it again, or the destructor after it, deletes nothing twice.
    HBITMAP face[4] = {nullptr, nullptr, nullptr, nullptr};
    void Clear()
    {
        for (HBITMAP& h : face)
            if (h)
                DeleteObject(h), h = nullptr;
    }
    ~ButtonFaces() { Clear(); }
};

struct ButtonData : ControlData
{
    int check = BST_UNCHECKED;
    bool pushed = false;
    // Set by BM_SETIMAGE and never deleted here; it stays the sender's.
    HBITMAP image = nullptr;
    ButtonFaces faces;
};

// Creates the state on first use. The cast trusts the caller that w is a button, so code that
// walks over mixed controls must check the kind first, as CheckAutoRadio does.
ButtonData& BData(Window& w)
{
    if (!w.data)
        w.data = std::make_unique<ButtonData>();
    return static_cast<ButtonData&>(*w.data);
}

// The type is a number, not a set of flags: BS_AUTOCHECKBOX (3) contains the bits of
// BS_DEFPUSHBUTTON (1) and BS_CHECKBOX (2). Compare it with ==, never with &.
DWORD ButtonType(const Window& w) { return w.style & BS_TYPEMASK; }

// A push button captioned by the name of a set of pictures ("VIEW": "VIEWU",
// "VIEWD", "VIEWF", "VIEWX") is a picture button: it shows the face of its
// state in place of its caption, owner-drawn or not (a skin that draws the
// dialog's buttons leaves these to their pictures). Looked up again when the
// caption changes.
const ButtonFaces* PictureFaces(Window& w)
{
    const DWORD type = ButtonType(w);
    if ((type != BS_PUSHBUTTON && type != BS_DEFPUSHBUTTON && type != BS_OWNERDRAW) || (w.style & (BS_BITMAP | BS_ICON)) ||
        w.text.empty())
        return nullptr;
    ButtonFaces& f = BData(w).faces;
    // The caption is recorded even when no picture is found, so an ordinary button pays for the
    // lookup once per caption and not at each paint.
    if (f.caption != w.text) {
        f.Clear();
        f.caption = w.text;
        // The order fixes the indices that PaintFaces uses: 0 up, 1 down, 2 focused, 3 disabled.
        static const char kStates[] = {'U', 'D', 'F', 'X'};
        for (int i = 0; i < 4; ++i)
            f.face[i] = mx::ui::LoadBitmapResource((w.text + kStates[i]).c_str());
    }
    // Only the up picture is required; a missing other face is replaced by it when painting.
    return f.face[0] ? &f : nullptr;
}

// Keeps the handle rather than a Window pointer and looks it up at each event, since the widget
// may still get events after its window is gone.
class ButtonWidget : public QPushButton
{
public:
    ButtonWidget(HWND h, QWidget* parent) : QPushButton(parent), m_h(h)
    {
        connect(this, &QPushButton::clicked, this, [this]() { Clicked(); });
    }

protected:
    void paintEvent(QPaintEvent* e) override
    {
        Window* w = Find(m_h);
        if (!w)
            return;
        DWORD type = ButtonType(*w);
        // Comes before the owner-draw test, so a picture button of type BS_OWNERDRAW paints itself
        // and sends no draw request.
        if (const ButtonFaces* f = PictureFaces(*w)) {
            PaintFaces(*f);
            return;
        }
        if (type == BS_OWNERDRAW) {
            QPainter p(this);
            UINT st = (isDown() || BData(*w).pushed ? ODS_SELECTED : 0) | (hasFocus() ? ODS_FOCUS : 0) |
                      (!isEnabled() ? ODS_DISABLED : 0) | (BData(*w).check == BST_CHECKED ? ODS_CHECKED : 0);
            SendDrawItem(m_h, p, this, ODT_BUTTON, 0, st, rect(), 0);
            return;
        }
        // Check boxes, radio buttons and group boxes ask for their colours with WM_CTLCOLORSTATIC,
        // as on Windows; push buttons use WM_CTLCOLORBTN. The returned overlay is painted last,
        // over the finished control.
        QPicture* overlay = ApplyCtlColor(m_h, type == BS_GROUPBOX || type == BS_CHECKBOX || type == BS_AUTOCHECKBOX || type == BS_RADIOBUTTON || type == BS_AUTORADIOBUTTON || type == BS_3STATE || type == BS_AUTO3STATE ? WM_CTLCOLORSTATIC : WM_CTLCOLORBTN,
                                          this);
        switch (type) {
        case BS_GROUPBOX: PaintGroup(); break;
        case BS_CHECKBOX:
        case BS_AUTOCHECKBOX:
        case BS_3STATE:
        case BS_AUTO3STATE:
        case BS_RADIOBUTTON:
        case BS_AUTORADIOBUTTON: PaintCheck(type == BS_RADIOBUTTON || type == BS_AUTORADIOBUTTON); break;
        default:
            if (HBITMAP hb = BData(*w).image; hb && (w->style & BS_BITMAP)) {
                // The base class paints the face first and has closed its painter on return; only
                // then may a second painter open on the same widget to centre the bitmap over it.
                QPushButton::paintEvent(e);
                if (QImage* img = BitmapImage(hb)) {
                    QPainter p(this);
                    p.drawImage(QPoint((width() - img->width()) / 2, (height() - img->height()) / 2), *img);
                }
            } else
                QPushButton::paintEvent(e);
            break;
        }
        PaintCtlColorOverlay(this, overlay);
    }

private:
    void PaintFaces(const ButtonFaces& f)
    {
        // Disabled wins over down, and down over focus: a focused button held down shows face 1.
        // The picture is stretched to the button's size.
        const int state = !isEnabled() ? 3 : isDown() ? 1
                                         : hasFocus() ? 2
                                                      : 0;
        HBITMAP hb = f.face[state] ? f.face[state] : f.face[0];
        if (QImage* img = BitmapImage(hb)) {
            QPainter p(this);
            p.drawImage(rect(), *img);
        }
    }
    void PaintCheck(bool radio)
    {
        Window& w = Get(m_h);
        QPainter p(this);
        QStyleOptionButton opt;
        opt.initFrom(this);
        opt.text = text();
        int ck = BData(w).check;
        // Qt expects exactly one of On, Off and NoChange; the third draws the indeterminate mark.
        opt.state |= ck == BST_CHECKED ? QStyle::State_On : ck == BST_INDETERMINATE ? QStyle::State_NoChange
                                                                                    : QStyle::State_Off;
        if (isDown())
            opt.state |= QStyle::State_Sunken;
        // A push-like check box is drawn as a push button, with State_On as the style's cue that
        // it is checked.
        if (w.style & BS_PUSHLIKE) {
            style()->drawControl(QStyle::CE_PushButton, &opt, &p, this);
            return;
        }
        p.fillRect(rect(), palette().color(QPalette::Window));
        if (w.style & BS_MULTILINE) {
            PaintWrappedCheck(p, opt, radio);
            return;
        }
        style()->drawControl(radio ? QStyle::CE_RadioButton : QStyle::CE_CheckBox, &opt, &p, this);
    }
    // BS_MULTILINE: the text wraps over the lines the button's height holds,
    // beside the box centred on them, as the desktop's buttons do; Qt's own
    // check and radio buttons keep one line and cut the rest.
    void PaintWrappedCheck(QPainter& p, const QStyleOptionButton& opt, bool radio)
    {
        QStyleOptionButton box = opt;
        box.rect = style()->subElementRect(radio ? QStyle::SE_RadioButtonIndicator : QStyle::SE_CheckBoxIndicator, &opt, this);
        // The style places the box for a single line, so it is moved to the middle of the full
        // height: 40 high with a 13 pixel box puts its top at 13.
        box.rect.moveTop((height() - box.rect.height()) / 2);
        style()->drawPrimitive(radio ? QStyle::PE_IndicatorRadioButton : QStyle::PE_IndicatorCheckBox, &box, &p, this);
        QRect text = style()->subElementRect(radio ? QStyle::SE_RadioButtonContents : QStyle::SE_CheckBoxContents, &opt, this);
        text.setTop(0);
        text.setBottom(height() - 1);
        p.setPen(palette().color(isEnabled() ? QPalette::Active : QPalette::Disabled, QPalette::WindowText));
        const int flags = Qt::AlignLeft | Qt::AlignVCenter | Qt::TextWordWrap | Qt::TextShowMnemonic;
        p.drawText(text, flags, opt.text);
        if (hasFocus()) {
            QStyleOptionFocusRect focus;
            focus.initFrom(this);
            // Measured with the same rectangle and flags as the drawing, so the focus frame fits
            // the wrapped text, not the whole button.
            focus.rect = p.boundingRect(text, flags, opt.text).adjusted(-1, 0, 1, 0);
            style()->drawPrimitive(QStyle::PE_FrameFocusRect, &focus, &p, this);
        }
    }
    void PaintGroup()
    {
        QPainter p(this);
        QFontMetrics fm(font());
        int ty = fm.height() / 2;
        p.setPen(palette().color(QPalette::Mid));
        // The top edge runs through the middle of the caption line. With a 16 pixel font and a
        // height of 100 it lies at y 8 and the bottom edge at 99, the last row.
        p.drawRect(0, ty, width() - 1, height() - ty - 1);
        QString t = text();
        if (!t.isEmpty()) {
            QRect tr(8, 0, fm.horizontalAdvance(t) + 4, fm.height());
            // Wipes the piece of the frame behind the caption; without it the line would run
            // through the text.
            p.fillRect(tr, palette().color(QPalette::Window));
            p.setPen(palette().color(QPalette::WindowText));
            p.drawText(tr, Qt::AlignCenter, t);
        }
    }
    void Clicked()
    {
        Window* w = Find(m_h);
        if (!w)
            return;
        ButtonData& d = BData(*w);
        // Only the automatic types change their own mark; for the others the parent decides on
        // BN_CLICKED.
        switch (ButtonType(*w)) {
        case BS_AUTOCHECKBOX: d.check = d.check == BST_CHECKED ? BST_UNCHECKED : BST_CHECKED; break;
        // Runs 0, 1, 2 and back to 0: unchecked, checked, indeterminate.
        case BS_AUTO3STATE: d.check = (d.check + 1) % 3; break;
        case BS_AUTORADIOBUTTON: CheckAutoRadio(m_h); break;
        default: break;
        }
        update();
        // Sent last. The mark is already updated, so a handler that sends BM_GETCHECK reads the
        // new value, and as nothing is used afterwards the handler may destroy the window.
        NotifyParent(m_h, BN_CLICKED);
    }
    HWND m_h;
};

}  // namespace

// Checks an automatic radio button and clears the others of its group (the
// controls between WS_GROUP marks).
void CheckAutoRadio(HWND h)
{
    Window* w = Find(h);
    Window* p = w ? Find(w->parent) : nullptr;
    if (!p)
        return;
    auto& sib = p->children;
    auto it = std::find(sib.begin(), sib.end(), h);
    auto first = it;
    // Walks back to the control that opens the group. For A (WS_GROUP), B, C, D (WS_GROUP) and a
    // click on C it stops at A; the loop below then covers A, B and C and ends at D.
    while (first != sib.begin() && !(Get(*first).style & WS_GROUP))
        --first;
    for (auto i = first; i != sib.end(); ++i) {
        if (i != first && (Get(*i).style & WS_GROUP))
            break;
        Window& c = Get(*i);
        // The kind is checked before BData, which would misread another control's data. Radio
        // buttons of the non-automatic type keep their marks.
        if (c.kind == Kind::Button && ButtonType(c) == BS_AUTORADIOBUTTON) {
            int v = *i == h ? BST_CHECKED : BST_UNCHECKED;
            if (BData(c).check != v) {
                BData(c).check = v;
                if (c.widget)
                    c.widget->update();
            }
        }
    }
}

LRESULT ButtonProc(HWND h, UINT msg, WPARAM wp, LPARAM lp)
{
    Window* w = Find(h);
    if (!w)
        return 0;
    ButtonData& d = BData(*w);
    switch (msg) {
    case BM_GETCHECK: return d.check;
    case BM_SETCHECK:
        // Sets this button alone: no BN_CLICKED is sent, and the other radio buttons of its group
        // keep their marks.
        d.check = static_cast<int>(wp);
        if (w->widget)
            w->widget->update();
        return 0;
    case BM_GETSTATE:
        // The check value fills the low two bits and the flags lie above it: checked (1) with the
        // focus (8) answers 9.
        return d.check | (d.pushed ? BST_PUSHED : 0) | (GetFocus() == h ? BST_FOCUS : 0);
    case BM_SETSTATE:
        d.pushed = wp != 0;
        if (w->widget)
            w->widget->update();
        return 0;
    case BM_SETSTYLE:
        // Only the low word, the button's own styles, is replaced; the WS_ bits above it stay.
        // 0x50010000 with wp 1 becomes 0x50010001.
        SetWindowLong(h, GWL_STYLE, static_cast<LONG>((w->style & 0xFFFF0000) | (wp & 0xFFFF)));
        // Looked up again because the style change can run handlers that destroy the window, and w
        // must not be touched then.
        if (lp && Find(h) && w->widget)
            w->widget->update();
        return 0;
    case BM_CLICK:
        // Goes through Qt's click, so it ends in Clicked like a mouse click, with the same mark
        // change and notification. Qt ignores it on a disabled button.
        if (auto* b = qobject_cast<QPushButton*>(w->widget.data()))
            b->click();
        return 0;
    case BM_SETIMAGE: {
        HBITMAP old = d.image;
        // The old handle goes back to the sender, who still owns it and has to release it.
        d.image = reinterpret_cast<HBITMAP>(lp);
        if (w->widget)
            w->widget->update();
        return reinterpret_cast<LRESULT>(old);
    }
    case BM_GETIMAGE: return reinterpret_cast<LRESULT>(d.image);
    case WM_GETDLGCODE: {
        // The dialog code reports whether a button is a push button that can be the default, and
        // whether it is so now; check boxes, radio buttons and group boxes answer plain
        // DLGC_BUTTON.
        DWORD t = ButtonType(*w);
        if (t == BS_DEFPUSHBUTTON)
            return DLGC_BUTTON | 0x0010;  // DLGC_DEFPUSHBUTTON
        if (t == BS_PUSHBUTTON)
            return DLGC_BUTTON | 0x0020;  // DLGC_UNDEFPUSHBUTTON
        return DLGC_BUTTON;
    }
    case WM_SETFOCUS:
        // Focus changes are reported only to parents that asked with BS_NOTIFY; clicks are
        // reported regardless.
        if (w->style & 0x4000)  // BS_NOTIFY
            NotifyParent(h, BN_SETFOCUS);
        return 0;
    case WM_KILLFOCUS:
        if (w->style & 0x4000)
            NotifyParent(h, BN_KILLFOCUS);
        return 0;
    default: return DefWindowProc(h, msg, wp, lp);
    }
}

QWidget* CreateButton(Window& w, QWidget* parent)
{
    auto* b = new ButtonWidget(w.h, parent);
    // Qt would otherwise let a button in a dialog become the default by taking the focus; here the
    // style alone decides.
    b->setAutoDefault(false);
    b->setDefault(ButtonType(w) == BS_DEFPUSHBUTTON);
    if (ButtonType(w) == BS_GROUPBOX) {
        // A group box covers the controls it frames, so it must let the mouse through to them and
        // stay out of the focus order.
        b->setAttribute(Qt::WA_TransparentForMouseEvents);
        b->setFocusPolicy(Qt::NoFocus);
    }
    return b;
}

void ApplyButtonStyle(Window& w)
{
    if (auto* b = qobject_cast<QPushButton*>(w.widget.data())) {
        // Qt holds its own default flag, which has to follow the style when that changes after
        // creation.
        b->setDefault(ButtonType(w) == BS_DEFPUSHBUTTON);
        b->update();
    }
}

}  // namespace mx::ui

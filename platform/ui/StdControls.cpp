// The standard controls ("BUTTON", "EDIT", "STATIC", "COMBOBOX", "LISTBOX",
// "SCROLLBAR") on Qt widgets: their window procedures answer the control
// messages, user actions become the notifications of the message model, the
// parent colours them (WM_CTLCOLOR*) and paints owner-drawn ones (WM_DRAWITEM).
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
#include <QtWidgets/QStyleOptionButton>
#include <QtWidgets/QStyledItemDelegate>

#include <algorithm>
#include <cstring>

#include "MxCodePage.h"
#include "StdControlsInt.h"

namespace mx::ui {

// ---- Shared helpers ----

QString MnemonicText(const std::string& gb, bool keepPrefix)
{
    QString s = ToQ(gb);
    if (!keepPrefix)
        s.replace(QLatin1String("&&"), QLatin1String("\x01")).remove(QLatin1Char('&')).replace(QLatin1Char('\x01'), QLatin1Char('&'));
    return s;
}

int QtPosOfByte(const std::string& gb, int nByte)
{
    if (nByte < 0)
        return -1;
    // The position after whole characters only: a byte offset inside one rounds down.
    size_t cut = mx::CutLength(gb, std::min<size_t>(gb.size(), static_cast<size_t>(nByte)));
    return static_cast<int>(ToQ(std::string_view(gb).substr(0, cut)).size());
}

int BytePosOfQt(const QString& s, int nQt)
{
    return static_cast<int>(FromQ(s.left(std::max(0, nQt))).size());
}

void NotifyParent(HWND hCtl, UINT nCode)
{
    Window* w = Find(hCtl);
    if (!w || !w->parent)
        return;
    SendMessage(w->parent, WM_COMMAND, MAKEWPARAM(w->id, nCode), reinterpret_cast<LPARAM>(hCtl));
}

LRESULT NotifyParent(HWND hCtl, UINT nCode, NMHDR* pHdr)
{
    Window* w = Find(hCtl);
    if (!w || !w->parent)
        return 0;
    pHdr->hwndFrom = hCtl;
    pHdr->idFrom = w->id;
    pHdr->code = nCode;
    return SendMessage(w->parent, WM_NOTIFY, w->id, reinterpret_cast<LPARAM>(pHdr));
}

QPicture* ApplyCtlColor(HWND hCtl, UINT msg, QWidget* target)
{
    Window* w = Find(hCtl);
    if (!w || !w->parent || !Find(w->parent))
        return nullptr;
    auto* pic = new QPicture;
    QPainter pp(pic);
    HDC dc = CreatePainterDC(&pp, pic, hCtl, POINT{0, 0});
    SetTextColor(dc, GetSysColor(COLOR_WINDOWTEXT));
    HBRUSH br = reinterpret_cast<HBRUSH>(SendMessage(w->parent, msg, reinterpret_cast<WPARAM>(dc), reinterpret_cast<LPARAM>(hCtl)));
    CDC* pDC = CDC::FromHandle(dc);
    QColor text = ToQColor(pDC->GetTextColor());
    QColor bk = ToQColor(pDC->GetBkColor());
    bool transparent = pDC->GetBkMode() == TRANSPARENT;
    ReleasePainterDC(dc);
    pp.end();
    QPalette pal = target->palette();
    QPalette old = pal;
    pal.setColor(QPalette::WindowText, text);
    pal.setColor(QPalette::Text, text);
    pal.setColor(QPalette::ButtonText, text);
    if (br)
    {
        bool isNull = false;
        QColor c = BrushColor(br, &isNull);
        if (!isNull)
        {
            pal.setColor(QPalette::Window, c);
            pal.setColor(QPalette::Base, transparent ? c : (msg == WM_CTLCOLOREDIT || msg == WM_CTLCOLORLISTBOX ? c : bk));
            pal.setColor(QPalette::Button, c);
        }
    }
    if (pal != old)
        target->setPalette(pal);
    if (pic->size() == 0)
    {
        delete pic;
        return nullptr;
    }
    return pic;
}

void PaintCtlColorOverlay(QWidget* target, QPicture* pic)
{
    if (!pic)
        return;
    QPainter p(target);
    pic->play(&p);
    delete pic;
}

// Sends WM_DRAWITEM to the parent with a DC on the painter.
void SendDrawItem(HWND h, QPainter& p, QPaintDevice* dev, UINT ctlType, UINT itemID, UINT state, const QRect& r,
                  ULONG_PTR data)
{
    Window* w = Find(h);
    if (!w || !Find(w->parent))
        return;
    HDC dc = CreatePainterDC(&p, dev, h, POINT{0, 0});
    DRAWITEMSTRUCT dis{ctlType, static_cast<UINT>(w->id), itemID, ODA_DRAWENTIRE, state, h, dc,
                       RECT{r.left(), r.top(), r.right() + 1, r.bottom() + 1}, data};
    SendMessage(w->parent, WM_DRAWITEM, w->id, reinterpret_cast<LPARAM>(&dis));
    ReleasePainterDC(dc);
}

// ---- Button ----

namespace {

struct ButtonData : ControlData
{
    int check = BST_UNCHECKED;
    bool pushed = false;
    HBITMAP image = nullptr;
};

ButtonData& BData(Window& w)
{
    if (!w.data)
        w.data = std::make_unique<ButtonData>();
    return static_cast<ButtonData&>(*w.data);
}

DWORD ButtonType(const Window& w) { return w.style & BS_TYPEMASK; }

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
        if (type == BS_OWNERDRAW)
        {
            QPainter p(this);
            UINT st = (isDown() || BData(*w).pushed ? ODS_SELECTED : 0) | (hasFocus() ? ODS_FOCUS : 0) |
                      (!isEnabled() ? ODS_DISABLED : 0) | (BData(*w).check == BST_CHECKED ? ODS_CHECKED : 0);
            SendDrawItem(m_h, p, this, ODT_BUTTON, 0, st, rect(), 0);
            return;
        }
        QPicture* overlay = ApplyCtlColor(m_h, type == BS_GROUPBOX || type == BS_CHECKBOX || type == BS_AUTOCHECKBOX ||
                                                       type == BS_RADIOBUTTON || type == BS_AUTORADIOBUTTON ||
                                                       type == BS_3STATE || type == BS_AUTO3STATE
                                                   ? WM_CTLCOLORSTATIC
                                                   : WM_CTLCOLORBTN,
                                          this);
        switch (type)
        {
        case BS_GROUPBOX: PaintGroup(); break;
        case BS_CHECKBOX:
        case BS_AUTOCHECKBOX:
        case BS_3STATE:
        case BS_AUTO3STATE:
        case BS_RADIOBUTTON:
        case BS_AUTORADIOBUTTON: PaintCheck(type == BS_RADIOBUTTON || type == BS_AUTORADIOBUTTON); break;
        default:
            if (HBITMAP hb = BData(*w).image; hb && (w->style & BS_BITMAP))
            {
                QPushButton::paintEvent(e);
                if (QImage* img = BitmapImage(hb))
                {
                    QPainter p(this);
                    p.drawImage(QPoint((width() - img->width()) / 2, (height() - img->height()) / 2), *img);
                }
            }
            else
                QPushButton::paintEvent(e);
            break;
        }
        PaintCtlColorOverlay(this, overlay);
    }

private:
    void PaintCheck(bool radio)
    {
        Window& w = Get(m_h);
        QPainter p(this);
        QStyleOptionButton opt;
        opt.initFrom(this);
        opt.text = text();
        int ck = BData(w).check;
        opt.state |= ck == BST_CHECKED ? QStyle::State_On : ck == BST_INDETERMINATE ? QStyle::State_NoChange : QStyle::State_Off;
        if (isDown())
            opt.state |= QStyle::State_Sunken;
        if (w.style & BS_PUSHLIKE)
        {
            style()->drawControl(QStyle::CE_PushButton, &opt, &p, this);
            return;
        }
        p.fillRect(rect(), palette().color(QPalette::Window));
        style()->drawControl(radio ? QStyle::CE_RadioButton : QStyle::CE_CheckBox, &opt, &p, this);
    }
    void PaintGroup()
    {
        QPainter p(this);
        QFontMetrics fm(font());
        int ty = fm.height() / 2;
        p.setPen(palette().color(QPalette::Mid));
        p.drawRect(0, ty, width() - 1, height() - ty - 1);
        QString t = text();
        if (!t.isEmpty())
        {
            QRect tr(8, 0, fm.horizontalAdvance(t) + 4, fm.height());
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
        switch (ButtonType(*w))
        {
        case BS_AUTOCHECKBOX: d.check = d.check == BST_CHECKED ? BST_UNCHECKED : BST_CHECKED; break;
        case BS_AUTO3STATE: d.check = (d.check + 1) % 3; break;
        case BS_AUTORADIOBUTTON: CheckAutoRadio(m_h); break;
        default: break;
        }
        update();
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
    while (first != sib.begin() && !(Get(*first).style & WS_GROUP))
        --first;
    for (auto i = first; i != sib.end(); ++i)
    {
        if (i != first && (Get(*i).style & WS_GROUP))
            break;
        Window& c = Get(*i);
        if (c.kind == Kind::Button && ButtonType(c) == BS_AUTORADIOBUTTON)
        {
            int v = *i == h ? BST_CHECKED : BST_UNCHECKED;
            if (BData(c).check != v)
            {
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
    switch (msg)
    {
    case BM_GETCHECK: return d.check;
    case BM_SETCHECK:
        d.check = static_cast<int>(wp);
        if (w->widget)
            w->widget->update();
        return 0;
    case BM_GETSTATE:
        return d.check | (d.pushed ? BST_PUSHED : 0) | (GetFocus() == h ? BST_FOCUS : 0);
    case BM_SETSTATE:
        d.pushed = wp != 0;
        if (w->widget)
            w->widget->update();
        return 0;
    case BM_SETSTYLE:
        SetWindowLong(h, GWL_STYLE, static_cast<LONG>((w->style & 0xFFFF0000) | (wp & 0xFFFF)));
        if (lp && Find(h) && w->widget)
            w->widget->update();
        return 0;
    case BM_CLICK:
        if (auto* b = qobject_cast<QPushButton*>(w->widget.data()))
            b->click();
        return 0;
    case BM_SETIMAGE:
    {
        HBITMAP old = d.image;
        d.image = reinterpret_cast<HBITMAP>(lp);
        if (w->widget)
            w->widget->update();
        return reinterpret_cast<LRESULT>(old);
    }
    case BM_GETIMAGE: return reinterpret_cast<LRESULT>(d.image);
    case WM_GETDLGCODE:
    {
        DWORD t = ButtonType(*w);
        if (t == BS_DEFPUSHBUTTON)
            return DLGC_BUTTON | 0x0010;  // DLGC_DEFPUSHBUTTON
        if (t == BS_PUSHBUTTON)
            return DLGC_BUTTON | 0x0020;  // DLGC_UNDEFPUSHBUTTON
        return DLGC_BUTTON;
    }
    case WM_SETFOCUS:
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
    b->setAutoDefault(false);
    b->setDefault(ButtonType(w) == BS_DEFPUSHBUTTON);
    if (ButtonType(w) == BS_GROUPBOX)
    {
        b->setAttribute(Qt::WA_TransparentForMouseEvents);
        b->setFocusPolicy(Qt::NoFocus);
    }
    return b;
}

// ---- Edit ----

namespace {

struct EditData : ControlData
{
    UINT limit = 30000;
    bool modified = false;
    bool guard = false;
};

EditData& EData(Window& w)
{
    if (!w.data)
        w.data = std::make_unique<EditData>();
    return static_cast<EditData&>(*w.data);
}

class LineEdit : public QLineEdit
{
public:
    LineEdit(HWND h, QWidget* parent) : QLineEdit(parent), m_h(h) {}

protected:
    void paintEvent(QPaintEvent* e) override
    {
        Window* w = Find(m_h);
        QPicture* overlay =
            w ? ApplyCtlColor(m_h, (w->style & ES_READONLY) || !isEnabled() ? WM_CTLCOLORSTATIC : WM_CTLCOLOREDIT, this) : nullptr;
        QLineEdit::paintEvent(e);
        PaintCtlColorOverlay(this, overlay);
    }

private:
    HWND m_h;
};

class TextEdit : public QPlainTextEdit
{
public:
    TextEdit(HWND h, QWidget* parent) : QPlainTextEdit(parent), m_h(h) {}

protected:
    void paintEvent(QPaintEvent* e) override
    {
        QPicture* overlay = ApplyCtlColor(m_h, WM_CTLCOLOREDIT, this);
        QPlainTextEdit::paintEvent(e);
        delete overlay;
    }

private:
    HWND m_h;
};

QString EditText(QWidget* wid)
{
    if (auto* le = qobject_cast<QLineEdit*>(wid))
        return le->text();
    if (auto* te = qobject_cast<QPlainTextEdit*>(wid))
        return te->toPlainText();
    return {};
}

// A user's change: the byte limit is enforced, the table's text follows,
// the parent hears EN_UPDATE and EN_CHANGE.
void EditChanged(HWND h)
{
    Window* w = Find(h);
    if (!w || !w->widget)
        return;
    EditData& d = EData(*w);
    if (d.guard)
        return;
    std::string t = FromQ(EditText(w->widget));
    if (t.size() > d.limit)
    {
        d.guard = true;
        std::string cut = mx::CutBytes(t, d.limit);
        if (auto* le = qobject_cast<QLineEdit*>(w->widget.data()))
            le->setText(ToQ(cut));
        d.guard = false;
        t = cut;
        NotifyParent(h, EN_MAXTEXT);
        if (!Find(h))
            return;
    }
    if (t == w->text)
        return;
    w->text = t;
    d.modified = true;
    NotifyParent(h, EN_UPDATE);
    NotifyParent(h, EN_CHANGE);
}

void ApplyEditStyle(Window& w)
{
    if (auto* le = qobject_cast<QLineEdit*>(w.widget.data()))
    {
        le->setEchoMode((w.style & ES_PASSWORD) ? QLineEdit::Password : QLineEdit::Normal);
        le->setReadOnly(w.style & ES_READONLY);
        Qt::Alignment a = (w.style & ES_RIGHT) ? Qt::AlignRight : (w.style & ES_CENTER) ? Qt::AlignHCenter : Qt::AlignLeft;
        le->setAlignment(a | Qt::AlignVCenter);
        le->setFrame(w.style & WS_BORDER || (w.exStyle & WS_EX_CLIENTEDGE));
        if (w.style & ES_NUMBER)
        {
            if (!le->validator())
                le->setValidator(new QRegularExpressionValidator(QRegularExpression(QStringLiteral("[0-9]*")), le));
        }
        else if (le->validator())
            le->setValidator(nullptr);
    }
    else if (auto* te = qobject_cast<QPlainTextEdit*>(w.widget.data()))
    {
        te->setReadOnly(w.style & ES_READONLY);
        te->setFrameShape((w.style & WS_BORDER || (w.exStyle & WS_EX_CLIENTEDGE)) ? QFrame::StyledPanel : QFrame::NoFrame);
        te->setLineWrapMode((w.style & ES_AUTOHSCROLL) ? QPlainTextEdit::NoWrap : QPlainTextEdit::WidgetWidth);
    }
}

}  // namespace

LRESULT EditProc(HWND h, UINT msg, WPARAM wp, LPARAM lp)
{
    Window* w = Find(h);
    if (!w)
        return 0;
    EditData& d = EData(*w);
    auto* le = qobject_cast<QLineEdit*>(w->widget.data());
    auto* te = qobject_cast<QPlainTextEdit*>(w->widget.data());
    switch (msg)
    {
    case WM_SETTEXT:
    {
        std::string t = lp ? reinterpret_cast<const char*>(lp) : "";
        if (t.size() > d.limit)
            t = mx::CutBytes(t, d.limit);
        w->text = t;
        ApplyTextToWidget(*w);
        d.modified = false;
        NotifyParent(h, EN_UPDATE);
        NotifyParent(h, EN_CHANGE);
        return TRUE;
    }
    case EM_LIMITTEXT:
        d.limit = wp ? static_cast<UINT>(wp) : 0x7FFFFFFE;
        return 0;
    case EM_GETLIMITTEXT: return d.limit;
    case EM_SETREADONLY:
        if (wp)
            w->style |= ES_READONLY;
        else
            w->style &= ~ES_READONLY;
        ApplyEditStyle(*w);
        return TRUE;
    case EM_SETPASSWORDCHAR:
        if (wp)
            w->style |= ES_PASSWORD;
        else
            w->style &= ~ES_PASSWORD;
        ApplyEditStyle(*w);
        return 0;
    case EM_GETMODIFY: return d.modified;
    case EM_SETMODIFY: d.modified = wp != 0; return 0;
    case EM_GETLINECOUNT: return te ? te->document()->blockCount() : 1;
    case EM_SETSEL:
    {
        int a = static_cast<int>(static_cast<INT_PTR>(wp)), b = static_cast<int>(lp);
        int n = static_cast<int>(w->text.size());
        if (a < 0)
        {
            if (le)
                le->deselect();
            return 0;
        }
        if (b < 0 || b > n)
            b = n;
        a = std::min(a, n);
        int qa = QtPosOfByte(w->text, a), qb = QtPosOfByte(w->text, b);
        if (le)
            le->setSelection(qa, qb - qa);
        else if (te)
        {
            QTextCursor c = te->textCursor();
            c.setPosition(qa);
            c.setPosition(qb, QTextCursor::KeepAnchor);
            te->setTextCursor(c);
        }
        return 0;
    }
    case EM_GETSEL:
    {
        int qa = 0, qb = 0;
        QString t = EditText(w->widget);
        if (le)
        {
            qa = le->hasSelectedText() ? le->selectionStart() : le->cursorPosition();
            qb = le->hasSelectedText() ? le->selectionEnd() : qa;
        }
        else if (te)
        {
            qa = te->textCursor().selectionStart();
            qb = te->textCursor().selectionEnd();
        }
        int a = BytePosOfQt(t, qa), b = BytePosOfQt(t, qb);
        if (wp)
            *reinterpret_cast<DWORD*>(wp) = static_cast<DWORD>(a);
        if (lp)
            *reinterpret_cast<DWORD*>(lp) = static_cast<DWORD>(b);
        return MAKELRESULT(a, b);
    }
    case EM_REPLACESEL:
    {
        QString ins = ToQ(lp ? reinterpret_cast<const char*>(lp) : "");
        if (le)
            le->insert(ins);
        else if (te)
            te->insertPlainText(ins);
        return 0;
    }
    case WM_CLEAR:
        if (le)
            le->del();
        return 0;
    case WM_COPY:
        if (le)
            le->copy();
        else if (te)
            te->copy();
        return 0;
    case WM_CUT:
        if (le)
            le->cut();
        else if (te)
            te->cut();
        return 0;
    case WM_PASTE:
        if (le)
            le->paste();
        else if (te)
            te->paste();
        return 0;
    case WM_UNDO:
        if (le)
            le->undo();
        else if (te)
            te->undo();
        return TRUE;
    case WM_GETDLGCODE:
    {
        LRESULT r = DLGC_WANTCHARS | DLGC_WANTARROWS;
        if ((w->style & ES_MULTILINE) && (w->style & ES_WANTRETURN))
            r |= DLGC_WANTALLKEYS;
        return r;
    }
    case WM_SETFOCUS: NotifyParent(h, EN_SETFOCUS); return 0;
    case WM_KILLFOCUS: NotifyParent(h, EN_KILLFOCUS); return 0;
    default: return DefWindowProc(h, msg, wp, lp);
    }
}

QWidget* CreateEdit(Window& w, QWidget* parent)
{
    HWND h = w.h;
    EData(w);
    if (w.style & ES_MULTILINE)
    {
        auto* te = new TextEdit(h, parent);
        QObject::connect(te, &QPlainTextEdit::textChanged, te, [h]() { EditChanged(h); });
        w.widget = te;
    }
    else
    {
        auto* le = new LineEdit(h, parent);
        QObject::connect(le, &QLineEdit::textChanged, le, [h]() { EditChanged(h); });
        w.widget = le;
    }
    ApplyEditStyle(w);
    return w.widget;
}

void SetEditWidgetText(Window& w)
{
    EditData& d = EData(w);
    d.guard = true;
    QString t = ToQ(w.text);
    if (auto* le = qobject_cast<QLineEdit*>(w.widget.data()))
        le->setText(t);
    else if (auto* te = qobject_cast<QPlainTextEdit*>(w.widget.data()))
        te->setPlainText(t);
    d.guard = false;
}

// ---- Static ----

namespace {

struct StaticData : ControlData
{
    HBITMAP image = nullptr;
};

class StaticWidget : public QLabel
{
public:
    StaticWidget(HWND h, QWidget* parent) : QLabel(parent), m_h(h) {}

protected:
    void paintEvent(QPaintEvent* e) override
    {
        Window* w = Find(m_h);
        if (!w)
            return;
        DWORD type = w->style & SS_TYPEMASK;
        if (type == SS_OWNERDRAW)
        {
            QPainter p(this);
            SendDrawItem(m_h, p, this, ODT_STATIC, 0, isEnabled() ? 0 : ODS_DISABLED, rect(), 0);
            return;
        }
        QPicture* overlay = ApplyCtlColor(m_h, WM_CTLCOLORSTATIC, this);
        {
            QPainter p(this);
            switch (type)
            {
            case SS_BLACKRECT: p.fillRect(rect(), Qt::black); break;
            case SS_GRAYRECT: p.fillRect(rect(), ToQColor(GetSysColor(COLOR_BTNSHADOW))); break;
            case SS_WHITERECT: p.fillRect(rect(), Qt::white); break;
            case SS_BLACKFRAME: p.setPen(Qt::black); p.drawRect(rect().adjusted(0, 0, -1, -1)); break;
            case SS_GRAYFRAME: p.setPen(ToQColor(GetSysColor(COLOR_BTNSHADOW))); p.drawRect(rect().adjusted(0, 0, -1, -1)); break;
            case SS_WHITEFRAME: p.setPen(Qt::white); p.drawRect(rect().adjusted(0, 0, -1, -1)); break;
            case SS_ETCHEDHORZ:
                p.setPen(ToQColor(GetSysColor(COLOR_BTNSHADOW)));
                p.drawLine(0, 0, width(), 0);
                p.setPen(Qt::white);
                p.drawLine(0, 1, width(), 1);
                break;
            case SS_ETCHEDVERT:
                p.setPen(ToQColor(GetSysColor(COLOR_BTNSHADOW)));
                p.drawLine(0, 0, 0, height());
                p.setPen(Qt::white);
                p.drawLine(1, 0, 1, height());
                break;
            case SS_ETCHEDFRAME:
                p.setPen(ToQColor(GetSysColor(COLOR_BTNSHADOW)));
                p.drawRect(rect().adjusted(0, 0, -2, -2));
                p.setPen(Qt::white);
                p.drawRect(rect().adjusted(1, 1, -1, -1));
                break;
            case SS_BITMAP:
            case SS_ICON:
                if (w->data)
                    if (QImage* img = BitmapImage(static_cast<StaticData&>(*w->data).image))
                    {
                        if (w->style & SS_CENTERIMAGE)
                            p.drawImage(QPoint((width() - img->width()) / 2, (height() - img->height()) / 2), *img);
                        else
                            p.drawImage(QPoint(0, 0), *img);
                    }
                break;
            default:
                if (autoFillBackground())
                    p.fillRect(rect(), palette().color(QPalette::Window));
                p.end();
                QLabel::paintEvent(e);
                break;
            }
        }
        PaintCtlColorOverlay(this, overlay);
    }
    void mouseReleaseEvent(QMouseEvent* e) override
    {
        QLabel::mouseReleaseEvent(e);
        if (Window* w = Find(m_h); w && (w->style & SS_NOTIFY))
            NotifyParent(m_h, STN_CLICKED);
    }
    void mouseDoubleClickEvent(QMouseEvent* e) override
    {
        QLabel::mouseDoubleClickEvent(e);
        if (Window* w = Find(m_h); w && (w->style & SS_NOTIFY))
            NotifyParent(m_h, STN_DBLCLK);
    }

private:
    HWND m_h;
};

void ApplyStaticStyle(Window& w)
{
    auto* l = qobject_cast<QLabel*>(w.widget.data());
    if (!l)
        return;
    DWORD type = w.style & SS_TYPEMASK;
    Qt::Alignment a = type == SS_CENTER ? Qt::AlignHCenter : type == SS_RIGHT ? Qt::AlignRight : Qt::AlignLeft;
    a |= (w.style & SS_CENTERIMAGE) ? Qt::AlignVCenter : Qt::AlignTop;
    l->setAlignment(a);
    l->setWordWrap(type == SS_LEFT || type == SS_CENTER || type == SS_RIGHT);
    l->setFrameStyle((w.style & SS_SUNKEN) || (w.exStyle & (WS_EX_STATICEDGE | WS_EX_CLIENTEDGE)) ? (QFrame::Panel | QFrame::Sunken)
                     : (w.style & WS_BORDER)                                                      ? QFrame::Box
                                                                                                  : QFrame::NoFrame);
    l->setAttribute(Qt::WA_TransparentForMouseEvents, !(w.style & SS_NOTIFY));
}

}  // namespace

LRESULT StaticProc(HWND h, UINT msg, WPARAM wp, LPARAM lp)
{
    Window* w = Find(h);
    if (!w)
        return 0;
    switch (msg)
    {
    case STM_SETIMAGE:
    {
        if (!w->data)
            w->data = std::make_unique<StaticData>();
        auto& d = static_cast<StaticData&>(*w->data);
        HBITMAP old = d.image;
        d.image = reinterpret_cast<HBITMAP>(lp);
        if (w->widget)
            w->widget->update();
        return reinterpret_cast<LRESULT>(old);
    }
    case STM_GETIMAGE: return w->data ? reinterpret_cast<LRESULT>(static_cast<StaticData&>(*w->data).image) : 0;
    case WM_NCHITTEST: return (w->style & SS_NOTIFY) ? HTCLIENT : HTTRANSPARENT;
    default: return DefWindowProc(h, msg, wp, lp);
    }
}

QWidget* CreateStatic(Window& w, QWidget* parent)
{
    auto* l = new StaticWidget(w.h, parent);
    l->setTextFormat(Qt::PlainText);
    w.widget = l;
    ApplyStaticStyle(w);
    return l;
}

// ---- Owner-drawn items of list boxes and combo boxes ----

namespace {

class OwnerDrawDelegate : public QStyledItemDelegate
{
public:
    OwnerDrawDelegate(HWND h, UINT ctlType, QObject* parent) : QStyledItemDelegate(parent), m_h(h), m_type(ctlType) {}
    void paint(QPainter* p, const QStyleOptionViewItem& opt, const QModelIndex& idx) const override
    {
        UINT st = ((opt.state & QStyle::State_Selected) ? ODS_SELECTED : 0) | ((opt.state & QStyle::State_HasFocus) ? ODS_FOCUS : 0);
        ULONG_PTR data = idx.data(Qt::UserRole).value<qulonglong>();
        SendDrawItem(m_h, *p, p->device(), m_type, static_cast<UINT>(idx.row()), st, opt.rect, data);
    }
    QSize sizeHint(const QStyleOptionViewItem& opt, const QModelIndex& idx) const override
    {
        Window* w = Find(m_h);
        if (!w || !Find(w->parent))
            return QStyledItemDelegate::sizeHint(opt, idx);
        MEASUREITEMSTRUCT mis{m_type, static_cast<UINT>(w->id), static_cast<UINT>(idx.row()), static_cast<UINT>(opt.rect.width()),
                              static_cast<UINT>(QFontMetrics(opt.font).height() + 2), idx.data(Qt::UserRole).value<qulonglong>()};
        SendMessage(w->parent, WM_MEASUREITEM, w->id, reinterpret_cast<LPARAM>(&mis));
        return QSize(static_cast<int>(mis.itemWidth), static_cast<int>(mis.itemHeight));
    }

private:
    HWND m_h;
    UINT m_type;
};

// Items of a list box or combo box: text in the system code page with item data.
struct ListData : ControlData
{
    bool guard = false;
    int lastSel = -1;
};

ListData& LData(Window& w)
{
    if (!w.data)
        w.data = std::make_unique<ListData>();
    return static_cast<ListData&>(*w.data);
}

struct Guard
{
    ListData& d;
    bool old;
    explicit Guard(ListData& dd) : d(dd), old(dd.guard) { d.guard = true; }
    ~Guard() { d.guard = old; }
};

std::string ItemText(const QString& s) { return FromQ(s); }

// Position of a new item: at the end, or in the system's text order when sorted.
int SortedPos(const std::vector<std::string>& items, const std::string& s)
{
    auto it = std::upper_bound(items.begin(), items.end(), s,
                               [](const std::string& a, const std::string& b) { return mx::CompareNoCase(a, b) < 0; });
    return static_cast<int>(it - items.begin());
}

// CB_FINDSTRING/LB_FINDSTRING: the first item after nStart (wrapping) whose
// text starts with s (exact: equals s), ASCII letters folded.
int FindItem(const std::vector<std::string>& items, int nStart, const char* s, bool exact)
{
    int n = static_cast<int>(items.size());
    if (!s || n == 0)
        return -1;
    std::string_view key(s);
    for (int k = 1; k <= n; ++k)
    {
        int i = ((nStart < 0 ? -1 : nStart) + k) % n;
        const std::string& t = items[static_cast<size_t>(i)];
        if (exact ? mx::CompareNoCase(t, key) == 0
                  : (t.size() >= key.size() && mx::CompareNoCase(std::string_view(t).substr(0, key.size()), key) == 0 &&
                     mx::IsCharBoundary(t, key.size())))
            return i;
    }
    return -1;
}

LRESULT CopyText(const std::string& t, LPARAM lp)
{
    if (lp)
        std::memcpy(reinterpret_cast<char*>(lp), t.c_str(), t.size() + 1);
    return static_cast<LRESULT>(t.size());
}

// ---- Combo box ----

class ComboWidget : public QComboBox
{
public:
    ComboWidget(HWND h, QWidget* parent) : QComboBox(parent), m_h(h) {}
    void showPopup() override
    {
        NotifyParent(m_h, CBN_DROPDOWN);
        if (Find(m_h))
            QComboBox::showPopup();
    }
    void hidePopup() override
    {
        QComboBox::hidePopup();
        NotifyParent(m_h, CBN_CLOSEUP);
    }

protected:
    void paintEvent(QPaintEvent* e) override
    {
        QPicture* overlay = ApplyCtlColor(m_h, WM_CTLCOLOREDIT, this);
        QComboBox::paintEvent(e);
        PaintCtlColorOverlay(this, overlay);
    }

private:
    HWND m_h;
};

std::vector<std::string> ComboItems(QComboBox* c)
{
    std::vector<std::string> v;
    for (int i = 0; i < c->count(); ++i)
        v.push_back(ItemText(c->itemText(i)));
    return v;
}

void ComboSyncText(Window& w, QComboBox* c)
{
    w.text = c->isEditable() ? FromQ(c->currentText()) : (c->currentIndex() >= 0 ? ItemText(c->itemText(c->currentIndex())) : "");
}

}  // namespace

LRESULT ComboProc(HWND h, UINT msg, WPARAM wp, LPARAM lp)
{
    Window* w = Find(h);
    if (!w)
        return 0;
    auto* c = qobject_cast<QComboBox*>(w->widget.data());
    if (!c)
        return DefWindowProc(h, msg, wp, lp);
    ListData& d = LData(*w);
    int idx = static_cast<int>(static_cast<INT_PTR>(wp));
    switch (msg)
    {
    case CB_ADDSTRING:
    case CB_INSERTSTRING:
    {
        Guard g(d);
        std::string s = lp ? reinterpret_cast<const char*>(lp) : "";
        int pos = msg == CB_ADDSTRING ? ((w->style & CBS_SORT) ? SortedPos(ComboItems(c), s) : c->count())
                                      : (idx < 0 || idx > c->count() ? c->count() : idx);
        c->insertItem(pos, ToQ(s), QVariant::fromValue<qulonglong>(0));
        if (c->currentIndex() >= 0 && !c->isEditable() && d.lastSel < 0)
            c->setCurrentIndex(-1);
        return pos;
    }
    case CB_DELETESTRING:
    {
        if (idx < 0 || idx >= c->count())
            return CB_ERR;
        Guard g(d);
        c->removeItem(idx);
        return c->count();
    }
    case CB_RESETCONTENT:
    {
        Guard g(d);
        c->clear();
        d.lastSel = -1;
        ComboSyncText(*w, c);
        return 0;
    }
    case CB_GETCOUNT: return c->count();
    case CB_GETCURSEL: return c->currentIndex();
    case CB_SETCURSEL:
    {
        Guard g(d);
        if (idx < -1 || idx >= c->count())
        {
            c->setCurrentIndex(-1);
            if (c->isEditable())
                c->setEditText(QString());
            d.lastSel = -1;
            ComboSyncText(*w, c);
            return CB_ERR;
        }
        c->setCurrentIndex(idx);
        d.lastSel = idx;
        ComboSyncText(*w, c);
        return idx;
    }
    case CB_GETLBTEXT:
        if (idx < 0 || idx >= c->count())
            return CB_ERR;
        return CopyText(ItemText(c->itemText(idx)), lp);
    case CB_GETLBTEXTLEN:
        if (idx < 0 || idx >= c->count())
            return CB_ERR;
        return static_cast<LRESULT>(ItemText(c->itemText(idx)).size());
    case CB_FINDSTRING:
    case CB_FINDSTRINGEXACT:
        return FindItem(ComboItems(c), idx, reinterpret_cast<const char*>(lp), msg == CB_FINDSTRINGEXACT);
    case CB_SELECTSTRING:
    {
        int i = FindItem(ComboItems(c), idx, reinterpret_cast<const char*>(lp), false);
        if (i >= 0)
            ComboProc(h, CB_SETCURSEL, static_cast<WPARAM>(i), 0);
        return i;
    }
    case CB_GETITEMDATA:
        if (idx < 0 || idx >= c->count())
            return CB_ERR;
        return static_cast<LRESULT>(c->itemData(idx).value<qulonglong>());
    case CB_SETITEMDATA:
        if (idx < 0 || idx >= c->count())
            return CB_ERR;
        c->setItemData(idx, QVariant::fromValue<qulonglong>(static_cast<qulonglong>(lp)));
        return TRUE;
    case CB_SHOWDROPDOWN:
        if (wp)
            c->showPopup();
        else
            c->hidePopup();
        return TRUE;
    case CB_GETDROPPEDSTATE: return c->view() && c->view()->isVisible();
    case CB_LIMITTEXT:
        if (c->lineEdit())
            c->lineEdit()->setMaxLength(wp ? static_cast<int>(wp) : 32767);
        return TRUE;
    case CB_GETEDITSEL: return 0;
    case CB_SETEDITSEL: return TRUE;
    case WM_SETTEXT:
    {
        std::string t = lp ? reinterpret_cast<const char*>(lp) : "";
        if (c->isEditable())
        {
            Guard g(d);
            c->setEditText(ToQ(t));
            w->text = t;
            return TRUE;
        }
        int i = FindItem(ComboItems(c), -1, t.c_str(), true);
        if (i < 0)
            return CB_ERR;
        ComboProc(h, CB_SETCURSEL, static_cast<WPARAM>(i), 0);
        return TRUE;
    }
    case WM_GETDLGCODE: return DLGC_WANTCHARS | DLGC_WANTARROWS | (c->view() && c->view()->isVisible() ? DLGC_WANTALLKEYS : 0);
    case WM_SETFOCUS: NotifyParent(h, CBN_SETFOCUS); return 0;
    case WM_KILLFOCUS: NotifyParent(h, CBN_KILLFOCUS); return 0;
    default: return DefWindowProc(h, msg, wp, lp);
    }
}

QWidget* CreateCombo(Window& w, QWidget* parent)
{
    HWND h = w.h;
    auto* c = new ComboWidget(h, parent);
    DWORD type = w.style & 3;
    // The height a template gives a drop-down combo box includes its list; the
    // window itself is one field high, as the window system makes it.
    if (type != CBS_SIMPLE)
        w.rc.bottom = w.rc.top + std::min<LONG>(w.rc.bottom - w.rc.top, 22);
    c->setEditable(type == CBS_DROPDOWN || type == CBS_SIMPLE);
    c->setInsertPolicy(QComboBox::NoInsert);
    c->setMaxVisibleItems(12);
    if (w.style & (CBS_OWNERDRAWFIXED | CBS_OWNERDRAWVARIABLE))
        c->setItemDelegate(new OwnerDrawDelegate(h, ODT_COMBOBOX, c));
    LData(w);
    QObject::connect(c, &QComboBox::currentIndexChanged, c, [h](int i) {
        Window* w = Find(h);
        if (!w || LData(*w).guard)
            return;
        LData(*w).lastSel = i;
        ComboSyncText(*w, static_cast<QComboBox*>(w->widget.data()));
        NotifyParent(h, CBN_SELCHANGE);
    });
    QObject::connect(c, &QComboBox::activated, c, [h](int) {
        if (Window* w = Find(h); w && !LData(*w).guard)
            NotifyParent(h, CBN_SELENDOK);
    });
    if (c->lineEdit())
        QObject::connect(c->lineEdit(), &QLineEdit::textEdited, c, [h](const QString& s) {
            Window* w = Find(h);
            if (!w || LData(*w).guard)
                return;
            w->text = FromQ(s);
            NotifyParent(h, CBN_EDITUPDATE);
            NotifyParent(h, CBN_EDITCHANGE);
        });
    return c;
}

// ---- List box ----

namespace {

class ListWidget : public QListWidget
{
public:
    ListWidget(HWND h, QWidget* parent) : QListWidget(parent), m_h(h) {}

protected:
    void paintEvent(QPaintEvent* e) override
    {
        QPicture* overlay = ApplyCtlColor(m_h, WM_CTLCOLORLISTBOX, this);
        QListWidget::paintEvent(e);
        delete overlay;
    }

private:
    HWND m_h;
};

std::vector<std::string> ListItems(QListWidget* l)
{
    std::vector<std::string> v;
    for (int i = 0; i < l->count(); ++i)
        v.push_back(ItemText(l->item(i)->text()));
    return v;
}

bool MultiSel(const Window& w) { return (w.style & (LBS_MULTIPLESEL | LBS_EXTENDEDSEL)) != 0; }

}  // namespace

LRESULT ListBoxProc(HWND h, UINT msg, WPARAM wp, LPARAM lp)
{
    Window* w = Find(h);
    if (!w)
        return 0;
    auto* l = qobject_cast<QListWidget*>(w->widget.data());
    if (!l)
        return DefWindowProc(h, msg, wp, lp);
    ListData& d = LData(*w);
    int idx = static_cast<int>(static_cast<INT_PTR>(wp));
    switch (msg)
    {
    case LB_ADDSTRING:
    case LB_INSERTSTRING:
    {
        Guard g(d);
        std::string s = lp ? reinterpret_cast<const char*>(lp) : "";
        int pos = msg == LB_ADDSTRING ? ((w->style & LBS_SORT) ? SortedPos(ListItems(l), s) : l->count())
                                      : (idx < 0 || idx > l->count() ? l->count() : idx);
        auto* it = new QListWidgetItem(ToQ(s));
        it->setData(Qt::UserRole, QVariant::fromValue<qulonglong>(0));
        l->insertItem(pos, it);
        return pos;
    }
    case LB_DELETESTRING:
    {
        if (idx < 0 || idx >= l->count())
            return LB_ERR;
        Guard g(d);
        delete l->takeItem(idx);
        return l->count();
    }
    case LB_RESETCONTENT:
    {
        Guard g(d);
        l->clear();
        return 0;
    }
    case LB_GETCOUNT: return l->count();
    case LB_GETCURSEL:
        if (MultiSel(*w))
            return l->currentRow();
        return l->selectedItems().isEmpty() ? LB_ERR : l->row(l->selectedItems().front());
    case LB_SETCURSEL:
    {
        if (MultiSel(*w))
            return LB_ERR;
        Guard g(d);
        if (idx < 0 || idx >= l->count())
        {
            l->clearSelection();
            l->setCurrentRow(-1);
            return idx == -1 ? 0 : LB_ERR;
        }
        l->setCurrentRow(idx);
        l->item(idx)->setSelected(true);
        l->scrollToItem(l->item(idx));
        return idx;
    }
    case LB_GETSEL:
        if (idx < 0 || idx >= l->count())
            return LB_ERR;
        return l->item(idx)->isSelected() ? 1 : 0;
    case LB_SETSEL:
    {
        if (!MultiSel(*w))
            return LB_ERR;
        Guard g(d);
        int i = static_cast<int>(lp);
        if (i == -1)
        {
            for (int k = 0; k < l->count(); ++k)
                l->item(k)->setSelected(wp != 0);
            return 0;
        }
        if (i < 0 || i >= l->count())
            return LB_ERR;
        l->item(i)->setSelected(wp != 0);
        return 0;
    }
    case LB_GETSELCOUNT:
        if (!MultiSel(*w))
            return LB_ERR;
        return l->selectedItems().size();
    case LB_GETSELITEMS:
    {
        if (!MultiSel(*w))
            return LB_ERR;
        int n = 0;
        for (int k = 0; k < l->count() && n < idx; ++k)
            if (l->item(k)->isSelected())
                reinterpret_cast<int*>(lp)[n++] = k;
        return n;
    }
    case LB_GETTEXT:
        if (idx < 0 || idx >= l->count())
            return LB_ERR;
        return CopyText(ItemText(l->item(idx)->text()), lp);
    case LB_GETTEXTLEN:
        if (idx < 0 || idx >= l->count())
            return LB_ERR;
        return static_cast<LRESULT>(ItemText(l->item(idx)->text()).size());
    case LB_FINDSTRING:
    case LB_FINDSTRINGEXACT:
        return FindItem(ListItems(l), idx, reinterpret_cast<const char*>(lp), msg == LB_FINDSTRINGEXACT);
    case LB_SELECTSTRING:
    {
        int i = FindItem(ListItems(l), idx, reinterpret_cast<const char*>(lp), false);
        if (i >= 0)
            ListBoxProc(h, LB_SETCURSEL, static_cast<WPARAM>(i), 0);
        return i;
    }
    case LB_GETITEMDATA:
        if (idx < 0 || idx >= l->count())
            return LB_ERR;
        return static_cast<LRESULT>(l->item(idx)->data(Qt::UserRole).value<qulonglong>());
    case LB_SETITEMDATA:
        if (idx < 0 || idx >= l->count())
            return LB_ERR;
        l->item(idx)->setData(Qt::UserRole, QVariant::fromValue<qulonglong>(static_cast<qulonglong>(lp)));
        return TRUE;
    case LB_GETTOPINDEX:
    {
        QListWidgetItem* it = l->itemAt(2, 2);
        return it ? l->row(it) : 0;
    }
    case LB_SETTOPINDEX:
        if (idx < 0 || idx >= l->count())
            return LB_ERR;
        l->scrollToItem(l->item(idx), QAbstractItemView::PositionAtTop);
        return 0;
    case WM_GETDLGCODE: return DLGC_WANTARROWS | DLGC_WANTCHARS;
    case WM_SETFOCUS:
        if (w->style & LBS_NOTIFY)
            NotifyParent(h, LBN_SETFOCUS);
        return 0;
    case WM_KILLFOCUS:
        if (w->style & LBS_NOTIFY)
            NotifyParent(h, LBN_KILLFOCUS);
        return 0;
    default: return DefWindowProc(h, msg, wp, lp);
    }
}

QWidget* CreateListBox(Window& w, QWidget* parent)
{
    HWND h = w.h;
    auto* l = new ListWidget(h, parent);
    l->setSelectionMode((w.style & LBS_EXTENDEDSEL)   ? QAbstractItemView::ExtendedSelection
                        : (w.style & LBS_MULTIPLESEL) ? QAbstractItemView::MultiSelection
                                                      : QAbstractItemView::SingleSelection);
    l->setFrameShape((w.style & WS_BORDER) || (w.exStyle & WS_EX_CLIENTEDGE) ? QFrame::StyledPanel : QFrame::NoFrame);
    if (w.style & LBS_OWNERDRAWFIXED)
        l->setItemDelegate(new OwnerDrawDelegate(h, ODT_LISTBOX, l));
    LData(w);
    QObject::connect(l, &QListWidget::itemSelectionChanged, l, [h]() {
        Window* w = Find(h);
        if (!w || LData(*w).guard || !(w->style & LBS_NOTIFY))
            return;
        NotifyParent(h, LBN_SELCHANGE);
    });
    QObject::connect(l, &QListWidget::itemDoubleClicked, l, [h](QListWidgetItem*) {
        if (Window* w = Find(h); w && (w->style & LBS_NOTIFY))
            NotifyParent(h, LBN_DBLCLK);
    });
    return l;
}

// ---- Scroll bar ----

LRESULT ScrollBarProc(HWND h, UINT msg, WPARAM wp, LPARAM lp) { return DefWindowProc(h, msg, wp, lp); }

QWidget* CreateScrollBar(Window& w, QWidget* parent)
{
    HWND h = w.h;
    auto* sb = new QScrollBar((w.style & SB_VERT) ? Qt::Vertical : Qt::Horizontal, parent);
    sb->setRange(0, 100);
    QObject::connect(sb, &QScrollBar::actionTriggered, sb, [h](int action) {
        Window* w = Find(h);
        if (!w || !Find(w->parent))
            return;
        auto* s = static_cast<QScrollBar*>(w->widget.data());
        const int code = ScrollCodeOfAction(action);
        if (code < 0)
            return;
        UINT m = s->orientation() == Qt::Vertical ? WM_VSCROLL : WM_HSCROLL;
        SendMessage(w->parent, m, MAKEWPARAM(code, s->sliderPosition()), reinterpret_cast<LPARAM>(h));
    });
    return sb;
}

void ApplyStdStyle(Window& w)
{
    switch (w.kind)
    {
    case Kind::Edit: ApplyEditStyle(w); break;
    case Kind::Static: ApplyStaticStyle(w); break;
    case Kind::Button:
        if (auto* b = qobject_cast<QPushButton*>(w.widget.data()))
        {
            b->setDefault(ButtonType(w) == BS_DEFPUSHBUTTON);
            b->update();
        }
        break;
    default: break;
    }
}

}  // namespace mx::ui

using namespace mx::ui;

namespace {
QScrollBar* ScrollBarOf(HWND h, int nBar)
{
    return nBar == SB_CTL ? qobject_cast<QScrollBar*>(WidgetOf(h)) : HostScrollBar(h, nBar);
}
}  // namespace

int SetScrollPos(HWND h, int nBar, int nPos, BOOL)
{
    Window* w = Find(h);
    if (!w)
        return 0;
    if (nBar == SB_CTL)
    {
        QScrollBar* sb = ScrollBarOf(h, nBar);
        int old = sb ? sb->value() : 0;
        if (sb)
            sb->setValue(nPos);
        return old;
    }
    int b = nBar == SB_VERT ? 1 : 0;
    int old = w->scrollPos[b];
    w->scrollPos[b] = std::clamp(nPos, w->scrollMin[b], std::max(w->scrollMin[b], w->scrollMax[b]));
    if (QScrollBar* sb = ScrollBarOf(h, nBar))
    {
        QSignalBlocker quiet(sb);
        sb->setValue(w->scrollPos[b]);
    }
    return old;
}

int GetScrollPos(HWND h, int nBar)
{
    Window* w = Find(h);
    if (!w)
        return 0;
    if (nBar == SB_CTL)
    {
        QScrollBar* sb = ScrollBarOf(h, nBar);
        return sb ? sb->value() : 0;
    }
    return w->scrollPos[nBar == SB_VERT ? 1 : 0];
}

BOOL SetScrollRange(HWND h, int nBar, int nMin, int nMax, BOOL)
{
    Window* w = Find(h);
    if (!w)
        return FALSE;
    int b = nBar == SB_VERT ? 1 : 0;
    w->scrollMin[b] = nMin;
    w->scrollMax[b] = nMax;
    if (QScrollBar* sb = ScrollBarOf(h, nBar))
    {
        QSignalBlocker quiet(sb);
        sb->setRange(nMin, nMax);
    }
    return TRUE;
}

BOOL GetScrollRange(HWND h, int nBar, LPINT pMin, LPINT pMax)
{
    Window* w = Find(h);
    if (!w)
        return FALSE;
    int b = nBar == SB_VERT ? 1 : 0;
    int mn = w->scrollMin[b], mx = w->scrollMax[b];
    if (nBar == SB_CTL)
        if (QScrollBar* sb = ScrollBarOf(h, nBar))
        {
            mn = sb->minimum();
            mx = sb->maximum();
        }
    if (pMin)
        *pMin = mn;
    if (pMax)
        *pMax = mx;
    return TRUE;
}

int SetScrollInfo(HWND h, int nBar, const SCROLLINFO* si, BOOL redraw)
{
    if (!si)
        return 0;
    if (si->fMask & SIF_RANGE)
        SetScrollRange(h, nBar, si->nMin, si->nMax, redraw);
    if (si->fMask & SIF_PAGE)
        if (QScrollBar* sb = ScrollBarOf(h, nBar))
            sb->setPageStep(static_cast<int>(si->nPage));
    if (si->fMask & SIF_POS)
        SetScrollPos(h, nBar, si->nPos, redraw);
    return GetScrollPos(h, nBar);
}

BOOL GetScrollInfo(HWND h, int nBar, LPSCROLLINFO si)
{
    if (!si || !Find(h))
        return FALSE;
    GetScrollRange(h, nBar, &si->nMin, &si->nMax);
    si->nPos = si->nTrackPos = GetScrollPos(h, nBar);
    QScrollBar* sb = ScrollBarOf(h, nBar);
    si->nPage = sb ? static_cast<UINT>(sb->pageStep()) : 0;
    if (sb)
        si->nTrackPos = sb->sliderPosition();
    return TRUE;
}

BOOL ShowScrollBar(HWND h, int nBar, BOOL bShow)
{
    if (nBar == SB_CTL)
    {
        if (QScrollBar* sb = ScrollBarOf(h, nBar))
            sb->setVisible(bShow);
        return Find(h) != nullptr;
    }
    Window* w = Find(h);
    if (!w)
        return FALSE;
    DWORD bits = (nBar == SB_VERT ? WS_VSCROLL : nBar == SB_HORZ ? WS_HSCROLL : (WS_VSCROLL | WS_HSCROLL));
    DWORD style = bShow ? (w->style | bits) : (w->style & ~bits);
    if (style != w->style)
    {
        w->style = style;
        ScrollBarOf(h, SB_VERT);
        RECT rc;
        GetClientRect(h, &rc);
        SendMessage(h, WM_SIZE, SIZE_RESTORED, MAKELPARAM(rc.right, rc.bottom));
    }
    return TRUE;
}

namespace mx::ui {

int ScrollCodeOfAction(int action)
{
    switch (action)
    {
    case QAbstractSlider::SliderSingleStepAdd: return SB_LINEDOWN;
    case QAbstractSlider::SliderSingleStepSub: return SB_LINEUP;
    case QAbstractSlider::SliderPageStepAdd: return SB_PAGEDOWN;
    case QAbstractSlider::SliderPageStepSub: return SB_PAGEUP;
    case QAbstractSlider::SliderToMinimum: return SB_TOP;
    case QAbstractSlider::SliderToMaximum: return SB_BOTTOM;
    case QAbstractSlider::SliderMove: return SB_THUMBTRACK;
    default: return -1;
    }
}

}  // namespace mx::ui

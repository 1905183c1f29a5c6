// The "EDIT" control: single- and multi-line edits, their styles, byte
// positions in the system code page, notifications and messages.
#include <QtGui/QPainter>
#include <QtGui/QPicture>
#include <QtGui/QRegularExpressionValidator>
#include <QtGui/QTextBlock>
#include <QtGui/QTextDocument>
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

// ---- Edit ----

namespace {

struct EditData : ControlData
{
    UINT limit = 30000;
    int marginLeft = 0;
    int marginRight = 0;
    bool modified = false;
    bool guard = false;
    unsigned char leadByte = 0;  // the first byte of a two-byte character sent by code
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
    void SetMargins(int nLeft, int nRight) { setViewportMargins(nLeft, 0, nRight, 0); }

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

// A user's insertion that would take the text past the byte limit keeps only
// as much of what was inserted as fits (nothing of it when the text is at the
// limit already, or beyond it because the program set a longer text): the
// limit binds typing and pasting, never a text the program sets. t is the
// widget's text, replaced by what is kept; FALSE when the edit is gone.
bool KeepWithinLimit(Window& w, EditData& d, std::string& t)
{
    const QString before = ToQ(w.text), now = ToQ(t);
    qsizetype head = 0;
    while (head < before.size() && head < now.size() && before[head] == now[head])
        ++head;
    qsizetype tail = 0;
    while (tail < before.size() - head && tail < now.size() - head &&
           before[before.size() - 1 - tail] == now[now.size() - 1 - tail])
        ++tail;
    // A surrogate pair is never split between the kept parts and the insertion.
    if (head > 0 && now[head - 1].isHighSurrogate())
        --head;
    const std::string prefix = FromQ(now.left(head)), suffix = FromQ(now.right(tail));
    const std::string inserted = FromQ(now.mid(head, now.size() - head - tail));
    const size_t rest = prefix.size() + suffix.size();
    const std::string kept = rest < d.limit ? mx::CutBytes(inserted, d.limit - rest) : std::string();
    t = prefix + kept + suffix;
    d.guard = true;
    if (auto* le = qobject_cast<QLineEdit*>(w.widget.data())) {
        le->setText(ToQ(t));
        le->setCursorPosition(static_cast<int>(ToQ(prefix + kept).size()));
    } else if (auto* te = qobject_cast<QPlainTextEdit*>(w.widget.data())) {
        te->setPlainText(ToQ(t));
        QTextCursor c = te->textCursor();
        c.setPosition(static_cast<int>(ToQ(prefix + kept).size()));
        te->setTextCursor(c);
    }
    d.guard = false;
    return Find(w.h) != nullptr;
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
    if (t.size() > d.limit && t.size() > w->text.size()) {
        if (!KeepWithinLimit(*w, d, t))
            return;
        NotifyParent(h, EN_MAXTEXT);
        if (!Find(h))
            return;
    }
    if (t == w->text)
        return;
    // ES_UPPERCASE / ES_LOWERCASE fold the ASCII letters typed (a Chinese
    // character's bytes stay as they are).
    if (w->style & (ES_UPPERCASE | ES_LOWERCASE)) {
        std::string folded = t;
        if (w->style & ES_UPPERCASE)
            mx::MakeUpperAscii(folded);
        else
            mx::MakeLowerAscii(folded);
        auto* le = qobject_cast<QLineEdit*>(w->widget.data());
        if (folded != t && le) {
            const int pos = le->cursorPosition();
            d.guard = true;
            le->setText(ToQ(folded));
            le->setCursorPosition(pos);
            d.guard = false;
            t = folded;
            if (t == w->text)
                return;
        }
    }
    w->text = t;
    d.modified = true;
    NotifyParent(h, EN_UPDATE);
    NotifyParent(h, EN_CHANGE);
}

// EC_USEFONTINFO gives the narrow margins a font asks for: none here.
LRESULT EditSetMargins(Window& w, EditData& d, WPARAM wp, LPARAM lp)
{
    const bool bFont = LOWORD(lp) == EC_USEFONTINFO;
    if (wp & EC_LEFTMARGIN)
        d.marginLeft = bFont ? 0 : static_cast<short>(LOWORD(lp));
    if (wp & EC_RIGHTMARGIN)
        d.marginRight = bFont ? 0 : static_cast<short>(HIWORD(lp));
    if (auto* le = qobject_cast<QLineEdit*>(w.widget.data()))
        le->setTextMargins(d.marginLeft, 0, d.marginRight, 0);
    else if (auto* te = dynamic_cast<TextEdit*>(w.widget.data()))
        te->SetMargins(d.marginLeft, d.marginRight);
    return 0;
}

// The line holding byte position nPos (-1: the caret's, the selection's start).
LRESULT EditLineFromChar(Window& w, int nPos)
{
    auto* te = qobject_cast<QPlainTextEdit*>(w.widget.data());
    if (!te)
        return 0;
    const QString t = te->toPlainText();
    int q = nPos < 0 ? te->textCursor().selectionStart() : QtPosOfByte(w.text, std::min<int>(nPos, static_cast<int>(w.text.size())));
    q = std::clamp(q, 0, static_cast<int>(t.size()));
    return te->document()->findBlock(q).blockNumber();
}

// The byte position where line nLine starts (-1: the caret's line); -1 past the last line.
LRESULT EditLineIndex(Window& w, int nLine)
{
    auto* te = qobject_cast<QPlainTextEdit*>(w.widget.data());
    if (!te)
        return nLine <= 0 ? 0 : -1;
    if (nLine < 0)
        nLine = te->textCursor().block().blockNumber();
    QTextBlock b = te->document()->findBlockByNumber(nLine);
    if (!b.isValid())
        return -1;
    return BytePosOfQt(te->toPlainText(), b.position());
}

}  // namespace

void ApplyEditStyle(Window& w)
{
    if (auto* le = qobject_cast<QLineEdit*>(w.widget.data())) {
        le->setEchoMode((w.style & ES_PASSWORD) ? QLineEdit::Password : QLineEdit::Normal);
        le->setReadOnly(w.style & ES_READONLY);
        Qt::Alignment a = (w.style & ES_RIGHT) ? Qt::AlignRight : (w.style & ES_CENTER) ? Qt::AlignHCenter
                                                                                        : Qt::AlignLeft;
        le->setAlignment(a | Qt::AlignVCenter);
        le->setFrame(w.style & WS_BORDER || (w.exStyle & WS_EX_CLIENTEDGE));
        if (w.style & ES_NUMBER) {
            if (!le->validator())
                le->setValidator(new QRegularExpressionValidator(QRegularExpression(QStringLiteral("[0-9]*")), le));
        } else if (le->validator())
            le->setValidator(nullptr);
    } else if (auto* te = qobject_cast<QPlainTextEdit*>(w.widget.data())) {
        te->setReadOnly(w.style & ES_READONLY);
        te->setFrameShape((w.style & WS_BORDER || (w.exStyle & WS_EX_CLIENTEDGE)) ? QFrame::StyledPanel : QFrame::NoFrame);
        te->setLineWrapMode((w.style & ES_AUTOHSCROLL) ? QPlainTextEdit::NoWrap : QPlainTextEdit::WidgetWidth);
        // As on the desktop, a multi-line edit has scroll bars only when its style asks for them.
        te->setVerticalScrollBarPolicy((w.style & WS_VSCROLL) ? Qt::ScrollBarAsNeeded : Qt::ScrollBarAlwaysOff);
        te->setHorizontalScrollBarPolicy((w.style & WS_HSCROLL) ? Qt::ScrollBarAsNeeded : Qt::ScrollBarAlwaysOff);
    }
}

LRESULT EditProc(HWND h, UINT msg, WPARAM wp, LPARAM lp)
{
    Window* w = Find(h);
    if (!w)
        return 0;
    EditData& d = EData(*w);
    auto* le = qobject_cast<QLineEdit*>(w->widget.data());
    auto* te = qobject_cast<QPlainTextEdit*>(w->widget.data());
    switch (msg) {
    case WM_SETTEXT: {
        // The program's text is kept whole, whatever the typing limit.
        w->text = lp ? reinterpret_cast<const char*>(lp) : "";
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
    case EM_SETMARGINS: return EditSetMargins(*w, d, wp, lp);
    case EM_GETMARGINS: return MAKELRESULT(d.marginLeft, d.marginRight);
    case EM_SCROLLCARET:
        if (te)
            te->ensureCursorVisible();
        else if (le && le->hasSelectedText()) {
            // Scrolls the caret into view and keeps the selection, which
            // setCursorPosition would drop.
            const int start = le->selectionStart();
            const int length = static_cast<int>(le->selectedText().size());
            if (le->cursorPosition() == start)
                le->setSelection(start + length, -length);
            else
                le->setSelection(start, length);
        } else if (le)
            le->setCursorPosition(le->cursorPosition());
        return TRUE;
    case EM_LINEFROMCHAR: return EditLineFromChar(*w, static_cast<int>(static_cast<INT_PTR>(wp)));
    case EM_LINEINDEX: return EditLineIndex(*w, static_cast<int>(static_cast<INT_PTR>(wp)));
    case EM_SETSEL: {
        int a = static_cast<int>(static_cast<INT_PTR>(wp)), b = static_cast<int>(lp);
        int n = static_cast<int>(w->text.size());
        if (a < 0) {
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
        else if (te) {
            // The document keeps a "\r\n" as one break: the end of the text
            // is its last position.
            const int last = te->document()->characterCount() - 1;
            QTextCursor c = te->textCursor();
            c.setPosition(std::min(qa, last));
            c.setPosition(std::min(qb, last), QTextCursor::KeepAnchor);
            te->setTextCursor(c);
        }
        return 0;
    }
    case EM_GETSEL: {
        int qa = 0, qb = 0;
        QString t = EditText(w->widget);
        if (le) {
            qa = le->hasSelectedText() ? le->selectionStart() : le->cursorPosition();
            qb = le->hasSelectedText() ? le->selectionEnd() : qa;
        } else if (te) {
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
    case WM_CHAR: {
        // A character sent by code, not by Qt's key event (which the widget
        // types itself), is typed here as the window system's edit types it;
        // a two-byte character comes as its lead byte, then its trail byte.
        if (IsQtInputOf(h, WM_CHAR))
            return DefWindowProc(h, msg, wp, lp);
        if ((w->style & ES_READONLY) || wp > 0xFF)
            return 0;
        const unsigned char ch = static_cast<unsigned char>(wp);
        if (d.leadByte) {
            const char two[3] = {static_cast<char>(d.leadByte), static_cast<char>(ch), 0};
            d.leadByte = 0;
            EditProc(h, EM_REPLACESEL, TRUE, reinterpret_cast<LPARAM>(two));
        } else if (ch >= 0x81 && ch <= 0xFE) {
            d.leadByte = ch;
        } else if (ch >= 0x20 && ch != 0x7F) {
            const char one[2] = {static_cast<char>(ch), 0};
            EditProc(h, EM_REPLACESEL, TRUE, reinterpret_cast<LPARAM>(one));
        } else if (ch == VK_BACK) {
            // Backspace takes the selection, else the character before the caret.
            if (le)
                le->backspace();
            else if (te)
                te->textCursor().deletePreviousChar();
        }
        return 0;
    }
    case EM_REPLACESEL: {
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
    case WM_GETDLGCODE: {
        LRESULT r = DLGC_WANTCHARS | DLGC_WANTARROWS | DLGC_HASSETSEL;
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
    if (w.style & ES_MULTILINE) {
        auto* te = new TextEdit(h, parent);
        QObject::connect(te, &QPlainTextEdit::textChanged, te, [h]() { EditChanged(h); });
        w.widget = te;
    } else {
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

}  // namespace mx::ui

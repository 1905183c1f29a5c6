// The standard controls ("BUTTON", "EDIT", "STATIC", "COMBOBOX", "LISTBOX",
// "SCROLLBAR") on Qt widgets: what they share — notifications to the parent,
// control colours from the parent (WM_CTLCOLOR*), owner-draw (WM_DRAWITEM)
// and styles changed at run time. Each family has its own file (StdButton,
// StdEdit, StdStatic, StdListControls, StdScrollBar) and its row in
// ControlKinds.cpp.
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
    // The colour answered is the enabled text's: a disabled control keeps
    // its greyed text, as the window system draws it whatever the parent says.
    for (QPalette::ColorGroup g : {QPalette::Active, QPalette::Inactive}) {
        pal.setColor(g, QPalette::WindowText, text);
        pal.setColor(g, QPalette::Text, text);
        pal.setColor(g, QPalette::ButtonText, text);
    }
    if (br) {
        bool isNull = false;
        QColor c = BrushColor(br, &isNull);
        if (!isNull) {
            pal.setColor(QPalette::Window, c);
            pal.setColor(QPalette::Base, transparent ? c : (msg == WM_CTLCOLOREDIT || msg == WM_CTLCOLORLISTBOX ? c : bk));
            pal.setColor(QPalette::Button, c);
        }
    }
    if (pal != old)
        target->setPalette(pal);
    if (pic->size() == 0) {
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

}  // namespace mx::ui

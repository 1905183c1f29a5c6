// The tool bar ("ToolbarWindow32") on a QToolBar: buttons with pictures from
// added bitmaps or an image list, strings, states, tooltips asked of the
// parent (TTN_NEEDTEXT) and WM_COMMAND for a pressed button.
#include <QtGui/QAction>
#include <QtGui/QHelpEvent>
#include <QtGui/QPainter>
#include <QtWidgets/QLayout>
#include <QtWidgets/QToolBar>
#include <QtWidgets/QToolTip>

#include <algorithm>
#include <cstring>

#include "CommonControlsInt.h"
#include "MxCodePage.h"
#include "MxCommCtrl.h"
#include "UiResource.h"

namespace mx::ui {
namespace {

struct ToolButton
{
    TBBUTTON b;
    QAction* action;
    std::string text;
    qint64 iconKey = 0;  // the picture the button shows (QImage::cacheKey), 0 for none
};

struct ToolBarData : ControlData
{
    std::vector<ToolButton> buttons;
    std::vector<QImage> images;  // from TB_ADDBITMAP strips
    HIMAGELIST list = nullptr;
    QSize bitmap{16, 15};
    QSize button{24, 22};
    std::vector<std::string> strings;
    int hot = 0;  // the command of the button under the mouse
};

int ButtonIndex(ToolBarData& d, int id)
{
    for (size_t i = 0; i < d.buttons.size(); ++i)
        if (d.buttons[i].b.idCommand == id && !(d.buttons[i].b.fsStyle & TBSTYLE_SEP))
            return static_cast<int>(i);
    return -1;
}

QImage* ButtonImage(ToolBarData& d, int i)
{
    if (d.list)
        return MxImageListImage(d.list, i);
    if (i >= 0 && i < static_cast<int>(d.images.size()))
        return &d.images[static_cast<size_t>(i)];
    return nullptr;
}

// The bar draws each button's picture from its image list (or added
// bitmaps) as it stands when the bar paints, as the window system does: a
// bitmap or list image that arrives after the button still shows.
void SyncIcons(ToolBarData& d)
{
    for (ToolButton& t : d.buttons) {
        if (t.b.fsStyle & TBSTYLE_SEP)
            continue;
        QImage* img = ButtonImage(d, t.b.iBitmap);
        qint64 key = img ? img->cacheKey() : 0;
        if (key == t.iconKey)
            continue;
        t.iconKey = key;
        t.action->setIcon(img ? QIcon(QPixmap::fromImage(*img)) : QIcon());
    }
}

void SyncButton(ToolButton& t)
{
    t.action->setEnabled(t.b.fsState & TBSTATE_ENABLED);
    t.action->setCheckable(t.b.fsStyle & TBSTYLE_CHECK);
    t.action->setChecked(t.b.fsState & TBSTATE_CHECKED);
    t.action->setVisible(!(t.b.fsState & TBSTATE_HIDDEN));
}

// The button under the mouse changed (0: the mouse left the bar): the
// parent hears TBN_HOTITEMCHANGE, as a frame's fly-by prompts need.
void NotifyHot(HWND h, int cmd)
{
    Window* w = Find(h);
    if (!w || !Find(w->parent))
        return;
    auto& last = Data<ToolBarData>(*w).hot;
    if (last == cmd)
        return;
    NMTBHOTITEM nm{};
    nm.hdr.hwndFrom = h;
    nm.hdr.idFrom = static_cast<UINT_PTR>(w->id);
    nm.hdr.code = TBN_HOTITEMCHANGE;
    nm.idOld = last;
    nm.idNew = cmd;
    nm.dwFlags = cmd ? HICF_MOUSE : HICF_LEAVING;
    last = cmd;
    SendMessage(w->parent, WM_NOTIFY, nm.hdr.idFrom, reinterpret_cast<LPARAM>(&nm));
}

class ToolBarWidget : public QToolBar
{
public:
    ToolBarWidget(HWND h, QWidget* parent) : QToolBar(parent), m_h(h) {}

protected:
    // The background is the bar's WM_ERASEBKGND, so that a subclass or
    // owner paints it; the buttons draw over it.
    void paintEvent(QPaintEvent*) override
    {
        Window* w = Find(m_h);
        if (!w)
            return;
        SyncIcons(Data<ToolBarData>(*w));
        QPainter p(this);
        HDC dc = CreatePainterDC(&p, this, m_h, POINT{0, 0});
        SendMessage(m_h, WM_ERASEBKGND, reinterpret_cast<WPARAM>(dc), 0);
        ReleasePainterDC(dc);
    }
    // Tips come from the parent (TTN_NEEDTEXT), asked for when the mouse rests.
    bool event(QEvent* e) override
    {
        if (e->type() == QEvent::ToolTip) {
            auto* he = static_cast<QHelpEvent*>(e);
            QAction* a = actionAt(he->pos());
            Window* w = Find(m_h);
            if (!a || !w || !(w->style & TBSTYLE_TOOLTIPS))
                return true;
            NMTTDISPINFO nm{};
            nm.hdr.hwndFrom = m_h;
            nm.hdr.idFrom = static_cast<UINT_PTR>(a->data().toInt());
            nm.hdr.code = TTN_NEEDTEXT;
            if (Find(w->parent))
                SendMessage(w->parent, WM_NOTIFY, nm.hdr.idFrom, reinterpret_cast<LPARAM>(&nm));
            const char* t = nm.lpszText && !IS_INTRESOURCE(nm.lpszText) ? nm.lpszText : nm.szText;
            QString tip = ToQ(t ? t : "");
            if (tip.isEmpty())
                tip = a->text();
            QToolTip::showText(he->globalPos(), tip, this);
            return true;
        }
        if (e->type() == QEvent::Leave)
            NotifyHot(m_h, 0);
        return QToolBar::event(e);
    }

private:
    HWND m_h;
};

}  // namespace

LRESULT ToolBarProc(HWND h, UINT msg, WPARAM wp, LPARAM lp)
{
    Window& w = Get(h);
    auto* tb = static_cast<QToolBar*>(w.widget.data());
    ToolBarData& d = Data<ToolBarData>(w);
    int id = static_cast<int>(static_cast<INT_PTR>(wp));
    auto stateOp = [&](BYTE bit, bool on) -> LRESULT {
        int i = ButtonIndex(d, id);
        if (i < 0)
            return FALSE;
        ToolButton& t = d.buttons[static_cast<size_t>(i)];
        t.b.fsState = on ? (t.b.fsState | bit) : (t.b.fsState & ~bit);
        SyncButton(t);
        return TRUE;
    };
    // Pictures alone while no button has a label, else the labels under (or,
    // with TBSTYLE_LIST, beside) them.
    auto syncTextStyle = [&]() {
        const bool labels = !d.strings.empty() || std::any_of(d.buttons.begin(), d.buttons.end(),
                                                              [](const ToolButton& b) { return !b.text.empty(); });
        tb->setToolButtonStyle(!labels ? Qt::ToolButtonIconOnly
                                       : ((w.style & TBSTYLE_LIST) ? Qt::ToolButtonTextBesideIcon
                                                                   : Qt::ToolButtonTextUnderIcon));
    };
    switch (msg) {
    case TB_BUTTONSTRUCTSIZE: return 0;
    case TB_SETBITMAPSIZE:
        d.bitmap = QSize(LOWORD(lp), HIWORD(lp));
        tb->setIconSize(d.bitmap);
        return TRUE;
    case TB_SETBUTTONSIZE: d.button = QSize(LOWORD(lp), HIWORD(lp)); return TRUE;
    case TB_ADDBITMAP: {
        // A null instance passes a bitmap handle, any other the module
        // whose bitmap resource nID is; the bar keeps its own copy.
        auto* ab = reinterpret_cast<TBADDBITMAP*>(lp);
        HBITMAP loaded = ab && ab->hInst ? LoadBitmapResource(ab->hInst, static_cast<UINT>(ab->nID)) : nullptr;
        QImage* strip = !ab ? nullptr : ab->hInst ? BitmapImage(loaded)
                                                  : BitmapImage(reinterpret_cast<HBITMAP>(ab->nID));
        if (!strip)
            return -1;
        int first = static_cast<int>(d.images.size());
        int n = std::max<int>(1, static_cast<int>(wp));
        int cw = strip->width() / n;
        for (int k = 0; k < n; ++k) {
            QImage img = strip->copy(k * cw, 0, cw, strip->height()).convertToFormat(QImage::Format_ARGB32);
            QRgb key = img.pixel(0, 0);  // the corner's colour shows through, as with a masked strip
            for (int y = 0; y < img.height(); ++y)
                for (int x = 0; x < img.width(); ++x)
                    if (img.pixel(x, y) == key)
                        img.setPixel(x, y, 0);
            d.images.push_back(img);
        }
        if (loaded)
            DeleteObject(loaded);
        SyncIcons(d);
        return first;
    }
    case TB_SETIMAGELIST: {
        // The list's image size becomes the bar's bitmap size.
        HIMAGELIST old = d.list;
        d.list = reinterpret_cast<HIMAGELIST>(lp);
        int cx = 0, cy = 0;
        if (ImageList_GetIconSize(d.list, &cx, &cy)) {
            d.bitmap = QSize(cx, cy);
            tb->setIconSize(d.bitmap);
        }
        SyncIcons(d);
        return reinterpret_cast<LRESULT>(old);
    }
    case TB_ADDSTRING: {
        int first = static_cast<int>(d.strings.size());
        for (const char* p = reinterpret_cast<const char*>(lp); p && *p; p += std::strlen(p) + 1)
            d.strings.emplace_back(p);
        return first;
    }
    case TB_ADDBUTTONS:
    case TB_INSERTBUTTON: {
        int n = msg == TB_ADDBUTTONS ? id : 1;
        auto* bs = reinterpret_cast<TBBUTTON*>(lp);
        int at = msg == TB_INSERTBUTTON ? std::clamp(id, 0, static_cast<int>(d.buttons.size())) : static_cast<int>(d.buttons.size());
        for (int k = 0; k < n; ++k) {
            ToolButton t{bs[k], nullptr, {}};
            QAction* before = at + k < static_cast<int>(d.buttons.size()) ? d.buttons[static_cast<size_t>(at + k)].action : nullptr;
            if (t.b.fsStyle & TBSTYLE_SEP)
                t.action = tb->insertSeparator(before);
            else {
                t.action = new QAction(tb);
                if (t.b.iString >= 0 && t.b.iString < static_cast<INT_PTR>(d.strings.size()))
                    t.text = d.strings[static_cast<size_t>(t.b.iString)];
                else if (t.b.iString > 0xFFFF)
                    t.text = reinterpret_cast<const char*>(t.b.iString);
                t.action->setText(ToQ(t.text));
                t.action->setData(t.b.idCommand);
                tb->insertAction(before, t.action);
                int cmd = t.b.idCommand;
                QObject::connect(t.action, &QAction::hovered, tb, [h, cmd]() { NotifyHot(h, cmd); });
                QObject::connect(t.action, &QAction::triggered, tb, [h, cmd]() {
                    Window* w = Find(h);
                    if (!w || !Find(w->parent))
                        return;
                    ToolBarData& d = Data<ToolBarData>(*w);
                    int i = ButtonIndex(d, cmd);
                    if (i >= 0) {
                        ToolButton& tbn = d.buttons[static_cast<size_t>(i)];
                        if (tbn.b.fsStyle & TBSTYLE_CHECK)
                            tbn.b.fsState ^= TBSTATE_CHECKED;
                    }
                    SendMessage(w->parent, WM_COMMAND, MAKEWPARAM(cmd, BN_CLICKED), reinterpret_cast<LPARAM>(h));
                });
            }
            SyncButton(t);
            d.buttons.insert(d.buttons.begin() + at + k, t);
        }
        SyncIcons(d);
        syncTextStyle();
        return TRUE;
    }
    case TB_DELETEBUTTON: {
        if (id < 0 || id >= static_cast<int>(d.buttons.size()))
            return FALSE;
        tb->removeAction(d.buttons[static_cast<size_t>(id)].action);
        delete d.buttons[static_cast<size_t>(id)].action;
        d.buttons.erase(d.buttons.begin() + id);
        return TRUE;
    }
    case TB_GETBUTTON:
        if (id < 0 || id >= static_cast<int>(d.buttons.size()))
            return FALSE;
        *reinterpret_cast<TBBUTTON*>(lp) = d.buttons[static_cast<size_t>(id)].b;
        return TRUE;
    case TB_BUTTONCOUNT: return static_cast<LRESULT>(d.buttons.size());
    case TB_COMMANDTOINDEX: return ButtonIndex(d, id);
    case TB_ENABLEBUTTON: return stateOp(TBSTATE_ENABLED, LOWORD(lp) != 0);
    case TB_CHECKBUTTON: return stateOp(TBSTATE_CHECKED, LOWORD(lp) != 0);
    case TB_PRESSBUTTON: return stateOp(TBSTATE_PRESSED, LOWORD(lp) != 0);
    case TB_HIDEBUTTON: return stateOp(TBSTATE_HIDDEN, LOWORD(lp) != 0);
    case TB_ISBUTTONENABLED:
    case TB_ISBUTTONCHECKED: {
        int i = ButtonIndex(d, id);
        if (i < 0)
            return FALSE;
        return (d.buttons[static_cast<size_t>(i)].b.fsState & (msg == TB_ISBUTTONENABLED ? TBSTATE_ENABLED : TBSTATE_CHECKED)) != 0;
    }
    case TB_GETSTATE: {
        int i = ButtonIndex(d, id);
        return i < 0 ? -1 : d.buttons[static_cast<size_t>(i)].b.fsState;
    }
    case TB_SETSTATE: {
        int i = ButtonIndex(d, id);
        if (i < 0)
            return FALSE;
        d.buttons[static_cast<size_t>(i)].b.fsState = static_cast<BYTE>(LOWORD(lp));
        SyncButton(d.buttons[static_cast<size_t>(i)]);
        return TRUE;
    }
    case TB_SETBUTTONTEXT_: {
        int i = ButtonIndex(d, id);
        if (i < 0)
            return FALSE;
        d.buttons[static_cast<size_t>(i)].text = lp ? reinterpret_cast<const char*>(lp) : "";
        d.buttons[static_cast<size_t>(i)].action->setText(ToQ(d.buttons[static_cast<size_t>(i)].text));
        syncTextStyle();  // a bar whose buttons got their labels after them shows them
        return TRUE;
    }
    case TB_GETITEMRECT: {
        if (id < 0 || id >= static_cast<int>(d.buttons.size()))
            return FALSE;
        // Qt lays a bar out lazily: a bar not shown yet (made inside its
        // parent's creation) would answer the places of its first layout.
        if (QLayout* l = tb->layout())
            l->activate();
        QRect r = tb->actionGeometry(d.buttons[static_cast<size_t>(id)].action);
        *reinterpret_cast<RECT*>(lp) = {r.left(), r.top(), r.right() + 1, r.bottom() + 1};
        return TRUE;
    }
    case TB_AUTOSIZE: {
        if (w.style & CCS_NORESIZE)
            return 0;
        RECT pr{};
        GetClientRect(w.parent, &pr);
        int height = std::max(tb->sizeHint().height(), d.button.height() + 6);
        bool bottom = (w.style & CCS_BOTTOM) == CCS_BOTTOM;
        SetWindowPos(h, nullptr, 0, bottom ? pr.bottom - height : 0, pr.right, height, SWP_NOZORDER | SWP_NOACTIVATE);
        return 0;
    }
    case TB_GETTOOLTIPS: return 0;
    case WM_ERASEBKGND:
        // A flat or transparent bar shows its parent's background (already
        // painted beneath it); any other fills with the button face.
        if (w.style & (TBSTYLE_FLAT | TBSTYLE_TRANSPARENT))
            return 1;
        return DefWindowProc(h, msg, wp, lp);
    case WM_SIZE:
        // A bar docked at a side stands upright.
        tb->setOrientation((w.style & CCS_VERT) ? Qt::Vertical : Qt::Horizontal);
        return 0;
    default: return DefWindowProc(h, msg, wp, lp);
    }
}

QWidget* CreateToolBar(Window& w, QWidget* parent)
{
    auto* tb = new ToolBarWidget(w.h, parent);
    tb->setMovable(false);
    tb->setFloatable(false);
    tb->setIconSize(QSize(16, 15));
    Data<ToolBarData>(w);
    return tb;
}

}  // namespace mx::ui

// The tab control ("SysTabControl32") on a QTabBar: items with texts,
// images and item data, the display rectangle, and TCN_ notifications. A
// change by the user is announced as the window system does: TCN_SELCHANGING
// while the current item is still the old one (a non-zero answer keeps it),
// then TCN_SELCHANGE with the new one current.
#include <QtWidgets/QTabBar>

#include "CommonControlsInt.h"
#include "MxCodePage.h"
#include "MxCommCtrl.h"

namespace mx::ui {
namespace {

// Drives a QTabBar from TCM_ messages and reports the user's tab changes to the parent. The bar
// holds texts, icons and the current index, while TabData adds the item data and what is needed to
// put TCN_SELCHANGING before a change Qt has already made. TabProc holds the guard while it adds,
// removes or selects tabs; the handler connected in CreateTab then only records the new index and
// notifies nobody.
struct TabData : Guarded
{
    // One entry per tab in tab order; insertions and deletions must touch both the bar and this
    // vector.
    std::vector<LPARAM> params;
    HIMAGELIST images = nullptr;
    // The item the window reports as current: QTabBar has moved on before
    // it tells, so while TCN_SELCHANGING runs this is still the old one.
    int shown = -1;
    // True only while TCN_SELCHANGING is being sent; TCM_GETCURSEL then answers shown, not the
    // bar's index.
    bool changing = false;
};

}  // namespace

LRESULT TabProc(HWND h, UINT msg, WPARAM wp, LPARAM lp)
{
    Window& w = Get(h);
    auto* tb = qobject_cast<QTabBar*>(w.widget.data());
    TabData& d = Data<TabData>(w);
    int i = static_cast<int>(static_cast<INT_PTR>(wp));
    switch (msg) {
    case TCM_INSERTITEM: {
        auto* it = reinterpret_cast<TCITEM*>(lp);
        GuardScope g(d.guard);
        // The first tab added becomes current at once, so the guard must already be held here.
        int pos = tb->insertTab(std::clamp(i, 0, tb->count()), (it->mask & TCIF_TEXT) && it->pszText ? ToQ(it->pszText) : QString());
        if (it->mask & TCIF_IMAGE)
            tb->setTabIcon(pos, IconOf(d.images, it->iImage));
        // Uses the position insertTab returned, so the data lines up with the tab even if the
        // index asked for was clamped.
        d.params.insert(d.params.begin() + pos, (it->mask & TCIF_PARAM) ? it->lParam : 0);
        return pos;
    }
    case TCM_DELETEITEM: {
        if (i < 0 || i >= tb->count())
            return FALSE;
        GuardScope g(d.guard);
        tb->removeTab(i);
        d.params.erase(d.params.begin() + i);
        return TRUE;
    }
    case TCM_DELETEALLITEMS: {
        GuardScope g(d.guard);
        while (tb->count())
            tb->removeTab(0);
        d.params.clear();
        return TRUE;
    }
    case TCM_GETITEMCOUNT: return tb->count();
    case TCM_GETCURSEL: return d.changing ? d.shown : tb->currentIndex();
    case TCM_SETCURSEL: {
        if (i < 0 || i >= tb->count())
            return -1;
        GuardScope g(d.guard);
        int old = tb->currentIndex();
        tb->setCurrentIndex(i);
        return old;
    }
    case TCM_GETITEM:
    case TCM_SETITEM: {
        auto* it = reinterpret_cast<TCITEM*>(lp);
        if (i < 0 || i >= tb->count())
            return FALSE;
        if (msg == TCM_SETITEM) {
            if ((it->mask & TCIF_TEXT) && it->pszText)
                tb->setTabText(i, ToQ(it->pszText));
            if (it->mask & TCIF_PARAM)
                d.params[static_cast<size_t>(i)] = it->lParam;
            if (it->mask & TCIF_IMAGE)
                tb->setTabIcon(i, IconOf(d.images, it->iImage));
            return TRUE;
        }
        if (it->mask & TCIF_TEXT)
            CopyOut(FromQ(tb->tabText(i)), it->pszText, it->cchTextMax);
        if (it->mask & TCIF_PARAM)
            it->lParam = d.params[static_cast<size_t>(i)];
        return TRUE;
    }
    case TCM_GETITEMRECT: {
        // An index without a tab gives a null QRect, so the caller's RECT becomes all zeros and
        // the answer is FALSE.
        QRect r = tb->tabRect(i);
        *reinterpret_cast<RECT*>(lp) = {r.left(), r.top(), r.right() + 1, r.bottom() + 1};
        return r.isValid();
    }
    case TCM_ADJUSTRECT: {
        auto* r = reinterpret_cast<RECT*>(lp);
        int tabH = tb->sizeHint().height();
        // A non-zero wp turns a display area into the window's rectangle, zero does the reverse.
        // With tabs 25 high, a window top of 10 gives a display top of 35.
        if (wp)
            r->top -= tabH;
        else
            r->top += tabH;
        return 0;
    }
    case TCM_SETIMAGELIST: {
        HIMAGELIST old = d.images;
        d.images = reinterpret_cast<HIMAGELIST>(lp);
        return reinterpret_cast<LRESULT>(old);
    }
    default: return DefWindowProc(h, msg, wp, lp);
    }
}

QWidget* CreateTab(Window& w, QWidget* parent)
{
    HWND h = w.h;
    auto* tb = new QTabBar(parent);
    tb->setExpanding(false);
    tb->setDrawBase(true);
    Data<TabData>(w);
    QObject::connect(tb, &QTabBar::currentChanged, tb, [h, tb](int now) {
        Window* w = Find(h);
        if (!w)
            return;
        TabData& d = Data<TabData>(*w);
        const int old = d.shown;
        // Nothing can be refused when the program made the change or no valid earlier item exists;
        // in the latter case the parent still gets TCN_SELCHANGE.
        if (d.guard || old < 0 || old >= tb->count()) {
            d.shown = now;
            if (!d.guard && now >= 0) {
                NMHDR nm{};
                NotifyParent(h, TCN_SELCHANGE, &nm);
            }
            return;
        }
        NMHDR nm{};
        d.changing = true;
        const LRESULT refused = NotifyParent(h, TCN_SELCHANGING, &nm);
        // The parent may destroy the window while it answers, so the handle is looked up again
        // before the data or the bar is touched.
        if (!(w = Find(h)))
            return;
        TabData& e = Data<TabData>(*w);
        e.changing = false;
        if (refused) {
            // Going back to the old tab fires this handler once more; the guard makes that inner
            // call just store old in shown.
            GuardScope g(e.guard);
            tb->setCurrentIndex(old);
            return;
        }
        // From tab 0 to 2, the parent reads 0 during TCN_SELCHANGING and 2 from here on, as
        // changing is already cleared.
        e.shown = now;
        NotifyParent(h, TCN_SELCHANGE, &nm);
    });
    return tb;
}

}  // namespace mx::ui

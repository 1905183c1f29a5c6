// The common controls on Qt widgets: tree (with images), list view (report
// view), tab, progress bar, up-down with buddy, date picker, month calendar,
// tool bar with tooltips and status bar. Their procedures answer the control
// messages; user actions become WM_NOTIFY or WM_COMMAND as the window system
// sends them.
#include <QtCore/QDate>
#include <QtGui/QAction>
#include <QtGui/QHelpEvent>
#include <QtGui/QPainter>
#include <QtWidgets/QCalendarWidget>
#include <QtWidgets/QDateTimeEdit>
#include <QtWidgets/QHBoxLayout>
#include <QtWidgets/QHeaderView>
#include <QtWidgets/QProgressBar>
#include <QtWidgets/QStyledItemDelegate>
#include <QtWidgets/QTabBar>
#include <QtWidgets/QToolBar>
#include <QtWidgets/QToolButton>
#include <QtWidgets/QToolTip>
#include <QtWidgets/QTreeWidget>
#include <QtWidgets/QVBoxLayout>

#include <cstring>
#include <unordered_map>

#include "MxCodePage.h"
#include "MxCommCtrl.h"
#include "StdControlsInt.h"
#include "UiResource.h"

QImage* MxImageListImage(HIMAGELIST h, int i);

namespace mx::ui {
namespace {

struct Guarded : ControlData
{
    bool guard = false;
};

template <class T>
T& Data(Window& w)
{
    if (!w.data)
        w.data = std::make_unique<T>();
    return static_cast<T&>(*w.data);
}

struct GuardScope
{
    bool& g;
    bool old;
    explicit GuardScope(bool& gg) : g(gg), old(gg) { g = true; }
    ~GuardScope() { g = old; }
};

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

SYSTEMTIME ToSys(const QDate& d)
{
    SYSTEMTIME st{};
    st.wYear = static_cast<WORD>(d.year());
    st.wMonth = static_cast<WORD>(d.month());
    st.wDay = static_cast<WORD>(d.day());
    st.wDayOfWeek = static_cast<WORD>(d.dayOfWeek() % 7);
    return st;
}

QDate FromSys(const SYSTEMTIME* st) { return st ? QDate(st->wYear, st->wMonth, st->wDay) : QDate(); }

// ---- Tree ----

struct TreeData : Guarded
{
    std::unordered_map<std::uintptr_t, QTreeWidgetItem*> items;
    HIMAGELIST images = nullptr;
};

std::uintptr_t g_nextItem = 0x60000;

HTREEITEM HandleOfItem(QTreeWidgetItem* it) { return it ? reinterpret_cast<HTREEITEM>(it->data(0, Qt::UserRole + 1).value<qulonglong>()) : nullptr; }

QTreeWidgetItem* ItemOf(TreeData& d, HTREEITEM h)
{
    auto it = d.items.find(reinterpret_cast<std::uintptr_t>(h));
    return it == d.items.end() ? nullptr : it->second;
}

void ForgetTree(TreeData& d, QTreeWidgetItem* it)
{
    for (int i = 0; i < it->childCount(); ++i)
        ForgetTree(d, it->child(i));
    d.items.erase(reinterpret_cast<std::uintptr_t>(HandleOfItem(it)));
}

void FillTvItem(TreeData& d, QTreeWidgetItem* it, TVITEM* tv)
{
    if (tv->mask & TVIF_TEXT)
        CopyOut(FromQ(it->text(0)), tv->pszText, tv->cchTextMax);
    if (tv->mask & TVIF_PARAM)
        tv->lParam = static_cast<LPARAM>(it->data(0, Qt::UserRole).value<qlonglong>());
    if (tv->mask & TVIF_IMAGE)
        tv->iImage = it->data(0, Qt::UserRole + 2).toInt();
    if (tv->mask & TVIF_SELECTEDIMAGE)
        tv->iSelectedImage = it->data(0, Qt::UserRole + 3).toInt();
    if (tv->mask & TVIF_CHILDREN)
        tv->cChildren = it->childCount() > 0;
    if (tv->mask & TVIF_STATE)
        tv->state = ((it->isSelected() ? TVIS_SELECTED : 0u) | (it->isExpanded() ? TVIS_EXPANDED : 0u)) & (tv->stateMask ? tv->stateMask : ~0u);
    (void)d;
}

void ApplyTvItem(TreeData& d, QTreeWidgetItem* it, const TVITEM* tv)
{
    GuardScope g(d.guard);
    if ((tv->mask & TVIF_TEXT) && tv->pszText && tv->pszText != LPSTR_TEXTCALLBACK)
        it->setText(0, ToQ(tv->pszText));
    if (tv->mask & TVIF_PARAM)
        it->setData(0, Qt::UserRole, QVariant::fromValue<qlonglong>(tv->lParam));
    if (tv->mask & TVIF_IMAGE)
    {
        it->setData(0, Qt::UserRole + 2, tv->iImage);
        it->setIcon(0, IconOf(d.images, tv->iImage));
    }
    if (tv->mask & TVIF_SELECTEDIMAGE)
        it->setData(0, Qt::UserRole + 3, tv->iSelectedImage);
    if (tv->mask & TVIF_STATE)
    {
        if (tv->stateMask & TVIS_EXPANDED)
            it->setExpanded(tv->state & TVIS_EXPANDED);
        if (tv->stateMask & TVIS_SELECTED)
            it->setSelected(tv->state & TVIS_SELECTED);
        if (tv->stateMask & TVIS_BOLD)
        {
            QFont f = it->font(0);
            f.setBold(tv->state & TVIS_BOLD);
            it->setFont(0, f);
        }
    }
}

TVITEM ItemRecord(QTreeWidgetItem* it)
{
    TVITEM t{TVIF_HANDLE | TVIF_PARAM | TVIF_STATE, HandleOfItem(it), 0, 0, nullptr, 0, 0, 0, 0, 0};
    if (it)
    {
        t.lParam = static_cast<LPARAM>(it->data(0, Qt::UserRole).value<qlonglong>());
        t.state = (it->isSelected() ? TVIS_SELECTED : 0u) | (it->isExpanded() ? TVIS_EXPANDED : 0u);
    }
    return t;
}

LRESULT TreeProc(HWND h, UINT msg, WPARAM wp, LPARAM lp)
{
    Window& w = Get(h);
    auto* tw = qobject_cast<QTreeWidget*>(w.widget.data());
    TreeData& d = Data<TreeData>(w);
    switch (msg)
    {
    case TVM_INSERTITEM:
    {
        auto* is = reinterpret_cast<TVINSERTSTRUCT*>(lp);
        QTreeWidgetItem* parent = (is->hParent == TVI_ROOT || !is->hParent) ? nullptr : ItemOf(d, is->hParent);
        if (is->hParent && is->hParent != TVI_ROOT && !parent)
            return 0;
        auto* it = new QTreeWidgetItem;
        std::uintptr_t k = g_nextItem;
        g_nextItem += 4;
        it->setData(0, Qt::UserRole + 1, QVariant::fromValue<qulonglong>(k));
        d.items[k] = it;
        ApplyTvItem(d, it, &is->item);
        GuardScope g(d.guard);
        int count = parent ? parent->childCount() : tw->topLevelItemCount();
        auto childAt = [&](int i) { return parent ? parent->child(i) : tw->topLevelItem(i); };
        int pos = count;
        if (is->hInsertAfter == TVI_FIRST)
            pos = 0;
        else if (is->hInsertAfter == TVI_SORT)
        {
            std::string t = FromQ(it->text(0));
            pos = 0;
            while (pos < count && mx::CompareNoCase(FromQ(childAt(pos)->text(0)), t) <= 0)
                ++pos;
        }
        else if (is->hInsertAfter != TVI_LAST)
            if (QTreeWidgetItem* after = ItemOf(d, is->hInsertAfter))
                pos = (parent ? parent->indexOfChild(after) : tw->indexOfTopLevelItem(after)) + 1;
        if (parent)
            parent->insertChild(pos, it);
        else
            tw->insertTopLevelItem(pos, it);
        return reinterpret_cast<LRESULT>(reinterpret_cast<HTREEITEM>(k));
    }
    case TVM_DELETEITEM:
    {
        GuardScope g(d.guard);
        auto h2 = reinterpret_cast<HTREEITEM>(lp);
        if (h2 == TVI_ROOT || !h2)
        {
            tw->clear();
            d.items.clear();
            return TRUE;
        }
        QTreeWidgetItem* it = ItemOf(d, h2);
        if (!it)
            return FALSE;
        ForgetTree(d, it);
        delete it;
        return TRUE;
    }
    case TVM_EXPAND:
    {
        QTreeWidgetItem* it = ItemOf(d, reinterpret_cast<HTREEITEM>(lp));
        if (!it)
            return FALSE;
        bool expand = (wp & 3) == TVE_EXPAND || ((wp & 3) == TVE_TOGGLE && !it->isExpanded());
        it->setExpanded(expand);
        return TRUE;
    }
    case TVM_GETCOUNT: return static_cast<LRESULT>(d.items.size());
    case TVM_SETIMAGELIST:
    {
        HIMAGELIST old = d.images;
        d.images = reinterpret_cast<HIMAGELIST>(lp);
        int cx = 16, cy = 16;
        if (d.images && ImageList_GetIconSize(d.images, &cx, &cy))
            tw->setIconSize(QSize(cx, cy));
        for (auto& [k, it] : d.items)
            it->setIcon(0, IconOf(d.images, it->data(0, Qt::UserRole + 2).toInt()));
        return reinterpret_cast<LRESULT>(old);
    }
    case TVM_GETNEXTITEM:
    {
        QTreeWidgetItem* it = ItemOf(d, reinterpret_cast<HTREEITEM>(lp));
        QTreeWidgetItem* r = nullptr;
        switch (wp)
        {
        case TVGN_ROOT: r = tw->topLevelItem(0); break;
        case TVGN_CARET: r = tw->currentItem(); break;
        case TVGN_FIRSTVISIBLE: r = tw->itemAt(2, 2); break;
        case TVGN_CHILD: r = it ? it->child(0) : (lp ? nullptr : tw->topLevelItem(0)); break;
        case TVGN_PARENT: r = it ? it->parent() : nullptr; break;
        case TVGN_NEXT:
        case TVGN_PREVIOUS:
            if (it)
            {
                QTreeWidgetItem* p = it->parent();
                int i = p ? p->indexOfChild(it) : tw->indexOfTopLevelItem(it);
                int j = wp == TVGN_NEXT ? i + 1 : i - 1;
                int n = p ? p->childCount() : tw->topLevelItemCount();
                if (j >= 0 && j < n)
                    r = p ? p->child(j) : tw->topLevelItem(j);
            }
            break;
        case TVGN_NEXTVISIBLE: r = it ? tw->itemBelow(it) : nullptr; break;
        case TVGN_PREVIOUSVISIBLE: r = it ? tw->itemAbove(it) : nullptr; break;
        default: break;
        }
        return reinterpret_cast<LRESULT>(HandleOfItem(r));
    }
    case TVM_SELECTITEM:
    {
        QTreeWidgetItem* it = ItemOf(d, reinterpret_cast<HTREEITEM>(lp));
        if (wp == TVGN_CARET)
        {
            // The window system announces a caret change made by the program too (TVC_UNKNOWN).
            tw->setCurrentItem(it);
            return TRUE;
        }
        if (it)
            tw->scrollToItem(it);
        return it != nullptr;
    }
    case TVM_GETITEM:
    case TVM_SETITEM:
    {
        auto* tv = reinterpret_cast<TVITEM*>(lp);
        QTreeWidgetItem* it = ItemOf(d, tv->hItem);
        if (!it)
            return FALSE;
        if (msg == TVM_GETITEM)
            FillTvItem(d, it, tv);
        else
            ApplyTvItem(d, it, tv);
        return TRUE;
    }
    case TVM_ENSUREVISIBLE:
        if (QTreeWidgetItem* it = ItemOf(d, reinterpret_cast<HTREEITEM>(lp)))
            tw->scrollToItem(it);
        return TRUE;
    case TVM_SORTCHILDREN:
    case TVM_SORTCHILDRENCB:
    {
        GuardScope g(d.guard);
        HTREEITEM ph = msg == TVM_SORTCHILDREN ? reinterpret_cast<HTREEITEM>(lp) : reinterpret_cast<TVSORTCB*>(lp)->hParent;
        QTreeWidgetItem* p = (ph == TVI_ROOT || !ph) ? tw->invisibleRootItem() : ItemOf(d, ph);
        if (!p)
            return FALSE;
        QList<QTreeWidgetItem*> kids = p->takeChildren();
        std::vector<QTreeWidgetItem*> v(kids.begin(), kids.end());
        if (msg == TVM_SORTCHILDREN)
            std::stable_sort(v.begin(), v.end(), [](QTreeWidgetItem* a, QTreeWidgetItem* b) {
                return mx::CompareNoCase(FromQ(a->text(0)), FromQ(b->text(0))) < 0;
            });
        else
        {
            auto* sc = reinterpret_cast<TVSORTCB*>(lp);
            std::stable_sort(v.begin(), v.end(), [sc](QTreeWidgetItem* a, QTreeWidgetItem* b) {
                return sc->lpfnCompare(static_cast<LPARAM>(a->data(0, Qt::UserRole).value<qlonglong>()),
                                       static_cast<LPARAM>(b->data(0, Qt::UserRole).value<qlonglong>()), sc->lParam) < 0;
            });
        }
        for (QTreeWidgetItem* it : v)
            p->addChild(it);
        return TRUE;
    }
    case TVM_HITTEST:
    {
        auto* hi = reinterpret_cast<TVHITTESTINFO*>(lp);
        QTreeWidgetItem* it = tw->itemAt(hi->pt.x, hi->pt.y - tw->viewport()->y() + tw->viewport()->y());
        hi->hItem = HandleOfItem(it);
        hi->flags = it ? TVHT_ONITEMLABEL : TVHT_NOWHERE;
        return reinterpret_cast<LRESULT>(hi->hItem);
    }
    case TVM_GETITEMRECT:
    {
        auto* r = reinterpret_cast<RECT*>(lp);
        QTreeWidgetItem* it = ItemOf(d, *reinterpret_cast<HTREEITEM*>(lp));
        if (!it)
            return FALSE;
        QRect q = tw->visualItemRect(it).translated(tw->viewport()->pos());
        *r = {q.left(), q.top(), q.right() + 1, q.bottom() + 1};
        return TRUE;
    }
    case TVM_EDITLABEL:
        if (QTreeWidgetItem* it = ItemOf(d, reinterpret_cast<HTREEITEM>(lp)))
            tw->editItem(it);
        return 0;
    default: return DefWindowProc(h, msg, wp, lp);
    }
}

QWidget* CreateTree(Window& w, QWidget* parent)
{
    HWND h = w.h;
    auto* tw = new QTreeWidget(parent);
    tw->setHeaderHidden(true);
    tw->setColumnCount(1);
    tw->setRootIsDecorated(w.style & TVS_LINESATROOT);
    tw->setFrameShape((w.style & WS_BORDER) || (w.exStyle & WS_EX_CLIENTEDGE) ? QFrame::StyledPanel : QFrame::NoFrame);
    Data<TreeData>(w);
    QObject::connect(tw, &QTreeWidget::currentItemChanged, tw, [h](QTreeWidgetItem* now, QTreeWidgetItem* old) {
        Window* w = Find(h);
        if (!w || Data<TreeData>(*w).guard)
            return;
        NMTREEVIEW nm{};
        nm.action = InQtInput() ? TVC_BYMOUSE : TVC_UNKNOWN;
        nm.itemOld = ItemRecord(old);
        nm.itemNew = ItemRecord(now);
        if (NotifyParent(h, TVN_SELCHANGING, &nm.hdr))
            return;
        NotifyParent(h, TVN_SELCHANGED, &nm.hdr);
    });
    auto expand = [h](QTreeWidgetItem* it, bool expanded) {
        Window* w = Find(h);
        if (!w || Data<TreeData>(*w).guard)
            return;
        NMTREEVIEW nm{};
        nm.action = expanded ? TVE_EXPAND : TVE_COLLAPSE;
        nm.itemNew = ItemRecord(it);
        NotifyParent(h, TVN_ITEMEXPANDING, &nm.hdr);
        NotifyParent(h, TVN_ITEMEXPANDED, &nm.hdr);
    };
    QObject::connect(tw, &QTreeWidget::itemExpanded, tw, [expand](QTreeWidgetItem* it) { expand(it, true); });
    QObject::connect(tw, &QTreeWidget::itemCollapsed, tw, [expand](QTreeWidgetItem* it) { expand(it, false); });
    QObject::connect(tw, &QTreeWidget::itemDoubleClicked, tw, [h](QTreeWidgetItem*, int) {
        NMHDR nm{};
        NotifyParent(h, NM_DBLCLK, &nm);
    });
    QObject::connect(tw, &QTreeWidget::itemClicked, tw, [h](QTreeWidgetItem*, int) {
        NMHDR nm{};
        NotifyParent(h, NM_CLICK, &nm);
    });
    return tw;
}

// ---- List view (report view) ----

struct ListViewData : Guarded
{
    HIMAGELIST images = nullptr;
    DWORD exStyle = 0;
    std::vector<Qt::Alignment> aligns;  // per column, from its LVCFMT_ format
};

Qt::Alignment ColumnAlign(int fmt)
{
    return (fmt & LVCFMT_RIGHT) ? Qt::AlignRight : (fmt & LVCFMT_CENTER) ? Qt::AlignHCenter : Qt::AlignLeft;
}

// The cells of a report view: each column's format aligns its cells as it
// aligns its header, and every row is as tall as the control's font (a pixel
// of space above and below) and at least as tall as its small images, so
// that lines of 宋体 text never run into each other.
class ListViewDelegate : public QStyledItemDelegate
{
public:
    ListViewDelegate(HWND h, QObject* parent) : QStyledItemDelegate(parent), m_h(h) {}

protected:
    void initStyleOption(QStyleOptionViewItem* o, const QModelIndex& ix) const override
    {
        QStyledItemDelegate::initStyleOption(o, ix);
        const ListViewData* d = Find(m_h) ? &Data<ListViewData>(Get(m_h)) : nullptr;
        size_t col = static_cast<size_t>(ix.column());
        o->displayAlignment = (d && col < d->aligns.size() ? d->aligns[col] : Qt::AlignLeft) | Qt::AlignVCenter;
    }
    QSize sizeHint(const QStyleOptionViewItem& o, const QModelIndex& ix) const override
    {
        QSize s = QStyledItemDelegate::sizeHint(o, ix);
        int cy = 0;
        if (Window* w = Find(m_h))
            ImageList_GetIconSize(Data<ListViewData>(*w).images, nullptr, &cy);
        s.setHeight(std::max(o.fontMetrics.ascent() + o.fontMetrics.descent() + 2, cy));
        return s;
    }

private:
    HWND m_h;
};

LRESULT ListViewProc(HWND h, UINT msg, WPARAM wp, LPARAM lp)
{
    Window& w = Get(h);
    auto* tw = qobject_cast<QTreeWidget*>(w.widget.data());
    ListViewData& d = Data<ListViewData>(w);
    int i = static_cast<int>(static_cast<INT_PTR>(wp));
    switch (msg)
    {
    case LVM_INSERTCOLUMN:
    {
        auto* c = reinterpret_cast<LVCOLUMN*>(lp);
        int n = tw->columnCount();
        int pos = std::clamp(i, 0, n == 1 && tw->headerItem()->text(0).isEmpty() && !tw->property("mxCols").toBool() ? 0 : n);
        QStringList heads;
        for (int k = 0; k < (tw->property("mxCols").toBool() ? n : 0); ++k)
            heads << tw->headerItem()->text(k);
        heads.insert(pos, c->pszText ? ToQ(c->pszText) : QString());
        tw->setProperty("mxCols", true);
        tw->setColumnCount(static_cast<int>(heads.size()));
        tw->setHeaderLabels(heads);
        if (c->mask & LVCF_WIDTH)
            tw->setColumnWidth(pos, c->cx);
        Qt::Alignment a = ColumnAlign((c->mask & LVCF_FMT) ? c->fmt : LVCFMT_LEFT);
        d.aligns.resize(heads.size() - 1, Qt::AlignLeft);  // the columns there were
        d.aligns.insert(d.aligns.begin() + pos, a);
        tw->headerItem()->setTextAlignment(pos, a);
        tw->viewport()->update();
        return pos;
    }
    case LVM_DELETECOLUMN: return FALSE;
    case LVM_GETCOLUMNWIDTH: return tw->columnWidth(i);
    case LVM_SETCOLUMNWIDTH: tw->setColumnWidth(i, static_cast<int>(lp)); return TRUE;
    case LVM_INSERTITEM:
    {
        auto* it = reinterpret_cast<LVITEM*>(lp);
        GuardScope g(d.guard);
        auto* row = new QTreeWidgetItem;
        if ((it->mask & LVIF_TEXT) && it->pszText)
            row->setText(0, ToQ(it->pszText));
        row->setData(0, Qt::UserRole, QVariant::fromValue<qlonglong>((it->mask & LVIF_PARAM) ? it->lParam : 0));
        if (it->mask & LVIF_IMAGE)
            row->setIcon(0, IconOf(d.images, it->iImage));
        int pos = std::clamp(it->iItem, 0, tw->topLevelItemCount());
        tw->insertTopLevelItem(pos, row);
        return pos;
    }
    case LVM_DELETEITEM:
    {
        GuardScope g(d.guard);
        delete tw->takeTopLevelItem(i);
        return TRUE;
    }
    case LVM_DELETEALLITEMS:
    {
        GuardScope g(d.guard);
        tw->clear();
        return TRUE;
    }
    case LVM_GETITEMCOUNT: return tw->topLevelItemCount();
    case LVM_SETITEMTEXT:
    case LVM_GETITEMTEXT:
    {
        auto* it = reinterpret_cast<LVITEM*>(lp);
        QTreeWidgetItem* row = tw->topLevelItem(i);
        if (!row)
            return 0;
        if (msg == LVM_SETITEMTEXT)
        {
            row->setText(it->iSubItem, ToQ(it->pszText ? it->pszText : ""));
            return TRUE;
        }
        return CopyOut(FromQ(row->text(it->iSubItem)), it->pszText, it->cchTextMax);
    }
    case LVM_GETITEM:
    case LVM_SETITEM:
    {
        auto* it = reinterpret_cast<LVITEM*>(lp);
        QTreeWidgetItem* row = tw->topLevelItem(it->iItem);
        if (!row)
            return FALSE;
        GuardScope g(d.guard);
        if (msg == LVM_SETITEM)
        {
            if ((it->mask & LVIF_TEXT) && it->pszText)
                row->setText(it->iSubItem, ToQ(it->pszText));
            if (it->mask & LVIF_PARAM)
                row->setData(0, Qt::UserRole, QVariant::fromValue<qlonglong>(it->lParam));
            if (it->mask & LVIF_IMAGE)
                row->setIcon(0, IconOf(d.images, it->iImage));
            if ((it->mask & LVIF_STATE) && (it->stateMask & LVIS_SELECTED))
                row->setSelected(it->state & LVIS_SELECTED);
            return TRUE;
        }
        if (it->mask & LVIF_TEXT)
            CopyOut(FromQ(row->text(it->iSubItem)), it->pszText, it->cchTextMax);
        if (it->mask & LVIF_PARAM)
            it->lParam = static_cast<LPARAM>(row->data(0, Qt::UserRole).value<qlonglong>());
        if (it->mask & LVIF_STATE)
            it->state = (row->isSelected() ? LVIS_SELECTED : 0u) | (tw->currentItem() == row ? LVIS_FOCUSED : 0u);
        return TRUE;
    }
    case LVM_SETITEMSTATE:
    {
        auto* it = reinterpret_cast<LVITEM*>(lp);
        GuardScope g(d.guard);
        for (int k = (i < 0 ? 0 : i); k < (i < 0 ? tw->topLevelItemCount() : i + 1); ++k)
            if (QTreeWidgetItem* row = tw->topLevelItem(k))
            {
                if (it->stateMask & LVIS_SELECTED)
                    row->setSelected(it->state & LVIS_SELECTED);
                if ((it->stateMask & LVIS_FOCUSED) && (it->state & LVIS_FOCUSED))
                    tw->setCurrentItem(row, 0, QItemSelectionModel::NoUpdate);
            }
        return TRUE;
    }
    case LVM_GETITEMSTATE:
    {
        QTreeWidgetItem* row = tw->topLevelItem(i);
        if (!row)
            return 0;
        return ((row->isSelected() ? LVIS_SELECTED : 0u) | (tw->currentItem() == row ? LVIS_FOCUSED : 0u)) & static_cast<UINT>(lp);
    }
    case LVM_GETNEXTITEM:
        for (int k = i + 1; k < tw->topLevelItemCount(); ++k)
        {
            QTreeWidgetItem* row = tw->topLevelItem(k);
            if (lp == LVNI_ALL || ((lp & LVNI_SELECTED) && row->isSelected()) || ((lp & LVNI_FOCUSED) && tw->currentItem() == row))
                return k;
        }
        return -1;
    case LVM_GETITEMRECT:
    {
        // Client coordinates of the control, below the header as on the
        // window system; the icon part is the small image's width.
        auto* r = reinterpret_cast<RECT*>(lp);
        QTreeWidgetItem* row = tw->topLevelItem(i);
        if (!row || !r)
            return FALSE;
        QRect line = tw->visualItemRect(row);
        int cx = 0;
        ImageList_GetIconSize(d.images, &cx, nullptr);
        int x0 = -tw->header()->offset(), first = x0 + tw->header()->sectionPosition(0);
        QRect q(x0, line.top(), tw->header()->length(), line.height());
        if (r->left == LVIR_ICON)
            q = QRect(first, line.top(), cx, line.height());
        else if (r->left == LVIR_LABEL)
            q = QRect(first + cx, line.top(), std::max(0, tw->columnWidth(0) - cx), line.height());
        q.translate(tw->viewport()->mapTo(tw, QPoint(0, 0)));
        *r = {q.left(), q.top(), q.right() + 1, q.bottom() + 1};
        return TRUE;
    }
    case LVM_GETSELECTEDCOUNT: return tw->selectedItems().size();
    case LVM_ENSUREVISIBLE:
        if (QTreeWidgetItem* row = tw->topLevelItem(i))
            tw->scrollToItem(row);
        return TRUE;
    case LVM_SETEXTENDEDLISTVIEWSTYLE:
    {
        DWORD old = d.exStyle;
        d.exStyle = wp ? ((d.exStyle & ~static_cast<DWORD>(wp)) | (static_cast<DWORD>(lp) & static_cast<DWORD>(wp))) : static_cast<DWORD>(lp);
        tw->setSelectionBehavior(QAbstractItemView::SelectRows);
        return old;
    }
    case LVM_GETEXTENDEDLISTVIEWSTYLE: return d.exStyle;
    case LVM_SETIMAGELIST:
    {
        HIMAGELIST old = d.images;
        d.images = reinterpret_cast<HIMAGELIST>(lp);
        return reinterpret_cast<LRESULT>(old);
    }
    default: return DefWindowProc(h, msg, wp, lp);
    }
}

QWidget* CreateListView(Window& w, QWidget* parent)
{
    HWND h = w.h;
    auto* tw = new QTreeWidget(parent);
    tw->setRootIsDecorated(false);
    tw->setItemDelegate(new ListViewDelegate(h, tw));
    tw->setColumnCount(1);
    tw->setHeaderHidden((w.style & LVS_TYPEMASK) != LVS_REPORT);
    tw->setSelectionMode((w.style & LVS_SINGLESEL) ? QAbstractItemView::SingleSelection : QAbstractItemView::ExtendedSelection);
    tw->setSelectionBehavior(QAbstractItemView::SelectRows);
    tw->header()->setSectionsClickable(!(w.style & LVS_NOSORTHEADER));
    tw->header()->setStretchLastSection(false);  // every column keeps the width it was given
    Data<ListViewData>(w);
    QObject::connect(tw, &QTreeWidget::itemSelectionChanged, tw, [h]() {
        Window* w = Find(h);
        if (!w || Data<ListViewData>(*w).guard)
            return;
        auto* tw = static_cast<QTreeWidget*>(w->widget.data());
        NMLISTVIEW nm{};
        nm.iItem = tw->currentItem() ? tw->indexOfTopLevelItem(tw->currentItem()) : -1;
        nm.uChanged = LVIF_STATE;
        nm.uNewState = LVIS_SELECTED | LVIS_FOCUSED;
        NotifyParent(h, LVN_ITEMCHANGED, &nm.hdr);
    });
    QObject::connect(tw, &QTreeWidget::itemDoubleClicked, tw, [h](QTreeWidgetItem* it, int col) {
        Window* w = Find(h);
        if (!w)
            return;
        NMITEMACTIVATE nm{};
        nm.iItem = static_cast<QTreeWidget*>(w->widget.data())->indexOfTopLevelItem(it);
        nm.iSubItem = col;
        NotifyParent(h, NM_DBLCLK, &nm.hdr);
    });
    QObject::connect(tw->header(), &QHeaderView::sectionClicked, tw, [h](int col) {
        NMLISTVIEW nm{};
        nm.iItem = -1;
        nm.iSubItem = col;
        NotifyParent(h, LVN_COLUMNCLICK, &nm.hdr);
    });
    return tw;
}

// ---- Tab ----

struct TabData : Guarded
{
    std::vector<LPARAM> params;
    HIMAGELIST images = nullptr;
};

LRESULT TabProc(HWND h, UINT msg, WPARAM wp, LPARAM lp)
{
    Window& w = Get(h);
    auto* tb = qobject_cast<QTabBar*>(w.widget.data());
    TabData& d = Data<TabData>(w);
    int i = static_cast<int>(static_cast<INT_PTR>(wp));
    switch (msg)
    {
    case TCM_INSERTITEM:
    {
        auto* it = reinterpret_cast<TCITEM*>(lp);
        GuardScope g(d.guard);
        int pos = tb->insertTab(std::clamp(i, 0, tb->count()), (it->mask & TCIF_TEXT) && it->pszText ? ToQ(it->pszText) : QString());
        if (it->mask & TCIF_IMAGE)
            tb->setTabIcon(pos, IconOf(d.images, it->iImage));
        d.params.insert(d.params.begin() + pos, (it->mask & TCIF_PARAM) ? it->lParam : 0);
        return pos;
    }
    case TCM_DELETEITEM:
    {
        if (i < 0 || i >= tb->count())
            return FALSE;
        GuardScope g(d.guard);
        tb->removeTab(i);
        d.params.erase(d.params.begin() + i);
        return TRUE;
    }
    case TCM_DELETEALLITEMS:
    {
        GuardScope g(d.guard);
        while (tb->count())
            tb->removeTab(0);
        d.params.clear();
        return TRUE;
    }
    case TCM_GETITEMCOUNT: return tb->count();
    case TCM_GETCURSEL: return tb->currentIndex();
    case TCM_SETCURSEL:
    {
        if (i < 0 || i >= tb->count())
            return -1;
        GuardScope g(d.guard);
        int old = tb->currentIndex();
        tb->setCurrentIndex(i);
        return old;
    }
    case TCM_GETITEM:
    case TCM_SETITEM:
    {
        auto* it = reinterpret_cast<TCITEM*>(lp);
        if (i < 0 || i >= tb->count())
            return FALSE;
        if (msg == TCM_SETITEM)
        {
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
    case TCM_GETITEMRECT:
    {
        QRect r = tb->tabRect(i);
        *reinterpret_cast<RECT*>(lp) = {r.left(), r.top(), r.right() + 1, r.bottom() + 1};
        return r.isValid();
    }
    case TCM_ADJUSTRECT:
    {
        auto* r = reinterpret_cast<RECT*>(lp);
        int tabH = tb->sizeHint().height();
        if (wp)
            r->top -= tabH;
        else
            r->top += tabH;
        return 0;
    }
    case TCM_SETIMAGELIST:
    {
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
    QObject::connect(tb, &QTabBar::currentChanged, tb, [h](int) {
        Window* w = Find(h);
        if (!w || Data<TabData>(*w).guard)
            return;
        NMHDR nm{};
        NotifyParent(h, TCN_SELCHANGING, &nm);
        NotifyParent(h, TCN_SELCHANGE, &nm);
    });
    return tb;
}

// ---- Progress bar ----

struct ProgressData : ControlData
{
    int step = 10;
};

LRESULT ProgressProc(HWND h, UINT msg, WPARAM wp, LPARAM lp)
{
    Window& w = Get(h);
    auto* pb = qobject_cast<QProgressBar*>(w.widget.data());
    ProgressData& d = Data<ProgressData>(w);
    switch (msg)
    {
    case PBM_SETRANGE:
    {
        LRESULT old = MAKELRESULT(pb->minimum(), pb->maximum());
        pb->setRange(LOWORD(lp), HIWORD(lp));
        return old;
    }
    case PBM_SETRANGE32:
    {
        LRESULT old = MAKELRESULT(pb->minimum(), pb->maximum());
        pb->setRange(static_cast<int>(static_cast<INT_PTR>(wp)), static_cast<int>(lp));
        return old;
    }
    case PBM_GETRANGE: return wp ? pb->minimum() : pb->maximum();
    case PBM_SETPOS:
    {
        int old = pb->value() < pb->minimum() ? pb->minimum() : pb->value();
        pb->setValue(std::clamp(static_cast<int>(static_cast<INT_PTR>(wp)), pb->minimum(), pb->maximum()));
        return old;
    }
    case PBM_GETPOS: return pb->value() < pb->minimum() ? pb->minimum() : pb->value();
    case PBM_DELTAPOS:
    {
        int old = ProgressProc(h, PBM_GETPOS, 0, 0);
        pb->setValue(std::clamp(old + static_cast<int>(static_cast<INT_PTR>(wp)), pb->minimum(), pb->maximum()));
        return old;
    }
    case PBM_SETSTEP:
    {
        int old = d.step;
        d.step = static_cast<int>(static_cast<INT_PTR>(wp));
        return old;
    }
    case PBM_STEPIT:
    {
        int old = static_cast<int>(ProgressProc(h, PBM_GETPOS, 0, 0));
        int v = old + d.step;
        if (v > pb->maximum())
            v = pb->minimum() + (v - pb->maximum());  // wraps, as the window system's bar does
        pb->setValue(v);
        return old;
    }
    default: return DefWindowProc(h, msg, wp, lp);
    }
}

QWidget* CreateProgress(Window&, QWidget* parent)
{
    auto* pb = new QProgressBar(parent);
    pb->setRange(0, 100);
    pb->setValue(0);
    pb->setTextVisible(false);
    return pb;
}

// ---- Up-down ----

struct UpDownData : ControlData
{
    int lo = 0, hi = 100, pos = 0;
    HWND buddy = nullptr;
};

void UpDownUpdateBuddy(Window& w)
{
    UpDownData& d = Data<UpDownData>(w);
    if (d.buddy && IsWindow(d.buddy) && (w.style & UDS_SETBUDDYINT))
    {
        char buf[16];
        std::snprintf(buf, sizeof buf, "%d", d.pos);
        SetWindowText(d.buddy, buf);
    }
}

void UpDownAttach(Window& w, HWND buddy)
{
    UpDownData& d = Data<UpDownData>(w);
    d.buddy = buddy;
    if (!buddy || !IsWindow(buddy) || !(w.style & (UDS_ALIGNRIGHT | UDS_ALIGNLEFT)))
        return;
    Window& b = Get(buddy);
    int cw = w.rc.right - w.rc.left;
    if (cw <= 0 || cw > 30)
        cw = 16;
    RECT br = b.rc;
    if (w.style & UDS_ALIGNRIGHT)
    {
        SetWindowPos(buddy, nullptr, br.left, br.top, br.right - br.left - cw, br.bottom - br.top, SWP_NOZORDER | SWP_NOACTIVATE);
        SetWindowPos(w.h, nullptr, br.right - cw, br.top, cw, br.bottom - br.top, SWP_NOZORDER | SWP_NOACTIVATE);
    }
    else
    {
        SetWindowPos(buddy, nullptr, br.left + cw, br.top, br.right - br.left - cw, br.bottom - br.top, SWP_NOZORDER | SWP_NOACTIVATE);
        SetWindowPos(w.h, nullptr, br.left, br.top, cw, br.bottom - br.top, SWP_NOZORDER | SWP_NOACTIVATE);
    }
}

// One press of an arrow: UDN_DELTAPOS may refuse it; then the position moves
// (clamped, or wrapped with UDS_WRAP), the buddy follows, the parent hears WM_VSCROLL.
void UpDownStep(HWND h, int delta)
{
    Window* w = Find(h);
    if (!w)
        return;
    UpDownData& d = Data<UpDownData>(*w);
    if (d.lo > d.hi)
        delta = -delta;
    NMUPDOWN nm{};
    nm.iPos = d.pos;
    nm.iDelta = delta;
    if (NotifyParent(h, UDN_DELTAPOS, &nm.hdr) || !Find(h))
        return;
    int lo = std::min(d.lo, d.hi), hi = std::max(d.lo, d.hi);
    int v = d.pos + nm.iDelta;
    if (v > hi)
        v = (w->style & UDS_WRAP) ? lo : hi;
    if (v < lo)
        v = (w->style & UDS_WRAP) ? hi : lo;
    d.pos = v;
    UpDownUpdateBuddy(*w);
    if (Find(w->parent))
        SendMessage(w->parent, (w->style & UDS_HORZ) ? WM_HSCROLL : WM_VSCROLL, MAKEWPARAM(SB_THUMBPOSITION, v), reinterpret_cast<LPARAM>(h));
}

LRESULT UpDownProc(HWND h, UINT msg, WPARAM wp, LPARAM lp)
{
    Window& w = Get(h);
    UpDownData& d = Data<UpDownData>(w);
    switch (msg)
    {
    case UDM_SETRANGE: d.hi = static_cast<short>(LOWORD(lp)); d.lo = static_cast<short>(HIWORD(lp)); return 0;
    case UDM_SETRANGE32: d.lo = static_cast<int>(static_cast<INT_PTR>(wp)); d.hi = static_cast<int>(lp); return 0;
    case UDM_GETRANGE: return MAKELRESULT(d.hi, d.lo);
    case UDM_GETRANGE32:
        if (wp)
            *reinterpret_cast<int*>(wp) = d.lo;
        if (lp)
            *reinterpret_cast<int*>(lp) = d.hi;
        return 0;
    case UDM_SETPOS:
    case UDM_SETPOS32:
    {
        int old = d.pos;
        int v = msg == UDM_SETPOS ? static_cast<short>(LOWORD(lp)) : static_cast<int>(lp);
        d.pos = std::clamp(v, std::min(d.lo, d.hi), std::max(d.lo, d.hi));
        UpDownUpdateBuddy(w);
        return old;
    }
    case UDM_GETPOS:
    case UDM_GETPOS32:
    {
        if (d.buddy && IsWindow(d.buddy) && (w.style & UDS_SETBUDDYINT))
        {
            BOOL ok = FALSE;
            int v = static_cast<int>(GetDlgItemInt(GetParent(d.buddy), GetDlgCtrlID(d.buddy), &ok, TRUE));
            if (ok)
                d.pos = std::clamp(v, std::min(d.lo, d.hi), std::max(d.lo, d.hi));
        }
        return d.pos;
    }
    case UDM_SETBUDDY:
    {
        HWND old = d.buddy;
        UpDownAttach(w, reinterpret_cast<HWND>(wp));
        return reinterpret_cast<LRESULT>(old);
    }
    case UDM_GETBUDDY: return reinterpret_cast<LRESULT>(d.buddy);
    case WM_CREATE:
        if (w.style & UDS_AUTOBUDDY)
            if (Window* p = Find(w.parent); p && p->children.size() >= 2)
                UpDownAttach(w, p->children[p->children.size() - 2]);
        return 0;
    default: return DefWindowProc(h, msg, wp, lp);
    }
}

QWidget* CreateUpDown(Window& w, QWidget* parent)
{
    HWND h = w.h;
    auto* box = new QWidget(parent);
    bool horz = w.style & UDS_HORZ;
    QBoxLayout* lay = horz ? static_cast<QBoxLayout*>(new QHBoxLayout(box)) : static_cast<QBoxLayout*>(new QVBoxLayout(box));
    lay->setContentsMargins(0, 0, 0, 0);
    lay->setSpacing(0);
    auto* up = new QToolButton(box);
    auto* down = new QToolButton(box);
    up->setArrowType(horz ? Qt::RightArrow : Qt::UpArrow);
    down->setArrowType(horz ? Qt::LeftArrow : Qt::DownArrow);
    up->setAutoRepeat(true);
    down->setAutoRepeat(true);
    up->setObjectName(QStringLiteral("up"));
    down->setObjectName(QStringLiteral("down"));
    for (QToolButton* b : {up, down})
        b->setSizePolicy(QSizePolicy::Expanding, QSizePolicy::Expanding);
    if (horz)
    {
        lay->addWidget(down);
        lay->addWidget(up);
    }
    else
    {
        lay->addWidget(up);
        lay->addWidget(down);
    }
    QObject::connect(up, &QToolButton::clicked, box, [h]() { UpDownStep(h, 1); });
    QObject::connect(down, &QToolButton::clicked, box, [h]() { UpDownStep(h, -1); });
    Data<UpDownData>(w);
    return box;
}

// ---- Date picker and month calendar ----

struct DateData : Guarded
{
    bool none = false;
};

void NotifyDate(HWND h, const QDate& d)
{
    NMDATETIMECHANGE nm{};
    nm.dwFlags = GDT_VALID;
    nm.st = ToSys(d);
    NotifyParent(h, DTN_DATETIMECHANGE, &nm.nmhdr);
}

LRESULT DatePickProc(HWND h, UINT msg, WPARAM wp, LPARAM lp)
{
    Window& w = Get(h);
    auto* de = qobject_cast<QDateTimeEdit*>(w.widget.data());
    DateData& d = Data<DateData>(w);
    switch (msg)
    {
    case DTM_GETSYSTEMTIME:
    {
        if (d.none)
            return GDT_NONE;
        SYSTEMTIME st = ToSys(de->date());
        QTime t = de->time();
        st.wHour = static_cast<WORD>(t.hour());
        st.wMinute = static_cast<WORD>(t.minute());
        st.wSecond = static_cast<WORD>(t.second());
        *reinterpret_cast<SYSTEMTIME*>(lp) = st;
        return GDT_VALID;
    }
    case DTM_SETSYSTEMTIME:
    {
        GuardScope g(d.guard);
        if (wp == GDT_NONE)
        {
            d.none = true;
            return TRUE;
        }
        auto* st = reinterpret_cast<SYSTEMTIME*>(lp);
        QDate date = FromSys(st);
        if (!date.isValid())
            return FALSE;
        d.none = false;
        de->setDateTime(QDateTime(date, QTime(st->wHour, st->wMinute, st->wSecond)));
        return TRUE;
    }
    case DTM_SETRANGE:
    {
        auto* st = reinterpret_cast<SYSTEMTIME*>(lp);
        if (wp & GDTR_MIN)
            de->setMinimumDate(FromSys(&st[0]));
        if (wp & GDTR_MAX)
            de->setMaximumDate(FromSys(&st[1]));
        return TRUE;
    }
    case DTM_SETFORMAT:
    {
        // The window system's format letters (yyyy, MM, dd, HH, mm, ss) are Qt's too.
        QString f = lp ? ToQ(reinterpret_cast<const char*>(lp)) : QStringLiteral("yyyy-MM-dd");
        f.replace(QLatin1Char('\''), QLatin1Char('\''));
        de->setDisplayFormat(f);
        return TRUE;
    }
    default: return DefWindowProc(h, msg, wp, lp);
    }
}

QWidget* CreateDatePick(Window& w, QWidget* parent)
{
    HWND h = w.h;
    auto* de = new QDateTimeEdit(QDate::currentDate(), parent);
    bool time = (w.style & DTS_TIMEFORMAT) == DTS_TIMEFORMAT;
    de->setDisplayFormat(time ? QStringLiteral("HH:mm:ss") : QStringLiteral("yyyy-MM-dd"));
    de->setCalendarPopup(!time && !(w.style & DTS_UPDOWN));
    Data<DateData>(w);
    QObject::connect(de, &QDateTimeEdit::dateTimeChanged, de, [h](const QDateTime& dt) {
        Window* w = Find(h);
        if (!w || Data<DateData>(*w).guard)
            return;
        Data<DateData>(*w).none = false;
        NotifyDate(h, dt.date());
    });
    return de;
}

LRESULT MonthCalProc(HWND h, UINT msg, WPARAM wp, LPARAM lp)
{
    Window& w = Get(h);
    auto* cal = qobject_cast<QCalendarWidget*>(w.widget.data());
    Guarded& d = Data<Guarded>(w);
    switch (msg)
    {
    case MCM_GETCURSEL: *reinterpret_cast<SYSTEMTIME*>(lp) = ToSys(cal->selectedDate()); return TRUE;
    case MCM_SETCURSEL:
    {
        QDate date = FromSys(reinterpret_cast<SYSTEMTIME*>(lp));
        if (!date.isValid())
            return FALSE;
        GuardScope g(d.guard);
        cal->setSelectedDate(date);
        return TRUE;
    }
    case MCM_GETTODAY: *reinterpret_cast<SYSTEMTIME*>(lp) = ToSys(QDate::currentDate()); return TRUE;
    default: return DefWindowProc(h, msg, wp, lp);
    }
}

QWidget* CreateMonthCal(Window& w, QWidget* parent)
{
    HWND h = w.h;
    auto* cal = new QCalendarWidget(parent);
    cal->setGridVisible(false);
    cal->setVerticalHeaderFormat(QCalendarWidget::NoVerticalHeader);
    Data<Guarded>(w);
    auto sel = [h](UINT code) {
        Window* w = Find(h);
        if (!w || Data<Guarded>(*w).guard)
            return;
        NMSELCHANGE nm{};
        nm.stSelStart = nm.stSelEnd = ToSys(static_cast<QCalendarWidget*>(w->widget.data())->selectedDate());
        NotifyParent(h, code, &nm.nmhdr);
    };
    QObject::connect(cal, &QCalendarWidget::selectionChanged, cal, [sel]() { sel(MCN_SELCHANGE); });
    QObject::connect(cal, &QCalendarWidget::clicked, cal, [sel](QDate) { sel(MCN_SELECT); });
    return cal;
}

// ---- Tool bar ----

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
    for (ToolButton& t : d.buttons)
    {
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
        if (e->type() == QEvent::ToolTip)
        {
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
        return QToolBar::event(e);
    }

private:
    HWND m_h;
};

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
    switch (msg)
    {
    case TB_BUTTONSTRUCTSIZE: return 0;
    case TB_SETBITMAPSIZE: d.bitmap = QSize(LOWORD(lp), HIWORD(lp)); tb->setIconSize(d.bitmap); return TRUE;
    case TB_SETBUTTONSIZE: d.button = QSize(LOWORD(lp), HIWORD(lp)); return TRUE;
    case TB_ADDBITMAP:
    {
        // A null instance passes a bitmap handle, any other the module
        // whose bitmap resource nID is; the bar keeps its own copy.
        auto* ab = reinterpret_cast<TBADDBITMAP*>(lp);
        HBITMAP loaded = ab && ab->hInst ? LoadBitmapResource(ab->hInst, static_cast<UINT>(ab->nID)) : nullptr;
        QImage* strip = !ab ? nullptr : ab->hInst ? BitmapImage(loaded) : BitmapImage(reinterpret_cast<HBITMAP>(ab->nID));
        if (!strip)
            return -1;
        int first = static_cast<int>(d.images.size());
        int n = std::max<int>(1, static_cast<int>(wp));
        int cw = strip->width() / n;
        for (int k = 0; k < n; ++k)
        {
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
    case TB_SETIMAGELIST:
    {
        // The list's image size becomes the bar's bitmap size.
        HIMAGELIST old = d.list;
        d.list = reinterpret_cast<HIMAGELIST>(lp);
        int cx = 0, cy = 0;
        if (ImageList_GetIconSize(d.list, &cx, &cy))
        {
            d.bitmap = QSize(cx, cy);
            tb->setIconSize(d.bitmap);
        }
        SyncIcons(d);
        return reinterpret_cast<LRESULT>(old);
    }
    case TB_ADDSTRING:
    {
        int first = static_cast<int>(d.strings.size());
        for (const char* p = reinterpret_cast<const char*>(lp); p && *p; p += std::strlen(p) + 1)
            d.strings.emplace_back(p);
        return first;
    }
    case TB_ADDBUTTONS:
    case TB_INSERTBUTTON:
    {
        int n = msg == TB_ADDBUTTONS ? id : 1;
        auto* bs = reinterpret_cast<TBBUTTON*>(lp);
        int at = msg == TB_INSERTBUTTON ? std::clamp(id, 0, static_cast<int>(d.buttons.size())) : static_cast<int>(d.buttons.size());
        for (int k = 0; k < n; ++k)
        {
            ToolButton t{bs[k], nullptr, {}};
            QAction* before = at + k < static_cast<int>(d.buttons.size()) ? d.buttons[static_cast<size_t>(at + k)].action : nullptr;
            if (t.b.fsStyle & TBSTYLE_SEP)
                t.action = tb->insertSeparator(before);
            else
            {
                t.action = new QAction(tb);
                if (t.b.iString >= 0 && t.b.iString < static_cast<INT_PTR>(d.strings.size()))
                    t.text = d.strings[static_cast<size_t>(t.b.iString)];
                else if (t.b.iString > 0xFFFF)
                    t.text = reinterpret_cast<const char*>(t.b.iString);
                t.action->setText(ToQ(t.text));
                t.action->setData(t.b.idCommand);
                tb->insertAction(before, t.action);
                int cmd = t.b.idCommand;
                QObject::connect(t.action, &QAction::triggered, tb, [h, cmd]() {
                    Window* w = Find(h);
                    if (!w || !Find(w->parent))
                        return;
                    ToolBarData& d = Data<ToolBarData>(*w);
                    int i = ButtonIndex(d, cmd);
                    if (i >= 0)
                    {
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
        tb->setToolButtonStyle(d.strings.empty() && std::all_of(d.buttons.begin(), d.buttons.end(), [](const ToolButton& b) { return b.text.empty(); })
                                   ? Qt::ToolButtonIconOnly
                                   : ((w.style & TBSTYLE_LIST) ? Qt::ToolButtonTextBesideIcon : Qt::ToolButtonTextUnderIcon));
        return TRUE;
    }
    case TB_DELETEBUTTON:
    {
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
    case TB_ISBUTTONCHECKED:
    {
        int i = ButtonIndex(d, id);
        if (i < 0)
            return FALSE;
        return (d.buttons[static_cast<size_t>(i)].b.fsState & (msg == TB_ISBUTTONENABLED ? TBSTATE_ENABLED : TBSTATE_CHECKED)) != 0;
    }
    case TB_GETSTATE:
    {
        int i = ButtonIndex(d, id);
        return i < 0 ? -1 : d.buttons[static_cast<size_t>(i)].b.fsState;
    }
    case TB_SETSTATE:
    {
        int i = ButtonIndex(d, id);
        if (i < 0)
            return FALSE;
        d.buttons[static_cast<size_t>(i)].b.fsState = static_cast<BYTE>(LOWORD(lp));
        SyncButton(d.buttons[static_cast<size_t>(i)]);
        return TRUE;
    }
    case TB_SETBUTTONTEXT_:
    {
        int i = ButtonIndex(d, id);
        if (i < 0)
            return FALSE;
        d.buttons[static_cast<size_t>(i)].text = lp ? reinterpret_cast<const char*>(lp) : "";
        d.buttons[static_cast<size_t>(i)].action->setText(ToQ(d.buttons[static_cast<size_t>(i)].text));
        return TRUE;
    }
    case TB_GETITEMRECT:
    {
        if (id < 0 || id >= static_cast<int>(d.buttons.size()))
            return FALSE;
        QRect r = tb->actionGeometry(d.buttons[static_cast<size_t>(id)].action);
        *reinterpret_cast<RECT*>(lp) = {r.left(), r.top(), r.right() + 1, r.bottom() + 1};
        return TRUE;
    }
    case TB_AUTOSIZE:
    {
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
    case WM_SIZE: return 0;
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

// ---- Status bar ----

struct StatusData : ControlData
{
    std::vector<int> parts{-1};
    std::vector<std::string> texts{""};
    std::vector<int> types{0};
    bool simple = false;
    std::string simpleText;
};

std::vector<QRect> PartRects(const StatusData& d, int width, int height)
{
    std::vector<QRect> r;
    int left = 0;
    for (int right : d.parts)
    {
        int e = right < 0 || right > width ? width : right;
        r.emplace_back(left, 0, std::max(0, e - left), height);
        left = e;
    }
    return r;
}

class StatusWidget : public QWidget
{
public:
    StatusWidget(HWND h, QWidget* parent) : QWidget(parent), m_h(h) {}

protected:
    void paintEvent(QPaintEvent*) override
    {
        Window* w = Find(m_h);
        if (!w)
            return;
        StatusData& d = Data<StatusData>(*w);
        QPainter p(this);
        p.fillRect(rect(), ToQColor(GetSysColor(COLOR_BTNFACE)));
        if (w->font)
            p.setFont(QFontOf(w->font, ScreenDpi()));
        std::vector<QRect> rs = d.simple ? std::vector<QRect>{rect()} : PartRects(d, width(), height());
        for (size_t i = 0; i < rs.size(); ++i)
        {
            QRect r = rs[i].adjusted(1, 2, -1, -1);
            int type = d.simple ? 0 : d.types[i];
            if (!(type & SBT_NOBORDERS))
            {
                p.setPen(ToQColor(GetSysColor((type & SBT_POPOUT) ? COLOR_BTNHIGHLIGHT : COLOR_BTNSHADOW)));
                p.drawLine(r.topLeft(), r.topRight());
                p.drawLine(r.topLeft(), r.bottomLeft());
                p.setPen(ToQColor(GetSysColor((type & SBT_POPOUT) ? COLOR_BTNSHADOW : COLOR_BTNHIGHLIGHT)));
                p.drawLine(r.bottomLeft(), r.bottomRight());
                p.drawLine(r.topRight(), r.bottomRight());
            }
            if (type & SBT_OWNERDRAW)
            {
                SendDrawItem(m_h, p, this, 0, static_cast<UINT>(i), 0, r, reinterpret_cast<ULONG_PTR>(d.texts[i].c_str()));
                continue;
            }
            p.setPen(ToQColor(GetSysColor(COLOR_BTNTEXT)));
            QString t = ToQ(d.simple ? d.simpleText : d.texts[i]);
            Qt::Alignment a = Qt::AlignLeft;
            if (t.startsWith(QLatin1Char('\t')))
            {
                t.remove(0, 1);
                a = Qt::AlignHCenter;
                if (t.startsWith(QLatin1Char('\t')))
                {
                    t.remove(0, 1);
                    a = Qt::AlignRight;
                }
            }
            p.drawText(r.adjusted(3, 0, -3, 0), a | Qt::AlignVCenter, t);
        }
    }

private:
    HWND m_h;
};

LRESULT StatusProc(HWND h, UINT msg, WPARAM wp, LPARAM lp)
{
    Window& w = Get(h);
    StatusData& d = Data<StatusData>(w);
    switch (msg)
    {
    case SB_SETPARTS:
    {
        int n = std::clamp(static_cast<int>(wp), 1, 256);
        auto* p = reinterpret_cast<int*>(lp);
        d.parts.assign(p, p + n);
        d.texts.resize(static_cast<size_t>(n));
        d.types.resize(static_cast<size_t>(n));
        w.widget->update();
        return TRUE;
    }
    case SB_GETPARTS:
    {
        int n = static_cast<int>(d.parts.size());
        if (lp)
            for (int i = 0; i < std::min<int>(n, static_cast<int>(wp)); ++i)
                reinterpret_cast<int*>(lp)[i] = d.parts[static_cast<size_t>(i)];
        return n;
    }
    case SB_SETTEXT:
    {
        int pane = static_cast<int>(wp & 0xFF);
        std::string t = lp ? reinterpret_cast<const char*>(lp) : "";
        if (pane == 255)
            d.simpleText = t;
        else if (pane < static_cast<int>(d.texts.size()))
        {
            d.texts[static_cast<size_t>(pane)] = t;
            d.types[static_cast<size_t>(pane)] = static_cast<int>(wp & 0xFF00);
        }
        else
            return FALSE;
        w.widget->update();
        return TRUE;
    }
    case SB_GETTEXT:
    case SB_GETTEXTLENGTH:
    {
        int pane = static_cast<int>(wp);
        if (pane < 0 || pane >= static_cast<int>(d.texts.size()))
            return 0;
        const std::string& t = d.texts[static_cast<size_t>(pane)];
        if (msg == SB_GETTEXT && lp)
            std::memcpy(reinterpret_cast<char*>(lp), t.c_str(), t.size() + 1);
        return MAKELRESULT(t.size(), d.types[static_cast<size_t>(pane)]);
    }
    case SB_GETRECT:
    {
        RECT cr;
        GetClientRect(h, &cr);
        std::vector<QRect> rs = PartRects(d, cr.right, cr.bottom);
        int pane = static_cast<int>(wp);
        if (pane < 0 || pane >= static_cast<int>(rs.size()))
            return FALSE;
        *reinterpret_cast<RECT*>(lp) = {rs[static_cast<size_t>(pane)].left(), 0, rs[static_cast<size_t>(pane)].right() + 1, cr.bottom};
        return TRUE;
    }
    case SB_SIMPLE: d.simple = wp != 0; w.widget->update(); return 0;
    case WM_SETTEXT:
        DefWindowProc(h, msg, wp, lp);
        d.texts[0] = w.text;
        w.widget->update();
        return TRUE;
    case WM_SIZE:
    case WM_CREATE:
    {
        // The bar keeps to the bottom of its parent with one line's height.
        if (!(w.style & CCS_NORESIZE) && Find(w.parent))
        {
            RECT pr;
            GetClientRect(w.parent, &pr);
            int height = GetSystemMetrics(SM_CYMENU) + 2;
            RECT want{0, pr.bottom - height, pr.right, pr.bottom};
            if (w.rc.left != want.left || w.rc.top != want.top || w.rc.right != want.right || w.rc.bottom != want.bottom)
                SetWindowPos(h, nullptr, want.left, want.top, want.right - want.left, height, SWP_NOZORDER | SWP_NOACTIVATE);
        }
        return 0;
    }
    default: return DefWindowProc(h, msg, wp, lp);
    }
}

QWidget* CreateStatus(Window& w, QWidget* parent)
{
    Data<StatusData>(w);
    return new StatusWidget(w.h, parent);
}

}  // namespace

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

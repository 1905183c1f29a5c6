// The tree control ("SysTreeView32") on a QTreeWidget: items by handle,
// images from an image list, sorting, hit tests, and TVN_ notifications of
// selection and expansion to the parent.
#include <QtWidgets/QTreeWidget>

#include <cstdint>
#include <unordered_map>

#include "CommonControlsInt.h"
#include "MxCodePage.h"
#include "MxCommCtrl.h"

namespace mx::ui {
namespace {

// Translates tree control messages into QTreeWidget calls and Qt signals back into notifications
// for the parent. TreeProc finds the Qt item for a handle in the map, acts on it, and answers with
// handles read back from the items. An item's lParam, handle, image index and selected-image index
// live in its data under Qt::UserRole and the three roles after it. The lambdas connected in
// CreateTree test the guard for selection and expansion, so changes made under it stay silent;
// TVM_EXPAND and TVM_SELECTITEM run without it. Map and widget must change together, or a handle
// would lead to a deleted item.
struct TreeData : Guarded
{
    // Holds nested items as well as top-level ones. The pointers do not own: the widget deletes
    // its items.
    std::unordered_map<std::uintptr_t, QTreeWidgetItem*> items;
    HIMAGELIST images = nullptr;
};

// Shared by the trees of the process, so two trees do not hand out the same handle and one tree's
// handle is not found in another's map.
std::uintptr_t g_nextItem = 0x60000;

// The handle is a number kept in the item, not its address; a null item gives a null handle, which
// lets callers pass on a failed lookup unchecked.
HTREEITEM HandleOfItem(QTreeWidgetItem* it) { return it ? reinterpret_cast<HTREEITEM>(it->data(0, Qt::UserRole + 1).value<qulonglong>()) : nullptr; }

// The handle is looked up and not dereferenced, so a stale or foreign one gives nullptr.
QTreeWidgetItem* ItemOf(TreeData& d, HTREEITEM h)
{
    auto it = d.items.find(reinterpret_cast<std::uintptr_t>(h));
    return it == d.items.end() ? nullptr : it->second;
}

// Removes the item and its whole subtree from the map. It must run before the item is deleted,
// since Qt deletes the children with their parent and the handles are read from the items
// themselves.
void ForgetTree(TreeData& d, QTreeWidgetItem* it)
{
    for (int i = 0; i < it->childCount(); ++i)
        ForgetTree(d, it->child(i));
    d.items.erase(reinterpret_cast<std::uintptr_t>(HandleOfItem(it)));
}

// Writes just the fields named in the mask; the others keep what the caller had in them.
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
    // A zero stateMask means no filter. For a selected and expanded item the bits are 0x02 | 0x20
    // = 0x22; with stateMask TVIS_EXPANDED the answer is 0x20.
    if (tv->mask & TVIF_STATE)
        tv->state = ((it->isSelected() ? TVIS_SELECTED : 0u) | (it->isExpanded() ? TVIS_EXPANDED : 0u)) & (tv->stateMask ? tv->stateMask : ~0u);
    (void)d;
}

void ApplyTvItem(TreeData& d, QTreeWidgetItem* it, const TVITEM* tv)
{
    // Changing selection or expansion below raises Qt signals; the guard keeps a TVM_SETITEM from
    // being reported to the parent as a user action.
    GuardScope g(d.guard);
    // LPSTR_TEXTCALLBACK is a marker value, not an address, so it must be ruled out before the
    // text is read.
    if ((tv->mask & TVIF_TEXT) && tv->pszText && tv->pszText != LPSTR_TEXTCALLBACK)
        it->setText(0, ToQ(tv->pszText));
    if (tv->mask & TVIF_PARAM)
        it->setData(0, Qt::UserRole, QVariant::fromValue<qlonglong>(tv->lParam));
    if (tv->mask & TVIF_IMAGE) {
        // The index is stored beside the icon because an icon cannot give it back: TVM_GETITEM
        // returns it, and TVM_SETIMAGELIST rebuilds the icons from it.
        it->setData(0, Qt::UserRole + 2, tv->iImage);
        it->setIcon(0, IconOf(d.images, tv->iImage));
    }
    if (tv->mask & TVIF_SELECTEDIMAGE)
        it->setData(0, Qt::UserRole + 3, tv->iSelectedImage);
    if (tv->mask & TVIF_STATE) {
        // stateMask says which bits are meant and state gives their new values, so a bit absent
        // from the mask leaves that property alone.
        if (tv->stateMask & TVIS_EXPANDED)
            it->setExpanded(tv->state & TVIS_EXPANDED);
        if (tv->stateMask & TVIS_SELECTED)
            it->setSelected(tv->state & TVIS_SELECTED);
        if (tv->stateMask & TVIS_BOLD) {
            QFont f = it->font(0);
            f.setBold(tv->state & TVIS_BOLD);
            it->setFont(0, f);
        }
    }
}

// Builds the item part of a notification. A null item, such as the old one when nothing was
// current before, gives a record with a null handle and zero state.
TVITEM ItemRecord(QTreeWidgetItem* it)
{
    TVITEM t{TVIF_HANDLE | TVIF_PARAM | TVIF_STATE, HandleOfItem(it), 0, 0, nullptr, 0, 0, 0, 0, 0};
    if (it) {
        t.lParam = static_cast<LPARAM>(it->data(0, Qt::UserRole).value<qlonglong>());
        t.state = (it->isSelected() ? TVIS_SELECTED : 0u) | (it->isExpanded() ? TVIS_EXPANDED : 0u);
    }
    return t;
}

}  // namespace

LRESULT TreeProc(HWND h, UINT msg, WPARAM wp, LPARAM lp)
{
    Window& w = Get(h);
    auto* tw = qobject_cast<QTreeWidget*>(w.widget.data());
    TreeData& d = Data<TreeData>(w);
    switch (msg) {
    case TVM_INSERTITEM: {
        auto* is = reinterpret_cast<TVINSERTSTRUCT*>(lp);
        // TVI_ROOT and null both mean top level. A different handle that is not in the map ends
        // the insertion before an item is made or a handle used up.
        QTreeWidgetItem* parent = (is->hParent == TVI_ROOT || !is->hParent) ? nullptr : ItemOf(d, is->hParent);
        if (is->hParent && is->hParent != TVI_ROOT && !parent)
            return 0;
        auto* it = new QTreeWidgetItem;
        std::uintptr_t k = g_nextItem;
        g_nextItem += 4;
        // The handle goes into the item and the item into the map, so that lookups work in both
        // directions; HandleOfItem and ItemOf depend on this pair.
        it->setData(0, Qt::UserRole + 1, QVariant::fromValue<qulonglong>(k));
        d.items[k] = it;
        ApplyTvItem(d, it, &is->item);
        GuardScope g(d.guard);
        int count = parent ? parent->childCount() : tw->topLevelItemCount();
        auto childAt = [&](int i) { return parent ? parent->child(i) : tw->topLevelItem(i); };
        // Appending is the default: it serves TVI_LAST and also an hInsertAfter handle that is not
        // in the map.
        int pos = count;
        if (is->hInsertAfter == TVI_FIRST)
            pos = 0;
        else if (is->hInsertAfter == TVI_SORT) {
            std::string t = FromQ(it->text(0));
            pos = 0;
            // Expects the siblings to be in order already. Equal texts are passed over, so a new
            // item lands after its equals: "Bird" among "Apple", "bird", "Cat" stops at index 2.
            while (pos < count && mx::CompareNoCase(FromQ(childAt(pos)->text(0)), t) <= 0)
                ++pos;
        } else if (is->hInsertAfter != TVI_LAST)
            if (QTreeWidgetItem* after = ItemOf(d, is->hInsertAfter))
                pos = (parent ? parent->indexOfChild(after) : tw->indexOfTopLevelItem(after)) + 1;
        if (parent)
            parent->insertChild(pos, it);
        else
            tw->insertTopLevelItem(pos, it);
        return reinterpret_cast<LRESULT>(reinterpret_cast<HTREEITEM>(k));
    }
    case TVM_DELETEITEM: {
        // Removing items can move the current item, and the resulting signal would otherwise
        // report items that are being destroyed.
        GuardScope g(d.guard);
        auto h2 = reinterpret_cast<HTREEITEM>(lp);
        // A null handle empties the tree just as TVI_ROOT does.
        if (h2 == TVI_ROOT || !h2) {
            tw->clear();
            d.items.clear();
            return TRUE;
        }
        QTreeWidgetItem* it = ItemOf(d, h2);
        if (!it)
            return FALSE;
        // Must precede the delete, because it walks the children and reads their handles.
        ForgetTree(d, it);
        delete it;
        return TRUE;
    }
    case TVM_EXPAND: {
        QTreeWidgetItem* it = ItemOf(d, reinterpret_cast<HTREEITEM>(lp));
        if (!it)
            return FALSE;
        // The low two bits hold the action: collapse 1, expand 2, toggle 3. Higher flag bits are
        // masked off, so 0x8001 is read as a collapse.
        bool expand = (wp & 3) == TVE_EXPAND || ((wp & 3) == TVE_TOGGLE && !it->isExpanded());
        // Not guarded: a real change of state raises itemExpanded or itemCollapsed, and through
        // them the parent is told.
        it->setExpanded(expand);
        return TRUE;
    }
    case TVM_GETCOUNT: return static_cast<LRESULT>(d.items.size());
    case TVM_SETIMAGELIST: {
        // The previous list is handed back to the caller and is not destroyed here.
        HIMAGELIST old = d.images;
        d.images = reinterpret_cast<HIMAGELIST>(lp);
        int cx = 16, cy = 16;
        if (d.images && ImageList_GetIconSize(d.images, &cx, &cy))
            tw->setIconSize(QSize(cx, cy));
        // Existing icons were made from the old list, so they are rebuilt from the stored indexes.
        // An item without a stored index reads as 0.
        for (auto& [k, it] : d.items)
            it->setIcon(0, IconOf(d.images, it->data(0, Qt::UserRole + 2).toInt()));
        return reinterpret_cast<LRESULT>(old);
    }
    case TVM_GETNEXTITEM: {
        QTreeWidgetItem* it = ItemOf(d, reinterpret_cast<HTREEITEM>(lp));
        QTreeWidgetItem* r = nullptr;
        switch (wp) {
        case TVGN_ROOT: r = tw->topLevelItem(0); break;
        case TVGN_CARET: r = tw->currentItem(); break;
        // Asks for the item at a point just inside the top left corner of the viewport.
        case TVGN_FIRSTVISIBLE: r = tw->itemAt(2, 2); break;
        // Without a handle the first top-level item is the answer; a nonzero handle that is not in
        // the map gives null.
        case TVGN_CHILD: r = it ? it->child(0) : (lp ? nullptr : tw->topLevelItem(0)); break;
        case TVGN_PARENT: r = it ? it->parent() : nullptr; break;
        case TVGN_NEXT:
        case TVGN_PREVIOUS:
            if (it) {
                QTreeWidgetItem* p = it->parent();
                // Top-level items have no parent item, so their index and count come from the
                // widget.
                int i = p ? p->indexOfChild(it) : tw->indexOfTopLevelItem(it);
                int j = wp == TVGN_NEXT ? i + 1 : i - 1;
                int n = p ? p->childCount() : tw->topLevelItemCount();
                // Stops at the ends without wrapping: after the last of three siblings j is 3,
                // which is not below 3, and the answer is null.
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
    case TVM_SELECTITEM: {
        QTreeWidgetItem* it = ItemOf(d, reinterpret_cast<HTREEITEM>(lp));
        if (wp == TVGN_CARET) {
            // The window system announces a caret change made by the program too (TVC_UNKNOWN).
            tw->setCurrentItem(it);
            return TRUE;
        }
        // Codes other than TVGN_CARET bring the item into view and leave the current item as it
        // is.
        if (it)
            tw->scrollToItem(it);
        return it != nullptr;
    }
    case TVM_GETITEM:
    case TVM_SETITEM: {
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
    case TVM_SORTCHILDRENCB: {
        GuardScope g(d.guard);
        // lParam differs between the two messages: the parent's handle itself, or a TVSORTCB that
        // contains it.
        HTREEITEM ph = msg == TVM_SORTCHILDREN ? reinterpret_cast<HTREEITEM>(lp) : reinterpret_cast<TVSORTCB*>(lp)->hParent;
        // The invisible root lets top-level items be taken and added back by the same calls as
        // children.
        QTreeWidgetItem* p = (ph == TVI_ROOT || !ph) ? tw->invisibleRootItem() : ItemOf(d, ph);
        if (!p)
            return FALSE;
        // From here until the loop that adds them back, the children belong to no parent; leaving
        // the case in between would lose them.
        QList<QTreeWidgetItem*> kids = p->takeChildren();
        std::vector<QTreeWidgetItem*> v(kids.begin(), kids.end());
        // Sorts the direct children alone, without case; items with equal texts keep their order.
        if (msg == TVM_SORTCHILDREN)
            std::stable_sort(v.begin(), v.end(), [](QTreeWidgetItem* a, QTreeWidgetItem* b) {
                return mx::CompareNoCase(FromQ(a->text(0)), FromQ(b->text(0))) < 0;
            });
        else {
            auto* sc = reinterpret_cast<TVSORTCB*>(lp);
            std::stable_sort(v.begin(), v.end(), [sc](QTreeWidgetItem* a, QTreeWidgetItem* b) {
                // The program's callback sees the two lParam values, not handles or texts, plus
                // its own lParam. A negative result puts the first item ahead.
                return sc->lpfnCompare(static_cast<LPARAM>(a->data(0, Qt::UserRole).value<qlonglong>()),
                                       static_cast<LPARAM>(b->data(0, Qt::UserRole).value<qlonglong>()), sc->lParam) < 0;
            });
        }
        for (QTreeWidgetItem* it : v)
            p->addChild(it);
        return TRUE;
    }
    case TVM_HITTEST: {
        auto* hi = reinterpret_cast<TVHITTESTINFO*>(lp);
        QTreeWidgetItem* it = tw->itemAt(hi->pt.x, hi->pt.y - tw->viewport()->y() + tw->viewport()->y());
        hi->hItem = HandleOfItem(it);
        hi->flags = it ? TVHT_ONITEMLABEL : TVHT_NOWHERE;
        return reinterpret_cast<LRESULT>(hi->hItem);
    }
    case TVM_GETITEMRECT: {
        auto* r = reinterpret_cast<RECT*>(lp);
        // The caller puts the item's handle at the start of the RECT, so it must be read before
        // the rectangle is written over it.
        QTreeWidgetItem* it = ItemOf(d, *reinterpret_cast<HTREEITEM*>(lp));
        if (!it)
            return FALSE;
        // The rectangle is relative to the viewport and is moved to the widget's coordinates.
        // QRect's right and bottom lie inside it, RECT's just outside, hence the + 1: left 10 and
        // width 50 give right 59, stored as 60.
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
    // The lambdas capture the handle, not the Window, and look it up when a signal comes, since
    // the window may be gone by then.
    HWND h = w.h;
    auto* tw = new QTreeWidget(parent);
    tw->setItemDelegate(new RowHeightDelegate(tw));
    tw->setHeaderHidden(true);
    tw->setColumnCount(1);
    tw->setRootIsDecorated(w.style & TVS_LINESATROOT);
    tw->setFrameShape((w.style & WS_BORDER) || (w.exStyle & WS_EX_CLIENTEDGE) ? QFrame::StyledPanel : QFrame::NoFrame);
    // Makes the state now as TreeData. Data casts whatever exists to the type asked for, so the
    // first use fixes the type.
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
    // Serves both expansion signals; the parent gets TVN_ITEMEXPANDING and then TVN_ITEMEXPANDED
    // from one signal.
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

}  // namespace mx::ui

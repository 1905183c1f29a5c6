// The list view ("SysListView32") in report view on a QTreeWidget: columns
// with their alignment, rows with texts, images and states, and LVN_
// notifications to the parent.
#include <QtWidgets/QHeaderView>
#include <QtWidgets/QStyledItemDelegate>
#include <QtWidgets/QTreeWidget>

#include "CommonControlsInt.h"
#include "MxCodePage.h"
#include "MxCommCtrl.h"

namespace mx::ui {
namespace {

// Answers LVM_ messages by acting on a QTreeWidget whose top-level items are the rows, and turns
// the widget's signals into notifications to the parent. CreateListView builds the widget and
// connects the signals, ListViewProc serves the messages, and the delegate reads the alignments
// and the image list back from the same per-window data when the view measures or draws a cell.
// The inherited guard ties the two directions together: ListViewProc holds it while it inserts,
// deletes or selects rows, and the selection handler stays silent as long as it is set.
struct ListViewData : Guarded
{
    HIMAGELIST images = nullptr;
    DWORD exStyle = 0;
    std::vector<Qt::Alignment> aligns;  // per column, from its LVCFMT_ format
};

// LVCFMT_LEFT is 0 and has no bit to test, so left is what remains when neither of the other two
// bits is set.
Qt::Alignment ColumnAlign(int fmt)
{
    return (fmt & LVCFMT_RIGHT) ? Qt::AlignRight : (fmt & LVCFMT_CENTER) ? Qt::AlignHCenter
                                                                         : Qt::AlignLeft;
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
        // Find comes before Get because the view may ask for a cell when the handle no longer
        // leads to a window; the cell is then left-aligned, as is a column that has no entry in
        // aligns.
        const ListViewData* d = Find(m_h) ? &Data<ListViewData>(Get(m_h)) : nullptr;
        size_t col = static_cast<size_t>(ix.column());
        // Has to follow the base call, which fills displayAlignment from the model and would undo
        // this choice.
        o->displayAlignment = (d && col < d->aligns.size() ? d->aligns[col] : Qt::AlignLeft) | Qt::AlignVCenter;
    }
    QSize sizeHint(const QStyleOptionViewItem& o, const QModelIndex& ix) const override
    {
        QSize s = QStyledItemDelegate::sizeHint(o, ix);
        // Stays 0 if there is no window or no image size is written, and the font alone then
        // decides the height.
        int cy = 0;
        if (Window* w = Find(m_h))
            ImageList_GetIconSize(Data<ListViewData>(*w).images, nullptr, &cy);
        // With a font row of 14 and images 16 high the row becomes 16; the width remains the base
        // class's.
        s.setHeight(std::max(ItemRowHeight(o.fontMetrics), cy));
        return s;
    }

private:
    HWND m_h;
};

}  // namespace

LRESULT ListViewProc(HWND h, UINT msg, WPARAM wp, LPARAM lp)
{
    Window& w = Get(h);
    auto* tw = qobject_cast<QTreeWidget*>(w.widget.data());
    ListViewData& d = Data<ListViewData>(w);
    // Goes through INT_PTR so that a caller's -1 stays -1: LVM_SETITEMSTATE takes it as all rows,
    // LVM_GETNEXTITEM as the place before the first.
    int i = static_cast<int>(static_cast<INT_PTR>(wp));
    switch (msg) {
    case LVM_INSERTCOLUMN: {
        auto* c = reinterpret_cast<LVCOLUMN*>(lp);
        int n = tw->columnCount();
        int pos = std::clamp(i, 0, n == 1 && tw->headerItem()->text(0).isEmpty() && !tw->property("mxCols").toBool() ? 0 : n);
        QStringList heads;
        // The widget is created with one placeholder column, and the mxCols property tells it from
        // inserted ones. Until it is set no heading is carried over, so the first insertion
        // replaces the placeholder and the column count stays 1.
        for (int k = 0; k < (tw->property("mxCols").toBool() ? n : 0); ++k)
            heads << tw->headerItem()->text(k);
        heads.insert(pos, c->pszText ? ToQ(c->pszText) : QString());
        tw->setProperty("mxCols", true);
        tw->setColumnCount(static_cast<int>(heads.size()));
        tw->setHeaderLabels(heads);
        if (c->mask & LVCF_WIDTH)
            tw->setColumnWidth(pos, c->cx);
        Qt::Alignment a = ColumnAlign((c->mask & LVCF_FMT) ? c->fmt : LVCFMT_LEFT);
        // Keeps aligns in step with the headings. Inserting at 1 into two columns gives three
        // headings: aligns is sized to 2, then the insertion moves the second entry to index 2.
        d.aligns.resize(heads.size() - 1, Qt::AlignLeft);  // the columns there were
        d.aligns.insert(d.aligns.begin() + pos, a);
        tw->headerItem()->setTextAlignment(pos, a);
        tw->viewport()->update();
        return pos;
    }
    case LVM_DELETECOLUMN: return FALSE;
    case LVM_GETCOLUMNWIDTH: return tw->columnWidth(i);
    case LVM_SETCOLUMNWIDTH: tw->setColumnWidth(i, static_cast<int>(lp)); return TRUE;
    case LVM_INSERTITEM: {
        auto* it = reinterpret_cast<LVITEM*>(lp);
        GuardScope g(d.guard);
        auto* row = new QTreeWidgetItem;
        if ((it->mask & LVIF_TEXT) && it->pszText)
            row->setText(0, ToQ(it->pszText));
        // The caller's lParam travels in the row itself, so it follows the row when others are
        // inserted or deleted before it; without LVIF_PARAM it is 0.
        row->setData(0, Qt::UserRole, QVariant::fromValue<qlonglong>((it->mask & LVIF_PARAM) ? it->lParam : 0));
        // The picture is fetched from the image list held at this moment, so the list has to be
        // set before rows that use it are inserted.
        if (it->mask & LVIF_IMAGE)
            row->setIcon(0, IconOf(d.images, it->iImage));
        // An index past the end appends: iItem 99 in a list of three rows becomes 3, and that real
        // position is the answer.
        int pos = std::clamp(it->iItem, 0, tw->topLevelItemCount());
        tw->insertTopLevelItem(pos, row);
        return pos;
    }
    case LVM_DELETEITEM: {
        GuardScope g(d.guard);
        // takeTopLevelItem passes ownership to the caller, hence the delete; for an index out of
        // range it returns null, and deleting that does nothing.
        delete tw->takeTopLevelItem(i);
        return TRUE;
    }
    case LVM_DELETEALLITEMS: {
        GuardScope g(d.guard);
        tw->clear();
        return TRUE;
    }
    case LVM_GETITEMCOUNT: return tw->topLevelItemCount();
    case LVM_SETITEMTEXT:
    case LVM_GETITEMTEXT: {
        auto* it = reinterpret_cast<LVITEM*>(lp);
        QTreeWidgetItem* row = tw->topLevelItem(i);
        if (!row)
            return 0;
        if (msg == LVM_SETITEMTEXT) {
            // A null text empties the cell here, whereas LVM_SETITEM leaves the cell as it was.
            row->setText(it->iSubItem, ToQ(it->pszText ? it->pszText : ""));
            return TRUE;
        }
        return CopyOut(FromQ(row->text(it->iSubItem)), it->pszText, it->cchTextMax);
    }
    case LVM_GETITEM:
    case LVM_SETITEM: {
        auto* it = reinterpret_cast<LVITEM*>(lp);
        QTreeWidgetItem* row = tw->topLevelItem(it->iItem);
        if (!row)
            return FALSE;
        GuardScope g(d.guard);
        if (msg == LVM_SETITEM) {
            if ((it->mask & LVIF_TEXT) && it->pszText)
                row->setText(it->iSubItem, ToQ(it->pszText));
            if (it->mask & LVIF_PARAM)
                row->setData(0, Qt::UserRole, QVariant::fromValue<qlonglong>(it->lParam));
            if (it->mask & LVIF_IMAGE)
                row->setIcon(0, IconOf(d.images, it->iImage));
            // stateMask says which bits of state count, so a caller that changes other bits leaves
            // the selection alone.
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
    case LVM_SETITEMSTATE: {
        auto* it = reinterpret_cast<LVITEM*>(lp);
        GuardScope g(d.guard);
        // One loop serves both cases: i = -1 runs over all rows, i = 2 runs only for k = 2. An
        // index past the end finds no row and changes nothing.
        for (int k = (i < 0 ? 0 : i); k < (i < 0 ? tw->topLevelItemCount() : i + 1); ++k)
            if (QTreeWidgetItem* row = tw->topLevelItem(k)) {
                if (it->stateMask & LVIS_SELECTED)
                    row->setSelected(it->state & LVIS_SELECTED);
                // NoUpdate moves the focus without touching the selection, which the selected bit
                // above governs by itself.
                if ((it->stateMask & LVIS_FOCUSED) && (it->state & LVIS_FOCUSED))
                    tw->setCurrentItem(row, 0, QItemSelectionModel::NoUpdate);
            }
        return TRUE;
    }
    case LVM_GETITEMSTATE: {
        QTreeWidgetItem* row = tw->topLevelItem(i);
        if (!row)
            return 0;
        // Only the bits asked for in lp come back: a row both selected and focused, asked with
        // LVIS_SELECTED, answers LVIS_SELECTED alone.
        return ((row->isSelected() ? LVIS_SELECTED : 0u) | (tw->currentItem() == row ? LVIS_FOCUSED : 0u)) & static_cast<UINT>(lp);
    }
    case LVM_GETNEXTITEM:
        // The search starts after i, so a caller feeds each answer back in. With rows 1 and 4
        // selected, LVNI_SELECTED from -1 gives 1, then 4, then -1.
        for (int k = i + 1; k < tw->topLevelItemCount(); ++k) {
            QTreeWidgetItem* row = tw->topLevelItem(k);
            if (lp == LVNI_ALL || ((lp & LVNI_SELECTED) && row->isSelected()) || ((lp & LVNI_FOCUSED) && tw->currentItem() == row))
                return k;
        }
        return -1;
    case LVM_GETITEMRECT: {
        // Client coordinates of the control, below the header as on the
        // window system; the icon part is the small image's width.
        auto* r = reinterpret_cast<RECT*>(lp);
        QTreeWidgetItem* row = tw->topLevelItem(i);
        if (!row || !r)
            return FALSE;
        QRect line = tw->visualItemRect(row);
        int cx = 0;
        ImageList_GetIconSize(d.images, &cx, nullptr);
        // The header's offset is how far the view is scrolled sideways, so x0 turns negative as it
        // scrolls; first is where column 0 begins, wherever that column stands among the others.
        int x0 = -tw->header()->offset(), first = x0 + tw->header()->sectionPosition(0);
        QRect q(x0, line.top(), tw->header()->length(), line.height());
        // On entry r->left carries the LVIR_ code of the wanted part, so it must be read before
        // the rectangle is written over it.
        if (r->left == LVIR_ICON)
            q = QRect(first, line.top(), cx, line.height());
        else if (r->left == LVIR_LABEL)
            q = QRect(first + cx, line.top(), std::max(0, tw->columnWidth(0) - cx), line.height());
        // The rectangle so far is relative to the viewport, and this shifts it to the control.
        // QRect's right and bottom are the last pixels inside, RECT's lie one beyond, hence the +
        // 1 below.
        q.translate(tw->viewport()->mapTo(tw, QPoint(0, 0)));
        *r = {q.left(), q.top(), q.right() + 1, q.bottom() + 1};
        return TRUE;
    }
    case LVM_GETSELECTEDCOUNT: return tw->selectedItems().size();
    case LVM_ENSUREVISIBLE:
        if (QTreeWidgetItem* row = tw->topLevelItem(i))
            tw->scrollToItem(row);
        return TRUE;
    case LVM_SETEXTENDEDLISTVIEWSTYLE: {
        DWORD old = d.exStyle;
        // A non-zero wp is a mask of the bits to change: style 0x21 with wp 0x20 and lp 0 leaves
        // 0x01. With wp 0 the whole style is replaced by lp.
        d.exStyle = wp ? ((d.exStyle & ~static_cast<DWORD>(wp)) | (static_cast<DWORD>(lp) & static_cast<DWORD>(wp))) : static_cast<DWORD>(lp);
        tw->setSelectionBehavior(QAbstractItemView::SelectRows);
        return old;
    }
    case LVM_GETEXTENDEDLISTVIEWSTYLE: return d.exStyle;
    case LVM_SETIMAGELIST: {
        HIMAGELIST old = d.images;
        // Rows keep the icons they already have; the new list serves later icon lookups and the
        // row height. The former handle goes back to the caller and is not freed.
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
    // With LVS_NOSORTHEADER the header takes no clicks, so sectionClicked stays quiet and the
    // parent gets no LVN_COLUMNCLICK.
    tw->header()->setSectionsClickable(!(w.style & LVS_NOSORTHEADER));
    tw->header()->setStretchLastSection(false);  // every column keeps the width it was given
    Data<ListViewData>(w);
    // The handlers capture the handle, not the Window, and look it up anew at each signal, since
    // the window may be gone by then.
    QObject::connect(tw, &QTreeWidget::itemSelectionChanged, tw, [h]() {
        Window* w = Find(h);
        if (!w || Data<ListViewData>(*w).guard)
            return;
        auto* tw = static_cast<QTreeWidget*>(w->widget.data());
        NMLISTVIEW nm{};
        // Without a current item the parent is told -1.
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
        // A header click belongs to no row; the column is in iSubItem.
        nm.iItem = -1;
        nm.iSubItem = col;
        NotifyParent(h, LVN_COLUMNCLICK, &nm.hdr);
    });
    return tw;
}

}  // namespace mx::ui

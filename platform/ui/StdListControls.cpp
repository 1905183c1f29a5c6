// The list controls "COMBOBOX" and "LISTBOX": items with data, sorted
// insertion in the system's text order, owner-drawn items, selections and
// their notifications.
#include <QtGui/QPainter>
#include <QtGui/QPicture>
#include <QtGui/QRegularExpressionValidator>
#include <QtWidgets/QAbstractItemView>
#include <QtGui/QScreen>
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
#include <QtWidgets/QStyleOptionComboBox>
#include <QtWidgets/QStyledItemDelegate>

#include <algorithm>
#include <cstring>

#include "MxCodePage.h"
#include "StdControlsInt.h"

namespace mx::ui {

// ---- Owner-drawn items of list boxes and combo boxes ----

namespace {

// Turns Qt's painting and measuring of a row into WM_DRAWITEM and WM_MEASUREITEM for the parent.
// It keeps the handle and looks the window up at each use, because the window or its parent can be
// gone while the view still asks.
class OwnerDrawDelegate : public QStyledItemDelegate
{
public:
    OwnerDrawDelegate(HWND h, UINT ctlType, QObject* parent) : QStyledItemDelegate(parent), m_h(h), m_type(ctlType) {}
    void paint(QPainter* p, const QStyleOptionViewItem& opt, const QModelIndex& idx) const override
    {
        UINT st = ((opt.state & QStyle::State_Selected) ? ODS_SELECTED : 0) | ((opt.state & QStyle::State_HasFocus) ? ODS_FOCUS : 0);
        // Qt::UserRole is where CB_SETITEMDATA and LB_SETITEMDATA put the item's data, so the
        // owner gets back the value the program stored.
        ULONG_PTR data = idx.data(Qt::UserRole).value<qulonglong>();
        SendDrawItem(m_h, *p, p->device(), m_type, static_cast<UINT>(idx.row()), st, opt.rect, data);
    }
    QSize sizeHint(const QStyleOptionViewItem& opt, const QModelIndex& idx) const override
    {
        Window* w = Find(m_h);
        if (!w || !Find(w->parent))
            return QStyledItemDelegate::sizeHint(opt, idx);
        // A height set with CB_SETITEMHEIGHT wins, and the parent isn't asked.
        if (int fixed = m_type == ODT_COMBOBOX ? ComboItemHeight(m_h) : 0)
            return QSize(opt.rect.width(), fixed);
        // The structure goes out already filled with the row's width and the font's height plus 2,
        // so a parent that leaves it untouched still yields a usable size.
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
    // True while a message handler changes the widget. The selection and edit handlers return
    // early then, so the program's own changes aren't reported to the parent as if the user had
    // made them.
    bool guard = false;
    // The selection last made by the user or by CB_SETCURSEL, -1 for none. CB_ADDSTRING needs it
    // to tell a real selection from one that Qt made by itself.
    int lastSel = -1;
    int itemHeight = 0;  // LB_SETITEMHEIGHT's, 0: the font's
};

// Creates the data on first use. The cast is unchecked and other kinds of control keep their own
// type in the same slot, so call this for list boxes and combo boxes only.
ListData& LData(Window& w)
{
    if (!w.data)
        w.data = std::make_unique<ListData>();
    return static_cast<ListData&>(*w.data);
}

// Sets the guard for a scope. It puts back the earlier value, not false, so that a nested scope
// doesn't lift the guard of the one around it.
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
    // upper_bound puts a new item behind its equals: "pear" added to "apple", "Pear" gets position
    // 2. The search is binary, so the items must already be in this order.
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
    // Starts one past nStart and tries nStart itself last: with 4 items and nStart 2 the order is
    // 3, 0, 1, 2; with -1 it is 0, 1, 2, 3.
    for (int k = 1; k <= n; ++k) {
        int i = ((nStart < 0 ? -1 : nStart) + k) % n;
        const std::string& t = items[static_cast<size_t>(i)];
        // A prefix must also end between two characters of the item; otherwise a key could match
        // the first half of a two-byte character.
        if (exact ? mx::CompareNoCase(t, key) == 0
                  : (t.size() >= key.size() && mx::CompareNoCase(std::string_view(t).substr(0, key.size()), key) == 0 &&
                     mx::IsCharBoundary(t, key.size())))
            return i;
    }
    return -1;
}

// Copies the terminating zero too, so the buffer needs one byte more than the length returned here
// and by the text length messages. Without a buffer only the length is returned.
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
        // The parent may fill the list or destroy the combo box while it handles this, so the
        // handle is looked up again before the widget is touched.
        NotifyParent(m_h, CBN_DROPDOWN);
        if (!Find(m_h))
            return;
        // The dropped list takes the colours the parent gives a list box.
        delete ApplyCtlColor(m_h, WM_CTLCOLORLISTBOX, view());
        QComboBox::showPopup();
        // Has to follow showPopup: the list must be visible and have its final size before its
        // place can be worked out.
        PlaceListUnderBox();
    }
    void hidePopup() override
    {
        // The list is closed before the parent hears of it, and the notification comes last, so
        // nothing here touches the widget after the parent's code has run.
        QComboBox::hidePopup();
        NotifyParent(m_h, CBN_CLOSEUP);
    }

protected:
    void paintEvent(QPaintEvent* e) override
    {
        if (!isEditable() && (Get(m_h).style & CBS_OWNERDRAWFIXED)) {
            // The selection field of an owner-drawn list is the owner's item.
            QStyleOptionComboBox opt;
            initStyleOption(&opt);
            // Without text and icon the style contributes the frame and the arrow, and the content
            // of the field is left to the owner.
            opt.currentText.clear();
            opt.currentIcon = QIcon();
            QPainter p(this);
            style()->drawComplexControl(QStyle::CC_ComboBox, &opt, &p, this);
            // The rectangle is the style's edit field, without frame and arrow. If the owner can't
            // be reached, the normal painting below takes over.
            if (PaintOwnerDrawnField(m_h, this, p, style()->subControlRect(QStyle::CC_ComboBox, &opt, QStyle::SC_ComboBoxEditField, this)))
                return;
        }
        // Must come before Qt's painting, which uses the palette set here. Whatever the parent
        // drew into the DC meanwhile was recorded and is played on top afterwards;
        // PaintCtlColorOverlay also deletes the recording.
        QPicture* overlay = ApplyCtlColor(m_h, WM_CTLCOLOREDIT, this);
        QComboBox::paintEvent(e);
        PaintCtlColorOverlay(this, overlay);
    }

private:
    // The dropped list stands under its box, left edges aligned, as the
    // desktop's does (a style may lay it over the box); above the box when
    // there is no room below, and always inside the screen.
    void PlaceListUnderBox()
    {
        QWidget* list = view() ? view()->window() : nullptr;
        // If the view has no window of its own yet, window() is the one that holds the combo box,
        // and moving that would shift the whole dialog.
        if (!list || list == window() || !list->isVisible())
            return;
        const QRect screen = list->screen() ? list->screen()->geometry() : QRect();
        const QPoint below = mapToGlobal(QPoint(0, height()));
        const QPoint above = mapToGlobal(QPoint(0, 0)) - QPoint(0, list->height());
        QPoint at = below;
        // On a screen 1080 high, a box at y 1000 and 22 high with a list of 200 would end at 1222,
        // so the list goes above, at 800. The 1 is added because QRect::bottom() is the last row
        // inside the rectangle.
        if (!screen.isEmpty() && below.y() + list->height() > screen.bottom() + 1 && above.y() >= screen.top())
            at = above;
        if (!screen.isEmpty()) {
            // The inner max covers a list larger than the screen: std::clamp needs an upper bound
            // that isn't below the lower one. Such a list starts at the screen's left or top edge.
            at.setX(std::clamp(at.x(), screen.left(), std::max(screen.left(), screen.right() + 1 - list->width())));
            at.setY(std::clamp(at.y(), screen.top(), std::max(screen.top(), screen.bottom() + 1 - list->height())));
        }
        list->move(at);
    }

    HWND m_h;
};

// Converts every item afresh, so each search and each sorted insertion costs time in proportion to
// the length of the list.
std::vector<std::string> ComboItems(QComboBox* c)
{
    std::vector<std::string> v;
    for (int i = 0; i < c->count(); ++i)
        v.push_back(ItemText(c->itemText(i)));
    return v;
}

// Brings the window's text in line with the widget. The guard keeps the signal handler from doing
// this for changes made by messages, so those handlers call it themselves.
void ComboSyncText(Window& w, QComboBox* c)
{
    w.text = c->isEditable() ? FromQ(c->currentText()) : (c->currentIndex() >= 0 ? ItemText(c->itemText(c->currentIndex())) : "");
}

}  // namespace

// The messages of ComboOwnerDrawMessage are tried first, then those below, and the rest goes to
// DefWindowProc. Selections by text are passed on to CB_SETCURSEL, so that the widget, lastSel and
// the window's text change together in one place.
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
    if (LRESULT r = 0; ComboOwnerDrawMessage(*w, c, msg, wp, lp, &r))
        return r;
    switch (msg) {
    case CB_ADDSTRING:
    case CB_INSERTSTRING: {
        Guard g(d);
        std::string s = lp ? reinterpret_cast<const char*>(lp) : "";
        // CB_ADDSTRING sorts under CBS_SORT, while CB_INSERTSTRING takes the position as given; -1
        // or a position past the end appends.
        int pos = msg == CB_ADDSTRING ? ((w->style & CBS_SORT) ? SortedPos(ComboItems(c), s) : c->count())
                                      : (idx < 0 || idx > c->count() ? c->count() : idx);
        c->insertItem(pos, ToQ(s), QVariant::fromValue<qulonglong>(0));
        // Qt selects the first item put into an empty box that can't be edited; the window system
        // leaves it unselected. This undoes it unless a selection was really made.
        if (c->currentIndex() >= 0 && !c->isEditable() && d.lastSel < 0)
            c->setCurrentIndex(-1);
        return pos;
    }
    case CB_DELETESTRING: {
        if (idx < 0 || idx >= c->count())
            return CB_ERR;
        Guard g(d);
        c->removeItem(idx);
        return c->count();
    }
    case CB_RESETCONTENT: {
        Guard g(d);
        c->clear();
        d.lastSel = -1;
        ComboSyncText(*w, c);
        return 0;
    }
    case CB_GETCOUNT: return c->count();
    case CB_GETCURSEL: return c->currentIndex();
    case CB_SETCURSEL: {
        Guard g(d);
        // Index -1 is the regular way to clear the selection, and it returns CB_ERR too, as on the
        // desktop.
        if (idx < -1 || idx >= c->count()) {
            c->setCurrentIndex(-1);
            if (c->isEditable())
                c->setEditText(QString());
            d.lastSel = -1;
            ComboSyncText(*w, c);
            return CB_ERR;
        }
        // The guard silences currentIndexChanged, so the parent gets no CBN_SELCHANGE, and lastSel
        // and the text are updated here by hand.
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
        // Counted in bytes of the code page, not in Qt's characters: "中a" gives 3.
        return static_cast<LRESULT>(ItemText(c->itemText(idx)).size());
    case CB_FINDSTRING:
    case CB_FINDSTRINGEXACT:
        return FindItem(ComboItems(c), idx, reinterpret_cast<const char*>(lp), msg == CB_FINDSTRINGEXACT);
    case CB_SELECTSTRING: {
        int i = FindItem(ComboItems(c), idx, reinterpret_cast<const char*>(lp), false);
        // A search without a match leaves the selection alone and returns -1, which is CB_ERR.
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
        // A drop-down list has no line edit. A limit of 0 asks for the largest one, here
        // QLineEdit's default.
        if (c->lineEdit())
            c->lineEdit()->setMaxLength(wp ? static_cast<int>(wp) : 32767);
        return TRUE;
    case WM_SETTEXT: {
        std::string t = lp ? reinterpret_cast<const char*>(lp) : "";
        // An editable box takes any text. A drop-down list can show only one of its items, so
        // there the text must equal an item's, apart from the case of ASCII letters.
        if (c->isEditable()) {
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
    // While the list is open the control claims all keys, so that Enter and Escape reach the list
    // and don't press the dialog's buttons.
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
    // The two low style bits hold the type as a number: 1 simple, 2 drop-down, 3 drop-down list.
    // They must be compared as a whole, since 3 contains the bits of the other two.
    DWORD type = w.style & 3;
    // The height a template gives a drop-down combo box includes its list; the
    // window itself is one field high, as the window system makes it.
    if (type != CBS_SIMPLE)
        w.rc.bottom = w.rc.top + std::min<LONG>(w.rc.bottom - w.rc.top, 22);
    c->setEditable(type == CBS_DROPDOWN || type == CBS_SIMPLE);
    // By default Qt adds a typed text to the items when Enter is pressed; here the program alone
    // fills the list.
    c->setInsertPolicy(QComboBox::NoInsert);
    c->setMaxVisibleItems(12);
    // The view doesn't own its delegate; the combo box, passed as the parent, deletes it.
    if (w.style & (CBS_OWNERDRAWFIXED | CBS_OWNERDRAWVARIABLE))
        c->setItemDelegate(new OwnerDrawDelegate(h, ODT_COMBOBOX, c));
    LData(w);
    // Runs for the user's choices. Selection and text are stored before the parent is told,
    // because its handler may ask for them at once. The lambda holds the handle, not the Window,
    // which might be gone by then.
    QObject::connect(c, &QComboBox::currentIndexChanged, c, [h](int i) {
        Window* w = Find(h);
        if (!w || LData(*w).guard)
            return;
        LData(*w).lastSel = i;
        ComboSyncText(*w, static_cast<QComboBox*>(w->widget.data()));
        NotifyParent(h, CBN_SELCHANGE);
    });
    // Qt also emits activated when the user picks the item that is already current, so
    // CBN_SELENDOK can come without a CBN_SELCHANGE.
    QObject::connect(c, &QComboBox::activated, c, [h](int) {
        if (Window* w = Find(h); w && !LData(*w).guard)
            NotifyParent(h, CBN_SELENDOK);
    });
    // textEdited reports the user's edits and not setEditText. After the first notification w
    // isn't used again: the parent may have destroyed the window, and NotifyParent then finds no
    // handle and does nothing.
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
        // Asked for the sake of the palette that Qt paints with next; what the parent drew into
        // the DC is discarded.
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

// Decides which selection messages apply: LB_SETCURSEL is refused for a multiple selection,
// LB_SETSEL, LB_GETSELCOUNT and LB_GETSELITEMS for a single one.
bool MultiSel(const Window& w) { return (w.style & (LBS_MULTIPLESEL | LBS_EXTENDEDSEL)) != 0; }

}  // namespace

// Works like ComboProc, but the parent hears about selection and focus only if the style has
// LBS_NOTIFY.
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
    switch (msg) {
    case LB_ADDSTRING:
    case LB_INSERTSTRING: {
        Guard g(d);
        std::string s = lp ? reinterpret_cast<const char*>(lp) : "";
        int pos = msg == LB_ADDSTRING ? ((w->style & LBS_SORT) ? SortedPos(ListItems(l), s) : l->count())
                                      : (idx < 0 || idx > l->count() ? l->count() : idx);
        // Created without a parent list, since an item given one is appended at once; insertItem
        // puts it in its place and takes ownership.
        auto* it = new QListWidgetItem(ToQ(s));
        it->setData(Qt::UserRole, QVariant::fromValue<qulonglong>(0));
        // A height set earlier holds for later rows too. An item without a size hint reports width
        // -1, which is raised to 0 here.
        if (d.itemHeight > 0)
            it->setSizeHint(QSize(std::max(it->sizeHint().width(), 0), d.itemHeight));
        l->insertItem(pos, it);
        if (d.itemHeight > 0)
            l->doItemsLayout();
        return pos;
    }
    case LB_DELETESTRING: {
        if (idx < 0 || idx >= l->count())
            return LB_ERR;
        Guard g(d);
        // takeItem hands the item over to the caller, so it has to be deleted here.
        delete l->takeItem(idx);
        return l->count();
    }
    case LB_RESETCONTENT: {
        Guard g(d);
        l->clear();
        return 0;
    }
    case LB_GETCOUNT: return l->count();
    case LB_GETCURSEL:
        // With multiple selection this is the row with the focus, selected or not. With single
        // selection a row can be current without being selected, so the selection itself is asked.
        if (MultiSel(*w))
            return l->currentRow();
        return l->selectedItems().isEmpty() ? LB_ERR : l->row(l->selectedItems().front());
    case LB_SETCURSEL: {
        if (MultiSel(*w))
            return LB_ERR;
        Guard g(d);
        // Any index out of range clears the selection, but only -1 counts as success.
        if (idx < 0 || idx >= l->count()) {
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
    case LB_SETSEL: {
        if (!MultiSel(*w))
            return LB_ERR;
        Guard g(d);
        // Here the row comes in lp and the new state in wp, unlike the other messages; row -1
        // means all rows.
        int i = static_cast<int>(lp);
        if (i == -1) {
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
    case LB_GETSELITEMS: {
        if (!MultiSel(*w))
            return LB_ERR;
        int n = 0;
        // wp is the number of ints the buffer can hold: with rows 1, 4 and 6 selected and room for
        // 2, it writes 1 and 4 and returns 2.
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
    case LB_SELECTSTRING: {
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
    case LB_GETTOPINDEX: {
        // A point just inside the top left corner of the viewport hits the first visible row; with
        // no row there the answer is 0.
        QListWidgetItem* it = l->itemAt(2, 2);
        return it ? l->row(it) : 0;
    }
    case LB_SETTOPINDEX:
        if (idx < 0 || idx >= l->count())
            return LB_ERR;
        l->scrollToItem(l->item(idx), QAbstractItemView::PositionAtTop);
        return 0;
    case LB_ITEMFROMPOINT: {
        // The low word is the row, the high word is 1 when the point isn't on a row. Below the
        // last of 5 rows the answer is 4 with 1.
        if (l->count() == 0)
            return MAKELONG(0, 1);
        // The point counts from the control's corner, frame included, whereas itemAt expects
        // viewport coordinates.
        const QPoint pt = l->viewport()->mapFrom(l, QPoint(GET_X_LPARAM(lp), GET_Y_LPARAM(lp)));
        if (QListWidgetItem* it = l->itemAt(pt))
            return MAKELONG(l->row(it), 0);
        return MAKELONG(l->count() - 1, 1);
    }
    case LB_SETITEMHEIGHT: {
        const int height = LOWORD(lp);
        if (height <= 0 || height > 255)
            return LB_ERR;
        d.itemHeight = height;
        // The height is stored in every row, because RowHeightDelegate leaves a row with its own
        // size hint alone; d.itemHeight keeps it for rows added later.
        for (int i = 0; i < l->count(); ++i)
            l->item(i)->setSizeHint(QSize(std::max(l->item(i)->sizeHint().width(), 0), height));
        l->doItemsLayout();
        return 0;
    }
    case LB_GETITEMHEIGHT:
        if (d.itemHeight > 0)
            return d.itemHeight;
        // An empty list has no row to measure, so it reports the height RowHeightDelegate would
        // give one at least.
        return l->count() > 0 ? std::max(l->sizeHintForRow(0), 1) : ItemRowHeight(l->fontMetrics());
    case WM_CHAR: {
        // Typing selects the next item that begins with the character.
        if (MultiSel(*w) || wp < 0x20 || wp > 0x7E || l->count() == 0)
            return 0;
        const char key[2] = {static_cast<char>(wp), 0};
        // Searching from the selected row lets repeated keys step through the matches: in "Ada",
        // "Bob", "Al" with "Ada" selected, "a" goes to "Al" and the next "a" back to "Ada".
        const int from = l->selectedItems().isEmpty() ? -1 : l->row(l->selectedItems().front());
        const int i = FindItem(ListItems(l), from, key, false);
        // If the selected row is the sole match, nothing changes and nothing is reported.
        // Otherwise LB_SETCURSEL works under the guard, so LBN_SELCHANGE is sent here, as this was
        // the user's doing.
        if (i >= 0 && i != from) {
            ListBoxProc(h, LB_SETCURSEL, static_cast<WPARAM>(i), 0);
            if (w->style & LBS_NOTIFY)
                NotifyParent(h, LBN_SELCHANGE);
        }
        return 0;
    }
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
    // If both style bits are set, the extended selection wins.
    l->setSelectionMode((w.style & LBS_EXTENDEDSEL)   ? QAbstractItemView::ExtendedSelection
                        : (w.style & LBS_MULTIPLESEL) ? QAbstractItemView::MultiSelection
                                                      : QAbstractItemView::SingleSelection);
    l->setFrameShape((w.style & WS_BORDER) || (w.exStyle & WS_EX_CLIENTEDGE) ? QFrame::StyledPanel : QFrame::NoFrame);
    if (w.style & LBS_OWNERDRAWFIXED)
        l->setItemDelegate(new OwnerDrawDelegate(h, ODT_LISTBOX, l));
    else
        l->setItemDelegate(new RowHeightDelegate(l));
    LData(w);
    // Reports the user's selections; those made through messages run under the guard and stay
    // silent.
    QObject::connect(l, &QListWidget::itemSelectionChanged, l, [h]() {
        Window* w = Find(h);
        if (!w || LData(*w).guard || !(w->style & LBS_NOTIFY))
            return;
        NotifyParent(h, LBN_SELCHANGE);
    });
    // A double click comes from the mouse and not from a message handler above, so the guard isn't
    // checked.
    QObject::connect(l, &QListWidget::itemDoubleClicked, l, [h](QListWidgetItem*) {
        if (Window* w = Find(h); w && (w->style & LBS_NOTIFY))
            NotifyParent(h, LBN_DBLCLK);
    });
    return l;
}

}  // namespace mx::ui

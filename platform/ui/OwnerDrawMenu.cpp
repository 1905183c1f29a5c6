// Owner-drawn menu items as pictures: the owner sizes every item, draws the
// whole stack once normal and once selected, and each item shows its band.
#include <QtGui/QPainter>
#include <QtWidgets/QLabel>
#include <QtWidgets/QWidgetAction>

#include "OwnerDrawMenuInt.h"
#include "UiInt.h"

namespace mx::ui {

namespace {

// Swaps a label's picture on hover and reports a click.
class CPictureItem : public QObject
{
public:
    // The label is the parent, so this object is deleted with it and nobody else needs to keep a
    // pointer.
    CPictureItem(QLabel* label, QMenu* menu, QPixmap normal, QPixmap selected, UINT id, UINT* chosen)
        : QObject(label), m_label(label), m_menu(menu), m_normal(std::move(normal)), m_selected(std::move(selected)),
          m_id(id), m_chosen(chosen)
    {
        label->setPixmap(m_normal);
        label->setMouseTracking(true);
        label->installEventFilter(this);
    }

protected:
    // Enter and leave swap the picture and let the event go on. A release returns true, so the
    // label does not see it; the button is not checked.
    bool eventFilter(QObject*, QEvent* e) override
    {
        switch (e->type()) {
        case QEvent::Enter: m_label->setPixmap(m_selected); break;
        case QEvent::Leave: m_label->setPixmap(m_normal); break;
        case QEvent::MouseButtonRelease:
            // The id is stored before the menu closes, so it is in place by the time code waiting
            // on the menu goes on.
            if (m_chosen)
                *m_chosen = m_id;
            m_menu->close();
            return true;
        default: break;
        }
        return false;
    }

private:
    QLabel* m_label;
    QMenu* m_menu;
    QPixmap m_normal, m_selected;
    UINT m_id;
    // May be null. Otherwise it belongs to the caller and must stay valid as long as the menu can
    // be clicked.
    UINT* m_chosen;
};

QImage DrawStack(HWND owner, const std::vector<UINT_PTR>& ids, const std::vector<QSize>& sizes, int width, int height,
                 bool selected)
{
    QImage img(width, height, QImage::Format_RGB32);
    // A new QImage has undefined pixels, so whatever the owner leaves unpainted would otherwise
    // show as noise.
    img.fill(Qt::white);
    QPainter p(&img);
    HDC dc = CreatePainterDC(&p, &img, owner, POINT{0, 0});
    int y = 0;
    for (std::size_t i = 0; i < ids.size(); ++i) {
        // Each rectangle starts where the one above ended. With width 80 and heights 20 and 30,
        // the second item gets top 20 and bottom 50.
        DRAWITEMSTRUCT dis{ODT_MENU, 0, static_cast<UINT>(ids[i]), ODA_DRAWENTIRE, selected ? ODS_SELECTED : 0u,
                           nullptr, dc, RECT{0, y, width, y + sizes[i].height()}, 0};
        SendMessage(owner, WM_DRAWITEM, 0, reinterpret_cast<LPARAM>(&dis));
        y += sizes[i].height();
    }
    // The DC draws through the painter, so it is released before the painter ends.
    ReleasePainterDC(dc);
    p.end();
    return img;
}

}  // namespace

// Measures every item first, because the pictures need the full width and height before anything
// can be drawn.
void AddOwnerDrawnItems(QMenu& menu, HWND owner, const std::vector<UINT_PTR>& ids, UINT* pChosen)
{
    std::vector<QSize> sizes;
    int width = 1, height = 0;
    for (UINT_PTR id : ids) {
        // The size starts at zero, so an owner that doesn't answer gets an item of one by one
        // pixel from the check below.
        MEASUREITEMSTRUCT mis{ODT_MENU, 0, static_cast<UINT>(id), 0, 0, 0};
        SendMessage(owner, WM_MEASUREITEM, 0, reinterpret_cast<LPARAM>(&mis));
        const QSize s(static_cast<int>(mis.itemWidth) > 0 ? static_cast<int>(mis.itemWidth) : 1,
                      static_cast<int>(mis.itemHeight) > 0 ? static_cast<int>(mis.itemHeight) : 1);
        sizes.push_back(s);
        // All items share the widest width while heights add up: 80x20 and 120x30 give a picture
        // of 120x50.
        width = std::max(width, s.width());
        height += s.height();
    }
    if (ids.empty())
        return;
    const QImage normal = DrawStack(owner, ids, sizes, width, height, false);
    const QImage selected = DrawStack(owner, ids, sizes, width, height, true);
    int y = 0;
    for (std::size_t i = 0; i < ids.size(); ++i) {
        // The bands repeat the offsets used in DrawStack; a different step here would cut pictures
        // across item borders.
        const QRect band(0, y, width, sizes[i].height());
        y += sizes[i].height();
        auto* action = new QWidgetAction(&menu);
        auto* label = new QLabel;
        new CPictureItem(label, &menu, QPixmap::fromImage(normal.copy(band)), QPixmap::fromImage(selected.copy(band)),
                         static_cast<UINT>(ids[i]), pChosen);
        // The action takes ownership of the label, and the menu owns the action, so everything
        // made here goes with the menu.
        action->setDefaultWidget(label);
        action->setData(QVariant::fromValue<qulonglong>(ids[i]));
        menu.addAction(action);
    }
}

}  // namespace mx::ui

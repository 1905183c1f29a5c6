// Guards against owner-drawn menu items that are shown empty, drawn with
// another item's band, or never drawn selected: their owner measures and
// draws them, each item shows its own band of the stack.
#include <QtGui/QImage>

#include <vector>

#include "DC.h"
#include "Menu.h"
#include "UiTestSupport.h"
#include "Wnd.h"

namespace {

// Items 20 high and 60 wide; item i is filled with colour i, its selected
// picture with white.
class COwner : public CWnd
{
public:
    std::vector<UINT> measured, drawn;
    void OnMeasureItem(int, LPMEASUREITEMSTRUCT mis)
    {
        measured.push_back(mis->itemID);
        mis->itemWidth = 60;
        mis->itemHeight = 20;
    }
    void OnDrawItem(int, LPDRAWITEMSTRUCT dis)
    {
        static const COLORREF colours[] = {RGB(200, 0, 0), RGB(0, 160, 0), RGB(0, 0, 220)};
        drawn.push_back(dis->itemID);
        const COLORREF c = (dis->itemState & ODS_SELECTED) ? RGB(255, 255, 255) : colours[(dis->itemID - 500) % 3];
        CDC::FromHandle(dis->hDC)->FillSolidRect(&dis->rcItem, c);
    }
    DECLARE_MESSAGE_MAP()
};

BEGIN_MESSAGE_MAP(COwner, CWnd)
ON_WM_MEASUREITEM()
ON_WM_DRAWITEM()
END_MESSAGE_MAP()

TEST(OwnerDrawMenu, OwnerDrawsEachItemInItsBand)
{
    EnsureUiApp();
    COwner owner;
    ASSERT_TRUE(owner.CreateEx(0, nullptr, "owner", WS_POPUP, 0, 0, 10, 10, nullptr, nullptr));
    CMenu menu;
    menu.CreatePopupMenu();
    for (UINT id : {500u, 501u, 502u})
        menu.AppendMenu(MF_OWNERDRAW, id, nullptr);
    const std::string path = OutPath("OwnerDrawMenu.png");
    ASSERT_TRUE(mx::ui::test::RenderMenuToPng(menu.m_hMenu, path.c_str(), owner.m_hWnd));
    EXPECT_EQ(owner.measured, (std::vector<UINT>{500, 501, 502}));
    // Normal and selected, each item once.
    EXPECT_EQ(owner.drawn, (std::vector<UINT>{500, 501, 502, 500, 501, 502}));

    QImage img(QString::fromStdString(path));
    ASSERT_FALSE(img.isNull());
    // The items stand one below the other; find each colour's row.
    std::vector<int> rows;
    const QRgb want[] = {qRgb(200, 0, 0), qRgb(0, 160, 0), qRgb(0, 0, 220)};
    for (QRgb c : want) {
        int found = -1;
        for (int y = 0; y < img.height() && found < 0; ++y)
            for (int x = 0; x < img.width() && found < 0; ++x)
                if (img.pixel(x, y) == c)
                    found = y;
        rows.push_back(found);
    }
    ASSERT_GE(rows[0], 0);
    EXPECT_GT(rows[1], rows[0]);
    EXPECT_GT(rows[2], rows[1]);
    owner.DestroyWindow();
}

}  // namespace

// Guards the layout model: a new form's grid, names, ids and lines, its
// limits, spreadsheet addresses, hit tests of cells and edges, and the
// geometry of cell lists.
#include <set>

#include "LayoutTestSupport.h"

using namespace layouttest;

namespace {

class LayoutModel : public LayoutTest
{
};

TEST_F(LayoutModel, OneCellFormHasNameIdOrderAndAllLines)
{
    NewForm(1, 1);
    ASSERT_EQ(L().m_cells.size(), 1u);
    CTableCell* p = L().m_cells[0];
    EXPECT_EQ(p->m_sName, "A0");
    EXPECT_EQ(CRect(p->m_rect), R(0, 0, 90, 30));
    EXPECT_EQ(p->m_nId, 1);
    EXPECT_EQ(p->m_nOrder, 0);
    EXPECT_EQ(p->m_byKind, CELLKIND_EDIT);
    for (int shift : {0, 4, 8, 12})
        EXPECT_EQ(p->BorderWidth(shift), 1) << shift;
    EXPECT_EQ(L().GetExtent(), CSize(90, 30));
    EXPECT_FALSE(L().IsModified());
}

TEST_F(LayoutModel, GridNamesOrdersIdsAndOuterLines)
{
    NewForm(2, 30);
    ASSERT_EQ(L().m_cells.size(), 60u);
    std::string row0, row1;
    for (int c = 0; c < 30; ++c) {
        row0 += std::string(L().m_cells[c]->m_sName.GetString()) + " ";
        row1 += std::string(L().m_cells[30 + c]->m_sName.GetString()) + " ";
    }
    EXPECT_EQ(row0, "A0 B0 C0 D0 E0 F0 G0 H0 I0 J0 K0 L0 M0 N0 O0 P0 Q0 R0 S0 T0 U0 V0 W0 X0 Y0 Z0 AA1 AB1 AC1 AD1 ");
    EXPECT_EQ(row1, "A1 B1 C1 D1 E1 F1 G1 H1 I1 J1 K1 L1 M1 N1 O1 P1 Q1 R1 S1 T1 U1 V1 W1 X1 Y1 Z1 AA2 AB2 AC2 AD2 ");
    EXPECT_EQ(Rect("AA1").left, 2340);
    for (int i = 0; i < 60; ++i) {
        const CTableCell* p = L().m_cells[i];
        EXPECT_EQ(p->m_nId, i + 1);
        EXPECT_EQ(p->m_nOrder, i);
        EXPECT_EQ(p->BorderWidth(8), i >= 30 ? 1 : 0) << i;
        EXPECT_EQ(p->BorderWidth(12), i % 30 == 29 ? 1 : 0) << i;
    }
}

TEST_F(LayoutModel, WideFormsKeepNamesUnique)
{
    NewForm(2, 120);
    std::set<std::string> names;
    for (const CTableCell* p : L().m_cells)
        names.insert(p->m_sName.GetString());
    EXPECT_EQ(names.size(), 240u);
    EXPECT_EQ(L().m_cells[52]->m_sName, "BA1");
    EXPECT_EQ(L().m_cells[120 + 51]->m_sName, "AZ2");
}

TEST_F(LayoutModel, CreateFormLimits)
{
    struct Case
    {
        int rows, cols;
        size_t cells;
    };
    const Case cases[] = {{100, 100, 10000}, {100, 101, 10000}, {0, 5, 10000}, {5, 0, 10000}, {-1, -1, 10000}, {3, 3, 9}};
    for (const Case& c : cases) {
        if (c.rows == 100 && c.cols == 100)
            NewForm(100, 100);
        else
            L().CreateForm(c.rows, c.cols);
        EXPECT_EQ(L().m_cells.size(), c.cells) << c.rows << "x" << c.cols;
    }
}

TEST_F(LayoutModel, CellAddresses)
{
    struct Case
    {
        int row, col;
        const char* addr;
    };
    const Case cases[] = {{0, 0, "A1"}, {0, 25, "Z1"}, {0, 26, "AA1"}, {0, 27, "AB1"}, {0, 51, "AZ1"}, {0, 52, "BA1"}, {9, 26, "AA10"}, {0, 255, "IV1"}, {0, 701, "ZZ1"}, {0, 702, "AAA1"}};
    for (const Case& c : cases)
        EXPECT_EQ(CTableLayout::CellAddress(c.row, c.col), c.addr) << c.row << "," << c.col;
}

TEST_F(LayoutModel, HitTestsCellsAndEdges)
{
    NewForm(2, 2);
    L().m_nScrollX = -10;
    L().m_nScrollY = -5;
    struct Hit
    {
        int x, y;
        BOOL client;
        const char* name;
    };
    const Hit hits[] = {{0, 0, FALSE, "A0"}, {89, 29, FALSE, "A0"}, {90, 29, FALSE, "B0"}, {90, 30, FALSE, "B1"}, {180, 0, FALSE, nullptr}, {-1, 0, FALSE, nullptr}, {80, 25, TRUE, "B1"}, {79, 24, TRUE, "A0"}};
    for (const Hit& h : hits) {
        const CTableCell* p = L().HitTest(h.x, h.y, h.client);
        EXPECT_EQ(p ? std::string(p->m_sName.GetString()) : std::string(), h.name ? h.name : "") << h.x << "," << h.y;
    }
    struct Edge
    {
        int x, y;  // client
        WORD code;
        int ex, ey;
    };
    // Form points are the client point + (10, 5); edges come back in
    // client coordinates.
    const Edge edges[] = {{80, 25, CELLEDGE_CORNER, 80, 25}, {40, 24, CELLEDGE_BOTTOM, 0, 25}, {79, 10, CELLEDGE_RIGHT, 80, 0}, {40, 10, CELLEDGE_NONE, 0, 0}, {171, 56, CELLEDGE_CORNER, 170, 55}};
    for (const Edge& e : edges) {
        int ex = 0, ey = 0;
        EXPECT_EQ(L().HitEdge(e.x, e.y, &ex, &ey), e.code) << e.x << "," << e.y;
        if (e.code != CELLEDGE_NONE) {
            EXPECT_EQ(ex, e.ex);
            EXPECT_EQ(ey, e.ey);
        }
    }
}

TEST_F(LayoutModel, BoundsFillingAndReadingOrder)
{
    NewForm(2, 2);
    std::vector<CTableCell*> none;
    EXPECT_EQ(CTableLayout::BoundingRect(none), R(0, 0, 0, 0));
    EXPECT_TRUE(CTableLayout::IsFilledRectangle(none));
    EXPECT_TRUE(CTableLayout::IsFilledRectangle({C("A0"), C("B0")}));
    EXPECT_FALSE(CTableLayout::IsFilledRectangle({C("A0"), C("B1")}));
    EXPECT_EQ(CTableLayout::TopLeftCorner({C("B1"), C("B0")}), CPoint(90, 0));
    EXPECT_EQ(CTableLayout::BottomRightCorner({C("A0"), C("B1")}), CPoint(180, 60));
    // A tall cell appended after both rows still widens the bounds.
    CTableCell* tall = CTableCell::CreateKind(CELLKIND_EDIT, m_ctrl, m_ctrl->NextCellId(), "", RECT{180, 0, 270, 60});
    tall->m_sName = "T";
    L().AddCell(tall);
    L().UpdateExtent();
    EXPECT_EQ(L().GetExtent(), CSize(270, 60));
    // Reading order: by top, then left; a tie keeps its order.
    CTableCell* twin = CTableCell::CreateKind(CELLKIND_EDIT, m_ctrl, m_ctrl->NextCellId(), "", RECT{0, 0, 10, 10});
    twin->m_sName = "W";
    L().AddCell(twin);
    L().SortReadingOrder();
    EXPECT_EQ(Names(), "A0 W B0 T A1 B1");
}

}  // namespace

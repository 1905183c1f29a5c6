// Guards the design-mode mouse of the control: a press on a row or column
// border and its release move the border (with LineMoved and an undo
// record), a press inside a cell selects it, a band drag selects what it
// covers, and a read-only form or run mode changes nothing; shell files
// dropped on a picture cell or on the form.
#include <gtest/gtest.h>

#include <cstdio>

#include "FormTestSupport.h"
#include "KindTestSupport.h"
#include "MxDragDrop.h"
#include "PictureCell.h"
#include "TableLayout.h"
#include "UiApp.h"
#include "UiTest.h"

namespace {

using formtest::CFormWindow;
namespace t = mx::ui::test;

struct DesignForm
{
    CFormWindow w{420, 300};
    DesignForm()
    {
        w.ctrl->SetRuntimeState(FALSE);
        w.ctrl->m_layout.CreateForm(2, 2);
    }
    CTableCell* Cell(const char* name) const { return w.ctrl->FindCell(name); }
    void Drag(CPoint from, CPoint to)
    {
        t::MouseDown(w.Hwnd(), from.x, from.y);
        t::MouseMoveTo(w.Hwnd(), (from.x + to.x) / 2, (from.y + to.y) / 2, MK_LBUTTON);
        t::MouseMoveTo(w.Hwnd(), to.x, to.y, MK_LBUTTON);
        t::MouseUp(w.Hwnd(), to.x, to.y);
        mx::ui::PumpMessages();
    }
};

}  // namespace

class RunInput : public CUiTest
{
};

TEST_F(RunInput, BorderDragsMoveTheBordersInDesignModeOnly)
{
    struct Case
    {
        const char* name;
        CPoint from, to;
        BOOL bRuntime, bReadOnly;
        RECT a0, b1;  // A0 and B1 afterwards
    };
    const Case cases[] = {
        {"row border down", {45, 30}, {45, 50}, FALSE, FALSE, {0, 0, 90, 50}, {90, 50, 180, 80}},
        {"column border right", {90, 15}, {120, 15}, FALSE, FALSE, {0, 0, 120, 30}, {120, 30, 210, 60}},
        {"corner both ways", {90, 30}, {110, 45}, FALSE, FALSE, {0, 0, 110, 45}, {110, 45, 200, 75}},
        {"read-only", {45, 30}, {45, 50}, FALSE, TRUE, {0, 0, 90, 30}, {90, 30, 180, 60}},
        {"run mode", {45, 30}, {45, 50}, TRUE, FALSE, {0, 0, 90, 30}, {90, 30, 180, 60}},
    };
    for (const Case& k : cases) {
        SCOPED_TRACE(k.name);
        DesignForm f;
        f.w.ctrl->m_bReadOnly = k.bReadOnly;
        if (k.bRuntime)
            f.w.ctrl->SetRuntimeState(TRUE);
        const int undo = f.w.ctrl->m_layout.GetUndoCount();
        f.Drag(k.from, k.to);
        EXPECT_EQ(CRect(f.Cell("A0")->m_rect), CRect(k.a0));
        EXPECT_EQ(CRect(f.Cell("B1")->m_rect), CRect(k.b1));
        const bool moved = CRect(f.Cell("A0")->m_rect) != CRect(0, 0, 90, 30);
        EXPECT_EQ(f.w.ctrl->m_layout.GetUndoCount() > undo, moved);
        EXPECT_NE(::GetCapture(), f.w.Hwnd());
    }
}

TEST_F(RunInput, PressAndBandSelectCells)
{
    DesignForm f;
    CTableLayout& L = f.w.ctrl->m_layout;
    t::MouseDown(f.w.Hwnd(), 40, 12);
    mx::ui::PumpMessages();
    ASSERT_EQ(L.m_selection.size(), 1u);
    EXPECT_EQ(L.m_selection.front(), f.Cell("A0"));
    t::MouseUp(f.w.Hwnd(), 40, 12);  // the press selected it: the release keeps it
    mx::ui::PumpMessages();
    ASSERT_EQ(L.m_selection.size(), 1u);
    t::MouseDown(f.w.Hwnd(), 40, 12);  // a second click on the one selected cell clears it
    t::MouseUp(f.w.Hwnd(), 40, 12);
    mx::ui::PumpMessages();
    EXPECT_TRUE(L.m_selection.empty());
    f.Drag(CPoint(40, 12), CPoint(130, 45));  // from an unselected cell: a band
    EXPECT_EQ(L.m_selection.size(), 4u);
    EXPECT_TRUE(L.CanMerge());
}

// A press on the one selected cell and a move drag the cell; a move empties
// it, a copy or a cancelled drag leaves it; with two cells selected the
// move draws a band.
TEST_F(RunInput, MovingTheOneSelectedCellDragsIt)
{
    struct Case
    {
        DROPEFFECT effect;
        bool bEmptied;
    };
    for (const Case& k : {Case{DROPEFFECT_MOVE, true}, Case{DROPEFFECT_COPY, false}, Case{DROPEFFECT_NONE, false}}) {
        DesignForm f;
        CTableLayout& L = f.w.ctrl->m_layout;
        f.Cell("A0")->SetContent("摘要", CCO_NORMAL);
        t::MouseDown(f.w.Hwnd(), 40, 12);
        t::MouseUp(f.w.Hwnd(), 40, 12);
        ASSERT_EQ(L.m_selection, std::vector<CTableCell*>{f.Cell("A0")});
        std::vector<BYTE> carried;
        const int undo = L.GetUndoCount();
        t::SetDragDriver([&](IDataObject* d, DWORD dwOk) {
            EXPECT_EQ(dwOk, static_cast<DWORD>(DROPEFFECT_COPY | DROPEFFECT_MOVE));
            carried = GetDataBytes(d, static_cast<CLIPFORMAT>(CTableCtrl::CellDragFormat()));
            return k.effect;
        });
        f.Drag(CPoint(40, 12), CPoint(130, 45));
        t::SetDragDriver(nullptr);
        EXPECT_FALSE(carried.empty());
        EXPECT_EQ(f.Cell("A0")->GetContent(CCO_NORMAL), k.bEmptied ? CString() : CString("摘要"));
        EXPECT_EQ(L.GetUndoCount() > undo, k.bEmptied);
        EXPECT_EQ(L.m_selection, std::vector<CTableCell*>{f.Cell("A0")});  // no band was drawn
    }
    DesignForm f;
    CTableLayout& L = f.w.ctrl->m_layout;
    L.SelectAll();
    bool dragged = false;
    t::SetDragDriver([&](IDataObject*, DWORD) {
        dragged = true;
        return static_cast<DROPEFFECT>(DROPEFFECT_NONE);
    });
    f.Drag(CPoint(40, 12), CPoint(130, 45));
    t::SetDragDriver(nullptr);
    EXPECT_FALSE(dragged);
    EXPECT_EQ(L.m_selection.size(), 4u);
}

// The edit actions by code: none while read-only, the design ones refused
// in run mode, unknown codes nothing.
TEST_F(RunInput, EditActionsByCode)
{
    struct Case
    {
        UINT nCode;
        BOOL bRuntime, bReadOnly;
        int nCellsAfter;  // of the 2 x 2 form
    };
    const Case cases[] = {
        {CTableCtrl::EA_ADDROW, FALSE, FALSE, 6},
        {CTableCtrl::EA_ADDROW, TRUE, FALSE, 4},
        {CTableCtrl::EA_ADDROW, FALSE, TRUE, 4},
        {CTableCtrl::EA_ADDCOL, FALSE, FALSE, 6},
        {CTableCtrl::EA_MERGE, FALSE, FALSE, 1},
        {CTableCtrl::EA_MERGE, TRUE, FALSE, 4},
        {CTableCtrl::EA_NOTHING, FALSE, FALSE, 4},
        {9999, FALSE, FALSE, 4},
    };
    for (const Case& k : cases) {
        DesignForm f;
        CTableLayout& L = f.w.ctrl->m_layout;
        f.Drag(CPoint(40, 12), CPoint(130, 45));  // all four cells by band
        ASSERT_TRUE(L.CanMerge());
        const CPoint at(40, 12);
        if (k.bRuntime)
            f.w.ctrl->SetRuntimeState(TRUE);
        f.w.ctrl->m_bReadOnly = k.bReadOnly;
        f.w.ctrl->EditAction(k.nCode, &at);
        EXPECT_EQ(static_cast<int>(L.m_cells.size()), k.nCellsAfter) << k.nCode << " " << k.bRuntime << k.bReadOnly;
        f.w.ctrl->m_bReadOnly = FALSE;
        if (k.nCode == CTableCtrl::EA_ADDROW && !k.bRuntime && !k.bReadOnly) {
            f.w.ctrl->EditAction(CTableCtrl::EA_UNDO);  // undo goes through the same entry
            EXPECT_EQ(L.m_cells.size(), 4u);
        }
    }
}

TEST_F(RunInput, DroppedFilesGoToAPictureCellOrBecomeTheMap)
{
    const std::string bmp = TmpPath("drop-map.bmp"), txt = TmpPath("drop-note.txt");
    ASSERT_TRUE(kindtest::SolidPicture(8, 6, RGB(0, 128, 0)).SaveToFile(bmp.c_str(), 1));
    {
        std::FILE* f = std::fopen(txt.c_str(), "wb");
        ASSERT_NE(f, nullptr);
        std::fputs("not a picture", f);
        std::fclose(f);
    }
    struct Case
    {
        const char* name;
        std::vector<CString> files;
        CPoint at;
        bool picture;  // the picture cell holds a picture afterwards
        DWORD mapWidth;
    };
    const Case cases[] = {
        {"the picture cell takes the first file it accepts", {txt.c_str(), bmp.c_str()}, {150, 30}, true, 0},
        {"elsewhere the first file is the map", {bmp.c_str(), txt.c_str()}, {40, 30}, false, 8},
        {"a first file that is no picture leaves no map", {txt.c_str(), bmp.c_str()}, {40, 30}, false, 0},
    };
    for (const Case& k : cases) {
        SCOPED_TRACE(k.name);
        CFormWindow w(420, 300);
        w.AddEdit("E", CRect(0, 0, 100, 60));
        auto* pic = new CPictureCell(w.ctrl, w.ctrl->NextCellId(), "", CRect(100, 0, 200, 60));
        pic->m_sName = "P";
        w.ctrl->AddCell(pic);
        w.ctrl->SetRuntimeState(TRUE);
        ASSERT_TRUE(t::DropFilesOnWindow(w.Hwnd(), k.files, k.at));
        mx::ui::PumpMessages();
        EXPECT_EQ(!pic->m_pic.IsEmpty(), k.picture);
        EXPECT_EQ(w.ctrl->m_background.GetWidth(), k.mapWidth);
    }
}

// Resting on a cell corner in design mode cycles the corner cursor's three
// frames every 200 ms; leaving the corner ends the cycle.
TEST_F(RunInput, CornerCursorCyclesWhileTheMouseRests)
{
    DesignForm f;
    CTableCtrl& c = *f.w.ctrl;
    const CRect a0 = f.Cell("A0")->m_rect;
    t::MouseMoveTo(f.w.Hwnd(), a0.right, a0.bottom);
    c.SendMessage(WM_SETCURSOR, reinterpret_cast<WPARAM>(f.w.Hwnd()), MAKELPARAM(HTCLIENT, WM_MOUSEMOVE));
    ASSERT_EQ(c.m_nCornerFrame, 0);
    const HCURSOR first = ::GetCursor();
    std::vector<int> frames;
    for (int i = 0; i < 3; ++i) {
        c.SendMessage(WM_TIMER, 2);
        frames.push_back(c.m_nCornerFrame);
    }
    EXPECT_EQ(frames, (std::vector<int>{1, 2, 0}));
    EXPECT_EQ(::GetCursor(), first);
    t::MouseMoveTo(f.w.Hwnd(), a0.CenterPoint().x, a0.CenterPoint().y);
    c.SendMessage(WM_TIMER, 2);
    EXPECT_EQ(c.m_nCornerFrame, -1);
}

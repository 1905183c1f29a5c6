// Guards the drop-down list of an enumeration cell: a list the grid empties
// behind the host's back, a list that hangs below the control under a low
// cell, a pick that stores the same text again and fires for nothing, and a
// pre-selection that misses the cell's text.
#include <gtest/gtest.h>

#include "Controls.h"
#include "GridDispatchSupport.h"
#include "GridEvents.h"
#include "GridLayout.h"
#include "GridTestSupport.h"
#include "MxDispatch.h"
#include "UiApp.h"

namespace {

using namespace gridtest;

// Shows and picks from the drop-down list of an enumeration column in a real 400 by 300 grid
// window. SetUp builds the grid, lends it a list box if it has none, and subscribes a sink that
// writes events as strings into one vector; the tests clear that vector just before the step they
// measure. Items come either from the m_pfnAddList callback or, with bFillByEvent set, from the
// sink itself. TearDown has to undo the subscription and the loan.
struct ListGrid : ::testing::Test
{
    static void SetUpTestSuite() { mx::ui::InitApplication(); }
    void SetUp() override
    {
        ASSERT_NE(g.d, nullptr);
        grid = g.grid;
        grid->SetColCount(3);
        grid->SetRowCount(40);
        grid->SetFixedRowCount(1);
        grid->SetFieldType(1, DATATYPE_ENUM);
        ASSERT_TRUE(grid->CreateControlWindow(WS_VISIBLE, CRect(0, 0, 400, 300), nullptr));
        // the layout of a paint of the whole client
        CGridLayout::Compute(*grid, CRect(0, 0, 400, 300), 16, CGridLayout::SystemScrollSize());
        // A list window the grid already has is used as it is; the fixture's own serves only as a
        // stand-by, and List() reaches whichever one is in place.
        if (!grid->m_pDropListWnd) {
            ASSERT_TRUE(list.Create(WS_CHILD | WS_VSCROLL | WS_BORDER, CRect(0, 0, 10, 10), grid, 1001));
            grid->m_pDropListWnd = &list;
        }
        sink = mx::CEventSink::Create();
        for (DISPID id : {mxgrid::EV_GRIDEDITED, mxgrid::EV_GRIDEDITING, mxgrid::EV_ONLISTBOXNEEDDATA})
            sink->On(id, [this, id](VARIANT* args, UINT n) {
                std::string seen = std::to_string(id);
                // Row and column alone are logged as numbers. For the list event the third
                // argument is a window handle, which differs from run to run and could not be
                // compared with a fixed string.
                for (UINT i = 0; i < n && i < 2; ++i)
                    seen += ":" + std::to_string(args[i].lVal);
                if (id == mxgrid::EV_GRIDEDITED)
                    seen += ":" + std::string(args[2].bstrVal, SysStringByteLen(args[2].bstrVal));
                if (id == mxgrid::EV_ONLISTBOXNEEDDATA && bFillByEvent) {
                    HWND h = reinterpret_cast<HWND>(static_cast<INT_PTR>(args[2].lVal));
                    // Emptying first is this handler's own job. Without it a second ShowDropList
                    // would append the items again, and indices 1 and 2 would no longer be the
                    // whole story.
                    SendMessage(h, LB_RESETCONTENT, 0, 0);
                    for (const char* item : {"apple", "Banana", "berry"})
                        SendMessage(h, LB_ADDSTRING, 0, reinterpret_cast<LPARAM>(item));
                }
                events.push_back(seen);
                return S_OK;
            });
        grid->EventSource().Advise(sink, &cookie);
    }
    void TearDown() override
    {
        grid->EventSource().Unadvise(cookie);
        sink->Release();
        // list is declared after g and so is destroyed before the grid, which must not be left
        // pointing at it.
        if (grid->m_pDropListWnd == &list)
            grid->m_pDropListWnd = nullptr;
    }
    CWnd& List() { return *grid->m_pDropListWnd; }
    LRESULT Count() { return List().SendMessage(LB_GETCOUNT); }

    FactoryGrid g;
    CQuadrilleCtrl* grid = nullptr;
    CListBox list;
    mx::CEventSink* sink = nullptr;
    DWORD cookie = 0;
    std::vector<std::string> events;
    bool bFillByEvent = false;
};

TEST_F(ListGrid, TheHostFillsTheListAndItemsAccumulate)
{
    grid->m_pfnAddList = [](LONG hList, LONG, LONG) {
        HWND h = reinterpret_cast<HWND>(static_cast<INT_PTR>(hList));
        for (const char* item : {"x", "y", "z"})
            SendMessage(h, LB_ADDSTRING, 0, reinterpret_cast<LPARAM>(item));
    };
    grid->SetFocusToCell(2, 1);
    // Focusing may fire events of its own, so the log is cleared after it and holds just what
    // ShowDropList causes.
    events.clear();
    grid->ShowDropList(2, 1);
    EXPECT_TRUE(List().IsWindowVisible());
    EXPECT_EQ(Count(), 3);
    EXPECT_EQ(events, (std::vector<std::string>{"20:2:1", "10:2:1"}));
    events.clear();
    grid->ShowDropList(2, 1);
    EXPECT_EQ(Count(), 6);                                  // the grid never empties the host's list
    EXPECT_EQ(events, std::vector<std::string>{"20:2:1"});  // same cell, list shown: no GridEditing
}

TEST_F(ListGrid, PreselectionAndPicking)
{
    bFillByEvent = true;
    grid->SetCellText(3, 1, "ban");
    grid->SetFocusToCell(3, 1);
    grid->ShowDropList(3, 1);
    EXPECT_EQ(List().SendMessage(LB_GETCURSEL), 1);  // prefix search without regard to case
    // LB_SETCURSEL sends no selection notification, so the test calls OnDropListSelect itself to
    // complete the pick.
    List().SendMessage(LB_SETCURSEL, 2);
    events.clear();
    // The list takes the focus here so that the later check proves the grid got it back, not that
    // it had it all along.
    List().SetFocus();
    grid->OnDropListSelect();
    EXPECT_EQ(grid->GetCellText(3, 1).str(), "berry");
    EXPECT_EQ(events, std::vector<std::string>{"1:3:1:berry"});
    EXPECT_FALSE(List().IsWindowVisible());
    EXPECT_EQ(::GetFocus(), grid->m_hWnd) << "the keys come to the grid again, not to the hidden list";

    grid->ShowDropList(3, 1);
    List().SendMessage(LB_SETCURSEL, 2);
    events.clear();
    grid->SetModifiedFlag(FALSE);
    grid->OnDropListSelect();  // the same text: nothing stored, nothing fired
    EXPECT_TRUE(events.empty());
    EXPECT_FALSE(grid->IsModified());
}

TEST_F(ListGrid, ALowCellGetsItsListAbove)
{
    bFillByEvent = true;
    const GridLayout lay = grid->DataLayout();
    const LONG h = grid->GetRowHeightPixels();
    // The last visible row: a first row of 1 with 12 visible rows gives 12.
    const LONG row = grid->GetCurrentMinRow() + lay.nVisibleRows - 1;
    grid->SetFocusToCell(row, 1);
    grid->ShowDropList(row, 1);
    LONG i = static_cast<LONG>(List().SendMessage(LB_GETITEMHEIGHT));
    if (i <= 0)
        i = grid->m_layout.nTextHeight;
    CRect rcCell, rcList;
    grid->GetCellRect(row, 1, &rcCell);
    const LONG below = rcCell.top + h;
    // Guards the premise: if the window had room below, the expected position above would not
    // apply.
    ASSERT_GT(below + 4 * i, 300) << "the list must not fit below";
    List().GetWindowRect(&rcList);
    grid->ScreenToClient(&rcList);
    // With below at 280, items 16 high and rows 20 high, the list starts at 280 - 68 = 212 and its
    // three items end at 260, the top of the cell.
    EXPECT_EQ(rcList.top, below - (3 * i + h));  // up by three items and a row
    EXPECT_EQ(rcList.left, rcCell.left);
    EXPECT_LE(rcList.bottom, 300);
}

TEST_F(ListGrid, ReadOnlyShowsNoList)
{
    // Both ways in are tried, the list and the general start of an edit, since each has to honour
    // the flag.
    grid->SetReadOnly(TRUE);
    grid->ShowDropList(2, 1);
    EXPECT_FALSE(List().IsWindowVisible());
    EXPECT_FALSE(grid->StartCellEdit(2, 1));
}

}  // namespace

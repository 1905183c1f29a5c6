// Guards the drop-down list of enumeration cells: a list that the host's
// callback or the OnListBoxNeedData event cannot fill, a list under a low
// cell that runs off the control instead of standing above it, an empty cell
// that pre-selects an item, Up and Down that leave the list or do not wrap,
// type-ahead that misses, a click that selects without storing, and a focus
// loss that leaves the list open.
#include <gtest/gtest.h>

#include "CellDropList.h"
#include "InputTestSupport.h"

namespace {

using namespace gridtest;

std::vector<const char*> g_items;

void FillList(LONG hWndList, LONG, LONG)
{
    HWND h = reinterpret_cast<HWND>(static_cast<LONG_PTR>(hWndList));
    ::SendMessage(h, LB_RESETCONTENT, 0, 0);
    for (const char* s : g_items)
        ::SendMessage(h, LB_ADDSTRING, 0, reinterpret_cast<LPARAM>(s));
}

// A grid of 10 rows whose column 1 is an enumeration column.
struct EnumGrid : InputGrid
{
    EnumGrid() : InputGrid(10, 3)
    {
        G().SetFieldType(1, DATATYPE_ENUM);
        g_items = {"现金", "银行存款", "Bank", "Beta", "Gamma"};
    }
    CCellDropList& List() { return *G().GetDropList(); }
    std::string Selected()
    {
        const int i = List().GetCurSel();
        if (i < 0)
            return "";
        CString s;
        List().GetText(i, s);
        return s.str();
    }
};

TEST(ListBoxDrop, FilledByCallbackOrEventAndPlacedAboveALowCell)
{
    for (bool byEvent : {false, true}) {
        SCOPED_TRACE(byEvent ? "OnListBoxNeedData" : "callback");
        EnumGrid eg;
        CQuadrilleCtrl& g = eg.G();
        mx::CEventSink* sink = mx::CEventSink::Create();
        DWORD cookie = 0;
        if (byEvent) {
            sink->On(mxgrid::EV_ONLISTBOXNEEDDATA, [](VARIANT* a, UINT n) {
                if (n == 3)
                    FillList(a[2].lVal, a[0].lVal, a[1].lVal);
                return S_OK;
            });
            g.EventSource().Advise(sink, &cookie);
        } else {
            g.m_pfnAddList = &FillList;
        }
        g_items = {"现金", "银行存款", "其他货币资金"};
        const LONG low = std::min(g.GetCurrentMinRow() + g.GetDisRowCount() - 1, g.GetRowCount() - 1);
        g.SetFocusToCell(low, 1);
        eg.events.clear();
        g.ShowDropList(low, 1);
        ASSERT_TRUE(eg.List().IsWindowVisible());
        EXPECT_EQ(eg.List().GetCount(), 3);
        EXPECT_EQ(eg.Selected(), "");  // an empty cell pre-selects nothing
        CRect list, cell;
        eg.List().GetWindowRect(&list);
        g.ScreenToClient(&list);
        ASSERT_TRUE(g.GetCellRect(low, 1, &cell));
        const LONG i = eg.List().GetItemHeight(0), h = g.GetRowHeightPixels();
        const LONG below = g.m_layout.rcData.top + h * (low - g.GetCurrentMinRow() + 1);
        EXPECT_EQ(list.top, below - (i * 3 + h));  // moved up by the items and a row
        EXPECT_EQ(list.Height(), i * 4);
        EXPECT_LT(list.top, cell.top);  // its spare last line reaches into the cell
        EXPECT_EQ(list.left, cell.left);
        EXPECT_EQ(eg.events.back(), "GridEditing " + std::to_string(low) + ",1");
        g.EventSource().Unadvise(cookie);
        sink->Release();
        g.m_pfnAddList = nullptr;
    }
}

TEST(ListBoxDrop, KeysTypeAheadClickAndFocusLoss)
{
    EnumGrid eg;
    CQuadrilleCtrl& g = eg.G();
    g.m_pfnAddList = &FillList;
    g.SetEnterMoveWay(0);  // Enter takes the item and stays
    g.SetCellText(2, 1, "ba");
    g.SetFocusToCell(2, 1);
    g.m_bEditMode = TRUE;  // as the paint sets it for the current enumeration cell
    g.ShowDropList(2, 1);
    EXPECT_EQ(eg.Selected(), "Bank");  // the cell's text, without regard to case
    HWND hList = eg.List().m_hWnd;
    ASSERT_EQ(::GetFocus(), hList);
    // Up and Down through the grid's filter wrap round the list.
    struct Step
    {
        UINT vk;
        const char* selected;
    } steps[] = {{VK_DOWN, "Beta"}, {VK_DOWN, "Gamma"}, {VK_DOWN, "现金"}, {VK_UP, "Gamma"}};
    for (const Step& s : steps) {
        t::KeyDown(hList, s.vk);
        t::KeyUp(hList, s.vk);
        EXPECT_EQ(eg.Selected(), s.selected);
    }
    // Typed letters since the last release choose the first item they begin.
    t::KeyDown(hList, 'B');
    t::KeyDown(hList, 'E');
    EXPECT_EQ(eg.Selected(), "Beta");
    t::KeyUp(hList, 'E');
    EXPECT_TRUE(g.m_input.strTypeAhead.IsEmpty());
    t::KeyDown(hList, VK_RETURN);
    EXPECT_EQ(g.GetCellText(2, 1), CString("Beta"));
    EXPECT_FALSE(eg.List().IsWindowVisible());
    EXPECT_EQ(eg.events.back(), "GridEdited 2,1,Beta");

    // A click selects the item under it and stores it in the same click.
    g.ShowDropList(2, 1);
    const LONG ih = eg.List().GetItemHeight(0);
    t::MouseDown(hList, 10, ih * 4 + ih / 2);
    t::MouseUp(hList, 10, ih * 4 + ih / 2);
    EXPECT_EQ(g.GetCellText(2, 1), CString("Gamma"));
    EXPECT_FALSE(eg.List().IsWindowVisible());

    // The list losing the focus to another window ends the edit.
    g.ShowDropList(2, 1);
    ASSERT_TRUE(eg.List().IsWindowVisible());
    CWnd other;
    ASSERT_TRUE(other.CreateEx(0, nullptr, "", WS_POPUP | WS_VISIBLE, 400, 0, 50, 50, nullptr, nullptr));
    other.SetFocus();
    EXPECT_FALSE(eg.List().IsWindowVisible());
    EXPECT_EQ(g.GetCellText(2, 1), CString("Gamma"));
    other.DestroyWindow();
    g.m_pfnAddList = nullptr;
}

TEST(ListBoxDrop, ReadOnlyShowsNoList)
{
    EnumGrid eg;
    eg.G().m_pfnAddList = &FillList;
    eg.G().SetReadOnly(TRUE);
    eg.G().ShowDropList(2, 1);
    EXPECT_FALSE(eg.List().IsWindowVisible());
    eg.G().m_pfnAddList = nullptr;
}

}  // namespace

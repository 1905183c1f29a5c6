// Guards against a click on a drawn button that never reaches the host, and
// a drop-down choice the host never hears of (or hears before its cell holds it).
#include <gtest/gtest.h>

#include "SheetView.h"
#include "UiApp.h"
#include "UiTest.h"

namespace {

TEST(SheetObjectClick, AButtonClickFiresItsId)
{
    mx::ui::InitApplication();
    CSheetView view;
    ASSERT_TRUE(view.Create(WS_VISIBLE, CRect(0, 0, 640, 400), nullptr, 1034));
    mx::CEventSink* sink = mx::CEventSink::Create();
    DWORD cookie = 0;
    ASSERT_EQ(view.Control().EventSource().Advise(sink, &cookie), S_OK);
    std::vector<LONG> clicked;
    sink->On(kSheetEvObjClick, [&](VARIANT* args, UINT n) {
        // A call with the wrong number of arguments is recorded as -1, so it fails the comparison
        // instead of reading a missing argument.
        clicked.push_back(n == 1 ? args[0].lVal : -1);
        return S_OK;
    });
    // The anchors count column and row edges from zero, so 1 to 5 both ways covers B2:E5. Cell
    // (3,3) lies inside that and (9,9) well outside.
    const int id = view.Control().Book().AddObject(kObjButton, 1.0, 1.0, 5.0, 5.0);
    const CPoint inside = CSheetPainter(view.Control()).CellRect(view.ScreenArea(), 3, 3).CenterPoint();
    const CPoint outside = CSheetPainter(view.Control()).CellRect(view.ScreenArea(), 9, 9).CenterPoint();
    // The miss comes first, while the list is still empty, so the single id found at the end can
    // only come from the click on the button.
    mx::ui::test::MouseClick(view.m_hWnd, outside.x, outside.y);
    EXPECT_TRUE(clicked.empty());
    mx::ui::test::MouseClick(view.m_hWnd, inside.x, inside.y);
    EXPECT_EQ(clicked, std::vector<LONG>{id});
    // The handler captures locals by reference, so the sink is disconnected before the window
    // goes; Release then gives up the test's own reference.
    view.Control().EventSource().Unadvise(cookie);
    sink->Release();
    view.DestroyWindow();
}

TEST(SheetObjectClick, ADropDownChoiceFiresItsIdAfterTheLinkedCellHoldsIt)
{
    mx::ui::InitApplication();
    CSheetView view;
    ASSERT_TRUE(view.Create(WS_VISIBLE, CRect(0, 0, 640, 400), nullptr, 1034));
    mx::CEventSink* sink = mx::CEventSink::Create();
    DWORD cookie = 0;
    ASSERT_EQ(view.Control().EventSource().Advise(sink, &cookie), S_OK);
    std::vector<std::pair<LONG, double>> changed;  // the id and the linked cell's value when heard
    sink->On(kSheetEvObjValueChanged, [&](VARIANT* args, UINT n) {
        // Reading the linked cell inside the handler captures its value at the moment of the
        // event. If the event came before the write, the recorded pair would not hold 3, even
        // though the cell did later.
        changed.emplace_back(n == 1 ? args[0].lVal : -1, view.Control().Book().GetNumber(4, 4));
        return S_OK;
    });
    CSheetBook& b = view.Control().Book();
    const int id = b.AddObject(kObjDropDown, 3.0, 3.0, 4.0, 4.0);  // over D4
    for (const char* item : {" ", "每月一次", "每年一次"})
        b.Object(id)->items.push_back(item);
    b.Object(id)->linkRow = 4, b.Object(id)->linkCol = 4;
    const CPoint on = CSheetPainter(view.Control()).CellRect(view.ScreenArea(), 4, 4).CenterPoint();
    // The answer has to be queued before the click, because the menu opens and takes its answer
    // while the click is being handled.
    mx::ui::test::QueuePopupMenuAnswer(0);  // dismissed: nothing chosen, nothing heard
    mx::ui::test::MouseClick(view.m_hWnd, on.x, on.y);
    EXPECT_TRUE(changed.empty());
    // Answers count entries from 1, so 3 picks the last of the three items, and the same number
    // becomes the object's selection and the value in D4.
    mx::ui::test::QueuePopupMenuAnswer(3);
    mx::ui::test::MouseClick(view.m_hWnd, on.x, on.y);
    ASSERT_EQ(1u, changed.size());
    EXPECT_EQ(id, changed[0].first);
    EXPECT_EQ(3.0, changed[0].second);
    EXPECT_EQ(3, b.Object(id)->selection);
    view.Control().EventSource().Unadvise(cookie);
    sink->Release();
    view.DestroyWindow();
}

}  // namespace

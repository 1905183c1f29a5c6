// Guards against a click on a drawn button that never reaches the host.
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
        clicked.push_back(n == 1 ? args[0].lVal : -1);
        return S_OK;
    });
    const int id = view.Control().Book().AddObject(kObjButton, 1.0, 1.0, 5.0, 5.0);
    const CPoint inside = CSheetPainter(view.Control()).CellRect(view.ScreenArea(), 3, 3).CenterPoint();
    const CPoint outside = CSheetPainter(view.Control()).CellRect(view.ScreenArea(), 9, 9).CenterPoint();
    mx::ui::test::MouseClick(view.m_hWnd, outside.x, outside.y);
    EXPECT_TRUE(clicked.empty());
    mx::ui::test::MouseClick(view.m_hWnd, inside.x, inside.y);
    EXPECT_EQ(clicked, std::vector<LONG>{id});
    view.Control().EventSource().Unadvise(cookie);
    sink->Release();
    view.DestroyWindow();
}

}  // namespace

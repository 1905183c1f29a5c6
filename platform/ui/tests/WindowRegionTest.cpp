// Guards against a shaped window that still paints and takes clicks in its
// cut-away corners, and a caption-less window that cannot be dragged.
#include <QtGui/QImage>

#include "DC.h"
#include "UiTestSupport.h"

namespace {

class WindowRegion : public CUiTest
{
};

TEST_F(WindowRegion, RoundRectangleCutsItsCorners)
{
    CRgn rgn;
    ASSERT_TRUE(rgn.CreateRoundRectRgn(0, 0, 200, 100, 30, 30));
    const struct
    {
        int x, y;
        bool inside;
    } points[] = {
        {1, 1, false}, {198, 1, false}, {1, 98, false}, {198, 98, false},  // corners
        {100, 50, true},
        {100, 1, true},
        {1, 50, true},
        {198, 50, true},  // centre, edge middles
        {15, 15, true},
        {200, 50, false},
        {100, 100, false},  // inner corner point, outside
    };
    for (const auto& p : points) {
        SCOPED_TRACE(testing::Message() << p.x << "," << p.y);
        EXPECT_EQ(rgn.PtInRegion(p.x, p.y) != 0, p.inside);
    }
    CRect box;
    rgn.GetRgnBox(&box);
    EXPECT_EQ(box, CRect(0, 0, 200, 100));
}

// A popup that counts its presses and drags itself while it holds the mouse.
class CDragWnd : public CWnd
{
public:
    int m_nPresses = 0;
    bool m_bDragging = false;
    CPoint m_ptDown;

protected:
    void OnLButtonDown(UINT, CPoint point)
    {
        ++m_nPresses;
        m_bDragging = true;
        m_ptDown = point;
        SetCapture();
    }
    void OnMouseMove(UINT, CPoint point)
    {
        if (!m_bDragging)
            return;
        CRect rc;
        GetWindowRect(&rc);
        rc.OffsetRect(point.x - m_ptDown.x, point.y - m_ptDown.y);
        MoveWindow(&rc);
    }
    void OnLButtonUp(UINT, CPoint)
    {
        m_bDragging = false;
        ReleaseCapture();
    }
    DECLARE_MESSAGE_MAP()
};

BEGIN_MESSAGE_MAP(CDragWnd, CWnd)
ON_WM_LBUTTONDOWN()
ON_WM_MOUSEMOVE()
ON_WM_LBUTTONUP()
END_MESSAGE_MAP()

TEST_F(WindowRegion, ClicksOutsideTheRegionReachNothingAndPaintingIsClipped)
{
    using namespace mx::ui::test;
    CDragWnd wnd;
    ASSERT_TRUE(wnd.CreateEx(0, "STATIC", "", WS_POPUP | WS_VISIBLE, 100, 100, 200, 100, nullptr, nullptr));
    CRgn rgn;
    ASSERT_TRUE(rgn.CreateRoundRectRgn(0, 0, 200, 100, 30, 30));
    ASSERT_TRUE(wnd.SetWindowRgn(rgn, TRUE));

    CRgn copy;
    copy.CreateRectRgn(0, 0, 0, 0);
    EXPECT_NE(wnd.GetWindowRgn(copy), ERROR);
    EXPECT_FALSE(copy.PtInRegion(1, 1));
    EXPECT_TRUE(copy.PtInRegion(100, 50));

    MouseDown(wnd.m_hWnd, 1, 1);  // a cut-away corner
    MouseUp(wnd.m_hWnd, 1, 1);
    EXPECT_EQ(wnd.m_nPresses, 0);
    MouseDown(wnd.m_hWnd, 100, 50);
    MouseUp(wnd.m_hWnd, 100, 50);
    EXPECT_EQ(wnd.m_nPresses, 1);

    const std::string png = OutPath("window-region.png");
    ASSERT_TRUE(RenderToPng(wnd.m_hWnd, png.c_str()));
    QImage img(QString::fromStdString(png));
    ASSERT_FALSE(img.isNull());
    EXPECT_EQ(qAlpha(img.pixel(1, 1)), 0);
    EXPECT_EQ(qAlpha(img.pixel(100, 50)), 255);

    // No region again: the whole rectangle takes clicks.
    ASSERT_TRUE(wnd.SetWindowRgn(nullptr, FALSE));
    EXPECT_EQ(wnd.GetWindowRgn(copy), ERROR);
    MouseDown(wnd.m_hWnd, 1, 1);
    MouseUp(wnd.m_hWnd, 1, 1);
    EXPECT_EQ(wnd.m_nPresses, 2);
    wnd.DestroyWindow();
}

TEST_F(WindowRegion, CaptionlessWindowFollowsTheMouseWhileItHoldsIt)
{
    using namespace mx::ui::test;
    CDragWnd wnd;
    ASSERT_TRUE(wnd.CreateEx(0, "STATIC", "", WS_POPUP | WS_VISIBLE, 100, 100, 200, 100, nullptr, nullptr));
    CRgn rgn;  // a shaped window too: the holder hears moves outside its shape
    ASSERT_TRUE(rgn.CreateRoundRectRgn(0, 0, 200, 100, 30, 30));
    ASSERT_TRUE(wnd.SetWindowRgn(rgn, FALSE));
    MouseDown(wnd.m_hWnd, 20, 20);
    EXPECT_EQ(::GetCapture(), wnd.m_hWnd);
    // Far outside the window: the holder still hears the moves.
    MouseMoveTo(wnd.m_hWnd, 320, 220, MK_LBUTTON);
    CRect rc;
    wnd.GetWindowRect(&rc);
    EXPECT_EQ(rc.TopLeft(), CPoint(400, 300));
    MouseMoveTo(wnd.m_hWnd, 10, 30, MK_LBUTTON);
    wnd.GetWindowRect(&rc);
    EXPECT_EQ(rc, CRect(390, 310, 590, 410));
    MouseUp(wnd.m_hWnd, 20, 20);
    EXPECT_EQ(::GetCapture(), nullptr);
    MouseMoveTo(wnd.m_hWnd, 50, 50);  // released: moves change nothing
    wnd.GetWindowRect(&rc);
    EXPECT_EQ(rc.TopLeft(), CPoint(390, 310));
    wnd.DestroyWindow();
}

}  // namespace

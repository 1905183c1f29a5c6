// Guards painting a hosted component into a device context: a hidden site
// that paints nothing, a picture drawn at its window size instead of the
// rectangle asked for, a component's own drawing that is bypassed, and
// calls without a component or rectangle that draw anyway.
#include "ControlDraw.h"
#include "ControlHost.h"
#include "OleControl.h"
#include "UiTestSupport.h"

namespace {

constexpr const char* kPaintClsid = "{5C1D7E02-6A3B-4F88-9E21-0B7D4C3A9F51}";

// Paints its client area red with a blue left half.
class CPaintControl : public COleControl
{
public:
    static IDispatch* Create() { return new CPaintControl; }
    const mx::DispTable* GetDispTable() const override { return COleControl::StockDispTable(); }

protected:
    LRESULT WindowProc(UINT msg, WPARAM wp, LPARAM lp) override
    {
        if (msg == WM_PAINT) {
            PAINTSTRUCT ps;
            CDC* dc = CDC::FromHandle(::BeginPaint(m_hWnd, &ps));
            CRect rc;
            GetClientRect(&rc);
            dc->FillSolidRect(&rc, RGB(255, 0, 0));
            dc->FillSolidRect(0, 0, rc.Width() / 2, rc.Height(), RGB(0, 0, 255));
            ::EndPaint(m_hWnd, &ps);
            return 0;
        }
        return COleControl::WindowProc(msg, wp, lp);
    }
};

// Draws itself: a green rectangle over the bounds.
class CViewComponent : public mx::CDispatchObject, public mx::ui::IMxViewObject
{
public:
    HRESULT QueryInterface(REFIID riid, void** ppv) override { return mx::CDispatchObject::QueryInterface(riid, ppv); }
    ULONG AddRef() override { return mx::CDispatchObject::AddRef(); }
    ULONG Release() override { return mx::CDispatchObject::Release(); }
    const mx::DispTable* GetDispTable() const override
    {
        static const mx::DispTable t{nullptr, 0, nullptr};
        return &t;
    }
    HRESULT Draw(CDC* pDC, const RECT& rc) override
    {
        pDC->FillSolidRect(&rc, RGB(0, 200, 0));
        return S_OK;
    }

protected:
    HRESULT QueryOtherInterface(REFIID riid, void** ppv) override
    {
        if (riid == mx::ui::IID_IMxViewObject) {
            *ppv = static_cast<mx::ui::IMxViewObject*>(this);
            AddRef();
            return S_OK;
        }
        return mx::CDispatchObject::QueryOtherInterface(riid, ppv);
    }
};

COLORREF Pixel(CDC& dc, int x, int y) { return dc.GetPixel(x, y); }

class DrawControl : public CUiTest
{
};

TEST_F(DrawControl, AHiddenSiteIsPaintedScaledIntoTheRectangle)
{
    static bool registered = COleControl::RegisterControl(kPaintClsid, "Mx.PaintControl.1", &CPaintControl::Create);
    ASSERT_TRUE(registered);
    CWnd host;
    ASSERT_TRUE(host.CreateEx(0, nullptr, "", WS_POPUP | WS_VISIBLE, 0, 0, 300, 200, nullptr, nullptr));
    CWnd site;
    ASSERT_TRUE(site.CreateControl(kPaintClsid, "", WS_CHILD, CRect(0, 0, 100, 50), &host, 77));
    site.ShowWindow(SW_HIDE);

    CDC dc;
    ASSERT_TRUE(dc.CreateRecordingDC(400, 200));
    dc.FillSolidRect(0, 0, 400, 200, RGB(255, 255, 255));
    const RECT rc{100, 20, 300, 120};  // twice the site's size
    ASSERT_TRUE(mx::ui::DrawControl(site.GetControlUnknown(), &dc, rc, site.m_hWnd));
    EXPECT_EQ(Pixel(dc, 110, 70), RGB(0, 0, 255));      // left half of the picture
    EXPECT_EQ(Pixel(dc, 290, 70), RGB(255, 0, 0));      // right half, stretched to x = 300
    EXPECT_EQ(Pixel(dc, 305, 70), RGB(255, 255, 255));  // nothing beyond the rectangle
    EXPECT_EQ(Pixel(dc, 150, 15), RGB(255, 255, 255));
    EXPECT_FALSE(::IsWindowVisible(site.m_hWnd));
    dc.SaveImage(OutPath("drawcontrol-site.png").c_str());

    // The control found by its own window when no site is named.
    ASSERT_TRUE(mx::ui::DrawControl(site.GetControlUnknown(), &dc, RECT{0, 150, 50, 175}));
    EXPECT_EQ(Pixel(dc, 5, 160), RGB(0, 0, 255));
    host.DestroyWindow();
}

TEST_F(DrawControl, AComponentThatDrawsItselfAndRefusals)
{
    auto* view = new CViewComponent;
    CDC dc;
    ASSERT_TRUE(dc.CreateRecordingDC(100, 100));
    ASSERT_TRUE(mx::ui::DrawControl(static_cast<mx::CDispatchObject*>(view), &dc, RECT{10, 10, 40, 40}));
    EXPECT_EQ(Pixel(dc, 20, 20), RGB(0, 200, 0));
    const size_t calls = dc.GetRecord().size();
    IDispatch* unsited = CPaintControl::Create();  // a control without a window
    struct Case
    {
        IUnknown* component;
        RECT rc;
    } refused[] = {{nullptr, {0, 0, 10, 10}}, {static_cast<mx::CDispatchObject*>(view), {10, 10, 10, 40}}, {unsited, {0, 0, 10, 10}}};
    for (const Case& c : refused)
        EXPECT_FALSE(mx::ui::DrawControl(c.component, &dc, c.rc));
    EXPECT_EQ(dc.GetRecord().size(), calls);
    unsited->Release();
    view->Release();
}

}  // namespace

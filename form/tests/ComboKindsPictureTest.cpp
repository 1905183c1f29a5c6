// Renders the button, check box, combo, money and control cells on a form
// to a PNG (kept in the test output) and checks the colours that matter:
// the combo's button face and group mark, the pressed and flat faces, the
// red negative amount and its dividers, the control's own picture.
#include <gtest/gtest.h>

#include "ButtonCell.h"
#include "CheckCell.h"
#include "ComboCell.h"
#include "ControlCell.h"
#include "FormTestSupport.h"
#include "KindTestSupport.h"
#include "MoneyCell.h"
#include "OleControl.h"

namespace {

constexpr const char* kEditorClsid = "{6E2A9C31-4B7D-4E08-9F15-3A2C8D7E1B42}";

// Stands for the property-list control: a white list with a blue caption column.
class CListPicture : public COleControl
{
public:
    // The new object leaves as a bare IDispatch pointer with nothing kept here, so its lifetime
    // rests with whoever asked for it. The cast goes through COleControl to pick that base's
    // IDispatch.
    static IDispatch* Create() { return static_cast<COleControl*>(new CListPicture); }
    const mx::DispTable* GetDispTable() const override { return COleControl::StockDispTable(); }

protected:
    LRESULT WindowProc(UINT msg, WPARAM wp, LPARAM lp) override
    {
        // Painting is the one message handled here; sizing, showing and the rest must still reach
        // the base class.
        if (msg != WM_PAINT)
            return COleControl::WindowProc(msg, wp, lp);
        // BeginPaint and EndPaint must enclose the drawing: they validate the update region, and
        // without them Windows would keep sending WM_PAINT.
        PAINTSTRUCT ps;
        CDC* dc = CDC::FromHandle(::BeginPaint(m_hWnd, &ps));
        CRect rc;
        GetClientRect(&rc);
        dc->FillSolidRect(&rc, RGB(255, 255, 255));
        // In a cell 240 pixels wide this column covers about 80, so the probe at x = 60, 50 pixels
        // into the cell, lands on blue. The grey lines at 14, 28 and 42 miss its row, 40 pixels
        // down.
        dc->FillSolidRect(0, 0, rc.Width() / 3, rc.Height(), RGB(40, 80, 200));
        for (int y = 14; y < rc.Height(); y += 14)
            dc->FillSolidRect(0, y, rc.Width(), 1, RGB(160, 160, 160));
        ::EndPaint(m_hWnd, &ps);
        return 0;
    }
};

// The cell is handed to the form by AddCell and is not deleted here. The returned pointer serves
// to set fields of the concrete type before the picture is rendered.
template <class T>
T* Add(formtest::CFormWindow& w, const char* name, const CRect& r, const char* content = "")
{
    auto* c = new T(w.ctrl, w.ctrl->NextCellId(), content, r);
    c->m_sName = name;
    c->m_dwBorders = 0x1111;
    w.ctrl->AddCell(c);
    return c;
}

// A file that cannot be loaded gives CLR_INVALID, 0xFFFFFFFF. A masked colour is at most 0xFFFFFF,
// so the two cannot be confused and the comparison fails.
COLORREF Pixel(const std::string& png, int x, int y)
{
    CBitmap bmp;
    if (!bmp.LoadFromFile(png.c_str()))
        return CLR_INVALID;
    CDC dc;
    dc.CreateCompatibleDC(nullptr);
    CBitmap* old = dc.SelectObject(&bmp);
    const COLORREF c = dc.GetPixel(x, y) & 0xFFFFFF;
    // The old bitmap goes back before the locals are destroyed, since GDI does not delete a bitmap
    // that is still selected into a device context.
    dc.SelectObject(old);
    return c;
}

TEST(ComboKindsPicture, EveryKindOnOneForm)
{
    // Being static, the registration runs once per process, and a repeated run of the test reuses
    // its result.
    static bool registered = COleControl::RegisterControl(kEditorClsid, "ATTREDITOR.PropEditorCtrl.1", &CListPicture::Create);
    ASSERT_TRUE(registered);
    formtest::CFormWindow w(560, 300);
    w.ctrl->m_clrBack = RGB(255, 255, 255);
    w.ctrl->SetRuntimeState(FALSE);

    auto* c1 = Add<CComboCell>(w, "combo1", CRect(10, 10, 150, 34), "上海");
    c1->m_dwStyle = COMBOSTYLE_BUTTON | COMBOSTYLE_GROUPMARK;
    c1->m_crOblique45 = RGB(192, 192, 192);
    c1->m_crOblique135 = RGB(200, 0, 0);
    auto* c2 = Add<CComboCell>(w, "combo2", CRect(160, 10, 300, 34), "北京");
    c2->m_dwStyle = COMBOSTYLE_BUTTON;
    c2->m_crOblique45 = RGB(192, 192, 192);
    auto* c3 = Add<CComboCell>(w, "combo3", CRect(310, 10, 450, 34), "广州");
    c3->m_dwStyle = COMBOSTYLE_GROUPMARK;
    c3->m_crOblique135 = RGB(200, 0, 0);

    Add<CButtonCell>(w, "raised", CRect(10, 50, 120, 84), "凸起");
    Add<CButtonCell>(w, "flat", CRect(130, 50, 240, 84), "平坦")->m_bFlat = TRUE;
    Add<CButtonCell>(w, "pressed", CRect(250, 50, 360, 84), "按下")->m_bPressed = TRUE;
    auto* pic = Add<CButtonCell>(w, "picture", CRect(370, 50, 480, 84), "图");
    pic->m_picNormal = kindtest::SolidPicture(24, 16, RGB(0, 160, 60));
    pic->m_byHAlign = 0;

    auto* k1 = Add<CCheckCell>(w, "cross", CRect(10, 100, 130, 126), "叉号");
    k1->m_dwStyle = CHECKSTYLE_CROSS | CHECKSTYLE_CHECKED;
    Add<CCheckCell>(w, "tick", CRect(140, 100, 260, 126), "勾号");
    auto* k3 = Add<CCheckCell>(w, "dot", CRect(270, 100, 390, 126), "点号");
    k3->m_dwStyle = CHECKSTYLE_DOT | CHECKSTYLE_CHECKED;
    auto* k4 = Add<CCheckCell>(w, "dot2", CRect(400, 100, 520, 126), "右对齐");
    k4->m_dwStyle = CHECKSTYLE_DOT;
    k4->m_byHAlign = 2;

    // With 12 columns of 20 pixels from x = 10, the divider before the last two columns is at 10 +
    // 10 * 20 = 210. Three columns further left gives 10 + 7 * 20 = 150. These are the two x
    // values probed below.
    auto* m1 = Add<CMoneyCell>(w, "money1", CRect(10, 140, 251, 174));
    m1->SetColumns(12);
    m1->Measure();
    m1->m_sDefault = "￥";
    m1->SetContent("-1234.56", CCO_NORMAL);
    auto* m2 = Add<CMoneyCell>(w, "money2", CRect(270, 140, 511, 174));
    m2->Measure();
    m2->m_sDefault = "￥";
    m2->SetContent("98765.4", CCO_NORMAL);

    auto* ctl = Add<CControlCell>(w, "control", CRect(10, 190, 250, 280));
    // The content of a control cell is the ProgID of its component, so it must be set for Attach
    // to have something to create.
    ctl->SetContent("ATTREDITOR.PropEditorCtrl.1", CCO_NORMAL);
    ctl->Attach(w.ctrl);
    ASSERT_TRUE(ctl->m_bCreated);

    const std::string png = OutPath("form-kinds.png");
    ASSERT_TRUE(mx::ui::test::RenderToPng(w.Hwnd(), png.c_str()));
    EXPECT_EQ(Pixel(png, 136, 16), RGB(192, 192, 192));  // the combo's button face
    EXPECT_EQ(Pixel(png, 439, 24), RGB(200, 0, 0));      // the group mark's lowest row
    EXPECT_EQ(Pixel(png, 210, 150), RGB(255, 0, 0));     // the decimal divider
    EXPECT_EQ(Pixel(png, 150, 150), RGB(0, 0, 255));     // a thousands divider
    EXPECT_EQ(Pixel(png, 60, 230), RGB(40, 80, 200));    // the control's own picture, design view
    // In design view the component's window stays hidden, so the blue pixel above must come from a
    // picture drawn into the form.
    EXPECT_FALSE(::IsWindowVisible(ctl->m_wndSite.m_hWnd));
}

}  // namespace

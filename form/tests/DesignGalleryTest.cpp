// Guards against a kind that draws wrongly beside the others: every kind of
// cell on one form window, on the screen and printed to a PDF page, kept as
// pictures to look at.
#include <fstream>

#include "ButtonCell.h"
#include "CheckCell.h"
#include "ComboCell.h"
#include "ControlCell.h"
#include "FormTestSupport.h"
#include "KindTestSupport.h"
#include "MoneyCell.h"
#include "PictureCell.h"
#include "MxDispatch.h"
#include "MxLibrary.h"

namespace {

using formtest::CFormWindow;

// Adds nothing to CUiTest; it gives the two tests below a suite name of their own.
class DesignGallery : public CUiTest
{
};

// Cells are 180 by 38 on a pitch of 190 by 44, which leaves gaps of 10 across and 6 down. Slot(1,
// 2) is 200,98 to 380,136.
CRect Slot(int col, int line) { return CRect(10 + col * 190, 10 + line * 44, 190 + col * 190, 48 + line * 44); }

// Makes the cell from its kind byte and hands it to the control before the cast. A kind byte that
// does not match T therefore gives null while the cell stays in the layout, which is why callers
// assert on the result.
template <class T>
T* AddKind(CFormWindow& w, BYTE kind, const char* name, const char* content, const CRect& r)
{
    CTableCell* c = CTableCell::CreateKind(kind, w.ctrl, w.ctrl->NextCellId(), content, r);
    EXPECT_NE(c, nullptr);
    c->m_sName = name;
    c->m_byVAlign = 1;
    w.ctrl->AddCell(c);
    return dynamic_cast<T*>(c);
}

// w × h pixels in four quarters: red, green on top, blue, yellow below.
CPictureData Quarters(int w, int h)
{
    // BMP rows are padded to a multiple of 4 bytes: 40 pixels take 120 as they are, 5 pixels take
    // 15 and are padded to 16.
    const int row = (w * 3 + 3) / 4 * 4;
    // 54 bytes are the 14 of the file header and the 40 of the info header. The vector starts
    // zeroed, so header fields not put below, compression among them, read as 0.
    std::vector<BYTE> f(54 + static_cast<size_t>(row * h));
    // Writes the low n bytes of v, lowest first, as BMP headers need: put(28, 24, 2) stores 24 and
    // then 0.
    auto put = [&](size_t at, DWORD v, int n) {
        for (int i = 0; i < n; ++i)
            f[at + i] = BYTE(v >> (8 * i));
    };
    f[0] = 'B';
    f[1] = 'M';
    put(2, DWORD(f.size()), 4);
    put(10, 54, 4);
    put(14, 40, 4);
    put(18, DWORD(w), 4);
    // A positive height is what marks the rows as stored bottom up; the loop below relies on it.
    put(22, DWORD(h), 4);
    put(26, 1, 2);
    put(28, 24, 2);
    // For 40 × 30, rows 15 to 29 of the file make the upper half and columns 0 to 19 the left
    // half.
    for (int y = 0; y < h; ++y)
        for (int x = 0; x < w; ++x) {
            // BMP rows run bottom up.
            const bool top = y >= h / 2, left = x < w / 2;
            const COLORREF cr = top ? (left ? RGB(220, 0, 0) : RGB(0, 170, 0)) : (left ? RGB(0, 0, 220) : RGB(230, 200, 0));
            BYTE* px = &f[54 + static_cast<size_t>(y * row + x * 3)];
            // A 24-bit BMP pixel is stored blue, green, red.
            px[0] = GetBValue(cr);
            px[1] = GetGValue(cr);
            px[2] = GetRValue(cr);
        }
    CPictureData pic;
    // EXPECT and not ASSERT, because a fatal assertion can only be used in a function that returns
    // void.
    EXPECT_TRUE(pic.LoadFromMemory(f.data(), f.size(), PICKIND_BMP));
    return pic;
}

}  // namespace

// Fills one control with three columns of cells, then draws the same cells twice, to a PNG and to
// a PDF. The assertions show only that each step worked; whether a kind looks right is judged from
// the pictures.
TEST_F(DesignGallery, EveryKindOnScreenAndOnAPrintedPage)
{
    HMODULE grid = LoadLibrary("MxGrid.ocx");
    ASSERT_NE(grid, nullptr);
    CFormWindow w(780, 470);
    w.ctrl->m_bRuntime = FALSE;  // the design view: the control as a picture

    // The low four hex digits of borders are the widths of the four sides, so 0x1111 is 1 all
    // round and 0x3333 is 3. In 0x311111 the two digits above them, 1 and 3, are the oblique
    // lines.
    struct EditRow
    {
        const char* name;
        BYTE type;
        const char* content;
        DWORD style;
        DWORD borders;
        bool b3D;
        const char* mask;
    } edits[] = {
        {"文本", CELLTYPE_TEXT, "普通文本 ABC", 0, 0x1111, false, ""},
        {"整数", CELLTYPE_INTEGER, "12345", 0, 0x1111, false, ""},
        {"千分", CELLTYPE_FLOAT, "1234567.5", CELLSTYLE_THOUSANDS, 0x1111, false, ""},
        {"日期", CELLTYPE_DATE, "2003-5-7", 0, 0x1111, false, "YY年M月D日"},
        {"时间", CELLTYPE_TIME, "2003-5-7 14:05:09", 0, 0x1111, false, ""},
        {"日期时间", CELLTYPE_DATETIME, "2003-5-7 9:05:00", 0, 0x1111, false, "YY-M-D H:T"},
        {"密码", CELLTYPE_TEXT, "secret", CELLSTYLE_PASSWORD, 0x1111, false, ""},
        {"斜线", CELLTYPE_TEXT, "", 0, 0x311111, false, ""},
        {"立体", CELLTYPE_TEXT, "3D 边框", 0, 0x3333, true, ""},
    };
    int line = 0;
    for (const EditRow& e : edits) {
        CEditCell* c = w.AddEdit(e.name, Slot(0, line++), e.type, e.content);
        c->m_dwStyle = e.style;
        c->m_dwBorders = e.borders;
        c->m_sMask = e.mask;
        c->m_byVAlign = 1;
        c->m_crOblique45 = RGB(200, 0, 0);
        c->m_crOblique135 = RGB(0, 0, 200);
        if (e.b3D) {
            c->m_dwOptions |= CELLOPT_3D;
            c->m_crLeft = c->m_crTop = c->m_crRight = c->m_crBottom = RGB(0, 64, 128);
        }
    }

    auto* combo = AddKind<CComboCell>(w, CELLKIND_COMBO, "城市", "北京", Slot(1, 0));
    ASSERT_NE(combo, nullptr);
    CComboCell::ComboPageValues list;
    list.sList = "北京\n上海\n广州";
    list.dwStyle = COMBOSTYLE_BUTTON | COMBOSTYLE_GROUPMARK;
    combo->ApplyComboPage(list, nullptr);
    // Set again after the list is applied, so the picture shows this entry whatever applying the
    // page did to the content.
    combo->SetContent("北京", CCO_NORMAL);
    auto* plain = AddKind<CComboCell>(w, CELLKIND_COMBO, "部门", "财务部", Slot(1, 1));
    ASSERT_NE(plain, nullptr);
    // OR-ed in, so the style the cell was created with stays.
    plain->m_dwStyle |= COMBOSTYLE_BUTTON;

    struct ButtonRow
    {
        const char* caption;
        bool flat, pressed, picture;
    } buttons[] = {{"凸起", false, false, false}, {"平坦", true, false, false}, {"按下", false, true, false}, {"图片", false, false, true}};
    line = 2;
    for (const ButtonRow& b : buttons) {
        auto* c = AddKind<CButtonCell>(w, CELLKIND_BUTTON, b.caption, b.caption, Slot(1, line++));
        ASSERT_NE(c, nullptr);
        c->m_bFlat = b.flat;
        c->m_bPressed = b.pressed;
        // Without cell borders, the edge seen in the picture is the button's own.
        c->m_dwBorders = 0;
        if (b.picture)
            c->m_picNormal = kindtest::SolidPicture(24, 16, RGB(0, 120, 200));
    }

    const char* checks[] = {"叉号", "勾号", "点号"};
    line = 6;
    for (int i = 0; i < 3; ++i) {
        auto* c = AddKind<CCheckCell>(w, CELLKIND_CHECK, checks[i], checks[i], Slot(1, line++));
        ASSERT_NE(c, nullptr);
        // The mark style is one above the position in checks: 1 for the first caption, 2 for the
        // second, 3 for the third.
        c->m_dwStyle = static_cast<DWORD>(i + 1) | CHECKSTYLE_CHECKED;
    }

    // The two money cells differ in sign and in default text: -1234.56 with a currency sign,
    // 98765.40 without.
    auto* money = AddKind<CMoneyCell>(w, CELLKIND_MONEY, "金额", "", CRect(390, 10, 770, 60));
    ASSERT_NE(money, nullptr);
    ASSERT_TRUE(money->SetColumns(12));
    money->m_sDefault = "￥";
    ASSERT_TRUE(money->SetContent("-1234.56", CCO_NORMAL));
    auto* positive = AddKind<CMoneyCell>(w, CELLKIND_MONEY, "余额", "", CRect(390, 66, 770, 104));
    ASSERT_NE(positive, nullptr);
    ASSERT_TRUE(positive->SetColumns(12));
    ASSERT_TRUE(positive->SetContent("98765.40", CCO_NORMAL));

    auto* control = AddKind<CControlCell>(w, CELLKIND_CONTROL, "表格", "", CRect(390, 112, 770, 320));
    ASSERT_NE(control, nullptr);
    // The ProgID names the component to create, so it has to be set before CreateHostedControl.
    control->m_sProgID = "MxGrid.MxGridCtrl.5";
    EXPECT_TRUE(control->CreateHostedControl());
    {
        // A grid of a few rows and columns, so the design view has
        // something to show.
        IDispatch* disp = nullptr;
        // QueryInterface adds a reference, which the Release after the loop gives back.
        ASSERT_TRUE(SUCCEEDED(control->m_pUnknown->QueryInterface(IID_IDispatch, reinterpret_cast<void**>(&disp))));
        // Only the first pair needs its type written out; the other braces take theirs from it.
        // The totals go in before the fixed counts, so the fixed row and column are set on a grid
        // that already has 6 by 4.
        for (const auto& [name, n] : {std::pair<const char*, LONG>{"RowCount", 6}, {"ColCount", 4}, {"FixedRowCount", 1}, {"FixedColCount", 1}}) {
            VARIANT v;
            v.vt = VT_I4;
            v.lVal = n;
            EXPECT_TRUE(SUCCEEDED(mx::DispPutProperty(disp, name, v))) << name;
        }
        disp->Release();
    }

    // Picture cells: anchored at two corners, tiled and filling the cell,
    // with a picture of four coloured quarters so the part shown is seen.
    const CPictureData quarters = Quarters(40, 30);
    // align is a set of bits: 1 left, 2 right, 4 middle across; 8 top, 16 bottom, 32 middle down;
    // 64 tiles and 128 fills.
    struct PictureRow
    {
        const char* name;
        int align;
    } pictures[] = {{"左上", 1 | 8}, {"右下", 2 | 16}, {"居中", 4 | 32}, {"平铺", 64}, {"填充", 128}};
    int x = 390;
    // Five cells 74 wide at steps of 76 end at 768, within the right edge of 770 used above.
    for (const PictureRow& pr : pictures) {
        auto* c = AddKind<CPictureCell>(w, CELLKIND_PICTURE, pr.name, pr.name, CRect(x, 326, x + 74, 416));
        ASSERT_NE(c, nullptr);
        c->m_pic = quarters;
        c->SetExtAlign(pr.align);
        c->m_byVAlign = 2;
        c->m_byHAlign = 1;
        x += 76;
    }

    w.ctrl->Invalidate();
    EXPECT_TRUE(mx::ui::test::RenderToPng(w.Hwnd(), OutPath("FormEveryKind.png").c_str()));

    const std::string pdf = OutPath("FormEveryKind.pdf");
    CDC dc;
    ASSERT_TRUE(dc.CreatePdfDC(pdf.c_str(), nullptr, 600));
    // MM_LOMETRIC counts in tenths of a millimetre, with y growing upwards.
    dc.SetMapMode(MM_LOMETRIC);
    w.ctrl->m_nScaledOffsetX = w.ctrl->m_nScaledOffsetY = 60;
    DOCINFO di{};
    di.cbSize = sizeof di;
    di.lpszDocName = "every kind";
    // StartDoc gives a job number above 0 when it succeeds.
    ASSERT_GT(dc.StartDoc(&di), 0);
    dc.StartPage();
    for (CTableCell* c : w.ctrl->m_layout.m_cells)
        c->Print(&dc);
    dc.EndPage();
    dc.EndDoc();
    dc.DeleteDC();
    EXPECT_TRUE(std::ifstream(pdf).good());
    // The cells go before FreeLibrary, since a hosted component must not outlive the module that
    // holds its code.
    w.ctrl->DeleteAllCells();
    FreeLibrary(grid);
}

// The first paint of the design view used to make a new, empty component in
// place of the one made and set up before it.
TEST_F(DesignGallery, DesignViewKeepsTheComponentAlreadyMade)
{
    HMODULE grid = LoadLibrary("MxGrid.ocx");
    ASSERT_NE(grid, nullptr);
    {
        // The inner block ends the window and its control before the library is freed.
        formtest::CFormWindow w;
        w.ctrl->m_bRuntime = FALSE;
        auto* c = new CControlCell(w.ctrl, w.ctrl->NextCellId(), "", CRect(10, 10, 210, 110));
        w.ctrl->AddCell(c);
        c->m_sProgID = "MxGrid.MxGridCtrl.5";
        ASSERT_TRUE(c->CreateHostedControl());
        // Kept only to compare addresses; no reference is added.
        IUnknown* made = c->m_pUnknown;
        CDC dc;
        ASSERT_TRUE(dc.CreateRecordingDC(220, 120));
        c->Draw(&dc);
        EXPECT_EQ(c->m_pUnknown, made);
        EXPECT_TRUE(c->m_bCreated);
        // back() on an empty record would be undefined, so this has to stop the test.
        ASSERT_FALSE(dc.GetRecord().empty());
        // The last thing recorded is the component itself, drawn at the cell's own rectangle.
        EXPECT_EQ(dc.GetRecord().back(), "DrawControl 10,10 210,110 window");
        w.ctrl->DeleteAllCells();
    }
    FreeLibrary(grid);
}

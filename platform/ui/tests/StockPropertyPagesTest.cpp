// Guards the stock pages of the property frame: the colour page lists only
// the readable and writable colour properties and writes only the one the
// user recoloured; the font page shows the Font object and writes the
// face, size and styles the user changed, refusing a size that is no size.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "MxDispArgs.h"
#include "OleControl.h"
#include "StockPropertyPages.h"
#include "UiTestSupport.h"

namespace {

// Runs the stock colour and font pages inside a real property frame against a small control with
// its own dispatch table. Each test first installs a script for the sheet, then opens the frame;
// the script works the page's controls, applies and presses OK, and the test afterwards checks the
// frame's result and the control. The colour page reaches the control through the getters and
// putters in the table, and the putters count their calls, so a needless write shows even when it
// stores the same value.
class CColoredControl : public COleControl
{
public:
    const mx::DispTable* GetDispTable() const override;
    LONG back = RGB(255, 255, 255), line = RGB(0, 0, 128), fixed = RGB(1, 2, 3);
    std::string caption = "表";
    int puts = 0;
};

// The field is a template argument, so each instance is a plain function whose address fits in the
// member table. The unchecked downcast holds because the table is handed out only by
// CColoredControl.
template <LONG CColoredControl::*F>
HRESULT GetColor(mx::CDispatchObject& o, mx::DispCall& c)
{
    return mx::RetLong(c, static_cast<CColoredControl&>(o).*F);
}
template <LONG CColoredControl::*F>
HRESULT PutColor(mx::CDispatchObject& o, mx::DispCall& c)
{
    auto& ctl = static_cast<CColoredControl&>(o);
    ctl.*F = mx::ArgLong(c, 0);
    // One counter serves all the colours, so a total of 1 proves that no other colour was written
    // through the table.
    ++ctl.puts;
    return S_OK;
}
HRESULT GetCaption(mx::CDispatchObject& o, mx::DispCall& c)
{
    return mx::RetText(c, static_cast<CColoredControl&>(o).caption);
}

// A writable property takes two rows with the same name and id, one to get and one to put; a row
// to get without its partner makes it read only.
const mx::DispMember kMembers[] = {
    {"BackColor", 1, DISPATCH_PROPERTYGET, VT_I4, &GetColor<&CColoredControl::back>, {}, 0},
    {"BackColor", 1, DISPATCH_PROPERTYPUT, VT_EMPTY, &PutColor<&CColoredControl::back>, {VT_I4}, 0},
    {"GridLineColor", 2, DISPATCH_PROPERTYGET, VT_I4, &GetColor<&CColoredControl::line>, {}, 0},
    {"GridLineColor", 2, DISPATCH_PROPERTYPUT, VT_EMPTY, &PutColor<&CColoredControl::line>, {VT_I4}, 0},
    // Read only, and not a colour: neither is offered.
    {"FixedColor", 3, DISPATCH_PROPERTYGET, VT_I4, &GetColor<&CColoredControl::fixed>, {}, 0},
    {"Caption", 4, DISPATCH_PROPERTYGET, VT_BSTR, &GetCaption, {}, 0},
};
// Chained to the stock table of the base class, so the control's own members add to the stock
// ones.
const mx::DispTable kTable = MX_DISP_TABLE(kMembers, COleControl::StockDispTable());
const mx::DispTable* CColoredControl::GetDispTable() const { return &kTable; }

CLSID Clsid(const char* text)
{
    CLSID id{};
    mx::GuidFromString(text, &id);
    return id;
}

std::string ComboItem(HWND combo, int i)
{
    // CB_GETLBTEXT is given no buffer size, so an item must fit in 127 bytes and its terminator.
    char buf[128] = {};
    ::SendMessage(combo, CB_GETLBTEXT, static_cast<WPARAM>(i), reinterpret_cast<LPARAM>(buf));
    return buf;
}

// The result is also used as a position in the page's list box, which relies on the list keeping
// the palette's order. An unknown name gives -1.
int PaletteIndex(const char* name)
{
    const auto& p = CStockColorPage::Palette();
    for (std::size_t i = 0; i < p.size(); ++i)
        if (std::string(p[i].name) == name)
            return static_cast<int>(i);
    return -1;
}

class StockPages : public CUiTest
{
protected:
    CColoredControl ctl;
};

TEST_F(StockPages, ColourPageOffersTheColourPropertiesAndWritesTheRecolouredOne)
{
    // Installed before the frame opens, because ShowPropertyFrame returns only once the sheet is
    // closed, here by the script's own click on OK. The captured locals therefore outlive the
    // script's run.
    mx::ui::test::SetDialogScript("CPropertySheet", [&](CWnd* d) {
        auto* sheet = static_cast<CPropertySheet*>(d);
        ASSERT_NE(dynamic_cast<CStockColorPage*>(sheet->GetActivePage()), nullptr);
        HWND page = sheet->GetActivePage()->m_hWnd;
        HWND props = ::GetDlgItem(page, CStockColorPage::IDC_PROPERTY);
        ASSERT_EQ(::SendMessage(props, CB_GETCOUNT, 0, 0), 2);
        EXPECT_EQ(ComboItem(props, 0), "BackColor");
        EXPECT_EQ(ComboItem(props, 1), "GridLineColor");
        EXPECT_EQ(ItemText(page, CStockColorPage::IDC_VALUE), "RGB(255, 255, 255)");
        HWND palette = ::GetDlgItem(page, CStockColorPage::IDC_PALETTE);
        // The current colour, white, must already be selected in the palette when the page opens.
        EXPECT_EQ(::SendMessage(palette, LB_GETCURSEL, 0, 0), PaletteIndex("白色"));
        EXPECT_FALSE(sheet->GetActivePage()->IsModified());

        mx::ui::test::SelectItem(props, 1);
        EXPECT_EQ(ItemText(page, CStockColorPage::IDC_VALUE), "RGB(0, 0, 128)");
        EXPECT_FALSE(sheet->GetActivePage()->IsModified()) << "choosing a property changes nothing";
        mx::ui::test::SelectItem(palette, PaletteIndex("红色"));
        EXPECT_TRUE(sheet->GetActivePage()->IsModified());
        EXPECT_EQ(ItemText(page, CStockColorPage::IDC_VALUE), "RGB(255, 0, 0)");
        EXPECT_TRUE(mx::ui::test::RenderToPng(d->m_hWnd, OutPath("StockColorPage.png").c_str()));
        // Set directly, so puts does not count it. The page read white here earlier; writing all
        // its colours back would turn 9,9,9 into 255,255,255 and fail the check at the end.
        ctl.back = RGB(9, 9, 9);  // changed behind the page: not written back
        mx::ui::test::Click(::GetDlgItem(d->m_hWnd, ID_APPLY_NOW));
        EXPECT_EQ(ctl.line, static_cast<LONG>(RGB(255, 0, 0)));
        EXPECT_FALSE(sheet->GetActivePage()->IsModified());
        // The page has nothing left to write after Apply, so OK must close the sheet without a
        // second put.
        mx::ui::test::Click(::GetDlgItem(d->m_hWnd, IDOK));
    });
    EXPECT_EQ(mx::ui::ShowPropertyFrame(nullptr, "属性", &ctl, {Clsid(MX_STOCK_COLOR_PAGE_CLSID)}), IDOK);
    EXPECT_EQ(ctl.puts, 1);
    EXPECT_EQ(ctl.back, static_cast<LONG>(RGB(9, 9, 9)));
    EXPECT_EQ(ctl.fixed, static_cast<LONG>(RGB(1, 2, 3)));
}

TEST_F(StockPages, FontPageShowsTheFontAndWritesWhatChanged)
{
    LOGFONT lf = COleControl::DefaultFont();
    // Kept as a copy to compare with what the page shows, since the control's font changes during
    // the test.
    const std::string face = lf.lfFaceName;
    mx::ui::test::SetDialogScript("CPropertySheet", [&](CWnd* d) {
        auto* sheet = static_cast<CPropertySheet*>(d);
        ASSERT_NE(dynamic_cast<CStockFontPage*>(sheet->GetActivePage()), nullptr);
        HWND page = sheet->GetActivePage()->m_hWnd;
        EXPECT_EQ(ItemText(page, CStockFontPage::IDC_FACE), face);
        EXPECT_FALSE(::IsDlgButtonChecked(page, CStockFontPage::IDC_BOLD));
        EXPECT_FALSE(sheet->GetActivePage()->IsModified());
        // A size that is no size keeps the page and changes nothing.
        for (const char* bad : {"abc", "0", "-3", "12pt"}) {
            mx::ui::test::TypeText(::GetDlgItem(page, CStockFontPage::IDC_SIZE), bad);
            mx::ui::test::Click(::GetDlgItem(d->m_hWnd, ID_APPLY_NOW));
            EXPECT_EQ(ctl.GetFont().lfHeight, lf.lfHeight) << bad;
            EXPECT_TRUE(sheet->GetActivePage()->IsModified()) << bad;
        }
        mx::ui::test::TypeText(::GetDlgItem(page, CStockFontPage::IDC_SIZE), "12");
        mx::ui::test::TypeText(::GetDlgItem(page, CStockFontPage::IDC_FACE), "黑体");
        // Bold was seen unchecked above, so one click turns it on.
        mx::ui::test::Click(::GetDlgItem(page, CStockFontPage::IDC_BOLD));
        mx::ui::test::Click(::GetDlgItem(page, CStockFontPage::IDC_UNDERLINE));
        EXPECT_TRUE(mx::ui::test::RenderToPng(d->m_hWnd, OutPath("StockFontPage.png").c_str()));
        mx::ui::test::Click(::GetDlgItem(d->m_hWnd, ID_APPLY_NOW));
        EXPECT_FALSE(sheet->GetActivePage()->IsModified());
        mx::ui::test::Click(::GetDlgItem(d->m_hWnd, IDOK));
    });
    EXPECT_EQ(mx::ui::ShowPropertyFrame(nullptr, "属性", &ctl, {Clsid(MX_STOCK_FONT_PAGE_CLSID)}), IDOK);
    const LOGFONT& now = ctl.GetFont();
    EXPECT_STREQ(now.lfFaceName, "黑体");
    // 12 * 96 / 72 = 16; the minus sign asks for character height rather than cell height.
    EXPECT_EQ(now.lfHeight, -16);  // 12 points on a 96 dpi screen
    // A lower bound, as weights above FW_BOLD are bold too.
    EXPECT_GE(now.lfWeight, FW_BOLD);
    EXPECT_TRUE(now.lfUnderline);
    // Italic and strike-out were never clicked, so they must still be off after the font is
    // written.
    EXPECT_FALSE(now.lfItalic);
    EXPECT_FALSE(now.lfStrikeOut);
}

}  // namespace

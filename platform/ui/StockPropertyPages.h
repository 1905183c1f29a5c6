// The property frame's stock pages: the colour page, which sets the colour
// properties of the object (its readable and writable whole-number members
// named "...Color"), and the font page, which edits the object's Font
// object (face, size, bold, italic, underline, strikeout). Both register in
// the page registry under their class ids when the library loads.
#pragma once

#include <string>
#include <vector>

#include "PropertyFrame.h"

#define MX_STOCK_COLOR_PAGE_CLSID "{0BE35201-8F91-11CE-9DE3-00AA004BB851}"
#define MX_STOCK_FONT_PAGE_CLSID "{0BE35200-8F91-11CE-9DE3-00AA004BB851}"

class MX_API CStockColorPage : public COlePropertyPage
{
public:
    enum { IDD = 30801,
           IDC_PROPERTY = 1001,
           IDC_PALETTE = 1002,
           IDC_VALUE = 1003 };
    CStockColorPage();

    // The colours the palette offers, in list order.
    struct PaletteColor
    {
        const char* name;
        COLORREF value;
    };
    static const std::vector<PaletteColor>& Palette();

    BOOL OnInitDialog() override;
    BOOL OnApply() override;
    BOOL OnCommand(WPARAM wParam, LPARAM lParam) override;

private:
    struct Entry
    {
        std::string name;
        LONG value;
        bool changed;
    };
    void ShowCurrent();
    std::vector<Entry> m_entries;
};

class MX_API CStockFontPage : public COlePropertyPage
{
public:
    enum {
        IDD = 30802,
        IDC_FACE = 1101,
        IDC_SIZE = 1102,
        IDC_BOLD = 1103,
        IDC_ITALIC = 1104,
        IDC_UNDERLINE = 1105,
        IDC_STRIKEOUT = 1106
    };
    CStockFontPage();
    ~CStockFontPage() override;

    BOOL OnInitDialog() override;
    BOOL OnApply() override;
    BOOL OnCommand(WPARAM wParam, LPARAM lParam) override;

private:
    IDispatch* m_pFont = nullptr;  // the object's Font, while the page lives
    std::string m_face, m_size;    // as the page showed them last
};

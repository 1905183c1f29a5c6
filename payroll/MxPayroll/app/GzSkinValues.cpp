// The skin colours and fonts of the payroll windows as one table each.
#include "GzSkinValues.h"

#include "GzDialog.h"
#include "Skin.h"

namespace {

// Fills one set of colours and one set of fonts for the process from two tables whose rows join a
// skin key, a member pointer and default values. LoadGzSkinValues walks both tables and writes
// through the member pointers, so a new value needs a struct member and a row here. GzColors and
// GzFonts load on first use and return references to the same two globals, so a later reload shows
// through references already held.
struct ColorRow
{
    const char* key;
    COLORREF GzSkinColors::*field;
    int nDefault;  // RGB value, or -1 - system colour index
    int nFallback;
};

// Subtracting from -1 keeps index 0 apart from black: index 15 becomes -16, and Resolve turns -16
// back into 15. RGB values never use the top byte, so they stay non-negative.
constexpr int Sys(int index) { return -1 - index; }

const ColorRow kColors[] = {
    {"FFFX_FONTCOLOR", &GzSkinColors::FFFX_FONTCOLOR, RGB(0, 0, 0), RGB(0, 0, 0)},
    {"STATUS_BK_COLOR", &GzSkinColors::STATUS_BK_COLOR, RGB(153, 205, 240), Sys(COLOR_BTNFACE)},
    {"STATUS_ID_COLOR", &GzSkinColors::STATUS_ID_COLOR, RGB(214, 222, 238), RGB(255, 255, 255)},
    {"GRID_TITLE_BK", &GzSkinColors::GRID_TITLE_BK, Sys(COLOR_BTNFACE), Sys(COLOR_BTNFACE)},
    {"GRID_LEFTFIXED_BK", &GzSkinColors::GRID_LEFTFIXED_BK, RGB(255, 255, 230), Sys(COLOR_BTNFACE)},
    {"GRID_TITLE_UPLINE", &GzSkinColors::GRID_TITLE_UPLINE, RGB(255, 255, 230), RGB(0, 0, 0)},
    {"GRID_TITLE_DOWNLINE", &GzSkinColors::GRID_TITLE_DOWNLINE, RGB(255, 255, 230), RGB(0, 0, 0)},
    {"GRID_TITLE_LEFTLINE", &GzSkinColors::GRID_TITLE_LEFTLINE, RGB(0, 0, 0), RGB(0, 0, 0)},
    {"GRID_TITLE_RIGHTLINE", &GzSkinColors::GRID_TITLE_RIGHTLINE, RGB(0, 0, 0), RGB(0, 0, 0)},
    {"PROP_TITLE_BK", &GzSkinColors::PROP_TITLE_BK, RGB(234, 236, 248), Sys(COLOR_BTNFACE)},
    {"PROP_TITLE_LINE", &GzSkinColors::PROP_TITLE_LINE, RGB(0, 0, 244), RGB(0, 0, 0)},
    {"PROP_LINE", &GzSkinColors::PROP_LINE, RGB(0, 0, 0), RGB(0, 0, 0)},
    {"PROP_SCROLL_BK", &GzSkinColors::PROP_SCROLL_BK, RGB(234, 236, 248), Sys(COLOR_BTNFACE)},
    {"PROP_SCROLL_BUTTON", &GzSkinColors::PROP_SCROLL_BUTTON, RGB(123, 234, 123), Sys(COLOR_BTNFACE)},
    {"PROP_SCROLL_LINE", &GzSkinColors::PROP_SCROLL_LINE, RGB(0, 0, 244), RGB(0, 0, 0)},
};

struct FontRow
{
    const char* key;
    LOGFONT GzSkinFonts::*field;
    const char* face;
    int height, weight;
    BYTE flag;
};

const FontRow kFonts[] = {
    {"FXFFTITLE", &GzSkinFonts::FXFFTITLE, "华文行楷", 25, 0, 1},
    {"FXFFASSIANT", &GzSkinFonts::FXFFASSIANT, "宋体", 13, 0, 0},
    {"MENUINDLG", &GzSkinFonts::MENUINDLG, "隶书", 20, 0, 0},
    {"PRINTTITLE", &GzSkinFonts::PRINTTITLE, "楷体_GB2312", 20, 650, 1},
    {"PRINTASSIANT", &GzSkinFonts::PRINTASSIANT, "宋体", 20, 0, 1},
};

COLORREF Resolve(int value) { return value < 0 ? ::GetSysColor(-1 - value) : static_cast<COLORREF>(value); }

GzSkinColors g_colors{};
GzSkinFonts g_fonts{};
bool g_loaded = false;

void EnsureLoaded()
{
    if (!g_loaded)
        LoadGzSkinValues(IsHighColorDisplay());
}

}  // namespace

// The fonts are asked of the skin whatever bHighColor says; the flag decides about the colours
// alone.
void LoadGzSkinValues(BOOL bHighColor)
{
    for (const ColorRow& r : kColors)
        g_colors.*r.field = bHighColor ? CSkin::GetColor(r.key, Resolve(r.nDefault)) : Resolve(r.nFallback);
    for (const FontRow& r : kFonts)
        g_fonts.*r.field = CSkin::GetFont(r.key, r.face, r.height, r.weight, r.flag, 0, 0);
    // Set here rather than in EnsureLoaded, so an explicit call with a forced flag is not
    // overwritten by the getters' first use.
    g_loaded = true;
}

const GzSkinColors& GzColors()
{
    EnsureLoaded();
    return g_colors;
}

const GzSkinFonts& GzFonts()
{
    EnsureLoaded();
    return g_fonts;
}

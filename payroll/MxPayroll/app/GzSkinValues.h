// The colours and fonts the payroll windows take from the skin, read once
// per process before the program's windows are made. On a display of 256
// colours or fewer the colours are the fallbacks, without asking the skin.
#pragma once

#include "MxWinGdi.h"

struct GzSkinColors
{
    COLORREF FFFX_FONTCOLOR;
    COLORREF STATUS_BK_COLOR;
    COLORREF STATUS_ID_COLOR;
    COLORREF GRID_TITLE_BK;
    COLORREF GRID_LEFTFIXED_BK;
    COLORREF GRID_TITLE_UPLINE;
    COLORREF GRID_TITLE_DOWNLINE;
    COLORREF GRID_TITLE_LEFTLINE;
    COLORREF GRID_TITLE_RIGHTLINE;
    COLORREF PROP_TITLE_BK;
    COLORREF PROP_TITLE_LINE;
    COLORREF PROP_LINE;
    COLORREF PROP_SCROLL_BK;
    COLORREF PROP_SCROLL_BUTTON;
    COLORREF PROP_SCROLL_LINE;
};

struct GzSkinFonts
{
    LOGFONT FXFFTITLE;
    LOGFONT FXFFASSIANT;
    LOGFONT MENUINDLG;
    LOGFONT PRINTTITLE;
    LOGFONT PRINTASSIANT;
};

// The values of the process (read on the first call).
const GzSkinColors& GzColors();
const GzSkinFonts& GzFonts();
// Reads them now (the program's start); bHighColor as IsHighColorDisplay
// answers, or forced by a test. A later call reads them again.
void LoadGzSkinValues(BOOL bHighColor);

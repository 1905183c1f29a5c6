// The members of the two outside objects through which a form is copied
// into a spreadsheet and built from one: the cells object the host passes
// (pCells) and the cell-transfer object "MxFormAddinExcel.Cell" that
// carries one cell. The form calls them by these DISPIDs only.
#pragma once

#include "OleAuto.h"

#define FORM_PROGID_SHEETCELL "MxFormAddinExcel.Cell"

// The cells object.
enum : DISPID {
    FSX_CELLS_COUNT = 1,
    FSX_CELLS_ITEM = 2,
    FSX_CELLS_ADD = 4,
    FSX_CELLS_ROWS = 5,
    FSX_CELLS_COLS = 6,
    FSX_CELLS_ROWHEIGHT = 7,
    FSX_CELLS_COLWIDTH = 8
};

// The cell-transfer object.
enum : DISPID {
    FSX_CELL_GETRECT = 2,
    FSX_CELL_ALIGN = 3,
    FSX_CELL_TEXT = 4,
    FSX_CELL_WIDTH_LEFT = 5,
    FSX_CELL_WIDTH_RIGHT = 6,
    FSX_CELL_WIDTH_TOP = 7,
    FSX_CELL_WIDTH_BOTTOM = 8,
    FSX_CELL_COLOR_RIGHT = 9,
    FSX_CELL_COLOR_LEFT = 10,
    FSX_CELL_COLOR_TOP = 11,
    FSX_CELL_COLOR_BOTTOM = 12,
    FSX_CELL_FONTSIZE = 13,
    FSX_CELL_FONTNAME = 14,
    FSX_CELL_TEXTCOLOR = 15,
    FSX_CELL_UNDERLINE = 16,
    FSX_CELL_BACKCOLOR = 17,
    FSX_CELL_BOLD = 18,
    FSX_CELL_ITALIC = 19,
    FSX_CELL_ESCAPEMENT = 20,
    FSX_CELL_STRIKEOUT = 21,
    FSX_CELL_ADDRESS = 22,
    FSX_CELL_WIDTH_OBLIQUE45 = 23,
    FSX_CELL_WIDTH_OBLIQUE135 = 24,
    FSX_CELL_COLOR_OBLIQUE45 = 25,
    FSX_CELL_COLOR_OBLIQUE135 = 26,
    FSX_CELL_SPANCOLS = 27,
    FSX_CELL_SPANROWS = 28,
    FSX_CELL_SETRECT = 29
};

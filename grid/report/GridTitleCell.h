// GridTitleCell: the 408-byte record of one report cell (title, foot, page
// head and page foot). Its bytes are the unit of the title and foot blobs,
// title files, the designer's clipboard and report templates, so the layout
// below is binding and checked field by field.
#pragma once

#include <bit>
#include <cstddef>
#include <string_view>

#include "CString.h"
#include "MxExport.h"
#include "MxGeometry.h"
#include "MxWinGdi.h"
#include "MxWinTypes.h"

struct GridTitleCell
{
    LOGFONT lfFont;
    RECT rcCell;
    BYTE nWidthBottom;
    BYTE nWidthTop;
    BYTE nWidthRight;
    BYTE nWidthLeft;
    BYTE nWidth45;
    BYTE nWidth135;
    BYTE byPadding[2];
    COLORREF crBottom;
    COLORREF crTop;
    COLORREF crRight;
    COLORREF crLeft;
    COLORREF cr45;
    COLORREF cr135;
    COLORREF crBack;
    COLORREF crText;
    char szName[32];
    char szCaption[256];
    DWORD dwAlign;
};

// The in-memory record is the stored record: little-endian, no hidden gaps.
static_assert(std::endian::native == std::endian::little);
static_assert(sizeof(LOGFONT) == 60);
static_assert(sizeof(GridTitleCell) == 408);
static_assert(offsetof(GridTitleCell, lfFont) == 0);
static_assert(offsetof(LOGFONT, lfHeight) == 0);
static_assert(offsetof(LOGFONT, lfWidth) == 4);
static_assert(offsetof(LOGFONT, lfEscapement) == 8);
static_assert(offsetof(LOGFONT, lfOrientation) == 12);
static_assert(offsetof(LOGFONT, lfWeight) == 16);
static_assert(offsetof(LOGFONT, lfItalic) == 20);
static_assert(offsetof(LOGFONT, lfUnderline) == 21);
static_assert(offsetof(LOGFONT, lfStrikeOut) == 22);
static_assert(offsetof(LOGFONT, lfCharSet) == 23);
static_assert(offsetof(LOGFONT, lfOutPrecision) == 24);
static_assert(offsetof(LOGFONT, lfClipPrecision) == 25);
static_assert(offsetof(LOGFONT, lfQuality) == 26);
static_assert(offsetof(LOGFONT, lfPitchAndFamily) == 27);
static_assert(offsetof(LOGFONT, lfFaceName) == 28);
static_assert(offsetof(GridTitleCell, rcCell) == 60);
static_assert(offsetof(GridTitleCell, nWidthBottom) == 76);
static_assert(offsetof(GridTitleCell, nWidthTop) == 77);
static_assert(offsetof(GridTitleCell, nWidthRight) == 78);
static_assert(offsetof(GridTitleCell, nWidthLeft) == 79);
static_assert(offsetof(GridTitleCell, nWidth45) == 80);
static_assert(offsetof(GridTitleCell, nWidth135) == 81);
static_assert(offsetof(GridTitleCell, byPadding) == 82);
static_assert(offsetof(GridTitleCell, crBottom) == 84);
static_assert(offsetof(GridTitleCell, crTop) == 88);
static_assert(offsetof(GridTitleCell, crRight) == 92);
static_assert(offsetof(GridTitleCell, crLeft) == 96);
static_assert(offsetof(GridTitleCell, cr45) == 100);
static_assert(offsetof(GridTitleCell, cr135) == 104);
static_assert(offsetof(GridTitleCell, crBack) == 108);
static_assert(offsetof(GridTitleCell, crText) == 112);
static_assert(offsetof(GridTitleCell, szName) == 116);
static_assert(offsetof(GridTitleCell, szCaption) == 148);
static_assert(offsetof(GridTitleCell, dwAlign) == 404);

inline constexpr size_t GRID_TITLE_CELL_SIZE = sizeof(GridTitleCell);
// dwAlign of a new cell: centred both ways, single line.
inline constexpr DWORD GRID_TITLE_CELL_DEFAULT_ALIGN = 37;

namespace mx::grid {

// A new record with the defaults every Add method gives: the default GUI
// font, border widths 1, no diagonals, window-text lines and text on the
// window colour, centred single-line text, the name cut to 31 bytes.
MX_API void InitGridTitleCell(GridTitleCell& cell, std::string_view name);
// Copies a text into a fixed field of nSize bytes, cut to nSize - 1 bytes
// without splitting a character, the rest of the field zeroed.
MX_API void CopyCellText(char* pField, size_t nSize, std::string_view text);
// The text of a fixed field up to its terminator or its end.
MX_API std::string_view CellText(const char* pField, size_t nSize);
// The cell's name as a CString.
MX_API CString GetCellName(const GridTitleCell& cell);
// Reads one stored record from outside bytes (at least 408): the name,
// caption and face name are terminated inside their fields.
MX_API void ReadGridTitleCell(const BYTE* p, GridTitleCell& cell);

}  // namespace mx::grid

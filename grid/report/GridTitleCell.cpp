// Defaults and safe reading of report-cell records.
#include "GridTitleCell.h"

#include <cstring>
#include <string>

#include "DC.h"
#include "MxCodePage.h"
#include "MxWinUser.h"

namespace mx::grid {

void CopyCellText(char* pField, size_t nSize, std::string_view text)
{
    // The whole field is cleared before the copy, so the text needs no terminator of its own and
    // no old bytes stay behind in a record that is stored byte for byte.
    std::memset(pField, 0, nSize);
    if (nSize == 0)
        return;
    // One byte is kept for the terminator: in szName (32 bytes) a longer name keeps 31 bytes, or
    // 30 when the 31st would be half of a double-byte character.
    const size_t n = mx::CutLength(text, nSize - 1);
    std::memcpy(pField, text.data(), n);
}

std::string_view CellText(const char* pField, size_t nSize)
{
    // The search stops at nSize, so a field filled to its last byte gives a view of the full size.
    // The view points into the record and is valid only as long as that is.
    const void* end = std::memchr(pField, 0, nSize);
    return std::string_view(pField, end ? static_cast<size_t>(static_cast<const char*>(end) - pField) : nSize);
}

CString GetCellName(const GridTitleCell& cell)
{
    const std::string_view name = CellText(cell.szName, sizeof cell.szName);
    return CString(name.data(), static_cast<int>(name.size()));
}

void InitGridTitleCell(GridTitleCell& cell, std::string_view name)
{
    std::memset(&cell, 0, sizeof cell);
    ::GetObject(::GetStockObject(DEFAULT_GUI_FONT), sizeof cell.lfFont, &cell.lfFont);
    cell.lfFont.lfFaceName[LF_FACESIZE - 1] = 0;
    cell.nWidthBottom = cell.nWidthTop = cell.nWidthRight = cell.nWidthLeft = 1;
    const COLORREF line = ::GetSysColor(COLOR_WINDOWTEXT);
    cell.crBottom = cell.crTop = cell.crRight = cell.crLeft = cell.cr45 = cell.cr135 = line;
    cell.crBack = ::GetSysColor(COLOR_WINDOW);
    cell.crText = line;
    cell.dwAlign = GRID_TITLE_CELL_DEFAULT_ALIGN;
    CopyCellText(cell.szName, sizeof cell.szName, name);
}

namespace {

// A field without terminator is cut to its size - 1 bytes on a character
// boundary, so a foreign record never yields half a character.
void TerminateField(char* pField, size_t nSize)
{
    if (std::memchr(pField, 0, nSize))
        return;
    // The copy is needed because CopyCellText zeroes the field before it reads the text.
    const std::string whole(pField, nSize);
    CopyCellText(pField, nSize, whole);
}

}  // namespace

void ReadGridTitleCell(const BYTE* p, GridTitleCell& cell)
{
    std::memcpy(&cell, p, sizeof cell);
    TerminateField(cell.szName, sizeof cell.szName);
    TerminateField(cell.szCaption, sizeof cell.szCaption);
    TerminateField(cell.lfFont.lfFaceName, sizeof cell.lfFont.lfFaceName);
}

}  // namespace mx::grid

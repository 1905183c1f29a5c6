// The one writer of the grid head (title blob) for the multi-column ledger
// dialogs and window: cells with their rectangles, captions and text
// formats in the title font, written field by field in the grid's layout.
// Captions longer than 255 bytes are cut without splitting a character.
#pragma once

#include <string>
#include <vector>

#include "CString.h"
#include "MxExport.h"
#include "MxHandles.h"
#include "MxWinGdi.h"
#include "MxWinTypes.h"

class CMxGrid;
class CWnd;

// Text formats of a head cell: centred on one line, centred over several.
inline constexpr DWORD kMultiHeadOneLine = 37;
inline constexpr DWORD kMultiHeadLines = 5;

class MX_API CMultiColHead
{
public:
    // Sizes of the blob.
    static constexpr size_t kCellBytes = 408;
    static constexpr size_t kHeaderBytes = 30;
    static constexpr size_t kCaptionBytes = 255;

    struct Cell
    {
        CString strCaption;
        RECT rc;
        DWORD dwFormat;
    };

    // White cells in the title font, framed on every side.
    CMultiColHead();

    // The font of every head of these dialogs: 宋体, height 12, GB2312.
    static LOGFONT TitleFont();
    // The average character width and height of the title font in the
    // window's device context (at least 1 each).
    static void MeasureTitleFont(CWnd* pWnd, int& cxChar, int& cyChar);

    void SetBackColor(COLORREF cr) { m_crBack = cr; }
    void SetHeight(LONG nHeight) { m_nHeight = nHeight; }
    LONG GetHeight() const { return m_nHeight; }
    // Appends a cell named "Rect%d" by its index; the index.
    int AddCell(const char* lpszCaption, LONG left, LONG top, LONG right, LONG bottom, DWORD dwFormat);
    // Appends one row of cells side by side from x = left: cell i is
    // widths[i] average characters plus 6 pixels wide.
    void AddRow(const char* const* captions, const int* widths, const DWORD* formats, int nCount, int cxChar,
                LONG left, LONG top, LONG bottom);
    const std::vector<Cell>& Cells() const { return m_cells; }

    // The blob bytes.
    std::string Bytes() const;
    // The blob in a new moveable memory block (0 when memory cannot be had).
    HGLOBAL ToGlobal() const;
    // Sets the blob as the grid's head and frees the block again.
    BOOL ApplyTo(CMxGrid& grid) const;
    // Sets up a dialog's grid of nCount columns and no rows under a head of
    // one row of cells (AddRow) two title lines high in crBack: the titles
    // not editable, the widths fixed.
    static void SetUpGrid(CWnd* pWnd, CMxGrid& grid, const char* const* captions, const int* widths,
                          const DWORD* formats, int nCount, COLORREF crBack = RGB(255, 255, 255));

private:
    LOGFONT m_lf;
    COLORREF m_crBack;
    LONG m_nHeight = 0;
    std::vector<Cell> m_cells;
};

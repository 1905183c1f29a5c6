// Writes the grid head blob byte by byte: a 32-bit length of what follows,
// the 18-byte tag, the cell count, the head height, then 408 bytes per cell
// (font, rectangle, four frame flags, zeros, back and text colour, name,
// caption and text format), all little-endian.
#include "MultiColHead.h"

#include <cstring>

#include "DC.h"
#include "MxCodePage.h"
#include "MxGlobalMem.h"
#include "MxGrid.h"
#include "ReportGlue.h"
#include "Wnd.h"

namespace {

// Builds a grid's column titles as one binary block and hands it to the grid. AddCell and AddRow
// collect the cells, Bytes lays them out at fixed offsets, ToGlobal copies the result into a
// global memory block, and ApplyTo passes that to the grid and frees it. SetUpGrid runs the whole
// chain for a dialog's one-row head.
constexpr char kTag[] = "Corvenda grid head";
// The cell count is written at offset 22, right after the 4 length bytes and 18 tag bytes, so a
// tag of another length would break the layout.
static_assert(sizeof(kTag) - 1 == 18);

// Shifting makes the byte order independent of the machine: 408 is 0x198 and is stored as 98 01 00
// 00. The caller must have sized b to at least at + 4 bytes.
void Put32(std::string& b, size_t at, uint32_t v)
{
    for (int i = 0; i < 4; ++i)
        b[at + static_cast<size_t>(i)] = static_cast<char>((v >> (8 * i)) & 0xFF);
}

void PutFont(std::string& b, size_t at, const LOGFONT& lf)
{
    Put32(b, at + 0, static_cast<uint32_t>(lf.lfHeight));
    Put32(b, at + 4, static_cast<uint32_t>(lf.lfWidth));
    Put32(b, at + 8, static_cast<uint32_t>(lf.lfEscapement));
    Put32(b, at + 12, static_cast<uint32_t>(lf.lfOrientation));
    Put32(b, at + 16, static_cast<uint32_t>(lf.lfWeight));
    b[at + 20] = static_cast<char>(lf.lfItalic);
    b[at + 21] = static_cast<char>(lf.lfUnderline);
    b[at + 22] = static_cast<char>(lf.lfStrikeOut);
    b[at + 23] = static_cast<char>(lf.lfCharSet);
    b[at + 24] = static_cast<char>(lf.lfOutPrecision);
    b[at + 25] = static_cast<char>(lf.lfClipPrecision);
    b[at + 26] = static_cast<char>(lf.lfQuality);
    b[at + 27] = static_cast<char>(lf.lfPitchAndFamily);
    // At most 31 bytes are copied into the 32-byte field at 28 to 59, so the zero-filled buffer
    // always leaves a terminator before the rectangle at 60.
    const size_t face = strnlen(lf.lfFaceName, sizeof(lf.lfFaceName) - 1);
    std::memcpy(&b[at + 28], lf.lfFaceName, face);
}

}  // namespace

CMultiColHead::CMultiColHead() : m_lf(TitleFont()), m_crBack(RGB(255, 255, 255)) {}

LOGFONT CMultiColHead::TitleFont()
{
    LOGFONT lf{};
    lf.lfHeight = 12;
    lf.lfCharSet = 134;
    lf.lfOutPrecision = 2;
    lf.lfClipPrecision = 1;
    lf.lfQuality = 1;
    lf.lfPitchAndFamily = 0x32;
    std::strcpy(lf.lfFaceName, "宋体");
    return lf;
}

void CMultiColHead::MeasureTitleFont(CWnd* pWnd, int& cxChar, int& cyChar)
{
    // These values stand when there is no window yet to measure in.
    cxChar = 6;
    cyChar = 12;
    if (!pWnd || !pWnd->m_hWnd)
        return;
    CClientDC dc(pWnd);
    CFont font;
    const LOGFONT lf = TitleFont();
    font.CreateFontIndirect(&lf);
    CFont* old = dc.SelectObject(&font);
    GetPureCxcharCychar(&dc, cxChar, cyChar);
    // The old font goes back before the locals are destroyed: font is destroyed before dc, and GDI
    // cannot delete a font that is still selected.
    dc.SelectObject(old);
    if (cxChar < 1)
        cxChar = 1;
    if (cyChar < 1)
        cyChar = 1;
}

int CMultiColHead::AddCell(const char* lpszCaption, LONG left, LONG top, LONG right, LONG bottom, DWORD dwFormat)
{
    Cell c;
    // A null caption becomes an empty one. The cut to 255 bytes leaves a terminating zero in the
    // 256-byte field that Bytes fills at 148 to 403.
    c.strCaption = CString(mx::CutBytes(lpszCaption ? lpszCaption : "", kCaptionBytes).c_str());
    c.rc = RECT{left, top, right, bottom};
    c.dwFormat = dwFormat;
    m_cells.push_back(c);
    return static_cast<int>(m_cells.size()) - 1;
}

void CMultiColHead::AddRow(const char* const* captions, const int* widths, const DWORD* formats, int nCount,
                           int cxChar, LONG left, LONG top, LONG bottom)
{
    for (int i = 0; i < nCount; ++i) {
        // With cxChar 6 and a width of 10 the cell is 66 pixels wide; from left 0 it ends at 66,
        // where the next one starts, so there are no gaps.
        const LONG right = left + widths[i] * cxChar + 6;
        AddCell(captions[i], left, top, right, bottom, formats ? formats[i] : kMultiHeadOneLine);
        left = right;
    }
}

std::string CMultiColHead::Bytes() const
{
    // The zero fill matters, as the gaps between fields and the ends of the texts are never
    // written. Two cells give 30 + 2 * 408 = 846 bytes, and the length field holds 842.
    std::string b(kHeaderBytes + kCellBytes * m_cells.size(), '\0');
    Put32(b, 0, static_cast<uint32_t>(b.size() - 4));
    std::memcpy(&b[4], kTag, 18);
    Put32(b, 22, static_cast<uint32_t>(m_cells.size()));
    Put32(b, 26, static_cast<uint32_t>(m_nHeight));
    for (size_t i = 0; i < m_cells.size(); ++i) {
        const Cell& c = m_cells[i];
        const size_t at = kHeaderBytes + i * kCellBytes;
        PutFont(b, at, m_lf);
        Put32(b, at + 60, static_cast<uint32_t>(c.rc.left));
        Put32(b, at + 64, static_cast<uint32_t>(c.rc.top));
        Put32(b, at + 68, static_cast<uint32_t>(c.rc.right));
        Put32(b, at + 72, static_cast<uint32_t>(c.rc.bottom));
        for (size_t line = 76; line < 80; ++line)
            b[at + line] = 1;  // the four frame lines
        Put32(b, at + 108, m_crBack);
        Put32(b, at + 112, 0);  // black text
        char name[32];
        std::snprintf(name, sizeof(name), "Rect%d", static_cast<int>(i));
        std::memcpy(&b[at + 116], name, std::strlen(name));
        std::memcpy(&b[at + 148], c.strCaption.GetString(), static_cast<size_t>(c.strCaption.GetLength()));
        Put32(b, at + 404, c.dwFormat);
    }
    return b;
}

HGLOBAL CMultiColHead::ToGlobal() const
{
    const std::string bytes = Bytes();
    // The size is at least the 30 header bytes, even without cells. On success the caller owns the
    // block and must free it.
    HGLOBAL h = ::GlobalAlloc(GMEM_MOVEABLE, bytes.size());
    if (!h)
        return nullptr;
    void* p = ::GlobalLock(h);
    if (!p) {
        ::GlobalFree(h);
        return nullptr;
    }
    std::memcpy(p, bytes.data(), bytes.size());
    ::GlobalUnlock(h);
    return h;
}

BOOL CMultiColHead::ApplyTo(CMxGrid& grid) const
{
    HGLOBAL h = ToGlobal();
    if (!h)
        return FALSE;
    // The block is freed right after this call, so the grid must not rely on the handle later.
    grid.SetGridTitleData(static_cast<LONG>(reinterpret_cast<LONG_PTR>(h)));
    ::GlobalFree(h);
    return TRUE;
}

void CMultiColHead::SetUpGrid(CWnd* pWnd, CMxGrid& grid, const char* const* captions, const int* widths,
                              const DWORD* formats, int nCount, COLORREF crBack)
{
    int cx = 0, cy = 0;
    MeasureTitleFont(pWnd, cx, cy);
    CMultiColHead head;
    head.SetBackColor(crBack);
    // The cells end at the same 2 * cy that is set as the head height, 24 pixels for a cy of 12;
    // change both together.
    head.AddRow(captions, widths, formats, nCount, cx, 0, 0, 2 * cy);
    head.SetHeight(2 * cy);
    grid.SetCurrentMinCol(0);
    head.ApplyTo(grid);
    grid.SetGridTitleEditable(FALSE);
    grid.SetColWidthFixed(TRUE);
    grid.SetColCount(nCount);
    grid.SetRowCount(0);
}

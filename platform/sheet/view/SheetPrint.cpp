// Page splitting and page drawing of a sheet (margins of 3/4 inch at the
// sides and 1 inch at top and bottom, header and footer half an inch from
// the edge).
#include "SheetPrint.h"

#include <algorithm>
#include <cmath>
#include <cstdlib>
#include <cstring>

#include "MxCodePage.h"

void CSheetPrinter::HeaderSections(const std::string& codes, int page, int pages, std::string out[3])
{
    int sec = 1;  // text before any section code is centred
    for (auto& s : std::vector<std::string*>{&out[0], &out[1], &out[2]})
        s->clear();
    for (std::size_t i = 0; i < codes.size(); i = mx::NextChar(codes, i)) {
        const std::size_t n = mx::CharLen(codes.data() + i, codes.size() - i);
        if (n == 1 && codes[i] == '&' && i + 1 < codes.size()) {
            const char k = codes[i + 1];
            if (k == 'L' || k == 'l')
                sec = 0;
            else if (k == 'C' || k == 'c')
                sec = 1;
            else if (k == 'R' || k == 'r')
                sec = 2;
            else if (k == 'P' || k == 'p')
                out[sec] += std::to_string(page);
            else if (k == 'N' || k == 'n')
                out[sec] += std::to_string(pages);
            else if (k == '&')
                out[sec] += '&';
            ++i;  // the code letter (ASCII) is consumed; NextChar steps past '&'
            continue;
        }
        out[sec].append(codes, i, n);
    }
}

int CSheetPrinter::Paginate(int pageWidth, int pageHeight, int dpi)
{
    CSheetBook& b = m_ctl.Book();
    b.RecalcIfNeeded();
    const CSheetSheet& s = b.Sheet();
    m_width = pageWidth, m_height = pageHeight, m_dpi = std::max(1, dpi);
    m_scale = m_dpi / 96.0;
    CSheetRange area{1, 1, std::max(1, std::max(s.MaxRow(), s.LastRowWithData())), std::max(1, std::max(s.MaxCol(), s.LastColWithData()))};
    CSheetRange pa;
    if (!s.PrintArea().empty() && SheetParseRange(s.PrintArea(), pa))
        area = pa;
    SheetParsePrintTitles(s.PrintTitleRows(), m_titleRows, m_titleCols);
    int usableW = pageWidth - 2 * static_cast<int>(0.75 * m_dpi);
    int usableH = pageHeight - 2 * m_dpi;
    for (int r : m_titleRows)
        usableH -= static_cast<int>(std::lround(SheetRowPixels(s, r) * m_scale));
    for (int c : m_titleCols)
        usableW -= static_cast<int>(std::lround(SheetColPixels(s, c) * m_scale));
    auto split = [&](int first, int last, int usable, bool rows, std::vector<std::pair<int, int>>& out) {
        int start = first, used = 0;
        for (int k = first; k <= last; ++k) {
            const std::vector<int>& titles = rows ? m_titleRows : m_titleCols;
            if (std::find(titles.begin(), titles.end(), k) != titles.end() && k == start) {
                ++start;  // title rows and columns print on every page anyway
                continue;
            }
            const int px = static_cast<int>(std::lround((rows ? SheetRowPixels(s, k) : SheetColPixels(s, k)) * m_scale));
            if (used + px > usable && k > start) {
                out.push_back({start, k - 1});
                start = k;
                used = 0;
            }
            used += px;
        }
        if (start <= last)
            out.push_back({start, last});
    };
    std::vector<std::pair<int, int>> rowBands, colBands;
    split(area.row1, area.row2, std::max(1, usableH), true, rowBands);
    split(area.col1, area.col2, std::max(1, usableW), false, colBands);
    m_pages.clear();
    for (const auto& c : colBands)  // down, then across
        for (const auto& r : rowBands)
            m_pages.push_back({r.first, r.second, c.first, c.second});
    if (m_pages.empty())
        m_pages.push_back({area.row1, area.row1, area.col1, area.col1});
    return PageCount();
}

void CSheetPrinter::PrintPage(CDC& dc, int page)
{
    if (page < 1 || page > PageCount())
        return;
    const Page& p = m_pages[static_cast<std::size_t>(page - 1)];
    CSheetBook& b = m_ctl.Book();
    const CSheetSheet& s = b.Sheet();
    CSheetPaintArea a;
    a.firstRow = p.row1, a.lastRow = p.row2, a.firstCol = p.col1, a.lastCol = p.col2;
    a.scale = m_scale;
    a.bRowHeadings = a.bColHeadings = false;
    a.bGridLines = false;
    a.bSelection = false;
    for (int r : m_titleRows)
        if (r < p.row1)
            a.titleRows.push_back(r);
    for (int c : m_titleCols)
        if (c < p.col1)
            a.titleCols.push_back(c);
    const int mx = static_cast<int>(0.75 * m_dpi), my = m_dpi;
    a.rect = CRect(mx, my, m_width - mx, m_height - my);
    dc.FillSolidRect(0, 0, m_width, m_height, RGB(255, 255, 255));
    m_painter.Paint(dc, a);
    // Header and footer.
    CFont font;
    LOGFONT lf{};
    lf.lfHeight = -static_cast<LONG>(std::lround(9 * m_dpi / 72.0));
    const char face[] = "宋体";
    std::memcpy(lf.lfFaceName, face, sizeof face);
    font.CreateFontIndirect(&lf);
    HGDIOBJ old = dc.SelectObject(font.GetSafeHandle());
    dc.SetBkMode(TRANSPARENT);
    dc.SetTextColor(RGB(0, 0, 0));
    const UINT align[3] = {DT_LEFT, DT_CENTER, DT_RIGHT};
    for (int k = 0; k < 2; ++k) {
        std::string sec[3];
        HeaderSections(k == 0 ? s.Header() : s.Footer(), page, PageCount(), sec);
        const int y = k == 0 ? m_dpi / 2 : m_height - m_dpi / 2;
        for (int i = 0; i < 3; ++i) {
            if (sec[i].empty())
                continue;
            CRect rc(mx, y - m_dpi / 4, m_width - mx, y + m_dpi / 4);
            dc.DrawText(sec[i].c_str(), static_cast<int>(sec[i].size()), &rc, align[i] | DT_VCENTER | DT_SINGLELINE | DT_NOPREFIX);
        }
    }
    dc.SelectObject(old);
}

bool CSheetPrinter::PrintDocument(CDC& dc, const char* docName, int from, int to)
{
    const int w = dc.GetDeviceCaps(HORZRES), h = dc.GetDeviceCaps(VERTRES), dpi = dc.GetDeviceCaps(LOGPIXELSX);
    Paginate(w, h, dpi);
    const int first = from > 0 ? std::min(from, PageCount()) : 1;
    const int last = to > 0 ? std::min(to, PageCount()) : PageCount();
    if (dc.StartDoc(docName) <= 0)
        return false;
    for (int p = first; p <= last; ++p) {
        if (dc.StartPage() <= 0) {
            dc.AbortDoc();
            return false;
        }
        PrintPage(dc, p);
        if (dc.EndPage() <= 0) {
            dc.AbortDoc();
            return false;
        }
    }
    return dc.EndDoc() > 0;
}

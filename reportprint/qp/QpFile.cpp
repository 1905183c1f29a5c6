// The saved report file: the layout's four sections (table and data, bottom
// titles, top titles, page set-up and page lines) written to or read from an
// archive, and whole-file saving and loading that leaves the layout as it
// was when a file is refused.
#include "MxCodePage.h"
#include "QpStateInt.h"
#include "RptArchive.h"

#include <algorithm>

namespace mx::qp {
namespace {

// Writes the layout to an archive and reads it back, one Put and Get pair per record and one Seri
// function per section, each working in the direction the archive reports. The order of the calls
// and of the fields is the file format, so both directions must change together. Reading goes
// straight into the shared state and throws when a count or size cannot be right. LoadReportFile
// therefore copies the state beforehand and puts it back when any section throws.
void PutColumn(CRptArchive& ar, const ColumnRec& c)
{
    // The literal 0 fills the place that GetColumn reads into nReserved2; dropping it would shift
    // each later field of the file.
    for (int v : {c.nLeft, c.nRight, c.nDrawRight, c.nShownWidth, c.nWidth, c.nChars, c.nShownChars, c.nReserved1, 0,
                  c.bVisible, c.bFixed, c.nSourceCol})
        ar.WriteInt(v);
    ar.WriteString(c.strTitle);
    ar.WriteInt(c.nAlign);
}

ColumnRec GetColumn(CRptArchive& ar)
{
    ColumnRec c;
    // Same order as the list in PutColumn. Twelve integers, a string of at least one byte and the
    // alignment make 48 + 1 + 4 = 53 bytes, the minimum LoadDisp uses for a column.
    for (int* p : {&c.nLeft, &c.nRight, &c.nDrawRight, &c.nShownWidth, &c.nWidth, &c.nChars, &c.nShownChars,
                   &c.nReserved1, &c.nReserved2, &c.bVisible, &c.bFixed, &c.nSourceCol})
        *p = ar.ReadInt();
    c.strTitle = ar.ReadString();
    c.nAlign = ar.ReadInt();
    return c;
}

void PutCell(CRptArchive& ar, const TitleCellRec& c)
{
    for (int v : {c.bSeparable, c.SAPINTO, c.STARTROW, c.INROW, c.STARTCOL, c.INCOL})
        ar.WriteInt(v);
    ar.WriteString(c.OBT);
    ar.WriteString(c.ZBT);
    ar.WriteString(c.YBT);
}

TitleCellRec GetCell(CRptArchive& ar)
{
    TitleCellRec c;
    // Six integers and three strings take at least 24 + 3 = 27 bytes, the minimum LoadDisp passes
    // for title cells.
    for (int* p : {&c.bSeparable, &c.SAPINTO, &c.STARTROW, &c.INROW, &c.STARTCOL, &c.INCOL})
        *p = ar.ReadInt();
    c.OBT = ar.ReadString();
    c.ZBT = ar.ReadString();
    c.YBT = ar.ReadString();
    return c;
}

void PutTitleLine(CRptArchive& ar, const TitleLineRec& l)
{
    ar.WriteInt(l.ZH);
    for (const std::string* t : {&l.ZT, &l.ZBT, &l.OBT, &l.YBT})
        ar.WriteString(*t);
}

TitleLineRec GetTitleLine(CRptArchive& ar)
{
    TitleLineRec l;
    l.ZH = ar.ReadInt();
    for (std::string* t : {&l.ZT, &l.ZBT, &l.OBT, &l.YBT})
        *t = ar.ReadString();
    return l;
}

void PutPageLine(CRptArchive& ar, const PageLineRec& l)
{
    ar.WriteInt(l.ZH);
    for (const std::string* t : {&l.ZT, &l.ZBT, &l.OBT, &l.YBT})
        ar.WriteString(*t);
    ar.WriteInt(l.COLOR);
    ar.WriteInt(l.LINE);
    ar.WriteInt(l.LINESTYLE);
}

PageLineRec GetPageLine(CRptArchive& ar)
{
    PageLineRec l;
    l.ZH = ar.ReadInt();
    for (std::string* t : {&l.ZT, &l.ZBT, &l.OBT, &l.YBT})
        *t = ar.ReadString();
    l.COLOR = ar.ReadInt();
    l.LINE = ar.ReadInt();
    l.LINESTYLE = ar.ReadInt();
    return l;
}

// A count read as an int32 that must fit in the bytes left (each element at
// least nMin bytes).
size_t GetListCount(CRptArchive& ar, size_t nMin)
{
    int n = ar.ReadInt();
    // Rejects an impossible count before any loop relies on it: with 100 bytes left and 27 per
    // element, 3 passes and 4 throws. The exception is thrown as a pointer, so whoever catches it
    // must call Delete.
    if (n < 0 || static_cast<size_t>(n) > ar.Remaining() / nMin)
        throw new CRptArchiveException("报表文件不完整或已损坏");
    return static_cast<size_t>(n);
}

// A cell text as one line: a line break inside a cell would split it into
// several cells when read back, so it is written as a blank (cells are drawn
// on one line anyway).
std::string CellLine(const char* p)
{
    // A null cell becomes an empty line, which LoadDisp turns into a single blank.
    std::string s = p ? p : "";
    std::replace(s.begin(), s.end(), '\r', ' ');
    std::replace(s.begin(), s.end(), '\n', ' ');
    return s;
}

void StoreDisp(CRptArchive& ar)
{
    PageEngineState& s = State();
    ar.WriteInt(static_cast<int>(s.hPages.size()));
    for (int v : {s.nBorderStyle, s.crBorder, s.crLine, s.nLineWidth, s.nBorderWidth, s.nTablePos, s.nLineDistance,
                  s.nColToBottom, s.nRowCount})
        ar.WriteInt(v);
    for (size_t p = 0; p < s.hPages.size(); ++p) {
        const std::vector<TitleCellRec>* cells = p < s.cellPages.size() ? &s.cellPages[p] : nullptr;
        ar.WriteInt(static_cast<int>(s.hPages[p].size()));
        // A page without title cells still writes a count of 0, since the reader expects two
        // counts per page.
        ar.WriteInt(cells ? static_cast<int>(cells->size()) : 0);
        for (const ColumnRec& c : s.hPages[p])
            PutColumn(ar, c);
        if (cells)
            for (const TitleCellRec& c : *cells)
                PutCell(ar, c);
    }
    // A count of 0 doubles as a marker: it tells the reader that cell lines follow instead of
    // whole rows.
    ar.WriteCount(s.odbcRows.size());
    for (const std::string& r : s.odbcRows)
        ar.WriteString(r);
    if (s.odbcRows.empty()) {
        // The first page's column count is the stride of the cell array, which runs row by row:
        // with 4 columns, row 2 column 1 is cell 2 * 4 + 1 = 9.
        size_t nCols = s.hPages.empty() ? 0 : s.hPages.front().size();
        for (int r = 0; r < s.nRowCount; ++r)
            for (size_t c = 0; c < nCols; ++c)
                ar.WriteLine(CellLine(s.ppCells ? s.ppCells[static_cast<size_t>(r) * nCols + c] : nullptr));
    } else {
        // Saving changes the state on this path: ppCells is null afterwards, and the data stays in
        // odbcRows.
        FreeFileCells();
        s.ppCells = nullptr;
    }
    ar.WriteInt(s.nBaseFontSize);
    ar.WriteString(s.szBaseFontFace);
    ar.WriteInt(s.nWordAlign);
}

void LoadDisp(CRptArchive& ar)
{
    PageEngineState& s = State();
    RemoveColumnStruct();
    RemoveAllTitleCells();
    // Each page takes at least 8 bytes, its two counts.
    size_t P = GetListCount(ar, 8);
    s.nBorderStyle = ar.ReadInt();
    for (int* p : {&s.crBorder, &s.crLine, &s.nLineWidth, &s.nBorderWidth, &s.nTablePos, &s.nLineDistance,
                   &s.nColToBottom, &s.nRowCount})
        *p = ar.ReadInt();
    // Checked before the row count is converted to size_t below, where a negative value would
    // become huge.
    if (s.nRowCount < 0)
        throw new CRptArchiveException("报表文件不完整或已损坏");
    for (size_t p = 0; p < P; ++p) {
        size_t k = GetListCount(ar, 53);
        size_t m = GetListCount(ar, 27);
        s.hPages.emplace_back();
        for (size_t i = 0; i < k; ++i)
            s.hPages.back().push_back(GetColumn(ar));
        if (m > 0) {
            s.cellPages.emplace_back();
            for (size_t i = 0; i < m; ++i)
                s.cellPages.back().push_back(GetCell(ar));
        }
    }
    FreeOdbcRows();
    size_t nRows = ar.ReadCount(1);
    for (size_t i = 0; i < nRows; ++i)
        s.odbcRows.push_back(ar.ReadString());
    FreeFileCells();
    s.ppCells = nullptr;
    if (s.odbcRows.empty()) {
        size_t nCols = s.hPages.empty() ? 0 : s.hPages.front().size();
        size_t n = static_cast<size_t>(s.nRowCount) * nCols;
        // Catches a product that wrapped. With a 32-bit size_t, 1073741824 rows of 4 columns
        // multiply to 0, and 0 / 4 does not match the row count.
        if (nCols && n / nCols != static_cast<size_t>(s.nRowCount))
            throw new CRptArchiveException("报表文件不完整或已损坏");
        // Counts at least two bytes per cell line, and comes before reserve so that a damaged row
        // count cannot ask for a vast amount of memory.
        if (n > ar.Remaining() / 2)
            throw new CRptArchiveException("报表文件不完整或已损坏");
        s.fileCells.reserve(n);
        for (size_t i = 0; i < n; ++i) {
            std::string line = ar.ReadLine();
            // An empty cell is kept as one blank, so cells that come from a file are never empty
            // strings.
            s.fileCells.push_back(line.empty() ? std::string(" ") : line);
        }
        // The pointers are collected once all cells are in place, because growing the vector moves
        // the strings and would leave earlier pointers dangling.
        s.fileCellPtrs.clear();
        for (std::string& t : s.fileCells)
            s.fileCellPtrs.push_back(t.data());
        s.ppCells = s.fileCellPtrs.empty() ? nullptr : s.fileCellPtrs.data();
    }
    s.nBaseFontSize = ar.ReadInt();
    // Cut to the same 15 bytes that SetBaseFontFace allows.
    s.szBaseFontFace = mx::CutBytes(ar.ReadString(), 15);
    s.nWordAlign = ar.ReadInt();
}

// Copying the state gives its strings new addresses, while the copied pointer list still refers to
// the old ones, so the list is rebuilt. ppCells follows only if it pointed at the file cells; a
// caller's own array is still valid as it was.
void RebindFileCells(PageEngineState& s, bool bWasFileCells)
{
    s.fileCellPtrs.clear();
    for (std::string& t : s.fileCells)
        s.fileCellPtrs.push_back(t.data());
    if (bWasFileCells)
        s.ppCells = s.fileCellPtrs.empty() ? nullptr : s.fileCellPtrs.data();
}

}  // namespace

// The sections are gathered in the archive in the order LoadReportFile reads them, and WriteFile
// is called once all four are complete.
bool SaveReportFile(const char* lpszPath, CString* pError)
{
    CRptArchive ar;
    SeriDisp(&ar);
    SeriBottomTitle(&ar);
    SeriTopTitle(&ar);
    SeriPage(&ar);
    return ar.WriteFile(lpszPath, pError);
}

bool LoadReportFile(const char* lpszPath, CString* pError)
{
    std::string bytes;
    // The whole file is read before the state is touched, so a file that cannot be read needs no
    // restoring.
    if (!CRptArchive::ReadFile(lpszPath, &bytes, pError))
        return false;
    PageEngineState& s = State();
    // Has to be found out before the copy, while ppCells and the pointer list still belong
    // together. The null test matters because an empty vector may also return null from data().
    bool bWasFileCells = s.ppCells && s.ppCells == s.fileCellPtrs.data();
    // Taken before the scale is set to 100, so a refused file gives back the old scale as well.
    PageEngineState saved = s;
    SetWinScale(100);
    CRptArchive ar(std::move(bytes));
    try {
        SeriDisp(&ar);
        SeriBottomTitle(&ar);
        SeriTopTitle(&ar);
        SeriPage(&ar);
    } catch (CRptArchiveException* e) {
        if (pError)
            *pError = e->m_strWhat;
        // The message has to be copied out before this, since Delete frees the exception.
        e->Delete();
        s = std::move(saved);
        RebindFileCells(s, bWasFileCells);
        return false;
    }
    // Set only after all sections were read. From then on FreeFileCells treats the cells as a
    // file's and releases them.
    SetFileIsOpened(1);
    return true;
}

}  // namespace mx::qp

using namespace mx::qp;

extern "C" {

void SeriDisp(CRptArchive* pAr)
{
    PageEngineState& s = State();
    // The selected horizontal page is not part of the file; storing works on page 0 and then puts
    // the selection back.
    int saved = s.nCurHPage;
    if (pAr->IsStoring()) {
        s.nCurHPage = 0;
        StoreDisp(*pAr);
        s.nCurHPage = saved;
        return;
    }
    s.nCurHPage = 0;
    LoadDisp(*pAr);
    // The old selection survives if the loaded layout still has that page: index 2 in a layout of
    // 2 pages falls back to 0.
    s.nCurHPage = saved >= 0 && static_cast<size_t>(saved) < s.hPages.size() ? saved : 0;
}

void SeriBottomTitle(CRptArchive* pAr)
{
    PageEngineState& s = State();
    if (pAr->IsStoring()) {
        pAr->WriteInt(s.nBottomCySpace);
        pAr->WriteInt(static_cast<int>(s.bottomTitles.size()));
        for (const TitleLineRec& l : s.bottomTitles)
            PutTitleLine(*pAr, l);
        return;
    }
    s.bottomTitles.clear();
    s.nBottomCySpace = pAr->ReadInt();
    // A title line takes at least 8 bytes: one integer of 4 and four strings of 1.
    size_t n = GetListCount(*pAr, 8);
    for (size_t i = 0; i < n; ++i)
        s.bottomTitles.push_back(GetTitleLine(*pAr));
}

void SeriTopTitle(CRptArchive* pAr)
{
    PageEngineState& s = State();
    if (pAr->IsStoring()) {
        for (int v : {s.nTitleToCol, s.nTitleCySpace, s.bShowPage, s.bDrawLine})
            pAr->WriteInt(v);
        pAr->WriteInt(static_cast<int>(s.topTitles.size()));
        for (const TitleLineRec& l : s.topTitles)
            PutTitleLine(*pAr, l);
        return;
    }
    s.topTitles.clear();
    for (int* p : {&s.nTitleToCol, &s.nTitleCySpace, &s.bShowPage, &s.bDrawLine})
        *p = pAr->ReadInt();
    size_t n = GetListCount(*pAr, 8);
    for (size_t i = 0; i < n; ++i)
        s.topTitles.push_back(GetTitleLine(*pAr));
}

void SeriPage(CRptArchive* pAr)
{
    PageEngineState& s = State();
    // One list serves both writing and reading, so the two cannot drift apart. Its order is the
    // file format: the top lines have height before indent, the bottom lines indent before height,
    // and tidying that would misread saved files.
    int* fields[] = {&s.nTopPageLineHeight,
                     &s.nTopPageLineIndent,
                     &s.nBottomPageLineIndent,
                     &s.nBottomPageLineHeight,
                     &s.nSpaceToBottom,
                     &s.nSpaceToTitle,
                     &s.bDrawPageHead,
                     &s.bDrawPageFoot,
                     &s.nPageWidth,
                     &s.nPageHeight,
                     &s.nPgSize,
                     &s.nOrientation,
                     &s.nLeftMargin,
                     &s.nRightMargin,
                     &s.nTopMargin,
                     &s.nBottomMargin};
    if (pAr->IsStoring()) {
        for (int* p : fields)
            pAr->WriteInt(*p);
        // Both counts come before either list, and the reader takes them in that order. A page
        // line needs at least 20 bytes: four integers and four strings, 16 + 4.
        pAr->WriteInt(static_cast<int>(s.topPageLines.size()));
        pAr->WriteInt(static_cast<int>(s.bottomPageLines.size()));
        for (const PageLineRec& l : s.topPageLines)
            PutPageLine(*pAr, l);
        for (const PageLineRec& l : s.bottomPageLines)
            PutPageLine(*pAr, l);
        return;
    }
    RemoveAllTopPageLines();
    RemoveAllBottomPageLines();
    for (int* p : fields)
        *p = pAr->ReadInt();
    size_t h = GetListCount(*pAr, 20);
    size_t f = GetListCount(*pAr, 20);
    for (size_t i = 0; i < h; ++i)
        s.topPageLines.push_back(GetPageLine(*pAr));
    for (size_t i = 0; i < f; ++i)
        s.bottomPageLines.push_back(GetPageLine(*pAr));
}

}  // extern "C"

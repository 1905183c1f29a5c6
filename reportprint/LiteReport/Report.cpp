// CReport: builds a report description from a template (or built-in
// defaults) and the caller's cells, frees it, and hands it to the page
// engine for printing; direct printing and the print dialog switch.
#include "Report.h"

#include "ColumnLayout.h"
#include "DC.h"
#include "MxMessageBox.h"
#include "QpTemplate.h"
#include "UiPrint.h"
#include "qp.h"

#include <cstring>

using mx::qp::HasRptKey;
using mx::qp::NumberedKey;
using mx::qp::ReadRptInt;
using mx::qp::ReadRptText;
using mx::qp::ReadRptWhole;

namespace {

// Size arguments for the template readers. kLong goes with ZBT texts and the values read whole,
// such as TEMPLATTYPE and ISSAP; kShort goes with colours, the base face, and the OBT and YBT
// texts of title cells.
const size_t kLong = 60000, kShort = 300;

// The copy includes the terminating zero and comes from new[], so its owner must free it with
// delete[]. An empty string still gives a one-byte block, never nullptr.
char* Dup(const std::string& s)
{
    char* p = new char[s.size() + 1];
    std::memcpy(p, s.c_str(), s.size() + 1);
    return p;
}

// Keeps "no text" apart from "empty text": a null stays null, which RptDataWithTitle relies on
// when it falls back from OBT to YBT.
char* DupOrNull(const char* p)
{
    return p ? Dup(p) : nullptr;
}

// Frees a cell with the texts and position it owns. A null cell or one without texts is accepted.
// The texts must come from Dup, because they are released with delete[].
void FreeCell(RptTitleCell* c)
{
    if (!c)
        return;
    if (c->pTexts) {
        delete[] c->pTexts->OBT;
        delete[] c->pTexts->ZBT;
        delete[] c->pTexts->YBT;
        delete c->pTexts;
    }
    delete c->pPos;
    delete c;
}

// The template's colour, 0 (black) when the key is missing; no message.
int ReadColor(const char* f, const char* sec)
{
    std::string t;
    if (!ReadRptText(f, sec, "COLOR", kShort, &t))
        return 0;
    return mx::qp::ParseColorText(t);
}

// The texts a template gives to a title or page line.
template <class Line> void TakeTexts(const mx::qp::RptLineTexts& t, Line* l)
{
    // The order of this table is the order of has and text in RptLineTexts, so the two must change
    // together. A text the template lacks leaves the line's field as it was.
    CString* fields[4] = {&l->ZBT, &l->OBT, &l->YBT, &l->ZT};
    for (int i = 0; i < 4; ++i)
        if (t.has[i])
            *fields[i] = t.text[i].c_str();
}

// Hands a page head or foot line to the page engine.
void HandPageLine(const RptPageLine* l, bool bOn, const mx::qp::PageLineOps& op)
{
    // The engine's old line goes first, even when nothing follows, so that a report without this
    // line, or with it switched off, does not show the one handed over before. The line appended
    // afterwards is therefore number 0 in the calls below.
    op.removeAll();
    if (!l || !bOn)
        return;
    op.append();
    op.zh(0, l->ZH);
    // An empty face is not handed on, which leaves the engine's own choice for the new line in
    // force.
    if (!l->ZT.IsEmpty())
        op.face(0, l->ZT);
    op.line(0, l->LINE);
    op.styles(0, l->LINESTYLE, l->COLOR);
    op.zbt(0, l->ZBT);
    op.obt(0, l->OBT);
    op.ybt(0, l->YBT);
}

// COUNT works only as a switch here: missing or 0 gives nullptr, and any other value gives exactly
// one line. The caller owns the result, and the null matters later, because OwnPageMargins and
// HandPageLine both test for it.
RptPageLine* ReadPageLine(const char* f, const char* sec)
{
    if (!HasRptKey(f, sec, "COUNT") || ReadRptInt(f, sec, "COUNT") == 0)
        return nullptr;
    auto* l = new RptPageLine;
    TakeTexts(mx::qp::ReadLineTexts(f, sec, 0, kLong, kShort), l);
    l->ZH = ReadRptInt(f, sec, "ZH");
    l->LINE = ReadRptInt(f, sec, "LINE");
    l->LINESTYLE = ReadRptInt(f, sec, "LINESTYLE");
    l->COLOR = ReadColor(f, sec);
    return l;
}

void ReadTitleLines(const char* f, const char* sec, CRptTitleLineList& list)
{
    if (!HasRptKey(f, sec, "COUNT"))
        return;
    // Lines are numbered from 1 in the template, and a COUNT of 0 or less adds nothing. The new
    // lines belong to the list and are freed in DeStructRpt.
    int n = ReadRptInt(f, sec, "COUNT");
    for (int i = 1; i <= n; ++i) {
        auto* l = new RptTitleLine;
        TakeTexts(mx::qp::ReadLineTexts(f, sec, i, kLong, kShort), l);
        int zh = ReadRptInt(f, sec, NumberedKey("ZH", i).c_str());
        // A ZH that reads as 0 becomes 11, so a title line does not reach the engine with a zero
        // ZH.
        l->ZH = zh ? zh : 11;
        list.push_back(l);
    }
}

// The face of the system's default GUI font.
std::string GuiFace()
{
    // Zeroed first, so that if GetObject fails the face name is empty and the fixed fallback below
    // is used.
    LOGFONT lf{};
    ::GetObject(::GetStockObject(DEFAULT_GUI_FONT), sizeof lf, &lf);
    return lf.lfFaceName[0] ? std::string(lf.lfFaceName) : std::string("宋体");
}

// A device context of the window's screen for measuring; the screen itself
// when there is no window.
class CMeasureDC
{
public:
    explicit CMeasureDC(HWND hWnd) : m_hWnd(hWnd)
    {
        if (hWnd)
            m_hDC = ::GetDC(hWnd);
        // Tests the handle rather than the window, so a GetDC that fails also ends up with the
        // screen's own context.
        if (m_hDC)
            m_pDC = CDC::FromHandle(m_hDC);
        else {
            m_own.CreateDC("DISPLAY", nullptr, nullptr, nullptr);
            m_pDC = &m_own;
        }
    }
    ~CMeasureDC()
    {
        // Only a context from GetDC is released here, and to the same window it came from; m_own
        // is not touched.
        if (m_hDC)
            ::ReleaseDC(m_hWnd, m_hDC);
    }
    // A copy would release the same window context a second time, so copying is ruled out.
    CMeasureDC(const CMeasureDC&) = delete;
    CMeasureDC& operator=(const CMeasureDC&) = delete;
    CDC* operator->() const { return m_pDC; }
    CDC* Get() const { return m_pDC; }

private:
    HWND m_hWnd;
    HDC m_hDC = nullptr;
    CDC m_own;
    CDC* m_pDC = nullptr;
};

}  // namespace

// Makes the cell array end on a full row. Full rows, or input that cannot be padded, come back as
// the caller's own array with pPad left empty; otherwise the result points into pPad and is valid
// only while pPad is unchanged. Only the pointers are copied, so the cell strings must outlive the
// result.
char** PadToRows(char** ppCells, int nCellCount, int nCols, std::vector<char*>* pPad)
{
    pPad->clear();
    if (!ppCells || nCols <= 0 || nCellCount <= 0 || nCellCount % nCols == 0)
        return ppCells;
    pPad->assign(ppCells, ppCells + nCellCount);
    // Rounds up to a whole number of rows: 10 cells in 4 columns give (10 + 3) / 4 * 4 = 12, so
    // two null cells are added.
    pPad->resize(static_cast<size_t>((nCellCount + nCols - 1) / nCols * nCols), nullptr);
    return pPad->data();
}

CReport::CReport()
{
    SetPageLeftMargin(15);
    SetPageRightMargin(15);
}

CReport::~CReport() = default;

bool CReport::IsMemTemplate(const char* f) const
{
    // The leading apostrophe is part of the value compared; a template with plain WithMEM is not
    // accepted.
    return ReadRptWhole(f, "TEMPLAT", "TEMPLATTYPE", kLong) == "'WithMEM";
}

void CReport::SetSpaces(const char* f)
{
    // Overwrites the pointer without freeing an old one, as the page line readers below do too.
    // They count on DeStructRpt having run first, which both StructRpt and StructTheRpt see to.
    m_pSpace = new RptSpace;
    m_pSpace->HEADTOTIT = ReadRptInt(f, "SPACE", "HEADTOTIT");
    m_pSpace->INTIT = ReadRptInt(f, "SPACE", "INTIT");
    m_pSpace->TITTOCOL = ReadRptInt(f, "SPACE", "TITTOCOL");
    m_pSpace->INPAPER = ReadRptInt(f, "SPACE", "INPAPER");
    m_pSpace->COLTOBT = ReadRptInt(f, "SPACE", "COLTOBT");
    m_pSpace->INBT = ReadRptInt(f, "SPACE", "INBT");
    m_pSpace->BTTOFOOT = ReadRptInt(f, "SPACE", "BTTOFOOT");
}

void CReport::StructTopPage(const char* f)
{
    m_pTopPage = ReadPageLine(f, "TOPPAGE");
}
void CReport::StructBottomPage(const char* f)
{
    m_pBottomPage = ReadPageLine(f, "BOTTOMPAGE");
}
void CReport::StructTopTitle(const char* f)
{
    ReadTitleLines(f, "TOPTITLE", m_TopTitles);
}
void CReport::StructBottomTitle(const char* f)
{
    ReadTitleLines(f, "BOTTOMTITLE", m_BottomTitles);
}

void CReport::ReadTemplateLines(const char* f)
{
    SetSpaces(f);
    StructTopPage(f);
    StructBottomPage(f);
    // Must follow StructTopPage, because the margins depend on whether a head line was read.
    OwnPageMargins();
    StructTopTitle(f);
    StructBottomTitle(f);
}

// The engine's reset keeps top and bottom margins of 10 mm only when the
// report before had a page head line, so the first report of a process paged
// differently from the same report printed again. A report's margins follow
// its own head line instead.
void CReport::OwnPageMargins()
{
    // 100 stands for the 10 mm. The head line alone decides both margins; a foot line without a
    // head line still gives 0 at the bottom.
    int n = m_pTopPage ? 100 : 0;
    SetPageTopMargin(n);
    SetPageBottomMargin(n);
}

void CReport::NewBody(const char* f)
{
    m_pBody = new RptBody;
    m_pBody->bDrawLine = 1;
    m_pBody->bShowPage = 1;
    m_pBody->nTablePos = 0;
    // A size or orientation of 0 is not stored, so RptBody's own defaults stay in place.
    if (int p = ReadRptInt(f, "PAPER", "PAPERSIZE"))
        m_pBody->nPaperSize = p;
    if (int o = ReadRptInt(f, "PAPER", "ORIENTATION"))
        m_pBody->nOrientation = o;
}

// Fills the body that NewBody made, so it must run after it. The switches for lines and page
// numbers are kept in the TOPTITLE section, not in one of their own.
void CReport::StructBody(const char* f)
{
    RptBody* b = m_pBody;
    b->bDrawLine = ReadRptInt(f, "TOPTITLE", "DRAWLINE");
    b->bShowPage = ReadRptInt(f, "TOPTITLE", "SHOWPAGE");
    b->nBaseSize = ReadRptInt(f, "BASEWORDS", "BASEWORDS");
    std::string t;
    ReadRptText(f, "BASEWORDS", "BASEFACE", kShort, &t);
    delete[] b->pszBaseFace;
    b->pszBaseFace = Dup(t);
    b->nBorderStyle = ReadRptInt(f, "BORDERSTYLE", "STYLE");
    b->nBorderWidth = ReadRptInt(f, "BORDERSTYLE", "WIDTH");
    // A zero width, here or for the inner lines below, only brings up a message; the build goes on
    // with the zero.
    if (b->nBorderWidth == 0)
        AfxMessageBox("Border line width must not EQ 0", MB_OK);
    b->crBorder = ReadColor(f, "BORDERSTYLE");
    b->nLineWidth = ReadRptInt(f, "LINESTYLE", "WIDTH");
    if (b->nLineWidth == 0)
        AfxMessageBox("Line width must not EQ 0", MB_OK);
    b->crLine = ReadColor(f, "LINESTYLE");
    b->nWordAlign = ReadRptInt(f, "ALIN", "WORDALIN");
    b->nTablePos = ReadRptInt(f, "ALIN", "BODYALIN");
}

// Builds both the per-column arrays and the list of title cells from one numbered set of keys.
// Cells covering a single column also supply that column's width, title and fixed flag; wider
// cells only add to the heading.
void CReport::StructColTitle(const char* f)
{
    RptBody* b = m_pBody;
    int nCols = ReadRptInt(f, "COLTITLE", "TOTLECOL");
    if (nCols < 1) {
        AfxMessageBox("Columns can not Less than 1!", MB_OK);
        return;
    }
    b->nCols = nCols;
    // The trailing parentheses zero the arrays, so a column that no single-column cell describes
    // has width 0, no title and is not fixed.
    b->pColWidths = new int[static_cast<size_t>(nCols)]();
    b->ppColTitles = new char*[static_cast<size_t>(nCols)]();
    b->pColFixed = new int[static_cast<size_t>(nCols)]();
    // From here DeStructRpt frees the titles and widths; set before the early returns below so
    // that the arrays are freed in those cases too.
    m_bOwnColumns = true;
    if (!HasRptKey(f, "COLTITLE", "TOTLECELL"))
        return;
    int nCells = ReadRptInt(f, "COLTITLE", "TOTLECELL");
    std::string t;
    for (int n = 1; n <= nCells; ++n) {
        auto* c = new RptTitleCell;
        c->pTexts = new RptCellTexts;
        c->pPos = new RptCellPos;
        c->bSeparable = ReadRptWhole(f, "COLTITLE", NumberedKey("ISSAP", n).c_str(), kLong) == "Y" ? 1 : 0;
        // Only a separable cell carries SAPINTO, ZBT and YBT; the others have just OBT.
        if (c->bSeparable) {
            c->pPos->SAPINTO = ReadRptInt(f, "COLTITLE", NumberedKey("SAPINTO", n).c_str());
            if (ReadRptText(f, "COLTITLE", NumberedKey("ZBT", n).c_str(), kLong, &t))
                c->pTexts->ZBT = Dup(t);
            if (ReadRptText(f, "COLTITLE", NumberedKey("YBT", n).c_str(), kShort, &t))
                c->pTexts->YBT = Dup(t);
        }
        if (ReadRptText(f, "COLTITLE", NumberedKey("OBT", n).c_str(), kShort, &t))
            c->pTexts->OBT = Dup(t);
        c->pPos->STARTCOL = ReadRptInt(f, "COLTITLE", NumberedKey("STARTCOL", n).c_str());
        c->pPos->INCOL = ReadRptInt(f, "COLTITLE", NumberedKey("INCOL", n).c_str());
        if (c->pPos->INCOL == 0) {
            AfxMessageBox("A Title cell must include one or more than one colunm!", MB_OK);
            // The cell is not in m_TitleCells yet, so it has to be freed here. Cells read before
            // it stay, and the remaining ones are not read.
            FreeCell(c);
            return;
        }
        int col = c->pPos->STARTCOL;
        // STARTCOL counts from 0, and the range check keeps a bad value from writing outside the
        // arrays. With 5 columns, 0 to 4 pass.
        if (c->pPos->INCOL == 1 && col >= 0 && col < nCols) {
            b->pColWidths[col] = ReadRptInt(f, "COLTITLE", NumberedKey("COLWIDTH", n).c_str());
            const char* title = c->pPos->SAPINTO == 2 ? c->pTexts->YBT : c->pTexts->OBT;
            // Two single-column cells can name the same column, for instance in different heading
            // rows. The later one wins, and the earlier title is freed first.
            delete[] b->ppColTitles[col];
            b->ppColTitles[col] = DupOrNull(title);
            int fix = ReadRptInt(f, "COLTITLE", NumberedKey("FIX", n).c_str());
            b->pColFixed[col] = fix ? 1 : 0;
            // One fixed column is enough to clear bNoFixed, which makes InitDirect turn off
            // shrinking to fit and pass the fixed flags to the layout.
            if (fix)
                b->bNoFixed = 0;
        }
        c->pPos->STARTROW = ReadRptInt(f, "COLTITLE", NumberedKey("STARTROW", n).c_str());
        c->pPos->INROW = ReadRptInt(f, "COLTITLE", NumberedKey("INROW", n).c_str());
        m_TitleCells.push_back(c);
    }
}

BOOL CReport::StructRpt(const char* f, char** ppCells, int nCellCount)
{
    // Tested before anything is freed, so a refused template leaves the previous build intact.
    if (!f || !IsMemTemplate(f))
        return FALSE;
    // Starts from a clean page engine, as the other builds do, so that no
    // setting of an earlier report reaches this one; keeps the margins the
    // constructor gave. A build on a report object built before starts from
    // nothing of that build (its title lines would otherwise print twice).
    DeStructRpt();
    QPInitAll();
    // Has to come after QPInitAll, whose reset would undo it; the same holds for the top and
    // bottom margins set in ReadTemplateLines.
    SetPageLeftMargin(15);
    SetPageRightMargin(15);
    ReadTemplateLines(f);
    NewBody(f);
    StructBody(f);
    StructColTitle(f);
    // Rounds up, in step with PadToRows: 10 cells in 4 columns make 3 rows, the last one filled
    // out with nulls.
    m_pBody->nRows = m_pBody->nCols ? (nCellCount + m_pBody->nCols - 1) / m_pBody->nCols : 0;
    m_pBody->ppCells = PadToRows(ppCells, nCellCount, m_pBody->nCols, &m_padCells);
    return TRUE;
}

// Builds from the caller's own column and cell arrays; a null f selects the built-in defaults.
// Nothing is copied, so the arrays must stay alive as long as the report uses them.
BOOL CReport::StructTheRpt(const char* f, char** ppCells, int nCellCount, int nCols, char** ppColTitles,
                           int* pColWidths, int nWidthMode)
{
    if (f && !IsMemTemplate(f))
        return FALSE;
    DeStructRpt();
    QPInitAll();
    if (f) {
        ReadTemplateLines(f);
        NewBody(f);
        StructBody(f);
    } else {
        OwnPageMargins();
        m_pBody = new RptBody;
        m_pBody->nBaseSize = 10;
        m_pBody->pszBaseFace = Dup(GuiFace());
        m_pBody->nBorderWidth = 4;
        m_pBody->nBorderStyle = 1;
        m_pBody->nLineWidth = 1;
        m_pBody->nTablePos = 1;
        SetIsShowPage(0);
        SetDrawLine(0);
    }
    m_pBody->nWidthMode = nWidthMode;
    m_pBody->nCols = nCols;
    // Rounds down, because the cells are not padded here: 10 cells in 4 columns give 2 rows, and
    // the last two cells are not counted.
    m_pBody->nRows = nCols > 0 ? nCellCount / nCols : 0;
    m_pBody->pColWidths = pColWidths;
    m_pBody->ppColTitles = ppColTitles;
    m_pBody->ppCells = ppCells;
    // The widths and titles belong to the caller, so DeStructRpt must leave them alone.
    m_bOwnColumns = false;
    return TRUE;
}

// Builds like StructTheRpt but with a list of title cells, which is copied in depth together with
// the widths. The caller may free both afterwards; the data cells are still borrowed.
BOOL CReport::RptDataWithTitle(const char* f, char** ppCells, int nCellCount, int nCols,
                               const CRptTitleCellList& titleCells, int* pColWidths, int nWidthMode)
{
    if (!StructTheRpt(f, ppCells, nCellCount, nCols, nullptr, nullptr, nWidthMode))
        return FALSE;
    size_t n = static_cast<size_t>(std::max(0, nCols));
    m_pBody->pColWidths = new int[n]();
    m_pBody->ppColTitles = new char*[n]();
    // StructTheRpt has just set this to false, so it can only be set after that call.
    m_bOwnColumns = true;
    // Finds the lowest heading row. A cell with STARTROW 1 and INROW 2 reaches row 1 + 2 - 1 = 2.
    int lastRow = 0;
    for (const RptTitleCell* c : titleCells)
        if (c && c->pPos)
            lastRow = std::max(lastRow, c->pPos->STARTROW + c->pPos->INROW - 1);
    size_t nextTitle = 0;
    for (const RptTitleCell* c : titleCells) {
        if (!c)
            continue;
        auto* d = new RptTitleCell;
        d->bSeparable = c->bSeparable;
        d->pTexts = new RptCellTexts;
        d->pPos = new RptCellPos;
        if (c->pTexts) {
            d->pTexts->OBT = DupOrNull(c->pTexts->OBT);
            d->pTexts->ZBT = DupOrNull(c->pTexts->ZBT);
            d->pTexts->YBT = DupOrNull(c->pTexts->YBT);
        }
        if (c->pPos)
            *d->pPos = *c->pPos;
        m_TitleCells.push_back(d);
        // A cell one column wide that reaches the lowest row names a column. Titles are dealt out
        // in list order, not by STARTCOL, so these cells must be listed from left to right. OBT is
        // preferred and YBT is used when OBT is null.
        if (d->pPos->INCOL == 1 && d->pPos->STARTROW + d->pPos->INROW - 1 == lastRow && nextTitle < n)
            m_pBody->ppColTitles[nextTitle++] = DupOrNull(d->pTexts->OBT ? d->pTexts->OBT : d->pTexts->YBT);
    }
    // Without widths from the caller the array keeps its zeros.
    for (size_t i = 0; i < n && pColWidths; ++i)
        m_pBody->pColWidths[i] = pColWidths[i];
    return TRUE;
}

// Needs a built report, since the array is sized by nCols; without a body, or with a column out of
// range, no flag is stored.
void CReport::SetCelFixed(int nCol, int nFixed)
{
    if (!m_pBody)
        return;
    if (!m_pBody->pColFixed) {
        m_pBody->pColFixed = new int[static_cast<size_t>(std::max(0, m_pBody->nCols))]();
        // InitDirect ignores pColFixed while bNoFixed is 1, so creating the array clears it.
        m_pBody->bNoFixed = 0;
    }
    if (nCol >= 0 && nCol < m_pBody->nCols)
        m_pBody->pColFixed[nCol] = nFixed;
}

// Returns the object to its unbuilt state. Everything freed is also nulled or cleared, so calling
// it twice, or before any build, does no harm.
void CReport::DeStructRpt()
{
    for (RptTitleCell* c : m_TitleCells)
        FreeCell(c);
    m_TitleCells.clear();
    if (m_pBody) {
        if (m_bOwnColumns) {
            // Runs before the body is deleted because it needs nCols, and skips a title array that
            // was never made.
            for (int i = 0; m_pBody->ppColTitles && i < m_pBody->nCols; ++i)
                delete[] m_pBody->ppColTitles[i];
            delete[] m_pBody->ppColTitles;
            delete[] m_pBody->pColWidths;
        }
        // Unlike the titles and widths, the fixed flags and base face are allocated by this class
        // in each kind of build, so they are freed regardless of m_bOwnColumns.
        delete[] m_pBody->pColFixed;
        delete[] m_pBody->pszBaseFace;
        delete m_pBody;
    }
    m_pBody = nullptr;
    m_bOwnColumns = false;
    m_padCells.clear();
    delete m_pTopPage;
    delete m_pBottomPage;
    m_pTopPage = m_pBottomPage = nullptr;
    for (auto it = m_BottomTitles.rbegin(); it != m_BottomTitles.rend(); ++it)
        delete *it;
    m_BottomTitles.clear();
    for (RptTitleLine* l : m_TopTitles)
        delete l;
    m_TopTitles.clear();
    delete m_pSpace;
    m_pSpace = nullptr;
}

int CReport::StrColunm(HWND, char**, int, int*, int)
{
    return 1;
}

// Replaces all the engine's head, title and foot lines with this report's. Clearing each list
// before appending keeps the lines from doubling when the same report is handed over again.
void CReport::HandLines(bool bHead, bool bFoot)
{
    auto face = [](const CString& z) { return z.IsEmpty() ? "宋体" : static_cast<const char*>(z); };
    HandPageLine(m_pTopPage, bHead, mx::qp::HeadLineOps());
    RemoveAllTopTitleLines();
    for (size_t i = 0; i < m_TopTitles.size(); ++i) {
        const RptTitleLine* l = m_TopTitles[i];
        int k = AppendTopTitleLine();
        SetTopTitleLineZH(k, l->ZH);
        SetTopTitleLineFontface(k, face(l->ZT));
        SetTopTitleLineZbt(k, l->ZBT);
        SetTopTitleLineObt(k, l->OBT);
        // With bShowPage at 1, the last top title line is left without its YBT. Of three lines,
        // the first two get theirs and the third does not.
        if (!(i + 1 == m_TopTitles.size() && m_pBody->bShowPage == 1))
            SetTopTitleLineYbt(k, l->YBT);
    }
    RemoveAllBottomTitleLines();
    for (const RptTitleLine* l : m_BottomTitles) {
        int k = AppendBottomTitleLine();
        SetBottomTitleLineZH(k, l->ZH);
        SetBottomTitleLineFontface(k, face(l->ZT));
        SetBottomTitleLineZbt(k, l->ZBT);
        SetBottomTitleLineObt(k, l->OBT);
        SetBottomTitleLineYbt(k, l->YBT);
    }
    HandPageLine(m_pBottomPage, bFoot, mx::qp::FootLineOps());
}

// Hands the built report to the engine in order: paper, spacing, lines and fonts, then the column
// layout, and last the titles, records and page lines. Returns 0 when there is no body or the
// columns cannot be laid out, 1 otherwise.
int CReport::InitDirect(HWND hWnd, int nWidthMode, bool bPreview, bool bHead, bool bFoot)
{
    if (!m_pBody) {
        ::MessageBox(nullptr, "", "No Data", MB_OK);
        return 0;
    }
    RptBody* b = m_pBody;
    SetWinScale(100);
    mx::lite::Layout().bShrinkToFit = b->bNoFixed == 1 ? 1 : 0;
    mx::lite::Layout().pFixedCols = b->bNoFixed == 1 ? nullptr : b->pColFixed;
    SetOrientation(b->nOrientation);
    SetPgSize(b->nPaperSize);
    SetIsShowPage(b->bShowPage);
    SetDrawLine(b->bDrawLine);
    // Paper size 0 means a custom sheet, so its own width and height are passed, times ten, before
    // RptSetPage is called.
    if (b->nPaperSize == 0) {
        SetPageWidth(b->nPaperWidth * 10);
        SetPageHeight(b->nPaperHeight * 10);
    }
    SetTablePos(b->nTablePos);
    RptSetPage(b->nPaperSize);
    SetWordAline(b->nWordAlign);
    // Null for a report built on the built-in defaults; the engine then keeps its own spacing.
    if (m_pSpace) {
        SetSpaceToTitle(m_pSpace->HEADTOTIT);
        SetTitleCySpace(m_pSpace->INTIT);
        SetTitleToCol(m_pSpace->TITTOCOL);
        SetLineDistance(m_pSpace->INPAPER);
        SetColToBottom(m_pSpace->COLTOBT);
        SetBottomCySpace(m_pSpace->INBT);
        SetSpaceToBottom(m_pSpace->BTTOFOOT);
    }
    SetLineWidth(b->nLineWidth);
    SetLineColor(b->crLine);
    SetBorderWidth(b->nBorderWidth, b->nBorderStyle, b->crBorder);
    // The upper limit is exclusive: the preview takes base sizes 5 to 16, printing 5 to 13. Any
    // other size is not set, though the preview still passes it on as the fallback size below.
    int hi = bPreview ? 17 : 14;
    if (b->nBaseSize > 4 && b->nBaseSize < hi)
        SetBaseFontSize(b->nBaseSize);
    if (bPreview)
        mx::lite::Layout().nFallbackSize = b->nBaseSize;
    if (b->pszBaseFace)
        SetBaseFontFace(b->pszBaseFace);
    SetIsDispWord(1);
    CMeasureDC dc(hWnd);
    // The preview uses the width mode stored at build time; printing uses the one passed in.
    int mode = bPreview ? b->nWidthMode : nWidthMode;
    if (!b->pColWidths || !mx::lite::LayoutColumns(dc.Get(), b->ppColTitles, b->nCols, b->pColWidths, mode)) {
        // Nothing of a report that cannot be laid out reaches the next one.
        mx::lite::ClearColumnAligns();
        Setworddim(0);
        SetSpecialWid(0);
        return 0;
    }
    mx::lite::ApplyColumnAligns(true);
    RemoveTitleCell();
    if (!m_TitleCells.empty()) {
        AddTittleCellInPage();
        for (RptTitleCell* c : m_TitleCells) {
            // The texts go over as OBT, ZBT, YBT, not in the order used by TakeTexts. Both
            // pointers can be used untested, because each cell put into m_TitleCells was given
            // texts and a position.
            char* texts[3] = {c->pTexts->OBT, c->pTexts->ZBT, c->pTexts->YBT};
            SetTitleCell(&c->pPos->STARTCOL, c->bSeparable, texts);
        }
    }
    SetRecords(b->ppCells, b->nRows);
    if (GetIsHOnePage() == 0)
        mx::lite::SplitColumns(dc.Get());
    HandLines(bHead, bFoot);
    if (!bPreview)
        QPPrevScreenDisplay(dc->m_hDC);
    return 1;
}

// Returns 1 only when a printer exists, the report could be laid out and QPPrint succeeded. The
// report's own data is not freed here; that is left to DeStructRpt.
int CReport::PrintDirect(HWND hWnd, int nWidthMode)
{
    // Checked first, so that without a printer the engine's state is not touched.
    if (mx::ui::DefaultPrinterName().empty()) {
        AfxMessageBox("请您先安装打印机!", MB_OK);
        return 0;
    }
    SetPrinterState(1);
    if (!InitDirect(hWnd, nWidthMode))
        return 0;
    if (!QPPrint(hWnd))
        return 0;
    QPFreeAll();
    SetFileIsOpened(0);
    return 1;
}

// The flag is passed on unchanged, not inverted, and the result is whatever SetNoPrintDlg returns.
extern "C" int IsShowPrintDlg(int bShow)
{
    return SetNoPrintDlg(bShow);
}

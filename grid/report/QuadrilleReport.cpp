// The control's report-cell members: each forwards to its CReportCells, the
// foot-named ones after moving the operation focus to the foot; and the
// control's side of the bond (columns, layout, redraw, events).
#include "QuadrilleReport.h"

#include <algorithm>
#include <limits>
#include <iterator>
#include <string_view>

#include "DC.h"
#include "TitleLayout.h"
#include "TitlePaint.h"

using mx::grid::ReportBandId;

namespace {

constexpr DISPID kEventSelectTitleCell = 11;

// Turns a null string argument into an empty view, because building a string_view from a null
// pointer is undefined. Behind this point null and "" are the same. The view borrows the caller's
// characters, so it may be used during the call but not kept.
std::string_view Sv(LPCSTR psz) { return psz ? std::string_view(psz) : std::string_view(); }

// Packs the loose font arguments of the FontEx members into one LOGFONT. The face name is not
// among them: it stays empty here and travels beside the structure as its own argument.
LOGFONT FontFields(LONG nHeight, LONG nWidth, LONG nEscapement, LONG nOrientation, LONG nWeight, SHORT bItalic,
                   SHORT bUnderline, SHORT cStrikeOut, SHORT nCharSet, SHORT nOutPrecision, SHORT nClipPrecision,
                   SHORT nQuality, SHORT nPitchAndFamily)
{
    LOGFONT lf{};
    lf.lfHeight = nHeight;
    lf.lfWidth = nWidth;
    lf.lfEscapement = nEscapement;
    lf.lfOrientation = nOrientation;
    lf.lfWeight = nWeight;
    // The shorts are cut to their low byte.
    lf.lfItalic = static_cast<BYTE>(bItalic);
    // An Automation TRUE of -1 becomes 255 and still counts as set, while a value such as 256 has
    // a zero low byte and becomes 0.
    lf.lfUnderline = static_cast<BYTE>(bUnderline);
    lf.lfStrikeOut = static_cast<BYTE>(cStrikeOut);
    // Character sets above 127 survive the cut, for example 134 stays 134.
    lf.lfCharSet = static_cast<BYTE>(nCharSet);
    lf.lfOutPrecision = static_cast<BYTE>(nOutPrecision);
    lf.lfClipPrecision = static_cast<BYTE>(nClipPrecision);
    lf.lfQuality = static_cast<BYTE>(nQuality);
    lf.lfPitchAndFamily = static_cast<BYTE>(nPitchAndFamily);
    return lf;
}

}  // namespace

// ---- the control's side -------------------------------------------------------

int CQuadrilleCtrl::ReportState::GetColumnCount() const { return m_grid.m_nColCount; }

// Goes through the control's setter instead of writing m_nColCount, which GetColumnCount reads
// directly.
void CQuadrilleCtrl::ReportState::SetColumnCount(int nCount) { m_grid.SetColCount(nCount); }

// The column index is checked against m_fields, not against m_nColCount, so a column that has no
// field entry reports width 0 instead of reading past the vector.
LONG CQuadrilleCtrl::ReportState::GetColumnWidth(int nCol) const
{
    return nCol >= 0 && nCol < static_cast<int>(m_grid.m_fields.size()) ? m_grid.m_fields[static_cast<size_t>(nCol)].nWidth
                                                                        : 0;
}

// Stores the number and nothing else: no layout and no redraw follow from here, so the caller asks
// for RedrawReport when the change must show. An index outside m_fields is ignored.
void CQuadrilleCtrl::ReportState::StoreColumnWidth(int nCol, LONG nWidth)
{
    if (nCol >= 0 && nCol < static_cast<int>(m_grid.m_fields.size()))
        m_grid.m_fields[static_cast<size_t>(nCol)].nWidth = nWidth;
}

// A column outside m_fields counts as not hidden; together with GetColumnWidth it then looks like
// a visible column of width 0.
bool CQuadrilleCtrl::ReportState::IsColumnHidden(int nCol) const
{
    return nCol >= 0 && nCol < static_cast<int>(m_grid.m_fields.size()) &&
           (m_grid.m_fields[static_cast<size_t>(nCol)].dwFlags & GF_HIDDEN) != 0;
}

int CQuadrilleCtrl::ReportState::GetFixedColumnCount() const { return m_grid.m_nFixedColCount; }

int CQuadrilleCtrl::ReportState::GetLeftColumn() const { return m_grid.m_nCurrentMinCol; }

int CQuadrilleCtrl::ReportState::GetBorderWidth() const { return m_grid.m_layout.nBorder; }

CRect CQuadrilleCtrl::ReportState::GetReportClientRect() const { return m_grid.m_layout.rcClient; }

// The body ends at the client's bottom, above the foot band while the
// designer shows it; before the first paint that is the client height.
LONG CQuadrilleCtrl::ReportState::GetBodyBottom() const
{
    LONG bottom = m_grid.m_layout.rcClient.Height();
    // Without a client height there is no limit yet. The largest LONG is returned, so that no
    // vertical position compares as lying below the body.
    if (bottom <= 0)
        return std::numeric_limits<LONG>::max();
    const mx::grid::CReportBand& foot = cells.Band(ReportBandId::Foot);
    // The foot takes room from the body only in design mode. With a client height of 400 and a
    // foot of 60 the body ends at 340 while the title is editable and at 400 otherwise.
    if (cells.GetGridTitleEditable() && foot.m_nHeight > 0)
        bottom -= foot.m_nHeight;
    // A foot taller than the client would give a negative bottom: 50 - 80 = -30 becomes 0.
    return std::max<LONG>(bottom, 0);
}

COLORREF CQuadrilleCtrl::ReportState::GetGridBackColor() const { return m_grid.m_crGridBackColor; }

void CQuadrilleCtrl::ReportState::RedrawReport()
{
    // m_layout keeps its own copy of the title band's height. It is brought up to date before the
    // repaint is requested, otherwise the next layout would work with the height from before the
    // change.
    m_grid.m_layout.nTitleHeight = cells.Band(ReportBandId::Title).m_nHeight;
    m_grid.InvalidateControl();
}

void CQuadrilleCtrl::ReportState::SetReportModified() { m_grid.SetModifiedFlag(); }

void CQuadrilleCtrl::ReportState::FireSelectTitleCell() { m_grid.FireSelectTitleCell(); }

HWND CQuadrilleCtrl::ReportState::GetReportWindow() const { return m_grid.m_hWnd; }

// The holder owns the ReportState through a plain pointer: it is created here, tied to this grid,
// and deleted in the destructor. The state works on the grid it was given, so it must not be used
// after that grid is gone.
CQuadrilleCtrl::ReportStateHolder::ReportStateHolder(CQuadrilleCtrl& grid) : m_pState(new ReportState(grid)) {}

CQuadrilleCtrl::ReportStateHolder::~ReportStateHolder() { delete m_pState; }

// Const members reach the report state through this too. The constness of the control does not
// extend through the holder's pointer, so the reference is a modifiable one, and a const member
// must take care itself not to change cells through it.
CQuadrilleCtrl::ReportState& CQuadrilleCtrl::Report() const { return *m_report.m_pState; }

// The event goes out without arguments, so a handler learns that a selection took place but not
// which cell it concerns.
void CQuadrilleCtrl::FireSelectTitleCell()
{
    FireGridEvent(kEventSelectTitleCell, nullptr, 0);
}

// ---- hooks of the table operations ------------------------------------------------

void CQuadrilleCtrl::CollectTitleEdges(std::vector<LONG>& edges) const { Report().cells.CollectTitleEdges(edges); }

// The namespace must be written out: inside the class the plain name finds this member, not the
// free function.
void CQuadrilleCtrl::SortTitleEdges(std::vector<LONG>& edges) const { mx::grid::SortTitleEdges(edges); }

void CQuadrilleCtrl::CollectBottomLineCells(std::vector<CRect>& list) const
{
    Report().cells.CollectBottomLineCells(list);
}

// Passes a column's width change on to the title cells, so that their edges can follow the
// columns.
void CQuadrilleCtrl::ShiftTitleForColumnWidth(LONG lCol, LONG lDelta)
{
    mx::grid::CReportCells& cells = Report().cells;
    cells.ShiftTitleForColumnWidth(lCol, lDelta);
    // While the user drags a column edge this is called with the drag still running, and the
    // record is left pending. Outside a drag there is no later moment to wait for, so it is
    // committed at once.
    if (!m_bColumnResizeDrag)
        cells.CommitPendingRecord();
}

// Finds the first title cell, in band order, whose right edge is at or beyond xRight. With right
// edges 80, 200 and 300 and xRight 150 the second cell answers; an edge of exactly 150 would also
// do. Band order decides, not the position on screen.
BOOL CQuadrilleCtrl::GetTitleCaptionReaching(LONG xRight, CString* pCaption) const
{
    const mx::grid::CReportBand& title = Report().cells.Band(ReportBandId::Title);
    for (int i = 0; i < title.GetCount(); ++i) {
        const GridTitleCell& c = *title.GetAt(i);
        if (c.rcCell.right >= xRight) {
            // A caller that needs just the yes or no may pass null. The caption is built from
            // pointer and length because the view from CellText need not end in a zero byte.
            if (pCaption)
                *pCaption = CString(mx::grid::CellText(c.szCaption, sizeof c.szCaption).data(),
                                    static_cast<int>(mx::grid::CellText(c.szCaption, sizeof c.szCaption).size()));
            return TRUE;
        }
    }
    // Without a match, or with an empty title band, *pCaption keeps what the caller had in it.
    return FALSE;
}

// ---- focus and cells ----------------------------------------------------------------

void CQuadrilleCtrl::SetOpFocus(BOOL bAtHead) { Report().cells.SetOpFocus(bAtHead); }

BOOL CQuadrilleCtrl::AddGridTitleCell(LPCSTR lpszName, LONG left, LONG top, LONG right, LONG bottom)
{
    return Report().cells.AddGridTitleCell(Sv(lpszName), left, top, right, bottom);
}

// Unlike most foot-named members this one does not pass through FootFocus: CReportCells has an add
// method for the foot, so the band does not have to be chosen by the focus here.
BOOL CQuadrilleCtrl::AddGridFootCell(LPCSTR lpszName, LONG left, LONG top, LONG right, LONG bottom)
{
    return Report().cells.AddGridFootCell(Sv(lpszName), left, top, right, bottom);
}

// The page head and page foot have add methods of their own as well, so the operation focus plays
// no part in this call.
BOOL CQuadrilleCtrl::AddPageHeadCell(LPCSTR lpszName, LONG left, LONG top, LONG right, LONG bottom)
{
    return Report().cells.AddPageHeadCell(Sv(lpszName), left, top, right, bottom);
}

BOOL CQuadrilleCtrl::AddPageFootCell(LPCSTR lpszName, LONG left, LONG top, LONG right, LONG bottom)
{
    return Report().cells.AddPageFootCell(Sv(lpszName), left, top, right, bottom);
}

// Title-named members act by the focus; their foot-named twins first set the
// focus to the foot and leave it there.
static CQuadrilleCtrl& FootFocus(CQuadrilleCtrl& grid)
{
    // FALSE selects the foot, as the parameter of SetOpFocus asks whether the operation is at the
    // head. Returning the grid lets the caller chain the title-named member, and the focus is set
    // before that member runs.
    grid.SetOpFocus(FALSE);
    return grid;
}

BOOL CQuadrilleCtrl::SetGridTitleCellCaption(LPCSTR lpszName, LPCSTR lpszContent)
{
    return Report().cells.SetGridTitleCellCaption(Sv(lpszName), Sv(lpszContent));
}

// The change of focus outlasts the call. After this, SetGridTitleCellCaption looks its name up in
// the foot until SetOpFocus(TRUE) is called.
BOOL CQuadrilleCtrl::SetGridFootCellCaption(LPCSTR lpszName, LPCSTR lpszContent)
{
    return FootFocus(*this).SetGridTitleCellCaption(lpszName, lpszContent);
}

// Page cells are addressed by an explicit band id. The page members therefore give the same result
// whatever the focus is, and do not move it here.
BOOL CQuadrilleCtrl::SetPageHeadCellCaption(LPCSTR lpszName, LPCSTR lpszContent)
{
    return Report().cells.SetPageCellCaption(ReportBandId::PageHead, Sv(lpszName), Sv(lpszContent));
}

BOOL CQuadrilleCtrl::SetPageFootCellCaption(LPCSTR lpszName, LPCSTR lpszContent)
{
    return Report().cells.SetPageCellCaption(ReportBandId::PageFoot, Sv(lpszName), Sv(lpszContent));
}

// Both names pass through Sv, so a null new name arrives as an empty name and not as a missing
// argument.
BOOL CQuadrilleCtrl::ChangeGridTitleCellName(LPCSTR lpszOldName, LPCSTR lpszNewName)
{
    return Report().cells.ChangeGridTitleCellName(Sv(lpszOldName), Sv(lpszNewName));
}

BOOL CQuadrilleCtrl::ChangeGridFootCellName(LPCSTR lpszOldName, LPCSTR lpszNewName)
{
    return FootFocus(*this).ChangeGridTitleCellName(lpszOldName, lpszNewName);
}

BOOL CQuadrilleCtrl::ChangePageHeadCellName(LPCSTR lpszOldName, LPCSTR lpszNewName)
{
    return Report().cells.ChangePageCellName(ReportBandId::PageHead, Sv(lpszOldName), Sv(lpszNewName));
}

BOOL CQuadrilleCtrl::ChangePageFootCellName(LPCSTR lpszOldName, LPCSTR lpszNewName)
{
    return Report().cells.ChangePageCellName(ReportBandId::PageFoot, Sv(lpszOldName), Sv(lpszNewName));
}

// lOption picks which of the cell's widths is meant. It is handed on unchecked, and the setter and
// getter of a band must be given the same option to speak of the same width.
BOOL CQuadrilleCtrl::SetGridTitleSomeWidth(LPCSTR lpszName, LONG lOption, LONG lWidth)
{
    return Report().cells.SetGridTitleSomeWidth(Sv(lpszName), lOption, lWidth);
}

BOOL CQuadrilleCtrl::SetGridFootSomeWidth(LPCSTR lpszName, LONG lOption, LONG lWidth)
{
    return FootFocus(*this).SetGridTitleSomeWidth(lpszName, lOption, lWidth);
}

BOOL CQuadrilleCtrl::SetPageHeadCellSomeWidth(LPCSTR lpszName, LONG lOption, LONG lWidth)
{
    return Report().cells.SetPageCellSomeWidth(ReportBandId::PageHead, Sv(lpszName), lOption, lWidth);
}

BOOL CQuadrilleCtrl::SetPageFootCellSomeWidth(LPCSTR lpszName, LONG lOption, LONG lWidth)
{
    return Report().cells.SetPageCellSomeWidth(ReportBandId::PageFoot, Sv(lpszName), lOption, lWidth);
}

// The colour is handed on as the OLE_COLOR it came in as. No translation to an RGB value takes
// place at this level, so a system colour index is still an index when it reaches CReportCells.
BOOL CQuadrilleCtrl::SetGridTitleCellSomeColor(LPCSTR lpszName, LONG lOption, OLE_COLOR crColor)
{
    return Report().cells.SetGridTitleCellSomeColor(Sv(lpszName), lOption, crColor);
}

BOOL CQuadrilleCtrl::SetGridFootCellSomeColor(LPCSTR lpszName, LONG lOption, OLE_COLOR crColor)
{
    return FootFocus(*this).SetGridTitleCellSomeColor(lpszName, lOption, crColor);
}

BOOL CQuadrilleCtrl::SetPageHeadCellSomeColor(LPCSTR lpszName, LONG lOption, OLE_COLOR crColor)
{
    return Report().cells.SetPageCellSomeColor(ReportBandId::PageHead, Sv(lpszName), lOption, crColor);
}

BOOL CQuadrilleCtrl::SetPageFootCellSomeColor(LPCSTR lpszName, LONG lOption, OLE_COLOR crColor)
{
    return Report().cells.SetPageCellSomeColor(ReportBandId::PageFoot, Sv(lpszName), lOption, crColor);
}

// lAlign is handed on as it is. A new cell starts with 37, which is 1 + 4 + 32: DT_CENTER,
// DT_VCENTER and DT_SINGLELINE.
BOOL CQuadrilleCtrl::SetGridTitleCellAlign(LPCSTR lpszName, LONG lAlign)
{
    return Report().cells.SetGridTitleCellAlign(Sv(lpszName), lAlign);
}

BOOL CQuadrilleCtrl::SetGridFootCellAlign(LPCSTR lpszName, LONG lAlign)
{
    return FootFocus(*this).SetGridTitleCellAlign(lpszName, lAlign);
}

BOOL CQuadrilleCtrl::SetPageHeadCellAlign(LPCSTR lpszName, LONG lAlign)
{
    return Report().cells.SetPageCellAlign(ReportBandId::PageHead, Sv(lpszName), lAlign);
}

BOOL CQuadrilleCtrl::SetPageFootCellAlign(LPCSTR lpszName, LONG lAlign)
{
    return Report().cells.SetPageCellAlign(ReportBandId::PageFoot, Sv(lpszName), lAlign);
}

BOOL CQuadrilleCtrl::SetGridTitleCellPosition(LPCSTR lpszName, LONG left, LONG top, LONG right, LONG bottom)
{
    return Report().cells.SetGridTitleCellPosition(Sv(lpszName), left, top, right, bottom);
}

// The four numbers go through in the same order as for a title cell, but a foot cell's vertical
// values count upward from the bottom, so they cannot be copied unchanged from a title cell that
// should look the same.
BOOL CQuadrilleCtrl::SetGridFootCellPosition(LPCSTR lpszName, LONG left, LONG top, LONG right, LONG bottom)
{
    return FootFocus(*this).SetGridTitleCellPosition(lpszName, left, top, right, bottom);
}

BOOL CQuadrilleCtrl::SetPageHeadCellCellPosition(LPCSTR lpszName, LONG left, LONG top, LONG right, LONG bottom)
{
    return Report().cells.SetPageCellPosition(ReportBandId::PageHead, Sv(lpszName), left, top, right, bottom);
}

BOOL CQuadrilleCtrl::SetPageFootCellCellPosition(LPCSTR lpszName, LONG left, LONG top, LONG right, LONG bottom)
{
    return Report().cells.SetPageCellPosition(ReportBandId::PageFoot, Sv(lpszName), left, top, right, bottom);
}

// The pointer is passed on without a check here, unlike the string arguments, which Sv makes safe
// against null.
BOOL CQuadrilleCtrl::SetGridTitleCellFont(LPCSTR lpszName, const LOGFONT* lpFont)
{
    return Report().cells.SetGridTitleCellFont(Sv(lpszName), lpFont);
}

BOOL CQuadrilleCtrl::SetGridFootCellFont(LPCSTR lpszName, const LOGFONT* lpFont)
{
    return FootFocus(*this).SetGridTitleCellFont(lpszName, lpFont);
}

BOOL CQuadrilleCtrl::SetPageHeadCellFont(LPCSTR lpszName, const LOGFONT* lpFont)
{
    return Report().cells.SetPageCellFont(ReportBandId::PageHead, Sv(lpszName), lpFont);
}

BOOL CQuadrilleCtrl::SetPageFootCellFont(LPCSTR lpszName, const LOGFONT* lpFont)
{
    return Report().cells.SetPageCellFont(ReportBandId::PageFoot, Sv(lpszName), lpFont);
}

// For callers that cannot supply a LOGFONT, such as script clients. FontFields builds the
// structure, and the face name goes separately because its field in that structure is empty.
BOOL CQuadrilleCtrl::SetGridTitleCellFontEx(LPCSTR lpszName, LONG nHeight, LONG nWidth, LONG nEscapement,
                                            LONG nOrientation, LONG nWeight, SHORT bItalic, SHORT bUnderline,
                                            SHORT cStrikeOut, SHORT nCharSet, SHORT nOutPrecision,
                                            SHORT nClipPrecision, SHORT nQuality, SHORT nPitchAndFamily,
                                            LPCSTR lpszFacename)
{
    return Report().cells.SetGridTitleCellFontEx(
        Sv(lpszName),
        FontFields(nHeight, nWidth, nEscapement, nOrientation, nWeight, bItalic, bUnderline, cStrikeOut, nCharSet,
                   nOutPrecision, nClipPrecision, nQuality, nPitchAndFamily),
        Sv(lpszFacename));
}

// Passes the raw arguments on instead of building a LOGFONT here, so the conversion takes place
// once, in the title-named member. A change to the argument order must be made in both.
BOOL CQuadrilleCtrl::SetGridFootCellFontEx(LPCSTR lpszName, LONG nHeight, LONG nWidth, LONG nEscapement,
                                           LONG nOrientation, LONG nWeight, SHORT bItalic, SHORT bUnderline,
                                           SHORT cStrikeOut, SHORT nCharSet, SHORT nOutPrecision, SHORT nClipPrecision,
                                           SHORT nQuality, SHORT nPitchAndFamily, LPCSTR lpszFacename)
{
    return FootFocus(*this).SetGridTitleCellFontEx(lpszName, nHeight, nWidth, nEscapement, nOrientation, nWeight, bItalic,
                                                   bUnderline, cStrikeOut, nCharSet, nOutPrecision, nClipPrecision, nQuality,
                                                   nPitchAndFamily, lpszFacename);
}

// With no title-named member to forward to, the page version converts the font arguments itself
// and names its band.
BOOL CQuadrilleCtrl::SetPageHeadCellFontEx(LPCSTR lpszName, LONG nHeight, LONG nWidth, LONG nEscapement,
                                           LONG nOrientation, LONG nWeight, SHORT bItalic, SHORT bUnderline,
                                           SHORT cStrikeOut, SHORT nCharSet, SHORT nOutPrecision, SHORT nClipPrecision,
                                           SHORT nQuality, SHORT nPitchAndFamily, LPCSTR lpszFacename)
{
    return Report().cells.SetPageCellFontEx(
        ReportBandId::PageHead, Sv(lpszName),
        FontFields(nHeight, nWidth, nEscapement, nOrientation, nWeight, bItalic, bUnderline, cStrikeOut, nCharSet,
                   nOutPrecision, nClipPrecision, nQuality, nPitchAndFamily),
        Sv(lpszFacename));
}

BOOL CQuadrilleCtrl::SetPageFootCellFontEx(LPCSTR lpszName, LONG nHeight, LONG nWidth, LONG nEscapement,
                                           LONG nOrientation, LONG nWeight, SHORT bItalic, SHORT bUnderline,
                                           SHORT cStrikeOut, SHORT nCharSet, SHORT nOutPrecision, SHORT nClipPrecision,
                                           SHORT nQuality, SHORT nPitchAndFamily, LPCSTR lpszFacename)
{
    return Report().cells.SetPageCellFontEx(
        ReportBandId::PageFoot, Sv(lpszName),
        FontFields(nHeight, nWidth, nEscapement, nOrientation, nWeight, bItalic, bUnderline, cStrikeOut, nCharSet,
                   nOutPrecision, nClipPrecision, nQuality, nPitchAndFamily),
        Sv(lpszFacename));
}

// Answers for the band that has the focus, which can be the foot, in spite of the name.
LONG CQuadrilleCtrl::GetGridTitleCellAlign(LPCSTR lpszName)
{
    return Report().cells.GetGridTitleCellAlign(Sv(lpszName));
}

// Even this query moves the focus to the foot and leaves it there. That is why the foot getters
// built on FootFocus cannot be const, while the page getters are.
LONG CQuadrilleCtrl::GetGridFootCellAlign(LPCSTR lpszName) { return FootFocus(*this).GetGridTitleCellAlign(lpszName); }

// Can be const because the band is named in the call and no focus has to be set first.
LONG CQuadrilleCtrl::GetPageHeadCellAlign(LPCSTR lpszName) const
{
    return Report().cells.GetPageCellAlign(ReportBandId::PageHead, Sv(lpszName));
}

LONG CQuadrilleCtrl::GetPageFootCellAlign(LPCSTR lpszName) const
{
    return Report().cells.GetPageCellAlign(ReportBandId::PageFoot, Sv(lpszName));
}

CString CQuadrilleCtrl::GetGridTitleCellCaption(LPCSTR lpszName)
{
    return Report().cells.GetGridTitleCellCaption(Sv(lpszName));
}

CString CQuadrilleCtrl::GetGridFootCellCaption(LPCSTR lpszName) { return FootFocus(*this).GetGridTitleCellCaption(lpszName); }

CString CQuadrilleCtrl::GetPageHeadCellCaption(LPCSTR lpszName) const
{
    return Report().cells.GetPageCellCaption(ReportBandId::PageHead, Sv(lpszName));
}

CString CQuadrilleCtrl::GetPageFootCellCaption(LPCSTR lpszName) const
{
    return Report().cells.GetPageCellCaption(ReportBandId::PageFoot, Sv(lpszName));
}

BOOL CQuadrilleCtrl::GetGridTitleCellPosition(LPCSTR lpszName, LONG* pLeft, LONG* pTop, LONG* pRight, LONG* pBottom)
{
    return Report().cells.GetGridTitleCellPosition(Sv(lpszName), pLeft, pTop, pRight, pBottom);
}

// A caller that reads foot positions in between title edits has to set the focus back to the head
// before the next title-named call.
BOOL CQuadrilleCtrl::GetGridFootCellPosition(LPCSTR lpszName, LONG* pLeft, LONG* pTop, LONG* pRight, LONG* pBottom)
{
    return FootFocus(*this).GetGridTitleCellPosition(lpszName, pLeft, pTop, pRight, pBottom);
}

BOOL CQuadrilleCtrl::GetPageHeadCellCellPosition(LPCSTR lpszName, LONG* pLeft, LONG* pTop, LONG* pRight,
                                                 LONG* pBottom) const
{
    return Report().cells.GetPageCellPosition(ReportBandId::PageHead, Sv(lpszName), pLeft, pTop, pRight, pBottom);
}

BOOL CQuadrilleCtrl::GetPageFootCellCellPosition(LPCSTR lpszName, LONG* pLeft, LONG* pTop, LONG* pRight,
                                                 LONG* pBottom) const
{
    return Report().cells.GetPageCellPosition(ReportBandId::PageFoot, Sv(lpszName), pLeft, pTop, pRight, pBottom);
}

LONG CQuadrilleCtrl::GetGridTitleSomeWidth(LPCSTR lpszName, LONG lOption)
{
    return Report().cells.GetGridTitleSomeWidth(Sv(lpszName), lOption);
}

LONG CQuadrilleCtrl::GetGridFootSomeWidth(LPCSTR lpszName, LONG lOption)
{
    return FootFocus(*this).GetGridTitleSomeWidth(lpszName, lOption);
}

LONG CQuadrilleCtrl::GetPageHeadCellSomeWidth(LPCSTR lpszName, LONG lOption) const
{
    return Report().cells.GetPageCellSomeWidth(ReportBandId::PageHead, Sv(lpszName), lOption);
}

LONG CQuadrilleCtrl::GetPageFootCellSomeWidth(LPCSTR lpszName, LONG lOption) const
{
    return Report().cells.GetPageCellSomeWidth(ReportBandId::PageFoot, Sv(lpszName), lOption);
}

// The colour comes back as a plain LONG, and lOption selects the colour as it does in the matching
// setter.
LONG CQuadrilleCtrl::GetGridTitleCellSomeColor(LPCSTR lpszName, LONG lOption)
{
    return Report().cells.GetGridTitleCellSomeColor(Sv(lpszName), lOption);
}

LONG CQuadrilleCtrl::GetGridFootCellSomeColor(LPCSTR lpszName, LONG lOption)
{
    return FootFocus(*this).GetGridTitleCellSomeColor(lpszName, lOption);
}

LONG CQuadrilleCtrl::GetPageHeadCellSomeColor(LPCSTR lpszName, LONG lOption) const
{
    return Report().cells.GetPageCellSomeColor(ReportBandId::PageHead, Sv(lpszName), lOption);
}

LONG CQuadrilleCtrl::GetPageFootCellSomeColor(LPCSTR lpszName, LONG lOption) const
{
    return Report().cells.GetPageCellSomeColor(ReportBandId::PageFoot, Sv(lpszName), lOption);
}

// Gives access to the record itself through a pointer. A write through it runs none of the
// setters, so the caller has to see to the redraw and the modified mark. The text fields have
// fixed sizes; CopyCellText fills them within their bounds.
GridTitleCell* CQuadrilleCtrl::GetGridTitleCellByName(LPCSTR lpszName) const
{
    return Report().cells.GetGridTitleCellByName(Sv(lpszName));
}

// Uses a lookup made for the foot instead of FootFocus, so this member can be const and sets no
// focus, unlike GetGridFootCellFont.
GridTitleCell* CQuadrilleCtrl::GetGridFootCellByName(LPCSTR lpszName) const
{
    return Report().cells.GetGridFootCellByName(Sv(lpszName));
}

BOOL CQuadrilleCtrl::GetGridTitleCellFont(LPCSTR lpszName, LOGFONT* lpFont) const
{
    return Report().cells.GetGridTitleCellFont(Sv(lpszName), lpFont);
}

BOOL CQuadrilleCtrl::GetGridFootCellFont(LPCSTR lpszName, LOGFONT* lpFont)
{
    return FootFocus(*this).GetGridTitleCellFont(lpszName, lpFont);
}

// Lets a caller walk through the cells by index. An empty result is not enough to tell a cell
// without a name from an index without a cell; pbFound makes that difference and may be null when
// it does not matter.
CString CQuadrilleCtrl::GetGridTitleCellName(LONG iIndex, BOOL* pbFound) const
{
    CString name;
    const bool found = Report().cells.GetGridTitleCellName(iIndex, name);
    if (pbFound)
        *pbFound = found ? TRUE : FALSE;
    return name;
}

BOOL CQuadrilleCtrl::GetGridTitleEditable() const { return Report().cells.GetGridTitleEditable(); }

// Switches design mode. The cells' own flag, the designer's permission to drag separators and the
// remembered hits are kept in step here, so the mode should be changed through this member and not
// on the cells alone.
void CQuadrilleCtrl::SetGridTitleEditable(BOOL bNew)
{
    Report().cells.SetGridTitleEditable(bNew);
    // Any non-zero argument is stored as TRUE.
    Report().designer.m_bSeparatorDragEnabled = bNew ? TRUE : FALSE;
    // Nothing found by an earlier cursor request in design mode stays armed.
    Report().designer.ClearHits();
}

BOOL CQuadrilleCtrl::GetSaveGridTitleToFile() const { return Report().cells.GetSaveGridTitleToFile(); }

void CQuadrilleCtrl::SetSaveGridTitleToFile(BOOL bNew) { Report().cells.SetSaveGridTitleToFile(bNew); }

// ---- blobs and files ------------------------------------------------------------------

HGLOBAL CQuadrilleCtrl::GetGridTitleData() const { return Report().cells.GetGridTitleData(); }

// The caller has to free the returned handle when done. ReleaseGridTitleData serves for foot data
// too, because it does nothing specific to the title.
HGLOBAL CQuadrilleCtrl::GetGridFootData() const { return Report().cells.GetGridFootData(); }

// Frees a block that GetGridTitleData or GetGridFootData returned; the handle must not be used
// afterwards. A null handle is accepted, and the answer is TRUE in every case.
BOOL CQuadrilleCtrl::ReleaseGridTitleData(HGLOBAL hHandle)
{
    if (hHandle)
        ::GlobalFree(hHandle);
    return TRUE;
}

void CQuadrilleCtrl::SetGridTitleData(HGLOBAL hTitleData)
{
    Report().cells.SetGridTitleData(hTitleData);
    // The new data can change the height of the title band, so the layout's copy is taken again
    // after the cells have been replaced. No repaint is requested at this level.
    m_layout.nTitleHeight = Report().cells.Band(ReportBandId::Title).m_nHeight;
}

// The foot needs no such refresh here: GetBodyBottom reads the foot band's height directly each
// time.
void CQuadrilleCtrl::SetGridFootData(HGLOBAL hFootData) { Report().cells.SetGridFootData(hFootData); }

BOOL CQuadrilleCtrl::ReadTitleBlob(const void* pData, SIZE_T nBytes)
{
    // The blob is binary, so its length is given explicitly and zero bytes inside it do not end
    // it. A null pointer is read as an empty blob whatever nBytes says, which keeps the view from
    // claiming bytes that do not exist.
    const BOOL ok = Report().cells.ReadTitleBlob(
        std::string_view(static_cast<const char*>(pData), pData ? static_cast<size_t>(nBytes) : 0));
    // Done whether or not the read succeeded, so the layout agrees with whatever height the band
    // has now.
    m_layout.nTitleHeight = Report().cells.Band(ReportBandId::Title).m_nHeight;
    return ok;
}

// Builds its view like ReadTitleBlob, with a null pointer counting as length 0.
BOOL CQuadrilleCtrl::ReadFootBlob(const void* pData, SIZE_T nBytes)
{
    return Report().cells.ReadFootBlob(
        std::string_view(static_cast<const char*>(pData), pData ? static_cast<size_t>(nBytes) : 0));
}

// File names are handed on as plain pointers and not through Sv, so here a null stays a null.
BOOL CQuadrilleCtrl::SaveGridTitle(LPCSTR lpszFileName) const { return Report().cells.SaveGridTitle(lpszFileName); }

BOOL CQuadrilleCtrl::LoadGridTitleFromFile(LPCSTR lpszFileName)
{
    return Report().cells.LoadGridTitleFromFile(lpszFileName);
}

BOOL CQuadrilleCtrl::LoadGridFootFromFile(LPCSTR lpszFileName)
{
    return Report().cells.LoadGridFootFromFile(lpszFileName);
}

void CQuadrilleCtrl::ClearReportBand(int nBand)
{
    // The position in this table is the number callers pass: 0 title, 1 foot, 2 page head, 3 page
    // foot. Reordering the entries would make existing callers clear a different band, while the
    // numeric values of the enumeration do not matter.
    static constexpr ReportBandId kBands[] = {ReportBandId::Title, ReportBandId::Foot, ReportBandId::PageHead,
                                              ReportBandId::PageFoot};
    // A number such as -1 or 4 is ignored, without a redraw. The check must come before the table
    // is indexed.
    if (nBand < 0 || nBand >= static_cast<int>(std::size(kBands)))
        return;
    Report().cells.ClearBand(kBands[nBand]);
    // Besides the repaint this refreshes the layout's title height, which clearing the title may
    // have changed.
    Report().RedrawReport();
}

// ---- drawing ------------------------------------------------------------------------------

void CQuadrilleCtrl::DrawTitleBand(CDC& dc) const { Report().cells.DrawTitleBand(dc); }

// Const, as drawing reads the cells through Report() and leaves the control's own fields alone.
void CQuadrilleCtrl::DrawFootBand(CDC& dc) const { Report().cells.DrawFootBand(dc); }

// Supplies the control's border width to the free function of the same name, which the caller of
// this member does not have to know. The namespace is needed because the member hides that
// function.
void CQuadrilleCtrl::DrawTitleCell(const GridTitleCell& cell, CDC& dc, int dx, float scale, BOOL bPreview,
                                   CRgn* pRegion) const
{
    mx::grid::DrawTitleCell(cell, dc, dx, scale, bPreview != FALSE, pRegion, static_cast<int>(m_layout.nBorder));
}

// Takes a clip rectangle in addition to what a title cell needs, because a foot cell is placed
// from the bottom and dx alone does not fix its place.
void CQuadrilleCtrl::DrawFootCell(const GridTitleCell& cell, CDC& dc, int dx, const CRect& rcClip, float scale,
                                  BOOL bPreview, CRgn* pRegion) const
{
    mx::grid::DrawFootCell(cell, dc, dx, rcClip, scale, bPreview != FALSE, pRegion,
                           static_cast<int>(m_layout.nBorder));
}

void CQuadrilleCtrl::DrawCellHandles(const GridTitleCell& cell, CDC& dc, int dx, BOOL bPrimary) const
{
    const mx::grid::CReportCells& cells = Report().cells;
    const int B = static_cast<int>(m_layout.nBorder);
    // The band is asked with the cell's address, so the record held by the band must be passed,
    // not a copy. Any cell that is not found in the foot is placed by the title rule.
    const bool foot = cells.Band(ReportBandId::Foot).Contains(&cell);
    // The handles need the same rectangle as the cell itself. The foot version needs the client
    // rectangle to count upward from its bottom; the title version manages with the shift and the
    // border.
    const CRect r = foot ? mx::grid::FootCellScreenRect(cell, dx, m_layout.rcClient, B)
                         : mx::grid::TitleCellScreenRect(cell, dx, B);
    mx::grid::DrawCellHandles(r, dc, bPrimary != FALSE);
}

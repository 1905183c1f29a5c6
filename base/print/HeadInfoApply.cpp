// The shared print-head description applied to a grid or a spreadsheet: the
// control fitted into the head's placeholder, one titled column per head
// column, and the head's columns cleared for the next window.
#include <algorithm>
#include <cstring>
#include <set>
#include <string>

#include "MxCodePage.h"
#include "MxGridControl.h"
#include "MxbaseGlobals.h"

namespace {

constexpr LONG kTitleText = 8;  // EnumRPTOPTION Text
constexpr COLORREF kTitleColor = RGB(128, 0, 128);
constexpr COLORREF kSheetHeadColor = RGB(113, 0, 113);
constexpr LONG kClearReportHead = 1;  // EnumOPERATE OP_CLEAR_RPTHEAD
constexpr LONG kHeadHeight = 30;
constexpr int kTemplateTitleCells = 21;

LOGFONT HeaderFont()
{
    LOGFONT lf{};
    lf.lfHeight = 12;
    lf.lfWeight = FW_NORMAL;
    lf.lfCharSet = DEFAULT_CHARSET;
    std::strcpy(lf.lfFaceName, "宋体");
    return lf;
}

// Moves the control onto its placeholder in the placeholder's dialog, a
// little inside the frame, and forgets the placeholder.
void FitToHolder(CWnd* pCtl, _HeadInfo* pHead)
{
    if (!pHead->nHolderId || !pHead->pHolderDlg)
        return;
    if (CWnd* holder = pHead->pHolderDlg->GetDlgItem(static_cast<int>(pHead->nHolderId)); holder && pCtl->GetSafeHwnd()) {
        CRect rc;
        holder->GetWindowRect(&rc);
        pHead->pHolderDlg->ScreenToClient(&rc);
        rc.left += 3, rc.top += 8, rc.right -= 4, rc.bottom -= 3;
        pCtl->MoveWindow(&rc);
        pCtl->Invalidate();
    }
    pHead->nHolderId = 0;
    pHead->pHolderDlg = nullptr;
}

bool HasColumns(const _HeadInfo* pHead) { return pHead->nColCount > 0 && pHead->pnColWidth && pHead->ppszColTitle; }

void ClearColumns(_HeadInfo* pHead)
{
    pHead->nColCount = 0;
    pHead->pnColWidth = nullptr;
    pHead->ppszColTitle = nullptr;
}

std::string Title(const _HeadInfo* pHead, int i) { return pHead->ppszColTitle[i] ? pHead->ppszColTitle[i] : ""; }

// The head's face, cut to its field whatever the caller left in it.
std::string FaceName(const _HeadInfo* pHead)
{
    const char* end = static_cast<const char*>(std::memchr(pHead->szFontName, 0, sizeof pHead->szFontName));
    const std::string face(pHead->szFontName, end ? static_cast<std::size_t>(end - pHead->szFontName) : sizeof pHead->szFontName);
    return mx::CutBytes(face, sizeof pHead->szFontName - 1);
}

}  // namespace

int SetGridHdr(CMxGrid* pGrid, _HeadInfo* pHead)
{
    if (!pGrid || !pHead)
        return 0;
    pGrid->Operate(kClearReportHead);
    if (pHead->nColCount > 0) {
        pGrid->SetColCount(0);
        pGrid->SetColCount(pHead->nColCount);
    }
    pGrid->SetRowCount(0);
    FitToHolder(pGrid, pHead);
    if (!HasColumns(pHead))
        return 0;
    pHead->byRowHeight = kHeadHeight;
    pGrid->SetReadOnly(TRUE);
    pGrid->SetOpFocus(TRUE);
    const LOGFONT font = HeaderFont();
    std::set<std::string> used;
    LONG x = 0;
    for (int i = 0; i < pHead->nColCount; ++i) {
        const LONG w = pHead->pnColWidth[i];
        const std::string title = Title(pHead, i);
        // Cells are named after their titles; a title met before (or one the
        // grid refuses as a name) gets a name of its own, so that every
        // column keeps its title cell.
        pGrid->SetFieldCMStr(i, " ");
        pGrid->SetColumnWidth(i, w);  // before the cell: the grid moves cells right of a changed width
        std::string name = title;
        if (used.count(name) || !pGrid->AddGridTitleCell(name.c_str(), x, 0, x + w, kHeadHeight)) {
            name = "Item" + std::to_string(i);
            pGrid->AddGridTitleCell(name.c_str(), x, 0, x + w, kHeadHeight);
        }
        used.insert(name);
        pGrid->SetGridTitleCellCaption(name.c_str(), title.c_str());
        pGrid->SetGridTitleCellSomeColor(name.c_str(), kTitleText, static_cast<LONG>(kTitleColor));
        pGrid->SetGridTitleCellFont(name.c_str(), &font);
        x += w;
    }
    pGrid->SetOpFocus(FALSE);
    ClearColumns(pHead);
    return 1;
}

int SetGridHdr(CMxGrid* pGrid, _HeadInfo* pHead, CString strTemplate)
{
    if (!pGrid || !pHead)
        return 0;
    // A template that does not load leaves the grid as it was: 0.
    BOOL loaded = FALSE;
    try {
        loaded = pGrid->LoadReportTemplateFromFile(strTemplate);
    } catch (CException* e) {
        e->Delete();
    }
    if (!loaded)
        return 0;
    FitToHolder(pGrid, pHead);
    const LONG cols = pGrid->GetColCount();
    const LOGFONT font = HeaderFont();
    pGrid->SetOpFocus(TRUE);
    for (int i = 0; i < kTemplateTitleCells; ++i) {
        CString name;
        name.Format("Item%d", i);
        if (i < cols)
            pGrid->SetFieldCMStr(i, " ");
        pGrid->SetGridTitleCellSomeColor(name, kTitleText, static_cast<LONG>(kTitleColor));
        pGrid->SetGridTitleCellFont(name, &font);
    }
    pGrid->SetOpFocus(FALSE);
    return 1;
}

int SetVCF1Hdr(CVCF1* pVcf, _HeadInfo* pHead)
{
    if (!pVcf || !pHead)
        return 0;
    const std::string face = FaceName(pHead);
    const SHORT size = pHead->byFontSize;
    // The column headings carry the titles: white, in the head's font and
    // the title colour.
    pVcf->SetHeadingMode(FALSE, FALSE, TRUE);
    pVcf->SetPattern(1, static_cast<LONG>(RGB(255, 255, 255)), static_cast<LONG>(RGB(255, 255, 255)));
    pVcf->SetFont(face.c_str(), size, FALSE, FALSE, FALSE, FALSE, static_cast<LONG>(kSheetHeadColor), FALSE, FALSE);
    const LONG rowHeight = pVcf->GetRowHeightDefault();
    pVcf->SetRowHeightDefault(rowHeight * pHead->byRowHeight / 10);
    pVcf->SetDefaultFont(face.c_str(), size);
    pVcf->SetDisplaySwitch(kSheetDispSetting26, FALSE);
    pVcf->SetDisplaySwitch(kSheetDispSetting27, FALSE);
    pVcf->SetSelection(-1, -1, -1, -1);
    pVcf->SetAlignment(1, TRUE, 2, 0);
    if (pHead->nColCount > 0)
        pVcf->SetMaxCol(pHead->nColCount);
    FitToHolder(pVcf, pHead);
    if (!HasColumns(pHead))
        return 0;
    const LONG unit = pVcf->GetColWidth(1) / 10;
    pVcf->SetShowColHeading(TRUE);
    for (int i = 1; i <= pHead->nColCount; ++i) {
        pVcf->SetColWidth(i, unit * pHead->pnColWidth[i - 1]);
        pVcf->SetColText(i, Title(pHead, i - 1).c_str());
    }
    ClearColumns(pHead);
    return 1;
}

int SetSheetHead(CVCF1& sheet, CWnd* pDlg, UINT nFrame, int nCols, const char* const* ppszTitles, int* pnWidths,
                 BYTE byRowHeight)
{
    _HeadInfo head{};
    head.byRowHeight = byRowHeight;
    std::strcpy(head.szFontName, "宋体");
    head.byFontSize = 9;
    head.nColCount = nCols;
    head.pnColWidth = pnWidths;
    head.ppszColTitle = const_cast<char**>(ppszTitles);
    head.nHolderId = nFrame;
    head.pHolderDlg = pDlg;
    return SetVCF1Hdr(&sheet, &head);
}

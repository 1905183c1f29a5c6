// Printing a ledger grid: the page-head title, subtitle and corner cells, the
// foot with unit, operator and print date, the print call, and moving the
// corner and foot cells to the edges of the printable width.
#include <algorithm>
#include <cstring>

#include "GridEdgeCells.h"
#include "MxGridControl.h"
#include "PrintTextsInt.h"
#include "ReportAlign.h"

namespace {

constexpr LONG kOptionFootHeight = 18;  // EnumOPTION OP_PRTFOOTHEIGHT

using mxgrid::kGridFoot;
using mxgrid::kPageFoot;
using mxgrid::kPageHead;

LOGFONT Font(LPCSTR face, LONG height, LONG weight = FW_NORMAL) { return mxgrid::PrintFont(face, height, weight); }

void EdgeCell(CMxGrid* pGrid, const mxgrid::EdgeBand& band, LPCSTR name, LPCSTR text, const RECT& rc, UINT align,
              const LOGFONT* font)
{
    mxgrid::AddEdgeCell(pGrid, band, name, text, rc, static_cast<LONG>(align), font);
}

RECT Rect(LONG l, LONG t, LONG r, LONG b) { return RECT{l, t, r, b}; }

// The subtitle's band above the grid: one line in 45..32; a subtitle of more
// lines ("截止日期…\n\n姓名：…") reaches down towards the grid's top edge, a
// line of 15 each, so that none of its lines is cut off.
RECT SubtitleRect(const CString& strSubTitle)
{
    LONG lines = 1;
    for (int i = 0; i < strSubTitle.GetLength(); ++i)
        lines += strSubTitle[i] == '\n' ? 1 : 0;
    return Rect(0, 45, 140, lines > 1 ? std::max<LONG>(0, 45 - 15 * lines) : 32);
}

// The printable width's left and right edges (first and third of the
// grid's print scale), false when the grid gives none.
bool PrintableEdges(CMxGrid* pGrid, LONG& left, LONG& right)
{
    const RECT* scale = pGrid->GetPrintScale();
    if (!scale)
        return false;
    left = scale->left, right = scale->right;
    return true;
}

// Moves a cell horizontally so that one of its edges lands on x, keeping
// its width, top and bottom.
using GetPos = BOOL (CMxGrid::*)(LPCSTR, LONG*, LONG*, LONG*, LONG*);
using SetPos = BOOL (CMxGrid::*)(LPCSTR, LONG, LONG, LONG, LONG);
void MoveCell(CMxGrid* pGrid, GetPos get, SetPos set, LPCSTR name, LONG x, bool byRightEdge)
{
    LONG l = 0, t = 0, r = 0, b = 0;
    if (!(pGrid->*get)(name, &l, &t, &r, &b))
        return;
    const LONG w = r - l;
    const LONG nl = byRightEdge ? x - w : x;
    (pGrid->*set)(name, nl, t, nl + w, b);
}

// The corner cells to the printable edges; with withMid the foot's middle
// cell too. The foot's right cell keeps the left cell's indent d.
void Reanchor(CMxGrid* pGrid, bool withMid)
{
    LONG left = 0, right = 0;
    if (!pGrid || !PrintableEdges(pGrid, left, right))
        return;
    MoveCell(pGrid, &CMxGrid::GetPageHeadCellCellPosition, &CMxGrid::SetPageHeadCellCellPosition, "topleft", left, false);
    MoveCell(pGrid, &CMxGrid::GetPageHeadCellCellPosition, &CMxGrid::SetPageHeadCellCellPosition, "topright", right, true);
    LONG fl = 0, ft = 0, fr = 0, fb = 0;
    if (!pGrid->GetGridFootCellPosition("footleft", &fl, &ft, &fr, &fb))
        return;
    const LONG d = fl - left;
    MoveCell(pGrid, &CMxGrid::GetGridFootCellPosition, &CMxGrid::SetGridFootCellPosition, "footright", right + d, true);
    if (withMid) {
        LONG ml = 0, mt = 0, mr = 0, mb = 0;
        if (pGrid->GetGridFootCellPosition("footMid", &ml, &mt, &mr, &mb))
            MoveCell(pGrid, &CMxGrid::GetGridFootCellPosition, &CMxGrid::SetGridFootCellPosition, "footMid",
                     fl + (right - left) / 2 + (mr - ml) / 2, true);
    }
}

// The print call; a grid that cannot print reports it by its own message,
// so a failure here only ends the command.
void Print(CMxGrid* pGrid, int nPreview)
{
    try {
        pGrid->PrintGrid(nPreview != 0, TRUE);
    } catch (CException* e) {
        e->Delete();
    }
}

}  // namespace

void CMxGridControl::AddEdgeCell(CMxGrid* pGrid, int nHead, CString strName, CString strText, RECT rect, UINT nAlign,
                                 LOGFONT* pFont)
{
    EdgeCell(pGrid, nHead ? kPageHead : kGridFoot, strName, strText, rect, nAlign, pFont);
}

void AddEdgeCell(CMxGrid* pGrid, int nHead, CString strName, CString strText, RECT rect, UINT nAlign, LOGFONT* pFont)
{
    EdgeCell(pGrid, nHead ? kPageHead : kPageFoot, strName, strText, rect, nAlign, pFont);
}

void CMxGridControl::BeforePrintGrid(CMxGrid* pGrid)
{
    if (!pGrid)
        return;
    pGrid->SetPMarginTop(300);
    Reanchor(pGrid, true);
}

void LastPage(CMxGrid* pGrid, LONG, LONG) { Reanchor(pGrid, false); }

void CMxGridControl::PrintOrPreview(CMxGrid* pGrid, CString strTitle, CString strSubTitle, CString strTopLeft,
                                    CString strTopRight, int nPreview)
{
    if (!pGrid)
        return;
    pGrid->SetPMarginTop(300);
    pGrid->SetPMarginBottom(180);
    LOGFONT title = Font("黑体", 18, 650), plain = Font("宋体", 12);
    AddEdgeCell(pGrid, 1, "titile", strTitle, Rect(0, 70, 245, 50), PAGE_HEADFOOT_TEXT_CENTER_TOP_MULTILINE_CELL_CENTER, &title);
    AddEdgeCell(pGrid, 1, "interval", strSubTitle, SubtitleRect(strSubTitle), PAGE_HEADFOOT_TEXT_CENTER_TOP_MULTILINE_CELL_CENTER,
                &plain);
    AddEdgeCell(pGrid, 1, "topleft", strTopLeft, m_bFlag ? RECT(m_rectLeft) : Rect(0, 29, 210, 3),
                PAGE_HEADFOOT_TEXT_LEFT_TOP_MULTILINE_CELL_ANYWHERE, &plain);
    AddEdgeCell(pGrid, 1, "topright", strTopRight, m_bFlag ? RECT(m_rectRight) : Rect(0, 29, 180, 3),
                PAGE_HEADFOOT_TEXT_LEFT_TOP_MULTILINE_CELL_ANYWHERE, &plain);
    pGrid->SetOption(kOptionFootHeight, COleVariant(static_cast<LONG>(33)));

    const PrintFootTexts texts = GetPrintFootTexts();
    CString left, right;
    left.Format("核算单位:%s\n制表:%s", texts.strUnit.c_str(), texts.strOperator.c_str());
    right.Format("打印时间:%4d-%d-%d\n%s", texts.nYear, texts.nMonth, texts.nDay, ("[" + texts.strApp + "]").c_str());
    AddEdgeCell(pGrid, 0, "footleft", left, Rect(0, 30, 250, 3), RPT_HEADFOOT_TEXT_LEFT_TOP_MULTILINE_CELL_FIXED, &plain);
    AddEdgeCell(pGrid, 0, "footMid", "", Rect(0, 30, 140, 0), RPT_HEADFOOT_TEXT_LEFT_TOP_MULTILINE_CELL_FIXED, &plain);
    AddEdgeCell(pGrid, 0, "footright", right, Rect(0, 30, 140, 3), RPT_HEADFOOT_TEXT_RIGHT_TOP_MULTILINE_CELL_FIXED, &plain);
    Print(pGrid, nPreview);
}

void PrintOrPreview(CMxGrid* pGrid, CString strTitle, CString strSubTitle, CString strTopLeft, int nPreview)
{
    if (!pGrid)
        return;
    pGrid->SetPMarginTop(300);
    pGrid->SetPMarginBottom(180);
    LOGFONT title = Font("楷体_GB2312", 20, 650), plain = Font("宋体", 12);
    AddEdgeCell(pGrid, 1, "titile", strTitle, Rect(0, 70, 245, 50), PAGE_HEADFOOT_TEXT_CENTER_TOP_MULTILINE_CELL_CENTER, &title);
    AddEdgeCell(pGrid, 1, "interval", strSubTitle, SubtitleRect(strSubTitle), PAGE_HEADFOOT_TEXT_CENTER_TOP_MULTILINE_CELL_CENTER,
                &plain);
    AddEdgeCell(pGrid, 1, "topleft", strTopLeft, Rect(0, 29, 180, 3), PAGE_HEADFOOT_TEXT_LEFT_TOP_MULTILINE_CELL_ANYWHERE, &plain);
    AddEdgeCell(pGrid, 1, "topright", "", Rect(0, 29, 180, 3), PAGE_HEADFOOT_TEXT_RIGHT_TOP_MULTILINE_CELL_ANYWHERE, &plain);
    pGrid->SetOption(kOptionFootHeight, COleVariant(static_cast<LONG>(33)));

    const PrintFootTexts texts = GetPrintFootTexts();
    CString left, right;
    left.Format("核算单位:%s\n制表:%s", texts.strUnit.c_str(), texts.strOperator.c_str());
    right.Format("打印时间:%4d-%d-%d\n      %s", texts.nYear, texts.nMonth, texts.nDay, ("[" + texts.strApp + "]").c_str());
    AddEdgeCell(pGrid, 0, "footleft", left, Rect(0, 30, 120, 3), RPT_HEADFOOT_TEXT_LEFT_TOP_MULTILINE_CELL_FIXED, &plain);
    AddEdgeCell(pGrid, 0, "footright", right, Rect(0, 30, 120, 3), RPT_HEADFOOT_TEXT_RIGHT_TOP_MULTILINE_CELL_FIXED, &plain);
    Print(pGrid, nPreview);
}

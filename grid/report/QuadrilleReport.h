// The report-cell state of a CQuadrilleCtrl: its CReportCells bound to the
// control through the control's columns, layout record, modified flag,
// redraw and events. Included by code that works on a grid's report cells
// beyond the control's own members (designer, templates, tests).
#pragma once

#include "QuadrilleCtrl.h"
#include "ReportCells.h"
#include "TitleDesigner.h"

struct CQuadrilleCtrl::ReportState : mx::grid::CReportHost
{
    explicit ReportState(CQuadrilleCtrl& grid) : m_grid(grid), cells(*this) {}

    int GetColumnCount() const override;
    void SetColumnCount(int nCount) override;
    LONG GetColumnWidth(int nCol) const override;
    void StoreColumnWidth(int nCol, LONG nWidth) override;
    bool IsColumnHidden(int nCol) const override;
    int GetFixedColumnCount() const override;
    int GetLeftColumn() const override;
    int GetBorderWidth() const override;
    CRect GetReportClientRect() const override;
    LONG GetBodyBottom() const override;
    COLORREF GetGridBackColor() const override;
    void RedrawReport() override;
    void SetReportModified() override;
    void FireSelectTitleCell() override;
    HWND GetReportWindow() const override;

    CQuadrilleCtrl& m_grid;
    mx::grid::CReportCells cells;
    mx::grid::CTitleDesigner designer{cells};
};

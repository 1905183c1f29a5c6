// The department composition analyses.
#include "GzDeptAnalyses.h"

#include <cstdio>

#include "GzAnalysisChoices.h"
#include "GzGlobals.h"
#include "GzItemSelectDlg.h"
#include "MqGzDB.h"

GzAnalysisChoices* OpenerChoices(CWnd* pWnd)
{
    HWND owner = pWnd && pWnd->m_hWnd ? ::GetParent(pWnd->m_hWnd) : nullptr;
    return owner ? dynamic_cast<GzAnalysisChoices*>(CWnd::FromHandle(owner)) : nullptr;
}

namespace {

// The grid's field type of a wage item's column.
int FieldTypeOf(const CString& name)
{
    switch (GetItemStyleByName(name)) {
    case 8: return 8;
    case 1: return 1;
    case 0: return 0;
    default: return 255;
    }
}

double Number(const CURRENCY& c) { return static_cast<double>(c.int64) / 10000.0; }

}  // namespace

void CGzDeptItemAnalysisWnd::InitAnalysis()
{
    SetWindowText("部门工资项目构成分析");
    PaintTitle("部门工资项目构成分析");
    for (UINT id : {IDC_GZ_ANALYSIS_DEPT, IDC_GZ_ANALYSIS_DEPTLABEL, IDC_GZ_ANALYSIS_SECOND,
                    IDC_GZ_ANALYSIS_SECONDLABEL})
        if (CWnd* c = GetDlgItem(static_cast<int>(id)))
            c->ShowWindow(SW_HIDE);
    if (GzAnalysisChoices* c = OpenerChoices(this)) {
        m_bSubDepts = c->m_bSubDepts;
        m_bAllDepts = c->m_bAllDepts;
        m_strSelect = c->m_strSelect;
        m_nFromMonth = c->m_nFromMonth;
        m_nToMonth = c->m_nToMonth;
        m_items = c->m_csaItems;
        m_itemIds = c->m_arItemIds;
        m_choice.names = c->m_csaDepts;
        m_choice.bAll = m_bAllDepts != FALSE;
        m_choice.bSub = m_bSubDepts != FALSE;
        // Read once: the next analysis starts from a new choice.
        c->m_csaDepts.clear();
    }
    char text[64];
    std::snprintf(text, sizeof text, "%d年 %d月 到 %d月", g_nYear, m_nFromMonth, m_nToMonth);
    PaintText(250, 125, text);
}

BOOL CGzDeptItemAnalysisWnd::LoadAnalysis(LPCSTR)
{
    std::vector<GzAnalysisColumn> cols = {{"部门", 0}, {"人月", 1}};
    for (const CString& name : m_items)
        cols.push_back({name, FieldTypeOf(name)});
    PrepareColumns(cols, 1);
    const std::vector<gzan::DeptRow> rows = gzan::DepartmentRows(m_choice);
    std::vector<CURRENCY> total(m_itemIds.size(), CURRENCY{});
    LONG totalMonths = 0;
    bool complete = true;
    std::vector<int> at;
    for (const gzan::DeptRow& r : rows) {
        const int row = AppendRow();
        m_grid.SetCellText(row, 0, r.sName);
        at.push_back(row);
    }
    const int sumRow = AppendRow();
    m_grid.SetCellText(sumRow, 0, "合计");
    for (std::size_t i = 0; i < rows.size() && complete; ++i) {
        gzan::Sums s;
        // Stopped persons are left out of every row, parents' too.
        if (!gzan::SumRow(rows[i], m_nFromMonth, m_nToMonth, m_itemIds, "GzData.bStop=0", s)) {
            complete = false;
            break;
        }
        m_grid.SetCellNumber(at[i], 1, s.lPersonMonths);
        totalMonths += s.lPersonMonths;
        for (std::size_t k = 0; k < s.items.size(); ++k) {
            m_grid.SetCellNumber(at[i], static_cast<LONG>(k + 2), Number(s.items[k]));
            total[k].int64 += s.items[k].int64;
        }
    }
    if (complete) {
        m_grid.SetCellNumber(sumRow, 1, totalMonths);
        for (std::size_t k = 0; k < total.size(); ++k)
            m_grid.SetCellNumber(sumRow, static_cast<LONG>(k + 2), Number(total[k]));
    }
    BuildHeadCells();
    return TRUE;
}

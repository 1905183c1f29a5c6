// The department composition analyses over the analysis frame.
// CGzDeptItemAnalysisWnd "部门工资项目构成分析": one row per department of the
// choice and "合计", the person months and the sums of the chosen items over
// the chosen months, stopped persons left out in every row.
#pragma once

#include <map>
#include <utility>
#include <vector>

#include "GzAnalysisRules.h"
#include "GzAnalysisWnd.h"

struct GzAnalysisChoices;

// The analyses over a period of months: the period painted under the title,
// the chosen items and the rows of departments and persons they fill.
class CGzPeriodAnalysisWnd : public CGzAnalysisWnd
{
public:
    int m_nFromMonth = 0;
    int m_nToMonth = 0;

protected:
    // The period of the wage data (gzan::AnalysisPeriod).
    void TakeAnalysisPeriod();
    // The period and the items chosen in the window that opened this one.
    void TakePeriodAndItems(const GzAnalysisChoices& c);
    // "<year>年 <from>月 到 <to>月" under the title.
    void PaintPeriod();
    // A row per department, its name in the first cell; their indexes.
    std::vector<int> AppendDeptRows(const std::vector<gzan::DeptRow>& rows);
    // The wage set's persons' numbers and names by id (empty when unread).
    static std::map<LONG, std::pair<CString, CString>> PersonNames();
    // The person's number and name in the row's first two cells.
    void SetPersonCells(int row, const std::map<LONG, std::pair<CString, CString>>& names, LONG lPersonId);

    std::vector<CString> m_items;
    std::vector<LONG> m_itemIds;
};

class CGzDeptItemAnalysisWnd : public CGzPeriodAnalysisWnd
{
public:
    BOOL m_bSubDepts = FALSE;
    BOOL m_bAllDepts = FALSE;
    CString m_strSelect;

protected:
    void InitAnalysis() override;
    BOOL LoadAnalysis(LPCSTR lpszUnused) override;
    gzan::DeptChoice m_choice;
};

class CGzDeptMonthAnalysisWnd : public CGzPeriodAnalysisWnd
{
public:
    std::vector<CString> m_csaDepts;
    BOOL m_bSubDepts = FALSE;
    BOOL m_bAllDepts = FALSE;
    CString m_strItem;

protected:
    void InitAnalysis() override;
    BOOL LoadAnalysis(LPCSTR lpszUnused) override;
};

class CGzItemAnalysisWnd : public CGzPeriodAnalysisWnd
{
protected:
    void InitAnalysis() override;
    BOOL LoadAnalysis(LPCSTR lpszUnused) override;
    BOOL OnDeptChanged() override;

    CPoint m_ptDeptLabel{100, 140};
    gzan::DeptChoice m_choice;
};

// CGzItemClassStatWnd "分类统计表(按项目)": one row per person type with
// running persons in the chosen months and "合计": person months, the
// chosen items' sums, the share of person months in per cent with one
// decimal and the net pay per person month (without 实发合计 among the
// items that column goes).
class CGzItemClassStatWnd : public CGzPeriodAnalysisWnd
{
public:
    int m_nItemCount = 0;
    CString m_strSelect;

protected:
    void InitAnalysis() override;
    BOOL LoadAnalysis(LPCSTR lpszUnused) override;
};

// CGzMonthClassStatWnd "分类统计表(按月)": every person type of the wage data
// and "合计": person months of the period, one item's sum per month, its
// average per person month, the total and the average per person.
class CGzMonthClassStatWnd : public CGzPeriodAnalysisWnd
{
public:
    CString m_strItem;

protected:
    void InitAnalysis() override;
    BOOL LoadAnalysis(LPCSTR lpszUnused) override;
};

// CGzDeptClassStatWnd "分类统计表(按部门)": for each department row of the
// choice one row per person type with running persons (the department's
// name on the first), then "合计"; the box lists the departments replaced
// by their leaves ("全体部门" when all are used, else "没有父部门").
class CGzDeptClassStatWnd : public CGzPeriodAnalysisWnd
{
public:
    BOOL m_bSubDepts = FALSE;
    BOOL m_bAllDepts = FALSE;
    int m_nItemCount = 0;
    CString m_strSelect;

protected:
    void InitAnalysis() override;
    BOOL LoadAnalysis(LPCSTR lpszUnused) override;
};

// CGzStaffItemStatWnd "员工工资项目统计分析": one row per person of the
// department with running rows in the chosen months and "合计": number,
// name and the chosen items' sums.
class CGzStaffItemStatWnd : public CGzPeriodAnalysisWnd
{
public:
    CString m_strSelect;
    CString m_strDeptText;

protected:
    void InitAnalysis() override;
    BOOL LoadAnalysis(LPCSTR lpszUnused) override;
};

// CGzStaffSumWnd "员工工资汇总表(按月)": one row per running person of the
// department with one item's value in each month of the period, the
// average over the months with a value and the total, then "合计".
class CGzStaffSumWnd : public CGzPeriodAnalysisWnd
{
public:
    CString m_strDeptText;
    CString m_strItem;

protected:
    void InitAnalysis() override;
    BOOL LoadAnalysis(LPCSTR lpszUnused) override;
};

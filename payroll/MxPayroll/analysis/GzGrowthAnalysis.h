// CGzGrowthAnalysisWnd "工资增长情况分析": one row per month of the period and
// "合计", with this year's head count, the wage total (or one amount item)
// of last year and of this year, the growth and its rate, and the same for
// the average per person. Last year's figures are read from last year's
// payroll database, opened as a database object of its own and closed after
// reading, so the program's database object and its current database are
// never touched; when it cannot be read, last year's columns stay empty.
#pragma once

#include <vector>

#include "GzAnalysisWnd.h"

// Last year's payroll database: the ledger account set's year database of
// the business year - 1. FALSE when there is none.
BOOL GzFindLastYearDatabase(CString& name);

// The growth rate in per cent with one decimal: (now - before) x 100 /
// before, rounded half away from zero. FALSE (no rate) when either figure
// is 0. Figures in any one unit.
BOOL GzGrowthRate(long long before, long long now, double& rate);

class CGzGrowthAnalysisWnd : public CGzAnalysisWnd
{
public:
    int m_nToMonth = 0;
    int m_nFromMonth = 0;
    CString m_strItem;  // the analysis item; empty for the wage total

protected:
    void InitAnalysis() override;
    BOOL LoadAnalysis(LPCSTR lpszUnused) override;
    // Two levels: "工资总额" (or "<item>总额") over columns 2 and 3,
    // "平均工资" (or "平均<item>") over 6 and 7.
    void BuildHeadCells() override;

    // The rows and figures; FALSE when a statement failed (the rows filled
    // so far stay).
    BOOL Fill();

    std::vector<CString> m_addItems, m_subItems;
};

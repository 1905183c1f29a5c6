// CGzAnalysisSelectDlg (dialog 348 "工资分析表"): the choice of the nine wage
// analyses, with a description and a sample table of the selected one. Its
// OK runs the analysis's setup dialogs in order, keeps their answers in its
// public members (GzAnalysisChoices) and opens the analysis window over
// itself; the analyses are rows of one table, kGzAnalyses.
#pragma once

#include <vector>

#include "Controls.h"
#include "GzAnalysisChoices.h"
#include "GzDialog.h"
#include "GzStatics.h"
#include "MxGrid.h"

enum : UINT {
    IDD_GZ_ANALYSISSELECT = 348,
    IDC_GZ_ANALYSISSELECT_LIST = 1000,
    IDC_GZ_ANALYSISSELECT_DESC = 1005,
    IDC_GZ_ANALYSISSELECT_WHITE = 1328,
    IDC_GZ_ANALYSISSELECT_TITLE = 1324,
    IDC_GZ_ANALYSISSELECT_PERIOD = 1325,
    IDC_GZ_ANALYSISSELECT_ITEM = 1326,
    IDC_GZ_ANALYSISSELECT_COUNT = 1327,
    IDC_GZ_ANALYSISSELECT_SAMPLE = 1039,
    IDC_GZ_ANALYSISSELECT_OK = 2013,
};

// A setup step of an analysis: the dialog it runs and what it keeps.
enum class EGzAnalysisStep {
    Depts,       // CGzAnalysisDeptDlg
    Months,      // CGzMonthRangeDlg
    MonthDept,   // CGzMonthDeptDlg
    NumItems,    // CGzNumItemSelectDlg
    MoneyItems,  // CGzMoneyItemSelectDlg
    Option,      // CGzAnalysisOptionDlg
    StaffSum,    // CGzStaffSumSetupDlg
    Growth,      // CGzGrowthSetupDlg and last year's database
};

// The sample table of an analysis: the texts of statics 1325 to 1327, the
// column headings (fixed ones first) and the fixed cells of its rows.
struct GzAnalysisSample
{
    const char* lpszPeriod;
    const char* lpszItem;
    const char* lpszCount;
    std::vector<const char*> columns;
    int nFixed;
    std::vector<std::vector<const char*>> rows;
    bool bGrouped;  // the two-level title of the growth analysis
};

// Constructs the analysis window and runs it modally.
using GzOpenAnalysis = INT_PTR (*)();

// One analysis of the list: its name and description (string resources),
// its sample, its setup steps in order and the window it opens.
struct GzAnalysisKind
{
    UINT nNameId;
    const char* lpszName;
    UINT nDescId;
    const char* lpszDesc;
    GzAnalysisSample sample;
    std::vector<EGzAnalysisStep> steps;
    GzOpenAnalysis open;
};
const std::vector<GzAnalysisKind>& GzAnalyses();

class CGzAnalysisSelectDlg : public CGzDialog, public GzAnalysisChoices
{
public:
    explicit CGzAnalysisSelectDlg(CWnd* pParent = nullptr);

    std::vector<CString> m_csaDescs;
    std::vector<CString> m_csaNames;

protected:
    BOOL OnInitDialog() override;
    void DoDataExchange(CDataExchange* pDX) override;
    BOOL OnCommand(WPARAM wParam, LPARAM lParam) override;
    void OnOK() override;
    void OnSelChange();
    // The sample of list entry k in statics 1324 to 1327 and the grid.
    void DrawSample(int k);
    // Runs one setup step; FALSE when the user left it without OK.
    BOOL RunStep(EGzAnalysisStep step);

    CGzWhiteStatic m_stItem, m_stPeriod, m_stCount, m_stTitle;
    CStatic m_stDesc;
    CListBox m_lbTables;
    CMxGrid m_gridSample;
    DECLARE_MESSAGE_MAP()
};

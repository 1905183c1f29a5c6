// 项目统计表 (1172) and its wizard 项目统计条件: for the items of a project
// class that a structured condition selects, the posted lines of chosen
// accounts in a range of months — per item and department 期初 (the balance
// before the first month, the opening voucher's lines included), 借方, 贷方
// and 期末 on each account's side, a 合计 pair of direction and money, and
// the total block — as a block table of the plans' engine, read in one
// grouped query. The wizard's pages are those of the plan wizards' kit
// (class and condition rows, two lists, months) with a page of listed fields.
#pragma once

#include <memory>
#include <vector>

#include "BlockReport.h"
#include "MxExport.h"
#include "MxGrid.h"
#include "PlanConditions.h"
#include "PlanExecution.h"
#include "PlanReports.h"
#include "PlanWizard.h"

class CMqCwDB;

namespace mx::assistant {

// What the statistics table is asked for.
struct CProjectStatisticsQuery
{
    CString strClass;  // the class code
    // The item condition as the wizard's rows over the class's field
    // definitions; no row: every item of the class.
    std::vector<CItemConditionRow> rows;
    std::vector<CItemField> fields;
    std::vector<CPlanSubject> subjects;
    int nFirst = 1, nLast = 12;  // months of the business year
    std::vector<int> listed;     // the listed fields' positions k (column Field<k>), in order
    int nFormat = 0;             // a place of mx::books::kAnalyseFormats (BookKinds.h)
    int nView = -1;              // -1 the four rows; 0..3 期初, 借方, 贷方 or 期末 alone
};

struct CProjectStatistics
{
    CBlockTable table;
    // The key columns' captions: Field1's title, 部门名称 when bDept, the
    // other listed fields' titles.
    std::vector<CString> keyTitles;
    bool bDept = false;
};

// The table, or false with the reason in error (a refused condition, a
// failed read).
MX_API bool BuildProjectStatistics(CMqCwDB& db, const CProjectStatisticsQuery& q, CProjectStatistics& out,
                                   CString& error);

// Page 4 of the wizard (1171): the class's fields, each ticked √ or not in
// the grid's column 1; a double click toggles all but the class's name row.
class MX_API CProjsumConditionPage4 : public CMxPropertyPage
{
public:
    enum { IDD = 1171 };
    enum : UINT { IDC_GRID = 8310 };
    CProjsumConditionPage4();
    // The class's fields (page 1's) and the title whose tick stays.
    const std::vector<CItemField>* m_pFields = nullptr;
    CString m_strLocked;
    // After Finish: the ticked fields' positions and titles, in order.
    std::vector<int> m_listed;
    std::vector<CString> m_titles;
    CMxGrid m_grid;
    // A double click on (row, column).
    void Toggle(LONG lRow, LONG lCol);

    BOOL OnSetActive() override;
    BOOL OnWizardFinish() override;

protected:
    void DoDataExchange(CDataExchange* pDX) override;
    BOOL OnInitDialog() override;
    void OnDblClickGrid(LONG nFlags, LONG lRow, LONG lCol);
    DECLARE_EVENTSINK_MAP()

private:
    std::vector<bool> m_locked;
};

// 项目统计条件: the class and its item condition, the class's accounts, the
// months, the listed fields.
class MX_API CProjsumConditionSheet : public CPlanWizardSheet
{
    DECLARE_DYNAMIC(CProjsumConditionSheet)
public:
    CProjsumConditionSheet();
    CPlanMProjectPage1 m_page1;
    CWizardListPage m_page2;
    CWizardMonthPage m_page3;
    CProjsumConditionPage4 m_page4;
    void StartRun() override;
};

// 项目统计表: the wizard's conditions, the format combo 8363, the filter 50058.
class MX_API CProjectStatisticsResultDlg : public CPlanBlockWindow
{
public:
    enum { IDD = 1172 };
    enum : UINT { IDC_FORMAT = 8363 };
    explicit CProjectStatisticsResultDlg(CWnd* pParent = nullptr);
    ~CProjectStatisticsResultDlg() override;
    static const CAuxLedgerRow& LedgerRow();
    BOOL OnCommandQuery() override;
    void Refresh() override;

    CProjsumConditionSheet* Wizard() { return m_pWizard.get(); }
    int m_nFormat = 0, m_nView = -1;
    CProjectStatisticsQuery m_query;  // the conditions of the last Finish
    const CProjectStatistics& Statistics() const { return m_stats; }

protected:
    bool Build(CBlockTable& table) override;
    void PrintTexts(CString& strSub, CString& strLeft, CString& strRight) override;
    void OnLedgerInit() override;
    void OnFormatChanged();
    void OnMenuFilter();
    DECLARE_MESSAGE_MAP()

private:
    std::unique_ptr<CProjsumConditionSheet> m_pWizard;
    CComboBox m_format;
    CProjectStatistics m_stats;
    std::vector<CBlockKeyColumn> m_keys;
    CBlockLayout m_layout;
};

}  // namespace mx::assistant

using mx::assistant::CProjectStatisticsResultDlg;
using mx::assistant::CProjsumConditionSheet;

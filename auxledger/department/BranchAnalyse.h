// 部门收支分析表's figures (the window is CBranchAnalyseResultDlg, 913): for
// each chosen subject and department, 期初 (the net of the lines before the
// start month, periods 0 to start − 1, in the subject's direction), 借方 and
// 贷方 (the lines of the months) and 期末 (期初 moved by the months), in
// money, foreign amount and quantity; a 合计 group over the departments;
// blocks 应收科目 over the credit subjects and 费用科目 over the debit ones.
// Posted lines of vouchers not voided, read in one grouped query.
#pragma once

#include <vector>

#include <memory>

#include "BlockReport.h"
#include "MxExport.h"
#include "PlanExecution.h"
#include "PlanReports.h"
#include "PlanWizard.h"

class CBitmapTabCtrl;

class CMqCwDB;

namespace mx::assistant {

// Row labels of an analysis block.
MX_API extern const char* const kAnalyseLabels[4];  // 期初, 借方, 贷方, 期末

struct CBranchAnalyseQuery
{
    std::vector<CPlanSubject> subjects;
    std::vector<CPlanObject> depts;  // text: the caption of the department's group
    int nFirst = 1, nLast = 12;      // months of the business year
    int nFormat = 0;                 // a place of mx::books::kAnalyseFormats (BookKinds.h)
    int nKind = 1;                   // 1 全部, 2 收入科目 (credit), 3 费用科目 (debit)
    int nFilter = -1;                // -1 four rows; 0..3 only that figure
};

// The group kind of a format of the analysis (its combo's order).
MX_API CBlockGroup::EKind AnalyseGroupKind(int nFormat);

MX_API bool BuildBranchAnalyseTable(CMqCwDB& db, const CBranchAnalyseQuery& q, CBlockTable& out);

// 部门收支分析表 (913): the wizard's conditions, the format combo 2201, the
// tabs 全部/收入科目/费用科目 (50079-50081) and the filter (50058).
class MX_API CBranchAnalyseResultDlg : public CPlanBlockWindow
{
public:
    enum { IDD = 913 };
    enum : UINT { IDC_FORMAT = 2201,
                  ID_TAB_ALL = 50079,
                  ID_TAB_INCOME = 50080,
                  ID_TAB_EXPENSE = 50081 };
    explicit CBranchAnalyseResultDlg(CWnd* pParent = nullptr);
    ~CBranchAnalyseResultDlg() override;
    static const CAuxLedgerRow& LedgerRow();
    BOOL OnCommandQuery() override;
    void RefreshDisplay() override;

    CBranchMAnalyseSheet* Wizard() { return m_pWizard.get(); }
    int m_nFormat = 0, m_nKind = 1, m_nFilter = -1;

protected:
    bool Build(CBlockTable& table) override;
    void OnLedgerInit() override;
    void OnFormatChanged();
    void OnTabAll();
    void OnTabIncome();
    void OnTabExpense();
    void OnMenuFilter();
    void OnCancel() override;
    DECLARE_MESSAGE_MAP()

private:
    std::unique_ptr<CBranchMAnalyseSheet> m_pWizard;
    std::unique_ptr<CBitmapTabCtrl> m_pTabs;
    CComboBox m_format;
    bool m_bFirstTab = true;
};

}  // namespace mx::assistant

using mx::assistant::CBranchAnalyseResultDlg;

// The plan execution report windows, rows of the auxiliary ledger frame:
// 科目计划执行报告 CPlanSubjectResultDlg (579; subject mode from the
// navigator with its conditions dialog CPlanSubjectQueryDlg 575, department
// and project modes run modally from the other two), 部门计划执行报告
// CPlanBranchResultDlg (580) and 项目计划执行报告 CPlanProjectResultDlg (581)
// over their wizards, which they keep for their lifetime. Figures from
// PlanReports.h; the block reports written by BlockReport.h.
#pragma once

#include <memory>
#include <vector>

#include "AuxLedgerFrame.h"
#include "BlockReport.h"
#include "BookFrame.h"
#include "PlanReports.h"
#include "PlanWizard.h"

namespace mx::assistant {

// A block report window: the block table of its last fill and its layout.
class MX_API CPlanBlockWindow : public CAuxLedgerWindow
{
public:
    CPlanBlockWindow(const CAuxLedgerRow& row, const CBlockLayout& layout, CWnd* pParent);
    void Refresh() override;
    void TakeJump(const CAssistantJumpConditions&) override {}
    const CBlockTable& Table() const { return m_table; }
    const CBlockLayout& Layout() const { return m_layout; }
    CString m_strSubtitle;  // the period
    int m_nFirst = 1, m_nLast = 1;
    std::vector<CString> m_missing;  // chosen subjects gone from the chart at the last fill

protected:
    // The figures of the current conditions; false when a read failed.
    virtual bool Build(CBlockTable& table) = 0;
    void PrintTexts(CString& strSub, CString& strLeft, CString& strRight) override;
    bool JumpConditions(CAssistantJumpConditions&) override { return false; }
    CString LabelText(UINT nID) override;
    void Subtitle(const CString& from, const CString& to);
    CBlockTable m_table;

private:
    const CBlockLayout& m_layout;
};

// The conditions dialog of the subject report (575).
class MX_API CPlanSubjectQueryDlg : public CBookQueryDialog, public CUsefulListBox
{
public:
    enum { IDD = 575 };
    enum : UINT { IDC_START = 2201,
                  IDC_END = 2202,
                  IDC_NAME = 2111,
                  IDC_AVAILABLE = 10000,
                  IDC_CHOSEN = 10001 };
    explicit CPlanSubjectQueryDlg(CWnd* pParent = nullptr);
    CString m_strName = "计划执行报告";
    int m_nStart = 0, m_nEnd = 0;  // months 1..12 (0: the business month)
    CString m_strStart, m_strEnd;
    std::vector<CString> m_chosen;

protected:
    BOOL OnInitDialog() override;
    void OnOK() override;
    void OnStartChanged();
    void OnAllTo();
    void OnOneTo();
    void OnOneBack();
    void OnAllBack();
    DECLARE_MESSAGE_MAP()

private:
    void FillEnd(int nFrom, int nSelect);
    CComboBox m_start, m_end;
    CListBox m_available, m_listChosen;
};

// 科目计划执行报告: one row per subject with plans in the months.
class MX_API CPlanSubjectResultDlg : public CAuxLedgerWindow
{
public:
    enum { IDD = 579 };
    enum : UINT { IDC_COMBO = 2207 };
    // Subject mode, from the navigator.
    explicit CPlanSubjectResultDlg(CWnd* pParent = nullptr);
    // Department (1) or project (2) mode, run modally: the subjects, the
    // departments or items of the combo (id and text together) and the one
    // selected, the months, the report name and period.
    CPlanSubjectResultDlg(int nMode, const std::vector<CString>& subjects, const std::vector<CPlanObject>& entries,
                          LONG lSelected, int nFirst, int nLast, const CString& strName, const CString& strPeriod,
                          CWnd* pParent = nullptr);
    ~CPlanSubjectResultDlg() override;
    static const CAuxLedgerRow& LedgerRow(int nMode);

    BOOL OnCommandQuery() override;
    void Refresh() override;
    void TakeJump(const CAssistantJumpConditions&) override {}

    int m_nMode = 0;
    std::vector<CString> m_subjects;
    std::vector<CPlanObject> m_entries;
    LONG m_lSelected = 0;
    int m_nFirst = 1, m_nLast = 1;
    CString m_strName, m_strPeriod;
    std::vector<CSubjectExecutionRow> m_rows;  // of the last fill
    CSubjectExecutionRow m_total;
    std::unique_ptr<CPlanSubjectQueryDlg> m_pQuery;

protected:
    void OnLedgerInit() override;
    void PrintTexts(CString& strSub, CString& strLeft, CString& strRight) override;
    bool JumpConditions(CAssistantJumpConditions&) override { return false; }
    CString LabelText(UINT nID) override;
    BOOL OnHelpInfo(HELPINFO* pHelp);
    void OnComboChanged();
    void OnMenuQueryAgain();
    DECLARE_MESSAGE_MAP()

private:
    CComboBox m_combo;
};

// 部门计划执行报告.
class MX_API CPlanBranchResultDlg : public CPlanBlockWindow
{
public:
    enum { IDD = 580 };
    explicit CPlanBranchResultDlg(CWnd* pParent = nullptr);
    ~CPlanBranchResultDlg() override;
    static const CAuxLedgerRow& LedgerRow();
    BOOL OnCommandQuery() override;

    CPlanMBranchSheet* Wizard() { return m_pWizard.get(); }
    std::vector<CWizardEntry> m_subjects, m_depts;
    // Opens the subject report for the department of a grid column (5 on);
    // the message for another column.
    void OpenSubjectReport(LONG nCol);

protected:
    bool Build(CBlockTable& table) override;
    void OnMenuQueryAgain();
    void OnMenuStructure();
    void OnMenuExitWizard();
    void OnDblClickGrid(LONG nFlags, LONG lRow, LONG lCol);
    DECLARE_MESSAGE_MAP()
    DECLARE_EVENTSINK_MAP()

private:
    bool TakeWizard();
    std::unique_ptr<CPlanMBranchSheet> m_pWizard;
};

// 项目计划执行报告.
class MX_API CPlanProjectResultDlg : public CPlanBlockWindow
{
public:
    enum { IDD = 581 };
    explicit CPlanProjectResultDlg(CWnd* pParent = nullptr);
    ~CPlanProjectResultDlg() override;
    static const CAuxLedgerRow& LedgerRow();
    BOOL OnCommandQuery() override;

    CPlanMProjectSheet* Wizard() { return m_pWizard.get(); }
    std::vector<CWizardEntry> m_subjects;
    std::vector<CPlanObject> m_items;  // every item of the class
    CString m_strClass, m_strCondition, m_strTitle;
    std::vector<CPlanObject> m_shown;  // the items of the last fill
    // Opens the subject report for the item of a grid row; the message for
    // a row of the 合计 block or none.
    void OpenSubjectReport(LONG nRow);

protected:
    bool Build(CBlockTable& table) override;
    void OnMenuQueryAgain();
    void OnMenuStructure();
    void OnMenuExitWizard();
    void OnDblClickGrid(LONG nFlags, LONG lRow, LONG lCol);
    DECLARE_MESSAGE_MAP()
    DECLARE_EVENTSINK_MAP()

private:
    bool TakeWizard();
    std::unique_ptr<CPlanMProjectSheet> m_pWizard;
};

}  // namespace mx::assistant

using mx::assistant::CPlanBranchResultDlg;
using mx::assistant::CPlanProjectResultDlg;
using mx::assistant::CPlanSubjectQueryDlg;
using mx::assistant::CPlanSubjectResultDlg;

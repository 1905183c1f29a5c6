// The department general ledgers, rows of the auxiliary ledger frame over
// the balance engine: 部门管理_科目总帐 (537, every department of one
// subject), 部门管理_部门总帐 (536, every department-accounted subject of
// one department) and 部门管理_三栏式总帐 (535, one subject and department
// month by month). Each keeps its conditions, takes them from its condition
// dialog or from a jump, and jumps to its detail ledger (联查明细) once that
// is built.
#pragma once

#include <memory>

#include "AuxBalance.h"
#include "AuxLedgerFrame.h"
#include "AuxQueryDlg.h"
#include "UsefulCombox.h"

// What the three share: the subject, department and layout combos and
// members, the condition dialog, the layout step of a subject.
class MX_API CBranchSumupWindow : public mx::assistant::CAuxLedgerWindow
{
public:
    enum { IDC_SUBJECT = 2206,
           IDC_DEPT = 2207,
           IDC_LAYOUT = 2201 };

    CBranchSumupWindow(const mx::assistant::CAuxLedgerRow& row, const mx::assistant::CAuxQueryRow& query,
                       CWnd* pParent);
    ~CBranchSumupWindow() override;

    BOOL OnCommandQuery() override;
    void TakeJump(const CAssistantJumpConditions& c) override;

    // The conditions.
    CString m_strSubject, m_strDept, m_strLayout;
    LONG m_lDeptId = 0;
    int m_nFirst = 0, m_nLast = 0;
    BOOL m_bUnposted = FALSE;
    BOOL m_bReselect = TRUE;  // the next refresh selects the combos from the texts
    // Of the subject: its direction, the quantity and currency labels.
    int m_bDebit = 1;
    CString m_strUnit, m_strCurrency;

    CUsefulCombox m_comboSubject, m_comboDept, m_comboLayout;
    std::unique_ptr<mx::assistant::CAuxQueryDlg> m_pQuery;

    // The layout's kind (0..3) of the current layout text.
    int LayoutKind() const;
    // "月份: %4d.%d--%4d.%d" of the months.
    CString PeriodText() const;

protected:
    void DoDataExchange(CDataExchange* pDX) override;
    BOOL OnCommand(WPARAM wParam, LPARAM lParam) override;
    // The layouts the subject allows, the subject's direction and labels.
    void SubjectLayouts();
    // The layout combo changed: refill in the new layout.
    virtual void Relayout() = 0;
    // The department combo chose another department.
    virtual void DeptChanged();
    // The text of the subject or layout combo's selection.
    static CString Selected(CComboBox& combo);
    // Selects a combo's entry of that exact text; the first when none.
    static void SelectText(CComboBox& combo, const CString& text);
    // The department-accounted subjects in the subject combo.
    bool FillSubjects();
    // The right-hand print text of the layout: the quantity and currency labels.
    CString LayoutLabels() const;

private:
    const mx::assistant::CAuxQueryRow& m_queryRow;
};

// 部门管理_科目总帐: one row per department of the subject.
class MX_API CBranchSumupSubjectResultDlg : public CBranchSumupWindow
{
public:
    enum { IDD = 537 };
    explicit CBranchSumupSubjectResultDlg(CWnd* pParent = nullptr);
    ~CBranchSumupSubjectResultDlg() override;
    static const mx::assistant::CAuxLedgerRow& LedgerRow();
    void Refresh() override;

protected:
    void OnLedgerInit() override;
    void Relayout() override;
    void PrintTexts(CString& strSub, CString& strLeft, CString& strRight) override;
    bool JumpConditions(CAssistantJumpConditions& c) override;
    CString LabelText(UINT nID) override;

private:
    void Fill();
};

// 部门管理_部门总帐: one row per department-accounted subject of the department.
class MX_API CBranchSumupBranchResultDlg : public CBranchSumupWindow
{
public:
    enum { IDD = 536 };
    explicit CBranchSumupBranchResultDlg(CWnd* pParent = nullptr);
    ~CBranchSumupBranchResultDlg() override;
    static const mx::assistant::CAuxLedgerRow& LedgerRow();
    void Refresh() override;

protected:
    void OnLedgerInit() override;
    void Relayout() override;
    void DeptChanged() override;
    void PrintTexts(CString& strSub, CString& strLeft, CString& strRight) override;
    bool JumpConditions(CAssistantJumpConditions& c) override;
    CString LabelText(UINT nID) override;

private:
    void Fill();
};

// 部门管理_三栏式总帐: 上年结转, then 本月合计 and 本年累计 of every month
// with movements, for one subject and department.
class MX_API CBranchSumup3ColumnResultDlg : public CBranchSumupWindow
{
public:
    enum { IDD = 535 };
    explicit CBranchSumup3ColumnResultDlg(CWnd* pParent = nullptr);
    ~CBranchSumup3ColumnResultDlg() override;
    static const mx::assistant::CAuxLedgerRow& LedgerRow();
    void Refresh() override;

    // The lowest and highest month with movements of the last fill that
    // found any; -1 before.
    int m_nFirstMonth = -1, m_nLastMonth = -1;
    bool m_bHasMonths = false;

protected:
    void OnLedgerInit() override;
    void Relayout() override;
    void DeptChanged() override;
    void PrintTexts(CString& strSub, CString& strLeft, CString& strRight) override;
    bool JumpConditions(CAssistantJumpConditions& c) override;
    CString LabelText(UINT nID) override;

private:
    void Fill();
};

MX_API extern CBranchSumupSubjectResultDlg* g_pBranchSumupSubjectResultDlg;
MX_API extern CBranchSumupBranchResultDlg* g_pBranchSumupBranchResultDlg;
MX_API extern CBranchSumup3ColumnResultDlg* g_pBranchSumup3ColumnResultDlg;

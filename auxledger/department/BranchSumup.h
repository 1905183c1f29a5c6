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
#include "AuxSumupWindow.h"

// 部门管理_科目总帐: one row per department of the subject.
class MX_API CBranchSumupSubjectResultDlg : public mx::assistant::CAuxSumupWindow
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
class MX_API CBranchSumupBranchResultDlg : public mx::assistant::CAuxSumupWindow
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
class MX_API CBranchSumup3ColumnResultDlg : public mx::assistant::CAuxSumupWindow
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

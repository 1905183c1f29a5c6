// The project general ledgers, rows of the auxiliary ledger frame over the
// balance engine: 项目管理_科目总帐 (889, every project of an account's
// class with its listed directory columns, 累计借方 and 累计贷方, a total)
// and 项目管理_项目总帐 (890, the accounts of one project, or every project
// of the class when no project is named). They jump to the project detail
// ledgers (906, 905) and back.
#pragma once

#include <vector>

#include "AuxBalanceGrid.h"
#include "AuxSumupWindow.h"
#include "ProjectData.h"

// A project general ledger over a project class: the class, its directory
// columns listed (every one, or the first two; 50077 switches where the view
// lists them) and the grid's key columns; the find's input is the class.
class MX_API CProjectClassSumupWindow : public mx::assistant::CAuxSumupWindow
{
public:
    using CAuxSumupWindow::CAuxSumupWindow;

    // Every listed directory column, or the first two.
    bool m_bAllFields = false;
    const std::vector<mx::assistant::CProjectColumn>& Columns() const { return m_columns; }

protected:
    BOOL OnCommand(WPARAM wParam, LPARAM lParam) override;
    CString FindInputText() override { return m_strClassCode; }
    // The months, the subject and the layout's labels.
    void PrintTexts(CString& strSub, CString& strLeft, CString& strRight) override;
    // Whether the view lists directory columns now (50077 does nothing else).
    virtual bool ListsFields() const { return true; }
    virtual void Fill() = 0;
    // The grid in the key columns' layout, 60 wide figures without a
    // direction column; filled when the account set is ready, else said so.
    void LayOutAndFill(bool bReady);
    mx::assistant::CAuxBalanceLayout KeyLayout() const;
    // The balances of the class on the subject and the accounts below it
    // over the conditions' months; false (nothing to show) without a class
    // or when the accounts cannot be read.
    bool ClassQuery(const mx::books::CBookData& data, mx::assistant::CAuxBalanceQuery& q) const;

    CString m_strClassCode;
    std::vector<mx::assistant::CProjectColumn> m_columns;
    std::vector<mx::assistant::CAuxKeyColumn> m_keys;
};

// 项目管理_科目总帐: one row per project of the account's class.
class MX_API CProjectRemainSubjectResultDlg : public CProjectClassSumupWindow
{
public:
    enum { IDD = 889 };
    explicit CProjectRemainSubjectResultDlg(CWnd* pParent = nullptr);
    ~CProjectRemainSubjectResultDlg() override;
    void Refresh() override;

    // The figures of the last fill, one per project row (the total last).
    std::vector<mx::assistant::CAuxBalance> m_rows;

protected:
    void Relayout() override;
    bool JumpConditions(CAssistantJumpConditions& c) override;
    CString LabelText(UINT nID) override;
    void Fill() override;
};

// 项目管理_项目总帐: one row per account of the project; without a project
// one row per project of the class (50078 goes to the chosen one).
class MX_API CProjectRemainProjectResultDlg : public CProjectClassSumupWindow
{
public:
    enum { IDD = 890 };
    explicit CProjectRemainProjectResultDlg(CWnd* pParent = nullptr);
    ~CProjectRemainProjectResultDlg() override;
    void Refresh() override;

    // Every project of the class (no project named), else one project's accounts.
    bool AllProjects() const { return m_strProject.IsEmpty(); }
    std::vector<mx::assistant::CAuxBalance> m_rows;  // one per grid row, the total last

protected:
    void Relayout() override;
    void PrintTexts(CString& strSub, CString& strLeft, CString& strRight) override;
    bool JumpConditions(CAssistantJumpConditions& c) override;
    CString LabelText(UINT nID) override;
    BOOL OnCommand(WPARAM wParam, LPARAM lParam) override;
    // 查找: an account of the class by its code in the one-project view, a
    // project of the class by its name in the all-projects view.
    const mx::assistant::CAuxFindKind* FindKind() override;
    LONG FindColumn() override { return AllProjects() ? 1 : 0; }
    LONG FindAnswer(const mx::assistant::CAuxFindDlg& dlg) override;
    // The directory columns are listed in the all-projects view only.
    bool ListsFields() const override { return AllProjects(); }
    void Fill() override;
};

// 项目管理_三栏总帐: 上年结转, then 本月合计 and 本年累计 of every month with
// any figure, for one project on an account and its sub-accounts of the class.
class MX_API CProjectRemain3ColumnResultDlg : public mx::assistant::CAuxSumupWindow
{
public:
    enum { IDD = 909 };
    explicit CProjectRemain3ColumnResultDlg(CWnd* pParent = nullptr);
    ~CProjectRemain3ColumnResultDlg() override;
    void Refresh() override;

    // The lowest and highest month with a figure of the last fill; 0 none.
    int m_nFirstMonth = 0, m_nLastMonth = 0;
    // The months written (0 for 上年结转) and their figures, one per grid row.
    std::vector<std::pair<int, mx::assistant::CAuxBalance>> m_months;

protected:
    void Relayout() override;
    void PrintTexts(CString& strSub, CString& strLeft, CString& strRight) override;
    bool JumpConditions(CAssistantJumpConditions& c) override;
    CString LabelText(UINT nID) override;

private:
    void Fill();
};

// 项目管理_部门总帐: a row per department and project of an account that
// keeps both, arranged by department (部门小计) or by project (项目小计), a total.
class MX_API CProjectRemainBranchResultDlg : public CProjectClassSumupWindow
{
public:
    enum { IDD = 910,
           IDC_ARRANGEMENT = 10000 };
    explicit CProjectRemainBranchResultDlg(CWnd* pParent = nullptr);
    ~CProjectRemainBranchResultDlg() override;
    void Refresh() override;

    int m_nArrangement = 0;  // 0 by department, 1 by project
    // One per grid row: its department and project (0 on subtotal and total
    // rows) and figures.
    struct CRow
    {
        LONG lDept = 0, lItem = 0;
        bool bSum = false;
        mx::assistant::CAuxBalance b;
    };
    std::vector<CRow> m_rows;

protected:
    void OnLedgerInit() override;
    void Relayout() override;
    bool JumpConditions(CAssistantJumpConditions& c) override;
    CString LabelText(UINT nID) override;
    BOOL OnCommand(WPARAM wParam, LPARAM lParam) override;
    // 查找: a department by its name by department, a project of the class
    // by its name by project; both in column 0.
    const mx::assistant::CAuxFindKind* FindKind() override;
    LONG FindColumn() override { return 0; }
    void Fill() override;
};

MX_API extern CProjectRemainSubjectResultDlg* g_pProjectRemainSubjectResultDlg;
MX_API extern CProjectRemainBranchResultDlg* g_pProjectRemainBranchResultDlg;
MX_API extern CProjectRemain3ColumnResultDlg* g_pProjectRemain3ColumnResultDlg;
MX_API extern CProjectRemainProjectResultDlg* g_pProjectRemainProjectResultDlg;

// The project detail ledgers, rows of the detail window over the
// detail-ledger engine: 项目三栏明细帐 (902, one project on an account and
// the accounts below it that carry the class, month by month), 项目科目明细帐
// (906, every project of the account's class with 项目小计 and 合计) and
// 项目明细帐 (905, one project account by account, month by month, with
// 合计), 部门项目明细帐 (903, the departments and projects of an account,
// arranged by department or by project, with 项目小结, 部门小结 and 合计) and
// 项目多栏明细帐 (904, one project's lines spread over the sub-subjects of a
// parent account). Their 联查总帐 opens the general ledger of the same view
// (909, 910, 890, 889); 904 has none.
#pragma once

#include "AuxDetailWindow.h"

// 项目管理_三栏明细帐: one project and account with its sub-accounts of the class.
class MX_API CProjectDetail3ColumnResultDlg : public mx::assistant::CAuxDetailWindow
{
public:
    enum { IDD = 902 };
    explicit CProjectDetail3ColumnResultDlg(CWnd* pParent = nullptr);
    ~CProjectDetail3ColumnResultDlg() override;
};

// 项目管理_科目明细帐: the projects of an account's class one after another.
class MX_API CProjectDetailSubjectResultDlg : public mx::assistant::CAuxDetailWindow
{
public:
    enum { IDD = 906 };
    explicit CProjectDetailSubjectResultDlg(CWnd* pParent = nullptr);
    ~CProjectDetailSubjectResultDlg() override;
};

// 项目管理_项目明细帐: one project over the chosen accounts, month by month.
class MX_API CProjectDetailProjectResultDlg : public mx::assistant::CAuxDetailWindow
{
public:
    enum { IDD = 905 };
    explicit CProjectDetailProjectResultDlg(CWnd* pParent = nullptr);
    ~CProjectDetailProjectResultDlg() override;
};

// 项目管理_部门明细帐: the departments and projects of an account, two arrangements.
class MX_API CProjectDetailBranchResultDlg : public mx::assistant::CAuxDetailWindow
{
public:
    enum { IDD = 903 };
    explicit CProjectDetailBranchResultDlg(CWnd* pParent = nullptr);
    ~CProjectDetailBranchResultDlg() override;
};

// 项目管理_多栏明细帐: one project, a column per sub-subject of a parent.
class MX_API CProjectDetailMultiResultDlg : public mx::assistant::CAuxDetailWindow
{
public:
    enum { IDD = 904 };
    explicit CProjectDetailMultiResultDlg(CWnd* pParent = nullptr);
    ~CProjectDetailMultiResultDlg() override;
};

// The condition row 559 of 项目明细帐, shared by 项目总帐.
MX_API extern const mx::assistant::CAuxQueryRow kProjectDetailProjectQuery;

MX_API extern CProjectDetail3ColumnResultDlg* g_pProjectDetail3ColumnResultDlg;
MX_API extern CProjectDetailSubjectResultDlg* g_pProjectDetailSubjectResultDlg;
MX_API extern CProjectDetailProjectResultDlg* g_pProjectDetailProjectResultDlg;
MX_API extern CProjectDetailBranchResultDlg* g_pProjectDetailBranchResultDlg;
MX_API extern CProjectDetailMultiResultDlg* g_pProjectDetailMultiResultDlg;

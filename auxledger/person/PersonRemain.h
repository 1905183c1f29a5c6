// The person balance tables, rows of the auxiliary ledger frame over the
// balance engine: 个人往来_科目余额表 (506, every department and person of a
// subject), 个人往来_部门余额表 (507, the persons of one department on a
// subject), 个人往来_个人余额表 (508, every subject of one person account,
// each on its own side) and 个人往来_三栏式余额表 (509, one subject and
// person month by month). Each takes its conditions from its condition
// dialog or a jump, filters the rows by the side and size of their closing
// balance, and jumps to its detail ledger (515-518) with 联查明细.
#pragma once

#include "AuxBalanceWindow.h"

namespace mx::assistant {

// The balance tables' shared steps under the person tables' name.
using CPersonRemainWindow = CAuxBalanceWindow;

}  // namespace mx::assistant

class MX_API CPersonRemainSubjectResultDlg : public mx::assistant::CAuxBalanceTableWindow
{
public:
    enum { IDD = 506 };
    explicit CPersonRemainSubjectResultDlg(CWnd* pParent = nullptr);
    ~CPersonRemainSubjectResultDlg() override;
};

class MX_API CPersonRemainBranchResultDlg : public mx::assistant::CAuxBalanceTableWindow
{
public:
    enum { IDD = 507 };
    explicit CPersonRemainBranchResultDlg(CWnd* pParent = nullptr);
    ~CPersonRemainBranchResultDlg() override;
};

class MX_API CPersonRemainPersonResultDlg : public mx::assistant::CAuxBalanceTableWindow
{
public:
    enum { IDD = 508 };
    explicit CPersonRemainPersonResultDlg(CWnd* pParent = nullptr);
    ~CPersonRemainPersonResultDlg() override;
};

class MX_API CPersonRemain3ColumnResultDlg : public mx::assistant::CAuxBalanceTableWindow
{
public:
    enum { IDD = 509 };
    explicit CPersonRemain3ColumnResultDlg(CWnd* pParent = nullptr);
    ~CPersonRemain3ColumnResultDlg() override;
};

MX_API extern CPersonRemainSubjectResultDlg* g_pPersonRemainSubjectResultDlg;
MX_API extern CPersonRemainBranchResultDlg* g_pPersonRemainBranchResultDlg;
MX_API extern CPersonRemainPersonResultDlg* g_pPersonRemainPersonResultDlg;
MX_API extern CPersonRemain3ColumnResultDlg* g_pPersonRemain3ColumnResultDlg;

// The condition dialogs' rows (502-505).
MX_API extern const mx::assistant::CAuxQueryRow kPersonRemainSubjectQuery;
MX_API extern const mx::assistant::CAuxQueryRow kPersonRemainBranchQuery;
MX_API extern const mx::assistant::CAuxQueryRow kPersonRemainPersonQuery;
MX_API extern const mx::assistant::CAuxQueryRow kPersonRemain3ColumnQuery;

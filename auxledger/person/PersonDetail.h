// The person detail ledgers, rows of the detail window over the
// detail-ledger engine: 个人往来_科目明细帐 (515, the persons of a subject by
// department), 个人往来_部门明细帐 (516, the persons of one department on a
// subject), 个人往来_个人明细帐 (517, one person over every person-accounted
// subject) and 个人往来_三栏式明细帐 (518, one subject and person month by
// month). Their 联查总帐 targets the person balance tables (506-509), off
// until those register.
#pragma once

#include "AuxDetailWindow.h"

class MX_API CPersonDetailSubjectResultDlg : public mx::assistant::CAuxDetailWindow
{
public:
    enum { IDD = 515 };
    explicit CPersonDetailSubjectResultDlg(CWnd* pParent = nullptr);
    ~CPersonDetailSubjectResultDlg() override;
};

class MX_API CPersonDetailBranchResultDlg : public mx::assistant::CAuxDetailWindow
{
public:
    enum { IDD = 516 };
    explicit CPersonDetailBranchResultDlg(CWnd* pParent = nullptr);
    ~CPersonDetailBranchResultDlg() override;
};

class MX_API CPersonDetailPersonResultDlg : public mx::assistant::CAuxDetailWindow
{
public:
    enum { IDD = 517 };
    explicit CPersonDetailPersonResultDlg(CWnd* pParent = nullptr);
    ~CPersonDetailPersonResultDlg() override;
};

class MX_API CPersonDetail3ColumnResultDlg : public mx::assistant::CAuxDetailWindow
{
public:
    enum { IDD = 518 };
    explicit CPersonDetail3ColumnResultDlg(CWnd* pParent = nullptr);
    ~CPersonDetail3ColumnResultDlg() override;
};

// 个人往来_多栏式明细帐 (519): one person and parent subject, a column per
// direct sub-subject (余额分析 or 金额分析), in the four layouts.
class MX_API CPersonDetailMultiResultDlg : public mx::assistant::CAuxDetailWindow
{
public:
    enum { IDD = 519 };
    explicit CPersonDetailMultiResultDlg(CWnd* pParent = nullptr);
    ~CPersonDetailMultiResultDlg() override;
};

MX_API extern CPersonDetailMultiResultDlg* g_pPersonDetailMultiResultDlg;
MX_API extern CPersonDetailSubjectResultDlg* g_pPersonDetailSubjectResultDlg;
MX_API extern CPersonDetailBranchResultDlg* g_pPersonDetailBranchResultDlg;
MX_API extern CPersonDetailPersonResultDlg* g_pPersonDetailPersonResultDlg;
MX_API extern CPersonDetail3ColumnResultDlg* g_pPersonDetail3ColumnResultDlg;

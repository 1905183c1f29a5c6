// The department detail ledgers, rows of the detail window over the
// detail-ledger engine: 部门管理_科目明细帐 (542, every department of a
// subject), 部门管理_部门明细帐 (543, every department-accounted subject of
// one department) and 部门管理_三栏明细帐 (901, one subject and
// department). Each returns to its general ledger with 联查总帐 and opens the
// voucher of a line with 联查凭证.
#pragma once

#include "AuxDetailWindow.h"

class MX_API CBranchDetailSubjectResultDlg : public mx::assistant::CAuxDetailWindow
{
public:
    enum { IDD = 542 };
    explicit CBranchDetailSubjectResultDlg(CWnd* pParent = nullptr);
    ~CBranchDetailSubjectResultDlg() override;
    static const mx::assistant::CAuxDetailLedger& LedgerRow();
};

class MX_API CBranchDetailBranchResultDlg : public mx::assistant::CAuxDetailWindow
{
public:
    enum { IDD = 543 };
    explicit CBranchDetailBranchResultDlg(CWnd* pParent = nullptr);
    ~CBranchDetailBranchResultDlg() override;
    static const mx::assistant::CAuxDetailLedger& LedgerRow();
};

class MX_API CBranchDetail3ColumnResultDlg : public mx::assistant::CAuxDetailWindow
{
public:
    enum { IDD = 901 };
    explicit CBranchDetail3ColumnResultDlg(CWnd* pParent = nullptr);
    ~CBranchDetail3ColumnResultDlg() override;
    static const mx::assistant::CAuxDetailLedger& LedgerRow();
};

// 部门管理_多栏明细帐 (545): one department and parent subject, a column per
// direct sub-subject (余额分析 or 金额分析), 金额式 alone.
class MX_API CBranchDetailMultiResultDlg : public mx::assistant::CAuxDetailWindow
{
public:
    enum { IDD = 545 };
    explicit CBranchDetailMultiResultDlg(CWnd* pParent = nullptr);
    ~CBranchDetailMultiResultDlg() override;
};

MX_API extern CBranchDetailMultiResultDlg* g_pBranchDetailMultiResultDlg;
MX_API extern CBranchDetailSubjectResultDlg* g_pBranchDetailSubjectResultDlg;
MX_API extern CBranchDetailBranchResultDlg* g_pBranchDetailBranchResultDlg;
MX_API extern CBranchDetail3ColumnResultDlg* g_pBranchDetail3ColumnResultDlg;

// The unit detail ledgers, rows of the detail window over the detail-ledger
// engine: 单位往来_三栏明细帐 (632, one subject and unit month by month),
// 科目明细帐 (542, the units of a subject month by month), 单位明细帐 (639,
// one unit over every unit-accounted subject), 分类明细帐 (633, the units
// of a class), 部门明细帐 (634, the units of one department), 项目明细帐
// (637, unit and project pairs), 多栏式明细帐 (635, one unit's lines spread
// over the sub-subjects) and 业务员明细帐 (636, the units of one
// salesman). Their 联查总帐 targets the unit balance tables (709-715), off
// until those register.
#pragma once

#include "AuxDetailWindow.h"

// 单位往来_三栏明细帐: one subject with its sub-accounts and one unit, month by month.
class MX_API CUnitDetail3ColumnResultDlg : public mx::assistant::CAuxDetailWindow
{
public:
    enum { IDD = 632 };
    explicit CUnitDetail3ColumnResultDlg(CWnd* pParent = nullptr);
    ~CUnitDetail3ColumnResultDlg() override;

protected:
    void OnLedgerInit() override;
};

// 单位往来_科目明细帐: the units of a subject, month by month, with 累计.
class MX_API CUnitDetailSubjectResultDlg : public mx::assistant::CAuxDetailWindow
{
public:
    enum { IDD = 542 };
    explicit CUnitDetailSubjectResultDlg(CWnd* pParent = nullptr);
    ~CUnitDetailSubjectResultDlg() override;

protected:
    void OnLedgerInit() override;
};

// 单位往来_单位明细帐: one unit over the unit-accounted subjects, with 科目小计.
class MX_API CUnitDetailUnitResultDlg : public mx::assistant::CAuxDetailWindow
{
public:
    enum { IDD = 639 };
    explicit CUnitDetailUnitResultDlg(CWnd* pParent = nullptr);
    ~CUnitDetailUnitResultDlg() override;

protected:
    void OnLedgerInit() override;
};

// 单位往来_分类明细帐: the units of a class (其它: of none), with 单位小计.
class MX_API CUnitDetailClassResultDlg : public mx::assistant::CAuxDetailWindow
{
public:
    enum { IDD = 633 };
    explicit CUnitDetailClassResultDlg(CWnd* pParent = nullptr);
    ~CUnitDetailClassResultDlg() override;

protected:
    void OnLedgerInit() override;
};

// 单位往来_部门明细帐: the units of one department on a subject, with 单位小计.
class MX_API CUnitDetailBranchResultDlg : public mx::assistant::CAuxDetailWindow
{
public:
    enum { IDD = 634 };
    explicit CUnitDetailBranchResultDlg(CWnd* pParent = nullptr);
    ~CUnitDetailBranchResultDlg() override;

protected:
    void OnLedgerInit() override;
};

// 单位往来_项目明细帐: unit and project pairs, with 项目小计 and 单位小计.
class MX_API CUnitDetailProjectResultDlg : public mx::assistant::CAuxDetailWindow
{
public:
    enum { IDD = 637 };
    explicit CUnitDetailProjectResultDlg(CWnd* pParent = nullptr);
    ~CUnitDetailProjectResultDlg() override;

protected:
    void OnLedgerInit() override;
};

// 单位往来_多栏式明细帐: one unit, a column per sub-subject of a parent.
class MX_API CUnitDetailMultiResultDlg : public mx::assistant::CAuxDetailWindow
{
public:
    enum { IDD = 635 };
    explicit CUnitDetailMultiResultDlg(CWnd* pParent = nullptr);
    ~CUnitDetailMultiResultDlg() override;

protected:
    void OnLedgerInit() override;
};

// 单位往来_业务员明细帐: the units of one salesman, with 单位小计.
class MX_API CUnitDetailPersonResultDlg : public mx::assistant::CAuxDetailWindow
{
public:
    enum { IDD = 636 };
    explicit CUnitDetailPersonResultDlg(CWnd* pParent = nullptr);
    ~CUnitDetailPersonResultDlg() override;

protected:
    void OnLedgerInit() override;
};

MX_API extern CUnitDetail3ColumnResultDlg* g_pUnitDetail3ColumnResultDlg;
MX_API extern CUnitDetailSubjectResultDlg* g_pUnitDetailSubjectResultDlg;
MX_API extern CUnitDetailUnitResultDlg* g_pUnitDetailUnitResultDlg;
MX_API extern CUnitDetailClassResultDlg* g_pUnitDetailClassResultDlg;
MX_API extern CUnitDetailBranchResultDlg* g_pUnitDetailBranchResultDlg;
MX_API extern CUnitDetailProjectResultDlg* g_pUnitDetailProjectResultDlg;
MX_API extern CUnitDetailMultiResultDlg* g_pUnitDetailMultiResultDlg;
MX_API extern CUnitDetailPersonResultDlg* g_pUnitDetailPersonResultDlg;

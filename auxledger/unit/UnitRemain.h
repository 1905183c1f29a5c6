// The unit balance tables, rows of the auxiliary ledger frame over the
// balance engine: 单位往来_科目余额表 (715, every unit of a subject),
// 单位往来_单位余额表(详细) (709, every account of one unit, each on its own
// side), 单位往来_分类余额表 (711, a subject's units by class, 其它 those of
// none or of a class gone) and 单位往来_部门余额表 (713, a subject's unit
// lines by department, accounts keeping both), 单位往来_业务员余额表 (712, a subject's unit lines by
// handler name, 其他 the lines naming none), 单位往来_项目余额表 (714, unit and project pairs of
// accounts keeping both, grouped by unit or by project with 小计),
// 单位往来_三栏式余额表 (710, one
// subject and unit month by month over the range). Each filters its rows by the side and size of their closing
// balance, shows a row when any of its nine figures is not zero, and jumps
// to its unit detail ledger (542, 639, 633, 634) with 联查明细.
#pragma once

#include <vector>

#include "AuxBalanceWindow.h"
#include "PersonRemain.h"

class MX_API CUnitRemainSubjectResultDlg : public mx::assistant::CAuxBalanceTableWindow
{
public:
    enum { IDD = 715 };
    explicit CUnitRemainSubjectResultDlg(CWnd* pParent = nullptr);
    ~CUnitRemainSubjectResultDlg() override;
};

class MX_API CUnitRemainClassResultDlg : public mx::assistant::CAuxBalanceTableWindow
{
public:
    enum { IDD = 711 };
    explicit CUnitRemainClassResultDlg(CWnd* pParent = nullptr);
    ~CUnitRemainClassResultDlg() override;
};

class MX_API CUnitRemainPersonResultDlg : public mx::assistant::CAuxBalanceTableWindow
{
public:
    enum { IDD = 712 };
    explicit CUnitRemainPersonResultDlg(CWnd* pParent = nullptr);
    ~CUnitRemainPersonResultDlg() override;
};

class MX_API CUnitRemainBranchResultDlg : public mx::assistant::CAuxBalanceTableWindow
{
public:
    enum { IDD = 713 };
    explicit CUnitRemainBranchResultDlg(CWnd* pParent = nullptr);
    ~CUnitRemainBranchResultDlg() override;
};

class MX_API CUnitRemainUnitResultDlg : public mx::assistant::CAuxBalanceTableWindow
{
public:
    enum { IDD = 709 };
    explicit CUnitRemainUnitResultDlg(CWnd* pParent = nullptr);
    ~CUnitRemainUnitResultDlg() override;
};

class MX_API CUnitRemain3ColumnResultDlg : public mx::assistant::CAuxBalanceTableWindow
{
public:
    enum { IDD = 710 };
    explicit CUnitRemain3ColumnResultDlg(CWnd* pParent = nullptr);
    ~CUnitRemain3ColumnResultDlg() override;
};

class MX_API CUnitRemainProjectResultDlg : public mx::assistant::CAuxBalanceTableWindow
{
public:
    enum { IDD = 714 };
    explicit CUnitRemainProjectResultDlg(CWnd* pParent = nullptr);
    ~CUnitRemainProjectResultDlg() override;
};

MX_API extern CUnitRemainSubjectResultDlg* g_pUnitRemainSubjectResultDlg;
MX_API extern CUnitRemainProjectResultDlg* g_pUnitRemainProjectResultDlg;
MX_API extern CUnitRemain3ColumnResultDlg* g_pUnitRemain3ColumnResultDlg;
MX_API extern CUnitRemainUnitResultDlg* g_pUnitRemainUnitResultDlg;
MX_API extern CUnitRemainClassResultDlg* g_pUnitRemainClassResultDlg;
MX_API extern CUnitRemainBranchResultDlg* g_pUnitRemainBranchResultDlg;
MX_API extern CUnitRemainPersonResultDlg* g_pUnitRemainPersonResultDlg;

// The condition dialogs' rows (707, 708, 706, 705).
MX_API extern const mx::assistant::CAuxQueryRow kUnitRemainSubjectQuery;
MX_API extern const mx::assistant::CAuxQueryRow kUnitRemainUnitQuery;
MX_API extern const mx::assistant::CAuxQueryRow kUnitRemainClassQuery;
MX_API extern const mx::assistant::CAuxQueryRow kUnitRemainBranchQuery;
MX_API extern const mx::assistant::CAuxQueryRow kUnitRemain3ColumnQuery;  // 702
MX_API extern const mx::assistant::CAuxQueryRow kUnitRemainPersonQuery;   // 704
MX_API extern const mx::assistant::CAuxQueryRow kUnitRemainProjectQuery;  // 703

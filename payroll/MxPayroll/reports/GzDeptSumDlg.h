// CGzDeptSumDlg (369 "部门工资汇总表"): for one month, one row per department
// of the chosen levels (lower levels under their parent) with the number of
// paid persons and the exact sums of the amount and integer items, and the
// total row "合计" of the highest chosen level. A department with
// sub-departments counts the persons whose month data lies in its leaves;
// departments are matched by name; stopped persons count nowhere.
#pragma once

#include <vector>

#include "GzReportDlg.h"
#include "GzWageReportRules.h"

enum : UINT {
    IDD_GZ_DEPTSUM = 369,
    IDB_GZ_DEPTSUM_BK = 3156,
};

// One row of the summary: the name, whether its figures were read, the
// count, and per item column the exact sum and whether any value was there
// (the total row writes every column).
struct GzDeptSumLine
{
    CString sName;
    BOOL bRead = FALSE;
    LONG lCount = 0;
    std::vector<COleCurrency> sums;
    std::vector<BOOL> has;
};

// The summary's rows of a month for a level mask (0x80 level 1 ... 0x08
// level 5), the total row last, and its item columns. FALSE when the items
// cannot be read.
BOOL GzDeptSumLines(BYTE byLevelMask, int nMonth, std::vector<gzrep::ReportItem>& items,
                    std::vector<GzDeptSumLine>& lines);

class CGzDeptSumDlg : public CGzReportDlg
{
public:
    explicit CGzDeptSumDlg(CWnd* pParent = nullptr);
    ~CGzDeptSumDlg() override;

    BYTE m_byLevelMask = 0x80;  // set by the wage table list
    int m_bLevel[5] = {};       // derived from the mask at each build

protected:
    UINT BackgroundResource() const override { return IDB_GZ_DEPTSUM_BK; }
    BOOL OnInitDialog() override;
    void BuildReport() override;

private:
    void Build();
};

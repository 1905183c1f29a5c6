// 单位往来帐龄分析 (911) and its conditions with the unit aging periods
// (716): the unit row of the aging windows of shared/clearing, over one unit
// subject or every receivable or payable one (指定科目, 全部应收科目,
// 全部应付科目), each line signed by its subject's side.
#pragma once

#include "AgingWindow.h"

class MX_API CUnitYearsQueryDlg : public mx::assistant::CAgingQueryDlg
{
public:
    enum { IDD = 716,
           IDC_SCOPE_ONE = 2412,
           IDC_SCOPE_RECEIVABLE = 2413,
           IDC_SCOPE_PAYABLE = 2414 };
    explicit CUnitYearsQueryDlg(CWnd* pParent = nullptr);
};

class MX_API CUnitYearsResultDlg : public mx::assistant::CAgingResultDlg
{
public:
    enum { IDD = 911 };
    explicit CUnitYearsResultDlg(CWnd* pParent = nullptr);
};

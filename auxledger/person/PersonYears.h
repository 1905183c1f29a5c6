// 个人往来帐龄分析 (527) and its conditions with the aging periods (526):
// the person row of the aging windows of shared/clearing, over one person
// subject.
#pragma once

#include "AgingWindow.h"

class MX_API CPersonYearsQueryDlg : public mx::assistant::CAgingQueryDlg
{
public:
    enum { IDD = 526 };
    explicit CPersonYearsQueryDlg(CWnd* pParent = nullptr);
};

class MX_API CPersonYearsResultDlg : public mx::assistant::CAgingResultDlg
{
public:
    enum { IDD = 527 };
    explicit CPersonYearsResultDlg(CWnd* pParent = nullptr);
};

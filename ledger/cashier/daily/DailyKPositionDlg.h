// The daily cash-position report (资金日报表, template 899) and its conditions
// (895): the books' daily report with the cashier's kind — every cash and
// bank account in code order, with or without lines that day, no currency
// rows; the set must have cash or bank accounts, any day may be asked for.
#pragma once

#include "DailyDQueryDlg.h"
#include "DailyDReportDlg.h"
#include "MxExport.h"

class MX_API CDailyKPositionQueryDlg : public CDailyDQueryDlg
{
public:
    enum { IDD = 895 };
    static const CDailyQueryKind kKind;
    explicit CDailyKPositionQueryDlg(CWnd* pParent = nullptr);
};

class MX_API CDailyKPositionDlg : public CDailyDReportDlg
{
public:
    enum { IDD = 899 };
    static const CDailyKind& DailyKind();
    explicit CDailyKPositionDlg(CWnd* pParent = nullptr);
};

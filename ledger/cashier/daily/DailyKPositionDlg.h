// The daily cash-position report (资金日报表, template 899) and its conditions
// (895): the books' daily report with the cashier's kind — every cash and
// bank account in code order, with or without lines that day, no currency
// rows; the set must have cash or bank accounts, any day may be asked for.
#pragma once

#include "DailyDQueryDlg.h"
#include "DailyDReportDlg.h"
#include "MxExport.h"

#include <vector>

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
    enum { IDD = 899,
           ID_DAILY_FORM = 50056 };
    static const CDailyKind& DailyKind();
    explicit CDailyKPositionDlg(CWnd* pParent = nullptr);

    // 打印设置: the active row's account as the four-line daily form (日报单)
    // on layout 30, printed straight to the printer; nothing for an empty
    // table. The form's cells, line after line (for the tests).
    void PrintDailyForm();
    static std::vector<CString> DailyFormCells(const mx::books::CDailyRow& row, size_t nCols);

protected:
    DECLARE_MESSAGE_MAP()
};

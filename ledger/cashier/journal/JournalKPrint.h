// The journals' 打印设置: the cash journal's print dialog (打印现金银行日记帐,
// template 1050) and the bank journal's (打印银行日报表, 1052). Both are rows
// of the books' range print dialog and print run: the cash or bank accounts
// of a code range, by months or dates, 金额式 (layouts 20 and 22 on
// "Normal.rpn") or 外币金额式 ("DayFgnM.rpn", "BankMoy.rpn"), a report per
// account with 当日合计, 当前合计 and 当前累计; the bank's lines carry the
// settlement cell after the summary.
#pragma once

#include "BookPrintRun.h"
#include "MxExport.h"
#include "RangePrintDlg.h"

namespace cashier {

MX_API const mx::books::CRangePrintKind& CashPrintKind();
MX_API const mx::books::CRangePrintKind& BankPrintKind();

// The bank line's settlement cell: the method's name and the number
// ("名称-号"), the name alone without a number, the number alone without a
// method code, nothing for a code that names no method; at most 50 bytes.
MX_API CString BankSettlementCell(const mx::books::CPrintEntry& e);

// 打印设置 of the two journals: the dialog modally, with no parent.
MX_API int RunCashPrintDialog();
MX_API int RunBankPrintDialog();

}  // namespace cashier

class MX_API CJournalKCashPrintDlg : public CRangePrintDlg
{
public:
    enum { IDD = 1050 };
    explicit CJournalKCashPrintDlg(CWnd* pParent = nullptr);
};

class MX_API CJournalKBankPrintDlg : public CRangePrintDlg
{
public:
    enum { IDD = 1052 };
    explicit CJournalKBankPrintDlg(CWnd* pParent = nullptr);
};

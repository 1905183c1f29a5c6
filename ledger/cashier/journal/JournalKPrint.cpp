// The cash and bank journals' print rows: their range print kinds (accounts
// by their cash or bank mark, the two formats, every account in 金额式) and
// print run kinds (the bank's settlement cell moves the counter account and
// the values one cell on), the dialogs and their commands.
#include "JournalKPrint.h"

#include "CashierWindows.h"
#include "MxCodePage.h"
#include "MxLibrary.h"

namespace cashier {

namespace {

using mx::books::CPrintRunKind;
using mx::books::CRangePrintKind;

bool CashAccount(bool bCash, bool) { return bCash; }
bool BankAccount(bool, bool bBank) { return bBank; }

constexpr const char* kMoneyFilter = "s.mMoney <> 0";
constexpr const char* kForeignFilter = "(s.mMoney <> 0 OR s.mForeign <> 0)";

constexpr CPrintRunKind Run(int nLead, int nCounter, int nSettle, CString (*pfnSettle)(const mx::books::CPrintEntry&),
                            int nLayout, const char* pszForeignTemplate)
{
    return CPrintRunKind{
        nLead,
        nCounter,
        nSettle,
        pfnSettle,
        true,   // date range
        true,   // nothing posted: every account's carry-forward
        true,   // 当日合计
        true,   // a carry-forward line also for a zero opening
        true,   // 上年结转 for month 1, else 上月结转
        false,  // no page mode
        true,   // nothing posted from the first month on: the carry-forwards or "无打印数据!"
        false,  // no rate on the carry-forward
        false,  // StructRPTExt after the column set-up
        true,   // 金额式: paper and orientation from the layout
        nLayout,
        "当前合计",
        "当前累计",
        "%s日记帐",
        {"Normal.rpn", "", pszForeignTemplate, ""},
        {kMoneyFilter, kMoneyFilter, kForeignFilter, kForeignFilter},
        {nullptr, nullptr, nullptr, nullptr},
        {0, 0, 0, 0},
        {-1, -1, -1, -1},
        {-1, -1, -1, -1},
    };
}

const CPrintRunKind kCashRun = Run(4, 3, -1, nullptr, 20, "DayFgnM.rpn");
const CPrintRunKind kBankRun = Run(5, 4, 3, &BankSettlementCell, 22, "BankMoy.rpn");

constexpr CRangePrintKind Range(const CPrintRunKind* pRun, UINT nIDD, const char* pszCaption, const char* pszWhere,
                                bool (*pfnTakes)(bool, bool))
{
    return CRangePrintKind{pRun,
                           nIDD,
                           pszCaption,
                           pszWhere,
                           true,  // "没有查到符合要求的科目。"
                           pfnTakes,
                           false,  // no R mark
                           false,  // opening rows as soon as anything is posted
                           2,
                           {0, 2, 0, 0},  // 金额式, 外币金额式
                           true,          // 金额式 prints every account of the range
                           false,         // no 只打印末级科目
                           CRangePrintDlg::IDC_BY_DATE,
                           "按日期打印",
                           CRangePrintDlg::IDC_START_DATE,
                           CRangePrintDlg::IDC_END_DATE};
}

const CRangePrintKind kCashRange =
    Range(&kCashRun, CJournalKCashPrintDlg::IDD, "打印现金银行日记帐", "bCash <> 0 ORDER BY sCode", &CashAccount);
const CRangePrintKind kBankRange =
    Range(&kBankRun, CJournalKBankPrintDlg::IDD, "打印银行日报表", "bBank <> 0 ORDER BY sCode", &BankAccount);

}  // namespace

const CRangePrintKind& CashPrintKind() { return kCashRange; }
const CRangePrintKind& BankPrintKind() { return kBankRange; }

CString BankSettlementCell(const mx::books::CPrintEntry& e)
{
    CString text;
    if (e.strStlId.IsEmpty())
        text = e.strStlNum;
    else if (!e.strSettle.IsEmpty())
        text = e.strStlNum.IsEmpty() ? e.strSettle : e.strSettle + "-" + e.strStlNum;
    return CString(mx::CutBytes(text.GetString(), 50).c_str());
}

int RunCashPrintDialog()
{
    CCashierResources own;
    CJournalKCashPrintDlg dlg(nullptr);
    dlg.DoModal();
    return IDOK;
}

int RunBankPrintDialog()
{
    CCashierResources own;
    CJournalKBankPrintDlg dlg(nullptr);
    dlg.DoModal();
    return IDOK;
}

}  // namespace cashier

CJournalKCashPrintDlg::CJournalKCashPrintDlg(CWnd* pParent)
    : CRangePrintDlg(cashier::CashPrintKind(), pParent, MX_THIS_MODULE())
{
}

CJournalKBankPrintDlg::CJournalKBankPrintDlg(CWnd* pParent)
    : CRangePrintDlg(cashier::BankPrintKind(), pParent, MX_THIS_MODULE())
{
}

// The cashier's daily report: its kind rows, templates 899 and 895 in this
// module, and the navigator's runner.
#include "DailyKPositionDlg.h"

#include "BookWindows.h"
#include "CashierWindows.h"
#include "MxLibrary.h"
#include "MxbaseGlobals.h"

const CDailyQueryKind CDailyKPositionQueryDlg::kKind = {CDailyKPositionQueryDlg::IDD, "资金日报表",
                                                        "无现金或银行日记帐科目!", false, TRUE};

namespace {

const CBookRow kRow = CDailyDReportDlg::RowFor("资金日报表", CDailyKPositionDlg::IDD, ERight::DailyFunds);
const CDailyKind kKind = {&kRow, "资金日报表", &CDailyKPositionQueryDlg::kKind, true};

}  // namespace

CDailyKPositionQueryDlg::CDailyKPositionQueryDlg(CWnd* pParent) : CDailyDQueryDlg(kKind, pParent)
{
    RegisterKindTemplate(kKind, MX_THIS_MODULE());
}

const CDailyKind& CDailyKPositionDlg::DailyKind() { return kKind; }

CDailyKPositionDlg::CDailyKPositionDlg(CWnd* pParent) : CDailyDReportDlg(kKind, pParent)
{
    RegisterKindTemplate(kKind, MX_THIS_MODULE());
    CDailyDQueryDlg::RegisterKindTemplate(CDailyKPositionQueryDlg::kKind, MX_THIS_MODULE());
}

namespace {

int RunDailyPosition(const CCashierWindowCall& call)
{
    CCashierResources resources;
    return OpenBookWindow<CDailyKPositionDlg>(CDailyKPositionDlg::IDD, call.pParent, g_pDlgWnd);
}

const CCashierWindowRegistrar g_register(CashierWindow::DailyReport, &RunDailyPosition);

}  // namespace

// The command table of the main window.
#include "GzCommands.h"

#include "GzBasicSetPanel.h"
#include "GzCashListDlg.h"
#include "GzGlobals.h"
#include "GzIncomeTaxDlg.h"
#include "GzMainDlg.h"
#include "GzMonthEndDlg.h"
#include "GzPersonManageDlg.h"
#include "GzTableListDlg.h"
#include "GzWageProcessDlg.h"
#include "GzWageSetDlg.h"
#include "MxERPLogin.h"
#include "MxWinUser.h"

namespace {

using namespace mqcw;

// Help, exit, about, the basic settings panel and the wage set window are the
// shell's own; the other windows come with their parts of the payroll.
GzMainCommand g_commands[kGzCmdCount] = {
    {kGzCmdSettings, "JCSZ", '1', VK_NUMPAD1, kGzRightSettings, "基础设置",
     [](CGzMainDlg&) -> INT_PTR {
         // The window lives on the stack for its modal run, and DoModal's result becomes the
         // command's result; the other rows that open a dialog work the same way.
         CGzBasicSetPanel panel;
         return panel.DoModal();
     }},
    {kGzCmdPersons, "ZGHMC", '2', VK_NUMPAD2, kGzRightPersons, "人员管理",
     [](CGzMainDlg&) -> INT_PTR {
         CGzPersonManageDlg dlg;
         return dlg.DoModal();
     }},
    {kGzCmdProcess, "GZCL", '3', VK_NUMPAD3, kGzRightProcess, "工资处理",
     [](CGzMainDlg&) -> INT_PTR {
         CGzWageProcessDlg dlg;
         return dlg.DoModal();
     }},
    {kGzCmdTax, "GRSDS", '4', VK_NUMPAD4, kGzRightTax, "个人所得税",
     [](CGzMainDlg&) -> INT_PTR {
         CGzTaxColumnDlg dlg;
         return dlg.DoModal();
     }},
    {kGzCmdAllocation, "GZFT", '5', VK_NUMPAD5, kGzRightAllocation, "工资分摊", {}},
    {kGzCmdAnalysis, "GZFXB", '6', VK_NUMPAD6, kGzRightAnalysis, "工资分析表", {}},
    {kGzCmdPaySheets, "GZFFB", '7', VK_NUMPAD7, kGzRightPaySheets, "工资发放表",
     [](CGzMainDlg&) -> INT_PTR {
         CGzTableListDlg dlg;
         return dlg.DoModal();
     }},
    {kGzCmdBank, "YHDF", '8', VK_NUMPAD8, kGzRightBank, "银行代发", {}},
    {kGzCmdCash, "FQQD", '9', VK_NUMPAD9, kGzRightCash, "分钱清单",
     [](CGzMainDlg&) -> INT_PTR {
         CGzCashListDlg dlg;
         return dlg.DoModal();
     }},
    {kGzCmdMonthEnd, "YMCL", '0', VK_NUMPAD0, kGzRightMonthEnd, "月末处理",
     [](CGzMainDlg&) -> INT_PTR {
         CGzMonthEndDlg dlg;
         return dlg.DoModal();
     }},
    {kGzCmdHelp, "HELP", 'H', 0, -1, "帮助",
     [](CGzMainDlg& d) -> INT_PTR { return d.SendMessage(WM_COMMAND, ID_HELP, 0); }},
    {kGzCmdWageSet, "CXDL", 'C', 0, -1, "重新选择工资套",
     [](CGzMainDlg&) -> INT_PTR {
         CGzWageSetDlg dlg;
         return dlg.DoModal();
     }},
    {kGzCmdExit, "TC", 'X', 0, -1, "退出",
     [](CGzMainDlg& d) -> INT_PTR {
         // The result is IDCANCEL whatever CloseMain did, so it does not tell a caller whether the
         // main window really closed.
         d.CloseMain();
         return IDCANCEL;
     }},
    {kGzCmdAbout, "ABOUT", 'A', 0, -1, "关于",
     [](CGzMainDlg&) -> INT_PTR {
         MxErpAbout();
         return IDOK;
     }},
};

// The default action for the business date. A negative wage set id means none is open, and the
// answer is then 0 without a window.
GzBusinessDateAction g_businessDate = []() -> INT_PTR {
    if (g_lWageSetId < 0)
        return 0;
    CGzBusinessDateDlg dlg;
    return dlg.DoModal();
};

}  // namespace

// The index is used directly as the row number, so the rows of g_commands must stay in the order
// of the kGzCmd enum; nIndex is not compared. The pointer leads to the live row and therefore sees
// an action filled in later.
const GzMainCommand* FindGzMainCommand(UINT nIndex) { return nIndex < kGzCmdCount ? &g_commands[nIndex] : nullptr; }

const GzMainCommand* FindGzMainCommandByKey(UINT nVirtKey)
{
    // Zero is refused because rows such as help and exit have 0 as their pad key; without the
    // test, key 0 would find the help row. A greyed row is found too, and nRight is not checked
    // here, so the caller has to look at both the action and the right before running it.
    for (const GzMainCommand& c : g_commands)
        if (nVirtKey && (c.nKey == nVirtKey || c.nPadKey == nVirtKey))
            return &c;
    return nullptr;
}

GzCommandAction SetGzMainCommandAction(UINT nIndex, GzCommandAction action)
{
    if (nIndex >= kGzCmdCount)
        return {};
    // The old action is moved out and handed back, so a caller can put it back later with a second
    // call. The row's keys, stem and right stay as they are.
    GzCommandAction old = std::move(g_commands[nIndex].action);
    g_commands[nIndex].action = std::move(action);
    return old;
}

GzBusinessDateAction SetGzBusinessDateAction(GzBusinessDateAction action)
{
    GzBusinessDateAction old = std::move(g_businessDate);
    g_businessDate = std::move(action);
    return old;
}

// An empty std::function would throw when called, hence the test. The 0 for a missing action is
// the same answer the default action gives when no wage set is open.
INT_PTR RunBusinessDate() { return g_businessDate ? g_businessDate() : 0; }

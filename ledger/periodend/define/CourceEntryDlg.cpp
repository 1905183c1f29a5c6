// The profit-and-loss entry dialog (see CourceEntryDlg.h).
#include "CourceEntryDlg.h"

#include <cstdlib>
#include <vector>

#include "MqCwDB.h"
#include "MxLibrary.h"
#include "MxMessageBox.h"
#include "MxbaseGlobals.h"
#include "MxOnce.h"
#include "ObjectReferenceDlg.h"
#include "TermDealQuery.h"
#include "TransferStore.h"
#include "UiResource.h"

using namespace mx::termdeal;

namespace {


bool Rows(const CString& sql, CQueryRows& out) { return QueryRows(sql, out); }

bool Flag(const CString& v) { return FlagCell(v); }

void RegisterTemplates()
{
    // The constructor calls this for each dialog made, but the template is registered only the
    // first time.
    if (!mx::FirstCall([] {}))
        return;
    using C = CTCourceEntryDlg;
    DLGTEMPLATEDATA d;
    d.nID = C::IDD;
    // Adds to the style the structure starts with; a plain assignment would drop those bits.
    d.dwStyle |= DS_CENTER;
    d.cx = 200;
    d.cy = 110;
    d.lpszCaption = "增加分录";
    d.items = {
        DlgLText("编    号", IDC_STATIC, 10, 12, 40, 10),
        DlgEditText(C::IDC_NUMBER, 60, 10, 80, 12, ES_AUTOHSCROLL),
        DlgLText("损益科目", IDC_STATIC, 10, 30, 40, 10),
        DlgEditText(C::IDC_ACCOUNT, 60, 28, 100, 12),
        DlgPushButton("...", C::IDC_PICK_ACCOUNT, 164, 28, 16, 12),
        DlgLText("利润科目", IDC_STATIC, 10, 48, 40, 10),
        DlgEditText(C::IDC_PROFIT, 60, 46, 100, 12),
        DlgPushButton("...", C::IDC_PICK_PROFIT, 164, 46, 16, 12),
        DlgLText("发生频度", IDC_STATIC, 10, 66, 40, 10),
        DlgComboBox(C::IDC_INTERVAL, 60, 64, 100, 60, CBS_DROPDOWNLIST | CBS_SORT),
        DlgDefPushButton("确定", IDOK, 86, 90, 48, 14),
        DlgPushButton("取消", IDCANCEL, 142, 90, 48, 14),
    };
    mx::ui::AddDialogTemplate(MX_THIS_MODULE(), d);
}

}  // namespace

BEGIN_MESSAGE_MAP(CTCourceEntryDlg, CMxQueryDialog)
ON_BN_CLICKED(CTCourceEntryDlg::IDC_PICK_ACCOUNT, OnPickAccount)
ON_BN_CLICKED(CTCourceEntryDlg::IDC_PICK_PROFIT, OnPickProfit)
END_MESSAGE_MAP()

CTCourceEntryDlg::CTCourceEntryDlg(CWnd* pParent) : CMxQueryDialog(IDD, pParent) { RegisterTemplates(); }

void CTCourceEntryDlg::DoDataExchange(CDataExchange* pDX)
{
    CMxQueryDialog::DoDataExchange(pDX);
    DDX_Control(pDX, IDC_INTERVAL, m_cbInterval);
    DDX_Text(pDX, IDC_NUMBER, m_strNumber);
    DDX_Text(pDX, IDC_ACCOUNT, m_strAccount);
    DDX_Text(pDX, IDC_PROFIT, m_strProfit);
}

BOOL CTCourceEntryDlg::OnInitDialog()
{
    // The base call attaches m_cbInterval to its control, so it has to come before the items are
    // added.
    CMxQueryDialog::OnInitDialog();
    static_cast<CEdit*>(GetDlgItem(IDC_NUMBER))->LimitText(8);
    for (const char* item : {" ", "每月一次", "每年一次"})
        m_cbInterval.AddString(item);
    // The list is created with CBS_SORT, so positions follow the sort order and not the order of
    // the AddString calls. Index 0 is whichever item sorts first.
    m_cbInterval.SetCurSel(0);
    return TRUE;
}

void CTCourceEntryDlg::OnPickAccount()
{
    CObjectReferenceDlg dlg(this);
    // The picked code goes into the edit control only; m_strAccount follows when OnOK calls
    // UpdateData. Cancelling the picker leaves the typed text alone.
    if (dlg.DoModal() == IDOK)
        SetDlgItemText(IDC_ACCOUNT, dlg.m_strCode);
}

void CTCourceEntryDlg::OnPickProfit()
{
    CObjectReferenceDlg dlg(this);
    if (dlg.DoModal() == IDOK)
        SetDlgItemText(IDC_PROFIT, dlg.m_strCode);
}

void CTCourceEntryDlg::Refuse(const CString& text, UINT nFocus)
{
    AfxMessageBox(text, MB_OK | MB_ICONINFORMATION);
    // The focus moves after the box has closed, so the user lands on the field to correct. 0
    // leaves the focus where it is.
    if (nFocus)
        GetDlgItem(static_cast<int>(nFocus))->SetFocus();
}

void CTCourceEntryDlg::OnOK()
{
    // The dialog closes only through EndDialog at the end of this method; each earlier return
    // leaves it open with the input kept. The tests stop at the first one that fails, so one
    // message is shown at a time.
    UpdateData(TRUE);
    m_strNumber.Trim();
    m_strAccount.Trim();
    m_strProfit.Trim();
    if (m_strNumber.IsEmpty())
        return Refuse("编号不能为空", IDC_NUMBER);
    if (m_strAccount.IsEmpty())
        return Refuse("[损益类科目]不能为空", IDC_ACCOUNT);
    if (m_strProfit.IsEmpty())
        return Refuse("[利润类科目]不能为空", IDC_PROFIT);
    std::vector<std::vector<CString>> used;
    // One row comes back per transfer line, with the transfer's number in r[0] and the line's
    // account id in r[1], so a transfer of two lines appears twice. The same rows serve both
    // duplicate tests below. A query that fails ends the attempt without a message from here.
    if (!SelectYear() || !Rows("SELECT AutoMain.sTranId, AutoSub.lCodeId FROM AutoMain INNER JOIN AutoSub ON "
                               "AutoMain.lAutoId = AutoSub.lAutoId WHERE AutoMain.byType = 30",
                               used))
        return;
    for (const auto& r : used)
        if (r[0] == m_strNumber)
            return Refuse("编号不能重复!", IDC_NUMBER);
    const auto unknown = [&](const CString& code) {
        CString text;
        if (used.empty())
            text.Format("科目 %s 非法", code.GetString());
        else
            text = "非法的科目";
        return text;
    };
    std::vector<std::vector<CString>> account, profit;
    if (!Rows("SELECT lId, sType, bEnd FROM Code WHERE sCode = " + CMqCwDB::SQLQuote(m_strAccount), account))
        return;
    // A query that ran but found nothing means the code is not in the chart; that is kept apart
    // from the failed query above.
    if (account.empty())
        return Refuse(unknown(m_strAccount), IDC_ACCOUNT);
    // The chart's own classes decide the rule: 损益 where it has that class,
    // else 收入 and 支出.
    const bool byProfitLoss = ProfitLossByClass();
    if (!IsProfitLossType(account[0][1], byProfitLoss))
        return Refuse(byProfitLoss ? "[损益类科目]必须为[损益类]科目" : "[损益类科目]必须为[收入类或支出类]科目",
                      IDC_ACCOUNT);
    if (!Flag(account[0][2]))
        return Refuse("[损益类科目]必须为末级科目", IDC_ACCOUNT);
    const LONG accountId = std::atol(account[0][0]);
    // An account already on a line of such a transfer cannot be used again as the profit-and-loss
    // side. The profit account is not tested this way, so several transfers can share one.
    for (const auto& r : used)
        if (std::atol(r[1]) == accountId)
            return Refuse("损益类科目不能重复!", IDC_ACCOUNT);
    if (!Rows("SELECT lId, bEnd FROM Code WHERE sCode = " + CMqCwDB::SQLQuote(m_strProfit), profit))
        return;
    if (profit.empty())
        return Refuse(unknown(m_strProfit), IDC_PROFIT);
    if (!Flag(profit[0][1]))
        return Refuse("[利润科目]必须是末级科目", IDC_PROFIT);
    // Find returns 0 only when the code begins with the current-year profit code: with "3131",
    // "313102" passes and "413131" does not. The IsEmpty test comes first because without a code
    // set by the caller there is nothing to compare with, and the entry is refused.
    if (m_strYearProfit.IsEmpty() || m_strProfit.Find(m_strYearProfit) != 0) {
        CString text;
        text.Format("[利润科目]必须是指定本年利润科目[%s]的下级科目", m_strYearProfit.GetString());
        return Refuse(text, IDC_PROFIT);
    }
    CString interval;
    // The text is read, not the position, because the sorted list does not keep the positions
    // fixed. With no selection the text stays empty.
    if (m_cbInterval.GetCurSel() >= 0)
        m_cbInterval.GetLBText(m_cbInterval.GetCurSel(), interval);
    CTransfer t;
    t.strTranId = m_strNumber;
    t.kind = ETransferKind::ProfitLoss;
    t.strSign = m_strSign;
    t.strDigest = " ";
    t.lUserId = g_lpLogonUserInfo ? g_lpLogonUserInfo->lUserId : 0;
    // The stored values are codes of their own, not list positions: yearly is 1, monthly is 3, and
    // the blank item or no selection is 0. A change to the item texts in OnInitDialog has to be
    // made here too, or the choice falls to 0.
    t.nInterval = interval == "每年一次" ? 1 : interval == "每月一次" ? 3
                                                                      : 0;
    // Builds exactly two lines, in this order: the profit-and-loss account with bDirect true, then
    // the profit account with bDirect false.
    for (const auto& [id, role] : {std::pair{accountId, true}, std::pair{static_cast<LONG>(std::atol(profit[0][0])), false}}) {
        CTransferLine l;
        l.lCodeId = id;
        l.strDigest = " ";
        l.bDirect = role;
        t.lines.push_back(l);
    }
    CTransferStore store(g_pDB);
    // On failure the store's own message is shown and the dialog stays open, so the user can
    // change the entry and try again.
    if (!store.Add(t))
        return Refuse(store.Error(), IDC_NUMBER);
    // The id is read back from t after Add, for the caller to find the new transfer; m_lAutoId is
    // not touched on any path that refuses the entry.
    m_lAutoId = t.lAutoId;
    EndDialog(IDOK);
}

// The cash and bank dialog: first-level accounts in two boxes, the marks
// written in one transaction under the chart locks.
#include "AppointCodeDlg.h"

#include "AccountRules.h"
#include "Controls.h"
#include "GetData.h"
#include "InitComboFun.h"
#include "MqCwDB.h"
#include "MxCodePage.h"
#include "MxLibrary.h"
#include "MxMessageBox.h"
#include "MxbaseGlobals.h"
#include "MxOnce.h"
#include "UiResource.h"

namespace {

// Lets the user pick one first-level account for cash and one for bank, and writes both marks
// together. OnInitDialog fills both boxes with the same lines in the same order and selects the
// marked or proposed accounts. OnOK takes the codes back from the shown lines, asks for
// confirmation, takes the chart locks, reads both accounts again and calls MarkCashBank. The box
// lines are the only link between these two steps, as no code is kept in a member.
void RegisterTemplate()
{
    if (!mx::FirstCall([] {}))
        return;
    DLGTEMPLATEDATA d;
    d.nID = CAppointCodeDlg::IDD;
    d.dwStyle |= DS_CENTER;
    d.cx = 220;
    d.cy = 90;
    d.lpszCaption = "指定科目";
    // No CBS_SORT here: AddString then appends, so record i is also line i, which the selection in
    // OnInitDialog relies on.
    const DWORD list = CBS_DROPDOWNLIST | WS_VSCROLL | WS_TABSTOP;
    d.items = {
        DlgLText("现金总帐科目", IDC_STATIC, 10, 14, 56, 10),
        DlgComboBox(CAppointCodeDlg::IDC_CASH, 70, 12, 140, 100, list),
        DlgLText("银行总帐科目", IDC_STATIC, 10, 36, 56, 10),
        DlgComboBox(CAppointCodeDlg::IDC_BANK, 70, 34, 140, 100, list),
        DlgDefPushButton("确定", IDOK, 100, 66, 50, 14, WS_TABSTOP),
        DlgPushButton("取消", IDCANCEL, 160, 66, 50, 14, WS_TABSTOP),
    };
    mx::ui::AddDialogTemplate(MX_THIS_MODULE(), d);
}

// The code of a line: the text before its first blank.
CString CodeOf(const CString& line)
{
    // OnInitDialog puts the code first and three blanks after it, so "1001   X" gives "1001"; an
    // empty line gives an empty code.
    const int at = line.Find(' ');
    return at < 0 ? line : line.Left(at);
}

}  // namespace

CAppointCodeDlg::CAppointCodeDlg(CWnd* pParent) : CMxQueryDialog(IDD, pParent) { RegisterTemplate(); }

BOOL CAppointCodeDlg::OnInitDialog()
{
    CMxQueryDialog::OnInitDialog();
    auto* cash = static_cast<CComboBox*>(GetDlgItem(IDC_CASH));
    auto* bank = static_cast<CComboBox*>(GetDlgItem(IDC_BANK));
    int atCash = -1, atBank = -1, namedCash = -1, namedBank = -1;
    _CodeInfo** recs = nullptr;
    LONG n = 0;
    if (g_pDB && g_lpszMqZwDBName && g_pDB->DBSelect(g_lpszMqZwDBName) &&
        g_pDB->Code_GetInfo(recs, n, "byGrade = 1 AND lId>0 ORDER BY sCode") == 0) {
        for (LONG i = 0; i < n; ++i) {
            CString line;
            line.Format("%s   %s", recs[i]->sCode, recs[i]->sCodeName);
            cash->AddString(line);
            bank->AddString(line);
            // The last marked row wins, while for the proposals below the first fitting name does.
            if (recs[i]->bCash)
                atCash = static_cast<int>(i);
            if (recs[i]->bBank)
                atBank = static_cast<int>(i);
            // Without a mark the accounts named so are proposed.
            const std::string name = recs[i]->sCodeName;
            if (namedCash < 0 && mx::FindText(name, "现金") != std::string::npos)
                namedCash = static_cast<int>(i);
            if (namedBank < 0 && mx::FindText(name, "银行") != std::string::npos)
                namedBank = static_cast<int>(i);
        }
        if (n > 0)
            g_pDB->Code_ReleaseAllBuffer();
    }
    if (atCash < 0)
        atCash = namedCash >= 0 ? namedCash : 0;
    // Never the cash account's line for the bank: the dialog refuses that.
    if (atBank < 0)
        atBank = namedBank >= 0 && namedBank != atCash ? namedBank : (atCash == 0 && n > 1 ? 1 : 0);
    cash->SetCurSel(atCash);
    bank->SetCurSel(atBank);
    return TRUE;
}

void CAppointCodeDlg::OnOK()
{
    CString cashLine, bankLine;
    GetDlgItemText(IDC_CASH, cashLine);
    GetDlgItemText(IDC_BANK, bankLine);
    // Both boxes hold the same texts, so equal lines mean the same account; two empty boxes are
    // equal too and stop here.
    if (cashLine == bankLine) {
        MessageBox("银行、现金科目不能重复", nullptr, MB_OK | MB_ICONINFORMATION);
        return;
    }
    const CString cash = CodeOf(cashLine), bank = CodeOf(bankLine);
    CString ask;
    ask.Format("确定设置(%s)为现金总帐科目, (%s)为银行总帐科目吗?", cash.GetString(), bank.GetString());
    if (MessageBox(ask, nullptr, MB_OKCANCEL | MB_ICONINFORMATION) != IDOK) {
        EndDialog(IDOK);
        return;
    }
    if (!g_pDB || !g_lpszMqZwDBName || !g_pDB->DBSelect(g_lpszMqZwDBName))
        return;
    {
        // The lock object lives to the end of this block, so that the existence check and the
        // write happen under the same locks.
        mx::setting::CChartLock lock;
        if (!lock.Held()) {
            MessageBox("数据表正被其他用户使用,请稍后再试!", nullptr, MB_OK | MB_ICONINFORMATION);
            return;
        }
        // The lines were read when the dialog opened, before the locks were taken, and an account
        // may have been deleted since.
        for (const CString& code : {cash, bank}) {
            _CodeInfo** recs = nullptr;
            LONG n = 0;
            CString where;
            where.Format("sCode = %s", CMqCwDB::SQLQuote(code).GetString());
            const bool found = g_pDB->Code_GetInfo(recs, n, where) == 0 && n > 0;
            if (n > 0)
                g_pDB->Code_ReleaseAllBuffer();
            if (!found) {
                CString text;
                text.Format("科目(%s)已经删除!", code.GetString());
                MessageBox(text, nullptr, MB_OK | MB_ICONINFORMATION);
                return;
            }
        }
        CString error;
        if (mx::setting::MarkCashBank(cash, bank, error) != 0) {
            MessageBox(error, nullptr, MB_OK | MB_ICONINFORMATION);
            return;
        }
    }
    EndDialog(IDOK);
}

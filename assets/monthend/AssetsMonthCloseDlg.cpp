// The reconciliation and month-end close windows.
#include "AssetsMonthCloseDlg.h"

#include "AssetsApp.h"
#include "AssetsMonthEndPanel.h"
#include "CheckAuth.h"
#include "MqCwSetCatalogue.h"
#include "MxLibrary.h"
#include "MxMessageBox.h"
#include "MxMoney.h"
#include "UiResource.h"

using namespace assets;

namespace {

constexpr char kCloseCaption[] = "翎澈固定资产管理软件";

// Both windows' templates go in together, so constructing either dialog makes both available. The
// constructors call this, which puts the template in place before DoModal needs it.
void RegisterTemplates()
{
    // The lambda runs when the static is first initialised, once in the process; later
    // constructions find it set and register nothing again.
    static const bool once = [] {
        DLGTEMPLATEDATA r;
        r.nID = IDD_ASSETS_RECONCILE;
        r.dwStyle |= DS_CENTER;
        r.cx = 220, r.cy = 130;
        r.lpszCaption = "对帐信息";
        // The four figures and the result line start empty; OnInitDialog fills them through their
        // IDC_RC ids.
        r.items = {
            DlgLText("固定资产帐套原值：", IDC_STATIC, 12, 32, 90, 10),
            DlgRText("", IDC_RC_ASSETVALUE, 104, 32, 100, 10),
            DlgLText("帐务帐套原值：", IDC_STATIC, 12, 46, 90, 10),
            DlgRText("", IDC_RC_LEDGERVALUE, 104, 46, 100, 10),
            DlgLText("固定资产帐套累计折旧：", IDC_STATIC, 12, 60, 90, 10),
            DlgRText("", IDC_RC_ASSETDEPR, 104, 60, 100, 10),
            DlgLText("帐务帐套累计折旧：", IDC_STATIC, 12, 74, 90, 10),
            DlgRText("", IDC_RC_LEDGERDEPR, 104, 74, 100, 10),
            DlgLText("", IDC_RC_RESULT, 12, 92, 192, 10),
            DlgDefPushButton("确定", IDOK, 84, 108, 50, 14),
        };
        mx::ui::AddDialogTemplate(MX_THIS_MODULE(), r);
        DLGTEMPLATEDATA c;
        c.nID = IDD_ASSETS_CLOSE;
        c.dwStyle |= DS_CENTER;
        c.cx = 260, c.cy = 130;
        c.lpszCaption = "月末结帐";
        // Start carries IDOK and so arrives in OnOK, while the undo button has an id of its own
        // that OnCommand must catch.
        c.items = {
            DlgLText("  月末结账每月进行一次，结账后当期的数据不能修改。\r\n\r\n  "
                     "月末结账后发现已结账期间有数据错误必须修改，可通过“撤销结账”功能返回修改。\r\n\r\n  "
                     "“撤销结账”功能只有在下月没有数据操作并且财务没有结账时才能使用。",
                     IDC_STATIC, 12, 30, 236, 70),
            DlgDefPushButton("开始结帐", IDOK, 30, 108, 56, 14),
            DlgPushButton("撤销结帐", IDC_CLOSE_UNDO, 102, 108, 56, 14),
            DlgPushButton("关闭", IDCANCEL, 174, 108, 56, 14),
        };
        mx::ui::AddDialogTemplate(MX_THIS_MODULE(), c);
        return true;
    }();
    (void)once;
}

// The text object is a temporary, but it lives until the returned CString has been built from its
// characters.
CString Money(double v) { return mx::CMoney::ToCent(v).Text().c_str(); }

// The date comes from the login and the period from the window, replacing the one the panel's
// LoginMonth has just read. Closing and undoing thus both work with the period the opener handed
// over.
CDeprMonth LoginMonth(int period)
{
    CDeprMonth w = CAssetsMonthEndPanel::LoginMonth();
    w.period = period;
    return w;
}

}  // namespace

CAssetsReconcileDlg::CAssetsReconcileDlg(CWnd* pParent) : CMxQueryDialog(IDD_ASSETS_RECONCILE, pParent)
{
    RegisterTemplates();
}

BOOL CAssetsReconcileDlg::OnInitDialog()
{
    CMxQueryDialog::OnInitDialog();
    CString error;
    // When the read fails, m_bBalanced stays 0 and the reason takes the verdict's place in the
    // result line.
    const bool read = Reconcile(CAssetsMonthEndPanel::LoginMonth().m, m_figures, error);
    m_bBalanced = read && m_figures.balanced ? 1 : 0;
    SetDlgItemText(IDC_RC_ASSETVALUE, Money(m_figures.assetValue));
    SetDlgItemText(IDC_RC_LEDGERVALUE, Money(m_figures.ledgerValue));
    SetDlgItemText(IDC_RC_ASSETDEPR, Money(m_figures.assetDepr));
    SetDlgItemText(IDC_RC_LEDGERDEPR, Money(m_figures.ledgerDepr));
    SetDlgItemText(IDC_RC_RESULT, read ? CString(VerdictText(m_bBalanced != 0)) : error);
    return TRUE;
}

CAssetsCloseDlg::CAssetsCloseDlg(CWnd* pParent) : CMxQueryDialog(IDD_ASSETS_CLOSE, pParent) { RegisterTemplates(); }

// The undo is handled here and ends with TRUE, so the base never sees that id and the window stays
// open.
BOOL CAssetsCloseDlg::OnCommand(WPARAM wParam, LPARAM lParam)
{
    if (LOWORD(wParam) == IDC_CLOSE_UNDO) {
        OnUndoClose();
        return TRUE;
    }
    return CMxQueryDialog::OnCommand(wParam, lParam);
}

// The base OnOK is not called: a refusal, an error or a finished close leaves the window open.
// Only the interrupted reconciliation ends it.
void CAssetsCloseDlg::OnOK()
{
    // Taken once, so that the checks and the write concern the same month.
    const CDeprMonth w = LoginMonth(m_nDeprPeriod);
    const CString refusal = CloseRefusal(w);
    if (!refusal.IsEmpty()) {
        ::MessageBox(m_hWnd, refusal, kCloseCaption, MB_OK | MB_ICONINFORMATION);
        return;
    }
    CCloseOptions o;
    CString error;
    if (!ReadCloseOptions(o, error)) {
        ::MessageBox(m_hWnd, error, kCloseCaption, MB_OK | MB_ICONWARNING);
        return;
    }
    if (o.reconcile) {
        CAssetsReconcileDlg rc(nullptr);
        // Balanced needs both the OK button and agreeing figures; leaving the window another way
        // counts as unequal. With allowUnequal set, the close goes on whatever the answer.
        const bool balanced = rc.DoModal() == IDOK && rc.m_bBalanced != 0;
        if (!balanced && !o.allowUnequal) {
            ::MessageBox(m_hWnd, "月末结帐被中断！", kCloseCaption, MB_OK | MB_ICONINFORMATION);
            EndDialog(IDOK);
            return;
        }
    }
    if (!CloseMonth(w, error)) {
        ::MessageBox(m_hWnd, error, kCloseCaption, MB_OK | MB_ICONWARNING);
        return;
    }
    ::MessageBox(m_hWnd, "固定资产结账成功！", kAssetsCaption, MB_OK);
}

void CAssetsCloseDlg::OnUndoClose()
{
    // The panel's row asks for the MonthClose right only, so the undo tests its own right,
    // MonthReopen, before anything is read.
    CCheckAuth right(static_cast<int>(mqcw::EAssetsRight::MonthReopen), 1, "取消结帐");
    if (!right)
        return;
    const CDeprMonth w = LoginMonth(m_nDeprPeriod);
    // One variable carries the refusal, the error or the success text to the single box at the
    // end; UndoClose runs only while it is empty.
    CString message = UndoCloseRefusal(w);
    if (message.IsEmpty()) {
        CString error;
        message = UndoClose(w, error) ? CString("撤销固定资产结账成功！") : error;
    }
    ::MessageBox(m_hWnd, message, kAssetsCaption, MB_OK);
}

// The modify dialog: view and edit states over the add dialog's controls;
// "确定" checks with the modify form of the account rules and rewrites the
// account with both parents' leaf flags in one transaction.
#include "BursarModifyDlg.h"

#include "BursarDlg.h"
#include "Controls.h"
#include "InitComboFun.h"
#include "MqCwDB.h"
#include "MxMessageBox.h"
#include "MxbaseGlobals.h"

using namespace mx::setting;

CBursarModifyDlg::CBursarModifyDlg(CString strCode, CVCF1* pVcf, LONG nRow, CString strGrade, CString strClass,
                                   CWnd* pParent)
    : CBursarAddDlg(strCode, pVcf, strGrade, strClass, 1, pParent), m_strModifyCode(strCode), m_nRow(nRow)
{
}

BOOL CBursarModifyDlg::OnInitDialog()
{
    CBursarAddDlg::OnInitDialog();
    SetWindowText("会计科目_修改");
    Load();
    ViewState();
    return TRUE;
}

void CBursarModifyDlg::Load()
{
    m_strPrevCode.Empty();
    ShowAccount(m_strModifyCode);
    m_strPrevCode = m_strModifyCode;
    m_strLoadedCode = m_strModifyCode;
    m_strStoredHelp = Text(IDC_HELP);
}

void CBursarModifyDlg::ViewState()
{
    m_nView = 1;
    m_nEdit = 0;
    SetDlgItemText(IDOK, "修改");
    SetDlgItemText(IDCANCEL, "返回");
    EnableInputs(FALSE);
    Enable(IDC_FOREIGN, FALSE);
}

void CBursarModifyDlg::OnOK()
{
    if (m_nView) {  // "修改": the edit state
        m_nView = 0;
        m_nEdit = 1;
        SetDlgItemText(IDOK, "确定");
        SetDlgItemText(IDCANCEL, "取消");
        EnableInputs(TRUE);
        Enable(IDC_CLASS, FALSE);
        // A parent or a used account keeps its code.
        const CString self = "sCode = " + CMqCwDB::SQLQuote(m_strModifyCode);
        const bool used = !FindUsage(UsageTest::Modify, m_strModifyCode, CodeIdCondition(self)).IsEmpty();
        char** cells = nullptr;
        int cols = 0, rows = 0;
        bool parent = false;
        if (g_pDB->QRYGetData(("SELECT COUNT(*) FROM Code WHERE " + self + " AND bEnd = 0").GetString(), cells, cols,
                              rows) == 0) {
            parent = rows > 0 && cells[0] && atoi(cells[0]) > 0;
            g_pDB->QRYReleaseBuffer(cells, cols, rows);
        }
        Enable(IDC_CODE, !(used || parent));
        return;
    }
    const CNewAccount a = ReadValues();
    const CCodeScheme scheme(m_strGrade);
    {
        if (!g_pDB || !g_lpszMqZwDBName || !g_pDB->DBSelect(g_lpszMqZwDBName))
            return;
        CChartLock lock;
        if (!lock.Held()) {
            MessageBox("数据表正被其他用户使用,请稍后再试!", nullptr, MB_OK | MB_ICONINFORMATION);
            return;
        }
        if (CodeIsExist(m_strModifyCode))
            return;
        const CAccountCheck c = CheckAccount(AccountForm::Modify, scheme, a,
                                             static_cast<CComboBox*>(GetDlgItem(IDC_CLASS))->GetCurSel(),
                                             m_strModifyCode, m_strStoredHelp, m_strLoadedCode);
        if (!c.sText.IsEmpty()) {
            if (c.bBeep)
                MessageBeep(MB_ICONINFORMATION);
            const UINT type = c.bQuestion ? MB_OKCANCEL | MB_ICONQUESTION
                              : c.bPlain  ? MB_OK
                                          : MB_OK | MB_ICONINFORMATION;
            const int answer = MessageBox(c.sText, nullptr, type);
            if (!c.bQuestion || answer != IDOK) {
                if (c.nFocus)
                    GotoDlgCtrl(GetDlgItem(static_cast<int>(c.nFocus)));
                return;
            }
        }
        CString error;
        if (ModifyAccount(scheme, m_strModifyCode, a, error) != 0) {
            MessageBox(error, nullptr, MB_OK | MB_ICONINFORMATION);
            return;
        }
    }
    m_strModifyCode = a.sCode;
    m_strLoadedCode = a.sCode;
    m_strStoredHelp = a.sHelp;
    ViewState();
    if (m_pChart)
        m_pChart->ShowClass(a.sType, a.sCode);
}

void CBursarModifyDlg::OnCancel()
{
    if (m_nEdit) {  // unsaved changes are dropped
        Load();
        ViewState();
        return;
    }
    EndDialog(IDCANCEL);
}

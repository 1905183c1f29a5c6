// The modify dialog: view and edit states over the add dialog's controls;
// "确定" checks with the modify form of the account rules and rewrites the
// account with both parents' leaf flags in one transaction.
#include "BursarModifyDlg.h"

#include <algorithm>
#include <vector>

#include "BursarDlg.h"
#include "Controls.h"
#include "InitComboFun.h"
#include "MqCwDB.h"
#include "MqCwQuery.h"
#include "MxMessageBox.h"
#include "MxbaseGlobals.h"
#include "VCF1.h"

using namespace mx::setting;

// Shows one account in the add dialog's controls and switches between a view state and an edit
// state, kept in m_nView and m_nEdit. Load reads the account named by m_strModifyCode and
// remembers its code and help text as stored, and ViewState then locks the inputs. OnOK has two
// roles: in the view state it unlocks the inputs, in the edit state it checks and writes the
// account and locks them again. Navigate changes m_strModifyCode and runs the same Load and
// ViewState pair, so it works in the view state alone.
CBursarModifyDlg::CBursarModifyDlg(CString strCode, CVCF1* pVcf, LONG nRow, CString strGrade, CString strClass,
                                   CWnd* pParent)
    : CBursarAddDlg(strCode, pVcf, strGrade, strClass, 1, pParent), m_strModifyCode(strCode), m_nRow(nRow)
{
}

BOOL CBursarModifyDlg::OnInitDialog()
{
    // The base call comes first because the title, the account's values and the view state are all
    // set on the controls it prepares.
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
    // Taken from the control, so it must come after ShowAccount has filled it; OnOK hands this
    // text to the check as the help text before the change.
    m_strStoredHelp = Text(IDC_HELP);
}

void CBursarModifyDlg::ViewState()
{
    // Leaves the dialog read-only with the four move buttons visible. IDOK and IDCANCEL keep their
    // ids and change captions, so OnOK and OnCancel decide by m_nView and m_nEdit what a click
    // means.
    m_nView = 1;
    m_nEdit = 0;
    SetDlgItemText(IDOK, "修改");
    SetDlgItemText(IDCANCEL, "返回");
    EnableInputs(FALSE);
    Enable(IDC_FOREIGN, FALSE);
    for (UINT id : {UINT(IDC_FIRST), UINT(IDC_PREV), UINT(IDC_NEXT), UINT(IDC_LAST)})
        GetDlgItem(static_cast<int>(id))->ShowWindow(SW_SHOW);
}

BOOL CBursarModifyDlg::OnCommand(WPARAM wParam, LPARAM lParam)
{
    const UINT id = LOWORD(wParam);
    if (HIWORD(wParam) == BN_CLICKED && (id == IDC_FIRST || id == IDC_PREV || id == IDC_NEXT || id == IDC_LAST)) {
        // In the edit state a click on a move button is consumed without effect, so unsaved input
        // cannot be replaced by another account.
        if (m_nView)
            Navigate(id);
        return TRUE;
    }
    return CBursarAddDlg::OnCommand(wParam, lParam);
}

// The currencies by their number, the account's own selected.
void CBursarModifyDlg::FillCurrencies()
{
    auto* box = static_cast<CComboBox*>(GetDlgItem(IDC_CURRENCY));
    box->ResetContent();
    _CyrencyInfo** recs = nullptr;
    LONG n = 0;
    // Without a database or when the read fails, the box stays empty, as ResetContent has already
    // run.
    if (!g_pDB || g_pDB->Cyrency_GetInfo(recs, n, "lId > 0 ORDER BY byExchId") != 0)
        return;
    for (LONG i = 0; i < n; ++i) {
        const int at = box->AddString(recs[i]->sExchName);
        // The item carries lId while the order follows byExchId, so a selection must be read
        // through its item data, not its index.
        box->SetItemData(at, static_cast<DWORD_PTR>(recs[i]->lId));
    }
    if (n > 0)
        g_pDB->Cyrency_ReleaseAllBuffer();
}

void CBursarModifyDlg::Navigate(UINT nID)
{
    // The codes are read afresh on every move, so accounts added or removed meanwhile are taken
    // into account; the order is that of sCode.
    std::vector<CString> codes;
    std::vector<std::string> read;
    MqCwQueryColumn(g_pDB, "SELECT sCode FROM Code WHERE lId > 0 ORDER BY sCode", read);
    for (const std::string& code : read)
        codes.emplace_back(code.c_str());
    const LONG last = m_pVcf ? std::max<LONG>(1, m_pVcf->GetMaxRow()) : 1;
    // The size stands for "not found". With 5 codes and no match, at is 5: the previous case fails
    // on at < 5 and the next case on 6 < 5, so neither reads past the vector.
    std::size_t at = codes.size();
    for (std::size_t i = 0; i < codes.size(); ++i)
        if (codes[i] == m_strModifyCode)
            at = i;
    CString next;
    switch (nID) {
    case IDC_FIRST:
        if (!codes.empty())
            next = codes.front();
        m_nRow = 1;
        break;
    case IDC_PREV:
        if (at < codes.size() && at > 0)
            next = codes[at - 1];
        // The row is held within 1 and last: from row 1 a step back gives max(1, 0) = 1, and from
        // the last row a step forward stays there.
        m_nRow = std::max<LONG>(1, m_nRow - 1);
        break;
    case IDC_NEXT:
        if (at + 1 < codes.size())
            next = codes[at + 1];
        m_nRow = std::min(last, m_nRow + 1);
        break;
    default:
        if (!codes.empty())
            next = codes.back();
        m_nRow = last;
        break;
    }
    // No target, as at either end of the chart or in an empty one, leaves the shown account as it
    // is.
    if (next.IsEmpty())
        return;
    m_strModifyCode = next;
    // These controls are cleared before Load so that no currency, quantity mark or unit of the
    // previous account is still in them when the next one is shown.
    Check(IDC_FOREIGN, false);
    Check(IDC_QUANTITY, false);
    static_cast<CComboBox*>(GetDlgItem(IDC_CURRENCY))->ResetContent();
    SetDlgItemText(IDC_UNIT, "");
    Load();
    ViewState();
}

void CBursarModifyDlg::OnOK()
{
    // The first click only opens the inputs and returns; nothing is written until a second click
    // finds m_nView at 0.
    if (m_nView) {  // "修改": the edit state
        m_nView = 0;
        m_nEdit = 1;
        SetDlgItemText(IDOK, "确定");
        SetDlgItemText(IDCANCEL, "取消");
        EnableInputs(TRUE);
        // Set after EnableInputs so that the class stays locked while the other inputs open.
        Enable(IDC_CLASS, FALSE);
        for (UINT id : {UINT(IDC_FIRST), UINT(IDC_PREV), UINT(IDC_NEXT), UINT(IDC_LAST)})
            GetDlgItem(static_cast<int>(id))->ShowWindow(SW_HIDE);
        // A parent or a used account keeps its code.
        const CString self = "sCode = " + CMqCwDB::SQLQuote(m_strModifyCode);
        const bool used = !FindUsage(UsageTest::Modify, m_strModifyCode, CodeIdCondition(self)).IsEmpty();
        LONG children = 0;
        const bool parent =
            MqCwQueryNumber(g_pDB, ("SELECT COUNT(*) FROM Code WHERE " + self + " AND bEnd = 0").GetString(), children) &&
            children > 0;
        // The code is open for change when no usage text was found and no row of this code has
        // bEnd = 0; either one alone locks it.
        Enable(IDC_CODE, !(used || parent));
        return;
    }
    const CNewAccount a = ReadValues();
    const CCodeScheme scheme(m_strGrade);
    {
        if (!g_pDB || !g_lpszMqZwDBName || !g_pDB->DBSelect(g_lpszMqZwDBName))
            return;
        // The lock lives to the end of this inner block: the check, its question and the write run
        // under it, and the chart is refreshed after it has gone.
        CChartLock lock;
        if (!lock.Held()) {
            MessageBox("数据表正被其他用户使用,请稍后再试!", nullptr, MB_OK | MB_ICONINFORMATION);
            return;
        }
        // A nonzero result ends the save here, whatever the name suggests.
        if (CodeIsExist(m_strModifyCode))
            return;
        // Gets both the typed values and the stored code and help text, so the check can compare
        // the account before and after the change.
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
            // A text that is not a question stops the save; a question lets it go on when answered
            // with OK. In both refusals the focus moves to the control named by the check, if it
            // names one.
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
    // The code itself may have changed, say from 1001 to 1002. All three members follow the stored
    // row, so that the next Load, move or save starts from 1002 and not from a code that is gone.
    m_strModifyCode = a.sCode;
    m_strLoadedCode = a.sCode;
    m_strStoredHelp = a.sHelp;
    ViewState();
    if (m_pChart)
        m_pChart->ShowClass(a.sType, a.sCode);
}

void CBursarModifyDlg::OnCancel()
{
    // Load can restore the old values because typing never alters m_strModifyCode. In the view
    // state the same button closes the dialog.
    if (m_nEdit) {  // unsaved changes are dropped
        Load();
        ViewState();
        return;
    }
    EndDialog(IDCANCEL);
}

// The detail ledger's condition dialog: the account settled from a code or
// a name, the period pair and the two switches, handed to the window.
#include "DetailDQueryDlg.h"

#include "BooksShared.h"
#include "DetailDDetailDlg.h"
#include "DetailDFilterDlg.h"
#include "GetData.h"
#include "GetDataText.h"
#include "MqCwDB.h"
#include "MqCwTableAccess.h"
#include "MxLibrary.h"
#include "MxbaseGlobals.h"
#include "MxOnce.h"
#include "ObjectReferenceDlg.h"
#include "UiResource.h"

namespace {

// Called by the constructor, so the template is registered before DoModal needs it; the guard
// keeps later dialogs from adding it again.
void RegisterTemplate()
{
    if (!mx::FirstCall([] {}))
        return;
    using D = CDetailDQueryDlg;
    DLGTEMPLATEDATA d;
    d.nID = D::IDD;
    d.dwStyle |= DS_CENTER;
    d.cx = 183, d.cy = 81;
    d.lpszCaption = "明细帐查询";
    d.items = {
        DlgGroupBox("", IDC_STATIC, 7, 2, 137, 61),
        DlgLText("科目", IDC_STATIC, 18, 19, 20, 10),
        DlgEditText(D::IDC_CODE, 42, 17, 83, 12, ES_AUTOHSCROLL | WS_BORDER | WS_TABSTOP),
        DlgPushButton("VIEW", D::IDC_VIEW, 126, 16, 15, 14, WS_TABSTOP),
        DlgLText("月份", IDC_STATIC, 18, 44, 20, 10),
        DlgComboBox(D::IDC_FROM, 42, 42, 45, 120, CBS_DROPDOWNLIST | WS_VSCROLL | WS_TABSTOP),
        DlgLText("—", IDC_STATIC, 88, 44, 8, 10),
        DlgComboBox(D::IDC_TO, 97, 42, 45, 120, CBS_DROPDOWNLIST | WS_VSCROLL | WS_TABSTOP),
        DlgCheckBox("包含未记帐凭证", D::IDC_UNREG, 18, 66, 76, 10, WS_TABSTOP),
        DlgCheckBox("按科目排序", D::IDC_SORT, 97, 66, 60, 10, WS_TABSTOP),
        DlgDefPushButton("确定", IDOK, 151, 9, 28, 14, WS_TABSTOP),
        DlgPushButton("取消", IDCANCEL, 151, 31, 28, 14, WS_TABSTOP),
    };
    mx::ui::AddDialogTemplate(MX_THIS_MODULE(), d);
}

// An account copied out of the data layer's row, so that it stays usable after FindAccounts has
// released the buffers.
struct CFoundAccount
{
    CString strCode, strName;
    bool bCashOrBank;
};

// The accounts the condition finds; false when the read fails.
bool FindAccounts(const CString& where, std::vector<CFoundAccount>& out)
{
    // SettleAccount passes the same vector to its second search, so leftovers of the first must
    // go.
    out.clear();
    _CodeInfo** rows = nullptr;
    LONG n = 0;
    const int rc = g_pDB->Code_GetInfo(rows, n, where);
    for (LONG i = 0; rc == 0 && rows && i < n; ++i)
        out.push_back({rows[i]->sCode, rows[i]->sCodeName, rows[i]->bCash != 0 || rows[i]->bBank != 0});
    // Runs after a failed read too. The rows must not be used past this point, which is why the
    // loop above copies what is needed.
    g_pDB->Code_ReleaseAllBuffer();
    // No record counts as a successful read with an empty result, so the caller can tell an
    // unknown account from a failed read.
    return rc == 0 || rc == mqcw::MQCW_E_NO_RECORD;
}

}  // namespace

BEGIN_MESSAGE_MAP(CDetailDQueryDlg, CBookQueryDialog)
ON_BN_CLICKED(CDetailDQueryDlg::IDC_VIEW, OnView)
ON_CBN_SELCHANGE(CDetailDQueryDlg::IDC_FROM, OnSelchangeFrom)
END_MESSAGE_MAP()

CDetailDQueryDlg::CDetailDQueryDlg(CWnd* pParent) : CBookQueryDialog(IDD, pParent)
{
    RegisterTemplate();
    // The last-month combo is left out because OnInitDialog derives it again from the first month.
    RememberControls({{IDC_CODE, CBookRemembered::Text},
                      {IDC_FROM, CBookRemembered::Selection},
                      {IDC_UNREG, CBookRemembered::Check},
                      {IDC_SORT, CBookRemembered::Check}});
}

void CDetailDQueryDlg::DoDataExchange(CDataExchange* pDX)
{
    CBookQueryDialog::DoDataExchange(pDX);
    DDX_Control(pDX, IDC_TO, m_comboTo);
    DDX_Control(pDX, IDC_FROM, m_comboFrom);
    DDX_Control(pDX, IDC_VIEW, m_btnView);
    DDX_Text(pDX, IDC_CODE, m_strCode);
    DDX_Check(pDX, IDC_SORT, m_bSortByCode);
    DDX_Check(pDX, IDC_UNREG, m_bIncludeUnposted);
}

BOOL CDetailDQueryDlg::OnInitDialog()
{
    // The order matters from here: the base call attaches the combo members, the months are filled
    // in, and only then can a remembered selection find its item.
    CBookQueryDialog::OnInitDialog();
    FillMonthPair(m_comboFrom, m_comboTo);
    // The last accepted choices; the last period afresh from the first.
    PutBackRemembered();
    CGetData::SelChangeMonthCombox(&m_comboFrom, &m_comboTo);
    // The code settled by the last accepted query goes in last and so wins over the remembered
    // text of the box.
    if (!m_strSavedCode.IsEmpty())
        SetDlgItemText(IDC_CODE, m_strSavedCode);
    // The steps above changed the controls only; this brings the members in line with them.
    UpdateData(TRUE);
    return TRUE;
}

void CDetailDQueryDlg::OnSelchangeFrom() { CGetData::SelChangeMonthCombox(&m_comboFrom, &m_comboTo); }

void CDetailDQueryDlg::OnView()
{
    // Saves the current switches and text first, since the UpdateData(FALSE) below rewrites every
    // exchanged control. The picked code is checked only on OK, like a typed one.
    UpdateData(TRUE);
    CObjectReferenceDlg dlg(nullptr);
    if (dlg.DoModal() == IDOK)
        m_strCode = dlg.m_strCode;
    UpdateData(FALSE);
}

// Tries the text as an exact code first and as a name only when no code matches, so a text that is
// both means the code. For a name X shared by 1131 and 1132, the choice dialog offers "X(1131)"
// and "X(1132)"; picking the second leaves the account 1132 in found and "1132" in m_strCode.
bool CDetailDQueryDlg::SettleAccount()
{
    std::vector<CFoundAccount> found;
    if (!FindAccounts("sCode = " + CMqCwDB::SQLQuote(m_strCode), found))
        return false;
    if (found.empty()) {
        if (!FindAccounts("sCodeName = " + CMqCwDB::SQLQuote(m_strCode) + " ORDER BY sCode", found))
            return false;
        if (found.empty()) {
            BookMessage(this, "非法科目!", "翎澈财务软件");
            return false;
        }
        if (found.size() > 1) {
            CStringArray texts;
            for (const CFoundAccount& a : found)
                texts.Add(m_strCode + "(" + a.strCode + ")");
            CCodeFilterDlg choose(texts, nullptr);
            if (choose.DoModal() != IDOK)
                return false;
            CString code;
            CGetData::GetCode_Include(choose.m_strCode, code);
            // The extracted code is matched against the accounts found, so only one of the
            // namesakes can be accepted.
            const CFoundAccount* chosen = nullptr;
            for (const CFoundAccount& a : found)
                if (a.strCode == code)
                    chosen = &a;
            if (!chosen)
                return false;
            // The braces copy the account before the vector drops its old elements, so assigning
            // from a pointer into found works. The pointer must not be used afterwards.
            found = {*chosen};
        }
        // Both the member and the box get the code, because OnOK goes on with m_strCode without
        // reading the box again.
        m_strCode = found[0].strCode;
        SetDlgItemText(IDC_CODE, m_strCode);
    }
    // Reached by code and by name alike; found holds at least one account here.
    if (found[0].bCashOrBank) {
        BookMessage(this, "现金银行科目请到(银行现金)中查询!");
        return false;
    }
    return true;
}

// Each early return leaves the dialog open for a correction. The remembered values and the
// window's fields change only after the checks have passed.
void CDetailDQueryDlg::OnOK()
{
    UpdateData(TRUE);
    m_strCode.Trim();
    if (m_strCode.IsEmpty()) {
        BookMessage(this, "科目不能为空");
        return;
    }
    if (mx::books::SelectAccountSet()) {
        if (!SettleAccount())
            return;
        // The window addresses accounts by position in its list, not by code; a negative position
        // stops the query.
        const int position = mx::books::DetailAccountPosition(m_strCode);
        if (position < 0)
            return;
        m_nSubjectIndex = position;
    }
    // GetCurSel gives -1 when nothing is selected, and that must not reach GetItemData or
    // GetLBText.
    const int from = m_comboFrom.GetCurSel(), to = m_comboTo.GetCurSel();
    if (from < 0 || to < 0)
        return;
    // The month number is the item's data; the list index is kept apart in m_nFromSel.
    m_nStartMonth = static_cast<int>(m_comboFrom.GetItemData(from));
    m_nEndMonth = static_cast<int>(m_comboTo.GetItemData(to));
    m_comboFrom.GetLBText(from, m_strFromText);
    m_comboTo.GetLBText(to, m_strToText);
    m_nFromSel = from;
    m_strSavedCode = m_strCode;
    CopyRemembered();
    // Without a window the results stay in the dialog's members for the caller to read. With one,
    // only its fields are set here; nothing is redrawn.
    if (m_pWindow) {
        m_pWindow->m_nSubjectIndex = m_nSubjectIndex;
        m_pWindow->m_bSortByCode = m_bSortByCode;
        m_pWindow->m_bIncludeUnposted = m_bIncludeUnposted;
        m_pWindow->m_nStartMonth = m_nStartMonth;
        m_pWindow->m_nEndMonth = m_nEndMonth;
    }
    // Closes directly, without another data exchange: when the text matched as a code the box may
    // still hold the untrimmed input, and reading it again would overwrite the trimmed m_strCode.
    EndDialog(IDOK);
}

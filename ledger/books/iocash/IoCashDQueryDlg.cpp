// The cash-flow query dialog: its template, the month lists of the login
// year, the account and item pickers, and the two conditions built on OK
// with every typed code passed as a quoted literal.
#include "IoCashDQueryDlg.h"

#include "GetData.h"
#include "IoCashTableDlg.h"
#include "MqCwDB.h"
#include "MxLibrary.h"
#include "MxbaseGlobals.h"
#include "MxOnce.h"
#include "ObjectReferenceDlg.h"
#include "UiResource.h"

namespace {

void RegisterTemplate()
{
    // Each dialog object comes through here, yet the template is added only when FirstCall returns
    // true.
    if (!mx::FirstCall([] {}))
        return;
    using D = CIoCashDQueryDlg;
    DLGTEMPLATEDATA d;
    d.nID = D::IDD;
    // Added to the template's preset style, which an assignment would wipe out.
    d.dwStyle |= DS_CENTER;
    d.cx = 210;
    d.cy = 118;
    d.lpszCaption = "流量分配查询";
    // A drop-down list takes no typing, so a month can come only from the entries filled in
    // OnInitDialog. The height of 120 given to both lists includes the dropped part.
    const DWORD list = CBS_DROPDOWNLIST | WS_VSCROLL | WS_TABSTOP;
    const DWORD edit = ES_AUTOHSCROLL | WS_BORDER | WS_TABSTOP;
    d.items = {
        DlgComboBox(D::IDC_END_MONTH, 124, 12, 70, 120, list),
        DlgLText("月份 ", IDC_STATIC, 12, 14, 26, 10),
        DlgComboBox(D::IDC_BEGIN_MONTH, 40, 12, 70, 120, list),
        DlgLText("-", IDC_STATIC, 114, 14, 8, 10),
        DlgLText("科目", IDC_STATIC, 12, 34, 26, 10),
        DlgEditText(D::IDC_ACCOUNT, 40, 32, 136, 12, edit),
        DlgPushButton("VIEW", D::IDC_PICK_ACCOUNT, 178, 32, 16, 12, WS_TABSTOP),
        DlgLText("项目", IDC_STATIC, 12, 54, 26, 10),
        DlgEditText(D::IDC_ITEM, 40, 52, 136, 12, edit),
        DlgPushButton("VIEW", D::IDC_PICK_ITEM, 178, 52, 16, 12, WS_TABSTOP),
        DlgCheckBox("包含未记帐凭证", D::IDC_UNREG, 40, 72, 100, 10, WS_TABSTOP),
        DlgDefPushButton("确定", IDOK, 84, 96, 52, 14, WS_TABSTOP),
        DlgPushButton("取消", IDCANCEL, 142, 96, 52, 14, WS_TABSTOP),
    };
    mx::ui::AddDialogTemplate(MX_THIS_MODULE(), d);
}

CString SelectedText(CUsefulCombox& combo)
{
    CString text;
    // No selection gives -1, for which there is no text to fetch; the result is then empty.
    const int sel = combo.GetCurSel();
    if (sel >= 0)
        combo.GetLBText(sel, text);
    return text;
}

}  // namespace

BEGIN_MESSAGE_MAP(CIoCashDQueryDlg, CMxQueryDialog)
ON_CBN_SELCHANGE(CIoCashDQueryDlg::IDC_BEGIN_MONTH, OnSelchangeBeginMonth)
ON_BN_CLICKED(CIoCashDQueryDlg::IDC_PICK_ACCOUNT, OnButtonAccount)
ON_BN_CLICKED(CIoCashDQueryDlg::IDC_PICK_ITEM, OnButtonIoCashItem)
END_MESSAGE_MAP()

CIoCashDQueryDlg::CIoCashDQueryDlg(CWnd* pParent) : CMxQueryDialog(IDD, pParent) { RegisterTemplate(); }

void CIoCashDQueryDlg::DoDataExchange(CDataExchange* pDX)
{
    CMxQueryDialog::DoDataExchange(pDX);
    DDX_Control(pDX, IDC_END_MONTH, m_comboEndMonth);
    DDX_Control(pDX, IDC_BEGIN_MONTH, m_comboBeginMonth);
    DDX_Control(pDX, IDC_PICK_ACCOUNT, m_btnAccount);
    DDX_Control(pDX, IDC_PICK_ITEM, m_btnItem);
    DDX_Text(pDX, IDC_ACCOUNT, m_strAccount);
    DDX_Text(pDX, IDC_ITEM, m_strItem);
    DDX_Check(pDX, IDC_UNREG, m_bUnReg);
}

BOOL CIoCashDQueryDlg::OnInitDialog()
{
    // Comes first because its data exchange ties the month lists to their controls, which the fill
    // below needs.
    CMxQueryDialog::OnInitDialog();
    CString login;
    // Year and two-digit month: the third month of 2020 gives "2020.03".
    login.Format("%d.%02d", static_cast<int>(g_tmLogonTime.wYear), static_cast<int>(g_tmLogonTime.wMonth));
    // Runs each time the dialog opens, so the months are set up anew, while account, item and the
    // unposted check return from their members.
    CGetData::InitMonthCombox(&m_comboBeginMonth, &m_comboEndMonth, g_tmLogonTime.wYear, login);
    return TRUE;
}

void CIoCashDQueryDlg::OnSelchangeBeginMonth() { CGetData::SelChangeMonthCombox(&m_comboBeginMonth, &m_comboEndMonth); }

void CIoCashDQueryDlg::OnButtonAccount()
{
    CObjectReferenceDlg dlg(nullptr);
    dlg.m_bDetailOnly = 1;
    if (dlg.DoModal() == IDOK)
        m_strAccount = dlg.m_strCode;
    UpdateData(FALSE);
}

void CIoCashDQueryDlg::OnButtonIoCashItem()
{
    CIoCashReference dlg(nullptr);
    if (dlg.DoModal() == IDOK)
        m_strItem = dlg.m_strItemCode;
    UpdateData(FALSE);
}

void CIoCashDQueryDlg::BuildConditions(int nFirst, int nLast, const CString& strAccount, const CString& strItem,
                                       CString& strReg, CString& strUnReg)
{
    // Both bounds count: 1 and 3 take in periods 1, 2 and 3, while a first month after the last
    // matches nothing. The blank at the end is needed, as RowsQuery puts "AND " straight after the
    // condition.
    strReg.Format("RegMain.byPeroid BETWEEN %d AND %d ", nFirst, nLast);
    strUnReg.Format("UnRegMain.byPeroid Between %d AND %d ", nFirst, nLast);
    CString more;
    // An empty code sets no limit. A given one must match exactly, so lines booked on accounts
    // below it are not included.
    if (!strAccount.IsEmpty())
        more += "AND Code.sCode = " + CMqCwDB::SQLQuote(strAccount) + " ";
    if (!strItem.IsEmpty())
        more += "AND IoCashTable.sItemCode = " + CMqCwDB::SQLQuote(strItem) + " ";
    // One tail serves both conditions, because Code and IoCashTable have the same names in the
    // posted and the unposted query; only the voucher table differs.
    strReg += more;
    strUnReg += more;
}

void CIoCashDQueryDlg::OnOK()
{
    const int first = m_comboBeginMonth.GetCurSel();
    const int last = m_comboEndMonth.GetCurSel();
    // Without a month in both lists the dialog simply stays open.
    if (first < 0 || last < 0)
        return;
    // Brings the typed account and item and the check box into the members, so it must come before
    // the conditions are built.
    UpdateData(TRUE);
    // The item data holds the period number the query compares, while the list text read below
    // serves the title lines.
    m_nBeginMonth = static_cast<int>(m_comboBeginMonth.GetItemData(first));
    m_nEndMonth = static_cast<int>(m_comboEndMonth.GetItemData(last));
    m_strBeginMonth = SelectedText(m_comboBeginMonth);
    m_strEndMonth = SelectedText(m_comboEndMonth);
    BuildConditions(m_nBeginMonth, m_nEndMonth, m_strAccount, m_strItem, m_strRegCondition, m_strUnRegCondition);
    // Closes the dialog without the base class's OnOK. The object lives on, and its members are
    // read by the table window afterwards.
    EndDialog(IDOK);
}

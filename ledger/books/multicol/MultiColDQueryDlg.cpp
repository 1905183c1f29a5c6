// The multi-column ledger's query dialog: its template, the sheet list from
// MultiMain, the month lists of the login year, and the change tracking
// against the last accepted choices (a handler only ever sets the flag).
#include "MultiColDQueryDlg.h"

#include "GetData.h"
#include "MqCwDB.h"
#include "MqCwQuery.h"
#include "MxMessageBox.h"
#include "MxLibrary.h"
#include "MxbaseGlobals.h"
#include "MxOnce.h"
#include "UiResource.h"

// Lets the user pick a sheet, a month range and the unposted box, and works out whether the ledger
// must reload. OnOK keeps the accepted choices in members, and the next OnInitDialog on the same
// object puts them back into the refilled lists. In between, the handlers compare the selection
// with those members and raise m_bChanged, while OnCancel drops it to 0. The two globals cover a
// ledger that moved to another sheet since the last fill.
int g_nMultiColIndex = 0;
int g_nLastMultiSheet = 0;

namespace {

constexpr const char* kTitle = "翎澈财务软件";

void RegisterTemplate()
{
    // The constructor comes through here for each dialog object, but the template is added only on
    // the pass that FirstCall reports as the first.
    if (!mx::FirstCall([] {}))
        return;
    using D = CMultiColDQueryDlg;
    DLGTEMPLATEDATA d;
    d.nID = D::IDD;
    d.dwStyle |= DS_CENTER;
    d.cx = 220;
    d.cy = 104;
    d.lpszCaption = "多栏帐查询";
    const DWORD list = CBS_DROPDOWNLIST | WS_VSCROLL | WS_TABSTOP;
    d.items = {
        DlgLText("多  栏", IDC_STATIC, 12, 14, 30, 10),
        DlgComboBox(D::IDC_SHEET, 46, 12, 160, 100, list),
        DlgLText("月  份", IDC_STATIC, 12, 34, 30, 10),
        DlgComboBox(D::IDC_BEGIN_MONTH, 46, 32, 70, 120, list),
        DlgLText("--", IDC_STATIC, 121, 34, 10, 10),
        DlgComboBox(D::IDC_END_MONTH, 136, 32, 70, 120, list),
        DlgCheckBox("包含未记帐凭证", D::IDC_UNREG, 46, 54, 100, 10, WS_TABSTOP),
        DlgDefPushButton("确定", IDOK, 96, 80, 52, 14, WS_TABSTOP),
        DlgPushButton("取消", IDCANCEL, 156, 80, 52, 14, WS_TABSTOP),
    };
    mx::ui::AddDialogTemplate(MX_THIS_MODULE(), d);
}

}  // namespace

BEGIN_MESSAGE_MAP(CMultiColDQueryDlg, CMxQueryDialog)
ON_CBN_SELCHANGE(CMultiColDQueryDlg::IDC_SHEET, OnSelchangeSheet)
ON_CBN_SELCHANGE(CMultiColDQueryDlg::IDC_BEGIN_MONTH, OnSelchangeBeginMonth)
ON_CBN_SELCHANGE(CMultiColDQueryDlg::IDC_END_MONTH, OnSelchangeEndMonth)
ON_BN_CLICKED(CMultiColDQueryDlg::IDC_UNREG, OnCheckUnReg)
END_MESSAGE_MAP()

CMultiColDQueryDlg::CMultiColDQueryDlg(CWnd* pParent) : CMxQueryDialog(IDD, pParent), m_nSheet(g_nMultiColIndex)
{
    RegisterTemplate();
}

void CMultiColDQueryDlg::DoDataExchange(CDataExchange* pDX)
{
    CMxQueryDialog::DoDataExchange(pDX);
    DDX_Control(pDX, IDC_SHEET, m_comboSheet);
    DDX_Control(pDX, IDC_BEGIN_MONTH, m_comboBeginMonth);
    DDX_Control(pDX, IDC_END_MONTH, m_comboEndMonth);
    DDX_Check(pDX, IDC_UNREG, m_bUnReg);
}

CString CMultiColDQueryDlg::SelectedText(CUsefulCombox& combo)
{
    CString text;
    const int sel = combo.GetCurSel();
    if (sel >= 0)
        combo.GetLBText(sel, text);
    return text;
}

BOOL CMultiColDQueryDlg::FillSheetList(const char* db, const char* sql, UINT nId)
{
    if (!g_pDB || !db || !g_pDB->DBSelect(db))
        return TRUE;
    // The dialog has one sheet list; another id fills nothing.
    if (nId != IDC_SHEET)
        return FALSE;
    CUsefulCombox* list = &m_comboSheet;
    CMqCwRows rows;
    // Checking the first row is enough, as all rows of one query have the same columns; the loop
    // below reads r[0] and r[1].
    if (!MqCwQueryRows(g_pDB, sql, rows) || rows.empty() || rows.front().size() < 2) {
        MessageBox("没有查到符合要求的栏目。", kTitle, MB_OK | MB_ICONINFORMATION);
        return FALSE;
    }
    list->ClearCombox(TRUE);
    for (const auto& r : rows) {
        CString item;
        item.Format("%s%s%s%s", r[0].c_str(), "(", r[1].c_str(), ")");
        list->AddString(item);
    }
    list->SetCurSel(g_nMultiColIndex);
    // Example: the last fill saw sheet 0 and the ledger now shows sheet 2, so the flag rises and 2
    // is remembered; a further fill at sheet 2 leaves the flag alone.
    if (g_nLastMultiSheet != g_nMultiColIndex)
        m_bChanged = 1;
    g_nLastMultiSheet = g_nMultiColIndex;
    return TRUE;
}

BOOL CMultiColDQueryDlg::OnInitDialog()
{
    CMxQueryDialog::OnInitDialog();
    // Must come before FillSheetList, which may raise the flag again. A forced change counts for
    // one opening, as the next line clears it.
    m_bChanged = m_bForceChanged ? 1 : 0;
    m_bForceChanged = 0;
    if (!FillSheetList(g_lpszMqZwDBName, kSheetQuery, IDC_SHEET))
        return TRUE;  // only Cancel is left: OK needs a selection in every list
    CString login;
    login.Format("%d.%02d", static_cast<int>(g_tmLogonTime.wYear), static_cast<int>(g_tmLogonTime.wMonth));
    CGetData::InitMonthCombox(&m_comboBeginMonth, &m_comboEndMonth, g_tmLogonTime.wYear, login);
    m_comboSheet.SetCurSel(g_nMultiColIndex);
    if (m_nBeginMonthSel != -1)
        m_comboBeginMonth.SetCurSel(m_nBeginMonthSel);
    // Selecting by code sends no CBN_SELCHANGE, so the handler is called by hand. It passes both
    // month lists to SelChangeMonthCombox, so the end month is restored only afterwards. Before
    // the first OK the accepted month is empty, so a selected month also raises the flag here.
    OnSelchangeBeginMonth();
    if (m_nEndMonthSel != -1)
        m_comboEndMonth.SetCurSel(m_nEndMonthSel);
    m_bUnReg = m_bUnRegSaved;
    UpdateData(FALSE);
    return TRUE;
}

void CMultiColDQueryDlg::OnSelchangeSheet()
{
    if (SelectedText(m_comboSheet) != m_strSheet)
        m_bChanged = 1;
}

void CMultiColDQueryDlg::OnSelchangeBeginMonth()
{
    if (SelectedText(m_comboBeginMonth) != m_strBeginMonth)
        m_bChanged = 1;
    CGetData::SelChangeMonthCombox(&m_comboBeginMonth, &m_comboEndMonth);
}

void CMultiColDQueryDlg::OnSelchangeEndMonth()
{
    if (SelectedText(m_comboEndMonth) != m_strEndMonth)
        m_bChanged = 1;
}

void CMultiColDQueryDlg::OnCheckUnReg()
{
    // The box is read directly and m_bUnReg is left alone, so it still holds the value of the last
    // transfer to compare with.
    const int now = IsDlgButtonChecked(IDC_UNREG) == BST_CHECKED ? 1 : 0;
    if (now != m_bUnReg)
        m_bChanged = 1;
}

void CMultiColDQueryDlg::OnOK()
{
    const int sheet = m_comboSheet.GetCurSel();
    const int first = m_comboBeginMonth.GetCurSel();
    const int last = m_comboEndMonth.GetCurSel();
    // Without a selection in every list the dialog stays open and the accepted choices are
    // untouched, for example after FillSheetList failed.
    if (sheet < 0 || first < 0 || last < 0)
        return;
    UpdateData(TRUE);
    m_bUnReg = IsDlgButtonChecked(IDC_UNREG) == BST_CHECKED ? 1 : 0;
    m_nSheetSel = sheet;
    m_strSheet = SelectedText(m_comboSheet);
    m_strBeginMonth = SelectedText(m_comboBeginMonth);
    m_strEndMonth = SelectedText(m_comboEndMonth);
    m_nSheet = m_nSheetSel;
    m_nBeginMonthSel = first;
    m_nEndMonthSel = last;
    m_bUnRegSaved = m_bUnReg;
    // The months come from the item data, while m_nBeginMonthSel and m_nEndMonthSel hold list
    // positions for the next opening; the two are not interchangeable.
    m_nBeginMonth = static_cast<int>(m_comboBeginMonth.GetItemData(first));
    m_nEndMonth = static_cast<int>(m_comboEndMonth.GetItemData(last));
    EndDialog(IDOK);
}

void CMultiColDQueryDlg::OnCancel()
{
    UpdateData(FALSE);
    // Abandoned selections must not cause a reload, whatever the handlers raised before.
    m_bChanged = 0;
    EndDialog(IDCANCEL);
}

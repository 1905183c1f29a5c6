// The detail ledger's account choice among namesakes and its inert filter
// dialog.
#include "DetailDFilterDlg.h"

#include "CertificCondenseDlg.h"
#include "MxLibrary.h"
#include "MxOnce.h"
#include "UiResource.h"

namespace {

// Builds both dialogs' templates in memory and files each under its IDD. Both constructors in this
// file call it, so whichever dialog is made first registers the pair, and a template is in place
// before DoModal needs it.
void RegisterTemplates()
{
    // Later constructions leave here; without the guard each new dialog would add the same two
    // templates again.
    if (!mx::FirstCall([] {}))
        return;
    {
        using D = CCodeFilterDlg;
        DLGTEMPLATEDATA d;
        d.nID = D::IDD;
        d.dwStyle |= DS_CENTER;
        d.cx = 187, d.cy = 77;
        d.lpszCaption = "过滤科目";
        // The combo is a drop-down list, so the user can pick an entry but not type one. CBS_SORT
        // orders the entries by text, so an entry's index need not match its place in m_arrCodes;
        // the choice is therefore read back as text.
        d.items = {
            DlgLText("请根据科目编码选择您所要查询的科目：", IDC_STATIC, 20, 17, 160, 10),
            DlgComboBox(D::IDC_CODES, 20, 33, 150, 80, CBS_DROPDOWNLIST | CBS_SORT | WS_VSCROLL | WS_TABSTOP),
            DlgDefPushButton("确定", IDOK, 32, 56, 50, 14, WS_TABSTOP),
            DlgPushButton("取消", IDCANCEL, 101, 55, 50, 14, WS_TABSTOP),
        };
        mx::ui::AddDialogTemplate(MX_THIS_MODULE(), d);
    }
    {
        using D = CDetailDFilterDlg;
        DLGTEMPLATEDATA d;
        d.nID = D::IDD;
        d.dwStyle |= DS_CENTER;
        d.cx = 283, d.cy = 191;
        d.lpszCaption = "明细帐过滤条件";
        // Styles shared by the edits and the combos below; the combos take no typed text.
        const DWORD edit = ES_AUTOHSCROLL | WS_BORDER | WS_TABSTOP;
        const DWORD list = CBS_DROPDOWNLIST | WS_VSCROLL | WS_TABSTOP;
        d.items = {
            DlgLText("日期", IDC_STATIC, 14, 14, 30, 10),
            DlgEditText(D::IDC_DATE_FROM, 50, 12, 70, 12, edit),
            DlgPushButton("DATE", 10221, 120, 12, 15, 12, WS_TABSTOP),
            DlgLText("——", IDC_STATIC, 140, 14, 16, 10),
            DlgEditText(D::IDC_DATE_TO, 160, 12, 70, 12, edit),
            DlgPushButton("DATE", 10222, 230, 12, 15, 12, WS_TABSTOP),
            DlgLText("类别", IDC_STATIC, 14, 32, 30, 10),
            DlgComboBox(10371, 50, 30, 70, 80, list),
            DlgLText("凭证号", IDC_STATIC, 14, 50, 30, 10),
            DlgEditText(2123, 50, 48, 70, 12, edit),
            DlgLText("—", IDC_STATIC, 140, 50, 16, 10),
            DlgEditText(2127, 160, 48, 70, 12, edit),
            DlgLText("摘要", IDC_STATIC, 14, 68, 30, 10),
            DlgEditText(D::IDC_SUMMARY, 50, 66, 180, 12, edit),
            DlgPushButton("VIEW", D::IDC_VIEW_SUMMARY, 230, 66, 15, 12, WS_TABSTOP),
            DlgLText("金额", IDC_STATIC, 14, 86, 30, 10),
            DlgEditText(8059, 50, 84, 70, 12, edit),
            DlgLText("——", IDC_STATIC, 140, 86, 16, 10),
            DlgEditText(8060, 160, 84, 70, 12, edit),
            DlgLText("往来单位", IDC_STATIC, 14, 104, 34, 10),
            DlgEditText(D::IDC_UNIT, 50, 102, 70, 12, edit),
            DlgPushButton("VIEW", 10224, 120, 102, 15, 12, WS_TABSTOP),
            DlgLText("部门", IDC_STATIC, 140, 104, 20, 10),
            DlgEditText(D::IDC_DEPT, 160, 102, 70, 12, edit),
            DlgPushButton("VIEW", 10225, 230, 102, 15, 12, WS_TABSTOP),
            DlgLText("个人", IDC_STATIC, 14, 122, 30, 10),
            DlgEditText(D::IDC_PERSON, 50, 120, 70, 12, edit),
            DlgPushButton("VIEW", 8063, 120, 120, 15, 12, WS_TABSTOP),
            DlgLText("项目", IDC_STATIC, 140, 122, 20, 10),
            DlgEditText(D::IDC_ITEM, 160, 120, 70, 12, edit),
            DlgPushButton("VIEW", 10226, 230, 120, 15, 12, WS_TABSTOP),
            DlgLText("结算方式", IDC_STATIC, 14, 140, 34, 10),
            DlgComboBox(8080, 50, 138, 70, 80, list),
            DlgLText("结算号", IDC_STATIC, 140, 140, 20, 10),
            DlgEditText(8061, 160, 138, 70, 12, edit),
            DlgLText("制单人", IDC_STATIC, 14, 158, 30, 10),
            DlgComboBox(8081, 50, 156, 70, 80, list),
            DlgLText("审核人", IDC_STATIC, 140, 158, 20, 10),
            DlgComboBox(10227, 160, 156, 70, 80, list),
            DlgPushButton("取消过滤", D::IDC_CANCEL_FILTER, 252, 120, 28, 14, WS_TABSTOP),
            DlgDefPushButton("确定", D::IDC_FILTER_OK, 252, 140, 28, 14, WS_TABSTOP),
            DlgPushButton("取消", IDCANCEL, 252, 160, 28, 14, WS_TABSTOP),
        };
        mx::ui::AddDialogTemplate(MX_THIS_MODULE(), d);
    }
}

}  // namespace

// Copies the texts into the dialog's own array, because the list is filled only when the window
// opens. The caller's array is not referred to after construction.
CCodeFilterDlg::CCodeFilterDlg(const CStringArray& arrCodes, CWnd* pParent) : CBookQueryDialog(IDD, pParent)
{
    RegisterTemplates();
    for (int i = 0; i < arrCodes.GetSize(); ++i)
        m_arrCodes.Add(arrCodes[i]);
}

void CCodeFilterDlg::DoDataExchange(CDataExchange* pDX)
{
    CBookQueryDialog::DoDataExchange(pDX);
    // On OK this takes the whole selected entry, such as "X(1131)", not the bare code. The caller
    // has to cut the code out of it.
    DDX_CBString(pDX, IDC_CODES, m_strCode);
}

BOOL CCodeFilterDlg::OnInitDialog()
{
    // The base call comes first; the list is filled after it, so the starting selection is the one
    // set below and not one taken from m_strCode.
    CBookQueryDialog::OnInitDialog();
    CWnd* list = GetDlgItem(IDC_CODES);
    if (list) {
        list->SendMessage(CB_RESETCONTENT);
        // The combo copies each string while it handles the message, so the pointer needs to be
        // valid only for that call.
        for (int i = 0; i < m_arrCodes.GetSize(); ++i)
            list->SendMessage(CB_ADDSTRING, 0, reinterpret_cast<LPARAM>(m_arrCodes[i].GetString()));
        // Preselects the first entry in sorted order, so OK without a pick still returns an
        // account. With "X(1132)" and "X(1131)" added in that order, "X(1131)" is selected. With
        // an empty array nothing gets selected.
        list->SendMessage(CB_SETCURSEL, 0);
    }
    return TRUE;
}

BEGIN_MESSAGE_MAP(CDetailDFilterDlg, CBookQueryDialog)
ON_BN_CLICKED(CDetailDFilterDlg::IDC_VIEW_SUMMARY, OnViewSummary)
END_MESSAGE_MAP()

CDetailDFilterDlg::CDetailDFilterDlg(CWnd* pParent) : CBookQueryDialog(IDD, pParent) { RegisterTemplates(); }

// The seven texts travel as plain strings. The two dates are not parsed or checked here, so their
// members hold whatever was typed.
void CDetailDFilterDlg::DoDataExchange(CDataExchange* pDX)
{
    CBookQueryDialog::DoDataExchange(pDX);
    DDX_Text(pDX, IDC_SUMMARY, m_strSummary);
    DDX_Text(pDX, IDC_DATE_FROM, m_strDateFrom);
    DDX_Text(pDX, IDC_DATE_TO, m_strDateTo);
    DDX_Text(pDX, IDC_DEPT, m_strDept);
    DDX_Text(pDX, IDC_ITEM, m_strItem);
    DDX_Text(pDX, IDC_UNIT, m_strUnit);
    DDX_Text(pDX, IDC_PERSON, m_strPerson);
}

void CDetailDFilterDlg::OnViewSummary()
{
    // Reads all fields first, because the UpdateData(FALSE) at the end writes all of them back;
    // without this, text just typed into the other boxes would be replaced by older member values.
    UpdateData(TRUE);
    CCertificCondenseDlg dlg(nullptr);
    // Must be set before DoModal, since the dialog runs to its end inside that call.
    dlg.m_bPickMode = 1;
    // A picked digest replaces the summary text and is not appended to it. On cancel the typed
    // summary is written back unchanged.
    if (dlg.DoModal() == IDOK)
        m_strSummary = dlg.m_strDigest;
    UpdateData(FALSE);
}

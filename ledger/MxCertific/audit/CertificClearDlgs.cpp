// The month, voided-voucher and voucher-date dialogs: templates registered in
// code, the month list of the business year, the renumbering and the
// deletion (CertificAuditRules does the writes under the save's locks), and
// the date checks before the date dialog closes.
#include "CertificClearDlgs.h"

#include <cstdlib>

#include "CertificAuditRules.h"
#include "GetData.h"
#include "MqCwDB.h"
#include "MqCwQuery.h"
#include "MxLibrary.h"
#include "MxMessageBox.h"
#include "MxbaseGlobals.h"
#include "DatePick.h"
#include "MxOnce.h"
#include "UiResource.h"

namespace {

constexpr char kCaption[] = "翎澈财务软件";
// This text is both what the operator sees in the fourth grid column and the stored state of the
// mark. ToggleRow and MarkAll write it and CInvalidCertificDlg::OnOK compares cells with it, so
// all three must keep using this one constant.
constexpr char kMarked[] = "√";

// Each of the three dialog constructors calls this, and whichever runs first registers all three
// templates. That happens during construction, so a template is in place before DoModal needs it.
void RegisterTemplates()
{
    // Only the first call passes; later dialogs must not add the same template ids again.
    if (!mx::FirstCall([] {}))
        return;
    {
        using D = CCertificClearDlg;
        DLGTEMPLATEDATA d;
        d.nID = D::IDD;
        d.dwStyle |= DS_CENTER;
        d.cx = 186;
        d.cy = 70;
        d.lpszCaption = "整理";
        d.items = {
            DlgLText("请选择要整理凭证序号的月份：", D::IDC_LABEL, 12, 10, 164, 10),
            DlgComboBox(D::IDC_MONTH, 12, 24, 100, 120, CBS_DROPDOWNLIST | WS_VSCROLL | WS_TABSTOP),
            DlgDefPushButton("确定", IDOK, 66, 48, 50, 14, WS_TABSTOP),
            DlgPushButton("取消", IDCANCEL, 124, 48, 50, 14, WS_TABSTOP),
        };
        mx::ui::AddDialogTemplate(MX_THIS_MODULE(), d);
    }
    {
        using D = CInvalidCertificDlg;
        DLGTEMPLATEDATA d;
        d.nID = D::IDD;
        d.dwStyle |= DS_CENTER;
        // The width is the left margin 7, the grid 190, a gap of 6, the buttons 50 and the right
        // margin 7, together 260. The height is the grid's top 18 plus its 131 and a bottom margin
        // of 7, together 156. Resizing the grid means moving the buttons and changing both totals.
        d.cx = 260;
        d.cy = 156;
        d.lpszCaption = "作废凭证信息";
        // The label is created empty because OnInitDialog fills it with the period number.
        d.items = {
            DlgLText("", D::IDC_LABEL, 7, 6, 190, 10),
            DlgControl("", D::IDC_GRID, MXGRID_CLSID, WS_BORDER | WS_VISIBLE | WS_TABSTOP, 7, 18, 190, 131),
            DlgDefPushButton("确定", IDOK, 203, 18, 50, 14, WS_TABSTOP),
            DlgPushButton("取消", IDCANCEL, 203, 36, 50, 14, WS_TABSTOP),
            DlgPushButton("全选", D::IDC_ALL, 203, 66, 50, 14, WS_TABSTOP),
            DlgPushButton("全消", D::IDC_NONE, 203, 84, 50, 14, WS_TABSTOP),
        };
        mx::ui::AddDialogTemplate(MX_THIS_MODULE(), d);
    }
    {
        using D = CCertificDateDlg;
        DLGTEMPLATEDATA d;
        d.nID = D::IDD;
        d.dwStyle |= DS_CENTER;
        d.cx = 170;
        d.cy = 62;
        d.lpszCaption = "请输入制单日期";
        d.items = {
            DlgLText("制单日期：", IDC_STATIC, 12, 14, 40, 10),
            DlgEditText(D::IDC_DATE, 54, 12, 76, 12, ES_AUTOHSCROLL | WS_BORDER | WS_TABSTOP),
            DlgPushButton("DATE", D::IDC_CALENDAR, 132, 12, 26, 12, WS_TABSTOP),
            DlgDefPushButton("确定", IDOK, 48, 38, 50, 14, WS_TABSTOP),
            DlgPushButton("取消", IDCANCEL, 108, 38, 50, 14, WS_TABSTOP),
        };
        mx::ui::AddDialogTemplate(MX_THIS_MODULE(), d);
    }
}

// The last closed period (0 when none): the first open one is the item at
// that index.
int LastClosedPeriod()
{
    // A database that cannot be selected gives the same 0 as a year without closed periods, so the
    // caller then starts at the first month.
    if (!g_pDB || !g_lpszMqZwDBName || !g_pDB->DBSelect(g_lpszMqZwDBName))
        return 0;
    std::vector<std::string> periods;
    // The sort by year and period puts the latest closed period last, which is why the last row is
    // the one taken. With periods 1, 2 and 3 closed the result is 3, and index 3, counted from
    // zero, is the fourth month of the list.
    MqCwQueryColumn(g_pDB, "SELECT byPeroid FROM zPeroid WHERE bConclude <> 0 ORDER BY nYear, byPeroid", periods);
    return periods.empty() ? 0 : std::atoi(periods.back().c_str());
}

// The maker's user name from the settings database; the year database is
// selected again afterwards.
CString MakerName(LONG lUserId)
{
    CString name;
    if (!g_pDB || !g_lpszMqZwSetName || !g_pDB->DBSelect(g_lpszMqZwSetName))
        return name;
    CString sql;
    // The join asks for an authorization in use for the current account, so a maker who no longer
    // has one yields no row. DISTINCT folds several matching authorizations of one user into one
    // row.
    sql.Format("SELECT DISTINCT Users.sUserName, Users.sUserId FROM Users, AccountUserAuth Where "
               "AccountUserAuth.lUserId = Users.lUserId AND bUse=1 AND AccountUserAuth.lAccountId = %d AND "
               "Users.lUserId = %d ORDER by Users.sUserId",
               static_cast<int>(g_lAccountId), static_cast<int>(lUserId));
    std::string text;
    MqCwQueryText(g_pDB, sql, text);
    name = text.c_str();
    // The connection is shared, and the voucher queries name their tables without a database, so
    // leaving the settings database selected would send them to the wrong place.
    if (g_lpszMqZwDBName)
        g_pDB->DBSelect(g_lpszMqZwDBName);
    return name;
}

// Renumbers period P and tells the operator when it could not.
void Renumber(int nPeroid)
{
    // The outcome is only reported, not returned: callers close their dialog whichever case
    // occurs.
    switch (mx::certific::RenumberMonth(nPeroid)) {
    case mx::certific::RenumberResult::Done: break;
    case mx::certific::RenumberResult::Posted:  // posted meanwhile on another workstation
        AfxMessageBox("本月已记过帐，不能进行凭证序号整理！", MB_OK | MB_ICONINFORMATION);
        break;
    case mx::certific::RenumberResult::Failed:
        AfxMessageBox("凭证序号整理失败，凭证未作改动！", MB_OK | MB_ICONSTOP);
        break;
    }
}

}  // namespace

// ---- CCertificClearDlg ----------------------------------------------------------------

CCertificClearDlg::CCertificClearDlg(CWnd* pParent) : CMxQueryDialog(IDD, pParent) { RegisterTemplates(); }

CCertificClearDlg::~CCertificClearDlg() = default;

void CCertificClearDlg::DoDataExchange(CDataExchange* pDX)
{
    CMxQueryDialog::DoDataExchange(pDX);
    DDX_Control(pDX, IDC_MONTH, m_comboMonth);
}

BOOL CCertificClearDlg::OnInitDialog()
{
    CMxQueryDialog::OnInitDialog();
    // A logon day of 0 would not form a valid date, so 1 takes its place; the day does not matter,
    // since only year and month are formatted. Year 2024, month 3, day 0 gives "2024.03".
    const COleDateTime logon(g_tmLogonTime.wYear, g_tmLogonTime.wMonth, g_tmLogonTime.wDay ? g_tmLogonTime.wDay : 1, 0,
                             0, 0);
    CGetData::InitMonthCombox(&m_comboMonth, nullptr, g_tmLogonTime.wYear, logon.Format("%Y.%m"));
    // Audit mode borrows the renumbering template and replaces its title and prompt; renumbering
    // keeps both as registered.
    if (m_nMode == 0) {
        SetWindowText("审核月份");
        SetDlgItemText(IDC_LABEL, "请选择要审核凭证的月份：");
        const int index = LastClosedPeriod();
        // The index is held to the last item: with 12 months listed and period 12 closed, 12 is
        // out of range and 11 is selected. An empty list gives -1, no selection, which OnOK
        // ignores.
        m_comboMonth.SetCurSel(index < m_comboMonth.GetCount() ? index : m_comboMonth.GetCount() - 1);
    }
    return TRUE;
}

void CCertificClearDlg::OnOK()
{
    const int sel = m_comboMonth.GetCurSel();
    if (sel < 0)
        return;
    // The period is taken from the item's data, not from its position in the list.
    const int period = static_cast<int>(m_comboMonth.GetItemData(sel));
    // In audit mode the dialog only hands the chosen period back through m_nPeroid; nothing is
    // written.
    if (m_nMode == 0) {
        m_nPeroid = period;
        EndDialog(IDOK);
        return;
    }
    // This early check spares the operator the further questions, and the dialog stays open for
    // another month. It does not replace the check made under the locks, because the period can be
    // posted while the next dialog is open.
    if (mx::certific::PeriodHasPosted(period)) {
        MessageBox("本月已记过帐，不能进行凭证序号整理！", kCaption, MB_OKCANCEL | MB_ICONINFORMATION);
        return;
    }
    std::vector<mx::certific::CVoidedVoucher> voided;
    mx::certific::ReadVoidedVouchers(period, voided);
    if (voided.empty()) {
        if (MessageBox("本月没有作废凭证，需要整理凭证序号吗？", kCaption, MB_OKCANCEL) == IDOK)
            Renumber(period);
    } else {
        // Only whether the list is empty matters here; the dialog reads the vouchers again for
        // itself. It needs the period before DoModal, since OnInitDialog queries with it, and it
        // asks about and runs the renumbering on its own.
        CInvalidCertificDlg dlg(this);
        dlg.m_nPeroid = period;
        dlg.m_pOwner = m_pOwner;
        dlg.DoModal();
    }
    EndDialog(IDOK);
}

// ---- CInvalidCertificDlg --------------------------------------------------------------

BEGIN_MESSAGE_MAP(CInvalidCertificDlg, CMxQueryDialog)
ON_BN_CLICKED(CInvalidCertificDlg::IDC_ALL, OnAll)
ON_BN_CLICKED(CInvalidCertificDlg::IDC_NONE, OnNone)
END_MESSAGE_MAP()

BEGIN_EVENTSINK_MAP(CInvalidCertificDlg, CMxQueryDialog)
ON_EVENT(CInvalidCertificDlg, CInvalidCertificDlg::IDC_GRID, 4, OnDblClickGrid, VTS_I4 VTS_I4 VTS_I4)
END_EVENTSINK_MAP()

CInvalidCertificDlg::CInvalidCertificDlg(CWnd* pParent) : CMxQueryDialog(IDD, pParent) { RegisterTemplates(); }

CInvalidCertificDlg::~CInvalidCertificDlg() = default;

void CInvalidCertificDlg::DoDataExchange(CDataExchange* pDX)
{
    CMxQueryDialog::DoDataExchange(pDX);
    DDX_Control(pDX, IDC_GRID, m_grid);
}

BOOL CInvalidCertificDlg::OnInitDialog()
{
    CMxQueryDialog::OnInitDialog();
    const char* titles[] = {"凭证类别", "凭证编号", "制单人", "是否删除"};
    const int widths[] = {60, 64, 76, 60};
    // With cells closed to typing, marks change only through ToggleRow and MarkAll.
    m_grid.SetReadOnly(TRUE);
    m_grid.SetColCount(4);
    m_grid.SetRowCount(1);
    m_grid.SetFixedRowCount(1);
    for (int c = 0; c < 4; ++c) {
        m_grid.SetColumnWidth(c, widths[c]);
        m_grid.SetCellText(0, c, titles[c]);
    }
    std::vector<mx::certific::CVoidedVoucher> voided;
    // The list is read completely before the loop, because MakerName switches the shared
    // connection to another database for each row.
    mx::certific::ReadVoidedVouchers(m_nPeroid, voided);
    m_nRows = 0;
    for (const auto& v : voided) {
        // Data rows count from 1 below the title row, so the grid needs one row more than there
        // are vouchers: three vouchers fill rows 1 to 3 of 4.
        const LONG row = ++m_nRows;
        m_grid.SetRowCount(row + 1);
        m_grid.SetCellText(row, 0, v.sSign);
        m_grid.SetCellNumber(row, 1, static_cast<double>(v.lRegId));
        m_grid.SetCellText(row, 2, MakerName(v.lUBill));
        m_grid.SetCellText(row, 3, "");
        // The row data is the only link from a grid row to its stored voucher; OnOK deletes by it,
        // not by the category and number shown.
        m_grid.SetRowData(row, v.lTieId);
    }
    CString label;
    label.Format("%d月份作废凭证信息：", m_nPeroid);
    SetDlgItemText(IDC_LABEL, label);
    return TRUE;
}

void CInvalidCertificDlg::ToggleRow(LONG lRow)
{
    // Row 0 holds the titles, so a double click there changes nothing.
    if (lRow < 1 || lRow > m_nRows)
        return;
    m_grid.SetCellText(lRow, 3, m_grid.GetCellText(lRow, 3).IsEmpty() ? kMarked : "");
}

void CInvalidCertificDlg::MarkAll(BOOL bMark)
{
    for (LONG r = 1; r <= m_nRows; ++r)
        m_grid.SetCellText(r, 3, bMark ? kMarked : "");
}

void CInvalidCertificDlg::OnDblClickGrid(LONG, LONG lRow, LONG) { ToggleRow(lRow); }

// The marked vouchers go in one transaction, only when the operator made
// every one of them; the renumbering answer is asked first.
void CInvalidCertificDlg::OnOK()
{
    // Cancel declines only the renumbering; marked vouchers are still deleted.
    const bool renumber = MessageBox("需要整理凭证序号吗？", kCaption, MB_OKCANCEL) == IDOK;
    std::vector<LONG> marked;
    for (LONG r = 1; r <= m_nRows; ++r)
        if (m_grid.GetCellText(r, 3) == kMarked)
            marked.push_back(m_grid.GetRowData(r));
    // With nothing marked there is no deletion, and the answer alone decides whether the period is
    // renumbered.
    if (marked.empty()) {
        if (renumber)
            Renumber(m_nPeroid);
        EndDialog(IDOK);
        return;
    }
    const LONG op = g_lpLogonUserInfo ? g_lpLogonUserInfo->lUserId : 0;
    switch (mx::certific::DeleteVoidedVouchers(m_nPeroid, marked, op, renumber, m_pOwner)) {
    case mx::certific::DeleteResult::Done: break;
    // The dialog stays open with its marks, so the operator can unmark the other makers' vouchers
    // and try again. The refusals below close it instead.
    case mx::certific::DeleteResult::NotMaker:
        MessageBox("不能删除别人所制的凭证!", kCaption, MB_OK | MB_ICONINFORMATION);
        return;
    // This arises only when renumbering was asked for, and the marked vouchers then remain too.
    case mx::certific::DeleteResult::Posted:
        MessageBox("本月已记过帐，不能进行凭证序号整理！", kCaption, MB_OK | MB_ICONINFORMATION);
        EndDialog(IDCANCEL);
        return;
    case mx::certific::DeleteResult::Changed:
        MessageBox("凭证已被修改,请重新选择要删除的作废凭证!", kCaption, MB_OK | MB_ICONINFORMATION);
        EndDialog(IDCANCEL);
        return;
    case mx::certific::DeleteResult::Failed:
        MessageBox("删除作废凭证失败，凭证未作改动！", kCaption, MB_OK | MB_ICONSTOP);
        EndDialog(IDCANCEL);
        return;
    }
    EndDialog(IDOK);
}

// ---- CCertificDateDlg -----------------------------------------------------------------

BEGIN_MESSAGE_MAP(CCertificDateDlg, CMxQueryDialog)
ON_BN_CLICKED(CCertificDateDlg::IDC_CALENDAR, OnCalendar)
END_MESSAGE_MAP()

CCertificDateDlg::CCertificDateDlg(const char* lpszSign, CWnd* pParent)
    : CMxQueryDialog(IDD, pParent), m_strSign(lpszSign ? lpszSign : "")
{
    RegisterTemplates();
}

CCertificDateDlg::~CCertificDateDlg() = default;

void CCertificDateDlg::DoDataExchange(CDataExchange* pDX)
{
    CMxQueryDialog::DoDataExchange(pDX);
    DDX_Text(pDX, IDC_DATE, m_strDate);
    // The length check applies to the field exchanged just before it, so it must directly follow
    // its DDX_Text. Ten characters hold a date such as 2024-03-05.
    DDV_MaxChars(pDX, m_strDate, 10);
}

BOOL CCertificDateDlg::OnInitDialog()
{
    // The text is set before the base class call, whose data exchange puts it into the edit box.
    m_strDate = COleDateTime(g_tmLogonTime.wYear, g_tmLogonTime.wMonth, g_tmLogonTime.wDay ? g_tmLogonTime.wDay : 1, 0,
                             0, 0)
                    .Format("%Y-%m-%d");
    CMxQueryDialog::OnInitDialog();
    if (CEdit* edit = static_cast<CEdit*>(GetDlgItem(IDC_DATE)))
        edit->LimitText(10);
    return TRUE;
}

void CCertificDateDlg::OnCalendar()
{
    COleDateTime date;
    if (!PickDateUnder(GetDlgItem(IDC_CALENDAR), this, date))
        return;
    // The edit box is read first and the picked date assigned afterwards; the other way round the
    // old text would overwrite the choice. The picked date meets the date rules only in OnOK.
    UpdateData(TRUE);
    m_strDate = date.Format("%Y-%m-%d");
    UpdateData(FALSE);
}

void CCertificDateDlg::OnOK()
{
    if (!UpdateData(TRUE))
        return;
    CString message;
    // The current time is passed in as the limit for the check against later dates. m_dtDate is
    // meant to be used only after the dialog closes with IDOK.
    const int failed =
        mx::certific::CheckCertificDate(m_strDate, m_strSign, COleDateTime::GetCurrentTime(), m_dtDate, message);
    if (failed == 0) {
        EndDialog(IDOK);
        return;
    }
    // Text that is no date sends the operator back to the edit box. Refusals 2 to 6 concern a
    // readable date and only show their message; the dialog stays open in both cases.
    if (failed == 1) {
        AfxMessageBox(message, MB_OK | MB_ICONINFORMATION);
        if (CWnd* edit = GetDlgItem(IDC_DATE))
            edit->SetFocus();
        return;
    }
    AfxMessageBox(message, MB_OK);
}

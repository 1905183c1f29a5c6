// The daily report's conditions: the day through the books' date parser,
// checked against the vouchers dated that day as a date range.
#include "DailyDQueryDlg.h"

#include <set>

#include "BooksShared.h"
#include "MqCwDB.h"
#include "DailyReportFigures.h"
#include "MxLibrary.h"
#include "MxbaseGlobals.h"
#include "DatePick.h"
#include "UiResource.h"

namespace {

void RegisterTemplate(const CDailyQueryKind& kind, HMODULE hModule)
{
    static std::set<const CDailyQueryKind*> done;
    if (!done.insert(&kind).second)
        return;
    using D = CDailyDQueryDlg;
    const DWORD level = ES_NUMBER | ES_READONLY | WS_BORDER | WS_TABSTOP;
    const DWORD spin = UDS_SETBUDDYINT | UDS_ALIGNRIGHT | UDS_ARROWKEYS | UDS_AUTOBUDDY | WS_VISIBLE;
    DLGTEMPLATEDATA d;
    d.nID = kind.nTemplate;
    d.dwStyle |= DS_CENTER;
    d.cx = 171, d.cy = 73;
    d.lpszCaption = kind.pszCaption;
    d.items = {
        DlgGroupBox("", IDC_STATIC, 6, 4, 114, 44),
        DlgLText("日期", IDC_STATIC, 12, 15, 20, 10),
        DlgEditText(D::IDC_DATE, 34, 13, 58, 13, ES_AUTOHSCROLL | WS_BORDER | WS_TABSTOP),
        DlgPushButton("DATE", D::IDC_DATEBTN, 94, 13, 16, 13, WS_TABSTOP),
        DlgLText("级次", IDC_STATIC, 12, 32, 20, 10),
        DlgEditText(D::IDC_LEVELFROM, 34, 30, 24, 13, level),
        DlgControl("", D::IDC_SPIN_FROM, UPDOWN_CLASS, spin, 58, 30, 10, 13),
        DlgLText("—", IDC_STATIC, 70, 32, 8, 10),
        DlgEditText(D::IDC_LEVELTO, 80, 30, 24, 13, level),
        DlgControl("", D::IDC_SPIN_TO, UPDOWN_CLASS, spin, 104, 30, 10, 13),
        DlgCheckBox("包含未记帐凭证", D::IDC_UNREG, 12, 55, 80, 9, WS_TABSTOP),
        DlgDefPushButton("确定", IDOK, 126, 8, 38, 13, WS_TABSTOP),
        DlgPushButton("取消", IDCANCEL, 126, 28, 38, 13, WS_TABSTOP),
    };
    mx::ui::AddDialogTemplate(hModule, d);
}

}  // namespace

BEGIN_MESSAGE_MAP(CDailyDQueryDlg, CBookQueryDialog)
ON_BN_CLICKED(CDailyDQueryDlg::IDC_DATEBTN, OnDateButton)
ON_NOTIFY(UDN_DELTAPOS, CDailyDQueryDlg::IDC_SPIN_FROM, OnDeltaposLevelFrom)
ON_NOTIFY(UDN_DELTAPOS, CDailyDQueryDlg::IDC_SPIN_TO, OnDeltaposLevelTo)
END_MESSAGE_MAP()

const CDailyQueryKind CDailyDQueryDlg::kBooksKind = {CDailyDQueryDlg::IDD, "日报表查询", nullptr, true, FALSE};

void CDailyDQueryDlg::RegisterKindTemplate(const CDailyQueryKind& kind, HMODULE hModule)
{
    RegisterTemplate(kind, hModule);
}

CDailyDQueryDlg::CDailyDQueryDlg(CWnd* pParent) : CDailyDQueryDlg(kBooksKind, pParent)
{
    RegisterTemplate(m_kind, MX_THIS_MODULE());
}

CDailyDQueryDlg::CDailyDQueryDlg(const CDailyQueryKind& kind, CWnd* pParent)
    : CBookQueryDialog(kind.nTemplate, pParent), m_kind(kind)
{
    m_bIncludeUnposted = kind.bIncludeUnposted;
    RememberControls({{IDC_DATE, CBookRemembered::Text}, {IDC_UNREG, CBookRemembered::Check}});
    const COleDateTime logon(g_tmLogonTime.wYear, g_tmLogonTime.wMonth, g_tmLogonTime.wDay, 0, 0, 0);
    m_strDate = logon.Format("%Y-%m-%d");
}

void CDailyDQueryDlg::DoDataExchange(CDataExchange* pDX)
{
    CBookQueryDialog::DoDataExchange(pDX);
    DDX_Text(pDX, IDC_DATE, m_strDate);
    DDV_MaxChars(pDX, m_strDate, 10);
    DDX_Check(pDX, IDC_UNREG, m_bIncludeUnposted);
    DDX_Text(pDX, IDC_LEVELFROM, m_nLevelFrom);
    DDX_Text(pDX, IDC_LEVELTO, m_nLevelTo);
}

BOOL CDailyDQueryDlg::OnInitDialog()
{
    CBookQueryDialog::OnInitDialog();
    _zAccountMInfo set{};
    m_nLevels = mx::books::ReadAccountSetRow(set) ? static_cast<int>(CString(set.sGrade).Trim().GetLength()) : 0;
    if (m_nLevels < 1)
        m_nLevels = 1;
    m_nLevelFrom = 1;
    m_nLevelTo = m_nLevels;
    // Both spins over 1..n, the from spin at 1 and the to spin at n.
    SendDlgItemMessage(IDC_SPIN_FROM, UDM_SETRANGE32, 1, m_nLevels);
    SendDlgItemMessage(IDC_SPIN_TO, UDM_SETRANGE32, 1, m_nLevels);
    SendDlgItemMessage(IDC_SPIN_FROM, UDM_SETPOS32, 0, 1);
    SendDlgItemMessage(IDC_SPIN_TO, UDM_SETPOS32, 0, m_nLevels);
    UpdateData(FALSE);
    PutBackRemembered();
    if (m_kind.pszNoAccounts && mx::books::SelectAccountSet()) {
        _CodeInfo** rows = nullptr;
        LONG n = 0;
        const bool any = g_pDB->Code_GetInfo(rows, n, " bBank <> 0 OR bCash <> 0") == 0 && rows && n > 0;
        g_pDB->Code_ReleaseAllBuffer();
        if (!any) {
            BookMessage(this, m_kind.pszNoAccounts, nullptr);
            EndDialog(IDCANCEL);
        }
    }
    return TRUE;
}

// The from level moves within 1..to, the to level within from..n, so that
// 1 <= from <= to <= n always holds; the other spin's range follows. The
// edits are set here (the spin's own step is refused).
void CDailyDQueryDlg::StepLevels(bool bFrom, int nDelta)
{
    int& value = bFrom ? m_nLevelFrom : m_nLevelTo;
    const int next =
        bFrom ? mx::books::StepLevel(value, nDelta, 1, m_nLevelTo) : mx::books::StepLevel(value, nDelta, m_nLevelFrom, m_nLevels);
    if (next == value)
        return;
    value = next;
    SetDlgItemInt(bFrom ? IDC_LEVELFROM : IDC_LEVELTO, static_cast<UINT>(value), FALSE);
    SendDlgItemMessage(bFrom ? IDC_SPIN_FROM : IDC_SPIN_TO, UDM_SETPOS32, 0, value);
    if (bFrom)
        SendDlgItemMessage(IDC_SPIN_TO, UDM_SETRANGE32, static_cast<WPARAM>(value), m_nLevels);
    else
        SendDlgItemMessage(IDC_SPIN_FROM, UDM_SETRANGE32, 1, value);
}

void CDailyDQueryDlg::OnDeltaposLevelFrom(NMHDR* pNMHDR, LRESULT* pResult)
{
    StepLevels(true, reinterpret_cast<NMUPDOWN*>(pNMHDR)->iDelta);
    *pResult = 1;
}

void CDailyDQueryDlg::OnDeltaposLevelTo(NMHDR* pNMHDR, LRESULT* pResult)
{
    StepLevels(false, reinterpret_cast<NMUPDOWN*>(pNMHDR)->iDelta);
    *pResult = 1;
}

void CDailyDQueryDlg::OnDateButton()
{
    if (!UpdateData(TRUE))
        return;
    COleDateTime date;
    if (PickDateUnder(GetDlgItem(IDC_DATEBTN), this, date))
        m_strDate = date.Format("%Y-%m-%d");
    UpdateData(FALSE);
}

void CDailyDQueryDlg::OnOK()
{
    if (!UpdateData(TRUE))
        return;
    COleDateTime day;
    if (!ParseBookDate(m_strDate, day)) {
        BookMessage(this, "请输入合法的日期");
        if (CWnd* w = GetDlgItem(IDC_DATE))
            w->SetFocus();
        return;
    }
    if (m_nLevelFrom < 1 || m_nLevelTo > m_nLevels || m_nLevelFrom > m_nLevelTo) {
        BookMessage(this, "级次范围不对");
        return;
    }
    bool bFailed = false;
    if (m_kind.bNeedVouchers && !mx::books::DailyHasVouchers(day, m_bIncludeUnposted, &bFailed)) {
        BookMessage(this, bFailed ? "数据库操作失败!" : "此条件范围内无发生额");
        return;
    }
    m_dtDate = day;
    CopyRemembered();
    EndDialog(IDOK);
}

// The journal's conditions: account, mode, month or date, unposted vouchers.
#include "JournalDQueryDlg.h"

#include <set>

#include "AuxKinds.h"
#include "BooksShared.h"
#include "MqCwDB.h"
#include "MxLibrary.h"
#include "MxbaseGlobals.h"
#include "DatePick.h"
#include "UiResource.h"

namespace {

// One picker serves every dialog of this class. SetDatePicker replaces it for all of them and puts
// this default back on null.
CJournalDQueryDlg::DatePicker g_picker = &PickDateUnderButton;

// The template of a kind, once per kind, in the module of the kind's
// dialog (hModule).
void RegisterTemplate(const CJournalQueryKind& kind, HMODULE hModule)
{
    // Kinds are remembered by address, not by content: a kind must be a lasting object, and the
    // module of its first call stays the one used, since later calls return early.
    static std::set<const CJournalQueryKind*> done;
    if (!done.insert(&kind).second)
        return;
    using D = CJournalDQueryDlg;
    DLGTEMPLATEDATA d;
    d.nID = kind.nTemplate;
    d.dwStyle |= DS_CENTER;
    d.cx = 230, d.cy = 100;
    d.lpszCaption = kind.pszCaption;
    // The item order matters to DDX_Radio, which numbers the radio buttons from the WS_GROUP one:
    // 按月查 gives 0 and 按日查 gives 1, the values of m_nQueryMode. The month combo's WS_GROUP ends
    // that group.
    d.items = {
        DlgGroupBox("", IDC_STATIC, 8, 5, 174, 73),
        DlgLText(kind.pszAccountLabel, IDC_STATIC, 12, 18, 36, 10),
        DlgComboBox(D::IDC_SUBJECT, 49, 16, 115, 84, CBS_DROPDOWNLIST | WS_VSCROLL | WS_TABSTOP),
        DlgAutoRadio("按月查", D::IDC_BYMONTH, 30, 37, 40, 9, WS_GROUP | WS_TABSTOP),
        DlgAutoRadio("按日查", D::IDC_BYDAY, 30, 60, 40, 9),
        DlgLText("月份", IDC_STATIC, 75, 38, 20, 10),
        DlgComboBox(D::IDC_MONTH, 98, 36, 50, 77, CBS_DROPDOWNLIST | WS_VSCROLL | WS_TABSTOP | WS_GROUP),
        DlgLText("日期", IDC_STATIC, 73, 61, 20, 10),
        DlgEditText(D::IDC_DATE, 98, 58, 50, 14, ES_AUTOHSCROLL | WS_BORDER | WS_TABSTOP),
        DlgPushButton("DATE", D::IDC_DATEBTN, 149, 58, 16, 14, WS_TABSTOP),
        DlgCheckBox("包含未记帐凭证", D::IDC_UNREG, 30, 84, 76, 9, WS_TABSTOP),
        DlgDefPushButton("确定", IDOK, 187, 14, 36, 13, WS_TABSTOP),
        DlgPushButton("取消", IDCANCEL, 187, 36, 36, 13, WS_TABSTOP),
    };
    mx::ui::AddDialogTemplate(hModule, d);
}

CString DateText(const COleDateTime& dt) { return dt.Format("%Y-%m-%d"); }

}  // namespace

const char* const CJournalDQueryDlg::kAccountCondition =
    AuxAccountsText<" AND bCash = 0 AND bBank = 0 AND lId>0 ORDER BY sCode", EAuxKind::Journal>;

BEGIN_MESSAGE_MAP(CJournalDQueryDlg, CBookQueryDialog)
ON_BN_CLICKED(CJournalDQueryDlg::IDC_BYDAY, OnByDay)
ON_BN_CLICKED(CJournalDQueryDlg::IDC_BYMONTH, OnByMonth)
ON_BN_CLICKED(CJournalDQueryDlg::IDC_DATEBTN, OnDateButton)
END_MESSAGE_MAP()

const CJournalQueryKind CJournalDQueryDlg::kBooksKind = {CJournalDQueryDlg::IDD, "日记帐查询", "科目",
                                                         CJournalDQueryDlg::kAccountCondition, "无日记帐科目!", "翎澈财务软件", FALSE};

CJournalDQueryDlg::CJournalDQueryDlg(CWnd* pParent) : CJournalDQueryDlg(kBooksKind, pParent)
{
    RegisterTemplate(m_kind, MX_THIS_MODULE());
}

// Keeps a reference to the kind, so the kind must outlive the dialog. Unlike the constructor
// above, this one does not register the template; the caller does that through
// RegisterKindTemplate.
CJournalDQueryDlg::CJournalDQueryDlg(const CJournalQueryKind& kind, CWnd* pParent)
    : CBookQueryDialog(kind.nTemplate, pParent), m_kind(kind)
{
    const COleDateTime business(g_tmLogonTime.wYear, g_tmLogonTime.wMonth, g_tmLogonTime.wDay, 0, 0, 0);
    m_strSavedDate = DateText(business);
    m_bSavedIncludeUnposted = kind.bIncludeUnposted;
}

void CJournalDQueryDlg::RegisterKindTemplate(const CJournalQueryKind& kind, HMODULE hModule)
{
    RegisterTemplate(kind, hModule);
}

void CJournalDQueryDlg::SetDatePicker(DatePicker picker) { g_picker = picker ? picker : &PickDateUnderButton; }

int CJournalDQueryDlg::FillAccounts(CComboBox& combo, const char* pszCondition)
{
    // Both failure exits come before ResetContent, so a combo that was already filled keeps its
    // old items when 0 is returned.
    if (!mx::books::SelectAccountSet())
        return 0;
    _CodeInfo** rows = nullptr;
    LONG n = 0;
    const int rc = g_pDB->Code_GetInfo(rows, n, pszCondition);
    if (rc != 0 || !rows || n <= 0) {
        g_pDB->Code_ReleaseAllBuffer();
        return 0;
    }
    combo.ResetContent();
    for (LONG i = 0; i < n; ++i) {
        const int at = combo.AddString(CString(rows[i]->sCode) + " " + rows[i]->sCodeName);
        // The id goes to the index AddString returned, which stays right even if the combo sorts
        // its items.
        combo.SetItemData(at, static_cast<DWORD_PTR>(rows[i]->lId));
    }
    combo.SetCurSel(0);
    // The rows belong to the database object's buffers, so they are released only after the last
    // one has been copied into the combo.
    g_pDB->Code_ReleaseAllBuffer();
    return 1;
}

void CJournalDQueryDlg::DoDataExchange(CDataExchange* pDX)
{
    CBookQueryDialog::DoDataExchange(pDX);
    DDX_Control(pDX, IDC_SUBJECT, m_comboSubject);
    DDX_Control(pDX, IDC_MONTH, m_comboMonth);
    DDX_Radio(pDX, IDC_BYMONTH, m_nQueryMode);
    DDX_Check(pDX, IDC_UNREG, m_bIncludeUnposted);
    DDX_Text(pDX, IDC_DATE, m_strDate);
    // Has to follow the DDX_Text of the same field, because a DDV check applies to the control
    // exchanged last. Ten characters hold a date such as 2024-03-15.
    DDV_MaxChars(pDX, m_strDate, 10);
}

BOOL CJournalDQueryDlg::OnInitDialog()
{
    // Comes first because the combos are used right below and must already be attached to their
    // controls by the data exchange.
    CBookQueryDialog::OnInitDialog();
    m_nYear = g_tmLogonTime.wYear;
    m_comboMonth.ResetContent();
    int business = 0;
    for (int m = 1; m <= 12; ++m) {
        CString text;
        text.Format("%04d.%02d", m_nYear, m);
        const int at = m_comboMonth.AddString(text);
        m_comboMonth.SetItemData(at, static_cast<DWORD_PTR>(m));
        if (m == g_tmLogonTime.wMonth)
            business = at;
    }
    m_comboMonth.SetCurSel(business);
    if (!FillAccounts(m_comboSubject, m_kind.pszAccountCondition)) {
        EndDialog(IDCANCEL);
        BookMessage(nullptr, m_kind.pszNoAccounts, m_kind.pszNoAccountsCaption);
        return FALSE;
    }
    // The remembered account is a position in the list, not an id. If the list has become shorter
    // than that, item 0 from FillAccounts stays selected.
    if (m_nSavedSubject >= 0 && m_nSavedSubject < m_comboSubject.GetCount())
        m_comboSubject.SetCurSel(m_nSavedSubject);
    // -1 means no month has been accepted yet, so the login month selected above stays.
    if (m_nSavedMonthSel != -1)
        m_comboMonth.SetCurSel(m_nSavedMonthSel);
    m_strDate = m_strSavedDate;
    m_bIncludeUnposted = m_bSavedIncludeUnposted;
    UpdateData(FALSE);
    EnableMode();
    return TRUE;
}

void CJournalDQueryDlg::EnableMode()
{
    const BOOL byDay = m_nQueryMode != 0;
    if (CWnd* w = GetDlgItem(IDC_DATE))
        w->EnableWindow(byDay);
    if (CWnd* w = GetDlgItem(IDC_DATEBTN))
        w->EnableWindow(byDay);
    if (CWnd* w = GetDlgItem(IDC_MONTH))
        w->EnableWindow(!byDay);
}

void CJournalDQueryDlg::OnByDay()
{
    // Sets the mode directly instead of through UpdateData, so a half-typed date is neither read
    // nor checked when the mode changes.
    m_nQueryMode = 1;
    EnableMode();
}

void CJournalDQueryDlg::OnByMonth()
{
    m_nQueryMode = 0;
    EnableMode();
}

void CJournalDQueryDlg::OnDateButton()
{
    if (!UpdateData(TRUE))
        return;
    COleDateTime date;
    // The picker opens on the typed date, or on the login date if the text does not parse. If the
    // picker returns false, m_strDate keeps what was typed.
    if (!ParseBookDate(m_strDate, date))
        date = COleDateTime(g_tmLogonTime.wYear, g_tmLogonTime.wMonth, g_tmLogonTime.wDay, 0, 0, 0);
    if (g_picker && g_picker(GetDlgItem(IDC_DATEBTN), date))
        m_strDate = DateText(date);
    UpdateData(FALSE);
}

void CJournalDQueryDlg::OnOK()
{
    if (!UpdateData(TRUE))
        return;
    // The date is parsed only by day. By month its text is not checked, and m_dtDate keeps its
    // earlier value.
    if (m_nQueryMode != 0) {
        COleDateTime date;
        if (!ParseBookDate(m_strDate, date)) {
            BookMessage(this, "请输入合法的日期");
            if (CWnd* w = GetDlgItem(IDC_DATE))
                w->SetFocus();
            // Leaves before anything is remembered, so the dialog stays open and the last accepted
            // choices are untouched.
            return;
        }
        m_dtDate = date;
    }
    // Read in both modes: by day, m_nMonth still comes from the disabled combo and need not be the
    // month of m_dtDate.
    const int month = m_comboMonth.GetCurSel();
    if (month >= 0) {
        m_nMonth = static_cast<int>(m_comboMonth.GetItemData(month));
        m_comboMonth.GetLBText(month, m_strMonth);
    }
    m_nSubjectIndex = m_nSavedSubject = m_comboSubject.GetCurSel();
    m_nSavedMonthSel = month;
    m_strSavedDate = m_strDate;
    m_bSavedIncludeUnposted = m_bIncludeUnposted;
    EndDialog(IDOK);
}

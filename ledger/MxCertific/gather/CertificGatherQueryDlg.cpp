// The summary's query dialog: its template, the type and month lists, the
// level spins bounded by the code-length rule, and the choices kept on OK.
#include "CertificGatherQueryDlg.h"

#include <cstring>
#include <utility>

#include "GetData.h"
#include "MqCwDB.h"
#include "MxCommCtrl.h"
#include "MxLibrary.h"
#include "MxbaseGlobals.h"
#include "MxOnce.h"
#include "UiResource.h"

namespace {

// Collects the type, month, levels and number range for the account summary and turns them into
// one CGatherQuery. The constructor registers the template, OnInitDialog fills the controls from
// the members kept since the last run, and OnOK copies the controls back into those members. Query
// reads the members alone, so it needs no open window and can be called after the dialog has
// closed. Levels supplies the upper bound both for the spins and for the check on what was typed.
void RegisterTemplate()
{
    if (!mx::FirstCall([] {}))
        return;
    using D = CCertificGatherQueryDlg;
    DLGTEMPLATEDATA d;
    d.nID = D::IDD;
    d.dwStyle |= DS_CENTER;
    d.cx = 226;
    d.cy = 150;
    d.lpszCaption = "科目汇总表查询";
    const DWORD level = ES_NUMBER | WS_BORDER | WS_TABSTOP;
    const DWORD spin = UDS_SETBUDDYINT | UDS_ALIGNRIGHT | UDS_ARROWKEYS | WS_VISIBLE;
    const DWORD number = ES_NUMBER | ES_AUTOHSCROLL | WS_BORDER | WS_TABSTOP;
    d.items = {
        DlgGroupBox("条件", IDC_STATIC, 7, 6, 212, 112),
        DlgLText("凭证类型:", IDC_STATIC, 16, 22, 40, 10),
        DlgComboBox(D::IDC_TYPE, 60, 20, 90, 80, CBS_DROPDOWNLIST | WS_VSCROLL | WS_TABSTOP),
        DlgLText("月    份:", IDC_STATIC, 16, 42, 40, 10),
        DlgComboBox(D::IDC_MONTH, 60, 40, 90, 120, CBS_DROPDOWNLIST | WS_VSCROLL | WS_TABSTOP),
        DlgLText("科目级次:", IDC_STATIC, 16, 62, 40, 10),
        DlgEditText(D::IDC_FIRST_LEVEL, 60, 60, 30, 12, level),
        DlgControl("", D::IDC_FIRST_SPIN, UPDOWN_CLASS, spin, 90, 60, 10, 12),
        DlgLText("至", IDC_STATIC, 104, 62, 10, 10),
        DlgEditText(D::IDC_LAST_LEVEL, 118, 60, 30, 12, level),
        DlgControl("", D::IDC_LAST_SPIN, UPDOWN_CLASS, spin, 148, 60, 10, 12),
        DlgLText("凭证号:", IDC_STATIC, 16, 82, 40, 10),
        DlgEditText(D::IDC_FROM, 60, 80, 40, 12, number),
        DlgLText("至", IDC_STATIC, 104, 82, 10, 10),
        DlgEditText(D::IDC_TO, 118, 80, 40, 12, number),
        DlgCheckBox("包含未记帐凭证", D::IDC_UNPOSTED, 16, 100, 120, 10, WS_TABSTOP),
        DlgDefPushButton("确定", IDOK, 106, 126, 52, 14, WS_TABSTOP),
        DlgPushButton("取消", IDCANCEL, 166, 126, 52, 14, WS_TABSTOP),
    };
    mx::ui::AddDialogTemplate(MX_THIS_MODULE(), d);
}

// Counts one level per character of sGrade, so a string of five characters gives 5. Missing
// account information or an empty string still gives 1, which keeps the spin range and the clamp
// in LevelOf valid.
int Levels()
{
    const _zAccountMInfo* a = CGetData::m_pzAccountMInfo;
    const int n = a ? static_cast<int>(std::strlen(a->sGrade)) : 0;
    return n > 0 ? n : 1;
}

}  // namespace

CCertificGatherQueryDlg::CCertificGatherQueryDlg(CWnd* pParent) : CMxQueryDialog(IDD, pParent) { RegisterTemplate(); }

// The chosen items of the two lists and the two levels are not exchanged here; OnInitDialog sets
// them and OnOK reads them by hand.
void CCertificGatherQueryDlg::DoDataExchange(CDataExchange* pDX)
{
    CMxQueryDialog::DoDataExchange(pDX);
    DDX_Control(pDX, IDC_TYPE, m_comboType);
    DDX_Control(pDX, IDC_MONTH, m_comboMonth);
    DDX_Control(pDX, IDC_FIRST_SPIN, m_spinFirst);
    DDX_Control(pDX, IDC_LAST_SPIN, m_spinLast);
    DDX_Text(pDX, IDC_FROM, m_strFrom);
    DDX_Text(pDX, IDC_TO, m_strTo);
    DDX_Check(pDX, IDC_UNPOSTED, m_bUnposted);
}

BOOL CCertificGatherQueryDlg::OnInitDialog()
{
    CMxQueryDialog::OnInitDialog();
    // Types: every category by its row order, after the item for all.
    m_comboType.AddString(mx::certific::kGatherAllTypes);
    // Without a database, or when the selection fails, the list holds just the item for all types
    // and the dialog still opens.
    if (g_pDB && g_lpszMqZwDBName && g_pDB->DBSelect(g_lpszMqZwDBName)) {
        _SignInfo** rows = nullptr;
        LONG n = 0;
        if (g_pDB->Sign_GetInfo(rows, n, "1 = 1 ORDER BY lId") == 0 && rows)
            for (LONG i = 0; i < n; ++i)
                m_comboType.AddString(rows[i]->sSignName);
        g_pDB->Sign_ReleaseAllBuffer();
    }
    // The kept type is found by its text and not by its position, since the categories may differ
    // at the next run. A name that is no longer listed gives -1 and falls back to item 0.
    const int type = m_comboType.FindStringExact(-1, m_strType);
    m_comboType.SetCurSel(type >= 0 ? type : 0);
    // The twelve months of the business year.
    const int year = g_tmLogonTime.wYear;
    for (int m = 1; m <= 12; ++m) {
        CString text;
        text.Format("%4d.%02d", year, m);
        // The month number is stored as item data, so OnOK gets it back without parsing the text.
        m_comboMonth.SetItemData(m_comboMonth.AddString(text), static_cast<DWORD_PTR>(m));
    }
    // A kept month from 1 to 12 wins; the initial 0 gives way to the logon month. The index is the
    // month less one, so May (5) selects item 4.
    const int month = m_nMonth >= 1 && m_nMonth <= 12 ? m_nMonth : g_tmLogonTime.wMonth;
    m_comboMonth.SetCurSel(month >= 1 && month <= 12 ? month - 1 : 0);
    // The buddies must be set before SetPos, because the spin writes its position into its buddy,
    // and the range before the position, because a position outside the range is clamped.
    m_spinFirst.SetBuddy(GetDlgItem(IDC_FIRST_LEVEL));
    m_spinLast.SetBuddy(GetDlgItem(IDC_LAST_LEVEL));
    m_spinFirst.SetRange32(1, Levels());
    m_spinLast.SetRange32(1, Levels());
    m_spinFirst.SetPos(m_nFirstLevel);
    m_spinLast.SetPos(m_nLastLevel);
    for (UINT id : {UINT(IDC_FROM), UINT(IDC_TO)})
        if (auto* e = static_cast<CEdit*>(GetDlgItem(static_cast<int>(id))))
            e->SetLimitText(4);
    return TRUE;
}

void CCertificGatherQueryDlg::OnOK()
{
    UpdateData(TRUE);
    const int type = m_comboType.GetCurSel();
    // With nothing selected GetCurSel gives -1 and the earlier choice stays.
    if (type >= 0)
        m_comboType.GetLBText(type, m_strType);
    const int month = m_comboMonth.GetCurSel();
    if (month >= 0) {
        m_nMonth = static_cast<int>(m_comboMonth.GetItemData(month));
        m_comboMonth.GetLBText(month, m_strMonth);
    }
    m_nFirstLevel = LevelOf(IDC_FIRST_LEVEL);
    m_nLastLevel = LevelOf(IDC_LAST_LEVEL);
    EndDialog(IDOK);
}

// The level typed or spun into an edit, kept within the code-length rule.
int CCertificGatherQueryDlg::LevelOf(int nID) const
{
    BOOL ok = FALSE;
    const int n = static_cast<int>(GetDlgItemInt(nID, &ok, FALSE));
    // An empty or unreadable edit and a 0 give 1; a number past the rule gives the highest level,
    // so with five levels a typed 9 becomes 5.
    return !ok || n < 1 ? 1 : n > Levels() ? Levels()
                                           : n;
}

mx::certific::CGatherQuery CCertificGatherQueryDlg::Query() const
{
    mx::certific::CGatherQuery q;
    q.strType = m_strType;
    q.nMonth = m_nMonth;
    q.nFirstLevel = m_nFirstLevel;
    q.nLastLevel = m_nLastLevel;
    // Levels entered as 4 to 2 go out as 2 to 4. The swap touches the copy, so the dialog reopens
    // with the order the operator entered.
    if (q.nFirstLevel > q.nLastLevel)
        std::swap(q.nFirstLevel, q.nLastLevel);
    mx::certific::ParseGatherRange(m_strFrom, m_strTo, q.lFrom, q.lTo);
    q.bUnposted = m_bUnposted;
    return q;
}

// The inquiry's conditions dialog: its template, the category and operator
// lists, the exclusive posted/unposted boxes, and the condition text built
// from the choices (dates through the date literal, codes and names quoted,
// numbers parsed as integers).
#include <cstdlib>
#include <iterator>

#include "CertificInQuiryDlg.h"
#include "CertificSigns.h"
#include "CertificSql.h"
#include "GetData.h"
#include "MqCwDB.h"
#include "MxLibrary.h"
#include "MxMessageBox.h"
#include "MxbaseGlobals.h"
#include "DatePick.h"
#include "MxOnce.h"
#include "UiResource.h"
#include "MqCwQuery.h"

namespace {

// Added first to all three combos and compared with the chosen text in BuildCondition, where it
// means that the combo sets no limit.
constexpr const char* kAll = "全部";

void RegisterTemplate()
{
    if (!mx::FirstCall([] {}))
        return;
    using D = CCertificQueryDlg;
    // CBS_SORT is left out so that items keep the order they are added in, with 全部 at index 0,
    // where OnInitDialog's fallback selection expects it.
    const DWORD list = CBS_DROPDOWNLIST | WS_VSCROLL | WS_TABSTOP;
    const DWORD edit = ES_AUTOHSCROLL | WS_BORDER | WS_TABSTOP;
    DLGTEMPLATEDATA d;
    d.nID = D::IDD;
    d.dwStyle |= DS_CENTER;
    d.cx = 262;
    d.cy = 120;
    d.lpszCaption = "凭证查询";
    d.items = {
        DlgLText("日    期", IDC_STATIC, 10, 10, 36, 10),
        DlgEditText(D::IDC_FIRSTDATE, 50, 8, 63, 12, edit),
        DlgPushButton("DATE", D::IDC_FIRSTPICK, 114, 8, 23, 12),
        DlgCText("—", IDC_STATIC, 139, 10, 12, 10),
        DlgEditText(D::IDC_LASTDATE, 153, 8, 63, 12, edit),
        DlgPushButton("DATE", D::IDC_LASTPICK, 217, 8, 23, 12),
        DlgLText("类    别", IDC_STATIC, 10, 27, 36, 10),
        DlgComboBox(D::IDC_SIGN, 50, 25, 87, 120, list),
        DlgLText("凭证号", IDC_STATIC, 10, 44, 36, 10),
        DlgEditText(D::IDC_FIRSTNO, 50, 42, 70, 12, edit),
        DlgCText("—", IDC_STATIC, 139, 44, 12, 10),
        DlgEditText(D::IDC_LASTNO, 153, 42, 70, 12, edit),
        DlgLText("制 单 人", IDC_STATIC, 10, 61, 36, 10),
        DlgComboBox(D::IDC_MAKER, 50, 59, 70, 120, list),
        DlgLText("审核人", IDC_STATIC, 128, 61, 24, 10),
        DlgComboBox(D::IDC_AUDITOR, 153, 59, 70, 120, list),
        DlgCheckBox("已记帐", D::IDC_POSTED, 10, 80, 40, 10, WS_TABSTOP),
        DlgCheckBox("未记帐", D::IDC_UNPOSTED, 54, 80, 40, 10, WS_TABSTOP),
        DlgAutoRadio("全部", D::IDC_ALL, 110, 80, 32, 10, WS_GROUP | WS_TABSTOP),
        DlgAutoRadio("作废凭证", D::IDC_VOID, 146, 80, 48, 10),
        DlgAutoRadio("有错凭证", D::IDC_WRONG, 198, 80, 48, 10),
        DlgDefPushButton("确定", IDOK, 140, 100, 50, 14, WS_TABSTOP),
        DlgPushButton("取消", IDCANCEL, 200, 100, 50, 14, WS_TABSTOP),
    };
    mx::ui::AddDialogTemplate(MX_THIS_MODULE(), d);
}

CString ChoiceOf(CComboBox& combo)
{
    // Without a selection (GetCurSel gives -1) the text stays empty, which BuildCondition treats
    // like 全部: no clause for that combo.
    CString text;
    const int n = combo.GetCurSel();
    if (n >= 0)
        combo.GetLBText(n, text);
    return text;
}

// A typed voucher number as an integer ("12abc" reads 12, text without
// digits 0), so nothing but a number reaches the condition.
int NumberOf(const CString& text) { return static_cast<int>(std::strtol(text.GetString(), nullptr, 10)); }

}  // namespace

BEGIN_MESSAGE_MAP(CCertificQueryDlg, CMxQueryDialog)
ON_BN_CLICKED(CCertificQueryDlg::IDC_POSTED, OnClickedPosted)
ON_BN_CLICKED(CCertificQueryDlg::IDC_UNPOSTED, OnClickedUnposted)
ON_BN_CLICKED(CCertificQueryDlg::IDC_FIRSTPICK, OnPickFirstDate)
ON_BN_CLICKED(CCertificQueryDlg::IDC_LASTPICK, OnPickLastDate)
END_MESSAGE_MAP()

CCertificQueryDlg::CCertificQueryDlg(CWnd* pParent) : CMxQueryDialog(IDD, pParent), CProcess(this)
{
    // The base class gets just the number IDD, so the template behind it must be registered before
    // the window is created.
    RegisterTemplate();
}

CCertificQueryDlg::~CCertificQueryDlg() = default;

void CCertificQueryDlg::DoDataExchange(CDataExchange* pDX)
{
    CMxQueryDialog::DoDataExchange(pDX);
    DDX_Control(pDX, IDC_SIGN, m_comboSign);
    DDX_Control(pDX, IDC_MAKER, m_comboMaker);
    DDX_Control(pDX, IDC_AUDITOR, m_comboAuditor);
    DDX_Text(pDX, IDC_FIRSTDATE, m_strFirstDate);
    DDV_MaxChars(pDX, m_strFirstDate, 10);
    DDX_Text(pDX, IDC_LASTDATE, m_strLastDate);
    DDV_MaxChars(pDX, m_strLastDate, 10);
    DDX_Text(pDX, IDC_FIRSTNO, m_strFirstNo);
    DDX_Text(pDX, IDC_LASTNO, m_strLastNo);
    DDX_Check(pDX, IDC_POSTED, m_bPosted);
    DDX_Check(pDX, IDC_UNPOSTED, m_bUnposted);
    // DDX_Radio numbers the buttons of the group from IDC_ALL on, in template order: 全部 0, 作废凭证 1,
    // 有错凭证 2. A button put between them would shift the values that BuildCondition writes as
    // byFlag.
    DDX_Radio(pDX, IDC_ALL, m_nMark);
}

// The categories of the year database, the operators of this account set
// from the settings database, the whole business year; a second run keeps
// the last choices.
BOOL CCertificQueryDlg::OnInitDialog()
{
    CMxQueryDialog::OnInitDialog();
    ProcessInitDialog();
    if (CWnd* hidden = GetDlgItem(IDC_WRONG))
        hidden->ShowWindow(SW_HIDE);
    // The defaults apply when both dates are empty, as on a first run; a logon year of 2001 gives
    // 2001-01-01 to 2001-12-31.
    if (m_strFirstDate.IsEmpty() && m_strLastDate.IsEmpty()) {
        m_strFirstDate = COleDateTime(g_tmLogonTime.wYear, 1, 1, 0, 0, 0).Format("%Y-%m-%d");
        m_strLastDate = COleDateTime(g_tmLogonTime.wYear, 12, 31, 0, 0, 0).Format("%Y-%m-%d");
    }
    for (CComboBox* combo : {&m_comboSign, &m_comboMaker, &m_comboAuditor})
        combo->AddString(kAll);
    if (!g_pDB || !g_lpszMqZwDBName || !g_pDB->DBSelect(g_lpszMqZwDBName))
        return TRUE;
    // Reads the Sign table from the database selected just above, so it has to run before the
    // switch to the settings database.
    if (!mx::certific::AddCategoryItems(m_comboSign))
        return TRUE;

    if (g_lpszMqZwSetName && g_pDB->DBSelect(g_lpszMqZwSetName)) {
        CString sql;
        // sUserId is selected although just the names are used: with SELECT DISTINCT the ORDER BY
        // columns must be in the select list.
        sql.Format("SELECT DISTINCT Users.sUserName, Users.sUserId FROM Users, AccountUserAuth Where "
                   "AccountUserAuth.lUserId = Users.lUserId AND Users.bUse=1 AND AccountUserAuth.lAccountId = %d "
                   "ORDER by Users.sUserId",
                   static_cast<int>(g_lAccountId));
        std::vector<std::string> names;
        MqCwQueryColumn(g_pDB, sql, names);
        for (const std::string& name : names)
            for (CComboBox* combo : {&m_comboMaker, &m_comboAuditor})
                combo->AddString(name.c_str());
        g_pDB->DBSelect(g_lpszMqZwDBName);
    }
    const struct
    {
        CComboBox* combo;
        const CString* choice;
    } keep[] = {{&m_comboSign, &m_strSignChoice}, {&m_comboMaker, &m_strMakerChoice}, {&m_comboAuditor, &m_strAuditorChoice}};
    for (const auto& k : keep) {
        // Starting at -1 searches the whole list. A remembered choice that is no longer offered,
        // such as an operator since taken out of use, falls back to index 0, 全部.
        const int at = k.choice->IsEmpty() ? -1 : k.combo->FindStringExact(-1, *k.choice);
        k.combo->SetCurSel(at >= 0 ? at : 0);
    }
    UpdateData(FALSE);
    return TRUE;
}

void CCertificQueryDlg::OnClickedPosted()
{
    // Saves the other fields first, as UpdateData(FALSE) below would overwrite them with old
    // member values. Whichever way the click left this box, it ends up set and the other cleared,
    // so one table is chosen.
    UpdateData(TRUE);
    m_bPosted = TRUE;
    m_bUnposted = FALSE;
    UpdateData(FALSE);
}

void CCertificQueryDlg::OnClickedUnposted()
{
    UpdateData(TRUE);
    m_bPosted = FALSE;
    m_bUnposted = TRUE;
    UpdateData(FALSE);
}

void CCertificQueryDlg::PickDate(UINT nButton, CString& strDate)
{
    // strDate is m_strFirstDate or m_strLastDate itself, so it has to be set after this call,
    // which would replace it with the field's old text. When no date is picked, both fields stay
    // as typed.
    UpdateData(TRUE);
    COleDateTime date;
    if (!PickDateUnder(GetDlgItem(static_cast<int>(nButton)), this, date))
        return;
    strDate = date.Format("%Y-%m-%d");
    UpdateData(FALSE);
}

void CCertificQueryDlg::OnPickFirstDate() { PickDate(IDC_FIRSTPICK, m_strFirstDate); }
void CCertificQueryDlg::OnPickLastDate() { PickDate(IDC_LASTPICK, m_strLastDate); }

// lUBill and lUCheck hold Users.lUserId: the id is that column of the name's
// row (the operator code sUserId is another number).
LONG CCertificQueryDlg::OperatorId(const CString& name)
{
    LONG id = 0;
    if (!g_pDB || !g_lpszMqZwSetName || !g_pDB->DBSelect(g_lpszMqZwSetName))
        return 0;
    CString sql;
    sql.Format("SELECT DISTINCT Users.lUserId, Users.sUserId FROM Users, AccountUserAuth Where "
               "AccountUserAuth.lUserId = Users.lUserId AND Users.bUse=1 AND AccountUserAuth.lAccountId = %d  AND "
               "Users.sUserName = %s",
               static_cast<int>(g_lAccountId), CMqCwDB::SQLQuote(name).GetString());
    MqCwQueryNumber(g_pDB, sql, id);
    // The query needed the settings database; the year database is selected again before
    // returning, whether or not the name was found.
    if (g_lpszMqZwDBName)
        g_pDB->DBSelect(g_lpszMqZwDBName);
    return id;
}

BOOL CCertificQueryDlg::BuildCondition(CString& strCondition, int& nSource)
{
    // Works on the members and on the live combo boxes, so OnOK runs UpdateData(TRUE) first and
    // the window must still exist. Both out parameters are written on success alone.
    COleDateTime first, last;
    const struct
    {
        const CString* text;
        COleDateTime* date;
        UINT nField;
    } dates[] = {{&m_strFirstDate, &first, IDC_FIRSTDATE}, {&m_strLastDate, &last, IDC_LASTDATE}};
    for (const auto& d : dates)
        if (!d.date->ParseDateTime(*d.text) || d.date->GetStatus() != COleDateTime::valid) {
            AfxMessageBox("请输入合法的日期", MB_OK | MB_ICONINFORMATION);
            if (CWnd* field = GetDlgItem(static_cast<int>(d.nField)))
                field->SetFocus();
            return FALSE;
        }
    if (first > last) {
        AfxMessageBox("开始时间不能大于结束时间", MB_OK | MB_ICONINFORMATION);
        if (CWnd* field = GetDlgItem(IDC_LASTDATE))
            field->SetFocus();
        return FALSE;
    }
    // The parsed dates, not the typed texts, reach the condition.
    CString s = "lTieId <> 0 And byPeroid <> 0 And dtBill Between " + mx::certific::DateSql(first.m_dt) + " And " +
                mx::certific::DateSql(last.m_dt);

    const CString sign = ChoiceOf(m_comboSign);
    if (!sign.IsEmpty() && sign != kAll) {
        CString code;
        // An item reads "sign name", as AddCategoryItems builds it; sSign is compared with the
        // sign alone, so the name is cut off first.
        CGetData::GetCode_Separator(sign, code);
        s += " And sSign = " + CMqCwDB::SQLQuote(code);
    }
    const struct
    {
        CComboBox* combo;
        const char* column;
    } people[] = {{&m_comboMaker, "lUBill"}, {&m_comboAuditor, "lUCheck"}};
    for (const auto& p : people) {
        const CString name = ChoiceOf(*p.combo);
        if (name.IsEmpty() || name == kAll)
            continue;
        CString part;
        part.Format(" And %s = %d", p.column, static_cast<int>(OperatorId(name)));
        s += part;
    }

    CString firstNo = m_strFirstNo, lastNo = m_strLastNo;
    firstNo.Trim();
    lastNo.Trim();
    CString part;
    // With 3 and 7 the clause is Between 3 And 7, with 3 alone >= 3. With 7 alone, <= 7 would also
    // take in vouchers numbered 0, hence the extra <> 0. With both empty, part stays empty and
    // nothing is added.
    if (!firstNo.IsEmpty() && !lastNo.IsEmpty())
        part.Format(" And lRegId Between %d And %d", NumberOf(firstNo), NumberOf(lastNo));
    else if (!firstNo.IsEmpty())
        part.Format(" And lRegId >= %d", NumberOf(firstNo));
    else if (!lastNo.IsEmpty())
        part.Format(" And lRegId <= %d And lRegId <> 0", NumberOf(lastNo));
    s += part;

    // 全部 (0) adds no clause, so voided and erroneous vouchers are then included.
    if (m_nMark == 1 || m_nMark == 2) {
        part.Format(" And byFlag = %d", m_nMark);
        s += part;
    }
    // The columns up to here carry no table name and so serve both tables; the ORDER BY names its
    // table, so it has to agree with nSource.
    if (m_bPosted) {
        s += " ORDER BY RegMain.dtBill, RegMain.sSign, RegMain.lRegId";
        nSource = 0;
    } else {
        s += " ORDER BY UnregMain.dtBill, UnregMain.sSign, UnregMain.lRegId";
        nSource = -1;
    }
    strCondition = s;
    return TRUE;
}

void CCertificQueryDlg::OnOK()
{
    if (!UpdateData(TRUE))
        return;
    if (!BuildCondition(m_strCondition, m_nSource))
        return;
    // Remembered as texts, since the combo contents go with the window; OnInitDialog selects them
    // again when this object is shown once more.
    m_strSignChoice = ChoiceOf(m_comboSign);
    m_strMakerChoice = ChoiceOf(m_comboMaker);
    m_strAuditorChoice = ChoiceOf(m_comboAuditor);
    if (CCertificInQuiryDlg* inquiry = CGlobalsCertific::g_pCertificInQuiryDlg) {
        // Hands the result to an existing inquiry window and tells it to start from the first
        // voucher; the window is not refreshed here.
        inquiry->m_term.bFirst = 1;
        inquiry->m_strCondition = m_strCondition;
        inquiry->m_nSource = m_nSource;
    }
    EndDialog(IDOK);
}

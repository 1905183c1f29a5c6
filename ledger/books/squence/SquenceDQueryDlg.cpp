// The chronological book's conditions: the lists from the account set, the
// remembered controls as a table, the checks of OK and the pickers.
#include "SquenceDQueryDlg.h"

#include <iterator>

#include "BooksShared.h"
#include "CertificCondenseDlg.h"
#include "GetData.h"
#include "GetDataText.h"
#include "MqCwDB.h"
#include "MqCwQuery.h"
#include "MxLibrary.h"
#include "MxbaseGlobals.h"
#include "MxOnce.h"
#include "ObjectReferenceDlg.h"
#include "DatePick.h"
#include "SquenceFigures.h"
#include "UiResource.h"

namespace {

using D = CSquenceDQueryDlg;

// The default digest picker. The dialog runs modally in pick mode, and text is written only after
// IDOK, so a cancelled pick leaves the caller's string as it was.
bool SummaryPick(CString& text)
{
    CCertificCondenseDlg dlg(nullptr);
    dlg.m_bPickMode = 1;
    if (dlg.DoModal() != IDOK)
        return false;
    text = dlg.m_strDigest;
    return true;
}

// The default account picker, with the same contract as SummaryPick: false on cancel and text
// untouched. One function serves both account fields, because PickAccount decides which member
// receives the code.
bool AccountPick(CString& text)
{
    CObjectReferenceDlg dlg(nullptr);
    if (dlg.DoModal() != IDOK)
        return false;
    text = dlg.m_strCode;
    return true;
}

// The pickers in force are file-level state, so replacing one changes it for every dialog object
// at once. They start on the defaults and SetPickers never stores null, which is why the handlers
// call them without a test.
D::DatePicker g_datePick = &PickDateUnderButton;
D::TextPicker g_digestPick = &SummaryPick;
D::TextPicker g_accountPick = &AccountPick;

// The constructor comes here for each object, and the FirstCall test keeps the template from being
// added again.
void RegisterTemplate()
{
    if (!mx::FirstCall([] {}))
        return;
    DLGTEMPLATEDATA d;
    d.nID = D::IDD;
    // The style is or-ed in so that the default bits of the template data stay set.
    d.dwStyle |= DS_CENTER;
    d.cx = 252, d.cy = 177;
    d.lpszCaption = "序时帐条件";
    const DWORD edit = ES_AUTOHSCROLL | WS_BORDER | WS_TABSTOP;
    // A drop-down list takes no typed text, so a choice is always an entry index that ChosenCode
    // and OnOK can read. CBS_SORT is not among these styles: OnOK counts on 全部 staying entry 0.
    const DWORD list = CBS_DROPDOWNLIST | WS_VSCROLL | WS_TABSTOP;
    // The order of the items is also the tab order, so a new control belongs beside its neighbours
    // on the screen and not at the end. The height of 120 given to the combo boxes includes their
    // dropped list.
    d.items = {
        DlgLText("日期", IDC_STATIC, 6, 8, 32, 10),
        DlgEditText(D::IDC_DATEFROM, 42, 6, 58, 12, edit),
        DlgPushButton("DATE", D::IDC_DATEFROMBTN, 101, 6, 13, 12, WS_TABSTOP),
        DlgLText("—", IDC_STATIC, 116, 8, 8, 10),
        DlgEditText(D::IDC_DATETO, 126, 6, 58, 12, edit),
        DlgPushButton("DATE", D::IDC_DATETOBTN, 185, 6, 13, 12, WS_TABSTOP),
        DlgLText("类别", IDC_STATIC, 6, 24, 32, 10),
        DlgComboBox(D::IDC_SIGN, 42, 22, 72, 120, list),
        DlgLText("凭证号", IDC_STATIC, 118, 24, 28, 10),
        DlgEditText(D::IDC_NOFROM, 148, 22, 22, 12, edit | ES_NUMBER),
        DlgLText("—", IDC_STATIC, 171, 24, 8, 10),
        DlgEditText(D::IDC_NOTO, 176, 22, 22, 12, edit | ES_NUMBER),
        DlgLText("摘要", IDC_STATIC, 6, 40, 32, 10),
        DlgEditText(D::IDC_DIGEST, 42, 38, 142, 12, edit | ES_UPPERCASE),
        DlgPushButton("VIEW", D::IDC_DIGESTBTN, 185, 38, 13, 12, WS_TABSTOP),
        DlgLText("科目", IDC_STATIC, 6, 56, 32, 10),
        DlgEditText(D::IDC_CODE, 42, 54, 58, 12, edit),
        DlgPushButton("VIEW", D::IDC_CODEBTN, 101, 54, 13, 12, WS_TABSTOP),
        DlgLText("对方科目", IDC_STATIC, 118, 56, 34, 10),
        DlgEditText(D::IDC_CODEEQUAL, 152, 54, 32, 12, edit),
        DlgPushButton("VIEW", D::IDC_CODEEQUALBTN, 185, 54, 13, 12, WS_TABSTOP),
        DlgLText("外币名称", IDC_STATIC, 6, 72, 34, 10),
        DlgComboBox(D::IDC_EXCH, 42, 70, 72, 120, list),
        DlgLText("业务员", IDC_STATIC, 118, 72, 28, 10),
        DlgEditText(D::IDC_NAME, 148, 70, 50, 12, edit),
        DlgLText("金额", IDC_STATIC, 6, 88, 32, 10),
        DlgEditText(D::IDC_MONEYFROM, 42, 86, 72, 12, edit),
        DlgLText("—", IDC_STATIC, 116, 88, 8, 10),
        DlgEditText(D::IDC_MONEYTO, 126, 86, 72, 12, edit),
        DlgLText("外币", IDC_STATIC, 6, 104, 32, 10),
        DlgEditText(D::IDC_FGNFROM, 42, 102, 72, 12, edit),
        DlgLText("—", IDC_STATIC, 116, 104, 8, 10),
        DlgEditText(D::IDC_FGNTO, 126, 102, 72, 12, edit),
        DlgLText("结算方式", IDC_STATIC, 6, 120, 34, 10),
        DlgComboBox(D::IDC_SETTLE, 42, 118, 72, 120, list),
        DlgLText("结算号", IDC_STATIC, 118, 120, 28, 10),
        DlgEditText(D::IDC_STLNUM, 148, 118, 50, 12, edit),
        DlgLText("票据号", IDC_STATIC, 6, 136, 32, 10),
        DlgEditText(D::IDC_BILL, 42, 134, 72, 12, edit),
        DlgLText("票据日期", IDC_STATIC, 118, 136, 34, 10),
        DlgEditText(D::IDC_BILLDATE, 152, 134, 32, 12, edit),
        DlgPushButton("DATE", D::IDC_BILLDATEBTN, 185, 134, 13, 12, WS_TABSTOP),
        DlgCheckBox("包含未记帐凭证", D::IDC_UNREG, 42, 154, 80, 10, WS_TABSTOP),
        DlgDefPushButton("确定", IDOK, 206, 6, 40, 14, WS_TABSTOP),
        DlgPushButton("取消", IDCANCEL, 206, 26, 40, 14, WS_TABSTOP),
    };
    mx::ui::AddDialogTemplate(MX_THIS_MODULE(), d);
}

// The controls a query remembers: all but the settlement method and the
// bill date.
const CBookRemembered kRemembered[] = {
    {D::IDC_DATEFROM, CBookRemembered::Text},
    {D::IDC_DATETO, CBookRemembered::Text},
    {D::IDC_SIGN, CBookRemembered::Selection},
    {D::IDC_EXCH, CBookRemembered::Selection},
    {D::IDC_UNREG, CBookRemembered::Check},
    {D::IDC_NOFROM, CBookRemembered::Text},
    {D::IDC_NOTO, CBookRemembered::Text},
    {D::IDC_DIGEST, CBookRemembered::Text},
    {D::IDC_CODE, CBookRemembered::Text},
    {D::IDC_CODEEQUAL, CBookRemembered::Text},
    {D::IDC_NAME, CBookRemembered::Text},
    {D::IDC_MONEYFROM, CBookRemembered::Text},
    {D::IDC_MONEYTO, CBookRemembered::Text},
    {D::IDC_FGNFROM, CBookRemembered::Text},
    {D::IDC_FGNTO, CBookRemembered::Text},
    {D::IDC_STLNUM, CBookRemembered::Text},
    {D::IDC_BILL, CBookRemembered::Text},
};

// The text before the first blank of the combo's chosen entry.
CString ChosenCode(CComboBox& combo)
{
    // With nothing chosen GetCurSel gives -1, GetLBText is skipped and the empty code turns into
    // 全部, the same word the members start with. An entry built by FillLists as "01 Cash" gives
    // "01", so the blank between code and name there must stay.
    CString text, code;
    const int sel = combo.GetCurSel();
    if (sel >= 0)
        combo.GetLBText(sel, text);
    CGetData::GetCode_Separator(text, code);
    return code.IsEmpty() ? CString("全部") : code;
}

}  // namespace

// The date buttons and the two account buttons arrive through one-line handlers in the header,
// which tell PickDate or PickAccount the member to fill. OK has no entry here because OnOK is an
// override.
BEGIN_MESSAGE_MAP(CSquenceDQueryDlg, CBookQueryDialog)
ON_BN_CLICKED(CSquenceDQueryDlg::IDC_DATEFROMBTN, OnDateFrom)
ON_BN_CLICKED(CSquenceDQueryDlg::IDC_DATETOBTN, OnDateTo)
ON_BN_CLICKED(CSquenceDQueryDlg::IDC_BILLDATEBTN, OnBillDate)
ON_BN_CLICKED(CSquenceDQueryDlg::IDC_DIGESTBTN, OnDigest)
ON_BN_CLICKED(CSquenceDQueryDlg::IDC_CODEBTN, OnCode)
ON_BN_CLICKED(CSquenceDQueryDlg::IDC_CODEEQUALBTN, OnCodeEqual)
END_MESSAGE_MAP()

void CSquenceDQueryDlg::SetPickers(DatePicker date, TextPicker digest, TextPicker account)
{
    // Each null argument restores its own default independently: a call with only a digest picker
    // replaces that one and puts the calendar and the account picker back to their defaults.
    g_datePick = date ? date : &PickDateUnderButton;
    g_digestPick = digest ? digest : &SummaryPick;
    g_accountPick = account ? account : &AccountPick;
}

// The object starts with the whole logon month as its range, both as dates and as texts, so the
// edits and GetQuery agree before anything is typed. The template has to be registered by the time
// DoModal creates the window.
CSquenceDQueryDlg::CSquenceDQueryDlg(CWnd* pParent) : CBookQueryDialog(IDD, pParent)
{
    RegisterTemplate();
    RememberControls({std::begin(kRemembered), std::end(kRemembered)});
    // The 31 is a starting value that GetYMonthDay replaces with the length of the logon month. A
    // logon in February 2023 gives 2023-02-01 to 2023-02-28.
    int days = 31;
    CGetDataText::GetYMonthDay(g_tmLogonTime.wYear, g_tmLogonTime.wMonth, days);
    m_dtFrom.SetDate(g_tmLogonTime.wYear, g_tmLogonTime.wMonth, 1);
    m_dtTo.SetDate(g_tmLogonTime.wYear, g_tmLogonTime.wMonth, days);
    m_strDateFrom = m_dtFrom.Format("%Y-%m-%d");
    m_strDateTo = m_dtTo.Format("%Y-%m-%d");
}

// The three combos are only attached here; their choices are read by OnOK. The texts are moved
// without any validation, so every check of their content has to stand in OnOK.
void CSquenceDQueryDlg::DoDataExchange(CDataExchange* pDX)
{
    CBookQueryDialog::DoDataExchange(pDX);
    DDX_Control(pDX, IDC_SIGN, m_comboSign);
    DDX_Control(pDX, IDC_EXCH, m_comboExch);
    DDX_Control(pDX, IDC_SETTLE, m_comboSettle);
    DDX_Text(pDX, IDC_DATEFROM, m_strDateFrom);
    DDX_Text(pDX, IDC_DATETO, m_strDateTo);
    DDX_Text(pDX, IDC_NOFROM, m_strNoFrom);
    DDX_Text(pDX, IDC_NOTO, m_strNoTo);
    DDX_Text(pDX, IDC_DIGEST, m_strDigest);
    DDX_Text(pDX, IDC_CODE, m_strCode);
    DDX_Text(pDX, IDC_CODEEQUAL, m_strCodeEqual);
    DDX_Text(pDX, IDC_NAME, m_strName);
    DDX_Text(pDX, IDC_MONEYFROM, m_strMoneyFrom);
    DDX_Text(pDX, IDC_MONEYTO, m_strMoneyTo);
    DDX_Text(pDX, IDC_FGNFROM, m_strFgnFrom);
    DDX_Text(pDX, IDC_FGNTO, m_strFgnTo);
    DDX_Text(pDX, IDC_STLNUM, m_strStlNum);
    DDX_Text(pDX, IDC_BILL, m_strBill);
    DDX_Text(pDX, IDC_BILLDATE, m_strBillDate);
    DDX_Check(pDX, IDC_UNREG, m_bIncludeUnposted);
}

void CSquenceDQueryDlg::FillLists()
{
    // Each list gets 全部 as entry 0 with item data 0 and is set to it before the database is
    // touched. The dialog therefore remains usable, with nothing to choose but 全部, when the
    // account set cannot be selected.
    for (CComboBox* c : {&m_comboSign, &m_comboExch, &m_comboSettle}) {
        c->ResetContent();
        c->SetItemData(c->AddString("全部"), 0);
        c->SetCurSel(0);
    }
    if (!mx::books::SelectAccountSet())
        return;
    // The rows live in buffers of g_pDB. AddString copies the text, so the buffers can be released
    // straight after the loop, and they are released after a failed read too. No row pointer may
    // be used beyond that call.
    _SignInfo** signs = nullptr;
    LONG n = 0;
    if (g_pDB->Sign_GetInfo(signs, n, "") == 0 && signs)
        for (LONG i = 0; i < n; ++i)
            m_comboSign.AddString(CString(signs[i]->sSign) + " " + signs[i]->sSignName);
    g_pDB->Sign_ReleaseAllBuffer();
    _CyrencyInfo** exch = nullptr;
    n = 0;
    // A currency is listed by name alone, so its id travels as the entry's item data, where OnOK
    // picks it up. The count is set back to 0 first so that the sign count cannot carry over.
    if (g_pDB->Cyrency_GetInfo(exch, n, "") == 0 && exch)
        for (LONG i = 0; i < n; ++i)
            m_comboExch.SetItemData(m_comboExch.AddString(exch[i]->sExchName), exch[i]->byExchId);
    g_pDB->Cyrency_ReleaseAllBuffer();
    _SettleInfo** settle = nullptr;
    n = 0;
    // Settlement methods are listed as id, blank and name, the form that ChosenCode cuts apart
    // again.
    if (g_pDB->Settle_GetInfo(settle, n, "") == 0 && settle)
        for (LONG i = 0; i < n; ++i)
            m_comboSettle.AddString(CString(settle[i]->sStlId) + " " + settle[i]->sSettle);
    g_pDB->Settle_ReleaseAllBuffer();
}

// The order matters. The lists are filled before PutBackRemembered because a remembered selection
// needs its entries to exist, and the members are written to the controls before it so that the
// remembered values win. The bill date, which is not remembered, shows what its member holds.
BOOL CSquenceDQueryDlg::OnInitDialog()
{
    CBookQueryDialog::OnInitDialog();
    // Ten characters hold a date such as 2023-02-28. Four hold a voucher number up to 9999, and
    // those two edits accept digits only.
    for (const auto& [id, n] : {std::pair{IDC_DATEFROM, 10}, std::pair{IDC_DATETO, 10}, std::pair{IDC_NOFROM, 4},
                                std::pair{IDC_NOTO, 4}, std::pair{IDC_BILLDATE, 10}})
        SendDlgItemMessage(id, EM_LIMITTEXT, static_cast<WPARAM>(n));
    FillLists();
    UpdateData(FALSE);
    PutBackRemembered();
    return TRUE;
}

// text refers to one of the dialog's own date members. The controls are read into the members
// first, so that writing all of them back afterwards does not lose what was typed in other fields.
// The choice must be stored between the two transfers, or the first would overwrite it.
void CSquenceDQueryDlg::PickDate(UINT nButton, CString& text)
{
    if (!UpdateData(TRUE))
        return;
    COleDateTime when;
    if (g_datePick(GetDlgItem(static_cast<int>(nButton)), when))
        text = when.Format("%Y-%m-%d");
    UpdateData(FALSE);
}

// The phrase is picked into a local, and the controls are read only after the pick. A cancel
// returns before any member or control is touched.
void CSquenceDQueryDlg::OnDigest()
{
    CString phrase;
    if (!g_digestPick(phrase))
        return;
    UpdateData(TRUE);
    m_strDigest = phrase;
    UpdateData(FALSE);
}

// text is m_strCode or m_strCodeEqual, and UpdateData(TRUE) overwrites both from the controls. The
// picked code is therefore held in a local and assigned after that transfer.
void CSquenceDQueryDlg::PickAccount(CString& text)
{
    CString code;
    if (!g_accountPick(code))
        return;
    UpdateData(TRUE);
    text = code;
    UpdateData(FALSE);
}

// Shows the message, then moves the focus to the field at fault. It does not end OnOK by itself:
// the caller has to return, which leaves the dialog open for correction.
bool CSquenceDQueryDlg::Refuse(const char* pszText, UINT nFocus)
{
    BookMessage(this, pszText);
    if (CWnd* w = GetDlgItem(static_cast<int>(nFocus)))
        w->SetFocus();
    return false;
}

// Every refusal returns before the end of the method, where the parsed dates are stored, the
// choices remembered and the dialog closed. A new check belongs above those steps, so that a
// refused range never replaces the accepted dates.
void CSquenceDQueryDlg::OnOK()
{
    if (!UpdateData(TRUE))
        return;
    COleDateTime from, to;
    if (!ParseBookDate(m_strDateFrom, from)) {
        Refuse("请输入合法的日期", IDC_DATEFROM);
        return;
    }
    if (!ParseBookDate(m_strDateTo, to)) {
        Refuse("请输入合法的日期", IDC_DATETO);
        return;
    }
    // Equal dates pass and ask for a single day.
    if (from > to) {
        Refuse("没有符合条件的纪录", IDC_DATETO);
        return;
    }
    // Amount bounds are compared as the numbers typed: a text that is not
    // one is refused here rather than read as a part of it.
    CString literal;
    // The pairs hold pointers to the members, so each text is checked in place. literal is scratch
    // and is dropped: the query receives the text as typed. The id both chooses the wording and
    // names the field to focus.
    for (const auto& [text, id] : {std::pair{&m_strMoneyFrom, IDC_MONEYFROM}, std::pair{&m_strMoneyTo, IDC_MONEYTO},
                                   std::pair{&m_strFgnFrom, IDC_FGNFROM}, std::pair{&m_strFgnTo, IDC_FGNTO}})
        if (!mx::books::SquenceAmountLiteral(*text, literal)) {
            Refuse(id == IDC_FGNFROM || id == IDC_FGNTO ? "请输入合法的外币金额" : "请输入合法的金额", id);
            return;
        }
    m_strSign = ChosenCode(m_comboSign);
    m_strSettle = ChosenCode(m_comboSettle);
    // Index 0 is 全部 and -1 means no selection; both leave the id at 0. Choosing entry 1 whose item
    // data is 3 sets the name from the list and m_nExchId to 3.
    const int exch = m_comboExch.GetCurSel();
    m_strExch = "全部";
    m_nExchId = 0;
    if (exch > 0) {
        m_comboExch.GetLBText(exch, m_strExch);
        m_nExchId = static_cast<int>(m_comboExch.GetItemData(exch));
    }
    // A frequent-summary code stands for its phrase.
    if (!m_strDigest.IsEmpty() && mx::books::SelectAccountSet()) {
        // Without a matching row the typed text stays and is used as it is. The order by lId keeps
        // the answer fixed if several rows share a code.
        std::string phrase;
        bool bFound = false;
        if (MqCwQueryText(g_pDB, "SELECT sText FROM _Digest WHERE sDigest = " + CMqCwDB::SQLQuote(m_strDigest) + " ORDER BY lId",
                          phrase, &bFound) &&
            bFound) {
            m_strDigest = phrase.c_str();
            // The phrase goes back into the edit before CopyRemembered runs, since the remembered
            // values are named by control id. The next opening then shows the phrase instead of
            // the code.
            UpdateData(FALSE);
        }
    }
    m_dtFrom = from;
    m_dtTo = to;
    CopyRemembered();
    EndDialog(IDOK);
}

// Copies the accepted state and checks nothing, so it depends on OnOK having run or on the
// constructor's month. The dates are the parsed ones, not the edit texts; the currency goes by id,
// sign and settlement by code, and number and amount bounds remain texts.
void CSquenceDQueryDlg::GetQuery(mx::books::CSquenceQuery& q) const
{
    q.dateFrom = m_dtFrom;
    q.dateTo = m_dtTo;
    q.strSign = m_strSign;
    q.strNoFrom = m_strNoFrom;
    q.strNoTo = m_strNoTo;
    q.strDigest = m_strDigest;
    q.strCode = m_strCode;
    q.strCodeEqual = m_strCodeEqual;
    q.nExchId = m_nExchId;
    q.strName = m_strName;
    q.strMoneyFrom = m_strMoneyFrom;
    q.strMoneyTo = m_strMoneyTo;
    q.strFgnFrom = m_strFgnFrom;
    q.strFgnTo = m_strFgnTo;
    q.strStlId = m_strSettle;
    q.strStlNum = m_strStlNum;
    q.strBill = m_strBill;
    q.bUnReg = m_bIncludeUnposted;
}

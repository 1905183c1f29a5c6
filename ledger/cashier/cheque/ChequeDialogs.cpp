// The cheque register's dialogs and the bank-account list.
#include "ChequeDialogs.h"

#include <iterator>
#include <set>

#include "AuxKinds.h"
#include "BookFrame.h"
#include "CashierTemplates.h"
#include "CashierWindows.h"
#include "MqCwDB.h"
#include "MxLibrary.h"
#include "MxMessageBox.h"
#include "MxbaseGlobals.h"
#include "MxOnce.h"
#include "ReferenceDlgs.h"
#include "DatePick.h"
#include "UiResource.h"
#include "MxMoney.h"

namespace {

using mx::cashier::AddBankChoice;
using mx::cashier::AddDateField;
using mx::cashier::AddOkCancel;
using mx::cashier::CashierSay;
using mx::cashier::CChequeEntry;
using mx::cashier::CChequeRefusal;
using mx::cashier::CChequeStore;
using mx::cashier::CentredTemplate;
using mx::cashier::EChequeWrite;

// The calendar every DATE button in this file goes through, by way of PickDateInto. It is never
// null: SetChequeDatePicker turns a null into the default, so the pointer is called without a
// test. It is read at the click, so a change takes effect in dialogs that are already open.
ChequeDatePicker g_picker = &PickDateUnderButton;

// The one text form of a day in these dialogs, for picked dates and stored dates alike; the 5th of
// March 2024 becomes "2024-03-05".
CString DayText(const COleDateTime& dt) { return dt.Format("%Y-%m-%d"); }

}  // namespace

// A DATE button: the typed values taken, the picked day into the field.
void PickDateInto(CDialog& dlg, UINT nButton, CString& field)
{
    // All fields are taken, not just the date, because the UpdateData(FALSE) below rewrites every
    // control from its member; text typed in other fields would be lost otherwise. When a length
    // check fails, the user has been told and no calendar opens.
    if (!dlg.UpdateData(TRUE))
        return;
    // Decides where the calendar opens: on the typed day when the field parses, on the logon day
    // at midnight when it is empty or unreadable.
    COleDateTime date;
    if (!ParseBookDate(field, date))
        date = COleDateTime(g_tmLogonTime.wYear, g_tmLogonTime.wMonth, g_tmLogonTime.wDay, 0, 0, 0);
    // The field changes only when a day was chosen; after a cancelled pick it keeps its text, even
    // one that did not parse.
    if (g_picker(dlg.GetDlgItem(static_cast<int>(nButton)), date))
        field = DayText(date);
    dlg.UpdateData(FALSE);
}

namespace {

void PickInto(CDialog& dlg, UINT nButton, CString& field) { PickDateInto(dlg, nButton, field); }

// The templates, made once in this module.
void RegisterTemplates()
{
    // Every dialog constructor in this file calls this function, so that its template is
    // registered before the dialog can be opened. The guard lets only one of those calls go on to
    // build the templates.
    if (!mx::FirstCall([] {}))
        return;
    HMODULE h = MX_THIS_MODULE();
    {
        DLGTEMPLATEDATA d = CentredTemplate(CChequeBankChoiceDlg::IDD, 236, 86, "银行科目选择");
        AddBankChoice(d, CChequeBankChoiceDlg::IDC_PICTURE, CChequeBankChoiceDlg::IDC_ACCOUNT);
        mx::ui::AddDialogTemplate(h, d);
    }
    {
        using E = CChequeEditDlg;
        DLGTEMPLATEDATA d = CentredTemplate(E::IDD, 250, 170, "增加记录");
        // One line of the form: a label and its edit. The label sits 2 units lower so that its
        // text lines up with the text inside the bordered edit.
        const auto row = [](const char* label, UINT id, short y, DWORD style = 0) {
            return std::pair{DlgLText(label, IDC_STATIC, 10, static_cast<short>(y + 2), 46, 10),
                             DlgEditText(id, 58, y, 110, 13, ES_AUTOHSCROLL | WS_BORDER | WS_TABSTOP | style)};
        };
        // The order here is the order on screen and of the tab key. The buttons pushed after the
        // loop rely on the date, department and person rows being the third to the sixth.
        const std::pair<const char*, UINT> fields[] = {
            {"支 票 号：", E::IDC_NUMBER},
            {"预计金额：", E::IDC_LIMIT},
            {"领用日期：", E::IDC_BILLDATE},
            {"报销日期：", E::IDC_WIPEOUT},
            {"领用部门：", E::IDC_DEPT},
            {"领 用 人：", E::IDC_PERSON},
            {"用    途：", E::IDC_USE},
            {"备    注：", E::IDC_MEMO},
        };
        // Rows start at 8 and step by 19, so row i is at 8 + 19 * i: the issue date (i = 2) at 46,
        // the last row (i = 7) at 141, ending at 154 within the height of 170.
        short y = 8;
        // A cheque number keeps its letters (ZZ001), as the voucher's
        // settlement number does: the two must match.
        for (const auto& [label, id] : fields) {
            auto [l, e] = row(label, id, y);
            d.items.push_back(l);
            d.items.push_back(e);
            y = static_cast<short>(y + 19);
        }
        // The four y values repeat what the loop computed for rows 2 to 5: 46, 65, 84 and 103. A
        // new row above them, or another step, means changing these numbers too.
        d.items.push_back(DlgPushButton("DATE", E::IDC_BILLDATEBTN, 170, 46, 16, 13, WS_TABSTOP));
        d.items.push_back(DlgPushButton("DATE", E::IDC_WIPEOUTBTN, 170, 65, 16, 13, WS_TABSTOP));
        d.items.push_back(DlgPushButton("VIEW", E::IDC_DEPTBTN, 170, 84, 16, 13, WS_TABSTOP));
        d.items.push_back(DlgPushButton("VIEW", E::IDC_PERSONBTN, 170, 103, 16, 13, WS_TABSTOP));
        AddOkCancel(d, 200);
        mx::ui::AddDialogTemplate(h, d);
    }
    {
        using F = CChequeFindDlg;
        DLGTEMPLATEDATA d = CentredTemplate(F::IDD, 200, 60, "支票查找");
        AddDateField(d, {"领用日期", 36, 46, 70, 16}, F::IDC_DATE, F::IDC_DATEBTN, 8);
        d.items.push_back(DlgLText("支票号", IDC_STATIC, 8, 32, 36, 10));
        d.items.push_back(DlgEditText(F::IDC_NUMBER, 46, 30, 70, 13, ES_AUTOHSCROLL | WS_BORDER | WS_TABSTOP));
        AddOkCancel(d, 150);
        mx::ui::AddDialogTemplate(h, d);
    }
    {
        using W = CChequeWipeOutDlg;
        DLGTEMPLATEDATA d = CentredTemplate(W::IDD, 220, 100, "删除已报销支票");
        d.items.push_back(
            DlgLText("本功能用于删除某日期范围内所有已报销的支票，支票删除后将不复存在，删除前请务必先打印以便保存。",
                     IDC_STATIC, 8, 6, 150, 36));
        AddDateField(d, {"起始日期", 36, 46, 70, 16}, W::IDC_FROM, W::IDC_FROMBTN, 48);
        AddDateField(d, {"截止日期", 36, 46, 70, 16}, W::IDC_TO, W::IDC_TOBTN, 70);
        AddOkCancel(d, 170);
        mx::ui::AddDialogTemplate(h, d);
    }
    {
        using L = CChequeFilterDlg;
        DLGTEMPLATEDATA d = CentredTemplate(L::IDD, 240, 130, "支票登记簿过滤");
        AddDateField(d, {"起始日期", 36, 46, 60, 16}, L::IDC_FROM, L::IDC_FROMBTN, 8);
        AddDateField(d, {"截止日期", 36, 46, 60, 16}, L::IDC_TO, L::IDC_TOBTN, 26);
        const DLGITEMDATA rest[] = {
            DlgLText("领用部门", IDC_STATIC, 8, 46, 36, 10),
            DlgEditText(8071, 46, 44, 78, 13, ES_AUTOHSCROLL | WS_BORDER | WS_TABSTOP),
            DlgLText("领用人", IDC_STATIC, 8, 64, 36, 10),
            DlgEditText(1014, 46, 62, 78, 13, ES_AUTOHSCROLL | WS_BORDER | WS_TABSTOP),
            DlgLText("支票号", IDC_STATIC, 8, 82, 36, 10),
            DlgEditText(8047, 46, 80, 78, 13, ES_AUTOHSCROLL | WS_BORDER | WS_TABSTOP),
            DlgLText("用途", IDC_STATIC, 8, 100, 36, 10),
            DlgEditText(8072, 46, 98, 78, 13, ES_AUTOHSCROLL | WS_BORDER | WS_TABSTOP),
            DlgLText("是否报销", IDC_STATIC, 132, 46, 36, 10),
            DlgComboBox(8073, 170, 44, 60, 60, CBS_DROPDOWNLIST | WS_TABSTOP),
            DlgCheckBox("取消过滤", 8067, 132, 66, 60, 10, WS_TABSTOP),
            DlgPushButton("确定", L::IDC_OKBTN, 190, 8, 40, 14, WS_TABSTOP),
            DlgPushButton("取消", IDCANCEL, 190, 28, 40, 14, WS_TABSTOP),
        };
        d.items.insert(d.items.end(), std::begin(rest), std::end(rest));
        mx::ui::AddDialogTemplate(h, d);
    }
}

}  // namespace

// Null restores the default calendar, which keeps g_picker callable at all times.
void SetChequeDatePicker(ChequeDatePicker picker) { g_picker = picker ? picker : &PickDateUnderButton; }

bool FillBankAccountList(const char* pszDatabase, const char* pszCondition, CComboBox& combo)
{
    // The database is selected before the query because the connection is shared and may stand on
    // another one. The combo is not touched until rows are in hand, which is how a false return
    // leaves it as it was.
    if (!g_pDB || !pszDatabase || !g_pDB->DBSelect(pszDatabase))
        return false;
    _CodeInfo** rows = nullptr;
    LONG n = 0;
    const int rc = g_pDB->Code_GetInfo(rows, n, pszCondition);
    // A failed read and an empty result are answered alike, so the caller cannot tell them apart.
    // The buffers are released on this path as well.
    if (rc != 0 || !rows || n <= 0) {
        g_pDB->Code_ReleaseAllBuffer();
        return false;
    }
    combo.ResetContent();
    for (LONG i = 0; i < n; ++i) {
        CString text;
        text.Format("%s(%s)", rows[i]->sCodeName, rows[i]->sCode);
        // The id is attached at the index AddString returns, not at i: a combo with the sort style
        // may insert the text elsewhere, and the ids would then belong to the wrong accounts.
        const int at = combo.AddString(text);
        combo.SetItemData(at, static_cast<DWORD_PTR>(rows[i]->lId));
    }
    combo.SetCurSel(0);
    // Released only after the loop, since the names and ids are read straight from the rows.
    g_pDB->Code_ReleaseAllBuffer();
    return true;
}

// ---- the bank account choice ----

CString BankAccountsCondition()
{
    // The outer parentheses matter: AND binds tighter than OR, so without them the leaf test would
    // apply only to accounts marked as bank and not to those found by kind. As the text ends in
    // ORDER BY, a caller cannot append further conditions to it.
    return "(" + AuxAccountsOfKinds({EAuxKind::Bank}) + " OR bBank <> 0) AND bEnd <> 0 ORDER BY sCode";
}

CChequeBankChoiceDlg::CChequeBankChoiceDlg(CWnd* pParent) : CMxQueryDialog(IDD, pParent) { RegisterTemplates(); }

void CChequeBankChoiceDlg::DoDataExchange(CDataExchange* pDX)
{
    CMxQueryDialog::DoDataExchange(pDX);
    DDX_Control(pDX, IDC_ACCOUNT, m_comboAccount);
}

BOOL CChequeBankChoiceDlg::OnInitDialog()
{
    // The base call comes first because it runs the data exchange that attaches m_comboAccount to
    // its control; the list can be filled only after that.
    CMxQueryDialog::OnInitDialog();
    if (!FillBankAccountList(g_lpszMqZwDBName, BankAccountsCondition(), m_comboAccount))
        AfxMessageBox("没有查到符合要求的科目。", MB_OK);
    else if (m_nLastSel >= 0 && m_nLastSel < m_comboAccount.GetCount())
        m_comboAccount.SetCurSel(m_nLastSel);
    return TRUE;
}

void CChequeBankChoiceDlg::OnOK()
{
    // With nothing selected, as after an empty list, the dialog still closes with IDOK and
    // m_lCodeId is -1, so the caller has to test the id and not only the result.
    const int sel = m_comboAccount.GetCurSel();
    m_lCodeId = sel >= 0 ? static_cast<LONG>(m_comboAccount.GetItemData(sel)) : -1;
    m_nLastSel = sel;
    EndDialog(IDOK);
}

// ---- one cheque ----

BEGIN_MESSAGE_MAP(CChequeEditDlg, CMxQueryDialog)
ON_EN_CHANGE(CChequeEditDlg::IDC_LIMIT, OnChangeLimit)
ON_BN_CLICKED(CChequeEditDlg::IDC_BILLDATEBTN, OnBillDate)
ON_BN_CLICKED(CChequeEditDlg::IDC_WIPEOUTBTN, OnWipeOut)
ON_BN_CLICKED(CChequeEditDlg::IDC_DEPTBTN, OnDept)
ON_BN_CLICKED(CChequeEditDlg::IDC_PERSONBTN, OnPerson)
END_MESSAGE_MAP()

CChequeEditDlg::CChequeEditDlg(CWnd* pParent) : CMxQueryDialog(IDD, pParent) { RegisterTemplates(); }

void CChequeEditDlg::DoDataExchange(CDataExchange* pDX)
{
    CMxQueryDialog::DoDataExchange(pDX);
    CChequeEntry& e = m_entry;
    // Each length check directly follows the exchange of its own field, because a failing check
    // puts the focus on the control exchanged last. The date fields have no length check here;
    // CChequeStore::Check parses them.
    DDX_Text(pDX, IDC_NUMBER, e.strNumber);
    DDV_MaxChars(pDX, e.strNumber, 8);
    DDX_Text(pDX, IDC_LIMIT, e.strLimit);
    DDV_MaxChars(pDX, e.strLimit, 14);
    DDX_Text(pDX, IDC_BILLDATE, e.strBillDate);
    DDX_Text(pDX, IDC_WIPEOUT, e.strWipeOut);
    DDX_Text(pDX, IDC_DEPT, e.strDept);
    DDV_MaxChars(pDX, e.strDept, 32);
    DDX_Text(pDX, IDC_PERSON, e.strPerson);
    DDV_MaxChars(pDX, e.strPerson, 8);
    DDX_Text(pDX, IDC_USE, e.strUse);
    DDV_MaxChars(pDX, e.strUse, 32);
    DDX_Text(pDX, IDC_MEMO, e.strMemo);
    DDV_MaxChars(pDX, e.strMemo, 32);
}

BOOL CChequeEditDlg::OnInitDialog()
{
    CMxQueryDialog::OnInitDialog();
    SetWindowText(m_bAddMode ? "增加记录" : "修改记录");
    // Cleared on each opening, so nothing a caller puts into m_entry beforehand survives. In
    // change mode the stored cheque fills it; when that read fails, the fields stay empty.
    m_entry = {};
    if (!m_bAddMode) {
        _ChequeInfo c{};
        if (CChequeStore::Read(m_lChequeId, c)) {
            // The account comes from the stored cheque, so OnOK writes it back to the account it
            // belongs to, whatever the caller had set.
            m_lCodeId = c.lCodeId;
            m_entry.strNumber = c.sChequeId;
            // Two decimals keep the text within the rule of ChequeAmountTyped, which judges it as
            // soon as it reaches the edit; 1234.5 is shown as "1234.50".
            m_entry.strLimit.Format("%.2f", mx::CMoney::Of(c.mLimit).ToDouble());
            m_entry.strBillDate = DayText(COleDateTime(c.dtBillDate));
            // A zero date means not yet reimbursed. Formatted, it would appear as the real day
            // 1899-12-30, so the field is left empty instead.
            if (c.dtWipeOut != 0)
                m_entry.strWipeOut = DayText(COleDateTime(c.dtWipeOut));
            m_entry.strDept = c.sDeptName;
            m_entry.strPerson = c.sName;
            m_entry.strUse = c.sUse;
            m_entry.strMemo = c.sMemo;
        }
    }
    m_strOpenedNumber = m_entry.strNumber;
    // Set before UpdateData(FALSE): filling the edit already raises the change notification, and
    // OnChangeLimit needs a text to fall back on.
    m_strLastLimit = m_entry.strLimit;
    UpdateData(FALSE);
    return TRUE;
}

// A typed amount that breaks the rule goes back to what it was.
void CChequeEditDlg::OnChangeLimit()
{
    CWnd* edit = GetDlgItem(IDC_LIMIT);
    if (!edit)
        return;
    CString text;
    edit->GetWindowText(text);
    // Runs on every change, pasting included. With "12.34" accepted, a further 5 makes "12.345",
    // which has three decimals, so the edit returns to "12.34".
    if (mx::cashier::ChequeAmountTyped(text)) {
        m_strLastLimit = text;
        return;
    }
    // This raises the change notification again and enters the handler a second time. The nested
    // call ends at the return above, which requires m_strLastLimit to hold a text that passes the
    // rule.
    edit->SetWindowText(m_strLastLimit);
    // Replacing the text moves the caret to the start; an empty selection at the end lets the user
    // go on typing.
    edit->SendMessage(EM_SETSEL, static_cast<WPARAM>(m_strLastLimit.GetLength()), m_strLastLimit.GetLength());
}

void CChequeEditDlg::OnBillDate() { PickInto(*this, IDC_BILLDATEBTN, m_entry.strBillDate); }
void CChequeEditDlg::OnWipeOut() { PickInto(*this, IDC_WIPEOUTBTN, m_entry.strWipeOut); }

void CChequeEditDlg::OnDept()
{
    // The typed fields are taken before the reference window opens, for the same reason as in
    // PickDateInto: the refresh at the end rewrites them all.
    if (!UpdateData(TRUE))
        return;
    CDeptReferenceDlg dlg(this);
    if (dlg.DoModal() == IDOK)
        m_entry.strDept = dlg.m_strDeptName;
    UpdateData(FALSE);
}

void CChequeEditDlg::OnPerson()
{
    if (!UpdateData(TRUE))
        return;
    CPersonReferenceDlg dlg(this);
    if (dlg.DoModal() == IDOK) {
        // The department is set along with the person because the store refuses a person who does
        // not belong to the department entered.
        m_entry.strPerson = dlg.m_strPersonName;
        m_entry.strDept = dlg.m_strDeptName;
    }
    UpdateData(FALSE);
}

// The checks, then one write; every refusal and a failed write are told and
// keep the dialog open (the store has released its locks).
void CChequeEditDlg::OnOK()
{
    if (!UpdateData(TRUE))
        return;
    _ChequeInfo rec{};
    // The refusal counts as true when a rule was broken and carries the message and the field to
    // focus. rec is filled only when all rules pass.
    if (const CChequeRefusal no = CChequeStore::Check(m_entry, rec)) {
        CashierSay(this, no.pszMessage, no.nFocus);
        return;
    }
    // Set after Check, which resets the whole record and would wipe an account id or cheque id
    // assigned earlier.
    rec.lCodeId = m_lCodeId;
    CString error;
    EChequeWrite rc;
    if (m_bAddMode) {
        rc = CChequeStore::Add(rec, error);
    } else {
        rec.lId = m_lChequeId;
        rc = CChequeStore::Edit(rec, error);
    }
    // The cheque being changed could no longer be read. The number goes back to the one the dialog
    // opened with, while the other typed fields stay.
    if (rc == EChequeWrite::Vanished) {
        CashierSay(this, error, 0);
        m_entry.strNumber = m_strOpenedNumber;
        UpdateData(FALSE);
        return;
    }
    if (rc != EChequeWrite::Ok) {
        // Only a number already in use points to a field; for a lock or a failed write no input is
        // to blame, so 0 is passed.
        CashierSay(this, error, rc == EChequeWrite::Taken ? static_cast<UINT>(IDC_NUMBER) : 0);
        return;
    }
    // After an addition this is the id the store has just given the new cheque, which lets the
    // caller find its row again; after a change the value is the same as before.
    m_lChequeId = rec.lId;
    EndDialog(IDOK);
}

// ---- find ----

BEGIN_MESSAGE_MAP(CChequeFindDlg, CMxQueryDialog)
ON_BN_CLICKED(CChequeFindDlg::IDC_DATEBTN, OnDate)
END_MESSAGE_MAP()

CChequeFindDlg::CChequeFindDlg(CWnd* pParent) : CMxQueryDialog(IDD, pParent) { RegisterTemplates(); }

void CChequeFindDlg::DoDataExchange(CDataExchange* pDX)
{
    CMxQueryDialog::DoDataExchange(pDX);
    DDX_Text(pDX, IDC_DATE, m_strDate);
    DDX_Text(pDX, IDC_NUMBER, m_strChequeNo);
    DDV_MaxChars(pDX, m_strChequeNo, 8);
}

void CChequeFindDlg::OnDate() { PickInto(*this, IDC_DATEBTN, m_strDate); }

void CChequeFindDlg::OnOK()
{
    if (!UpdateData(TRUE))
        return;
    COleDateTime day;
    // An empty date is a valid entry and means any day; only a date that was typed and cannot be
    // parsed is refused.
    const bool dated = !m_strDate.IsEmpty();
    if (dated && !ParseBookDate(m_strDate, day)) {
        CashierSay(this, "日期非法，请重新输入", IDC_DATE, "提示信息");
        return;
    }
    // The dialog only builds the condition and does not search. With both fields empty the
    // condition is empty too, which CChequeStore::List takes as all cheques of the account.
    m_strCondition = CChequeStore::FindCondition(dated ? &day : nullptr, m_strChequeNo);
    EndDialog(IDOK);
}

// ---- the date range of the deletion ----

BEGIN_MESSAGE_MAP(CChequeWipeOutDlg, CMxQueryDialog)
ON_BN_CLICKED(CChequeWipeOutDlg::IDC_FROMBTN, OnFrom)
ON_BN_CLICKED(CChequeWipeOutDlg::IDC_TOBTN, OnTo)
END_MESSAGE_MAP()

CChequeWipeOutDlg::CChequeWipeOutDlg(CWnd* pParent) : CMxQueryDialog(IDD, pParent) { RegisterTemplates(); }

void CChequeWipeOutDlg::DoDataExchange(CDataExchange* pDX)
{
    CMxQueryDialog::DoDataExchange(pDX);
    DDX_Text(pDX, IDC_FROM, m_strFrom);
    DDX_Text(pDX, IDC_TO, m_strTo);
}

BOOL CChequeWipeOutDlg::OnInitDialog()
{
    CMxQueryDialog::OnInitDialog();
    // Both ends start as the logon day, so accepting the dialog unchanged covers just that one
    // day.
    m_strFrom.Format("%4d-%02d-%02d", g_tmLogonTime.wYear, g_tmLogonTime.wMonth, g_tmLogonTime.wDay);
    m_strTo = m_strFrom;
    UpdateData(FALSE);
    return TRUE;
}

void CChequeWipeOutDlg::OnFrom() { PickInto(*this, IDC_FROMBTN, m_strFrom); }
void CChequeWipeOutDlg::OnTo() { PickInto(*this, IDC_TOBTN, m_strTo); }

void CChequeWipeOutDlg::OnOK()
{
    if (!UpdateData(TRUE))
        return;
    // CashierSay returns nothing, so returning its call is a short way to tell the user and leave
    // with the dialog still open. The checks go from the first field to the second, and the first
    // failure ends them.
    if (m_strFrom.IsEmpty())
        return CashierSay(this, "请输入删除支票的起始日期。", IDC_FROM);
    if (!ParseBookDate(m_strFrom, m_dtFrom))
        return CashierSay(this, "日期非法", IDC_FROM);
    if (m_strTo.IsEmpty())
        return CashierSay(this, "请输入删除支票的截止日期。", IDC_TO);
    if (!ParseBookDate(m_strTo, m_dtTo))
        return CashierSay(this, "日期非法", IDC_TO);
    // Equal dates pass and mean a single day. m_dtFrom and m_dtTo may already be set when a later
    // check fails, so they count only after IDOK.
    if (m_dtFrom > m_dtTo)
        return CashierSay(this, "起始日期不能大于截止日期。", IDC_FROM);
    EndDialog(IDOK);
}

// ---- the filter (inert) ----

BEGIN_MESSAGE_MAP(CChequeFilterDlg, CMxQueryDialog)
ON_BN_CLICKED(CChequeFilterDlg::IDC_FROMBTN, OnFrom)
ON_BN_CLICKED(CChequeFilterDlg::IDC_TOBTN, OnTo)
END_MESSAGE_MAP()

CChequeFilterDlg::CChequeFilterDlg(CWnd* pParent) : CMxQueryDialog(IDD, pParent) { RegisterTemplates(); }

void CChequeFilterDlg::DoDataExchange(CDataExchange* pDX)
{
    CMxQueryDialog::DoDataExchange(pDX);
    // The dates stay plain text in this class; they are neither parsed nor compared.
    DDX_Text(pDX, IDC_FROM, m_strFrom);
    DDX_Text(pDX, IDC_TO, m_strTo);
}

void CChequeFilterDlg::OnFrom() { PickInto(*this, IDC_FROMBTN, m_strFrom); }
void CChequeFilterDlg::OnTo() { PickInto(*this, IDC_TOBTN, m_strTo); }

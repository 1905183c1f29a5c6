// The reconciliation's small dialogs and their templates.
#include "ReconDialogs.h"

#include <iterator>

#include "BookFrame.h"
#include "CashierTemplates.h"
#include "ChequeDialogs.h"
#include "GetData.h"
#include "InitComboFun.h"
#include "MqCwDB.h"
#include "MqCwTableAccess.h"
#include "MxClock.h"
#include "MxLibrary.h"
#include "MxMessageBox.h"
#include "MxbaseGlobals.h"
#include "MxGridControl.h"
#include "MxOnce.h"
#include "ReconStore.h"
#include "SmallPickers.h"
#include "UiResource.h"
#include "MxMoney.h"

using namespace mx::cashier;

namespace {

// Shared by the filter, automatic, item and audit dialogs; the find dialog words its own refusal
// of a bad date.
constexpr const char* kBadDate = "日期非法!\n请用年-月-日格式输入";

// The last member is bCompany. It chooses the longer template with the voucher fields, and
// DoDataExchange and OnOK test it again, so the template and the code that reads it must agree on
// it.
const CItemKind kEnterItem{1995, "添加单位方期初未达项", true};
const CItemKind kBankItem{1114, "添加银行方期初未达项", false};

// The date range of the statement's filter and find.
constexpr CDateField kStatementFrom{"起始日期", 36, 48, 64, 18};
constexpr CDateField kStatementTo{"截止日期", 36, 48, 64, 18};

// Zero-padded, so 5 March 2024 becomes 2024-03-05, the year-month-day order that kBadDate asks the
// user for.
CString DayText(const COleDateTime& d) { return d.Format("%Y-%m-%d"); }

// The current day at midnight. Dropping the time makes comparisons such as date > Today() work on
// whole days, so a date typed for today does not depend on the hour.
COleDateTime Today()
{
    const SYSTEMTIME now = mx::Now();
    return COleDateTime(now.wYear, now.wMonth, now.wDay, 0, 0, 0);
}

// The day the user logged on with, also at midnight. It need not be the clock's day: new items
// start from this one, while the checks against the system date use Today().
COleDateTime BusinessDay() { return COleDateTime(g_tmLogonTime.wYear, g_tmLogonTime.wMonth, g_tmLogonTime.wDay, 0, 0, 0); }

// The number-field rule: the last character goes again when it is not one
// of those allowed; the caret to the end.
void KeepTyped(CWnd* pEdit, const char* pszAllowed)
{
    // Edit handlers pass GetDlgItem's result straight in, so a missing control arrives here as
    // null.
    if (!pEdit)
        return;
    CString text;
    pEdit->GetWindowText(text);
    if (text.IsEmpty())
        return;
    const char last = text[text.GetLength() - 1];
    // strchr also finds the terminating zero of pszAllowed, hence the second test of last.
    if (std::strchr(pszAllowed, last) && last)
        return;
    text = text.Left(text.GetLength() - 1);
    // Setting the text raises EN_CHANGE again, so the handler runs nested and strips the next
    // character. With digits allowed, 12ab becomes 12a here, and the nested call makes it 12. The
    // recursion ends at an allowed last character or an empty box.
    pEdit->SetWindowText(text);
    pEdit->SendMessage(EM_SETSEL, static_cast<WPARAM>(text.GetLength()), text.GetLength());
}

// Builds one account choice template. The picture and the account list are common to all kinds;
// eExtra decides what is added below them and how tall the dialog is. DoDataExchange tests the
// same eExtra values, so a new control needs a case in both.
void ChoiceTemplate(HMODULE h, const CBankChoiceKind& k)
{
    // The notice needs the most height: its last line starts at 96 and is 10 high, ending at 106
    // of 120. The radio row ends at 82 of 110. The check box ends at 56 and fits the basic 86.
    const short cy = k.eExtra == CBankChoiceKind::WriteOffNotice ? 120 : k.eExtra == CBankChoiceKind::ShowKind ? 110
                                                                                                               : 86;
    DLGTEMPLATEDATA d = CentredTemplate(k.nTemplate, 236, cy, "银行科目选择");
    AddBankChoice(d, CBankChoiceDlg::IDC_PICTURE, CBankChoiceDlg::IDC_ACCOUNT);
    switch (k.eExtra) {
    case CBankChoiceKind::ShowReconciled:
        d.items.push_back(DlgCheckBox("显示已达帐", CBankChoiceDlg::IDC_SHOWRECONCILED, 62, 46, 80, 10, WS_TABSTOP));
        break;
    case CBankChoiceKind::ShowKind:
        // WS_GROUP stands on the first radio alone, so DDX_Radio treats the three as one group and
        // numbers them in this order: 0 shows everything, 1 the open items, 2 the reconciled ones.
        // Reordering them changes the meaning of m_nShowKind.
        d.items.push_back(DlgAutoRadio("全部显示", CBankChoiceDlg::IDC_SHOWALL, 20, 72, 60, 10, WS_GROUP | WS_TABSTOP));
        d.items.push_back(DlgAutoRadio("显示未达帐", CBankChoiceDlg::IDC_SHOWOPEN, 84, 72, 64, 10));
        d.items.push_back(DlgAutoRadio("显示已达帐", CBankChoiceDlg::IDC_SHOWDONE, 152, 72, 64, 10));
        break;
    case CBankChoiceKind::WriteOffNotice:
        // One warning spread over three static lines: writing off deletes the cleared journal and
        // statement rows, so the data should be backed up first.
        d.items.push_back(DlgLText("核销已达帐将删除已两清的单位日记帐和银", IDC_STATIC, 12, 72, 212, 10));
        d.items.push_back(DlgLText("行对帐单，在进行核销之前，请做好数据的备份", IDC_STATIC, 12, 84, 212, 10));
        d.items.push_back(DlgLText("工作，防止因误清理而带来的工作不便。", IDC_STATIC, 12, 96, 212, 10));
        break;
    case CBankChoiceKind::None:
        break;
    }
    mx::ui::AddDialogTemplate(h, d);
}

// The dialog constructors here call this, the two item dialogs through their base class. The first
// call adds all the templates and FirstCall turns the later ones back. The call comes after the
// base constructor has been given the template number, so the template has to exist by the time
// the dialog is opened, not earlier.
void RegisterTemplates()
{
    if (!mx::FirstCall([] {}))
        return;
    HMODULE h = MX_THIS_MODULE();
    // Each kind brings its own template number, and CBankChoiceDlg opens by that number. A new
    // kind must be added to this list or its dialog has no template.
    for (const CBankChoiceKind* k : {&kReconChoice, &kBeginChoice, &kBillChoice, &kQueryChoice, &kWriteOffChoice})
        ChoiceTemplate(h, *k);
    {
        using F = CBankCheckBillFilterDlg;
        DLGTEMPLATEDATA d = CentredTemplate(F::IDD, 250, 150, "银行对帐单过滤");
        AddDateField(d, kStatementFrom, F::IDC_FROM, F::IDC_FROMBTN, 8);
        AddDateField(d, kStatementTo, F::IDC_TO, F::IDC_TOBTN, 26);
        // The order of the items is the tab order and also numbers the radios: IDC_ANY carries
        // WS_GROUP and the two after it do not, so DDX_Radio yields 0 for no limit, 1 for debit
        // and 2 for credit.
        const DLGITEMDATA rest[] = {
            DlgLText("结算方式", IDC_STATIC, 8, 46, 36, 10),
            DlgComboBox(F::IDC_SETTLE, 48, 44, 64, 80, CBS_DROPDOWNLIST | WS_VSCROLL | WS_TABSTOP),
            DlgLText("票号", IDC_STATIC, 8, 64, 36, 10),
            DlgEditText(F::IDC_NOTE, 48, 62, 64, 13, ES_AUTOHSCROLL | WS_BORDER | WS_TABSTOP),
            DlgGroupBox("方向", IDC_STATIC, 8, 80, 124, 26),
            DlgAutoRadio("不限", F::IDC_ANY, 14, 91, 34, 10, WS_GROUP | WS_TABSTOP),
            DlgAutoRadio("借方", F::IDC_DEBIT, 52, 91, 34, 10),
            DlgAutoRadio("贷方", F::IDC_CREDIT, 90, 91, 34, 10),
            DlgLText("金额", IDC_STATIC, 8, 114, 36, 10),
            DlgEditText(F::IDC_MONEY, 48, 112, 84, 13, ES_AUTOHSCROLL | WS_BORDER | WS_TABSTOP),
            DlgPushButton("", F::IDC_HIDDEN, 134, 112, 1, 1, 0),
            DlgCheckBox("取消过滤", F::IDC_CANCEL, 148, 62, 60, 10, WS_TABSTOP),
        };
        d.items.insert(d.items.end(), std::begin(rest), std::end(rest));
        AddOkCancel(d, 200);
        mx::ui::AddDialogTemplate(h, d);
    }
    {
        using A = CBankCheckAutoDlg;
        DLGTEMPLATEDATA d = CentredTemplate(A::IDD, 230, 120, "自动对帐");
        AddDateField(d, {"截止日期:", 40, 50, 70, 18}, A::IDC_CUTOFF, A::IDC_CUTOFFBTN, 8);
        // The box for equal direction and amount is created disabled: it shows a condition that
        // the user cannot switch off, and Conditions() does not pass it on.
        const DLGITEMDATA rest[] = {
            DlgGroupBox("对帐条件", IDC_STATIC, 8, 28, 164, 84),
            DlgCheckBox("日期相差", A::IDC_BYDATE, 16, 42, 44, 10, WS_TABSTOP),
            DlgEditText(A::IDC_DAYS, 62, 40, 24, 13, ES_AUTOHSCROLL | ES_NUMBER | WS_BORDER | WS_TABSTOP),
            DlgLText("天之内", IDC_STATIC, 90, 42, 30, 10),
            DlgCheckBox("方向、金额相同", A::IDC_BYMONEY, 16, 60, 90, 10, WS_DISABLED),
            DlgCheckBox("结算票号相同", A::IDC_BYNOTE, 16, 76, 90, 10, WS_TABSTOP),
            DlgCheckBox("结算方式相同", A::IDC_BYSETTLE, 16, 92, 90, 10, WS_TABSTOP),
        };
        d.items.insert(d.items.end(), std::begin(rest), std::end(rest));
        AddOkCancel(d, 180);
        mx::ui::AddDialogTemplate(h, d);
    }
    // Both item dialogs come from the same steps. The bank side has five rows, the company side
    // nine. At 18 units a row from 8 on, they end at 98 of 110 and at 170 of 190, which leaves
    // room for one more row at most on the company side.
    for (const CItemKind* k : {&kEnterItem, &kBankItem}) {
        using I = CBankCheckItemDlg;
        DLGTEMPLATEDATA d = CentredTemplate(k->nTemplate, 260, k->bCompany ? 190 : 110, k->pszAddCaption);
        // The top of the next row. field and combo capture it by reference and move it on by 18,
        // so the order of the calls below is the layout from top to bottom.
        short y = 8;
        const auto field = [&](const char* label, UINT id, short cx, DWORD style = ES_AUTOHSCROLL) {
            d.items.push_back(DlgLText(label, IDC_STATIC, 8, static_cast<short>(y + 2), 50, 10));
            d.items.push_back(DlgEditText(static_cast<int>(id), 60, y, cx, 13, style | WS_BORDER | WS_TABSTOP));
            y = static_cast<short>(y + 18);
        };
        const auto combo = [&](const char* label, UINT id) {
            d.items.push_back(DlgLText(label, IDC_STATIC, 8, static_cast<short>(y + 2), 50, 10));
            d.items.push_back(DlgComboBox(static_cast<int>(id), 60, y, 90, 80, CBS_DROPDOWNLIST | WS_VSCROLL | WS_TABSTOP));
            y = static_cast<short>(y + 18);
        };
        // A button beside a field is pushed before field() is called, because field() moves y on.
        // Pushed afterwards, this one would land at 26, beside the next row, and not at 8.
        d.items.push_back(DlgPushButton("DATE", I::IDC_DATEBTN, 162, y, 18, 13, WS_TABSTOP));
        field(k->bCompany ? "凭证日期:" : "日期:", I::IDC_DATE, 100);
        if (k->bCompany) {
            combo("凭证类别:", I::IDC_SIGN);
            field("凭证号:", I::IDC_NUMBER, 60, ES_AUTOHSCROLL | ES_NUMBER);
        }
        d.items.push_back(DlgPushButton("VIEW", I::IDC_SETTLEBTN, 162, y, 18, 13, WS_TABSTOP));
        field("结算方式:", I::IDC_SETTLE, 100);
        field("票号:", I::IDC_NOTE, 100);
        field("金额:", I::IDC_MONEY, 100);
        combo("方向:", I::IDC_DIRECTION);
        if (k->bCompany) {
            d.items.push_back(DlgPushButton("DATE", I::IDC_NOTEDATEBTN, 162, y, 18, 13, WS_TABSTOP));
            field("票据日期:", I::IDC_NOTEDATE, 100);
            field("摘要:", I::IDC_DIGEST, 120);
        }
        AddOkCancel(d, 210);
        mx::ui::AddDialogTemplate(h, d);
    }
    {
        using F = CBankCheckBillFindDlg;
        DLGTEMPLATEDATA d = CentredTemplate(F::IDD, 250, 130, "银行对帐单查找");
        AddDateField(d, kStatementFrom, F::IDC_FROM, F::IDC_FROMBTN, 8);
        AddDateField(d, kStatementTo, F::IDC_TO, F::IDC_TOBTN, 26);
        // IDC_SMALL has the BS_BITMAP style and an empty caption, so it shows no picture until
        // OnInitDialog sends it one. The radios are grouped as in the filter and give the same
        // numbers 0, 1 and 2.
        const DLGITEMDATA rest[] = {
            DlgLText("结算方式", IDC_STATIC, 8, 46, 36, 10),
            DlgComboBox(F::IDC_SETTLE, 48, 44, 84, 80, CBS_DROPDOWNLIST | WS_VSCROLL | WS_TABSTOP),
            DlgControl("", F::IDC_SMALL, "BUTTON", BS_PUSHBUTTON | BS_BITMAP | WS_VISIBLE, 134, 44, 12, 12),
            DlgGroupBox("方向", IDC_STATIC, 8, 62, 124, 26),
            DlgAutoRadio("不限", F::IDC_ANY, 14, 73, 34, 10, WS_GROUP | WS_TABSTOP),
            DlgAutoRadio("借方", F::IDC_DEBIT, 52, 73, 34, 10),
            DlgAutoRadio("贷方", F::IDC_CREDIT, 90, 73, 34, 10),
            DlgLText("金额", IDC_STATIC, 8, 96, 36, 10),
            DlgEditText(F::IDC_MONEY, 48, 94, 84, 13, ES_AUTOHSCROLL | WS_BORDER | WS_TABSTOP),
        };
        d.items.insert(d.items.end(), std::begin(rest), std::end(rest));
        AddOkCancel(d, 200);
        mx::ui::AddDialogTemplate(h, d);
    }
    {
        using C = CBankAuditCondDlg;
        DLGTEMPLATEDATA d = CentredTemplate(C::IDD, 250, 60, "长期未达帐审计条件");
        AddDateField(d, {"截止日期", 40, 50, 70, 18}, C::IDC_CUTOFF, C::IDC_CUTOFFBTN, 8);
        // ES_NUMBER keeps letters and signs from being typed into the day count, which OnOK later
        // reads with atol.
        const DLGITEMDATA rest[] = {
            DlgLText("至截止日期未达天数超过", IDC_STATIC, 8, 32, 92, 10),
            DlgEditText(C::IDC_DAYS, 102, 30, 30, 13, ES_AUTOHSCROLL | ES_NUMBER | WS_BORDER | WS_TABSTOP),
            DlgLText("天", IDC_STATIC, 136, 32, 10, 10),
        };
        d.items.insert(d.items.end(), std::begin(rest), std::end(rest));
        AddOkCancel(d, 200);
        mx::ui::AddDialogTemplate(h, d);
    }
    {
        using B = CBankCheckBalanceDlg;
        // Wide enough for the row titles 收入合计 and 支出合计 beside the two columns.
        DLGTEMPLATEDATA d = CentredTemplate(B::IDD, 236, 90, "对帐平衡检查");
        // The class name in braces is a CLSID: the sheet is an ActiveX control that the dialog
        // creates from the template, and DDX_Control ties it to m_vcf. There is a single OK
        // button, as the dialog only shows sums.
        d.items = {
            DlgGroupBox("", B::IDC_FRAME, 6, 6, 224, 58),
            DlgControl("", B::IDC_SHEET, "{042BADC5-5E58-11CE-B610-524153480001}", WS_TABSTOP | WS_VISIBLE, 9, 13, 218, 48),
            DlgDefPushButton("确 定", IDOK, 98, 70, 40, 14, WS_TABSTOP),
        };
        mx::ui::AddDialogTemplate(h, d);
    }
}

}  // namespace

// Being void, it lets a void OnOK tell the user and leave in one statement, as in return
// ReconSay(...).
void ReconSay(CWnd* pOwner, const char* pszText, UINT nFocus) { CashierSay(pOwner, pszText, nFocus); }

// The box takes the owner's title as its caption. Without an owner, without a window or with an
// empty title it falls back to the fixed caption.
int ReconAsk(CWnd* pOwner, const char* pszText, UINT nType)
{
    CString caption;
    if (pOwner && pOwner->GetSafeHwnd())
        pOwner->GetWindowText(caption);
    return ::MessageBox(pOwner ? pOwner->GetSafeHwnd() : nullptr, pszText,
                        caption.IsEmpty() ? "银行对帐" : caption.GetString(), nType);
}

// CURRENCY is an integer scaled by 10000, so 12.34 is held as 123400. The double made here is for
// showing; the item dialog stores the CURRENCY it parsed, not this value.
double ReconAmount(CURRENCY c) { return mx::CMoney::Of(c).ToDouble(); }

// ---- the account choices ----

CBankChoiceDlg::CBankChoiceDlg(const CBankChoiceKind& kind, CWnd* pParent)
    : CMxQueryDialog(kind.nTemplate, pParent), m_kind(kind)
{
    RegisterTemplates();
}

CBankChoiceDlg::~CBankChoiceDlg()
{
    // STM_SETIMAGE does not hand the bitmap over to the static control, so the dialog stays its
    // owner and deletes it.
    if (m_hPicture)
        ::DeleteObject(m_hPicture);
}

void CBankChoiceDlg::DoDataExchange(CDataExchange* pDX)
{
    CMxQueryDialog::DoDataExchange(pDX);
    DDX_Control(pDX, IDC_ACCOUNT, m_comboAccount);
    // The two extras are exchanged only for the kinds whose template holds them, since DDX fails
    // on a control that does not exist. They go into typed copies, and the public results change
    // only in OnOK, so Cancel leaves the earlier choice in force.
    if (m_kind.eExtra == CBankChoiceKind::ShowReconciled)
        DDX_Check(pDX, IDC_SHOWRECONCILED, m_bTypedShow);
    if (m_kind.eExtra == CBankChoiceKind::ShowKind)
        DDX_Radio(pDX, IDC_SHOWALL, m_nTypedKind);
}

BOOL CBankChoiceDlg::OnInitDialog()
{
    // The typed copies are refreshed before the base class runs, as its first exchange already
    // writes them to the controls.
    m_nTypedKind = m_nShowKind;
    m_bTypedShow = m_bShowReconciled;
    CMxQueryDialog::OnInitDialog();
    // The handle outlives the window, so a second run of the same object uses it again and does
    // not load and leak another.
    if (!m_hPicture)
        m_hPicture = mx::ui::LoadBitmapResource(IDC_PICTURE);
    if (CWnd* picture = GetDlgItem(IDC_PICTURE))
        picture->SendMessage(STM_SETIMAGE, IMAGE_BITMAP, reinterpret_cast<LPARAM>(m_hPicture));
    CString condition = BankAccountsCondition();
    // Writing off offers only the accounts that SetUpAccounts returns, on top of the general bank
    // account condition.
    if (m_kind.bWriteOff) {
        std::vector<LONG> ids;
        // A failed read and an empty result end the same way. The empty case has to stop here
        // because the list below would become lId IN (), which is not valid SQL.
        if (!CReconStore::SetUpAccounts(ids) || ids.empty()) {
            ReconSay(this, "无可以核销的银行帐!");
            EndDialog(IDCANCEL);
            return TRUE;
        }
        CString in;
        for (LONG id : ids) {
            CString n;
            n.Format("%d", static_cast<int>(id));
            in += (in.IsEmpty() ? "" : ",") + n;
        }
        // For the ids 3 and 7 this gives lId IN (3,7) AND followed by the general condition.
        condition = "lId IN (" + in + ") AND " + condition;
    }
    const bool filled = FillBankAccountList(g_lpszMqZwDBName, condition, m_comboAccount);
    // Without bCancelWhenEmpty the dialog stays open over an empty list, and OnOK then does
    // nothing until the user cancels.
    if (!filled && m_kind.bCancelWhenEmpty) {
        ReconSay(this, "无银行日记帐科目!");
        EndDialog(IDCANCEL);
        return TRUE;
    }
    // m_nLastSel is a position in the list, not an account id. The upper bound guards against a
    // list that has become shorter since the last run.
    if (filled && m_nLastSel > 0 && m_nLastSel < m_comboAccount.GetCount())
        m_comboAccount.SetCurSel(m_nLastSel);
    UpdateData(FALSE);
    return TRUE;
}

void CBankChoiceDlg::OnOK()
{
    const int sel = m_comboAccount.GetCurSel();
    if (sel < 0)
        return;  // an empty list: nothing to choose
    UpdateData(TRUE);
    // The list keeps each account's id as item data; the text is only for display.
    const LONG id = static_cast<LONG>(m_comboAccount.GetItemData(sel));
    // This kind acts at once and fills none of the result members. The dialog closes with IDOK
    // also when a question was answered with no or the write failed, so IDOK says here only that
    // an account was chosen.
    if (m_kind.bWriteOff) {
        WriteOff(id);
        EndDialog(IDOK);
        return;
    }
    if (m_kind.bEnabledOnly && !CReconStore::IsEnabled(id)) {
        ReconSay(this, "此银行科目尚未启用");
        return;
    }
    // The refusals are behind us, so the results are replaced together; a refused account leaves
    // those of the last accepted choice untouched.
    m_comboAccount.GetLBText(sel, m_strAccount);
    m_lCodeId = id;
    m_bBankDebit = CReconStore::StatementDebit(id) ? 1 : 0;
    m_bShowReconciled = m_bTypedShow;
    m_nShowKind = m_nTypedKind;
    m_nLastSel = sel;
    EndDialog(IDOK);
}

// The two questions, then one write of both sides; a failure is told.
void CBankChoiceDlg::WriteOff(LONG lCodeId)
{
    CString code, name;
    // The code and name are needed for both questions; without them nothing is asked and nothing
    // is deleted.
    if (!CGetData::GetCodeName(g_lpszMqZwDBName, lCodeId, code, name))
        return;
    CString q1, q2;
    q1.Format("是否核销此银行科目?\n\n科目编码: %s\n科目名称: %s", code.GetString(), name.GetString());
    if (ReconAsk(this, q1, MB_YESNO | MB_ICONINFORMATION) != IDYES)
        return;
    q2.Format("核销此银行科目后数据将被删除,\n\n\t是否继续?\n\n\n科目编码: %s\n科目名称: %s", code.GetString(),
              name.GetString());
    if (ReconAsk(this, q2, MB_YESNO | MB_ICONINFORMATION) != IDYES)
        return;
    int n = 0;
    CString error;
    if (CReconStore::WriteOff(lCodeId, n, error) != EReconWrite::Ok)
        ReconSay(this, error);
}

// ---- the statement filter ----

BEGIN_MESSAGE_MAP(CBankCheckBillFilterDlg, CMxQueryDialog)
ON_BN_CLICKED(CBankCheckBillFilterDlg::IDC_FROMBTN, OnFrom)
ON_BN_CLICKED(CBankCheckBillFilterDlg::IDC_TOBTN, OnTo)
ON_BN_CLICKED(CBankCheckBillFilterDlg::IDC_CANCEL, OnCancelFilter)
ON_EN_CHANGE(CBankCheckBillFilterDlg::IDC_NOTE, OnChangeNote)
ON_EN_CHANGE(CBankCheckBillFilterDlg::IDC_MONEY, OnChangeMoney)
END_MESSAGE_MAP()

CBankCheckBillFilterDlg::CBankCheckBillFilterDlg(CWnd* pParent) : CMxQueryDialog(IDD, pParent) { RegisterTemplates(); }

void CBankCheckBillFilterDlg::DoDataExchange(CDataExchange* pDX)
{
    // Each DDV call must directly follow the DDX of its own control, since MFC validates the
    // control exchanged last. When the boxes are filled, DDV_MaxChars also sets the edit's text
    // limit, so the lengths 5 and 14 already hold while typing.
    CMxQueryDialog::DoDataExchange(pDX);
    DDX_Control(pDX, IDC_SETTLE, m_comboSettle);
    DDX_Text(pDX, IDC_FROM, m_filter.strFrom);
    DDX_Text(pDX, IDC_TO, m_filter.strTo);
    DDX_Text(pDX, IDC_NOTE, m_filter.strNote);
    DDV_MaxChars(pDX, m_filter.strNote, 5);
    DDX_Text(pDX, IDC_MONEY, m_filter.strMoney);
    DDV_MaxChars(pDX, m_filter.strMoney, 14);
    DDX_Radio(pDX, IDC_ANY, m_nDirect);
    DDX_Check(pDX, IDC_CANCEL, m_bCancel);
}

BOOL CBankCheckBillFilterDlg::OnInitDialog()
{
    CMxQueryDialog::OnInitDialog();
    m_comboSettle.ResetContent();
    m_comboSettle.AddString("");  // any method
    // Without an open database the list holds just the blank entry, and the other criteria can
    // still be used.
    if (g_pDB && g_lpszMqZwDBName && g_pDB->DBSelect(g_lpszMqZwDBName)) {
        _SettleInfo** rows = nullptr;
        LONG n = 0;
        if (g_pDB->Settle_GetInfo(rows, n, "lId > 0 ORDER BY lId") == 0)
            for (LONG i = 0; rows && i < n; ++i)
                m_comboSettle.AddString(rows[i]->sStlId);
        // The rows lie in buffers of g_pDB, so they are released only after the loop has put the
        // codes into the list. The call is made after a failed read too.
        g_pDB->Settle_ReleaseAllBuffer();
    }
    m_comboSettle.SetCurSel(0);
    UpdateData(FALSE);
    return TRUE;
}

void CBankCheckBillFilterDlg::OnFrom() { PickDateInto(*this, IDC_FROMBTN, m_filter.strFrom); }
void CBankCheckBillFilterDlg::OnTo() { PickDateInto(*this, IDC_TOBTN, m_filter.strTo); }
void CBankCheckBillFilterDlg::OnChangeNote() { KeepTyped(GetDlgItem(IDC_NOTE), "0123456789"); }
// Only the kind of character is checked here, so 1-2 can be typed; whether the text is an amount
// is decided by ParseTypedAmount in OnOK.
void CBankCheckBillFilterDlg::OnChangeMoney() { KeepTyped(GetDlgItem(IDC_MONEY), "-.0123456789"); }

void CBankCheckBillFilterDlg::OnCancelFilter()
{
    UpdateData(TRUE);
    // The boxes are greyed, not emptied, so clearing the tick brings the criteria back as they
    // were. OnOK copies them into m_filter either way, and bCancel alone tells that they were
    // switched off.
    for (UINT id : {IDC_FROM, IDC_TO, IDC_FROMBTN, IDC_TOBTN, IDC_SETTLE, IDC_NOTE, IDC_ANY, IDC_DEBIT, IDC_CREDIT,
                    IDC_MONEY, IDC_HIDDEN})
        if (CWnd* w = GetDlgItem(static_cast<int>(id)))
            w->EnableWindow(!m_bCancel);
}

void CBankCheckBillFilterDlg::OnOK()
{
    if (!UpdateData(TRUE))
        return;
    // An empty text means no limit. dtFrom, dtTo and mMoney are written only when their text is
    // not empty, so a reader must look at the text first.
    CReconFilter& f = m_filter;
    f.strFrom.TrimLeft(), f.strFrom.TrimRight(), f.strTo.TrimLeft(), f.strTo.TrimRight();
    if (!f.strFrom.IsEmpty() && !ParseBookDate(f.strFrom, f.dtFrom)) {
        // The unreadable date is cleared and shown as empty. The exchange rewrites the other boxes
        // too, but with the values just read from them, so no other input is lost.
        f.strFrom.Empty();
        UpdateData(FALSE);
        return ReconSay(this, kBadDate, IDC_FROM);
    }
    if (!f.strTo.IsEmpty() && !ParseBookDate(f.strTo, f.dtTo)) {
        f.strTo.Empty();
        UpdateData(FALSE);
        return ReconSay(this, kBadDate, IDC_TO);
    }
    if (!f.strMoney.IsEmpty() && !ParseTypedAmount(f.strMoney, f.mMoney))
        return ReconSay(this, "输入数据不合法", IDC_MONEY);
    const int sel = m_comboSettle.GetCurSel();
    // Cleared first because m_filter may carry the method of an earlier run. Position 0 is the
    // blank entry and -1 no selection; both leave it empty, which stands for any method.
    f.strSettle.Empty();
    if (sel > 0)
        m_comboSettle.GetLBText(sel, f.strSettle);
    f.nDirect = m_nDirect;
    f.bCancel = m_bCancel != 0;
    EndDialog(IDOK);
}

// ---- the automatic reconciliation's conditions ----

BEGIN_MESSAGE_MAP(CBankCheckAutoDlg, CMxQueryDialog)
ON_BN_CLICKED(CBankCheckAutoDlg::IDC_CUTOFFBTN, OnCutOff)
END_MESSAGE_MAP()

CBankCheckAutoDlg::CBankCheckAutoDlg(CWnd* pParent) : CMxQueryDialog(IDD, pParent) { RegisterTemplates(); }

void CBankCheckAutoDlg::DoDataExchange(CDataExchange* pDX)
{
    CMxQueryDialog::DoDataExchange(pDX);
    DDX_Text(pDX, IDC_CUTOFF, m_strCutOff);
    // m_nDays is a number, so the exchange itself refuses an empty box with MFC's own message. The
    // box must therefore hold a number even when the date condition is not ticked.
    DDX_Text(pDX, IDC_DAYS, m_nDays);
    DDX_Check(pDX, IDC_BYDATE, m_bByDate);
    DDX_Check(pDX, IDC_BYMONEY, m_bByMoney);
    DDX_Check(pDX, IDC_BYNOTE, m_bByNoteNum);
    DDX_Check(pDX, IDC_BYSETTLE, m_bBySettle);
}

BOOL CBankCheckAutoDlg::OnInitDialog()
{
    CMxQueryDialog::OnInitDialog();
    UpdateData(FALSE);
    return TRUE;
}

void CBankCheckAutoDlg::OnCutOff() { PickDateInto(*this, IDC_CUTOFFBTN, m_strCutOff); }

void CBankCheckAutoDlg::OnOK()
{
    if (!UpdateData(TRUE))
        return;
    m_strCutOff.TrimLeft(), m_strCutOff.TrimRight();
    // An empty cut-off is accepted and becomes bCutOff = false in Conditions(); m_dtCutOff then
    // keeps whatever it held.
    if (!m_strCutOff.IsEmpty() && !ParseBookDate(m_strCutOff, m_dtCutOff)) {
        m_strCutOff.Empty();
        UpdateData(FALSE);
        return ReconSay(this, kBadDate, IDC_CUTOFF);
    }
    EndDialog(IDOK);
}

// Meant to be called after IDOK, when OnOK has read the controls and parsed the date. cutOff
// counts only with bCutOff, and nDays belongs to bByDate.
CMatchConditions CBankCheckAutoDlg::Conditions() const
{
    CMatchConditions c;
    c.bCutOff = !m_strCutOff.IsEmpty();
    c.cutOff = m_dtCutOff;
    c.bByDate = m_bByDate != 0;
    c.nDays = m_nDays;
    c.bByNote = m_bByNoteNum != 0;
    c.bBySettle = m_bBySettle != 0;
    return c;
}

// ---- the item dialogs ----

BEGIN_MESSAGE_MAP(CBankCheckItemDlg, CMxQueryDialog)
ON_BN_CLICKED(CBankCheckItemDlg::IDC_DATEBTN, OnDate)
ON_BN_CLICKED(CBankCheckItemDlg::IDC_NOTEDATEBTN, OnNoteDate)
ON_BN_CLICKED(CBankCheckItemDlg::IDC_SETTLEBTN, OnSettle)
ON_EN_CHANGE(CBankCheckItemDlg::IDC_DATE, OnChangeDate)
ON_EN_CHANGE(CBankCheckItemDlg::IDC_MONEY, OnChangeMoney)
END_MESSAGE_MAP()

CBankCheckItemDlg::CBankCheckItemDlg(const CItemKind& kind, bool bAdd, const COleDateTime& limit, CWnd* pParent)
    : CMxQueryDialog(kind.nTemplate, pParent), m_kind(kind), m_bAdd(bAdd), m_limit(limit)
{
    RegisterTemplates();
}

CBankCheckEnterItemDlg::CBankCheckEnterItemDlg(bool bAdd, const COleDateTime& limit, CWnd* pParent)
    : CBankCheckItemDlg(kEnterItem, bAdd, limit, pParent)
{
}
CBankCheckBankItemDlg::CBankCheckBankItemDlg(bool bAdd, const COleDateTime& limit, CWnd* pParent)
    : CBankCheckItemDlg(kBankItem, bAdd, limit, pParent)
{
}

void CBankCheckItemDlg::DoDataExchange(CDataExchange* pDX)
{
    CMxQueryDialog::DoDataExchange(pDX);
    DDX_Control(pDX, IDC_DIRECTION, m_comboDirection);
    DDX_Text(pDX, IDC_DATE, m_strDate);
    DDX_Text(pDX, IDC_SETTLE, m_strSettle);
    DDV_MaxChars(pDX, m_strSettle, 2);
    DDX_Text(pDX, IDC_NOTE, m_strNote);
    DDV_MaxChars(pDX, m_strNote, 5);
    DDX_Text(pDX, IDC_MONEY, m_strMoney);
    DDV_MaxChars(pDX, m_strMoney, 14);
    // These controls exist only in the company template, and exchanging them on the bank side
    // would fail. The strings are char based, so the limits count bytes: 30 holds fifteen Chinese
    // characters in a double-byte code page.
    if (m_kind.bCompany) {
        DDX_Control(pDX, IDC_SIGN, m_comboSign);
        DDX_Text(pDX, IDC_NUMBER, m_strNumber);
        DDV_MaxChars(pDX, m_strNumber, 5);
        DDX_Text(pDX, IDC_NOTEDATE, m_strNoteDate);
        DDX_Text(pDX, IDC_DIGEST, m_strDigest);
        DDV_MaxChars(pDX, m_strDigest, 30);
    }
}

BOOL CBankCheckItemDlg::OnInitDialog()
{
    CMxQueryDialog::OnInitDialog();
    // A caption set by the caller wins, then the add caption; otherwise the template's own title
    // stays.
    if (!m_strCaption.IsEmpty())
        SetWindowText(m_strCaption);
    else if (m_bAdd)
        SetWindowText(m_kind.pszAddCaption);
    m_comboDirection.AddString("借方");
    m_comboDirection.AddString("贷方");
    // Position 0 is debit and 1 is credit, and OnOK relies on this order. A new item starts as
    // debit.
    m_comboDirection.SetCurSel(m_bAdd || m_row.bDebit ? 0 : 1);
    if (m_kind.bCompany) {
        // An entry is the sign, two spaces and its name. The name table may be shorter than the
        // sign table, in which case the name is left empty.
        for (int i = 0; i < CGetData::m_csaSignTable.GetSize(); ++i)
            m_comboSign.AddString(CGetData::m_csaSignTable[i] + "  " +
                                  (i < CGetData::m_csaSignNameTable.GetSize() ? CGetData::m_csaSignNameTable[i] : CString()));
        m_comboSign.SetCurSel(0);
    }
    if (m_bAdd) {
        m_strDate = DayText(BusinessDay());
        m_strNoteDate = m_strDate;
    } else {
        m_strDate = DayText(COleDateTime(m_row.dtDate));
        m_strSettle = m_row.strSettle;
        m_strNote = m_row.strNote;
        m_strMoney.Format("%.2f", ReconAmount(m_row.mMoney));
        if (m_kind.bCompany) {
            // Cutting at the first space gets the sign back from the entry, so a sign must not
            // contain a space itself. A sign that is not in the table leaves the first entry
            // selected.
            for (int i = 0; i < m_comboSign.GetCount(); ++i) {
                CString t;
                m_comboSign.GetLBText(i, t);
                if (t.SpanExcluding(" ") == m_row.strSign)
                    m_comboSign.SetCurSel(i);
            }
            m_strNumber.Format("%d", static_cast<int>(m_row.lCertifId));
            // A dtNote of zero stands for no note date. Formatting it would show the OLE date
            // origin, 1899-12-30, hence the empty text.
            m_strNoteDate = m_row.dtNote > 0 ? DayText(COleDateTime(m_row.dtNote)) : CString();
            m_strDigest = m_row.strDigest;
        }
    }
    // OnChangeMoney falls back on this text, so it has to match the box before the first key is
    // typed.
    m_strLastMoney = m_strMoney;
    // DoDataExchange writes the date before the note date, so the row's own note date ends up in
    // its box even if OnChangeDate has copied the voucher date there meanwhile.
    UpdateData(FALSE);
    return TRUE;
}

void CBankCheckItemDlg::OnDate() { PickDateInto(*this, IDC_DATEBTN, m_strDate); }
void CBankCheckItemDlg::OnNoteDate() { PickDateInto(*this, IDC_NOTEDATEBTN, m_strNoteDate); }

void CBankCheckItemDlg::OnSettle()
{
    // What has been typed is read first, because the exchange at the end rewrites all the boxes
    // from the members and would otherwise bring back old values.
    if (!UpdateData(TRUE))
        return;
    CRect rc;
    if (CWnd* b = GetDlgItem(IDC_SETTLEBTN))
        b->GetWindowRect(&rc);
    CBankCashSettleKindDlg dlg(rc, this);
    if (dlg.DoModal() == IDOK)
        m_strSettle = dlg.m_strSettleCode;
    UpdateData(FALSE);
}

// The company side copies the voucher date into the note date.
void CBankCheckItemDlg::OnChangeDate()
{
    if (!m_kind.bCompany || !GetDlgItem(IDC_NOTEDATE))
        return;
    // This happens on each change of the voucher date, so a different note date has to be entered
    // after it, or it is overwritten.
    CString text;
    GetDlgItem(IDC_DATE)->GetWindowText(text);
    GetDlgItem(IDC_NOTEDATE)->SetWindowText(text);
}

void CBankCheckItemDlg::OnChangeMoney()
{
    CWnd* edit = GetDlgItem(IDC_MONEY);
    if (!edit)
        return;
    CString text;
    edit->GetWindowText(text);
    // Unlike KeepTyped, a wrong last character brings a message and the whole last accepted text.
    // After 12.5 the input 12.5x is refused and 12.5 returns.
    if (!text.IsEmpty() && !std::strchr("-.0123456789", text[text.GetLength() - 1])) {
        ReconSay(this, "输入数据不合法");
        // This raises EN_CHANGE once more, but the restored text was accepted before, so the
        // nested call passes the test and just stores it again.
        edit->SetWindowText(m_strLastMoney);
        edit->SendMessage(EM_SETSEL, static_cast<WPARAM>(m_strLastMoney.GetLength()), m_strLastMoney.GetLength());
        return;
    }
    m_strLastMoney = text;
}

bool CBankCheckItemDlg::Refuse(const char* pszText, UINT nFocus, CString* pEmpty)
{
    // Only an unreadable date is passed for clearing; with the other refusals the text stays in
    // the box to be corrected. OnOK casts the result to void so that it can refuse and return in
    // one statement.
    if (pEmpty) {
        pEmpty->Empty();
        UpdateData(FALSE);
    }
    ReconSay(this, pszText, nFocus);
    return false;
}

// The checks in the Part's order; the first failure is said and the dialog
// stays open.
void CBankCheckItemDlg::OnOK()
{
    if (!UpdateData(TRUE))
        return;
    const bool c = m_kind.bCompany;
    // SettleIsExist answers nonzero when no such method exists, after its
    // own message.
    if (!m_strSettle.IsEmpty() && SettleIsExist(m_strSettle))
        return;
    COleDateTime date, note;
    if (m_strDate.IsEmpty())
        return (void)Refuse(c ? "凭证日期不能为空" : "日期不能为空", IDC_DATE);
    if (!ParseBookDate(m_strDate, date))
        return (void)Refuse(kBadDate, IDC_DATE, &m_strDate);
    // The limit day itself is still accepted. The company side's note date is held to the same
    // limit further down.
    if (date > m_limit)
        return (void)Refuse("不能超过启用日期", IDC_DATE);
    // Only the bank side is also checked against the system clock.
    if (!c && date > Today())
        return (void)Refuse("不能超过系统日期", IDC_DATE);
    CURRENCY money{};
    // Unreadable text, an empty box and a true zero share one message.
    if (!ParseTypedAmount(m_strMoney, money) || AmountIsZero(money))
        return (void)Refuse("金额不能为零", IDC_MONEY);
    if (c) {
        if (m_strNoteDate.IsEmpty())
            return (void)Refuse("票据日期不能为空", IDC_NOTEDATE);
        if (!ParseBookDate(m_strNoteDate, note))
            return (void)Refuse(kBadDate, IDC_NOTEDATE, &m_strNoteDate);
        if (note > m_limit)
            return (void)Refuse("票据日期不能超过启用日期", IDC_NOTEDATE);
    }
    // Starting from a copy keeps the members of the row that this dialog does not show. m_row is
    // replaced only at the end, so a refused OK leaves it as it was.
    CReconRow r = m_row;
    r.dtDate = date.m_dt;
    r.strSettle = m_strSettle;
    r.strNote = m_strNote;
    r.mMoney = money;
    // Anything but position 1 counts as debit, including no selection at all.
    r.bDebit = m_comboDirection.GetCurSel() != 1;
    if (c) {
        CString sign;
        const int sel = m_comboSign.GetCurSel();
        if (sel >= 0)
            m_comboSign.GetLBText(sel, sign);
        r.strSign = sign.SpanExcluding(" ");
        // atol yields 0 for an empty box, so a voucher number may be left out.
        r.lCertifId = static_cast<LONG>(std::atol(m_strNumber));
        r.dtNote = note.m_dt;
        r.strDigest = m_strDigest;
    }
    m_row = r;
    EndDialog(IDOK);
}

// ---- the statement find ----

BEGIN_MESSAGE_MAP(CBankCheckBillFindDlg, CMxQueryDialog)
ON_BN_CLICKED(CBankCheckBillFindDlg::IDC_FROMBTN, OnFrom)
ON_BN_CLICKED(CBankCheckBillFindDlg::IDC_TOBTN, OnTo)
END_MESSAGE_MAP()

CBankCheckBillFindDlg::CBankCheckBillFindDlg(CWnd* pParent) : CMxQueryDialog(IDD, pParent) { RegisterTemplates(); }

CBankCheckBillFindDlg::~CBankCheckBillFindDlg()
{
    // As in the account choice, the button does not own the bitmap sent to it.
    if (m_hSmall)
        ::DeleteObject(m_hSmall);
}

void CBankCheckBillFindDlg::DoDataExchange(CDataExchange* pDX)
{
    CMxQueryDialog::DoDataExchange(pDX);
    DDX_Control(pDX, IDC_SETTLE, m_comboSettle);
    DDX_Text(pDX, IDC_FROM, m_strDateFrom);
    DDX_Text(pDX, IDC_TO, m_strDateTo);
    DDX_Text(pDX, IDC_MONEY, m_strMoney);
    DDV_MaxChars(pDX, m_strMoney, 14);
    DDX_Radio(pDX, IDC_ANY, m_nDirect);
}

BOOL CBankCheckBillFindDlg::OnInitDialog()
{
    CMxQueryDialog::OnInitDialog();
    // The search starts afresh on each opening: both dates today, no direction, amount 0. Values
    // left from an earlier run are overwritten, and the exchange at the end shows the new ones.
    m_strDateFrom = m_strDateTo = DayText(Today());
    m_nDirect = 0;
    m_strMoney = "0";
    if (!m_hSmall)
        m_hSmall = mx::ui::LoadBitmapResource(812);
    if (CWnd* b = GetDlgItem(IDC_SMALL))
        b->SendMessage(BM_SETIMAGE, IMAGE_BITMAP, reinterpret_cast<LPARAM>(m_hSmall));
    // After this message the dialog stays usable with an empty method list, which OnOK sees as
    // selection -1.
    if (!g_pDB || !g_lpszMqZwDBName || !g_pDB->DBSelect(g_lpszMqZwDBName)) {
        ::MessageBeep(MB_OK);
        ReconSay(this, "The Database isnot Opened!");
    } else {
        _SettleInfo** rows = nullptr;
        LONG n = 0;
        const int rc = g_pDB->Settle_GetInfo(rows, n, "lId > 0 ORDER BY lId");
        if (rc == 0 && rows && n > 0) {
            m_comboSettle.AddString("");
            for (LONG i = 0; i < n; ++i) {
                // The id goes in as item data at the position AddString returns, since positions
                // and ids need not agree. The blank entry above gets none; OnOK knows it by its
                // position 0.
                const int at = m_comboSettle.AddString(CString(rows[i]->sStlId) + "  " + rows[i]->sSettle);
                m_comboSettle.SetItemData(at, static_cast<DWORD_PTR>(rows[i]->lId));
            }
            m_comboSettle.SetCurSel(0);
        } else if (rc == mqcw::MQCW_E_NO_RECORD || (rc == 0 && n == 0)) {
            ReconSay(this, "请先进行结算方式设置，点击“基础设置”->“结算方式”");
        }
        g_pDB->Settle_ReleaseAllBuffer();
    }
    UpdateData(FALSE);
    return TRUE;
}

void CBankCheckBillFindDlg::OnFrom() { PickDateInto(*this, IDC_FROMBTN, m_strDateFrom); }
void CBankCheckBillFindDlg::OnTo() { PickDateInto(*this, IDC_TOBTN, m_strDateTo); }

void CBankCheckBillFindDlg::OnOK()
{
    if (!UpdateData(TRUE))
        return;
    CReconFind f;
    m_strDateFrom.TrimLeft(), m_strDateFrom.TrimRight(), m_strDateTo.TrimLeft(), m_strDateTo.TrimRight();
    f.bFrom = !m_strDateFrom.IsEmpty();
    f.bTo = !m_strDateTo.IsEmpty();
    // Here the wrong date stays in the box for correction, where the filter would clear it.
    if (f.bFrom && !ParseBookDate(m_strDateFrom, f.dtFrom))
        return ReconSay(this, "日期非法，请重新输入！", IDC_FROM);
    if (f.bTo && !ParseBookDate(m_strDateTo, f.dtTo))
        return ReconSay(this, "日期非法，请重新输入！", IDC_TO);
    // Position 0 asks for rows without a method and a higher one for that method; with -1, an
    // empty list, eSettle keeps its default.
    const int sel = m_comboSettle.GetCurSel();
    if (sel == 0) {
        f.eSettle = CReconFind::NoSettle;
    } else if (sel > 0) {
        _SettleInfo* row = nullptr;
        // The entry shows code and name together, so the bare code is read again by id. A position
        // above 0 exists only if OnInitDialog found the database open. A method that can no longer
        // be read keeps the dialog open.
        const bool found = g_pDB->Settle_GetInfo(row, static_cast<LONG>(m_comboSettle.GetItemData(sel))) == 0 && row;
        if (found)
            f.strSettle = row->sStlId;
        // Released only after the code has been taken from row, which points into these buffers.
        g_pDB->Settle_ReleaseAllBuffer();
        if (!found)
            return;
        f.eSettle = CReconFind::OneSettle;
    }
    f.nDirect = m_nDirect;
    if (!m_strMoney.IsEmpty() && !ParseTypedAmount(m_strMoney, f.mMoney))
        return ReconSay(this, "输入数据不合法", IDC_MONEY);
    // The search leaves the dialog as this one condition text, set only when all the input was
    // accepted.
    m_strCondition = FindCondition(f);
    EndDialog(IDOK);
}

// ---- the audit's conditions ----

BEGIN_MESSAGE_MAP(CBankAuditCondDlg, CMxQueryDialog)
ON_BN_CLICKED(CBankAuditCondDlg::IDC_CUTOFFBTN, OnCutOff)
END_MESSAGE_MAP()

CBankAuditCondDlg::CBankAuditCondDlg(CWnd* pParent) : CMxQueryDialog(IDD, pParent) { RegisterTemplates(); }

void CBankAuditCondDlg::DoDataExchange(CDataExchange* pDX)
{
    CMxQueryDialog::DoDataExchange(pDX);
    DDX_Text(pDX, IDC_CUTOFF, m_strCutoff);
    // Exchanged as text and not as a number, so that OnOK can answer an empty box with its own
    // message.
    DDX_Text(pDX, IDC_DAYS, m_strDays);
}

BOOL CBankAuditCondDlg::OnInitDialog()
{
    CMxQueryDialog::OnInitDialog();
    m_strCutoff = DayText(Today());
    UpdateData(FALSE);
    return TRUE;
}

void CBankAuditCondDlg::OnCutOff() { PickDateInto(*this, IDC_CUTOFFBTN, m_strCutoff); }

void CBankAuditCondDlg::OnOK()
{
    if (!UpdateData(TRUE))
        return;
    m_strCutoff.TrimLeft(), m_strCutoff.TrimRight();
    if (!m_strCutoff.IsEmpty() && !ParseBookDate(m_strCutoff, m_tmCutoff)) {
        m_strCutoff.Empty();
        UpdateData(FALSE);
        return ReconSay(this, kBadDate, IDC_CUTOFF);
    }
    if (m_strDays.IsEmpty())
        return ReconSay(this, "天数不能为空", IDC_DAYS);
    // The empty cut-off is replaced below, so after IDOK m_tmCutoff holds a usable date whether or
    // not one was typed, and callers need not look at m_strCutoff.
    m_nDays = static_cast<LONG>(std::atol(m_strDays));
    // Without a cut-off the ages are measured against today.
    if (m_strCutoff.IsEmpty())
        m_tmCutoff = Today();
    EndDialog(IDOK);
}

// ---- the balance check ----

CBankCheckBalanceDlg::CBankCheckBalanceDlg(const CBalanceCheck& sums, CWnd* pParent)
    : CMxQueryDialog(IDD, pParent), m_sums(sums)
{
    RegisterTemplates();
}

void CBankCheckBalanceDlg::DoDataExchange(CDataExchange* pDX)
{
    CMxQueryDialog::DoDataExchange(pDX);
    DDX_Control(pDX, IDC_SHEET, m_vcf);
}

BOOL CBankCheckBalanceDlg::OnInitDialog()
{
    // The exchange inside this call attaches m_vcf to the sheet control, so it must come before
    // the sheet is set up below.
    CMxQueryDialog::OnInitDialog();
    static const char* titles[] = {"单位日记帐", "银行对帐单"};
    static int widths[] = {20, 20};
    SetSheetHead(m_vcf, this, IDC_FRAME, 2, titles, widths, kCashierSheetRowHeight);
    m_vcf.SetMaxRow(2);
    m_vcf.SetRowText(1, "收入合计");
    m_vcf.SetRowText(2, "支出合计");
    m_vcf.SetTopLeftText("平衡检查");
    // The arguments are row, column, value. Rows are income and expense, columns the company
    // journal and the bank statement, so the two sides of a total stand next to each other for
    // comparison.
    m_vcf.SetNumberRC(1, 1, ReconAmount(m_sums.enterIncome));
    m_vcf.SetNumberRC(2, 1, ReconAmount(m_sums.enterExpense));
    m_vcf.SetNumberRC(1, 2, ReconAmount(m_sums.bankIncome));
    m_vcf.SetNumberRC(2, 2, ReconAmount(m_sums.bankExpense));
    // The selection covers the four sums and has to be made before the number format is set;
    // 1234.5 then reads 1,234.50.
    m_vcf.SetSelection(1, 1, 2, 2);
    m_vcf.SetNumberFormat("#,##0.00");
    m_vcf.SetAllowInCellEditing(FALSE);
    return TRUE;
}

// The custom transfer definitions (see DefineSelfDlg.h).
#include "DefineSelfDlg.h"

#include "AuxKinds.h"
#include "TermDealQuery.h"
#include <cstdlib>

#include "CertificCondenseDlg.h"
#include "Formula.h"
#include "FormulaWizard.h"
#include "GetData.h"
#include "ListPrint.h"
#include "MqCwDB.h"
#include "MxLibrary.h"
#include "MxMessageBox.h"
#include "MxbaseGlobals.h"
#include "MxOnce.h"
#include "ObjectReferenceDlg.h"
#include "ProjectTables.h"
#include "ReferenceDlgs.h"
#include "SheetControl.h"
#include "TermDealSheet.h"
#include "TermDealWindows.h"
#include "UiResource.h"
#include "WinApp.h"

using namespace mx::termdeal;

namespace {

// Shown here when SelectYear fails, except in the two line dialogs, which have Chinese texts of
// their own for that case.
constexpr char kNoDatabase[] = "The Database isnot Opened!";
constexpr char kHint[] = "提示信息";
// Equals the last constant in col, kItemId. LayoutSheet gets 13 widths and titles, so the two id
// columns 14 and 15 exist only because OnInitDialog raises the column count to this value.
constexpr int kColumns = 15;
namespace col {
// Sheet columns, counted from 1. Columns 1 to 8 are visible and 9 to 15 are hidden carriers.
// Column 11 has a title but no constant, and ShowLines leaves it empty. Print reads the columns by
// position, so moving a visible one also moves it under another printed title.
constexpr int kDigest = 1, kCode = 2, kDept = 3, kItem = 4, kDirect = 5, kFormula = 6, kFgn = 7, kNum = 8,
              kLineId = 9, kCodeId = 10, kCodeText = 12, kCodeName = 13, kDeptId = 14, kItemId = 15;
}


bool Rows(const CString& sql, CQueryRows& out) { return QueryRows(sql, out); }

// First column of the first row as text. A failed read, no row and an empty value all come back as
// an empty string, so callers can't tell them apart and treat an empty result as "not found".
CString First(const CString& sql)
{
    std::vector<std::vector<CString>> rows;
    return Rows(sql, rows) && !rows.empty() && !rows[0].empty() ? rows[0][0] : CString();
}

// LONG has 32 bits on Windows, so the cast to int loses nothing and only matches the argument to
// %d.
CString Num(LONG n)
{
    CString s;
    s.Format("%d", static_cast<int>(n));
    return s;
}

// The project item table of an account's class ("" without one).
CString ProjectTableOf(LONG lCodeId)
{
    const CString cls = First("SELECT sItemId FROM ProjCodes WHERE lCodeId = " + Num(lCodeId));
    return project::ItemTable(cls);
}

// Builds the templates of the dialogs in memory and adds them to the module. The dialog
// constructors below call it, because a template has to exist before DoModal looks it up by its
// IDD.
void RegisterTemplates()
{
    // Each newly constructed dialog comes through here again. When the guard reports that this
    // isn't the first call, the templates are already registered and are not added a second time.
    if (!mx::FirstCall([] {}))
        return;
    using R = CTDirectoryDlg;
    DLGTEMPLATEDATA r;
    r.nID = R::IDD;
    // Or-ed in, so the style bits that the structure starts with are kept.
    r.dwStyle |= DS_CENTER;
    r.cx = 210;
    r.cy = 132;
    r.lpszCaption = "转帐目录操作";
    r.items = {
        DlgLText("转帐序号", IDC_STATIC, 10, 12, 40, 10),
        DlgEditText(R::IDC_NUMBER, 60, 10, 60, 12, ES_NUMBER | ES_AUTOHSCROLL),
        DlgLText("转帐摘要", IDC_STATIC, 10, 30, 40, 10),
        DlgEditText(R::IDC_DIGEST, 60, 28, 110, 12),
        DlgPushButton("...", R::IDC_PICK_DIGEST, 174, 28, 16, 12),
        DlgLText("凭证类别", IDC_STATIC, 10, 48, 40, 10),
        DlgComboBox(R::IDC_SIGN, 60, 46, 110, 80),
        DlgLText("附单数据", IDC_STATIC, 10, 66, 40, 10),
        DlgEditText(R::IDC_DOCU, 60, 64, 40, 12, ES_NUMBER),
        DlgLText("发生频度", IDC_STATIC, 10, 84, 40, 10),
        DlgComboBox(R::IDC_INTERVAL, 60, 82, 110, 60),
        DlgDefPushButton("确定", IDOK, 96, 110, 48, 14),
        DlgPushButton("取消", IDCANCEL, 150, 110, 48, 14),
    };
    mx::ui::AddDialogTemplate(MX_THIS_MODULE(), r);

    using C = CTEntryCodeDlg;
    DLGTEMPLATEDATA c;
    c.nID = C::IDD;
    c.dwStyle |= DS_CENTER;
    c.cx = 180;
    c.cy = 60;
    c.lpszCaption = "请输入科目编码";
    c.items = {DlgLText("科目编码", IDC_STATIC, 10, 12, 40, 10), DlgEditText(C::IDC_CODE, 54, 10, 96, 12),
               DlgPushButton("...", C::IDC_PICK, 154, 10, 16, 12), DlgDefPushButton("确定", IDOK, 66, 38, 48, 14),
               DlgPushButton("取消", IDCANCEL, 122, 38, 48, 14)};
    mx::ui::AddDialogTemplate(MX_THIS_MODULE(), c);

    using E = CTSelfEntryDlg;
    DLGTEMPLATEDATA e;
    e.nID = E::IDD;
    e.dwStyle |= DS_CENTER;
    e.cx = 280;
    e.cy = 176;
    e.lpszCaption = "增加自定义转帐分录";
    // The account code is read-only here. It was chosen and checked in CTEntryCodeDlg, and this
    // dialog works out its usable fields from that account.
    e.items = {
        DlgLText("科目编码", IDC_STATIC, 10, 12, 40, 10),
        DlgEditText(E::IDC_CODE, 60, 10, 90, 12, ES_READONLY),
        DlgLText("摘    要", IDC_STATIC, 10, 30, 40, 10),
        DlgEditText(E::IDC_DIGEST, 60, 28, 190, 12),
        DlgPushButton("...", E::IDC_PICK_DIGEST, 254, 28, 16, 12),
        DlgLText("部    门", IDC_STATIC, 10, 48, 40, 10),
        DlgEditText(E::IDC_DEPT, 60, 46, 70, 12),
        DlgPushButton("...", E::IDC_PICK_DEPT, 132, 46, 16, 12),
        DlgLText("项    目", IDC_STATIC, 152, 48, 30, 10),
        DlgEditText(E::IDC_ITEM, 184, 46, 66, 12),
        DlgPushButton("...", E::IDC_PICK_ITEM, 254, 46, 16, 12),
        DlgLText("方    向", IDC_STATIC, 10, 66, 40, 10),
        DlgComboBox(E::IDC_DIRECT, 60, 64, 50, 40),
        DlgLText("公    式", IDC_STATIC, 10, 84, 40, 10),
        DlgEditText(E::IDC_FORMULA, 60, 82, 190, 12),
        DlgPushButton("...", E::IDC_WIZARD, 254, 82, 16, 12),
        DlgLText("外币公式", IDC_STATIC, 10, 102, 40, 10),
        DlgEditText(E::IDC_FGN_FORMULA, 60, 100, 190, 12),
        DlgPushButton("...", E::IDC_FGN_WIZARD, 254, 100, 16, 12),
        DlgLText("数量公式", IDC_STATIC, 10, 120, 40, 10),
        DlgEditText(E::IDC_NUM_FORMULA, 60, 118, 190, 12),
        DlgPushButton("...", E::IDC_NUM_WIZARD, 254, 118, 16, 12),
        DlgDefPushButton("确定", IDOK, 166, 154, 48, 14),
        DlgPushButton("取消", IDCANCEL, 222, 154, 48, 14),
    };
    mx::ui::AddDialogTemplate(MX_THIS_MODULE(), e);

    using X = CTDeleteEntryDlg;
    DLGTEMPLATEDATA x;
    x.nID = X::IDD;
    x.dwStyle |= DS_CENTER;
    x.cx = 170;
    x.cy = 84;
    x.lpszCaption = "删除分录";
    // WS_GROUP on the first radio button starts the group that DDX_Radio counts through, so the
    // order here gives m_nWhat: 0 for the current line, 1 for deletion by account.
    x.items = {DlgAutoRadio("删除当前分录", X::IDC_CURRENT, 10, 10, 80, 12, WS_GROUP),
               DlgAutoRadio("按科目删除", X::IDC_BY_CODE, 10, 28, 60, 12),
               DlgEditText(X::IDC_CODE, 74, 28, 86, 12),
               DlgDefPushButton("确定", IDOK, 56, 62, 48, 14),
               DlgPushButton("取消", IDCANCEL, 112, 62, 48, 14)};
    mx::ui::AddDialogTemplate(MX_THIS_MODULE(), x);

    using S = CTDefineSelfDlg;
    DLGTEMPLATEDATA s;
    s.nID = S::IDD;
    s.dwStyle |= DS_CENTER;
    // Wide enough for every command of the bar (退出 last) and the lines'
    // formula columns, inside the smallest screen the program runs on.
    s.cx = 640;
    s.cy = 260;
    s.lpszCaption = "自定义转帐设置";
    // The labels with empty text and an id of their own are filled by ShowTransfer. The group box
    // spans x 4 to 636 and y 58 to 256, and the sheet lies inside it at 7 to 633 and 66 to 252.
    s.items = {
        DlgLText("转帐序号", IDC_STATIC, 6, 30, 36, 10),
        DlgComboBox(S::IDC_NUMBERS, 44, 28, 60, 100),
        DlgLText("转帐摘要", IDC_STATIC, 110, 30, 36, 10),
        DlgComboBox(S::IDC_DIGESTS, 148, 28, 120, 100),
        DlgLText("凭证类别", IDC_STATIC, 6, 46, 36, 10),
        DlgLText("", S::IDC_SIGN, 44, 46, 60, 10),
        DlgLText("发生频度", IDC_STATIC, 110, 46, 36, 10),
        DlgLText("", S::IDC_INTERVAL, 148, 46, 60, 10),
        DlgLText("附单据数", IDC_STATIC, 214, 46, 36, 10),
        DlgLText("", S::IDC_DOCU, 252, 46, 30, 10),
        DlgLText("定义人", IDC_STATIC, 290, 46, 30, 10),
        DlgLText("", S::IDC_USER, 322, 46, 60, 10),
        DlgGroupBox("", S::IDC_HOLDER, 4, 58, 632, 198),
        DlgControl("", S::IDC_SHEET, SHEET_CLSID_TABLE, WS_TABSTOP | WS_VISIBLE, 7, 66, 626, 186),
    };
    mx::ui::AddDialogTemplate(MX_THIS_MODULE(), s);
}

// The position in this list is the index that DirectoryInterval and DirectoryIndex translate, so
// the three must change together. CTParallelAddDlg documents the opposite order for its own list,
// so an index can't be passed from one dialog to the other.
const char* const kIntervalItems[] = {"", "每月一次", "每年一次"};

}  // namespace

namespace mx::termdeal {

// List index to stored interval: 1 (每月一次) gives 3 and 2 (每年一次) gives 1. Anything else gives 0,
// including -1 for no selection.
short DirectoryInterval(int nIndex) { return nIndex == 1 ? 3 : nIndex == 2 ? 1
                                                                           : 0; }
// The inverse of DirectoryInterval: a stored 3 becomes index 1 and goes back as 3, a stored 1
// becomes index 2 and goes back as 1. Other values select the blank item.
int DirectoryIndex(short nInterval) { return nInterval == 3 ? 1 : nInterval == 1 ? 2
                                                                                 : 0; }

}  // namespace mx::termdeal

// ---- the directory dialogs ---------------------------------------------------------

BEGIN_MESSAGE_MAP(CTDirectoryDlg, CMxQueryDialog)
ON_BN_CLICKED(CTDirectoryDlg::IDC_PICK_DIGEST, OnPickDigest)
END_MESSAGE_MAP()

CTDirectoryDlg::CTDirectoryDlg(const char* lpszCaption, CWnd* pParent)
    : CMxQueryDialog(IDD, pParent), m_strCaption(lpszCaption)
{
    RegisterTemplates();
}

// The voucher type is bound as a control but its choice is not exchanged here. CheckFields reads
// it, because the chosen name still has to be turned into the stored code.
void CTDirectoryDlg::DoDataExchange(CDataExchange* pDX)
{
    CMxQueryDialog::DoDataExchange(pDX);
    DDX_Control(pDX, IDC_SIGN, m_cbSign);
    DDX_Control(pDX, IDC_INTERVAL, m_cbInterval);
    DDX_Text(pDX, IDC_NUMBER, m_strNumber);
    DDX_Text(pDX, IDC_DIGEST, m_strDigest);
    DDX_Text(pDX, IDC_DOCU, m_nDocu);
    DDX_CBIndex(pDX, IDC_INTERVAL, m_nInterval);
}

// Expects the caller to have set the members before DoModal: the base call puts them into the
// fields, and the two lists are filled and positioned afterwards.
BOOL CTDirectoryDlg::OnInitDialog()
{
    CMxQueryDialog::OnInitDialog();
    SetWindowText(m_strCaption);
    // Number, digest and document count are limited to 4, 30 and 3 typed characters. Three digits
    // reach 999 at most, which fits the short that m_nDocu is later cast to.
    static_cast<CEdit*>(GetDlgItem(IDC_NUMBER))->LimitText(4);
    static_cast<CEdit*>(GetDlgItem(IDC_DIGEST))->LimitText(30);
    static_cast<CEdit*>(GetDlgItem(IDC_DOCU))->LimitText(3);
    for (const char* item : kIntervalItems)
        m_cbInterval.AddString(item);
    // The exchange in the base OnInitDialog ran while the list was still empty, so the selection
    // has to be set again once the items are there.
    m_cbInterval.SetCurSel(m_nInterval);
    // Without a database the dialog still opens, with an empty voucher type list.
    // CTDirectoryModifyDlg finds that list empty and closes itself.
    if (!SelectYear()) {
        AfxMessageBox(kNoDatabase, MB_OK | MB_ICONINFORMATION);
        return TRUE;
    }
    std::vector<std::vector<CString>> rows;
    if (Rows("SELECT sSignName FROM Sign ORDER BY lId", rows))
        for (const auto& r : rows)
            m_cbSign.AddString(r[0]);
    // No name (a new transfer) or a name that is no longer in the table selects the first type. In
    // an empty list nothing gets selected, and CheckFields then stops at the index -1.
    const int at = m_strSignName.IsEmpty() ? 0 : m_cbSign.FindStringExact(-1, m_strSignName);
    m_cbSign.SetCurSel(at < 0 ? 0 : at);
    return TRUE;
}

void CTDirectoryDlg::OnPickDigest()
{
    CCertificCondenseDlg dlg(this);
    dlg.m_bPickMode = 1;
    // Only the control changes here; m_strDigest follows with the next UpdateData in CheckFields.
    if (dlg.DoModal() == IDOK)
        SetDlgItemText(IDC_DIGEST, dlg.m_strDigest);
}

// The result is false in every case, so that a check can show its message, move the focus and fail
// in one return statement.
bool CTDirectoryDlg::Refuse(const char* lpszText, UINT nFocus)
{
    ::MessageBox(m_hWnd, lpszText, kHint, MB_OK | MB_ICONINFORMATION);
    if (CWnd* w = GetDlgItem(static_cast<int>(nFocus)))
        w->SetFocus();
    return false;
}

// Shared check of the add and modify dialogs. It reads the fields, then tests number, database,
// duplicate number, digest and voucher type in that order and stops at the first failure. On
// success m_strSign holds the type's code, ready for the caller to store; nothing is written here.
bool CTDirectoryDlg::CheckFields(LONG lExceptAutoId, bool bCheckNumber)
{
    UpdateData(TRUE);
    m_strNumber.Trim();
    if (m_strNumber.IsEmpty())
        return Refuse("转帐序号不能为空!", IDC_NUMBER);
    if (!SelectYear()) {
        AfxMessageBox(kNoDatabase, MB_OK | MB_ICONINFORMATION);
        return false;
    }
    if (bCheckNumber) {
        bool taken = false;
        // A failed query must not count as "not taken", so it ends the check. No message is added
        // here for that case.
        if (!CTransferStore(g_pDB).NumberTaken(ETransferKind::Custom, m_strNumber, taken, lExceptAutoId))
            return false;
        if (taken)
            return Refuse("转帐序号重复, 请重新输入!", IDC_NUMBER);
    }
    if (m_strDigest.IsEmpty())
        return Refuse("摘要不能为空!", IDC_DIGEST);
    const int n = m_cbSign.GetCurSel();
    if (n < 0)
        return false;
    // The list shows names while a transfer stores sSign, so the name is looked up again. If its
    // row can't be read, the user hears a beep and the dialog stays open.
    m_cbSign.GetLBText(n, m_strSignName);
    m_strSign = First("SELECT sSign FROM Sign WHERE sSignName = " + CMqCwDB::SQLQuote(m_strSignName));
    if (m_strSign.IsEmpty()) {
        ::MessageBeep(MB_OK);
        return false;
    }
    return true;
}

// Writes the new transfer itself, unlike the modify dialog, which leaves that to its caller. If
// the store refuses, its message is shown and the dialog stays open with the input kept.
void CTDirectoryAddDlg::OnOK()
{
    // 0 because there is no existing transfer to leave out of the duplicate check.
    if (!CheckFields(0, true))
        return;
    CTransfer t;
    t.strTranId = m_strNumber;
    t.kind = ETransferKind::Custom;
    t.strSign = m_strSign;
    t.strDigest = m_strDigest;
    t.nDocu = static_cast<short>(m_nDocu);
    // Without a logged-on user the definition is written with user id 0.
    t.lUserId = g_lpLogonUserInfo ? g_lpLogonUserInfo->lUserId : 0;
    t.nInterval = DirectoryInterval(m_nInterval);
    CTransferStore store(g_pDB);
    if (!store.Add(t)) {
        Refuse(store.Error(), IDC_NUMBER);
        return;
    }
    // Nothing above sets t.lId, so it is read only after Add has succeeded. OnAddTransfer uses it
    // to find the new entry among the reloaded transfers.
    m_lId = t.lId;
    EndDialog(IDOK);
}

BOOL CTDirectoryModifyDlg::OnInitDialog()
{
    CTDirectoryDlg::OnInitDialog();
    // A transfer can't be stored without a voucher type, so with none to choose the dialog ends
    // from within its own initialisation and DoModal returns IDCANCEL.
    if (m_cbSign.GetCount() == 0) {
        AfxMessageBox("请先设置凭证类别!", MB_OK | MB_ICONINFORMATION);
        EndDialog(IDCANCEL);
    }
    // Keeps the number as it was passed in, for OnOK to see whether the user changed it.
    m_strShown = m_strNumber;
    return TRUE;
}

// Only validates and leaves the values in the members; OnModifyTransfer copies them into the
// transfer and writes it.
void CTDirectoryModifyDlg::OnOK()
{
    // CheckFields exchanges the data again, but whether the number was changed must be known
    // before it is called.
    UpdateData(TRUE);
    CString number = m_strNumber;
    number.Trim();
    // The duplicate query is needed only for a changed number: "0003" left as it was skips it,
    // while "0003" changed to "0004" is checked, with this transfer's own id passed as the
    // exception.
    if (CheckFields(m_lAutoId, number != m_strShown))
        EndDialog(IDOK);
}

// ---- the line dialogs --------------------------------------------------------------

BEGIN_MESSAGE_MAP(CTEntryCodeDlg, CMxQueryDialog)
ON_BN_CLICKED(CTEntryCodeDlg::IDC_PICK, OnPick)
END_MESSAGE_MAP()

CTEntryCodeDlg::CTEntryCodeDlg(CWnd* pParent) : CMxQueryDialog(IDD, pParent) { RegisterTemplates(); }

void CTEntryCodeDlg::DoDataExchange(CDataExchange* pDX)
{
    CMxQueryDialog::DoDataExchange(pDX);
    DDX_Text(pDX, IDC_CODE, m_strCode);
}

void CTEntryCodeDlg::OnPick()
{
    CObjectReferenceDlg dlg(this);
    if (dlg.DoModal() == IDOK)
        SetDlgItemText(IDC_CODE, dlg.m_strCode);
}

// Accepts only an existing detail account without person or unit accounting. The dialog stays open
// on a refusal, and m_lCodeId is set at the very end, so a caller that gets IDOK has a checked
// account id.
void CTEntryCodeDlg::OnOK()
{
    UpdateData(TRUE);
    m_strCode.Trim();
    // Returns nothing, which lets the void OnOK show a message and leave in one return statement.
    const auto refuse = [this](const char* text) {
        AfxMessageBox(text, MB_OK | MB_ICONINFORMATION);
        GetDlgItem(IDC_CODE)->SetFocus();
    };
    if (m_strCode.IsEmpty())
        return refuse("科目编码不能为空!");
    if (!SelectYear())
        return refuse("数据库没有打开!");
    std::vector<std::vector<CString>> rows;
    // A failed read and an unknown code get the same message. The test for an empty result also
    // protects the use of rows[0] below.
    if (!Rows("SELECT lId, bEnd, sAssBook FROM Code WHERE sCode = " + CMqCwDB::SQLQuote(m_strCode), rows) ||
        rows.empty())
        return refuse("非法的科目");
    // The flag arrives as text, so the spellings of "no" are listed: empty, "0", "f" and "false".
    // Any other text, such as "1" or "t", marks a detail account.
    const CString end = rows[0][1];
    if (end.IsEmpty() || end == "0" || end == "f" || end == "false")
        return refuse("必须是明细科目!");
    if (AuxHasKind(rows[0][2], EAuxKind::Person) || AuxHasKind(rows[0][2], EAuxKind::Unit))
        return refuse("转帐凭证不包含个人和单位往来科目");
    m_lCodeId = std::atol(rows[0][0]);
    EndDialog(IDOK);
}

// ON_COMMAND_RANGE also receives button clicks, because BN_CLICKED is 0, and passes the button's
// id to OnWizard. IDC_FGN_WIZARD has to lie between the two ids given, or its button would do
// nothing.
BEGIN_MESSAGE_MAP(CTSelfEntryDlg, CMxQueryDialog)
ON_BN_CLICKED(CTSelfEntryDlg::IDC_PICK_DIGEST, OnPickDigest)
ON_BN_CLICKED(CTSelfEntryDlg::IDC_PICK_DEPT, OnPickDept)
ON_BN_CLICKED(CTSelfEntryDlg::IDC_PICK_ITEM, OnPickItem)
ON_COMMAND_RANGE(CTSelfEntryDlg::IDC_WIZARD, CTSelfEntryDlg::IDC_NUM_WIZARD, OnWizard)
END_MESSAGE_MAP()

CTSelfEntryDlg::CTSelfEntryDlg(CWnd* pParent) : CMxQueryDialog(IDD, pParent) { RegisterTemplates(); }

void CTSelfEntryDlg::DoDataExchange(CDataExchange* pDX)
{
    CMxQueryDialog::DoDataExchange(pDX);
    DDX_Control(pDX, IDC_DIRECT, m_cbDirect);
    DDX_Text(pDX, IDC_CODE, m_strCode);
    DDX_Text(pDX, IDC_DIGEST, m_strDigest);
    DDX_Text(pDX, IDC_DEPT, m_strDept);
    DDX_Text(pDX, IDC_ITEM, m_strItem);
    DDX_CBIndex(pDX, IDC_DIRECT, m_nDirect);
    DDX_Text(pDX, IDC_FORMULA, m_strFormula);
    DDX_Text(pDX, IDC_FGN_FORMULA, m_strFgnFormula);
    DDX_Text(pDX, IDC_NUM_FORMULA, m_strNumFormula);
}

// m_lCodeId must be set before DoModal: the account's row decides which of the fields can be used.
BOOL CTSelfEntryDlg::OnInitDialog()
{
    CMxQueryDialog::OnInitDialog();
    // The order gives m_nDirect its meaning: 0 is debit (借) and 1 is credit (贷). EditLine converts
    // between this index and bDirect.
    m_cbDirect.AddString("借");
    m_cbDirect.AddString("贷");
    m_cbDirect.SetCurSel(m_nDirect);
    static_cast<CEdit*>(GetDlgItem(IDC_DIGEST))->LimitText(30);
    for (UINT id : {IDC_FORMULA, IDC_FGN_FORMULA, IDC_NUM_FORMULA})
        static_cast<CEdit*>(GetDlgItem(static_cast<int>(id)))->LimitText(150);
    std::vector<std::vector<CString>> rows;
    if (!SelectYear()) {
        AfxMessageBox("数据库没有打开!", MB_OK | MB_ICONINFORMATION);
        return TRUE;
    }
    if (!Rows("SELECT sCode, sAssBook, byExchId, sMeasure FROM Code WHERE lId = " + Num(m_lCodeId), rows) ||
        rows.empty()) {
        AfxMessageBox("非法的科目", MB_OK | MB_ICONINFORMATION);
        return TRUE;
    }
    SetDlgItemText(IDC_CODE, rows[0][0]);
    m_strCode = rows[0][0];
    m_strAssBook = rows[0][1];
    // Disables the controls and empties the edit fields; the ids named in the condition are
    // buttons, which keep their "..." caption. Emptying matters when a line moves to another
    // account: if the old one had a department and the new one keeps none, OnOK reads an empty
    // field and stores department id 0.
    const auto off = [this](std::initializer_list<UINT> ids) {
        for (UINT id : ids) {
            GetDlgItem(static_cast<int>(id))->EnableWindow(FALSE);
            if (id != IDC_PICK_DEPT && id != IDC_PICK_ITEM && id != IDC_FGN_WIZARD && id != IDC_NUM_WIZARD)
                SetDlgItemText(static_cast<int>(id), "");
        }
    };
    if (!AuxHasKind(m_strAssBook, EAuxKind::Dept))
        off({IDC_DEPT, IDC_PICK_DEPT});
    if (!AuxHasKind(m_strAssBook, EAuxKind::Project))
        off({IDC_ITEM, IDC_PICK_ITEM});
    // An empty byExchId also converts to 0, so it closes the foreign currency formula just as a
    // stored 0 does.
    if (std::atoi(rows[0][2]) == 0)
        off({IDC_FGN_FORMULA, IDC_FGN_WIZARD});
    if (rows[0][3].IsEmpty())
        off({IDC_NUM_FORMULA, IDC_NUM_WIZARD});
    return TRUE;
}

void CTSelfEntryDlg::OnPickDigest()
{
    CCertificCondenseDlg dlg(this);
    dlg.m_bPickMode = 1;
    if (dlg.DoModal() == IDOK)
        SetDlgItemText(IDC_DIGEST, dlg.m_strDigest);
}

void CTSelfEntryDlg::OnPickDept()
{
    CDeptReferenceDlg dlg(this);
    if (dlg.DoModal() == IDOK)
        SetDlgItemText(IDC_DEPT, dlg.m_strDeptName);
}

// Adds a message to ProjectTableOf, so both callers simply stop when the result is empty.
CString CTSelfEntryDlg::ItemTable()
{
    const CString table = ProjectTableOf(m_lCodeId);
    if (table.IsEmpty()) {
        CString text;
        text.Format("请先为科目%s定义项目大类", m_strCode.GetString());
        AfxMessageBox(text, MB_OK | MB_ICONINFORMATION);
    }
    return table;
}

void CTSelfEntryDlg::OnPickItem()
{
    const CString table = ItemTable();
    if (table.IsEmpty())
        return;
    // The dialog gets the table name without its first nine characters, so this call depends on
    // the form of the names that project::ItemTable returns.
    CProjectReferenceDlg dlg(table.Mid(9), this);
    // The name goes into the field, not an id, because OnOK looks the item up by its name in
    // Field1.
    if (dlg.DoModal() == IDOK)
        SetDlgItemText(IDC_ITEM, dlg.m_strItemName);
}

// One handler for the three wizard buttons: the id selects both the formula family and the field
// that receives the result. An id other than the two tested means the amount formula.
void CTSelfEntryDlg::OnWizard(UINT nID)
{
    const int family = nID == IDC_FGN_WIZARD ? FORMULA_FOREIGN : nID == IDC_NUM_WIZARD ? FORMULA_NUMBER
                                                                                       : FORMULA_AMOUNT;
    CFormulaWizardSheet sheet("公式向导", nullptr, 0);
    sheet.m_nFormulaKind = family;
    // A property sheet run as a wizard ends with ID_WIZFINISH, not IDOK. The result replaces the
    // whole text of the field; it is not inserted at the cursor.
    if (sheet.DoModal() == ID_WIZFINISH) {
        const UINT field = nID == IDC_FGN_WIZARD ? IDC_FGN_FORMULA : nID == IDC_NUM_WIZARD ? IDC_NUM_FORMULA
                                                                                           : IDC_FORMULA;
        SetDlgItemText(static_cast<int>(field), sheet.m_strFormula);
    }
}

// A focus id of 0 leaves the focus where it is, for messages that belong to no field.
bool CTSelfEntryDlg::Refuse(const char* lpszText, UINT nFocus)
{
    AfxMessageBox(lpszText, MB_OK | MB_ICONINFORMATION);
    if (nFocus)
        GetDlgItem(static_cast<int>(nFocus))->SetFocus();
    return false;
}

// Checks the fields and turns the department and item names into the ids that EditLine stores. The
// first failure leaves the dialog open with the input kept.
void CTSelfEntryDlg::OnOK()
{
    UpdateData(TRUE);
    if (m_strDigest.IsEmpty()) {
        Refuse("摘要不能为空!", IDC_DIGEST);
        return;
    }
    // Cleared on each attempt: ids found before a refused OK must not survive if the user then
    // empties the department or item field.
    m_lDeptId = m_lItemId = 0;
    m_strDept.Trim();
    m_strItem.Trim();
    if (!m_strDept.IsEmpty()) {
        if (!SelectYear()) {
            Refuse("没有打开数据库", 0);
            return;
        }
        const CString q = CMqCwDB::SQLQuote(m_strDept);
        // The text may be an id, a code or a name. It is compared with the numeric lDeptId only if
        // it is all digits and at most nine long, since 999999999 still fits a 32-bit LONG and ten
        // digits might not. So "12" is tried against lDeptId, sDeptId and sDeptName, while "财务部"
        // is tried against the last two. Of several matches the one with the lowest lId is taken.
        bool digits = m_strDept.GetLength() <= 9;
        for (int i = 0; i < m_strDept.GetLength(); ++i)
            digits = digits && m_strDept[i] >= '0' && m_strDept[i] <= '9';
        const CString byId = digits ? "lDeptId = " + Num(std::atol(m_strDept)) + " OR " : CString();
        const CString id =
            First("SELECT lDeptId FROM Dept WHERE " + byId + "sDeptId = " + q + " OR sDeptName = " + q + " ORDER BY lId");
        if (id.IsEmpty()) {
            Refuse("非法的部门", IDC_DEPT);
            return;
        }
        m_lDeptId = std::atol(id);
    }
    if (!m_strItem.IsEmpty()) {
        // The item's table depends on the account's project class, so the same name can be valid
        // for one account and unknown for another.
        const CString table = ItemTable();
        if (table.IsEmpty())
            return;
        const CString id = First("SELECT lId FROM " + table + " WHERE Field1 = " + CMqCwDB::SQLQuote(m_strItem));
        if (id.IsEmpty()) {
            Refuse("不是合法的项目名称，请重新输入", IDC_ITEM);
            return;
        }
        m_lItemId = std::atol(id);
    }
    // Pairs each text with the family it is validated as, in the order amount, quantity, foreign
    // currency.
    const std::pair<CString*, int> formulas[] = {
        {&m_strFormula, FORMULA_AMOUNT}, {&m_strNumFormula, FORMULA_NUMBER}, {&m_strFgnFormula, FORMULA_FOREIGN}};
    // Empty formulas are skipped, so a line may be accepted with none at all. On the first invalid
    // one the dialog stays open, with no further message from here.
    for (const auto& [text, family] : formulas)
        if (!text->IsEmpty() && !IsFormulaValidate(*text, family))
            return;
    // The list returns -1 when no direction is selected.
    if (m_nDirect < 0) {
        Refuse("借贷方向不能为空!", IDC_DIRECT);
        return;
    }
    EndDialog(IDOK);
}

BEGIN_MESSAGE_MAP(CTDeleteEntryDlg, CMxQueryDialog)
ON_BN_CLICKED(CTDeleteEntryDlg::IDC_CURRENT, OnWhat)
ON_BN_CLICKED(CTDeleteEntryDlg::IDC_BY_CODE, OnWhat)
END_MESSAGE_MAP()

CTDeleteEntryDlg::CTDeleteEntryDlg(CWnd* pParent) : CMxQueryDialog(IDD, pParent) { RegisterTemplates(); }

void CTDeleteEntryDlg::DoDataExchange(CDataExchange* pDX)
{
    CMxQueryDialog::DoDataExchange(pDX);
    DDX_Radio(pDX, IDC_CURRENT, m_nWhat);
    DDX_Text(pDX, IDC_CODE, m_strCode);
}

BOOL CTDeleteEntryDlg::OnInitDialog()
{
    CMxQueryDialog::OnInitDialog();
    // Brings the code field in line with the radio button selected at the start, before any click.
    OnWhat();
    return TRUE;
}

// Handles both radio buttons. The exchange comes first because m_nWhat still holds the earlier
// choice when the click arrives.
void CTDeleteEntryDlg::OnWhat()
{
    UpdateData(TRUE);
    GetDlgItem(IDC_CODE)->EnableWindow(m_nWhat == 1);
}

// ---- the window --------------------------------------------------------------------

namespace {

// The second number of an entry is its command. It must lie in the range 50000 to 50099 that the
// message map routes to OnCommandRow, and it needs a case there; EnableTools refers to the same
// numbers.
CToolBarInfo kBar[] = {{307, 50000}, {306, 50001}, {0, 0}, {304, 50002}, {315, 50004}, {302, 50067}, {0, 0}, {304, 50033}, {302, 50034}, {0, 0}, {321, 50085}, {0, 0}, {312, 50037}, {313, 50038}, {314, 50069}, {314, 50070}, {0, 0}, {300, 50009}, {301, 50010}};

}  // namespace

BEGIN_MESSAGE_MAP(CTDefineSelfDlg, CMxMiddleDialog)
ON_COMMAND_RANGE(50000, 50099, OnCommandRow)
ON_CBN_SELCHANGE(CTDefineSelfDlg::IDC_NUMBERS, OnSelChangeNumbers)
ON_CBN_SELCHANGE(CTDefineSelfDlg::IDC_DIGESTS, OnSelChangeDigests)
END_MESSAGE_MAP()

BEGIN_EVENTSINK_MAP(CTDefineSelfDlg, CMxMiddleDialog)
ON_EVENT(CTDefineSelfDlg, CTDefineSelfDlg::IDC_SHEET, kSheetEvDblClick, OnDblClickSheet, VTS_I4 VTS_I4)
END_EVENTSINK_MAP()

CTDefineSelfDlg::CTDefineSelfDlg(CWnd* pParent) : CMxMiddleDialog(IDD, pParent), CProcess(this)
{
    RegisterTemplates();
}

void CTDefineSelfDlg::DoDataExchange(CDataExchange* pDX)
{
    CMxMiddleDialog::DoDataExchange(pDX);
    DDX_Control(pDX, IDC_SHEET, m_sheet);
    DDX_Control(pDX, IDC_NUMBERS, m_cbNumbers);
    DDX_Control(pDX, IDC_DIGESTS, m_cbDigests);
}

// The toolbar and the sheet are set up before LoadTransfers, which fills the sheet and enables the
// buttons.
BOOL CTDefineSelfDlg::OnInitDialog()
{
    CMxMiddleDialog::OnInitDialog();
    ProcessInitDialog();
    DrawAToolBar(kBar, static_cast<int>(sizeof kBar / sizeof kBar[0]));
    DrawAMenuBar(nullptr, 0);
    LayoutSheet(m_sheet, this, IDC_HOLDER, {30, 25, 15, 10, 10, 40, 40, 40, 10, 15, 25, 25, 25},
                {"摘要", "科目编码", "部门", "项目", "方向", "公式", "外币公式", "数量公式", "nID", "科目编号",
                 "计算结果", "科目编码", "科目名称"});
    // Adds columns 14 and 15, then hides everything from the line id on. The hidden columns hold
    // ids and texts for the code, not for the user.
    m_sheet.SetMaxCol(kColumns);
    m_sheet.SetColsHidden(col::kLineId, kColumns, TRUE);
    LoadTransfers();
    return TRUE;
}

// Messages that CProcess handles end here with 0; the rest go on to the dialog.
LRESULT CTDefineSelfDlg::WindowProc(UINT message, WPARAM wParam, LPARAM lParam)
{
    if (ProcessWindowProc(message, wParam, lParam))
        return 0;
    return CMxMiddleDialog::WindowProc(message, wParam, lParam);
}

// The close box takes the same path as the exit command, so pending lines are saved first, and a
// refused save keeps the window open.
BOOL CTDefineSelfDlg::OnCloseBox()
{
    OnExit();
    return TRUE;
}

// Null when no transfer is shown (m_nCurrent is -1). The pointer leads into m_transfers, so it
// must not be used after LoadTransfers, which clears that vector.
CTransfer* CTDefineSelfDlg::Current()
{
    return m_nCurrent >= 0 && m_nCurrent < static_cast<int>(m_transfers.size()) ? &m_transfers[m_nCurrent] : nullptr;
}

// To be called whenever the position, the number of transfers or the existence of lines changes.
void CTDefineSelfDlg::EnableTools()
{
    if (!m_pToolBar || !m_pToolBar->GetSafeHwnd())
        return;
    const int n = static_cast<int>(m_transfers.size());
    const bool any = n > 0;
    for (int id : {50004, 50067, 50033, 50085})
        m_pToolBar->EnableButton(id, any);
    // The test of any comes first: Current() may be null when the list is empty.
    m_pToolBar->EnableButton(50034, any && !Current()->lines.empty());
    // With three transfers and the first shown (index 0), first and previous are off and next and
    // last are on, as 0 < 2. At index 2 it is the other way round, and a single transfer disables
    // all four.
    m_pToolBar->EnableButton(50037, any && m_nCurrent > 0);
    m_pToolBar->EnableButton(50038, any && m_nCurrent > 0);
    m_pToolBar->EnableButton(50069, any && m_nCurrent < n - 1);
    m_pToolBar->EnableButton(50070, any && m_nCurrent < n - 1);
}

// Rebuilds the window from the database and shows the first transfer. It drops unsaved line
// changes together with their flag, so a caller that wants to keep them must call SaveLines
// beforehand.
void CTDefineSelfDlg::LoadTransfers()
{
    m_cbNumbers.ResetContent();
    m_cbDigests.ResetContent();
    m_transfers.clear();
    m_nCurrent = -1;
    m_bChanged = false;
    if (!SelectYear()) {
        AfxMessageBox(kNoDatabase, MB_OK | MB_ICONINFORMATION);
    } else if (CTransferStore(g_pDB).Read(ETransferKind::Custom, m_transfers)) {
        for (const CTransfer& t : m_transfers) {
            // One index serves m_transfers and both lists (see ShowTransfer), so an item is added
            // to the two lists in the order of the vector.
            m_cbNumbers.SetItemData(m_cbNumbers.AddString(t.strTranId), static_cast<DWORD_PTR>(t.lId));
            m_cbDigests.SetItemData(m_cbDigests.AddString(t.strDigest), static_cast<DWORD_PTR>(t.lId));
        }
    }
    // No transfers, or none that could be read: the header labels are emptied, and ShowLines and
    // EnableTools then work without a current transfer.
    if (m_transfers.empty()) {
        for (UINT id : {IDC_SIGN, IDC_INTERVAL, IDC_DOCU, IDC_USER})
            SetDlgItemText(static_cast<int>(id), "");
        ShowLines();
        EnableTools();
        return;
    }
    ShowTransfer(0);
}

// Makes a transfer the current one and redraws the header, lines and buttons. It doesn't save the
// lines of the transfer left behind; the callers that move between transfers do that first.
void CTDefineSelfDlg::ShowTransfer(int nIndex)
{
    m_nCurrent = nIndex;
    // SetCurSel sends no CBN_SELCHANGE, so keeping the two lists in step doesn't call the
    // selection handlers again.
    m_cbNumbers.SetCurSel(nIndex);
    m_cbDigests.SetCurSel(nIndex);
    const CTransfer* t = Current();
    if (!t)
        return;
    SetDlgItemText(IDC_SIGN, First("SELECT sSignName FROM Sign WHERE sSign = " + CMqCwDB::SQLQuote(t->strSign)));
    SetDlgItemText(IDC_INTERVAL, IntervalText(t->nInterval));
    SetDlgItemText(IDC_DOCU, Num(t->nDocu));
    // The user who made the definition may not be found any more; the label then stays empty.
    const _UsersInfo* user = CGetData::GetUSERSINFOByUserId(t->lUserId);
    SetDlgItemText(IDC_USER, user ? user->sUserName : "");
    ShowLines();
    EnableTools();
}

// Redraws the sheet from the lines in memory, not from the database, so changes that are not yet
// saved show as well.
void CTDefineSelfDlg::ShowLines()
{
    // Clears the whole sheet and unhides its rows before refilling. Department and item cells are
    // written only for lines that have them, so old texts would otherwise remain in such rows.
    m_sheet.SetSelection(-1, -1, -1, -1);
    m_sheet.EditClear(1);
    m_sheet.SetRowsHidden(-1, -1, FALSE);
    m_sheet.SetMaxRow(1);
    const CTransfer* t = Current();
    if (!t || t->lines.empty()) {
        // The sheet keeps one row even without lines, and that row is hidden. OnDblClickSheet and
        // Print test whether row 1 is hidden to recognise this state.
        m_sheet.SetRowHidden(1, TRUE);
        return;
    }
    m_sheet.SetMaxRow(static_cast<LONG>(t->lines.size()));
    // Row r shows lines[r - 1]; double-click and deletion count back by the same rule.
    LONG r = 0;
    for (const CTransferLine& l : t->lines) {
        ++r;
        std::vector<std::vector<CString>> code;
        Rows("SELECT sCode, sCodeName FROM Code WHERE lId = " + Num(l.lCodeId), code);
        const CString sCode = code.empty() ? CString() : code[0][0];
        const CString sName = code.empty() ? CString() : code[0][1];
        m_sheet.SetTextRC(r, col::kDigest, l.strDigest);
        m_sheet.SetTextRC(r, col::kCode, m_bNames ? sName : sCode);
        if (l.lDeptId) {
            m_sheet.SetTextRC(r, col::kDept, First("SELECT sDeptName FROM Dept WHERE lDeptId = " + Num(l.lDeptId)));
            m_sheet.SetNumberRC(r, col::kDeptId, l.lDeptId);
        }
        if (l.lItemId) {
            // The item's name is in the table of the account's project class. Without such a table
            // the name stays blank, but the id is still put into its hidden column.
            const CString table = ProjectTableOf(l.lCodeId);
            if (!table.IsEmpty())
                m_sheet.SetTextRC(r, col::kItem, First("SELECT Field1 FROM " + table + " WHERE lId = " + Num(l.lItemId)));
            m_sheet.SetNumberRC(r, col::kItemId, l.lItemId);
        }
        m_sheet.SetTextRC(r, col::kDirect, l.bDirect ? "借" : "贷");
        m_sheet.SetTextRC(r, col::kFormula, l.strFormula);
        m_sheet.SetTextRC(r, col::kFgn, l.strFgnFormula);
        m_sheet.SetTextRC(r, col::kNum, l.strAmtFormula);
        m_sheet.SetNumberRC(r, col::kLineId, l.lId);
        m_sheet.SetNumberRC(r, col::kCodeId, l.lCodeId);
        // Code and name are both kept in hidden columns, so OnToggle can swap the visible one
        // without another query.
        m_sheet.SetTextRC(r, col::kCodeText, sCode);
        m_sheet.SetTextRC(r, col::kCodeName, sName);
    }
    // Alignment applies to the selection, so the code column is selected first, down to the last
    // row in r. Afterwards the cursor goes back to the first cell.
    m_sheet.SetSelection(1, col::kCode, r, col::kCode);
    m_sheet.SetAlignment(2, FALSE, 2, 0);
    m_sheet.SetSelection(1, 1, 1, 1);
}

// Returns true when the caller may go on: nothing was changed, or the changes are stored. On false
// the user has been told why, and the caller must stay on this transfer.
bool CTDefineSelfDlg::SaveLines()
{
    CTransfer* t = Current();
    if (!m_bChanged || !t)
        return true;
    // Only the presence of both sides is tested, not any amount. Two debit lines and one credit
    // line pass, two debit lines alone are refused, and a transfer whose lines were all deleted
    // passes because neither flag is set.
    bool debit = false, credit = false;
    for (const CTransferLine& l : t->lines)
        (l.bDirect ? debit : credit) = true;
    if (debit && !credit) {
        AfxMessageBox("本凭证未定义贷方科目, 凭证不平, 请修改!", MB_OK | MB_ICONINFORMATION);
        return false;
    }
    if (credit && !debit) {
        AfxMessageBox("本凭证未定义借方科目, 凭证不平, 请修改!", MB_OK | MB_ICONINFORMATION);
        return false;
    }
    if (!SelectYear()) {
        AfxMessageBox(kNoDatabase, MB_OK | MB_ICONINFORMATION);
        return false;
    }
    CTransferStore store(g_pDB);
    // After a failed write m_bChanged stays true, so the lines remain pending and the next attempt
    // to leave the transfer tries to save them again.
    if (!store.Replace(*t)) {
        AfxMessageBox(store.Error(), MB_OK | MB_ICONINFORMATION);
        return false;
    }
    m_bChanged = false;
    ShowLines();
    return true;
}

void CTDefineSelfDlg::OnCommandRow(UINT nID)
{
    switch (nID) {
    case 50000: Print(0); break;
    case 50001: Print(1); break;
    case 50002: OnAddTransfer(); break;
    case 50004: OnModifyTransfer(); break;
    case 50067: OnDeleteTransfer(); break;
    case 50033: OnAddLine(); break;
    case 50034: OnDeleteLines(); break;
    case 50085: OnToggle(); break;
    case 50037:
    case 50038:
    case 50069:
    case 50070: OnNavigate(nID); break;
    case 50009: SendMessage(WM_COMMAND, ID_HELP); break;
    case 50010: OnExit(); break;
    default: break;
    }
}

void CTDefineSelfDlg::OnNavigate(UINT nID)
{
    // Lines must be saved before m_nCurrent moves, because SaveLines works on the current
    // transfer.
    if (m_transfers.empty() || !SaveLines())
        return;
    const int last = static_cast<int>(m_transfers.size()) - 1;
    // With five transfers and index 2 shown, the four commands lead to 0, 1, 3 and 4.
    const int to = nID == 50037 ? 0 : nID == 50038 ? m_nCurrent - 1
                                  : nID == 50069   ? m_nCurrent + 1
                                                   : last;
    // Previous at the first transfer gives -1 and next at the last gives one past the end; both
    // are ignored.
    if (to >= 0 && to <= last)
        ShowTransfer(to);
}

// Common to the number and digest lists: the one the user changed decides, and ShowTransfer moves
// the other after it.
void CTDefineSelfDlg::ShowChosenTransfer(CComboBox& combo)
{
    const int n = combo.GetCurSel();
    if (n == m_nCurrent)
        return;
    if (!SaveLines()) {
        // The list already shows the new choice when the handler runs, so after a refused save it
        // is set back to the transfer that is still displayed.
        combo.SetCurSel(m_nCurrent);
        return;
    }
    ShowTransfer(n);
}

void CTDefineSelfDlg::OnSelChangeNumbers() { ShowChosenTransfer(m_cbNumbers); }
void CTDefineSelfDlg::OnSelChangeDigests() { ShowChosenTransfer(m_cbDigests); }

void CTDefineSelfDlg::OnAddTransfer()
{
    // LoadTransfers below would discard pending line changes, so they are saved before the dialog
    // opens.
    if (!SaveLines())
        return;
    if (!SelectYear()) {
        AfxMessageBox(kNoDatabase, MB_OK | MB_ICONINFORMATION);
        return;
    }
    if (First("SELECT COUNT(*) FROM Sign") == "0") {
        AfxMessageBox("凭证类别未定义,\n请在「凭证处理」内定义.", MB_OK | MB_ICONINFORMATION);
        return;
    }
    CTDirectoryAddDlg dlg(this);
    if (dlg.DoModal() != IDOK)
        return;
    LoadTransfers();
    // The reload shows the first transfer; the new one is then found by its id, as its place in
    // the list depends on the order in which the store reads.
    for (size_t i = 0; i < m_transfers.size(); ++i)
        if (m_transfers[i].lId == dlg.m_lId)
            ShowTransfer(static_cast<int>(i));
}

void CTDefineSelfDlg::OnModifyTransfer()
{
    CTransfer* t = Current();
    // Saving first means that the copy made below carries lines that are already stored, so
    // changing the header can't write a one-sided voucher past the check in SaveLines.
    if (!t || !SaveLines())
        return;
    CTDirectoryModifyDlg dlg(this);
    dlg.m_lAutoId = t->lAutoId;
    dlg.m_strNumber = t->strTranId;
    dlg.m_strDigest = t->strDigest;
    // The dialog selects the voucher type by name, while the transfer holds its code.
    dlg.m_strSignName = First("SELECT sSignName FROM Sign WHERE sSign = " + CMqCwDB::SQLQuote(t->strSign));
    dlg.m_nDocu = t->nDocu;
    dlg.m_nInterval = DirectoryIndex(t->nInterval);
    if (dlg.DoModal() != IDOK)
        return;
    // The new values go into a copy, lines included. If Replace fails, the transfer in memory
    // stays as it was.
    CTransfer changed = *t;
    changed.strTranId = dlg.m_strNumber;
    changed.strDigest = dlg.m_strDigest;
    changed.strSign = dlg.m_strSign;
    changed.nDocu = static_cast<short>(dlg.m_nDocu);
    changed.nInterval = DirectoryInterval(dlg.m_nInterval);
    CTransferStore store(g_pDB);
    if (!store.Replace(changed)) {
        AfxMessageBox(store.Error(), MB_OK | MB_ICONINFORMATION);
        return;
    }
    *t = changed;
    // Replaces the text at the same position in both lists, so their index still matches
    // m_transfers without a reload. Deleting the selected item loses the selection, which
    // ShowTransfer restores.
    m_cbNumbers.DeleteString(m_nCurrent);
    m_cbNumbers.InsertString(m_nCurrent, changed.strTranId);
    m_cbDigests.DeleteString(m_nCurrent);
    m_cbDigests.InsertString(m_nCurrent, changed.strDigest);
    ShowTransfer(m_nCurrent);
}

// Pending lines are not saved, since they disappear with the transfer; the reload then resets the
// change flag and shows the first one left.
void CTDefineSelfDlg::OnDeleteTransfer()
{
    CTransfer* t = Current();
    if (!t || ::MessageBox(m_hWnd, "真的删除本张凭证!", "删除凭证", MB_YESNO | MB_ICONINFORMATION) != IDYES)
        return;
    CTransferStore store(g_pDB);
    if (!store.Delete(t->lAutoId)) {
        AfxMessageBox(store.Error(), MB_OK | MB_ICONINFORMATION);
        return;
    }
    LoadTransfers();
}

// Runs the account dialog and then the field dialog. The line is written only after both were
// confirmed, so cancelling either leaves it untouched. Its own lId is not changed.
bool CTDefineSelfDlg::EditLine(CTransferLine& line, bool bNew)
{
    CTEntryCodeDlg code(this);
    if (!bNew) {
        std::vector<std::vector<CString>> rows;
        Rows("SELECT sCode FROM Code WHERE lId = " + Num(line.lCodeId), rows);
        code.m_strCode = rows.empty() ? CString() : rows[0][0];
        code.m_lCodeId = line.lCodeId;
    }
    if (code.DoModal() != IDOK)
        return false;
    CTSelfEntryDlg entry(this);
    // The account from the first dialog, which may differ from the one the line had; the field
    // dialog closes and empties what the new account doesn't support.
    entry.m_lCodeId = code.m_lCodeId;
    if (!bNew) {
        entry.m_strDigest = line.strDigest;
        entry.m_nDirect = line.bDirect ? 0 : 1;
        entry.m_strFormula = line.strFormula;
        entry.m_strFgnFormula = line.strFgnFormula;
        entry.m_strNumFormula = line.strAmtFormula;
        // The field dialog works with names, so stored ids are turned into names here and back
        // into ids by its OnOK.
        if (line.lDeptId)
            entry.m_strDept = First("SELECT sDeptName FROM Dept WHERE lDeptId = " + Num(line.lDeptId));
        if (line.lItemId) {
            // Uses the line's old account, because the stored item id belongs to that account's
            // project table. If the account was changed, the name is then checked against the new
            // account's table on OK.
            const CString table = ProjectTableOf(line.lCodeId);
            if (!table.IsEmpty())
                entry.m_strItem = First("SELECT Field1 FROM " + table + " WHERE lId = " + Num(line.lItemId));
        }
    }
    if (entry.DoModal() != IDOK)
        return false;
    line.lCodeId = code.m_lCodeId;
    line.strDigest = entry.m_strDigest;
    line.lDeptId = entry.m_lDeptId;
    line.lItemId = entry.m_lItemId;
    line.bDirect = entry.m_nDirect == 0;
    line.strFormula = entry.m_strFormula;
    line.strFgnFormula = entry.m_strFgnFormula;
    line.strAmtFormula = entry.m_strNumFormula;
    return true;
}

void CTDefineSelfDlg::OnAddLine()
{
    CTransfer* t = Current();
    if (!t)
        return;
    CTransferLine line;
    if (!EditLine(line, true))
        return;
    // Changed in memory only. SaveLines writes it when the user leaves the transfer, so a debit
    // line can be entered before its credit line.
    t->lines.push_back(line);
    m_bChanged = true;
    ShowLines();
    EnableTools();
}

void CTDefineSelfDlg::OnDblClickSheet(LONG nRow, LONG nCol)
{
    CTransfer* t = Current();
    // Clicks on headings and outside the lines are ignored, and so is the hidden row of a transfer
    // without lines.
    if (!t || nRow < 1 || nCol < 1 || nRow > static_cast<LONG>(t->lines.size()) || m_sheet.GetRowHidden(1))
        return;
    // A copy is edited and put back only after confirmation.
    CTransferLine line = t->lines[static_cast<size_t>(nRow - 1)];
    if (!EditLine(line, false))
        return;
    t->lines[static_cast<size_t>(nRow - 1)] = line;
    m_bChanged = true;
    ShowLines();
}

void CTDefineSelfDlg::OnDeleteLines()
{
    CTransfer* t = Current();
    if (!t || t->lines.empty())
        return;
    CTDeleteEntryDlg dlg(this);
    if (dlg.DoModal() != IDOK || AfxMessageBox("真的要删除吗?", MB_YESNO | MB_ICONINFORMATION) != IDYES)
        return;
    if (dlg.m_nWhat == 0) {
        // "Current" means the row of the sheet's cursor. It counts from 1, hence the range check
        // and the row - 1 when erasing.
        const LONG row = m_sheet.GetRow();
        if (row < 1 || row > static_cast<LONG>(t->lines.size()))
            return;
        t->lines.erase(t->lines.begin() + (row - 1));
    } else {
        CString code = dlg.m_strCode;
        code.TrimLeft();
        if (code.IsEmpty())
            return;
        const CString id = First("SELECT lId FROM Code WHERE sCode = " + CMqCwDB::SQLQuote(code));
        const LONG lId = std::atol(id);
        // Removes every line on this account, not just one, and keeps the others in order.
        std::erase_if(t->lines, [lId](const CTransferLine& l) { return l.lCodeId == lId; });
    }
    m_bChanged = true;
    ShowLines();
    EnableTools();
}

// Changes only the display, so m_bChanged is left alone. ShowLines and Print follow m_bNames
// afterwards.
void CTDefineSelfDlg::OnToggle()
{
    m_bNames = !m_bNames;
    const CTransfer* t = Current();
    if (!t)
        return;
    for (LONG r = 1; r <= static_cast<LONG>(t->lines.size()); ++r)
        m_sheet.SetTextRC(r, col::kCode, m_sheet.GetTextRC(r, m_bNames ? col::kCodeName : col::kCodeText));
}

// The shown transfer through print layout 24 and "TdfSelf.rpn": the sheet's
// columns, the second titled as the sheet shows it, under two lines of the
// transfer's header.
int CTDefineSelfDlg::Print(int bPreview)
{
    const CTransfer* t = Current();
    if (!t || !SelectYear())
        return 0;
    CPrintLayout layout;
    if (!ReadPrintLayout(24, layout))
        return 0;
    CPrintList list;
    list.pszTemplate = "TdfSelf.rpn";
    list.sTitle = layout.strTitle;
    list.titles = layout.titles;
    list.widths = layout.widths;
    list.nPaper = layout.nPaper;
    list.nOrientation = layout.bPortrait ? 1 : 2;
    if (list.titles.size() > 1)
        list.titles[1] = m_bNames ? "科目名称" : "科目编码";
    // Without lines the sheet still has its one hidden row, which must not be printed as a line.
    const LONG rows = m_sheet.GetRowHidden(1) ? 0 : m_sheet.GetMaxRow();
    // The cells go in row by row, as many per row as the layout has titles: with 8 titles, row 2
    // starts at cells[8]. The titles must therefore follow the order of the sheet's columns.
    for (LONG r = 1; r <= rows; ++r)
        for (size_t c = 1; c <= list.titles.size(); ++c)
            list.cells.push_back(m_sheet.GetTextRC(r, static_cast<LONG>(c)));
    // A transfer without lines is printed with one blank row.
    if (rows == 0)
        list.cells.resize(list.titles.size());
    list.colAligns = {{4, 1}};
    CString sign, user, head1, head2;
    // The labels already hold the names that ShowTransfer looked up, so they are read back instead
    // of being queried again.
    GetDlgItemText(IDC_SIGN, sign);
    GetDlgItemText(IDC_USER, user);
    head1.Format("转帐序号：%s    转帐摘要：%s    凭证类别：%s", t->strTranId.GetString(), t->strDigest.GetString(),
                 sign.GetString());
    head2.Format("发生频度：%s    附单据数：%d    定义人：%s", IntervalText(t->nInterval), t->nDocu, user.GetString());
    list.headLefts = {{1, head1}, {3, head2}};
    return PrintList(list, bPreview, this);
}

// The window closes only if SaveLines agrees; a voucher with lines on one side only keeps it open
// until it is corrected.
void CTDefineSelfDlg::OnExit()
{
    if (SaveLines())
        EndDialog(IDOK);
}

namespace {

int RunDefineSelf()
{
    CTDefineSelfDlg dlg(nullptr);
    return static_cast<int>(dlg.DoModal());
}

// The constructor of this static object runs when the module is loaded and ties the window id to
// RunDefineSelf, so nothing in this file calls that function directly.
const CTermDealWindowRegistrar s_self(TermDealWindow::DefineSelf, &RunDefineSelf);

}  // namespace

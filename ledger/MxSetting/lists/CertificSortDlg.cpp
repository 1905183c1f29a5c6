// The voucher-category window: template 983, the list of Sign rows, the add,
// change and delete rules with the restriction checks, under the locks
// "Code" (shared) and "Sign" (exclusive); the list printed through print
// layout 5; and the first-level account list that fills the restriction.
#include "CertificSortDlg.h"

#include <cstring>
#include <string>
#include <utility>
#include <vector>

#include "AboutDlg.h"
#include "AccountReport.h"
#include "BaseCommands.h"
#include "Controls.h"
#include "GetData.h"
#include "InitComboFun.h"
#include "ListSupport.h"
#include "MqCwDB.h"
#include "MxCodePage.h"
#include "MxLibrary.h"
#include "MxMessageBox.h"
#include "MxbaseGlobals.h"
#include "MxOnce.h"
#include "UiResource.h"

namespace {

// These controls have meaning only for a restricted category. EnableRestriction switches them as
// one group, so a control added to the restriction part of the window belongs here too or it stays
// enabled when the box is cleared.
constexpr UINT kRestrictionControls[] = {
    CCertificSortDlg::IDC_DEBIT, CCertificSortDlg::IDC_CREDIT, CCertificSortDlg::IDC_NEITHER,
    CCertificSortDlg::IDC_PICK1, CCertificSortDlg::IDC_PICK2, CCertificSortDlg::IDC_LABEL1,
    CCertificSortDlg::IDC_LABEL2, CCertificSortDlg::IDC_ACCOUNT1, CCertificSortDlg::IDC_ACCOUNT2};

// Both dialog constructors in this file call this. FirstCall lets the first call through and later
// ones return at once, so the two templates are added a single time, before either dialog is
// shown.
void RegisterTemplates()
{
    if (!mx::FirstCall([] {}))
        return;
    mx::setting::RegisterListPictures();
    HINSTANCE h = MX_THIS_MODULE();
    DLGTEMPLATEDATA d;
    d.nID = CCertificSortDlg::IDD;
    d.dwStyle |= DS_CENTER;
    d.cx = 320;
    d.cy = 200;
    d.lpszCaption = "凭证类别";
    // The order of the three radio buttons matters. DDX_Radio starts at IDC_DEBIT, which carries
    // WS_GROUP, and numbers the buttons in sequence: debit 0, credit 1, neither 2. The stored
    // byLimit is that index plus one, so reordering them would change the meaning of saved rows.
    d.items = {
        DlgControl("", CCertificSortDlg::IDC_LIST, WC_TREEVIEW,
                   TVS_HASLINES | TVS_SHOWSELALWAYS | WS_BORDER | WS_TABSTOP | WS_VISIBLE, 8, 36, 120, 156),
        DlgLText("类别", IDC_STATIC, 140, 40, 30, 10),
        DlgEditText(CCertificSortDlg::IDC_CODE, 172, 38, 30, 12),
        DlgLText("名称", IDC_STATIC, 210, 40, 24, 10),
        DlgEditText(CCertificSortDlg::IDC_NAME, 236, 38, 76, 12),
        DlgCheckBox("限制", CCertificSortDlg::IDC_LIMIT, 140, 60, 40, 12, WS_TABSTOP),
        DlgAutoRadio("借方必有", CCertificSortDlg::IDC_DEBIT, 150, 76, 60, 12, WS_GROUP | WS_TABSTOP),
        DlgAutoRadio("贷方必有", CCertificSortDlg::IDC_CREDIT, 150, 90, 60, 12),
        DlgAutoRadio("借贷必无", CCertificSortDlg::IDC_NEITHER, 150, 104, 60, 12),
        DlgLText("科目一", CCertificSortDlg::IDC_LABEL1, 220, 78, 30, 10),
        DlgEditText(CCertificSortDlg::IDC_ACCOUNT1, 250, 76, 46, 12),
        DlgPushButton("…", CCertificSortDlg::IDC_PICK1, 298, 76, 14, 12),
        DlgLText("科目二", CCertificSortDlg::IDC_LABEL2, 220, 96, 30, 10),
        DlgEditText(CCertificSortDlg::IDC_ACCOUNT2, 250, 94, 46, 12),
        DlgPushButton("…", CCertificSortDlg::IDC_PICK2, 298, 94, 14, 12),
        DlgControl("", CCertificSortDlg::IDC_INUSE, "STATIC", SS_BITMAP, 140, 130, 30, 14),
        DlgDefPushButton("确定", CCertificSortDlg::IDC_SAVE, 262, 178, 50, 14, WS_TABSTOP),
    };
    mx::ui::AddDialogTemplate(h, d);

    DLGTEMPLATEDATA f;
    f.nID = CFirstLevelCodeDlg::IDD;
    f.cx = 140;
    f.cy = 150;
    f.lpszCaption = "一级科目";
    f.items = {
        DlgListBox(CFirstLevelCodeDlg::IDC_CODES, 6, 6, 128, 118, LBS_NOTIFY | WS_VSCROLL | WS_BORDER | WS_TABSTOP),
        DlgDefPushButton("确定", IDOK, 24, 130, 44, 14, WS_TABSTOP),
        DlgPushButton("取消", IDCANCEL, 76, 130, 44, 14, WS_TABSTOP),
    };
    mx::ui::AddDialogTemplate(h, f);
}

// A category counts as used when its code stands in the sSign column of one of these three tables.
// The answer drives the in-use mark and blocks both a change of code and a deletion.
bool CategoryInUse(const CString& code)
{
    return mx::setting::ValueInUse({{"UnregMain", "sSign"}, {"RegMain", "sSign"}, {"AutoMain", "sSign"}}, code);
}

// Returns true when at least one Sign row matches the condition. False covers both an empty result
// and a query that returned an error. The buffer is released only if rows came back.
bool SignRowWhere(const CString& where)
{
    _SignInfo** rows = nullptr;
    LONG n = 0;
    const bool found = g_pDB->Sign_GetInfo(rows, n, where) == 0 && n > 0;
    if (n > 0)
        g_pDB->Sign_ReleaseAllBuffer();
    return found;
}

// Accepts a code only if it exists in the account table with grade 1, so a sub-account is refused
// even though its code exists. The code is typed by the user and therefore goes through SQLQuote
// before it enters the condition.
bool FirstLevelAccount(const CString& code)
{
    CString where;
    where.Format("sCode = %s AND byGrade = 1", CMqCwDB::SQLQuote(code).GetString());
    _CodeInfo** rows = nullptr;
    LONG n = 0;
    const bool found = g_pDB->Code_GetInfo(rows, n, where) == 0 && n > 0;
    if (n > 0)
        g_pDB->Code_ReleaseAllBuffer();
    return found;
}

// Folds ASCII letters only, so "a1" becomes "A1". OnSave applies it before the duplicate check so
// that codes are compared and stored in one case.
CString Upper(const CString& s)
{
    std::string t(s.GetString());
    mx::MakeUpperAscii(t);
    return CString(t.c_str());
}

}  // namespace

BEGIN_MESSAGE_MAP(CCertificSortDlg, mx::setting::CSettingListDlg)
ON_EN_CHANGE(CCertificSortDlg::IDC_CODE, OnCodeChanged)
ON_EN_CHANGE(CCertificSortDlg::IDC_NAME, OnNameChanged)
ON_EN_CHANGE(CCertificSortDlg::IDC_ACCOUNT1, OnAccountChanged)
ON_EN_CHANGE(CCertificSortDlg::IDC_ACCOUNT2, OnAccountChanged)
ON_BN_CLICKED(CCertificSortDlg::IDC_DEBIT, OnRadioDebit)
ON_BN_CLICKED(CCertificSortDlg::IDC_CREDIT, OnRadioCredit)
ON_BN_CLICKED(CCertificSortDlg::IDC_NEITHER, OnRadioNeither)
ON_BN_CLICKED(CCertificSortDlg::IDC_LIMIT, OnLimitClicked)
ON_BN_CLICKED(CCertificSortDlg::IDC_PICK1, OnPick1)
ON_BN_CLICKED(CCertificSortDlg::IDC_PICK2, OnPick2)
ON_BN_CLICKED(CCertificSortDlg::IDC_SAVE, OnSave)
END_MESSAGE_MAP()

CCertificSortDlg::CCertificSortDlg(CWnd* pParent) : CSettingListDlg(IDD, IDCANCEL, pParent) { RegisterTemplates(); }

// Reloads the category table that CGetData keeps for the open database, so that edits made here
// reach its readers. It runs on every close, with or without a save, and is skipped when no
// database name is set.
CCertificSortDlg::~CCertificSortDlg()
{
    if (g_lpszMqZwDBName)
        CGetData::LoadSignMemoryMapTable(g_lpszMqZwDBName);
}

// UpdateData(TRUE) overwrites all six members from the controls. A handler that sets one of them
// must do so after the pull and then show it, or the next pull brings the old screen value back.
void CCertificSortDlg::DoDataExchange(CDataExchange* pDX)
{
    CSettingListDlg::DoDataExchange(pDX);
    DDX_Text(pDX, IDC_CODE, m_strCode);
    DDX_Text(pDX, IDC_NAME, m_strName);
    DDX_Text(pDX, IDC_ACCOUNT1, m_strAccount1);
    DDX_Text(pDX, IDC_ACCOUNT2, m_strAccount2);
    DDX_Check(pDX, IDC_LIMIT, m_bRestricted);
    DDX_Radio(pDX, IDC_DEBIT, m_nRadio);
}

BOOL CCertificSortDlg::OnInitDialog()
{
    InitListFrame();
    const char* grade = CGetData::m_pzAccountMInfo ? CGetData::m_pzAccountMInfo->sGrade : "";
    // The first character of the grade string is the length of a first-level account code. With
    // '3' the account fields accept three characters; a missing account record, '0' or a non-digit
    // falls back to 4.
    m_nFirstLength = grade[0] >= '1' && grade[0] <= '9' ? grade[0] - '0' : 4;
    static_cast<CEdit*>(GetDlgItem(IDC_CODE))->LimitText(2);
    static_cast<CEdit*>(GetDlgItem(IDC_NAME))->LimitText(16);
    for (UINT id : {UINT(IDC_ACCOUNT1), UINT(IDC_ACCOUNT2)})
        static_cast<CEdit*>(GetDlgItem(static_cast<int>(id)))->LimitText(m_nFirstLength);

    _SignInfo** rows = nullptr;
    LONG n = 0;
    // The test order matters: the rows are read only once the year has been selected. A failed
    // selection, a failed query and an empty table all end the same way, with the window opening
    // ready to add a category.
    if (!mx::setting::SelectYear() || g_pDB->Sign_GetInfo(rows, n, "") != 0 || n == 0) {
        if (n > 0)
            g_pDB->Sign_ReleaseAllBuffer();
        OnAdd();
        return TRUE;
    }
    for (LONG i = 0; i < n; ++i) {
        CString text = CString(rows[i]->sSign) + " " + rows[i]->sSignName;
        // The row's lId travels as the item's data. ShowSelected and OnDelete turn it back into
        // the key of the database row, so each item inserted into this list must carry it.
        m_list.InsertRootItem(const_cast<char*>(text.GetString()), static_cast<ULONG>(rows[i]->lId));
    }
    g_pDB->Sign_ReleaseAllBuffer();
    m_list.SelectItem(m_list.GetRootItem());
    ShowSelected();
    EnableRestriction();
    return TRUE;
}

// Enter only pulls the data; Escape ends the window.
void CCertificSortDlg::OnOK() { UpdateData(TRUE); }
void CCertificSortDlg::OnCancel() { EndDialog(IDCANCEL); }

// Reads m_bRestricted, not the check box itself, so callers have to bring the member up to date
// first.
void CCertificSortDlg::EnableRestriction()
{
    for (UINT id : kRestrictionControls)
        if (CWnd* w = GetDlgItem(static_cast<int>(id)))
            w->EnableWindow(m_bRestricted);
}

// Save is available only when something has been edited and both code and name are filled in. It
// looks at the members, so the handlers pull the edit text before calling it.
void CCertificSortDlg::UpdateSave()
{
    if (CWnd* w = GetDlgItem(IDC_SAVE))
        w->EnableWindow(m_nEditState != 0 && !m_strCode.IsEmpty() && !m_strName.IsEmpty());
}

// Loads the selected category from the database, not from the list text, and so drops unsaved
// typing. With no selection or no database the fields stay as they were.
void CCertificSortDlg::ShowSelected()
{
    HTREEITEM item = m_list.GetSelectedItem();
    if (!item || !g_pDB)
        return;
    GetDlgItem(IDC_SAVE)->EnableWindow(FALSE);
    _SignInfo* row = nullptr;
    if (g_pDB->Sign_GetInfo(row, static_cast<LONG>(m_list.GetItemData(item))) != 0 || !row) {
        g_pDB->Sign_ReleaseAllBuffer();
        return;
    }
    m_bRestricted = row->byLimit != 0;
    // Maps the stored 1 to 3 onto radio index 0 to 2, so byLimit 2 checks the credit button. An
    // unrestricted row (0) leaves the index at its previous value, which does not show as a choice
    // because the radios are disabled.
    if (row->byLimit >= 1 && row->byLimit <= 3)
        m_nRadio = row->byLimit - 1;
    // m_strCode follows the typing from here on, while m_strLastCode keeps the stored code.
    // SaveChange needs the stored one to find the row and to tell whether the code was changed.
    m_strCode = m_strLastCode = row->sSign;
    m_strName = m_strLastName = row->sSignName;
    m_strAccount1 = row->sLimitCode1;
    m_strAccount2 = row->sLimitCode2;
    // The row belongs to the database object's buffer, so it may not be read after this release;
    // everything needed was copied into members above.
    g_pDB->Sign_ReleaseAllBuffer();
    EnableRestriction();
    ShowInUse(CategoryInUse(m_strCode));
    Push();
}

// Removes leading spaces while the user types, so " 01" becomes "01". Trailing spaces are left
// alone, since a name may be about to continue after one.
void CCertificSortDlg::TrimLeading(UINT nID)
{
    CString text;
    GetDlgItemText(static_cast<int>(nID), text);
    CString trimmed = text;
    trimmed.TrimLeft(' ');
    if (trimmed != text) {
        // SetDlgItemText raises EN_CHANGE again before it returns. The flag makes the change
        // handlers ignore that echo, which would otherwise re-enter them. Writing only when the
        // text differs also keeps the caret from jumping on each keystroke.
        m_bPushing = TRUE;
        SetDlgItemText(static_cast<int>(nID), trimmed);
        m_bPushing = FALSE;
    }
}

void CCertificSortDlg::OnCodeChanged()
{
    if (m_bPushing)
        return;
    // This overwrites the 1 set by OnAdd as well. That does not turn an add into a change, because
    // OnSave decides by m_bAddMode; for the Save button any non-zero state is enough.
    m_nEditState = 2;
    TrimLeading(IDC_CODE);
    UpdateData(TRUE);
    UpdateSave();
}

void CCertificSortDlg::OnNameChanged()
{
    if (m_bPushing)
        return;
    m_nEditState = 2;
    TrimLeading(IDC_NAME);
    UpdateData(TRUE);
    UpdateSave();
}

// Sets the index directly from the clicked button, in the same 0 to 2 numbering that DDX_Radio
// uses.
void CCertificSortDlg::OnRadio(UINT nID)
{
    m_nEditState = 2;
    m_nRadio = nID == IDC_DEBIT ? 0 : nID == IDC_CREDIT ? 1
                                                        : 2;
    UpdateSave();
}
void CCertificSortDlg::OnRadioDebit() { OnRadio(IDC_DEBIT); }
void CCertificSortDlg::OnRadioCredit() { OnRadio(IDC_CREDIT); }
void CCertificSortDlg::OnRadioNeither() { OnRadio(IDC_NEITHER); }

void CCertificSortDlg::OnLimitClicked()
{
    // The pull has to come first: it fetches the new state of the check box, but also the old
    // account texts. Emptying the accounts before it would have them filled again from the screen.
    UpdateData(TRUE);
    m_nEditState = 2;
    m_strAccount1.Empty();
    m_strAccount2.Empty();
    Push();
    EnableRestriction();
    UpdateSave();
}

void CCertificSortDlg::OnAccountChanged()
{
    if (m_bPushing)
        return;
    UpdateData(TRUE);
    if (m_nEditState == 0)
        m_nEditState = 2;
    UpdateSave();
}

// Shared by both pick buttons; target is the member behind the matching edit field. A cancelled
// pick leaves it unchanged.
void CCertificSortDlg::Pick(UINT nButton, CString& target)
{
    UpdateSave();
    // Takes over what is typed in the other fields before the list opens, since Push below shows
    // the members again. It must precede the assignment to target, which it would otherwise
    // overwrite.
    UpdateData(TRUE);
    CRect rc;
    GetDlgItem(static_cast<int>(nButton))->GetWindowRect(&rc);
    CFirstLevelCodeDlg dlg(rc.TopLeft(), nullptr);
    if (dlg.DoModal() == IDOK) {
        target = dlg.m_strCode;
        if (m_nEditState == 0)
            m_nEditState = 2;
    }
    Push();
    UpdateSave();
}

void CCertificSortDlg::OnPick1() { Pick(IDC_PICK1, m_strAccount1); }
void CCertificSortDlg::OnPick2() { Pick(IDC_PICK2, m_strAccount2); }

// Also entered without a user command, when the window opens on an empty table and when the last
// category has been deleted. The radio index is not reset here.
void CCertificSortDlg::OnAdd()
{
    m_strCode.Empty();
    m_strName.Empty();
    m_strAccount1.Empty();
    m_strAccount2.Empty();
    m_bRestricted = FALSE;
    m_bAddMode = TRUE;
    GetDlgItem(IDC_SAVE)->EnableWindow(FALSE);
    EnableRestriction();
    m_nEditState = 1;
    Push();
    GetDlgItem(IDC_CODE)->EnableWindow(TRUE);
    GotoDlgCtrl(GetDlgItem(IDC_CODE));
}

// Returns the byLimit value to store, 1 to 3, or 0 when the restriction is refused, in which case
// the callers write nothing. With the neither button checked, index 2 gives 3.
int CCertificSortDlg::CheckRestriction()
{
    if (m_strAccount1.IsEmpty() && m_strAccount2.IsEmpty()) {
        MessageBox("请输入限制科目", nullptr, MB_OK | MB_ICONINFORMATION);
        GotoDlgCtrl(GetDlgItem(IDC_ACCOUNT1));
        return 0;
    }
    // Only two blank fields are caught above, so a single blank one is looked up like any other
    // code. Each code is paired with its control, which puts the focus on the field that failed.
    for (auto [code, id] : {std::pair{m_strAccount1, UINT(IDC_ACCOUNT1)}, std::pair{m_strAccount2, UINT(IDC_ACCOUNT2)}})
        if (!FirstLevelAccount(code)) {
            MessageBox("非法科目", nullptr, MB_OK | MB_ICONINFORMATION);
            GotoDlgCtrl(GetDlgItem(static_cast<int>(id)));
            return 0;
        }
    if (m_strAccount1 == m_strAccount2) {
        MessageBox("科目不能重复", nullptr, MB_OK | MB_ICONINFORMATION);
        return 0;
    }
    return m_nRadio + 1;
}

void CCertificSortDlg::OnSave()
{
    {
        // The lock object lives until the inner block closes, so the duplicate and in-use checks
        // and the write that follows them run under the same locks. A refusal returns before the
        // reset below, leaving add mode and edit state as they were for another try.
        mx::setting::CListLock lock("Code", 1, "Sign", 2);
        if (!lock.Held()) {
            MessageBox(mx::setting::LockRefusedText(), nullptr, MB_OK | MB_ICONINFORMATION);
            return;
        }
        UpdateData(TRUE);
        m_strCode = Upper(m_strCode);
        // The upper-case code has to reach the edit field now, because SaveNew and SaveChange both
        // pull the controls again and would bring the lower-case text back.
        Push();
        if (!mx::setting::SelectYear())
            return;
        if (m_bAddMode)
            SaveNew();
        else
            SaveChange();
    }
    m_bAddMode = FALSE;
    m_nEditState = 0;
    UpdateSave();
    m_list.Invalidate();
}

void CCertificSortDlg::SaveNew()
{
    UpdateData(TRUE);
    CString where;
    where.Format("sSign = %s", CMqCwDB::SQLQuote(m_strCode).GetString());
    if (SignRowWhere(where)) {
        ::MessageBeep(MB_ICONINFORMATION);
        MessageBox("类别号重复，\n\n请重新输入。", nullptr, MB_OK | MB_ICONINFORMATION);
        GotoDlgCtrl(GetDlgItem(IDC_CODE));
        return;
    }
    // Starting from zeros makes an unrestricted category complete as it is: byLimit 0 and two
    // empty account codes.
    _SignInfo row{};
    if (m_bRestricted) {
        const int kind = CheckRestriction();
        if (kind == 0)
            return;
        row.byLimit = static_cast<BYTE>(kind);
        mx::setting::CopyField(row.sLimitCode1, sizeof row.sLimitCode1, m_strAccount1);
        mx::setting::CopyField(row.sLimitCode2, sizeof row.sLimitCode2, m_strAccount2);
    }
    mx::setting::CopyField(row.sSign, sizeof row.sSign, m_strCode);
    mx::setting::CopyField(row.sSignName, sizeof row.sSignName, m_strName);
    LONG id = 0;
    if (g_pDB->Sign_AddNew(&row, id) != 0)
        return;
    CString text = m_strCode + " " + m_strName;
    // Sign_AddNew hands back the new row's id, which becomes the item data, so the entry can be
    // shown or deleted without reading the list again.
    HTREEITEM item = m_list.InsertRootItem(const_cast<char*>(text.GetString()), static_cast<ULONG>(id));
    m_list.SelectItem(item);
    GetDlgItem(IDC_SAVE)->EnableWindow(FALSE);
    Push();
}

void CCertificSortDlg::SaveChange()
{
    UpdateData(TRUE);
    HTREEITEM item = m_list.GetSelectedItem();
    if (!item)
        return;
    if (SignIsExist(m_strLastCode))
        return;
    // Rows in the other tables refer to the category by its code, so a used code is frozen and the
    // old one is put back on screen. Name and restriction of a used category can still be changed.
    if (m_strCode != m_strLastCode && CategoryInUse(m_strLastCode)) {
        MessageBox("凭证类别已使用,不能再修改!", nullptr, MB_OK | MB_ICONINFORMATION);
        m_strCode = m_strLastCode;
        Push();
        return;
    }
    // The second condition keeps the category from colliding with itself. Saving "01" unchanged
    // asks for sSign = '01' AND sSign <> '01', which matches nothing; renaming "01" to "02" finds
    // another row that already has "02".
    CString where;
    where.Format("sSign = %s AND sSign <> %s", CMqCwDB::SQLQuote(m_strCode).GetString(),
                 CMqCwDB::SQLQuote(m_strLastCode).GetString());
    if (SignRowWhere(where)) {
        ::MessageBeep(MB_ICONINFORMATION);
        MessageBox("类别号重复，\n\n请重新输入。", nullptr, MB_OK | MB_ICONINFORMATION);
        GotoDlgCtrl(GetDlgItem(IDC_CODE));
        return;
    }
    where.Format("sSign = %s", CMqCwDB::SQLQuote(m_strLastCode).GetString());
    _SignInfo** rows = nullptr;
    LONG n = 0;
    if (g_pDB->Sign_GetInfo(rows, n, where) != 0 || n == 0) {
        if (n > 0)
            g_pDB->Sign_ReleaseAllBuffer();
        return;
    }
    // Copied by value because the buffer is released on the next line. Starting from the stored
    // row also keeps its lId and the columns this window does not edit when the whole record is
    // written back.
    _SignInfo row = *rows[0];
    g_pDB->Sign_ReleaseAllBuffer();
    if (m_bRestricted) {
        const int kind = CheckRestriction();
        if (kind == 0)
            return;
        row.byLimit = static_cast<BYTE>(kind);
    } else {
        // Clearing the restriction also blanks both accounts, so no leftover codes are written
        // with byLimit 0.
        row.byLimit = 0;
        m_strAccount1.Empty();
        m_strAccount2.Empty();
        Push();
    }
    m_strCode.TrimLeft();
    m_strCode.TrimRight();
    m_strName.TrimLeft();
    m_strName.TrimRight();
    Push();
    mx::setting::CopyField(row.sSign, sizeof row.sSign, m_strCode);
    mx::setting::CopyField(row.sSignName, sizeof row.sSignName, m_strName);
    mx::setting::CopyField(row.sLimitCode1, sizeof row.sLimitCode1, m_strAccount1);
    mx::setting::CopyField(row.sLimitCode2, sizeof row.sLimitCode2, m_strAccount2);
    if (g_pDB->Sign_Edit(&row) != 0)
        return;
    m_list.SetItemText(item, m_strCode + " " + m_strName);
    // Moved on only after the edit succeeded. Until then these two must describe the row as
    // stored, since the next save searches by the old code.
    m_strLastCode = m_strCode;
    m_strLastName = m_strName;
    GetDlgItem(IDC_SAVE)->EnableWindow(FALSE);
}

void CCertificSortDlg::OnDelete()
{
    HTREEITEM item = m_list.GetSelectedItem();
    if (!item) {
        MessageBox("请选择要删除的凭证类别", nullptr, MB_OK | MB_ICONINFORMATION);
        return;
    }
    CString ask;
    // Asks with the stored code and name, not with text being typed, because the stored row is
    // what gets deleted.
    ask.Format("是否删除当前凭证类别？\n\n类别:%s\n\n名称:%s", m_strLastCode.GetString(), m_strLastName.GetString());
    if (MessageBox(ask, nullptr, MB_YESNO | MB_ICONQUESTION) == IDYES) {
        // Taken after the question is answered, so the tables are not locked while the prompt
        // waits. The in-use check below then runs under the lock, together with the deletion.
        mx::setting::CListLock lock("Code", 1, "Sign", 2);
        if (!lock.Held()) {
            MessageBox(mx::setting::LockRefusedText(), nullptr, MB_OK | MB_ICONINFORMATION);
            return;
        }
        if (SignIsExist(m_strLastCode))
            return;
        if (CategoryInUse(m_strLastCode)) {
            MessageBox("凭证类别已使用,不能再修改!", nullptr, MB_OK | MB_ICONINFORMATION);
            return;
        }
        if (g_pDB->Sign_Delete(static_cast<LONG>(m_list.GetItemData(item))) != 0)
            return;
        m_list.DeleteItem(item);
        if (m_list.GetCount() == 0) {
            m_strCode.Empty();
            m_strName.Empty();
            m_strAccount1.Empty();
            m_strAccount2.Empty();
            m_bRestricted = FALSE;
            EnableRestriction();
        }
    }
    // Reached after a deletion and also after the answer No. In both cases the first category is
    // selected and loaded again, so unsaved typing is dropped.
    if (HTREEITEM first = m_list.GetRootItem()) {
        m_list.SelectItem(first);
        ShowSelected();
    }
    m_list.Invalidate();
    if (m_list.GetCount() == 0)
        OnAdd();
    Push();
}

void CCertificSortDlg::Print(int bPreview)
{
    struct Category
    {
        std::string code, name, accounts;
        int kind;
    };
    // The rows are copied into strings of their own, so the database buffer can be released before
    // printing starts. If the year cannot be selected, the list stays empty and is still passed on
    // to the print.
    std::vector<Category> list;
    if (mx::setting::SelectYear()) {
        _SignInfo** rows = nullptr;
        LONG n = 0;
        if (g_pDB->Sign_GetInfo(rows, n, "") == 0) {
            for (LONG i = 0; i < n; ++i)
                list.push_back({rows[i]->sSign, rows[i]->sSignName,
                                std::string(rows[i]->sLimitCode1) + " " + rows[i]->sLimitCode2, rows[i]->byLimit});
            if (n > 0)
                g_pDB->Sign_ReleaseAllBuffer();
        }
    }
    mx::setting::CPrintLayout layout;
    mx::setting::ReadPrintLayout(5, layout);
    // Each row below writes to index 4 at most, so at least five columns must exist even if the
    // stored layout has fewer. Further columns of a longer layout are printed blank.
    while (layout.columns.size() < 5)
        layout.columns.push_back({});
    std::vector<std::string> cells;
    for (const Category& c : list) {
        std::vector<std::string> row(layout.columns.size());
        row[0] = c.code;
        row[1] = c.name;
        if (c.kind >= 1 && c.kind <= 3)
            row[static_cast<std::size_t>(c.kind) + 1] = c.accounts;
        // The cells form one flat list, row after row. Each category must add exactly as many
        // cells as the layout has columns, or the following rows would shift.
        cells.insert(cells.end(), row.begin(), row.end());
    }
    mx::setting::CListPrint how;
    how.nWordAlign = 0;
    how.nAlignCol = 0;
    how.nAlign = 1;
    mx::setting::PrintList(layout, cells, how, bPreview);
}

BEGIN_MESSAGE_MAP(CFirstLevelCodeDlg, CMxQueryDialog)
ON_LBN_DBLCLK(CFirstLevelCodeDlg::IDC_CODES, OnDblClickCodes)
END_MESSAGE_MAP()

CFirstLevelCodeDlg::CFirstLevelCodeDlg(CPoint at, CWnd* pParent) : CMxQueryDialog(IDD, pParent), m_at(at)
{
    RegisterTemplates();
}

BOOL CFirstLevelCodeDlg::OnInitDialog()
{
    CMxQueryDialog::OnInitDialog();
    SetWindowText("一级科目");
    CRect rc;
    GetWindowRect(&rc);
    // The caller passes the pick button's corner in screen coordinates, so the list opens over
    // that button while keeping its own size.
    MoveWindow(m_at.x, m_at.y, rc.Width(), rc.Height());
    auto* box = static_cast<CListBox*>(GetDlgItem(IDC_CODES));
    _CodeInfo** rows = nullptr;
    LONG n = 0;
    // The order comes from the query; the list box is created without LBS_SORT, so AddString
    // appends in that order.
    if (g_pDB && g_pDB->Code_GetInfo(rows, n, "byGrade = 1 ORDER BY sCode") == 0) {
        for (LONG i = 0; i < n; ++i) {
            CString line;
            // OnOK gets the code back by splitting this very text, so the format and SplitListText
            // have to stay in step.
            line.Format("%s  %s", rows[i]->sCode, rows[i]->sCodeName);
            box->AddString(line);
        }
        if (n > 0)
            g_pDB->Code_ReleaseAllBuffer();
    }
    return TRUE;
}

void CFirstLevelCodeDlg::OnOK()
{
    auto* box = static_cast<CListBox*>(GetDlgItem(IDC_CODES));
    const int at = box->GetCurSel();
    // GetCurSel gives -1 when nothing is selected. The dialog then still ends with IDOK and
    // m_strCode keeps the value it had, which Pick copies into its target.
    if (at >= 0) {
        CString line, name;
        box->GetText(at, line);
        mx::setting::SplitListText(line, m_strCode, name);
    }
    EndDialog(IDOK);
}

void CFirstLevelCodeDlg::OnDblClickCodes() { OnOK(); }

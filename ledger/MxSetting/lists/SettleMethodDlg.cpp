// The settlement-methods window: template 1034, the list of Settle rows, the
// add, change and delete rules with their duplicate and usage tests, under
// the locks "Settle" (exclusive) and then the tables that refer to method
// numbers (shared), and the list printed through print layout 35.
#include "SettleMethodDlg.h"

#include <cstring>
#include <string>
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
#include "Report.h"
#include "UiResource.h"

namespace {

constexpr const char* kReferring = "RecpBank RecpEnter UnregMain UnregSub";

void RegisterTemplate()
{
    // Each constructed window comes through here, but the template is added only when FirstCall
    // answers true. The empty lambda has a type of its own, which belongs to this call alone.
    if (!mx::FirstCall([] {}))
        return;
    mx::setting::RegisterListPictures();
    DLGTEMPLATEDATA d;
    d.nID = CSettleMethodDlg::IDD;
    d.dwStyle |= DS_CENTER;
    d.cx = 300;
    d.cy = 190;
    d.lpszCaption = "结算方式";
    d.items = {
        DlgControl("", CSettleMethodDlg::IDC_LIST, WC_TREEVIEW,
                   TVS_HASLINES | TVS_SHOWSELALWAYS | WS_BORDER | WS_TABSTOP | WS_VISIBLE, 8, 36, 130, 146),
        DlgLText("方式号", IDC_STATIC, 150, 40, 40, 10),
        DlgEditText(CSettleMethodDlg::IDC_NUMBER, 192, 38, 40, 12),
        DlgLText("方式名", IDC_STATIC, 150, 60, 40, 10),
        DlgEditText(CSettleMethodDlg::IDC_NAME, 192, 58, 100, 12),
        DlgCheckBox("使用支票登记簿", CSettleMethodDlg::IDC_CHEQUE, 150, 80, 100, 12, WS_TABSTOP),
        DlgDefPushButton("确定", IDOK, 240, 160, 50, 14, WS_TABSTOP),
        DlgControl("", CSettleMethodDlg::IDC_INUSE, "STATIC", SS_BITMAP, 150, 104, 30, 14),
    };
    mx::ui::AddDialogTemplate(MX_THIS_MODULE(), d);
}

// The referring tables hold the method number, not the row id. Callers therefore pass the number
// as it is stored; a number just typed may not be saved yet and says nothing about the old one.
bool MethodInUse(const CString& number)
{
    return mx::setting::ValueInUse({{"UnregSub", "sStlId"}, {"RegSub", "sStlId"}, {"RecpBank", "sNoteMethod"}},
                                   number);
}

// A row of Settle with the column equal to the value.
bool SettleRowWith(const char* column, const CString& value)
{
    // The format puts no quotes round the value, so SQLQuote has to supply them. The column goes
    // in as it is and must be a fixed name, as at both calls.
    CString where;
    where.Format("%s = %s", column, CMqCwDB::SQLQuote(value).GetString());
    _SettleInfo** rows = nullptr;
    LONG n = 0;
    const bool found = g_pDB->Settle_GetInfo(rows, n, where) == 0 && n > 0;
    if (n > 0)
        g_pDB->Settle_ReleaseAllBuffer();
    return found;
}

}  // namespace

BEGIN_MESSAGE_MAP(CSettleMethodDlg, mx::setting::CSettingListDlg)
ON_EN_CHANGE(CSettleMethodDlg::IDC_NUMBER, OnTextChanged)
ON_EN_CHANGE(CSettleMethodDlg::IDC_NAME, OnTextChanged)
ON_BN_CLICKED(CSettleMethodDlg::IDC_CHEQUE, OnChequeClicked)
END_MESSAGE_MAP()

CSettleMethodDlg::CSettleMethodDlg(CWnd* pParent) : CSettingListDlg(IDD, IDOK, pParent) { RegisterTemplate(); }

CSettleMethodDlg::~CSettleMethodDlg()
{
    // Runs however the window was left, whether or not a method changed. Without the name of an
    // open set there is nothing to reload from.
    if (g_lpszMqZwDBName)
        CGetData::LoadSettleMemoryMapTable(g_lpszMqZwDBName);
}

void CSettleMethodDlg::DoDataExchange(CDataExchange* pDX)
{
    CSettingListDlg::DoDataExchange(pDX);
    DDX_Text(pDX, IDC_NUMBER, m_strNumber);
    DDX_Text(pDX, IDC_NAME, m_strName);
    DDX_Check(pDX, IDC_CHEQUE, m_bCheque);
}

BOOL CSettleMethodDlg::OnInitDialog()
{
    InitListFrame();
    // The limits hold for typing, not for text that the code puts into the controls.
    static_cast<CEdit*>(GetDlgItem(IDC_NUMBER))->LimitText(2);
    static_cast<CEdit*>(GetDlgItem(IDC_NAME))->LimitText(24);
    GetDlgItem(IDOK)->EnableWindow(FALSE);

    _SettleInfo** rows = nullptr;
    LONG n = 0;
    // SelectYear is tested first, so no query runs if it fails and n stays 0. A failed selection,
    // a failed query and an empty table all end in the same state, ready to add.
    if (!mx::setting::SelectYear() || g_pDB->Settle_GetInfo(rows, n, "") != 0 || n == 0) {
        if (n > 0)
            g_pDB->Settle_ReleaseAllBuffer();
        // Ready to add, the focus in 方式号 (OnAdd put it there; TRUE would
        // move it to the list, the first tab stop, and the typed number
        // would be lost).
        OnAdd();
        EnableDelete(FALSE);
        return FALSE;
    }
    for (LONG i = 0; i < n; ++i) {
        CString text;
        // The number, a blank and the name make up the row text, as in "01 现金". SplitListText
        // takes it apart again in the duplicate tests and in OnDelete, so SaveNew and SaveChange
        // must build it in the same form. The row id travels as item data.
        text.Format("%s %s", rows[i]->sStlId, rows[i]->sSettle);
        m_list.InsertLeafItem(TVI_ROOT, const_cast<char*>(text.GetString()), static_cast<ULONG>(rows[i]->lId));
    }
    g_pDB->Settle_ReleaseAllBuffer();
    m_list.SelectItem(m_list.GetRootItem());
    ShowSelected();
    return TRUE;
}

// Neither handler calls the base class, so saving leaves the window open for the next method.
void CSettleMethodDlg::OnOK() { OnSave(); }
void CSettleMethodDlg::OnCancel() { Push(); }

void CSettleMethodDlg::ShowInUse(const CString& number) { CSettingListDlg::ShowInUse(MethodInUse(number)); }

void CSettleMethodDlg::ShowSelected()
{
    HTREEITEM item = m_list.GetSelectedItem();
    if (!item || !g_pDB)
        return;
    // Any unfinished add or change is dropped before the row is read, so even a failed read leaves
    // mode 0, in which OnSave stores nothing.
    m_bAddStarted = FALSE;
    m_bEmptied = FALSE;
    m_nMode = 0;
    _SettleInfo* row = nullptr;
    if (g_pDB->Settle_GetInfo(row, static_cast<LONG>(m_list.GetItemData(item))) != 0 || !row) {
        g_pDB->Settle_ReleaseAllBuffer();
        return;
    }
    m_strName = row->sSettle;
    m_strNumber = row->sStlId;
    // The box and its loaded copy are set together, so the change tests start from equality.
    m_bCheque = m_bLoadedCheque = (row->bCheque & 1) ? TRUE : FALSE;
    // The row lies in the database object's buffer; its values must be in the members before this
    // release.
    g_pDB->Settle_ReleaseAllBuffer();
    ShowInUse(m_strNumber);
    // These keep the values as stored. The change tests compare with them, and SaveChange and
    // OnDelete look up usage by the old number even after another has been typed.
    m_strLastNumber = m_strNumber;
    m_strLastName = m_strName;
    GetDlgItem(IDOK)->EnableWindow(FALSE);
    Push();
}

void CSettleMethodDlg::OnTextChanged()
{
    // Filling the controls raises EN_CHANGE too. Reading back halfway, with the number written and
    // the name not yet, would put the old name over m_strName.
    if (m_bPushing)
        return;
    UpdateData(TRUE);
    // An add in progress stays mode 2; otherwise typing turns showing into changing.
    if (!m_bAddStarted)
        m_nMode = 1;
    const bool filled = !m_strNumber.IsEmpty() && !m_strName.IsEmpty();
    const bool changed =
        m_strName != m_strLastName || m_strNumber != m_strLastNumber || m_bCheque != m_bLoadedCheque;
    // After the last method is deleted, the last values still describe it. m_bEmptied lets the
    // same number and name be entered again, which the comparison alone would take for no change.
    GetDlgItem(IDOK)->EnableWindow(filled && (m_bEmptied || changed));
}

void CSettleMethodDlg::OnChequeClicked()
{
    UpdateData(TRUE);
    // While adding, the tick is just read into m_bCheque; the mode stays 2 and the button stays as
    // the text fields left it.
    if (m_bAddStarted)
        return;
    const bool filled = !m_strNumber.IsEmpty() && !m_strName.IsEmpty();
    const bool changed =
        m_strName != m_strLastName || m_strNumber != m_strLastNumber || m_bCheque != m_bLoadedCheque;
    // Ticking and unticking again brings back the loaded value, so the mode returns to 0 and the
    // button goes grey.
    m_nMode = filled && changed ? 1 : 0;
    GetDlgItem(IDOK)->EnableWindow(filled && changed);
}

void CSettleMethodDlg::OnAdd()
{
    // The last number and name are left alone here, which is why OnDelete has to set m_bEmptied
    // after an emptied list.
    m_strNumber.Empty();
    m_strName.Empty();
    m_nMode = 2;
    m_bAddStarted = TRUE;
    m_bCheque = FALSE;
    GetDlgItem(IDOK)->EnableWindow(FALSE);
    Push();
    GotoDlgCtrl(GetDlgItem(IDC_NUMBER));
}

void CSettleMethodDlg::OnSave()
{
    {
        // The block limits the lock's life to the tests and the write, so they run as one step
        // towards other stations and the lock is gone before the focus moves.
        mx::setting::CListLock lock("Settle", 2, kReferring, 1);
        if (!lock.Held()) {
            MessageBox(mx::setting::LockRefusedText(), nullptr, MB_OK | MB_ICONINFORMATION);
            return;
        }
        UpdateData(TRUE);
        if (m_nMode == 0 || m_strNumber.IsEmpty() || m_strName.IsEmpty())
            return;
        // Both calls pass the members by reference: inside SaveNew and SaveChange, number and name
        // change whenever m_strNumber and m_strName do.
        if (m_nMode == 2)
            SaveNew(m_strNumber, m_strName);
        else
            SaveChange(m_strNumber, m_strName);
    }
    GotoDlgCtrl(GetDlgItem(IDC_NUMBER));
}

void CSettleMethodDlg::SaveNew(const CString& number, const CString& name)
{
    if (!mx::setting::SelectYear())
        return;
    bool first = true;
    // The name is tested before the number, row by row, and the first hit decides the message.
    // With "01 现金" and "02 支票" listed, adding 02 现金 stops at the first row with the name message
    // in its 添加 wording; later rows use 增加.
    for (HTREEITEM it = m_list.GetRootItem(); it; it = m_list.GetNextSiblingItem(it), first = false) {
        CString code, label;
        mx::setting::SplitListText(m_list.GetItemText(it), code, label);
        const char* said = nullptr;
        if (label == name)
            said = first ? "结算方式重复,不能添加!" : "结算方式重复,不能增加!";
        else if (code == number)
            said = first ? "结算方式号重复,不能添加!" : "结算方式号重复,不能增加!";
        if (said) {
            MessageBox(said, nullptr, MB_OK | MB_ICONINFORMATION);
            return;
        }
    }
    // The list knows the rows read at opening and this window's own changes. The table is asked as
    // well, to catch a method that another station has added since.
    if (SettleRowWith("sStlId", number)) {
        MessageBox("结算方式号重复,不能增加!", nullptr, MB_OK | MB_ICONINFORMATION);
        return;
    }
    if (SettleRowWith("sSettle", name)) {
        MessageBox("结算方式重复,不能增加!", nullptr, MB_OK | MB_ICONINFORMATION);
        return;
    }
    _SettleInfo row{};
    mx::setting::CopyField(row.sStlId, sizeof row.sStlId, number);
    mx::setting::CopyField(row.sSettle, sizeof row.sSettle, name);
    row.bCheque = m_bCheque ? 1 : 0;
    LONG id = 0;
    // On failure the list, the typed text and mode 2 stay as they are, so the save can be tried
    // again.
    if (g_pDB->Settle_AddNew(&row, id) != 0)
        return;
    CString text;
    text.Format("%s %s", number.GetString(), name.GetString());
    // The new id becomes the item data, by which ShowSelected, SaveChange and OnDelete find the
    // row.
    HTREEITEM item = m_list.InsertLeafItem(TVI_ROOT, const_cast<char*>(text.GetString()), static_cast<ULONG>(id));
    GetDlgItem(IDOK)->EnableWindow(FALSE);
    m_nMode = 0;
    m_bLoadedCheque = m_bCheque;
    m_list.SelectItem(item);
    // Undoes the EnableDelete(FALSE) of an empty list once there is a method to delete.
    if (m_list.GetCount() > 0)
        EnableDelete(TRUE);
}

void CSettleMethodDlg::SaveChange(const CString& number, const CString& name)
{
    m_bAddStarted = FALSE;
    m_bEmptied = FALSE;
    HTREEITEM item = m_list.GetSelectedItem();
    if (!item)
        return;
    const LONG id = static_cast<LONG>(m_list.GetItemData(item));
    if (SettleIsExist(m_strLastNumber))
        return;
    // A used method keeps its number, since other tables refer to it, but its name and cheque flag
    // may still change: 01 现金 can become 01 库存现金, not 03 现金.
    if (number != m_strLastNumber && MethodInUse(m_strLastNumber)) {
        MessageBox("结算方式已使用,不能再修改!", nullptr, MB_OK | MB_ICONINFORMATION);
        m_strName = m_strLastName;
        m_strNumber = m_strLastNumber;
        Push();
        return;
    }
    _SettleInfo* stored = nullptr;
    if (g_pDB->Settle_GetInfo(stored, id) != 0 || !stored) {
        g_pDB->Settle_ReleaseAllBuffer();
        return;
    }
    // Compared with the row as stored now. If nothing differs, the duplicate tests and the write
    // are skipped and only the display is brought up to date. The comparison must come before the
    // release, as stored points into the buffer.
    const bool same = number == stored->sStlId && name == stored->sSettle && (stored->bCheque != 0) == (m_bCheque != 0);
    g_pDB->Settle_ReleaseAllBuffer();
    if (!same) {
        if (!mx::setting::SelectYear())
            return;
        for (HTREEITEM it = m_list.GetRootItem(); it; it = m_list.GetNextSiblingItem(it)) {
            CString code, label;
            mx::setting::SplitListText(m_list.GetItemText(it), code, label);
            const char* said = nullptr;
            // The second condition exempts the method's own row. Changing 02 支票 to 03 支票 meets its
            // own name in the list and passes; changing it to 01 is refused if another row has 01.
            if (label == name && label != m_strLastName)
                said = "结算方式重复,不能修改!";
            else if (code == number && code != m_strLastNumber)
                said = "结算方式号重复,不能修改!";
            if (said) {
                MessageBox(said, nullptr, MB_OK | MB_ICONINFORMATION);
                return;
            }
        }
        _SettleInfo row{};
        // The id names the row to edit, so the number itself can be changed.
        row.lId = id;
        mx::setting::CopyField(row.sStlId, sizeof row.sStlId, number);
        mx::setting::CopyField(row.sSettle, sizeof row.sSettle, name);
        row.bCheque = m_bCheque ? 1 : 0;
        if (g_pDB->Settle_Edit(&row) != 0)
            return;
    }
    CString text;
    text.Format("%s %s", number.GetString(), name.GetString());
    m_list.SetItemText(item, text);
    GetDlgItem(IDOK)->EnableWindow(FALSE);
    m_nMode = 0;
    m_bLoadedCheque = m_bCheque;
    // The selection does not move, so ShowSelected is not called to do this: the saved values
    // become the new basis for the change tests.
    m_strLastName = name;
    m_strLastNumber = number;
}

void CSettleMethodDlg::OnDelete()
{
    HTREEITEM item = m_list.GetSelectedItem();
    if (!item) {
        MessageBox("请选择要删除的结算方式", nullptr, MB_OK | MB_ICONINFORMATION);
        return;
    }
    CString code, name;
    mx::setting::SplitListText(m_list.GetItemText(item), code, name);
    CString ask;
    ask.Format("是否删除当前结算方式号?\n\n结算方式号:%s\n结算方式名:%s", code.GetString(), name.GetString());
    if (MessageBox(ask, nullptr, MB_YESNO | MB_ICONQUESTION) != IDYES)
        return;
    // Taken after the question, so no other station waits while the user decides. The usage test
    // must follow the lock, or a reference could be added in between.
    mx::setting::CListLock lock("Settle", 2, kReferring, 1);
    if (!lock.Held()) {
        MessageBox(mx::setting::LockRefusedText(), nullptr, MB_OK | MB_ICONINFORMATION);
        return;
    }
    if (SettleIsExist(m_strLastNumber))
        return;
    if (MethodInUse(m_strLastNumber)) {
        MessageBox("该结算方式已使用, 不能删除!", nullptr, MB_OK | MB_ICONINFORMATION);
        return;
    }
    if (g_pDB->Settle_Delete(static_cast<LONG>(m_list.GetItemData(item))) != 0)
        return;
    // The item goes only after the row is deleted; a failed delete leaves both in place.
    m_list.DeleteItem(item);
    if (m_list.GetCount() == 0) {
        EnableDelete(FALSE);
        OnAdd();
        // Set after OnAdd, with the deleted method's values still in the last fields.
        m_bEmptied = TRUE;
        return;
    }
    // The method shown next is the one the list selects now.
    if (!m_list.GetSelectedItem())
        m_list.SelectItem(m_list.GetRootItem());
    ShowSelected();
}

void CSettleMethodDlg::Print(int bPreview)
{
    struct Method
    {
        std::string number, name;
        bool cheque;
    };
    std::vector<Method> methods;
    if (!mx::setting::SelectYear()) {
        ::MessageBox(nullptr, "Select DB Error!", nullptr, MB_OK);
        return;
    }
    _SettleInfo** rows = nullptr;
    LONG n = 0;
    if (g_pDB->Settle_GetInfo(rows, n, "") == 0) {
        // Copied into strings of their own, so the buffer can be released before the layout is
        // read and the list printed.
        for (LONG i = 0; i < n; ++i)
            methods.push_back({rows[i]->sStlId, rows[i]->sSettle, rows[i]->bCheque != 0});
        if (n > 0)
            g_pDB->Settle_ReleaseAllBuffer();
    }
    mx::setting::CPrintLayout layout;
    mx::setting::ReadPrintLayout(35, layout);
    // The three pushes below need three columns, even if the layout has fewer.
    while (layout.columns.size() < 3)
        layout.columns.push_back({});
    std::vector<std::string> cells;
    for (const Method& m : methods) {
        cells.push_back(m.number);
        cells.push_back(m.name);
        cells.push_back(m.cheque ? "√" : "");
        // Cells run row by row, and each method must fill exactly one row of the layout. With five
        // columns a method gives number, name, mark and two blanks; one cell short would shift all
        // that follow.
        for (std::size_t c = 3; c < layout.columns.size(); ++c)
            cells.emplace_back();
    }
    mx::setting::CListPrint how;
    how.nWordAlign = 1;
    how.nAlignCol = 1;
    how.nAlign = 0;
    mx::setting::PrintList(layout, cells, how, bPreview);
}

namespace mx::setting {

INT_PTR RunSettleMethods()
{
    // The destructor reloads the cached methods on return, so the caller already finds them
    // current.
    CSettleMethodDlg dlg(nullptr);
    return dlg.DoModal();
}

}  // namespace mx::setting

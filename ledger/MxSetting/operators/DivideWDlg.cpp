// The division-of-labour window: its template and tool bar, the operator
// tree with one leaf per granted group, the 18 three-state boxes in the
// operator view (groups) and the group view (rights), and the commands.
// Every write goes through the operator functions, which refuse it unless
// the logged-on operator is the set's supervisor.
#include "DivideWDlg.h"

#include <cstdlib>
#include <cstring>

#include "AboutDlg.h"
#include "BaseCommands.h"
#include "Controls.h"
#include "Help.h"
#include "MqCwDB.h"
#include "MqCwQuery.h"
#include "MxOnce.h"
#include "MxProcess.h"
#include "MxCommCtrl.h"
#include "MxLibrary.h"
#include "MxMessageBox.h"
#include "MxbaseGlobals.h"
#include "OperatorDlg.h"
#include "ReportGlue.h"
#include "UiResource.h"

using namespace mx::setting;

namespace {

constexpr UINT kAbout = 50013;
// Tells the tree's two kinds of item data apart: below 100 the value is a group number (0 to 17),
// from 100 on it is an index into m_operators plus 100. The third operator's item so carries 102.
// The base must stay above the number of groups, or a leaf would be taken for an operator.
constexpr ULONG kOperatorBase = 100;

void RegisterTemplate()
{
    if (!mx::FirstCall([] {}))
        return;
    DLGTEMPLATEDATA d;
    d.nID = CDivideWDlg::IDD;
    d.dwStyle |= DS_CENTER;
    d.cx = 330;
    d.cy = 236;
    d.lpszCaption = "财务分工";
    // TVS_SHOWSELALWAYS keeps the selection visible while a box has the focus; a tick acts on the
    // selected item, so the user has to see which one it is.
    d.items.push_back(DlgControl("", CDivideWDlg::IDC_TREE, WC_TREEVIEW,
                                 TVS_HASLINES | TVS_HASBUTTONS | TVS_LINESATROOT | TVS_SHOWSELALWAYS | WS_BORDER |
                                     WS_TABSTOP | WS_VISIBLE,
                                 8, 42, 120, 168));
    d.items.push_back(DlgGroupBox("权限", IDC_STATIC, 136, 38, 186, 172));
    const CRightGroup* g = RightGroups();
    // Two columns of nine boxes, 17 units apart. Box 10, for example, lands at x 236 and y 52 + 1
    // * 17 = 69.
    for (int i = 0; i < kRightGroups; ++i)
        d.items.push_back(DlgControl(g[i].pszName, static_cast<int>(g[i].nButton), "BUTTON",
                                     BS_AUTO3STATE | WS_TABSTOP | WS_VISIBLE, static_cast<short>(i < 9 ? 146 : 236),
                                     static_cast<short>(52 + (i % 9) * 17), 84, 12));
    d.items.push_back(DlgLText("", CDivideWDlg::IDC_INUSE, 8, 216, 300, 12));
    mx::ui::AddDialogTemplate(MX_THIS_MODULE(), d);
}

// The button of box i (0 to 17).
UINT Box(int i) { return RightGroups()[i].nButton; }

// The name the computer's user logged on with.
CString LoginName()
{
    // Zero-filled, so that the result is an empty string when neither variable is set.
    char user[128] = {};
    if (!::GetEnvironmentVariable("USER", user, sizeof user))
        ::GetEnvironmentVariable("LOGNAME", user, sizeof user);
    return CString(user);
}

}  // namespace

// The two ranges are the button numbers of the group table, 8038 to 8046 and 8056 to 8064.
// IDC_INUSE (8050) lies in the gap between them. A box numbered outside both ranges would still be
// drawn, but its clicks would not reach OnButton.
BEGIN_MESSAGE_MAP(CDivideWDlg, CMxMiddleDialog)
ON_COMMAND(ID_MXCMD_PRINT, OnMenuPrint)
ON_COMMAND(ID_MXCMD_PREVIEW, OnMenuPreview)
ON_COMMAND(ID_MXCMD_ADD, OnMenuAdd)
ON_COMMAND(ID_MXCMD_DELETE, OnMenuDelete)
ON_COMMAND(ID_MXCMD_MODIFY, OnMenuModify)
ON_COMMAND(ID_MXCMD_HELP, OnMenuHelp)
ON_COMMAND(ID_MXCMD_EXIT, OnMenuExit)
ON_COMMAND(kAbout, OnMenuAbout)
ON_COMMAND_RANGE(8038, 8046, OnButton)
ON_COMMAND_RANGE(8056, 8064, OnButton)
END_MESSAGE_MAP()

CDivideWDlg::CDivideWDlg(CWnd* pParent) : CMxMiddleDialog(IDD, pParent), CProcess(this)
{
    RegisterTemplate();
    SetCloseBoxResult(IDOK);
}

void CDivideWDlg::DoDataExchange(CDataExchange* pDX)
{
    CMxMiddleDialog::DoDataExchange(pDX);
    // Binds m_tree to the control; Reload and the selection methods work through it and so need
    // this done first.
    DDX_Control(pDX, IDC_TREE, m_tree);
}

BOOL CDivideWDlg::OnInitDialog()
{
    CMxMiddleDialog::OnInitDialog();
    ProcessInitDialog();
    DrawCommandBar({UINT(ID_MXCMD_PRINT), UINT(ID_MXCMD_PREVIEW), 0u, UINT(ID_MXCMD_ADD), UINT(ID_MXCMD_DELETE),
                    UINT(ID_MXCMD_MODIFY), 0u, UINT(ID_MXCMD_HELP), UINT(ID_MXCMD_EXIT), 0u});
    // Reload has already posted the WM_CLOSE here, so initialisation just ends normally and the
    // window closes when that message is handled.
    if (!Reload())
        return TRUE;
    if (HTREEITEM first = m_tree.GetRootItem())
        m_tree.SelectItem(first);
    SetDlgItemText(IDC_INUSE, "该用户" + LoginName() + "已使用");
    // Called directly because an empty tree selects nothing; the boxes still have to be cleared
    // and disabled and the text set above hidden.
    ShowSelection();
    return TRUE;
}

// Reads the operators again and rebuilds the tree; a read that fails or
// rows that do not pair close the window.
bool CDivideWDlg::Reload()
{
    // The items hold indexes into m_operators, so the old ones go before the records are replaced.
    // A record pointer taken earlier must not be used after this method.
    m_tree.DeleteAllItems();
    const OperatorRc rc = LoadOperators(m_operators);
    if (rc != OperatorRc::Ok) {
        // ReadFailed, the other failure LoadOperators returns, has no text in OperatorMessage,
        // hence the beep.
        if (rc == OperatorRc::Unpaired)
            MessageBox(OperatorMessage(rc), nullptr, MB_OK | MB_ICONINFORMATION);
        else
            MessageBeep(MB_OK);
        m_operators.clear();
        // Posted, not sent, so that the running handler, possibly OnInitDialog, returns before the
        // window ends.
        PostMessage(WM_CLOSE);
        return false;
    }
    for (std::size_t i = 0; i < m_operators.size(); ++i) {
        COperatorRec& r = m_operators[i];
        // A writable copy of the name, with one character more for the closing zero.
        std::vector<char> name(r.sName.GetString(), r.sName.GetString() + r.sName.GetLength() + 1);
        const ULONG data = kOperatorBase + static_cast<ULONG>(i);
        HTREEITEM item = m_tree.InsertRootItem(name.data(), data);
        if (r.bMaster) {
            char master[] = "主管";
            // This leaf carries the operator's value and not a group number, so SelectedGroup
            // gives -1 for it and Selected finds the supervisor's record and answers null.
            m_tree.InsertLeafItem(item, master, data);
            continue;
        }
        // Wholly (1) and partly (2) granted groups both get a leaf; a group without rights has
        // none.
        for (int g = 0; g < kRightGroups; ++g)
            if (r.nGroup[g])
                InsertGroupLeaf(item, r, g);
    }
    return true;
}

HTREEITEM CDivideWDlg::OperatorItem(std::size_t index) const
{
    for (HTREEITEM h = m_tree.GetRootItem(); h; h = m_tree.GetNextSiblingItem(h))
        if (m_tree.GetItemData(h) == kOperatorBase + index)
            return h;
    return nullptr;
}

// Compares with the bare group number, so the supervisor's leaf, whose value is 100 or more, does
// not match.
HTREEITEM CDivideWDlg::GroupLeaf(HTREEITEM hOperator, int g) const
{
    for (HTREEITEM h = m_tree.GetChildItem(hOperator); h; h = m_tree.GetNextSiblingItem(h))
        if (m_tree.GetItemData(h) == static_cast<ULONG>(g))
            return h;
    return nullptr;
}

// Inserts the group's leaf after the leaves of the granted groups before it.
void CDivideWDlg::InsertGroupLeaf(HTREEITEM hOperator, const COperatorRec&, int g)
{
    // Ends as the last leaf with a smaller group number. With leaves 0, 4 and 9, group 5 goes
    // after leaf 4; with leaves 4 and 9, group 0 finds no smaller one and goes first. This relies
    // on the leaves being in ascending order already, which each insertion keeps.
    HTREEITEM after = TVI_FIRST;
    for (HTREEITEM h = m_tree.GetChildItem(hOperator); h; h = m_tree.GetNextSiblingItem(h))
        if (m_tree.GetItemData(h) < static_cast<ULONG>(g))
            after = h;
    std::vector<char> name(RightGroups()[g].pszName,
                           RightGroups()[g].pszName + std::strlen(RightGroups()[g].pszName) + 1);
    m_tree.InsertLeafItem(hOperator, name.data(), static_cast<ULONG>(g), after);
}

// The pointer leads into m_operators and holds until the vector changes: Reload refills it and
// OnMenuAdd may move its records.
COperatorRec* CDivideWDlg::Selected()
{
    HTREEITEM h = m_tree.GetSelectedItem();
    if (!h)
        return nullptr;
    // A group leaf holds no operator index, so the operator is read from its parent.
    if (m_tree.GetItemData(h) < kOperatorBase)
        h = m_tree.GetParentItem(h);
    const ULONG data = h ? static_cast<ULONG>(m_tree.GetItemData(h)) : 0;
    // The base is tested first because the subtraction is unsigned and would wrap round for a
    // smaller value.
    if (data < kOperatorBase || data - kOperatorBase >= m_operators.size())
        return nullptr;
    COperatorRec* r = &m_operators[data - kOperatorBase];
    return r->bMaster ? nullptr : r;
}

int CDivideWDlg::SelectedGroup() const
{
    HTREEITEM h = m_tree.GetSelectedItem();
    if (!h || m_tree.GetItemData(h) >= kOperatorBase)
        return -1;
    HTREEITEM parent = m_tree.GetParentItem(h);
    if (parent) {
        const ULONG data = static_cast<ULONG>(m_tree.GetItemData(parent));
        if (data >= kOperatorBase && data - kOperatorBase < m_operators.size() &&
            m_operators[data - kOperatorBase].bMaster)
            return -1;  // the supervisor's "主管"
    }
    return static_cast<int>(m_tree.GetItemData(h));
}

// Takes the first root item with exactly this text; when there is none, the selection stays as it
// was.
bool CDivideWDlg::SelectOperator(const CString& name)
{
    for (HTREEITEM h = m_tree.GetRootItem(); h; h = m_tree.GetNextSiblingItem(h))
        if (m_tree.GetItemText(h) == name) {
            m_tree.SelectItem(h);
            ShowSelection();
            return true;
        }
    return false;
}

// Changes the tool bar button alone. The keys in PreTranslateMessage call the handlers directly,
// so the handlers make their own checks.
void CDivideWDlg::EnableCommand(UINT nID, BOOL bOn)
{
    if (m_pToolBar && m_pToolBar->GetSafeHwnd())
        m_pToolBar->SendMessage(TB_ENABLEBUTTON, nID, MAKELPARAM(bOn, 0));
}

// Brings boxes, buttons and the in-use text into line with the selection. It runs on each
// selection change in the tree, and is called directly where a record was changed or restored
// under an unmoved selection.
void CDivideWDlg::ShowSelection()
{
    // Starts from the state of an ordinary operator; the supervisor's branch below reverses all
    // three settings.
    GetDlgItem(IDC_INUSE)->ShowWindow(SW_HIDE);
    EnableCommand(ID_MXCMD_MODIFY, TRUE);
    EnableCommand(ID_MXCMD_DELETE, TRUE);
    HTREEITEM h = m_tree.GetSelectedItem();
    if (!h) {
        ShowOperatorView(nullptr, false);
        return;
    }
    COperatorRec* r = Selected();
    const int g = SelectedGroup();
    if (!r) {  // the supervisor's items
        GetDlgItem(IDC_INUSE)->ShowWindow(SW_SHOW);
        EnableCommand(ID_MXCMD_MODIFY, FALSE);
        EnableCommand(ID_MXCMD_DELETE, FALSE);
        ShowOperatorView(nullptr, true);
    } else if (g < 0) {
        ShowOperatorView(r, false);
    } else {
        ShowGroupView(*r, g);
    }
}

// The 18 boxes as groups: the operator's group states, or all ticked and
// disabled for the supervisor.
void CDivideWDlg::ShowOperatorView(const COperatorRec* pRec, bool bMaster)
{
    for (int i = 0; i < kRightGroups; ++i) {
        CWnd* box = GetDlgItem(static_cast<int>(Box(i)));
        // Caption and visibility are set anew each time because ShowGroupView renames the boxes
        // and hides some of them.
        box->SetWindowText(RightGroups()[i].pszName);
        box->ShowWindow(SW_SHOW);
        box->EnableWindow(pRec != nullptr);
        const int state = bMaster ? 1 : pRec ? pRec->nGroup[i]
                                             : 0;
        // Setting the state from code sends no click, so OnButton does not run and nothing is
        // stored.
        CheckDlgButton(static_cast<int>(Box(i)),
                       state == 1   ? BST_CHECKED
                       : state == 2 ? BST_INDETERMINATE
                                    : BST_UNCHECKED);
    }
}

// The first boxes as the group's rights, the others hidden.
void CDivideWDlg::ShowGroupView(const COperatorRec& rec, int g)
{
    const CRightGroup& grp = RightGroups()[g];
    for (int i = 0; i < kRightGroups; ++i) {
        CWnd* box = GetDlgItem(static_cast<int>(Box(i)));
        // Box i stands for the group's right i. Group 4 (月末处理) has 12 rights, so boxes 0 to 11
        // show and 12 to 17 are hidden; group 17 (报表) shows box 0 alone.
        if (i >= grp.nCount) {
            box->ShowWindow(SW_HIDE);
            continue;
        }
        // Right numbers run through all groups; nFirst is the number of this group's first right.
        box->SetWindowText(RightName(grp.nFirst + i));
        box->ShowWindow(SW_SHOW);
        box->EnableWindow(TRUE);
        CheckDlgButton(static_cast<int>(Box(i)), rec.bRight[g][i] ? BST_CHECKED : BST_UNCHECKED);
    }
}

// Whether the operator's row is still there; asks to reload when it is not.
bool CDivideWDlg::CheckStillThere(const COperatorRec& rec)
{
    if (OperatorExists(rec.lUserId))
        return true;
    // On Yes the reload replaces all records, so the caller's reference is dead. Callers therefore
    // return at once on false and touch the record no more. On No the tree keeps showing the
    // operator.
    if (MessageBox(OperatorMessage(OperatorRc::Gone), nullptr, MB_YESNO | MB_ICONQUESTION) == IDYES && Reload()) {
        if (HTREEITEM first = m_tree.GetRootItem())
            m_tree.SelectItem(first);
        ShowSelection();
    }
    return false;
}

// Shows a refusal; true when rc is one.
bool CDivideWDlg::Refused(OperatorRc rc, const CString& name)
{
    if (rc == OperatorRc::Ok)
        return false;
    const CString text = OperatorMessage(rc, name);
    // ReadFailed and Locked have no text: nothing is shown for them here, but the caller still
    // gets true and stops.
    if (!text.IsEmpty())
        MessageBox(text, nullptr, MB_OK | MB_ICONINFORMATION);
    return true;
}

void CDivideWDlg::OnButton(UINT nID)
{
    int i = 0;
    // Turns the control number into the box index: 8038 gives 0, 8046 gives 8 and 8056 gives 9.
    while (i < kRightGroups && Box(i) != nID)
        ++i;
    COperatorRec* r = Selected();
    if (i >= kRightGroups || !r)
        return;
    // Must come before the record is changed, since a reload in here leaves r dangling.
    if (!CheckStillThere(*r))
        return;
    // A box that arrives at the indeterminate state is cleared.
    if (IsDlgButtonChecked(static_cast<int>(nID)) == BST_INDETERMINATE)
        CheckDlgButton(static_cast<int>(nID), BST_UNCHECKED);
    // The box has already moved on by itself, from clear to ticked to indeterminate and back to
    // clear. Clicking a ticked box reaches indeterminate and is cleared above; clicking a partly
    // granted one reaches clear. Both withdraw the grant.
    const bool on = IsDlgButtonChecked(static_cast<int>(nID)) == BST_CHECKED;
    // StoreRights writes the whole rights string from the record, so the record is changed first
    // and this copy undoes it on a refusal.
    const COperatorRec before = *r;
    const std::size_t index = static_cast<std::size_t>(r - m_operators.data());
    HTREEITEM hOperator = OperatorItem(index);
    const int g = SelectedGroup();
    // With a group leaf selected, i is a right within that group; with an operator selected, i is
    // itself a group.
    if (g >= 0) {
        r->bRight[g][i] = on;
        // Rights() goes by the group state first: at state 1 it grants the whole group whatever
        // the single flags say. Withdrawing one of seven rights must therefore turn state 1 into
        // 2, or the stored string would still hold all seven.
        r->UpdateGroup(g);
    } else {
        r->SetGroup(i, on);
    }
    const OperatorRc rc = StoreRights(*r);
    if (Refused(rc)) {
        *r = before;
        // The click has already changed the box on screen; this draws it again from the restored
        // record.
        ShowSelection();
        return;
    }
    if (g >= 0) {
        // With its last right gone the group loses its leaf, and the selection moves up to the
        // operator, which switches the boxes back to groups. While one right remains, the leaf
        // stays.
        if (r->nGroup[g] == 0) {
            if (HTREEITEM leaf = GroupLeaf(hOperator, g))
                m_tree.DeleteItem(leaf);
            m_tree.SelectItem(hOperator);
            ShowSelection();
        }
        return;
    }
    HTREEITEM leaf = GroupLeaf(hOperator, i);
    if (on && !leaf)
        InsertGroupLeaf(hOperator, *r, i);
    else if (!on && leaf)
        m_tree.DeleteItem(leaf);
}

void CDivideWDlg::OnMenuAdd()
{
    COperatorDlg dlg(-1, this);
    dlg.m_strCaption = "增加操作员";
    if (dlg.DoModal() != IDOK)
        return;
    COperatorRec rec;
    const OperatorRc rc = AddOperator(dlg.m_strName, dlg.m_strPassWord, rec);
    if (Refused(rc, dlg.m_strName))
        return;
    // The record goes to the end, so its index is the new size less one: a fourth operator gets
    // index 3 and item value 103. He starts without rights and so without leaves; the next Reload
    // puts him in lUserId order.
    m_operators.push_back(rec);
    std::vector<char> name(rec.sName.GetString(), rec.sName.GetString() + rec.sName.GetLength() + 1);
    HTREEITEM item = m_tree.InsertRootItem(name.data(), kOperatorBase + static_cast<ULONG>(m_operators.size() - 1));
    m_tree.SelectItem(item);
    ShowSelection();
}

void CDivideWDlg::OnMenuModify()
{
    HTREEITEM h = m_tree.GetSelectedItem();
    COperatorRec* r = Selected();
    // Names and passwords belong to the operator's own item, so a group leaf is turned away like
    // the supervisor's items.
    if (!h || m_tree.GetItemData(h) < kOperatorBase || !r) {
        MessageBox("请选择要修改的操作员！", nullptr, MB_OK | MB_ICONINFORMATION);
        return;
    }
    if (!CheckStillThere(*r))
        return;
    COperatorDlg dlg(r->lUserId, this);
    dlg.m_strCaption = "修改操作员姓名、口令";
    dlg.m_strName = r->sName;
    if (dlg.DoModal() != IDOK)
        return;
    // The typed password is used only when the flag says one was entered; otherwise the old one
    // stays.
    const OperatorRc rc = ModifyOperator(*r, dlg.m_strName, dlg.m_bPasswordTyped != 0, dlg.m_strPassWord);
    if (rc == OperatorRc::NameTaken) {
        MessageBox(OperatorMessage(rc), nullptr, MB_OK | MB_ICONINFORMATION);
        return;
    }
    if (Refused(rc))
        return;
    // ModifyOperator puts the new name into the record only after its transaction succeeds, so the
    // tree takes it from there.
    m_tree.SetItemText(h, r->sName);
}

void CDivideWDlg::OnMenuDelete()
{
    HTREEITEM h = m_tree.GetSelectedItem();
    if (!h)
        return;
    COperatorRec* r = Selected();
    const int g = SelectedGroup();
    // For the supervisor's items r is null and this check is passed over.
    if (r && !CheckStillThere(*r))
        return;
    if (g >= 0 && r) {  // a group leaf: the group is withdrawn
        const COperatorRec before = *r;
        r->SetGroup(g, false);
        if (Refused(StoreRights(*r))) {
            *r = before;
            return;
        }
        // The neighbour is looked up while h still exists: the next leaf, else the previous one,
        // else the operator when this was his last group.
        HTREEITEM next = m_tree.GetNextSiblingItem(h);
        if (!next)
            next = m_tree.GetPrevSiblingItem(h);
        if (!next)
            next = m_tree.GetParentItem(h);
        m_tree.DeleteItem(h);
        m_tree.SelectItem(next);
        ShowSelection();
        return;
    }
    const ULONG data = static_cast<ULONG>(m_tree.GetItemData(h));
    if (data < kOperatorBase || data - kOperatorBase >= m_operators.size())
        return;
    const COperatorRec rec = m_operators[data - kOperatorBase];
    // Asked before the question to spare the user a pointless one. DeleteOperator tests it again
    // under the table lock, since the operator may be used while the question is open.
    if (OperatorUsed(rec.lUserId)) {
        MessageBox(OperatorMessage(OperatorRc::Used), nullptr, MB_OK | MB_ICONINFORMATION);
        return;
    }
    CString ask;
    ask.Format("是否删除操作员:%s?", rec.sName.GetString());
    if (MessageBox(ask, nullptr, MB_YESNO | MB_ICONQUESTION) != IDYES)
        return;
    if (rec.bMaster)  // the supervisor is never deleted
        return;
    if (Refused(DeleteOperator(rec)))
        return;
    // The tree shows what the database now holds.
    if (!Reload())
        return;
    // Goes back to the logged-on operator, or to the first item when his name is unknown or not in
    // the tree. SelectOperator refreshes the boxes itself when it succeeds, so ShowSelection is
    // needed in the fallback alone.
    if (!g_lpLogonUserInfo || !g_lpLogonUserInfo->lpszUserName || !SelectOperator(g_lpLogonUserInfo->lpszUserName)) {
        if (HTREEITEM first = m_tree.GetRootItem())
            m_tree.SelectItem(first);
        ShowSelection();
    }
}

void CDivideWDlg::OnMenuPrint() { Print(0); }
void CDivideWDlg::OnMenuPreview() { Print(1); }
void CDivideWDlg::OnMenuHelp() { SendMessage(WM_COMMAND, ID_HELP); }
void CDivideWDlg::OnMenuExit() { EndDialog(IDOK); }
void CDivideWDlg::OnMenuAbout()
{
    CAboutDlg dlg(this);
    dlg.DoModal();
}

std::vector<CString> CDivideWDlg::PrintCells(const std::vector<CString>& names, const COperatorRec* pOperator)
{
    std::vector<CString> cells;
    // Runs on through all groups and does not restart. The first group has 7 rights and takes
    // names 0 to 6, so the second starts at name 7. The names must therefore come in the order of
    // the group table.
    std::size_t at = 0;
    for (int g = 0; g < kRightGroups; ++g) {
        const CRightGroup& grp = RightGroups()[g];
        cells.emplace_back(grp.pszName);
        for (int i = 0; i < kGroupSlots; ++i) {
            CString cell;
            if (i < grp.nCount) {
                cell = at < names.size() ? names[at] : CString();
                // Advances for a right that is not granted too; otherwise the later names would
                // slip into wrong cells.
                ++at;
                // The same rule as COperatorRec::Rights: state 1 grants the whole group, and the
                // single flags count only at state 2.
                const bool granted =
                    !pOperator || pOperator->nGroup[g] == 1 || (pOperator->nGroup[g] == 2 && pOperator->bRight[g][i]);
                if (!granted)
                    cell.Empty();
            }
            // Slots past the group's last right get an empty cell, so each group fills a row of
            // equal length and the report's columns stay aligned.
            cells.push_back(cell);
        }
    }
    return cells;
}

void CDivideWDlg::Print(int bPreview)
{
    std::vector<CString> names;
    CMqCwRows rows;
    if (!g_pDB || !g_lpszMqZwDBName || !g_pDB->DBSelect(g_lpszMqZwDBName) ||
        !MqCwQueryRows(g_pDB, "SELECT * FROM zAuth WHERE lId > 0 ORDER BY lId", rows)) {
        MessageBeep(MB_OK);
        return;
    }
    for (const auto& r : rows) {
        // The name is read from the third column, so a shorter row ends the printing before
        // anything is drawn.
        if (r.size() < 3) {
            MessageBeep(MB_OK);
            return;
        }
        names.emplace_back(r[2].c_str());
    }
    // The supervisor (and no selection) keeps every right.
    std::vector<CString> texts = PrintCells(names, Selected());
    std::vector<char*> ptrs;
    // By reference, because the pointers lead into the strings of texts itself. That vector must
    // stay alive and unchanged while they are in use.
    for (CString& t : texts)
        ptrs.push_back(t.GetBuffer());
    CString path;
    GetPrintFile("DivideW.rpn", path);
    CReport report;
    if (!report.StructRpt(path, ptrs.data(), static_cast<int>(ptrs.size()))) {
        MessageBeep(MB_OK);
        return;
    }
    StructRPTExt(report);
    CenRptSkill(report, bPreview, m_hWnd);
}

LRESULT CDivideWDlg::WindowProc(UINT message, WPARAM wParam, LPARAM lParam)
{
    // CProcess sees each message first; what it handles goes no further, not even to the WM_CLOSE
    // branch.
    if (ProcessWindowProc(message, wParam, lParam))
        return 0;
    // Ended here because the dialog's usual way of closing leads to OnCancel, which is empty. The
    // close that Reload posts also arrives here.
    if (message == WM_CLOSE) {
        EndDialog(IDOK);
        return 0;
    }
    return CMxMiddleDialog::WindowProc(message, wParam, lParam);
}

BOOL CDivideWDlg::OnNotify(WPARAM wParam, LPARAM lParam, LRESULT* pResult)
{
    const NMHDR* hdr = reinterpret_cast<const NMHDR*>(lParam);
    // Mouse, arrow keys and SelectItem calls that move the selection all come through this
    // notification.
    if (hdr && hdr->idFrom == IDC_TREE && hdr->code == TVN_SELCHANGED) {
        ShowSelection();
        return TRUE;
    }
    return CMxMiddleDialog::OnNotify(wParam, lParam, pResult);
}

// Keys of the tree: Insert adds, Delete deletes (not the supervisor), Space
// changes, Enter opens or closes an operator and never ends the window.
BOOL CDivideWDlg::PreTranslateMessage(MSG* pMsg)
{
    // Limited to the tree, so that Space still ticks a box that has the focus. Returning TRUE
    // keeps the key from the dialog, which would otherwise take Enter as its default button.
    if (pMsg->message == WM_KEYDOWN && pMsg->hwnd == m_tree.m_hWnd) {
        HTREEITEM h = m_tree.GetSelectedItem();
        switch (pMsg->wParam) {
        case VK_INSERT: OnMenuAdd(); return TRUE;
        case VK_DELETE:
            if (h && (Selected() || SelectedGroup() >= 0))
                OnMenuDelete();
            return TRUE;
        case VK_SPACE: OnMenuModify(); return TRUE;
        case VK_RETURN:
            if (h && m_tree.GetItemData(h) >= kOperatorBase)
                m_tree.Expand(h, TVE_TOGGLE);
            return TRUE;
        default: break;
        }
    }
    return CMxMiddleDialog::PreTranslateMessage(pMsg);
}

// Both are empty so that Enter and Esc do not end the window; it closes through OnMenuExit or
// WM_CLOSE, with IDOK either way.
void CDivideWDlg::OnOK() {}
void CDivideWDlg::OnCancel() {}

// The shared directory window: template from the kind's row, tool bar, tree
// selection and field changes routed to the kind's hooks, byte limits of the
// fields, the use check over the kind's tables and the lock guard.
#include "DirectoryDlg.h"

#include <set>
#include <vector>

#include "BaseCommands.h"
#include "Help.h"
#include "MqCwDB.h"
#include "MqCwTrans.h"
#include "MxLibrary.h"
#include "MxbaseGlobals.h"
#include "UiResource.h"
#include "MqCwQuery.h"

namespace mx::base {

// Builds and runs a directory window from a descriptive row, leaving the handling of the data to
// virtual hooks. The constructor registers the dialog template, and initialisation then attaches
// the tree, builds the tool bar and has the derived class fill the tree. After that, selection
// changes, edits, the save button and commands are routed to the hooks. The hooks in turn use the
// helpers here for field access, messages, use checks, locks and transactions. The row is held by
// reference, so it must outlive the window.
void RegisterDirectoryTemplate(const CDirectoryKind& kind)
{
    // The set remembers template ids, so opening the window again, or another one with the same
    // template id, adds nothing.
    static std::set<UINT> done;
    if (!done.insert(kind.nTemplate).second)
        return;
    DLGTEMPLATEDATA d;
    d.nID = kind.nTemplate;
    d.dwStyle |= DS_CENTER;
    d.cx = 330;
    // Each field takes 20 units of height: three fields give a height of 190 and a tree of 150.
    d.cy = 60 + 20 * kind.nFields + 70;
    d.lpszCaption = kind.pszCaption;
    const short treeH = static_cast<short>(d.cy - 40);
    d.items.push_back(DlgControl("", static_cast<int>(kind.nTreeID), WC_TREEVIEW,
                                 TVS_HASLINES | TVS_HASBUTTONS | TVS_LINESATROOT | TVS_SHOWSELALWAYS | WS_BORDER |
                                     WS_TABSTOP | WS_VISIBLE,
                                 6, 34, 140, treeH));
    short y = 42;
    for (int i = 0; i < kind.nFields; ++i, y = static_cast<short>(y + 20)) {
        d.items.push_back(DlgLText(kind.pFields[i].pszLabel, IDC_STATIC, 156, static_cast<short>(y + 2), 40, 10));
        // Only the first field can have the VIEW button; it is then read-only and narrower, to
        // leave room for it.
        const bool view = i == 0 && kind.nViewID;
        d.items.push_back(DlgEditText(static_cast<int>(kind.pFields[i].nID), 200, y, view ? 94 : 120, 13,
                                      ES_AUTOHSCROLL | WS_BORDER | WS_TABSTOP | (view ? ES_READONLY : 0)));
        if (view)
            d.items.push_back(DlgPushButton("VIEW", static_cast<int>(kind.nViewID), 296, y, 24, 13, WS_TABSTOP));
    }
    if (kind.nRuleID)
        d.items.push_back(DlgLText("", static_cast<int>(kind.nRuleID), 156, static_cast<short>(y + 6), 164, 10));
    d.items.push_back(DlgCText("已使用", static_cast<int>(kind.nStampID), 156, static_cast<short>(y + 24), 60, 16,
                               WS_BORDER));
    d.items.push_back(
        DlgDefPushButton("确定", static_cast<int>(kind.nSaveID), 270, static_cast<short>(y + 24), 50, 14, WS_TABSTOP));
    mx::ui::AddDialogTemplate(MX_THIS_MODULE(), d);
}

}  // namespace mx::base

// The ranges bind the ids a kind may use: its tree must lie in 2300 to 2310 and its fields in 1000
// to 9999, or their notifications never reach the hooks. The save button's id differs by kind, so
// OnCommand handles it instead.
BEGIN_MESSAGE_MAP(CDirectoryDlg, CMxMiddleDialog)
ON_NOTIFY_RANGE(TVN_SELCHANGED, 2300, 2310, OnSelChanged)
ON_CONTROL_RANGE(EN_CHANGE, 1000, 9999, OnEditChange)
ON_COMMAND(ID_MXCMD_ADD, OnAddCmd)
ON_COMMAND(ID_MXCMD_DELETE, OnDeleteCmd)
ON_COMMAND(ID_MXCMD_FIND, OnFindCmd)
ON_COMMAND(ID_MXCMD_PRINT, OnPrintCmd)
ON_COMMAND(ID_MXCMD_PREVIEW, OnPreviewCmd)
ON_COMMAND(ID_MXCMD_HELP, OnHelpCmd)
ON_COMMAND(ID_MXCMD_EXIT, OnExitCmd)
END_MESSAGE_MAP()

CDirectoryDlg::CDirectoryDlg(const CDirectoryKind& kind, CWnd* pParent)
    : CMxMiddleDialog(kind.nTemplate, pParent), CDirectory(this), m_kind(kind)
{
    m_pWnd = this;  // the directory base leaves its window unset
    mx::base::RegisterDirectoryTemplate(kind);
}

CDirectoryDlg::~CDirectoryDlg() = default;

// A kind that prints says so by overriding this.
BOOL CDirectoryDlg::HasPrint() const { return FALSE; }

CMqCwDB& CDirectoryDlg::DB() { return *g_pDB; }

BOOL CDirectoryDlg::OnInitDialog()
{
    CMxMiddleDialog::OnInitDialog();
    // The tree must be attached before FillTree, which works through m_tree.
    m_tree.SubclassDlgItem(m_kind.nTreeID, this);
    ProcessInitDialog();
    std::vector<CToolBarInfo> bar;
    // Command 0 stands for a separator and gets no picture.
    auto add = [&bar](UINT cmd) { bar.push_back({cmd ? mx::ctrls::CommandBitmap(cmd) : 0, cmd}); };
    if (m_kind.pToolBar) {
        bar.assign(m_kind.pToolBar, m_kind.pToolBar + m_kind.nToolBar);
    } else {
        if (HasPrint()) {
            add(ID_MXCMD_PRINT);
            add(ID_MXCMD_PREVIEW);
            add(0);
        }
        for (UINT cmd : {UINT(ID_MXCMD_ADD), UINT(ID_MXCMD_DELETE), 0u, UINT(ID_MXCMD_FIND), 0u, UINT(ID_MXCMD_HELP),
                         UINT(ID_MXCMD_EXIT)})
            add(cmd);
    }
    DrawAToolBar(bar.data(), static_cast<int>(bar.size()));
    for (int i = 0; i < m_kind.nFields; ++i)
        if (CEdit* e = static_cast<CEdit*>(GetDlgItem(static_cast<int>(m_kind.pFields[i].nID))))
            e->SetLimitText(static_cast<UINT>(m_kind.pFields[i].nMaxBytes));
    ShowStamp(FALSE);
    FillTree();
    // Selecting the first item loads it through OnClickChange. Filling the fields can enable the
    // save button, hence the call after this one.
    if (HTREEITEM h = m_tree.GetRootItem())
        m_tree.SelectItem(h);
    EnableSave(FALSE);
    return TRUE;
}

LRESULT CDirectoryDlg::WindowProc(UINT message, WPARAM wParam, LPARAM lParam)
{
    // The directory base sees each message first; one it handles goes no further and returns 0.
    if (ProcessWindowProc(message, wParam, lParam))
        return 0;
    return CMxMiddleDialog::WindowProc(message, wParam, lParam);
}

BOOL CDirectoryDlg::OnCloseBox()
{
    // Calls the CDialog version directly, because OnOK of this class only reads the fields and
    // would leave the window open.
    CDialog::OnOK();
    return TRUE;
}

void CDirectoryDlg::PostNcDestroy()
{
    if (!DoPostNcDestroy(this))
        CMxMiddleDialog::PostNcDestroy();
}

void CDirectoryDlg::OnOK() { UpdateData(TRUE); }
void CDirectoryDlg::OnCancel() { UpdateData(FALSE); }

void CDirectoryDlg::OnSelChanged(UINT, NMHDR*, LRESULT* pResult)
{
    *pResult = 0;
    OnClickChange();
}

bool CDirectoryDlg::IsField(UINT nID) const
{
    for (int i = 0; i < m_kind.nFields; ++i)
        if (m_kind.pFields[i].nID == nID)
            return true;
    return false;
}

void CDirectoryDlg::OnEditChange(UINT nID)
{
    // The map's range also covers edit controls that aren't fields of the kind, and those are
    // ignored.
    if (IsField(nID))
        OnCheckData();
}

BOOL CDirectoryDlg::OnCommand(WPARAM wParam, LPARAM lParam)
{
    // The save button is tested first, then the kind's own commands, and only then the message
    // map. A kind can therefore replace a shared command by listing the same id.
    if (LOWORD(wParam) == m_kind.nSaveID && HIWORD(wParam) == BN_CLICKED) {
        OnSave();
        return TRUE;
    }
    const UINT command = LOWORD(wParam);
    if (HIWORD(wParam) == 0 || HIWORD(wParam) == BN_CLICKED)
        for (int i = 0; i < m_kind.nCommands; ++i)
            if (m_kind.pCommands[i].nCommand == command) {
                m_kind.pCommands[i].pfnRun(*this);
                return TRUE;
            }
    return CMxMiddleDialog::OnCommand(wParam, lParam);
}

void CDirectoryDlg::OnHelpCmd() { SendMessage(WM_COMMAND, ID_HELP); }
void CDirectoryDlg::OnExitCmd() { EndDialog(IDOK); }

CString CDirectoryDlg::Field(UINT nID) const
{
    CString s;
    GetDlgItemText(static_cast<int>(nID), s);
    return s;
}

void CDirectoryDlg::SetField(UINT nID, const char* pszText) { SetDlgItemText(static_cast<int>(nID), pszText); }

// Compares the length of the text with the limit in the kind's row. An id that isn't one of the
// fields passes, as there is no limit to break.
bool CDirectoryDlg::FieldFits(UINT nID)
{
    for (int i = 0; i < m_kind.nFields; ++i) {
        const CDirectoryField& f = m_kind.pFields[i];
        if (f.nID != nID)
            continue;
        if (Field(nID).GetLength() <= f.nMaxBytes)
            return true;
        CString text;
        CString label(f.pszLabel);
        // Labels are padded with spaces to line up in the window, so "备    注" appears in the
        // message as "备注".
        label.Remove(' ');
        text.Format("%s不能超过%d个字节!", label.GetString(), f.nMaxBytes);
        Say(text);
        Focus(nID);
        return false;
    }
    return true;
}

void CDirectoryDlg::EnableSave(BOOL bEnable)
{
    if (CWnd* w = GetDlgItem(static_cast<int>(m_kind.nSaveID)))
        w->EnableWindow(bEnable);
}

void CDirectoryDlg::EnableCommand(UINT nCommand, BOOL bEnable)
{
    // The button is addressed by its command id, not its position, so this works for any tool bar
    // layout. Before the tool bar exists the call does nothing.
    if (m_pToolBar && m_pToolBar->GetSafeHwnd())
        m_pToolBar->SendMessage(TB_ENABLEBUTTON, nCommand, MAKELPARAM(bEnable, 0));
}

void CDirectoryDlg::ShowStamp(BOOL bShow)
{
    if (CWnd* w = GetDlgItem(static_cast<int>(m_kind.nStampID)))
        w->ShowWindow(bShow ? SW_SHOW : SW_HIDE);
}

void CDirectoryDlg::Focus(UINT nID)
{
    if (CWnd* w = GetDlgItem(static_cast<int>(nID)))
        GotoDlgCtrl(w);
}

int CDirectoryDlg::Say(const char* pszText, UINT nType) { return MessageBox(pszText, nullptr, nType); }

void CDirectoryDlg::SayDbError()
{
    const char* e = DB().QRYGetErrorInfo();
    // Falls back to a general text when the database gives no message, so the box is never empty.
    Say(e && *e ? e : "数据库操作失败!");
}

bool CDirectoryDlg::Store(const std::function<int()>& write)
{
    CMqCwTrans t(&DB(), "xiugai");
    if (!t.Started()) {
        SayDbError();
        return false;
    }
    // The commit is tried only when the write's result passes the check; a failure of either leads
    // to the rollback.
    if (t.Check(write()) && t.Commit())
        return true;
    t.Rollback();  // before the message, which waits for the user
    Say(t.ErrorOr("数据库操作失败!"));
    return false;
}

LONG CDirectoryDlg::Count(const CString& sql)
{
    LONG n = 0;
    // The -1 keeps a failed query apart from a true count of 0.
    return MqCwQueryNumber(&DB(), sql, n) ? n : -1;
}

int CDirectoryDlg::IsItemUsed(LONG lId)
{
    for (int i = 0; i < m_kind.nUseTables; ++i) {
        // The first row that uses it is enough: a count would read every
        // line of the year.
        CString sql;
        // For department 7 the first query is "SELECT 1 FROM Person WHERE lDeptId = 7 LIMIT 1".
        // The other tables are asked only while nothing has been found.
        sql.Format("SELECT 1 FROM %s WHERE %s = %d LIMIT 1", m_kind.ppUseTables[i], m_kind.pszUseColumn,
                   static_cast<int>(lId));
        LONG one = 0;
        bool found = false;
        if (!MqCwQueryNumber(&DB(), sql, one, &found) || found)  // a failed check counts as used
            return 1;
    }
    return 0;
}

// Searches depth first: an item, then everything below it, then its next sibling. Without hFrom
// the search covers the whole tree.
HTREEITEM CDirectoryDlg::FindByData(DWORD_PTR data, HTREEITEM hFrom) const
{
    for (HTREEITEM h = hFrom ? hFrom : m_tree.GetRootItem(); h; h = m_tree.GetNextSiblingItem(h)) {
        if (m_tree.GetItemData(h) == data)
            return h;
        // The test for a child is needed: a null handle passed on would mean the root, and the
        // search would start over without end.
        if (HTREEITEM c = m_tree.GetChildItem(h))
            if (HTREEITEM f = FindByData(data, c))
                return f;
    }
    return nullptr;
}

namespace {

// The tables a kind changes, exclusive, and (bReadToo) those it reads, shared.
std::vector<CMqCwLocks::Entry> KindLocks(const CDirectoryKind& kind, bool bReadToo)
{
    // A null table name becomes an empty text, so the entry is never built from a null pointer.
    std::vector<CMqCwLocks::Entry> lists{{kind.pszWriteLock ? kind.pszWriteLock : "", CMqCwLocks::kExclusive}};
    if (bReadToo)
        lists.emplace_back(kind.pszReadLock ? kind.pszReadLock : "", CMqCwLocks::kShared);
    return lists;
}

}  // namespace

// The base class takes the locks before this body runs, so Held() already gives the result. A
// refusal is only reported here; the caller must test Held() itself and stop.
CDirectoryDlg::CLock::CLock(CDirectoryDlg& dlg, bool bReadToo) : CMqCwLocks(&dlg.DB(), KindLocks(dlg.m_kind, bReadToo))
{
    if (!Held())
        dlg.Say("数据表正被其他用户使用,请稍后再试!");
}

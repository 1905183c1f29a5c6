// The tree pick dialog shared by every pick kind, its query scope and the
// openers of the edit windows.
#include "TreePickDlg.h"

#include <iterator>
#include <vector>

#include "CheckAuth.h"
#include "MxCodePage.h"
#include "MxbaseGlobals.h"
#include "PickKindsInt.h"
#include "MqCwQuery.h"

namespace {

// Runs one tree dialog for every pick kind: the CPickKind row supplies the control ids and the
// functions that fill the tree and take a choice. RebuildTree opens a CQueryScope, which points
// the finance layer's static connection state at this dialog's database and puts the old state
// back on leaving. Button clicks and double clicks on the tree end in Choose, which closes the
// dialog only if the row agrees. Edit calls a function from this table, whose slots start null and
// are set through SetPickEditor, and refills the tree after IDOK.
PickEditor g_editors[static_cast<int>(PickEditorKind::Count)] = {};

}  // namespace

// Hands back the replaced editor so that a caller can restore it later. Null means either an empty
// slot or a kind outside the table, for which nothing is stored.
PickEditor SetPickEditor(PickEditorKind kind, PickEditor editor)
{
    const int i = static_cast<int>(kind);
    if (i < 0 || i >= static_cast<int>(PickEditorKind::Count))
        return nullptr;
    PickEditor previous = g_editors[i];
    g_editors[i] = editor;
    return previous;
}

PickEditor GetPickEditor(PickEditorKind kind)
{
    const int i = static_cast<int>(kind);
    return i >= 0 && i < static_cast<int>(PickEditorKind::Count) ? g_editors[i] : nullptr;
}

namespace pick {

CMqCwDB& OverrideDB()
{
    // Never destroyed: the finance layer's shared record store may be gone
    // before the library's statics are, and its destructor releases it.
    static CMqCwDB* db = new CMqCwDB;
    return *db;
}

CQueryScope::CQueryScope(CMqCwDB& db, CSQLDB* pOverride)
    : m_pDB(&db), m_pPrevOverride(CMqCwDB::GetOutSQLDB()), m_pPrevCurrent(CMqCwDB::DBCurrDB())
{
    // The initialiser list has already saved the old override, so the destructor can undo this.
    CMqCwDB::SetOutSQLDB(pOverride);
    m_bUsable = pOverride != nullptr;
}

CQueryScope::CQueryScope(const CTreePickDlg& dlg)
    : m_pDB(nullptr), m_pPrevOverride(CMqCwDB::GetOutSQLDB()), m_pPrevCurrent(CMqCwDB::DBCurrDB())
{
    // The kind's own rule comes first, then an object given to the dialog, then g_pDB. m_pDB is
    // non-null on each path, because a missing g_pDB is replaced by the OverrideDB object with
    // m_bUsable false.
    if (dlg.Kind().connection == PickConnection::Override) {
        m_pDB = &OverrideDB();
        CMqCwDB::SetOutSQLDB(dlg.m_pDataDB);
        m_bUsable = dlg.m_pDataDB != nullptr;
        return;
    }
    if (dlg.m_pGivenDB) {
        m_pDB = dlg.m_pGivenDB;
        m_bUsable = dlg.m_strGivenDBName.IsEmpty() || m_pDB->DBSelect(dlg.m_strGivenDBName.GetString()) != 0;
        return;
    }
    m_pDB = g_pDB ? g_pDB : &OverrideDB();
    m_bUsable = g_pDB != nullptr;
}

CQueryScope::~CQueryScope()
{
    CMqCwDB::SetOutSQLDB(m_pPrevOverride);
    // Reselects only when the current database has changed, first through the object that served
    // the queries and, if that fails, through g_pDB.
    if (m_pPrevCurrent && CMqCwDB::DBCurrDB() != m_pPrevCurrent && !m_pDB->DBSelect(m_pPrevCurrent) && g_pDB)
        g_pDB->DBSelect(m_pPrevCurrent);
}

CString NameOfItemText(const CString& text)
{
    const std::size_t bar = mx::FindChar(text.GetString(), '|');
    // "12|销售部" gives 销售部; text without a bar comes back whole.
    return bar == std::string_view::npos ? text : CString(text.GetString() + bar + 1);
}

CString ItemText(CTreeCtrl& tree, HTREEITEM item) { return item ? tree.GetItemText(item) : CString(); }

HTREEITEM AddItem(CUsefulTreeCtrl& tree, HTREEITEM parent, const CString& text, LONG data, BOOL folder)
{
    std::vector<char> buffer(text.GetString(), text.GetString() + text.GetLength() + 1);
    // A signed value survives the trip through the item data: -1 is stored as the largest ULONG,
    // and SelectedData casts it back to -1.
    const ULONG value = static_cast<ULONG>(data);
    if (folder)
        return parent ? tree.InsertRootItem(parent, buffer.data(), value) : tree.InsertRootItem(buffer.data(), value);
    return tree.InsertLeafItem(parent ? parent : TVI_ROOT, buffer.data(), value);
}

BOOL ReadCells(CMqCwDB& db, const CString& sql, std::vector<std::vector<CString>>& rows)
{
    return MqCwQueryRows(&db, sql, rows) ? TRUE : FALSE;
}

}  // namespace pick

// m_kind is a reference, so the row has to outlive the dialog.
CTreePickDlg::CTreePickDlg(const CPickKind& kind, CWnd* pParent) : CMxQueryDialog(kind.nIDD, pParent), m_kind(kind) {}

UINT CTreePickDlg::TemplateId() const { return m_kind.nIDD; }
int CTreePickDlg::OkId() const { return m_kind.nOk; }
int CTreePickDlg::EditId() const { return m_kind.nEdit; }

void CTreePickDlg::TakeModuleConnections()
{
    if (!g_pDB)
        return;
    char* data = g_lpszMqZwDBName;
    char* set = g_lpszMqZwSetName;
    m_pDataDB = data ? g_pDB->GetSpecSQLDB(data) : nullptr;
    m_pSetDB = set ? g_pDB->GetSpecSQLDB(set) : nullptr;
    m_lAccountId = g_lAccountId;
}

void CTreePickDlg::DoDataExchange(CDataExchange* pDX)
{
    CMxQueryDialog::DoDataExchange(pDX);
    DDX_Control(pDX, m_kind.nTree, m_tree);
}

BOOL CTreePickDlg::OnInitDialog()
{
    CMxQueryDialog::OnInitDialog();
    SetWindowText(m_kind.lpszCaption);
    // The hook runs before the edit button is decided and the tree is filled, so both can depend
    // on what it sets. It may be null, as may edits and selected, while fill and choose are called
    // without a test.
    if (m_kind.opened)
        m_kind.opened(*this);
    const BOOL edits = GetPickEditor(m_kind.editor) != nullptr && (!m_kind.edits || m_kind.edits(*this));
    if (CWnd* edit = GetDlgItem(m_kind.nEdit))
        edit->EnableWindow(edits);
    RebuildTree();
    return TRUE;
}

void CTreePickDlg::RebuildTree()
{
    pick::CQueryScope scope(*this);
    m_kind.fill(*this, scope.DB());
}

BOOL CTreePickDlg::SelectedData(LONG& data) const
{
    HTREEITEM item = m_tree.GetSelectedItem();
    if (!item)
        return FALSE;
    data = static_cast<LONG>(m_tree.GetItemData(item));
    return TRUE;
}

void CTreePickDlg::Choose()
{
    // The item may be null: the row's function decides whether an empty selection is accepted, and
    // a false result keeps the dialog open.
    if (m_kind.choose(*this, m_tree.GetSelectedItem()))
        EndDialog(IDOK);
}

void CTreePickDlg::OnOK()
{
    UpdateData(TRUE);
    Choose();
}

namespace {

// The right the window behind each "编辑" asks of the operator, in the order
// of PickEditorKind: the one its own module's command checks (the chart of
// accounts: 会计科目设置; the directories: their 目录 rights), so a picker
// reached from a window of another right does not open it to everyone.
constexpr ERight kEditorRights[] = {ERight::ChartOfAccountsSetup, ERight::DeptDirectory, ERight::PersonDirectory,
                                    ERight::UnitDirectory, ERight::ProjectDirectory};
// This checks the number of rights, not their order. Edit uses the kind as index, so a new kind
// needs its right at the position of its enumerator.
static_assert(std::size(kEditorRights) == static_cast<std::size_t>(PickEditorKind::Count));

}  // namespace

void CTreePickDlg::Edit()
{
    PickEditor editor = GetPickEditor(m_kind.editor);
    if (!editor)
        return;
    // The check lives through the window it lets open (its usage record).
    CCheckAuth right(kEditorRights[static_cast<int>(m_kind.editor)], 1, nullptr);
    if (!right)
        return;
    CPickEditContext context;
    context.pDataDB = m_pDataDB;
    context.pSetDB = m_pSetDB;
    context.lAccountId = m_lAccountId;
    context.bOwnConnections = m_bOwnConnections;
    context.strClassCode = EditClassCode();
    if (editor(context) == IDOK)
        RebuildTree();
}

BOOL CTreePickDlg::OnCommand(WPARAM wParam, LPARAM lParam)
{
    const int id = LOWORD(wParam);
    // BN_CLICKED is 0, which a menu command also carries in its high word, so the control handle
    // in lParam is what marks a button click. An IDOK button goes on to the base class.
    if (HIWORD(wParam) == BN_CLICKED && lParam) {
        if (id == m_kind.nOk && id != IDOK) {
            Choose();
            return TRUE;
        }
        if (id == m_kind.nEdit) {
            Edit();
            return TRUE;
        }
    }
    return CMxQueryDialog::OnCommand(wParam, lParam);
}

BOOL CTreePickDlg::OnNotify(WPARAM wParam, LPARAM lParam, LRESULT* pResult)
{
    const auto* header = reinterpret_cast<const NMHDR*>(lParam);
    if (header && static_cast<int>(header->idFrom) == m_kind.nTree) {
        if (header->code == NM_DBLCLK) {
            Choose();
            *pResult = 0;
            return TRUE;
        }
        if (header->code == TVN_SELCHANGED && m_kind.selected) {
            m_kind.selected(*this, reinterpret_cast<const NMTREEVIEW*>(lParam)->itemNew.hItem);
            return TRUE;
        }
    }
    return CMxQueryDialog::OnNotify(wParam, lParam, pResult);
}

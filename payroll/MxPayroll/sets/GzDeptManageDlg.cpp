// The department choice and its window.
#include "GzDeptManageDlg.h"

#include <map>
#include <mutex>

#include "GzGlobals.h"
#include "GzHelpers.h"
#include "GzRights.h"
#include "GzWindowTemplates.h"
#include "MqCwDB.h"
#include "MqCwTrans.h"
#include "MxCommCtrl.h"
#include "MxLibrary.h"
#include "MxMessageBox.h"
#include "OleDateTime.h"
#include "PickFunctions.h"
#include "UiResource.h"
#include "MqCwQuery.h"
#include "GzSqlText.h"

namespace {

using gzsql::Fmt;
using gzsql::ToLong;


using Rows = std::vector<std::vector<std::string>>;

// A read with the wage-set condition off.
bool Read(const CString& sql, Rows& out)
{
    const LONG id = g_pGzDB->GetAccount();
    g_pGzDB->ClearAccount();
    const bool ok = MqCwQueryRowsWith(g_pGzDB, &CMqGzDB::GzGetData, &CMqGzDB::GzReleaseBuffer, sql, out);
    g_pGzDB->SetAccount(id);
    return ok;
}

LONG Count(const CString& sql)
{
    Rows rows;
    return Read(sql, rows) && !rows.empty() ? ToLong(rows[0][0]) : -1;
}

CString Q(const char* text) { return CMqCwDB::SQLQuote(text ? text : ""); }

const char kLedgerDepts[] = "SELECT lId, lDeptId, sDeptId, sDeptName, sMemo, lLinkId FROM Dept ORDER BY sDeptId";

void EnsureTemplate()
{
    static std::once_flag once;
    GzAddTemplatesOnce(once, [] {
        DLGTEMPLATEDATA t;
        t.nID = IDD_GZ_DEPTMANAGE;
        t.cx = 230;
        t.cy = 220;
        t.lpszCaption = "部门管理";
        t.items = {
            DlgLText("请选择工资核算的部门：", IDC_GZ_DEPT_STATIC, 8, 6, 150, 10),
            DlgControl("", IDC_GZ_DEPT_PRINT, MXGRID_CLSID, 0, 8, 20, 150, 170),
            DlgControl("", IDC_GZ_DEPT_TREE, WC_TREEVIEW,
                       WS_VISIBLE | WS_BORDER | WS_TABSTOP | TVS_HASLINES | TVS_LINESATROOT | TVS_HASBUTTONS |
                           TVS_SHOWSELALWAYS,
                       8, 20, 150, 170),
            DlgPushButton("编辑(&E)", IDC_GZ_DEPT_EDIT, 166, 20, 56, 14, WS_TABSTOP),
            DlgDefPushButton("确定", IDOK, 166, 40, 56, 14, WS_TABSTOP),
            DlgPushButton("取消", IDCANCEL, 166, 58, 56, 14, WS_TABSTOP),
            DlgCheckBox("选定全体部门(&A)", IDC_GZ_DEPT_ALL, 8, 196, 100, 12, WS_TABSTOP),
            DlgCheckBox("包含下级部门(&S)", IDC_GZ_DEPT_SUB, 116, 196, 100, 12, WS_TABSTOP),
        };
        mx::ui::AddDialogTemplate(MX_THIS_MODULE(), t);
    });
}

}  // namespace

// ---- the choice -----------------------------------------------------------------

BOOL CGzDeptChoice::Load(BOOL bChecks)
{
    depts.clear();
    if (const _GzAccountInfo* a = GetCurrentWageSet())
        lDeptOrder = a->lDeptOrder;
    Rows rows;
    if (!Read(kLedgerDepts, rows))
        return FALSE;
    for (const auto& r : rows)
        depts.push_back({ToLong(r[0]), ToLong(r[1]), ToLong(r[5]), r[2].c_str(), r[3].c_str(), r[4].c_str(), false});
    if (!bChecks)
        return TRUE;
    Rows used;
    if (!Read(Fmt("SELECT sDeptId, sDeptName FROM GzDept WHERE lAccountId=%d", static_cast<int>(g_lWageSetId)), used))
        return FALSE;
    std::map<std::string, std::string> names;
    for (const auto& r : used)
        names[r[0]] = r[1];
    CGzWriteLock lock("GzDept");
    if (!lock.Held())
        return FALSE;
    CMqCwTrans trans(CMqCwTrans::OnConnection{g_pGzDB->GetCurrentDB()}, "GzDeptNames");
    for (GzLedgerDept& d : depts) {
        const auto it = names.find(d.sCode.GetString());
        d.checked = it != names.end();
        if (d.checked && it->second != d.sName.GetString())
            trans.Exec(Fmt("UPDATE GzDept SET sDeptName=%s WHERE sDeptId=%s AND lAccountId=%d", Q(d.sName).GetString(),
                           Q(d.sCode).GetString(), static_cast<int>(g_lWageSetId)));
    }
    return trans.Commit() ? TRUE : FALSE;
}

std::vector<std::size_t> CGzDeptChoice::Below(std::size_t i) const
{
    std::vector<std::size_t> out;
    std::vector<LONG> parents{depts[i].lDeptId};
    // Codes are in order, so a department's children follow it; a walk to
    // a fixed point takes any order.
    for (bool grown = true; grown;) {
        grown = false;
        for (std::size_t k = 0; k < depts.size(); ++k) {
            if (k == i || std::find(out.begin(), out.end(), k) != out.end())
                continue;
            if (std::find(parents.begin(), parents.end(), depts[k].lLinkId) != parents.end() && depts[k].lLinkId != 0) {
                out.push_back(k);
                parents.push_back(depts[k].lDeptId);
                grown = true;
            }
        }
    }
    return out;
}

bool CGzDeptChoice::IsDeptUsed(std::size_t i) const
{
    return Count(Fmt("SELECT COUNT(*) FROM GzPerson p, GzDept d WHERE d.lAccountId=%d AND d.sDeptId=%s AND "
                     "p.lAccountId=%d AND p.lDeptId=d.lDeptId",
                     static_cast<int>(g_lWageSetId), Q(depts[i].sCode).GetString(), static_cast<int>(g_lWageSetId))) !=
           0;
}

bool CGzDeptChoice::ParentHasStaff(std::size_t i) const
{
    std::string parent;
    if (ParentDeptCode(depts[i].sCode, lDeptOrder, parent) != 1)
        return false;
    return Count(Fmt("SELECT COUNT(*) FROM GzPerson p, GzDept d WHERE d.lAccountId=%d AND d.sDeptId=%s AND "
                     "p.lAccountId=%d AND p.lDeptId=d.lDeptId",
                     static_cast<int>(g_lWageSetId), Q(parent.c_str()).GetString(),
                     static_cast<int>(g_lWageSetId))) > 0;
}

CString CGzDeptChoice::Toggle(std::size_t i)
{
    if (i >= depts.size())
        return "";
    const std::vector<std::size_t> below = Below(i);
    if (depts[i].checked) {
        if (IsDeptUsed(i))
            return "部门已经被使用,不能取消选择!";
        for (const std::size_t k : below)
            if (IsDeptUsed(k))
                return "部门已经被使用,不能取消选择!";
        for (const std::size_t k : below)
            depts[k].checked = false;
        depts[i].checked = false;
        return "";
    }
    if (ParentHasStaff(i))
        return "上级部门下有职工, 不可增加!";
    // Every department above it is checked with it.
    for (LONG link = depts[i].lLinkId; link != 0;) {
        const auto up = std::find_if(depts.begin(), depts.end(), [link](const GzLedgerDept& d) { return d.lDeptId == link; });
        if (up == depts.end())
            break;
        up->checked = true;
        link = up->lLinkId;
    }
    depts[i].checked = true;
    return "";
}

void CGzDeptChoice::CheckAll()
{
    for (GzLedgerDept& d : depts)
        d.checked = true;
}

bool CGzDeptChoice::Write(CMqCwTrans& trans, LONG lWageSet, bool bIncludeSub, CString& error) const
{
    // The ledger's rows as they are now: a department gone since the window
    // opened is not written.
    Rows rows;
    if (!Read(kLedgerDepts, rows)) {
        trans.Fail("部门信息读取失败！");
        error = "部门信息读取失败！";
        return false;
    }
    std::map<std::string, const std::vector<std::string>*> ledger;
    for (const auto& r : rows)
        ledger[r[2]] = &r;
    trans.Exec(Fmt("DELETE FROM GzDept WHERE lAccountId=%d", static_cast<int>(lWageSet)));
    std::set<std::size_t> written;
    auto insert = [&](std::size_t k) {
        if (!written.insert(k).second)
            return true;
        const auto it = ledger.find(depts[k].sCode.GetString());
        if (it == ledger.end()) {
            error.Format("部门 %s 已不存在，请重新选择！", depts[k].sCode.GetString());
            trans.Fail(error);
            return false;
        }
        const auto& r = *it->second;
        return trans.Exec(Fmt("INSERT INTO GzDept (lAccountId, lId, lDeptId, sDeptId, sDeptName, sMemo, lLinkId) "
                              "VALUES (%d, %d, %d, %s, %s, %s, %d)",
                              static_cast<int>(lWageSet), static_cast<int>(ToLong(r[0])),
                              static_cast<int>(ToLong(r[1])), Q(r[2].c_str()).GetString(),
                              Q(r[3].c_str()).GetString(), Q(r[4].c_str()).GetString(),
                              static_cast<int>(ToLong(r[5]))));
    };
    for (std::size_t i = 0; i < depts.size(); ++i) {
        if (!depts[i].checked)
            continue;
        if (!insert(i))
            return false;
        if (bIncludeSub)
            for (const std::size_t k : Below(i))
                if (!depts[k].checked && !insert(k))
                    return false;
    }
    return trans.Ok();
}

BOOL CGzDeptChoice::Save(bool bIncludeSub, CString& error) const
{
    error.Empty();
    CGzWriteLock lock("GzDept");
    if (!lock.Held())
        return FALSE;
    CMqCwTrans trans(CMqCwTrans::OnConnection{g_pGzDB->GetCurrentDB()}, "GzDeptSave");
    if (!Write(trans, g_lWageSetId, bIncludeSub, error))
        return FALSE;
    if (!trans.Commit()) {
        error = "部门保存失败！";
        return FALSE;
    }
    return TRUE;
}

// ---- the window -------------------------------------------------------------------

CGzDeptManageDlg::CGzDeptManageDlg(CWnd* pParent) : CGzDialog(IDD_GZ_DEPTMANAGE, pParent) { EnsureTemplate(); }

CGzDeptManageDlg::CGzDeptManageDlg(CGzDeptChoice* pChoice, CWnd* pParent)
    : CGzDialog(IDD_GZ_DEPTMANAGE, pParent), m_pChoice(pChoice), m_bOwnChoice(false)
{
    EnsureTemplate();
}

void CGzDeptManageDlg::DoDataExchange(CDataExchange* pDX)
{
    CGzDialog::DoDataExchange(pDX);
    DDX_Control(pDX, IDC_GZ_DEPT_TREE, m_tree);
    DDX_Control(pDX, IDC_GZ_DEPT_PRINT, m_print);
}

bool CGzDeptManageDlg::Closed() const
{
    if (!m_bOwnChoice)
        return false;  // a new wage set's month is open
    return GzBusinessMonthClosed();
}

BOOL CGzDeptManageDlg::OnInitDialog()
{
    CGzDialog::OnInitDialog();
    m_pGrid = &m_print;
    FillTree();
    if (Closed()) {
        for (UINT id : {IDC_GZ_DEPT_EDIT, IDC_GZ_DEPT_ALL, IDC_GZ_DEPT_SUB})
            if (CWnd* w = GetDlgItem(static_cast<int>(id)))
                w->EnableWindow(FALSE);
        SetDlgItemText(IDC_GZ_DEPT_STATIC, GetCurrentWageSet() ? "不能设置部门：" : "请选择部门：");
    }
    return TRUE;
}

void CGzDeptManageDlg::FillTree()
{
    m_tree.DeleteAllItems();
    m_items.clear();
    CString account = "帐套";
    Rows rows;
    {
        const CString current = g_pGzDB->GetCurrentDBName();
        g_pGzDB->SelectDB(g_lpszSetDBId);
        if (Read(Fmt("SELECT sAccName FROM zAccountM Where lId=%d", static_cast<int>(g_lErpAccountId)), rows) &&
            !rows.empty())
            account = rows[0][0].c_str();
        g_pGzDB->SelectDB(g_lpszDataDBId);
    }
    // The check pictures: an empty box (0) and a checked one (1).
    if (!m_checks.GetSafeHandle() && m_checks.Create(16, 16, ILC_COLOR24 | ILC_MASK, 2, 0)) {
        CClientDC screen(this);
        for (int checked = 0; checked < 2; ++checked) {
            CBitmap bmp;
            bmp.CreateCompatibleBitmap(&screen, 16, 16);
            CDC mem;
            mem.CreateCompatibleDC(&screen);
            CBitmap* old = mem.SelectObject(&bmp);
            CRect all(0, 0, 16, 16), box(2, 2, 14, 14);
            CBrush clear(RGB(255, 0, 255)), white(RGB(255, 255, 255)), frame(RGB(64, 64, 64));
            mem.FillRect(&all, &clear);
            mem.FillRect(&box, &white);
            mem.FrameRect(&box, &frame);
            if (checked) {
                CPen pen(PS_SOLID, 2, RGB(0, 128, 0));
                CPen* oldPen = mem.SelectObject(&pen);
                mem.MoveTo(4, 8), mem.LineTo(7, 11), mem.LineTo(12, 4);
                mem.SelectObject(oldPen);
            }
            mem.SelectObject(old);
            m_checks.Add(&bmp, RGB(255, 0, 255));
        }
        m_tree.SetImageList(&m_checks, TVSIL_NORMAL);
    }
    HTREEITEM root = m_tree.InsertItem(TVIF_TEXT | TVIF_PARAM | TVIF_IMAGE | TVIF_SELECTEDIMAGE, account, 0, 0, 0, 0, 0,
                                       TVI_ROOT, TVI_LAST);
    // The wizard's choice is loaded once and kept over a reload.
    if ((m_bOwnChoice || m_pChoice->depts.empty()) && !m_pChoice->Load(m_bOwnChoice ? TRUE : FALSE))
        AfxMessageBox("工资部门信息初始化失败!", MB_OK | MB_ICONINFORMATION);
    for (const GzLedgerDept& d : m_pChoice->depts) {
        HTREEITEM parent = root;
        for (std::size_t k = 0; k < m_items.size(); ++k)
            if (d.lLinkId != 0 && m_pChoice->depts[k].lDeptId == d.lLinkId)
                parent = m_items[k];
        m_items.push_back(m_tree.InsertItem(TVIF_TEXT | TVIF_PARAM | TVIF_IMAGE | TVIF_SELECTEDIMAGE,
                                            MakeLabel(d.sName, d.sCode), 0, 0, 0, 0,
                                            static_cast<LPARAM>(d.lDeptId), parent, TVI_LAST));
    }
    m_tree.ExpandBranchCompletely(root);
    ShowChecks();
}

void CGzDeptManageDlg::ShowChecks()
{
    for (std::size_t i = 0; i < m_items.size(); ++i) {
        const int image = m_pChoice->depts[i].checked ? 1 : 0;
        m_tree.SetItemImage(m_items[i], image, image);
    }
}

void CGzDeptManageDlg::ToggleItem(std::size_t i)
{
    if (Closed())
        return;
    const CString refusal = m_pChoice->Toggle(i);
    if (!refusal.IsEmpty())
        AfxMessageBox(refusal, MB_OK | MB_ICONSTOP);
    ShowChecks();
}

void CGzDeptManageDlg::OnSelectAll()
{
    if (IsDlgButtonChecked(IDC_GZ_DEPT_ALL) == BST_CHECKED) {
        m_pChoice->CheckAll();
        ShowChecks();
    }
}

void CGzDeptManageDlg::OnEdit()
{
    // The ledger's departments are edited through the base module, then the
    // tree shows them again.
    DeptDlg(g_pGzDB->GetSQLDB(g_lpszDataDBId), g_pGzDB->GetSQLDB(g_lpszSetDBId), g_lErpAccountId);
    FillTree();
}

BOOL CGzDeptManageDlg::PrepareGrid()
{
    const CString titles[] = {"部门编号", "部门名称"};
    SetGridTitleCells(&m_print, titles, 2);
    m_print.SetColCount(2);
    LONG rows = 0;
    for (const GzLedgerDept& d : m_pChoice->depts)
        rows += d.checked ? 1 : 0;
    m_print.SetRowCount(rows);
    LONG r = 0;
    for (const GzLedgerDept& d : m_pChoice->depts)
        if (d.checked) {
            m_print.SetCellText(r, 0, d.sCode);
            m_print.SetCellText(r++, 1, d.sName);
        }
    return TRUE;
}

void CGzDeptManageDlg::OnOK()
{
    if (!m_bOwnChoice) {
        // The wizard writes the choice with the rest of the wage set.
        m_pChoice->includeSub = IsDlgButtonChecked(IDC_GZ_DEPT_SUB) == BST_CHECKED;
        EndDialog(IDOK);
        return;
    }
    if (Closed()) {
        EndDialog(IDOK);
        return;
    }
    CString error;
    if (!m_pChoice->Save(IsDlgButtonChecked(IDC_GZ_DEPT_SUB) == BST_CHECKED, error)) {
        if (!error.IsEmpty())
            AfxMessageBox(error);
        return;  // the window stays open, nothing written
    }
    EndDialog(IDOK);
}

BOOL CGzDeptManageDlg::OnCommand(WPARAM wParam, LPARAM lParam)
{
    switch (LOWORD(wParam)) {
    case IDC_GZ_DEPT_ALL: OnSelectAll(); return TRUE;
    case IDC_GZ_DEPT_SUB: return TRUE;
    case IDC_GZ_DEPT_EDIT: OnEdit(); return TRUE;
    default: return CGzDialog::OnCommand(wParam, lParam);
    }
}

BOOL CGzDeptManageDlg::OnNotify(WPARAM wParam, LPARAM lParam, LRESULT* pResult)
{
    const auto* h = reinterpret_cast<const NMHDR*>(lParam);
    if (h && h->idFrom == IDC_GZ_DEPT_TREE && h->code == NM_CLICK) {
        CPoint pt;
        ::GetCursorPos(&pt);
        m_tree.ScreenToClient(&pt);
        if (HTREEITEM item = m_tree.HitTest(pt))
            for (std::size_t i = 0; i < m_items.size(); ++i)
                if (m_items[i] == item)
                    ToggleItem(i);
        *pResult = 0;
        return TRUE;
    }
    return CGzDialog::OnNotify(wParam, lParam, pResult);
}

BOOL CGzDeptManageDlg::PreTranslateMessage(MSG* pMsg)
{
    if (pMsg->message == WM_KEYDOWN && pMsg->wParam == VK_SPACE && pMsg->hwnd == m_tree.m_hWnd) {
        const HTREEITEM item = m_tree.GetSelectedItem();
        for (std::size_t i = 0; i < m_items.size(); ++i)
            if (m_items[i] == item)
                ToggleItem(i);
        return TRUE;
    }
    return CGzDialog::PreTranslateMessage(pMsg);
}

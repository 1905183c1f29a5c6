// The client maintenance: project tree, client grid, checks and saves.
#include "SellClientInfoDlg.h"

#include <cstring>
#include <set>
#include <string>

#include "BaseCommands.h"
#include "GetDataText.h"
#include "MqCwDB.h"
#include "MxGridControl.h"
#include "MxLibrary.h"
#include "MxMessageBox.h"
#include "MxbaseGlobals.h"
#include "MxOnce.h"
#include "SellCodeSetDlg.h"
#include "SellCommon.h"
#include "SellRecords.h"
#include "SellWindows.h"
#include "UiResource.h"

namespace {

using D = CSellClientInfoDlg;

void RegisterTemplate()
{
    // The constructor calls this for each dialog object, so the guard lets only the first call go
    // on to build and add the template.
    if (!mx::FirstCall([] {}))
        return;
    DLGTEMPLATEDATA d;
    d.nID = D::IDD;
    // The style is or-ed in, so the defaults that DLGTEMPLATEDATA sets stay in force.
    d.dwStyle |= DS_CENTER;
    d.cx = 360, d.cy = 220;
    d.lpszCaption = "客户信息";
    d.items = {
        DlgControl("", D::IDC_TREE, "SysTreeView32",
                   WS_BORDER | WS_TABSTOP | WS_VISIBLE | TVS_SHOWSELALWAYS | TVS_HASLINES, 6, 34, 100, 180),
        DlgControl("", D::IDC_GRID, MXGRID_CLSID, WS_BORDER | WS_VISIBLE, 112, 34, 242, 166),
        DlgLText("", D::IDC_LENGTH, 112, 204, 160, 9),
    };
    mx::ui::AddDialogTemplate(MX_THIS_MODULE(), d);
}

CString Q(const CString& s) { return CMqCwDB::SQLQuote(s); }

}  // namespace

BEGIN_MESSAGE_MAP(CSellClientInfoDlg, CMxQueryDialog)
ON_COMMAND(ID_MXCMD_ADD, OnAdd)
ON_COMMAND(ID_MXCMD_DELETE, OnDelete)
ON_COMMAND(ID_MXCMD_EXIT, OnExit)
END_MESSAGE_MAP()

BEGIN_EVENTSINK_MAP(CSellClientInfoDlg, CMxQueryDialog)
ON_EVENT(CSellClientInfoDlg, CSellClientInfoDlg::IDC_GRID, 7, OnSelectCell, VTS_I4 VTS_I4)
END_EVENTSINK_MAP()

CSellClientInfoDlg::CSellClientInfoDlg(CWnd* pParent) : CSellDialog(IDD, pParent), CProcess(this)
{
    // The template has to be added before DoModal looks it up by IDD, and the constructor is the
    // one step that surely comes first.
    RegisterTemplate();
}

CSellClientInfoDlg::~CSellClientInfoDlg() = default;

void CSellClientInfoDlg::DoDataExchange(CDataExchange* pDX)
{
    CMxQueryDialog::DoDataExchange(pDX);
    DDX_Control(pDX, IDC_TREE, m_tree);
    DDX_Control(pDX, IDC_GRID, m_grid);
}

BOOL CSellClientInfoDlg::OnInitDialog()
{
    CMxQueryDialog::OnInitDialog();
    ProcessInitDialog();
    DrawCommandBar({UINT(ID_MXCMD_ADD), UINT(ID_MXCMD_DELETE), 0u, UINT(ID_MXCMD_EXIT)});
    HEADITEM items[] = {{"客户编号", 90, 0}, {"客户名称", 140, 0}, {"是否使用", 60, 0}};
    CMxGridControl::SetGridHeader(&m_grid, items, 3, 30);
    // SaveRow compares each code with m_nLength, so the window is of no use without a positive
    // length. EndDialog only marks the dialog to end; the return is what keeps the rest of the
    // set-up from running.
    if (!sellm::ReadCodeLength("客户编码", m_nLength)) {
        sellm::Say(this, "读取数据错误！");
        EndDialog(0);
        return TRUE;
    }
    if (m_nLength <= 0) {
        sellm::Say(this, "请先设置客户编码长度！");
        EndDialog(0);
        return TRUE;
    }
    const auto projects = sellm::QueryRows("SELECT sProjId, sProjName FROM SellMProj ORDER BY sProjId");
    if (projects.empty()) {
        sellm::Say(this, "请先添加项目信息！");
        EndDialog(0);
        return TRUE;
    }
    HTREEITEM first = nullptr;
    for (const auto& p : projects) {
        // The item text is code, space, name. LoadClients takes the project code back out of this
        // text, so the code must stay first.
        HTREEITEM item = m_tree.InsertItem(p[0] + " " + p[1]);
        if (!first)
            first = item;
    }
    CString label;
    label.Format("客户编码长度：%d位", m_nLength);
    SetDlgItemText(IDC_LENGTH, label);
    m_tree.SelectItem(first);
    // The list is loaded here whether or not SelectItem has already raised TVN_SELCHANGED.
    LoadClients();
    return TRUE;
}

BOOL CSellClientInfoDlg::OnNotify(WPARAM wParam, LPARAM lParam, LRESULT* pResult)
{
    const NMHDR* h = reinterpret_cast<const NMHDR*>(lParam);
    if (h && h->idFrom == IDC_TREE && h->code == TVN_SELCHANGED) {
        LoadClients();
        return TRUE;
    }
    return CMxQueryDialog::OnNotify(wParam, lParam, pResult);
}

// Fills the grid and m_codes in step, so that grid row i is the client m_codes[i]. SaveRow,
// OnDelete and OnExit tell a saved row from a new one by this alone: an index below m_codes.size()
// is saved.
void CSellClientInfoDlg::LoadClients()
{
    HTREEITEM item = m_tree.GetSelectedItem();
    if (!item)
        return;
    CGetDataText::GetCode_Separator(m_tree.GetItemText(item), m_strProjId);
    const auto rows = sellm::QueryRows("SELECT sClientId, sClientName FROM SellMClient WHERE sProjId = " +
                                       Q(m_strProjId) + " ORDER BY sClientId");
    m_codes.clear();
    // The clients in use read once for the list, not two queries a client.
    std::set<std::string> used;
    if (!sellm::ClientsInUse(m_strProjId, used))
        used.clear();  // as a failed check of one client: not shown in use
    m_grid.SetRowCount(static_cast<LONG>(rows.size()));
    for (const auto& r : rows) {
        const LONG g = static_cast<LONG>(m_codes.size());
        m_grid.SetCellText(g, 0, r[0]);
        m_grid.SetCellText(g, 1, r[1]);
        // The set holds std::string keys, so the code has to go through ClientKey to be looked up.
        // OnSelectCell and OnDelete later read this cell text as the in-use flag, so the two words
        // must match theirs.
        m_grid.SetCellText(g, 2, used.count(sellm::ClientKey(r[0])) ? "是" : "否");
        m_codes.push_back(r[0]);
    }
    // The old index belonged to the former project's rows; -1 means that there is no row to save.
    m_nCurrent = rows.empty() ? -1 : 0;
}

// Puts the user back into the cell at fault and returns false, so that SaveRow can refuse and
// return in one statement.
bool CSellClientInfoDlg::Refuse(const char* pszText, LONG lRow, LONG lCol)
{
    sellm::SayDefault(this, pszText);
    EditAt(lRow, lCol);
    return false;
}

// The keyboard in the grid and an in-cell edit of the cell, so that what is
// typed next goes into it.
void CSellClientInfoDlg::EditAt(LONG lRow, LONG lCol)
{
    m_grid.SetFocus();
    m_grid.SetFocusToCell(lRow, lCol);
    m_grid.EditCell(lRow, lCol);
}

bool CSellClientInfoDlg::SaveRow(LONG lRow)
{
    // An index outside the grid, such as -1 for no current row, has nothing to save and so does
    // not stop the caller.
    if (lRow < 0 || lRow >= m_grid.GetRowCount())
        return true;
    const bool saved = lRow < static_cast<LONG>(m_codes.size());
    const CString code = m_grid.GetCellText(lRow, 0), name = m_grid.GetCellText(lRow, 1);
    // The code is compared with m_codes, but the name is not kept in memory and is read from the
    // table. The code is tested first, so a changed code costs no query here.
    if (saved && code == m_codes[static_cast<std::size_t>(lRow)] &&
        name == sellm::FirstValue("SELECT sClientName FROM SellMClient WHERE sProjId = " + Q(m_strProjId) +
                                  " AND sClientId = " + Q(code)))
        return true;  // unchanged
    if (code.IsEmpty())
        return Refuse("客户编号不能为空！", lRow, 0);
    // The length is in bytes, so a Chinese character counts as more than one. With a length of 4,
    // "0012" passes and "012" is refused.
    if (static_cast<int>(std::strlen(code)) != m_nLength)
        return Refuse("客户编号长度不符合编码规则！", lRow, 0);
    CString other = "SELECT lId FROM SellMClient WHERE sProjId = " + Q(m_strProjId) + " AND sClientId = " + Q(code);
    // A saved row must not clash with itself. If 0012 keeps its code and only the name changes,
    // the query asks for a code equal to 0012 and not equal to 0012, and finds nothing.
    if (saved)
        other += " AND sClientId <> " + Q(m_codes[static_cast<std::size_t>(lRow)]);
    if (!sellm::QueryRows(other).empty())
        return Refuse("客户编号不能重复，请重新输入！", lRow, 0);
    if (name.IsEmpty())
        return Refuse("客户姓名不能为空！", lRow, 1);
    // EditClient gets the old code as well as the new one, since the old code is what identifies
    // the client when the code itself was edited.
    const sellm::CSellWriteResult r = saved ? sellm::EditClient(m_strProjId, m_codes[static_cast<std::size_t>(lRow)],
                                                                code, name)
                                            : sellm::AddClient(m_strProjId, code, name);
    if (!r) {
        sellm::Say(this, r.strMessage);
        return false;
    }
    // m_codes follows only after the write succeeded. The push_back is right because there is at
    // most one new row and it is the last: OnAdd saves the last row before it appends another.
    if (saved)
        m_codes[static_cast<std::size_t>(lRow)] = code;
    else
        m_codes.push_back(code);
    return true;
}

// Leaving a row saves it. On a refusal m_nCurrent keeps the old row, so a select event for the
// cell that Refuse goes back to does not start another save.
void CSellClientInfoDlg::OnSelectCell(LONG lRow, LONG lCol)
{
    if (lRow != m_nCurrent && m_nCurrent >= 0 && !SaveRow(m_nCurrent))
        return;
    m_nCurrent = lRow;
    const bool used = lRow >= 0 && lRow < m_grid.GetRowCount() && m_grid.GetCellText(lRow, 2) == "是";
    // 是否使用 is the window's own answer, never typed.
    m_grid.SetReadOnly(used || lCol == 2);
    // TB_ENABLEBUTTON takes the new state from the low word of lParam; nonzero enables the button.
    if (m_pToolBar)
        m_pToolBar->SendMessage(TB_ENABLEBUTTON, ID_MXCMD_DELETE, MAKELPARAM(!used, 0));
}

// Return that the grid leaves to the window ends the cell's edit; the row
// stays to be saved as every row is.
void CSellClientInfoDlg::OnOK() { m_grid.EndEdit(); }

void CSellClientInfoDlg::OnExit()
{
    // The edit is ended before the cells are read for the blank test and the save.
    m_grid.EndEdit();
    const LONG r = m_nCurrent;
    // A new row left empty is no client: it goes.
    const bool blank = r >= static_cast<LONG>(m_codes.size()) && r < m_grid.GetRowCount() &&
                       m_grid.GetCellText(r, 0).IsEmpty() && m_grid.GetCellText(r, 1).IsEmpty();
    if (r >= 0 && !blank && !SaveRow(r))
        return;
    EndDialog(IDCANCEL);
}

void CSellClientInfoDlg::OnAdd()
{
    const LONG rows = m_grid.GetRowCount();
    // A refusal leaves the grid as it is, so a second new row cannot be added below one that is
    // still unsaved.
    if (rows > 0 && !SaveRow(rows - 1))
        return;
    m_grid.SetRowCount(rows + 1);
    m_grid.SetCellText(rows, 2, "否");
    m_nCurrent = rows;
    // The grid may still be read-only from a client in use that was selected before.
    m_grid.SetReadOnly(FALSE);
    EditAt(rows, 0);
}

void CSellClientInfoDlg::OnDelete()
{
    // No edit outlives its row.
    m_grid.EndEdit();
    const LONG r = m_nCurrent;
    if (r < 0 || r >= m_grid.GetRowCount() || m_grid.GetCellText(r, 2) == "是")
        return;
    // A saved row is confirmed and deleted from the table first. A new row exists only in the grid
    // and goes without a question.
    if (r < static_cast<LONG>(m_codes.size())) {
        CString ask;
        ask.Format("是否删除客户编号为 [%s] 的客户信息？", m_codes[static_cast<std::size_t>(r)].GetString());
        if (::MessageBox(m_hWnd, ask, "", MB_YESNO | MB_ICONINFORMATION) != IDYES)
            return;
        const sellm::CSellWriteResult w = sellm::DeleteClient(m_strProjId, m_codes[static_cast<std::size_t>(r)]);
        if (!w) {
            sellm::Say(this, w.strMessage);
            return;
        }
        // Erasing the same index keeps m_codes in step with the grid once DeleteRow has moved the
        // later rows up.
        m_codes.erase(m_codes.begin() + r);
    }
    m_grid.DeleteRow(r, 1);
    // The row above becomes current: after deleting row 3 it is row 2. After row 0 it is the new
    // row 0, or -1 if the grid is now empty.
    m_nCurrent = r > 0 ? r - 1 : (m_grid.GetRowCount() > 0 ? 0 : -1);
}

// The result is 0 when OnInitDialog gave up and IDCANCEL when OnExit closed the window; OnOK does
// not end the dialog.
int RunSellClients()
{
    CSellClientInfoDlg dlg;
    return static_cast<int>(dlg.DoModal());
}

// The project directory: three tab pages over one class chosen in their
// combo boxes, the class commands on the first tab (wizard, modification
// sheet, delete, print) and the item archive from the third. Deleting a
// class goes through project::DeleteClass: locks, a fresh check that the
// class has no items, then the table and its rows in one transaction.
#include "ProjectMDirectoryDlg.h"

#include <cstdlib>

#include "BaseCommands.h"
#include "ListPrint.h"
#include "MqCwDB.h"
#include "MxGridControl.h"
#include "MxLibrary.h"
#include "MxbaseGlobals.h"
#include "ProjectArchiveDlg.h"
#include "ProjectSheets.h"
#include "ProjectTables.h"
#include "UiResource.h"
#include "MqCwQuery.h"

namespace {

// The pages reuse the same control ids, which works because each page is a window of its own and
// looks up only its own controls.
enum { IDC_PDIR_TAB = 5000,
       IDC_PDIR_CLASS = 2211,
       IDC_PDIR_ACCOUNTS = 4000,
       IDC_PDIR_GRID = 8310,
       IDC_PDIR_HOLDER = 8001,
       IDC_PDIR_MAINTAIN = 2012 };

const char* const kTabs[] = {"    定 义 大 类    ", "    栏 目 定 义    ", "     项 目 目 录     "};

// Registers the directory's template and one for each tab page. Page 551 has the account list, 552
// and 553 have a grid, and only 553 has the maintenance button.
bool AddTemplates()
{
    HINSTANCE module = MX_THIS_MODULE();
    DLGTEMPLATEDATA d;
    d.nID = CProjectMDirectoryDlg::IDD;
    d.dwStyle |= DS_CENTER;
    d.cx = 330, d.cy = 230;
    d.lpszCaption = "项目目录";
    d.items = {DlgControl("", IDC_PDIR_TAB, WC_TABCONTROL, WS_VISIBLE | WS_TABSTOP, 4, 30, 322, 196)};
    mx::ui::AddDialogTemplate(module, d);
    for (UINT id : {551u, 552u, 553u}) {
        DLGTEMPLATEDATA p;
        p.nID = id;
        // Replaces the default style instead of adding to it, since the pages are child windows
        // inside the tab control.
        p.dwStyle = WS_CHILD | DS_SETFONT;
        p.cx = 314, p.cy = 164;
        p.items = {
            DlgLText("项目大类", IDC_STATIC, 6, 8, 36, 10),
            DlgComboBox(IDC_PDIR_CLASS, 44, 6, 140, 100, CBS_DROPDOWNLIST | WS_VSCROLL | WS_TABSTOP),
        };
        if (id == 551) {
            p.items.push_back(DlgLText("核算科目", IDC_STATIC, 6, 26, 40, 10));
            p.items.push_back(DlgListBox(IDC_PDIR_ACCOUNTS, 6, 38, 300, 120, WS_VSCROLL | WS_BORDER));
        } else {
            p.items.push_back(DlgGroupBox(id == 552 ? "栏目结构:" : "项目目录:", IDC_PDIR_HOLDER, 6, 24, 302, 136));
            p.items.push_back(DlgControl("", IDC_PDIR_GRID, MXGRID_CLSID, WS_BORDER | WS_VISIBLE, 10, 34, 294, 122));
            if (id == 553)
                p.items.push_back(DlgPushButton("维  护", IDC_PDIR_MAINTAIN, 200, 5, 50, 14, WS_TABSTOP));
        }
        mx::ui::AddDialogTemplate(module, p);
    }
    return true;
}

// Done at static initialisation, before the directory can be opened.
const bool g_templates = AddTemplates();

bool SelectYear() { return g_pDB && g_lpszMqZwDBName && g_pDB->DBSelect(g_lpszMqZwDBName) != 0; }

// Rows of a query as texts (empty on failure).
std::vector<std::vector<CString>> Rows(const CString& sql)
{
    std::vector<std::vector<CString>> out;
    if (SelectYear())
        MqCwQueryRows(g_pDB, sql, out);
    return out;
}

// The head of a page's grid: columns, widths and titles.
void ApplyHead(CMxGrid& grid, CWnd* page, std::vector<int> widths, std::vector<CString> titles)
{
    _HeadInfo head{};
    head.byRowHeight = 20;
    snprintf(head.szFontName, sizeof head.szFontName, "%s", "宋体");
    head.byFontSize = 9;
    // The head takes raw pointers into titles and widths. Both are parameters by value, so they
    // live until the call below returns; neither may be resized once the pointers are taken.
    std::vector<char*> ptrs;
    for (CString& t : titles)
        ptrs.push_back(t.GetBuffer());
    // The count comes from the widths alone, so callers must pass as many titles as widths.
    head.nColCount = static_cast<int>(widths.size());
    head.pnColWidth = widths.data();
    head.ppszColTitle = ptrs.data();
    head.nHolderId = IDC_PDIR_HOLDER;
    head.pHolderDlg = page;
    SetGridHdr(&grid, &head);
}

// An unknown code gives an empty text, so the grid cell stays blank.
const char* TypeName(const CString& code)
{
    const project::CFieldType* t = project::FieldTypeByCode(code);
    return t ? t->name : "";
}

}  // namespace

// ---- pages ----

BOOL CProjectMDirPage::OnInitDialog()
{
    CMxPropertyPage::OnInitDialog();
    // The combo is attached by hand here, and FillClasses needs it. The page's content is not
    // loaded yet; the directory calls Refresh when the page is shown.
    m_cmbClass.SubclassDlgItem(IDC_PDIR_CLASS, this);
    FillClasses();
    return TRUE;
}

// Each page fills its own combo from the same query in the same order. SelectTab relies on this
// when it carries a bare index from one page to the others.
void CProjectMDirPage::FillClasses()
{
    m_cmbClass.ResetContent();
    for (const auto& r : Rows("SELECT sItemName, sItemId FROM ProjClass WHERE lId > 0 ORDER BY lId")) {
        // The code later names the class's item table, so entries without a valid one are not
        // offered.
        if (!project::IsClassCode(r[1]))
            continue;
        const int at = m_cmbClass.AddString(r[0]);
        // The code is kept as a number, "07" as 7; ClassCode restores the leading zero.
        m_cmbClass.SetItemData(at, static_cast<DWORD_PTR>(std::atoi(r[1])));
    }
    m_cmbClass.SetCurSel(m_cmbClass.GetCount() > 0 ? 0 : -1);
}

// Empty when no class is selected, which callers test before they build a statement with it.
CString CProjectMDirPage::ClassCode() const
{
    CString code;
    const int sel = m_cmbClass.GetCurSel();
    if (sel != CB_ERR)
        code.Format("%02d", static_cast<int>(m_cmbClass.GetItemData(sel)));
    return code;
}

BOOL CProjectMDirPage::OnCommand(WPARAM wParam, LPARAM lParam)
{
    // Windows sends this notification for the user's choice only, not for SetCurSel, so code that
    // sets the selection has to call Refresh itself.
    if (LOWORD(wParam) == IDC_PDIR_CLASS && HIWORD(wParam) == CBN_SELCHANGE) {
        Refresh();
        return TRUE;
    }
    return CMxPropertyPage::OnCommand(wParam, lParam);
}

void CProjectMDirPage1::Refresh()
{
    auto* list = static_cast<CListBox*>(GetDlgItem(IDC_PDIR_ACCOUNTS));
    // Emptied before the checks, so that accounts of an earlier class do not remain when there is
    // no class.
    list->ResetContent();
    const CString code = ClassCode();
    if (code.IsEmpty() || !SelectYear())
        return;
    for (const project::CAccountEntry& a : project::LinkedAccounts(code))
        list->AddString(a.sText);
}

void CProjectMDirPage2::DoDataExchange(CDataExchange* pDX)
{
    CProjectMDirPage::DoDataExchange(pDX);
    DDX_Control(pDX, IDC_PDIR_GRID, m_grid);
}

BOOL CProjectMDirPage2::OnInitDialog()
{
    // The base call attaches m_grid through DoDataExchange, so the head can only be set after it.
    CProjectMDirPage::OnInitDialog();
    ApplyHead(m_grid, this, {170, 70, 40, 30, 30}, {"标题", "类型", "总长度", "列示", "汇总"});
    return TRUE;
}

void CProjectMDirPage2::Refresh()
{
    const CString code = ClassCode();
    std::vector<std::vector<CString>> defs;
    if (!code.IsEmpty())
        defs = Rows("SELECT sTitle, sFieldType, byLength, byFieldDec, bList, bCol9 FROM ProjItems WHERE sItemId = " +
                    CMqCwDB::SQLQuote(code) + " ORDER BY lId");
    // Set before the cells are written; without a class or definitions the grid ends up with no
    // rows.
    m_grid.SetRowCount(static_cast<LONG>(defs.size()));
    for (size_t k = 0; k < defs.size(); ++k) {
        const auto& d = defs[k];
        const LONG r = static_cast<LONG>(k);
        CString length;
        // Type "2" shows its decimals behind the length: 12 with 2 decimals appears as "12.2".
        if (d[1] == "2")
            length.Format("%d.%d", std::atoi(d[2]), std::atoi(d[3]));
        else
            length.Format("%d", std::atoi(d[2]));
        m_grid.SetCellText(r, 0, d[0]);
        m_grid.SetCellText(r, 1, TypeName(d[1]));
        m_grid.SetCellText(r, 2, length);
        m_grid.SetCellText(r, 3, std::atoi(d[4]) ? "√" : "");
        m_grid.SetCellText(r, 4, std::atoi(d[5]) ? "√" : "");
    }
}

void CProjectMDirPage3::DoDataExchange(CDataExchange* pDX)
{
    CProjectMDirPage::DoDataExchange(pDX);
    DDX_Control(pDX, IDC_PDIR_GRID, m_grid);
}

BOOL CProjectMDirPage3::OnInitDialog()
{
    CProjectMDirPage::OnInitDialog();
    ApplyHead(m_grid, this, {75, 150, 50}, {"编码", "产品名称", "是否结算"});
    return TRUE;
}

void CProjectMDirPage3::Refresh()
{
    const CString table = project::ItemTable(ClassCode());
    std::vector<std::vector<CString>> items;
    // Without a valid class there is no table name, and no query is made.
    if (!table.IsEmpty())
        items = Rows("Select * From " + table + " ORDER BY lId");
    m_grid.SetRowCount(static_cast<LONG>(items.size()));
    for (size_t k = 0; k < items.size(); ++k) {
        const auto& it = items[k];
        const LONG r = static_cast<LONG>(k);
        // The number of fields depends on the class's table, so each one is checked before use.
        // Field 0 is the id; code, name and the settlement flag follow it.
        m_grid.SetCellText(r, 0, it.size() > 1 ? it[1] : CString());
        m_grid.SetCellText(r, 1, it.size() > 2 ? it[2] : CString());
        m_grid.SetCellText(r, 2, it.size() > 3 && std::atoi(it[3]) == 1 ? "√" : "");
    }
}

BOOL CProjectMDirPage3::OnCommand(WPARAM wParam, LPARAM lParam)
{
    if (LOWORD(wParam) == IDC_PDIR_MAINTAIN && HIWORD(wParam) == BN_CLICKED) {
        const CString code = ClassCode();
        if (!code.IsEmpty()) {
            CString title;
            m_cmbClass.GetLBText(m_cmbClass.GetCurSel(), title);
            CProjectArchiveDlg archive(code, title);
            archive.DoModal();
            // The archive stores cells while it is open, so the grid is read again however the
            // dialog was closed.
            Refresh();
        }
        return TRUE;
    }
    return CProjectMDirPage::OnCommand(wParam, lParam);
}

// ---- the directory ----

CProjectMDirectoryDlg::CProjectMDirectoryDlg(CWnd* pParent) : CMxMiddleDialog(IDD, pParent), CProcess(this)
{
    (void)g_templates;
}

// The pages were made with new in OnInitDialog and belong to this dialog.
CProjectMDirectoryDlg::~CProjectMDirectoryDlg()
{
    for (CProjectMDirPage*& p : m_pPages) {
        delete p;
        p = nullptr;
    }
}

void CProjectMDirectoryDlg::DoDataExchange(CDataExchange* pDX)
{
    CMxMiddleDialog::DoDataExchange(pDX);
    DDX_Control(pDX, IDC_PDIR_TAB, m_tab);
}

BOOL CProjectMDirectoryDlg::OnInitDialog()
{
    CMxMiddleDialog::OnInitDialog();
    ProcessInitDialog();
    DrawCommandBar({UINT(ID_MXCMD_PRINT), UINT(ID_MXCMD_PREVIEW), 0u, UINT(ID_MXCMD_ADD), UINT(ID_MXCMD_DELETE), UINT(ID_MXCMD_MODIFY), 0u, UINT(ID_MXCMD_HELP), UINT(ID_MXCMD_EXIT)});
    m_pPages[0] = new CProjectMDirPage1;
    m_pPages[1] = new CProjectMDirPage2;
    m_pPages[2] = new CProjectMDirPage3;
    // Pages, templates and tab titles are matched by index, so the three must stay in the same
    // order.
    const UINT templates[] = {CProjectMDirPage1::IDD, CProjectMDirPage2::IDD, CProjectMDirPage3::IDD};
    for (int i = 0; i < 3; ++i) {
        m_tab.InsertItem(i, kTabs[i]);
        // The tab control is the parent, so the position set next counts from its corner and
        // leaves the top strip to the tabs. Creating a page also runs its OnInitDialog, which
        // fills its combo.
        m_pPages[i]->Create(templates[i], &m_tab);
        m_pPages[i]->SetWindowPos(nullptr, 3, 25, 0, 0, SWP_NOSIZE | SWP_NOZORDER);
        m_pPages[i]->ShowWindow(i == 0 ? SW_SHOW : SW_HIDE);
    }
    m_tab.SetCurSel(0);
    m_nClass = m_pPages[0]->m_cmbClass.GetCurSel();
    // Only the visible page is loaded; the other two are loaded by SelectTab.
    m_pPages[0]->Refresh();
    return TRUE;
}

LRESULT CProjectMDirectoryDlg::WindowProc(UINT message, WPARAM wParam, LPARAM lParam)
{
    if (ProcessWindowProc(message, wParam, lParam))
        return 0;
    return CMxMiddleDialog::WindowProc(message, wParam, lParam);
}

BOOL CProjectMDirectoryDlg::OnCommand(WPARAM wParam, LPARAM lParam)
{
    if (HIWORD(wParam) == 0 || HIWORD(wParam) == BN_CLICKED) {
        switch (LOWORD(wParam)) {
        case ID_MXCMD_PRINT: OnMenuPrint(); return TRUE;
        case ID_MXCMD_PREVIEW: OnMenuPreview(); return TRUE;
        case ID_MXCMD_ADD: OnMenuInsert(); return TRUE;
        case ID_MXCMD_DELETE: OnMenuDelete(); return TRUE;
        case ID_MXCMD_MODIFY: OnMenuModify(); return TRUE;
        // Sent back to this dialog as the standard help command, which matches no case here and so
        // goes on to the base class.
        case ID_MXCMD_HELP: SendMessage(WM_COMMAND, ID_HELP); return TRUE;
        case ID_MXCMD_EXIT: EndDialog(IDOK); return TRUE;
        default: break;
        }
    }
    return CMxMiddleDialog::OnCommand(wParam, lParam);
}

BOOL CProjectMDirectoryDlg::OnNotify(WPARAM wParam, LPARAM lParam, LRESULT* pResult)
{
    const NMHDR* h = reinterpret_cast<const NMHDR*>(lParam);
    // The tab control has already changed its selection at this point, so GetCurSel gives the new
    // tab.
    if (h && h->idFrom == IDC_PDIR_TAB && h->code == TCN_SELCHANGE) {
        SelectTab(m_tab.GetCurSel());
        *pResult = 0;
        return TRUE;
    }
    return CMxMiddleDialog::OnNotify(wParam, lParam, pResult);
}

// The commands act on the class chosen on the first page, so SelectTab leaves them on for that tab
// only.
void CProjectMDirectoryDlg::EnableClassCommands(BOOL bEnable)
{
    if (!m_pToolBar || !m_pToolBar->GetSafeHwnd())
        return;
    for (UINT cmd : {UINT(ID_MXCMD_PRINT), UINT(ID_MXCMD_PREVIEW), UINT(ID_MXCMD_ADD), UINT(ID_MXCMD_DELETE),
                     UINT(ID_MXCMD_MODIFY)})
        m_pToolBar->SendMessage(TB_ENABLEBUTTON, cmd, MAKELPARAM(bEnable, 0));
}

// The leaving page's class becomes the chosen one; the new page shows it.
void CProjectMDirectoryDlg::SelectTab(int nTab)
{
    if (nTab < 0 || nTab > 2)
        return;
    // Must be read before m_nTab changes, since it comes from the page being left.
    m_nClass = m_pPages[m_nTab]->m_cmbClass.GetCurSel();
    m_pPages[m_nTab]->ShowWindow(SW_HIDE);
    m_nTab = nTab;
    // Needed when the call did not come from a click. SetCurSel sends no TCN_SELCHANGE, so it does
    // not lead back here.
    if (m_tab.GetCurSel() != nTab)
        m_tab.SetCurSel(nTab);
    // One index fits all three combos because they were filled alike.
    for (CProjectMDirPage* p : m_pPages)
        p->m_cmbClass.SetCurSel(m_nClass);
    m_pPages[nTab]->ShowWindow(SW_SHOW);
    EnableClassCommands(nTab == 0);
    m_pPages[nTab]->Refresh();
}

// Used after classes were added, changed or deleted. Refilling selects the first class, so
// m_nClass is read again afterwards.
void CProjectMDirectoryDlg::RefillAll()
{
    for (CProjectMDirPage* p : m_pPages) {
        p->FillClasses();
        p->Refresh();
    }
    m_nClass = m_pPages[0]->m_cmbClass.GetCurSel();
}

void CProjectMDirectoryDlg::Print(int bPreview)
{
    CProjectMDirPage* page = m_pPages[0];
    const int sel = page->m_cmbClass.GetCurSel();
    if (sel == CB_ERR) {
        Say("请选择项目大类");
        return;
    }
    CString name;
    page->m_cmbClass.GetLBText(sel, name);
    // The heading drops everything up to the first blank of the class's text: "01 产品" prints as
    // "产品相关科目". A text without a blank is used whole.
    const int blank = name.Find(' ');
    CPrintList list;
    list.sTitle.Format("%s相关科目", (blank >= 0 ? name.Mid(blank + 1) : name).GetString());
    list.titles = {"序号", "科目名称"};
    list.widths = {4, 64};
    auto* accounts = static_cast<CListBox*>(page->GetDlgItem(IDC_PDIR_ACCOUNTS));
    // The accounts come from the list on the page, not from a new query. Each gives two cells,
    // number and name, so three accounts make six.
    for (int i = 0; i < accounts->GetCount(); ++i) {
        CString number, text;
        number.Format("%d", i + 1);
        accounts->GetText(i, text);
        list.cells.push_back(number);
        list.cells.push_back(text);
    }
    PrintList(list, bPreview, this);
}

void CProjectMDirectoryDlg::OnMenuInsert()
{
    // A new class needs at least one account to link, so the wizard is not opened without a
    // candidate.
    if (!SelectYear() || project::CandidateAccounts().empty()) {
        Say("没有可选的核算科目,不能产生新的项目大类!");
        return;
    }
    CProjectSetupSheet wizard;
    if (wizard.DoModal() == ID_WIZFINISH)
        RefillAll();
}

void CProjectMDirectoryDlg::OnMenuDelete()
{
    CProjectMDirPage* page = m_pPages[0];
    const CString code = page->ClassCode();
    if (code.IsEmpty()) {
        Say("请选择项目大类！");
        return;
    }
    // A class that still has items is kept; this early look spares the user the question.
    if (!Rows("Select * From " + project::ItemTable(code)).empty()) {
        Say("该项目大类已使用,不能删除!");
        return;
    }
    CString name, ask;
    page->m_cmbClass.GetLBText(page->m_cmbClass.GetCurSel(), name);
    ask.Format("确认删除项目大类: “%s” 吗?这将导致该项目大类的有关信息全部删除!", name.GetString());
    if (Say(ask, MB_OKCANCEL | MB_ICONQUESTION) != IDOK)
        return;
    // Another user may have removed the class while the question stood open.
    if (Rows("SELECT lId FROM ProjClass WHERE sItemId = " + CMqCwDB::SQLQuote(code)).empty()) {
        Say("该项目大类已经被修改或删除!");
        return;
    }
    CString error;
    // Nonzero means the class was not deleted. Without a text from the database the general
    // message is shown.
    if (project::DeleteClass(code, error) != 0)
        Say(error.IsEmpty() ? CString("该项目大类已经被修改或删除!") : error);
    // Also after a failure, since the combos may then show a class that no longer exists.
    RefillAll();
}

void CProjectMDirectoryDlg::OnMenuModify()
{
    CProjectMDirPage* page = m_pPages[0];
    const CString code = page->ClassCode();
    if (code.IsEmpty()) {
        Say("请选择项目大类！");
        return;
    }
    // The combo may be older than the table, so the class is looked up again before its sheet
    // opens.
    if (Rows("SELECT lId FROM ProjClass WHERE sItemId = " + CMqCwDB::SQLQuote(code)).empty()) {
        Say("该项目大类已经被修改或删除!");
        return;
    }
    CProjectModifySheet sheet;
    // The sheet is given the position in the combo, not the code.
    sheet.m_nClassIndex = page->m_cmbClass.GetCurSel();
    // Leaving the sheet in any other way keeps the lists and the selected class as they are.
    if (sheet.DoModal() == ID_WIZFINISH)
        RefillAll();
}

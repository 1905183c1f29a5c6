// The multi-column ledger selector: template 268 registered in code, the
// list of MultiMain by account code, the commands on the active row, the
// list print on layout 31 and the navigator's runner.
#include "MultiColSelectDlg.h"

#include <cstdlib>
#include <vector>

#include "AboutDlg.h"
#include "BaseCommands.h"
#include "BookWindows.h"
#include "BooksShared.h"
#include "Controls.h"
#include "MqCwDB.h"
#include "MqCwQuery.h"
#include "MultiColDMultiColDlg.h"
#include "MultiColDQueryDlg.h"
#include "MultiColDialogs.h"
#include "MultiColStore.h"
#include "MxLibrary.h"
#include "MxMessageBox.h"
#include "MxbaseGlobals.h"
#include "MxOnce.h"
#include "Report.h"
#include "ReportGlue.h"
#include "SheetControl.h"
#include "UiResource.h"

namespace {

using D = CMultiColSelectDlg;
using namespace mx::books;

// Shows the ledgers in a three-column sheet and runs add, modify, delete, structure, query, export
// and print on it. LoadMultiList fills the sheet from this query and keeps an empty list as one
// hidden row, a state that ListedRows and the enabling of the buttons both rely on. Modify, delete
// and structure find the ledger again by the name in the active row, while a query passes on the
// row's position. Add, modify and delete reload the list afterwards. The registrar at the end
// makes the dialog reachable as a book window.
constexpr const char kListQuery[] =
    "Select MultiMain.sMultiName, Code.sCode, MultiMain.sMemo From MultiMain, Code Where Code.lId = "
    "MultiMain.lCodeId Order By Code.sCode, MultiMain.lId";
constexpr LONG kCols = 3;

void RegisterTemplate()
{
    // Each constructed dialog comes through here, so the template is added only when FirstCall
    // reports true.
    if (!mx::FirstCall([] {}))
        return;
    DLGTEMPLATEDATA d;
    d.nID = D::IDD;
    d.cx = 360, d.cy = 220;
    d.lpszCaption = "多栏帐";
    d.items = {
        DlgGroupBox("", D::IDC_HOLDER, 4, 30, 352, 186),
        DlgControl("", D::IDC_SHEET, SHEET_CLSID_TABLE, WS_TABSTOP | WS_VISIBLE, 7, 38, 346, 175),
    };
    mx::ui::AddDialogTemplate(MX_THIS_MODULE(), d);
}

}  // namespace

BEGIN_MESSAGE_MAP(CMultiColSelectDlg, CMxMiddleDialog)
ON_COMMAND(ID_MXCMD_PRINT, OnMenuPrint)
ON_COMMAND(ID_MXCMD_PREVIEW, OnMenuPreview)
ON_COMMAND(ID_MXCMD_EXPORT, OnMenuOutput)
ON_COMMAND(ID_MXCMD_ADD, OnMenuAdd)
ON_COMMAND(ID_MXCMD_MODIFY, OnMenuModify)
ON_COMMAND(ID_MXCMD_DELETE, OnMenuDelete)
ON_COMMAND(CMultiColSelectDlg::kStructure, OnMenuStructure)
ON_COMMAND(ID_MXCMD_QUERY, OnMenuQuery)
ON_COMMAND(ID_MXCMD_HELP, OnMenuHelp)
ON_COMMAND(50012, OnMenuSearch)
ON_COMMAND(50013, OnMenuAbout)
ON_COMMAND(ID_MXCMD_EXIT, OnMenuExit)
END_MESSAGE_MAP()

BEGIN_EVENTSINK_MAP(CMultiColSelectDlg, CMxMiddleDialog)
ON_EVENT(CMultiColSelectDlg, CMultiColSelectDlg::IDC_SHEET, kSheetEvDblClick, OnDblClickVcf1ctrl, VTS_I4 VTS_I4)
ON_EVENT(CMultiColSelectDlg, CMultiColSelectDlg::IDC_SHEET, kSheetEvMouseMove, OnMouseMoveVcf1ctrl,
         VTS_I2 VTS_I2 VTS_I4 VTS_I4)
END_EVENTSINK_MAP()

CMultiColSelectDlg::CMultiColSelectDlg(CWnd* pParent) : CMxMiddleDialog(IDD, pParent), CProcess(this)
{
    // Done in the constructor so that the template exists before DoModal creates the window from
    // it.
    RegisterTemplate();
}

void CMultiColSelectDlg::DoDataExchange(CDataExchange* pDX)
{
    CMxMiddleDialog::DoDataExchange(pDX);
    DDX_Control(pDX, IDC_SHEET, m_vcf);
}

BOOL CMultiColSelectDlg::OnInitDialog()
{
    // The base call runs the data exchange that attaches m_vcf, so the sheet can be used only
    // after it.
    CMxMiddleDialog::OnInitDialog();
    ProcessInitDialog();
    CToolBarInfo bar[] = {
        {307, ID_MXCMD_PRINT},
        {306, ID_MXCMD_PREVIEW},
        {305, ID_MXCMD_EXPORT},
        {0, 0},
        {304, ID_MXCMD_ADD},
        {315, ID_MXCMD_MODIFY},
        {302, ID_MXCMD_DELETE},
        {0, 0},
        {320, kStructure},
        {308, ID_MXCMD_QUERY},
        {0, 0},
        {300, ID_MXCMD_HELP},
        {301, ID_MXCMD_EXIT},
    };
    DrawAToolBar(bar, static_cast<int>(sizeof bar / sizeof bar[0]));
    CMenuBarInfo menu[] = {
        {"文件(&F)", 1},
        {"打印\tCtrl+P", ID_MXCMD_PRINT},
        {"打印预览", ID_MXCMD_PREVIEW},
        {"", 0},
        {"退出", ID_MXCMD_EXIT},
        {"编辑(&E)", 1},
        {"增加\tCtrl+N", ID_MXCMD_ADD},
        {"修改", ID_MXCMD_MODIFY},
        {"删除\tCtrl+D", ID_MXCMD_DELETE},
        {"查看(&V)", 1},
        {"显示结构", kStructure},
        {"查询\tCtrl+K", ID_MXCMD_QUERY},
        {"帮助(&H)", 1},
        {"帮助主题", ID_MXCMD_HELP},
        {"搜索", 50012},
        {"", 0},
        {"关于...", 50013},
    };
    DrawAMenuBar(menu, static_cast<int>(sizeof menu / sizeof menu[0]));
    CVCF1& s = m_vcf;
    s.SetMaxCol(kCols);
    const char* titles[kCols] = {"多栏帐名称", "核算科目", "备注"};
    const LONG widths[kCols] = {25, 15, 35};
    for (LONG c = 1; c <= kCols; ++c) {
        s.SetColText(c, titles[c - 1]);
        // Widths are set in 1/256 of a character: 25 becomes 6400.
        s.SetColWidth(c, widths[c - 1] * 256);
    }
    s.SetDisplaySwitch(kSheetDispAllowSelections, TRUE);
    // Loaded after the toolbar is drawn, because EnableCommands does nothing while there is no
    // toolbar.
    LoadMultiList();
    s.SetActiveCell(1, 1);
    s.ShowActiveCell();
    s.SetSelection(1, 1, 1, kCols);
    return TRUE;
}

// Switches the four toolbar buttons that need a ledger to act on. The menu entries are not touched
// here, and a double click reaches the query as well, so the handlers test ListedRows themselves.
void CMultiColSelectDlg::EnableCommands(BOOL bEnable)
{
    if (!m_pToolBar || !m_pToolBar->GetSafeHwnd())
        return;
    for (UINT id : {kStructure, static_cast<UINT>(ID_MXCMD_MODIFY), static_cast<UINT>(ID_MXCMD_DELETE),
                    static_cast<UINT>(ID_MXCMD_QUERY)})
        m_pToolBar->SendMessage(TB_ENABLEBUTTON, id, MAKELPARAM(bEnable ? 1 : 0, 0));
}

// Refills the sheet and sets the buttons to match. The result is 1 in every case. When the account
// set cannot be selected the old rows stay, and the buttons follow them.
int CMultiColSelectDlg::LoadMultiList()
{
    CVCF1& s = m_vcf;
    if (SelectAccountSet()) {
        s.SetMaxRow(1);
        for (LONG c = 1; c <= kCols; ++c)
            s.SetTextRC(1, c, "");
        // An earlier empty load may have left row 1 hidden. It has to be visible again before
        // filling, or a single ledger would be taken for an empty list.
        s.SetRowHidden(1, FALSE);
        CMqCwRows rows;
        // A failed query, no rows and too few fields all end as the empty list, with no message.
        if (!MqCwQueryRows(g_pDB, kListQuery, rows) || rows.empty() || rows.front().size() < 3) {
            s.SetMaxRow(1);
            s.SetRowHidden(1, TRUE);
        } else {
            for (size_t r = 0; r < rows.size(); ++r) {
                s.SetMaxRow(static_cast<LONG>(r) + 1);
                for (size_t c = 0; c < 3; ++c)
                    s.SetTextRC(static_cast<LONG>(r) + 1, static_cast<LONG>(c) + 1, rows[r][c].c_str());
            }
        }
    }
    // The row count alone cannot tell none from one: both give 1, and only the hidden flag marks
    // the empty list.
    const BOOL bEmpty = s.GetMaxRow() <= 1 && s.GetRowHidden(1);
    EnableCommands(!bEmpty);
    if (!bEmpty)
        s.SetRowsHidden(1, s.GetMaxRow(), FALSE);
    return 1;
}

LONG CMultiColSelectDlg::ListedRows()
{
    if (m_vcf.GetMaxRow() <= 1 && m_vcf.GetRowHidden(1))
        return 0;
    return m_vcf.GetMaxRow();
}

// Falls back to row 1 when the sheet reports no valid row, so the result can be used as a row
// number directly.
LONG CMultiColSelectDlg::ActiveRow()
{
    LONG row = 1, col = 1;
    m_vcf.GetActiveCell(&row, &col);
    return row < 1 ? 1 : row;
}

// The sheet holds no ledger ids, so the name in column 1 is the key passed to the store.
CString CMultiColSelectDlg::ActiveName() { return m_vcf.GetTextRC(ActiveRow(), 1); }

void CMultiColSelectDlg::OnMenuAdd()
{
    if (RunNewMultiColWizard(nullptr) == IDOK)
        LoadMultiList();
}

void CMultiColSelectDlg::OnMenuModify()
{
    if (ListedRows() == 0)
        return;
    CMultiColDef def;
    if (SelectAccountSet() && CMultiColStore::ReadByName(ActiveName(), def) == CMultiColStore::kOk)
        RunModifyMultiCol(this, def.main.lMultiId);
    // Reloaded whatever the outcome, so a ledger that could not be read by its name also gets a
    // fresh list.
    LoadMultiList();
}

void CMultiColSelectDlg::OnMenuDelete()
{
    if (ListedRows() == 0)
        return;
    if (MessageBox("确实删除该记录？", "翎澈财务软件", MB_OKCANCEL | MB_ICONINFORMATION) != IDOK)
        return;
    // Kept from before the reload, which rebuilds the rows.
    const LONG r = ActiveRow();
    if (!SelectAccountSet())
        return;
    // Every ledger of the name goes with its own columns, in one transaction.
    int nDeleted = 0;
    const int rc = CMultiColStore::DeleteByName(ActiveName(), &nDeleted);
    if (rc != CMultiColStore::kOk)
        MessageBox("删除多栏帐出错！", "翎澈财务软件", MB_OK | MB_ICONINFORMATION);
    LoadMultiList();
    const LONG last = std::max<LONG>(1, m_vcf.GetMaxRow());
    // Deleting row 5 of 5 leaves 4 rows and selects row 4; deleting row 2 of 5 selects row 2
    // again, now the next ledger. An emptied list gives row 1.
    const LONG at = r > last ? last : r;
    m_vcf.SetActiveCell(at, 1);
    m_vcf.SetSelection(at, 1, at, kCols);
}

void CMultiColSelectDlg::OnMenuStructure()
{
    if (ListedRows() == 0)
        return;
    CMultiColDef def;
    if (SelectAccountSet() && CMultiColStore::ReadByName(ActiveName(), def) == CMultiColStore::kOk)
        RunMultiColStructure(this, def.main.lMultiId);
}

void CMultiColSelectDlg::OnMenuQuery()
{
    if (ListedRows() == 0)
        return;
    // Sheet rows count from 1 and this index from 0, so row 3 gives 2. The position refers to the
    // order of kListQuery, and it is set before the window opens.
    g_nMultiColIndex = static_cast<int>(ActiveRow()) - 1;
    // A new window for every confirmed query.
    OpenBookWindow<CMultiColDMultiColDlg>(CMultiColDMultiColDlg::IDD, nullptr, g_pDlgWnd);
}

void CMultiColSelectDlg::OnDblClickVcf1ctrl(LONG, LONG) { OnMenuQuery(); }

// Selecting is switched off while the pointer is in the top band of the sheet: y = 12 turns it
// off, y = 31 turns it on.
void CMultiColSelectDlg::OnMouseMoveVcf1ctrl(SHORT, SHORT, LONG, LONG y) { m_vcf.SetDisplaySwitch(kSheetDispAllowSelections, y > 30); }

void CMultiColSelectDlg::OnMenuOutput()
{
    ExportVcfToFile(m_vcf, this);
    // Turns the column headings on again once the export is over.
    m_vcf.SetShowHeadings(TRUE);
}

// Prints the listed rows as they stand in the sheet, without reading the ledgers again. The stored
// layout supplies paper, orientation, title and the printed columns.
void CMultiColSelectDlg::PrintList(int nPreview)
{
    if (!SelectAccountSet())
        return;
    CString tmpl;
    GetPrintFile("Normal.rpn", tmpl);
    _ZWPrintMainInfo* main = nullptr;
    // These values and the title below hold when the layout has no main record.
    int paper = 9, portrait = 1;
    CString title = "多栏定义";
    if (g_pDB->ZWPrintMain_GetInfo(main, kLayout) == 0 && main) {
        paper = main->nPaper, portrait = main->bPortrait;
        title = main->sTitle;
    }
    // The buffers can go only now: main points into them, and its values have been copied out
    // above.
    g_pDB->ZWPrintMain_ReleaseAllBuffer();
    std::vector<CString> names;
    std::vector<int> widths;
    CString sql;
    sql.Format("select sColName, byWidth from ZWPrintSub where lTieId = %d ORDER BY lId", kLayout);
    CMqCwRows rows;
    MqCwQueryRows(g_pDB, sql, rows);
    for (const auto& r : rows)
        if (r.size() >= 2) {
            // Name and width are added together, so both lists keep the same length.
            names.emplace_back(r[0].c_str());
            widths.push_back(r[1].empty() ? 10 : std::atoi(r[1].c_str()));  // a NULL width prints 10 wide
        }
    // Without columns there is nothing to lay out, and the print ends silently.
    if (names.empty())
        return;
    const LONG nRows = ListedRows();
    const int nCols = static_cast<int>(names.size());
    std::vector<CString> texts;
    for (LONG r = 1; r <= nRows; ++r)
        for (int c = 0; c < nCols; ++c)
            texts.push_back(c < kCols ? m_vcf.GetTextRC(r, c + 1) : CString());
    // Pointers are taken only after texts is complete, since a growing vector could move its
    // strings. Neither texts nor names may change before the report is built.
    std::vector<char*> cells;
    for (CString& t : texts)
        cells.push_back(t.IsEmpty() ? nullptr : t.GetBuffer());
    std::vector<char*> titles;
    for (CString& t : names)
        titles.push_back(t.GetBuffer());
    CReport report;
    if (!report.StructTheRpt(tmpl, cells.data(), static_cast<int>(cells.size()), nCols, titles.data(), widths.data(),
                             0))
        return;
    StructRPTExt(report);
    if (report.m_pBody) {
        report.m_pBody->nPaperSize = paper;
        report.m_pBody->nOrientation = portrait ? 1 : 2;
    }
    auto& top = report.m_TopTitles;
    if (!top.empty()) {
        top[0]->ZH = 7;
        top[0]->OBT = title;
        top[0]->ZBT.Empty();
        top[0]->YBT.Empty();
        top.back()->ZBT.Empty();
    }
    CenRptSkill(report, nPreview, m_hWnd);
}

void CMultiColSelectDlg::OnMenuPrint() { PrintList(0); }
void CMultiColSelectDlg::OnMenuPreview() { PrintList(1); }
void CMultiColSelectDlg::OnMenuHelp() { SendMessage(WM_COMMAND, ID_HELP); }
void CMultiColSelectDlg::OnMenuSearch() { BooksMenuSearch(); }

void CMultiColSelectDlg::OnMenuAbout()
{
    CAboutDlg about(this);
    about.DoModal();
}

void CMultiColSelectDlg::OnMenuExit() { EndDialog(IDCANCEL); }

LRESULT CMultiColSelectDlg::WindowProc(UINT message, WPARAM wParam, LPARAM lParam)
{
    // A message that CProcess has handled ends here with 0 and does not reach the dialog's own
    // handling.
    if (ProcessWindowProc(message, wParam, lParam))
        return 0;
    return CMxMiddleDialog::WindowProc(message, wParam, lParam);
}

namespace {

// Returns IDOK however the dialog was closed, although the exit command ends it with IDCANCEL.
int RunMultiColSelect(const CBookWindowCall& call)
{
    CMultiColSelectDlg dlg(call.pParent);
    dlg.DoModal();
    return IDOK;
}

// Constructing this object at load time ties the runner to BookWindow::MultiCol, so nothing here
// has to call it by name.
const CBookWindowRegistrar g_multiCol(BookWindow::MultiCol, &RunMultiColSelect);

}  // namespace

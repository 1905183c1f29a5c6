// The cheque register: its book row and template 896, the sheet of the
// account's cheques, the counts and figures, the commands over the cheque
// store, and the navigator's runner.
#include "ChequeBookDlg.h"

#include "BaseCommands.h"
#include "BookWindows.h"
#include "BooksShared.h"
#include "CashierBookWindows.h"
#include "CashierTemplates.h"
#include "CashierWindows.h"
#include "DC.h"
#include "MqCwDB.h"
#include "MxLibrary.h"
#include "MxMessageBox.h"
#include "MxbaseGlobals.h"
#include "ListPrint.h"
#include "MxGridControl.h"
#include "MxOnce.h"
#include "SheetControl.h"
#include "UiResource.h"
#include "MxMoney.h"

namespace {

using D = CChequeBookDlg;
using mx::cashier::CChequeStore;
using mx::cashier::EChequeWrite;

// MakeRow takes the entry count with sizeof, so a button can be added here without touching a
// number elsewhere. ID_MXCMD_QUERY, ID_MXCMD_HELP and ID_MXCMD_EXIT have no entry in this class's
// message map and fall through to the map of CBookWindow.
const CToolBarInfo kToolBar[] = {
    {307, ID_MXCMD_PRINT},
    {306, ID_MXCMD_PREVIEW},
    {305, ID_MXCMD_EXPORT},
    {0, 0},
    {304, ID_MXCMD_ADD},
    {315, ID_MXCMD_MODIFY},
    {302, ID_MXCMD_DELETE},
    {0, 0},
    {408, D::ID_BATCHDELETE},
    {0, 0},
    {308, ID_MXCMD_QUERY},
    {0, 0},
    {300, ID_MXCMD_HELP},
    {301, ID_MXCMD_EXIT},
};

// Ids are literals here, while the toolbar and the message map use constants, so a changed
// constant does not reach this table.
const CMenuBarInfo kMenuBar[] = {
    {"文件(&F)", 1},
    {"打印\tCtrl+P", 50000},
    {"打印预览", 50001},
    {"", 0},
    {"退出", 50010},
    {"编辑(&E)", 1},
    {"增加\tCtrl+N", 50002},
    {"删除\tCtrl+D", 50003},
    {"修改\tCtrl+M", 50004},
    {"批量删除", 50086},
    {"查看(&V)", 1},
    {"查询\tCtrl+Q", 50031},
    {"查找\tCtrl+F", 50007},
    {"帮助(&H)", 1},
    {"帮助主题", 50009},
    {"搜索", 50012},
    {"", 0},
    {"关于...", 50013},
};

const CBookFormat kFormats[] = {{mx::books::EBookFormat::Money, "Normal.rpn", 39, true, false, 0, 1}};

// The braces fill CBookRow by position, so their order must follow its members. The counts after
// kToolBar and kMenuBar are computed, but the 1 after kFormats is written by hand.
CBookRow MakeRow()
{
    CBookRow r{"支票登记簿",
               D::IDD,
               ERight::ChequeRegister,
               kToolBar,
               static_cast<int>(sizeof kToolBar / sizeof kToolBar[0]),
               kMenuBar,
               static_cast<int>(sizeof kMenuBar / sizeof kMenuBar[0]),
               D::IDC_SHEET,
               D::IDC_FRAME,
               D::kColId,
               false,
               kFormats,
               1};
    r.nMarkerCol = D::kColId;
    return r;
}
// Initialized at start-up, after the tables above and before g_register at the end of the file,
// because objects of one source file are initialized in order of definition.
const CBookRow kRow = MakeRow();

// The sheet's titles and widths in the head description's units.
const char* const kTitles[D::kCols] = {"领用日期", "领用部门", "领用人", "支票号", "预计金额", "用途", "报销日期", "备注"};
// Entry k belongs to sheet column k + 1, as in kTitles: index 4 is the expected amount, which Load
// writes to column 5. The array is writable and shared by the whole process, so a width changed in
// it would also hold for windows opened later.
int g_widths[D::kCols] = {12, 36, 10, 10, 26, 36, 12, 36};

// Runs from every constructor; the guard lets only the first call add the template.
void RegisterTemplate()
{
    if (!mx::FirstCall([] {}))
        return;
    DLGTEMPLATEDATA d = mx::cashier::WindowTemplate(D::IDD, 420, 260, "支票登记簿");
    d.items = {
        DlgLText("银行科目：", IDC_STATIC, 8, 36, 40, 10),
        DlgLText("", D::IDC_ACCOUNT, 48, 36, 130, 10),
        DlgLText("支票张数", IDC_STATIC, 190, 36, 34, 10),
        DlgLText("", D::IDC_COUNT, 224, 36, 120, 10),
        DlgLText("预计未报金额", IDC_STATIC, 8, 47, 50, 10),
        DlgLText("", D::IDC_LIMITSUM, 60, 47, 80, 10),
        DlgLText("科目截止余额", IDC_STATIC, 190, 47, 50, 10),
        DlgLText("", D::IDC_BALANCE, 242, 47, 60, 10),
        DlgLText("（含未计帐凭证）", IDC_STATIC, 304, 47, 70, 10),
    };
    // Has to follow the assignment to d.items, which replaces the whole list. With 4 + 412 = 416
    // and 56 + 200 = 256 the sheet stays inside the 420 by 260 window.
    mx::cashier::AddSheetInFrame(d, D::IDC_FRAME, D::IDC_SHEET, 4, 56, 412, 200);
    mx::ui::AddDialogTemplate(MX_THIS_MODULE(), d);
}

// A zero DATE would come out as 1899.12.30, so Load tests the reimbursement date for zero before
// calling this.
CString DotDate(DATE d) { return COleDateTime(d).Format("%Y.%m.%d"); }
CString Amount(const CURRENCY& c)
{
    CString s;
    s.Format("%.2f", mx::CMoney::Of(c).ToDouble());
    return s;
}

}  // namespace

BEGIN_MESSAGE_MAP(CChequeBookDlg, CBookWindow)
ON_COMMAND(ID_MXCMD_ADD, OnMenuAdd)
ON_COMMAND(ID_MXCMD_MODIFY, OnMenuModify)
ON_COMMAND(ID_MXCMD_DELETE, OnMenuDelete)
ON_COMMAND(CChequeBookDlg::ID_BATCHDELETE, OnMenuBatchDelete)
ON_COMMAND(CChequeBookDlg::ID_FIND, OnMenuFind)
ON_COMMAND(CChequeBookDlg::ID_FILTER, OnMenuFilter)
ON_COMMAND(ID_MXCMD_EXPORT, OnMenuOutput)
ON_COMMAND(ID_MXCMD_PRINT, OnMenuPrint)
ON_COMMAND(ID_MXCMD_PREVIEW, OnMenuPreview)
END_MESSAGE_MAP()

BEGIN_EVENTSINK_MAP(CChequeBookDlg, CBookWindow)
ON_EVENT(CChequeBookDlg, CChequeBookDlg::IDC_SHEET, kSheetEvDblClick, OnDblClickSheet, VTS_I4 VTS_I4)
ON_EVENT(CChequeBookDlg, CChequeBookDlg::IDC_SHEET, kSheetEvStartEdit, OnStartEdit, VTS_PBSTR VTS_PI2)
ON_EVENT(CChequeBookDlg, CChequeBookDlg::IDC_SHEET, kSheetEvMouseMove, OnMouseMoveSheet, VTS_I2 VTS_I2 VTS_I4 VTS_I4)
END_EVENTSINK_MAP()

CChequeBookDlg::CChequeBookDlg(CWnd* pParent) : CBookWindow(kRow, pParent) { RegisterTemplate(); }

// The choice dialog is kept for the life of the window, since CodeId reads the account from it. It
// is still null if no query was ever run, and deleting null does nothing.
CChequeBookDlg::~CChequeBookDlg() { delete m_pBankChoiceDlg; }

void CChequeBookDlg::DoDataExchange(CDataExchange* pDX)
{
    CBookWindow::DoDataExchange(pDX);
    DDX_Text(pDX, IDC_ACCOUNT, m_strAccount);
    DDX_Text(pDX, IDC_COUNT, m_strCount);
    DDX_Text(pDX, IDC_LIMITSUM, m_strLimitSum);
    DDX_Text(pDX, IDC_BALANCE, m_strBalance);
}

// The sheet keeps one row even when the list is empty, so row 1 starts hidden and Load shows it
// once it holds a cheque. The hidden column kColId carries each cheque's id for the modify and
// delete commands.
void CChequeBookDlg::OnBookInit()
{
    SetSheetHead(m_vcf, this, IDC_FRAME, kCols, kTitles, g_widths, mx::cashier::kCashierSheetRowHeight);
    m_vcf.SetMaxCol(kColId);
    m_vcf.SetColHidden(kColId, TRUE);
    m_vcf.SetMaxRow(1);
    m_vcf.SetRowHidden(1, TRUE);
    m_vcf.SetAllowInCellEditing(FALSE);
}

// Gives -1 as long as no choice dialog exists.
LONG CChequeBookDlg::CodeId() const { return m_pBankChoiceDlg ? m_pBankChoiceDlg->m_lCodeId : -1; }

BOOL CChequeBookDlg::OnCommandQuery() { return RunKeptDialog(m_pBankChoiceDlg); }

void CChequeBookDlg::RefreshDisplay()
{
    ShowCenterWindow();
    Load();
}

// Rebuilds everything from the store: clears the sheet, finds the account, fills the rows, then
// sets counts and figures. The condition is not remembered, so a reload after an edit replaces the
// result of a find. False means an unknown account, a failed read or simply no cheques.
bool CChequeBookDlg::Load(const CString& strCondition)
{
    CVCF1& s = m_vcf;
    // Shrinking to one row first means only row 1 is left to clear. Its pattern is reset too, or
    // the colour of a reimbursed cheque could stay on a row that now shows another one.
    s.SetMaxRow(1);
    s.SetSelection(1, 1, 1, kColId);
    s.EditClear(1);
    s.SetSelection(1, 1, 1, kColId);
    s.SetPattern(0, 0, RGB(255, 255, 255));
    s.SetRowHidden(1, TRUE);
    m_nRows = 0;
    m_cheques.clear();
    // Both commands go off before the early return below and come back only when there are rows.
    EnableCommand(ID_MXCMD_MODIFY, FALSE);
    EnableCommand(ID_MXCMD_DELETE, FALSE);
    m_strCount = " 0 (其中已报 0 张 未报 0 张)";
    _CodeInfo* code = nullptr;
    bool known = false;
    if (g_pDB && g_lpszMqZwDBName && g_pDB->DBSelect(g_lpszMqZwDBName)) {
        known = g_pDB->Code_GetInfo(code, CodeId()) == 0 && code;
        if (known)
            m_strAccount.Format("%s(%s)", code->sCodeName, code->sCode);
        // The account text is formatted before this release; afterwards only the flag known is
        // used, not the pointer.
        g_pDB->Code_ReleaseAllBuffer();
    }
    if (!known) {
        m_strAccount.Empty();
        ShowTexts();
        return false;
    }
    m_strHeadAccount = "银行科目：" + m_strAccount;
    const bool read = CChequeStore::List(CodeId(), strCondition, m_cheques);
    int reimbursed = 0;
    for (const _ChequeInfo& c : m_cheques) {
        const LONG r = ++m_nRows;
        s.SetMaxRow(r);
        s.SetTextRC(r, 1, DotDate(c.dtBillDate));
        s.SetTextRC(r, 2, c.sDeptName);
        s.SetTextRC(r, 3, c.sName);
        s.SetTextRC(r, 4, c.sChequeId);
        s.SetNumberRC(r, 5, mx::CMoney::Of(c.mLimit).ToDouble());
        s.SetTextRC(r, 6, c.sUse);
        s.SetTextRC(r, 8, c.sMemo);
        s.SetNumberRC(r, kColId, c.lId);
        // A nonzero dtWipeOut is what counts as reimbursed: it fills column 7, colours the row and
        // raises the count. Otherwise column 7 stays empty.
        if (c.dtWipeOut != 0) {
            s.SetTextRC(r, 7, DotDate(c.dtWipeOut));
            s.SetSelection(r, 1, r, kColId);
            s.SetPattern(1, 0xC0FFC0, 0xFFFFFF);
            ++reimbursed;
        }
    }
    const int n = static_cast<int>(m_cheques.size());
    // Five cheques, two with a dtWipeOut, give " 5 (其中已报 2 张 未报 3 张)". The leading space separates
    // the number from the label put before it in m_strHeadCount.
    m_strCount.Format(" %d (其中已报 %d 张 未报 %d 张)", n, reimbursed, n - reimbursed);
    m_strHeadCount = "支票张数" + m_strCount;
    if (n > 0) {
        s.SetRowHidden(1, FALSE);
        EnableCommand(ID_MXCMD_MODIFY, TRUE);
        EnableCommand(ID_MXCMD_DELETE, TRUE);
        s.SetSelection(1, 5, m_nRows, 5);
        s.SetNumberFormat("#.00");
        s.SetSelection(1, 1, m_nRows, kCols);
        s.SetBorder(7, 7, 7, 7, 7, 0, 0, 0, 0, 0, 0);
        s.SetActiveCell(1, 1);
    }
    // The two figures, every load: the expected amounts still out, and the
    // account's balance with its unposted vouchers.
    m_strLimitSum = Amount(CChequeStore::Unreimbursed(m_cheques));
    CURRENCY balance{};
    // A balance that cannot be read shows as blank, not as 0.00, which would look like a real
    // figure.
    m_strBalance = CChequeStore::AccountBalance(CodeId(), balance) ? Amount(balance) : CString();
    ShowTexts();
    return read && n > 0;
}

void CChequeBookDlg::ShowTexts()
{
    // UpdateData needs an existing window, so without one the texts just stay in the members.
    if (m_hWnd)
        UpdateData(FALSE);
}

void CChequeBookDlg::OnMenuAdd()
{
    // Declared before the dialog so that it outlives it: locals are destroyed in reverse order.
    CCashierResources resources;
    CChequeEditDlg dlg(this);
    dlg.m_bAddMode = 1;
    dlg.m_lCodeId = CodeId();
    if (dlg.DoModal() == IDOK)
        Load();
}

void CChequeBookDlg::OnMenuModify()
{
    LONG r = 0, c = 0;
    m_vcf.GetActiveCell(&r, &c);
    // With an empty list m_nRows is 0, so the hidden row 1 is refused as well.
    if (r <= 0 || r > m_nRows)
        return;
    CCashierResources resources;
    CChequeEditDlg dlg(this);
    dlg.m_bAddMode = 0;
    dlg.m_lChequeId = static_cast<LONG>(m_vcf.GetNumberRC(r, kColId));
    if (dlg.DoModal() == IDOK)
        Load();
}

void CChequeBookDlg::OnDblClickSheet(LONG nRow, LONG nCol)
{
    // OnMenuModify works on the active cell, so the clicked row must become active first.
    m_vcf.SetActiveCell(nRow, nCol);
    OnMenuModify();
}

void CChequeBookDlg::OnMenuDelete()
{
    LONG r = 0, c = 0;
    m_vcf.GetActiveCell(&r, &c);
    if (r <= 0 || r > m_nRows)
        return;
    // The row marked while the question stands.
    const LONG mark = m_vcf.ObjCreate(1, 0, r - 0.5, kColId, r - 0.5);
    m_vcf.ObjSelect(mark);
    const bool yes =
        ::MessageBox(m_hWnd, "真的要删除本行吗？", nullptr, MB_YESNO | MB_ICONINFORMATION) == IDYES;
    // Both corners move to one point, so the mark no longer crosses the row, whatever the answer.
    // While the question stood it ran level through the middle of the row: for row 3 both heights
    // are 2.5.
    m_vcf.ObjPos(mark, kColId, r, kColId, r);
    if (yes) {
        CString error;
        if (CChequeStore::Delete(static_cast<LONG>(m_vcf.GetNumberRC(r, kColId)), error) != EChequeWrite::Ok)
            BookMessage(this, error, nullptr);
        // Reloads after a refused delete too, so the sheet shows what the store holds. The id had
        // to be read before this, as the rows are rebuilt.
        Load();
    }
    m_vcf.SetActiveCell(1, 1);
}

// The reimbursed cheques of this account in the range, under the register's
// locks; a failure is told.
void CChequeBookDlg::OnMenuBatchDelete()
{
    CCashierResources resources;
    CChequeWipeOutDlg dlg(this);
    if (dlg.DoModal() != IDOK)
        return;
    CString error;
    int deleted = 0;
    if (CChequeStore::DeleteReimbursed(CodeId(), dlg.m_dtFrom, dlg.m_dtTo, deleted, error) != EChequeWrite::Ok)
        BookMessage(this, error, nullptr);
    Load();
}

void CChequeBookDlg::OnMenuFind()
{
    CCashierResources resources;
    CChequeFindDlg dlg(this);
    // An empty condition leaves the present list alone.
    if (dlg.DoModal() == IDOK && !dlg.m_strCondition.IsEmpty())
        Load(dlg.m_strCondition);
}

void CChequeBookDlg::OnMenuFilter()
{
    CCashierResources resources;
    CChequeFilterDlg dlg(this);
    dlg.DoModal();
}

void CChequeBookDlg::OnMenuOutput()
{
    ExportVcfToFile(m_vcf, this);
    m_vcf.SetShowColHeading(TRUE);  // they carry the register's titles
}

void CChequeBookDlg::OnMenuPrint() { PrintList(0); }
void CChequeBookDlg::OnMenuPreview() { PrintList(1); }

// The shown rows through layout 39: the expected amount always with two
// decimals, every other column as the sheet shows it; the account and the
// count on the second and third title lines.
int CChequeBookDlg::PrintList(int nPreview)
{
    CPrintList list;
    for (LONG r = 1; r <= m_vcf.GetMaxRow(); ++r) {
        // An empty register has only its hidden row 1, so it yields no cells.
        if (m_vcf.GetRowHidden(r))
            continue;
        for (LONG c = 1; c <= kCols; ++c) {
            CString text;
            // The sheet's "#.00" format would give .50 for half a unit; formatting the number here
            // gives 0.50.
            if (c == 5)
                text.Format("%.2f", m_vcf.GetNumberRC(r, c));
            else
                text = m_vcf.GetTextRC(r, c);
            // Cells go in row after row, kCols to each, so with eight columns the second cheque's
            // amount is at index 8 + 4 = 12.
            list.cells.push_back(text);
        }
    }
    const int n = static_cast<int>(kCols);
    list.nWordAlign = 1;
    // With n = 8 the first numbers are 1, 5, 7 and 4: as indexes into kTitles, the department,
    // use, memo and expected amount. Adding or moving a column means checking these offsets.
    list.colAligns = {{1, 0}, {n - 3, 0}, {n - 1, 0}, {n - 4, 2}};
    list.headLefts = {{1, m_strHeadAccount}, {2, m_strHeadCount}};
    return PrintLayoutList(kLayout, list, nPreview, this);
}

// Typing into the sheet never changes the list.
void CChequeBookDlg::OnStartEdit(BSTR*, SHORT* pCancel)
{
    UpdateData(TRUE);
    if (pCancel)
        *pCancel = TRUE;
}

void CChequeBookDlg::OnMouseMoveSheet(SHORT, SHORT, LONG x, LONG y) { HeadingDragFollowsPointer(x, y); }

namespace {

// Nothing calls this object by name; its constructor does the registering at start-up.
const CCashierBookRegistrar<CChequeBookDlg> g_register(CashierWindow::ChequeRegister);

}  // namespace

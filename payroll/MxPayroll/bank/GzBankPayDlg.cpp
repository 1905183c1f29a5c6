// The bank payroll windows over GzBankTable.
#include "GzBankPayDlg.h"

#include <algorithm>
#include <cstdlib>
#include <mutex>

#include "GzApp.h"
#include "GzBars.h"
#include "GzGlobals.h"
#include "GzHelpers.h"
#include "GzNumberKeys.h"
#include "GzRights.h"
#include "GzWindowTemplates.h"
#include "GridToFile.h"
#include "MqGzDB.h"
#include "MxLibrary.h"
#include "MxMessageBox.h"
#include "MxOs.h"
#include "MxPath.h"
#include "OleDateTime.h"
#include "OleVariant.h"
#include "UiResource.h"

namespace {

using gzmenu::Cmd;
using gzmenu::FilePop;
using gzmenu::HelpPop;
using gzmenu::Pop;

// The window's menu bar is not drawn on a dialog: 数据输出 is on the bar too.
const NTOOLBARENTRY kBankToolBar[9] = {
    {0xE107, "打印"},
    {0x8008, "预览"},
    {0x8009, "输出"},
    {0, ""},
    {0x805A, "设置"},
    {0, ""},
    {0x805B, "格式"},
    {0, ""},
    {0x8072, "帮助"},
};

// The type names are data as well as labels: FillRows writes them into the grid, and OnGridEdited
// and GridColumns compare the cells with them. In GzBankColumn::iType the number type is 0 and the
// text type 1.
const char kNumberType[] = "数字型";
const char kReadFailed[] = "数据库错误：银行数据不能读出。";
const char kTextType[] = "字符型";
const CString kCaptions[] = {"名称", "类型", "总长度", "小数位数", "数据内容"};

// The constructors of all four dialogs call this, so the templates are registered before a window
// is made from them, whichever dialog comes first.
void EnsureTemplates()
{
    static std::once_flag once;
    GzAddTemplatesOnce(once, [] {
        DLGTEMPLATEDATA m;
        m.nID = IDD_GZ_BANKMONTH;
        m.cx = 200;
        m.cy = 70;
        m.lpszCaption = "选择月份";
        m.items = {DlgLText("请选择银行代发的月份(&M):", -1, 8, 10, 100, 10),
                   DlgComboBox(IDC_GZ_BANK_MONTH, 110, 8, 80, 120, CBS_DROPDOWNLIST | WS_VSCROLL | WS_TABSTOP),
                   DlgDefPushButton("确定 (&Y)", IDOK, 60, 48, 60, 14, WS_TABSTOP),
                   DlgPushButton("退出(&C)", IDCANCEL, 130, 48, 60, 14, WS_TABSTOP)};
        mx::ui::AddDialogTemplate(MX_THIS_MODULE(), m);

        // The template holds the grid alone; OnCreate adds the status bar and the toolbar.
        DLGTEMPLATEDATA p = GzGridWindowTemplate(IDD_GZ_BANKPAY, "银行代发", 460, 280);
        p.items = {GzGridControl(IDC_GZ_BANK_GRID, 7, 22, 446, 222)};
        mx::ui::AddDialogTemplate(MX_THIS_MODULE(), p);
        mx::ui::AddMenuTemplate(
            MX_THIS_MODULE(),
            MENUTEMPLATEDATA{IDR_GZ_BANKPAY,
                             {FilePop("打印预览(&L)"),
                              Pop("编辑(&E)", {Cmd("银行名称设置(&B)", ID_GZ_BANK_NAMES), Cmd("格式设置(&S)", ID_GZ_BANK_FORMAT),
                                               Cmd("合计行首位(&F)", ID_GZ_BANK_TOTALFIRST),
                                               Cmd("合计行末位(&L)", ID_GZ_BANK_TOTALLAST)}),
                              HelpPop(true)}});

        DLGTEMPLATEDATA n;
        n.nID = IDD_GZ_BANKNAME;
        n.cx = 220;
        n.cy = 160;
        n.lpszCaption = "银行名称设置";
        n.items = {DlgLText("银行名称(&N):", -1, 8, 10, 50, 10),
                   DlgEditText(IDC_GZ_BANK_NAME, 60, 8, 150, 13, ES_AUTOHSCROLL | WS_TABSTOP),
                   DlgListBox(IDC_GZ_BANK_LIST, 8, 28, 140, 124, LBS_NOTIFY | WS_VSCROLL | WS_BORDER | WS_TABSTOP),
                   DlgPushButton("增加(&A)", IDC_GZ_BANK_ADD, 156, 28, 56, 14, WS_TABSTOP),
                   DlgPushButton("删除(&D)", IDC_GZ_BANK_DELETE, 156, 48, 56, 14, WS_TABSTOP),
                   DlgPushButton("刷新(&R)", IDC_GZ_BANK_REFRESH, 156, 68, 56, 14, WS_TABSTOP),
                   DlgPushButton("返回(&C)", IDCANCEL, 156, 138, 56, 14, WS_TABSTOP)};
        mx::ui::AddDialogTemplate(MX_THIS_MODULE(), n);

        DLGTEMPLATEDATA t;
        t.nID = IDD_GZ_BANKTEMPLATE;
        t.cx = 400;
        t.cy = 230;
        t.lpszCaption = "银行模版设置";
        t.items = {DlgLText("银行模板(&M)：", -1, 8, 10, 50, 10),
                   DlgComboBox(IDC_GZ_BANK_BANKS, 60, 8, 120, 120, CBS_DROPDOWNLIST | WS_VSCROLL | WS_TABSTOP),
                   DlgLText("参考数据内容(&C):", -1, 190, 10, 70, 10),
                   DlgComboBox(IDC_GZ_BANK_REFERENCE, 262, 8, 130, 120, CBS_DROPDOWNLIST | WS_VSCROLL | WS_TABSTOP),
                   GzGridControl(IDC_GZ_BANK_GRID, 8, 26, 384, 176),
                   DlgPushButton("插入行(&I)", IDC_GZ_BANK_INSERTROW, 8, 208, 60, 14, WS_TABSTOP),
                   DlgPushButton("删除行(&D)", IDC_GZ_BANK_DELETEROW, 74, 208, 60, 14, WS_TABSTOP),
                   DlgDefPushButton("确认(&Y)", IDOK, 268, 208, 60, 14, WS_TABSTOP),
                   DlgPushButton("取消(&N)", IDCANCEL, 332, 208, 60, 14, WS_TABSTOP)};
        mx::ui::AddDialogTemplate(MX_THIS_MODULE(), t);
    });
}

// A negative number means "not set" and shows as an empty cell, while 0 shows as "0". NumberOf
// reads the empty cell back as -1, so a value survives the way through the grid.
CString NumberText(int v)
{
    CString s;
    if (v >= 0)
        s.Format("%d", v);
    return s;
}

// atoi gives 0 for text without leading digits, so of the non-numbers the empty text alone counts
// as "not set".
int NumberOf(const CString& s) { return s.IsEmpty() ? -1 : std::atoi(s.GetString()); }

// The grid calls this to fill a cell's drop-down list. The list is cleared first, so a column
// other than the type column gets an empty one instead of the previous entries.
void FillBankTypeList(LONG hWndList, LONG, LONG lCol)
{
    HWND h = reinterpret_cast<HWND>(static_cast<INT_PTR>(hWndList));
    ::SendMessage(h, LB_RESETCONTENT, 0, 0);
    if (lCol != 1)
        return;
    ::SendMessage(h, LB_ADDSTRING, 0, reinterpret_cast<LPARAM>(kNumberType));
    ::SendMessage(h, LB_ADDSTRING, 0, reinterpret_cast<LPARAM>(kTextType));
}

}  // namespace

// ---- the month choice ---------------------------------------------------------------

CGzBankMonthDlg::CGzBankMonthDlg(CWnd* pParent) : CGzDialog(IDD_GZ_BANKMONTH, pParent) { EnsureTemplates(); }

void CGzBankMonthDlg::DoDataExchange(CDataExchange* pDX)
{
    CGzDialog::DoDataExchange(pDX);
    DDX_Control(pDX, IDC_GZ_BANK_MONTH, m_month);
}

BOOL CGzBankMonthDlg::OnInitDialog()
{
    CGzDialog::OnInitDialog();
    FillMonthCombo(&m_month);
    return TRUE;
}

// Lets a month through if the bank payroll was switched on for it, then opens the payroll window.
// The wage set's own record answers for the operating month, the month status rows for other
// months.
void CGzBankMonthDlg::OnOK()
{
    const int at = m_month.GetCurSel();
    // Without a selection the dialog stays open.
    if (at < 0)
        return;
    const int month = static_cast<int>(m_month.GetItemData(at));
    const _GzAccountInfo* a = GetCurrentWageSet();
    if (!a)
        return;
    const COleDateTime open(a->dOperateTime);
    const int year = open.GetYear(), operating = open.GetMonth();
    if (!a->bBank && year == g_nYear && operating == month) {
        AfxMessageBox("此月份没有设置银行代发功能");
        return;
    }
    // With operating month 5 and month 3 chosen in the same year, the status row of month 3
    // decides. A month without a row is let through, and so is a year after the operating one,
    // which meets neither test.
    if (g_nYear < year || (year == g_nYear && operating != month)) {
        _GzMonthStatusInfo** rows = nullptr;
        LONG count = 0;
        CString where;
        where.Format("iMonth=%d", month);
        if (g_pGzDB->GzMonthStatus_GetInfo(where, rows, count) != 0) {
            GzDBError().DBErrBox();
            return;
        }
        CMqGzDBRelease release(g_pGzDB, rows);
        if (count > 0 && rows && !rows[0]->bBank) {
            AfxMessageBox("此月份没有设置银行代发功能");
            return;
        }
    }
    // EndDialog does not leave this handler: the payroll window runs its own modal loop below, and
    // the month dialog's DoModal returns after that window is closed. m_nMonth has to be set
    // before DoModal, because OnInitDialog builds the table from it.
    EndDialog(IDOK);
    CGzBankPayDlg pay;
    pay.m_nMonth = month;
    pay.DoModal();
}

// ---- the bank payroll window --------------------------------------------------------

BEGIN_MESSAGE_MAP(CGzBankPayDlg, CGzDialog)
ON_WM_CREATE()
END_MESSAGE_MAP()

CGzBankPayDlg::CGzBankPayDlg(CWnd* pParent) : CGzDialog(IDD_GZ_BANKPAY, pParent), m_pStatus(new CGzGridStatusBar)
{
    EnsureTemplates();
}

// The bar object is made in the constructor and owned here; its destructor also destroys its
// window if that still exists.
CGzBankPayDlg::~CGzBankPayDlg() { delete m_pStatus; }

void CGzBankPayDlg::DoDataExchange(CDataExchange* pDX)
{
    CGzDialog::DoDataExchange(pDX);
    DDX_Control(pDX, IDC_GZ_BANK_GRID, m_grid);
}

// Runs before OnInitDialog, which positions both bars and so needs them made. A return of -1
// cancels the creation of the window. The two panes are the bank's name (0) and the head count
// (1), as ShowBankStatus fills them.
int CGzBankPayDlg::OnCreate(LPCREATESTRUCT lpCreateStruct)
{
    if (CNDialog::OnCreate(lpCreateStruct) == -1)
        return -1;
    if (!m_pStatus->Create(this, 2))
        return -1;
    if (!m_wndToolBar.CreateEx(kBankToolBar, 9, IDB_GZ_BANK_TOOLBAR, 16, 16, this, IDC_GZ_BANK_TOOLBAR, -1, 0x10001))
        return -1;
    return 0;
}

BOOL CGzBankPayDlg::OnInitDialog()
{
    CGzDialog::OnInitDialog();
    m_pGrid = &m_grid;
    SetShownMonth(m_nMonth);
    m_grid.SetOption(20, COleVariant(GetCurrencySymbol()));
    m_wndToolBar.SetPos(5, 0);
    if (m_menu.LoadMenu(IDR_GZ_BANKPAY))
        SetMenu(&m_menu);
    // The status bar 15 pixels in from the left, 30 above the bottom, 20 high.
    CRect rc;
    GetClientRect(&rc);
    // This replaces the place the bar took from its own Layout when it was created; calling Layout
    // later would put it back at the bottom, 23 high.
    m_pStatus->MoveWindow(15, rc.bottom - 30, rc.Width() - 30, 20);
    // The mark has to match the FALSE passed to BuildBankTable below, which puts the total last.
    CheckTotalEntry(ID_GZ_BANK_TOTALLAST);
    GzBankInfo bank;
    // The result of OnInitDialog tells only whether the dialog manager sets the focus, so on a
    // failed read the window stays open with an empty grid.
    if (!GzReadBankInUse(bank))
        return FALSE;
    m_lBankId = bank.lBankId;
    m_strBankName = bank.sName;
    SyncBankTemplates();
    if (BuildBankTable(m_lBankId, FALSE))
        ShowBankStatus();
    return TRUE;
}

// Makes the two total entries act as a choice of one: all entries of the edit menu, at position 1
// after the file menu, lose their mark, then the given one gets it.
void CGzBankPayDlg::CheckTotalEntry(UINT nID)
{
    if (CMenu* edit = m_menu.GetSubMenu(1))
        for (int i = 0; i < static_cast<int>(edit->GetMenuItemCount()); ++i)
            edit->CheckMenuItem(i, MF_BYPOSITION | MF_UNCHECKED);
    m_menu.CheckMenuItem(nID, MF_BYCOMMAND | MF_CHECKED);
    DrawMenuBar();
}

// The columns 80 pixels wide, or as wide as their longest text (the
// caption, a 19-digit account number, a total with its currency sign),
// so that no account number is cut on screen or on paper.
static std::vector<GzGridColumn> BankColumnWidths(const GzBankTable& table)
{
    constexpr int kPixelsPerByte = 7, kMargin = 16;
    std::vector<GzGridColumn> columns;
    for (size_t c = 0; c < table.captions.size(); ++c) {
        // GetLength counts bytes, so a Chinese character counts more than once. A 19-digit account
        // number gives 19 * 7 + 16 = 149 pixels; 8 bytes give 72, raised to 80.
        int bytes = table.captions[c].GetLength();
        for (const auto& row : table.rows)
            if (c < row.size())
                bytes = std::max(bytes, row[c].GetLength() + (table.items[c] ? 2 : 0));
        columns.push_back({table.captions[c], std::max(80, bytes * kPixelsPerByte + kMargin)});
    }
    return columns;
}

// Builds the table in m_table and copies it into the grid. Returns TRUE only if the grid was
// filled. A missing template in the operating month leads through the format dialog to one more
// attempt.
BOOL CGzBankPayDlg::BuildBankTable(LONG bankId, BOOL bTotalFirst)
{
    CString refusal;
    EGzBankBuild built = GzBuildBankTable(bankId, m_nMonth, bTotalFirst, m_table, refusal);
    if (built == kGzBankNoTemplate) {
        // A month that is no longer open cannot be given a template, so the format dialog is
        // offered for the operating month alone.
        if (!GzIsBankOperatingMonth(m_nMonth)) {
            AfxMessageBox("该月数据已被封装,无该银行数据,请选择相应的银行!");
            return FALSE;
        }
        AfxMessageBox("请先设置银行格式");
        CGzBankTemplateDlg dlg;
        dlg.m_nMonth = m_nMonth;
        dlg.DoModal();
        // The bank in use is read again because it can be another one after the dialog. If the
        // template is still missing, the second attempt ends in the plain FALSE below and the
        // dialog is not opened again.
        GzBankInfo bank;
        if (!GzReadBankInUse(bank))
            return FALSE;
        m_lBankId = bank.lBankId;
        m_strBankName = bank.sName;
        built = GzBuildBankTable(m_lBankId, m_nMonth, bTotalFirst, m_table, refusal);
    }
    if (built == kGzBankRefused)
        AfxMessageBox(refusal, MB_OK | MB_ICONWARNING);
    // The grid has not been touched up to here, so after a refusal it still shows the previous
    // table.
    if (built != kGzBankBuilt)
        return FALSE;

    const int k = static_cast<int>(m_table.captions.size());
    m_grid.SetOpFocus(TRUE);
    // Emptied before the new titles are set, since a rebuilt table can have other columns than the
    // last one.
    m_grid.SetColCount(0);
    m_grid.SetRowCount(0);
    m_grid.SetOpFocus(FALSE);
    SetGridTitleColumns(&m_grid, BankColumnWidths(m_table).data(), k, 23);
    m_grid.SetReadOnly(TRUE);
    m_grid.SetColCount(k);
    m_grid.SetRowCount(static_cast<LONG>(m_table.rows.size()));
    for (int c = 0; c < k; ++c)
        if (m_table.items[static_cast<size_t>(c)])
            m_grid.SetFieldType(c, 8);
    for (size_t r = 0; r < m_table.rows.size(); ++r)
        for (int c = 0; c < k; ++c) {
            // An empty cell in a number column goes in as text and stays blank; atof would turn it
            // into 0. Columns not marked as numbers keep their text, as a long account number has
            // more digits than a double can hold exactly.
            const CString& cell = m_table.rows[r][static_cast<size_t>(c)];
            if (m_table.numbers[static_cast<size_t>(c)] && !cell.IsEmpty())
                m_grid.SetCellNumber(static_cast<LONG>(r), c, std::atof(cell.GetString()));
            else
                m_grid.SetCellText(static_cast<LONG>(r), c, cell);
        }
    return TRUE;
}

void CGzBankPayDlg::ShowBankStatus()
{
    CString t;
    // One row is the total and not a person: 41 rows show as 40 people.
    t.Format("当前人数:%d", static_cast<int>(m_grid.GetRowCount() - 1));
    m_pStatus->SetPaneText(1, t);
    t.Format("当前银行名称:%s", m_strBankName.GetString());
    m_pStatus->SetPaneText(0, t);
}

// Called after the format dialog whether it was confirmed or cancelled, as the caller does not
// look at its result. If the bank cannot be read, the old table and status texts stay.
void CGzBankPayDlg::RebuildAfterFormat()
{
    GzBankInfo bank;
    if (!GzReadBankInUse(bank))
        return;
    m_lBankId = bank.lBankId;
    m_strBankName = bank.sName;
    if (BuildBankTable(m_lBankId, FALSE))
        ShowBankStatus();
}

BOOL CGzBankPayDlg::OnCommand(WPARAM wParam, LPARAM lParam)
{
    switch (LOWORD(wParam)) {
    // No rebuild follows, since the names window refuses to delete the bank in use.
    case ID_GZ_BANK_NAMES: {
        CGzBankNameDlg dlg;
        dlg.DoModal();
        return TRUE;
    }
    case ID_GZ_BANK_FORMAT: {
        CGzBankTemplateDlg dlg;
        dlg.m_nMonth = m_nMonth;
        dlg.DoModal();
        RebuildAfterFormat();
        return TRUE;
    }
    case ID_GZ_OUTPUT: {
        // The export's formats; the text file in the bank's own layout.
        CString title;
        GetWindowText(title);
        CGridToFile out(&m_grid, nullptr);
        out.SetFileName(title);
        // Writes from m_table, not from the grid's cells, and reads the template anew for the
        // column layout. Each of the three failures shows its message here and returns FALSE.
        out.m_textWriter = [this](const CString& path) -> BOOL {
            std::vector<GzBankColumn> columns;
            std::string text;
            CString error;
            if (!GzReadBankTemplate(m_lBankId, m_nMonth, columns)) {
                AfxMessageBox(kReadFailed, MB_OK | MB_ICONWARNING);
                return FALSE;
            }
            if (!GzBankFixedText(m_table, columns, text, error)) {
                AfxMessageBox(error, MB_OK | MB_ICONWARNING);
                return FALSE;
            }
            // The whole text is built before the file is touched, so a value that does not fit the
            // layout leaves an existing file as it was.
            if (!mx::WriteFileAtomic(mx::OsPath(path.GetString()), text)) {
                AfxMessageBox("文件不能写入: " + path, MB_OK | MB_ICONWARNING);
                return FALSE;
            }
            return TRUE;
        };
        out.CreateFileA();
        return TRUE;
    }
    case ID_GZ_BANK_TOTALFIRST:
    case ID_GZ_BANK_TOTALLAST:
        // The mark and the bTotalFirst argument come from the same command id, so menu and table
        // agree when the build succeeds.
        CheckTotalEntry(LOWORD(wParam));
        BuildBankTable(m_lBankId, LOWORD(wParam) == ID_GZ_BANK_TOTALFIRST);
        return TRUE;
    default: return CGzDialog::OnCommand(wParam, lParam);
    }
}

// ---- bank names ---------------------------------------------------------------------

CGzBankNameDlg::CGzBankNameDlg(CWnd* pParent) : CGzDialog(IDD_GZ_BANKNAME, pParent) { EnsureTemplates(); }

void CGzBankNameDlg::DoDataExchange(CDataExchange* pDX)
{
    CGzDialog::DoDataExchange(pDX);
    DDX_Control(pDX, IDC_GZ_BANK_NAME, m_name);
    DDX_Control(pDX, IDC_GZ_BANK_LIST, m_list);
}

BOOL CGzBankNameDlg::OnInitDialog()
{
    CGzDialog::OnInitDialog();
    std::vector<GzBankInfo> banks;
    if (GzReadBanks(banks))
        for (const GzBankInfo& b : banks) {
            const int at = m_list.AddString(b.sName);
            // The id travels with the entry, because OnDeleteBank finds the bank by it and not by
            // its name. The index must be the one AddString returned.
            m_list.SetItemData(at, static_cast<DWORD_PTR>(b.lBankId));
            if (b.bUse)
                m_list.SetCurSel(at);
        }
    return TRUE;
}

// GzAddBank stores the bank first; the list grows only when that succeeded and has supplied the
// id. A refusal with an empty error text ends without a message.
void CGzBankNameDlg::OnAddBank()
{
    CString name, error;
    m_name.GetWindowText(name);
    LONG id = -1;
    if (!GzAddBank(name, id, error)) {
        if (!error.IsEmpty())
            AfxMessageBox(error);
        return;
    }
    m_list.SetItemData(m_list.AddString(name), static_cast<DWORD_PTR>(id));
}

void CGzBankNameDlg::OnDeleteBank()
{
    const int at = m_list.GetCurSel();
    if (at < 0) {
        AfxMessageBox("请选择一银行!");
        return;
    }
    // The banks are read again, since the list holds the state from when the window opened and the
    // bank in use may have changed since. If they cannot be read, nothing is deleted.
    std::vector<GzBankInfo> banks;
    if (!GzReadBanks(banks))
        return;
    const LONG id = static_cast<LONG>(m_list.GetItemData(at));
    for (const GzBankInfo& b : banks)
        if (b.lBankId == id && b.bUse) {
            AfxMessageBox("该银行正在使用,不能删除!", MB_OK | MB_ICONQUESTION);
            return;
        }
    if (AfxMessageBox("删除将使该银行文件格式丢失,是否继续？", MB_YESNO) != IDYES)
        return;
    CString error;
    if (!GzDeleteBank(id, error)) {
        AfxMessageBox(error);
        return;
    }
    // The entry goes after the stored bank is gone, so a failed deletion leaves the list
    // unchanged.
    m_list.DeleteString(at);
    m_name.SetWindowText("");
}

BOOL CGzBankNameDlg::OnCommand(WPARAM wParam, LPARAM lParam)
{
    switch (LOWORD(wParam)) {
    case IDC_GZ_BANK_ADD: OnAddBank(); return TRUE;
    case IDC_GZ_BANK_DELETE: OnDeleteBank(); return TRUE;
    case IDC_GZ_BANK_REFRESH: return TRUE;
    case IDC_GZ_BANK_LIST:
        // A double click copies the chosen name into the edit field; the list's other
        // notifications go on to the base class.
        if (HIWORD(wParam) == LBN_DBLCLK) {
            CString text;
            const int at = m_list.GetCurSel();
            if (at >= 0) {
                m_list.GetText(at, text);
                m_name.SetWindowText(text);
            }
            return TRUE;
        }
        break;
    default: break;
    }
    return CGzDialog::OnCommand(wParam, lParam);
}

// ---- the bank template --------------------------------------------------------------

BEGIN_EVENTSINK_MAP(CGzBankTemplateDlg, CGzDialog)
ON_EVENT(CGzBankTemplateDlg, IDC_GZ_BANK_GRID, 1, OnGridEdited, VTS_I4 VTS_I4 VTS_BSTR)
ON_EVENT(CGzBankTemplateDlg, IDC_GZ_BANK_GRID, 7, OnSelectCell, VTS_I4 VTS_I4)
ON_EVENT(CGzBankTemplateDlg, IDC_GZ_BANK_GRID, 10, OnGridEditing, VTS_I4 VTS_I4)
ON_EVENT(CGzBankTemplateDlg, IDC_GZ_BANK_GRID, 4, OnGridDblClick, VTS_I4 VTS_I4 VTS_I4)
END_EVENTSINK_MAP()

CGzBankTemplateDlg::CGzBankTemplateDlg(CWnd* pParent) : CGzDialog(IDD_GZ_BANKTEMPLATE, pParent) { EnsureTemplates(); }

CGzBankTemplateDlg::~CGzBankTemplateDlg() = default;

void CGzBankTemplateDlg::DoDataExchange(CDataExchange* pDX)
{
    CGzDialog::DoDataExchange(pDX);
    DDX_Control(pDX, IDC_GZ_BANK_BANKS, m_banks);
    DDX_Control(pDX, IDC_GZ_BANK_REFERENCE, m_reference);
    DDX_Control(pDX, IDC_GZ_BANK_GRID, m_grid);
}

// The month decides, not the bank: a template can be changed while its month is the operating one.
BOOL CGzBankTemplateDlg::Editable() const { return GzIsBankOperatingMonth(m_nMonth); }

// Returns -1 when no bank is selected; ShowChosenBank and SaveBankTemplate stop on it.
LONG CGzBankTemplateDlg::ChosenBank() const
{
    const int at = m_banks.GetCurSel();
    return at < 0 ? -1 : static_cast<LONG>(m_banks.GetItemData(at));
}

BOOL CGzBankTemplateDlg::OnInitDialog()
{
    CGzDialog::OnInitDialog();
    m_pGrid = &m_grid;
    m_grid.SetOption(20, COleVariant(GetCurrencySymbol()));
    m_grid.SetAddListProc(&FillBankTypeList);
    std::vector<GzBankInfo> banks;
    if (!GzReadBanks(banks))
        return FALSE;
    for (const GzBankInfo& b : banks) {
        const int at = m_banks.AddString(b.sName);
        m_banks.SetItemData(at, static_cast<DWORD_PTR>(b.lBankId));
        if (b.bUse)
            m_banks.SetCurSel(at);
    }
    // Needs the selection made in the loop above, and may already ask the user about the default
    // columns.
    ShowChosenBank();
    if (m_banks.GetCurSel() >= 0)
        m_banks.GetLBText(m_banks.GetCurSel(), m_strBankAtOpening);
    // The three fixed contents come first, then FillItemCombo adds the items.
    for (const char* s : {kGzBankPersonId, kGzBankPersonName, kGzBankAccount})
        m_reference.AddString(s);
    FillItemCombo(&m_reference);
    const _GzAccountInfo* a = GetCurrentWageSet();
    if (a && GzMonthBeforeOperating(*a, g_nYear, m_nMonth)) {
        ::EnableWindow(::GetDlgItem(m_hWnd, IDC_GZ_BANK_INSERTROW), FALSE);
        ::EnableWindow(::GetDlgItem(m_hWnd, IDC_GZ_BANK_DELETEROW), FALSE);
    }
    // Has to follow ShowChosenBank, because FillRows makes the grid writable and would undo an
    // earlier lock.
    m_grid.SetReadOnly(!Editable());
    return TRUE;
}

// Shows the given columns, one to a row, and forgets the inserted row. GridColumns is the way
// back, so the order of the five cells must be the same in both.
void CGzBankTemplateDlg::FillRows(const std::vector<GzBankColumn>& rows)
{
    SetGridTitleCells(&m_grid, kCaptions, 5);
    m_grid.SetReadOnly(FALSE);
    m_grid.SetColCount(5);
    m_grid.SetFieldType(2, 1);
    m_grid.SetFieldType(3, 1);
    // An empty template still gets one row, so that there is a cell to type into.
    m_grid.SetRowCount(rows.empty() ? 1 : static_cast<LONG>(rows.size()));
    for (size_t r = 0; r < rows.size(); ++r) {
        const GzBankColumn& c = rows[r];
        const LONG at = static_cast<LONG>(r);
        m_grid.SetCellText(at, 0, c.sName);
        m_grid.SetCellText(at, 1, c.iType < 0 ? "" : c.iType == 1 ? kTextType
                                                                  : kNumberType);
        m_grid.SetCellText(at, 2, NumberText(c.iLength));
        m_grid.SetCellText(at, 3, NumberText(c.iDotNum));
        m_grid.SetCellText(at, 4, c.sContent);
    }
    m_grid.SetCurrentRow(0);
    m_grid.SetCurrentColumn(0);
    m_nNewRow = -1;
}

BOOL CGzBankTemplateDlg::FillTemplateGrid(LONG bankId)
{
    std::vector<GzBankColumn> rows;
    if (!GzReadBankTemplate(bankId, m_nMonth, rows)) {
        AfxMessageBox(kReadFailed);
        return FALSE;
    }
    FillRows(rows);
    return TRUE;
}

// Fills the grid on either answer: with the default columns, or with one blank row after a cancel.
// It serves a bank without a template and a grid whose last row was deleted.
void CGzBankTemplateDlg::OfferDefaults()
{
    if (AfxMessageBox("是否选择默认银行格式设置", MB_OKCANCEL | MB_ICONWARNING) == IDOK)
        FillRows(GzDefaultBankColumns());
    else
        FillRows({});
}

// Shows the stored template if there is one. Without one, the operating month offers the defaults
// and another month gets a message and the titles alone. If no bank is chosen or the read fails,
// the grid stays as it is.
void CGzBankTemplateDlg::ShowChosenBank()
{
    const LONG bank = ChosenBank();
    std::vector<GzBankColumn> rows;
    if (bank < 0 || !GzReadBankTemplate(bank, m_nMonth, rows))
        return;
    if (!rows.empty())
        FillRows(rows);
    else if (Editable())
        OfferDefaults();
    else {
        AfxMessageBox("该月数据已被封装,无该银行数据");
        // Not done through FillRows, which would add a blank row and make the grid writable.
        SetGridTitleCells(&m_grid, kCaptions, 5);
        m_grid.SetColCount(5);
        m_grid.SetRowCount(0);
    }
}

void CGzBankTemplateDlg::OnBankSelChange() { ShowChosenBank(); }

void CGzBankTemplateDlg::OnInsertRow()
{
    const LONG at = m_grid.GetRowCount() > 0 ? m_grid.GetCurrentRow() : -1;
    if (at >= 0)
        m_grid.InsertRow(at, 1);
    else
        m_grid.SetRowCount(1);
    // The new row stands below the current one: with row 2 current it is row 3, and in an empty
    // grid -1 + 1 gives row 0. OnGridEdited uses m_nNewRow to spare a row still being filled in
    // the warning about its content.
    m_nNewRow = static_cast<int>(at + 1);
    m_grid.SetCurrentRow(m_nNewRow);
    m_grid.SetCurrentColumn(0);
}

void CGzBankTemplateDlg::OnDeleteRow()
{
    const LONG at = m_grid.GetCurrentRow();
    if (at < 0 || at >= m_grid.GetRowCount()) {
        AfxMessageBox("请选择一项目!");
        return;
    }
    if (AfxMessageBox("是否确定删除该行", MB_OKCANCEL | MB_ICONWARNING) != IDOK)
        return;
    m_grid.DeleteRow(at, 1);
    // Deleting the last row leads to the defaults or a blank row, so the grid is not left without
    // rows.
    if (m_grid.GetRowCount() == 0) {
        OfferDefaults();
        return;
    }
    // The selection moves to the row above, from 3 to 2, or stays on row 0.
    m_grid.SetCurrentRow(at > 0 ? at - 1 : 0);
}

void CGzBankTemplateDlg::OnSelectCell(LONG nRow, LONG nCol)
{
    // Brings back the row buttons that a double click switched off for the length of an edit.
    for (int id : {IDC_GZ_BANK_INSERTROW, IDC_GZ_BANK_DELETEROW})
        if (CWnd* b = GetDlgItem(id))
            b->EnableWindow(Editable());
    // FillRows leaves the grid writable when another bank is chosen, so a month that is not open
    // is locked again here and in OnGridDblClick.
    if (!Editable()) {
        m_grid.SetReadOnly(TRUE);
        return;
    }
    // Column 0 is exempt, or the user sent back to an overlong name could never enter the cell to
    // shorten it.
    if (m_grid.GetCellText(nRow, 0).GetLength() > kGzBankColumnNameBytes && nCol != 0) {
        CString t;
        t.Format("银行设置项目名称长度不能超过%d位!", kGzBankColumnNameBytes);
        AfxMessageBox(t);
        m_grid.SetCurrentColumn(0);
        return;
    }
    // Text has no decimals: the cell is held at "0", and a move into it is passed on to the
    // content in column 4.
    if (m_grid.GetCellText(nRow, 1) == kTextType) {
        m_grid.SetCellText(nRow, 3, "0");
        if (nCol == 3) {
            AfxMessageBox("数据类型是字符型,不能修改该项目");
            m_grid.SetCurrentColumn(4);
        }
    }
    if (nCol == 1)
        m_grid.SetFieldType(1, 4);
}

// A double click starts an edit: the row commands wait for the next cell
// selection.
void CGzBankTemplateDlg::OnGridDblClick(LONG, LONG, LONG)
{
    for (int id : {IDC_GZ_BANK_INSERTROW, IDC_GZ_BANK_DELETEROW})
        if (CWnd* b = GetDlgItem(id))
            b->EnableWindow(FALSE);
    if (!Editable())
        m_grid.SetReadOnly(TRUE);
}

// The length (0 to 100) and the decimals (0 to 2) take only their numbers
// as they are typed.
void CGzBankTemplateDlg::OnGridEditing(LONG nRow, LONG nCol)
{
    // OnGridEdited puts this text back when it rejects a length, decimals or a content, and
    // compares it to see whether the type changed.
    m_strBeforeEdit = m_grid.GetCellText(nRow, nCol);
    if (nCol == 2 || nCol == 3)
        GzFilterNumberKeys(0, nCol == 2 ? 100 : 2);
    else
        GzStopNumberKeys();
}

// Applies the rules that tie a row's cells together once an edit ends: the type sets length and
// decimals, the content can set length and type. OnReferenceSelChange calls it directly, so a
// content picked from the list passes the same rules as a typed one.
void CGzBankTemplateDlg::OnGridEdited(LONG nRow, LONG nCol, LPCSTR lpszText)
{
    const CString text = lpszText ? lpszText : "";
    if (nCol == 0 && text.GetLength() >= 252) {
        AfxMessageBox("名称太长!");
        return;
    }
    if (nCol == 1) {
        // The old content belonged to the old type and is cleared. That does not happen in the row
        // just inserted, nor when the type was empty or stays the same.
        if (nRow != m_nNewRow && text != m_strBeforeEdit && !m_strBeforeEdit.IsEmpty()) {
            AfxMessageBox("需要重新设置数据内容。");
            m_grid.SetCellText(nRow, 4, "");
        }
        if (text == kTextType)
            m_grid.SetCellText(nRow, 3, "0");
        else {
            // Any type other than text, an empty one too, starts with length 3 and 2 decimals,
            // even if the type was picked again unchanged.
            m_grid.SetCellText(nRow, 2, "3");
            m_grid.SetCellText(nRow, 3, "2");
        }
        return;
    }
    if (nCol == 2 || nCol == 3) {
        const int max = nCol == 2 ? 100 : 2;
        const int v = NumberOf(text);
        // An empty cell is allowed and means "not set". A length of 101 is over 100, so the
        // earlier text returns.
        if (!text.IsEmpty() && (v < 0 || v > max))
            m_grid.SetCellText(nRow, nCol, m_strBeforeEdit);  // outside 0 to the limit
        return;
    }
    if (nCol != 4)
        return;
    const _GzAccountInfo* a = GetCurrentWageSet();
    if (a && (text == kGzBankAccount || text == kGzBankPersonId)) {
        // These two contents have a length fixed by the wage set. If it is 19 and the cell holds
        // 15, the user is told and the cell becomes 19.
        const LONG want = text == kGzBankAccount ? a->lAccountLen : a->lPersonLen;
        if (NumberOf(m_grid.GetCellText(nRow, 2)) != want) {
            CString t;
            t.Format(text == kGzBankAccount ? "帐号必须是:%d" : "人员编号必须是:%d", static_cast<int>(want));
            AfxMessageBox(t);
        }
        m_grid.SetCellText(nRow, 2, NumberText(want));
    }
    // A name known as an item needs the number type; any other content, including the fixed names
    // and free text, needs the text type.
    const bool item = GetItemIdByName(text) >= 0;
    const CString type = m_grid.GetCellText(nRow, 1);
    if (type != (item ? kNumberType : kTextType)) {
        if (AfxMessageBox("字段类型与数据类型不相符,是否转换", MB_OKCANCEL | MB_ICONWARNING) == IDOK) {
            m_grid.SetCellText(nRow, 1, item ? kNumberType : kTextType);
            m_grid.SetCellText(nRow, 3, item ? "2" : "0");
        } else {
            // Refusing the conversion takes the content back instead, so type and content still
            // match, and a new row goes on counting as new.
            m_grid.SetCellText(nRow, 4, m_strBeforeEdit);
            m_grid.SetCurrentColumn(4);
            return;
        }
    }
    // With an accepted content the row is no longer new, and from now on a change of its type
    // clears that content.
    if (nRow == m_nNewRow)
        m_nNewRow = -1;
}

void CGzBankTemplateDlg::OnReferenceSelChange()
{
    const int at = m_reference.GetCurSel();
    // A choice counts only while the content column is current, as the text goes into that cell of
    // the current row.
    if (at < 0 || m_grid.GetCurrentColumn() != 4 || !Editable())
        return;
    CString text;
    m_reference.GetLBText(at, text);
    const LONG row = m_grid.GetCurrentRow();
    // An edit the grid will not commit goes on in the content cell.
    if (!m_grid.EndEdit())
        m_grid.EditCell(row, 4);
    // Stored by hand before the cell is overwritten, so that OnGridEdited restores the right
    // content if the user refuses the type conversion.
    m_strBeforeEdit = m_grid.GetCellText(row, 4);
    m_grid.SetCellText(row, 4, text);
    OnGridEdited(row, 4, text);
}

// Takes over each row as it stands, blank ones too. Empty numbers and an unknown type become -1,
// and judging them is left to GzCheckBankTemplate.
std::vector<GzBankColumn> CGzBankTemplateDlg::GridColumns()
{
    std::vector<GzBankColumn> rows;
    for (LONG r = 0; r < m_grid.GetRowCount(); ++r) {
        GzBankColumn c;
        c.sName = m_grid.GetCellText(r, 0);
        const CString type = m_grid.GetCellText(r, 1);
        c.iType = type == kTextType ? 1 : type == kNumberType ? 0
                                                              : -1;
        c.iLength = NumberOf(m_grid.GetCellText(r, 2));
        c.iDotNum = NumberOf(m_grid.GetCellText(r, 3));
        c.sContent = m_grid.GetCellText(r, 4);
        rows.push_back(c);
    }
    return rows;
}

BOOL CGzBankTemplateDlg::SaveBankTemplate()
{
    const LONG bank = ChosenBank();
    if (bank < 0)
        return FALSE;
    const std::vector<GzBankColumn> rows = GridColumns();
    const BOOL store = Editable();
    // The columns are checked only if they are to be stored. In a month that is not open
    // GzSaveBankTemplate is still called, with store FALSE.
    if (store) {
        GzBankProblem problem;
        if (!GzCheckBankTemplate(rows, m_nMonth, problem)) {
            // An empty message means the check failed without finding a faulty cell, so the read
            // error is shown. Otherwise the cursor goes to the cell at fault.
            if (!problem.message.IsEmpty()) {
                AfxMessageBox(problem.message, MB_OK | MB_ICONWARNING);
                m_grid.SetCurrentRow(problem.row);
                m_grid.SetCurrentColumn(problem.col);
            } else
                AfxMessageBox(kReadFailed);
            return FALSE;
        }
    }
    CString error;
    if (!GzSaveBankTemplate(bank, m_nMonth, store, rows, error)) {
        AfxMessageBox(error);
        return FALSE;
    }
    return TRUE;
}

void CGzBankTemplateDlg::OnOK()
{
    // Ends an open edit first, because GridColumns reads the cells and would miss text still being
    // typed. If saving fails, the dialog stays open with the user's entries.
    m_grid.EndEdit();
    if (SaveBankTemplate())
        EndDialog(IDOK);
}

BOOL CGzBankTemplateDlg::OnCommand(WPARAM wParam, LPARAM lParam)
{
    switch (LOWORD(wParam)) {
    // The four controls answer TRUE to all their notifications but act on one: a changed selection
    // for the lists, a click for the buttons.
    case IDC_GZ_BANK_BANKS:
        if (HIWORD(wParam) == CBN_SELCHANGE)
            OnBankSelChange();
        return TRUE;
    case IDC_GZ_BANK_REFERENCE:
        if (HIWORD(wParam) == CBN_SELCHANGE)
            OnReferenceSelChange();
        return TRUE;
    case IDC_GZ_BANK_INSERTROW:
        if (HIWORD(wParam) == BN_CLICKED)
            OnInsertRow();
        return TRUE;
    case IDC_GZ_BANK_DELETEROW:
        if (HIWORD(wParam) == BN_CLICKED)
            OnDeleteRow();
        return TRUE;
    default: return CGzDialog::OnCommand(wParam, lParam);
    }
}

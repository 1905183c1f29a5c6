// The multi-column ledger window: template 885 registered in code, the tool
// bar, the ledger combo over MultiMain in the order of the query dialog,
// the grid's head and rows from the figures engine, the painted title and
// month range, print, preview, export and the print dialog.
#include "MultiColDMultiColDlg.h"

#include <algorithm>
#include <cstdlib>
#include <vector>

#include "AboutDlg.h"
#include "BaseCommands.h"
#include "BookWindows.h"
#include "BooksShared.h"
#include "Controls.h"
#include "DC.h"
#include "GeneralDialog.h"
#include "GridDataType.h"
#include "GridToFile.h"
#include "MqCwDB.h"
#include "MqCwQuery.h"
#include "MultiColDQueryDlg.h"
#include "MultiColHead.h"
#include "MultiColPrint.h"
#include "MultiColStore.h"
#include "MultiDPrintDlg.h"
#include "MxCodePage.h"
#include "MxLibrary.h"
#include "MxMessageBox.h"
#include "MxbaseGlobals.h"
#include "MxOnce.h"
#include "NeedBitmap.h"
#include "UiResource.h"

namespace {

using D = CMultiColDMultiColDlg;
using namespace mx::books;

constexpr const char kCaption[] = "多栏帐查询";
constexpr const char kNoLedger[] = "没有查到符合要求的栏目。";
constexpr const char kWait[] = "正在查询数据,请稍侯.....";
// The count and the list change together, in the constructor and the destructor below, so a window
// destroyed on any path leaves both.
int g_nLive = 0;
std::vector<CMultiColDMultiColDlg*> g_windows;

// 打印设置 follows 预览 so that the multi-column print can be reached.
const CToolBarInfo kToolBar[] = {
    {307, ID_MXCMD_PRINT},
    {306, ID_MXCMD_PREVIEW},
    {307, D::kSetup},
    {305, ID_MXCMD_EXPORT},
    {0, 0},
    {308, ID_MXCMD_QUERY},
    {0, 0},
    {0, 0},
    {300, ID_MXCMD_HELP},
    {301, ID_MXCMD_EXIT},
};

// Handed to the menu-bar hook, which draws nothing: the commands only it
// names are handled when they arrive.
const CMenuBarInfo kMenuBar[] = {
    {"文件(&F)", 1},
    {"帐簿打印", ID_MXCMD_PRINT},
    {"打印\tCtrl+P", ID_MXCMD_PRINT},
    {"打印预览", ID_MXCMD_PREVIEW},
    {"打印设置", D::kSetup},
    {"", 0},
    {"退出", ID_MXCMD_EXIT},
    {"查看(&V)", 1},
    {"查询\tCtrl+K", ID_MXCMD_QUERY},
    {"", 0},
    {"联查凭证", ID_MXCMD_VOUCHER},
    {"帮助(&H)", 1},
    {"帮助主题", ID_MXCMD_HELP},
    {"搜索", 50012},
    {"", 0},
    {"关于...", 50013},
};

// The multi-column ledger's row of the book frame: a grid in place of the
// sheet, no book formats (its columns are the ledger's); its right is the
// navigator's query right.
const CBookRow kRow = {
    kCaption,
    D::IDD,
    ERight::MultiColumnQuery,
    kToolBar,
    static_cast<int>(sizeof kToolBar / sizeof kToolBar[0]),
    kMenuBar,
    static_cast<int>(sizeof kMenuBar / sizeof kMenuBar[0]),
    0,
    0,
    0,
    false,
    nullptr,
    0,
};

void RegisterTemplate()
{
    // The constructor calls this for each window, but the template belongs to the module and is
    // added once; later windows find it registered and return here.
    if (!mx::FirstCall([] {}))
        return;
    DLGTEMPLATEDATA d;
    d.nID = D::IDD;
    d.cx = 520, d.cy = 300;
    d.lpszCaption = kCaption;
    const DWORD hidden = SS_LEFT;  // anchors of painted texts, never shown
    // The combo is given no CBS_SORT: its item indexes serve as indexes into m_ledgers, so the
    // items have to stay in the order in which they were added.
    d.items = {
        DlgControl("多  栏  帐", D::IDC_TITLE, "Static", hidden, 220, 30, 120, 20),
        DlgControl("多栏帐", D::IDC_LABEL, "Static", hidden, 8, 58, 30, 10),
        DlgComboBox(D::IDC_LEDGER, 40, 56, 170, 120, CBS_DROPDOWNLIST | WS_VSCROLL | WS_TABSTOP),
        DlgControl("日期:", D::IDC_DATE, "Static", hidden, 260, 58, 30, 10),
        DlgControl("", D::IDC_GRID, MXGRID_CLSID, WS_BORDER | WS_VISIBLE, 6, 74, 508, 220),
    };
    mx::ui::AddDialogTemplate(MX_THIS_MODULE(), d);
    RegisterBookBackgrounds();
}

}  // namespace

BEGIN_MESSAGE_MAP(CMultiColDMultiColDlg, CBookWindow)
ON_WM_PAINT()
ON_COMMAND(ID_MXCMD_PRINT, OnMenuPrint)
ON_COMMAND(ID_MXCMD_PREVIEW, OnMenuPreview)
ON_COMMAND(ID_MXCMD_EXPORT, OnMenuOutput)
ON_COMMAND(CMultiColDMultiColDlg::kSetup, OnMenuSetup)
ON_COMMAND(ID_MXCMD_QUERY, OnMenuQuery)
ON_COMMAND(ID_MXCMD_VOUCHER, OnMenuJcertif)
ON_COMMAND(50013, OnMenuAbout)
ON_CBN_SELCHANGE(CMultiColDMultiColDlg::IDC_LEDGER, OnSelchangeMulti)
END_MESSAGE_MAP()

BEGIN_EVENTSINK_MAP(CMultiColDMultiColDlg, CBookWindow)
ON_EVENT(CMultiColDMultiColDlg, CMultiColDMultiColDlg::IDC_GRID, 7, OnSelectCell, VTS_I4 VTS_I4)
END_EVENTSINK_MAP()

const CBookRow& CMultiColDMultiColDlg::BookRow() { return kRow; }

// The base is built from the static row first; the template is registered in the body, so it
// exists by the time the finished object is asked to create its dialog window.
CMultiColDMultiColDlg::CMultiColDMultiColDlg(CWnd* pParent) : CBookWindow(kRow, pParent, kBackground)
{
    RegisterTemplate();
    ++g_nLive;
    g_windows.push_back(this);
}

CMultiColDMultiColDlg::~CMultiColDMultiColDlg()
{
    // The query dialog is created on demand by OnCommandQuery and owned by this window; the
    // pointer is still null when no query was run, and deleting null does nothing.
    delete m_pQueryDlg;
    --g_nLive;
    g_windows.erase(std::remove(g_windows.begin(), g_windows.end(), this), g_windows.end());
}

int CMultiColDMultiColDlg::LiveCount() { return g_nLive; }
const std::vector<CMultiColDMultiColDlg*>& CMultiColDMultiColDlg::Windows() { return g_windows; }

void CMultiColDMultiColDlg::DoDataExchange(CDataExchange* pDX)
{
    CBookWindow::DoDataExchange(pDX);
    DDX_Control(pDX, IDC_LEDGER, m_comboLedger);
    DDX_Control(pDX, IDC_GRID, m_grid);
}

// The query's next run counts as changed, then the ledger combo; the window
// opens without content when no ledger is defined.
void CMultiColDMultiColDlg::OnBookInit()
{
    if (m_pQueryDlg)
        m_pQueryDlg->m_bForceChanged = 1;
    SetWindowText(kRow.pszCaption);
    if (!FillMultiCombo(g_lpszMqZwDBName, CMultiColDQueryDlg::kSheetQuery, IDC_LEDGER))
        return;
    // FillMultiCombo also answers 1 when the database could not be selected, so the combo may be
    // empty here and the selection -1.
    const int sel = m_comboLedger.GetCurSel();
    if (sel >= 0)
        m_comboLedger.GetLBText(sel, m_strCurrent);
}

// Reads the ledgers as name and code and fills m_ledgers and the combo in step, so that item i of
// the combo is entry i of the table. LoadLedger, Print and the selection handler depend on that
// match. The earlier selection is not kept: it is set again from the query dialog or the global
// index.
int CMultiColDMultiColDlg::FillMultiCombo(const char* db, const char* sql, UINT nId)
{
    if (!g_pDB || !g_pDB->DBSelect(db))
        return 1;
    CMqCwRows rows;
    // Emptied before the read: after a failed or empty query LoadLedger finds every index out of
    // range and leaves the grid alone.
    m_ledgers.clear();
    if (!MqCwQueryRows(g_pDB, sql, rows) || rows.empty() || rows.front().size() < 2) {
        MessageBox(kNoLedger, "翎澈财务软件", MB_OK);
        return 0;
    }
    for (const auto& r : rows)
        m_ledgers.emplace_back(r[0].c_str(), r[1].c_str());
    CUsefulCombox* combo = static_cast<CUsefulCombox*>(GetDlgItem(static_cast<int>(nId)));
    if (!combo)
        combo = &m_comboLedger;
    combo->ResetContent();
    // A ledger named 管理费用 with code 5502 appears as 管理费用(5502). This whole text, not the bare
    // name, is what m_strCurrent holds and is compared with.
    for (const auto& [name, code] : m_ledgers)
        combo->AddString(name + "(" + code + ")");
    // The query dialog's choice wins once that dialog exists. An index outside the table falls
    // back to the first ledger: with 3 ledgers, both -1 and 3 select item 0.
    const int want = m_pQueryDlg ? m_pQueryDlg->m_nSheet : g_nMultiColIndex;
    combo->SetCurSel(want >= 0 && want < static_cast<int>(m_ledgers.size()) ? want : 0);
    return 1;
}

// The dialog object is kept after it closes, because RefreshDisplay, LoadLedger and OnPaint read
// the months and flags from it later.
BOOL CMultiColDMultiColDlg::OnCommandQuery()
{
    if (!m_pQueryDlg)
        m_pQueryDlg = new CMultiColDQueryDlg(nullptr);
    return m_pQueryDlg->DoModal() == IDOK;
}

// Shows the outcome of a query. The combo is refilled first, since that selects the queried
// ledger; the grid is rebuilt only when the dialog reports a change, as reading the figures is the
// costly part.
void CMultiColDMultiColDlg::RefreshDisplay()
{
    if (!GetSafeHwnd())
        return;
    InvalidateRect(CRect(394, 69, 540, 124));
    UpdateData(FALSE);
    EnableVoucher(FALSE);
    ShowCenterWindow();
    if (!FillMultiCombo(g_lpszMqZwDBName, CMultiColDQueryDlg::kSheetQuery, IDC_LEDGER))
        return;
    if (!m_pQueryDlg || !m_pQueryDlg->m_bChanged)
        return;
    // Recording the item text here makes OnSelchangeMulti treat a later choice of the same ledger
    // as no change.
    const int sel = m_comboLedger.GetCurSel();
    if (sel >= 0)
        m_comboLedger.GetLBText(sel, m_strCurrent);
    LoadLedger(sel);
    Invalidate();
}

// Turns an index of m_ledgers and the dialog's months into a filled grid: definition, column
// layout, head, figures, rows. The checks that can return FALSE all stand before WriteHead, which
// is the first step to touch the grid.
BOOL CMultiColDMultiColDlg::LoadLedger(int nIndex)
{
    if (!m_pQueryDlg || nIndex < 0 || nIndex >= static_cast<int>(m_ledgers.size()))
        return FALSE;
    if (!SelectAccountSet())
        return FALSE;
    m_comboLedger.SetCurSel(nIndex);
    CMultiColDef def;
    if (CMultiColStore::ReadByName(m_ledgers[static_cast<size_t>(nIndex)].first, def) != CMultiColStore::kOk ||
        def.columns.empty())
        return FALSE;
    // The month in which the account set begins is where the year-to-date figures start; when its
    // row cannot be read, month 1 is used.
    _zAccountMInfo set{};
    int nStart = 1;
    if (ReadAccountSetRow(set))
        nStart = std::max(1, COleDateTime(set.dtBegin).GetMonth());
    CMultiColQuery q;
    // The range is forced into order: an unset begin month becomes 1, and an end before the begin
    // becomes the begin, so 5 to 3 is read as 5 to 5. With a set starting in month 4 and a query
    // from 6, nStart is 4 and months 4 and 5 feed the cumulative figures alone.
    q.nFirst = m_pQueryDlg->m_nBeginMonth > 0 ? m_pQueryDlg->m_nBeginMonth : 1;
    q.nLast = m_pQueryDlg->m_nEndMonth >= q.nFirst ? m_pQueryDlg->m_nEndMonth : q.nFirst;
    q.nStart = std::min(nStart, q.nFirst);
    q.bUnReg = m_pQueryDlg->m_bUnReg != 0;
    m_nFirstMonth = q.nFirst;
    if (m_figures.BuildColumnLayout(def.main, def.columns) != EMultiColResult::Ok)
        return FALSE;
    CGeneralDialog progress;
    // Begin and End, and the two wait cursor calls, are pairs; a return added between them would
    // leave the progress window or the wait cursor standing.
    progress.Begin(GetFocus() ? GetFocus() : this, FALSE);
    progress.SetTextGeneral(kWait, 0);
    BeginWaitCursor();
    WriteHead();
    // The result is not examined: when FillRows stops early, for instance because no voucher
    // reaches the first month, WriteRows shows the rows made so far, which may be the opening row
    // alone.
    m_figures.FillRows(q);
    WriteRows();
    EndWaitCursor();
    progress.End();
    ++m_nFills;
    return TRUE;
}

// Draws the two-line head and sets up the columns from the layout in m_figures, so
// BuildColumnLayout has to have succeeded. Read-only mode is lifted for the writing and put back
// at the end.
void CMultiColDMultiColDlg::WriteHead()
{
    const CMultiColFigures& f = m_figures;
    m_grid.SetReadOnly(FALSE);
    int cx = 6, cy = 12;
    CMultiColHead::MeasureTitleFont(this, cx, cy);
    // Two heading rows (借方/贷方 over their columns), each of a line with
    // its leading: a bare character height cut the captions in half.
    cy += cy / 2;
    const std::vector<int> widths = MultiColWidths(f, false);
    CMultiColHead head;
    // A character height of 12 has become 18 by now, so the head is 36 high: the upper line runs
    // from 0 to 18, the lower from 18 to 36.
    head.SetHeight(2 * cy);
    // Holds one entry more than there are columns, so that left[col + 1] is the right edge of col.
    // A width of 10 characters at cx 6 gives 66 pixels; SetColumnWidth below uses the same
    // formula, and the two must agree for the head to stand over its columns.
    std::vector<LONG> left(static_cast<size_t>(f.TableColumns()) + 1, 0);
    for (int col = 0; col < f.TableColumns(); ++col)
        left[static_cast<size_t>(col) + 1] = left[static_cast<size_t>(col)] + widths[static_cast<size_t>(col)] * cx + 6;
    for (int col = 0; col < f.TableColumns(); ++col) {
        const EMultiColKind k = f.KindOf(col);
        // Columns of the debit and credit blocks start at the lower line and leave the upper one
        // to 借方 and 贷方; the others fill both lines.
        const bool bBlock = k != EMultiColKind::Fixed && k != EMultiColKind::Direction && k != EMultiColKind::Balance;
        head.AddCell(f.Caption(col), left[static_cast<size_t>(col)], bBlock ? cy : 0,
                     left[static_cast<size_t>(col) + 1], 2 * cy, kMultiHeadOneLine);
    }
    // The debit block begins at column 3, after date, voucher and digest, and the credit block
    // follows directly. With 4 debit and 2 credit columns the headings span left[3] to left[7] and
    // left[7] to left[9]. A side without columns gets no heading.
    if (f.DebitColumns() > 0)
        head.AddCell("借方", left[3], 0, left[static_cast<size_t>(3 + f.DebitColumns())], cy, kMultiHeadOneLine);
    if (f.CreditColumns() > 0)
        head.AddCell("贷方", left[static_cast<size_t>(3 + f.DebitColumns())], 0,
                     left[static_cast<size_t>(3 + f.DebitColumns() + f.CreditColumns())], cy, kMultiHeadOneLine);
    m_grid.SetCurrentMinCol(0);
    head.ApplyTo(m_grid);
    m_grid.SetColCount(f.TableColumns());
    // The old rows go before new ones come: WriteRows skips empty texts and would otherwise leave
    // the previous ledger's figures in those cells.
    m_grid.SetRowCount(0);
    // Every column holds the engine's texts as they stand.
    for (int col = 0; col < f.TableColumns(); ++col) {
        m_grid.SetFieldType(col, DATATYPE_STR);
        m_grid.SetColumnWidth(col, widths[static_cast<size_t>(col)] * cx + 6);
    }
    m_grid.SetReadOnly(TRUE);
    m_grid.SetGridTitleEditable(FALSE);
}

void CMultiColDMultiColDlg::WriteRows()
{
    const CMultiColFigures& f = m_figures;
    m_grid.SetReadOnly(FALSE);
    const std::vector<CMultiColRow>& rows = f.Rows();
    m_grid.SetRowCount(static_cast<LONG>(rows.size()));
    for (size_t r = 0; r < rows.size(); ++r) {
        const std::vector<CString> texts = MultiColRowTexts(f, rows[r], false, m_nFirstMonth);
        for (size_t c = 0; c < texts.size(); ++c)
            if (!texts[c].IsEmpty())
                m_grid.SetCellText(static_cast<LONG>(r), static_cast<LONG>(c), texts[c]);
        // Unposted lines get a white background, besides the asterisk that MultiColRowTexts puts
        // before their digest.
        if (rows[r].bUnposted)
            m_grid.SetRowBackColor(static_cast<LONG>(r), 0xFFFFFF);
    }
    m_grid.SetReadOnly(TRUE);
}

// Reloads for another ledger with the months of the last query; choosing the item already shown
// does nothing.
void CMultiColDMultiColDlg::OnSelchangeMulti()
{
    if (!SelectAccountSet())
        return;
    const int sel = m_comboLedger.GetCurSel();
    if (sel < 0)
        return;
    CString text;
    m_comboLedger.GetLBText(sel, text);
    if (text == m_strCurrent)
        return;
    m_strCurrent = text;
    LoadLedger(sel);
    Invalidate();
}

void CMultiColDMultiColDlg::OnPaint()
{
    // Constructed ahead of the early return below, because it is what validates the update region;
    // without it Windows would keep sending WM_PAINT.
    CPaintDC dc(this);
    if (m_pQueryDlg)
        m_strMonth.Format("%s-%s", m_pQueryDlg->m_strBeginMonth.GetString(), m_pQueryDlg->m_strEndMonth.GetString());
    CNeedBitmap* const bk = Background();
    if (!bk)
        return;
    PaintBackgroundAbove(dc, IDC_TITLE);
    // The negative height asks for a character height rather than a cell height. The structure
    // starts zeroed and at most its size less one byte is copied, so the face name stays
    // terminated.
    auto font = [](const char* face, int height, int weight) {
        LOGFONT lf{};
        lf.lfHeight = -height;
        lf.lfWeight = weight;
        lf.lfCharSet = DEFAULT_CHARSET;
        const std::string_view fc(face);
        fc.copy(lf.lfFaceName, mx::CutLength(fc, sizeof lf.lfFaceName - 1));
        return lf;
    };
    LOGFONT small = font("宋体", 12, 400), big = font("楷体_GB2312", 32, 700);
    // Gives a control's rectangle in client coordinates, or false when the control is absent. The
    // hidden statics thus still decide where the texts are painted.
    auto at = [this](UINT nID, CRect& rc) {
        CWnd* w = GetDlgItem(static_cast<int>(nID));
        if (!w)
            return false;
        w->GetWindowRect(&rc);
        ScreenToClient(&rc);
        return true;
    };
    CRect rc;
    if (at(IDC_LABEL, rc))
        bk->DisplayAString(&dc, rc.TopLeft(), "多栏帐", 0, &small);
    if (at(IDC_DATE, rc)) {
        bk->DisplayAString(&dc, rc.TopLeft(), "日期:", 0, &small);
        bk->DisplayAString(&dc, CPoint(rc.right, rc.top), m_strMonth, 0, &small);
    }
    if (at(IDC_TITLE, rc))
        bk->DisplayAString(&dc, rc.TopLeft(), "多  栏  帐", 0x8080FF, &big);
}

void CMultiColDMultiColDlg::EnableVoucher(BOOL bEnable)
{
    if (m_pToolBar && m_pToolBar->GetSafeHwnd())
        m_pToolBar->SendMessage(TB_ENABLEBUTTON, ID_MXCMD_VOUCHER, MAKELPARAM(bEnable ? 1 : 0, 0));
}

void CMultiColDMultiColDlg::OnSelectCell(LONG nRow, LONG)
{
    // With 10 rows, rows 1 to 7 qualify: the first row, where the opening stands, and the last
    // two, the closing month's sums, are excluded.
    EnableVoucher(nRow != 0 && nRow < m_grid.GetRowCount() - 2);
}

void CMultiColDMultiColDlg::OnMenuQuery()
{
    // Cancel is not handled here; RefreshDisplay decides by the dialog's m_bChanged whether to
    // reload.
    OnCommandQuery();
    RefreshDisplay();
}

// 联查凭证 shows nothing.
void CMultiColDMultiColDlg::OnMenuJcertif() {}
void CMultiColDMultiColDlg::OnMenuAbout()
{
    CAboutDlg about(this);
    about.DoModal();
}

// Builds the report from the texts in the grid, row by row, so cell (r, c) is entry r * nCols + c
// of job.cells and the paper shows what the window shows.
void CMultiColDMultiColDlg::Print(int nPreview)
{
    const LONG nRows = m_grid.GetRowCount(), nCols = m_grid.GetColCount();
    CMultiColReportJob job;
    job.nCols = static_cast<int>(nCols);
    for (LONG r = 0; r < nRows; ++r)
        for (LONG c = 0; c < nCols; ++c)
            job.cells.push_back(m_grid.GetCellText(r, c));
    // Titles and widths come from the layout and are taken only if it has as many columns as the
    // grid. With the balance shown, direction is the last column but one: index 7 of 9.
    if (m_figures.TableColumns() == nCols) {
        job.titles = m_figures.Titles("借/贷");
        job.widths = MultiColWidths(m_figures, false);
        if (m_figures.ShowsBalance())
            job.nDirectionCol = static_cast<int>(nCols) - 2;
    }
    const int sel = m_comboLedger.GetCurSel();
    CString name, code;
    // With nothing selected, name and code stay empty, the title is blank and the last line reads
    // "()".
    if (sel >= 0 && sel < static_cast<int>(m_ledgers.size()))
        name = m_ledgers[static_cast<size_t>(sel)].first, code = m_ledgers[static_cast<size_t>(sel)].second;
    job.strTitle = name;
    job.strMonths = m_strMonth;
    job.strLastLine.Format("%s(%s)", name.GetString(), code.GetString());
    RunMultiColReport(job, nPreview, m_hWnd);
}

void CMultiColDMultiColDlg::OnMenuPrint() { Print(0); }
void CMultiColDMultiColDlg::OnMenuPreview() { Print(1); }

void CMultiColDMultiColDlg::OnMenuOutput()
{
    CGridToFile out(&m_grid, this);
    out.CreateFileA();
}

void CMultiColDMultiColDlg::OnMenuSetup()
{
    CMultiDPrintDlg dlg(nullptr);
    dlg.m_nLedger = m_comboLedger.GetCurSel();
    dlg.DoModal();
}

// The account summary window: template 877 registered in code, the tool bar
// (query, print, preview, help, exit), the grid filled from the computed
// summary, the painted title and range lines over the background picture,
// print and preview of the grid, and the navigator's runner that opens it
// modeless once its query is confirmed.
#include "CertificGatherDlg.h"

#include "BaseCommands.h"
#include "CertificWindows.h"
#include "Controls.h"
#include "DC.h"
#include "MqCwDB.h"
#include "MxCodePage.h"
#include "MxGridControl.h"
#include "MxLibrary.h"
#include "MxMessageBox.h"
#include "MxbaseGlobals.h"
#include "MxOnce.h"
#include "UiResource.h"
#include "WinApp.h"
#include "MxMoney.h"

namespace {

using mx::certific::CGatherEntry;
using D = CCertificGatherDlg;

constexpr const char kTitle[] = "科 目 汇 总 表";
// A COLORREF holds blue, green, red from the high byte down; this is light green.
constexpr COLORREF kTotalsRow = 0xC0FFC0;
constexpr SHORT kFieldText = 0, kFieldCurrency = 8;
// Counts objects, not windows: the constructor raises it and the destructor lowers it, so an
// object whose query is still open counts already.
int g_nLive = 0;

const CToolBarInfo kToolBar[] = {
    {308, ID_MXCMD_QUERY},
    {0, 0},
    {307, ID_MXCMD_PRINT},
    {306, ID_MXCMD_PREVIEW},
    {0, 0},
    {300, ID_MXCMD_HELP},
    {301, ID_MXCMD_EXIT},
};

// The summary's one format, money only; it prints its grid.
const CBookFormat kFormats[] = {
    {mx::books::EBookFormat::Money, nullptr, 0, false, false, 0, 0},
};

// The account summary's row of the book frame: a grid in place of the
// sheet; its right as the voucher navigator's.
const CBookRow kRow = {
    "科目汇总表",
    D::IDD,
    ERight::VoucherSummary,
    kToolBar,
    static_cast<int>(sizeof kToolBar / sizeof kToolBar[0]),
    nullptr,
    0,
    0,
    D::IDC_HOLDER,
    0,
    false,
    kFormats,
    static_cast<int>(sizeof kFormats / sizeof kFormats[0]),
};

// Called by each constructor, so the template is there before RunGather creates the window from
// it. When FirstCall answers false, nothing is added again.
void RegisterTemplate()
{
    if (!mx::FirstCall([] {}))
        return;
    DLGTEMPLATEDATA d;
    d.nID = D::IDD;
    d.cx = 440, d.cy = 270;
    d.lpszCaption = kRow.pszCaption;
    // The style lacks WS_VISIBLE, unlike the grid's. These statics only mark places: PaintLine
    // takes their rectangles, so moving one here moves the painted text.
    const DWORD hidden = SS_LEFT;  // painted by the window, not by the statics
    d.items = {
        DlgControl(kTitle, D::IDC_TITLE, "Static", hidden, 170, 34, 120, 16),
        DlgControl("", D::IDC_RANGE, "Static", hidden, 8, 56, 200, 10),
        DlgControl("", D::IDC_MONTH_LINE, "Static", hidden, 230, 56, 90, 10),
        DlgComboBox(D::IDC_FORMAT, 366, 54, 66, 60, CBS_DROPDOWNLIST | WS_TABSTOP),
        DlgGroupBox("", D::IDC_HOLDER, 4, 68, 432, 196),
        DlgControl("", D::IDC_GRID, MXGRID_CLSID, WS_BORDER | WS_VISIBLE, 10, 78, 420, 180),
    };
    mx::ui::AddDialogTemplate(MX_THIS_MODULE(), d);
}

// For display only. The sums are finished in exact CURRENCY before this conversion, so no rounding
// builds up.
double ToDouble(const CURRENCY& c) { return mx::CMoney::Of(c).ToDouble(); }

// A zero amount is not written, so an account with debits only gets no figure in its credit cell.
void SetMoney(CMxGrid& grid, LONG row, LONG col, const CURRENCY& c)
{
    if (c.int64 != 0)
        grid.SetCellNumber(row, col, ToDouble(c));
}

}  // namespace

BEGIN_MESSAGE_MAP(CCertificGatherDlg, CBookWindow)
ON_COMMAND(ID_MXCMD_PRINT, OnMenuPrint)
ON_COMMAND(ID_MXCMD_PREVIEW, OnMenuPreview)
ON_CBN_SELCHANGE(CCertificGatherDlg::IDC_FORMAT, OnSelchangeFormat)
ON_WM_PAINT()
END_MESSAGE_MAP()

BEGIN_EVENTSINK_MAP(CCertificGatherDlg, CBookWindow)
ON_EVENT(CCertificGatherDlg, CCertificGatherDlg::IDC_GRID, 14, OnBeforePrintPage,
         VTS_I4 VTS_I4 VTS_I4 VTS_I4 VTS_I4 VTS_I4 VTS_I2)
END_EVENTSINK_MAP()

const CBookRow& CCertificGatherDlg::BookRow() { return kRow; }

// The background is the base module's picture 191, as the books'.
CCertificGatherDlg::CCertificGatherDlg(CWnd* pParent) : CBookWindow(kRow, pParent, kBackground), m_query(nullptr)
{
    RegisterTemplate();
    ++g_nLive;
}

CCertificGatherDlg::~CCertificGatherDlg()
{
    --g_nLive;
}

int CCertificGatherDlg::LiveCount() { return g_nLive; }

void CCertificGatherDlg::DoDataExchange(CDataExchange* pDX)
{
    CBookWindow::DoDataExchange(pDX);
    DDX_Control(pDX, IDC_GRID, m_grid);
    DDX_Control(pDX, IDC_FORMAT, m_comboFormat);
}

void CCertificGatherDlg::OnBookInit()
{
    for (const CBookFormat& f : kFormats)
        m_comboFormat.AddString(f.Name());
    m_comboFormat.SetCurSel(0);
    m_grid.SetReadOnly(TRUE);
}

// Only takes the query and computes nothing, because RunGather calls it before the window exists.
// RefreshDisplay does the work afterwards.
BOOL CCertificGatherDlg::OnCommandQuery()
{
    if (m_query.DoModal() != IDOK)
        return FALSE;
    return TRUE;
}

// Compute must precede FillGrid, which shows whatever m_totals holds. The format is selected again
// by its name, falling back to the first item when the name is not found.
void CCertificGatherDlg::RefreshDisplay()
{
    CenterWindow();
    const int sel = m_comboFormat.GetSafeHwnd() ? m_comboFormat.FindStringExact(-1, m_strFormat) : -1;
    if (m_comboFormat.GetSafeHwnd())
        m_comboFormat.SetCurSel(sel >= 0 ? sel : 0);
    ::SetCursor(::LoadCursor(nullptr, IDC_WAIT));
    Compute();
    FillGrid();
    ::SetCursor(::LoadCursor(nullptr, IDC_ARROW));
}

// ComputeGather clears the totals before it works and again when a read fails. After either
// message FillGrid therefore shows an empty grid, not the figures of the previous query.
void CCertificGatherDlg::Compute()
{
    const mx::certific::EGatherResult r = mx::certific::ComputeGather(m_query.Query(), m_totals);
    if (r == mx::certific::EGatherResult::NoDatabase)
        AfxMessageBox("The Database is not Opened!", MB_OK);
    else if (r == mx::certific::EGatherResult::ReadFailed)
        AfxMessageBox("读取帐簿数据失败", MB_OK | MB_ICONSTOP);
}

// Reads m_totals only and never the database, so it can be repeated at will, as a change of format
// does.
void CCertificGatherDlg::FillGrid()
{
    if (!m_grid.GetSafeHwnd())
        return;
    HEADITEM items[] = {
        {"科目编码", 100, kFieldText},
        {"科目名称", 140, kFieldText},
        {"借方金额", 200, kFieldCurrency},
        {"贷方金额", 200, kFieldCurrency},
    };
    CMxGridControl::SetGridHeader(&m_grid, items, 4, 30);
    for (LONG c = 0; c < 4; ++c)
        m_grid.SetFieldType(c, c < 2 ? kFieldText : kFieldCurrency);
    const auto& entries = m_totals.entries;
    const LONG n = static_cast<LONG>(entries.size());
    // One extra row holds the totals: 3 entries give 4 rows, with the totals in row 3. Without
    // entries there is no totals row either.
    m_grid.SetRowCount(n > 0 ? n + 1 : 0);
    for (LONG r = 0; r < n; ++r) {
        const CGatherEntry& e = entries[static_cast<size_t>(r)];
        m_grid.SetCellText(r, 0, e.strCode);
        m_grid.SetCellText(r, 1, e.strName);
        SetMoney(m_grid, r, 2, e.mDebit);
        SetMoney(m_grid, r, 3, e.mCredit);
    }
    if (n > 0) {
        m_grid.SetRowBackColor(n, static_cast<LONG>(kTotalsRow));
        m_grid.SetCellText(n, 1, "合计");
        // The totals come from m_totals, not from adding up the rows, since a line counts once at
        // each level shown. With code lengths 4 and 6 and levels 1 to 2, a debit of 500 on 100201
        // appears under 1002 and under 100201; the column would add up to 1000, while the total is
        // 500.
        SetMoney(m_grid, n, 2, m_totals.mDebit);
        SetMoney(m_grid, n, 3, m_totals.mCredit);
    }
    // The range and month lines are painted by the window, so new data does not refresh them by
    // itself. Their rectangles are converted from screen to client coordinates and invalidated,
    // which brings OnPaint.
    for (UINT id : {UINT(IDC_RANGE), UINT(IDC_MONTH_LINE)})
        if (CWnd* w = GetDlgItem(static_cast<int>(id))) {
            CRect rc;
            w->GetWindowRect(&rc);
            ScreenToClient(&rc);
            InvalidateRect(&rc);
        }
}

// Shows the range actually counted, not the one asked for: an open range with 37 as the largest
// number reads 0001 to 0037, and a month without vouchers 0000 to 0000. Numbers over four digits
// are printed in full.
CString CCertificGatherDlg::RangeLine() const
{
    CString s;
    s.Format("%s 自 %04d 号至 %04d 号", m_query.m_strType.GetString(), static_cast<int>(m_totals.lFrom),
             static_cast<int>(m_totals.lTo));
    return s;
}

CString CCertificGatherDlg::MonthLine() const { return "月份: " + m_query.m_strMonth; }

// Draws one line of text at the place of the hidden static nID, and nothing if that control does
// not exist.
void CCertificGatherDlg::PaintLine(CDC& dc, UINT nID, const CString& text, const char* face, int height, int weight,
                                   COLORREF colour)
{
    CWnd* w = GetDlgItem(static_cast<int>(nID));
    if (!w)
        return;
    CRect rc;
    w->GetWindowRect(&rc);
    ScreenToClient(&rc);
    LOGFONT lf{};
    // A negative height asks for the character height, without the internal leading that a
    // positive one would include.
    lf.lfHeight = -height;
    lf.lfWeight = weight;
    lf.lfCharSet = DEFAULT_CHARSET;
    const std::string_view f(face);
    // At most size minus one bytes are copied into the zeroed structure, so the face name stays
    // terminated.
    f.copy(lf.lfFaceName, mx::CutLength(f, sizeof lf.lfFaceName - 1));
    CFont font;
    font.CreateFontIndirect(&lf);
    CFont* old = dc.SelectObject(&font);
    dc.SetBkMode(TRANSPARENT);
    dc.SetTextColor(colour);
    dc.DrawText(text, -1, &rc, DT_LEFT | DT_VCENTER | DT_SINGLELINE | DT_NOCLIP);
    // The old font goes back before the local CFont is destroyed at the end of the method; a font
    // should not be deleted while a DC has it selected.
    dc.SelectObject(old);
}

void CCertificGatherDlg::OnPaint()
{
    CPaintDC dc(this);
    // The background has to come first, or it would cover the texts painted below.
    PaintBackgroundAbove(dc, IDC_TITLE);
    PaintLine(dc, IDC_TITLE, kTitle, "楷体_GB2312", 24, 700, RGB(0xFF, 0x80, 0x80));
    PaintLine(dc, IDC_RANGE, RangeLine(), "宋体", 12, 400, RGB(0, 0, 0));
    PaintLine(dc, IDC_MONTH_LINE, MonthLine(), "宋体", 12, 400, RGB(0, 0, 0));
}

// Enter takes the data (the shared body); Escape does nothing at all.
void CCertificGatherDlg::OnCancel() {}

// Without a selection the last format name is kept. The refill uses the totals already computed.
void CCertificGatherDlg::OnSelchangeFormat()
{
    const int sel = m_comboFormat.GetCurSel();
    if (sel >= 0)
        m_comboFormat.GetLBText(sel, m_strFormat);
    FillGrid();
}

void CCertificGatherDlg::OnBeforePrintPage(LONG, LONG, LONG, LONG, LONG, LONG, SHORT)
{
    CMxGridControl::BeforePrintGrid(&m_grid);
}

// The range is taken from the computed totals, as in RangeLine, so paper and screen agree. The
// first four characters of the query's month text serve as the year.
void CCertificGatherDlg::Print(int nPreview)
{
    CString subtitle, topLeft;
    subtitle.Format("%s年 %02d 月", m_query.m_strMonth.Left(4).GetString(), m_query.m_nMonth);
    topLeft.Format("\n%s 自 %04d 号至 %04d 号", m_query.m_strType.GetString(), static_cast<int>(m_totals.lFrom),
                   static_cast<int>(m_totals.lTo));
    CMxGridControl::PrintOrPreview(&m_grid, "科目汇总表", subtitle, topLeft, "", nPreview);
}

namespace {

// The navigator's opening: a new object, its query; cancelled, the object
// goes without a window; confirmed, the window opens modeless under the
// navigator and shows the summary. The object then deletes itself with its
// window.
int RunGather(const CCertificWindowCall& call)
{
    auto* dlg = new CCertificGatherDlg(nullptr);
    if (!dlg->OnCommandQuery()) {
        // Deleted by hand, since without a window there is nothing whose end would make the object
        // delete itself.
        delete dlg;
        return IDCANCEL;
    }
    if (!dlg->CreateTheDialog(CCertificGatherDlg::IDD, call.pParent ? call.pParent : g_pDlgWnd)) {
        if (!dlg->GetSafeHwnd())
            delete dlg;
        return IDCANCEL;
    }
    // Only now do the grid and the combo box exist for the summary to fill.
    dlg->RefreshDisplay();
    return IDOK;
}

// A namespace-scope object, so its constructor runs during static initialisation and hands over
// RunGather without any explicit call.
const CCertificWindowRegistrar g_gather(CertificWindow::Gather, &RunGather);

}  // namespace

// The report window frame.
#include "GzReportDlg.h"

#include <cstdio>

#include "DC.h"
#include "GzGlobals.h"
#include "GzHelpers.h"
#include "GzSkinValues.h"
#include "GzWindowTemplates.h"
#include "MxLibrary.h"
#include "OleVariant.h"
#include "SkinPaint.h"
#include "UiResource.h"

// Provides the common window of the wage reports: tool bar, month choice, painted title lines and
// a grid. A derived report registers its template through AddGzReportTemplate and supplies
// BuildReport, which runs once at the end of OnInitDialog and again after each month selection.
// BuildReport reads the chosen month and normally calls PrepareReportGrid to lay out the columns
// before it fills the cells. Background and texts are set up once with the skin functions and
// drawn from OnPaint.
const NTOOLBARENTRY kGzReportToolBar[5] = {
    {0xE107, "打印"},
    {0x8008, "预览"},
    {0x8009, "输出"},
    {0, ""},
    {0x8072, "帮助"},
};

BOOL CreateGzReportToolBar(CNToolBar& bar, CWnd* pParent)
{
    // The count 5 is the length of kGzReportToolBar, including the entry with id 0; adding a
    // button means changing both.
    return bar.CreateEx(kGzReportToolBar, 5, IDB_GZ_REPORT_TOOLBAR, 16, 16, pParent, IDC_GZ_REPORT_TOOLBAR, -1,
                        0x10001);
}

namespace {

// Where the frame paints (client pixels).
constexpr int kTitleY = 90;
constexpr int kMonthX = 250, kMonthY = 115;
constexpr int kLabelY = 130;
// The background's box: its left and top, and the margins right and below.
constexpr int kBkLeft = 10, kBkTop = 70, kBkRight = 10, kBkBottom = 5;

}  // namespace

// Each call registers the template again, so a caller wraps it in its own call_once, as the
// department summary does. The extra controls follow the three common ones and therefore come
// after them in tab order.
void AddGzReportTemplate(UINT nID, LPCSTR lpszCaption, std::vector<DLGITEMDATA> extra)
{
    GzLoadGridControl();
    DLGTEMPLATEDATA t;
    t.nID = nID;
    // Under the tool bar the month; the grid below the painted lines.
    t.cx = 420;
    t.cy = 290;
    t.lpszCaption = lpszCaption;
    t.items = {
        DlgLText("月份(&M)：", IDC_GZ_REPORT_MONTH_LABEL, 8, 26, 40, 10),
        DlgComboBox(IDC_GZ_REPORT_MONTH, 48, 24, 60, 120, CBS_DROPDOWNLIST | WS_VSCROLL | WS_TABSTOP),
        GzGridControl(IDC_GZ_REPORT_GRID, 8, 100, 404, 184),
    };
    for (DLGITEMDATA& item : extra)
        t.items.push_back(std::move(item));
    mx::ui::AddDialogTemplate(MX_THIS_MODULE(), t);
}

IMPLEMENT_DYNAMIC(CGzReportDlg, CGzDialog)

BEGIN_MESSAGE_MAP(CGzReportDlg, CGzDialog)
ON_WM_CREATE()
ON_WM_PAINT()
ON_CBN_SELCHANGE(IDC_GZ_REPORT_MONTH, OnMonthChange)
END_MESSAGE_MAP()

CGzReportDlg::CGzReportDlg(UINT nIDTemplate, CWnd* pParent) : CGzDialog(nIDTemplate, pParent) {}

CGzReportDlg::~CGzReportDlg() = default;

// The default title is the window caption, that is the lpszCaption given to AddGzReportTemplate
// unless the caption has been changed since.
CString CGzReportDlg::ReportTitle()
{
    CString title;
    GetWindowText(title);
    return title;
}

void CGzReportDlg::DoDataExchange(CDataExchange* pDX)
{
    CGzDialog::DoDataExchange(pDX);
    DDX_Control(pDX, IDC_GZ_REPORT_MONTH, m_cbMonth);
    DDX_Control(pDX, IDC_GZ_REPORT_GRID, m_grid);
}

int CGzReportDlg::OnCreate(LPCREATESTRUCT lpCreateStruct)
{
    // Returning -1 from WM_CREATE makes Windows abandon the window, so the dialog does not open
    // without its tool bar.
    if (CNDialog::OnCreate(lpCreateStruct) == -1 || !CreateGzReportToolBar(m_wndToolBar, this))
        return -1;
    return 0;
}

BOOL CGzReportDlg::OnInitDialog()
{
    CGzDialog::OnInitDialog();
    m_pGrid = &m_grid;
    m_grid.SetOption(20, COleVariant(GetCurrencySymbol()));
    m_wndToolBar.SetPos(3, 0);
    if (!ShowsMonth()) {
        m_cbMonth.ShowWindow(SW_HIDE);
        GetDlgItem(IDC_GZ_REPORT_MONTH_LABEL)->ShowWindow(SW_HIDE);
    } else if (!FillMonthCombo(&m_cbMonth) && !OpensWithoutMonths()) {
        return FALSE;
    }
    // The report starts on the program's current month; later selections change only m_nMonth, not
    // g_nMonth.
    m_nMonth = g_nMonth;
    SetShownMonth(m_nMonth);
    CRect rc;
    GetClientRect(&rc);
    // The box is what remains of the client area after the margins: 800 by 600 pixels gives 780 by
    // 525.
    const int dx = rc.Width() - kBkLeft - kBkRight, dy = rc.Height() - kBkTop - kBkBottom;
    // A skin bitmap takes precedence; the derived report's BackgroundResource is used only when
    // the skin has none.
    if (CSkin::GetBmp("FFFX_BK", &m_bk))
        SetBkBitmap(this, kBkLeft, kBkTop, dx, dy, &m_bk, SKIN_BMP_STRETCH);
    else
        SetBkBitmap(this, kBkLeft, kBkTop, dx, dy, BackgroundResource(), SKIN_BMP_STRETCH);
    SetBkString(this, CPoint(TitleX(), kTitleY), ReportTitle(), GzColors().FFFX_FONTCOLOR, 0, &GzFonts().FXFFTITLE);
    // The first painting has no earlier text to replace, hence FALSE; OnMonthChange passes TRUE so
    // that the new month does not overlay the old one.
    if (ShowsMonth())
        PaintYearMonth(FALSE);
    // This comes last because the derived report relies on the bound grid and the month set above.
    BuildReport();
    return TRUE;
}

void CGzReportDlg::PaintYearMonth(BOOL bReplace)
{
    char text[32];
    std::snprintf(text, sizeof text, "%d年 %d月", g_nYear, m_nMonth);
    SetBkString(this, CPoint(kMonthX, kMonthY), text, GzColors().FFFX_FONTCOLOR, 0, &GzFonts().FXFFASSIANT,
                bReplace ? SKIN_TEXT_REPLACE : SKIN_TEXT_TRANSPARENT);
}

void CGzReportDlg::PaintLabel(int x, LPCSTR lpszText) { PaintText(x, kLabelY, lpszText); }

void CGzReportDlg::PaintText(int x, int y, LPCSTR lpszText)
{
    SetBkString(this, CPoint(x, y), lpszText, GzColors().FFFX_FONTCOLOR, 0, &GzFonts().FXFFASSIANT,
                SKIN_TEXT_REPLACE);
}

void CGzReportDlg::OnPaint()
{
    // CPaintDC also validates the update region; without it Windows would keep sending WM_PAINT.
    CPaintDC dc(this);
    InvalidateBk(dc);
}

void CGzReportDlg::OnMonthChange()
{
    const int sel = m_cbMonth.GetCurSel();
    if (sel < 0)
        return;
    // The month comes from the item data, not the list position, so the list need not start at
    // month 1 or be without gaps.
    m_nMonth = static_cast<int>(m_cbMonth.GetItemData(sel));
    SetShownMonth(m_nMonth);
    PaintYearMonth(TRUE);
    BuildReport();
}

// A column's position in the vector is also its field index in the grid, so the derived report
// must write its cells in the same order. The department summary has name and count at 0 and 1,
// and item i at i + 2.
void CGzReportDlg::PrepareReportGrid(const std::vector<GzReportColumn>& columns, BOOL bFixedLeft)
{
    std::vector<GzGridColumn> titles;
    titles.reserve(columns.size());
    for (const GzReportColumn& c : columns)
        titles.push_back({c.sCaption, c.nWidth});
    SetGridTitleColumns(&m_grid, titles.data(), static_cast<int>(titles.size()), 20);
    m_grid.SetOpFocus(TRUE);
    for (std::size_t i = 0; i < columns.size(); ++i) {
        m_grid.SetFieldType(static_cast<LONG>(i), columns[i].iType);
        // The title cells take their alignment while the grid's title band
        // has the focus (elsewhere the call finds no cell).
        if (columns[i].nTitleAlign) {
            // Title cells are addressed by name: the column at index 3 is "WItem3". An alignment
            // of 0 leaves the grid's default.
            CString cell;
            cell.Format("WItem%d", static_cast<int>(i));
            m_grid.SetGridTitleCellAlign(cell, columns[i].nTitleAlign);
        }
    }
    m_grid.SetOpFocus(FALSE);
    if (bFixedLeft) {
        // The fixed part is two columns wide whatever the report, so a caller passing TRUE should
        // have its row headings in columns 0 and 1.
        m_grid.SetFixedColCount(2);
        m_grid.SetLeftFixedBkColor(static_cast<LONG>(GzColors().GRID_LEFTFIXED_BK));
    }
}

// The house-sales report frame: template, grid rows, painting, print,
// export and the voucher drill-down through the shared inquiry window.
#include "SellReportWnd.h"

#include <cstdlib>

#include "BaseCommands.h"
#include "BooksShared.h"
#include "CertificInQuiryDlg.h"
#include "CheckAuth.h"
#include "GetData.h"
#include "GridToFile.h"
#include "MxGridControl.h"
#include "MxLibrary.h"
#include "MxbaseGlobals.h"
#include "SellCommon.h"
#include "UiResource.h"

// Gives the house-sales reports one window with a grid, painted headings, printing, export and a
// way from a line to its voucher. A report's template must be registered before its window is
// made, since creation looks it up by id. RunSellReport asks for the condition while no window
// exists yet, then creates the window, which binds the grid, and only then has the rows filled.
// The title and date strings are shared by painting and printing, so both show the same text.
void SellReportTemplate(UINT nID, const char* pszCaption, short cx, short cy, std::vector<DLGITEMDATA> extra,
                        short nGridTop)
{
    // Lasts across calls: a second call with the same id returns early, so the first caption, size
    // and extra controls stay in force.
    static std::vector<UINT> done;
    for (UINT id : done)
        if (id == nID)
            return;
    done.push_back(nID);
    using W = CSellReportWnd;
    DLGTEMPLATEDATA d;
    d.nID = nID;
    d.cx = cx, d.cy = cy;
    d.lpszCaption = pszCaption;
    const DWORD hidden = SS_LEFT;  // anchors of painted texts, never shown
    d.items = {
        DlgControl(pszCaption, W::IDC_TITLE, "Static", hidden, static_cast<short>(cx / 2 - 70), 30, 140, 16),
        DlgControl("", W::IDC_DATE, "Static", hidden | SS_RIGHT, static_cast<short>(cx - 170), 52, 164, 10),
    };
    for (DLGITEMDATA& i : extra)
        d.items.push_back(i);
    // With cy 300 and nGridTop 66 the box runs from 66 to 296 and the grid below from 76 to 292,
    // which keeps the grid inside the frame.
    d.items.push_back(DlgGroupBox("", W::IDC_HOLDER, 4, nGridTop, static_cast<short>(cx - 8),
                                  static_cast<short>(cy - nGridTop - 4)));
    d.items.push_back(DlgControl("", W::IDC_GRID, MXGRID_CLSID, WS_BORDER | WS_VISIBLE, 10,
                                 static_cast<short>(nGridTop + 10), static_cast<short>(cx - 20),
                                 static_cast<short>(cy - nGridTop - 18)));
    mx::ui::AddDialogTemplate(MX_THIS_MODULE(), d);
    RegisterBookBackgrounds();
}

BEGIN_MESSAGE_MAP(CSellReportWnd, CBookWindow)
ON_WM_PAINT()
ON_COMMAND(ID_MXCMD_PRINT, OnMenuPrint)
ON_COMMAND(ID_MXCMD_PREVIEW, OnMenuPreview)
ON_COMMAND(ID_MXCMD_EXPORT, OnMenuExport)
END_MESSAGE_MAP()

BEGIN_EVENTSINK_MAP(CSellReportWnd, CBookWindow)
ON_EVENT(CSellReportWnd, CSellReportWnd::IDC_GRID, 4, OnDblClickGrid, VTS_I4 VTS_I4 VTS_I4)
ON_EVENT(CSellReportWnd, CSellReportWnd::IDC_GRID, 14, OnBeforePrintPage,
         VTS_I4 VTS_I4 VTS_I4 VTS_I4 VTS_I4 VTS_I4 VTS_I2)
END_EVENTSINK_MAP()

CSellReportWnd::CSellReportWnd(const CBookRow& row, const char* pszTitle, CWnd* pParent)
    : CBookWindow(row, pParent, kBackground), m_strTitle(pszTitle)
{
}

CSellReportWnd::~CSellReportWnd() = default;

INT_PTR CSellReportWnd::DoModal()
{
    // Held until the modal loop ends, whereas CreateInThisModule holds its scope only while the
    // window is being made.
    sellm::CSellResourceScope scope;
    return CBookWindow::DoModal();
}

BOOL CSellReportWnd::CreateInThisModule(UINT nIDTemplate, CWnd* pParent)
{
    sellm::CSellResourceScope scope;
    return CreateTheDialog(nIDTemplate, pParent);
}

bool CreateSellReport(CSellReportWnd* pWnd, UINT nIDTemplate)
{
    if (pWnd->CreateInThisModule(nIDTemplate, g_pDlgWnd))
        return true;
    if (!pWnd->GetSafeHwnd())
        delete pWnd;
    return false;
}

// Takes over pWnd: after IDCANCEL, whether from the user or from a failed creation, the caller
// must not use the pointer again.
int RunSellReport(CSellReportWnd* pWnd, UINT nIDTemplate)
{
    if (!pWnd->OnCommandQuery()) {
        delete pWnd;
        return IDCANCEL;
    }
    if (!CreateSellReport(pWnd, nIDTemplate))
        return IDCANCEL;
    pWnd->RefreshDisplay();
    return IDOK;
}

void CSellReportWnd::DoDataExchange(CDataExchange* pDX)
{
    CBookWindow::DoDataExchange(pDX);
    DDX_Control(pDX, IDC_GRID, m_grid);
}

// The old row count is the new row's index: with 5 rows the texts go to row 5 and the count
// becomes 6. Empty texts are skipped.
LONG CSellReportWnd::AppendRow(const std::vector<CString>& cells, LONG lRowData)
{
    const LONG r = m_grid.GetRowCount();
    m_grid.SetRowCount(r + 1);
    for (std::size_t c = 0; c < cells.size(); ++c)
        if (!cells[c].IsEmpty())
            m_grid.SetCellText(r, static_cast<LONG>(c), cells[c]);
    m_grid.SetRowData(r, lRowData);
    return r;
}

void CSellReportWnd::SetHeader(HEADITEM* pItems, int nCount)
{
    CMxGridControl::SetGridHeader(&m_grid, pItems, nCount, 30);
    // An item's lData serves as its column's field type.
    for (int c = 0; c < nCount; ++c)
        m_grid.SetFieldType(c, pItems[c].lData);
    m_grid.SetReadOnly(TRUE);
}

// The first dash splits the voucher text: "记-12" gives the sign "记" and the number 12. Of the date
// only the month is passed on, 3 for 2024-03-05. A row index outside the grid is dropped before
// any cell is read.
void CSellReportWnd::ShowVoucher(LONG lRow, LONG nDateCol, LONG nVoucherCol)
{
    if (lRow < 0 || lRow >= m_grid.GetRowCount())
        return;
    const CString date = m_grid.GetCellText(lRow, nDateCol), voucher = m_grid.GetCellText(lRow, nVoucherCol);
    const int dash = voucher.Find('-');
    COleDateTime when;
    if (date.IsEmpty() || date == "合计" || dash < 0 || !CGetData::StringToTime(date, when))
        return;
    CCertificInQuiryDlg* inquiry = mx::books::SharedVoucherInquiry(this);
    if (!inquiry)
        return;
    // A line's row data 1 marks a posted voucher.
    mx::books::ShowVoucherInInquiry(*inquiry, voucher.Left(dash), std::atoi(voucher.Mid(dash + 1).GetString()),
                                    when.GetMonth(), m_grid.GetRowData(lRow) != 1);
}

// Both menu commands come through here, so one override changes print and preview together.
void CSellReportWnd::Print(int nPreview)
{
    CMxGridControl::PrintOrPreview(&m_grid, m_strTitle, "", "", m_strDate, nPreview);
}

void CSellReportWnd::OnMenuExport()
{
    CGridToFile out(&m_grid, this);
    out.CreateFileA();
}

void CSellReportWnd::OnPaint()
{
    // Must be constructed even if nothing is drawn: it validates the window, and without that
    // WM_PAINT would keep coming. The background goes first, or it would cover the texts.
    CPaintDC dc(this);
    PaintBackgroundAbove(dc, IDC_TITLE);
    PaintText(dc, IDC_TITLE, m_strTitle, "楷体_GB2312", 24, 700, RGB(255, 128, 128));
    PaintText(dc, IDC_DATE, m_strDate, "宋体", 12, 400, RGB(0, 0, 0), true);
}

void CSellReportWnd::OnBeforePrintPage(LONG, LONG, LONG, LONG, LONG, LONG, SHORT)
{
    CMxGridControl::BeforePrintGrid(&m_grid);
}

// Reports override OnGridDblClick and need no event entry of their own.
void CSellReportWnd::OnDblClickGrid(LONG, LONG lRow, LONG lCol) { OnGridDblClick(lRow, lCol); }

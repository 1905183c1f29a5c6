// CSellReportWnd, the frame of the house-sales report windows: a row of the
// book frame with a grid in place of the sheet, the painted title (label
// 1010) and date caption (3046) over the background picture 192, print and
// preview of the grid, export, help and the voucher drill-down of a line
// (row data 1 posted, 0 unposted). A report passes its row and title and
// fills the grid; its template is made by SellReportTemplate.
#pragma once

#include <vector>

#include "BookFrame.h"
#include "ControlHost.h"
#include "Dialog.h"
#include "MxExport.h"
#include "MxGrid.h"
#include "SellLedger.h"

struct HEADITEM;

class MX_API CSellReportWnd : public CBookWindow
{
public:
    enum { IDC_HOLDER = 8001,
           IDC_GRID = 8347,
           IDC_TITLE = 1010,
           IDC_DATE = 3046 };
    static constexpr UINT kBackground = 192;

    CSellReportWnd(const CBookRow& row, const char* pszTitle, CWnd* pParent);
    ~CSellReportWnd() override;

    // Modal runs and modeless creation find this module's templates first.
    INT_PTR DoModal() override;
    BOOL CreateInThisModule(UINT nIDTemplate, CWnd* pParent);

    CMxGrid m_grid;
    CString m_strTitle;  // painted at 1010, the print's title
    CString m_strDate;   // painted at 3046, the print's top right

    // Appends a grid row of the texts and its row data; its index.
    LONG AppendRow(const std::vector<CString>& cells, LONG lRowData = 0);
    // The grid's header from the items, 30 high.
    void SetHeader(HEADITEM* pItems, int nCount);
    // The voucher of a line row: its date and "sign-number" columns, its row
    // data telling the book; nothing on an empty or 合计 row.
    void ShowVoucher(LONG lRow, LONG nDateCol, LONG nVoucherCol);

protected:
    void DoDataExchange(CDataExchange* pDX) override;
    CWnd* FrameGrid() override { return &m_grid; }
    void OnCancel() override {}

    // Print (0) or preview (1); by default the title and the date caption.
    virtual void Print(int nPreview);
    // A double click on a cell.
    virtual void OnGridDblClick(LONG, LONG) {}

    void OnMenuPrint() { Print(0); }
    void OnMenuPreview() { Print(1); }
    void OnMenuExport();
    void OnPaint();
    void OnBeforePrintPage(LONG, LONG, LONG, LONG, LONG, LONG, SHORT);
    void OnDblClickGrid(LONG lFlags, LONG lRow, LONG lCol);
    DECLARE_MESSAGE_MAP()
    DECLARE_EVENTSINK_MAP()
};

// Makes a newly made report window from this module's template over the
// main window; false when that fails, the window then gone (deleted here,
// or by itself once it had a handle).
MX_API bool CreateSellReport(CSellReportWnd* pWnd, UINT nIDTemplate);
// Runs a newly made report window modeless: its condition first (the window
// is deleted when the user cancels), then made and shown. IDOK when it is up.
MX_API int RunSellReport(CSellReportWnd* pWnd, UINT nIDTemplate);

// Registers a report template once: the title label, the date caption, the
// extra controls, the group box and the grid under them.
MX_API void SellReportTemplate(UINT nID, const char* pszCaption, short cx, short cy,
                               std::vector<DLGITEMDATA> extra, short nGridTop = 66);

// Money written "%.2f"; a figure cell of the reports.
inline CString SellMoney(mx::CMoney m) { return sellm::MoneyText(m); }

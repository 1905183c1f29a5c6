// The account summary table (科目汇总表, dialog 877): a modeless result
// window under the navigator that shows the summary of its query in a grid
// and prints it; its query dialog lives as long as the window. The window
// object deletes itself when its window is destroyed. A row of the book
// frame (base module) with a grid in place of the sheet.
#pragma once

#include "BookFrame.h"
#include "CertificGather.h"
#include "CertificGatherQueryDlg.h"
#include "ControlHost.h"
#include "MxExport.h"
#include "MxGrid.h"

class MX_API CCertificGatherDlg : public CBookWindow
{
public:
    enum { IDD = 877,
           IDC_HOLDER = 8001,
           IDC_GRID = 8310,
           IDC_FORMAT = 2201,
           IDC_RANGE = 1006,
           IDC_MONTH_LINE = 1007,
           IDC_TITLE = 1010 };
    static constexpr UINT kBackground = 191;

    explicit CCertificGatherDlg(CWnd* pParent = nullptr);
    ~CCertificGatherDlg() override;
    static const CBookRow& BookRow();

    // Runs the query dialog; TRUE when the operator confirmed.
    BOOL OnCommandQuery() override;
    // Recomputes from the database and fills the grid.
    void RefreshDisplay() override;

    // The texts painted at the statics.
    CString RangeLine() const;
    CString MonthLine() const;

    // Objects alive, for the check that a cancelled query leaves none.
    static int LiveCount();

    CCertificGatherQueryDlg m_query;
    mx::certific::CGatherTotals m_totals;
    CMxGrid m_grid;
    CComboBox m_comboFormat;
    CString m_strFormat;

protected:
    void DoDataExchange(CDataExchange* pDX) override;
    void OnBookInit() override;
    CWnd* FrameGrid() override { return &m_grid; }
    void OnCancel() override;

    void OnMenuPrint() { Print(0); }
    void OnMenuPreview() { Print(1); }
    void OnSelchangeFormat();
    void OnPaint();
    void OnBeforePrintPage(LONG, LONG, LONG, LONG, LONG, LONG, SHORT);
    DECLARE_MESSAGE_MAP()
    DECLARE_EVENTSINK_MAP()

private:
    void Compute();
    void FillGrid();
    void Print(int nPreview);
    void PaintLine(CDC& dc, UINT nID, const CString& text, const char* face, int height, int weight, COLORREF colour);
};

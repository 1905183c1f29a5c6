// CGzReportDlg: the frame of the payroll's fixed report windows. The report
// tool bar (print, preview, output, help), the month of the business year in
// a combo box, the report grid, the skin's background with the report's
// title and its year and month painted on it. A report derives from it and
// builds its table for the chosen month in BuildReport.
#pragma once

#include <vector>

#include "Dialog.h"
#include "GzDialog.h"
#include "MxGrid.h"
#include "NControls.h"

enum : UINT {
    IDC_GZ_REPORT_MONTH = 1274,
    IDC_GZ_REPORT_MONTH_LABEL = 1273,
    IDC_GZ_REPORT_GRID = 1017,
    IDC_GZ_REPORT_TOOLBAR = 0xFFFF,
    IDB_GZ_REPORT_TOOLBAR = 359,
    IDB_GZ_REPORT_BK = 191,
};

// The report tool bar, in order; 0 is the separator.
extern const NTOOLBARENTRY kGzReportToolBar[5];

// Makes the report tool bar under pParent, as a window's OnCreate does;
// FALSE when it cannot be made.
BOOL CreateGzReportToolBar(CNToolBar& bar, CWnd* pParent);

// Adds the template of a report window: the caption, the month label and
// box and the grid where the frame expects them, then the report's own
// controls.
void AddGzReportTemplate(UINT nID, LPCSTR lpszCaption, std::vector<DLGITEMDATA> extra = {});

// One column of a report grid: caption, width in pixels, field type (0 text,
// 1 integer, 8 amount, as a wage item's iStyle).
struct GzReportColumn
{
    CString sCaption;
    int nWidth;
    int iType;
    LONG nTitleAlign = 0;  // the title cell's alignment; 0 the grid's own
};

class CGzReportDlg : public CGzDialog
{
    DECLARE_DYNAMIC(CGzReportDlg)
public:
    CGzReportDlg(UINT nIDTemplate, CWnd* pParent = nullptr);
    ~CGzReportDlg() override;

    // The month the report shows (1 to 12 of the business year).
    int GetMonth() const { return m_nMonth; }

protected:
    // What a report says of the frame.
    // The title painted over the grid; the window caption by default.
    virtual CString ReportTitle();
    // FALSE: the window does not open without its month list (the report has
    // no table without a month); TRUE: it opens with the business month.
    virtual BOOL OpensWithoutMonths() const { return FALSE; }
    // The background picture's resource when the skin has none.
    virtual UINT BackgroundResource() const { return IDB_GZ_REPORT_BK; }
    // FALSE: the report has no month (its month box is hidden, the year and
    // month are not painted; GetMonth() is the business month).
    virtual BOOL ShowsMonth() const { return TRUE; }
    // Where the title is painted (its left edge; y 90).
    virtual int TitleX() const { return 200; }
    // Builds the table of GetMonth(); called at start and on each month chosen.
    virtual void BuildReport() {}

    // Lays out the grid's title row and field types, in the skin's title
    // colours; bFixedLeft keeps the first two columns fixed in the skin's
    // colour. The grid is emptied and read-only.
    void PrepareReportGrid(const std::vector<GzReportColumn>& columns, BOOL bFixedLeft);
    // Paints a label of the report's line under the title (y 130), in place
    // of the one at x.
    void PaintLabel(int x, LPCSTR lpszText);
    // The same at any point of the background.
    void PaintText(int x, int y, LPCSTR lpszText);

    BOOL OnInitDialog() override;
    void DoDataExchange(CDataExchange* pDX) override;
    int OnCreate(LPCREATESTRUCT lpCreateStruct);
    void OnPaint();
    void OnMonthChange();

    CNToolBar m_wndToolBar;
    CNComboBox m_cbMonth;
    CMxGrid m_grid;
    int m_nMonth = 0;

private:
    void PaintYearMonth(BOOL bReplace);
    CBitmap m_bk;
    DECLARE_MESSAGE_MAP()
};

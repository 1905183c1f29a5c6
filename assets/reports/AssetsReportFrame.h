// The frame of the fixed-asset report windows: a row per window (template,
// caption, the window's own controls, tool bar, the report templates of its
// layouts and their alignment rule) and one body for what they share: the
// title label 10640 in bold 24 宋体, the grid with its template loaded from
// Rtms beside the program, print and preview through PrintAssetsGrid,
// output through CGridToFile, the ".arpt" save with its answer checked,
// help through OpenHelpFile and the figures read with their failure said.
#pragma once

#include <map>
#include <string>
#include <vector>

#include "CString.h"
#include "ControlHost.h"
#include "Dialog.h"
#include "MxDialog.h"
#include "MxGrid.h"
#include "Process.h"
#include "UiResource.h"
#include "UsefulToolBar.h"

namespace assets {
class CAssetsFigures;
}

enum : UINT {
    IDC_AR_TITLE = 10640,
    IDC_AR_GRID = 1036,
    IDC_AR_PERIOD = 1024,
    ID_AR_PRINT = 50000,
    ID_AR_PREVIEW = 50001,
    ID_AR_OUTPUT = 50020,
    ID_AR_SAVE = 50041,
    ID_AR_HELP = 50009,
    ID_AR_EXIT = 50010,
};

// Field alignment codes of the grid.
enum : LONG {
    kGridAlignLeft = 1,
    kGridAlignRight = 3,
};

// Messages of the frame.
inline constexpr char kReportReadError[] = "数据库读取错误！";
inline constexpr char kReportSaveError[] = "报表文件保存失败！";
inline constexpr char kReportFilter[] = "翎澈报表文件(*.arpt)|*.arpt|所有文件(*.*)|*.*|";

class CAssetsReportDlg;

struct CAssetsReportRow
{
    UINT nTemplate;
    const char* pszCaption;  // also the title label's text
    short cx, cy;
    short nGridTop;                       // the grid below the window's own controls
    std::vector<DLGITEMDATA> (*extra)();  // the window's own controls; may be null
    std::vector<CToolBarInfo> bar;        // the tool bar (0, 0: a separator)
    LONG(*align)
    (LONG col, LONG count);  // alignment code of a column
};

class CAssetsReportDlg : public CMxResultDialog, public CProcess
{
public:
    CAssetsReportDlg(const CAssetsReportRow& row, CWnd* pParent);

    BOOL OnInitDialog() override;
    BOOL OnCommand(WPARAM wParam, LPARAM lParam) override;
    void OnOK() override {}
    void OnCancel() override { EndDialog(IDOK); }

    // Loads "<name>.rtm" of Rtms beside the program and aligns its columns
    // by the rule (the row's when null); false when it does not load.
    bool LoadTemplate(const char* pszName, LONG (*align)(LONG col, LONG count) = nullptr);
    // Writes the texts into line n (1-based), growing the grid to it (an
    // earlier line is written in place).
    void Line(LONG n, const std::vector<CString>& cells);
    // Reads the year's figures; a failed read says "数据库读取错误！" and
    // empties the grid.
    bool ReadFigures(assets::CAssetsFigures& f);
    // The same for figures read by a grouped query: read is its result.
    bool ReadFigures(bool read);
    // The ".arpt" save (also the command 50041): false when cancelled or
    // when the grid could not write the file, which it says.
    bool SaveReport();

    // "%d年%d月" of the login year.
    static CString MonthText(int month);
    // "期间：%d年%d月" of the login year.
    static CString PeriodText(int month);
    // Fills a month list with the twelve months and selects one.
    static void FillMonths(CComboBox& combo, int select);

    CMxGrid m_grid;
    bool m_bLoaded = false;  // the last template loaded

protected:
    void DoDataExchange(CDataExchange* pDX) override;
    // The window's own start (after the template of its layout) and its
    // own commands.
    virtual void Start() = 0;
    virtual BOOL OnWindowCommand(UINT nId, UINT nCode)
    {
        (void)nId, (void)nCode;
        return FALSE;
    }

    const CAssetsReportRow& m_row;
    CFont m_titleFont;
};

// The wait cursor over a fill, ended on every way out.
class CReportWait
{
public:
    explicit CReportWait(CWnd& w) : m_w(w) { m_w.BeginWaitCursor(); }
    ~CReportWait() { m_w.EndWaitCursor(); }
    CReportWait(const CReportWait&) = delete;
    CReportWait& operator=(const CReportWait&) = delete;

private:
    CWnd& m_w;
};

// Code to name of a base table, read once per fill (the first two columns
// of the query); empty when it fails.
std::map<std::string, std::string> ReportNames(const char* sql);

// A money cell to the cent as the money type writes it ("1234.50").
CString Money(double v);
// A money cell, empty for 0.
CString MoneyOrEmpty(double v);

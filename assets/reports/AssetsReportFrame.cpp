// The fixed-asset report windows' shared body.
#include "AssetsReportFrame.h"

#include <cmath>

#include "AssetsApp.h"
#include "AssetsFigures.h"
#include "AssetsPrint.h"
#include "CommonDialogs.h"
#include "GridToFile.h"
#include "MqCwDB.h"
#include "MqCwQuery.h"
#include "MxLibrary.h"
#include "MxMessageBox.h"
#include "MxMoney.h"
#include "MxbaseGlobals.h"

namespace {

// Builds a report window in code and runs what its report has in common with the others. A
// constant row describes the window; the constructor registers a dialog template from it, and
// OnInitDialog draws the toolbar, prepares the read-only grid and hands over to the derived Start.
// From there a window loads its column template, reads its figures and writes lines through the
// helpers here. Commands are tried against the shared toolbar first, then the derived window, then
// the base dialog.
void RegisterTemplate(const CAssetsReportRow& row)
{
    DLGTEMPLATEDATA d;
    d.nID = row.nTemplate;
    d.cx = row.cx, d.cy = row.cy;
    d.lpszCaption = row.pszCaption;
    d.items = {DlgCText(row.pszCaption, IDC_AR_TITLE, 6, 40, row.cx - 12, 18)};
    if (row.extra)
        for (DLGITEMDATA& i : row.extra())
            d.items.push_back(i);
    d.items.push_back(DlgControl("", IDC_AR_GRID, MXGRID_CLSID, WS_BORDER | WS_VISIBLE | WS_TABSTOP, 6, row.nGridTop,
                                 row.cx - 12, row.cy - row.nGridTop - 6));
    mx::ui::AddDialogTemplate(MX_THIS_MODULE(), d);
}

}  // namespace

std::map<std::string, std::string> ReportNames(const char* sql)
{
    std::map<std::string, std::string> out;
    // A row without its key names nothing; an empty key is a key.
    MqCwQueryCells(g_pDB, sql, [&](const char* const* buf, int cols, int rows) {
        // Cells lie row after row: with three columns, row 2 has its key in cell 6 and its name in
        // cell 7. A null name becomes an empty one, and a repeated key keeps the last name.
        for (int r = 0; cols >= 2 && r < rows; ++r)
            if (buf[r * cols])
                out[buf[r * cols]] = buf[r * cols + 1] ? buf[r * cols + 1] : "";
    });
    return out;
}

CString Money(double v) { return mx::CMoney::ToCent(v).Text().c_str(); }

CString MoneyOrEmpty(double v)
{
    // Zero is tested on the converted amount, so a residue that comes to no cents is left blank
    // too.
    const mx::CMoney m = mx::CMoney::ToCent(v);
    return m.IsZero() ? CString() : CString(m.Text().c_str());
}

CAssetsReportDlg::CAssetsReportDlg(const CAssetsReportRow& row, CWnd* pParent)
    : CMxResultDialog(row.nTemplate, pParent), CProcess(this), m_row(row)
{
    ::LoadLibrary("MxGrid.ocx");
    // The base class was given only the template's number, so the template has to be registered
    // before the dialog is created from it.
    RegisterTemplate(row);
}

void CAssetsReportDlg::DoDataExchange(CDataExchange* pDX)
{
    CMxResultDialog::DoDataExchange(pDX);
    DDX_Control(pDX, IDC_AR_GRID, m_grid);
}

BOOL CAssetsReportDlg::OnInitDialog()
{
    // The base call runs DoDataExchange, which binds m_grid; the grid can't be used before it.
    CMxResultDialog::OnInitDialog();
    ProcessInitDialog();
    std::vector<CToolBarInfo> bar = m_row.bar;
    DrawAToolBar(bar.data(), static_cast<int>(bar.size()));
    LOGFONT lf{};
    lf.lfHeight = 24;
    lf.lfWeight = 700;
    lf.lfCharSet = DEFAULT_CHARSET;
    std::snprintf(lf.lfFaceName, sizeof lf.lfFaceName, "%s", "宋体");
    // The font is a member because the title control only borrows its handle and needs it for as
    // long as it paints.
    m_titleFont.CreateFontIndirect(&lf);
    if (CWnd* title = GetDlgItem(IDC_AR_TITLE))
        title->SetFont(&m_titleFont);
    m_grid.SetBorder3D(TRUE);
    m_grid.SetReadOnly(TRUE);
    // Runs last, so a derived window finds the grid bound and the toolbar drawn.
    Start();
    return TRUE;
}

bool CAssetsReportDlg::LoadTemplate(const char* pszName, LONG (*align)(LONG col, LONG count))
{
    if (!align)
        align = m_row.align;
    const CString path = CString(g_lpszAppRootPath) + "\\Rtms\\" + pszName + ".rtm";
    m_bLoaded = m_grid.LoadReportTemplateFromFile(path) != FALSE;
    // Columns are counted after the load, since the template can change them; a null align has
    // fallen back to the row's own function.
    const LONG n = m_grid.GetColCount();
    for (LONG c = 0; c < n; ++c)
        m_grid.SetFieldAlign(c, align(c, n));
    return m_bLoaded;
}

void CAssetsReportDlg::Line(LONG n, const std::vector<CString>& cells)
{
    // n counts from 1 while grid rows count from 0. Rows are added but not removed, so callers
    // clear the grid before refilling it.
    if (m_grid.GetRowCount() < n)
        m_grid.SetRowCount(n);
    for (size_t c = 0; c < cells.size(); ++c)
        if (!cells[c].IsEmpty())
            m_grid.SetCellText(n - 1, static_cast<LONG>(c), cells[c]);
}

bool CAssetsReportDlg::ReadFigures(assets::CAssetsFigures& f) { return ReadFigures(f.Load()); }

bool CAssetsReportDlg::ReadFigures(bool read)
{
    if (read)
        return true;
    // Emptied before the message, so that figures of an earlier read don't stay on show as if
    // current.
    m_grid.SetRowCount(0);
    ::MessageBox(m_hWnd, kReportReadError, "固定资产提示", MB_OK | MB_ICONWARNING);
    return false;
}

bool CAssetsReportDlg::SaveReport()
{
    CFileDialog dlg(FALSE, "*.arpt", nullptr, OFN_HIDEREADONLY | OFN_OVERWRITEPROMPT, kReportFilter, this);
    // Cancelling and a failed write both return false, but only the failure shows a message.
    if (dlg.DoModal() != IDOK)
        return false;
    if (m_grid.WriteResToFile(dlg.GetPathName()))
        return true;
    ::MessageBox(m_hWnd, kReportSaveError, "固定资产提示", MB_OK | MB_ICONWARNING);
    return false;
}

BOOL CAssetsReportDlg::OnCommand(WPARAM wParam, LPARAM lParam)
{
    const UINT id = LOWORD(wParam), code = HIWORD(wParam);
    // Menu and accelerator commands carry no control handle, and buttons send BN_CLICKED; other
    // notifications, such as a combo's selection change, skip the switch.
    if (lParam == 0 || code == BN_CLICKED) {
        switch (id) {
        case ID_AR_PRINT:
            PrintAssetsGrid(m_grid, 1);
            return TRUE;
        case ID_AR_PREVIEW:
            PrintAssetsGrid(m_grid, 0);
            return TRUE;
        case ID_AR_OUTPUT: {
            CGridToFile out(&m_grid, this);
            out.CreateFileA();
            return TRUE;
        }
        case ID_AR_SAVE:
            SaveReport();
            return TRUE;
        case ID_AR_HELP:
            OpenHelpFile(this, m_row.nTemplate);
            return TRUE;
        case ID_AR_EXIT:
            EndDialog(IDOK);
            return TRUE;
        default:
            break;
        }
    }
    // Reached only by commands the switch didn't take, so a derived window can't replace a toolbar
    // action here.
    if (OnWindowCommand(id, code))
        return TRUE;
    return CMxResultDialog::OnCommand(wParam, lParam);
}

CString CAssetsReportDlg::MonthText(int month)
{
    CString s;
    s.Format("%d年%d月", static_cast<int>(g_tmLogonTime.wYear), month);
    return s;
}

CString CAssetsReportDlg::PeriodText(int month) { return "期间：" + MonthText(month); }

void CAssetsReportDlg::FillMonths(CComboBox& combo, int select)
{
    combo.ResetContent();
    for (int m = 1; m <= 12; ++m)
        combo.SetItemData(combo.AddString(MonthText(m)), static_cast<DWORD_PTR>(m));
    // Month 3 selects index 2, which holds only while the combo keeps insertion order; 0 gives -1
    // and selects nothing.
    combo.SetCurSel(select - 1);
}

// The grid picker frame: the template of a picker kind (grid at the left,
// OK and Cancel at the right), the title row and the rows its fill hook
// adds, and OK or a double click on a data row handing that row to the
// kind's take hook. Also the small query helpers the pickers share.
#include "GridPickDlg.h"

#include <cstring>
#include <set>

#include "MqCwDB.h"
#include "MxCodePage.h"
#include "MxLibrary.h"
#include "MxResource.h"
#include "MxbaseGlobals.h"
#include "UiResource.h"
#include "MqCwQuery.h"

namespace mx::cashsell {

void RegisterGridPickTemplate(const CGridPickKind& kind)
{
    static std::set<UINT> done;
    if (!done.insert(kind.nIDD).second)
        return;
    const short buttonX = static_cast<short>(kind.cx - 56);
    DLGTEMPLATEDATA d;
    d.nID = kind.nIDD;
    d.dwStyle |= DS_CENTER;
    d.cx = kind.cx, d.cy = kind.cy;
    d.lpszCaption = kind.lpszCaption;
    d.items = {
        DlgControl("", static_cast<int>(kind.nGridId), MXGRID_CLSID, WS_BORDER | WS_VISIBLE | WS_TABSTOP, 7, 7,
                   static_cast<short>(buttonX - 14), static_cast<short>(kind.cy - 14)),
        DlgDefPushButton("确定", IDOK, buttonX, 7, 50, 14, WS_TABSTOP),
        DlgPushButton("取消", IDCANCEL, buttonX, 26, 50, 14, WS_TABSTOP),
    };
    mx::ui::AddDialogTemplate(MX_THIS_MODULE(), d);
}

CResourceScope::CResourceScope() : mx::CResourceScope(MX_THIS_MODULE()) {}

bool SelectYearDB() { return g_pDB && g_lpszMqZwDBName && g_pDB->DBSelect(g_lpszMqZwDBName) != 0; }

std::vector<std::vector<CString>> QueryRows(const CString& sql)
{
    std::vector<std::vector<CString>> out;
    if (SelectYearDB())
        MqCwQueryRows(g_pDB, sql, out);
    return out;
}

CString FirstValue(const CString& sql)
{
    const auto rows = QueryRows(sql);
    return rows.empty() || rows[0].empty() ? CString() : rows[0][0];
}

void CopyField(char* pField, size_t nSize, const char* lpszText)
{
    if (!pField || nSize == 0)
        return;
    const std::string cut = mx::CutBytes(lpszText ? lpszText : "", nSize - 1);
    std::memset(pField, 0, nSize);
    std::memcpy(pField, cut.data(), cut.size());
}

}  // namespace mx::cashsell

// Every picker's grid id; a dialog holds one of them.
BEGIN_EVENTSINK_MAP(CGridPickDlg, CMxQueryDialog)
ON_EVENT(CGridPickDlg, 8310, 4, OnDblClickGrid, VTS_I4 VTS_I4 VTS_I4)
ON_EVENT(CGridPickDlg, 1008, 4, OnDblClickGrid, VTS_I4 VTS_I4 VTS_I4)
ON_EVENT(CGridPickDlg, 1010, 4, OnDblClickGrid, VTS_I4 VTS_I4 VTS_I4)
ON_EVENT(CGridPickDlg, 1029, 4, OnDblClickGrid, VTS_I4 VTS_I4 VTS_I4)
END_EVENTSINK_MAP()

CGridPickDlg::CGridPickDlg(const CGridPickKind& kind, CWnd* pParent)
    : CMxQueryDialog(kind.nIDD, pParent), m_kind(kind)
{
    mx::cashsell::RegisterGridPickTemplate(kind);
}

CGridPickDlg::~CGridPickDlg() = default;

INT_PTR CGridPickDlg::DoModal()
{
    mx::cashsell::CResourceScope scope;
    return CMxQueryDialog::DoModal();
}

void CGridPickDlg::DoDataExchange(CDataExchange* pDX)
{
    CMxQueryDialog::DoDataExchange(pDX);
    DDX_Control(pDX, static_cast<int>(m_kind.nGridId), m_grid);
}

BOOL CGridPickDlg::OnInitDialog()
{
    CMxQueryDialog::OnInitDialog();
    m_grid.SetReadOnly(TRUE);
    m_grid.SetColCount(m_kind.nColumns);
    m_grid.SetRowCount(1);
    m_grid.SetFixedRowCount(1);
    for (int c = 0; c < m_kind.nColumns; ++c) {
        m_grid.SetColumnWidth(c, m_kind.pColumns[c].nWidth);
        m_grid.SetCellText(0, c, m_kind.pColumns[c].lpszTitle);
    }
    m_nDataRows = 0;
    if (m_kind.pfnFill)
        m_kind.pfnFill(*this);
    if (m_nDataRows > 0)
        m_grid.SetFocusToCell(1, 0);
    return TRUE;
}

LONG CGridPickDlg::AddRow(const std::vector<CString>& cells, LONG lRowData)
{
    const LONG row = ++m_nDataRows;
    m_grid.SetRowCount(row + 1);
    for (int c = 0; c < m_kind.nColumns; ++c)
        m_grid.SetCellText(row, c, c < static_cast<int>(cells.size()) ? cells[static_cast<size_t>(c)].GetString() : "");
    m_grid.SetRowData(row, lRowData);
    return row;
}

// The current row's result; without data rows the results stay empty.
void CGridPickDlg::OnOK()
{
    const LONG row = m_grid.GetCurrentRow();
    if (m_kind.pfnTake && row >= 1 && row <= m_nDataRows)
        m_kind.pfnTake(*this, row);
    EndDialog(IDOK);
}

// A double click on a data row picks it; one on the title row does nothing.
void CGridPickDlg::OnDblClickGrid(LONG, LONG lRow, LONG)
{
    if (lRow >= 1 && lRow <= m_nDataRows)
        OnOK();
}

// The wage processing window "工资处理 " (dialog 205, menu 135; the main
// window's command 2): one grid row per person of the business month whose
// wages are not stopped (code, name, department, type, then the wage items
// in display order, an item's id as column data, the person's as row data).
// An item cell of 15 or more opens on a double click in an open month and
// is stored at once, with the person calculated again while dynamic
// calculation is on; the item filters of the combo and of 项目过滤, locate,
// refresh, sorting by a column head, the month's recalculation and the
// wage settings. The dialogs it opens talk to it through message 1144
// (WM_GZ_PROCESS_REQUEST): 0/1 a filter name deleted/saved, 2 a replace
// request (GzReplaceRequest), 3 a person to locate. The tool bar and the
// pop-up menu carry the menu's commands.
#pragma once

#include <unordered_map>
#include <vector>

#include "ControlHost.h"
#include "Controls.h"
#include "GzBars.h"
#include "GzDialog.h"
#include "GzItemFilterDlg.h"
#include "GzStatusBar.h"
#include "GzWageProcess.h"
#include "Menu.h"
#include "MxGrid.h"

enum : UINT {
    IDD_GZ_WAGEPROCESS = 205,
    IDR_GZ_WAGEPROCESS = 135,
    IDB_GZ_WAGEPROCESS = 324,
    IDC_GZ_PROCESS_GRID = 1017,
    IDC_GZ_PROCESS_FILTER = 1086,
    ID_GZ_PROCESS_SETTINGS = 32781,
    ID_GZ_PROCESS_REPLACE = 32782,
    ID_GZ_PROCESS_RECALC = 32783,
    ID_GZ_PROCESS_DYNAMIC = 32784,
    ID_GZ_PROCESS_ITEMFILTER = 32785,
    ID_GZ_PROCESS_LOCATE = 32786,
    ID_GZ_PROCESS_DATAFILTER = 32787,
    ID_GZ_PROCESS_REFRESH = 32790,
};

// The tool bar: print, preview, output, locate, item filter, data filter,
// wage settings, replace, help.
extern const NTOOLBARENTRY kGzProcessToolBar[11];

class CGzWageProcessDlg : public CGzDialog
{
public:
    explicit CGzWageProcessDlg(CWnd* pParent = nullptr);
    ~CGzWageProcessDlg() override;

    // The grid with the item filter (none: every item) and the condition;
    // TRUE when the persons were read.
    BOOL LoadGrid();
    LONG FindItemColumn(LONG lItemId);
    LONG FindPersonRow(LONG lPersonId);

    // What the user does, as the grid's events run them.
    void OnCellDblClick(LONG nFlags, LONG nRow, LONG nCol);
    void OnCellSelected(LONG nRow, LONG nCol);
    void OnCellEditing(LONG nRow, LONG nCol);
    void OnCellEdited(LONG nRow, LONG nCol, LPCSTR lpszText);
    void OnColumnHeadClick(LONG nCol);
    void OnFilterSelChange();

    CMxGrid m_grid;
    CComboBox m_filter;
    CGzGridStatusBar m_status;
    CMenu m_menu;
    CNToolBar m_toolBar;
    BOOL m_bDynamic = TRUE;
    BOOL m_bClosed = FALSE;
    bool m_bFiltered = false;
    std::vector<LONG> m_filterItems;
    CString m_strCondition;
    std::vector<GzProcessItem> m_items;  // the item columns shown, from column 4
    int m_nSortFlag = 0;
    CString m_strBefore;  // the cell's text when its edit began

protected:
    BOOL OnInitDialog() override;
    void DoDataExchange(CDataExchange* pDX) override;
    BOOL OnCommand(WPARAM wParam, LPARAM lParam) override;
    LRESULT WindowProc(UINT message, WPARAM wParam, LPARAM lParam) override;
    void OnOK() override {}
    LRESULT OnChildRequest(WPARAM wParam, LPARAM lParam);
    void Layout();
    void Status();
    void Recalculate();
    // While a calculation notifies its values, FindPersonRow and
    // FindItemColumn answer from maps of the grid's row and column data.
    void IndexCells();
    void ForgetCells();
    struct CCellIndex
    {
        explicit CCellIndex(CGzWageProcessDlg& d) : m_d(d) { m_d.IndexCells(); }
        ~CCellIndex() { m_d.ForgetCells(); }
        CCellIndex(const CCellIndex&) = delete;
        CCellIndex& operator=(const CCellIndex&) = delete;
        CGzWageProcessDlg& m_d;
    };
    bool m_bIndexed = false;
    std::unordered_map<LONG, LONG> m_rowOf, m_colOf;  // person: row, item: column
    DECLARE_EVENTSINK_MAP()
};

// The window while it exists (the value callback finds it so).
extern CGzWageProcessDlg* g_pGzWageProcessDlg;

// The calculation's value callback: the person's cell of the item as "%.2f"
// when the window shows both; 1 always.
int UpdateWageCell(LONG personId, int itemId, double value);
inline int ShowWageValueInGrid(LONG personId, int itemId, double value) { return UpdateWageCell(personId, itemId, value); }

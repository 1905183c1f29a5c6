// The staff roster "人员管理" (dialog 107, menu 112): one grid row per person
// of the business month with the eight fixed fields, the additional
// information fields and the hand-entered wage items, and an adding row
// ("*") below them. A committed cell is checked and stored at once through
// GzStaffOps, and the person calculated again; the adding row collects a
// new person until another row is chosen, a command runs or the window
// closes; a click in the marker column selects a row for deletion. A closed
// month shows the roster read-only and neither reads nor writes the
// options of section "GZT<wage set>".
#pragma once

#include <vector>

#include "ControlHost.h"
#include "GzBars.h"
#include "GzDialog.h"
#include "GzStaffOps.h"
#include "GzStatusBar.h"
#include "Menu.h"
#include "MxGrid.h"

enum : UINT {
    IDD_GZ_PERSONMANAGE = 107,
    IDR_GZ_PERSONMANAGE = 112,
    IDB_GZ_PERSONMANAGE = 1128,
    IDC_GZ_ROSTER_GRID = 1017,
    ID_GZ_ROSTER_ADD = 32853,
    ID_GZ_ROSTER_DELETE = 32854,
    ID_GZ_ROSTER_TYPES = 40007,
    ID_GZ_ROSTER_DEPTS = 40008,
    ID_GZ_ROSTER_INFO = 40009,
    ID_GZ_ROSTER_REFRESH = 40010,
    ID_GZ_ROSTER_AUTOID = 40003,
    ID_GZ_ROSTER_READONLY = 40004,
    ID_GZ_ROSTER_CLEARINVALID = 40011,
    ID_GZ_ROSTER_OPTIONS = 40006,
};

// The roster's tool bar: print, preview, output, add, delete, options, help.
extern const NTOOLBARENTRY kGzRosterToolBar[9];

// The roster's stopped-person text colour.
inline constexpr COLORREF kGzStoppedColor = RGB(127, 127, 255);

class CGzPersonManageDlg : public CGzDialog
{
public:
    explicit CGzPersonManageDlg(CWnd* pParent = nullptr);
    ~CGzPersonManageDlg() override;

    // The grid from the tables; FALSE when a read failed.
    BOOL Load();
    // What the user does, as the grid's events and the commands run them.
    void OnSelectCell(LONG nRow, LONG nCol);
    void OnGridEditing(LONG nRow, LONG nCol);
    void OnGridEdited(LONG nRow, LONG nCol, LPCSTR lpszText);
    void OnLButtonDown(LONG nFlags, LONG nRow, LONG nCol);
    void OnAdd();
    void OnDelete();
    // Stores the person being added (none: TRUE); FALSE when refused.
    BOOL StoreNewPerson();

    LONG PersonCount() const { return m_grid.GetRowCount() - 1; }
    LONG AddingRow() const { return m_grid.GetRowCount() - 1; }
    // The grid column (after the marker) of a caption, -1 when none.
    LONG ColumnOf(const char* lpszCaption) const;
    CString StatusPane(int nPane) const { return m_status.GetPaneText(nPane); }
    // The items a list cell offers (the grid's list callback).
    std::vector<CString> ListOf(LONG nCol) const;

    CMxGrid m_grid;
    CGzGridStatusBar m_status;
    CMenu m_menu;
    CNToolBar m_toolBar;
    std::vector<GzRosterColumn> m_columns;
    BOOL m_bAutoId = TRUE, m_bBeginZero = TRUE, m_bIncludeData = TRUE, m_bReadOnly = FALSE, m_bClearInvalid = TRUE;
    CString m_strPrefix, m_strColumns;
    BOOL m_bClosed = FALSE;
    BOOL m_bReferInput = FALSE;
    int m_nPersonLen = 0;
    bool m_bAdding = false;
    LONG m_nNewRow = -1;     // the new person's row while adding
    LONG m_nDeleteRow = -1;  // the row chosen for deletion
    LONG m_nCurRow = 0;
    CString m_strBefore;  // the cell's text when its edit began

protected:
    BOOL OnInitDialog() override;
    void DoDataExchange(CDataExchange* pDX) override;
    BOOL OnCommand(WPARAM wParam, LPARAM lParam) override;
    BOOL PreTranslateMessage(MSG* pMsg) override;
    LRESULT WindowProc(UINT message, WPARAM wParam, LPARAM lParam) override;
    void OnCancel() override;
    void OnOK() override {}

    void ReadOptions();
    void WriteOptions();
    void ApplyColumns();
    // The markers of column 0 ("*" the last row, "->" the current one) on
    // every row, or on the rows a move left and reached; and the next
    // automatic code in the last row when codes are automatic.
    void Markers();
    void MoveMarker(LONG nPrev);
    void NextCode();
    const char* Marker(LONG nRow, LONG nRows) const;
    void Status();
    void Layout();
    void Refuse(LONG nRow, LONG nCol);
    GzRosterCheck CheckOf(LONG nRow, LONG nCol);
    // The SQL literal of a cell's text; FALSE when it cannot be stored
    // (bAsk: a missing department or type is offered for creation).
    BOOL SqlValue(const GzRosterColumn& c, const CString& text, CString& value);
    void AddingDefaults(LONG nRow);
    DECLARE_EVENTSINK_MAP()
};

// CLogDlg, the usage log: the settings database's _Log rows with their
// operator, account set and function, printed, previewed, written to a file,
// and deleted by selection.
#pragma once

#include "ControlHost.h"
#include "ErpMagDialog.h"
#include "MxGrid.h"

class MX_API CLogDlg : public CErpMagDialog
{
public:
    enum { IDD = 131 };
    CLogDlg();

    CMxGrid m_grid;  // 1002

    void Refresh();
    // Deletes the selected entries in one statement after asking; on failure
    // every row stays, in the table and in the grid.
    void DeleteSelected();
    // Writes the grid to a file the user picks ("上机日志" offered).
    BOOL Output();

protected:
    void DoDataExchange(CDataExchange* pDX) override;
    BOOL OnInitDialog() override;
    BOOL OnCommand(WPARAM wParam, LPARAM lParam) override;
    void OnKeyDownGrid(short* pKey, short nShift);
    DECLARE_EVENTSINK_MAP()
};

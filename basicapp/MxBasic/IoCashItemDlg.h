// CIoCashItemDlg ("现金流量项目录入", 143): the cash-flow items in one grid,
// code, name and class code per row. A row is new until its first save
// succeeded; its row data is then the item's row id (0: not stored), so an
// item code of any text is kept apart from a new row. An item that voucher
// lines use can be neither changed nor deleted.
#pragma once

#include <vector>

#include "CString.h"
#include "ControlHost.h"
#include "MxBasicResource.h"
#include "MxDialog.h"
#include "MxGrid.h"
#include "Process.h"

class CIoCashItemDlg : public CMxQueryDialog, public CProcess
{
public:
    enum { IDD = IDD_IOCASH_ITEM };
    explicit CIoCashItemDlg(CWnd* pParent = nullptr);
    ~CIoCashItemDlg() override;

    BOOL OnInitDialog() override;
    BOOL OnCommand(WPARAM wParam, LPARAM lParam) override;

    void OnNewRow();
    void OnDeleteRow();
    // Saves the current row; the grid and the stored codes change only when
    // the write succeeded.
    void OnSaveRow();
    // The grid's SelectCell: the use check of the row's item and the
    // column's editing type.
    void OnSelectCell(LONG lRow, LONG lCol);

    CMxGrid m_grid;
    std::vector<CString> m_storedCodes;  // entry k: the stored code of grid row k + 1
    int m_nRowCount = 0;

protected:
    void DoDataExchange(CDataExchange* pDX) override;
    DECLARE_EVENTSINK_MAP()

private:
    LONG CurrentRow();
    void Refuse(const char* text, LONG lRow, LONG lCol);
    void EnableEditing(bool bOn);
};

// The class drop-down: the leaf classes in code order.
void FillIoCashClassList(LONG hWndList, LONG lRow, LONG lCol);

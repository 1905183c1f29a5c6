// CSplitCellDlg, dialog 207 "切分单元格": the column and row counts (1 to 5
// each) into which the design command splits the selected cells.
#pragma once

#include "Dialog.h"

class MX_API CSplitCellDlg : public CDialog
{
public:
    explicit CSplitCellDlg(CWnd* pParent = nullptr);

    int m_nColumns = 1;  // edit 202, spin 207
    int m_nRows = 1;     // edit 210, spin 208

    BOOL OnInitDialog() override;

protected:
    void DoDataExchange(CDataExchange* pDX) override;
};

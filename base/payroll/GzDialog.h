// CGzDialog: the window base of the payroll windows, a skinned dialog that
// names its grid and its tab control for the program's print, preview and
// output commands; and the display test the skin colours depend on.
#pragma once

#include "NDialog.h"

class CMxGrid;
class CTabCtrl;

class MX_API CGzDialog : public CNDialog
{
    DECLARE_DYNAMIC(CGzDialog)
public:
    CGzDialog(UINT nIDTemplate, CWnd* pParentWnd = nullptr);
    ~CGzDialog() override;

    // Fills a grid kept hidden for printing; the program calls it before
    // print, preview or output when the window's grid is not shown. The base
    // has nothing to fill.
    virtual BOOL PrepareGrid();

    CMxGrid* m_pGrid = nullptr;  // the window's grid, set by the derived window
    CTabCtrl* m_pTab = nullptr;  // its tab control (an item's data is its page)

protected:
    BOOL OnInitDialog() override;
    void DoDataExchange(CDataExchange* pDX) override;
};

// TRUE when the screen shows more than 256 colours; the payroll windows use
// their skin colours only then.
MX_API BOOL IsHighColorDisplay();

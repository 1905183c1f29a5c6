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

    // The month the window shows, printed in its report's subtitle; 0 (the
    // default) for the business month.
    void SetShownMonth(int nMonth) { m_nShownMonth = nMonth; }
    int GetShownMonth() const { return m_nShownMonth; }

    CMxGrid* m_pGrid = nullptr;  // the window's grid, set by the derived window
    CTabCtrl* m_pTab = nullptr;  // its tab control (an item's data is its page)

protected:
    BOOL OnInitDialog() override;
    void DoDataExchange(CDataExchange* pDX) override;
    // The program's shared commands (print, preview, output, close, help,
    // about) go to its handler first, whichever way they arrive.
    BOOL OnCommand(WPARAM wParam, LPARAM lParam) override;

private:
    int m_nShownMonth = 0;
};

// The payroll program's handler of the commands its windows share: TRUE when
// it took command nID of the window. Installed once by the program; answers
// the one before.
using GzSharedCommandHandler = BOOL (*)(CGzDialog* pWnd, UINT nID);
MX_API GzSharedCommandHandler SetGzSharedCommandHandler(GzSharedCommandHandler handler);

// TRUE when the screen shows more than 256 colours; the payroll windows use
// their skin colours only then.
MX_API BOOL IsHighColorDisplay();

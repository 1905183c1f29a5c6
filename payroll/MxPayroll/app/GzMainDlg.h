// CGzMainDlg: the payroll program's only top-level window, a full-screen
// skinned picture desktop with fourteen hot areas (the command table), the
// function-key legend, a clock and the status bar. Its first act asks for
// the wage set; every function starts from it through RunMainCommand.
#pragma once

#include <vector>

#include "GzStatics.h"
#include "GzStatusBar.h"
#include "NDialog.h"
#include "OleDateTime.h"
#include "RgnStatic.h"

enum : UINT {
    IDD_GZ_MAIN = 102,
    IDC_GZ_MAIN_MIN = 1086,
    IDC_GZ_MAIN_CLOSE = 1021,
    WM_GZ_CLOSEMAIN = 0x046A,
    WM_GZ_STATUSTEXT = 0x0470,
    WM_GZ_HOTAREA = 0x0856,
};

class CGzMainDlg : public CNDialog
{
    DECLARE_DYNAMIC(CGzMainDlg)
public:
    explicit CGzMainDlg(CWnd* pParent = nullptr);
    ~CGzMainDlg() override;

    // Closes the window, which ends the program.
    void CloseMain();
    // 0x470: wParam 2 the wage set pane (-1 without a wage set), 3 the
    // business period pane; 1 for any other value.
    LRESULT OnStatusText(WPARAM wParam, LPARAM lParam);
    // The clock panes from a moment.
    void ShowClock(const COleDateTime& now);

    struct HotArea
    {
        CRgnStatic* pArea;
        int x, y;  // the design position of the skin (800 x 600)
    };
    const std::vector<HotArea>& HotAreas() const { return m_areas; }
    CGzMainStatusBar& StatusBar() { return m_wndStatusBar; }
    // The offset of the hot areas on a client of this size.
    static CPoint HotAreaShift(int cxScreen, int cyScreen);

    BOOL m_bStarted = FALSE;  // the wage set was asked for

protected:
    BOOL OnInitDialog() override;
    BOOL PreTranslateMessage(MSG* pMsg) override;
    BOOL OnCommand(WPARAM wParam, LPARAM lParam) override;
    LRESULT WindowProc(UINT message, WPARAM wParam, LPARAM lParam) override;
    void OnCancel() override;
    void OnOK() override {}

    BOOL CreateHotAreas();
    void DestroyHotAreas();
    void LayOut();
    void DrawKeyLegend(CPoint at);
    void AskWageSet();
    BOOL EraseBackground(CDC* pDC);
    void PlacePicture(UINT nID, CBitmap& picture, int x);

    CGzMainStatusBar m_wndStatusBar;
    std::vector<HotArea> m_areas;
    CBitmap m_bk640, m_bk800, m_bk1024, m_bkShared;
    CBitmap m_picMin, m_picClose;
    CGzPaintStatic m_stMin, m_stClose;  // the pictures' controls 1086 and 1021
};

// One hot area of a skinned picture window: the skin picture lpszBitmap
// (normal left half, highlighted right half) at the skin sizes
// "<lpszPlace>_X" and "_Y" (x and y receive them), sending nMessage with
// nIndex; hatched and disabled unless bEnabled. NULL when the skin lacks
// the picture or a size.
CRgnStatic* CreateGzHotArea(CWnd* pParent, const char* lpszBitmap, const char* lpszPlace, bool bEnabled, UINT nMessage,
                            int nIndex, int& x, int& y);

// The main window while it exists.
CGzMainDlg* GzMainDlg();

// Runs command nIndex (0-13) of the table from the main window: greyed rows
// do nothing; guarded rows between the right check and the usage log.
// Answers the window's or box's result (0 when nothing ran).
INT_PTR RunMainCommand(CGzMainDlg* pMain, UINT nIndex);

// The preview window of a report: a modal dialog with the command bar, the
// status text and a view that shows one page of the page engine's layout at
// the current zoom; and the page number dialog.
#pragma once

#include "Controls.h"
#include "DC.h"
#include "Dialog.h"
#include "Report.h"

#include <string>
#include <vector>

#define IDD_RPT_PREVIEW 143
#define IDD_RPT_PAGENO 132
#define IDC_RPT_STATUS 59395
#define IDC_RPT_VIEW 100
#define IDC_RPT_BAR 134
#define IDC_RPT_STATE 101
#define IDC_RPT_PAGE_EDIT 1000
#define ID_RPT_OPEN 32798
#define ID_RPT_SAVE 32799
#define ID_RPT_PRINT 32800
#define ID_RPT_PRINTSETUP 32801
#define ID_RPT_LAYOUT 32802
#define ID_RPT_ZOOMIN 32803
#define ID_RPT_ZOOMOUT 32804
#define ID_RPT_FIRST 32805
#define ID_RPT_PRIOR 32806
#define ID_RPT_NEXT 32807
#define ID_RPT_LAST 32808
#define ID_RPT_GOTO 32809
#define ID_RPT_CLOSE 32810

// What the preview shows: a built report, or a template with its columns.
struct CRptPreviewSource
{
    CReport* pReport = nullptr;
    unsigned long nDisabledCmd = 0;
    std::string strTemplate;
    std::vector<char*> titles;
    std::vector<int> widths;
    char** ppCells = nullptr;
    int nCellCount = 0;
    std::vector<char*> padded;
};

// The preview's tool bar: the thirteen command buttons with their pictures,
// and beside them the state icon that tells showing from printing.
class MX_API CRptPreviewBar : public CToolBarCtrl
{
public:
    ~CRptPreviewBar() override;
    // Creates the bar across the top of the dialog, the state icon right of
    // the buttons, and moves the dialog's status text beside it.
    BOOL Create(CWnd* pDlg);
    // Shows picture nID of the library in the state icon; a picture already
    // shown is not loaded again.
    void ShowState(UINT nID);
    // Takes the icon away; the next ShowState loads its picture afresh.
    void ReleaseState();

private:
    CStatic m_state;
    CBitmap m_icon;
    UINT m_nIcon = 0;
};

class MX_API CRptPreviewView : public CWnd
{
public:
    CRptPreviewView();
    ~CRptPreviewView() override;
    // Loads the source into the page engine; false when its columns cannot fit.
    bool Load(const CRptPreviewSource& src);
    void Render();
    void DoCommand(UINT nID);
    CString StatusText() const;
    int ZoomMode() const { return m_nZoomMode; }
    // The page as last drawn: a memory DC over the page bitmap.
    CDC& PageDC() { return m_memDC; }
    void Click();
    // The bar whose state icon the view keeps current (nullptr: none).
    void SetBar(CRptPreviewBar* pBar) { m_pBar = pBar; }

protected:
    void OnPaint();
    BOOL OnEraseBkgnd(CDC*) { return TRUE; }
    void OnLButtonDown(UINT, CPoint) { Click(); }
    BOOL OnSetCursor(CWnd* pWnd, UINT nHitTest, UINT message);
    void OnVScroll(UINT nCode, UINT nPos, CScrollBar*) { Scroll(SB_VERT, nCode, static_cast<int>(nPos)); }
    void OnHScroll(UINT nCode, UINT nPos, CScrollBar*) { Scroll(SB_HORZ, nCode, static_cast<int>(nPos)); }
    void OnDestroy();
    LRESULT OnPrintPage(WPARAM wParam, LPARAM lParam);
    DECLARE_MESSAGE_MAP()

private:
    // Moves the visible part of the page bitmap (device pixels).
    void Scroll(int nBar, UINT nCode, int nPos);
    void ResetScroll();
    void OpenFile();
    void SaveFile();
    void PrintSetup();
    void PageLayout();
    void Repaint();
    void SetStatus(const CString& s);

    CDC m_memDC;
    CBitmap m_bitmap;
    bool m_bRepage = true, m_bNewBitmap = true;
    int m_nBaseSize = 11;
    int m_nZoomMode = 2;
    CString m_strStatus;
    CString m_strPath;  // the file last opened through the preview
    int m_nScrollX = 0, m_nScrollY = 0;
    CSize m_bitmapSize;
    CRptPreviewBar* m_pBar = nullptr;
};

class MX_API CRptPreviewDlg : public CDialog
{
public:
    explicit CRptPreviewDlg(const CRptPreviewSource& src, CWnd* pParent = nullptr);
    BOOL OnInitDialog() override;
    BOOL OnCommand(WPARAM wParam, LPARAM lParam) override;
    // Tool tips: the library's string with the command's id.
    BOOL OnNotify(WPARAM wParam, LPARAM lParam, LRESULT* pResult) override;
    CRptPreviewView& View() { return m_view; }
    CRptPreviewBar& Bar() { return m_bar; }
    bool Shown() const { return m_bShown; }

private:
    CRptPreviewSource m_src;
    CRptPreviewBar m_bar;
    CRptPreviewView m_view;
    bool m_bShown = false;
};

class MX_API CRptPageNoDlg : public CDialog
{
public:
    explicit CRptPageNoDlg(CWnd* pParent = nullptr);
    void DoDataExchange(CDataExchange* pDX) override;
    void OnCancel() override;
    int m_nPageNo = 1;
};

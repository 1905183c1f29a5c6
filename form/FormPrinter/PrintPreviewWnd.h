// The form printer's engine and preview window: it holds the settings and
// the page record, asks the host window for its forms with message 0x800,
// picks the printer, lays the forms out, prints the run or one page, runs
// the page setup, and as a child window draws the current page at actual
// size or fitted, zoomed by clicks and scrolled.
#pragma once

#include <string>

#include "DC.h"
#include "FrmPrtProfile.h"
#include "OleAuto.h"
#include "PrintLayout.h"
#include "PrintProgressDlg.h"
#include "PrintSettingsStore.h"
#include "Wnd.h"

// The device calls of a print run, replaceable so that tests can make one
// of them fail as a printer would.
struct CPrintDeviceCalls
{
    int (*pfnStartDoc)(CDC& dc, LPCSTR lpszDocName);
    int (*pfnStartPage)(CDC& dc);
    int (*pfnEndPage)(CDC& dc);
    int (*pfnEndDoc)(CDC& dc);
    int (*pfnAbortDoc)(CDC& dc);
};

namespace mx::fprint {
// The table in use; SetPrintDeviceCalls(nullptr) puts the real calls back.
MX_API const CPrintDeviceCalls& PrintDeviceCalls();
MX_API void SetPrintDeviceCalls(const CPrintDeviceCalls* pCalls);
}  // namespace mx::fprint

// Form options the engine reads and sets on a form (display pixels).
#define FPRINT_TPO_X_OFFSET 0x10000
#define FPRINT_TPO_Y_OFFSET 0x20000
#define FPRINT_TPO_PRINTWIDTH 0x70000
#define FPRINT_TPO_PRINTHEIGHT 0x80000

class MX_API CPrintPreviewWnd : public CWnd
{
public:
    explicit CPrintPreviewWnd(const CFrmPrtProfile& profile);
    ~CPrintPreviewWnd() override;  // writes the settings back

    // ---- engine
    void SetHost(HWND hHost, LONG nCount);
    // Printer selection (the default printer, its device mode and context,
    // the page area), then the layout.
    void ChoosePrinterAndLayOut();
    // Recomputes the layout and the pixel values from the settings and page area.
    void LayOut();
    // Prints the run; TRUE when a print job was made and finished.
    BOOL PrintRun(BOOL bDialog);
    // The page setup dialog; TRUE when it was confirmed.
    BOOL PageSetup();
    // Page changes of the preview: the host follows to the page's first form.
    void GoFirst();
    void GoPrev();
    void GoNext();
    void GoLast();

    // The host: a code with its flag; the form of an answer that the table of
    // live dispatch objects knows, else none.
    IDispatch* AskHost(UINT nCode, LPARAM lFlag);
    LRESULT SendHost(UINT nCode, LPARAM lFlag);

    // ---- window
    BOOL CreateEngine(CWnd* pParent, const CRect& rect);
    // Draws the current page as the preview shows it (z = drawing scale).
    void DrawPage(CDC& dc);
    BOOL IsZoomActual() const { return m_bZoom; }
    float FitScale() const { return m_fFit; }
    // The page rectangle in client coordinates (scroll positions applied).
    CRect PageRectInClient() const;
    void RecalcScroll();

    const CFrmPrtProfile& m_profile;
    HWND m_hHost = nullptr;
    LONG m_nCount = 0;
    BOOL m_bSeparate = FALSE;
    CFormPrintSettings m_set;
    CFormPrintPage m_page;
    CFormPrintLayout m_layout;
    char m_szPort[256] = {};
    char m_szDriver[256] = {};
    char m_szDevice[256] = {};
    // Pixel values of the last layout.
    LONG m_pxMarginL = 0, m_pxMarginT = 0, m_pxMarginR = 0, m_pxMarginB = 0;
    LONG m_pxPageLine = 0, m_pxSpacing = 0, m_pxPageW = 0, m_pxPageH = 0, m_px0 = 0, m_py0 = 0;
    IDispatch* m_pForm = nullptr;  // the host's; no reference held
    LONG m_nFormW = 0, m_nFormH = 0;
    // Preview state.
    BOOL m_bZoom = TRUE;
    float m_fFit = 1.0f;
    BOOL m_bZoomPending = FALSE;
    float m_fZoomX = 0.0f, m_fZoomY = 0.0f;
    CPrintProgressDlg m_progress;

    // What the last run did, for the callers that report it.
    std::string m_strLastFile;  // the PDF the virtual printer wrote
    int m_nLastPrinted = 0;     // pages ended
    int m_nProgressMax = 0;     // the range the progress showed
    int m_nRunFrom = 0, m_nRunTo = 0;
    BOOL m_bSetupConfirmed = FALSE;  // the last page setup from the tool bar

protected:
    int OnCreate(LPCREATESTRUCT lpcs);
    void OnSize(UINT nType, int cx, int cy);
    BOOL OnEraseBkgnd(CDC*) { return TRUE; }
    void OnPaint();
    BOOL OnSetCursor(CWnd* pWnd, UINT nHitTest, UINT message);
    void OnHScroll(UINT nCode, UINT nPos, CScrollBar*) { Scroll(SB_HORZ, nCode, static_cast<int>(nPos)); }
    void OnVScroll(UINT nCode, UINT nPos, CScrollBar*) { Scroll(SB_VERT, nCode, static_cast<int>(nPos)); }
    void OnLButtonDown(UINT, CPoint pt) { ZoomAt(pt); }
    void OnRButtonDown(UINT, CPoint pt) { ZoomAt(pt); }
    void OnLButtonDblClk(UINT, CPoint pt) { ZoomAt(pt); }
    void OnRButtonDblClk(UINT, CPoint pt) { ZoomAt(pt); }
    BOOL OnCommand(WPARAM wParam, LPARAM lParam) override;
    DECLARE_MESSAGE_MAP()

private:
    // Form calls by DISPID.
    LONG GetFormProp(LONG lOption);
    void SetFormProp(LONG lValue, LONG lOption);
    void PrintForm(HDC hDC, double dScale);
    // Prepares the device mode of the stored printer; a context for it.
    void PrepareDevMode(DEVMODE& dm) const;
    void TakePageArea(CDC& dc);
    // Moves the host n steps with one code, all but the last with flag 0;
    // bStopOnNone stops at the first empty answer.
    void MoveHost(UINT nCode, int nMoves, BOOL bStopOnNone);
    // Puts the host at the first form of page p (n-up).
    void HostToPage(int nPage, BOOL bStopOnNone);
    // One printed page; the n-up page answers the next moves it made.
    int PrintNupPage(CDC& dc, CDC& screen, int nPage);
    void PrintSeparatePage(CDC& dc, CDC& screen, int nPage);
    void PrintFormAt(CDC& dc, LONG x, LONG y);
    void DrawBindingLine(CDC& dc, CDC* pScreen, CRect& rc, double z, int nCol, int nRow, COLORREF cr);
    void DrawSepLines(CDC& dc, CDC* pScreen, const CRect& rc, double z, int sx, int sy);
    static void DrawLine(CDC& dc, CDC* pScreen, int x1, int y1, int x2, int y2);
    static void ClipTo(CDC& dc, CDC* pScreen, const CRect& rc);
    struct CRunChoice
    {
        int nFrom, nTo, nCopies;
        BOOL bCollate;
    };
    BOOL OpenRunContext(BOOL bDialog, CDC& dc, CRunChoice& run);
    CWnd* DialogOwner();
    void StepProgress();
    void ZoomAt(CPoint pt);
    void Scroll(int nBar, UINT nCode, int nPos);
    void DrawSurroundings(CDC& dc, const CRect& page);
    void DrawNupPreview(CDC& dc, CRect rc, double z, int sx, int sy);
    void DrawSeparatePreview(CDC& dc, CRect rc, double z, int sx, int sy);
    double DrawScale() const { return m_bZoom ? 1.0 : m_fFit; }
    CRect PageRectScrolled() const;  // in scrolled coordinates

    BOOL m_bCancelled = FALSE;
    BOOL m_bRunning = FALSE;  // a print run is walking the host
};

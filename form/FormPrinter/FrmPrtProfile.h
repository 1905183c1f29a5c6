// The two builds of the form printer as rows of one table: what the first
// (voucher-printing) build does differently from the second, general one,
// with the resource and command numbers both share. The library registers
// one row under the component's class id; tests use either row directly.
#pragma once

#include "MxExport.h"
#include "MxHandles.h"
#include "MxWinTypes.h"

struct CFormPrintSettings;
struct CFormPrintPage;
class CPreviewDlg;
class CPrintPreviewWnd;

namespace mx {
struct DispTable;
}

#define IDD_FPRINT_PREVIEW 101
#define IDD_FPRINT_PARAM 102
#define IDD_FPRINT_PROGRESS 103
#define IDB_FPRINT_BAR 134        // the second build's ten pictures
#define IDB_FPRINT_BAR_FIRST 136  // the first build's eleven
#define IDC_FPRINT_ENLARGE 134
#define IDC_FPRINT_REDUCE 135
#define IDC_FPRINT_TOOLBAR 120
#define IDC_FPRINT_ENGINE 34114
#define IDC_FPRINT_PROGRESSBAR 1019
#define IDC_FPRINT_PROGRESSTEXT 218
#define IDC_FPRINT_PAGELINE 204
#define IDC_FPRINT_SEPLINE 205
#define IDC_FPRINT_PAGELINE_SPIN 215
#define IDC_FPRINT_SEPLINE_SPIN 216
#define IDC_FPRINT_ALIGNTOP 217
#define IDC_FPRINT_ALIGNLEFT 218
#define ID_FPRINT_PRINT 34100
#define ID_FPRINT_SETUP 34101
#define ID_FPRINT_FIRST 34102
#define ID_FPRINT_PREV 34103
#define ID_FPRINT_NEXT 34104
#define ID_FPRINT_LAST 34105
#define ID_FPRINT_PAGELINE 34106  // first build: money lines
#define ID_FPRINT_SEPLINE 34107   // first build: preprinted paper
#define ID_FPRINT_PARAM 34108     // first build: company name
#define ID_FPRINT_CLOSE 34109
#define IDS_FPRINT_PAGETEXT 34115
#define IDS_FPRINT_NOPRINTER 34121
#define IDS_FPRINT_PROGRESS 34124

// The host protocol: message 0x800, the code in wParam, a flag in lParam.
#define FPRINT_HOST_MSG 0x800
#define FPH_COUNT 0xFFFF
#define FPH_FIRST 1
#define FPH_NEXT 2
#define FPH_PREV 3
#define FPH_LAST 4
#define FPH_MONEYLINE 5
#define FPH_PREPRINT 6
#define FPH_ASK_PREPRINT 7
#define FPH_COMPANY 8
#define FPH_ASK_COMPANY 16
#define FPH_ASK_KIND 18

// One entry of a preview tool bar: a command (0: a separator), its picture
// in the strip, its label and tip.
struct CFrmPrtButton
{
    UINT nID;
    int iBitmap;
    const char* pszLabel;
    const char* pszTip;  // nullptr: no tip
};

struct CFrmPrtProfile
{
    int nBuild;
    const char* pszDocName;
    // The page area: the printer's physical paper (TRUE) or its printable area.
    BOOL bPhysicalPage;
    // Forms sit half a spacing inside their cell and the separator lines run
    // on the cell boundaries (TRUE), or forms start at the margin and the
    // lines run right after each form.
    BOOL bHalfSpacing;
    // A fresh engine for each Print, owned by the host's parent (TRUE), or
    // one engine for the object's life, owned by the active window.
    BOOL bEnginePerCall;
    BOOL bAlwaysPrintDialog;  // a direct print always asks (else Setup decides)
    BOOL bVoucherHost;        // sends the codes 5 to 18
    // Told when the Print dialog gives no context (nullptr: nothing said).
    const char* pszNoContextText;
    void (*pfnDefaults)(CFormPrintSettings& s, CFormPrintPage& page);
    void (*pfnLoad)(CFormPrintSettings& s, CFormPrintPage& page);
    void (*pfnSave)(const CFormPrintSettings& s, const CFormPrintPage& page);
    const CFrmPrtButton* pButtons;
    int nButtons;
    UINT nBitmapId;  // the strip of 24 × 24 pictures drawn in code
    int nBitmaps;
    // The preview's own commands and set-up beyond paging, print and close.
    void (*pfnInitBar)(CPreviewDlg& dlg);
    void (*pfnUpdateBar)(CPreviewDlg& dlg);
    BOOL(*pfnCommand)
    (CPreviewDlg& dlg, UINT nID);
    // The print run's steps around the pages (nullptr: nothing).
    void (*pfnBeforeRun)(CPrintPreviewWnd& engine);
    void (*pfnAfterRun)(CPrintPreviewWnd& engine);
    // The zoom cursor over the page at actual size or fitted.
    UINT(*pfnZoomCursor)
    (BOOL bActual, float fFit);
    const mx::DispTable* (*pfnDispTable)();
};

namespace mx::fprint {

MX_API const CFrmPrtProfile& FirstBuildProfile();
MX_API const CFrmPrtProfile& SecondBuildProfile();
// The row the library registers (a build option; the second by default).
MX_API const CFrmPrtProfile& RegisteredProfile();
// The module that owns the printer's resources (this library).
MX_API HINSTANCE FormPrinterModule();

}  // namespace mx::fprint

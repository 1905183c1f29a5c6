// Printing glue of the form control: the print scales from the design and
// running screen metrics, printing on a device context at a ratio (centred
// by the printed width when the form asks), printing straight to a printer,
// and printing through the form print component, which reports a component
// it cannot create instead of printing nothing in silence.
#include <algorithm>
#include <cmath>
#include <cstring>

#include "CommonDialogs.h"
#include "DC.h"
#include "MxDispatch.h"
#include "MxEventLog.h"
#include "MxGlobalMem.h"
#include "MxLibrary.h"
#include "MxMessageBox.h"
#include "MxMulDiv.h"
#include "OleDispatchDriver.h"
#include "TableCell.h"
#include "TableCtrl.h"

namespace {

constexpr char kComponent[] = "FrmPrtCom.FrmPrtCom.1";
constexpr char kComponentFile[] = "FormPrinter.dll";
constexpr DISPID kDispSeparateForm = 17;
constexpr DISPID kDispPrint = 1;
constexpr DWORD kPrintCentred = 0x02;

using RegisterFn = HRESULT (*)();

// The component by ProgID; when that fails, its file registered by name
// and the component asked for again.
IDispatch* CreatePrintComponent()
{
    IDispatch* p = nullptr;
    if (SUCCEEDED(mx::CreateComponent(kComponent, &p)) && p)
        return p;
    p = nullptr;
    HMODULE h = LoadLibrary(kComponentFile);
    if (!h)
        return nullptr;
    if (auto reg = reinterpret_cast<RegisterFn>(GetProcAddress(h, "DllRegisterServer")))
        reg();
    FreeLibrary(h);
    if (SUCCEEDED(mx::CreateComponent(kComponent, &p)) && p)
        return p;
    return nullptr;
}

}  // namespace

BOOL CTableCtrl::PrintHDC(HDC hDC, float fRatio)
{
    // A handle naming no live device context is refused.
    CDC* pDC = hDC ? CDC::FromHandle(hDC) : nullptr;
    if (!pDC)
        return FALSE;
    return Print(pDC, fRatio);
}

BOOL CTableCtrl::Print(CDC* pDC, float fRatio)
{
    if (!pDC) {
        LoadPrintData();
        IDispatch* pComponent = CreatePrintComponent();
        if (!pComponent) {
            const CString text = CString("表单打印组件 ") + kComponent + " 不能创建，表单没有打印。";
            mx::CEventLog("MxForm").Error(LPCSTR(text));
            AfxMessageBox(text, MB_ICONSTOP);
            return FALSE;
        }
        COleDispatchDriver driver(pComponent, TRUE);
        BOOL bDone = TRUE;
        try {
            driver.SetProperty(kDispSeparateForm, VT_BOOL, TRUE);
            static const BYTE params[] = VTS_I4 VTS_I4;
            driver.InvokeHelper(kDispPrint, DISPATCH_METHOD, VT_EMPTY, nullptr, params,
                                static_cast<LONG>(reinterpret_cast<intptr_t>(m_hWnd)), 1L);
        } catch (...) {
            bDone = FALSE;
        }
        return bDone;
    }

    // The scales from the design metric, the ratios and the running screen.
    MeasureScreen();
    const int curX = m_wCurMetricX ? m_wCurMetricX : 1;
    const int curY = m_wCurMetricY ? m_wCurMetricY : 1;
    m_fScaleY = static_cast<float>(m_wMetricY) * m_fPrintRatioY / static_cast<float>(curY);
    m_fScaleX = static_cast<float>(m_wMetricX) * m_fPrintRatioX / static_cast<float>(curX);
    m_nScaledOffsetY = static_cast<int>(static_cast<long long>(m_wMetricY) * m_nPrintOffsetY / curY);
    m_nScaledOffsetX = static_cast<int>(static_cast<long long>(m_wMetricX) * m_nPrintOffsetX / curX);
    m_fScaleX *= fRatio;
    m_fScaleY *= fRatio;

    const int nOldMode = pDC->SetMapMode(MM_HIENGLISH);
    const CPoint oldOrigin = pDC->GetWindowOrg();
    if (m_dwFormOptions & kPrintCentred) {
        LONG right = 0;
        for (CTableCell* cell : m_layout.m_cells)
            right = std::max(right, cell->m_rect.right);
        CClientDC screen(nullptr);
        const int printerDpi = pDC->GetDeviceCaps(LOGPIXELSX);
        const int screenDpi = screen.GetDeviceCaps(LOGPIXELSX);
        const int printed = MulDiv(static_cast<int>(static_cast<float>(right) * m_fScaleX), printerDpi, screenDpi ? screenDpi : 96);
        const int page = pDC->GetDeviceCaps(HORZRES);
        // The margin in printer dots, moved in the high-English units the
        // cells print in.
        if (printed < page && printerDpi > 0)
            pDC->SetWindowOrg(-MulDiv((page - printed) / 2, 1000, printerDpi), oldOrigin.y);
    }
    for (CTableCell* cell : m_layout.m_cells)
        cell->Print(pDC);
    pDC->SetWindowOrg(oldOrigin);
    pDC->SetMapMode(nOldMode);
    return TRUE;
}

BOOL CTableCtrl::PrintDirect(BOOL bSetup, BOOL bWysWyg, float fRatio, HGLOBAL hDevMode)
{
    DEVMODE mode{};
    BOOL bHaveMode = FALSE;
    if (hDevMode && GlobalSize(hDevMode) >= sizeof(DEVMODE)) {
        if (const void* p = GlobalLock(hDevMode)) {
            std::memcpy(&mode, p, sizeof mode);
            bHaveMode = TRUE;
        }
        GlobalUnlock(hDevMode);
    }
    CDC dc;
    if (bSetup) {
        CPrintDialog dlg(FALSE, PD_ALLPAGES | PD_USEDEVMODECOPIES | PD_NOPAGENUMS | PD_NOSELECTION | PD_RETURNDC, this);
        if (bHaveMode)
            dlg.m_devMode = mode;
        if (dlg.DoModal() != IDOK)
            return FALSE;
        HDC h = dlg.GetPrinterDC() ? dlg.GetPrinterDC() : dlg.CreatePrinterDC();
        if (!h || !dc.Attach(h))
            return FALSE;
    } else if (bHaveMode) {
        if (!dc.CreateDC(nullptr, reinterpret_cast<LPCSTR>(mode.dmDeviceName), nullptr, &mode))
            return FALSE;
    } else {
        CPrintDialog dlg(FALSE);
        if (!dlg.GetDefaults())
            return FALSE;
        HDC h = dlg.GetPrinterDC() ? dlg.GetPrinterDC() : dlg.CreatePrinterDC();
        if (!h || !dc.Attach(h))
            return FALSE;
    }
    dc.m_bPrinting = TRUE;
    if (dc.StartDoc("CorvForm Print Job") <= 0) {
        dc.DeleteDC();
        return FALSE;
    }
    if (dc.StartPage() <= 0) {
        dc.EndDoc();
        dc.DeleteDC();
        return FALSE;
    }
    BOOL bResult = TRUE;
    if (bWysWyg)
        bResult = PrintAsShown(&dc, fRatio);
    else
        Print(&dc, fRatio);
    dc.EndPage();
    dc.EndDoc();
    dc.DeleteDC();
    return bResult;
}

BOOL CTableCtrl::PrintAsShown(CDC* pDC, float fRatio)
{
    if (!pDC || fRatio <= 0.0f)
        return FALSE;
    // Screen pixels to printer dots at the ratio: the form as it looks.
    CClientDC screen(nullptr);
    const int screenDpi = screen.GetDeviceCaps(LOGPIXELSX) > 0 ? screen.GetDeviceCaps(LOGPIXELSX) : 96;
    const int printerDpi = pDC->GetDeviceCaps(LOGPIXELSX) > 0 ? pDC->GetDeviceCaps(LOGPIXELSX) : screenDpi;
    m_bPrinting = TRUE;
    const int nOldMode = pDC->SetMapMode(MM_ANISOTROPIC);
    pDC->SetWindowExt(screenDpi * 1000, screenDpi * 1000);
    const int ext = static_cast<int>(std::lround(static_cast<double>(printerDpi) * 1000.0 * fRatio));
    pDC->SetViewportExt(ext, ext);
    DrawCells(pDC);
    pDC->SetMapMode(nOldMode);
    m_bPrinting = FALSE;
    return TRUE;
}

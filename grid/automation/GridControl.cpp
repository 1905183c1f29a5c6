// The grid as a control: its events (script statement first, then the
// host), its event-code members, window creation registering "Document",
// the reset to the defaults a new control starts with, and the native
// interface that hosts reach through CMxGrid for the raw-address members.
#include <cstring>

#include "GridEvents.h"
#include "MxGrid.h"
#include "MxDispArgs.h"
#include "QuadrilleCtrl.h"

// The members that take or give addresses, for in-process hosts only.
class CQuadrilleCtrl::CNative : public IMxGridNative
{
public:
    explicit CNative(CQuadrilleCtrl& grid) : m_grid(grid) {}
    virtual ~CNative() = default;
    HRESULT QueryInterface(REFIID riid, void** ppv) override { return m_grid.QueryInterface(riid, ppv); }
    ULONG AddRef() override { return m_grid.AddRef(); }
    ULONG Release() override { return m_grid.Release(); }

    BOOL InitData(char** pData, LONG* pColWidths, LONG lColCount, LONG lRowCount, LONG lFixedColCount,
                  LONG lFixedRowCount) override
    {
        return m_grid.InitData(pData, pColWidths, lColCount, lRowCount, lFixedColCount, lFixedRowCount);
    }
    void SetProcessProc(LONG iCol, MxGridProcessProc pProc) override
    {
        // The editor calls the column's callback with the row and column.
        if (iCol >= 0 && iCol < m_grid.m_nColCount && pProc)
            m_grid.m_fields[iCol].pfnProcess = reinterpret_cast<GRIDPROCESSPROC>(pProc);
    }
    void SetAddListProc(MxGridAddListProc pProc) override { m_grid.m_pfnAddList = pProc; }
    BOOL UserDefinedSort(MxGridSortProc pfn, BOOL bSortByRow) override { return m_grid.UserDefinedSort(pfn, bSortByRow); }
    BOOL SetGridTitleCellFont(LPCSTR lpszName, const LOGFONT* lpFont) override
    {
        return m_grid.SetGridTitleCellFont(lpszName, lpFont);
    }
    BOOL GetGridTitleCellFont(LPCSTR lpszName, LOGFONT* lpFont) override
    {
        return m_grid.GetGridTitleCellFont(lpszName, lpFont);
    }
    BOOL SetPageHeadCellFont(LPCSTR lpszName, const LOGFONT* lpFont) override
    {
        return m_grid.SetPageHeadCellFont(lpszName, lpFont);
    }
    BOOL SetPageFootCellFont(LPCSTR lpszName, const LOGFONT* lpFont) override
    {
        return m_grid.SetPageFootCellFont(lpszName, lpFont);
    }
    BOOL SetGridFootCellFont(LPCSTR lpszName, const LOGFONT* lpFont) override
    {
        return m_grid.SetGridFootCellFont(lpszName, lpFont);
    }
    BOOL GetGridFootCellFont(LPCSTR lpszName, LOGFONT* lpFont) override
    {
        return m_grid.GetGridFootCellFont(lpszName, lpFont);
    }
    GridTitleCell* GetGridTitleCellByName(LPCSTR lpszName) override { return m_grid.GetGridTitleCellByName(lpszName); }
    GridTitleCell* GetGridFootCellByName(LPCSTR lpszName) override { return m_grid.GetGridFootCellByName(lpszName); }
    RECT* GetPrintScale() override { return m_grid.ComputePrintPageRect(); }

private:
    CQuadrilleCtrl& m_grid;
};

IDispatch* CQuadrilleCtrl::CreateInstance() { return new CQuadrilleCtrl; }

CQuadrilleCtrl::CAutomationInit::CAutomationInit(CQuadrilleCtrl* pGrid) : grid(pGrid)
{
    pGrid->SetInitialSize(300, 200);
    pGrid->m_pNative = new CNative(*pGrid);
}

CQuadrilleCtrl::CAutomationInit::~CAutomationInit() { grid->FreeAutomation(); }

void CQuadrilleCtrl::FreeAutomation()
{
    FreeDbBinding();
    m_scripts.DetachDocument();
    delete m_pNative;
    m_pNative = nullptr;
}

HRESULT CQuadrilleCtrl::QueryOtherInterface(REFIID riid, void** ppv)
{
    if (riid == IID_IMxGridNative) {
        *ppv = static_cast<IMxGridNative*>(m_pNative);
        AddRef();
        return S_OK;
    }
    return COleControl::QueryOtherInterface(riid, ppv);
}

LRESULT CQuadrilleCtrl::WindowProc(UINT message, WPARAM wParam, LPARAM lParam)
{
    if (message == WM_PAINT) {
        CPaintDC dc(this);
        CRect rc;
        GetClientRect(&rc);
        OnDraw(&dc, rc);
        return 0;
    }
    if (message == WM_ERASEBKGND)
        return 1;  // the paint covers every pixel
    const LRESULT r = COleControl::WindowProc(message, wParam, lParam);
    if (message == WM_CREATE && r != -1)
        m_scripts.AttachDocument(this);
    return r;
}

void CQuadrilleCtrl::OnResetState()
{
    COleControl::OnResetState();
    // The defaults a container gives a new control before its window.
    m_scripts.m_bEnableScript = TRUE;
    m_bBorder3D = TRUE;
    m_nEnterMoveWay = 4;
}

// Every event: its statement (when code is stored for it) first, then the
// host. The mouse-button events carry their flags as a status code.
void CQuadrilleCtrl::FireGridEvent(DISPID dispid, VARIANT* pArgs, UINT cArgs)
{
    m_scripts.RunForEvent(dispid, pArgs, cArgs);
    const mxgrid::GridEventInfo* e = mxgrid::FindGridEvent(dispid);
    if (e && cArgs > 0 && !e->params.empty() && std::strcmp(e->params[0], "nFlags") == 0 && pArgs[0].vt == VT_I4)
        pArgs[0].vt = VT_ERROR;  // the same 32 bits, read as scode
    FireEvent(dispid, pArgs, cArgs);
}

void CQuadrilleCtrl::FireBeforePrintPage(LONG lFromRow, LONG lToRow, LONG lPageNumX, LONG lPageNumY, LONG lFromCol,
                                         LONG lToCol, SHORT nCopy)
{
    VARIANT a[7] = {mx::VariantLong(lFromRow), mx::VariantLong(lToRow), mx::VariantLong(lPageNumX), mx::VariantLong(lPageNumY), mx::VariantLong(lFromCol), mx::VariantLong(lToCol), mx::VariantShort(nCopy)};
    FireGridEvent(mxgrid::EV_BEFOREPRINTPAGE, a, 7);
}

void CQuadrilleCtrl::FireMouseMove(SHORT nButton, SHORT nShiftState, OLE_XPOS_PIXELS x, OLE_YPOS_PIXELS y)
{
    const VARIANT a[4] = {mx::VariantShort(nButton), mx::VariantShort(nShiftState), mx::VariantLong(x), mx::VariantLong(y)};
    m_scripts.RunForEvent(mxgrid::EV_MOUSEMOVE, a, 4);
    COleControl::FireMouseMove(nButton, nShiftState, x, y);
}

void CQuadrilleCtrl::FireKeyDown(USHORT* pnChar, SHORT nShiftState)
{
    const VARIANT a[2] = {mx::VariantLong(*pnChar), mx::VariantShort(nShiftState)};
    m_scripts.RunForEvent(mxgrid::EV_KEYDOWN, a, 2);
    COleControl::FireKeyDown(pnChar, nShiftState);
}

void CQuadrilleCtrl::FireKeyUp(USHORT* pnChar, SHORT nShiftState)
{
    const VARIANT a[2] = {mx::VariantLong(*pnChar), mx::VariantShort(nShiftState)};
    m_scripts.RunForEvent(mxgrid::EV_KEYUP, a, 2);
    COleControl::FireKeyUp(pnChar, nShiftState);
}

BOOL CQuadrilleCtrl::SetEventCode(LPCSTR lpszEvent, LPCSTR lpszCode) { return m_scripts.SetEventCode(lpszEvent, lpszCode); }

CString CQuadrilleCtrl::GetEventCode(LPCSTR lpszEventName) const { return m_scripts.GetEventCode(lpszEventName); }

LONG CQuadrilleCtrl::GetEventCodes() const
{
    return static_cast<LONG>(reinterpret_cast<LONG_PTR>(m_scripts.GetEventCodes()));
}

void CQuadrilleCtrl::SetEventCodes(LONG nNewValue)
{
    if (m_scripts.SetEventCodes(reinterpret_cast<HGLOBAL>(static_cast<LONG_PTR>(nNewValue))))
        SetModifiedFlag();
}

void CQuadrilleCtrl::SetEnableScript(BOOL bNew)
{
    m_scripts.m_bEnableScript = bNew;
    SetModifiedFlag();
}

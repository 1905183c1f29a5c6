// The control cell: the hosted component created only from the allow-list,
// its state kept as bytes and loaded once the component exists, the live
// window in run mode following scroll and zoom, the picture in design mode
// and on paper, and the record of identifier and state.
#include "ControlCell.h"

#include "ControlAllowList.h"
#include "ControlDraw.h"
#include "ControlHost.h"
#include "MxPersistState.h"
#include "MxWinUser.h"
#include "TableCtrl.h"

namespace {

CTableCell* CreateControlKind(CTableCtrl* pCtrl, int nId, const CString& strContent, const RECT& rect)
{
    return new CControlCell(pCtrl, nId, strContent, rect);
}

CTableCell* CopyControlKind(const CTableCell& src, int nMode) { return new CControlCell(src, nMode); }

const CCellKindRegistrar g_controlKind({CELLKIND_CONTROL, "控件", &CreateControlKind, &CopyControlKind});

int Scale(int v, int num, int den) { return den ? v * num / den : v; }

}  // namespace

CControlCell::CControlCell(CTableCtrl* pCtrl, int nId, const CString& strContent, const RECT& rect)
    : CTableCell(pCtrl, nId, strContent, rect)
{
    m_byKind = CELLKIND_CONTROL;
}

// A copy has no identifier, no control and no state.
CControlCell::CControlCell(const CTableCell& src, int nMode) : CTableCell(src, nMode) { m_byKind = CELLKIND_CONTROL; }

CControlCell::~CControlCell() { Release(); }

void CControlCell::Release()
{
    if (m_wndSite.GetSafeHwnd())
        m_wndSite.DestroyWindow();
    if (m_pUnknown) {
        m_pUnknown->Release();
        m_pUnknown = nullptr;
    }
}

CTableCell* CControlCell::Clone(int nMode) { return new CControlCell(*this, nMode); }

CString CControlCell::GetContent(UINT) { return m_sProgID; }

BOOL CControlCell::SetContent(const CString& strText, UINT)
{
    m_sProgID = strText;
    return TRUE;
}

BOOL CControlCell::LeaveFocus() { return TRUE; }

// ---------------------------------------------------------------- the hosted control

BOOL CControlCell::CreateHostedControl()
{
    // A stored form names the component: only the allow-list's are made.
    if (!m_pCtrl || !m_pCtrl->GetSafeHwnd() || !IsControlAllowed(m_sProgID))
        return FALSE;
    if (m_wndSite.GetSafeHwnd())
        m_wndSite.DestroyWindow();
    if (!m_wndSite.CreateControl(m_sProgID, "", WS_CHILD | WS_VISIBLE | WS_BORDER, m_rect, m_pCtrl, static_cast<UINT>(m_nId)))
        return FALSE;
    IUnknown* pNew = m_wndSite.GetControlUnknown();
    if (pNew != m_pUnknown) {
        if (pNew)
            pNew->AddRef();
        if (m_pUnknown)
            m_pUnknown->Release();
        m_pUnknown = pNew;
    }
    m_wndSite.ShowWindow(SW_HIDE);
    return TRUE;
}

void CControlCell::CreateAndLoad()
{
    // A component made already (by the chooser or the host) is kept: making
    // it again would drop what was set on it since.
    if (!(m_pUnknown && m_wndSite.GetSafeHwnd()) && !CreateHostedControl())
        return;
    m_bCreated = TRUE;
    // A state the component refuses stays waiting, and is written back as read.
    if (m_bStateWaiting && m_pUnknown)
        m_bStateWaiting = FAILED(mx::LoadComponentState(m_pUnknown, m_state.data(), m_state.size()));
}

std::vector<BYTE> CControlCell::StateToWrite() const
{
    std::vector<BYTE> bytes;
    if (m_pUnknown && !m_bStateWaiting && SUCCEEDED(mx::SaveComponentState(m_pUnknown, bytes)))
        return bytes;
    // No component, or none that gives its state: the state read stays.
    return m_state;
}

void CControlCell::Attach(CTableCtrl* pCtrl)
{
    CTableCell::Attach(pCtrl);
    if (!m_bCreated)
        CreateAndLoad();
}

void CControlCell::ApplyComponentPage(const CString& strProgID)
{
    if (strProgID == m_sProgID)
        return;
    m_sProgID = strProgID;
    // The state read belonged to the former component.
    m_state.clear();
    m_bStateWaiting = FALSE;
    Release();
    CreateHostedControl();
    m_bCreated = TRUE;
}

CRect CControlCell::RunRect() const
{
    CRect r(m_rect);
    if (m_pCtrl) {
        if (m_pCtrl->m_bZoomed)
            r = CRect(Scale(r.left, m_pCtrl->m_nZoomNumX, m_pCtrl->m_nZoomDenX), Scale(r.top, m_pCtrl->m_nZoomNumY, m_pCtrl->m_nZoomDenY),
                      Scale(r.right, m_pCtrl->m_nZoomNumX, m_pCtrl->m_nZoomDenX), Scale(r.bottom, m_pCtrl->m_nZoomNumY, m_pCtrl->m_nZoomDenY));
        r.OffsetRect(m_pCtrl->m_layout.m_nScrollX, m_pCtrl->m_layout.m_nScrollY);
    }
    return r;
}

// ---------------------------------------------------------------- drawing

void CControlCell::Draw(CDC* pDC)
{
    if (!m_bCreated)
        CreateAndLoad();
    WORD wDisplay = 0;
    if (WantsDesignView(&wDisplay)) {
        if (m_wndSite.GetSafeHwnd())
            m_wndSite.ShowWindow(SW_HIDE);
        DrawDesignView(pDC, wDisplay);
        return;
    }
    if (IsRunMode()) {
        if (IsHidden()) {
            if (m_wndSite.GetSafeHwnd())
                m_wndSite.ShowWindow(SW_HIDE);
            return;
        }
        if (m_wndSite.GetSafeHwnd()) {
            const CRect r = RunRect();
            m_wndSite.MoveWindow(r.left, r.top, r.Width(), r.Height(), TRUE);
            m_wndSite.ShowWindow(SW_SHOW);
        }
        return;
    }
    if (m_wndSite.GetSafeHwnd())
        m_wndSite.ShowWindow(SW_HIDE);
    if (m_pUnknown)
        mx::ui::DrawControl(m_pUnknown, pDC, m_rect, m_wndSite.GetSafeHwnd());
}

void CControlCell::Print(CDC* pDC)
{
    PrintPattern(pDC, 4, 1, [this](CDC* pPrintDC, const CRect& rect) {
        if (m_pUnknown)
            mx::ui::DrawControl(m_pUnknown, pPrintDC, rect, m_wndSite.GetSafeHwnd());
    });
}

// ---------------------------------------------------------------- the record

void CControlCell::Serialize(CFormArchive& ar)
{
    if (ar.IsStoring()) {
        WriteCommon(ar);
        ar.WriteString(m_sProgID);
        // The bytes the component saved, not the size of a block behind them.
        const std::vector<BYTE> state = StateToWrite();
        ar.WriteDword(static_cast<DWORD>(state.size()));
        if (!state.empty())
            ar.WriteBytes(state.data(), state.size());
        return;
    }
    CommonRecord rec;
    ReadCommon(ar, &rec);
    const CString progId = ar.ReadString("control identifier");
    const DWORD n = ar.ReadDword("control state size");
    if (n > ar.Left())
        CFormArchive::Fail("control state", "past the end of the record");
    std::vector<BYTE> state(n);
    if (n)
        ar.ReadBytes(state.data(), n, "control state");
    ApplyCommon(rec);
    Release();
    m_bCreated = FALSE;
    m_sProgID = progId;
    m_state = std::move(state);
    m_bStateWaiting = !m_state.empty();
    CreateAndLoad();
}

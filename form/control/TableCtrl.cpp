// The form control's cell-facing part: the cells in tab order, the run-mode
// focus order and navigation, scrolling a cell into view, the form's script
// engine with the cells' and the form's event code, the form's events, and
// the window messages that reach the cells in run mode.
#include "TableCtrl.h"

#include <algorithm>
#include <cstring>

#include "CellMaskEdit.h"
#include "FormDropTarget.h"
#include "FormTipWnd.h"
#include "MxDispArgs.h"
#include "MxLiveDispatch.h"
#include "MxMessageBox.h"
#include "ScriptEngine.h"
#include "ScriptWindowUi.h"
#include "TableCell.h"

namespace {

// The event names of cells and of the form, in display order.
const char* const g_cellEvents[] = {"SetFocus", "KillFocus", "ValueChanged", "Click", "DblClick"};
const char* const g_formEvents[] = {"Global", "Load", "Unload", "Click", "DblClick"};

// A text argument: the system's bytes in a BSTR (the caller clears it).
VARIANT VariantText(const char* psz)
{
    VARIANT v;
    VariantInit(&v);
    v.vt = VT_BSTR;
    const char* p = psz ? psz : "";
    // The length is in bytes and nothing is converted to wide characters; a null text goes out as
    // an empty one.
    v.bstrVal = SysAllocStringByteLen(p, static_cast<UINT>(std::strlen(p)));
    return v;
}

void ClearArgs(VARIANT* args, UINT n)
{
    for (UINT i = 0; i < n; ++i)
        VariantClear(&args[i]);
}


}  // namespace

CTableCtrl::CTableCtrl() : m_layout(this), m_clrBack(::GetSysColor(COLOR_WINDOW)), m_pScript(std::make_unique<CScriptEngine>(ScriptBuild::Form))
{
    for (const char* name : g_formEvents)
        m_formCode[name] = "";
    mx::InstallScriptWindows(*m_pScript);
}

CTableCtrl::~CTableCtrl()
{
    if (m_nDispatchNumber)
        mx::RemoveLiveDispatch(m_nDispatchNumber);
    // The mark points at one of the cells, so it is dropped before they are deleted.
    m_pDropMark = nullptr;
    m_layout.DeleteAll();
    delete m_pDropList;
    delete m_pTipWnd;
    delete m_pEdit;
    // WM_DESTROY has already released the engine if the window was destroyed first; then nothing
    // is left to do here.
    if (m_pScript)
        m_pScript->RemoveAllObjects();
}


// ---------------------------------------------------------------- cells

void CTableCtrl::AddCell(CTableCell* pCell)
{
    if (!pCell)
        return;
    pCell->m_pCtrl = this;
    m_layout.m_cells.push_back(pCell);
    if (m_bRuntime)
        UpdateFocusOrder(pCell);
}

void CTableCtrl::ReplaceCell(CTableCell* pOld, CTableCell* pNew)
{
    // The layout deletes pOld, so a mark left on it would dangle; it moves to the new cell
    // instead.
    if (m_pDropMark == pOld)
        m_pDropMark = pNew;
    pNew->Attach(this);
    m_layout.ReplaceCell(pOld, pNew);
}

void CTableCtrl::DeleteAllCells()
{
    m_pDropMark = nullptr;
    m_layout.DeleteAllCells();
}

CTableCell* CTableCtrl::FindCell(const char* pszName) const { return m_layout.FindCell(pszName); }

BOOL CTableCtrl::CheckNameAndOrder(const char* pszName, WORD nOrder, BOOL bShowMessage)
{
    const CString name(pszName);
    auto refuseName = [&]() {
        if (bShowMessage) {
            CString msg;
            msg.Format("名字 \"%s\" 已经指定给了另外一个单元格。\n请选择一个新名字。", name.GetString());
            ::MessageBox(GetSafeHwnd(), msg, nullptr, MB_OK);
        }
        return FALSE;
    };
    for (const CTableCell* p : m_layout.m_cells) {
        if (!name.IsEmpty() && p->m_sName.CompareNoCase(name) == 0)
            return refuseName();
        // 0 and 0xFFFF are left out of the comparison, so many cells may share them.
        if (nOrder != 0 && nOrder != 0xFFFF && p->m_nOrder == nOrder) {
            if (bShowMessage)
                ::MessageBox(GetSafeHwnd(), "这一Tab顺序号已经指定给了另外一个单元格。\n请选择一个新的Tab顺序号！", nullptr, MB_OK);
            return FALSE;
        }
    }
    // Unlike the cell names above, variables are looked up by the map's own key order, not by
    // CompareNoCase.
    if (m_variables.count(name))
        return refuseName();
    return TRUE;
}

void CTableCtrl::GetEventNames(std::vector<CString>& names, int nKind)
{
    // Kind 6 gives the cell events, 7 and 0x8001 the form events.
    const bool bForm = (nKind & 0x8000) != 0 || nKind > 6;
    for (const char* name : bForm ? g_formEvents : g_cellEvents) {
        // The limit counts what the caller's vector already holds: with 18 names in it only two
        // are added.
        if (names.size() >= 20)
            break;
        names.emplace_back(name);
    }
}

// ---------------------------------------------------------------- run mode and focus

void CTableCtrl::SetRuntimeState(BOOL bRuntime)
{
    m_bRuntime = bRuntime;
    if (bRuntime) {
        EnterRunMode();
    } else {
        LeaveRunMode();
        // The masked edit may have been made without having a window yet, so both are tested
        // before hiding it.
        if (m_pEdit && m_pEdit->GetSafeHwnd())
            m_pEdit->ShowWindow(SW_HIDE);
    }
    if (GetSafeHwnd())
        Invalidate();
}

// ---------------------------------------------------------------- events

void CTableCtrl::FireCellClick(const char* pszName)
{
    VARIANT a[1] = {VariantText(pszName)};
    FireEvent(DISPID_FORM_CLICK, a, 1);
    ClearArgs(a, 1);
}

void CTableCtrl::FireCellDblClick(const char* pszName)
{
    VARIANT a[1] = {VariantText(pszName)};
    FireEvent(DISPID_FORM_DBLCLICK, a, 1);
    ClearArgs(a, 1);
}

void CTableCtrl::FireSetFocus(const char* pszName)
{
    VARIANT a[1] = {VariantText(pszName)};
    FireEvent(DISPID_FORM_SETFOCUS, a, 1);
    ClearArgs(a, 1);
}

void CTableCtrl::FireKillFocus(const char* pszName)
{
    VARIANT a[1] = {VariantText(pszName)};
    FireEvent(DISPID_FORM_KILLFOCUS, a, 1);
    ClearArgs(a, 1);
}

BOOL CTableCtrl::FireSelChanging(const char* pszPrev, const char* pszNext)
{
    // The last argument refers to bCan by address, so a handler that writes there changes the
    // answer; if none does, the change is allowed.
    VARIANT_BOOL bCan = VARIANT_TRUE;
    VARIANT a[3] = {VariantText(pszPrev), VariantText(pszNext), {}};
    VariantInit(&a[2]);
    a[2].vt = VT_BYREF | VT_BOOL;
    a[2].pboolVal = &bCan;
    FireEvent(DISPID_FORM_SELCHANGING, a, 3);
    // Only the two texts are owned here; the third argument just points at bCan.
    ClearArgs(a, 2);
    return bCan != VARIANT_FALSE;
}

void CTableCtrl::FireSelChanged(const char* pszPrev, const char* pszNext)
{
    VARIANT a[2] = {VariantText(pszPrev), VariantText(pszNext)};
    FireEvent(DISPID_FORM_SELCHANGED, a, 2);
    ClearArgs(a, 2);
}

BOOL CTableCtrl::FireValueChanging(const char* pszName, const char* pszOld, const char* pszNew)
{
    VARIANT_BOOL bCan = VARIANT_TRUE;
    VARIANT a[4] = {VariantText(pszName), VariantText(pszOld), VariantText(pszNew), {}};
    VariantInit(&a[3]);
    a[3].vt = VT_BYREF | VT_BOOL;
    a[3].pboolVal = &bCan;
    FireEvent(DISPID_FORM_VALUECHANGING, a, 4);
    ClearArgs(a, 3);
    return bCan != VARIANT_FALSE;
}

void CTableCtrl::FireValueChanged(const char* pszName, const char* pszOld, const char* pszNew)
{
    VARIANT a[3] = {VariantText(pszName), VariantText(pszOld), VariantText(pszNew)};
    FireEvent(DISPID_FORM_VALUECHANGED, a, 3);
    ClearArgs(a, 3);
}

// ---------------------------------------------------------------- shared windows

CCellMaskEdit* CTableCtrl::GetMaskEdit()
{
    if (!m_pEdit)
        m_pEdit = new CCellMaskEdit(g_maskRowForm);
    return m_pEdit;
}

CFormTipWnd* CTableCtrl::GetTipWnd()
{
    if (!m_pTipWnd && GetSafeHwnd()) {
        m_pTipWnd = new CFormTipWnd;
        // After a failed Create the pointer goes back to null, so the next call tries again, and
        // callers must be ready for null.
        if (!m_pTipWnd->Create(this)) {
            delete m_pTipWnd;
            m_pTipWnd = nullptr;
        }
    }
    return m_pTipWnd;
}

void CTableCtrl::MeasureScreen()
{
    CClientDC dc(nullptr);
    // In MM_HIMETRIC a logical unit is 0.01 mm, so DPtoLP turns 512 pixels into their length:
    // pixels of 0.25 mm give 12800. The y axis points up in this mode, which makes cy negative,
    // hence the abs.
    dc.SetMapMode(MM_HIMETRIC);
    SIZE sz{512, 512};
    dc.DPtoLP(&sz);
    m_wCurMetricX = static_cast<WORD>(std::abs(sz.cx));
    m_wCurMetricY = static_cast<WORD>(std::abs(sz.cy));
    // The stored metric is filled only while it is 0, so a value set earlier survives a new
    // measurement.
    if (m_wMetricX == 0)
        m_wMetricX = m_wCurMetricX;
    if (m_wMetricY == 0)
        m_wMetricY = m_wCurMetricY;
}

// ---------------------------------------------------------------- window

void CTableCtrl::DrawCells(CDC* pDC)
{
    for (CTableCell* p : m_layout.m_cells) {
        // Hidden cells are left out only in run mode; in design mode they get frame and content
        // like the others.
        if (!p->IsHidden() || !m_bRuntime)
            p->DrawFrame(pDC);
        if (p->IsHidden() && m_bRuntime)
            continue;
        p->Draw(pDC);
    }
}

void CTableCtrl::OnPaint()
{
    // CPaintDC has to be built even when nothing is drawn, since it validates the window;
    // otherwise WM_PAINT would come again and again.
    CPaintDC dc(this);
    CRect rc;
    GetClientRect(&rc);
    OnDraw(&dc, rc, rc);
    // The cell a drag is over carries a dotted mark.
    if (m_pDropMark) {
        CRect r(m_pDropMark->m_rect);
        // m_rect is in form coordinates, and adding the scroll offset makes it a client rectangle.
        // DrawFocusRect inverts pixels, so the mark is drawn only after OnDraw has painted.
        r.OffsetRect(m_layout.m_nScrollX, m_layout.m_nScrollY);
        r.DeflateRect(1, 1);
        dc.DrawFocusRect(&r);
    }
}

// A release over the cell that was pressed (and is visible) clicks that
// cell; anywhere else the form. Its code runs first, then the event.
void CTableCtrl::OnRunClick(CTableCell* pCell, const char* pszEvent)
{
    const bool bDblClick = std::strcmp(pszEvent, "DblClick") == 0;
    CString name;
    // A double click skips the press-point test. An empty name makes FireEventCode fall back to
    // the form's code. The name is a copy, so the event still has it if the code deletes the cell.
    if (pCell && !pCell->IsHidden() && (bDblClick || pCell->HitTest(m_layout.m_ptDown.x, m_layout.m_ptDown.y)))
        name = pCell->m_sName;
    FireEventCode(pszEvent, name);
    if (bDblClick)
        FireCellDblClick(name);
    else
        FireCellClick(name);
}

LRESULT CTableCtrl::WindowProc(UINT message, WPARAM wParam, LPARAM lParam)
{
    LRESULT routed = 0;
    if (RouteInput(message, wParam, lParam, &routed))
        return routed;
    switch (message) {
    case WM_PAINT: OnPaint(); return 0;
    // Nonzero reports the background as erased, so Windows does not wipe it before OnDraw paints,
    // which would flicker.
    case WM_ERASEBKGND: return 1;
    case WM_SETFOCUS:
        if (m_bRuntime && m_layout.m_pFocusCell)
            m_layout.m_pFocusCell->OnControlSetFocus();
        break;
    // Inside a dialog this keeps Tab, Enter and the arrow keys coming to the control rather than
    // moving between the dialog's controls.
    case WM_GETDLGCODE: return DLGC_WANTALLKEYS;
    case WM_DESTROY:
        // The form goes first, so that its "Unload" code still finds the
        // engine; the engine lives as long as the window and its host
        // objects (the control itself among them) are released with it.
        ResetForm(FALSE);
        RevokeDropTarget();
        if (m_pTipWnd)
            m_pTipWnd->HideTip();
        if (m_pScript)
            m_pScript->RemoveAllObjects();
        m_pScript.reset();
        m_bDocumentAdded = FALSE;
        break;
    case FORM_MSG_GETFORM: return OnPrintDataMessage(wParam, GetDispatchNumber());
    default: break;
    }
    const LRESULT r = COleControl::WindowProc(message, wParam, lParam);
    // The base class handles WM_CREATE first; a result of -1 means the window could not be
    // created, and nothing is registered for it.
    if (message == WM_CREATE && r != -1) {
        RegisterDropTarget();
        AddDocumentObject();
        MeasureScreen();
        if (m_lReadyState != READYSTATE_COMPLETE)
            OnFormCreated(FALSE);
    }
    return r;
}

// The form control's cell-facing part: the cells in tab order, the run-mode
// focus order and navigation, scrolling a cell into view, the form's script
// engine with the cells' and the form's event code, the form's events, and
// the window messages that reach the cells in run mode.
#include "TableCtrl.h"

#include <algorithm>
#include <cstring>

#include "CellMaskEdit.h"
#include "FormTipWnd.h"
#include "MxDispArgs.h"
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
    v.bstrVal = SysAllocStringByteLen(p, static_cast<UINT>(std::strlen(p)));
    return v;
}

void ClearArgs(VARIANT* args, UINT n)
{
    for (UINT i = 0; i < n; ++i)
        VariantClear(&args[i]);
}

bool TakesFocusOrder(const CTableCell* c)
{
    return !(c->m_dwOptions & (CELLOPT_READONLY | CELLOPT_HIDDEN)) && c->m_byKind != CELLKIND_PICTURE;
}

// Focus order: tab order (unsigned), then top, then left.
bool FocusLess(const CTableCell* a, const CTableCell* b)
{
    if (a->m_nOrder != b->m_nOrder)
        return a->m_nOrder < b->m_nOrder;
    if (a->m_rect.top != b->m_rect.top)
        return a->m_rect.top < b->m_rect.top;
    return a->m_rect.left < b->m_rect.left;
}

bool NoFocus(const CTableCell* c) { return (c->m_dwOptions & CELLOPT_NOFOCUS) != 0; }

// ---- dispatch members used by scripts through "Document" ----

CTableCtrl& Ctrl(mx::CDispatchObject& self) { return static_cast<CTableCtrl&>(self); }

HRESULT GetRuntime(mx::CDispatchObject& self, mx::DispCall& c) { return mx::RetBool(c, Ctrl(self).GetRuntimeState() != FALSE); }

HRESULT PutRuntime(mx::CDispatchObject& self, mx::DispCall& c)
{
    Ctrl(self).SetRuntimeState(mx::ArgBool(c, 0) ? TRUE : FALSE);
    return S_OK;
}

HRESULT GetCellContent(mx::CDispatchObject& self, mx::DispCall& c)
{
    CTableCell* pCell = Ctrl(self).FindCell(mx::ArgText(c, 0).c_str());
    return mx::RetText(c, pCell ? pCell->GetContent(static_cast<UINT>(mx::ArgLong(c, 1))).str() : std::string());
}

HRESULT SetCellContent(mx::CDispatchObject& self, mx::DispCall& c)
{
    CTableCell* pCell = Ctrl(self).FindCell(mx::ArgText(c, 0).c_str());
    if (!pCell)
        return mx::RetLong(c, 1);
    pCell->SetContent(CString(mx::ArgText(c, 1)), static_cast<UINT>(mx::ArgLong(c, 2)));
    pCell->Invalidate();
    return mx::RetLong(c, 0);
}

HRESULT AddObjectThunk(mx::CDispatchObject& self, mx::DispCall& c)
{
    IDispatch* p = c.args[1].vt == VT_DISPATCH ? c.args[1].pdispVal : nullptr;
    return mx::RetBool(c, Ctrl(self).AddObjectToScript(mx::ArgText(c, 0).c_str(), p) != FALSE);
}

HRESULT RunMxScriptThunk(mx::CDispatchObject& self, mx::DispCall& c)
{
    return mx::RetBool(c, Ctrl(self).RunMxScript(mx::ArgText(c, 0).c_str()) != 0);
}

HRESULT SetCellFocusThunk(mx::CDispatchObject& self, mx::DispCall& c)
{
    CTableCtrl& ctrl = Ctrl(self);
    if (!ctrl.GetRuntimeState())
        return mx::RetBool(c, false);
    const std::string name = mx::ArgText(c, 0);
    CTableCell* pCell = ctrl.FindCell(name.c_str());
    if (pCell && (pCell == ctrl.GetFocusCell() || pCell->IsReadOnly()))
        return mx::RetBool(c, false);
    if (!pCell && !ctrl.GetFocusCell())
        return mx::RetBool(c, false);
    return mx::RetBool(c, ctrl.ChangeFocus(pCell) != FALSE);
}

constexpr WORD G = DISPATCH_PROPERTYGET;
constexpr WORD P = DISPATCH_PROPERTYPUT;
constexpr WORD M = DISPATCH_METHOD;

const mx::DispMember kFormMembers[] = {
    {"RuntimeState", 2, G, VT_BOOL, &GetRuntime, {}, 0},
    {"RuntimeState", 2, P, VT_EMPTY, &PutRuntime, {VT_BOOL}, 0},
    {"GetCellContent", 7, M, VT_BSTR, &GetCellContent, {VT_BSTR, VT_I4}, 0},
    {"SetCellContent", 8, M, VT_I4, &SetCellContent, {VT_BSTR, VT_BSTR, VT_I4}, 0},
    {"SetCellFocus", 47, M, VT_BOOL, &SetCellFocusThunk, {VT_BSTR}, 0},
    {"AddObjectToScript", 57, M, VT_BOOL, &AddObjectThunk, {VT_BSTR, VT_DISPATCH}, 0},
    {"RunMxScript", 58, M, VT_BOOL, &RunMxScriptThunk, {VT_BSTR}, 0},
};

const mx::DispTable kFormTable = MX_DISP_TABLE(kFormMembers, COleControl::StockDispTable());

}  // namespace

CTableCtrl::CTableCtrl() : m_layout(this), m_clrBack(::GetSysColor(COLOR_WINDOW)), m_pScript(std::make_unique<CScriptEngine>(ScriptBuild::Form))
{
    for (const char* name : g_formEvents)
        m_formCode[name] = "";
    mx::InstallScriptWindows(*m_pScript);
}

CTableCtrl::~CTableCtrl()
{
    m_layout.DeleteAll();
    delete m_pDropList;
    delete m_pTipWnd;
    delete m_pEdit;
    if (m_pScript)
        m_pScript->RemoveAllObjects();
}

const mx::DispTable* CTableCtrl::GetClassDispTable() { return &kFormTable; }
const mx::DispTable* CTableCtrl::GetDispTable() const { return &kFormTable; }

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
    pNew->Attach(this);
    m_layout.ReplaceCell(pOld, pNew);
}

void CTableCtrl::DeleteAllCells() { m_layout.DeleteAllCells(); }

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
        if (nOrder != 0 && nOrder != 0xFFFF && p->m_nOrder == nOrder) {
            if (bShowMessage)
                ::MessageBox(GetSafeHwnd(), "这一Tab顺序号已经指定给了另外一个单元格。\n请选择一个新的Tab顺序号！", nullptr, MB_OK);
            return FALSE;
        }
    }
    if (m_variables.count(name))
        return refuseName();
    return TRUE;
}

void CTableCtrl::GetEventNames(std::vector<CString>& names, int nKind)
{
    const bool bForm = (nKind & 0x8000) != 0 || nKind > 6;
    for (const char* name : bForm ? g_formEvents : g_cellEvents) {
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
        if (m_pEdit && m_pEdit->GetSafeHwnd())
            m_pEdit->ShowWindow(SW_HIDE);
    }
    if (GetSafeHwnd())
        Invalidate();
}

void CTableCtrl::EnterRunMode()
{
    m_layout.m_selection.clear();
    BuildFocusOrder();
    m_layout.m_radioCells.clear();
    for (CTableCell* p : m_layout.m_focusOrder)
        if (p->m_byKind == CELLKIND_CHECK && (p->m_dwStyle & 0x0F) == 3)
            m_layout.m_radioCells.push_back(p);
}

void CTableCtrl::LeaveRunMode()
{
    m_layout.m_selection.clear();
    EndFocusEdit();
    m_layout.m_pFocusCell = nullptr;
    m_layout.m_focusOrder.clear();
    m_layout.m_nFocusIndex = 0;
}

void CTableCtrl::BuildFocusOrder()
{
    m_layout.m_focusOrder.clear();
    for (CTableCell* p : m_layout.m_cells)
        if (TakesFocusOrder(p))
            m_layout.m_focusOrder.push_back(p);
    std::stable_sort(m_layout.m_focusOrder.begin(), m_layout.m_focusOrder.end(), FocusLess);
    m_layout.m_nFocusIndex = 0;
}

void CTableCtrl::UpdateFocusOrder(CTableCell* pCell)
{
    if (!pCell) {
        BuildFocusOrder();
        auto it = std::find(m_layout.m_focusOrder.begin(), m_layout.m_focusOrder.end(), m_layout.m_pFocusCell);
        m_layout.m_nFocusIndex = it == m_layout.m_focusOrder.end() ? 0 : static_cast<int>(it - m_layout.m_focusOrder.begin());
        return;
    }
    auto it = std::find(m_layout.m_focusOrder.begin(), m_layout.m_focusOrder.end(), pCell);
    if (!TakesFocusOrder(pCell)) {
        if (it == m_layout.m_focusOrder.end())
            return;
        const int pos = static_cast<int>(it - m_layout.m_focusOrder.begin());
        m_layout.m_focusOrder.erase(it);
        if (pCell == m_layout.m_pFocusCell || pos == m_layout.m_nFocusIndex) {
            m_layout.m_nFocusIndex = 0;
            m_layout.m_pFocusCell = nullptr;
        } else if (pos < m_layout.m_nFocusIndex) {
            --m_layout.m_nFocusIndex;
        }
        if (m_layout.m_nFocusIndex >= static_cast<int>(m_layout.m_focusOrder.size()))
            m_layout.m_nFocusIndex = 0;
        return;
    }
    if (it == m_layout.m_focusOrder.end()) {
        m_layout.m_focusOrder.push_back(pCell);
        std::stable_sort(m_layout.m_focusOrder.begin(), m_layout.m_focusOrder.end(), FocusLess);
        auto f = std::find(m_layout.m_focusOrder.begin(), m_layout.m_focusOrder.end(), m_layout.m_pFocusCell);
        m_layout.m_nFocusIndex = f == m_layout.m_focusOrder.end() ? 0 : static_cast<int>(f - m_layout.m_focusOrder.begin());
    }
}

void CTableCtrl::SetFocusCell(CTableCell* pCell)
{
    auto it = std::find(m_layout.m_focusOrder.begin(), m_layout.m_focusOrder.end(), pCell);
    if (it != m_layout.m_focusOrder.end()) {
        m_layout.m_pFocusCell = pCell;
        m_layout.m_nFocusIndex = static_cast<int>(it - m_layout.m_focusOrder.begin());
        return;
    }
    m_layout.m_nFocusIndex = 0;
    m_layout.m_pFocusCell = m_layout.m_focusOrder.empty() ? nullptr : m_layout.m_focusOrder.front();
}

void CTableCtrl::EndFocusEdit()
{
    if (m_layout.m_pFocusCell) {
        m_layout.m_pFocusCell->LeaveFocus();
        m_layout.m_pFocusCell = nullptr;
    }
}

CTableCell* CTableCtrl::NextCell(WPARAM nCode) const
{
    const int n = static_cast<int>(m_layout.m_focusOrder.size());
    if (n == 0)
        return nullptr;
    const int start = std::clamp(m_layout.m_nFocusIndex, 0, n - 1);
    if (nCode == NCO_UP || nCode == NCO_DOWN) {
        if (!m_layout.m_pFocusCell)
            return nullptr;
        const CTableCell* from = m_layout.m_pFocusCell;
        // Search on from each winner that takes no focus; each step moves
        // strictly up or down, so the walk ends.
        for (int guard = 0; guard <= n; ++guard) {
            CTableCell* best = nullptr;
            for (CTableCell* c : m_layout.m_focusOrder) {
                if (c == from)
                    continue;
                const bool overlaps = c->m_rect.left < from->m_rect.right && from->m_rect.left < c->m_rect.right;
                if (!overlaps)
                    continue;
                if (nCode == NCO_UP) {
                    if (c->m_rect.bottom > from->m_rect.top)
                        continue;
                    if (!best || c->m_rect.bottom > best->m_rect.bottom ||
                        (c->m_rect.bottom == best->m_rect.bottom && c->m_rect.left > best->m_rect.left))
                        best = c;
                } else {
                    if (c->m_rect.top < from->m_rect.bottom)
                        continue;
                    if (!best || c->m_rect.top < best->m_rect.top ||
                        (c->m_rect.top == best->m_rect.top && c->m_rect.left < best->m_rect.left))
                        best = c;
                }
            }
            if (!best || !NoFocus(best))
                return best;
            from = best;
        }
        return nullptr;
    }
    const int step = (nCode == NCO_TABBACK || nCode == NCO_LEFT) ? -1 : 1;
    int i = start;
    for (int k = 0; k < n; ++k) {
        i = (i + step + n) % n;
        if (i == start && m_layout.m_pFocusCell)
            return nullptr;
        if (!NoFocus(m_layout.m_focusOrder[i]))
            return m_layout.m_focusOrder[i];
    }
    return nullptr;
}

BOOL CTableCtrl::ChangeFocus(CTableCell* pCell)
{
    CTableCell* pOld = m_layout.m_pFocusCell;
    const CString prev = pOld ? pOld->m_sName : CString();
    const CString next = pCell ? pCell->m_sName : CString();
    if (!FireSelChanging(prev, next))
        return FALSE;
    if (pOld) {
        if (!pOld->LeaveFocus())
            return FALSE;
        m_layout.m_pFocusCell = nullptr;
    }
    if (pCell)
        pCell->OnSetFocus();
    FireSelChanged(prev, next);
    return TRUE;
}

int CTableCtrl::MoveFocus(WPARAM nCode)
{
    const int n = static_cast<int>(m_layout.m_focusOrder.size());
    if (n > 0 && m_layout.m_nFocusIndex == n - 1) {
        if (m_dwFormOptions & 0x01) {
            if (m_layout.m_pFocusCell && !m_layout.m_pFocusCell->LeaveFocus())
                return 0;
            m_layout.m_pFocusCell = nullptr;
            if (CWnd* pParent = GetParent())
                pParent->SendMessage(WM_NEXTDLGCTL, 0, 0);
            return 0;
        }
        if (!m_bTabRepetition)
            return 0;
    }
    CTableCell* pTarget = NextCell(nCode);
    if (!pTarget || pTarget == m_layout.m_pFocusCell)
        return 0;
    CTableCell* pOld = m_layout.m_pFocusCell;
    if (!FireSelChanging(pOld ? pOld->m_sName.GetString() : "", pTarget->m_sName))
        return 1;
    if (pOld) {
        if (!pOld->LeaveFocus())
            return 0;
        m_layout.m_pFocusCell = nullptr;
    }
    pTarget->OnSetFocus();
    FireSelChanged(pOld ? pOld->m_sName.GetString() : "", pTarget->m_sName);
    return 1;
}

void CTableCtrl::EnsureVisible(CTableCell* pCell)
{
    if (!pCell || !GetSafeHwnd())
        return;
    CRect client;
    GetClientRect(&client);
    CRect r(pCell->m_rect);
    r.OffsetRect(m_layout.m_nScrollX, m_layout.m_nScrollY);
    if (r.left >= client.left && r.top >= client.top && r.right <= client.right && r.bottom <= client.bottom)
        return;
    const int oldX = m_layout.m_nScrollX, oldY = m_layout.m_nScrollY;
    if (r.left < client.left)
        m_layout.m_nScrollX += client.left - r.left;
    else if (r.left >= client.right)
        m_layout.m_nScrollX -= r.right - client.right;
    if (r.bottom > client.bottom)
        m_layout.m_nScrollY -= r.bottom - client.bottom;
    else if (r.bottom <= client.top)
        m_layout.m_nScrollY += client.top - r.top;
    if (oldX == m_layout.m_nScrollX && oldY == m_layout.m_nScrollY)
        return;
    SetScrollPos(SB_HORZ, -m_layout.m_nScrollX, TRUE);
    SetScrollPos(SB_VERT, -m_layout.m_nScrollY, TRUE);
    Invalidate();
}

CTableCell* CTableCtrl::CellAt(int x, int y, BOOL bFocusOrderOnly) const
{
    for (CTableCell* p : bFocusOrderOnly ? m_layout.m_focusOrder : m_layout.m_cells)
        if (p->HitTest(x, y))
            return p;
    return nullptr;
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
    VARIANT_BOOL bCan = VARIANT_TRUE;
    VARIANT a[3] = {VariantText(pszPrev), VariantText(pszNext), {}};
    VariantInit(&a[2]);
    a[2].vt = VT_BYREF | VT_BOOL;
    a[2].pboolVal = &bCan;
    FireEvent(DISPID_FORM_SELCHANGING, a, 3);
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
    dc.SetMapMode(MM_HIMETRIC);
    SIZE sz{512, 512};
    dc.DPtoLP(&sz);
    m_wCurMetricX = static_cast<WORD>(std::abs(sz.cx));
    m_wCurMetricY = static_cast<WORD>(std::abs(sz.cy));
    if (m_wMetricX == 0)
        m_wMetricX = m_wCurMetricX;
    if (m_wMetricY == 0)
        m_wMetricY = m_wCurMetricY;
}

// ---------------------------------------------------------------- window

void CTableCtrl::DrawCells(CDC* pDC)
{
    for (CTableCell* p : m_layout.m_cells) {
        if (!p->IsHidden() || !m_bRuntime)
            p->DrawFrame(pDC);
        if (p->IsHidden() && m_bRuntime)
            continue;
        p->Draw(pDC);
    }
}

void CTableCtrl::OnPaint()
{
    CPaintDC dc(this);
    CRect rc;
    GetClientRect(&rc);
    dc.FillSolidRect(&rc, m_clrBack);
    dc.SetWindowOrg(-m_layout.m_nScrollX, -m_layout.m_nScrollY);
    DrawCells(&dc);
}

void CTableCtrl::OnRunLButtonDown(UINT nFlags, int x, int y)
{
    CTableCell* pTarget = CellAt(x, y, TRUE);
    if (!pTarget)
        return;
    if (pTarget == m_layout.m_pFocusCell) {
        pTarget->OnLButtonDown(nFlags, x, y);
        return;
    }
    if (pTarget->IsReadOnly())
        return;
    if (ChangeFocus(pTarget) && m_layout.m_pFocusCell == pTarget)
        pTarget->OnLButtonDown(nFlags, x, y);
}

// A release over the cell that was pressed (and is visible) clicks that
// cell; anywhere else the form. Its code runs first, then the event.
void CTableCtrl::OnRunClick(CTableCell* pCell, const char* pszEvent)
{
    const bool bDblClick = std::strcmp(pszEvent, "DblClick") == 0;
    CString name;
    if (pCell && !pCell->IsHidden() && (bDblClick || pCell->HitTest(m_layout.m_ptDown.x, m_layout.m_ptDown.y)))
        name = pCell->m_sName;
    FireEventCode(pszEvent, name);
    if (bDblClick)
        FireCellDblClick(name);
    else
        FireCellClick(name);
}

void CTableCtrl::OnRunKeyDown(UINT nChar, UINT nRepCnt, UINT nFlags)
{
    if (m_layout.m_pFocusCell) {
        m_layout.m_pFocusCell->OnKeyDown(nChar, nRepCnt, nFlags);
        return;
    }
    const bool bShift = ::GetKeyState(VK_SHIFT) < 0;
    WPARAM dir = 0;
    switch (nChar) {
    case VK_TAB:
    case VK_RIGHT: dir = bShift ? NCO_LEFT : NCO_RIGHT; break;
    case VK_LEFT: dir = bShift ? NCO_RIGHT : NCO_LEFT; break;
    case VK_UP: dir = bShift ? NCO_DOWN : NCO_UP; break;
    case VK_DOWN: dir = bShift ? NCO_UP : NCO_DOWN; break;
    default: return;
    }
    PostMessage(FORM_MSG_MOVEFOCUS, dir, 0);
}

LRESULT CTableCtrl::WindowProc(UINT message, WPARAM wParam, LPARAM lParam)
{
    const int x = GET_X_LPARAM(lParam) - m_layout.m_nScrollX;
    const int y = GET_Y_LPARAM(lParam) - m_layout.m_nScrollY;
    switch (message) {
    case WM_PAINT: OnPaint(); return 0;
    case WM_ERASEBKGND: return 1;
    case WM_SETFOCUS:
        if (m_bRuntime && m_layout.m_pFocusCell)
            m_layout.m_pFocusCell->OnControlSetFocus();
        break;
    case WM_GETDLGCODE: return DLGC_WANTALLKEYS;
    case WM_DESTROY:
        // The engine lives as long as the window; its host objects (the
        // control itself among them) are released with it.
        if (m_pTipWnd)
            m_pTipWnd->HideTip();
        if (m_pScript)
            m_pScript->RemoveAllObjects();
        m_pScript.reset();
        m_bDocumentAdded = FALSE;
        break;
    case FORM_MSG_MOVEFOCUS:
        if (m_bRuntime)
            MoveFocus(wParam);
        return 0;
    case WM_LBUTTONDOWN:
        m_layout.m_ptDown = CPoint(x, y);
        if (m_bRuntime)
            OnRunLButtonDown(static_cast<UINT>(wParam), x, y);
        break;
    case WM_LBUTTONUP:
        if (m_bRuntime) {
            CTableCell* p = CellAt(x, y, FALSE);
            if (p)
                p->OnLButtonUp(static_cast<UINT>(wParam), x, y);
            OnRunClick(p, "Click");
        }
        break;
    case WM_LBUTTONDBLCLK:
        if (m_bRuntime)
            OnRunClick(CellAt(x, y, FALSE), "DblClick");
        break;
    case WM_RBUTTONDOWN:
        if (m_bRuntime) {
            if (CTableCell* p = CellAt(x, y, FALSE))
                p->OnRButtonDown(static_cast<UINT>(wParam), x, y);
        }
        break;
    case WM_RBUTTONUP:
        if (m_bRuntime) {
            if (CTableCell* p = CellAt(x, y, FALSE))
                p->OnRButtonUp(static_cast<UINT>(wParam), x, y);
        }
        break;
    case WM_MOUSEMOVE:
        if (m_bRuntime) {
            if (CTableCell* p = CellAt(x, y, FALSE))
                p->OnMouseMove(static_cast<UINT>(wParam), x, y);
            if (m_layout.m_pFocusCell)
                m_layout.m_pFocusCell->OnMouseMove(static_cast<UINT>(wParam), x, y);
        }
        break;
    case WM_KEYDOWN:
        if (m_bRuntime)
            OnRunKeyDown(static_cast<UINT>(wParam), LOWORD(lParam), HIWORD(lParam));
        break;
    case WM_KEYUP:
        if (m_bRuntime && m_layout.m_pFocusCell)
            m_layout.m_pFocusCell->OnKeyUp(static_cast<UINT>(wParam), LOWORD(lParam), HIWORD(lParam));
        break;
    case WM_CHAR:
        if (m_bRuntime && !m_bReadOnly && m_layout.m_pFocusCell && !m_layout.m_pFocusCell->IsReadOnly() && !m_layout.m_pFocusCell->IsHidden())
            m_layout.m_pFocusCell->OnChar(static_cast<UINT>(wParam), LOWORD(lParam), HIWORD(lParam));
        break;
    default: break;
    }
    const LRESULT r = COleControl::WindowProc(message, wParam, lParam);
    if (message == WM_CREATE && r != -1) {
        AddDocumentObject();
        MeasureScreen();
    }
    return r;
}

// The level-code edit control's state and behaviour: the structure and its
// units, the index checks and refusals, drawing the unit cells and editing
// one unit in place in a digits-only edit box.
#include "LEdit.h"

#include <cstring>

#include "MxMessageBox.h"
#include "MxMulDiv.h"

LEdit::LEdit() = default;

LEdit::~LEdit()
{
    if (m_hEdit && ::IsWindow(m_hEdit))
        ::DestroyWindow(m_hEdit);
}

IDispatch* LEdit::CreateInstance() { return static_cast<IDispatch*>(new LEdit); }

HRESULT LEdit::Refuse(const char* pszText)
{
    m_strLastError = pszText;
    return S_FALSE;
}

HRESULT LEdit::CheckIndex(LONG lIndex)
{
    if (lIndex >= GetUnitCount())
        return Refuse("索引值太大");
    if (lIndex < 0)
        return Refuse("索引值不能是负值");
    return S_OK;
}

CRect LEdit::GetUnitRect(int i) const
{
    return i >= 0 && i < GetUnitCount() ? m_units[static_cast<size_t>(i)].rect : CRect(0, 0, 0, 0);
}

HRESULT LEdit::PutLayerCode(const char* pszCode)
{
    EndUnitEdit();
    if (!pszCode)
        return Refuse("不合法的指针");
    const CString code(pszCode);
    if (code.IsEmpty())
        return Refuse("编码的长度不能是0");
    for (int i = 0; i < code.GetLength(); ++i) {
        if (code[i] < '0' || code[i] > '9')
            return Refuse("不合法的编码");
        if (code[i] == '0')
            return Refuse("不能有0的单元");
    }
    // The structure holds one character per unit, at most 19 of them.
    if (code.GetLength() > LEDIT_MAX_UNITS)
        return Refuse("编码的长度不能超过19");

    // Units past the new count go; new ones start empty, editable and white;
    // the units kept are cut to their new lengths.
    m_units.resize(static_cast<size_t>(code.GetLength()));
    m_strStructure = code;
    for (int i = 0; i < GetUnitCount(); ++i) {
        CString& text = m_units[static_cast<size_t>(i)].strText;
        if (text.GetLength() > UnitLength(i))
            text = text.Left(UnitLength(i));
    }
    InvalidateControl();
    return S_OK;
}

HRESULT LEdit::GetUnitText(LONG lIndex, CString* pText)
{
    if (CheckIndex(lIndex) != S_OK)
        return S_FALSE;
    *pText = m_units[static_cast<size_t>(lIndex)].strText;
    return S_OK;
}

HRESULT LEdit::PutUnitText(LONG lIndex, const char* pszText)
{
    EndUnitEdit();
    if (CheckIndex(lIndex) != S_OK)
        return S_FALSE;
    const CString text(pszText);
    if (text.GetLength() != UnitLength(static_cast<int>(lIndex)))
        return S_FALSE;  // silently, as the interface has it
    m_units[static_cast<size_t>(lIndex)].strText = text;
    return S_OK;
}

HRESULT LEdit::GetReadOnly(LONG lIndex, LONG* plReadOnly)
{
    if (CheckIndex(lIndex) != S_OK)
        return S_FALSE;
    *plReadOnly = m_units[static_cast<size_t>(lIndex)].lReadOnly;
    return S_OK;
}

HRESULT LEdit::PutReadOnly(LONG lIndex, LONG lReadOnly)
{
    EndUnitEdit();
    if (CheckIndex(lIndex) != S_OK)
        return S_FALSE;
    m_units[static_cast<size_t>(lIndex)].lReadOnly = lReadOnly;
    return S_OK;
}

HRESULT LEdit::GetBkColor(LONG lIndex, COLORREF* pColor)
{
    if (CheckIndex(lIndex) != S_OK)
        return S_FALSE;
    *pColor = m_units[static_cast<size_t>(lIndex)].crBack;
    return S_OK;
}

HRESULT LEdit::PutBkColor(LONG lIndex, COLORREF color)
{
    EndUnitEdit();
    if (CheckIndex(lIndex) != S_OK)
        return S_FALSE;
    m_units[static_cast<size_t>(lIndex)].crBack = color;
    return S_OK;
}

HRESULT LEdit::SetLEditFont(const LOGFONT& lf)
{
    m_font.DeleteObject();
    m_font.CreateFontIndirect(&lf);
    return S_OK;
}

void LEdit::OnDraw(CDC* pDC, const CRect& rcBounds)
{
    pDC->Rectangle(&rcBounds);
    if (!m_font.GetSafeHandle()) {
        LOGFONT lf{};
        lf.lfHeight = -MulDiv(9, pDC->GetDeviceCaps(LOGPIXELSY), 72);
        std::strcpy(lf.lfFaceName, "宋体");
        m_font.CreateFontIndirect(&lf);
    }
    CFont* pOld = pDC->SelectObject(&m_font);
    const CSize digits = pDC->GetTextExtent("0123456789", 10);
    const int w = digits.cx / 10;
    const int c = digits.cy;

    int L = rcBounds.left + 1;
    const int T = rcBounds.top + 1;
    const int B = rcBounds.top + c + 6;
    int lastRight = rcBounds.left;  // with no units the width is 1
    CPen black;
    black.CreatePen(PS_SOLID, 1, RGB(0, 0, 0));
    const int nOldBk = pDC->SetBkMode(TRANSPARENT);
    for (Unit& u : m_units) {
        const int R = L + u.strText.GetLength() * w + 5;
        pDC->FillSolidRect(CRect(L, T, R + 1, B), u.crBack);
        u.rect = CRect(L, T + 1, R + 1, B);
        CRect rcText = u.rect;
        pDC->DrawText(u.strText, &rcText, DT_CENTER | DT_VCENTER | DT_SINGLELINE);
        CPen* pOldPen = pDC->SelectObject(&black);
        pDC->MoveTo(R + 1, rcBounds.top);
        pDC->LineTo(R + 1, B);
        pDC->SelectObject(pOldPen);
        lastRight = R + 1;
        L = R + 2;
    }
    pDC->SetBkMode(nOldBk);
    pDC->SelectObject(pOld);

    // The window takes the size of its cells, keeping its place.
    if (m_hWnd) {
        const int cx = lastRight - rcBounds.left + 1;
        const int cy = B - rcBounds.top + 1;
        CRect rcWnd;
        GetClientRect(&rcWnd);
        if (rcWnd.Width() != cx || rcWnd.Height() != cy)
            SetWindowPos(nullptr, 0, 0, cx, cy, SWP_NOMOVE | SWP_NOZORDER | SWP_NOACTIVATE);
    }
}

LRESULT LEdit::EditProc(HWND hWnd, UINT message, WPARAM wParam, LPARAM lParam)
{
    auto* pThis = reinterpret_cast<LEdit*>(GetWindowLongPtr(hWnd, GWLP_USERDATA));
    if (!pThis)
        return ::DefWindowProc(hWnd, message, wParam, lParam);
    const WNDPROC pfnOld = pThis->m_pfnEditProc;
    if (message == WM_KILLFOCUS)
        pThis->EndUnitEdit();
    return CallWindowProc(pfnOld, hWnd, message, wParam, lParam);
}

void LEdit::BeginUnitEdit(int i)
{
    if (i < 0 || i >= GetUnitCount() || !m_hWnd)
        return;
    if (!m_hEdit) {
        m_hEdit = CreateWindowEx(0, "EDIT", "", WS_CHILD | WS_VISIBLE | ES_NUMBER, 0, 0, 0, 0, m_hWnd,
                                 reinterpret_cast<HMENU>(static_cast<UINT_PTR>(IDC_LEDIT_UNITEDIT)), nullptr, nullptr);
        if (!m_hEdit)
            return;
        SetWindowLongPtr(m_hEdit, GWLP_USERDATA, reinterpret_cast<LONG_PTR>(this));
        m_pfnEditProc =
            reinterpret_cast<WNDPROC>(SetWindowLongPtr(m_hEdit, GWLP_WNDPROC, reinterpret_cast<LONG_PTR>(&EditProc)));
        if (m_font.GetSafeHandle())
            ::SendMessage(m_hEdit, WM_SETFONT, reinterpret_cast<WPARAM>(m_font.GetSafeHandle()), FALSE);
    }
    EndUnitEdit();
    const Unit& u = m_units[static_cast<size_t>(i)];
    ::MoveWindow(m_hEdit, u.rect.left, u.rect.top, u.rect.Width(), u.rect.Height(), TRUE);
    ::ShowWindow(m_hEdit, SW_SHOW);
    m_nEditUnit = i;
    ::SetWindowText(m_hEdit, u.strText);
    ::SendMessage(m_hEdit, EM_LIMITTEXT, static_cast<WPARAM>(u.strText.GetLength()), 0);
    ::SendMessage(m_hEdit, EM_SETSEL, 0, -1);
    ::SendMessage(m_hEdit, EM_SCROLLCARET, 0, 0);
    ::SetFocus(m_hEdit);
}

void LEdit::EndUnitEdit()
{
    if (!m_hEdit || m_nEditUnit < 0)
        return;
    const int i = m_nEditUnit;
    m_nEditUnit = -1;  // the box below may take the focus away again
    char buf[256] = {};
    ::GetWindowText(m_hEdit, buf, sizeof buf);
    const CString text(buf);
    if (i < GetUnitCount()) {
        if (text.GetLength() == UnitLength(i))
            m_units[static_cast<size_t>(i)].strText = text;
        else
            ::MessageBox(m_hEdit, "长度不正确", "系统", MB_OK | MB_ICONINFORMATION);
    }
    ::ShowWindow(m_hEdit, SW_HIDE);
}

LRESULT LEdit::WindowProc(UINT message, WPARAM wParam, LPARAM lParam)
{
    switch (message) {
    case WM_PAINT: {
        CPaintDC dc(this);
        CRect rc;
        GetClientRect(&rc);
        OnDraw(&dc, rc);
        return 0;
    }
    case WM_LBUTTONDOWN:
        EndUnitEdit();
        break;
    case WM_DESTROY:
        // The edit box goes with the window; a unit edit open now is dropped.
        m_nEditUnit = -1;
        if (m_hEdit)
            ::DestroyWindow(m_hEdit);
        m_hEdit = nullptr;
        break;
    case WM_LBUTTONDBLCLK: {
        const CPoint pt(GET_X_LPARAM(lParam), GET_Y_LPARAM(lParam));
        for (int i = 0; i < GetUnitCount(); ++i) {
            const Unit& u = m_units[static_cast<size_t>(i)];
            if (u.rect.PtInRect(pt) && u.lReadOnly == 0) {
                BeginUnitEdit(i);
                break;
            }
        }
        return 0;
    }
    default:
        break;
    }
    return COleControl::WindowProc(message, wParam, lParam);
}

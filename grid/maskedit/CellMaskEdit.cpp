// The editor window over the engine: messages of the edit control come in,
// the engine's requests go out as edit messages, and the clipboard is read and
// written as CF_TEXT in the system code page.
#include "CellMaskEdit.h"

#include <cstring>

#include "MxGlobalMem.h"

IMPLEMENT_DYNAMIC(CCellMaskEdit, CEdit)

// The reflected WM_CTLCOLOR: the edit paints with its own colours.
#define ON_WM_CTLCOLOR_REFLECT_CELL()                                                                             \
    {WM_CTLCOLOR, 0, 0, 0, AfxSig_reflect,                                                                        \
     AFX_MX_FN(c.result = reinterpret_cast<LRESULT>(p->CtlColor(CDC::FromHandle(reinterpret_cast<HDC>(c.wParam)), \
                                                                AfxCurrentCtlColor())))},

BEGIN_MESSAGE_MAP(CCellMaskEdit, CEdit)
ON_CONTROL_REFLECT(EN_UPDATE, OnUpdate)
ON_WM_CHAR()
ON_WM_KEYDOWN()
ON_WM_KILLFOCUS()
ON_WM_CTLCOLOR_REFLECT_CELL()
ON_MESSAGE(WM_PASTE, OnPasteMessage)
END_MESSAGE_MAP()

CCellMaskEdit::CCellMaskEdit(const MaskEditRow& row) : CMaskEditEngine(*static_cast<CMaskEditSite*>(this), row)
{
    m_brushBack.CreateSolidBrush(m_crBack);
}

CCellMaskEdit::~CCellMaskEdit()
{
    if (m_hWnd)
        DestroyWindow();
}

BOOL CCellMaskEdit::CreateEditor(CWnd* pParent, UINT nID)
{
    m_pGrid = pParent;
    const RECT rc{0, 0, 0, 0};
    return Create(CELLMASKEDIT_STYLE, rc, pParent, nID);
}

void CCellMaskEdit::ApplyColorsAndFont()
{
    m_brushBack.DeleteObject();
    m_brushBack.CreateSolidBrush(m_crBack);
    if (m_fontEdit.GetSafeHandle())
        SetFont(&m_fontEdit, TRUE);
    SendMessage(EM_SETMARGINS, EC_LEFTMARGIN | EC_RIGHTMARGIN, 0);
}

HBRUSH CCellMaskEdit::CtlColor(CDC* pDC, UINT)
{
    pDC->SetBkColor(m_crBack);
    pDC->SetTextColor(m_crText);
    return static_cast<HBRUSH>(m_brushBack.GetSafeHandle());
}

// ---- messages -------------------------------------------------------------------

void CCellMaskEdit::OnChar(UINT nChar, UINT, UINT)
{
    const BOOL bCtrl = (::GetKeyState(VK_CONTROL) & 0x8000) != 0;
    if (CMaskEditEngine::OnChar(nChar, bCtrl))
        Default();
}

void CCellMaskEdit::OnKeyDown(UINT nChar, UINT, UINT nFlags)
{
    if (nChar == VK_INSERT && !(::GetKeyState(VK_SHIFT) & 0x8000) && !(::GetKeyState(VK_CONTROL) & 0x8000))
        m_bOverwrite = !m_bOverwrite;
    const BOOL bCtrl = (::GetKeyState(VK_CONTROL) & 0x8000) != 0;
    const BOOL bShift = (::GetKeyState(VK_SHIFT) & 0x8000) != 0;
    if (CMaskEditEngine::OnKeyDown(nChar, nFlags, bCtrl, bShift) && m_hWnd)
        Default();
}

void CCellMaskEdit::OnKillFocus(CWnd* pNewWnd)
{
    const CWnd* pOwner = m_pGrid ? m_pGrid : GetParent();
    if ((!pNewWnd || !pOwner || pNewWnd->m_hWnd != pOwner->m_hWnd) && m_onFocusLost)
        m_onFocusLost();
    if (m_hWnd)
        Default();
}

void CCellMaskEdit::OnUpdate() { CMaskEditEngine::OnUpdate(); }

LRESULT CCellMaskEdit::OnPasteMessage(WPARAM, LPARAM) { return CMaskEditEngine::OnPaste(); }

// ---- the surface ------------------------------------------------------------------

CString CCellMaskEdit::GetWindowText() const
{
    CString s;
    CWnd::GetWindowText(s);
    return s;
}

void CCellMaskEdit::SetWindowText(const CString& strText) { CWnd::SetWindowText(strText); }

void CCellMaskEdit::GetSel(int& nStart, int& nEnd) const { CEdit::GetSel(nStart, nEnd); }

void CCellMaskEdit::SetSel(int nStart, int nEnd) { CEdit::SetSel(nStart, nEnd); }

void CCellMaskEdit::ScrollCaret() { SendMessage(EM_SCROLLCARET); }

void CCellMaskEdit::SetRedraw(BOOL bRedraw)
{
    SendMessage(WM_SETREDRAW, bRedraw);
    if (bRedraw)
        Invalidate(TRUE);
}

void CCellMaskEdit::ReplaceSel(const CString& strText) { CEdit::ReplaceSel(strText); }

BOOL CCellMaskEdit::IsVisible() const { return IsWindowVisible(); }

BOOL CCellMaskEdit::IsMultiLine() const { return (GetStyle() & ES_MULTILINE) && GetLineCount() > 1; }

int CCellMaskEdit::GetCaretLine() const { return static_cast<int>(SendMessage(EM_LINEFROMCHAR, static_cast<WPARAM>(-1))); }

int CCellMaskEdit::GetLineCount() const { return CEdit::GetLineCount(); }

BOOL CCellMaskEdit::GetClipboardText(CString* pText)
{
    if (!::OpenClipboard(m_hWnd))
        return FALSE;
    BOOL bText = FALSE;
    if (HANDLE h = ::GetClipboardData(CF_TEXT)) {
        const SIZE_T n = ::GlobalSize(h);
        if (const char* p = static_cast<const char*>(::GlobalLock(h))) {
            *pText = CString(std::string(p, strnlen(p, n)).c_str());
            ::GlobalUnlock(h);
            bText = TRUE;
        }
    }
    ::CloseClipboard();
    return bText;
}

void CCellMaskEdit::SetClipboardText(const CString& strText)
{
    if (!::OpenClipboard(m_hWnd))
        return;
    ::EmptyClipboard();
    const SIZE_T n = static_cast<SIZE_T>(strText.GetLength()) + 1;
    if (HGLOBAL h = ::GlobalAlloc(GMEM_MOVEABLE, n)) {
        if (void* p = ::GlobalLock(h)) {
            std::memcpy(p, strText.GetString(), n);
            ::GlobalUnlock(h);
            ::SetClipboardData(CF_TEXT, h);
        } else {
            ::GlobalFree(h);
        }
    }
    ::CloseClipboard();
}

void CCellMaskEdit::KeyToParent(UINT nVirtKey, UINT nFlags)
{
    if (CWnd* p = GetParent())
        p->SendMessage(WM_KEYDOWN, nVirtKey, static_cast<LPARAM>(nFlags) << 16 | 1);
}

void CCellMaskEdit::PostToParent(UINT message, WPARAM wParam)
{
    if (CWnd* p = GetParent())
        p->PostMessage(message, wParam, 0);
}

void CCellMaskEdit::PostCharToSelf(UINT nChar) { PostMessage(WM_CHAR, nChar, 1); }

BOOL CCellMaskEdit::FireValueChanging(const CString& strOld, const CString& strNew)
{
    return m_onValueChanging ? m_onValueChanging(strOld, strNew) : TRUE;
}

void CCellMaskEdit::FireValueChanged(const CString& strOld, const CString& strNew)
{
    if (m_onValueChanged)
        m_onValueChanged(strOld, strNew);
}

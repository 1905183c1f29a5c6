// Focus, input and event code of the form cell: hit tests, taking and
// losing the input focus, the tooltip on mouse moves, the move-focus keys
// and the cell's script runner in the form's engine.
#include "FormTipWnd.h"
#include "MxWinUser.h"
#include "ScriptEngine.h"
#include "TableCell.h"
#include "TableCtrl.h"

// The right and bottom sides are outside, so cells that share an edge never both claim a point:
// with left 10 and right 50, x = 10 hits and x = 50 misses.
BOOL CTableCell::HitTest(int x, int y) { return x >= m_rect.left && x < m_rect.right && y >= m_rect.top && y < m_rect.bottom; }

// Later tests win: corner over bottom edge over right edge.
WORD CTableCell::HitTestEdge(int x, int y) const
{
    WORD code = CELLEDGE_NONE;
    // Each edge is a band four pixels wide, two on either side of the line. With m_rect.right at
    // 50 it takes x from 48 to 51, so part of the band lies outside HitTest's area.
    if (x >= m_rect.right - 2 && x < m_rect.right + 2 && y >= m_rect.top && y < m_rect.bottom)
        code = CELLEDGE_RIGHT;
    if (y >= m_rect.bottom - 2 && y < m_rect.bottom + 2 && x >= m_rect.left && x < m_rect.right)
        code = CELLEDGE_BOTTOM;
    if (x >= m_rect.right - 2 && x < m_rect.right + 2 && y >= m_rect.bottom - 2 && y < m_rect.bottom + 2)
        code = CELLEDGE_CORNER;
    return code;
}

void CTableCell::OnSetFocus()
{
    if (!m_pCtrl)
        return;
    // Scrolling comes before the early return, so a cell that already has the focus is still
    // brought into view when it is given the focus again; only the events are skipped.
    m_pCtrl->EnsureVisible(this);
    if (IsFocusCell() || IsHidden())
        return;
    // The form learns its new focus cell before the script event and then the host event run.
    m_pCtrl->SetFocusCell(this);
    m_pCtrl->FireEventCode("SetFocus");
    m_pCtrl->FireSetFocus(m_sName);
}

short CTableCell::OnKillFocus()
{
    if (IsHidden() || !m_pCtrl)
        return 0;
    m_pCtrl->FireEventCode("KillFocus");
    m_pCtrl->FireKillFocus(m_sName);
    return 0;
}

void CTableCell::OnMouseMove(UINT, int x, int y)
{
    if (!m_pCtrl || !(m_dwOptions & CELLOPT_SHOWTIP) || IsFocusCell())
        return;
    CFormTipWnd* pTip = m_pCtrl->GetTipWnd();
    if (!pTip)
        return;
    CRect r(m_rect);
    // m_rect and the mouse point are both shifted by the same scroll amounts, so the point keeps
    // its place relative to the rectangle given to the tip window.
    r.OffsetRect(m_pCtrl->m_layout.m_nScrollX, m_pCtrl->m_layout.m_nScrollY);
    pTip->ShowTip(CPoint(x + m_pCtrl->m_layout.m_nScrollX, y + m_pCtrl->m_layout.m_nScrollY), r, m_sTipText);
}

void CTableCell::OnKeyDown(UINT, UINT, UINT)
{
    if (m_pCtrl)
        m_pCtrl->EnsureVisible(this);
}

// Answers TRUE for a key that moves the focus, even when there is no window to post to, and FALSE
// for other keys. The move is posted, not sent, so it happens after the current key handler has
// returned.
BOOL CTableCell::PostMoveFocus(UINT nChar)
{
    WPARAM dir = 0;
    switch (nChar) {
    // GetKeyState is negative while the key is down, so Shift+Tab goes left.
    case VK_TAB: dir = (::GetKeyState(VK_SHIFT) < 0) ? NCO_LEFT : NCO_RIGHT; break;
    case VK_LEFT: dir = NCO_LEFT; break;
    case VK_UP: dir = NCO_UP; break;
    case VK_RIGHT: dir = NCO_RIGHT; break;
    case VK_DOWN: dir = NCO_DOWN; break;
    default: return FALSE;
    }
    if (m_pCtrl && m_pCtrl->GetSafeHwnd())
        m_pCtrl->PostMessage(FORM_MSG_MOVEFOCUS, dir, 0);
    return TRUE;
}

int CTableCell::RunEventCode(const char* pszEvent)
{
    if (!(m_dwOptions & CELLOPT_RUNSCRIPT) || !IsRunMode())
        return 0;
    // find is used instead of the index operator, which would add an empty entry for each event
    // that has no code.
    auto it = m_mapCode.find(pszEvent);
    if (it == m_mapCode.end())
        return 0;
    CString code = it->second;
    code.TrimLeft();
    code.TrimRight();
    CScriptEngine* pScript = m_pCtrl->GetScript();
    if (code.IsEmpty() || !pScript)
        return 0;
    pScript->AppendScript(code, TRUE);
    return pScript->Run(0);
}

void CTableCell::FillCodeMap(CCellCodeMap& pageMap)
{
    std::vector<CString> names;
    CTableCtrl::GetEventNames(names, m_byKind);
    // Indexing m_mapCode adds an empty entry for an event without code, so the page gets every
    // event name of this kind. RunEventCode treats such an empty text as no code.
    for (const CString& name : names)
        pageMap[name] = m_mapCode[name];
}

// Only the events the page holds change; code set for other events (such as
// "ValueChanging" through SetCellCode) stays.
void CTableCell::ApplyCodeMap(const CCellCodeMap& pageMap)
{
    for (const auto& [name, text] : pageMap) {
        CString code = text;
        code.TrimLeft();
        code.TrimRight();
        // Blank code removes the entry: a text of only spaces and line breaks trims to nothing.
        if (code.IsEmpty())
            m_mapCode.erase(name);
        else
            m_mapCode[name] = code;
    }
}

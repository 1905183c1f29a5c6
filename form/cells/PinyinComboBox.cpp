// The drop-down window of the combo cells: owner drawing from its own lists,
// its colours, narrowing by typed initials, the keys that move the focus or
// step the list, and a changed choice reported through the form.
#include "PinyinComboBox.h"

#include "ComboCell.h"
#include "TableCtrl.h"

// Shared by all boxes, as it only has to last for one synchronous SendMessage. OnKeyDown sets it
// and sends an arrow to its own window; the nested OnKeyDown sees it, skips the focus moves,
// clears it and returns TRUE, after which WindowProc steps the selection.
BOOL CPinyinComboBox::s_bSelfKey = FALSE;

namespace {

constexpr int kItemHeight = 20;

CString IndexText(int n)
{
    CString s;
    s.Format("%d", n);
    return s;
}

}  // namespace

void CPinyinComboBox::ApplyColorsAndFont()
{
    // The old brush has to go before a new one can be attached to the same object. New colours
    // from SetColors reach the edit part and list background only through this call, because
    // OnChildNotify reuses an existing brush.
    m_brBack.DeleteObject();
    m_brBack.CreateSolidBrush(m_crBack);
    // Without a window there is nothing to hand the font to, but the brush is still made.
    if (m_hWnd && m_pFont)
        SetFont(m_pFont, TRUE);
    if (m_hWnd)
        Invalidate();
}

void CPinyinComboBox::BuildInitials()
{
    // Entry i here belongs to entry i of m_arrAll, so this must run again whenever that list
    // changes.
    m_arrInitials.RemoveAll();
    for (int i = 0; i < m_arrAll.GetSize(); ++i)
        m_arrInitials.Add(GetInitials(m_arrAll[i]));
}

void CPinyinComboBox::ShowList(BOOL bShow)
{
    if (!m_hWnd)
        return;
    if (bShow)
        ::SetCursor(::LoadCursor(nullptr, IDC_ARROW));
    ShowDropDown(bShow);
}

void CPinyinComboBox::FilterByInitials(LPCSTR pszTyped)
{
    const CString typed = LowerTyped(pszTyped);
    ResetContent();
    m_arrShown.RemoveAll();
    // Each match is added to the window's list and to m_arrShown together, which keeps both
    // numberings equal. With initials bj, sh, bd and typed b, entries 0 and 2 become items 0 and
    // 1. An entry without initials matches only an empty text, which brings the whole list back.
    for (int i = 0; i < m_arrAll.GetSize(); ++i)
        if (MatchesInitials(i < m_arrInitials.GetSize() ? LPCSTR(m_arrInitials[i]) : "", typed)) {
            // The window's items carry no text of their own; DrawItem paints them from m_arrShown
            // by position.
            AddString("");
            m_arrShown.Add(m_arrAll[i]);
        }
}

void CPinyinComboBox::OnEditChange()
{
    if (!m_bPinyin)
        return;
    m_bTyping = TRUE;
    CString text;
    GetWindowText(text);
    const CString keep = text;
    FilterByInitials(text);
    // Emptying the list empties the edit part too: the typed text stays.
    SetEditText(keep);
    // Setting the text moves the caret, so it is put back at the end for the next typed character.
    SetEditSel(keep.GetLength(), keep.GetLength());
    // With no match left the list is closed instead of being shown empty.
    ShowList(m_arrShown.GetSize() > 0);
}

// Translates the chosen item into an index of the complete list, asks the form, and stores the
// index in the cell only after consent. WindowProc calls it directly for key steps, OnChildNotify
// for choices made in the list.
void CPinyinComboBox::OnSelChange()
{
    m_bTyping = FALSE;
    CComboCell* pCell = m_pCtrl ? m_pCell : nullptr;
    if (!pCell)
        return;
    const int nOld = pCell->m_nIndex;
    const int sel = GetCurSel();
    int nNew = -1;
    if (sel >= 0) {
        // The item number is the fallback; normally it is replaced by the first entry of m_arrAll
        // with the same text. If entries 0 and 2 are shown, choosing item 1 gives index 2. Equal
        // texts always resolve to the earliest entry.
        nNew = sel;
        for (int i = 0; i < m_arrAll.GetSize(); ++i)
            if (sel < m_arrShown.GetSize() && m_arrAll[i] == m_arrShown[sel]) {
                nNew = i;
                break;
            }
    }
    const CString sOld = IndexText(nOld), sNew = IndexText(nNew);
    m_pCtrl->FireEventCode("ValueChanging");
    // The handler can refuse by a false result, so m_nIndex must not change before this call.
    if (m_pCtrl->FireValueChanging(pCell->m_sName, sOld, sNew)) {
        pCell->m_nIndex = nNew;
        SetEditText(sel >= 0 && sel < m_arrShown.GetSize() ? LPCSTR(m_arrShown[sel]) : "");
        m_pCtrl->FireEventCode("ValueChanged");
        m_pCtrl->FireValueChanged(pCell->m_sName, sOld, sNew);
        return;
    }
    // Refused: the old choice comes back.
    if (nOld < 0 || nOld >= m_arrAll.GetSize()) {
        // The old index names no entry, as with -1 for no choice, so both selection and text are
        // emptied.
        SetCurSel(-1);
        SetEditText("");
        return;
    }
    int back = 0;
    for (int i = 0; i < m_arrShown.GetSize(); ++i)
        if (m_arrShown[i] == m_arrAll[nOld]) {
            back = i;
            break;
        }
    SetCurSel(back);
    SetEditText(back < m_arrShown.GetSize() ? LPCSTR(m_arrShown[back]) : "");
}

void CPinyinComboBox::SetEditText(LPCSTR pszText)
{
    // The low two style bits hold the combo box type, and CBS_DROPDOWNLIST is the value 3, so they
    // are compared as a number and not tested as flags.
    if (m_hWnd && (GetStyle() & 3) != CBS_DROPDOWNLIST)
        SetWindowText(pszText);
}

void CPinyinComboBox::MoveFocus(UINT nDirection)
{
    if (CWnd* pForm = GetParent())
        pForm->PostMessage(FORM_MSG_MOVEFOCUS, nDirection, 0);
}

BOOL CPinyinComboBox::OnKeyDown(UINT nChar, UINT nRepCnt, UINT)
{
    // While the list is open its keys belong to the list, and an arrow the box sent itself must
    // not move the focus.
    if (!GetDroppedState() && !s_bSelfKey) {
        const bool shift = ::GetKeyState(VK_SHIFT) < 0;
        switch (nChar) {
        case VK_TAB:
        case VK_RETURN: MoveFocus(shift ? VK_LEFT : VK_RIGHT); return FALSE;
        case VK_LEFT:
        case VK_RIGHT: {
            const DWORD sel = GetEditSel();
            CString text;
            GetWindowText(text);
            const int start = LOWORD(sel), end = HIWORD(sel);
            const bool unreadable = static_cast<int>(sel) == CB_ERR;
            // The arrow leaves the box only if nothing is selected and the caret is at that end.
            // In "abc" the right arrow leaves with the caret at 3, but at 2 it just moves the
            // caret. A box without an edit part answers CB_ERR, and the arrow leaves at once.
            const bool atEdge = start == end && (nChar == VK_LEFT ? start == 0 : end >= text.GetLength());
            if (unreadable || atEdge) {
                MoveFocus(nChar);
                return FALSE;
            }
            return TRUE;
        }
        case VK_UP:
        case VK_DOWN: MoveFocus(nChar); return FALSE;
        default: break;
        }
    }
    // Used up here, so that the flag covers one key-down only.
    s_bSelfKey = FALSE;
    if (nChar == 187 || nChar == 189) {
        // = and - step through the items without opening the list.
        s_bSelfKey = TRUE;
        // The equals key steps down and the minus key steps up.
        const UINT arrow = nChar == 187 ? VK_DOWN : VK_UP;
        SendMessage(WM_KEYDOWN, arrow, static_cast<LPARAM>(nRepCnt | 0x09500000u));
        s_bSelfKey = FALSE;
        return FALSE;
    }
    return TRUE;
}

void CPinyinComboBox::HandleChar(UINT nChar, UINT nRepCnt, UINT nFlags)
{
    if (m_pCtrl)
        if (CTableCell* pCell = m_pCtrl->GetFocusCell())
            m_pCtrl->ScrollCellIntoView(pCell);
    // The message parameter is rebuilt from its parts, with the repeat count in the low word and
    // the flags in the high word.
    DefWindowProc(WM_CHAR, nChar, static_cast<LPARAM>(nRepCnt | (nFlags << 16)));
}

LRESULT CPinyinComboBox::WindowProc(UINT message, WPARAM wParam, LPARAM lParam)
{
    if (message == WM_KEYDOWN) {
        if (!OnKeyDown(static_cast<UINT>(wParam), LOWORD(lParam), HIWORD(lParam)))
            return 0;
        // The arrows the box sent itself step the selection as the list would.
        if (s_bSelfKey || wParam == VK_DOWN || wParam == VK_UP) {
            const int n = GetCount();
            if (n > 0 && !GetDroppedState()) {
                const int cur = GetCurSel();
                // Stops at both ends: with three items, down at item 2 stays there and no event is
                // fired. From no selection, -1, either arrow goes to item 0.
                const int next = wParam == VK_DOWN ? (cur < n - 1 ? cur + 1 : cur) : (cur > 0 ? cur - 1 : 0);
                if (next != cur) {
                    SetCurSel(next);
                    // SetCurSel sends no selection notice, so the change has to be reported by
                    // hand.
                    OnSelChange();
                }
                return 0;
            }
        }
    }
    if (message == WM_CHAR && m_pCtrl)
        if (CTableCell* pCell = m_pCtrl->GetFocusCell())
            m_pCtrl->ScrollCellIntoView(pCell);
    return CComboBox::WindowProc(message, wParam, lParam);
}

// Handles the notices the parent passes back to the box. The messages treated here are marked as
// done with a result of TRUE, and the others go to the base class.
BOOL CPinyinComboBox::OnChildNotify(UINT message, WPARAM wParam, LPARAM lParam, LRESULT* pResult)
{
    switch (message) {
    case WM_DRAWITEM: DrawItem(reinterpret_cast<LPDRAWITEMSTRUCT>(lParam)); break;
    case WM_MEASUREITEM: MeasureItem(reinterpret_cast<LPMEASUREITEMSTRUCT>(lParam)); break;
    case WM_COMMAND:
        if (HIWORD(wParam) == CBN_EDITCHANGE)
            OnEditChange();
        else if (HIWORD(wParam) == CBN_SELCHANGE)
            OnSelChange();
        else
            return CComboBox::OnChildNotify(message, wParam, lParam, pResult);
        break;
    case WM_CTLCOLOREDIT:
    case WM_CTLCOLORLISTBOX: {
        CDC* dc = CDC::FromHandle(reinterpret_cast<HDC>(wParam));
        dc->SetBkColor(m_crBack);
        dc->SetTextColor(m_crText);
        // Made on demand if the colours are asked for before ApplyColorsAndFont has run.
        if (!m_brBack.GetSafeHandle())
            m_brBack.CreateSolidBrush(m_crBack);
        if (pResult)
            *pResult = reinterpret_cast<LRESULT>(m_brBack.GetSafeHandle());
        // Returns here because the result must remain the brush handle; the common ending would
        // overwrite it with TRUE.
        return TRUE;
    }
    default: return CComboBox::OnChildNotify(message, wParam, lParam, pResult);
    }
    if (pResult)
        *pResult = TRUE;
    return TRUE;
}

void CPinyinComboBox::MeasureItem(LPMEASUREITEMSTRUCT lpMeasureItemStruct) { lpMeasureItemStruct->itemHeight = kItemHeight; }

void CPinyinComboBox::DrawItem(LPDRAWITEMSTRUCT dis)
{
    const int item = static_cast<int>(dis->itemID);
    // An empty box is drawn with item number -1, which names no entry.
    if (item < 0 || item >= m_arrShown.GetSize())
        return;
    CDC* dc = CDC::FromHandle(dis->hDC);
    CFont* oldFont = m_pFont ? dc->SelectObject(m_pFont) : nullptr;
    const int oldMode = dc->SetBkMode(TRANSPARENT);
    auto paint = [&](CRect rc, bool selected) {
        dc->FillSolidRect(&rc, selected ? ::GetSysColor(COLOR_ACTIVECAPTION) : m_crBack);
        dc->SetTextColor(selected ? ::GetSysColor(COLOR_CAPTIONTEXT) : m_crText);
        dc->DrawText(m_arrShown[item], -1, &rc, DT_SINGLELINE | DT_VCENTER | DT_NOPREFIX);
        if (selected)
            dc->DrawFocusRect(&rc);
    };
    CRect rc(dis->rcItem);
    rc.left += 2;
    paint(rc, (dis->itemState & ODS_SELECTED) != 0);
    // The edit part is painted a second time over its full rectangle and without the highlight, so
    // it does not look selected.
    if (dis->itemState & ODS_COMBOBOXEDIT)
        paint(CRect(dis->rcItem), false);
    dc->SetBkMode(oldMode);
    if (oldFont)
        dc->SelectObject(oldFont);
}

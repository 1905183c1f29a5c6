// The combo cell: its list text and the two arrays parsed from it, the
// content options over list, index and data, the shared drop-down window
// placed over the cell while it has the focus, drawing with its button and
// group mark, printing, the record and the combo page transfer.
#include "ComboCell.h"

#include <algorithm>

#include "MxCodePage.h"
#include "MxWinUser.h"
#include "PinyinComboBox.h"
#include "TableCtrl.h"

namespace {

CTableCell* CreateCombo(CTableCtrl* pCtrl, int nId, const CString& strContent, const RECT& rect)
{
    return new CComboCell(pCtrl, nId, strContent, rect);
}

CTableCell* CopyCombo(const CTableCell& src, int nMode) { return new CComboCell(src, nMode); }

// Registered during static initialisation, so the form can create and copy this kind through the
// two functions.
const CCellKindRegistrar g_comboKind({CELLKIND_COMBO, "组合框", &CreateCombo, &CopyCombo});

CString Number(int n)
{
    CString s;
    s.Format("%d", n);
    return s;
}

// The comparison is exact and the first match wins, so of two equal items the second can never be
// found by its text. Answers -1 when there is none.
int IndexOf(const CStringArray& arr, const CString& s)
{
    for (int i = 0; i < arr.GetSize(); ++i)
        if (arr[i] == s)
            return i;
    return -1;
}

COLORREF Shade(COLORREF cr, int n)
{
    // Each channel is limited to 0 to 255, so a light face cannot wrap round to a dark one: 240 +
    // 64 gives 255, not 48.
    auto ch = [n](int c) { return std::clamp(c + n, 0, 255); };
    return RGB(ch(GetRValue(cr)), ch(GetGValue(cr)), ch(GetBValue(cr)));
}

}  // namespace

CComboCell::CComboCell(CTableCtrl* pCtrl, int nId, const CString& strContent, const RECT& rect)
    : CTableCell(pCtrl, nId, strContent, rect)
{
    m_crBack = 0xB6B6B6;
    m_crText = 0;
    // The face of the drop button is kept in this field, as Draw shows.
    m_crOblique45 = ::GetSysColor(COLOR_BTNFACE);
    m_byKind = CELLKIND_COMBO;
}

// A copy keeps what a combo source has, style and parsed list included.
CComboCell::CComboCell(const CTableCell& src, int nMode) : CTableCell(src, nMode)
{
    if (src.m_byKind == CELLKIND_COMBO) {
        const auto& c = static_cast<const CComboCell&>(src);
        m_dwStyle = c.m_dwStyle;
        // SetList fills the text and data arrays from the source's list text, and the search after
        // it needs those arrays to find the current item.
        SetList(c.m_sList);
        if (!m_sContent.IsEmpty())
            FindText(m_arrText, m_sContent);
    } else {
        // The oblique-45 field is the drop button's face here; another
        // kind's diagonal colour (the window text, mostly) made it a black
        // block that hid the group mark.
        m_crOblique45 = ::GetSysColor(COLOR_BTNFACE);
    }
    m_byKind = CELLKIND_COMBO;
}

CComboCell::~CComboCell()
{
    // The drop-down window belongs to the form and can outlive this cell, so it is not deleted
    // here; it must only forget its pointer to the cell.
    if (m_pCombo)
        m_pCombo->SetOwnerCell(nullptr, nullptr);
}

CTableCell* CComboCell::Clone(int nMode) { return new CComboCell(*this, nMode); }

// ---------------------------------------------------------------- the list

void CComboCell::ParseList(const CString& strList)
{
    // Items are appended and the arrays are not cleared: SetList empties them first, while the add
    // option of SetContent relies on the old items staying.
    const std::string_view s(LPCSTR(strList), static_cast<size_t>(strList.GetLength()));
    size_t at = 0;
    while (at < s.size()) {
        size_t end = at;
        // NextChar steps by whole characters, so a character of several bytes is not split.
        while (end < s.size() && s[end] != '\r' && s[end] != '\n')
            end = mx::NextChar(s, end);
        const std::string_view line = s.substr(at, end - at);
        at = end;
        // A run of line breaks is skipped as one, so "\r\n" ends a single line and blank lines
        // make no items.
        while (at < s.size() && (s[at] == '\r' || s[at] == '\n'))
            ++at;
        // Happens only when the text begins with a line break.
        if (line.empty())
            continue;
        // The last tab separates text from data: "A\tB\tC" becomes the text "A\tB" with the data
        // "C". A line without a tab gets empty data, so both arrays keep the same length and one
        // index serves both.
        const size_t tab = mx::ReverseFindChar(line, '\t');
        if (tab == std::string_view::npos) {
            m_arrText.Add(CString(std::string(line).c_str()));
            m_arrData.Add(CString());
        } else {
            m_arrText.Add(CString(std::string(line.substr(0, tab)).c_str()));
            m_arrData.Add(CString(std::string(line.substr(tab + 1)).c_str()));
        }
    }
}

// Replaces the list and its arrays but leaves m_nIndex and m_sContent as they were; the caller has
// to bring them into line with the new items.
void CComboCell::SetList(const CString& strList)
{
    m_sList = strList;
    m_arrText.RemoveAll();
    m_arrData.RemoveAll();
    ParseList(strList);
}

BOOL CComboCell::FindText(const CStringArray& arr, const CString& strText)
{
    const int i = IndexOf(arr, strText);
    // On a miss m_nIndex keeps its old value, so a caller that wants -1 must set it beforehand, as
    // Serialize does.
    if (i < 0)
        return FALSE;
    m_nIndex = i;
    return TRUE;
}

// True while the cell holds the shared window, that window exists and the form's focus is here.
// Content calls then go to the window as well as to the fields.
BOOL CComboCell::IsEditing() const { return m_pCombo && m_pCombo->GetSafeHwnd() && IsFocusCell(); }

// With nFirst 0 the window's list is rebuilt; with a higher value the items from there on are
// appended to those already shown.
void CComboCell::FillDropList(int nFirst)
{
    if (!m_pCombo || !m_pCombo->GetSafeHwnd())
        return;
    if (nFirst == 0) {
        m_pCombo->ResetContent();
        m_pCombo->m_arrShown.RemoveAll();
        m_pCombo->m_arrAll.RemoveAll();
    }
    CClientDC dc(m_pCombo);
    CFont* pOld = dc.SelectObject(&m_font);
    int widest = 0;
    for (int i = std::max(nFirst, 0); i < m_arrText.GetSize(); ++i) {
        // The window gets an empty string per item and the texts go into m_arrShown and m_arrAll,
        // so item n of the window must stay entry n of m_arrShown.
        m_pCombo->AddString("");
        m_pCombo->m_arrShown.Add(m_arrText[i]);
        m_pCombo->m_arrAll.Add(m_arrText[i]);
        widest = std::max(widest, static_cast<int>(dc.GetTextExtent(m_arrText[i]).cx));
    }
    dc.SelectObject(pOld);
    // Called once the texts are in the window's arrays, after the loop and not for each item.
    m_pCombo->BuildInitials();
    // The width of a scroll bar is added, so the bar does not cover the end of the widest text.
    if (m_dwStyle & COMBOSTYLE_WIDELIST)
        m_pCombo->SendMessage(CB_SETDROPPEDWIDTH, static_cast<WPARAM>(widest + ::GetSystemMetrics(SM_CXVSCROLL)));
}

int CComboCell::WindowIndex() const
{
    const int sel = m_pCombo->GetCurSel();
    // GetCurSel answers -1 when nothing is selected.
    if (sel < 0 || sel >= m_pCombo->m_arrShown.GetSize())
        return -1;
    // The window may show a narrowed list: its item is found in the whole list.
    const int i = IndexOf(m_arrText, m_pCombo->m_arrShown[sel]);
    return i >= 0 ? i : sel;
}

void CComboCell::SetWindowIndex()
{
    if (!IsEditing())
        return;
    // An index outside the list gives an empty text, which normally matches no item; SetCurSel(-1)
    // then clears the selection. The position is looked up in m_arrShown because the window may
    // show only part of the list.
    const CString text = m_nIndex >= 0 && m_nIndex < m_arrText.GetSize() ? m_arrText[m_nIndex] : CString();
    m_pCombo->SetCurSel(IndexOf(m_pCombo->m_arrShown, text));
}

// ---------------------------------------------------------------- content

CString CComboCell::GetContent(UINT nOption)
{
    const bool editing = IsEditing();
    switch (nOption) {
    case CCO_NORMAL:
        // While the user can type, the live text of the window is the content; m_sContent follows
        // only in TakeSelection, when the focus is lost.
        if (editing && (m_dwStyle & COMBOSTYLE_INPUT)) {
            CString s;
            m_pCombo->GetWindowText(s);
            return s;
        }
        if (editing) {
            // Reading has a side effect here: m_nIndex is brought up to date with the window's
            // selection.
            m_nIndex = WindowIndex();
            return m_nIndex >= 0 && m_nIndex < m_arrText.GetSize() ? m_arrText[m_nIndex] : CString();
        }
        return m_sContent;
    case CCO_COMBOBOX_DATA:
    case CCO_COMBOBOX_INDEX:
        if (editing)
            m_nIndex = WindowIndex();
        if (nOption == CCO_COMBOBOX_INDEX)
            return Number(m_nIndex);
        // With no selected item, index -1, the data is empty.
        return m_nIndex >= 0 && m_nIndex < m_arrData.GetSize() ? m_arrData[m_nIndex] : CString();
    case CCO_COMBOBOX_LIST: return m_sList;
    default: return CTableCell::GetContent(nOption);
    }
}

BOOL CComboCell::SetContent(const CString& strText, UINT nOption)
{
    switch (nOption) {
    case CCO_NORMAL:
        // An input combo accepts any text, and one that is not in the list leaves the index at -1.
        // A plain drop-down list answers FALSE for such a text and changes nothing.
        if (m_dwStyle & COMBOSTYLE_INPUT) {
            m_nIndex = IndexOf(m_arrText, strText);
            m_sContent = strText;
            if (IsEditing()) {
                // Setting the selection also replaces the edit text, so the typed text has to be
                // written after it.
                SetWindowIndex();
                m_pCombo->SetEditText(m_sContent);
            }
        } else {
            const int i = IndexOf(m_arrText, strText);
            if (i < 0)
                return FALSE;
            m_nIndex = i;
            m_sContent = strText;
            SetWindowIndex();
        }
        break;
    case CCO_COMBOBOX_DATA: {
        // The first item with equal data is taken. Items without a tab have empty data, so an
        // empty text selects the first of them.
        const int i = IndexOf(m_arrData, strText);
        if (i < 0)
            return FALSE;
        m_nIndex = i;
        SetWindowIndex();
        m_sContent = m_arrText[i];
        break;
    }
    case CCO_COMBOBOX_INDEX: {
        const int v = atoi(strText);
        // Valid indexes run from 0 to the item count less one; others are refused before anything
        // changes.
        if (v < 0 || v >= m_arrData.GetSize())
            return FALSE;
        m_nIndex = v;
        m_sContent = m_arrText[v];
        SetWindowIndex();
        break;
    }
    case CCO_COMBOBOX_LIST:
        SetList(strText);
        // The window is refilled from the arrays, so SetList has to run first.
        if (IsEditing())
            FillDropList(0);
        m_sContent.Empty();
        m_nIndex = -1;
        break;
    case CCO_COMBOBOX_ADD: {
        // The count is taken before ParseList adds to it: with 3 items and 2 new ones,
        // FillDropList(3) appends only items 3 and 4.
        const int nFormer = m_arrText.GetSize();
        // On an empty list this leaves a line break at the start, which ParseList skips when the
        // whole text is parsed again.
        m_sList += "\r\n";
        m_sList += strText;
        ParseList(strText);
        if (IsEditing())
            FillDropList(nFormer);
        break;
    }
    default: return CTableCell::SetContent(strText, nOption);
    }
    // Reached only when the value was accepted; refused values have already returned FALSE, and
    // other options went to the base class.
    OnContentChanged();
    Invalidate();
    return TRUE;
}

// ---------------------------------------------------------------- focus and input

void CComboCell::OnSetFocus()
{
    CTableCell::OnSetFocus();
    // A read-only cell still takes the form's focus and fires its events through the base call,
    // but gets no edit window.
    if (IsReadOnly() || IsHidden() || !m_pCtrl || !m_pCtrl->GetSafeHwnd())
        return;
    // The form keeps one drop-down for its combo cells. It is made when first needed and lent to
    // the cell that has the focus.
    if (!m_pCtrl->m_pDropList)
        m_pCtrl->m_pDropList = new CPinyinComboBox;
    m_pCombo = static_cast<CPinyinComboBox*>(m_pCtrl->m_pDropList);
    // Whether a combo box has an edit field is fixed when its window is created, so the window is
    // built anew for each cell that takes the focus.
    if (m_pCombo->GetSafeHwnd())
        m_pCombo->DestroyWindow();
    const DWORD type = (m_dwStyle & COMBOSTYLE_INPUT) ? CBS_DROPDOWN : CBS_DROPDOWNLIST;
    if (!m_pCombo->Create(WS_CHILD | WS_BORDER | WS_VSCROLL | CBS_AUTOHSCROLL | CBS_OWNERDRAWFIXED | type, CRect(0, 0, 0, 0), m_pCtrl,
                          IDC_FORM_DROPLIST)) {
        // Without a window the pointer must not stay set, so the cell goes on as one that is not
        // being edited.
        m_pCombo = nullptr;
        return;
    }
    m_pCombo->SetOwnerCell(this, m_pCtrl);
    m_pCombo->SetPinyin((m_dwStyle & COMBOSTYLE_PINYIN) != 0);
    m_pCombo->SetColors(m_crBack, m_crText);
    // The font object may still hold the font of an earlier focus and has to be freed before it
    // can be created again. It must be ready before FillDropList, which measures the texts with
    // it.
    m_font.DeleteObject();
    m_font.CreateFontIndirect(&m_lfFont);
    m_pCombo->SetItemFont(&m_font);
    m_pCombo->ApplyColorsAndFont();
    // TakeSelection reports ValueChanged only if this flag is on when the focus leaves.
    m_pCombo->SetTyping(FALSE);
    FillDropList(0);
    SetWindowIndex();
    CRect r = GetContentRect();
    r.OffsetRect(m_pCtrl->m_layout.m_nScrollX, m_pCtrl->m_layout.m_nScrollY);
    // The height given to a combo box includes its opened list, so DroppedHeight is passed instead
    // of the cell's own height.
    m_pCombo->MoveWindow(r.left, r.top, r.Width(), DroppedHeight(r.Height()), FALSE);
    // Item -1 stands for the closed field, not a list row. A cell 22 high gives 16, and very low
    // cells are held at 1.
    m_pCombo->SendMessage(CB_SETITEMHEIGHT, static_cast<WPARAM>(-1), std::max(r.Height() - 6, 1));
    m_pCombo->ShowWindow(SW_SHOW);
    m_pCombo->SetFocus();
    // Written after the selection, so a content that is not in the list still appears in the edit
    // field.
    m_pCombo->SetEditText(m_sContent);
    if (m_dwStyle & COMBOSTYLE_AUTODROP)
        m_pCombo->ShowList(TRUE);
}

void CComboCell::TakeSelection()
{
    m_pCombo->ShowList(FALSE);
    m_pCombo->ShowWindow(SW_HIDE);
    // The old index is kept for the event, since m_nIndex is overwritten below.
    const int nOld = m_nIndex;
    const int sel = m_pCombo->GetCurSel();
    // Nothing selected means the text was typed or is empty, so it is read from the edit field.
    if (sel < 0)
        m_pCombo->GetWindowText(m_sContent);
    else if (sel < m_pCombo->m_arrShown.GetSize())
        m_sContent = m_pCombo->m_arrShown[sel];
    // The index counts in the whole list, also when the window showed a
    // narrowed one; a typed text that equals an item takes that item.
    m_nIndex = IndexOf(m_arrText, m_sContent);
    // If the text is not in the list but an item was selected, its position in the window is used.
    if (m_nIndex < 0 && sel >= 0)
        m_nIndex = sel;
    if (!m_pCombo->IsTyping() || !m_pCtrl)
        return;
    // The event carries an item number if the text is in the list, and otherwise the text itself:
    // choosing the third item reports "2", typing an unlisted word reports that word.
    const int found = IndexOf(m_pCombo->m_arrAll, m_sContent);
    CString sNew = Number(found);
    if (found < 0) {
        // At most 127 characters of the typed text.
        const std::string_view s = static_cast<LPCSTR>(m_sContent);
        size_t end = 0;
        // The count is in characters and end is in bytes, so the cut never falls inside a
        // character of several bytes.
        for (int n = 0; n < 127 && end < s.size(); ++n)
            end = mx::NextChar(s, end);
        sNew = CString(std::string(s.substr(0, end)).c_str());
    }
    m_pCtrl->FireEventCode("ValueChanged");
    m_pCtrl->FireValueChanged(m_sName, Number(nOld), sNew);
}

short CComboCell::OnKillFocus()
{
    if (m_pCombo) {
        // The selection is taken while the window is still attached and before the base class
        // fires KillFocus, so handlers of that event find the new content. The window is only
        // hidden and stays with the form.
        if (m_pCombo->GetSafeHwnd())
            TakeSelection();
        m_pCombo->SetOwnerCell(nullptr, nullptr);
        m_pCombo = nullptr;
    }
    return CTableCell::OnKillFocus();
}

void CComboCell::OnKeyDown(UINT nChar, UINT nRepCnt, UINT nFlags)
{
    CTableCell::OnKeyDown(nChar, nRepCnt, nFlags);
    // Rebuilds the key message: the repeat count fills the low word of lParam and the flags the
    // high word.
    if (m_pCombo && m_pCombo->GetSafeHwnd())
        m_pCombo->SendMessage(WM_KEYDOWN, nChar, static_cast<LPARAM>(nRepCnt | (nFlags << 16)));
}

void CComboCell::OnChar(UINT nChar, UINT nRepCnt, UINT nFlags)
{
    if (m_pCombo && m_pCombo->GetSafeHwnd())
        m_pCombo->HandleChar(nChar, nRepCnt, nFlags);
}

// ---------------------------------------------------------------- drawing

void CComboCell::Draw(CDC* pDC)
{
    WORD wDisplay = 0;
    if (WantsDesignView(&wDisplay)) {
        DrawDesignView(pDC, wDisplay);
        return;
    }
    CRect R = GetContentRect();
    R.DeflateRect(1, 1);
    CFont font;
    font.CreateFontIndirect(&m_lfFont);
    CFont* pOld = pDC->SelectObject(&font);
    pDC->SetBkMode(TRANSPARENT);
    pDC->SetTextColor(m_crText);
    DrawCellText(pDC, m_sContent, R, GetLabelFormat(FALSE));
    pDC->SelectObject(pOld);
    if (m_dwStyle & COMBOSTYLE_BUTTON) {
        // The face colour is the oblique-45 field: a combo draws no diagonals.
        const COLORREF face = m_crOblique45;
        CRect b(R.right - 16, R.top - 1, R.right - 1, R.bottom);
        // Two rings, the outer one with the stronger contrast, are light at the top and left and
        // dark at the bottom and right, which makes the button look raised. Of its 15 pixels in
        // width, 11 are left for the face.
        for (int amount : {64, 32}) {
            pDC->FillSolidRect(b.left, b.top, b.Width(), 1, Shade(face, amount));
            pDC->FillSolidRect(b.left, b.top, 1, b.Height(), Shade(face, amount));
            pDC->FillSolidRect(b.left, b.bottom - 1, b.Width(), 1, Shade(face, -amount));
            pDC->FillSolidRect(b.right - 1, b.top, 1, b.Height(), Shade(face, -amount));
            b.DeflateRect(1, 1);
        }
        pDC->FillSolidRect(&b, face);
    }
    if (m_dwStyle & COMBOSTYLE_GROUPMARK) {
        const int cx = R.right - 9;
        const int base = (R.bottom - R.top) / 2 + R.top + 2;
        // Four rows form a triangle pointing down: d = 0 draws its tip, 1 pixel wide at base, and
        // d = 3 its top row, 7 pixels wide and 3 pixels higher.
        for (int d = 0; d <= 3; ++d)
            pDC->FillSolidRect(cx - d, base - d, 2 * d + 1, 1, m_crOblique135);
    }
    // While this cell holds the form's drop-down, each redraw checks that the window still lies
    // over the cell, for instance after scrolling. It is moved only if its corner differs, and its
    // size is left alone.
    if (m_pCombo && m_pCtrl && m_pCombo == m_pCtrl->m_pDropList && m_pCombo->GetSafeHwnd()) {
        CRect r = GetContentRect();
        r.OffsetRect(m_pCtrl->m_layout.m_nScrollX, m_pCtrl->m_layout.m_nScrollY);
        CRect now;
        m_pCombo->GetWindowRect(&now);
        m_pCtrl->ScreenToClient(&now);
        if (now.TopLeft() != r.TopLeft())
            m_pCombo->SetWindowPos(nullptr, r.left, r.top, 0, 0, SWP_NOSIZE | SWP_NOZORDER);
    }
}

void CComboCell::Print(CDC* pDC)
{
    PrintPattern(pDC, 4, 1, [this](CDC* pPrintDC, const CRect& rect) { DrawCellText(pPrintDC, m_sContent, rect, GetLabelFormat(FALSE)); });
}

// ---------------------------------------------------------------- the record

void CComboCell::Serialize(CFormArchive& ar)
{
    // The list text directly follows the common part, and reading must keep that order. The index
    // is not written as a field of its own here.
    if (ar.IsStoring()) {
        WriteCommon(ar);
        ar.WriteString(m_sList);
        return;
    }
    CommonRecord rec;
    ReadCommon(ar, &rec);
    // The list is read before ApplyCommon changes the cell, so both parts are in hand by then.
    const CString list = ar.ReadString("combo list");
    ApplyCommon(rec);
    SetList(list);
    // FindText leaves the index alone on a miss, so it starts at -1; the content then decides the
    // item.
    m_nIndex = -1;
    if (!m_sContent.IsEmpty())
        FindText(m_arrText, m_sContent);
}

// ---------------------------------------------------------------- the combo page

void CComboCell::FillComboPage(ComboPageValues& v) const
{
    v.sList = m_sList;
    v.dwStyle = m_dwStyle & COMBOSTYLE_ALL;
}

void CComboCell::ApplyComboPage(const ComboPageValues& v, const DWORD* pChange)
{
    // The arrays follow a new list at once, so the next drop-down shows it.
    if (!pChange)
        SetList(v.sList);
    else if (*pChange & CMPC_LIST) {
        SetList(v.sList);
        // A list changed through the change word clears the content, while the path without a
        // change word keeps it. The index is then looked up again for either case.
        m_sContent.Empty();
    }
    if (IndexOf(m_arrText, m_sContent) != m_nIndex)
        m_nIndex = IndexOf(m_arrText, m_sContent);
    // Only the bits in COMBOSTYLE_ALL come from the page; the other bits of m_dwStyle are kept.
    // The style is written whatever the change word says.
    m_dwStyle = (m_dwStyle & ~COMBOSTYLE_ALL) | (v.dwStyle & COMBOSTYLE_ALL);
}

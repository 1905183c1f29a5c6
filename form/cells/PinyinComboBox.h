// CPinyinComboBox, the shared drop-down window of the form's combo cells: an
// owner-drawn combo box that draws its items from its own lists, narrows the
// list by the pinyin initials the user types, reports a changed choice as
// ValueChanging/ValueChanged through the form, and moves the focus on keys.
#pragma once

#include "CString.h"
#include "Controls.h"
#include "DC.h"
#include "MxArray.h"

class CTableCtrl;
class CComboCell;

class MX_API CPinyinComboBox : public CComboBox
{
public:
    CPinyinComboBox() = default;
    ~CPinyinComboBox() override = default;

    // ---- for the combo cell ----
    // The combo cell the box edits now and its form (events, scripts, focus
    // moves); nullptr when no cell edits.
    void SetOwnerCell(CComboCell* pCell, CTableCtrl* pCtrl)
    {
        m_pCell = pCell;
        m_pCtrl = pCtrl;
    }
    void SetPinyin(BOOL bPinyin) { m_bPinyin = bPinyin; }
    BOOL GetPinyin() const { return m_bPinyin; }
    void SetColors(COLORREF crBack, COLORREF crText)
    {
        m_crBack = crBack;
        m_crText = crText;
    }
    COLORREF GetBackColor() const { return m_crBack; }
    COLORREF GetTextColor() const { return m_crText; }
    // The font handed to the window (not owned; the cell keeps it alive).
    void SetItemFont(CFont* pFont) { m_pFont = pFont; }
    // Makes the background brush anew and hands the font to the window.
    void ApplyColorsAndFont();
    // The initials of every entry of all items, in lower case.
    void BuildInitials();
    void ShowList(BOOL bShow);
    BOOL IsTyping() const { return m_bTyping; }
    void SetTyping(BOOL bTyping) { m_bTyping = bTyping; }
    // Narrows the shown items to the entries whose initials begin with the
    // typed text (lowered), in the order of all items.
    void FilterByInitials(LPCSTR pszTyped);
    // The text of the edit part; a drop-down list has none (its items'
    // own texts are empty, so a text would select one of them).
    void SetEditText(LPCSTR pszText);
    // The character handler: the focus cell scrolled fully into view first.
    void HandleChar(UINT nChar, UINT nRepCnt, UINT nFlags);

    // ---- the initials ----
    // Each single-byte character stays, each Chinese character becomes its
    // pinyin initial; the result in lower case.
    static CString GetInitials(LPCSTR pszText);
    // The initial of a two-byte code (lead byte × 256 + trail byte); z for
    // codes outside GB2312 level 1.
    static char InitialOf(WORD wCode);
    static BOOL MatchesInitials(LPCSTR pszInitials, LPCSTR pszTyped);
    // The typed text as the filter compares it: at most 256 characters, lowered.
    static CString LowerTyped(LPCSTR pszTyped);

    CStringArray m_arrShown;     // the items now in the list, item i drawn from entry i
    CStringArray m_arrInitials;  // initials of every entry of m_arrAll
    CStringArray m_arrAll;       // the complete list; the cell's value indexes it

    void DrawItem(LPDRAWITEMSTRUCT lpDrawItemStruct) override;
    void MeasureItem(LPMEASUREITEMSTRUCT lpMeasureItemStruct) override;

protected:
    LRESULT WindowProc(UINT message, WPARAM wParam, LPARAM lParam) override;
    BOOL OnChildNotify(UINT message, WPARAM wParam, LPARAM lParam, LRESULT* pResult) override;

private:
    void OnEditChange();
    void OnSelChange();
    // FALSE when the key moved the focus or stepped the list and needs no default handling.
    BOOL OnKeyDown(UINT nChar, UINT nRepCnt, UINT nFlags);
    void MoveFocus(UINT nDirection);

    CComboCell* m_pCell = nullptr;
    CTableCtrl* m_pCtrl = nullptr;
    COLORREF m_crBack = 0xFA7D7D;
    COLORREF m_crText = 0x6400FF;
    CBrush m_brBack;
    CFont* m_pFont = nullptr;
    BOOL m_bPinyin = FALSE;
    BOOL m_bTyping = FALSE;

    // A key-down that the box sent to itself (the = and - keys step the list).
    static BOOL s_bSelfKey;
};

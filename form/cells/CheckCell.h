// CCheckCell, the check box kind of form cell: a cross, tick or dot mark
// with a caption beside it, toggled by the mouse or Space and reported as
// ValueChanging / ValueChanged; dot-style boxes of one group act as radio
// buttons. Its content (option 0) is "1" or "0".
#pragma once

#include "TableCell.h"

// Mark styles (low four bits of m_dwStyle) and the checked bit.
enum : DWORD {
    CHECKSTYLE_CROSS = 1,
    CHECKSTYLE_TICK = 2,
    CHECKSTYLE_DOT = 3,
    CHECKSTYLE_MASK = 0x0F,
    CHECKSTYLE_CHECKED = 0x100
};

class MX_API CCheckCell : public CTableCell
{
public:
    CCheckCell(CTableCtrl* pCtrl, int nId, const CString& strContent, const RECT& rect);
    CCheckCell(const CTableCell& src, int nMode);

    CTableCell* Clone(int nMode) override;
    void ApplySpecialSheet(CSpecSheet* pSheet, const DWORD* pChange) override;
    void FillSpecialSheet(CSpecSheet* pSheet) override;
    void OnSetFocus() override;
    short OnKillFocus() override;
    void OnLButtonUp(UINT nFlags, int x, int y) override;
    void OnLButtonDown(UINT nFlags, int x, int y) override;
    void OnKeyUp(UINT nChar, UINT nRepCnt, UINT nFlags) override;
    void OnKeyDown(UINT nChar, UINT nRepCnt, UINT nFlags) override;
    void Print(CDC* pDC) override;
    void Draw(CDC* pDC) override;
    BOOL LeaveFocus() override;
    BOOL SetContent(const CString& strText, UINT nOption) override;
    CString GetContent(UINT nOption) override;

    BOOL IsChecked() const { return (m_dwStyle & CHECKSTYLE_CHECKED) != 0; }
    // Sets or clears the mark and redraws; no event.
    void SetChecked(BOOL bChecked);
    DWORD GetMarkStyle() const { return m_dwStyle & CHECKSTYLE_MASK; }
    // The mouse or Space toggle with its events and the radio rule.
    void Toggle();
    // The mark box and the label rectangle inside rect for a mark size,
    // gap and margin (pixels, zoom applied).
    void Layout(const CRect& rect, int nMark, int nGap, int nMargin, CRect* pMark, CRect* pLabel) const;

    // The special sheet's check page values.
    struct CheckPageValues
    {
        CString sCaption;
        CString sGroup;
        int nMarkStyle = 1;  // page index 0-2
        BOOL bChecked = FALSE;
    };
    // Change bits of the check page.
    enum : DWORD {
        CPC_CAPTION = 0x01,
        CPC_STYLE = 0x02,
        CPC_GROUP = 0x04
    };
    void FillCheckPage(CheckPageValues& v) const;
    void ApplyCheckPage(const CheckPageValues& v, const DWORD* pChange);

    BOOL m_bFocused = FALSE;
    BOOL m_bPressed = FALSE;

private:
    void DrawMark(CDC* pDC, CRect box, int nUnit, BOOL bPrinting);
    void ApplyRadioRule();
};

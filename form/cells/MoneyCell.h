// CMoneyCell, the money kind of form cell: an amount written one digit per
// column between vertical dividers, the last two columns holding tenths and
// hundredths, typed key by key with a caret under a column and reported as
// ValueChanging / ValueChanged. The default text is the header drawn before
// the leading digit, the mask a fixed text shown instead of the amount.
#pragma once

#include "MoneyDigits.h"
#include "TableCell.h"

// Property ids of the divider colours.
enum : UINT {
    CPI_MONEY_NORMALCOLOR = 129,
    CPI_MONEY_DECIMALCOLOR = 130,
    CPI_MONEY_THOUSANDSCOLOR = 131
};

class MX_API CMoneyCell : public CTableCell
{
public:
    CMoneyCell(CTableCtrl* pCtrl, int nId, const CString& strContent, const RECT& rect);
    CMoneyCell(const CTableCell& src, int nMode);
    ~CMoneyCell() override;

    CTableCell* Clone(int nMode) override;
    void ApplySpecialSheet(CSpecSheet* pSheet, const DWORD* pChange) override;
    void FillSpecialSheet(CSpecSheet* pSheet) override;
    void SetProperty(DWORD dwValue, UINT nId) override;
    void ApplySheet(CCasePropValues* pSheet, const DWORD* pChange) override;
    void OnSetFocus() override;
    short OnKillFocus() override;
    void OnControlSetFocus() override;
    void OnLButtonDown(UINT nFlags, int x, int y) override;
    void OnFocusingLButtonDown(UINT, int, int) override {}
    void OnKeyDown(UINT nChar, UINT nRepCnt, UINT nFlags) override;
    BOOL KeepsKey(UINT nChar) const override;
    void OnChar(UINT nChar, UINT nRepCnt, UINT nFlags) override;
    void Print(CDC* pDC) override;
    void Draw(CDC* pDC) override;
    void Serialize(CFormArchive& ar) override;
    BOOL SetContent(const CString& strText, UINT nOption) override;

    int GetColumns() const { return m_digits.GetColumns(); }
    // Columns outside 1..18 are refused (FALSE).
    BOOL SetColumns(int nColumns);
    // Column width and spare pixels from the content width.
    void Measure();
    // Start of column j (1-based) from the content rectangle's left edge.
    int ColumnStart(int j) const;
    BOOL HasFixedText() const { return !m_sMask.IsEmpty(); }
    // Builds the content from the digits; with events a change is asked for
    // (ValueChanging) and reported (ValueChanged).
    void RebuildContent(BOOL bEvents);
    // The caret under its column (form coordinates) and shown; destroyed.
    void PlaceCaret();
    void RemoveCaret();

    // The special sheet's money page values.
    struct MoneyPageValues
    {
        int nColumns = 12;
        COLORREF crNormal = 0, crThousands = 0, crDecimal = 0;
        CString sFixedText;
        CString sHeader;
    };
    enum : DWORD {
        MPC_HEADER = 0x01,
        MPC_COLUMNS = 0x02,
        MPC_NORMALCOLOR = 0x04,
        MPC_THOUSANDSCOLOR = 0x08,
        MPC_DECIMALCOLOR = 0x10,
        MPC_FIXEDTEXT = 0x20
    };
    void FillMoneyPage(MoneyPageValues& v) const;
    void ApplyMoneyPage(const MoneyPageValues& v, const DWORD* pChange);

    CMoneyDigits m_digits;
    int m_nColWidth = 0;
    int m_nSpare = 0;
    COLORREF m_crDecimal = 0x0000FF;
    COLORREF m_crThousands = 0xFF0000;
    COLORREF m_crNormal = 0x808080;
    // The caret in form coordinates while it is shown.
    BOOL m_bCaret = FALSE;
    CRect m_rcCaret;

private:
    void DrawAmount(CDC* pDC, const CRect& content, int nLineWidth);
    void MoveFocus(WPARAM nDirection);
    BOOL TakesInput() const { return !IsReadOnly() && !IsHidden() && !HasFixedText(); }
};

// CEditCell, the edit kind of form cell: text, integer, float, date, time
// or date-and-time content typed into the form's shared masked edit, which
// the cell places over itself while it has the focus; outside editing it
// shows its content through FormatDisplay.
#pragma once

#include <vector>

#include "TableCell.h"

class CCellMaskEdit;

// Field codes of a date display template.
enum : BYTE {
    DTF_YEAR = 8,
    DTF_MONTH = 9,
    DTF_DAY = 10,
    DTF_HOUR = 11,
    DTF_MINUTE = 12,
    DTF_SECOND = 13,
    DTF_AMPM = 14,
    DTF_LITERAL = 15
};

class MX_API CEditCell : public CTableCell
{
public:
    CEditCell(CTableCtrl* pCtrl, int nId, const CString& strContent, const RECT& rect);
    CEditCell(const CTableCell& src, int nMode);
    ~CEditCell() override;

    CTableCell* Clone(int nMode) override;
    void ApplySheet(CCasePropValues* pSheet, const DWORD* pChange) override;
    void ApplySpecialSheet(CSpecSheet* pSheet, const DWORD* pChange) override;
    void FillSpecialSheet(CSpecSheet* pSheet) override;
    void OnSetFocus() override;
    short OnKillFocus() override;
    void OnLButtonUp(UINT nFlags, int x, int y) override;
    void OnKeyDown(UINT nChar, UINT nRepCnt, UINT nFlags) override;
    BOOL KeepsKey(UINT nChar) const override;
    void OnChar(UINT nChar, UINT nRepCnt, UINT nFlags) override;
    void Print(CDC* pDC) override;
    void Draw(CDC* pDC) override;
    BOOL SetContent(const CString& strText, UINT nOption) override;
    CString GetContent(UINT nOption) override;

    // The display text of the content (password pattern, separators,
    // currency-like form, dates laid out by the mask).
    CString FormatDisplay();
    // Appends the mask's template for the data type to strTemplate, one
    // field code per position in codes, and the 24-hour flag.
    void BuildDateTimeTemplate(CString& strTemplate, std::vector<BYTE>& codes, BOOL& b24Hour);
    // Content = the edit's value (the form calls it on the focus cell).
    void TakeEditText();
    BOOL IsEditing() const { return m_pEdit != nullptr; }

    // The special sheet's edit page values, as the page carries them.
    struct EditPageValues
    {
        int nDataType = 0;
        CString sDefault;
        CString sMask;
        BOOL bMultiLine = FALSE, bPassword = FALSE, bAutoVScroll = FALSE, bAutoHScroll = FALSE, bWantReturn = FALSE,
             bNumeric = FALSE, bUpperCase = FALSE, bCurrency = FALSE, bThousands = FALSE;
    };
    void FillEditPage(EditPageValues& v) const;
    // pChange null: one cell, every value; else the page's change bits.
    void ApplyEditPage(const EditPageValues& v, const DWORD* pChange);

    CCellMaskEdit* m_pEdit = nullptr;
    BOOL m_bFirstFocus = TRUE;

private:
    CString DisplayText();
};

// Change bits of the special sheet's edit page.
enum : DWORD {
    EPC_MULTILINE = 0x01,
    EPC_WANTRETURN = 0x02,
    EPC_AUTOHSCROLL = 0x04,
    EPC_AUTOVSCROLL = 0x08,
    EPC_PASSWORD = 0x10,
    EPC_DATATYPE = 0x20,
    EPC_MASK = 0x40,
    EPC_DEFAULT = 0x80,
    EPC_NUMERIC = 0x100,
    // Own bits of the three style boxes; a data type change (0x20) still
    // applies all three.
    EPC_UPPERCASE = 0x200,
    EPC_CURRENCY = 0x400,
    EPC_THOUSANDS = 0x800
};

// The masked in-cell edit's typing engine: text masks, numeric kinds, date and
// time fields, password display, clipboard keys and the checks made when an
// edit ends. It works on a small edit surface (CMaskEditSite), so the same
// rules run in the grid's editor window, in the form control's copy and in
// tests without a window; the two controls differ only by their row of
// MaskEditRow.
#pragma once

#include <vector>

#include "CString.h"
#include "MaskedDateTime.h"
#include "MxExport.h"
#include "MxWinGdi.h"
#include "MxWinTypes.h"

class CWnd;

// Input kinds (m_nInputKind).
enum : int {
    MASKKIND_TEXT = 0,
    MASKKIND_INTEGER = 1,
    MASKKIND_FLOAT = 2,
    MASKKIND_CURRENCY = 6,
};

// Position codes of m_pPosCodes.
enum : int {
    POS_DIGIT = 0,
    POS_ANY = 2,
    POS_ALNUM = 3,
    POS_ALNUM_SPACE = 4,
    POS_DIGIT_SPACE = 5,
    POS_ANY_SPACE = 6,
    POS_LETTER = 7,
    POS_YEAR = 8,
    POS_MONTH = 9,
    POS_DAY = 10,
    POS_HOUR = 11,
    POS_MINUTE = 12,
    POS_SECOND = 13,
    POS_AMPM = 14,
    POS_LITERAL = 15,
};

// The private message a form cell's edit posts to move the focus (wParam 37
// left, 38 up, 39 right, 40 down).
#define WM_MASKEDIT_MOVEFOCUS 0x040B

// What the edit asks of the window it works on. Positions are byte positions
// of the system code page.
class MX_API CMaskEditSite
{
public:
    virtual ~CMaskEditSite() = default;
    virtual CString GetWindowText() const = 0;
    // A change made by the program; the surface answers with the update
    // notification as a window does.
    virtual void SetWindowText(const CString& strText) = 0;
    virtual void GetSel(int& nStart, int& nEnd) const = 0;
    virtual void SetSel(int nStart, int nEnd) = 0;
    virtual void ScrollCaret() = 0;
    virtual void SetRedraw(BOOL bRedraw) = 0;
    virtual void ReplaceSel(const CString& strText) = 0;
    // The Insert key's toggle: TRUE while typing overwrites.
    virtual BOOL IsOverwrite() const = 0;
    virtual BOOL IsVisible() const = 0;
    virtual BOOL IsMultiLine() const = 0;
    // The caret's line and the number of lines.
    virtual int GetCaretLine() const = 0;
    virtual int GetLineCount() const = 0;
    // CF_TEXT on the clipboard; FALSE when it holds none.
    virtual BOOL GetClipboardText(CString* pText) = 0;
    virtual void SetClipboardText(const CString& strText) = 0;
    virtual void KeyToParent(UINT nVirtKey, UINT nFlags) = 0;
    virtual void PostToParent(UINT message, WPARAM wParam) = 0;
    virtual void PostCharToSelf(UINT nChar) = 0;
    // The form control's value events; FALSE from the first refuses.
    virtual BOOL FireValueChanging(const CString& strOld, const CString& strNew) = 0;
    virtual void FireValueChanged(const CString& strOld, const CString& strNew) = 0;
};

// How one control's copy of the edit differs (the grid's row and the form's).
struct MaskEditRow
{
    const char* pszName;
    COLORREF crText;  // CLR_SYSTEM: the system window-text colour
    COLORREF crBack;  // CLR_SYSTEM: the system window colour
    BOOL bCurrencyKind;
    BOOL bFloatDecimalsCheck;
    BOOL bModeAppliesMask;  // SetInputMode always sets the kind and applies the mask
    BOOL bValueEvents;      // ValueChanging / ValueChanged on accepted changes
    BOOL bPostFocusMoves;   // Tab, Enter and edge arrows post WM_MASKEDIT_MOVEFOCUS
    BOOL bMdyValueText;     // date values as "%02d/%02d/%04d" texts, no masked read-back
};

#define CLR_SYSTEM 0xFF000000u

MX_API extern const MaskEditRow g_maskRowGrid;
MX_API extern const MaskEditRow g_maskRowForm;

class MX_API CMaskEditEngine
{
public:
    CMaskEditEngine(CMaskEditSite& site, const MaskEditRow& row);
    virtual ~CMaskEditEngine() = default;
    CMaskEditEngine(const CMaskEditEngine&) = delete;
    CMaskEditEngine& operator=(const CMaskEditEngine&) = delete;

    const MaskEditRow& Row() const { return m_row; }

    // ---- configuration, in the grid's order ------------------------------
    void SetInputMode(int nKind);
    void EnableMask(BOOL bOn) { m_bMaskEnabled = bOn; }
    void SetLimits(int nLower, int nUpper, BOOL bNumeric);
    void SetDefaultNow(BOOL bOn);
    void SetDateTimeOptions(CString& strOptions);
    void ApplyMask();
    void SetValueText(CString strValue, short nResetFrom);
    CString GetValueText() const;
    WORD ValidateInput();
    CString FormatNow(CString strMask, int nKind) const;
    static CString GetDelimitedToken(CString strText, CString strDelimiter, int n);
    static CString ExpandExponent(const CString& strText);

    // ---- messages: TRUE asks for the edit's default handling ---------------
    BOOL OnChar(UINT nChar, BOOL bCtrl);
    BOOL OnKeyDown(UINT nVirtKey, UINT nFlags, BOOL bCtrl, BOOL bShift);
    void OnUpdate();
    BOOL OnPaste();
    void PasteFromClipboard();
    void CutToClipboard();
    void UndoLastChange();

    // ---- checks ---------------------------------------------------------
    WORD CheckIntegerText(CString strText) const;
    WORD CheckFloatText(CString strText) const;
    WORD CheckCurrencyText(CString strText) const;
    BOOL IsAcceptableText(const CString& strText) const;
    BOOL MatchTextMask(const CString& strText) const;
    BOOL CheckPastedText(const CString& strText) const;

    // The text SetValueText showed last; the grid compares it on commit so
    // that passing through a date cell stores nothing.
    const CString& ShownValue() const { return m_strShownValue; }
    BOOL IsDateKind() const { return m_nInputKind >= 3 && m_nInputKind <= 5; }

    // ---- members the controls set directly ---------------------------------
    CWnd* m_pGrid = nullptr;
    int m_nInputKind = 0;
    BOOL m_bMaskEnabled = TRUE;
    BOOL m_bPassword = FALSE;
    CString m_strMask;
    CString m_strText;
    CString m_strOptions;
    CString m_strBlank;
    CString m_strPrevious;
    CString m_strLastGood;
    CString m_strHidden;
    std::vector<int> m_pPosCodes;
    std::vector<int> m_pCaseModes;
    BYTE m_nFloatDecimals = 0;
    BYTE m_nMoneyDecimals = 0;
    BOOL m_bCellEmpty = FALSE;
    DWORD m_dwEditFlags = 0;
    BOOL m_b24Hour = FALSE;
    COLORREF m_crText;
    COLORREF m_crBack;
    WORD m_nCharFilter = 0;
    int32_t m_nUpper = 100;
    int32_t m_nLower = 0;
    int32_t m_nMaxLen = 0;
    int32_t m_nMinLen = 0;
    BOOL m_bNumericLimits = FALSE;
    WORD m_nError = 0;
    int32_t m_nErrorPos = 0;

protected:
    CMaskEditSite& m_site;

private:
    const MaskEditRow& m_row;
    CString m_strShownValue;
    BOOL m_bProgramChange = FALSE;      // the next update is the program's
    BOOL m_bSkipBackspaceChar = FALSE;  // the key already removed the password selection
    BOOL m_bDropTrailByte = FALSE;      // the lead byte of a two-byte character was dropped

    int Len() const { return m_strText.GetLength(); }
    int Code(int nPos) const;
    int FieldStart(int nPos) const;
    int FieldEnd(int nPos) const;
    BOOL HasSelection(int* pStart, int* pEnd) const;
    void Redisplay(int nCaret);
    void ShowProgramText(const CString& strText);
    char ClearChar(int nPos) const;
    void BuildTextMask();
    void BuildDateMask();
    BOOL IsValidForMask(const CString& strText) const;
    BOOL CheckNumber(const CString& strText) const;
    WORD CheckKind(const CString& strText) const;
    BOOL AcceptsClass(int nCode, int nCase, unsigned char c) const;
    BOOL TypeDateChar(int nPos, unsigned char c);
    void StoreChar(int nStart, int nEnd, BOOL bSel, unsigned char c);
    void DeleteFieldwise(int nStart, int nEnd);
    void DeleteRange(int nStart, int nEnd);
    void CompleteField(int nPos);
    int NextInputPos(int nPos) const;
    int CharStartBefore(int nPos) const;
    void OnPasswordChar(UINT nChar);
    void RebuildPasswordDisplay();
    void OnBackspaceMasked();
    BOOL OnKeyPassword(UINT nVirtKey);
    BOOL OnKeyArrow(UINT nVirtKey);
    void OnKeyDelete();
    BOOL KeyOnward(UINT nVirtKey, UINT nFlags, BOOL bShift);
    void SetDateValueText(const CString& strValue);
    BOOL ReadDateValue(const CString& strValue, int (&v)[6]) const;
    void WriteDateFields(const int (&v)[6]);
    WORD ValidateDate();
    CString MdyValueText() const;
};

// The value and typing model of the money cell: an amount held as integer
// digits, two decimal digits and a sign, edited column by column with a
// caret and a column selection, checked against the number of columns with
// 64-bit arithmetic. The cell draws it and fires the value events.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "MxExport.h"
#include "MxWinTypes.h"

class MX_API CMoneyDigits
{
public:
    // The number of columns a money record may hold: 0 has no column width,
    // 19 overflows the 64-bit limit of the value check.
    static constexpr int MinColumns = 1;
    static constexpr int MaxColumns = 18;
    static bool IsValidColumns(int n) { return n >= MinColumns && n <= MaxColumns; }

    explicit CMoneyDigits(int nColumns = 12) { SetColumns(nColumns); }

    // Columns out of 1..18 are clamped; the caret goes to the units column.
    void SetColumns(int nColumns);
    int GetColumns() const { return m_nColumns; }

    // Reads a decimal text with at most two decimals (more are cut, not
    // rounded). FALSE, with nothing changed, when the amount needs more
    // columns than the cell has. A zero amount empties both digit strings.
    BOOL SetText(const char* pszText);
    // The content text: "-", the integer digits or "0", ".", two decimals;
    // empty for a value that has never been typed or is zero after SetText.
    // Completes a missing decimal digit on the way, as the cell does after
    // every edit.
    std::string BuildContent();
    // Both digit strings read as 0 (or are empty): the value is cleared and
    // the sign with it. Answers whether it was zero.
    BOOL ClearIfZero();

    // Editing, each as one typed key (the cell rebuilds the content after).
    // Characters other than digits, '.' and '-' are ignored (FALSE).
    BOOL TypeChar(char ch);
    void Backspace();
    void Delete();
    // FALSE when the caret cannot move and the focus should leave the cell.
    BOOL MoveLeft();
    BOOL MoveRight();
    void ShiftLeft();
    void ShiftRight();
    // Deletes the column selection (the selection ends).
    void DeleteSelection();
    // The caret to column m as a mouse press on it would put it.
    void ClickColumn(int m);
    // The whole amount selected (Ctrl+A), so that the next digit typed
    // replaces it; nothing when the cell is empty.
    void SelectAll();
    // Home and End: the caret before the leading digit (on the units column
    // when there is none) or on the hundredths; the selection ends.
    void MoveHome();
    void MoveEnd();
    // The caret back to the units column, out of the decimals, no selection.
    void ResetCaret();

    // Column of the leading integer digit (n − 1 when there is none).
    int LeadColumn() const { return m_nColumns - static_cast<int>(m_sInt.size()) - 1; }
    int Caret() const { return m_nCaret; }
    void SetCaret(int nColumn, BOOL bDecimals)
    {
        m_nCaret = nColumn;
        m_bDecimals = bDecimals;
    }
    BOOL InDecimals() const { return m_bDecimals; }
    BOOL IsNegative() const { return m_bNegative; }
    BOOL HasSelection() const { return m_bSelection; }
    int SelectionLow() const { return m_nSelFirst < m_nSelSecond ? m_nSelFirst : m_nSelSecond; }
    int SelectionHigh() const { return m_nSelFirst < m_nSelSecond ? m_nSelSecond : m_nSelFirst; }
    void EndSelection() { m_bSelection = FALSE; }
    const std::string& IntegerDigits() const { return m_sInt; }
    const std::string& DecimalDigits() const { return m_sDec; }

    // ---- layout ----
    enum : int {
        DividerOrdinary,
        DividerDecimal,    // between units and tenths
        DividerThousands,  // every third line further left
    };
    struct Divider
    {
        int x;
        int kind;
    };
    // The lines between the n columns of [left, right): at left + i × w / n
    // for i = 1 .. n − 1, those left of the right edge.
    static std::vector<Divider> Dividers(int left, int right, int nColumns);
    // Box k counted from the right (0: hundredths) over [left, right).
    static void DigitBox(int left, int right, int nColumns, int k, int* pLeft, int* pRight);
    // What each box shows, box 0 first: with a fixed text its characters
    // from its end (one character a box, at most n), else the decimals, the
    // integer digits and the header just left of the leading digit.
    std::vector<std::string> BoxTexts(const char* pszHeader, const char* pszFixed) const;

private:
    // Leading zeros go; the caret moves onto the number and out of the decimals' columns.
    void Tidy();
    void TypeDigit(char ch);

    int m_nColumns = 12;
    int m_nCaret = 10;
    BOOL m_bDecimals = FALSE;
    BOOL m_bNegative = FALSE;
    BOOL m_bSelection = FALSE;
    int m_nSelFirst = 0;
    int m_nSelSecond = 0;
    std::string m_sInt;
    std::string m_sDec;
};

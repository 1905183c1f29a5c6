// CComboCell, the combo kind of form cell: a value chosen from a list of
// display texts with optional data texts. While the cell has the focus the
// form's shared drop-down window (CPinyinComboBox) lies over it; when the
// focus leaves, the chosen text becomes the content.
#pragma once

#include "MxArray.h"
#include "TableCell.h"

class CPinyinComboBox;

// Style bits of the combo cell (low byte of m_dwStyle).
enum : DWORD {
    COMBOSTYLE_GROUPMARK = 0x01,
    COMBOSTYLE_AUTODROP = 0x02,
    COMBOSTYLE_BUTTON = 0x04,
    COMBOSTYLE_WIDELIST = 0x08,
    COMBOSTYLE_INPUT = 0x10,
    COMBOSTYLE_PINYIN = 0x20,
    COMBOSTYLE_ALL = 0x3F
};

class MX_API CComboCell : public CTableCell
{
public:
    CComboCell(CTableCtrl* pCtrl, int nId, const CString& strContent, const RECT& rect);
    CComboCell(const CTableCell& src, int nMode);
    ~CComboCell() override;

    CTableCell* Clone(int nMode) override;
    void ApplySpecialSheet(CSpecSheet* pSheet, const DWORD* pChange) override;
    void FillSpecialSheet(CSpecSheet* pSheet) override;
    void OnSetFocus() override;
    short OnKillFocus() override;
    void OnKeyDown(UINT nChar, UINT nRepCnt, UINT nFlags) override;
    void OnChar(UINT nChar, UINT nRepCnt, UINT nFlags) override;
    void Print(CDC* pDC) override;
    void Draw(CDC* pDC) override;
    void Serialize(CFormArchive& ar) override;
    BOOL SetContent(const CString& strText, UINT nOption) override;
    CString GetContent(UINT nOption) override;

    // Appends the lines of a list text: lines end at CR, LF or both, empty
    // lines are skipped, the part after a line's last TAB is its data text.
    void ParseList(const CString& strList);
    // The first element equal to the text (exact) becomes the index.
    BOOL FindText(const CStringArray& arr, const CString& strText);
    void FillDropList(int nFirst);
    BOOL IsEditing() const;
    // The dropped list's height for a cell of the given height.
    static int DroppedHeight(int nCellHeight) { return nCellHeight * 3 > 400 ? nCellHeight * 3 : 400; }

    // The special sheet's combo page values.
    struct ComboPageValues
    {
        CString sList;
        DWORD dwStyle = 0;  // the six style bits
    };
    enum : DWORD {
        CMPC_LIST = 0x01
    };
    void FillComboPage(ComboPageValues& v) const;
    void ApplyComboPage(const ComboPageValues& v, const DWORD* pChange);

    CPinyinComboBox* m_pCombo = nullptr;
    CString m_sList;
    int m_nIndex = -1;
    CStringArray m_arrText;
    CStringArray m_arrData;

private:
    void TakeSelection();
    // The selection in the window as an index into the whole list.
    int WindowIndex() const;
    void SetWindowIndex();
    void SetList(const CString& strList);
    CFont m_font;
};

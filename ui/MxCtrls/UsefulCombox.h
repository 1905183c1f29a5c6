// CUsefulCombox: a combo box filled from query-result rows (arrays of
// strings); the item data is the number in an id column, the text is made of
// one or two text columns in one of three formats.
#pragma once

#include "Controls.h"

class MX_API CUsefulCombox : public CComboBox
{
public:
    CUsefulCombox();
    ~CUsefulCombox() override = default;

    BOOL Create(const RECT& rect, CWnd* pParent, UINT nID);
    // Chooses the id column, the two text columns and the format (1 "%s %s",
    // 2 "(%s)%s", 4 "%s(%s)"); leaves the one-column state.
    void InitInfoParam(BYTE nIDCol, BYTE nTextCol1, BYTE nTextCol2, BYTE nFormat);
    BOOL AppendItem(char** ppRow);
    int AppendItem(char* pszText, LONG lData);
    BOOL InsertSingleItem(int nIndex, char** ppRow);
    BOOL AppendItems(char** ppRows, int nRows, int nPerRow);
    BOOL InsertItems(int nIndex, char** ppRows, int nRows, int nPerRow);
    int FindMatchItem(LONG lData);
    int FindMatchItem(char** ppRow);
    int GetCurSelIndex() const { return GetCurSel(); }
    LONG GetCurSelItemID() const;
    LONG GetItemData(int nIndex) const;
    BOOL SetItemData(int nIndex, LONG lData);
    BOOL SetItemData(int nIndex, char** ppRow);
    BOOL DeleteItem(int nIndex);
    void ClearCombox(BOOL bForgetColumns);

    BYTE m_nIDCol, m_nTextCol1, m_nTextCol2, m_nFormat;
    BOOL m_bOneColumn;

private:
    BOOL PrepareItemData(char** ppRow, LONG& lData, CString& strText);
    BOOL RowReadable(char** ppRow, int nPerRow) const;
    void ErrorMessage(int nCode);
};

// Item filters: named lists of the wage items the wage processing window
// shows, in their order. The filter window "项目过滤" (dialog 263) picks a
// list for the moment, saves it under a name (one transaction: the name row
// and its item rows, or nothing) or deletes a saved one; the name prompt
// "过滤器设置" (dialog 265) asks for the name or offers the saved ones.
#pragma once

#include <vector>

#include "Controls.h"
#include "GzDialog.h"

enum : UINT {
    IDD_GZ_ITEMFILTER = 263,
    IDC_GZ_FILTER_SHOWN = 1185,
    IDC_GZ_FILTER_ITEMS = 1186,
    IDC_GZ_FILTER_ADD = 1010,
    IDC_GZ_FILTER_REMOVE = 1179,
    IDC_GZ_FILTER_ADDALL = 1180,
    IDC_GZ_FILTER_REMOVEALL = 1181,
    IDC_GZ_FILTER_OK = 1183,
    IDC_GZ_FILTER_CANCEL = 1184,
    IDC_GZ_FILTER_SAVE = 1008,
    IDC_GZ_FILTER_DELETE = 1178,
    IDD_GZ_FILTERNAME = 265,
    IDC_GZ_FILTERNAME_EDIT = 1187,
    IDC_GZ_FILTERNAME_LIST = 1189,
    WM_GZ_PROCESS_REQUEST = 0x0478,
};

// Saves a filter of the items in their order: the smallest free id from 10
// to 31; FALSE with the message ("" for a refused lock or a failed write,
// which leaves nothing of the filter).
BOOL GzSaveItemFilter(const char* lpszName, const std::vector<LONG>& items, LONG& filterId, CString& error);
BOOL GzDeleteItemFilter(LONG filterId);
// The items of a saved filter in their order; FALSE when it cannot be read.
BOOL GzReadItemFilter(const char* lpszName, std::vector<LONG>& items);

class CGzFilterNameDlg : public CGzDialog
{
public:
    CGzFilterNameDlg(BOOL bSaveMode, CWnd* pParent = nullptr);
    BOOL m_bSaveMode;
    CString m_strName, m_strSelName;
    LONG m_lFilterId = -1;

protected:
    BOOL OnInitDialog() override;
    void OnOK() override;
    CComboBox* List();
};

class CGzItemFilterDlg : public CGzDialog
{
public:
    explicit CGzItemFilterDlg(CWnd* pParent = nullptr);
    std::vector<LONG> m_vecShowItems;
    CListBox m_items, m_shown;

protected:
    BOOL OnInitDialog() override;
    void DoDataExchange(CDataExchange* pDX) override;
    BOOL OnCommand(WPARAM wParam, LPARAM lParam) override;
    void Move(CListBox& from, CListBox& to, bool all);
    void OnSave();
    void OnDelete();
};

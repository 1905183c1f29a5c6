// The wage processing window's two condition dialogs: the data filter
// (dialog 290 "数据筛选"), whose condition restricts the rows the window
// shows, and the data replace (dialog 294 "数据替换"), which hands the
// window an item, a new value and a condition for every replacement while
// it stays open. Both embed the condition builder CGzConditionDlg as a
// modeless child from template 455; a typed value the builder refuses keeps
// the dialog open.
#pragma once

#include "Controls.h"
#include "GzConditionDlg.h"
#include "GzDialog.h"
#include "GzWageProcess.h"  // GzReplaceRequest, sent with message 1144, lParam 2

enum : UINT {
    IDD_GZ_DATAFILTER = 290,
    IDD_GZ_DATAREPLACE = 294,
    IDC_GZ_REPLACE_ITEM = 1232,
    IDC_GZ_REPLACE_VALUE = 1243,
};

class CGzDataFilterDlg : public CGzDialog
{
public:
    explicit CGzDataFilterDlg(CWnd* pParent = nullptr);
    ~CGzDataFilterDlg() override;
    CString m_strCondition;  // after IDOK
    CGzConditionDlg* m_pCondition;

protected:
    BOOL OnInitDialog() override;
    void OnOK() override;
};

class CGzDataReplaceDlg : public CGzDialog
{
public:
    explicit CGzDataReplaceDlg(CWnd* pParent = nullptr);
    ~CGzDataReplaceDlg() override;
    CComboBox m_items;
    CString m_strItem, m_strValue;
    CGzConditionDlg* m_pCondition;

protected:
    BOOL OnInitDialog() override;
    void DoDataExchange(CDataExchange* pDX) override;
    // Sends the request and stays open; an empty value is refused.
    void OnOK() override;
};

// The window "人员附加信息设置" (109): the information fields of the wage set
// in a grid (name, kind, rules; the field id as row data) with add (a
// pending row stored once its kind and rules are given), rename in the
// name cell, the rules through the value rules editor on a double click of
// the rules cell, delete, and moves; and the value rules editor
// CGzValueListDlg (choice 128, text 129, number 460). Every change is
// stored at once through GzInfoFieldOps; "返回(&R)" only closes.
#pragma once

#include <vector>

#include "ControlHost.h"
#include "Controls.h"
#include "GzDialog.h"
#include "GzInfoFieldOps.h"
#include "MxGrid.h"

enum : UINT {
    IDD_GZ_PERSONINFO = 109,
    IDC_GZ_INFO_GRID = 1017,
    IDC_GZ_INFO_ADD = 1006,
    IDC_GZ_INFO_DELETE = 1018,
    IDC_GZ_INFO_UP = 1020,
    IDC_GZ_INFO_DOWN = 1021,
    IDC_GZ_INFO_REFERENCE = 1024,
    IDD_GZ_VALUES_CHOICE = 128,
    IDD_GZ_VALUES_TEXT = 129,
    IDD_GZ_VALUES_NUMBER = 460,
    IDC_GZ_VALUES_EDIT = 1081,
    IDC_GZ_VALUES_LIST = 1047,
    IDC_GZ_VALUES_ADD = 1006,
    IDC_GZ_VALUES_DELETE = 1018,
    IDC_GZ_VALUES_MIN = 1084,
    IDC_GZ_VALUES_MAX = 1085,
    IDC_GZ_VALUES_LENGTH = 1089,
    IDC_GZ_VALUES_CHARS = 1090,
};

class CGzValueListDlg : public CGzDialog
{
public:
    // nKind: kGzInfoChoice, kGzInfoText or kGzInfoNumber.
    CGzValueListDlg(int nKind, CWnd* pParent = nullptr);

    int m_nKind;
    LONG m_lFieldId = -1;  // the field whose stored rules start the dialog
    CString m_strResult;
    int m_nLength = 0;
    CListBox m_values;

    void OnAdd();
    void OnDelete();

protected:
    BOOL OnInitDialog() override;
    BOOL OnCommand(WPARAM wParam, LPARAM lParam) override;
    void OnOK() override;
    // The typed text of an edit refused by its filter goes back.
    void Filter(UINT nId, bool (*accept)(const CString&));
    CString m_accepted[3];  // the last accepted texts of min, max, length
};

class CGzPersonInfoSetDlg : public CGzDialog
{
public:
    explicit CGzPersonInfoSetDlg(CWnd* pParent = nullptr);

    BOOL FillGrid();
    BOOL PrepareGrid() override { return TRUE; }
    void OnAdd();
    void OnDelete();
    void OnMove(bool bUp);
    void OnGridEdited(LONG nRow, LONG nCol, LPCSTR lpszText);
    void OnGridDblClick(LONG nFlags, LONG nRow, LONG nCol);
    void OnGridSelectCell(LONG nRow, LONG nCol);
    // Stores the pending row once its name and kind are there; the rules
    // from the editor in the kind's mode. TRUE when stored.
    BOOL StorePending();
    // Runs the value rules editor for a field; TRUE on OK with the result.
    virtual BOOL EditRules(int nKind, LONG lFieldId, CString& rules, int& length);

    CMxGrid m_grid;
    CComboBox m_reference;
    LONG m_nPending = -1;
    CString m_strNameError;  // the last refused rename, shown at every move until mended
    LONG m_nNameRow = -1;

protected:
    BOOL OnInitDialog() override;
    void DoDataExchange(CDataExchange* pDX) override;
    BOOL OnCommand(WPARAM wParam, LPARAM lParam) override;
    void OnOK() override;
    DECLARE_EVENTSINK_MAP()
};

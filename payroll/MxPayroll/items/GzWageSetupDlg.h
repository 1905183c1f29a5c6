// The wage settings window (dialog 240 "工资设置"): a tab control whose page
// "工资项目设置" (dialog 252) keeps the wage items of the open wage set in a
// grid in display order: add (a pending row until its property is set),
// delete, rename (dialog 250), move up and down, length and property, each
// change stored through GzItemOps and the grid filled again from the
// tables; the page "公式设置" (CGzFormulaDlg, dialog 243) the formulas.
#pragma once

#include "ControlHost.h"
#include "Controls.h"
#include "GzDialog.h"
#include "GzFormula.h"
#include "MxGrid.h"

enum : UINT {
    IDD_GZ_WAGESETUP = 240,
    IDC_GZ_SETUP_TAB = 1108,
    IDD_GZ_ITEMSET = 252,
    IDC_GZ_ITEMSET_GRID = 1118,
    IDC_GZ_ITEMSET_UP = 1111,
    IDC_GZ_ITEMSET_DOWN = 1113,
    IDC_GZ_ITEMSET_NAMES = 1109,
    IDC_GZ_ITEMSET_ADD = 1008,
    IDC_GZ_ITEMSET_DELETE = 1110,
    IDC_GZ_ITEMSET_RENAME = 1010,
    IDD_GZ_ITEMRENAME = 250,
    IDC_GZ_RENAME_OLD = 1113,
    IDC_GZ_RENAME_NEW = 1114,
    IDC_GZ_RENAME_OK = 1116,
    IDC_GZ_RENAME_CANCEL = 1117,
    WM_GZ_ITEMSCHANGED = 0x046F,
};

// Asks for a new item name: the trimmed name in m_strNewName on IDOK.
class CGzItemRenameDlg : public CGzDialog
{
public:
    explicit CGzItemRenameDlg(CWnd* pParent = nullptr);
    CString m_strOldName, m_strNewName;

protected:
    BOOL OnInitDialog() override;
    BOOL OnCommand(WPARAM wParam, LPARAM lParam) override;
};

class CGzItemSetPage : public CGzDialog, public CGzFormulaBase
{
public:
    explicit CGzItemSetPage(CWnd* pParent = nullptr);

    // The grid from the tables: name, type word, length, property word per
    // item in display order, the item id as row data.
    BOOL PrepareGrid() override;

    // What the user does, as the grid's events and the buttons run them.
    void OnSelectCell(LONG nRow, LONG nCol);
    void OnDblClickCell(LONG nFlags, LONG nRow, LONG nCol);
    void OnGridEdited(LONG nRow, LONG nCol, LPCSTR lpszText);
    // Editing starts: the length column's editor takes only lengths of
    // 1..the limit of the row's type (字符 50, 货币 10, 数据 9).
    void OnGridEditing(LONG nRow, LONG nCol);
    void OnAdd();
    void OnDelete();
    void OnRename();
    void OnMove(bool bUp);
    void OnReferenceName();
    // The pending row is left (another row chosen, the formula tab, the
    // window closed): the type, length and property left empty take the new
    // row's defaults (货币, the type's longest length, 其他) and the item is
    // stored; a row nothing was typed in goes. False, with the refusal shown
    // and the focus on the cell to mend, when the row cannot be stored.
    bool LeavePending();
    // Stores the pending row's item from its cells as they stand; false,
    // the row still pending, when refused.
    bool CreatePending();

    CMxGrid m_grid;
    CComboBox m_names;
    LONG m_nPending = -1;  // the row of an item being added
    HWND m_hFormulaPage = nullptr;
    bool m_bFocusing = false;

protected:
    BOOL OnInitDialog() override;
    void DoDataExchange(CDataExchange* pDX) override;
    BOOL OnCommand(WPARAM wParam, LPARAM lParam) override;
    void ItemsChanged();
    void Focus(LONG nRow, LONG nCol);
    // Columns 1 and 3 as lists, the grid editable.
    void OpenForEdit();
    DECLARE_EVENTSINK_MAP()
};

class CGzWageSetupDlg : public CGzDialog
{
public:
    explicit CGzWageSetupDlg(CWnd* pParent = nullptr);
    ~CGzWageSetupDlg() override;

    CTabCtrl m_tab;
    CGzItemSetPage* m_pItemPage = nullptr;
    CGzDialog* m_pFormulaPage = nullptr;
    // Shows page nTab (0 items, 1 formulas) and hides the other.
    void ShowPage(int nTab);

protected:
    BOOL OnInitDialog() override;
    void DoDataExchange(CDataExchange* pDX) override;
    LRESULT WindowProc(UINT message, WPARAM wParam, LPARAM lParam) override;
    BOOL OnNotify(WPARAM wParam, LPARAM lParam, LRESULT* pResult) override;
};

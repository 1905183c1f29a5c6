// The voucher-making dialog CAssetsMakeVoucherDlg (177, "批量制单") over the
// rules of AssetsMakeVoucher.h: tab " 制单选择 " lists the month's free
// asset vouchers (one row per debit line) to choose and merge, tab
// " 制单设置 " the lines of the current group with their accounts; 50054
// makes the group's ledger voucher in the voucher module's entry window,
// 50041 saves the accounts, 50037-50040 move between the groups. The
// month-end panel's 34495 opens it.
#pragma once

#include <vector>

#include "AssetsMakeVoucher.h"
#include "Controls.h"
#include "MxDialog.h"
#include "Process.h"
#include "VCF1.h"

enum : UINT {
    IDD_ASSETS_MAKEVOUCHER = 177,
    IDC_MV_TABS = 1069,
    IDC_MV_MERGE = 1096,
    IDC_MV_ALL = 1097,
    IDC_MV_NONE = 1098,
    IDC_MV_CHOOSE = 3001,
    IDC_MV_LINES = 3002,
    ID_MV_MAKE = 50054,
    ID_MV_SAVE = 50041,
    ID_MV_FIRST = 50037,
    ID_MV_PREV = 50038,
    ID_MV_NEXT = 50039,
    ID_MV_LAST = 50040,
    ID_MV_HELP = 50009,
    ID_MV_EXIT = 50010,
};

class CAssetsMakeVoucherDlg : public CMxQueryDialog, public CProcess
{
public:
    explicit CAssetsMakeVoucherDlg(CWnd* pParent = nullptr);
    BOOL OnInitDialog() override;
    BOOL OnCommand(WPARAM wParam, LPARAM lParam) override;
    BOOL OnNotify(WPARAM wParam, LPARAM lParam, LRESULT* pResult) override;
    void OnOK() override {}
    void OnCancel() override { OnExit(); }

    void OnSelectAll();
    void OnSelectNone();
    void OnMergeByKind();
    // Leaving the selection: the groups of the chosen rows; false (the
    // selection stays) when there is none.
    bool BuildGroups();
    // Shows tab i: 1 the current group's lines, 0 the selection refilled.
    void ShowTab(int i);
    void ShowGroup();
    // The lines' accounts stored; false at a non-leaf account (said, its
    // cell made active).
    bool SaveAccounts();
    void OnMakeVoucher();
    void OnExit();

    // The sheets' events: a click on the selection's "制单" column toggles
    // its mark; only the merge key (selection) and the account (lines) are
    // typed into, a merge key through FilterMergeKey.
    void OnChooseClick(LONG row, LONG col);
    void OnChooseStartEdit(BSTR* pText, SHORT* pCancel);
    void OnChooseEndEdit(BSTR* pText, SHORT* pCancel);
    void OnLinesStartEdit(BSTR* pText, SHORT* pCancel);
    // A click on a line's "科目" cell picks a detail account of the chart
    // and writes its code there.
    void OnLinesClick(LONG row, LONG col);
    void OnChooseMouseMove(SHORT nButton, SHORT nShift, LONG x, LONG y);
    void OnLinesMouseMove(SHORT nButton, SHORT nShift, LONG x, LONG y);

    CTabCtrl m_tabs;
    CVCF1 m_choose, m_lines;
    BOOL m_bMerge = FALSE;
    std::vector<assets::CMakeRow> m_rows;
    std::vector<assets::CMakeGroup> m_groups;
    std::vector<assets::CMakeLine> m_groupLines;
    size_t m_nGroup = 0;

protected:
    void DoDataExchange(CDataExchange* pDX) override;
    DECLARE_EVENTSINK_MAP()

private:
    void FillChoose();
    void ReadChoose();
    void ReadLines();
    void EnableFor(int tab);
};

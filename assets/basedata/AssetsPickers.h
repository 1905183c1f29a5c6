// The fixed-asset pickers: one tree picker with a row per kind (types,
// increase or decrease methods, depreciation methods, statuses: template,
// caption, top items, children, what OK accepts), one list picker with a row
// per kind (cards, assets, the currency), and the statistics conditions.
// Every code from the tree reaches SQL as a quoted literal.
#pragma once

#include <string>
#include <vector>

#include "Controls.h"
#include "MxDialog.h"

enum class EAssetsTreePick { Type,
                             Origin,
                             DeprMethod,
                             Status };
enum class EAssetsListPick { Card,
                             Asset,
                             Currency };

enum : UINT {
    IDC_PICK_TREE = 1022,
    IDC_PICK_LIST = 1023,
    IDD_PICK_TYPE = 137,
    IDD_PICK_ORIGIN = 161,
    IDD_PICK_DEPRMETHOD = 162,
    IDD_PICK_STATUS = 163,
    IDD_PICK_CURRENCY = 164,
    IDD_PICK_CARD = 169,
    IDD_PICK_ASSET = 184,
    IDD_STATISTICS_QUERY = 186,
    IDC_STAT_BOTH = 1079,
    IDC_STAT_DEPT = 1080,
    IDC_STAT_TYPE = 1081,
    IDC_STAT_LEVEL = 1024,
    IDC_STAT_PERIOD = 1025,
};

// One row of a tree or list: its cells (the kind's columns).
using CPickRow = std::vector<std::string>;

class CAssetsTreePicker : public CMxQueryDialog
{
public:
    explicit CAssetsTreePicker(EAssetsTreePick kind, CWnd* pParent = nullptr);
    BOOL OnInitDialog() override;
    BOOL OnNotify(WPARAM wParam, LPARAM lParam, LRESULT* pResult) override;
    void OnOK() override;

    // Increase (1, the default) or decrease (0) methods.
    int m_nMode = 1;
    // After OK: the chosen row (types: sID, sNum, sName, sDeprMethodNum,
    // iLife, dblBVRate; the others: id and name) and its name.
    CPickRow m_result;
    CString m_strName;
    CTreeCtrl m_tree;

private:
    void Load(HTREEITEM hParent, const std::string& key, int depth);
    EAssetsTreePick m_kind;
    std::vector<CPickRow> m_rows;  // item data - 1; 0: an item without a row
};

class CAssetsListPicker : public CMxQueryDialog
{
public:
    explicit CAssetsListPicker(EAssetsListPick kind, CWnd* pParent = nullptr);
    BOOL OnInitDialog() override;
    BOOL OnNotify(WPARAM wParam, LPARAM lParam, LRESULT* pResult) override;
    void OnOK() override;

    // After OK: the chosen row (cards: card number and the newest version's
    // sCardID; assets: the asset number; the currency: sAccId, sMoneyName);
    // empty without a selection.
    CPickRow m_result;
    CListCtrl m_list;

private:
    EAssetsListPick m_kind;
    std::vector<CPickRow> m_rows;
};

class CAssetsStatisticsQueryDlg : public CMxQueryDialog
{
public:
    explicit CAssetsStatisticsQueryDlg(CWnd* pParent = nullptr);
    BOOL OnInitDialog() override;
    BOOL OnCommand(WPARAM wParam, LPARAM lParam) override;
    void OnOK() override;

    int m_nKind = 0;    // 0 by department and type, 1 by department, 2 by type
    int m_nLevel = 0;   // type level index 0-3
    int m_nPeriod = 0;  // month index 0-11

private:
    void Take();
};

// The cards the card picker lists: those whose newest version is not a
// reduction (iOptType 11): card number, asset number, asset name, sCardID.
std::vector<CPickRow> ActiveCards();

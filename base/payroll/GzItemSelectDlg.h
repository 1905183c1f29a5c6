// The wage item choice (dialog 311 "选择栏目"): the items of the wage set in
// the list of available items, moved to the chosen list and back; after
// IDOK it holds the chosen ids and names in their order. The items come
// from the reader the payroll program installs (SetGzItemReader), so the
// dialog needs no database of its own.
#pragma once

#include <functional>
#include <vector>

#include "GzDialog.h"

class CListBox;

// One wage item: id, name and kind (iStyle 0 text, 1 integer, 8 amount).
struct GzItemInfo
{
    LONG lItemId;
    CString sName;
    int iStyle;
};

// Reads the wage items of the open wage set in their order; FALSE on a
// read error.
using GzItemReader = std::function<BOOL(std::vector<GzItemInfo>& items)>;
// Installs the reader (empty: none); answers the one before.
MX_API GzItemReader SetGzItemReader(GzItemReader reader);

// Appends every item's name to an empty list box, with the item's id as the
// data of entry n; 1, or 0 on a read error or when there are no items.
MX_API int FillItemList(CListBox* pList);
// The kind of the first item of that exact name; -999 when there is none or
// the items cannot be read.
MX_API int GetItemStyleByName(LPCSTR lpszName);

enum : UINT {
    IDD_GZ_ITEMSELECT = 311,
    IDC_GZ_ITEMS_AVAILABLE = 2017,
    IDC_GZ_ITEMS_CHOSEN = 2018,
    IDC_GZ_ITEM_ADD = 2019,
    IDC_GZ_ITEM_REMOVE = 2020,
    IDC_GZ_ITEM_ADDALL = 2021,
    IDC_GZ_ITEM_REMOVEALL = 2022,
};

class MX_API CGzItemSelectDlg : public CGzDialog
{
    DECLARE_DYNAMIC(CGzItemSelectDlg)
public:
    // The preselected items start in the chosen list (ids the wage set does
    // not have are left out).
    explicit CGzItemSelectDlg(CWnd* pParent = nullptr, const std::vector<LONG>& preselected = {});
    ~CGzItemSelectDlg() override;

    // After IDOK: the chosen items in the order of the chosen list.
    const std::vector<LONG>& GetItemIds() const { return m_ids; }
    const std::vector<CString>& GetItemNames() const { return m_names; }
    int GetItemCount() const { return static_cast<int>(m_ids.size()); }

protected:
    BOOL OnInitDialog() override;
    void OnOK() override;
    // A derived choice sets its caption and removes entries of the available
    // list here; the base keeps every item.
    virtual void FilterItems(CListBox* pAvailable);

    void OnAdd();
    void OnRemove();
    void OnAddAll();
    void OnRemoveAll();
    // Moves the selected (or every) entry of one list to the other.
    void Move(CListBox& from, CListBox& to, BOOL bAll);

    CListBox* Available() const;
    CListBox* Chosen() const;

    std::vector<LONG> m_preselected;
    std::vector<LONG> m_ids;
    std::vector<CString> m_names;
    DECLARE_MESSAGE_MAP()
};

// The choice of the integer and amount items only.
class MX_API CGzNumItemSelectDlg : public CGzItemSelectDlg
{
    DECLARE_DYNAMIC(CGzNumItemSelectDlg)
public:
    using CGzItemSelectDlg::CGzItemSelectDlg;

protected:
    void FilterItems(CListBox* pAvailable) override;
};

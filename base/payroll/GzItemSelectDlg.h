// The wage item choices (dialog 311 "选择栏目"): the items of the wage set in
// the list of available items, moved to the chosen list and back; after
// IDOK they hold the chosen ids and names in their order. One dialog; its
// kinds are rows of one table. The items come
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
    IDC_GZ_ITEMS_PROMPT = 1005,
    IDC_GZ_ITEMS_CHOSEN = 2016,
    IDC_GZ_ITEMS_AVAILABLE = 2017,
    IDC_GZ_ITEM_ADDALL = 2018,
    IDC_GZ_ITEM_ADD = 2019,
    IDC_GZ_ITEM_REMOVE = 2020,
    IDC_GZ_ITEM_REMOVEALL = 2021,
};

// One kind of item choice: the items it offers, its title and prompt, what
// an empty choice does. The kinds differ in nothing else.
struct GzItemChoiceKind
{
    const char* lpszName;     // the class that opens it
    const char* lpszCaption;  // nullptr: the mode's title
    const char* lpszPrompt;   // nullptr: the template's prompt
    // TRUE for an item the available list keeps (its name and iStyle, -999
    // when the style cannot be read).
    bool (*offers)(const CString& name, int iStyle);
    bool bPreselectedChosen;  // the caller's names start in the chosen list
    bool bEmptyAccepted;      // OK with nothing chosen ends the dialog in every mode
};

// The kinds, one row each: the plain choice, numbers, amounts, the change
// summary and detail, the condition summary, detail and statistics, and the
// items cleared at month end.
enum EGzItemChoice : int {
    kGzItemChoicePlain,
    kGzItemChoiceNumbers,
    kGzItemChoiceMoney,
    kGzItemChoiceChange,
    kGzItemChoiceChangeDetail,
    kGzItemChoiceCondSum,
    kGzItemChoiceCondDetail,
    kGzItemChoiceCondStat,
    kGzItemChoiceClear,
    kGzItemChoiceCount
};
MX_API const GzItemChoiceKind& GzItemChoice(EGzItemChoice kind);

// The modes of the plain choice: 0 columns (at least one), 1 items added (at
// least one), 2 items subtracted (may stay empty).
enum : int { kGzItemModeColumns = 0,
             kGzItemModeAdd = 1,
             kGzItemModeSubtract = 2 };

class MX_API CGzItemSelectDlg : public CGzDialog
{
    DECLARE_DYNAMIC(CGzItemSelectDlg)
public:
    // The plain choice: the preselected names (may be null) start in the
    // chosen list, whether wage items or not; the mode decides the title
    // and the empty choice.
    explicit CGzItemSelectDlg(const std::vector<CString>* pPreselected = nullptr, int nMode = kGzItemModeColumns,
                              CWnd* pParent = nullptr);
    ~CGzItemSelectDlg() override;

    // After IDOK: the chosen items in the order of the chosen list (a
    // preselected name that is no wage item has id -1).
    const std::vector<LONG>& GetItemIds() const { return m_ids; }
    const std::vector<CString>& GetItemNames() const { return m_names; }
    int GetItemCount() const { return static_cast<int>(m_ids.size()); }
    const GzItemChoiceKind& Kind() const { return m_kind; }

protected:
    // The kinds' constructor: no preselection, mode 0.
    CGzItemSelectDlg(const GzItemChoiceKind& kind, CWnd* pParent);

    BOOL OnInitDialog() override;
    void OnOK() override;
    // Shapes the lists after the available list is filled: the kind's
    // preselection, items and title.
    virtual void FilterItems();

    void OnAdd();
    void OnRemove();
    void OnAddAll();
    void OnRemoveAll();
    // Moves the selected (or every) entry of one list to the end of the
    // other, in order, with its item id.
    void Move(CListBox& from, CListBox& to, BOOL bAll);

    CListBox* Available() const;
    CListBox* Chosen() const;

    const GzItemChoiceKind& m_kind;
    int m_nMode = kGzItemModeColumns;
    std::vector<CString> m_preselected;
    std::vector<LONG> m_ids;
    std::vector<CString> m_names;
    DECLARE_MESSAGE_MAP()
};

// The kinds as classes, for the windows that open them by name.
#define GZ_ITEM_CHOICE_CLASS(Name, Base, Kind)                                        \
    class MX_API Name : public Base                                                   \
    {                                                                                 \
    public:                                                                           \
        explicit Name(CWnd* pParent = nullptr) : Base(GzItemChoice(Kind), pParent) {} \
                                                                                      \
    protected:                                                                        \
        Name(const GzItemChoiceKind& kind, CWnd* pParent) : Base(kind, pParent) {}    \
    };

GZ_ITEM_CHOICE_CLASS(CGzNumItemSelectDlg, CGzItemSelectDlg, kGzItemChoiceNumbers)
GZ_ITEM_CHOICE_CLASS(CGzChangeItemSelectDlg, CGzItemSelectDlg, kGzItemChoiceChange)
GZ_ITEM_CHOICE_CLASS(CGzChangeDetailItemSelectDlg, CGzItemSelectDlg, kGzItemChoiceChangeDetail)
GZ_ITEM_CHOICE_CLASS(CGzCondSumItemSelectDlg, CGzItemSelectDlg, kGzItemChoiceCondSum)
GZ_ITEM_CHOICE_CLASS(CGzCondDetailItemSelectDlg, CGzItemSelectDlg, kGzItemChoiceCondDetail)
GZ_ITEM_CHOICE_CLASS(CGzCondStatItemSelectDlg, CGzItemSelectDlg, kGzItemChoiceCondStat)
GZ_ITEM_CHOICE_CLASS(CGzClearItemSelectDlg, CGzItemSelectDlg, kGzItemChoiceClear)
GZ_ITEM_CHOICE_CLASS(CGzMoneyItemSelectDlg, CGzNumItemSelectDlg, kGzItemChoiceMoney)

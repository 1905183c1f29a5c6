// The condition builder CGzConditionDlg (template 455, a child panel without
// caption): five rows of item, operator and value, rows 2 to 5 joined to the
// ones before by 且 or 或. Its product is a text for the WHERE part of its
// owner's SQL, naming "GzData.F_<id>", GzData.lDeptId, GzData.lTypeId and
// "GzPsnAssMsg.M_<id>"; the owner joins the data table as GzData (or
// replaces the name) and GzPsnAssMsg when the text names one of its columns.
// The panel is embedded in the data filter and replace dialogs and the
// additional condition dialog, which create it as their modeless child.
//
// The items (部门, 人员类别, the information fields, the wage items) are of
// the kinds of one table (GzConditionItemKinds): whether the value is typed
// or chosen from a list, how the list fills, how the term is written.
// Rows are joined without brackets, so AND binds before OR.
#pragma once

#include <vector>

#include "GzDialog.h"
#include "NControls.h"

enum : UINT {
    IDD_GZ_CONDITION = 455,
};

// The controls of a builder row (0 .. 4); row 0 has no link list.
struct GzConditionRowIds
{
    UINT nLink, nItem, nOperator, nValues, nEdit;
};
extern const GzConditionRowIds kGzConditionRows[5];

// An item as the builder resolved it: group -1 部门, -2 人员类别, -3 an
// information field, 0 a wage item; the field's or item's id and its style
// (iMsgStyle, iStyle).
struct GzConditionItem
{
    int nGroup = 0;
    LONG lId = 0;
    int nStyle = 0;
    CString sName;
    CString sContent;  // a choice field's values, joined by ";"
};

// What one row holds when the condition is built.
struct GzConditionRow
{
    GzConditionItem item;
    CString sOperator;
    BOOL bHasValue = FALSE;  // the value list has a current entry
    CString sValue;          // its text
    DWORD_PTR dwValueData = 0;
    CString sTyped;  // the value edit's text
};

// One kind of item.
struct GzConditionItemKind
{
    const char* lpszName;
    int nGroup;
    int nStyle;   // the style it is for; kGzAnyStyle any
    bool bTyped;  // full operators and the value edit; else "=", "<>" and the value list
    // Fills the value list (emptied before).
    void (*fill)(CComboBox& values, const GzConditionItem& item);
    // The term of a row, "" when it writes none; FALSE when the typed value
    // is refused (not a plain number).
    BOOL(*term)
    (const GzConditionRow& row, CString& term);
};
inline constexpr int kGzAnyStyle = -1000;
const std::vector<GzConditionItemKind>& GzConditionItemKinds();
// The kind of an item: the first row of its group for its style or any.
const GzConditionItemKind* GzConditionKindOf(const GzConditionItem& item);

// A typed number as the builder writes it: an optional leading "-", digits
// and at most one point, with at least one digit.
BOOL IsGzConditionNumber(const char* lpszText);
// TRUE when a condition text names an information column (M_ and a digit,
// outside quoted literals, not inside a longer name): the query must then
// join GzPsnAssMsg.
bool GzConditionNamesInfo(const char* lpszCondition);

class CGzConditionDlg : public CGzDialog
{
    DECLARE_DYNAMIC(CGzConditionDlg)
public:
    explicit CGzConditionDlg(CWnd* pParent = nullptr);
    ~CGzConditionDlg() override;

    // The condition: a blank and the terms in brackets, "" when no row
    // writes one. A row whose typed value is refused makes it " (1=0)",
    // which matches nothing; owners call CheckValues first.
    CString GetCondition();
    // The rows as the user sees them ("部门=生产部 且 基本工资>=800"), the rows
    // that write no term left out; "" when none does.
    CString GetDescription();
    // FALSE, with "第%d行的值不是数字！" and the focus in that row's value
    // edit, when a row's typed value is not a plain number for a numeric
    // item or number field.
    BOOL CheckValues();

    // The row states: -1 inactive, 0 a list value, 1 a typed value.
    int m_nState[5] = {-1, -1, -1, -1, -1};
    CNComboBox m_cbLink[5], m_cbItem[5], m_cbOperator[5], m_cbValues[5];
    CNEdit m_edValue[5];

protected:
    BOOL OnInitDialog() override;
    void DoDataExchange(CDataExchange* pDX) override;
    // Enter and Escape act on the owning dialog.
    void OnOK() override;
    void OnCancel() override;
    BOOL OnCommand(WPARAM wParam, LPARAM lParam) override;

private:
    void FillItems(int row);
    void OnItemChanged(int row);
    void OnOperatorChanged(int row);
    GzConditionRow ReadRow(int row);
    // The terms and their descriptions; the 1-based row of a refused value
    // (0 none).
    void Build(CString& condition, CString& description, int& refusedRow);

    std::vector<GzConditionItem> m_entries[5];  // the item list's entries, in order
    GzConditionItem m_items[5];
};

// The balance tables of the person and unit accounts as rows of one window
// over the balance engine: the balance filter (side and size of the closing
// balance), the person combo, and a table of one subject's lines (one row
// per key with its names) or of every account of one object's lines (a row
// per account, each on its own side), with the 合计 row and the jump to the
// detail ledger; or one object's figures month by month. A table is a
// CAuxBalanceTable row; one that groups with subtotals writes its own rows
// through the row's hook.
#pragma once

#include <vector>

#include "AuxBalance.h"
#include "AuxBalanceGrid.h"
#include "AuxConditionWindow.h"
#include "BaseCommands.h"

namespace mx::assistant {

// The balance tables' shared steps: the balance filter, the person combo.
class MX_API CAuxBalanceWindow : public CAuxConditionWindow
{
public:
    enum { IDC_PERSON = 2208 };
    using CAuxConditionWindow::CAuxConditionWindow;

    CUsefulCombox m_comboPerson;
    // Whether a closing money shows under the balance filter.
    bool Shown(const CURRENCY& closing) const;
    // The rows the balance filter shows (with bAnyFigure only those with a
    // figure not zero as well) and their total.
    void ShownRows(std::vector<CAuxBalance>& rows, CAuxBalance& total, bool bAnyFigure) const;
    // The department of the department combo's selection taken; the person
    // combo refilled with its persons, the named one selected.
    void TakeDept(const CString& name);
    void FillPersons();
    // The department of the combo's selection taken; the combo selected
    // again from the department's name first.
    void TakeSelectedDept();
    void ReselectDept();
    // A jump's layout, the window's months and the unposted switch.
    void TakeMonths(CAssistantJumpConditions& c) const { JumpMonths(c, m_nFirst, m_nLast); }

protected:
    void DoDataExchange(CDataExchange* pDX) override;
    BOOL OnCommand(WPARAM wParam, LPARAM lParam) override;
    void DeptChanged() override;
    // A table with rows enables its find and 联查明细.
    void EnableRowCommands(bool bRows);
};

class CAuxBalanceTableWindow;

// What a balance table's frame row names of its own; the rest every table
// shares: the background 191, the grid on box 8001, the title label 1010,
// landscape print without a preview caption, 联查明细 (50052) to its
// detail ledger behind the detail ledger's right.
struct CAuxBalanceFrame
{
    const char* pszCaption;
    UINT nTemplate;
    ERight right;
    const CToolBarInfo* pToolBar;
    int nToolBar;
    const CAuxLabel* pLabels;
    int nLabels;
    const char* pszPrintTitle;
    LONG nPrintFixedCols;
    const CAuxFindKind* pFind;  // null: no find
    LONG nFindCol;
    const char* pszNotFound;
    AssistantWindow detail;
    ERight detailRight;
};
constexpr CAuxLedgerRow BalanceLedgerRow(const CAuxBalanceFrame& f)
{
    return CAuxLedgerRow{
        CBookRow{f.pszCaption, f.nTemplate, f.right, f.pToolBar, f.nToolBar, nullptr, 0, 0, 8001, 0, false, nullptr, 0},
        191,
        f.pLabels,
        f.nLabels,
        1010,
        f.pszPrintTitle,
        f.nPrintFixedCols,
        true,
        nullptr,
        f.pFind,
        f.nFindCol,
        f.pszNotFound,
        ID_MXCMD_DETAIL,
        f.detail,
        f.detailRight};
}

// Registers a balance table's template: the combos of its head, its head
// labels, the period, currency and quantity-unit labels 1007, 1008 and 1011
// at x (y 76, 64, 52), then the title 1010 at (144, yTitle).
MX_API void RegisterBalanceTemplate(UINT nTemplate, const char* pszCaption,
                                    const std::vector<CAuxTemplateCombo>& combos,
                                    const std::vector<CAuxTemplateLabel>& heads, short x, const char* pszTitle,
                                    short yTitle);

// A balance table's condition row: the row with the balance filter (the
// side and bounds of the closing balance).
inline CAuxQueryRow BalanceQueryRow(CAuxQueryRow row)
{
    row.bBalanceFilter = true;
    return row;
}
// The condition row of a table of a subject's lines: the subject combo of
// the filter (the message when it lists none), the months, the unposted
// switch and the balance filter.
inline CAuxQueryRow SubjectBalanceQuery(UINT nTemplate, const char* pszCaption, const char* pszSubjects,
                                        const char* pszNoSubject)
{
    return BalanceQueryRow(
        CAuxQueryRow{nTemplate, pszCaption, pszSubjects, pszNoSubject, false, nullptr, nullptr, true, "包含未记帐凭证"});
}

// What one balance table reads and shows, and its hooks.
struct CAuxBalanceTable
{
    const CAuxBalanceKind* pKind;
    const CAuxBalanceLayout* pLayout;
    // The subject of combo 2206 with its sub-accounts of the kind (the
    // subject's layouts); else every account of the lines, each on its own
    // side, a row per account (every layout offered).
    bool bSubject = false;
    bool bByClass = false;       // units regrouped by their class, 其它 (none) last
    bool bAnyFigure = false;     // a row shows only when a figure of it is not zero
    int nTotalColumn = 0;        // the key column that reads 合计 on the total row
    bool bChosenByText = false;  // a jump refuses the row whose first text is 合计 or empty; else the last row
    bool bFindDept = false;      // the find's input is the department
    const char* pszMonths;       // the print's months line, printf of year, first, year, last
    // The window's own conditions; false: nothing to show.
    bool (*pfnConditions)(const CAuxBalanceTableWindow& w, CAuxBalanceQuery& q);
    // A row's key texts (tables of a subject).
    std::vector<CString> (*pfnNames)(const CAuxBalanceTableWindow& w, const CAuxBalance& b) = nullptr;
    // What a jump from the row of that key hands over.
    void (*pfnJump)(CAuxBalanceTableWindow& w, LONG key, CAssistantJumpConditions& c);
    // Combos filled at the start after the subjects; null: none.
    void (*pfnInit)(CAuxBalanceTableWindow& w) = nullptr;
    // Combos selected again from the conditions at a refresh; null: none.
    void (*pfnReselect)(CAuxBalanceTableWindow& w) = nullptr;
    // The print's top-left text.
    CString (*pfnPrintLeft)(const CAuxBalanceTableWindow& w);
    // The painted text of a label; null: the period, currency and quantity
    // unit of the subject.
    CString (*pfnLabel)(const CAuxBalanceTableWindow& w, UINT nID) = nullptr;
    // Month by month (the three-column tables): 上年结转, then each month's
    // 本月合计 and 本年累计 over the window's months or the whole year; a
    // month without movements left out unless bEveryMonth.
    bool bMonths = false;
    bool bWholeYear = false;
    bool bEveryMonth = false;
    // The jump's own check of the chosen row; null: a row, not the total.
    bool (*pfnChosen)(CAuxBalanceTableWindow& w) = nullptr;
    // The window templates, registered before the window is made.
    void (*pfnTemplates)() = nullptr;
    // The groupings offered on combo 10000, the second shown in
    // pSecondLayout; null: none.
    const char* const* ppszGroupings = nullptr;
    int nGroupings = 0;
    const CAuxBalanceLayout* pSecondLayout = nullptr;
    // The table's own rows of the balances the filter kept (tables of a
    // subject), with each grid row's key (0: no jump source); null: a row
    // per balance, then 合计.
    void (*pfnRows)(CAuxBalanceTableWindow& w, const CAuxBalanceQuery& q, std::vector<CAuxBalance>& rows,
                    const CAuxBalance& total, std::vector<LONG>& keys) = nullptr;
    bool bFindSubject = false;  // the find's input is the subject
    bool bChosenByKey = false;  // a jump refuses a row of no key (a 小计, the 合计)
};

// A balance table over its row.
class MX_API CAuxBalanceTableWindow : public CAuxBalanceWindow
{
public:
    enum { IDC_GROUPING = 10000 };
    CAuxBalanceTableWindow(const CAuxLedgerRow& row, const CAuxQueryRow& query, const CAuxBalanceTable& table,
                           CWnd* pParent);
    const CAuxBalanceTable& Table() const { return m_table; }
    void Refresh() override;
    // The keys of the rows shown, in grid order (the total row has none).
    const std::vector<LONG>& Keys() const { return m_keys; }
    // With a table by handler: the names of keys 1, 2, ...
    const std::vector<CString>& Handlers() const { return m_handlers; }
    // The months line of the print and of the labels.
    CString MonthsText() const;
    // The grouping of combo 10000 (0 the first) and its layout.
    int m_nGrouping = 0;
    const CAuxBalanceLayout& Layout() const;

protected:
    void OnLedgerInit() override;
    BOOL OnCommand(WPARAM wParam, LPARAM lParam) override;
    void Relayout() override;
    void PrintTexts(CString& strSub, CString& strLeft, CString& strRight) override;
    bool JumpConditions(CAssistantJumpConditions& c) override;
    CString LabelText(UINT nID) override;
    LONG FindInput() override { return m_table.bFindDept ? m_lDeptId : 0; }
    CString FindInputText() override { return m_table.bFindSubject ? m_strSubject : CString(); }

private:
    void Fill();
    bool RowChosen();
    const CAuxBalanceTable& m_table;
    std::vector<LONG> m_keys;
    std::vector<CString> m_handlers;
};

}  // namespace mx::assistant

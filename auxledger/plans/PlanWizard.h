// The condition wizards of the plan reports and the department analysis as
// one kit of configurable pages on CMxPropertySheet in wizard mode: the
// two-list page (lists above each other with ↓∨∧↑ or side by side with
// >> > < <<, sorted or not, filled on activation when its refill flag is
// set, a message on Next with nothing chosen, a failed fill that ends the
// sheet with the page's id or leaves the page standing with its message),
// the month page (start and end month of the business year) and the project
// page (a class and five condition rows over its item table). The three
// wizards are thin sheets over these pages with their fill hooks.
#pragma once

#include <functional>
#include <vector>

#include "CString.h"
#include "Controls.h"
#include "Dialog.h"
#include "MxExport.h"
#include "MxPropertySheet.h"
#include "PlanConditions.h"
#include "PlanReports.h"
#include "UsefulListBox.h"

namespace mx::assistant {

// The most steps a wizard's left column names.
constexpr int kWizardSteps = 4;

// The step pictures beside the step labels (controls 3110 + k): the current
// step (bitmaps 201..204), the steps done (206..208) and the steps to come
// (212..214), 21 by 21, drawn by the module. nIndex is the page's step.
// The page's step pictures, at the size of its sheet (CPlanWizardSheet's
// m_nStepPictureSize).
MX_API void ShowWizardSteps(CWnd* pPage, int nIndex);
// The picture of step k (0..3) on the page of step nIndex.
MX_API HBITMAP WizardStepBitmap(int k, int nIndex, int nSize = 32);

struct CWizardEntry
{
    CString strText;
    LONG lData = 0;
};

// The row of a two-list page.
struct CWizardListRow
{
    UINT nTemplate;
    const char* pszCaption;
    const char* pszGroup;
    bool bSideBySide;
    bool bSorted;
    const char* pszNothingChosen;  // the message of Next with an empty chosen list
    bool bFailEndsSheet;           // a failed fill ends the sheet with nTemplate
    const char* pszFailed;         // shown after a failed fill (null: the filler's own message only)
    const char* const* pszSteps;   // the steps' labels (kWizardSteps at most, a null ends them early)
};

// The row of a project page: its template, caption and steps, the classes
// it offers (a query of class codes; each named from ProjClass), the
// message and result that end the sheet when there is none.
struct CProjectPageRow
{
    UINT nTemplate;
    const char* pszCaption;
    const char* const* pszSteps;
    const char* pszClassCodes;
    const char* pszNoClass;
};
MX_API extern const CProjectPageRow kPlanProjectPage;

// The sheet's own state every page reaches.
class MX_API CPlanWizardSheet : public CMxPropertySheet
{
    DECLARE_DYNAMIC(CPlanWizardSheet)
public:
    CPlanWizardSheet();
    int m_bFinished = 0;
    int m_nPages = 0;
    // The step pictures' size in pixels: 32 for the plan and analysis
    // wizards; the statistics wizard's are 21.
    int m_nStepPictureSize = 32;
    // Each run starts with StartRun (the list pages' refill flags).
    INT_PTR DoModal() override;
    // Sets the refill flags of the list pages (each run fills them anew).
    virtual void StartRun() {}
};

class MX_API CWizardListPage : public CMxPropertyPage, public CUsefulListBox
{
public:
    enum : UINT { IDC_AVAILABLE = 10000,
                  IDC_CHOSEN = 10001 };
    CWizardListPage(const CWizardListRow& row, int nIndex);

    // Fills the available entries; false when there is nothing to offer
    // (the filler shows its own message).
    std::function<bool(std::vector<CWizardEntry>&)> m_fill;
    // After an accepted Next.
    std::function<void()> m_onNext;
    bool m_bRefill = true;
    bool m_bClearChosen = false;  // the chosen list is emptied after the next fill
    std::vector<CWizardEntry> m_chosen;

    BOOL OnInitDialog() override;
    BOOL OnSetActive() override;
    LRESULT OnWizardNext() override;
    static void RegisterTemplate(const CWizardListRow& row);

protected:
    void OnAllTo();
    void OnOneTo();
    void OnOneBack();
    void OnAllBack();
    void UpdateMoveButtons();
    DECLARE_MESSAGE_MAP()

private:
    UINT Id(int k) const;  // 0 all to, 1 one to, 2 one back, 3 all back
    void Fill();
    CListBox m_available, m_listChosen;
    const CWizardListRow& m_row;
    int m_nIndex;
};

// The month page: combos 2201 (start) and 2202 (end) of the business year.
class MX_API CWizardMonthPage : public CMxPropertyPage
{
public:
    enum : UINT { IDC_START = 2201,
                  IDC_END = 2202 };
    CWizardMonthPage(UINT nTemplate, int nIndex);
    int m_nStart = 0, m_nEnd = 0;  // months 1..12 (0: the business month)
    CString m_strStart, m_strEnd;  // "%Y.%m"
    bool m_bKeep = false;          // keep the months of the last run (else the business month)

    BOOL OnInitDialog() override;
    BOOL OnSetActive() override;
    LRESULT OnWizardNext() override;
    BOOL OnWizardFinish() override;
    static void RegisterTemplate(UINT nTemplate, const char* pszCaption, const char* pszGroup,
                                 const char* const* pszSteps, const char* pszHelp);

protected:
    void OnStartChanged();
    DECLARE_MESSAGE_MAP()

private:
    bool TakeMonths();
    void FillEnd(int nFrom, int nSelect);
    CComboBox m_start, m_end;
    int m_nIndex;
};

// The project page: a class and five condition rows over its item table
// (577: the classes of Plan's rows; the statistics wizard's 1168: every class).
class MX_API CPlanMProjectPage1 : public CMxPropertyPage
{
public:
    enum { IDD = 577 };
    enum : UINT { IDC_CLASS = 2211 };
    explicit CPlanMProjectPage1(const CProjectPageRow& row = kPlanProjectPage);

    CString m_strClass;                     // "%s %s": code, name
    CString m_strCondition;                 // over the class's item table
    std::vector<CItemConditionRow> m_rows;  // the rows in use of the last Next
    CString m_strTitle;                     // "%s计划执行报告"
    std::vector<CPlanObject> m_items;       // every item of the class: id, "code name"
    std::vector<CItemField> m_fields;
    // Before the condition is taken: false keeps the page (the check says why).
    std::function<bool()> m_check;
    std::function<void()> m_onNext;
    static void RegisterTemplate(const CProjectPageRow& row);

    BOOL OnInitDialog() override;
    BOOL OnSetActive() override;
    LRESULT OnWizardNext() override;
    // The row k (0..4) controls: join, field, operator, value.
    static UINT RowId(int k, int part) { return 8912 + 10 * static_cast<UINT>(k) + static_cast<UINT>(part) - 1; }
    CString ClassCode() const;

protected:
    void OnClassChanged();
    BOOL OnCommand(WPARAM wParam, LPARAM lParam) override;
    DECLARE_MESSAGE_MAP()

private:
    bool FillClasses();
    void LoadClass();
    void FieldChanged(int k);
    CComboBox m_class;
    const CProjectPageRow& m_row;
};

// 部门计划执行报告条件: subjects with department plans, their departments, months.
class MX_API CPlanMBranchSheet : public CPlanWizardSheet
{
    DECLARE_DYNAMIC(CPlanMBranchSheet)
public:
    CPlanMBranchSheet();
    CWizardListPage m_page1, m_page2;
    CWizardMonthPage m_page3;
    void StartRun() override;
};

// 项目计划执行报告条件: the class and its items, subjects with item plans, months.
class MX_API CPlanMProjectSheet : public CPlanWizardSheet
{
    DECLARE_DYNAMIC(CPlanMProjectSheet)
public:
    CPlanMProjectSheet();
    CPlanMProjectPage1 m_page1;
    CWizardListPage m_page2;
    CWizardMonthPage m_page3;
    bool m_bRefresh = false;  // the report's query again: subjects filled anew
    void StartRun() override;
};

// 部门收支分析条件: leaf department subjects, every department, months.
class MX_API CBranchMAnalyseSheet : public CPlanWizardSheet
{
    DECLARE_DYNAMIC(CBranchMAnalyseSheet)
public:
    CBranchMAnalyseSheet();
    CWizardListPage m_page1, m_page2;
    CWizardMonthPage m_page3;
    void StartRun() override;
};

// The texts of the chosen entries, in order; the department ids of entries
// whose item data is the id.
MX_API std::vector<CString> EntryTexts(const std::vector<CWizardEntry>& entries);
// The text before "(" of "name(code)" (and before a blank before it).
MX_API CString TextBeforeParenthesis(const CString& entry);

// A wizard page's template: its caption, the steps at the left and the
// frame of its own controls; the caller adds them and registers it.
MX_API DLGTEMPLATEDATA WizardPageTemplate(UINT nTemplate, const char* pszCaption, const char* pszGroup,
                                          const char* const* pszSteps);

}  // namespace mx::assistant

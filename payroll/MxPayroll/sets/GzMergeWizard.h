// The merge-for-tax wizard "工资合并计税" (the basic settings panel's merge
// row): welcome (136), the source and target wage sets with their years
// and months (461), the persons to merge (463; all matched persons when
// none is chosen), the links of source to target items with an optional
// value condition, add or replace and zeroing the source (462); Finish
// runs GzRunMerge. The person step takes persons or range conditions
// (items, information fields, departments, types joined by 或/且), never
// both.
#pragma once

#include <vector>

#include "Controls.h"
#include "DC.h"
#include "GzMergeForTax.h"
#include "PropertySheet.h"

enum : UINT {
    IDD_GZ_MERGE1 = 136,
    IDD_GZ_MERGE2 = 461,
    IDD_GZ_MERGE3 = 463,
    IDD_GZ_MERGE4 = 462,
    IDC_GZ_MERGE_HEAD = 1126,
    IDC_GZ_MERGE_SRCSET = 1103,
    IDC_GZ_MERGE_SRCYEAR = 1127,
    IDC_GZ_MERGE_SRCMONTH = 1233,
    IDC_GZ_MERGE_TGTSET = 1355,
    IDC_GZ_MERGE_TGTYEAR = 1235,
    IDC_GZ_MERGE_TGTMONTH = 1234,
    IDC_GZ_MERGE_PERSONS = 1119,
    IDC_GZ_MERGE_CHOSEN = 1120,
    IDC_GZ_MERGE_CHOOSE = 1114,
    IDC_GZ_MERGE_UNCHOOSE = 1115,
    IDC_GZ_MERGE_CLASS = 1121,
    IDC_GZ_MERGE_CONDNAME = 1122,
    IDC_GZ_MERGE_CONDOP = 1111,
    IDC_GZ_MERGE_CONDLIST = 1112,
    IDC_GZ_MERGE_CONDVALUE = 1123,
    IDC_GZ_MERGE_CONNECTOR = 1118,
    IDC_GZ_MERGE_SRCITEMS = 1108,
    IDC_GZ_MERGE_TGTITEMS = 1048,
    IDC_GZ_MERGE_LINKS = 1109,
    IDC_GZ_MERGE_LINK = 1110,
    IDC_GZ_MERGE_UNLINK = 1111,
    IDC_GZ_MERGE_OPERATOR = 1124,
    IDC_GZ_MERGE_VALUE = 1125,
    IDC_GZ_MERGE_ADD = 1130,
    IDC_GZ_MERGE_ZERO = 1131,
};

class CGzMergeSheet;

class CGzhbPage : public CPropertyPage
{
public:
    CGzhbPage(UINT nTemplate, CGzMergeSheet& sheet);

protected:
    BOOL OnSetActive() override;
    // The heading in the wizard's font, painted blue.
    BOOL OnInitDialog() override;
    HBRUSH OnCtlColor(CDC* pDC, CWnd* pWnd, UINT nCtlColor);
    CGzMergeSheet& m_sheet;
    DECLARE_MESSAGE_MAP()
};

class CGzhbPage1 : public CGzhbPage
{
public:
    explicit CGzhbPage1(CGzMergeSheet& sheet) : CGzhbPage(IDD_GZ_MERGE1, sheet) {}
};

class CGzhbPage2 : public CGzhbPage
{
public:
    explicit CGzhbPage2(CGzMergeSheet& sheet) : CGzhbPage(IDD_GZ_MERGE2, sheet) {}
    void FillSide(bool bSource);

protected:
    BOOL OnInitDialog() override;
    BOOL OnCommand(WPARAM wParam, LPARAM lParam) override;
    LRESULT OnWizardNext() override;
};

class CGzhbPage3 : public CGzhbPage
{
public:
    explicit CGzhbPage3(CGzMergeSheet& sheet) : CGzhbPage(IDD_GZ_MERGE3, sheet) {}
    // 指定: the person selected or the condition filled in (asked which
    // when both); 删除指定: the selected entry back.
    void Choose();
    void Unchoose();
    void OnClassChange();
    void OnNameChange();
    void ToggleConnector();

    std::vector<GzMergeCondition> m_conditions;  // the entries of the list while it holds conditions

protected:
    BOOL OnSetActive() override;
    BOOL OnCommand(WPARAM wParam, LPARAM lParam) override;
    LRESULT OnWizardNext() override;
    LRESULT OnWizardBack() override;

    void Reset();
    // Persons and conditions both allowed (an empty list), or only one kind.
    void Allow(bool bPersons, bool bConditions);
    bool m_bReset = true;     // the lists start again on the next activation
    bool m_bPersons = false;  // the list holds persons
};

class CGzhbPage4 : public CGzhbPage
{
public:
    explicit CGzhbPage4(CGzMergeSheet& sheet) : CGzhbPage(IDD_GZ_MERGE4, sheet) {}
    void Link();
    void Unlink();

protected:
    BOOL OnSetActive() override;
    BOOL OnCommand(WPARAM wParam, LPARAM lParam) override;
    BOOL OnWizardFinish() override;
};

class CGzMergeSheet : public CPropertySheet
{
    DECLARE_DYNAMIC(CGzMergeSheet)
public:
    explicit CGzMergeSheet(CWnd* pParent = nullptr);

    std::vector<GzMergeWageSet> m_sets;
    std::vector<GzMergePerson> m_persons;  // matched on page 2
    GzMergeRequest m_request;
    CFont m_headFont;  // the pages' headings: 16 points, bold italic, roman
    CGzhbPage1 m_one;
    CGzhbPage2 m_two;
    CGzhbPage3 m_three;
    CGzhbPage4 m_four;
};

// The new wage set wizard: four pages (name, currency and template; the
// rounding; tax and bank; the staff number length), then the department
// step, whose choice stays in the wizard; a template finishes at once from
// the first page. The wizard writes nothing: Spec() is what GzCreateWageSet
// makes, departments included.
#pragma once

#include "Controls.h"
#include "GzDeptManageDlg.h"
#include "GzWageSets.h"
#include "PropertySheet.h"

enum : UINT {
    IDD_GZ_NEWWS1 = 141,
    IDC_GZ_NEWWS_NAME = 1036,
    IDC_GZ_NEWWS_MONEY = 1037,
    IDC_GZ_NEWWS_SYMBOL = 1005,
    IDC_GZ_NEWWS_TEMPLATE = 1362,
    IDD_GZ_NEWWS2 = 148,
    IDC_GZ_NEWWS_KOUL = 1043,
    IDC_GZ_NEWWS_YUAN = 1044,
    IDC_GZ_NEWWS_JIAO = 1045,
    IDC_GZ_NEWWS_FEN = 1046,
    IDD_GZ_NEWWS3 = 149,
    IDC_GZ_NEWWS_TAX = 1039,
    IDC_GZ_NEWWS_BANK = 1040,
    IDC_GZ_NEWWS_ACCLEN = 1042,
    IDD_GZ_NEWWS4 = 365,
    IDC_GZ_NEWWS_PERSONLEN = 1249,
};

class CGzNewWageSetSheet;

class CGzNewWageSetPage : public CPropertyPage
{
public:
    CGzNewWageSetPage(UINT nTemplate, CGzNewWageSetSheet& sheet);

protected:
    BOOL OnInitDialog() override;
    BOOL OnSetActive() override;
    // The step pictures: the steps before this page done, the others not;
    // every step done with bAllDone (a template finishes from page one).
    void ShowSteps(bool bAllDone);
    // The department step; TRUE when the user confirmed a choice.
    bool ChooseDepartments();
    CGzNewWageSetSheet& m_sheet;
};

class CNewgzOne : public CGzNewWageSetPage
{
public:
    explicit CNewgzOne(CGzNewWageSetSheet& sheet);

protected:
    BOOL OnInitDialog() override;
    BOOL OnSetActive() override;
    BOOL OnCommand(WPARAM wParam, LPARAM lParam) override;
    LRESULT OnWizardNext() override;
    BOOL OnWizardFinish() override;
    bool Take();
    bool Template() const;
};

class CNewgzTwo : public CGzNewWageSetPage
{
public:
    explicit CNewgzTwo(CGzNewWageSetSheet& sheet);

protected:
    BOOL OnInitDialog() override;
    BOOL OnCommand(WPARAM wParam, LPARAM lParam) override;
    LRESULT OnWizardNext() override;
    void EnableUnits();
};

class CNewgzThr : public CGzNewWageSetPage
{
public:
    explicit CNewgzThr(CGzNewWageSetSheet& sheet);

protected:
    BOOL OnInitDialog() override;
    LRESULT OnWizardNext() override;
};

class CNewgzFor : public CGzNewWageSetPage
{
public:
    explicit CNewgzFor(CGzNewWageSetSheet& sheet);

protected:
    BOOL OnInitDialog() override;
    LRESULT OnWizardNext() override;
    BOOL OnWizardFinish() override;
};

class CGzNewWageSetSheet : public CPropertySheet
{
    DECLARE_DYNAMIC(CGzNewWageSetSheet)
public:
    CGzNewWageSetSheet(int nYear, int nMonth, CWnd* pParent = nullptr);

    GzNewWageSet m_spec;
    CGzNewWageSetDepts m_depts;
    CNewgzOne m_one;
    CNewgzTwo m_two;
    CNewgzThr m_thr;
    CNewgzFor m_for;
};

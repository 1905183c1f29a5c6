// The new-account-set wizard "建帐向导": five pages that validate their own
// fields on Next and copy them into one account-set record held by the
// sheet; Finish on the last page creates the set (CAccountSetCreation). The
// preset-accounts viewer shows the chart of the chosen trade. Page 1 and the
// limits follow the process's kind (NewSetPlace.h).
#pragma once

#include "MxExport.h"

#include <string>
#include <vector>

#include "AccountSetCreate.h"
#include "MxDialog.h"
#include "MxPropertySheet.h"
#include "NewSetPlace.h"

enum : UINT {
    IDD_SETUP_PAGE1 = 593,
    IDD_SETUP_PAGE2 = 594,
    IDD_SETUP_PAGE3 = 595,
    IDD_SETUP_PAGE4 = 596,
    IDD_SETUP_PAGE5 = 597,
    IDD_PRESET_SUBJECT = 1292,
    IDC_SETUP_NUMBER = 1033,
    IDC_SETUP_NAME = 2111,
    IDC_SETUP_PATH = 10670,
    IDC_SETUP_BROWSE = 10630,
    IDC_SETUP_UNIT = 2115,
    IDC_SETUP_MASTER = 8009,
    IDC_SETUP_PASSWORD = 2116,
    IDC_SETUP_CONFIRM = 2117,
    IDC_SETUP_TRADE = 10360,
    IDC_SETUP_PRESET = 10590,
    IDC_SETUP_VIEW = 2008,
    IDC_SETUP_SYMBOL = 2106,
    IDC_SETUP_CURRENCY = 2111,
    IDC_SETUP_PERSON = 1014,
    IDC_SETUP_YEAR = 1033,
    IDC_SETUP_PERIOD = 1034,
    IDC_SETUP_YEAR_SPIN = 8012,
    IDC_SETUP_PERIOD_SPIN = 8013,
    IDC_SETUP_SHEET = 3000,
    IDC_SETUP_STEP = 1301,      // each page's step picture
    IDC_SETUP_HEADING = 10640,  // each page's heading: 欢迎使用 and the title
    IDB_SETUP_STEP1 = 5931,     // the step pictures of pages 1 to 5 (5931 to 5935)
    // Page 1 with the supervisor chosen among the operators.
    IDD_SETUP_PAGE1_CHOSEN = 1294,
    IDC_SETUP_CHOSEN_NAME = 1004,
    IDC_SETUP_CHOSEN_MASTER = 1023,
};

// Account level fields 1 to 6 and department level fields 1 to 5.
inline constexpr UINT kAccountLevelIds[6] = {1039, 1040, 1041, 1042, 1043, 1044};
inline constexpr UINT kDeptLevelIds[5] = {8317, 8318, 10335, 8319, 10334};

class CSetupAccountMSheet;

class MX_API CSetupAccountMPage1 : public CMxPropertyPage
{
public:
    CSetupAccountMPage1() : CMxPropertyPage(NewSetPlace().Kind().nPage1) {}
    BOOL OnInitDialog() override;
    BOOL OnSetActive() override;
    LRESULT OnWizardNext() override;

    // For the kind's page-1 hooks: a box's text, a refusal (information
    // beep and box, focus on the box; answers false).
    CString Text(UINT id) const;
    bool Refuse(const char* text, UINT focus);
    // The operators offered as supervisor (chosen kind), in list order.
    std::vector<std::string> m_masterNames;

private:
    CSetupAccountMSheet* Sheet() const;
};

class MX_API CSetupAccountMPage2 : public CMxPropertyPage
{
public:
    CSetupAccountMPage2() : CMxPropertyPage(IDD_SETUP_PAGE2) {}
    BOOL OnInitDialog() override;
    BOOL OnSetActive() override;
    LRESULT OnWizardNext() override;
    BOOL OnCommand(WPARAM wParam, LPARAM lParam) override;

private:
    CSetupAccountMSheet* Sheet() const;
    int m_bPreset = 1;
};

class MX_API CSetupAccountMPage3 : public CMxPropertyPage
{
public:
    CSetupAccountMPage3() : CMxPropertyPage(IDD_SETUP_PAGE3) {}
    BOOL OnInitDialog() override;
    BOOL OnSetActive() override;
    LRESULT OnWizardNext() override;

private:
    CSetupAccountMSheet* Sheet() const;
};

class MX_API CSetupAccountMPage4 : public CMxPropertyPage
{
public:
    CSetupAccountMPage4() : CMxPropertyPage(IDD_SETUP_PAGE4) {}
    BOOL OnInitDialog() override;
    BOOL OnSetActive() override;
    LRESULT OnWizardNext() override;
    BOOL OnCommand(WPARAM wParam, LPARAM lParam) override;

private:
    CSetupAccountMSheet* Sheet() const;
    bool m_bTyping = false;
};

class MX_API CSetupAccountMPage5 : public CMxPropertyPage
{
public:
    CSetupAccountMPage5() : CMxPropertyPage(IDD_SETUP_PAGE5) {}
    BOOL OnInitDialog() override;
    BOOL OnSetActive() override;
    BOOL OnWizardFinish() override;
    BOOL OnNotify(WPARAM wParam, LPARAM lParam, LRESULT* pResult) override;
    // A year typed into the box refills the calendar as the arrows do.
    BOOL OnCommand(WPARAM wParam, LPARAM lParam) override;
    // Fills the period calendar for a year (twelve months, first and last day).
    void FillCalendar(int year);

private:
    CSetupAccountMSheet* Sheet() const;
};

class MX_API CSetupAccountMSheet : public CMxPropertySheet
{
    DECLARE_DYNAMIC(CSetupAccountMSheet)
public:
    CSetupAccountMSheet(const char* lpszCaption, CWnd* pParent = nullptr, UINT iSelectPage = 0);
    ~CSetupAccountMSheet() override;

    // What Finish hands to the creation: the record, the supervisor, the
    // preset flag (account.byTrade holds the trade number).
    CNewAccountSet m_set;
    int m_bLastPage = 0;

    CSetupAccountMPage1 m_page1;
    CSetupAccountMPage2 m_page2;
    CSetupAccountMPage3 m_page3;
    CSetupAccountMPage4 m_page4;
    CSetupAccountMPage5 m_page5;
};

// The preset chart of a trade in a spreadsheet: type, code and name.
class MX_API CPresetSubjectDlg : public CMxQueryDialog
{
public:
    CPresetSubjectDlg(int nTrade, const char* lpszTradeName, CWnd* pParent);
    BOOL OnInitDialog() override;
    int m_nTrade;
    CString m_strTradeName;
    int m_nRows = 0;  // accounts shown
};

// Runs the wizard over the place's open model database: ID_WIZFINISH with
// the new set's id (its year database then open and current), or IDCANCEL.
MX_API INT_PTR RunNewSetSheet(LONG& lAccountId);

// The presets of page 4 by trade number: the account levels and how many of
// them are fixed. Numbers 16 and 20 and above preset nothing.
MX_API const char* PresetLevels(int trade);

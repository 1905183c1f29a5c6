// CSetupAssetsSheet, the first-run setup wizard "Wizard" of the fixed-asset
// book: five pages (start month, depreciation, coding, ledger interface,
// summary) that copy their fields into one parameter record held by the
// sheet; Finish writes the parameter row and the closing row in one
// transaction (with bReplace the book's business rows go first), and a
// failed write says so and keeps the wizard open.
#pragma once

#include "AssetsParams.h"
#include "AssetsResource.h"
#include "MxPropertySheet.h"

class CSetupAssetsSheet;

class CSetupAssetsPage : public CMxPropertyPage
{
public:
    CSetupAssetsPage(UINT nTemplate, int nStep) : CMxPropertyPage(nTemplate), m_nStep(nStep) {}
    BOOL OnInitDialog() override;
    BOOL OnSetActive() override;

protected:
    CSetupAssetsSheet& Sheet() const;
    int m_nStep;
};

class CSetupAssetsPage1 : public CSetupAssetsPage
{
public:
    CSetupAssetsPage1() : CSetupAssetsPage(IDD_SETUP_ASSETS1, 1) {}
    BOOL OnInitDialog() override;
    LRESULT OnWizardNext() override;
};

class CSetupAssetsPage2 : public CSetupAssetsPage
{
public:
    CSetupAssetsPage2() : CSetupAssetsPage(IDD_SETUP_ASSETS2, 2) {}
    BOOL OnInitDialog() override;
    BOOL OnSetActive() override;
    BOOL OnCommand(WPARAM wParam, LPARAM lParam) override;
    LRESULT OnWizardNext() override;
};

class CSetupAssetsPage3 : public CSetupAssetsPage
{
public:
    CSetupAssetsPage3() : CSetupAssetsPage(IDD_SETUP_ASSETS3, 3) {}
    BOOL OnInitDialog() override;
    BOOL OnCommand(WPARAM wParam, LPARAM lParam) override;
    LRESULT OnWizardNext() override;
};

class CSetupAssetsPage4 : public CSetupAssetsPage
{
public:
    CSetupAssetsPage4() : CSetupAssetsPage(IDD_SETUP_ASSETS4, 4) {}
    BOOL OnInitDialog() override;
    BOOL OnCommand(WPARAM wParam, LPARAM lParam) override;
    LRESULT OnWizardNext() override;
};

class CSetupAssetsPage5 : public CSetupAssetsPage
{
public:
    CSetupAssetsPage5() : CSetupAssetsPage(IDD_SETUP_ASSETS5, 5) {}
    BOOL OnSetActive() override;
    BOOL OnWizardFinish() override;
};

class CSetupAssetsSheet : public CMxPropertySheet
{
    DECLARE_DYNAMIC(CSetupAssetsSheet)
public:
    CSetupAssetsSheet(const char* lpszCaption, CWnd* pParent = nullptr, UINT iSelectPage = 0, bool bReplace = false);
    ~CSetupAssetsSheet() override;

    assets::CAssetsParams m_params;
    bool m_bReplace;

    CSetupAssetsPage1 m_page1;
    CSetupAssetsPage2 m_page2;
    CSetupAssetsPage3 m_page3;
    CSetupAssetsPage4 m_page4;
    CSetupAssetsPage5 m_page5;
};

// Registers the wizard's page templates and step pictures (once).
void RegisterSetupAssetsTemplates();

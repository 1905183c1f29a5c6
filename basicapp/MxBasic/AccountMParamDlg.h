// CAccountMParamDlg ("帐套参数", template 582): the parameters of the open
// account set in four tab pages over its two zAccountM rows (settings and
// year database): voucher and currency controls, the start period with its
// period calendar (the spreadsheet control by class id), names and home
// currency, the code schemes. OK checks the schemes and saves both rows.
#pragma once

#include "AccountMParamStore.h"
#include "Controls.h"
#include "MxBasicResource.h"
#include "MxDialog.h"
#include "MxPropertySheet.h"
#include "Process.h"
#include "VCF1.h"

class CAccountMParamPage1 : public CMxPropertyPage
{
public:
    CAccountMParamPage1() : CMxPropertyPage(IDD_PARAM_PAGE1) {}
    BOOL OnInitDialog() override;
    BOOL OnCommand(WPARAM wParam, LPARAM lParam) override;
    // The page's values into v.
    void Take(mxbasic::CParamValues& v);

    SHORT m_bForeign = 0;  // the state before a click on 外币核算

private:
    void EnableRates();
};

class CAccountMParamPage2 : public CMxPropertyPage
{
public:
    CAccountMParamPage2() : CMxPropertyPage(IDD_PARAM_PAGE2) {}
    BOOL OnInitDialog() override;
    void Take(mxbasic::CParamValues& v);

    int m_nYear = 0, m_nPeriod = 1;
    CVCF1 m_sheet;

private:
    void FillCalendar();
};

class CAccountMParamPage3 : public CMxPropertyPage
{
public:
    CAccountMParamPage3() : CMxPropertyPage(IDD_PARAM_PAGE3) {}
    BOOL OnInitDialog() override;
    void Take(mxbasic::CParamValues& v);
};

class CAccountMParamPage4 : public CMxPropertyPage
{
public:
    CAccountMParamPage4() : CMxPropertyPage(IDD_PARAM_PAGE4) {}
    BOOL OnInitDialog() override;
    void Take(mxbasic::CParamValues& v);
};

class CAccountMParamDlg : public CMxMiddleDialog, public CProcess
{
public:
    enum { IDD = IDD_ACCOUNTM_PARAM };
    // Opens the model database (the industry names); without it the program
    // ends (quit code 238).
    explicit CAccountMParamDlg(CWnd* pParent = nullptr);
    // Deletes remaining pages and closes the model database.
    ~CAccountMParamDlg() override;

    BOOL OnInitDialog() override;
    BOOL OnCommand(WPARAM wParam, LPARAM lParam) override;
    BOOL OnNotify(WPARAM wParam, LPARAM lParam, LRESULT* pResult) override;
    void OnDestroy();
    // Checks, then saves into both rows (year first) under the locks of
    // zAccountM and Users; a refusal or a failed save stays in the sheet.
    void OnOK() override;

    CTabCtrl m_tab;
    CAccountMParamPage1* m_pPage1 = nullptr;
    CAccountMParamPage2* m_pPage2 = nullptr;
    CAccountMParamPage3* m_pPage3 = nullptr;
    CAccountMParamPage4* m_pPage4 = nullptr;

protected:
    void DoDataExchange(CDataExchange* pDX) override;
    DECLARE_MESSAGE_MAP()

private:
    CMxPropertyPage* Page(int nTab) const;
    void DeletePages();
};

// Registers the sheet's and the pages' templates with the program.
void RegisterAccountMParamTemplates();

// CAssetsOptionsDlg ("选项", template 582): the fixed-asset parameters in
// four tab pages (ledger interface, basic information, depreciation,
// coding) over the shared page logic; OK checks the accounts and levels and
// writes the row, a failed write keeping the dialog open with its message.
#pragma once

#include "AssetsParams.h"
#include "Controls.h"
#include "MxDialog.h"
#include "MxPropertySheet.h"
#include "Process.h"

enum : UINT {
    IDD_ASSETS_OPTIONS = 582,
    IDD_ASSETS_OPTIONS1 = 583,
    IDD_ASSETS_OPTIONS2 = 584,
    IDD_ASSETS_OPTIONS3 = 585,
    IDD_ASSETS_OPTIONS4 = 1996,
    IDC_OPT_OK = 1009,
    IDC_OPT_TAB = 5000,
    IDC_OPT_WRITEFIRST = 1066,
    IDC_OPT_SENDAFTER = 1067,
    IDC_OPT_DEFASSET = 1052,
    IDC_OPT_DEFDEPR = 1053,
    IDC_OPT_PICKASSET = 1020,
    IDC_OPT_PICKDEPR = 1021,
    IDC_OPT_INFO = 1068,  // 1068 to 1074: the basic information
};

class CAssetsOptionsDlg;

class CAssetsOptionsPage : public CMxPropertyPage
{
public:
    CAssetsOptionsPage(UINT nTemplate, int nPage, CAssetsOptionsDlg& owner)
        : CMxPropertyPage(nTemplate), m_nPage(nPage), m_owner(owner)
    {
    }
    BOOL OnInitDialog() override;
    BOOL OnCommand(WPARAM wParam, LPARAM lParam) override;

private:
    int m_nPage;
    CAssetsOptionsDlg& m_owner;
};

class CAssetsOptionsDlg : public CMxMiddleDialog, public CProcess
{
public:
    explicit CAssetsOptionsDlg(CWnd* pParent = nullptr);
    ~CAssetsOptionsDlg() override;

    BOOL OnInitDialog() override;
    BOOL OnCommand(WPARAM wParam, LPARAM lParam) override;
    BOOL OnNotify(WPARAM wParam, LPARAM lParam, LRESULT* pResult) override;
    void OnOK() override;

    CAssetsOptionsPage* Page(int i) const { return m_pages[i]; }

    assets::CAssetsParams m_params;
    bool m_bLevelsFixed = false;  // asset types exist
    CTabCtrl m_tab;

private:
    CAssetsOptionsPage* m_pages[4] = {};
};

void RegisterAssetsOptionsTemplates();

// The preset wizard of voucher categories: page one chooses classified or
// one category "记", page two one of three classified schemes or none; the
// finish writes the scheme's categories into an empty Sign table.
#pragma once

#include "MxExport.h"
#include "MxPropertySheet.h"

class CCertificSortSheet;

class MX_API CCertificSortPage1 : public CMxPropertyPage
{
public:
    enum { IDD = 985,
           IDC_CLASSIFIED = 8118,
           IDC_SINGLE = 8119,
           IDC_PICTURE1 = 8122,
           IDC_PICTURE2 = 8123 };
    CCertificSortPage1();
    CCertificSortSheet* m_pOwner = nullptr;  // the sheet that holds the page
    int m_nChoice = 0;                       // 0 分类, 1 不分类

    BOOL OnInitDialog() override;
    BOOL OnSetActive() override;
    BOOL OnWizardFinish() override;
    void OnChoice();

protected:
    DECLARE_MESSAGE_MAP()

private:
    void ShowChoice();
};

class MX_API CCertificSortPage2 : public CMxPropertyPage
{
public:
    enum { IDD = 986,
           IDC_SCHEME0 = 8120,
           IDC_SCHEME1 = 8121,
           IDC_SCHEME2 = 8097,
           IDC_SCHEME3 = 8098 };
    CCertificSortPage2();
    CCertificSortSheet* m_pOwner = nullptr;  // the sheet that holds the page
    int m_nScheme = 0;                       // 0 to 2 the classified schemes, 3 自定义

    BOOL OnInitDialog() override;
    BOOL OnSetActive() override;
    BOOL OnWizardFinish() override;
    void OnScheme();

protected:
    DECLARE_MESSAGE_MAP()
};

class MX_API CCertificSortSheet : public CMxPropertySheet
{
    DECLARE_DYNAMIC(CCertificSortSheet)
public:
    CCertificSortSheet(const char* lpszCaption, CWnd* pParent = nullptr, UINT iSelectPage = 0);
    CCertificSortPage1 m_page1;
    CCertificSortPage2 m_page2;
};

namespace mx::setting {
// The schemes: -1 the single category "记", 0 to 2 the classified ones, 3
// none. Writes the rows into an empty Sign table in one transaction under
// the category locks; false (after "凭证类别已经被设置!") when categories
// exist, so the wizard stays.
MX_API bool WriteCategoryPreset(int scheme);
}  // namespace mx::setting

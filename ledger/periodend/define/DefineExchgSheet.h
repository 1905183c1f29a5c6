// The exchange gain and loss definition CTDefineExchgSheet (汇兑损益结转设置):
// page 1 (template 589) names the posting account (mark 5), page 2
// (template 598) chooses the foreign-currency accounts revalued (their
// bExchange flags); both written through the transfer store, each one
// transaction. The account choice CTSubjectSelectDlg (选择科目, template
// 1019) lists the accounts a typed text fits when it fits several.
#pragma once

#include "CString.h"
#include "MxDialog.h"
#include "MxExport.h"
#include "MxPropertySheet.h"
#include "Process.h"
#include "VCF1.h"

class MX_API CTSubjectSelectDlg : public CMxMiddleDialog
{
public:
    enum { IDD = 1019 };
    enum : UINT { IDC_TEXT = 8143,
                  IDC_SHEET = 3000,
                  IDC_HOLDER = 8001 };
    explicit CTSubjectSelectDlg(CWnd* pParent = nullptr);

    CString m_strText;  // the typed text
    CString m_strCode;  // the chosen code
    CVCF1 m_sheet;
    int m_nRows = 0;

    void OnDblClickSheet(LONG nRow, LONG nCol);

protected:
    void DoDataExchange(CDataExchange* pDX) override;
    BOOL OnInitDialog() override;
    void OnOK() override;
    DECLARE_EVENTSINK_MAP()
};

class CTDefineExchgSheet;

class MX_API CTDefineExchgPage1 : public CMxPropertyPage
{
public:
    enum { IDD = 589 };
    enum : UINT { IDC_ACCOUNT = 2116,
                  IDC_PICK = 2008 };
    explicit CTDefineExchgPage1(CTDefineExchgSheet* pSheet);
    void DoDataExchange(CDataExchange* pDX) override;
    BOOL OnInitDialog() override;
    BOOL OnSetActive() override;
    LRESULT OnWizardNext() override;
    void OnChangeAccount();
    void OnPick();

    CTDefineExchgSheet* m_pSheet;
    CString m_strExchgCode;
    bool m_bChanged = false;

private:
    // The posting-account check and its mark; true to move on.
    bool CheckAndMark();
    bool m_bFilling = false;
    DECLARE_MESSAGE_MAP()
};

class MX_API CTDefineExchgPage2 : public CMxPropertyPage
{
public:
    enum { IDD = 598 };
    enum : UINT { IDC_SHEET = 3000,
                  IDC_HOLDER = 8001 };
    explicit CTDefineExchgPage2(CTDefineExchgSheet* pSheet);
    void DoDataExchange(CDataExchange* pDX) override;
    BOOL OnInitDialog() override;
    BOOL OnSetActive() override;
    BOOL OnWizardFinish() override;
    void OnDblClickSheet(LONG nRow, LONG nCol);

    CTDefineExchgSheet* m_pSheet;
    CVCF1 m_sheet;
    int m_nRows = 0;
    bool m_bModified = false;

    DECLARE_EVENTSINK_MAP()
};

class MX_API CTDefineExchgSheet : public CMxPropertySheet
{
    DECLARE_DYNAMIC(CTDefineExchgSheet)
public:
    CTDefineExchgSheet(const char* lpszCaption, CWnd* pParent = nullptr, UINT iSelectPage = 0);

    CTDefineExchgPage1 m_page1;
    CTDefineExchgPage2 m_page2;
};

// The detail ledger's condition dialog (明细帐查询, template 879): the
// account by code or name (a name two accounts share goes through
// CCodeFilterDlg; cash and bank accounts are refused), the period pair and
// the switches 包含未记帐凭证 and 按科目排序. The window keeps one for its
// life; an accepted query is remembered, a cancelled one forgotten.
#pragma once

#include "BookFrame.h"
#include "Controls.h"
#include "MxExport.h"
#include "UsefulCombox.h"

class CDetailDDetailDlg;

class MX_API CDetailDQueryDlg : public CBookQueryDialog
{
public:
    enum { IDD = 879,
           IDC_CODE = 2116,
           IDC_VIEW = 2008,
           IDC_FROM = 2341,
           IDC_TO = 2359,
           IDC_UNREG = 2601,
           IDC_SORT = 8178 };

    explicit CDetailDQueryDlg(CWnd* pParent = nullptr);

    // The window the accepted conditions go to (set by the window).
    CDetailDDetailDlg* m_pWindow = nullptr;

    CUsefulCombox m_comboTo;
    CUsefulCombox m_comboFrom;
    CString m_strCode;
    BOOL m_bSortByCode = FALSE;
    BOOL m_bIncludeUnposted = FALSE;
    CButton m_btnView;
    int m_nSubjectIndex = 0;
    int m_nStartMonth = 1;
    int m_nEndMonth = 12;
    CString m_strFromText, m_strToText;
    int m_nFromSel = -1;
    CString m_strSavedCode;

    void OnView();
    void OnSelchangeFrom();

protected:
    BOOL OnInitDialog() override;
    void OnOK() override;
    void DoDataExchange(CDataExchange* pDX) override;
    DECLARE_MESSAGE_MAP()

private:
    // The account the text names, settled (code put into m_strCode); false
    // with the message shown when it is refused.
    bool SettleAccount();
};

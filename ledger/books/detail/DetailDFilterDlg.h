// The detail ledger's two small condition dialogs: CCodeFilterDlg (过滤科目,
// template 276) chooses one of the accounts that share a typed name;
// CDetailDFilterDlg (明细帐过滤条件, template 946) collects the texts of a
// line filter that the window does not apply (only its summary picker acts).
#pragma once

#include "BookFrame.h"
#include "Controls.h"
#include "MxArray.h"
#include "MxExport.h"

class MX_API CCodeFilterDlg : public CBookQueryDialog
{
public:
    enum { IDD = 276,
           IDC_CODES = 1077 };

    CCodeFilterDlg(const CStringArray& arrCodes, CWnd* pParent = nullptr);

    CString m_strCode;
    CStringArray m_arrCodes;

protected:
    BOOL OnInitDialog() override;
    void DoDataExchange(CDataExchange* pDX) override;
};

class MX_API CDetailDFilterDlg : public CBookQueryDialog
{
public:
    enum { IDD = 946,
           IDC_DATE_FROM = 8050,
           IDC_DATE_TO = 2122,
           IDC_SUMMARY = 8058,
           IDC_VIEW_SUMMARY = 10223,
           IDC_UNIT = 2112,
           IDC_DEPT = 2119,
           IDC_PERSON = 2121,
           IDC_ITEM = 2120,
           IDC_CANCEL_FILTER = 10810,
           IDC_FILTER_OK = 10631 };

    explicit CDetailDFilterDlg(CWnd* pParent = nullptr);

    CString m_strSummary, m_strDateFrom, m_strDateTo, m_strDept, m_strItem, m_strUnit, m_strPerson;

    void OnViewSummary();

protected:
    void DoDataExchange(CDataExchange* pDX) override;
    void OnOK() override {}
    DECLARE_MESSAGE_MAP()
};

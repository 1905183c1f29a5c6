// Four small modal dialogs of the voucher module.
#pragma once

#include "CString.h"
#include "MqCwRecords.h"
#include "MxArray.h"
#include "MxDialog.h"
#include "MxExport.h"
#include "OleCurrency.h"

// The reversal's choice of a posted voucher (dialog 235).
class MX_API CExpendCertificDlg : public CMxQueryDialog
{
public:
    explicit CExpendCertificDlg(CWnd* pParent = nullptr);
    ~CExpendCertificDlg() override;
    int m_nPeroid = 0;
    LONG m_lRegId = 0;
    CString m_strSign;
};

// The overdraft prompt (dialog 1091): IDOK accepts the entry.
class MX_API COverdraftPromptDlg : public CMxQueryDialog
{
public:
    explicit COverdraftPromptDlg(CWnd* pParent = nullptr);
    ~COverdraftPromptDlg() override;
    CURRENCY m_cyBalance = {};
    BOOL m_bCash = FALSE;
    CString m_strCode;
    CString m_strName;
};

// The page of a voucher to show (dialog 1093), 1-based.
class MX_API CFindSubPageDlg : public CMxQueryDialog
{
public:
    explicit CFindSubPageDlg(CWnd* pParent = nullptr);
    ~CFindSubPageDlg() override;
    int m_nPage = 1;
    int m_nPageCount = 1;
};

// The choice among several accounts that match a typed text (dialog 1088).
class MX_API CChooseCodeDlg : public CMxQueryDialog
{
public:
    explicit CChooseCodeDlg(CWnd* pParent = nullptr);
    ~CChooseCodeDlg() override;
    int m_nSelect = 0;
    CMxArray<_CodeInfo*> m_arrCodes;  // the cache's records, not owned
};

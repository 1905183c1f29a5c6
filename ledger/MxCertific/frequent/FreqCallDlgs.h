// The two small dialogs the entry window runs for frequent vouchers: the
// pick dialog "常用凭证调用" (1078), whose result is the chosen code, and the
// naming dialog "生成常用凭证" (1079), whose result is a code without blanks
// and a description.
#pragma once

#include <vector>

#include "CString.h"
#include "Controls.h"
#include "MxDialog.h"
#include "MxExport.h"

class MX_API CFreqCallDlg : public CMxQueryDialog
{
public:
    enum { IDD = 1078,
           IDC_CODES = 8253 };
    explicit CFreqCallDlg(CWnd* pParent = nullptr);
    INT_PTR DoModal() override;

    CString m_strId;  // the result: the chosen code
    CComboBox m_comboCodes;

protected:
    void DoDataExchange(CDataExchange* pDX) override;
    BOOL OnInitDialog() override;
    void OnOK() override;

private:
    std::vector<CString> m_codes;  // in the order of the items
};

class MX_API CFreqMakeDlg : public CMxQueryDialog
{
public:
    enum { IDD = 1079,
           IDC_CODE = 8254,
           IDC_CAPT = 10331 };
    explicit CFreqMakeDlg(CWnd* pParent = nullptr);
    INT_PTR DoModal() override;

    CString m_strId;  // the results
    CString m_strCapt;

protected:
    BOOL OnInitDialog() override;
    BOOL OnCommand(WPARAM wParam, LPARAM lParam) override;
    void OnOK() override;

private:
    CString m_strLastCode;  // the code before the last change
    DWORD m_dwLastSel = 0;  // its caret
};

namespace mx::certific {
// Registers the templates of the frequent-voucher dialogs and window once.
void RegisterFreqTemplates();
}  // namespace mx::certific

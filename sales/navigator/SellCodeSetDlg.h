// CSellCodeSetDlg, the code-length settings (编码设置, template 3000): the
// lengths of project, client and payment-mode codes, one digit each, each
// box locked while a record of its kind exists. The settings refuse to open
// unless SellMSet holds its three rows; OK writes the three lengths in one
// transaction and says when that failed.
#pragma once

#include "CString.h"
#include "MxDialog.h"
#include "MxExport.h"
#include "SellDialog.h"

class MX_API CSellCodeSetDlg : public CSellDialog
{
public:
    enum { IDD = 3000,
           IDC_PROJ_LEN = 3000,
           IDC_CLIENT_LEN = 3001,
           IDC_PAY_LEN = 3002 };
    explicit CSellCodeSetDlg(CWnd* pParent = nullptr);
    ~CSellCodeSetDlg() override;


    CString m_strProj, m_strClient, m_strPay;

    void OnChangeProj();
    void OnChangeClient();
    void OnChangePay();

protected:
    void DoDataExchange(CDataExchange* pDX) override;
    BOOL OnInitDialog() override;
    void OnOK() override;
    DECLARE_MESSAGE_MAP()

private:
    void Changed(UINT nEdit, CString& member);
};

// The three code kinds in SellMSet order and the length of one ("" when
// its row cannot be read); a length counts the bytes of the code text.
namespace sellm {
inline constexpr const char* kCodeKinds[] = {"项目编码", "客户编码", "付款方式编码"};
MX_API bool ReadCodeLength(const char* pszKind, int& nLength);
}  // namespace sellm

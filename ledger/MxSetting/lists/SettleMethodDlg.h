// The settlement-methods window "结算方式": the methods of the open set in a
// list, added, changed, deleted, printed and previewed; the cache's methods
// are reloaded when it closes.
#pragma once

#include "CString.h"
#include "MxExport.h"
#include "SettingListDlg.h"

class MX_API CSettleMethodDlg : public mx::setting::CSettingListDlg
{
public:
    enum { IDD = 1034,
           IDC_NUMBER = 2110,
           IDC_NAME = 2111,
           IDC_CHEQUE = 8177 };
    explicit CSettleMethodDlg(CWnd* pParent = nullptr);
    ~CSettleMethodDlg() override;

    CString m_strNumber, m_strName;
    int m_nMode = 0;  // 0 showing, 1 changing, 2 adding
    CString m_strLastNumber, m_strLastName;
    BOOL m_bLoadedCheque = FALSE, m_bCheque = FALSE;
    BOOL m_bAddStarted = FALSE, m_bEmptied = FALSE;

    void OnAdd() override;
    void OnDelete() override;
    void OnSave();
    void OnTextChanged();
    void OnChequeClicked();

protected:
    void DoDataExchange(CDataExchange* pDX) override;
    BOOL OnInitDialog() override;
    void OnOK() override;
    void OnCancel() override;
    DECLARE_MESSAGE_MAP()

private:
    void ShowSelected() override;
    void ShowInUse(const CString& number);
    void SaveNew(const CString& number, const CString& name);
    void SaveChange(const CString& number, const CString& name);
    void Print(int bPreview) override;
};

namespace mx::setting {
MX_API INT_PTR RunSettleMethods();
}

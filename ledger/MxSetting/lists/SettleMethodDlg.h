// The settlement-methods window "结算方式": the methods of the open set in a
// list, added, changed, deleted, printed and previewed; the cache's methods
// are reloaded when it closes.
#pragma once

#include "CString.h"
#include "MxDialog.h"
#include "MxExport.h"
#include "Process.h"
#include "UsefulTreeCtrl.h"

class MX_API CSettleMethodDlg : public CMxMiddleDialog, public CProcess
{
public:
    enum { IDD = 1034,
           IDC_LIST = 2303,
           IDC_NUMBER = 2110,
           IDC_NAME = 2111,
           IDC_CHEQUE = 8177,
           IDC_INUSE = 1004 };
    explicit CSettleMethodDlg(CWnd* pParent = nullptr);
    ~CSettleMethodDlg() override;

    CUsefulTreeCtrl m_list;
    CString m_strNumber, m_strName;
    int m_nMode = 0;  // 0 showing, 1 changing, 2 adding
    CString m_strLastNumber, m_strLastName;
    BOOL m_bLoadedCheque = FALSE, m_bCheque = FALSE;
    BOOL m_bAddStarted = FALSE, m_bEmptied = FALSE;

    void OnPrint();
    void OnPreview();
    void OnAdd();
    void OnDelete();
    void OnHelp();
    void OnExit();
    void OnMenuSearch();
    void OnMenuAbout();
    void OnSave();
    void OnSelChanged(NMHDR* pNotify, LRESULT* pResult);
    void OnTextChanged();
    void OnChequeClicked();

protected:
    void DoDataExchange(CDataExchange* pDX) override;
    BOOL OnInitDialog() override;
    LRESULT WindowProc(UINT message, WPARAM wParam, LPARAM lParam) override;
    void OnOK() override;
    void OnCancel() override;
    DECLARE_MESSAGE_MAP()

private:
    void ShowSelected();
    void ShowInUse(const CString& number);
    void EnableDelete(BOOL bEnable);
    void Push();
    void SaveNew(const CString& number, const CString& name);
    void SaveChange(const CString& number, const CString& name);
    void Print(int bPreview);
    BOOL m_bPushing = FALSE;
};

namespace mx::setting {
MX_API INT_PTR RunSettleMethods();
}

// The chart-of-accounts window "会计科目": the accounts of the open set in a
// spreadsheet, filtered by class through a row of tabs, with the commands
// that add, copy, change, delete, find and refresh accounts.
#pragma once

#include "Analyse.h"
#include "CString.h"
#include "ControlHost.h"
#include "MxDialog.h"
#include "MxExport.h"
#include "VCF1.h"

class CBitmapTabCtrl;

class MX_API CMqCwBursarDlg : public CMxMiddleDialog, public CProcess
{
public:
    enum { IDD = 124,
           IDC_SHEET = 3000,
           IDC_HOLDER = 8001 };
    explicit CMqCwBursarDlg(CWnd* pParent = nullptr);
    ~CMqCwBursarDlg() override;

    // Reloads the sheet with the accounts of the class ("全部": all).
    void OnInitMessage(CString strClass);

    CVCF1 m_vcf;
    CBitmapTabCtrl* m_pTabCtrl = nullptr;
    CString m_strCode;    // the current account code
    CString m_strGrade;   // the code structure sGrade
    CString m_strCount;   // rows loaded by the last load
    int m_nFindFlag = 0;  // set by Find, cleared by the next key-up
    CString m_strActiveClass = "全部";

    // The text of the active tab.
    CString ActiveClass() const { return m_strActiveClass; }
    // Makes the tab of the class active (the last one when none has that
    // title) and reloads the sheet; selects the row of the code when given.
    void ShowClass(const CString& strClass, const CString& strCode = CString());
    // The row whose column 2 equals the code (0: none); selects it whole.
    LONG SelectCode(const CString& strCode);

    void OnMenuPrint();
    void OnMenuPreview();
    void OnMenuInsert();
    void OnMenuDelete();
    void OnMenuModify();
    void OnMenuAppoint();
    void OnMenuCopy();
    void OnMenuFind();
    void OnMenuHelp();
    void OnMenuExit();
    void OnMenuRefurbish();
    void OnMenuSearch();
    void OnMenuAbout();
    void OnButtonAllBuc();
    void OnButtonAsset();
    void OnButtonOwned();
    void OnButtonRights();
    void OnButtonCosting();
    void OnButtonIdcrease();

    void OnDblClickVcf1ctrlInfoitem(LONG nRow, LONG nCol);
    void OnClickVcf1ctrlInfoitem(LONG nRow, LONG nCol);
    void OnKeyUpVcf1ctrlInfoitem(SHORT* pKey, SHORT nShift);
    void OnKeyDownVcf1ctrlInfoitem(SHORT* pKey, SHORT nShift);
    void OnMouseDownVcf1ctrlInfoitem(SHORT nButton, SHORT nShift, LONG x, LONG y);
    void OnMouseMoveVcf1ctrlInfoitem(SHORT nButton, SHORT nShift, LONG x, LONG y);

protected:
    void DoDataExchange(CDataExchange* pDX) override;
    BOOL OnInitDialog() override;
    LRESULT WindowProc(UINT message, WPARAM wParam, LPARAM lParam) override;
    void OnOK() override;
    void OnCancel() override;
    void OnPaint();
    void OnDestroy();

private:
    void OnClassTab(UINT nID);
    void EnableCommands(BOOL bEnable);
    std::vector<CString> m_classes;  // titles of the five class tabs
    DECLARE_MESSAGE_MAP()
    DECLARE_EVENTSINK_MAP()
};

namespace mx::setting {
// Runs the window modally with no parent (the account picker's editor).
MX_API INT_PTR RunChartOfAccounts();
}  // namespace mx::setting

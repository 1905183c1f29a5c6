// The exchange-rate window "汇率管理": the currencies of the open set in a
// tree, a currency's settings, its fixed (monthly) and floating (daily)
// rates on a spreadsheet with in-cell editing, and the printed currency and
// rate lists.
#pragma once

#include "CString.h"
#include "ControlHost.h"
#include "MxDialog.h"
#include "MxExport.h"
#include "Process.h"
#include "UsefulTreeCtrl.h"
#include "VCF1.h"

class MX_API CExchangeDlg : public CMxMiddleDialog, public CProcess
{
public:
    enum { IDD = 126,
           IDC_TREE = 2301,
           IDC_FIXED = 2401,
           IDC_FLOATING = 2402,
           IDC_MONTH = 2205,
           IDC_SHEET = 3000,
           IDC_HOLDER = 8001,
           IDC_CODE = 2106,
           IDC_NAME = 2111,
           IDC_DEC = 2107,
           IDC_ERROR = 2108,
           IDC_MULTIPLY = 2403,
           IDC_DIVIDE = 2404,
           IDC_SAVE = 1000,
           IDC_INUSE = 8136 };
    explicit CExchangeDlg(CWnd* pParent = nullptr);
    ~CExchangeDlg() override;

    CVCF1 m_vcf;
    CUsefulTreeCtrl m_tree;
    int m_nView = 0;  // 0 fixed, 1 floating
    BOOL m_bAddMode = FALSE;
    BOOL m_bEditing = FALSE;
    BOOL m_bInUse = FALSE;
    LONG m_lId = 0;  // the selected currency (0: none)
    int m_nDec = 5;
    int m_nYear = 0;
    LONG m_nRow = 1, m_nCol = 1;

    // Selects the currency's leaf by name (false: none has it).
    bool SelectCurrency(const CString& name);

    void OnMenuPrint();
    void OnMenuPreview();
    void OnMenuAdd();
    void OnMenuDelete();
    void OnMenuHelp();
    void OnMenuExit();
    void OnSave();

    // Sheet events.
    void OnClickSheet(LONG nRow, LONG nCol);
    void OnStartEditSheet(BSTR* pEditString, short* pCancel);
    void OnEndEditSheet(BSTR* pEditString, short* pCancel);
    void OnCancelEditSheet();
    void OnKeyDownSheet(SHORT* pKey, SHORT nShift);
    void OnMouseMoveSheet(SHORT nButton, SHORT nShift, LONG x, LONG y);

protected:
    void DoDataExchange(CDataExchange* pDX) override;
    BOOL OnInitDialog() override;
    LRESULT WindowProc(UINT message, WPARAM wParam, LPARAM lParam) override;
    BOOL OnNotify(WPARAM wParam, LPARAM lParam, LRESULT* pResult) override;
    BOOL OnCommand(WPARAM wParam, LPARAM lParam) override;
    BOOL PreTranslateMessage(MSG* pMsg) override;
    void OnOK() override;
    void OnCancel() override;

private:
    void LoadTree();
    void ShowCurrency(LONG lId);
    void ShowRates();
    void EnterAddMode();
    void EnableFields(BOOL bOn);
    void Print(int bPreview);
    DECLARE_MESSAGE_MAP()
    DECLARE_EVENTSINK_MAP()
};

// The range dialog "选择范围" of the prints: 0 currency list, 1 rate list.
class MX_API CExchangeRangeDlg : public CMxQueryDialog
{
public:
    enum { IDD = 1005,
           IDC_CURRENCIES = 8124,
           IDC_RATES = 8125 };
    explicit CExchangeRangeDlg(CWnd* pParent = nullptr);
    int m_nRange = 0;

protected:
    BOOL OnInitDialog() override;
    void OnOK() override;
};

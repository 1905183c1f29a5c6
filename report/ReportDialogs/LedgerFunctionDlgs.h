// The argument dialogs of the ledger functions ("帐务函数"): the twelve
// balance and turnover functions, and the cash-flow function XJLL. Both build
// the text from the function's format by replacing its placeholders.
#pragma once

#include "CString.h"
#include "Dialog.h"

class CAccountFunctionDlg : public CDialog
{
public:
    enum { IDD = 2003 };
    explicit CAccountFunctionDlg(CWnd* pParent = nullptr);

    CString m_strName, m_strFormat, m_strLong;  // from the wizard's row
    CString m_strCode, m_strPeriod, m_strDirection, m_strCode1, m_strCode2;
    int m_nAuxKind = 0;  // 0 none, 1 person, 2 department, 3 project, 4 unit, 5 dept+project, 6 unit+dept, 7 unit+project
    BOOL m_bDirection = TRUE;
    BOOL m_bBack = FALSE;
    CString m_strFunction;

protected:
    BOOL OnInitDialog() override;
    void DoDataExchange(CDataExchange* pDX) override;
    void OnOK() override;
    BOOL OnCommand(WPARAM wParam, LPARAM lParam) override;
    void EvaluateCode();
    void PickAccount();
    void PickCode(bool bSecond);
    // The project of the account through its class; false after a message.
    bool PickProject(CString& strCode);
    // Shows the field values without taking the account code's change.
    void Show();

private:
    bool m_bQuiet = false;
};

class CCashFlowFunctionDlg : public CDialog
{
public:
    enum { IDD = 1107 };
    explicit CCashFlowFunctionDlg(CWnd* pParent = nullptr);

    CString m_strName, m_strFormat, m_strLong;
    CString m_strStart, m_strEnd, m_strDirection, m_strItem;
    int m_bUnposted = FALSE;
    BOOL m_bBack = FALSE;
    CString m_strFunction;

protected:
    BOOL OnInitDialog() override;
    void DoDataExchange(CDataExchange* pDX) override;
    void OnOK() override;
    BOOL OnCommand(WPARAM wParam, LPARAM lParam) override;
    void PickDay(CString& strDay);
};

// A day text of XJLL: "MM-DD" (unpadded too) or a full date; false for
// anything else. Days without a year compare by month and day.
bool ParseFunctionDay(const CString& strText, int& nYear, int& nMonth, int& nDay);

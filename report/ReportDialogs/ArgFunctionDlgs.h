// The argument dialogs of the math and statistics functions: each returns
// the function text with its argument(s) in place, or ends cancelled with
// m_bBack telling 上一步 from 取消.
#pragma once

#include "CString.h"
#include "Dialog.h"

// What the argument dialogs share: the function text, 上一步, and the
// refusal of an empty parameter.
class CArgFunctionDlg : public CDialog
{
public:
    CString m_strParam1, m_strParam2;
    BOOL m_bBack = FALSE;
    CString m_strFunction;

protected:
    CArgFunctionDlg(UINT nIDD, CWnd* pParent);
    void DoDataExchange(CDataExchange* pDX) override;
    BOOL OnCommand(WPARAM wParam, LPARAM lParam) override;
};

// One of the one-parameter math functions (SIN … EXP), by name: its own
// template (336 … 345) and result format.
class CMathFunctionDlg : public CArgFunctionDlg
{
public:
    // pszName one of SIN COS TAN ABS INT SQR LN LOG EXP.
    explicit CMathFunctionDlg(const char* pszName, CWnd* pParent = nullptr);
    static UINT TemplateOf(const char* pszName);  // 0 for another name

protected:
    void OnOK() override;

private:
    CString m_strResult;
};

class CRoundFunctionDlg : public CArgFunctionDlg
{
public:
    enum { IDD = 347 };
    explicit CRoundFunctionDlg(CWnd* pParent = nullptr) : CArgFunctionDlg(IDD, pParent) {}

protected:
    void OnOK() override;
};

class CStatFunctionDlg : public CArgFunctionDlg
{
public:
    enum { IDD = 214 };
    explicit CStatFunctionDlg(CWnd* pParent = nullptr) : CArgFunctionDlg(IDD, pParent) {}
    CString m_strName, m_strFormat, m_strLong;

protected:
    BOOL OnInitDialog() override;
    void OnOK() override;
};

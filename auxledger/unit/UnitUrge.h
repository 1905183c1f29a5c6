// 单位往来对帐单 (888) and its conditions (718): one unit's posted lines on
// one unit subject or on every receivable or payable one, dated on or before
// a cut-off day, with their cleared mark, the cleared ones only when asked,
// 合计 and 余额 — the unit row of the statement windows, money only. The
// window's subject and unit combos reload it. No instance pointer; no jumps.
#pragma once

#include <memory>
#include <vector>

#include "BookFrame.h"
#include "OleDateTime.h"
#include "StatementWindow.h"
#include "UsefulCombox.h"

class MX_API CUnitUrgeQueryDlg : public CBookQueryDialog
{
public:
    enum { IDD = 718,
           IDC_UNIT = 2111,
           IDC_UNIT_PICK = 2007,
           IDC_DATE = 2101,
           IDC_DATE_PICK = 2001,
           IDC_SCOPE_ONE = 2412,
           IDC_SCOPE_RECEIVABLE = 2413,
           IDC_SCOPE_PAYABLE = 2414,
           IDC_SUBJECT = 2206,
           IDC_CLEARED = 2603 };
    explicit CUnitUrgeQueryDlg(CWnd* pParent = nullptr);

    CString m_strUnit;
    LONG m_lEnterId = 0;
    CString m_strEndDate;  // as typed, checked
    COleDateTime m_dtEnd;
    int m_nScope = 0;                 // of kUnitScopes
    CString m_strSubject, m_strCode;  // "name(code)" and its code, scope 0
    std::vector<LONG> m_codes;        // the scope's subjects, on OK
    BOOL m_bIncludeCleared = TRUE;

protected:
    BOOL OnInitDialog() override;
    void OnOK() override;
    BOOL OnCommand(WPARAM wParam, LPARAM lParam) override;

private:
    void Say(const char* pszText);
    void TakeScope(int nScope);
};

class MX_API CUnitUrgeResultDlg : public mx::assistant::CStatementWindow
{
public:
    enum { IDD = 888,
           IDC_SUBJECT = 2206,
           IDC_UNIT = 2212,
           IDC_DATE_TEXT = 1007 };
    explicit CUnitUrgeResultDlg(CWnd* pParent = nullptr);
    ~CUnitUrgeResultDlg() override;

    BOOL OnCommandQuery() override;
    void Refresh() override;
    void TakeJump(const CAssistantJumpConditions&) override {}

    std::unique_ptr<CUnitUrgeQueryDlg> m_pQuery;
    CUsefulCombox m_comboSubject, m_comboUnit;

protected:
    void DoDataExchange(CDataExchange* pDX) override;
    BOOL OnCommand(WPARAM wParam, LPARAM lParam) override;
    void PrintTexts(CString& strSub, CString& strLeft, CString& strRight) override;
    bool JumpConditions(CAssistantJumpConditions&) override { return false; }
    CString LabelText(UINT nID) override;

private:
    void Fill();
};

// 个人往来催款单 (the dunning letter): one person account's posted lines up
// to a cut-off date with their cleared mark, the totals from the lines and
// the outstanding balance (money, and the foreign amount in its own
// column), printed as 个人往来催帐单: the person row of the statement
// windows. No instance pointer; no jumps.
#pragma once

#include <memory>
#include <vector>

#include "PersonClear.h"
#include "StatementWindow.h"

// 个人往来催帐单条件 (524).
class MX_API CPersonUrgeQueryDlg : public CPersonLineQueryDlg
{
public:
    enum { IDD = 524 };
    explicit CPersonUrgeQueryDlg(CWnd* pParent = nullptr);
};

// 个人往来催款单 (525).
class MX_API CPersonUrgeResultDlg : public mx::assistant::CStatementWindow
{
public:
    enum { IDD = 525,
           IDC_SUBJECT = 2206,
           IDC_PERSON = 2208,
           IDC_DEPT_TEXT = 8070,
           IDC_DATE_TEXT = 1007 };
    explicit CPersonUrgeResultDlg(CWnd* pParent = nullptr);
    ~CPersonUrgeResultDlg() override;

    BOOL OnCommandQuery() override;
    void Refresh() override;
    void TakeJump(const CAssistantJumpConditions&) override {}

    LONG PersonId() const { return m_lPersonId; }

    std::unique_ptr<CPersonUrgeQueryDlg> m_pQuery;
    CUsefulCombox m_comboSubject, m_comboPerson;

protected:
    void DoDataExchange(CDataExchange* pDX) override;
    void OnLedgerInit() override;
    BOOL OnCommand(WPARAM wParam, LPARAM lParam) override;
    void PrintTexts(CString& strSub, CString& strLeft, CString& strRight) override;
    bool JumpConditions(CAssistantJumpConditions&) override { return false; }
    CString LabelText(UINT nID) override;

private:
    void Fill();
    LONG m_lPersonId = 0;
};

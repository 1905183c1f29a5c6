// 个人往来催款单 (the dunning letter): one person account's posted lines up
// to a cut-off date with their cleared mark, the totals from the lines and
// the outstanding balance (money, and the foreign amount in its own
// column), printed as 个人往来催帐单. No instance pointer; no jumps.
#pragma once

#include <memory>
#include <vector>

#include "AuxLedgerFrame.h"
#include "ClearGrid.h"
#include "PersonClear.h"

// 个人往来催帐单条件 (524).
class MX_API CPersonUrgeQueryDlg : public CPersonLineQueryDlg
{
public:
    enum { IDD = 524 };
    explicit CPersonUrgeQueryDlg(CWnd* pParent = nullptr);
};

// 个人往来催款单 (525).
class MX_API CPersonUrgeResultDlg : public mx::assistant::CAuxLedgerWindow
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

    const std::vector<mx::assistant::CClearLine>& Lines() const { return m_lines; }
    const mx::assistant::CClearColumns& Columns() const { return m_cols; }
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
    std::vector<mx::assistant::CClearLine> m_lines;
    mx::assistant::CClearColumns m_cols;
    LONG m_lCodeId = 0, m_lPersonId = 0;
};

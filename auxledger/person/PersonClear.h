// 个人往来两清: the posted lines of one person account (subject, department,
// person) up to the end of a month with their clearing state, cleared and
// reopened by a double click on the 两清 column, matched automatically,
// reopened all at once (放弃), checked, drilled down to their vouchers and
// opened in the balance table by department (联查总帐). The window is a row
// of the auxiliary ledger frame over the clearing lines of
// shared/clearing (the person row of the party table).
#pragma once

#include <memory>
#include <vector>

#include "AuxLedgerFrame.h"
#include "BookFrame.h"
#include "OleDateTime.h"
#include "ClearWindow.h"
#include "UsefulCombox.h"

// The conditions of the windows of one person account's lines: a row per
// dialog (its template and caption, a month or a cut-off date with the
// cleared lines' check box, whether a person must be named, the messages).
struct CPersonLineQueryRow
{
    UINT nTemplate;
    const char* pszCaption;
    bool bCutOff;                 // 截止日期 2101 with 2001 and 包含已两清部分 2603; else 月份 8022
    const char* pszNoSubject[2];  // shown in turn when no subject can be listed
    const char* pszDeptEmpty;
    const char* pszDeptUnknown;
    const char* pszPersonEmpty;  // null: an empty name is accepted
    const char* pszPersonUnknown;
    const char* pszPersonElsewhere;
};

class MX_API CPersonLineQueryDlg : public CBookQueryDialog
{
public:
    enum { IDC_SUBJECT = 2206,
           IDC_DEPT = 8052,
           IDC_DEPT_PICK = 2006,
           IDC_PERSON = 2111,
           IDC_PERSON_PICK = 2007,
           IDC_MONTH = 8022,
           IDC_DATE = 2101,
           IDC_DATE_PICK = 2001,
           IDC_CLEARED = 2603 };
    CPersonLineQueryDlg(const CPersonLineQueryRow& row, CWnd* pParent);

    CString m_strSubject;  // the subject entry: "name(code)"
    CString m_strCode;
    CString m_strDept, m_strPerson;
    LONG m_lDeptId = 0;
    LONG m_lPersonId = 0;  // the first person of the name in the department; 0 for an empty name
    int m_nMonth = 0;      // 1-12 of the business year
    CString m_strEndDate;  // the cut-off date as typed, checked
    COleDateTime m_dtEnd;
    BOOL m_bIncludeCleared = TRUE;
    // The persons the matching run takes: those with positive lines on the
    // listed subjects.
    std::vector<LONG> m_persons;

protected:
    BOOL OnInitDialog() override;
    void DoDataExchange(CDataExchange* pDX) override;
    void OnOK() override;
    BOOL OnCommand(WPARAM wParam, LPARAM lParam) override;

private:
    void Say(const char* pszText);
    const CPersonLineQueryRow& m_row;
    CUsefulCombox m_month;
};

// 个人往来_两清条件 (522).
class MX_API CPersonClearQueryDlg : public CPersonLineQueryDlg
{
public:
    enum { IDD = 522 };
    explicit CPersonClearQueryDlg(CWnd* pParent = nullptr);
};

// The subjects of the person windows' lines ("name(code)", item data lId)
// into a combo; false when none can be listed.
MX_API bool FillPersonLineSubjects(HWND hCombo, std::vector<LONG>* pIds = nullptr);

// 个人往来_个人往来两清 (523): the person row of the clearing windows.
class MX_API CPersonClearResultDlg : public mx::assistant::CClearKindWindow<CPersonClearQueryDlg>
{
public:
    enum { IDD = 523,
           IDC_PERSON_COMBO = 2213,
           IDC_SUBJECT_TEXT = 8023,
           IDC_DEPT_TEXT = 8070 };
    explicit CPersonClearResultDlg(CWnd* pParent = nullptr);
    ~CPersonClearResultDlg() override;

    BOOL OnCommandQuery() override;
    void Refresh() override;
    void TakeJump(const CAssistantJumpConditions&) override {}

    LONG PersonId() const { return m_lPersonId; }

    CString m_strSubject, m_strCode, m_strDept, m_strPerson;
    int m_nMonth = 0;

protected:
    BOOL OnCommand(WPARAM wParam, LPARAM lParam) override;
    void PrintTexts(CString& strSub, CString& strLeft, CString& strRight) override;
    bool JumpConditions(CAssistantJumpConditions& c) override;
    CString LabelText(UINT nID) override;
    std::vector<LONG> MatchParties() override;
    void CheckTexts(mx::assistant::CClearCheckFacts& facts) override;

private:
    LONG m_lDeptId = 0, m_lPersonId = 0;
};

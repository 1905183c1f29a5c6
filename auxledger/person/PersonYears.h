// 个人往来帐龄分析 (527) and its conditions with the aging periods (526):
// the aging engine of shared/clearing over one person subject at a cut-off
// date, on home money or on the foreign amounts of the subject's currency,
// all lines or the uncleared ones; the five periods edited in the dialog's
// grid (each entry checked against its neighbours) and written on OK in one
// transaction, Cancel writing nothing.
#pragma once

#include <array>
#include <memory>

#include "AgePeriods.h"
#include "Aging.h"
#include "AuxLedgerFrame.h"
#include "BookFrame.h"
#include "MxGrid.h"
#include "OleDateTime.h"
#include "UsefulCombox.h"

class MX_API CPersonYearsQueryDlg : public CBookQueryDialog
{
public:
    enum { IDD = 526,
           IDC_SUBJECT = 2206,
           IDC_FOREIGN = 2602,
           IDC_DATE = 2101,
           IDC_DATE_PICK = 2001,
           IDC_CURRENCY = 2209,
           IDC_GRID = 8310,
           IDC_ALL = 2410,
           IDC_UNCLEARED = 2411 };
    explicit CPersonYearsQueryDlg(CWnd* pParent = nullptr);

    CString m_strSubject, m_strCode;  // "name(code)" and its code
    LONG m_lCodeId = 0;
    CString m_strEndDate;  // as typed, checked
    COleDateTime m_dtEnd;
    BOOL m_bForeignAging = FALSE;
    CString m_strCurrency;
    int m_nAgingScope = 0;  // 0 all lines, 1 the uncleared ones
    mx::assistant::CAgeLengths m_lengths = mx::assistant::kDefaultAgeLengths;
    std::array<CString, mx::assistant::kAgeBuckets> m_labels;
    CMxGrid m_grid;

    // The grid's edit of a period's days (its GridEdited event).
    void OnAgeCellEdited(LONG nRow, LONG nCol, LPCSTR lpszText);

protected:
    BOOL OnInitDialog() override;
    void DoDataExchange(CDataExchange* pDX) override;
    void OnOK() override;
    BOOL OnCommand(WPARAM wParam, LPARAM lParam) override;
    void OnAgeCellSelected(LONG nRow, LONG nCol);
    DECLARE_EVENTSINK_MAP()

private:
    void FillPeriods();
    void FillCurrency();
    mx::assistant::CAgeLengths m_edited = mx::assistant::kDefaultAgeLengths;
    bool m_bRefusing = false;
};

class MX_API CPersonYearsResultDlg : public mx::assistant::CAuxLedgerWindow
{
public:
    enum { IDD = 527 };
    explicit CPersonYearsResultDlg(CWnd* pParent = nullptr);
    ~CPersonYearsResultDlg() override;

    BOOL OnCommandQuery() override;
    void Refresh() override;
    void TakeJump(const CAssistantJumpConditions&) override {}

    const mx::assistant::CAgingResult& Result() const { return m_result; }
    std::unique_ptr<CPersonYearsQueryDlg> m_pQuery;

protected:
    void PrintTexts(CString& strSub, CString& strLeft, CString& strRight) override;
    bool JumpConditions(CAssistantJumpConditions&) override { return false; }
    CString LabelText(UINT nID) override;

private:
    mx::assistant::CAgingResult m_result;
    CString m_strSubjectLine;
};

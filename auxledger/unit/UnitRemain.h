// The unit balance tables, rows of the auxiliary ledger frame over the
// balance engine: 单位往来_科目余额表 (715, every unit of a subject) and
// 单位往来_单位余额表(详细) (709, every account of one unit, each on its own
// side). Each filters its rows by the side and size of their closing
// balance, shows a row when any of its nine figures is not zero, and jumps
// to its unit detail ledger (542, 639) with 联查明细.
#pragma once

#include "PersonRemain.h"

class MX_API CUnitRemainSubjectResultDlg : public mx::assistant::CPersonRemainWindow
{
public:
    enum { IDD = 715 };
    explicit CUnitRemainSubjectResultDlg(CWnd* pParent = nullptr);
    ~CUnitRemainSubjectResultDlg() override;
    void Refresh() override;

protected:
    void OnLedgerInit() override;
    void Relayout() override;
    void PrintTexts(CString& strSub, CString& strLeft, CString& strRight) override;
    bool JumpConditions(CAssistantJumpConditions& c) override;
    CString LabelText(UINT nID) override;

private:
    void Fill();
};

class MX_API CUnitRemainUnitResultDlg : public mx::assistant::CPersonRemainWindow
{
public:
    enum { IDD = 709 };
    explicit CUnitRemainUnitResultDlg(CWnd* pParent = nullptr);
    ~CUnitRemainUnitResultDlg() override;
    void Refresh() override;

protected:
    void Relayout() override;
    void PrintTexts(CString& strSub, CString& strLeft, CString& strRight) override;
    bool JumpConditions(CAssistantJumpConditions& c) override;
    CString LabelText(UINT nID) override;

private:
    void Fill();
};

MX_API extern CUnitRemainSubjectResultDlg* g_pUnitRemainSubjectResultDlg;
MX_API extern CUnitRemainUnitResultDlg* g_pUnitRemainUnitResultDlg;

// The condition dialogs' rows (707, 708).
MX_API extern const mx::assistant::CAuxQueryRow kUnitRemainSubjectQuery;
MX_API extern const mx::assistant::CAuxQueryRow kUnitRemainUnitQuery;

// The person balance tables, rows of the auxiliary ledger frame over the
// balance engine: 个人往来_科目余额表 (506, every department and person of a
// subject), 个人往来_部门余额表 (507, the persons of one department on a
// subject), 个人往来_个人余额表 (508, every subject of one person account,
// each on its own side) and 个人往来_三栏式余额表 (509, one subject and
// person month by month). Each takes its conditions from its condition
// dialog or a jump, filters the rows by the side and size of their closing
// balance, and jumps to its detail ledger (515-518) with 联查明细.
#pragma once

#include "AuxConditionWindow.h"

namespace mx::assistant {

// The balance tables' shared steps: the balance filter, the person combo.
class MX_API CPersonRemainWindow : public CAuxConditionWindow
{
public:
    enum { IDC_PERSON = 2208 };
    using CAuxConditionWindow::CAuxConditionWindow;

    CUsefulCombox m_comboPerson;
    // Whether a closing money shows under the balance filter.
    bool Shown(const CURRENCY& closing) const;

protected:
    void DoDataExchange(CDataExchange* pDX) override;
    BOOL OnCommand(WPARAM wParam, LPARAM lParam) override;
    void DeptChanged() override;
    // The department of the department combo's selection taken; the person
    // combo refilled with its persons, the named one selected.
    void TakeDept(const CString& name);
    void FillPersons();
    // A table with rows enables its find and 联查明细.
    void EnableRowCommands(bool bRows);
};

}  // namespace mx::assistant

class MX_API CPersonRemainSubjectResultDlg : public mx::assistant::CPersonRemainWindow
{
public:
    enum { IDD = 506 };
    explicit CPersonRemainSubjectResultDlg(CWnd* pParent = nullptr);
    ~CPersonRemainSubjectResultDlg() override;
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

class MX_API CPersonRemainBranchResultDlg : public mx::assistant::CPersonRemainWindow
{
public:
    enum { IDD = 507 };
    explicit CPersonRemainBranchResultDlg(CWnd* pParent = nullptr);
    ~CPersonRemainBranchResultDlg() override;
    void Refresh() override;

protected:
    void OnLedgerInit() override;
    void Relayout() override;
    void PrintTexts(CString& strSub, CString& strLeft, CString& strRight) override;
    bool JumpConditions(CAssistantJumpConditions& c) override;
    CString LabelText(UINT nID) override;
    LONG FindInput() override { return m_lDeptId; }

private:
    void Fill();
};

class MX_API CPersonRemainPersonResultDlg : public mx::assistant::CPersonRemainWindow
{
public:
    enum { IDD = 508 };
    explicit CPersonRemainPersonResultDlg(CWnd* pParent = nullptr);
    ~CPersonRemainPersonResultDlg() override;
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

class MX_API CPersonRemain3ColumnResultDlg : public mx::assistant::CPersonRemainWindow
{
public:
    enum { IDD = 509 };
    explicit CPersonRemain3ColumnResultDlg(CWnd* pParent = nullptr);
    ~CPersonRemain3ColumnResultDlg() override;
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

MX_API extern CPersonRemainSubjectResultDlg* g_pPersonRemainSubjectResultDlg;
MX_API extern CPersonRemainBranchResultDlg* g_pPersonRemainBranchResultDlg;
MX_API extern CPersonRemainPersonResultDlg* g_pPersonRemainPersonResultDlg;
MX_API extern CPersonRemain3ColumnResultDlg* g_pPersonRemain3ColumnResultDlg;

// The condition dialogs' rows (502-505).
MX_API extern const mx::assistant::CAuxQueryRow kPersonRemainSubjectQuery;
MX_API extern const mx::assistant::CAuxQueryRow kPersonRemainBranchQuery;
MX_API extern const mx::assistant::CAuxQueryRow kPersonRemainPersonQuery;
MX_API extern const mx::assistant::CAuxQueryRow kPersonRemain3ColumnQuery;

// The dialogs of clearing, for every party kind: the matching run's progress
// dialog 自动勾对 (1147: it starts the run on timer 2022, killed before the
// run begins, then shows the outcome) and its outcome table 自动勾对结果
// (1145: the counts per subject, then the accounts left as they were), and
// the clearing check's table of an unbalanced result (1148, printed,
// previewed and exported).
#pragma once

#include <vector>

#include "AutoMatch.h"
#include "ClearLines.h"
#include "MxDialog.h"
#include "MxExport.h"
#include "MxGrid.h"

namespace mx::assistant {

class MX_API CAutoMatchOutcomeDlg : public CMxQueryDialog
{
public:
    enum { IDD = 1145 };
    CAutoMatchOutcomeDlg(const CClearParty& party, const CMatchRun& run, CWnd* pParent);
    CMxGrid m_grid;

protected:
    void DoDataExchange(CDataExchange* pDX) override;
    BOOL OnInitDialog() override;

private:
    const CClearParty& m_party;
    const CMatchRun& m_run;
};

class MX_API CAutoMatchDlg : public CMxQueryDialog
{
public:
    enum { IDD = 1147,
           kTimer = 2022 };
    CAutoMatchDlg(const CClearParty& party, std::vector<LONG> parties, CWnd* pParent);

    // The run's outcome, once the dialog ended (IDOK).
    const CMatchRun& Run() const { return m_run; }
    // How many runs the dialog made (one, whatever the timer sends).
    int Runs() const { return m_nRuns; }

protected:
    BOOL OnInitDialog() override;
    void OnTimer(UINT_PTR nIDEvent);
    DECLARE_MESSAGE_MAP()

private:
    const CClearParty& m_party;
    std::vector<LONG> m_parties;
    CMatchRun m_run;
    int m_nRuns = 0;
};

// The figures of a check for its dialog.
struct CClearCheckFacts
{
    CString strSubject, strParty, strDept;  // the party's text (a person's name, a unit's)
    int nAmountKind = 1;
    CClearCheck check;
};

class MX_API CClearCheckDlg : public CMxQueryDialog
{
public:
    enum { IDD = 1148 };
    CClearCheckDlg(const CClearParty& party, const CClearCheckFacts& facts, CWnd* pParent);
    CMxGrid m_grid;

protected:
    void DoDataExchange(CDataExchange* pDX) override;
    BOOL OnInitDialog() override;
    BOOL OnCommand(WPARAM wParam, LPARAM lParam) override;

private:
    void Print(int nPreview);
    const CClearParty& m_party;
    CClearCheckFacts m_facts;
};

// The check as a clearing window runs it: the message when the cleared lines
// balance, else the dialog.
MX_API void RunClearCheck(CWnd* pOwner, const CClearParty& party, const CClearCheckFacts& facts);

}  // namespace mx::assistant

// CRstFormerDlg, "恢复记帐前状态": the choice between undoing the last
// posting run (mode 0) and returning to the start of the first open period
// (mode 1), and the progress of the roll-back (CRollBackRun) once OK is
// pressed. The progress bar is hidden (the window 30 pixels shorter) until
// the work begins.
#pragma once

#include "CString.h"
#include "Controls.h"
#include "MxDialog.h"
#include "MxExport.h"
#include "RollBackRun.h"

class MX_API CRstFormerDlg : public CMxQueryDialog
{
public:
    enum { IDD = 1073,
           IDC_MODE_LASTRUN = 8244,
           IDC_MODE_PERIOD = 8245,
           IDC_PROGRESS = 8246 };
    explicit CRstFormerDlg(CWnd* pParent = nullptr);

    CProgressCtrl m_ctlProgress;
    int m_nMode = 0;
    CString m_strGrade;
    short m_nPeriod = 0;

    // The last run's figures, for the operator's messages and tests.
    const CRollBackRun& LastRun() const { return m_run; }

protected:
    void DoDataExchange(CDataExchange* pDX) override;
    BOOL OnInitDialog() override;
    void OnOK() override;

private:
    // The bottom edge of the window moves by nDelta pixels.
    void ResizeForProgress(int nDelta);
    void EnableChoice(BOOL bLastRun, BOOL bPeriod);
    CRollBackRun m_run;
};

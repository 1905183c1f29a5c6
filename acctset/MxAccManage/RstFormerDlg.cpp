// The roll-back dialog: its template, the state it starts from (the account
// set's first open period, whether anything of it is posted, whether a
// posting run is recorded) and the run behind OK.
#include "RstFormerDlg.h"

#include "MqCwDB.h"
#include "MxCommCtrl.h"
#include "MxLibrary.h"
#include "MxMessageBox.h"
#include "MxbaseGlobals.h"
#include "MxOnce.h"
#include "UiResource.h"

namespace {

constexpr int kProgressHeight = 30;
constexpr const char* kCaption = "恢复记帐前状态";

void RegisterTemplate()
{
    if (!mx::FirstCall([] {}))
        return;
    using D = CRstFormerDlg;
    DLGTEMPLATEDATA d;
    d.nID = D::IDD;
    d.dwStyle |= DS_CENTER;
    d.cx = 186;
    d.cy = 92;
    d.lpszCaption = "恢复记帐前状态";
    d.items = {
        DlgGroupBox("恢复方式", IDC_STATIC, 7, 6, 116, 58),
        DlgAutoRadio("最近一次记帐前状态", D::IDC_MODE_LASTRUN, 16, 22, 100, 10, WS_GROUP | WS_TABSTOP),
        DlgAutoRadio("1997年02月初状态", D::IDC_MODE_PERIOD, 16, 42, 100, 10),
        DlgDefPushButton("确定", IDOK, 130, 10, 50, 14, WS_TABSTOP | WS_GROUP),
        DlgPushButton("取消", IDCANCEL, 130, 30, 50, 14, WS_TABSTOP),
        DlgControl("", D::IDC_PROGRESS, PROGRESS_CLASS, WS_BORDER | WS_VISIBLE, 7, 74, 172, 10),
    };
    mx::ui::AddDialogTemplate(MX_THIS_MODULE(), d);
}

int BusinessYear() { return g_tmLogonTime.wYear; }

}  // namespace

CRstFormerDlg::CRstFormerDlg(CWnd* pParent) : CMxQueryDialog(IDD, pParent) { RegisterTemplate(); }

void CRstFormerDlg::DoDataExchange(CDataExchange* pDX)
{
    CMxQueryDialog::DoDataExchange(pDX);
    DDX_Control(pDX, IDC_PROGRESS, m_ctlProgress);
    DDX_Radio(pDX, IDC_MODE_LASTRUN, m_nMode);
}

void CRstFormerDlg::ResizeForProgress(int nDelta)
{
    CRect rc;
    GetWindowRect(&rc);
    SetWindowPos(nullptr, 0, 0, rc.Width(), rc.Height() + nDelta, SWP_NOMOVE | SWP_NOZORDER);
}

void CRstFormerDlg::EnableChoice(BOOL bLastRun, BOOL bPeriod)
{
    GetDlgItem(IDC_MODE_LASTRUN)->EnableWindow(bLastRun);
    GetDlgItem(IDC_MODE_PERIOD)->EnableWindow(bPeriod);
    GetDlgItem(IDOK)->EnableWindow(bLastRun || bPeriod);
}

BOOL CRstFormerDlg::OnInitDialog()
{
    CMxQueryDialog::OnInitDialog();
    ResizeForProgress(-kProgressHeight);
    if (!g_pDB || !g_lpszMqZwDBName || !g_pDB->DBSelect(g_lpszMqZwDBName)) {
        ::MessageBeep(MB_ICONQUESTION);
        MessageBox("Cann't select database!", nullptr, MB_OK);
        return TRUE;
    }
    CRollBackSurvey survey;
    const bool read = CRollBackRun::Survey(g_pDB, g_lAccountId, survey);
    CString text;
    const int shown = survey.nPeriod ? survey.nPeriod : g_tmLogonTime.wMonth;
    text.Format("%d年%02d月初状态", BusinessYear(), shown);
    SetDlgItemText(IDC_MODE_PERIOD, text);
    m_strGrade = survey.sGrade;
    m_nPeriod = static_cast<short>(survey.nPeriod);
    if (!read || !survey.nPeriod || !survey.bPeriodPosted) {
        EnableChoice(FALSE, FALSE);
        return TRUE;
    }
    EnableChoice(survey.bLastRun, TRUE);
    m_nMode = survey.bLastRun ? CRollBackRun::LastRun : CRollBackRun::PeriodStart;
    UpdateData(FALSE);
    return TRUE;
}

// The work is asked for first (it moves posted vouchers back), runs with the
// wait cursor and the progress bar shown and says how many vouchers it
// moved back; a failure has changed nothing and says why; the dialog ends
// after every run.
void CRstFormerDlg::OnOK()
{
    if (MessageBox("确实要恢复记帐前状态吗?", kCaption, MB_YESNO | MB_ICONQUESTION) != IDYES)
        return;
    BeginWaitCursor();
    UpdateData(TRUE);
    ResizeForProgress(kProgressHeight);
    m_ctlProgress.SetRange32(0, 1);
    m_ctlProgress.SetPos(0);
    const CRollBackRun::Result r = m_run.Run(g_pDB, m_nMode, g_lAccountId, [this](int done, int total) {
        if (done == 1)
            m_ctlProgress.SetRange32(0, total);
        m_ctlProgress.SetPos(done);
    });
    EndWaitCursor();
    if (r == CRollBackRun::RollBackDone) {
        CString done;
        done.Format("恢复记帐前状态完成,共恢复凭证%d张。", m_run.Undone());
        MessageBox(done, kCaption, MB_OK | MB_ICONINFORMATION);
    } else if (r == CRollBackRun::RollBackNothing) {
        MessageBox(m_run.Message(), nullptr, MB_OK | MB_ICONINFORMATION);
    } else if (r == CRollBackRun::RollBackFailed) {
        MessageBox(m_run.Message(), nullptr, MB_OK | MB_ICONERROR);
        EndDialog(IDCANCEL);
        return;
    }
    EndDialog(IDOK);
}

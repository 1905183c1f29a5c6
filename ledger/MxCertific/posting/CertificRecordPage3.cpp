// The posting wizard's last page: Finish ("记帐") runs the posting of the
// vouchers chosen on page 1 for the first open period, shows what the run
// says (that it is done, with the number of vouchers posted, or why not),
// and the wizard closes.
#include <cstring>

#include "CertificPostRun.h"
#include "CertificRecordInt.h"
#include "CertificRecordSheet.h"
#include "MqCwDB.h"
#include "MxLibrary.h"
#include "MxMessageBox.h"
#include "MxbaseGlobals.h"
#include "MxOnce.h"
#include "UiResource.h"

namespace {

constexpr const char* kCaption = "翎澈财务软件";
constexpr const char* kDone = "记帐完成，共记帐凭证%d张。";

void RegisterTemplate()
{
    if (!mx::FirstCall([] {}))
        return;
    DLGTEMPLATEDATA d;
    d.nID = CCertificRecordPage3::IDD;
    d.dwStyle = WS_CHILD | WS_CAPTION | DS_SETFONT;
    d.cx = 400;
    d.cy = 204;
    d.lpszCaption = "记帐";
    // The numbered steps of pages 1 and 2, step 3 the current one.
    d.items = mx::record::StepItems();
    d.items.push_back(DlgLText(" 现在您可以对选中的凭证进行记帐处理。", IDC_STATIC, 115, 85, 200, 12));
    mx::ui::AddDialogTemplate(MX_THIS_MODULE(), d);
}

}  // namespace

CCertificRecordPage3::CCertificRecordPage3(CCertificRecordSheet* pSheet) : CMxPropertyPage(IDD), m_pSheet(pSheet)
{
    RegisterTemplate();
}

BOOL CCertificRecordPage3::OnSetActive()
{
    CPropertySheet* sheet = GetSheet();
    if (sheet) {
        sheet->SetWizardButtons(PSWIZB_BACK | PSWIZB_FINISH);
        sheet->SetFinishText("记帐");
        if (CWnd* back = sheet->GetDlgItem(ID_WIZBACK))
            back->ShowWindow(SW_SHOW);
    }
    mx::record::ShowStepPictures(m_pSheet, this, 206, 207, 203);
    return CMxPropertyPage::OnSetActive();
}

// Posts the vouchers of m_arrTieIds into period K = last closed + 1 as the
// logged-on operator. The run trades the wizard's shared lock for its own
// exclusive ones and takes it back, so the sheet still releases it. A
// report that stopped early posts nothing: its figures would be short.
BOOL CCertificRecordPage3::OnWizardFinish()
{
    CCertificRecordSheet* sheet = m_pSheet;
    if (!sheet || !g_pDB)
        return TRUE;
    if (!sheet->m_page2.m_report.Complete()) {
        MessageBeep(MB_ICONQUESTION);
        return FALSE;
    }
    m_byPeriod = static_cast<BYTE>(sheet->m_page1.m_byLastClosed + 1);
    if (g_lpszMqZwDBName && g_pDB->DBSelect(g_lpszMqZwDBName) == 0) {
        ::MessageBox(GetSafeHwnd(), "Cann't select database!", kCaption, MB_OK | MB_ICONINFORMATION);
        return TRUE;
    }
    CCertificPostRun run;
    BeginWaitCursor();
    const CCertificPostRun::Result result =
        run.Run(g_pDB, sheet->m_arrTieIds, m_byPeriod, g_lpLogonUserInfo ? g_lpLogonUserInfo->lUserId : 0,
                sheet->m_sharedLock.Held());
    EndWaitCursor();
    CString text = run.Message();
    if (result == CCertificPostRun::PostDone)
        text.Format(kDone, run.Posted());
    if (!text.IsEmpty())
        ::MessageBox(GetSafeHwnd(), text, kCaption, MB_OK | MB_ICONINFORMATION);
    return CMxPropertyPage::OnWizardFinish();
}

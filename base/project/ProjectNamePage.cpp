// The name step of the project class wizard and its template, registered
// when the library loads.
#include "ProjectNamePage.h"

#include "MqCwDB.h"
#include "MqCwQuery.h"
#include "MxLibrary.h"
#include "MxMessageBox.h"
#include "MxbaseGlobals.h"
#include "ProjectSteps.h"
#include "ProjectTables.h"
#include "UiResource.h"

namespace {

// Puts the wizard's name step on screen and lets the user leave it only with an acceptable name.
// Next reads the edit field into m_strName, applies the shared name rule, then searches ProjClass
// for the same name. The sheet reads m_strName again when Finish gathers the class to be written.
enum { IDC_NAME = 2111 };

bool AddTemplate()
{
    DLGTEMPLATEDATA d;
    d.nID = CProjectSetupPage1::IDD;
    d.dwStyle = WS_CHILD | WS_CAPTION | DS_SETFONT;
    d.cx = 260, d.cy = 170;
    d.lpszCaption = "增加项目大类";
    d.items = {
        DlgLText("新项目大类名称:", IDC_STATIC, 8, 20, 70, 10),
        DlgEditText(IDC_NAME, 80, 18, 160, 14),
    };
    project::AddClassSteps(d);
    mx::ui::AddDialogTemplate(MX_THIS_MODULE(), d);
    return true;
}

const bool g_template = AddTemplate();

// A class with this name exists (the name quoted, never spliced).
bool NameUsed(const CString& name)
{
    if (!g_pDB || !g_lpszMqZwDBName || g_pDB->DBSelect(g_lpszMqZwDBName) == 0)
        return false;
    std::vector<std::string> row;
    bool bFound = false;
    // Both parts are needed: the call must succeed and bFound must say that a row came back.
    return MqCwQueryRow(g_pDB, "SELECT lId FROM ProjClass WHERE sItemName = " + CMqCwDB::SQLQuote(name), row, &bFound) &&
           bFound;
}

}  // namespace

CProjectSetupPage1::CProjectSetupPage1() : CMxPropertyPage(IDD) { (void)g_template; }

void CProjectSetupPage1::DoDataExchange(CDataExchange* pDX)
{
    CMxPropertyPage::DoDataExchange(pDX);
    DDX_Text(pDX, IDC_NAME, m_strName);
}

BOOL CProjectSetupPage1::OnSetActive()
{
    // Only Next is offered, because no step comes before this one.
    if (CPropertySheet* sheet = GetSheet())
        sheet->SetWizardButtons(PSWIZB_NEXT);
    project::ShowClassSteps(this, 0);
    return CMxPropertyPage::OnSetActive();
}

LRESULT CProjectSetupPage1::OnWizardNext()
{
    UpdateData(TRUE);
    CString refusal = project::CheckClassName(m_strName);
    // The database is asked only about a name that passed the first check, so the earlier refusal
    // is the one shown.
    if (refusal.IsEmpty() && NameUsed(m_strName))
        refusal = "项目大类名称不能重复!";
    if (!refusal.IsEmpty()) {
        AfxMessageBox(refusal);
        GetDlgItem(IDC_NAME)->SetFocus();
        // -1 keeps the wizard on this page.
        return -1;
    }
    return CMxPropertyPage::OnWizardNext();
}

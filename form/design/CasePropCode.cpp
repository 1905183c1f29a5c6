// The code page: choosing an event keeps the shown event's edited code in
// the map before the new one is loaded, and leaving the page keeps it too.
#include "CasePropCode.h"

#include "DesignResourcesInt.h"
#include "FormDesignRes.h"

IMPLEMENT_DYNAMIC(CCasePropCode, CPropertyPage)

CCasePropCode::CCasePropCode() : CPropertyPage(IDD_CASE_CODE)
{
    m_lpDialogTemplate = mxform::DesignTemplate(IDD_CASE_CODE);
}

void CCasePropCode::DoDataExchange(CDataExchange* pDX)
{
    CPropertyPage::DoDataExchange(pDX);
    DDX_Control(pDX, IDC_CODE_EVENT, m_cbEvent);
    DDX_CBIndex(pDX, IDC_CODE_EVENT, m_nShownEvent);
    DDX_Text(pDX, IDC_CODE_TEXT, m_sCode);
}

BOOL CCasePropCode::OnInitDialog()
{
    CPropertyPage::OnInitDialog();
    for (const auto& [name, code] : m_mapCode)
        m_cbEvent.AddString(name);
    m_cbEvent.SetCurSel(-1);
    m_nShownEvent = -1;
    m_sShownEvent.Empty();
    return TRUE;
}

void CCasePropCode::OnEventChosen()
{
    const int before = m_nShownEvent;
    UpdateData(TRUE);  // the editor's text and the new index
    const int chosen = m_cbEvent.GetCurSel();
    if (before < 0 && chosen >= 0)
        if (CWnd* pEditor = GetDlgItem(IDC_CODE_TEXT))
            pEditor->EnableWindow(TRUE);
    m_nShownEvent = chosen;
    if (chosen < 0)
        return;
    if (before >= 0 && !m_sShownEvent.IsEmpty())
        m_mapCode[m_sShownEvent] = m_sCode;
    CString name;
    m_cbEvent.GetLBText(chosen, name);
    auto it = m_mapCode.find(name);
    m_sCode = it == m_mapCode.end() ? CString() : it->second;
    m_sShownEvent = name;
    UpdateData(FALSE);
}

BOOL CCasePropCode::OnKillActive()
{
    if (!CPropertyPage::OnKillActive())
        return FALSE;
    if (m_nShownEvent >= 0 && !m_sShownEvent.IsEmpty())
        m_mapCode[m_sShownEvent] = m_sCode;
    return TRUE;
}

BOOL CCasePropCode::OnCommand(WPARAM wParam, LPARAM lParam)
{
    if (LOWORD(wParam) == IDC_CODE_EVENT && HIWORD(wParam) == CBN_SELCHANGE) {
        OnEventChosen();
        return TRUE;
    }
    return CPropertyPage::OnCommand(wParam, lParam);
}

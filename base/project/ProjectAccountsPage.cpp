// The accounts page shared by the project class wizard and the modification
// sheet, with its two templates; registered when the library loads.
#include "ProjectAccountsPage.h"

#include "MxLibrary.h"
#include "MxMessageBox.h"
#include "ProjectSteps.h"
#include "ProjectTables.h"
#include "UiResource.h"

namespace {

enum { IDC_CANDIDATES = 8334,
       IDC_CHOSEN = 8335,
       IDC_ALL_DOWN = 10002,
       IDC_ALL_UP = 10003,
       IDC_ONE_UP = 10004,
       IDC_ONE_DOWN = 10005 };

bool AddTemplates()
{
    // Both templates carry the same control ids, so one page class serves either; only 2021 keeps
    // its lists sorted.
    for (UINT id : {1999u, 2021u}) {
        DLGTEMPLATEDATA d;
        d.nID = id;
        d.dwStyle = WS_CHILD | WS_CAPTION | DS_SETFONT;
        d.cx = 260, d.cy = 170;
        d.lpszCaption = id == 1999 ? "增加项目大类" : "修改项目大类";
        const DWORD sorted = id == 2021 ? LBS_SORT : 0;
        d.items = {
            DlgLText("待选科目:", IDC_STATIC, 8, 6, 80, 10),
            DlgListBox(IDC_CANDIDATES, 8, 18, 244, 60, LBS_NOTIFY | WS_VSCROLL | WS_BORDER | sorted),
            DlgPushButton("↓", IDC_ALL_DOWN, 56, 82, 30, 14),
            DlgPushButton("∨", IDC_ONE_DOWN, 96, 82, 30, 14),
            DlgPushButton("∧", IDC_ONE_UP, 136, 82, 30, 14),
            DlgPushButton("↑", IDC_ALL_UP, 176, 82, 30, 14),
            DlgLText("选定科目:", IDC_STATIC, 8, 100, 80, 10),
            DlgListBox(IDC_CHOSEN, 8, 112, 244, 54, LBS_NOTIFY | WS_VSCROLL | WS_BORDER | sorted),
        };
        project::AddClassSteps(d);
        mx::ui::AddDialogTemplate(MX_THIS_MODULE(), d);
    }
    return true;
}

const bool g_templates = AddTemplates();

}  // namespace

// A double click on a row runs the same handler as the matching one-item button, so the selection
// and the button states are refreshed in the same way.
BEGIN_MESSAGE_MAP(CProjectAccountsPage, CMxPropertyPage)
ON_BN_CLICKED(IDC_ALL_DOWN, OnAllDown)
ON_BN_CLICKED(IDC_ONE_DOWN, OnOneDown)
ON_BN_CLICKED(IDC_ONE_UP, OnOneUp)
ON_BN_CLICKED(IDC_ALL_UP, OnAllUp)
ON_LBN_DBLCLK(IDC_CANDIDATES, OnOneDown)
ON_LBN_DBLCLK(IDC_CHOSEN, OnOneUp)
END_MESSAGE_MAP()

CProjectAccountsPage::CProjectAccountsPage(UINT nTemplate) : CMxPropertyPage(nTemplate), m_nTemplate(nTemplate)
{
    (void)g_templates;
}

// The template number given to the constructor is the page's only record of its mode.
bool CProjectAccountsPage::Modifying() const { return m_nTemplate == 2021; }

void CProjectAccountsPage::DoDataExchange(CDataExchange* pDX)
{
    CMxPropertyPage::DoDataExchange(pDX);
    DDX_Control(pDX, IDC_CANDIDATES, m_lstCandidates);
    DDX_Control(pDX, IDC_CHOSEN, m_lstChosen);
}

BOOL CProjectAccountsPage::OnInitDialog()
{
    CMxPropertyPage::OnInitDialog();
    // When adding, the lists are filled once here, so choices survive stepping back and forth
    // between pages. The base call comes first because its data exchange attaches the list boxes
    // that Fill uses.
    if (!Modifying())
        Fill();
    return TRUE;
}

BOOL CProjectAccountsPage::OnSetActive()
{
    // When modifying, the lists are rebuilt at each activation from the current m_strClassCode, so
    // moves made during an earlier visit to the page are not kept.
    if (Modifying())
        Fill();
    if (CPropertySheet* sheet = GetSheet())
        sheet->SetWizardButtons(PSWIZB_BACK | PSWIZB_NEXT);
    project::ShowClassSteps(this, 1);
    return CMxPropertyPage::OnSetActive();
}

void CProjectAccountsPage::Fill()
{
    m_lstCandidates.ResetContent();
    m_lstChosen.ResetContent();
    // Each row's account id is handed over with its text; ChosenAccounts later reads the ids back
    // as item data.
    for (const auto& a : project::CandidateAccounts())
        m_mover.AddItem(&m_lstCandidates, a.sText, a.lId);
    // Without a code that IsClassCode accepts, the chosen list stays empty.
    if (Modifying() && project::IsClassCode(m_strClassCode))
        for (const auto& a : project::LinkedAccounts(m_strClassCode))
            m_mover.AddItem(&m_lstChosen, a.sText, a.lId);
    if (m_lstCandidates.GetCount() > 0)
        m_lstCandidates.SetCurSel(0);
    if (m_lstChosen.GetCount() > 0)
        m_lstChosen.SetCurSel(0);
    // Nothing has moved yet; this call sets the four buttons to match the freshly filled lists.
    AfterMove(m_lstChosen);
}

// Selects the receiving list's first row and enables each pair of buttons only while the list it
// takes from has rows. With three candidates and none chosen, both down buttons work and both up
// buttons are disabled.
void CProjectAccountsPage::AfterMove(CListBox& receiver)
{
    if (receiver.GetCount() > 0)
        receiver.SetCurSel(0);
    const BOOL candidates = m_lstCandidates.GetCount() > 0, chosen = m_lstChosen.GetCount() > 0;
    GetDlgItem(IDC_ALL_DOWN)->EnableWindow(candidates);
    GetDlgItem(IDC_ONE_DOWN)->EnableWindow(candidates);
    GetDlgItem(IDC_ALL_UP)->EnableWindow(chosen);
    GetDlgItem(IDC_ONE_UP)->EnableWindow(chosen);
}

void CProjectAccountsPage::OnAllDown()
{
    m_mover.AddAllItem(&m_lstCandidates, &m_lstChosen);
    AfterMove(m_lstChosen);
}

void CProjectAccountsPage::OnOneDown()
{
    m_mover.AddOneItem(&m_lstCandidates, &m_lstChosen);
    AfterMove(m_lstChosen);
}

void CProjectAccountsPage::OnOneUp()
{
    // The candidates are passed first in both directions; the mover's method, not the argument
    // order, decides which way a row goes.
    m_mover.DelOneItem(&m_lstCandidates, &m_lstChosen);
    AfterMove(m_lstCandidates);
}

void CProjectAccountsPage::OnAllUp()
{
    m_mover.DelAllItem(&m_lstCandidates, &m_lstChosen);
    AfterMove(m_lstCandidates);
}

std::vector<LONG> CProjectAccountsPage::ChosenAccounts() const
{
    std::vector<LONG> out;
    // The list box has no window until the page is first created, so a page never opened yields an
    // empty result, just as an empty list does.
    if (!m_lstChosen.m_hWnd)
        return out;
    for (int i = 0; i < m_lstChosen.GetCount(); ++i)
        out.push_back(static_cast<LONG>(m_lstChosen.GetItemData(i)));
    return out;
}

LRESULT CProjectAccountsPage::OnWizardNext()
{
    // Returning -1 keeps the wizard on this page, so Next goes no further until at least one
    // account is chosen.
    if (m_lstChosen.GetCount() == 0) {
        AfxMessageBox(Modifying() ? "请选择项目核算科目" : "最少要选定一个科目!");
        return -1;
    }
    return CMxPropertyPage::OnWizardNext();
}

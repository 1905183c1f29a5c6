// The wizard kit: the pages' templates registered in code, the two-list
// page's moves and checks, the month page, the project page with its
// condition rows, and the three wizards' fill hooks over Plan, the chart and
// the directories.
#include "PlanWizard.h"

#include <algorithm>
#include <map>
#include <set>
#include <string>

#include "AuxKinds.h"
#include "BookData.h"
#include "Dialog.h"
#include "GetData.h"
#include "MqCwDB.h"
#include "MxLibrary.h"
#include "MxMessageBox.h"
#include "MxbaseGlobals.h"
#include "MxOnce.h"
#include "PlanStore.h"
#include "UiResource.h"
#include "WizardStepPictures.h"
#include "MqCwQuery.h"

namespace mx::assistant {

namespace {

const char kNoSubject[] = "没有查到符合要求的科目!";
const char kNoDept[] = "没有查到符合要求的部门";

void Say(const char* text) { AfxMessageBox(text, MB_OK | MB_ICONINFORMATION); }

// With three pages, index 0 gets Next, index 1 Back and Next, index 2 Back and Finish. The first
// test wins, so a single page would get Next alone.
DWORD WizardButtons(int nIndex, int nPages)
{
    if (nIndex == 0)
        return PSWIZB_NEXT;
    return nIndex + 1 >= nPages ? (PSWIZB_BACK | PSWIZB_FINISH) : (PSWIZB_BACK | PSWIZB_NEXT);
}

// An unchecked cast: it holds only for pages that were added to a CPlanWizardSheet.
CPlanWizardSheet* SheetOf(CPropertyPage* p) { return static_cast<CPlanWizardSheet*>(p->GetSheet()); }

DWORD PageButtons(CPropertyPage* p, int nIndex) { return WizardButtons(nIndex, p->GetSheet()->GetPageCount()); }

constexpr UINT kStepPicture = 3110;

void StepLabels(DLGTEMPLATEDATA& d, const char* const* steps)
{
    // 22 dialog units hold a picture of up to 32 pixels, centred over its label.
    for (int k = 0; steps && k < kWizardSteps && steps[k]; ++k) {
        // A picture ends exactly where its label begins: for k = 1 it covers 48 to 70 and the
        // label starts at 70. ShowWizardSteps finds the control again by the id kStepPicture + k.
        d.items.push_back(DlgControl("", static_cast<int>(kStepPicture + k), "STATIC",
                                     SS_BITMAP | SS_CENTERIMAGE | WS_VISIBLE, 25, static_cast<short>(8 + 40 * k), 22,
                                     22));
        d.items.push_back(DlgCText(steps[k], static_cast<int>(3100 + k), 6, static_cast<short>(30 + 40 * k), 60, 10));
    }
}

// Tests the connection pointer and the set's name before selecting the set, so code placed behind
// a true result can use g_pDB.
bool SelectSet() { return g_pDB && g_lpszMqZwDBName && g_pDB->DBSelect(g_lpszMqZwDBName); }

bool ReadColumn(const std::string& sql, std::vector<std::string>& out)
{
    out.clear();
    return SelectSet() && MqCwQueryColumn(g_pDB, sql.c_str(), out);
}

// The "code name" entries of the accounts of ids that leafOk takes, each
// followed by its ancestors that parentOk takes (nearest first), every
// entry once; the chart's own prefixes are the ancestors.
bool SubjectEntries(const std::vector<std::string>& ids, const std::function<bool(const CString&)>& leafOk,
                    const std::function<bool(const CString&)>& parentOk, std::vector<CWizardEntry>& out)
{
    out.clear();
    std::vector<mx::books::CBookAccount> chart;
    if (!mx::books::CBookData(g_pDB).Chart(chart))
        return false;
    // Both maps point into chart, which must not be changed or resized while they are in use.
    std::map<LONG, const mx::books::CBookAccount*> byId;
    std::map<std::string, const mx::books::CBookAccount*> byCode;
    for (const mx::books::CBookAccount& a : chart)
        byId[a.lId] = &a, byCode[a.strCode.GetString()] = &a;
    std::set<std::string> listed;
    auto add = [&](const mx::books::CBookAccount& a) {
        CWizardEntry e;
        e.strText.Format("%s %s", a.strCode.GetString(), a.strName.GetString());
        e.lData = a.lId;
        // Duplicates are recognised by the whole "code name" text. The result tells the climb
        // below whether this ancestor was new.
        const bool fresh = listed.insert(e.strText.GetString()).second;
        if (fresh)
            out.push_back(e);
        return fresh;
    };
    for (const std::string& id : ids) {
        const auto it = byId.find(std::atol(id.c_str()));
        if (it == byId.end() || !leafOk(it->second->strAssBook))
            continue;
        add(*it->second);
        const std::string code = it->second->strCode.GetString();
        // Tries ever shorter prefixes of the code: "100201" looks up "10020", "1002", "100" and so
        // on, and only those present in the chart count. A prefix that is missing or refused by
        // parentOk is skipped and the climb goes on.
        for (size_t n = code.size() - 1; n > 0; --n) {
            const auto p = byCode.find(code.substr(0, n));
            if (p == byCode.end() || !parentOk(p->second->strAssBook))
                continue;
            if (!add(*p->second))
                break;  // the higher ancestors are listed already
        }
    }
    return true;
}

// Exactly department, or department and project.
bool DeptPlanBook(const CString& assBook)
{
    const CAuxKindSet k = AuxKindsOf(assBook);
    return k == CAuxKindSet{EAuxKind::Dept} || k == CAuxKindSet{EAuxKind::Dept, EAuxKind::Project};
}
bool ProjectPlanBook(const CString& assBook)
{
    const CAuxKindSet k = AuxKindsOf(assBook);
    return k == CAuxKindSet{EAuxKind::Project} || k == CAuxKindSet{EAuxKind::Dept, EAuxKind::Project};
}

const char* const kBranchSteps[kWizardSteps] = {"选择科目", "选择部门", "选择月份"};
const char* const kProjectSteps[kWizardSteps] = {"选择项目", "选择科目", "选择月份"};
const char* const kAnalyseSteps[kWizardSteps] = {"选择分析科目", "选择分析部门", "选择分析月份"};

const CWizardListRow kBranchSubjects{576, "部门计划执行报告条件", "选择科目", false, true, "请选择科目",
                                     true, kNoSubject, kBranchSteps};
// No failure text here, because the branch sheet's fill hook already says kNoDept and Fill would
// add a second message. A failure also leaves the sheet open, so the user can go back to other
// subjects.
const CWizardListRow kBranchDepts{641, "部门计划执行报告条件", "选择部门", false, true, "请选择部门",
                                  false, nullptr, kBranchSteps};
const CWizardListRow kProjectSubjects{578, "项目计划执行报告条件", "选择科目", true, true, "请选择科目",
                                      false, nullptr, kProjectSteps};
const CWizardListRow kAnalyseSubjects{546, "部门收支分析条件", "请选择进行分析的科目", false, true, "请选择科目",
                                      true, "没有要查找的数据", kAnalyseSteps};
const CWizardListRow kAnalyseDepts{547, "部门收支分析条件", "请选择进行分析的部门", false, false, "请选择部门",
                                   true, "没有要查找的数据", kAnalyseSteps};

const char kBranchHelp[] = "    本功能用于对部门的计划执行情况进行分析。用户可以选择需要分析的科目、部门。对于同时进行部门"
                           "和项目核算的科目，只按部门进行分析，不考虑项目因素。";
const char kProjectHelp[] = "本功能对部门的计划执行情况进行分析，\n用户可以选择需要分析的科目、部门。对\n于同时进行科目和项目"
                            "核算的科目，只按\n部门进行分析，不考虑项目因素。";
const char kAnalyseHelp[] = "    用户可以在分析过程中，用过滤功能显示需要得到的数据，如用户希望得到收入科目发生额的分析表，只需"
                            "在显示数据界面中点中收入科目页签，并在过滤功能中选择贷方科目即可。";

// Called by the constructor of the sheet base, so the templates are registered before a derived
// sheet builds its pages from their numbers. A call that FirstCall turns down registers nothing.
void RegisterTemplates()
{
    if (!mx::FirstCall([] {}))
        return;
    for (const CWizardListRow* r : {&kBranchSubjects, &kBranchDepts, &kProjectSubjects, &kAnalyseSubjects, &kAnalyseDepts})
        CWizardListPage::RegisterTemplate(*r);
    CWizardMonthPage::RegisterTemplate(642, "部门计划执行报告条件", "选择月份", kBranchSteps, kBranchHelp);
    CWizardMonthPage::RegisterTemplate(640, "项目计划执行报告条件", "选择月份", kProjectSteps, kProjectHelp);
    CWizardMonthPage::RegisterTemplate(548, "部门收支分析条件", "请选择进行分析的月份", kAnalyseSteps, kAnalyseHelp);
    CPlanMProjectPage1::RegisterTemplate(kPlanProjectPage);
}

}  // namespace

std::vector<CString> EntryTexts(const std::vector<CWizardEntry>& entries)
{
    std::vector<CString> out;
    for (const CWizardEntry& e : entries)
        out.push_back(e.strText);
    return out;
}

// Cuts at the first parenthesis and then drops trailing blanks, so "Sales(01)" from the branch
// wizard and "Sales (01)" from the analysis wizard both give "Sales". A name that itself contains
// "(" is cut there.
CString TextBeforeParenthesis(const CString& entry)
{
    std::string s = entry.GetString();
    const size_t p = s.find('(');
    if (p != std::string::npos)
        s.resize(p);
    while (!s.empty() && s.back() == ' ')
        s.pop_back();
    return CString(s.c_str());
}

// Builds what the wizard pages share: frame, step column and group box. Callers append their own
// controls right of x = 70 and then register the result.
DLGTEMPLATEDATA WizardPageTemplate(UINT nTemplate, const char* pszCaption, const char* pszGroup,
                                   const char* const* pszSteps)
{
    DLGTEMPLATEDATA d;
    d.nID = nTemplate;
    d.dwStyle = WS_CHILD | WS_CAPTION | DS_SETFONT;
    d.cx = 320, d.cy = 180;
    d.lpszCaption = pszCaption;
    StepLabels(d, pszSteps);
    d.items.push_back(DlgGroupBox(pszGroup, IDC_STATIC, 70, 4, 246, 172));
    return d;
}

// The classes offered come from the plan rows themselves, so a class without any plan is not
// listed. Rows stored without an item have an empty sItemId and are left out.
const CProjectPageRow kPlanProjectPage{CPlanMProjectPage1::IDD, "项目计划执行报告条件", kProjectSteps,
                                       "SELECT DISTINCT sItemId FROM Plan WHERE sItemId <> '' ORDER BY sItemId",
                                       "没有查到符合条件的项目大类!"};

void CPlanMProjectPage1::RegisterTemplate(const CProjectPageRow& row)
{
    DLGTEMPLATEDATA d = WizardPageTemplate(row.nTemplate, row.pszCaption, "选择项目", row.pszSteps);
    d.items.push_back(DlgLText("项目大类", IDC_STATIC, 78, 20, 40, 10));
    d.items.push_back(DlgComboBox(IDC_CLASS, 120, 18, 150, 120, CBS_DROPDOWNLIST | WS_VSCROLL | WS_TABSTOP));
    d.items.push_back(DlgGroupBox("项目选择范围(为空表示所有项目)", IDC_STATIC, 74, 38, 238, 134));
    // Five condition rows of up to four combos, by part: 0 the joining word, 1 the field, 2 the
    // operator, 3 the value. Rows are 22 units apart, at y 54 to 142.
    for (int k = 0; k < 5; ++k) {
        const short y = static_cast<short>(54 + 22 * k);
        // The first row has nothing before it to join, so it has no part 0 and a lookup of that
        // control returns null.
        if (k > 0)
            d.items.push_back(DlgComboBox(static_cast<int>(RowId(k, 0)), 78, y, 30, 60, CBS_DROPDOWNLIST | WS_TABSTOP));
        d.items.push_back(DlgComboBox(static_cast<int>(RowId(k, 1)), 112, y, 70, 120, CBS_DROPDOWNLIST | WS_VSCROLL | WS_TABSTOP));
        d.items.push_back(DlgComboBox(static_cast<int>(RowId(k, 2)), 186, y, 34, 100, CBS_DROPDOWNLIST | CBS_SORT | WS_TABSTOP));
        d.items.push_back(DlgComboBox(static_cast<int>(RowId(k, 3)), 224, y, 84, 120,
                                      CBS_DROPDOWN | CBS_AUTOHSCROLL | WS_VSCROLL | WS_TABSTOP));
    }
    mx::ui::AddDialogTemplate(MX_THIS_MODULE(), d);
}

// ---- the sheet ----------------------------------------------------------------

IMPLEMENT_DYNAMIC(CPlanWizardSheet, CMxPropertySheet)

CPlanWizardSheet::CPlanWizardSheet() : CMxPropertySheet("", nullptr, 0) { RegisterTemplates(); }

// StartRun must come first: it marks the pages to refill, and a page looks at its mark when it
// becomes active.
INT_PTR CPlanWizardSheet::DoModal()
{
    StartRun();
    return CMxPropertySheet::DoModal();
}

// ---- the two-list page ---------------------------------------------------------

BEGIN_MESSAGE_MAP(CWizardListPage, CMxPropertyPage)
ON_BN_CLICKED(2011, OnAllTo)
ON_BN_CLICKED(2013, OnOneTo)
ON_BN_CLICKED(2014, OnOneBack)
ON_BN_CLICKED(8351, OnOneBack)
ON_BN_CLICKED(2010, OnAllBack)
ON_BN_CLICKED(8054, OnAllBack)
ON_LBN_DBLCLK(CWizardListPage::IDC_AVAILABLE, OnOneTo)
ON_LBN_DBLCLK(CWizardListPage::IDC_CHOSEN, OnOneBack)
END_MESSAGE_MAP()

CWizardListPage::CWizardListPage(const CWizardListRow& row, int nIndex)
    : CMxPropertyPage(row.nTemplate), m_row(row), m_nIndex(nIndex)
{
}

// Two layouts, side by side or one above the other. The two buttons that move entries back have
// different ids in each, so these id arrays, those in Id and the message map must be changed
// together.
void CWizardListPage::RegisterTemplate(const CWizardListRow& row)
{
    DLGTEMPLATEDATA d = WizardPageTemplate(row.nTemplate, row.pszCaption, row.pszGroup, row.pszSteps);
    const DWORD list = LBS_NOTIFY | WS_VSCROLL | WS_BORDER | WS_TABSTOP | (row.bSorted ? LBS_SORT : 0);
    if (row.bSideBySide) {
        d.items.push_back(DlgListBox(IDC_AVAILABLE, 76, 16, 100, 154, list));
        d.items.push_back(DlgListBox(IDC_CHOSEN, 210, 16, 100, 154, list));
        const char* const texts[] = {">>", ">", "<", "<<"};
        const int ids[] = {2011, 2013, 8351, 8054};
        for (int k = 0; k < 4; ++k)
            d.items.push_back(DlgPushButton(texts[k], ids[k], 180, static_cast<short>(40 + 26 * k), 26, 14));
    } else {
        d.items.push_back(DlgListBox(IDC_AVAILABLE, 76, 16, 234, 66, list));
        d.items.push_back(DlgListBox(IDC_CHOSEN, 76, 104, 234, 66, list));
        const char* const texts[] = {"↓", "∨", "∧", "↑"};
        const int ids[] = {2011, 2013, 2014, 2010};
        for (int k = 0; k < 4; ++k)
            d.items.push_back(DlgPushButton(texts[k], ids[k], static_cast<short>(110 + 44 * k), 86, 30, 14));
    }
    mx::ui::AddDialogTemplate(MX_THIS_MODULE(), d);
}

// k runs in the order all to, one to, one back, all back, whatever the layout. UpdateMoveButtons
// depends on the first two being the ones that choose.
UINT CWizardListPage::Id(int k) const
{
    static const UINT side[4] = {2011, 2013, 8351, 8054}, above[4] = {2011, 2013, 2014, 2010};
    return (m_row.bSideBySide ? side : above)[k];
}

BOOL CWizardListPage::OnInitDialog()
{
    CMxPropertyPage::OnInitDialog();
    m_available.SubclassDlgItem(IDC_AVAILABLE, this);
    m_listChosen.SubclassDlgItem(IDC_CHOSEN, this);
    // A new run's page windows start empty: the chosen entries are shown again.
    for (const CWizardEntry& e : m_chosen)
        AddItem(&m_listChosen, e.strText, e.lData);
    return TRUE;
}

// Loads the available list through the m_fill hook, and a successful load starts with nothing
// chosen. A failure, which includes a missing hook, shows the row's text if it has one and may end
// the sheet with the template number as its result.
void CWizardListPage::Fill()
{
    std::vector<CWizardEntry> entries;
    m_available.ResetContent();
    // This matters only when the hook then fails: with the flag set the old choice is gone,
    // without it the choice survives the failed load.
    if (m_bClearChosen || !m_fill) {
        m_listChosen.ResetContent();
        m_chosen.clear();
    }
    if (!m_fill || !m_fill(entries)) {
        if (m_row.pszFailed)
            Say(m_row.pszFailed);
        if (m_row.bFailEndsSheet)
            GetSheet()->EndDialog(static_cast<int>(m_row.nTemplate));
        UpdateMoveButtons();
        return;
    }
    m_listChosen.ResetContent();
    m_chosen.clear();
    for (const CWizardEntry& e : entries)
        AddItem(&m_available, e.strText, e.lData);
    if (m_available.GetCount() > 0)
        m_available.SetCurSel(0);
    m_available.SetFocus();
    UpdateMoveButtons();
}

BOOL CWizardListPage::OnSetActive()
{
    GetSheet()->SetWizardButtons(PageButtons(this, m_nIndex));
    ShowWizardSteps(this, m_nIndex);
    // The mark is taken back before filling, so returning to the page without a new mark keeps
    // what the user has moved.
    if (m_bRefill) {
        m_bRefill = false;
        Fill();
    }
    UpdateMoveButtons();
    return CMxPropertyPage::OnSetActive();
}

// Returning -1 keeps the wizard on this page, which is how an empty choice is refused.
LRESULT CWizardListPage::OnWizardNext()
{
    if (m_listChosen.GetCount() <= 0) {
        Say(m_row.pszNothingChosen);
        return -1;
    }
    // The choice is rebuilt from the list box, with the ids from the item data. It has to be
    // complete before m_onNext and before the next page fills, since a later page's hook may read
    // it.
    m_chosen.clear();
    for (int i = 0; i < m_listChosen.GetCount(); ++i) {
        CWizardEntry e;
        m_listChosen.GetText(i, e.strText);
        e.lData = static_cast<LONG>(m_listChosen.GetItemData(i));
        m_chosen.push_back(e);
    }
    if (m_onNext)
        m_onNext();
    return 0;
}

void CWizardListPage::OnAllTo()
{
    AddAllItem(&m_available, &m_listChosen);
    UpdateMoveButtons();
}
void CWizardListPage::OnOneTo()
{
    // With nothing selected the first entry is taken, so the button works without a click in the
    // list.
    if (m_available.GetCurSel() < 0 && m_available.GetCount() > 0)
        m_available.SetCurSel(0);
    AddOneItem(&m_available, &m_listChosen);
    UpdateMoveButtons();
}
void CWizardListPage::OnOneBack()
{
    if (m_listChosen.GetCurSel() < 0 && m_listChosen.GetCount() > 0)
        m_listChosen.SetCurSel(0);
    DelOneItem(&m_available, &m_listChosen);
    UpdateMoveButtons();
}
void CWizardListPage::OnAllBack()
{
    DelAllItem(&m_available, &m_listChosen);
    UpdateMoveButtons();
}

void CWizardListPage::UpdateMoveButtons()
{
    // Without a page window there are no buttons to set.
    if (!GetSafeHwnd())
        return;
    const BOOL to = m_available.GetCount() > 0, back = m_listChosen.GetCount() > 0;
    // The first two buttons need something available, the last two something chosen.
    for (int k = 0; k < 4; ++k)
        if (CWnd* b = GetDlgItem(static_cast<int>(Id(k))))
            b->EnableWindow(k < 2 ? to : back);
}

// ---- the month page ---------------------------------------------------------------

BEGIN_MESSAGE_MAP(CWizardMonthPage, CMxPropertyPage)
ON_CBN_SELCHANGE(CWizardMonthPage::IDC_START, OnStartChanged)
END_MESSAGE_MAP()

CWizardMonthPage::CWizardMonthPage(UINT nTemplate, int nIndex) : CMxPropertyPage(nTemplate), m_nIndex(nIndex) {}

void CWizardMonthPage::RegisterTemplate(UINT nTemplate, const char* pszCaption, const char* pszGroup,
                                        const char* const* pszSteps, const char* pszHelp)
{
    DLGTEMPLATEDATA d = WizardPageTemplate(nTemplate, pszCaption, pszGroup, pszSteps);
    d.items.push_back(DlgLText("起始月份", IDC_STATIC, 90, 30, 40, 10));
    d.items.push_back(DlgComboBox(IDC_START, 136, 28, 80, 150, CBS_DROPDOWNLIST | WS_VSCROLL | WS_TABSTOP));
    d.items.push_back(DlgLText("终止月份", IDC_STATIC, 90, 54, 40, 10));
    d.items.push_back(DlgComboBox(IDC_END, 136, 52, 80, 150, CBS_DROPDOWNLIST | WS_VSCROLL | WS_TABSTOP));
    d.items.push_back(DlgLText(pszHelp, IDC_STATIC, 80, 84, 226, 80));
    mx::ui::AddDialogTemplate(MX_THIS_MODULE(), d);
}

BOOL CWizardMonthPage::OnInitDialog()
{
    CMxPropertyPage::OnInitDialog();
    m_start.SubclassDlgItem(IDC_START, this);
    m_end.SubclassDlgItem(IDC_END, this);
    return TRUE;
}

// Offers the months nFrom to 12 and selects nSelect if it is among them, otherwise the first.
// FillEnd(5, 8) lists eight months and selects index 3; FillEnd(5, 3) selects month 5. The item
// data holds the month number, so nothing has to be parsed from the text.
void CWizardMonthPage::FillEnd(int nFrom, int nSelect)
{
    m_end.ResetContent();
    for (int m = nFrom; m <= 12; ++m) {
        CString t;
        t.Format("%04d.%02d", static_cast<int>(g_tmLogonTime.wYear), m);
        const int i = m_end.AddString(t);
        m_end.SetItemData(i, static_cast<DWORD_PTR>(m));
        if (m == nSelect)
            m_end.SetCurSel(i);
    }
    if (m_end.GetCurSel() < 0)
        m_end.SetCurSel(0);
}

// Both lists are rebuilt at each activation. Without m_bKeep, leaving the page and coming back
// therefore returns to the logon month.
BOOL CWizardMonthPage::OnSetActive()
{
    GetSheet()->SetWizardButtons(PageButtons(this, m_nIndex));
    ShowWizardSteps(this, m_nIndex);
    // A logon month outside 1 to 12 counts as 1. With m_bKeep, nonzero m_nStart and m_nEnd take
    // precedence: 3 and 6 come back as 3 and 6, while without it a logon in month 9 gives 9 for
    // both.
    const int business = g_tmLogonTime.wMonth >= 1 && g_tmLogonTime.wMonth <= 12 ? g_tmLogonTime.wMonth : 1;
    const int start = m_bKeep && m_nStart ? m_nStart : business, end = m_bKeep && m_nEnd ? m_nEnd : start;
    m_start.ResetContent();
    for (int m = 1; m <= 12; ++m) {
        CString t;
        t.Format("%04d.%02d", static_cast<int>(g_tmLogonTime.wYear), m);
        const int i = m_start.AddString(t);
        m_start.SetItemData(i, static_cast<DWORD_PTR>(m));
        if (m == start)
            m_start.SetCurSel(i);
    }
    FillEnd(start, end);
    return CMxPropertyPage::OnSetActive();
}

// Keeps the end month unless the new start has passed it, so the range cannot run backwards. With
// end 6, moving the start from 4 to 7 makes the end 7; with end 9 it stays 9.
void CWizardMonthPage::OnStartChanged()
{
    const int start = static_cast<int>(m_start.GetItemData(m_start.GetCurSel()));
    const int end = m_end.GetCurSel() >= 0 ? static_cast<int>(m_end.GetItemData(m_end.GetCurSel())) : start;
    FillEnd(start, end >= start ? end : start);
}

// Copies the selections into members as numbers and as shown text, because the combo windows
// cannot be read once the page is destroyed. Nothing is changed when either list has no selection.
bool CWizardMonthPage::TakeMonths()
{
    if (m_start.GetCurSel() < 0 || m_end.GetCurSel() < 0)
        return false;
    m_nStart = static_cast<int>(m_start.GetItemData(m_start.GetCurSel()));
    m_nEnd = static_cast<int>(m_end.GetItemData(m_end.GetCurSel()));
    m_start.GetLBText(m_start.GetCurSel(), m_strStart);
    m_end.GetLBText(m_end.GetCurSel(), m_strEnd);
    return true;
}

// A month page before further pages hands its months on with Next.
LRESULT CWizardMonthPage::OnWizardNext() { return TakeMonths() ? 0 : -1; }

// The sheet is marked finished only after the months are taken; returning FALSE keeps the wizard
// open.
BOOL CWizardMonthPage::OnWizardFinish()
{
    if (!TakeMonths())
        return FALSE;
    SheetOf(this)->m_bFinished = 1;
    return TRUE;
}

// ---- the project page -------------------------------------------------------------

BEGIN_MESSAGE_MAP(CPlanMProjectPage1, CMxPropertyPage)
ON_CBN_SELCHANGE(CPlanMProjectPage1::IDC_CLASS, OnClassChanged)
END_MESSAGE_MAP()

CPlanMProjectPage1::CPlanMProjectPage1(const CProjectPageRow& row) : CMxPropertyPage(row.nTemplate), m_row(row) {}

BOOL CPlanMProjectPage1::OnInitDialog()
{
    CMxPropertyPage::OnInitDialog();
    m_class.SubclassDlgItem(IDC_CLASS, this);
    return TRUE;
}

// Depends on m_strClass holding an entry in the "code name" form that FillClasses builds, so
// m_strClass must be brought up to date before this is called.
CString CPlanMProjectPage1::ClassCode() const
{
    CString code;
    CGetData::GetCode_Separator(m_strClass, code);
    return code;
}

// Lists the classes as "code name", leaving out a code whose name cannot be read from ProjClass.
// It returns false when the read fails or nothing remains; otherwise the first class is selected,
// whatever was chosen before.
bool CPlanMProjectPage1::FillClasses()
{
    m_class.ResetContent();
    std::vector<std::string> codes;
    if (!ReadColumn(m_row.pszClassCodes, codes))
        return false;
    for (const std::string& c : codes) {
        std::vector<std::string> name;
        if (!ReadColumn(std::string("SELECT sItemName FROM ProjClass WHERE sItemId = ") + CMqCwDB::SQLQuote(c.c_str()).GetString(),
                        name) ||
            name.empty())
            continue;
        CString text;
        text.Format("%s %s", c.c_str(), name[0].c_str());
        m_class.AddString(text);
    }
    if (m_class.GetCount() <= 0)
        return false;
    m_class.SetCurSel(0);
    m_class.GetLBText(0, m_strClass);
    return true;
}

// Reloads everything that depends on the class: the field descriptions, the items and the choices
// of the condition rows. After a failed read the lists stay empty instead of keeping those of the
// previous class.
void CPlanMProjectPage1::LoadClass()
{
    m_fields.clear();
    m_items.clear();
    const CString code = ClassCode();
    if (SelectSet()) {
        // The order by lId carries meaning: FieldChanged takes a field's position in m_fields as
        // the number of its column in the item table, so position 2 reads Field2.
        const CString sql = "SELECT sTitle, sFieldType FROM ProjItems WHERE sItemId = " + CMqCwDB::SQLQuote(code) +
                            " ORDER BY lId";
        CMqCwRows rows;
        if (MqCwQueryRows(g_pDB, sql, rows))
            for (const auto& r : rows)
                if (r.size() == 2)
                    m_fields.push_back({r[0].c_str(), r[1].c_str()});
        const CString table = PlanItemTable(*g_pDB, code);
        if (!table.IsEmpty() && MqCwQueryRows(g_pDB, "SELECT lId, Field0, Field1 FROM " + table + " ORDER BY lId", rows))
            for (const auto& r : rows) {
                if (r.size() < 3)
                    break;
                CPlanObject o;
                // An item's text is its Field0 and Field1 joined by a blank, the same shape as the
                // subject entries.
                o.lId = std::atol(r[0].c_str());
                o.strText.Format("%s %s", r[1].c_str(), r[2].c_str());
                m_items.push_back(o);
            }
    }
    for (int k = 0; k < 5; ++k) {
        for (int part = 0; part < 4; ++part) {
            auto* c = static_cast<CComboBox*>(GetDlgItem(static_cast<int>(RowId(k, part))));
            // Part 0 of the first row does not exist.
            if (!c)
                continue;
            c->ResetContent();
            // The positions count: OnWizardNext reads index 0 as "or" and anything else as "and".
            // Index 1 is the default.
            if (part == 0) {
                c->AddString("或");
                c->AddString("且");
                c->SetCurSel(1);
            }
            if (part == 1) {
                // The empty entry at index 0 means no condition and shifts the fields by one, so
                // index n stands for m_fields[n - 1]. The field combos are unsorted, which keeps
                // this true.
                c->AddString("");
                for (const CItemField& f : m_fields)
                    c->AddString(f.strTitle);
            }
            // At first only the field of the first row can be used; FieldChanged opens the rest
            // step by step.
            c->EnableWindow(part == 1 && k == 0);
        }
    }
}

// Each activation reloads the classes and resets the conditions, so coming back with Back starts
// from the first class again. Without any class the sheet is ended with the template number as its
// result.
BOOL CPlanMProjectPage1::OnSetActive()
{
    GetSheet()->SetWizardButtons(PageButtons(this, 0));
    ShowWizardSteps(this, 0);
    if (!FillClasses()) {
        Say(m_row.pszNoClass);
        GetSheet()->EndDialog(static_cast<int>(m_row.nTemplate));
        return FALSE;
    }
    LoadClass();
    return CMxPropertyPage::OnSetActive();
}

void CPlanMProjectPage1::OnClassChanged()
{
    // Must precede LoadClass, which derives the class code from m_strClass.
    if (m_class.GetCurSel() >= 0)
        m_class.GetLBText(m_class.GetCurSel(), m_strClass);
    LoadClass();
}

// The message map handles only the class combo. The field combos of the five rows are recognised
// here by their computed ids, which also gives the row number to pass on; other commands go to the
// base class.
BOOL CPlanMProjectPage1::OnCommand(WPARAM wParam, LPARAM lParam)
{
    const UINT id = LOWORD(wParam);
    if (HIWORD(wParam) == CBN_SELCHANGE)
        for (int k = 0; k < 5; ++k)
            if (id == RowId(k, 1)) {
                FieldChanged(k);
                return TRUE;
            }
    return CMxPropertyPage::OnCommand(wParam, lParam);
}

// Adjusts row k after a new field is picked: it opens the operator and value, opens the following
// row, and fills both lists to suit the field's type. The empty entry closes the row and those
// after it.
void CPlanMProjectPage1::FieldChanged(int k)
{
    auto combo = [&](int row, int part) { return static_cast<CComboBox*>(GetDlgItem(static_cast<int>(RowId(row, part)))); };
    const int field = combo(k, 1)->GetCurSel();
    if (field < 0)
        return;
    if (field == 0) {
        // The empty entry ends the condition: this row's operator and value, every later row, off.
        for (int part = 2; part < 4; ++part)
            combo(k, part)->SetCurSel(-1), combo(k, part)->EnableWindow(FALSE);
        for (int r = k + 1; r < 5; ++r)
            for (int part = 0; part < 4; ++part)
                combo(r, part)->SetCurSel(-1), combo(r, part)->EnableWindow(FALSE);
        return;
    }
    combo(k, 2)->EnableWindow(TRUE);
    combo(k, 3)->EnableWindow(TRUE);
    // The fifth row has no successor. A newly opened row is joined by "and" unless the user
    // changes it, and its operator and value stay closed until it has a field.
    if (k < 4) {
        combo(k + 1, 0)->EnableWindow(TRUE);
        combo(k + 1, 0)->SetCurSel(1);
        combo(k + 1, 1)->EnableWindow(TRUE);
    }
    // Index 0 was handled above, so field - 1 starts at 0.
    const CItemField& f = m_fields[static_cast<size_t>(field - 1)];
    CComboBox* op = combo(k, 2);
    CComboBox* value = combo(k, 3);
    op->ResetContent();
    value->ResetContent();
    // Such a field takes one of two fixed values, so equality and its opposite are the only
    // operators offered. The operator combo is sorted, so "=" is selected by its text and not by
    // its position.
    if (f.strType == "5") {
        op->AddString("<>");
        op->AddString("=");
        op->SelectString(-1, "=");
        value->AddString(kSettled);
        value->AddString(kUnsettled);
        value->SetCurSel(0);
        return;
    }
    for (const char* o : kItemOperators)
        op->AddString(o);
    // The combo sorts its entries, so this selects the first in sorted order, which need not be
    // the first of kItemOperators.
    op->SetCurSel(0);
    // The field's value of every item, by the column's name Field<field - 1>.
    const CString table = PlanItemTable(*g_pDB, ClassCode());
    CString sql;
    // The third field has index 3 in the combo and reads column Field2. The text is built even
    // without a table, but the query runs only when the table name is not empty.
    sql.Format("SELECT Field%d FROM %s ORDER BY lId", field - 1, table.GetString());
    std::vector<std::string> values;
    if (!table.IsEmpty() && SelectSet())
        MqCwQueryColumn(g_pDB, sql, values);
    // One entry per item, so equal values appear repeatedly. The value combo accepts typed text,
    // and the list only offers suggestions.
    for (const std::string& v : values)
        value->AddString(v.c_str());
    value->SetCurSel(0);
}

// Checks in order the class, the m_check hook and the condition rows; a refusal returns -1 and
// stays on the page. m_onNext runs last, when the title, the condition and the rows are already
// stored for it to read.
LRESULT CPlanMProjectPage1::OnWizardNext()
{
    if (m_class.GetCurSel() >= 0)
        m_class.GetLBText(m_class.GetCurSel(), m_strClass);
    if (m_strClass.IsEmpty()) {
        Say("请选择项目大类");
        return -1;
    }
    const std::string cls = m_strClass.GetString();
    // Skips a two-digit code and the blank after it, so "01 Roads" contributes "Roads" to the
    // title. The temporary from substr lives until the Format call has ended, so its pointer is
    // still valid there.
    m_strTitle.Format("%s计划执行报告", cls.size() > 3 ? cls.substr(3).c_str() : "");
    // An optional veto by the owner of the page. No message is shown here when it refuses.
    if (m_check && !m_check())
        return -1;
    std::vector<CItemConditionRow> rows;
    for (int k = 0; k < 5; ++k) {
        auto combo = [&](int part) { return static_cast<CComboBox*>(GetDlgItem(static_cast<int>(RowId(k, part)))); };
        CItemConditionRow r;
        // The conditions end at the first row without a field. Both no selection (-1) and the
        // empty entry (0) count as none.
        if (!combo(1)->IsWindowEnabled() || combo(1)->GetCurSel() <= 0)
            break;
        // Kept counting from 1, as in the combo: m_fields[nField - 1] is the field.
        r.nField = combo(1)->GetCurSel();
        // The first row has no joining combo and must not look for one, hence the test of k first.
        // In the others only index 0 means "or".
        r.bAnd = k == 0 || combo(0)->GetCurSel() != 0;
        if (combo(2)->GetCurSel() >= 0)
            combo(2)->GetLBText(combo(2)->GetCurSel(), r.strOperator);
        // Reads the window text and not the list entry, because the value may have been typed.
        combo(3)->GetWindowText(r.strValue);
        rows.push_back(r);
    }
    CString error;
    if (!BuildItemCondition(rows, m_fields, m_strCondition, error)) {
        Say(error);
        return -1;
    }
    // Replaced only after the condition could be built, so a refused input leaves the previous
    // rows in place.
    m_rows = rows;
    if (m_onNext)
        m_onNext();
    return 0;
}

// ---- the three wizards ---------------------------------------------------------

IMPLEMENT_DYNAMIC(CPlanMBranchSheet, CPlanWizardSheet)

CPlanMBranchSheet::CPlanMBranchSheet() : m_page1(kBranchSubjects, 0), m_page2(kBranchDepts, 1), m_page3(642, 2)
{
    // The order of adding must match the indexes 0, 1 and 2 given to the pages, which decide their
    // buttons and step pictures. The sheet works with these member pages directly, so they live as
    // long as it does.
    AddPage(&m_page1);
    AddPage(&m_page2);
    AddPage(&m_page3);
    SetWizardMode();
    // Offers the subjects that have department plan rows, with their parents, both held to
    // DeptPlanBook. An empty result counts as failure, so Fill reports it and, as kBranchSubjects
    // asks, ends the sheet.
    m_page1.m_fill = [](std::vector<CWizardEntry>& out) {
        std::vector<std::string> ids;
        return ReadColumn("SELECT DISTINCT lCodeId FROM Plan WHERE lDeptId > 0 AND lCodeId > 0 ORDER BY lCodeId", ids) &&
               SubjectEntries(ids, DeptPlanBook, DeptPlanBook, out) && !out.empty();
    };
    // The departments depend on the subjects, so each Next reloads the second page and drops its
    // old choice, even if the new subjects turn out to have no departments.
    m_page1.m_onNext = [this] {
        m_page2.m_bRefill = true;
        m_page2.m_bClearChosen = true;
    };
    m_page2.m_fill = [this](std::vector<CWizardEntry>& out) {
        out.clear();
        std::string ids;
        // Joins the chosen ids as "12, 15, 20" for the IN list. With no ids the query below is
        // skipped, since an empty IN list is not valid SQL. A failed read ends in the same message
        // as finding no department.
        for (const CWizardEntry& e : m_page1.m_chosen)
            ids += (ids.empty() ? "" : ", ") + std::to_string(e.lData);
        std::vector<std::string> depts;
        // The departments of the chosen subjects' own rows (plan rows belong
        // to leaves: a parent chosen alone finds none).
        if (ids.empty() || !ReadColumn("SELECT DISTINCT lDeptId FROM Plan WHERE lDeptId > 0 AND lCodeId IN (" + ids +
                                           ") ORDER BY lDeptId",
                                       depts))
            depts.clear();
        // A department id in the plan that the directory does not know is left out.
        for (const std::string& d : depts)
            if (const _DeptInfo* dept = CGetData::GetDEPTINFOByDeptId(std::atol(d.c_str()))) {
                CWizardEntry e;
                e.strText.Format("%s(%s)", dept->sDeptName, dept->sDeptId);
                e.lData = dept->lId;
                out.push_back(e);
            }
        if (out.empty())
            Say(kNoDept);
        return !out.empty();
    };
}

// Marks both list pages, so a new run reads the plan again instead of showing lists from the run
// before.
void CPlanMBranchSheet::StartRun()
{
    m_page1.m_bRefill = true;
    m_page2.m_bRefill = true;
}

IMPLEMENT_DYNAMIC(CPlanMProjectSheet, CPlanWizardSheet)

CPlanMProjectSheet::CPlanMProjectSheet() : m_page2(kProjectSubjects, 1), m_page3(640, 2)
{
    AddPage(&m_page1);
    AddPage(&m_page2);
    AddPage(&m_page3);
    SetWizardMode();
    // Another project class means other subjects, so the second page is reloaded and its choice
    // dropped at each Next.
    m_page1.m_onNext = [this] {
        m_page2.m_bRefill = true;
        m_page2.m_bClearChosen = true;
    };
    // Offers subjects with a positive plan for an item of the class chosen on the first page. A
    // leaf needs only the project kind among its kinds, while a parent must satisfy the exact
    // ProjectPlanBook.
    m_page2.m_fill = [this](std::vector<CWizardEntry>& out) {
        std::vector<std::string> ids;
        const bool ok = ReadColumn(std::string("SELECT DISTINCT lCodeId FROM Plan WHERE lItemId > 0 AND mPPlan > 0 AND "
                                               "sItemId = ") +
                                       CMqCwDB::SQLQuote(m_page1.ClassCode()).GetString() + " ORDER BY lCodeId",
                                   ids) &&
                        SubjectEntries(
                            ids, [](const CString& b) { return AuxHasKind(b, EAuxKind::Project); }, ProjectPlanBook, out) &&
                        !out.empty();
        // Said here because kProjectSubjects carries no failure text. That row also leaves the
        // sheet open, so the user can go back and pick another class.
        if (!ok)
            Say(kNoSubject);
        return ok;
    };
}

// A one-time request: the mark is passed to the subject page and withdrawn. The project page needs
// none, since it reloads itself at each activation.
void CPlanMProjectSheet::StartRun()
{
    if (m_bRefresh) {
        m_page2.m_bRefill = true;
        m_bRefresh = false;
    }
}

IMPLEMENT_DYNAMIC(CBranchMAnalyseSheet, CPlanWizardSheet)

CBranchMAnalyseSheet::CBranchMAnalyseSheet()
    : m_page1(kAnalyseSubjects, 0), m_page2(kAnalyseDepts, 1), m_page3(548, 2)
{
    AddPage(&m_page1);
    AddPage(&m_page2);
    AddPage(&m_page3);
    SetWizardMode();
    // Works from the chart of accounts and not from the plan, so a subject appears whether or not
    // it is budgeted. Only leaves with the department kind are listed, without their parents.
    m_page1.m_fill = [](std::vector<CWizardEntry>& out) {
        out.clear();
        std::vector<mx::books::CBookAccount> chart;
        if (SelectSet() && mx::books::CBookData(g_pDB).Chart(chart))
            for (const mx::books::CBookAccount& a : chart)
                if (a.bLeaf && AuxHasKind(a.strAssBook, EAuxKind::Dept)) {
                    CWizardEntry e;
                    e.strText.Format("%s %s", a.strCode.GetString(), a.strName.GetString());
                    e.lData = a.lId;
                    out.push_back(e);
                }
        if (out.empty())
            Say("没有查到符合要求的科目。");
        return !out.empty();
    };
    // Lists the named departments of the directory whatever subjects were chosen. That is why this
    // sheet sets no m_onNext on its first page: the departments picked survive going back and
    // forth within a run.
    m_page2.m_fill = [](std::vector<CWizardEntry>& out) {
        out.clear();
        if (SelectSet()) {
            CMqCwRows rows;
            if (MqCwQueryRows(g_pDB,
                              "SELECT lId, sDeptName, sDeptId FROM Dept WHERE sDeptName IS NOT NULL ORDER BY sDeptId",
                              rows))
                for (const auto& r : rows) {
                    if (r.size() != 3)
                        break;
                    CWizardEntry e;
                    // The blank before the parenthesis differs from the branch wizard's entries;
                    // TextBeforeParenthesis copes with both.
                    e.strText.Format("%s (%s)", r[1].c_str(), r[2].c_str());
                    e.lData = std::atol(r[0].c_str());
                    out.push_back(e);
                }
        }
        if (out.empty())
            Say(kNoDept);
        return !out.empty();
    };
}

// The only place in this sheet that marks its pages, so the subjects and departments are read once
// per run.
void CBranchMAnalyseSheet::StartRun()
{
    m_page1.m_bRefill = true;
    m_page2.m_bRefill = true;
}

HBITMAP WizardStepBitmap(int k, int nIndex, int nSize) { return WizardStepPicture(k, nIndex, nSize); }

// Sends each step control its picture for the current step; the pages call it when they become
// active. On a sheet of another type it falls back to 32 pixels, and a step without a control, as
// when a template has fewer labels, is skipped.
void ShowWizardSteps(CWnd* pPage, int nIndex)
{
    auto* page = dynamic_cast<CPropertyPage*>(pPage);
    auto* sheet = page ? dynamic_cast<CPlanWizardSheet*>(page->GetSheet()) : nullptr;
    const int size = sheet ? sheet->m_nStepPictureSize : 32;
    for (int k = 0; pPage && k < kWizardSteps; ++k)
        if (HWND w = ::GetDlgItem(pPage->m_hWnd, static_cast<int>(kStepPicture) + k))
            ::SendMessage(w, STM_SETIMAGE, IMAGE_BITMAP, reinterpret_cast<LPARAM>(WizardStepBitmap(k, nIndex, size)));
}

}  // namespace mx::assistant

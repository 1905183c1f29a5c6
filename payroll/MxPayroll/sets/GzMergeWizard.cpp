// The merge-for-tax wizard over GzMergeForTax.
#include "GzMergeWizard.h"

#include <algorithm>
#include <cstdlib>
#include <mutex>
#include <string>

#include "GzGlobals.h"
#include "GzStaffOps.h"
#include "MxLibrary.h"
#include "MxMessageBox.h"
#include "MxMulDiv.h"
#include "UiResource.h"

// Leads the user through four pages that fill one GzMergeRequest held by the sheet, then runs the
// merge. Page 2 sets the wage sets and months and finds the matched persons; page 3 adds chosen
// names or range conditions; page 4 collects the item links and calls GzRunMerge on finish. The
// pages share state through m_sheet, so a later page relies on the OnWizardNext of the earlier one
// having succeeded. The lists of conditions and of links run parallel to a vector by position, so
// entry and element have to be added and removed together.
IMPLEMENT_DYNAMIC(CGzMergeSheet, CPropertySheet)

namespace {

// Builds the dialogs in memory instead of loading them from a resource. call_once keeps the
// templates from being registered again when a further page or sheet is constructed.
void EnsureTemplates()
{
    static std::once_flag once;
    std::call_once(once, [] {
        auto page = [](UINT id, const char* head, std::vector<DLGITEMDATA> items) {
            DLGTEMPLATEDATA t;
            t.nID = id;
            t.dwStyle = WS_CHILD | WS_CAPTION | DS_SETFONT;
            t.cx = 280;
            t.cy = 170;
            t.lpszCaption = "工资合并计税";
            // The heading is put in front of the page's own items, so the pages share one id for
            // it, which OnInitDialog and OnCtlColor look for.
            items.insert(items.begin(), DlgLText(head, IDC_GZ_MERGE_HEAD, 8, 2, 264, 16));
            t.items = std::move(items);
            mx::ui::AddDialogTemplate(MX_THIS_MODULE(), t);
        };
        page(IDD_GZ_MERGE1, "欢迎使用工资合并计税向导！",
             {DlgLText("本向导把一个工资套某月的工资项目数据复制到另一个工资套某月，替换或加到目标数据上，以便合并计税。"
                       "合并前请先备份数据；有公式的工资项目，其相关项目请一并合并或重新计算。",
                       -1, 8, 24, 264, 60)});
        page(IDD_GZ_MERGE2, "请设置源工资套和目标工资套",
             {DlgLText("源工资套:", -1, 8, 28, 50, 10),
              DlgComboBox(IDC_GZ_MERGE_SRCSET, 60, 26, 110, 100, CBS_DROPDOWNLIST | WS_VSCROLL | WS_TABSTOP),
              DlgComboBox(IDC_GZ_MERGE_SRCYEAR, 176, 26, 46, 100, CBS_DROPDOWNLIST | WS_VSCROLL | WS_TABSTOP),
              DlgComboBox(IDC_GZ_MERGE_SRCMONTH, 226, 26, 46, 100, CBS_DROPDOWNLIST | WS_VSCROLL | WS_TABSTOP),
              DlgLText("目标工资套:", -1, 8, 52, 50, 10),
              DlgComboBox(IDC_GZ_MERGE_TGTSET, 60, 50, 110, 100, CBS_DROPDOWNLIST | WS_VSCROLL | WS_TABSTOP),
              DlgComboBox(IDC_GZ_MERGE_TGTYEAR, 176, 50, 46, 100, CBS_DROPDOWNLIST | WS_VSCROLL | WS_TABSTOP),
              DlgComboBox(IDC_GZ_MERGE_TGTMONTH, 226, 50, 46, 100, CBS_DROPDOWNLIST | WS_VSCROLL | WS_TABSTOP)});
        // The value list and the value edit lie in the same place, and OnNameChange shows one of
        // them. The connector is a static text and needs SS_NOTIFY to report clicks. The chosen
        // list is given no sort style, because m_conditions relies on it keeping the order of
        // entry.
        page(IDD_GZ_MERGE3, "请指定复制对象或范围条件",
             {DlgLText("可选项目列表", -1, 8, 22, 60, 10),
              DlgComboBox(IDC_GZ_MERGE_CLASS, 8, 34, 64, 100, CBS_DROPDOWNLIST | WS_VSCROLL | WS_TABSTOP),
              DlgComboBox(IDC_GZ_MERGE_CONDNAME, 76, 34, 70, 100, CBS_DROPDOWNLIST | WS_VSCROLL | WS_TABSTOP),
              DlgComboBox(IDC_GZ_MERGE_CONDOP, 150, 34, 32, 100, CBS_DROPDOWNLIST | WS_VSCROLL | WS_TABSTOP),
              DlgComboBox(IDC_GZ_MERGE_CONDLIST, 186, 34, 66, 100, CBS_DROPDOWNLIST | WS_VSCROLL | WS_TABSTOP),
              DlgEditText(IDC_GZ_MERGE_CONDVALUE, 186, 34, 66, 13, ES_AUTOHSCROLL | WS_TABSTOP),
              DlgCText("", IDC_GZ_MERGE_CONNECTOR, 256, 36, 16, 10, SS_NOTIFY | WS_BORDER),
              DlgLText("复制对象", -1, 8, 52, 100, 10),
              DlgListBox(IDC_GZ_MERGE_PERSONS, 8, 64, 100, 100, WS_VSCROLL | WS_BORDER | LBS_NOTIFY | WS_TABSTOP),
              DlgPushButton("指定(&A)", IDC_GZ_MERGE_CHOOSE, 112, 84, 46, 14, WS_TABSTOP),
              DlgPushButton("删除指定(&D)", IDC_GZ_MERGE_UNCHOOSE, 112, 104, 46, 14, WS_TABSTOP),
              DlgLText("复制对象或条件列表", -1, 162, 52, 110, 10),
              DlgListBox(IDC_GZ_MERGE_CHOSEN, 162, 64, 110, 100, WS_VSCROLL | WS_BORDER | LBS_NOTIFY | WS_TABSTOP)});
        // No sort style for the links list either: Unlink uses a position in it as the index into
        // the request's links.
        page(IDD_GZ_MERGE4, "请指定关联工资项目及其附加限制条件",
             {DlgListBox(IDC_GZ_MERGE_SRCITEMS, 8, 22, 80, 70, WS_VSCROLL | WS_BORDER | LBS_NOTIFY | WS_TABSTOP),
              DlgListBox(IDC_GZ_MERGE_TGTITEMS, 96, 22, 80, 70, WS_VSCROLL | WS_BORDER | LBS_NOTIFY | WS_TABSTOP),
              DlgComboBox(IDC_GZ_MERGE_OPERATOR, 184, 22, 40, 100, CBS_DROPDOWNLIST | WS_VSCROLL | WS_TABSTOP),
              DlgEditText(IDC_GZ_MERGE_VALUE, 228, 22, 44, 13, ES_AUTOHSCROLL | WS_TABSTOP),
              DlgPushButton("关联(&L)", IDC_GZ_MERGE_LINK, 184, 42, 88, 14, WS_TABSTOP),
              DlgPushButton("取消关联(&U)", IDC_GZ_MERGE_UNLINK, 184, 60, 88, 14, WS_TABSTOP),
              DlgLText("关联的工资项及附加条件列表", -1, 8, 96, 200, 10),
              DlgListBox(IDC_GZ_MERGE_LINKS, 8, 108, 264, 40, WS_VSCROLL | WS_BORDER | LBS_NOTIFY | WS_TABSTOP),
              DlgCheckBox("相加合并(&A)", IDC_GZ_MERGE_ADD, 8, 154, 80, 10, WS_TABSTOP),
              DlgCheckBox("源工资套关联项目清空为零(&C)", IDC_GZ_MERGE_ZERO, 96, 154, 150, 10, WS_TABSTOP)});
    });
}

CComboBox* Combo(CWnd* w, UINT id) { return static_cast<CComboBox*>(w->GetDlgItem(static_cast<int>(id))); }
CListBox* List(CWnd* w, UINT id) { return static_cast<CListBox*>(w->GetDlgItem(static_cast<int>(id))); }

// Gives the item data, not the position: an index into the wage sets or classes, a year or a
// month. -1 stands for no selection or a missing combo, so callers test for it before indexing.
// Combos filled by Fill carry no item data and are read with SelectedText.
int Selected(CComboBox* c) { return c && c->GetCurSel() >= 0 ? static_cast<int>(c->GetItemData(c->GetCurSel())) : -1; }

void Error(const char* text, UINT icon = MB_ICONERROR) { AfxMessageBox(text, MB_OK | icon); }

}  // namespace

CGzhbPage::CGzhbPage(UINT nTemplate, CGzMergeSheet& sheet) : CPropertyPage(nTemplate), m_sheet(sheet)
{
    // The template has to be registered before the page's window is created, which happens after
    // construction.
    EnsureTemplates();
}

BEGIN_MESSAGE_MAP(CGzhbPage, CPropertyPage)
ON_WM_CTLCOLOR()
END_MESSAGE_MAP()

BOOL CGzhbPage::OnInitDialog()
{
    CPropertyPage::OnInitDialog();
    // The font belongs to the sheet and is made by the first page that opens; later pages find its
    // handle and reuse it.
    if (!m_sheet.m_headFont.GetSafeHandle()) {
        CClientDC dc(this);
        LOGFONT lf{};
        // 16 points at 96 pixels per inch are 16 * 96 / 72, rounded to 21. The minus sign asks for
        // the character height rather than the cell height.
        lf.lfHeight = -MulDiv(16, dc.GetDeviceCaps(LOGPIXELSY), 72);
        lf.lfWeight = FW_BOLD;
        lf.lfItalic = TRUE;
        lf.lfCharSet = DEFAULT_CHARSET;
        lf.lfPitchAndFamily = VARIABLE_PITCH | FF_ROMAN;
        m_sheet.m_headFont.CreateFontIndirect(&lf);
    }
    // SetFont does not copy the font, so the sheet's member has to live as long as the headings
    // that use it.
    if (CWnd* head = GetDlgItem(IDC_GZ_MERGE_HEAD))
        head->SetFont(&m_sheet.m_headFont);
    return TRUE;
}

HBRUSH CGzhbPage::OnCtlColor(CDC* pDC, CWnd* pWnd, UINT nCtlColor)
{
    // The base class goes first and supplies the brush; the blue is set after it so that it is not
    // overwritten.
    HBRUSH brush = CPropertyPage::OnCtlColor(pDC, pWnd, nCtlColor);
    if (pWnd && pWnd->GetDlgCtrlID() == IDC_GZ_MERGE_HEAD)
        pDC->SetTextColor(RGB(0, 0, 255));
    return brush;
}

BOOL CGzhbPage::OnSetActive()
{
    // The buttons go by the page's position: next alone at 0, finish in place of next at 3. Adding
    // or moving a page in CGzMergeSheet means changing these numbers.
    const int at = m_sheet.GetPageIndex(this);
    m_sheet.SetWizardButtons(at == 0 ? PSWIZB_NEXT : at == 3 ? PSWIZB_BACK | PSWIZB_FINISH
                                                             : PSWIZB_BACK | PSWIZB_NEXT);
    return CPropertyPage::OnSetActive();
}

// ---- page 2: the wage sets and months ----------------------------------------------------

BOOL CGzhbPage2::OnInitDialog()
{
    CGzhbPage::OnInitDialog();
    // After a failed read the combos stay empty, and OnWizardNext then refuses to go on because
    // Selected gives -1.
    if (!GzReadMergeWageSets(m_sheet.m_sets))
        return FALSE;
    CComboBox* source = Combo(this, IDC_GZ_MERGE_SRCSET);
    for (std::size_t i = 0; i < m_sheet.m_sets.size(); ++i) {
        CString label;
        label.Format("[%d]%s", static_cast<int>(m_sheet.m_sets[i].lId), m_sheet.m_sets[i].sName.GetString());
        // The item data is the index in m_sets; OnWizardNext takes the wage set's id from there.
        source->SetItemData(source->AddString(label), i);
    }
    source->SetCurSel(0);
    // SetCurSel sends no CBN_SELCHANGE, so the lists that depend on the selection are filled by a
    // direct call.
    FillSide(true);
    return TRUE;
}

// Refills one side after its wage set has changed. For the source it also rebuilds the target's
// wage sets, as the two must differ, and calls itself with false for the target's year and month;
// that inner call goes no deeper.
void CGzhbPage2::FillSide(bool bSource)
{
    CComboBox* set = Combo(this, bSource ? IDC_GZ_MERGE_SRCSET : IDC_GZ_MERGE_TGTSET);
    CComboBox* year = Combo(this, bSource ? IDC_GZ_MERGE_SRCYEAR : IDC_GZ_MERGE_TGTYEAR);
    CComboBox* month = Combo(this, bSource ? IDC_GZ_MERGE_SRCMONTH : IDC_GZ_MERGE_TGTMONTH);
    if (bSource) {
        // The target offers every wage set but the source.
        CComboBox* target = Combo(this, IDC_GZ_MERGE_TGTSET);
        target->ResetContent();
        // Of wage sets 0, 1 and 2 with 1 chosen, 0 and 2 are left for the target. Their item data
        // remain the indexes in m_sets although their positions are now 0 and 1.
        const int chosen = Selected(set);
        for (std::size_t i = 0; i < m_sheet.m_sets.size(); ++i)
            if (static_cast<int>(i) != chosen) {
                CString label;
                label.Format("[%d]%s", static_cast<int>(m_sheet.m_sets[i].lId), m_sheet.m_sets[i].sName.GetString());
                target->SetItemData(target->AddString(label), i);
            }
        target->SetCurSel(0);
        FillSide(false);
    }
    year->ResetContent();
    month->ResetContent();
    // With a single wage set the target has nothing to select; its year and month lists are
    // already emptied by then.
    const int i = Selected(set);
    if (i < 0)
        return;
    const GzMergeWageSet& s = m_sheet.m_sets[static_cast<std::size_t>(i)];
    for (int y = s.nFirstYear; y <= s.nLastYear; ++y) {
        CString t;
        t.Format("%d", y);
        year->SetItemData(year->AddString(t), static_cast<DWORD_PTR>(y));
    }
    year->SetCurSel(0);
    // The months depend on the selected year, so the year has to be filled and selected before
    // this.
    for (int m : GzMergeMonths(s, Selected(year))) {
        CString t;
        t.Format("%d", m);
        month->SetItemData(month->AddString(t), static_cast<DWORD_PTR>(m));
    }
    month->SetCurSel(0);
}

BOOL CGzhbPage2::OnCommand(WPARAM wParam, LPARAM lParam)
{
    // A new source refills both sides, since it changes what the target may offer; a new target
    // refills its own side.
    if (HIWORD(wParam) == CBN_SELCHANGE) {
        switch (LOWORD(wParam)) {
        case IDC_GZ_MERGE_SRCSET:
            FillSide(true);
            return TRUE;
        case IDC_GZ_MERGE_TGTSET:
            FillSide(false);
            return TRUE;
        default:
            break;
        }
    }
    return CPropertyPage::OnCommand(wParam, lParam);
}

LRESULT CGzhbPage2::OnWizardNext()
{
    const int s = Selected(Combo(this, IDC_GZ_MERGE_SRCSET)), t = Selected(Combo(this, IDC_GZ_MERGE_TGTSET));
    const int sm = Selected(Combo(this, IDC_GZ_MERGE_SRCMONTH)), tm = Selected(Combo(this, IDC_GZ_MERGE_TGTMONTH));
    // 0 is a usable index for a wage set, so s and t are tested with < 0. Months and years start
    // above 0, so <= 0 catches a combo without a selection.
    if (s < 0 || t < 0 || sm <= 0 || tm <= 0 || Selected(Combo(this, IDC_GZ_MERGE_SRCYEAR)) <= 0 ||
        Selected(Combo(this, IDC_GZ_MERGE_TGTYEAR)) <= 0) {
        Error("您必须指定源工资套和目标工资套以及操作日期才可以进行下一步！");
        return -1;
    }
    GzMergeRequest& q = m_sheet.m_request;
    q.lSource = m_sheet.m_sets[static_cast<std::size_t>(s)].lId;
    q.lTarget = m_sheet.m_sets[static_cast<std::size_t>(t)].lId;
    q.nSourceMonth = sm;
    q.nTargetMonth = tm;
    // The matched persons stay in the sheet: page 3 lists their names and tests its conditions
    // against them.
    if (!GzMergeMatchedPersons(q.lSource, sm, q.lTarget, tm, m_sheet.m_persons) || m_sheet.m_persons.empty()) {
        Error("源工资套和目标工资套中无相同的人员!", MB_ICONINFORMATION);
        return -1;
    }
    return 0;
}

// ---- page 3: the persons or the range conditions -------------------------------------------

namespace {

// Allow enables and disables these together; a further control for entering conditions has to be
// added here.
constexpr UINT kConditionControls[] = {IDC_GZ_MERGE_CLASS, IDC_GZ_MERGE_CONDNAME, IDC_GZ_MERGE_CONDOP,
                                       IDC_GZ_MERGE_CONDLIST, IDC_GZ_MERGE_CONDVALUE};

// An empty text stands for no selection, which Choose and OnNameChange test for.
CString SelectedText(CComboBox* c)
{
    CString text;
    if (c && c->GetCurSel() >= 0)
        c->GetLBText(c->GetCurSel(), text);
    return text;
}

void Fill(CComboBox* c, const std::vector<CString>& texts)
{
    c->ResetContent();
    for (const CString& t : texts)
        c->AddString(t);
    // The first entry is preselected; -1 clears the selection when nothing is offered.
    c->SetCurSel(texts.empty() ? -1 : 0);
}

}  // namespace

// Puts the page back to its start from the sheet's m_persons: nothing chosen, both kinds allowed,
// the first class selected. The chosen list and m_conditions are emptied together since they
// correspond by position.
void CGzhbPage3::Reset()
{
    CListBox* persons = List(this, IDC_GZ_MERGE_PERSONS);
    persons->ResetContent();
    List(this, IDC_GZ_MERGE_CHOSEN)->ResetContent();
    m_conditions.clear();
    m_bPersons = false;
    for (const GzMergePerson& p : m_sheet.m_persons)
        persons->AddString(p.sName);
    persons->SetCurSel(0);
    CComboBox* classes = Combo(this, IDC_GZ_MERGE_CLASS);
    classes->ResetContent();
    for (std::size_t k = 0; k < std::size(kGzMergeClasses); ++k)
        classes->SetItemData(classes->AddString(kGzMergeClasses[k].lpszCaption), k);
    classes->SetCurSel(0);
    // Selecting the class by code sends no notification, so names, operators and values are filled
    // by this call.
    OnClassChange();
    Allow(true, true);
    SetDlgItemText(IDC_GZ_MERGE_CONNECTOR, "");
}

BOOL CGzhbPage3::OnSetActive()
{
    // Coming back from page 4 keeps the choices. The flag is set when the page is left backwards,
    // because page 2 may then set other wage sets or months and the old choices would not fit
    // them.
    if (m_bReset) {
        m_bReset = false;
        Reset();
    }
    return CGzhbPage::OnSetActive();
}

LRESULT CGzhbPage3::OnWizardBack()
{
    m_bReset = true;
    return 0;
}

// Keeps the chosen list to one kind: Choose switches the other kind off, and Unchoose or Reset
// allows both again once the list is empty.
void CGzhbPage3::Allow(bool bPersons, bool bConditions)
{
    GetDlgItem(IDC_GZ_MERGE_PERSONS)->EnableWindow(bPersons);
    for (UINT id : kConditionControls)
        GetDlgItem(static_cast<int>(id))->EnableWindow(bConditions);
}

void CGzhbPage3::OnClassChange()
{
    const int k = Selected(Combo(this, IDC_GZ_MERGE_CLASS));
    std::vector<CString> names;
    // k < 0 is tested first so that the table is not indexed with -1. On failure names stays
    // empty, and OnNameChange then clears the operators and values too.
    if (k < 0 || !kGzMergeClasses[k].names(m_sheet.m_request.lSource, names))
        Error("初始化失败!");
    Fill(Combo(this, IDC_GZ_MERGE_CONDNAME), names);
    OnNameChange();
}

void CGzhbPage3::OnNameChange()
{
    const int k = Selected(Combo(this, IDC_GZ_MERGE_CLASS));
    const CString name = SelectedText(Combo(this, IDC_GZ_MERGE_CONDNAME));
    std::vector<CString> values;
    bool equalOnly = false;
    // A department gives values and equalOnly; a wage item gives neither, which leaves six
    // operators and the edit field.
    if (k >= 0 && !name.IsEmpty())
        kGzMergeClasses[k].values(m_sheet.m_request.lSource, name, values, equalOnly);
    // Without a name no operator is offered, so Choose cannot form a condition from leftovers of
    // another class.
    Fill(Combo(this, IDC_GZ_MERGE_CONDOP), name.IsEmpty() ? std::vector<CString>() : GzMergeOperators(equalOnly));
    Fill(Combo(this, IDC_GZ_MERGE_CONDLIST), values);
    SetDlgItemText(IDC_GZ_MERGE_CONDVALUE, "");
    // A value chosen from a list, or typed: one of the two in the one place.
    GetDlgItem(IDC_GZ_MERGE_CONDLIST)->ShowWindow(values.empty() ? SW_HIDE : SW_SHOW);
    GetDlgItem(IDC_GZ_MERGE_CONDVALUE)->ShowWindow(values.empty() ? SW_SHOW : SW_HIDE);
}

void CGzhbPage3::ToggleConnector()
{
    CString text;
    GetDlgItemText(IDC_GZ_MERGE_CONNECTOR, text);
    // An empty connector becomes 或 (OR) first; after that clicks alternate between it and 且 (AND).
    SetDlgItemText(IDC_GZ_MERGE_CONNECTOR, text == "或" ? "且" : "或");
}

// Moves the selected person or adds the entered condition to the chosen list, which holds persons
// or conditions but not a mixture. The first entry decides the kind through m_bPersons, and that
// lasts until the list is empty again.
void CGzhbPage3::Choose()
{
    CListBox* persons = List(this, IDC_GZ_MERGE_PERSONS);
    CListBox* chosen = List(this, IDC_GZ_MERGE_CHOSEN);
    const bool personsAllowed = chosen->GetCount() == 0 || m_bPersons;
    const bool conditionsAllowed = chosen->GetCount() == 0 || !m_bPersons;
    const int k = Selected(Combo(this, IDC_GZ_MERGE_CLASS));
    GzMergeCondition c;
    c.nClass = k;
    c.sName = SelectedText(Combo(this, IDC_GZ_MERGE_CONDNAME));
    c.sOperator = SelectedText(Combo(this, IDC_GZ_MERGE_CONDOP));
    // OnNameChange leaves either the list or the edit field visible, so visibility tells where the
    // value has to be read.
    if (GetDlgItem(IDC_GZ_MERGE_CONDLIST)->IsWindowVisible())
        c.sValue = SelectedText(Combo(this, IDC_GZ_MERGE_CONDLIST));
    else
        GetDlgItemText(IDC_GZ_MERGE_CONDVALUE, c.sValue);
    CString connector;
    GetDlgItemText(IDC_GZ_MERGE_CONNECTOR, connector);
    // For the first condition bAnd has no effect: neither its text nor its SQL uses the connector.
    c.bAnd = connector == "且";
    const bool person = personsAllowed && persons->GetCurSel() >= 0;
    // The value is tested with accepts already here, so an item value that is no number cannot
    // enter the list.
    const bool condition = conditionsAllowed && k >= 0 && !c.sName.IsEmpty() && !c.sOperator.IsEmpty() &&
                           !c.sValue.IsEmpty() && kGzMergeClasses[k].accepts(c.sValue);
    bool takePerson = person;
    // Both can hold just while the chosen list is empty; after that one of the two kinds is ruled
    // out above.
    if (person && condition)
        takePerson = AfxMessageBox("您选择了人员，同时指定了有效的条件，而这是不可以同时加入的。\n\n您要加入人员而不选择条件吗？\n"
                                   "单击“否”则选择加入条件而不是人员。",
                                   MB_YESNO | MB_ICONQUESTION) == IDYES;
    if (takePerson) {
        const int sel = persons->GetCurSel();
        CString name;
        persons->GetText(sel, name);
        persons->DeleteString(static_cast<UINT>(sel));
        // Selects what moved into the gap: with the last of three names removed, min(2, 1) picks
        // the new last one, and an emptied list gives -1.
        persons->SetCurSel(std::min(sel, persons->GetCount() - 1));
        chosen->AddString(name);
        m_bPersons = true;
        Allow(true, false);
    } else if (condition) {
        const CString text = GzMergeConditionText(c, chosen->GetCount() == 0);
        const CString bare = GzMergeConditionText(c, true);
        for (int i = 0; i < chosen->GetCount(); ++i) {
            CString listed;
            chosen->GetText(i, listed);
            if (listed == text || listed == bare || listed == GzMergeConditionText(c, false))
                return;  // listed already, alone or behind the connector
        }
        chosen->SetItemData(chosen->AddString(text), static_cast<DWORD_PTR>(k));
        // Added at the same position as the list entry; Unchoose relies on both having the same
        // index.
        m_conditions.push_back(c);
        m_bPersons = false;
        Allow(false, true);
    } else
        return;
    // A second entry needs a connector, so one is set now; it stays OR unless the user clicks it.
    if (connector.IsEmpty())
        SetDlgItemText(IDC_GZ_MERGE_CONNECTOR, "或");
}

void CGzhbPage3::Unchoose()
{
    CListBox* chosen = List(this, IDC_GZ_MERGE_CHOSEN);
    const int sel = chosen->GetCurSel();
    if (sel < 0)
        return;
    // A person's name goes back to the list it came from. A condition is erased by the position it
    // shares with the list entry.
    if (m_bPersons) {
        CString name;
        chosen->GetText(sel, name);
        List(this, IDC_GZ_MERGE_PERSONS)->AddString(name);
    } else
        m_conditions.erase(m_conditions.begin() + sel);
    chosen->DeleteString(static_cast<UINT>(sel));
    // The erase above came first, so m_conditions[0] is already the former second condition here.
    // Its text was built with a connector and has to be written anew, because the SQL drops the
    // connector of the first one as well.
    if (!m_bPersons && sel == 0 && !m_conditions.empty()) {
        // The new first entry loses its connector.
        chosen->DeleteString(0);
        chosen->InsertString(0, GzMergeConditionText(m_conditions[0], true));
        chosen->SetItemData(0, static_cast<DWORD_PTR>(m_conditions[0].nClass));
    }
    chosen->SetCurSel(std::min(sel, chosen->GetCount() - 1));
    // An empty list ends the commitment to one kind, so persons and conditions can both be chosen
    // again.
    if (chosen->GetCount() == 0) {
        if (m_bPersons)
            SetDlgItemText(IDC_GZ_MERGE_CONNECTOR, "");
        m_bPersons = false;
        Allow(true, true);
    }
}

BOOL CGzhbPage3::OnCommand(WPARAM wParam, LPARAM lParam)
{
    // The notification code is tested along with the id because a control sends other codes too,
    // such as a list box's LBN_SELCHANGE, which must not start the action.
    const UINT id = LOWORD(wParam), code = HIWORD(wParam);
    if ((id == IDC_GZ_MERGE_CHOOSE && code == BN_CLICKED) || (id == IDC_GZ_MERGE_PERSONS && code == LBN_DBLCLK))
        Choose();
    else if (id == IDC_GZ_MERGE_UNCHOOSE && code == BN_CLICKED)
        Unchoose();
    else if (id == IDC_GZ_MERGE_CONNECTOR && code == STN_CLICKED)
        ToggleConnector();
    else if (id == IDC_GZ_MERGE_CLASS && code == CBN_SELCHANGE)
        OnClassChange();
    else if (id == IDC_GZ_MERGE_CONDNAME && code == CBN_SELCHANGE)
        OnNameChange();
    else
        return CPropertyPage::OnCommand(wParam, lParam);
    return TRUE;
}

LRESULT CGzhbPage3::OnWizardNext()
{
    CListBox* chosen = List(this, IDC_GZ_MERGE_CHOSEN);
    GzMergeRequest& q = m_sheet.m_request;
    // The user may come back and go on a second time, so the former choice is cleared. After this
    // at most one of the two lists is filled.
    q.names.clear();
    q.conditions.clear();
    if (m_bPersons)
        for (int i = 0; i < chosen->GetCount(); ++i) {
            CString name;
            chosen->GetText(i, name);
            q.names.push_back(name);
        }
    else
        q.conditions = m_conditions;
    // Chosen persons come from the matched ones and need no check. With nothing chosen both lists
    // are empty, and GzRunMerge takes everybody matched.
    if (q.conditions.empty())
        return 0;
    // The conditions must select somebody of the persons both wage sets share.
    std::vector<LONG> meeting;
    if (!GzMergeConditionPersons(q.lSource, q.nSourceMonth, q.conditions, meeting)) {
        Error("数据合并不成功！");
        return -1;
    }
    // meeting covers the source month, including persons who are missing in the target, so
    // somebody has to be in m_persons as well. With ids 4 and 9 meeting and 5 and 9 matched, 9
    // lets the user go on.
    for (const GzMergePerson& p : m_sheet.m_persons)
        if (std::find(meeting.begin(), meeting.end(), p.lSourceId) != meeting.end())
            return 0;
    Error("所选择条件下无对应的人员!");
    return -1;
}

// ---- page 4: the links --------------------------------------------------------------------

BOOL CGzhbPage4::OnSetActive()
{
    const GzMergeRequest& q = m_sheet.m_request;
    // Filled anew whenever the page becomes active, as page 2 may have changed the wage sets and
    // Link takes entries out of the target list.
    for (const auto& [id, set] : {std::pair<UINT, LONG>{IDC_GZ_MERGE_SRCITEMS, q.lSource}, {IDC_GZ_MERGE_TGTITEMS, q.lTarget}}) {
        CListBox* list = List(this, id);
        list->ResetContent();
        std::vector<std::vector<std::string>> rows;
        CString sql;
        sql.Format("SELECT sName, lItemId FROM GzSetItem WHERE lAccountId=%d AND iStyle<>0 ORDER BY lItemId",
                   static_cast<int>(set));
        if (!GzQueryYear(sql, rows)) {
            Error("初始化失败!");
            return FALSE;
        }
        for (const auto& r : rows)
            list->SetItemData(list->AddString(r[0].c_str()), static_cast<DWORD_PTR>(std::atol(r[1].c_str())));
    }
    List(this, IDC_GZ_MERGE_LINKS)->ResetContent();
    // The links go with the refilled lists: a link kept here would have its target item offered a
    // second time.
    m_sheet.m_request.links.clear();
    CComboBox* ops = Combo(this, IDC_GZ_MERGE_OPERATOR);
    // Filled once for the page's lifetime. The empty entry at position 0 means no condition, and
    // Link recognises it by its position.
    if (ops->GetCount() == 0) {
        ops->AddString("");
        for (const char* o : {">", ">=", "=", "<=", "<", "<>"})
            ops->AddString(o);
    }
    ops->SetCurSel(0);
    return CGzhbPage::OnSetActive();
}

// Turns the selected source and target item, with an optional operator and value, into a link. The
// link and its text are appended to the request and the list at the same position. The target item
// then leaves its list and cannot be linked again until Unlink returns it, while the source item
// stays and can feed further targets.
void CGzhbPage4::Link()
{
    CListBox* source = List(this, IDC_GZ_MERGE_SRCITEMS);
    CListBox* target = List(this, IDC_GZ_MERGE_TGTITEMS);
    const int s = source->GetCurSel(), t = target->GetCurSel();
    if (s < 0 || t < 0)
        return;
    CString sName, tName, op, value;
    source->GetText(s, sName);
    target->GetText(t, tName);
    CComboBox* ops = Combo(this, IDC_GZ_MERGE_OPERATOR);
    if (ops->GetCurSel() > 0)
        ops->GetLBText(ops->GetCurSel(), op);
    GetDlgItemText(IDC_GZ_MERGE_VALUE, value);
    // atof gives 0 for an empty or unreadable value. Without an operator the number has no effect,
    // since GzRunMerge then builds no condition from the link.
    GzMergeLink link{static_cast<LONG>(source->GetItemData(s)), static_cast<LONG>(target->GetItemData(t)), op,
                     std::atof(value.GetString())};
    // Unlink reads the target's name back from this text, so a change of the arrow or the brackets
    // has to be made there too.
    CString text = "[" + sName + "] -> [" + tName + "]";
    if (!op.IsEmpty()) {
        CString v;
        v.Format(", [%s] [%s] [%f]", sName.GetString(), op.GetString(), link.dValue);
        text += v;
    }
    m_sheet.m_request.links.push_back(link);
    List(this, IDC_GZ_MERGE_LINKS)->AddString(text);
    target->DeleteString(static_cast<UINT>(t));
}

void CGzhbPage4::Unlink()
{
    CListBox* links = List(this, IDC_GZ_MERGE_LINKS);
    const int sel = links->GetCurSel();
    if (sel < 0)
        return;
    CString text;
    links->GetText(sel, text);
    // In "[A] -> [B]" the arrow is found at 4 and the next closing bracket at 9, so Mid(8, 1)
    // gives B. The search for the bracket starts at the arrow so that it does not stop at the one
    // behind the source name.
    const int open = text.Find("-> [");
    const CString target = open < 0 ? CString() : text.Mid(open + 4, text.Find(']', open) - open - 4);
    CListBox* targets = List(this, IDC_GZ_MERGE_TGTITEMS);
    // The item id is taken from the link, so this has to come before the erase. The item returns
    // at the end of the target list, not in its old place.
    targets->SetItemData(targets->AddString(target),
                         static_cast<DWORD_PTR>(m_sheet.m_request.links[static_cast<std::size_t>(sel)].lTargetItem));
    m_sheet.m_request.links.erase(m_sheet.m_request.links.begin() + sel);
    links->DeleteString(static_cast<UINT>(sel));
    links->SetCurSel(std::min(sel, links->GetCount() - 1));
}

BOOL CGzhbPage4::OnCommand(WPARAM wParam, LPARAM lParam)
{
    const UINT id = LOWORD(wParam);
    if ((id == IDC_GZ_MERGE_LINK || id == IDC_GZ_MERGE_UNLINK) && HIWORD(wParam) == BN_CLICKED) {
        id == IDC_GZ_MERGE_LINK ? Link() : Unlink();
        return TRUE;
    }
    // A double click on a target item completes the link with the source item already selected;
    // without one Link returns at once.
    if (id == IDC_GZ_MERGE_TGTITEMS && HIWORD(wParam) == LBN_DBLCLK) {
        Link();
        return TRUE;
    }
    return CPropertyPage::OnCommand(wParam, lParam);
}

BOOL CGzhbPage4::OnWizardFinish()
{
    GzMergeRequest& q = m_sheet.m_request;
    if (q.links.empty()) {
        // Without links: every source item linked to the target item of its name.
        CListBox* source = List(this, IDC_GZ_MERGE_SRCITEMS);
        CListBox* target = List(this, IDC_GZ_MERGE_TGTITEMS);
        for (int s = 0; s < source->GetCount(); ++s) {
            CString name;
            source->GetText(s, name);
            // -1 makes the search cover the target list from its first entry. A source item
            // without a namesake is passed over; if none has one, links stays empty and GzRunMerge
            // refuses the merge.
            const int t = target->FindStringExact(-1, name);
            if (t >= 0)
                q.links.push_back({static_cast<LONG>(source->GetItemData(s)), static_cast<LONG>(target->GetItemData(t)),
                                   "", 0});
        }
    }
    // The two options hold for the merge as a whole, not for single links.
    q.bAdd = IsDlgButtonChecked(IDC_GZ_MERGE_ADD) != 0;
    q.bZero = IsDlgButtonChecked(IDC_GZ_MERGE_ZERO) != 0;
    int merged = 0;
    const CString refusal = GzRunMerge(q, merged);
    if (!refusal.IsEmpty()) {
        Error(refusal, MB_ICONINFORMATION);
        // FALSE keeps the wizard open, so the user can change the input and try again.
        return FALSE;
    }
    AfxMessageBox("祝贺您，您已经成功地完成了数据合并！\n\n如果合并的工资项有公式，合并后的数据可能不在一致。"
                  "请检查是否有这样的情况以及影响的大小。\n如果有必要，利用备份的数据恢复目标工资套。",
                  MB_OK | MB_ICONINFORMATION);
    return TRUE;
}

// ---- the sheet ------------------------------------------------------------------------------

CGzMergeSheet::CGzMergeSheet(CWnd* pParent)
    : CPropertySheet("工资合并计税", pParent), m_one(*this), m_two(*this), m_three(*this), m_four(*this)
{
    // Wizard mode has to be set before the sheet is shown. The order of the AddPage calls gives
    // the positions 0 to 3 by which CGzhbPage::OnSetActive chooses the buttons.
    SetWizardMode();
    AddPage(&m_one);
    AddPage(&m_two);
    AddPage(&m_three);
    AddPage(&m_four);
}

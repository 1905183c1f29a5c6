// The wage table list and its table of entries.
#include "GzTableListDlg.h"

#include <cstring>
#include <mutex>

#include "GzCondReports.h"
#include "GzExtraCondDlg.h"
#include "GzItemSelectDlg.h"
#include "GzTypeSumDlg.h"
#include "GzWageReportHooks.h"
#include "MxLibrary.h"
#include "UiResource.h"

namespace {

// Drives the wage report menu from a static table. OnView reads the selected text, finds its row
// and calls the row's two hooks in turn: one runs the choice dialogs and fills a hand-over, the
// other opens the report with it. Chosen item names take another path: they are stored in the list
// window, where reports reach them through OwningTableList. A new report therefore needs a table
// row and its hooks, with no change to the dialog.
void EnsureTemplate()
{
    static std::once_flag once;
    std::call_once(once, [] {
        DLGTEMPLATEDATA t;
        t.nID = IDD_GZ_TABLELIST;
        t.cx = 262;
        t.cy = 169;
        t.lpszCaption = "工资发放表";
        t.items = {
            DlgLText("请选择您要查看的表(&S):", -1, 10, 8, 160, 10),
            DlgListBox(IDC_GZ_TABLELIST, 10, 22, 180, 140, LBS_NOTIFY | WS_VSCROLL | WS_BORDER | WS_TABSTOP),
            DlgPushButton("查看(&V)", IDC_GZ_TABLELIST_VIEW, 200, 22, 54, 14, WS_TABSTOP),
            DlgPushButton("退出(&X)", IDC_GZ_TABLELIST_EXIT, 200, 42, 54, 14, WS_TABSTOP),
        };
        mx::ui::AddDialogTemplate(MX_THIS_MODULE(), t);
    });
}

// A conditional report's first dialogs: its item choice, whose names the
// list keeps, then the additional condition.
template <class TChoice>
BOOL ChooseItemsAndCondition(CGzTableListDlg& list, GzTableHandOver& handOver)
{
    TChoice choice;
    if (choice.DoModal() != IDOK)
        return FALSE;
    // Stored before the condition is asked for, so the new names remain in the list even when the
    // second dialog is cancelled.
    list.TakeItemNames(choice.GetItemNames());
    CGzExtraCondDlg extra;
    if (extra.DoModal() != IDOK)
        return FALSE;
    // The prefix lets a report append the text to an existing WHERE clause; no condition stays "",
    // which leaves no dangling "and". The prefix ends without a space, so the condition must bring
    // its own separator, such as a space or parenthesis.
    handOver.strCondition = extra.m_strCondition.IsEmpty() ? CString() : " and" + extra.m_strCondition;
    handOver.strDescription = extra.m_strDescription;
    return TRUE;
}

template <class TReport>
INT_PTR ShowConditionalReport(CGzTableListDlg&, const GzTableHandOver& handOver)
{
    TReport report;
    // The condition must be in place before DoModal, which does not return until the window is
    // closed.
    report.SetCondition(handOver.strCondition, handOver.strDescription);
    return report.DoModal();
}

INT_PTR ShowTypeSummary(CGzTableListDlg&, const GzTableHandOver&)
{
    CGzTypeSumDlg report;
    return report.DoModal();
}

}  // namespace

// The entries in the list's order. A report's part fills its row's hooks.
const std::vector<GzTableEntry>& GzTableEntries()
{
    // Built on the first call and kept for the program's life, so pointers to its rows stay valid.
    // Texts must be unique, since the search stops at the first match. A null `first` goes
    // straight to the report; a null `report` ends after the choice, as for 工资卡.
    static const std::vector<GzTableEntry> entries = {
        // 0
        {"部门工资汇总表", "CGzDeptLevelDlg", "its level mask", "CGzDeptSumDlg", GzDeptSumFirst, GzDeptSumReport},
        // 1
        {"工资发放签名表", "CGzSignDeptDlg", "the department ids and the sub-department flag", "CGzSignTableDlg",
         GzSignTableFirst, GzSignTableReport},
        // 2
        {"工资发放条", "CGzSlipDeptDlg",
         "the department names, the all and sub-department flags and the department text", "CGzWageSlipDlg",
         GzWageSlipFirst, GzWageSlipReport},
        // 3
        {"工资卡", "CGzWageCardSelectDlg", "nothing: the choice opens the card windows", "", GzWageCardFirst, nullptr},
        // 4
        {"人员类别汇总表", "", "nothing", "CGzTypeSumDlg", nullptr, ShowTypeSummary},
        // 5
        {"条件汇总表", "CGzCondSumItemSelectDlg, CGzExtraCondDlg",
         "the item names into m_csaItemNames; the condition and its description", "CGzCondSumDlg",
         ChooseItemsAndCondition<CGzCondSumItemSelectDlg>, ShowConditionalReport<CGzCondSumDlg>},
        // 6
        {"条件明细表", "CGzCondDetailItemSelectDlg, CGzExtraCondDlg",
         "the item names into m_csaItemNames; the condition and its description", "CGzCondDetailDlg",
         ChooseItemsAndCondition<CGzCondDetailItemSelectDlg>, ShowConditionalReport<CGzCondDetailDlg>},
        // 7
        {"条件统计表", "CGzCondStatItemSelectDlg, CGzExtraCondDlg",
         "the item names into m_csaItemNames; the condition and its description", "CGzCondStatDlg",
         ChooseItemsAndCondition<CGzCondStatItemSelectDlg>, ShowConditionalReport<CGzCondStatDlg>},
        // 8
        {"工资变动汇总表", "CGzChangeItemSelectDlg", "the item names into m_csaItemNames", "CGzChangeSumDlg",
         GzChangeSumFirst, GzChangeSumReport},
        // 9
        {"工资变动明细表", "CGzChangeDetailItemSelectDlg", "the item names into m_csaItemNames", "CGzChangeDetailDlg",
         GzChangeDetailFirst, GzChangeDetailReport},
    };
    return entries;
}

// An empty text, as when nothing is selected, matches no row and gives nullptr, so OnView then
// opens nothing.
const GzTableEntry* FindGzTableEntry(const char* lpszText)
{
    if (!lpszText)
        return nullptr;
    for (const GzTableEntry& e : GzTableEntries())
        if (std::strcmp(e.lpszText, lpszText) == 0)
            return &e;
    return nullptr;
}

CGzTableListDlg* OwningTableList(CWnd* pWnd)
{
    // For a top-level window GetParent returns the owner; for a child it returns the parent. If
    // that window is of another class, the dynamic_cast yields nullptr, so callers must check.
    HWND owner = pWnd && pWnd->m_hWnd ? ::GetParent(pWnd->m_hWnd) : nullptr;
    return owner ? dynamic_cast<CGzTableListDlg*>(CWnd::FromHandle(owner)) : nullptr;
}

IMPLEMENT_DYNAMIC(CGzTableListDlg, CGzDialog)

BEGIN_MESSAGE_MAP(CGzTableListDlg, CGzDialog)
ON_LBN_DBLCLK(IDC_GZ_TABLELIST, OnView)
ON_BN_CLICKED(IDC_GZ_TABLELIST_VIEW, OnView)
ON_BN_CLICKED(IDC_GZ_TABLELIST_EXIT, OnExit)
END_MESSAGE_MAP()

CGzTableListDlg::CGzTableListDlg(CWnd* pParent) : CGzDialog(IDD_GZ_TABLELIST, pParent) { EnsureTemplate(); }

CGzTableListDlg::~CGzTableListDlg() = default;

void CGzTableListDlg::DoDataExchange(CDataExchange* pDX)
{
    CGzDialog::DoDataExchange(pDX);
    DDX_Control(pDX, IDC_GZ_TABLELIST, m_list);
    DDX_LBString(pDX, IDC_GZ_TABLELIST, m_strSelected);
}

BOOL CGzTableListDlg::OnInitDialog()
{
    CGzDialog::OnInitDialog();
    // Comes after the base call, which attaches m_list through the data exchange. The rows appear
    // in table order as long as the list box is not given LBS_SORT.
    for (const GzTableEntry& e : GzTableEntries())
        m_list.AddString(e.lpszText);
    // Preselecting the first row lets Enter open a report at once.
    m_list.SetCurSel(0);
    m_list.SetFocus();
    return FALSE;  // the focus is set
}

void CGzTableListDlg::TakeItemNames(const std::vector<CString>& names)
{
    m_csaItemNames.RemoveAll();
    for (const CString& n : names)
        m_csaItemNames.Add(n);
}

void CGzTableListDlg::OnView()
{
    UpdateData(TRUE);
    if (const GzTableEntry* e = FindGzTableEntry(m_strSelected.GetString())) {
        // A fresh hand-over for each view keeps one report's departments or condition from
        // reaching the next.
        GzTableHandOver handOver;
        // The order of the tests matters: `first` runs before `report` is considered, so an entry
        // without a report window still shows its choice, and a cancelled choice stops here.
        if ((!e->first || e->first(*this, handOver)) && e->report)
            e->report(*this, handOver);
    }
    m_list.SetFocus();
}

void CGzTableListDlg::OnOK() { OnView(); }

// Calls the base class directly, because this class's own OnOK views the entry and would leave the
// window open.
void CGzTableListDlg::OnExit() { CGzDialog::OnOK(); }

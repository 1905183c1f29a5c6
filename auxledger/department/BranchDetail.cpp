// The department detail ledgers' rows: frame, condition dialog, engine
// kind, key columns and print texts; their templates, runners and jumps.
#include "BranchDetail.h"

#include "AssistantWindows.h"
#include "AuxFindDlg.h"
#include "AuxToolBars.h"
#include "AuxWindowRegistrar.h"
#include "BaseCommands.h"
#include "BookWindows.h"
#include "MxbaseGlobals.h"
#include "MxOnce.h"

using namespace mx::assistant;

// Describes four department detail ledgers as constant tables and hands each one to the shared
// detail window, so the classes here add little beyond their constructors. A table joins a frame
// (caption, template, tool bar, jump target) to a query, group levels and key columns. Each
// constructor passes its table together with RegisterTemplates, which supplies the templates of
// all four windows on its first run. The registrars at the end tie each class and its global
// pointer to an AssistantWindow value; three of those values are the jump targets of the general
// ledgers.
CBranchDetailSubjectResultDlg* g_pBranchDetailSubjectResultDlg = nullptr;
CBranchDetailBranchResultDlg* g_pBranchDetailBranchResultDlg = nullptr;
CBranchDetail3ColumnResultDlg* g_pBranchDetail3ColumnResultDlg = nullptr;
CBranchDetailMultiResultDlg* g_pBranchDetailMultiResultDlg = nullptr;

namespace {

using W = AssistantWindow;


const CAuxLabel kLabels[] = {{1006}, {1007}, {1008}, {1011}};

// The bar is a bare pointer without a length, so n must follow the array whenever buttons are
// added or removed.
constexpr CBookRow BookRow(const char* caption, UINT nTemplate, const CToolBarInfo* bar, int n)
{
    return CBookRow{caption, nTemplate, ERight::DeptDetailLedger, bar, n, nullptr, 0, 0, 8001, 0, false,
                    nullptr, 0};
}

// Two rights meet here: BookRow holds the detail right of the window itself, while the last field
// is the general-ledger right that goes with the jump target. Ledgers without a find pass null for
// both find and notFound.
constexpr CAuxLedgerRow Frame(const char* caption, UINT nTemplate, const CToolBarInfo* bar, int n,
                              const char* title, LONG fixed, bool landscape, const CAuxFindKind* find,
                              const char* notFound, W target)
{
    return CAuxLedgerRow{BookRow(caption, nTemplate, bar, n),
                         192,
                         kLabels,
                         4,
                         1010,
                         title,
                         fixed,
                         landscape,
                         nullptr,
                         find,
                         2,
                         notFound,
                         ID_MXCMD_LEDGER,
                         target,
                         ERight::DeptGeneralLedger};
}

// The levels and key columns below work in pairs: a ledger of one subject breaks by department and
// shows a 部门 column, a ledger of one department breaks by account and shows a 科目 column.
const CAuxGroupLevel kByDept[] = {{EAuxGroupKey::Dept, "部门期初", nullptr}};
const CAuxGroupLevel kBySubject[] = {{EAuxGroupKey::Account, "期初余额", nullptr}};
const CAuxKeyColumnOf kDeptColumn[] = {{"部门", 60, 0}};
const CAuxKeyColumnOf kSubjectColumn[] = {{"科目", 120, 0}};
// Takes four integers, the second and fourth padded to two digits: 2024, 1, 2024, 12 prints 月份:
// 2024.01 - 2024.12.
const char kMonths[] = "月份: %d.%02d - %d.%02d";

// Filled by position, with several bools side by side, so a field inserted in the middle of
// CAuxDetailLedger would shift the later values, possibly without a compile error. The two flags
// after the key column count match the combos of the template: true, false with 2206 alone, false,
// true with 2207 alone, and both true where both exist.
const CAuxDetailLedger kSubjectLedger{
    Frame("部门管理_科目明细帐", 542, kAuxDetailFindBar, 12, "科目明细帐", 2, true, &kBranchFind, "没有该部门的记录！",
          W::BranchSumupSubject),
    &kBranchDetailSubjectQuery,
    {kByDept, 1, true, false, "累计", true},
    EAuxKind::Dept,
    kDeptColumn,
    1,
    true,
    false,
    false,
    false,
    kMonths,
    EAuxPrintLeft::Subject};
// The run of nullptr only serves to reach the last field, since positional initialisation cannot
// skip members.
const CAuxDetailLedger kBranchLedger{
    Frame("部门管理_部门明细帐", 543, kAuxDetailSwitchBar, AuxBarCount(kAuxDetailSwitchBar), "部门明细帐", 2, true,
          &kBranchSubjectFind, "没有该科目的记录！", W::BranchSumupBranch),
    &kBranchDetailBranchQuery,
    {kBySubject, 1, true, false, nullptr, false},
    EAuxKind::Dept,
    kSubjectColumn,
    1,
    false,
    true,
    false,
    false,
    kMonths,
    EAuxPrintLeft::Dept,
    &FillBranchDeptCombo,
    false,
    false,
    {},
    nullptr,
    nullptr,
    nullptr,
    nullptr,
    nullptr,
    nullptr,
    nullptr,
    1};
// Subject and department are both fixed, so there are no group levels or key columns; the opening
// line's text 部门期初 is given beside the empty level list instead.
const CAuxDetailLedger k3ColumnLedger{
    Frame("部门管理_三栏明细帐", 901, kAuxDetailBar, 11, "部门三栏式明细帐", 3, true, nullptr, nullptr,
          W::BranchSumup3Column),
    &kBranchDetail3ColumnQuery,
    {nullptr, 0, true, false, nullptr, false, "部门期初"},
    EAuxKind::Dept,
    nullptr,
    0,
    true,
    true,
    false,
    false,
    nullptr,
    EAuxPrintLeft::SubjectAndDept};


// The multi-column ledger paints the parent subject's label beside its
// combo, and its title in 楷体 32 bold.
const CAuxLabel kMultiLabels[] = {{1006}, {1007}, {1008}, {1011}, {1009}};

CAuxLedgerRow MultiFrame()
{
    CAuxLedgerRow row = Frame("部门管理_多栏明细帐", 545, kAuxVoucherBar, 10, "部门多栏式明细帐", 3, true, nullptr, nullptr,
                              W::BranchSumup3Column);
    row.nJumpCommand = 0;  // no jumps
    // Pointer and count must change together: Frame has set kLabels with 4, and this array has a
    // fifth entry, 1009.
    row.pLabels = kMultiLabels;
    row.nLabels = 5;
    row.nTitleHeight = 32;
    row.nTitleWeight = 700;
    return row;
}

CString MultiPrintLeft(const CAuxDetailWindow& w) { return "上级科目:" + w.m_strSubject + "\n部门:" + w.m_strDept; }

// Built in a function so that pfnPrintLeft can be set by name on a local copy, without spelling
// out the positional fields before it.
CAuxDetailLedger MultiLedger()
{
    CAuxDetailLedger l{MultiFrame(),
                       &kBranchDetailMultiQuery,
                       {nullptr, 0, true, false, nullptr, false, "部门期初"},
                       EAuxKind::Dept,
                       nullptr,
                       0,
                       true,
                       true,
                       false,
                       false,
                       "日期: %d.%02d - %d.%02d",
                       EAuxPrintLeft::SubjectAndDept,
                       &FillBranchDeptCombo,
                       true,
                       true};
    l.pfnPrintLeft = &MultiPrintLeft;
    return l;
}

const CAuxDetailLedger kMultiLedger = MultiLedger();

// Passed to all four constructors, hence the gate that lets only the first call register. The
// empty lambda has a closure type of its own, distinct from the one in the general ledgers'
// function of the same name.
void RegisterTemplates()
{
    if (!mx::FirstCall([] {}))
        return;
    const CAuxTemplateLabel labels[] = {{1006, "科  目:", 24, 76},
                                        {1007, "", 305, 76},
                                        {1008, "", 305, 64},
                                        {1011, "", 305, 52},
                                        {1010, "科 目 明  细  帐", 144, 41}};
    const CAuxTemplateCombo subject[] = {{2206, 60, 74, 150}, {2201, 470, 74, 80}};
    RegisterLedgerTemplate(542, "部门管理_科目明细帐", subject, 2, labels, 5);
    const CAuxTemplateLabel branchLabels[] = {
        {1006, "部  门:", 24, 76}, {1007, "", 305, 76}, {1008, "", 305, 64}, {1011, "", 305, 52}, {1010, "部 门 明  细  帐", 144, 41}};
    const CAuxTemplateCombo branch[] = {{2207, 60, 74, 100}, {2201, 470, 74, 80}};
    RegisterLedgerTemplate(543, "部门管理_部门明细帐", branch, 2, branchLabels, 5);
    // Label 1006 changes meaning between templates: it captions the subject in 542 and 901 but the
    // department in 543 and 545, where 1009 takes the parent subject. The literal counts in each
    // call must match the arrays.
    const CAuxTemplateLabel threeLabels[] = {
        {1006, "科目", 13, 60}, {1007, "", 305, 76}, {1008, "", 305, 64}, {1011, "", 305, 52}, {1010, "部门三栏式明细帐", 144, 34}};
    const CAuxTemplateCombo three[] = {{2206, 40, 58, 150}, {2207, 40, 73, 100}, {2201, 470, 74, 80}};
    RegisterLedgerTemplate(901, "部门管理_三栏明细帐", three, 3, threeLabels, 5);
    const CAuxTemplateLabel multiLabels[] = {{1009, "上级科目:", 8, 60}, {1006, "部门", 8, 75}, {1007, "", 305, 76}, {1008, "", 305, 64}, {1011, "", 305, 52}, {1010, "多 栏 明 细 帐", 144, 34}};
    const CAuxTemplateCombo multi[] = {{2206, 52, 58, 150}, {2207, 52, 73, 100}, {2201, 470, 74, 80}};
    RegisterLedgerTemplate(545, "部门管理_多栏明细帐", multi, 3, multiLabels, 6);
}

}  // namespace

const CAuxDetailLedger& CBranchDetailSubjectResultDlg::LedgerRow() { return kSubjectLedger; }
const CAuxDetailLedger& CBranchDetailBranchResultDlg::LedgerRow() { return kBranchLedger; }
const CAuxDetailLedger& CBranchDetail3ColumnResultDlg::LedgerRow() { return k3ColumnLedger; }

CBranchDetailSubjectResultDlg::CBranchDetailSubjectResultDlg(CWnd* pParent) : CAuxDetailWindow(kSubjectLedger, RegisterTemplates, pParent)
{
}
CBranchDetailSubjectResultDlg::~CBranchDetailSubjectResultDlg() = default;

CBranchDetailBranchResultDlg::CBranchDetailBranchResultDlg(CWnd* pParent) : CAuxDetailWindow(kBranchLedger, RegisterTemplates, pParent)
{
}
CBranchDetailBranchResultDlg::~CBranchDetailBranchResultDlg() = default;

CBranchDetail3ColumnResultDlg::CBranchDetail3ColumnResultDlg(CWnd* pParent) : CAuxDetailWindow(k3ColumnLedger, RegisterTemplates, pParent)
{
}
CBranchDetail3ColumnResultDlg::~CBranchDetail3ColumnResultDlg() = default;

CBranchDetailMultiResultDlg::CBranchDetailMultiResultDlg(CWnd* pParent) : CAuxDetailWindow(kMultiLedger, RegisterTemplates, pParent)
{
}
CBranchDetailMultiResultDlg::~CBranchDetailMultiResultDlg() = default;

namespace {

const CAuxWindowRegistrar<CBranchDetailSubjectResultDlg, &g_pBranchDetailSubjectResultDlg> g_subject(W::BranchDetailSubject);
const CAuxWindowRegistrar<CBranchDetailBranchResultDlg, &g_pBranchDetailBranchResultDlg> g_branch(W::BranchDetailBranch);
const CAuxWindowRegistrar<CBranchDetail3ColumnResultDlg, &g_pBranchDetail3ColumnResultDlg> g_3column(W::BranchDetail3Column);
// EAuxJump::None agrees with the zero nJumpCommand of MultiFrame; this class also has no LedgerRow
// accessor, unlike the three above.
const CAuxWindowRegistrar<CBranchDetailMultiResultDlg, &g_pBranchDetailMultiResultDlg> g_multi(W::BranchDetailMulti, EAuxJump::None);

}  // namespace

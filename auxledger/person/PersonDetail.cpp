// The person detail ledgers' rows: frame, condition dialog, engine kind,
// key columns and print texts; their templates, runners and jumps.
#include "PersonDetail.h"

#include "AssistantWindows.h"
#include "AuxFindDlg.h"
#include "AuxToolBars.h"
#include "AuxWindowRegistrar.h"
#include "BaseCommands.h"
#include "BookWindows.h"
#include "MxbaseGlobals.h"
#include "MxOnce.h"

using namespace mx::assistant;

// These start null, and the address of each is a template argument of its registrar at the end of
// the file. They need external linkage because the header exports them.
CPersonDetailSubjectResultDlg* g_pPersonDetailSubjectResultDlg = nullptr;
CPersonDetailBranchResultDlg* g_pPersonDetailBranchResultDlg = nullptr;
CPersonDetailPersonResultDlg* g_pPersonDetailPersonResultDlg = nullptr;
CPersonDetail3ColumnResultDlg* g_pPersonDetail3ColumnResultDlg = nullptr;
CPersonDetailMultiResultDlg* g_pPersonDetailMultiResultDlg = nullptr;

namespace {

using W = AssistantWindow;


// One list serves 515 to 518, though no single template has every id: 515 lacks 1012, and 517
// lacks 1008 and 1011. The title 1010 is passed separately in Frame.
const CAuxLabel kLabels[] = {{1006}, {1007}, {1008}, {1011}, {1012}};

// Supplies what the person detail ledgers share: the right to open them, the label list with its
// count, the title label and the right for the balance table they jump to. The parameter n is the
// button count of bar and must be kept in step with it. In the rows below, fixed equals three plus
// the number of key columns: 5 for two, 4 for one, 3 for none.
constexpr CAuxLedgerRow Frame(const char* caption, UINT nTemplate, const CToolBarInfo* bar, int n, const char* title,
                              LONG fixed, bool landscape, const CAuxFindKind* find, LONG findCol,
                              const char* notFound, W target)
{
    return CAuxLedgerRow{
        CBookRow{caption, nTemplate, ERight::PersonDetailLedger, bar, n, nullptr, 0, 0, 8001, 0, false, nullptr, 0},
        192,
        kLabels,
        5,
        1010,
        title,
        fixed,
        landscape,
        nullptr,
        find,
        findCol,
        notFound,
        ID_MXCMD_LEDGER,
        target,
        ERight::PersonBalances};
}

// Belongs to the ledgers whose find looks for a person, 515 and 516. The one-person ledger
// searches subjects and brings its own text.
const char kNoPerson[] = "没找到与该个人有关的记录！";
// Takes four integers, year and month twice: 2024, 1, 2024, 3 give "月份: 2024.01 - 2024.03".
const char kMonths[] = "月份: %d.%02d - %d.%02d";

// Levels run from the outer to the inner: persons within departments. The department has no
// opening text and so just a subtotal, while a person has both.
const CAuxGroupLevel kByDeptPerson[] = {{EAuxGroupKey::Dept, nullptr, "部门小计"},
                                        {EAuxGroupKey::Person, "个人期初", "个人小计"}};
// With the department fixed by the window's combo, the person is the one level left.
const CAuxGroupLevel kByPerson[] = {{EAuxGroupKey::Person, "个人期初", "个人小计"}};
const CAuxGroupLevel kBySubject[] = {{EAuxGroupKey::Account, "科目期初", "科目小计"}};
// The last number of each entry runs 0, 1 in the order of the levels in kByDeptPerson; swapping
// levels means swapping these too.
const CAuxKeyColumnOf kDeptPersonColumns[] = {{"部门", 60, 0}, {"个人", 60, 1}};
const CAuxKeyColumnOf kPersonColumn[] = {{"个人", 60, 0}};
const CAuxKeyColumnOf kSubjectColumn[] = {{"科目", 120, 0}};

// The counts after kByDeptPerson and kDeptPersonColumns are written by hand. Of the four flags
// after the column count, the first is set exactly in the ledgers whose template has combo 2206,
// and the second exactly in those with combo 2207. Here there is no 2207, because departments are
// a group level and not a choice.
const CAuxDetailLedger kSubjectLedger{Frame("个人往来_科目明细帐", 515, kAuxDetailFindBar, 12, "个人往来明细帐", 5, true, &kPersonFind,
                                            2, kNoPerson, W::PersonRemainSubject),
                                      &kPersonDetailSubjectQuery,
                                      {kByDeptPerson, 2, false, false, "合计", false},
                                      EAuxKind::Person,
                                      kDeptPersonColumns,
                                      2,
                                      true,
                                      false,
                                      false,
                                      false,
                                      kMonths,
                                      EAuxPrintLeft::Subject,
                                      &FillPersonDeptCombo};
// One department and one subject are chosen, so both go into the print text and the person is the
// sole key column. The jump leads to the balance table by department.
const CAuxDetailLedger kBranchLedger{Frame("个人往来_部门明细账", 516, kAuxDetailFindBar, 12, "部门明细帐", 4, true,
                                           &kPersonNameFind, 2, kNoPerson, W::PersonRemainBranch),
                                     &kPersonDetailBranchQuery,
                                     {kByPerson, 1, false, false, "合计", false},
                                     EAuxKind::Person,
                                     kPersonColumn,
                                     1,
                                     true,
                                     true,
                                     false,
                                     false,
                                     kMonths,
                                     EAuxPrintLeft::SubjectAndDept,
                                     &FillPersonDeptCombo};
// Turned round against the two rows above: the person is fixed and the subjects form the groups.
// Hence the find by subject code, the message about subjects and the wider key column. It is the
// one ledger here with landscape off.
const CAuxDetailLedger kPersonLedger{Frame("个人往来_个人明细帐", 517, kAuxDetailFindBar, 12, "个人明细帐", 4, false,
                                           &kSubjectCodeFind, 2, "没有该科目的记录！", W::PersonRemainPerson),
                                     &kPersonDetailPersonQuery,
                                     {kBySubject, 1, false, false, "合计", false},
                                     EAuxKind::Person,
                                     kSubjectColumn,
                                     1,
                                     false,
                                     true,
                                     true,
                                     true,
                                     kMonths,
                                     EAuxPrintLeft::DeptAndPerson,
                                     &FillPersonDeptCombo};
// Subject and person are both fixed, so there are no levels and no key columns, and each null
// pointer goes with a count of 0. The opening text, which otherwise sits in a group level, is
// given at the end of the grouping instead. There is no find either, and the bar has 11 entries
// instead of 12.
const CAuxDetailLedger k3ColumnLedger{Frame("个人往来_三栏式明细帐", 518, kAuxDetailBar, 11, "三栏式明细帐", 3, true,
                                            nullptr, 0, nullptr, W::PersonRemain3Column),
                                      &kPersonDetail3ColumnQuery,
                                      {nullptr, 0, true, false, nullptr, false, "个人期初"},
                                      EAuxKind::Person,
                                      nullptr,
                                      0,
                                      true,
                                      true,
                                      true,
                                      false,
                                      kMonths,
                                      EAuxPrintLeft::All,
                                      &FillPersonDeptCombo};


// The multi-column ledger paints the parent subject's label beside its
// combo and the person's name after 个人.
const CAuxLabel kMultiLabels[] = {{1012}, {1006}, {1007}, {1008}, {1011}, {1009}};

// Starts from the common frame and then overrides what differs. The balance window passed to Frame
// stays in the row but has no effect as a jump, since the command is cleared.
CAuxLedgerRow MultiFrame()
{
    CAuxLedgerRow row = Frame("个人往来_多栏式明细帐", 519, kAuxVoucherBar, 10, "多栏式明细帐", 3, true, nullptr, 0, nullptr,
                              W::PersonRemain3Column);
    row.nJumpCommand = 0;  // no jumps
    // Pointer and count must change together. With the 5 set by Frame, the last entry, 1009, would
    // fall outside the list, and that is the label with the person's name.
    row.pLabels = kMultiLabels;
    row.nLabels = 6;
    return row;
}

// Gives two lines, with the person sharing the second with the department. The subject is called
// the parent because its direct sub-subjects make up the columns.
CString MultiPrintLeft(const CAuxDetailWindow& w)
{
    return "上级科目：" + w.m_strSubject + "\n部    门：" + w.m_strDept + "     个人：" + w.m_strPerson;
}

// Ids not tested here return an empty string. The month label has no leading zeros, unlike
// kMonths: months 1 to 3 of 2024 give "月份: 2024.1--2024.3".
CString MultiLabel(const CAuxDetailWindow& w, UINT nID)
{
    CString s;
    if (nID == 1012)
        s = "上级科目：";
    else if (nID == 1009)
        s = "个人：" + w.m_strPerson;
    else if (nID == 1007)
        s.Format("月份: %4d.%d--%4d.%d", g_tmLogonTime.wYear, w.m_nFirst, g_tmLogonTime.wYear, w.m_nLast);
    return s;
}

// A function rather than a plain initialiser, so that the two callbacks can be set by name after
// the positional fields. The two flags after FillPersonDeptCombo are given in this ledger alone;
// the others leave them at their defaults.
CAuxDetailLedger MultiLedger()
{
    CAuxDetailLedger l{MultiFrame(),
                       &kPersonDetailMultiQuery,
                       {nullptr, 0, true, false, nullptr, false, "个人期初"},
                       EAuxKind::Person,
                       nullptr,
                       0,
                       true,
                       true,
                       true,
                       false,
                       "月份: %d.%02d - %d.%02d",
                       EAuxPrintLeft::All,
                       &FillPersonDeptCombo,
                       true,
                       false};
    l.pfnPrintLeft = &MultiPrintLeft;
    l.pfnLabel = &MultiLabel;
    return l;
}

// Built once and passed to every window of 519. It keeps a pointer to kMultiLabels, which
// therefore has to stay at namespace scope.
const CAuxDetailLedger kMultiLedger = MultiLedger();

// Registers 515 to 519 in one go, so whichever of the five windows comes first brings in the
// templates of all.
void RegisterTemplates()
{
    if (!mx::FirstCall([] {}))
        return;
    // Position, not order, decides the layout: the three empty labels 1007, 1008 and 1011 are
    // stacked upwards at x 305, at y 76, 64 and 52. The counts passed to RegisterLedgerTemplate
    // must follow these arrays.
    const CAuxTemplateLabel subjectLabels[] = {{1006, "科目", 24, 76},
                                               {1007, "", 305, 76},
                                               {1008, "", 305, 64},
                                               {1011, "", 305, 52},
                                               {1010, "个 人 往 来 明 细 帐", 144, 41}};
    const CAuxTemplateCombo subject[] = {{2206, 60, 74, 150}, {2201, 470, 74, 80}};
    RegisterLedgerTemplate(515, "个人往来_科目明细帐", subject, 2, subjectLabels, 5);
    const CAuxTemplateLabel branchLabels[] = {{1006, "科目", 13, 60},
                                              {1007, "", 305, 76},
                                              {1008, "", 305, 64},
                                              {1011, "", 305, 52},
                                              {1010, "部 门 明 细 帐", 144, 34}};
    // Also used for 518 below, so moving a combo here moves it in both windows.
    const CAuxTemplateCombo branch[] = {{2206, 40, 58, 150}, {2207, 40, 73, 100}, {2201, 470, 74, 80}};
    RegisterLedgerTemplate(516, "个人往来_部门明细帐", branch, 3, branchLabels, 5);
    const CAuxTemplateLabel personLabels[] = {
        {1006, "部门:", 13, 75}, {1007, "", 305, 76}, {1012, "", 160, 75}, {1010, "个  人  明  细  帐", 144, 34}};
    // There is no subject combo 2206, since this ledger runs over all subjects of the person. The
    // empty label 1012 sits beside the department instead.
    const CAuxTemplateCombo person[] = {{2207, 40, 73, 100}, {2201, 470, 74, 80}};
    RegisterLedgerTemplate(517, "个人往来_个人明细帐", person, 2, personLabels, 4);
    // The subject caption uses 1009 here, an id that kLabels does not contain, so its wording is
    // the fixed text given in this line.
    const CAuxTemplateLabel threeLabels[] = {{1009, "科目", 13, 60}, {1007, "", 305, 76}, {1008, "", 305, 64}, {1011, "", 305, 52}, {1012, "", 160, 75}, {1010, "三 栏 明 细 帐", 144, 34}};
    RegisterLedgerTemplate(518, "个人往来_三栏式明细帐", branch, 3, threeLabels, 6);
    // Seven labels: the six of kMultiLabels and the title 1010.
    const CAuxTemplateLabel multiLabels[] = {{1012, "上级科目：", 8, 60}, {1006, "部门", 8, 75}, {1007, "", 305, 76}, {1008, "", 305, 64}, {1011, "", 305, 52}, {1009, "个人", 160, 75}, {1010, "多 栏 明 细 帐", 144, 34}};
    // The first two combos start at x 52 instead of 40, leaving room for the longer caption 上级科目：,
    // which begins at x 8.
    const CAuxTemplateCombo multi[] = {{2206, 52, 58, 150}, {2207, 52, 73, 100}, {2201, 470, 74, 80}};
    RegisterLedgerTemplate(519, "个人往来_多栏式明细帐", multi, 3, multiLabels, 7);
}

}  // namespace

// The five windows differ by nothing but the ledger row they hand to the base; a change in
// behaviour belongs in the row or in CAuxDetailWindow.
CPersonDetailSubjectResultDlg::CPersonDetailSubjectResultDlg(CWnd* pParent) : CAuxDetailWindow(kSubjectLedger, RegisterTemplates, pParent)
{
}
CPersonDetailSubjectResultDlg::~CPersonDetailSubjectResultDlg() = default;

CPersonDetailBranchResultDlg::CPersonDetailBranchResultDlg(CWnd* pParent) : CAuxDetailWindow(kBranchLedger, RegisterTemplates, pParent)
{
}
CPersonDetailBranchResultDlg::~CPersonDetailBranchResultDlg() = default;

CPersonDetailPersonResultDlg::CPersonDetailPersonResultDlg(CWnd* pParent) : CAuxDetailWindow(kPersonLedger, RegisterTemplates, pParent)
{
}
CPersonDetailPersonResultDlg::~CPersonDetailPersonResultDlg() = default;

CPersonDetail3ColumnResultDlg::CPersonDetail3ColumnResultDlg(CWnd* pParent) : CAuxDetailWindow(k3ColumnLedger, RegisterTemplates, pParent)
{
}
CPersonDetail3ColumnResultDlg::~CPersonDetail3ColumnResultDlg() = default;

CPersonDetailMultiResultDlg::CPersonDetailMultiResultDlg(CWnd* pParent) : CAuxDetailWindow(kMultiLedger, RegisterTemplates, pParent)
{
}
CPersonDetailMultiResultDlg::~CPersonDetailMultiResultDlg() = default;

namespace {

// Constructing the object is its whole purpose: it ties the window class and its global pointer to
// the AssistantWindow value when the module loads. No other code refers to these names.
const CAuxWindowRegistrar<CPersonDetailSubjectResultDlg, &g_pPersonDetailSubjectResultDlg> g_subject(W::PersonDetailSubject);
const CAuxWindowRegistrar<CPersonDetailBranchResultDlg, &g_pPersonDetailBranchResultDlg> g_branch(W::PersonDetailBranch);
const CAuxWindowRegistrar<CPersonDetailPersonResultDlg, &g_pPersonDetailPersonResultDlg> g_person(W::PersonDetailPerson);
const CAuxWindowRegistrar<CPersonDetail3ColumnResultDlg, &g_pPersonDetail3ColumnResultDlg> g_3column(W::PersonDetail3Column);
// EAuxJump::None agrees with the jump command cleared in MultiFrame; the four ledgers above keep
// the registrar's default.
const CAuxWindowRegistrar<CPersonDetailMultiResultDlg, &g_pPersonDetailMultiResultDlg> g_multi(W::PersonDetailMulti, EAuxJump::None);

}  // namespace

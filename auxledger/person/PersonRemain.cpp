// The person balance tables: their rows of the frame and of the condition
// dialog, templates, the balance filter and the person combo, and each
// table's fill from the balance engine.
#include "PersonRemain.h"

#include <cstdio>
#include <cstdlib>
#include <map>
#include <vector>

#include "AssistantWindows.h"
#include "AuxBalanceGrid.h"
#include "AuxFindDlg.h"
#include "AuxKinds.h"
#include "AuxLists.h"
#include "AuxToolBars.h"
#include "AuxWindowRegistrar.h"
#include "BaseCommands.h"
#include "BookData.h"
#include "BookWindows.h"
#include "GetData.h"
#include "InitComboFun.h"
#include "MxbaseGlobals.h"
#include "MxOnce.h"

using namespace mx::assistant;
using mx::books::CBookAccount;
using mx::books::CBookAmounts;
using mx::books::CBookData;

// Sets up four balance windows mostly as data: each constructor hands its base a frame row, a
// condition row and a table row. What differs between the windows sits in small callbacks named by
// the table row. OneDept and OnePerson turn the window's ids into the engine's query,
// DeptAndPerson and PersonName turn result keys into column texts, and the jump callbacks copy the
// window's conditions for the next window. The fill callbacks load the department combo before the
// person combo, because the persons listed depend on the department. RegisterTemplates adds the
// dialog layouts, and the static objects at the end tie each window class to its window id and
// global pointer.
CPersonRemainSubjectResultDlg* g_pPersonRemainSubjectResultDlg = nullptr;
CPersonRemainBranchResultDlg* g_pPersonRemainBranchResultDlg = nullptr;
CPersonRemainPersonResultDlg* g_pPersonRemainPersonResultDlg = nullptr;
CPersonRemain3ColumnResultDlg* g_pPersonRemain3ColumnResultDlg = nullptr;

namespace {

using W = AssistantWindow;

// The tail begins with a blank and AND, so it has to follow a WHERE condition already in the text.
// Three of the four condition rows pass this list; the fourth asks for no subject.
const char* const kSubjects = AuxAccountsText<" AND lId>0  ORDER BY sCode", EAuxKind::Person>;
const char kDeptEmpty[] = "部门不能为空，请重新输入！";
const char kDeptLines[] = "没有查到该部门的个人往来记录";
const char kPersonEmpty[] = "姓名不能为空，请重新输入！";
// For a person who exists but sits in another department, as opposed to kPersonEmpty, where no
// name was given.
const char kPersonElsewhere[] = "该用户不属于该部门.";
const char kPersonLines[] = "没有查到该部门此人的往来记录";


// Ids of label controls. The length of each array is repeated by hand in its frame row below (4,
// 5, 3 and 5), so adding a label means changing both places.
const CAuxLabel kSubjectLabels[] = {{1006}, {1007}, {1008}, {1011}};
const CAuxLabel kBranchLabels[] = {{1006}, {1009}, {1007}, {1008}, {1011}};
const CAuxLabel kPersonLabels[] = {{1006}, {1009}, {1007}};
const CAuxLabel k3ColumnLabels[] = {{1006}, {1009}, {1012}, {1008}, {1011}};

// The tables' frame rows: caption, template, right, tool bar, labels,
// print title and fixed columns, find, not-found text, detail ledger.
constexpr ERight kRight = ERight::PersonBalances, kDetailRight = ERight::PersonDetailLedger;
// The 2 after the print title keeps both key columns of kDeptPersonKeys fixed; the department
// table has one key and passes 1.
const CAuxLedgerRow kSubjectRow =
    BalanceLedgerRow({"个人往来_科目余额表", 506, kRight, kAuxBalanceFindBar, 11, kSubjectLabels, 4, "科目余额表", 2,
                      &kPersonFind, 0, "没找到与该个人有关的记录！", W::PersonDetailSubject, kDetailRight});
const CAuxLedgerRow kBranchRow =
    BalanceLedgerRow({"个人往来_部门余额表", 507, kRight, kAuxBalanceFindBar, 11, kBranchLabels, 5, "部门余额表", 1,
                      &kPersonNameFind, 0, "没找到与该个人有关的记录！", W::PersonDetailBranch, kDetailRight});
// The rows here are subjects, so the find goes by subject code, while the two tables above look
// for a person.
const CAuxLedgerRow kPersonRow =
    BalanceLedgerRow({"个人往来_个人余额表", 508, kRight, kAuxBalanceFindBar, 11, kPersonLabels, 3, "个人余额表", 2,
                      &kSubjectCodeFind, 0, "没有该科目的记录！", W::PersonDetailPerson, kDetailRight});
// The one table without a find: the find pointer and its not-found text are both null, and it
// takes another tool bar than the other three.
const CAuxLedgerRow k3ColumnRow =
    BalanceLedgerRow({"个人往来_三栏式余额表", 509, kRight, kAuxBalanceBar, 10, k3ColumnLabels, 5, "三栏式余额表", 3,
                      nullptr, 0, nullptr, W::PersonDetail3Column, kDetailRight});

// The captions must keep the order in which the name callbacks return their texts: DeptAndPerson
// gives department, then name, and PersonName gives one text for the single column of kPersonKey.
const CAuxKeyColumn kDeptPersonKeys[] = {{"部门名称", 100}, {"姓名", 100}};
const CAuxKeyColumn kPersonKey[] = {{"姓名", 100}};
const CAuxKeyColumn kCodeKeys[] = {{"科目编码", 100}, {"科目名称", 100}};
// The number after each key array is its length and has to change together with the array.
const CAuxBalanceLayout kSubjectLayout{kDeptPersonKeys, 2, 60, false, false};
const CAuxBalanceLayout kBranchLayout{kPersonKey, 1, 60, false, false};
const CAuxBalanceLayout kPersonLayout{kCodeKeys, 2, 60, true, false};

// All four tables name this function in pfnTemplates, so whichever opens first registers the
// layouts of all four, and the guard turns later calls into nothing.
void RegisterTemplates()
{
    if (!mx::FirstCall([] {}))
        return;
    // Each label stands slightly lower than its combo so that the texts line up: combo 2206 at 74
    // has its label at 76. When a combo is moved, its label has to move with it.
    RegisterBalanceTemplate(506, "个人往来_科目余额表", {{2206, 60, 74, 150}, {2201, 470, 74, 80}},
                            {{1006, "科目", 24, 76}}, 305, "科 目 余 额 表", 41);
    // A label id has no fixed meaning across the templates: 1006 captions the department here, the
    // subject in 506 and 509, and the person in 508.
    RegisterBalanceTemplate(507, "个人往来_部门余额表", {{2206, 40, 58, 150}, {2207, 40, 73, 100}, {2201, 470, 74, 80}},
                            {{1006, "部门", 13, 75}, {1009, "科目", 13, 60}}, 248, "部 门 余 额 表", 34);
    const CAuxTemplateCombo person[] = {{2207, 40, 58, 100}, {2208, 40, 73, 100}, {2201, 470, 74, 80}};
    // Label 1007 is registered without a caption because PersonLabel supplies the period text for
    // it.
    const CAuxTemplateLabel personLabels[] = {
        {1009, "部门", 13, 60}, {1006, "个人", 13, 75}, {1007, "", 248, 76}, {1010, "个 人 余 额 表", 144, 34}};
    // The counts 3 and 4 are the lengths of the two arrays above and must follow them.
    RegisterLedgerTemplate(508, "个人往来_个人余额表", person, 3, personLabels, 4);
    const CAuxTemplateCombo three[] = {
        {2206, 40, 46, 150}, {2207, 40, 60, 100}, {2208, 40, 74, 100}, {2201, 470, 74, 80}};
    // Labels 1008 and 1011 start blank; ThreeColumnLabel gives them the currency and the unit.
    const CAuxTemplateLabel threeLabels[] = {{1006, "科目", 13, 47}, {1009, "部门", 13, 61}, {1012, "个人", 13, 75}, {1008, "", 248, 64}, {1011, "", 248, 52}, {1010, "三栏式余额表", 144, 33}};
    RegisterLedgerTemplate(509, "个人往来_三栏式余额表", three, 4, threeLabels, 6);
}

// A jump hands over every condition of the window.
void TakeConditions(const CAuxBalanceWindow& w, CAssistantJumpConditions& c)
{
    w.TakeMonths(c);
    c.strSubject = w.m_strSubject;
    c.strDept = w.m_strDept;
    c.lDeptId = w.m_lDeptId;
    c.strPerson = w.m_strPerson;
    c.lPersonId = w.m_lPersonId;
}

}  // namespace

// The header declares these rows extern, which gives them external linkage; a const at namespace
// scope would otherwise be visible in this source only.
const CAuxQueryRow kPersonRemainSubjectQuery =
    SubjectBalanceQuery(502, "个人往来_科目余额表", kSubjects, "没有个人核算科目，不能查询个人科目余额表。");
// The condition text is a format for one long: with department 12 it reads lDeptId = 12 AND
// lPersonId > 0, so lines of the department that carry no person do not count.
const CAuxQueryRow kPersonRemainBranchQuery = BalanceQueryRow(
    CAuxQueryRow{503, "个人往来_部门余额表", kSubjects, "没有个人核算科目，不能查询个人部门余额表。", true,
                 "部门不能为空，请重新输入!", "非法的部门!", true, "包含未记帐凭证", "lDeptId = %ld AND lPersonId > 0",
                 kDeptLines});
// Both subject entries are null because this table lists the subjects of a person instead of
// asking for one.
const CAuxQueryRow kPersonRemainPersonQuery = BalanceQueryRow(
    CAuxQueryRow{504, "个人往来_个人余额表查询条件", nullptr, nullptr, true, kDeptEmpty, "非法的部门", true,
                 "包含未记帐凭证", "lDeptId = %ld", kDeptLines, true, kPersonEmpty, "非法的姓名", kPersonElsewhere,
                 kPersonLines});
// The only row that asks for a subject and a person together. It is also the only one written out
// plainly, without passing through SubjectBalanceQuery or BalanceQueryRow.
const CAuxQueryRow kPersonRemain3ColumnQuery{505,
                                             "个人往来_三栏式余额表",
                                             kSubjects,
                                             "没有个人核算科目，不能查询个人三栏式余额表。",
                                             true,
                                             kDeptEmpty,
                                             "非法的部门,请重新输入。",
                                             false,
                                             "包含未记帐凭证",
                                             "lDeptId = %ld",
                                             kDeptLines,
                                             true,
                                             kPersonEmpty,
                                             "非法的姓名，请重新输入。",
                                             kPersonElsewhere,
                                             kPersonLines};

namespace {

// Takes four integers, with months padded to two digits: 2005, 1, 2005 and 6 give 月份: 2005.01 -
// 2005.06.
const char kMonths[] = "月份: %d.%02d - %d.%02d";

// Leaves the query untouched, so no department or person narrows it, and there is no condition
// that could be absent.
bool AnyObject(const CAuxBalanceTableWindow&, CAuxBalanceQuery&) { return true; }
bool OneDept(const CAuxBalanceTableWindow& w, CAuxBalanceQuery& q)
{
    // The fields are set in any case; the return value tells whether a department was really
    // chosen, and an id of 0 gives false.
    q.objectKind = EAuxKind::Dept;
    q.lObject = w.m_lDeptId;
    return w.m_lDeptId > 0;
}
// The person's lines within its department.
bool OnePerson(const CAuxBalanceTableWindow& w, CAuxBalanceQuery& q)
{
    q.objectKind = EAuxKind::Person;
    q.lObject = w.m_lPersonId;
    // The department is passed along as a second restriction, but the person id alone decides the
    // result.
    q.lDept = w.m_lDeptId;
    return w.m_lPersonId > 0;
}

std::vector<CString> DeptAndPerson(const CAuxBalanceTableWindow&, const CAuxBalance& b)
{
    // In this kind of balance the first key is the department and the second the person.
    // PersonName below reads the person from the first key instead, so the two callbacks cannot be
    // swapped between tables.
    CString dept, person;
    CGetData::GetDeptName(g_lpszMqZwDBName, b.lKey, dept);
    CGetData::GetPersonName(g_lpszMqZwDBName, b.lKey2, person);
    return {dept, person};
}
std::vector<CString> PersonName(const CAuxBalanceTableWindow&, const CAuxBalance& b)
{
    CString person;
    CGetData::GetPersonName(g_lpszMqZwDBName, b.lKey, person);
    return {person};
}

// Every table hands over all its conditions.
void JumpAll(CAuxBalanceTableWindow& w, LONG, CAssistantJumpConditions& c) { TakeConditions(w, c); }

void FillDepts(CAuxBalanceTableWindow& w) { FillPersonDeptCombo(g_lpszMqZwDBName, w.m_hWnd, CAuxConditionWindow::IDC_DEPT, w.m_strDept); }
void FillDeptAndPersons(CAuxBalanceTableWindow& w)
{
    // The order matters: the combo must be filled before its selection can be taken, and the
    // persons are listed for the department just taken.
    FillDepts(w);
    w.TakeSelectedDept();
    w.FillPersons();
}
void ReselectDept(CAuxBalanceTableWindow& w) { w.ReselectDept(); }
void ReselectDeptAndPerson(CAuxBalanceTableWindow& w)
{
    // The person list belongs to the old department until it is filled again, so the refill has to
    // follow the reselection.
    w.ReselectDept();
    w.FillPersons();
}

// The leading line break leaves the first line empty, which puts the subject on the second line,
// where the other tables print their last condition.
CString SubjectLeft(const CAuxBalanceTableWindow& w) { return "\n科目：" + w.m_strSubject; }
CString BranchLeft(const CAuxBalanceTableWindow& w) { return "科目：" + w.m_strSubject + "\n部门：" + w.m_strDept; }
CString PersonLeft(const CAuxBalanceTableWindow& w) { return "部门：" + w.m_strDept + "\n个人：" + w.m_strPerson; }
// Other ids get an empty text; the period label is the one this table supplies itself.
CString PersonLabel(const CAuxBalanceTableWindow& w, UINT nID) { return nID == 1007 ? w.PeriodText() : CString(); }

// A jump refuses the row whose first text is 合计 or empty; each hands over
// all its conditions.
const CAuxBalanceTable kSubjectTable{.pKind = &kPersonBalances,
                                     .pLayout = &kSubjectLayout,
                                     .bSubject = true,
                                     .bChosenByText = true,
                                     .pszMonths = kMonths,
                                     .pfnConditions = &AnyObject,
                                     .pfnNames = &DeptAndPerson,
                                     .pfnJump = &JumpAll,
                                     .pfnPrintLeft = &SubjectLeft,
                                     .pfnTemplates = &RegisterTemplates};
// Designated initializers must keep the member order of the struct, and a member left out takes
// its default. A new callback therefore goes to its place in that order, not simply to the end.
const CAuxBalanceTable kBranchTable{.pKind = &kPersonDeptBalances,
                                    .pLayout = &kBranchLayout,
                                    .bSubject = true,
                                    .bChosenByText = true,
                                    .bFindDept = true,
                                    .pszMonths = kMonths,
                                    .pfnConditions = &OneDept,
                                    .pfnNames = &PersonName,
                                    .pfnJump = &JumpAll,
                                    .pfnInit = &FillDepts,
                                    .pfnReselect = &ReselectDept,
                                    .pfnPrintLeft = &BranchLeft,
                                    .pfnTemplates = &RegisterTemplates};
// bSubject is left out because the rows run over the subjects, and PersonLeft accordingly prints
// department and person only.
const CAuxBalanceTable kPersonTable{.pKind = &kPersonAccountBalances,
                                    .pLayout = &kPersonLayout,
                                    .nTotalColumn = 1,
                                    .bChosenByText = true,
                                    .pszMonths = kMonths,
                                    .pfnConditions = &OnePerson,
                                    .pfnJump = &JumpAll,
                                    .pfnInit = &FillDeptAndPersons,
                                    .pfnReselect = &ReselectDeptAndPerson,
                                    .pfnPrintLeft = &PersonLeft,
                                    .pfnLabel = &PersonLabel,
                                    .pfnTemplates = &RegisterTemplates};

// 509: one person account's months of the whole year, a month shown when any
// measure moved (red ink and quantity alone included).
void FillDeptsThenPersons(CAuxBalanceTableWindow& w)
{
    // Goes on only when the department combo reports success; otherwise neither the department nor
    // the person list is touched. FillDeptAndPersons above does not make this distinction.
    if (FillPersonDeptCombo(g_lpszMqZwDBName, w.m_hWnd, CAuxConditionWindow::IDC_DEPT, w.m_strDept)) {
        w.TakeSelectedDept();
        w.FillPersons();
    }
}
CString ThreeColumnLeft(const CAuxBalanceTableWindow& w)
{
    return "科目：" + w.m_strSubject + "\n部门：" + w.m_strDept + "     个人：" + w.m_strPerson;
}
CString ThreeColumnLabel(const CAuxBalanceTableWindow& w, UINT nID)
{
    return nID == 1008 ? w.m_strCurrency : nID == 1011 ? w.m_strUnit
                                                       : CString();
}
// The jump takes the chosen row's month.
bool MonthChosen(CAuxBalanceTableWindow& w)
{
    // The row count is checked first so that an empty grid yields an empty text instead of a read
    // of a row that does not exist.
    const CString date = w.m_grid.GetRowCount() > 0 ? w.m_grid.GetCellText(w.m_grid.GetCurrentRow(), 0) : CString();
    // JumpMonth reads the month from the last two characters, so a shorter text cannot name one.
    if (date.GetLength() < 2) {
        BookMessage(&w, "请选择要查询的月份。");
        return false;
    }
    return true;
}
void JumpMonth(CAuxBalanceTableWindow& w, LONG, CAssistantJumpConditions& c)
{
    // Has to come first: it also fills in the window's own months, which the next line narrows to
    // the chosen one. In the other order the whole period would win.
    TakeConditions(w, c);
    // A date text ending in 03 gives 3 for both ends, so the detail ledger opens on March alone.
    c.nFirst = c.nLast = std::atoi(w.m_grid.GetCellText(w.m_grid.GetCurrentRow(), 0).Right(2).GetString());
}
// Uses the same balance kind as the subject table but narrows it to one person through OnePerson.
// There is no key layout and no months format, since the rows are the months of the whole year,
// and MonthChosen takes the place of bChosenByText.
const CAuxBalanceTable k3ColumnTable{.pKind = &kPersonBalances,
                                     .bSubject = true,
                                     .pszMonths = nullptr,
                                     .pfnConditions = &OnePerson,
                                     .pfnJump = &JumpMonth,
                                     .pfnInit = &FillDeptsThenPersons,
                                     .pfnReselect = &ReselectDeptAndPerson,
                                     .pfnPrintLeft = &ThreeColumnLeft,
                                     .pfnLabel = &ThreeColumnLabel,
                                     .bMonths = true,
                                     .bWholeYear = true,
                                     .pfnChosen = &MonthChosen,
                                     .pfnTemplates = &RegisterTemplates};

}  // namespace

// ---- 个人往来_科目余额表, 部门余额表, 个人余额表, 三栏式余额表 ----

CPersonRemainSubjectResultDlg::CPersonRemainSubjectResultDlg(CWnd* pParent)
    : CAuxBalanceTableWindow(kSubjectRow, kPersonRemainSubjectQuery, kSubjectTable, pParent)
{
}
CPersonRemainSubjectResultDlg::~CPersonRemainSubjectResultDlg() = default;

// Frame row, condition row and table row must belong to the same window. The rows of all four
// windows share the same types, so a mixed set would compile without complaint.
CPersonRemainBranchResultDlg::CPersonRemainBranchResultDlg(CWnd* pParent)
    : CAuxBalanceTableWindow(kBranchRow, kPersonRemainBranchQuery, kBranchTable, pParent)
{
}
CPersonRemainBranchResultDlg::~CPersonRemainBranchResultDlg() = default;

CPersonRemainPersonResultDlg::CPersonRemainPersonResultDlg(CWnd* pParent)
    : CAuxBalanceTableWindow(kPersonRow, kPersonRemainPersonQuery, kPersonTable, pParent)
{
}
CPersonRemainPersonResultDlg::~CPersonRemainPersonResultDlg() = default;

CPersonRemain3ColumnResultDlg::CPersonRemain3ColumnResultDlg(CWnd* pParent)
    : CAuxBalanceTableWindow(k3ColumnRow, kPersonRemain3ColumnQuery, k3ColumnTable, pParent)
{
}
CPersonRemain3ColumnResultDlg::~CPersonRemain3ColumnResultDlg() = default;

// ---- the navigator's runners and the jumps into these windows ----

namespace {

// Nothing refers to these objects again: their construction at program start does the work. The
// address of the global pointer is a template argument, so each class is bound to its own pointer
// at compile time.
const CAuxWindowRegistrar<CPersonRemainSubjectResultDlg, &g_pPersonRemainSubjectResultDlg> g_subject(W::PersonRemainSubject);
const CAuxWindowRegistrar<CPersonRemainBranchResultDlg, &g_pPersonRemainBranchResultDlg> g_branch(W::PersonRemainBranch);
const CAuxWindowRegistrar<CPersonRemainPersonResultDlg, &g_pPersonRemainPersonResultDlg> g_person(W::PersonRemainPerson);
const CAuxWindowRegistrar<CPersonRemain3ColumnResultDlg, &g_pPersonRemain3ColumnResultDlg> g_3column(W::PersonRemain3Column);

}  // namespace

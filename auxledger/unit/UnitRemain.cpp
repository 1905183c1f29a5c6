// The unit balance tables: their rows of the frame and of the condition
// dialog, templates, and each table's fill from the balance engine.
#include "UnitRemain.h"

#include <algorithm>
#include <cstdlib>
#include <map>
#include <vector>

#include "AuxKinds.h"
#include "AssistantWindows.h"
#include "AuxBalance.h"
#include "AuxBalanceGrid.h"
#include "AuxFindDlg.h"
#include "AuxLists.h"
#include "AuxToolBars.h"
#include "AuxWindowRegistrar.h"
#include "BaseCommands.h"
#include "BookData.h"
#include "BookWindows.h"
#include "GetData.h"
#include "InitComboFun.h"
#include "MqCwDB.h"
#include "MqCwQuery.h"
#include "MxbaseGlobals.h"
#include "MxOnce.h"

using namespace mx::assistant;
using mx::books::CBookAccount;
using mx::books::CBookData;

// Drives seven balance windows from constant data instead of a code path for each. Every window
// constructor hands its base class a frame row, a condition-dialog row and a table descriptor. The
// descriptor's callbacks narrow the query, name the rows, word the labels and print heading, and
// fill the conditions for a jump to a detail ledger. What they share is the window object itself:
// its subject, unit name and id, months, grouping and grid. Only the unit and project table writes
// its own rows. The registrars at the end tie each window class to its global pointer and its
// AssistantWindow value.
CUnitRemainSubjectResultDlg* g_pUnitRemainSubjectResultDlg = nullptr;
CUnitRemainUnitResultDlg* g_pUnitRemainUnitResultDlg = nullptr;
CUnitRemain3ColumnResultDlg* g_pUnitRemain3ColumnResultDlg = nullptr;
CUnitRemainProjectResultDlg* g_pUnitRemainProjectResultDlg = nullptr;
CUnitRemainClassResultDlg* g_pUnitRemainClassResultDlg = nullptr;
CUnitRemainBranchResultDlg* g_pUnitRemainBranchResultDlg = nullptr;
CUnitRemainPersonResultDlg* g_pUnitRemainPersonResultDlg = nullptr;

namespace {

using W = AssistantWindow;

const char kTotal[] = "合计";
// The accounts are listed in code order. The subject, class, salesman and three-column condition
// rows share this text, so a change here alters the choice in all of them.
const char* const kSubjects = AuxAccountsText<" AND lId>0 ORDER BY sCode", EAuxKind::Unit>;


// The frame paints the labels (unit or subject, period, currency and
// quantity unit) and the title on the background bitmap: without one the
// tables showed none of them.
const CAuxLabel kLabels[] = {{1006}, {1007}, {1008}, {1011}};

// The tables' frame rows: caption, template, right, tool bar, labels,
// print title and fixed columns, find, not-found text, detail ledger.
constexpr ERight kRight = ERight::UnitBalances, kDetailRight = ERight::UnitDetailLedger;
const char kNoRows[] = "没有符合条件的记录!";
// The fixed-column count follows the layout: 2 here for the two name columns of kSubjectLayout, 1
// for the class, salesman and department tables, which have one name column. Change the two
// together.
const CAuxLedgerRow kSubjectRow =
    BalanceLedgerRow({"单位往来_科目余额表", 715, kRight, kAuxBalanceFindBar, 11, kLabels, 4, "科目余额表", 2,
                      &kUnitSubjectFind, 1, kNoRows, W::UnitDetailSubject, kDetailRight});
const CAuxLedgerRow kUnitRow =
    BalanceLedgerRow({"单位往来_单位余额表(详细)", 709, kRight, kAuxBalanceFindBar, 11, kLabels, 4, "单位往来余额表", 2,
                      &kSubjectUnitFind, 0, "没有该科目的记录！", W::UnitDetailUnit, kDetailRight});
const CAuxLedgerRow kClassRow =
    BalanceLedgerRow({"单位往来_分类余额表", 711, kRight, kAuxBalanceFindBar, 11, kLabels, 4, "分类余额表", 1,
                      &kUnitClassFind, 0, kNoRows, W::UnitDetailClass, kDetailRight});
const CAuxLedgerRow kPersonRow =
    BalanceLedgerRow({"单位往来_业务员余额表", 712, kRight, kAuxBalanceFindBar, 11, kLabels, 4, "业务员余额表", 1,
                      nullptr, 0, nullptr, W::UnitDetailPerson, kDetailRight});
const CAuxLedgerRow kBranchRow =
    BalanceLedgerRow({"单位往来_部门余额表", 713, kRight, kAuxBalanceFindBar, 11, kLabels, 4, "部门余额表", 1,
                      &kUnitBranchFind, 0, kNoRows, W::UnitDetailBranch, kDetailRight});
// One label more than kLabels: this table names both a subject and a unit, so the unit gets 1009
// to itself and the count passed below is 5 instead of 4.
const CAuxLabel k3ColumnLabels[] = {{1006}, {1009}, {1007}, {1008}, {1011}};
const CAuxLedgerRow k3ColumnRow =
    BalanceLedgerRow({"单位往来_三栏式余额表", 710, kRight, kAuxBalanceBar, 10, k3ColumnLabels, 5, "三栏式余额表", 3,
                      nullptr, 0, nullptr, W::UnitDetail3Column, kDetailRight});
const CAuxLedgerRow kProjectRow =
    BalanceLedgerRow({"单位往来_项目余额表", 714, kRight, kAuxBalanceFindBar, 11, kLabels, 4, "项目余额表", 2,
                      &kUnitProjectFind, 0, kNoRows, W::UnitDetailProject, kDetailRight});
// An account must be kept by both unit and project and also have a ProjCodes row with a positive
// lId. ProjectClassOf reads the project class under the same lId condition, so the two tests
// should stay alike.
const char* const kProjectSubjects =
    AuxAccountsText<" AND lId IN (SELECT DISTINCT lCodeId FROM ProjCodes WHERE lId > 0) ORDER BY sCode", EAuxKind::Unit, EAuxKind::Project>;
// The order is part of the logic: index 1 is the value ProjectRows tests for grouping by project,
// and the second layout of kProjectTable belongs to it.
const char* const kProjectGroupings[] = {"按单位统计", "按项目统计"};
const CAuxKeyColumn kByUnitKeys[] = {{"单位名称", 100}, {"项目名称", 100}};
const CAuxKeyColumn kByProjectKeys[] = {{"项目名称", 100}, {"单位名称", 100}};
const CAuxBalanceLayout kByUnitLayout{kByUnitKeys, 2, 60, false, false};
const CAuxBalanceLayout kByProjectLayout{kByProjectKeys, 2, 60, false, false};

// JumpUnit reads the unit's name back from column 1 of the grid, so the name has to stay second
// here and in what UnitNames returns.
const CAuxKeyColumn kUnitKeys[] = {{"单位编码", 100}, {"单位名称", 100}};
const CAuxKeyColumn kCodeKeys[] = {{"科目编码", 100}, {"科目名称", 100}};
const CAuxBalanceLayout kSubjectLayout{kUnitKeys, 2, 60, false, false};
const CAuxBalanceLayout kUnitLayout{kCodeKeys, 2, 60, false, false};
const CAuxKeyColumn kClassKey[] = {{"分类名称", 80}};
// JumpDept reads the department's name back from column 0, which is this column.
const CAuxKeyColumn kDeptKey[] = {{"部门名称", 80}};
const CAuxBalanceLayout kClassLayout{kClassKey, 1, 60, false, false};
const CAuxBalanceLayout kBranchLayout{kDeptKey, 1, 60, false, false};
const CAuxKeyColumn kPersonKey[] = {{"业务员", 80}};
const CAuxBalanceLayout kPersonLayout{kPersonKey, 1, 60, false, false};

// Takes four integers, year and month of the start and then of the end: 2024, 1, 2024, 12 gives
// "月份: 2024.01 - 2024.12".
const char kMonths[] = "月份: %4d.%02d - %4d.%02d";

// Declared ahead of its body because the descriptors below take its address.
void RegisterTemplates();

// Returns one text per key column, in the order of kUnitKeys: code first, then name.
std::vector<CString> UnitNames(const CAuxBalanceTableWindow&, const CAuxBalance& b)
{
    CString code, name;
    CGetData::GetUnitCodeName(g_lpszMqZwDBName, b.lKey, code, name);
    return {code, name};
}
std::vector<CString> ClassName(const CAuxBalanceTableWindow&, const CAuxBalance& b)
{
    CString name;
    // The tests run left to right, so a key of 0 or less is never looked up. A failed lookup and a
    // blank name end the same way, and a row therefore always has a visible class.
    if (b.lKey <= 0 || !CGetData::GetEnterClassName(g_lpszMqZwDBName, b.lKey, name) || name.IsEmpty())
        name = "其它";
    return {name};
}
std::vector<CString> DeptName(const CAuxBalanceTableWindow&, const CAuxBalance& b)
{
    CString name;
    CGetData::GetDeptName(g_lpszMqZwDBName, b.lKey, name);
    return {name};
}
// The lines naming no handler show as 其他.
CString HandlerOf(const CAuxBalanceTableWindow& w, LONG key)
{
    // Handler keys are positions counted from 1, not database ids: key 1 is names[0], and with two
    // names key 3 gives an empty string. The lower bound is tested before the cast, since a
    // negative key would turn into a huge unsigned index.
    const std::vector<CString>& names = w.Handlers();
    return key >= 1 && static_cast<std::size_t>(key) <= names.size() ? names[static_cast<std::size_t>(key - 1)]
                                                                     : CString();
}
std::vector<CString> HandlerName(const CAuxBalanceTableWindow& w, const CAuxBalance& b)
{
    const CString name = HandlerOf(w, b.lKey);
    return {name.IsEmpty() ? CString("其他") : name};
}

// A jump from a table of a subject's lines hands over the months and the
// subject, and what its row names: 715 the row's unit, 713 its department,
// 712 its handler by name (the lines naming none as the ledger's 其它, its
// name for them, never the shown 其他), 711 nothing more.
void JumpSubject(CAuxBalanceTableWindow& w, CAssistantJumpConditions& c)
{
    // The other subject jumps call this function first and then add their own field, so whatever
    // every such jump must carry belongs here.
    w.TakeMonths(c);
    c.strSubject = w.m_strSubject;
}
// Works from the key and not from the cell, because the cell may hold the fallback text. A key
// outside the handler list takes the same path as a line without a handler.
void JumpHandler(CAuxBalanceTableWindow& w, LONG key, CAssistantJumpConditions& c)
{
    JumpSubject(w, c);
    const CString name = HandlerOf(w, key);
    c.strSalesman = name.IsEmpty() ? CString(kOtherObjects) : name;
}
// The key is ignored and the name comes from the grid's current row, so the current row must be
// the one being jumped from. Column 1 is 单位名称 in kSubjectLayout.
void JumpUnit(CAuxBalanceTableWindow& w, LONG, CAssistantJumpConditions& c)
{
    JumpSubject(w, c);
    c.strUnit = w.m_grid.GetCellText(w.m_grid.GetCurrentRow(), 1);
}
void JumpNothing(CAuxBalanceTableWindow& w, LONG, CAssistantJumpConditions& c) { JumpSubject(w, c); }
// Passes the department twice, as the name shown in column 0 and as the id in the row's key.
void JumpDept(CAuxBalanceTableWindow& w, LONG key, CAssistantJumpConditions& c)
{
    JumpSubject(w, c);
    c.strDept = w.m_grid.GetCellText(w.m_grid.GetCurrentRow(), 0);
    c.lDeptId = key;
}

// Leaves the query as it is and accepts it, for the tables that cover all objects of a subject.
// OneUnit is the counterpart that can refuse.
bool AnyObject(const CAuxBalanceTableWindow&, CAuxBalanceQuery&) { return true; }
// The leading line break puts the text on the second of two lines. ThreeColumnLeft fills both
// lines, subject above unit.
CString SubjectLeft(const CAuxBalanceTableWindow& w) { return "\n科  目: " + w.m_strSubject; }

// A table of a subject's unit lines: its engine kind, layout, names and
// jump; a row shows when a figure of it is not zero.
constexpr CAuxBalanceTable SubjectTable(const CAuxBalanceKind* pKind, bool bByClass, const CAuxBalanceLayout* pLayout,
                                        std::vector<CString> (*pfnNames)(const CAuxBalanceTableWindow&,
                                                                         const CAuxBalance&),
                                        void (*pfnJump)(CAuxBalanceTableWindow&, LONG, CAssistantJumpConditions&))
{
    // The fields are set by name and those left out keep their defaults, so these tables have no
    // reselect or label callback and no month rows. C++ requires the names to follow the order in
    // which the struct declares them.
    return CAuxBalanceTable{.pKind = pKind,
                            .pLayout = pLayout,
                            .bSubject = true,
                            .bByClass = bByClass,
                            .bAnyFigure = true,
                            .pszMonths = kMonths,
                            .pfnConditions = &AnyObject,
                            .pfnNames = pfnNames,
                            .pfnJump = pfnJump,
                            .pfnPrintLeft = &SubjectLeft,
                            .pfnTemplates = &RegisterTemplates};
}

// This table and the class table read the same engine kind. The bByClass flag sets them apart, and
// with it a row's lKey is taken as a class id by ClassName instead of a unit id by UnitNames.
const CAuxBalanceTable kSubjectTable = SubjectTable(&kUnitBalances, false, &kSubjectLayout, &UnitNames, &JumpUnit);
const CAuxBalanceTable kClassTable = SubjectTable(&kUnitBalances, true, &kClassLayout, &ClassName, &JumpNothing);
const CAuxBalanceTable kPersonTable =
    SubjectTable(&kUnitSalesmanBalances, false, &kPersonLayout, &HandlerName, &JumpHandler);
const CAuxBalanceTable kBranchTable = SubjectTable(&kUnitDeptBalances, false, &kBranchLayout, &DeptName, &JumpDept);

// 709: every account of the unit's lines, each on its own side.
bool OneUnit(const CAuxBalanceTableWindow& w, CAuxBalanceQuery& q)
{
    // The query fields are written before the id is judged, so a false result still leaves them
    // changed. An id of 0 or less means that no unit was found.
    q.objectKind = EAuxKind::Unit;
    q.lObject = w.m_lEnterId;
    return w.m_lEnterId > 0;
}
// The id is stored even when the lookup finds nothing. That replaces the previous unit's id, so
// OneUnit then refuses instead of showing the old unit's figures under the new name.
void ReselectUnit(CAuxBalanceTableWindow& w)
{
    w.m_lEnterId = UnitIdOfName(w.m_strUnitName);
    if (w.m_lEnterId <= 0)
        BookMessage(&w, "没有查到符合条件的单位编号！");
}
void JumpAccount(CAuxBalanceTableWindow& w, LONG, CAssistantJumpConditions& c)
{
    w.TakeMonths(c);
    c.strUnit = w.m_strUnitName;
    // Emptied on purpose: the jump opens the ledger of the whole unit, so neither the row's
    // account nor a subject already in the conditions goes along.
    c.strSubject.Empty();
}
CString UnitLeft(const CAuxBalanceTableWindow& w) { return "\n单  位: " + w.m_strUnitName; }
// Label 1006 carries the unit here, since this table has no subject. The currency and
// quantity-unit labels, 1008 and 1011, get an empty string.
CString UnitLabel(const CAuxBalanceTableWindow& w, UINT nID)
{
    return nID == 1006 ? "单  位: " + w.m_strUnitName : nID == 1007 ? w.MonthsText()
                                                                    : CString();
}
// The rows are accounts, not units, which is why bSubject stays unset and the key columns are the
// account's code and name. The unit enters through OneUnit and is looked up again by ReselectUnit.
const CAuxBalanceTable kUnitTable{.pKind = &kUnitAccountBalances,
                                  .pLayout = &kUnitLayout,
                                  .bAnyFigure = true,
                                  .pszMonths = kMonths,
                                  .pfnConditions = &OneUnit,
                                  .pfnJump = &JumpAccount,
                                  .pfnReselect = &ReselectUnit,
                                  .pfnPrintLeft = &UnitLeft,
                                  .pfnLabel = &UnitLabel,
                                  .pfnTemplates = &RegisterTemplates};

// 710: one subject and unit month by month over the range, every month
// shown, moved or not.
bool OneUnitInRange(const CAuxBalanceTableWindow& w, CAuxBalanceQuery& q)
{
    // OneUnit stands first because it also fills the query. The range must start at month 1 or
    // later and not run backwards: 3 to 3 passes, 0 to 4 and 5 to 3 are refused. No upper limit is
    // tested here.
    return OneUnit(w, q) && w.m_nFirst >= 1 && w.m_nLast >= w.m_nFirst;
}
// Unlike ReselectUnit it shows no message when the name is unknown. The id of 0 or less is then
// turned down by OneUnitInRange.
void FindUnit(CAuxBalanceTableWindow& w) { w.m_lEnterId = UnitIdOfName(w.m_strUnitName); }
bool MonthRowsShown(CAuxBalanceTableWindow& w)
{
    // A row count of 1 still means no data, as the heading row is counted too.
    if (w.m_grid.GetRowCount() <= 1) {
        BookMessage(&w, "没有记录，不能查明细!");
        return false;
    }
    return true;
}
// The row's key is not used, so every month row opens the ledger with the same conditions.
void JumpMonths(CAuxBalanceTableWindow& w, LONG, CAssistantJumpConditions& c)
{
    JumpSubject(w, c);
    c.strUnit = w.m_strUnitName;
}
CString ThreeColumnLeft(const CAuxBalanceTableWindow& w)
{
    return "科  目: " + w.m_strSubject + "\n单  位: " + w.m_strUnitName;
}
// The unit goes to 1009 because 1006 holds the subject caption in template 710. An id not listed
// gets an empty string.
CString ThreeColumnLabel(const CAuxBalanceTableWindow& w, UINT nID)
{
    return nID == 1009   ? "单  位: " + w.m_strUnitName
           : nID == 1007 ? w.MonthsText()
           : nID == 1008 ? w.m_strCurrency
           : nID == 1011 ? w.m_strUnit
                         : CString();
}
// bAnyFigure is left unset, unlike in the other tables, because a month without any figure must
// still have its row; bMonths and bEveryMonth ask for those rows. No key layout is given either,
// as a row stands for a month and not for an object.
const CAuxBalanceTable k3ColumnTable{.pKind = &kUnitBalances,
                                     .bSubject = true,
                                     .pszMonths = kMonths,
                                     .pfnConditions = &OneUnitInRange,
                                     .pfnJump = &JumpMonths,
                                     .pfnReselect = &FindUnit,
                                     .pfnPrintLeft = &ThreeColumnLeft,
                                     .pfnLabel = &ThreeColumnLabel,
                                     .bMonths = true,
                                     .bEveryMonth = true,
                                     .pfnChosen = &MonthRowsShown,
                                     .pfnTemplates = &RegisterTemplates};

// 714: unit and project pairs of a subject, grouped by unit or by project
// (combo 10000), each group with its 小计, then the 合计; the balance
// filter on the pairs, the subtotals and the total summing the pairs shown.
// A pair row jumps with its unit.

// The project class of a subject's accounts (their ProjCodes row).
CString ProjectClassOf(const std::vector<LONG>& accounts)
{
    // Joins the ids into a list for the IN clause: accounts 12 and 15 give "12, 15". They are
    // formatted from numbers, so they need no quoting.
    CString ids;
    for (LONG id : accounts) {
        CString one;
        one.Format("%s%ld", ids.IsEmpty() ? "" : ", ", static_cast<long>(id));
        ids += one;
    }
    std::string cls;
    // Without accounts the clause would read IN (), which is not valid SQL, so the query is
    // skipped and the class stays empty. Sorting by lId fixes which row comes first when several
    // accounts have one.
    if (!ids.IsEmpty())
        MqCwQueryText(g_pDB, "SELECT sItemId FROM ProjCodes WHERE lId > 0 AND lCodeId IN (" + ids + ") ORDER BY lId",
                      cls);
    return cls.c_str();
}

// Walks the pairs once, writing each one and closing a group with its subtotal when the next pair
// belongs to another. It depends on pairs of a group being adjacent. The units list runs parallel
// to the rows written: every WriteBalanceRow call needs exactly one push_back after it, or later
// rows would jump with the wrong unit.
void ProjectRows(CAuxBalanceTableWindow& w, const CAuxBalanceQuery& q, std::vector<CAuxBalance>& rows,
                 const CAuxBalance& total, std::vector<LONG>& units)
{
    const bool byProject = w.m_nGrouping == 1;
    // Only grouping by project sorts; grouping by unit relies on the rows arriving with each
    // unit's pairs together. As unit and project, the pairs (1,7), (1,9), (2,7) become (1,7),
    // (2,7), (1,9), so project 7 gets one subtotal over two rows instead of two separate ones.
    if (byProject)
        std::stable_sort(rows.begin(), rows.end(), [](const CAuxBalance& a, const CAuxBalance& b) {
            return a.lKey2 != b.lKey2 ? a.lKey2 < b.lKey2 : a.lKey < b.lKey;
        });
    // Looked up once before the loop, since one project class serves all rows. An item id is
    // resolved within this class by projectName.
    const CString cls = ProjectClassOf(q.accounts);
    auto unitName = [](LONG id) {
        CString c, n;
        CGetData::GetUnitCodeName(g_lpszMqZwDBName, id, c, n);
        return n;
    };
    auto projectName = [&](LONG id) {
        CString n;
        CGetData::GetItemName(g_lpszMqZwDBName, cls, id, n);
        return n;
    };
    const CAuxBalanceLayout& layout = w.Layout();
    const int kind = w.LayoutKind();
    CAuxBalance sub;
    for (std::size_t i = 0; i < rows.size(); ++i) {
        const CAuxBalance& b = rows[i];
        const LONG group = byProject ? b.lKey2 : b.lKey;
        // The group's name always fills the first column and the other half of the pair the
        // second, matching the headings of the layout for the chosen grouping.
        const CString groupName = byProject ? projectName(b.lKey2) : unitName(b.lKey);
        const CString member = byProject ? unitName(b.lKey) : projectName(b.lKey2);
        WriteBalanceRow(w.m_grid, layout, kind, {groupName, member}, b, false);
        units.push_back(b.lKey);
        AuxBalanceAdd(sub, b);  // the layouts show no cumulative figures
        // The end test comes first, so rows[i + 1] is never read past the last element. With
        // groups 7, 7, 9 this is true at index 1, where the key changes, and at index 2, where the
        // list ends.
        const bool last = i + 1 == rows.size() || (byProject ? rows[i + 1].lKey2 : rows[i + 1].lKey) != group;
        if (last) {
            WriteBalanceRow(w.m_grid, layout, kind, {groupName, CString("小计")}, sub, true);
            // A 0 keeps the list in step with the grid for a row that stands for no single unit.
            units.push_back(0);
            // Starts the next group from zero; otherwise each subtotal would include the groups
            // before it.
            sub = CAuxBalance();
        }
    }
    // The total comes ready from the caller and is not added up here. An empty result gets no
    // total row, so the grid gains nothing.
    if (!rows.empty()) {
        WriteBalanceRow(w.m_grid, layout, kind, {CString(), CString(kTotal)}, total, true);
        units.push_back(0);
    }
}
// Looks the name up from the unit id instead of reading a cell, because the unit's column moves
// with the grouping: it is column 0 by unit and column 1 by project.
void JumpPairUnit(CAuxBalanceTableWindow& w, LONG unit, CAssistantJumpConditions& c)
{
    JumpSubject(w, c);
    CString code, name;
    CGetData::GetUnitCodeName(g_lpszMqZwDBName, unit, code, name);
    c.strUnit = name;
}
// pLayout goes with grouping 0 and pSecondLayout with grouping 1, in the order of
// kProjectGroupings, and nGroupings must equal that array's length. No pfnNames is set, since
// ProjectRows finds the names itself.
const CAuxBalanceTable kProjectTable{.pKind = &kUnitProjectBalances,
                                     .pLayout = &kByUnitLayout,
                                     .bSubject = true,
                                     .bAnyFigure = true,
                                     .pszMonths = kMonths,
                                     .pfnConditions = &AnyObject,
                                     .pfnJump = &JumpPairUnit,
                                     .pfnPrintLeft = &SubjectLeft,
                                     .pfnTemplates = &RegisterTemplates,
                                     .ppszGroupings = kProjectGroupings,
                                     .nGroupings = 2,
                                     .pSecondLayout = &kByProjectLayout,
                                     .pfnRows = &ProjectRows,
                                     .bFindSubject = true,
                                     .bChosenByKey = true};

void RegisterTemplates()
{
    // Every descriptor names this function, so it can be called for each table, and the guard lets
    // only the first call register. A lambda expression has a type of its own, so this call shares
    // its argument type with no other.
    if (!mx::FirstCall([] {}))
        return;
    // Shared by the tables that choose a subject. Template 709 leaves out combo 2206 and words
    // label 1006 as the unit, because it has no subject to pick.
    const std::vector<CAuxTemplateCombo> subject = {{2206, 60, 74, 150}, {2201, 470, 74, 80}};
    const CAuxTemplateLabel subjectLabel{1006, "科  目:", 24, 76};
    // The template numbers repeat those in the frame rows above, such as 715 in kSubjectRow.
    // Change a number in both places, or the row and its template no longer belong together.
    RegisterBalanceTemplate(715, "单位往来_科目余额表", subject, {subjectLabel}, 305, "科 目 余 额 表", 41);
    RegisterBalanceTemplate(709, "单位往来_单位余额表(详细)", {{2201, 470, 74, 80}}, {{1006, "单  位:", 24, 76}}, 305,
                            "单 位 余 额 表", 41);
    RegisterBalanceTemplate(711, "单位往来_分类余额表", subject, {subjectLabel}, 305, "分 类 余 额 表", 41);
    RegisterBalanceTemplate(713, "单位往来_部门余额表", subject, {subjectLabel}, 305, "部 门 余 额 表", 41);
    RegisterBalanceTemplate(712, "单位往来_业务员余额表", subject, {subjectLabel}, 305, "业 务 员 余 额 表", 41);
    // Label 1009 is registered without text; ThreeColumnLabel supplies the unit's name.
    RegisterBalanceTemplate(710, "单位往来_三栏式余额表", subject, {subjectLabel, {1009, "", 24, 62}}, 305,
                            "三栏式余额表", 41);
    RegisterBalanceTemplate(714, "单位往来_项目余额表", {{2206, 60, 74, 150}, {10000, 240, 74, 80}, {2201, 470, 74, 80}},
                            {subjectLabel}, 305, "项 目 余 额 表", 41);
}

}  // namespace

const CAuxQueryRow kUnitRemainSubjectQuery =
    SubjectBalanceQuery(707, "单位往来_科目余额表", kSubjects, "没有涉及单位往来的科目！");
const CAuxQueryRow kUnitRemainClassQuery =
    SubjectBalanceQuery(706, "单位往来_分类余额表", kSubjects, "没有涉及单位往来的科目！");
// The subject must be kept by both unit and department, so this row has a list of its own instead
// of kSubjects.
const CAuxQueryRow kUnitRemainBranchQuery =
    SubjectBalanceQuery(705, "单位往来_部门余额表", AuxAccountsText<" AND lId>0 ORDER BY sCode", EAuxKind::Unit, EAuxKind::Dept>,
                        "没有符合条件的科目!");
const CAuxQueryRow kUnitRemainPersonQuery =
    SubjectBalanceQuery(704, "单位往来_业务员余额表", kSubjects, "没有符合条件的科目!");
const CAuxQueryRow kUnitRemainProjectQuery =
    SubjectBalanceQuery(703, "单位往来_项目余额表", kProjectSubjects, "没有符合条件的科目!");
// Built by a lambda called at once, so that the unit fields can be set by name after the
// positional ones while the row itself stays const. It asks for a subject and a unit, and has no
// balance filter because every month is shown.
const CAuxQueryRow kUnitRemain3ColumnQuery = [] {
    CAuxQueryRow r{702, "单位往来_三栏式余额表", kSubjects, "没有符合条件的科目!", false, nullptr, nullptr, true,
                   "包含未记帐凭证"};
    r.bUnit = true;
    r.pszUnitEmpty = "单位不能为空";
    r.pszUnitUnknown = "非法的单位";
    return r;
}();
// The two null pointers stand where the other rows give a subject list and its empty message: this
// table asks for a unit only. Unlike the three-column row it turns the balance filter on.
const CAuxQueryRow kUnitRemainUnitQuery = [] {
    CAuxQueryRow r{708, "单位往来_单位余额表", nullptr, nullptr, false, nullptr, nullptr, true, "包含未记帐凭证"};
    r.bUnit = true;
    r.pszUnitEmpty = "单位不能为空!";
    r.pszUnitUnknown = "非法的单位!";
    r.bBalanceFilter = true;
    return r;
}();

// ---- the tables of a subject's unit lines, of one unit's accounts, of its months ----

CUnitRemainSubjectResultDlg::CUnitRemainSubjectResultDlg(CWnd* pParent)
    : CAuxBalanceTableWindow(kSubjectRow, kUnitRemainSubjectQuery, kSubjectTable, pParent)
{
}
CUnitRemainSubjectResultDlg::~CUnitRemainSubjectResultDlg() = default;

// The three constants passed to the base must describe the same table. The compiler cannot catch a
// mix-up, as each kind of row has one type for all the windows.
CUnitRemainClassResultDlg::CUnitRemainClassResultDlg(CWnd* pParent)
    : CAuxBalanceTableWindow(kClassRow, kUnitRemainClassQuery, kClassTable, pParent)
{
}
CUnitRemainClassResultDlg::~CUnitRemainClassResultDlg() = default;

CUnitRemainPersonResultDlg::CUnitRemainPersonResultDlg(CWnd* pParent)
    : CAuxBalanceTableWindow(kPersonRow, kUnitRemainPersonQuery, kPersonTable, pParent)
{
}
CUnitRemainPersonResultDlg::~CUnitRemainPersonResultDlg() = default;

CUnitRemainBranchResultDlg::CUnitRemainBranchResultDlg(CWnd* pParent)
    : CAuxBalanceTableWindow(kBranchRow, kUnitRemainBranchQuery, kBranchTable, pParent)
{
}
CUnitRemainBranchResultDlg::~CUnitRemainBranchResultDlg() = default;

CUnitRemainUnitResultDlg::CUnitRemainUnitResultDlg(CWnd* pParent)
    : CAuxBalanceTableWindow(kUnitRow, kUnitRemainUnitQuery, kUnitTable, pParent)
{
}
CUnitRemainUnitResultDlg::~CUnitRemainUnitResultDlg() = default;

CUnitRemain3ColumnResultDlg::CUnitRemain3ColumnResultDlg(CWnd* pParent)
    : CAuxBalanceTableWindow(k3ColumnRow, kUnitRemain3ColumnQuery, k3ColumnTable, pParent)
{
}
CUnitRemain3ColumnResultDlg::~CUnitRemain3ColumnResultDlg() = default;

// ---- 单位往来_项目余额表 ----

CUnitRemainProjectResultDlg::CUnitRemainProjectResultDlg(CWnd* pParent)
    : CAuxBalanceTableWindow(kProjectRow, kUnitRemainProjectQuery, kProjectTable, pParent)
{
}
CUnitRemainProjectResultDlg::~CUnitRemainProjectResultDlg() = default;

// ---- the navigator's runners and the jumps into these windows ----

namespace {

// Objects in one source file are initialized in the order of their definition, so keeping the
// registrars last means that the rows and descriptors used by the window constructors are ready
// before any window class is registered.
const CAuxWindowRegistrar<CUnitRemainSubjectResultDlg, &g_pUnitRemainSubjectResultDlg> g_subject(W::UnitRemainSubject);
const CAuxWindowRegistrar<CUnitRemainUnitResultDlg, &g_pUnitRemainUnitResultDlg> g_unit(W::UnitRemainUnit);
const CAuxWindowRegistrar<CUnitRemainPersonResultDlg, &g_pUnitRemainPersonResultDlg> g_person(W::UnitRemainPerson);
const CAuxWindowRegistrar<CUnitRemainProjectResultDlg, &g_pUnitRemainProjectResultDlg> g_project(W::UnitRemainProject);
const CAuxWindowRegistrar<CUnitRemain3ColumnResultDlg, &g_pUnitRemain3ColumnResultDlg> g_3column(W::UnitRemain3Column);
const CAuxWindowRegistrar<CUnitRemainClassResultDlg, &g_pUnitRemainClassResultDlg> g_class(W::UnitRemainClass);
const CAuxWindowRegistrar<CUnitRemainBranchResultDlg, &g_pUnitRemainBranchResultDlg> g_branch(W::UnitRemainBranch);

}  // namespace

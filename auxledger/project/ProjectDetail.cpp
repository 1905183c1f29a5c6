// The project detail ledgers' rows: frame, condition dialog, engine kind,
// key columns, the row's own conditions (the class and the item, the
// accounts linked to the class), print and painted texts; their templates,
// runners and jumps.
#include "ProjectDetail.h"

#include <algorithm>
#include <cstdlib>
#include <set>

#include "AuxKinds.h"
#include "AssistantWindows.h"
#include "AuxFindDlg.h"
#include "AuxLists.h"
#include "AuxToolBars.h"
#include "AuxWindowRegistrar.h"
#include "BaseCommands.h"
#include "BookWindows.h"
#include "GetData.h"
#include "MqCwDB.h"
#include "MxbaseGlobals.h"
#include "MxOnce.h"
#include "ProjectData.h"
#include "UiResource.h"

using namespace mx::assistant;

// These pointers start null. Their addresses are template arguments of the registrars at the end,
// so they must stay variables with static storage at namespace scope.
CProjectDetail3ColumnResultDlg* g_pProjectDetail3ColumnResultDlg = nullptr;
CProjectDetailSubjectResultDlg* g_pProjectDetailSubjectResultDlg = nullptr;
CProjectDetailProjectResultDlg* g_pProjectDetailProjectResultDlg = nullptr;
CProjectDetailBranchResultDlg* g_pProjectDetailBranchResultDlg = nullptr;
CProjectDetailMultiResultDlg* g_pProjectDetailMultiResultDlg = nullptr;

namespace {

// Declared early because the exported condition row below is defined outside the unnamed namespace
// and calls it before its body appears. It runs during start-up initialisation, so it may use only
// constants such as the constexpr texts, not objects of this unit that are initialised later.
CAuxQueryRow ProjectQueryRow();

}  // namespace

// 项目明细帐 and 项目总帐's conditions: class, project, the account range, an
// optional department, months.
const CAuxQueryRow kProjectDetailProjectQuery = ProjectQueryRow();

namespace {

using W = AssistantWindow;

const CAuxLabel kLabels[] = {{1006}, {1007}, {1008}, {1009}, {1011}};
constexpr char kMonths[] = "月份: %4d.%d--%4d.%d";
constexpr const char* kProjectSubjects = AuxAccountsText<" AND lId>0 ORDER BY sCode", EAuxKind::Project>;
constexpr char kNoSubject[] = "没有查到符合要求的科目编号。";
constexpr char kNoItem[] = "该项目大类下没有该项目.";

// Builds the part the condition rows share. With a subject, the account list and its "not found"
// text go to the subject field. Without one, both stay null and the project accounts become the
// filter of the account range instead. The row keeps the plain text pointers, so the texts passed
// in must have static storage.
CAuxQueryRow ProjectQuery(UINT id, const char* caption, bool subject, bool project,
                          const char* subjects = kProjectSubjects)
{
    CAuxQueryRow row{id, caption, subject ? subjects : nullptr, subject ? kNoSubject : nullptr, false,
                     nullptr, nullptr, true, "包括未记帐凭证"};
    row.bProject = project;
    if (!subject)
        row.pszRangeFilter = kProjectSubjects;
    return row;
}
// An optional department: empty is every one.
CAuxQueryRow AnyDept(CAuxQueryRow row)
{
    // Works on a copy and returns it, so it can wrap any row, as Multi does around it for row 561.
    row.bDept = true;
    row.pszDeptUnknown = "没有该部门的记录！";
    return row;
}
CAuxQueryRow Multi(CAuxQueryRow row)
{
    // The subject of this row is a parent account. The accounts that are finally read come from
    // ItemBelowParent, which keeps those the chosen class links.
    row.bParentSubjects = true;
    row.parentKind = EAuxKind::Project;
    row.bAnalysisMode = true;
    return row;
}
CAuxQueryRow ProjectQueryRow() { return AnyDept(ProjectQuery(559, "项目明细帐", false, true)); }
const CAuxQueryRow k3ColumnQuery = ProjectQuery(562, "项目三栏式明细帐", true, true);
const CAuxQueryRow kSubjectQuery = ProjectQuery(558, "项目管理_科目明细帐", true, false);

// A reference, not a copy: the address handed to kProjectLedger is that of the exported row, so
// the ledger and the other users of row 559 share one object.
const CAuxQueryRow& kProjectQuery = kProjectDetailProjectQuery;
// The account list is asked for with both kinds, department and project, because this ledger
// groups the lines by both. The other rows use the plain project list.
const CAuxQueryRow kBranchQuery =
    AnyDept(ProjectQuery(560, "部门项目明细帐", true, false, AuxAccountsText<" AND lId>0 ORDER BY sCode", EAuxKind::Dept, EAuxKind::Project>));
const CAuxQueryRow kMultiQuery = Multi(AnyDept(ProjectQuery(561, "项目多栏明细帐", true, true)));

// Fills in what all five windows have in common and leaves the caption, template, title, fixed
// columns, jump target and toolbar to the caller. The bar and its button count are separate
// defaults: a caller that passes another bar must pass its count too, or the count of
// kAuxDetailBar would be used with it. The values are positional, so their order must follow the
// members of CAuxLedgerRow and CBookRow, and the 5 must stay the number of entries in kLabels.
CAuxLedgerRow Frame(const char* caption, UINT nTemplate, const char* title, LONG fixed, W target,
                    const CToolBarInfo* bar = kAuxDetailBar, int nBar = AuxBarCount(kAuxDetailBar))
{
    return CAuxLedgerRow{
        CBookRow{caption, nTemplate, ERight::ProjectDetailLedger, bar, nBar, nullptr, 0, 0, 8001, 0, false,
                 nullptr, 0},
        192,
        kLabels,
        5,
        1010,
        title,
        fixed,
        true,
        nullptr,
        nullptr,
        2,
        nullptr,
        ID_MXCMD_LEDGER,
        target,
        ERight::ProjectGeneralLedger,
        32,
        700};
}

// The window holds the class as one text with the code in front; only the code part is used in the
// catalogue reads.
CString ClassCode(const CAuxDetailWindow& w)
{
    CString code;
    CGetData::GetCode_Separator(w.m_strItemClass, code);
    return code;
}

// The accounts of the query that the class links in ProjCodes (the subject
// itself always): lines of an account of another class are not the class's.
bool LinkedAccounts(const CString& classCode, CAuxDetailQuery& q, LONG lSubject)
{
    // Narrows q.accounts in place. With accounts 10, 11, 12, links to 11 only and subject 10, the
    // accounts 10 and 11 remain; with 0 as subject only 11 remains. A failed read and an empty
    // remainder both return false, without a message, and the ledger conditions stop there.
    std::set<LONG> linked;
    if (!ClassAccounts(classCode, linked))
        return false;
    std::erase_if(q.accounts, [&](LONG id) { return id != lSubject && !linked.count(id); });
    return !q.accounts.empty();
}

LONG SubjectId(const CAuxDetailWindow& w)
{
    // The id is looked up from the code in the window's text at each call, so it follows a subject
    // that has been changed since the last fill.
    CString code;
    CGetData::GetCode_Separator(w.m_strSubject, code);
    return QueryLong("SELECT lId FROM Code WHERE sCode = " + CMqCwDB::SQLQuote(code));
}

// The department of the conditions, when one is named.
bool Dept(CAuxDetailWindow& w, CAuxDetailQuery& q)
{
    // Zero means no department limit. It is set before anything else so that a department already
    // in q cannot survive when the name is now empty.
    q.lDept = 0;
    if (w.m_strDept.IsEmpty())
        return true;
    q.lDept = DeptIdOfName(w.m_strDept);
    // An id of zero or less means the name was not found. The fill is stopped with a message
    // instead of going on with 0, which would show all departments under a wrong heading.
    if (q.lDept <= 0) {
        BookMessage(&w, "没有该部门的记录！");
        return false;
    }
    return true;
}
// The class of the conditions and its item by name, found at each fill (a
// jump names the item by its name); a name not in the class shows nothing.
bool OneItem(CAuxDetailWindow& w, CAuxDetailQuery& q)
{
    const CString code = ClassCode(w);
    // The id is also stored in the window, and on failure it stays there as zero or less while q
    // is left untouched.
    w.m_lItemId = ProjectIdOfName(code, w.m_strProject);
    if (w.m_lItemId <= 0) {
        BookMessage(&w, kNoItem);
        return false;
    }
    // The class is set together with the item. The conditions below read q.itemClass straight
    // after a successful call and rely on it having a value.
    q.itemClass = code;
    q.lItem = w.m_lItemId;
    return true;
}
bool ItemOnSubject(CAuxDetailWindow& w, CAuxDetailQuery& q)
{
    // The subject's own id is passed on, so the subject stays in the accounts even when only
    // accounts below it are linked to the class. The fallback in value_or is not reached, since
    // OneItem has set the class by then.
    return OneItem(w, q) && LinkedAccounts(q.itemClass.value_or(CString()), q, SubjectId(w));
}
// One item over the chosen accounts of the class (every one when none is chosen).
bool ItemInRange(CAuxDetailWindow& w, CAuxDetailQuery& q)
{
    // The order matters: q.itemClass may be dereferenced only after OneItem has succeeded. There
    // is no single subject here, so 0 is passed and an account needs a link to remain.
    if (!OneItem(w, q) || !LinkedAccounts(*q.itemClass, q, 0))
        return false;
    // The chosen range can only narrow the linked accounts, never add to them. With links to 11
    // and 12 and a range of 12 and 13, only 12 is left. An empty range leaves the linked accounts
    // as they are.
    if (!w.m_subjectRange.empty())
        std::erase_if(q.accounts, [&](LONG id) {
            return std::find(w.m_subjectRange.begin(), w.m_subjectRange.end(), id) == w.m_subjectRange.end();
        });
    // An empty account set ends the fill before the department is looked up, so no department
    // message appears in that case.
    return !q.accounts.empty() && Dept(w, q);
}
// Every item of the subject's class: the class the subject is linked to.
bool ClassOfSubject(CAuxDetailWindow& w, CAuxDetailQuery& q)
{
    // No class is chosen in this ledger's conditions. It is taken from the first link of the
    // subject, and the accounts are then limited to that class. q.lItem is not set, so the lines
    // of every item can come through.
    const LONG subject = SubjectId(w);
    const CString code = ClassOfAccount(subject);
    // The code is empty both when the subject has no link and when the read failed; the same
    // message covers both.
    if (code.IsEmpty()) {
        BookMessage(&w, kNoSubject);
        return false;
    }
    q.itemClass = code;
    return LinkedAccounts(code, q, subject);
}

// The class comes first, so a subject without a class is reported before an unknown department.
bool DeptsOfSubject(CAuxDetailWindow& w, CAuxDetailQuery& q) { return ClassOfSubject(w, q) && Dept(w, q); }
// The item on the accounts below the parent that the class links, of the department when named.
bool ItemBelowParent(CAuxDetailWindow& w, CAuxDetailQuery& q)
{
    // With 0 as the subject, the parent account gets no exception: it stays only if the class
    // links it itself. This differs from ItemOnSubject, where the chosen account is always kept.
    return OneItem(w, q) && LinkedAccounts(*q.itemClass, q, 0) && Dept(w, q);
}

// The arguments go through a variable argument list, hence the explicit GetString calls. The
// format must hold exactly two %s.
CString Two(const char* format, const CString& a, const CString& b)
{
    CString s;
    s.Format(format, a.GetString(), b.GetString());
    return s;
}
CString SubjectAndItem(const CAuxDetailWindow& w) { return Two("科  目：%s\n项  目：%s", w.m_strSubject, w.m_strProject); }
// The leading line break puts the account on the second line, where the two-line texts have the
// project.
CString SubjectOnly(const CAuxDetailWindow& w) { return "\n科目：" + w.m_strSubject; }
CString ClassAndItem(const CAuxDetailWindow& w) { return Two("项目大类：%s\n项  目：%s", w.m_strItemClass, w.m_strProject); }

// The painted labels: 1007 the months, 1009 the project.
CString Labels(const CAuxDetailWindow& w, UINT nID)
{
    CString s;
    // Both ends take the year of the login date, so a range lies within one year. Months 1 to 3 in
    // 2024 give "月份: 2024.1--2024.3".
    if (nID == 1007)
        s.Format(kMonths, g_tmLogonTime.wYear, w.m_nFirst, g_tmLogonTime.wYear, w.m_nLast);
    else if (nID == 1009 && !w.m_strProject.IsEmpty())
        s = "项  目: " + w.m_strProject;
    // Other label numbers, and 1009 without a project, give an empty text.
    return s;
}

// Each level names its key, the text of its opening row and the text of its subtotal row; a null
// text stands for no such row. The month-by-month ledgers therefore have an opening text but no
// subtotal text, while 科目明细帐 has both.
const CAuxGroupLevel kItemMonths[] = {{EAuxGroupKey::Project, "项目期初", nullptr}};
const CAuxGroupLevel kByItem[] = {{EAuxGroupKey::Project, "项目期初", "项目小计"}};
const CAuxGroupLevel kAccountMonths[] = {{EAuxGroupKey::Account, "项目期初", nullptr}};
const CAuxKeyColumnOf kItemColumn[] = {{"项目", 110, 0}};
const CAuxKeyColumnOf kAccountColumn[] = {{"科目", 150, 0}};

// Joins a frame, its condition row and the engine's grouping, and sets the label painter all five
// share. The ledger keeps pointers to the query, levels and key columns, so these must be objects
// that live as long as the program.
CAuxDetailLedger Ledger(CAuxLedgerRow frame, const CAuxQueryRow* query, CAuxDetailKind kind,
                        const CAuxKeyColumnOf* keys, int nKeys, bool subject)
{
    // The values are positional and must follow the member order of CAuxDetailLedger. Whatever
    // differs from these defaults is set afterwards by the ledger that needs it.
    CAuxDetailLedger l{frame, query, kind, EAuxKind::Project, keys, nKeys, subject, false, false, false, kMonths,
                       EAuxPrintLeft::Subject};
    l.pfnLabel = &Labels;
    return l;
}

// The ledgers are built inside a lambda called on the spot, so that the fields after the shared
// ones can be set before the object becomes const. This one needs a subject and an item, which
// ItemOnSubject resolves in turn.
const CAuxDetailLedger k3ColumnLedger = [] {
    CAuxDetailLedger l = Ledger(Frame("项目管理_三栏明细帐", 902, "项目明细帐", 3, W::ProjectRemain3Column),
                                &k3ColumnQuery,
                                {.pLevels = kItemMonths, .nLevels = 1, .bMonthRows = true, .bAlwaysOpening = false, .pszTotal = nullptr, .bTotalYearToDate = false, .bSubtotalOpenings = true},
                                nullptr, 0, true);
    l.pfnConditions = &ItemOnSubject;
    l.pfnPrintLeft = &SubjectAndItem;
    return l;
}();

// The conditions name no project. The class follows from the subject, the projects become the
// groups, and the find command looks for a project among them.
const CAuxDetailLedger kSubjectLedger = [] {
    CAuxDetailLedger l = Ledger(Frame("项目管理_科目明细帐", 906, "科目明细帐", 4, W::ProjectRemainSubject,
                                      kAuxDetailFindBar, AuxBarCount(kAuxDetailFindBar)),
                                &kSubjectQuery,
                                {.pLevels = kByItem, .nLevels = 1, .bMonthRows = false, .bAlwaysOpening = false, .pszTotal = "合计", .bTotalYearToDate = false, .bSubtotalOpenings = true},
                                kItemColumn, 1, true);
    l.pfnConditions = &ClassOfSubject;
    l.pfnPrintLeft = &SubjectOnly;
    l.frame.pFind = &kProjectFind;  // a project of the subject's class
    l.frame.pszNotFound = "没有符合条件的记录!";
    return l;
}();

// The last argument is false because row 559 asks for no single subject. The accounts come from
// ItemInRange instead, and the account takes the place of the project as group and key column.
const CAuxDetailLedger kProjectLedger = [] {
    CAuxDetailLedger l = Ledger(Frame("项目管理_项目明细帐", 905, "项目明细帐", 4, W::ProjectRemainProject,
                                      kAuxDetailSwitchBar, AuxBarCount(kAuxDetailSwitchBar)),
                                &kProjectQuery,
                                {.pLevels = kAccountMonths, .nLevels = 1, .bMonthRows = true, .bAlwaysOpening = false, .pszTotal = "合计", .bTotalYearToDate = false, .bSubtotalOpenings = true, .bTotalMoneyOnly = true},
                                kAccountColumn, 1, false);
    l.pfnConditions = &ItemInRange;
    l.pfnPrintLeft = &ClassAndItem;
    l.nSubjectNames = 0;  // codes first
    l.frame.pFind = &kBranchSubjectFind;
    l.frame.pszNotFound = "没有该科目的记录！";
    return l;
}();

// The order of the entries is the nesting: the department outside, the project inside. Only the
// inner level has an opening text, since an opening belongs to one pair of department and project.
// The key columns below must list the same keys in the same order.
const CAuxGroupLevel kDeptItem[] = {{EAuxGroupKey::Dept, nullptr, "部门小结"},
                                    {EAuxGroupKey::Project, "期初", "项目小结"}};
const CAuxGroupLevel kItemDept[] = {{EAuxGroupKey::Project, nullptr, "项目小结"},
                                    {EAuxGroupKey::Dept, "期初", "部门小结"}};
const CAuxKeyColumnOf kDeptItemColumns[] = {{"部门", 100, 0}, {"项目", 100, 1}};
const CAuxKeyColumnOf kItemDeptColumns[] = {{"项目", 100, 0}, {"部门", 100, 1}};
// The second arrangement of kBranchLedger. Apart from the levels it repeats the kind given there,
// so a change to totals or openings has to be made in both places.
const CAuxDetailKind kItemDeptKind{.pLevels = kItemDept, .nLevels = 2, .bMonthRows = false, .bAlwaysOpening = false, .pszTotal = "合计", .bTotalYearToDate = false, .bSubtotalOpenings = true};
// The order of the names matters: the first matches the ledger's own levels, the second the
// regrouped kind.
const char* const kArrangements[] = {"按部门查询", "按项目查询"};

const CAuxDetailLedger kBranchLedger = [] {
    CAuxDetailLedger l = Ledger(Frame("项目管理_部门明细帐", 903, "部门项目明细帐", 4, W::ProjectRemainBranch,
                                      kAuxDetailFindBar, AuxBarCount(kAuxDetailFindBar)),
                                &kBranchQuery,
                                {.pLevels = kDeptItem, .nLevels = 2, .bMonthRows = false, .bAlwaysOpening = false, .pszTotal = "合计", .bTotalYearToDate = false, .bSubtotalOpenings = true},
                                kDeptItemColumns, 2, true);
    // The lines must carry a department besides the project, or the department level would have
    // nothing to group by.
    l.alsoKinds = {EAuxKind::Dept};
    l.pfnConditions = &DeptsOfSubject;
    l.pfnPrintLeft = &SubjectOnly;
    // The three fields belong together: the names to choose from, the levels of the second
    // arrangement and its key columns. kItemDept and kItemDeptColumns swap the keys in the same
    // way, which keeps headings and groups in step.
    l.ppGroupings = kArrangements;
    l.pRegrouped = &kItemDeptKind;
    l.pRegroupedKeys = kItemDeptColumns;
    // The department's name against column 2 in both arrangements.
    l.frame.pFind = &kBranchFind;
    l.frame.pszNotFound = "没有该部门的记录！";
    return l;
}();

const CAuxDetailLedger kMultiLedger = [] {
    CAuxDetailLedger l = Ledger(Frame("项目管理_多栏明细帐", 904, "项目多栏明细帐", 3, W::ProjectRemain3Column, kAuxVoucherBar,
                                      AuxBarCount(kAuxVoucherBar)),
                                &kMultiQuery,
                                {.pLevels = kItemMonths, .nLevels = 1, .bMonthRows = true, .bAlwaysOpening = false, .pszTotal = nullptr, .bTotalYearToDate = false, .bSubtotalOpenings = true},
                                nullptr, 0, true);
    // Frame has set the jump command to the general ledger; zero takes it away again, so the
    // target passed above is not offered from this window.
    l.frame.nJumpCommand = 0;
    // Turns on the spread over the sub-accounts, to go with bAnalysisMode in condition row 561.
    // ItemBelowParent supplies the accounts to spread over.
    l.bAnalysis = true;
    l.pfnConditions = &ItemBelowParent;
    l.pfnPrintLeft = &SubjectAndItem;
    return l;
}();

void RegisterTemplates()
{
    // All five windows hand this function to their base, so whichever is built first registers all
    // the templates and later calls return at once.
    if (!mx::FirstCall([] {}))
        return;
    // The number of entries in each array is written out again in the template rows below: 2 for
    // subject, 1 for layoutOnly and 3 for grouping. Adding a combo means changing both.
    const CAuxTemplateCombo subject[] = {{2206, 40, 58, 150}, {2201, 470, 74, 80}};
    const CAuxTemplateCombo layoutOnly[] = {{2201, 470, 74, 80}};
    const CAuxTemplateCombo grouping[] = {{2206, 40, 58, 150}, {10000, 200, 58, 80}, {2201, 470, 74, 80}};
    struct CTemplate
    {
        UINT nID;
        const char* pszCaption;
        const char* pszTitle;
        const char* pszFirst;
        const CAuxTemplateCombo* pCombos;
        int nCombos;
    } const templates[] = {
        {902, "项目管理_三栏明细帐", "项目三栏明细帐", "科  目:", subject, 2},
        {906, "项目管理_科目明细帐", "科 目 明 细 帐", "科  目:", subject, 2},
        {905, "项目管理_项目明细帐", "项 目 明 细 帐", "", layoutOnly, 1},
        {903, "项目管理_部门明细帐", "部门项目明细帐", "科  目:", grouping, 3},
        {904, "项目管理_多栏明细帐", "多 栏 明 细 帐", "上级科目:", subject, 2},
    };
    for (const CTemplate& t : templates) {
        // The label list is rebuilt for each template, because only the first caption and the
        // title differ. The empty labels have just their place here; the texts of 1007 and 1009
        // come from Labels. The 6 passed below is the length of this list.
        const CAuxTemplateLabel l[] = {{1006, t.pszFirst, 13, 60}, {1007, "", 305, 76}, {1008, "", 305, 64}, {1011, "", 305, 52}, {1010, t.pszTitle, 144, 34}, {1009, "", 13, 75}};
        RegisterLedgerTemplate(t.nID, t.pszCaption, t.pCombos, t.nCombos, l, 6);
    }
}

}  // namespace

// The class adds no behaviour of its own: the ledger row decides everything. The row is a
// namespace-scope constant and so outlives the window. RegisterTemplates is passed as a function,
// not called here.
CProjectDetail3ColumnResultDlg::CProjectDetail3ColumnResultDlg(CWnd* pParent) : CAuxDetailWindow(k3ColumnLedger, RegisterTemplates, pParent)
{
}
CProjectDetail3ColumnResultDlg::~CProjectDetail3ColumnResultDlg() = default;

CProjectDetailSubjectResultDlg::CProjectDetailSubjectResultDlg(CWnd* pParent) : CAuxDetailWindow(kSubjectLedger, RegisterTemplates, pParent)
{
}
CProjectDetailSubjectResultDlg::~CProjectDetailSubjectResultDlg() = default;

CProjectDetailProjectResultDlg::CProjectDetailProjectResultDlg(CWnd* pParent) : CAuxDetailWindow(kProjectLedger, RegisterTemplates, pParent)
{
}
CProjectDetailProjectResultDlg::~CProjectDetailProjectResultDlg() = default;

CProjectDetailBranchResultDlg::CProjectDetailBranchResultDlg(CWnd* pParent) : CAuxDetailWindow(kBranchLedger, RegisterTemplates, pParent)
{
}
CProjectDetailBranchResultDlg::~CProjectDetailBranchResultDlg() = default;

CProjectDetailMultiResultDlg::CProjectDetailMultiResultDlg(CWnd* pParent) : CAuxDetailWindow(kMultiLedger, RegisterTemplates, pParent)
{
}
CProjectDetailMultiResultDlg::~CProjectDetailMultiResultDlg() = default;

namespace {

// Constructing these objects at start-up ties each window number to its class and its global
// pointer. They are not used by name afterwards, but removing one would leave its window number
// without a runner.
const CAuxWindowRegistrar<CProjectDetail3ColumnResultDlg, &g_pProjectDetail3ColumnResultDlg> g_run3Column(W::ProjectDetail3Column);
const CAuxWindowRegistrar<CProjectDetailSubjectResultDlg, &g_pProjectDetailSubjectResultDlg> g_runSubject(W::ProjectDetailSubject);
const CAuxWindowRegistrar<CProjectDetailProjectResultDlg, &g_pProjectDetailProjectResultDlg> g_runProject(W::ProjectDetailProject);
const CAuxWindowRegistrar<CProjectDetailBranchResultDlg, &g_pProjectDetailBranchResultDlg> g_runBranch(W::ProjectDetailBranch);
// The jump is switched off here as well, matching the zero jump command of kMultiLedger.
const CAuxWindowRegistrar<CProjectDetailMultiResultDlg, &g_pProjectDetailMultiResultDlg> g_runMulti(W::ProjectDetailMulti, EAuxJump::None);

}  // namespace

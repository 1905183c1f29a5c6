// The unit detail ledgers' rows: frame, condition dialog, engine kind, key
// columns, the row's own conditions (the unit, the class's units, the
// salesman), print and painted texts; their templates, runners and jumps.
#include "UnitDetail.h"

#include <algorithm>

#include "AssistantWindows.h"
#include "AuxFindDlg.h"
#include "AuxLists.h"
#include "AuxToolBars.h"
#include "AuxWindowRegistrar.h"
#include "BaseCommands.h"
#include "BookWindows.h"
#include "GetData.h"
#include "MxOnce.h"
#include "UiResource.h"
#include "MxbaseGlobals.h"

using namespace mx::assistant;

// One pointer for each kind of detail window. Their addresses are template arguments of the
// registrars at the end of the file, so they have to be namespace-scope variables with these exact
// types.
CUnitDetail3ColumnResultDlg* g_pUnitDetail3ColumnResultDlg = nullptr;
CUnitDetailSubjectResultDlg* g_pUnitDetailSubjectResultDlg = nullptr;
CUnitDetailUnitResultDlg* g_pUnitDetailUnitResultDlg = nullptr;
CUnitDetailClassResultDlg* g_pUnitDetailClassResultDlg = nullptr;
CUnitDetailBranchResultDlg* g_pUnitDetailBranchResultDlg = nullptr;
CUnitDetailProjectResultDlg* g_pUnitDetailProjectResultDlg = nullptr;
CUnitDetailMultiResultDlg* g_pUnitDetailMultiResultDlg = nullptr;
CUnitDetailPersonResultDlg* g_pUnitDetailPersonResultDlg = nullptr;

namespace {

using W = AssistantWindow;

// Frame passes the length of this list as a literal 5. The title label 1010 is given to the frame
// separately.
const CAuxLabel kLabels[] = {{1006}, {1007}, {1008}, {1009}, {1011}};
constexpr char kNoRecord[] = "没有符合条件的记录!";
// Takes year and month twice. It serves both as the print's subtitle format and, through Months,
// as the painted label, so the two texts agree.
constexpr char kMonths[] = "月份：%4d.%d--%4d.%d";

// Fills in what the eight ledgers have in common, leaving the caller the parts that differ. find
// and notFound belong together: a ledger on a bar without the find button passes null for both.
// target is the balance window of the jump, and jump is the command that starts it.
CAuxLedgerRow Frame(const char* caption, UINT nTemplate, const CToolBarInfo* bar, int n, const char* title,
                    LONG fixed, const CAuxFindKind* find, const char* notFound, W target,
                    UINT jump = ID_MXCMD_LEDGER)
{
    // The values are positional, so a field added to or moved in CAuxLedgerRow or CBookRow shifts
    // the meaning of those after it.
    return CAuxLedgerRow{
        CBookRow{caption, nTemplate, ERight::UnitDetailLedger, bar, n, nullptr, 0, 0, 8001, 0, false, nullptr, 0},
        192,
        kLabels,
        5,
        1010,
        title,
        fixed,
        true,
        nullptr,
        find,
        2,
        notFound,
        jump,
        target,
        ERight::UnitBalances,
        32,
        700};
}

// The unit of the conditions by its exact name: its lines only. A name not
// found shows nothing (never the lines of the unit shown before).
bool OneUnit(CAuxDetailWindow& w, CAuxDetailQuery& q)
{
    // Stored before the check, so after a failed lookup the window no longer holds the id of the
    // previous unit.
    w.m_lEnterId = UnitIdOfName(w.m_strUnitName);
    if (w.m_lEnterId <= 0) {
        BookMessage(&w, "非法的单位");
        return false;
    }
    // Replaces the whole set, so units left in the query from elsewhere do not widen it.
    q.units = std::set<LONG>{w.m_lEnterId};
    return true;
}
// One unit over the accounts of the subject range (every one when empty):
// ids, never a condition text, so no jump source can widen the SQL.
bool UnitInRange(CAuxDetailWindow& w, CAuxDetailQuery& q)
{
    // Keeps only the accounts that are also in the range and adds none. Accounts 10, 11, 12 with
    // the range 11, 12, 15 leave 11 and 12.
    if (!w.m_subjectRange.empty())
        std::erase_if(q.accounts, [&](LONG id) {
            return std::find(w.m_subjectRange.begin(), w.m_subjectRange.end(), id) == w.m_subjectRange.end();
        });
    // The unit is checked last, so its result decides whether the query goes on.
    return OneUnit(w, q);
}
bool ClassUnits(CAuxDetailWindow& w, CAuxDetailQuery& q)
{
    std::set<LONG> units;
    // Collected in a local set first; if the class cannot be resolved, q.units is left untouched.
    if (!UnitsOfClass(w.m_strClass, units))
        return false;
    q.units = std::move(units);
    return true;
}
bool OneSalesman(CAuxDetailWindow& w, CAuxDetailQuery& q)
{
    // The kOtherObjects entry of the combo is a label and not a person's name, so it is turned
    // into an empty salesman. There is no lookup here, and the condition is accepted in every
    // case.
    q.salesman = w.m_strSalesman == kOtherObjects ? CString() : w.m_strSalesman;
    return true;
}

// The format needs exactly two %s, filled in the order a, b. GetString supplies the plain
// character pointers that a printf-style argument list requires.
CString Two(const char* format, const CString& a, const CString& b)
{
    CString s;
    s.Format(format, a.GetString(), b.GetString());
    return s;
}
// The texts to the left of the print's head, two lines parted by \n. Each ledger below picks the
// one that names its own object.
CString UnitAndSubject(const CAuxDetailWindow& w) { return Two("单  位: %s\n科  目:%s", w.m_strUnitName, w.m_strSubject); }
CString DeptAndSubject(const CAuxDetailWindow& w) { return Two("部  门: %s\n科  目:%s", w.m_strDept, w.m_strSubject); }
CString ClassAndSubject(const CAuxDetailWindow& w) { return Two("分  类: %s\n科  目:%s", w.m_strClass, w.m_strSubject); }
CString SalesmanAndSubject(const CAuxDetailWindow& w)
{
    return Two("业务员: %s\n科 目:%s", w.m_strSalesman, w.m_strSubject);
}
// The leading \n leaves the first line blank, so a single text stands on the second line, level
// with the last line of the other ledgers.
CString UnitOnly(const CAuxDetailWindow& w) { return "\n单  位: " + w.m_strUnitName; }
CString SubjectOnly(const CAuxDetailWindow& w) { return "\n科  目: " + w.m_strSubject; }
// The multi-column ledger spreads one subject over its columns, so the same m_strSubject is named
// here as the parent subject.
CString ParentAndUnit(const CAuxDetailWindow& w)
{
    return Two("上级科目: %s\n单    位:%s", w.m_strSubject, w.m_strUnitName);
}

// Label 1012 names the ledger's object.
// The painted label 1007: the months, as the print's subtitle.
CString Months(const CAuxDetailWindow& w, UINT nID)
{
    CString s;
    // Both ends use the login year, as a range stays within one business year. Months 3 to 6 of
    // 2024 give "月份：2024.3--2024.6". Other label ids get an empty text.
    if (nID == 1007)
        s.Format(kMonths, g_tmLogonTime.wYear, w.m_nFirst, g_tmLogonTime.wYear, w.m_nLast);
    return s;
}

// The object combos: every unit, the classes, the subject's salesmen.
int FillUnits(CAuxDetailWindow& w, UINT nID) { return FillUnitCombo(g_lpszMqZwDBName, w.m_hWnd, nID, w.m_strUnitName); }
int FillClasses(CAuxDetailWindow& w, UINT nID)
{
    return FillUnitClassCombo(g_lpszMqZwDBName, w.m_hWnd, nID, w.m_strClass);
}
// The list depends on the subject: the code is cut out of the subject text first, and only the
// salesmen for that code are filled in.
int FillSalesmen(CAuxDetailWindow& w, UINT nID)
{
    CString code;
    CGetData::GetCode_Separator(w.m_strSubject, code);
    return FillSalesmanCombo(g_lpszMqZwDBName, w.m_hWnd, nID, code, w.m_strSalesman);
}
// Each row joins a control id, the function that fills it and the member that holds its choice.
// The ids must be the ones placed by the combo tables in RegisterTemplates.
const CAuxObjectCombo kUnitCombo{2212, &FillUnits, &CAuxConditionWindow::m_strUnitName};
const CAuxObjectCombo kClassCombo{2210, &FillClasses, &CAuxConditionWindow::m_strClass};
const CAuxObjectCombo kSalesmanCombo{2213, &FillSalesmen, &CAuxConditionWindow::m_strSalesman};

// A level gives its key, the label of its opening row and the label of its subtotal row.
const CAuxGroupLevel kByUnit[] = {{EAuxGroupKey::Unit, "单位期初", "单位小计"}};
// The same key without a subtotal label, for the ledgers that set bMonthRows.
const CAuxGroupLevel kUnitMonths[] = {{EAuxGroupKey::Unit, "单位期初", nullptr}};
const CAuxGroupLevel kBySubject[] = {{EAuxGroupKey::Account, "期初余额", "科目小计"}};
// With two levels the outer one has no opening label; the opening is shown at the inner level,
// where unit and project are both known.
const CAuxGroupLevel kUnitProject[] = {{EAuxGroupKey::Unit, nullptr, "单位小计"},
                                       {EAuxGroupKey::Project, "项目期初", "项目小计"}};
const CAuxKeyColumnOf kUnitColumn[] = {{"单位", 120, 0}};
const CAuxKeyColumnOf kUnitNameColumn[] = {{"单位名称", 110, 0}};
const CAuxKeyColumnOf kSubjectColumn[] = {{"科目", 150, 0}};
// The last number is the position of the column's level in kUnitProject: 0 for the unit, 1 for the
// project. Reordering the levels means renumbering the columns, as kProjectUnitColumns does for
// the other order.
const CAuxKeyColumnOf kUnitProjectColumns[] = {{"单位名称", 100, 0}, {"项目名称", 100, 1}};
// 按项目查: by project, then unit.
const CAuxGroupLevel kProjectUnit[] = {{EAuxGroupKey::Project, nullptr, "项目小计"},
                                       {EAuxGroupKey::Unit, "项目期初", "单位小计"}};
const CAuxKeyColumnOf kProjectUnitColumns[] = {{"项目名称", 100, 0}, {"单位名称", 100, 1}};
// Apart from the levels these settings repeat the kind written out in kProjectLedger. A change to
// one has to be made in both, or the two groupings will differ in more than their order.
const CAuxDetailKind kByProjectKind{.pLevels = kProjectUnit, .nLevels = 2, .bMonthRows = false, .bAlwaysOpening = false, .pszTotal = "合计", .bTotalYearToDate = false, .bDescending = true, .bSubtotalOpenings = true};
// The order counts: the first entry is the ledger's own grouping, the second the one in
// pRegrouped.
const char* const kGroupings[] = {"按单位查", "按项目查"};

// The input of Ledger. The frame and the kind are held by value, but the query row and the key
// columns are only pointed to, so they must be objects that live as long as the program.
struct CLedgerOf
{
    CAuxLedgerRow frame;
    const CAuxQueryRow* pQuery;
    CAuxDetailKind kind;
    const CAuxKeyColumnOf* pKeys;
    int nKeys;
    bool bSubject;
};
// Makes a plain unit ledger with the months as subtitle and painted label. Conditions, object
// combo, print text and further kinds are added by the callers afterwards.
CAuxDetailLedger Ledger(const CLedgerOf& o)
{
    CAuxDetailLedger l{o.frame, o.pQuery, o.kind, EAuxKind::Unit, o.pKeys, o.nKeys, o.bSubject, false, false, false,
                       kMonths, EAuxPrintLeft::Subject};
    l.pfnLabel = &Months;
    return l;
}

// The lambda runs at once, so the ledger can be adjusted after Ledger has built it and still end
// up const. One unit on one subject is shown, with a row for each month and no grand total.
const CAuxDetailLedger k3ColumnLedger = [] {
    CAuxDetailLedger l = Ledger({Frame("单位往来_三栏明细帐", 632, kAuxDetailBar, AuxBarCount(kAuxDetailBar), "三栏式明细帐", 4, nullptr,
                                       nullptr, W::UnitRemain3Column),
                                 &kUnitDetail3ColumnQuery,
                                 {.pLevels = kUnitMonths, .nLevels = 1, .bMonthRows = true, .bAlwaysOpening = false, .pszTotal = nullptr, .bTotalYearToDate = false, .bSubtotalOpenings = true},
                                 kUnitColumn,
                                 1,
                                 true});
    l.pfnConditions = &OneUnit;
    l.pfnPrintLeft = &UnitAndSubject;
    l.pObjectCombo = &kUnitCombo;
    return l;
}();

// Has neither a condition function nor an object combo, so the units are not narrowed and each one
// forms a group of its own. Its total, 累计, is the only one here that counts from the start of the
// year.
const CAuxDetailLedger kSubjectLedger = [] {
    CAuxDetailLedger l = Ledger({Frame("单位往来_科目明细帐", 542, kAuxDetailFindBar, AuxBarCount(kAuxDetailFindBar), "科目明细帐", 2,
                                       &kUnitSubjectFind, kNoRecord, W::UnitRemainSubject),
                                 &kUnitDetailSubjectQuery,
                                 {.pLevels = kUnitMonths, .nLevels = 1, .bMonthRows = true, .bAlwaysOpening = false, .pszTotal = "累计", .bTotalYearToDate = true, .bSubtotalOpenings = true},
                                 kUnitColumn,
                                 1,
                                 true});
    l.pfnPrintLeft = &SubjectOnly;
    return l;
}();

// The reverse of the subject ledger: one unit, grouped by account. bSubject is false, as its
// template has no subject combo; the accounts are narrowed by UnitInRange instead. This ledger
// alone sets bTotalMoneyOnly, its total running over different accounts.
const CAuxDetailLedger kUnitLedger = [] {
    CAuxDetailLedger l = Ledger({Frame("单位往来_单位明细帐", 639, kAuxDetailFindBar, AuxBarCount(kAuxDetailFindBar), "单位明细帐", 4,
                                       &kLedgerSubjectFind, "没找到符合条件的记录！", W::UnitRemainUnit),
                                 &kUnitDetailUnitQuery,
                                 {.pLevels = kBySubject, .nLevels = 1, .bMonthRows = false, .bAlwaysOpening = false, .pszTotal = "合计", .bTotalYearToDate = false, .bSubtotalOpenings = true, .bTotalMoneyOnly = true},
                                 kSubjectColumn,
                                 1,
                                 false});
    l.bFindByCode = true;
    l.pfnConditions = &UnitInRange;
    l.pfnPrintLeft = &UnitOnly;
    l.pObjectCombo = &kUnitCombo;
    return l;
}();

// Copied into the class, department and salesman ledgers, so a change here reaches all three.
const CAuxDetailKind kByUnitKind{.pLevels = kByUnit, .nLevels = 1, .bMonthRows = false, .bAlwaysOpening = false, .pszTotal = "合计", .bTotalYearToDate = false, .bSubtotalOpenings = true};

const CAuxDetailLedger kClassLedger = [] {
    CAuxDetailLedger l = Ledger({Frame("单位往来_分类明细帐", 633, kAuxDetailFindBar, AuxBarCount(kAuxDetailFindBar), "分类明细帐", 4,
                                       &kUnitFind, kNoRecord, W::UnitRemainClass),
                                 &kUnitDetailClassQuery, kByUnitKind, kUnitNameColumn, 1, true});
    // Turns the chosen class into a set of units before the query runs. The grid then has one
    // group for each unit, not one for the class.
    l.pfnConditions = &ClassUnits;
    l.pfnPrintLeft = &ClassAndSubject;
    l.pObjectCombo = &kClassCombo;
    return l;
}();

const CAuxDetailLedger kBranchLedger = [] {
    CAuxDetailLedger l = Ledger({Frame("单位往来_部门明细帐", 634, kAuxDetailFindBar, AuxBarCount(kAuxDetailFindBar), "部门明细帐", 4,
                                       &kUnitFind, "没找到有关的记录！", W::UnitRemainBranch),
                                 &kUnitDetailBranchQuery, kByUnitKind, kUnitNameColumn, 1, true});
    l.bDept = true;
    // Department is asked for besides the unit kind that Ledger sets. The choice comes from the
    // department combo filled by FillAllDeptCombo, so no object combo is attached.
    l.alsoKinds = {EAuxKind::Dept};
    l.pfnFillDepts = &FillAllDeptCombo;
    l.pfnPrintLeft = &DeptAndSubject;
    return l;
}();

const CAuxDetailLedger kPersonLedger = [] {
    CAuxDetailLedger l = Ledger({Frame("单位往来_业务员明细帐", 636, kAuxDetailBar, AuxBarCount(kAuxDetailBar), "业务员明细帐", 4, nullptr,
                                       nullptr, W::UnitRemainPerson),
                                 &kUnitDetailPersonQuery, kByUnitKind, kUnitNameColumn, 1, true});
    // Narrows by salesman only. The groups remain the units, as in the class and department
    // ledgers.
    l.pfnConditions = &OneSalesman;
    l.pfnPrintLeft = &SalesmanAndSubject;
    l.pObjectCombo = &kSalesmanCombo;
    return l;
}();

const CAuxDetailLedger kProjectLedger = [] {
    CAuxDetailLedger l = Ledger({Frame("单位往来_项目明细帐", 637, kAuxDetailBar, AuxBarCount(kAuxDetailBar), "项目往来明细帐", 3, nullptr,
                                       nullptr, W::UnitRemainProject),
                                 &kUnitDetailProjectQuery,
                                 {.pLevels = kUnitProject, .nLevels = 2, .bMonthRows = false, .bAlwaysOpening = false, .pszTotal = "合计", .bTotalYearToDate = false, .bDescending = true, .bSubtotalOpenings = true},
                                 kUnitProjectColumns,
                                 2,
                                 true});
    l.alsoKinds = {EAuxKind::Project};
    l.pfnPrintLeft = &SubjectOnly;
    l.ppGroupings = kGroupings;
    l.pRegrouped = &kByProjectKind;
    // There is no separate count for these columns. The table has two entries, the same number as
    // the nKeys passed above, and has to keep it.
    l.pRegroupedKeys = kProjectUnitColumns;
    return l;
}();

const CAuxDetailLedger kMultiLedger = [] {
    // The jump command is 0, which goes with EAuxJump::None in this window's registrar. The target
    // is still given because Frame has no default for it.
    CAuxDetailLedger l = Ledger({Frame("单位往来_多栏式明细帐", 635, kAuxVoucherBar, AuxBarCount(kAuxVoucherBar), "单位往来多栏帐", 3,
                                       nullptr, nullptr, W::UnitRemain3Column, 0),
                                 &kUnitDetailMultiQuery,
                                 {.pLevels = kUnitMonths, .nLevels = 1, .bMonthRows = true, .bAlwaysOpening = false, .pszTotal = nullptr, .bTotalYearToDate = false, .bSubtotalOpenings = true},
                                 kUnitColumn,
                                 1,
                                 true});
    l.bAnalysis = true;
    l.pfnConditions = &OneUnit;
    l.pfnPrintLeft = &ParentAndUnit;
    l.pObjectCombo = &kUnitCombo;
    return l;
}();

void RegisterTemplates()
{
    // All eight windows hand this function to their base, so it is entered for each of them but
    // does its work once.
    if (!mx::FirstCall([] {}))
        return;
    // 1009 names the object combo below the subject.
    const CAuxTemplateCombo subjectDept[] = {{2206, 40, 58, 150}, {2207, 40, 73, 100}, {2201, 470, 74, 80}};
    const CAuxTemplateCombo subjectUnit[] = {{2206, 40, 58, 150}, {2212, 40, 73, 150}, {2201, 470, 74, 80}};
    const CAuxTemplateCombo subjectClass[] = {{2206, 40, 58, 150}, {2210, 40, 73, 150}, {2201, 470, 74, 80}};
    const CAuxTemplateCombo subjectSalesman[] = {{2206, 40, 58, 150}, {2213, 40, 73, 150}, {2201, 470, 74, 80}};
    const CAuxTemplateCombo unitOnly[] = {{2212, 40, 58, 150}, {2201, 470, 74, 80}};
    const CAuxTemplateCombo grouping[] = {{2206, 40, 58, 150}, {10000, 200, 58, 70}, {2201, 470, 74, 80}};
    // nCombos is written by hand beside each array: 2 for unitOnly, 3 for the others.
    struct CTemplate
    {
        UINT nID;
        const char* pszCaption;
        const char* pszTitle;
        const char* pszFirst;   // label 1006
        const char* pszSecond;  // label 1009; null none
        const CAuxTemplateCombo* pCombos;
        int nCombos;
    } const templates[] = {
        {632, "单位往来_三栏明细帐", "三 栏 式 明 细 帐", "科  目:", "单  位:", subjectUnit, 3},
        {639, "单位往来_单位明细帐", "单 位 明 细 帐", "单  位:", nullptr, unitOnly, 2},
        {633, "单位往来_分类明细帐", "分 类 明 细 帐", "科  目:", "分  类:", subjectClass, 3},
        {634, "单位往来_部门明细帐", "部 门 明 细 帐", "科  目:", "部  门:", subjectDept, 3},
        {637, "单位往来_项目明细帐", "项 目 明  细  帐", "科目", nullptr, grouping, 3},
        {635, "单位往来_多栏式明细帐", "多 栏 式 明 细 帐", "科  目:", "单  位:", subjectUnit, 3},
        {636, "单位往来_业务员明细帐", "业 务 员 明 细 帐", "科  目:", "业务员:", subjectSalesman, 3},
    };
    // 542 is the department subject ledger's template, shared as it stands:
    // made here with its texts and places only when that window has not.
    if (!mx::ui::FindDialogTemplate(542)) {
        const CAuxTemplateLabel shared[] = {{1006, "科  目:", 24, 76},
                                            {1007, "", 305, 76},
                                            {1008, "", 305, 64},
                                            {1011, "", 305, 52},
                                            {1010, "科 目 明  细  帐", 144, 41}};
        const CAuxTemplateCombo sharedCombos[] = {{2206, 60, 74, 150}, {2201, 470, 74, 80}};
        RegisterLedgerTemplate(542, "部门管理_科目明细帐", sharedCombos, 2, shared, 5);
    }
    for (const CTemplate& t : templates) {
        // Five labels are common to all the templates. 1009 is added only where there is a second
        // object to name, so the count comes from the vector and not from a literal.
        std::vector<CAuxTemplateLabel> l{{1006, t.pszFirst, 13, 60}, {1007, "", 305, 76}, {1008, "", 305, 64}, {1011, "", 305, 52}, {1010, t.pszTitle, 144, 34}};
        if (t.pszSecond)
            l.push_back({1009, t.pszSecond, 13, 75});
        RegisterLedgerTemplate(t.nID, t.pszCaption, t.pCombos, t.nCombos, l.data(), static_cast<int>(l.size()));
    }
}

// The window's own caption over a template it may share (542).
void Captioned(CAuxDetailWindow& w)
{
    // Without a window handle there is no title to set, and the call does nothing.
    if (w.GetSafeHwnd())
        w.SetWindowText(w.Ledger().frame.book.pszCaption);
}

}  // namespace

// The class adds no data of its own. What sets this window apart is the ledger constant passed
// here; the work is done in CAuxDetailWindow.
CUnitDetail3ColumnResultDlg::CUnitDetail3ColumnResultDlg(CWnd* pParent) : CAuxDetailWindow(k3ColumnLedger, RegisterTemplates, pParent)
{
}
CUnitDetail3ColumnResultDlg::~CUnitDetail3ColumnResultDlg() = default;
void CUnitDetail3ColumnResultDlg::OnLedgerInit()
{
    // The base comes first, so that the caption set afterwards is the one that stays.
    CAuxDetailWindow::OnLedgerInit();
    Captioned(*this);
}

// The window on the shared template 542, for which Captioned is needed.
CUnitDetailSubjectResultDlg::CUnitDetailSubjectResultDlg(CWnd* pParent) : CAuxDetailWindow(kSubjectLedger, RegisterTemplates, pParent)
{
}
CUnitDetailSubjectResultDlg::~CUnitDetailSubjectResultDlg() = default;
void CUnitDetailSubjectResultDlg::OnLedgerInit()
{
    CAuxDetailWindow::OnLedgerInit();
    Captioned(*this);
}

// Its unit is resolved by UnitInRange, which also applies the subject range the window may have
// been given.
CUnitDetailUnitResultDlg::CUnitDetailUnitResultDlg(CWnd* pParent) : CAuxDetailWindow(kUnitLedger, RegisterTemplates, pParent)
{
}
CUnitDetailUnitResultDlg::~CUnitDetailUnitResultDlg() = default;
void CUnitDetailUnitResultDlg::OnLedgerInit()
{
    CAuxDetailWindow::OnLedgerInit();
    Captioned(*this);
}

CUnitDetailClassResultDlg::CUnitDetailClassResultDlg(CWnd* pParent) : CAuxDetailWindow(kClassLedger, RegisterTemplates, pParent)
{
}
CUnitDetailClassResultDlg::~CUnitDetailClassResultDlg() = default;
void CUnitDetailClassResultDlg::OnLedgerInit()
{
    CAuxDetailWindow::OnLedgerInit();
    Captioned(*this);
}

// Its department comes through the base window's own combo handling, switched on by bDept in
// kBranchLedger.
CUnitDetailBranchResultDlg::CUnitDetailBranchResultDlg(CWnd* pParent) : CAuxDetailWindow(kBranchLedger, RegisterTemplates, pParent)
{
}
CUnitDetailBranchResultDlg::~CUnitDetailBranchResultDlg() = default;
void CUnitDetailBranchResultDlg::OnLedgerInit()
{
    CAuxDetailWindow::OnLedgerInit();
    Captioned(*this);
}

// Changing the grouping swaps levels and key columns within this one window; there is no second
// class for 按项目查.
CUnitDetailProjectResultDlg::CUnitDetailProjectResultDlg(CWnd* pParent) : CAuxDetailWindow(kProjectLedger, RegisterTemplates, pParent)
{
}
CUnitDetailProjectResultDlg::~CUnitDetailProjectResultDlg() = default;
void CUnitDetailProjectResultDlg::OnLedgerInit()
{
    CAuxDetailWindow::OnLedgerInit();
    Captioned(*this);
}

CUnitDetailMultiResultDlg::CUnitDetailMultiResultDlg(CWnd* pParent) : CAuxDetailWindow(kMultiLedger, RegisterTemplates, pParent)
{
}
CUnitDetailMultiResultDlg::~CUnitDetailMultiResultDlg() = default;
void CUnitDetailMultiResultDlg::OnLedgerInit()
{
    CAuxDetailWindow::OnLedgerInit();
    Captioned(*this);
}

CUnitDetailPersonResultDlg::CUnitDetailPersonResultDlg(CWnd* pParent) : CAuxDetailWindow(kPersonLedger, RegisterTemplates, pParent)
{
}
CUnitDetailPersonResultDlg::~CUnitDetailPersonResultDlg() = default;
void CUnitDetailPersonResultDlg::OnLedgerInit()
{
    CAuxDetailWindow::OnLedgerInit();
    Captioned(*this);
}

namespace {

// Static objects, constructed when the module is loaded; each one joins a window command to its
// class and to the pointer declared at the top. A new ledger window needs a line here as well as
// its constant, its template and its class.
const CAuxWindowRegistrar<CUnitDetail3ColumnResultDlg, &g_pUnitDetail3ColumnResultDlg> g_runUnitDetail3Column(W::UnitDetail3Column);
const CAuxWindowRegistrar<CUnitDetailSubjectResultDlg, &g_pUnitDetailSubjectResultDlg> g_runUnitDetailSubject(W::UnitDetailSubject);
const CAuxWindowRegistrar<CUnitDetailUnitResultDlg, &g_pUnitDetailUnitResultDlg> g_runUnitDetailUnit(W::UnitDetailUnit);
const CAuxWindowRegistrar<CUnitDetailClassResultDlg, &g_pUnitDetailClassResultDlg> g_runUnitDetailClass(W::UnitDetailClass);
const CAuxWindowRegistrar<CUnitDetailBranchResultDlg, &g_pUnitDetailBranchResultDlg> g_runUnitDetailBranch(W::UnitDetailBranch);
const CAuxWindowRegistrar<CUnitDetailProjectResultDlg, &g_pUnitDetailProjectResultDlg> g_runUnitDetailProject(W::UnitDetailProject);
// Registered with EAuxJump::None, unlike the other seven, which use the registrar's default.
const CAuxWindowRegistrar<CUnitDetailMultiResultDlg, &g_pUnitDetailMultiResultDlg> g_runUnitDetailMulti(W::UnitDetailMulti, EAuxJump::None);
const CAuxWindowRegistrar<CUnitDetailPersonResultDlg, &g_pUnitDetailPersonResultDlg> g_runUnitDetailPerson(W::UnitDetailPerson);

}  // namespace

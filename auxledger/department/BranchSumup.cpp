// The department general ledgers: their rows of the frame (tool bars, find,
// jump, print, labels), templates, the shared condition and layout steps,
// and each window's fill from the balance engine.
#include "BranchSumup.h"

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
#include "DirectoryRows.h"
#include "GetData.h"
#include "InitComboFun.h"
#include "MxMessageBox.h"
#include "MxbaseGlobals.h"
#include "MxOnce.h"

using namespace mx::assistant;
using mx::books::CBookAccount;
using mx::books::CBookData;

// Shows department balances in three general ledgers: one subject over its departments, one
// department over its subjects, and one subject and department month by month. Refresh prepares
// the layout combo, restores the chosen entries while m_bReselect is set and ends in Relayout,
// which lays out the grid, calls Fill and repaints. Fill turns the window's conditions into a
// CAuxBalanceQuery, and gives up at the first step that fails. The same conditions feed the print
// texts and JumpConditions, which passes them on to the matching detail ledger.
CBranchSumupSubjectResultDlg* g_pBranchSumupSubjectResultDlg = nullptr;
CBranchSumupBranchResultDlg* g_pBranchSumupBranchResultDlg = nullptr;
CBranchSumup3ColumnResultDlg* g_pBranchSumup3ColumnResultDlg = nullptr;

namespace {

using W = AssistantWindow;

const char kTotal[] = "合计";

// Has eleven entries, the zero pairs included, which is the count k3ColumnRow passes. There is no
// find button, in step with the null find of that row.
const CToolBarInfo k3ColumnBar[] = {
    {307, ID_MXCMD_PRINT},
    {306, ID_MXCMD_PREVIEW},
    {305, ID_MXCMD_EXPORT},
    {0, 0},
    {308, ID_MXCMD_QUERY},
    {0, 0},
    {316, ID_MXCMD_DETAIL},
    {0, 0},
    {0, 0},
    {300, ID_MXCMD_HELP},
    {301, ID_MXCMD_EXIT},
};

// Carries the general-ledger right of the window itself; the detail right at the end of each row
// below belongs to the jump.
constexpr CBookRow BookRow(const char* caption, UINT nTemplate, const CToolBarInfo* bar, int n)
{
    return CBookRow{caption, nTemplate, ERight::DeptGeneralLedger, bar, n, nullptr, 0, 0, 8001, 0, false,
                    nullptr, 0};
}

const CAuxLabel kSubjectLabels[] = {{1006}, {1007}, {1008}, {1011}};
const CAuxLabel kBranchLabels[] = {{1006}, {1007}};
// Holds 1009 where the subject ledger has 1007, because template 535 has no label 1007.
const CAuxLabel k3ColumnLabels[] = {{1006}, {1009}, {1008}, {1011}};

// The number after the label array must equal its length: 4 here, 2 in kBranchRow, 4 in
// k3ColumnRow. The find looks for a department name, since the rows of this ledger are
// departments.
const CAuxLedgerRow kSubjectRow{BookRow("部门管理_科目总帐", 537, kAuxBalanceFindBar, 11),
                                191,
                                kSubjectLabels,
                                4,
                                1010,
                                "部门科目余额表",
                                1,
                                true,
                                nullptr,
                                &kBranchNameFind,
                                0,
                                "没有该部门的记录！",
                                ID_MXCMD_DETAIL,
                                W::BranchDetailSubject,
                                ERight::DeptDetailLedger};
// Its rows are subjects, so the find goes by subject code. It is also the one row here with its
// own preview caption.
const CAuxLedgerRow kBranchRow{BookRow("部门管理_部门总帐", 536, kAuxBalanceFindBar, 11),
                               191,
                               kBranchLabels,
                               2,
                               1010,
                               "部门总帐",
                               2,
                               true,
                               "部门核算_部门总帐－打印预览",
                               &kSubjectCodeFind,
                               0,
                               "没有该科目的记录！",
                               ID_MXCMD_DETAIL,
                               W::BranchDetailBranch,
                               ERight::DeptDetailLedger};
const CAuxLedgerRow k3ColumnRow{BookRow("部门管理_三栏式总帐", 535, k3ColumnBar, 11),
                                191,
                                k3ColumnLabels,
                                4,
                                1010,
                                "部门三栏式总帐",
                                3,
                                false,
                                nullptr,
                                nullptr,
                                0,
                                nullptr,
                                ID_MXCMD_DETAIL,
                                W::BranchDetail3Column,
                                ERight::DeptDetailLedger};

// The balance lists' key columns.
const CAuxKeyColumn kDeptKey[] = {{"部门名称", 100}};
const CAuxKeyColumn kCodeKeys[] = {{"科目编码", 100}, {"科目名称", 100}};
// The count after the key array also fixes how many texts a row needs: WriteBalanceRow gets one
// name with this layout and two with kBranchLayout.
const CAuxBalanceLayout kSubjectLayout{kDeptKey, 1, 40, false};
const CAuxBalanceLayout kBranchLayout{kCodeKeys, 2, 60, true};

void RegisterTemplates()
{
    if (!mx::FirstCall([] {}))
        return;
    const CAuxTemplateCombo subject[] = {{2206, 60, 74, 150}, {2201, 470, 74, 80}};
    const CAuxTemplateLabel subjectLabels[] = {{1006, "科  目:", 24, 76},
                                               {1007, "", 305, 76},
                                               {1008, "", 305, 64},
                                               {1011, "", 305, 52},
                                               {1010, "科 目 余 额 表", 144, 41}};
    RegisterLedgerTemplate(537, "部门管理_科目总帐", subject, 2, subjectLabels, 5);
    const CAuxTemplateCombo branch[] = {{2207, 60, 74, 100}, {2201, 470, 74, 80}};
    const CAuxTemplateLabel branchLabels[] = {
        {1006, "部门", 24, 76}, {1007, "", 248, 76}, {1010, "部  门  总  帐", 144, 36}};
    RegisterLedgerTemplate(536, "部门管理_部门总帐", branch, 2, branchLabels, 3);
    const CAuxTemplateCombo three[] = {{2206, 40, 58, 150}, {2207, 40, 73, 100}, {2201, 470, 74, 80}};
    // Here 1006 captions the department and 1009 the subject, the reverse of what 1006 stands for
    // in template 537.
    const CAuxTemplateLabel threeLabels[] = {{1006, "部门", 13, 75},
                                             {1009, "科目", 13, 60},
                                             {1008, "", 248, 64},
                                             {1011, "", 248, 52},
                                             {1010, "部门三栏式总帐", 144, 34}};
    RegisterLedgerTemplate(535, "部门管理_三栏式总帐", three, 3, threeLabels, 5);
}

}  // namespace

// ---- 部门管理_科目总帐 ----

const CAuxLedgerRow& CBranchSumupSubjectResultDlg::LedgerRow() { return kSubjectRow; }

CBranchSumupSubjectResultDlg::CBranchSumupSubjectResultDlg(CWnd* pParent) : CAuxSumupWindow(kSubjectRow, kBranchSumupSubjectQuery, RegisterTemplates, pParent)
{
}

CBranchSumupSubjectResultDlg::~CBranchSumupSubjectResultDlg() = default;

void CBranchSumupSubjectResultDlg::OnLedgerInit() { FillSubjects(); }

// The flag is cleared once the stored subject is back in the combo, so later refreshes leave the
// user's choice alone. No id lookup is needed, because Fill derives the subject code from
// m_strSubject each time.
void CBranchSumupSubjectResultDlg::Refresh()
{
    SubjectLayouts();
    if (m_bReselect) {
        SelectText(m_comboSubject, m_strSubject);
        m_bReselect = FALSE;
    }
    Relayout();
}

// The columns laid out here and the cells written by Fill both depend on LayoutKind, so a change
// of layout has to come through here rather than through Fill alone.
void CBranchSumupSubjectResultDlg::Relayout()
{
    LayoutBalanceGrid(m_grid, kSubjectLayout, LayoutKind());
    Fill();
    Invalidate();
}

// AuxBalanceAccounts turns the subject's code into the accounts to read and the one direction
// shared by all rows; ReadAuxBalances then returns the rows keyed by department id, with the total
// already summed.
void CBranchSumupSubjectResultDlg::Fill()
{
    if (!AuxSelectSet(*this))
        return;
    const CBookData data(g_pDB);
    CAuxBalanceQuery q;
    if (!AuxBalanceAccounts(data, kDeptBalances, EntryCode(m_strSubject), q.accounts, q.bDebitSubject))
        return;
    q.nFirst = m_nFirst;
    q.nLast = m_nLast;
    q.bUnposted = m_bUnposted != FALSE;
    std::vector<CAuxBalance> rows;
    CAuxBalance total;
    if (!ReadAuxBalances(data, kDeptBalances, q, rows, total))
        return;
    const int kind = LayoutKind();
    // Not named again below, but its lifetime has to cover the loop, so it must not be dropped as
    // unused or moved into the loop body.
    const CDirectoryRows directories;  // the names of the rows, each directory read once
    for (const CAuxBalance& b : rows) {
        CString name;
        CGetData::GetDeptName(g_lpszMqZwDBName, b.lKey, name);
        WriteBalanceRow(m_grid, kSubjectLayout, kind, {name}, b, false);
    }
    // An empty result gets no 合计 line. The last argument marks the total row; it is false for the
    // department rows.
    if (!rows.empty())
        WriteBalanceRow(m_grid, kSubjectLayout, kind, {CString(kTotal)}, total, true);
}

void CBranchSumupSubjectResultDlg::PrintTexts(CString& strSub, CString& strLeft, CString& strRight)
{
    strSub = PeriodText();
    strLeft = "\n科  目:" + m_strSubject;
    strRight = LayoutLabels();
}

// A chosen row is required, yet only the subject and the months are passed: the target ledger
// lists every department of the subject.
bool CBranchSumupSubjectResultDlg::JumpConditions(CAssistantJumpConditions& c)
{
    if (!JumpRowChosen(0))
        return false;
    c.strSubject = m_strSubject;
    JumpMonths(c, m_nFirst, m_nLast);
    return true;
}

CString CBranchSumupSubjectResultDlg::LabelText(UINT nID)
{
    return SubjectLabel(nID, PeriodText());
}

// ---- 部门管理_部门总帐 ----

const CAuxLedgerRow& CBranchSumupBranchResultDlg::LedgerRow() { return kBranchRow; }

CBranchSumupBranchResultDlg::CBranchSumupBranchResultDlg(CWnd* pParent) : CAuxSumupWindow(kBranchRow, kBranchSumupBranchQuery, RegisterTemplates, pParent)
{
}

CBranchSumupBranchResultDlg::~CBranchSumupBranchResultDlg() = default;

void CBranchSumupBranchResultDlg::OnLedgerInit()
{
    FillBranchDeptCombo(g_lpszMqZwDBName, m_hWnd, IDC_DEPT, m_strDept);
}

// FindDeptId must succeed before Relayout, because Fill queries by m_lDeptId and not by the name.
// On failure the grid keeps its former contents. The layout combo is filled without regard to a
// subject, as this ledger spans many.
void CBranchSumupBranchResultDlg::Refresh()
{
    CInitComboFun::InitAmountCombox(m_hWnd, IDC_LAYOUT, m_strLayout);
    if (m_bReselect) {
        SelectText(m_comboDept, m_strDept);
        if (!FindDeptId())
            return;  // the flag stays: a later refresh tries again
        m_bReselect = FALSE;
    }
    Relayout();
}

void CBranchSumupBranchResultDlg::DeptChanged() { TakeChosenDept(); }

void CBranchSumupBranchResultDlg::Relayout()
{
    LayoutBalanceGrid(m_grid, kBranchLayout, LayoutKind());
    Fill();
    Invalidate();
}

// Starts from the whole chart instead of one subject: each account with department accounting
// joins the query, which is then narrowed to the single department m_lDeptId.
void CBranchSumupBranchResultDlg::Fill()
{
    if (!AuxSelectSet(*this))
        return;
    const CBookData data(g_pDB);
    std::vector<CBookAccount> chart;
    if (!data.Chart(chart))
        return;
    CAuxBalanceQuery q;
    // Maps ids to pointers into chart, so chart must neither grow nor be destroyed before
    // WriteAccountBalanceRows has used the map.
    CAccountsById byId;
    for (const CBookAccount& a : chart)
        if (AuxHasKind(a.strAssBook, EAuxKind::Dept)) {
            q.accounts.push_back(a.lId);
            // The accounts may differ in direction, so each brings its own, where the subject
            // ledger has a single bDebitSubject for all.
            q.accountDebit[a.lId] = a.bDebit;
            byId[a.lId] = &a;
        }
    if (q.accounts.empty())
        return;
    q.nFirst = m_nFirst;
    q.nLast = m_nLast;
    q.bUnposted = m_bUnposted != FALSE;
    q.objectKind = EAuxKind::Dept;
    q.lObject = m_lDeptId;
    std::vector<CAuxBalance> rows;
    CAuxBalance total;
    if (!ReadAuxBalances(data, kDeptAccountBalances, q, rows, total))
        return;
    const int kind = LayoutKind();
    WriteAccountBalanceRows(m_grid, kBranchLayout, kind, byId, rows);
    // The code cell stays blank and 合计 goes into the name column, matching the two keys of
    // kBranchLayout.
    if (!rows.empty())
        WriteBalanceRow(m_grid, kBranchLayout, kind, {CString(), CString(kTotal)}, total, true);
}

void CBranchSumupBranchResultDlg::PrintTexts(CString& strSub, CString& strLeft, CString& strRight)
{
    strSub = PeriodText();
    strLeft = "\n部  门: " + m_strDept;
    strRight.Empty();
}

bool CBranchSumupBranchResultDlg::JumpConditions(CAssistantJumpConditions& c)
{
    if (!JumpRowChosen(1))
        return false;
    c.strDept = m_strDept;
    c.lDeptId = m_lDeptId;
    JumpMonths(c, m_nFirst, m_nLast);
    return true;
}

// Only the period label has computed text; for 1006 the answer is empty, its caption 部门 being part
// of the template.
CString CBranchSumupBranchResultDlg::LabelText(UINT nID) { return nID == 1007 ? PeriodText() : CString(); }

// ---- 部门管理_三栏式总帐 ----

const CAuxLedgerRow& CBranchSumup3ColumnResultDlg::LedgerRow() { return k3ColumnRow; }

CBranchSumup3ColumnResultDlg::CBranchSumup3ColumnResultDlg(CWnd* pParent) : CAuxSumupWindow(k3ColumnRow, kBranchSumup3ColumnQuery, RegisterTemplates, pParent)
{
}

CBranchSumup3ColumnResultDlg::~CBranchSumup3ColumnResultDlg() = default;

// When the subjects cannot be filled, the department combo is left unfilled as well.
void CBranchSumup3ColumnResultDlg::OnLedgerInit()
{
    if (!FillSubjectsOrEnd())
        return;
    FillBranchDeptCombo(g_lpszMqZwDBName, m_hWnd, IDC_DEPT, m_strDept);
}

// Both combos are restored before the id lookup. If that fails the flag stays set, so the next
// refresh restores both again, and nothing is laid out with an unresolved department.
void CBranchSumup3ColumnResultDlg::Refresh()
{
    SubjectLayouts();
    if (m_bReselect) {
        SelectText(m_comboSubject, m_strSubject);
        SelectText(m_comboDept, m_strDept);
        if (!FindDeptId())
            return;
        m_bReselect = FALSE;
    }
    Relayout();
}

void CBranchSumup3ColumnResultDlg::DeptChanged() { TakeChosenDept(); }

void CBranchSumup3ColumnResultDlg::Relayout()
{
    LayoutThreeColumnGrid(m_grid, LayoutKind());
    Fill();
    Invalidate();
}

void CBranchSumup3ColumnResultDlg::Fill()
{
    // Cleared before the first early return, so that after a failed fill JumpConditions refuses
    // instead of using the months of an earlier one.
    m_bHasMonths = false;
    if (!AuxSelectSet(*this))
        return;
    const CBookData data(g_pDB);
    CAuxBalanceQuery q;
    if (!AuxBalanceAccounts(data, kDeptBalances, EntryCode(m_strSubject), q.accounts, q.bDebitSubject))
        return;
    q.bUnposted = m_bUnposted != FALSE;
    q.objectKind = EAuxKind::Dept;
    q.lObject = m_lDeptId;
    // One engine read per month: the opening of the month (every account of
    // the subject summed), its movements and the year to date; a month shows
    // when its money moves.
    CThreeColumnMonths shown;
    // The months 1 to 12 are passed here, so q carries no month range of its own. The test looks
    // at each side separately: a month with 500 debit and 500 credit is shown although its net is
    // zero, while one that moves only quantity is not. The int64 of a currency value is a scaled
    // integer, so the comparison with zero is exact.
    if (!WriteThreeColumnMonths(
            m_grid, LayoutKind(), data, kDeptBalances, q, 1, 12,
            [](const CAuxBalance& b) { return b.debit.mMoney.int64 != 0 || b.credit.mMoney.int64 != 0; }, shown))
        return;
    // Zero in nFirst means that no month was shown. With movements in March and July alone, the
    // stored range is 3 to 7, and the jump opens that span.
    if (shown.nFirst) {
        m_bHasMonths = true;
        m_nFirstMonth = shown.nFirst;
        m_nLastMonth = shown.nLast;
    }
    // The conditional operator binds last, so the command is enabled only when a month was shown
    // and the jump is available.
    EnableCommand(ID_MXCMD_DETAIL, m_bHasMonths && JumpAvailable() ? TRUE : FALSE);
}

// The subtitle is left empty because this ledger runs over the whole year, with no chosen period
// to print.
void CBranchSumup3ColumnResultDlg::PrintTexts(CString& strSub, CString& strLeft, CString& strRight)
{
    strSub.Empty();
    strLeft = "部  门:" + m_strDept + "\n科  目:" + m_strSubject;
    strRight = LayoutLabels();
}

// Needs no chosen row: the range comes from the months shown by the last Fill, not from the
// window's conditions, and both the department's name and its id go along.
bool CBranchSumup3ColumnResultDlg::JumpConditions(CAssistantJumpConditions& c)
{
    if (!m_bHasMonths)
        return false;
    c.strSubject = m_strSubject;
    c.strDept = m_strDept;
    c.lDeptId = m_lDeptId;
    JumpMonths(c, m_nFirstMonth, m_nLastMonth);
    return true;
}

// Passes an empty period, where the subject ledger passes PeriodText, as there is no period label
// in this window.
CString CBranchSumup3ColumnResultDlg::LabelText(UINT nID)
{
    return SubjectLabel(nID, CString());
}

// ---- the navigator's runners and the jumps into these windows ----

namespace {

// These three values are the ones the detail ledgers name as their jump targets, so the jumps run
// both ways; BranchSumup3Column also stands in the multi-column frame, whose jump command is zero.
const CAuxWindowRegistrar<CBranchSumupSubjectResultDlg, &g_pBranchSumupSubjectResultDlg> g_subject(W::BranchSumupSubject);
const CAuxWindowRegistrar<CBranchSumupBranchResultDlg, &g_pBranchSumupBranchResultDlg> g_branch(W::BranchSumupBranch);
const CAuxWindowRegistrar<CBranchSumup3ColumnResultDlg, &g_pBranchSumup3ColumnResultDlg> g_3column(W::BranchSumup3Column);

}  // namespace

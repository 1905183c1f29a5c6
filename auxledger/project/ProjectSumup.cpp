// The project general ledgers: their frame rows, templates, the balance
// engine's fill with the class's directory columns, and their jumps.
#include "ProjectSumup.h"

#include <algorithm>
#include <set>

#include "AuxKinds.h"
#include "AssistantWindows.h"
#include "AuxFindDlg.h"
#include "AuxLists.h"
#include "AuxToolBars.h"
#include "AuxWindowRegistrar.h"
#include "BaseCommands.h"
#include "BookData.h"
#include "BookWindows.h"
#include "DirectoryRows.h"
#include "GetData.h"
#include "InitComboFun.h"
#include "MqCwDB.h"
#include "MqCwQuery.h"
#include "MxMessageBox.h"
#include "MxbaseGlobals.h"
#include "MxOnce.h"
#include "ProjectDetail.h"

using namespace mx::assistant;
using mx::books::CBookData;

// The registrars at the end of the file take the addresses of these four as template arguments,
// pairing each window class with its pointer; a ledger added here needs its registrar there too.
CProjectRemainSubjectResultDlg* g_pProjectRemainSubjectResultDlg = nullptr;
CProjectRemainProjectResultDlg* g_pProjectRemainProjectResultDlg = nullptr;
CProjectRemain3ColumnResultDlg* g_pProjectRemain3ColumnResultDlg = nullptr;
CProjectRemainBranchResultDlg* g_pProjectRemainBranchResultDlg = nullptr;

namespace {

using W = AssistantWindow;

// Two bars carry this command, kListFieldsBar and kProjectBar, and
// CProjectClassSumupWindow::OnCommand answers it for the ledgers of both.
constexpr UINT kListFields = 50077;
const char kTotal[] = "合计";

// The bar of 科目总帐 and 部门总帐: 查找, 列示 and 明细.
const CToolBarInfo kListFieldsBar[] = {
    {307, ID_MXCMD_PRINT},
    {306, ID_MXCMD_PREVIEW},
    {305, ID_MXCMD_EXPORT},
    {0, 0},
    {308, ID_MXCMD_QUERY},
    {303, ID_MXCMD_FIND},
    {0, 0},
    {280, kListFields},
    {316, ID_MXCMD_DETAIL},
    {0, 0},
    {300, ID_MXCMD_HELP},
    {301, ID_MXCMD_EXIT},
};

// Shared by the 科目总帐 and 部门总帐 rows. The number after the array in each ledger row is its label
// count written by hand, unlike the bar's count, so a label added here means changing the 4 in
// kSubjectRow and in kBranchRow.
const CAuxLabel kLabels[] = {{1006}, {1007}, {1008}, {1011}};

const CAuxLedgerRow kSubjectRow{CBookRow{"项目管理_科目总帐", 889, ERight::ProjectGeneralLedger, kListFieldsBar,
                                         AuxBarCount(kListFieldsBar), nullptr, 0,
                                         0, 8001, 0, false, nullptr, 0},
                                191,
                                kLabels,
                                4,
                                1010,
                                "项目科目总帐",
                                2,
                                true,
                                nullptr,
                                &kProjectItemFind,  // a project of the account's class, by name in column 1
                                1,
                                "没找到与该产品有关的记录！",
                                ID_MXCMD_DETAIL,
                                W::ProjectDetailSubject,
                                ERight::ProjectDetailLedger};

const CAuxQueryRow kSubjectQuery{804, "项目管理_科目总帐",
                                 AuxAccountsText<" AND lId>0 ORDER BY sCode", EAuxKind::Project>, "没有项目核算科目！",
                                 false, nullptr,
                                 nullptr, true,
                                 "包含未记帐凭证"};

// Answered by CProjectRemainProjectResultDlg::OnCommand, which narrows the list of all projects to
// the project of the current row.
constexpr UINT kOneProject = 50078;
const CToolBarInfo kProjectBar[] = {
    {307, ID_MXCMD_PRINT},
    {306, ID_MXCMD_PREVIEW},
    {305, ID_MXCMD_EXPORT},
    {0, 0},
    {308, ID_MXCMD_QUERY},
    {303, ID_MXCMD_FIND},
    {0, 0},
    {316, ID_MXCMD_DETAIL},
    {280, kListFields},
    {404, kOneProject},
    {0, 0},
    {300, ID_MXCMD_HELP},
    {301, ID_MXCMD_EXIT},
};
const CAuxLabel kProjectLabels[] = {{1006}, {1007}, {1009}};
const CAuxLedgerRow kProjectRow{CBookRow{"项目管理_项目总帐", 890, ERight::ProjectGeneralLedger, kProjectBar,
                                         AuxBarCount(kProjectBar), nullptr, 0,
                                         0, 8001, 0, false, nullptr, 0},
                                191,
                                kProjectLabels,
                                3,
                                1010,
                                "项目总帐",
                                2,
                                true,
                                nullptr,
                                &kProjectSubjectFind,  // by view: FindKind
                                0,
                                "没找到有关的记录！",
                                ID_MXCMD_DETAIL,
                                W::ProjectDetailProject,
                                ERight::ProjectDetailLedger};
const CAuxLabel k3ColumnLabels[] = {{1006}, {1009}, {1008}, {1011}};
const CAuxLedgerRow k3ColumnRow{CBookRow{"项目管理_三栏总帐", 909, ERight::ProjectGeneralLedger, kAuxBalanceBar,
                                         AuxBarCount(kAuxBalanceBar), nullptr, 0,
                                         0, 8001, 0, false, nullptr, 0},
                                191,
                                k3ColumnLabels,
                                4,
                                1010,
                                "项目三栏总帐",
                                3,
                                false,
                                nullptr,
                                nullptr,
                                0,
                                nullptr,
                                ID_MXCMD_DETAIL,
                                W::ProjectDetail3Column,
                                ERight::ProjectDetailLedger};
// Built by a lambda called on the spot because bProject is set by name after the positional
// values; the row can still be const.
const CAuxQueryRow k3ColumnQuery = [] {
    CAuxQueryRow row{801, "项目三栏总帐", AuxAccountsText<" AND lId>0 ORDER BY sCode", EAuxKind::Project>, "没有项目核算科目！",
                     false, nullptr, nullptr,
                     false, "包含未记帐凭证"};
    row.bProject = true;
    return row;
}();

const CAuxLedgerRow kBranchRow{CBookRow{"项目管理_部门总帐", 910, ERight::ProjectGeneralLedger, kListFieldsBar,
                                        AuxBarCount(kListFieldsBar), nullptr, 0, 0,
                                        8001, 0, false, nullptr, 0},
                               191,
                               kLabels,
                               4,
                               1010,
                               "项目部门总帐",
                               2,
                               true,
                               nullptr,
                               &kBranchNameFind,  // by arrangement: FindKind
                               0,
                               "没找到有关的记录！",
                               ID_MXCMD_DETAIL,
                               W::ProjectDetailBranch,
                               ERight::ProjectDetailLedger};
// Two kinds are asked for here, so the accounts offered keep both departments and projects, where
// the other queries of this file ask for the project kind alone.
const CAuxQueryRow kBranchQuery{802, "项目管理_部门总帐",
                                AuxAccountsText<" AND lId>0 ORDER BY sCode", EAuxKind::Dept, EAuxKind::Project>,
                                "没有部门项目核算科目！",
                                true, nullptr,
                                "没有该部门的记录！", true,
                                "包含未记帐凭证"};
// The order is the meaning: a text's place in the combo becomes m_nArrangement, 0 with the
// department outermost and 1 with the project outermost. Swapping the two texts would swap the
// ledger's grouping against its caption.
const char* const kArrangements[] = {"按部门查询", "按项目查询"};

// One nonzero figure of the three is enough, so a side with no money but a quantity of 5 counts as
// moving. The money figures are compared as integers, without rounding.
bool Moves(const mx::books::CBookAmounts& a) { return a.mMoney.int64 || a.mFgn.int64 || a.dAmt != 0; }
// The sides are tested apart rather than netted: 100 in debit and 100 in credit make a month move
// although its balance stays the same. An opening balance alone does not.
bool ProjectMonthMoves(const CAuxBalance& b) { return Moves(b.debit) || Moves(b.credit); }

// The key columns of the one-project view of 项目总帐. FindAnswer searches column 0 for an account
// code, so the code has to stay first.
const CAuxKeyColumn kAccountKeys[] = {{"科目编码", 100}, {"科目名称", 100}};

// All four window constructors are handed this function. The guard lets the first call through and
// turns later ones back, so the four templates are registered together, whichever ledger comes
// first.
void RegisterTemplates()
{
    if (!mx::FirstCall([] {}))
        return;
    const CAuxTemplateCombo combos[] = {{2206, 42, 72, 150}, {2201, 470, 74, 80}};
    // The label ids tie three places together: the template that puts a label on the window, the
    // CAuxLabel array of the ledger row, and the LabelText method that supplies its words. 1010 is
    // the title, which the ledger row names separately.
    const CAuxTemplateLabel labels[] = {{1006, "科  目:", 19, 76},
                                        {1007, "", 305, 76},
                                        {1008, "", 305, 64},
                                        {1011, "", 305, 52},
                                        {1010, "科 目 总 帐", 145, 41}};
    RegisterLedgerTemplate(889, "项目管理_科目总帐", combos, 2, labels, 5);
    const CAuxTemplateCombo projectCombos[] = {{2201, 470, 74, 80}};
    const CAuxTemplateLabel projectLabels[] = {
        {1006, "", 19, 76}, {1007, "", 305, 76}, {1009, "", 19, 62}, {1010, "项 目 总 帐", 145, 41}};
    RegisterLedgerTemplate(890, "项目管理_项目总帐", projectCombos, 1, projectLabels, 4);
    const CAuxTemplateCombo threeCombos[] = {{2206, 40, 58, 150}, {2201, 470, 74, 80}};
    const CAuxTemplateLabel threeLabels[] = {{1006, "科  目:", 13, 60},
                                             {1009, "", 13, 75},
                                             {1008, "", 305, 64},
                                             {1011, "", 305, 52},
                                             {1010, "三 栏 式 总 帐", 144, 34}};
    RegisterLedgerTemplate(909, "项目管理_三栏总帐", threeCombos, 2, threeLabels, 5);
    const CAuxTemplateCombo branchCombos[] = {{2206, 42, 72, 150}, {10000, 200, 72, 80}, {2201, 470, 74, 80}};
    const CAuxTemplateLabel branchLabels[] = {{1006, "科    目:", 13, 76},
                                              {1007, "", 305, 76},
                                              {1008, "", 305, 64},
                                              {1011, "", 305, 52},
                                              {1010, "部门项目总帐", 145, 41}};
    RegisterLedgerTemplate(910, "项目管理_部门总帐", branchCombos, 3, branchLabels, 5);
}

// The class's listed columns as the grid's key columns.
void ReadColumns(CWnd& w, const CString& classCode, bool bAll, std::vector<CProjectColumn>& columns,
                 std::vector<CAuxKeyColumn>& keys)
{
    // Both lists are emptied before the class is looked at, so a blank class code leaves no
    // columns of the class shown before.
    columns.clear();
    keys.clear();
    // A blank class code passes without a message, since there is nothing to look up. A failed
    // lookup is reported but does not stop the caller, which goes on to lay out the grid with the
    // columns it has.
    if (!classCode.IsEmpty() && !ListedColumns(classCode, bAll, columns))
        BookMessage(&w, "没有查到符合要求的项目。");
    for (const CProjectColumn& c : columns)
        keys.push_back({c.strTitle.GetString(), 80});
}

// One row per project of the balances (its listed columns' texts; an id
// that names no item in brackets), then the total; out gets them in order.
void WriteProjectRows(CMxGrid& grid, const CAuxBalanceLayout& layout, int kind, const CString& classCode,
                      const std::vector<CProjectColumn>& columns, const std::vector<CAuxBalance>& rows,
                      const CAuxBalance& total, std::vector<CAuxBalance>& out)
{
    // The texts of the class's items are read once, keyed by item id, so the loop below looks each
    // row up in memory instead of querying per project.
    std::map<LONG, std::vector<CString>> texts;
    ItemTexts(classCode, columns, texts);
    const std::size_t n = columns.size();
    // The column that takes the bracketed id and the total's label: the second when there are
    // several, else the first. Five listed columns give 1, a single one gives 0, and with none the
    // n > 0 tests below keep anything from being written there.
    const std::size_t name = n > 1 ? 1 : 0;
    for (const CAuxBalance& b : rows) {
        std::vector<CString> keys(n);
        if (const auto it = texts.find(b.lKey); it != texts.end())
            keys = it->second;
        else if (n > 0)
            keys[name].Format("[%ld]", static_cast<long>(b.lKey));
        WriteBalanceRow(grid, layout, kind, keys, b, false);
        // Grid and out grow in step, so a grid row's number is also its place in m_rows. The
        // one-project command relies on this when it takes lKey from the current row.
        out.push_back(b);
    }
    // No balances means no total row either, and the grid stays empty. With one or more the total
    // is always last, which the callers count on when they refuse the last row.
    if (!rows.empty()) {
        std::vector<CString> keys(n);
        if (n > 0)
            keys[name] = kTotal;
        WriteBalanceRow(grid, layout, kind, keys, total, true);
        out.push_back(total);
    }
}

// The project class of the subject of a "code name" entry; empty when the
// code names no account or the account keeps no class.
CString ClassOfSubject(const CString& subjectEntry)
{
    // The entry is cut down to its code before the lookup. An answer of zero or less counts as no
    // account and gives the empty class, which ClassQuery later refuses.
    const LONG subject = QueryLong("SELECT lId FROM Code WHERE sCode = " + CMqCwDB::SQLQuote(EntryCode(subjectEntry)));
    return subject > 0 ? ClassOfAccount(subject) : CString();
}

// A query of the class's balances on the subject and the accounts below it
// that the class links; false when either cannot be read.
bool ClassSubjectQuery(const CBookData& data, const CString& subjectEntry, const CString& classCode,
                       CAuxBalanceQuery& q)
{
    if (!AuxBalanceAccounts(data, kProjectBalances, EntryCode(subjectEntry), q.accounts, q.bDebitSubject))
        return false;
    std::set<LONG> linked;
    if (!ClassAccounts(classCode, linked))
        return false;
    // The subject itself is taken to be the first account that AuxBalanceAccounts delivered, so
    // nothing may reorder the list before this line.
    const LONG subject = q.accounts.empty() ? 0 : q.accounts.front();
    // The subject stays even when the class does not link it; the accounts below it stay only when
    // linked. With accounts 10, 11, 12, subject 10 and only 12 linked, 10 and 12 remain.
    std::erase_if(q.accounts, [&](LONG id) { return id != subject && !linked.count(id); });
    // Set last, after both reads succeeded. After a false return q may already hold accounts but
    // has no class from here, so callers drop it.
    q.itemClass = classCode;
    return true;
}

CString MonthsText(int first, int last)
{
    CString s;
    // The months are padded to two digits and both carry the year of the logon, so months 1 and 12
    // print as .01 and .12 of the same year.
    s.Format("月份: %d.%02d - %d.%02d", g_tmLogonTime.wYear, first, g_tmLogonTime.wYear, last);
    return s;
}

}  // namespace

BOOL CProjectClassSumupWindow::OnCommand(WPARAM wParam, LPARAM lParam)
{
    // A high word of zero is a menu or button click, which keeps control notifications with the
    // same low word out. Where ListsFields() says no, the command is still consumed, without
    // effect.
    if (HIWORD(wParam) == 0 && LOWORD(wParam) == kListFields) {
        if (ListsFields()) {
            m_bAllFields = !m_bAllFields;
            Relayout();
        }
        return TRUE;
    }
    return CAuxSumupWindow::OnCommand(wParam, lParam);
}

CAuxBalanceLayout CProjectClassSumupWindow::KeyLayout() const
{
    // Hands out a pointer into m_keys, so a layout must be fetched after m_keys has been filled
    // and not kept across a change of it. The Relayout methods therefore build the keys before
    // calling LayOutAndFill.
    return {m_keys.data(), static_cast<int>(m_keys.size()), 60, false};
}

void CProjectClassSumupWindow::LayOutAndFill(bool bReady)
{
    // The columns are laid out whether or not the database is ready, so without one the window
    // shows the headings of an empty ledger together with the message.
    LayoutBalanceGrid(m_grid, KeyLayout(), LayoutKind());
    if (bReady)
        Fill();
    else
        BookMessage(this, kNoDatabase);
    Invalidate();
}

void CProjectClassSumupWindow::PrintTexts(CString& strSub, CString& strLeft, CString& strRight)
{
    strSub = MonthsText(m_nFirst, m_nLast);
    // The leading line break leaves the first line of the left text empty and puts the subject on
    // the second.
    strLeft = "\n科目：" + m_strSubject;
    strRight = LayoutLabels();
}

bool CProjectClassSumupWindow::ClassQuery(const CBookData& data, CAuxBalanceQuery& q) const
{
    // A blank class is refused before anything is read. The Fill methods then just return, so the
    // grid stays laid out without rows. Department and object are not set here; a ledger that
    // needs them adds them afterwards.
    if (m_strClassCode.IsEmpty() || !ClassSubjectQuery(data, m_strSubject, m_strClassCode, q))
        return false;
    q.nFirst = m_nFirst;
    q.nLast = m_nLast;
    q.bUnposted = m_bUnposted != FALSE;
    return true;
}

CProjectRemainSubjectResultDlg::CProjectRemainSubjectResultDlg(CWnd* pParent) : CProjectClassSumupWindow(kSubjectRow, kSubjectQuery, RegisterTemplates, pParent)
{
}

CProjectRemainSubjectResultDlg::~CProjectRemainSubjectResultDlg() = default;

void CProjectRemainSubjectResultDlg::Refresh()
{
    ReselectSubjectAndRelayout();
}

void CProjectRemainSubjectResultDlg::Relayout()
{
    m_rows.clear();
    // The account set has to be selected before ClassOfSubject, which queries it. The class in
    // turn decides the columns and the columns the grid, so the steps below cannot change places.
    const bool ready = mx::books::SelectAccountSet();
    m_strClassCode = ready ? ClassOfSubject(m_strSubject) : CString();
    ReadColumns(*this, m_strClassCode, m_bAllFields, m_columns, m_keys);
    LayOutAndFill(ready);
}

void CProjectRemainSubjectResultDlg::Fill()
{
    const CBookData data(g_pDB);
    CAuxBalanceQuery q;
    if (!ClassQuery(data, q))
        return;
    std::vector<CAuxBalance> rows;
    CAuxBalance total;
    // A failed read returns before anything is written, and m_rows is still empty from Relayout,
    // so grid and rows agree.
    if (!ReadAuxBalances(data, kProjectBalances, q, rows, total))
        return;
    WriteProjectRows(m_grid, KeyLayout(), LayoutKind(), m_strClassCode, m_columns, rows, total, m_rows);
}

// The current row must be a project row. With a single project the grid has two rows, 0 the
// project and 1 the total: 0 passes, while 1 and a missing selection (-1) are refused.
bool CProjectRemainSubjectResultDlg::JumpConditions(CAssistantJumpConditions& c)
{
    if (m_grid.GetRowCount() <= 0) {
        BookMessage(this, "没有记录，不能查明细!");
        return false;
    }
    const LONG row = m_grid.GetCurrentRow();
    // The last row is the total.
    if (row < 0 || row >= m_grid.GetRowCount() - 1) {
        BookMessage(this, "请先选择一条记录");
        return false;
    }
    c.strSubject = m_strSubject;
    JumpMonths(c, m_nFirst, m_nLast);
    return true;
}

CString CProjectRemainSubjectResultDlg::LabelText(UINT nID)
{
    return SubjectLabel(nID, MonthsText(m_nFirst, m_nLast));
}

// ---- 项目管理_项目总帐 ----

CProjectRemainProjectResultDlg::CProjectRemainProjectResultDlg(CWnd* pParent) : CProjectClassSumupWindow(kProjectRow, kProjectDetailProjectQuery, RegisterTemplates, pParent)
{
}

CProjectRemainProjectResultDlg::~CProjectRemainProjectResultDlg() = default;

void CProjectRemainProjectResultDlg::Refresh()
{
    CInitComboFun::InitAmountCombox(m_hWnd, IDC_LAYOUT, m_strLayout);
    // Read back from the combo after it was filled, so that m_strLayout holds what is really
    // selected by the time Relayout runs.
    m_strLayout = Selected(m_comboLayout);
    m_bReselect = FALSE;
    Relayout();
}

BOOL CProjectRemainProjectResultDlg::OnCommand(WPARAM wParam, LPARAM lParam)
{
    if (HIWORD(wParam) == 0 && LOWORD(wParam) == kOneProject) {
        // A project row's item, never the total row.
        const LONG row = m_grid.GetCurrentRow();
        // Only the view of all projects has project rows. Adding 1 to the row shuts out the total
        // as well: three projects make four entries in m_rows, so rows 0 to 2 pass and row 3 does
        // not.
        if (!AllProjects() || row < 0 || row + 1 >= static_cast<LONG>(m_rows.size())) {
            MessageBox("请选择项目记录!", "", MB_OK);
            return TRUE;
        }
        CString name;
        CGetData::GetItemName(g_lpszMqZwDBName, m_strClassCode, m_rows[static_cast<std::size_t>(row)].lKey, name);
        // A row shown as a bracketed id has no item name to go by, so it is turned away with the
        // same message.
        if (name.IsEmpty()) {
            MessageBox("请选择项目记录!", "", MB_OK);
            return TRUE;
        }
        // Only the name is kept. Relayout asks AllProjects() anew to choose the columns, and Fill
        // turns the name back into an id.
        m_strProject = name;
        Relayout();
        return TRUE;
    }
    return CProjectClassSumupWindow::OnCommand(wParam, lParam);
}

void CProjectRemainProjectResultDlg::Relayout()
{
    m_rows.clear();
    // The class comes from the chosen class entry here, not from an account as in the subject and
    // department ledgers, so it is known without a query and before the account set is selected.
    CGetData::GetCode_Separator(m_strItemClass, m_strClassCode);
    m_columns.clear();
    m_keys.clear();
    if (AllProjects())
        ReadColumns(*this, m_strClassCode, m_bAllFields, m_columns, m_keys);
    else
        m_keys.assign(std::begin(kAccountKeys), std::end(kAccountKeys));
    // Fill builds the same layout again for writing its rows. The two must agree in keys, the 50
    // and the flag, or the rows would not fit the columns laid out here.
    const CAuxBalanceLayout layout{m_keys.data(), static_cast<int>(m_keys.size()), 50, !AllProjects()};
    LayoutBalanceGrid(m_grid, layout, LayoutKind());
    if (AuxSelectSet(*this))
        Fill();
    Invalidate();
}

void CProjectRemainProjectResultDlg::Fill()
{
    if (m_strClassCode.IsEmpty())
        return;
    const CBookData data(g_pDB);
    std::set<LONG> linked;
    std::vector<mx::books::CBookAccount> chart;
    if (!ClassAccounts(m_strClassCode, linked) || !data.Chart(chart))
        return;
    CAuxBalanceQuery q;
    // byId holds pointers into chart, so chart must neither grow nor go out of scope while the map
    // is in use, up to the writing of the account rows below.
    CAccountsById byId;
    // An account is taken when the class links it and the chosen range names it; an empty range
    // means no restriction. With 5, 7 and 9 linked, a range of 7 and 8 leaves 7, and no range
    // leaves all three. The accounts keep the chart's order.
    for (const mx::books::CBookAccount& a : chart)
        if (linked.count(a.lId) &&
            (m_subjectRange.empty() ||
             std::find(m_subjectRange.begin(), m_subjectRange.end(), a.lId) != m_subjectRange.end())) {
            q.accounts.push_back(a.lId);
            // Each account's own side goes along, because the accounts of one class need not share
            // a side.
            q.accountDebit[a.lId] = a.bDebit;
            byId[a.lId] = &a;
        }
    if (q.accounts.empty())
        return;
    // The query also has one side as a whole, taken from the first account chosen. The return
    // above guarantees that there is one, and byId was filled together with the list, so the
    // lookup finds it.
    q.bDebitSubject = byId[q.accounts.front()]->bDebit;
    q.itemClass = m_strClassCode;
    // Zero means no department condition; a blank entry and 全部 both lead to it.
    q.lDept = m_strDept.IsEmpty() || m_strDept == "全部" ? 0 : DeptIdOfName(m_strDept);
    q.nFirst = m_nFirst;
    q.nLast = m_nLast;
    q.bUnposted = m_bUnposted != FALSE;
    const CAuxBalanceLayout layout{m_keys.data(), static_cast<int>(m_keys.size()), 50, !AllProjects()};
    std::vector<CAuxBalance> rows;
    CAuxBalance total;
    // The views differ in what a row stands for: a project over all the chosen accounts here, an
    // account of one project below. Hence the two kinds of balance read and the two writers.
    if (AllProjects()) {
        if (ReadAuxBalances(data, kProjectBalances, q, rows, total))
            WriteProjectRows(m_grid, layout, LayoutKind(), m_strClassCode, m_columns, rows, total, m_rows);
        return;
    }
    // The id is looked up at each fill because the name may have changed since the last one. Zero
    // or less means the class has no project of that name, and nothing is read.
    m_lItemId = ProjectIdOfName(m_strClassCode, m_strProject);
    if (m_lItemId <= 0) {
        BookMessage(this, "该项目大类下没有该项目.");
        return;
    }
    q.objectKind = EAuxKind::Project;
    q.lObject = m_lItemId;
    if (!ReadAuxBalances(data, kProjectAccountBalances, q, rows, total))
        return;
    const int kind = LayoutKind();
    WriteAccountBalanceRows(m_grid, layout, kind, byId, rows);
    // The account rows go into m_rows in the order they were written to the grid, with the total
    // after them, as in the other view.
    m_rows.insert(m_rows.end(), rows.begin(), rows.end());
    if (!rows.empty()) {
        WriteBalanceRow(m_grid, layout, kind, {CString(), CString(kTotal)}, total, true);
        m_rows.push_back(total);
    }
}

void CProjectRemainProjectResultDlg::PrintTexts(CString& strSub, CString& strLeft, CString& strRight)
{
    strSub = MonthsText(m_nFirst, m_nLast);
    strLeft = "项  目：" + m_strProject + "\n部  门：" + (m_strDept.IsEmpty() ? CString("全部") : m_strDept);
    strRight.Empty();
}

bool CProjectRemainProjectResultDlg::JumpConditions(CAssistantJumpConditions& c)
{
    // The jump starts from one project, so the list of all projects is refused. It passes on the
    // whole account range and the other conditions instead of a single row, which is why no row
    // needs to be selected.
    if (AllProjects() || m_grid.GetRowCount() <= 0) {
        BookMessage(this, "没有记录，不能查明细!");
        return false;
    }
    c.strItemClass = m_strItemClass;
    c.strProject = m_strProject;
    c.strDept = m_strDept;
    c.strLayout = m_strLayout;
    c.subjectIds = m_subjectRange;
    c.nFirst = m_nFirst;
    c.nLast = m_nLast;
    c.bUnposted = m_bUnposted != FALSE;
    return true;
}

CString CProjectRemainProjectResultDlg::LabelText(UINT nID)
{
    switch (nID) {
    case 1006:
        return "部    门: " + (m_strDept.IsEmpty() ? CString("全部") : m_strDept);
    case 1007:
        return MonthsText(m_nFirst, m_nLast);
    case 1009:
        return AllProjects() ? CString() : "项    目: " + m_strProject;
    default:
        return CString();
    }
}

// ---- 项目管理_三栏总帐 ----

CProjectRemain3ColumnResultDlg::CProjectRemain3ColumnResultDlg(CWnd* pParent) : CAuxSumupWindow(k3ColumnRow, k3ColumnQuery, RegisterTemplates, pParent)
{
}

CProjectRemain3ColumnResultDlg::~CProjectRemain3ColumnResultDlg() = default;

void CProjectRemain3ColumnResultDlg::Refresh()
{
    ReselectSubjectAndRelayout();
}

void CProjectRemain3ColumnResultDlg::Relayout()
{
    m_months.clear();
    LayoutThreeColumnGrid(m_grid, LayoutKind());
    if (AuxSelectSet(*this))
        Fill();
    Invalidate();
}

void CProjectRemain3ColumnResultDlg::Fill()
{
    CString classCode;
    CGetData::GetCode_Separator(m_strItemClass, classCode);
    // Kept as a member because JumpConditions tests it later: a project that was not found here
    // cannot be opened in detail either.
    m_lItemId = ProjectIdOfName(classCode, m_strProject);
    if (m_lItemId <= 0) {
        BookMessage(this, "该项目大类下没有该项目!");
        return;
    }
    const CBookData data(g_pDB);
    CAuxBalanceQuery q;
    if (!ClassSubjectQuery(data, m_strSubject, classCode, q))
        return;
    // These two lines pin the query to the one project, so the rows can run by month instead of by
    // project.
    q.objectKind = EAuxKind::Project;
    q.lObject = m_lItemId;
    q.bUnposted = m_bUnposted != FALSE;
    // One engine read per month: its opening, movements and year to date; a
    // month shows when any of its figures moves (a quantity alone too).
    CThreeColumnMonths shown;
    if (!WriteThreeColumnMonths(m_grid, LayoutKind(), data, kProjectBalances, q, 1, 12, ProjectMonthMoves, shown))
        return;
    // Moves only the rows out; nFirst and nLast of shown remain readable for the lines below.
    m_months = std::move(shown.rows);
    // A zero first month means that no month was shown, and then there is no range to take over.
    if (shown.nFirst) {
        m_nFirstMonth = shown.nFirst;
        m_nLastMonth = shown.nLast;
    }
}

void CProjectRemain3ColumnResultDlg::PrintTexts(CString& strSub, CString& strLeft, CString& strRight)
{
    strSub.Empty();
    strLeft = "科  目：" + m_strSubject + "\n项  目：" + m_strProject;
    strRight = LayoutLabels();
}

bool CProjectRemain3ColumnResultDlg::JumpConditions(CAssistantJumpConditions& c)
{
    if (m_strProject.IsEmpty() || m_lItemId <= 0) {
        BookMessage(this, "请选择产品名称!");
        return false;
    }
    c.strSubject = m_strSubject;
    c.strItemClass = m_strItemClass;
    c.strProject = m_strProject;
    // The detail opens on the range of months shown, for instance 3 to 9. Where no range has been
    // recorded the zeros fall back to the whole year, 1 to 12.
    JumpMonths(c, m_nFirstMonth ? m_nFirstMonth : 1, m_nLastMonth ? m_nLastMonth : 12);
    return true;
}

CString CProjectRemain3ColumnResultDlg::LabelText(UINT nID)
{
    // The months text is left empty, since this ledger runs through the whole year and has no
    // chosen range to show.
    return nID == 1009 ? "项  目: " + m_strProject : SubjectLabel(nID, CString());
}

// ---- 项目管理_部门总帐 ----

CProjectRemainBranchResultDlg::CProjectRemainBranchResultDlg(CWnd* pParent) : CProjectClassSumupWindow(kBranchRow, kBranchQuery, RegisterTemplates, pParent)
{
}

CProjectRemainBranchResultDlg::~CProjectRemainBranchResultDlg() = default;

void CProjectRemainBranchResultDlg::OnLedgerInit()
{
    for (const char* text : kArrangements)
        SendDlgItemMessage(IDC_ARRANGEMENT, CB_ADDSTRING, 0, reinterpret_cast<LPARAM>(text));
    SendDlgItemMessage(IDC_ARRANGEMENT, CB_SETCURSEL, static_cast<WPARAM>(m_nArrangement));
}

void CProjectRemainBranchResultDlg::Refresh()
{
    ReselectSubjectAndRelayout();
}

BOOL CProjectRemainBranchResultDlg::OnCommand(WPARAM wParam, LPARAM lParam)
{
    if (LOWORD(wParam) == IDC_ARRANGEMENT && HIWORD(wParam) == CBN_SELCHANGE) {
        // Anything but the second entry counts as 0, including the -1 that the combo returns when
        // nothing is selected, so m_nArrangement is only ever 0 or 1.
        m_nArrangement = static_cast<int>(SendDlgItemMessage(IDC_ARRANGEMENT, CB_GETCURSEL)) == 1 ? 1 : 0;
        Relayout();
        return TRUE;
    }
    return CProjectClassSumupWindow::OnCommand(wParam, lParam);
}

void CProjectRemainBranchResultDlg::Relayout()
{
    m_rows.clear();
    const bool ready = mx::books::SelectAccountSet();
    m_strClassCode = ready ? ClassOfSubject(m_strSubject) : CString();
    // The two name columns, then the listed fields from the third on.
    std::vector<CProjectColumn> listed;
    std::vector<CAuxKeyColumn> keys;
    ReadColumns(*this, m_strClassCode, m_bAllFields, listed, keys);
    // The first two listed fields are dropped because the name columns take their place. Five
    // fields leave the last three; with two or fewer the range starts at the end and is empty, as
    // begin() + 2 could pass the end.
    m_columns.assign(listed.size() > 2 ? listed.begin() + 2 : listed.end(), listed.end());
    m_keys.clear();
    // Fill puts its key texts in this same order, outer name first. The columns here and the keys
    // there must change together.
    if (m_nArrangement == 0)
        m_keys = {{"部门名称", 100}, {"项  目", 100}};
    else
        m_keys = {{"项  目", 100}, {"部门名称", 100}};
    // The titles are taken from m_columns and not from the local keys, which still include the two
    // dropped fields.
    for (const CProjectColumn& c : m_columns)
        m_keys.push_back({c.strTitle.GetString(), 80});
    LayOutAndFill(ready);
}

void CProjectRemainBranchResultDlg::Fill()
{
    const CDirectoryRows directories;  // the names of the rows, each directory read once
    const CBookData data(g_pDB);
    CAuxBalanceQuery q;
    if (!ClassQuery(data, q))
        return;
    // The departments: the one named, else every one (by lDeptId); per
    // department the balances of its projects, keyed by both.
    std::vector<LONG> depts;
    // Zero, for a blank entry or 全部, leads to the list of all departments below; a positive id
    // narrows the list to that one.
    const LONG one = m_strDept.IsEmpty() || m_strDept == "全部" ? 0 : DeptIdOfName(m_strDept);
    if (one > 0) {
        depts.push_back(one);
    } else {
        std::vector<std::string> ids;
        MqCwQueryColumn(g_pDB, "SELECT lDeptId FROM Dept WHERE lId > 0 ORDER BY lDeptId", ids);
        for (const std::string& id : ids)
            depts.push_back(std::atol(id.c_str()));
    }
    // Every department's projects in one read (not one read of the class's
    // balances a department), kept for the departments listed.
    std::map<std::pair<LONG, LONG>, CAuxBalance> cells;  // (outer, inner) keys of the arrangement
    {
        // With one department the read itself is narrowed; otherwise it covers them all, and the
        // filter below keeps those in the directory list.
        q.lDept = one;
        std::vector<CAuxBalance> rows;
        CAuxBalance total;
        if (!ReadAuxBalances(data, kProjectDeptBalances, q, rows, total))
            return;
        const std::set<LONG> listed(depts.begin(), depts.end());
        // lKey is the department and lKey2 the project. Department 3 with project 8 is stored
        // under (3, 8) by department and (8, 3) by project. The map sorts by the outer key first,
        // which brings each group's rows together, as the subtotals below require.
        for (const CAuxBalance& b : rows)
            if (listed.count(b.lKey))
                cells[m_nArrangement == 0 ? std::pair{b.lKey, b.lKey2} : std::pair{b.lKey2, b.lKey}] = b;
    }
    std::map<LONG, std::vector<CString>> texts;
    ItemTexts(m_strClassCode, m_columns, texts);
    const CAuxBalanceLayout layout = KeyLayout();
    const int kind = LayoutKind();
    // The label goes into the second column, which exists because Relayout always starts the keys
    // with two names. The entry in m_rows carries zero ids and the sum mark, by which
    // JumpConditions recognises it.
    auto sumRow = [&](const char* label, const CAuxBalance& b) {
        std::vector<CString> keys(m_keys.size());
        keys[1] = label;
        WriteBalanceRow(m_grid, layout, kind, keys, b, true);
        m_rows.push_back({0, 0, true, b});
    };
    CAuxBalance sub, total;
    for (auto it = cells.begin(); it != cells.end(); ++it) {
        const auto [outer, inner] = it->first;
        const LONG dept = m_nArrangement == 0 ? outer : inner, item = m_nArrangement == 0 ? inner : outer;
        CString deptName, itemName;
        CGetData::GetDeptName(g_lpszMqZwDBName, dept, deptName);
        // An item without a name is shown by its id in brackets, so its amounts stay visible and
        // the subtotals can be followed.
        if (!CGetData::GetItemName(g_lpszMqZwDBName, m_strClassCode, item, itemName) || itemName.IsEmpty())
            itemName.Format("[%ld]", static_cast<long>(item));
        std::vector<CString> keys{m_nArrangement == 0 ? deptName : itemName, m_nArrangement == 0 ? itemName : deptName};
        const auto own = texts.find(item);
        // The texts were read for these same m_columns, so each vector has one per column. An item
        // without texts gets blanks, which keeps the row as wide as the layout.
        for (std::size_t c = 0; c < m_columns.size(); ++c)
            keys.push_back(own != texts.end() ? own->second[c] : CString());
        WriteBalanceRow(m_grid, layout, kind, keys, it->second, false);
        m_rows.push_back({dept, item, false, it->second});
        AuxBalanceAdd(sub, it->second);
        const auto next = std::next(it);
        // A group ends at the last cell or where the next one has another outer key. The cells (3,
        // 8), (3, 9), (4, 8) get a subtotal after the second and another after the third.
        if (next == cells.end() || next->first.first != outer) {
            sumRow(m_nArrangement == 0 ? "部门小计" : "项目小计", sub);
            // The total is built from the subtotals, so each cell enters it once; sub must then be
            // emptied or the next group would start with this one's amounts.
            AuxBalanceAdd(total, sub);
            sub = CAuxBalance{};
        }
    }
    // Written even when there are no cells, unlike the totals of the other ledgers. An empty
    // ledger thus has one row, and JumpConditions refuses it as a sum.
    sumRow(kTotal, total);
}

bool CProjectRemainBranchResultDlg::JumpConditions(CAssistantJumpConditions& c)
{
    if (m_grid.GetRowCount() <= 0) {
        BookMessage(this, "没有记录，不能查明细!");
        return false;
    }
    const LONG row = m_grid.GetCurrentRow();
    // Sums stand between the detail rows here as well as at the end, so the mark in m_rows is
    // tested instead of the last row's number.
    if (row < 0 || row >= static_cast<LONG>(m_rows.size()) || m_rows[static_cast<std::size_t>(row)].bSum) {
        BookMessage(this, "请先选择一条记录");
        return false;
    }
    c.strSubject = m_strSubject;
    c.strDept = m_strDept == "全部" ? CString() : m_strDept;
    JumpMonths(c, m_nFirst, m_nLast);
    return true;
}

CString CProjectRemainBranchResultDlg::LabelText(UINT nID)
{
    return SubjectLabel(nID, MonthsText(m_nFirst, m_nLast));
}

namespace {

// These objects are constructed when the program's static data is set up, before a window is
// opened. Each ties one AssistantWindow value to a window class and its global pointer.
const CAuxWindowRegistrar<CProjectRemainBranchResultDlg, &g_pProjectRemainBranchResultDlg> g_runBranch(W::ProjectRemainBranch);
const CAuxWindowRegistrar<CProjectRemain3ColumnResultDlg, &g_pProjectRemain3ColumnResultDlg> g_run3Column(W::ProjectRemain3Column);
const CAuxWindowRegistrar<CProjectRemainProjectResultDlg, &g_pProjectRemainProjectResultDlg> g_runProject(W::ProjectRemainProject);
const CAuxWindowRegistrar<CProjectRemainSubjectResultDlg, &g_pProjectRemainSubjectResultDlg> g_runSubject(W::ProjectRemainSubject);

}  // namespace

const CAuxFindKind* CProjectRemainProjectResultDlg::FindKind()
{
    // The search has to offer what the grid currently lists: projects in the view of all, accounts
    // in the view of one.
    return AllProjects() ? &kProjectItemFind : &kProjectSubjectFind;
}

// The one-project view compares the code of the chosen "code name" (up to
// its first blank or tab) with the account codes of column 0.
LONG CProjectRemainProjectResultDlg::FindAnswer(const CAuxFindDlg& dlg)
{
    if (AllProjects())
        return CAuxSumupWindow::FindAnswer(dlg);
    CString code = dlg.m_strAnswer;
    // An entry such as "1001 现金" is cut to "1001"; one without a blank or tab is used whole. The
    // comparison is with the code column, which holds no names.
    const int cut = code.FindOneOf(" \t");
    if (cut >= 0)
        code = code.Left(cut);
    return FindRow(m_grid, 0, code);
}

const CAuxFindKind* CProjectRemainBranchResultDlg::FindKind()
{
    // The ledger row names column 0 for the search, and that column holds the outer name: the
    // department in arrangement 0, the project in arrangement 1. The kind of search therefore
    // follows the arrangement.
    return m_nArrangement == 0 ? &kBranchNameFind : &kProjectItemFind;
}

// The project statistics: the items the condition selects (the condition
// built from the wizard's rows by the plans' one condition builder: fields
// by their definitions' positions, operators from the list, texts quoted,
// numbers checked), one grouped read of the posted lines through the book
// data layer by item, department, account, before/within/after the months
// and side, exact money summed as integer 1/10000; then the blocks; the
// wizard and the window.
#include "ProjectStatistics.h"

#include <array>
#include <cstdlib>
#include <cstring>
#include <map>
#include <set>
#include <string>
#include <tuple>

#include "AuxToolBars.h"
#include "AssistantWindows.h"
#include "AuxWindowRegistrar.h"
#include "BaseCommands.h"
#include "BookWindows.h"
#include "BranchAnalyse.h"
#include "FilterConditionDlg.h"
#include "GeneralDialog.h"
#include "GetData.h"
#include "MqCwDB.h"
#include "MxGridControl.h"
#include "MxLibrary.h"
#include "MxMessageBox.h"
#include "MxbaseGlobals.h"
#include "MxOnce.h"
#include "ProjectData.h"
#include "ProjectTables.h"
#include "BookData.h"
#include "UiResource.h"
#include "MqCwQuery.h"

namespace mx::assistant {

namespace {

using mx::books::CBookAmounts;

// The cells of a query; false when it fails.
bool Read(CMqCwDB& db, const std::string& sql, std::vector<std::vector<std::string>>& out)
{
    return MqCwQueryRows(&db, sql.c_str(), out);
}

// Sums of one item, department and account: [0 before, 1 within][0 credit, 1 debit].
using CSides = std::array<std::array<CBookAmounts, 2>, 2>;
using CLineKey = std::tuple<LONG, LONG, LONG>;  // item, department, account

// Fills two maps from one grouped read: the sums per item, department and account, and the
// departments in which each item has lines. Both are added to, not cleared, so the caller passes
// empty ones.
bool ReadLines(CMqCwDB& db, const CProjectStatisticsQuery& q, std::map<CLineKey, CSides>& out,
               std::map<LONG, std::set<LONG>>& depts)
{
    std::vector<LONG> ids;
    for (const CPlanSubject& s : q.subjects)
        ids.push_back(s.lId);
    // Without accounts there is nothing to sum. That counts as success, and the table then
    // consists of its total block alone.
    if (ids.empty())
        return true;
    // Every line of the class's items, the opening voucher's among them;
    // bucket 2 (after the range) only makes the item's department groups.
    mx::books::CLineSumFilter f;
    f.accounts = mx::books::CBookIds::Of(ids);
    f.bWithOpenings = true;
    f.nFirst = 0;
    f.byKinds = {EAuxKind::Project, EAuxKind::Dept};
    // The two edges cut the periods into three buckets. Months 3 to 5 give the edges 3 and 6:
    // bucket 0 lies before month 3, bucket 1 covers months 3 to 5 and bucket 2 starts at month 6.
    f.periodEdges = {q.nFirst, q.nLast + 1};
    f.strWhere = "s.sItemId = " + CMqCwDB::SQLQuote(q.strClass);
    std::vector<mx::books::CBookLineSum> sums;
    if (!mx::books::CBookData(&db).LineSums(f, sums))
        return false;
    for (const mx::books::CBookLineSum& l : sums) {
        // The department is noted before later periods are skipped. An item whose only line in a
        // department falls after the range therefore still gets a block for it, with no amounts.
        // Moving this below the test would drop that block.
        depts[l.lItemId].insert(l.lDeptId);
        if (l.nBucket > 1)
            continue;
        CBookAmounts a;
        a.mMoney = l.mMoney;
        a.mFgn = l.mFgn;
        a.dAmt = l.dAmt;
        // Past the test above the bucket is 0 or 1, which is what the first index of CSides
        // allows. The second index is 1 for debit and 0 for credit, and AccountFigures and CNet
        // count on this order.
        out[{l.lItemId, l.lDeptId, l.lCodeId}][l.nBucket][l.bDebit ? 1 : 0].Add(a);
    }
    return true;
}

// 期初, 借方, 贷方, 期末 of one account on its own side.
using CFour = std::array<CBookAmounts, 4>;

// Opening and closing are counted on the account's own side, while the two turnovers stay debit
// and credit whatever the side. For a credit account with 100 credit and 30 debit before, then 50
// credit and 20 debit within the range, the figures are 70, 20, 50 and 70 + 50 - 20 = 100.
CFour AccountFigures(const CSides& s, bool bDebit)
{
    CFour f;
    const int own = bDebit ? 1 : 0, other = 1 - own;
    f[0] = s[0][own];
    f[0].Sub(s[0][other]);
    f[1] = s[1][1];
    f[2] = s[1][0];
    f[3] = f[0];
    f[3].Add(s[1][own]);
    f[3].Sub(s[1][other]);
    return f;
}

// The money of 合计: 期初 and 期末 debit-positive with their direction, 借方
// and 贷方 as sums.
struct CNet
{
    // The sums are kept in the integer part of CURRENCY, in 1/10000, so no rounding enters. Only
    // money is added up here, since quantities and foreign currency of different accounts have no
    // common sum.
    CURRENCY m[4] = {};
    void Add(const CSides& s)
    {
        m[0].int64 += s[0][1].mMoney.int64 - s[0][0].mMoney.int64;
        m[1].int64 += s[1][1].mMoney.int64;
        m[2].int64 += s[1][0].mMoney.int64;
        // The closing is opening plus debit minus credit, whatever the account's side. The credit
        // account with 100 and 30 before and 50 and 20 within gives -70, 20, 50 and -100 here,
        // where AccountFigures gives 70 and 100 on the account's own side.
        m[3].int64 += s[0][1].mMoney.int64 - s[0][0].mMoney.int64 + s[1][1].mMoney.int64 - s[1][0].mMoney.int64;
    }
    void Add(const CNet& o)
    {
        for (int k = 0; k < 4; ++k)
            m[k].int64 += o.m[k].int64;
    }
    CBlockValue Value(int label) const
    {
        // Labels 0 and 3 can be negative and go out as net values with a direction. The turnovers
        // 1 and 2 go out as plain money.
        return label == 0 || label == 3 ? CBlockValue::Net(m[label]) : CBlockValue::Money(m[label]);
    }
};

// A block: rows of the view, one cell per group (合计 first, then the accounts).
CBlock NewBlock(int nView, size_t nGroups)
{
    // A negative view gives all four rows, otherwise one row labelled with the view. The view must
    // be at most 3, because the label later serves as an index into the four figures.
    CBlock b;
    if (nView < 0)
        b.rowLabels = {0, 1, 2, 3};
    else
        b.rowLabels = {nView};
    b.cells.assign(b.rowLabels.size(), std::vector<CBlockValue>(nGroups));
    return b;
}

void WriteFigures(CBlock& b, size_t g, const CFour& f)
{
    // The figure is picked by the row's label, not by the row number: with view 2 the only row is
    // row 0 but shows figure 2. Zero figures leave the cell as created.
    for (size_t r = 0; r < b.rowLabels.size(); ++r)
        if (!f[static_cast<size_t>(b.rowLabels[r])].IsZero())
            b.cells[r][g] = CBlockValue::Amounts(f[static_cast<size_t>(b.rowLabels[r])]);
}

void WriteNet(CBlock& b, const CNet& n)
{
    // Unlike WriteFigures, this fills column 0 in every row, also when the net is zero.
    for (size_t r = 0; r < b.rowLabels.size(); ++r)
        b.cells[r][0] = n.Value(b.rowLabels[r]);
}

}  // namespace

bool BuildProjectStatistics(CMqCwDB& db, const CProjectStatisticsQuery& q, CProjectStatistics& out, CString& error)
{
    // The result is reset before any check, so after a failure no blocks of an earlier run remain.
    // Each false return leaves its text in error.
    out = CProjectStatistics();
    error.Empty();
    const CString table = project::ItemTable(q.strClass);
    if (table.IsEmpty()) {
        error = "请先定义项目大类!";
        return false;
    }
    CString where;
    // The error text is set by the condition builder here, so it is passed on as it is.
    if (!BuildItemCondition(q.rows, q.fields, where, error))
        return false;
    // The items: Field1 and the other listed fields by their names.
    std::vector<int> shown;
    // Field1 is left out because it is always read as the first key. Positions outside the field
    // list are dropped, which lets the code below index q.fields without further checks. A choice
    // of 0, 1 and 2 gives 0 and 2.
    for (int k : q.listed)
        if (k != 1 && k >= 0 && k < static_cast<int>(q.fields.size()))
            shown.push_back(k);
    std::string sql = "SELECT lId, Field1";
    sql += std::string(" FROM ") + table.GetString() + (where.IsEmpty() ? "" : " WHERE ") + where.GetString() +
           " ORDER BY lId";
    std::vector<std::vector<std::string>> items;
    std::map<CLineKey, CSides> lines;
    std::map<LONG, std::set<LONG>> depts;
    // The listed fields' texts as the project ledgers show them (√/×, a date's day).
    std::vector<CProjectColumn> columns;
    // The columns follow the order of shown, so the texts of an item, its keys and the column
    // titles all line up by index.
    for (int k : shown)
        columns.push_back({k, q.fields[static_cast<size_t>(k)].strType, q.fields[static_cast<size_t>(k)].strTitle});
    std::map<LONG, std::vector<CString>> texts;
    // The reads run in this order and stop at the first failure. ItemTexts is skipped when no
    // extra field is listed. It reads through g_pDB while the other two use db, so the caller must
    // pass the same database, as Build does.
    if (!Read(db, sql, items) || !ReadLines(db, q, lines, depts) || (!columns.empty() && !ItemTexts(q.strClass, columns, texts))) {
        error = "数据库读取错误！";
        return false;
    }
    std::map<LONG, CString> deptNames;
    std::vector<std::vector<std::string>> rows;
    // A failure here is tolerated: the table is still built and the department names stay blank.
    if (Read(db, "SELECT lId, sDeptName FROM Dept", rows))
        for (const auto& r : rows)
            deptNames[std::atol(r[0].c_str())] = r.size() > 1 ? r[1].c_str() : "";
    // The department column shows when a chosen item has a line of a department.
    for (const auto& it : items)
        if (const auto d = depts.find(std::atol(it[0].c_str())); d != depts.end() && *d->second.rbegin() > 0)
            out.bDept = true;

    // Field 0 is not the item's name; the first key is Field1 and takes its title from position 1.
    out.keyTitles.push_back(q.fields.size() > 1 ? q.fields[1].strTitle : CString());
    if (out.bDept)
        out.keyTitles.push_back("部门名称");
    // The titles come in the order item, department if shown, then listed fields. The keys of each
    // block are pushed in the same order, and the two must be changed together.
    for (int k : shown)
        out.keyTitles.push_back(q.fields[static_cast<size_t>(k)].strTitle);

    const CBlockGroup::EKind kind = AnalyseGroupKind(q.nFormat);
    // Group 0 is the total in net money whatever the format. The accounts follow, so account j of
    // the query is group j + 1, and only these groups change with the format.
    out.table.groups.push_back({"合计", CBlockGroup::NetMoney});
    for (const CPlanSubject& s : q.subjects) {
        CString caption;
        caption.Format("%s(%s)", s.strName.GetString(), s.strCode.GetString());
        out.table.groups.push_back({caption, kind});
    }
    const size_t n = out.table.groups.size();
    std::vector<CFour> total(n);
    CNet totalNet;
    // The items set the order of the blocks, by lId. Lines of items that the condition did not
    // select are in the maps but are not looked up here, so they stay out of the totals too.
    for (const auto& it : items) {
        const LONG item = std::atol(it[0].c_str());
        const auto d = depts.find(item);
        if (d == depts.end())
            continue;  // no line on the chosen accounts
        // One block is made per department of the item. The set runs upwards, so lines without a
        // department, under id 0, come before those of named departments.
        for (LONG dept : d->second) {
            CBlock b = NewBlock(q.nView, n);
            std::vector<CString> keys{CString(it[1].c_str())};
            if (out.bDept)
                keys.push_back(dept > 0 ? deptNames[dept] : CString());
            // The lookup makes an empty list for an item without texts; the length test below then
            // gives blank keys instead of reading past the end.
            const std::vector<CString>& listed = texts[item];
            for (size_t k = 0; k < shown.size(); ++k)
                keys.push_back(k < listed.size() ? listed[k] : CString());
            // The first two keys have members of their own and the rest go to moreKeys. With item,
            // department and two listed fields, moreKeys gets the last two; with one key the start
            // is clamped to the end and moreKeys stays empty.
            b.strKey0 = keys[0];
            if (keys.size() > 1)
                b.strKey1 = keys[1];
            b.moreKeys.assign(keys.begin() + std::min<ptrdiff_t>(2, static_cast<ptrdiff_t>(keys.size())), keys.end());
            CNet net;
            for (size_t j = 0; j < q.subjects.size(); ++j) {
                // An account without lines for this item and department keeps its blank cells and
                // adds nothing to the totals.
                const auto l = lines.find({item, dept, q.subjects[j].lId});
                if (l == lines.end())
                    continue;
                const CFour f = AccountFigures(l->second, q.subjects[j].bDebit);
                WriteFigures(b, j + 1, f);
                // The account totals add figures already turned to the account's own side. That
                // works because each total covers one account; the sum across accounts goes
                // through net, which is debit-positive.
                for (int k = 0; k < 4; ++k)
                    total[j + 1][static_cast<size_t>(k)].Add(f[static_cast<size_t>(k)]);
                net.Add(l->second);
            }
            WriteNet(b, net);
            totalNet.Add(net);
            out.table.blocks.push_back(std::move(b));
        }
    }
    // The total block is always appended last, even when no item has a line. Its group 0 comes
    // from totalNet, because the accounts' own-side figures cannot be added across debit and
    // credit accounts.
    CBlock t = NewBlock(q.nView, n);
    t.strKey0 = "合计";
    for (size_t g = 1; g < n; ++g)
        WriteFigures(t, g, total[g]);
    WriteNet(t, totalNet);
    out.table.blocks.push_back(std::move(t));
    return true;
}

// ---- the wizard -----------------------------------------------------------------

namespace {

// The order is the order of the pages. The page numbers 1 and 2 given in the sheet's constructor
// and the 3 in OnSetActive are positions in this list.
const char* const kSteps[kWizardSteps] = {"选择统计项目", "选择统计科目", "选择统计月份", "选择列示字段"};
const char kCaption[] = "项目统计条件";
const char kNoSubject[] = "没有查到符合要求的科目!";
const CProjectPageRow kStatisticsPage{1168, kCaption, kSteps, "SELECT sItemId FROM ProjClass WHERE sItemId <> '' ORDER BY lId",
                                      "请先定义项目大类!"};
const CWizardListRow kSubjectsRow{1169, kCaption, "选择科目", true, true, "请选择科目", false, nullptr, kSteps};
const char kMonthNote[] = "    用户可以在分析过程中,用过滤功能显示需要得到的数据。\n    如：用户希望得到所有项目借方发生额的统计表，"
                          "只需在显示数据界面点中过滤功能，并选择借方即可。";
constexpr int kGridEventDblClick = 4;

void RegisterTemplates()
{
    // Both the last page's constructor and the sheet's call this; after the first call it returns
    // at once.
    if (!mx::FirstCall([] {}))
        return;
    CPlanMProjectPage1::RegisterTemplate(kStatisticsPage);
    CWizardListPage::RegisterTemplate(kSubjectsRow);
    CWizardMonthPage::RegisterTemplate(1173, kCaption, "选择月份", kSteps, kMonthNote);
    DLGTEMPLATEDATA d = WizardPageTemplate(CProjsumConditionPage4::IDD, kCaption, "请选择项目统计表列示字段", kSteps);
    // The box numbered 8001 is the holder that OnInitDialog names for the grid header. It encloses
    // the grid, which is placed 2 units further right and 6 further down, so the two should be
    // moved together.
    d.items.push_back(DlgGroupBox("", 8001, 76, 16, 234, 128));
    d.items.push_back(DlgControl("", CProjsumConditionPage4::IDC_GRID, MXGRID_CLSID, WS_BORDER | WS_VISIBLE, 78, 22,
                                 230, 120));
    d.items.push_back(DlgLText("项目统计表列示字段用于在项目统计表中显示用户需要的与项目相关的信息.", IDC_STATIC, 80,
                               150, 226, 20));
    mx::ui::AddDialogTemplate(MX_THIS_MODULE(), d);
}

// The class's accounts (code and name) in ProjCodes' order, each once.
bool ClassSubjects(const CString& code, std::vector<CWizardEntry>& out)
{
    out.clear();
    // The ledger database is selected before each read, since the query names its tables without a
    // database.
    if (!g_pDB || !g_lpszMqZwDBName || !g_pDB->DBSelect(g_lpszMqZwDBName))
        return false;
    std::vector<std::vector<std::string>> rows;
    // The join leaves out links whose account is no longer in Code, so each entry has a code and a
    // name to show.
    if (!Read(*g_pDB,
              std::string("SELECT p.lCodeId, c.sCode, c.sCodeName FROM ProjCodes p JOIN Code c ON c.lId = p.lCodeId WHERE "
                          "p.lCodeId > 0 AND p.sItemId = ") +
                  CMqCwDB::SQLQuote(code).GetString() + " ORDER BY p.lCodeId",
              rows))
        return false;
    std::set<LONG> seen;
    for (const auto& r : rows) {
        const LONG id = std::atol(r[0].c_str());
        // An account linked more than once would otherwise be offered several times.
        if (!seen.insert(id).second)
            continue;
        CWizardEntry e;
        e.strText.Format("%s %s", r[1].c_str(), r[2].c_str());
        e.lData = id;
        out.push_back(e);
    }
    // A class without accounts counts as failure, just like a failed read. The check on the class
    // page and the fill of the account page both answer it with the same message.
    return !out.empty();
}

void Say(const char* text) { AfxMessageBox(text, MB_OK | MB_ICONINFORMATION); }

}  // namespace

BEGIN_EVENTSINK_MAP(CProjsumConditionPage4, CMxPropertyPage)
ON_EVENT(CProjsumConditionPage4, CProjsumConditionPage4::IDC_GRID, kGridEventDblClick, OnDblClickGrid, VTS_I4 VTS_I4 VTS_I4)
END_EVENTSINK_MAP()

CProjsumConditionPage4::CProjsumConditionPage4() : CMxPropertyPage(IDD) { RegisterTemplates(); }

void CProjsumConditionPage4::DoDataExchange(CDataExchange* pDX)
{
    CMxPropertyPage::DoDataExchange(pDX);
    DDX_Control(pDX, IDC_GRID, m_grid);
}

BOOL CProjsumConditionPage4::OnInitDialog()
{
    // The base call comes first because it runs DoDataExchange, which attaches m_grid to its
    // control. Grid calls before it would have no window.
    CMxPropertyPage::OnInitDialog();
    _HeadInfo head{};
    head.byRowHeight = 20;
    snprintf(head.szFontName, sizeof head.szFontName, "%s", "宋体");
    head.byFontSize = 9;
    int widths[2] = {270, 60};
    CString titles[2] = {"列示字段名", "是否列示"};
    // The header gets pointers into these local strings and the local widths, so the arrays must
    // stay in place until SetGridHdr has returned.
    char* ptrs[2] = {titles[0].GetBuffer(), titles[1].GetBuffer()};
    head.nColCount = 2;
    head.pnColWidth = widths;
    head.ppszColTitle = ptrs;
    head.nHolderId = 8001;
    head.pHolderDlg = this;
    SetGridHdr(&m_grid, &head);
    m_grid.SetFixedColCount(1);
    // The cells cannot be typed into, so the ticks change only through Toggle, which keeps the
    // locked rows ticked.
    m_grid.SetReadOnly(TRUE);
    return TRUE;
}

BOOL CProjsumConditionPage4::OnSetActive()
{
    // This is the last page, so Finish takes the place of Next.
    GetSheet()->SetWizardButtons(PSWIZB_BACK | PSWIZB_FINISH);
    ShowWizardSteps(this, 3);
    // Every row starts ticked.
    const LONG n = m_pFields ? static_cast<LONG>(m_pFields->size()) : 0;
    // The rows are rebuilt on every entry, because the class and with it the fields may have
    // changed. Ticks removed on an earlier visit are therefore lost. Without a field list the grid
    // is empty.
    m_grid.SetRowCount(n);
    m_locked.assign(static_cast<size_t>(n), false);
    for (LONG i = 0; i < n; ++i) {
        const CString& title = (*m_pFields)[static_cast<size_t>(i)].strTitle;
        m_grid.SetCellText(i, 0, title);
        m_grid.SetCellText(i, 1, "√");
        // The locked row is found by its title. The test for an empty text keeps untitled fields
        // from being locked when the class has no first title.
        m_locked[static_cast<size_t>(i)] = !m_strLocked.IsEmpty() && title == m_strLocked;
    }
    return CMxPropertyPage::OnSetActive();
}

void CProjsumConditionPage4::Toggle(LONG lRow, LONG lCol)
{
    // Only the tick column reacts. The row is checked against the grid before it indexes m_locked,
    // which has one entry per row.
    if (lCol != 1 || lRow < 0 || lRow >= m_grid.GetRowCount() || m_locked[static_cast<size_t>(lRow)])
        return;
    m_grid.SetCellText(lRow, 1, m_grid.GetCellText(lRow, 1) == "√" ? "" : "√");
}

void CProjsumConditionPage4::OnDblClickGrid(LONG, LONG lRow, LONG lCol) { Toggle(lRow, lCol); }

BOOL CProjsumConditionPage4::OnWizardFinish()
{
    m_listed.clear();
    m_titles.clear();
    // Rows are in the order of the fields, so a row number is also the field's position, as
    // BuildProjectStatistics expects. Ticks in rows 0, 1 and 3 give 0, 1 and 3.
    for (LONG i = 0; i < m_grid.GetRowCount(); ++i)
        if (m_grid.GetCellText(i, 1) == "√") {
            m_listed.push_back(static_cast<int>(i));
            m_titles.push_back(m_grid.GetCellText(i, 0));
        }
    // The flag tells OnCommandQuery that the choices were collected. The cast requires this page
    // to be used only in a CPlanWizardSheet.
    static_cast<CPlanWizardSheet*>(GetSheet())->m_bFinished = 1;
    return TRUE;
}

IMPLEMENT_DYNAMIC(CProjsumConditionSheet, CPlanWizardSheet)

CProjsumConditionSheet::CProjsumConditionSheet()
    : m_page1(kStatisticsPage), m_page2(kSubjectsRow, 1), m_page3(1173, 2)
{
    m_nStepPictureSize = 21;
    RegisterTemplates();
    // Pages must be added in the order of kSteps, or the highlighted step would not match the page
    // shown.
    AddPage(&m_page1);
    AddPage(&m_page2);
    AddPage(&m_page3);
    AddPage(&m_page4);
    SetWizardMode();
    // The last page reads the first page's fields through this pointer each time it is entered, so
    // it sees the current class. Both pages are members of the sheet and end together.
    m_page4.m_pFields = &m_page1.m_fields;
    // Next on the class page needs an account linked to the class.
    m_page1.m_check = [this] {
        std::vector<CWizardEntry> subjects;
        if (!ClassSubjects(m_page1.ClassCode(), subjects)) {
            Say(kNoSubject);
            return false;
        }
        return true;
    };
    m_page1.m_onNext = [this] {
        // The accounts belong to the class, so leaving the class page makes the account page
        // refill and drops what was chosen there. Accounts of a former class would otherwise stay
        // in the query.
        m_page2.m_bRefill = true;
        m_page2.m_bClearChosen = true;
        // Emptied before the read, so that a failed read or a missing row locks no field instead
        // of keeping that of the former class.
        m_page4.m_strLocked.Empty();
        std::vector<std::vector<std::string>> rows;
        if (g_pDB && Read(*g_pDB, std::string("SELECT sFirstTitle FROM ProjClass WHERE sItemId = ") + CMqCwDB::SQLQuote(m_page1.ClassCode()).GetString(), rows) &&
            !rows.empty())
            m_page4.m_strLocked = CString(rows[0][0].c_str()).Trim();
    };
    m_page2.m_fill = [this](std::vector<CWizardEntry>& out) {
        if (ClassSubjects(m_page1.ClassCode(), out))
            return true;
        Say(kNoSubject);
        return false;
    };
}

// The window keeps one sheet for all its queries, so the flag of an earlier finished run has to be
// cleared before the next one.
void CProjsumConditionSheet::StartRun()
{
    // Each run starts at the class page; the month and field pages rebuild on entry.
    m_bFinished = 0;
}

// ---- the window -------------------------------------------------------------------

namespace {

constexpr const auto& kStatisticsBar = kAuxFilterBar;
const CAuxLabel kPeriodLabel[] = {{1011}};
const CAuxLedgerRow kStatisticsRow{
    CBookRow{"项目统计表", 1172, ERight::ProjectStatistics, kStatisticsBar, 8, nullptr, 0, 0, 8001, 0, true, nullptr, 0},
    192,
    kPeriodLabel,
    1,
    1010,
    "项目统计表",
    1,
    true,
    nullptr,
    nullptr,
    0,
    nullptr,
    0,
    AssistantWindow::ProjectStatistics,
    ERight::ProjectStatistics};

void RegisterWindowTemplate()
{
    if (!mx::FirstCall([] {}))
        return;
    const CAuxTemplateCombo combo[] = {{CProjectStatisticsResultDlg::IDC_FORMAT, 470, 74, 80}};
    const CAuxTemplateLabel labels[] = {{1011, "", 320, 64}, {1010, "项目统计表", 200, 36}};
    RegisterLedgerTemplate(CProjectStatisticsResultDlg::IDD, "项目统计表", combo, 1, labels, 2);
}

}  // namespace

BEGIN_MESSAGE_MAP(CProjectStatisticsResultDlg, CPlanBlockWindow)
ON_CBN_SELCHANGE(CProjectStatisticsResultDlg::IDC_FORMAT, OnFormatChanged)
ON_COMMAND(ID_MXCMD_FILTER, OnMenuFilter)
END_MESSAGE_MAP()

const CAuxLedgerRow& CProjectStatisticsResultDlg::LedgerRow() { return kStatisticsRow; }

// The base is constructed before m_layout, so the base constructor may only take hold of the
// layout and not read it. The key columns start as null and zero, and Build fills them in.
CProjectStatisticsResultDlg::CProjectStatisticsResultDlg(CWnd* pParent)
    : CPlanBlockWindow(kStatisticsRow, m_layout, pParent), m_layout{nullptr, 0, 80, 0, false, kAnalyseLabels, 4, 100}
{
    RegisterWindowTemplate();
}

CProjectStatisticsResultDlg::~CProjectStatisticsResultDlg() = default;

BOOL CProjectStatisticsResultDlg::OnCommandQuery()
{
    // The sheet is made at the first query and kept, so later queries reuse the same pages.
    if (!m_pWizard)
        m_pWizard = std::make_unique<CProjsumConditionSheet>();
    // Both the dialog result and the flag must say finished. Otherwise the function leaves before
    // m_query is touched and the former query stays in force.
    if (m_pWizard->DoModal() != ID_WIZFINISH || !m_pWizard->m_bFinished)
        return FALSE;
    const CPlanMProjectPage1& p1 = m_pWizard->m_page1;
    // Starting from an empty query clears the accounts too, so none of the former run remain if
    // the database cannot be selected below.
    m_query = CProjectStatisticsQuery();
    m_query.strClass = p1.ClassCode();
    m_query.rows = p1.m_rows;
    m_query.fields = p1.m_fields;
    m_query.nFirst = m_pWizard->m_page3.m_nStart;
    m_query.nLast = m_pWizard->m_page3.m_nEnd;
    m_query.listed = m_pWizard->m_page4.m_listed;
    m_missing.clear();
    if (g_pDB && g_lpszMqZwDBName && g_pDB->DBSelect(g_lpszMqZwDBName))
        ResolvePlanSubjects(*g_pDB, EntryTexts(m_pWizard->m_page2.m_chosen), m_query.subjects, m_missing);
    m_nFirst = m_query.nFirst;
    m_nLast = m_query.nLast;
    m_strSubtitle.Format("%s-%s", m_pWizard->m_page3.m_strStart.GetString(), m_pWizard->m_page3.m_strEnd.GetString());
    return TRUE;
}

void CProjectStatisticsResultDlg::OnLedgerInit()
{
    m_format.SubclassDlgItem(IDC_FORMAT, this);
    // OnFormatChanged takes the position in this list as the format number, so the names must be
    // added in the order of kAnalyseFormats.
    for (const mx::books::EBookFormat f : mx::books::kAnalyseFormats)
        m_format.AddString(mx::books::BookFormatName(f));
    m_format.SetCurSel(0);
}

bool CProjectStatisticsResultDlg::Build(CBlockTable& table)
{
    if (!g_pDB || !g_lpszMqZwDBName || !g_pDB->DBSelect(g_lpszMqZwDBName))
        return false;
    // Format and view are chosen in the window, not in the wizard, so they are copied into the
    // query at each build.
    m_query.nFormat = m_nFormat;
    m_query.nView = m_nView;
    CString error;
    bool ok = false;
    {
        // The wait note over the window that has the focus, the mouse held.
        CGeneralDialog wait;
        CWnd* focus = CWnd::GetFocus();
        wait.Begin(focus ? focus : this, FALSE);
        wait.SetTextGeneral("装入项目统计表,请稍侯.....", 0);
        ::SetCapture(m_hWnd);
        ::SetCursor(::LoadCursor(nullptr, IDC_WAIT));
        // The result is only stored here, so that the note is ended and the cursor and mouse
        // released after a failure too. A return inside this block would leave the mouse captured.
        ok = BuildProjectStatistics(*g_pDB, m_query, m_stats, error);
        wait.End();
        ::SetCursor(::LoadCursor(nullptr, IDC_ARROW));
        ::ReleaseCapture();
    }
    m_keys.clear();
    // The item column is 120 wide, the department 100 when shown, and the listed fields 80.
    // Without departments the second column is a listed field and gets 80.
    for (size_t k = 0; k < m_stats.keyTitles.size(); ++k)
        m_keys.push_back({m_stats.keyTitles[k].GetString(), k == 0 ? 120 : (k == 1 && m_stats.bDept ? 100 : 80)});
    // Refilling m_keys may move its storage, so the layout's pointer and count must be set again
    // after each rebuild.
    m_layout.pKeys = m_keys.data();
    m_layout.nKeys = static_cast<int>(m_keys.size());
    table = m_stats.table;
    return ok;
}

void CProjectStatisticsResultDlg::Refresh()
{
    CPlanBlockWindow::Refresh();
    // Whether there is a department column is known only from the latest build, so the fixed
    // columns are set after the base has refreshed: item and department, or the item alone.
    m_grid.SetFixedColCount(m_stats.bDept ? 2 : 1);
}

void CProjectStatisticsResultDlg::PrintTexts(CString& strSub, CString& strLeft, CString& strRight)
{
    const int year = g_tmLogonTime.wYear;
    // The months are padded to two digits here: 1 to 3 in 2024 give "月份: 2024.01 - 2024.03". The
    // year is that of the login date.
    strSub.Format("月份: %d.%02d - %d.%02d", year, m_query.nFirst, year, m_query.nLast);
    strLeft.Empty();
    strRight.Empty();
}

void CProjectStatisticsResultDlg::OnFormatChanged()
{
    // GetCurSel returns a negative value when nothing is selected; the first format is used then.
    m_nFormat = m_format.GetCurSel() < 0 ? 0 : m_format.GetCurSel();
    Refresh();
}

void CProjectStatisticsResultDlg::OnMenuFilter()
{
    CFilterConditionDlg dlg(nullptr);
    if (dlg.DoModal() != IDOK)
        return;
    // The view set here lasts through later refreshes and decides which rows NewBlock makes.
    // Cancelling the dialog leaves it as it was.
    m_nView = dlg.FilterColumn();
    Refresh();
}

namespace {

// Registered without a global pointer, unlike the detail ledgers, and with no jump.
const CAuxWindowRegistrar<CProjectStatisticsResultDlg> g_statistics(AssistantWindow::ProjectStatistics, EAuxJump::None);

}  // namespace

}  // namespace mx::assistant

// The department analysis' figures from one grouped read of the lines
// through the book data layer (by account, department, before/within the
// months and side), exact money summed as integer 1/10000, quantities as the
// engine adds them.
#include "BranchAnalyse.h"

#include <array>
#include <cstring>
#include <cstdlib>
#include <map>
#include <string>
#include <tuple>

#include "AuxToolBars.h"
#include "AssistantWindows.h"
#include "AuxWindowRegistrar.h"
#include "BaseCommands.h"
#include "BitmapTabCtrl.h"
#include "BookWindows.h"
#include "FilterConditionDlg.h"
#include "MqCwDB.h"
#include "MxbaseGlobals.h"
#include "BookData.h"
#include "MxOnce.h"

namespace mx::assistant {

// Builds a table of opening, debit, credit and closing figures per subject and department, and
// runs the window that shows it. BuildBranchAnalyseTable reads the lines once into a map, makes a
// block for each subject that passes the kind, and ends with a total block per direction. The
// wizard gives the months, subjects and departments; the tabs, the format box and the filter each
// change one member and refresh, and Build copies these members into the query. The index of these
// labels is also the index into CFigures::f and the value held in rowLabels, so the three must
// keep the same order.
const char* const kAnalyseLabels[4] = {"期初", "借方", "贷方", "期末"};

namespace {

using mx::books::CBookAmounts;

// The four figures of a subject and department.
struct CFigures
{
    CBookAmounts f[4];
    // Set once a line was found, even if its amounts cancel out to zero.
    bool bAny = false;
};

void AddSigned(CBookAmounts& to, const CBookAmounts& a, bool bPlus)
{
    if (bPlus)
        to.Add(a);
    else
        to.Sub(a);
}

// key: account, department; value: [before/within][debit side] amounts.
using CLineMap = std::map<std::pair<LONG, LONG>, std::array<std::array<CBookAmounts, 2>, 2>>;

// The lines of the subjects and departments up to the last month, the
// opening voucher's among them, by account, department, before or within
// the months and side.
bool ReadLines(CMqCwDB& db, const CBranchAnalyseQuery& q, CLineMap& out)
{
    std::vector<LONG> codes, depts;
    for (const CPlanSubject& s : q.subjects)
        codes.push_back(s.lId);
    for (const CPlanObject& d : q.depts)
        depts.push_back(d.lId);
    mx::books::CLineSumFilter f;
    f.accounts = mx::books::CBookIds::Of(codes);
    f.bWithOpenings = true;
    // Starting at period 0 brings in what lies before month 1, which the opening figure needs.
    f.nFirst = 0;
    f.nLast = q.nLast;
    f.byKinds = {EAuxKind::Dept};
    // One edge splits the periods in two: with months 4 to 6, periods 0 to 3 count as before and 4
    // to 6 as within.
    f.periodEdges = {q.nFirst};
    // Lines of departments not chosen are left out here, so the total column covers the chosen
    // ones only.
    f.strWhere = mx::books::CBookIds::Of(depts).Condition("s.lDeptId");
    std::vector<mx::books::CBookLineSum> sums;
    if (!mx::books::CBookData(&db).LineSums(f, sums))
        return false;
    for (const mx::books::CBookLineSum& l : sums) {
        CBookAmounts a;
        a.mMoney = l.mMoney;
        a.mFgn = l.mFgn;
        a.dAmt = l.dAmt;
        // Bucket and side are brought to 0 or 1 to serve as array indexes.
        out[{l.lCodeId, l.lDeptId}][l.nBucket ? 1 : 0][l.bDebit ? 1 : 0].Add(a);
    }
    return true;
}

// Opening and closing are on the subject's own side, while debit and credit stay as they are. A
// credit subject with 900 credit and 200 debit before the months opens at 700; 300 credit and 100
// debit within them close it at 900.
CFigures Figures(const CLineMap& lines, const CPlanSubject& s, LONG dept)
{
    CFigures f;
    const auto it = lines.find({s.lId, dept});
    if (it == lines.end())
        return f;
    f.bAny = true;
    const auto& m = it->second;
    const int own = s.bDebit ? 1 : 0, other = 1 - own;
    AddSigned(f.f[0], m[0][own], true);
    AddSigned(f.f[0], m[0][other], false);
    f.f[1] = m[1][1];
    f.f[2] = m[1][0];
    f.f[3] = f.f[0];
    AddSigned(f.f[3], m[1][own], true);
    AddSigned(f.f[3], m[1][other], false);
    return f;
}

CBlock NewBlock(const CString& code, const CString& name, bool bDebit, int nFilter, size_t nGroups)
{
    CBlock b;
    b.strKey0 = code;
    b.strKey1 = name;
    b.bDebit = bDebit;
    // A negative filter gives all four rows. Any other value is used later as an index into the
    // four figures, so it must be 0 to 3.
    if (nFilter < 0)
        b.rowLabels = {0, 1, 2, 3};
    else
        b.rowLabels = {nFilter};
    b.cells.assign(b.rowLabels.size(), std::vector<CBlockValue>(nGroups));
    return b;
}

void Write(CBlock& b, size_t g, const CFigures& f)
{
    for (size_t r = 0; r < b.rowLabels.size(); ++r) {
        // The label picks the figure, not the row number: with filter 2 the block's only row, row
        // 0, shows the credit.
        const CBookAmounts& a = f.f[b.rowLabels[r]];
        // A zero figure is not written, so the cell keeps its default value.
        if (!a.IsZero())
            b.cells[r][g] = CBlockValue::Amounts(a);
    }
}

void Add(CFigures& to, const CFigures& f)
{
    if (!f.bAny)
        return;
    to.bAny = true;
    for (int k = 0; k < 4; ++k)
        to.f[k].Add(f.f[k]);
}

}  // namespace

CBlockGroup::EKind AnalyseGroupKind(int nFormat)
{
    return CBlockGroup::Of(mx::books::AnalyseFormatAt(nFormat).eFormat);
}

// The output is reset and given its column groups before the read, so a failure leaves groups
// without blocks.
bool BuildBranchAnalyseTable(CMqCwDB& db, const CBranchAnalyseQuery& q, CBlockTable& out)
{
    out = CBlockTable();
    const CBlockGroup::EKind kind = AnalyseGroupKind(q.nFormat);
    // Group 0 is the total, which puts department i at group i + 1 in every block.
    out.groups.push_back({"合计", kind});
    for (const CPlanObject& d : q.depts)
        out.groups.push_back({d.strText, kind});
    CLineMap lines;
    if (!ReadLines(db, q, lines))
        return false;
    const size_t n = out.groups.size();
    // Per direction (0 credit, 1 debit): the sums per group, and whether any subject was shown.
    std::vector<CFigures> totals[2];
    // Totals are kept apart by direction because each subject's balance is on its own side; mixing
    // the two would add opposite signs.
    totals[0].resize(n);
    totals[1].resize(n);
    bool seen[2] = {false, false};
    for (const CPlanSubject& s : q.subjects) {
        // Kind 2 keeps the credit subjects, kind 3 the debit ones, and another value keeps both.
        if ((q.nKind == 2 && s.bDebit) || (q.nKind == 3 && !s.bDebit))
            continue;
        const int dir = s.bDebit ? 1 : 0;
        seen[dir] = true;
        CBlock b = NewBlock(s.strCode, s.strName, s.bDebit, q.nFilter, n);
        CFigures sum;
        for (size_t i = 0; i < q.depts.size(); ++i) {
            const CFigures f = Figures(lines, s, q.depts[i].lId);
            Write(b, i + 1, f);
            Add(sum, f);
            Add(totals[dir][i + 1], f);
        }
        // The total column can be written only now, once the loop has summed all departments.
        Write(b, 0, sum);
        Add(totals[dir][0], sum);
        out.blocks.push_back(std::move(b));
    }
    static const char* const kTotals[2] = {"应收科目", "费用科目"};
    for (int dir = 0; dir < 2; ++dir) {
        // A direction without a subject of its own gets no total block. One whose subjects have no
        // figures still does.
        if (!seen[dir])
            continue;
        CBlock b = NewBlock(kTotals[dir], "合计", dir == 1, q.nFilter, n);
        for (size_t g = 0; g < n; ++g)
            Write(b, g, totals[dir][g]);
        out.blocks.push_back(std::move(b));
    }
    return true;
}

}  // namespace mx::assistant

// ---- the window ----------------------------------------------------------------

namespace mx::assistant {

namespace {

constexpr const auto& kAnalyseBar = kAuxFilterBar;
const CAuxLabel kPeriodLabel[] = {{1011}};
// The numbers 913, 1010 and 1011 appear again in RegisterTemplate and have to agree with it.
const CAuxLedgerRow kAnalyseRow{
    CBookRow{"部门收支分析表", 913, ERight::DeptIncomeAnalysis, kAnalyseBar, 8, nullptr, 0, 0, 8001, 0, true, nullptr, 0},
    192,
    kPeriodLabel,
    1,
    1010,
    "部门收支分析表",
    2,
    false,
    nullptr,
    nullptr,
    0,
    nullptr,
    0,
    AssistantWindow::BranchAnalyse,
    ERight::DeptIncomeAnalysis};
// These two columns take the strKey0 and strKey1 that NewBlock fills, in that order.
const CBlockKeyColumn kAnalyseKeys[] = {{"科目编码", 80}, {"科目名称", 80}};
const CBlockLayout kAnalyseLayout{kAnalyseKeys, 2, 60, 30, true, kAnalyseLabels, 4, 100};

void RegisterTemplate()
{
    // Each window's constructor comes through here, so later calls return without registering
    // again.
    if (!mx::FirstCall([] {}))
        return;
    const CAuxTemplateCombo combo[] = {{CBranchAnalyseResultDlg::IDC_FORMAT, 470, 74, 80}};
    const CAuxTemplateLabel labels[] = {{1011, "", 300, 64}, {1010, "部门收支分析表", 180, 36}};
    RegisterLedgerTemplate(913, "部门收支分析表", combo, 1, labels, 2);
}

}  // namespace

BEGIN_MESSAGE_MAP(CBranchAnalyseResultDlg, CPlanBlockWindow)
ON_CBN_SELCHANGE(CBranchAnalyseResultDlg::IDC_FORMAT, OnFormatChanged)
ON_COMMAND(CBranchAnalyseResultDlg::ID_TAB_ALL, OnTabAll)
ON_COMMAND(CBranchAnalyseResultDlg::ID_TAB_INCOME, OnTabIncome)
ON_COMMAND(CBranchAnalyseResultDlg::ID_TAB_EXPENSE, OnTabExpense)
ON_COMMAND(ID_MXCMD_FILTER, OnMenuFilter)
END_MESSAGE_MAP()

const CAuxLedgerRow& CBranchAnalyseResultDlg::LedgerRow() { return kAnalyseRow; }

CBranchAnalyseResultDlg::CBranchAnalyseResultDlg(CWnd* pParent)
    : CPlanBlockWindow(kAnalyseRow, kAnalyseLayout, pParent)
{
    RegisterTemplate();
}

CBranchAnalyseResultDlg::~CBranchAnalyseResultDlg() = default;

BOOL CBranchAnalyseResultDlg::OnCommandQuery()
{
    // The sheet is kept after it closes, because Build reads the chosen subjects and departments
    // from it at every refresh.
    if (!m_pWizard)
        m_pWizard = std::make_unique<CBranchMAnalyseSheet>();
    m_pWizard->DoModal();
    // Leaving the wizard unfinished returns before the months and the subtitle are touched, so
    // they keep their earlier values.
    if (!m_pWizard->m_bFinished)
        return FALSE;
    m_nFirst = m_pWizard->m_page3.m_nStart;
    m_nLast = m_pWizard->m_page3.m_nEnd;
    m_strSubtitle.Format("%s-%s", m_pWizard->m_page3.m_strStart.GetString(), m_pWizard->m_page3.m_strEnd.GetString());
    return TRUE;
}

void CBranchAnalyseResultDlg::OnLedgerInit()
{
    m_format.SubclassDlgItem(IDC_FORMAT, this);
    // The position in this list becomes m_nFormat and is what AnalyseGroupKind looks up, so the
    // order of adding matters.
    for (const mx::books::EBookFormat f : mx::books::kAnalyseFormats)
        m_format.AddString(mx::books::BookFormatName(f));
    m_format.SetCurSel(0);
}

void CBranchAnalyseResultDlg::RefreshDisplay()
{
    ShowCenterWindow();
    // The tabs are made on the first display only; later ones keep them and just refresh.
    if (!m_pTabs) {
        m_pTabs = std::make_unique<CBitmapTabCtrl>(this);
        m_pTabs->Create(1, 10);
        const struct
        {
            UINT id;
            int x;
            const char* text;
        } tabs[] = {{ID_TAB_ALL, 80, " 全  部"}, {ID_TAB_INCOME, 155, " 收入科目"}, {ID_TAB_EXPENSE, 230, " 费用科目"}};
        for (const auto& t : tabs) {
            CBmpTabItem it{5, t.id, t.x, 110, 398, 0, {}};
            // The copy stops one byte short, and the braces above zeroed the buffer, so the text
            // always ends in a null.
            std::strncpy(it.szText, t.text, sizeof it.szText - 1);
            m_pTabs->InsertItem(&it);
        }
        m_pTabs->SetActiveItem(ID_TAB_ALL);
    }
    Refresh();
}

bool CBranchAnalyseResultDlg::Build(CBlockTable& table)
{
    CBranchAnalyseQuery q;
    // The tests run left to right, so the database is selected only once its pointer and name are
    // known to be set.
    if (!m_pWizard || !g_pDB || !g_lpszMqZwDBName || !g_pDB->DBSelect(g_lpszMqZwDBName))
        return false;
    std::vector<CString> missing;
    if (!ResolvePlanSubjects(*g_pDB, EntryTexts(m_pWizard->m_page1.m_chosen), q.subjects, missing))
        return false;
    // The column heading is the entry's text before the parenthesis; the id for matching lines
    // comes from lData.
    for (const CWizardEntry& d : m_pWizard->m_page2.m_chosen)
        q.depts.push_back({d.lData, TextBeforeParenthesis(d.strText)});
    q.nFirst = m_nFirst;
    q.nLast = m_nLast;
    q.nFormat = m_nFormat;
    q.nKind = m_nKind;
    q.nFilter = m_nFilter;
    return BuildBranchAnalyseTable(*g_pDB, q, table);
}

void CBranchAnalyseResultDlg::OnFormatChanged()
{
    // With nothing selected the box returns a negative index, which is replaced by the first
    // format.
    m_nFormat = m_format.GetCurSel() < 0 ? 0 : m_format.GetCurSel();
    Refresh();
}

void CBranchAnalyseResultDlg::OnTabAll()
{
    m_nKind = 1;
    // While the flag is set, this only stores the kind and clears the flag. RefreshDisplay, which
    // activates this tab at first, calls Refresh itself afterwards.
    if (!m_bFirstTab)
        Refresh();
    m_bFirstTab = false;
}
void CBranchAnalyseResultDlg::OnTabIncome()
{
    m_nKind = 2;
    Refresh();
}
void CBranchAnalyseResultDlg::OnTabExpense()
{
    m_nKind = 3;
    Refresh();
}

void CBranchAnalyseResultDlg::OnMenuFilter()
{
    CFilterConditionDlg dlg(nullptr);
    if (dlg.DoModal() != IDOK)
        return;
    // The column becomes the single row that NewBlock keeps; cancelling the dialog leaves the
    // earlier filter in place.
    m_nFilter = dlg.FilterColumn();
    Refresh();
}

void CBranchAnalyseResultDlg::OnCancel()
{
    // The value -1 brings back all four rows, so a filter does not outlast the cancelled window.
    m_nFilter = -1;
    CPlanBlockWindow::OnCancel();
}

namespace {

// Nothing uses this object by name: its constructor does the work during static initialisation.
const CAuxWindowRegistrar<CBranchAnalyseResultDlg> g_analyse(AssistantWindow::BranchAnalyse, EAuxJump::None);

}  // namespace

}  // namespace mx::assistant

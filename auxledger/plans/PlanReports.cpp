// The plan execution reports' figures: one plan sum and one actual per cell,
// the totals over the union of the subjects that have plans in the cell's
// department or item, so a leaf is counted once however many of its
// ancestors are chosen.
#include "PlanReports.h"

#include <cstdlib>
#include <map>
#include <optional>
#include <set>
#include <string>
#include <utility>
#include <vector>

#include "BookData.h"
#include "GetData.h"
#include "MqCwDB.h"
#include "MqCwQuery.h"
#include "PlanActual.h"
#include "SqlDialect.h"

namespace mx::assistant {

// Turns chosen subjects, departments and items into filled report tables. Entry texts are first
// resolved to chart accounts. Each of the three builders then reads plans and actuals once into a
// local CPlanFigures and asks it for one cell per combination, so no query runs inside their
// loops. The two block reports write cells through NewBlock and Execution, while the subject
// report returns plain rows. Each builder leaves its output arguments untouched when the read
// fails.
const char* const kExecutionLabels[4] = {"实际数", "计划数", "差额", "完成率"};

namespace {

using mx::plan::CPlanScope;

// One cell's figures: whether plan rows exist, the plan and the actual.
struct CPlanCell
{
    // Decided by the count of plan rows, not by the amounts. False leaves the report cell blank,
    // which differs from a planned cell whose actual is zero.
    bool bPlanned = false;
    CURRENCY plan{}, actual{};
};

// A report's figures read once: the plan rows and the actuals of every leaf
// under its subjects over its months, by leaf, department and item. A cell
// sums those of its own leaves, department and item, where two queries a cell
// (one of them over every line of its leaves) made a report of departments
// by subjects cost thousands of reads of the year's lines. Department and
// item ids are those of rows (0: none); the leaves under a subject are those
// of the engine's rule, lowest-level accounts whose code begins with its.
class CPlanFigures
{
public:
    // Call once per object and before the first Cell: the rows are appended to the maps, and the
    // leaf lists cached by Cell are not rebuilt afterwards. False means that the chart, the plans
    // or the actuals could not be read.
    bool Read(CMqCwDB& db, const std::vector<CPlanSubject>& subjects, int nFirst, int nLast)
    {
        std::vector<LONG> ids;
        for (const CPlanSubject& s : subjects)
            ids.push_back(s.lId);
        std::vector<mx::books::CBookAccount> chart;
        if (!mx::books::CBookData(&db).Chart(chart))
            return false;
        // Codes are kept for the whole chart because a chosen subject may be a parent account;
        // only lowest-level accounts go into the leaf list.
        for (const mx::books::CBookAccount& a : chart) {
            m_codes[a.lId] = a.strCode.GetString();
            if (a.bLeaf)
                m_leaves.emplace_back(a.lId, a.strCode.GetString());
        }
        // With no subjects the SQL list would be an empty IN (), a syntax error on many databases.
        // Returning here leaves the maps empty, so every cell comes out unplanned.
        if (ids.empty())
            return true;
        std::string list;
        for (LONG id : ids)
            list += (list.empty() ? "" : ", ") + std::to_string(id);
        // The months are summed away, leaving one row per leaf, department and item. EXISTS rather
        // than a join to the chosen subjects keeps a plan row single when both a parent and its
        // sub-account are chosen; a join would return it twice and double the sum.
        const std::string sql = "SELECT p.lCodeId, COALESCE(p.lDeptId, 0), COALESCE(p.lItemId, 0), COUNT(*), " +
                                sqldialect::MoneySum("p.mPPlan") +
                                " FROM Plan p JOIN Code c ON c.lId = p.lCodeId WHERE p.mPPlan > 0 AND p.byPeroid "
                                "BETWEEN " +
                                std::to_string(nFirst) + " AND " + std::to_string(nLast) +
                                " AND c.bEnd <> 0 AND EXISTS (SELECT 1 FROM Code s WHERE s.lId IN (" + list +
                                ") AND c.sCode LIKE s.sCode || '%') GROUP BY p.lCodeId, COALESCE(p.lDeptId, 0), "
                                "COALESCE(p.lItemId, 0)";
        CMqCwRows rows;
        if (!MqCwQueryRows(&db, sql.c_str(), rows))
            return false;
        // The sum is parsed as a whole number straight into CURRENCY units of 1/10000, so the text
        // 1250000 means 125.00.
        for (const auto& r : rows)
            if (r.size() >= 5)
                m_plans[static_cast<LONG>(std::atol(r[0].c_str()))].push_back(
                    {static_cast<LONG>(std::atol(r[1].c_str())), static_cast<LONG>(std::atol(r[2].c_str())),
                     std::atoi(r[3].c_str()),
                     std::strtoll(r[4].c_str(), nullptr, 10)});
        CPlanScope scope;
        scope.subjects = ids;
        scope.nFirst = nFirst;
        scope.nLast = nLast;
        std::vector<mx::plan::CPlanActualRow> actuals;
        if (!mx::plan::PlanActuals(db, scope, actuals))
            return false;
        // The row count of 1 is only a filler for the shared struct; Cell counts rows for plans
        // alone.
        for (const mx::plan::CPlanActualRow& a : actuals)
            m_actuals[a.lCodeId].push_back({a.lDeptId, a.lItemId, 1, a.mActual.int64});
        return true;
    }

    // Sums the leaves under the given subjects. A department or item of nullopt means no filter,
    // whereas 0 matches just the rows that have none. An empty subject list gives an unplanned
    // cell.
    void Cell(const std::vector<LONG>& subjects, std::optional<LONG> dept, std::optional<LONG> item,
              CPlanCell& out) const
    {
        out = CPlanCell();
        // The set is what counts a leaf once: subjects 5502 and 550201 both reach leaf 55020101,
        // yet it is inserted a single time.
        std::set<LONG> leaves;
        for (LONG s : subjects)
            for (LONG l : LeavesUnder(s))
                leaves.insert(l);
        int nRows = 0;
        const auto sum = [&](const std::map<LONG, std::vector<CKeyed>>& by, int* pRows) {
            LONGLONG money = 0;
            for (LONG l : leaves) {
                const auto it = by.find(l);
                if (it == by.end())
                    continue;
                for (const CKeyed& k : it->second)
                    if ((!dept || k.lDeptId == *dept) && (!item || k.lItemId == *item)) {
                        money += k.money;
                        if (pRows)
                            *pRows += k.nRows;
                    }
            }
            return money;
        };
        out.plan.int64 = sum(m_plans, &nRows);
        out.bPlanned = nRows > 0;
        // Actuals without any plan row are deliberately not taken: the cell stays unplanned with a
        // zero actual, so callers leave it blank.
        if (out.bPlanned)
            out.actual.int64 = sum(m_actuals, nullptr);
    }

private:
    struct CKeyed
    {
        LONG lDeptId, lItemId;
        int nRows;
        LONGLONG money;
    };
    // Finds the leaves by code prefix on first use and keeps the list. A subject that is itself a
    // leaf matches its own code; an id absent from the chart gets an empty list. The returned
    // reference stays valid while other subjects are added, since map insertion does not move
    // existing elements.
    const std::vector<LONG>& LeavesUnder(LONG subject) const
    {
        auto& kept = m_under[subject];
        if (!kept) {
            kept.emplace();
            const auto code = m_codes.find(subject);
            if (code != m_codes.end())
                for (const auto& [id, leaf] : m_leaves)
                    if (leaf.compare(0, code->second.size(), code->second) == 0)
                        kept->push_back(id);
        }
        return *kept;
    }
    std::map<LONG, std::string> m_codes;
    std::vector<std::pair<LONG, std::string>> m_leaves;
    // Keyed by leaf id; one leaf holds several entries that differ in department or item.
    std::map<LONG, std::vector<CKeyed>> m_plans, m_actuals;
    // The optional separates a subject not looked up yet from one looked up and found to have no
    // leaves. Mutable because the const Cell fills it.
    mutable std::map<LONG, std::optional<std::vector<LONG>>> m_under;
};

CURRENCY Minus(const CURRENCY& a, const CURRENCY& b)
{
    CURRENCY d;
    d.int64 = a.int64 - b.int64;
    return d;
}

// The four rows of an execution block for one group.
void Execution(CBlock& b, size_t g, const CPlanCell& c, bool bNet = false)
{
    if (!c.bPlanned)
        return;
    if (bNet) {
        b.cells[0][g] = CBlockValue::Net(c.actual);
        b.cells[1][g] = CBlockValue::Net(c.plan);
        CURRENCY d = Minus(c.plan, c.actual);
        d.int64 = d.int64 < 0 ? -d.int64 : d.int64;
        b.cells[2][g] = CBlockValue::Money(d);
    } else {
        b.cells[0][g] = CBlockValue::Money(c.actual);
        b.cells[1][g] = CBlockValue::Money(c.plan);
        b.cells[2][g] = CBlockValue::Money(Minus(c.plan, c.actual));
    }
    b.cells[3][g] = CompletionRate(c.actual, c.plan, bNet);
}

// Cells are indexed by row, then group, and start empty. The four rows must stay in the order
// Execution writes them, which is also that of kExecutionLabels.
CBlock NewBlock(const CString& k0, const CString& k1, bool bDebit, size_t nGroups)
{
    CBlock b;
    b.strKey0 = k0;
    b.strKey1 = k1;
    b.bDebit = bDebit;
    b.rowLabels = {0, 1, 2, 3};
    b.cells.assign(4, std::vector<CBlockValue>(nGroups));
    return b;
}

// The sum becomes planned with its first planned cell, so a total over nothing but unplanned cells
// stays blank too.
void Add(CPlanCell& sum, const CPlanCell& c)
{
    if (!c.bPlanned)
        return;
    sum.bPlanned = true;
    sum.plan.int64 += c.plan.int64;
    sum.actual.int64 += c.actual.int64;
}

}  // namespace

bool ResolvePlanSubjects(CMqCwDB& db, const std::vector<CString>& entries, std::vector<CPlanSubject>& out,
                         std::vector<CString>& missing)
{
    out.clear();
    missing.clear();
    std::vector<mx::books::CBookAccount> chart;
    if (!mx::books::CBookData(&db).Chart(chart))
        return false;
    // The map points into chart, which must therefore stay unchanged until the loop below ends.
    std::map<std::string, const mx::books::CBookAccount*> byCode;
    for (const mx::books::CBookAccount& a : chart)
        byCode[a.strCode.GetString()] = &a;
    // Only the code part of an entry is matched, so a renamed account is still found and takes its
    // present name from the chart. A repeated entry yields a repeated subject.
    for (const CString& e : entries) {
        CString code;
        CGetData::GetCode_Separator(e, code);
        const auto it = byCode.find(code.GetString());
        if (it == byCode.end()) {
            missing.push_back(e);
            continue;
        }
        CPlanSubject s;
        s.lId = it->second->lId;
        s.strCode = it->second->strCode;
        s.strName = it->second->strName;
        s.bDebit = it->second->bDebit;
        s.bLeaf = it->second->bLeaf;
        out.push_back(s);
    }
    return true;
}

bool BuildBranchPlanTable(CMqCwDB& db, const std::vector<CPlanSubject>& subjects, const std::vector<CPlanObject>& depts,
                          int nFirst, int nLast, CBlockTable& out)
{
    CPlanFigures figures;
    if (!figures.Read(db, subjects, nFirst, nLast))
        return false;
    out = CBlockTable();
    // Group 0 is the total, so department i is written to group i + 1 throughout.
    out.groups.push_back({"合计", CBlockGroup::MoneyOnly});
    for (const CPlanObject& d : depts)
        out.groups.push_back({d.strText, CBlockGroup::MoneyOnly});
    const size_t n = out.groups.size();
    // Per direction (0 credit, 1 debit) and department: the subjects planned there.
    std::vector<std::vector<LONG>> planned[2];
    planned[0].resize(depts.size());
    planned[1].resize(depts.size());
    bool seen[2] = {false, false};
    for (const CPlanSubject& s : subjects) {
        CBlock b = NewBlock(s.strCode, s.strName, s.bDebit, n);
        seen[s.bDebit ? 1 : 0] = true;
        // Summed over the chosen departments only; plans of other departments, or without one, do
        // not enter it.
        CPlanCell total;
        for (size_t i = 0; i < depts.size(); ++i) {
            CPlanCell c;
            figures.Cell({s.lId}, depts[i].lId, std::nullopt, c);
            Execution(b, i + 1, c);
            Add(total, c);
            if (c.bPlanned)
                planned[s.bDebit ? 1 : 0][i].push_back(s.lId);
        }
        Execution(b, 0, total);
        out.blocks.push_back(std::move(b));
    }
    static const char* const kTotals[2] = {"收入科目", "费用科目"};
    // A direction gets its total block as soon as one chosen subject has it, even if no plan
    // exists and its cells stay blank.
    for (int dir = 0; dir < 2; ++dir) {
        if (!seen[dir])
            continue;
        CBlock b = NewBlock(kTotals[dir], "合计", dir == 1, n);
        CPlanCell total;
        for (size_t i = 0; i < depts.size(); ++i) {
            CPlanCell c;
            // Cell is asked again with the planned subjects instead of adding their blocks up. If
            // 5502 and its leaf 550201 both show 100, the total is 100, not 200. Passing only
            // planned subjects also keeps out the actuals of subjects without a plan in that
            // department.
            figures.Cell(planned[dir][i], depts[i].lId, std::nullopt, c);
            Execution(b, i + 1, c);
            Add(total, c);
        }
        Execution(b, 0, total);
        out.blocks.push_back(std::move(b));
    }
    return true;
}

bool BuildProjectPlanTable(CMqCwDB& db, const std::vector<CPlanSubject>& subjects, const std::vector<CPlanObject>& items,
                           int nFirst, int nLast, CBlockTable& out)
{
    CPlanFigures figures;
    if (!figures.Read(db, subjects, nFirst, nLast))
        return false;
    out = CBlockTable();
    out.groups.push_back({"合计", CBlockGroup::NetMoney});
    for (const CPlanSubject& s : subjects) {
        CString caption;
        caption.Format("%s(%s)", s.strName.GetString(), s.strCode.GetString());
        out.groups.push_back({caption, CBlockGroup::MoneyOnly});
    }
    const size_t n = out.groups.size();
    // Each column belongs to one subject, so adding its cells over the items cannot count a leaf
    // twice for overlapping subjects.
    std::vector<CPlanCell> columnTotals(subjects.size());
    CPlanCell netTotal;
    for (const CPlanObject& item : items) {
        CBlock b = NewBlock(item.strText, CString(), true, n);
        std::vector<LONG> planned[2];
        for (size_t j = 0; j < subjects.size(); ++j) {
            CPlanCell c;
            figures.Cell({subjects[j].lId}, std::nullopt, item.lId, c);
            Execution(b, j + 1, c);
            Add(columnTotals[j], c);
            if (c.bPlanned)
                planned[subjects[j].bDebit ? 1 : 0].push_back(subjects[j].lId);
        }
        // The net: debit subjects less credit subjects, each leaf once.
        CPlanCell debit, credit, net;
        figures.Cell(planned[1], std::nullopt, item.lId, debit);
        figures.Cell(planned[0], std::nullopt, item.lId, credit);
        // Set unconditionally, so an item without plans still gets figures in its total group,
        // computed from zeros.
        net.bPlanned = true;
        // For example, debit actual 800 less credit 300 is 500 and debit plan 1000 less credit 600
        // is 400; the difference row then shows 100.
        net.actual = Minus(debit.actual, credit.actual);
        net.plan = Minus(debit.plan, credit.plan);
        Execution(b, 0, net, true);
        netTotal.bPlanned = true;
        // Signed nets are added before any magnitude is taken, so items of opposite direction
        // offset each other: 500 and -200 make 300.
        netTotal.actual.int64 += net.actual.int64;
        netTotal.plan.int64 += net.plan.int64;
        out.blocks.push_back(std::move(b));
    }
    CBlock total = NewBlock("合计", CString(), true, n);
    for (size_t j = 0; j < subjects.size(); ++j)
        Execution(total, j + 1, columnTotals[j]);
    // With no items netTotal was never marked planned, and this group stays blank.
    Execution(total, 0, netTotal, true);
    out.blocks.push_back(std::move(total));
    return true;
}

bool BuildSubjectExecution(CMqCwDB& db, const std::vector<CPlanSubject>& subjects, std::optional<LONG> dept,
                           std::optional<LONG> item, int nFirst, int nLast, std::vector<CSubjectExecutionRow>& rows,
                           CSubjectExecutionRow& total)
{
    CPlanFigures figures;
    if (!figures.Read(db, subjects, nFirst, nLast))
        return false;
    rows.clear();
    total = CSubjectExecutionRow();
    total.strCode = "合计";
    std::vector<LONG> shown;
    for (const CPlanSubject& s : subjects) {
        CPlanCell c;
        figures.Cell({s.lId}, dept, item, c);
        // Subjects without plans are left out of the list altogether, and thereby out of the total
        // below.
        if (!c.bPlanned)
            continue;
        rows.push_back({s.strCode, s.strName, c.actual, c.plan});
        shown.push_back(s.lId);
    }
    CPlanCell all;
    // Recomputed over the listed subjects rather than summed from the rows, which may overlap.
    // With none listed the total is zero and the call still succeeds.
    figures.Cell(shown, dept, item, all);
    total.actual = all.actual;
    total.plan = all.plan;
    return true;
}

}  // namespace mx::assistant

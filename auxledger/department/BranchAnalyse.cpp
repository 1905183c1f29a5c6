// The department analysis' figures from one grouped read of the lines (by
// account, department, before/within the months and side), exact money
// summed as integer 1/10000, quantities as the engine adds them.
#include "BranchAnalyse.h"

#include <array>
#include <cstdlib>
#include <map>
#include <string>
#include <tuple>

#include "MqCwDB.h"

namespace mx::assistant {

const char* const kAnalyseLabels[4] = {"期初", "借方", "贷方", "期末"};

namespace {

using mx::books::CBookAmounts;

// The four figures of a subject and department.
struct CFigures
{
    CBookAmounts f[4];
    bool bAny = false;
};

void AddSigned(CBookAmounts& to, const CBookAmounts& a, bool bPlus)
{
    if (bPlus)
        to.Add(a);
    else
        to.Sub(a);
}

std::string IdList(const std::vector<LONG>& ids)
{
    std::string s;
    for (LONG id : ids)
        s += (s.empty() ? "" : ", ") + std::to_string(id);
    return s.empty() ? "NULL" : s;
}

// key: account, department; value: [before/within][debit side] amounts.
using CLineMap = std::map<std::pair<LONG, LONG>, std::array<std::array<CBookAmounts, 2>, 2>>;

bool ReadLines(CMqCwDB& db, const CBranchAnalyseQuery& q, CLineMap& out)
{
    std::vector<LONG> codes, depts;
    for (const CPlanSubject& s : q.subjects)
        codes.push_back(s.lId);
    for (const CPlanObject& d : q.depts)
        depts.push_back(d.lId);
    const std::string sql =
        "SELECT s.lCodeId, s.lDeptId, CASE WHEN m.byPeroid < " + std::to_string(q.nFirst) +
        " THEN 0 ELSE 1 END, CASE WHEN s.bDirect <> 0 THEN 1 ELSE 0 END, COALESCE(SUM(CAST(ROUND(s.mMoney * 10000) AS "
        "BIGINT)), 0), COALESCE(SUM(CAST(ROUND(s.mForeign * 10000) AS BIGINT)), 0), COALESCE(SUM(s.dAmount), 0) FROM "
        "RegSub s JOIN RegMain m ON m.lTieId = s.lTieId WHERE m.byFlag = 0 AND m.byPeroid <= " +
        std::to_string(q.nLast) + " AND s.lCodeId IN (" + IdList(codes) + ") AND s.lDeptId IN (" + IdList(depts) +
        ") GROUP BY 1, 2, 3, 4";
    char** cells = nullptr;
    int cols = 0, rows = 0;
    const int rc = db.QRYGetData(sql.c_str(), cells, cols, rows);
    const bool ok = rc == 0 && (rows <= 0 || (cells && cols == 7));
    for (int r = 0; ok && r < rows; ++r) {
        char** row = cells + static_cast<size_t>(r) * 7;
        auto num = [&](int c) { return row[c] ? std::strtoll(row[c], nullptr, 10) : 0; };
        CBookAmounts a;
        a.mMoney.int64 = num(4);
        a.mFgn.int64 = num(5);
        a.dAmt = row[6] ? std::atof(row[6]) : 0;
        out[{static_cast<LONG>(num(0)), static_cast<LONG>(num(1))}][num(2) ? 1 : 0][num(3) ? 1 : 0].Add(a);
    }
    db.QRYReleaseBuffer(cells, cols, rows);
    return ok;
}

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
        const CBookAmounts& a = f.f[b.rowLabels[r]];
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
    switch (nFormat) {
    case 1:
        return CBlockGroup::ForeignMoney;
    case 2:
        return CBlockGroup::QtyMoney;
    case 3:
        return CBlockGroup::QtyForeign;
    default:
        return CBlockGroup::MoneyOnly;
    }
}

bool BuildBranchAnalyseTable(CMqCwDB& db, const CBranchAnalyseQuery& q, CBlockTable& out)
{
    out = CBlockTable();
    const CBlockGroup::EKind kind = AnalyseGroupKind(q.nFormat);
    out.groups.push_back({"合计", kind});
    for (const CPlanObject& d : q.depts)
        out.groups.push_back({d.strText, kind});
    CLineMap lines;
    if (!ReadLines(db, q, lines))
        return false;
    const size_t n = out.groups.size();
    // Per direction (0 credit, 1 debit): the sums per group, and whether any subject was shown.
    std::vector<CFigures> totals[2];
    totals[0].resize(n);
    totals[1].resize(n);
    bool seen[2] = {false, false};
    for (const CPlanSubject& s : q.subjects) {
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
        Write(b, 0, sum);
        Add(totals[dir][0], sum);
        out.blocks.push_back(std::move(b));
    }
    static const char* const kTotals[2] = {"应收科目", "费用科目"};
    for (int dir = 0; dir < 2; ++dir) {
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

// The automatic matching run: each party account's open posted lines paired debit against credit of
// equal amount, by document number or without one, and marked in one transaction per account.
#include "AutoMatch.h"

#include <cassert>
#include <cstdlib>
#include <map>
#include <string>

#include "BookData.h"
#include "ClearLines.h"
#include "MqCwDB.h"
#include "MxMoney.h"

namespace mx::assistant {

namespace {

// Finds open entries that cancel each other and marks them as cleared, account by account.
// RunAutoMatch reads the subjects of a party kind, gathers the unflagged lines of the listed
// parties under each subject, lets MatchLines choose a rule per line and has MatchBalances confirm
// the choice before the flags are written. MatchParties supplies a list of parties that have lines
// under given subjects. The matching functions touch no database; they work on vectors whose
// positions must stay in step.
LONG Long(const std::string& s) { return static_cast<LONG>(std::atol(s.c_str())); }

// CURRENCY is an integer count of ten-thousandths, so 12.5 is held as 125000. Matching compares
// and adds these integers exactly, with no rounding to allow for.
CURRENCY Money(const std::string& s)
{
    return mx::CMoney::Of(s.c_str()).ToCy();
}

// The two flags decide, through ClearAmountKind, whether the subject is matched on home or on
// foreign amounts.
struct CSubject
{
    LONG lId = 0;
    CString strCode, strName;
    bool bMeasure = false, bCurrency = false;
};

bool ReadSubjects(CMqCwDB* pDB, const CClearParty& party, std::vector<CSubject>& out)
{
    CMqCwRows rows;
    if (!ClearQuery(pDB, CString("SELECT lId, sCode, sCodeName, sMeasure, byExchId FROM Code WHERE ") + party.lpszMatchSubjects + " ORDER BY sCode",
                    rows))
        return false;
    for (const auto& r : rows) {
        // A short row fails the whole read, so the run does not start on a partial list of
        // subjects.
        if (r.size() < 5)
            return false;
        CSubject s;
        s.lId = Long(r[0]);
        s.strCode = CString(r[1].c_str());
        s.strName = CString(r[2].c_str());
        // A subject counts as measured when its unit is more than blanks, and as a currency
        // subject when its currency number is not 0.
        s.bMeasure = !CString(r[3].c_str()).Trim().IsEmpty();
        s.bCurrency = Long(r[4]) != 0;
        out.push_back(s);
    }
    return true;
}

// The key of an account beside its subject.
using CAccountKey = std::pair<LONG, LONG>;

// The lines of one account read for matching, with the amount compared.
struct CAccountLines
{
    std::vector<CMatchLine> lines;
};

// Parties read per statement: the IN list stays short on every engine.
constexpr size_t kPartiesPerRead = 500;

}  // namespace

// Returns one rule per line, in the order given. The pairing is greedy, so the order of the input
// decides which of several equal lines is taken: for debit 50, credit 50, credit 50 without
// numbers, the first two become a Pair and the last stays Open.
std::vector<EMatchRule> MatchLines(const std::vector<CMatchLine>& lines)
{
    const size_t n = lines.size();
    std::vector<EMatchRule> rule(n, EMatchRule::Open);
    // Pairs: each open line takes the first later open line of equal amount
    // on the other side, of the same document number or both without one.
    for (size_t i = 0; n >= 2 && i + 1 < n; ++i) {
        if (rule[i] != EMatchRule::Open)
            continue;
        const CMatchLine& a = lines[i];
        const bool bBill = !a.strBill.IsEmpty();
        for (size_t j = i + 1; j < n; ++j) {
            const CMatchLine& b = lines[j];
            // Two zero amounts on opposite sides can pair here; zero is excluded from the group
            // alone.
            if (rule[j] != EMatchRule::Open || b.mAmount.int64 != a.mAmount.int64 || b.bDebit == a.bDebit)
                continue;
            // A line with a document number needs the very same number opposite; a line without
            // one refuses any numbered partner.
            if (bBill ? b.strBill != a.strBill : !b.strBill.IsEmpty())
                continue;
            rule[i] = rule[j] = bBill ? EMatchRule::Bill : EMatchRule::Pair;
            break;
        }
    }
    // The group: the open lines without a document number and of a non-zero
    // amount, cleared together when their debits equal their credits.
    std::int64_t debit = 0, credit = 0;
    std::vector<size_t> group;
    for (size_t i = 0; i < n; ++i) {
        if (rule[i] != EMatchRule::Open || !lines[i].strBill.IsEmpty() || lines[i].mAmount.int64 == 0)
            continue;
        group.push_back(i);
        (lines[i].bDebit ? debit : credit) += lines[i].mAmount.int64;
    }
    // All or nothing: debit 300 against credits 100 and 200 has no equal pair but clears as a
    // group, while one more credit of 50 leaves all four open. The sums are signed, so debits of
    // 100 and -100 also balance, both sides being 0.
    if (!group.empty() && debit == credit)
        for (size_t i : group)
            rule[i] = EMatchRule::Group;
    return rule;
}

const char* const kMatchUnbalanced = "勾对的借方与贷方不等，未勾对";

// Checks the finished choice on its own, adding up both sides per rule, so that an error in the
// matching cannot reach the stored flags. Lists of different length are refused because their
// positions would not correspond.
bool MatchBalances(const std::vector<CMatchLine>& lines, const std::vector<EMatchRule>& rules)
{
    if (rules.size() != lines.size())
        return false;
    std::int64_t sides[4][2] = {};  // per rule: debit, credit
    for (size_t i = 0; i < lines.size(); ++i)
        sides[static_cast<int>(rules[i])][lines[i].bDebit ? 0 : 1] += lines[i].mAmount.int64;
    // Open lines are added up as well but not compared; they may differ freely.
    for (const EMatchRule r : {EMatchRule::Bill, EMatchRule::Pair, EMatchRule::Group})
        if (sides[static_cast<int>(r)][0] != sides[static_cast<int>(r)][1])
            return false;
    return true;
}

bool MatchParties(CMqCwDB* pDB, const CClearParty& party, const std::vector<LONG>& subjects, std::vector<LONG>& out)
{
    out.clear();
    // No subjects means no parties, which is a success; it also avoids an empty IN list, which SQL
    // rejects.
    if (subjects.empty())
        return true;
    CString sql;
    // Grouping gives each party once, and ordering by its smallest line ID lists the parties in
    // the order of their first entries.
    sql.Format("SELECT s.%s, MIN(s.lId) FROM RegSub s WHERE s.lCodeId IN (%s) AND s.%s > 0%s GROUP BY s.%s ORDER BY 2",
               party.PartyColumn(), IdList(subjects, 0, subjects.size()).GetString(), party.PartyColumn(),
               party.bPositiveOnly ? " AND s.mMoney > 0" : "", party.PartyColumn());
    CMqCwRows rows;
    if (!ClearQuery(pDB, sql, rows))
        return false;
    for (const auto& r : rows)
        if (!r.empty())
            out.push_back(Long(r[0]));
    return true;
}

// Returns false only when the subjects cannot be read. Later failures are collected in
// run.failures and the run goes on, so a true result does not mean that every account was marked.
bool RunAutoMatch(CMqCwDB* pDB, const CClearParty& party, const std::vector<LONG>& parties, CMatchRun& run,
                  const CMatchProgress& progress)
{
    run = CMatchRun();
    std::vector<CSubject> subjects;
    if (!ReadSubjects(pDB, party, subjects))
        return false;
    const bool bTwoKeys = party.nKeys == 2;
    int nSubject = 0;
    for (const CSubject& s : subjects) {
        CMatchOutcome outcome;
        outcome.lCodeId = s.lId;
        outcome.strCode = s.strCode;
        outcome.strName = s.strName;
        CString label;
        label.Format("%s(%s)", s.strName.GetString(), s.strCode.GetString());
        if (progress.onSubject)
            progress.onSubject(nSubject, static_cast<int>(subjects.size()), label);
        ++nSubject;
        const bool bForeign = ClearOnForeign(ClearAmountKind(s.bMeasure, s.bCurrency));
        // A skipped subject is still reported, with the counts of a fresh outcome.
        if ((bForeign && !party.bMatchCurrency) || parties.empty()) {
            run.subjects.push_back(outcome);
            continue;
        }
        // Every account of the listed parties under the subject, its lines
        // in voucher date, category, number and line order.
        std::map<LONG, std::map<CAccountKey, CAccountLines>> byParty;
        bool bRead = true;
        // 1200 parties take three reads, starting at 0, 500 and 1000. The split is by party, so
        // the lines of one account come from a single read and keep their order.
        for (size_t first = 0; first < parties.size() && bRead; first += kPartiesPerRead) {
            CString sql;
            // With one key the literal 0 fills the second key's place, so rows have six columns
            // either way. The ORDER BY matters beyond display: MatchLines takes the first fitting
            // line, so it settles which entries are paired.
            sql.Format("SELECT s.lId, s.%s, %s, s.bDirect, s.%s, s.sBill FROM %s WHERE %s AND s.lCodeId = %ld AND "
                       "s.byFlag = 0%s AND s.%s IN (%s) ORDER BY m.dtBill, m.sSign, m.lRegId, s.nRow, s.lId",
                       party.lpszKeys[0], bTwoKeys ? (CString("s.") + party.lpszKeys[1]).GetString() : "0",
                       bForeign ? "mForeign" : "mMoney", mx::books::CBookData::LinesWithHeaders(false).GetString(),
                       mx::books::CBookData::NotVoided("m").GetString(), static_cast<long>(s.lId),
                       party.bPositiveOnly ? " AND s.mMoney > 0" : "", party.PartyColumn(),
                       IdList(parties, first, kPartiesPerRead).GetString());
            CMqCwRows rows;
            bRead = ClearQuery(pDB, sql, rows);
            for (const auto& r : rows) {
                if (r.size() < 6) {
                    bRead = false;
                    break;
                }
                const CAccountKey key(Long(r[1]), Long(r[2]));
                CMatchLine l;
                l.lId = Long(r[0]);
                l.bDebit = Long(r[3]) != 0;
                l.mAmount = Money(r[4]);
                l.strBill = CString(r[5].c_str()).Trim();
                // The party is the second key where there are two, otherwise the first. The inner
                // map keeps accounts of one party apart, so lines of different accounts are not
                // matched with each other.
                byParty[bTwoKeys ? key.second : key.first][key].lines.push_back(l);
            }
        }
        // One failed part drops the whole subject, including the parts already read, and the run
        // moves on to the next.
        if (!bRead) {
            CMatchFailure f;
            f.strSubject = label;
            f.strReason = "读取分录失败";
            run.failures.push_back(f);
            run.subjects.push_back(outcome);
            continue;
        }
        // Follows the caller's order of parties, not the map's; parties without open lines are
        // passed over without a progress call.
        for (LONG lParty : parties) {
            const auto found = byParty.find(lParty);
            if (found == byParty.end())
                continue;
            if (progress.onParty)
                progress.onParty(lParty);
            for (const auto& [key, account] : found->second) {
                const std::vector<EMatchRule> rules = MatchLines(account.lines);
                std::vector<LONG> ids;
                unsigned counts[4] = {0, 0, 0, 0};
                for (size_t i = 0; i < rules.size(); ++i)
                    if (rules[i] != EMatchRule::Open) {
                        ids.push_back(account.lines[i].lId);
                        ++counts[static_cast<int>(rules[i])];
                    }
                if (ids.empty())
                    continue;
                // The assertion stops a debug build; a build without it still writes nothing for
                // this account and records the failure below.
                const bool bBalances = MatchBalances(account.lines, rules);
                assert(bBalances);
                CString error;
                const EClearWrite w = bBalances ? WriteClearFlags(pDB, ids, 0, 2, &error) : EClearWrite::Failed;
                if (!bBalances)
                    error = kMatchUnbalanced;
                // Counts are added after the flags are stored, so the outcome tells what was
                // really marked.
                if (w == EClearWrite::Stored) {
                    outcome.nBill += counts[static_cast<int>(EMatchRule::Bill)];
                    outcome.nPair += counts[static_cast<int>(EMatchRule::Pair)];
                    outcome.nGroup += counts[static_cast<int>(EMatchRule::Group)];
                    continue;
                }
                CMatchFailure f;
                f.strSubject = label;
                f.keys[0] = key.first;
                f.keys[1] = key.second;
                // When the write reports that a line changed meanwhile, a fixed text is given as
                // the reason; otherwise it is the write's own error or the unbalanced text.
                f.strReason = w == EClearWrite::Changed ? CString(kClearLineChanged) : error;
                run.failures.push_back(f);
            }
        }
        run.subjects.push_back(outcome);
    }
    return true;
}

}  // namespace mx::assistant

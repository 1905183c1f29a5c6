// The automatic matching run (自动勾对): for every subject of the party kind
// and every party of a list, the open posted lines of each party account
// (person: subject, department and person) are paired — debit against
// credit of equal amount, by document number (专认) or both without one
// (逐笔) — and the rest without a document number cleared as one group when
// its debits equal its credits (全额). Cleared lines get byFlag 2. Each
// account's pairs and group are written in one checked transaction: when a
// line changed since it was read, or the write fails, nothing of that
// account is stored or counted and the account is listed as failed.
#pragma once

#include <functional>
#include <vector>

#include "CString.h"
#include "ClearParty.h"
#include "MxExport.h"
#include "OleCurrency.h"

class CMqCwDB;

namespace mx::assistant {

// One line as matching sees it, in the order read.
struct CMatchLine
{
    LONG lId = 0;
    bool bDebit = true;
    CURRENCY mAmount{};  // mMoney, or mForeign for a subject kept in a currency
    CString strBill;     // the document number (sBill)
};

enum class EMatchRule {
    Open,
    Bill,   // 专认勾对
    Pair,   // 逐笔勾对
    Group,  // 全额勾对
};

// How the lines of one account are cleared: the rule of each line.
MX_API std::vector<EMatchRule> MatchLines(const std::vector<CMatchLine>& lines);
// The promise of every clearing: the lines each rule clears sum equal on
// both sides (their debits equal their credits). The run writes no mark of
// an account whose rules break it (that account is listed as failed).
MX_API bool MatchBalances(const std::vector<CMatchLine>& lines, const std::vector<EMatchRule>& rules);
MX_API extern const char* const kMatchUnbalanced;

// A subject's counts of lines cleared by each rule.
struct CMatchOutcome
{
    LONG lCodeId = 0;
    CString strCode, strName;
    unsigned nBill = 0, nPair = 0, nGroup = 0;
};

// An account whose lines were left as they were.
struct CMatchFailure
{
    CString strSubject;  // "name(code)"
    LONG keys[2] = {0, 0};
    CString strReason;
};

struct CMatchRun
{
    std::vector<CMatchOutcome> subjects;  // every subject of the kind, in code order
    std::vector<CMatchFailure> failures;
};

// Progress: before each subject (its position, the count and "name(code)"),
// and before each party's accounts of it are written.
struct CMatchProgress
{
    std::function<void(int nSubject, int nCount, const CString& strSubject)> onSubject;
    std::function<void(LONG lParty)> onParty;
};

// The run over the parties (ids of the party column); false when the
// subjects cannot be read (nothing is written then). A failed line read of
// one subject is listed as that subject's failure and the run goes on.
MX_API bool RunAutoMatch(CMqCwDB* pDB, const CClearParty& party, const std::vector<LONG>& parties, CMatchRun& run,
                         const CMatchProgress& progress = {});

// The parties a clearing window offers to the run: the distinct ids of the
// party column on positive lines of the subjects, in the order first met.
MX_API bool MatchParties(CMqCwDB* pDB, const CClearParty& party, const std::vector<LONG>& subjects,
                         std::vector<LONG>& out);

}  // namespace mx::assistant

// The twelve ledger balance and turnover functions: one implementation over
// a table of members (period rule, columns of AccSum and AssAcc, how the
// direction is used, how a row's columns combine), the auxiliary classes of
// an account and the AssAcc filters of each combination of codes, all rows.
// Sums are the book data layer's engine sums over the stored amounts, or,
// within one recalculation, its sums over the balance rows the cells keep.
#include <array>
#include <cstdlib>
#include <cstring>
#include <map>
#include <memory>
#include <optional>
#include <string>
#include <unordered_map>
#include <utility>
#include <vector>

#include "AuxKinds.h"
#include "BookData.h"
#include "GetData.h"
#include "SheetFuncsInt.h"

namespace sheetfuncs {

namespace {

enum class ERule {
    Opening,         // month m, quarter's first month, period 1
    Closing,         // month m, quarter's last month, period 12
    TurnoverToDate,  // a month, a quarter, or the year up to the report month
    Turnover         // a month, a quarter, or every period
};

// What the direction argument does.
enum class EDirUse {
    None,        // four-argument members: no direction
    SignFilter,  // debit keeps rows whose begin is > 0, credit < 0
    OwnSide,     // the closing on the asked side, the account's side by default
    Choice       // the debit or the credit column, the account's side by default
};

// How a row's begin, debit and credit make its value.
enum class EValue {
    Begin,        // the begin column
    Chosen,       // the column the direction chose
    Net,          // debit - credit
    Closing,      // begin + debit - credit
    OwnSideClose  // the closing on the account's side when asked for it, else nothing
};

struct CMember
{
    const char* pszName;
    LONG nArgc;
    ERule rule;
    mx::books::EBookFigure figure;
    EDirUse dir;
    EValue value;
};

constexpr auto kMoney = mx::books::EBookFigure::Money, kQty = mx::books::EBookFigure::Quantity,
               kFgn = mx::books::EBookFigure::Foreign;

const CMember kMembers[] = {
    {"QC", 5, ERule::Opening, kMoney, EDirUse::SignFilter, EValue::Begin},
    {"SQC", 4, ERule::Opening, kQty, EDirUse::None, EValue::Begin},
    {"WQC", 5, ERule::Opening, kFgn, EDirUse::SignFilter, EValue::Begin},
    {"QM", 5, ERule::Closing, kMoney, EDirUse::OwnSide, EValue::OwnSideClose},
    {"SQM", 4, ERule::Closing, kQty, EDirUse::None, EValue::Closing},
    {"WQM", 5, ERule::Closing, kFgn, EDirUse::OwnSide, EValue::OwnSideClose},
    {"FS", 5, ERule::TurnoverToDate, kMoney, EDirUse::Choice, EValue::Chosen},
    {"SFS", 5, ERule::Turnover, kQty, EDirUse::Choice, EValue::Chosen},
    {"WFS", 5, ERule::Turnover, kFgn, EDirUse::Choice, EValue::Chosen},
    {"JE", 4, ERule::Turnover, kMoney, EDirUse::None, EValue::Net},
    {"SJE", 4, ERule::Turnover, kQty, EDirUse::None, EValue::Net},
    {"WJE", 4, ERule::Turnover, kFgn, EDirUse::None, EValue::Net},
};
constexpr int kMemberCount = static_cast<int>(sizeof kMembers / sizeof kMembers[0]);

// The slots the auxiliary lookups fill and the filters read.
enum ESlot : char {
    kDept = 'd',
    kPerson = 'p',
    kUnit = 'u',
    kProject = 'j',
    kClass = 'c'
};

// A lookup of one code: the query on its table ("%s" the quoted code), the
// slots its columns fill; a project lookup goes through the account's
// project class instead.
struct CLookup
{
    bool bY;  // reads Y (else X)
    const char* pszSql;
    const char* pszSlots;
    bool bProject;
};
enum ELookup {
    kDeptX,
    kPersonAloneY,
    kPersonY,
    kUnitX,
    kUnitY,
    kProjectX,
    kProjectY,
    kNoLookup
};
const CLookup kLookups[] = {
    {false, "SELECT lDeptId FROM Dept WHERE sDeptId = %s", "d", false},
    {true, "SELECT lDeptId, lPersonId FROM Person WHERE sPersonId = %s", "dp", false},
    {true, "SELECT lPersonId FROM Person WHERE sPersonId = %s", "p", false},
    {false, "SELECT lEnterId FROM Enter WHERE sEnterId = %s", "u", false},
    {true, "SELECT lEnterId FROM Enter WHERE sEnterId = %s", "u", false},
    {false, nullptr, "j", true},
    {true, nullptr, "j", true},
};

// The AssAcc filters: one letter per object column (lDeptId, lPersonId,
// lItemId, lEnterId, sItemId), '0' none (0 or ''), '*' any, else the slot
// whose value the column equals (ids as numbers, the class as a text). The
// engine's condition and the kept rows' test are both made from it.
const char* const kFilters[] = {
    "dp000",  // F1
    "d*000",  // F2
    "d0000",  // F3
    "*0j0c",  // F4
    "d0*0*",  // F5
    "d0j0c",  // F6
    "000u0",  // F7
    "*00u0",  // F8
    "d00*0",  // F9
    "d00u0",  // F10
    "00*u*",  // F11
    "00j*c",  // F12
    "00j0c",  // F13
    "00juc",  // F14
};
const char* const kFilterColumns[] = {"lDeptId", "lPersonId", "lItemId", "lEnterId", "sItemId"};

// One combination of given codes: the lookups in order and the filter
// (1-based; 0: the class defines no such combination, no value).
struct CSelection
{
    ELookup first, second;
    int nFilter;
};

// An auxiliary class: the kinds whose letters begin sAssBook
// (AuxLeadsWithKinds) and its selections for X alone, Y alone, and both.
struct CAuxClass
{
    CAuxKindSet kinds;
    CSelection xOnly, yOnly, both;
};
// Tested in this order, the first match wins (unit and department before unit).
const CAuxClass kAuxClasses[] = {
    {{EAuxKind::Person}, {kDeptX, kNoLookup, 2}, {kPersonAloneY, kNoLookup, 1}, {kDeptX, kPersonY, 1}},
    {{EAuxKind::Unit, EAuxKind::Dept}, {kDeptX, kNoLookup, 9}, {kUnitY, kNoLookup, 8}, {kDeptX, kUnitY, 10}},
    {{EAuxKind::Unit, EAuxKind::Project}, {kProjectX, kNoLookup, 12}, {kUnitY, kNoLookup, 11}, {kProjectX, kUnitY, 14}},
    {{EAuxKind::Dept, EAuxKind::Project}, {kDeptX, kNoLookup, 5}, {kProjectY, kNoLookup, 4}, {kProjectY, kDeptX, 6}},
    {{EAuxKind::Unit}, {kUnitX, kNoLookup, 7}, {kNoLookup, kNoLookup, 0}, {kNoLookup, kNoLookup, 0}},
    {{EAuxKind::Dept}, {kDeptX, kNoLookup, 3}, {kPersonAloneY, kNoLookup, 1}, {kDeptX, kPersonY, 1}},
    {{EAuxKind::Project}, {kProjectX, kNoLookup, 13}, {kUnitY, kNoLookup, 11}, {kProjectX, kUnitY, 14}},
};

const CAuxClass* ClassOf(const char* pszAssBook)
{
    for (const CAuxClass& c : kAuxClasses)
        if (AuxLeadsWithKinds(pszAssBook, c.kinds))
            return &c;
    return nullptr;
}

// The periods of a turnover (every period, or up to the report month), or
// the one period of an opening or closing. False: no value.
bool PeriodRange(ERule rule, const CPeriodCode& p, int& nFirst, int& nLast)
{
    const bool bTurnover = rule == ERule::TurnoverToDate || rule == ERule::Turnover;
    int nPeriod = 0;
    switch (p.kind) {
    case EPeriodKind::Month: nPeriod = p.nValue; break;
    case EPeriodKind::Quarter:
        if (bTurnover) {
            nFirst = p.First();
            nLast = p.Last();
            return true;
        }
        nPeriod = rule == ERule::Opening ? p.First() : p.Last();
        break;
    case EPeriodKind::Year:
        if (rule == ERule::TurnoverToDate) {
            nFirst = 0;
            nLast = IniDate("Month");
            return true;
        }
        if (rule == ERule::Turnover) {
            nFirst = 0;
            nLast = mx::books::kAllPeriods;
            return true;
        }
        nPeriod = rule == ERule::Opening ? 1 : 12;
        break;
    case EPeriodKind::None: return false;
    }
    nFirst = nLast = nPeriod;
    return true;
}

// The slots' values: ids as the decimal text of the number read, the
// project class as read (trimmed).
using CSlots = std::map<char, std::string>;

// What the ledger functions read of the book, kept for one recalculation:
// the chart by code (ASCII letters folded, as the engines' = compares
// codes; of two rows with one code the lower id, the one an engine's scan
// finds first), the AccSum rows of every account, read when a cell first
// needs them, the AssAcc rows of each account an auxiliary cell asks for,
// and the first rows of the directory lookups by their query text.
struct CKeptAccount
{
    LONG lId = 0;
    CString marks;
    bool bDebit = true;
};
struct CLedgerBook
{
    bool bChartRead = false, bChartFailed = false;
    std::unordered_map<std::string, CKeptAccount> chart;
    bool bSumsRead = false, bSumsFailed = false;
    std::unordered_map<LONG, std::vector<mx::books::CBookSum>> sums;
    std::map<LONG, std::optional<std::vector<mx::books::CBookAuxSum>>> aux;    // no value: the read failed
    std::map<std::string, std::optional<std::vector<std::string>>> firstRows;  // no value: no row
};
std::unique_ptr<CLedgerBook> g_pLedger;

CLedgerBook& Kept()
{
    if (!g_pLedger)
        g_pLedger = std::make_unique<CLedgerBook>();
    return *g_pLedger;
}

// The first row's columns of a query; false when it failed or found none.
// Within a recalculation a query that was read answers from what it gave.
bool FirstCell(CMqCwDB* pDB, const CString& sql, int nCols, std::string* pOut)
{
    std::optional<std::vector<std::string>>* pKept = nullptr;
    if (InRecalc()) {
        auto& rows = Kept().firstRows;
        const auto it = rows.find(sql.str());
        if (it != rows.end()) {
            if (!it->second)
                return false;
            for (int i = 0; i < nCols; ++i)
                pOut[i] = (*it->second)[static_cast<std::size_t>(i)];
            return true;
        }
        pKept = &rows[sql.str()];
    }
    CCells c(pDB);
    if (!c.Read(sql)) {
        if (pKept)
            Kept().firstRows.erase(sql.str());  // a failed read is tried again
        return false;
    }
    if (c.Rows() == 0)
        return false;
    for (int i = 0; i < nCols; ++i)
        pOut[i] = c.Cell(0, i);
    if (pKept)
        *pKept = std::vector<std::string>(pOut, pOut + nCols);
    return true;
}

// Runs one lookup into the slots; false: not found (no value).
bool RunLookup(CMqCwDB* pDB, const CLookup& l, LONG lCodeId, const std::string& code, CSlots& slots)
{
    std::string out[2];
    if (l.bProject) {
        CString sql;
        sql.Format("SELECT sItemId FROM ProjCodes WHERE lCodeId = %d ORDER BY lId", static_cast<int>(lCodeId));
        if (!FirstCell(pDB, sql, 1, out))
            return false;
        CString cls(out[0].c_str());
        cls.Trim();
        const CString table = CGetData::ItemTableOf(cls);
        if (table.IsEmpty())
            return false;
        if (!FirstCell(pDB, "SELECT lId FROM " + table + " WHERE Field0 = " + CMqCwDB::SQLQuote(code.c_str()), 1,
                       out))
            return false;
        slots[kProject] = std::to_string(std::atol(out[0].c_str()));
        slots[kClass] = cls.str();
        return true;
    }
    CString sql;
    sql.Format(l.pszSql, CMqCwDB::SQLQuote(code.c_str()).GetString());
    const int n = static_cast<int>(std::strlen(l.pszSlots));
    if (!FirstCell(pDB, sql, n, out))
        return false;
    for (int i = 0; i < n; ++i)
        slots[l.pszSlots[i]] = std::to_string(std::atol(out[i].c_str()));
    return true;
}

// The engine's condition of a filter with its slots in place.
CString FilterText(const char* pszFilter, CSlots& slots)
{
    std::string out;
    for (int i = 0; i < 5; ++i) {
        const bool bText = i == 4;
        if (i)
            out += " AND ";
        out += kFilterColumns[i];
        const char k = pszFilter[i];
        if (k == '0')
            out += bText ? " = ''" : " = 0";
        else if (k == '*')
            out += bText ? " <> ''" : " <> 0";
        else
            out += " = " + (bText ? CMqCwDB::SQLQuote(slots[k].c_str()).str() : slots[k]);
    }
    return CString(out.c_str());
}

// Whether a kept AssAcc row meets a filter, as the engine's condition does.
bool FilterMeets(const char* pszFilter, CSlots& slots, const mx::books::CBookAuxSum& r)
{
    const LONG ids[] = {r.lDeptId, r.lPersonId, r.lItemId, r.lEnterId};
    for (int i = 0; i < 4; ++i) {
        const char k = pszFilter[i];
        if (k == '0' ? ids[i] != 0 : k == '*' ? ids[i] == 0
                                              : ids[i] != std::atol(slots[k].c_str()))
            return false;
    }
    const std::string cls = Folded(r.strItemClass.str());
    const char k = pszFilter[4];
    return k == '0' ? cls.empty() : k == '*' ? !cls.empty()
                                             : cls == Folded(slots[k]);
}

// An account of the chart by its code.
struct CAccountOf
{
    bool bFound = false;
    CKeptAccount a;  // id 0 and no marks when it is not in the chart
};

void ReadAccount(CMqCwDB* pDB, const std::string& code, CAccountOf& out)
{
    std::string cells[3];
    if (FirstCell(pDB, "SELECT lId, sAssBook, bDirect FROM Code WHERE sCode = " + CMqCwDB::SQLQuote(code.c_str()), 3,
                  cells)) {
        out.bFound = true;
        out.a.lId = std::atol(cells[0].c_str());
        out.a.marks = cells[1].c_str();
        out.a.bDebit = std::atoi(cells[2].c_str()) != 0;
    }
}

// The account from the kept chart, read on the first cell; false when the
// chart could not be read (the cell then reads its own).
bool KeptAccount(CMqCwDB* pDB, const std::string& code, CAccountOf& out)
{
    CLedgerBook& book = Kept();
    if (!book.bChartRead && !book.bChartFailed) {
        std::vector<mx::books::CBookAccount> chart;
        if (mx::books::CBookData(pDB).Chart(chart)) {
            for (const mx::books::CBookAccount& a : chart) {
                const auto [it, bNew] = book.chart.try_emplace(Folded(a.strCode.str()));
                if (bNew || a.lId < it->second.lId)
                    it->second = {a.lId, a.strAssBook, a.bDebit};
            }
            book.bChartRead = true;
        } else {
            book.bChartFailed = true;
        }
    }
    if (!book.bChartRead)
        return false;
    const auto it = book.chart.find(Folded(code));
    if (it != book.chart.end()) {
        out.bFound = true;
        out.a = it->second;
    }
    return true;
}

// The filter's figure as the engine adds it: money exact, the quantity as
// a number; 0 when it cannot be read.
double EngineSum(CMqCwDB* pDB, const mx::books::CBalanceSumFilter& f)
{
    const mx::books::CBookData data(pDB);
    if (f.figure == mx::books::EBookFigure::Quantity) {
        double quantity = 0;
        return data.QuantitySum(f, quantity) ? quantity : 0.0;
    }
    mx::CMoney money;
    return data.BalanceSum(f, money) ? money.ToDouble() : 0.0;
}

// The filter's sum from the kept rows (every account's AccSum rows, or the
// account's AssAcc rows meeting the auxiliary filter), read when first
// needed; false when they could not be read (the cell then asks the engine).
bool KeptSum(CMqCwDB* pDB, LONG lCodeId, const mx::books::CBalanceSumFilter& f, const char* pszFilter, CSlots& slots,
             double& sum)
{
    CLedgerBook& book = Kept();
    mx::books::CBalanceSumOf of(f);
    if (f.bAux) {
        auto it = book.aux.find(lCodeId);
        if (it == book.aux.end()) {
            mx::books::CSumFilter one;
            one.accounts = mx::books::CBookIds::One(lCodeId);
            std::vector<mx::books::CBookAuxSum> rows;
            it = book.aux.emplace(lCodeId, std::nullopt).first;
            if (mx::books::CBookData(pDB).AuxSums(one, rows))
                it->second = std::move(rows);
        }
        if (!it->second)
            return false;
        for (const mx::books::CBookAuxSum& r : *it->second)
            if (!pszFilter || FilterMeets(pszFilter, slots, r))
                of.Add(r.nPeriod, r.begin, r.debit, r.credit);
        sum = of.Sum();
        return true;
    }
    if (!book.bSumsRead && !book.bSumsFailed) {
        std::vector<mx::books::CBookSum> rows;
        if (mx::books::CBookData(pDB).Sums(mx::books::CSumFilter(), rows)) {
            for (mx::books::CBookSum& r : rows)
                book.sums[r.lCodeId].push_back(std::move(r));
            book.bSumsRead = true;
        } else {
            book.bSumsFailed = true;
        }
    }
    if (!book.bSumsRead)
        return false;
    const auto it = book.sums.find(lCodeId);
    if (it != book.sums.end())
        for (const mx::books::CBookSum& r : it->second)
            of.Add(r.nPeriod, r.begin, r.debit, r.credit);
    sum = of.Sum();
    return true;
}

}  // namespace

void ForgetLedgerReads() { g_pLedger.reset(); }

int LedgerMemberCount() { return kMemberCount; }
const char* LedgerMemberName(int nMember) { return kMembers[nMember].pszName; }

LONG LedgerFunction(int nMember, VARIANT* pResult, LONG nArgs, VARIANT* pArgs)
{
    const CMember& m = kMembers[nMember];
    if (!CheckLedgerArgs(pResult, nArgs, pArgs, m.nArgc))
        return 0;
    mx::books::CBalanceSumFilter f;
    if (!PeriodRange(m.rule, ConvertPeriod(pArgs[1]), f.nFirst, f.nLast))
        return 0;
    EDirection dir = EDirection::None;
    int nAux = 2;
    if (m.nArgc == 5) {
        if (!IsText(pArgs[2])) {
            SetTypeError(pResult);
            return 0;
        }
        if (!MapDirection(Text(pArgs[2]), dir))
            return 0;
        nAux = 3;
    }
    if (!IsText(pArgs[nAux]) || !IsText(pArgs[nAux + 1])) {
        SetTypeError(pResult);
        return 0;
    }
    const std::string x = Text(pArgs[nAux]), y = Text(pArgs[nAux + 1]);
    CFuncDB db;
    if (!db.Ok())
        return 0;
    CMqCwDB* pDB = db.operator->();

    // The account: id 0 and no marks when it is not in the chart.
    CAccountOf account;
    const std::string code = Text(pArgs[0]);
    if (!InRecalc() || !KeptAccount(pDB, code, account))
        ReadAccount(pDB, code, account);
    const LONG lCodeId = account.a.lId;
    const bool bDebitAccount = account.a.bDebit;
    if ((m.dir == EDirUse::OwnSide || m.dir == EDirUse::Choice) && dir == EDirection::None && account.bFound)
        dir = bDebitAccount ? EDirection::Debit : EDirection::Credit;

    // The table and the auxiliary filter.
    const CAuxClass* pClass = ClassOf(account.a.marks);
    f.bAux = pClass && !(x.empty() && y.empty());
    const char* pszFilter = nullptr;
    CSlots slots;
    if (f.bAux) {
        const CSelection& s = x.empty() ? pClass->yOnly : y.empty() ? pClass->xOnly
                                                                    : pClass->both;
        if (s.nFilter == 0)
            return 0;
        for (const ELookup l : {s.first, s.second}) {
            if (l == kNoLookup)
                continue;
            if (!RunLookup(pDB, kLookups[l], lCodeId, kLookups[l].bY ? y : x, slots))
                return 0;
        }
        pszFilter = kFilters[s.nFilter - 1];
        f.strAuxWhere = FilterText(pszFilter, slots);
    }
    f.accounts = mx::books::CBookIds::One(lCodeId);
    f.figure = m.figure;

    // The value of a row, and the sign filter.
    using mx::books::EBalanceValue;
    switch (m.value) {
    case EValue::Begin:
        f.value = EBalanceValue::Begin;
        f.nBeginSign = dir == EDirection::Debit ? 1 : dir == EDirection::Credit ? -1
                                                                                : 0;
        break;
    case EValue::Chosen: f.value = dir == EDirection::Credit ? EBalanceValue::Credit : EBalanceValue::Debit; break;
    case EValue::Net: f.value = EBalanceValue::Net; break;
    case EValue::Closing: f.value = EBalanceValue::DebitClosing; break;
    case EValue::OwnSideClose:
        // A request for the side opposite the account's own gives 0.
        if (dir == EDirection::Debit && bDebitAccount)
            f.value = EBalanceValue::DebitClosing;
        else if (dir == EDirection::Credit && !bDebitAccount)
            f.value = EBalanceValue::CreditClosing;
        else {
            SetNumber(pResult, 0);
            return 0;
        }
        break;
    }
    double sum = 0;
    if (!InRecalc() || !KeptSum(pDB, lCodeId, f, pszFilter, slots, sum))
        sum = EngineSum(pDB, f);
    SetNumber(pResult, sum);
    return 0;
}

namespace {

// One add-in entry per member: the control passes no context.
template <int N>
LONG MemberEntry(VARIANT* pResult, void*, LONG nArgs, VARIANT* pArgs)
{
    return LedgerFunction(N, pResult, nArgs, pArgs);
}

template <int... N>
constexpr auto MakeEntries(std::integer_sequence<int, N...>)
{
    return std::array<F1ADDINFUNC, sizeof...(N)>{&MemberEntry<N>...};
}
constexpr auto kEntries = MakeEntries(std::make_integer_sequence<int, kMemberCount>());

}  // namespace

F1ADDINFUNC LedgerEntry(const char* pszName)
{
    for (int i = 0; i < kMemberCount; ++i)
        if (std::strcmp(kMembers[i].pszName, pszName) == 0)
            return kEntries[static_cast<std::size_t>(i)];
    return nullptr;
}

}  // namespace sheetfuncs

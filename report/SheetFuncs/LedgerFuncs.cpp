// The twelve ledger balance and turnover functions: one implementation over
// a table of members (period rule, columns of AccSum and AssAcc, how the
// direction is used, how a row's columns combine), the auxiliary classes of
// an account and the AssAcc filters of each combination of codes, all rows.
// Sums are the book data layer's engine sums over the stored amounts.
#include <array>
#include <cstdlib>
#include <cstring>
#include <utility>
#include <map>
#include <string>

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

// The AssAcc filters; each "%s" takes the next slot (ids as numbers, the
// class as a quoted text).
struct CFilter
{
    const char* pszText;
    const char* pszSlots;
};
const CFilter kFilters[] = {
    {"lDeptId = %s AND lPersonId = %s AND lItemId = 0 AND lEnterId = 0 AND sItemId = ''", "dp"},   // F1
    {"lDeptId = %s AND lPersonId <> 0 AND lItemId = 0 AND lEnterId = 0 AND sItemId = ''", "d"},    // F2
    {"lDeptId = %s AND lPersonId = 0 AND lItemId = 0 AND lEnterId = 0 AND sItemId = ''", "d"},     // F3
    {"lDeptId <> 0 AND lPersonId = 0 AND lItemId = %s AND lEnterId = 0 AND sItemId = %s", "jc"},   // F4
    {"lDeptId = %s AND lPersonId = 0 AND lItemId <> 0 AND lEnterId = 0 AND sItemId <> ''", "d"},   // F5
    {"lDeptId = %s AND lPersonId = 0 AND lItemId = %s AND lEnterId = 0 AND sItemId = %s", "djc"},  // F6
    {"lDeptId = 0 AND lPersonId = 0 AND lItemId = 0 AND lEnterId = %s AND sItemId = ''", "u"},     // F7
    {"lDeptId <> 0 AND lPersonId = 0 AND lItemId = 0 AND lEnterId = %s AND sItemId = ''", "u"},    // F8
    {"lDeptId = %s AND lPersonId = 0 AND lItemId = 0 AND lEnterId <> 0 AND sItemId = ''", "d"},    // F9
    {"lDeptId = %s AND lPersonId = 0 AND lItemId = 0 AND lEnterId = %s AND sItemId = ''", "du"},   // F10
    {"lDeptId = 0 AND lPersonId = 0 AND lItemId <> 0 AND lEnterId = %s AND sItemId <> ''", "u"},   // F11
    {"lDeptId = 0 AND lPersonId = 0 AND lItemId = %s AND lEnterId <> 0 AND sItemId = %s", "jc"},   // F12
    {"lDeptId = 0 AND lPersonId = 0 AND lItemId = %s AND lEnterId = 0 AND sItemId = %s", "jc"},    // F13
    {"lDeptId = 0 AND lPersonId = 0 AND lItemId = %s AND lEnterId = %s AND sItemId = %s", "juc"},  // F14
};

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

// The first row's column of a query; false when it failed or found none.
bool FirstCell(CMqCwDB* pDB, const CString& sql, int nCols, std::string* pOut)
{
    CCells c(pDB);
    if (!c.Read(sql) || c.Rows() == 0)
        return false;
    for (int i = 0; i < nCols; ++i)
        pOut[i] = c.Cell(0, i);
    return true;
}

// Runs one lookup into the slots; false: not found (no value).
bool RunLookup(CMqCwDB* pDB, const CLookup& l, LONG lCodeId, const std::string& code,
               std::map<char, CString>& slots)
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
        slots[kProject] = CString(std::to_string(std::atol(out[0].c_str())).c_str());
        slots[kClass] = CMqCwDB::SQLQuote(cls);
        return true;
    }
    CString sql;
    sql.Format(l.pszSql, CMqCwDB::SQLQuote(code.c_str()).GetString());
    const int n = static_cast<int>(std::strlen(l.pszSlots));
    if (!FirstCell(pDB, sql, n, out))
        return false;
    for (int i = 0; i < n; ++i)
        slots[l.pszSlots[i]] = CString(std::to_string(std::atol(out[i].c_str())).c_str());
    return true;
}

// The filter with its slots in place.
CString FilterText(const CFilter& f, std::map<char, CString>& slots)
{
    std::string out;
    const char* s = f.pszSlots;
    for (const char* p = f.pszText; *p; ++p) {
        if (p[0] == '%' && p[1] == 's' && *s) {
            out += slots[*s++].str();
            ++p;
        } else {
            out += *p;
        }
    }
    return CString(out.c_str());
}

}  // namespace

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
    LONG lCodeId = 0;
    bool bDebitAccount = true, bFound = false;
    CString marks;
    {
        std::string out[3];
        if (FirstCell(pDB, "SELECT lId, sAssBook, bDirect FROM Code WHERE sCode = " + CMqCwDB::SQLQuote(Text(pArgs[0]).c_str()),
                      3, out)) {
            bFound = true;
            lCodeId = std::atol(out[0].c_str());
            marks = out[1].c_str();
            bDebitAccount = std::atoi(out[2].c_str()) != 0;
        }
    }
    if ((m.dir == EDirUse::OwnSide || m.dir == EDirUse::Choice) && dir == EDirection::None && bFound)
        dir = bDebitAccount ? EDirection::Debit : EDirection::Credit;

    // The table and the auxiliary filter.
    const CAuxClass* pClass = ClassOf(marks);
    f.bAux = pClass && !(x.empty() && y.empty());
    if (f.bAux) {
        const CSelection& s = x.empty() ? pClass->yOnly : y.empty() ? pClass->xOnly
                                                                    : pClass->both;
        if (s.nFilter == 0)
            return 0;
        std::map<char, CString> slots;
        for (const ELookup l : {s.first, s.second}) {
            if (l == kNoLookup)
                continue;
            if (!RunLookup(pDB, kLookups[l], lCodeId, kLookups[l].bY ? y : x, slots))
                return 0;
        }
        f.strAuxWhere = FilterText(kFilters[s.nFilter - 1], slots);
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
    mx::books::CBookData(pDB).BalanceSum(f, sum);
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

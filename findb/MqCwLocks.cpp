// The finance layer's one lock list: the lock order as a table, the calls
// through CMqCwDB::SQLLock, all-or-nothing, and the release on the database
// the locks were taken on.
#include "MqCwLocks.h"

#include <algorithm>
#include <climits>
#include <iterator>

#include "MqCwDB.h"

namespace {

// The reference tables, the directories and the settings tables, in the
// order every workstation locks them.
const char* const kReferenceOrder[] = {
    "Code", "Settle", "Sign", "Cyrency", "ExchgFix", "ExchgFlt",
    "Dept", "Person", "EnterClass", "Enter", "ProjClass", "ProjCodes", "ProjItems",
    "Users", "UserAuth", "FreqMain", "FreqSub", "MultiMain", "MultiSub"};

// The voucher tables, then the tables a voucher's save or posting feeds;
// always after every other table.
const char* const kVoucherOrder[] = {
    "UnregMain", "UnregSub", "RegMain", "RegSub", "IoCashTable", "SellMTable", "Cheque",
    "RecpCheck", "RecpBank", "RecpEnter", "AccSum", "AssAcc", "Postcond"};

constexpr int kReferenceCount = static_cast<int>(std::size(kReferenceOrder));

std::string Folded(const std::string& s)
{
    std::string out(s);
    for (char& c : out)
        if (c >= 'A' && c <= 'Z')
            c = static_cast<char>(c - 'A' + 'a');
    return out;
}

// A table's place in the order: named tables by their position, the others
// between the settings and the voucher tables, by name.
using Rank = std::pair<int, std::string>;

// A lock name "<database>_<table>$@" (MqCwLockNames) ranks as its table.
std::string TableOfName(const std::string& name)
{
    if (name.size() < 3 || name.compare(name.size() - 2, 2, "$@") != 0)
        return name;
    const std::size_t cut = name.rfind('_', name.size() - 3);
    return cut == std::string::npos ? name : name.substr(cut + 1, name.size() - 3 - cut);
}

Rank RankOf(const std::string& table)
{
    const std::string name = Folded(TableOfName(table));
    for (int i = 0; i < kReferenceCount; ++i)
        if (Folded(kReferenceOrder[i]) == name)
            return {i, ""};
    for (int i = 0; i < static_cast<int>(std::size(kVoucherOrder)); ++i)
        if (Folded(kVoucherOrder[i]) == name)
            return {kReferenceCount + 1 + i, ""};
    return {kReferenceCount, name};
}

std::vector<std::string> Tables(const std::string& list)
{
    std::vector<std::string> out;
    std::size_t pos = 0;
    while (pos < list.size()) {
        std::size_t end = list.find(' ', pos);
        if (end == std::string::npos)
            end = list.size();
        if (end > pos)
            out.push_back(list.substr(pos, end - pos));
        pos = end + 1;
    }
    return out;
}

// A list's place: its first-ranked table's; a list without a table last.
Rank ListRank(const std::string& list)
{
    Rank best{INT_MAX, ""};
    for (const std::string& t : Tables(list))
        best = std::min(best, RankOf(t));
    return best;
}

}  // namespace

std::vector<CMqCwLocks::Entry> CMqCwLocks::InLockOrder(const std::vector<Entry>& lists)
{
    std::vector<std::pair<Rank, Entry>> ranked;
    for (const Entry& e : lists)
        ranked.emplace_back(ListRank(e.first), e);
    std::stable_sort(ranked.begin(), ranked.end(),
                     [](const auto& a, const auto& b) { return a.first < b.first; });
    std::vector<Entry> out;
    for (auto& r : ranked)
        out.push_back(std::move(r.second));
    return out;
}

CMqCwLocks::CMqCwLocks(CMqCwDB* pDB, std::initializer_list<std::pair<const char*, int>> lists) : m_pDB(pDB)
{
    std::vector<Entry> v;
    for (const auto& l : lists)
        v.emplace_back(l.first ? l.first : "", l.second);
    TakeLists(v);
}

CMqCwLocks::CMqCwLocks(CMqCwDB* pDB, const std::vector<Entry>& lists) : m_pDB(pDB) { TakeLists(lists); }

CMqCwLocks::CMqCwLocks(CSQLDB* pConn, const std::vector<Entry>& lists, int nWait) : m_pConn(pConn), m_nWait(nWait)
{
    TakeLists(lists);
}

CMqCwLocks::~CMqCwLocks() { Release(); }

bool CMqCwLocks::Take(CMqCwDB* pDB, const std::vector<Entry>& lists)
{
    Release();
    m_pDB = pDB;
    m_pConn = nullptr;
    m_nWait = 1;
    m_pInfo = nullptr;
    TakeLists(lists);
    return m_bHeld;
}

bool CMqCwLocks::Lock(const Entry& e)
{
    if (m_pConn)
        return m_pConn->Lock(e.first.c_str(), e.second, m_nWait) != 0;
    return m_pDB->SQLLock(e.first.c_str(), e.second, 1) != 0;
}

void CMqCwLocks::Unlock(const Entry& e)
{
    if (m_pConn)
        m_pConn->UnLock(e.first.c_str(), e.second);
    else
        m_pDB->SQLUnLock(e.first.c_str(), e.second);
}

void CMqCwLocks::TakeLists(const std::vector<Entry>& lists)
{
    if (!m_pDB && !m_pConn)
        return;
    if (m_pDB)
        m_pInfo = CMqCwDB::DBCurrDB();
    m_bHeld = true;
    for (const Entry& e : InLockOrder(lists)) {
        if (Tables(e.first).empty())
            continue;
        if (!Lock(e)) {
            Release();
            return;
        }
        m_taken.push_back(e);
    }
}

void CMqCwLocks::Release()
{
    m_bHeld = false;
    if (m_taken.empty())
        return;
    // A connection's own locks carry no database in their names.
    MqCwDBInfo* current = m_pDB ? CMqCwDB::DBCurrDB() : nullptr;
    if (m_pDB && m_pInfo && current != m_pInfo)
        m_pDB->DBSelect(m_pInfo);
    for (auto it = m_taken.rbegin(); it != m_taken.rend(); ++it)
        Unlock(*it);
    if (m_pDB && current && current != m_pInfo)
        m_pDB->DBSelect(current);
    m_taken.clear();
}

std::vector<CMqCwLocks::Entry> MqCwVoucherWriterLocks()
{
    return {{"Code Settle Sign", CMqCwLocks::kShared}, {"UnregMain UnregSub", CMqCwLocks::kExclusive}};
}

bool MqCwUnderRunLocks(CMqCwDB* pDB, bool bTradeShared, const std::function<void()>& run,
                       const std::function<void()>& refused)
{
    static const char kShared[] = "UnregMain UnregSub";
    if (!pDB) {
        refused();
        return false;
    }
    if (bTradeShared)
        pDB->SQLUnLock(kShared, CMqCwLocks::kShared);
    // Two lists of their own, so that refused runs right after the refusal,
    // while what was granted is still held.
    bool held = false;
    {
        CMqCwLocks reference(pDB, {{"Code Settle Sign", CMqCwLocks::kShared}});
        if (reference.Held()) {
            CMqCwLocks tables(pDB, {{"UnregMain UnregSub AccSum RegMain RegSub", CMqCwLocks::kExclusive}});
            held = tables.Held();
            if (held)
                run();
            else
                refused();
        } else {
            refused();
        }
    }
    if (bTradeShared)
        pDB->SQLLock(kShared, CMqCwLocks::kShared, 1);
    return held;
}

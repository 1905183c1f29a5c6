// A list of table locks held together on the finance database object: taken
// in the one lock order of every workstation (the reference tables — the
// chart, settlement kinds, categories, currencies and rates —, then the
// directories and the other settings tables, then the voucher tables, then
// the balances and journals they feed) whatever order the caller lists them
// in, all of them or none, and released on every way out.
#pragma once

#include <initializer_list>
#include <string>
#include <utility>
#include <vector>

#include "MxExport.h"

class CMqCwDB;
struct MqCwDBInfo;

class MX_API CMqCwLocks
{
public:
    // The modes of CMqCwDB::SQLLock.
    enum { kShared = 1,
           kExclusive = 2 };
    // One lock call: a blank-separated table list and its mode.
    using Entry = std::pair<std::string, int>;

    // Takes the lists on pDB's current database, each list in one lock call,
    // the calls in lock order; a refused call releases what was taken and
    // leaves Held() false (nothing may be written then). A list without a
    // table names nothing to lock.
    CMqCwLocks(CMqCwDB* pDB, std::initializer_list<std::pair<const char*, int>> lists);
    CMqCwLocks(CMqCwDB* pDB, const std::vector<Entry>& lists);
    ~CMqCwLocks();
    CMqCwLocks(const CMqCwLocks&) = delete;
    CMqCwLocks& operator=(const CMqCwLocks&) = delete;

    bool Held() const { return m_bHeld; }
    // Releases now, in the opposite order, on the database the locks were
    // taken on (their names carry its id), leaving the current one as it is.
    void Release();

    // The lists in the order they are taken: by the first-ranked table of
    // each (ranks compared without letter case; tables the order does not
    // name rank after the named settings tables, by name), lists whose
    // first-ranked table is the same in the caller's order.
    static std::vector<Entry> InLockOrder(const std::vector<Entry>& lists);

private:
    void Take(const std::vector<Entry>& lists);

    CMqCwDB* m_pDB = nullptr;
    MqCwDBInfo* m_pInfo = nullptr;  // the database current when they were taken
    std::vector<Entry> m_taken;
    bool m_bHeld = false;
};

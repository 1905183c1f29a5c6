// A list of table locks held together on the finance database object: taken
// in the one lock order of every workstation (the reference tables — the
// chart, settlement kinds, categories, currencies and rates —, then the
// directories and the other settings tables, then the voucher tables, then
// the balances and journals they feed) whatever order the caller lists them
// in, all of them or none, and released on every way out.
#pragma once

#include <functional>
#include <initializer_list>
#include <string>
#include <utility>
#include <vector>

#include "MxExport.h"

class CMqCwDB;
class CSQLDB;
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
    // The same on a connection of its own, whose lock names are the tables
    // as they stand, with the connection's wait flag (1: wait through the
    // connection's retry question): the payroll's table lock CGzDBLock.
    CMqCwLocks(CSQLDB* pConn, const std::vector<Entry>& lists, int nWait = 1);
    // Holds nothing until Take: the form a window keeps for its life.
    CMqCwLocks() = default;
    ~CMqCwLocks();
    CMqCwLocks(const CMqCwLocks&) = delete;
    CMqCwLocks& operator=(const CMqCwLocks&) = delete;

    bool Held() const { return m_bHeld; }
    // Releases what is held, then takes the lists on pDB's current database
    // as the constructor does; returns Held().
    bool Take(CMqCwDB* pDB, const std::vector<Entry>& lists);
    // Releases now, in the opposite order, on the database the locks were
    // taken on (their names carry its id), leaving the current one as it is.
    void Release();

    // The lists in the order they are taken: by the first-ranked table of
    // each (ranks compared without letter case; tables the order does not
    // name rank after the named settings tables, by name), lists whose
    // first-ranked table is the same in the caller's order.
    static std::vector<Entry> InLockOrder(const std::vector<Entry>& lists);

private:
    void TakeLists(const std::vector<Entry>& lists);
    bool Lock(const Entry& e);
    void Unlock(const Entry& e);

    CMqCwDB* m_pDB = nullptr;
    CSQLDB* m_pConn = nullptr;  // set for a connection's own locks
    int m_nWait = 1;
    MqCwDBInfo* m_pInfo = nullptr;  // the database current when they were taken
    std::vector<Entry> m_taken;
    bool m_bHeld = false;
};

// The lock set of every voucher writer (the ledger's voucher save, the
// payroll's allocation vouchers): the reference tables "Code Settle Sign"
// shared, then the voucher tables "UnregMain UnregSub" exclusive, under which
// the voucher counters of ABIdTable are taken.
MX_API std::vector<CMqCwLocks::Entry> MqCwVoucherWriterLocks();

// The lock trade of a run that posts vouchers or undoes a posting: the
// reference tables ("Code Settle Sign") shared, then the voucher and balance
// tables ("UnregMain UnregSub AccSum RegMain RegSub") exclusive, run called
// under them, then released. A caller that holds "UnregMain UnregSub" shared
// for its window (the posting wizard, bTradeShared) gives that lock up for
// the run's and takes it again afterwards, whatever the run did. When a
// lock is refused, refused is called in place of run (before the shared lock
// is taken again, so that it reads the refusal's error) and the result is
// false.
MX_API bool MqCwUnderRunLocks(CMqCwDB* pDB, bool bTradeShared, const std::function<void()>& run,
                              const std::function<void()>& refused);

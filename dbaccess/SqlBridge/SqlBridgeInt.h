// Private parts of SqlBridge shared between its sources.
#pragma once

#include <chrono>
#include <condition_variable>
#include <cstdint>
#include <functional>
#include <list>
#include <mutex>
#include <string>
#include <vector>

// Table locks (DbeLocks.cpp); the shared block must be attached.
int BridgeLock(int32_t h, const char* list, int mode);
int BridgeUnLock(int32_t h, const char* list, int mode);
void BridgeReleaseAll(int32_t h);
// Every session holding one of the names, each once.
std::vector<int32_t> BridgeHolders(const char* list);
// Every session holding a lock, each once, sorted.
std::vector<int32_t> BridgeAllHolders();

// The waiters of this process for table locks, served first come first
// served per name: a waiter tries only when no earlier waiter wants one of
// its names, and tries again whenever a lock is let go (and every poll
// interval, for releases by other processes and expiring holders).
class CLockQueue
{
public:
    using Clock = std::chrono::steady_clock;

    // take() until it gives a non-zero count or the deadline passes; between
    // tries poll() runs. A caller that finds maxWaiters waiting already
    // tries once, as without a wait. queued(n) runs, outside the queue's
    // lock, once the caller is in the queue with n waiting.
    int Wait(const std::vector<std::string>& names, Clock::time_point deadline, int maxWaiters,
             const std::function<int()>& take, const std::function<void()>& poll,
             const std::function<void(int)>& queued = {});
    // A lock was let go: the waiters try again.
    void Released();
    int Waiting();

private:
    struct Waiter
    {
        const std::vector<std::string>* names;
    };
    bool First(std::list<Waiter>::iterator w);
    bool Blocked(const std::vector<std::string>& names);

    std::mutex m_lock;
    std::condition_variable m_changed;
    std::list<Waiter> m_waiters;
    uint64_t m_events = 0;  // locks let go and waiters gone
};
CLockQueue& BridgeLockQueue();

// ---- operator logins (DbeLogin.cpp) ----

namespace localsql {
class CSQLDB;
}

// What a login ticket grants.
enum : int32_t {
    kTicketAll = 1,         // every account set (Admin)
    kTicketSupervisor = 2,  // a supervisor: may make a new account set
    kTicketChangeOnly = 4,  // admits nothing but the operator's own password change
    kTicketSettings = 8,    // issued by the gateway's own settings database (else by a year's own Users)
};

struct CLoginGrant
{
    int32_t userId = 0;
    int32_t flags = 0;
    std::vector<std::string> sets;  // sAccId of the sets it opens
    bool Opens(const std::string& sAccId) const;
    bool Admits() const { return (flags & kTicketChangeOnly) == 0; }
    // Admin or a supervisor, as the gateway's settings database made him:
    // the rights of the account-set programs (new sets, backups, copies).
    bool Manager() const
    {
        return Admits() && (flags & kTicketSettings) && (flags & (kTicketAll | kTicketSupervisor));
    }
    bool Admin() const { return Admits() && (flags & kTicketSettings) && (flags & kTicketAll); }
};

// The kind of database a session has open: none (nothing, or an open was
// refused), the gateway's own settings database (its configured name
// exactly on PostgreSQL, its canonical file on SQLite), a year database (by
// the year-name rule), or any other (the model, copies, backups).
enum class DbKind { None,
                    Settings,
                    Year,
                    Other };

// The ticket store in the shared block (attached): tickets as 64 hex digits.
// Issue answers "" when no random bytes came; past its operator's bound his
// oldest ticket (token) gives way (DbeGuard::TicketRoom).
std::string TicketIssue(const CLoginGrant& g, bool token, int64_t now);
// A live ticket (not a token) used within idleMs; marks it used.
bool TicketLookup(const std::string& hex, int64_t now, int64_t idleMs, CLoginGrant& g);
// A token issued within lifeMs: removed by this first use.
bool TicketSpend(const std::string& hex, int64_t now, int64_t lifeMs, CLoginGrant& g);
void TicketDrop(const std::string& hex);
void TicketClearFlags(const std::string& hex, int32_t flags);
// Adds account set sAccId to a live ticket's sets (the set its supervisor
// just made through the gateway); false when it is unknown or full.
bool TicketAddSet(const std::string& hex, const std::string& sAccId);
// Removes tickets unused for idleMs and tokens older than lifeMs.
void TicketSweep(int64_t now, int64_t idleMs, int64_t lifeMs);

// Checks a typed password against the Users row of the session's database
// (settings: with bUse and the operator's rights row in set, set 0 Admin or
// a supervisor; year: the year's own Users) and fills the grant. yearSet is
// the set code of a year database. A LOGIN_ result.
int LoginCheck(localsql::CSQLDB& db, DbKind kind, const std::string& yearSet, int set, int userId, const char* typed,
               CLoginGrant& g);
// The rows of a LOGINLIST_ list as texts, cols of them per row; a LOGIN_ result.
int LoginListRows(localsql::CSQLDB& db, DbKind kind, int what, int set, std::vector<std::string>& cells, int& cols);
// Replaces an operator's password hash: with the old password, or by a
// caller (may be NULL) who is Admin or supervises the operator's sets.
int LoginChangePassword(localsql::CSQLDB& db, DbKind kind, const std::string& yearSet, const CLoginGrant* caller,
                        int userId, const char* oldTyped, const char* newTyped);
// Sets another operator's password hash (a new operator, a reset) for a
// caller (may be NULL) who is Admin or supervises the operator's sets, or
// unchecked (in process, or during the first start).
int LoginSetPassword(localsql::CSQLDB& db, DbKind kind, const std::string& yearSet, const CLoginGrant* caller,
                     bool unchecked, int userId, const char* typed);
// Copies userId's stored password from the settings database into the
// year database's Users row (LOGIN_E_NOUSER when either lacks the row).
int LoginCopyPassword(localsql::CSQLDB& settings, localsql::CSQLDB& year, int userId);
// Whether an open settings database lists an account set.
bool LoginHoldsSets(localsql::CSQLDB& settings);
// Whether the settings database is still in its first start: it lists no
// account set and Admin's password is the built-in empty one. 1 yes, 0 no,
// -1 when it could not be read.
int LoginFirstStart(localsql::CSQLDB& settings);
// Whether the settings database holds (committed) account set sAccId: 1
// yes, 0 no, -1 when it could not be read.
int LoginSetKnown(localsql::CSQLDB& settings, const std::string& sAccId);

// Whether a supervisor's grant covers the operator (settings: every rights
// row of the operator lies in the grant's sets and he supervises none; a
// year: the grant opens it), as the password calls decide it.
bool LoginSupervises(localsql::CSQLDB& db, DbKind kind, const std::string& yearSet, const CLoginGrant& caller,
                     int userId);

// ---- the rights calls (DbeRights.cpp) ----

// Whether the caller's ticket may make the rights call with these fields on
// the session's database, by the one table of calls: a RIGHTS_ result.
int RightsAdmitted(localsql::CSQLDB& db, DbKind kind, const std::string& yearSet, const CLoginGrant* caller, int call,
                   const std::vector<std::string>& fields);
// Makes the call when admitted (unchecked: during the first start and in
// process): the gateway's statements in the session's transaction; newId
// the row it made. A RIGHTS_ result.
int RightsWrite(localsql::CSQLDB& db, DbKind kind, const std::string& yearSet, const CLoginGrant* caller, bool unchecked,
                int call, const std::vector<std::string>& fields, int& newId);

// SqlBridge: the session table over local engine objects, the forwarding
// DBE functions, the engine lock, idle expiry, the replay cache for resent
// requests and the allow-listed server-side library calls.
#include "SqlBridge.h"

#include <strings.h>
#include <sys/random.h>
#include <sys/stat.h>

#include <algorithm>
#include <atomic>
#include <cerrno>
#include <chrono>
#include <climits>
#include <cstdlib>
#include <cstring>
#include <deque>
#include <list>
#include <map>
#include <memory>
#include <mutex>
#include <string>
#include <unordered_map>
#include <unordered_set>
#include <vector>

#include "DbeShared.h"
#include "DbeThrottle.h"
#include "GatewayLogin.h"
#include "GatewayPlace.h"
#include "MxClock.h"
#include "LocalSql.h"
#include "MxCodePage.h"
#include "MxFile.h"
#include "MxLibrary.h"
#include "MxOptionText.h"
#include "MxPath.h"
#include "SqlBridgeInt.h"
#include "SqlDialect.h"

using localsql::CSQLDB;

namespace {

struct ReplayEntry
{
    std::string id;
    std::vector<BYTE> reply;
};

struct DbeSession
{
    int32_t handle = 0;
    std::unique_ptr<CSQLDB> db;
    std::mutex call;    // one engine call at a time
    std::mutex replay;  // one request at a time, around its replay check
    std::deque<ReplayEntry> replies;
    std::atomic<int64_t> lastUse{0};  // milliseconds of Now()
    std::string refusal;              // why the gateway refused the last open; read by the error calls
    DbKind kind = DbKind::None;       // what the session has open now (its state)
    std::string yearSet;              // the set code of an open year database
    bool firstStart = false;          // opened during the first start's window
    // The engine holds a transaction open after the last call (begun by
    // BeginTrans or by a statement): the session expires like a lock holder.
    std::atomic<bool> holdsTrans{false};
    std::string database;  // the opened database's name in upper case; under the bridge's lock
    // What the engine's last named open was classified as: a re-open (no
    // name) opens those texts again and is classified the same.
    bool named = false;
    DbKind namedKind = DbKind::None;
    std::string namedSet;
    // The operator whose ticket the session's last admitted call carried
    // (the owner of its table locks for MxDataDefend); kNoOperator for none.
    std::atomic<int32_t> operatorId{INT32_MIN};
    // The machine tags of the module sessions the client registered over
    // this session, the interval of its presence calls and when one came
    // last (milliseconds of Now()); under the bridge's lock. A client that
    // goes silent for two of its intervals has ended, though the session
    // waits for its idle time-out.
    std::vector<std::string> presence;
    int presenceEveryMs = 0;
    int64_t heardAt = 0;
    std::string presenceTicket;  // the ticket its tags count against
    // Made before a login from a client address: its place in that address's
    // list, oldest first (under the bridge's lock), until a call under a
    // live ticket, a login on it or the first start takes it out.
    bool preLogin = false;
    std::string preLoginAddress;
    std::list<int32_t>::iterator preLoginAt;
    // An open on a database server made before a login: it waits for the
    // login (deferred, its confined texts kept), so that no key holder holds
    // a server connection; the login calls meanwhile run on the gateway's
    // own connection of that database (under s.call).
    bool deferred = false;
    bool deferredLast = false;  // the last named open was deferred and never made
    std::string deferDb, deferUser, deferPwd, deferOptions;
    ~DbeSession()
    {
        // The engine object closes its connection; locks are released by
        // whoever removed the session from the table.
    }
};
using SessionPtr = std::shared_ptr<DbeSession>;

struct PreLoginDb
{
    std::mutex call;
    CSQLDB db;
};
// Databases whose pre-login connection the gateway keeps at once.
constexpr size_t kPreLoginDatabases = 8;

struct Bridge
{
    std::mutex lock;  // the session table and the engine lock state
    std::unordered_map<int32_t, SessionPtr> sessions;
    // The sessions made before a login, by client address, oldest first.
    std::unordered_map<std::string, std::list<int32_t>> preLogin;
    size_t preLoginCount = 0;
    // The presence tags recorded under each ticket.
    std::unordered_map<std::string, size_t> presenceByTicket;
    // The gateway's own connections for the pre-login reads and logins of
    // sessions whose open waits for a login, by database (upper case),
    // oldest first.
    std::map<std::string, std::shared_ptr<struct PreLoginDb>> preLoginDbs;
    std::deque<std::string> preLoginDbOrder;
    bool engineLocked = false;
    // The databases (upper case) a server-side call holds alone: only their
    // own sessions wait, the others are served.
    std::unordered_set<std::string> lockedDatabases;
    int idleSeconds = 7200;
    int lockHolderSeconds = 0;  // <= 0: lock holders expire as idle sessions do
    int maxLockWaiters = 0;
    // Bounds on one statement of a confined session (DBEConfigureBounds).
    int statementSeconds = 0;
    int lockWaitSeconds = 0;
    long long maxValueBytes = 0;
    long long heapBytes = 0;  // the SQLite engine's in this process, once confined
    // A number for each database a session opened (DBESessionKey).
    std::map<std::string, int> databaseKeys;
    size_t replayEntries = 4;
    int64_t lastSweep = 0;  // milliseconds of Now()
    bool attached = false;
};

// Opens from the network are confined once a gateway says so; the switch
// cannot be turned back.
std::atomic<bool> g_confined{false};
std::atomic<bool> g_allowPrivilegedRole{false};
// The lock wait and the login ticket of the request the thread runs
// (DBESetLockWait, DBESetLoginTicket).
thread_local int t_lockWaitMs = 0;
thread_local std::string t_ticket;
// The first start: the gateway found no settings database of its own when
// it was confined. It is over, for good, once that database lists an
// account set or Admin's password is no longer the built-in empty one.
std::atomic<bool> g_firstStart{false};
std::atomic<bool> g_settingsSeen{false};  // it has been made or opened since
std::atomic<bool> g_firstStartOver{false};
constexpr int32_t kNoOperator = INT32_MIN;
// Whether a MxDataDefend of the calling thread frees only the locks of one
// operator's sessions (not for Admin), whose, and the filtered MxDataBkGet
// answer.
thread_local bool t_unlockFiltered = false;
// The database (upper case) the server-side call the thread runs works on:
// its engine lock holds that database alone ("" for every session).
thread_local std::string t_operating;
thread_local std::string t_operatingName;  // as the call named it, for the log
thread_local int32_t t_unlockOwner = kNoOperator;
thread_local std::string t_listed;
std::atomic<void (*)(int, const char*)> g_log{nullptr};
std::atomic<bool> g_logLockWaits{false};

Bridge& B()
{
    static Bridge* b = new Bridge();  // outlives static destruction order
    return *b;
}

// Milliseconds of the platform's tick count (replaceable by tests).
int64_t Now() { return static_cast<int64_t>(GetTickCount64()); }

constexpr int64_t kSweepEveryMs = 1000;
// Bounds on what a client may record as its presence (DBESetPresence).
constexpr size_t kMaxPresenceTag = 260;
constexpr size_t kMaxPresenceTags = 16;
constexpr size_t kPresenceTextBytes = 65536;

// How long a ticket lives unused: the sessions' idle time.
int64_t IdleMs()
{
    std::lock_guard<std::mutex> lk(B().lock);
    return B().idleSeconds > 0 ? static_cast<int64_t>(B().idleSeconds) * 1000 : 0;
}

// The data folder ($CORVENDA_HOME, else the installation folder) names the
// shared block.
std::string DataFolder() { return mx::OsPath(mx::DataRoot().GetString()); }

void EnsureAttached()
{
    Bridge& b = B();
    std::lock_guard<std::mutex> lk(b.lock);
    if (!b.attached) {
        DbeSharedAttach(DataFolder());
        b.attached = true;
    }
}

// Takes a session out of the pre-login lists (under the bridge's lock).
void LeavePreLogin(Bridge& b, DbeSession& s)
{
    if (!s.preLogin)
        return;
    auto it = b.preLogin.find(s.preLoginAddress);
    if (it != b.preLogin.end()) {
        it->second.erase(s.preLoginAt);
        if (it->second.empty())
            b.preLogin.erase(it);
    }
    --b.preLoginCount;
    s.preLogin = false;
}

// Gives back the presence tags a session recorded (under the bridge's lock).
void DropPresence(Bridge& b, DbeSession& s)
{
    if (s.presenceTicket.empty())
        return;
    auto it = b.presenceByTicket.find(s.presenceTicket);
    if (it != b.presenceByTicket.end() && (it->second -= std::min(it->second, s.presence.size())) == 0)
        b.presenceByTicket.erase(it);
    s.presenceTicket.clear();
}

// Removes a session from the table (under the bridge's lock); the caller
// destroys it outside.
SessionPtr Unlist(Bridge& b, std::unordered_map<int32_t, SessionPtr>::iterator it)
{
    SessionPtr s = it->second;
    b.sessions.erase(it);
    LeavePreLogin(b, *s);
    DropPresence(b, *s);
    return s;
}

// Whether a session's calls wait for a server-side call: the engine is
// locked, or the database it has open (under the bridge's lock).
bool HeldBack(const Bridge& b, const DbeSession& s)
{
    return b.engineLocked || (!b.lockedDatabases.empty() && s.kind != DbKind::None && b.lockedDatabases.count(s.database));
}

void DestroySession(const SessionPtr& s)
{
    BridgeReleaseAll(s->handle);
    {
        DbeGuard g;
        g.DropHandle(s->handle);
    }
    // The engine object goes when the last running call lets go of it.
}

// Removes sessions idle beyond the limit, with their locks; a session that
// holds locks or an open transaction has the (shorter) lock-holder limit, so
// that a vanished holder does not keep every other workstation out. Every
// call runs it and it scans at most once a second, so an expired holder's
// locks are free within a second of its expiry for whoever calls (or waits)
// next.
void SweepIdle()
{
    Bridge& b = B();
    std::vector<SessionPtr> gone;
    int holdersGone = 0;
    {
        std::lock_guard<std::mutex> lk(b.lock);
        const int64_t now = Now();
        if ((b.idleSeconds <= 0 && b.lockHolderSeconds <= 0) || now - b.lastSweep < kSweepEveryMs)
            return;
        b.lastSweep = now;
        std::vector<int32_t> holders;
        if (b.lockHolderSeconds > 0 && b.attached)
            holders = BridgeAllHolders();
        const int64_t idle = b.idleSeconds > 0 ? static_cast<int64_t>(b.idleSeconds) * 1000 : INT64_MAX;
        const int64_t holding = b.lockHolderSeconds > 0 ? static_cast<int64_t>(b.lockHolderSeconds) * 1000 : idle;
        for (auto it = b.sessions.begin(); it != b.sessions.end();) {
            const SessionPtr& s = it->second;
            const bool holder = std::binary_search(holders.begin(), holders.end(), s->handle) || s->holdsTrans.load();
            // A client that told its presence and went silent for two of its
            // intervals and 5 s has ended (killed, cut off): its session ends
            // now, not at the idle time-out, so that nothing it held (its
            // server connection to a database among them) outlives it.
            const bool silent = !s->presence.empty() &&
                                now - std::max(s->heardAt, s->lastUse.load()) > 2 * int64_t{s->presenceEveryMs} + 5000;
            if ((silent || now - s->lastUse.load() > (holder ? std::min(idle, holding) : idle)) && s.use_count() == 1) {
                holdersGone += holder && holding < idle ? 1 : 0;
                auto next = std::next(it);
                gone.push_back(Unlist(b, it));
                it = next;
            } else {
                ++it;
            }
        }
    }
    for (const SessionPtr& s : gone)
        DestroySession(s);
    if (b.attached)
        TicketSweep(Now(), IdleMs(), int64_t{kLoginTokenSeconds} * 1000);
    if (holdersGone > 0)
        if (auto* log = g_log.load()) {
            const std::string text = std::to_string(holdersGone) +
                                     " session(s) holding table locks or a transaction sent nothing within the "
                                     "lock-holder time-out: their locks are freed and their transactions rolled back";
            log(0, text.c_str());
        }
}

// Finds a session by its handle after the idle sweep, and marks it used.
SessionPtr Lookup(int32_t h, bool evenIfLocked)
{
    SweepIdle();
    Bridge& b = B();
    std::lock_guard<std::mutex> lk(b.lock);
    const auto it = b.sessions.find(h);
    if (it == b.sessions.end() || (!evenIfLocked && HeldBack(b, *it->second)))
        return nullptr;
    it->second->lastUse = Now();
    return it->second;
}

// Finds the caller's session or writes the reply marker into *h.
SessionPtr Find(int* h)
{
    if (!h)
        return nullptr;
    SessionPtr s = Lookup(*h, false);
    if (!s) {
        Bridge& b = B();
        std::lock_guard<std::mutex> lk(b.lock);
        const auto it = b.sessions.find(*h);
        *h = b.engineLocked || (it != b.sessions.end() && HeldBack(b, *it->second)) ? 1 : 0;
    }
    return s;
}

// Runs f on the session's engine object; any call but the error calls ends
// what a refused open left to report.
template <class R, class F>
R Forward(int* h, R fail, F&& f)
{
    SessionPtr s = Find(h);
    if (!s)
        return fail;
    std::lock_guard<std::mutex> lk(s->call);
    s->refusal.clear();
    R r = f(*s->db);
    s->holdsTrans = s->db->HoldsTransaction();
    return r;
}

template <class F>
void ForwardVoid(int* h, F&& f)
{
    SessionPtr s = Find(h);
    if (!s)
        return;
    std::lock_guard<std::mutex> lk(s->call);
    s->refusal.clear();
    f(*s->db);
    s->holdsTrans = s->db->HoldsTransaction();
}

// The options on which a confined open runs: the engine, the server, the
// login and the folder are the gateway's own; of the client's options only
// ODBC_CREATE and a folder and extension that resolve inside the data
// folders are kept. False with why set when the open is refused.
bool ConfinedOpen(const char* db, const char* user, const char* pwd, const char* options, std::string& outOptions,
                  std::string& outUser, std::string& outPwd, std::string& why, gateway::CGatewayPlace* used = nullptr,
                  std::string* osFile = nullptr)
{
    const std::string opts = options ? options : "";
    const std::string name = db ? db : "";
    const bool yes = mx::IsYesOption(mx::OptionValue(opts, "ODBC_CREATE"));
    const gateway::CGatewayPlace place = gateway::ReadGatewayPlace();
    if (used)
        *used = place;
    if (place.server) {
        // A client's SERVER is ignored: the gateway serves its own server.
        if (!gateway::ValidName(name)) {
            why = "数据库名称不合法";
            return false;
        }
        outOptions = "SERVER=" + place.serverText + (yes ? ";ODBC_CREATE=1" : "");
        const bool own = user && *user;
        outUser = own ? user : place.user;
        outPwd = own ? (pwd ? pwd : "") : place.pwd;
        return true;
    }
    const std::string folder = mx::OptionValue(opts, "ODBC_PATH");
    if (folder.empty() && yes)
        mx::CreateDirectories(gateway::DatabaseFolder(place).c_str());
    std::string file;
    if (!gateway::ConfinedFile(place, name, folder, mx::OptionValue(opts, "ODBC_EXT"), file, why))
        return false;
    if (osFile)
        *osFile = file;
    outOptions = "ODBC_PATH=" + std::string(mx::SysPath(file).GetString()) + (yes ? ";ODBC_CREATE=1" : "");
    outUser = user ? user : "";
    outPwd = pwd ? pwd : "";
    return true;
}

// The engine's confinement of a network client's session: the secret
// column, and on PostgreSQL the client login its statements run under.
void ConfineSession(CSQLDB& db, const gateway::CGatewayPlace& place)
{
    db.SetConfined(g_allowPrivilegedRole);
    {
        std::lock_guard<std::mutex> lk(B().lock);
        db.SetStatementBounds(B().statementSeconds, B().lockWaitSeconds, B().maxValueBytes);
    }
    db.AddSecretColumn(gatewaylogin::kSecretTable, gatewaylogin::kSecretColumn, gatewaylogin::kSecretRowKey);
    for (const gatewaylogin::CGuardedWrite& w : gatewaylogin::kGuardedWrites)
        db.AddGuardedWrite(w.table, w.column, w.level);
    if (place.server)
        db.SetClientLogin(place.clientUser.c_str(), place.clientPwd.c_str());
}

// A random handle that is neither marker and is not live in any process
// sharing the block.
int32_t NewHandle()
{
    for (int tries = 0; tries < 1000; ++tries) {
        uint32_t r = 0;
        if (getrandom(&r, sizeof r, 0) != static_cast<ssize_t>(sizeof r))
            continue;
        const auto h = static_cast<int32_t>(r);
        if (h == 0 || h == 1)
            continue;
        DbeGuard g;
        if (g.ClaimHandle(h))
            return h;
        if (g.HandlesFull())
            return 0;  // no other number would find room
    }
    return 0;
}

// A query into an out table. line: a one-row result whose rows become 0
// when the engine gives no cells.
template <class Cell, class F>
int Query(int* h, PackTable* t, bool line, F&& run)
{
    if (!t)
        return -1;
    return Forward(h, -1, [&](CSQLDB& d) {
        Cell** cells = nullptr;
        if (line)
            t->rows = 1;
        const int r = run(d, cells);
        t->cells = cells;
        if (line && !cells)
            t->rows = 0;
        return r;
    });
}

const tagVARIANT** Items(PackVariantList* l) { return l ? l->items : nullptr; }
int Count(PackVariantList* l) { return l ? l->count : 0; }

}  // namespace

// Whether the settings database's committed rows know account set sAccId;
// true also when they could not be read.
static bool SettingsKnowSet(const std::string& sAccId)
{
    std::string o, u, p, why;
    gateway::CGatewayPlace place;
    CSQLDB settings;
    if (!ConfinedOpen(gatewaylogin::SettingsDbName(), nullptr, nullptr, "", o, u, p, why, &place))
        return true;
    if (g_confined)
        ConfineSession(settings, place);
    return settings.Open(gatewaylogin::SettingsDbName(), u.c_str(), p.c_str(), o.c_str()) != 0 ||
           LoginSetKnown(settings, sAccId) != 0;
}

// Opens the gateway's own settings database on a confined connection of
// the bridge (never as a client names it); false when it does not open.
static bool OpenOwnSettings(CSQLDB& settings)
{
    std::string o, u, p, why;
    gateway::CGatewayPlace place;
    if (!ConfinedOpen(gatewaylogin::SettingsDbName(), nullptr, nullptr, "", o, u, p, why, &place))
        return false;
    // The owner login never runs what a client made of the data tables.
    if (g_confined)
        ConfineSession(settings, place);
    return settings.Open(gatewaylogin::SettingsDbName(), u.c_str(), p.c_str(), o.c_str()) == 0;
}

// Whether the gateway's own settings database is missing: its file on
// SQLite, its row in pg_database on PostgreSQL. Anything that cannot be
// read counts as present, so that no failure opens the first start.
static bool OwnSettingsMissing()
{
    const gateway::CGatewayPlace place = gateway::ReadGatewayPlace();
    if (!place.server) {
        // No folder of account sets yet (a new installation), or none of its file.
        std::string file, why;
        struct stat st
        {};
        if (stat(mx::OsPath(gateway::DatabaseFolder(place)).c_str(), &st) != 0)
            return errno == ENOENT;
        return gateway::ConfinedFile(place, gatewaylogin::SettingsDbName(), "", "", file, why) &&
               stat(file.c_str(), &st) != 0 && errno == ENOENT;
    }
    CSQLDB admin;
    const std::string options = "SERVER=" + place.serverText;
    if (admin.Open("postgres", place.user.c_str(), place.pwd.c_str(), options.c_str()) != 0)
        return false;
    char** cells = nullptr;
    int cols = 0, rows = 0;
    const std::string sql = "SELECT COUNT(*) FROM pg_database WHERE datname = " +
                            sqldialect::QuoteText(gatewaylogin::SettingsDbName());
    const bool missing =
        admin.GetData(sql.c_str(), cells, cols, rows) == 0 && rows == 1 && cells && cells[0] && !std::strcmp(cells[0], "0");
    admin.ReleaseBuffer(cells, cols, rows);
    return missing;
}

// Where the first start stands, as the gateway itself finds it (never as a
// client names or opens a database): over; the settings database missing
// since the gateway started (nothing to check an operator against: served
// as the server's own); or the window between its making and the first
// account set, while Admin still has the built-in empty password (which
// anyone may change into Admin's, so the window gives no more than that).
// Once over, over for the process.
enum class FirstStartPhase { Over,
                             SettingsMissing,
                             Window };

static FirstStartPhase FirstStartNow()
{
    if (!g_confined || !g_firstStart || g_firstStartOver)
        return FirstStartPhase::Over;
    if (!g_settingsSeen)
        return FirstStartPhase::SettingsMissing;
    CSQLDB settings;
    if (!OpenOwnSettings(settings))
        return FirstStartPhase::Over;
    switch (LoginFirstStart(settings)) {
    case 1: return FirstStartPhase::Window;
    case 0: g_firstStartOver = true; break;
    default: break;  // unreadable: over for now, asked again next time
    }
    return FirstStartPhase::Over;
}

// Whether a confined open of name (on SQLite the canonical file osFile) is
// the gateway's own settings database: its configured name exactly on
// PostgreSQL, its own file on SQLite.
static bool IsOwnSettings(const gateway::CGatewayPlace& place, const std::string& name, const std::string& osFile)
{
    if (place.server)
        return name == gatewaylogin::SettingsDbName();
    std::string own, why;
    return gateway::ConfinedFile(place, gatewaylogin::SettingsDbName(), "", "", own, why) && own == osFile;
}

// Whether a confined open of name (on SQLite the canonical file osFile) is
// the template of new years, which only the gateway's own steps open.
static bool IsTemplate(const gateway::CGatewayPlace& place, const std::string& name, const std::string& osFile)
{
    if (strcasecmp(name.c_str(), gatewaylogin::TemplateDbName()) == 0)
        return true;
    if (place.server)
        return false;
    std::string own, why;
    return gateway::ConfinedFile(place, gatewaylogin::TemplateDbName(), "", "", own, why) && own == osFile;
}

// What a named open of name is: a year database by the year rule, the
// settings database (confined: only the gateway's own, ownSettings), or
// another database. In process every other name counts as the settings
// database, as the server's own code names it.
static void ClassifyNamed(DbeSession& s, const char* name, bool ownSettings)
{
    std::string set;
    int year = 0;
    s.named = true;
    s.namedSet.clear();
    if (gatewaylogin::ParseYearName(name, set, year)) {
        s.namedKind = DbKind::Year;
        s.namedSet = set;
    } else {
        s.namedKind = !g_confined || ownSettings ? DbKind::Settings : DbKind::Other;
    }
}

// The state after an open that reached the engine with result r: the
// named open's kind when it opened, closed otherwise.
static void Enter(DbeSession& s, int r)
{
    s.kind = r == 0 ? s.namedKind : DbKind::None;
    s.yearSet = r == 0 ? s.namedSet : std::string();
    if (g_confined && s.kind == DbKind::Settings)
        g_settingsSeen = true;
    s.firstStart = r == 0 && FirstStartNow() != FirstStartPhase::Over;
    if (s.firstStart) {
        std::lock_guard<std::mutex> lk(B().lock);
        LeavePreLogin(B(), s);
    }
}

// Notes the database a session opened, for the server's share of workers
// per database (DBESessionKey).
static void NoteDatabase(DbeSession& s, const char* name)
{
    std::string key = name ? name : "";
    mx::MakeUpperAscii(key);
    std::lock_guard<std::mutex> lk(B().lock);
    s.database = key;
}

namespace {

// The grant of the request's ticket; false without a live one.
bool CurrentGrant(CLoginGrant& g) { return !t_ticket.empty() && TicketLookup(t_ticket, Now(), IdleMs(), g); }

void LogRefusal(const std::string& text)
{
    if (auto* log = g_log.load())
        log(1, text.c_str());
}

// The states of a confined session and the calls each admits, the one
// table of the gateway's sign-in. Every state runs the calls of the
// dispatch table's pre-login column (creation and end, open and close, error
// texts, debug mode and user info, the releases, the login calls, which
// check for themselves, and DBECallDllFunc, which goes by the table of
// server-side calls below); the column here decides every other call. An
// open moves the session to the state of what it opened (a re-open without
// a name to that of the database it opens again), a refused or failed open
// and a close to "closed".
enum class Needs { Nothing,         // no call at all
                   Ticket,          // a live ticket that admits more than its password change
                   TicketOfItsSet,  // such a ticket that opens the year's account set
                   Manager };       // Admin or a supervisor, by the gateway's settings database
struct CSessionState
{
    DbKind kind;
    const char* name;
    Needs needs;
    bool firstStart;  // admits everything while opened in the first start's window
};
constexpr CSessionState kSessionStates[] = {
    {DbKind::None, "closed", Needs::Nothing, false},
    {DbKind::Settings, "settings database", Needs::Ticket, true},
    {DbKind::Year, "year database", Needs::TicketOfItsSet, true},
    {DbKind::Other, "other database", Needs::Manager, true},
};

// At which level a ticket's statements change the schema of the tables the
// login trusts (gatewaylogin::kGuardedWrites; their rows only the rights
// calls write): Admin all; in the settings database a supervisor of its
// making, in a year its set's supervisor, those of a supervisor; nobody else
// any.
int WritesRights(const DbeSession& s, const CLoginGrant& g)
{
    if (g.Admin())
        return gatewaylogin::kWritesAdmin;
    switch (s.kind) {
    case DbKind::Settings: return g.Manager() ? gatewaylogin::kWritesManager : gatewaylogin::kWritesNone;
    case DbKind::Year:
        return g.Admits() && (g.flags & kTicketSupervisor) && g.Opens(s.yearSet) ? gatewaylogin::kWritesManager
                                                                                 : gatewaylogin::kWritesNone;
    case DbKind::Other: return gatewaylogin::kWritesAdmin;  // no login trusts it
    case DbKind::None: break;
    }
    return gatewaylogin::kWritesNone;
}

const CSessionState& StateOf(DbKind kind)
{
    for (const CSessionState& st : kSessionStates)
        if (st.kind == kind)
            return st;
    return kSessionStates[0];
}

// Whether the session's state admits a call under the request's ticket (g);
// notes the ticket's operator as the session's, and which of the rights and
// identity tables' schema its statements may change (WritesRights).
bool Admitted(DbeSession& s, CLoginGrant& g, int& writes)
{
    writes = gatewaylogin::kWritesAdmin;
    if (!g_confined)
        return true;
    const CSessionState& st = StateOf(s.kind);
    if (st.firstStart && s.firstStart) {
        static_assert(gatewaylogin::kWritesFirstStart == CSQLDB::kGuardedRowsLevel);
        writes = gatewaylogin::kWritesFirstStart;
        return true;
    }
    if (st.needs == Needs::Nothing || !CurrentGrant(g) || !g.Admits())
        return false;
    const bool ok = st.needs == Needs::Ticket || (st.needs == Needs::TicketOfItsSet && g.Opens(s.yearSet)) ||
                    (st.needs == Needs::Manager && g.Manager());
    if (ok)
        s.operatorId = g.userId;
    writes = WritesRights(s, g);
    return ok;
}


std::vector<std::string> Fields(const char* param)
{
    std::vector<std::string> f;
    std::string p = param ? param : "";
    size_t pos = 0;
    for (;;) {
        const size_t cut = p.find(';', pos);
        f.push_back(p.substr(pos, cut == std::string::npos ? std::string::npos : cut - pos));
        if (cut == std::string::npos)
            return f;
        pos = cut + 1;
    }
}

// MxOperate's function of that name, the library loaded from the program
// folder on first use and kept (its one init call hands it the engine lock
// it works under); null when it is missing.
using MxOperateFn = const char* (*)(const char*);
MxOperateFn MxOperateFunction(const char* function)
{
    static std::mutex m;
    static HMODULE lib_handle = nullptr;
    {
        std::lock_guard<std::mutex> lk(m);
        if (!lib_handle) {
            lib_handle = LoadLibrary("MxOperate.DLL");
            using Init = void (*)(int (*)(), int (*)(), void (*)(const char*));
            if (auto init = lib_handle ? reinterpret_cast<Init>(GetProcAddress(lib_handle, "MxOperateInit")) : nullptr)
                init(&DBELockEng, &DBEUnLockEng, &DBEForceUnLock);
        }
    }
    return lib_handle ? reinterpret_cast<MxOperateFn>(GetProcAddress(lib_handle, function)) : nullptr;
}

// Whether account set sAccId is new, as the gateway itself finds it (never
// as a client says): no year database of it, no committed row of it in the
// settings database (the new set's own row is written in a transaction the
// creation's success commits).
bool SetIsNew(const std::string& sAccId)
{
    const MxOperateFn years = MxOperateFunction("MxDataYears");
    const char* found = years ? years(sAccId.c_str()) : nullptr;
    return found && !*found && !SettingsKnowSet(sAccId);
}

// ---- the rights of server-side calls ----

// Who may make a server-side call.
enum class Caller { Anyone,   // also before a login
                    Ticket,   // a live ticket that admits
                    Manager,  // Admin or a supervisor, by the gateway's settings database
                    Admin };
// What a field of the call's parameter must name for the caller's ticket.
enum class Field { Free,      // anything (the callee checks its form)
                   Settings,  // the gateway's settings database, by its exact name
                   SettingsOrModel,
                   Database,      // a database the ticket owns (below)
                   Target,        // such a database, or a year of a new set for a supervisor
                   Source,        // empty (the template) or a database the ticket owns
                   BackupFile,    // "<database>.db" of a database the ticket owns
                   BackupFolder,  // a backup folder of the ticket's own sets (below)
                   SetCode,       // an account set the ticket opens
                   Name };        // any name, for Admin
// One row per call code (the function, and for MxDataFind and MxDataOperate
// field 0): who may call it and what each further field must name; a field
// the row does not list must be empty. A call is admitted by the first row
// it matches, refused when it matches none.
struct CServerCall
{
    const char* function;
    const char* code;  // field 0, or nullptr when the function has no code
    Caller caller;
    std::vector<Field> fields;  // fields 1, 2, ... (all fields without a code)
};
const std::vector<CServerCall>& ServerCalls()
{
    static const std::vector<CServerCall> t = {
        {"MxDataFind", "0", Caller::Anyone, {Field::SettingsOrModel}},
        {"MxDataFind", "0", Caller::Ticket, {Field::Database}},
        {"MxDataFind", "1", Caller::Ticket, {Field::Database, Field::Free}},
        {"MxDataOperate", "1", Caller::Manager, {Field::Target, Field::Source}},
        {"MxDataOperate", "2", Caller::Manager, {Field::Database}},
        {"MxDataOperate", "3", Caller::Manager, {Field::BackupFolder, Field::Database}},
        {"MxDataOperate", "4", Caller::Manager, {Field::Target, Field::Free}},
        {"MxDataOperate", "5", Caller::Admin, {Field::Name}},
        {"MxDataOperate", "6", Caller::Anyone, {Field::Settings}},
        {"MxDataOperate", "7", Caller::Manager, {Field::BackupFolder}},
        {"MxDataDefend", nullptr, Caller::Ticket, {Field::Free}},
        {"MxDataBkGet", nullptr, Caller::Ticket, {Field::Free}},
        {"MxDataYears", nullptr, Caller::Ticket, {Field::SetCode}},
        {"MxDataBkRead", nullptr, Caller::Manager, {Field::Free, Field::BackupFile, Field::Free}},
        {"MxDataBkWrite", nullptr, Caller::Manager, {Field::BackupFolder, Field::BackupFile, Field::Free, Field::Free}},
    };
    return t;
}

// Whether database name is the ticket's: a year of a set it opens; the
// model of new sets for Admin or a supervisor; the settings database and
// any other for Admin alone.
bool OwnsDatabase(const CLoginGrant& g, const std::string& name)
{
    std::string set;
    int year = 0;
    if (gatewaylogin::ParseYearName(name, set, year))
        return g.Opens(set);
    if (name == gatewaylogin::ModelDbName())
        return g.Manager();
    return g.Admin();
}

// Whether backup folder is the ticket's: Admin's any; else one that does
// not exist or holds nothing but backups ("<name>.db") of databases the
// ticket owns or of a year of a new set (a restore that made no set yet),
// as the gateway lists it. So a supervisor never removes or writes into a
// folder of another set's backups.
bool OwnsFolder(const CLoginGrant& g, const std::string& folder)
{
    if (g.Admin())
        return true;
    if (!gateway::ValidName(folder))
        return false;
    const MxOperateFn list = MxOperateFunction("MxDataBkGet");
    if (!list)
        return false;
    const char* found = list(("Backup\\" + folder + "\\*").c_str());
    if (!found)
        return true;  // no such folder, or an empty one
    for (const std::string& entry : Fields(found)) {
        if (entry.size() <= 3 || strcasecmp(entry.c_str() + entry.size() - 3, ".db") != 0)
            return false;
        const std::string name = entry.substr(0, entry.size() - 3);
        std::string set;
        int year = 0;
        if (!OwnsDatabase(g, name) && !(gatewaylogin::ParseYearName(name, set, year) && SetIsNew(set)))
            return false;
    }
    return true;
}

bool FieldHolds(Field rule, const std::string& v, const CLoginGrant* g, std::string& newSet)
{
    switch (rule) {
    case Field::Free: return true;
    case Field::Settings: return v == gatewaylogin::SettingsDbName();
    case Field::SettingsOrModel: return v == gatewaylogin::SettingsDbName() || v == gatewaylogin::ModelDbName();
    case Field::Name: return !v.empty();
    default: break;
    }
    if (!g)
        return false;
    switch (rule) {
    case Field::Database: return OwnsDatabase(*g, v);
    case Field::Source: return v.empty() || OwnsDatabase(*g, v);
    case Field::SetCode: return g->Opens(v);
    case Field::BackupFolder: return OwnsFolder(*g, v);
    case Field::BackupFile:
        return v.size() > 3 && strcasecmp(v.c_str() + v.size() - 3, ".db") == 0 &&
               OwnsDatabase(*g, v.substr(0, v.size() - 3));
    case Field::Target: {
        if (OwnsDatabase(*g, v))
            return true;
        std::string set;
        int year = 0;
        if (!gatewaylogin::ParseYearName(v, set, year) || !g->Manager() || !SetIsNew(set))
            return false;
        newSet = set;
        return true;
    }
    default: return false;
    }
}

bool CallerHolds(Caller who, const CLoginGrant* g)
{
    switch (who) {
    case Caller::Anyone: return true;
    case Caller::Ticket: return g != nullptr;
    case Caller::Manager: return g && g->Manager();
    case Caller::Admin: return g && g->Admin();
    }
    return false;
}

// A server-side call on a confined bridge, by the table above; during the
// first start every call is made. newSet: the new account set a
// supervisor's ticket opens once the gateway made it.
bool DllCallAdmitted(const DbeSession& s, const char* function, const char* param, std::string& newSet)
{
    if (!g_confined || s.firstStart || FirstStartNow() != FirstStartPhase::Over)
        return true;
    const std::vector<std::string> f = Fields(param);
    CLoginGrant grant;
    const CLoginGrant* g = CurrentGrant(grant) && grant.Admits() ? &grant : nullptr;
    for (const CServerCall& row : ServerCalls()) {
        const size_t first = row.code ? 1 : 0;
        if (std::strcmp(row.function, function) != 0 || (row.code && f[0] != row.code) ||
            !CallerHolds(row.caller, g))
            continue;
        std::string made;
        bool ok = true;
        // Every field, the row's missing ones as empty texts.
        for (size_t i = first; ok && i < std::max(f.size(), first + row.fields.size()); ++i) {
            const std::string v = i < f.size() ? f[i] : std::string();
            const size_t k = i - first;
            ok = k < row.fields.size() ? FieldHolds(row.fields[k], v, g, made) : v.empty();
        }
        if (ok) {
            newSet = made;
            return true;
        }
    }
    LogRefusal("call " + std::string(function) + " refused: the login may not make it on what it names");
    return false;
}

// The names of a MxDataBkGet answer that name a database of a set the
// ticket opens ("<year>" or "<year>.<ext>"); NULL when none is left.
const char* OwnBackups(const CLoginGrant& g, const char* listed)
{
    std::string kept;
    for (const std::string& name : Fields(listed)) {
        const size_t dot = name.find('.');
        std::string set;
        int year = 0;
        if (gatewaylogin::ParseYearName(name.substr(0, dot), set, year) && g.Opens(set))
            kept += (kept.empty() ? "" : ";") + name;
    }
    t_listed = kept;
    return t_listed.empty() ? nullptr : t_listed.c_str();
}

// Writes a ticket's out text "<ticket>;<lUserId>".
void WriteTicket(char* out, const std::string& ticket, int userId)
{
    std::snprintf(out, 65536, "%s;%d", ticket.c_str(), userId);
}

// With LogLockWaits, what a lock call that has to wait logs once it is in
// the queue; nothing otherwise.
std::function<void(int)> LockWaitLog(const char* names)
{
    auto* log = g_log.load();
    if (!log || !g_logLockWaits)
        return {};
    return [log, text = std::string(names)](int waiting) {
        log(0, ("lock wait: " + text + " (" + std::to_string(waiting) + " waiting)").c_str());
    };
}

}  // namespace

// The last user of the library leaves the shared block.
__attribute__((destructor)) static void DetachShared()
{
    if (B().attached)
        DbeSharedDetach();
}

extern "C" {

int DBECreateDB(int* h)
{
    if (!h)
        return 0;
    EnsureAttached();
    SweepIdle();
    auto s = std::make_shared<DbeSession>();
    s->handle = NewHandle();
    if (s->handle == 0)
        return *h = 0;
    s->db = std::make_unique<CSQLDB>();
    // A network client's session is confined by the engine too, for every
    // open (the client login is set at each open, from the settings then).
    if (g_confined)
        ConfineSession(*s->db, gateway::CGatewayPlace{});
    s->lastUse = Now();
    // A session made before a login from a known address is bounded per
    // address and in all: the oldest such session of that address (in all:
    // of the address holding most) gives way.
    const std::string address = g_confined ? ClientAddress() : std::string();
    bool preLogin = false;
    if (!address.empty()) {
        CLoginGrant g;
        preLogin = !CurrentGrant(g) || !g.Admits();
    }
    std::vector<SessionPtr> gone;
    {
        Bridge& b = B();
        std::lock_guard<std::mutex> lk(b.lock);
        b.sessions[s->handle] = s;
        if (preLogin) {
            const CGatewayBounds bounds = GatewayBounds();
            const auto giveWay = [&](std::list<int32_t>& list) {
                const auto it = b.sessions.find(list.front());
                if (it != b.sessions.end())
                    gone.push_back(Unlist(b, it));
                else
                    list.pop_front();  // never left listed, but stay safe
            };
            std::list<int32_t>& mine = b.preLogin[address];
            while (!mine.empty() && mine.size() >= static_cast<size_t>(bounds.preLoginSessionsPerAddress))
                giveWay(mine);
            while (b.preLoginCount >= static_cast<size_t>(bounds.preLoginSessions)) {
                auto most = b.preLogin.end();
                for (auto it = b.preLogin.begin(); it != b.preLogin.end(); ++it)
                    if (!it->second.empty() && (most == b.preLogin.end() || it->second.size() > most->second.size()))
                        most = it;
                if (most == b.preLogin.end())
                    break;
                giveWay(most->second);
            }
            std::list<int32_t>& list = b.preLogin[address];
            s->preLoginAt = list.insert(list.end(), s->handle);
            s->preLoginAddress = address;
            s->preLogin = true;
            ++b.preLoginCount;
        }
    }
    for (const SessionPtr& old : gone)
        DestroySession(old);
    if (!gone.empty())
        LogRefusal(std::to_string(gone.size()) +
                   " session(s) made before a login closed for a newer one: too many such sessions (from " + address +
                   ")");
    return *h = s->handle;
}

int DBEDestoryDB(int* h)
{
    if (!h)
        return 0;
    SweepIdle();
    SessionPtr s;
    {
        Bridge& b = B();
        std::lock_guard<std::mutex> lk(b.lock);
        const auto it = b.sessions.find(*h);
        if (it != b.sessions.end())
            s = Unlist(b, it);
    }
    if (s)
        DestroySession(s);
    return 0;
}

void DBESetUserInfo(int* h, const char* info)
{
    ForwardVoid(h, [&](CSQLDB& d) { d.SetUserInfo(info); });
}
int DBEGetUseTransact(int* h)
{
    return Forward(h, 0, [](CSQLDB& d) { return d.GetUseTransact(); });
}
int DBEGetDebugMode(int* h)
{
    return Forward(h, 0, [](CSQLDB& d) { return d.GetDebugMode(); });
}

int DBESetPresence(int* h, const char* tag, int everyMs)
{
    if (!h || !tag || !*tag || std::strchr(tag, '\n') || std::strlen(tag) > kMaxPresenceTag)
        return 0;
    SweepIdle();
    const size_t perTicket = static_cast<size_t>(GatewayBounds().presenceTagsPerTicket);
    Bridge& b = B();
    std::lock_guard<std::mutex> lk(b.lock);
    const auto it = b.sessions.find(*h);
    if (it == b.sessions.end()) {
        *h = 0;
        return 0;
    }
    DbeSession& s = *it->second;
    if (std::find(s.presence.begin(), s.presence.end(), tag) == s.presence.end()) {
        if (s.presence.size() >= kMaxPresenceTags)
            return 0;
        // A confined gateway counts the tags against the request's ticket
        // (the call runs only under one): one login fills no list.
        if (g_confined) {
            if (s.presenceTicket != t_ticket) {
                DropPresence(b, s);
                s.presenceTicket = t_ticket;
                b.presenceByTicket[t_ticket] += s.presence.size();
            }
            size_t& mine = b.presenceByTicket[t_ticket];
            if (mine >= perTicket)
                return 0;
            ++mine;
        }
        s.presence.emplace_back(tag);
    }
    s.presenceEveryMs = std::clamp(everyMs, 100, 3600000);
    s.heardAt = Now();
    return 1;
}

int DBEPresentSessions(int* h, char* out)
{
    if (!h || !out || !Find(h))
        return -1;
    Bridge& b = B();
    std::vector<std::string> tags;
    {
        std::lock_guard<std::mutex> lk(b.lock);
        const int64_t now = Now();
        for (const auto& [handle, s] : b.sessions) {
            const int64_t heard = std::max(s->heardAt, s->lastUse.load());
            if (!s->presence.empty() && now - heard <= 2 * int64_t{s->presenceEveryMs} + 5000)
                tags.insert(tags.end(), s->presence.begin(), s->presence.end());
        }
    }
    std::sort(tags.begin(), tags.end());
    tags.erase(std::unique(tags.begin(), tags.end()), tags.end());
    // The list never outgrows its reply: the tags that fit are told.
    std::string text;
    int told = 0;
    for (const std::string& t : tags) {
        if (text.size() + t.size() + 1 >= kPresenceTextBytes)
            break;
        text += t + "\n";
        ++told;
    }
    std::memcpy(out, text.c_str(), text.size() + 1);
    return told;
}
void DBESetDebugMode(int* h, int mode)
{
    ForwardVoid(h, [&](CSQLDB& d) { d.SetDebugMode(mode); });
}

// The options without any value of key (a client's ODBC_CREATE the gateway
// does not grant).
static std::string WithoutOption(const std::string& options, const char* key)
{
    std::string out;
    size_t pos = 0;
    while (pos <= options.size()) {
        const size_t cut = std::min(options.find(';', pos), options.size());
        const std::string part = options.substr(pos, cut - pos);
        std::string name = part.substr(0, part.find('='));
        name.erase(0, name.find_first_not_of(" \t"));
        name.erase(name.find_last_not_of(" \t") + 1);
        if (!part.empty() && strcasecmp(name.c_str(), key) != 0)
            out += (out.empty() ? "" : ";") + part;
        pos = cut + 1;
    }
    return out;
}

// An open in this process that names neither a folder nor a server finds its
// database where the gateway keeps them (the embedded default), never in the
// program's current folder.
static bool PlacedByGateway(const char* options)
{
    const std::string o = options ? options : "";
    return mx::OptionValue(o, "ODBC_PATH").empty() && mx::OptionValue(o, "SERVER").empty();
}

// Whether an open PostgreSQL database keeps its password column behind the
// client login's layout (the private schema mx_secret), which a gateway
// without a client login cannot read: every login would fail unexplained.
static bool LaidOutForClientLogin(CSQLDB& db)
{
    char** cells = nullptr;
    int cols = 0, rows = 0;
    const bool laid = db.GetData("SELECT COUNT(*) FROM pg_namespace WHERE nspname = 'mx_secret'", cells, cols,
                                 rows) == 0 &&
                      rows == 1 && cells && cells[0] && std::strcmp(cells[0], "0") != 0;
    db.ReleaseBuffer(cells, cols, rows);
    return laid;
}

constexpr const char* kLaidOutRefusal =
    "数据库的口令列已按客户端登录布置(mx_secret)，而网关没有配置客户端登录 DBCLIENTUSERNAME，它的登录都无法检查";

// A refused open: nothing stays open and the session is closed; the error
// calls report why until the next call.
static int RefuseOpen(DbeSession& s, const char* db, const std::string& why)
{
    s.db->Close();
    s.deferred = false;  // what a re-open opens stays: the refused open reached no engine
    s.kind = DbKind::None;
    s.yearSet.clear();
    s.firstStart = false;
    s.refusal = "网关拒绝打开数据库: " + why;
    if (auto* log = g_log.load()) {
        const std::string name = db && gateway::ValidName(db) ? std::string(db) : std::string("invalid name");
        const std::string text = "open refused: " + why + " (" + name + ")";
        log(1, text.c_str());
    }
    return -2;  // the local engine's "could not be opened"
}

// The state after an open that reached the engine with result r; on a
// confined PostgreSQL gateway without a client login a database laid out
// for one is refused with the reason.
static int Opened(DbeSession& s, const char* db, int r)
{
    if (r == 0 && db && *db)
        NoteDatabase(s, db);
    if (r == 0 && g_confined) {
        const gateway::CGatewayPlace place = gateway::ReadGatewayPlace();
        if (place.server && place.clientUser.empty() && LaidOutForClientLogin(*s.db))
            return RefuseOpen(s, db, kLaidOutRefusal);
    }
    Enter(s, r);
    return r;
}

// The gateway's own connection of a database for the pre-login reads and
// logins of sessions whose open waits for a login: one per database, the
// oldest closed past kPreLoginDatabases (a call on it keeps it until done).
// Null when it does not open, with the open's result and error text, or
// laidOut for a database this gateway cannot check logins of.
static std::shared_ptr<PreLoginDb> PreLoginConnection(const std::string& db, const std::string& user,
                                                      const std::string& pwd, const std::string& options, int& r,
                                                      std::string& error, bool& laidOut)
{
    std::string key = db;
    mx::MakeUpperAscii(key);
    Bridge& b = B();
    {
        std::lock_guard<std::mutex> lk(b.lock);
        const auto it = b.preLoginDbs.find(key);
        if (it != b.preLoginDbs.end())
            return it->second;
    }
    const gateway::CGatewayPlace place = gateway::ReadGatewayPlace();
    auto c = std::make_shared<PreLoginDb>();
    ConfineSession(c->db, place);
    r = c->db.Open(db.c_str(), user.c_str(), pwd.c_str(), options.c_str());
    if (r != 0) {
        const char* text = c->db.GetErrorInfo();
        error = text ? text : "";
        return nullptr;
    }
    laidOut = place.clientUser.empty() && LaidOutForClientLogin(c->db);
    if (laidOut)
        return nullptr;
    std::lock_guard<std::mutex> lk(b.lock);
    const auto [it, made] = b.preLoginDbs.emplace(key, c);
    if (made) {
        b.preLoginDbOrder.push_back(key);
        while (b.preLoginDbOrder.size() > kPreLoginDatabases) {
            b.preLoginDbs.erase(b.preLoginDbOrder.front());
            b.preLoginDbOrder.pop_front();
        }
    }
    return it->second;
}

// Forgets a pre-login connection whose statement failed (the server went
// away): the next login call opens it again.
static void DropPreLoginConnection(const std::string& db)
{
    std::string key = db;
    mx::MakeUpperAscii(key);
    Bridge& b = B();
    std::lock_guard<std::mutex> lk(b.lock);
    if (b.preLoginDbs.erase(key))
        b.preLoginDbOrder.erase(std::find(b.preLoginDbOrder.begin(), b.preLoginDbOrder.end(), key));
}

// Opens a deferred session's database for real, once a login admits it;
// the caller holds s.call. False, the session closed with why, when it fails.
static bool Materialize(DbeSession& s)
{
    if (!s.deferred)
        return true;
    s.deferred = false;
    s.deferredLast = false;
    if (s.db->Open(s.deferDb.c_str(), s.deferUser.c_str(), s.deferPwd.c_str(), s.deferOptions.c_str()) == 0)
        return true;
    const char* text = s.db->GetErrorInfo();
    s.kind = DbKind::None;
    s.yearSet.clear();
    s.refusal = std::string("网关拒绝执行: 登录之后数据库没有打开: ") + (text ? text : "");
    LogRefusal("the open that waited for the login failed (" + s.deferDb + ")");
    return false;
}

// The ticket of a session whose login (or hand-over token) was accepted:
// issued, the session out of the pre-login count, and the open that waited
// for the login made now; LOGIN_E_DB, and no ticket, when either fails.
static int IssueSessionTicket(DbeSession& s, const CLoginGrant& g, char* out)
{
    const std::string ticket = TicketIssue(g, false, Now());
    if (ticket.empty())
        return LOGIN_E_DB;
    {
        std::lock_guard<std::mutex> lk(B().lock);
        LeavePreLogin(B(), s);
    }
    {
        std::lock_guard<std::mutex> lk(s.call);
        if (!Materialize(s)) {
            TicketDrop(ticket);
            return LOGIN_E_DB;
        }
    }
    WriteTicket(out, ticket, g.userId);
    return LOGIN_OK;
}


// The engine a login call of a session runs on: the session's own, or while
// its open waits for a login the gateway's connection of that database, held
// for the call. The caller holds s.call.
class CLoginEngine
{
public:
    explicit CLoginEngine(DbeSession& s) : m_name(s.deferDb)
    {
        if (!s.deferred) {
            m_db = s.db.get();
            return;
        }
        int r = 0;
        std::string error;
        bool laidOut = false;
        m_shared = PreLoginConnection(s.deferDb, s.deferUser, s.deferPwd, s.deferOptions, r, error, laidOut);
        if (m_shared) {
            m_lock = std::unique_lock<std::mutex>(m_shared->call);
            m_db = &m_shared->db;
        }
    }
    CSQLDB* Get() const { return m_db; }
    // The call failed on the database: a connection of the gateway's is
    // opened again for the next one.
    void Failed()
    {
        if (m_shared)
            DropPreLoginConnection(m_name);
    }

private:
    std::string m_name;
    std::shared_ptr<PreLoginDb> m_shared;
    std::unique_lock<std::mutex> m_lock;
    CSQLDB* m_db = nullptr;
};

// Whether a server-side call holds the database of that name alone: an
// open of it waits like the calls of its sessions (the engine-locked marker).
static bool OpenHeldBack(int* h, const std::string& name)
{
    std::string key = name;
    mx::MakeUpperAscii(key);
    Bridge& b = B();
    std::lock_guard<std::mutex> lk(b.lock);
    if (key.empty() || !b.lockedDatabases.count(key))
        return false;
    *h = 1;
    return true;
}

int DBEOpen(int* h, const char* db, const char* user, const char* pwd, const char* options)
{
    SessionPtr s = Find(h);
    if (!s)
        return -1;
    {
        std::string last;
        if (!db || !*db) {
            std::lock_guard<std::mutex> lk(B().lock);
            last = s->database;
        }
        if (OpenHeldBack(h, db && *db ? std::string(db) : last))
            return -1;
    }
    // A re-open (no name) runs again on the texts of the engine's last named
    // open, which were confined when it was, and is what that open was.
    if (!db || !*db) {
        std::lock_guard<std::mutex> lk(s->call);
        s->refusal.clear();
        if (g_confined && !s->named)
            return RefuseOpen(*s, db, "没有可以重新打开的数据库");
        // An open that waited for a login waits again (or is made, once
        // the session is logged in).
        if (s->deferredLast) {
            s->deferred = true;
            Enter(*s, 0);
            bool pre = false;
            {
                std::lock_guard<std::mutex> bl(B().lock);
                pre = s->preLogin;
            }
            return pre || Materialize(*s) ? 0 : -2;
        }
        return Opened(*s, db, s->db->Open(db, user, pwd, options));
    }
    if (!g_confined && !PlacedByGateway(options)) {
        std::lock_guard<std::mutex> lk(s->call);
        s->refusal.clear();
        ClassifyNamed(*s, db, false);
        const int r = s->db->Open(db, user, pwd, options);
        if (r == 0)
            NoteDatabase(*s, db);
        Enter(*s, r);
        return r;
    }
    // A database is made only by a login that may make an account set (and
    // during the first start): anyone else's open finds it or fails.
    std::string kept = options ? options : "";
    bool createDropped = false;
    if (g_confined && mx::IsYesOption(mx::OptionValue(kept, "ODBC_CREATE"))) {
        CLoginGrant g;
        if (!(CurrentGrant(g) && g.Manager()) && FirstStartNow() == FirstStartPhase::Over) {
            kept = WithoutOption(kept, "ODBC_CREATE");
            createDropped = true;
        }
    }
    std::string o, u, p, why, file;
    gateway::CGatewayPlace place;
    const bool ok = ConfinedOpen(db, user, pwd, kept.c_str(), o, u, p, why, &place, &file);
    std::lock_guard<std::mutex> lk(s->call);
    s->refusal.clear();
    if (!ok)
        return RefuseOpen(*s, db, why);
    if (g_confined && IsTemplate(place, db, file))
        return RefuseOpen(*s, db, "新帐套的模板数据库只由网关自己的操作打开");
    if (g_confined && place.server)
        s->db->SetClientLogin(place.clientUser.c_str(), place.clientPwd.c_str());
    ClassifyNamed(*s, db, IsOwnSettings(place, db, file));
    const bool deferredBefore = s->deferredLast;
    s->deferred = s->deferredLast = false;
    // Before a login a session on a database server holds no connection of
    // its own: the open waits for the login, checked on the gateway's own
    // connection of the database, which serves its pre-login calls.
    bool defer = false;
    if (g_confined && place.server && FirstStartNow() == FirstStartPhase::Over) {
        std::lock_guard<std::mutex> bl(B().lock);
        defer = s->preLogin;
    }
    if (defer) {
        s->db->Close();
        int r = 0;
        std::string error;
        bool laidOut = false;
        if (!PreLoginConnection(db, u, p, o, r, error, laidOut)) {
            s->deferredLast = deferredBefore;  // this open reached no engine of the session's
            if (laidOut)
                return RefuseOpen(*s, db, kLaidOutRefusal);
            if (createDropped)
                return RefuseOpen(*s, db, "数据库不存在，只有 Admin 或帐套主管登录后才能新建数据库");
            Enter(*s, r != 0 ? r : -1);
            s->refusal = error;
            return r != 0 ? r : -1;
        }
        s->deferred = s->deferredLast = true;
        s->deferDb = db;
        s->deferUser = u;
        s->deferPwd = p;
        s->deferOptions = o;
        NoteDatabase(*s, db);
        Enter(*s, 0);
        return 0;
    }
    const int r = s->db->Open(db, u.c_str(), p.c_str(), o.c_str());
    if (r != 0 && createDropped)
        return RefuseOpen(*s, db, "数据库不存在，只有 Admin 或帐套主管登录后才能新建数据库");
    return Opened(*s, db, r);
}

int DBEClose(int* h)
{
    SessionPtr s = Find(h);
    if (!s)
        return -1;
    std::lock_guard<std::mutex> lk(s->call);
    s->refusal.clear();
    s->kind = DbKind::None;
    s->yearSet.clear();
    s->firstStart = false;
    s->deferred = false;
    return s->db->Close();
}

// The error calls report a refused open until the next call.
int DBEGetErrorCode(int* h)
{
    SessionPtr s = Find(h);
    if (!s)
        return -1;
    std::lock_guard<std::mutex> lk(s->call);
    return s->refusal.empty() ? s->db->GetErrorCode() : -2;
}

const char* DBEGetErrorInfo(int* h)
{
    SessionPtr s = Find(h);
    if (!s)
        return nullptr;
    std::lock_guard<std::mutex> lk(s->call);
    return s->refusal.empty() ? s->db->GetErrorInfo() : s->refusal.c_str();
}

int DBEAddNew(int* h, const char* table, PackVariantList* values)
{
    return Forward(h, -1, [&](CSQLDB& d) { return d.AddNew(table, Items(values), Count(values)); });
}

int DBEAddNewSkipID(int* h, const char* table, PackVariantList* values)
{
    return Forward(h, -1, [&](CSQLDB& d) { return d.AddNewSkipID(table, Items(values), Count(values)); });
}

int DBEAddNewCounted(int* h, const char* table, PackVariantList* values, const char* counterTable,
                     const char* counterColumn, const char* counterWhere, int* newId)
{
    int unused = 0;
    int& id = newId ? *newId : unused;
    return Forward(h, -1, [&](CSQLDB& d) {
        return d.AddNewCounted(table, Items(values), Count(values), counterTable, counterColumn, counterWhere, id);
    });
}

int DBEDelete(int* h, const char* table, const char* where)
{
    return Forward(h, -1, [&](CSQLDB& d) { return d.Delete(table, where); });
}

int DBEEdit(int* h, const char* table, const char* where, PackVariantList* values, PackTextList* fields)
{
    // The field list must cover every value.
    if (Count(values) > 0 && (!fields || fields->count < Count(values)))
        return Forward(h, -1, [](CSQLDB&) { return -1; });
    return Forward(h, -1, [&](CSQLDB& d) {
        return d.Edit(table, where, Items(values), fields ? fields->items : nullptr, Count(values));
    });
}

int DBEEditBySQL(int* h, const char* table, const char* where, const char* assignments)
{
    return Forward(h, -1, [&](CSQLDB& d) { return d.EditBySQL(table, where, assignments); });
}

int DBEExecuteSQL(int* h, const char* sql)
{
    return Forward(h, -1, [&](CSQLDB& d) { return d.ExecuteSQL(sql); });
}
void DBEBeginTrans(int* h, const char* name)
{
    ForwardVoid(h, [&](CSQLDB& d) { d.BeginTrans(name); });
}
int DBESkipFreedPageWipe(int* h)
{
    return Forward(h, -1, [](CSQLDB& d) { return d.SkipFreedPageWipe(); });
}
int DBERefreshStatistics(int* h, const char* tables)
{
    return Forward(h, -1, [&](CSQLDB& d) { return d.RefreshStatistics(tables); });
}
int DBECommitTrans(int* h, const char* name)
{
    return Forward(h, -1, [&](CSQLDB& d) { return d.CommitTrans(name); });
}
void DBERollback(int* h)
{
    ForwardVoid(h, [](CSQLDB& d) { d.Rollback(); });
}

int DBEGetDataA(int* h, const char* sql, PackTable* t)
{
    return Query<tagVARIANT>(h, t, false, [&](CSQLDB& d, tagVARIANT**& c) { return d.GetData(sql, c, t->cols, t->rows); });
}

int DBEGetDataB(int* h, const char* sql, PackTable* t)
{
    return Query<char>(h, t, false, [&](CSQLDB& d, char**& c) { return d.GetData(sql, c, t->cols, t->rows); });
}

int DBEGetDataWithTitle(int* h, const char* sql, PackTable* t)
{
    return Query<char>(h, t, false, [&](CSQLDB& d, char**& c) { return d.GetDataWithTitle(sql, c, t->cols, t->rows); });
}

int DBEGetDataC(int* h, const char* sql, PackTable* t, int* inout, int a, int b)
{
    if (!t || !inout)
        return -1;
    return Forward(h, -1, [&](CSQLDB& d) {
        char** cells = nullptr;
        const int r = d.GetData(sql, cells, t->cols, t->rows, *inout, a, b);
        t->cells = cells;
        return r;
    });
}

int DBEGetDataD(int* h, const char* sql, PackBinTable* t)
{
    if (!t)
        return -1;
    return Forward(h, -1, [&](CSQLDB& d) {
        return d.GetData(sql, t->cells, t->cols, t->rows, t->binaryCols, t->nBinary);
    });
}

int DBEGetLineDataA(int* h, const char* sql, PackTable* t)
{
    return Query<tagVARIANT>(h, t, true, [&](CSQLDB& d, tagVARIANT**& c) { return d.GetLineData(sql, c, t->cols); });
}

int DBEGetLineDataB(int* h, const char* sql, PackTable* t)
{
    return Query<char>(h, t, true, [&](CSQLDB& d, char**& c) { return d.GetLineData(sql, c, t->cols); });
}

int DBEGetTableInfo(int* h, PackTable* t)
{
    if (!t)
        return -1;
    return Forward(h, -1, [&](CSQLDB& d) {
        char** cells = nullptr;
        t->rows = 1;
        const int r = d.GetTableInfo(cells, t->cols);
        t->cells = cells;
        return r;
    });
}

int DBEGetTableSQL(int* h, const char* table, char* out)
{
    if (!out)
        return -1;
    return Forward(h, -1, [&](CSQLDB& d) {
        const int r = d.GetTableSQL(table, out);
        out[65535] = 0;
        return r;
    });
}

int DBEGetFieldInfo(int* h, const char* what, PackTable* names, PackIntArray* types, PackIntArray* widths,
                    PackIntArray* attr2, PackIntArray* attr3, PackTable* texts)
{
    if (!names || !types || !widths || !attr2 || !attr3 || !texts)
        return -1;
    return Forward(h, -1, [&](CSQLDB& d) {
        tag_DB_FIELD_INFO* f = nullptr;
        int count = 0;
        const int r = d.GetFieldInfo(what, f, count);
        if (!f || count <= 0) {
            d.ReleaseFieldInfo(f, count);
            return r;
        }
        std::vector<const char*> n(static_cast<size_t>(count)), x(static_cast<size_t>(count));
        for (int i = 0; i < count; ++i) {
            n[static_cast<size_t>(i)] = f[i].lpszName;
            x[static_cast<size_t>(i)] = f[i].lpszAttrText;
        }
        names->cells = PackNewTextBlock(count, n.data());
        texts->cells = PackNewTextBlock(count, x.data());
        PackIntArray* arrays[4] = {types, widths, attr2, attr3};
        for (PackIntArray* a : arrays) {
            a->values = PackNewIntBlock(count);
            a->count = a->values ? count : 0;
        }
        names->cols = texts->cols = count;
        names->rows = texts->rows = 1;
        for (int i = 0; i < count; ++i) {
            if (types->values)
                types->values[i] = f[i].nType;
            if (widths->values)
                widths->values[i] = f[i].lWidth;
            if (attr2->values)
                attr2->values[i] = f[i].lAttr2;
            if (attr3->values)
                attr3->values[i] = f[i].lAttr3;
        }
        d.ReleaseFieldInfo(f, count);
        return r;
    });
}

void DBEReleaseBufferA(int* h, PackTable* t)
{
    if (!t || !t->cells)
        return;
    ForwardVoid(h, [&](CSQLDB& d) {
        auto** cells = static_cast<tagVARIANT**>(t->cells);
        d.ReleaseBuffer(cells, t->cols, t->rows);
        t->cells = nullptr;
    });
}

void DBEReleaseBufferB(int* h, PackTable* t)
{
    if (!t || !t->cells)
        return;
    ForwardVoid(h, [&](CSQLDB& d) {
        auto** cells = static_cast<char**>(t->cells);
        d.ReleaseBuffer(cells, t->cols, t->rows);
        t->cells = nullptr;
    });
}

void DBEReleaseBufferC(int* h, PackBinTable* t)
{
    if (!t || !t->cells)
        return;
    ForwardVoid(h, [&](CSQLDB& d) {
        d.ReleaseBuffer(t->cells, t->cols, t->rows, t->binaryCols, t->nBinary);
        t->cells = nullptr;
    });
}

void DBEReleaseFieldInfo(int* h, PackTable* names, PackIntArray* types, PackIntArray* widths, PackIntArray* attr2,
                         PackIntArray* attr3, PackTable* texts)
{
    // The blocks belong to the bridge itself, not to the engine; the session
    // check only keeps the contract's behaviour.
    SessionPtr s = Find(h);
    if (!s)
        return;
    for (PackTable* t : {names, texts})
        if (t) {
            PackFreeCells(t->cells);
            t->cells = nullptr;
        }
    for (PackIntArray* a : {types, widths, attr2, attr3})
        if (a) {
            PackFreeCells(a->values);
            a->values = nullptr;
        }
}

// Locks belong to live sessions only: a lock taken for a handle that no
// session has would never be released. Unknown handles get the marker 0 so
// that the client re-opens; a locked engine does not stop lock calls.
int DBELock(int* h, const char* names, int mode, int)
{
    if (!h)
        return 0;
    EnsureAttached();
    if (!Lookup(*h, true))
        return *h = 0;
    const int wait = t_lockWaitMs;
    int maxWaiters = 0;
    {
        std::lock_guard<std::mutex> lk(B().lock);
        maxWaiters = B().maxLockWaiters;
    }
    const std::vector<std::string> list = sqldialect::LockNames(names);
    if (wait <= 0 || maxWaiters <= 0 || list.empty())
        return BridgeLock(*h, names, mode);
    // Waits in the queue of its names; the session must still be there at
    // each try, since a lock of a gone handle would never be released.
    const int32_t handle = *h;
    bool gone = false;
    const int taken = BridgeLockQueue().Wait(
        list, CLockQueue::Clock::now() + std::chrono::milliseconds(wait), maxWaiters,
        [&] {
            if (!Lookup(handle, true)) {
                gone = true;
                return -1;
            }
            return BridgeLock(handle, names, mode);
        },
        [] { SweepIdle(); }, LockWaitLog(names));
    if (gone)
        return *h = 0;
    return taken;
}

int DBEUnLock(int* h, const char* names, int mode)
{
    if (!h)
        return 0;
    EnsureAttached();
    if (!Lookup(*h, true))
        return *h = 0;
    return BridgeUnLock(*h, names, mode);
}

const char* DBECallDllFunc(int* h, const char* dll, const char* function, const char* param)
{
    // Only the server-side data operations, and only for an open session.
    static const char* const kAllowed[] = {"MxDataFind", "MxDataOperate", "MxDataDefend", "MxDataBkGet",
                                           "MxDataYears", "MxDataBkRead", "MxDataBkWrite"};
    SessionPtr session = Find(h);
    if (!session || !dll || !function)
        return nullptr;
    std::string lib(dll);
    mx::MakeUpperAscii(lib);
    if (lib != "MXOPERATE" && lib != "MXOPERATE.DLL")
        return nullptr;
    bool allowed = false;
    for (const char* f : kAllowed)
        allowed = allowed || std::strcmp(f, function) == 0;
    std::string newSet;
    if (!allowed || !DllCallAdmitted(*session, function, param, newSet))
        return nullptr;
    const MxOperateFn fn = MxOperateFunction(function);
    CLoginGrant g;
    const bool held = CurrentGrant(g);
    const bool confinedCaller =
        g_confined && !session->firstStart && FirstStartNow() == FirstStartPhase::Over && !(held && g.Admin());
    // A client frees only his own locks (Admin any).
    t_unlockFiltered = confinedCaller && std::strcmp(function, "MxDataDefend") == 0;
    t_unlockOwner = held ? g.userId : kNoOperator;
    // Making, erasing or restoring a database holds that database alone:
    // the sessions of the others are served while it runs.
    t_operating.clear();
    if (std::strcmp(function, "MxDataOperate") == 0) {
        const std::vector<std::string> f = Fields(param);
        if (f.size() > 1 && (f[0] == "1" || f[0] == "2" || f[0] == "4") && !f[1].empty() && gateway::ValidName(f[1])) {
            t_operating = f[1];
            mx::MakeUpperAscii(t_operating);
            t_operatingName = f[1];
        }
    }
    const char* result = fn ? fn(param) : nullptr;
    t_operating.clear();
    t_unlockFiltered = false;
    // The first start's own settings database has been made.
    if (g_confined && result && std::strcmp(function, "MxDataOperate") == 0 && !std::strcmp(result, "0") &&
        param && std::string(param) == std::string("5;") + gatewaylogin::SettingsDbName())
        g_settingsSeen = true;
    // and lists only the backups of the sets his ticket opens.
    if (confinedCaller && result && std::strcmp(function, "MxDataBkGet") == 0)
        result = held ? OwnBackups(g, result) : nullptr;
    // The supervisor's ticket opens the set the gateway has just made for him.
    if (!newSet.empty() && result && std::strcmp(result, "0") == 0 && !TicketAddSet(t_ticket, newSet))
        LogRefusal("the new account set " + newSet + " could not join the login's sets");
    return result;
}

int DBEGetConnCount()
{
    std::lock_guard<std::mutex> lk(B().lock);
    return static_cast<int>(B().sessions.size());
}

int DBELockEng()
{
    Bridge& b = B();
    std::lock_guard<std::mutex> lk(b.lock);
    if (b.engineLocked)
        return 0;
    if (!t_operating.empty()) {
        if (!b.lockedDatabases.insert(t_operating).second)
            return 0;
        // The gateway's own pre-login connection of it would keep it from
        // being erased or replaced: it is opened again when needed.
        if (b.preLoginDbs.erase(t_operating))
            b.preLoginDbOrder.erase(std::find(b.preLoginDbOrder.begin(), b.preLoginDbOrder.end(), t_operating));
        if (auto* log = g_log.load())
            log(0, ("a server-side call holds database " + t_operatingName + " alone").c_str());
        return 1;
    }
    b.engineLocked = true;
    return 1;
}

int DBEUnLockEng()
{
    Bridge& b = B();
    std::lock_guard<std::mutex> lk(b.lock);
    if (!t_operating.empty())
        b.lockedDatabases.erase(t_operating);
    else
        b.engineLocked = false;
    return 0;
}

// The operator of a session of this process (kNoOperator when unknown).
static int32_t OperatorOf(int32_t h)
{
    std::lock_guard<std::mutex> lk(B().lock);
    const auto it = B().sessions.find(h);
    return it != B().sessions.end() ? it->second->operatorId.load() : kNoOperator;
}

void DBEForceUnLock(const char* names)
{
    EnsureAttached();
    // Within a client's MxDataDefend only the sessions of his own operator.
    const bool filtered = t_unlockFiltered;
    const int32_t owner = t_unlockOwner;
    for (int32_t h : BridgeHolders(names)) {
        const int32_t of = OperatorOf(h);
        if (filtered && (owner == kNoOperator || of != owner))
            continue;
        int handle = h;
        DBEDestoryDB(&handle);  // a handle of another process is not in our table
    }
}

void DBEConfineOpens(void (*log)(int error, const char* text))
{
    g_log = log;
    // The bounds no one caller exhausts, read with the gateway's settings.
    LoadGatewayBounds(log);
    {
        const CGatewayBounds b = GatewayBounds();
        DbeSetTicketBounds(b.ticketsPerOperator, b.tokensPerOperator);
    }
    if (g_confined.exchange(true))
        return;
    long long heap = 0;
    {
        std::lock_guard<std::mutex> lk(B().lock);
        heap = B().heapBytes;
    }
    localsql::SetSqliteHeapLimit(heap);
    // The first start is the gateway's to know: whether its own settings
    // database is there when it starts serving. One the gateway was stopped
    // in (its settings database made, no account set in it yet and Admin's
    // password still the built-in empty one, which anyone may change into
    // his own) goes on, so that the next wizard completes it.
    g_firstStart = OwnSettingsMissing();
    if (!g_firstStart) {
        CSQLDB settings;
        if (OpenOwnSettings(settings) && LoginFirstStart(settings) == 1) {
            g_settingsSeen = true;
            g_firstStart = true;
        }
    }
}

void DBEConfigureLocks(int holderSeconds, int maxWaiters)
{
    std::lock_guard<std::mutex> lk(B().lock);
    B().lockHolderSeconds = holderSeconds;
    B().maxLockWaiters = maxWaiters;
}

void DBELogLockWaits(int on) { g_logLockWaits = on != 0; }

void DBESetLockWait(int ms) { t_lockWaitMs = ms; }

int DBESessionKey(int h)
{
    Bridge& b = B();
    std::lock_guard<std::mutex> lk(b.lock);
    const auto s = b.sessions.find(h);
    if (s == b.sessions.end() || s->second->database.empty())
        return 0;
    const auto it = b.databaseKeys.emplace(s->second->database, static_cast<int>(b.databaseKeys.size()) + 1).first;
    return it->second;
}

void DBEConfigureBounds(int statementSeconds, int lockWaitSeconds, long long maxValueBytes, long long heapBytes)
{
    {
        std::lock_guard<std::mutex> lk(B().lock);
        B().statementSeconds = statementSeconds;
        B().lockWaitSeconds = lockWaitSeconds;
        B().maxValueBytes = maxValueBytes;
        B().heapBytes = heapBytes;
    }
    // The engine's memory is bounded in a gateway's process only.
    if (g_confined)
        localsql::SetSqliteHeapLimit(heapBytes);
}

void DBEConfigureResultRoom(bool (*take)(size_t bytes)) { localsql::SetResultRoom(take); }

void DBEAllowPrivilegedRole(int allow) { g_allowPrivilegedRole = allow != 0; }

void DBEConfigure(int idleSeconds, int replayEntries)
{
    std::lock_guard<std::mutex> lk(B().lock);
    B().idleSeconds = idleSeconds;
    B().replayEntries = replayEntries > 0 ? static_cast<size_t>(replayEntries) : 0;
}

namespace {
struct ReplayToken
{
    SessionPtr s;
    std::string id;
};
}  // namespace

void* DBEReplayBegin(int h, const char* requestId, BYTE** cached, int* cachedLen)
{
    *cached = nullptr;
    *cachedLen = 0;
    SessionPtr s = Lookup(h, true);
    if (!s || !requestId || !*requestId)
        return nullptr;
    s->replay.lock();
    for (const ReplayEntry& e : s->replies)
        if (e.id == requestId) {
            auto* copy = static_cast<BYTE*>(std::malloc(e.reply.size() ? e.reply.size() : 1));
            if (copy) {
                std::memcpy(copy, e.reply.data(), e.reply.size());
                *cached = copy;
                *cachedLen = static_cast<int>(e.reply.size());
            }
            break;
        }
    return new ReplayToken{std::move(s), requestId};
}

void DBEReplayEnd(void* token, const BYTE* reply, int replyLen)
{
    auto* t = static_cast<ReplayToken*>(token);
    if (!t)
        return;
    size_t keep;
    {
        std::lock_guard<std::mutex> lk(B().lock);
        keep = B().replayEntries;
    }
    // Large replies are not kept: they are query results, which are safe to
    // run again; writes answer with a few bytes.
    if (reply && replyLen > 0 && replyLen <= 256 * 1024 && keep > 0) {
        t->s->replies.push_back({t->id, std::vector<BYTE>(reply, reply + replyLen)});
        while (t->s->replies.size() > keep)
            t->s->replies.pop_front();
    }
    t->s->replay.unlock();
    delete t;
}

int DBEAdmit(int h, const char* call)
{
    if (!g_confined)
        return 1;
    SessionPtr s = Lookup(h, true);
    if (!s)
        return 1;
    CLoginGrant g;
    int writes = gatewaylogin::kWritesNone;
    const bool admitted = Admitted(*s, g, writes);
    std::lock_guard<std::mutex> lk(s->call);
    if (admitted) {
        {
            std::lock_guard<std::mutex> bl(B().lock);
            LeavePreLogin(B(), *s);
        }
        if (!Materialize(*s))
            return 0;
        s->db->AllowGuardedWrites(writes);
        return 1;
    }
    s->refusal = "网关拒绝执行: 操作员尚未登录，或其登录不能打开这个帐套";
    LogRefusal(std::string("call ") + (call ? call : "(none)") + " refused: not logged in for this database");
    return 0;
}

void DBESetLoginTicket(const char* ticket) { t_ticket = ticket ? ticket : ""; }

void DBESetClientAddress(const char* address) { SetClientAddress(address); }

int DBELoginList(int* h, int what, int set, PackTable* t)
{
    if (!t)
        return LOGIN_E_DB;
    SessionPtr s = Find(h);
    if (!s)
        return LOGIN_E_DB;
    std::lock_guard<std::mutex> lk(s->call);
    s->refusal.clear();
    std::vector<std::string> cells;
    int cols = 0;
    std::unique_ptr<CHashTurn> turn;
    if (g_confined && what == LOGINLIST_YEAR)
        turn = std::make_unique<CHashTurn>();  // it hashes once per operator
    CLoginEngine engine(*s);
    if (!engine.Get())
        return LOGIN_E_DB;
    const int r = LoginListRows(*engine.Get(), s->kind, what, set, cells, cols);
    if (r == LOGIN_E_DB)
        engine.Failed();
    turn.reset();
    if (r != LOGIN_OK)
        return r;
    std::vector<const char*> texts;
    for (const std::string& c : cells)
        texts.push_back(c.c_str());
    t->cols = cols;
    t->rows = cols > 0 ? static_cast<int>(cells.size()) / cols : 0;
    t->cells = texts.empty() ? nullptr : PackNewTextBlock(static_cast<int>(texts.size()), texts.data());
    if (!texts.empty() && !t->cells)
        return LOGIN_E_DB;
    if (!t->cells)
        t->rows = 0;
    return LOGIN_OK;
}

void DBEReleaseLoginList(int* h, PackTable* t)
{
    if (!t || !Find(h))
        return;
    PackFreeCells(t->cells);
    t->cells = nullptr;
}

int DBELogin(int* h, int set, int userId, const char* typed, char* out)
{
    if (!out)
        return LOGIN_E_DB;
    *out = 0;
    SessionPtr s = Find(h);
    if (!s)
        return LOGIN_E_DB;
    CLoginGrant g;
    int r;
    {
        std::lock_guard<std::mutex> lk(s->call);
        s->refusal.clear();
        // Guesses slow down and lock the operator out (DbeThrottle.cpp).
        std::unique_ptr<CLoginAttempt> attempt;
        if (g_confined)
            attempt = std::make_unique<CLoginAttempt>(OperatorKey(s->kind == DbKind::Settings, s->yearSet, userId));
        if (attempt && attempt->Locked()) {
            r = LOGIN_E_LOCKED;
        } else {
            CLoginEngine engine(*s);
            r = engine.Get() ? LoginCheck(*engine.Get(), s->kind, s->yearSet, set, userId, typed, g) : LOGIN_E_DB;
            if (r == LOGIN_E_DB)
                engine.Failed();
            if (attempt)
                attempt->Finish(r == LOGIN_E_PASSWORD, r == LOGIN_E_NOUSER);
        }
    }
    if (r != LOGIN_OK && r != LOGIN_CHANGE_ONLY) {
        LogRefusal("login refused: operator " + std::to_string(userId) + ", set " + std::to_string(set) + ", result " +
                   std::to_string(r));
        return r;
    }
    const int issued = IssueSessionTicket(*s, g, out);
    return issued == LOGIN_OK ? r : issued;
}

int DBELoginHandOver(int* h, char* out)
{
    if (!out)
        return LOGIN_E_DB;
    *out = 0;
    if (!Find(h))
        return LOGIN_E_DB;
    CLoginGrant g;
    if (!CurrentGrant(g) || !g.Admits())
        return LOGIN_E_NOTICKET;
    const std::string token = TicketIssue(g, true, Now());
    if (token.empty())
        return LOGIN_E_DB;
    WriteTicket(out, token, g.userId);
    return LOGIN_OK;
}

int DBELoginToken(int* h, const char* token, char* out)
{
    if (!out)
        return LOGIN_E_DB;
    *out = 0;
    const SessionPtr s = Find(h);
    if (!s)
        return LOGIN_E_DB;
    CLoginGrant g;
    if (!TicketSpend(token ? token : "", Now(), int64_t{kLoginTokenSeconds} * 1000, g)) {
        LogRefusal("login refused: a hand-over token unknown, spent or expired");
        return LOGIN_E_TOKEN;
    }
    return IssueSessionTicket(*s, g, out);
}

int DBELogout(int* h)
{
    if (!Find(h))
        return LOGIN_E_DB;
    if (!t_ticket.empty())
        TicketDrop(t_ticket);
    return LOGIN_OK;
}

int DBELoginPassword(int* h, int userId, const char* oldTyped, const char* newTyped)
{
    SessionPtr s = Find(h);
    if (!s)
        return LOGIN_E_DB;
    CLoginGrant g;
    const bool held = CurrentGrant(g);
    // A change by the old password is a guess like a login's; one by the
    // right of Admin or a supervisor is not, and it ends the lockout.
    const bool byRight = held && g.Admits() && g.userId != userId;
    const std::string key = OperatorKey(s->kind == DbKind::Settings, s->yearSet, userId);
    int r;
    {
        std::lock_guard<std::mutex> lk(s->call);
        s->refusal.clear();
        std::unique_ptr<CLoginAttempt> attempt;
        std::unique_ptr<CHashTurn> turn;
        if (g_confined && !byRight)
            attempt = std::make_unique<CLoginAttempt>(key);
        else if (g_confined)
            turn = std::make_unique<CHashTurn>();
        if (attempt && attempt->Locked()) {
            r = LOGIN_E_LOCKED;
        } else if (held && g.Admits() && !Materialize(*s)) {
            r = LOGIN_E_DB;  // a login's call runs on the session's own connection
        } else {
            CLoginEngine engine(*s);
            r = engine.Get() ? LoginChangePassword(*engine.Get(), s->kind, s->yearSet, held ? &g : nullptr, userId,
                                                   oldTyped, newTyped)
                             : LOGIN_E_DB;
            if (r == LOGIN_E_DB)
                engine.Failed();
            if (attempt)
                attempt->Finish(r == LOGIN_E_PASSWORD, r == LOGIN_E_NOUSER);
        }
    }
    if (r == LOGIN_OK && byRight)
        LiftLoginLock(key);
    if (r != LOGIN_OK) {
        LogRefusal("password change refused: operator " + std::to_string(userId) + ", result " + std::to_string(r));
        return r;
    }
    // The own password changed: the ticket admits what it grants.
    if (held && g.userId == userId)
        TicketClearFlags(t_ticket, kTicketChangeOnly);
    return LOGIN_OK;
}

int DBELoginSetPassword(int* h, int userId, const char* typed)
{
    SessionPtr s = Find(h);
    if (!s)
        return LOGIN_E_DB;
    CLoginGrant g;
    const bool held = CurrentGrant(g);
    int r;
    {
        std::lock_guard<std::mutex> lk(s->call);
        s->refusal.clear();
        const CHashTurn turn;
        if (held && g.Admits() && !Materialize(*s)) {
            r = LOGIN_E_DB;
        } else {
            CLoginEngine engine(*s);
            r = engine.Get() ? LoginSetPassword(*engine.Get(), s->kind, s->yearSet, held ? &g : nullptr,
                                                !g_confined || s->firstStart, userId, typed)
                             : LOGIN_E_DB;
        }
    }
    if (r != LOGIN_OK)
        LogRefusal("password set refused: operator " + std::to_string(userId) + ", result " + std::to_string(r));
    else
        LiftLoginLock(OperatorKey(s->kind == DbKind::Settings, s->yearSet, userId));  // the administrator's reset
    return r;
}

int DBELoginCopyPassword(int* h, int hSettings, int userId)
{
    SessionPtr s = Find(h);
    SessionPtr from = Lookup(hSettings, false);
    if (!s || !from || s == from || s->kind != DbKind::Year || from->kind != DbKind::Settings)
        return LOGIN_E_DB;
    CLoginGrant g;
    const bool held = CurrentGrant(g);
    const bool byRight = held && (g.Admin() || (g.Manager() && g.Opens(s->yearSet)));
    if (g_confined && !s->firstStart && !byRight) {
        LogRefusal("password copy refused: operator " + std::to_string(userId) + " into set " + s->yearSet);
        return LOGIN_E_REFUSED;
    }
    // One session's engine call at a time: the settings session's lock is
    // held while it is read, then the year's while it is written.
    std::unique_lock<std::mutex> a(from->call, std::defer_lock), b(s->call, std::defer_lock);
    std::lock(a, b);
    from->refusal.clear();
    s->refusal.clear();
    if (!Materialize(*from) || !Materialize(*s))
        return LOGIN_E_DB;
    const int r = LoginCopyPassword(*from->db, *s->db, userId);
    if (r != LOGIN_OK)
        LogRefusal("password copy failed: operator " + std::to_string(userId) + ", result " + std::to_string(r));
    return r;
}

int DBERightsWrite(int* h, int call, PackTextList* fields, int* newId)
{
    int unused = 0;
    int& id = newId ? *newId : unused;
    id = 0;
    SessionPtr s = Find(h);
    if (!s)
        return RIGHTS_E_DB;
    std::vector<std::string> f;
    for (int i = 0; fields && i < fields->count; ++i)
        f.emplace_back(fields->items[i] ? fields->items[i] : "");
    CLoginGrant g;
    const bool held = CurrentGrant(g);
    int r;
    {
        std::lock_guard<std::mutex> lk(s->call);
        s->refusal.clear();
        r = RightsWrite(*s->db, s->kind, s->yearSet, held ? &g : nullptr, !g_confined || s->firstStart, call, f, id);
    }
    if (r == RIGHTS_E_REFUSED || r == RIGHTS_E_FIELDS)
        LogRefusal("rights call " + std::to_string(call) + " refused: the login may not write what it names");
    else if (r != RIGHTS_OK)
        LogRefusal("rights call " + std::to_string(call) + " failed");
    return r;
}

}  // extern "C"

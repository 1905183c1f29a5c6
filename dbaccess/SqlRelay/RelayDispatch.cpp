// The relay dispatcher: reads the calls of a packed request, checks each
// against a fixed table of bridge functions with their argument kinds, calls
// SqlBridge with typed native arguments and packs the reply. A call whose
// name, return kind, argument count or argument kinds do not match its entry
// is refused: it is answered as a failed call, logged, and the rest of the
// request is not read. Server-side-only bridge functions have no entry.
#include <algorithm>
#include <cstdarg>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <memory>
#include <mutex>
#include <set>
#include <string>
#include <vector>

#include <zlib.h>

#include "InflateBudgetInt.h"
#include "MxLibrary.h"
#include "PackNative.h"
#include "SqlBridge.h"
#include "SqlRelay.h"

namespace {

// Argument kinds of the table; each accepts exactly the item types listed.
enum Kind : BYTE {
    K_HANDLE,  // PIT_OUT|PIT_INTREF: int*, sent back
    K_INT,     // PIT_INT: int
    K_TEXT,    // PIT_STRING or PIT_NULL: const char*
    K_VARS,    // PIT_VARIANT_ARRAY or PIT_NULL: PackVariantList*
    K_TEXTS,   // PIT_STRING_ARRAY or PIT_NULL: PackTextList*
    K_OTEXT,   // out text: a 65536-byte buffer
    K_OSTAB,   // out string table: PackTable*
    K_OVTAB,   // out VARIANT table: PackTable*
    K_OMTAB,   // out binary-column table: PackBinTable*
    K_OINTS,   // out integer array: PackIntArray*
};

constexpr int kTextBuffer = 65536;

// One decoded argument with room for every native form.
struct Arg
{
    Kind kind{};
    int value = 0;
    const char* text = nullptr;
    void* block = nullptr;  // resolved cells of an array item
    PackTable table{};
    PackBinTable bin{};
    PackIntArray ints{};
    PackTextList texts{};
    PackVariantList vars{};
    std::unique_ptr<char[]> buffer;

    PackTextList* TextList() { return block || texts.count ? &texts : nullptr; }
    PackVariantList* VarList() { return block || vars.count ? &vars : nullptr; }
    ~Arg() { PackFreeCells(block); }
};

struct Result
{
    int value = 0;
    const char* text = nullptr;
};

using Invoker = Result (*)(void* fn, Arg* a);

// The pre-login column: whether a call runs on a confined gateway before
// the session's login admits it (SqlBridge's DBEAdmit decides the others).
constexpr bool kBeforeLogin = true;
constexpr bool kAfterLogin = false;

struct Entry
{
    const char* name;
    bool beforeLogin;
    DWORD returnKind;
    std::vector<Kind> kinds;
    Invoker invoke;
    bool followUpOnly;
    // Release run after the call when the client's follow-up did not run it,
    // so that no engine result outlives its request.
    const char* release;
    std::vector<int> releaseArgs;
    void* fn = nullptr;
};

template <class F>
F* As(void* fn) { return reinterpret_cast<F*>(fn); }
Result R(int v) { return {v, nullptr}; }
Result T(const char* t) { return {0, t}; }

#define FN(type) As<type>(fn)

std::vector<Entry>& Table()
{
    static std::vector<Entry> t = {
        {"DBECreateDB", kBeforeLogin, PRK_INT, {K_HANDLE}, [](void* fn, Arg* a) { return R(FN(int(int*))(&a[0].value)); }, false, nullptr, {}},
        {"DBEDestoryDB", kBeforeLogin, PRK_INT, {K_HANDLE}, [](void* fn, Arg* a) { return R(FN(int(int*))(&a[0].value)); }, false, nullptr, {}},
        {"DBESetUserInfo", kBeforeLogin, PRK_NONE, {K_HANDLE, K_TEXT}, [](void* fn, Arg* a) { FN(void(int*, const char*))(&a[0].value, a[1].text); return R(0); }, false, nullptr, {}},
        {"DBEGetUseTransact", kBeforeLogin, PRK_INT, {K_HANDLE}, [](void* fn, Arg* a) { return R(FN(int(int*))(&a[0].value)); }, false, nullptr, {}},
        {"DBEGetDebugMode", kBeforeLogin, PRK_INT, {K_HANDLE}, [](void* fn, Arg* a) { return R(FN(int(int*))(&a[0].value)); }, false, nullptr, {}},
        {"DBESetPresence", kAfterLogin, PRK_INT, {K_HANDLE, K_TEXT, K_INT}, [](void* fn, Arg* a) { return R(FN(int(int*, const char*, int))(&a[0].value, a[1].text, a[2].value)); }, false, nullptr, {}},
        {"DBEPresentSessions", kAfterLogin, PRK_INT, {K_HANDLE, K_OTEXT}, [](void* fn, Arg* a) { return R(FN(int(int*, char*))(&a[0].value, a[1].buffer.get())); }, false, nullptr, {}},
        {"DBESetDebugMode", kBeforeLogin, PRK_INT, {K_HANDLE, K_INT}, [](void* fn, Arg* a) { FN(void(int*, int))(&a[0].value, a[1].value); return R(0); }, false, nullptr, {}},
        {"DBEOpen", kBeforeLogin, PRK_INT, {K_HANDLE, K_TEXT, K_TEXT, K_TEXT, K_TEXT}, [](void* fn, Arg* a) {
             return R(FN(int(int*, const char*, const char*, const char*, const char*))(&a[0].value, a[1].text, a[2].text,
                                                                                        a[3].text, a[4].text));
         },
         false,
         nullptr,
         {}},
        {"DBEClose", kBeforeLogin, PRK_INT, {K_HANDLE}, [](void* fn, Arg* a) { return R(FN(int(int*))(&a[0].value)); }, false, nullptr, {}},
        {"DBEGetErrorCode", kBeforeLogin, PRK_INT, {K_HANDLE}, [](void* fn, Arg* a) { return R(FN(int(int*))(&a[0].value)); }, false, nullptr, {}},
        {"DBEGetErrorInfo", kBeforeLogin, PRK_TEXT, {K_HANDLE}, [](void* fn, Arg* a) { return T(FN(const char*(int*))(&a[0].value)); }, false, nullptr, {}},
        {"DBECallDllFunc", kBeforeLogin, PRK_TEXT, {K_HANDLE, K_TEXT, K_TEXT, K_TEXT}, [](void* fn, Arg* a) {
             return T(FN(const char*(int*, const char*, const char*, const char*))(&a[0].value, a[1].text, a[2].text,
                                                                                   a[3].text));
         },
         false,
         nullptr,
         {}},
        {"DBELock", kAfterLogin, PRK_INT, {K_HANDLE, K_TEXT, K_INT, K_INT}, [](void* fn, Arg* a) {
             return R(FN(int(int*, const char*, int, int))(&a[0].value, a[1].text, a[2].value, a[3].value));
         },
         false,
         nullptr,
         {}},
        {"DBEUnLock", kAfterLogin, PRK_INT, {K_HANDLE, K_TEXT, K_INT}, [](void* fn, Arg* a) { return R(FN(int(int*, const char*, int))(&a[0].value, a[1].text, a[2].value)); }, false, nullptr, {}},
        {"DBEAddNew", kAfterLogin, PRK_INT, {K_HANDLE, K_TEXT, K_VARS}, [](void* fn, Arg* a) {
             return R(FN(int(int*, const char*, PackVariantList*))(&a[0].value, a[1].text, a[2].VarList()));
         },
         false,
         nullptr,
         {}},
        {"DBEAddNewSkipID", kAfterLogin, PRK_INT, {K_HANDLE, K_TEXT, K_VARS}, [](void* fn, Arg* a) {
             return R(FN(int(int*, const char*, PackVariantList*))(&a[0].value, a[1].text, a[2].VarList()));
         },
         false,
         nullptr,
         {}},
        {"DBEAddNewCounted", kAfterLogin, PRK_INT, {K_HANDLE, K_TEXT, K_VARS, K_TEXT, K_TEXT, K_TEXT, K_HANDLE}, [](void* fn, Arg* a) {
             return R(FN(int(int*, const char*, PackVariantList*, const char*, const char*, const char*, int*))(
                 &a[0].value, a[1].text, a[2].VarList(), a[3].text, a[4].text, a[5].text, &a[6].value));
         },
         false,
         nullptr,
         {}},
        {"DBEDelete", kAfterLogin, PRK_INT, {K_HANDLE, K_TEXT, K_TEXT}, [](void* fn, Arg* a) { return R(FN(int(int*, const char*, const char*))(&a[0].value, a[1].text, a[2].text)); }, false, nullptr, {}},
        {"DBEEditBySQL", kAfterLogin, PRK_INT, {K_HANDLE, K_TEXT, K_TEXT, K_TEXT}, [](void* fn, Arg* a) {
             return R(FN(int(int*, const char*, const char*, const char*))(&a[0].value, a[1].text, a[2].text, a[3].text));
         },
         false,
         nullptr,
         {}},
        {"DBEEdit", kAfterLogin, PRK_INT, {K_HANDLE, K_TEXT, K_TEXT, K_VARS, K_TEXTS}, [](void* fn, Arg* a) {
             return R(FN(int(int*, const char*, const char*, PackVariantList*, PackTextList*))(
                 &a[0].value, a[1].text, a[2].text, a[3].VarList(), a[4].TextList()));
         },
         false,
         nullptr,
         {}},
        {"DBEExecuteSQL", kAfterLogin, PRK_INT, {K_HANDLE, K_TEXT}, [](void* fn, Arg* a) { return R(FN(int(int*, const char*))(&a[0].value, a[1].text)); }, false, nullptr, {}},
        {"DBEBeginTrans", kAfterLogin, PRK_NONE, {K_HANDLE, K_TEXT}, [](void* fn, Arg* a) { FN(void(int*, const char*))(&a[0].value, a[1].text); return R(0); }, false, nullptr, {}},
        {"DBESkipFreedPageWipe", kAfterLogin, PRK_INT, {K_HANDLE}, [](void* fn, Arg* a) { return R(FN(int(int*))(&a[0].value)); }, false, nullptr, {}},
        {"DBERefreshStatistics", kAfterLogin, PRK_INT, {K_HANDLE, K_TEXT}, [](void* fn, Arg* a) { return R(FN(int(int*, const char*))(&a[0].value, a[1].text)); }, false, nullptr, {}},
        {"DBECommitTrans", kAfterLogin, PRK_INT, {K_HANDLE, K_TEXT}, [](void* fn, Arg* a) { return R(FN(int(int*, const char*))(&a[0].value, a[1].text)); }, false, nullptr, {}},
        {"DBERollback", kAfterLogin, PRK_NONE, {K_HANDLE}, [](void* fn, Arg* a) { FN(void(int*))(&a[0].value); return R(0); }, false, nullptr, {}},
        {"DBEGetDataB", kAfterLogin, PRK_INT, {K_HANDLE, K_TEXT, K_OSTAB}, [](void* fn, Arg* a) { return R(FN(int(int*, const char*, PackTable*))(&a[0].value, a[1].text, &a[2].table)); }, false, "DBEReleaseBufferB", {0, 2}},
        {"DBEGetDataWithTitle", kAfterLogin, PRK_INT, {K_HANDLE, K_TEXT, K_OSTAB}, [](void* fn, Arg* a) { return R(FN(int(int*, const char*, PackTable*))(&a[0].value, a[1].text, &a[2].table)); }, false, "DBEReleaseBufferB", {0, 2}},
        {"DBEGetLineDataB", kAfterLogin, PRK_INT, {K_HANDLE, K_TEXT, K_OSTAB}, [](void* fn, Arg* a) { return R(FN(int(int*, const char*, PackTable*))(&a[0].value, a[1].text, &a[2].table)); }, false, "DBEReleaseBufferB", {0, 2}},
        {"DBEGetDataA", kAfterLogin, PRK_INT, {K_HANDLE, K_TEXT, K_OVTAB}, [](void* fn, Arg* a) { return R(FN(int(int*, const char*, PackTable*))(&a[0].value, a[1].text, &a[2].table)); }, false, "DBEReleaseBufferA", {0, 2}},
        {"DBEGetLineDataA", kAfterLogin, PRK_INT, {K_HANDLE, K_TEXT, K_OVTAB}, [](void* fn, Arg* a) { return R(FN(int(int*, const char*, PackTable*))(&a[0].value, a[1].text, &a[2].table)); }, false, "DBEReleaseBufferA", {0, 2}},
        {"DBEGetDataC", kAfterLogin, PRK_INT, {K_HANDLE, K_TEXT, K_OSTAB, K_HANDLE, K_INT, K_INT}, [](void* fn, Arg* a) {
             return R(FN(int(int*, const char*, PackTable*, int*, int, int))(&a[0].value, a[1].text, &a[2].table,
                                                                             &a[3].value, a[4].value, a[5].value));
         },
         false,
         "DBEReleaseBufferB",
         {0, 2}},
        {"DBEGetDataD", kAfterLogin, PRK_INT, {K_HANDLE, K_TEXT, K_OMTAB}, [](void* fn, Arg* a) { return R(FN(int(int*, const char*, PackBinTable*))(&a[0].value, a[1].text, &a[2].bin)); }, false, "DBEReleaseBufferC", {0, 2}},
        {"DBEGetTableInfo", kAfterLogin, PRK_INT, {K_HANDLE, K_OSTAB}, [](void* fn, Arg* a) { return R(FN(int(int*, PackTable*))(&a[0].value, &a[1].table)); }, false, "DBEReleaseBufferB", {0, 1}},
        {"DBEGetTableSQL", kAfterLogin, PRK_INT, {K_HANDLE, K_TEXT, K_OTEXT}, [](void* fn, Arg* a) { return R(FN(int(int*, const char*, char*))(&a[0].value, a[1].text, a[2].buffer.get())); }, false, nullptr, {}},
        {"DBEGetFieldInfo", kAfterLogin, PRK_INT, {K_HANDLE, K_TEXT, K_OSTAB, K_OINTS, K_OINTS, K_OINTS, K_OINTS, K_OSTAB}, [](void* fn, Arg* a) {
             return R(FN(int(int*, const char*, PackTable*, PackIntArray*, PackIntArray*, PackIntArray*, PackIntArray*,
                             PackTable*))(&a[0].value, a[1].text, &a[2].table, &a[3].ints, &a[4].ints, &a[5].ints,
                                          &a[6].ints, &a[7].table));
         },
         false,
         "DBEReleaseFieldInfo",
         {0, 2, 3, 4, 5, 6, 7}},
        {"DBEReleaseBufferA", kBeforeLogin, PRK_NONE, {K_HANDLE, K_OVTAB}, [](void* fn, Arg* a) { FN(void(int*, PackTable*))(&a[0].value, &a[1].table); return R(0); }, true, nullptr, {}},
        {"DBEReleaseBufferB", kBeforeLogin, PRK_NONE, {K_HANDLE, K_OSTAB}, [](void* fn, Arg* a) { FN(void(int*, PackTable*))(&a[0].value, &a[1].table); return R(0); }, true, nullptr, {}},
        {"DBEReleaseBufferC", kBeforeLogin, PRK_NONE, {K_HANDLE, K_OMTAB}, [](void* fn, Arg* a) { FN(void(int*, PackBinTable*))(&a[0].value, &a[1].bin); return R(0); }, true, nullptr, {}},
        {"DBEReleaseFieldInfo", kBeforeLogin, PRK_NONE, {K_HANDLE, K_OSTAB, K_OINTS, K_OINTS, K_OINTS, K_OINTS, K_OSTAB}, [](void* fn, Arg* a) {
             FN(void(int*, PackTable*, PackIntArray*, PackIntArray*, PackIntArray*, PackIntArray*, PackTable*))
             (
                 &a[0].value, &a[1].table, &a[2].ints, &a[3].ints, &a[4].ints, &a[5].ints, &a[6].table);
             return R(0);
         },
         true,
         nullptr,
         {}},
        {"DBELoginList", kBeforeLogin, PRK_INT, {K_HANDLE, K_INT, K_INT, K_OSTAB}, [](void* fn, Arg* a) {
             return R(FN(int(int*, int, int, PackTable*))(&a[0].value, a[1].value, a[2].value, &a[3].table));
         },
         false,
         "DBEReleaseLoginList",
         {0, 3}},
        {"DBEReleaseLoginList", kBeforeLogin, PRK_NONE, {K_HANDLE, K_OSTAB}, [](void* fn, Arg* a) { FN(void(int*, PackTable*))(&a[0].value, &a[1].table); return R(0); }, true, nullptr, {}},
        {"DBELogin", kBeforeLogin, PRK_INT, {K_HANDLE, K_INT, K_INT, K_TEXT, K_OTEXT}, [](void* fn, Arg* a) {
             return R(FN(int(int*, int, int, const char*, char*))(&a[0].value, a[1].value, a[2].value, a[3].text,
                                                                  a[4].buffer.get()));
         },
         false,
         nullptr,
         {}},
        {"DBELoginHandOver", kBeforeLogin, PRK_INT, {K_HANDLE, K_OTEXT}, [](void* fn, Arg* a) { return R(FN(int(int*, char*))(&a[0].value, a[1].buffer.get())); }, false, nullptr, {}},
        {"DBELoginToken", kBeforeLogin, PRK_INT, {K_HANDLE, K_TEXT, K_OTEXT}, [](void* fn, Arg* a) { return R(FN(int(int*, const char*, char*))(&a[0].value, a[1].text, a[2].buffer.get())); }, false, nullptr, {}},
        {"DBELogout", kBeforeLogin, PRK_INT, {K_HANDLE}, [](void* fn, Arg* a) { return R(FN(int(int*))(&a[0].value)); }, false, nullptr, {}},
        {"DBELoginPassword", kBeforeLogin, PRK_INT, {K_HANDLE, K_INT, K_TEXT, K_TEXT}, [](void* fn, Arg* a) {
             return R(FN(int(int*, int, const char*, const char*))(&a[0].value, a[1].value, a[2].text, a[3].text));
         },
         false,
         nullptr,
         {}},
        {"DBELoginSetPassword", kBeforeLogin, PRK_INT, {K_HANDLE, K_INT, K_TEXT}, [](void* fn, Arg* a) {
             return R(FN(int(int*, int, const char*))(&a[0].value, a[1].value, a[2].text));
         },
         false,
         nullptr,
         {}},
        {"DBELoginCopyPassword", kBeforeLogin, PRK_INT, {K_HANDLE, K_INT, K_INT}, [](void* fn, Arg* a) {
             return R(FN(int(int*, int, int))(&a[0].value, a[1].value, a[2].value));
         },
         false,
         nullptr,
         {}},
        {"DBERightsWrite", kAfterLogin, PRK_INT, {K_HANDLE, K_INT, K_TEXTS, K_HANDLE}, [](void* fn, Arg* a) {
             return R(FN(int(int*, int, PackTextList*, int*))(&a[0].value, a[1].value, a[2].TextList(), &a[3].value));
         },
         false,
         nullptr,
         {}},
    };
    return t;
}

#undef FN

// ---- binding of SqlBridge, options and logging ----

std::mutex g_bindLock;
HMODULE g_bridge = nullptr;
bool g_bound = false;
RelayOptions g_options{256 << 20, 7200, 4, nullptr, 0, 0, 0, 0, 0, 0, 0};
relay::CInflateBudget g_budget;  // its limit is set by Bind and RelayConfigure
// The request a worker of a network gateway runs: its query results take
// their room in the budget beside it, until its reply has been made. A
// result finding no room is refused, but for the one that began first of
// those under way: it waits for the room the others give back, so that
// results growing at once never all fail, and none waits on another.
struct CRunning
{
    relay::CInflatedRequest* body = nullptr;
    uint64_t turn = 0;  // the order its results began in (0: none yet)
};
thread_local CRunning t_running;
std::mutex g_turnLock;
std::set<uint64_t> g_turns;
uint64_t g_nextTurn = 0;
int ResultWaitMs();

bool TakeResultRoom(size_t bytes)
{
    CRunning& r = t_running;
    if (!r.body)
        return true;
    bool first = false;
    {
        std::lock_guard<std::mutex> lk(g_turnLock);
        if (r.turn == 0)
            g_turns.insert(r.turn = ++g_nextTurn);
        first = *g_turns.begin() == r.turn;
    }
    if (r.body->Hold(bytes))
        return true;
    return first && r.body->Hold(bytes, relay::CInflateBudget::Clock::now() + std::chrono::milliseconds(ResultWaitMs()));
}

// Ends the result room of the request this worker ran.
void EndRunning()
{
    CRunning& r = t_running;
    if (r.turn) {
        std::lock_guard<std::mutex> lk(g_turnLock);
        g_turns.erase(r.turn);
    }
    r = CRunning{};
}
using ReplayBeginFn = void*(int, const char*, BYTE**, int*);
using ReplayEndFn = void(void*, const BYTE*, int);
ReplayBeginFn* g_replayBegin = nullptr;
ReplayEndFn* g_replayEnd = nullptr;
using LockWaitFn = void(int);
LockWaitFn* g_setLockWait = nullptr;
using TicketFn = void(const char*);
TicketFn* g_setTicket = nullptr;
using AdmitFn = int(int, const char*);
AdmitFn* g_admit = nullptr;
using SessionKeyFn = int(int);
SessionKeyFn* g_sessionKey = nullptr;

void Log(int error, const char* fmt, ...) __attribute__((format(printf, 2, 3)));
void Log(int error, const char* fmt, ...)
{
    auto* log = g_options.log;
    if (!log)
        return;
    char text[256];
    va_list ap;
    va_start(ap, fmt);
    std::vsnprintf(text, sizeof text, fmt, ap);
    va_end(ap);
    log(error, text);
}

template <class F>
F* Bridge(const char* name)
{
    return g_bridge ? reinterpret_cast<F*>(GetProcAddress(g_bridge, name)) : nullptr;
}

constexpr long long kDefaultInflateBudget = 512LL << 20;
// A network gateway's largest inflated request when its options name none.
constexpr int kDefaultMaxInflated = 64 << 20;
constexpr int kDefaultInflateWaitMs = 30000;
constexpr int kDefaultStatementSeconds = 300;
// What the engine makes of a request's texts as it runs them, in multiples
// of the text (its own encoding, the kept text, the parsed and prepared
// statement, its values: about eight for a statement of one long literal on
// SQLite), held in the inflation budget beside the inflated body.
constexpr size_t kStatementCopies = 8;
constexpr int kDefaultLockTimeoutSeconds = 60;
constexpr long long kDefaultMaxValueBytes = 64LL << 20;
constexpr long long kDefaultSqliteHeapBytes = 1LL << 30;

int ResultWaitMs() { return g_options.inflateWaitMs > 0 ? g_options.inflateWaitMs : kDefaultInflateWaitMs; }

// Hands the options to the budget and the bound bridge. A bridge without the
// confinement switch is not served to the network at all.
void ApplyOptions()
{
    g_budget.SetLimit(static_cast<size_t>(g_options.inflateBudget > 0 ? g_options.inflateBudget : kDefaultInflateBudget));
    using Configure = void(int, int);
    if (auto* c = Bridge<Configure>("DBEConfigure"))
        c(g_options.idleSeconds, g_options.replayEntries);
    using Allow = void(int);
    if (auto* a = Bridge<Allow>("DBEAllowPrivilegedRole"))
        a(g_options.allowPrivilegedRole);
    using Locks = void(int, int);
    if (auto* l = Bridge<Locks>("DBEConfigureLocks"))
        l(g_options.lockHolderSeconds, g_options.lockWaiters);
    if (auto* w = Bridge<Allow>("DBELogLockWaits"))
        w(g_options.logLockWaits);
    // A month's closing runs no statement near these bounds.
    using Bounds = void(int, int, long long, long long);
    if (auto* b = Bridge<Bounds>("DBEConfigureBounds"))
        b(g_options.statementSeconds > 0 ? g_options.statementSeconds : kDefaultStatementSeconds,
          g_options.lockTimeoutSeconds > 0 ? g_options.lockTimeoutSeconds : kDefaultLockTimeoutSeconds,
          g_options.maxValueBytes > 0 ? g_options.maxValueBytes : kDefaultMaxValueBytes,
          g_options.sqliteHeapBytes > 0 ? g_options.sqliteHeapBytes : kDefaultSqliteHeapBytes);
    if (g_options.confineOpens) {
        using Confine = void(void (*)(int, const char*));
        auto* c = Bridge<Confine>("DBEConfineOpens");
        // Nor is one that cannot check the operator's login.
        if (c && !(Bridge<AdmitFn>("DBEAdmit") && Bridge<TicketFn>("DBESetLoginTicket")))
            c = nullptr;
        if (c) {
            c(g_options.log);
            using Room = void(bool (*)(size_t));
            if (auto* room = Bridge<Room>("DBEConfigureResultRoom"))
                room(TakeResultRoom);
        } else {
            FreeLibrary(g_bridge);
            g_bridge = nullptr;
            Log(1, "SqlBridge cannot confine opens; it is not served");
        }
    }
}

// Loads SqlBridge from the program folder once per process and looks up
// every entry of the table.
bool Bind()
{
    std::lock_guard<std::mutex> lk(g_bindLock);
    if (g_bound)
        return g_bridge != nullptr;
    g_bound = true;
    g_bridge = LoadLibrary("SqlBridge.DLL");
    if (!g_bridge) {
        Log(1, "SqlBridge cannot be loaded");
        return false;
    }
    for (Entry& e : Table())
        e.fn = reinterpret_cast<void*>(GetProcAddress(g_bridge, e.name));
    g_replayBegin = reinterpret_cast<ReplayBeginFn*>(GetProcAddress(g_bridge, "DBEReplayBegin"));
    g_replayEnd = reinterpret_cast<ReplayEndFn*>(GetProcAddress(g_bridge, "DBEReplayEnd"));
    g_setLockWait = reinterpret_cast<LockWaitFn*>(GetProcAddress(g_bridge, "DBESetLockWait"));
    g_setTicket = reinterpret_cast<TicketFn*>(GetProcAddress(g_bridge, "DBESetLoginTicket"));
    g_admit = reinterpret_cast<AdmitFn*>(GetProcAddress(g_bridge, "DBEAdmit"));
    g_sessionKey = reinterpret_cast<SessionKeyFn*>(GetProcAddress(g_bridge, "DBESessionKey"));
    ApplyOptions();
    return g_bridge != nullptr;
}

const Entry* FindEntry(const char* name)
{
    if (!name)
        return nullptr;
    for (const Entry& e : Table())
        if (std::strcmp(e.name, name) == 0)
            return e.fn ? &e : nullptr;
    return nullptr;
}

// Decodes one received item as an argument of the given kind; false when
// the item's type is not the one the kind takes or it is malformed.
bool Decode(const BYTE* item, Kind kind, Arg& a)
{
    const DWORD type = PackItemType(item);
    const DWORD size = PackItemSize(item);
    a.kind = kind;
    switch (kind) {
    case K_HANDLE:
        if (type != (PIT_OUT | PIT_INTREF) || size != 12)
            return false;
        a.value = static_cast<int>(PackItemValue(item));
        return true;
    case K_INT:
        if (type != PIT_INT || size != 12)
            return false;
        a.value = static_cast<int>(PackItemValue(item));
        return true;
    case K_TEXT:
        if (type == PIT_NULL)
            return true;
        if (type != PIT_STRING || size < 9 || item[size - 1] != 0)
            return false;
        a.text = reinterpret_cast<const char*>(item + 8);
        return true;
    case K_VARS:
    case K_TEXTS: {
        if (type == PIT_NULL)
            return true;
        if (type != (kind == K_VARS ? PIT_VARIANT_ARRAY : PIT_STRING_ARRAY))
            return false;
        int cols = 0, rows = 0, nb = 0;
        int* bc = nullptr;
        a.block = PackResolveCells(item, cols, rows, bc, nb);
        if (!a.block)
            return false;
        if (kind == K_VARS)
            a.vars = {cols, static_cast<const tagVARIANT**>(a.block)};
        else
            a.texts = {cols, static_cast<const char**>(a.block)};
        return true;
    }
    case K_OTEXT:
        if (type != (PIT_OUT | PIT_STRING))
            return false;
        a.buffer.reset(new (std::nothrow) char[kTextBuffer]());
        return a.buffer != nullptr;
    case K_OSTAB: return type == (PIT_OUT | PIT_STRING_TABLE);
    case K_OVTAB: return type == (PIT_OUT | PIT_VARIANT_TABLE);
    case K_OMTAB: return type == (PIT_OUT | PIT_MIXED_TABLE);
    case K_OINTS: return type == (PIT_OUT | PIT_INT_ARRAY);
    }
    return false;
}

bool WriteOut(PackStream& s, Arg& a)
{
    switch (a.kind) {
    case K_HANDLE: return PackWriteValue(s, PIT_INTREF, static_cast<DWORD>(a.value));
    case K_OTEXT: return PackWriteString(s, a.buffer.get());
    case K_OSTAB:
        return PackWriteStringTable(s, a.table.cols, a.table.rows, static_cast<const char* const*>(a.table.cells));
    case K_OVTAB:
        return PackWriteVariantTable(s, a.table.cols, a.table.rows,
                                     static_cast<const tagVARIANT* const*>(a.table.cells));
    case K_OMTAB:
        return PackWriteMixedTable(s, a.bin.cols, a.bin.rows, a.bin.nBinary, a.bin.binaryCols, a.bin.cells);
    case K_OINTS: return PackWriteIntArray(s, a.ints.count, a.ints.values);
    default: return true;
    }
}

bool WriteResult(PackStream& s, DWORD returnKind, const Result& r)
{
    if (returnKind == PRK_TEXT)
        return PackWriteString(s, r.text);
    return PackWriteValue(s, returnKind, static_cast<DWORD>(r.value));
}

// The answer to a refused call: a failed result and the handle unchanged,
// so the client sees a failure instead of a lost reply.
void WriteRefusal(PackStream& s, DWORD returnKind, const BYTE* first)
{
    if (returnKind == PRK_TEXT || returnKind == PRK_NONE)
        PackWriteValue(s, PIT_NULL, 0);
    else
        PackWriteValue(s, PIT_INT, static_cast<DWORD>(-1));
    if (first && PackItemType(first) == (PIT_OUT | PIT_INTREF))
        PackWriteValue(s, PIT_INTREF, PackItemValue(first));
}

// Runs the follow-up records after a primary call, each opened by the marker
// byte 1, on the primary's arguments. Stops at the end of the stream, at a
// byte other than the marker (which it consumes) or at a record it cannot
// read; a record naming no follow-up-only entry or arguments of other kinds
// is logged and skipped. Marks released[0] when the primary's own release
// ran among them.
void RunFollowUps(PackReader& r, const Entry& primary, std::vector<Arg>& args, std::vector<bool>& released)
{
    BYTE marker = 0;
    while (r.ReadByte(marker) && marker == 1) {
        const char* name = nullptr;
        DWORD rk = 0, n = 0;
        if (!r.ReadName(name) || !r.ReadInt(rk) || !r.ReadInt(n) || n > 64)
            return;
        std::vector<DWORD> nums(n);
        for (DWORD i = 0; i < n; ++i)
            if (!r.ReadInt(nums[i]))
                return;
        const Entry* e = FindEntry(name);
        bool ok = e && e->followUpOnly && e->kinds.size() == n;
        for (DWORD i = 0; ok && i < n; ++i)
            ok = nums[i] < args.size() && args[nums[i]].kind == e->kinds[i];
        if (!ok) {
            Log(1, "follow-up call %s of %s refused", name ? name : "(none)", primary.name);
            continue;
        }
        // The release works on the primary's arguments in place.
        std::vector<Arg> view(n);
        for (DWORD i = 0; i < n; ++i) {
            Arg& src = args[nums[i]];
            view[i].kind = src.kind;
            view[i].value = src.value;
            view[i].table = src.table;
            view[i].bin = src.bin;
            view[i].ints = src.ints;
        }
        e->invoke(e->fn, view.data());
        for (DWORD i = 0; i < n; ++i) {
            Arg& src = args[nums[i]];
            src.table = view[i].table;
            src.bin = view[i].bin;
            src.ints = view[i].ints;
        }
        if (primary.release && std::strcmp(primary.release, e->name) == 0)
            released[0] = true;
    }
}

// Runs the calls of a decompressed request into reply. Returns the number of
// primary calls answered. Bytes that form no call record (no name, as the
// zeros after a closing byte) end the request unanswered.
int Dispatch(PackReader& r, PackStream& reply)
{
    int answered = 0;
    while (!r.AtEnd()) {
        const char* name = nullptr;
        DWORD rk = 0, n = 0;
        if (!r.ReadName(name) || !name || !r.ReadInt(rk) || !r.ReadInt(n))
            break;
        const Entry* e = FindEntry(name);
        if (!e || e->followUpOnly || e->returnKind != rk || e->kinds.size() != n) {
            const BYTE* first = nullptr;
            if (n > 0)
                r.ReadItem(first);
            Log(1, "call %s refused: %s", name ? name : "(none)",
                !e || e->followUpOnly ? "unknown function" : e->returnKind != rk ? "wrong return kind"
                                                                                 : "wrong argument count");
            WriteRefusal(reply, rk, first);
            return answered + 1;
        }
        std::vector<Arg> args(n);
        const BYTE* first = nullptr;
        bool ok = true, complete = true;
        for (DWORD i = 0; i < n && ok; ++i) {
            const BYTE* item = nullptr;
            if (!r.ReadItem(item)) {
                complete = false;
                break;
            }
            if (i == 0)
                first = item;
            ok = Decode(item, e->kinds[i], args[i]);
        }
        if (!complete)
            break;  // a truncated call is not run
        if (!ok) {
            Log(1, "call %s refused: argument of the wrong kind", name);
            WriteRefusal(reply, rk, first);
            return answered + 1;
        }
        // The pre-login column: other calls run only when the session's
        // login admits them (the bridge logs a refusal).
        if (!e->beforeLogin && g_admit && e->kinds[0] == K_HANDLE && !g_admit(args[0].value, name)) {
            WriteRefusal(reply, rk, first);
            return answered + 1;
        }
        const Result res = e->invoke(e->fn, args.data());
        bool written = WriteResult(reply, rk, res);
        for (Arg& a : args)
            if (written && (a.kind == K_HANDLE || a.kind >= K_OTEXT))
                written = WriteOut(reply, a);
        ++answered;
        std::vector<bool> released(1, false);
        RunFollowUps(r, *e, args, released);
        if (e->release && !released[0])
            if (const Entry* rel = FindEntry(e->release)) {
                std::vector<Arg> view(e->releaseArgs.size());
                for (size_t i = 0; i < view.size(); ++i) {
                    Arg& src = args[static_cast<size_t>(e->releaseArgs[i])];
                    view[i].kind = src.kind;
                    view[i].value = src.value;
                    view[i].table = src.table;
                    view[i].bin = src.bin;
                    view[i].ints = src.ints;
                }
                rel->invoke(rel->fn, view.data());
            }
        if (!written) {
            Log(1, "reply of %s could not be built", name);
            break;
        }
    }
    return answered;
}

// The session handle of the first call (0 when it has none); the reader is
// left at the start.
int PeekHandle(PackReader& r, const char** called = nullptr)
{
    const char* name = nullptr;
    DWORD rk, n;
    const BYTE* first = nullptr;
    int h = 0;
    if (r.ReadName(name) && r.ReadInt(rk) && r.ReadInt(n) && n > 0 && r.ReadItem(first) &&
        PackItemType(first) == (PIT_OUT | PIT_INTREF))
        h = static_cast<int>(PackItemValue(first));
    if (called)
        *called = name;
    r.Rewind();
    return h;
}

// The session handle and the name of a compressed request's first call,
// from its first bytes only (0 when they do not tell).
int FirstHandle(const BYTE* request, int length, std::string* called)
{
    BYTE head[512];
    z_stream zs{};
    if (!request || length <= 0 || inflateInit(&zs) != Z_OK)
        return 0;
    zs.next_in = const_cast<BYTE*>(request);
    zs.avail_in = static_cast<uInt>(length);
    zs.next_out = head;
    zs.avail_out = sizeof head;
    const int rc = inflate(&zs, Z_SYNC_FLUSH);
    const size_t got = sizeof head - zs.avail_out;
    inflateEnd(&zs);
    if (rc != Z_OK && rc != Z_STREAM_END && rc != Z_BUF_ERROR)
        return 0;
    PackReader r;
    r.Attach(head, got);
    const char* name = nullptr;
    const int h = PeekHandle(r, &name);
    if (called)
        *called = name ? name : "";
    r.Empty();
    return h;
}

// Runs a request; the reply is compressed at level (PackStream::Compress),
// or left as it is for PACK_RAW.
int Run(PackStream* reply, const BYTE* request, int length, const char* requestId, int level, int lockWaitMs = 0,
        const char* ticket = nullptr)
{
    if (!reply || !Bind() || !request || length <= 0)
        return RELAY_FAILED;
    const int maxInflated = g_options.maxInflated > 0 ? g_options.maxInflated : kDefaultMaxInflated;
    // The inflated size is known, and has its room, before anything is inflated.
    size_t inflated = 0;
    if (relay::MeasureInflated(request, length, static_cast<size_t>(maxInflated), inflated) != relay::InflatedSize::Ok) {
        Log(1, "request of %d bytes refused: it does not decompress or is too large", length);
        return RELAY_FAILED;
    }
    // The buffer grows in reserved steps: a request holds what it has produced.
    const int waitMs = g_options.inflateWaitMs > 0 ? g_options.inflateWaitMs : kDefaultInflateWaitMs;
    relay::CInflatedRequest body(g_budget);
    // A request on a session with an open database runs its statements: the
    // budget holds their room beside the body's until the request is done (a
    // request that reaches no engine holds only its body).
    if (g_sessionKey) {
        const int h = FirstHandle(request, length, nullptr);
        // A request the budget holds alone still runs alone.
        const size_t whole = g_budget.Limit();
        if (h != 0 && g_sessionKey(h) != 0 && whole > inflated)
            body.SetExtra(std::min(kStatementCopies * inflated, whole - inflated));
    }
    switch (body.Inflate(request, length, inflated,
                         relay::CInflateBudget::Clock::now() + std::chrono::milliseconds(waitMs))) {
    case relay::CInflatedRequest::Ok: break;
    case relay::CInflatedRequest::Busy:
        Log(1, "request of %d bytes (%zu inflated) refused: no room in the inflation budget", length, inflated);
        return RELAY_BUSY;
    case relay::CInflatedRequest::Corrupt:
        Log(1, "request of %d bytes refused: it does not decompress or is too large", length);
        return RELAY_FAILED;
    }
    PackReader r;
    r.Attach(body.Data(), body.Size());
    void* token = nullptr;
    if (requestId && *requestId && g_replayBegin && g_replayEnd) {
        const int h = PeekHandle(r);
        BYTE* cached = nullptr;
        int cachedLen = 0;
        if (h != 0)
            token = g_replayBegin(h, requestId, &cached, &cachedLen);
        if (cached) {
            g_replayEnd(token, nullptr, 0);
            reply->AdoptCompressed(cached, cachedLen);
            return RELAY_DONE;
        }
    }
    reply->Clear();
    // The wait and the login ticket hold for this request only.
    if (g_setLockWait)
        g_setLockWait(lockWaitMs);
    if (g_setTicket)
        g_setTicket(ticket);
    t_running.body = &body;
    Dispatch(r, *reply);
    EndRunning();
    if (g_setLockWait)
        g_setLockWait(0);
    if (g_setTicket)
        g_setTicket(nullptr);
    r.Empty();
    // A kept reply is replayed compressed.
    if (token && level == PACK_RAW)
        level = PACK_STORED;
    const bool ok = reply->Length() > 0 && (level == PACK_RAW || reply->Compress(level));
    if (token)
        g_replayEnd(token, ok ? reply->CompressedData() : nullptr, ok ? reply->CompressedLength() : 0);
    return ok ? RELAY_DONE : RELAY_FAILED;
}

}  // namespace

extern "C" {

int CallFunc(PackStream* reply, const BYTE* request, int length)
{
    return Run(reply, request, length, nullptr, PACK_STORED);
}

int CallFuncEx(PackStream* reply, const BYTE* request, int length, const char* requestId)
{
    return Run(reply, request, length, requestId, PACK_LEVEL_AUTO);
}

int CallFuncWait(PackStream* reply, const BYTE* request, int length, const char* requestId, int lockWaitMs)
{
    return Run(reply, request, length, requestId, PACK_LEVEL_AUTO, lockWaitMs);
}

int CallFuncLogin(PackStream* reply, const BYTE* request, int length, const char* requestId, int lockWaitMs,
                  const char* ticket, int stored)
{
    const int level = stored == 2 ? PACK_RAW : stored ? PACK_STORED
                                                      : PACK_LEVEL_AUTO;
    return Run(reply, request, length, requestId, level, lockWaitMs, ticket);
}

int RelayRequestKey(const BYTE* request, int length)
{
    if (!request || length <= 0 || !Bind() || !g_sessionKey)
        return 0;
    // Calls that never wait on the database (ending a transaction, the light
    // call that keeps a holder's session) take no share: a holder is never
    // queued behind the requests that wait for it.
    static const char* const kNeverWait[] = {"DBECommitTrans", "DBERollback", "DBEUnLock", "DBEDestoryDB",
                                             "DBEGetDebugMode", "DBESetDebugMode", "DBESetPresence", "DBEGetUseTransact",
                                             "DBEGetErrorCode", "DBEGetErrorInfo", "DBESetUserInfo", "DBEClose"};
    std::string name;
    const int h = FirstHandle(request, length, &name);
    bool waits = h != 0;
    for (const char* n : kNeverWait)
        waits = waits && name != n;
    return waits ? g_sessionKey(h) : 0;
}

void RelaySetClientAddress(const char* address)
{
    using AddressFn = void(const char*);
    if (Bind())
        if (auto* set = Bridge<AddressFn>("DBESetClientAddress"))
            set(address);
}

void ClearPackStream(PackStream* reply)
{
    if (reply)
        reply->Clear();
}

void RelayConfigure(const RelayOptions* options)
{
    if (!options)
        return;
    std::lock_guard<std::mutex> lk(g_bindLock);
    const int confined = g_options.confineOpens;
    g_options = *options;
    g_options.confineOpens |= confined;  // once confined, always
    if (g_bridge)
        ApplyOptions();
}

}  // extern "C"

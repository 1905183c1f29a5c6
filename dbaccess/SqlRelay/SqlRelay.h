// SqlRelay's exports: the dispatcher that runs a compressed packed request
// on SqlBridge and fills a compressed reply, the matching release of the
// reply's buffers, and the server's settings for it.
#pragma once

#include "MxExport.h"
#include "PackStream.h"

// Limits and logging a server installs before its first request.
struct RelayOptions
{
    int maxInflated;    // largest decompressed request in bytes (<= 0: 64 MiB)
    int idleSeconds;    // bridge sessions idle this long are destroyed (<= 0: never)
    int replayEntries;  // replies kept per session for resent request ids
    // Receives refusals and other events; error is 1 for errors. NULL: silent.
    void (*log)(int error, const char* text);
    // 1: requests come from the network, so opens are confined to the
    // gateway's own settings and data folders (SqlBridge's DBEConfineOpens).
    int confineOpens;
    // Inflated bytes all requests in flight may hold at once (<= 0: 512 MiB),
    // and how long a request waits for room in it before it is refused
    // (milliseconds, <= 0: 30 s). Zero-initialised members take the defaults.
    long long inflateBudget;
    int inflateWaitMs;
    // 1: confined PostgreSQL opens may run as a superuser or as a role that
    // may create roles (by default they are refused).
    int allowPrivilegedRole;
    // Sessions holding table locks that make no call this long lose them
    // with their open transaction (seconds, <= 0: only idleSeconds), and how
    // many lock calls may wait in the gateway at once (<= 0: none wait).
    int lockHolderSeconds;
    int lockWaiters;
    // 1: every lock call that has to wait is logged (SqlBridge's DBELogLockWaits).
    int logLockWaits;
    // Bounds on one statement of a client session (SqlBridge's
    // DBEConfigureBounds; <= 0: the defaults): its time (300 s), its wait
    // for a row lock on PostgreSQL (60 s), the largest text or blob it makes
    // on SQLite (64 MiB), and the SQLite engine's memory in all (1 GiB).
    int statementSeconds;
    int lockTimeoutSeconds;
    long long maxValueBytes;
    long long sqliteHeapBytes;
};

// Results of CallFunc and CallFuncEx.
enum : int {
    RELAY_FAILED = 0,  // no reply: the request does not decompress or is over a limit
    RELAY_DONE = 1,    // the reply is in the stream
    RELAY_BUSY = 2,    // refused for now: no room in the inflation budget in time
};

extern "C" {

// Runs every call of the request; returns RELAY_DONE when a compressed reply
// exists in reply (its buffers belong to SqlRelay: hand it to
// ClearPackStream). The request's inflated size is reserved in the
// inflation budget before it is inflated; RELAY_BUSY when that found no room.
// CallFunc is the in-process entry: its reply is stored, not deflated.
MX_API int CallFunc(PackStream* reply, const BYTE* request, int length);
// The database of the session a compressed request's first call names, as
// a number the bridge gives each database (0: none, or unknown), for the
// server's share of workers per database. Reads only the request's first bytes.
MX_API int RelayRequestKey(const BYTE* request, int length);
// The same, answering a resent request id from the session's replay cache
// instead of running the request again. id may be NULL or empty.
MX_API int CallFuncEx(PackStream* reply, const BYTE* request, int length, const char* requestId);
// The same, a busy DBELock of the request waiting up to lockWaitMs for its
// names (queued behind earlier waiters) before it is refused as without it.
MX_API int CallFuncWait(PackStream* reply, const BYTE* request, int length, const char* requestId, int lockWaitMs);
// The same under the operator's login ticket (the "X-Mx-Login" header; NULL
// or empty: none), which a confined gateway checks for every call that does
// not run before a login. stored: 1, the reply is stored, not deflated;
// 2 (the in-process road), it is left uncompressed in reply's data
// (Data/Length, CompressedLength 0), which the caller reads in place.
MX_API int CallFuncLogin(PackStream* reply, const BYTE* request, int length, const char* requestId, int lockWaitMs,
                         const char* ticket, int stored);
// The client address of the requests the calling thread runs next (NULL or
// empty: not known), for the bridge's bounds per address.
MX_API void RelaySetClientAddress(const char* address);
MX_API void ClearPackStream(PackStream* reply);
MX_API void RelayConfigure(const RelayOptions* options);

}  // extern "C"

// SqlBridge's exports: plain functions named DBE + the connection method,
// each taking the caller's session handle by pointer and forwarding to the
// session's local engine object. The relay dispatcher reaches them through
// its typed table by name; server-side code (maintenance, the gateway
// server) also calls the functions marked "server side", which are never
// callable from the wire.
#pragma once

#include "MxExport.h"
#include "PackNative.h"

struct tagVARIANT;

extern "C" {

// Sessions.
MX_API int DBECreateDB(int* h);
MX_API int DBEDestoryDB(int* h);
MX_API void DBESetUserInfo(int* h, const char* info);
MX_API int DBEGetUseTransact(int* h);
MX_API int DBEGetDebugMode(int* h);
// Records tag (a registered module session's machine tag) as present on
// session h, the client promising a call of the session every everyMs
// milliseconds; 1 when recorded. It marks the session as heard, not as used,
// so that it never keeps an idle session from its time-out.
MX_API int DBESetPresence(int* h, const char* tag, int everyMs);
// The machine tags of the sessions whose clients are present (their last
// call or presence within two of their intervals and 5 s), each followed by
// a line break, into out (65536 bytes); their number, or -1.
MX_API int DBEPresentSessions(int* h, char* out);
MX_API void DBESetDebugMode(int* h, int mode);
MX_API int DBEOpen(int* h, const char* db, const char* user, const char* pwd, const char* options);
MX_API int DBEClose(int* h);
MX_API int DBEGetErrorCode(int* h);
MX_API const char* DBEGetErrorInfo(int* h);

// Writes.
MX_API int DBEAddNew(int* h, const char* table, PackVariantList* values);
MX_API int DBEAddNewSkipID(int* h, const char* table, PackVariantList* values);
// A row numbered from a counter row, counter and row in one call (see
// localsql::CSQLDB::AddNewCounted); *newId gets the row's id.
MX_API int DBEAddNewCounted(int* h, const char* table, PackVariantList* values, const char* counterTable,
                            const char* counterColumn, const char* counterWhere, int* newId);
MX_API int DBEDelete(int* h, const char* table, const char* where);
MX_API int DBEEdit(int* h, const char* table, const char* where, PackVariantList* values, PackTextList* fields);
MX_API int DBEEditBySQL(int* h, const char* table, const char* where, const char* assignments);
MX_API int DBEExecuteSQL(int* h, const char* sql);
MX_API void DBEBeginTrans(int* h, const char* name);
MX_API int DBESkipFreedPageWipe(int* h);
// The planner's statistics of the space-separated tables gathered where
// they lag, their dead rows vacuumed (see localsql::CSQLDB::RefreshStatistics).
MX_API int DBERefreshStatistics(int* h, const char* tables);
MX_API int DBECommitTrans(int* h, const char* name);
MX_API void DBERollback(int* h);

// Queries; results stay with the session's engine until released.
MX_API int DBEGetDataA(int* h, const char* sql, PackTable* table);
MX_API int DBEGetDataB(int* h, const char* sql, PackTable* table);
MX_API int DBEGetDataWithTitle(int* h, const char* sql, PackTable* table);
MX_API int DBEGetDataC(int* h, const char* sql, PackTable* table, int* inout, int a, int b);
MX_API int DBEGetDataD(int* h, const char* sql, PackBinTable* table);
MX_API int DBEGetLineDataA(int* h, const char* sql, PackTable* table);
MX_API int DBEGetLineDataB(int* h, const char* sql, PackTable* table);
MX_API int DBEGetTableInfo(int* h, PackTable* table);
MX_API int DBEGetTableSQL(int* h, const char* table, char* out65536);
MX_API int DBEGetFieldInfo(int* h, const char* tableOrSelect, PackTable* names, PackIntArray* types,
                           PackIntArray* widths, PackIntArray* attr2, PackIntArray* attr3, PackTable* texts);
MX_API void DBEReleaseBufferA(int* h, PackTable* table);
MX_API void DBEReleaseBufferB(int* h, PackTable* table);
MX_API void DBEReleaseBufferC(int* h, PackBinTable* table);
MX_API void DBEReleaseFieldInfo(int* h, PackTable* names, PackIntArray* types, PackIntArray* widths,
                                PackIntArray* attr2, PackIntArray* attr3, PackTable* texts);

// Table locks (names separated by spaces; mode 1 shared, else exclusive).
// Names follow sqldialect::LockName: without ASCII letter case, cut at 127
// bytes, the same rule as LocalSql's in-process locks.
MX_API int DBELock(int* h, const char* names, int mode, int reserved);
MX_API int DBEUnLock(int* h, const char* names, int mode);

// A function of an allow-listed server-side library, within an open session.
MX_API const char* DBECallDllFunc(int* h, const char* dll, const char* function, const char* param);

// Operator logins (GatewayLogin.h has the LOGIN_ results and lists). A
// ticket is 64 hex digits: the request's "X-Mx-Login" header carries it and
// the gateway checks it against the shared block. The tickets' out texts
// are "<ticket>;<lUserId>".
// The pre-login lists of the session's open database (never a hash).
MX_API int DBELoginList(int* h, int what, int set, PackTable* table);
MX_API void DBEReleaseLoginList(int* h, PackTable* table);
// Checks the typed password of userId for set against the Users row of the
// session's database (see LoginCheck) and issues a ticket.
MX_API int DBELogin(int* h, int set, int userId, const char* typed, char* out65536);
// A one-time token (kLoginTokenSeconds) for the request's ticket, which a
// program started by the holder turns into a ticket of its own.
MX_API int DBELoginHandOver(int* h, char* out65536);
MX_API int DBELoginToken(int* h, const char* token, char* out65536);
// Ends the request's ticket.
MX_API int DBELogout(int* h);
// Replaces an operator's password in the session's database: with the old
// one, or on a ticket of Admin or of a supervisor of all the operator's sets.
MX_API int DBELoginPassword(int* h, int userId, const char* oldTyped, const char* newTyped);
// Sets another operator's password in the session's database without the
// old one (a new operator, a reset): on a ticket of Admin or of a supervisor
// of all the operator's sets; on a confined gateway's first start, and in
// process, unchecked.
MX_API int DBELoginSetPassword(int* h, int userId, const char* typed);
// Copies operator userId's stored password from the settings database open
// on session hSettings into the Users row of the year database open on
// session h (a new set's supervisor chosen among the operators): on a ticket
// of Admin or of a supervisor of that year's set; unchecked where
// DBELoginSetPassword is. The hash never leaves the gateway.
MX_API int DBELoginCopyPassword(int* h, int hSettings, int userId);
// A rights call (RIGHTS_ codes of GatewayLogin.h) with its fields as texts:
// the only write of the rows the login trusts (operators, rights per set,
// account-set codes), checked against the request's ticket by the bridge's
// one table, run in the session's transaction; *newId the row it made. A
// RIGHTS_ result. On a confined gateway's first start, and in process,
// unchecked.
MX_API int DBERightsWrite(int* h, int call, PackTextList* fields, int* newId);

// ---- server side only ----
// The ticket the calling thread's request carries (NULL or empty: none);
// the relay sets it for each request.
MX_API void DBESetLoginTicket(const char* ticket);
// The client address of the calling thread's request (NULL or empty: not
// known), which the bounds per address go by; the gateway sets it for each
// request.
MX_API void DBESetClientAddress(const char* address);
// 1 when a call other than the pre-login ones may run on session h under
// the request's ticket (see the dispatch table's pre-login column); a
// refusal is logged with the call's name. Unconfined bridges admit all.
MX_API int DBEAdmit(int h, const char* call);
MX_API int DBEGetConnCount();
MX_API int DBELockEng();
MX_API int DBEUnLockEng();
MX_API void DBEForceUnLock(const char* names);
// Idle time after which a session is destroyed with its locks (<= 0:
// never; every session call and lock call sweeps, at most once a second)
// and the number of replies kept per session for resent requests.
MX_API void DBEConfigure(int idleSeconds, int replayEntries);
// Sessions that hold table locks and make no call for holderSeconds are
// destroyed like idle ones (their locks freed, an open transaction rolled
// back; <= 0: only SessionIdle applies), and at most maxWaiters lock calls
// wait in the bridge at once (DBESetLockWait).
MX_API void DBEConfigureLocks(int holderSeconds, int maxWaiters);
// 1: each lock call that has to wait in the queue is logged, with its names
// and the number of calls then waiting, through the log DBEConfineOpens was
// given (an administrator's view of which tables the workstations wait on).
MX_API void DBELogLockWaits(int on);
// Bounds on one statement of every confined session opened later (<= 0:
// none): its time in seconds, how long it may wait for a row lock
// (PostgreSQL) and the largest text or blob it may make (SQLite); and the
// memory the SQLite engine may take in this process (heapBytes). A statement
// past a bound fails with its error; the session stays usable.
MX_API void DBEConfigureBounds(int statementSeconds, int lockWaitSeconds, long long maxValueBytes, long long heapBytes);
// The room query results of this process may take (see localsql's
// SetResultRoom): a result that take refuses fails with its error.
MX_API void DBEConfigureResultRoom(bool (*take)(size_t bytes));
// A number for the database session h opened (the same for every session
// on it; 0: none or no such session), by which the server gives one
// database's requests a share of its workers. It marks nothing as used.
MX_API int DBESessionKey(int h);
// How long a DBELock of the calling thread's current request may wait for
// busy names, queued first come first served behind earlier waiters, before
// it is refused as without a wait (milliseconds, <= 0: no wait). The relay
// sets it for each request from what its client asked.
MX_API void DBESetLockWait(int ms);
// Confines every later open to the gateway's own settings: the engine, the
// server and its login, and the folders of the databases come from the
// gateway's registry key; a database name must be an account-set name and a
// client's ODBC_PATH must resolve inside the data folders ("MqZwZt",
// "Backup"); a client's SERVER is ignored. A refused open answers -2 with
// the reason as its error text and is logged through log (may be NULL).
// Network servers call this before their first request; it cannot be
// undone. Without it (the relay loaded in a program's own process) callers
// are the server's own code and open what they name.
MX_API void DBEConfineOpens(void (*log)(int error, const char* text));
// Whether confined PostgreSQL opens may run as a superuser or a role that
// may create roles (default 0: such an open is refused with the reason).
MX_API void DBEAllowPrivilegedRole(int allow);
// Replay of resent requests: Begin serialises requests of one session and
// returns a token (NULL for an unknown session); when the id was answered
// before, *cached/*cachedLen hold a malloc copy of that reply. End stores
// the new reply (data may be NULL) and releases the token.
MX_API void* DBEReplayBegin(int h, const char* requestId, BYTE** cached, int* cachedLen);
MX_API void DBEReplayEnd(void* token, const BYTE* reply, int replyLen);

}  // extern "C"

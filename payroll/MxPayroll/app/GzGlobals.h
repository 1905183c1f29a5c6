// The process state of the payroll program: the one payroll database object,
// the wage set, the ledger account set and session, the business period and
// the folders, set up by CGzGlobals and shared by every payroll window.
#pragma once

#include <string>

#include "CString.h"
#include "MqGzDB.h"
#include "MxWinTypes.h"
#include "MxWinUser.h"
#include "RegisteInfo.h"

class CWnd;

// The payroll's module number in the rights catalogue and the session rows.
inline constexpr LONG kGzModuleId = 11;

extern CMqGzDB* g_pGzDB;
extern LONG g_lWageSetId;      // -1: no wage set open
extern LONG g_lErpAccountId;   // the ledger account set of the login, -1 before it
extern LONG g_lUserId;         // the payroll's own operator id: stays -1 (the ledger login's operators)
extern int g_nYear, g_nMonth;  // the business period
extern int g_nSysYear, g_nSysMonth, g_nSysDay;
extern char g_lpszRootPath[260];    // the installation folder (parent of the program folder)
extern char g_lpszSetDBFile[260];   // root folder + "\MqZwSet.db"
extern char g_lpszAccPath[260];     // the ledger account set's folder, with a trailing backslash
extern char g_lpszSetDBId[300];     // id of the settings database in g_pGzDB
extern char g_lpszDataDBId[300];    // id of the wage set's data database ("" before one is open)
extern CString g_strDBKind;         // the database kind of the login library
extern CString g_strDataTable;      // "GzData<wage set id>" of the open wage set
extern CRegisteInfo g_RegisteInfo;  // the payroll's module session

// The payroll's one write lock: the tables of a write (blank-separated)
// exclusive on g_pGzDB's current connection, the operator asked whether to
// wait while another holds them, released when the guard ends.
class CGzWriteLock
{
public:
    explicit CGzWriteLock(const char* tables)
        : m_lock(g_pGzDB, tables ? tables : "", CGzDBLock::kExclusive, CGzDBLock::kAskToWait)
    {
    }
    explicit CGzWriteLock(const CString& tables) : CGzWriteLock(tables.GetString()) {}
    explicit CGzWriteLock(const std::string& tables) : CGzWriteLock(tables.c_str()) {}
    bool Held() const { return m_lock.Held(); }

private:
    CGzDBLock m_lock;
};
extern HWND g_hMainWnd;  // the main window, NULL before it exists

// Sets up the process state (the business period and today from the local
// clock, the folders) and frees it again; its end closes the settings
// database and deletes g_pGzDB.
class CGzGlobals
{
public:
    CGzGlobals();
    ~CGzGlobals();
    CGzGlobals(const CGzGlobals&) = delete;
    CGzGlobals& operator=(const CGzGlobals&) = delete;
};

// The one instance while the program runs (NULL before and after).
extern CGzGlobals* g_pGzGlobals;

// The section of the open wage set's own settings in the program's INI
// file: "GZT<wage set id>".
CString GzWageSetSection();

// The login operator's name (the ledger operator of the session), "" when it
// could not be read; printed after "制表:".
CString GzOperatorName();

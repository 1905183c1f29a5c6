// One transaction of a multi-statement write on a connection of the finance
// database object: every statement (read or write) is checked, the first
// failure wins (later statements are not run and its error text is kept),
// the commit is explicit and the destructor rolls back what was not
// committed. A test seam makes the k-th statement of every transaction fail,
// so a test can show that a fault at any point leaves nothing behind.
#pragma once

#include <string>
#include <vector>

#include "CString.h"
#include "MxExport.h"
#include "MxWinTypes.h"

class CMqCwDB;
class CSQLDB;

// One result table: rows of cells, a NULL cell as "".
using CMqCwRows = std::vector<std::vector<std::string>>;
// Appends the rows of a result buffer (count rows of cols cells, as GetData
// hands them) to rows.
MX_API void MqCwAppendRows(char** cells, int cols, int count, CMqCwRows& rows);

class MX_API CMqCwTrans
{
public:
    // Begins on the query connection of pDB (its override, else the current
    // database's); Started() and Ok() are false without one.
    explicit CMqCwTrans(CMqCwDB* pDB, const char* lpszName = "MqCwTrans");
    // Begins on the connection of the database of pDB's list with that id,
    // whichever database is current.
    CMqCwTrans(CMqCwDB* pDB, const char* lpszDatabase, const char* lpszName);
    // Begins on that connection (another database object's, the payroll's).
    struct OnConnection
    {
        CSQLDB* pConn;
    };
    CMqCwTrans(OnConnection conn, const char* lpszName);
    ~CMqCwTrans();
    CMqCwTrans(const CMqCwTrans&) = delete;
    CMqCwTrans& operator=(const CMqCwTrans&) = delete;

    // The transaction began (it may have failed since).
    bool Started() const { return m_pConn != nullptr; }
    // Every statement so far succeeded.
    bool Ok() const { return m_bOk; }
    // The connection the transaction runs on (null when it did not begin),
    // for a gateway call that must write inside it.
    CSQLDB* Connection() const { return m_pConn; }
    // A read or a check of the caller failed; lpszError, when given, is the
    // text reported if this is the first failure.
    void Fail(const char* lpszError = nullptr);

    // Runs one SQL text on the transaction's connection (a batch is one
    // text, each statement ending with ";\r\n"); false when it or an earlier
    // step failed.
    bool Exec(const char* sql);
    bool Exec(const CString& sql) { return Exec(sql.GetString()); }
    bool Exec(const std::string& sql) { return Exec(sql.c_str()); }
    // Runs a query; rows empty when nothing matched or it failed.
    bool Query(const char* sql, CMqCwRows& rows);
    bool Query(const CString& sql, CMqCwRows& rows) { return Query(sql.GetString(), rows); }
    // The first cell of a query as a number; found false without a row or
    // with a NULL cell.
    bool QueryLong(const char* sql, LONG& value, bool& found);
    bool QueryLong(const CString& sql, LONG& value, bool& found) { return QueryLong(sql.GetString(), value, found); }
    // Takes the result code (0 success) of a statement the caller ran on
    // the same connection (a typed record operation): checked and counted
    // as one of the transaction's statements.
    bool Check(int rc);

    // Commits when every step succeeded, else rolls back; true when the work
    // is stored. The commit counts as a statement for the seam.
    bool Commit();
    // Rolls back now (before the caller tells the user, say); nothing more
    // runs in it.
    void Rollback();

    // The first failure's engine text ("" when the engine gave none or the
    // caller failed without one) and result code.
    const CString& Error() const { return m_sError; }
    CString ErrorOr(const char* lpszFallback) const;
    int ErrorCode() const { return m_nError; }

    // The statements in order in one transaction, stopping at the first
    // failure; true when all of them are stored.
    static bool Run(CMqCwDB* pDB, const char* lpszName, const std::vector<CString>& statements);

    // Test seam: the k-th statement (1-based, the commit counted) of every
    // transaction fails after it ran, as a failing engine call would, without
    // an engine text; 0 turns it off. Statements() tells how many the last
    // transaction ran.
    static void FailStatement(int k);
    static int Statements();

private:
    bool Counted(int rc);
    void Failed(int rc, const char* lpszError);

    CSQLDB* m_pConn = nullptr;
    std::string m_sName;
    CString m_sError;
    int m_nError = 0;
    bool m_bOk = false;
    bool m_bOpen = false;
};

// One transaction of a voucher write on the account-set connection: every
// statement (read or write) goes through it and is checked, the first failure
// makes the rest no-ops, and nothing stays unless Commit succeeds. A test
// seam makes the k-th statement fail after it ran, to show that a fault at
// any point leaves the database as it was.
#pragma once

#include <string>
#include <vector>

#include "CString.h"
#include "MxExport.h"
#include "MxWinTypes.h"

class CMqCwDB;
class CSQLDB;

// One result table: rows of cells, a NULL cell as "".
using CCertificRows = std::vector<std::vector<std::string>>;

class MX_API CCertificTrans
{
public:
    // Begins on the current database of pDB (selected by the caller); Ok()
    // is false without one.
    explicit CCertificTrans(CMqCwDB* pDB);
    ~CCertificTrans();
    CCertificTrans(const CCertificTrans&) = delete;
    CCertificTrans& operator=(const CCertificTrans&) = delete;

    bool Ok() const { return m_bOk; }
    void Fail() { m_bOk = false; }
    // Runs one SQL text (a batch ends each statement with ";\r\n").
    bool Exec(const CString& sql);
    // Runs a query; rows empty when nothing matched.
    bool Query(const CString& sql, CCertificRows& rows);
    // The first cell of a query as a number; found false without a row or
    // with a NULL cell.
    bool QueryLong(const CString& sql, LONG& value, bool& found);
    // Commits when every step succeeded, else rolls back; true when stored.
    bool Commit();

    // Test seam: the k-th statement (1-based, Commit counted) of every
    // transaction fails after it ran; 0 turns it off. Statements() tells how
    // many the last transaction ran.
    static void FailStatement(int k);
    static int Statements();

private:
    bool Counted(int rc);

    CMqCwDB* m_pDB = nullptr;
    CSQLDB* m_pConn = nullptr;
    bool m_bOk = false;
    bool m_bOpen = false;
};

// One transaction of an opening-balance command on the account-set
// connection: every statement's result is checked, the first failure makes
// the rest no-ops, and nothing of it stays unless Commit succeeds. The
// destructor rolls back a transaction that was not committed.
#pragma once

#include "CString.h"
#include "MxExport.h"
#include "MxWinTypes.h"

class CSQLDB;

namespace mx::opening {

class MX_API COpeningTrans
{
public:
    // Selects the account-set database and begins; Ok() is false when
    // either fails.
    COpeningTrans();
    ~COpeningTrans();
    COpeningTrans(const COpeningTrans&) = delete;
    COpeningTrans& operator=(const COpeningTrans&) = delete;

    bool Ok() const { return m_bOk; }
    // Marks the transaction failed (a read or a check of the caller failed).
    void Fail() { m_bOk = false; }
    // Runs one SQL text (a batch is one text, each statement ending
    // with ';' and a line end); false, and the transaction failed, when it fails or an earlier
    // step failed.
    bool Exec(const CString& sql);
    bool Exec(const char* sql);
    // Takes a result code of the caller's own write (0 success).
    bool Check(int rc)
    {
        if (rc != 0)
            m_bOk = false;
        return m_bOk;
    }
    // Commits when every step succeeded, else rolls back; true when the
    // work is stored.
    bool Commit();

private:
    CSQLDB* m_pDb = nullptr;
    bool m_bOk = false;
    bool m_bOpen = false;
};

// Makes the account-set database current; false when there is none or it
// is not open.
MX_API bool SelectAccountSet();

// A number for SQL in the C locale with six decimals ("%lf").
MX_API CString SqlNumber(double v);

}  // namespace mx::opening

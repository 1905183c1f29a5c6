// CSQLDB on the local engines. Placeholder bodies: every method fails until
// the engines are wired in.
#include "LocalSql.h"

namespace localsql {

struct CSQLDB::Impl {};

CSQLDB::CSQLDB() : m_pImpl(new Impl) {}
CSQLDB::~CSQLDB() { delete m_pImpl; }

int CSQLDB::Open(const char*, const char*, const char*, const char*) { return LSQL_E_OPEN; }
int CSQLDB::Close() { return 0; }
int CSQLDB::GetErrorCode() { return LSQL_E_NOTOPEN; }
const char* CSQLDB::GetErrorInfo() { return ""; }
int CSQLDB::GetUseTransact() { return 0; }
int CSQLDB::GetDebugMode() { return 0; }
void CSQLDB::SetDebugMode(int) {}
void CSQLDB::SetUserInfo(const char*) {}
void CSQLDB::SetRetryOpenFunc(void*) {}
void CSQLDB::SetRetryConnectFunc(void*) {}
void CSQLDB::SetRetryLockFunc(void*) {}
void CSQLDB::SetUrl(const char*) {}
const char* CSQLDB::GetUrl() { return ""; }
void CSQLDB::SetProxyInfo(const char*) {}
const char* CSQLDB::CallDllFunc(const char*, const char*, const char*) { return ""; }
int CSQLDB::Lock(const char*, int, int) { return 0; }
int CSQLDB::UnLock(const char*, int) { return 0; }
int CSQLDB::AddNew(const char*, const tagVARIANT**, int) { return LSQL_E_NOTOPEN; }
int CSQLDB::AddNewSkipID(const char*, const tagVARIANT**, int) { return LSQL_E_NOTOPEN; }
int CSQLDB::Delete(const char*, const char*) { return LSQL_E_NOTOPEN; }
int CSQLDB::Edit(const char*, const char*, const tagVARIANT**, const char**, int) { return LSQL_E_NOTOPEN; }
int CSQLDB::EditBySQL(const char*, const char*, const char*) { return LSQL_E_NOTOPEN; }
int CSQLDB::ExecuteSQL(const char*) { return LSQL_E_NOTOPEN; }
void CSQLDB::BeginTrans(const char*) {}
int CSQLDB::CommitTrans(const char*) { return LSQL_E_NOTOPEN; }
void CSQLDB::Rollback() {}
int CSQLDB::GetData(const char*, char**& cells, int& cols, int& rows)
{
    cells = nullptr;
    cols = rows = 0;
    return LSQL_E_NOTOPEN;
}
int CSQLDB::GetData(const char*, tagVARIANT**& cells, int& cols, int& rows)
{
    cells = nullptr;
    cols = rows = 0;
    return LSQL_E_NOTOPEN;
}
int CSQLDB::GetData(const char*, char**& cells, int& cols, int& rows, int& total, int, int)
{
    cells = nullptr;
    cols = rows = total = 0;
    return LSQL_E_NOTOPEN;
}
int CSQLDB::GetData(const char*, char**& cells, int& cols, int& rows, int*& binaryCols, int& binaryCount)
{
    cells = nullptr;
    binaryCols = nullptr;
    cols = rows = binaryCount = 0;
    return LSQL_E_NOTOPEN;
}
int CSQLDB::GetDataWithTitle(const char*, char**& cells, int& cols, int& rows)
{
    cells = nullptr;
    cols = rows = 0;
    return LSQL_E_NOTOPEN;
}
int CSQLDB::GetLineData(const char*, char**& values, int& count)
{
    values = nullptr;
    count = 0;
    return LSQL_E_NOTOPEN;
}
int CSQLDB::GetLineData(const char*, tagVARIANT**& values, int& count)
{
    values = nullptr;
    count = 0;
    return LSQL_E_NOTOPEN;
}
int CSQLDB::GetTableInfo(char**& names, int& count)
{
    names = nullptr;
    count = 0;
    return LSQL_E_NOTOPEN;
}
int CSQLDB::GetTableSQL(const char*, char* out)
{
    if (out)
        out[0] = '\0';
    return LSQL_E_NOTOPEN;
}
int CSQLDB::GetFieldInfo(const char*, tag_DB_FIELD_INFO*& fields, int& count)
{
    fields = nullptr;
    count = 0;
    return LSQL_E_NOTOPEN;
}
void CSQLDB::ReleaseBuffer(char**&, int, int) {}
void CSQLDB::ReleaseBuffer(tagVARIANT**&, int, int) {}
void CSQLDB::ReleaseBuffer(char**&, int, int, int*&, int) {}
int CSQLDB::ReleaseFieldInfo(tag_DB_FIELD_INFO*& fields, int)
{
    fields = nullptr;
    return 0;
}

}  // namespace localsql

// The base-data cache of CGetData: one copy per row of eleven tables, read
// through the finance layer's typed records and freed table by table. One
// loader serves every table; the voucher types are kept as texts.
#include <new>

#include "GetData.h"
#include "MqCwDB.h"
#include "MxbaseGlobals.h"

// The cache arrays hold untyped pointers to heap copies that CopyRows makes with new. An array
// does not know its record type, so rows must be deleted through the Destroy method of the same
// table, which names the type. All the arrays are static and shared by every caller, so a reload
// invalidates the record pointers taken from that table before.
CPtrArray CGetData::m_cpaCodeInfoTable;
CPtrArray CGetData::m_cpaCyrencyInfoTable;
CPtrArray CGetData::m_cpaUsersInfoTable;
// A single record instead of an array; null while no header row is loaded, so readers must test
// it.
_zAccountMInfo* CGetData::m_pzAccountMInfo = nullptr;
CPtrArray CGetData::m_cpaProjItemsTable;
CPtrArray CGetData::m_cpaEnterTable;
CPtrArray CGetData::m_cpaEnterClassTable;
CPtrArray CGetData::m_cpaDeptTable;
CPtrArray CGetData::m_cpaPersonTable;
CPtrArray CGetData::m_cpaSettleTable;
// Index i in this array and in m_csaSignNameTable is the same Sign row; the two are only filled
// and cleared together.
CStringArray CGetData::m_csaSignTable;
CStringArray CGetData::m_csaSignNameTable;
// Two codes "A" and "B" give "A", line feed, "B", line feed: the last code has its line feed too.
CString CGetData::m_csAllSigns;

namespace {

// The smallest grow step of a table's array: 10 rows use a step of 64, 500 rows a step of 500.
constexpr int kGrowBy = 64;

// The GetInfo methods are overloaded (one record by id, or rows by condition). Naming Rec
// explicitly at the call fixes this pointer type, and with it the overload that is taken.
template <class Rec>
using ReadFn = int (CMqCwDB::*)(Rec**&, LONG&, const char*);
using ReleaseFn = int (CMqCwDB::*)();

// Rec must be the type the rows were created with, since the array stores plain pointers and
// delete needs the real type.
template <class Rec>
int FreeRows(CPtrArray& rows)
{
    for (int i = 0; i < rows.GetSize(); ++i)
        delete static_cast<Rec*>(rows[i]);
    // Emptying the array right after the deletes leaves no dangling pointers, so freeing an
    // already empty table does nothing.
    rows.RemoveAll();
    return 1;
}

// Reads the rows meeting where on db's current database and appends a copy
// of each; the layer's buffers of the table are released afterwards.
template <class Rec>
int CopyRows(CMqCwDB* db, CPtrArray& rows, ReadFn<Rec> read, ReleaseFn release, const char* where)
{
    // The old rows go first, so that a null db or a failed read leaves an empty table and not the
    // rows of an earlier load.
    FreeRows<Rec>(rows);
    if (!db)
        return 0;
    Rec** records = nullptr;
    LONG count = 0;
    // The layer reports success as 0. The release below runs after a failed read as well.
    if ((db->*read)(records, count, where) == 0 && records) {
        // The size stays 0 and only the grow step is set, so the appends below need not reallocate
        // time after time in a large table.
        rows.SetSize(0, count > kGrowBy ? count : kGrowBy);
        // Null entries are skipped, so the array may hold fewer than count rows. Each row has to
        // be copied because the layer's buffers are released straight after the loop.
        for (LONG i = 0; i < count; ++i)
            if (records[i])
                rows.Add(new Rec(*records[i]));
    }
    (db->*release)();
    // An empty table and a failed read both give 0; the result only says whether there are rows.
    return rows.IsEmpty() ? 0 : 1;
}

// The same from the named database, made current first.
template <class Rec>
int LoadRows(const char* dbName, CPtrArray& rows, ReadFn<Rec> read, ReleaseFn release, const char* where)
{
    // CopyRows frees too, but it is not reached when the selection below fails, and the table must
    // be empty then as well.
    FreeRows<Rec>(rows);
    if (!g_pDB || !dbName || !g_pDB->DBSelect(dbName))
        return 0;
    // The named database stays current after the load; nothing here selects the previous one
    // again.
    return CopyRows<Rec>(g_pDB, rows, read, release, where);
}

}  // namespace

// ---- loads ------------------------------------------------------------------

int CGetData::LoadCODEINFOMemoryMapTable(const char* dbName)
{
    // The condition text carries its own ORDER BY, so the array ends up in code order without a
    // sort here.
    return LoadRows<_CodeInfo>(dbName, m_cpaCodeInfoTable, &CMqCwDB::Code_GetInfo, &CMqCwDB::Code_ReleaseAllBuffer,
                               "lId > 0 ORDER BY sCode");
}

int CGetData::LoadCODEINFOMemoryMapTable(CMqCwDB* db)
{
    // Fills the same shared array as the load by name, so whichever load ran last determines its
    // contents.
    return CopyRows<_CodeInfo>(db, m_cpaCodeInfoTable, &CMqCwDB::Code_GetInfo, &CMqCwDB::Code_ReleaseAllBuffer,
                               "lId > 0 ORDER BY sCode");
}

int CGetData::LoadCYRENCYINFOMemoryMapTable(const char* dbName)
{
    return LoadRows<_CyrencyInfo>(dbName, m_cpaCyrencyInfoTable, &CMqCwDB::Cyrency_GetInfo,
                                  &CMqCwDB::Cyrency_ReleaseAllBuffer, nullptr);
}

int CGetData::LoadUSERSINFOMemoryMapTable(const char* dbName)
{
    return LoadRows<_UsersInfo>(dbName, m_cpaUsersInfoTable, &CMqCwDB::Users_GetInfo, &CMqCwDB::Users_ReleaseAllBuffer,
                                nullptr);
}

int CGetData::LoadzAccountMMemoryMapTable(const char* dbName)
{
    // Done before the read, so the pointer is already null if no row arrives.
    DestroyzAccountMMemoryMapTable();
    CPtrArray rows;
    LoadRows<_zAccountMInfo>(dbName, rows, &CMqCwDB::zAccountM_GetInfo, &CMqCwDB::zAccountM_ReleaseAllBuffer,
                             nullptr);
    if (rows.IsEmpty())
        return 0;
    // The first record changes owner: RemoveAt takes its pointer out of the array without deleting
    // it, and FreeRows then deletes only the others. Of three rows, row 0 is kept and two are
    // deleted. Without the RemoveAt the kept record would be freed as well.
    m_pzAccountMInfo = static_cast<_zAccountMInfo*>(rows[0]);
    rows.RemoveAt(0);
    FreeRows<_zAccountMInfo>(rows);
    return 1;
}

int CGetData::LoadProjItemsMemoryMapTable(const char* dbName)
{
    return LoadRows<_ProjItemsInfo>(dbName, m_cpaProjItemsTable, &CMqCwDB::ProjItems_GetInfo,
                                    &CMqCwDB::ProjItems_ReleaseAllBuffer, nullptr);
}

int CGetData::LoadEnterMemoryMapTable(const char* dbName)
{
    return LoadRows<_EnterInfo>(dbName, m_cpaEnterTable, &CMqCwDB::Enter_GetInfo, &CMqCwDB::Enter_ReleaseAllBuffer,
                                nullptr);
}

int CGetData::LoadEnterClassMemoryMapTable(const char* dbName)
{
    return LoadRows<_EnterClassInfo>(dbName, m_cpaEnterClassTable, &CMqCwDB::EnterClass_GetInfo,
                                     &CMqCwDB::EnterClass_ReleaseAllBuffer, nullptr);
}

int CGetData::LoadDeptMemoryMapTable(const char* dbName)
{
    return LoadRows<_DeptInfo>(dbName, m_cpaDeptTable, &CMqCwDB::Dept_GetInfo, &CMqCwDB::Dept_ReleaseAllBuffer,
                               "lId > 0 ORDER BY sDeptId");
}

int CGetData::LoadDeptMemoryMapTable(CMqCwDB* db)
{
    return CopyRows<_DeptInfo>(db, m_cpaDeptTable, &CMqCwDB::Dept_GetInfo, &CMqCwDB::Dept_ReleaseAllBuffer,
                               "lId > 0 ORDER BY sDeptId");
}

int CGetData::LoadPersonMemoryMapTable(const char* dbName)
{
    return LoadRows<_PersonInfo>(dbName, m_cpaPersonTable, &CMqCwDB::Person_GetInfo,
                                 &CMqCwDB::Person_ReleaseAllBuffer, "lId > 0 ORDER BY sPersonId");
}

int CGetData::LoadSettleMemoryMapTable(const char* dbName)
{
    return LoadRows<_SettleInfo>(dbName, m_cpaSettleTable, &CMqCwDB::Settle_GetInfo,
                                 &CMqCwDB::Settle_ReleaseAllBuffer, nullptr);
}

int CGetData::LoadSignMemoryMapTable(const char* dbName)
{
    // The loop below appends, so without this a second load would list every code twice.
    DestroySignMemoryMapTable();
    CPtrArray rows;
    LoadRows<_SignInfo>(dbName, rows, &CMqCwDB::Sign_GetInfo, &CMqCwDB::Sign_ReleaseAllBuffer, nullptr);
    // The records serve only as a source here: their texts are copied into the string arrays, and
    // the temporary rows are freed after the loop.
    for (int i = 0; i < rows.GetSize(); ++i) {
        const auto* s = static_cast<const _SignInfo*>(rows[i]);
        m_csaSignTable.Add(s->sSign);
        m_csaSignNameTable.Add(s->sSignName);
        m_csAllSigns += s->sSign;
        m_csAllSigns += '\n';
    }
    FreeRows<_SignInfo>(rows);
    return m_csaSignTable.IsEmpty() ? 0 : 1;
}

int CGetData::LoadAllMemoryMapTable(const char* dbName)
{
    // Each load selects the database itself and its result is ignored, so one table that fails or
    // is empty does not keep the others from loading.
    LoadCODEINFOMemoryMapTable(dbName);
    LoadCYRENCYINFOMemoryMapTable(dbName);
    LoadUSERSINFOMemoryMapTable(dbName);
    LoadzAccountMMemoryMapTable(dbName);
    LoadProjItemsMemoryMapTable(dbName);
    LoadEnterMemoryMapTable(dbName);
    LoadEnterClassMemoryMapTable(dbName);
    LoadDeptMemoryMapTable(dbName);
    LoadPersonMemoryMapTable(dbName);
    LoadSettleMemoryMapTable(dbName);
    LoadSignMemoryMapTable(dbName);
    return 1;
}

// ---- frees ------------------------------------------------------------------

int CGetData::DestroyCODEINFOMemoryMapTable() { return FreeRows<_CodeInfo>(m_cpaCodeInfoTable); }
int CGetData::DestroyCYRENCYINFOMemoryMapTable() { return FreeRows<_CyrencyInfo>(m_cpaCyrencyInfoTable); }
int CGetData::DestroyUSERSINFOMemoryMapTable() { return FreeRows<_UsersInfo>(m_cpaUsersInfoTable); }
int CGetData::DestroyProjItemsMemoryMapTable() { return FreeRows<_ProjItemsInfo>(m_cpaProjItemsTable); }
int CGetData::DestroyEnterMemoryMapTable() { return FreeRows<_EnterInfo>(m_cpaEnterTable); }
int CGetData::DestroyEnterClassMemoryMapTable() { return FreeRows<_EnterClassInfo>(m_cpaEnterClassTable); }
int CGetData::DestroyDeptMemoryMapTable() { return FreeRows<_DeptInfo>(m_cpaDeptTable); }
int CGetData::DestroyPersonMemoryMapTable() { return FreeRows<_PersonInfo>(m_cpaPersonTable); }
int CGetData::DestroySettleMemoryMapTable() { return FreeRows<_SettleInfo>(m_cpaSettleTable); }

int CGetData::DestroyzAccountMMemoryMapTable()
{
    delete m_pzAccountMInfo;
    // Reset after the delete so that a second call deletes null, which has no effect.
    m_pzAccountMInfo = nullptr;
    return 1;
}

int CGetData::DestroySignMemoryMapTable()
{
    // All three members describe the same Sign rows and must be emptied together, or the parallel
    // indexes would no longer agree.
    m_csaSignTable.RemoveAll();
    m_csaSignNameTable.RemoveAll();
    m_csAllSigns.Empty();
    return 1;
}

int CGetData::DestroyAllMemoryMapTable()
{
    // Every step accepts an empty table, so this may run before any load and more than once.
    DestroyCODEINFOMemoryMapTable();
    DestroyCYRENCYINFOMemoryMapTable();
    DestroyUSERSINFOMemoryMapTable();
    DestroyzAccountMMemoryMapTable();
    DestroyProjItemsMemoryMapTable();
    DestroyEnterMemoryMapTable();
    DestroyEnterClassMemoryMapTable();
    DestroyDeptMemoryMapTable();
    DestroyPersonMemoryMapTable();
    DestroySettleMemoryMapTable();
    DestroySignMemoryMapTable();
    return 1;
}

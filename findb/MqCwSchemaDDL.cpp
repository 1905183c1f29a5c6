// DDL of the finance tables through LocalSql's column types, and the
// creation of an account set's tables with their counter rows.
#include "MqCwSchemaDDL.h"

#include "GatewayLogin.h"
#include "MqCwCatalogues.h"
#include "MqCwSetCatalogue.h"

namespace mqcw {

namespace {

// Builds databases from the table descriptors: each column becomes a LocalSql column type, each
// table one CREATE TABLE text, and the creating functions run these texts followed by the rows a
// new database starts with. They share one pattern: refuse a connection without an engine, begin a
// transaction, let the first non-zero rc stop the remaining steps, then roll back or commit.
// Tables come before the rows that go into them, so the order of the steps matters.
localsql::ColumnDesc ColumnOf(const FieldDesc& f)
{
    using localsql::ColKind;
    // Tested before the kind, because an identity column is declared as such whatever its kind
    // says.
    if (f.identity)
        return {f.column, ColKind::Identity, 0};
    switch (f.kind) {
    case FK_LONG: return {f.column, ColKind::Integer, 0};
    case FK_SHORT:
    case FK_BYTE: return {f.column, ColKind::SmallInt, 0};
    case FK_BOOL: return {f.column, ColKind::Flag, 0};
    case FK_DOUBLE:
    case FK_FLOAT: return {f.column, ColKind::Double, 0};
    case FK_DATE: return {f.column, ColKind::Date, 0};
    case FK_MONEY: return {f.column, ColKind::Money, 0};
    case FK_TEXT: break;
    }
    // Reached by FK_TEXT, whose size counts the closing NUL: char[11] in the record becomes a text
    // column of length 10.
    return {f.column, ColKind::Text, f.size - 1};
}

}  // namespace

std::string TableDDL(localsql::EngineKind engine, const TableDesc& t)
{
    std::string sql = "CREATE TABLE " + std::string(t.name) + " (";
    for (int i = 0; i < t.count; ++i)
        sql += (i ? ", " : "") + localsql::ColumnDDL(engine, ColumnOf(t.fields[i]));
    // An identity column carries the key in its own definition.
    bool identityKey = false;
    // Compares the column with the whole key text, so only a key made of the identity column alone
    // counts. With the key "a, b" and an identity column a, nothing matches and the PRIMARY KEY
    // clause is still written.
    for (int i = 0; i < t.count; ++i)
        identityKey |= t.fields[i].identity && std::string(t.fields[i].column) == t.key;
    if (!identityKey)
        sql += ", PRIMARY KEY (" + std::string(t.key) + ")";
    // Reads the first character without a null test, so a descriptor without a unique constraint
    // must hold "" here and not NULL.
    if (*t.unique)
        sql += ", UNIQUE (" + std::string(t.unique) + ")";
    return sql + ")";
}

int CreateFinTables(localsql::CSQLDB& db)
{
    const localsql::EngineKind engine = db.GetEngineKind();
    if (engine == localsql::EngineKind::None)
        return localsql::LSQL_E_NOTOPEN;
    db.BeginTrans("MqCwSchema");
    int rc = 0;
    // All record tables are made before the first counter row, since those rows go into ABIdTable,
    // itself one of these tables.
    for (int i = 0; i < MQCW_TABLE_COUNT && rc == 0; ++i)
        rc = db.ExecuteSQL(TableDDL(engine, Table(i)).c_str());
    // The inner loop has no stop condition of its own; the test of rc inside it skips the table's
    // remaining indexes after a failure.
    for (int i = 0; i < MQCW_TABLE_COUNT && rc == 0; ++i)
        for (const std::string& sql : IndexStatements(Table(i)))
            if (rc == 0)
                rc = db.ExecuteSQL(sql.c_str());
    // Row i + 1 is the counter of table i, so the ids follow the table numbers.
    for (int i = 0; i < MQCW_TABLE_COUNT && rc == 0; ++i) {
        const TableDesc& t = Table(i);
        const bool self = i == MQCW_TBL_ABIdTable;
        const bool version = i == MQCW_TBL_zVersion;
        // lLastId is the last id already in use. ABIdTable starts at the table count because this
        // loop itself fills its rows 1 to that count, and zVersion at 1 for the row inserted
        // further down; the others start at 0.
        const std::string sql = "INSERT INTO ABIdTable (lId, sTable, lLastId) VALUES (" + std::to_string(i + 1) +
                                ", '" + t.name + "', " +
                                std::to_string(self ? MQCW_TABLE_COUNT : version ? 1
                                                                                 : 0) +
                                ")";
        rc = db.ExecuteSQL(sql.c_str());
    }
    for (int i = 0; i < MQCW_DESC_TABLE_COUNT && rc == 0; ++i)
        rc = db.ExecuteSQL(TableDDL(engine, DescTable(i)).c_str());
    for (int i = 0; i < MQCW_DESC_TABLE_COUNT && rc == 0; ++i)
        for (const std::string& sql : IndexStatements(DescTable(i)))
            if (rc == 0)
                rc = db.ExecuteSQL(sql.c_str());
    // The lId 1 used here is the one zVersion's counter row already records; change both together.
    if (rc == 0)
        rc = db.ExecuteSQL("INSERT INTO zVersion (lId, sVerText, nVerFlag, sVersion) VALUES (1, '', 1, 'V2.6')");
    if (rc == 0)
        rc = WriteDefaultPrintLayouts(db);
    if (rc == 0)
        rc = WriteRightsCatalogue(db);
    if (rc == 0)
        rc = WriteSeedRows(db);
    // Returns the error that stopped the work, not the outcome of the rollback.
    if (rc != 0) {
        db.Rollback();
        return rc;
    }
    return db.CommitTrans("MqCwSchema");
}

namespace {

// The built-in administrator, his password the hash of the empty text.
int WriteAdmin(localsql::CSQLDB& db)
{
    const std::string hash = gatewaylogin::HashPassword("");
    // An empty hash counts as a failure, so the caller rolls everything back and no administrator
    // is stored without a hash.
    if (hash.empty())
        return localsql::LSQL_E_SQL;
    const std::string sql =
        "INSERT INTO Users (lUserId, sUserId, sUserName, sPassWord, bUse, lDeptId, sMemo) VALUES (-1, 'Admin', "
        "'Admin', '" +
        hash + "', 1, 0, NULL)";
    return db.ExecuteSQL(sql.c_str());
}

}  // namespace

int CreateSetTables(localsql::CSQLDB& db)
{
    const localsql::EngineKind engine = db.GetEngineKind();
    if (engine == localsql::EngineKind::None)
        return localsql::LSQL_E_NOTOPEN;
    // The order fixes the counter ids: zAccountM gets 1 and ABIdTable 2. The loops' limit of 2 and
    // ABIdTable's starting value "2" depend on this array's length.
    const TableDesc* counted[] = {&Table(MQCW_TBL_zAccountM), &Table(MQCW_TBL_ABIdTable)};
    db.BeginTrans("MqCwSetSchema");
    int rc = 0;
    for (int i = 0; i < SetTableCount() && rc == 0; ++i)
        rc = db.ExecuteSQL(TableDDL(engine, SetTable(i)).c_str());
    for (int i = 0; i < 2 && rc == 0; ++i)
        rc = db.ExecuteSQL(TableDDL(engine, *counted[i]).c_str());
    for (int i = 0; i < 2 && rc == 0; ++i) {
        // Comparing addresses is enough, as Table returns a reference into one array and gives the
        // same address for the same number.
        const bool self = counted[i] == &Table(MQCW_TBL_ABIdTable);
        const std::string sql = "INSERT INTO ABIdTable (lId, sTable, lLastId) VALUES (" + std::to_string(i + 1) +
                                ", '" + counted[i]->name + "', " + (self ? "2" : "0") + ")";
        rc = db.ExecuteSQL(sql.c_str());
    }
    // Needs Moduls and zAuth, which the first loop made. Both are empty at this point, so every
    // statement finds its row missing and adds it.
    for (const std::string& sql : SetCatalogueStatements())
        if (rc == 0)
            rc = db.ExecuteSQL(sql.c_str());
    if (rc == 0)
        rc = WriteAdmin(db);
    if (rc != 0) {
        db.Rollback();
        return rc;
    }
    return db.CommitTrans("MqCwSetSchema");
}

int AddSetCatalogue(localsql::CSQLDB& db, int failAt)
{
    if (db.GetEngineKind() == localsql::EngineKind::None)
        return localsql::LSQL_E_NOTOPEN;
    db.BeginTrans("MqCwSetCatalogue");
    int rc = 0, k = 0;
    for (const std::string& sql : SetCatalogueStatements()) {
        rc = db.ExecuteSQL(sql.c_str());
        // Only statements that succeeded are counted, from 1, so failAt 0 never matches. With
        // failAt 3 the third statement runs, rc turns into an error and the rollback takes back
        // all three; a number above the statement count has no effect.
        if (rc == 0 && ++k == failAt)
            rc = localsql::LSQL_E_SQL;
        if (rc != 0)
            break;
    }
    if (rc != 0) {
        db.Rollback();
        return rc;
    }
    return db.CommitTrans("MqCwSetCatalogue");
}

}  // namespace mqcw

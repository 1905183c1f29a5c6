// Writes the two catalogues of a new account set, the default print layouts
// and the rights, from their one data table (MqCwCatalogues) with their
// counters, inside the caller's transaction.
#include "MqCwCatalogues.h"
#include "MqCwSchema.h"
#include "MqCwSchemaDDL.h"

namespace mqcw {

namespace {

int Run(localsql::CSQLDB& db, const std::vector<std::string>& sql)
{
    for (const std::string& s : sql)
        if (const int rc = db.ExecuteSQL(s.c_str()))
            return rc;
    return 0;
}

}  // namespace

int WriteDefaultPrintLayouts(localsql::CSQLDB& db) { return Run(db, PrintLayoutStatements()); }

int WriteRightsCatalogue(localsql::CSQLDB& db) { return Run(db, RightsStatements()); }

int WriteSeedRows(localsql::CSQLDB& db)
{
    for (int i = 0; i < MQCW_TABLE_COUNT; ++i)
        if (const int rc = Run(db, SeedStatements(Table(i).name)))
            return rc;
    for (int i = 0; i < MQCW_DESC_TABLE_COUNT; ++i)
        if (const int rc = Run(db, SeedStatements(DescTable(i).name)))
            return rc;
    return 0;
}

}  // namespace mqcw

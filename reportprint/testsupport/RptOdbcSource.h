// Test helper of the report engine's tests: the ODBC data source
// CorvendaReports over a SQLite file in the test's folder (its own
// odbcinst.ini and odbc.ini), with the tables the report templates query.
#pragma once

#include <cstdio>
#include <cstdlib>
#include <fstream>
#include <string>

namespace rpttest {

// Registers the source and fills it; false when the database could not be
// made. The texts are written in the system code page, as reports read them.
inline bool MakeOdbcSource(const std::string& dir)
{
    const char* drv = std::getenv("MX_ODBC_DRIVER");
    std::ofstream(dir + "/odbcinst.ini") << "[SQLite3]\nDriver=" << (drv ? drv : "") << "\n";
    std::ofstream(dir + "/odbc.ini") << "[CorvendaReports]\nDriver=SQLite3\nDatabase=" << dir << "/acc.db\n";
    ::setenv("ODBCSYSINI", dir.c_str(), 1);
    ::setenv("ODBCINI", (dir + "/odbc.ini").c_str(), 1);
    std::remove((dir + "/acc.db").c_str());
    std::ofstream sql(dir + "/make.sql", std::ios::binary);
    sql << "CREATE TABLE account (sCode CHAR(6), sName VARCHAR(30), iGrade INTEGER, mBalance NUMERIC(19,4));\n"
           "CREATE TABLE two (code CHAR(6), name VARCHAR(30));\n"
           "INSERT INTO two VALUES ('A1', 'Cash');\n";
    for (int i = 0; i < 50; ++i)
        sql << "INSERT INTO account VALUES ('" << 1000 + i << "', '科目" << i << "', 1, " << i * 100 << ".5);\n";
    sql << "INSERT INTO account VALUES ('ABCDEF', 'LASTBYTE', 2, 0);\n";
    sql.close();
    std::string cmd = "sqlite3 '" + dir + "/acc.db' < '" + dir + "/make.sql'";
    return std::system(cmd.c_str()) == 0;
}

}  // namespace rpttest

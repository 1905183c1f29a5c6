// A second workstation on a set made by another process: the databases are
// opened, never created or dropped, and the login runs as after Create.
#include "BaseTestSupport.h"
#include "MxERPLogin.h"
#include "SqlTestSupport.h"

namespace basetest {

bool CAccountSet::Join(EngineKind engine, const std::string& sqliteFolder, int year, int startMonth, int port)
{
    m_engine = engine;
    m_folder = sqliteFolder;
    m_fiscalYear = year;
    m_startMonth = startMonth;
    m_port = port;
    m_bJoined = true;
    CString name;
    name.Format(GetMqzwFormat().GetString(), "001", year);
    m_yearName = name.GetString();
    m_options = engine == EngineKind::Sqlite ? "ODBC_PATH=" + sqliteFolder + ";ODBC_EXT=.db" : dbtest::PgServerOption();
    return m_settings.Join(engine, sqliteFolder) && m_year.Open(m_yearName.c_str(), "", "", m_options.c_str()) == 0;
}

}  // namespace basetest

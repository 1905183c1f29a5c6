// Guards the maintenance object against opens that change the list when they
// fail, a server-side call that reports anything but "1", and zAccountM
// records freed with the object instead of by their release.
#include <gtest/gtest.h>

#include <cstring>
#include <string>

#include "MqCwSchemaDDL.h"
#include "MqCwTableAccess.h"
#include "MxNetServerRegOp.h"
#include "MxRegistry.h"
#include "MxSyDB.h"
#include "SqlTestSupport.h"

namespace {

using dbtest::UniqueName;

void SetValue(const char* name, const char* value)
{
    HKEY key = nullptr;
    ASSERT_EQ(ERROR_SUCCESS, RegCreateKeyEx(HKEY_LOCAL_MACHINE, "SOFTWARE\\Corvenda\\MxSyDB", 0, nullptr, 0,
                                            KEY_ALL_ACCESS, nullptr, &key, nullptr));
    RegSetValueEx(key, name, 0, REG_SZ, reinterpret_cast<const BYTE*>(value), static_cast<DWORD>(std::strlen(value)));
    RegCloseKey(key);
}

// A file database with the finance tables in a folder of its own.
std::string MakeBook(const std::string& name)
{
    const std::string folder = dbtest::TempFolder("sydb");
    localsql::CSQLDB db;
    EXPECT_EQ(0, db.Open(name.c_str(), "", "", ("ODBC_PATH=" + folder + ";ODBC_EXT=.db;ODBC_CREATE=1").c_str()));
    EXPECT_EQ(0, mqcw::CreateFinTables(db));
    return folder;
}

TEST(MxSyDB, LocalOpenAndTheAccountSetCatalogue)
{
    const std::string folder = MakeBook("Settings");
    _zAccountMInfo** sets = nullptr;
    LONG count = 0;
    {
        CMxSyDB sy;
        MxSyDBInfo* info = nullptr;
        ASSERT_EQ(1, sy.DBOpen(info, folder.c_str(), "Settings", 0));
        EXPECT_EQ(info, CMxSyDB::DBCurrDB());
        EXPECT_STREQ("1", sy.SQLCallDllFunc("MxOperate.Dll", "MxDataDefend", "x"));

        // The next account set gets the id after the counter the caller set.
        ASSERT_EQ(0, sy.QRYEdit("ABIdTable", "sTable = 'zAccountM'", "lLastId = %d ", 6));
        _zAccountMInfo set{};
        std::strcpy(set.sAccId, "001");
        std::strcpy(set.sAccName, "总公司");
        set.byAmtDec = 5;
        LONG id = 0;
        ASSERT_EQ(0, sy.zAccountM_AddNew(&set, id));
        EXPECT_EQ(7, id);
        ASSERT_EQ(0, sy.zAccountM_GetInfo(sets, count, "lId > 0 ORDER BY lId"));
        ASSERT_EQ(1, count);
        EXPECT_EQ(1, sy.DBClose(info->szName));
        EXPECT_EQ(nullptr, CMxSyDB::DBCurrDB());
    }
    // The records outlive the object until they are released.
    EXPECT_STREQ("总公司", sets[0]->sAccName);
    EXPECT_EQ(5, sets[0]->byAmtDec);
    CMxSyDB other;
    EXPECT_EQ(0, other.zAccountM_ReleaseAllBuffer());
    EXPECT_EQ(mqcw::MQCW_E_NOCONN, other.zAccountM_GetInfo(sets, count, nullptr));
}

TEST(MxSyDB, ServerOpenWithTheAdministratorLoginSetting)
{
    DBTEST_NEED_POSTGRES();
    const char* pg = dbtest::PgConnInfo();
    mx::ResetRegistryForTest();
    RegDeleteKey(HKEY_LOCAL_MACHINE, "SOFTWARE\\Corvenda\\MxSyDB");
    SetValue("SERVER", pg);
    CMxSyDB sy;
    MxSyDBInfo* info = nullptr;
    // The default administrator "sa" is no login of the test server.
    EXPECT_EQ(0, sy.DBNetOpen(info, "postgres", nullptr));
    EXPECT_EQ(nullptr, info);
    EXPECT_EQ(nullptr, CMxSyDB::DBCurrDB());

    SetValue("ADMINUSER", "mx");
    CString empty;
    SetRegKey(empty);
    SetValue("ADMINPASSWORD", empty.GetString());
    ASSERT_EQ(1, sy.DBNetOpen(info, "postgres", nullptr));
    EXPECT_STREQ("postgres", info->szName);
    char** cells = nullptr;
    int cols = 0, rows = 0;
    ASSERT_EQ(0, sy.QRYGetData("SELECT 1 + 1", cells, cols, rows));
    EXPECT_STREQ("2", cells[0]);
    sy.QRYReleaseBuffer(cells, cols, rows);
    EXPECT_EQ(0, sy.DBNetOpen(info, UniqueName("nosuchdb").c_str(), nullptr));
    EXPECT_STREQ("postgres", CMxSyDB::DBCurrDB()->szName);
}

}  // namespace

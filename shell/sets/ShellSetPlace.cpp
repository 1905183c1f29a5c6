// The general ledger's place of the new-account-set wizard: g_pDB, the open
// settings and model databases, the year slot g_lpszMqZwDBName, the model
// read through ModelDatabase and the end of the program by ErpPostQuit.
#include "ShellSetPlace.h"

#include <string>

#include "AccountSetCreate.h"
#include "KeyRun.h"
#include "ModelDatabase.h"
#include "MqCwDB.h"
#include "MxERPLogin.h"
#include "MxErpApp.h"
#include "MxMessageBox.h"
#include "MxbaseGlobals.h"
#include "NewSetPlace.h"
#include "PropertySheet.h"
#include "SetupAccountMSheet.h"

namespace {

class CLedgerPlace : public CNewSetPlace
{
public:
    const CNewSetKind& Kind() const override { return kLedgerNewSet; }
    CMqCwDB* Db() const override { return g_pDB; }
    const char* Settings() const override { return g_lpszMqZwSetName; }
    const char* Model() const override { return g_lpszMqModelName; }
    const char* Year() const override { return g_lpszMqZwDBName; }
    bool OpenYear(const char* name) override
    {
        CloseYear();
        MqCwDBInfo* info = nullptr;
        if (!g_pDB || g_pDB->DBNetOpen(info, name, GetProductKey().GetString()) == 0 || !info)
            return false;
        g_lpszMqZwDBName = info->szName;
        return true;
    }
    void CloseYear() override
    {
        if (!g_lpszMqZwDBName)
            return;
        // The name belongs to the database record that DBClose frees.
        const std::string name = g_lpszMqZwDBName;
        g_lpszMqZwDBName = nullptr;
        if (g_pDB)
            g_pDB->DBClose(name.c_str());
    }
    bool ModelRows(const char* table, const std::string& where, CMqCwRows& rows) override
    {
        return ReadModelRows(table, where, rows);
    }
    // The server the installation names.
    std::string DefaultPath() const override
    {
        CKeyRun key;
        std::string server;
        if (!key.Open(HKEY_LOCAL_MACHINE, "SOFTWARE\\Corvenda\\MxErp") || !key.GetStringValue(server, "DBSERVER"))
            server.clear();
        key.Close();
        return server;
    }
    void Quit(int code) override { ErpPostQuit(code); }
};

struct CRegister
{
    CRegister() { SetNewSetPlace(&m_place); }
    CLedgerPlace m_place;
};
const CRegister g_register;

}  // namespace

INT_PTR RunNewAccountSetWizard(LONG& lAccountId)
{
    if (OpenModelDatabaseByName(GetModelName().GetString()) != 8) {
        AfxMessageBox("系统异常:模板库没有打开！", MB_OK);
        return -1;
    }
    const INT_PTR rc = RunNewSetSheet(lAccountId);
    CloseModelDatabase();
    return rc;
}

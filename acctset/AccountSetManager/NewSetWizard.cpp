// AccountSetManager's place of the new-account-set wizard and command 2127.
#include "NewSetWizard.h"

#include <string>

#include "ManagerDb.h"
#include "MxERPLogin.h"
#include "MxWinUser.h"
#include "NewSetPlace.h"
#include "PropertySheet.h"
#include "SetupAccountMSheet.h"

namespace {

const char* NameOf(const MqCwDBInfo* info) { return info ? info->szName : nullptr; }

class CManagerPlace : public CNewSetPlace
{
public:
    const CNewSetKind& Kind() const override { return kManagerNewSet; }
    CMqCwDB* Db() const override { return g_pCwDB; }
    const char* Settings() const override { return NameOf(g_pSetDBInfo); }
    const char* Model() const override { return NameOf(g_pModelDBInfo); }
    const char* Year() const override { return NameOf(g_pNewSetDBInfo); }
    bool OpenYear(const char* name) override
    {
        CloseYear();
        if (!g_pCwDB || !g_pCwDB->DBNetOpen(g_pNewSetDBInfo, name, GetProductKey()) || !g_pNewSetDBInfo) {
            g_pNewSetDBInfo = nullptr;
            return false;
        }
        return g_pCwDB->DBSelect(g_pNewSetDBInfo) != 0;
    }
    void CloseYear() override
    {
        if (g_pCwDB && g_pNewSetDBInfo)
            g_pCwDB->DBClose(g_pNewSetDBInfo);
        g_pNewSetDBInfo = nullptr;
    }
    bool ModelRows(const char* table, const std::string& where, CMqCwRows& rows) override
    {
        rows.clear();
        const bool ok = g_pCwDB && g_pModelDBInfo && g_pCwDB->DBSelect(g_pModelDBInfo) &&
                        asmgr::Query((std::string("SELECT * FROM ") + table + " WHERE " + where).c_str(), rows);
        if (g_pCwDB && g_pSetDBInfo)
            g_pCwDB->DBSelect(g_pSetDBInfo);
        return ok;
    }
    void Quit(int code) override { ::PostQuitMessage(code); }
};

struct CRegister
{
    CRegister() { SetNewSetPlace(&m_place); }
    CManagerPlace m_place;
};
CRegister g_register;

}  // namespace

namespace asmgr {

INT_PTR RunNewSetWizard(LONG& lAccountId)
{
    const INT_PTR rc = RunNewSetSheet(lAccountId);
    g_register.m_place.CloseYear();
    if (g_pCwDB && g_pSetDBInfo)
        g_pCwDB->DBSelect(g_pSetDBInfo);
    return rc;
}

}  // namespace asmgr

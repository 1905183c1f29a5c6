// The rights texts of the operators the rights tests log in as: one part of
// the division of labour each, so a window that opens on another part's
// right shows. Setting them also grants the same rights in the settings
// database as catalogue rows, which the launcher modes check.
#include <algorithm>
#include <cstring>

#include "BaseTestSupport.h"
#include "MqCwDB.h"
#include "MqCwRights.h"
#include "MqCwSetCatalogue.h"
#include "SQLDB.h"
#include "MxbaseGlobals.h"

namespace basetest {

namespace {

constexpr std::size_t kRightsLength = 255;

std::string Granting(ERight first, ERight last)
{
    std::string rights(kRightsLength, 'N');
    for (int n = static_cast<int>(first); n <= static_cast<int>(last); ++n)
        rights[static_cast<std::size_t>(n - 1)] = 'Y';
    return rights;
}

}  // namespace

std::string VoucherClerkRights() { return Granting(ERight::VoucherEntry, ERight::FrequentSummaries); }
std::string BookKeeperRights() { return Granting(ERight::GeneralLedgerQuery, ERight::ChronologicalQuery); }

namespace {

// The operator's rows in the set become the general ledger's root right and
// the rights the text grants, by their catalogue ids, in one batch; a
// supervisor's single row is left as it is.
void GrantInSettings(const std::string& rights)
{
    CSQLDB* db = g_pDB && g_lpszMqZwSetName ? g_pDB->GetSpecSQLDB(g_lpszMqZwSetName) : nullptr;
    if (!db || !g_lpLogonUserInfo)
        return;
    const std::string pair = "lAccountId = " + std::to_string(g_lAccountId) +
                             " AND lUserId = " + std::to_string(g_lpLogonUserInfo->lUserId);
    char** cells = nullptr;
    int cols = 0, rows = 0;
    const bool master = db->GetData(("SELECT lId FROM AccountUserAuth WHERE bMaster = 1 AND " + pair).c_str(),
                                    cells, cols, rows) == 0 &&
                        rows > 0;
    db->ReleaseBuffer(cells, cols, rows);
    if (master)
        return;
    std::string batch = "DELETE FROM AccountUserAuth WHERE " + pair + ";\r\n";
    auto grant = [&](int number) {
        batch += "INSERT INTO AccountUserAuth (lId, lAccountId, lUserId, lAuthId, bMaster) SELECT COALESCE(MAX(lId), "
                 "0) + 1, " +
                 std::to_string(g_lAccountId) + ", " + std::to_string(g_lpLogonUserInfo->lUserId) + ", " +
                 std::to_string(mqcw::SetRightId(mqcw::kModuleLedger, number)) + ", 0 FROM AccountUserAuth;\r\n";
    };
    grant(-1);
    // The account sets' rights and the sales rights after them in module 10.
    for (int n = 1; n <= mqcw::kRightCount + mqcw::kSalesRightCount && n <= static_cast<int>(rights.size()); ++n)
        if (rights[static_cast<std::size_t>(n - 1)] == 'Y')
            grant(n);
    db->ExecuteSQL(batch.c_str());
}

}  // namespace

void SetLogonRights(const std::string& rights)
{
    if (g_lpLogonUserInfo && g_lpLogonUserInfo->lpszAuth)
        std::memcpy(g_lpLogonUserInfo->lpszAuth, rights.c_str(), std::min(rights.size(), kRightsLength) + 1);
    GrantInSettings(rights);
}

}  // namespace basetest

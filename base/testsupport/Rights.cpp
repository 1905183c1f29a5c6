// The rights texts of the operators the rights tests log in as: one part of
// the division of labour each, so a window that opens on another part's
// right shows.
#include <algorithm>
#include <cstring>

#include "BaseTestSupport.h"
#include "MqCwRights.h"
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

void SetLogonRights(const std::string& rights)
{
    if (g_lpLogonUserInfo && g_lpLogonUserInfo->lpszAuth)
        std::memcpy(g_lpLogonUserInfo->lpszAuth, rights.c_str(), std::min(rights.size(), kRightsLength) + 1);
}

}  // namespace basetest

// The voucher writes' transaction: findb's one transaction under the name
// every voucher write begins with.
#include "CertificTrans.h"

#include <cinttypes>
#include <cstdio>

#include "MqCwQuery.h"

namespace {
constexpr const char* kTransName = "Certific";

// The statements whose rows make a voucher's version, header first.
CString HeaderSql(LONG lTieId)
{
    CString sql;
    sql.Format("SELECT * FROM UnregMain WHERE lTieId = %d", static_cast<int>(lTieId));
    return sql;
}
CString LinesSql(LONG lTieId)
{
    CString sql;
    sql.Format("SELECT * FROM UnregSub WHERE lTieId = %d ORDER BY lId", static_cast<int>(lTieId));
    return sql;
}

// FNV-1a over every cell with its length, so that no two row sets share a
// text by moving bytes between cells.
void Digest(uint64_t& h, const CMqCwRows& rows)
{
    auto add = [&h](const char* p, size_t n) {
        for (size_t i = 0; i < n; ++i) {
            h ^= static_cast<unsigned char>(p[i]);
            h *= 1099511628211ULL;
        }
    };
    for (const auto& row : rows) {
        const uint32_t cells = static_cast<uint32_t>(row.size());
        add(reinterpret_cast<const char*>(&cells), sizeof cells);
        for (const auto& cell : row) {
            const uint32_t n = static_cast<uint32_t>(cell.size());
            add(reinterpret_cast<const char*>(&n), sizeof n);
            add(cell.data(), cell.size());
        }
    }
}

CString VersionOf(const CMqCwRows& header, const CMqCwRows& lines)
{
    if (header.size() != 1)
        return CString();
    uint64_t h = 14695981039346656037ULL;
    Digest(h, header);
    Digest(h, lines);
    char text[32];
    std::snprintf(text, sizeof text, "%016" PRIx64 ":%u", h, static_cast<unsigned>(lines.size()));
    return text;
}
}  // namespace

bool StoredVoucherVersion(CMqCwTrans& t, LONG lTieId, CString& version)
{
    version.Empty();
    CMqCwRows header, lines;
    if (!t.Query(HeaderSql(lTieId), header) || !t.Ok())
        return false;
    if (!header.empty() && (!t.Query(LinesSql(lTieId), lines) || !t.Ok()))
        return false;
    version = VersionOf(header, lines);
    return true;
}

bool ReadStoredVoucherVersion(CMqCwDB* pDB, LONG lTieId, CString& version)
{
    version.Empty();
    CMqCwRows header, lines;
    if (!pDB || !MqCwQueryRows(pDB, HeaderSql(lTieId), header))
        return false;
    if (!header.empty() && !MqCwQueryRows(pDB, LinesSql(lTieId), lines))
        return false;
    version = VersionOf(header, lines);
    return true;
}

CCertificTrans::CCertificTrans(CMqCwDB* pDB) : CMqCwTrans(pDB, kTransName) {}

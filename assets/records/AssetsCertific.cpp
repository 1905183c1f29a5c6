// The asset voucher writer.
#include "AssetsCertific.h"

#include <cstdio>
#include <cstdlib>
#include <vector>

#include "AssetsDepr.h"
#include "AssetsRow.h"
#include "MqCwTrans.h"

using assets::Quote;

namespace {

LONG MaxPlusOne(CMqCwTrans& t, const std::string& sql)
{
    LONG v = 0;
    bool found = false;
    return t.QueryLong(sql.c_str(), v, found) ? v + 1 : 0;
}

std::string Money(double v)
{
    char buf[64];
    std::snprintf(buf, sizeof buf, "%f", v);
    return buf;
}

// A voucher is made once voucher making has set its flags.
const char kMade[] = "((a.nFlag IS NOT NULL AND a.nFlag <> 0) OR (a.sFlag IS NOT NULL AND a.sFlag <> ''))";

}  // namespace

LONG GetNextTieId(CMqCwTrans& t) { return MaxPlusOne(t, "SELECT MAX(lTieId) FROM AS_CertificMain"); }

LONG GetNextRegId(CMqCwTrans& t, int period)
{
    return MaxPlusOne(t, "SELECT MAX(lRegId) FROM AS_CertificMain WHERE byPeroid = " + std::to_string(period));
}

LONG GetAccountIdByCode(const CString& code)
{
    assets::CCells cells;
    if (code.IsEmpty() || !assets::FirstRow("SELECT lId FROM Code WHERE sCode = " + Quote(code), cells) ||
        cells.empty() || !cells[0])
        return -1;
    return static_cast<LONG>(std::atol(cells[0]->c_str()));
}

CAssetsCertific::CAssetsCertific() { LoadDefaultAccounts(); }

void CAssetsCertific::LoadDefaultAccounts()
{
    assets::CCells cells;
    if (!assets::FirstRow("SELECT sDefaultAssetSubjectNum, sDefaultDeprTotalSubjectNum FROM AS_AccInfo", cells))
        return;
    if (cells.size() > 0 && cells[0])
        lAssetCodeId = GetAccountIdByCode(cells[0]->c_str());
    if (cells.size() > 1 && cells[1])
        lDeprCodeId = GetAccountIdByCode(cells[1]->c_str());
}

int CAssetsCertific::DeleteFirst(CMqCwTrans& t, const CString& where, CString& error)
{
    CMqCwRows rows;
    const std::string from = "FROM AS_CertificMain a, AS_CertificSub b, AS_CardCertificRelation c WHERE a.lTieId = "
                             "b.lTieId AND a.lId = c.nMainId AND c.sCardNum = " +
                             Quote(sCardNum) + " AND " + where.GetString();
    if (!t.Query("SELECT DISTINCT a.lTieId " + from + " AND " + kMade, rows))
        return -1;
    if (!rows.empty()) {
        error = assets::kVoucherMade;
        t.Fail(error);
        return -1;
    }
    if (!t.Query("SELECT DISTINCT a.lTieId, a.lId " + from + " ORDER BY a.lId", rows))
        return -1;
    if (rows.empty())
        return 0;
    const std::string tie = rows[0][0], id = rows[0][1];
    return t.Exec("DELETE FROM AS_CertificSub WHERE lTieId = " + tie) &&
                   t.Exec("DELETE FROM AS_CardCertificRelation WHERE sCardNum = " + Quote(sCardNum) +
                          " AND nMainId = " + id) &&
                   t.Exec("DELETE FROM AS_CertificMain WHERE lTieId = " + tie)
               ? 1
               : -1;
}

int CAssetsCertific::DeleteOneDraft(CMqCwTrans& t, CString& error)
{
    const std::string where = "b.sDigest = " + Quote(sDigest) + " AND a.byPeroid = " + std::to_string(byPeroid);
    return DeleteFirst(t, where.c_str(), error);
}

bool CAssetsCertific::DeleteAllDrafts(CMqCwTrans& t, CString& error)
{
    int r = 0;
    while ((r = DeleteOneDraft(t, error)) == 1) {
    }
    return r == 0;
}

int CAssetsCertific::DeleteAdditionDraft(CMqCwTrans& t, CString& error)
{
    return DeleteFirst(t, CString("b.sDigest = ") + Quote(assets::kDigestAddition).c_str(), error);
}

bool CAssetsCertific::Write(CMqCwTrans& t, CString& error)
{
    COleDateTime bill;
    if (!assets::ParseCardDate(sBillDate, bill)) {
        error = "凭证日期无效！";
        t.Fail(error);
        return false;
    }
    // Only an addition and a month's depreciation stand once per card,
    // summary and period: a second write replaces the first.
    if ((nType == kAddition || nType == kDepreciation) && !DeleteAllDrafts(t, error))
        return false;
    lTieId = GetNextTieId(t);
    lRegId = GetNextRegId(t, byPeroid);
    if (!t.Ok())
        return false;
    bill.SetDate(bill.GetYear(), bill.GetMonth(), bill.GetDay());
    t.Exec("INSERT INTO AS_CertificMain (lTieId, lRegId, byPeroid, dtBill, lUBill, nFlag, sFlag) VALUES (" +
           std::to_string(lTieId) + ", " + std::to_string(lRegId) + ", " + std::to_string(byPeroid) + ", '" +
           mx::DateLiteral(bill).GetString() + "', 0, 0, '')");
    LONG mainId = 0;
    bool found = false;
    t.QueryLong(("SELECT lId FROM AS_CertificMain WHERE lTieId = " + std::to_string(lTieId)).c_str(), mainId, found);
    if (t.Ok() && !found)
        t.Fail("数据库写入错误！");
    t.Exec("INSERT INTO AS_CardCertificRelation (sCardNum, nMainId) VALUES (" + Quote(sCardNum) + ", " +
           std::to_string(mainId) + ")");

    struct CLine
    {
        bool debit;
        LONG code;
        double money;
    };
    std::vector<CLine> lines;
    switch (nType) {
    case 0:
    case 1:
    case 6:
        lines = {{true, -1, dblValue}, {false, -1, dblValue}};
        break;
    case kAddition:
        lines = {{true, lAssetCodeId, dblValue}, {false, lDeprCodeId, dblValue}};
        break;
    case kReduction:
        lines = {{true, lDeprCodeId, dblDeprValue},
                 {true, lOtherCodeId, dblValue - dblDeprValue},
                 {false, lAssetCodeId, dblValue}};
        break;
    case kDepreciation:
        lines = {{true, lAssetCodeId, dblDeprValue}, {false, lDeprCodeId, dblDeprValue}};
        break;
    default:
        break;
    }
    int row = 0;
    for (const CLine& l : lines) {
        const std::string code = l.code == -1 ? "NULL" : std::to_string(l.code);
        t.Exec("INSERT INTO AS_CertificSub (lTieId, nRow, lCodeId, bDirect, mMoney, sDigest) VALUES (" +
               std::to_string(lTieId) + ", " + std::to_string(++row) + ", " + code + ", " + (l.debit ? "1" : "0") +
               ", " + Money(l.money) + ", " + Quote(sDigest) + ")");
    }
    if (!t.Ok() && error.IsEmpty())
        error = t.ErrorOr("数据库写入错误！");
    return t.Ok();
}

bool WriteAssetsVoucher(CMqCwTrans& t, CAssetsCertific& c, CString& error) { return c.Write(t, error); }

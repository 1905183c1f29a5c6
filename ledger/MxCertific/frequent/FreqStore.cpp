// Frequent-voucher values and writes. A header and its lines are tied by the
// code only, so a change of code and a deletion must move or remove both in
// one transaction, else lines are left under a code no header has.
#include "FreqStore.h"

#include <cstdint>
#include <string>

#include "CertificTrans.h"
#include "MqCwDB.h"
#include "MqCwTableAccess.h"
#include "OleCurrency.h"
#include "MxMoney.h"

namespace mx::certific {

bool FreqAmountFromText(const char* lpszText, CURRENCY& cy)
{
    CString text = lpszText ? lpszText : "";
    text.Trim();
    COleCurrency c;
    if (text.IsEmpty() || !c.ParseCurrency(text.GetString()) || c.GetStatus() != COleCurrency::valid)
        return false;
    cy = c.m_cur;
    return true;
}

// A blank never occurs inside a double-byte character, so the first byte
// 0x20 ends the code.
CString FreqCategoryOfItem(const char* lpszItem)
{
    const std::string item = lpszItem ? lpszItem : "";
    return CString(item.substr(0, item.find(' ')).c_str());
}

CString FreqMoneyText(CURRENCY cy)
{
    return CString(mx::CMoney::FromUnits(cy.int64).Text(true).c_str());
}

CString FreqAmountText(CURRENCY cy)
{
    COleCurrency c(cy);
    return c.Format();
}

int FreqCodeTaken(CMqCwDB* pDB, const char* lpszCode, LONG lOwnId)
{
    if (!pDB)
        return -1;
    CString where;
    if (lOwnId)
        where.Format("sId = %s AND lId != %d", CMqCwDB::SQLQuote(lpszCode).GetString(), static_cast<int>(lOwnId));
    else
        where.Format("sId = %s", CMqCwDB::SQLQuote(lpszCode).GetString());
    _FreqMainInfo** rows = nullptr;
    LONG count = 0;
    const int rc = pDB->FreqMain_GetInfo(rows, count, where);
    pDB->FreqMain_ReleaseAllBuffer();
    if (rc == mqcw::MQCW_E_NO_RECORD)
        return 0;
    if (rc != 0)
        return -1;
    return count > 0 ? 1 : 0;
}

bool FreqEditHeader(CMqCwDB* pDB, const _FreqMainInfo& rec)
{
    CCertificTrans trans(pDB);
    CString sql;
    sql.Format("SELECT sId FROM FreqMain WHERE lId = %d", static_cast<int>(rec.lId));
    CCertificRows rows;
    if (!trans.Query(sql, rows) || rows.empty())
        return false;
    const std::string oldCode = rows[0][0];
    sql.Format("UPDATE FreqMain SET sId = %s, sCapt = %s, sSign = %s WHERE lId = %d",
               CMqCwDB::SQLQuote(rec.sId).GetString(), CMqCwDB::SQLQuote(rec.sCapt).GetString(),
               CMqCwDB::SQLQuote(rec.sSign).GetString(), static_cast<int>(rec.lId));
    trans.Exec(sql);
    if (oldCode != rec.sId) {
        sql.Format("UPDATE FreqSub SET sId = %s WHERE sId = %s", CMqCwDB::SQLQuote(rec.sId).GetString(),
                   CMqCwDB::SQLQuote(oldCode.c_str()).GetString());
        trans.Exec(sql);
    }
    return trans.Commit();
}

bool FreqDeleteVoucher(CMqCwDB* pDB, LONG lId)
{
    CCertificTrans trans(pDB);
    CString sql;
    sql.Format("SELECT sId FROM FreqMain WHERE lId = %d", static_cast<int>(lId));
    CCertificRows rows;
    if (!trans.Query(sql, rows) || rows.empty())
        return false;
    sql.Format("DELETE FROM FreqSub WHERE sId = %s", CMqCwDB::SQLQuote(rows[0][0].c_str()).GetString());
    trans.Exec(sql);
    sql.Format("DELETE FROM FreqMain WHERE lId = %d", static_cast<int>(lId));
    trans.Exec(sql);
    return trans.Commit();
}

}  // namespace mx::certific

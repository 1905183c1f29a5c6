// Vouchers built from data: lines prepared by another module (merged by
// account and auxiliary keys), the reversal of a posted voucher, a voucher
// from a frequent voucher, and the current voucher stored as a frequent one.
// Each fills the model's current voucher as a new voucher; saving it is the
// caller's step.
#include <cmath>
#include <cstdio>
#include <cstring>
#include <vector>

#include "CertificMakeoddHandle.h"
#include "GetData.h"
#include "MakeoddInt.h"
#include "CertificTrans.h"
#include "MqCwDB.h"
#include "MxMessageBox.h"
#include "MxbaseGlobals.h"
#include "NumberFormat.h"
#include "OleDateTime.h"
#include "SQLDB.h"
#include "MxMoney.h"

using namespace mx::certific;

namespace {

// Two line records that belong on one voucher line.
bool SameKeys(const _UnregSubInfo& a, const _UnregSubInfo& b)
{
    return a.lCodeId == b.lCodeId && a.lDeptId == b.lDeptId && a.lPersonId == b.lPersonId &&
           a.lEnterId == b.lEnterId && a.lItemId == b.lItemId && std::strcmp(a.sItemId, b.sItemId) == 0;
}

// Whether the account's currency gives home amounts as foreign x rate (also
// when the account carries none): else home = foreign / rate.
bool AccountMultiplies(LONG lCodeId)
{
    const _CodeInfo* code = CGetData::GetCODEINFOByID(lCodeId);
    _CyrencyInfo currency{};
    if (!code || !code->byExchId || !FindCurrency(code->byExchId, currency))
        return true;
    return Multiplies(currency);
}

// The rate that turns the line's foreign amount into its home amount, by
// the currency's mode, rounded to 4 places.
double RateOfAmounts(const _UnregSubInfo& s)
{
    const double home = mx::CMoney::Of(s.mMoney).ToDouble();
    const double foreign = mx::CMoney::Of(s.mForeign).ToDouble();
    double rate = 0;
    if (AccountMultiplies(s.lCodeId))
        rate = home / foreign;
    else if (s.mMoney.int64 != 0)
        rate = foreign / home;
    Round(rate, 4);
    return rate;
}

// A date text as a whole day; false when it is not a date.
bool WholeDay(const char* lpszDate, COleDateTime& day)
{
    COleDateTime t;
    if (!lpszDate || !t.ParseDateTime(lpszDate) || t.GetStatus() != COleDateTime::valid)
        return false;
    day.SetDate(t.GetYear(), t.GetMonth(), t.GetDay());
    return day.GetStatus() == COleDateTime::valid;
}

LONG LogonUserId() { return g_lpLogonUserInfo ? g_lpLogonUserInfo->lUserId : 0; }

void Inform(const char* lpszText) { AfxMessageBox(lpszText, MB_OK | MB_ICONINFORMATION); }

}  // namespace

// ---- lines of another module --------------------------------------------------

int CCertificMakeoddHandle::InintCertificGenerate(CMqCwDB* pDB, const char* lpszDBName, CPtrList* pMainList,
                                                  CPtrList* pSubList)
{
    m_pDB = pDB;
    m_strDBName = lpszDBName ? lpszDBName : "";
    if (!m_pMakeCertific || !pDB)
        return 0;
    m_pMakeCertific->CMakeCertificDatabase(pDB, lpszDBName);
    pDB->DBSelect(m_strDBName);
    if (!pMainList || pMainList->IsEmpty())
        return 1;

    CCertificInfo* v = m_pMakeCertific->CreateCertific();
    v->m_mainInfo = *static_cast<const _UnregMainInfo*>(pMainList->GetHead());

    int added = 0;
    for (POSITION ps = pSubList ? pSubList->GetHeadPosition() : nullptr; ps;) {
        auto* s = static_cast<_UnregSubInfo*>(pSubList->GetNext(ps));
        // Later records of the same keys fold into s: on s's side they add,
        // on the other they subtract, so the net amount may turn negative.
        bool otherRates = false;
        for (POSITION pp = ps; pp;) {
            const POSITION at = pp;
            auto* p = static_cast<_UnregSubInfo*>(pSubList->GetNext(pp));
            if (!SameKeys(*s, *p))
                continue;
            const LONGLONG sign = (s->bDirect != 0) == (p->bDirect != 0) ? 1 : -1;
            s->mMoney.int64 += sign * p->mMoney.int64;
            s->mForeign.int64 += sign * p->mForeign.int64;
            if (p->mForeign.int64 != 0 && std::fabs(p->dFrat - s->dFrat) >= 0.00001)
                otherRates = true;
            if (ps == at)
                ps = pp;
            pSubList->RemoveAt(at);
            delete p;
        }
        // A line without a rate, or one that took amounts at other rates,
        // gets the rate of its merged amounts.
        if (s->mForeign.int64 != 0 && (std::fabs(s->dFrat) < 0.00001 || otherRates))
            s->dFrat = RateOfAmounts(*s);
        if (s->mMoney.int64 == 0)
            continue;  // cancelled out: left in the caller's list, not on the voucher
        if (m_pMakeCertific->AddItemToPage(*s))
            ++added;
    }
    pDB->UnregMain_ReleaseAllBuffer();
    pDB->UnregSub_ReleaseAllBuffer();
    if (added > 0)
        m_pMakeCertific->DisplayACertific(nullptr, FALSE);
    return 1;
}

// ---- reversal of a posted voucher ---------------------------------------------

int CCertificMakeoddHandle::CreateExpendCertific(const char* lpszSign, LONG lRegId, int nPeroid,
                                                 const char* lpszDate)
{
    if (!m_pMakeCertific)
        return 0;
    CCertificInfo* v = m_pMakeCertific->CreateCertific();
    COleDateTime day;
    if (!WholeDay(lpszDate, day) || !m_pDB || !m_pDB->DBSelect(m_strDBName))
        return 0;

    CString where;
    where.Format("sSign = %s AND lRegId = %d AND byPeroid = %d", CMqCwDB::SQLQuote(lpszSign).GetString(),
                 static_cast<int>(lRegId), nPeroid);
    _RegMainInfo** heads = nullptr;
    LONG count = 0;
    _RegMainInfo posted{};
    const bool found = m_pDB->RegMain_GetInfo(heads, count, where) == 0 && count > 0 && heads && heads[0];
    if (found) {
        posted = *heads[0];
        CopyField(v->m_mainInfo.sSign, sizeof v->m_mainInfo.sSign, posted.sSign);
        v->m_mainInfo.lRegId = m_pMakeCertific->GetNextID(day.GetMonth(), posted.sSign);
    }
    m_pDB->RegMain_ReleaseAllBuffer();

    _UnregMainInfo& h = v->m_mainInfo;
    h.lUBill = LogonUserId();
    h.dtBill = day.m_dt;
    h.byPeroid = static_cast<BYTE>(day.GetMonth());
    h.lTieId = m_pDB->UnregMain_GetLastId() + 1;
    v->m_byState = kCertificNew;

    if (found) {
        where.Format("lTieId = %d ORDER BY nRow, lId", static_cast<int>(posted.lTieId));
        _RegSubInfo** rows = nullptr;
        if (m_pDB->RegSub_GetInfo(rows, count, where) == 0 && rows) {
            for (LONG i = 0; i < count; ++i) {
                const _RegSubInfo& r = *rows[i];
                _UnregSubInfo line{};
                line.lCodeId = r.lCodeId;
                std::memcpy(line.sDigest, r.sDigest, sizeof line.sDigest);
                line.bDirect = r.bDirect;
                line.mMoney.int64 = -r.mMoney.int64;
                if (r.mForeign.int64 != 0) {
                    line.mForeign.int64 = -r.mForeign.int64;
                    line.dFrat = r.dFrat;
                }
                // The auxiliary keys stay, so the reversal passes the
                // auxiliary checks and reverses the auxiliary balances, and
                // with them the quantity; settlement data are left off.
                line.lDeptId = r.lDeptId;
                line.lPersonId = r.lPersonId;
                line.lEnterId = r.lEnterId;
                line.lItemId = r.lItemId;
                std::memcpy(line.sItemId, r.sItemId, sizeof line.sItemId);
                std::memcpy(line.sName, r.sName, sizeof line.sName);
                std::memcpy(line.sBill, r.sBill, sizeof line.sBill);
                line.dAmount = -r.dAmount;
                if (CCertificSubItemInfo* item = m_pMakeCertific->AddItemToPage(line))
                    item->m_byState = kLineNew;
            }
        }
    }
    m_pDB->RegMain_ReleaseAllBuffer();
    m_pDB->RegSub_ReleaseAllBuffer();
    return found ? 1 : 0;
}

// ---- frequent vouchers --------------------------------------------------------

int CCertificMakeoddHandle::CreateCertificFromFreq(const char* lpszFreqId)
{
    if (!m_pMakeCertific || !m_pDB)
        return 0;
    m_pMakeCertific->PrepareNewPageCertific();
    CCertificInfo* v = m_pMakeCertific->GetCurrentCertific();
    if (!v || !m_pDB->DBSelect(m_strDBName))
        return 0;
    const COleDateTime day(g_tmLogonTime.wYear, g_tmLogonTime.wMonth, g_tmLogonTime.wDay, 0, 0, 0);
    const int month = g_tmLogonTime.wMonth;
    const CString id = CMqCwDB::SQLQuote(lpszFreqId ? lpszFreqId : "");

    CString where;
    where.Format("sId = %s", id.GetString());
    _FreqMainInfo** heads = nullptr;
    LONG count = 0;
    if (m_pDB->FreqMain_GetInfo(heads, count, where) == 0 && count > 0 && heads && heads[0]) {
        CopyField(v->m_mainInfo.sSign, sizeof v->m_mainInfo.sSign, heads[0]->sSign);
        v->m_mainInfo.lRegId = m_pMakeCertific->GetNextID(month, v->m_mainInfo.sSign);
    }
    m_pDB->FreqMain_ReleaseAllBuffer();

    _UnregMainInfo& h = v->m_mainInfo;
    h.lUBill = LogonUserId();
    h.dtBill = day.m_dt;
    h.byPeroid = static_cast<BYTE>(month);
    h.lTieId = m_pDB->UnregMain_GetLastId() + 1;
    v->m_byState = kCertificNew;

    // The lines in the order they were stored.
    where.Format("sId = %s ORDER BY lId", id.GetString());
    _FreqSubInfo** rows = nullptr;
    std::vector<_FreqSubInfo> lines;
    if (m_pDB->FreqSub_GetInfo(rows, count, where) == 0 && rows)
        for (LONG i = 0; i < count; ++i)
            lines.push_back(*rows[i]);
    m_pDB->FreqSub_ReleaseAllBuffer();

    for (const _FreqSubInfo& f : lines) {
        _UnregSubInfo line{};
        line.lCodeId = f.lCodeId;
        std::memcpy(line.sDigest, f.sDigest, sizeof line.sDigest);
        line.bDirect = f.mDebt.int64 != 0 ? 1 : 0;
        line.mMoney = line.bDirect ? f.mDebt : f.mCredit;
        // An account in a currency takes the fixed rate of the month and the
        // foreign amount that rate gives, by the currency's mode.
        const _CodeInfo* code = CGetData::GetCODEINFOByID(f.lCodeId);
        const BYTE exch = code ? code->byExchId : 0;
        if (exch) {
            CString rateWhere;
            rateWhere.Format("byPeroid = %d AND byExchId = %d", month, static_cast<int>(exch));
            _ExchgFixInfo** rates = nullptr;
            LONG n = 0;
            if (m_pDB->ExchgFix_GetInfo(rates, n, rateWhere) == 0 && n > 0 && rates && rates[0])
                line.dFrat = rates[0]->dCount;
            m_pDB->ExchgFix_ReleaseAllBuffer();
            if (line.dFrat != 0) {
                const double home = mx::CMoney::Of(line.mMoney).ToDouble();
                line.mForeign = RoundToCents(AccountMultiplies(f.lCodeId) ? home / line.dFrat : home * line.dFrat);
            }
        }
        if (CCertificSubItemInfo* item = m_pMakeCertific->AddItemToPage(line))
            item->m_byState = kLineNew;
    }
    return 1;
}

// The header and every line in one transaction: a failure keeps none of it.
int CCertificMakeoddHandle::CreateFreqCertific(const char* lpszFreqId, const char* lpszDescription)
{
    CCertificInfo* v = m_pMakeCertific ? m_pMakeCertific->GetCurrentCertific() : nullptr;
    if (!v || !m_pDB || !m_pDB->DBSelect(m_strDBName))
        return 0;
    _FreqMainInfo head{};
    CopyField(head.sId, sizeof head.sId, lpszFreqId);
    CopyField(head.sCapt, sizeof head.sCapt, lpszDescription);
    CopyField(head.sSign, sizeof head.sSign, v->m_mainInfo.sSign);

    CString where;
    where.Format("sId = %s", CMqCwDB::SQLQuote(head.sId).GetString());
    _FreqMainInfo** heads = nullptr;
    LONG count = 0;
    const int rc = m_pDB->FreqMain_GetInfo(heads, count, where);
    const bool exists = rc == 0 && count > 0;
    m_pDB->FreqMain_ReleaseAllBuffer();
    if (exists) {
        Inform("该常用凭证编号已经存在！");
        return 0;
    }

    CCertificTrans t(m_pDB);
    if (!t.Started()) {
        Inform("保存数据出错");
        return 0;
    }
    LONG newId = 0;
    bool ok = t.Check(m_pDB->FreqMain_AddNew(&head, newId));
    // The header insert holds the counter row, so a second workstation storing
    // the same id at once is seen here, and the id stays unique.
    bool twice = false;
    if (ok) {
        _FreqMainInfo** same = nullptr;
        twice = m_pDB->FreqMain_GetInfo(same, count, where) == 0 && count > 1;
        m_pDB->FreqMain_ReleaseAllBuffer();
        ok = !twice;
    }
    for (int p = 0; ok && p < v->GetSize(); ++p) {
        const CCertificSubPageInfo* page = v->GetAt(p);
        for (int i = 0; ok && page && i < page->GetSize(); ++i) {
            const _UnregSubInfo& s = page->GetAt(i)->m_subInfo;
            _FreqSubInfo line{};
            std::memcpy(line.sId, head.sId, sizeof line.sId);
            line.lCodeId = s.lCodeId;
            (s.bDirect ? line.mDebt : line.mCredit) = s.mMoney;
            std::memcpy(line.sDigest, s.sDigest, sizeof line.sDigest);
            ok = t.Check(m_pDB->FreqSub_AddNew(&line, newId));
        }
    }
    if (ok && !t.Commit())
        ok = false;
    if (!ok) {
        t.Rollback();
        m_pDB->FreqMain_ReleaseAllBuffer();
        m_pDB->FreqSub_ReleaseAllBuffer();
        Inform(twice ? "该常用凭证编号已经存在！" : "保存数据出错");
        return 0;
    }
    m_pDB->FreqMain_ReleaseAllBuffer();
    m_pDB->FreqSub_ReleaseAllBuffer();
    return 1;
}

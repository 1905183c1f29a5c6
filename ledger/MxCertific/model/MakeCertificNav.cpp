// CMakeCertific's moves through the set of stored vouchers (a table and a
// condition, read on each move) and through the pages of the current
// voucher; loading a voucher brings its lines, cash-flow allocations and
// sales rows.
#include <algorithm>
#include <cctype>
#include <cstddef>
#include <cstdlib>
#include <cstring>
#include <string>
#include <vector>

#include "CertificTrans.h"
#include "MakeCertific.h"
#include "MqCwDB.h"
#include "MqCwQuery.h"
#include "MqCwTableAccess.h"
#include "MxCodePage.h"
#include "MxFormCtl.h"
#include "MxMoney.h"
#include "OleCurrency.h"

namespace {

// Set-search modes.
enum : int {
    kSearchFirst = -1,
    kSearchStep = 0,
    kSearchLast = 1,
    kSearchExamin = 2,
};

template <std::size_t N>
void PutText(char (&field)[N], const char* psz)
{
    const std::string_view text = psz != nullptr ? psz : "";
    const std::size_t n = mx::CutLength(text, N - 1);
    std::memcpy(field, text.data(), n);
    std::memset(field + n, 0, N - n);
}

template <class S>
void CopyHeader(const S& s, _UnregMainInfo& d)
{
    d = _UnregMainInfo{};
    d.lId = s.lId;
    d.lTieId = s.lTieId;
    d.lRegId = s.lRegId;
    d.byPeroid = s.byPeroid;
    d.dtBill = s.dtBill;
    d.nDocu = s.nDocu;
    PutText(d.sSign, s.sSign);
    d.lUBill = s.lUBill;
    d.lUCheck = s.lUCheck;
    d.lUBook = s.lUBook;
    d.byFlag = s.byFlag;
    PutText(d.sFlag, s.sFlag);
}

template <class S>
void CopyLine(const S& s, _UnregSubInfo& d)
{
    d = _UnregSubInfo{};
    d.lId = s.lId;
    d.lTieId = s.lTieId;
    d.nRow = s.nRow;
    PutText(d.sStlNum, s.sStlNum);
    d.lCodeId = s.lCodeId;
    d.bDirect = s.bDirect;
    d.mMoney = s.mMoney;
    PutText(d.sDigest, s.sDigest);
    PutText(d.sStlId, s.sStlId);
    d.dtDate = s.dtDate;
    d.lDeptId = s.lDeptId;
    d.lPersonId = s.lPersonId;
    d.lEnterId = s.lEnterId;
    d.lItemId = s.lItemId;
    PutText(d.sBill, s.sBill);
    PutText(d.sName, s.sName);
    d.dAmount = s.dAmount;
    d.mForeign = s.mForeign;
    d.dFrat = s.dFrat;
    d.byFlag = s.byFlag;
    d.bBegin = s.bBegin;
    PutText(d.sCodeEqual, s.sCodeEqual);
    PutText(d.sItemId, s.sItemId);
}

// The headers of the set, copied out of the table buffer (which the next
// read of the table reuses). False on a read error.
template <class Rec>
bool CopyHeaders(int rc, Rec** records, LONG count, std::vector<_UnregMainInfo>& out)
{
    if (rc != 0)
        return false;
    for (LONG i = 0; i < count && records != nullptr; ++i) {
        _UnregMainInfo h;
        CopyHeader(*records[i], h);
        out.push_back(h);
    }
    return true;
}

// A voucher without lines reads as none (the layer answers no row matched).
template <class Rec>
bool CopyLines(int rc, Rec** records, LONG count, std::vector<_UnregSubInfo>& out)
{
    if (rc == mqcw::MQCW_E_NO_RECORD)
        return true;
    if (rc != 0)
        return false;
    for (LONG i = 0; i < count && records != nullptr; ++i) {
        _UnregSubInfo l;
        CopyLine(*records[i], l);
        out.push_back(l);
    }
    return true;
}

bool SameVoucher(const _UnregMainInfo& a, const _UnregMainInfo& b)
{
    return a.byPeroid == b.byPeroid && a.lRegId == b.lRegId && std::strncmp(a.sSign, b.sSign, sizeof a.sSign) == 0;
}

// An amount cell of the engine; 0 for NULL or a text that is no amount.
CURRENCY ParseMoney(const char* psz)
{
    return mx::CMoney::Of(psz).ToCy();
}

CString VoucherKeyWhere(const _UnregMainInfo& h)
{
    CString w;
    w.Format("lPeroid = %d AND sSign = %s AND lRegId = %d", static_cast<int>(h.byPeroid),
             CMqCwDB::SQLQuote(h.sSign).GetString(), static_cast<int>(h.lRegId));
    return w;
}

}  // namespace

namespace {

// The header table of a source: -1 the unposted vouchers, 0 the posted
// ones; null for any other.
const char* SetTable(int nSource)
{
    return nSource == -1 ? "UnregMain" : nSource == 0 ? "RegMain"
                                                      : nullptr;
}

// The set's statement: the columns of its table under the source's
// condition (which may end in the set's ORDER BY).
CString SetSql(const char* pszTable, const char* pszColumns, const char* pszCondition)
{
    CString sql = CString("SELECT ") + pszColumns + " FROM " + pszTable;
    if (pszCondition != nullptr && *pszCondition != '\0')
        sql += CString(" WHERE ") + pszCondition;
    return sql;
}

// What a move needs of each voucher of the set, in the set's order: which
// voucher it is (tie, period, category, number) and its auditor; the rest
// of the header is read for the voucher moved to alone, so a move costs a
// narrow read of the set whatever its size. False on an error or when the
// source names no set.
bool ReadSetKeys(CMqCwDB* pDB, int nSource, const char* pszCondition, std::vector<_UnregMainInfo>& keys)
{
    const char* table = SetTable(nSource);
    CMqCwRows rows;
    if (pDB == nullptr || table == nullptr ||
        !MqCwQueryRows(pDB, SetSql(table, "lTieId, byPeroid, sSign, lRegId, lUCheck", pszCondition), rows))
        return false;
    for (const auto& row : rows) {
        if (row.size() != 5)
            return false;
        _UnregMainInfo k{};
        k.lTieId = static_cast<LONG>(std::atol(row[0].c_str()));
        k.byPeroid = static_cast<BYTE>(std::atol(row[1].c_str()));
        PutText(k.sSign, row[2].c_str());
        k.lRegId = static_cast<LONG>(std::atol(row[3].c_str()));
        k.lUCheck = static_cast<LONG>(std::atol(row[4].c_str()));
        keys.push_back(k);
    }
    return true;
}

// The set's condition as a filter and an ORDER BY of the table's own
// columns, each ascending or descending. bWalks is false for an order a
// move cannot follow by keys (none, an expression, another table's column,
// more after the order), and such a set is read whole on each move.
struct CSetOrder
{
    struct CKey
    {
        CString column;  // as the condition names it
        CString bare;    // without the table
        bool bDesc = false;
    };
    bool bWalks = false;
    CString where;  // the filter, "1 = 1" for none
    std::vector<CKey> keys;
};

bool IsWordChar(char c) { return std::isalnum(static_cast<unsigned char>(c)) != 0 || c == '_'; }

bool WordAt(const std::string& s, std::size_t at, const char* word)
{
    const std::size_t n = std::strlen(word);
    if (at + n > s.size() || (at > 0 && IsWordChar(s[at - 1])) || (at + n < s.size() && IsWordChar(s[at + n])))
        return false;
    for (std::size_t i = 0; i < n; ++i)
        if (std::toupper(static_cast<unsigned char>(s[at + i])) != word[i])
            return false;
    return true;
}

std::string Trimmed(const std::string& s)
{
    const std::size_t b = s.find_first_not_of(" \t\r\n");
    if (b == std::string::npos)
        return std::string();
    return s.substr(b, s.find_last_not_of(" \t\r\n") - b + 1);
}

CSetOrder ParseSetOrder(const char* pszTable, const char* pszCondition)
{
    CSetOrder order;
    const std::string text = pszCondition != nullptr ? pszCondition : "";
    // The last ORDER BY outside quotes and parentheses.
    std::size_t at = std::string::npos, listFrom = 0;
    int depth = 0;
    bool quoted = false;
    for (std::size_t i = 0; i < text.size(); ++i) {
        const char c = text[i];
        if (quoted) {
            quoted = c != '\'';
            continue;
        }
        if (c == '\'')
            quoted = true;
        else if (c == '(')
            ++depth;
        else if (c == ')')
            --depth;
        else if (depth == 0 && WordAt(text, i, "ORDER")) {
            std::size_t j = i + 5;
            while (j < text.size() && std::isspace(static_cast<unsigned char>(text[j])))
                ++j;
            if (j > i + 5 && WordAt(text, j, "BY")) {
                at = i;
                listFrom = j + 2;
            }
        }
    }
    if (at == std::string::npos || quoted || depth != 0)
        return order;
    const std::string list = text.substr(listFrom);
    if (list.find_first_of("()'\"") != std::string::npos)
        return order;
    const std::string table = pszTable;
    for (std::size_t from = 0; from <= list.size();) {
        const std::size_t comma = std::min(list.find(',', from), list.size());
        const std::string item = Trimmed(list.substr(from, comma - from));
        from = comma + 1;
        std::size_t space = item.find_first_of(" \t\r\n");
        const std::string column = item.substr(0, space);
        const std::string rest = space == std::string::npos ? std::string() : Trimmed(item.substr(space));
        CSetOrder::CKey key;
        if (rest.empty() || WordAt(rest, 0, "ASC"))
            key.bDesc = false;
        else if (WordAt(rest, 0, "DESC"))
            key.bDesc = true;
        else
            return order;
        if (!rest.empty() && rest.size() != (key.bDesc ? 4u : 3u))
            return order;
        const std::size_t dot = column.find('.');
        const std::string owner = dot == std::string::npos ? table : column.substr(0, dot);
        const std::string bare = dot == std::string::npos ? column : column.substr(dot + 1);
        if (bare.empty() || std::isdigit(static_cast<unsigned char>(bare[0])) ||
            !std::all_of(bare.begin(), bare.end(), IsWordChar) || owner.size() != table.size() ||
            !std::equal(owner.begin(), owner.end(), table.begin(), [](char a, char b) {
                return std::toupper(static_cast<unsigned char>(a)) == std::toupper(static_cast<unsigned char>(b));
            }))
            return order;
        key.column = column.c_str();
        key.bare = bare.c_str();
        order.keys.push_back(key);
    }
    const std::string where = Trimmed(text.substr(0, at));
    order.where = where.empty() ? CString("1 = 1") : CString(where.c_str());
    order.bWalks = !order.keys.empty();
    return order;
}

// One tie id read by a statement; 0 when it finds none, -1 on an error.
LONG ReadTie(CMqCwDB* pDB, const CString& sql)
{
    LONG tie = 0;
    bool found = false;
    if (!MqCwQueryNumber(pDB, sql, tie, &found))
        return -1;
    return found ? tie : 0;
}

// The moves of a set whose order its keys give: each finds the voucher
// moved to with one statement that takes a single row, the set's tie ids
// breaking ties of the keys. A set where a key is empty (NULL, which each
// engine sorts its own way) is read whole instead.
class CKeyedWalk
{
public:
    CKeyedWalk(CMqCwDB* pDB, const char* pszTable, const CSetOrder& order)
        : m_pDB(pDB), m_table(pszTable), m_order(order)
    {
    }

    // Whether every voucher of the set has all its keys; false on an error.
    bool KeysComplete(bool& complete) const
    {
        CString anyNull;
        for (const CSetOrder::CKey& k : m_order.keys)
            anyNull += (anyNull.IsEmpty() ? "" : " OR ") + k.column + " IS NULL";
        const LONG tie = ReadTie(m_pDB, "SELECT lTieId FROM " + m_table + " WHERE (" + m_order.where + ") AND (" +
                                            anyNull + ") LIMIT 1");
        complete = tie == 0;
        return tie >= 0;
    }

    // The set's first voucher (bFromEnd: its last), skipping nSkip, among
    // those also meeting extra; 0 for none, -1 on an error.
    LONG Edge(bool bFromEnd, int nSkip = 0, const CString& extra = CString()) const
    {
        return ReadTie(m_pDB, Select(extra) + OrderBy(bFromEnd) + Limit(nSkip));
    }

    // The tie of the voucher (period, category, number) in the set, the
    // first in the set's order when several are; 0 for none, -1 on an
    // error.
    LONG Find(const _UnregMainInfo& v) const
    {
        CString which;
        which.Format("byPeroid = %d AND sSign = %s AND lRegId = %d", static_cast<int>(v.byPeroid),
                     CMqCwDB::SQLQuote(v.sSign).GetString(), static_cast<int>(v.lRegId));
        // A stored voucher is looked for by its tie first (one row by its
        // key), then, when it is not there as it was, by what it is.
        if (v.lTieId > 0) {
            CString own;
            own.Format(" AND %s.lTieId = %d", m_table.GetString(), static_cast<int>(v.lTieId));
            const LONG tie = ReadTie(m_pDB, Select(which + own));
            if (tie != 0)
                return tie;
        }
        return Edge(false, 0, which);
    }

    // The voucher nSteps after the one of tie (before it for a negative
    // count); 0 for none, -1 on an error.
    LONG Step(LONG lTieId, int nSteps) const
    {
        const bool back = nSteps < 0;
        CString tie;
        tie.Format("%d", static_cast<int>(lTieId));
        // Its keys: the same for the keys before, then one beyond it, or
        // all the same and the tie beyond.
        auto value = [&](const CString& column) {
            return "(SELECT c." + column + " FROM " + m_table + " c WHERE c.lTieId = " + tie + ")";
        };
        CString beyond, same;
        for (const CSetOrder::CKey& k : m_order.keys) {
            const bool greater = k.bDesc == back;
            beyond += "(" + same + k.column + (greater ? " > " : " < ") + value(k.bare) + ") OR ";
            same += k.column + " = " + value(k.bare) + " AND ";
        }
        beyond += "(" + same + m_table + ".lTieId " + (back ? "<" : ">") + " " + tie + ")";
        return ReadTie(m_pDB, Select("(" + beyond + ")") + OrderBy(back) + Limit(std::abs(nSteps) - 1));
    }

private:
    CString Select(const CString& extra) const
    {
        return "SELECT " + m_table + ".lTieId FROM " + m_table + " WHERE (" + m_order.where + ")" +
               (extra.IsEmpty() ? CString() : " AND " + extra);
    }
    CString OrderBy(bool bReversed) const
    {
        CString s = " ORDER BY ";
        for (const CSetOrder::CKey& k : m_order.keys)
            s += k.column + (k.bDesc != bReversed ? " DESC, " : ", ");
        return s + m_table + ".lTieId" + (bReversed ? " DESC" : "");
    }
    static CString Limit(int nSkip)
    {
        CString s;
        s.Format(" LIMIT 1 OFFSET %d", std::max(nSkip, 0));
        return s;
    }

    CMqCwDB* m_pDB;
    CString m_table;
    const CSetOrder& m_order;
};

// The whole stored header of one voucher of the source; false when it
// cannot be read or is gone.
bool ReadStoredHeader(CMqCwDB* pDB, int nSource, LONG lTieId, _UnregMainInfo& header)
{
    if (pDB == nullptr)
        return false;
    CString where;
    where.Format("lTieId = %d", static_cast<int>(lTieId));
    std::vector<_UnregMainInfo> found;
    LONG count = 0;
    bool read = false;
    if (nSource == -1) {
        _UnregMainInfo** records = nullptr;
        const int rc = pDB->UnregMain_GetInfo(records, count, where);
        read = CopyHeaders(rc, records, count, found);
    } else if (nSource == 0) {
        _RegMainInfo** records = nullptr;
        const int rc = pDB->RegMain_GetInfo(records, count, where);
        read = CopyHeaders(rc, records, count, found);
    }
    if (!read || found.size() != 1)
        return false;
    header = found[0];
    return true;
}

}  // namespace

int CMakeCertific::GetCertificSize()
{
    const char* table = SetTable(m_nSource);
    if (m_pDB == nullptr || table == nullptr)
        return 0;
    // The set's statement as a subquery, so that its ORDER BY stands.
    LONG size = 0;
    MqCwQueryNumber(m_pDB, "SELECT COUNT(*) FROM (" + SetSql(table, "lTieId", m_strCondition) + ") c", size);
    return static_cast<int>(size);
}

int CMakeCertific::GetSetPages()
{
    const char* table = SetTable(m_nSource);
    if (m_pDB == nullptr || table == nullptr)
        return 0;
    // Each voucher's lines counted by the engine, then pages as a load lays
    // them out: five lines to a page, one page for a voucher without lines.
    CString sql;
    sql.Format("SELECT SUM(CASE WHEN n = 0 THEN 1 ELSE (n + %d) / %d END) FROM (SELECT t.lTieId, COUNT(s.lTieId) AS n "
               "FROM (%s) t LEFT JOIN %s s ON s.lTieId = t.lTieId GROUP BY t.lTieId) p",
               kCertificPageLines - 1, kCertificPageLines, SetSql(table, "lTieId", m_strCondition).GetString(),
               m_nSource == -1 ? "UnregSub" : "RegSub");
    LONG pages = 0;
    MqCwQueryNumber(m_pDB, sql, pages);
    return static_cast<int>(pages);
}

bool CMakeCertific::GetSetTies(std::vector<LONG>& ties)
{
    ties.clear();
    std::vector<_UnregMainInfo> keys;
    if (!ReadSetKeys(m_pDB, m_nSource, m_strCondition, keys))
        return false;
    ties.reserve(keys.size());
    for (const _UnregMainInfo& k : keys)
        ties.push_back(k.lTieId);
    return true;
}

CCertificInfo* CMakeCertific::ShowStoredCertific(LONG lTieId, BOOL bShow)
{
    return LoadStoredCertific(lTieId) != nullptr ? ShowLoaded(bShow) : nullptr;
}

CCertificInfo* CMakeCertific::GetPrev_OR_NextCertific(const CCertificInfo* pCertific, int nStep, int nMode)
{
    // A set in the order of its keys is walked by them: the move reads one
    // voucher's tie, whatever the set's size.
    const char* table = SetTable(m_nSource);
    const CSetOrder order = table != nullptr ? ParseSetOrder(table, m_strCondition) : CSetOrder();
    if (m_pDB != nullptr && order.bWalks) {
        const CKeyedWalk walk(m_pDB, table, order);
        bool complete = false;
        if (!walk.KeysComplete(complete))
            return nullptr;
        if (complete) {
            LONG tie = 0;
            switch (nMode) {
            case kSearchStep: {
                // One not in the set stands after its end, as a new voucher does.
                const LONG at = pCertific != nullptr ? walk.Find(pCertific->m_mainInfo) : 0;
                if (at < 0)
                    return nullptr;
                if (at == 0)
                    tie = nStep < 0 ? walk.Edge(true, -nStep - 1) : 0;
                else
                    tie = nStep == 0 ? at : walk.Step(at, nStep);
                break;
            }
            case kSearchLast:
                tie = walk.Edge(true);
                break;
            case kSearchExamin:
                tie = m_nSource == -1 ? walk.Edge(false, 0, "COALESCE(lUCheck, 0) = 0") : walk.Edge(false);
                if (tie == 0 && m_nSource == -1)
                    tie = walk.Edge(true);
                break;
            default:
                tie = walk.Edge(false);
                break;
            }
            return tie > 0 ? LoadStoredCertific(tie) : nullptr;
        }
    }

    std::vector<_UnregMainInfo> headers;
    if (!ReadSetKeys(m_pDB, m_nSource, m_strCondition, headers) || headers.empty())
        return nullptr;
    const int nSize = static_cast<int>(headers.size());

    int nIndex = 0;
    switch (nMode) {
    case kSearchStep: {
        int i = nSize;
        for (int k = 0; pCertific != nullptr && k < nSize; ++k) {
            if (SameVoucher(headers[static_cast<std::size_t>(k)], pCertific->m_mainInfo)) {
                i = k;
                break;
            }
        }
        nIndex = i + nStep;
        break;
    }
    case kSearchLast:
        nIndex = nSize - 1;
        break;
    case kSearchExamin:
        nIndex = 0;
        if (m_nSource == -1) {
            nIndex = nSize - 1;
            for (int k = 0; k < nSize; ++k) {
                if (headers[static_cast<std::size_t>(k)].lUCheck == 0) {
                    nIndex = k;
                    break;
                }
            }
        }
        break;
    default:
        nIndex = 0;
        break;
    }
    if (nIndex < 0 || nIndex >= nSize)
        return nullptr;
    return LoadStoredCertific(headers[static_cast<std::size_t>(nIndex)].lTieId);
}

CCertificInfo* CMakeCertific::LoadStoredCertific(LONG lTieId)
{
    // An unposted voucher is read between two reads of its stored version:
    // the version kept is the one of the rows read (a change on another
    // workstation in between reads the voucher again).
    CString version;
    for (int attempt = 0; m_nSource == -1; ++attempt) {
        CString before;
        if (!ReadStoredVoucherVersion(m_pDB, lTieId, before) || before.IsEmpty())
            return nullptr;
        if (!LoadStoredRows(lTieId))
            return nullptr;
        if (!ReadStoredVoucherVersion(m_pDB, lTieId, version))
            return nullptr;
        if (version == before)
            break;
        // A version that kept changing while read is none that can match:
        // a write from this one is refused as changed and the voucher read
        // again.
        if (attempt == 2) {
            version = kUnsteadyVersion;
            break;
        }
    }
    if (m_nSource != -1 && !LoadStoredRows(lTieId))
        return nullptr;
    m_pCurCertific->m_sStoredVersion = m_nSource == -1 ? version : CString();
    return m_pCurCertific;
}

bool CMakeCertific::LoadStoredRows(LONG lTieId)
{
    _UnregMainInfo header;
    if (!ReadStoredHeader(m_pDB, m_nSource, lTieId, header))
        return false;

    // Lines first, so a failed read leaves the current voucher alone.
    std::vector<_UnregSubInfo> lines;
    CString sWhere;
    sWhere.Format("lTieId = %d ORDER BY nRow, lId", static_cast<int>(header.lTieId));
    LONG count = 0;
    bool read = false;
    if (m_nSource == -1) {
        _UnregSubInfo** records = nullptr;
        const int rc = m_pDB->UnregSub_GetInfo(records, count, sWhere);
        read = CopyLines(rc, records, count, lines);
    } else {
        _RegSubInfo** records = nullptr;
        const int rc = m_pDB->RegSub_GetInfo(records, count, sWhere);
        read = CopyLines(rc, records, count, lines);
    }
    if (!read)
        return false;

    CreateEmptyCertific();  // the stored header replaces a new one's, so no number is drawn
    m_pCurCertific->m_byState = kCertificStored;
    m_pCurCertific->m_mainInfo = header;
    if (m_nSource == -1)
        LoadCashFlow(header);
    LoadSellInfo(header);
    for (const _UnregSubInfo& line : lines) {
        CCertificSubItemInfo* pLine = AddItemToPage(line);
        if (pLine == nullptr)
            continue;
        pLine->m_byState = kLineStored;
        if (m_nSource != -1)
            continue;
        for (int i = 0; i < m_arrCashFlow.GetSize(); ++i)
            if (m_arrCashFlow[i].nRow == line.nRow)
                m_arrCashFlow[i].lCodeId = line.lCodeId;
    }
    for (int i = 0; i < m_arrSellInfo.GetSize(); ++i) {
        CSellInfoRow& row = m_arrSellInfo[i];
        if (row.lPeroid != header.byPeroid || row.lRegId != header.lRegId ||
            std::strncmp(row.sSign, header.sSign, sizeof header.sSign) != 0)
            continue;
        for (const _UnregSubInfo& line : lines)
            if (row.nRow == line.nRow)
                row.lCodeId = line.lCodeId;
    }
    if (lines.empty())
        AddNewLineItemToSubPage(m_pCurSubPage);
    return true;
}

void CMakeCertific::LoadCashFlow(const _UnregMainInfo& header)
{
    CString sql;
    sql.Format("SELECT IoCashTable.lPeroid, IoCashTable.sSign, IoCashTable.lRegId, IoCashTable.nRow, "
               "IoCashTable.sItemCode, IoCashTable.mDebet, IoCashTable.mCredit, IoCashItem.sItemName "
               "FROM IoCashTable INNER JOIN IoCashItem ON IoCashTable.sItemCode = IoCashItem.sItemCode "
               "WHERE IoCashTable.lPeroid = %d AND IoCashTable.sSign = %s AND IoCashTable.lRegId = %d "
               "ORDER BY IoCashTable.nRow, IoCashTable.lId",
               static_cast<int>(header.byPeroid), CMqCwDB::SQLQuote(header.sSign).GetString(),
               static_cast<int>(header.lRegId));
    CMqCwRows rows;
    MqCwQueryRows(m_pDB, sql, rows);
    for (const std::vector<std::string>& row : rows) {
        if (row.size() < 8)
            break;
        CCashFlowRecord rec;
        rec.lPeroid = std::atoi(row[0].c_str());
        PutText(rec.sSign, row[1].c_str());
        rec.lRegId = std::atoi(row[2].c_str());
        rec.nRow = std::atoi(row[3].c_str());
        PutText(rec.sItemCode, row[4].c_str());
        const CURRENCY debit = ParseMoney(row[5].c_str());
        rec.mMoney = debit.int64 != 0 ? debit : ParseMoney(row[6].c_str());
        PutText(rec.sItemName, row[7].c_str());
        m_arrCashFlow.Add(rec);
    }
}

void CMakeCertific::LoadSellInfo(const _UnregMainInfo& header)
{
    // Rows of this voucher already held are replaced by the stored ones.
    for (int i = m_arrSellInfo.GetSize() - 1; i >= 0; --i) {
        const CSellInfoRow& row = m_arrSellInfo[i];
        if (row.lPeroid == header.byPeroid && row.lRegId == header.lRegId &&
            std::strncmp(row.sSign, header.sSign, sizeof header.sSign) == 0)
            m_arrSellInfo.RemoveAt(i);
    }
    _SellMTableInfo** records = nullptr;
    LONG count = 0;
    const CString sWhere = VoucherKeyWhere(header) + " ORDER BY nRow, lId";
    if (m_pDB->SellMTable_GetInfo(records, count, sWhere) != 0 || records == nullptr)
        return;
    for (LONG i = 0; i < count; ++i) {
        const _SellMTableInfo& s = *records[i];
        CSellInfoRow row;
        row.lPeroid = s.lPeroid;
        PutText(row.sSign, s.sSign);
        row.lRegId = s.lRegId;
        row.nRow = s.nRow;
        PutText(row.sPayId, s.sPayId);
        PutText(row.sFoundId, s.sFoundId);
        PutText(row.sClientId, s.sClientId);
        PutText(row.sProjId, s.sProjId);
        row.lLink = s.lLink;
        m_arrSellInfo.Add(row);
    }
}

// ---- moves through the set ----

CCertificInfo* CMakeCertific::MoveToCertific(int nStep, int nMode, BOOL bShow)
{
    if (GetPrev_OR_NextCertific(m_pCurCertific, nStep, nMode) == nullptr)
        return m_pCurCertific;
    return ShowLoaded(bShow);
}

CCertificInfo* CMakeCertific::ShowLoaded(BOOL bShow)
{
    m_pCurSubPage = m_pCurCertific->GetAt(0);
    if (bShow)
        DisplayACertific(m_pCurCertific, TRUE);
    return m_pCurCertific;
}

CCertificInfo* CMakeCertific::GetPrevCertific(BOOL bShow)
{
    return MoveToCertific(-1, kSearchStep, bShow);
}

CCertificInfo* CMakeCertific::GetNextCertific(BOOL bShow)
{
    return MoveToCertific(1, kSearchStep, bShow);
}

CCertificInfo* CMakeCertific::GetFirstCertific(BOOL bShow)
{
    return MoveToCertific(0, kSearchFirst, bShow);
}

CCertificInfo* CMakeCertific::GetLastCertific(BOOL bShow)
{
    return MoveToCertific(0, kSearchLast, bShow);
}

CCertificInfo* CMakeCertific::GetExaminCertific(BOOL bShow)
{
    return MoveToCertific(0, kSearchExamin, bShow);
}

CCertificInfo* CMakeCertific::DisplayAppointCertific(int nPeroid, LONG lRegId, const char* lpszSign)
{
    CCertificInfo target;
    target.m_mainInfo.byPeroid = static_cast<BYTE>(nPeroid);
    target.m_mainInfo.lRegId = lRegId;
    PutText(target.m_mainInfo.sSign, lpszSign);
    CCertificInfo* p = GetPrev_OR_NextCertific(&target, 0, kSearchStep);
    if (p == nullptr)
        return nullptr;
    DisplayACertific(p, TRUE);
    return p;
}

// ---- moves through the pages ----

CCertificSubPageInfo* CMakeCertific::MoveToSubPage(CCertificSubPageInfo* pPage, BOOL bShow, BOOL bFocus)
{
    if (pPage == nullptr)
        return m_pCurSubPage;
    m_pCurSubPage = pPage;
    if (bShow) {
        DisplayASubPage(m_pCurCertific, m_pCurSubPage);
        if (bFocus && m_pCurForm != nullptr && m_pCurForm->GetSafeHwnd() != nullptr)
            m_pCurForm->SetCellFocus("A1");
    }
    return m_pCurSubPage;
}

CCertificSubPageInfo* CMakeCertific::GetPrevSubPage(BOOL bShow)
{
    if (m_pCurCertific == nullptr)
        return nullptr;
    return MoveToSubPage(m_pCurCertific->GetPrev_OR_NextSubPage(m_pCurSubPage, -1), bShow, TRUE);
}

CCertificSubPageInfo* CMakeCertific::GetNextSubPage(BOOL bShow)
{
    if (m_pCurCertific == nullptr)
        return nullptr;
    return MoveToSubPage(m_pCurCertific->GetPrev_OR_NextSubPage(m_pCurSubPage, 1), bShow, TRUE);
}

CCertificSubPageInfo* CMakeCertific::GetFirstSubPage(BOOL bShow)
{
    if (m_pCurCertific == nullptr)
        return nullptr;
    return MoveToSubPage(m_pCurCertific->GetAt(0), bShow, FALSE);
}

CCertificSubPageInfo* CMakeCertific::GetLastSubPage(BOOL bShow)
{
    if (m_pCurCertific == nullptr)
        return nullptr;
    return MoveToSubPage(m_pCurCertific->GetAt(m_pCurCertific->GetSize() - 1), bShow, FALSE);
}

CCertificSubPageInfo* CMakeCertific::GetSubPage(int nIndex)
{
    if (m_pCurCertific == nullptr)
        return nullptr;
    CCertificSubPageInfo* pPage = m_pCurCertific->GetAt(nIndex);
    if (pPage != nullptr)
        m_pCurSubPage = pPage;
    DisplayASubPage(m_pCurCertific, m_pCurSubPage);
    return pPage;
}

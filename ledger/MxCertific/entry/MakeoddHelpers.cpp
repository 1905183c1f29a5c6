// The shared helpers of the entry handler: cells of the voucher form, money
// texts, account and currency look-ups by quoted conditions, and the one
// conversion between foreign and home amounts.
#include <cmath>
#include <cstdio>
#include <cstring>

#include "GetData.h"
#include "MakeoddInt.h"
#include "MqCwDB.h"
#include "MxCodePage.h"
#include "MxFormCtl.h"
#include "MxbaseGlobals.h"
#include "NumberFormat.h"
#include "MxMoney.h"

namespace mx::certific {

CString CellName(char cColumn, int nRow)
{
    CString s;
    s.Format("%c%d", cColumn, nRow);
    return s;
}

// A null form, a null name or an empty name gives empty text, so the readers built on this treat
// such a cell as a blank one.
CString CellText(CMxForm* pForm, const char* lpszCell)
{
    if (!pForm || !lpszCell || !*lpszCell)
        return CString();
    return pForm->GetCellContent(lpszCell, kFormContentText);
}

// Blank or unparsable text returns false and leaves cy as the caller had it, which lets a caller
// tell an empty cell from a typed zero.
bool CellMoney(CMxForm* pForm, const char* lpszCell, CURRENCY& cy)
{
    CString text = CellText(pForm, lpszCell);
    text.Trim();
    if (text.IsEmpty())
        return false;
    COleCurrency c;
    if (!c.ParseCurrency(text.GetString()) || c.GetStatus() != COleCurrency::valid)
        return false;
    cy = c;
    return true;
}

CURRENCY CellMoneyOrZero(CMxForm* pForm, const char* lpszCell)
{
    CURRENCY cy{};
    if (!CellMoney(pForm, lpszCell, cy))
        cy.int64 = 0;
    return cy;
}

double CellNumber(CMxForm* pForm, const char* lpszCell)
{
    CString text = CellText(pForm, lpszCell);
    // strtod stops at a comma, so "1,234.5" would read as 1 if the separators stayed in.
    text.Remove(',');
    text.Trim();
    if (text.IsEmpty())
        return 0;
    char* end = nullptr;
    const double v = std::strtod(text.GetString(), &end);
    // Text after a leading number is ignored, so "7.12x" gives 7.12; text with no leading number,
    // infinity and NaN give 0.
    return end && end != text.GetString() && std::isfinite(v) ? v : 0;
}

CString MoneyText(CURRENCY cy)
{
    // CURRENCY counts ten-thousandths: 12345600 prints as "1234.56" and 12345678 as "1234.5678".
    const std::int64_t v = cy.int64;
    // The magnitude is taken in unsigned arithmetic because negating the lowest 64-bit value would
    // overflow. The sign is printed apart, since -5000 has a whole part of 0 and must still give
    // "-0.50".
    const std::uint64_t a = v < 0 ? 0 - static_cast<std::uint64_t>(v) : static_cast<std::uint64_t>(v);
    const unsigned frac = static_cast<unsigned>(a % 10000);
    CString s;
    if (frac % 100 == 0)
        s.Format("%s%llu.%02u", v < 0 ? "-" : "", static_cast<unsigned long long>(a / 10000), frac / 100);
    else
        s.Format("%s%llu.%04u", v < 0 ? "-" : "", static_cast<unsigned long long>(a / 10000), frac);
    return s;
}

CString CodeOfAccountText(const CString& strText)
{
    const std::string& s = strText.str();
    const std::size_t close = mx::ReverseFindChar(s, ')');
    if (close == std::string::npos)
        return strText;
    CString code;
    CGetData::GetCode_Include(strText, code);
    return code;
}

namespace {

// The first account of a condition, copied out of the finance layer's buffer.
bool FirstAccount(const CString& where, _CodeInfo& out)
{
    if (!g_pDB)
        return false;
    _CodeInfo** rows = nullptr;
    LONG count = 0;
    if (g_pDB->Code_GetInfo(rows, count, where.GetString()) != 0 || !rows || count < 1)
        return false;
    // The row is copied by value, so the caller keeps nothing that points into the buffer.
    out = *rows[0];
    return true;
}

}  // namespace

bool FindAccountByCode(const char* lpszCode, _CodeInfo& out)
{
    if (!lpszCode || !*lpszCode)
        return false;
    return FirstAccount("sCode = " + CMqCwDB::SQLQuote(lpszCode), out);
}

bool ResolveAccountText(const CString& strText, _CodeInfo& out)
{
    CString text = strText;
    text.Trim();
    if (text.IsEmpty())
        return false;
    // The order of the three look-ups decides ties: a text that is one account's code and
    // another's name gives the account with that code.
    if (FindAccountByCode(CodeOfAccountText(text).GetString(), out))
        return true;
    if (FirstAccount("bEnd <> 0 AND sCodeName = " + CMqCwDB::SQLQuote(text.GetString()), out))
        return true;
    // Several accounts may share a help code; the sort makes the lowest code the one taken.
    return FirstAccount("sHelp = " + CMqCwDB::SQLQuote(text.GetString()) + " ORDER BY sCode", out);
}

bool FindCurrency(BYTE byExchId, _CyrencyInfo& out)
{
    // Number 0 counts as no currency and is refused without a query.
    if (!g_pDB || byExchId == 0)
        return false;
    _CyrencyInfo** rows = nullptr;
    LONG count = 0;
    CString where;
    where.Format("byExchId = %d", byExchId);
    if (g_pDB->Cyrency_GetInfo(rows, count, where.GetString()) != 0 || !rows || count < 1)
        return false;
    out = *rows[0];
    return true;
}

CURRENCY RoundToCents(double v)
{
    // Rounding has to come before the conversion, because a currency value would keep four places.
    v = mx::RoundCents(v);
    return COleCurrency(v);
}

// With 100.00 foreign, a multiplying rate of 7.1234 gives 712.34 and a dividing rate of 0.14 gives
// 714.29. On false cyHome is not written.
bool HomeAmount(CURRENCY cyForeign, double dRate, bool bMultiply, CURRENCY& cyHome)
{
    const double foreign = mx::CMoney::Of(cyForeign).ToDouble();
    if (bMultiply) {
        cyHome = RoundToCents(foreign * dRate);
        return true;
    }
    if (std::fabs(dRate) < 0.0001)
        return false;
    cyHome = RoundToCents(foreign / dRate);
    return true;
}

void CopyField(char* pField, int nSize, const char* lpszText)
{
    if (nSize <= 0)
        return;
    // One byte is held back for the terminator: a field of 8 takes at most 7 bytes of text. Null
    // text clears the field.
    const std::string cut = mx::CutBytes(lpszText ? lpszText : "", static_cast<std::size_t>(nSize - 1));
    // The whole field is zeroed first, so no bytes of a longer earlier text stay behind the new
    // one.
    std::memset(pField, 0, static_cast<std::size_t>(nSize));
    std::memcpy(pField, cut.data(), cut.size());
}

}  // namespace mx::certific

// The add-in library frame: the registrations, the one ledger database of
// the library (opened from the report settings file, shared with the report
// view), the date and range functions, and what every function shares.
#include <cmath>
#include <cstdlib>
#include <cstring>
#include <mutex>
#include <string>

#include "MxCodePage.h"
#include "MxERPLogin.h"
#include "MxPath.h"
#include "MxProfile.h"
#include "SheetFuncs.h"
#include "SheetFuncsInt.h"

namespace sheetfuncs {

namespace {

// The library state shared by every call and by the report view.
// The object is made once and kept after a close: the report view may still
// hold its address.
CMqCwDB* g_pObject = nullptr;
// Points at g_pObject from Open until CloseCurrent. A failed open leaves it set while g_pInfo is
// null, which is why CFuncDB asks for both.
CMqCwDB* g_pDB = nullptr;
MqCwDBInfo* g_pInfo = nullptr;

std::mutex g_iniLock;
// When not empty, this path replaces the report settings file in ReportIniPath. Both it and its
// setter hold g_iniLock while they touch the string.
std::string g_testIni;

// How deep the control's recalculations are nested (one workbook's inside
// another's keeps the outer one's reads).
int g_nRecalcDepth = 0;

}  // namespace

namespace {

// Drops what every function kept for a recalculation.
void ForgetKeptReads()
{
    ForgetVoucherReads();
    ForgetLedgerReads();
}

}  // namespace

// LedgerFunction asks this on each call: inside a recalculation it tries the kept rows first,
// outside one it goes straight to the engine.
bool InRecalc() { return g_nRecalcDepth > 0; }

void RecalcHook(LONG bStarting)
{
    if (bStarting) {
        // Only the step from 0 to 1 clears the kept reads, so a nested start leaves the outer
        // recalculation's rows in place. An end without a start is ignored and the depth never
        // falls below 0.
        if (g_nRecalcDepth++ == 0)
            ForgetKeptReads();
    } else if (g_nRecalcDepth > 0 && --g_nRecalcDepth == 0) {
        ForgetKeptReads();
    }
}

// Only ASCII letters change, so both sides of a comparison must pass through here. The kept chart
// uses the result as its key and FilterMeets compares item classes with it.
std::string Folded(const std::string& code)
{
    std::string k = code;
    mx::MakeUpperAscii(k);
    return k;
}

std::int64_t RoundToDecimals(double& value, int nDecimals)
{
    std::int64_t f = 1;
    for (int i = 0; i < nDecimals; ++i)
        f *= 10;
    const double x = value * static_cast<double>(f);
    const std::int64_t t = static_cast<std::int64_t>(value >= 0 ? x + 0.50001 : x - 0.50001);
    value = static_cast<double>(t) / static_cast<double>(f);
    return t;
}

CString ReportIniPath()
{
    {
        std::lock_guard<std::mutex> g(g_iniLock);
        if (!g_testIni.empty())
            return CString(g_testIni.c_str());
    }
    // The file the shell and the launcher write (the login library's hand-over).
    const CString sys = MxReportIniPath();
    return mx::SysPath(mx::ResolveCase(mx::OsPath(sys.str())));
}

void SetReportIniForTest(const char* pszPath)
{
    // A null path empties the override, and ReportIniPath goes back to the report settings file.
    std::lock_guard<std::mutex> g(g_iniLock);
    g_testIni = pszPath ? pszPath : "";
}

int IniInt(const char* pszSection, const char* pszKey)
{
    // A missing key reads as 0, which Open takes for OnLine as a reason to open nothing.
    return static_cast<int>(::GetPrivateProfileInt(pszSection, pszKey, 0, ReportIniPath()));
}

CString IniText(const char* pszSection, const char* pszKey, int nSize)
{
    // The extra byte holds the terminator: with nSize 32 the buffer has 33 bytes and up to 32
    // characters of text fit.
    std::string buf(static_cast<std::size_t>(nSize) + 1, '\0');
    ::GetPrivateProfileString(pszSection, pszKey, "", buf.data(), static_cast<DWORD>(buf.size()), ReportIniPath());
    return CString(buf.c_str());
}

// Goes through atoi, so a missing or non-numeric entry gives 0. PeriodRange uses the Month entry
// as the last period of a year's turnover to date.
int IniDate(const char* pszKey) { return std::atoi(IniText("Date", pszKey, 32)); }

void SetNumber(VARIANT* pResult, double value)
{
    RoundToDecimals(value, 2);
    // Frees a string or object the result may still hold. Once vt is overwritten, nothing could
    // release it.
    VariantClear(pResult);
    pResult->vt = VT_R8;
    pResult->dblVal = value;
}

void SetError(VARIANT* pResult)
{
    VariantClear(pResult);
    pResult->vt = VT_ERROR;
    pResult->scode = F1_ADDIN_ERROR;
}

void SetTypeError(VARIANT* pResult)
{
    VariantClear(pResult);
    pResult->vt = VT_BSTR;
    pResult->bstrVal = SysAllocString("参数类型错误\n");
}

bool IsText(const VARIANT& v) { return v.vt == VT_BSTR; }
// Only VT_R8 counts as a number; a variant of an integer type is refused by the argument checks.
bool IsNumber(const VARIANT& v) { return v.vt == VT_R8; }

std::string Text(const VARIANT& v)
{
    if (v.vt != VT_BSTR || !v.bstrVal)
        return std::string();
    return std::string(v.bstrVal, SysStringByteLen(v.bstrVal));
}

// On false the result already holds the error, so the caller just returns. A negative nArgc skips
// the exact count, but the minimum of two still stands because pArgs[0] and pArgs[1] are read
// below.
bool CheckLedgerArgs(VARIANT* pResult, LONG nArgs, const VARIANT* pArgs, LONG nArgc)
{
    if (nArgc >= 0 && nArgs != nArgc) {
        SetError(pResult);
        return false;
    }
    if (nArgs < 2) {
        SetError(pResult);
        return false;
    }
    if (!IsText(pArgs[0]) || !(IsText(pArgs[1]) || IsNumber(pArgs[1]))) {
        SetTypeError(pResult);
        return false;
    }
    return true;
}

// The match is exact and case matters except where both letters are listed. With no match dir
// keeps its value, and LedgerFunction returns without writing a result.
bool MapDirection(const std::string& text, EDirection& dir)
{
    struct CToken
    {
        const char* pszText;
        EDirection dir;
    };
    static const CToken kTokens[] = {
        {"", EDirection::None},
        {"~bde8", EDirection::Debit},
        {"J", EDirection::Debit},
        {"j", EDirection::Debit},
        {"~b4fb", EDirection::Credit},
        {"D", EDirection::Credit},
        {"d", EDirection::Credit},
    };
    for (const CToken& t : kTokens)
        if (text == t.pszText) {
            dir = t.dir;
            return true;
        }
    return false;
}

// Sorts a period argument by its value: 3.9 is cut to 3 and is a month, 22 is a quarter, 2005 is a
// year. Values such as 13 or 1990 fall in no range and keep the default kind.
CPeriodCode ConvertPeriod(const VARIANT& v)
{
    long long n = 0;
    if (IsNumber(v)) {
        // NaN, infinities and huge values are turned away before the casts, which are undefined
        // for values the integer type cannot hold.
        if (!std::isfinite(v.dblVal) || std::fabs(v.dblVal) > 1e9)
            return {};
        n = static_cast<long long>(std::trunc(v.dblVal));
    } else {
        n = std::atoll(Text(v).c_str());
    }
    CPeriodCode c;
    c.nValue = static_cast<int>(n);
    if (n >= 1 && n <= 12)
        c.kind = EPeriodKind::Month;
    else if (n >= 21 && n <= 24)
        c.kind = EPeriodKind::Quarter;
    else if (n > 1990 && n < 1000000)
        c.kind = EPeriodKind::Year;
    return c;
}

// Makes the library's database the selected one for the life of this object and remembers the
// previous selection for the destructor. With no open database it does nothing.
CFuncDB::CFuncDB()
{
    if (!g_pDB || !g_pInfo)
        return;
    m_pDB = g_pDB;
    m_pBefore = CMqCwDB::DBCurrDB();
    if (m_pBefore != g_pInfo)
        m_pDB->DBSelect(g_pInfo);
}

CFuncDB::~CFuncDB()
{
    // Switches back only if the constructor switched away from another database.
    if (m_pDB && m_pBefore && m_pBefore != g_pInfo)
        m_pDB->DBSelect(m_pBefore);
}

bool CCells::Read(const CString& sql) { return MqCwQueryRows(m_pDB, sql, m_rows); }

const char* CCells::Cell(int row, int col) const
{
    // Each row's own length is tested, so a short row also yields an empty text, which Number
    // turns into 0. The returned pointer refers into m_rows and lasts only until the rows change.
    if (row < 0 || row >= Rows() || col < 0 || col >= static_cast<int>(m_rows[row].size()))
        return "";
    return m_rows[row][col].c_str();
}

double CCells::Number(int row, int col) const { return std::strtod(Cell(row, col), nullptr); }

namespace {

LONG DateFunction(VARIANT* pResult, const char* pszKey)
{
    VariantClear(pResult);
    pResult->vt = VT_R8;
    pResult->dblVal = IniDate(pszKey);
    return 0;
}

LONG YearMx(VARIANT* pResult, void*, LONG, VARIANT*) { return DateFunction(pResult, "Year"); }
LONG MonthMx(VARIANT* pResult, void*, LONG, VARIANT*) { return DateFunction(pResult, "Month"); }
LONG DayMx(VARIANT* pResult, void*, LONG, VARIANT*) { return DateFunction(pResult, "Day"); }

// The value of a range through one of its interfaces; false when the
// object does not answer it or has no cell at the positions.
template <class Ref, class Get>
bool RangeValue(const VARIANT& v, const IID& iid, Get get)
{
    if (v.vt != VT_UNKNOWN || !v.punkVal)
        return false;
    Ref* pRef = nullptr;
    if (v.punkVal->QueryInterface(iid, reinterpret_cast<void**>(&pRef)) != S_OK || !pRef)
        return false;
    const HRESULT hr = get(pRef);
    // Balances the reference QueryInterface added, whether or not the getter succeeded.
    pRef->Release();
    return hr == S_OK;
}

LONG ReturnMe(VARIANT* pResult, void*, LONG nArgs, VARIANT* pArgs)
{
    if (nArgs != 1) {
        SetError(pResult);
        return 0;
    }
    if (pArgs[0].vt == VT_UNKNOWN) {
        VARIANT v;
        VariantInit(&v);
        if (!RangeValue<IF1RangeRef3>(pArgs[0], IID_IF1RangeRef3,
                                      [&](IF1RangeRef3* r) { return r->GetValue(0, 0, 0, &v); })) {
            SetError(pResult);
            return 0;
        }
        // The plain assignment after this hands over whatever v owns, so v must not be cleared
        // afterwards.
        VariantClear(pResult);
        *pResult = v;
        return 0;
    }
    VariantClear(pResult);
    // A deep copy, as the argument still belongs to the caller.
    VariantCopy(pResult, &pArgs[0]);
    return 0;
}

// Positions are numbers truncated toward zero, then made zero-based.
bool Positions(const VARIANT* pArgs, LONG nFrom, LONG nCount, LONG* pOut)
{
    for (LONG i = 0; i < nCount; ++i) {
        const VARIANT& a = pArgs[nFrom + i];
        if (!IsNumber(a) || !std::isfinite(a.dblVal) || std::fabs(a.dblVal) > 1e9)
            return false;
        // Sheet positions count from 1: 2.7 is cut to 2 and becomes index 1.
        pOut[i] = static_cast<LONG>(std::trunc(a.dblVal)) - 1;
    }
    return true;
}

LONG GetInRange(VARIANT* pResult, void*, LONG nArgs, VARIANT* pArgs)
{
    LONG pos[3] = {0, 0, 0};
    VARIANT v;
    VariantInit(&v);
    bool ok = false;
    // Three arguments are a range and two positions, four add a third position and need the
    // IF1RangeRef3 interface. Any other count leaves ok false and ends in the error value.
    if (nArgs == 3 && Positions(pArgs, 1, 2, pos))
        ok = RangeValue<IF1RangeRef2>(pArgs[0], IID_IF1RangeRef2, [&](IF1RangeRef2* r) { return r->GetValue(pos[0], pos[1], &v); });
    else if (nArgs == 4 && Positions(pArgs, 1, 3, pos))
        ok = RangeValue<IF1RangeRef3>(pArgs[0], IID_IF1RangeRef3,
                                      [&](IF1RangeRef3* r) { return r->GetValue(pos[0], pos[1], pos[2], &v); });
    if (!ok) {
        VariantClear(&v);
        SetError(pResult);
        return 0;
    }
    VariantClear(pResult);
    *pResult = v;
    return 0;
}

// The registrations in their order: the ledger members by name.
struct CRegistration
{
    const char* pszName;
    F1ADDINFUNC pfn;  // null: the ledger member of that name
    LONG nArgs;
};

// A row with a null function needs an entry of the same name in kMembers, or LedgerEntry returns
// null and that is what gets registered.
const CRegistration kRegistrations[] = {
    {"QC", nullptr, -1},
    {"ZC", ZcFunction, -1},
    {"SQC", nullptr, -1},
    {"WQC", nullptr, -1},
    {"QM", nullptr, -1},
    {"SQM", nullptr, -1},
    {"WQM", nullptr, -1},
    {"FS", nullptr, -1},
    {"SFS", nullptr, -1},
    {"WFS", nullptr, -1},
    {"JE", nullptr, -1},
    {"SJE", nullptr, -1},
    {"WJE", nullptr, -1},
    {"XJLL", XjllFunction, -1},
    {"YEAR_MX", YearMx, -1},
    {"MONTH_MX", MonthMx, -1},
    {"DAY_MX", DayMx, -1},
    {"RETURN.ME", ReturnMe, 1},
    {"GET.IN.RANGE", GetInRange, -1},
};

}  // namespace

F1ADDINFUNC LedgerEntry(const char* pszName);

void CloseCurrent()
{
    // Comes before the early return, so rows read from one database are dropped even if none is
    // open now.
    ForgetKeptReads();
    if (!g_pDB)
        return;
    if (g_pInfo)
        g_pDB->DBClose(g_pInfo);
    g_pInfo = nullptr;
    g_pDB = nullptr;
}

CMqCwDB* Current() { return g_pDB; }

int Open()
{
    const int nOnLine = IniInt("MxUfo", "OnLine");
    const CString strErp = IniText("MxUfo", "OnErp", 200);
    // Only the networked system exists: without OnLine nothing is opened.
    if (nOnLine == 0)
        return 0;
    const CString strName = IniText("MxUfo", "ZwName", 259);
    if (strName.IsEmpty())
        return 0;
    // The old database is closed only once the settings name a new one; the earlier returns leave
    // it open.
    CloseCurrent();
    if (!g_pObject)
        g_pObject = new CMqCwDB;
    g_pDB = g_pObject;
    const int rc = g_pDB->DBNetOpen(g_pInfo, strName, strErp);
    if (!rc)
        g_pInfo = nullptr;
    return rc;
}

LONG Register(F1ADDINCALLBACK pfnAddIn, F1FUNCCALLBACK pfnFunc)
{
    for (const CRegistration& r : kRegistrations) {
        const LONG rc = pfnFunc(r.pszName, 0, r.pfn ? r.pfn : LedgerEntry(r.pszName), r.nArgs);
        // The first refusal ends the registration, and the add-in itself is then not announced.
        if (rc < 0)
            return rc;
    }
    return pfnAddIn("ROZOV", "ROZOV(Debug Build)", 0, 0);
}

}  // namespace sheetfuncs

MX_EXTERN_C LONG F1AddInInit(F1ADDINCALLBACK pfnAddIn, F1FUNCCALLBACK pfnFunc, void*, void*)
{
    if (!pfnAddIn || !pfnFunc)
        return -1;
    return sheetfuncs::Register(pfnAddIn, pfnFunc);
}

MX_EXTERN_C int OpenDatabase() { return sheetfuncs::Open(); }

MX_EXTERN_C void F1AddInRecalc(LONG bStarting) { sheetfuncs::RecalcHook(bStarting); }

MX_EXTERN_C CMqCwDB* GetCurrentDB() { return sheetfuncs::Current(); }

MX_EXTERN_C int CloseDatabase()
{
    sheetfuncs::CloseCurrent();
    // The result is 1 even when no database was open.
    return 1;
}

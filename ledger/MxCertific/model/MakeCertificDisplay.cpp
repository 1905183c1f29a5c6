// CMakeCertific's display: the voucher, its header, its pages, totals and the
// auxiliary W cells on the normal or the foreign-currency form, the account
// texts of the B and C cells, clearing and the layout switch.
#include <cstdio>
#include <functional>
#include <cstdlib>
#include <cstring>
#include <map>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "AuxKinds.h"
#include "DirectoryRows.h"
#include "GetData.h"
#include "MakeCertific.h"
#include "MqCwDB.h"
#include "MqCwQuery.h"
#include "MxCodePage.h"
#include "MxFormCtl.h"
#include "MxbaseGlobals.h"
#include "OleDateTime.h"
#include "MxMoney.h"

namespace {

constexpr const char* kPageText = "第 %d 页 共 %d 页";

CString CellName(char cColumn, int nRow)
{
    CString s;
    s.Format("%c%d", cColumn, nRow);
    return s;
}

// A money amount as the money cells take it: two places, rounded half away
// from zero from the exact 1/10000 count.
CString MoneyText(const CURRENCY& cy)
{
    const bool negative = cy.int64 < 0;
    const unsigned long long cents = mx::CMoney::FromUnits(cy.int64).AbsCents();
    CString s;
    s.Format("%s%llu.%02llu", negative ? "-" : "", cents / 100, cents % 100);
    return s;
}

double MoneyValue(const CURRENCY& cy)
{
    return mx::CMoney::Of(cy).ToDouble();
}

// A live form control, or null for one never created.
CMxForm* Live(CMxForm* pForm)
{
    return pForm != nullptr && pForm->GetSafeHwnd() != nullptr ? pForm : nullptr;
}

// The chart rows looked up while a CCertificChartRows lives, each read once:
// the lines of a voucher ask for their accounts and the accounts' parents
// several times while it is shown, and the chart does not change within a
// display (nor within a batch that holds one). They nest; a lookup outside
// any reads the chart each time.
class CDisplayCodes
{
public:
    // Only the outermost keeps rows: a batch's serve its displays too.
    CDisplayCodes() : m_bOutermost(s_pCurrent == nullptr)
    {
        if (m_bOutermost)
            s_pCurrent = this;
    }
    ~CDisplayCodes()
    {
        if (m_bOutermost)
            s_pCurrent = nullptr;
    }
    CDisplayCodes(const CDisplayCodes&) = delete;
    CDisplayCodes& operator=(const CDisplayCodes&) = delete;

    static CDisplayCodes* Current() { return s_pCurrent; }
    std::map<LONG, std::optional<_CodeInfo>> byId;
    std::map<std::string, std::optional<_CodeInfo>> byCode;
    bool bSignsRead = false;
    // The set's users (id, master mark, name) by id, once read.
    struct CUser
    {
        LONG lId;
        bool bMaster;
        CString strName;
    };
    std::optional<std::vector<CUser>> users;

private:
    bool m_bOutermost;
    static inline CDisplayCodes* s_pCurrent = nullptr;
};

// The row read, or the one remembered for key by the display that lives.
template <class Key, class Read>
bool FindRemembered(std::map<Key, std::optional<_CodeInfo>>* pKept, const Key& key, const Read& read, _CodeInfo& code)
{
    if (pKept != nullptr) {
        const auto it = pKept->find(key);
        if (it != pKept->end()) {
            if (it->second)
                code = *it->second;
            return it->second.has_value();
        }
    }
    const _CodeInfo* p = read();
    if (pKept != nullptr)
        pKept->emplace(key, p != nullptr ? std::optional<_CodeInfo>(*p) : std::nullopt);
    if (p == nullptr)
        return false;
    code = *p;
    return true;
}

bool FindCode(LONG lCodeId, _CodeInfo& code)
{
    if (lCodeId == 0)
        return false;
    CDisplayCodes* kept = CDisplayCodes::Current();
    return FindRemembered(
        kept ? &kept->byId : nullptr, lCodeId, [&] { return CGetData::GetCODEINFOByID(lCodeId); }, code);
}

bool FindCodeByCode(const std::string& text, _CodeInfo& code)
{
    CDisplayCodes* kept = CDisplayCodes::Current();
    return FindRemembered(
        kept ? &kept->byCode : nullptr, text, [&] { return CGetData::GetCODEINFOByCode(text.c_str()); }, code);
}

// The currency an account carries, when it carries one that exists.
bool FindCurrency(const _CodeInfo& code, _CyrencyInfo& currency)
{
    if (code.byExchId == 0)
        return false;
    const _CyrencyInfo* p = CGetData::GetCYRENCYINFOByExchId(code.byExchId);
    if (p == nullptr)
        return false;
    currency = *p;
    return true;
}

// The code-length rule: one digit per level.
std::string GradeRule()
{
    return CGetData::m_pzAccountMInfo != nullptr ? std::string(CGetData::m_pzAccountMInfo->sGrade) : std::string();
}

int LevelLength(const std::string& rule, std::size_t nLevel)
{
    if (nLevel >= rule.size() || rule[nLevel] < '0' || rule[nLevel] > '9')
        return 0;
    return rule[nLevel] - '0';
}

// The header's void mark: text shown in "Flag" by byFlag.
struct FlagRow
{
    BYTE byFlag;
    const char* pszText;
};
constexpr FlagRow kFlagRows[] = {
    {1, "作 废"},
    {2, "有错误"},
};

// Auxiliary bits an account's kinds add; a row applies when the letters of
// all its kinds are present.
struct AssBookRow
{
    CAuxKindSet kinds;
    DWORD dwBits;
};
constexpr AssBookRow kAssBookRows[] = {
    {{EAuxKind::Person}, 0x2C},
    {{EAuxKind::Unit}, 0xB0},
    {{EAuxKind::Dept}, 0x04},
    {{EAuxKind::Project}, 0x40},
    {{EAuxKind::Journal, EAuxKind::Bank}, 0x700},
};

// Columns of a line row on each layout.
const char* LineColumns(int nMode)
{
    return nMode == kDisplayForeign ? "ABCDEFGH" : "ABCDE";
}

// The context one W cell's text is built from.
struct AuxContext
{
    CMqCwDB* pDB;
    const _UnregSubInfo& line;
    const _CodeInfo* pCode;
};

// A line without settlement data shows nothing (not a lone "-").
CString AuxSettle(const AuxContext& c)
{
    CString s;
    if (c.line.sStlId[0] || c.line.sStlNum[0])
        s.Format("%s-%s", c.line.sStlId, c.line.sStlNum);
    return s;
}

// A line without a settlement date (0, the zero day) shows nothing.
CString AuxDate(const AuxContext& c)
{
    return c.line.dtDate < 1.0 && c.line.dtDate > -1.0 ? CString() : COleDateTime(c.line.dtDate).Format("%Y.%m.%d");
}

CString AuxQuantity(const AuxContext& c)
{
    CString s;
    s.Format("%.5f", c.line.dAmount);
    return s;
}

CString AuxPrice(const AuxContext& c)
{
    CString s;
    if (!(c.line.dAmount > 0))
        return s;
    _CyrencyInfo currency{};
    if (c.pCode != nullptr && FindCurrency(*c.pCode, currency))
        s.Format("%s %0.4f", currency.sExchCode, MoneyValue(c.line.mForeign) / c.line.dAmount);
    else
        s.Format("%0.4f", MoneyValue(c.line.mMoney) / c.line.dAmount);
    return s;
}

CString AuxProject(const AuxContext& c)
{
    CString s;
    const CString table = CGetData::ItemTableOf(c.line.sItemId);
    if (c.pDB == nullptr || table.IsEmpty())
        return s;
    CString sql;
    sql.Format("Select Field1 From %s WHERE lId=%d", table.GetString(), static_cast<int>(c.line.lItemId));
    std::string text;
    MqCwQueryText(c.pDB, sql, text);
    s = text.c_str();
    return s;
}

CString AuxUnit(const AuxContext& c)
{
    const _EnterInfo* p = CGetData::GetENTERINFOByEntrtId(c.line.lEnterId);
    return p != nullptr ? CString(p->sEnterName) : CString();
}

CString AuxDept(const AuxContext& c)
{
    const _DeptInfo* p = CGetData::GetDEPTINFOByDeptId(c.line.lDeptId);
    return p != nullptr ? CString(p->sDeptName) : CString();
}

CString AuxName(const AuxContext& c)
{
    return CString(c.line.sName);
}

CString AuxPerson(const AuxContext& c)
{
    const _PersonInfo* p = CGetData::GetPERSONINFOByPersonId(c.line.lPersonId);
    return p != nullptr ? CString(p->sName) : CString();
}

CString AuxBill(const AuxContext& c)
{
    return CString(c.line.sBill);
}

// The W cells: name, the bit that shows it, its text.
struct AuxCellRow
{
    const char* pszCell;
    DWORD dwBit;
    CString (*pfnText)(const AuxContext&);
};
constexpr AuxCellRow kAuxCells[] = {
    {"W0", 0x200, AuxSettle},
    {"W1", 0x400, AuxDate},
    {"W2", 0x01, AuxQuantity},
    {"W3", 0x02, AuxPrice},
    {"W4", 0x40, AuxProject},
    {"W5", 0x80, AuxUnit},
    {"W6", 0x04, AuxDept},
    {"W7", 0x10, AuxName},
    {"W8", 0x08, AuxPerson},
    {"W9", 0x20, AuxBill},
};

}  // namespace

struct CCertificChartRows::CRows
{
    CDisplayCodes codes;
    // The lines' units, departments and persons too: a batch's displays
    // name the same objects voucher after voucher.
    CDirectoryRows directories;
};

CCertificChartRows::CCertificChartRows() : m_pRows(std::make_unique<CRows>()) {}
CCertificChartRows::~CCertificChartRows() = default;

bool CCertificChartRows::SignsToRead()
{
    CDisplayCodes* kept = CDisplayCodes::Current();
    if (kept == nullptr)
        return true;
    const bool first = !kept->bSignsRead;
    kept->bSignsRead = true;
    return first;
}

// ---- set-up ----

int CMakeCertific::CMakeCertificLoad(const char* lpszNormalPath, const char* lpszForeignPath)
{
    int nLoaded = 0;
    const char* const paths[] = {lpszNormalPath, lpszForeignPath};
    CMxForm* const forms[] = {m_pNormalForm, m_pForeignForm};
    const char* pszSymbol = CGetData::m_pzAccountMInfo != nullptr ? CGetData::m_pzAccountMInfo->sMoneyId : "";
    for (int f = 0; f < 2; ++f) {
        CMxForm* pForm = Live(forms[f]);
        if (pForm == nullptr || paths[f] == nullptr || !pForm->OpenFile(paths[f]))
            continue;
        ++nLoaded;
        for (int nRow = 1; nRow <= kCertificPageLines; ++nRow) {
            pForm->SetCellContent(CellName('D', nRow), pszSymbol, kFormContentCurrencySign);
            pForm->SetCellContent(CellName('E', nRow), pszSymbol, kFormContentCurrencySign);
        }
        pForm->SetCellContent("U1", pszSymbol, kFormContentCurrencySign);
        pForm->SetCellContent("U2", pszSymbol, kFormContentCurrencySign);
    }
    return nLoaded == 2 ? 1 : 0;
}

void CMakeCertific::DisplayCompanyName(BOOL bShow)
{
    const char* pszName =
        bShow && CGetData::m_pzAccountMInfo != nullptr ? CGetData::m_pzAccountMInfo->sUnitName : "";
    for (CMxForm* pForm : {m_pNormalForm, m_pForeignForm}) {
        if (Live(pForm) != nullptr)
            pForm->SetCellContent("03", pszName);
    }
}

int CMakeCertific::GetCurrentTableRect(RECT& rc) const
{
    if (m_nDisplayMode == kDisplayNormal) {
        rc = m_rcNormal;
        return 1;
    }
    if (m_nDisplayMode == kDisplayForeign) {
        rc = m_rcForeign;
        return 1;
    }
    return 0;
}

// ---- a voucher ----

int CMakeCertific::DisplayACertific(CCertificInfo* pCertific, BOOL bRemember)
{
    const CCertificChartRows codes;
    CCertificInfo* p = pCertific != nullptr ? pCertific : m_pCurCertific;
    if (p == nullptr)
        return 1;
    if (bRemember)
        m_oldCertific = *p;
    SwitchTableMode(FindCertificFRItemNum(p) != 0 ? kDisplayForeign : kDisplayNormal);
    CMxForm* pForm = Live(m_pCurForm);
    if (pForm == nullptr)
        return 0;

    // Only a new voucher's date and type can be edited.
    const LONG nLock = (p->m_byState & kCertificNew) != 0 ? 0 : -1;
    pForm->SetCellProperty("Y2", nLock, kFormPropEditLock);
    pForm->SetCellProperty("Y3", nLock, kFormPropEditLock);
    ClearVoucher(false);  // the page shown below takes the focus
    pForm->SetCellContent("Y3", CGetData::m_csAllSigns, kFormContentChoiceList);
    DisplayRDJMainData(p->m_mainInfo);

    if (p->m_mainInfo.byFlag == 1) {
        for (int nRow = 1; nRow <= kCertificPageLines; ++nRow)
            for (char c = 'A'; c <= 'Z'; ++c)
                pForm->SetCellProperty(CellName(c, nRow), 1, kFormPropEditLock);
        pForm->SetReadOnly(TRUE);
    } else {
        pForm->SetReadOnly(FALSE);
    }

    // The page shown is the current one when it belongs to this voucher.
    CCertificSubPageInfo* pPage = p->Find(m_pCurSubPage) >= 0 ? m_pCurSubPage : p->GetAt(0);
    DisplayASubPage(p, pPage);

    const CString sSign = pForm->GetCellContent("Y3");
    CString sName;
    for (int i = 0; i < CGetData::m_csaSignTable.GetSize(); ++i) {
        if (CGetData::m_csaSignTable[i] == sSign && i < CGetData::m_csaSignNameTable.GetSize()) {
            sName = CGetData::m_csaSignNameTable[i];
            break;
        }
    }
    pForm->SetCellContent("Z0", sName);
    return 1;
}

int CMakeCertific::DisplayNewCertific()
{
    if (m_pCurCertific == nullptr || m_pCurCertific->m_byState != kCertificNew)
        return 0;
    SwitchTableMode(kDisplayNormal);
    CMxForm* pForm = Live(m_pCurForm);
    if (pForm == nullptr)
        return 0;
    // A new voucher's date and type stay editable after a stored one was shown.
    pForm->SetCellProperty("Y2", 0, kFormPropEditLock);
    pForm->SetCellProperty("Y3", 0, kFormPropEditLock);
    ClearVoucher(false);
    DisplayRDJMainData(m_pCurCertific->m_mainInfo);
    pForm->SetCellFocus("Y5");
    return 1;
}

int CMakeCertific::DisplayNullCertific()
{
    SwitchTableMode(kDisplayNormal);
    CMxForm* pForm = Live(m_pCurForm);
    if (pForm == nullptr)
        return 0;
    for (const char* pszCell : {"Y1", "Y2", "Y3", "Y4", "Y5"})
        pForm->SetCellContent(pszCell, "");
    return 1;
}

int CMakeCertific::DisplayRDJMainData(const _UnregMainInfo& header)
{
    CMxForm* pForm = Live(m_pCurForm);
    if (pForm == nullptr)
        return 0;
    const char* pszFlag = nullptr;
    for (const FlagRow& row : kFlagRows)
        if (row.byFlag == header.byFlag)
            pszFlag = row.pszText;
    if (pszFlag != nullptr) {
        pForm->SetCellContent("Flag", pszFlag);
        pForm->SetCellHide("Flag", FALSE);
    } else {
        pForm->SetCellHide("Flag", TRUE);
    }
    // Dates show as everywhere else in the program; the field reads this
    // form, ISO and the month-first form alike (ParseBillDate).
    pForm->SetCellContent("Y2", COleDateTime(header.dtBill).Format("%Y-%m-%d"));
    pForm->SetCellContent("Y3", header.sSign);
    CString s;
    s.Format("%d", static_cast<int>(header.lRegId));
    pForm->SetCellContent("Y4", s);
    s.Format("%d", static_cast<int>(header.nDocu));
    pForm->SetCellContent("Y5", s);

    // The operators' names live in the settings database.
    if (m_pDB == nullptr || g_lpszMqZwSetName == nullptr || !m_pDB->DBSelect(g_lpszMqZwSetName))
        return 1;
    // One read: the maker, the auditor and the poster by id, and the set's
    // master (while chart rows live, every user of the set, once); each
    // cell takes the first of its users by id.
    CDisplayCodes* kept = CDisplayCodes::Current();
    std::vector<CDisplayCodes::CUser> read;
    if (kept == nullptr || !kept->users) {
        CString which;
        if (kept == nullptr)
            which.Format(" AND (Users.lUserId IN (%d, %d, %d) OR AccountUserAuth.bMaster = 1)",
                         static_cast<int>(header.lUBill), static_cast<int>(header.lUCheck),
                         static_cast<int>(header.lUBook));
        CString sql;
        sql.Format("SELECT Users.lUserId, AccountUserAuth.bMaster, Users.sUserName FROM Users INNER JOIN "
                   "AccountUserAuth ON Users.lUserId = AccountUserAuth.lUserId WHERE Users.bUse = 1 AND "
                   "AccountUserAuth.lAccountId = %d%s ORDER BY Users.lUserId",
                   static_cast<int>(g_lAccountId), which.GetString());
        CMqCwRows rows;
        const bool ok = MqCwQueryRows(m_pDB, sql, rows);
        for (const auto& row : rows)
            if (row.size() >= 3)
                read.push_back({static_cast<LONG>(std::atol(row[0].c_str())), std::atoi(row[1].c_str()) == 1,
                                row[2].c_str()});
        if (kept != nullptr && ok)
            kept->users = read;
    }
    const std::vector<CDisplayCodes::CUser>& users = kept != nullptr && kept->users ? *kept->users : read;
    struct NameRow
    {
        const char* pszCell;
        std::function<bool(const CDisplayCodes::CUser&)> take;
    };
    const auto byId = [](LONG lId) { return [lId](const CDisplayCodes::CUser& u) { return u.lId == lId; }; };
    const NameRow names[] = {
        {"X5", byId(header.lUBill)},
        {"X4", byId(header.lUCheck)},
        {"X2", byId(header.lUBook)},
        {"X1", [](const CDisplayCodes::CUser& u) { return u.bMaster; }},
    };
    for (const NameRow& row : names)
        for (const CDisplayCodes::CUser& u : users)
            if (row.take(u)) {
                pForm->SetCellContent(row.pszCell, u.strName);
                break;
            }
    m_pDB->DBSelect(m_lpszDBName);
    return 1;
}

// ---- a page ----

int CMakeCertific::DisplayASubPage(CCertificInfo* pCertific, CCertificSubPageInfo* pPage)
{
    const CCertificChartRows codes;
    CMxForm* pForm = Live(m_pCurForm);
    if (pCertific == nullptr || pPage == nullptr || pForm == nullptr)
        return 0;
    ClearASubPage();
    for (int n = 1; n <= pPage->GetSize() && n <= kCertificPageLines; ++n) {
        const _UnregSubInfo& line = pPage->GetAt(n - 1)->m_subInfo;
        pForm->SetCellContent(CellName('A', n), line.sDigest);
        _CodeInfo code{};
        const bool hasCode = FindCode(line.lCodeId, code);
        CString sText;
        if (hasCode)
            PrepareSumupCode(code.sCode, sText);
        pForm->SetCellContent(CellName('B', n), sText);
        sText.Empty();
        if (hasCode && !(m_bPrinting && code.byGrade == 1))
            PrepareDetailCode(code.sCode, sText);
        pForm->SetCellContent(CellName('C', n), sText);

        const char cAmount = line.bDirect != 0 ? 'D' : 'E';
        const char cOther = line.bDirect != 0 ? 'E' : 'D';
        _CyrencyInfo currency{};
        if (m_nDisplayMode == kDisplayForeign && hasCode && FindCurrency(code, currency)) {
            pForm->SetCellContent(CellName('F', n), MoneyText(line.mForeign));
            pForm->SetCellContent(CellName('G', n), currency.sExchCode);
            CString sRate;
            sRate.Format("%0.4f", line.dFrat);
            pForm->SetCellContent(CellName('H', n), sRate);
            pForm->SetCellContent(CellName(cOther, n), "");
        }
        pForm->SetCellContent(CellName(cAmount, n), MoneyText(line.mMoney));
        SetSumValue(pCertific, pPage);
    }

    const int nIndex = pCertific->Find(pPage);
    const int nPages = pCertific->GetSize();
    if (nPages > 1 && m_pDB != nullptr) {
        const LONG lTieId = pCertific->m_mainInfo.lTieId;
        LONG nStored = 0;
        for (const char* pszTable : {"UnregSub", "RegSub"}) {
            CString sql;
            sql.Format("SELECT COUNT(*) FROM %s WHERE lTieId = %d", pszTable, static_cast<int>(lTieId));
            MqCwQueryNumber(m_pDB, sql, nStored);
            if (nStored > 0)
                break;
        }
        if (nStored > kCertificPageLines) {
            CString s;
            s.Format("%d %d/%d", static_cast<int>(pCertific->m_mainInfo.lRegId), nIndex + 1, nPages);
            pForm->SetCellContent("Y4", s);
        }
    }

    CString sPage;
    sPage.Format(kPageText, nIndex + 1, nPages);
    const bool hasPrev = pCertific->GetPrev_OR_NextSubPage(pPage, -1) != nullptr;
    const bool hasNext = pCertific->GetPrev_OR_NextSubPage(pPage, 1) != nullptr;
    pForm->SetCellHide("UP", hasPrev ? FALSE : TRUE);
    pForm->SetCellHide("DW", hasNext ? FALSE : TRUE);
    // A page text left from an earlier layout of the voucher is cleared.
    pForm->SetCellContent("Y1", hasPrev || hasNext ? sPage : CString());
    return 1;
}

void CMakeCertific::SetSumValue()
{
    SetSumValue(m_pCurCertific, m_pCurSubPage);
}

void CMakeCertific::SetSumValue(CCertificInfo* pCertific, CCertificSubPageInfo* pPage)
{
    if (pCertific == nullptr)
        return;
    pCertific->CalculateTotalSum();
    CMxForm* pForm = Live(m_pCurForm);
    if (pForm == nullptr || pPage == nullptr)
        return;
    pForm->SetCellContent("U1", MoneyText(pPage->m_cyRunDebit));
    pForm->SetCellContent("U2", MoneyText(pPage->m_cyRunCredit));
}

// ---- auxiliary information ----

DWORD CMakeCertific::GetAuxiliaryInfoFlags(LONG lCodeId) const
{
    _CodeInfo code{};
    return FindCode(lCodeId, code) ? GetAuxiliaryInfoFlags(&code) : 0;
}

DWORD CMakeCertific::GetAuxiliaryInfoFlags(const _CodeInfo* pCode) const
{
    if (pCode == nullptr)
        return 0;
    DWORD dwFlags = 0;
    if (mx::FindText(pCode->sBookType, "数量") != std::string_view::npos)
        dwFlags |= 0x03;
    for (const AssBookRow& row : kAssBookRows)
        if (AuxHasKinds(pCode->sAssBook, row.kinds))
            dwFlags |= row.dwBits;
    return dwFlags;
}

int CMakeCertific::DisplayASubPageAuxiliaryInfo(int nRow)
{
    CMxForm* pForm = Live(m_pCurForm);
    const CCertificSubItemInfo* pLine =
        m_pCurSubPage != nullptr && nRow >= 1 ? m_pCurSubPage->GetAt(nRow - 1) : nullptr;
    if (pLine == nullptr || pForm == nullptr)
        return 0;
    _CodeInfo code{};
    const bool hasCode = FindCode(pLine->m_subInfo.lCodeId, code);
    const DWORD dwFlags = hasCode ? GetAuxiliaryInfoFlags(&code) : 0;
    const AuxContext context{m_pDB, pLine->m_subInfo, hasCode ? &code : nullptr};
    for (const AuxCellRow& row : kAuxCells) {
        const CString sText = (dwFlags & row.dwBit) != 0 ? row.pfnText(context) : CString();
        pForm->SetCellContent(row.pszCell, sText);
    }
    return 1;
}

void CMakeCertific::ClearASubPageAuxiliaryInfo()
{
    CMxForm* pForm = Live(m_pCurForm);
    if (pForm == nullptr)
        return;
    // W9 too: a bill text left there would belong to another line.
    for (const AuxCellRow& row : kAuxCells)
        pForm->SetCellContent(row.pszCell, "");
}

// ---- clearing ----

void CMakeCertific::ClearACertific() { ClearVoucher(true); }

void CMakeCertific::ClearVoucher(bool bFocusFirstLine)
{
    CMxForm* pForm = Live(m_pCurForm);
    if (pForm == nullptr)
        return;
    const BOOL bWasClearing = m_bClearing;
    m_bClearing = TRUE;
    for (const char* pszCell : {"Y1", "Y4", "Y5", "U1", "U2", "X1", "X2", "X3", "X4", "X5"})
        pForm->SetCellContent(pszCell, "");
    for (const AuxCellRow& row : kAuxCells)
        pForm->SetCellContent(row.pszCell, "");
    pForm->SetCellContent("Y3", "记");
    ClearASubPage();
    if (bFocusFirstLine)
        pForm->SetCellFocus("A1");
    m_bClearing = bWasClearing;
}

void CMakeCertific::ClearASubPage()
{
    CMxForm* pForm = Live(m_pCurForm);
    if (pForm == nullptr)
        return;
    const BOOL bWasClearing = m_bClearing;
    m_bClearing = TRUE;
    for (int nRow = 1; nRow <= kCertificPageLines; ++nRow)
        ClearASubItem(nRow);
    pForm->SetCellHide("UP", TRUE);
    pForm->SetCellHide("DW", TRUE);
    // Within the clearing of the whole voucher the focus stays where it is
    // (that clearing or the display after it places it): each move of it
    // makes the cell's editor anew.
    if (!bWasClearing)
        pForm->SetCellFocus("Z0");
    m_bClearing = bWasClearing;
}

void CMakeCertific::ClearASubItem(int nRow)
{
    CMxForm* pForm = Live(m_pCurForm);
    if (pForm == nullptr)
        return;
    // Every line column of the layout shown: on the foreign form the F, G
    // and H cells too, so a foreign amount never stays under another line.
    for (const char* p = LineColumns(m_nDisplayMode); *p != '\0'; ++p)
        pForm->SetCellContent(CellName(*p, nRow), "");
}

// ---- the layout ----

int CMakeCertific::SwitchTableMode(int nMode)
{
    if (nMode == m_nDisplayMode)
        return 0;
    CMxForm* pShow = nMode == kDisplayNormal ? m_pNormalForm : nMode == kDisplayForeign ? m_pForeignForm
                                                                                        : nullptr;
    for (CMxForm* pForm : {m_pNormalForm, m_pForeignForm})
        if (Live(pForm) != nullptr)
            pForm->ShowWindow(pForm == pShow ? SW_SHOW : SW_HIDE);
    m_pCurForm = pShow;
    m_nDisplayMode = pShow != nullptr ? nMode : kDisplayNone;
    if (Live(pShow) != nullptr)
        pShow->PostMessage(WM_SETFOCUS);
    if (m_pGroupBox != nullptr && m_pGroupBox->GetSafeHwnd() != nullptr && m_pGroupBox->GetParent() != nullptr) {
        CWnd* pHost = m_pGroupBox->GetParent();
        RECT rc{};
        m_pGroupBox->GetWindowRect(&rc);
        pHost->ScreenToClient(&rc);
        rc.top += 10;
        pHost->InvalidateRect(&rc);
    }
    return pShow != nullptr ? 1 : 0;
}

void CMakeCertific::ConvertCode()
{
    m_byCodeStyle = static_cast<BYTE>((m_byCodeStyle + 1) % 3);
    DisplayASubPage(m_pCurCertific, m_pCurSubPage);
}

int CMakeCertific::PrepareSumupCode(const char* lpszCode, CString& strText) const
{
    strText.Empty();
    const std::string code = lpszCode != nullptr ? lpszCode : "";
    const std::size_t nFirst = static_cast<std::size_t>(LevelLength(GradeRule(), 0));
    _CodeInfo first{};
    if (nFirst == 0 || code.size() < nFirst || !FindCodeByCode(code.substr(0, nFirst), first))
        return 0;
    strText.Format("%s(%s)", first.sCodeName, first.sCode);
    return 1;
}

int CMakeCertific::PrepareDetailCode(const char* lpszCode, CString& strText) const
{
    strText.Empty();
    const std::string code = lpszCode != nullptr ? lpszCode : "";
    if (m_byCodeStyle == 1) {
        strText = code.c_str();
        return code.empty() ? 0 : 1;
    }
    const std::string rule = GradeRule();
    std::size_t nLength = static_cast<std::size_t>(LevelLength(rule, 0));
    if (nLength == 0 || code.size() < nLength)
        return 0;
    std::string path;
    bool found = false;
    _CodeInfo account{};
    if (code.size() == nLength) {
        if (FindCodeByCode(code, account)) {
            path = account.sCodeName;
            found = true;
        }
    } else {
        for (std::size_t nLevel = 1; nLevel < rule.size(); ++nLevel) {
            nLength += static_cast<std::size_t>(LevelLength(rule, nLevel));
            if (nLength > code.size())
                break;
            if (!FindCodeByCode(code.substr(0, nLength), account))
                continue;
            if (found)
                path += "/";
            path += account.sCodeName;
            found = true;
            if (account.bEnd != 0)
                break;
        }
    }
    if (!found)
        return 0;
    if (m_byCodeStyle == 0)
        path += "(" + code + ")";
    strText = path.c_str();
    return 1;
}

int CMakeCertific::FindCertificFRItemNum(const CCertificInfo* pCertific) const
{
    if (pCertific == nullptr)
        return 0;
    int nCount = 0;
    for (int p = 0; p < pCertific->GetSize(); ++p) {
        const CCertificSubPageInfo* pPage = pCertific->GetAt(p);
        for (int i = 0; i < pPage->GetSize(); ++i) {
            _CodeInfo code{};
            if (FindCode(pPage->GetAt(i)->m_subInfo.lCodeId, code) && code.byExchId != 0)
                ++nCount;
        }
    }
    return nCount;
}

// The transfer generation's lists and builders (see TransferBuild.h).
#include "TransferBuild.h"

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <map>
#include <utility>

#include "BookData.h"
#include "Formula.h"
#include "GetData.h"
#include "MqCwDB.h"
#include "MqCwTrans.h"
#include "MxMessageBox.h"
#include "MxbaseGlobals.h"
#include "NumberFormat.h"
#include "OleDateTime.h"
#include "TransferStore.h"
#include "VCF1.h"
#include "MxMoney.h"
#include "MqCwQuery.h"

namespace mx::termdeal {

// Fills the sheet with one of five lists of transfers or accounts and turns chosen rows into
// voucher headers and lines held in memory. Fill lays out a list and stores ids in columns past
// the titled ones; the Build methods read those cells back, so a list must be filled before its
// builder runs. Lines and header of one voucher share an lTieId, counted up from the database's
// last one. Show then hands the finished lists to the installed view runner, whose answer becomes
// m_bSaved. Only the custom transfers are stamped with a date after that.
const char kTick[] = "√";
// BuildCustom writes this over the tick of a row that made no voucher. The cell is then not empty
// but differs from kTick, so Ticked is false and a second run passes over the row until it is
// ticked again.
const char kNoVoucher[] = "Х";

namespace {

using mx::books::CBookAccount;
using mx::books::CBookAuxSum;
using mx::books::CBookData;
using mx::books::CBookIds;
using mx::books::CBookSum;
using mx::books::CSumFilter;

// The untitled data columns of each list.
namespace col {
// These numbers are a contract between the Fill methods, which write the cells, and the builders,
// which read them back. A data column has to lie past the titled columns of its layout: the
// parallel list has five titles, so its data starts at 6. The costing list is mixed, as its
// columns 3 to 5 are titled and only 6 and 7 are not.
constexpr int kCustomId = 5;
constexpr int kParallelOut = 6, kParallelIn = 7, kParallelSign = 8, kParallelDocu = 9, kParallelDirect = 10;
constexpr int kCostQty = 3, kCostPrice = 4, kCostAmount = 5, kCostAccount = 6, kCostInventory = 7;
constexpr int kExchangeId = 5;
constexpr int kCourceAccount = 5, kCourceProfit = 6, kCourceAssBook = 7, kCourceDirect = 8;
}  // namespace col

// Indexed by the numeric value of EGenerateKind, so the entries must stay in the order of that
// enum. The two numbers after the titles are the tick column and the last-transfer column, counted
// from 1: the parallel list has its tick in 5 and its date in 4. Costing has 0 for both because it
// has neither column. The builders use the same column numbers as literals, so moving a title
// means changing them too.
const CGenerateLayout kLayouts[kGenerateKinds] = {
    {{{"序号", 10}, {"转帐摘要", 25}, {"上次结转时间", 15}, {"是否结转", 15}}, 4, 3},
    {{{"编号", 10}, {"转出科目", 15}, {"转入科目", 15}, {"上次结转时间", 15}, {"是否结转", 10}}, 5, 4},
    {{{"科目", 15}, {"单位", 6}, {"数量", 20}, {"单价", 17}, {"金额", 17}}, 0, 0},
    {{{"科目", 25}, {"外币币种", 10}, {"上次结转时间", 15}, {"是否结转", 15}}, 4, 3},
    {{{"编号", 10}, {"损益类科目", 25}, {"上次结转时间", 15}, {"是否结转", 15}}, 4, 3},
};

TransferViewRunner& ViewRunner()
{
    // A function-local static is built on first use, so the runner can be installed from another
    // file's static initialisation without depending on the order of those files. It starts empty,
    // which RunTransferView tests for.
    static TransferViewRunner runner;
    return runner;
}

void Inform(const CString& text) { AfxMessageBox(text, MB_OK | MB_ICONINFORMATION); }

CString Num(LONG n)
{
    CString s;
    s.Format("%d", static_cast<int>(n));
    return s;
}

LONG ToLong(const CString& s) { return static_cast<LONG>(std::atol(s.GetString())); }

double Money(const CURRENCY& c) { return mx::CMoney::Of(c).ToDouble(); }

void CopyText(char* dst, size_t size, const char* src)
{
    // strncpy adds no terminator when the source fills the buffer, so the last byte is set by
    // hand. Longer text is cut to size - 1 bytes, null becomes an empty text, and size must be at
    // least 1.
    std::strncpy(dst, src ? src : "", size - 1);
    dst[size - 1] = '\0';
}

// The first cell of a query as a number (0 for NULL); false when it failed.
bool QueryNumber(CMqCwDB* pDB, const CString& sql, double& value, bool& found)
{
    return MqCwQueryNumber(pDB, sql, value, &found);
}

// The chart by id.
bool ChartById(CMqCwDB* pDB, std::map<LONG, CBookAccount>& out)
{
    std::vector<CBookAccount> chart;
    if (!CBookData(pDB).Chart(chart))
        return false;
    for (const CBookAccount& a : chart)
        out[a.lId] = a;
    return true;
}

using CChartByCode = std::map<CString, const CBookAccount*>;

CChartByCode ByCode(const std::map<LONG, CBookAccount>& chart)
{
    CChartByCode out;
    // The map holds pointers into the chart passed in, so that chart must outlive it and must not
    // lose entries meanwhile. If two accounts had the same code, the one with the higher id would
    // win, since the chart is walked in id order.
    for (const auto& [id, a] : chart)
        out[a.strCode] = &a;
    return out;
}

// The leaves a parent stands for, with their code below it (a leaf stands
// for itself, with an empty suffix).
std::vector<std::pair<CString, const CBookAccount*>> LeavesUnder(const CChartByCode& byCode, const CBookAccount& parent)
{
    std::vector<std::pair<CString, const CBookAccount*>> out;
    if (parent.bLeaf) {
        out.emplace_back("", &parent);
        return out;
    }
    // Find returning 0 means the code begins with the parent's code. For the parent 501, a leaf
    // 50101 gives the suffix 01 and a leaf 5010102 gives 0102, while the non-leaf 50101 above that
    // one is left out. Results come in code order because the map is sorted by code.
    for (const auto& [code, a] : byCode)
        if (a->bLeaf && code.GetLength() > parent.strCode.GetLength() && code.Find(parent.strCode) == 0)
            out.emplace_back(code.Mid(parent.strCode.GetLength()), a);
    return out;
}

// The leaf with the same code below another parent; null when it has none.
const CBookAccount* LeafBySuffix(const CChartByCode& byCode, const CBookAccount& parent, const CString& suffix)
{
    // With an empty suffix this finds the parent itself, which counts only when it is a leaf. So a
    // leaf on one side never pairs with a non-leaf account on the other.
    auto it = byCode.find(parent.strCode + suffix);
    return it == byCode.end() || !it->second->bLeaf ? nullptr : it->second;
}

// ---- custom transfers: the formula passes ------------------------------------

struct CEvalLine
{
    // Points into the lines of the CTransfer being built, so that vector must stay unchanged while
    // the passes run.
    const CTransferLine* def = nullptr;
    CString strCode;  // the account's code, read when a formula needs it
    bool bCodeRead = false;
    // Both start at 0, and the later passes take 0 as "no value yet". The amount family fills the
    // first and the foreign family the second, on the same objects.
    double amount = 0, foreign = 0;
};

// One family's passes over the lines of a transfer: plain formulas, then
// JG() (the opposite side), then the first CE() (the balancing difference).
class CFormulaPasses
{
public:
    CFormulaPasses(CMqCwDB* pDB, std::vector<CEvalLine>& lines, bool bForeign)
        : m_pDB(pDB), m_lines(lines), m_bForeign(bForeign)
    {
    }

    // false when an account cannot be read or a formula not split or parsed.
    bool Run()
    {
        // Plain formulas come first because JG() and CE() need the totals they build. Each result
        // is kept on its line and added to the line's side. A formula that contains either marker
        // waits for its own pass.
        for (CEvalLine& l : m_lines) {
            if (!Takes(l) || Has(l, "CE") || Has(l, "JG"))
                continue;
            double v = 0;
            if (!Evaluate(l, v))
                return false;
            Value(l) = v;
            Side(l) += v;
        }
        // Lines are worked through in their order, and each result joins its side at once, so a
        // later JG() line sees what an earlier one added. A formula with both markers is left to
        // the CE() pass.
        for (CEvalLine& l : m_lines) {
            if (!Takes(l) || std::fabs(Value(l)) >= 0.00001 || !Has(l, "JG") || Has(l, "CE"))
                continue;
            double v = 0;
            if (!Evaluate(l, v))
                return false;
            Value(l) = v;
            Side(l) += v;
        }
        // The formula itself is not evaluated here; the line simply takes what its side lacks.
        // With debits of 300 and credits of 100, a credit line gets 200 and the credit total is
        // raised to 300. The difference may be negative when the line's own side is already the
        // larger.
        for (CEvalLine& l : m_lines) {
            if (!Takes(l) || std::fabs(Value(l)) >= 0.0001 || !Has(l, "CE"))
                continue;
            if (l.def->bDirect) {
                Value(l) = m_credit - m_debit;
                m_debit = m_credit;
            } else {
                Value(l) = m_debit - m_credit;
                m_credit = m_debit;
            }
            // After one balancing line both totals are equal, so a second CE() line could only get
            // 0 and is left without a value.
            break;
        }
        return true;
    }
    double Debit() const { return m_debit; }
    double Credit() const { return m_credit; }

private:
    const CString& Formula(const CEvalLine& l) const { return m_bForeign ? l.def->strFgnFormula : l.def->strFormula; }
    double& Value(CEvalLine& l) const { return m_bForeign ? l.foreign : l.amount; }
    double& Side(const CEvalLine& l) { return l.def->bDirect ? m_debit : m_credit; }
    bool Takes(const CEvalLine& l) const
    {
        // A foreign formula counts only on a line whose amount came out other than 0. The amount
        // family must therefore have run over the same lines before the foreign one starts.
        if (m_bForeign)
            return !l.def->strFormula.IsEmpty() && std::fabs(l.amount) >= 0.00001 && !l.def->strFgnFormula.IsEmpty();
        return !l.def->strFormula.IsEmpty();
    }
    bool Has(const CEvalLine& l, const char* what) const { return Formula(l).Find(what) >= 0; }

    bool Code(CEvalLine& l)
    {
        // The code is read from the database once per line and then kept, as Opposite may ask for
        // the same line many times.
        if (l.bCodeRead)
            return true;
        CBookAccount a;
        if (CBookData(m_pDB).Account(l.def->lCodeId, a) != CBookData::EFound::Found)
            return false;
        l.strCode = a.strCode;
        l.bCodeRead = true;
        return true;
    }

    // The JG() operand: the opposite side's total, or the value of the last
    // opposite line on the named account.
    double Opposite(const CEvalLine& l, const _GLOBALSTRUCT& term)
    {
        // Without an account the operand is the running total of the other side at this moment,
        // not its final total. For a debit line that is m_credit.
        if (term.strCode.IsEmpty())
            return l.def->bDirect ? m_credit : m_debit;
        double v = 0;
        // A later match replaces an earlier one, so two opposite lines of 100 and 40 on the named
        // account give 40, not 140. The result stays 0 when no line matches, and a line whose
        // account cannot be read is passed over.
        for (CEvalLine& o : m_lines)
            if (o.def->bDirect != l.def->bDirect && Code(o) && o.strCode == term.strCode)
                v = Value(o);
        return v;
    }

    bool Evaluate(CEvalLine& l, double& result)
    {
        if (!Code(l))
            return false;
        const int family = m_bForeign ? FORMULA_FOREIGN : FORMULA_AMOUNT;
        CStringArray operands;
        CString operators;
        if (!SplitStringToArray(Formula(l), operands, operators))
            return false;
        std::vector<double> values(static_cast<size_t>(operands.GetSize()));
        for (int i = 0; i < operands.GetSize(); ++i) {
            _GLOBALSTRUCT term;
            if (!ConvertSingleStrToGlobalStruct(operands[i], term, family))
                return false;
            // JG() is answered from the lines in memory, since the voucher being built is not in
            // the books yet. Other terms go to CalculateFormula with the line's own account code.
            // The values keep the order of the operands, because CalculateSum pairs them with the
            // operators by position.
            values[static_cast<size_t>(i)] =
                term.lKind == FORMULA_JG ? Opposite(l, term) : CalculateFormula(l.strCode, term, family);
        }
        result = CalculateSum(operators, values.data());
        return true;
    }

    CMqCwDB* m_pDB;
    std::vector<CEvalLine>& m_lines;
    bool m_bForeign;
    double m_debit = 0, m_credit = 0;
};

}  // namespace

// No range check is made: kind must be one of the five listed values.
const CGenerateLayout& GenerateLayout(EGenerateKind kind) { return kLayouts[static_cast<int>(kind)]; }

// ---- records and the view ------------------------------------------------------

void CTransferVouchers::Clear()
{
    // The lists hold raw pointers made by AddHeader and AddLine and own them. CPtrList does not
    // free what it points to, so each record is deleted here with its real type.
    while (!m_main.IsEmpty())
        delete static_cast<_UnregMainInfo*>(m_main.RemoveHead());
    while (!m_sub.IsEmpty())
        delete static_cast<_UnregSubInfo*>(m_sub.RemoveHead());
}

_UnregMainInfo& CTransferVouchers::AddHeader()
{
    // The braces set the fields to zero, so a builder needs to set only those it has values for.
    // The record lives on the heap, so the returned reference stays valid while more are added,
    // until Clear deletes it.
    auto* h = new _UnregMainInfo{};
    m_main.AddTail(h);
    return *h;
}

_UnregSubInfo& CTransferVouchers::AddLine()
{
    auto* s = new _UnregSubInfo{};
    m_sub.AddTail(s);
    return *s;
}

TransferViewRunner SetTransferViewRunner(TransferViewRunner runner)
{
    // The previous runner is handed back so that a caller who installs one for a while can restore
    // it afterwards.
    TransferViewRunner previous = std::move(ViewRunner());
    ViewRunner() = std::move(runner);
    return previous;
}

// With no runner installed the answer is false, which the builders treat as not saved, so nothing
// is stamped.
bool RunTransferView(CPtrList& main, CPtrList& sub) { return ViewRunner() ? ViewRunner()(main, sub) : false; }

int GetMaxRegId(CMqCwDB* pDB, const char* pszSign, int nPeriod)
{
    // Here -1 means the ledger database could not be selected, while 0 means no voucher of this
    // sign exists in the month. The next free number is the result plus one, so the first voucher
    // of a month gets 1.
    if (!pDB || !pDB->DBSelect(g_lpszMqZwDBName))
        return -1;
    int best = 0;
    // Both tables share one number series per sign and month, so the larger maximum counts: with
    // 12 in RegMain and 15 in UnregMain the result is 15. MAX over no rows gives NULL, which
    // leaves the best value as it was.
    for (const char* table : {"RegMain", "UnregMain"}) {
        double v = 0;
        bool found = false;
        if (QueryNumber(pDB,
                        CString("SELECT MAX(lRegId) FROM ") + table + " WHERE sSign = " + CMqCwDB::SQLQuote(pszSign) +
                            " AND byPeroid = " + Num(nPeriod),
                        v, found) &&
            found && static_cast<int>(v) > best)
            best = static_cast<int>(v);
    }
    return best;
}

BOOL ParseDateText(const char* pszText, DATE& date)
{
    if (!pszText || !*pszText)
        return FALSE;
    COleDateTime t;
    // Text with a hyphen is read as year, month, day whatever the locale; other text goes to
    // ParseDateTime, which follows the locale. On failure the caller's date is left untouched.
    if (std::strchr(pszText, '-')) {
        int y = 0, m = 0, d = 0, hh = 0, mm = 0, ss = 0;
        const int n = std::sscanf(pszText, "%d-%d-%d %d:%d:%d", &y, &m, &d, &hh, &mm, &ss);
        // Only a full date or a full date with time is accepted. A time without seconds gives 5
        // fields and is refused.
        if (n != 3 && n != 6)
            return FALSE;
        if (y < 0 || y > 2999 || m < 1 || m > 12 || d < 1 || d > 31 || hh < 0 || hh > 23 || mm < 0 || mm > 59 ||
            ss < 0 || ss > 59)
            return FALSE;
        // Maps two-digit years into 1930 to 2029: 99 gives 169 % 100 = 69, so 1999; 29 gives 99,
        // so 2029; 30 gives 0, so 1930.
        if (y < 100)
            y = (y + 70) % 100 + 1930;
        // The range test above lets 31 through for any month; SetDateTime returns nonzero for a
        // day the month does not have, such as 30 February.
        if (t.SetDateTime(y, m, d, hh, mm, ss) != 0)
            return FALSE;
    } else if (!t.ParseDateTime(pszText) || t.GetStatus() != COleDateTime::valid) {
        return FALSE;
    }
    date = t.m_dt;
    return TRUE;
}

CURRENCY TransferMoney(double dAmount)
{
    // Cents are rounded before scaling so that no voucher line carries fractions of a cent.
    // CURRENCY counts ten-thousandths: 1234.567 becomes 1234.57 and then 12345700. The builders
    // also compare this result with 0 to drop amounts that would show as 0.00.
    dAmount = mx::RoundCents(dAmount);
    CURRENCY c{};
    c.int64 = std::llround(dAmount * 10000.0);
    return c;
}

_UnregMainInfo& AddTransferHeader(CTransferVouchers& out, LONG lTieId, LONG lRegId, int nPeriod, DATE dtBill,
                                  const char* pszSign, int nDocu)
{
    _UnregMainInfo& h = out.AddHeader();
    h.lTieId = lTieId;
    h.lRegId = lRegId;
    h.byPeroid = static_cast<BYTE>(nPeriod);
    h.dtBill = dtBill;
    h.nDocu = static_cast<SHORT>(nDocu);
    CopyText(h.sSign, sizeof h.sSign, pszSign);
    // Records the logged-on user as the one who made the voucher, or 0 when nobody is logged on.
    h.lUBill = g_lpLogonUserInfo ? g_lpLogonUserInfo->lUserId : 0;
    return h;
}

_UnregSubInfo& AddTransferLine(CTransferVouchers& out, LONG lTieId, int nRow, LONG lCodeId, bool bDebit,
                               double dMoney, const char* pszDigest, DATE dtDate)
{
    // The reference points to a record already in the list, so callers may go on to set quantity,
    // foreign amount or auxiliary ids on it. The amount is stored with its sign: a negative dMoney
    // stays on the side given by bDebit instead of changing sides.
    _UnregSubInfo& s = out.AddLine();
    s.lTieId = lTieId;
    s.nRow = static_cast<SHORT>(nRow);
    s.lCodeId = lCodeId;
    s.bDirect = bDebit ? 1 : 0;
    s.mMoney = TransferMoney(dMoney);
    CopyText(s.sDigest, sizeof s.sDigest, pszDigest);
    s.dtDate = dtDate;
    return s;
}

// ---- the lists -----------------------------------------------------------------

CTransferGenerate::CTransferGenerate(CMqCwDB* pDB, CVCF1& sheet)
    : m_pDB(pDB), m_sheet(sheet), m_nMonth(g_tmLogonTime.wMonth)
{
}

DATE CTransferGenerate::BusinessDate() const
{
    return COleDateTime(g_tmLogonTime.wYear, g_tmLogonTime.wMonth, g_tmLogonTime.wDay, 0, 0, 0).m_dt;
}

// Fill hides row 1 to mark a list with no entries, because the sheet still has that one row. Code
// that walks the rows has to ask here first, or it would read the blank row as data.
bool CTransferGenerate::SheetEmpty() { return m_sheet.GetMaxRow() < 1 || m_sheet.GetRowHidden(1); }

bool CTransferGenerate::Ticked(LONG nRow, int nTickCol) { return m_sheet.GetTextRC(nRow, nTickCol) == kTick; }

int CTransferGenerate::Fill(EGenerateKind kind, int nExchId)
{
    m_sheet.SetSelection(-1, -1, -1, -1);
    m_sheet.EditClear(1);
    // An earlier empty list may have left row 1 hidden. Without this step SheetEmpty would report
    // the new list as empty too.
    m_sheet.SetRowsHidden(-1, -1, FALSE);
    m_sheet.SetMaxRow(1);
    bool ok = m_pDB && m_pDB->DBSelect(g_lpszMqZwDBName);
    if (!ok)
        Inform("Cann't select database");
    if (ok) {
        switch (kind) {
        case EGenerateKind::Custom: ok = FillCustom(); break;
        case EGenerateKind::Parallel: ok = FillParallel(); break;
        case EGenerateKind::Costing: ok = FillCosting(); break;
        case EGenerateKind::Exchange: ok = FillExchange(nExchId); break;
        case EGenerateKind::Cource: ok = FillCource(); break;
        }
    }
    // A failed read and an empty list end in the same state: one cleared, hidden row and a result
    // of 0. Column 1 of row 1 serves as the test, so each list has to write something there for
    // its first entry.
    if (!ok || m_sheet.GetMaxRow() < 1 || m_sheet.GetTextRC(1, 1).IsEmpty()) {
        m_sheet.SetSelection(-1, -1, -1, -1);
        m_sheet.EditClear(1);
        m_sheet.SetMaxRow(1);
        m_sheet.SetRowHidden(1, TRUE);
        return 0;
    }
    return static_cast<int>(m_sheet.GetMaxRow());
}

bool CTransferGenerate::FillCustom()
{
    std::vector<CTransfer> all;
    if (!CTransferStore(m_pDB).Read(ETransferKind::Custom, all))
        return false;
    LONG row = 0;
    m_sheet.SetMaxRow(static_cast<LONG>(all.size()));
    for (const CTransfer& t : all) {
        ++row;
        m_sheet.SetTextRC(row, 1, t.strTranId);
        m_sheet.SetTextRC(row, 2, t.strDigest);
        m_sheet.SetTextRC(row, 3, t.strLast);
        m_sheet.SetNumberRC(row, col::kCustomId, t.lId);
    }
    return true;
}

bool CTransferGenerate::FillParallel()
{
    std::vector<CTransfer> all;
    std::map<LONG, CBookAccount> chart;
    if (!CTransferStore(m_pDB).Read(ETransferKind::Corresponding, all) || !ChartById(m_pDB, chart))
        return false;
    LONG row = 0;
    for (const CTransfer& t : all) {
        const CTransferLine *out = nullptr, *in = nullptr;
        // The line with bDirect set is the out-account and the other the in-account. If both lines
        // have the same direction, one pointer stays null and the transfer is not listed.
        for (const CTransferLine& l : t.lines)
            (l.bDirect ? out : in) = &l;
        // The size test is needed as well, since three lines could fill both pointers and hide the
        // extra one. The count tests make sure the chart lookups below find real accounts, because
        // operator[] would otherwise insert blank ones.
        if (!out || !in || t.lines.size() != 2 || !chart.count(out->lCodeId) || !chart.count(in->lCodeId))
            continue;
        ++row;
        m_sheet.SetMaxRow(row);
        m_sheet.SetTextRC(row, 1, t.strTranId);
        m_sheet.SetTextRC(row, 2, chart[out->lCodeId].strCode);
        m_sheet.SetTextRC(row, 3, chart[in->lCodeId].strCode);
        m_sheet.SetTextRC(row, 4, t.strLast);
        m_sheet.SetNumberRC(row, col::kParallelOut, out->lCodeId);
        m_sheet.SetNumberRC(row, col::kParallelIn, in->lCodeId);
        m_sheet.SetTextRC(row, col::kParallelSign, t.strSign);
        m_sheet.SetNumberRC(row, col::kParallelDocu, t.nDocu);
        m_sheet.SetNumberRC(row, col::kParallelDirect, chart[out->lCodeId].bDebit ? 1 : 0);
    }
    return true;
}

// The closing of an account in its own direction from its AccSum rows of the
// month (in the order the book data layer reads them).
static void OwnClosing(const CBookAccount& a, std::vector<CBookSum>::const_iterator first,
                       std::vector<CBookSum>::const_iterator last, double& dMoney, double* pQuantity)
{
    // Opening balances are already in the account's own direction, so only the month's movement
    // needs the sign. With an opening of 100, debits of 50 and credits of 30, a debit account
    // closes at 120 and a credit account at 80. Several rows for one account are added up, and a
    // negative result means a balance against its direction.
    const double s = a.bDebit ? 1 : -1;
    dMoney = 0;
    double qty = 0;
    for (auto r = first; r != last; ++r) {
        dMoney += Money(r->begin.mMoney) + s * (Money(r->debit.mMoney) - Money(r->credit.mMoney));
        qty += r->begin.dAmt + s * (r->debit.dAmt - r->credit.dAmt);
    }
    if (pQuantity)
        *pQuantity = qty;
}

// The closing of an account in its own direction for a month; false when
// the read failed or found nothing.
static bool OwnBalanceOf(CMqCwDB* pDB, int nMonth, LONG lCodeId, double& dMoney, double* pQuantity)
{
    // The range is the single month, so the opening read is that month's own. An account with no
    // rows gives false rather than 0, and dMoney is then left as the caller set it.
    CSumFilter f;
    f.accounts = CBookIds::One(lCodeId);
    f.nFirst = f.nLast = nMonth;
    std::vector<CBookSum> sums;
    CBookAccount a;
    if (CBookData(pDB).Account(lCodeId, a) != CBookData::EFound::Found || !CBookData(pDB).Sums(f, sums) ||
        sums.empty())
        return false;
    OwnClosing(a, sums.begin(), sums.end(), dMoney, pQuantity);
    return true;
}

bool CTransferGenerate::OwnBalance(LONG lCodeId, double& dMoney, double* pQuantity)
{
    return OwnBalanceOf(m_pDB, m_nMonth, lCodeId, dMoney, pQuantity);
}

// One row per sales-cost account; its inventory and revenue accounts are
// those with the same code below their marked parents.
bool CostingRows(CMqCwDB* pDB, int nMonth, std::vector<CCostingRow>& out)
{
    out.clear();
    std::map<LONG, CBookAccount> chart;
    if (!ChartById(pDB, chart))
        return false;
    const CBookAccount *inventory = nullptr, *revenue = nullptr, *cost = nullptr;
    CMqCwRows marks;
    // The marks on the chart name the parents: 2 is inventory, 3 is revenue and 4 is sales cost.
    // If two accounts carry the same mark, the last one read is taken.
    if (!MqCwQueryRows(pDB, "SELECT lId, byTrans FROM Code WHERE byTrans BETWEEN 2 AND 4", marks))
        return false;
    for (const std::vector<std::string>& row : marks) {
        const LONG id = std::atol(row[0].c_str());
        const int mark = std::atoi(row[1].c_str());
        if (!chart.count(id))
            continue;
        (mark == 2 ? inventory : mark == 3 ? revenue
                                           : cost) = &chart[id];
    }
    // A missing mark is not an error: the result is true with no rows, and Fill then shows an
    // empty list.
    if (!inventory || !revenue || !cost)
        return true;

    const CChartByCode byCode = ByCode(chart);
    // The detail accounts of a mark (itself when the inventory account is one).
    std::vector<std::pair<CString, const CBookAccount*>> costs;  // suffix, account
    // When inventory is kept in one account there are no details to pair, so the cost account is
    // taken as it stands with an empty suffix. Otherwise each cost leaf looks for partners with
    // its own suffix: 50201 under 502 looks for 12901 under 129.
    if (inventory->bLeaf)
        costs.emplace_back("", cost);
    else
        costs = LeavesUnder(byCode, *cost);
    // Every partner's AccSum rows of the month in one read, found by account.
    std::vector<std::pair<const CBookAccount*, const CBookAccount*>> partners;  // inventory, revenue
    std::vector<LONG> ids;
    for (const auto& [suffix, c] : costs) {
        // Either partner may be null. The entry is added all the same, so that partners[k] keeps
        // belonging to costs[k] in the loop below.
        partners.emplace_back(LeafBySuffix(byCode, *inventory, suffix), LeafBySuffix(byCode, *revenue, suffix));
        for (const CBookAccount* p : {partners.back().first, partners.back().second})
            if (p)
                ids.push_back(p->lId);
    }
    std::map<LONG, std::vector<CBookSum>> sums;  // by account, in the order read
    // With no partner at all the read is skipped, so no filter with an empty account list is ever
    // sent.
    if (!ids.empty()) {
        CSumFilter f;
        f.accounts = CBookIds::Of(ids);
        f.nFirst = f.nLast = nMonth;
        std::vector<CBookSum> read;
        if (!CBookData(pDB).Sums(f, read))
            return false;
        for (const CBookSum& r : read)
            sums[r.lCodeId].push_back(r);
    }
    // The closing of a partner from its rows; false when it has none.
    const auto closing = [&sums](const CBookAccount& a, double& dMoney, double& dQty) {
        const auto it = sums.find(a.lId);
        if (it == sums.end())
            return false;
        OwnClosing(a, it->second.begin(), it->second.end(), dMoney, &dQty);
        return true;
    };
    for (size_t k = 0; k < costs.size(); ++k) {
        const CBookAccount* c = costs[k].second;
        const auto [inv, rev] = partners[k];
        CCostingRow row;
        row.lCostId = c->lId;
        row.strCode = c->strCode;
        row.strName = c->strName;
        if (inv) {
            row.lInventoryId = inv->lId;
            row.strMeasure = inv->strMeasure;
            double money = 0, q = 0;
            // The unit price is the inventory's closing money over its closing quantity. A
            // quantity near 0 would make the division meaningless, so the row then stays unpriced
            // and gets no amount.
            if (closing(*inv, money, q) && std::fabs(q) >= 0.00001) {
                row.dPrice = money / q;
                row.bPriced = true;
            }
        }
        double money = 0;
        // Only the quantity of the revenue account is used; its money is read into a scratch
        // variable and dropped. With inventory of 1000 for 40 units the price is 25, and a revenue
        // quantity of 10 gives an amount of 250.
        if (rev && closing(*rev, money, row.dQty)) {
            row.bQty = true;
            if (row.bPriced)
                row.dAmount = row.dQty * row.dPrice;
        }
        out.push_back(row);
    }
    return true;
}

bool CTransferGenerate::FillCosting()
{
    int qtyDec = 0, priceDec = 0;
    CGetData::GetScalAndPrice(qtyDec, priceDec);
    m_sheet.SetSelection(1, col::kCostQty, 1, col::kCostQty);
    m_sheet.SetNumberFormat(CostingNumberFormat(qtyDec));
    m_sheet.SetSelection(1, col::kCostPrice, 1, col::kCostPrice);
    m_sheet.SetNumberFormat(CostingNumberFormat(priceDec));
    m_sheet.SetSelection(1, col::kCostAmount, 1, col::kCostAmount);
    m_sheet.SetNumberFormat("#,##0.00");

    std::vector<CCostingRow> costs;
    if (!CostingRows(m_pDB, m_nMonth, costs))
        return false;
    LONG row = 0;
    for (const CCostingRow& c : costs) {
        ++row;
        m_sheet.SetMaxRow(row);
        m_sheet.SetTextRC(row, 1, c.strCode);
        m_sheet.SetNumberRC(row, col::kCostAccount, c.lCostId);
        if (c.lInventoryId) {
            m_sheet.SetTextRC(row, 2, c.strMeasure);
            m_sheet.SetNumberRC(row, col::kCostInventory, c.lInventoryId);
        }
        // Unknown values leave their cells blank rather than showing 0. The amount is written only
        // when both price and quantity were found, and a price needs an inventory account, so a
        // row with an amount also has its inventory id.
        if (c.bPriced)
            m_sheet.SetNumberRC(row, col::kCostPrice, c.dPrice);
        if (c.bQty) {
            m_sheet.SetNumberRC(row, col::kCostQty, c.dQty);
            if (c.bPriced)
                m_sheet.SetNumberRC(row, col::kCostAmount, c.dAmount);
        }
    }
    return true;
}

CString CostingNumberFormat(int nDecimals)
{
    // Two decimals give #,##0.00. With 0 or fewer the point is left out as well, giving #,##0.
    return CString("#,##0") + (nDecimals > 0 ? "." + CString('0', nDecimals) : "");
}

bool CTransferGenerate::FillExchange(int nExchId)
{
    CString sql =
        "SELECT sCode, sExchName, Code.lId, sCodeName FROM Code, Cyrency WHERE Code.bEnd <> 0 AND Code.byExchId <> 0 "
        "AND Code.byExchId = Cyrency.byExchId AND bExchange <> 0";
    // A currency id of 0 or below sets no condition, so the accounts of all currencies are listed.
    if (nExchId > 0)
        sql += " AND Code.byExchId = " + Num(nExchId);
    sql += " ORDER BY sCode";
    CMqCwRows rows;
    if (!MqCwQueryRows(m_pDB, sql, rows))
        return false;
    // With no rows the single cleared row stays as Fill left it, and Fill then sees its blank
    // first cell and hides it.
    if (!rows.empty())
        m_sheet.SetMaxRow(static_cast<LONG>(rows.size()));
    for (size_t r = 0; r < rows.size(); ++r) {
        const auto cell = [&](int c) { return CString(rows[r][static_cast<size_t>(c)].c_str()); };
        const LONG line = static_cast<LONG>(r) + 1;
        CString text;
        text.Format("%s(%s)", cell(0).GetString(), cell(3).GetString());
        m_sheet.SetTextRC(line, 1, text);
        m_sheet.SetTextRC(line, 2, cell(1));
        m_sheet.SetNumberRC(line, col::kExchangeId, ToLong(cell(2)));
    }
    return true;
}

// The profit-and-loss transfers in lAutoId order, each one pair of its own.
bool CTransferGenerate::FillCource()
{
    m_strCourceSign.Empty();
    std::vector<CTransfer> all;
    std::map<LONG, CBookAccount> chart;
    if (!CTransferStore(m_pDB).Read(ETransferKind::ProfitLoss, all) || !ChartById(m_pDB, chart))
        return false;
    std::sort(all.begin(), all.end(), [](const CTransfer& a, const CTransfer& b) { return a.lAutoId < b.lAutoId; });
    LONG row = 0;
    for (const CTransfer& t : all) {
        const CTransferLine *from = nullptr, *to = nullptr;
        for (const CTransferLine& l : t.lines)
            (l.bDirect ? from : to) = &l;
        if (!from || !to || t.lines.size() != 2 || !chart.count(from->lCodeId))
            continue;
        // The category sign is taken from the first transfer that is really listed, not from the
        // first one read, since unusable definitions are skipped before this point.
        if (row == 0)
            m_strCourceSign = t.strSign;
        const CBookAccount& a = chart[from->lCodeId];
        ++row;
        m_sheet.SetMaxRow(row);
        m_sheet.SetTextRC(row, 1, t.strTranId);
        m_sheet.SetTextRC(row, 2, a.strCode);
        DATE last = 0;
        // The OLE zero date falls in 1899, so a text with that year is taken as "never
        // transferred" and the cell stays blank, as it does for text that cannot be read as a
        // date.
        if (!t.strLast.IsEmpty() && t.strLast.Find("1899") < 0 && ParseDateText(t.strLast, last))
            m_sheet.SetTextRC(row, 3, COleDateTime(last).Format("%Y-%m-%d"));
        m_sheet.SetNumberRC(row, col::kCourceAccount, from->lCodeId);
        m_sheet.SetNumberRC(row, col::kCourceProfit, to->lCodeId);
        m_sheet.SetTextRC(row, col::kCourceAssBook, a.strAssBook);
        m_sheet.SetNumberRC(row, col::kCourceDirect, a.bDebit ? 1 : 0);
    }
    return true;
}

// ---- the builders --------------------------------------------------------------

_UnregMainInfo& CTransferGenerate::Header(CTransferVouchers& out, LONG lTieId, LONG lRegId, DATE dtBill,
                                          const char* pszSign, int nDocu)
{
    return AddTransferHeader(out, lTieId, lRegId, m_nMonth, dtBill, pszSign, nDocu);
}

_UnregSubInfo& CTransferGenerate::Line(CTransferVouchers& out, LONG lTieId, int nRow, LONG lCodeId, bool bDebit,
                                       double dMoney, const char* pszDigest, DATE dtDate)
{
    return AddTransferLine(out, lTieId, nRow, lCodeId, bDebit, dMoney, pszDigest, dtDate);
}

void CTransferGenerate::Show(CTransferVouchers& out, const char* pszEmpty)
{
    // Cleared first, so an empty result cannot keep the answer of an earlier run. A null pszEmpty
    // means that nothing is said when no voucher was made.
    m_bSaved = false;
    if (!out.Empty())
        m_bSaved = RunTransferView(out.m_main, out.m_sub);
    else if (pszEmpty)
        Inform(pszEmpty);
}

void CTransferGenerate::BuildCustom(CTransferVouchers& out)
{
    out.Clear();
    m_bSaved = false;
    if (SheetEmpty())
        return;
    std::vector<CTransfer> all;
    if (!CTransferStore(m_pDB).Read(ETransferKind::Custom, all))
        return;
    const DATE today = BusinessDate();
    // Read once and then counted up in memory, because the new vouchers are not in the database
    // until the view saves them.
    LONG tie = m_pDB->UnregMain_GetLastId();
    std::vector<LONG> made;  // the lAutoIds of the transfers that made a voucher
    std::vector<LONG> madeRows;
    for (LONG row = 1; row <= m_sheet.GetMaxRow(); ++row) {
        if (!Ticked(row, 4))
            continue;
        const LONG id = static_cast<LONG>(m_sheet.GetNumberRC(row, col::kCustomId));
        const CTransfer* def = nullptr;
        for (const CTransfer& t : all)
            if (t.lId == id)
                def = &t;
        if (!def)
            return;  // the definition is gone: the run ends, nothing shown
        if (def->lines.empty()) {
            Inform("序号[" + def->strTranId + "]没有转帐分录");
            m_sheet.SetTextRC(row, 4, kNoVoucher);
            continue;
        }
        std::vector<CEvalLine> lines(def->lines.size());
        for (size_t i = 0; i < lines.size(); ++i)
            lines[i].def = &def->lines[i];
        CFormulaPasses money(m_pDB, lines, false);
        // An unreadable account or formula ends the whole run before Show, so m_bSaved stays false
        // and no transfer is stamped.
        if (!money.Run())
            return;
        // The totals include what the JG() and CE() passes added. A side that is still 0 would
        // give a one-sided voucher, so the user is told and the row is marked instead. When both
        // sides are 0 the message names the credit side.
        const char* zero = std::fabs(money.Credit()) < 0.00001  ? "贷方分录为0未生成数据"
                           : std::fabs(money.Debit()) < 0.00001 ? "借方分录为0未生成数据"
                                                                : nullptr;
        if (zero) {
            Inform("序号[" + def->strTranId + "]" + zero);
            m_sheet.SetTextRC(row, 4, kNoVoucher);
            continue;
        }
        CFormulaPasses foreign(m_pDB, lines, true);
        if (!foreign.Run())
            return;

        ++tie;
        int n = 0;
        for (const CEvalLine& l : lines) {
            // Lines that round to 0.00 are left out, and n counts only the lines kept, so the row
            // numbers run on from 1 without gaps.
            if (TransferMoney(l.amount).int64 == 0)
                continue;
            _UnregSubInfo& s = Line(out, tie, ++n, l.def->lCodeId, l.def->bDirect, l.amount, l.def->strDigest, today);
            s.mForeign = TransferMoney(l.foreign);
        }
        Header(out, tie, GetMaxRegId(m_pDB, def->strSign, m_nMonth) + 1, today, def->strSign, def->nDocu);
        // Collected now but used only after a successful save. madeRows remembers the sheet rows
        // of the same transfers, so the screen gets the same date as the store.
        made.push_back(def->lAutoId);
        madeRows.push_back(row);
    }
    Show(out, nullptr);
    if (!m_bSaved || made.empty())
        return;
    const CString day = COleDateTime(today).Format("%Y-%m-%d");
    CTransferStore store(m_pDB);
    // The store comes first and the sheet after it, so column 3 shows the new date only when it
    // was really recorded.
    if (!store.StampLast(made, day)) {
        Inform(store.Error());
        return;
    }
    for (LONG row : madeRows)
        m_sheet.SetTextRC(row, 3, day);
}

// The out-account's balance moves to the in-account: with a balance against
// its direction the two sides swap, so the out-account ends at 0 either way.
void CTransferGenerate::BuildParallel(CTransferVouchers& out)
{
    out.Clear();
    m_bSaved = false;
    if (SheetEmpty())
        return;
    const DATE today = BusinessDate();
    std::map<LONG, CBookAccount> chart;
    if (!ChartById(m_pDB, chart))
        return;
    const CChartByCode byCode = ByCode(chart);
    LONG tie = m_pDB->UnregMain_GetLastId();
    for (LONG row = 1; row <= m_sheet.GetMaxRow(); ++row) {
        if (m_sheet.GetTextRC(row, 5).IsEmpty())
            continue;
        const auto outAt = chart.find(static_cast<LONG>(m_sheet.GetNumberRC(row, col::kParallelOut)));
        const auto inAt = chart.find(static_cast<LONG>(m_sheet.GetNumberRC(row, col::kParallelIn)));
        if (outAt == chart.end() || inAt == chart.end())
            continue;
        // Parent accounts move leaf by leaf, paired by their codes below them.
        int n = 0;
        for (const auto& [suffix, from] : LeavesUnder(byCode, outAt->second)) {
            // A single in-account that is a leaf takes the balance of each out-leaf. If it is a
            // parent, each out-leaf needs a leaf with its own suffix there, and those without one
            // are skipped.
            const CBookAccount* to = inAt->second.bLeaf ? &inAt->second : LeafBySuffix(byCode, inAt->second, suffix);
            double balance = 0;
            if (!to || !OwnBalance(from->lId, balance) || TransferMoney(balance).int64 == 0)
                continue;
            const bool usual = balance > 0;
            // The voucher id is taken only when the first pair of lines is certain, so a row
            // without balances uses none up. The leaves of one sheet row go into one voucher.
            if (n == 0)
                ++tie;
            // Amounts are written as positive numbers and the side shows the direction. A debit
            // account with 100 is credited 100 and the in-account debited 100; with -100 it is
            // debited 100 and the in-account credited.
            Line(out, tie, ++n, from->lId, usual ? !from->bDebit : from->bDebit, std::fabs(balance), "对应结转", today);
            Line(out, tie, ++n, to->lId, usual ? from->bDebit : !from->bDebit, std::fabs(balance), "对应结转", today);
        }
        if (n == 0)
            continue;
        const CString sign = m_sheet.GetTextRC(row, col::kParallelSign);
        Header(out, tie, GetMaxRegId(m_pDB, sign, m_nMonth) + 1, today, sign,
               static_cast<int>(m_sheet.GetNumberRC(row, col::kParallelDocu)));
    }
    Show(out, "所选科目金额为0");
}

void CTransferGenerate::BuildCosting(CTransferVouchers& out, const char* pszSign, DATE dtBill)
{
    out.Clear();
    m_bSaved = false;
    if (SheetEmpty())
        return;
    LONG tie = m_pDB->UnregMain_GetLastId();
    // One sign serves the whole run, so the last number is read once and counted up for each
    // voucher.
    int number = GetMaxRegId(m_pDB, pszSign, m_nMonth);
    for (LONG row = 1; row <= m_sheet.GetMaxRow(); ++row) {
        const double amount = m_sheet.GetNumberRC(row, col::kCostAmount);
        // This list has no ticks: each row with an amount that does not round to 0 gets its own
        // voucher.
        if (TransferMoney(amount).int64 == 0)
            continue;
        ++tie;
        Line(out, tie, 1, static_cast<LONG>(m_sheet.GetNumberRC(row, col::kCostAccount)), true, amount, "成本结转",
             dtBill);
        // The quantity goes on the inventory line only, so that stock falls in units as well as in
        // money. For 10 units at 25, the cost account is debited 250 and inventory credited 250
        // with a quantity of 10.
        _UnregSubInfo& s = Line(out, tie, 2, static_cast<LONG>(m_sheet.GetNumberRC(row, col::kCostInventory)), false,
                                amount, "成本结转", dtBill);
        s.dAmount = m_sheet.GetNumberRC(row, col::kCostQty);
        Header(out, tie, ++number, dtBill, pszSign, 0);
    }
    Show(out, "所选科目金额为0");
}

void CTransferGenerate::ExchangeRows(std::vector<LONG>& ids, std::vector<CString>& names)
{
    // The two results run in parallel: names[i] is the currency name shown on the row that gave
    // ids[i]. Any text in column 4 counts as chosen, not just kTick.
    ids.clear();
    names.clear();
    if (SheetEmpty())
        return;
    for (LONG row = 1; row <= m_sheet.GetMaxRow(); ++row)
        if (!m_sheet.GetTextRC(row, 4).IsEmpty()) {
            ids.push_back(static_cast<LONG>(m_sheet.GetNumberRC(row, col::kExchangeId)));
            names.push_back(m_sheet.GetTextRC(row, 2));
        }
}

// Each ticked profit-and-loss account's balance goes to its profit account:
// by auxiliary item when it keeps objects, else as one line.
bool UnpostedLeftOut(CMqCwDB* pDB, int nMonth, const std::vector<LONG>& accounts, std::vector<CString>& vouchers)
{
    vouchers.clear();
    // Nothing chosen means nothing left out. Returning here also keeps the query below from
    // getting an empty IN list.
    if (accounts.empty())
        return true;
    if (!pDB || !g_lpszMqZwDBName || pDB->DBSelect(g_lpszMqZwDBName) == 0)
        return false;
    CString ids;
    for (LONG id : accounts) {
        CString n;
        n.Format(ids.IsEmpty() ? "%d" : ",%d", static_cast<int>(id));
        ids += n;
    }
    // A line on the account or on one below it (its code begins with the
    // account's) moves the account's balance once posted.
    CString sql;
    // The doubled percent sign is for Format, which leaves a single one as the LIKE wildcard. An
    // account 5502 thus matches itself and 550201. EXISTS lists a voucher once even when several
    // of its lines match.
    sql.Format("SELECT m.sSign, m.lRegId, m.dtBill FROM UnregMain m WHERE m.byPeroid = %d AND m.byFlag <> 1 AND "
               "EXISTS (SELECT 1 FROM UnregSub s INNER JOIN Code c ON c.lId = s.lCodeId INNER JOIN Code p ON "
               "c.sCode LIKE p.sCode || '%%' WHERE s.lTieId = m.lTieId AND p.lId IN (%s)) "
               "ORDER BY m.sSign, m.lRegId",
               nMonth, ids.GetString());
    CMqCwRows rows;
    if (!MqCwQueryRows(pDB, sql, rows))
        return false;
    for (const auto& r : rows) {
        if (r.size() != 3)
            return false;
        COleDateTime date;
        CString day;
        // A date that cannot be read leaves the day blank, but the voucher is still listed, since
        // the sign and number are enough to find it.
        if (date.ParseDateTime(r[2].c_str()) && date.GetStatus() == COleDateTime::valid)
            day = date.Format("%Y-%m-%d");
        CString line;
        line.Format("%s-%s  %s", r[0].c_str(), r[1].c_str(), day.GetString());
        vouchers.push_back(line);
    }
    return true;
}

void CTransferGenerate::BuildCource(CTransferVouchers& out, const char* pszSign)
{
    out.Clear();
    m_bSaved = false;
    if (SheetEmpty())
        return;
    // The transfer closes the posted balances: an unposted voucher of the
    // month on a chosen account is left out of it, and the user is told
    // which before anything is made.
    std::vector<LONG> chosen;
    for (LONG row = 1; row <= m_sheet.GetMaxRow(); ++row)
        if (Ticked(row, 4))
            chosen.push_back(static_cast<LONG>(m_sheet.GetNumberRC(row, col::kCourceAccount)));
    std::vector<CString> left;
    // A failed check stops the run instead of passing as "none found", because the user could then
    // not be told which amounts are missing.
    if (!UnpostedLeftOut(m_pDB, m_nMonth, chosen, left)) {
        Inform("不能读取本月未记帐的凭证!");
        return;
    }
    if (!left.empty()) {
        CString text = "本月以下凭证尚未记帐,期间损益结转不包括它们的金额:\n";
        // Keeps the message box to a size that fits the screen. With 23 vouchers the first 20 are
        // listed and a last line gives the total of 23.
        constexpr size_t kShown = 20;
        for (size_t i = 0; i < left.size() && i < kShown; ++i)
            text += "    " + left[i] + "\n";
        if (left.size() > kShown) {
            CString more;
            more.Format("    ……共%d张\n", static_cast<int>(left.size()));
            text += more;
        }
        text += "是否仍然生成期间损益结转凭证?";
        if (AfxMessageBox(text, MB_YESNO | MB_ICONQUESTION) != IDYES)
            return;
    }
    const DATE today = BusinessDate();
    // tie may skip a value when a row yields no lines, but number goes up only together with a
    // header, so the voucher numbers run on without gaps.
    LONG tie = m_pDB->UnregMain_GetLastId();
    int number = GetMaxRegId(m_pDB, pszSign, m_nMonth);
    for (LONG row = 1; row <= m_sheet.GetMaxRow(); ++row) {
        if (!Ticked(row, 4))
            continue;
        const LONG account = static_cast<LONG>(m_sheet.GetNumberRC(row, col::kCourceAccount));
        const LONG profit = static_cast<LONG>(m_sheet.GetNumberRC(row, col::kCourceProfit));
        const bool debit = m_sheet.GetNumberRC(row, col::kCourceDirect) != 0;
        const double s = debit ? 1 : -1;
        const CString assBook = m_sheet.GetTextRC(row, col::kCourceAssBook);
        // Accounts whose setting is blank or one of these four codes are closed as a single line.
        // Any other setting needs one line per auxiliary item, so that each item's own balance is
        // cleared and not just the account's total.
        const bool byAux = !assBook.IsEmpty() && assBook != "R" && assBook != "RE" && assBook != "E" && assBook != "ER";
        if (byAux) {
            CSumFilter f;
            f.accounts = CBookIds::One(account);
            f.nFirst = f.nLast = m_nMonth;
            std::vector<CBookAuxSum> aux;
            if (!CBookData(m_pDB).AuxSums(f, aux) || aux.empty())
                continue;
            ++tie;
            int n = 0;
            double sum = 0;
            for (const CBookAuxSum& a : aux) {
                const double money = Money(a.begin.mMoney) + s * (Money(a.debit.mMoney) - Money(a.credit.mMoney));
                if (TransferMoney(money).int64 == 0)
                    continue;
                // The line goes on the side opposite to the account's direction and keeps the sign
                // of the balance. A debit account with 500 is credited 500, and one with -50 is
                // credited -50.
                _UnregSubInfo& l = Line(out, tie, ++n, account, !debit, money, "结转", today);
                l.dAmount = a.begin.dAmt + s * (a.debit.dAmt - a.credit.dAmt);
                l.mForeign =
                    TransferMoney(Money(a.begin.mFgn) + s * (Money(a.debit.mFgn) - Money(a.credit.mFgn)));
                l.lDeptId = a.lDeptId;
                l.lPersonId = a.lPersonId;
                l.lEnterId = a.lEnterId;
                l.lItemId = a.lItemId;
                CopyText(l.sItemId, sizeof l.sItemId, a.strItemClass);
                // Adds the rounded amount stored on the line, not the raw one, so that the profit
                // line matches the lines exactly. Three items of 0.334 are stored as 0.33 each and
                // give a profit line of 0.99, where the raw sum would give 1.00.
                sum += Money(l.mMoney);
            }
            if (n == 0)
                continue;
            // Items that sum to 0 balance each other: their voucher needs no
            // profit line, but every line keeps a header.
            if (TransferMoney(sum).int64 != 0)
                Line(out, tie, ++n, profit, debit, sum, "结转", today);
            Header(out, tie, ++number, today, pszSign, 0);
            continue;
        }
        double balance = 0;
        if (!OwnBalance(account, balance) || std::fabs(balance) < 0.001)
            continue;
        ++tie;
        Line(out, tie, 1, account, !debit, balance, "结转", today);
        // Both lines carry the same signed balance on opposite sides, so the voucher balances even
        // when the account stood against its usual direction.
        Line(out, tie, 2, profit, debit, balance, "结转", today);
        Header(out, tie, ++number, today, pszSign, 0);
    }
    // The message appears only when no chosen row made a voucher; rows skipped among others that
    // did are passed over silently.
    Show(out, "所选科目无余额");
}

}  // namespace mx::termdeal

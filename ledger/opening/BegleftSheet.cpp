// The entry sheet's row model: the chart and the period-1 opening figures
// loaded into the rows of a layout, the parent roll-up over the rows read
// into memory, and the direction texts of a subtree.
#include "BegleftSheet.h"

#include <cstdlib>
#include <cstring>
#include <map>
#include <string>

#include "AssBeginKinds.h"
#include "GetData.h"
#include "MqCwDB.h"
#include "MqCwQuery.h"
#include "MxbaseGlobals.h"
#include "OpeningTrans.h"
#include "VCF1.h"

namespace mx::opening {

namespace {

// Loading gathers everything in memory before any account is written: two lookup maps come first,
// then each chart record becomes one to three load rows, which are written and formatted in the
// same order. An account row is followed directly by its foreign row and then its quantity row,
// and both the roll-up and the direction change find sub-rows by that position alone. The id,
// kind, leaf, level and total columns carry the model on the sheet itself, so later calls rebuild
// rows from the cells and no state is kept between calls. The roll-up also counts on the code
// order in which the loader reads the chart.
constexpr const char* kDebit = "借";
constexpr const char* kCredit = "贷";
// The colour value has blue in its high byte and red in its low one, so 0xFFFF00 is full blue and
// green without red.
constexpr LONG kAuxFill = 0xFFFF00;     // cyan: figures come from the list windows
constexpr LONG kParentFill = 0xE0FFE0;  // light green: sums, never typed
constexpr SHORT kAuxPattern = 9, kParentPattern = 10;

// A null pointer gives 0, and so does text that does not start with a number, because strtod then
// converts nothing.
double Num(const char* s) { return s ? std::strtod(s, nullptr) : 0.0; }

// The period-1 figures of an account in AccSum column order.
struct CPeriodOne
{
    // Index 0 is the begin figure, 1 the debit and 2 the credit in all three arrays; WriteRow
    // relies on this shared order when it picks one array and indexes it.
    double m[3] = {}, d[3] = {}, f[3] = {};  // money, quantity, foreign: begin, debit, credit
};

// The rows one Code record gives (account row, foreign row, quantity row).
struct CLoadRow
{
    CBegleftRow row;
    CString strType, strUnit;
    // Points into the figures map of LoadBegleftSheet, so that map must outlive the load rows.
    // Null means the account has no period-1 record, and its amount cells are then not written.
    const CPeriodOne* figures = nullptr;
    int nFigure = 0;  // 0 money, 1 foreign, 2 quantity
};

bool ReadCurrencies(std::map<int, CString>& names)
{
    CMqCwRows rows;
    if (!MqCwQueryRows(g_pDB, "SELECT byExchId, sExchName FROM Cyrency", rows))
        return false;
    // The first name read for a currency id wins; later duplicates are passed over.
    for (const auto& r : rows)
        if (r.size() >= 2 && !r[0].empty() && !names.count(std::atoi(r[0].c_str())))
            names[std::atoi(r[0].c_str())] = r[1].c_str();
    return true;
}

bool ReadPeriodOne(std::map<LONG, CPeriodOne>& out)
{
    CMqCwRows rows;
    if (!MqCwQueryRows(g_pDB,
                       "SELECT lCodeId, mBegin, mDebet, mCredit, dAmtBegin, dAmtDebet, dAmtCredit, mFgnBegin, "
                       "mFgnDebet, mFgnCredit FROM AccSum WHERE byPeroid = 1 AND mBegin IS NOT NULL "
                       "ORDER BY lCodeId",
                       rows))
        return false;
    for (const auto& row : rows) {
        // A short row ends the read with false, but the accounts already stored in the map stay
        // there, and the loader still shows them.
        if (row.size() < 10)
            return false;
        const auto c = [&](size_t k) { return row[k].c_str(); };
        const LONG id = std::atol(c(0));
        if (out.count(id))
            continue;  // the first row of an account counts, as the scan finds it
        CPeriodOne p;
        for (int k = 0; k < 3; ++k) {
            // The offsets follow the SELECT list: cell 0 is the id, 1 to 3 are money, 4 to 6
            // quantity and 7 to 9 foreign. A change to the column order there must be made here
            // too.
            p.m[k] = Num(c(1 + k));
            p.d[k] = Num(c(4 + k));
            p.f[k] = Num(c(7 + k));
        }
        out[id] = p;
    }
    return true;
}

void Fill(CVCF1& sheet, LONG row, LONG c1, LONG c2, SHORT pattern, LONG colour)
{
    // The pattern applies to the current selection, so the cells are selected first and the
    // caller's previous selection is lost.
    sheet.SetSelection(row, c1, row, c2);
    sheet.SetPattern(pattern, colour, colour);
}

// The rows of one account.
void AppendAccount(const _CodeInfo& c, const std::map<int, CString>& currencies, const char* money,
                   const std::map<LONG, CPeriodOne>& figures, std::vector<CLoadRow>& rows)
{
    // The sub-rows are copied from this base, so they share the account's id, leaf flag, level,
    // direction and auxiliary name. The code is left out of it on purpose: an empty code is what
    // makes a row a sub-row.
    CBegleftRow base;
    base.lId = c.lId;
    base.bLeaf = c.bEnd != 0;
    base.nLevel = c.byGrade;
    base.strDirect = c.bDirect ? kDebit : kCredit;
    // Only leaves get an auxiliary name; a null answer becomes an empty text, which FormatSheet
    // takes as a leaf without the auxiliary fill.
    const char* aux = base.bLeaf ? AssAuxName(c.sAssBook) : nullptr;
    base.strAuxName = aux ? aux : "";
    const bool fgn = c.byExchId != 0, qty = c.sMeasure[0] != 0;
    const auto it = figures.find(c.lId);
    const CPeriodOne* f = it == figures.end() ? nullptr : &it->second;

    CLoadRow acc;
    acc.row = base;
    acc.row.strCode = c.sCode;
    // Level 2 is indented by one space and level 6 by five; level 1 and levels above 6 get none.
    const int indent = c.byGrade >= 2 && c.byGrade <= 6 ? c.byGrade - 1 : 0;
    acc.row.strName = CString(std::string(static_cast<std::size_t>(indent), ' ').c_str()) + c.sCodeName;
    // On an account row the kind tells which sub-rows follow it, while on a sub-row the same
    // constants tell which figure it holds. Readers therefore have to look at IsSubRow() before
    // they interpret the kind.
    acc.row.nKind = fgn && qty ? kRowBoth : fgn ? kRowFgn
                                        : qty   ? kRowQty
                                                : kRowPlain;
    acc.strType = c.sType;
    acc.strUnit = money;
    acc.figures = f;
    rows.push_back(acc);
    // The foreign row must be appended before the quantity row: for kRowBoth, RollUpParents takes
    // the next row as foreign and the one after it as quantity.
    if (fgn) {
        CLoadRow r;
        r.row = base;
        r.row.nKind = kRowFgn;
        const auto cur = currencies.find(c.byExchId);
        r.strUnit = cur == currencies.end() ? CString() : cur->second;
        r.figures = f;
        r.nFigure = 1;
        rows.push_back(r);
    }
    if (qty) {
        CLoadRow r;
        r.row = base;
        r.row.nKind = kRowQty;
        r.strUnit = c.sMeasure;
        r.figures = f;
        r.nFigure = 2;
        rows.push_back(r);
    }
}

void WriteRow(CVCF1& sheet, const CBegleftLayout& L, LONG r, const CLoadRow& lr)
{
    const CBegleftRow& row = lr.row;
    sheet.SetTextRC(r, 1, row.strCode);
    sheet.SetTextRC(r, 2, row.strName);
    sheet.SetTextRC(r, 3, row.strDirect);
    sheet.SetTextRC(r, 4, lr.strUnit);
    sheet.SetNumberRC(r, L.nId, row.lId);
    if (!row.IsSubRow())
        sheet.SetTextRC(r, L.nType, lr.strType);
    sheet.SetNumberRC(r, L.nLeaf, row.bLeaf ? 1 : 0);
    sheet.SetNumberRC(r, L.nLevel, row.nLevel);
    sheet.SetNumberRC(r, L.nKind, row.nKind);
    // The totals start at 0 and get real values only in RollUpParents; storing parents before a
    // roll-up would store these zeros.
    sheet.SetNumberRC(r, L.nFgnTotal, 0);
    sheet.SetNumberRC(r, L.nQtyTotal, 0);
    sheet.SetTextRC(r, L.nAuxName, row.strAuxName);
    if (!lr.figures)
        return;
    // Each of the account's rows shows its own array, although all of them point to the same
    // CPeriodOne.
    const double* fig = lr.nFigure == 0 ? lr.figures->m : lr.nFigure == 1 ? lr.figures->f
                                                                          : lr.figures->d;
    if (!L.bMidYear) {
        // An account whose money opening is 0 stays blank on all its rows.
        if (lr.figures->m[0] != 0)
            sheet.SetNumberRC(r, L.nOpening, fig[0]);
        return;
    }
    for (int k = 0; k < 3; ++k)
        sheet.SetNumberRC(r, L.nFirstAmount + k, fig[k]);
    // A debit account grows with debits and a credit account with credits. With begin 100, debit
    // 30 and credit 10 the opening is 120 for a debit account and 80 for a credit one.
    const double open = row.strDirect == kDebit ? fig[0] + fig[1] - fig[2] : fig[0] - fig[1] + fig[2];
    sheet.SetNumberRC(r, L.nOpening, open);
}

void FormatSheet(CVCF1& sheet, const CBegleftLayout& L, const std::vector<CLoadRow>& rows)
{
    const LONG n = static_cast<LONG>(rows.size());
    for (LONG r = 1; r <= n; ++r) {
        const CBegleftRow& row = rows[static_cast<std::size_t>(r - 1)].row;
        // Sub-rows carry the leaf flag and auxiliary name of their account, so they get the same
        // fill as the row above them.
        if (row.bLeaf && !row.strAuxName.IsEmpty())
            Fill(sheet, r, L.nFirstTyped, L.nLastAmount, kAuxPattern, kAuxFill);
        else if (!row.bLeaf)
            Fill(sheet, r, L.nFirstTyped, L.nLastAmount, kParentPattern, kParentFill);
        // Painted after the row fill so that it wins in this column: in the mid-year layout the
        // first amount is calculated on leaves as well.
        if (L.bMidYear)
            Fill(sheet, r, L.nFirstAmount, L.nFirstAmount, kParentPattern, kParentFill);
    }
    sheet.SetSelection(-1, 3, -1, 4);
    sheet.SetAlignment(3, TRUE, 2, 0);
    sheet.SetSelection(-1, 1, -1, 2);
    sheet.SetAlignment(2, TRUE, 2, 0);
    sheet.SetSelection(-1, L.nFirstAmount, -1, L.nLastAmount);
    sheet.SetNumberFormat("#,##0.00");
    // This pass has to follow the two-decimal format set on the whole columns, which would
    // otherwise replace the five decimals of the quantity rows. Five is also the precision with
    // which quantities are stored.
    for (LONG r = 1; r <= n; ++r) {
        const CBegleftRow& row = rows[static_cast<std::size_t>(r - 1)].row;
        if (row.IsSubRow() && row.nKind == kRowQty) {
            sheet.SetSelection(r, L.nFirstAmount, r, L.nLastAmount);
            sheet.SetNumberFormat("#,##0.00000");
        }
    }
    if (n > 0) {
        sheet.SetSelection(1, 1, n, L.nCols);
        sheet.SetBorder(7, 7, 7, 7, 7, 0, 0, 0, 0, 0, 0);
        sheet.SetColWidthAuto(1, 1, n, 2, FALSE);
    }
    sheet.SetSelection(1, L.nFirstAmount, 1, L.nFirstAmount);
    sheet.SetActiveCell(1, L.nFirstAmount);
}

}  // namespace

bool LoadBegleftSheet(CVCF1& sheet, const CBegleftLayout& L)
{
    sheet.SetSelection(-1, -1, -1, -1);
    sheet.EditClear(1);
    // The sheet starts as a single hidden row, so an early return or an empty chart shows no stale
    // account. The row is shown again once there is something to write.
    sheet.SetMaxRow(1);
    sheet.SetRowHidden(1, TRUE);
    if (!SelectAccountSet())
        return false;
    std::map<int, CString> currencies;
    std::map<LONG, CPeriodOne> figures;
    // A failed lookup does not stop the load: the accounts still appear, with missing currency
    // names or figures, and the failure is reported in the result at the end.
    const bool bRefs = ReadCurrencies(currencies);
    const bool bFigures = ReadPeriodOne(figures);
    _CodeInfo** recs = nullptr;
    LONG count = 0;
    const int rc = g_pDB->Code_GetInfo(recs, count, "lId > 0 ORDER BY sCode");
    // The code -263 is let through as a chart without records: nothing is appended, and the result
    // then depends on the two lookups alone.
    if (rc != 0 && rc != -263)
        return false;
    const char* money = CGetData::m_pzAccountMInfo ? CGetData::m_pzAccountMInfo->sMoneyName : "";
    std::vector<CLoadRow> rows;
    for (LONG i = 0; rc == 0 && i < count; ++i)
        AppendAccount(*recs[i], currencies, money, figures, rows);
    // The records are released only after AppendAccount has copied their texts into the load rows;
    // no pointer to a record may be used below this point.
    if (rc == 0)
        g_pDB->Code_ReleaseAllBuffer();
    if (rows.empty())
        return bRefs && bFigures;
    sheet.SetMaxRow(static_cast<LONG>(rows.size()));
    sheet.SetRowHidden(1, FALSE);
    for (std::size_t i = 0; i < rows.size(); ++i)
        WriteRow(sheet, L, static_cast<LONG>(i + 1), rows[i]);
    FormatSheet(sheet, L, rows);
    return bRefs && bFigures;
}

CBegleftRow ReadBegleftRow(CVCF1& sheet, const CBegleftLayout& L, LONG r)
{
    CBegleftRow row;
    row.strCode = sheet.GetTextRC(r, 1);
    row.strName = sheet.GetTextRC(r, 2);
    row.strDirect = sheet.GetTextRC(r, 3);
    row.lId = static_cast<LONG>(sheet.GetNumberRC(r, L.nId));
    row.nKind = static_cast<int>(sheet.GetNumberRC(r, L.nKind));
    row.bLeaf = sheet.GetNumberRC(r, L.nLeaf) != 0;
    row.nLevel = static_cast<int>(sheet.GetNumberRC(r, L.nLevel));
    row.strAuxName = sheet.GetTextRC(r, L.nAuxName);
    // The array has four places, so a layout may span at most four amount columns. With fewer
    // columns the remaining places stay 0.
    for (int c = L.nFirstAmount; c <= L.nLastAmount; ++c)
        row.amounts[c - L.nFirstAmount] = sheet.GetNumberRC(r, c);
    row.dFgnTotal = sheet.GetNumberRC(r, L.nFgnTotal);
    row.dQtyTotal = sheet.GetNumberRC(r, L.nQtyTotal);
    return row;
}

LONG BegleftAccountRow(CVCF1& sheet, LONG nRow)
{
    // Walking upwards is enough because sub-rows stand directly under their account. A row number
    // below 1 skips the loop and gives 0.
    for (LONG r = nRow; r >= 1; --r)
        if (!sheet.GetTextRC(r, 1).IsEmpty())
            return r;
    return 0;
}

void RollUpParents(CVCF1& sheet, const CBegleftLayout& L, const char* sGrade)
{
    const LONG n = sheet.GetMaxRow();
    std::vector<CBegleftRow> rows;
    rows.reserve(static_cast<std::size_t>(n));
    for (LONG r = 1; r <= n; ++r)
        rows.push_back(ReadBegleftRow(sheet, L, r));
    // Cumulative code lengths of levels 1 to 5.
    std::vector<int> ends;
    int total = 0;
    // Zeros and characters that are not digits are skipped, so "4-2-2" and "422" both give 4, 6
    // and 8. A null scheme gives no levels, and then no parent receives a sum.
    for (const char* p = sGrade ? sGrade : ""; *p && ends.size() < 5; ++p)
        if (*p >= '1' && *p <= '9')
            ends.push_back(total += *p - '0');
    const int nAmounts = L.nLastAmount - L.nFirstAmount + 1;
    const int open = L.nOpening - L.nFirstAmount;  // the sub-rows' figure
    std::vector<bool> copied(rows.size(), false);  // sub-rows that got their parent's totals
    std::vector<bool> parent(rows.size(), false);
    for (std::size_t i = 0; i < rows.size(); ++i) {
        CBegleftRow& p = rows[i];
        p.dFgnTotal = p.dQtyTotal = 0;
        if (p.bLeaf || p.IsSubRow())
            continue;
        parent[i] = true;
        // The old sums are cleared before the level check, so a parent whose code length fits no
        // level is written back as 0 instead of keeping an outdated figure.
        for (int k = 0; k < nAmounts; ++k)
            p.amounts[k] = 0;
        const int len = p.strCode.GetLength();
        bool known = false;
        for (int e : ends)
            known |= e == len;
        if (!known)
            continue;
        for (std::size_t j = i + 1; j < rows.size(); ++j) {
            const CBegleftRow& c = rows[j];
            // Only leaves are added, at whatever depth, so nothing is counted twice. If 1002 has
            // the leaf 100201 with 50 and the parent 100202 whose leaf 10020201 holds 30, then
            // 1002 gets 80 and not 110.
            if (c.IsSubRow() || !c.bLeaf || std::strncmp(c.strCode.GetString(), p.strCode.GetString(), len) != 0)
                continue;
            for (int k = 0; k < nAmounts; ++k)
                p.amounts[k] += c.amounts[k];
            // Foreign and quantity figures stand in the opening column of the leaf's sub-rows,
            // found by their distance from the leaf. A position past the last row counts as 0.
            const auto sub = [&](std::size_t k) { return k < rows.size() ? rows[k].amounts[open] : 0.0; };
            if (c.nKind == kRowBoth)
                p.dFgnTotal += sub(j + 1), p.dQtyTotal += sub(j + 2);
            else if (c.nKind == kRowFgn)
                p.dFgnTotal += sub(j + 1);
            else if (c.nKind == kRowQty)
                p.dQtyTotal += sub(j + 1);
            // The parent's own sub-rows show its totals.
            const auto put = [&](std::size_t k, double v) {
                if (k < rows.size()) {
                    rows[k].amounts[open] = v;
                    copied[k] = true;
                }
            };
            // The running totals are put after each matching leaf, so the last one leaves the
            // complete sum. This cannot disturb the sums, which read only the sub-rows of leaves.
            if (p.nKind == kRowBoth)
                put(i + 1, p.dFgnTotal), put(i + 2, p.dQtyTotal);
            else if (p.nKind == kRowFgn)
                put(i + 1, p.dFgnTotal);
            else if (p.nKind == kRowQty)
                put(i + 1, p.dQtyTotal);
        }
    }
    // Cells are written only after all sums are done. Leaf amounts are left alone, while the total
    // columns are reset to 0 on every row that is not a parent.
    for (std::size_t i = 0; i < rows.size(); ++i) {
        const LONG r = static_cast<LONG>(i + 1);
        sheet.SetNumberRC(r, L.nFgnTotal, rows[i].dFgnTotal);
        sheet.SetNumberRC(r, L.nQtyTotal, rows[i].dQtyTotal);
        if (parent[i])
            for (int k = 0; k < nAmounts; ++k)
                sheet.SetNumberRC(r, L.nFirstAmount + k, rows[i].amounts[k]);
        if (copied[i])
            sheet.SetNumberRC(r, L.nOpening, rows[i].amounts[open]);
    }
}

std::vector<LONG> SetSubtreeDirection(CVCF1& sheet, const CBegleftLayout& L, const CString& strCode,
                                      const char* szDirect)
{
    std::vector<LONG> ids;
    const LONG n = sheet.GetMaxRow();
    const int len = strCode.GetLength();
    // An empty code would match every account as a prefix, so the loop does not run for it and the
    // returned list is empty.
    for (LONG r = 1; r <= n && len > 0; ++r) {
        const CString code = sheet.GetTextRC(r, 1);
        if (code.IsEmpty() || std::strncmp(code.GetString(), strCode.GetString(), len) != 0)
            continue;
        sheet.SetTextRC(r, 3, szDirect);
        // One id is returned per account; the sub-rows share it and are not listed again.
        // StoreDirection takes the list in this form.
        ids.push_back(static_cast<LONG>(sheet.GetNumberRC(r, L.nId)));
        const int kind = static_cast<int>(sheet.GetNumberRC(r, L.nKind));
        const LONG subs = kind == kRowBoth ? 2 : kind == kRowFgn || kind == kRowQty ? 1
                                                                                    : 0;
        for (LONG k = 1; k <= subs && r + k <= n; ++k)
            sheet.SetTextRC(r + k, 3, szDirect);
    }
    return ids;
}

}  // namespace mx::opening

// The fixed-asset records' loads and writes.
#include "AssetsRecords.h"

#include <cmath>
#include <cstdlib>

#include "MqCwTrans.h"
#include "NumberFormat.h"
#include "MxMoney.h"

using assets::CCells;
using assets::CColumns;
using assets::Col;
using assets::Quote;

namespace {

// The first cell of a query as an id; false without one.
bool FirstId(const std::string& sql, LONG& id)
{
    CCells cells;
    // No row, an empty row and a NULL first cell all count as "no id", so the loaders below return
    // 0 in each case instead of looking up an id of 0.
    if (!assets::FirstRow(sql, cells) || cells.empty() || !cells[0])
        return false;
    id = static_cast<LONG>(std::atol(cells[0]->c_str()));
    return true;
}

}  // namespace

// ---- card versions -----------------------------------------------------------

CColumns CAssetsCard::Columns()
{
    // Each entry points at a member of this very object, so the list must not outlive it, and
    // values are read or written through it at the moment of use. sCardID has to stay first:
    // LoadById, Insert and Update pass 1 as the start index to leave it out. The order of the rest
    // only has to agree between the SELECT and Assign, which both take it from here.
    return {Col("sCardID", sCardID),
            Col("sCardNum", sCardNum),
            Col("sAssetNum", sAssetNum),
            Col("sAssetName", sAssetName),
            Col("lOptID", lOptID),
            Col("iOptType", iOptType),
            Col("iNewType", iNewType),
            Col("sZWVoucherType", sZWVoucherType),
            Col("sZWVoucherNum", sZWVoucherNum),
            Col("sDeptNum", sDeptNum),
            Col("sTypeNum", sTypeNum),
            Col("sOrgID", sOrgID),
            Col("sOrgAddID", sOrgAddID),
            Col("sOrgDisposeID", sOrgDisposeID),
            Col("sDisposeReason", sDisposeReason),
            Col("sStatusID", sStatusID),
            Col("sDeprMethodID", sDeprMethodID),
            Col("sCurrency", sCurrency),
            Col("sDeprSubjectNum", sDeprSubjectNum),
            Col("sDeprSubjectName", sDeprSubjectName),
            Col("sProjectNum", sProjectNum),
            Col("sProjectName", sProjectName),
            Col("sStyle", sStyle),
            Col("dblBuildArea", dblBuildArea),
            Col("lBuildNum", lBuildNum),
            Col("lMachinNum", lMachinNum),
            Col("dblMachinW", dblMachinW),
            Col("sSite", sSite),
            Col("lLife", lLife),
            Col("dStartdate", dStartdate),
            Col("dInputDate", dInputDate),
            Col("dTransDate", dTransDate),
            Col("dDisposeDate", dDisposeDate),
            Col("iInputPeriod", iInputPeriod),
            Col("iTransPeriod", iTransPeriod),
            Col("iDisposePeriod", iDisposePeriod),
            Col("dblFCValue", dblFCValue),
            Col("dblExchangeRate", dblExchangeRate),
            Col("sOperator", sOperator),
            Col("sDisposer", sDisposer),
            Col("dblNetValueAct", dblNetValueAct),
            Col("lDeprMonthsAct", lDeprMonthsAct),
            Col("dblCanWorkAct", dblCanWorkAct),
            Col("dblLegacy", dblLegacy),
            Col("sVoucherNum", sVoucherNum),
            Col("sEvaluateNum", sEvaluateNum),
            Col("dblValue", dblValue),
            Col("dblDecDeprT", dblDecDeprT),
            Col("dblDecDepr", dblDecDepr),
            Col("dblDecDeprRate", dblDecDeprRate),
            Col("lDecDeprMonths", lDecDeprMonths),
            Col("dblDecWorkT", dblDecWorkT),
            Col("dblDecPerDepr", dblDecPerDepr),
            Col("dblBV", dblBV),
            Col("dblBVRate", dblBVRate),
            Col("dblCanWork", dblCanWork),
            Col("dblPerDepr", dblPerDepr),
            Col("lUsedMonths", lUsedMonths),
            Col("sWorkUnit", sWorkUnit),
            Col("dblTransInDeprTCard", dblTransInDeprTCard),
            Col("dblTransOutDeprTCard", dblTransOutDeprTCard),
            Col("iVouchsNextMonthAct", iVouchsNextMonthAct),
            Col("sTransTypeNum", sTransTypeNum),
            Col("sTransDepteNum", sTransDepteNum),
            Col("sLockedBy", sLockedBy)};
}

int CAssetsCard::LoadById(LONG id)
{
    // The SELECT below skips sCardID, so this assignment is what gives a loaded record its id.
    // After a miss the record holds the new id beside its former figures, so the result has to be
    // checked before an Update.
    sCardID = id;
    const CColumns cols = Columns();
    CCells cells;
    if (!assets::FirstRow("SELECT " + assets::ColumnList(cols, 1) + " FROM AS_Cards WHERE sCardID = " +
                              std::to_string(id),
                          cells))
        return 0;
    assets::Assign(cols, cells, 1);
    return 1;
}

// Works in two reads: the first finds the highest id of the card number, the second loads that row
// in full through LoadById. Without an id LoadById is not called, which is why the record keeps
// its former contents, sCardID included.
int CAssetsCard::LoadByCardNum(const CString& cardNum)
{
    LONG id = 0;
    return FirstId("SELECT sCardID FROM AS_Cards WHERE sCardNum = " + Quote(cardNum) + " ORDER BY sCardID DESC", id)
               ? LoadById(id)
               : 0;
}

int CAssetsCard::LoadLatest(const CString& assetNum)
{
    LONG id = 0;
    return FirstId("SELECT sCardID FROM AS_Cards WHERE sAssetNum = " + Quote(assetNum) + " ORDER BY sCardID DESC", id)
               ? LoadById(id)
               : 0;
}

int CAssetsCard::LoadEntry(const CString& cardNum)
{
    LONG id = 0;
    // Ascending order is the one difference from LoadByCardNum: the lowest id comes first, so
    // later versions of the card don't matter.
    return FirstId("SELECT sCardID FROM AS_Cards WHERE sCardNum = " + Quote(cardNum) + " ORDER BY sCardID", id)
               ? LoadById(id)
               : 0;
}

int CAssetsCard::LoadAtPeriod(const CString& assetNum, int period)
{
    const std::string p = std::to_string(period);
    LONG id = 0;
    // A version counts from its change period if it has one, else from its entry period. Say
    // version 5 was entered in period 1 and version 8 changed the asset in period 4: period 3
    // gives version 5, period 4 gives version 8. Without the "<> 0" test an unchanged version
    // would pass the first half at once, since 0 is below any period, and an asset entered in
    // period 6 would turn up in period 3.
    return FirstId("SELECT sCardID FROM AS_Cards WHERE sAssetNum = " + Quote(assetNum) + " AND ((iTransPeriod <= " + p +
                       " AND iTransPeriod <> 0) OR (iInputPeriod <= " + p +
                       " AND iTransPeriod = 0)) ORDER BY sCardID DESC",
                   id)
               ? LoadById(id)
               : 0;
}

int CAssetsCard::LoadByVoucher(const CString& cardNum, const CString& sheetNum)
{
    LONG id = 0;
    // Both numbers have to match; if several versions of the card carry the sheet number, the
    // lowest id is taken.
    return FirstId("SELECT sCardID FROM AS_Cards WHERE sCardNum = " + Quote(cardNum) +
                       " AND sVoucherNum = " + Quote(sheetNum) + " ORDER BY sCardID",
                   id)
               ? LoadById(id)
               : 0;
}

bool CAssetsCard::LoadNewest(CMqCwTrans& t, const CString& cardNum)
{
    const CColumns cols = Columns();
    CCells cells;
    // Unlike LoadById this reads from column 0, so sCardID comes from the row itself and a
    // following Update writes to the version just read. A failed read and a missing card both give
    // false; t.Ok() tells them apart.
    if (!assets::FirstRow(t,
                          "SELECT " + assets::ColumnList(cols) + " FROM AS_Cards WHERE sCardNum = " + Quote(cardNum) +
                              " ORDER BY sCardID DESC",
                          cells))
        return false;
    assets::Assign(cols, cells);
    return true;
}

bool CAssetsCard::Insert(CMqCwTrans& t)
{
    const CColumns cols = Columns();
    // Column and value lists both start at 1, which leaves the id to the engine. The two start
    // indexes have to stay equal, or every value moves to the wrong column.
    if (!t.Exec("INSERT INTO AS_Cards (" + assets::ColumnList(cols, 1) + ") VALUES (" + assets::ValueList(cols, 1) +
                ")"))
        return false;
    // The callers hold the table's exclusive lock: the newest row of the
    // card is this one.
    LONG id = 0;
    bool found = false;
    if (!t.QueryLong(("SELECT MAX(sCardID) FROM AS_Cards WHERE sCardNum = " + Quote(sCardNum)).c_str(), id, found))
        return false;
    // A row was just written, so finding none is treated as a write error: the transaction is
    // failed with a message, and sCardID keeps its old value.
    if (!found) {
        t.Fail("数据库写入错误！");
        return false;
    }
    sCardID = id;
    return true;
}

// Writes every column but the id from the members, changed or not. The record therefore has to be
// loaded in full first; a default-built one has sCardID -1 and would write its defaults.
bool CAssetsCard::Update(CMqCwTrans& t)
{
    const CColumns cols = Columns();
    return t.Exec("UPDATE AS_Cards SET " + assets::SetList(cols, 1) + " WHERE sCardID = " + std::to_string(sCardID));
}

// ---- depreciation records -------------------------------------------------------

CColumns CAssetsDeprTransaction::Columns()
{
    // The list adds up to 101 columns: 18 fixed ones here, 5 for each of the 13 slots, 13 month
    // values and 5 closing ones.
    CColumns c = {Col("sCardNum", sCardNum),
                  Col("sDeprAssetNum", sDeprAssetNum),
                  Col("iInputPeriod", iInputPeriod),
                  Col("dblInputValue", dblInputValue),
                  Col("dblMonthValue", dblMonthValue),
                  Col("dblPeriodValue", dblPeriodValue),
                  Col("dblInputDeprTotal", dblInputDeprTotal),
                  Col("dblMonthDeprTotal", dblMonthDeprTotal),
                  Col("dblPeriodDeprTotal", dblPeriodDeprTotal),
                  Col("dblInputBV", dblInputBV),
                  Col("dblMonthBV", dblMonthBV),
                  Col("dblInputBVRate", dblInputBVRate),
                  Col("dblMonthBVRate", dblMonthBVRate),
                  Col("dblInputCanWork", dblInputCanWork),
                  Col("dblInputWorkTotal", dblInputWorkTotal),
                  Col("lInputLife", lInputLife),
                  Col("lInputDeprMonths", lInputDeprMonths),
                  Col("sMonthStatusID", sMonthStatusID)};
    for (int m = 0; m < kSlots; ++m) {
        const std::string k = std::to_string(m);
        c.push_back(Col("dblDepr" + k, dblDepr[m]));
        c.push_back(Col("dblDeprRate" + k, dblDeprRate[m]));
        c.push_back(Col("dblDeprT" + k, dblDeprT[m]));
        c.push_back(Col("lDeprMonths" + k, lDeprMonths[m]));
        c.push_back(Col("lUsedMonths" + k, lUsedMonths[m]));
    }
    // The numbered columns dblMonthValue0 to dblMonthValue12 belong to the array dblMonthValues.
    // The plain dblMonthValue bound above is a column and a member of its own, so the two must not
    // be mixed up.
    for (int m = 0; m < kSlots; ++m)
        c.push_back(Col("dblMonthValue" + std::to_string(m), dblMonthValues[m]));
    c.push_back(Col("dblThisMonthValue", dblThisMonthValue));
    c.push_back(Col("dblThisMonthDepr", dblThisMonthDepr));
    c.push_back(Col("dblThisMonthDeprT", dblThisMonthDeprT));
    c.push_back(Col("dblDeprThisYear", dblDeprThisYear));
    c.push_back(Col("sLockedBy", sLockedBy));
    return c;
}

// Loads and Save share this condition. With kByAsset, Save writes the same values, card number
// included, to every row of the asset number, while Load takes just the first row the engine
// returns.
std::string CAssetsDeprTransaction::Where(Key key, const CString& value)
{
    return std::string(key == kByCard ? "sCardNum" : "sDeprAssetNum") + " = " + Quote(value);
}

int CAssetsDeprTransaction::Load(Key key, const CString& value)
{
    const CColumns cols = Columns();
    CCells cells;
    if (!assets::FirstRow("SELECT " + assets::ColumnList(cols) + " FROM AS_DeprTransactions WHERE " + Where(key, value),
                          cells))
        return 0;
    assets::Assign(cols, cells);
    // Only slot 1 is rounded; the other slots keep their stored decimals. The transactional Load
    // and LoadCards do the same, and the three must stay alike so that a record has the same
    // figures whichever way it is read.
    dblDepr[1] = mx::RoundCents(dblDepr[1]);
    return 1;
}

bool CAssetsDeprTransaction::Load(CMqCwTrans& t, Key key, const CString& value)
{
    const CColumns cols = Columns();
    CCells cells;
    if (!assets::FirstRow(t, "SELECT " + assets::ColumnList(cols) + " FROM AS_DeprTransactions WHERE " + Where(key, value),
                          cells))
        return false;
    assets::Assign(cols, cells);
    dblDepr[1] = mx::RoundCents(dblDepr[1]);
    return true;
}

bool CAssetsDeprTransaction::Insert(CMqCwTrans& t)
{
    const CColumns cols = Columns();
    return t.Exec("INSERT INTO AS_DeprTransactions (" + assets::ColumnList(cols) + ") VALUES (" +
                  assets::ValueList(cols) + ")");
}

bool CAssetsDeprTransaction::Save(CMqCwTrans& t, Key key, const CString& value)
{
    const CColumns cols = Columns();
    return t.Exec("UPDATE AS_DeprTransactions SET " + assets::SetList(cols) + " WHERE " + Where(key, value));
}

namespace {

// "'a', 'b', ..." of the card numbers, quoted.
std::string QuotedList(const std::vector<CString>& cardNums)
{
    // An empty vector gives an empty string, and "IN ()" is not valid SQL in most engines, so
    // LoadCards returns before it gets here with no cards.
    std::string in;
    for (const CString& num : cardNums)
        in += (in.empty() ? "" : ", ") + Quote(num);
    return in;
}

}  // namespace

bool CAssetsDeprTransaction::LoadCards(CMqCwTrans& t, const std::vector<CString>& cardNums,
                                       std::vector<CAssetsDeprTransaction>& out)
{
    // With nothing to read the answer is the state of the transaction, so an earlier failure is
    // still reported.
    if (cardNums.empty())
        return t.Ok();
    // The column list is built once and stays bound to this one object. Each row is assigned into
    // it and a copy is appended to out, so the object must remain the same throughout the loop.
    CAssetsDeprTransaction one;
    const CColumns cols = one.Columns();
    CMqCwRows rows;
    if (!t.Query("SELECT " + assets::ColumnList(cols) + " FROM AS_DeprTransactions WHERE sCardNum IN (" +
                     QuotedList(cardNums) + ")",
                 rows))
        return false;
    for (const auto& r : rows) {
        // Resets the members in place, so the pointers in cols stay valid and nothing of the
        // previous row can carry over into the next.
        one = CAssetsDeprTransaction();
        assets::Assign(cols, assets::CCells(r.begin(), r.end()));
        one.dblDepr[1] = mx::RoundCents(one.dblDepr[1]);
        // A card without a row adds nothing, and the query sets no order, so callers have to match
        // results by sCardNum and not by position in cardNums.
        out.push_back(one);
    }
    return true;
}

bool CAssetsDeprTransaction::SaveAll(CMqCwTrans& t, std::vector<CAssetsDeprTransaction>& records)
{
    // Limits how long a single INSERT gets: 1000 records go in as three statements of 400, 400 and
    // 200 rows.
    constexpr size_t kRows = 400;
    if (records.empty())
        return t.Ok();
    // The table's own column types, so that each value is stored as Save
    // stores it.
    const std::string list = assets::ColumnList(records.front().Columns());
    if (!t.Exec("CREATE TEMPORARY TABLE AS_DeprSaved AS SELECT " + list + " FROM AS_DeprTransactions WHERE 1 = 0"))
        return false;
    // The result of Exec is not looked at inside the loop; t.Ok() ends it after a failed batch and
    // is asked again before the UPDATE.
    for (size_t i = 0; i < records.size() && t.Ok(); i += kRows) {
        std::string sql = "INSERT INTO AS_DeprSaved (" + list + ") VALUES ";
        // Columns() is called anew for each record because a list is bound to the object that made
        // it. For the second batch k runs from 400 to at most 799, and only k == 400 opens without
        // a comma.
        for (size_t k = i; k < records.size() && k < i + kRows; ++k)
            sql += (k == i ? "(" : ", (") + assets::ValueList(records[k].Columns()) + ")";
        t.Exec(sql);
    }
    // Gives "sCardNum = v.sCardNum, ..." for every column. Setting the join column to itself
    // changes nothing. Two records with the same card number would both match one row, and which
    // of them is stored is then not determined here, so card numbers should be distinct.
    std::string set;
    for (const assets::CColumn& c : records.front().Columns())
        set += (set.empty() ? "" : ", ") + c.name + " = v." + c.name;
    // The UPDATE runs only once every batch is in. Dropping the table afterwards frees its name,
    // so a later SaveAll can create it again.
    return t.Ok() &&
           t.Exec("UPDATE AS_DeprTransactions SET " + set +
                  " FROM AS_DeprSaved v WHERE AS_DeprTransactions.sCardNum = v.sCardNum") &&
           t.Exec("DROP TABLE AS_DeprSaved");
}

void CAssetsDeprTransaction::SetDepr(int m, double v)
{
    if (Slot(m))
        dblDepr[m] = v;
}
double CAssetsDeprTransaction::GetDepr(int m) const { return Slot(m) ? dblDepr[m] : 0; }
void CAssetsDeprTransaction::SetDeprRate(int m, double v)
{
    if (Slot(m))
        dblDeprRate[m] = v;
}
void CAssetsDeprTransaction::SetDeprTotal(int m, double v)
{
    if (Slot(m))
        dblDeprT[m] = v;
}
// If slot 0 holds 1200 and slot 1 is still 0, slot 1 reads 1200; once slot 1 holds 1300 it reads
// 1300. The tolerance treats tiny remainders of floating-point arithmetic as 0. Only slot 1 falls
// back this way: an empty slot 2 reads 0.
double CAssetsDeprTransaction::GetDeprTotal(int m) const
{
    if (!Slot(m))
        return 0;
    if (m == 1 && std::fabs(dblDeprT[1]) < 0.00001)
        return dblDeprT[0] + dblDeprT[1];
    return dblDeprT[m];
}
void CAssetsDeprTransaction::SetDeprMonths(int m, LONG v)
{
    if (Slot(m))
        lDeprMonths[m] = v;
}
LONG CAssetsDeprTransaction::GetDeprMonths(int m) const { return Slot(m) ? lDeprMonths[m] : 0; }
void CAssetsDeprTransaction::SetUsedMonths(int m, LONG v)
{
    if (Slot(m))
        lUsedMonths[m] = v;
}
void CAssetsDeprTransaction::SetMonthValue(int m, double v)
{
    if (Slot(m))
        dblMonthValues[m] = v;
}

LONG GetDeprMonthsBefore(const CAssetsDeprTransaction& d, int m)
{
    // A count of 0 is taken as "nothing recorded" and passed over. For m = 4 with slot 3 at 0 and
    // slot 2 at 14 the answer is 14. For m = 0 the loop does not run and the months at entry are
    // returned; slots past 12 read 0 and are skipped as well.
    for (int k = m - 1; k >= 0; --k)
        if (d.GetDeprMonths(k) != 0)
            return d.GetDeprMonths(k);
    return d.lInputDeprMonths;
}

// ---- change sheets --------------------------------------------------------------

void CAssetsChangeVoucher::Reset()
{
    // Clears one column at a time by assigning it a NULL cell with nullClears set, which empties
    // texts and zeroes numbers, so a column added to Columns() is reset without a change here.
    // Dates are left out because Assign would turn them into 1900-01-01; the sheet date starts at
    // the current time instead.
    for (const assets::CColumn& c : Columns())
        if (c.kind != assets::CColumn::kDate)
            assets::Assign({c}, {std::nullopt}, 0, true);
    dTransdate = COleDateTime::GetCurrentTime();
}

CColumns CAssetsChangeVoucher::Columns()
{
    return {Col("sNum", sNum),
            Col("sCardNum", sCardNum),
            Col("lOptID", lOptID),
            Col("sZWVoucherType", sZWVoucherType),
            Col("sZWVoucherNum", sZWVoucherNum),
            Col("lPreOptID", lPreOptID),
            Col("iVoucherType", iVoucherType),
            Col("sItemID", sItemID),
            Col("sVoucherName", sVoucherName),
            Col("sVoucherEngName", sVoucherEngName),
            Col("sBeforeVoucher", sBeforeVoucher),
            Col("sAfterVoucher", sAfterVoucher),
            Col("memReason", memReason),
            Col("dTransdate", dTransdate),
            Col("iTransPeriod", iTransPeriod),
            Col("sOperatorVou", sOperatorVou),
            Col("sCurrencyVou", sCurrencyVou),
            Col("dblExchangeRateVou", dblExchangeRateVou),
            Col("sSiteAfter", sSiteAfter),
            Col("sLockedBy", sLockedBy)};
}

BOOL CAssetsChangeVoucher::Load(const CString& sheetNum)
{
    const CColumns cols = Columns();
    CCells cells;
    if (!assets::FirstRow("SELECT " + assets::ColumnList(cols) + " FROM AS_Vouchers WHERE sNum = " + Quote(sheetNum),
                          cells))
        return FALSE;
    // nullClears makes a reused object take over the whole row, with no value left from the sheet
    // loaded before. When no sheet is found the members stay as they were.
    assets::Assign(cols, cells, 0, true);
    return TRUE;
}

bool CAssetsChangeVoucher::Insert(CMqCwTrans& t)
{
    const CColumns cols = Columns();
    return t.Exec("INSERT INTO AS_Vouchers (" + assets::ColumnList(cols) + ") VALUES (" + assets::ValueList(cols) +
                  ")");
}

// ---- totals ---------------------------------------------------------------------

CColumns CAssetsTotal::Columns()
{
    // The three key columns have to stay first: Load passes 3 as the start index so that only the
    // figures are read.
    return {Col("sDeptNum", sDeptNum),
            Col("sTypeNum", sTypeNum),
            Col("iPeriod", iPeriod),
            Col("lMonthCount", lMonthCount),
            Col("lCount", lCount),
            Col("dblYearValue", dblYearValue),
            Col("dblYearDeprTotal", dblYearDeprTotal),
            Col("dblLastAccrualValue", dblLastAccrualValue),
            Col("dblLastDepr", dblLastDepr),
            Col("dblLastAddValue", dblLastAddValue),
            Col("dblLastDecValue", dblLastDecValue),
            Col("dblLastWork", dblLastWork),
            Col("dblLastWorkTotal", dblLastWorkTotal),
            Col("dblWork", dblWork),
            Col("dblWorkT", dblWorkT),
            Col("dblMonthValue", dblMonthValue),
            Col("dblValue", dblValue),
            Col("dblMonthDeprTotal", dblMonthDeprTotal),
            Col("dblDeprTotal", dblDeprTotal),
            Col("dblAddValue", dblAddValue),
            Col("dblDecValue", dblDecValue),
            Col("dblTransInDeprTotal", dblTransInDeprTotal),
            Col("dblTransOutDeprTotal", dblTransOutDeprTotal),
            Col("dblAccrualValue", dblAccrualValue),
            Col("dblDepr", dblDepr)};
}

namespace {

// Load and Save share this condition, so the row Save deletes is the one Load read, as long as the
// key members are not changed in between.
std::string TotalWhere(const CString& dept, const CString& type, LONG period)
{
    return "sDeptNum = " + Quote(dept) + " AND sTypeNum = " + Quote(type) + " AND iPeriod = " + std::to_string(period);
}

}  // namespace

bool CAssetsTotal::Load(CMqCwTrans& t, const CString& dept, const CString& type, int period)
{
    // The keys are set before the read, so that a record without a row can still be saved as a new
    // one.
    sDeptNum = dept;
    sTypeNum = type;
    iPeriod = period;
    const CColumns cols = Columns();
    CCells cells;
    if (assets::FirstRow(t, "SELECT " + assets::ColumnList(cols, 3) + " FROM AS_Total WHERE " + TotalWhere(dept, type, period),
                         cells))
        assets::Assign(cols, cells, 3);
    // A missing row is no failure: FirstRow gives false for it and for a failed query alike, and
    // only the state of the transaction separates the two.
    return t.Ok();
}

bool CAssetsTotal::Save(CMqCwTrans& t)
{
    const CColumns cols = Columns();
    // Deleting first lets one path serve both a new and an existing row. Every figure is written
    // from the members, so a record that was not loaded replaces the stored figures with zeros.
    // Both statements belong to the caller's transaction, which has to be rolled back if the
    // INSERT fails, or the row is lost.
    return t.Exec("DELETE FROM AS_Total WHERE " + TotalWhere(sDeptNum, sTypeNum, iPeriod)) &&
           t.Exec("INSERT INTO AS_Total (" + assets::ColumnList(cols) + ") VALUES (" + assets::ValueList(cols) + ")");
}

bool CAssetsTotal::Apply(CMqCwTrans& t, const CString& dept, const CString& type, int period, int sign, double value,
                         double deprTotal)
{
    // Starts from zeros, so the first card of a department, type and month creates its row.
    CAssetsTotal r;
    if (!r.Load(t, dept, type, period))
        return false;
    r.lCount += sign;
    // With sign -1, value 5000 and deprTotal 1200, a count of 8 becomes 7 and each of these three
    // figures drops by 5000, the three below by 1200. Taking a card out thus lowers the additions
    // instead of raising dblDecValue, and exactly undoes an earlier call with sign 1. The other
    // figures are written back as loaded.
    for (double* p : {&r.dblYearValue, &r.dblValue, &r.dblAddValue})
        *p += sign * value;
    for (double* p : {&r.dblYearDeprTotal, &r.dblDeprTotal, &r.dblTransInDeprTotal})
        *p += sign * deprTotal;
    return r.Save(t);
}

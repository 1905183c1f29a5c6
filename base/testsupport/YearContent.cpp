// The print layouts, rights catalogue, posting marks and fixed assets of the
// test account set's year database.
#include "YearContent.h"

#include <vector>

#include "SqlDialect.h"

namespace basetest {

namespace {

// AS_Cards in column order; the prefix gives the kind: "dbl" a real,
// "l"/"i" an integer, "s" and "d" (dates, kept as text) a text.
const char* const kCardCols[] = {
    "sCardID",
    "sCardNum",
    "sAssetNum",
    "sAssetName",
    "lOptID",
    "iOptType",
    "iNewType",
    "sZWVoucherType",
    "sZWVoucherNum",
    "sDeptNum",
    "sTypeNum",
    "sOrgID",
    "sOrgAddID",
    "sOrgDisposeID",
    "sDisposeReason",
    "sStatusID",
    "sDeprMethodID",
    "sCurrency",
    "sDeprSubjectNum",
    "sDeprSubjectName",
    "sProjectNum",
    "sProjectName",
    "sStyle",
    "dblBuildArea",
    "lBuildNum",
    "lMachinNum",
    "dblMachinW",
    "sSite",
    "lLife",
    "dStartdate",
    "dInputDate",
    "dTransDate",
    "dDisposeDate",
    "iInputPeriod",
    "iTransPeriod",
    "iDisposePeriod",
    "dblFCValue",
    "dblExchangeRate",
    "sOperator",
    "sDisposer",
    "dblNetValueAct",
    "lDeprMonthsAct",
    "dblCanWorkAct",
    "dblLegacy",
    "sVoucherNum",
    "sEvaluateNum",
    "dblValue",
    "dblDecDeprT",
    "dblDecDepr",
    "dblDecDeprRate",
    "lDecDeprMonths",
    "dblDecWorkT",
    "dblDecPerDepr",
    "dblBV",
    "dblBVRate",
    "dblCanWork",
    "dblPerDepr",
    "lUsedMonths",
    "sWorkUnit",
    "dblTransInDeprTCard",
    "dblTransOutDeprTCard",
    "iVouchsNextMonthAct",
    "sTransTypeNum",
    "sTransDepteNum",
    "sLockedBy",
};
static_assert(sizeof kCardCols / sizeof kCardCols[0] == kCardColumns);

std::vector<std::string> DeprCols()
{
    std::vector<std::string> c = {"sCardNum", "sDeprAssetNum", "iInputPeriod", "dblInputValue",
                                  "dblMonthValue", "dblPeriodValue", "dblInputDeprTotal", "dblMonthDeprTotal",
                                  "dblPeriodDeprTotal", "dblInputBV", "dblMonthBV", "dblInputBVRate",
                                  "dblMonthBVRate", "dblInputCanWork", "dblInputWorkTotal", "lInputLife",
                                  "lInputDeprMonths", "sMonthStatusID"};
    for (int m = 0; m <= 12; ++m)
        for (const char* stem : {"dblDepr", "dblDeprRate", "dblDeprT", "lDeprMonths", "lUsedMonths"})
            c.push_back(stem + std::to_string(m));
    for (int m = 0; m <= 12; ++m)
        c.push_back("dblMonthValue" + std::to_string(m));
    for (const char* s : {"dblThisMonthValue", "dblThisMonthDepr", "dblThisMonthDeprT", "dblDeprThisYear", "sLockedBy"})
        c.emplace_back(s);
    return c;
}

std::string ColumnType(const std::string& name)
{
    if (name.compare(0, 3, "dbl") == 0)
        return "DOUBLE PRECISION";
    if (name[0] == 'l' || name[0] == 'i')
        return "INTEGER";
    return "VARCHAR(64)";
}

std::string Columns(const std::vector<std::string>& names, size_t from)
{
    std::string s;
    for (size_t i = from; i < names.size(); ++i)
        s += (s.empty() ? "" : ", ") + names[i] + " " + ColumnType(names[i]);
    return s;
}

std::string Q(const std::string& s) { return sqldialect::QuoteText(s); }

// One card version: the named columns set, every other column its default
// (0, "", lLife 1).
std::string CardInsert(const std::string& num, const std::string& asset, const std::string& name, int optType,
                       int transPeriod)
{
    return "INSERT INTO AS_Cards (sCardNum, sAssetNum, sAssetName, lOptID, iOptType, iNewType, sDeptNum, sCurrency, "
           "lLife, dStartdate, dInputDate, iInputPeriod, iTransPeriod, dblValue, dblBV, dblBVRate, sOperator) "
           "VALUES (" +
           Q(num) + ", " + Q(asset) + ", " + Q(name) + ", " + std::to_string(optType) + ", " +
           std::to_string(optType) + ", 0, '01', 'RMB', 240, '2001/01/15 00:00:00', '2003/03/15 00:00:00', 3, " +
           std::to_string(transPeriod) + ", 240000, 12000, 0.05, '主管')";
}

// The depreciation row of an asset, depreciated in months first to last.
std::string DeprInsert(const std::string& num, const std::string& asset, int first, int last)
{
    std::string names = "sCardNum, sDeprAssetNum, iInputPeriod, dblInputValue, lInputLife, sMonthStatusID";
    std::string values = Q(num) + ", " + Q(asset) + ", 3, 240000, 240, '1'";
    for (int m = first; m <= last; ++m) {
        const std::string k = std::to_string(m);
        names += ", dblDepr" + k + ", dblDeprRate" + k + ", dblDeprT" + k + ", lDeprMonths" + k + ", lUsedMonths" + k +
                 ", dblMonthValue" + k;
        values += ", 100, 0.004, " + std::to_string(100 * m) + ", " + std::to_string(20 + m) + ", " +
                  std::to_string(20 + m) + ", 50000";
    }
    return "INSERT INTO AS_DeprTransactions (" + names + ") VALUES (" + values + ")";
}

}  // namespace

std::string AssetCardsDDL(localsql::EngineKind engine)
{
    const std::vector<std::string> names(std::begin(kCardCols), std::end(kCardCols));
    const std::string id = engine == localsql::EngineKind::Postgres
                               ? "sCardID INTEGER GENERATED BY DEFAULT AS IDENTITY PRIMARY KEY"
                               : "sCardID INTEGER PRIMARY KEY";
    return "CREATE TABLE AS_Cards (" + id + ", " + Columns(names, 1) + ")";
}

std::string AssetDeprDDL() { return "CREATE TABLE AS_DeprTransactions (" + Columns(DeprCols(), 0) + ")"; }

bool FillYearContent(localsql::CSQLDB& year, localsql::EngineKind engine)
{
    // The print layouts and the rights catalogue come with the tables
    // (CreateFinTables).
    std::vector<std::string> sql;
    // The voucher numbers the period-end module has used, a year's marks.
    sql.push_back("INSERT INTO Postcond (lId, sSign, byPeroid, lRegId, lIdexId) VALUES (1, '记', 1, 1, 0)");
    sql.push_back("INSERT INTO Postcond (lId, sSign, byPeroid, lRegId, lIdexId) VALUES (2, '记', 2, 1, 0)");
    // Fixed assets.
    sql.push_back(AssetCardsDDL(engine));
    sql.push_back(AssetDeprDDL());
    sql.push_back(CardInsert(kCardKept, "A001", "办公楼", 9, 0));
    sql.push_back(CardInsert(kCardKept, "A001", "办公楼", 5, 6));
    sql.push_back(CardInsert(kCardReduced, "A002", "货车", 9, 0));
    sql.push_back(CardInsert(kCardReduced, "A002", "货车", 11, 8));
    sql.push_back(DeprInsert(kCardKept, "A001", 3, 10));
    sql.push_back(DeprInsert(kCardReduced, "A002", 1, 7));
    for (const std::string& s : sql)
        if (year.ExecuteSQL(s.c_str()) != 0)
            return false;
    return year.ExecuteSQL("UPDATE ABIdTable SET lLastId = (SELECT MAX(lId) FROM Postcond) WHERE sTable = 'Postcond'") ==
           0;
}

}  // namespace basetest

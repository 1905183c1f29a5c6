// The print layouts, rights catalogue, posting marks and fixed assets of the
// test account set's year database.
#include "YearContent.h"

#include <vector>

#include "SqlDialect.h"

namespace basetest {

namespace {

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

bool FillYearContent(localsql::CSQLDB& year, localsql::EngineKind)
{
    // The print layouts and the rights catalogue come with the tables
    // (CreateFinTables).
    std::vector<std::string> sql;
    // The voucher numbers the period-end module has used, a year's marks.
    sql.push_back("INSERT INTO Postcond (lId, sSign, byPeroid, lRegId, lIdexId) VALUES (1, '记', 1, 1, 0)");
    sql.push_back("INSERT INTO Postcond (lId, sSign, byPeroid, lRegId, lIdexId) VALUES (2, '记', 2, 1, 0)");
    // Fixed assets (the layer made their tables).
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

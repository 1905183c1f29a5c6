// The currency rules: the checks of the settings in the window's order,
// and the writes of a currency with its rate rows, of a change, of a
// deletion and of one rate, each in one transaction under the currency
// locks. Texts reach SQL only as quoted literals.
#include "CurrencyRules.h"

#include <algorithm>
#include <cmath>
#include <cstdlib>
#include <string>
#include <vector>

#include "MqCwDB.h"
#include "MqCwTrans.h"
#include "MxCodePage.h"
#include "MxbaseGlobals.h"
#include "OleDateTime.h"
#include "TableLock.h"
#include "MqCwQuery.h"

namespace mx::setting {

namespace {

// Checks currency settings and writes currencies and their rates. CheckCurrency works on the form
// alone and comes first, since the writes parse its texts without checking them again. Adding,
// modifying and deleting then share one path: select the year's database, take the locks, test the
// stored rows, build the statements and run them in one transaction. Tests and ids are read under
// the lock so that they still hold when the statements run. StoreRate takes no lock of its own and
// relies on its caller.
constexpr const char* kTrans = "xiugai";
// The three tables are locked as one entry; adding, modifying and deleting all use this text, so
// they exclude one another.
constexpr const char* kRateTables = "Cyrency ExchgFix ExchgFlt";

LONG Number(const CString& sql)
{
    // Starts at 0, which is the result when the query delivers no value.
    LONG v = 0;
    MqCwQueryNumber(g_pDB, sql, v);
    return v;
}

// Tests the database and the name before using them; the queries that follow run against the
// database selected here.
bool SelectYear() { return g_pDB && g_lpszMqZwDBName && g_pDB->DBSelect(g_lpszMqZwDBName); }

// The next id of a table: above its counter and above every row it holds.
LONG NextId(const char* table)
{
    // The larger of both sources wins: with a counter of 7 and a highest row of 9 the result is
    // 10, so a lagging counter cannot lead to an id already in use. The table name goes into the
    // SQL unquoted and must be a fixed name from this code.
    CString counter, top;
    counter.Format("SELECT lLastId FROM ABIdTable WHERE sTable = '%s'", table);
    top.Format("SELECT MAX(lId) FROM %s", table);
    return std::max(Number(counter), Number(top)) + 1;
}

// Runs the statements in one transaction; false (nothing kept) when one fails.
bool InTransaction(const std::vector<CString>& statements) { return CMqCwTrans::Run(g_pDB, kTrans, statements); }

CString Upper(const CString& s)
{
    std::string t(s.GetString());
    mx::MakeUpperAscii(t);
    return CString(t.c_str());
}

CString Literal(double v)
{
    // Gives up to ten significant digits and drops trailing zeros; small values turn into exponent
    // form, such as 0.00001 into 1e-05.
    CString s;
    s.Format("%.10g", v);
    return s;
}

// The duplicate checks of add (lExcept 0) and modify.
bool Duplicate(const CCurrencyForm& form, LONG lExcept, bool bAdd, CCurrencyCheck& check)
{
    // On a change the row's own id is left out, since a currency saved with its code unchanged
    // would otherwise count as its own duplicate. The code is tested before the name, so with both
    // taken the code is reported.
    CString except;
    if (lExcept)
        except.Format(" AND lId <> %d", static_cast<int>(lExcept));
    if (Number("SELECT COUNT(*) FROM Cyrency WHERE sExchCode = " + CMqCwDB::SQLQuote(form.sCode) + except) > 0) {
        check = {bAdd ? "币符不唯一!" : "币符不唯一", kCurrencyCodeId};
        return true;
    }
    if (Number("SELECT COUNT(*) FROM Cyrency WHERE sExchName = " + CMqCwDB::SQLQuote(form.sName) + except) > 0) {
        check = {"币名不唯一", kCurrencyNameId};
        return true;
    }
    return false;
}

}  // namespace

double RoundRate(double v, int dec)
{
    const double scale = std::pow(10.0, std::clamp(dec, 0, 9));
    // The small addition catches products that fall just below a half: 1.005 * 100 is held as
    // 100.49999999999999, and with 1e-9 added it rounds to 101, giving 1.01 instead of 1. Working
    // on the absolute value and restoring the sign treats negative values alike.
    const double r = std::round(std::fabs(v) * scale + 1e-9) / scale;
    return v < 0 ? -r : r;
}

CString RateFormat(int dec)
{
    // Two decimals give "#,##0.00"; values outside 0 to 9 are brought to the nearer limit, as in
    // RoundRate.
    return CString("#,##0.") + CString(std::string(static_cast<std::size_t>(std::clamp(dec, 0, 9)), '0').c_str());
}

CString ErrorText(double v)
{
    CString s;
    s.Format("%.7f", v);
    // Cutting zeros stops at the point, so zeros of the whole part survive: 100 goes from
    // "100.0000000" to "100." and then to "100", and 0.00001 from "0.0000100" to "0.00001".
    while (s.GetLength() > 1 && s[s.GetLength() - 1] == '0')
        s = s.Left(s.GetLength() - 1);
    if (s.GetLength() > 0 && s[s.GetLength() - 1] == '.')
        s = s.Left(s.GetLength() - 1);
    return s;
}

CCurrencyCheck CheckCurrency(CCurrencyForm& form)
{
    // The caller's form is changed here, even when a later check refuses it, so what is stored is
    // the upper-case text.
    form.sCode = Upper(form.sCode);
    form.sName = Upper(form.sName);
    if (form.sCode.IsEmpty())
        return {"外币符号不能为空!", kCurrencyCodeId};
    if (form.sName.IsEmpty())
        return {"外币名称不能为空!", kCurrencyNameId};
    CString dec = form.sDec;
    dec.TrimLeft();
    dec.TrimRight();
    char* end = nullptr;
    const long n = std::strtol(dec.GetString(), &end, 10);
    // strtol must stop at the end of the text, so "5a" is refused although it begins with a
    // number.
    if (dec.IsEmpty() || (end && *end) || n < 2 || n > 9)
        return {"汇率小数位只能是2-9之间的整数!", kCurrencyDecId};
    const double e = std::atof(form.sError.GetString());
    // atof gives 0 for text that is no number, so a zero is accepted just from the text "0" or an
    // empty field; "abc" is refused here.
    if (!form.sError.IsEmpty() && e == 0 && form.sError != "0")
        return {"最大误差应该输入正数或零,请重新输入。", kCurrencyErrorId};
    // Negative input ends here too, since -1 is not zero and lies below the limit.
    if (e != 0 && e < 0.0000001)
        return {"最大误差应该不小于0.0000001,请重新输入。", kCurrencyErrorId};
    if (e > 100000)
        return {"最大误差应该不大于100000,请重新输入。", kCurrencyErrorId};
    return {};
}

int AddCurrency(const CCurrencyForm& form, int year, LONG& lId, CCurrencyCheck& check)
{
    check = {};
    if (!SelectYear()) {
        check = {"数据库没有打开!", 0};
        return -1;
    }
    // Held from here to the return, so no other user of these locks can take the same code, name
    // or ids between the tests and the inserts.
    CTableLock lock({{"Code", 1}, {kRateTables, 2}});
    if (!lock.Held()) {
        check = {"数据表正被其他用户使用,请稍后再试!", 0};
        return -1;
    }
    if (Duplicate(form, 0, true, check))
        return -1;
    // One number serves as both lId and byExchId of the new currency, which is why the limit of
    // 255 applies to it.
    const LONG id = NextId("Cyrency");
    if (id > 255) {  // the currency number is a byte
        check = {"外币个数已经达到上限!", 0};
        return -1;
    }
    const int dec = std::atoi(form.sDec.GetString());
    std::vector<CString> sql;
    CString s;
    // bCal is the reverse of bDivide: 1 stands for multiplying by the rate, 0 for dividing.
    s.Format("INSERT INTO Cyrency (lId, byExchId, sExchCode, sExchName, bCal, byDec, fError) VALUES (%d, %d, %s, %s, "
             "%d, %d, %s)",
             static_cast<int>(id), static_cast<int>(id), CMqCwDB::SQLQuote(form.sCode).GetString(),
             CMqCwDB::SQLQuote(form.sName).GetString(), form.bDivide ? 0 : 1, dec,
             Literal(std::atof(form.sError.GetString())).GetString());
    sql.push_back(s);
    LONG fix = NextId("ExchgFix");
    // fix ends one past the last id used: starting at 25, the months take 25 to 36 and fix is left
    // at 37.
    for (int m = 1; m <= 12; ++m, ++fix) {
        s.Format("INSERT INTO ExchgFix (lId, byExchId, dtDate, byPeroid, dCount, dAdjust) VALUES (%d, %d, '%s', %d, "
                 "0.0, 0.0)",
                 static_cast<int>(fix), static_cast<int>(id),
                 mx::DateLiteral(COleDateTime(year, m, 1, 0, 0, 0)).GetString(), m);
        sql.push_back(s);
    }
    LONG flt = NextId("ExchgFlt");
    // Rows are created for each day up front, as rates are later stored by updating existing rows.
    // In a year of 365 days the whole addition comes to 381 statements: 1 currency, 12 fixed rows,
    // 365 floating rows and 3 counters.
    for (int m = 1; m <= 12; ++m)
        for (int d = 1; d <= mx::DaysInMonth(year, m); ++d, ++flt) {
            s.Format("INSERT INTO ExchgFlt (lId, byExchId, dtDate, byPeroid, dCount, dAdjust) VALUES (%d, %d, '%s', "
                     "%d, 0.0, 0.0)",
                     static_cast<int>(flt), static_cast<int>(id),
                     mx::DateLiteral(COleDateTime(year, m, d, 0, 0, 0)).GetString(), m);
            sql.push_back(s);
        }
    // The counters get the last id used, hence the - 1 on fix and flt. They are part of the same
    // transaction, so they do not move when an insert fails.
    for (auto [table, last] : {std::pair{"Cyrency", id}, std::pair{"ExchgFix", fix - 1}, std::pair{"ExchgFlt", flt - 1}}) {
        s.Format("UPDATE ABIdTable SET lLastId = %d WHERE sTable = '%s'", static_cast<int>(last), table);
        sql.push_back(s);
    }
    if (!InTransaction(sql)) {
        check = {"数据库操作失败!", 0};
        return -1;
    }
    // Set after the transaction has succeeded; on every refusal the caller's lId is untouched.
    lId = id;
    return 0;
}

int ModifyCurrency(LONG lId, const CCurrencyForm& form, CCurrencyCheck& check)
{
    check = {};
    if (!SelectYear())
        return -1;
    CTableLock lock({{"Code", 1}, {kRateTables, 2}});
    if (!lock.Held()) {
        check = {"数据表正被其他用户使用,请稍后再试!", 0};
        return -1;
    }
    CString where;
    where.Format("lId = %d", static_cast<int>(lId));
    // The window may still show a currency that another user has deleted, so its row is looked for
    // again under the lock.
    if (Number("SELECT COUNT(*) FROM Cyrency WHERE " + where) == 0) {
        check = {"该货币类型已经被修改或删除!", 0};
        return -1;
    }
    if (Duplicate(form, lId, false, check))
        return -1;
    CString s;
    // byExchId stays as it is and the rate rows are not touched, so accounts and rates remain tied
    // to the currency; new decimals do not round rates already stored.
    s.Format("UPDATE Cyrency SET sExchCode = %s, sExchName = %s, bCal = %d, byDec = %d, fError = %s WHERE %s",
             CMqCwDB::SQLQuote(form.sCode).GetString(), CMqCwDB::SQLQuote(form.sName).GetString(),
             form.bDivide ? 0 : 1, std::atoi(form.sDec.GetString()),
             Literal(std::atof(form.sError.GetString())).GetString(), where.GetString());
    if (!InTransaction({s})) {
        check = {"数据库操作失败!", 0};
        return -1;
    }
    return 0;
}

bool CurrencyUsed(LONG byExchId)
{
    if (!SelectYear())
        return false;
    CString sql;
    // Accounts refer to the currency by byExchId, so the caller must pass that number and not lId.
    sql.Format("SELECT COUNT(*) FROM Code WHERE byExchId = %d", static_cast<int>(byExchId));
    return Number(sql) > 0;
}

int DeleteCurrency(LONG lId, CString& error)
{
    error.Empty();
    if (!SelectYear())
        return -1;
    CTableLock lock({{"Code", 1}, {kRateTables, 2}});
    if (!lock.Held()) {
        error = "数据表正被其他用户使用,请稍后再试!";
        return -1;
    }
    CString s;
    s.Format("SELECT byExchId FROM Cyrency WHERE lId = %d", static_cast<int>(lId));
    // 0 means the row is gone, as AddCurrency gives numbers from 1 up. The number is read before
    // the deletion because the rate rows are found by it.
    const LONG number = Number(s);
    if (number == 0) {
        error = "该货币类型已经被修改或删除!";
        return -1;
    }
    // Tested under the shared lock on Code, just before the deletion, whatever the window believed
    // earlier.
    if (CurrencyUsed(number)) {
        error = "该外币已经使用,不能删除!";
        return -1;
    }
    std::vector<CString> sql(3);
    sql[0].Format("DELETE FROM Cyrency WHERE lId = %d", static_cast<int>(lId));
    sql[1].Format("DELETE FROM ExchgFix WHERE byExchId = %d", static_cast<int>(number));
    sql[2].Format("DELETE FROM ExchgFlt WHERE byExchId = %d", static_cast<int>(number));
    if (!InTransaction(sql)) {
        error = "数据库操作失败!";
        return -1;
    }
    return 0;
}

int StoreRate(bool bFloating, LONG lRowId, int nCol, double dValue, int nDec)
{
    // Columns are those of the sheet, where 2 and 3 hold the rates; any other column is refused
    // before SQL is built.
    if (nCol != 2 && nCol != 3)
        return -1;
    CString s;
    // lRowId is the lId of the rate row, not of the currency, and the caller must hold the
    // currency locks.
    s.Format("UPDATE %s SET %s = %s WHERE lId = %d", bFloating ? "ExchgFlt" : "ExchgFix",
             nCol == 2 ? "dCount" : "dAdjust", Literal(RoundRate(dValue, nDec)).GetString(),
             static_cast<int>(lRowId));
    return InTransaction({s}) ? 0 : -1;
}

}  // namespace mx::setting

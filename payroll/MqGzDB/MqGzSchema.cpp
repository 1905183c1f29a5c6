// The payroll tables' DDL, the model rows of new wage sets and the making of
// missing tables, over the descriptors of MqGzTables.cpp.
#include "MqGzSchema.h"

#include <iterator>
#include <set>

#include "MqCwSetCatalogue.h"
#include "MxCodePage.h"

namespace mqgz {

// The extern is needed because a const array at namespace scope otherwise has internal linkage.
// Its order must follow the MQGZ_TBL_ numbers, which index it directly.
extern const GzTableDesc g_gzTables[MQGZ_TABLE_COUNT];

// There is no range check: no must lie between 0 and MQGZ_TABLE_COUNT - 1. Use FindGzTable for
// names that may be unknown.
const GzTableDesc& GzTable(int no) { return g_gzTables[no]; }

const GzTableDesc* FindGzTable(const char* name)
{
    if (!name)
        return nullptr;
    // Case is ignored here, unlike in IsExemptTable. The result points into the static array, so
    // it stays valid and must not be freed.
    for (const GzTableDesc& t : g_gzTables)
        if (mx::CompareNoCase(t.name, name) == 0)
            return &t;
    return nullptr;
}

bool IsExemptTable(const char* name)
{
    if (!name)
        return false;
    const std::string_view n(name);
    // An exact comparison: "gzzauth" is not exempt, although FindGzTable would find that table.
    return n == "GzUsaulItem" || n == "GzzAuth";
}

namespace {

// The common-dialect type word of a column; LocalSql turns INTEGER, DOUBLE,
// VARCHAR(n), DATE and MONEY into each engine's own form.
std::string TypeWord(const GzFieldDesc& f)
{
    switch (f.kind) {
    case GK_LONG: return "INTEGER";
    // Flags are kept as SMALLINT although the record holds them in a LONG; ReadField widens the
    // cell when it loads one.
    case GK_FLAG:
    case GK_SHORT:
    case GK_BYTE: return "SMALLINT";
    case GK_FLOAT:
    case GK_DOUBLE: return "DOUBLE";
    case GK_DATE: return "DATE";
    case GK_MONEY: return "MONEY";
    // The length comes from the same f.size that bounds the copy in ReadField, so a size of 51
    // gives VARCHAR(51).
    case GK_TEXT: return "VARCHAR(" + std::to_string(f.size) + ")";
    }
    // Reached only for a kind outside the cases above.
    return "INTEGER";
}

// The model rows. Items 1, 2, 3, 10, 11 and 12 are the fixed amount items
// (iStyle 8; 代扣税 a deduction, the others "other"), with the formulas of
// 10, 11 and 12 in that order; months 1 to 12 at rate 1; the monthly
// brackets of the income tax, the last one without an upper limit.
const ModelRow kModelRows[] = {
    {MQGZ_TBL_GzBankName, 1, "lBankId, sName, bUse", "1, '代发银行', 1"},
    {MQGZ_TBL_GzFormula, 1, "lItemId, sFormula, lOrder, sFormulaEx", "10, '', 0, ''"},
    {MQGZ_TBL_GzFormula, 2, "lItemId, sFormula, lOrder, sFormulaEx", "11, '代扣税', 1, ''"},
    {MQGZ_TBL_GzFormula, 3, "lItemId, sFormula, lOrder, sFormulaEx", "12, '应发合计-扣款合计', 2, ''"},
    {MQGZ_TBL_GzSetItem, 1, "lItemId, sName, iStyle, lLength, iProp", "1, '代扣税', 8, 10, 1"},
    {MQGZ_TBL_GzSetItem, 2, "lItemId, sName, iStyle, lLength, iProp", "2, '上月扣零', 8, 10, 2"},
    {MQGZ_TBL_GzSetItem, 3, "lItemId, sName, iStyle, lLength, iProp", "3, '本月扣零', 8, 10, 2"},
    {MQGZ_TBL_GzSetItem, 10, "lItemId, sName, iStyle, lLength, iProp", "10, '应发合计', 8, 10, 2"},
    {MQGZ_TBL_GzSetItem, 11, "lItemId, sName, iStyle, lLength, iProp", "11, '扣款合计', 8, 10, 2"},
    {MQGZ_TBL_GzSetItem, 12, "lItemId, sName, iStyle, lLength, iProp", "12, '实发合计', 8, 10, 2"},
    {MQGZ_TBL_GzItemOrder, 1, "lItemId, lOrder", "1, 1"},
    {MQGZ_TBL_GzItemOrder, 2, "lItemId, lOrder", "2, 2"},
    {MQGZ_TBL_GzItemOrder, 3, "lItemId, lOrder", "3, 3"},
    {MQGZ_TBL_GzItemOrder, 4, "lItemId, lOrder", "10, 4"},
    {MQGZ_TBL_GzItemOrder, 5, "lItemId, lOrder", "11, 5"},
    {MQGZ_TBL_GzItemOrder, 6, "lItemId, lOrder", "12, 6"},
#define MQGZ_MONTH(m)                                                                                     \
    {                                                                                                     \
        MQGZ_TBL_GzMonthStatus, m, "iMonth, bCalBz, bSumBz, bKlBz, sKlUnit, lSelectMoney, bBank, dbRate", \
            #m ", 0, 0, 0, '', 8191, 0, 1"                                                                \
    }
    MQGZ_MONTH(1),
    MQGZ_MONTH(2),
    MQGZ_MONTH(3),
    MQGZ_MONTH(4),
    MQGZ_MONTH(5),
    MQGZ_MONTH(6),
    MQGZ_MONTH(7),
    MQGZ_MONTH(8),
    MQGZ_MONTH(9),
    MQGZ_MONTH(10),
    MQGZ_MONTH(11),
    MQGZ_MONTH(12),
#undef MQGZ_MONTH
    {MQGZ_TBL_GzPersonType, 1, "lTypeId, sType", "1, '无类别'"},
    {MQGZ_TBL_GzSdsItem, 1, "sArticle, lItemId, mOutlay, mOutPluslay, lUserNum", "'工资薪金所得', 10, 800, 3200, 0"},
    {MQGZ_TBL_GzSdsSlb, 1, "lClass, mMinLevel, mMaxLevel, fRate, mSSKCS", "1, 0, 500, 5, 0"},
    {MQGZ_TBL_GzSdsSlb, 2, "lClass, mMinLevel, mMaxLevel, fRate, mSSKCS", "2, 500, 2000, 10, 25"},
    {MQGZ_TBL_GzSdsSlb, 3, "lClass, mMinLevel, mMaxLevel, fRate, mSSKCS", "3, 2000, 5000, 15, 125"},
    {MQGZ_TBL_GzSdsSlb, 4, "lClass, mMinLevel, mMaxLevel, fRate, mSSKCS", "4, 5000, 20000, 20, 375"},
    {MQGZ_TBL_GzSdsSlb, 5, "lClass, mMinLevel, mMaxLevel, fRate, mSSKCS", "5, 20000, 40000, 25, 1375"},
    {MQGZ_TBL_GzSdsSlb, 6, "lClass, mMinLevel, mMaxLevel, fRate, mSSKCS", "6, 40000, 60000, 30, 3375"},
    {MQGZ_TBL_GzSdsSlb, 7, "lClass, mMinLevel, mMaxLevel, fRate, mSSKCS", "7, 60000, 80000, 35, 6375"},
    {MQGZ_TBL_GzSdsSlb, 8, "lClass, mMinLevel, mMaxLevel, fRate, mSSKCS", "8, 80000, 100000, 40, 10375"},
    {MQGZ_TBL_GzSdsSlb, 9, "lClass, mMinLevel, fRate, mSSKCS", "9, 100000, 45, 15375"},
    {MQGZ_TBL_GzFtKm, 1, "sYfgzcode, sYfflfcode, fFlfRate, fGhjfRate, fJyjfRate", "'', '', 14.0, 2.0, 1.5"},
// Allocation groups 1 to 4 (wages and the three fees) add item 10 in every
// month: lId (group - 1) * 12 + month.
#define MQGZ_SUM(g, m, id)                                                                  \
    {                                                                                       \
        MQGZ_TBL_GzFtSum, id, "iGZSumGrd, iPlusMinus, lGZItemId, iMonth", #g ", 1, 10, " #m \
    }
#define MQGZ_SUMS(g, b)                                                                                                \
    MQGZ_SUM(g, 1, b + 1), MQGZ_SUM(g, 2, b + 2), MQGZ_SUM(g, 3, b + 3), MQGZ_SUM(g, 4, b + 4), MQGZ_SUM(g, 5, b + 5), \
        MQGZ_SUM(g, 6, b + 6), MQGZ_SUM(g, 7, b + 7), MQGZ_SUM(g, 8, b + 8), MQGZ_SUM(g, 9, b + 9),                    \
        MQGZ_SUM(g, 10, b + 10), MQGZ_SUM(g, 11, b + 11), MQGZ_SUM(g, 12, b + 12)
    MQGZ_SUMS(1, 0),
    MQGZ_SUMS(2, 12),
    MQGZ_SUMS(3, 24),
    MQGZ_SUMS(4, 36),
#undef MQGZ_SUMS
#undef MQGZ_SUM
};

}  // namespace

std::string PayrollTableDDL(const GzTableDesc& t, const char* name)
{
    // A null or empty name falls back to the descriptor's own, so the same layout can also be
    // created under another table name.
    std::string sql = "CREATE TABLE " + std::string(name && *name ? name : t.name) + " (";
    // lAccountId must come first: GetInfo skips exactly one leading cell for scoped tables and
    // would shift every field if the column stood elsewhere.
    if (t.scoped)
        sql += "lAccountId INTEGER NOT NULL, ";
    for (int i = 0; i < t.count; ++i)
        sql += std::string(i ? ", " : "") + t.fields[i].column + " " + TypeWord(t.fields[i]);
    // An empty key text leaves out the PRIMARY KEY clause altogether.
    if (*t.key)
        sql += ", PRIMARY KEY (" + std::string(t.key) + ")";
    return sql + ")";
}

const std::vector<ModelRow>& ModelRows()
{
    // Copied once, on the first call; later calls return the same vector, so the reference stays
    // valid while the program runs.
    static const std::vector<ModelRow> rows(std::begin(kModelRows), std::end(kModelRows));
    return rows;
}

std::vector<std::string> ModelRowStatements()
{
    std::vector<std::string> sql;
    // One statement per model row, in array order. Statements relies on this when it uses one
    // index for both lists, so no row may be skipped or added here.
    for (const ModelRow& r : kModelRows) {
        const std::string table = GzTable(r.table).name, id = std::to_string(r.id);
        // Model rows live under lAccountId -1. The NOT EXISTS test on that account and lId makes a
        // repeated run insert nothing: a second attempt at GzPersonType row 1 finds it and selects
        // no values.
        sql.push_back("INSERT INTO " + table + " (lAccountId, lId, " + r.columns + ") SELECT -1, " + id + ", " +
                      r.values + " WHERE NOT EXISTS (SELECT lId FROM " + table + " WHERE lAccountId = -1 AND lId = " +
                      id + ")");
    }
    return sql;
}

std::vector<int> PayrollTablesOf(EPayrollDb which)
{
    std::vector<int> out;
    // The two comparisons must agree: Settings yields GzAccount alone, and any other value yields
    // all record tables except it. Detect would thus count as Year, which is why
    // EnsurePayrollTables resolves it first.
    for (int i = 0; i < MQGZ_RECORD_TABLE_COUNT; ++i)
        if ((i == MQGZ_TBL_GzAccount) == (which == EPayrollDb::Settings))
            out.push_back(i);
    return out;
}

namespace {

// The names of the database's tables, folded to upper case.
int TableNames(CGzSchemaConn& db, std::set<std::string>& out)
{
    char** names = nullptr;
    int count = 0;
    const int rc = db.GetTableInfo(names, count);
    if (rc != 0)
        return rc;
    for (int i = 0; i < count; ++i)
        if (names[i]) {
            // The name is copied before folding, which leaves the connection's own buffer
            // unchanged and lets the set outlive ReleaseTableInfo.
            std::string n = names[i];
            mx::MakeUpperAscii(n);
            out.insert(n);
        }
    db.ReleaseTableInfo(names, count);
    return 0;
}

bool Has(const std::set<std::string>& names, const char* table)
{
    // Folded the same way as in TableNames; without it a mixed-case name such as "GzDept" would
    // not match the upper-case set and its table would be created again.
    std::string n = table;
    mx::MakeUpperAscii(n);
    return names.count(n) != 0;
}

// What one attempt writes: the missing tables and the rows that belong with
// them. Empty when nothing is missing.
std::vector<std::string> Statements(const std::set<std::string>& names, EPayrollDb which)
{
    std::vector<std::string> sql;
    // Remembers which tables this attempt creates, since only those get their model rows. A table
    // already present is not refilled, even if its model rows were deleted.
    std::set<int> made;
    for (const int no : PayrollTablesOf(which))
        if (!Has(names, GzTable(no).name)) {
            sql.push_back(PayrollTableDDL(GzTable(no)));
            made.insert(no);
        }
    if (which == EPayrollDb::Year) {
        const std::vector<std::string> rows = ModelRowStatements();
        // rows[i] was built from kModelRows[i], so the table number of one selects the statement
        // of the other. The CREATE statements are already in the list, ahead of these inserts.
        for (std::size_t i = 0; i < rows.size(); ++i)
            if (made.count(kModelRows[i].table))
                sql.push_back(rows[i]);
        return sql;
    }
    // The payroll's rights where the settings database keeps a catalogue;
    // rows present stay as they are.
    if (Has(names, "Moduls") && Has(names, "zAuth")) {
        std::vector<std::string> rights = mqcw::SetCatalogueStatements(mqcw::kModulePayroll);
        sql.insert(sql.end(), rights.begin(), rights.end());
    }
    return sql;
}

}  // namespace

// Creates what is missing in one transaction and returns 0 on success or when there is nothing to
// do. failAt is a 1-based statement number at which a failure is simulated; 0 or a negative number
// turns that off.
int EnsurePayrollTables(CGzSchemaConn& db, EPayrollDb which, int failAt)
{
    // Two workstations opening a new database make the same tables; the
    // second one's transaction fails on a table the first one made, and it
    // looks again.
    constexpr int kAttempts = 3;
    int rc = 0;
    for (int attempt = 0; attempt < kAttempts; ++attempt) {
        // Read afresh on each attempt, so tables committed by another workstation in the meantime
        // drop out of the list.
        std::set<std::string> names;
        rc = TableNames(db, names);
        if (rc != 0)
            return rc;
        EPayrollDb kind = which;
        // RegisterModul is looked for first and decides for Settings even if Code exists too. A
        // database with neither table is left alone and reported as success.
        if (kind == EPayrollDb::Detect) {
            if (Has(names, "RegisterModul"))
                kind = EPayrollDb::Settings;
            else if (Has(names, "Code"))
                kind = EPayrollDb::Year;
            else
                return 0;
        }
        const std::vector<std::string> sql = Statements(names, kind);
        if (sql.empty())
            return 0;
        db.BeginTrans("MqGzSchema");
        int k = 0;
        for (const std::string& s : sql) {
            rc = db.ExecuteSQL(s.c_str());
            // The count rises only after a statement has succeeded: with failAt 3, the third one
            // runs, the fault replaces its result, and the rollback covers all three.
            if (rc == 0 && ++k == failAt)
                rc = kGzSchemaFault;
            if (rc != 0)
                break;
        }
        if (rc == 0)
            rc = db.CommitTrans("MqGzSchema");
        else
            db.Rollback();
        // The simulated fault returns at once, as a retry would only hit it again. Other errors
        // start a new attempt, and after the third the last code is returned.
        if (rc == 0 || rc == kGzSchemaFault)
            return rc;
    }
    return rc;
}

}  // namespace mqgz

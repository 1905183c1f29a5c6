// The project tables' vocabulary and statements, and the catalogue writes of
// the project dialogs. Every write that spans several statements runs in one
// transaction on the query connection of g_pDB, so a failing statement
// leaves nothing behind and its error text reaches the user.
#include "ProjectTables.h"

#include <cctype>
#include <cstdlib>
#include <cstring>

#include "AuxKinds.h"
#include "MqCwDB.h"
#include "MqCwLocks.h"
#include "MqCwTrans.h"
#include "MxbaseGlobals.h"
#include "OleDateTime.h"
#include "MqCwQuery.h"

namespace project {

namespace {

// DeleteClass takes these three catalogue tables as a single lock entry, exclusively, next to its
// shared lock on Code.
const char kSheetTables[] = "ProjClass ProjCodes ProjItems";
// A lock the operator gave up waiting for: nothing was written.
const char kLocked[] = "数据表正在锁定,请稍后重试!";
const char kTrans[] = "MxProject";

CString Msg(const char* text) { return CString(text); }

// The connection error of the last call, or a generic one.
CString LastError(const char* fallback)
{
    // With no connection, or when the connection reports a null or empty text, the caller's
    // fallback is shown, so a failure never reaches the user without a message.
    const char* e = g_pDB ? g_pDB->QRYGetErrorInfo() : "";
    return CString(e && *e ? e : fallback);
}

// Runs body(t) inside one transaction on the query connection: committed
// when body answers 0, rolled back otherwise.
template <class Body>
int InTransaction(CString& error, Body body)
{
    CMqCwTrans t(g_pDB, kTrans);
    if (!t.Started()) {
        error = Msg("数据库没有打开!");
        return -1;
    }
    // body has to fill error itself before it answers non-zero; its value is passed on unchanged
    // and t goes out of scope without a commit.
    const int rc = body(t);
    // A failed commit turns a successful body into -1, so callers may treat 0 as "stored" and
    // publish what body computed.
    if (rc == 0 && !t.Commit()) {
        error = t.ErrorOr("提交失败");
        return -1;
    }
    return rc;
}

int Exec(const CString& sql, CString& error)
{
    // The statement builders answer an empty string when they refuse a class code or a column
    // type, so an empty statement counts as a failure here and not as nothing to do.
    if (sql.IsEmpty()) {
        error = Msg("项目大类编码无效");
        return -1;
    }
    if (g_pDB->QRYExecuteSQL(sql) != 0) {
        error = LastError("执行失败");
        return -1;
    }
    return 0;
}

// One statement of a write, inside its transaction.
int Exec(CMqCwTrans& t, const CString& sql, CString& error)
{
    if (sql.IsEmpty()) {
        error = Msg("项目大类编码无效");
        // No statement has failed on the connection in this case, so the transaction has to be
        // told of the refusal explicitly.
        t.Fail();
        return -1;
    }
    if (!t.Exec(sql)) {
        error = t.ErrorOr("执行失败");
        return -1;
    }
    return 0;
}

// A typed write of the caller inside the transaction; its failure's text or
// the fallback in error.
int Checked(CMqCwTrans& t, int rc, const char* fallback, CString& error)
{
    // The typed write has already run when this is entered, because it is evaluated as the
    // argument rc; the transaction learns its outcome only through Check.
    if (t.Check(rc))
        return 0;
    error = t.ErrorOr(fallback);
    return -1;
}

// Rows of a query as texts; false when the query failed.
bool Query(const CString& sql, std::vector<std::vector<CString>>& rows)
{
    return MqCwQueryRows(g_pDB, sql, rows);
}

bool HasRow(const CString& sql)
{
    std::vector<std::vector<CString>> rows;
    return Query(sql, rows) && !rows.empty();
}

// Repeats the condition by which CandidateAccounts chose the account, since the account may have
// been changed or deleted between filling the list and saving. A failed query answers false and so
// refuses the account.
bool AccountStillProject(LONG id)
{
    CString sql;
    sql.Format("SELECT lId FROM Code WHERE lId = %d AND (sAssBook LIKE %s)", static_cast<int>(id),
               AuxLikePattern(EAuxKind::Project).GetString());
    return HasRow(sql);
}

std::vector<CAccountEntry> Accounts(const CString& sql)
{
    std::vector<CAccountEntry> out;
    std::vector<std::vector<CString>> rows;
    if (!Query(sql, rows))
        return out;
    for (const auto& r : rows) {
        CAccountEntry e;
        // The cells are read by position, so each statement passed in must select lId, sCode and
        // sCodeName in that order. A row 12, 1001, 现金 becomes lId 12 with the text "[1001]现金".
        e.lId = std::atoi(r[0]);
        e.sText.Format("[%s]%s", r[1].GetString(), r[2].GetString());
        out.push_back(e);
    }
    return out;
}

// An account linked to another class than classId (0: any class).
bool LinkedElsewhere(LONG account, LONG classId)
{
    CString sql;
    // COALESCE matters when no class row has this lId, as for a new class: the subquery is then
    // NULL, a comparison with NULL is never true, and existing links would go unnoticed.
    sql.Format("SELECT lId FROM ProjCodes WHERE lCodeId = %d AND sItemId <> COALESCE((SELECT sItemId FROM "
               "ProjClass WHERE lId = %d), '')",
               static_cast<int>(account), static_cast<int>(classId));
    return HasRow(sql);
}

int CheckAccounts(const std::vector<LONG>& accounts, LONG classId, CString& error)
{
    // An empty selection fails from the start; the message below is then chosen by whether the
    // list was empty or an account was refused.
    bool ok = !accounts.empty();
    {
        // The inner block ends the lock's life before WriteClass opens its transaction.
        CMqCwLocks locks(g_pDB, {{"Code", CMqCwLocks::kShared}});
        if (!locks.Held()) {
            error = Msg(kLocked);
            return -1;
        }
        // Once one account fails, the && chain sends no further queries for the rest.
        for (LONG id : accounts)
            ok = ok && AccountStillProject(id) && !LinkedElsewhere(id, classId);
    }
    if (!ok)
        error = Msg(accounts.empty() ? "最少要选定一个科目!" : "科目或科目核算方式已经被修改或删除!");
    return ok ? 0 : -1;
}

// The definitions must be added in column order: ClassColumns reads them back by lId, and the
// place of a row in that order is the number of its Field column.
int AddDefinitions(CMqCwTrans& trans, const char* code, const std::vector<CColumnDef>& columns, CString& error)
{
    for (const CColumnDef& c : columns) {
        const CFieldType* t = FieldTypeByName(c.sTypeName);
        // The record starts zeroed and each copy stops one byte short of its field, so every text
        // stays terminated even when it is cut.
        _ProjItemsInfo rec{};
        std::strncpy(rec.sItemId, code, sizeof rec.sItemId - 1);
        std::strncpy(rec.sTitle, c.sTitle, sizeof rec.sTitle - 1);
        std::strncpy(rec.sFieldType, t ? t->code : "", sizeof rec.sFieldType - 1);
        // Only a 字符 column stores its own length, any other type stores 1. The limit of 255 in
        // CheckColumn is also the largest value a BYTE holds; 256 would wrap to 0.
        rec.byLength = static_cast<BYTE>(t && std::strcmp(t->code, "3") == 0 ? c.nLength : 1);
        rec.bList = 1;
        rec.bCol9 = 1;
        LONG id = 0;
        if (Checked(trans, g_pDB->ProjItems_AddNew(&rec, id), "栏目定义写入失败", error))
            return -1;
    }
    return 0;
}

int AddLinks(CMqCwTrans& t, const char* code, const std::vector<LONG>& accounts, CString& error)
{
    // The first failure returns at once; links already added in this loop go with the rollback of
    // the surrounding transaction.
    for (LONG a : accounts) {
        _ProjCodesInfo rec{};
        std::strncpy(rec.sItemId, code, sizeof rec.sItemId - 1);
        rec.lCodeId = a;
        LONG id = 0;
        if (Checked(t, g_pDB->ProjCodes_AddNew(&rec, id), "核算科目写入失败", error))
            return -1;
    }
    return 0;
}

int CreateClass(CMqCwTrans& t, const CClassWrite& w, CString& code, CString& error)
{
    // The counter's value itself becomes the code: 7 gives "07" and 99 gives "99". At 100 the text
    // would have three digits, which IsClassCode refuses, so creation stops there. A negative
    // value means that the counter could not be read.
    const LONG last = g_pDB->ProjClass_GetLastId();
    if (last < 0) {
        error = LastError("读取项目大类计数失败");
        return -1;
    }
    if (last > kLastClassCounter) {
        error = Msg("项目大类已满，不能再增加！");
        return -1;
    }
    code.Format("%02d", static_cast<int>(last));
    // A code is never given twice, even where the counter lags the rows.
    if (HasRow("SELECT lId FROM ProjClass WHERE sItemId = " + CMqCwDB::SQLQuote(code))) {
        error = Msg("项目大类编码已经存在!");
        return -1;
    }
    _ProjClassInfo rec{};
    std::strncpy(rec.sItemId, code, sizeof rec.sItemId - 1);
    std::strncpy(rec.sItemName, w.sName, sizeof rec.sItemName - 1);
    // Column 1 is the name column, whose title WriteClass holds to kNameTitleMax bytes.
    std::strncpy(rec.sFirstTitle, w.columns.size() > 1 ? w.columns[1].sTitle.GetString() : "",
                 sizeof rec.sFirstTitle - 1);
    LONG id = 0;
    if (Checked(t, g_pDB->ProjClass_AddNew(&rec, id), "项目大类写入失败", error))
        return -1;
    if (AddLinks(t, code, w.accounts, error) || AddDefinitions(t, code, w.columns, error))
        return -1;
    // If a definition has no known type the builder returns an empty statement, Exec fails, and
    // the class row, links and definitions written above are rolled back too.
    return Exec(t, CreateItemTableSql(code, w.columns), error);
}

int ModifyClass(CMqCwTrans& t, const CClassWrite& w, CString& code, CString& error)
{
    _ProjClassInfo* rec = nullptr;
    // The class may have been deleted by someone else while the sheet was open, so its row is read
    // again inside the transaction.
    if (g_pDB->ProjClass_GetInfo(rec, w.lClassId) != 0 || !rec) {
        error = Msg("项目大类已经被删除!");
        return -1;
    }
    // The code is copied out first because rec must not be used once the buffers are released.
    code = rec->sItemId;
    g_pDB->ProjClass_ReleaseAllBuffer();
    // The stored code becomes part of a table name below, where it cannot be quoted as a value, so
    // it has to pass the two-digit test first.
    if (!IsClassCode(code)) {
        error = Msg("项目大类编码无效");
        return -1;
    }
    CString sql;
    sql.Format("UPDATE ProjClass SET sItemName = %s WHERE lId = %d", CMqCwDB::SQLQuote(w.sName).GetString(),
               static_cast<int>(w.lClassId));
    if (Exec(t, sql, error))
        return -1;
    // Links are replaced as a whole. The delete has to run before the inserts, or it would remove
    // the new rows as well.
    if (Exec(t, "DELETE FROM ProjCodes WHERE sItemId = " + CMqCwDB::SQLQuote(code), error) ||
        AddLinks(t, code, w.accounts, error))
        return -1;
    // Definitions are rewritten in the same way. The lId values in w.columns remain those the
    // caller loaded; the loop below uses them only to tell stored columns from new ones, and a
    // caller that goes on working should load the columns again.
    if (Exec(t, "DELETE FROM ProjItems WHERE sItemId = " + CMqCwDB::SQLQuote(code), error) ||
        AddDefinitions(t, code, w.columns, error))
        return -1;
    // Rows added in the sheet (no stored definition) are new Field columns.
    int first = -1;
    // Only the first new position is sought, since AddColumnsSql adds everything from there to the
    // end. New columns must therefore stand together after the stored ones: with stored columns 0
    // to 4 and new ones at 5 and 6, first is 5 and Field5 and Field6 are added. The three fixed
    // columns are never counted as new.
    for (std::size_t k = 0; k < w.columns.size(); ++k)
        if (w.columns[k].lId == 0 && k >= 3 && first < 0)
            first = static_cast<int>(k);
    // Returning here keeps an empty batch away from Exec, which would report it as a refusal.
    if (first < 0)
        return 0;
    return Exec(t, AddColumnsSql(code, w.columns, first), error);
}

}  // namespace

const std::vector<CFieldType>& FieldTypes()
{
    // The table lives until the program ends and is never changed, so the pointers that
    // FieldTypeByCode and FieldTypeByName return into it stay valid and need no release.
    static const std::vector<CFieldType> kTypes = {
        {"3", "字符", "VARCHAR", "", 0, false, false},
        {"1", "整数", "INTEGER", "0", 15, false, false},
        {"2", "实数", "DOUBLE", "#,##0.00;-#,##0.00", 20, false, false},
        {"5", "逻辑", "BIT", "", 10, true, true},
        {"4", "日期", "DATE", "yyyy-m-d", 15, true, false},
        {"6", "货币", "MONEY", "￥#,##0.00;￥-#,##0.00", 20, false, false},
    };
    return kTypes;
}

const CFieldType* FieldTypeByCode(const char* code)
{
    // A null code matches nothing and yields nullptr, as does an unknown one; callers have to test
    // the result.
    for (const CFieldType& t : FieldTypes())
        if (code && std::strcmp(t.code, code) == 0)
            return &t;
    return nullptr;
}

const CFieldType* FieldTypeByName(const char* name)
{
    for (const CFieldType& t : FieldTypes())
        if (name && std::strcmp(t.name, name) == 0)
            return &t;
    return nullptr;
}

std::vector<CColumnDef> FixedColumns()
{
    // The order is fixed by other code: these become Field0 to Field2, ItemCodeUsed searches
    // Field0 for the item code, and DeleteColumn refuses positions below 3.
    return {{"编码", "字符", 10, 0}, {"核算名称", "字符", 20, 0}, {"是否结算", "逻辑", 0, 0}};
}

CString CheckColumn(const CColumnDef& def)
{
    if (def.sTitle.IsEmpty())
        return Msg("标题栏不能为空，请重新填入。");
    // GetLength counts bytes, not characters, so a Chinese title reaches the limit with far fewer
    // than 30 characters.
    if (def.sTitle.GetLength() > kTitleMax)
        return Msg("标题栏不能超过30个字节，请重新填入。");
    const CFieldType* t = FieldTypeByName(def.sTypeName);
    if (!t)
        return Msg("类型栏不能为空，请重新填入。");
    // The length is tested for 字符 alone: 0 gives the "empty" message, 256 the "too long" one,
    // while 1 and 255 pass. For other types nLength is ignored.
    if (std::strcmp(t->code, "3") == 0 && (def.nLength < kTextLenMin || def.nLength > kTextLenMax))
        return Msg(def.nLength < kTextLenMin ? "字符类型长度不能为空，请重新输入。"
                                             : "字符类型长度不能超过255，请重新输入。");
    return CString();
}

CString CheckClassName(const CString& name)
{
    if (name.IsEmpty())
        return Msg("项目大类名称不能为空!");
    if (name.GetLength() > kClassNameMax)
        return Msg("项目大类名称不能超过20个字节!");
    return CString();
}

bool IsClassCode(const char* code)
{
    // Each test runs only if the one before held, so a short text is never read past its
    // terminator: "5" stops at the second character. "05" passes, "005" fails at the third. The
    // casts keep bytes above 127 from reaching isdigit as negative values.
    return code && std::isdigit(static_cast<unsigned char>(code[0])) &&
           std::isdigit(static_cast<unsigned char>(code[1])) && code[2] == '\0';
}

// Every item-table name is made here, so a refused code gives an empty name that callers test
// before building a statement. "05" gives "ProjItems05".
CString ItemTable(const char* code) { return IsClassCode(code) ? CString("ProjItems") + code : CString(); }

CString ColumnPart(int position, const CColumnDef& def)
{
    const CFieldType* t = FieldTypeByName(def.sTypeName);
    CString s;
    if (!t)
        return s;
    // At position 3, a 字符 column of length 20 gives "Field3 VARCHAR(20)" and a 实数 column gives
    // "Field3 DOUBLE".
    if (std::strcmp(t->code, "3") == 0)
        s.Format("Field%d VARCHAR(%d)", position, def.nLength);
    else
        s.Format("Field%d %s", position, t->sqlWord);
    return s;
}

CString CreateItemTableSql(const char* code, const std::vector<CColumnDef>& defs)
{
    const CString table = ItemTable(code);
    if (table.IsEmpty())
        return table;
    CString sql = "CREATE TABLE " + table + " (lId INTEGER NOT NULL PRIMARY KEY";
    for (std::size_t k = 0; k < defs.size(); ++k) {
        const CString part = ColumnPart(static_cast<int>(k), defs[k]);
        // One unknown type discards the whole statement. Skipping just that column would leave a
        // table in which the definitions and the Field numbers no longer match.
        if (part.IsEmpty())
            return CString();
        sql += ", " + part;
    }
    return sql + ")";
}

CString AddColumnsSql(const char* code, const std::vector<CColumnDef>& defs, int first)
{
    const CString table = ItemTable(code);
    CString sql;
    if (table.IsEmpty() || first < 0)
        return sql;
    // The loop index is also the Field number, so defs must be the full column list and not just
    // the new ones. When first is at or past the end, the result is empty.
    for (std::size_t k = static_cast<std::size_t>(first); k < defs.size(); ++k) {
        const CString part = ColumnPart(static_cast<int>(k), defs[k]);
        if (part.IsEmpty())
            return CString();
        sql += "ALTER TABLE " + table + " ADD " + part + ";\r\n";
    }
    return sql;
}

CString DropColumnSql(const char* code, int position)
{
    const CString table = ItemTable(code);
    CString sql;
    if (!table.IsEmpty() && position >= 0)
        sql.Format("ALTER TABLE %s DROP COLUMN Field%d", table.GetString(), position);
    return sql;
}

CString RenameColumnsSql(const char* code, const std::vector<CString>& namesAfter, int position)
{
    const CString table = ItemTable(code);
    CString sql;
    if (table.IsEmpty())
        return sql;
    // The ascending order is needed because each target name must already be free. After Field3 is
    // dropped from Field0 to Field5, Field4 becomes Field3 and only then can Field5 become Field4.
    for (std::size_t i = 0; i < namesAfter.size(); ++i) {
        CString line;
        line.Format("ALTER TABLE %s RENAME COLUMN %s TO Field%d;\r\n", table.GetString(),
                    namesAfter[i].GetString(), position + static_cast<int>(i));
        sql += line;
    }
    return sql;
}

std::vector<CAccountEntry> CandidateAccounts()
{
    // The subquery covers the links of all classes, so accounts already linked to the class being
    // modified are not in this list; LinkedAccounts supplies those.
    return Accounts("SELECT lId, sCode, sCodeName FROM Code WHERE (sAssBook LIKE " + AuxLikePattern(EAuxKind::Project) +
                    ") AND lId NOT IN (SELECT lCodeId FROM ProjCodes WHERE lId > 0) ORDER BY sCode");
}

std::vector<CAccountEntry> LinkedAccounts(const char* code)
{
    // The inner join leaves out a link whose account no longer exists in Code.
    return Accounts("SELECT c.lId, c.sCode, c.sCodeName FROM ProjCodes p JOIN Code c ON c.lId = p.lCodeId "
                    "WHERE p.sItemId = " +
                    CMqCwDB::SQLQuote(code) + " ORDER BY p.lId");
}

std::vector<CColumnDef> ClassColumns(const char* code)
{
    std::vector<CColumnDef> out;
    std::vector<std::vector<CString>> rows;
    if (!Query("SELECT lId, sTitle, sFieldType, byLength FROM ProjItems WHERE sItemId = " +
                   CMqCwDB::SQLQuote(code) + " ORDER BY lId",
               rows))
        return out;
    for (const auto& r : rows) {
        const CFieldType* t = FieldTypeByCode(r[2]);
        CColumnDef d;
        d.lId = std::atoi(r[0]);
        d.sTitle = r[1];
        // An unknown stored type code becomes an empty type name, which CheckColumn refuses if the
        // column is written again.
        d.sTypeName = t ? t->name : "";
        // The 1 that AddDefinitions stores for other types is not shown as a length; they read
        // back as 0.
        d.nLength = t && std::strcmp(t->code, "3") == 0 ? std::atoi(r[3]) : 0;
        out.push_back(d);
    }
    return out;
}

int WriteClass(const CClassWrite& w, CString& code, CString& error)
{
    error.Empty();
    if (!g_pDB) {
        error = Msg("数据库没有打开!");
        return -1;
    }
    CString refusal = CheckClassName(w.sName);
    // The loop stops at the first refusal, so the user sees the message for the earliest bad
    // column.
    for (std::size_t k = 0; refusal.IsEmpty() && k < w.columns.size(); ++k)
        refusal = CheckColumn(w.columns[k]);
    if (w.columns.size() >= 2 && w.columns[1].sTitle.GetLength() > kNameTitleMax)
        refusal = Msg("名称栏标题不能超过10个字节，请重新填入。");
    // The three fixed columns must be present. This test comes last and replaces any earlier
    // message.
    if (w.columns.size() < 3)
        refusal = Msg("栏目结构不完整!");
    if (!refusal.IsEmpty()) {
        error = refusal;
        return -1;
    }
    // The accounts are checked after everything that needs no database access, so a plain input
    // error costs neither a lock nor a query.
    if (CheckAccounts(w.accounts, w.lClassId, error))
        return -1;
    // The code is collected in a local and handed over only after the commit, so the caller's code
    // is unchanged when the write fails.
    CString made;
    const int rc = InTransaction(error, [&](CMqCwTrans& t) {
        return w.lClassId ? ModifyClass(t, w, made, error) : CreateClass(t, w, made, error);
    });
    if (rc == 0)
        code = made;
    return rc;
}

int DeleteColumn(const char* code, int position, LONG defId, CString& error)
{
    const CString table = ItemTable(code);
    if (table.IsEmpty() || position < 3) {
        error = Msg("项目大类编码无效");
        return -1;
    }
    return InTransaction(error, [&](CMqCwTrans& t) {
        // A defId of 0 means the column has no stored definition, and only the table column is
        // dropped. Otherwise defId must be the definition that belongs to position, as the two are
        // not compared here.
        if (defId && Checked(t, g_pDB->ProjItems_Delete(defId), "栏目定义删除失败", error))
            return -1;
        if (Exec(t, DropColumnSql(code, position), error))
            return -1;
        tag_DB_FIELD_INFO* fields = nullptr;
        int count = 0;
        // The columns are read after the drop and inside the same transaction, so the list shows
        // the table as the renames will find it.
        if (g_pDB->QRYGetFieldInfo("SELECT * FROM " + table, fields, count) != 0) {
            error = LastError("读取栏目失败");
            return -1;
        }
        // Field info: lId first, then Field0 ...; the dropped one is gone.
        std::vector<CString> after;
        // Index 0 is lId, so FieldN stands at N + 1. With Field3 dropped from Field0 to Field5,
        // index 4 now holds Field4 and index 5 holds Field5, exactly the columns that move down.
        for (int i = 1 + position; i < count; ++i)
            after.emplace_back(fields[i].lpszName);
        // The names were copied into after, so the field array can be released before the renames
        // run.
        g_pDB->QRYReleaseFieldInfo(fields, count);
        // When the last column was dropped there is nothing to rename, and the empty batch must
        // not reach Exec, which treats it as an error.
        return after.empty() ? 0 : Exec(t, RenameColumnsSql(code, after, position), error);
    });
}

int DeleteClass(const char* code, CString& error)
{
    const CString table = ItemTable(code);
    if (table.IsEmpty() || !g_pDB) {
        error = Msg("项目大类编码无效");
        return -1;
    }
    // The locks are declared before the row check and last until the function returns, so they
    // span both the check and the transaction.
    CMqCwLocks locks(g_pDB, {{"Code", CMqCwLocks::kShared}, {kSheetTables, CMqCwLocks::kExclusive}});
    if (!locks.Held()) {
        error = Msg(kLocked);
        return -1;
    }
    int rc;
    if (HasRow("SELECT lId FROM " + table)) {
        error = Msg("该项目大类已经有项目,不能删除!");
        rc = -1;
    } else {
        rc = InTransaction(error, [&](CMqCwTrans& t) {
            const CString q = CMqCwDB::SQLQuote(code);
            // The || chain stops at the first statement that fails, which leaves error with the
            // text of that statement.
            return Exec(t, "DROP TABLE " + table, error) || Exec(t, "DELETE FROM ProjCodes WHERE sItemId = " + q, error) ||
                           Exec(t, "DELETE FROM ProjItems WHERE sItemId = " + q, error) ||
                           Exec(t, "DELETE FROM ProjClass WHERE sItemId = " + q, error)
                       ? -1
                       : 0;
        });
    }
    return rc;
}

CString SqlValue(const char* typeCode, const CString& text)
{
    CString v;
    // A missing type code is treated as text, the case that quotes the value unchanged.
    const int kind = typeCode ? std::atoi(typeCode) : 3;
    switch (kind) {
    // Text that is no number becomes 0, as atoi and atof answer 0 for it; "12.5" gives 12 here and
    // 12.500000 in the next case.
    case 1: v.Format("%d", std::atoi(text)); break;
    case 2:
    case 6: v.Format("%.6f", std::atof(text)); break;
    case 4: {
        COleDateTime d;
        if (!text.IsEmpty() && d.ParseDateTime(text) && d.GetStatus() == COleDateTime::valid)
            v = CMqCwDB::SQLQuote(d.Format("%Y-%m-%d"));
        else
            v = "'1889-01-01'";
        break;
    }
    // The || binds tighter than the ?, so an empty text and "0" give 0 and any other text gives 1.
    case 5: v = text.IsEmpty() || text == "0" ? "0" : "1"; break;
    default: v = CMqCwDB::SQLQuote(text); break;
    }
    return v;
}

bool ItemInUse(const char* code, LONG itemId)
{
    for (const char* t : {"UnregSub", "RegSub", "AssAcc"}) {
        CString sql;
        // Both conditions are needed: InsertItem numbers each item table on its own from 1, so the
        // same lItemId occurs in several classes.
        sql.Format("SELECT lItemId FROM %s WHERE sItemId = %s AND lItemId = %d", t, CMqCwDB::SQLQuote(code).GetString(),
                   static_cast<int>(itemId));
        if (HasRow(sql))
            return true;
    }
    return false;
}

bool ItemCodeUsed(const char* code, const CString& itemCode, LONG exceptId)
{
    const CString table = ItemTable(code);
    if (table.IsEmpty())
        return false;
    CString sql;
    // Excluding exceptId lets an item keep its own code while it is edited. InsertItem gives ids
    // from 1 up, so 0 excludes no item and suits a new one.
    sql.Format("SELECT lId FROM %s WHERE Field0 = %s AND lId <> %d", table.GetString(),
               CMqCwDB::SQLQuote(itemCode).GetString(), static_cast<int>(exceptId));
    return HasRow(sql);
}

LONG InsertItem(const char* code, const std::vector<CString>& typeCodes, const std::vector<CString>& values,
                CString& error)
{
    const CString table = ItemTable(code);
    if (table.IsEmpty() || !g_pDB || values.size() != typeCodes.size()) {
        error = Msg("项目大类编码无效");
        return 0;
    }
    // For class "05" with types 3, 3, 5 and values A1, 桥, 0 this builds INSERT INTO ProjItems05
    // (lId, Field0, Field1, Field2) SELECT COALESCE(MAX(lId), 0) + 1, 'A1', '桥', 0 FROM
    // ProjItems05. An aggregate without GROUP BY gives one row even on an empty table, so the
    // first item gets lId 1.
    CString names = "lId", select = "COALESCE(MAX(lId), 0) + 1";
    for (std::size_t k = 0; k < values.size(); ++k) {
        CString n;
        n.Format(", Field%d", static_cast<int>(k));
        names += n;
        select += ", " + SqlValue(typeCodes[k], values[k]);
    }
    // The lock is taken before the transaction and held until after the commit, so no other insert
    // can come between the new row and the MAX(lId) read that fetches its number.
    CMqCwLocks locks(g_pDB, std::vector<CMqCwLocks::Entry>{{table.GetString(), CMqCwLocks::kExclusive}});
    if (!locks.Held()) {
        error = Msg(kLocked);
        return 0;
    }
    LONG id = 0;
    const int rc = InTransaction(error, [&](CMqCwTrans& t) {
        if (Exec(t, "INSERT INTO " + table + " (" + names + ") SELECT " + select + " FROM " + table, error))
            return -1;
        std::vector<std::vector<CString>> rows;
        if (!Query("SELECT MAX(lId) FROM " + table, rows) || rows.empty()) {
            error = LastError("读取项目编号失败");
            return -1;
        }
        id = std::atoi(rows[0][0]);
        return 0;
    });
    // id is set before the commit, so it counts only when the whole transaction succeeded.
    return rc == 0 ? id : 0;
}

int UpdateItemCell(const char* code, LONG itemId, int column, const char* typeCode, const CString& text,
                   CString& error)
{
    const CString table = ItemTable(code);
    if (table.IsEmpty() || !g_pDB || column < 0) {
        error = Msg("项目大类编码无效");
        return -1;
    }
    CString sql;
    sql.Format("UPDATE %s SET Field%d = %s WHERE lId = %d", table.GetString(), column,
               SqlValue(typeCode, text).GetString(), static_cast<int>(itemId));
    // A single statement needs no transaction of its own. An itemId without a row changes nothing
    // and still answers 0.
    return Exec(sql, error);
}

int DeleteItem(const char* code, LONG itemId, CString& error)
{
    const CString table = ItemTable(code);
    if (table.IsEmpty() || !g_pDB) {
        error = Msg("项目大类编码无效");
        return -1;
    }
    // After the item with the greatest lId is deleted, InsertItem gives that number out again, so
    // rows still holding the old id would point to a different item.
    if (ItemInUse(code, itemId)) {
        error = Msg("该项目已经被使用,不能删除!");
        return -1;
    }
    CString sql;
    sql.Format("DELETE FROM %s WHERE lId = %d", table.GetString(), static_cast<int>(itemId));
    return Exec(sql, error);
}

}  // namespace project

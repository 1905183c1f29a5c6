// The formula settings' writes over the year connection.
#include "GzFormulaOps.h"

#include <algorithm>
#include <string>
#include <vector>

#include "GzFormula.h"
#include "GzFormulaText.h"
#include "GzGlobals.h"
#include "GzHelpers.h"
#include "GzItemOps.h"
#include "MqCwDB.h"
#include "MqCwTrans.h"
#include "GzSqlText.h"

namespace {

using gzsql::Fmt;
using gzsql::Set;


// Edits the formula rows of one wage set as an ordered list. Each change reads the rows into
// memory, finds its row by position in that list, and writes in a transaction under the table's
// lock. Adding, deleting and moving share Renumber, which rewrites the whole order; changing an
// item or a text updates one row by its key. A FALSE result with an empty error text means the
// change was refused or could not start without a message for the user.
struct CRow
{
    LONG id, item;
    std::string text;
};

// The wage set's formula rows in calculation order.
bool Rows(std::vector<CRow>& out)
{
    out.clear();
    std::vector<std::vector<std::string>> rows;
    if (!GzReadRows(Fmt("SELECT lId, lItemId, sFormula FROM GzFormula WHERE lAccountId=%d ORDER BY lOrder", Set())
                        .GetString(),
                    rows))
        return false;
    for (const auto& r : rows)
        out.push_back({static_cast<LONG>(std::atol(r[0].c_str())), static_cast<LONG>(std::atol(r[1].c_str())), r[2]});
    return true;
}

// The rows in the order given, renumbered 0 .. n-1 by their key; lId stays.
BOOL Renumber(const std::vector<CRow>& rows, const std::vector<CString>& before, CString& error, const char* failure)
{
    // Without the lock no statement runs and error stays empty; the caller's failure message is
    // set only when the commit fails.
    CGzWriteLock lock("GzFormula");
    if (!lock.Held())
        return FALSE;
    CMqCwTrans trans(CMqCwTrans::OnConnection{g_pGzDB->GetCurrentDB()}, "GzFormulaOrder");
    // The insert or delete comes before the numbering because the updates below find rows by lId,
    // so a new row must exist by then.
    for (const CString& s : before)
        trans.Exec(s);
    // The position in the vector becomes lOrder: ids 5, 9, 7 get the orders 0, 1, 2, whatever they
    // had before.
    for (std::size_t k = 0; k < rows.size(); ++k)
        trans.Exec(Fmt("UPDATE GzFormula SET lOrder=%d WHERE lAccountId=%d AND lId=%d", static_cast<int>(k), Set(),
                       static_cast<int>(rows[k].id)));
    if (trans.Commit())
        return TRUE;
    error = failure;
    return FALSE;
}

// The first column of the first row as a number, or -1 when the read fails, no row matches or the
// value is empty. Callers treat a negative result as "not found", and GzChangeFormulaItem uses it
// to fetch an item id as well.
int Style(const char* sql)
{
    std::vector<std::vector<std::string>> rows;
    return GzReadRows(sql, rows) && !rows.empty() && !rows[0][0].empty() ? std::atoi(rows[0][0].c_str()) : -1;
}

}  // namespace

// Looks at the two fixed names first, then the information fields, then the wage items, so a field
// hides an item of the same name.
int TestFormulaName(const char* name, CString& value)
{
    const CString n = name ? name : "";
    if (n == "部门" || n == "人员类别") {
        value = "[TEST]";
        return 1;
    }
    const CString quoted = CMqCwDB::SQLQuote(n);
    const int field =
        Style(Fmt("SELECT iMsgStyle FROM GzPsnAssProp WHERE lAccountId=%d AND sMsgName=%s", Set(), quoted.GetString()));
    if (field >= 0) {
        // The two tables number their styles differently: for a field 1 and 2 mean text, for an
        // item 0 does.
        value = field == 1 || field == 2 ? "[TEST]" : "0";
        return field == 1 || field == 2 ? 1 : 0;
    }
    const int item = Style(Fmt("SELECT iStyle FROM GzSetItem WHERE lAccountId=%d AND sName=%s", Set(), quoted.GetString()));
    if (item < 0)
        return -1;
    value = item == 0 ? "[TEST]" : "0";
    return item == 0 ? 1 : 0;
}

BOOL GzAddFormulaRow(LONG itemId, LONG order, CString& error)
{
    error.Empty();
    std::vector<CRow> rows;
    if (!Rows(rows))
        return FALSE;
    // A new row's lId is its item's, or the next free one when the item has
    // a formula row already.
    LONG id = itemId;
    // Repeats until a whole pass finds no row with the id. If item 12's own id is taken it tries
    // 1000, then 1001 and so on.
    for (bool taken = true; taken;) {
        taken = false;
        for (const CRow& r : rows)
            taken = taken || r.id == id;
        if (taken)
            id = id < 1000 ? 1000 : id + 1;
    }
    // An order below 0 puts the row first and one past the end puts it last.
    const std::size_t at = static_cast<std::size_t>(std::clamp<LONG>(order, 0, static_cast<LONG>(rows.size())));
    rows.insert(rows.begin() + static_cast<std::ptrdiff_t>(at), CRow{id, itemId, ""});
    // The order -1 is only a placeholder; Renumber overwrites it within the same transaction.
    return Renumber(rows,
                    {Fmt("INSERT INTO GzFormula (lAccountId, lId, lItemId, sFormula, lOrder, sFormulaEx) VALUES (%d, "
                         "%d, %d, '', %d, NULL)",
                         Set(), static_cast<int>(id), static_cast<int>(itemId), -1)},
                    error, "增加公式失败！");
}

BOOL GzDeleteFormulaRow(LONG order, CString& error)
{
    error.Empty();
    std::vector<CRow> rows;
    if (!Rows(rows) || order < 0 || order >= static_cast<LONG>(rows.size()))
        return FALSE;
    // A copy, not a reference, because the row is erased from the vector before its id goes into
    // the DELETE.
    const CRow row = rows[static_cast<std::size_t>(order)];
    if (IsGzSystemItem(row.item)) {
        error = "系统项目不能删除！";
        return FALSE;
    }
    rows.erase(rows.begin() + order);
    return Renumber(rows, {Fmt("DELETE FROM GzFormula WHERE lAccountId=%d AND lId=%d", Set(), static_cast<int>(row.id))},
                    error, "公式删除不成功！");
}

BOOL GzMoveFormulaRow(LONG order, bool up, CString& error)
{
    error.Empty();
    std::vector<CRow> rows;
    if (!Rows(rows))
        return FALSE;
    // The neighbour to change places with; moving the first row up or the last one down fails the
    // range check below and changes nothing.
    const LONG other = up ? order - 1 : order + 1;
    if (order < 0 || other < 0 || order >= static_cast<LONG>(rows.size()) || other >= static_cast<LONG>(rows.size()))
        return FALSE;
    std::swap(rows[static_cast<std::size_t>(order)], rows[static_cast<std::size_t>(other)]);
    return Renumber(rows, {}, error, "移动公式失败！");
}

BOOL GzChangeFormulaItem(LONG order, const char* itemName, CString& error)
{
    error.Empty();
    std::vector<CRow> rows;
    if (!Rows(rows) || order < 0 || order >= static_cast<LONG>(rows.size()))
        return FALSE;
    const CRow& row = rows[static_cast<std::size_t>(order)];
    // Refused without a message, so the caller has nothing to show.
    if (IsGzSystemItem(row.item))
        return FALSE;
    const int item = Style(Fmt("SELECT lItemId FROM GzSetItem WHERE lAccountId=%d AND sName=%s", Set(),
                               CMqCwDB::SQLQuote(itemName).GetString()));
    if (item < 0)
        return FALSE;
    CGzWriteLock lock("GzFormula");
    if (!lock.Held())
        return FALSE;
    // The row keeps its lId and lOrder, so no renumbering is needed.
    CMqCwTrans trans(CMqCwTrans::OnConnection{g_pGzDB->GetCurrentDB()}, "GzFormulaItem");
    trans.Exec(Fmt("UPDATE GzFormula SET lItemId=%d WHERE lAccountId=%d AND lId=%d", item, Set(),
                   static_cast<int>(row.id)));
    if (trans.Commit())
        return TRUE;
    error = "公式失败，原因不明。";
    return FALSE;
}

BOOL GzStoreFormula(LONG order, const char* text, CString& error)
{
    error.Empty();
    // Trimmed before the length and duplicate checks, so both judge exactly the text that would be
    // stored.
    const CString formula = TrimmedText(text);
    if (formula.GetLength() >= 255) {
        error = "无效公式，公式太长!";
        return FALSE;
    }
    std::vector<CRow> rows;
    if (!Rows(rows) || order < 0 || order >= static_cast<LONG>(rows.size()))
        return FALSE;
    const CRow& row = rows[static_cast<std::size_t>(order)];
    // The row itself is skipped, so storing its unchanged text again is allowed. An empty text is
    // compared too: it is refused when another row of the item is empty.
    for (std::size_t k = 0; k < rows.size(); ++k)
        if (static_cast<LONG>(k) != order && rows[k].item == row.item && rows[k].text == formula.GetString()) {
            error = "此工资项已经存在输入的公式!";
            return FALSE;
        }
    if (!formula.IsEmpty()) {
        // The scope must enclose the handler as well: when it ends the error object is emptied,
        // and e->First() would have nothing to give.
        CGzFormulaScope scope;
        double value = 0;
        try {
            EvaluateFormula(formula, &value, TestFormulaName);
        } catch (CFormulaException* e) {
            // CGzFormulaDlg::OnStore recognises this message by its first word "表达式" to choose the
            // message box, so the two must change together.
            error.Format("表达式\"%s\"错误！", e->First().GetString());
            return FALSE;
        }
    }
    CGzWriteLock lock("GzFormula");
    if (!lock.Held())
        return FALSE;
    CMqCwTrans trans(CMqCwTrans::OnConnection{g_pGzDB->GetCurrentDB()}, "GzStoreFormula");
    trans.Exec(Fmt("UPDATE GzFormula SET sFormula=%s WHERE lAccountId=%d AND lId=%d",
                   CMqCwDB::SQLQuote(formula).GetString(), Set(), static_cast<int>(row.id)));
    if (trans.Commit())
        return TRUE;
    error = "公式失败，原因不明。";
    return FALSE;
}

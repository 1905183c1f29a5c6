// The wage item changes over the year connection of g_pGzDB: every
// statement names the wage set itself, so the transaction runs them as
// written.
#include "GzItemOps.h"

#include <algorithm>
#include <cstring>
#include <map>
#include <string>

#include "GzFormula.h"
#include "GzFormulaText.h"
#include "GzGlobals.h"
#include "GzHelpers.h"
#include "MqCwDB.h"
#include "MqCwTrans.h"
#include "GzSqlText.h"

namespace {

using gzsql::Fmt;
using gzsql::Set;

// Null, empty or non-numeric text becomes 0, so a caller cannot tell such a field from a stored
// zero.
LONG ToLong(const char* text) { return static_cast<LONG>(std::atol(text ? text : "0")); }

CString Quote(const char* text) { return CMqCwDB::SQLQuote(text ? text : ""); }

using Rows = std::vector<std::vector<std::string>>;

bool Read(const CString& sql, Rows& out) { return GzReadRows(sql.GetString(), out) != FALSE; }


// The formula rows of the wage set in calculation order: lId, lItemId, sFormula.
bool Formulas(Rows& rows)
{
    return Read(Fmt("SELECT lId, lItemId, sFormula FROM GzFormula WHERE lAccountId=%d ORDER BY lOrder", Set()), rows);
}

// The pointer leads into rows, so rows must stay alive and unchanged while it is used. Null means
// that the item has no formula row.
const std::vector<std::string>* FormulaOf(const Rows& rows, LONG item)
{
    for (const auto& r : rows)
        if (ToLong(r[1].c_str()) == item)
            return &r;
    return nullptr;
}

// The display order rewritten 0 .. n-1 from the list of item ids.
void WriteOrder(CMqCwTrans& trans, const std::vector<LONG>& order)
{
    // Replaces the whole order of the wage set, so the list must be complete: GzReadItems joins
    // over this table, and an item left out would no longer be read. The caller's transaction
    // covers the deletion and the inserts together. The list {5, 3, 9} is stored with orders 0, 1
    // and 2.
    trans.Exec(Fmt("DELETE FROM GzItemOrder WHERE lAccountId=%d", Set()));
    for (std::size_t r = 0; r < order.size(); ++r)
        trans.Exec(Fmt("INSERT INTO GzItemOrder (lAccountId, lId, lItemId, lOrder) VALUES (%d, %d, %d, %d)", Set(),
                       static_cast<int>(r), static_cast<int>(order[r]), static_cast<int>(r)));
}

std::vector<LONG> OrderOf(const std::vector<GzItem>& items)
{
    std::vector<LONG> ids;
    for (const GzItem& i : items)
        ids.push_back(i.lItemId);
    return ids;
}

// The pointer leads into items and holds only while that vector is unchanged.
const GzItem* Find(const std::vector<GzItem>& items, LONG id)
{
    for (const GzItem& i : items)
        if (i.lItemId == id)
            return &i;
    return nullptr;
}

// Only text columns carry the item's length in their type; this is why GzChangeItemLength alters
// the column for style 0 alone.
CString ColumnType(const GzItem& item)
{
    if (item.iStyle == 1)
        return "INTEGER";
    if (item.iStyle == 8)
        return "MONEY";
    return Fmt("VARCHAR(%d)", static_cast<int>(item.lLength));
}

// Commits the change; on failure error holds failure and the engine's text.
bool Store(CMqCwTrans& trans, CString& error, const char* failure)
{
    // The callers do not look at the result of the single Exec calls; the outcome of the whole
    // change is asked for here.
    if (trans.Commit())
        return true;
    error = failure;
    if (!trans.Error().IsEmpty())
        error += "\n" + trans.Error();
    return false;
}

// Cuts a formula at its plus signs and trims the pieces, so "A+B" and "A + B" give the same terms.
std::vector<CString> Terms(const char* formula)
{
    std::vector<int> positions;
    std::vector<CString> pieces, terms;
    SplitByText(formula ? formula : "", "+", positions, pieces);
    for (const CString& p : pieces)
        terms.push_back(TrimmedText(p.GetString()));
    return terms;
}

}  // namespace

// Joins the remaining terms again with " + ". Whole terms are compared, so taking out "A" leaves a
// term "AB" alone, and every occurrence goes: "A+B+A" without "A" becomes "B". Taking out the only
// term gives an empty formula.
CString GzFormulaWithoutTerm(const char* formula, const char* name)
{
    CString out;
    for (const CString& t : Terms(formula))
        if (t != (name ? name : "")) {
            if (!out.IsEmpty())
                out += " + ";
            out += t;
        }
    return out;
}

// A formula that already has the term comes back unchanged, spacing included, so adding twice does
// not count an item twice. Otherwise "A+B" with "C" becomes "A + B + C".
CString GzFormulaWithTerm(const char* formula, const char* name)
{
    for (const CString& t : Terms(formula))
        if (t == (name ? name : ""))
            return formula;
    CString out;
    // Empty pieces are dropped, so an empty formula yields the name alone without a leading plus.
    for (const CString& t : Terms(formula))
        if (!t.IsEmpty())
            out += (out.IsEmpty() ? "" : " + ") + t;
    return out + (out.IsEmpty() ? "" : " + ") + (name ? name : "");
}

// Reads the items in display order. An item comes back only if it has both its own row and an
// order row in this wage set.
BOOL GzReadItems(std::vector<GzItem>& items)
{
    items.clear();
    Rows rows;
    if (!Read(Fmt("SELECT i.lItemId, i.sName, i.iStyle, i.lLength, i.iProp FROM GzItemOrder o, GzSetItem i WHERE "
                  "o.lAccountId=%d AND i.lAccountId=%d AND i.lItemId=o.lItemId ORDER BY o.lOrder",
                  Set(), Set()),
              rows))
        return FALSE;
    // The fields are taken by position, so the column list of the query and these indexes must
    // change together.
    for (const auto& r : rows)
        items.push_back({ToLong(r[0].c_str()), r[1].c_str(), static_cast<int>(ToLong(r[2].c_str())),
                         ToLong(r[3].c_str()), static_cast<int>(ToLong(r[4].c_str()))});
    return TRUE;
}

// Returns the message to show, or an empty string when the name may be used. selfId is the item
// being renamed; a new item passes -1. Surrounding spaces are trimmed for the check only, so
// callers must store the trimmed name themselves.
CString GzCheckItemName(const char* name, LONG selfId)
{
    const CString n = TrimmedText(name);
    if (n.IsEmpty())
        return "你必须设置工资项名称!";
    // The length counts bytes, so a Chinese character uses up more than one of the 20.
    if (n.GetLength() > 20)
        return "工资项目长度不能超过20位!";
    if (IsNumberText(n.GetString()))
        return "工资项目不能是数据!";
    if (n == "部门" || n == "人员类别")
        return Fmt("工资项名称不能是%s", n.GetString());
    Rows rows;
    // A failed read is answered like a clash: a name that could not be checked is refused.
    if (!Read(Fmt("SELECT lId FROM GzPsnAssProp WHERE lAccountId=%d AND sMsgName=%s", Set(), Quote(n).GetString()),
              rows) ||
        !rows.empty())
        return "此工资项名称和附加信息名称重复，请换一个!";
    if (!Read(Fmt("SELECT lItemId FROM GzSetItem WHERE lAccountId=%d AND sName=%s", Set(), Quote(n).GetString()),
              rows))
        return "本项目名称已存在，请重新命名!";
    // The item's own row is no clash, so a rename to the same name passes; with -1 any row found
    // refuses the name.
    for (const auto& r : rows)
        if (ToLong(r[0].c_str()) != selfId)
            return "本项目名称已存在，请重新命名!";
    return "";
}

// Everything that can refuse the item is checked before the lock is taken. Then one transaction
// adds the column, the item row, the new display order and the term in the total, so that they
// appear together or not at all. A refused lock returns FALSE with an empty error.
BOOL GzCreateItem(const GzItem& in, int position, LONG& newId, CString& error)
{
    error.Empty();
    GzItem item = in;
    item.sName = TrimmedText(in.sName);
    if (!(error = GzCheckItemName(item.sName, -1)).IsEmpty())
        return FALSE;
    // The greatest length for each style; a style not listed here is refused with the same message
    // as a bad length.
    static const struct
    {
        int style;
        LONG maxLength;
    } kLimits[] = {{0, 50}, {1, 9}, {8, 10}};
    const auto limit = std::find_if(std::begin(kLimits), std::end(kLimits), [&](const auto& l) { return l.style == item.iStyle; });
    if (limit == std::end(kLimits) || item.lLength < 1 || item.lLength > limit->maxLength) {
        error = "你必须设置工资项长度!";
        return FALSE;
    }
    // Properties 0 and 1 make the item a term of a total, which only style 8, the money column,
    // may be.
    if (item.iProp != 2 && item.iStyle != 8) {
        error = "设置结果无效!";
        return FALSE;
    }
    std::vector<GzItem> items;
    Rows formulas;
    LONG greatest = -1;
    if (!GzReadItems(items) || !Formulas(formulas) || g_pGzDB->GetMaxId("GzSetItem", greatest) != 0) {
        error = "读取工资项目失败！";
        return FALSE;
    }
    // The id also names the data column: with a greatest id of 57 and a lower first user id, the
    // item becomes 58 and its column F_58. Item rows store the same number in lId and lItemId, so
    // the greatest lId serves for both.
    const LONG id = std::max<LONG>(kGzFirstUserItem, greatest + 1);
    // The total that takes the new term must be there before anything is made.
    const LONG total = item.iProp == 0 ? 10 : item.iProp == 1 ? 11
                                                              : 0;
    // Stays null for an item outside both totals, and the formula step below is then skipped. It
    // points into formulas, which must not change before that step.
    const std::vector<std::string>* totalRow = total ? FormulaOf(formulas, total) : nullptr;
    if (total && !totalRow) {
        error.Format("工资项%d没有公式，不能增加此项目！", static_cast<int>(total));
        return FALSE;
    }
    CGzWriteLock lock(g_strDataTable + " GzSetItem GzItemOrder GzFormula");
    if (!lock.Held())
        return FALSE;
    CMqCwTrans trans(CMqCwTrans::OnConnection{g_pGzDB->GetCurrentDB()}, "GzCreateItem");
    trans.Exec(Fmt("ALTER TABLE %s ADD F_%d %s NULL", g_strDataTable.GetString(), static_cast<int>(id),
                   ColumnType(item).GetString()));
    // The new column starts as NULL. Numeric items are set to 0 in the rows of the current month
    // of this wage set; text items stay NULL.
    if (item.iStyle != 0)
        trans.Exec(Fmt("UPDATE %s SET F_%d=0 WHERE iMonth=%d AND lAccountId=%d", g_strDataTable.GetString(),
                       static_cast<int>(id), g_nMonth, Set()));
    trans.Exec(Fmt("INSERT INTO GzSetItem (lAccountId, lId, lItemId, sName, iStyle, lLength, iProp) VALUES (%d, %d, "
                   "%d, %s, %d, %d, %d)",
                   Set(), static_cast<int>(id), static_cast<int>(id), Quote(item.sName).GetString(), item.iStyle,
                   static_cast<int>(item.lLength), item.iProp));
    std::vector<LONG> order = OrderOf(items);
    // The position is clamped to the list: with five items, -3 inserts at the front and 99 at the
    // end, while 2 puts the new item before the third.
    order.insert(order.begin() + std::clamp<std::ptrdiff_t>(position, 0, static_cast<std::ptrdiff_t>(order.size())), id);
    WriteOrder(trans, order);
    if (totalRow) {
        const CString stored = (*totalRow)[2].c_str();
        // An empty total takes the name alone, since a leading plus would leave an empty first
        // term.
        const CString formula = stored.IsEmpty() ? item.sName : stored + "+" + item.sName;
        trans.Exec(Fmt("UPDATE GzFormula SET sFormula=%s WHERE lAccountId=%d AND lId=%s", Quote(formula).GetString(),
                       Set(), (*totalRow)[0].c_str()));
    }
    if (!Store(trans, error, "增加工资项目失败！"))
        return FALSE;
    // The caller learns the id only when the item is really stored.
    newId = id;
    return TRUE;
}

// Refuses system items, items of a set with earlier months and items named in other formulas, then
// removes all traces in one transaction. error is empty when a read fails, a needed row is missing
// or the lock is refused.
BOOL GzDeleteItem(LONG itemId, CString& error)
{
    error.Empty();
    if (IsGzSystemItem(itemId)) {
        error = "系统固定设置，不得删除!";
        return FALSE;
    }
    std::vector<GzItem> items;
    Rows formulas, used;
    if (!GzReadItems(items) || !Formulas(formulas))
        return FALSE;
    const GzItem* item = Find(items, itemId);
    const std::vector<std::string>*gross = FormulaOf(formulas, 10), *deductions = FormulaOf(formulas, 11);
    if (!item || !gross || !deductions)
        return FALSE;
    // Counts the rows of earlier months in this wage set without looking at the item's own column,
    // so any such row blocks the deletion.
    if (!Read(Fmt("SELECT COUNT(*) FROM %s WHERE iMonth<%d AND lAccountId=%d", g_strDataTable.GetString(), g_nMonth,
                  Set()),
              used))
        return FALSE;
    if (!used.empty() && ToLong(used[0][0].c_str()) > 0) {
        error = "本项目名称正在使用，不能删除!";
        return FALSE;
    }
    // Another formula naming it would fail once the column is gone.
    for (const auto& f : formulas) {
        const LONG owner = ToLong(f[1].c_str());
        // The totals 10 and 11 may name the item because their formulas are rewritten below, and
        // the item's own formula is deleted with it.
        if (owner != 10 && owner != 11 && owner != itemId && FormulaUsesName(f[2].c_str(), item->sName)) {
            error = "本项目正在公式中使用，不能删除!";
            return FALSE;
        }
    }
    const CString name = item->sName;
    CGzWriteLock lock(g_strDataTable + " GzSetItem GzItemOrder GzFormula");
    if (!lock.Held())
        return FALSE;
    CMqCwTrans trans(CMqCwTrans::OnConnection{g_pGzDB->GetCurrentDB()}, "GzDeleteItem");
    trans.Exec(Fmt("ALTER TABLE %s DROP COLUMN F_%d", g_strDataTable.GetString(), static_cast<int>(itemId)));
    trans.Exec(Fmt("DELETE FROM GzSetItem WHERE lItemId=%d AND lAccountId=%d", static_cast<int>(itemId), Set()));
    std::vector<LONG> order = OrderOf(items);
    order.erase(std::remove(order.begin(), order.end(), itemId), order.end());
    WriteOrder(trans, order);
    // Both totals are rewritten whatever the item's property is; one without the term keeps its
    // terms and at most changes its spacing.
    for (const auto* total : {gross, deductions})
        trans.Exec(Fmt("UPDATE GzFormula SET sFormula=%s WHERE lAccountId=%d AND lId=%s",
                       Quote(GzFormulaWithoutTerm((*total)[2].c_str(), name)).GetString(), Set(), (*total)[0].c_str()));
    trans.Exec(Fmt("DELETE FROM GzFormula WHERE lItemId=%d AND lAccountId=%d", static_cast<int>(itemId), Set()));
    // Closes the gap in the calculation order. formulas was read sorted by lOrder, before the
    // deletion, so the item's own row is skipped and the rest keep their sequence: of orders 0 to
    // 3 with the second deleted, the others get 0, 1 and 2.
    int k = 0;
    for (const auto& f : formulas)
        if (ToLong(f[1].c_str()) != itemId)
            trans.Exec(Fmt("UPDATE GzFormula SET lOrder=%d WHERE lAccountId=%d AND lId=%s", k++, Set(), f[0].c_str()));
    return Store(trans, error, "数据操作错误：") ? TRUE : FALSE;
}

BOOL GzMoveItem(LONG itemId, bool up, CString& error)
{
    error.Empty();
    std::vector<GzItem> items;
    if (!GzReadItems(items))
        return FALSE;
    std::vector<LONG> order = OrderOf(items);
    const auto at = std::find(order.begin(), order.end(), itemId);
    // An unknown item, the first moved up or the last moved down returns FALSE without a message.
    // The test also keeps the neighbour used in the swap inside the list.
    if (at == order.end() || (up && at == order.begin()) || (!up && at + 1 == order.end()))
        return FALSE;
    // Changes places with one neighbour: {3, 7, 9} with 7 moved up becomes {7, 3, 9}.
    std::iter_swap(at, up ? at - 1 : at + 1);
    CGzWriteLock lock("GzItemOrder");
    if (!lock.Held())
        return FALSE;
    CMqCwTrans trans(CMqCwTrans::OnConnection{g_pGzDB->GetCurrentDB()}, "GzMoveItem");
    WriteOrder(trans, order);
    return Store(trans, error, "移动工资项目失败！") ? TRUE : FALSE;
}

BOOL GzChangeItemLength(LONG itemId, LONG length, CString& error)
{
    error.Empty();
    std::vector<GzItem> items;
    if (!GzReadItems(items))
        return FALSE;
    const GzItem* item = Find(items, itemId);
    if (!item)
        return FALSE;
    // The same limits as in GzCreateItem: 50 for text, 9 for style 1, 10 for the rest.
    const LONG limit = item->iStyle == 0 ? 50 : item->iStyle == 1 ? 9
                                                                  : 10;
    if (length < 1 || length > limit) {
        error = "你必须设置工资项长度!";
        return FALSE;
    }
    CGzWriteLock lock(g_strDataTable + " GzSetItem");
    if (!lock.Held())
        return FALSE;
    CMqCwTrans trans(CMqCwTrans::OnConnection{g_pGzDB->GetCurrentDB()}, "GzItemLength");
    // Integer and money columns do not depend on the length, so for them only the item row
    // changes. Shortening a text column fails in the engine when longer data is stored, which the
    // message of Store speaks of.
    if (item->iStyle == 0)
        trans.Exec(Fmt("ALTER TABLE %s ALTER COLUMN F_%d VARCHAR(%d)", g_strDataTable.GetString(),
                       static_cast<int>(itemId), static_cast<int>(length)));
    trans.Exec(Fmt("UPDATE GzSetItem SET lLength=%d WHERE lItemId=%d AND lAccountId=%d", static_cast<int>(length),
                   static_cast<int>(itemId), Set()));
    return Store(trans, error, "工资项长度不能修改，可能已有更长的数据！") ? TRUE : FALSE;
}

BOOL GzChangeItemProperty(LONG itemId, int prop, CString& error)
{
    error.Empty();
    std::vector<GzItem> items;
    Rows formulas;
    if (!GzReadItems(items) || !Formulas(formulas))
        return FALSE;
    const GzItem* item = Find(items, itemId);
    if (!item)
        return FALSE;
    if (IsGzSystemItem(itemId)) {
        error = "系统固定工资项，不可改变!";
        return FALSE;
    }
    if (prop != 2 && item->iStyle != 8) {
        error = "设置结果无效!";
        return FALSE;
    }
    // Both total rows must exist, since a change of property takes the term out of one and puts it
    // into the other.
    const std::vector<std::string>*gross = FormulaOf(formulas, 10), *deductions = FormulaOf(formulas, 11);
    if (!gross || !deductions)
        return FALSE;
    CGzWriteLock lock("GzSetItem GzFormula");
    if (!lock.Held())
        return FALSE;
    CMqCwTrans trans(CMqCwTrans::OnConnection{g_pGzDB->GetCurrentDB()}, "GzItemProperty");
    // Property 0 puts the name into formula 10 and takes it out of 11; property 1 does the
    // reverse. Setting the same property again leaves one term, because GzFormulaWithTerm does not
    // add a name already there.
    if (prop == 0 || prop == 1) {
        const auto* into = prop == 0 ? gross : deductions;
        const auto* from = prop == 0 ? deductions : gross;
        trans.Exec(Fmt("UPDATE GzFormula SET sFormula=%s WHERE lAccountId=%d AND lId=%s",
                       Quote(GzFormulaWithTerm((*into)[2].c_str(), item->sName)).GetString(), Set(), (*into)[0].c_str()));
        trans.Exec(Fmt("UPDATE GzFormula SET sFormula=%s WHERE lAccountId=%d AND lId=%s",
                       Quote(GzFormulaWithoutTerm((*from)[2].c_str(), item->sName)).GetString(), Set(),
                       (*from)[0].c_str()));
    }
    trans.Exec(Fmt("UPDATE GzSetItem SET iProp=%d WHERE lItemId=%d AND lAccountId=%d", prop, static_cast<int>(itemId),
                   Set()));
    return Store(trans, error, "修改工资项性质失败！") ? TRUE : FALSE;
}

// Formulas refer to items by name, so the new name must reach the item row and the formulas in the
// same transaction.
BOOL GzRenameItem(LONG itemId, const char* newName, CString& error)
{
    error.Empty();
    if (IsGzSystemItem(itemId)) {
        error = "系统固定设置，不得改动!";
        return FALSE;
    }
    const CString name = TrimmedText(newName);
    if (!(error = GzCheckItemName(name, itemId)).IsEmpty())
        return FALSE;
    std::vector<GzItem> items;
    Rows formulas;
    if (!GzReadItems(items) || !Formulas(formulas))
        return FALSE;
    const GzItem* item = Find(items, itemId);
    if (!item)
        return FALSE;
    // The data table is not locked: its column is named after the item id and does not change with
    // the name.
    CGzWriteLock lock("GzSetItem GzFormula");
    if (!lock.Held())
        return FALSE;
    CMqCwTrans trans(CMqCwTrans::OnConnection{g_pGzDB->GetCurrentDB()}, "GzRenameItem");
    trans.Exec(Fmt("UPDATE GzSetItem SET sName=%s WHERE lItemId=%d AND lAccountId=%d", Quote(name).GetString(),
                   static_cast<int>(itemId), Set()));
    // items was read before the update, so item->sName is still the old name to look for. Only
    // formulas in which something was replaced are written back.
    for (const auto& f : formulas) {
        int count = 0;
        const CString text = ReplaceFormulaName(f[2].c_str(), item->sName, name, &count);
        if (count > 0)
            trans.Exec(Fmt("UPDATE GzFormula SET sFormula=%s WHERE lAccountId=%d AND lId=%s", Quote(text).GetString(),
                           Set(), f[0].c_str()));
    }
    return Store(trans, error, "工资项重命名失败！") ? TRUE : FALSE;
}

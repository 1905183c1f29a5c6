// The wage calculation over a copy of the month: what it reads once, the
// names answered from that copy, each person's values written in one
// transaction, the month's flags only after every person is stored.
#include "GzCalc.h"

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <map>
#include <memory>
#include <mutex>
#include <optional>
#include <string>
#include <vector>

#include "Controls.h"
#include "GzCalcWritesInt.h"
#include "GzDialog.h"
#include "GzFormula.h"
#include "GzFormulaText.h"
#include "GzGlobals.h"
#include "GzHelpers.h"
#include "GzRights.h"
#include "MqCwDB.h"
#include "MqCwTrans.h"
#include "MxCodePage.h"
#include "MxCommCtrl.h"
#include "MxLibrary.h"
#include "MxMessageBox.h"
#include "OleDateTime.h"
#include "UiResource.h"
#include "MxMoney.h"

LONG g_lCalcPersonId = -1;

mx::CMoney GzMoney(double value)
{
    // Through the six-decimal form the formulas write: micro-units first,
    // then to the cent half away from zero in integers.
    return mx::CMoney::ToCent(static_cast<std::int64_t>(std::llround(value * 1e6)), std::int64_t(1000000));
}

long long MoneyCents(double value) { return GzMoney(value).Cents(); }

CString CentsText(long long cents) { return CString(mx::CMoney::FromCents(cents).Text().c_str()); }

mx::CMoney CutToUnit(mx::CMoney pay, const GzRoundUnit& unit)
{
    const std::int64_t u = unit.unit.Units();
    return mx::CMoney::FromUnits(pay.Units() / u * u);  // integer division cuts toward zero
}

long long CutToUnit(long long cents, LONG unitCode)
{
    const GzRoundUnit* unit = GzRoundUnitOf(unitCode);
    return unit ? CutToUnit(mx::CMoney::FromCents(cents), *unit).Cents() : cents;
}

namespace {

// Money as the data row's and the tax row's cells hold it.
std::string MoneyCell(mx::CMoney m) { return m.Text(); }

}  // namespace

CString FormatCurrencyText(CURRENCY value) { return COleCurrency(value).Format(); }

BOOL ParseCurrencyText(const char* text, CURRENCY* out)
{
    COleCurrency c;
    if (!out || !text || !*text || !c.ParseCurrency(text))
        return FALSE;
    *out = c.m_cur;
    return TRUE;
}

BOOL ParseDateText(const char* text, DATE* out)
{
    COleDateTime d;
    if (!out || !text || !*text || !d.ParseDateTime(text))
        return FALSE;
    *out = d.m_dt;
    return TRUE;
}

namespace {

// A stored amount to the cent.
mx::CMoney CurrencyMoney(const CURRENCY& c) { return mx::CMoney::Of(c).ToCent(); }

LONG ToLong(const char* text) { return static_cast<LONG>(std::atol(text ? text : "0")); }

void Box(const char* text) { AfxMessageBox(text, MB_OK | MB_ICONINFORMATION); }

// Rows of a text query: false when it failed.
bool Rows(const CString& sql, std::vector<std::vector<std::optional<std::string>>>& out)
{
    out.clear();
    char** cells = nullptr;
    int cols = 0, rows = 0;
    if (g_pGzDB->GzGetData(sql.GetString(), cells, cols, rows) != 0)
        return false;
    CMqGzDBRelease release(g_pGzDB, cells, cols, rows);
    for (int r = 0; r < rows; ++r) {
        std::vector<std::optional<std::string>> row;
        for (int c = 0; c < cols; ++c) {
            const char* cell = cells[r * cols + c];
            row.push_back(cell ? std::optional<std::string>(cell) : std::nullopt);
        }
        out.push_back(std::move(row));
    }
    return true;
}

// Calls row(cells, cols) for each row of a text query, the cells as the
// query's block holds them (nullptr for NULL): false when it failed.
template <class F>
bool EachRow(const CString& sql, F&& row)
{
    char** cells = nullptr;
    int cols = 0, rows = 0;
    if (g_pGzDB->GzGetData(sql.GetString(), cells, cols, rows) != 0)
        return false;
    CMqGzDBRelease release(g_pGzDB, cells, cols, rows);
    for (int r = 0; r < rows; ++r)
        row(const_cast<const char* const*>(cells + static_cast<std::size_t>(r) * static_cast<std::size_t>(cols)), cols);
    return true;
}

template <class R>
struct CTyped
{
    R** rows = nullptr;
    LONG count = 0;
    ~CTyped() { g_pGzDB->GzReleaseBuffer(rows); }
};

struct Bracket
{
    mx::CMoney min, max;
    bool open = false;
    double rate = 0;  // percent
    mx::CMoney quick;
};

// A person's item values (F_<id> as read or as computed) by item id, in a
// vector kept in id order: a month holds some ten thousand persons of some
// tens of items each.
class CItemValues
{
public:
    using Value = std::optional<std::string>;
    // The value of item id; nullptr when the person has none.
    const Value* Find(LONG id) const
    {
        const auto it = Lower(id);
        return it != m_values.end() && it->first == id ? &it->second : nullptr;
    }
    Value& operator[](LONG id)
    {
        auto it = Lower(id);
        if (it == m_values.end() || it->first != id)
            it = m_values.emplace(it, id, std::nullopt);
        return it->second;
    }
    void Reserve(std::size_t n) { m_values.reserve(n); }

private:
    std::vector<std::pair<LONG, Value>>::iterator Lower(LONG id)
    {
        return std::lower_bound(m_values.begin(), m_values.end(), id,
                                [](const std::pair<LONG, Value>& e, LONG k) { return e.first < k; });
    }
    std::vector<std::pair<LONG, Value>>::const_iterator Lower(LONG id) const
    {
        return std::lower_bound(m_values.begin(), m_values.end(), id,
                                [](const std::pair<LONG, Value>& e, LONG k) { return e.first < k; });
    }
    std::vector<std::pair<LONG, Value>> m_values;
};

struct PersonCopy
{
    LONG deptId = 0, typeId = 0;
    CItemValues items;
    bool hasInfo = false;
    std::map<LONG, std::optional<std::string>> info;  // M_<id>
    bool hasPerson = false;
    BOOL bTax = FALSE, bCountry = FALSE, bStop = FALSE;
    std::vector<LONG> sds;  // lId of the person's GzSds rows of the month
};

struct ItemName
{
    LONG id;
    int style;
};

// What a calculation reads once: the wage set's rules and the month's rows
// (of one person, or all of them).
class CCalcMonth
{
public:
    // false when a read failed; refusal holds a text to show for a month
    // that cannot be calculated.
    bool Load(const _GzAccountInfo& set, LONG onlyPerson, char** formulas, int formulaCount,
              _GzSdsItemInfo** taxItems, double rate, CString& refusal);
    // The department of the copy with those above it, bracketed.
    std::optional<std::string> DeptChain(LONG deptId);

    _GzAccountInfo set{};
    struct Formula
    {
        LONG item;
        std::string text;
    };
    std::vector<Formula> formulas;
    bool haveTax = false, taxHasFormula = false;
    _GzSdsItemInfo tax{};
    std::vector<Bracket> brackets;
    double rate = 1;
    bool foreign = false;
    std::map<LONG, std::pair<std::string, std::string>> depts;  // lDeptId: code, name
    std::map<std::string, std::string> deptNames;               // code: name
    std::map<LONG, std::optional<std::string>> chains;
    std::map<LONG, std::string> types;
    std::map<std::string, std::pair<LONG, LONG>> fields;  // name: lId, iMsgStyle
    std::map<std::string, ItemName> items;
    std::vector<LONG> persons;
    std::map<LONG, PersonCopy> rows;
    LONG nextSdsId = 0;
    bool negativeShown = false;
};

bool CCalcMonth::Load(const _GzAccountInfo& a, LONG onlyPerson, char** formulaCells, int formulaCount,
                      _GzSdsItemInfo** taxItems, double givenRate, CString& refusal)
{
    set = a;
    foreign = IsForeignMoneyType(a.sMoneyType) != FALSE;
    CString sql;
    std::vector<std::vector<std::optional<std::string>>> cells;
    if (formulaCells) {
        for (int i = 0; i < formulaCount; ++i)
            formulas.push_back({ToLong(formulaCells[2 * i] ? formulaCells[2 * i] : "0"),
                                formulaCells[2 * i + 1] ? formulaCells[2 * i + 1] : ""});
    } else {
        sql.Format("SELECT lItemId,sFormula From GzFormula Where lAccountId=%d Order by lOrder", static_cast<int>(a.lId));
        std::vector<std::vector<std::string>> rows;
        if (!GzReadRows(sql.GetString(), rows))
            return false;
        for (const auto& r : rows)
            formulas.push_back({ToLong(r[0].c_str()), r[1]});
    }
    if (taxItems) {
        tax = *taxItems[0];
        haveTax = true;
    } else {
        CTyped<_GzSdsItemInfo> t;
        if (g_pGzDB->GzSdsItem_GetInfo("ORDER by lId", t.rows, t.count) != 0)
            return false;
        if ((haveTax = t.count > 0))
            tax = *t.rows[0];
    }
    for (const Formula& f : formulas)
        taxHasFormula = taxHasFormula || (haveTax && f.item == tax.lItemId);

    CString month;
    month.Format("iMonth=%d", g_nMonth);
    {
        CTyped<_GzMonthStatusInfo> m;
        if (g_pGzDB->GzMonthStatus_GetInfo(month, m.rows, m.count) != 0)
            return false;
        const bool rateSet = m.count > 0 && std::isfinite(m.rows[0]->dbRate) && m.rows[0]->dbRate != 0;
        if (m.count == 0 || (foreign && !rateSet && givenRate <= 0)) {
            refusal = "本月汇率未设置，不能计算！";
            return false;
        }
        rate = givenRate > 0 ? givenRate : (rateSet ? m.rows[0]->dbRate : 1);
    }
    // The brackets in their order; a NULL upper bound is the open top one.
    if (!Rows("SELECT mMinLevel, mMaxLevel, fRate, mSSKCS FROM GzSdsSlb ORDER BY lId", cells))
        return false;
    for (const auto& r : cells)
        brackets.push_back({GzMoney(ReadNumberText(r[0].value_or("0").c_str())),
                            GzMoney(ReadNumberText(r[1].value_or("0").c_str())), !r[1],
                            ReadNumberText(r[2].value_or("0").c_str()),
                            GzMoney(ReadNumberText(r[3].value_or("0").c_str()))});
    {
        CTyped<_GzDept> d;
        if (g_pGzDB->GzDept_GetInfo("", d.rows, d.count) != 0)
            return false;
        for (LONG i = 0; i < d.count; ++i) {
            depts[d.rows[i]->lDeptId] = {d.rows[i]->sDeptId, d.rows[i]->sDeptName};
            deptNames[d.rows[i]->sDeptId] = d.rows[i]->sDeptName;
        }
    }
    {
        CTyped<_GzPersonTypeInfo> t;
        if (g_pGzDB->GzPersonType_GetInfo("", t.rows, t.count) != 0)
            return false;
        for (LONG i = 0; i < t.count; ++i)
            types[t.rows[i]->lTypeId] = t.rows[i]->sType;
    }
    {
        CTyped<_GzPsnAssProp> p;
        if (g_pGzDB->GzPsnAssProp_GetInfo("", p.rows, p.count) != 0)
            return false;
        for (LONG i = 0; i < p.count; ++i)
            fields.emplace(p.rows[i]->sMsgName, std::make_pair(p.rows[i]->lId, p.rows[i]->iMsgStyle));
    }
    std::vector<LONG> itemIds;
    {
        CTyped<_GzSetItemInfo> s;
        if (g_pGzDB->GzSetItem_GetInfo("", s.rows, s.count) != 0)
            return false;
        for (LONG i = 0; i < s.count; ++i) {
            items.emplace(s.rows[i]->sName, ItemName{s.rows[i]->lItemId, s.rows[i]->iStyle});
            itemIds.push_back(s.rows[i]->lItemId);
        }
    }

    // The month's rows: the data rows, the information rows, the persons
    // and who has a tax row.
    CString who;
    if (onlyPerson >= 0)
        who.Format(" AND lPersonId=%d", static_cast<int>(onlyPerson));
    std::string columns = "lPersonId, lDeptId, lTypeId";
    for (const LONG id : itemIds)
        columns += ", F_" + std::to_string(id);
    sql.Format("SELECT %s FROM %s WHERE iMonth=%d%s ORDER BY lPersonId", columns.c_str(), g_strDataTable.GetString(),
               g_nMonth, who.GetString());
    // The items in id order, so that each person's values are appended.
    std::vector<std::size_t> byId(itemIds.size());
    for (std::size_t k = 0; k < byId.size(); ++k)
        byId[k] = k;
    std::stable_sort(byId.begin(), byId.end(), [&itemIds](std::size_t a, std::size_t b) { return itemIds[a] < itemIds[b]; });
    bool shaped = true;
    const bool read = EachRow(sql, [&](const char* const* r, int cols) {
        if (static_cast<std::size_t>(cols) < 3 + itemIds.size()) {
            shaped = false;
            return;
        }
        const LONG id = ToLong(r[0] ? r[0] : "0");
        persons.push_back(id);
        PersonCopy& p = rows[id];
        p.deptId = ToLong(r[1] ? r[1] : "0");
        p.typeId = ToLong(r[2] ? r[2] : "0");
        p.items.Reserve(itemIds.size());
        for (const std::size_t k : byId)
            p.items[itemIds[k]] = r[3 + k] ? std::optional<std::string>(r[3 + k]) : std::nullopt;
    });
    if (!read || !shaped)
        return false;
    if (!fields.empty()) {
        std::string infoColumns = "lPersonId";
        for (const auto& [name, f] : fields)
            infoColumns += ", M_" + std::to_string(f.first);
        sql.Format("SELECT %s FROM GzPsnAssMsg WHERE iMonth=%d%s", infoColumns.c_str(), g_nMonth, who.GetString());
        if (!Rows(sql, cells))
            return false;
        for (const auto& r : cells) {
            auto it = rows.find(ToLong(r[0].value_or("0").c_str()));
            if (it == rows.end())
                continue;
            it->second.hasInfo = true;
            std::size_t k = 1;
            for (const auto& [name, f] : fields)
                it->second.info[f.first] = r[k++];
        }
    }
    {
        CTyped<_GzPerson> p;
        CString where;
        if (onlyPerson >= 0)
            where.Format("lPersonId=%d", static_cast<int>(onlyPerson));
        if (g_pGzDB->GzPerson_GetInfo(where, p.rows, p.count) != 0)
            return false;
        for (LONG i = 0; i < p.count; ++i) {
            auto it = rows.find(p.rows[i]->lPersonId);
            if (it == rows.end())
                continue;
            it->second.hasPerson = true;
            it->second.bTax = p.rows[i]->bTax;
            it->second.bCountry = p.rows[i]->bCountry;
            it->second.bStop = p.rows[i]->bStop;
        }
    }
    sql.Format("SELECT lPersonId, lId FROM GzSds WHERE iMonth=%d%s", g_nMonth, who.GetString());
    if (!Rows(sql, cells))
        return false;
    for (const auto& r : cells) {
        auto it = rows.find(ToLong(r[0].value_or("0").c_str()));
        if (it != rows.end())
            it->second.sds.push_back(ToLong(r[1].value_or("0").c_str()));
    }
    LONG maxId = -1;
    if (g_pGzDB->GetMaxId("GzSds", maxId) != 0)
        return false;
    nextSdsId = maxId + 1;
    return true;
}

std::optional<std::string> CCalcMonth::DeptChain(LONG deptId)
{
    if (const auto it = chains.find(deptId); it != chains.end())
        return it->second;
    std::optional<std::string> chain;
    if (const auto d = depts.find(deptId); d != depts.end()) {
        chain = "[" + d->second.second + "]";
        std::string code = d->second.first, parent;
        while (ParentDeptCode(code.c_str(), set.lDeptOrder, parent) == 1) {
            const auto p = deptNames.find(parent);
            if (p == deptNames.end())
                break;
            *chain += ",[" + p->second + "]";
            code = parent;
        }
    }
    chains[deptId] = chain;
    return chain;
}

// The copy the resolver answers from while a person is calculated.
CCalcMonth* g_pCalc = nullptr;

struct CCalcBinding
{
    explicit CCalcBinding(CCalcMonth* c) : m_before(g_pCalc) { g_pCalc = c; }
    ~CCalcBinding() { g_pCalc = m_before; }
    CCalcBinding(const CCalcBinding&) = delete;
    CCalcBinding& operator=(const CCalcBinding&) = delete;
    CCalcMonth* m_before;
};

int Resolve(CCalcMonth& c, const PersonCopy& p, const std::string& name, CString& value)
{
    if (name == "部门") {
        const std::optional<std::string> chain = c.DeptChain(p.deptId);
        if (!chain)
            return -1;
        value = chain->c_str();
        return 1;
    }
    if (name == "人员类别") {
        const auto t = c.types.find(p.typeId);
        if (t == c.types.end())
            return -1;
        value = ("[" + t->second + "]").c_str();
        return 1;
    }
    if (const auto f = c.fields.find(name); f != c.fields.end()) {
        std::optional<std::string> text;
        if (p.hasInfo)
            if (const auto v = p.info.find(f->second.first); v != p.info.end())
                text = v->second;
        // Style 3 is a number field.
        if (f->second.second == 3) {
            value += text.value_or("0").c_str();
            return 0;
        }
        value = ("[" + text.value_or("") + "]").c_str();
        return 1;
    }
    const auto item = c.items.find(name);
    if (item == c.items.end())
        return -1;
    const auto* v = p.items.Find(item->second.id);
    const std::string text = v ? v->value_or("") : std::string();
    switch (item->second.style) {
    case 8:
        value = text.empty() ? "0" : text.c_str();
        return 0;
    case 1:
        value = text.c_str();
        return 0;
    case 0:
        value = ("[" + text + "]").c_str();
        return 1;
    default:
        return -1;
    }
}

using gzcalc::CRowWrites;
using gzcalc::CSdsWrites;

// What every statement of the calculation shares.
gzcalc::CalcConstants Constants(const CCalcMonth& c)
{
    gzcalc::CalcConstants k;
    k.dataTable = g_strDataTable;
    k.month = g_nMonth;
    k.wageSet = g_lWageSetId;
    k.article = CMqCwDB::SQLQuote(c.tax.sArticle);
    k.money = CMqCwDB::SQLQuote(c.set.sMoneyType);
    k.rate = c.rate;
    return k;
}

void DeleteSds(PersonCopy& p, CSdsWrites& sds)
{
    for (const LONG id : p.sds)
        sds.Delete(id);
    p.sds.clear();
}

// Sets an item of the person's copy and of the writes (nothing: NULL).
void SetItem(PersonCopy& p, CRowWrites& writes, LONG item, std::optional<mx::CMoney> m)
{
    writes.Set(item, m);
    p.items[item] = m ? std::optional<std::string>(MoneyCell(*m)) : std::nullopt;
}

// The tax of the person's taxable item value v: the tax row statements and
// the tax item. false when the person has no row.
bool TaxStep(CCalcMonth& c, LONG person, PersonCopy& p, mx::CMoney v, CRowWrites& writes, CSdsWrites& sds,
             WageValueNotify notify)
{
    if (!p.hasPerson)
        return false;
    if (!p.bTax || !c.set.bKous) {
        DeleteSds(p, sds);
        SetItem(p, writes, kGzItemTax, std::nullopt);
        return true;
    }
    const mx::CMoney d = CurrencyMoney(c.tax.mOutlay) + (p.bCountry ? mx::CMoney() : CurrencyMoney(c.tax.mOutPluslay));
    const mx::CMoney b = c.foreign ? GzMoney(v.ToDouble() * c.rate) : v;
    const mx::CMoney t = b - d;
    // The return's taxable income is never below nothing: an income under
    // the deduction is taxed 0 and counts 0 in the return's total.
    const mx::CMoney taxable = std::max(t, mx::CMoney());
    mx::CMoney tax, quick;
    double rate = 0;
    for (const Bracket& k : c.brackets)
        if (k.min < t && (k.open || k.max >= t)) {
            rate = k.rate;
            quick = k.quick;
            tax = mx::CMoney::ToCent(rate * t.ToDouble() / 100.0) - quick;
            break;
        }
    if (tax < mx::CMoney()) {
        Box("代扣税为负值，请调整税率！");
        tax = mx::CMoney();
    }
    const mx::CMoney wbTax = c.rate != 0 ? GzMoney(tax.ToDouble() / c.rate) : tax;
    const gzcalc::SdsFigures figures{d, b, taxable, tax, quick, v, wbTax, rate};
    if (p.bStop) {
        DeleteSds(p, sds);
    } else if (!p.sds.empty()) {
        for (const LONG id : p.sds)
            sds.Update(id, figures);
    } else {
        const COleDateTime now = COleDateTime::GetCurrentTime();
        const COleDateTime today(now.GetYear(), now.GetMonth(), now.GetDay(), 0, 0, 0);
        sds.Insert(c.nextSdsId, figures, mx::DateLiteral(today));
        p.sds.push_back(c.nextSdsId++);
    }
    const mx::CMoney f = c.foreign ? wbTax : tax;
    SetItem(p, writes, kGzItemTax, f);
    if (notify)
        notify(person, kGzItemTax, f.ToDouble());
    return true;
}

// One person over the copy: the formulas in order, the rounding, the tax,
// then the writes, in the month run's transaction or in one of their own.
// With the month's transaction the person's writes are added to *pending,
// which the caller sends (a few statements per some hundred persons, not
// two per person); all reads are done in Load, so nothing here reads what
// an earlier person wrote.
BOOL CalcPerson(CCalcMonth& c, LONG person, WageValueNotify notify, CalcProgress* progress, CMqCwTrans* month,
                gzcalc::CMonthWrites* pending = nullptr)
{
    const auto found = c.rows.find(person);
    if (found == c.rows.end())
        return FALSE;
    PersonCopy& p = found->second;
    const std::vector<LONG> hadSds = p.sds;
    CRowWrites writes;
    CSdsWrites sds;
    auto value = [&p](LONG item) {
        const auto* v = p.items.Find(item);
        return !v || !*v ? mx::CMoney() : GzMoney(ReadNumberText((*v)->c_str()));
    };
    // A tax item without a formula holds its value already.
    if (c.haveTax && !c.taxHasFormula && !TaxStep(c, person, p, value(c.tax.lItemId), writes, sds, notify))
        return FALSE;
    CCalcBinding binding(&c);
    // The bar moves by the person's formulas at once (a message per formula
    // was a tenth of a month's calculation).
    if (progress && progress->pBar && !c.formulas.empty())
        progress->pBar->OffsetPos(static_cast<int>(c.formulas.size()));
    for (const CCalcMonth::Formula& f : c.formulas) {
        double v = 0;
        if (!f.text.empty()) {
            CGzFormulaScope scope;
            g_lCalcPersonId = person;
            try {
                EvaluateFormula(f.text.c_str(), &v, ResolveFormulaName);
            } catch (CFormulaException* e) {
                CString text;
                text.Format("表达式\"%s\"错误！", e->First().GetString());
                Box(text);
                p.sds = hadSds;
                return FALSE;
            }
        }
        if (v < 0 && !c.negativeShown) {
            c.negativeShown = true;
            Box("出现负的数据！");
        }
        mx::CMoney money = GzMoney(v);
        double shown = v;
        if (f.item == kGzItemNetPay) {
            // Net pay with last month's remainder, cut to the set's unit; the
            // cut-off part is this month's remainder.
            const mx::CMoney x = money + value(kGzItemLastRemainder);
            const GzRoundUnit* unit = c.set.bKoul ? GzRoundUnitOf(c.set.lKouVal) : nullptr;
            if (c.set.bKoul) {
                money = unit ? CutToUnit(x, *unit) : x;
                SetItem(p, writes, kGzItemRemainder, x - money);
                if (notify)
                    notify(person, kGzItemRemainder, (x - money).ToDouble());
            } else {
                money = x;
                SetItem(p, writes, kGzItemRemainder, std::nullopt);
            }
            shown = money.ToDouble();
        }
        SetItem(p, writes, f.item, money);
        if (notify)
            notify(person, static_cast<int>(f.item), shown);
        if (c.haveTax && f.item == c.tax.lItemId && !TaxStep(c, person, p, money, writes, sds, notify)) {
            p.sds = hadSds;
            return FALSE;
        }
    }
    // One text of the person's statements: in the month's transaction, or
    // in one of its own; a month run's go with other persons'.
    bool stored = true;
    if (month && pending) {
        pending->Add(person, writes, sds);
        return TRUE;
    }
    const CString batch = gzcalc::PersonStatements(Constants(c), person, writes, sds);
    if (month) {
        stored = batch.IsEmpty() || month->Exec(batch);
    } else {
        CMqCwTrans trans(CMqCwTrans::OnConnection{g_pGzDB->GetCurrentDB()}, "GzCalcPerson");
        if (!batch.IsEmpty())
            trans.Exec(batch);
        stored = trans.Commit();
    }
    if (!stored) {
        p.sds = hadSds;
        Box("计算错误，和主管联系");
        return FALSE;
    }
    return TRUE;
}

// The copy of one person that the resolver builds when it is called
// outside a calculation (the wage processing window's own evaluations).
std::unique_ptr<CCalcMonth> g_pLoose;
LONG g_lLoosePerson = -1;
int g_nLooseMonth = 0;

void EnsureProgressTemplate()
{
    static std::once_flag once;
    std::call_once(once, [] {
        DLGTEMPLATEDATA t;
        t.nID = IDD_GZ_CALC_PROGRESS;
        t.cx = 200;
        t.cy = 46;
        t.lpszCaption = "";
        t.items = {DlgLText("", IDC_GZ_CALC_TEXT, 8, 6, 184, 10),
                   DlgControl("", IDC_GZ_CALC_BAR, PROGRESS_CLASS, 0, 8, 22, 184, 12)};
        mx::ui::AddDialogTemplate(MX_THIS_MODULE(), t);
    });
}

class CGzCalcProgressDlg : public CGzDialog
{
public:
    CGzCalcProgressDlg() : CGzDialog(IDD_GZ_CALC_PROGRESS, nullptr) { EnsureProgressTemplate(); }
};

}  // namespace

int ResolveFormulaName(const char* name, CString& value)
{
    value.Empty();
    if (!name)
        return -1;
    CCalcMonth* c = g_pCalc;
    if (!c || !c->rows.count(g_lCalcPersonId)) {
        if (!g_pLoose || g_lLoosePerson != g_lCalcPersonId || g_nLooseMonth != g_nMonth) {
            const _GzAccountInfo* a = GetCurrentWageSet();
            auto loose = std::make_unique<CCalcMonth>();
            CString refusal;
            TRYCOUNT guard;
            try {
                if (!a || !loose->Load(*a, g_lCalcPersonId, nullptr, 0, nullptr, -1.0, refusal))
                    return -1;
            } catch (CMqGzDBErr* e) {
                e->DBErrBox();
                return -1;
            }
            g_pLoose = std::move(loose);
            g_lLoosePerson = g_lCalcPersonId;
            g_nLooseMonth = g_nMonth;
        }
        c = g_pLoose.get();
    }
    const auto p = c->rows.find(g_lCalcPersonId);
    if (p == c->rows.end())
        return -1;
    return Resolve(*c, p->second, name, value);
}

void ForgetResolverCopy() { g_pLoose.reset(); }

struct CResolverMonth::CImpl
{
    CCalcMonth month;
    std::unique_ptr<CCalcBinding> binding;
};

CResolverMonth::CResolverMonth() : m_pImpl(std::make_unique<CImpl>())
{
    const _GzAccountInfo* a = g_pGzDB ? GetCurrentWageSet() : nullptr;
    if (!a)
        return;
    CString refusal;
    bool loaded = false;
    {
        TRYCOUNT guard;
        try {
            loaded = m_pImpl->month.Load(*a, -1, nullptr, 0, nullptr, -1.0, refusal);
        } catch (CMqGzDBErr*) {
            loaded = false;  // each person's own read reports it
        }
    }
    if (loaded)
        m_pImpl->binding = std::make_unique<CCalcBinding>(&m_pImpl->month);
}

CResolverMonth::~CResolverMonth() = default;

BOOL CalcPersonWage(LONG personId, _GzAccountInfo* wageSet, WageValueNotify notify, char** formulas,
                    int formulaCount, _GzSdsItemInfo** taxItems, double rate, CalcProgress* progress)
{
    if (!g_pGzDB || !wageSet)
        return FALSE;
    g_pLoose.reset();
    CCalcMonth c;
    CString refusal;
    if (!c.Load(*wageSet, personId, formulas, formulaCount, taxItems, rate, refusal)) {
        if (!refusal.IsEmpty())
            Box(refusal);
        return FALSE;
    }
    return CalcPerson(c, personId, notify, progress, nullptr);
}

BOOL RecalculateMonth(WageValueNotify notify)
{
    if (!g_pGzDB)
        return FALSE;
    g_pLoose.reset();
    const _GzAccountInfo* a = GetCurrentWageSet();
    if (!a)
        return FALSE;
    CGzCalcProgressDlg progress;
    progress.Create(IDD_GZ_CALC_PROGRESS, nullptr);
    progress.SetDlgItemText(IDC_GZ_CALC_TEXT, "正在计算...");
    progress.ShowWindow(SW_SHOW);
    progress.BeginWaitCursor();
    struct CEnd
    {
        CGzCalcProgressDlg& dlg;
        ~CEnd()
        {
            dlg.EndWaitCursor();
            dlg.DestroyWindow();
        }
    } end{progress};

    CCalcMonth c;
    CString refusal;
    if (!c.Load(*a, -1, nullptr, 0, nullptr, -1.0, refusal)) {
        if (!refusal.IsEmpty())
            Box(refusal);
        return FALSE;
    }
    if (c.persons.empty())
        return FALSE;
    auto* bar = static_cast<CProgressCtrl*>(progress.GetDlgItem(IDC_GZ_CALC_BAR));
    CalcProgress record{bar, static_cast<int>(c.persons.size())};
    if (bar) {
        bar->SetStep(1);
        bar->SetRange32(0, static_cast<int>(c.persons.size() * (c.formulas.empty() ? 1 : c.formulas.size())));
    }
    // The month is stored whole or not at all: every person's writes and
    // then the month's flags in one transaction.
    // The persons' writes go as one text of a few set-based statements per
    // kPersonsPerText persons.
    CMqCwTrans trans(CMqCwTrans::OnConnection{g_pGzDB->GetCurrentDB()}, "GzCalcMonth");
    constexpr size_t kPersonsPerText = 200;
    const gzcalc::CalcConstants constants = Constants(c);
    gzcalc::CMonthWrites pending(constants);
    auto send = [&]() {
        const CString text = pending.Take();
        const bool sent = text.IsEmpty() || trans.Exec(text);
        if (!sent) {
            trans.Rollback();
            Box("计算错误，和主管联系");
            Box("计算出错，请检查公式的是否正确！");
        }
        return sent;
    };
    for (const LONG person : c.persons) {
        if (!CalcPerson(c, person, notify, &record, &trans, &pending)) {
            trans.Rollback();
            Box("计算出错，请检查公式的是否正确！");
            return FALSE;
        }
        if (pending.Persons() == kPersonsPerText && !send())
            return FALSE;
    }
    if (!send())
        return FALSE;
    CString flags;
    flags.Format("UPDATE GzMonthStatus SET bCalBz=1,bSumBz= 1 WHERE iMonth=%d AND lAccountId=%d", g_nMonth,
                 static_cast<int>(g_lWageSetId));
    trans.Exec(flags);
    if (!trans.Commit()) {
        Box("计算错误，和主管联系");
        Box("计算出错，请检查公式的是否正确！");
        return FALSE;
    }
    return TRUE;
}

// The wage calculation's writes as statements: a person's own, or a set of
// persons' in a few set-based statements that both engines run unchanged.
#include "GzCalcWritesInt.h"

#include "GzCalc.h"
#include "GzFormulaText.h"

namespace gzcalc {

namespace {

std::string Num(long long n) { return std::to_string(n); }

// An amount as the statements carry it: to the cent, "-12.34".
std::string Cents(mx::CMoney m) { return m.Text(); }

// Used for bracket rates and for the exchange rate; these go out with six decimals, where amounts
// go through Cents.
std::string Rate(double rate) { return SixDecimals(rate).GetString(); }

// The figures of an update in the order of kSdsUpdateColumns.
std::string UpdateFigures(const SdsFigures& f)
{
    return Cents(f.outlay) + ", " + Cents(f.inSum) + ", " + Cents(f.taxable) + ", " + Rate(f.rate) + ", " +
           Cents(f.tax) + ", " + Cents(f.quick) + ", " + Cents(f.inSumWb) + ", " + Cents(f.wbTax);
}

// The position is the only link between a column and its figure. UpdateFigures, the values array
// in PersonStatements and the column numbers in Take all follow this order, so a change here must
// be made in the first two as well, or amounts land in the wrong column without an error.
constexpr const char* kSdsUpdateColumns[] = {"mOutlay", "mInSum", "mInComForTax", "fTaxRate",
                                             "mTax", "mSSKCS", "mInSumWb", "mWbTax"};

// Here mInSum stands before mOutlay, the reverse of kSdsUpdateColumns. InsertRow must give its 18
// values in exactly this order.
constexpr const char* kSdsInsertHead =
    "INSERT INTO GzSds (lAccountId, lId, lPersonId, iMonth, sArticle, mInSum, mOutlay, mInComForTax, "
    "fTaxRate, mSSKCS, mTax, sMoneyName, mInSumWb, fWbRate, mWbTax, sEndTaxNum, dDate, sEdit) VALUES ";

// One new tax row's values, bracketed.
std::string InsertRow(const CalcConstants& k, LONG person, const CSdsWrites::Write& w)
{
    const SdsFigures& f = w.figures;
    // The article and money texts already carry their quotes, while the date is quoted here.
    // f.rate is the bracket's rate and k.rate the exchange rate.
    return "(" + Num(k.wageSet) + ", " + Num(w.id) + ", " + Num(person) + ", " + Num(k.month) + ", " +
           k.article.GetString() + ", " + Cents(f.inSum) + ", " + Cents(f.outlay) + ", " + Cents(f.taxable) + ", " +
           Rate(f.rate) + ", " + Cents(f.quick) + ", " + Cents(f.tax) + ", " + k.money.GetString() + ", " +
           Cents(f.inSumWb) + ", " + Rate(k.rate) + ", " + Cents(f.wbTax) + ", '', '" + w.date.GetString() + "', '')";
}

std::string SdsKey(const CalcConstants& k, LONG id)
{
    return " WHERE lAccountId=" + Num(k.wageSet) + " AND lId=" + Num(id);
}

constexpr const char* kEnd = ";\r\n";

}  // namespace

void CRowWrites::Set(LONG item, std::optional<mx::CMoney> value)
{
    // A repeated item is replaced where it stands, so an UPDATE never names a column twice:
    // setting 3, 5 and then 3 again leaves 3 with its new value, followed by 5. An empty value is
    // still an assignment, of NULL.
    for (auto& w : m_writes)
        if (w.first == item) {
            w.second = value;
            return;
        }
    m_writes.emplace_back(item, value);
}

CSdsWrites::Write* CSdsWrites::Find(LONG id)
{
    // The pointer leads into the vector and holds only until the next insertion or erasure.
    for (Write& w : m_writes)
        if (w.id == id)
            return &w;
    return nullptr;
}

void CSdsWrites::Insert(LONG id, const SdsFigures& f, const CString& date)
{
    // No search is made here: the id must not be in the list yet, or it would stand there twice.
    m_writes.push_back({Kind::Insert, id, f, date});
}

void CSdsWrites::Update(LONG id, const SdsFigures& f)
{
    // Only the figures change, never the kind, so a row already marked Delete is still deleted.
    if (Write* w = Find(id))
        w->figures = f;  // a new row keeps being new, with the new figures
    else
        m_writes.push_back({Kind::Update, id, f, CString()});
}

void CSdsWrites::Delete(LONG id)
{
    Write* w = Find(id);
    if (!w) {
        // Only the id of a deletion is read when the statements are built, so the figures stay at
        // their defaults.
        m_writes.push_back({Kind::Delete, id, SdsFigures{}, CString()});
    } else if (w->kind == Kind::Insert) {
        m_writes.erase(m_writes.begin() + (w - m_writes.data()));  // never written
    } else {
        w->kind = Kind::Delete;
    }
}

CString PersonStatements(const CalcConstants& k, LONG person, const CRowWrites& row, const CSdsWrites& sds)
{
    std::string out;
    // Without assignments the SET list would be empty and the statement invalid.
    if (!row.Empty()) {
        std::string assignments;
        for (const auto& [item, cents] : row.All())
            assignments += std::string(assignments.empty() ? "" : ", ") + "F_" + Num(item) + "=" +
                           (cents ? Cents(*cents) : "NULL");
        out += "UPDATE " + std::string(k.dataTable.GetString()) + " SET " + assignments + " WHERE lPersonId=" +
               Num(person) + " AND iMonth=" + Num(k.month) + " AND lAccountId=" + Num(k.wageSet) + kEnd;
    }
    for (const CSdsWrites::Write& w : sds.All()) {
        switch (w.kind) {
        case CSdsWrites::Kind::Delete:
            out += "DELETE FROM GzSds" + SdsKey(k, w.id) + kEnd;
            break;
        case CSdsWrites::Kind::Update: {
            std::string set = std::string("sArticle=") + k.article.GetString() + ", sMoneyName=" + k.money.GetString();
            const SdsFigures& f = w.figures;
            const std::string values[] = {Cents(f.outlay), Cents(f.inSum), Cents(f.taxable), Rate(f.rate),
                                          Cents(f.tax), Cents(f.quick), Cents(f.inSumWb), Cents(f.wbTax)};
            for (size_t i = 0; i < std::size(values); ++i)
                set += std::string(", ") + kSdsUpdateColumns[i] + "=" + values[i];
            out += "UPDATE GzSds SET " + set + ", fWbRate=" + Rate(k.rate) + SdsKey(k, w.id) + kEnd;
            break;
        }
        case CSdsWrites::Kind::Insert:
            out += kSdsInsertHead + InsertRow(k, person, w) + kEnd;
            break;
        }
    }
    return CString(out.c_str());
}

void CMonthWrites::Add(LONG person, const CRowWrites& row, const CSdsWrites& sds)
{
    // A person without any writes counts too, so Empty() can be false while Take returns an empty
    // text.
    ++m_persons;
    if (!row.Empty()) {
        std::string key, values = "(" + Num(person);
        for (const auto& [item, cents] : row.All()) {
            // The key spells out items and NULLs in order: item 3 with a value and item 5 as NULL
            // give "3,5n,". The commas keep items 1 and 12 apart from 11 and 2. The same items in
            // another order make a separate shape.
            key += Num(item) + (cents ? "," : "n,");
            if (cents)
                values += ", " + Cents(*cents);
        }
        values += ")";
        // For a new key the stored index is the place the push_back below fills; for a known key
        // emplace changes nothing and gives back the earlier index.
        auto [it, fresh] = m_shapeOf.emplace(key, m_shapes.size());
        if (fresh) {
            Shape shape;
            for (const auto& [item, cents] : row.All())
                shape.items.emplace_back(item, !cents);
            m_shapes.push_back(std::move(shape));
        }
        std::string& rows = m_shapes[it->second].rows;
        // Each tuple of a shape has the same width, since its key fixes which items carry a value;
        // a VALUES list needs that.
        rows += (rows.empty() ? "" : ", ") + values;
    }
    for (const CSdsWrites::Write& w : sds.All()) {
        switch (w.kind) {
        case CSdsWrites::Kind::Delete:
            m_deletes += (m_deletes.empty() ? "" : ", ") + Num(w.id);
            break;
        case CSdsWrites::Kind::Update:
            m_updates += (m_updates.empty() ? "(" : ", (") + Num(w.id) + ", " + UpdateFigures(w.figures) + ")";
            break;
        case CSdsWrites::Kind::Insert:
            m_inserts += (m_inserts.empty() ? "" : ", ") + InsertRow(m_k, person, w);
            break;
        }
    }
}

CString CMonthWrites::Take()
{
    const std::string table = m_k.dataTable.GetString();
    std::string out;
    for (const Shape& shape : m_shapes) {
        std::string set;
        // column1 is the person's id, so values start at column2. A NULL item takes no column:
        // with items 3, 5 (NULL) and 8 the list is F_3 = v.column2, F_5 = NULL, F_8 = v.column3.
        int column = 2;
        for (const auto& [item, null] : shape.items)
            set += std::string(set.empty() ? "" : ", ") + "F_" + Num(item) + " = " +
                   (null ? std::string("NULL") : "v.column" + Num(column++));
        out += "UPDATE " + table + " SET " + set + " FROM (VALUES " + shape.rows + ") AS v WHERE " + table +
               ".lAccountId = " + Num(m_k.wageSet) + " AND " + table + ".iMonth = " + Num(m_k.month) + " AND " +
               table + ".lPersonId = v.column1" + kEnd;
    }
    if (!m_deletes.empty())
        out += "DELETE FROM GzSds WHERE lAccountId = " + Num(m_k.wageSet) + " AND lId IN (" + m_deletes + ")" + kEnd;
    if (!m_updates.empty()) {
        std::string set = std::string("sArticle = ") + m_k.article.GetString() + ", sMoneyName = " +
                          m_k.money.GetString();
        // The offset of 2 skips the row's id in column1: mOutlay, at index 0, reads v.column2 and
        // mWbTax, at index 7, reads v.column9.
        for (size_t i = 0; i < std::size(kSdsUpdateColumns); ++i)
            set += std::string(", ") + kSdsUpdateColumns[i] + " = v.column" + Num(static_cast<long long>(i) + 2);
        out += "UPDATE GzSds SET " + set + ", fWbRate = " + Rate(m_k.rate) + " FROM (VALUES " + m_updates +
               ") AS v WHERE GzSds.lAccountId = " + Num(m_k.wageSet) + " AND GzSds.lId = v.column1" + kEnd;
    }
    if (!m_inserts.empty())
        out += kSdsInsertHead + m_inserts + kEnd;
    // The map holds indexes into m_shapes, so both must be emptied together.
    m_shapeOf.clear();
    m_shapes.clear();
    m_deletes.clear();
    m_updates.clear();
    m_inserts.clear();
    m_persons = 0;
    return CString(out.c_str());
}

}  // namespace gzcalc

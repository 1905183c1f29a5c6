// What the wage calculation writes for a person -- the data row's items and
// the tax rows -- and the two forms it goes to the database in: a person's
// own statements, or a month run's set of persons as a few statements (one
// UPDATE ... FROM (VALUES ...) per shape of row, one INSERT of the new tax
// rows), so that the engine parses a statement per some hundred persons, not
// two per person.
#pragma once

#include <map>
#include <optional>
#include <string>
#include <vector>

#include "CString.h"
#include "MxMoney.h"
#include "MxWinTypes.h"

namespace gzcalc {

// A person's assignments to the data row, by item, in the order computed;
// an item set twice keeps its last value.
class CRowWrites
{
public:
    void Set(LONG item, std::optional<mx::CMoney> value);
    bool Empty() const { return m_writes.empty(); }
    const std::vector<std::pair<LONG, std::optional<mx::CMoney>>>& All() const { return m_writes; }

private:
    std::vector<std::pair<LONG, std::optional<mx::CMoney>>> m_writes;
};

// The figures of a tax row and the rate of its bracket.
struct SdsFigures
{
    mx::CMoney outlay, inSum, taxable, tax, quick, inSumWb, wbTax;
    double rate = 0;
};

// A person's tax rows as the calculation leaves them: each id once, in its
// last state (a row added and then changed is added with the new figures; a
// row added and then dropped is not written at all).
class CSdsWrites
{
public:
    enum class Kind {
        Insert,
        Update,
        Delete
    };
    struct Write
    {
        Kind kind;
        LONG id;
        SdsFigures figures;
        CString date;  // of a new row: the day it was made, as a literal
    };
    void Insert(LONG id, const SdsFigures& f, const CString& date);
    void Update(LONG id, const SdsFigures& f);
    void Delete(LONG id);
    const std::vector<Write>& All() const { return m_writes; }

private:
    Write* Find(LONG id);
    std::vector<Write> m_writes;
};

// What every statement of one calculation shares: the tables, the month,
// the wage set, the tax row's texts (quoted) and the exchange rate.
struct CalcConstants
{
    CString dataTable;
    int month = 0;
    LONG wageSet = 0;
    CString article, money;  // quoted
    double rate = 1;
};

// A person's writes as statements of their own, each ended by ";\r\n".
CString PersonStatements(const CalcConstants& k, LONG person, const CRowWrites& row, const CSdsWrites& sds);

// The writes of a set of persons, sent as few statements. The persons'
// rows are distinct, so their writes go in any order.
class CMonthWrites
{
public:
    explicit CMonthWrites(const CalcConstants& k) : m_k(k) {}
    void Add(LONG person, const CRowWrites& row, const CSdsWrites& sds);
    bool Empty() const { return m_persons == 0; }
    size_t Persons() const { return m_persons; }
    // The statements of every person added since the last call, each ended
    // by ";\r\n"; the set is empty afterwards.
    CString Take();

private:
    // Rows that assign the same items, with NULL in the same ones, go in one
    // UPDATE: the non-NULL values are the VALUES' columns after lPersonId.
    struct Shape
    {
        std::vector<std::pair<LONG, bool>> items;  // item, assigned NULL
        std::string rows;
    };
    const CalcConstants& m_k;
    std::map<std::string, size_t> m_shapeOf;
    std::vector<Shape> m_shapes;
    std::string m_deletes, m_updates, m_inserts;
    size_t m_persons = 0;
};

}  // namespace gzcalc

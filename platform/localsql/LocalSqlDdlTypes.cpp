// Maps the type words of run-time DDL (INTEGER, DOUBLE, VARCHAR(n), DATE, BIT,
// MONEY, and IDENTITY for an engine-assigned integer key, in CREATE TABLE and
// ALTER TABLE ... ADD) to the column definitions the table descriptions use,
// so that tables made at run time keep texts, flags, money and dates exactly
// as described tables do on either engine; and the length change of a text
// column, ALTER TABLE t ALTER COLUMN c VARCHAR(n), to each engine's form.
#include <cctype>
#include <cstdlib>
#include <string>
#include <vector>

#include "LocalSqlInt.h"
#include "LocalSqlLexInt.h"

namespace localsql {

namespace {

// The kind of a type word, or false when the word is none of the run-time
// words (any other type is left as written).
bool RuntimeKind(const std::string& word, sqldialect::ColKind& kind)
{
    static const struct
    {
        const char* word;
        sqldialect::ColKind kind;
    } kWords[] = {
        {"INTEGER", sqldialect::ColKind::Integer},
        {"DOUBLE", sqldialect::ColKind::Double},
        {"VARCHAR", sqldialect::ColKind::Text},
        {"DATE", sqldialect::ColKind::Date},
        {"BIT", sqldialect::ColKind::Flag},
        {"MONEY", sqldialect::ColKind::Money},
        {"IDENTITY", sqldialect::ColKind::Identity},
    };
    for (const auto& w : kWords)
        if (word == w.word) {
            kind = w.kind;
            return true;
        }
    return false;
}

// Rewrites one column definition that starts at the lexer's position (its
// name, then its type); out receives the text up to the end of the type.
void MapColumn(EngineKind engine, CLexer& lx, std::string& out, std::size_t& copied)
{
    std::size_t nb, ne, tb, te;
    if (!lx.Next(nb, ne) || !lx.Next(tb, te))
        return;
    sqldialect::ColKind kind;
    if (!RuntimeKind(lx.Upper(tb, te), kind))
        return;
    std::size_t end = te;
    int length = 0;
    CLexer peek = lx;
    std::size_t b, e;
    if (kind == sqldialect::ColKind::Text) {
        // VARCHAR(n): the size is required.
        std::size_t nb2, ne2, cb, ce;
        if (!peek.Next(b, e) || lx.s[b] != '(' || !peek.Next(nb2, ne2) || !peek.Next(cb, ce) || lx.s[cb] != ')')
            return;
        length = std::atoi(lx.s.substr(nb2, ne2 - nb2).c_str());
        if (length <= 0)
            return;
        end = ce;
        lx.pos = peek.pos;
        peek.pos = lx.pos;
    }
    // A definition already in the engine's own form stays as it is.
    if (peek.Next(b, e)) {
        const std::string w = lx.Upper(b, e);
        if (w == "PRECISION" || w == "COLLATE")
            return;
    }
    const std::string name = lx.s.substr(nb, ne - nb);
    sqldialect::ColumnDesc d{name.c_str(), kind, length};
    out += lx.s.substr(copied, nb - copied);
    out += sqldialect::ColumnDDL(engine, d);
    copied = end;
}

// The PostgreSQL name of the check a text column got with its definition.
std::string LengthCheckName(const std::string& table, const std::string& column)
{
    std::string name = table + "_" + column + "_check";
    mx::MakeLowerAscii(name);
    return name;
}

// ALTER TABLE t ALTER COLUMN c VARCHAR(n). PostgreSQL: the column's length
// check replaced. SQLite keeps a declared type only in the table's text:
// the table is made again with the new length, its rows copied and its
// indexes made again. "" when the statement cannot be mapped (it then runs
// as written and the engine refuses it).
std::string AlterLength(EngineKind engine, const std::string& table, const std::string& column, int length,
                        const TableDefinition& lookup)
{
    const std::string n = std::to_string(length);
    if (engine == EngineKind::Postgres) {
        const std::string check = LengthCheckName(table, column);
        return "ALTER TABLE " + table + " DROP CONSTRAINT IF EXISTS " + check + ";\nALTER TABLE " + table +
               " ADD CONSTRAINT " + check + " CHECK (char_length(" + column + ") <= " + n + ")";
    }
    std::vector<std::string> definition;
    if (!lookup || !lookup(table, definition) || definition.empty())
        return "";
    const std::string& create = definition[0];
    CLexer lx{create};
    std::size_t b, e, nameB = 0, nameE = 0, lenB = 0, lenE = 0;
    // CREATE TABLE name (
    if (!lx.Next(b, e) || !lx.Next(b, e) || !lx.Next(nameB, nameE) || !lx.Next(b, e) || create[b] != '(')
        return "";
    std::string wanted = column;
    mx::MakeUpperAscii(wanted);
    int depth = 0;
    bool atStart = true;
    while (lx.Next(b, e)) {
        const char c = create[b];
        if (atStart && depth == 0 && lx.Upper(b, e) == wanted) {
            std::size_t tb, te, ob, oe, vb, ve, cb, ce;
            CLexer peek = lx;
            if (peek.Next(tb, te) && lx.Upper(tb, te) == "VARCHAR" && peek.Next(ob, oe) && create[ob] == '(' &&
                peek.Next(vb, ve) && peek.Next(cb, ce) && create[cb] == ')') {
                lenB = vb;
                lenE = ve;
            }
            break;
        }
        atStart = false;
        if (c == '(')
            ++depth;
        else if (c == ')' && depth-- == 0)
            break;
        else if (c == ',' && depth == 0)
            atStart = true;
    }
    if (lenE == 0)
        return "";
    const std::string copy = table + "__len";
    std::string made = create.substr(0, nameB) + copy + create.substr(nameE, lenB - nameE) + n + create.substr(lenE);
    std::string out = made + ";\nINSERT INTO " + copy + " SELECT * FROM " + table + ";\nDROP TABLE " + table +
                      ";\nALTER TABLE " + copy + " RENAME TO " + table;
    for (std::size_t i = 1; i < definition.size(); ++i)
        out += ";\n" + definition[i];
    return out;
}

std::string MapStatement(EngineKind engine, const std::string& st, const TableDefinition& lookup)
{
    CLexer lx{st};
    std::size_t b, e;
    if (!lx.Next(b, e))
        return st;
    std::string w = lx.Upper(b, e);
    const bool create = w == "CREATE";
    if (!create && w != "ALTER")
        return st;
    if (!lx.Next(b, e))
        return st;
    w = lx.Upper(b, e);
    if (create && (w == "TEMP" || w == "TEMPORARY")) {
        if (!lx.Next(b, e))
            return st;
        w = lx.Upper(b, e);
    }
    if (w != "TABLE" || !lx.Next(b, e))  // the table's name
        return st;
    const std::string table = st.substr(b, e - b);
    std::string out;
    std::size_t copied = 0;
    if (!create) {
        if (!lx.Next(b, e))
            return st;
        if (lx.Upper(b, e) == "ALTER") {
            // ALTER [COLUMN] c VARCHAR(n), and nothing after it.
            CLexer peek = lx;
            if (peek.Next(b, e) && lx.Upper(b, e) == "COLUMN")
                lx.pos = peek.pos;
            std::size_t cb, ce, tb, te, ob, oe, vb, ve, xb, xe;
            if (!lx.Next(cb, ce) || !lx.Next(tb, te) || lx.Upper(tb, te) != "VARCHAR" || !lx.Next(ob, oe) ||
                st[ob] != '(' || !lx.Next(vb, ve) || !lx.Next(xb, xe) || st[xb] != ')' || lx.Next(b, e))
                return st;
            const int length = std::atoi(st.substr(vb, ve - vb).c_str());
            if (length <= 0)
                return st;
            const std::string mapped = AlterLength(engine, table, st.substr(cb, ce - cb), length, lookup);
            return mapped.empty() ? st : mapped;
        }
        if (lx.Upper(b, e) != "ADD")
            return st;
        CLexer peek = lx;
        if (peek.Next(b, e) && lx.Upper(b, e) == "COLUMN")
            lx.pos = peek.pos;
        MapColumn(engine, lx, out, copied);
        return out + st.substr(copied);
    }
    if (!lx.Next(b, e) || st[b] != '(')
        return st;  // CREATE TABLE ... AS SELECT
    // Each top-level definition of the list; constraints start with a word
    // that is no type of ours and are left alone.
    for (;;) {
        MapColumn(engine, lx, out, copied);
        int depth = 0;
        bool more = false;
        while (lx.Next(b, e)) {
            const char c = st[b];
            if (c == '(')
                ++depth;
            else if (c == ')' && depth-- == 0)
                break;
            else if (c == ',' && depth == 0) {
                more = true;
                break;
            }
        }
        if (!more)
            break;
    }
    return out + st.substr(copied);
}

}  // namespace

std::string MapDdlTypes(EngineKind engine, const std::string& sql, const TableDefinition& lookup)
{
    // Statements end at a ';' outside quoted texts.
    std::string out;
    std::size_t start = 0;
    CLexer lx{sql};
    std::size_t b, e;
    while (lx.Next(b, e)) {
        if (sql[b] == ';') {
            out += MapStatement(engine, sql.substr(start, b - start), lookup) + ";";
            start = e;
        }
    }
    return out + MapStatement(engine, sql.substr(start), lookup);
}

}  // namespace localsql

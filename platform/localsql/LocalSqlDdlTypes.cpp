// Maps the type words of run-time DDL (INTEGER, DOUBLE, VARCHAR(n), DATE, BIT,
// MONEY, and IDENTITY for an engine-assigned integer key, in CREATE TABLE and
// ALTER TABLE ... ADD) to the column definitions the table descriptions use,
// so that tables made at run time keep texts, flags, money and dates exactly
// as described tables do on either engine.
#include <cctype>
#include <cstdlib>
#include <string>

#include "LocalSqlInt.h"
#include "MxCodePage.h"

namespace localsql {

namespace {

bool IsWordByte(unsigned char c) { return std::isalnum(c) || c == '_' || c >= 0x80; }

// A lexer over one statement: words, quoted texts and single punctuation,
// never looking inside a quoted text or a multi-byte character.
struct CLexer
{
    const std::string& s;
    std::size_t pos = 0;

    void SkipBlanks()
    {
        while (pos < s.size() && std::isspace(static_cast<unsigned char>(s[pos])))
            ++pos;
    }
    // Start and end of the next token; pos moves past it.
    bool Next(std::size_t& b, std::size_t& e)
    {
        SkipBlanks();
        if (pos >= s.size())
            return false;
        b = pos;
        const unsigned char c = static_cast<unsigned char>(s[pos]);
        if (c == '\'' || c == '"') {
            ++pos;
            while (pos < s.size() && !(s[pos] == static_cast<char>(c) && (pos + 1 >= s.size() || s[pos + 1] != static_cast<char>(c))))
                pos += s[pos] == static_cast<char>(c) ? 2 : mx::NextChar(s, pos) - pos;
            pos = pos < s.size() ? pos + 1 : pos;
        } else if (IsWordByte(c)) {
            while (pos < s.size() && IsWordByte(static_cast<unsigned char>(s[pos])))
                pos = mx::NextChar(s, pos);
        } else {
            ++pos;
        }
        e = pos;
        return true;
    }
    std::string Upper(std::size_t b, std::size_t e) const
    {
        std::string w = s.substr(b, e - b);
        mx::MakeUpperAscii(w);
        return w;
    }
};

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

std::string MapStatement(EngineKind engine, const std::string& st)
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
    std::string out;
    std::size_t copied = 0;
    if (!create) {
        if (!lx.Next(b, e) || lx.Upper(b, e) != "ADD")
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

std::string MapDdlTypes(EngineKind engine, const std::string& sql)
{
    // Statements end at a ';' outside quoted texts.
    std::string out;
    std::size_t start = 0;
    CLexer lx{sql};
    std::size_t b, e;
    while (lx.Next(b, e)) {
        if (sql[b] == ';') {
            out += MapStatement(engine, sql.substr(start, b - start)) + ";";
            start = e;
        }
    }
    return out + MapStatement(engine, sql.substr(start));
}

}  // namespace localsql

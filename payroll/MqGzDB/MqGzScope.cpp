// The wage-set scoping of statements: each rewriter restricts its kind of
// statement to the rows of one wage set through lAccountId. Keywords are
// found only outside quoted literals and at character boundaries, so a
// literal holding " FROM " or a trail byte that looks like a letter never
// moves a condition; the only text added is the numeric wage set id with
// the table names of the statement itself.
#include <cctype>
#include <string>
#include <string_view>
#include <vector>

#include "MqGzDB.h"
#include "MqGzSchema.h"
#include "MxCodePage.h"

namespace {

bool IsBlank(char c) { return c == ' ' || c == '\t' || c == '\r' || c == '\n'; }

// Whether the keyword (ASCII, blanks as written) stands at pos, letters
// without regard to case. pos must be a character boundary; the keyword's
// ASCII bytes can then never meet a byte of a multi-byte character.
bool At(std::string_view s, std::size_t pos, std::string_view kw)
{
    if (pos + kw.size() > s.size())
        return false;
    for (std::size_t i = 0; i < kw.size(); ++i)
        if (std::toupper(static_cast<unsigned char>(s[pos + i])) != std::toupper(static_cast<unsigned char>(kw[i])))
            return false;
    return true;
}

std::size_t SkipBlanks(std::string_view s, std::size_t pos)
{
    while (pos < s.size() && IsBlank(s[pos]))
        ++pos;
    return pos;
}

// The position after the quoted literal that starts at pos (a doubled quote
// stays inside it); the end of the text when it is not closed.
std::size_t SkipLiteral(std::string_view s, std::size_t pos)
{
    ++pos;
    while (pos < s.size()) {
        if (s[pos] == '\'') {
            if (pos + 1 < s.size() && s[pos + 1] == '\'') {
                pos += 2;
                continue;
            }
            return pos + 1;
        }
        pos = mx::NextChar(s, pos);
    }
    return pos;
}

// The next unit of the text at pos: a whole literal or one character.
std::size_t NextUnit(std::string_view s, std::size_t pos)
{
    return s[pos] == '\'' ? SkipLiteral(s, pos) : mx::NextChar(s, pos);
}

// The first place at or after pos, outside literals, where the keyword
// stands; npos when none.
std::size_t Find(std::string_view s, std::size_t pos, std::string_view kw)
{
    while (pos < s.size()) {
        if (At(s, pos, kw))
            return pos;
        pos = NextUnit(s, pos);
    }
    return std::string_view::npos;
}

// The closing bracket of the one at open, outside literals; npos when none.
std::size_t Closing(std::string_view s, std::size_t open)
{
    int depth = 0;
    for (std::size_t pos = open; pos < s.size(); pos = NextUnit(s, pos)) {
        if (s[pos] == '(')
            ++depth;
        else if (s[pos] == ')' && --depth == 0)
            return pos;
    }
    return std::string_view::npos;
}

std::string Condition(const std::string& table, LONG id) { return table + ".lAccountId=" + std::to_string(id); }

// UPDATE and DELETE FROM: the table after the keyword, the first WHERE
// bracketed, the condition at the end.
CString ScopeTableStatement(const char* sql, LONG id, std::string_view kw)
{
    const std::string_view s(sql ? sql : "");
    std::size_t pos = SkipBlanks(s, 0);
    if (!At(s, pos, kw))
        return CString();
    std::string out(s.substr(pos, kw.size()));
    pos = SkipBlanks(s, pos + kw.size());
    const std::size_t nameEnd = std::min(s.size(), Find(s, pos, " "));
    const std::string table(s.substr(pos, nameEnd - pos));
    if (table.empty())
        return CString();
    out += table;
    pos = nameEnd;
    const std::size_t where = Find(s, pos, " WHERE ");
    if (where == std::string_view::npos) {
        out += std::string(s.substr(pos)) + " WHERE ";
    } else {
        out += std::string(s.substr(pos, where - pos)) + " WHERE (" + std::string(s.substr(where + 7)) + ") AND ";
    }
    return CString((out + Condition(table, id)).c_str());
}

// The values part of an insert from pos on: " VALUES" followed by a blank
// or "(", blanks, then "(" with the id put in front of the values.
// Empty when the statement ends first or has anything else before "(".
bool ScopeValues(std::string_view s, std::size_t pos, LONG id, std::string& out)
{
    std::size_t v = pos;
    for (;;) {
        v = Find(s, v, " VALUES");
        if (v == std::string_view::npos)
            return false;
        if (v + 7 < s.size() && (s[v + 7] == '(' || IsBlank(s[v + 7])))
            break;
        v += 7;
    }
    out += std::string(s.substr(pos, v - pos)) + " VALUES";
    std::size_t open = v + 7;
    const std::size_t blanks = SkipBlanks(s, open);
    if (blanks >= s.size() || s[blanks] != '(')
        return false;
    out += std::string(s.substr(open, blanks - open)) + "(" + std::to_string(id) + "," + std::string(s.substr(blanks + 1));
    return true;
}

}  // namespace

BOOL IsExemptTable(const char* table) { return mqgz::IsExemptTable(table) ? TRUE : FALSE; }

BOOL HasExemptTable(const std::vector<CString>& tables)
{
    for (const CString& t : tables)
        if (IsExemptTable(t.GetString()))
            return TRUE;
    return FALSE;
}

CString ScopeUpdate(const char* sql, LONG id) { return ScopeTableStatement(sql, id, "UPDATE "); }

CString ScopeDelete(const char* sql, LONG id) { return ScopeTableStatement(sql, id, "DELETE FROM "); }

CString ScopeInsertInto(const char* sql, LONG id)
{
    const std::string_view s(sql ? sql : "");
    const std::size_t start = SkipBlanks(s, 0);
    if (!At(s, start, "INSERT INTO "))
        return CString();
    const std::size_t open = Find(s, start, "(");
    if (open == std::string_view::npos)
        return CString();
    std::string out(s.substr(start, open + 1 - start));
    out += "lAccountId,";
    if (!ScopeValues(s, open + 1, id, out))
        return CString();
    return CString(out.c_str());
}

CString ScopeInsert(const char* sql, LONG id)
{
    const std::string_view s(sql ? sql : "");
    const std::size_t start = SkipBlanks(s, 0);
    if (!At(s, start, "INSERT "))
        return CString();
    std::string out;
    if (!ScopeValues(s, start, id, out))
        return CString();
    return CString(out.c_str());
}

CString ScopeSelect(const char* sql, LONG id)
{
    const std::string_view s(sql ? sql : "");
    const std::size_t start = SkipBlanks(s, 0);
    if (!At(s, start, "SELECT "))
        return CString();
    std::string out(s.substr(0, start + 7));
    std::vector<CString> tables;
    bool where = false;
    std::string rest;
    std::size_t pos = start + 7;
    while (pos < s.size()) {
        if (s[pos] == '\'') {
            const std::size_t end = SkipLiteral(s, pos);
            out += s.substr(pos, end - pos);
            pos = end;
            continue;
        }
        if (At(s, pos, " IN(") && pos + 4 < s.size()) {
            // A sub-select in the brackets is scoped on its own; a value
            // list stays as it is. Without a partner the rest of the
            // statement is the bracket's text.
            const std::size_t open = pos + 3;
            const std::size_t close = Closing(s, open);
            const std::size_t innerEnd = close == std::string_view::npos ? s.size() : close;
            const std::string inner(s.substr(open + 1, innerEnd - open - 1));
            out += " IN(";
            if (At(inner, SkipBlanks(inner, 0), "SELECT ")) {
                const CString scoped = ScopeSelect(inner.c_str(), id);
                if (scoped.IsEmpty())
                    return CString();
                out += scoped.GetString();
            } else {
                out += inner;
            }
            pos = innerEnd;
            continue;
        }
        if (At(s, pos, " FROM ") && pos + 6 < s.size()) {
            out += " FROM ";
            pos = SkipBlanks(s, pos + 6);
            if (pos < s.size() && s[pos] == '(')
                return CString();  // a derived table: refused like any nested select
            for (;;) {
                const std::size_t b = pos;
                while (pos < s.size() && s[pos] != ' ' && s[pos] != ',')
                    pos = NextUnit(s, pos);
                tables.emplace_back(std::string(s.substr(b, pos - b)).c_str());
                out += s.substr(b, pos - b);
                if (pos < s.size() && s[pos] == ',') {
                    out += ",";
                    pos = SkipBlanks(s, pos + 1);
                    continue;
                }
                break;
            }
            continue;
        }
        if (At(s, pos, " WHERE ") && pos + 7 < s.size()) {
            out += " WHERE (";
            where = true;
            pos += 7;
            continue;
        }
        if (At(s, pos, "GROUP BY") || At(s, pos, "HAVING") || At(s, pos, "ORDER BY")) {
            rest = std::string(s.substr(pos));
            break;
        }
        // A select nested anywhere else would join its tables to the outer
        // list and bracket its WHERE wrongly: refused.
        if ((s[pos] == '(' || s[pos] == ' ') && At(s, SkipBlanks(s, pos + 1), "SELECT "))
            return CString();
        const std::size_t next = mx::NextChar(s, pos);
        out += s.substr(pos, next - pos);
        pos = next;
    }
    if (HasExemptTable(tables))
        return CString(sql);
    out += where ? ") AND " : " WHERE ";
    for (std::size_t i = 0; i < tables.size(); ++i)
        out += (i ? " AND " : "") + Condition(tables[i].GetString(), id);
    return CString((out + " " + rest).c_str());
}

namespace {

CString ScopeOne(const char* sql, LONG id);

}  // namespace

// A batch is scoped statement by statement: scoped as one text, the first
// statement of "DELETE FROM A; DELETE FROM B" would run without its
// condition. One statement the rewriters refuse refuses the batch.
CString AddAccountToSQL(const char* sql, LONG id)
{
    const std::string_view s(sql ? sql : "");
    if (id < -1)
        return CString(sql ? sql : "");
    std::vector<std::string> parts;
    std::size_t b = 0;
    for (std::size_t pos = 0; pos < s.size(); pos = NextUnit(s, pos))
        if (s[pos] == ';') {
            parts.emplace_back(s.substr(b, pos - b));
            b = pos + 1;
        }
    parts.emplace_back(s.substr(b));
    if (parts.size() == 1)
        return ScopeOne(sql, id);
    std::string out;
    for (std::size_t i = 0; i < parts.size(); ++i) {
        if (SkipBlanks(parts[i], 0) == parts[i].size()) {
            out += parts[i];  // the blanks after the last ";"
        } else {
            const CString one = ScopeOne(parts[i].c_str(), id);
            if (one.IsEmpty())
                return CString();
            out += one.GetString();
        }
        if (i + 1 < parts.size())
            out += ";";
    }
    return CString(out.c_str());
}

namespace {

CString ScopeOne(const char* sql, LONG id)
{
    const std::string_view s(sql ? sql : "");
    const std::size_t pos = SkipBlanks(s, 0);
    if (At(s, pos, "UPDATE "))
        return ScopeUpdate(sql, id);
    if (At(s, pos, "ALTER TABLE "))
        return CString(sql);
    if (At(s, pos, "INSERT INTO ")) {
        const CString into = ScopeInsertInto(sql, id);
        return into.IsEmpty() ? ScopeInsert(sql, id) : into;
    }
    if (At(s, pos, "INSERT "))
        return ScopeInsert(sql, id);
    if (At(s, pos, "DELETE FROM "))
        return ScopeDelete(sql, id);
    if (At(s, pos, "SELECT "))
        return ScopeSelect(sql, id);
    return CString();
}

}  // namespace

int MatchBracket(const char* text, int& pos, CString& inner)
{
    const std::string_view s(text ? text : "");
    if (pos < 0 || static_cast<std::size_t>(pos) > s.size())
        return 0;
    std::string in;
    inner.Empty();
    // The terminator stands at the end of the text.
    auto at = [&](int p) { return static_cast<std::size_t>(p) < s.size() ? s[static_cast<std::size_t>(p)] : '\0'; };
    if (at(pos) == '(') {
        int open = 1, close = 0;
        for (int p = pos + 1;; ++p) {
            const char c = at(p);
            if (c == '(')
                ++open;
            else if (c == ')' && ++close == open) {
                pos = p;
                inner = in.c_str();
                return 1;
            }
            if (c == '\0') {
                inner = in.c_str();
                return 0;
            }
            in += c;
        }
    }
    if (at(pos) == ')') {
        if (pos == 0)
            return 0;
        int open = 0, close = 1;
        for (int p = pos - 1;; --p) {
            const char c = at(p);
            if (c == '(' && ++open == close) {
                pos = p;
                inner = in.c_str();
                return 1;
            }
            if (c == ')')
                ++close;
            in.insert(in.begin(), c);
            if (p == 0) {
                inner = in.c_str();
                return 0;
            }
        }
    }
    return 0;
}

// The template reader over the payroll table descriptions.
#include "GzTemplates.h"

#include <string>
#include <string_view>

#include "GzBankTable.h"
#include "GzFormulaText.h"
#include "GzGlobals.h"
#include "MqCwDB.h"
#include "MqGzSchema.h"
#include "MxCodePage.h"
#include "MxProfile.h"
#include "OleDateTime.h"

namespace {

// Reads a wage set template from an ini file and turns its rows into the SQL statements that fill
// a new wage set; it runs none of them. The value of a data key is cut into rows and the rows into
// literals, and a literal is checked against its field's description before it enters a statement.
// Statements are appended as they are made, so after FALSE the caller's vector can still hold
// those of earlier rows and must not be run.
CString Read(const char* ini, const char* section, const char* key, DWORD size)
{
    // One byte more than size for the closing zero; a longer value is cut to size characters.
    std::string buffer(size + 1, '\0');
    // The default is "", so a missing key and an empty one look the same to the callers.
    const DWORD n = ::GetPrivateProfileString(section, key, "", buffer.data(), size + 1, ini);
    buffer.resize(n);
    return CString(buffer.c_str());
}

// The fallback stands in for a missing or empty value only; text without leading digits gives 0.
LONG Number(const char* ini, const char* section, const char* key, LONG fallback)
{
    const CString text = Read(ini, section, key, 30);
    if (text.IsEmpty())
        return fallback;
    return static_cast<LONG>(std::atol(text.GetString()));
}

// A quoted SQL text literal's value; false when the text is no literal.
bool Unquote(const std::string& literal, std::string& out)
{
    if (literal.size() < 2 || literal.front() != '\'' || literal.back() != '\'')
        return false;
    out.clear();
    for (std::size_t i = 1; i + 1 < literal.size(); ++i) {
        // Inside the literal a quote must come doubled: 'a''b' gives a'b, while 'a'b' is refused.
        // The size test refuses 'a'' as well, where the second quote of the pair would be the
        // closing one.
        if (literal[i] == '\'') {
            if (literal[i + 1] != '\'' || i + 2 >= literal.size())
                return false;
            ++i;
        }
        out += literal[i];
    }
    return true;
}

struct CKey
{
    const char* key;
    const char* table;
};
constexpr CKey kKeys[] = {{"GZ_ITEM", "GzSetItem"}, {"BANK_NAME", "GzBankName"}, {"BANK_SET", "GzBankSet"}, {"GZ_FORMULA", "GzFormula"}, {"DEPT", "GzDept"}, {"PERSON_TYPE", "GzPersonType"}};

}  // namespace

CString GetTemplateIniPath() { return CString(g_lpszRootPath) + "/Template.ini"; }

BOOL ReadTemplateList(const char* ini, std::vector<CString>& names)
{
    const CString total = Read(ini, "TEMPLATE", "TEMPLATETOTAL", 300);
    if (total.IsEmpty())
        return FALSE;
    std::vector<int> positions;
    SplitByText(total, ",", positions, names);
    return TRUE;
}

GzTemplateParams ReadTemplateParams(const char* ini, const char* name)
{
    // The fallbacks repeat the member defaults of GzTemplateParams, so both places have to change
    // together. Any number but 0 switches a flag on.
    GzTemplateParams p;
    p.bKoul = Number(ini, name, "IS_KL", 0) != 0;
    p.lKouVal = Number(ini, name, "KL_VAL", 1);
    p.bKous = Number(ini, name, "IS_KS", 1) != 0;
    p.bBank = Number(ini, name, "IS_YHDF", 1) != 0;
    p.lAccountLen = Number(ini, name, "YHZH_LEN", 12);
    p.lPersonLen = Number(ini, name, "YGZH_LEN", 10);
    return p;
}

std::vector<CString> SplitTemplateRows(const char* value)
{
    std::vector<CString> rows;
    const std::string_view s(value ? value : "");
    std::size_t from = 0;
    // Runs one step past the last character, so the end of the text closes the last row like a
    // separator. "a;;b" gives "a" and "b". Quotes play no part here: a ';' within a quoted text
    // also ends the row.
    for (std::size_t i = 0; i <= s.size(); i = i < s.size() ? mx::NextChar(s, i) : i + 1) {
        if (i < s.size() && s[i] != ';' && s[i] != '\\')
            continue;
        if (i > from)
            rows.emplace_back(std::string(s.substr(from, i - from)).c_str());
        from = i + 1;
    }
    return rows;
}

std::vector<CString> SplitTemplateValues(const char* row)
{
    std::vector<CString> values;
    const std::string_view s(row ? row : "");
    std::string current;
    bool quoted = false;
    for (std::size_t i = 0; i < s.size();) {
        const std::size_t next = mx::NextChar(s, i);
        const char c = s[i];
        // The quotes stay in the value, because Unquote later needs them to tell a text from a
        // number: 1, 'a,b' gives 1 and 'a,b'.
        if (c == '\'' && next == i + 1)
            quoted = !quoted;  // a doubled quote toggles twice
        if (c == ',' && !quoted) {
            values.emplace_back(TrimmedText(current.c_str()));
            current.clear();
        } else
            current.append(s.substr(i, next - i));
        i = next;
    }
    // The last value has no comma after it. An empty row therefore gives one empty value, and "1,"
    // gives two.
    values.emplace_back(TrimmedText(current.c_str()));
    return values;
}

BOOL BuildTemplateInserts(const char* ini, const char* name, const char* key, const char* table,
                          const GzTemplateTarget& target, std::vector<CString>& statements, CString& error)
{
    const mqgz::GzTableDesc* t = mqgz::FindGzTable(table);
    // An unknown table gives FALSE without a text in error.
    if (!t)
        return FALSE;
    const bool items = mx::CompareNoCase(table, "GzSetItem") == 0;
    LONG order = target.lFirstOrder;
    for (const CString& row : SplitTemplateRows(Read(ini, name, key, 2000))) {
        auto refuse = [&](const char* why) {
            error.Format("模板《%s》的%s不正确：%s（%s）", name, key, row.GetString(), why);
            return FALSE;
        };
        const std::vector<CString> values = SplitTemplateValues(row);
        // Rows of a scoped table carry the account id in front, so six described fields need seven
        // values. That first value is counted but not used: target.lWageSet is written in its
        // place.
        const std::size_t first = t->scoped ? 1 : 0;
        if (values.size() != first + static_cast<std::size_t>(t->count))
            return refuse("字段个数不对");
        std::string columns = t->scoped ? "lAccountId" : "", literals;
        if (t->scoped)
            literals = std::to_string(target.lWageSet);
        // Indexed by field without the leading account id; the checks of bank columns and items
        // below rely on these positions.
        std::vector<std::string> typed;  // the values as written, by field
        for (int f = 0; f < t->count; ++f) {
            const mqgz::GzFieldDesc& d = t->fields[f];
            const std::string v = values[first + static_cast<std::size_t>(f)].GetString();
            std::string literal, text;
            switch (d.kind) {
            case mqgz::GK_TEXT:
                if (!Unquote(v, text))
                    return refuse("文字未加引号");
                literal = CMqCwDB::SQLQuote(text.c_str()).GetString();
                break;
            case mqgz::GK_DATE:
                if (v == "DATE")
                    literal = "'" + std::string(mx::DateLiteral(COleDateTime(target.nYear, target.nMonth, 1, 0, 0, 0)).GetString()) + "'";
                else if (Unquote(v, text))
                    literal = CMqCwDB::SQLQuote(text.c_str()).GetString();
                else
                    return refuse("日期不正确");
                // A date is kept here with its quotes, unlike a text, which is kept unquoted.
                text = literal;
                break;
            default:
                // A number enters the SQL without quotes, so it must be one of the two words or
                // pass as a number; a lone sign or point has no digit and is refused.
                if (v == "Account_Id")
                    text = std::to_string(target.lWageSet);
                else if (v == "Month")
                    text = std::to_string(target.nMonth);
                else if (IsNumberText(v.c_str()) && v != "-" && v != "." && v != "-.")
                    text = v;
                else
                    return refuse("数字不正确");
                literal = text;
            }
            typed.push_back(text);
            columns += std::string(columns.empty() ? "" : ", ") + d.column;
            literals += std::string(literals.empty() ? "" : ", ") + literal;
        }
        // A bank column's source names SQL when the bank table is built: only
        // the allowed ones (lId, sName, iType, iLength, iDotNum, bSingle,
        // sExpress1, sExpress2, sContent, sTable, sRecorder, ...).
        LONG bankItem = -1;
        // Counting from 0 in the list above, 9 is sTable and 10 is sRecorder; the size test guards
        // both. bankItem merely receives the parser's output.
        if (mx::CompareNoCase(table, "GzBankSet") == 0 && typed.size() > 10 &&
            GzParseBankSource(typed[9].c_str(), typed[10].c_str(), bankItem) == EGzBankSource::Invalid)
            return refuse("数据来源不正确");
        CString insert;
        insert.Format("INSERT INTO %s (%s) VALUES (%s)", t->name, columns.c_str(), literals.c_str());
        statements.push_back(insert);
        if (!items)
            continue;
        // lId, lItemId, sName, iStyle, lLength, iProp: the column of the kind,
        // then the item's place after the items before it.
        const LONG id = static_cast<LONG>(std::atol(typed[0].c_str()));
        const int kind = std::atoi(typed[3].c_str());
        const LONG length = static_cast<LONG>(std::atol(typed[4].c_str()));
        CString column;
        // Item 25 of kind 0 and length 20 adds F_25 VARCHAR(20). A kind 0 length outside 1 to 50
        // matches no branch and ends in the refusal too.
        if (kind == 0 && length >= 1 && length <= 50)
            column.Format("ALTER TABLE %s ADD F_%d VARCHAR(%d) NULL", target.sDataTable.GetString(),
                          static_cast<int>(id), static_cast<int>(length));
        else if (kind == 1)
            column.Format("ALTER TABLE %s ADD F_%d INTEGER NULL", target.sDataTable.GetString(), static_cast<int>(id));
        else if (kind == 8)
            column.Format("ALTER TABLE %s ADD F_%d MONEY NULL", target.sDataTable.GetString(), static_cast<int>(id));
        else
            return refuse("项目类型只能是0、1、8");
        statements.push_back(column);
        CString place;
        // lId and lOrder get the same number: with lFirstOrder 10 the first item takes 10 and the
        // second 11.
        place.Format("INSERT INTO GzItemOrder (lAccountId, lId, lItemId, lOrder) VALUES (%d, %d, %d, %d)",
                     static_cast<int>(target.lWageSet), static_cast<int>(order), static_cast<int>(id),
                     static_cast<int>(order));
        ++order;
        statements.push_back(place);
    }
    return TRUE;
}

BOOL BuildTemplateStatements(const char* ini, const char* name, const GzTemplateTarget& target,
                             std::vector<CString>& statements, CString& error)
{
    // Stops at the first key that fails, with error as that key's call left it.
    for (const CKey& k : kKeys)
        if (!BuildTemplateInserts(ini, name, k.key, k.table, target, statements, error))
            return FALSE;
    return TRUE;
}

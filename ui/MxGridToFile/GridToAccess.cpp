// The database export: an SQLite file holding one table named after the file,
// with the column ID (the row number from 1) and one column per grid column.
// Names and values reach SQLite as quoted identifiers and bound values, in
// UTF-8, so no title or cell text can change a statement.
#include <sqlite3.h>

#include <string>
#include <vector>

#include "GridToFileInt.h"
#include "MxCodePage.h"
#include "MxGrid.h"
#include "MxMessageBox.h"
#include "MxMoney.h"
#include "MxPath.h"

namespace mx::gridfile {
namespace {

// A column type of the table by grid column type, and how a cell is bound.
struct ColumnKind
{
    short nType;
    const char* pszSqlType;
    int (*bind)(sqlite3_stmt* st, int i, CMxGrid& g, LONG r, LONG c);
};

int BText(sqlite3_stmt* st, int i, CMxGrid& g, LONG r, LONG c)
{
    const std::string u = ToUtf8(CellText(g, r, c).str());
    return sqlite3_bind_text(st, i, u.data(), static_cast<int>(u.size()), SQLITE_TRANSIENT);
}
int BInt(sqlite3_stmt* st, int i, CMxGrid& g, LONG r, LONG c) { return sqlite3_bind_int(st, i, CellInt(g, r, c)); }
int BBool(sqlite3_stmt* st, int i, CMxGrid& g, LONG r, LONG c) { return sqlite3_bind_double(st, i, CellBool(g, r, c) ? 1 : 0); }
int BFloat(sqlite3_stmt* st, int i, CMxGrid& g, LONG r, LONG c) { return sqlite3_bind_double(st, i, CellDouble(g, r, c)); }
int BDate(sqlite3_stmt* st, int i, CMxGrid& g, LONG r, LONG c)
{
    const std::string t = CellText(g, r, c).str();
    if (t.empty())
        return sqlite3_bind_null(st, i);
    const DateParts d = SplitDate(t);
    const std::string v = ToUtf8(d.year + "-" + d.month + "-" + d.day);
    return sqlite3_bind_text(st, i, v.data(), static_cast<int>(v.size()), SQLITE_TRANSIENT);
}
// Money rounded to 4 places; a text that is no amount is stored as 0.00.
int BMoney(sqlite3_stmt* st, int i, CMxGrid& g, LONG r, LONG c)
{
    std::int64_t v = 0;
    ParseAmount(CellText(g, r, c), &v);
    return sqlite3_bind_double(st, i, mx::CMoney::FromUnits(v).ToDouble());
}
int BNone(sqlite3_stmt* st, int i, CMxGrid&, LONG, LONG) { return sqlite3_bind_null(st, i); }

const ColumnKind kColumnKinds[] = {
    {DATATYPE_STR, "TEXT", BText},
    {DATATYPE_INT, "INTEGER", BInt},
    {DATATYPE_BOOL, "REAL", BBool},
    {DATATYPE_FLOAT, "REAL", BFloat},
    {DATATYPE_DATE, "TEXT", BDate},
    {DATATYPE_CURRENCY, "NUMERIC", BMoney},
    {DATATYPE_BLOB, "REAL", BNone},
    {DATATYPE_PIC, "BLOB", BNone},
    {DATATYPE_MEMO, "TEXT", BText},
    {DATATYPE_ENUM, "TEXT", BText},
    {DATATYPE_FONT, "TEXT", BText},
    {DATATYPE_COLOR, "TEXT", BText},
};
const ColumnKind kOtherKind = {DATATYPE_UNKNOWN, "TEXT", BText};

const ColumnKind& KindOf(short nType)
{
    for (const ColumnKind& k : kColumnKinds)
        if (k.nType == nType)
            return k;
    return kOtherKind;
}

// An identifier in double quotes, inner quotes doubled, in UTF-8.
std::string Ident(const std::string& gb)
{
    std::string out = "\"";
    for (char ch : ToUtf8(gb))
        out += ch == '"' ? std::string("\"\"") : std::string(1, ch);
    return out + "\"";
}

// Column names: the title, after a skipped group title "group（title）",
// "空白" when empty; a number is appended to a name already taken (SQLite
// refuses two columns of one name, ASCII case ignored).
std::vector<std::string> ColumnNames(const std::vector<ColumnTitle>& titles)
{
    std::vector<std::string> names{"ID"};
    auto used = [&](const std::string& n) {
        for (const std::string& t : names)
            if (CompareNoCase(t, n) == 0)
                return true;
        return false;
    };
    for (const ColumnTitle& t : titles) {
        std::string n = t.strGroup.IsEmpty() ? t.strTitle.str() : t.strGroup.str() + "（" + t.strTitle.str() + "）";
        if (n.empty())
            n = "空白";
        std::string unique = n;
        for (int k = 2; used(unique); ++k)
            unique = n + std::to_string(k);
        names.push_back(unique);
    }
    names.erase(names.begin());
    return names;
}

class CExportDb
{
public:
    explicit CExportDb(void*& slot) : m_slot(slot) {}
    ~CExportDb()
    {
        sqlite3_finalize(m_insert);
        sqlite3_close(Db());
        m_slot = nullptr;
    }
    sqlite3* Db() const { return static_cast<sqlite3*>(m_slot); }
    bool Open(const std::string& osPath)
    {
        sqlite3* db = nullptr;
        const int rc = sqlite3_open_v2(osPath.c_str(), &db, SQLITE_OPEN_READWRITE | SQLITE_OPEN_CREATE, nullptr);
        m_slot = db;
        return rc == SQLITE_OK;
    }
    // Runs one statement; on failure shows the database's error text.
    bool Exec(const std::string& sql)
    {
        if (sqlite3_exec(Db(), sql.c_str(), nullptr, nullptr, nullptr) == SQLITE_OK)
            return true;
        ShowError();
        return false;
    }
    void ShowError() { AfxMessageBox(FromUtf8(sqlite3_errmsg(Db())).c_str(), MB_OK | MB_ICONEXCLAMATION); }
    sqlite3_stmt* m_insert = nullptr;

private:
    void*& m_slot;
};

}  // namespace
}  // namespace mx::gridfile

using namespace mx::gridfile;

BOOL CGridToAccess::CreateFileA()
{
    CMxGrid& g = *m_pGrid;
    const std::vector<ColumnTitle> titles = ReadColumnTitles(*this);
    ResetGroup();
    const std::vector<std::string> names = ColumnNames(titles);
    std::vector<const ColumnKind*> kinds;
    for (LONG c = 0; c < static_cast<LONG>(names.size()); ++c)
        kinds.push_back(&KindOf(g.GetFieldType(c)));

    // The table is named after the file without its extension.
    const std::string& file = m_strFileName.str();
    const size_t dot = mx::ReverseFindChar(file, '.');
    const std::string tableName = dot == std::string::npos || dot == 0 ? file : file.substr(0, dot);
    std::string create = "CREATE TABLE " + Ident(tableName) + " (\"ID\" INTEGER";
    std::string insert = "INSERT INTO " + Ident(tableName) + " (\"ID\"";
    std::string marks = "?";
    for (size_t c = 0; c < names.size(); ++c) {
        create += ", " + Ident(names[c]) + " " + kinds[c]->pszSqlType;
        insert += ", " + Ident(names[c]);
        marks += ", ?";
    }
    create += ")";
    insert += ") VALUES (" + marks + ")";

    CFileBeside out(m_strPathName);
    {
        CExportDb db(m_pDatabase);
        if (!db.Open(out.OsPath())) {
            AfxMessageBox("数据库打开错误!!", MB_OK | MB_ICONEXCLAMATION);
            return FALSE;
        }
        if (!db.Exec(create) || !db.Exec("BEGIN"))
            return FALSE;
        if (sqlite3_prepare_v2(db.Db(), insert.c_str(), -1, &db.m_insert, nullptr) != SQLITE_OK) {
            db.ShowError();
            return FALSE;
        }
        for (LONG r = 0, nRows = g.GetRowCount(); r < nRows; ++r) {
            sqlite3_reset(db.m_insert);
            bool ok = sqlite3_bind_int(db.m_insert, 1, r + 1) == SQLITE_OK;
            for (size_t c = 0; ok && c < kinds.size(); ++c)
                ok = kinds[c]->bind(db.m_insert, static_cast<int>(c) + 2, g, r, static_cast<LONG>(c)) == SQLITE_OK;
            if (!ok || sqlite3_step(db.m_insert) != SQLITE_DONE) {
                db.ShowError();
                AfxMessageBox(mx::FromUtf8(insert).c_str(), MB_OK | MB_ICONEXCLAMATION);
                return FALSE;
            }
        }
        if (!db.Exec("COMMIT"))
            return FALSE;
    }
    return out.Commit();
}

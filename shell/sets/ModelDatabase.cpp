// Makes, fills and opens the model database through the gateway.
#include "ModelDatabase.h"

#include <cstdlib>
#include <cstring>
#include <string>
#include <vector>

#include "CString.h"
#include "MqCwBookFormats.h"
#include "MqCwDB.h"
#include "MqCwRetry.h"
#include "MxCodePage.h"
#include "MxERPLogin.h"
#include "MxOs.h"
#include "MxPath.h"
#include "MxbaseGlobals.h"

namespace {

// Empty means no override, and ReadTrades then uses the Model folder of the installation.
std::string& DataFolder()
{
    static std::string folder;
    return folder;
}

std::string Current()
{
    MqCwDBInfo* info = CMqCwDB::DBCurrDB();
    return info ? info->szName : "";
}

std::string Q(const std::string& s) { return CMqCwDB::SQLQuote(s.c_str()).GetString(); }

// Empty fields are kept, so "a", two tabs and "b" give three fields. Even an empty line gives one,
// so f[0] exists for any caller.
std::vector<std::string> SplitTabs(const std::string& line)
{
    std::vector<std::string> f;
    std::size_t pos = 0;
    for (;;) {
        const std::size_t tab = line.find('\t', pos);
        f.push_back(line.substr(pos, tab == std::string::npos ? std::string::npos : tab - pos));
        if (tab == std::string::npos)
            return f;
        pos = tab + 1;
    }
}

struct CAccount
{
    std::string code, name, type;
    int debit = 1;
    bool cash = false, bank = false;
};

struct CTrade
{
    // levels holds one digit per level, each the number of digits that level adds to a code.
    std::string name, levels;
    std::vector<std::vector<std::string>> classes;  // number, name, debit, prefix
    std::vector<CAccount> accounts;
};

// The level of a code under the levels text ("32": 3 then 2 digits); 0 when
// the code fits no level.
int GradeOf(const std::string& code, const std::string& levels)
{
    // len is the running total of digits. With "32" it becomes 3, then 5, so "101" is level 1,
    // "10102" is level 2 and "1010" gives 0. The subtraction needs levels to hold digits alone,
    // which ReadTrades checks first.
    std::size_t len = 0;
    for (std::size_t i = 0; i < levels.size(); ++i) {
        len += static_cast<std::size_t>(levels[i] - '0');
        if (code.size() == len)
            return static_cast<int>(i) + 1;
    }
    return 0;
}

bool IsNumber(const std::string& s) { return !s.empty() && s.find_first_not_of("0123456789") == std::string::npos; }

// Reads the data file (UTF-8) into trades; false on any malformed line.
bool ReadTrades(std::vector<CTrade>& trades)
{
    // A copy, so the fallback below does not become the override.
    std::string folder = DataFolder();
    if (folder.empty())
        folder = mx::OsPath(mx::JoinPath(mx::InstallFolder().GetString(), "Model").GetString());
    std::string utf8;
    if (!mx::ReadWholeFile(folder + "/Model.txt", utf8))
        return false;
    const std::string text = mx::FromUtf8(utf8);
    std::size_t pos = 0;
    while (pos < text.size()) {
        std::size_t end = text.find('\n', pos);
        // A last line without a line feed still counts; pos then passes the end and the loop
        // stops.
        if (end == std::string::npos)
            end = text.size();
        std::string line = text.substr(pos, end - pos);
        pos = end + 1;
        if (!line.empty() && line.back() == '\r')
            line.pop_back();
        if (line.empty() || line[0] == '#')
            continue;
        const std::vector<std::string> f = SplitTabs(line);
        // Order in the file matters: class and account lines belong to the latest trade line, and
        // one that comes before any trade is malformed.
        if (f[0] == "trade" && f.size() == 3 && IsNumber(f[2])) {
            trades.push_back({f[1], f[2], {}, {}});
        } else if (f[0] == "class" && f.size() == 5 && !trades.empty() && IsNumber(f[1])) {
            trades.back().classes.push_back({f[1], f[2], f[3], f[4]});
        } else if (f[0] == "account" && (f.size() == 5 || f.size() == 6) && !trades.empty() && IsNumber(f[1]) &&
                   GradeOf(f[1], trades.back().levels) > 0) {
            CAccount a{f[1], f[2], f[3], std::atoi(f[4].c_str()) != 0, false, false};
            // The sixth field may be left out, but when present it must be "cash" or "bank". A
            // trailing tab makes an empty sixth field and fails the file.
            if (f.size() == 6) {
                a.cash = f[5] == "cash";
                a.bank = f[5] == "bank";
                if (!a.cash && !a.bank)
                    return false;
            }
            trades.back().accounts.push_back(a);
        } else {
            // Trades read so far stay in the vector, so a caller must not use it after false.
            return false;
        }
    }
    return !trades.empty();
}

}  // namespace

namespace model {

std::string SetDataFolder(const std::string& folder)
{
    std::string old = DataFolder();
    DataFolder() = folder;
    return old;
}

bool FillModel(const char* dbName)
{
    std::vector<CTrade> trades;
    // The whole file is parsed before the transaction starts, so a malformed line near its end
    // leaves the database untouched.
    if (!ReadTrades(trades) || !shellsql::Select(dbName))
        return false;
    shellsql::CTransaction tx(dbName, "model");
    // Old rows go first because the ids below start again at 1 and would meet those of an earlier
    // fill.
    std::vector<std::string> sql{"DELETE FROM zTrade", "DELETE FROM zCodeClass", "DELETE FROM zPerSub"};
    LONG classId = 0, accountId = 0;
    for (std::size_t t = 0; t < trades.size(); ++t) {
        const CTrade& tr = trades[t];
        // The trade number counts from 0 while lId counts from 1: the first trade is row 1 with
        // number 0. Classes and accounts refer to the number, not to lId.
        const std::string no = std::to_string(t);
        sql.push_back("INSERT INTO zTrade (lId, byCol2, sTradeName) VALUES (" + std::to_string(t + 1) + ", " + no +
                      ", " + Q(tr.name) + ")");
        // The class number c[0] goes in unquoted because ReadTrades let only digits through. The
        // one debit field c[2] fills both bClsDirect and bDebitSide.
        for (const auto& c : tr.classes)
            sql.push_back("INSERT INTO zCodeClass (lId, byTrade, lNum, sClsName, bClsDirect, sCol6, bDebitSide, bCol8) "
                          "VALUES (" +
                          std::to_string(++classId) + ", " + no + ", " + c[0] + ", " + Q(c[1]) + ", " +
                          std::to_string(std::atoi(c[2].c_str()) != 0) + ", " + Q(c[3]) + ", " +
                          std::to_string(std::atoi(c[2].c_str()) != 0) + ", 0)");
        for (const CAccount& a : tr.accounts) {
            // An account is a leaf when no longer code of the same trade begins with its code:
            // beside "10102", "101" is not a leaf, while "10102" is. The order of accounts in the
            // file does not matter.
            bool leaf = true;
            for (const CAccount& b : tr.accounts)
                leaf = leaf && !(b.code.size() > a.code.size() && b.code.compare(0, a.code.size(), a.code) == 0);
            sql.push_back(
                "INSERT INTO zPerSub (lId, byTrade, sCode, sCodeName, sCodeFgn, sType, sCol6, byGrade, sHelp, "
                "sAssBook, sBookType, sMeasure, bEnd, bCol13, bCol14, byExchId, bCash, bBank, bDirect, bCol19, "
                "byTrans, bExchange) VALUES (" +
                std::to_string(++accountId) + ", " + no + ", " + Q(a.code) + ", " + Q(a.name) + ", '', " + Q(a.type) +
                ", '', " + std::to_string(GradeOf(a.code, tr.levels)) + ", '', '', " + Q(mqcw::BookFormatName(mqcw::EBookFormat::Money)) + ", '', " +
                std::to_string(leaf) + ", 0, 0, 0, " + std::to_string(a.cash) + ", " + std::to_string(a.bank) + ", " +
                std::to_string(a.debit) + ", 0, 0, 0)");
        }
    }
    // Ids run from 1 without gaps and across trades, so each count is also the last id used.
    const std::pair<const char*, std::size_t> counters[] = {
        {"zTrade", trades.size()}, {"zCodeClass", static_cast<std::size_t>(classId)}, {"zPerSub", static_cast<std::size_t>(accountId)}};
    for (const auto& [table, n] : counters)
        sql.push_back("UPDATE ABIdTable SET lLastId = " + std::to_string(n) + " WHERE sTable = '" + table + "'");
    return shellsql::ExecAll(sql) == 0 && tx.Commit();
}

}  // namespace model

namespace {

std::string Server(const char* function, const std::string& param)
{
    const char* r = g_pDB ? g_pDB->SQLCallDllFunc("MxOperate", function, param.c_str()) : nullptr;
    return r ? r : "";
}

// How long a first start waits for another station's making of the model.
constexpr DWORD kOtherModelWaitMs = 60000;

// Whether the model is there and filled (its trades are written in the same
// transaction as the rest of its data).
bool ModelFilled(const std::string& name)
{
    if (Server("MxDataFind", "0;" + name).empty())
        return false;
    // g_pDB needs no test here, since Server gives an empty answer without it and the function has
    // then returned.
    MqCwDBInfo* info = nullptr;
    if (g_pDB->DBNetOpen(info, name.c_str(), GetProductKey().GetString()) == 0 || !info)
        return false;
    // Copied because DBClose frees the record that holds the name.
    const std::string id = info->szName;
    shellsql::Rows rows;
    const bool filled = shellsql::Select(id.c_str()) && shellsql::Query("SELECT COUNT(*) FROM zTrade", rows) &&
                        !rows.empty() && !rows[0].empty() && std::atol(rows[0][0].c_str()) > 0;
    g_pDB->DBClose(id.c_str());
    return filled;
}

// Has the server make the model from its template and fills it; a model
// that cannot be filled is removed again. Where another first start makes
// the model at the same moment (its make refuses ours, or its model is
// there but not filled yet), the other's making is waited for, in the busy
// window, until the model is filled: opened sooner, it is missing or empty.
bool MakeModel(const std::string& name)
{
    if (ModelFilled(name))
        return true;
    // The make is requested only when the server does not find the name. A model that is found
    // here was not filled a moment ago, so it is waited for rather than filled a second time.
    if (!Server("MxDataFind", "0;" + name).empty() ||
        std::atol(Server("MxDataOperate", "1;" + name + ";").c_str()) != 0)
        return mqcw::WaitWhileOtherWorks([&name] { return ModelFilled(name); }, kOtherModelWaitMs);
    MqCwDBInfo* info = nullptr;
    bool ok = g_pDB->DBNetOpen(info, name.c_str(), GetProductKey().GetString()) != 0 && info;
    if (ok) {
        const std::string id = info->szName;
        ok = model::FillModel(id.c_str());
        g_pDB->DBClose(id.c_str());
    }
    // Reached only after this station's own make request, so a model that was merely waited for is
    // not removed here. The database is closed before its removal is asked for.
    if (!ok)
        Server("MxDataOperate", "2;" + name);
    return ok;
}

}  // namespace

int OpenModelDatabaseByName(const char* name)
{
    if (!name || !*name)
        return 1;
    // The open model is kept as it is, with no server call and no change of the selected database.
    if (g_lpszMqModelName && std::strcmp(g_lpszMqModelName, name) == 0)
        return 2;
    // Taken before the close and the make, which both can change what is current or free its
    // record. An empty name leads to 4, as there would be no database to return to.
    const std::string back = Current();
    // The former model is closed even if the new one then fails, so after 4 no model is open.
    CloseModelDatabase();
    if (!g_pDB || back.empty() || !MakeModel(name)) {
        shellsql::Select(back.c_str());
        return 4;
    }
    MqCwDBInfo* info = nullptr;
    const bool ok = g_pDB->DBNetOpen(info, name, GetProductKey().GetString()) != 0 && info;
    // This points into the gateway's record and is valid only until DBClose; nobody frees it
    // through this pointer.
    if (ok)
        g_lpszMqModelName = info->szName;
    shellsql::Select(back.c_str());
    return ok ? 8 : 4;
}

void CloseModelDatabase()
{
    if (!g_lpszMqModelName)
        return;
    // The name belongs to the database record that DBClose frees.
    const std::string name = g_lpszMqModelName;
    // Cleared before the close, so the global does not point into a freed record, and cleared even
    // when g_pDB is null.
    g_lpszMqModelName = nullptr;
    if (g_pDB)
        g_pDB->DBClose(name.c_str());
}

bool ReadModelRows(const char* table, const std::string& where, shellsql::Rows& rows)
{
    rows.clear();
    // A model that was already open stays open, so a run of reads, as in the new-account-set
    // wizard, does not reopen it each time.
    const bool wasOpen = g_lpszMqModelName != nullptr;
    const int rc = OpenModelDatabaseByName(GetModelName().GetString());
    if (rc != 8 && rc != 2)
        return false;
    // Opening puts the earlier database back, so the model has to be selected here; a caller that
    // needs the earlier one selects it again, as CAccountSetCreation::ReadModel does. The where
    // text may carry an ORDER BY after its condition.
    const bool ok = shellsql::Select(g_lpszMqModelName) &&
                    shellsql::Query(std::string("SELECT * FROM ") + table + " WHERE " + where, rows);
    if (!wasOpen)
        CloseModelDatabase();
    return ok;
}

// The backup and restore of an account-set year: the .MX_ export, the restore and the merge of the set into the settings database.
#include "AccountBackup.h"

#include <sodium.h>

#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <map>
#include <string>

#include <sys/random.h>

#include "ManagerDb.h"
#include "OperatorStore.h"
#include "ManagerLogin.h"
#include "MqCwLocks.h"
#include "MxBackupFile.h"
#include "MxCodePage.h"
#include "MxERPLogin.h"
#include "MxFormat.h"
#include "MxSyDB.h"
#include "OleAuto.h"
#include "OleDateTime.h"
#include "SqlDialect.h"

namespace asmgr {

namespace {

constexpr char kDll[] = "MxOperate";

// A folder of this process's own below the temporary folder, removed with
// all it holds when the object goes.
class CPrivateTemp
{
public:
    CPrivateTemp()
    {
        std::error_code ec;
        std::string tmpl = (std::filesystem::temp_directory_path(ec) / "MxBakXXXXXX").string();
        if (!ec && ::mkdtemp(tmpl.data()))
            m_dir = tmpl;
    }
    ~CPrivateTemp()
    {
        if (!m_dir.empty()) {
            std::error_code ec;
            std::filesystem::remove_all(m_dir, ec);
        }
    }
    bool Ok() const { return !m_dir.empty(); }
    std::string File(const char* name) const { return m_dir + "/" + name; }

private:
    std::string m_dir;
};

// A work folder of the gateway with a name nobody guesses, removed ("7")
// when the object goes.
class CServerFolder
{
public:
    CServerFolder()
    {
        unsigned char r[8] = {};
        if (::getrandom(r, sizeof r, 0) == static_cast<ssize_t>(sizeof r))
            for (unsigned char c : r)
                m_name += mx::Format("%02x", c);
        m_name = "MXBAK" + m_name;
    }
    ~CServerFolder() { Call("MxDataOperate", ("7;" + m_name).c_str()); }
    const std::string& Name() const { return m_name; }

    static std::string Call(const char* fn, const char* param)
    {
        g_pCwDB->DBSelect(g_pSetDBInfo);
        const char* r = g_pCwDB->SQLCallDllFunc(kDll, fn, param);
        return r ? r : "";
    }

private:
    std::string m_name;
};

// The backup file <name> of the work folder copied into the local file.
bool Download(const CServerFolder& folder, const std::string& name, const std::string& file)
{
    FILE* out = std::fopen(file.c_str(), "wb");
    if (!out)
        return false;
    long long offset = 0;
    bool ok = true;
    std::vector<unsigned char> bin;
    for (;;) {
        const std::string piece = CServerFolder::Call("MxDataBkRead", (folder.Name() + ";" + name + ";" + std::to_string(offset)).c_str());
        if (piece.compare(0, 2, "0;") != 0) {
            ok = false;
            break;
        }
        if (piece.size() == 2)
            break;
        bin.resize(piece.size() / 4 * 3 + 3);
        size_t n = 0;
        if (sodium_base642bin(bin.data(), bin.size(), piece.data() + 2, piece.size() - 2, nullptr, &n, nullptr,
                              sodium_base64_VARIANT_ORIGINAL) != 0 ||
            n == 0 || std::fwrite(bin.data(), 1, n, out) != n) {
            ok = false;
            break;
        }
        offset += static_cast<long long>(n);
    }
    return std::fclose(out) == 0 && ok;
}

// The local file copied into <name> of the work folder, 1 MiB a piece.
bool Upload(const std::string& file, const CServerFolder& folder, const std::string& name)
{
    FILE* in = std::fopen(file.c_str(), "rb");
    if (!in)
        return false;
    std::vector<unsigned char> buf(1 << 20);
    std::string text;
    long long offset = 0;
    bool ok = true;
    for (;;) {
        const size_t got = std::fread(buf.data(), 1, buf.size(), in);
        if (got == 0) {
            ok = !std::ferror(in) && offset > 0;
            break;
        }
        text.assign(sodium_base64_encoded_len(got, sodium_base64_VARIANT_ORIGINAL), '\0');
        sodium_bin2base64(text.data(), text.size(), buf.data(), got, sodium_base64_VARIANT_ORIGINAL);
        text.resize(std::strlen(text.c_str()));
        if (CServerFolder::Call("MxDataBkWrite", (folder.Name() + ";" + name + ";" + std::to_string(offset) + ";" + text).c_str()) != "0") {
            ok = false;
            break;
        }
        offset += static_cast<long long>(got);
    }
    std::fclose(in);
    return ok;
}

// The engine of this system's server: SQLite answers its version function.
mxbk::InnerEngine ServerEngine()
{
    CMqCwRows rows;
    return Query("SELECT sqlite_version()", rows) ? mxbk::InnerEngine::Sqlite : mxbk::InnerEngine::Postgres;
}

long ToLong(const std::string& s) { return std::strtol(s.c_str(), nullptr, 10); }

// Whether a wage set from its first to its last date covers the year.
bool Covers(const std::string& first, const std::string& last, int year) { return YearOfDateText(first) <= year && YearOfDateText(last) >= year; }

DATE ParseDateValue(const std::string& s)
{
    COleDateTime d;
    return d.ParseDateTime(s.c_str()) ? d.m_dt : 0.0;
}

// The wage sets live in the settings database only where payroll is installed.
bool HasWageSets() { return g_pCwDB->QRYTableExists("GzAccount") == 1; }

bool IsAdmin(const mxbk::BkOperator& u) { return u.lUserId == -1 || mx::CompareNoCase(u.sUserId, "Admin") == 0; }

// The columns of the year database that hold an operator's id.
const struct
{
    const char* table;
    const char* column;
} kUserColumns[] = {
    {"UnregMain", "lUBill"},
    {"UnregMain", "lUCheck"},
    {"UnregMain", "lUBook"},
    {"RegMain", "lUBill"},
    {"RegMain", "lUCheck"},
    {"RegMain", "lUBook"},
    {"UserAuth", "lUserId"},
};

// One statement per column that maps every old id to its new one at once,
// so that ids that cross are not changed twice.
std::vector<CString> RemapStatements(const std::map<LONG, LONG>& ids)
{
    std::vector<CString> out;
    CString cases, olds;
    for (const auto& [from, to] : ids)
        if (from != to) {
            cases += mx::Format(" WHEN %d THEN %d", static_cast<int>(from), static_cast<int>(to));
            olds += mx::Format("%s%d", olds.IsEmpty() ? "" : ",", static_cast<int>(from));
        }
    if (olds.IsEmpty())
        return out;
    for (const auto& c : kUserColumns)
        out.push_back(mx::Format("UPDATE %s SET %s = CASE %s%s ELSE %s END WHERE %s IN (%s)", c.table, c.column, c.column,
                                 cases.GetString(), c.column, c.column, olds.GetString()));
    return out;
}

}  // namespace

CString YearDbName(const char* sAccId, int year) { return mx::Format(GetMqzwFormat().GetString(), sAccId, year); }

int YearOfDateText(const std::string& s) { return s.find('-') == std::string::npos ? 0 : static_cast<int>(ToLong(s)); }

bool SetYears(const char* sAccId, std::vector<int>& years)
{
    years.clear();
    g_pCwDB->DBSelect(g_pSetDBInfo);
    const char* r = g_pCwDB->SQLCallDllFunc(kDll, "MxDataYears", sAccId);
    if (!r)
        return false;
    for (const char* p = r; *p;) {
        char* end = nullptr;
        const long y = std::strtol(p, &end, 10);
        if (end == p)
            break;
        years.push_back(static_cast<int>(y));
        p = *end == ';' ? end + 1 : end;
    }
    return true;
}

bool ExportAccountSet(LONG lAccountId, int year, const char* path, CString& message)
{
    message = "数据备份不成功！";
    if (!path || !*path) {
        message = "保存路径不能为空！";
        return false;
    }
    if (!g_pCwDB->DBSelect(g_pSetDBInfo))
        return false;
    mxbk::MxBackupData data;
    _zAccountMInfo* rec = nullptr;
    const int rc = g_pCwDB->zAccountM_GetInfo(rec, lAccountId);
    if (rc != 0 || !rec) {
        g_pCwDB->zAccountM_ReleaseAllBuffer();
        message += "\n" + ErrorText();
        return false;
    }
    data.account = *rec;
    g_pCwDB->zAccountM_ReleaseAllBuffer();
    data.year = year;
    std::vector<int> years;
    if (!SetYears(data.account.sAccId, years) || std::find(years.begin(), years.end(), year) == years.end()) {
        message += mx::Format("\n帐套%s没有%d年度的数据。", data.account.sAccId, year);
        return false;
    }

    CMqCwRows rows;
    if (!Query(mx::Format("SELECT lId, lAccountId, lUserId, lAuthId, bMaster FROM AccountUserAuth WHERE lAccountId = %d ORDER BY lId",
                          static_cast<int>(lAccountId)),
               rows)) {
        message += "\n" + ErrorText();
        return false;
    }
    std::vector<LONG> users;
    for (const auto& r : rows) {
        data.rights.push_back({static_cast<int32_t>(ToLong(r[0])), static_cast<int32_t>(ToLong(r[1])), static_cast<int32_t>(ToLong(r[2])),
                               static_cast<int32_t>(ToLong(r[3])), static_cast<int32_t>(ToLong(r[4]))});
        users.push_back(static_cast<LONG>(ToLong(r[2])));
    }
    if (!users.empty()) {
        // The password hashes stay with the gateway's login calls.
        if (!Query("SELECT lUserId, sUserId, sUserName, bUse, lDeptId, sMemo, CASE WHEN sMemo IS NULL THEN 1 ELSE 0 END FROM Users "
                   "WHERE lUserId IN (" +
                       IdList(users) + ") ORDER BY lUserId",
                   rows)) {
            message += "\n" + ErrorText();
            return false;
        }
        for (const auto& r : rows)
            data.operators.push_back({static_cast<int32_t>(ToLong(r[0])), r[1], r[2], "", static_cast<int32_t>(ToLong(r[3])),
                                      static_cast<int32_t>(ToLong(r[4])), r[5], r[6] == "1"});
    }

    if (HasWageSets()) {
        if (!Query(mx::Format("SELECT lAccountId, lId, sName, dCreateTime, dOperateTime, bKoul, bKous, bBank, lAccountLen, sMoneyType, "
                              "lKouVal, lPersonLen, lSelectMoney, lERPAccId, lDeptOrder, sMaster, sPath FROM GzAccount WHERE lERPAccId = %d "
                              "ORDER BY lAccountId",
                              static_cast<int>(lAccountId))
                       .c_str(),
                   rows)) {
            message += "\n" + ErrorText();
            return false;
        }
        for (const auto& r : rows) {
            if (!Covers(r[3], r[4], year))
                continue;
            mxbk::BkWageSet w;
            w.lAccountId = static_cast<int32_t>(ToLong(r[0]));
            w.lId = static_cast<int32_t>(ToLong(r[1]));
            w.sName = r[2];
            w.dCreateTime = ParseDateValue(r[3]);
            w.dOperateTime = ParseDateValue(r[4]);
            w.bKoul = static_cast<int32_t>(ToLong(r[5]));
            w.bKous = static_cast<int32_t>(ToLong(r[6]));
            w.bBank = static_cast<int32_t>(ToLong(r[7]));
            w.lAccountLen = static_cast<int32_t>(ToLong(r[8]));
            w.sMoneyType = r[9];
            w.lKouVal = static_cast<int32_t>(ToLong(r[10]));
            w.lPersonLen = static_cast<int32_t>(ToLong(r[11]));
            w.lSelectMoney = static_cast<int32_t>(ToLong(r[12]));
            w.lERPAccId = static_cast<int32_t>(ToLong(r[13]));
            w.lDeptOrder = static_cast<int32_t>(ToLong(r[14]));
            w.sMaster = r[15];
            w.sPath = r[16];
            data.wageSets.push_back(w);
        }
    }

    CPrivateTemp temp;
    CServerFolder folder;
    const std::string name = YearDbName(data.account.sAccId, year).GetString();
    if (!temp.Ok()) {
        message = "临时文件创建错误！";
        return false;
    }
    if (CServerFolder::Call("MxDataOperate", ("3;" + folder.Name() + ";" + name).c_str()) != "0") {
        message += "\n服务器不能备份帐套数据库" + CString(name.c_str()) + "。\n" + ErrorText();
        return false;
    }
    const std::string inner = temp.File("MXBAK.TM_");
    if (!Download(folder, name + ".db", inner)) {
        message += "\n备份文件不能从服务器取回。\n" + ErrorText();
        return false;
    }
    if (mxbk::MxBackupFile::InnerEngineOf(inner) == mxbk::InnerEngine::Unknown) {
        message += "\n服务器的备份文件格式不能识别。";
        return false;
    }
    if (mxbk::MxBackupFile::WriteMx(path, data, inner) != mxbk::BkResult::Ok) {
        message = "数据压缩失败导致数据备份不成功！";
        return false;
    }
    message = "数据备份成功！";
    return true;
}

namespace {

// Where a restore or an import goes, once the user confirmed the set and
// year to import: the set found by its number alone (the overwrite question
// asked, No as the default), the caller's right checked, the year's
// database name and whether it exists already.
struct CRestoreTarget
{
    bool overwrite = false;
    LONG lAccountId = 0;
    std::string sAccId, name;
    bool yearExisted = false;
};

bool FindTarget(const mxbk::MxBackupData& data, const CBackupAsk& ask, CRestoreTarget& target, CString& message)
{
    const _zAccountMInfo& acc = data.account;
    if (!ask(mx::Format("确实要导入帐套“%s（%s）”%d年度的数据吗？", acc.sAccName, acc.sAccId, static_cast<int>(data.year)), false))
        return false;
    // The set is found by its number alone.
    CMqCwRows found;
    if (!Query("SELECT lId, sAccId, sAccName FROM zAccountM WHERE UPPER(sAccId) = UPPER(" + Quote(acc.sAccId) + ")", found)) {
        message = "数据恢复不成功！\n" + ErrorText();
        return false;
    }
    const bool overwrite = !found.empty();
    const LONG lAccountId = overwrite ? static_cast<LONG>(ToLong(found[0][0])) : 0;
    const std::string sAccId = overwrite ? found[0][1] : std::string(acc.sAccId);
    if (overwrite) {
        CString q = "该帐套已经存在，是否覆盖？\n覆盖后原帐套所有的数据将不复存在！";
        if (found[0][2] != acc.sAccName)
            q += mx::Format("\n（现有帐套名称为“%s”，备份中的名称为“%s”。）", found[0][2].c_str(), acc.sAccName);
        if (!ask(q, true))
            return false;
    }
    // Admin, or a supervisor of the set (a new number: any supervisor).
    const LONG logon = LogonUserId();
    if (logon != -1) {
        CMqCwRows boss;
        CString sql = mx::Format("SELECT COUNT(*) FROM AccountUserAuth WHERE lUserId = %d AND bMaster = 1", static_cast<int>(logon));
        if (overwrite)
            sql += mx::Format(" AND lAccountId = %d", static_cast<int>(lAccountId));
        if (!Query(sql, boss) || boss.empty() || boss[0][0] == "0") {
            message = "只有系统管理员或该帐套的主管才能恢复该帐套！";
            return false;
        }
    }

    // A set someone works in is not overwritten: the check a delete makes.
    if (overwrite) {
        message = SetInUseRefusal(lAccountId, "恢复帐套数据");
        if (!message.IsEmpty())
            return false;
    }
    const std::string name = YearDbName(sAccId.c_str(), data.year).GetString();
    std::vector<int> years;
    if (!SetYears(sAccId.c_str(), years)) {
        message = "数据恢复不成功！\n" + ErrorText();
        return false;
    }
    target.overwrite = overwrite;
    target.lAccountId = lAccountId;
    target.sAccId = sAccId;
    target.name = name;
    target.yearExisted = std::find(years.begin(), years.end(), data.year) != years.end();
    return true;
}

// The settings database: the set's row, its rights and the operators the
// data brings, one transaction committed last, after the year's own fix-ups
// (its set row and counter, the operators' new ids); a failure removes a year
// the caller made and leaves the catalogue as it was.
bool MergeRestoredSet(const mxbk::MxBackupData& data, const CRestoreTarget& target, CString& message)
{
    const _zAccountMInfo& acc = data.account;
    const bool overwrite = target.overwrite;
    LONG lAccountId = target.lAccountId;
    const std::string& sAccId = target.sAccId;
    const std::string& name = target.name;
    const bool yearExisted = target.yearExisted;
    // An existing operator is never changed.
    g_pCwDB->DBSelect(g_pSetDBInfo);
    const bool wages = HasWageSets();
    CMqCwLocks locks(g_pCwDB, {{wages ? "zAccountM Users AccountUserAuth GzAccount" : "zAccountM Users AccountUserAuth", CMqCwLocks::kExclusive}});
    CMqCwTrans trans(g_pCwDB, "AsmRestore");
    if (!locks.Held())
        trans.Fail("帐套目录正被其他操作使用。");
    _zAccountMInfo record = acc;
    std::strncpy(record.sAccId, sAccId.c_str(), sizeof record.sAccId - 1);
    // The set's row and rights rows go through the gateway's rights calls;
    // its parameters are the row's other columns.
    if (overwrite) {
        record.lId = lAccountId;
        trans.Check(g_pCwDB->zAccountM_Edit(&record));
        CManagerLogin::Rights(trans, RIGHTS_SET_REVOKE_ALL, {std::to_string(lAccountId)});
    } else if (trans.Ok()) {
        LONG id = 0;
        CManagerLogin::Rights(trans, RIGHTS_SET_ADD, {sAccId, record.sAccName}, &id);
        record.lId = id;
        if (trans.Ok())
            trans.Check(g_pCwDB->zAccountM_Edit(&record));
        trans.Exec(mx::Format("UPDATE ABIdTable SET lLastId = %d WHERE sTable = 'zAccountM' AND lLastId < %d",
                              static_cast<int>(id), static_cast<int>(id)));
        lAccountId = id;
    }
    std::map<LONG, LONG> ids;
    for (const mxbk::BkOperator& u : data.operators) {
        if (IsAdmin(u) || !trans.Ok())
            continue;
        const CString code = Quote(u.sUserId.c_str());
        LONG e = 0;
        bool have = false;
        trans.QueryLong("SELECT lUserId FROM Users WHERE sUserId = " + code, e, have);
        if (!have) {
            // A new operator gets no password: Admin sets one before he logs in.
            CManagerLogin::Rights(trans, RIGHTS_OPERATOR_ADD,
                                  {"0", u.sUserId, u.sUserName, std::to_string(u.bUse ? 1 : 0), std::to_string(u.lDeptId),
                                   u.bMemoNull ? std::string() : u.sMemo},
                                  &e);
        }
        ids[u.lUserId] = e;
    }
    for (const mxbk::BkRight& r : data.rights) {
        const auto it = ids.find(r.lUserId);
        if (it == ids.end() || !trans.Ok())
            continue;
        // A supervisor's restore grants no supervisor row and nothing to an
        // operator of another set (the gateway would refuse the whole restore).
        if (LogonUserId() != -1 && (r.bMaster || !ManagesOperator(LogonUserId(), it->second)))
            continue;
        CManagerLogin::Rights(trans, RIGHTS_GRANT,
                              {std::to_string(lAccountId), std::to_string(it->second), std::to_string(r.lAuthId),
                               std::to_string(r.bMaster ? 1 : 0)});
    }
    // The wage sets the file brings replace those of the set that cover the
    // restored year; wage sets of other years stay.
    if (!data.wageSets.empty() && wages && trans.Ok()) {
        CMqCwRows old;
        trans.Query(mx::Format("SELECT lAccountId, dCreateTime, dOperateTime FROM GzAccount WHERE lERPAccId = %d", static_cast<int>(lAccountId)).c_str(), old);
        for (const auto& r : old)
            if (Covers(r[1], r[2], data.year))
                trans.Exec(mx::Format("DELETE FROM GzAccount WHERE lAccountId = %d AND lERPAccId = %d", static_cast<int>(ToLong(r[0])), static_cast<int>(lAccountId)));
        for (const mxbk::BkWageSet& w : data.wageSets)
            trans.Exec("INSERT INTO GzAccount (lAccountId, lId, sName, dCreateTime, dOperateTime, bKoul, bKous, bBank, lAccountLen, sMoneyType, "
                       "lKouVal, lPersonLen, lSelectMoney, lERPAccId, lDeptOrder, sMaster, sPath) SELECT COALESCE(MAX(lAccountId), 0) + 1, " +
                       mx::Format("%d, ", static_cast<int>(w.lId)) + Quote(w.sName.c_str()) + ", '" + mx::DateLiteral(COleDateTime(w.dCreateTime)) + "', '" +
                       mx::DateLiteral(COleDateTime(w.dOperateTime)) + "', " +
                       mx::Format("%d, %d, %d, %d, ", static_cast<int>(w.bKoul), static_cast<int>(w.bKous), static_cast<int>(w.bBank), static_cast<int>(w.lAccountLen)) +
                       Quote(w.sMoneyType.c_str()) +
                       mx::Format(", %d, %d, %d, %d, %d, '', '' FROM GzAccount", static_cast<int>(w.lKouVal), static_cast<int>(w.lPersonLen),
                                  static_cast<int>(w.lSelectMoney), static_cast<int>(lAccountId), static_cast<int>(w.lDeptOrder)));
    }
    trans.Exec("UPDATE ABIdTable SET lLastId = (SELECT COALESCE(MAX(lId), 0) FROM zAccountM) WHERE sTable = 'zAccountM'");

    // The restored year: its own set row and counter, and the operators' new
    // ids wherever it stores one, in one transaction of its own.
    bool yearOk = false;
    CString yearError;
    if (trans.Ok()) {
        MqCwDBInfo* info = nullptr;
        if (g_pCwDB->DBNetOpen(info, name.c_str(), GetProductKey().GetString()) && info) {
            CMqCwTrans fix(g_pCwDB, info->szName, "AsmRestoreYear");
            // The set row's id and the operators' ids of the year's Users by
            // the gateway's rights calls, the other tables' by statements.
            CManagerLogin::Rights(fix, RIGHTS_YEAR_SET_ID, {std::to_string(lAccountId)});
            fix.Exec(mx::Format("UPDATE ABIdTable SET lLastId = %d WHERE sTable = 'zAccountM'", static_cast<int>(lAccountId)));
            std::string pairs;
            for (const auto& [from, to] : ids)
                if (from != to)
                    pairs += (pairs.empty() ? "" : ";") + std::to_string(from) + ":" + std::to_string(to);
            if (!pairs.empty())
                CManagerLogin::Rights(fix, RIGHTS_YEAR_REMAP_USERS, {pairs});
            for (const CString& s : RemapStatements(ids))
                fix.Exec(s);
            yearOk = fix.Commit();
            yearError = fix.Error();
            g_pCwDB->DBClose(info);
        } else {
            yearError = "恢复的帐套数据库不能打开。";
        }
        g_pCwDB->DBSelect(g_pSetDBInfo);
    }
    if (!yearOk)
        trans.Fail(yearError.GetString());
    if (!trans.Commit()) {
        message = "数据恢复不成功！\n" + trans.ErrorOr(yearError.GetString());
        if (!yearExisted)
            CServerFolder::Call("MxDataOperate", ("2;" + name).c_str());
        return false;
    }
    message = "数据已经恢复成功！";
    return true;
}

}  // namespace

bool RestoreAccountSet(const char* path, const CBackupAsk& ask, CString& message)
{
    message = "";
    CPrivateTemp temp;
    if (!temp.Ok()) {
        message = "打开临时文件错误！";
        return false;
    }
    const std::string inner = temp.File("MXBAK.TM_");
    mxbk::MxBackupData data;
    switch (mxbk::MxBackupFile::ReadMx(path, data, inner)) {
    case mxbk::BkResult::Ok: break;
    case mxbk::BkResult::SourceError: message = "打开压缩文件失败！"; return false;
    case mxbk::BkResult::TargetError: message = "数据恢复不成功！\n请确认目标数据文件可读写且没有被其他程序使用。"; return false;
    default: message = "数据恢复不成功！\n源文件遭到破坏或格式错误。"; return false;
    }
    if (mxbk::MxBackupFile::InnerEngineOf(inner) != ServerEngine()) {
        message = "该备份文件的数据库格式不能在本系统恢复！";
        return false;
    }
    CRestoreTarget target;
    if (!FindTarget(data, ask, target, message))
        return false;
    const std::string& name = target.name;
    const bool yearExisted = target.yearExisted;
    CServerFolder folder;
    if (!Upload(inner, folder, name + ".db") ||
        CServerFolder::Call("MxDataOperate", ("4;" + name + ";" + folder.Name()).c_str()) != "0") {
        message = "数据恢复不成功！\n服务器不能恢复帐套数据库" + CString(name.c_str()) + "。\n" + ErrorText();
        if (!yearExisted)
            CServerFolder::Call("MxDataOperate", ("2;" + name).c_str());
        return false;
    }

    return MergeRestoredSet(data, target, message);
}

namespace {

// ---- the stand-alone import ----

constexpr char kNotABackup[] = "该文件不是一个有效的帐套备份数据文件！";

// A plain identifier (letters, digits, "_", not a digit first): the names
// the layer's typed inserts take.
bool PlainName(const std::string& n)
{
    if (n.empty() || n.size() > 64 || std::isdigit(static_cast<unsigned char>(n[0])))
        return false;
    for (char c : n)
        if (!std::isalnum(static_cast<unsigned char>(c)) && c != '_')
            return false;
    return true;
}

// The column domains of a stand-alone table that a table the year lacks
// may take, as the dialect's column kinds; a text's width and a number's
// scale are parsed as numbers. Any other domain refuses the file.
struct CDomain
{
    const char* name;
    sqldialect::ColKind kind;
    bool width;  // takes "(n)": a text of n bytes
};
const CDomain kDomains[] = {
    {"INTEGER", sqldialect::ColKind::Integer, false},
    {"INT", sqldialect::ColKind::Integer, false},
    {"SMALLINT", sqldialect::ColKind::SmallInt, false},
    {"TINYINT", sqldialect::ColKind::SmallInt, false},
    {"BIT", sqldialect::ColKind::Flag, false},
    {"VARCHAR", sqldialect::ColKind::Text, true},
    {"CHAR", sqldialect::ColKind::Text, true},
    {"NUMERIC", sqldialect::ColKind::Money, false},
    {"DECIMAL", sqldialect::ColKind::Money, false},
    {"MONEY", sqldialect::ColKind::Money, false},
    {"DOUBLE", sqldialect::ColKind::Double, false},
    {"DOUBLE PRECISION", sqldialect::ColKind::Double, false},
    {"TIMESTAMP TEXT", sqldialect::ColKind::Date, false},
    {"FLOAT", sqldialect::ColKind::Double, false},
    {"REAL", sqldialect::ColKind::Double, false},
    {"TIMESTAMP", sqldialect::ColKind::Date, false},
    {"DATETIME", sqldialect::ColKind::Date, false},
    {"DATE", sqldialect::ColKind::Date, false},
    {"BLOB", sqldialect::ColKind::Binary, false},
    {"BINARY", sqldialect::ColKind::Binary, false},
};

// Parses a declared type "NAME", "NAME(n)" or "NAME(p,s)"; false for an
// unknown domain, a width out of 1..8000, or a scale above the money
// column's four places.
bool ParseDomain(const std::string& declared, sqldialect::ColKind& kind, int& length)
{
    std::string t = declared;
    mx::MakeUpperAscii(t);
    const size_t open = t.find('(');
    std::string base = t.substr(0, open);
    while (!base.empty() && base.back() == ' ')
        base.pop_back();
    std::vector<long> args;
    if (open != std::string::npos) {
        if (t.back() != ')')
            return false;
        const std::string inner = t.substr(open + 1, t.size() - open - 2);
        size_t pos = 0;
        while (pos <= inner.size()) {
            const size_t comma = inner.find(',', pos);
            const std::string a = inner.substr(pos, comma == std::string::npos ? std::string::npos : comma - pos);
            if (a.empty() || a.size() > 5 || a.find_first_not_of("0123456789") != std::string::npos)
                return false;
            args.push_back(std::strtol(a.c_str(), nullptr, 10));
            if (comma == std::string::npos)
                break;
            pos = comma + 1;
        }
    }
    for (const CDomain& d : kDomains)
        if (base == d.name) {
            kind = d.kind;
            if (d.width) {
                if (args.size() != 1 || args[0] < 1 || args[0] > 8000)
                    return false;
                length = static_cast<int>(args[0]) + 1;
                return true;
            }
            if (d.kind == sqldialect::ColKind::Money)
                return args.size() <= 2 && (args.size() < 2 || args[1] <= 4);
            return args.empty();
        }
    return false;
}

// One table of the stand-alone database to copy: its name and columns.
struct CSourceColumn
{
    std::string name;
    sqldialect::ColKind kind = sqldialect::ColKind::Text;
    int length = 0;
};
struct CSourceTable
{
    std::string name;
    std::vector<CSourceColumn> columns;
};

// The stand-alone tables that hold operators, rights and the catalogues the
// system keeps itself: never copied.
bool Skipped(const std::string& table)
{
    for (const char* t : {"UserAuth", "Users", "zAuth", "Plan"})
        if (mx::CompareNoCase(table, t) == 0)
            return true;
    return false;
}

// The stand-alone database D opened on this machine's engine and read: the
// set's record, its operators and rights, and the tables to copy with their
// columns (every name a plain identifier, every domain an allowed one). False with the message to show.
bool ReadStandalone(CMxSyDB& sy, mxbk::MxBackupData& data, std::vector<CSourceTable>& tables, CString& message)
{
    message = kNotABackup;
    _zAccountMInfo** sets = nullptr;
    LONG count = 0;
    const int rc = sy.zAccountM_GetInfo(sets, count, "1 = 1 ORDER BY lId");
    if (rc != 0 || count < 1 || !sets) {
        sy.zAccountM_ReleaseAllBuffer();
        return false;
    }
    data.account = *sets[0];
    sy.zAccountM_ReleaseAllBuffer();
    data.year = COleDateTime(data.account.dtBegin).GetYear();
    data.hasHashes = false;
    if (data.year < 1980 || data.year > 9999 || !data.account.sAccId[0])
        return false;
    const auto rows = [&](const char* sql, CMqCwRows& out) {
        out.clear();
        char** cells = nullptr;
        int cols = 0, n = 0;
        const bool ok = sy.QRYGetData(sql, cells, cols, n) == 0;
        if (ok && cells)
            MqCwAppendRows(cells, cols, n, out);
        sy.QRYReleaseBuffer(cells, cols, n);
        return ok;
    };
    // Operators by column position: id, code, name, supervisor mark; no
    // password is taken (Admin sets one).
    CMqCwRows users, auth;
    if (!rows("SELECT * FROM Users", users) || !rows("SELECT * FROM UserAuth", auth))
        return false;
    long supervisor = -2;
    for (const auto& u : users) {
        if (u.size() < 4)
            return false;
        mxbk::BkOperator op;
        op.lUserId = static_cast<int32_t>(ToLong(u[0]));
        op.sUserId = mx::CutBytes(u[1], 10);
        op.sUserName = mx::CutBytes(u[2], 8);
        op.bUse = 1;
        op.bMemoNull = true;
        data.operators.push_back(op);
        if (ToLong(u[3]) == 1)
            supervisor = ToLong(u[1]);
    }
    // Rights: the supervisor's row, a row of every right, or one per right.
    for (const auto& r : auth) {
        if (r.size() < 3)
            return false;
        const int32_t id = static_cast<int32_t>(ToLong(r[0])), user = static_cast<int32_t>(ToLong(r[1]));
        if (user == supervisor) {
            data.rights.push_back({id, 0, user, 0, 1});
        } else if (r[2] == std::string(255, 'Y')) {
            data.rights.push_back({id, 0, user, 0, 0});
        } else {
            for (size_t k = 0; k < r[2].size(); ++k)
                if (r[2][k] == 'Y')
                    data.rights.push_back({id, 0, user, static_cast<int32_t>(k + 1), 0});
        }
    }
    CMqCwRows names;
    if (!rows("SELECT name FROM sqlite_master WHERE type = 'table' AND name NOT LIKE 'sqlite%' ORDER BY name", names))
        return false;
    for (const auto& n : names) {
        if (Skipped(n[0]))
            continue;
        CSourceTable t;
        t.name = n[0];
        if (!PlainName(t.name)) {
            message = mx::Format("%s\n表名“%s”不能导入。", kNotABackup, t.name.c_str()).c_str();
            return false;
        }
        tag_DB_FIELD_INFO* fields = nullptr;
        int nf = 0;
        if (sy.QRYGetFieldInfo(t.name.c_str(), fields, nf) != 0 || nf <= 0) {
            sy.QRYReleaseFieldInfo(fields, nf);
            return false;
        }
        bool ok = true;
        for (int i = 0; i < nf && ok; ++i) {
            CSourceColumn c;
            c.name = fields[i].lpszName ? fields[i].lpszName : "";
            ok = PlainName(c.name) && ParseDomain(fields[i].lpszAttrText ? fields[i].lpszAttrText : "", c.kind, c.length);
            if (!ok)
                message = mx::Format("%s\n表“%s”的列“%s”的类型“%s”不能导入。", kNotABackup, t.name.c_str(), c.name.c_str(),
                                     fields[i].lpszAttrText ? fields[i].lpszAttrText : "")
                              .c_str();
            t.columns.push_back(c);
        }
        sy.QRYReleaseFieldInfo(fields, nf);
        if (!ok)
            return false;
        tables.push_back(std::move(t));
    }
    message = "";
    return true;
}

// Copies one stand-alone table into the year (current on the transaction's
// connection): a table the year lacks is made through the dialect, the
// year's table emptied, then every row typed into it by column name (a
// column the year lacks is left out, one the file lacks stays NULL).
void CopyTable(CMxSyDB& sy, const CSourceTable& t, localsql::EngineKind engine, CMqCwTrans& year)
{
    if (!year.Ok())
        return;
    const int exists = g_pCwDB->QRYTableExists(t.name.c_str());
    if (exists < 0) {
        year.Fail();
        return;
    }
    if (exists == 0) {
        std::vector<sqldialect::ColumnDesc> cols;
        for (const CSourceColumn& c : t.columns)
            cols.push_back({c.name.c_str(), c.kind, c.length});
        year.Exec(sqldialect::CreateTableSQL(engine, t.name.c_str(), cols.data(), static_cast<int>(cols.size())));
    }
    year.Exec("DELETE FROM " + t.name);
    tag_DB_FIELD_INFO* fields = nullptr;
    int nf = 0;
    if (!year.Ok() || g_pCwDB->QRYGetFieldInfo(t.name.c_str(), fields, nf) != 0 || nf <= 0) {
        g_pCwDB->QRYReleaseFieldInfo(fields, nf);
        year.Fail();
        return;
    }
    // For each column of the year's table, the source column of its name.
    std::vector<int> from(static_cast<size_t>(nf), -1);
    for (int i = 0; i < nf; ++i)
        for (size_t j = 0; j < t.columns.size(); ++j)
            if (fields[i].lpszName && mx::CompareNoCase(fields[i].lpszName, t.columns[j].name) == 0)
                from[static_cast<size_t>(i)] = static_cast<int>(j);
    g_pCwDB->QRYReleaseFieldInfo(fields, nf);
    std::string list;
    for (const CSourceColumn& c : t.columns)
        list += (list.empty() ? "" : ", ") + sqldialect::QuoteIdentifier(c.name);
    tagVARIANT** cells = nullptr;
    int cols = 0, n = 0;
    if (sy.QRYGetData(("SELECT " + list + " FROM " + sqldialect::QuoteIdentifier(t.name)).c_str(), cells, cols, n) != 0 ||
        cols != static_cast<int>(t.columns.size())) {
        sy.QRYReleaseBuffer(cells, cols, n);
        year.Fail("单机版数据不能读出。");
        return;
    }
    VARIANT none;
    VariantInit(&none);
    none.vt = VT_NULL;
    std::vector<const tagVARIANT*> row(static_cast<size_t>(from.size()));
    for (int r = 0; r < n && year.Ok(); ++r) {
        for (size_t i = 0; i < from.size(); ++i)
            row[i] = from[i] < 0 ? &none : cells[r * cols + from[i]];
        year.Check(g_pCwDB->QRYAddNew(t.name.c_str(), row.data(), static_cast<int>(row.size())));
    }
    sy.QRYReleaseBuffer(cells, cols, n);
}

const struct
{
    const char* extension;
    CRestoreRoad road;
} kRoads[] = {
    {"zt", &ImportStandaloneData},
    {"db", &ImportStandaloneData},
};

}  // namespace

CRestoreRoad RestoreRoadOf(const char* extension)
{
    for (const auto& r : kRoads)
        if (extension && std::strcmp(extension, r.extension) == 0)
            return r.road;
    return &RestoreAccountSet;
}

bool ImportStandaloneData(const char* path, const CBackupAsk& ask, CString& message)
{
    message = "";
    if (!ask("当前恢复的数据是翎澈财务单机版数据，\n可能需要多花费一些时间，是否继续？", false))
        return false;
    CPrivateTemp temp;
    if (!temp.Ok()) {
        message = "打开数据备份文件失败！";
        return false;
    }
    // The .zt's database, or the file itself when it is no zlib stream.
    const std::string file = temp.File("Zt.db");
    switch (mxbk::MxBackupFile::ReadZt(path, file)) {
    case mxbk::BkResult::Ok: break;
    case mxbk::BkResult::NotZlib: {
        std::error_code ec;
        if (!std::filesystem::copy_file(path, file, ec)) {
            message = "打开数据备份文件失败！";
            return false;
        }
        break;
    }
    case mxbk::BkResult::SourceError:
    case mxbk::BkResult::TargetError: message = "打开数据备份文件失败！"; return false;
    default: message = kNotABackup; return false;
    }
    // Only a database of this machine's engine opens; the original
    // stand-alone engine's file does not.
    if (mxbk::MxBackupFile::InnerEngineOf(file) != mxbk::InnerEngine::Sqlite) {
        message = kNotABackup;
        return false;
    }
    CMxSyDB sy;
    MxSyDBInfo* info = nullptr;
    mxbk::MxBackupData data;
    std::vector<CSourceTable> tables;
    if (sy.DBOpen(info, temp.File("").c_str(), "Zt", 0) != 1 || !info) {
        message = kNotABackup;
        return false;
    }
    struct CClose
    {
        CMxSyDB& sy;
        MxSyDBInfo* info;
        ~CClose() { sy.DBClose(info); }
    } close{sy, info};
    sy.DBSelect(info);
    const bool read = ReadStandalone(sy, data, tables, message);
    g_pCwDB->DBSelect(g_pSetDBInfo);
    if (!read)
        return false;
    CRestoreTarget target;
    if (!FindTarget(data, ask, target, message))
        return false;
    const std::string& name = target.name;
    // An existing year is replaced (the overwrite was answered); the new
    // one is made from the template and filled in one transaction.
    if (target.yearExisted && CServerFolder::Call("MxDataOperate", ("2;" + name).c_str()) != "0") {
        message = "数据恢复不成功！\n服务器不能删除帐套数据库" + CString(name.c_str()) + "。\n" + ErrorText();
        return false;
    }
    target.yearExisted = false;
    if (CServerFolder::Call("MxDataOperate", ("1;" + name + ";").c_str()) != "0") {
        message = "创建数据库失败！\n" + ErrorText();
        return false;
    }
    const auto removeYear = [&] {
        g_pCwDB->DBSelect(g_pSetDBInfo);
        CServerFolder::Call("MxDataOperate", ("2;" + name).c_str());
    };
    g_pCwDB->DBSelect(g_pSetDBInfo);
    const localsql::EngineKind engine = ServerEngine() == mxbk::InnerEngine::Sqlite ? localsql::EngineKind::Sqlite : localsql::EngineKind::Postgres;
    MqCwDBInfo* year = nullptr;
    if (!g_pCwDB->DBNetOpen(year, name.c_str(), GetProductKey().GetString()) || !year) {
        message = "数据恢复失败！";
        removeYear();
        return false;
    }
    bool copied = false;
    CString error;
    {
        g_pCwDB->DBSelect(year);
        CMqCwTrans trans(g_pCwDB, year->szName, "AsmImport");
        for (const CSourceTable& t : tables) {
            sy.DBSelect(info);
            g_pCwDB->DBSelect(year);
            if (mx::CompareNoCase(t.name, "zAccountM") == 0) {
                // The year's set row by the gateway's rights call (of the
                // target's code), its parameters by the typed record.
                _zAccountMInfo row = data.account;
                std::strncpy(row.sAccId, target.sAccId.c_str(), sizeof row.sAccId - 1);
                row.sAccId[sizeof row.sAccId - 1] = 0;
                CManagerLogin::Rights(trans, RIGHTS_YEAR_SET_ROW, {std::to_string(row.lId), row.sAccId, row.sAccName});
                if (trans.Ok())
                    trans.Check(g_pCwDB->zAccountM_Edit(&row));
                continue;
            }
            CopyTable(sy, t, engine, trans);
        }
        copied = trans.Commit();
        error = trans.ErrorOr("");
    }
    g_pCwDB->DBClose(year);
    if (!copied) {
        message = "添加数据失败！\n" + error;
        removeYear();
        return false;
    }
    g_pCwDB->DBSelect(g_pSetDBInfo);
    return MergeRestoredSet(data, target, message);
}

}  // namespace asmgr

// What a program hands the report program before it starts it: the
// operator's 编制报表 right in his set, checked in the settings database's
// rights tables, and the session's keys of the report settings file, read
// from the settings and year databases. The shell's report command and the
// launcher's 报表 pad both call it, so Report meets one hand-over.
#include <cstdlib>
#include <string>
#include <vector>

#include "LoginInt.h"
#include "MqCwDB.h"
#include "MqCwRights.h"
#include "MqCwSetCatalogue.h"
#include "MxCodePage.h"
#include "MxERPLogin.h"
#include "MxOs.h"
#include "MxPath.h"
#include "MxProfile.h"
#include "MxRegistry.h"
#include "OleDateTime.h"
#include "SQLDB.h"

namespace {

// The rows of one query as texts (NULL cells empty); false when it failed.
bool Query(CSQLDB* db, const CString& sql, std::vector<std::vector<std::string>>& rows)
{
    char** cells = nullptr;
    int cols = 0, n = 0;
    rows.clear();
    if (!db || db->GetData(sql.GetString(), cells, cols, n) != 0)
        return false;
    for (int r = 0; r < n && cells; ++r) {
        std::vector<std::string> row;
        for (int c = 0; c < cols; ++c)
            row.emplace_back(cells[r * cols + c] ? cells[r * cols + c] : "");
        rows.push_back(std::move(row));
    }
    db->ReleaseBuffer(cells, cols, n);
    return true;
}

// Whether trade nTrade (its number in the installation's model data file,
// "trade" lines in file order) is an institution's: its name holds "事业".
bool IsInstitutionTrade(int nTrade)
{
    const std::string path = mx::OsPath(mx::JoinPath(mx::JoinPath(mx::InstallFolder().GetString(), "Model").GetString(),
                                                     "Model.txt")
                                            .GetString());
    std::string utf8;
    if (nTrade < 0 || !mx::ReadWholeFile(path, utf8))
        return false;
    const std::string text = mx::FromUtf8(utf8);
    int n = 0;
    for (std::size_t pos = 0; pos < text.size();) {
        std::size_t end = text.find('\n', pos);
        if (end == std::string::npos)
            end = text.size();
        const std::string line = text.substr(pos, end - pos);
        pos = end + 1;
        if (line.rfind("trade\t", 0) != 0)
            continue;
        if (n++ == nTrade) {
            const std::size_t tab = line.find('\t', 6);
            const std::string name = line.substr(6, tab == std::string::npos ? std::string::npos : tab - 6);
            return mx::FindText(name, "事业") != std::string::npos;
        }
    }
    return false;
}

CString Decimal(int n)
{
    CString s;
    s.Format("%d", n);
    return s;
}

// What the year database says of the set and of the business month.
struct CYearFacts
{
    std::string unitName, embassy;
    int trade = -1;   // -1: no account-set row
    int closed = -1;  // the month's period closed (1) or open (0); -1 no period row
};

bool ReadYear(CSQLDB* year, int month, CYearFacts& facts)
{
    std::vector<std::vector<std::string>> rows;
    if (!Query(year, "SELECT sUnitName, byTrade, sEmbassy FROM zAccountM ORDER BY lId", rows))
        return false;
    if (!rows.empty() && rows[0].size() == 3) {
        facts.unitName = rows[0][0];
        facts.trade = std::atoi(rows[0][1].c_str());
        facts.embassy = rows[0][2];
    }
    CString sql;
    sql.Format("SELECT bConclude FROM zPeroid WHERE lId = %d", month);
    if (!Query(year, sql, rows))
        return false;
    if (!rows.empty() && !rows[0].empty())
        facts.closed = std::atoi(rows[0][0].c_str()) != 0 ? 1 : 0;
    return true;
}

// The keys, in the order the shell has always written them.
int WriteKeys(const char* ini, const CYearFacts& f, const COleDateTime& date, const CString& yearDb)
{
    ::WritePrivateProfileString("Company", "Name", f.unitName.c_str(), ini);
    // The report's own rule: non-zero for an enterprise, 0 for an institution.
    ::WritePrivateProfileString("Company", "Trade", f.trade >= 0 && IsInstitutionTrade(f.trade) ? "0" : "1", ini);
    ::WritePrivateProfileString("Date", "Sum", "0", ini);
    // A missing period row leaves "Record" as it stands.
    if (f.closed == 1) {
        ::WritePrivateProfileString("Date", "Record", "1", ini);
        if (date.GetMonth() == 12)
            ::WritePrivateProfileString("Date", "Sum", "1", ini);
    } else if (f.closed == 0) {
        ::WritePrivateProfileString("Date", "Record", "0", ini);
    }
    ::WritePrivateProfileString("Date", "Year", Decimal(date.GetYear()), ini);
    ::WritePrivateProfileString("Date", "Month", Decimal(date.GetMonth()), ini);
    ::WritePrivateProfileString("Date", "Day", Decimal(date.GetDay()), ini);
    ::WritePrivateProfileString("Date", "Embassy", f.embassy.c_str(), ini);
    if (!::WritePrivateProfileString("MxUfo", "ZwName", yearDb, ini) || !::WritePrivateProfileString("MxUfo", "OnLine", "1", ini) ||
        !::WritePrivateProfileString("MxUfo", "OnErp", GetProductKey(), ini))
        return MXRPT_E_WRITE;
    return MXRPT_OK;
}

}  // namespace

CString MxReportIniPath() { return mx::JoinPath(mx::UserStateFolder().str(), "Report.ini"); }

int MxReportHandOver(CSQLDB* settings, CSQLDB* year, const CRegisteInfo& session, const char* lpszIni)
{
    if (!settings || !lpszIni || !*lpszIni)
        return MXRPT_E_LOOKUP;
    const int held = mxlogin::HoldsRight(settings, session.lAccountId, session.lUserId, mqcw::kModuleLedger,
                                         mqcw::RightNumber(ERight::ReportCompilation));
    if (held < 0)
        return MXRPT_E_LOOKUP;
    if (held == 0)
        return MXRPT_E_NORIGHT;

    // The year database of the session's set and business year.
    CString sql;
    sql.Format("SELECT sAccId FROM zAccountM WHERE lId = %d", session.lAccountId);
    std::vector<std::vector<std::string>> rows;
    if (!Query(settings, sql, rows) || rows.empty() || rows[0].empty() || rows[0][0].empty())
        return MXRPT_E_LOOKUP;
    const COleDateTime date(session.dtLoginTime);
    CString yearDb;
    yearDb.Format(GetMqzwFormat(), rows[0][0].c_str(), date.GetYear());

    CYearFacts facts;
    if (year) {
        if (!ReadYear(year, date.GetMonth(), facts))
            return MXRPT_E_YEAR;
    } else {
        CMqCwDB db;
        MqCwDBInfo* info = nullptr;
        if (!db.DBNetOpen(info, yearDb, GetProductKey()) || !info)
            return MXRPT_E_YEAR;
        const bool read = ReadYear(info->lpDB, date.GetMonth(), facts);
        db.DBClose(info);
        if (!read)
            return MXRPT_E_YEAR;
    }
    return WriteKeys(lpszIni, facts, date, yearDb);
}

extern "C" {
int MxReportHandOverA(CSQLDB* settings, CSQLDB* year, CRegisteInfo* pInfo, const char* lpszIni)
{
    return pInfo ? MxReportHandOver(settings, year, *pInfo, lpszIni) : MXRPT_E_LOOKUP;
}

CString* MxReportIniPathA(CString* pOut)
{
    if (pOut)
        *pOut = MxReportIniPath();
    return pOut;
}
}

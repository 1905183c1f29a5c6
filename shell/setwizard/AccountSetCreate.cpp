// The creation of a new account set from the wizard's record.
#include "AccountSetCreate.h"

#include <cctype>
#include <cstdlib>
#include <cstring>

#include "CString.h"
#include "GeneralDialog.h"
#include "MqCwCatalogues.h"
#include "MqCwDB.h"
#include "MqCwLocks.h"
#include "MxCodePage.h"
#include "MxERPLogin.h"
#include "MxMessageBox.h"
#include "MxWinUser.h"
#include "OleDateTime.h"

namespace {

CAccountSetCreation::StepHook& Hook()
{
    static CAccountSetCreation::StepHook hook;
    return hook;
}

std::string Q(const std::string& s) { return CMqCwDB::SQLQuote(s.c_str()).GetString(); }
std::string N(LONG v) { return std::to_string(v); }
LONG Num(const std::string& s) { return static_cast<LONG>(std::atol(s.c_str())); }

bool AllDigits(const std::string& s, std::size_t minLen, std::size_t maxLen)
{
    if (s.size() < minLen || s.size() > maxLen)
        return false;
    for (char c : s)
        if (c < '0' || c > '9')
            return false;
    return true;
}

CMqCwDB* Db() { return NewSetPlace().Db(); }

std::string Server(const char* function, const std::string& param)
{
    const char* r = Db() ? Db()->SQLCallDllFunc("MxOperate", function, param.c_str()) : nullptr;
    return r ? r : "-1";
}

// The catalogue's quit code when the set's row is refused.
constexpr int kQuitAddSet = 238;

// Runs statements in order on the current database, stopping at the first
// failure; 0 or its code.
int ExecAll(const std::vector<std::string>& sql)
{
    for (const std::string& s : sql)
        if (const int rc = Db() ? Db()->QRYExecuteSQL(s.c_str()) : -1)
            return rc;
    return 0;
}

std::string DateLiteral(int y, int m, int d)
{
    char buf[32];
    std::snprintf(buf, sizeof buf, "'%04d-%02d-%02d 00:00:00'", y, m, d);
    return buf;
}

}  // namespace

CAccountSetCreation::StepHook CAccountSetCreation::SetStepHook(StepHook hook)
{
    StepHook old = std::move(Hook());
    Hook() = std::move(hook);
    return old;
}

bool CAccountSetCreation::Step(CreateStep s) const { return !Hook() || Hook()(s); }

CAccountSetCreation::CAccountSetCreation(CNewAccountSet& set) : m_set(set) {}
CAccountSetCreation::~CAccountSetCreation() = default;

void CAccountSetCreation::Show(const char* text)
{
    if (m_progress)
        m_progress->Step(text);
}

void CAccountSetCreation::EndProgress() { m_progress.reset(); }

const char* CAccountSetCreation::CheckNewNumber(const char* sAccId)
{
    const std::string id = sAccId ? sAccId : "";
    for (char c : id)
        if (!std::isalnum(static_cast<unsigned char>(c)))
            return "帐套号只能由字母和数字组成";
    CMqCwRows rows;
    if (!newset::Query("SELECT sAccId FROM zAccountM", rows))
        return "没有正确打开系统设置库!";
    for (const auto& r : rows)
        if (mx::CompareNoCase(r[0], id) == 0)
            return "帐套号不能重复";
    return nullptr;
}

const char* CAccountSetCreation::CheckNewName(const char* sAccName)
{
    CMqCwRows rows;
    if (!newset::Query("SELECT sAccName FROM zAccountM", rows))
        return "没有正确打开系统设置库!";
    for (const auto& r : rows)
        if (r[0] == (sAccName ? sAccName : ""))
            return "帐套名称不能重复";
    return nullptr;
}

std::string CAccountSetCreation::YearName() const
{
    CString name;
    name.Format(GetMqzwFormat().GetString(), m_set.account.sAccId, m_year);
    return name.GetString();
}

void CloseYearDatabase() { NewSetPlace().CloseYear(); }

int CAccountSetCreation::OpenNewYearDatabase(const char* name)
{
    if (!name || !*name)
        return 1;
    if (NewSetPlace().OpenYear(name))
        return 8;
    AfxMessageBox("Open MqZwDB DataBase Error!", MB_OK);
    return 4;
}

// The trade's classes, and its preset accounts when asked, from the model.
bool CAccountSetCreation::ReadModel()
{
    CNewSetPlace& place = NewSetPlace();
    const std::string back = place.Settings() ? place.Settings() : "";
    const std::string trade = std::to_string(m_set.account.byTrade);
    bool ok = place.ModelRows("zCodeClass", "lId > 0 AND byTrade = " + trade + " ORDER BY lNum, lId", m_classes) &&
              !m_classes.empty();
    m_accounts.clear();
    if (ok && m_set.bPreset)
        ok = place.ModelRows("zPerSub", "lId > 0 AND byTrade = " + trade + " ORDER BY sCode", m_accounts) &&
             !m_accounts.empty();
    newset::Select(back.c_str());
    return ok;
}

// The rows of the new year database and its periods, in one transaction.
bool CAccountSetCreation::WriteInitialRows()
{
    const char* db = NewSetPlace().Year();
    if (!newset::Select(db))
        return false;
    CMqCwTrans tx(Db(), db, "xiugai");
    const _zAccountMInfo& a = m_set.account;
    const std::string uid = N(m_userId);
    // The year's supervisor and its account-set row by the gateway's rights
    // calls; the row's parameters by the statements below.
    const bool rights = tx.Ok() &&
                        tx.Check(MxRightsWrite(tx.Connection(), RIGHTS_YEAR_OPERATOR_ADD, {uid, m_set.sMaster, "1"})) &&
                        tx.Check(MxRightsWrite(tx.Connection(), RIGHTS_YEAR_SET_ROW, {N(a.lId), a.sAccId, a.sAccName}));
    std::vector<std::string> sql{
        "UPDATE ABIdTable SET lLastId = " + uid + " WHERE sTable = 'Users'",
        "INSERT INTO UserAuth (lId, lUserId, sAuthId) VALUES (" + uid + ", " + uid + ", " +
            Q(std::string(255, 'Y')) + ")",
        "UPDATE ABIdTable SET lLastId = " + uid + " WHERE sTable = 'UserAuth'",
    };
    COleDateTime begin(m_year, m_period, 1, 0, 0, 0);
    sql.push_back("UPDATE zAccountM SET sAccPath = " + Q(a.sAccPath) + ", byTrade = " + N(a.byTrade) +
                  ", sUnitName = " + Q(a.sUnitName) + ", sGrade = " + Q(a.sGrade) +
                  ", dtBegin = " + DateLiteral(m_year, m_period, 1) + ", sMoneyId = " + Q(a.sMoneyId) +
                  ", sMoneyName = " + Q(a.sMoneyName) + ", byAmtDec = " + N(a.byAmtDec) + ", byPriceDec = " +
                  N(a.byPriceDec) + ", byPageRows = " + N(a.byPageRows) + ", bForeign = " + N(a.bForeign) +
                  ", bFloatRate = " + N(a.bFloatRate) + ", bByYear = " + N(a.bByYear) + ", bPlanCtrl = " +
                  N(a.bPlanCtrl) + ", bDeficit = " + N(a.bDeficit) + ", bDateOrder = " + N(a.bDateOrder) +
                  ", bPrintName = " + N(a.bPrintName) + ", bFormPrint = " + N(a.bFormPrint) + ", bVoice = " +
                  N(a.bVoice) + ", bSpare = " + N(a.bSpare) + ", sSpare = " + Q(a.sSpare) + ", sComputer = " +
                  Q(a.sComputer) + ", sDept = " + Q(a.sDept) + ", lPerson = " + N(a.lPerson) + ", bDeduct = " +
                  N(a.bDeduct) + ", lDeduct = " + N(a.lDeduct) + ", bTax = " + N(a.bTax) + ", bBank = " + N(a.bBank) +
                  ", lAccount = " + N(a.lAccount) + ", sEmbassy = " + Q(a.sEmbassy) + " WHERE lId = " + N(a.lId));
    sql.push_back("UPDATE ABIdTable SET lLastId = " + N(a.lId) + " WHERE sTable = 'zAccountM'");
    (void)begin;
    // The preset chart: ids in code order, the preset row's columns after its
    // trade; and the classes, ids in the order read.
    LONG n = 0;
    for (const auto& r : m_accounts) {
        if (r.size() < 22)
            return false;
        std::string v = N(++n);
        for (int c = 2; c < 22; ++c) {
            const bool text = c <= 6 || (c >= 8 && c <= 11);
            v += ", " + (text ? Q(r[static_cast<std::size_t>(c)]) : N(Num(r[static_cast<std::size_t>(c)])));
        }
        sql.push_back("INSERT INTO Code (lId, sCode, sCodeName, sCodeFgn, sType, sCol6, byGrade, sHelp, sAssBook, "
                      "sBookType, sMeasure, bEnd, bCol13, bCol14, byExchId, bCash, bBank, bDirect, bCol19, byTrans, "
                      "bExchange, bIoCash) VALUES (" +
                      v + ", 0)");
    }
    if (m_set.bPreset)
        sql.push_back("UPDATE ABIdTable SET lLastId = " + N(n) + " WHERE sTable = 'Code'");
    n = 0;
    for (const auto& r : m_classes) {
        if (r.size() < 8)
            return false;
        sql.push_back("INSERT INTO zCodeClass (lId, byTrade, lNum, sClsName, bClsDirect, sCol6, bDebitSide, bCol8) "
                      "VALUES (" +
                      N(++n) + ", " + N(Num(r[1])) + ", " + N(Num(r[2])) + ", " + Q(r[3]) + ", " + N(Num(r[4])) +
                      ", " + Q(r[5]) + ", " + N(Num(r[6])) + ", " + N(Num(r[7])) + ")");
    }
    sql.push_back("UPDATE ABIdTable SET lLastId = " + N(n) + " WHERE sTable = 'zCodeClass'");
    // The twelve calendar months of the start year; those before the start
    // period are closed. No book check has run: its date is the zero date,
    // which the reconciliation window shows as no result.
    for (int i = 1; i <= 12; ++i)
        sql.push_back("INSERT INTO zPeroid (lId, sAccId, nYear, byPeroid, dtBegin, dtEnd, bConclude, bSpare, dtCheck, "
                      "bCheck, nEffect) VALUES (" +
                      N(i) + ", " + Q(a.sAccId) + ", " + N(m_year) + ", " + N(i) + ", " + DateLiteral(m_year, i, 1) +
                      ", " + DateLiteral(m_year, i, mx::DaysInMonth(m_year, i)) + ", " + N(i < m_period) + ", 0, " +
                      DateLiteral(1899, 12, 30) + ", 0, 0)");
    sql.push_back("UPDATE ABIdTable SET lLastId = 12 WHERE sTable = 'zPeroid'");
    return Step(CreateStep::InitialRows) && rights && ExecAll(sql) == 0 &&
           NewSetPlace().Kind().pfnYearPassword(tx, m_set, m_userId) && tx.Commit();
}

// The supervisor's rows in the settings database (the kind's: a new operator
// or none) and his supervisor row for the new set; inside the settings
// transaction of the creation, whose commit stores them with the
// account-set row.
bool CAccountSetCreation::WriteSettingsOperator(CMqCwTrans& settings)
{
    if (!newset::Select(NewSetPlace().Settings()) || !Step(CreateStep::SettingsOperator))
        return false;
    const std::string uid = N(m_userId), set = N(m_set.account.lId);
    return NewSetPlace().Kind().pfnSettingsOperator(settings, m_set, m_userId) &&
           settings.Check(MxRightsWrite(settings.Connection(), RIGHTS_GRANT, {set, uid, "0", "1"})) && settings.Commit();
}

// Removes what the creation made outside the settings transaction (which
// rolls back on its own): the year database (erase).
void CAccountSetCreation::Undo(bool erase)
{
    if (erase) {
        const char* year = NewSetPlace().Year();
        if (year && m_name == year)
            CloseYearDatabase();
        newset::Select(NewSetPlace().Settings());
        Server("MxDataOperate", "2;" + m_name);
    }
    m_set.account.lId = 0;
}

CreateResult CAccountSetCreation::Run(CWnd* pOver)
{
    // Every way out closes the progress box before the caller goes on.
    struct CEnd
    {
        ~CEnd() { self.EndProgress(); }
        CAccountSetCreation& self;
    } end{*this};
    // Year and period first: no name is formed from a bad text.
    if (!AllDigits(m_set.sYear, 4, 4) || Num(m_set.sYear) < 1980) {
        AfxMessageBox("启用会计年度必须在1980~9999之间", MB_OK | MB_ICONINFORMATION);
        return CreateResult::BadInput;
    }
    if (!AllDigits(m_set.sPeriod, 1, 2) || Num(m_set.sPeriod) < 1 || Num(m_set.sPeriod) > 12) {
        AfxMessageBox("启用会计期间必须在1~12之间", MB_OK | MB_ICONINFORMATION);
        return CreateResult::BadInput;
    }
    m_year = Num(m_set.sYear);
    m_period = Num(m_set.sPeriod);
    _zAccountMInfo& a = m_set.account;
    a.dtBegin = COleDateTime(m_year, m_period, 1, 0, 0, 0).m_dt;
    a.byAmtDec = 5, a.byPriceDec = 5, a.byPageRows = 30;
    a.bForeign = 1, a.bFloatRate = 0, a.bDeficit = 1, a.bDateOrder = 1;
    a.sComputer[0] = 0;

    if (pOver && pOver->m_hWnd)
        m_progress = std::make_unique<CFillProgress>(pOver, kProgressStart);
    CNewSetPlace& place = NewSetPlace();
    if (!Db() || !newset::Select(place.Settings())) {
        EndProgress();
        AfxMessageBox("没有正确打开系统设置库!", MB_OK);
        return CreateResult::BadInput;
    }
    if (!ReadModel()) {
        EndProgress();
        AfxMessageBox("创建失败", MB_OK | MB_ICONINFORMATION);
        return CreateResult::NoModelRows;
    }
    // Page 1's checks again, under the settings lock, so that two
    // workstations cannot make the same set.
    newset::Select(place.Settings());
    CMqCwLocks settingsLock(Db(), {{"zAccountM", CMqCwLocks::kExclusive}});
    if (!settingsLock.Held()) {
        EndProgress();
        AfxMessageBox("创建失败", MB_OK | MB_ICONINFORMATION);
        return CreateResult::Failed;
    }
    struct CUnlock
    {
        ~CUnlock()
        {
            if (newset::Select(NewSetPlace().Settings()))
                lock.Release();
            if (back)
                newset::Select(back);
        }
        CMqCwLocks& lock;
        const char* back = nullptr;
    } unlock{settingsLock};
    const char* refused = CheckNewNumber(a.sAccId);
    if (!refused)
        refused = CheckNewName(a.sAccName);
    if (refused) {
        EndProgress();
        AfxMessageBox(refused, MB_OK | MB_ICONINFORMATION);
        return CreateResult::BadInput;
    }
    // The settings rows of the set: one transaction from the account-set row
    // to the supervisor's rows, committed after the year database is made.
    CMqCwTrans settings(Db(), place.Settings(), "jianzhang");
    // The set's row by the gateway's rights call, its parameters by its
    // typed record, the id counter as the record's own add keeps it.
    Show(kProgressSettingsRow);
    LONG id = 0;
    const bool added = settings.Started() && Step(CreateStep::SettingsRow) &&
                       settings.Check(MxRightsWrite(settings.Connection(), RIGHTS_SET_ADD, {a.sAccId, a.sAccName}, &id)) &&
                       id > 0;
    if (added)
        a.lId = id;
    if (!added || !settings.Check(Db()->zAccountM_Edit(&a)) ||
        !settings.Exec("UPDATE ABIdTable SET lLastId = " + N(id) + " WHERE sTable = 'zAccountM' AND lLastId < " + N(id))) {
        settings.Rollback();
        Db()->zAccountM_ReleaseAllBuffer();
        a.lId = 0;
        EndProgress();
        AfxMessageBox("建立帐套失败", MB_OK | MB_ICONINFORMATION);
        place.Quit(kQuitAddSet);
        return CreateResult::SettingsRow;
    }
    a.lId = id;
    m_userId = 0;
    if (!place.Kind().pfnSupervisorId(settings, m_set, m_userId))
        settings.Fail();
    m_name = YearName();
    Show(kProgressServerCreate);
    const bool made = settings.Ok() && Step(CreateStep::ServerCreate) &&
                      std::atol(Server("MxDataOperate", "1;" + m_name).c_str()) == 0;
    bool ok = made && Step(CreateStep::OpenYear) && OpenNewYearDatabase(m_name.c_str()) == 8;
    if (ok)
        Show(kProgressInitialRows);
    ok = ok && WriteInitialRows();
    if (ok)
        Show(kProgressSettingsOperator);
    ok = ok && WriteSettingsOperator(settings);
    if (!ok) {
        settings.Rollback();
        Undo(made);
        EndProgress();
        AfxMessageBox("创建失败", MB_OK | MB_ICONINFORMATION);
        return CreateResult::Failed;
    }
    unlock.back = place.Year();
    return CreateResult::Created;
}

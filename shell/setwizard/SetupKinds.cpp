// The two kinds of the new-account-set wizard as rows (what the general
// ledger and AccountSetManager do differently), the process's place and the
// query helpers over it.
#include "NewSetPlace.h"

#include <cstdlib>

#include "AccountSetCreate.h"
#include "Controls.h"
#include "MqCwDB.h"
#include "MxERPLogin.h"
#include "MxFormat.h"
#include "MxMessageBox.h"
#include "SetupAccountMSheet.h"
#include "SetupKindsInt.h"
#include "MqCwQuery.h"

using namespace setup;

namespace {

CNewSetPlace* g_place = nullptr;

// The password typed on page 1 for a new operator, set by the gateway in the
// transaction's database (the caller's right, or the first start): it never
// travels in the SQL.
bool SetTyped(CMqCwTrans& tx, const CNewAccountSet& set, LONG id)
{
    return tx.Check(tx.Ok() && MxLoginSetPassword(tx.Connection(), id, set.sPassword.c_str()) == LOGIN_OK ? 0 : -1);
}

// ---- the general ledger's kind: a new operator as supervisor ----

void LedgerInit(CSetupAccountMPage1& page)
{
    const std::pair<UINT, int> limits[] = {{IDC_SETUP_PATH, 255}, {IDC_SETUP_MASTER, 8}, {IDC_SETUP_PASSWORD, 10}, {IDC_SETUP_CONFIRM, 10}};
    for (const auto& [id, n] : limits)
        Limit(&page, id, n);
    const std::string server = NewSetPlace().DefaultPath();
    if (!server.empty())
        page.SetDlgItemText(IDC_SETUP_PATH, server.c_str());
    page.GetDlgItem(IDC_SETUP_PATH)->EnableWindow(FALSE);
    page.GetDlgItem(IDC_SETUP_BROWSE)->EnableWindow(FALSE);
}

bool LedgerTake(CSetupAccountMPage1& page, CNewAccountSet& s)
{
    const CString path = page.Text(IDC_SETUP_PATH), unit = page.Text(IDC_SETUP_UNIT), master = page.Text(IDC_SETUP_MASTER);
    const std::string password = Trimmed(page.Text(IDC_SETUP_PASSWORD)), confirm = Trimmed(page.Text(IDC_SETUP_CONFIRM));
    if (path.IsEmpty())
        return page.Refuse("帐套路径不能为空", IDC_SETUP_PATH);
    if (unit.IsEmpty())
        return page.Refuse("必须输入单位名称", IDC_SETUP_UNIT);
    if (master.IsEmpty())
        return page.Refuse("必须输入会计主管", IDC_SETUP_MASTER);
    if (page.Text(IDC_SETUP_PASSWORD).IsEmpty())
        return page.Refuse("请输入口令", IDC_SETUP_PASSWORD);
    if (page.Text(IDC_SETUP_CONFIRM).IsEmpty())
        return page.Refuse("请输入确认口令", IDC_SETUP_CONFIRM);
    if (password != confirm) {
        page.Refuse("口令与确认口令不一致,请重新输入!", IDC_SETUP_CONFIRM);
        page.SetDlgItemText(IDC_SETUP_CONFIRM, "");
        return false;
    }
    Put(s.account.sAccPath, path.GetString());
    Put(s.account.sUnitName, unit.GetString());
    s.sMaster = mx::CutBytes(master.GetString(), 8);
    s.sPassword = password;
    return true;
}

// Operators are numbered from 1 (Admin is -1, and 0 or less means Admin to
// the manager).
bool LedgerSupervisorId(CMqCwTrans& settings, const CNewAccountSet&, LONG& id)
{
    LONG maxUser = 0;
    bool found = false;
    if (!settings.QueryLong("SELECT MAX(lUserId) FROM Users WHERE lUserId > 0", maxUser, found))
        return false;
    id = (found && maxUser > 0 ? maxUser : 0) + 1;
    return true;
}

bool LedgerOperator(CMqCwTrans& settings, const CNewAccountSet& s, LONG id)
{
    // By the gateway's rights call, which gives the next id: the one the
    // year's row took (the settings lock keeps it so).
    const std::string uid = std::to_string(id);
    LONG made = 0;
    if (!settings.Check(settings.Ok() ? MxRightsWrite(settings.Connection(), RIGHTS_OPERATOR_ADD,
                                                      {uid, uid, s.sMaster, "1", "0", ""}, &made)
                                      : -1))
        return false;
    if (made != id) {
        settings.Fail("新操作员的编号已被占用，请重试");
        return false;
    }
    return SetTyped(settings, s, id);
}

// ---- AccountSetManager's kind: the supervisor chosen among the operators ----

// Every operator but Admin, active or not, by id.
void ChosenInit(CSetupAccountMPage1& page)
{
    auto* list = static_cast<CComboBox*>(page.GetDlgItem(IDC_SETUP_CHOSEN_MASTER));
    list->ResetContent();
    page.m_masterNames.clear();
    CMqCwRows rows;
    if (!newset::Select(NewSetPlace().Settings()) ||
        !newset::Query("SELECT lUserId, sUserId, sUserName FROM Users WHERE lUserId >= 0 ORDER BY lUserId", rows)) {
        AfxMessageBox(NewSetPlace().Db() ? NewSetPlace().Db()->QRYGetErrorInfo() : "", MB_OK);
        return;
    }
    for (const auto& r : rows) {
        const int i = list->AddString(mx::Format("[%s]  %s", r[1].c_str(), r[2].c_str()).c_str());
        list->SetItemData(i, static_cast<DWORD_PTR>(std::atol(r[0].c_str())));
        page.m_masterNames.push_back(r[2]);
    }
    list->SetCurSel(0);
}

bool ChosenTake(CSetupAccountMPage1& page, CNewAccountSet& s)
{
    const CString unit = page.Text(IDC_SETUP_UNIT);
    if (unit.IsEmpty())
        return page.Refuse("必须输入单位名称", IDC_SETUP_UNIT);
    auto* list = static_cast<CComboBox*>(page.GetDlgItem(IDC_SETUP_CHOSEN_MASTER));
    const int sel = list->GetCurSel();
    if (sel < 0 || sel >= static_cast<int>(page.m_masterNames.size())) {
        MessageBeep(MB_ICONINFORMATION);
        AfxMessageBox("会计主管必须存在，你可以先添加操作员！", MB_OK | MB_ICONINFORMATION);
        return false;
    }
    s.account.sAccPath[0] = 0;
    Put(s.account.sUnitName, unit.GetString());
    s.lMasterId = static_cast<LONG>(list->GetItemData(sel));
    s.sMaster = mx::CutBytes(page.m_masterNames[static_cast<std::size_t>(sel)], 8);
    s.sPassword.clear();
    return true;
}

// The chosen operator, still an operator of the settings database.
bool ChosenSupervisorId(CMqCwTrans& settings, const CNewAccountSet& s, LONG& id)
{
    LONG n = 0;
    bool found = false;
    if (s.lMasterId < 0 ||
        !settings.QueryLong(("SELECT COUNT(*) FROM Users WHERE lUserId = " + std::to_string(s.lMasterId)).c_str(), n, found) ||
        n != 1)
        return false;
    id = s.lMasterId;
    return true;
}

bool ChosenOperator(CMqCwTrans&, const CNewAccountSet&, LONG) { return true; }

// His stored password from the settings database into the year's row,
// copied inside the gateway.
bool ChosenPassword(CMqCwTrans& year, const CNewAccountSet&, LONG id)
{
    CNewSetPlace& place = NewSetPlace();
    char* name = const_cast<char*>(place.Settings());
    CSQLDB* settings = place.Db() && name ? place.Db()->GetSpecSQLDB(name) : nullptr;
    return year.Check(year.Ok() && MxLoginCopyPassword(year.Connection(), settings, id) == LOGIN_OK ? 0 : -1);
}

}  // namespace

const CNewSetKind kLedgerNewSet = {IDD_SETUP_PAGE1, IDC_SETUP_NAME, 15, "科目编码长度必须在1~15之间", "RMB",
                                   &LedgerInit, &LedgerTake, &LedgerSupervisorId, &LedgerOperator, &SetTyped};
const CNewSetKind kManagerNewSet = {IDD_SETUP_PAGE1_CHOSEN, IDC_SETUP_CHOSEN_NAME, 20, "科目编码长度必须在1~20之间", "￥",
                                    &ChosenInit, &ChosenTake, &ChosenSupervisorId, &ChosenOperator, &ChosenPassword};

void SetNewSetPlace(CNewSetPlace* place) { g_place = place; }

CNewSetPlace& NewSetPlace() { return *g_place; }

namespace newset {

bool Select(const char* db) { return NewSetPlace().Db() && db && *db && NewSetPlace().Db()->DBSelect(db) != 0; }

bool Query(const std::string& sql, CMqCwRows& rows)
{
    return MqCwQueryRows(NewSetPlace().Db(), sql.c_str(), rows);
}

}  // namespace newset

// The delete dialog: template 192, the set, year and supervisor lists, the
// password check and the deletion.
#include "DeleteAccountDlg.h"

#include "AccountBackup.h"
#include "AsmResource.h"
#include "ManagerDb.h"
#include "ManagerLogin.h"
#include "MqCwLocks.h"
#include "MxERPLogin.h"
#include "MxFormat.h"
#include "MxLibrary.h"
#include "MxMessageBox.h"
#include "OleDateTime.h"
#include "UiResource.h"

#include <algorithm>

namespace asmgr {

namespace {

// The payroll wage sets of the set whose first or last year is the deleted
// one: a wage set of that year alone goes; one that begins in it begins on
// 1 January of the next year of the set that remains within its span, one
// that ends in it ends in December of the previous such year; without such
// a year it keeps its dates. Wage sets of other years are not touched.
void AdjustWageYears(CMqCwTrans& trans, LONG lAccountId, int year, const std::vector<int>& years)
{
    CMqCwRows rows;
    trans.Query(mx::Format("SELECT lAccountId, dCreateTime, dOperateTime FROM GzAccount WHERE lERPAccId = %d", static_cast<int>(lAccountId)).c_str(), rows);
    const auto kept = [&](int y) { return y != year && std::find(years.begin(), years.end(), y) != years.end(); };
    for (const auto& r : rows) {
        const int first = YearOfDateText(r[1]), last = YearOfDateText(r[2]);
        const CString where = mx::Format(" WHERE lAccountId = %ld AND lERPAccId = %d", std::strtol(r[0].c_str(), nullptr, 10), static_cast<int>(lAccountId)).c_str();
        if (first == year && last == year) {
            trans.Exec("DELETE FROM GzAccount" + where);
        } else if (first == year && first < last) {
            for (int y = first + 1; y <= last; ++y)
                if (kept(y)) {
                    trans.Exec("UPDATE GzAccount SET dCreateTime = '" + mx::DateLiteral(COleDateTime(y, 1, 1, 0, 0, 0)) + "'" + where);
                    break;
                }
        } else if (last == year && first < last) {
            for (int y = last - 1; y >= first; --y)
                if (kept(y)) {
                    trans.Exec("UPDATE GzAccount SET dOperateTime = '" + mx::DateLiteral(COleDateTime(y, 12, 1, 0, 0, 0)) + "'" + where);
                    break;
                }
        }
    }
}

}  // namespace

EDeleteRc DeleteAccountYear(LONG lAccountId, const char* sAccId, int year, bool& lastYear, CString& error)
{
    std::vector<int> years;
    if (!SetYears(sAccId, years)) {
        error = ErrorText();
        return EDeleteRc::DropFailed;
    }
    lastYear = years.empty() || (years.size() == 1 && years[0] == year);
    g_pCwDB->DBSelect(g_pSetDBInfo);
    // A set someone works in is not deleted: the check a restore makes too.
    error = SetInUseRefusal(lAccountId, "删除帐套数据库");
    if (!error.IsEmpty())
        return EDeleteRc::DropFailed;
    const std::string dropParam = "2;" + std::string(YearDbName(sAccId, year).GetString());
    const auto drop = [&] {
        g_pCwDB->DBSelect(g_pSetDBInfo);
        const char* r = g_pCwDB->SQLCallDllFunc("MxOperate", "MxDataOperate", dropParam.c_str());
        if (r && std::string(r) == "0")
            return true;
        error = ErrorText();
        if (error.IsEmpty())
            error = "服务器不能删除帐套数据库。";
        return false;
    };
    const bool payroll = g_pCwDB->QRYTableExists("GzAccount") == 1;
    if (!lastYear && !payroll)
        return drop() ? EDeleteRc::Ok : EDeleteRc::DropFailed;
    // The set's catalogue entries go with its last year, the payroll dates
    // follow an earlier one: one transaction, committed only once the year's
    // database is gone.
    const char* tables = !lastYear ? "GzAccount" : payroll ? "zAccountM AccountUserAuth GzAccount"
                                                           : "zAccountM AccountUserAuth";
    CMqCwLocks locks(g_pCwDB, {{tables, CMqCwLocks::kExclusive}});
    CMqCwTrans trans(g_pCwDB, "AsmDeleteSet");
    if (!locks.Held())
        trans.Fail("帐套目录正被其他操作使用。");
    if (!lastYear) {
        AdjustWageYears(trans, lAccountId, year, years);
    } else {
        // The counter keeps the largest id as it was, so a deleted set's id
        // is never given again.
        trans.Exec("UPDATE ABIdTable SET lLastId = (SELECT COALESCE(MAX(lId), 0) FROM zAccountM) WHERE sTable = 'zAccountM'");
        if (payroll)
            trans.Exec(mx::Format("DELETE FROM GzAccount WHERE lERPAccId = %d", static_cast<int>(lAccountId)));
        // The set's row with its rights rows, by the gateway's rights call.
        CManagerLogin::Rights(trans, RIGHTS_SET_DELETE, {std::to_string(lAccountId)});
    }
    if (!trans.Ok()) {
        error = trans.ErrorOr("帐套目录不能更新。");
        trans.Rollback();
        return EDeleteRc::DropFailed;  // nothing changed
    }
    if (!drop()) {
        trans.Rollback();
        return EDeleteRc::DropFailed;
    }
    if (!trans.Commit()) {
        error = trans.ErrorOr("帐套目录不能更新。");
        return EDeleteRc::CatalogFailed;
    }
    return EDeleteRc::Ok;
}

}  // namespace asmgr

namespace {

void RegisterTemplate()
{
    static const bool once = [] {
        DLGTEMPLATEDATA d;
        d.nID = IDD_DELETE_ACCOUNT;
        d.dwStyle |= DS_CENTER;
        d.cx = 220;
        d.cy = 124;
        d.lpszCaption = "删除帐套";
        d.items = {
            DlgLText("帐套：", IDC_STATIC, 12, 32, 70, 10),
            DlgComboBox(IDC_DEL_SETS, 84, 30, 124, 90, CBS_DROPDOWNLIST | WS_VSCROLL | WS_TABSTOP),
            DlgLText("请选择帐套年度:", IDC_STATIC, 12, 50, 70, 10),
            DlgComboBox(IDC_DEL_YEARS, 84, 48, 124, 60, CBS_DROPDOWNLIST | CBS_SORT | WS_VSCROLL | WS_TABSTOP),
            DlgLText("选择帐套主管：", IDC_STATIC, 12, 68, 70, 10),
            DlgComboBox(IDC_DEL_MASTERS, 84, 66, 124, 60, CBS_DROPDOWNLIST | WS_VSCROLL | WS_TABSTOP),
            DlgLText("主管操作员密码：", IDC_STATIC, 12, 86, 70, 10),
            DlgEditText(IDC_DEL_PASSWORD, 84, 84, 124, 12, ES_AUTOHSCROLL | ES_PASSWORD | WS_TABSTOP | WS_BORDER),
            DlgDefPushButton("删除", IDOK, 100, 104, 50, 14, WS_TABSTOP),
            DlgPushButton("放弃", IDCANCEL, 158, 104, 50, 14, WS_TABSTOP),
        };
        mx::ui::AddDialogTemplate(MX_THIS_MODULE(), d);
        return true;
    }();
    (void)once;
}

}  // namespace

CDeleteAccountDlg::CDeleteAccountDlg() : CMxQueryDialog(IDD, nullptr) { RegisterTemplate(); }

void CDeleteAccountDlg::DoDataExchange(CDataExchange* pDX)
{
    CMxQueryDialog::DoDataExchange(pDX);
    DDX_Control(pDX, IDC_DEL_SETS, m_sets);
    DDX_Control(pDX, IDC_DEL_YEARS, m_years);
    DDX_Control(pDX, IDC_DEL_MASTERS, m_masters);
    DDX_Text(pDX, IDC_DEL_PASSWORD, m_strPassword);
}

BOOL CDeleteAccountDlg::OnInitDialog()
{
    CMxQueryDialog::OnInitDialog();
    CMqCwRows rows;
    asmgr::ManagedSets(rows);
    for (const auto& r : rows) {
        const int i = m_sets.AddString(mx::Format("%s(%s)", r[1].c_str(), r[2].c_str()).c_str());
        m_sets.SetItemData(i, static_cast<DWORD_PTR>(std::strtol(r[0].c_str(), nullptr, 10)));
        m_accIds.emplace_back(r[1].c_str());
    }
    m_sets.SetCurSel(0);
    OnAccountChange();
    return TRUE;
}

BOOL CDeleteAccountDlg::OnCommand(WPARAM wParam, LPARAM lParam)
{
    if (HIWORD(wParam) == CBN_SELCHANGE && LOWORD(wParam) == IDC_DEL_SETS) {
        OnAccountChange();
        return TRUE;
    }
    return CMxQueryDialog::OnCommand(wParam, lParam);
}

void CDeleteAccountDlg::OnAccountChange()
{
    m_years.ResetContent();
    m_masters.ResetContent();
    const int i = m_sets.GetCurSel();
    if (i < 0 || i >= static_cast<int>(m_accIds.size()))
        return;
    std::vector<int> years;
    if (!asmgr::SetYears(m_accIds[static_cast<size_t>(i)].GetString(), years)) {
        AfxMessageBox("帐套年度列表读取失败。\n" + asmgr::ErrorText(), MB_OK | MB_ICONERROR);
        return;
    }
    for (int y : years)
        m_years.AddString(mx::Format("%04d", y).c_str());
    m_years.SetCurSel(0);
    CMqCwRows rows;
    if (!asmgr::Query(mx::Format("SELECT Users.lUserId, Users.sUserName FROM AccountUserAuth, Users WHERE AccountUserAuth.lUserId = "
                                 "Users.lUserId AND AccountUserAuth.lAccountId = %d AND AccountUserAuth.bMaster = 1 AND Users.bUse = 1",
                                 static_cast<int>(m_sets.GetItemData(i)))
                          .c_str(),
                      rows)) {
        AfxMessageBox(asmgr::ErrorText(), MB_OK | MB_ICONERROR);
        return;
    }
    for (const auto& r : rows) {
        const int k = m_masters.AddString(r[1].c_str());
        m_masters.SetItemData(k, static_cast<DWORD_PTR>(std::strtol(r[0].c_str(), nullptr, 10)));
    }
    m_masters.SetCurSel(0);
}

void CDeleteAccountDlg::OnOK()
{
    UpdateData(TRUE);
    const int set = m_sets.GetCurSel(), master = m_masters.GetCurSel();
    if (set < 0) {
        AfxMessageBox("无帐套!", MB_OK | MB_ICONERROR);
        return;
    }
    if (master < 0) {
        AfxMessageBox("该帐套无主管操作员或该操作员已被注销!", MB_OK | MB_ICONERROR);
        return;
    }
    if (m_years.GetCurSel() < 0)
        return;
    const LONG lAccountId = static_cast<LONG>(m_sets.GetItemData(set));
    if (asmgr::CManagerLogin::Confirm(lAccountId, static_cast<LONG>(m_masters.GetItemData(master)), m_strPassword) != asmgr::ECheck::Match) {
        AfxMessageBox("密码有误!", MB_OK | MB_ICONINFORMATION);
        return;
    }
    if (AfxMessageBox("删除帐套后，该帐套该年度的信息都将丢失!\n确认删除该帐套吗?", MB_OKCANCEL | MB_ICONQUESTION) != IDOK) {
        EndDialog(IDCANCEL);
        return;
    }
    CString year, error;
    m_years.GetLBText(m_years.GetCurSel(), year);
    bool last = false;
    switch (asmgr::DeleteAccountYear(lAccountId, m_accIds[static_cast<size_t>(set)].GetString(), std::atoi(year.GetString()), last, error)) {
    case asmgr::EDeleteRc::Ok:
        AfxMessageBox("帐套删除成功!", MB_OK | MB_ICONINFORMATION);
        EndDialog(IDOK);
        return;
    case asmgr::EDeleteRc::DropFailed:
        AfxMessageBox(error, MB_OK | MB_ICONERROR);
        return;
    case asmgr::EDeleteRc::CatalogFailed:
        AfxMessageBox("帐套数据库已删除，但帐套目录不能更新：\n" + error, MB_OK | MB_ICONERROR);
        return;
    }
}

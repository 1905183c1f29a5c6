// The system login dialog of the re-login, its openers and the making of a
// missing year from the previous one.
#include "SystemLoginDlg.h"

#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <vector>

#include "CommonDialogs.h"
#include "Controls.h"
#include "CreateNextAccount.h"
#include "DatabaseUpgrade.h"
#include "GetData.h"
#include "ModelDatabase.h"
#include "MxErpApp.h"
#include "MqCwDB.h"
#include "MxERPLogin.h"
#include "MxMessageBox.h"
#include "MxFile.h"
#include "MxPath.h"
#include "MxProfile.h"
#include "MxRegistry.h"
#include "MxbaseGlobals.h"
#include "OleDateTime.h"
#include "PropertySheet.h"
#include "RebuildAccountDlg.h"
#include "ShellSetPlace.h"
#include "ShellSql.h"
#include "DatePick.h"

namespace {

// A missing g_pDB and a null reply both come back as an empty string, so callers treat empty as
// "nothing found". The reply is copied into a std::string, so the result does not depend on the
// call's own buffer.
std::string Server(const char* function, const std::string& param)
{
    const char* r = g_pDB ? g_pDB->SQLCallDllFunc("MxOperate", function, param.c_str()) : nullptr;
    return r ? r : "";
}

// The format text comes from GetMqzwFormat and must take a string and then an integer, in that
// order. PrepareYearDatabase builds this year's and last year's names here, so both follow one
// pattern.
std::string YearName(const std::string& sAccId, int year)
{
    CString name;
    name.Format(GetMqzwFormat().GetString(), sAccId.c_str(), year);
    return name.GetString();
}

// The trade of an account set of the settings database (0 when unknown).
BYTE TradeOf(LONG id)
{
    // Select changes the current database, so the name is copied first and selected again below;
    // callers keep the database they were working on.
    const std::string back = CMqCwDB::DBCurrDB() ? CMqCwDB::DBCurrDB()->szName : "";
    BYTE trade = 0;
    if (shellsql::Select(g_lpszMqZwSetName))
        trade = static_cast<BYTE>(std::atoi(
            shellsql::Cell("SELECT byTrade FROM zAccountM WHERE lId = " + std::to_string(id), "0").c_str()));
    shellsql::Select(back.c_str());
    return trade;
}

// Takes the pointer by reference so that the caller's global is already null when its record goes
// away. The name is copied first because DBClose still needs the text. A null global is left
// alone.
void CloseNamed(char*& global)
{
    if (!global)
        return;
    const std::string name = global;  // the record's, freed by DBClose
    global = nullptr;
    g_pDB->DBClose(name.c_str());
}

}  // namespace

// ---- the openers --------------------------------------------------------------------

int OpenYearDatabaseByName(const char* name)
{
    if (!name || !*name)
        return kOpenEmpty;
    // The comparison is by text, not by pointer. A name that is already open returns here with
    // nothing closed, reopened or selected.
    if (g_lpszMqZwDBName && std::strcmp(g_lpszMqZwDBName, name) == 0)
        return kOpenCurrent;
    // The year that is open stays open until the chosen one has opened.
    const std::string back = CMqCwDB::DBCurrDB() ? CMqCwDB::DBCurrDB()->szName : "";
    MqCwDBInfo* info = nullptr;
    if (!g_pDB->DBNetOpen(info, name, GetProductKey().GetString()) || !info) {
        shellsql::Select(back.c_str());
        return kOpenFailed;
    }
    const std::string id = info->szName;
    // Reached only after the new year has opened, so a failed open leaves g_lpszMqZwDBName as it
    // was. The global is not a copy: it points into the record of the open database and is valid
    // only until that record is closed.
    CloseNamed(g_lpszMqZwDBName);
    g_lpszMqZwDBName = info->szName;
    shellsql::Select(id.c_str());
    return kOpened;
}

void CompleteYearOpen(LONG lAccountId)
{
    if (!g_lpszMqZwDBName)
        return;
    // TradeOf reads the settings database and is evaluated before the upgrade starts; it gives 0
    // when that database cannot be selected. The year is selected again afterwards so that it is
    // current, whatever was current before, and the table is loaded after the upgrade.
    UpgradeAccountSetDatabase(g_lpszMqZwDBName, TradeOf(lAccountId));
    shellsql::Select(g_lpszMqZwDBName);
    CGetData::LoadzAccountMMemoryMapTable(g_lpszMqZwDBName);
}

int OpenSettingsDatabaseByName(const char* name)
{
    if (!name || !*name)
        return kOpenEmpty;
    if (g_lpszMqZwSetName && std::strcmp(g_lpszMqZwSetName, name) == 0)
        return kOpenCurrent;
    // Unlike the year opener, this one closes the old database before it opens the new one. After
    // kOpenFailed g_lpszMqZwSetName is therefore null, and callers must test it before use.
    CloseNamed(g_lpszMqZwSetName);
    MqCwDBInfo* info = nullptr;
    if (!g_pDB->DBNetOpen(info, name, GetProductKey().GetString()) || !info)
        return kOpenFailed;
    g_lpszMqZwSetName = info->szName;
    UpgradeSettingsDatabase(g_lpszMqZwSetName);
    return kOpened;
}

int OpenLocalSettingsDatabase(const char* path)
{
    if (!path || !*path)
        return kOpenEmpty;
    if (g_lpszMqZwSetPath && std::strcmp(g_lpszMqZwSetPath, path) == 0)
        return kOpenCurrent;
    const std::string p = path;
    const std::size_t cut = p.find_last_of("\\/");
    // "C:\data\MqZwSet.db" splits into folder "C:\data" and file "MqZwSet.db". With no separator
    // cut is npos, and npos + 1 wraps to 0, so the whole text becomes the file and the folder
    // stays empty.
    const std::string folder = cut == std::string::npos ? "" : p.substr(0, cut), file = p.substr(cut + 1);
    if (g_lpszMqZwSetPath) {
        CloseNamed(g_lpszMqZwSetName);
        delete[] g_lpszMqZwSetPath;
        g_lpszMqZwSetPath = nullptr;
    }
    MqCwDBInfo* info = nullptr;
    if (!g_pDB->DBOpen(info, folder.c_str(), file.c_str(), 1) || !info)
        return kOpenFailed;
    // The path is a separate allocation, released with delete[] on the next change of file, while
    // the name points into the database record. The path is set only after a successful open, so a
    // retry of a failed file is not mistaken for kOpenCurrent.
    g_lpszMqZwSetPath = MxbaseNewText(path, 260);
    g_lpszMqZwSetName = info->szName;
    UpgradeSettingsDatabase(g_lpszMqZwSetName);
    return kOpened;
}

// ---- the dialog -------------------------------------------------------------------------

CSystemLoginDlg::CSystemLoginDlg(CWnd* pParent) : CMxQueryDialog(IDD_SYSTEM_LOGIN, pParent)
{
    // A copy of the text, not the pointer: the openers may close that record while the dialog
    // runs, and OnCancel still needs the name.
    m_sKeptSet = g_lpszMqZwSetName ? g_lpszMqZwSetName : "";
}

void CSystemLoginDlg::DoDataExchange(CDataExchange* pDX)
{
    CMxQueryDialog::DoDataExchange(pDX);
    DDX_Text(pDX, IDC_SYSLOGIN_DATE, m_strDate);
    // Must directly follow the DDX_Text of the same field, because MFC's validation acts on the
    // control exchanged last. Ten characters fit a date such as 2024-03-31.
    DDV_MaxChars(pDX, m_strDate, 10);
}

CString MqSetLogFile()
{
    return mx::JoinPath(mx::UserStateFolder().str(), "MqSet.Log");
}

BOOL CSystemLoginDlg::OnInitDialog()
{
    CMxQueryDialog::OnInitDialog();
    GetDlgItem(IDC_SYSLOGIN_NEWSET)->EnableWindow(!m_bRelogin);
    GetDlgItem(IDC_SYSLOGIN_DELSET)->EnableWindow(!m_bRelogin);
    SendDlgItemMessage(IDC_SYSLOGIN_DATE, EM_LIMITTEXT, 10, 0);
    CenterWindow();
    // Read before the list is filled, because FillAccountSetList uses m_lAccountId to pick the
    // selected row. Without a stored entry the id is 1.
    m_lAccountId = static_cast<LONG>(GetPrivateProfileInt("LogInfo", "AccountId", 1, MqSetLogFile().GetString()));
    m_strDate.Format("%04d-%02d-%02d", g_tmLogonTime.wYear, g_tmLogonTime.wMonth, g_tmLogonTime.wDay);
    UpdateData(FALSE);
    if (!g_lpszMqZwSetName) {
        AfxMessageBox("没有正确打开系统设置库!", MB_OK);
        return TRUE;
    }
    const int rc = FillAccountSetList(g_lpszMqZwSetName);
    // An empty settings database (16) and an unreadable one (17) both lead straight to setting up
    // a set.
    if (rc == 16 || rc == 17)
        NewAccountSet();
    return TRUE;
}

// Leaves setName as the current database; the earlier one is not selected again. With no rows it
// returns before it touches the list, the title or the date.
int CSystemLoginDlg::FillAccountSetList(const char* setName)
{
    shellsql::Rows rows;
    const bool read = shellsql::Select(setName) &&
                      shellsql::Query("SELECT lId, sAccId, sAccName FROM zAccountM ORDER BY lId", rows);
    if (read && rows.empty())
        return 16;
    if (read) {
        CComboBox* list = static_cast<CComboBox*>(GetDlgItem(IDC_SYSLOGIN_SETS));
        list->ResetContent();
        int chosen = -1;
        for (const auto& r : rows) {
            CString text;
            text.Format("%s(%s)", r[1].c_str(), r[2].c_str());
            // AddString returns the row's real position, which is used for both the item data and
            // the selection. The item data carries lId, so OnOK never has to parse the shown text,
            // for example "001(Main)".
            const int i = list->AddString(text);
            const LONG id = static_cast<LONG>(std::atol(r[0].c_str()));
            list->SetItemData(i, static_cast<DWORD_PTR>(id));
            if (id == m_lAccountId)
                chosen = i;
        }
        // The set chosen last time, or the first when it is gone (the list
        // otherwise showed no set and OK opened none).
        list->SetCurSel(chosen >= 0 ? chosen : 0);
    }
    SetWindowText("系统登录");
    // The date field goes back to the session's date on each fill, even when the read failed, so a
    // date typed earlier is dropped.
    m_strDate.Format("%04d-%02d-%02d", g_tmLogonTime.wYear, g_tmLogonTime.wMonth, g_tmLogonTime.wDay);
    UpdateData(FALSE);
    return read ? 0 : 17;
}

// On a network gateway whose settings database holds account sets, a new
// set is Admin's or a supervisor's: the login dialog names who asks first.
static bool MaySetUpAccountSet(int sets)
{
    // GetSpecSQLDB takes a writable char*, so it gets the buffer of a local copy and not the
    // global's text.
    std::string name = g_lpszMqZwSetName ? g_lpszMqZwSetName : "";
    char* id = name.data();
    CSQLDB* settings = g_lpszMqZwSetName ? g_pDB->GetSpecSQLDB(id) : nullptr;
    // No login is asked when no settings database is found, when its URL is empty, or when the
    // list holds no set yet; the first set can thus be made before there is a supervisor.
    if (!settings || !*settings->GetUrl() || sets == 0)
        return true;
    CRegisteInfo who;
    if (MxDlgLogin(who) != IDOK)
        return false;
    const std::string back = CMqCwDB::DBCurrDB() ? CMqCwDB::DBCurrDB()->szName : "";
    // User id -1 passes at once. Others need at least one bMaster row in AccountUserAuth; a query
    // that yields nothing falls back to "0" and so refuses.
    bool supervisor = who.lUserId == -1;
    if (!supervisor && shellsql::Select(g_lpszMqZwSetName))
        supervisor = std::atoi(shellsql::Cell("SELECT COUNT(*) FROM AccountUserAuth WHERE bMaster = 1 AND lUserId = " +
                                                  std::to_string(static_cast<int>(who.lUserId)),
                                              "0")
                                   .c_str()) > 0;
    shellsql::Select(back.c_str());
    if (!supervisor)
        AfxMessageBox("只有系统管理员或帐套主管才能新建帐套！", MB_OK | MB_ICONINFORMATION);
    return supervisor;
}

void CSystemLoginDlg::NewAccountSet()
{
    if (!MaySetUpAccountSet(static_cast<CComboBox*>(GetDlgItem(IDC_SYSLOGIN_SETS))->GetCount()))
        return;
    LONG id = 0;
    const INT_PTR rc = RunNewAccountSetWizard(id);
    // The wizard could not be run: the button is disabled and the list stays as it is.
    if (rc == -1) {
        GetDlgItem(IDC_SYSLOGIN_NEWSET)->EnableWindow(FALSE);
        return;
    }
    // The new id is stored before the refill below, which then selects the new set. Any other
    // result keeps the old id, and the refill selects that one again.
    if (rc == ID_WIZFINISH)
        m_lAccountId = id;
    else if (static_cast<CComboBox*>(GetDlgItem(IDC_SYSLOGIN_SETS))->GetCount() == 0)
        ErpPostQuit(ERP_QUIT_NOSET);
    if (g_lpszMqZwSetName)
        FillAccountSetList(g_lpszMqZwSetName);
}

// TRUE means "go on and try to open", not that the database exists: it is also returned when there
// is no previous year or the user declines. OnOK's open then decides. FALSE keeps the dialog up.
BOOL CSystemLoginDlg::PrepareYearDatabase(CString& name)
{
    const std::string back = CMqCwDB::DBCurrDB() ? CMqCwDB::DBCurrDB()->szName : "";
    shellsql::Rows rows;
    if (!shellsql::Select(g_lpszMqZwSetName) ||
        !shellsql::Query("SELECT sAccId FROM zAccountM WHERE lId = " + std::to_string(m_lAccountId), rows) ||
        rows.empty()) {
        shellsql::Select(back.c_str());
        return FALSE;
    }
    const std::string sAccId = rows[0][0];
    const int year = m_chosen.wYear;
    name = YearName(sAccId, year).c_str();
    if (!Server("MxDataFind", "0;" + std::string(name.GetString())).empty())
        return TRUE;
    // For 2024 this is the name of 2023. Without that database there is nothing to carry over.
    const std::string previous = YearName(sAccId, year - 1);
    if (Server("MxDataFind", "0;" + previous).empty())
        return TRUE;
    MqCwDBInfo* info = nullptr;
    if (!g_pDB->DBNetOpen(info, previous.c_str(), GetProductKey().GetString()) || !info) {
        shellsql::Select(back.c_str());
        return TRUE;
    }
    const std::string prevId = info->szName;
    // Its destructor runs on every return below: it closes the previous year, unless that is the
    // session's own open year, and then selects the database that was current on entry.
    struct CClose
    {
        std::string id, back;
        ~CClose()
        {
            if (!g_lpszMqZwDBName || id != g_lpszMqZwDBName)
                g_pDB->DBClose(id.c_str());
            shellsql::Select(back.c_str());
        }
    } close{prevId, back};
    shellsql::Select(prevId.c_str());
    // Any period with bConclude = 0 blocks the creation. The default is "1", so a count that
    // cannot be read also blocks it.
    if (std::atoi(shellsql::Cell("SELECT COUNT(*) FROM zPeroid WHERE bConclude = 0", "1").c_str()) > 0) {
        CString text;
        text.Format("上年帐套未结完帐,请先用%d年登录结完帐后再继续本年帐套!", year - 1);
        AfxMessageBox(text, MB_OK | MB_ICONINFORMATION);
        return FALSE;
    }
    if (AfxMessageBox("本年帐套不存在,生成本年帐套吗?", MB_OKCANCEL | MB_ICONINFORMATION) != IDOK)
        return TRUE;
    // The previous year's first supervisor, from the gateway's list of its
    // operators; the gateway checks the typed password without changing the
    // session's login.
    std::string id = prevId;
    char* idText = id.data();
    CSQLDB* prev = g_pDB->GetSpecSQLDB(idText);
    std::vector<MxLoginRow> users;
    MxLoginList(prev, LOGINLIST_YEAR, 0, users);
    const MxLoginRow* boss = nullptr;
    // Among the supervisors the lowest lRowId wins: rows 7 and 3 give 3. If none is found boss
    // stays null, and the check below answers as for a wrong password.
    for (const MxLoginRow& u : users)
        if (u.bMaster && (!boss || u.lRowId < boss->lRowId))
            boss = &u;
    CRebuildAccountDlg prompt(this);
    if (prompt.DoModal() != IDOK)
        return TRUE;
    if (!boss || MxLoginCheck(prev, 0, boss->lId, prompt.m_strPassword.GetString()) != LOGIN_OK) {
        AfxMessageBox("口令不正确", MB_OK | MB_ICONINFORMATION);
        return FALSE;
    }
    // The creation works on "the current year": the previous year is that
    // only while it runs.
    char* const savedDb = g_lpszMqZwDBName;
    const WORD savedYear = g_tmLogonTime.wYear;
    const LONG savedAccount = g_lAccountId;
    // The current database is the previous year, selected above after its open, so its name
    // becomes "the current year" for AddNewAccount.
    g_lpszMqZwDBName = const_cast<char*>(CMqCwDB::DBCurrDB()->szName);
    g_tmLogonTime.wYear = static_cast<WORD>(year - 1);
    g_lAccountId = m_lAccountId;
    {
        CCreateNextAccount next;
        next.ShowProgressOver(this);
        next.AddNewAccount();
    }
    // The inner block has already destroyed next, so it ran wholly on the temporary values.
    // g_lpszMqZwDBName must be back before the return, because CClose compares against it to
    // decide whether the previous year is closed.
    g_lpszMqZwDBName = savedDb;
    g_tmLogonTime.wYear = savedYear;
    g_lAccountId = savedAccount;
    return TRUE;
}

void CSystemLoginDlg::OnOK()
{
    if (!UpdateData(TRUE))
        return;
    CComboBox* list = static_cast<CComboBox*>(GetDlgItem(IDC_SYSLOGIN_SETS));
    const int sel = list->GetCurSel();
    // With no selection m_lAccountId keeps the value it already had, from MqSet.Log or from the
    // wizard.
    if (sel >= 0) {
        const LONG id = static_cast<LONG>(list->GetItemData(sel));
        if (id == -1) {
            AfxMessageBox("请选择将要打开的帐套!", MB_OK);
            return;
        }
        m_lAccountId = id;
    }
    m_strDate.Trim();
    COleDateTime date;
    if (!date.ParseDateTime(m_strDate) || date.GetStatus() != COleDateTime::valid) {
        AfxMessageBox("您输入的登录时间非法！", MB_OK);
        return;
    }
    // Starts from the session's time so that the time of day is kept; only year, month and day are
    // replaced. The globals stay untouched until the open has succeeded.
    m_chosen = g_tmLogonTime;
    m_chosen.wYear = static_cast<WORD>(date.GetYear());
    m_chosen.wMonth = static_cast<WORD>(date.GetMonth());
    m_chosen.wDay = static_cast<WORD>(date.GetDay());
    CString name;
    if (!PrepareYearDatabase(name))
        return;
    // Moving from 2024-03-01 to 2024-03-31 in the open set gives kOpenCurrent: the date changes,
    // but nothing is reopened and MqSet.Log is not written.
    const int rc = OpenYearDatabaseByName(name);
    if (rc == kOpenFailed) {
        AfxMessageBox("没有正确打开您选择的帐套数据库!", MB_OK);
        EndDialog(IDCANCEL);
        return;
    }
    // The session takes the choice once its year database is open.
    g_lAccountId = m_lAccountId;
    g_tmLogonTime.wYear = m_chosen.wYear;
    g_tmLogonTime.wMonth = m_chosen.wMonth;
    g_tmLogonTime.wDay = m_chosen.wDay;
    // The year's rows are read once its operator logged in (the re-login's
    // operator dialog): a network gateway serves nothing of a set the
    // process's login does not open before that.
    if (rc == kOpened)
        WritePrivateProfileString("LogInfo", "AccountId", std::to_string(m_lAccountId).c_str(), MqSetLogFile().GetString());
    EndDialog(IDOK);
}

void CSystemLoginDlg::OnCancel()
{
    UpdateData(FALSE);
    // Returns to the settings database of construction time if another one was opened meanwhile.
    // The same name, or an empty one, makes this call do nothing.
    OpenSettingsDatabaseByName(m_sKeptSet.c_str());
    EndDialog(IDCANCEL);
}

void CSystemLoginDlg::OnDate()
{
    COleDateTime date;
    if (PickDateUnder(GetDlgItem(IDC_SYSLOGIN_DATEBTN), this, date)) {
        m_strDate = date.Format("%Y-%m-%d");
        UpdateData(FALSE);
    }
}

void CSystemLoginDlg::OnRemote()
{
    CFileDialog dlg(TRUE, "db", "MqZwSet", OFN_HIDEREADONLY, "Remote Set Files (*.db)|*.db||", this);
    if (dlg.DoModal() != IDOK)
        return;
    if (OpenLocalSettingsDatabase(dlg.GetPathName()) != kOpened)
        AfxMessageBox("没有正确打开系统设置库!", MB_OK);
    // After a failed open either global may be null, and there is then no database to list.
    if (!g_lpszMqZwSetPath || !g_lpszMqZwSetName)
        return;
    const int rc = FillAccountSetList(g_lpszMqZwSetName);
    if (rc == 16) {
        ShowWindow(SW_HIDE);
        NewAccountSet();
        ShowWindow(SW_SHOW);
    } else if (rc == 17) {
        AfxMessageBox("初始化系统设置库错误!", MB_OK);
        ErpPostQuit(ERP_QUIT_SETFILE);
    }
}

BEGIN_MESSAGE_MAP(CSystemLoginDlg, CMxQueryDialog)
ON_WM_DRAWITEM()
END_MESSAGE_MAP()

void CSystemLoginDlg::OnDrawItem(int nIDCtl, LPDRAWITEMSTRUCT lpDraw)
{
    // Only the date button is drawn here; other owner-drawn controls go to the base class.
    if (nIDCtl != IDC_SYSLOGIN_DATEBTN || !lpDraw) {
        CMxQueryDialog::OnDrawItem(nIDCtl, lpDraw);
        return;
    }
    m_dateFaces.Draw(*lpDraw);
}

BOOL CSystemLoginDlg::OnCommand(WPARAM wParam, LPARAM lParam)
{
    // Returning TRUE ends the routing of a handled click. Everything else, OK and Cancel included,
    // goes on to the base class.
    if (HIWORD(wParam) == BN_CLICKED) {
        switch (LOWORD(wParam)) {
        case IDC_SYSLOGIN_DATEBTN: OnDate(); return TRUE;
        case IDC_SYSLOGIN_REMOTE: OnRemote(); return TRUE;
        case IDC_SYSLOGIN_NEWSET: NewAccountSet(); return TRUE;
        default: break;
        }
    }
    return CMxQueryDialog::OnCommand(wParam, lParam);
}

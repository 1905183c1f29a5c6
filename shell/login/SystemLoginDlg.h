// The system login dialog "系统登录" of the desktop's re-login: the operator
// picks an account set of the settings database and a business date; OK
// opens that year's database (making a missing year from a closed previous
// one after the supervisor's password), upgrades it and remembers the choice
// in "MqSet.Log". The session changes only when the year database opened.
#pragma once

#include "MxExport.h"

#include <string>

#include "DateButtonFaces.h"
#include "MxClock.h"
#include "MxDialog.h"

// "MqSet.Log", where the re-login remembers the last set and operator: the
// user's own, beside his registry store. The installation folder is shared
// by every user and not theirs to write (a file left there also keeps an
// uninstall from removing the program tree).
MX_API CString MqSetLogFile();

enum : UINT {
    IDD_SYSTEM_LOGIN = 480,
    IDC_SYSLOGIN_DATEBTN = 2001,
    IDC_SYSLOGIN_NEWSET = 2002,
    IDC_SYSLOGIN_DELSET = 2003,
    IDC_SYSLOGIN_REMOTE = 2004,
    IDC_SYSLOGIN_DATE = 2101,
    IDC_SYSLOGIN_SETS = 2203,
};

// Results of the openers.
enum : int { kOpenEmpty = 1,
             kOpenCurrent = 2,
             kOpenFailed = 4,
             kOpened = 8 };

// The openers of the login dialog, usable alone: the account-set (year)
// database (its upgrade follows its operator's login, CompleteYearOpen) and
// the settings database (followed by its upgrade) through the gateway, and a
// settings database file through the local open.
MX_API int OpenYearDatabaseByName(const char* name);
// After the operator of the year the dialog opened logged in (a network
// gateway serves nothing of a set the process's login does not open before
// that): the year's upgrade and its account-set row for the cache.
MX_API void CompleteYearOpen(LONG lAccountId);
MX_API int OpenSettingsDatabaseByName(const char* name);
MX_API int OpenLocalSettingsDatabase(const char* path);

class MX_API CSystemLoginDlg : public CMxQueryDialog
{
public:
    explicit CSystemLoginDlg(CWnd* pParent = nullptr);

    // 0 filled, 16 no account set, 17 cannot read.
    int FillAccountSetList(const char* setName);
    // Makes sure the chosen year's database exists (from the previous year
    // when asked and allowed); TRUE to go on with name, FALSE to stay.
    BOOL PrepareYearDatabase(CString& name);
    // The new-account-set action: the model opened, the wizard run, the list
    // filled again; posts quit 25 when cancelled with no set at all.
    void NewAccountSet();

    BOOL m_bRelogin = TRUE;
    LONG m_lAccountId = 0;   // the chosen zAccountM.lId
    CString m_strDate;       // the business-date text
    std::string m_sKeptSet;  // the settings database open at construction

protected:
    BOOL OnInitDialog() override;
    void OnOK() override;
    void OnCancel() override;
    BOOL OnCommand(WPARAM wParam, LPARAM lParam) override;
    void DoDataExchange(CDataExchange* pDX) override;
    // The date button shows the login library's calendar faces.
    void OnDrawItem(int nIDCtl, LPDRAWITEMSTRUCT lpDraw);
    DECLARE_MESSAGE_MAP()

private:
    void OnDate();
    void OnRemote();
    SYSTEMTIME m_chosen{};  // the parsed date of OK, made the business date on success
    CDateButtonFaces m_dateFaces;
};

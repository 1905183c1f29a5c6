// The payroll program's start, its shared commands and keys, and its end.
#include "GzApp.h"

#include <cstdio>

#include "Controls.h"
#include "GridToFile.h"
#include "GzDialog.h"
#include "GzGlobals.h"
#include "GzHelpers.h"
#include "GzInfoDlgs.h"
#include "GzMainDlg.h"
#include "GzRights.h"
#include "GzSkinValues.h"
#include "Help.h"
#include "ModuleProgram.h"
#include "MxCodePage.h"
#include "MxCommCtrl.h"
#include "MxERPLogin.h"
#include "MxGrid.h"
#include "MxMessageBox.h"
#include "MxPath.h"
#include "MxProcess.h"
#include "MxRegistry.h"
#include "MxbaseGlobals.h"
#include "OleDateTime.h"
#include "SessionSteps.h"
#include "Skin.h"
#include "UiApp.h"

namespace {

constexpr std::size_t kTitleBytes = 259;
constexpr std::size_t kHelpPathBytes = 299;
constexpr std::size_t kKeywordBytes = 31;

// The launcher's hand-over; the payroll keeps no start mode text.
constexpr CProgramModes kModes{GZ_MODE_VARIABLE, GZ_CONSOLE_VALUE, nullptr, nullptr};
constexpr CModuleProgram kProgram(kModes);

constexpr char kUnexpected[] = "出现不可预料的错误!";
constexpr char kHelpIndexKeyword[] = " << 请从以下索引列表中选择，或输入您想要查询的主题 >>";

CString Cut(const CString& text, std::size_t n) { return CString(mx::CutBytes(text.str(), n).c_str()); }

CString TitleOf(CWnd* pWnd)
{
    CString title;
    if (pWnd && pWnd->GetSafeHwnd())
        pWnd->GetWindowText(title);
    return title;
}

void SetPeriodFrom(DATE dt)
{
    const COleDateTime t(dt);
    g_nYear = t.GetYear();
    g_nMonth = t.GetMonth();
}

// The grid a shared command acts on and its title: the current tab page's
// under its tab text, else the window's own (a hidden one filled first).
CMxGrid* CommandGrid(CGzDialog* pWnd, CString& title)
{
    if (pWnd->m_pTab && pWnd->m_pTab->GetSafeHwnd()) {
        char text[64] = {};
        TCITEM item{};
        item.mask = TCIF_PARAM | TCIF_TEXT;
        item.pszText = text;
        item.cchTextMax = sizeof text;
        const int cur = pWnd->m_pTab->GetCurSel();
        if (cur < 0 || !pWnd->m_pTab->GetItem(cur, &item))
            return nullptr;
        title = text;
        auto* page = dynamic_cast<CGzDialog*>(reinterpret_cast<CWnd*>(item.lParam));
        return page ? page->m_pGrid : nullptr;
    }
    title = TitleOf(pWnd);
    if (pWnd->m_pGrid && pWnd->m_pGrid->GetSafeHwnd() && !pWnd->m_pGrid->IsWindowVisible())
        pWnd->PrepareGrid();
    return pWnd->m_pGrid;
}

void Help(CWnd* pWnd, const CString& keyword)
{
    const CWinApp* app = AfxGetApp();
    ::WinHelp(pWnd ? pWnd->GetSafeHwnd() : nullptr, app ? app->m_strHelpFilePath.GetString() : "", HELP_KEY,
              reinterpret_cast<ULONG_PTR>(keyword.GetString()));
}

}  // namespace

CString GzAppTitle() { return Cut(MxGetVerName() + "工资系统", kTitleBytes); }

BOOL GzRunSharedCommand(CGzDialog* pWnd, UINT nID)
{
    if (!pWnd)
        return FALSE;
    switch (nID) {
    case ID_GZ_PREVIEW:
    case ID_GZ_PRINT:
    case ID_GZ_OUTPUT: {
        CString title;
        CMxGrid* grid = CommandGrid(pWnd, title);
        if (!grid)
            return TRUE;
        if (nID == ID_GZ_OUTPUT) {
            CGridToFile out(grid, nullptr);
            out.SetFileName(title);
            out.CreateFileA();
            return TRUE;
        }
        CString subtitle;
        // The month the window shows, which may be another than the business month.
        subtitle.Format("年度:%d 月份:%d", g_nYear, pWnd->GetShownMonth() > 0 ? pWnd->GetShownMonth() : g_nMonth);
        PrintGridWithTitles(grid, Cut(title, kKeywordBytes), subtitle, nID == ID_GZ_PREVIEW);
        return TRUE;
    }
    case ID_GZ_CLOSE: pWnd->PostMessage(WM_CLOSE, 0, 0); return TRUE;
    case ID_GZ_HELP: Help(pWnd, Cut(TitleOf(pWnd), kKeywordBytes)); return TRUE;
    case ID_GZ_HELPINDEX: Help(pWnd, kHelpIndexKeyword); return TRUE;
    case ID_GZ_ABOUT: MxErpAbout(); return TRUE;
    default: return FALSE;
    }
}

CGzApp::CGzApp() : CWinApp("翎澈工资系统") {}

CGzApp::~CGzApp() = default;

BOOL CGzApp::InitInstance()
{
    mx::ui::InitApplication();
    // The program's settings (per wage set "GZT<id>") in its INI file in the
    // user's own state folder (the installation is not his to write), unless
    // the one who runs it named another.
    if (!m_pszProfileName || !*m_pszProfileName)
        SetProfileName(mx::JoinPath(mx::UserStateFolder().str(), "MxPayroll.ini"));
    LoadGzSkinValues(IsHighColorDisplay());
    // The program's boxes in the skin's colours.
    SkinMessageBoxes(TRUE);
    SetGzSharedCommandHandler(&GzRunSharedCommand);
    InstallGzItemReader();
    if (!StartUp())
        return FALSE;
    RunMainDialog<CGzMainDlg>(*this);
    return FALSE;
}

BOOL CGzApp::StartUp()
{
    g_pGzGlobals = new CGzGlobals;
    g_pGzDB = new CMqGzDB;
    // The base module's state: its dialogs, the launcher's hand-over and
    // the operator's row are read through it.
    if (!g_pGlobals) {
        g_pGlobals = new CGlobals(this);
        m_bOwnBaseGlobals = TRUE;
    }
    g_strDBKind = GetDBName();
    SetAppName(GzAppTitle());
    m_strHelpFilePath = Cut(MxGetHelpFileName(), kHelpPathBytes);

    // The login (the launcher's taken over, or the program's own) comes
    // before the payroll's own opens: a network gateway serves the settings
    // database's tables to a logged-in process only.
    if (!(kProgram.HandedOver() ? HandOver() : OwnLogin()))
        return FALSE;
    char* id = g_lpszSetDBId;
    if (!g_pGzDB->OpenRemoteSql(GetMqzwSetName(), id, GetProductKey())) {
        g_lErpAccountId = -1;  // nothing registered to remove
        AfxMessageBox("打开数据库错误！", MB_OK | MB_ICONSTOP);
        return FALSE;
    }

    // The ledger account set's folder.
    char sql[96];
    std::snprintf(sql, sizeof sql, "SELECT sAccPath FROM zAccountM WHERE lId=%d", static_cast<int>(g_lErpAccountId));
    g_pGzDB->SelectDB(g_lpszSetDBId);
    const LONG scope = g_pGzDB->GetAccount();
    g_pGzDB->ClearAccount();
    char** cells = nullptr;
    int cols = 0, rows = 0;
    const int rc = g_pGzDB->GzGetData(sql, cells, cols, rows);
    g_pGzDB->SetAccount(scope);
    if (rc != 0 || rows < 1 || cols < 1) {
        if (rc == 0)
            g_pGzDB->GzReleaseBuffer(cells, cols, rows);
        AfxMessageBox(kUnexpected, MB_OK | MB_ICONSTOP);
        return FALSE;
    }
    std::snprintf(g_lpszAccPath, sizeof g_lpszAccPath, "%s\\", mx::CutBytes(cells[0] ? cells[0] : "", sizeof g_lpszAccPath - 2).c_str());
    g_pGzDB->GzReleaseBuffer(cells, cols, rows);

    g_RegisteInfo.lModulId = kGzModuleId;
    g_RegisteInfo.lInAuthId = -1;
    g_RegisteInfo.nLogMode = 0;
    const LONG reg = MxRegisterModule(g_pGzDB->GetCurrentDB(g_lpszSetDBId), g_RegisteInfo);
    if (reg == MXREG_E_NORIGHT) {
        AfxMessageBox("你没有打开此模块的权限！", MB_OK | MB_ICONSTOP);
        return FALSE;
    }
    if (reg != MXREG_OK)
        return FALSE;
    // The login operator's name, for the foot of printed pages.
    if (mxbase::OpenSettingsDatabase())
        mxbase::LoadOperatorFromSettings(g_RegisteInfo.lUserId, g_lErpAccountId);
    return TRUE;
}

// The launcher's row of module 0 for its machine tag: its account set,
// operator and login date (the row's, not today's).
BOOL CGzApp::HandOver()
{
    if (!mxbase::OpenSettingsDatabase() || !mxbase::ReadLauncherHandOver(g_RegisteInfo)) {
        AfxMessageBox(kUnexpected, MB_OK | MB_ICONSTOP);
        return FALSE;
    }
    g_lErpAccountId = g_RegisteInfo.lAccountId;
    SetPeriodFrom(g_RegisteInfo.dtLoginTime);
    g_RegisteInfo.lModulId = kGzModuleId;
    g_RegisteInfo.dtRegTime = COleDateTime::GetCurrentTime().m_dt;
    return TRUE;
}

// The login dialog; cancelled, the program ends without a word.
BOOL CGzApp::OwnLogin()
{
    if (MxDlgLogin(g_RegisteInfo) != IDOK)
        return FALSE;
    g_lErpAccountId = g_RegisteInfo.lAccountId;
    SetPeriodFrom(g_RegisteInfo.dtLoginTime);
    g_RegisteInfo.lModulId = kGzModuleId;
    g_RegisteInfo.dtRegTime = COleDateTime::GetCurrentTime().m_dt;
    return TRUE;
}

int CGzApp::ExitInstance()
{
    if (g_lErpAccountId != -1 && g_pGzDB) {
        g_pGzDB->SelectDB(g_lpszSetDBId);
        g_RegisteInfo.lInAuthId = -1;
        UnMxRegisterModule(g_pGzDB->GetCurrentDB(g_lpszSetDBId), g_RegisteInfo);
    }
    if (m_pParamInfo && m_pParamInfo->GetSafeHwnd())
        m_pParamInfo->DestroyWindow();
    if (m_pCalendar && m_pCalendar->GetSafeHwnd())
        m_pCalendar->DestroyWindow();
    m_pParamInfo.reset();
    m_pCalendar.reset();
    delete g_pGzGlobals;
    g_pGzGlobals = nullptr;
    if (m_bOwnBaseGlobals) {
        delete g_pGlobals;
        g_pGlobals = nullptr;
        m_bOwnBaseGlobals = FALSE;
    }
    SetGzSharedCommandHandler(nullptr);
    SkinMessageBoxes(FALSE);
    return CWinApp::ExitInstance();
}

void CGzApp::WinHelp(DWORD_PTR, UINT)
{
    CWnd* active = CWnd::FromHandle(::GetActiveWindow());
    Help(active, Cut(TitleOf(active), kKeywordBytes));
}

void CGzApp::ShowParamInfo()
{
    if (!g_pGzDB || g_pGzDB->GetDBPath(g_lpszDataDBId).IsEmpty() || g_lWageSetId < 0)
        return;
    const _GzAccountInfo* a = GetCurrentWageSet();
    if (!a)
        return;
    // A closed month shows no parameters.
    if (GzMonthBeforeOperating(*a, g_nYear, g_nMonth))
        return;
    if (!m_pParamInfo) {
        m_pParamInfo = std::make_unique<CGzParamInfoDlg>();
        m_pParamInfo->Create(IDD_GZ_PARAMINFO, nullptr);
    }
    m_pParamInfo->SetWindowPos(nullptr, 0, 0, 0, 0, SWP_NOSIZE | SWP_NOZORDER);
    m_pParamInfo->ShowWindow(SW_SHOW);
}

void CGzApp::ShowCalendar()
{
    if (!m_pCalendar) {
        m_pCalendar = std::make_unique<CGzCalendarDlg>();
        m_pCalendar->Create(IDD_GZ_CALENDAR, nullptr);
    }
    m_pCalendar->SetWindowPos(nullptr, 0, 0, 0, 0, SWP_NOSIZE | SWP_NOZORDER);
    m_pCalendar->ShowWindow(SW_SHOW);
}

void CGzApp::RunCalculator()
{
    // A calculator this program started and that still runs is left as it
    // is: another program's window cannot be raised from here.
    if (mx::ui::RunDesktopCalculator() == mx::ECalculatorRun::NotFound)
        AfxMessageBox("文件无效，或者路径错误!", MB_OK | MB_ICONSTOP);
}

BOOL CGzApp::PreTranslateMessage(MSG* pMsg)
{
    if (pMsg->message == WM_KEYDOWN) {
        switch (pMsg->wParam) {
        case VK_F2: ShowParamInfo(); break;
        case VK_F3: RunCalculator(); break;
        case VK_F4: ShowCalendar(); break;
        case VK_F5: ::SendMessage(pMsg->hwnd, WM_COMMAND, ID_GZ_REFRESH, 0); break;
        default: break;
        }
    } else if (pMsg->message == WM_COMMAND && HIWORD(pMsg->wParam) == 0) {
        auto* wnd = dynamic_cast<CGzDialog*>(CWnd::FromHandlePermanent(pMsg->hwnd));
        if (wnd && GzRunSharedCommand(wnd, LOWORD(pMsg->wParam)))
            return TRUE;
    }
    return CWinApp::PreTranslateMessage(pMsg);
}

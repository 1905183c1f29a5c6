// The wage set window and the business date window.
#include "GzWageSetDlg.h"

#include <algorithm>
#include <cstdlib>
#include <mutex>
#include <string>

#include "GzGlobals.h"
#include "GzMainDlg.h"
#include "GzNewWageSetWizard.h"
#include "GzRights.h"
#include "GzWageSets.h"
#include "MqCwSetCatalogue.h"
#include "MxCommCtrl.h"
#include "MxERPLogin.h"
#include "MxLibrary.h"
#include "MxMessageBox.h"
#include "OleDateTime.h"
#include "Splash.h"
#include "UiResource.h"
#include "WinApp.h"

namespace {

void EnsureTemplates()
{
    static std::once_flag once;
    std::call_once(once, [] {
        DLGTEMPLATEDATA t;
        t.nID = IDD_GZ_WAGESET;
        t.cx = 250;
        t.cy = 150;
        t.lpszCaption = "工资套";
        t.items = {
            DlgLText("帐套(&Z):", -1, 8, 6, 60, 10),
            DlgListBox(IDC_GZ_WS_LIST, 8, 18, 160, 100, LBS_NOTIFY | WS_VSCROLL | WS_BORDER | WS_TABSTOP),
            DlgLText("年份:", -1, 8, 126, 24, 10),
            DlgEditText(IDC_GZ_WS_YEAR, 34, 124, 40, 13, ES_NUMBER | WS_TABSTOP),
            DlgControl("", IDC_GZ_WS_YEARSPIN, UPDOWN_CLASS, UDS_ALIGNRIGHT | UDS_SETBUDDYINT | UDS_NOTHOUSANDS, 74, 124,
                       10, 13),
            DlgLText("月份:", -1, 92, 126, 24, 10),
            DlgEditText(IDC_GZ_WS_MONTH, 118, 124, 30, 13, ES_NUMBER | WS_TABSTOP),
            DlgControl("", IDC_GZ_WS_MONTHSPIN, UPDOWN_CLASS, UDS_ALIGNRIGHT | UDS_SETBUDDYINT, 148, 124, 10, 13),
            DlgDefPushButton("打开(&O)", IDC_GZ_WS_OPEN, 178, 18, 64, 14, WS_TABSTOP),
            DlgPushButton("新建工资套(&B)", IDC_GZ_WS_NEW, 178, 38, 64, 14, WS_TABSTOP),
            DlgPushButton("删除工资套(&D)", IDC_GZ_WS_DELETE, 178, 58, 64, 14, WS_TABSTOP),
            DlgPushButton("取消(&X)", IDC_GZ_WS_CANCEL, 178, 78, 64, 14, WS_TABSTOP),
        };
        mx::ui::AddDialogTemplate(MX_THIS_MODULE(), t);

        DLGTEMPLATEDATA d;
        d.nID = IDD_GZ_BUSINESSDATE;
        d.cx = 170;
        d.cy = 64;
        d.lpszCaption = "更改业务时间";
        d.items = {
            DlgLText("年份:", -1, 8, 10, 24, 10),
            DlgEditText(IDC_GZ_WS_YEAR, 34, 8, 40, 13, ES_NUMBER | WS_TABSTOP),
            DlgControl("", IDC_GZ_WS_YEARSPIN, UPDOWN_CLASS, UDS_ALIGNRIGHT | UDS_SETBUDDYINT | UDS_NOTHOUSANDS, 74, 8,
                       10, 13),
            DlgLText("月份:", -1, 92, 10, 24, 10),
            DlgEditText(IDC_GZ_WS_MONTH, 118, 8, 30, 13, ES_NUMBER | WS_TABSTOP),
            DlgControl("", IDC_GZ_WS_MONTHSPIN, UPDOWN_CLASS, UDS_ALIGNRIGHT | UDS_SETBUDDYINT, 148, 8, 10, 13),
            DlgDefPushButton("确定", IDOK, 40, 40, 50, 14, WS_TABSTOP),
            DlgPushButton("取消", IDCANCEL, 100, 40, 50, 14, WS_TABSTOP),
        };
        mx::ui::AddDialogTemplate(MX_THIS_MODULE(), d);
    });
}

void Info(const char* text) { AfxMessageBox(text, MB_OK | MB_ICONINFORMATION); }

int EditNumber(CWnd* dlg, UINT id)
{
    CString text;
    dlg->GetDlgItemText(static_cast<int>(id), text);
    return std::atoi(text.GetString());
}

void SetNumber(CWnd* dlg, UINT id, int value)
{
    CString text;
    text.Format("%d", value);
    dlg->SetDlgItemText(static_cast<int>(id), text);
}

void SpinRange(CWnd* dlg, UINT id, int low, int high)
{
    if (CWnd* spin = dlg->GetDlgItem(static_cast<int>(id)))
        spin->SendMessage(UDM_SETRANGE32, static_cast<WPARAM>(low), static_cast<LPARAM>(high));
}

// The ledger account set's code in the settings database.
CString AccountCode()
{
    CString code;
    const CString before = g_pGzDB->GetCurrentDBName();
    g_pGzDB->SelectDB(g_lpszSetDBId);
    const LONG account = g_pGzDB->GetAccount();
    g_pGzDB->ClearAccount();
    char** cells = nullptr;
    int cols = 0, rows = 0;
    CString sql;
    sql.Format("Select sAccId From zAccountM Where lId = %d", static_cast<int>(g_lErpAccountId));
    if (g_pGzDB->GzGetData(sql, cells, cols, rows) == 0 && rows > 0 && cells[0])
        code = cells[0];
    g_pGzDB->GzReleaseBuffer(cells, cols, rows);
    g_pGzDB->SetAccount(account);
    g_pGzDB->SelectDB(before.GetString());
    return code;
}

// The wage set's first and open month; false without its row.
bool WageSetMonths(LONG id, COleDateTime& first, COleDateTime& open)
{
    g_pGzDB->SelectDB(g_lpszSetDBId);
    const LONG account = g_pGzDB->GetAccount();
    g_pGzDB->ClearAccount();
    _GzAccountInfo** rows = nullptr;
    LONG count = 0;
    CString where;
    where.Format("lAccountId=%d", static_cast<int>(id));
    const int rc = g_pGzDB->GzAccount_GetInfo(where, rows, count);
    g_pGzDB->SetAccount(account);
    CMqGzDBRelease release(g_pGzDB, rows);
    if (rc != 0 || count < 1)
        return false;
    first = COleDateTime(rows[0]->dCreateTime);
    open = COleDateTime(rows[0]->dOperateTime);
    return true;
}

// The keystroke filters of the month and year edits: a character passes when
// the text it would make reads as a number in the edit's range (leading
// digits, sign and point as a decimal number reads them, anything else 0);
// otherwise it is dropped and the selection goes. Backspace, other messages
// and a hidden edit pass to the edit's own procedure.
struct CNumberFilter
{
    WNDPROC pfnNext = nullptr;
    double dLow, dHigh;
};
CNumberFilter g_monthFilter{nullptr, 1, 12};
CNumberFilter g_yearFilter{nullptr, 0, 2100};

LRESULT FilterNumberChar(CNumberFilter& f, HWND hWnd, UINT message, WPARAM wParam, LPARAM lParam)
{
    if (message != WM_CHAR || wParam == VK_BACK || !::IsWindowVisible(hWnd))
        return ::CallWindowProc(f.pfnNext, hWnd, message, wParam, lParam);
    char buf[64] = {};
    ::GetWindowText(hWnd, buf, sizeof buf);
    std::string text(buf);
    DWORD from = 0, to = 0;
    ::SendMessage(hWnd, EM_GETSEL, reinterpret_cast<WPARAM>(&from), reinterpret_cast<LPARAM>(&to));
    const size_t a = std::min<size_t>(from, text.size()), b = std::max(a, std::min<size_t>(to, text.size()));
    text.replace(a, b - a, 1, static_cast<char>(wParam));
    const double n = std::strtod(text.c_str(), nullptr);
    if (n >= f.dLow && n <= f.dHigh)
        return ::CallWindowProc(f.pfnNext, hWnd, message, wParam, lParam);
    ::SendMessage(hWnd, EM_REPLACESEL, TRUE, reinterpret_cast<LPARAM>(""));
    return 0;
}

LRESULT MonthEditProc(HWND hWnd, UINT message, WPARAM wParam, LPARAM lParam)
{
    return FilterNumberChar(g_monthFilter, hWnd, message, wParam, lParam);
}

LRESULT YearEditProc(HWND hWnd, UINT message, WPARAM wParam, LPARAM lParam)
{
    return FilterNumberChar(g_yearFilter, hWnd, message, wParam, lParam);
}

void SubclassEdit(HWND hEdit, CNumberFilter& f, WNDPROC proc)
{
    if (!hEdit)
        return;
    const auto previous = reinterpret_cast<WNDPROC>(::SetWindowLongPtr(hEdit, GWLP_WNDPROC, reinterpret_cast<LONG_PTR>(proc)));
    if (previous != proc)
        f.pfnNext = previous;
}

// The usage-log row of an opened or created wage set: the module session
// with the text and no right of its own. Its result changes nothing; the
// session's own text comes back afterwards, so that the rows of later
// commands do not carry this one's.
void LogWageSet(const char* lpszFormat)
{
    if (!g_pGzDB)
        return;
    const CString memo = g_RegisteInfo.sMemo;
    g_RegisteInfo.sMemo.Format(lpszFormat, static_cast<int>(g_lWageSetId));
    g_RegisteInfo.lInAuthId = -1;
    g_RegisteInfo.nLogMode = 0;
    g_RegisteInfo.dtRegTime = COleDateTime::GetCurrentTime().m_dt;
    MxRegisterModule(g_pGzDB->GetCurrentDB(g_lpszSetDBId), g_RegisteInfo);
    g_RegisteInfo.sMemo = memo;
}

// The wage set becomes the open one: its data table, the scope of every
// statement, and the id the list selects at the next start.
void MakeWageSetCurrent(LONG id)
{
    g_strDataTable.Format("GzData%d", static_cast<int>(id));
    g_lWageSetId = id;
    g_pGzDB->SetAccount(id);
    AfxGetApp()->WriteProfileInt("GZTID", "GztLastId", static_cast<int>(id));
}

}  // namespace

CString GzLedgerAccountCode() { return AccountCode(); }

BOOL GzOpenYearDatabase(int nYear)
{
    const CString name = GzYearDatabaseName(AccountCode(), nYear);
    char* id = g_lpszDataDBId;
    return g_pGzDB->OpenRemoteSql(name.GetString(), id, GetProductKey().GetString()) ? TRUE : FALSE;
}

// ---- the wage set window --------------------------------------------------------

CGzWageSetDlg::CGzWageSetDlg(CWnd* pParent) : CNDialog(IDD_GZ_WAGESET, pParent), m_nYear(g_nYear), m_nMonth(g_nMonth)
{
    EnsureTemplates();
}

void CGzWageSetDlg::DoDataExchange(CDataExchange* pDX)
{
    CNDialog::DoDataExchange(pDX);
    DDX_Control(pDX, IDC_GZ_WS_LIST, m_list);
}

BOOL CGzWageSetDlg::OnInitDialog()
{
    CNDialog::OnInitDialog();
    CloseSplash();
    EnableSplash(FALSE);
    SubclassEdit(::GetDlgItem(m_hWnd, IDC_GZ_WS_MONTH), g_monthFilter, &MonthEditProc);
    SubclassEdit(::GetDlgItem(m_hWnd, IDC_GZ_WS_YEAR), g_yearFilter, &YearEditProc);
    SpinRange(this, IDC_GZ_WS_YEARSPIN, 1990, 2100);
    SpinRange(this, IDC_GZ_WS_MONTHSPIN, 1, 12);
    SetNumber(this, IDC_GZ_WS_YEAR, m_nYear);
    SetNumber(this, IDC_GZ_WS_MONTH, m_nMonth);
    FillWageSetList();
    return TRUE;
}

void CGzWageSetDlg::FillWageSetList()
{
    m_list.ResetContent();
    g_pGzDB->SelectDB(g_lpszSetDBId);
    CMxArray<LONG> ids;
    CStringArray names;
    if (g_pGzDB->GetAccInfo(ids, names, g_lErpAccountId) != 0) {
        GzDBError().DBErrBox();
        EndDialog(IDCANCEL);
        return;
    }
    const int last = static_cast<int>(AfxGetApp()->GetProfileInt("GZTID", "GztLastId", -1));
    int selected = 0;
    for (int i = 0; i < static_cast<int>(ids.GetSize()); ++i) {
        CString entry;
        entry.Format("[%d]   %s", static_cast<int>(ids[i]), names[i].GetString());
        const int at = m_list.AddString(entry);
        m_list.SetItemData(at, static_cast<DWORD_PTR>(ids[i]));
        if (ids[i] == last)
            selected = at;
    }
    if (m_list.GetCount() > 0)
        m_list.SetCurSel(selected);
}

LONG CGzWageSetDlg::SelectedId()
{
    const int sel = m_list.GetCurSel();
    return sel < 0 ? -1 : static_cast<LONG>(m_list.GetItemData(sel));
}

BOOL CGzWageSetDlg::OpenWageSet()
{
    const LONG id = SelectedId();
    if (id < 0) {
        Info("没有可处理的工资套!");
        return FALSE;
    }
    m_nYear = EditNumber(this, IDC_GZ_WS_YEAR);
    m_nMonth = EditNumber(this, IDC_GZ_WS_MONTH);
    COleDateTime first, open;
    if (!WageSetMonths(id, first, open))
        return FALSE;
    const CString refusal = GzCheckBusinessPeriod(first, open, m_nYear, m_nMonth);
    if (!refusal.IsEmpty()) {
        Info(refusal);
        return FALSE;
    }
    if (!GzOpenYearDatabase(m_nYear)) {
        Info("数据库错误，打不开!");
        return FALSE;
    }
    MakeWageSetCurrent(id);
    return TRUE;
}

BOOL CGzWageSetDlg::CreateWageSet()
{
    m_nYear = EditNumber(this, IDC_GZ_WS_YEAR);
    m_nMonth = EditNumber(this, IDC_GZ_WS_MONTH);
    if (m_nMonth < 1 || m_nMonth > 12 || !GzOpenYearDatabase(m_nYear)) {
        Info("数据库错误，打不开!");
        return FALSE;
    }
    CGzNewWageSetSheet wizard(m_nYear, m_nMonth, this);
    if (wizard.DoModal() != ID_WIZFINISH)
        return FALSE;
    LONG id = -1;
    CString error;
    if (!GzCreateWageSet(wizard.m_spec, id, error)) {
        if (!error.IsEmpty())
            Info(error);
        return FALSE;
    }
    MakeWageSetCurrent(id);
    return TRUE;
}

BOOL CGzWageSetDlg::DeleteWageSet()
{
    const LONG id = SelectedId();
    if (id < 0) {
        Info("没有可处理的工资套!");
        return FALSE;
    }
    if (AfxMessageBox("你是否真的要删除?", MB_YESNO | MB_ICONQUESTION) != IDYES)
        return FALSE;
    const bool wasOpen = id == g_lWageSetId;
    if (wasOpen) {
        g_lWageSetId = -1;
        g_pGzDB->SetAccount(-2);
    }
    CString error;
    const BOOL deleted = GzDeleteWageSet(id, error);
    if (!deleted) {
        if (wasOpen) {
            g_lWageSetId = id;
            g_pGzDB->SetAccount(id);
        }
        Info(error.IsEmpty() ? "删除工资套不成功！" : error.GetString());
        return FALSE;
    }
    if (wasOpen)
        g_strDataTable.Empty();
    m_list.DeleteString(m_list.GetCurSel());
    if (m_list.GetCount() > 0)
        m_list.SetCurSel(0);
    Info("删除工资套成功！");
    return TRUE;
}

void CGzWageSetDlg::OnOK()
{
    g_nYear = m_nYear;
    g_nMonth = m_nMonth;
    if (g_hMainWnd)
        for (WPARAM pane : {2, 3, 4})
            ::SendMessage(g_hMainWnd, WM_GZ_STATUSTEXT, pane, 0);
    EndDialog(IDOK);
}

void CGzWageSetDlg::OnCancel()
{
    if (g_lWageSetId != -1) {
        EndDialog(IDOK);
        return;
    }
    if (AfxMessageBox("没有选择工资套，你是否真的要退出工资系统", MB_YESNO | MB_ICONQUESTION) == IDYES)
        EndDialog(IDCANCEL);
}

BOOL CGzWageSetDlg::OnCommand(WPARAM wParam, LPARAM lParam)
{
    switch (LOWORD(wParam)) {
    case IDC_GZ_WS_OPEN:
    case IDOK:
        if (OpenWageSet()) {
            OnOK();
            LogWageSet("打开工资帐套%d");
        }
        return TRUE;
    case IDC_GZ_WS_NEW:
        // Creating a wage set needs the wage set right.
        if (GzRunChecked(mqcw::kGzRightWageSets, [this]() -> INT_PTR { return CreateWageSet(); }) == TRUE) {
            OnOK();
            LogWageSet("创建并打开工资帐套%d");
        }
        return TRUE;
    case IDC_GZ_WS_DELETE:
        // Deleting a wage set needs the wage set right.
        GzRunChecked(mqcw::kGzRightWageSets, [this]() -> INT_PTR { return DeleteWageSet(); });
        return TRUE;
    case IDC_GZ_WS_CANCEL:
    case IDCANCEL: OnCancel(); return TRUE;
    default: return CNDialog::OnCommand(wParam, lParam);
    }
}

// ---- the business date ------------------------------------------------------------

CGzBusinessDateDlg::CGzBusinessDateDlg(CWnd* pParent)
    : CNDialog(IDD_GZ_BUSINESSDATE, pParent), m_nYear(g_nYear), m_nMonth(g_nMonth)
{
    EnsureTemplates();
}

BOOL CGzBusinessDateDlg::OnInitDialog()
{
    CNDialog::OnInitDialog();
    SpinRange(this, IDC_GZ_WS_YEARSPIN, 1900, 2100);
    SpinRange(this, IDC_GZ_WS_MONTHSPIN, 1, 12);
    SetNumber(this, IDC_GZ_WS_YEAR, g_nYear);
    SetNumber(this, IDC_GZ_WS_MONTH, g_nMonth);
    return TRUE;
}

void CGzBusinessDateDlg::OnOK()
{
    m_nYear = EditNumber(this, IDC_GZ_WS_YEAR);
    m_nMonth = EditNumber(this, IDC_GZ_WS_MONTH);
    const _GzAccountInfo* a = GetCurrentWageSet();
    if (!a)
        return;
    const CString refusal = GzCheckBusinessPeriod(COleDateTime(a->dCreateTime), COleDateTime(a->dOperateTime), m_nYear,
                                                  m_nMonth);
    if (!refusal.IsEmpty()) {
        Info(refusal);
        return;  // the window stays for a correction
    }
    // Another year's data lie in that year's database of the ledger set.
    if (m_nYear != g_nYear && !GzOpenYearDatabase(m_nYear)) {
        GzDBError().DBErrBox();
        return;
    }
    g_nYear = m_nYear;
    g_nMonth = m_nMonth;
    if (g_hMainWnd)
        ::SendMessage(g_hMainWnd, WM_GZ_STATUSTEXT, 3, 0);
    EndDialog(IDOK);
}

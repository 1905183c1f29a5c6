// The settlement-kind list and the calendar picker, with their templates.
#include "SmallPickers.h"

#include <ctime>

#include "CalendarControl.h"
#include "Controls.h"
#include "GetData.h"
#include "MxCodePage.h"
#include "MxLibrary.h"
#include "MxbaseGlobals.h"
#include "UiResource.h"

namespace {

// Builds two dialog templates in code while the module's statics are initialised, and the two
// dialog classes open on them by their IDD. Each dialog fills its control in OnInitDialog and
// writes its result member in OnOK, which a double click also calls, so callers read the member
// after IDOK. The settlement list takes its rows from the table shared in CGetData, while the
// calendar is a hosted control reached through IDispatch.
enum { IDC_SETTLE_LIST = 4000,
       IDC_CALENDAR = 8283 };

bool AddTemplates()
{
    DLGTEMPLATEDATA s;
    s.nID = CBankCashSettleKindDlg::IDD;
    s.dwStyle |= DS_CENTER;
    s.cx = 150, s.cy = 150;
    s.lpszCaption = "结算方式";
    s.items = {
        DlgListBox(IDC_SETTLE_LIST, 6, 6, 138, 104, LBS_NOTIFY | LBS_SORT | WS_VSCROLL | WS_BORDER | WS_TABSTOP),
        DlgLText("√:使用支票登记薄", IDC_STATIC, 6, 114, 138, 10),
        DlgDefPushButton("确定", IDOK, 24, 130, 46, 14, WS_TABSTOP),
        DlgPushButton("取消", IDCANCEL, 80, 130, 46, 14, WS_TABSTOP),
    };
    mx::ui::AddDialogTemplate(MX_THIS_MODULE(), s);

    DLGTEMPLATEDATA c;
    c.nID = CDlgMscal::IDD;
    c.dwStyle |= DS_CENTER;
    c.cx = 190, c.cy = 128;
    c.lpszCaption = "日历";
    c.items = {
        DlgControl("", IDC_CALENDAR, CALENDAR_CLSID, WS_TABSTOP | WS_VISIBLE, 0, 0, 190, 109),
        DlgDefPushButton("确定", IDOK, 40, 112, 46, 14, WS_TABSTOP),
        DlgPushButton("取消", IDCANCEL, 104, 112, 46, 14, WS_TABSTOP),
    };
    mx::ui::AddDialogTemplate(MX_THIS_MODULE(), c);
    return true;
}

// Initialising this constant is what runs AddTemplates, so both dialogs depend on it although only
// one constructor names it.
const bool g_templates = AddTemplates();

SHORT CalendarShort(IDispatch* cal, DISPID id)
{
    // FALSE keeps the driver from releasing the pointer when it is destroyed, so several reads in
    // a row can share the caller's pointer.
    COleDispatchDriver drv(cal, FALSE);
    SHORT v = 0;
    drv.GetProperty(id, VT_I2, &v);
    return v;
}

}  // namespace

CBankCashSettleKindDlg::CBankCashSettleKindDlg(const RECT& rect, CWnd* pParent)
    : CMxQueryDialog(IDD, pParent), m_rect(rect)
{
    (void)g_templates;
}

BOOL CBankCashSettleKindDlg::OnInitDialog()
{
    CMxQueryDialog::OnInitDialog();
    // Without a database name nothing is loaded, and the list shows what the shared table already
    // holds.
    if (g_lpszMqZwDBName)
        CGetData::LoadSettleMemoryMapTable(g_lpszMqZwDBName);
    auto* list = static_cast<CListBox*>(GetDlgItem(IDC_SETTLE_LIST));
    for (int i = 0; list && i < CGetData::m_cpaSettleTable.GetSize(); ++i) {
        const auto* k = static_cast<const _SettleInfo*>(CGetData::m_cpaSettleTable.GetAt(i));
        CString line;
        if (k->bCheque)
            line.Format("%s %s %s", k->sStlId, k->sSettle, "√");
        else
            line.Format("%s %s", k->sStlId, k->sSettle);
        // The list box sorts its strings, so a row's position need not match its index in the
        // table. OnOK therefore takes the code back out of the text, which must keep the code
        // first and a blank after it.
        list->AddString(line.GetString());
    }
    return TRUE;
}

void CBankCashSettleKindDlg::OnOK()
{
    // Nothing selected gives an empty code.
    m_strSettleCode.Empty();
    auto* list = static_cast<CListBox*>(GetDlgItem(IDC_SETTLE_LIST));
    const int sel = list ? list->GetCurSel() : LB_ERR;
    if (sel != LB_ERR) {
        CString line;
        list->GetText(sel, line);
        // A row reading "01 现金 √" gives 01; a row without a blank is taken whole.
        const std::size_t blank = mx::FindChar(line.GetString(), ' ');
        m_strSettleCode = blank == std::string_view::npos ? line : CString(std::string(line.GetString(), blank).c_str());
    }
    EndDialog(IDOK);
}

BOOL CBankCashSettleKindDlg::OnCommand(WPARAM wParam, LPARAM lParam)
{
    if (LOWORD(wParam) == IDC_SETTLE_LIST && HIWORD(wParam) == LBN_DBLCLK) {
        OnOK();
        return TRUE;
    }
    return CMxQueryDialog::OnCommand(wParam, lParam);
}

BEGIN_EVENTSINK_MAP(CDlgMscal, CMxQueryDialog)
ON_EVENT(CDlgMscal, IDC_CALENDAR, kCalEvDblClick, OnDblClickCalendar, VTS_NONE)
END_EVENTSINK_MAP()

CDlgMscal::CDlgMscal(const RECT& rect, CWnd* pParent) : CMxQueryDialog(IDD, pParent), m_rect(rect)
{
    // Day zero of COleDateTime is 30 December 1899; this value stays in place if OnOK finds no
    // calendar control.
    m_dtDate.m_dt = 0;
    m_dtDate.SetStatus(COleDateTime::valid);
}

BOOL CDlgMscal::OnInitDialog()
{
    CMxQueryDialog::OnInitDialog();
    // Today as the system clock gives it in UTC.
    const std::time_t now = std::time(nullptr);
    std::tm utc{};
    gmtime_r(&now, &utc);
    if (IDispatch* cal = mx::ui::GetControlDispatch(::GetDlgItem(m_hWnd, IDC_CALENDAR))) {
        COleDispatchDriver drv(cal, FALSE);
        // tm_year counts from 1900 and tm_mon from 0, so 5 March 2024 arrives as 124 and 2 and is
        // set as 2024 and 3.
        drv.SetProperty(kCalDispYear, VT_I2, static_cast<SHORT>(utc.tm_year + 1900));
        drv.SetProperty(kCalDispMonth, VT_I2, static_cast<SHORT>(utc.tm_mon + 1));
        drv.SetProperty(kCalDispDay, VT_I2, static_cast<SHORT>(utc.tm_mday));
    }
    return TRUE;
}

void CDlgMscal::OnOK()
{
    if (IDispatch* cal = mx::ui::GetControlDispatch(::GetDlgItem(m_hWnd, IDC_CALENDAR))) {
        m_dtDate.SetDateTime(CalendarShort(cal, kCalDispYear), CalendarShort(cal, kCalDispMonth),
                             CalendarShort(cal, kCalDispDay), 0, 0, 0);
        m_dtDate.SetStatus(COleDateTime::valid);
    }
    EndDialog(IDOK);
}

void CDlgMscal::OnDblClickCalendar() { OnOK(); }

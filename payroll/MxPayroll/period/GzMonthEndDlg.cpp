// The month end window and the choice of the items to clear.
#include "GzMonthEndDlg.h"

#include <mutex>

#include "Controls.h"
#include "GzCalc.h"
#include "GzGlobals.h"
#include "GzMonthEnd.h"
#include "GzRights.h"
#include "MqGzDB.h"
#include "MxLibrary.h"
#include "MxMessageBox.h"
#include "UiResource.h"

namespace {

// Leads the user through closing the current business month and starts the run. Opening the window
// derives the kind of closing from the month and keeps it in m_nChoice, which a click on a radio
// button also sets. OK passes its checks in order: month still open, status row readable, month
// summed or recalculated now, consent given, items to clear collected. Then it calls the year end
// or the month end, and a refusal or failure on the way leaves the window open.
constexpr char kYearEndHint[] =
    "1、将本年度工资明细表置为不可修改状态（只能浏览）。\n 2、自动生成下年度工资明细表。\n "
    "3、新增或删除人员不会对本年度数据产生影响。\n 4、不影响系统其它功   能的执行。";
constexpr char kMonthEndHint[] =
    "1、将本月工资明细表设置为不可修改状态（只能浏览）。\n 2、自动生成下月工资明细表。\n "
    "3、新增或删除人员不会对本月数据产生影响。\n 4、不影响系统其它功能的执行。";

void EnsureTemplate()
{
    static std::once_flag once;
    std::call_once(once, [] {
        DLGTEMPLATEDATA t;
        t.nID = IDD_GZ_MONTHEND;
        t.cx = 250;
        t.cy = 150;
        t.lpszCaption = "月末处理";
        // WS_GROUP on the first radio button and again on the default button bounds the group, so
        // the two kinds of closing exclude each other.
        t.items = {
            DlgLText("当前业务日期:", -1, 8, 8, 56, 10),
            DlgLText("", IDC_GZ_ME_DATE, 66, 8, 120, 10),
            DlgLText("您想要进行:", -1, 8, 26, 56, 10),
            DlgAutoRadio("月末处理(&M)", IDC_GZ_ME_MONTHEND, 66, 24, 70, 12, WS_GROUP | WS_TABSTOP),
            DlgAutoRadio("年末处理(&Y)", IDC_GZ_ME_YEAREND, 146, 24, 70, 12),
            DlgLText("", IDC_GZ_ME_HINT, 8, 44, 234, 76),
            DlgDefPushButton("确认(&Y)", IDOK, 126, 128, 54, 14, WS_TABSTOP | WS_GROUP),
            DlgPushButton("取消(&N)", IDCANCEL, 188, 128, 54, 14, WS_TABSTOP),
        };
        mx::ui::AddDialogTemplate(MX_THIS_MODULE(), t);
    });
}

}  // namespace

// Year and month are copied here, so the date shown, the checks and the run all use the same month
// even if the globals change meanwhile.
CGzMonthEndDlg::CGzMonthEndDlg(CWnd* pParent) : CNDialog(IDD_GZ_MONTHEND, pParent), m_nYear(g_nYear), m_nMonth(g_nMonth)
{
    EnsureTemplate();
}

BOOL CGzMonthEndDlg::IsMonthSealed(int month) const
{
    const _GzAccountInfo* a = GetCurrentWageSet();
    // Without an open wage set the month counts as closed, which makes OnOK stop before it reads
    // anything.
    return !a || IsGzMonthSealed(*a, m_nYear, month);
}

BOOL CGzMonthEndDlg::IsClearItem(const CString& column) const { return IsGzClearItem(column, m_clearItems); }

BOOL CGzMonthEndDlg::OnInitDialog()
{
    CNDialog::OnInitDialog();
    CString date;
    date.Format("%d年%d月", m_nYear, m_nMonth);
    SetDlgItemText(IDC_GZ_ME_DATE, date);
    // The month alone decides: 12 enables the year end and starts with choice 1, while 5 enables
    // the month end and starts with choice 0.
    const BOOL december = m_nMonth == 12;
    ::EnableWindow(::GetDlgItem(m_hWnd, IDC_GZ_ME_YEAREND), december);
    ::EnableWindow(::GetDlgItem(m_hWnd, IDC_GZ_ME_MONTHEND), !december);
    ShowChoice(december ? 1 : 0);
    return TRUE;
}

void CGzMonthEndDlg::ShowChoice(int choice)
{
    m_nChoice = choice;
    m_strHint = choice == 1 ? kYearEndHint : kMonthEndHint;
    // CheckDlgButton changes just the button it names, so both are set to keep the pair in step
    // with m_nChoice.
    CheckDlgButton(IDC_GZ_ME_YEAREND, choice == 1 ? BST_CHECKED : BST_UNCHECKED);
    CheckDlgButton(IDC_GZ_ME_MONTHEND, choice == 1 ? BST_UNCHECKED : BST_CHECKED);
    SetDlgItemText(IDC_GZ_ME_HINT, m_strHint);
}

BOOL CGzMonthEndDlg::OnCommand(WPARAM wParam, LPARAM lParam)
{
    const UINT id = LOWORD(wParam);
    if (HIWORD(wParam) == BN_CLICKED && (id == IDC_GZ_ME_YEAREND || id == IDC_GZ_ME_MONTHEND)) {
        ShowChoice(id == IDC_GZ_ME_YEAREND ? 1 : 0);
        return TRUE;
    }
    return CNDialog::OnCommand(wParam, lParam);
}

void CGzMonthEndDlg::OnOK()
{
    if (IsMonthSealed(m_nMonth)) {
        AfxMessageBox("本月数据已经封帐，不能进行月末处理！", MB_OK | MB_ICONERROR);
        return;
    }
    CString where;
    where.Format("iMonth=%d", m_nMonth);
    _GzMonthStatusInfo** rows = nullptr;
    LONG count = 0;
    // The comma selects the data database before the status row is read from it. A buffer that
    // came back with a failure or with no rows is still released.
    if (g_pGzDB->SelectDB(g_lpszDataDBId), g_pGzDB->GzMonthStatus_GetInfo(where, rows, count) != 0 || count < 1) {
        if (rows)
            g_pGzDB->GzReleaseBuffer(rows);
        AfxMessageBox("读取本月状态失败，不能进行月末处理！", MB_OK | MB_ICONERROR);
        return;
    }
    // The flag is copied out first because the row is gone once the buffer is released.
    const BOOL summed = rows[0]->bSumBz;
    g_pGzDB->GzReleaseBuffer(rows);
    if (!summed) {
        if (AfxMessageBox("本月数据没汇总，是否汇总?", MB_YESNO | MB_ICONQUESTION) != IDYES)
            return;
        if (!RecalculateMonth(nullptr))
            return;
    }
    if (AfxMessageBox("月末处理（年末处理）之后，本月工资数据将不再\n允许进行修改或更新。继续进行月末处理吗？",
                      MB_YESNO | MB_ICONQUESTION) != IDYES)
        return;
    // A failed run keeps the window open, so the choice of an earlier attempt is dropped before
    // asking again.
    m_clearItems.clear();
    if (AfxMessageBox("需要将全部或部分工资项目清零吗？\n\n选择是，则选择需要清零的工资项目，\n否则，"
                      "直接拷贝本月数据到下月作为缺省值。",
                      MB_YESNO | MB_ICONINFORMATION) == IDYES) {
        CGzClearItemSelectDlg choice;
        if (choice.DoModal() == IDOK)
            m_clearItems = choice.GetItemIds();
    }
    CString error;
    const BOOL done = m_nChoice == 1 ? GzRunYearEnd(m_nYear, m_clearItems, error)
                                     : GzRunMonthEnd(m_nYear, m_nMonth, m_clearItems, error);
    if (!done) {
        AfxMessageBox(error, MB_OK | MB_ICONERROR);
        return;
    }
    if (m_nChoice == 1) {
        AfxMessageBox("年末处理完毕！", MB_OK | MB_ICONINFORMATION);
        EndDialog(IDOK);
        return;
    }
    AfxMessageBox("月末处理完毕！", MB_OK | MB_ICONINFORMATION);
    EndDialog(IDOK);
}

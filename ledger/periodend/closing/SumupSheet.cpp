// The month-end closing wizard: the four pages over CPeriodClose, their
// templates, and the navigator's runner.
#include "SumupSheet.h"

#include "TermDealQuery.h"
#include <cstring>

#include "CreateNextAccount.h"
#include "MqCwDB.h"
#include "MxGridControl.h"
#include "MxLibrary.h"
#include "MxMessageBox.h"
#include "MxbaseGlobals.h"
#include "MxOnce.h"
#include "SheetControl.h"
#include "TermDealSheet.h"
#include "TermDealWindows.h"
#include "UiResource.h"

namespace {

using namespace mx::termdeal;

constexpr char kCaption[] = "翎澈财务软件";
// LockPeriods and LockVouchers hand these two strings to CMqCwLocks as table names, so they are
// identifiers, not text to respell or translate.
constexpr char kPeriods[] = "zPeroid";
constexpr char kVouchers[] = "RegMain";
constexpr char kNoDatabase[] = "Can not select database";


void Say(CWnd* w, const char* text, const char* caption)
{
    ::MessageBox(w->GetSafeHwnd(), text, caption, MB_OK | MB_ICONINFORMATION);
}

// The steps every page shows in its left column, and page 1's rules.
std::vector<DLGITEMDATA> StepItems()
{
    std::vector<DLGITEMDATA> items = {DlgGroupBox("", IDC_STATIC, 4, 4, 82, 196)};
    const char* steps[] = {"开始结帐", "核对帐本", "月度工作报告", "完成结帐"};
    // The labels stand 44 units apart: i = 0 to 3 gives y = 24, 68, 112 and 156, inside the
    // 196-unit group box.
    for (int i = 0; i < 4; ++i)
        items.push_back(DlgCText(steps[i], IDC_STATIC, 8, static_cast<short>(24 + i * 44), 74, 10));
    return items;
}

void AddTemplate(UINT nID, std::vector<DLGITEMDATA> items)
{
    // The step column goes in ahead of the page's own items. Its box ends at x = 4 + 82 = 86, so a
    // page has to place its controls to the right of that; the pages here start at 90.
    DLGTEMPLATEDATA d;
    d.nID = nID;
    d.dwStyle = WS_CHILD | WS_CAPTION | DS_SETFONT;
    d.cx = 400;
    d.cy = 204;
    d.lpszCaption = "月末结帐";
    d.items = StepItems();
    d.items.insert(d.items.end(), items.begin(), items.end());
    mx::ui::AddDialogTemplate(MX_THIS_MODULE(), d);
}

void RegisterTemplates()
{
    // Each page's constructor calls this, but the four templates are wanted once, so later calls
    // end here. The constructors call it in their bodies, which puts the templates in place before
    // DoModal creates any window.
    if (!mx::FirstCall([] {}))
        return;
    const char* rules[] = {"(1) 已结帐月份不能再填\n    制凭证。", "(2) 本月还有未记帐凭证\n    时，则本月不能结帐.",
                           "(3) 每月对帐正确后才能\n    结帐。", "(4) 年底结帐时，先进行\n    数据备份后再结帐。",
                           "(5) 上月未结帐，则本月\n    不能结帐。", "(6) 结帐只能由有结帐权\n    的人进行。"};
    std::vector<DLGITEMDATA> p1 = {DlgGroupBox("", CTSumupPage1::IDC_HOLDER, 90, 6, 170, 194),
                                   DlgControl("", CTSumupPage1::IDC_SHEET, SHEET_CLSID_TABLE, WS_TABSTOP | WS_VISIBLE,
                                              92, 12, 166, 186)};
    for (int i = 0; i < 6; ++i)
        p1.push_back(DlgLText(rules[i], IDC_STATIC, 266, static_cast<short>(10 + i * 32), 130, 28));
    AddTemplate(CTSumupPage1::IDD, p1);

    std::vector<DLGITEMDATA> p2 = {DlgGroupBox("", CTSumupPage2::IDC_TITLE, 90, 6, 306, 170)};
    const char* labels[] = {"核对总帐与明细帐", "核对总帐与部门帐", "核对总帐与单位往来帐", "核对总帐与个人往来帐",
                            "核对总帐与项目帐"};
    // Mark i and label i share a row and an offset: i = 2 gives y = 82, mark id 8122 and label id
    // 8127. The two id ranges touch, so a sixth row would make mark 8125 collide with the first
    // label.
    for (int i = 0; i < 5; ++i) {
        const short y = static_cast<short>(30 + i * 26);
        p2.push_back(DlgCText("", CTSumupPage2::IDC_MARK + static_cast<UINT>(i), 130, y, 20, 12));
        p2.push_back(DlgLText(labels[i], CTSumupPage2::IDC_LABEL + static_cast<UINT>(i), 160, y, 150, 12));
    }
    p2.push_back(DlgLText("", CTSumupPage2::IDC_STATUS, 92, 184, 300, 12));
    AddTemplate(CTSumupPage2::IDD, p2);

    AddTemplate(CTSumupPage3::IDD,
                {DlgGroupBox("", CTSumupPage3::IDC_HOLDER, 90, 6, 306, 194),
                 DlgControl("", CTSumupPage3::IDC_SHEET, SHEET_CLSID_TABLE, WS_TABSTOP | WS_VISIBLE, 92, 12, 302, 186)});
    AddTemplate(CTSumupPage4::IDD, {DlgLText("", CTSumupPage4::IDC_RESULT, 120, 90, 260, 14)});
}

// "核对" / "" + year + "年" + month + "月" + what, from "%d.%2d".
CString PeriodTitle(const CString& period, const char* pszPrefix, const char* pszWhat)
{
    // The period text pads the month to two places, which is what makes Right(2) work: 2024 and 3
    // give "2024. 3", and the title reads "2024年 3月" with the blank kept.
    return pszPrefix + period.Left(4) + "年" + period.Right(2) + "月" + pszWhat;
}

}  // namespace

// ---- page 1: the month ----------------------------------------------------------

CTSumupPage1::CTSumupPage1(CTSumupSheet* pSheet) : CMxPropertyPage(IDD), m_pSheet(pSheet) { RegisterTemplates(); }

void CTSumupPage1::DoDataExchange(CDataExchange* pDX)
{
    CMxPropertyPage::DoDataExchange(pDX);
    DDX_Control(pDX, IDC_SHEET, m_sheetPeriods);
}

BOOL CTSumupPage1::OnInitDialog()
{
    // The base call runs the data exchange that ties m_sheetPeriods to its control, so it has to
    // come before the first use of the grid.
    CMxPropertyPage::OnInitDialog();
    LayoutSheet(m_sheetPeriods, this, IDC_HOLDER, {10, 10}, {"月份", "是否结帐"});
    // SetFont works on the current selection, so column 2 is selected first; the closed marks
    // written there later show in red.
    m_sheetPeriods.SetSelection(-1, 2, -1, 2);
    m_sheetPeriods.SetFont("宋体", 9, FALSE, FALSE, FALSE, FALSE, RGB(255, 0, 0), FALSE, FALSE);
    FillPeriods();
    return TRUE;
}

// The account set's row, the shared lock on the periods, and one row per
// period in byPeroid order; failures only beep.
void CTSumupPage1::FillPeriods()
{
    // 13 stands for "no open month" and is set before anything can fail, so a refill that stops
    // early does not keep an old month.
    m_nFirstOpen = 13;
    m_lFirstOpenId = 13;
    if (!SelectYear()) {
        MessageBeep(MB_ICONQUESTION);
        return;
    }
    CString sql;
    sql.Format("SELECT sAccId, dtBegin FROM zAccountM WHERE lId = %d", static_cast<int>(g_lAccountId));
    CQueryRows rows;
    // The query has to give a row with both columns, because front()[0] and front()[1] are read
    // without a further test.
    if (!QueryRows(sql, rows) || rows.empty() || rows.front().size() < 2) {
        MessageBeep(MB_ICONQUESTION);
        return;
    }
    m_strAccId = rows.front()[0];
    const CString begin = rows.front()[1];
    // The month is taken by position from a year-first date: "2024-03-01" gives Mid(5, 2) = "03"
    // and so 3. A text shorter than seven characters counts as January. UndoClosing passes the
    // value on to Undo.
    m_nStartMonth = begin.GetLength() >= 7 ? std::atoi(begin.Mid(5, 2).GetString()) : 1;
    // The shared lock is taken before the periods are read, so the list on the page is read under
    // it.
    m_pSheet->LockPeriods();
    std::vector<CPeriod> periods;
    if (!CPeriodClose(g_pDB, m_strAccId).ReadPeriods(periods)) {
        MessageBeep(MB_ICONQUESTION);
        return;
    }
    m_sheetPeriods.SetMaxRow(static_cast<LONG>(periods.size()));
    for (size_t i = 0; i < periods.size(); ++i) {
        const CPeriod& p = periods[i];
        CString label;
        label.Format("%d.%2d", p.nYear, p.nPeriod);
        // Grid rows count from 1 and the vector from 0. The rest of the page uses the row number
        // as the month number, so the rows have to stay in period order with period 1 first.
        const LONG r = static_cast<LONG>(i + 1);
        m_sheetPeriods.SetTextRC(r, 1, label);
        m_sheetPeriods.SetTextRC(r, 2, p.bClosed ? "√" : "");
        // The test on 13 lets only the first open period through; later open ones leave both
        // members alone. With 1 to 3 closed and 4 to 12 open, m_nFirstOpen ends as 4.
        if (!p.bClosed && m_nFirstOpen == 13) {
            m_nFirstOpen = p.nPeriod;
            m_lFirstOpenId = p.lId;
        }
    }
    if (m_nFirstOpen <= 12)
        m_sheetPeriods.SetActiveCell(m_nFirstOpen, 1);
    // With every period closed there is nothing to go on to, so the page offers Finish in place of
    // Next.
    m_pSheet->SetWizardButtons(m_nFirstOpen == 13 ? PSWIZB_FINISH : PSWIZB_NEXT);
}

// F6 or U: the undo of the last closing, for the supervisor and with Ctrl.
BOOL CTSumupPage1::PreTranslateMessage(MSG* pMsg)
{
    // The key is looked at here, before it is dispatched, so that it is caught even while the grid
    // has the focus. Returning TRUE ends its handling.
    if (pMsg->message == WM_KEYDOWN && (pMsg->wParam == VK_F6 || pMsg->wParam == 'U') && m_nFirstOpen >= 1) {
        // The supervisor test comes ahead of the Ctrl test. For the supervisor a bare F6 or U
        // falls through to the base class, and the undo starts only while Ctrl is down.
        if (!g_lpLogonUserInfo || g_lpLogonUserInfo->nMaster == 0) {
            Say(this, kUndoSupervisor, kCaption);
            return TRUE;
        }
        if (::GetKeyState(VK_CONTROL) < 0) {
            UndoClosing();
            return TRUE;
        }
    }
    return CMxPropertyPage::PreTranslateMessage(pMsg);
}

// The undo takes the periods exclusively: the wizard's own shared lock goes
// for the time of it.
void CTSumupPage1::UndoClosing()
{
    if (!SelectYear()) {
        Say(this, kNoDatabase, kCaption);
        return;
    }
    m_pSheet->UnlockPeriods();
    CPeriodClose close(g_pDB, m_strAccId);
    const CPeriodClose::EResult r = close.Undo(g_tmLogonTime.wMonth, m_nStartMonth);
    // The shared lock is taken again whatever Undo returned, because the wizard stays open after a
    // refusal as well as after a success.
    m_pSheet->LockPeriods();
    if (r == CPeriodClose::EResult::Done) {
        // The undone month is the one just before the first open one. With all twelve closed
        // m_nFirstOpen is 13, so row 12 loses its mark and 12 becomes the first open month.
        m_sheetPeriods.SetTextRC(m_nFirstOpen - 1, 2, "");
        --m_nFirstOpen;
        // Counting the id down is only a stand-by for the case where the periods cannot be read
        // again; otherwise the loop below sets the lId of the matching period.
        --m_lFirstOpenId;
        std::vector<CPeriod> periods;
        if (close.ReadPeriods(periods))
            for (const CPeriod& p : periods)
                if (p.nPeriod == m_nFirstOpen)
                    m_lFirstOpenId = p.lId;
        m_sheetPeriods.SetActiveCell(m_nFirstOpen, 1);
        m_pSheet->SetWizardButtons(PSWIZB_NEXT);
    }
    // Both outcomes end here: the text comes from the closing object, and the grid already shows
    // the new state when the box opens.
    Say(this, close.Message(), kCaption);
}

LRESULT CTSumupPage1::OnWizardNext()
{
    // The row under the cursor is the chosen month. Its label is kept in the sheet because pages 2
    // and 3 build their titles from it.
    const LONG row = m_sheetPeriods.GetRow();
    m_pSheet->m_strPeriod = m_sheetPeriods.GetTextRC(row, 1);
    if (!SelectYear()) {
        Say(this, kNoDatabase, kCaption);
        return -1;
    }
    // The voucher lock comes before Refusal, so the checks there run with the vouchers already
    // held. Another row than the first open month takes no lock here.
    if (row == m_nFirstOpen)
        m_pSheet->LockVouchers();
    CString message, caption;
    // Refusal returns true when the month may not be closed and fills in the text and caption to
    // show. Returning -1 keeps the wizard on this page.
    if (CPeriodClose(g_pDB, m_strAccId).Refusal(static_cast<int>(row), m_nFirstOpen, message, caption)) {
        Say(this, message, caption);
        return -1;
    }
    // Set only after the month is accepted; pages 2 and 4 take the month from here and not from
    // the grid.
    m_nClosingMonth = static_cast<BYTE>(row);
    return CMxPropertyPage::OnWizardNext();
}

// ---- page 2: the check -----------------------------------------------------------

CTSumupPage2::CTSumupPage2(CTSumupSheet* pSheet) : CMxPropertyPage(IDD), m_pSheet(pSheet) { RegisterTemplates(); }

BOOL CTSumupPage2::OnInitDialog()
{
    CMxPropertyPage::OnInitDialog();
    SetDlgItemText(IDC_TITLE, PeriodTitle(m_pSheet->m_strPeriod, "核对", "帐簿"));
    return TRUE;
}

BOOL CTSumupPage2::OnSetActive()
{
    // The title is built again on each entry, since OnInitDialog runs once while the user can go
    // back and choose another month.
    SetDlgItemText(IDC_TITLE, PeriodTitle(m_pSheet->m_strPeriod, "核对", "帐簿"));
    m_pSheet->SetWizardButtons(PSWIZB_BACK | PSWIZB_NEXT);
    // The Next button has two roles on this page, and its text follows m_bChecked: it says "对帐"
    // while a press would run the check and "下一步" once a press would go on.
    m_pSheet->SetDlgItemText(ID_WIZNEXT, m_bChecked ? "下一步" : "对帐");
    return CMxPropertyPage::OnSetActive();
}

BOOL CTSumupPage2::OnKillActive()
{
    SetDlgItemText(IDC_MARK, "");
    m_strStatus.Empty();
    SetDlgItemText(IDC_STATUS, "");
    // Leaving the page drops the result of the check, so coming back to it asks for a new one.
    // m_bPassed is kept, because page 4 reads it after this page has been left.
    m_bChecked = FALSE;
    return CMxPropertyPage::OnKillActive();
}

LRESULT CTSumupPage2::OnWizardBack()
{
    // The button belongs to the sheet and is shared by the pages, so its usual text is put back
    // before page 1 shows.
    m_pSheet->SetDlgItemText(ID_WIZNEXT, "下一步");
    return CMxPropertyPage::OnWizardBack();
}

// The first Next runs the check and stays; the next one goes on.
LRESULT CTSumupPage2::OnWizardNext()
{
    if (m_bChecked) {
        m_bChecked = FALSE;
        m_pSheet->SetDlgItemText(ID_WIZNEXT, "下一步");
        return CMxPropertyPage::OnWizardNext();
    }
    if (!SelectYear()) {
        Say(this, kNoDatabase, "");
        return -1;
    }
    BeginWaitCursor();
    bool passed = false;
    CCheckMarks marks;
    // Report fills this list and page 3 shows it, so the lines of an earlier check have to go
    // first.
    m_pSheet->m_arrReport.clear();
    // The status line names each step as it starts; painted at once, since
    // the check holds the window's thread until it ends.
    const auto showStep = [this](const char* lpszStep) {
        m_strStatus = lpszStep;
        SetDlgItemText(IDC_STATUS, m_strStatus);
        if (CWnd* status = GetDlgItem(IDC_STATUS))
            status->UpdateWindow();
    };
    const bool ran = CPeriodClose(g_pDB, m_pSheet->m_page1.m_strAccId)
                         .Report(m_pSheet->m_page1.m_nClosingMonth, m_pSheet->m_arrReport, passed, marks, showStep);
    EndWaitCursor();
    // A check that could not run counts as not passed, whatever value Report left in passed.
    m_bPassed = ran && passed;
    SetDlgItemText(IDC_MARK, marks.bLedgers ? "√" : "×");
    for (UINT i = 1; i < 5; ++i)
        SetDlgItemText(IDC_MARK + i, "√");
    m_strStatus = ran ? "对帐完毕" : CString("对帐失败: ") + g_pDB->QRYGetErrorInfo();
    SetDlgItemText(IDC_STATUS, m_strStatus);
    m_pSheet->SetDlgItemText(ID_WIZNEXT, "下一步");
    // Set after a failed check too: the next press still leads on to the report, and it is page 4
    // that withholds Finish through m_bPassed.
    m_bChecked = TRUE;
    // -1 keeps the page open so that the user sees the marks and the status before going on.
    return -1;
}

// ---- page 3: the report ------------------------------------------------------------

CTSumupPage3::CTSumupPage3(CTSumupSheet* pSheet) : CMxPropertyPage(IDD), m_pSheet(pSheet) { RegisterTemplates(); }

void CTSumupPage3::DoDataExchange(CDataExchange* pDX)
{
    CMxPropertyPage::DoDataExchange(pDX);
    DDX_Control(pDX, IDC_SHEET, m_sheetReport);
}

BOOL CTSumupPage3::OnInitDialog()
{
    CMxPropertyPage::OnInitDialog();
    LayoutSheet(m_sheetReport, this, IDC_HOLDER, {80}, {"****年**月工作报告"});
    return TRUE;
}

BOOL CTSumupPage3::OnSetActive()
{
    m_pSheet->SetWizardButtons(PSWIZB_BACK | PSWIZB_NEXT);
    // The column heading set in OnInitDialog is only a pattern; the chosen period replaces it each
    // time the page is entered.
    m_sheetReport.SetColText(1, PeriodTitle(m_pSheet->m_strPeriod, "", "工作报告"));
    FillReport();
    return CMxPropertyPage::OnSetActive();
}

// A line is indented by four spaces unless it is the first or follows an
// empty one.
void CTSumupPage3::FillReport()
{
    const std::vector<CString>& lines = m_pSheet->m_arrReport;
    // The grid keeps at least one row even when the report is empty.
    m_sheetReport.SetMaxRow(lines.empty() ? 1 : static_cast<LONG>(lines.size()));
    for (size_t i = 0; i < lines.size(); ++i) {
        // The test reads the report's own lines, not the grid's cells. For "A", "b", "", "C" the
        // cells are "A", "    b", four blanks and "C": the empty line is itself indented, yet "C"
        // still counts as a head.
        const bool head = i == 0 || lines[i - 1].IsEmpty();
        m_sheetReport.SetTextRC(static_cast<LONG>(i + 1), 1, head ? lines[i] : "    " + lines[i]);
    }
}

// ---- page 4: the closing -------------------------------------------------------------

CTSumupPage4::CTSumupPage4(CTSumupSheet* pSheet) : CMxPropertyPage(IDD), m_pSheet(pSheet) { RegisterTemplates(); }

BOOL CTSumupPage4::OnSetActive()
{
    const bool passed = m_pSheet->m_page2.m_bPassed;
    m_strResult = passed ? "本月通过检查，可以结帐!" : "本月未通过检查，不能结帐!";
    SetDlgItemText(IDC_RESULT, m_strResult);
    // This is where a failed check stops the closing: OnWizardFinish does not look at m_bPassed
    // again, so the disabled button has to hold it back.
    m_pSheet->SetWizardButtons(PSWIZB_BACK | (passed ? PSWIZB_FINISH : PSWIZB_DISABLEDFINISH));
    if (passed)
        m_pSheet->SetFinishText("结帐");
    return CMxPropertyPage::OnSetActive();
}

// Closes the month under the exclusive lock (waiting while another wizard
// is open); a refusal or a failed write is told and the wizard stays.
// December's close is committed and every lock released before the
// carry-forward is offered, since its own exclusive locks are refused by
// any held one.
BOOL CTSumupPage4::OnWizardFinish()
{
    if (!SelectYear())
        return FALSE;
    const int month = m_pSheet->m_page1.m_nClosingMonth;
    CPeriodClose close(g_pDB, m_pSheet->m_page1.m_strAccId);
    // A profit-and-loss balance never opens the next year: December with
    // such balances is said before anything is closed, and the user goes
    // back to carry them or closes the month alone.
    bool bNextYear = month == 12;
    // Only December needs this check, as only it leads to a next year. It runs before the locks
    // change hands, so returning from here leaves the wizard as it was.
    if (bNextYear) {
        std::vector<CString> uncarried;
        if (!close.UncarriedProfitLoss(month, uncarried)) {
            Say(this, close.Message().IsEmpty() ? CString("读取损益类科目的余额失败!") : close.Message(), kCaption);
            return FALSE;
        }
        if (!uncarried.empty()) {
            CString text = "下列损益类科目的余额未结转为0:\r\n";
            for (const CString& a : uncarried)
                text += "    " + a + "\r\n";
            text += "损益类科目的余额不能带入下年帐套。\r\n\r\n"
                    "是否返回, 先做期间损益结转? (是: 返回, 本月不结帐; 否: 本月结帐, 不生成下年帐套数据)";
            // Only a plain No goes on. Yes returns to the wizard with nothing closed; No closes
            // December and clears bNextYear, which rules out the carry-forward below.
            if (::MessageBox(GetSafeHwnd(), text.GetString(), kCaption, MB_YESNO | MB_ICONWARNING) != IDNO)
                return FALSE;
            bNextYear = false;
        }
    }
    // The wizard's own shared lock would stand in the way of the exclusive one the closing takes
    // on the same table. The voucher lock stays held through Close.
    m_pSheet->UnlockPeriods();
    BeginWaitCursor();
    const CPeriodClose::EResult r = close.Close(month);
    EndWaitCursor();
    if (r != CPeriodClose::EResult::Done) {
        // The wizard stays open after a refusal or a failure, so it goes back to holding the
        // periods shared, as it did before the attempt.
        m_pSheet->LockPeriods();
        Say(this, close.Message(), r == CPeriodClose::EResult::Refused ? kCloseCaption : kCaption);
        return FALSE;
    }
    m_pSheet->UnlockAll();
    // Tells the user who chose No above how to get the next year after all: undo December, carry
    // the balances and close again.
    if (month == 12 && !bNextYear)
        Say(this, "损益类科目的余额未结转, 没有生成下年帐套数据。结转损益后请反结帐十二月并重新结帐。", kCaption);
    else if (month == 12 &&
             ::MessageBox(GetSafeHwnd(), "是否生成下年帐套数据!", kCaption, MB_OKCANCEL | MB_ICONINFORMATION) == IDOK) {
        CCreateNextAccount next;
        next.ShowProgressOver(m_pSheet);
        // The result only picks the message. December is already closed by now, so the wizard ends
        // in either case.
        const int made = next.AddNewAccount();
        Say(this, made ? "生成下年帐套数据成功!" : "生成下年帐套数据不成功!", kCaption);
    }
    return CMxPropertyPage::OnWizardFinish();
}

// ---- the sheet ------------------------------------------------------------------------

IMPLEMENT_DYNAMIC(CTSumupSheet, CMxPropertySheet)

CTSumupSheet::CTSumupSheet(const char* lpszCaption, CWnd* pParent, UINT iSelectPage)
    : CMxPropertySheet(lpszCaption, pParent, iSelectPage), m_page1(this), m_page2(this), m_page3(this),
      m_page4(this)
{
    // The order of these calls is the order of the wizard's steps. The pages are members of the
    // sheet, so they live exactly as long as it does and are not deleted one by one.
    AddPage(&m_page1);
    AddPage(&m_page2);
    AddPage(&m_page3);
    AddPage(&m_page4);
    SetWizardMode();
}

CTSumupSheet::~CTSumupSheet()
{
    m_arrReport.clear();
    // Covers each way out of the wizard, Cancel included. The lock members still exist here, since
    // members are destroyed after the destructor's body has run.
    UnlockAll();
}

void CTSumupSheet::LockPeriods()
{
    // Held makes a second call do nothing, so callers need not know whether the lock is already
    // taken. SelectYear is called only when there is a lock to take.
    if (!m_periodLock.Held() && SelectYear())
        m_periodLock.Take(g_pDB, {{kPeriods, CMqCwLocks::kShared}});
}

void CTSumupSheet::UnlockPeriods()
{
    if (m_periodLock.Held() && SelectYear())
        m_periodLock.Release();
}

void CTSumupSheet::LockVouchers()
{
    if (!m_voucherLock.Held() && SelectYear())
        m_voucherLock.Take(g_pDB, {{kVouchers, CMqCwLocks::kShared}});
}

void CTSumupSheet::UnlockAll()
{
    // A no-op for whatever is not held, so the destructor can call this again after OnWizardFinish
    // has done so.
    UnlockPeriods();
    if (m_voucherLock.Held() && SelectYear())
        m_voucherLock.Release();
}

// ---- the navigator's runner -------------------------------------------------------------

namespace {

int RunSumupWizard()
{
    // The sheet is a local object, so its locks are given up when this function returns.
    CTSumupSheet sheet("Wizard", nullptr, 0);
    return static_cast<int>(sheet.DoModal());
}

// Constructed when the program or module loads; it ties the window's id to the runner, and nothing
// else in the file calls RunSumupWizard.
const CTermDealWindowRegistrar s_sumup(TermDealWindow::Sumup, &RunSumupWizard);

}  // namespace

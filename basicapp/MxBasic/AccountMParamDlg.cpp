// The parameter sheet: its templates, the model database it opens, the four
// pages' reads from both zAccountM rows and the locks the stored data puts
// on them, and OK's checks and save (AccountMParamStore.h).
#include "AccountMParamDlg.h"

#include <cstdio>
#include <initializer_list>
#include <cstdlib>
#include <iterator>
#include <string>

#include "GetData.h"
#include "MqCwDB.h"
#include "MqCwLocks.h"
#include "MqCwQuery.h"
#include "MxBasicApp.h"
#include "MxERPLogin.h"
#include "MxGridControl.h"
#include "MxLibrary.h"
#include "MxMessageBox.h"
#include "MxbaseGlobals.h"
#include "OleDateTime.h"
#include "SheetControl.h"
#include "SqlDialect.h"
#include "UiResource.h"

namespace {

const UINT kLevelIds[6] = {1039, 1040, 1041, 1042, 1043, 1044};
const UINT kDeptIds[5] = {IDC_P4_DEPT1, IDC_P4_DEPT2, IDC_P4_DEPT3, IDC_P4_DEPT4, IDC_P4_DEPT5};
const char* const kTabs[] = {" 参数设置 ", " 会计日历 ", " 帐套设置 ", " 编码设置 "};

// COLORREF holds 0x00BBGGRR, so the mark is red 255, green 150, blue 255 on a white background.
// FillCalendar hands both to SetPattern as the pattern's two colours.
constexpr COLORREF kMarkFore = 0xff96ff;
constexpr COLORREF kMarkBack = 0xffffff;

// The base of the four page templates: a child window, because OnInitDialog creates each page
// inside the tab control. 256 x 170 dialog units leave room for the tab labels within the 260 x
// 194 tab control.
DLGTEMPLATEDATA Page(UINT id)
{
    DLGTEMPLATEDATA p;
    p.nID = id;
    p.dwStyle = WS_CHILD | DS_SETFONT;
    p.cx = 256, p.cy = 170;
    return p;
}

// Controls the template holds but does not show.
void Hide(DLGTEMPLATEDATA& t, std::initializer_list<int> ids)
{
    // Clears only the visible bit, so the controls still exist and keep their text or check state.
    // Page 1's hidden boxes are filled from the stored row and read back by Take; dropping them
    // from the template would make the save store 0 for those settings.
    for (DLGITEMDATA& i : t.items)
        for (int id : ids)
            if (i.nID == id)
                i.dwStyle &= ~static_cast<DWORD>(WS_VISIBLE);
}

void AddTemplates()
{
    HINSTANCE h = MX_THIS_MODULE();
    DLGTEMPLATEDATA d;
    d.nID = IDD_ACCOUNTM_PARAM;
    d.dwStyle |= DS_CENTER;
    d.cx = 268, d.cy = 221;
    d.lpszCaption = "帐套参数";
    d.items = {
        DlgControl("", IDC_PARAM_TAB, WC_TABCONTROL, WS_VISIBLE | WS_TABSTOP, 4, 4, 260, 194),
        DlgDefPushButton("确 定", IDC_PARAM_OK, 150, 202, 50, 14, WS_TABSTOP),
        DlgPushButton("取 消", IDCANCEL, 208, 202, 50, 14, WS_TABSTOP),
    };
    mx::ui::AddDialogTemplate(h, d);

    DLGTEMPLATEDATA p1 = Page(IDD_PARAM_PAGE1);
    p1.items = {
        DlgCheckBox("制单序时", IDC_P1_DATEORDER, 12, 10, 70, 10, WS_TABSTOP),
        DlgCheckBox("资金赤字", IDC_P1_DEFICIT, 12, 26, 70, 10, WS_TABSTOP),
        DlgCheckBox("计划控制", IDC_P1_PLANCTRL, 12, 42, 70, 10, WS_DISABLED),
        DlgCheckBox("凭证套打", IDC_P1_PREPRINT, 100, 10, 70, 10, 0),
        DlgCheckBox("凭证语音提示", IDC_P1_VOICE, 100, 26, 80, 10, 0),
        DlgCheckBox("打印凭证页脚姓名", IDC_P1_FOOTNAME, 100, 42, 90, 10, 0),
        DlgCheckBox("外币核算", IDC_P1_FOREIGN, 12, 62, 70, 10, WS_TABSTOP),
        DlgAutoRadio("固定汇率", IDC_P1_FIXED, 90, 62, 60, 10, WS_GROUP | WS_TABSTOP),
        DlgAutoRadio("变动汇率", IDC_P1_FLOATING, 160, 62, 60, 10, 0),
        DlgGroupBox("明细帐打印, 输出方式", IDC_STATIC, 8, 80, 240, 30),
        DlgAutoRadio("按月排序", IDC_P1_BYMONTH, 20, 94, 60, 10, WS_GROUP | WS_DISABLED),
        DlgAutoRadio("按年排序", IDC_P1_BYYEAR, 100, 94, 60, 10, WS_DISABLED),
        DlgLText("数量小数位数", IDC_STATIC, 12, 122, 60, 10),
        DlgEditText(IDC_P1_NUMDEC, 76, 120, 30, 12, ES_NUMBER | WS_TABSTOP),
        DlgLText("单价小数位数", IDC_STATIC, 124, 122, 60, 10),
        DlgEditText(IDC_P1_PRICEDEC, 188, 120, 30, 12, ES_NUMBER | WS_TABSTOP),
    };
    Hide(p1, {IDC_P1_PREPRINT, IDC_P1_VOICE, IDC_P1_FOOTNAME});
    mx::ui::AddDialogTemplate(h, p1);

    DLGTEMPLATEDATA p2 = Page(IDD_PARAM_PAGE2);
    // Order matters here: UDS_AUTOBUDDY ties the period spin to the control placed just before it,
    // the read-only period edit, and UDS_SETBUDDYINT writes the number there. The period is
    // therefore changed through the spin, not by typing.
    p2.items = {
        DlgLText("启用年度", IDC_STATIC, 8, 8, 36, 10, WS_VISIBLE),
        DlgEditText(IDC_P2_YEAR, 46, 6, 34, 12, ES_READONLY | WS_VISIBLE),
        DlgControl("", IDC_P2_YEAR_SPIN, UPDOWN_CLASS, UDS_ARROWKEYS | WS_DISABLED | WS_VISIBLE, 80, 6, 10, 12),
        DlgLText("启用期间", IDC_STATIC, 100, 8, 36, 10, WS_VISIBLE),
        DlgEditText(IDC_P2_PERIOD, 138, 6, 24, 12, ES_READONLY | WS_VISIBLE),
        DlgControl("", IDC_P2_PERIOD_SPIN, UPDOWN_CLASS,
                   UDS_ARROWKEYS | UDS_AUTOBUDDY | UDS_SETBUDDYINT | UDS_NOTHOUSANDS | UDS_ALIGNRIGHT | WS_VISIBLE, 162,
                   6, 10, 12),
        DlgGroupBox("", IDC_P2_HOLDER, 8, 22, 240, 126, WS_VISIBLE),
        DlgControl("", IDC_P2_SHEET, SHEET_CLSID_TABLE, WS_VISIBLE | WS_TABSTOP, 12, 30, 232, 114),
        DlgLText("会计期间按自然月划分；启用期间以前的期间视为已结帐。", IDC_STATIC, 8, 152, 240, 12, WS_VISIBLE),
    };
    mx::ui::AddDialogTemplate(h, p2);

    DLGTEMPLATEDATA p3 = Page(IDD_PARAM_PAGE3);
    p3.items = {
        DlgLText("帐套名称", IDC_STATIC, 8, 8, 40, 10, WS_VISIBLE),
        DlgEditText(IDC_P3_ACCNAME, 52, 6, 196, 12, ES_AUTOHSCROLL | WS_TABSTOP | WS_VISIBLE),
        DlgLText("单位名称", IDC_STATIC, 8, 24, 40, 10, WS_VISIBLE),
        DlgEditText(IDC_P3_UNITNAME, 52, 22, 196, 12, ES_AUTOHSCROLL | WS_TABSTOP | WS_VISIBLE),
        DlgLText("行业性质", IDC_STATIC, 8, 40, 40, 10, WS_VISIBLE),
        DlgComboBox(IDC_P3_TRADE, 52, 38, 120, 80, CBS_DROPDOWNLIST | WS_DISABLED | WS_VISIBLE),
        DlgEditText(IDC_P3_MASTER, 180, 38, 68, 12, ES_AUTOHSCROLL),
        DlgEditText(IDC_P3_PATH, 52, 54, 196, 12, ES_AUTOHSCROLL | WS_DISABLED),
        DlgEditText(IDC_P3_ROWS, 52, 70, 30, 12, ES_NUMBER),
        DlgLText("币符", IDC_STATIC, 8, 150, 24, 10, WS_VISIBLE),
        DlgEditText(IDC_P3_MONEYID, 34, 148, 50, 12, ES_AUTOHSCROLL | WS_TABSTOP | WS_VISIBLE),
        DlgLText("币名", IDC_STATIC, 100, 150, 24, 10, WS_VISIBLE),
        DlgEditText(IDC_P3_MONEYNAME, 126, 148, 60, 12, ES_AUTOHSCROLL | WS_TABSTOP | WS_VISIBLE),
        DlgGroupBox("科目编码长度", IDC_STATIC, 8, 62, 240, 80, WS_VISIBLE),
    };
    const char* const levels[] = {"一级科目编码长度", "二级科目编码长度", "三级科目编码长度",
                                  "四级科目编码长度", "五级科目编码长度", "六级科目编码长度"};
    // Fills two columns and three rows, left to right. The fourth level (i = 3) gets x = 16 + 116
    // = 132 and y = 76 + 20 = 96, with its edit at x = 216. kLevelIds[i] ties each box to its
    // place in the length scheme.
    for (int i = 0; i < 6; ++i) {
        const short x = static_cast<short>(16 + (i % 2) * 116), y = static_cast<short>(76 + (i / 2) * 20);
        p3.items.push_back(DlgLText(levels[i], IDC_STATIC, x, y + 2, 80, 10, WS_VISIBLE));
        p3.items.push_back(DlgEditText(static_cast<int>(kLevelIds[i]), x + 84, y, 20, 12, ES_NUMBER | WS_TABSTOP | WS_VISIBLE));
    }
    Hide(p3, {IDC_P3_MASTER, IDC_P3_PATH, IDC_P3_ROWS});
    mx::ui::AddDialogTemplate(h, p3);

    DLGTEMPLATEDATA p4 = Page(IDD_PARAM_PAGE4);
    p4.items = {DlgGroupBox("部门编码", IDC_STATIC, 8, 6, 240, 80, WS_VISIBLE)};
    const char* const dept[] = {"一级", "二级", "三级", "四级", "五级"};
    // Five label and edit pairs in one row, 46 units apart: the last label stands at 16 + 4 * 46 =
    // 200 and its edit runs from 220 to 238, inside the group box that ends at 248.
    for (int i = 0; i < 5; ++i) {
        const short x = static_cast<short>(16 + i * 46);
        p4.items.push_back(DlgLText(dept[i], IDC_STATIC, x, 22, 20, 10, WS_VISIBLE));
        p4.items.push_back(DlgEditText(static_cast<int>(kDeptIds[i]), x + 20, 20, 18, 12, ES_NUMBER | WS_TABSTOP | WS_VISIBLE));
    }
    p4.items.push_back(DlgLText("部门编码最多五级，总长度不超过10位。", IDC_STATIC, 16, 44, 220, 10, WS_VISIBLE));
    p4.items.push_back(DlgLText("个人编码长度", IDC_STATIC, 16, 100, 56, 10, WS_VISIBLE));
    p4.items.push_back(DlgEditText(IDC_P4_PERSON, 76, 98, 24, 12, ES_NUMBER | WS_TABSTOP | WS_VISIBLE));
    p4.items.push_back(DlgLText("个人编码长度不超过10位。", IDC_STATIC, 16, 118, 220, 10, WS_VISIBLE));
    mx::ui::AddDialogTemplate(h, p4);
}

// The name belongs to the database record that DBClose frees.
void CloseModel()
{
    if (!g_lpszMqModelName || !g_pDB)
        return;
    // Copied first because the global points into the record that DBClose frees. The global is
    // cleared before the close, so nothing can pick up the dangling name afterwards.
    const std::string name = g_lpszMqModelName;
    g_lpszMqModelName = nullptr;
    g_pDB->DBClose(name.c_str());
}

// Makes the database current on the shared g_pDB. The row reads, queries and locks below take no
// database argument, so each needs the right Select before it; a null name or a missing database
// object gives false.
bool Select(const char* db) { return g_pDB && db && g_pDB->DBSelect(db); }

// The zAccountM row of the account set in the database, copied.
bool ReadAccount(const char* db, _zAccountMInfo& out)
{
    if (!Select(db))
        return false;
    // The row belongs to g_pDB's buffer, so it is copied before the buffers are released; the
    // release runs on failure too. Success needs both a 0 result and a row, and without them out
    // stays as the caller set it.
    _zAccountMInfo* row = nullptr;
    const bool ok = g_pDB->zAccountM_GetInfo(row, g_lAccountId) == 0 && row;
    if (ok)
        out = *row;
    g_pDB->zAccountM_ReleaseAllBuffer();
    return ok;
}

// The first cell of a query on the database; "" without one.
std::string FirstCell(const char* db, const std::string& sql, bool* any = nullptr)
{
    // The flag separates two cases that both return "": no row at all, and a row whose cell is
    // empty. Page 4 needs that difference when it asks only whether a person exists.
    if (any)
        *any = false;
    std::vector<std::string> row;
    bool bFound = false;
    if (!Select(db) || !MqCwQueryRow(g_pDB, sql.c_str(), row, &bFound) || !bFound || row.empty())
        return std::string();
    if (any)
        *any = true;
    return row[0];
}

CString Text(CWnd* page, UINT id)
{
    CString s;
    page->GetDlgItemText(static_cast<int>(id), s);
    return s;
}

std::string Trimmed(CWnd* page, UINT id)
{
    CString s = Text(page, id);
    s.Trim();
    return s.GetString();
}

void Check(CWnd* page, UINT id, SHORT on) { page->CheckDlgButton(static_cast<int>(id), on ? BST_CHECKED : BST_UNCHECKED); }
SHORT Checked(CWnd* page, UINT id) { return page->IsDlgButtonChecked(static_cast<int>(id)) == BST_CHECKED ? 1 : 0; }
void Enable(CWnd* page, UINT id, bool on)
{
    if (CWnd* w = page->GetDlgItem(static_cast<int>(id)))
        w->EnableWindow(on);
}
// EM_LIMITTEXT bounds what the user types or pastes, not what SetDlgItemText writes, so a longer
// stored value is still shown whole.
void Limit(CWnd* page, UINT id, int bytes) { page->SendDlgItemMessage(static_cast<int>(id), EM_LIMITTEXT, bytes, 0); }

BYTE ByteOf(CWnd* page, UINT id)
{
    // Clamps before the cast, which would otherwise wrap: a typed 300 becomes 255 instead of 44.
    // An empty or non-numeric box gives 0.
    const int v = std::atoi(Trimmed(page, id).c_str());
    return static_cast<BYTE>(v < 0 ? 0 : v > 255 ? 255
                                                 : v);
}

}  // namespace

void RegisterAccountMParamTemplates()
{
    // The static's initialiser runs AddTemplates on the first call only, so opening the sheet
    // again does not add the templates twice.
    static const bool once = (AddTemplates(), true);
    (void)once;
}

// ---- page 1: voucher and currency controls ------------------------------------

BOOL CAccountMParamPage1::OnInitDialog()
{
    CMxPropertyPage::OnInitDialog();
    Limit(this, IDC_P1_NUMDEC, 3);
    Limit(this, IDC_P1_PRICEDEC, 3);
    _zAccountMInfo a{};
    // The voucher settings come from the account set's settings row, while page 2 reads the year
    // database's row. Without a row the boxes stay unfilled and m_bForeign stays 0, so EnableRates
    // below still runs and disables both rate buttons.
    if (ReadAccount(g_lpszMqZwSetName, a)) {
        Check(this, IDC_P1_DATEORDER, a.bDateOrder);
        Check(this, IDC_P1_DEFICIT, a.bDeficit);
        Check(this, IDC_P1_PLANCTRL, a.bPlanCtrl);
        Check(this, IDC_P1_PREPRINT, a.bFormPrint);
        Check(this, IDC_P1_VOICE, a.bVoice);
        Check(this, IDC_P1_FOOTNAME, a.bPrintName);
        Check(this, IDC_P1_FOREIGN, a.bForeign);
        m_bForeign = a.bForeign ? 1 : 0;
        CheckRadioButton(IDC_P1_FIXED, IDC_P1_FLOATING, a.bFloatRate ? IDC_P1_FLOATING : IDC_P1_FIXED);
        CheckRadioButton(IDC_P1_BYMONTH, IDC_P1_BYYEAR, a.bByYear ? IDC_P1_BYYEAR : IDC_P1_BYMONTH);
        SetDlgItemInt(IDC_P1_NUMDEC, a.byAmtDec, FALSE);
        SetDlgItemInt(IDC_P1_PRICEDEC, a.byPriceDec, FALSE);
    }
    EnableRates();
    return TRUE;
}

void CAccountMParamPage1::EnableRates()
{
    // The rate choice only means something with foreign currency accounting on. Disabling keeps
    // the selected button, so Take still returns the stored mode and switching the accounting back
    // on brings it up again.
    Enable(this, IDC_P1_FIXED, m_bForeign != 0);
    Enable(this, IDC_P1_FLOATING, m_bForeign != 0);
}

// 外币核算 cannot be switched off while an account keeps a foreign currency.
BOOL CAccountMParamPage1::OnCommand(WPARAM wParam, LPARAM lParam)
{
    if (LOWORD(wParam) != IDC_P1_FOREIGN || HIWORD(wParam) != BN_CLICKED)
        return CMxPropertyPage::OnCommand(wParam, lParam);
    // Only switching off needs the check; switching on is free. When an account in Code has a
    // nonzero byExchId, the box is ticked again and m_bForeign stays 1, so Take goes on reporting
    // the accounting as on.
    if (m_bForeign) {
        _CodeInfo** rows = nullptr;
        LONG n = 0;
        const bool used = Select(g_lpszMqZwDBName) && g_pDB->Code_GetInfo(rows, n, "byExchId <> 0") == 0 && n > 0;
        g_pDB->Code_ReleaseAllBuffer();
        if (used) {
            Check(this, IDC_P1_FOREIGN, 1);
            AfxMessageBox("科目中已经设置了外币核算,该核算方式不能被取消!", MB_OK | MB_ICONINFORMATION);
            return TRUE;
        }
    }
    // The new state comes from m_bForeign and is then written to the box, so it does not depend on
    // whether the button has already changed itself by the time BN_CLICKED arrives.
    m_bForeign = m_bForeign ? 0 : 1;
    Check(this, IDC_P1_FOREIGN, m_bForeign);
    EnableRates();
    return TRUE;
}

void CAccountMParamPage1::Take(mxbasic::CParamValues& v)
{
    v.bDateOrder = Checked(this, IDC_P1_DATEORDER);
    v.bDeficit = Checked(this, IDC_P1_DEFICIT);
    v.bPlanCtrl = Checked(this, IDC_P1_PLANCTRL);
    v.bPrePrint = Checked(this, IDC_P1_PREPRINT);
    v.bVoice = Checked(this, IDC_P1_VOICE);
    v.bFootName = Checked(this, IDC_P1_FOOTNAME);
    v.bForeign = m_bForeign;
    v.nExchMode = Checked(this, IDC_P1_FLOATING);
    v.nOutOrder = Checked(this, IDC_P1_BYYEAR);
    v.byNumDec = ByteOf(this, IDC_P1_NUMDEC);
    v.byPriceDec = ByteOf(this, IDC_P1_PRICEDEC);
}

// ---- page 2: the start period and the period calendar --------------------------

BOOL CAccountMParamPage2::OnInitDialog()
{
    CMxPropertyPage::OnInitDialog();
    // The control has to be bound to m_sheet before the header setup and FillCalendar below, which
    // both work through it.
    m_sheet.SubclassDlgItem(IDC_P2_SHEET, this);
    Limit(this, IDC_P2_YEAR, 5);
    Limit(this, IDC_P2_PERIOD, 2);
    if (g_lpHead) {
        // Static because the global g_lpHead keeps pointers to the widths and titles after this
        // method returns; locals would leave it pointing at dead stack memory. The titles are
        // arrays because the header takes non-const char pointers.
        static int widths[2] = {12, 12};
        static char t1[] = "起始日期", t2[] = "结束日期";
        static char* titles[2] = {t1, t2};
        g_lpHead->nHolderId = IDC_P2_HOLDER;
        g_lpHead->pHolderDlg = this;
        g_lpHead->nColCount = 2;
        g_lpHead->pnColWidth = widths;
        g_lpHead->ppszColTitle = titles;
        SetVCF1Hdr(&m_sheet, g_lpHead);
        // The two date columns share the calendar's width.
        for (LONG c = 1; c <= 2; ++c)
            m_sheet.SetColWidth(c, m_sheet.GetColWidth(c) * 21 / 10);
    }
    _zAccountMInfo a{};
    if (!ReadAccount(g_lpszMqZwDBName, a))
        return TRUE;
    // The start date carries both values: 2007-03-01 gives year 2007 and period 3, as periods are
    // calendar months. ApplyParams builds the date back the same way with day 1.
    const COleDateTime begin(a.dtBegin);
    m_nYear = begin.GetYear();
    m_nPeriod = begin.GetMonth();
    SetDlgItemInt(IDC_P2_YEAR, static_cast<UINT>(m_nYear), FALSE);
    SetDlgItemInt(IDC_P2_PERIOD, static_cast<UINT>(m_nPeriod), FALSE);
    auto* spin = static_cast<CSpinButtonCtrl*>(GetDlgItem(IDC_P2_PERIOD_SPIN));
    if (spin) {
        // The range goes in before the position, since the control clamps the position to it.
        spin->SetRange32(1, 12);
        spin->SetPos32(m_nPeriod);
        // Vouchers, cheques, balances or reconciliation rows fix the start.
        if (mxbasic::YearHoldsBookings(g_lpszMqZwDBName))
            spin->EnableWindow(FALSE);
    }
    FillCalendar();
    return TRUE;
}

// Twelve rows of first and last days; the start period's first day onwards
// marked, and the last day of period 12.
void CAccountMParamPage2::FillCalendar()
{
    // Without a bound spreadsheet window there is nothing to fill, and the rest of the page still
    // works.
    if (!m_sheet.GetSafeHwnd())
        return;
    m_sheet.SetMaxCol(2);
    m_sheet.SetMaxRow(12);
    for (int i = 1; i <= 12; ++i) {
        int days = 0;
        CGetData::GetYMonthDay(m_nYear, i, days);
        char text[16];
        std::snprintf(text, sizeof text, "%04d-%02d-01", m_nYear, i);
        m_sheet.SetTextRC(i, 1, text);
        std::snprintf(text, sizeof text, "%04d-%02d-%02d", m_nYear, i, days);
        m_sheet.SetTextRC(i, 2, text);
        // SetPattern works on the current selection, so each cell is selected before it is
        // coloured. With start period 3, column 1 is marked in rows 3 to 12 and column 2 in row 12
        // only. The selection goes back to the first cell after the loop.
        const auto mark = [&](int col) {
            m_sheet.SetSelection(i, col, i, col);
            m_sheet.SetPattern(1, static_cast<LONG>(kMarkFore), static_cast<LONG>(kMarkBack));
        };
        if (i >= m_nPeriod)
            mark(1);
        if (i == 12)
            mark(2);
    }
    m_sheet.SetSelection(1, 1, 1, 1);
    m_sheet.SetDefaultFont("宋体", 9);
}

void CAccountMParamPage2::Take(mxbasic::CParamValues& v)
{
    v.nYear = std::atoi(Trimmed(this, IDC_P2_YEAR).c_str());
    v.nPeriod = std::atoi(Trimmed(this, IDC_P2_PERIOD).c_str());
    // A year that is empty or not positive, or a period outside 1 to 12, falls back to the value
    // loaded from the row, so an unreadable box does not move the start period.
    if (v.nYear <= 0)
        v.nYear = m_nYear;
    if (v.nPeriod < 1 || v.nPeriod > 12)
        v.nPeriod = m_nPeriod;
}

// ---- page 3: names, industry, account code lengths, home currency ------------

BOOL CAccountMParamPage3::OnInitDialog()
{
    CMxPropertyPage::OnInitDialog();
    Limit(this, IDC_P3_ACCNAME, 32);
    Limit(this, IDC_P3_UNITNAME, 64);
    Limit(this, IDC_P3_MASTER, 8);
    Limit(this, IDC_P3_PATH, 255);
    Limit(this, IDC_P3_MONEYID, 6);
    Limit(this, IDC_P3_MONEYNAME, 8);
    for (UINT id : kLevelIds)
        Limit(this, id, 1);
    // Filled ahead of the account row, so the supervisor's name is present even when that read
    // fails and the method returns early. Take passes this hidden box on as sMaster, which the
    // save compares with the stored name.
    SetDlgItemText(IDC_P3_MASTER, FirstCell(g_lpszMqZwDBName, "SELECT sUserName FROM Users WHERE bMaster <> 0 ORDER BY lId").c_str());
    _zAccountMInfo a{};
    if (!ReadAccount(g_lpszMqZwSetName, a))
        return TRUE;
    SetDlgItemText(IDC_P3_ACCNAME, a.sAccName);
    SetDlgItemText(IDC_P3_UNITNAME, a.sUnitName);
    SetDlgItemText(IDC_P3_PATH, a.sAccPath);
    SetDlgItemText(IDC_P3_MONEYID, a.sMoneyId);
    SetDlgItemText(IDC_P3_MONEYNAME, a.sMoneyName);
    SetDlgItemInt(IDC_P3_ROWS, a.byPageRows, FALSE);
    // sGrade holds one digit per level: "4222" puts 4, 2, 2 and 2 into the first four boxes and
    // leaves the last two empty. The loop stops at the terminator, or after six levels.
    for (int k = 0; k < 6 && a.sGrade[k]; ++k) {
        const char level[2] = {a.sGrade[k], 0};
        SetDlgItemText(static_cast<int>(kLevelIds[k]), level);
    }
    // Levels the chart of accounts already uses cannot change.
    const int locked = mxbasic::LockedAccountLevels(std::atoi(FirstCell(g_lpszMqZwDBName, "SELECT MAX(byGrade) FROM Code").c_str()));
    for (int k = 0; k < locked; ++k)
        Enable(this, kLevelIds[k], false);
    // The industry names live in the model database that the sheet's constructor opened. byTrade
    // counts from 0 and the lookup from 1, so a stored 0 asks for record 1. Only that one name
    // goes into the disabled list, as the industry is shown here and not changed.
    if (Select(g_lpszMqModelName)) {
        _zTradeInfo* trade = nullptr;
        if (g_pDB->zTrade_GetInfo(trade, a.byTrade + 1) == 0 && trade) {
            auto* combo = static_cast<CComboBox*>(GetDlgItem(IDC_P3_TRADE));
            combo->SetCurSel(combo->AddString(trade->sTradeName));
        }
        g_pDB->zTrade_ReleaseAllBuffer();
    }
    return TRUE;
}

void CAccountMParamPage3::Take(mxbasic::CParamValues& v)
{
    v.sAccName = Trimmed(this, IDC_P3_ACCNAME);
    v.sUnitName = Trimmed(this, IDC_P3_UNITNAME);
    v.sMoneyId = Trimmed(this, IDC_P3_MONEYID);
    v.sMoneyName = Trimmed(this, IDC_P3_MONEYNAME);
    v.sMaster = Trimmed(this, IDC_P3_MASTER);
    // Empty levels are passed on as well, because CheckCodeSchemes needs their positions to find a
    // gap. The path and page rows boxes are not read, so a save leaves those fields as stored.
    for (int k = 0; k < 6; ++k)
        v.schemes.account[k] = Trimmed(this, kLevelIds[k]);
}

// ---- page 4: department levels and the person code length -------------------

BOOL CAccountMParamPage4::OnInitDialog()
{
    CMxPropertyPage::OnInitDialog();
    for (UINT id : kDeptIds)
        Limit(this, id, 1);
    Limit(this, IDC_P4_PERSON, 2);
    // This page fills from the row held by CGetData, not by a read of its own. Without that row
    // all its boxes start empty, and OK refuses them until lengths are entered.
    const _zAccountMInfo* cached = CGetData::m_pzAccountMInfo;
    std::string dept[5];
    if (cached) {
        for (int k = 0; k < 5 && cached->sDept[k]; ++k)
            dept[k] = std::string(1, cached->sDept[k]);
        SetDlgItemInt(IDC_P4_PERSON, static_cast<UINT>(cached->lPerson), FALSE);
    }
    for (int k = 0; k < 5; ++k)
        SetDlgItemText(static_cast<int>(kDeptIds[k]), dept[k].c_str());
    const std::string longest =
        FirstCell(g_lpszMqZwDBName, "SELECT MAX(" + sqldialect::TextLength("sDeptId") + ") FROM Dept");
    // Department codes in use fix the levels they span. With levels 2, 2, 3 and a longest code of
    // 4 characters, the first two boxes are locked and the third can still change. An empty
    // result, as from an empty Dept table, locks nothing.
    if (!longest.empty()) {
        const int locked = mxbasic::LockedDeptLevels(std::atoi(longest.c_str()), dept);
        for (int k = 0; k < locked; ++k)
            Enable(this, kDeptIds[k], false);
    }
    bool persons = false;
    // Only the existence of a row counts: one stored person already fixes the length of all person
    // codes.
    FirstCell(g_lpszMqZwDBName, "SELECT lId FROM Person", &persons);
    if (persons)
        Enable(this, IDC_P4_PERSON, false);
    return TRUE;
}

void CAccountMParamPage4::Take(mxbasic::CParamValues& v)
{
    for (int k = 0; k < 5; ++k)
        v.schemes.dept[k] = Trimmed(this, kDeptIds[k]);
    v.schemes.person = Trimmed(this, IDC_P4_PERSON);
}

// ---- the sheet -------------------------------------------------------------------

BEGIN_MESSAGE_MAP(CAccountMParamDlg, CMxMiddleDialog)
ON_WM_DESTROY()
END_MESSAGE_MAP()

CAccountMParamDlg::CAccountMParamDlg(CWnd* pParent) : CMxMiddleDialog(IDD, pParent), CProcess(this)
{
    RegisterAccountMParamTemplates();
    // Closes a model database still open from before, so that the name set below belongs to the
    // one record opened here. The destructor closes that one in turn.
    CloseModel();
    MqCwDBInfo* info = nullptr;
    if (g_pDB && g_pDB->DBNetOpen(info, GetModelName(), GetProductKey()) && info) {
        // Borrowed, not copied: the text lives in the database record until DBClose, which is why
        // CloseModel copies and clears it first.
        g_lpszMqModelName = info->szName;
        // Makes the year database current again, so that later code does not run on the model
        // database by accident.
        if (g_lpszMqZwDBName)
            g_pDB->DBSelect(g_lpszMqZwDBName);
        return;
    }
    // A constructor has no result to return, so the failure is shown and the program's end is
    // requested by a posted message. Until that is handled the object stays usable; page 3 just
    // leaves the industry list empty.
    AfxMessageBox("Open Model DataBase Error!", MB_OK);
    AfxMessageBox("系统异常:模板库没有打开！", MB_OK);
    MxBasicPostQuit(MXBASIC_QUIT_MODEL);
}

CAccountMParamDlg::~CAccountMParamDlg()
{
    DeletePages();
    CloseModel();
}

void CAccountMParamDlg::DeletePages()
{
    CMxPropertyPage** pages[] = {reinterpret_cast<CMxPropertyPage**>(&m_pPage1), reinterpret_cast<CMxPropertyPage**>(&m_pPage2),
                                 reinterpret_cast<CMxPropertyPage**>(&m_pPage3), reinterpret_cast<CMxPropertyPage**>(&m_pPage4)};
    for (CMxPropertyPage** p : pages) {
        // A page's window goes before its object, while the derived class can still handle the
        // messages of its destruction. After a normal close OnDestroy has already done this, and
        // only the delete remains.
        if (*p && (*p)->GetSafeHwnd())
            (*p)->DestroyWindow();
        delete *p;
        *p = nullptr;
    }
}

void CAccountMParamDlg::DoDataExchange(CDataExchange* pDX)
{
    CMxMiddleDialog::DoDataExchange(pDX);
    DDX_Control(pDX, IDC_PARAM_TAB, m_tab);
}

CMxPropertyPage* CAccountMParamDlg::Page(int nTab) const
{
    CMxPropertyPage* const pages[] = {m_pPage1, m_pPage2, m_pPage3, m_pPage4};
    // An index outside 0 to 3 gives null, which covers the -1 of GetCurSel when no tab is
    // selected.
    return nTab >= 0 && nTab < 4 ? pages[nTab] : nullptr;
}

BOOL CAccountMParamDlg::OnInitDialog()
{
    // The base call comes first because m_tab is bound through DoDataExchange, and the loop below
    // inserts tabs and creates pages in it.
    CMxMiddleDialog::OnInitDialog();
    ProcessInitDialog();
    m_pPage1 = new CAccountMParamPage1;
    m_pPage2 = new CAccountMParamPage2;
    m_pPage3 = new CAccountMParamPage3;
    m_pPage4 = new CAccountMParamPage4;
    const UINT templates[] = {IDD_PARAM_PAGE1, IDD_PARAM_PAGE2, IDD_PARAM_PAGE3, IDD_PARAM_PAGE4};
    for (int i = 0; i < 4; ++i) {
        TCITEM item{};
        item.mask = TCIF_TEXT | TCIF_PARAM;
        item.pszText = const_cast<char*>(kTabs[i]);
        item.lParam = reinterpret_cast<LPARAM>(Page(i));
        m_tab.InsertItem(i, &item);
        // Each page's OnInitDialog runs inside Create, so all four pages load their data here, not
        // when first shown. OnOK depends on this: it takes values from every page, including those
        // the user never opened.
        Page(i)->Create(templates[i], &m_tab);
        // The offset is in pixels of the tab control's client area, placing the page below the
        // labels; the template's size is kept.
        Page(i)->SetWindowPos(nullptr, 3, 25, 0, 0, SWP_NOSIZE | SWP_NOZORDER);
        Page(i)->EnableWindow(TRUE);
        Page(i)->ShowWindow(i == 0 ? SW_SHOW : SW_HIDE);
    }
    m_tab.SetCurSel(0);
    return TRUE;
}

void CAccountMParamDlg::OnDestroy()
{
    // Destroys only the windows, ahead of the sheet's own teardown. The page objects stay until
    // the destructor calls DeletePages.
    for (int i = 0; i < 4; ++i)
        if (Page(i) && Page(i)->GetSafeHwnd())
            Page(i)->DestroyWindow();
    CMxMiddleDialog::OnDestroy();
}

BOOL CAccountMParamDlg::OnNotify(WPARAM wParam, LPARAM lParam, LRESULT* pResult)
{
    const NMHDR* h = reinterpret_cast<const NMHDR*>(lParam);
    if (h && h->idFrom == IDC_PARAM_TAB && (h->code == TCN_SELCHANGING || h->code == TCN_SELCHANGE)) {
        // The same lookup finds two different pages. At TCN_SELCHANGING the old tab is still
        // current, so its page is hidden; at TCN_SELCHANGE the new one is, so its page is shown.
        // The zero result lets the change go ahead.
        if (CMxPropertyPage* p = Page(m_tab.GetCurSel())) {
            p->ShowWindow(h->code == TCN_SELCHANGE ? SW_SHOW : SW_HIDE);
            p->EnableWindow(TRUE);
        }
        *pResult = 0;
        return TRUE;
    }
    return CMxMiddleDialog::OnNotify(wParam, lParam, pResult);
}

BOOL CAccountMParamDlg::OnCommand(WPARAM wParam, LPARAM lParam)
{
    // The confirm button has its own id instead of IDOK, so the dialog's standard handling would
    // not reach OnOK without this branch.
    if (LOWORD(wParam) == IDC_PARAM_OK && HIWORD(wParam) == BN_CLICKED) {
        OnOK();
        return TRUE;
    }
    return CMxMiddleDialog::OnCommand(wParam, lParam);
}

void CAccountMParamDlg::OnOK()
{
    UpdateData(TRUE);
    mxbasic::CParamValues v;
    m_pPage1->Take(v);
    m_pPage2->Take(v);
    m_pPage3->Take(v);
    m_pPage4->Take(v);
    // The schemes are checked before a database is selected or a lock taken, so a refusal costs
    // nothing and the sheet stays open with the entries intact.
    if (const char* refusal = mxbasic::CheckCodeSchemes(v.schemes)) {
        ::MessageBeep(MB_ICONINFORMATION);
        AfxMessageBox(refusal, MB_OK | MB_ICONINFORMATION);
        return;
    }
    if (!Select(g_lpszMqZwDBName))
        return;
    // Locks apply to the database that is current, hence the Select before each set: first the
    // year database, then the settings database. Users is included because the save may also
    // change the supervisor's name. Both sets are held until SaveParams has returned.
    CMqCwLocks yearLocks(g_pDB, {{"zAccountM Users", CMqCwLocks::kExclusive}});
    if (!yearLocks.Held())
        return;
    Select(g_lpszMqZwSetName);
    CMqCwLocks setLocks(g_pDB, {{"zAccountM", CMqCwLocks::kExclusive}});
    if (!setLocks.Held())
        return;
    const CString error = mxbasic::SaveParams(v, g_lpszMqZwSetName, g_lpszMqZwDBName, g_lAccountId);
    // Released before any message appears, so the tables are not kept locked while the user reads
    // it.
    setLocks.Release();
    yearLocks.Release();
    if (!error.IsEmpty()) {
        AfxMessageBox(error, MB_OK | MB_ICONINFORMATION);
        return;
    }
    // Reached only when both rows are saved, so what is loaded from the year database already
    // carries the new values.
    CGetData::LoadzAccountMMemoryMapTable(g_lpszMqZwDBName);
    EndDialog(IDOK);
}

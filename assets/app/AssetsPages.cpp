// The shared page logic of the parameters.
#include "AssetsPages.h"

#include <cstdlib>
#include <iterator>
#include <string>

#include "AssetsApp.h"
#include "AssetsResource.h"
#include "Controls.h"
#include "GetData.h"
#include "MqCwCatalogues.h"
#include "MqCwDB.h"
#include "MqCwQuery.h"
#include "MxCommCtrl.h"
#include "MxMessageBox.h"
#include "MxbaseGlobals.h"
#include "PickFunctions.h"
#include "Wnd.h"

namespace assets {

namespace {

// Builds, fills, handles and reads back three groups of parameter controls on whatever window is
// passed in. A page runs them in order: an Add function puts the controls in the template, a Fill
// function loads them from CAssetsParams, a Command function answers notifications, and a Take
// function writes back. No state is kept here; between Fill and Take the controls hold it. The
// level edits reuse the ids of the depreciation controls, and IDC_SA_MONTH is both the method list
// and the scheme list, so depreciation and coding must never sit in one window.
constexpr UINT kLevelIds[4] = {IDC_SA_DEPR, IDC_SA_PERIOD, IDC_SA_MAKEUP, IDC_SA_NEXT};

CComboBox* Combo(CWnd& page, UINT id) { return static_cast<CComboBox*>(page.GetDlgItem(id)); }

// Trims the text, so a field holding only blanks counts as empty in the checks that follow.
CString Text(CWnd& page, UINT id)
{
    CString s;
    page.GetDlgItemText(id, s);
    s.Trim();
    return s;
}

// Ids without a control in the page are skipped.
void Enable(CWnd& page, std::initializer_list<UINT> ids, bool on)
{
    for (UINT id : ids)
        if (CWnd* w = page.GetDlgItem(id))
            w->EnableWindow(on);
}

// Turns the list position into months, so it relies on FillDepreciation adding the periods in the
// order of kAllocationPeriods: position 4 gives 6. No selection gives 0, which callers take as no
// period.
int SelectedPeriod(CWnd& page)
{
    const int sel = Combo(page, IDC_SA_PERIOD)->GetCurSel();
    return sel >= 0 && sel < static_cast<int>(std::size(kAllocationPeriods)) ? kAllocationPeriods[sel] : 0;
}

// Sets the check box, the method and the enabled state together so that they cannot disagree.
// Setting them from code raises neither BN_CLICKED nor CBN_SELCHANGE, so DepreciationCommand can
// call this without being entered again.
void SetDepreciation(CWnd& page, bool on)
{
    page.CheckDlgButton(IDC_SA_DEPR, on ? 1 : 0);
    CComboBox* methods = Combo(page, IDC_SA_MONTH);
    // On selects the second method, or the first when the list has just one; off selects the
    // first. With an empty list nothing gets selected, and TakeDepreciation then yields -1.
    methods->SetCurSel(on ? (methods->GetCount() > 1 ? 1 : 0) : 0);
    Enable(page, {IDC_SA_MONTH, IDC_SA_PERIOD}, on);
}

constexpr DWORD kCombo = CBS_DROPDOWNLIST | WS_VSCROLL | WS_TABSTOP;
constexpr DWORD kEdit = ES_AUTOHSCROLL | WS_BORDER | WS_TABSTOP;

}  // namespace

// Only Yes returns true, and true means off, so DepreciationCommand negates the result.
bool ConfirmNoDepreciation()
{
    return ::MessageBox(nullptr,
                        "                        确实不计提折旧吗？                    \r\n如果选择‘本帐套不计提折旧’："
                        "则本帐套内所有资产不能计提折旧，\r\n系统内与折旧有关的操作全部无效，并且一经保存此设置并输入"
                        "业务  \r\n数据，则此设置无法修改！",
                        kAssetsCaption, MB_YESNO | MB_ICONINFORMATION) == IDYES;
}

// ---- depreciation ----------------------------------------------------------------

CString AccountMasterName()
{
    CString master;
    CString sql;
    // A row comes back only if the logged-in user is a master of the current account set; another
    // user gets an empty name.
    sql.Format("SELECT DISTINCT Users.lUserId, Users.sUserName FROM Users, AccountUserAuth WHERE "
               "AccountUserAuth.lUserId=%d AND Users.lUserId = AccountUserAuth.lUserId AND "
               "AccountUserAuth.lAccountId=%d AND AccountUserAuth.bMaster = 1",
               static_cast<int>(g_pRegisteInfo.lUserId), static_cast<int>(g_lAccountId));
    std::vector<std::string> row;
    // The system database must be current before the query runs. The name is the second column,
    // hence the size test.
    if (g_lpszMqZwSetName && g_pDB->DBSelect(g_lpszMqZwSetName) && MqCwQueryRow(g_pDB, sql, row) && row.size() >= 2)
        master = row[1].c_str();
    // Runs even when the query failed, because the other queries here use the same connection and
    // expect the year's database.
    if (g_lpszMqZwDBName)
        g_pDB->DBSelect(g_lpszMqZwDBName);
    return master;
}

void AddDepreciationItems(DLGTEMPLATEDATA& t, short x, short y)
{
    auto at = [&](short dx, short dy) { return std::pair<short, short>(static_cast<short>(x + dx), static_cast<short>(y + dy)); };
    auto [x0, y0] = at(0, 0);
    t.items.push_back(DlgCheckBox("本帐套计提折旧", IDC_SA_DEPR, x0, y0, 120, 12, WS_TABSTOP));
    t.items.push_back(DlgLText("主要折旧方法：", IDC_STATIC, x0, static_cast<short>(y0 + 22), 70, 10));
    t.items.push_back(DlgComboBox(IDC_SA_MONTH, static_cast<short>(x0 + 74), static_cast<short>(y0 + 20), 110, 80, kCombo));
    t.items.push_back(DlgLText("折旧分配汇总周期：", IDC_STATIC, x0, static_cast<short>(y0 + 42), 74, 10));
    t.items.push_back(DlgComboBox(IDC_SA_PERIOD, static_cast<short>(x0 + 74), static_cast<short>(y0 + 40), 40, 80, kCombo));
    t.items.push_back(DlgLText("个月", IDC_STATIC, static_cast<short>(x0 + 118), static_cast<short>(y0 + 42), 20, 10));
    t.items.push_back(DlgLText("下次折旧分配月份：", IDC_STATIC, x0, static_cast<short>(y0 + 60), 74, 10));
    // Starts empty; ShowNextAllocation writes the month into it.
    t.items.push_back(DlgLText("", IDC_SA_NEXT, static_cast<short>(x0 + 74), static_cast<short>(y0 + 60), 60, 10));
    t.items.push_back(DlgCheckBox("当（月初已计提月份=可使用月份-1）时将剩余折旧全部提足。", IDC_SA_MAKEUP, x0,
                                  static_cast<short>(y0 + 76), 230, 12, WS_TABSTOP));
}

// A start month of 5 with a period of 3 shows month 06 of the login year. Without a selected
// period the text is cleared.
void ShowNextAllocation(CWnd& page, int nStartMonth)
{
    const int period = SelectedPeriod(page);
    CString s;
    if (period)
        s.Format("%04d-%02d", g_tmLogonTime.wYear, NextAllocationMonth(nStartMonth, period));
    page.SetDlgItemText(IDC_SA_NEXT, s);
}

void FillDepreciation(CWnd& page, const CAssetsParams& p)
{
    CComboBox* methods = Combo(page, IDC_SA_MONTH);
    methods->ResetContent();
    CMqCwRows rows;
    MqCwQueryRows(g_pDB, "SELECT sID, sName FROM AS_Depreciations", rows);
    for (const std::vector<std::string>& r : rows) {
        if (r.size() < 2)
            break;
        const int i = methods->AddString(r[1].c_str());
        // The id travels with the entry, so methods are matched and taken by id and not by list
        // position.
        methods->SetItemData(i, static_cast<DWORD_PTR>(std::atoi(r[0].c_str())));
    }
    CComboBox* periods = Combo(page, IDC_SA_PERIOD);
    periods->ResetContent();
    for (int n : kAllocationPeriods)
        periods->AddString(std::to_string(n).c_str());
    // The first period is the fallback: a stored value outside the list, such as 5, shows as 1
    // month, and TakeDepreciation will then return 1.
    periods->SetCurSel(0);
    for (int i = 0; i < static_cast<int>(std::size(kAllocationPeriods)); ++i)
        if (kAllocationPeriods[i] == p.nPeriod)
            periods->SetCurSel(i);
    // Must come before the search for the stored method, since it selects a default itself. If
    // p.nMethod is -1 or not in the list, that default stays.
    SetDepreciation(page, p.bCalcDepr);
    if (p.bCalcDepr)
        for (int i = 0; i < methods->GetCount(); ++i)
            if (static_cast<int>(methods->GetItemData(i)) == p.nMethod)
                methods->SetCurSel(i);
    page.CheckDlgButton(IDC_SA_MAKEUP, p.bLastMonthMakeUp ? 1 : 0);
    // Comes after the period list is set, because it reads the period from the control.
    ShowNextAllocation(page, p.nStartMonth);
}

bool DepreciationCommand(CWnd& page, UINT nID, UINT nCode, int nStartMonth)
{
    CComboBox* methods = Combo(page, IDC_SA_MONTH);
    // Choosing the method that carries the "no depreciation" name counts as switching depreciation
    // off, so it takes the same path as the check box.
    const bool methodNamedOff = [&] {
        if (nID != IDC_SA_MONTH || nCode != CBN_SELCHANGE || methods->GetCurSel() < 0)
            return false;
        CString name;
        methods->GetLBText(methods->GetCurSel(), name);
        return name == mqcw::kNoDepreciationMethod;
    }();
    if ((nID == IDC_SA_DEPR && nCode == BN_CLICKED) || methodNamedOff) {
        // The check box has toggled itself; the state before the click decides.
        const bool wasOn = nID == IDC_SA_DEPR ? page.IsDlgButtonChecked(IDC_SA_DEPR) == 0 : true;
        // Yes switches off. No ticks the box again and puts the method back to the default of
        // SetDepreciation, not to the one selected before.
        if (wasOn)
            SetDepreciation(page, !ConfirmNoDepreciation());
        else
            SetDepreciation(page, true);
        return true;
    }
    // The next allocation month depends on the period, so it is worked out again on each choice.
    if (nID == IDC_SA_PERIOD && nCode == CBN_SELCHANGE) {
        ShowNextAllocation(page, nStartMonth);
        return true;
    }
    // An ordinary method choice also ends here: nothing else on the page depends on it, and
    // TakeDepreciation reads it later.
    return false;
}

// Refuses nothing. A disabled list still reports its selection, so method and period are taken
// even when depreciation is off.
void TakeDepreciation(CWnd& page, CAssetsParams& p)
{
    CComboBox* methods = Combo(page, IDC_SA_MONTH);
    const int sel = methods->GetCurSel();
    p.nMethod = sel >= 0 ? static_cast<int>(methods->GetItemData(sel)) : -1;
    p.bCalcDepr = page.IsDlgButtonChecked(IDC_SA_DEPR) != 0;
    p.nPeriod = SelectedPeriod(page);
    p.bLastMonthMakeUp = page.IsDlgButtonChecked(IDC_SA_MAKEUP) != 0;
}

// ---- coding ------------------------------------------------------------------------

void AddCodingItems(DLGTEMPLATEDATA& t, short x, short y)
{
    t.items.push_back(DlgGroupBox("资产类别编码", IDC_STATIC, x, y, 240, 36));
    const char* const names[4] = {"第一级", "第二级", "第三级", "第四级"};
    // Label and edit pairs stand 58 units apart: for the third level (i = 2) the label is at x +
    // 124 and the edit at x + 154.
    for (int i = 0; i < 4; ++i) {
        const short lx = static_cast<short>(x + 8 + i * 58);
        t.items.push_back(DlgLText(names[i], IDC_STATIC, lx, static_cast<short>(y + 18), 28, 10));
        t.items.push_back(DlgEditText(static_cast<int>(kLevelIds[i]), static_cast<short>(lx + 30),
                                      static_cast<short>(y + 16), 16, 13, kEdit | ES_NUMBER));
    }
    const short g = static_cast<short>(y + 42);
    t.items.push_back(DlgGroupBox("固定资产编码方式", IDC_STATIC, x, g, 240, 62));
    // WS_GROUP opens the radio group that the automatic button below joins, so the two exclude
    // each other.
    t.items.push_back(DlgAutoRadio("手动输入", IDC_SA_MANUAL, static_cast<short>(x + 8), static_cast<short>(g + 14), 60,
                                   12, WS_GROUP | WS_TABSTOP));
    t.items.push_back(DlgAutoRadio("自动编码", IDC_SA_AUTO, static_cast<short>(x + 8), static_cast<short>(g + 30), 60, 12));
    t.items.push_back(DlgComboBox(IDC_SA_MONTH, static_cast<short>(x + 72), static_cast<short>(g + 28), 120, 80, kCombo));
    t.items.push_back(DlgLText("序号长度：", IDC_STATIC, static_cast<short>(x + 72), static_cast<short>(g + 48), 40, 10));
    // Read-only: the number is changed through the spin button, which keeps it within its range.
    t.items.push_back(DlgEditText(IDC_SA_SEQLEN, static_cast<short>(x + 114), static_cast<short>(g + 46), 24, 13,
                                  kEdit | ES_READONLY | ES_NUMBER));
    // UDS_AUTOBUDDY attaches the spin to the control created just before it, so this item must
    // directly follow the sequence length edit. UDS_SETBUDDYINT writes the position into that
    // edit.
    t.items.push_back(DlgControl("", IDC_SA_SEQSPIN, UPDOWN_CLASS,
                                 UDS_ALIGNRIGHT | UDS_ARROWKEYS | UDS_AUTOBUDDY | UDS_SETBUDDYINT | WS_VISIBLE,
                                 static_cast<short>(x + 138), static_cast<short>(g + 46), 10, 13));
}

void FillCoding(CWnd& page, const CAssetsParams& p, bool bLevelsFixed)
{
    for (int i = 0; i < 4; ++i) {
        page.SetDlgItemText(kLevelIds[i], p.levels[i]);
        // One character per level, because the levels are stored joined, one digit each, and
        // LoadParams splits them by position.
        static_cast<CEdit*>(page.GetDlgItem(kLevelIds[i]))->SetLimitText(1);
    }
    Enable(page, {kLevelIds[0], kLevelIds[1], kLevelIds[2], kLevelIds[3]}, !bLevelsFixed);
    CComboBox* schemes = Combo(page, IDC_SA_MONTH);
    schemes->ResetContent();
    for (const char* s : kAutoSchemes)
        schemes->AddString(s);
    schemes->SetCurSel(p.bAutoNumber ? p.nAutoScheme : 0);
    page.CheckRadioButton(IDC_SA_MANUAL, IDC_SA_AUTO, p.bAutoNumber ? IDC_SA_AUTO : IDC_SA_MANUAL);
    // UDM_SETRANGE takes the maximum in the low word and the minimum in the high word, so this is
    // 1 to 5.
    page.SendDlgItemMessage(IDC_SA_SEQSPIN, UDM_SETRANGE, 0, MAKELPARAM(5, 1));
    page.SetDlgItemText(IDC_SA_SEQLEN, std::to_string(p.nSequenceLength).c_str());
    // Length, spin and scheme matter only for automatic numbering; CodingCommand repeats this
    // switch when a radio button is clicked.
    Enable(page, {IDC_SA_SEQLEN, IDC_SA_SEQSPIN, IDC_SA_MONTH}, p.bAutoNumber);
}

// True means the notification is dealt with, even where nothing had to change.
bool CodingCommand(CWnd& page, UINT nID, UINT nCode)
{
    if ((nID == IDC_SA_MANUAL || nID == IDC_SA_AUTO) && nCode == BN_CLICKED) {
        Enable(page, {IDC_SA_SEQLEN, IDC_SA_SEQSPIN, IDC_SA_MONTH}, nID == IDC_SA_AUTO);
        return true;
    }
    if (nCode != EN_CHANGE)
        return false;
    for (UINT id : kLevelIds)
        if (nID == id) {
            if (Text(page, id) == "0") {
                AfxMessageBox("编码长度不能为0", MB_OK | MB_ICONINFORMATION);
                // Clearing the edit raises EN_CHANGE again, but the text is then empty and not
                // "0", so the message does not repeat.
                page.SetDlgItemText(id, "");
            }
            return true;
        }
    // Tested only while automatic numbering is selected. The emptied field becomes 5 in
    // TakeCoding.
    if (nID == IDC_SA_SEQLEN && page.IsDlgButtonChecked(IDC_SA_AUTO) && Text(page, nID) == "0") {
        AfxMessageBox("序号长度不能为0", MB_OK | MB_ICONINFORMATION);
        page.SetDlgItemText(nID, "");
        return true;
    }
    return nID == IDC_SA_SEQLEN;
}

// Works on local copies until CheckLevels has passed, so a refusal leaves p as it was.
CString TakeCoding(CWnd& page, CAssetsParams& p)
{
    CString levels[4];
    for (int i = 0; i < 4; ++i)
        levels[i] = Text(page, kLevelIds[i]);
    const CString refusal = CheckLevels(levels);
    if (!refusal.IsEmpty()) {
        ::MessageBeep(MB_OK);
        AfxMessageBox(refusal, MB_OK | MB_ICONINFORMATION);
        return refusal;
    }
    for (int i = 0; i < 4; ++i)
        p.levels[i] = levels[i];
    p.bAutoNumber = page.IsDlgButtonChecked(IDC_SA_AUTO) != 0;
    // Manual numbering stores scheme 0, whatever the disabled list shows.
    p.nAutoScheme = p.bAutoNumber ? Combo(page, IDC_SA_MONTH)->GetCurSel() : 0;
    const int len = std::atoi(Text(page, IDC_SA_SEQLEN));
    // An empty field reads as 0 and becomes 5, as does anything outside 1 to 5; "3" stays 3.
    p.nSequenceLength = len >= 1 && len <= 5 ? len : 5;
    return "";
}

// ---- ledger interface ----------------------------------------------------------------

void AddInterfaceItems(DLGTEMPLATEDATA& t, short x, short y)
{
    t.items.push_back(DlgCheckBox("与财务系统进行对帐", IDC_SA_RECONCILE, x, y, 120, 12, WS_TABSTOP));
    t.items.push_back(DlgLText("固定资产对帐科目：", IDC_STATIC, x, static_cast<short>(y + 22), 76, 10));
    t.items.push_back(DlgEditText(IDC_SA_FIXEDCODE, static_cast<short>(x + 78), static_cast<short>(y + 20), 90, 13, kEdit));
    t.items.push_back(DlgPushButton("...", IDC_SA_PICKFIXED, static_cast<short>(x + 170), static_cast<short>(y + 20), 16, 13));
    t.items.push_back(DlgLText("累计折旧对帐科目：", IDC_STATIC, x, static_cast<short>(y + 42), 76, 10));
    t.items.push_back(DlgEditText(IDC_SA_DEPRCODE, static_cast<short>(x + 78), static_cast<short>(y + 40), 90, 13, kEdit));
    t.items.push_back(DlgPushButton("...", IDC_SA_PICKDEPR, static_cast<short>(x + 170), static_cast<short>(y + 40), 16, 13));
    t.items.push_back(DlgCheckBox("在对帐不平情况下允许固定资产月末结帐", IDC_SA_UNEQUAL, x, static_cast<short>(y + 62), 200,
                                  12, WS_TABSTOP));
}

void FillInterface(CWnd& page, const CAssetsParams& p)
{
    page.CheckDlgButton(IDC_SA_RECONCILE, p.bReconcile ? 1 : 0);
    page.SetDlgItemText(IDC_SA_FIXEDCODE, p.sFixedAssetsCode);
    page.SetDlgItemText(IDC_SA_DEPRCODE, p.sDeprTotalCode);
    page.CheckDlgButton(IDC_SA_UNEQUAL, p.bAllowUnequal ? 1 : 0);
    // The codes are shown even when reconciliation is off, but cannot be edited then.
    Enable(page, {IDC_SA_FIXEDCODE, IDC_SA_PICKFIXED, IDC_SA_DEPRCODE, IDC_SA_PICKDEPR, IDC_SA_UNEQUAL}, p.bReconcile);
}

bool InterfaceCommand(CWnd& page, UINT nID, UINT nCode)
{
    if (nCode != BN_CLICKED)
        return false;
    if (nID == IDC_SA_RECONCILE) {
        // The box has already toggled, so this is the new state.
        const bool on = page.IsDlgButtonChecked(IDC_SA_RECONCILE) != 0;
        Enable(page, {IDC_SA_FIXEDCODE, IDC_SA_PICKFIXED, IDC_SA_DEPRCODE, IDC_SA_PICKDEPR, IDC_SA_UNEQUAL}, on);
        // Closing with unequal books has meaning only while reconciling. The account codes stay in
        // their fields and are there again when the box is ticked; this tick is not restored.
        if (!on)
            page.CheckDlgButton(IDC_SA_UNEQUAL, 0);
        return true;
    }
    if (nID == IDC_SA_PICKFIXED || nID == IDC_SA_PICKDEPR) {
        const CString picked = ObjectReferenceDlg0(g_pDB->GetSpecSQLDB(g_lpszMqZwDBName),
                                                   g_pDB->GetSpecSQLDB(g_lpszMqZwSetName), g_lAccountId);
        // The field changes only if something was picked and a code could be got from it;
        // otherwise the old code stays.
        CString code;
        if (!picked.IsEmpty() && CGetData::GetCode_Include(picked, code))
            page.SetDlgItemText(nID == IDC_SA_PICKFIXED ? IDC_SA_FIXEDCODE : IDC_SA_DEPRCODE, code);
        return true;
    }
    return false;
}

CString TakeInterface(CWnd& page, CAssetsParams& p)
{
    // Checks a full copy: the parameters of the other pages survive the assignment at the end, and
    // a refusal leaves p untouched.
    CAssetsParams q = p;
    q.bReconcile = page.IsDlgButtonChecked(IDC_SA_RECONCILE) != 0;
    q.sFixedAssetsCode = Text(page, IDC_SA_FIXEDCODE);
    q.sDeprTotalCode = Text(page, IDC_SA_DEPRCODE);
    // Forced off without reconciliation, the same rule the writers apply.
    q.bAllowUnequal = q.bReconcile && page.IsDlgButtonChecked(IDC_SA_UNEQUAL) != 0;
    UINT focus = 0;
    const CString refusal = CheckReconcileCodes(q, IDC_SA_FIXEDCODE, IDC_SA_DEPRCODE, focus);
    if (!refusal.IsEmpty()) {
        ::MessageBox(page.GetSafeHwnd(), refusal, kAssetsCaption, MB_OK | MB_ICONINFORMATION);
        // CheckReconcileCodes names the first wrong field, so the user lands where the correction
        // starts.
        if (CWnd* w = page.GetDlgItem(focus))
            w->SetFocus();
        return refusal;
    }
    p = q;
    return "";
}

}  // namespace assets

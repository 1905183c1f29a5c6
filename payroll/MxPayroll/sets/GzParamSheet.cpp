// The wage set parameter pages and their writes.
#include "GzParamSheet.h"
#include "GzRoundUnits.h"

#include <mutex>

#include "GzCalc.h"
#include "GzFormula.h"
#include "GzFormulaText.h"
#include "GzGlobals.h"
#include "GzHelpers.h"
#include "GzItemOps.h"
#include "GzRights.h"
#include "GzWageSets.h"
#include "GzWindowTemplates.h"
#include "MqCwDB.h"
#include "MqCwTrans.h"
#include "MxCommCtrl.h"
#include "MxLibrary.h"
#include "MxMessageBox.h"
#include "OleDateTime.h"
#include "UiResource.h"
#include "GzSqlText.h"

// Lets the user edit the parameters of the current wage set on property pages and stores the
// result. RunGzParameters refuses a closed month, runs the sheet and recalculates after OK. The
// pages fill their controls from Current(), and their OnOK hands the entered values to a GzSet
// function, which builds the SQL and passes it to Write. Account settings go to GzAccount in the
// set database, while the formula, the month rates and the wage data go to the data database, so
// one save can take two Write calls, and so two transactions.
IMPLEMENT_DYNAMIC(CGzParamSheet, CPropertySheet)

namespace {

// The radio of each rounding unit's row, in the rows' order.
constexpr UINT kUnitRadios[kGzRoundUnitCount] = {IDC_GZ_PARAM_FEN, IDC_GZ_PARAM_JIAO, IDC_GZ_PARAM_YUAN};

using gzsql::Fmt;
using gzsql::Set;


// Statements on one database of the program, under a lock of the tables,
// in one transaction; the data database is current again afterwards.
BOOL Write(const char* db, const char* tables, const std::vector<CString>& statements, CString& error)
{
    // Selected before the lock and the transaction, because GetCurrentDB() below hands the
    // transaction the connection chosen here.
    g_pGzDB->SelectDB(db);
    BOOL stored = FALSE;
    {
        // trans is declared after lock and so destroyed before it: the tables stay locked until
        // the transaction is over, and both are gone before the database is switched back.
        CGzWriteLock lock(tables);
        // A refused lock leaves error as the caller emptied it, so the result is FALSE with no
        // text and the pages show no message.
        if (lock.Held()) {
            CMqCwTrans trans(CMqCwTrans::OnConnection{g_pGzDB->GetCurrentDB()}, "GzParameters");
            // The statements are not checked one by one; Commit's result decides for the whole
            // list.
            for (const CString& s : statements)
                trans.Exec(s);
            stored = trans.Commit() ? TRUE : FALSE;
            if (!stored)
                error = trans.ErrorOr("参数保存失败！");
        }
    }
    g_pGzDB->SelectDB(g_lpszDataDBId);
    return stored;
}

// Looks at the whole wage set, whatever month its rows belong to. A read that fails counts like no
// rows.
bool HasWageData()
{
    std::vector<std::vector<std::string>> rows;
    return GzReadRows(Fmt("SELECT COUNT(*) FROM %s WHERE lAccountId=%d", g_strDataTable.GetString(), Set()).GetString(),
                      rows) &&
           !rows.empty() && std::atoi(rows[0][0].c_str()) > 0;
}

void EnsureTemplates()
{
    // The page constructors run this for every sheet that is opened; the static flag keeps the
    // templates from being added again.
    static std::once_flag once;
    GzAddTemplatesOnce(once, [] {
        auto page = [](UINT id, const char* caption, std::vector<DLGITEMDATA> items) {
            DLGTEMPLATEDATA t;
            t.nID = id;
            t.dwStyle = WS_CHILD | WS_CAPTION | DS_SETFONT;
            t.cx = 230;
            t.cy = 150;
            t.lpszCaption = caption;
            t.items = std::move(items);
            mx::ui::AddDialogTemplate(MX_THIS_MODULE(), t);
        };
        // WS_GROUP stands on the first radio alone, so the three form one group and checking one
        // clears the others. Their IDs must stay consecutive from FEN to YUAN, because
        // OnInitDialog passes them to CheckRadioButton as a range.
        page(IDD_GZ_PARAM1, "扣零",
             {DlgCheckBox("扣零(&K)", IDC_GZ_PARAM_ROUND, 10, 10, 100, 12, WS_TABSTOP),
              DlgAutoRadio("扣零至元(&Y)", IDC_GZ_PARAM_YUAN, 24, 30, 90, 12, WS_GROUP | WS_TABSTOP),
              DlgAutoRadio("扣零至角(&J)", IDC_GZ_PARAM_JIAO, 24, 48, 90, 12),
              DlgAutoRadio("扣零至分(&F)", IDC_GZ_PARAM_FEN, 24, 66, 90, 12)});
        page(IDD_GZ_PARAM2, "扣税与帐号",
             {DlgCheckBox("从工资中代扣个人所得税(&K)", IDC_GZ_PARAM_TAX, 10, 10, 200, 12, WS_TABSTOP),
              DlgCheckBox("银行代发(&D)", IDC_GZ_PARAM_BANKPAY, 10, 30, 200, 12, WS_TABSTOP),
              DlgLText("员工帐号长度(&L)", -1, 10, 52, 70, 10),
              DlgEditText(IDC_GZ_PARAM_ACCLEN, 84, 50, 40, 13, ES_NUMBER | WS_TABSTOP)});
        // This edit box has no ES_NUMBER, so letters or signs can reach GzSetPersonLength, which
        // has to check the text itself.
        page(IDD_GZ_PARAM3, "人员编号",
             {DlgLText("人员编号长度:(&L)", -1, 10, 12, 70, 10),
              DlgEditText(IDC_GZ_PARAM_PERSONLEN2, 84, 10, 40, 13, WS_TABSTOP)});
        page(IDD_GZ_PARAM5, "汇率调整",
             {DlgLText("币名：", -1, 10, 8, 30, 10),
              DlgComboBox(IDC_GZ_PARAM_MONEY, 44, 6, 170, 100, CBS_DROPDOWNLIST | WS_VSCROLL | WS_TABSTOP),
              GzGridControl(IDC_GZ_PARAM_RATES, 10, 26, 204, 118)});
    });
}

// Gives a reference in every case, so the pages need no null check; without a current wage set
// they read zeros. The fallback is static because the reference outlives the call.
const _GzAccountInfo& Current()
{
    static _GzAccountInfo none{};
    const _GzAccountInfo* a = GetCurrentWageSet();
    return a ? *a : none;
}

}  // namespace

// Switch, unit and the lSelectMoney derived from both go into one UPDATE, so they cannot drift
// apart. The remainders are cleared in a second transaction on the data database; if that one
// fails, the result is FALSE with the setting already stored.
BOOL GzSetRounding(BOOL bKoul, LONG lKouVal, CString& error)
{
    error.Empty();
    if (!Write(g_lpszSetDBId, "GzAccount",
               {Fmt("UPDATE GzAccount SET bKoul=%d, lKouVal=%d, lSelectMoney=%d WHERE lAccountId=%d", bKoul ? 1 : 0,
                    static_cast<int>(lKouVal), static_cast<int>(GzSelectMoneyOf(bKoul, lKouVal)), Set())},
               error))
        return FALSE;
    // Without rounding this month keeps no remainders.
    if (!bKoul)
        return Write(g_lpszDataDBId, g_strDataTable,
                     {Fmt("UPDATE %s SET F_3=NULL WHERE iMonth=%d AND lAccountId=%d", g_strDataTable.GetString(),
                          g_nMonth, Set())},
                     error);
    return TRUE;
}

// The formula and the month's data are written first and the account row last, so a failed data
// write leaves the tax, bank and length settings as they were.
BOOL GzSetTaxAndBank(BOOL bKous, BOOL bBank, LONG lAccountLen, CString& error)
{
    error.Empty();
    if (lAccountLen < 1 || lAccountLen > 29) {
        error = "帐号长度不能超过29或者小于1";
        return FALSE;
    }
    _GzFormulaInfo** rows = nullptr;
    LONG count = 0;
    // Without a formula row for item 11 there is nothing to edit: the result is FALSE with an
    // empty error, and the buffer is released on this path too.
    if (g_pGzDB->GzFormula_GetInfo("lItemId=11", rows, count) != 0 || count < 1) {
        g_pGzDB->GzReleaseBuffer(rows);
        return FALSE;
    }
    // Copied before the release, since rows[0] points into the buffer that is given back.
    const CString formula = rows[0]->sFormula;
    const LONG id = rows[0]->lId;
    g_pGzDB->GzReleaseBuffer(rows);
    std::vector<CString> data;
    // Switching on twice adds the term once: "A - B" becomes "A - B + 代扣税", an empty formula
    // becomes the term alone, and a formula that already uses the name leaves data empty.
    if (bKous) {
        if (!FormulaUsesName(formula, "代扣税")) {
            const CString with = TrimmedText(formula).IsEmpty() ? CString("代扣税") : formula + " + 代扣税";
            data.push_back(Fmt("UPDATE GzFormula SET sFormula=%s WHERE lAccountId=%d AND lId=%d",
                               CMqCwDB::SQLQuote(with).GetString(), Set(), static_cast<int>(id)));
        }
    } else {
        // Taking the term out and clearing this month's F_1 share one transaction, so the formula
        // and the data change together. Other months keep their F_1.
        data.push_back(Fmt("UPDATE GzFormula SET sFormula=%s WHERE lAccountId=%d AND lId=%d",
                           CMqCwDB::SQLQuote(GzFormulaWithoutTerm(formula, "代扣税")).GetString(), Set(),
                           static_cast<int>(id)));
        data.push_back(Fmt("UPDATE %s SET F_1=NULL WHERE iMonth=%d AND lAccountId=%d", g_strDataTable.GetString(),
                           g_nMonth, Set()));
    }
    // With nothing to change in the formula, no lock is taken on the data database. The lock names
    // both tables in one string, separated by a space.
    if (!data.empty() && !Write(g_lpszDataDBId, ("GzFormula " + g_strDataTable).GetString(), data, error))
        return FALSE;
    return Write(g_lpszSetDBId, "GzAccount",
                 {Fmt("UPDATE GzAccount SET bKous=%d, bBank=%d, lAccountLen=%d WHERE lAccountId=%d", bKous ? 1 : 0,
                      bBank ? 1 : 0, static_cast<int>(lAccountLen), Set())},
                 error);
}

BOOL GzSetPersonLength(const char* lpszLength, CString& error)
{
    error.Empty();
    const CString text = TrimmedText(lpszLength);
    // Text that is no plain whole number becomes 0, which the range check refuses: "12" gives 12,
    // while "1.5" and "-3" give 0.
    const int length = IsNumberText(text) && text.Find('.') < 0 && text.Find('-') < 0 ? std::atoi(text) : 0;
    if (length < 1 || length > 19) {
        error = "人员编号长度不能超过19位或者小于1!";
        return FALSE;
    }
    return Write(g_lpszSetDBId, "GzAccount",
                 {Fmt("UPDATE GzAccount SET lPersonLen=%d WHERE lAccountId=%d", length, Set())}, error);
}

BOOL GzSetCurrency(const char* lpszMoneyType, const std::vector<double>& rates, CString& error)
{
    error.Empty();
    std::vector<CString> data;
    // One UPDATE without a month condition sets the rate of every month row of the wage set; the
    // loop below then has nothing to do.
    if (rates.empty())
        data.push_back(Fmt("UPDATE GzMonthStatus SET dbRate=1.00 WHERE lAccountId=%d", Set()));
    // The index is the month less one: rates[2] goes to iMonth 3. An UPDATE adds no row for a
    // month that has none.
    for (std::size_t m = 0; m < rates.size(); ++m)
        data.push_back(Fmt("UPDATE GzMonthStatus SET dbRate=%s WHERE iMonth=%d AND lAccountId=%d",
                           SixDecimals(rates[m]).GetString(), static_cast<int>(m + 1), Set()));
    if (!Write(g_lpszDataDBId, "GzMonthStatus", data, error))
        return FALSE;
    return Write(g_lpszSetDBId, "GzAccount",
                 {Fmt("UPDATE GzAccount SET sMoneyType=%s WHERE lAccountId=%d",
                      CMqCwDB::SQLQuote(lpszMoneyType).GetString(), Set())},
                 error);
}

// ---- pages ------------------------------------------------------------------------

CPageOne::CPageOne() : CPropertyPage(IDD_GZ_PARAM1) { EnsureTemplates(); }

BOOL CPageOne::OnInitDialog()
{
    CPropertyPage::OnInitDialog();
    const _GzAccountInfo& a = Current();
    CheckDlgButton(IDC_GZ_PARAM_ROUND, a.bKoul ? BST_CHECKED : BST_UNCHECKED);
    // lCode serves as the index into kUnitRadios, so a unit's code must equal its radio's place
    // there. The stored value goes through GzRoundUnitOrDefault first and is not used as an index
    // itself.
    CheckRadioButton(IDC_GZ_PARAM_FEN, IDC_GZ_PARAM_YUAN, kUnitRadios[GzRoundUnitOrDefault(a.lKouVal).lCode]);
    EnableUnits();
    return TRUE;
}

// Follows the check box on screen, not the stored setting, so the box must be set before this is
// called. Disabled radios keep their mark, and OnOK stores the unit even with rounding off.
void CPageOne::EnableUnits()
{
    const BOOL on = IsDlgButtonChecked(IDC_GZ_PARAM_ROUND) == BST_CHECKED;
    for (const UINT id : kUnitRadios)
        if (CWnd* w = GetDlgItem(static_cast<int>(id)))
            w->EnableWindow(on);
}

BOOL CPageOne::OnCommand(WPARAM wParam, LPARAM lParam)
{
    if (LOWORD(wParam) == IDC_GZ_PARAM_ROUND)
        EnableUnits();
    return CPropertyPage::OnCommand(wParam, lParam);
}

void CPageOne::OnOK()
{
    const BOOL on = IsDlgButtonChecked(IDC_GZ_PARAM_ROUND) == BST_CHECKED;
    // Starts from the default unit in case no radio is checked.
    LONG unit = GzRoundUnitOrDefault(-1).lCode;
    for (const GzRoundUnit& u : kGzRoundUnits)
        if (IsDlgButtonChecked(kUnitRadios[u.lCode]) == BST_CHECKED)
            unit = u.lCode;
    CString error;
    if (!GzSetRounding(on, unit, error) && !error.IsEmpty())
        AfxMessageBox(error);
}

CPageTwo::CPageTwo() : CPropertyPage(IDD_GZ_PARAM2) { EnsureTemplates(); }

BOOL CPageTwo::OnInitDialog()
{
    CPropertyPage::OnInitDialog();
    const _GzAccountInfo& a = Current();
    CheckDlgButton(IDC_GZ_PARAM_TAX, a.bKous ? BST_CHECKED : BST_UNCHECKED);
    CheckDlgButton(IDC_GZ_PARAM_BANKPAY, a.bBank ? BST_CHECKED : BST_UNCHECKED);
    SetDlgItemText(IDC_GZ_PARAM_ACCLEN, Fmt("%d", static_cast<int>(a.lAccountLen)));
    return TRUE;
}

void CPageTwo::OnOK()
{
    CString text, error;
    GetDlgItemText(IDC_GZ_PARAM_ACCLEN, text);
    // atoi turns an empty box into 0, which GzSetTaxAndBank refuses with its range message.
    if (!GzSetTaxAndBank(IsDlgButtonChecked(IDC_GZ_PARAM_TAX) == BST_CHECKED,
                         IsDlgButtonChecked(IDC_GZ_PARAM_BANKPAY) == BST_CHECKED, std::atoi(text), error) &&
        !error.IsEmpty())
        AfxMessageBox(error);
}

CPageThr::CPageThr() : CPropertyPage(IDD_GZ_PARAM3) { EnsureTemplates(); }

BOOL CPageThr::OnInitDialog()
{
    CPropertyPage::OnInitDialog();
    SetDlgItemText(IDC_GZ_PARAM_PERSONLEN2, Fmt("%d", static_cast<int>(Current().lPersonLen)));
    return TRUE;
}

void CPageThr::OnOK()
{
    CString text, error;
    GetDlgItemText(IDC_GZ_PARAM_PERSONLEN2, text);
    if (!GzSetPersonLength(text, error) && !error.IsEmpty())
        AfxMessageBox(error);
}

// The VTS lists must match the handlers' parameters: three LONGs for the double click, two for the
// selection.
BEGIN_EVENTSINK_MAP(CPageFiv, CPropertyPage)
ON_EVENT(CPageFiv, IDC_GZ_PARAM_RATES, 4, OnDblClickCell, VTS_I4 VTS_I4 VTS_I4)
ON_EVENT(CPageFiv, IDC_GZ_PARAM_RATES, 7, OnSelectCell, VTS_I4 VTS_I4)
END_EVENTSINK_MAP()

CPageFiv::CPageFiv() : CPropertyPage(IDD_GZ_PARAM5) { EnsureTemplates(); }

// Binds the grid and the list to their members; OnInitDialog uses both straight after its base
// call, so nothing may touch them before that.
void CPageFiv::DoDataExchange(CDataExchange* pDX)
{
    CPropertyPage::DoDataExchange(pDX);
    DDX_Control(pDX, IDC_GZ_PARAM_RATES, m_grid);
    DDX_Control(pDX, IDC_GZ_PARAM_MONEY, m_money);
}

BOOL CPageFiv::OnInitDialog()
{
    CPropertyPage::OnInitDialog();
    const CString titles[] = {"月份", "汇率"};
    SetGridTitleCells(&m_grid, titles, 2);
    m_grid.SetColCount(2);
    m_grid.SetRowCount(12);
    std::vector<double> rates(12, 0.0);
    // The rates by their month, whatever order the rows come in.
    _GzMonthStatusInfo** rows = nullptr;
    LONG count = 0;
    // iMoth 3 fills rates[2]. Months outside 1 to 12 would index past the vector and are skipped,
    // a negative rate shows as 0, and a month without a row stays 0.
    if (g_pGzDB->GzMonthStatus_GetInfo("ORDER by iMonth", rows, count) == 0)
        for (LONG i = 0; i < count; ++i)
            if (rows[i]->iMoth >= 1 && rows[i]->iMoth <= 12)
                rates[static_cast<std::size_t>(rows[i]->iMoth - 1)] = rows[i]->dbRate < 0 ? 0 : rows[i]->dbRate;
    g_pGzDB->GzReleaseBuffer(rows);
    for (LONG r = 0; r < 12; ++r) {
        m_grid.SetCellText(r, 0, MonthName(static_cast<int>(r + 1)));
        m_grid.SetCellText(r, 1, SixDecimals(rates[static_cast<std::size_t>(r)]));
        m_grid.SetRowData(r, r + 1);
    }
    m_grid.SetReadOnly(TRUE);
    // Must be added first: OnCommand, OnDblClickCell and OnOK take index 0 to mean this currency.
    m_money.AddString("人民币:￥");
    std::vector<std::vector<std::string>> currencies;
    if (GzReadRows("SELECT sExchName, sExchCode, byExchId FROM Cyrency", currencies))
        for (const auto& c : currencies) {
            // The item data keeps byExchId, by which OnDblClickCell finds the currency's fixed
            // rates.
            const int at = m_money.AddString(Fmt("%s:%s", c[0].c_str(), c[1].c_str()));
            m_money.SetItemData(at, static_cast<DWORD_PTR>(std::atoi(c[2].c_str())));
        }
    // OnOK stores the entry's full text, so an exact match finds it again; an unknown text falls
    // back to the first entry.
    const int at = m_money.FindStringExact(-1, Current().sMoneyType);
    m_money.SetCurSel(at < 0 ? 0 : at);
    if (HasWageData())
        m_money.EnableWindow(FALSE);  // the currency of a wage set with data stays
    return TRUE;
}

BOOL CPageFiv::OnCommand(WPARAM wParam, LPARAM lParam)
{
    // Choosing the first entry shows 1 in all twelve months, matching what GzSetCurrency stores
    // when it gets no rates. Another choice leaves the shown rates alone.
    if (LOWORD(wParam) == IDC_GZ_PARAM_MONEY && HIWORD(wParam) == CBN_SELCHANGE && m_money.GetCurSel() == 0) {
        for (LONG r = 0; r < 12; ++r)
            m_grid.SetCellText(r, 1, SixDecimals(1));
        m_grid.SetReadOnly(TRUE);
    }
    return CPropertyPage::OnCommand(wParam, lParam);
}

bool CPageFiv::EditableRate(LONG nRow, LONG nCol) const
{
    const COleDateTime open(Current().dOperateTime);
    // Rows count from 0 and months from 1: in business month 5, row 3 (month 4) is closed and row
    // 4 (month 5) is open.
    return nCol == 1 && nRow >= 0 && nRow < 12 && open.GetYear() == g_nYear && nRow + 1 >= g_nMonth;
}

// Read only is a state of the whole grid, so it is set anew with each selected cell.
void CPageFiv::OnSelectCell(LONG nRow, LONG nCol) { m_grid.SetReadOnly(EditableRate(nRow, nCol) ? FALSE : TRUE); }

void CPageFiv::OnDblClickCell(LONG, LONG nRow, LONG nCol)
{
    const int sel = m_money.GetCurSel();
    if (sel < 0) {
        AfxMessageBox("没有可处理的币别!");
        return;
    }
    if (sel == 0) {
        m_grid.SetReadOnly(TRUE);
        return;
    }
    // The ledger's fixed rates of the currency by period; the clicked row's
    // index picks the period.
    std::vector<std::vector<std::string>> fixed;
    const LONG account = g_pGzDB->GetAccount();
    // The account is cleared just for the ExchgFix query and set back before the result is looked
    // at, so a failed read restores it as well.
    g_pGzDB->ClearAccount();
    const BOOL read = GzReadRows(
        Fmt("SELECT dCount FROM ExchgFix WHERE byExchId=%d Order by byPeroid", static_cast<int>(m_money.GetItemData(sel)))
            .GetString(),
        fixed);
    g_pGzDB->SetAccount(account);
    if (!read || fixed.empty() || !EditableRate(nRow, nCol))
        return;
    m_grid.SetReadOnly(FALSE);
    // Fewer fixed rates than months: the cell stays open for typing, but there is no rate to
    // offer.
    if (static_cast<size_t>(nRow) >= fixed.size())
        return;
    const CString rate = Fmt("%.20g", std::atof(fixed[static_cast<size_t>(nRow)][0].c_str()));
    if (AfxMessageBox("是否覆盖当前汇率!", MB_YESNO | MB_ICONQUESTION) == IDYES)
        m_grid.SetCellText(nRow, nCol, rate);
}

void CPageFiv::OnOK()
{
    const int sel = m_money.GetCurSel();
    if (sel < 0)
        return;
    CString money, error;
    m_money.GetLBText(sel, money);
    std::vector<double> rates;
    // For the first entry rates stays empty, which tells GzSetCurrency to set the months to 1.
    if (sel > 0)
        for (LONG r = 0; r < 12; ++r)
            rates.push_back(ReadNumberText(m_grid.GetCellText(r, 1)));
    if (!GzSetCurrency(money, rates, error) && !error.IsEmpty())
        AfxMessageBox(error);
}

CGzParamSheet::CGzParamSheet(CWnd* pParent) : CPropertySheet("参数修改", pParent)
{
    m_psh.dwFlags |= PSH_NOAPPLYNOW;
    AddPage(&m_one);
    AddPage(&m_two);
    AddPage(&m_thr);
    AddPage(&m_fiv);
}

void RunGzParameters()
{
    const _GzAccountInfo* a = GetCurrentWageSet();
    if (!a)
        return;
    if (GzMonthBeforeOperating(*a, g_nYear, g_nMonth)) {
        AfxMessageBox("本月数据已经封帐不能修改!");
        return;
    }
    CGzParamSheet sheet;
    // Such a wage set has nothing to change on the rate page: its currency is fixed by the data
    // and its rates are 1. A foreign one keeps the page for its open months.
    if (HasWageData() && !IsForeignMoneyType(a->sMoneyType))
        sheet.RemovePage(&sheet.m_fiv);
    // The pages' OnOK returns nothing, so the month is recalculated after IDOK even when a page
    // reported a failed write.
    if (sheet.DoModal() == IDOK)
        RecalculateMonth(nullptr);
}

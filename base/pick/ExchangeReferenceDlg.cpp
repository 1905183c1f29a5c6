// The exchange-rate picker: daily or period rates of one currency, edits
// stored at once (a failed store is reported and the month read again), and
// the chosen rate's text.
#include "ExchangeReferenceDlg.h"

#include <cstdlib>
#include <vector>

#include "Controls.h"
#include "GetData.h"
#include "MqCwDB.h"
#include "MqCwQuery.h"
#include "MxLibrary.h"
#include "MxMessageBox.h"
#include "MxbaseGlobals.h"
#include "OleDateTime.h"
#include "UiResource.h"

namespace {

enum { IDC_RATE_PERIOD = 2205,
       IDC_RATE_PERIOD_LABEL = 2206,
       IDC_RATE_SHEET = 3000,
       IDC_RATE_HOLDER = 8001 };

// The holder and the sheet share one rectangle, so the sheet fills the group box.
bool AddTemplate()
{
    DLGTEMPLATEDATA d;
    d.nID = CExchangeReferenceDlg::IDD;
    d.dwStyle |= DS_CENTER;
    d.cx = 200, d.cy = 220;
    d.lpszCaption = "汇率参照";
    d.items = {
        DlgLText("汇率期间", IDC_RATE_PERIOD_LABEL, 8, 9, 36, 10),
        DlgComboBox(IDC_RATE_PERIOD, 46, 6, 70, 120, CBS_DROPDOWNLIST | WS_VSCROLL | WS_TABSTOP),
        DlgGroupBox("", IDC_RATE_HOLDER, 6, 24, 188, 170),
        DlgControl("", IDC_RATE_SHEET, SHEET_CLSID_TABLE, WS_TABSTOP | WS_VISIBLE, 6, 24, 188, 170),
        DlgDefPushButton("确定", IDOK, 46, 200, 46, 14, WS_TABSTOP),
        DlgPushButton("取消", IDCANCEL, 108, 200, 46, 14, WS_TABSTOP),
    };
    mx::ui::AddDialogTemplate(MX_THIS_MODULE(), d);
    return true;
}

// Initialising this constant registers the template at module load, ahead of dialogs opened later
// by running code.
const bool g_template = AddTemplate();

// The days of the month; a month outside 1..12 gets February's.
int DaysIn(int year, int month) { return mx::DaysInMonth(year, month >= 1 && month <= 12 ? month : 2); }

// Digits with at most one "."; an empty text counts as 0.
bool IsRateText(const char* s)
{
    // "7.25" and "." pass; "-7", "7,25" and "1e5" do not, because signs, separators and exponents
    // are not digits.
    int dots = 0;
    for (; *s; ++s) {
        if (*s == '.')
            ++dots;
        else if (*s < '0' || *s > '9')
            return false;
    }
    return dots <= 1;
}

}  // namespace

BEGIN_EVENTSINK_MAP(CExchangeReferenceDlg, CMxQueryDialog)
ON_EVENT(CExchangeReferenceDlg, IDC_RATE_SHEET, kSheetEvStartEdit, OnStartEdit, VTS_PBSTR VTS_PI2)
ON_EVENT(CExchangeReferenceDlg, IDC_RATE_SHEET, kSheetEvEndEdit, OnEndEdit, VTS_PBSTR VTS_PI2)
ON_EVENT(CExchangeReferenceDlg, IDC_RATE_SHEET, kSheetEvDblClick, OnDblClick, VTS_I4 VTS_I4)
END_EVENTSINK_MAP()

CExchangeReferenceDlg::CExchangeReferenceDlg(const char* lpszDate, LONG lExchId, CWnd* pParent)
    : CMxQueryDialog(IDD, pParent), m_lExchId(lExchId)
{
    (void)g_template;
    // A null or unparsable date is marked invalid, and OnInitDialog then leaves the grid without
    // rows.
    if (!lpszDate || !m_dtDate.ParseDateTime(lpszDate))
        m_dtDate.SetStatus(COleDateTime::invalid);
}

void CExchangeReferenceDlg::DoDataExchange(CDataExchange* pDX)
{
    CMxQueryDialog::DoDataExchange(pDX);
    // Binds m_vcf to the sheet control; OnInitDialog relies on this having happened during the
    // base call before it touches the grid.
    DDX_Control(pDX, IDC_RATE_SHEET, m_vcf);
}

// FALSE also when no account information is loaded; Floating answers the same way, so the fixed
// table is then the default.
BOOL CExchangeReferenceDlg::Foreign() const
{
    return CGetData::m_pzAccountMInfo && CGetData::m_pzAccountMInfo->bForeign;
}

BOOL CExchangeReferenceDlg::Floating() const
{
    return CGetData::m_pzAccountMInfo && CGetData::m_pzAccountMInfo->bFloatRate;
}

// Builds one of two grids. Floating rates get a row per day of the chosen month, with the rate
// row's id in a hidden third column; fixed rates get twelve rows, one per period. In both, the row
// number is itself the key (day or period), which OnEndEdit relies on when it stores. Without
// foreign currency, a database or a valid date the grid stays empty.
BOOL CExchangeReferenceDlg::OnInitDialog()
{
    CMxQueryDialog::OnInitDialog();
    m_vcf.SetMaxCol(2);
    m_vcf.SetMaxRow(0);
    m_vcf.SetColWidth(1, 13 * 256);
    m_vcf.SetColWidth(2, 13 * 256);
    if (!Foreign() || !g_pDB || m_dtDate.GetStatus() != COleDateTime::valid)
        return TRUE;
    if (_CyrencyInfo* c = CGetData::GetCYRENCYINFOByExchId(static_cast<BYTE>(m_lExchId))) {
        CString format = "#,##0.";
        // One zero per decimal place of the currency: byDec 4 gives "#,##0.0000".
        for (int i = 0; i < c->byDec; ++i)
            format += "0";
        // The number format applies to the current selection, so the rate column is selected
        // first.
        m_vcf.SetSelection(-1, 2, -1, 2);
        m_vcf.SetNumberFormat(format.GetString());
    }
    if (Floating()) {
        SetWindowText("(浮动)汇率参照");
        m_vcf.SetMaxCol(3);
        m_vcf.SetColHidden(3, TRUE);
        FillComboDate();
        m_nMonth = m_dtDate.GetMonth();
        FillFormulaTable(m_nMonth);
        // Row and day are the same number, so a date on the 15th activates row 15.
        // FillFormulaTable must have run before this, or the cells read below would be empty.
        const LONG row = m_dtDate.GetDay();
        m_vcf.SetActiveCell(row, 2);
        m_dDayRate = std::atof(m_vcf.GetTextRC(row, 2).GetString());
        // An empty cell converts to 0, meaning the day has no stored rate row.
        m_lDayRateId = std::atol(m_vcf.GetTextRC(row, 3).GetString());
        return TRUE;
    }
    SetWindowText("(固定)汇率参照");
    GetDlgItem(IDC_RATE_PERIOD)->ShowWindow(SW_HIDE);
    GetDlgItem(IDC_RATE_PERIOD_LABEL)->ShowWindow(SW_HIDE);
    m_vcf.SetMaxRow(12);
    for (int p = 1; p <= 12; ++p) {
        CString label;
        label.Format("%d.%02d", m_dtDate.GetYear(), p);
        m_vcf.SetTextRC(p, 1, label.GetString());
    }
    CString sql;
    sql.Format("SELECT byPeroid, dCount FROM ExchgFix WHERE byExchId = %d ORDER BY byPeroid",
               static_cast<int>(m_lExchId));
    CMqCwRows rows;
    MqCwQueryRows(g_pDB, sql.GetString(), rows);
    for (const auto& r : rows) {
        // A short row counts as period 0 and is skipped with other periods outside 1..12, so a
        // stray record cannot write outside the twelve rows. Periods without a record keep a blank
        // rate.
        const int period = r.size() >= 2 ? std::atoi(r[0].c_str()) : 0;
        if (period >= 1 && period <= 12 && !r[1].empty())
            m_vcf.SetNumberRC(period, 2, std::atof(r[1].c_str()));
    }
    m_vcf.SetActiveCell(m_dtDate.GetMonth(), 2);
    return TRUE;
}

void CExchangeReferenceDlg::FillComboDate()
{
    auto* combo = static_cast<CComboBox*>(GetDlgItem(IDC_RATE_PERIOD));
    if (!combo)
        return;
    combo->ResetContent();
    for (int m = 1; m <= 12; ++m) {
        CString text;
        text.Format("%d.%02d", m_dtDate.GetYear(), m);
        combo->AddString(text.GetString());
    }
    // The combo counts from 0 and months from 1; OnCommand adds the 1 back.
    combo->SetCurSel(m_dtDate.GetMonth() - 1);
}

// Rebuilds the grid for one month of the dialog's year: first dated rows with blank rates, then
// the stored rates. A failed query therefore leaves a dated, empty month rather than the previous
// one's figures. Answers 1 when at least one record was placed, otherwise 0.
int CExchangeReferenceDlg::FillFormulaTable(int nMonth)
{
    const int year = m_dtDate.GetYear();
    const int days = DaysIn(year, nMonth);
    // Going through zero rows drops the old month before the new length is set, as when 31 rows
    // become 28.
    m_vcf.SetMaxRow(0);
    m_vcf.SetMaxRow(days);
    for (int d = 1; d <= days; ++d) {
        CString label;
        label.Format("%d.%02d.%02d", year, nMonth, d);
        m_vcf.SetTextRC(d, 1, label.GetString());
        m_vcf.SetTextRC(d, 2, "");
        m_vcf.SetTextRC(d, 3, "");
    }
    if (!g_pDB)
        return 0;
    CString sql;
    sql.Format("SELECT dCount, dtDate, lId FROM ExchgFlt WHERE byExchId = %d AND byPeroid = %d ORDER BY dtDate",
               static_cast<int>(m_lExchId), nMonth);
    CMqCwRows rows;
    if (!MqCwQueryRows(g_pDB, sql.GetString(), rows))
        return 0;
    int placed = 0;
    for (const auto& r : rows) {
        // Each rate goes to the row of its own day.
        COleDateTime day;
        // The query filters by period number but not by year, so records of the same month in
        // other years are dropped here. An unparsable date is dropped too.
        if (r.size() < 3 || r[1].empty() || !day.ParseDateTime(r[1].c_str()) || day.GetYear() != year ||
            day.GetMonth() != nMonth)
            continue;
        // A record without a rate leaves the cell blank, yet its id is still written below, so the
        // user can enter a rate for that day. If two records fall on one day, the later one read
        // overwrites the id.
        if (!r[0].empty())
            m_vcf.SetNumberRC(day.GetDay(), 2, std::atof(r[0].c_str()));
        m_vcf.SetTextRC(day.GetDay(), 3, r[2].c_str());
        ++placed;
    }
    return placed > 0 ? 1 : 0;
}

BOOL CExchangeReferenceDlg::OnCommand(WPARAM wParam, LPARAM lParam)
{
    if (LOWORD(wParam) == IDC_RATE_PERIOD && HIWORD(wParam) == CBN_SELCHANGE) {
        auto* combo = static_cast<CComboBox*>(GetDlgItem(IDC_RATE_PERIOD));
        const int sel = combo ? combo->GetCurSel() : CB_ERR;
        // Without a selection the table keeps its month. Otherwise index 0 is month 1, and
        // m_nMonth is remembered for the reread after a failed store.
        if (sel != CB_ERR) {
            m_nMonth = sel + 1;
            FillFormulaTable(m_nMonth);
        }
        return TRUE;
    }
    return CMxQueryDialog::OnCommand(wParam, lParam);
}

void CExchangeReferenceDlg::OnStartEdit(BSTR*, SHORT* pCancel)
{
    // Column 1 holds the date or period labels, so editing there is cancelled before it starts.
    if (m_vcf.GetCol() == 1)
        *pCancel = 1;
}

// Checks the text, then writes it straight to the database; a nonzero *pCancel rejects the edit.
// Cancelling the dialog later does not undo a stored rate. An empty text passes the check and is
// stored as 0.
void CExchangeReferenceDlg::OnEndEdit(BSTR* pText, SHORT* pCancel)
{
    const char* text = pText && *pText ? static_cast<const char*>(*pText) : "";
    if (!IsRateText(text)) {
        MessageBox("请输入数字", nullptr, MB_OK | MB_ICONINFORMATION);
        *pCancel = 1;
        return;
    }
    if (!Foreign() || !g_pDB)
        return;
    const double value = std::atof(text);
    const LONG row = m_vcf.GetRow();
    int rc = 0;
    if (Floating()) {
        // The hidden column gives the record's key. A day without a record has an empty cell
        // there, which converts to 0 and is refused below, since this dialog edits records but
        // does not insert them.
        const LONG id = std::atol(m_vcf.GetTextRC(row, 3).GetString());
        if (id <= 0) {  // a day without a rate row: nothing to store
            *pCancel = 1;
            return;
        }
        CString where;
        where.Format("lId = %d", static_cast<int>(id));
        rc = g_pDB->QRYEdit("ExchgFlt", where.GetString(), "dCount = %f", value);
        // Keeps the remembered rate of the dialog's own date in step, and just after a successful
        // store (rc 0). The id identifies that day even while another month is shown, since ids at
        // or below 0 have already returned.
        if (rc == 0 && id == m_lDayRateId)
            m_dDayRate = value;
    } else {
        CString where;
        where.Format("byPeroid = %d AND byExchId = %d", static_cast<int>(row), static_cast<int>(m_lExchId));
        // Here the row number is the period, so an edit in row 3 updates period 3 of this
        // currency.
        rc = g_pDB->QRYEdit("ExchgFix", where.GetString(), "dCount = %f", value);
    }
    if (rc != 0) {
        // Reported, and the grid shows what the database holds.
        MessageBox(g_pDB->QRYGetErrorInfo(), nullptr, MB_OK | MB_ICONINFORMATION);
        *pCancel = 1;
        if (Floating())
            FillFormulaTable(m_nMonth);
    }
}

void CExchangeReferenceDlg::OnDblClick(LONG nRow, LONG)
{
    // Rows below 1 are not rate rows, so a double click there must not close the dialog.
    if (nRow < 1)
        return;
    // The rate comes from column 2 whichever column was clicked, as the text the grid gives for
    // that cell.
    m_strRate = m_vcf.GetTextRC(nRow, 2);
    EndDialog(IDOK);
}

void CExchangeReferenceDlg::OnOK()
{
    const LONG row = m_vcf.GetRow();
    // With no rate row active, as in an empty grid, m_strRate keeps its earlier value and the
    // dialog still ends with IDOK.
    if (row >= 1)
        m_strRate = m_vcf.GetTextRC(row, 2);
    EndDialog(IDOK);
}

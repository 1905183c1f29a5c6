// The multi-column print dialog: template 1074 registered in code, the
// ledger list in the order of the window's, the month lists of the login
// year, and the print of the ledger taken from the selected row.
#include "MultiDPrintDlg.h"

#include <algorithm>
#include <cstdlib>

#include "BookWindows.h"
#include "BooksShared.h"
#include "Controls.h"
#include "GeneralDialog.h"
#include "MqCwDB.h"
#include "MqCwQuery.h"
#include "MultiColDQueryDlg.h"
#include "MultiColPrint.h"
#include "MultiColStore.h"
#include "MxLibrary.h"
#include "MxMessageBox.h"
#include "MxbaseGlobals.h"
#include "MxOnce.h"
#include "OleDateTime.h"
#include "UiResource.h"

namespace {

using D = CMultiDPrintDlg;
using namespace mx::books;

constexpr const char kNoLedger[] = "没有查到符合要求的栏目。";
constexpr const char kNoData[] = "没有可以打印的数据!";
constexpr const char kBoxTitle[] = "翎澈财务软件";

// Called from the constructor body, after the base class has taken IDD, so the template is in
// place before the dialog can be run.
void RegisterTemplate()
{
    // A lambda has a closure type of its own, so FirstCall gets a type here that no other call
    // site shares. Later constructions leave at this point and do not add the template again.
    if (!mx::FirstCall([] {}))
        return;
    DLGTEMPLATEDATA d;
    d.nID = D::IDD;
    d.dwStyle |= DS_CENTER;
    d.cx = 196, d.cy = 103;
    d.lpszCaption = "多栏打印";
    const DWORD list = CBS_DROPDOWNLIST | WS_VSCROLL | WS_TABSTOP;
    d.items = {
        DlgGroupBox("范围", IDC_STATIC, 6, 4, 184, 72),
        DlgLText("多栏", IDC_STATIC, 14, 18, 20, 10),
        DlgComboBox(D::IDC_LEDGER, 38, 16, 144, 100, list),
        DlgAutoRadio("按月打印", D::IDC_BY_MONTH, 14, 34, 44, 10, WS_TABSTOP | WS_GROUP),
        DlgComboBox(D::IDC_FIRST, 60, 32, 52, 120, list),
        DlgLText("——", IDC_STATIC, 114, 34, 14, 10),
        DlgComboBox(D::IDC_LAST, 130, 32, 52, 120, list),
        DlgAutoRadio("按页打印", D::IDC_BY_PAGE, 14, 50, 44, 10, WS_DISABLED),
        DlgEditText(D::IDC_PAGE_FROM, 60, 48, 52, 12, ES_AUTOHSCROLL | WS_BORDER | WS_DISABLED),
        DlgLText("——", IDC_STATIC, 114, 50, 14, 10),
        DlgEditText(D::IDC_PAGE_TO, 130, 48, 52, 12, ES_AUTOHSCROLL | WS_BORDER | WS_DISABLED),
        DlgCheckBox("末页未满也打印", D::IDC_SHORT, 14, 64, 90, 10, WS_TABSTOP),
        DlgPushButton("打印", D::IDC_PRINT, 18, 84, 50, 14, WS_TABSTOP),
        DlgPushButton("打印预览", D::IDC_PREVIEW, 74, 84, 50, 14, WS_TABSTOP),
        DlgPushButton("取消", IDCANCEL, 130, 84, 50, 14, WS_TABSTOP),
    };
    mx::ui::AddDialogTemplate(MX_THIS_MODULE(), d);
}

// The month is padded to two digits: in a 2024 login year, month 3 gives "2024.03".
CString MonthText(int m)
{
    CString s;
    s.Format("%d.%02d", static_cast<int>(g_tmLogonTime.wYear), m);
    return s;
}

}  // namespace

BEGIN_MESSAGE_MAP(CMultiDPrintDlg, CMxQueryDialog)
ON_CBN_SELCHANGE(CMultiDPrintDlg::IDC_FIRST, OnSelchangeFirst)
ON_BN_CLICKED(CMultiDPrintDlg::IDC_BY_MONTH, OnByMonth)
ON_BN_CLICKED(CMultiDPrintDlg::IDC_PRINT, OnPrint)
ON_BN_CLICKED(CMultiDPrintDlg::IDC_PREVIEW, OnPreview)
END_MESSAGE_MAP()

CMultiDPrintDlg::CMultiDPrintDlg(CWnd* pParent) : CMxQueryDialog(IDD, pParent) { RegisterTemplate(); }

// The base OnInitDialog runs this exchange, so the three combo members are attached before the
// rest of OnInitDialog fills them.
void CMultiDPrintDlg::DoDataExchange(CDataExchange* pDX)
{
    CMxQueryDialog::DoDataExchange(pDX);
    DDX_Control(pDX, IDC_LEDGER, m_comboLedger);
    DDX_Control(pDX, IDC_FIRST, m_comboFirst);
    DDX_Control(pDX, IDC_LAST, m_comboLast);
}

BOOL CMultiDPrintDlg::OnInitDialog()
{
    CMxQueryDialog::OnInitDialog();
    _zAccountMInfo set{};
    // An unreadable row leaves the start month at its default of 1, and max keeps an invalid date
    // from giving a month below 1.
    if (ReadAccountSetRow(set))
        m_nStartMonth = std::max(1, COleDateTime(set.dtBegin).GetMonth());
    m_ledgers.clear();
    bool bFound = false;
    if (SelectAccountSet()) {
        CMqCwRows rows;
        if (MqCwQueryRows(g_pDB, CMultiColDQueryDlg::kSheetQuery, rows) && !rows.empty() && rows[0].size() >= 2) {
            bFound = true;
            for (const std::vector<std::string>& r : rows)
                m_ledgers.emplace_back(r[0].c_str(), r[1].c_str());
        }
    }
    // A failed selection, a failed query and an empty result all end here. The lists then stay
    // empty, and PrintOrPreview returns on their missing selection.
    if (!bFound) {
        MessageBox(kNoLedger, kBoxTitle, MB_OK);
    } else {
        // The list style has no CBS_SORT, so a row's position equals its index in m_ledgers.
        // PrintOrPreview relies on this to find the ledger, so both must be filled in the same
        // order.
        for (const auto& [name, code] : m_ledgers)
            m_comboLedger.AddString(name + "(" + code + ")");
        m_comboLedger.SetCurSel(m_nLedger >= 0 && m_nLedger < static_cast<int>(m_ledgers.size()) ? m_nLedger : 0);
        const int login = std::clamp(static_cast<int>(g_tmLogonTime.wMonth), 1, 12);
        for (int m = 1; m <= 12; ++m) {
            CString t = MonthText(m);
            m_comboFirst.AppendItem(t.GetBuffer(), m);
        }
        m_comboFirst.SetCurSel(login - 1);
        // Nothing is kept on opening, so both lists start on the login month: login month 5
        // selects row 4 of the first list and row 0 of the last, which begins at month 5.
        FillLast(login, 0);
    }
    // CheckDlgButton sends no click, so OnByMonth does not run here; the template already sets the
    // matching enabled states.
    CheckDlgButton(IDC_BY_MONTH, BST_CHECKED);
    return TRUE;
}

// Lists only nFrom to 12, so the last month cannot precede the first. Positions shift with nFrom,
// which is why the month travels as item data. From 3 keeping 5 selects row 2; keeping 2, no
// longer listed, falls back to row 0.
void CMultiDPrintDlg::FillLast(int nFrom, int nKeep)
{
    m_comboLast.ResetContent();
    int sel = 0;
    for (int m = nFrom; m <= 12; ++m) {
        CString t = MonthText(m);
        const int at = m_comboLast.AppendItem(t.GetBuffer(), m);
        if (m == nKeep)
            sel = at;
    }
    m_comboLast.SetCurSel(sel);
}

void CMultiDPrintDlg::OnSelchangeFirst()
{
    const int first = m_comboFirst.GetCurSel();
    const int last = m_comboLast.GetCurSel();
    // Must be read before FillLast, which empties the list; 0 matches no month.
    const int keep = last >= 0 ? static_cast<int>(m_comboLast.GetItemData(last)) : 0;
    FillLast(first >= 0 ? static_cast<int>(m_comboFirst.GetItemData(first)) : 1, keep);
}

void CMultiDPrintDlg::OnByMonth()
{
    GetDlgItem(IDC_FIRST)->EnableWindow(TRUE);
    GetDlgItem(IDC_LAST)->EnableWindow(TRUE);
    GetDlgItem(IDC_PAGE_FROM)->EnableWindow(FALSE);
    GetDlgItem(IDC_PAGE_TO)->EnableWindow(FALSE);
}

void CMultiDPrintDlg::OnPrint() { PrintOrPreview(0); }
void CMultiDPrintDlg::OnPreview() { PrintOrPreview(1); }

// Returns FALSE at the first step that cannot go on. Some refusals show a message; a missing
// selection, an unreadable definition or one without columns end silently.
BOOL CMultiDPrintDlg::PrintOrPreview(int nPreview)
{
    const int selFirst = m_comboFirst.GetCurSel(), selLast = m_comboLast.GetCurSel();
    const int sel = m_comboLedger.GetCurSel();
    if (selFirst < 0 || selLast < 0 || sel < 0 || sel >= static_cast<int>(m_ledgers.size()))
        return FALSE;
    CMultiColQuery q;
    q.nFirst = static_cast<int>(m_comboFirst.GetItemData(selFirst));
    q.nLast = static_cast<int>(m_comboLast.GetItemData(selLast));
    q.nStart = m_nStartMonth;
    // Only the first month needs the test, as the last is never earlier. With a start month of 4,
    // a range from 3 is refused.
    if (q.nFirst < m_nStartMonth) {
        MessageBox("应打印本会计年度的数据", kBoxTitle, MB_OK);
        return FALSE;
    }
    // The ledger of the selected row, by its own name.
    const CString name = m_ledgers[static_cast<size_t>(sel)].first;
    CMultiColDef def;
    if (!SelectAccountSet() || CMultiColStore::ReadByName(name, def) != CMultiColStore::kOk || def.columns.empty())
        return FALSE;
    if (m_figures.BuildColumnLayout(def.main, def.columns) != EMultiColResult::Ok)
        return FALSE;
    CGeneralDialog progress;
    progress.Begin(GetFocus() ? GetFocus() : this, FALSE);
    progress.SetTextGeneral("正在查询数据,请稍侯.....", 0);
    const EMultiColResult rc = m_figures.FillRows(q);
    // Closed before the result is examined, so no return path or message box below leaves the
    // progress window open.
    progress.End();
    if (rc == EMultiColResult::NoMonth) {
        MessageBox(kNoData, kBoxTitle, MB_OK | MB_ICONINFORMATION);
        return FALSE;
    }
    // Zero lines stop here, so ticking the short-page box cannot print an empty ledger.
    if (rc != EMultiColResult::Ok || m_figures.FetchedLines() == 0)
        return FALSE;
    // Unticked, 24 lines are refused and 25 are printed.
    if (!IsDlgButtonChecked(IDC_SHORT) && m_figures.FetchedLines() < kFullPage) {
        MessageBox(kNoData, kBoxTitle, MB_OK | MB_ICONINFORMATION);
        return FALSE;
    }
    CMultiColReportJob job;
    job.nCols = m_figures.TableColumns();
    // The cells form one flat list, row after row, so each row has to supply exactly nCols texts
    // or the following rows shift.
    for (const CMultiColRow& row : m_figures.Rows())
        for (const CString& t : MultiColRowTexts(m_figures, row, true, q.nFirst))
            job.cells.push_back(t);
    job.titles = m_figures.Titles("方向");
    job.widths = MultiColWidths(m_figures, true);
    if (m_figures.ShowsBalance())
        job.nDirectionCol = job.nCols - 2;
    job.strTitle.Format("%s多栏帐", name.GetString());
    job.strMonths.Format("%s-%s", MonthText(q.nFirst).GetString(), MonthText(q.nLast).GetString());
    m_comboLedger.GetLBText(sel, job.strLastLine);
    return RunMultiColReport(job, nPreview, m_hWnd);
}

// The voucher query.
#include "AssetsVoucherQueryDlg.h"

#include <cstdlib>
#include <iterator>
#include <map>
#include <set>
#include <string>
#include <vector>

#include "AssetsApp.h"
#include "AssetsRow.h"
#include "CertificMakeoddDlg.h"
#include "CheckAuth.h"
#include "GetData.h"
#include "MakeCertific.h"
#include "MqCwDB.h"
#include "MqCwSetCatalogue.h"
#include "MxLibrary.h"
#include "MxMessageBox.h"
#include "MxbaseGlobals.h"
#include "SheetView.h"
#include "UiResource.h"
#include "MqCwQuery.h"

using namespace assets;

namespace {

CToolBarInfo kBar[] = {{302, ID_VQ_DELETE}, {0, 0}, {318, ID_VQ_VOUCHERS}, {300, ID_VQ_HELP}, {301, ID_VQ_EXIT}};

// The static initialiser runs its lambda on the first call only, so opening the dialog again does
// not add the same template twice.
void RegisterTemplate()
{
    static const bool once = [] {
        DLGTEMPLATEDATA d;
        d.nID = IDD_ASSETS_VOUCHERQUERY;
        d.dwStyle |= DS_CENTER;
        d.cx = 360, d.cy = 250;
        d.lpszCaption = "凭证查询";
        d.items = {
            DlgLText("期间:", IDC_STATIC, 10, 38, 24, 10),
            DlgComboBox(IDC_VQ_START, 36, 36, 60, 120, CBS_DROPDOWNLIST | WS_VSCROLL | WS_VISIBLE | WS_TABSTOP),
            DlgLText("至", IDC_STATIC, 100, 38, 10, 10),
            DlgComboBox(IDC_VQ_END, 112, 36, 60, 120, CBS_DROPDOWNLIST | WS_VSCROLL | WS_VISIBLE | WS_TABSTOP),
            DlgGroupBox("", IDC_VQ_GROUP, 6, 52, 348, 192),
            DlgControl("", IDC_VQ_SHEET, SHEET_CLSID_TABLE, WS_TABSTOP | WS_VISIBLE, 10, 60, 340, 180),
        };
        mx::ui::AddDialogTemplate(MX_THIS_MODULE(), d);
        return true;
    }();
    (void)once;
}

struct CColumnHead
{
    const char* title;
    int width;
};
const CColumnHead kColumns[] = {{"凭证日期", 16}, {"凭证号", 14}, {"摘要", 30}, {"制单人", 12}};

// The rows of a query on a connection, NULL cells as "".
std::vector<std::vector<std::string>> Rows(CSQLDB* db, const std::string& sql)
{
    CMqCwRows out;
    MqCwQueryRows(db, sql.c_str(), out);
    return out;
}

// The month is the item data of the selected entry, not its index. Without a selection it is 0, so
// an end combo with nothing chosen gives a range such as BETWEEN 3 AND 0, which matches no
// voucher.
int Month(const CUsefulCombox& combo)
{
    const int i = combo.GetCurSel();
    return i < 0 ? 0 : static_cast<int>(combo.GetItemData(i));
}

}  // namespace

// Both bounds are exclusive: a pointer at (38, 31) allows selections, while one at x = 37 or y =
// 30 does not.
void AssetsSheetPointerMoved(CVCF1& sheet, LONG x, LONG y) { sheet.SetAllowSelections(x > 37 && y > 30); }

BEGIN_EVENTSINK_MAP(CAssetsVoucherQueryDlg, CMxQueryDialog)
ON_EVENT(CAssetsVoucherQueryDlg, IDC_VQ_SHEET, kSheetEvMouseMove, OnSheetMouseMove, VTS_I2 VTS_I2 VTS_I4 VTS_I4)
END_EVENTSINK_MAP()

void CAssetsVoucherQueryDlg::OnSheetMouseMove(SHORT, SHORT, LONG x, LONG y) { AssetsSheetPointerMoved(m_vcf, x, y); }

// Registering in the constructor puts the template in place before DoModal looks it up by its id
// to build the window.
CAssetsVoucherQueryDlg::CAssetsVoucherQueryDlg(CWnd* pParent)
    : CMxQueryDialog(IDD_ASSETS_VOUCHERQUERY, pParent), CProcess(this)
{
    RegisterTemplate();
    SheetRegisterControlWindows();
}

void CAssetsVoucherQueryDlg::DoDataExchange(CDataExchange* pDX)
{
    CMxQueryDialog::DoDataExchange(pDX);
    DDX_Control(pDX, IDC_VQ_SHEET, m_vcf);
}

BOOL CAssetsVoucherQueryDlg::OnInitDialog()
{
    // The base call runs DoDataExchange, which attaches m_vcf to the sheet control. The sheet
    // calls below need that, so they cannot move above it.
    CMxQueryDialog::OnInitDialog();
    ProcessInitDialog();
    DrawAToolBar(kBar, static_cast<int>(std::size(kBar)));
    m_start.SubclassDlgItem(IDC_VQ_START, this);
    m_end.SubclassDlgItem(IDC_VQ_END, this);
    // Four columns are shown from kColumns. The fifth carries each voucher's lTieId, which
    // OnDelete reads back, and is hidden further down.
    m_vcf.SetMaxCol(5);
    for (int c = 0; c < 4; ++c) {
        m_vcf.SetColText(c + 1, kColumns[c].title);
        m_vcf.SetColWidth(c + 1, kColumns[c].width * 256);
    }
    m_vcf.SetColHidden(5, TRUE);
    CString period;
    period.Format("%04d.%02d", g_tmLogonTime.wYear, g_tmLogonTime.wMonth);
    // The month combos must be filled before FillVouchers, which builds its WHERE clause from
    // their item data.
    CGetData::InitMonthCombox(&m_start, &m_end, g_tmLogonTime.wYear, period);
    FillVouchers();
    return TRUE;
}

// Rebuilds the list from at most three queries: the voucher headers, their summaries and the
// makers' names. The last two go into maps keyed by lTieId and user id and are joined to the
// headers in memory, so the number of queries does not grow with the number of vouchers.
void CAssetsVoucherQueryDlg::FillVouchers()
{
    // The sheet is cut back to one blank row, not to none; the loop below grows it again and
    // reuses row 1 for the first voucher.
    m_vcf.SetMaxRow(1);
    m_vcf.SetTextRC(1, 1, "");
    for (int c = 1; c <= 5; ++c)
        m_vcf.SetTextRC(1, c, "");
    CSQLDB* data = g_pDB->GetSpecSQLDB(g_lpszMqZwDBName);
    CSQLDB* set = g_pDB->GetSpecSQLDB(g_lpszMqZwSetName);
    // The asset module's vouchers of the months, on the header alias a.
    auto made = [&](const char* a) {
        // For March to May and the alias m this gives "m.byPeroid BETWEEN 3 AND 5 AND m.sFlag =
        // 'AS'". The header and the summary query share it, so both cover the same vouchers.
        CString where;
        where.Format("%s.byPeroid BETWEEN %d AND %d AND %s.sFlag = 'AS'", a, Month(m_start), Month(m_end), a);
        return std::string(where.GetString());
    };
    const auto vouchers =
        Rows(data, "SELECT m.lTieId, m.dtBill, m.sSign, m.lRegId, m.lUBill FROM UnregMain m WHERE " + made("m") +
                       " ORDER BY m.byPeroid, m.sSign, m.lRegId");
    // Each voucher's first line's summary and the makers' names, one read
    // each for the whole list.
    std::map<LONG, std::string> digests, makers;
    // Skipping an empty result also keeps the IN list below from becoming "IN ()", which is not
    // valid SQL.
    if (!vouchers.empty()) {
        // The inner query finds each voucher's lowest nRow. Several lines may share that nRow; the
        // order by lId and emplace, which ignores a key it already has, then keep the first. Lines
        // (nRow 1, lId 12), (1, 15) and (2, 9) give the summary of lId 12.
        for (const auto& f :
             Rows(data, "SELECT s.lTieId, s.sDigest FROM UnregSub s JOIN (SELECT x.lTieId, MIN(x.nRow) AS nFirst FROM "
                        "UnregSub x JOIN UnregMain m ON m.lTieId = x.lTieId WHERE " +
                            made("m") + " GROUP BY x.lTieId) f ON f.lTieId = s.lTieId AND f.nFirst = s.nRow ORDER BY "
                                        "s.lTieId, s.lId"))
            digests.emplace(std::atol(f[0].c_str()), f[1]);  // a tie's first line of its first row
        // The set drops repeated makers, and the conversion to LONG leaves only numbers for the
        // SQL text: makers 7, 3 and 7 become "3, 7".
        std::set<LONG> users;
        for (const auto& v : vouchers)
            users.insert(static_cast<LONG>(std::atol(v[4].c_str())));
        std::string in;
        for (const LONG u : users)
            in += (in.empty() ? "" : ", ") + std::to_string(u);
        for (const auto& u : Rows(set, "SELECT lUserId, sUserName FROM Users WHERE lUserId IN (" + in + ")"))
            makers.emplace(std::atol(u[0].c_str()), u[1]);
    }
    // The pointer returned for a found key refers to the text inside the map, so it stays valid
    // only while the map is unchanged. A missing key gives "", which leaves the cell blank.
    auto named = [](const std::map<LONG, std::string>& m, LONG key) {
        const auto at = m.find(key);
        return at == m.end() ? "" : at->second.c_str();
    };
    int row = 0;
    for (const auto& v : vouchers) {
        ++row;
        m_vcf.SetMaxRow(row);
        // Row 1 may still be hidden from an earlier fill that found nothing.
        m_vcf.SetRowHidden(row, FALSE);
        // Both are created anew for each voucher, so a date that does not parse leaves text empty
        // and the cell blank instead of repeating the previous row's date.
        COleDateTime bill;
        CString text;
        if (bill.ParseDateTime(v[1].c_str(), VAR_DATEVALUEONLY))
            text.Format("%04d-%02d-%02d", bill.GetYear(), bill.GetMonth(), bill.GetDay());
        m_vcf.SetTextRC(row, 1, text);
        // The number is padded to at least four digits: sign X with number 12 shows as "X-0012",
        // while 12345 keeps its five digits.
        text.Format("%s-%04d", v[2].c_str(), std::atoi(v[3].c_str()));
        m_vcf.SetTextRC(row, 2, text);
        m_vcf.SetTextRC(row, 3, named(digests, std::atol(v[0].c_str())));
        // The maker is the voucher's, not whoever looks at it.
        m_vcf.SetTextRC(row, 4, named(makers, std::atol(v[4].c_str())));
        // A double holds every 32-bit LONG exactly, so the id comes back unchanged when OnDelete
        // casts it.
        m_vcf.SetNumberRC(row, 5, std::atof(v[0].c_str()));
    }
    // IsMonthClosed reads through FirstRow, which works on the current database, so this database
    // is selected before returning.
    g_pDB->DBSelect(g_lpszMqZwDBName);
    // The blank row that stands for an empty list is hidden, and OnDelete refuses a hidden row, so
    // it can never be taken for a voucher.
    if (row == 0)
        m_vcf.SetRowHidden(1, TRUE);
    m_vcf.SetActiveCell(1, 1);
}

// The month becomes part of a column name, bMonth1 to bMonth12, so a value outside 1 to 12 is
// replaced by the login month first. A missing row or a NULL cell counts as not closed, and the
// order of the tests keeps cells[0] from being read when there is none.
bool CAssetsVoucherQueryDlg::IsMonthClosed(int month)
{
    if (month < 1 || month > 12)
        month = g_tmLogonTime.wMonth;
    CCells cells;
    return FirstRow("SELECT bMonth" + std::to_string(month) + " FROM AS_Conclude", cells) && !cells.empty() &&
           cells[0] && std::atoi(cells[0]->c_str()) == 1;
}

// The checks run in a fixed order: a visible row, the user's right, the closed month, then the
// confirmation. Nothing is written before all of them have passed.
void CAssetsVoucherQueryDlg::OnDelete()
{
    const LONG row = m_vcf.GetRow();
    if (row <= 0 || m_vcf.GetRowHidden(row))
        return;
    // Deleting a ledger voucher needs the fixed assets' right of it.
    CCheckAuth right(static_cast<int>(mqcw::EAssetsRight::VoucherDelete), 1, "删除凭证");
    if (!right)
        return;
    COleDateTime date;
    // This parses the text FillVouchers wrote to column 1, so that cell must keep a format
    // ParseDateTime accepts.
    if (date.ParseDateTime(m_vcf.GetTextRC(row, 1), VAR_DATEVALUEONLY) && IsMonthClosed(date.GetMonth())) {
        CString m;
        m.Format("%d月份已经结账，不能删除该月凭证！", date.GetMonth());
        ::MessageBox(m_hWnd, m, "提示", MB_OK | MB_ICONWARNING);
        return;
    }
    if (::MessageBox(m_hWnd, "确定要删除吗？删除后不可恢复。", kAssetsCaption, MB_OKCANCEL | MB_ICONINFORMATION) != IDOK)
        return;
    const LONG tie = static_cast<LONG>(m_vcf.GetNumberRC(row, 5));
    // The header is read again by its id, because the sheet does not hold these fields separately
    // and the voucher may have gone since the list was filled.
    const auto head = Rows(g_pDB->GetSpecSQLDB(g_lpszMqZwDBName),
                           "SELECT byPeroid, sSign, lRegId, byFlag FROM UnregMain WHERE lTieId = " + std::to_string(tie));
    if (head.empty())
        return;
    CCertificInfo voucher;
    _UnregMainInfo& m = voucher.m_mainInfo;
    m.lTieId = tie;
    m.byPeroid = static_cast<BYTE>(std::atoi(head[0][0].c_str()));
    // snprintf cuts a sign that is too long to the size of the field and still terminates it.
    std::snprintf(m.sSign, sizeof m.sSign, "%s", head[0][1].c_str());
    m.lRegId = std::atol(head[0][2].c_str());
    m.byFlag = static_cast<BYTE>(std::atoi(head[0][3].c_str()));
    CMakeCertific model(nullptr, nullptr);
    model.CMakeCertificDatabase(g_pDB, g_lpszMqZwDBName);
    // The asset vouchers it was made from become free to be made again, in
    // the deletion's own transaction.
    CString free;
    // AS_CertificMain.nFlag holds the lTieId of the ledger voucher made from the row; setting it
    // to 0 and clearing sFlag undoes that link.
    free.Format("UPDATE AS_CertificMain SET nFlag = 0, sFlag = '' WHERE nFlag = %d", static_cast<int>(tie));
    model.DeleteACertific(&voucher, {free});
    g_pDB->DBSelect(g_lpszMqZwDBName);
    FillVouchers();
}

void CAssetsVoucherQueryDlg::OnOpenVouchers()
{
    CCertificMakeoddDlg dlg(nullptr);
    dlg.m_nEntryMode = 2;
    dlg.DoModal();
}

// The combos react only to CBN_SELCHANGE; their other notifications go on to the base class. A new
// start month first passes through SelChangeMonthCombox with both combos, since FillVouchers reads
// both, while a new end month only refills the list.
BOOL CAssetsVoucherQueryDlg::OnCommand(WPARAM wParam, LPARAM lParam)
{
    switch (LOWORD(wParam)) {
    case ID_VQ_DELETE: OnDelete(); return TRUE;
    case ID_VQ_VOUCHERS: OnOpenVouchers(); return TRUE;
    case ID_VQ_HELP: OpenHelpFile(this, IDD_ASSETS_VOUCHERQUERY); return TRUE;
    case ID_VQ_EXIT: EndDialog(IDOK); return TRUE;
    case IDC_VQ_START:
        if (HIWORD(wParam) == CBN_SELCHANGE) {
            CGetData::SelChangeMonthCombox(&m_start, &m_end);
            FillVouchers();
            return TRUE;
        }
        break;
    case IDC_VQ_END:
        if (HIWORD(wParam) == CBN_SELCHANGE) {
            FillVouchers();
            return TRUE;
        }
        break;
    default: break;
    }
    return CMxQueryDialog::OnCommand(wParam, lParam);
}

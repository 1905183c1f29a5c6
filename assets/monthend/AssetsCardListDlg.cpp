// The card list window.
#include "AssetsCardListDlg.h"

#include <cstdlib>
#include <map>
#include <set>
#include <string>
#include <vector>

#include "AssetsApp.h"
#include "AssetsCardList.h"
#include "AssetsCardViewDlg.h"
#include "AssetsDepr.h"
#include "AssetsRecords.h"
#include "AssetsRow.h"
#include "MqCwDB.h"
#include "MxCodePage.h"
#include "MxMessageBox.h"
#include "MxMoney.h"
#include "MxbaseGlobals.h"
#include "OleDateTime.h"
#include "MqCwQuery.h"

namespace {

// Row colours by the kind of the newest version: an original card never
// changed, a reduced asset.
constexpr LONG kOriginalColour = 11792002;  // red 130, green 238, blue 179
// A colour value holds red in its low byte, so 255 is full red with no green or blue.
constexpr LONG kReducedColour = 255;

// Column c counts as the cells do in Fill: card number, name, asset number (0 to 2), department
// (7) and operator (10) go left; amounts, life, rate and date go right.
LONG Align(LONG c, LONG) { return c <= 2 || c == 7 || c == 10 ? kGridAlignLeft : kGridAlignRight; }

const CAssetsReportRow kCardListRow{IDD_ASSETS_CARDLIST,
                                    "卡片管理",
                                    455,
                                    350,
                                    62,
                                    nullptr,
                                    {{307, ID_AR_PRINT},
                                     {306, ID_AR_PREVIEW},
                                     {305, ID_AR_OUTPUT},
                                     {0, 0},
                                     {315, ID_CL_OPEN},
                                     {302, ID_CL_DELETE},
                                     {13439, ID_CL_UNDO},
                                     {300, ID_AR_HELP},
                                     {301, ID_AR_EXIT}},
                                    Align};

// Besides being handed to the lock, delete and undo rules, the month becomes part of column names
// in Fill: month 3 reads dblDepr3 and dblDeprT3.
int LoginMonth() { return g_tmLogonTime.wMonth; }

// All rows of a query; false when it failed.
// An asset number as the engine compares it.
std::string Folded(const char* num)
{
    std::string s = num;
    mx::MakeUpperAscii(s);
    return s;
}

bool Rows(const std::string& sql, std::vector<std::vector<std::string>>& out)
{
    return MqCwQueryRows(g_pDB, sql.c_str(), out);
}

CString DateText(const std::string& text) { return assets::ShownDate(CString(text.c_str())); }

// The rate is stored as a fraction: "0.05" becomes "5.00%". Empty text counts as 0 and shows
// "0.00%".
CString Percent(const std::string& rate)
{
    CString s;
    s.Format("%.2f%%", std::atof(rate.c_str()) * 100);
    return s;
}

}  // namespace

// The parameter lists must match the handlers' signatures: two LONGs for the selection, three for
// the double click.
BEGIN_EVENTSINK_MAP(CAssetsCardListDlg, CAssetsReportDlg)
ON_EVENT(CAssetsCardListDlg, IDC_AR_GRID, 7, OnSelectCell, VTS_I4 VTS_I4)
ON_EVENT(CAssetsCardListDlg, IDC_AR_GRID, 4, OnDblClickGrid, VTS_I4 VTS_I4 VTS_I4)
END_EVENTSINK_MAP()

CAssetsCardListDlg::CAssetsCardListDlg(CWnd* pParent) : CAssetsReportDlg(kCardListRow, pParent) {}

void CAssetsCardListDlg::Start()
{
    LoadTemplate("卡片管理");
    FillList();
}

void CAssetsCardListDlg::FillList()
{
    CReportWait wait(*this);
    // Fill only ever adds rows, so without this a shorter list would leave old rows standing below
    // the new ones.
    m_grid.SetRowCount(0);
    if (!Fill({})) {
        m_grid.SetRowCount(0);
        ::MessageBox(m_hWnd, kReportReadError, kAssetsCaption, MB_OK | MB_ICONWARNING);
    }
}

// Refills one row after its card was viewed. An empty asset number is refused before any query
// runs.
bool CAssetsCardListDlg::FillRow(LONG r, const CString& assetNum)
{
    const LONG before = m_grid.GetRowCount();
    return !assetNum.IsEmpty() && Fill({{r, assetNum}}) && m_grid.GetRowCount() >= before;
}

bool CAssetsCardListDlg::FillRows(const std::vector<std::pair<LONG, CString>>& rows)
{
    std::vector<std::pair<LONG, CString>> named;
    for (const auto& row : rows)
        if (!row.second.IsEmpty())
            named.push_back(row);
    // An empty list means the whole list to Fill, which would then write from row 0 on; with no
    // named row left there is simply nothing to do.
    return named.empty() || Fill(named);
}

// Fills the whole list when rows is empty, otherwise just the given rows. The card and
// depreciation queries run before the first cell is written, so when one of them fails the grid is
// untouched.
bool CAssetsCardListDlg::Fill(const std::vector<std::pair<LONG, CString>>& rows)
{
    const int m = LoginMonth();
    // The assets of the rows (ASCII letters folded, as the engine matches
    // them), each at its row.
    std::string in;
    // Keyed by the folded number, and emplace keeps the first entry: given row 3 with "a1" and row
    // 5 with "A1", the asset is refilled at row 3.
    std::map<std::string, LONG> at;
    for (const auto& [row, num] : rows) {
        in += (in.empty() ? "" : ", ") + assets::Quote(num);
        at.emplace(Folded(num), row);
    }
    // Starts with AND, so it can only follow a query that already has a WHERE condition; the
    // depreciation query has none and builds its own.
    const std::string only = rows.empty() ? "" : " AND sAssetNum IN (" + in + ")";
    // The assets with an original card or an addition, in card-number
    // order (an asset's first card keeps its place).
    std::vector<std::vector<std::string>> listed, versions, deprs;
    if (!Rows("SELECT DISTINCT sAssetNum, sCardNum FROM AS_Cards WHERE (iOptType = 9 OR iOptType = 10)" + only +
                  " ORDER BY sCardNum",
              listed) ||
        !Rows("SELECT sCardNum, sAssetName, sAssetNum, dblValue, lLife, dblBVRate, dStartdate, sDeptNum, sOperator, "
              "iOptType FROM AS_Cards WHERE sAssetNum IS NOT NULL" +
                  only + " ORDER BY sCardID DESC",
              versions) ||
        !Rows("SELECT sDeprAssetNum, dblDepr" + std::to_string(m) + ", dblDeprT" + std::to_string(m) +
                  " FROM AS_DeprTransactions" +
                  (rows.empty() ? std::string() : " WHERE sDeprAssetNum IN (" + in + ")"),
              deprs))
        return false;
    const std::map<std::string, std::string> depts = ReportNames("SELECT sDeptId, sDeptName FROM Dept");
    // The newest version and the record of each asset: the first row.
    std::map<std::string, const std::vector<std::string>*> newest, record;
    // The versions come with the highest sCardID first and emplace never overwrites, so of
    // versions 12 and 7 of an asset 12 stays. The maps point into versions and deprs, which must
    // not change until the loop ends.
    for (const auto& v : versions)
        newest.emplace(v[2], &v);
    for (const auto& d : deprs)
        record.emplace(d[0], &d);
    std::set<std::string> taken;
    // The next row of the whole list, and of each listed asset its rows.
    LONG next = 0;
    // Counts the rows written per starting row. Numbers differing only in letter case are separate
    // entries in taken but share one folded key, so with own row 4 the first goes to row 4 and the
    // second to row 5.
    std::map<std::string, LONG> written;
    for (const auto& a : listed) {
        // DISTINCT works on pairs of asset and card, so an asset with two cards comes twice; the
        // second is dropped here.
        if (a[0].empty() || !taken.insert(a[0]).second)
            continue;
        const auto v = newest.find(a[0]);
        if (v == newest.end())
            continue;
        LONG r = next;
        if (!rows.empty()) {
            // An asset's rows from its own row on, as the fill of one asset
            // writes them.
            const auto own = at.find(Folded(a[0].c_str()));
            // The engine may match a number that ASCII folding does not; it has no row of its own
            // and is passed over.
            if (own == at.end())
                continue;
            r = own->second + written[own->first]++;
        }
        // The indexes follow the column order of the versions query, up to c[9], the iOptType that
        // picks the row colour.
        const std::vector<std::string>& c = *v->second;
        const auto dept = depts.find(c[7]);
        // The order here is the grid's column order. Align depends on it, and so do the handlers
        // that read the card number from column 0 and the asset number from column 2.
        std::vector<CString> cells = {c[0].c_str(),
                                      c[1].c_str(),
                                      c[2].c_str(),
                                      Money(mx::CMoney::Of(c[3].c_str()).ToDouble()),
                                      assets::LifeText(std::atol(c[4].c_str())),
                                      Percent(c[5]),
                                      DateText(c[6]),
                                      dept == depts.end() ? CString() : CString(dept->second.c_str()),
                                      "",
                                      "",
                                      c[8].c_str()};
        const auto d = record.find(a[0]);
        // Without a depreciation record columns 8 and 9 stay blank.
        if (d != record.end()) {
            cells[8] = Money(mx::CMoney::Of((*d->second)[1].c_str()).ToDouble());
            cells[9] = Money(mx::CMoney::Of((*d->second)[2].c_str()).ToDouble());
        }
        if (m_grid.GetRowCount() <= r)
            m_grid.SetRowCount(r + 1);
        for (size_t k = 0; k < cells.size(); ++k)
            m_grid.SetCellText(r, static_cast<LONG>(k), cells[k]);
        const int kind = std::atoi(c[9].c_str());
        if (kind == kOptOriginal)
            m_grid.SetRowBackColor(r, kOriginalColour);
        else if (kind == kOptReduction)
            m_grid.SetRowBackColor(r, kReducedColour);
        // Advances only after a row was written, so skipped assets leave no gaps.
        ++next;
    }
    return true;
}

bool CAssetsCardListDlg::IsCardLocked(LONG row)
{
    // A row outside the grid counts as locked, so no caller deletes or edits on the strength of
    // it.
    if (row < 0 || row >= m_grid.GetRowCount())
        return true;
    return assets::IsCardLocked(m_grid.GetCellText(row, 0), LoginMonth());
}

void CAssetsCardListDlg::OnSelectCell(LONG row, LONG)
{
    if (row == -1)
        return;
    // This only steers the toolbar button; OnDelete and OnOpenCard ask again for their own row.
    m_bLocked = IsCardLocked(row) ? 1 : 0;
    if (m_pToolBar)
        m_pToolBar->EnableButton(ID_CL_DELETE, !m_bLocked);
}

// Opens the grid's current row; the event's own arguments are not used.
void CAssetsCardListDlg::OnDblClickGrid(LONG, LONG, LONG) { OnOpenCard(); }

void CAssetsCardListDlg::OnOpenCard()
{
    const LONG row = m_grid.GetCurrentRow();
    if (row < 0 || row >= m_grid.GetRowCount())
        return;
    CAssetsCardViewDlg view(this);
    view.m_strCardNum = m_grid.GetCellText(row, 0);
    view.m_bEditLock = IsCardLocked(row) ? TRUE : FALSE;
    view.DoModal();
    // The row shows what the card holds now, saved or not.
    FillRow(row, m_grid.GetCellText(row, 2));
}

void CAssetsCardListDlg::OnDelete()
{
    const LONG row = m_grid.GetCurrentRow();
    if (row < 0 || row >= m_grid.GetRowCount())
        return;
    // The lock of the row deleted, whatever was selected last.
    if (IsCardLocked(row)) {
        ::MessageBox(m_hWnd, assets::kCardDepreciated, "翎澈固定资产", MB_OK | MB_ICONWARNING);
        return;
    }
    if (::MessageBox(m_hWnd, "是否真的删除？", "确认", MB_YESNO | MB_ICONQUESTION) != IDYES)
        return;
    CString error;
    // Checks the lock once more under the table locks, since the card may have been depreciated
    // elsewhere while the question was open.
    if (!assets::DeleteListedCard(m_grid.GetCellText(row, 0), LoginMonth(), error)) {
        ::MessageBox(m_hWnd, error, "翎澈固定资产", MB_OK | MB_ICONWARNING);
        return;
    }
    m_grid.DeleteRow(row, 1);
}

void CAssetsCardListDlg::OnUndoDepr()
{
    if (m_grid.GetRowCount() <= 0 || m_grid.GetCurrentRow() < 0)
        return;
    // Asked first so that the user is not made to confirm an undo that would be refused;
    // UndoDepreciation repeats the test under its locks.
    const CString refused = assets::UndoDepreciationRefusal(LoginMonth());
    if (!refused.IsEmpty()) {
        ::MessageBox(m_hWnd, refused, kAssetsCaption, MB_OK);
        return;
    }
    if (::MessageBox(m_hWnd, "是否真的撤销计提？", "确认", MB_YESNO | MB_ICONQUESTION) != IDYES)
        return;
    std::vector<CString> cards;
    std::vector<LONG> rows;
    for (LONG r = 0; r < m_grid.GetRowCount(); ++r)
        if (m_grid.IsRowSelected(r)) {
            cards.push_back(m_grid.GetCellText(r, 0));
            rows.push_back(r);
        }
    int undone = 0;
    CString error;
    if (!assets::UndoDepreciation(cards, LoginMonth(), undone, error)) {
        ::MessageBox(m_hWnd, error, kAssetsCaption, MB_OK);
        return;
    }
    // The undo goes by card number, the refill by asset number. One call for all rows runs one set
    // of queries instead of one set per row.
    std::vector<std::pair<LONG, CString>> refill;
    for (LONG r : rows)
        refill.emplace_back(r, m_grid.GetCellText(r, 2));
    FillRows(refill);
    ::MessageBox(m_hWnd, "撤销计提结束！", kAssetsCaption, MB_OK);
}

BOOL CAssetsCardListDlg::OnWindowCommand(UINT nId, UINT)
{
    switch (nId) {
    case ID_CL_OPEN:
        OnOpenCard();
        return TRUE;
    case ID_CL_DELETE:
        OnDelete();
        return TRUE;
    case ID_CL_UNDO:
        OnUndoDepr();
        return TRUE;
    // The other toolbar commands, such as print and exit, are reported as not handled here.
    default:
        return FALSE;
    }
}

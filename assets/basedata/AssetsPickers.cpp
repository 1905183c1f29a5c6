// The pickers' rows, loading and OK checks.
#include "AssetsPickers.h"

#include <cstdlib>
#include <iterator>
#include <string>

#include "MqCwDB.h"
#include "MqCwQuery.h"
#include "MxCommCtrl.h"
#include "MxLibrary.h"
#include "MxMessageBox.h"
#include "MxbaseGlobals.h"
#include "UiResource.h"

namespace {

// Runs the tree and list pickers from two tables and adds the dialog with the statistics
// conditions. A picker's kind is the index of its table row, which supplies template, caption,
// queries and the rule for a valid choice, so the classes hold no code of their own for most
// kinds. OnInitDialog loads the rows into m_rows and stores in each item a number that leads back
// to its row; OnOK uses that number to fill m_result. A double click takes the same path as OK.
// Failed reads show as empty lists.
CString Q(const std::string& s) { return CMqCwDB::SQLQuote(s.c_str()); }

// The rows of a query (NULL cells as ""); none when it failed.
std::vector<CPickRow> Read(const CString& sql)
{
    CMqCwRows out;
    MqCwQueryRows(g_pDB, sql, out);
    return out;
}

// Ends in WHERE, so a user of this text must add a condition. The order of the columns fixes the
// numbers keyCol, codeCol and nameCol in the type picker's row.
constexpr char kTypeColumns[] = "SELECT sID, sNum, sName, sDeprMethodNum, iLife, dblBVRate FROM AS_AssetTypes WHERE ";

// One kind of tree picker.
struct TreeRow
{
    UINT nTemplate;
    const char* caption;
    const char* topText;                          // a fixed top item; null: the top rows come from topSql
    CString (*topSql)(int mode);                  // the rows under the fixed top item, or the top rows
    CString (*childSql)(const std::string& key);  // null: one level only
    // Column numbers in the rows of both queries, so topSql and childSql must select their columns
    // in the same order.
    int keyCol, codeCol, nameCol;                 // the row's key, the text's code and name
    bool (*accept)(const CTreeCtrl& tree, HTREEITEM item);
};

// True for items below the top level; as a rule of acceptance it shuts out a fixed heading.
bool HasParent(const CTreeCtrl& t, HTREEITEM i) { return t.GetParentItem(i) != nullptr; }

// Indexed by EAssetsTreePick cast to int, so the order of the entries must follow the enum. Types
// use sNum as key and not sID, since their children point to it through sParentNum; only a type
// without children can be chosen.
const TreeRow kTreeRows[] = {
    {IDD_PICK_TYPE, "资产类别", "固定资产分类编码表",
     [](int) { return CString(kTypeColumns) + "(sParentNum IS NULL OR sParentNum='') AND sNum != '&' ORDER BY sNum"; },
     [](const std::string& key) { return CString(kTypeColumns) + "sParentNum=" + Q(key) + " ORDER BY sNum"; }, 1, 1, 2,
     [](const CTreeCtrl& t, HTREEITEM i) { return HasParent(t, i) && !t.ItemHasChildren(i); }},
    {IDD_PICK_ORIGIN, "添加方式", nullptr,
     [](int mode) {
         // A mode other than 0 starts at the increase category, 0 at the decrease one. The
         // category itself is an item of the tree and can be chosen if it has no children.
         return "SELECT DISTINCT sID, sName FROM AS_Origins WHERE sName=" + Q(mode ? "增加方式" : "减少方式");
     },
     [](const std::string& key) {
         return "SELECT DISTINCT sID, sName FROM AS_Origins WHERE sParentID=" + Q(key) + " ORDER BY sID";
     },
     0, 0, 1, [](const CTreeCtrl& t, HTREEITEM i) { return !t.ItemHasChildren(i); }},
    {IDD_PICK_DEPRMETHOD, "折旧方法", "贬值方法目录表",
     [](int) { return CString("SELECT DISTINCT sID, sName FROM AS_Depreciations"); }, nullptr, 0, 0, 1, HasParent},
    {IDD_PICK_STATUS, "使用状况", nullptr,
     [](int) { return CString("SELECT sID, sName FROM AS_Status WHERE sParentID IS NULL "); },
     [](const std::string& key) { return "SELECT sID, sName FROM AS_Status WHERE sParentID=" + Q(key); }, 0, 0, 1,
     [](const CTreeCtrl& t, HTREEITEM i) {
         const HTREEITEM parent = t.GetParentItem(i);
         if (!parent)
             return false;
         // Refuses a first-level status that has children but accepts deeper ones with or without
         // them. With root, "1" and "1001" nested in that order, "1" is refused and "1001"
         // accepted; without "1001", "1" could be chosen.
         return !(t.GetParentItem(parent) == nullptr && t.ItemHasChildren(i));
     }},
};

// One kind of list picker.
struct ListRow
{
    UINT nTemplate;
    const char* caption;
    // Null marks an unused column. The cells of a loaded row follow these headings in order and
    // may go on beyond them.
    const char* columns[3];
    std::vector<CPickRow> (*load)();
    // Turns a loaded row into what the caller gets in m_result, which may hold other cells, or
    // another order, than the list shows.
    CPickRow (*result)(const CPickRow& row);
    const char* refusal;  // without a selection; null: OK closes anyway
    const char* refusalCaption;
};

// Indexed by EAssetsListPick cast to int, so the order must follow the enum. A card's result is
// its number and its sCardID, the fourth cell, which has no column in the list.
const ListRow kListRows[] = {
    {IDD_PICK_CARD, "卡片选择", {"卡片编号", "资产编号", "资产名称"}, ActiveCards, [](const CPickRow& r) { return CPickRow{r[0], r[3]}; }, "请选择卡片！", "提示"},
    {IDD_PICK_ASSET, "Dialog", {"资产编号", "卡片编号", "资产名称"}, [] {
         std::vector<CPickRow> out;
         // Rows that lack one of the three values are left out. Inserting at the front reverses
         // the order of the query: A, B, C is listed as C, B, A.
         for (CPickRow& r : Read("SELECT DISTINCT sAssetNum, sCardNum, sAssetName FROM AS_Cards"))
             if (r.size() >= 3 && !r[0].empty() && !r[1].empty() && !r[2].empty())
                 out.insert(out.begin(), r);  // each at the top
         return out; }, [](const CPickRow& r) { return CPickRow{r[0]}; }, "请选择资产编号！", "固定资产提示"},
    {IDD_PICK_CURRENCY, "币种", {"币种", nullptr, nullptr}, [] {
         // zAccountM is read from another database, so the shared connection is switched there and
         // back. The switch back stands outside the first condition, so it also happens when the
         // first switch or the read failed; later queries on g_pDB depend on it.
         std::vector<CPickRow> rows;
         if (g_lpszMqZwSetName && g_pDB->DBSelect(g_lpszMqZwSetName))
             rows = Read("SELECT sMoneyName, sAccId FROM zAccountM WHERE lId = " +
                         CString(std::to_string(static_cast<int>(g_lAccountId)).c_str()));
         if (g_lpszMqZwDBName)
             g_pDB->DBSelect(g_lpszMqZwDBName);
         return rows; }, [](const CPickRow& r) { return CPickRow{r[1], r[0]}; }, nullptr, nullptr},
};

// Tree and list pickers share this layout: one control filling the window above OK and Cancel.
// They differ in the control's class, id and style.
void AddPickerTemplate(UINT id, const char* caption, UINT control, const char* cls, DWORD style)
{
    DLGTEMPLATEDATA d;
    d.nID = id;
    d.dwStyle |= DS_CENTER;
    d.cx = 200, d.cy = 180;
    d.lpszCaption = caption;
    d.items = {
        DlgControl("", static_cast<int>(control), cls, style | WS_VISIBLE | WS_BORDER | WS_TABSTOP, 6, 6, 188, 148),
        DlgDefPushButton("确定", IDOK, 84, 160, 50, 14, WS_TABSTOP),
        DlgPushButton("取消", IDCANCEL, 140, 160, 50, 14, WS_TABSTOP),
    };
    mx::ui::AddDialogTemplate(MX_THIS_MODULE(), d);
}

void RegisterTemplates()
{
    // One call registers the templates of both tables and the statistics dialog, whichever window
    // is made first; later calls do nothing.
    static const bool once = [] {
        for (const TreeRow& r : kTreeRows)
            AddPickerTemplate(r.nTemplate, r.caption, IDC_PICK_TREE, WC_TREEVIEW,
                              TVS_HASBUTTONS | TVS_HASLINES | TVS_LINESATROOT | TVS_SHOWSELALWAYS);
        for (const ListRow& r : kListRows)
            AddPickerTemplate(r.nTemplate, r.caption, IDC_PICK_LIST, WC_LISTVIEW, LVS_REPORT | LVS_SINGLESEL | LVS_SHOWSELALWAYS);
        DLGTEMPLATEDATA d;
        d.nID = IDD_STATISTICS_QUERY;
        d.dwStyle |= DS_CENTER;
        d.cx = 200, d.cy = 120;
        d.lpszCaption = "固定资产统计查询条件";
        // WS_GROUP on the first radio button and again on the level list bounds the group, within
        // which the automatic buttons clear one another.
        d.items = {
            DlgAutoRadio("按部门和类别统计", IDC_STAT_BOTH, 12, 10, 100, 12, WS_GROUP | WS_TABSTOP),
            DlgAutoRadio("按部门统计", IDC_STAT_DEPT, 12, 26, 100, 12),
            DlgAutoRadio("按类别统计", IDC_STAT_TYPE, 12, 42, 100, 12),
            DlgLText("类别级次：", IDC_STATIC, 12, 64, 44, 10),
            DlgComboBox(IDC_STAT_LEVEL, 60, 62, 80, 80, CBS_DROPDOWNLIST | WS_VSCROLL | WS_TABSTOP | WS_GROUP),
            DlgLText("期间：", IDC_STATIC, 12, 82, 44, 10),
            DlgComboBox(IDC_STAT_PERIOD, 60, 80, 80, 120, CBS_DROPDOWNLIST | WS_VSCROLL | WS_TABSTOP),
            DlgDefPushButton("确定", IDOK, 84, 100, 50, 14, WS_TABSTOP),
            DlgPushButton("取消", IDCANCEL, 140, 100, 50, 14, WS_TABSTOP),
        };
        mx::ui::AddDialogTemplate(MX_THIS_MODULE(), d);
        return true;
    }();
    (void)once;
}

// The control's id is compared too, so a double click reported by another control does not close
// the window.
bool IsDoubleClick(LPARAM lParam, UINT control)
{
    const NMHDR* h = reinterpret_cast<const NMHDR*>(lParam);
    return h && h->idFrom == control && h->code == static_cast<UINT>(NM_DBLCLK);
}

}  // namespace

std::vector<CPickRow> ActiveCards()
{
    std::vector<CPickRow> out;
    // The card numbers are read first, and then the records of each in a query of its own, the
    // highest sCardID first.
    for (const CPickRow& n : Read("SELECT DISTINCT sCardNum FROM AS_Cards")) {
        if (n.empty() || n[0].empty())
            continue;
        const std::vector<CPickRow> v = Read("SELECT sCardNum, sAssetNum, sAssetName, sCardID, iOptType FROM AS_Cards "
                                             "WHERE sCardNum=" +
                                             Q(n[0]) + " ORDER BY sCardID DESC");
        if (v.empty() || v[0].size() < 5)
            continue;
        const CPickRow& r = v[0];
        // Only the newest record decides. If its iOptType is 11 or one of its values is empty, the
        // card is dropped, even when an older record would qualify.
        if (r[0].empty() || r[1].empty() || r[2].empty() || r[3].empty() || r[4].empty() || std::atoi(r[4].c_str()) == 11)
            continue;
        out.push_back({r[0], r[1], r[2], r[3]});
    }
    return out;
}

// ---- the tree picker ----------------------------------------------------------------

CAssetsTreePicker::CAssetsTreePicker(EAssetsTreePick kind, CWnd* pParent)
    : CMxQueryDialog(kTreeRows[static_cast<int>(kind)].nTemplate, pParent), m_kind(kind)
{
    RegisterTemplates();
}

// Depth 0 uses topSql and ignores key; deeper calls read the children of key. The recursion ends
// where a query returns no rows, or at once when the kind has no childSql.
void CAssetsTreePicker::Load(HTREEITEM hParent, const std::string& key, int depth)
{
    const TreeRow& row = kTreeRows[static_cast<int>(m_kind)];
    const std::vector<CPickRow> rows = depth == 0 ? Read(row.topSql(m_nMode)) : Read(row.childSql(key));
    std::vector<std::pair<HTREEITEM, std::string>> level;
    for (const CPickRow& r : rows) {
        // Rows too short for code and name are skipped, which also lets OnOK read the name column
        // of a stored row without a test.
        if (static_cast<int>(r.size()) <= std::max(row.codeCol, row.nameCol))
            continue;
        const std::string text = r[static_cast<std::size_t>(row.codeCol)] + " " + r[static_cast<std::size_t>(row.nameCol)];
        const HTREEITEM item = m_tree.InsertItem(text.c_str(), hParent ? hParent : TVI_ROOT);
        m_rows.push_back(r);
        // The number is the row's position plus 1: the first row gets 1 and OnOK reads m_rows[0].
        // The 0 is kept for the fixed heading, which has no row.
        m_tree.SetItemData(item, m_rows.size());
        level.emplace_back(item, r[static_cast<std::size_t>(row.keyCol)]);
    }
    // Each level whole, then its items' children in turn.
    if (row.childSql)
        for (const auto& [item, k] : level)
            Load(item, k, depth + 1);
}

BOOL CAssetsTreePicker::OnInitDialog()
{
    CMxQueryDialog::OnInitDialog();
    m_tree.SubclassDlgItem(IDC_PICK_TREE, this);
    const TreeRow& row = kTreeRows[static_cast<int>(m_kind)];
    HTREEITEM top = nullptr;
    if (row.topText) {
        top = m_tree.InsertItem(row.topText);
        m_tree.SetItemData(top, 0);
    }
    // The queries read m_nMode here, so a caller must set it before the window opens.
    Load(top, "", 0);
    // Without a fixed heading the first loaded item is expanded; it is null when nothing was
    // loaded.
    if (!top)
        top = m_tree.GetRootItem();
    if (top)
        m_tree.Expand(top, TVE_EXPAND);
    return TRUE;
}

BOOL CAssetsTreePicker::OnNotify(WPARAM wParam, LPARAM lParam, LRESULT* pResult)
{
    if (IsDoubleClick(lParam, IDC_PICK_TREE)) {
        // A double click on an item that may not be chosen brings the same message as OK and
        // leaves the window open.
        OnOK();
        return TRUE;
    }
    return CMxQueryDialog::OnNotify(wParam, lParam, pResult);
}

void CAssetsTreePicker::OnOK()
{
    const TreeRow& row = kTreeRows[static_cast<int>(m_kind)];
    const HTREEITEM item = m_tree.GetSelectedItem();
    const DWORD_PTR data = item ? m_tree.GetItemData(item) : 0;
    // Order matters: the number is tested for 0 and against the size before it is used as an
    // index, and accept is called only with a real item.
    if (!item || !data || data > m_rows.size() || !row.accept(m_tree, item)) {
        AfxMessageBox("请选择类型！", MB_OK | MB_ICONWARNING);
        return;
    }
    // The caller gets the whole row with the columns of the query, not just the code and name
    // shown in the tree.
    m_result = m_rows[data - 1];
    m_strName = m_result[static_cast<std::size_t>(row.nameCol)].c_str();
    CMxQueryDialog::OnOK();
}

// ---- the list picker ------------------------------------------------------------------

CAssetsListPicker::CAssetsListPicker(EAssetsListPick kind, CWnd* pParent)
    : CMxQueryDialog(kListRows[static_cast<int>(kind)].nTemplate, pParent), m_kind(kind)
{
    RegisterTemplates();
}

BOOL CAssetsListPicker::OnInitDialog()
{
    CMxQueryDialog::OnInitDialog();
    m_list.SubclassDlgItem(IDC_PICK_LIST, this);
    m_list.SetExtendedStyle(LVS_EX_GRIDLINES | LVS_EX_FULLROWSELECT);
    const ListRow& row = kListRows[static_cast<int>(m_kind)];
    // Counts the columns really inserted; the loop over the cells below uses it as its limit.
    int columns = 0;
    for (const char* c : row.columns)
        if (c)
            m_list.InsertColumn(columns++, c, LVCFMT_LEFT, m_kind == EAssetsListPick::Currency ? 200 : 80);
    m_rows = row.load();
    for (std::size_t i = 0; i < m_rows.size(); ++i) {
        // Reads cell 0 without a test, so a loader must not return an empty row.
        const int at = m_list.InsertItem(static_cast<int>(i), m_rows[i][0].c_str());
        // Stops at the shorter of columns and cells. Further cells stay in m_rows for result to
        // use, such as a card's sCardID.
        for (int c = 1; c < columns && c < static_cast<int>(m_rows[i].size()); ++c)
            m_list.SetItemText(at, c, m_rows[i][static_cast<std::size_t>(c)].c_str());
        // The index goes with the item, so OnOK finds the row through it and not through the
        // position in the list.
        m_list.SetItemData(at, i);
    }
    return TRUE;
}

BOOL CAssetsListPicker::OnNotify(WPARAM wParam, LPARAM lParam, LRESULT* pResult)
{
    if (IsDoubleClick(lParam, IDC_PICK_LIST)) {
        OnOK();
        return TRUE;
    }
    return CMxQueryDialog::OnNotify(wParam, lParam, pResult);
}

void CAssetsListPicker::OnOK()
{
    const ListRow& row = kListRows[static_cast<int>(m_kind)];
    const int sel = m_list.GetSelectionMark();
    if (sel < 0) {
        // A kind without a refusal text, the currency, closes with OK and an empty m_result, so
        // its caller must test for that before reading cells.
        if (row.refusal) {
            ::MessageBox(m_hWnd, row.refusal, row.refusalCaption, MB_OK | MB_ICONWARNING);
            return;
        }
        m_result.clear();
    } else {
        // result reads fixed cells, so the loader of the same table row has to supply them: two
        // for a currency, four for a card.
        m_result = row.result(m_rows[m_list.GetItemData(sel)]);
    }
    CMxQueryDialog::OnOK();
}

// ---- the statistics conditions ----------------------------------------------------------

CAssetsStatisticsQueryDlg::CAssetsStatisticsQueryDlg(CWnd* pParent) : CMxQueryDialog(IDD_STATISTICS_QUERY, pParent)
{
    RegisterTemplates();
}

BOOL CAssetsStatisticsQueryDlg::OnInitDialog()
{
    CMxQueryDialog::OnInitDialog();
    auto* levels = static_cast<CComboBox*>(GetDlgItem(IDC_STAT_LEVEL));
    // The list positions are what Take stores, so they count from 0: level 1 is 0, and January in
    // the period list is 0.
    for (int i = 1; i <= 4; ++i) {
        CString s;
        s.Format("第 %d 级", i);
        levels->AddString(s);
    }
    auto* periods = static_cast<CComboBox*>(GetDlgItem(IDC_STAT_PERIOD));
    for (int m = 1; m <= 12; ++m) {
        CString s;
        s.Format("%d年%d月", g_tmLogonTime.wYear, m);
        periods->AddString(s);
    }
    m_nKind = 0;
    m_nLevel = 0;
    // The logon month becomes a list position: May, month 5, gives 4. A month of 0 falls back to
    // the first entry.
    m_nPeriod = g_tmLogonTime.wMonth >= 1 ? g_tmLogonTime.wMonth - 1 : 0;
    // Clears the buttons in the id range from the first to the last argument and checks the third,
    // so the three ids must lie in one run.
    CheckRadioButton(IDC_STAT_BOTH, IDC_STAT_TYPE, IDC_STAT_BOTH);
    levels->SetCurSel(0);
    periods->SetCurSel(m_nPeriod);
    CenterWindow();
    return TRUE;
}

void CAssetsStatisticsQueryDlg::Take()
{
    // With neither of the two buttons checked the kind is 0, the statistics by both.
    m_nKind = IsDlgButtonChecked(IDC_STAT_DEPT) ? 1 : IsDlgButtonChecked(IDC_STAT_TYPE) ? 2
                                                                                        : 0;
    // GetCurSel returns -1 when nothing is selected; max turns that into the first entry.
    m_nLevel = std::max(0, static_cast<CComboBox*>(GetDlgItem(IDC_STAT_LEVEL))->GetCurSel());
    m_nPeriod = std::max(0, static_cast<CComboBox*>(GetDlgItem(IDC_STAT_PERIOD))->GetCurSel());
}

BOOL CAssetsStatisticsQueryDlg::OnCommand(WPARAM wParam, LPARAM lParam)
{
    const UINT id = LOWORD(wParam);
    if ((id == IDC_STAT_BOTH || id == IDC_STAT_DEPT || id == IDC_STAT_TYPE) && HIWORD(wParam) == BN_CLICKED) {
        // The base handles the click first; then Take reads the new state, and m_nKind decides
        // about the level list. The list is disabled for statistics by department alone, where
        // asset type levels play no part.
        CMxQueryDialog::OnCommand(wParam, lParam);
        Take();
        GetDlgItem(IDC_STAT_LEVEL)->EnableWindow(m_nKind != 1);
        return TRUE;
    }
    return CMxQueryDialog::OnCommand(wParam, lParam);
}

void CAssetsStatisticsQueryDlg::OnOK()
{
    // The choices are read while the controls still exist; after the window closes the caller
    // reads the members.
    Take();
    CMxQueryDialog::OnOK();
}

// The list window of the auxiliary opening lines over the kind table:
// template 491 registered in code, the accounts of the kind in the combo,
// the grid head of the account's amount kind, the lines loaded from RegSub,
// the tool bar kept in step, print and preview of the grid, the window side
// of add, modify and delete, and the find over the grid's cells.
#include "AssBeginListDlg.h"

#include <cstdlib>
#include <map>
#include <memory>
#include <string>

#include "AssBeginRecDlg.h"
#include "AssBeginWrite.h"
#include "BaseCommands.h"
#include "Controls.h"
#include "DirectoryRows.h"
#include "GeneralDialog.h"
#include "GetData.h"
#include "MqCwDB.h"
#include "MqCwQuery.h"
#include "MxGridControl.h"
#include "MxLibrary.h"
#include "MxMessageBox.h"
#include "MxbaseGlobals.h"
#include "MxOnce.h"
#include "NeedBitmap.h"
#include "OpeningTrans.h"
#include "UiResource.h"
#include "MxMoney.h"

namespace mx::opening {

namespace {

constexpr UINT kBackground = 192;
constexpr SHORT kTypeText = 0, kTypeFloat = 3, kTypeCurrency = 8;
// The commands that need lines: delete, modify, find, preview, print.
const UINT kLineCommands[] = {ID_MXCMD_DELETE, ID_MXCMD_MODIFY, ID_MXCMD_FIND, ID_MXCMD_PREVIEW, ID_MXCMD_PRINT};

void RegisterTemplate()
{
    // The constructor calls this for each window; when FirstCall answers false the template is not
    // added again.
    if (!mx::FirstCall([] {}))
        return;
    using D = CAssBeginListDlg;
    DLGTEMPLATEDATA d;
    d.nID = D::IDD;
    d.cx = 400, d.cy = 255;
    d.lpszCaption = "";
    // The grid's place and size here are provisional. FitGridToHolder moves it into the frame of
    // IDC_HOLDER once the window exists.
    d.items = {
        DlgLText("科目名称", IDC_STATIC, 15, 56, 33, 8),
        DlgComboBox(D::IDC_ACCOUNT, 57, 54, 110, 79, CBS_DROPDOWNLIST | WS_VSCROLL | WS_TABSTOP),
        DlgGroupBox("", D::IDC_HOLDER, 6, 66, 387, 180),
        DlgControl("", D::IDC_GRID, MXGRID_CLSID, WS_BORDER | WS_VISIBLE, 93, 107, 105, 17),
        DlgLText("", D::IDC_BROWSE, 346, 49, 46, 12),
    };
    mx::ui::AddDialogTemplate(MX_THIS_MODULE(), d);
}

const char* Db() { return g_lpszMqZwDBName ? g_lpszMqZwDBName : ""; }

double FromCurrency(const CURRENCY& c) { return mx::CMoney::Of(c).ToDouble(); }

// The project item names of an account's lines (lines: the condition on
// RegSub that takes them), by item id, from its class table in one read;
// false when the account has no class table or the read fails.
bool ItemNames(LONG lCodeId, const CString& lines, std::map<LONG, CString>& names)
{
    // Emptied first, so that a failed read leaves no names of an earlier account behind.
    names.clear();
    CString cls;
    if (AssProjectClass(lCodeId, cls) != 1)
        return false;
    CMqCwRows rows;
    // The class text is part of the table name, so a class "3" reads ProjItems3. The sub-select
    // keeps the read to items that the listed lines use.
    if (!MqCwQueryRows(g_pDB,
                       "SELECT lId, FIELD1 FROM ProjItems" + cls + " WHERE lId IN (SELECT lItemId FROM RegSub WHERE " +
                           lines + ")",
                       rows))
        return false;
    // Rows with fewer than two cells are skipped, and emplace keeps the first name if an id comes
    // twice.
    for (const auto& r : rows)
        if (r.size() >= 2)
            names.emplace(std::atol(r[0].c_str()), r[1].c_str());
    return true;
}

// The date and the voucher number of each header the lines hang on, by tie
// id, in one read (a header that cannot be read leaves its lines' date and
// number empty).
struct CLineHead
{
    DATE dtBill;
    CString strNumber;
};
std::map<LONG, CLineHead> LineHeads(const CString& lines)
{
    std::map<LONG, CLineHead> heads;
    _RegMainInfo** rows = nullptr;
    LONG n = 0;
    if (g_pDB->RegMain_GetInfo(rows, n, "lTieId IN (SELECT lTieId FROM RegSub WHERE " + lines + ")") == 0 && rows)
        for (LONG i = 0; i < n; ++i)
            if (rows[i])
                heads.emplace(rows[i]->lTieId, CLineHead{rows[i]->dtBill, AssCertNoText(rows[i]->sSign, rows[i]->lRegId)});
    // The release follows the loop because the loop reads the date, category and number out of the
    // buffer. The map holds its own values, so it can be returned afterwards. The release also
    // runs when the read failed.
    g_pDB->RegMain_ReleaseAllBuffer();
    return heads;
}

// The wait of a load: the progress dialog, the capture and the wait cursor,
// ended on every way out.
class CLoadWait
{
public:
    explicit CLoadWait(CWnd* pWnd)
    {
        // pWnd stands in when no window has the focus.
        m_dlg.Begin(CWnd::GetFocus() ? CWnd::GetFocus() : pWnd, FALSE);
        m_dlg.SetTextGeneral("正在查询数据,请稍侯.....", 0);
        pWnd->SetCapture();
        ::SetCursor(::LoadCursor(nullptr, IDC_WAIT));
    }
    // Undoes the constructor's steps. LoadLines relies on this, as it can return from the middle
    // of its loop.
    ~CLoadWait()
    {
        m_dlg.End();
        ::SetCursor(::LoadCursor(nullptr, IDC_ARROW));
        ::ReleaseCapture();
    }
    // Copying is forbidden because the destructor of a second object would end the dialog and
    // release the capture once more.
    CLoadWait(const CLoadWait&) = delete;
    CLoadWait& operator=(const CLoadWait&) = delete;

private:
    CGeneralDialog m_dlg;
};

// A number criterion: the typed text's leading number.
double NumberOf(const CString& s) { return std::atof(s); }
// Compares with a tolerance, since the typed text and the cell reach double by different ways. 100
// matches 100.00004, while 100.0001 is already a different figure.
bool SameNumber(double a, double b)
{
    const double d = a - b;
    return d < 0.00005 && d > -0.00005;
}

}  // namespace

BEGIN_MESSAGE_MAP(CAssBeginListDlg, CMxResultDialog)
ON_COMMAND(ID_MXCMD_PRINT, OnMenuPrint)
ON_COMMAND(ID_MXCMD_PREVIEW, OnMenuPreview)
ON_COMMAND(ID_MXCMD_ADD, OnMenuInsert)
ON_COMMAND(ID_MXCMD_DELETE, OnMenuDelete)
ON_COMMAND(ID_MXCMD_MODIFY, OnMenuModify)
ON_COMMAND(ID_MXCMD_FIND, OnMenuFind)
ON_COMMAND(ID_MXCMD_HELP, OnMenuHelp)
ON_COMMAND(ID_MXCMD_EXIT, OnMenuExit)
ON_CBN_SELCHANGE(CAssBeginListDlg::IDC_ACCOUNT, OnSelchangeAccount)
ON_WM_CTLCOLOR()
END_MESSAGE_MAP()

BEGIN_EVENTSINK_MAP(CAssBeginListDlg, CMxResultDialog)
ON_EVENT(CAssBeginListDlg, CAssBeginListDlg::IDC_GRID, 4, OnDblClickGrid, VTS_I4 VTS_I4 VTS_I4)
ON_EVENT(CAssBeginListDlg, CAssBeginListDlg::IDC_GRID, 14, OnBeforePrintPage,
         VTS_I4 VTS_I4 VTS_I4 VTS_I4 VTS_I4 VTS_I4 VTS_I2)
END_EVENTSINK_MAP()

CAssBeginListDlg::CAssBeginListDlg(const CAssKindRow& kind, BOOL bEditable, CWnd* pParent)
    : CMxResultDialog(IDD, pParent), CProcess(this), m_kind(kind), m_bEditable(bEditable)
{
    // DoModal builds the window from IDD, so the template has to be registered by the time the
    // object is constructed.
    RegisterTemplate();
    if (m_kind.bBackground) {
        // Owned by this object and deleted in the destructor. It is loaded here, but prepared only
        // in OnInitDialog, when there is a window to prepare it for.
        m_pBkBitmap = new CNeedBitmap(nullptr);
        m_pBkBitmap->LoadBkGroundBitmap(kBackground);
    }
}

CAssBeginListDlg::~CAssBeginListDlg() { delete m_pBkBitmap; }

void CAssBeginListDlg::DoDataExchange(CDataExchange* pDX)
{
    CMxResultDialog::DoDataExchange(pDX);
    DDX_Control(pDX, IDC_ACCOUNT, m_comboAccount);
    DDX_Control(pDX, IDC_GRID, m_grid);
    // m_strAccount is the combo's text as of the last UpdateData(TRUE). Methods that use it
    // refresh it first, as the account's code is taken out of this text.
    DDX_CBString(pDX, IDC_ACCOUNT, m_strAccount);
    DDX_Text(pDX, IDC_BROWSE, m_strBrowse);
}

// Control and data go one way here: tool bar, shared head record and background first, then the
// accounts, then CheckAccount, which loads the lines of the selected account. The load needs the
// combo filled and the tool bar created, because it ends by switching the tool bar's buttons.
BOOL CAssBeginListDlg::OnInitDialog()
{
    CMxResultDialog::OnInitDialog();
    SetWindowText(m_kind.szCaption);
    ProcessInitDialog();
    const UINT bar[] = {ID_MXCMD_PRINT, ID_MXCMD_PREVIEW, 0, ID_MXCMD_ADD, ID_MXCMD_DELETE, ID_MXCMD_MODIFY,
                        ID_MXCMD_FIND, 0, ID_MXCMD_HELP, ID_MXCMD_EXIT};
    std::vector<CToolBarInfo> info;
    if (m_kind.bLeadingSeparator)
        info.push_back({0, 0});
    // A zero in the list is a separator: it gets neither a bitmap nor a command.
    for (UINT cmd : bar)
        info.push_back({cmd ? mx::ctrls::CommandBitmap(cmd) : 0, cmd});
    DrawAToolBar(info.data(), static_cast<int>(info.size()));
    // The shared head record is pointed at this window before CheckAccount runs, since
    // SetupGridHead hands the same record to SetGridHdr.
    if (g_lpHead) {
        g_lpHead->nHolderId = IDC_HOLDER;
        g_lpHead->pHolderDlg = this;
    }
    if (m_pBkBitmap)
        m_pBkBitmap->PerpareBkGroundBitmap(this);
    if (m_kind.bGridFootFocus)
        m_grid.SetOpFocus(FALSE);
    // The answer tells only whether the accounts could be read. It is 1 even when none of them
    // belongs to the kind, so the message below is not shown for an empty combo.
    const int read = FillAccountCombo(Db(), "bEnd <> 0 ORDER BY sCode", IDC_ACCOUNT);
    if (!read && m_kind.szNoAccounts) {
        MessageBox(m_kind.szNoAccounts, kTitle, MB_OK | MB_ICONINFORMATION);
        EndDialog(IDCANCEL);
        return FALSE;
    }
    m_nCurSel = m_comboAccount.GetCurSel();
    CheckAccount();
    if (CWnd* w = GetDlgItem(IDC_BROWSE))
        w->ShowWindow(m_bEditable ? SW_HIDE : SW_SHOW);
    return TRUE;
}

// Offers the accounts whose object letters equal the kind's book and selects the one given by
// m_strInitCode. Returns 0 when the database cannot be selected or the read fails, and then leaves
// the combo untouched.
int CAssBeginListDlg::FillAccountCombo(const char* db, const char* where, UINT)
{
    if (!g_pDB || !g_pDB->DBSelect(db))
        return 0;
    char** cells = nullptr;
    LONG rows = 0;
    if (g_pDB->Code_GetInfo(cells, rows, where) != 0 || !cells) {
        g_pDB->Code_ReleaseAllBuffer();
        return 0;
    }
    m_comboAccount.ClearCombox(TRUE);
    m_comboAccount.InitInfoParam(0, 2, 1, 4);
    // The cells come as one flat array with 22 to a row, so row 2 starts at cell 44. Cell 1 is the
    // code compared with m_strInitCode and cell 8 holds the letters tested by AssOffers.
    constexpr int kCols = 22;
    int chosen = -1, count = 0;
    for (LONG r = 0; r < rows; ++r) {
        char** row = cells + r * kCols;
        if (!AssOffers(m_kind, row[8] ? row[8] : ""))
            continue;
        // The position counts offered accounts, not rows read: if rows 0 and 1 are not offered and
        // row 2 has the wanted code, chosen is 0. The first match is kept.
        if (chosen < 0 && row[1] && m_strInitCode == row[1])
            chosen = count;
        ++count;
        m_comboAccount.AppendItem(row);
    }
    // When the wanted code is not among the offered accounts, the first one is selected.
    m_comboAccount.SetCurSel(chosen >= 0 ? chosen : 0);
    g_pDB->Code_ReleaseAllBuffer();
    return 1;
}

// Searches the head now in use, so the answer changes with the account's amount kind. It gives -1
// until SetupGridHead has filled m_cols, and for a role that the kind lacks.
int CAssBeginListDlg::ColumnOf(EAssCol col) const
{
    for (size_t i = 0; i < m_cols.size(); ++i)
        if (m_cols[i].col == col)
            return static_cast<int>(i);
    return -1;
}

// Reads the selected account anew, derives its amount kind and rebuilds m_cols and the four kept
// column numbers from it. On FALSE these keep their former values, so LoadLines stops there.
BOOL CAssBeginListDlg::SetupGridHead()
{
    CString code;
    CGetData::GetCode_Include(m_strAccount, code);
    if (code.IsEmpty() || !SelectAccountSet())
        return FALSE;
    CString where;
    where.Format("sCode = %s", CMqCwDB::SQLQuote(code).GetString());
    _CodeInfo** rows = nullptr;
    LONG n = 0;
    if (g_pDB->Code_GetInfo(rows, n, where) != 0 || !rows || n < 1) {
        g_pDB->Code_ReleaseAllBuffer();
        return FALSE;
    }
    // Both fields are read before the buffer that holds the row is released.
    m_nAmountKind = AssAmountKind(rows[0]->sMeasure, rows[0]->bExchange != 0);
    g_pDB->Code_ReleaseAllBuffer();
    m_cols = AssGridColumns(m_kind, m_nAmountKind);
    // Each of these is -1 when the current head lacks the column; code that writes to them tests
    // for that first.
    m_nQtyCol = ColumnOf(EAssCol::Quantity);
    m_nFgnCol = ColumnOf(EAssCol::Foreign);
    m_nSalesmanCol = ColumnOf(EAssCol::Salesman);
    m_nBillCol = ColumnOf(EAssCol::Bill);
    std::vector<int> widths;
    std::vector<char*> titles;
    for (const CAssHeadCol& c : m_cols) {
        widths.push_back(c.width);
        titles.push_back(const_cast<char*>(c.title));
    }
    _HeadInfo own{};
    // When there is no shared head record, a zeroed local one carries the columns to the grid.
    _HeadInfo* head = g_lpHead ? g_lpHead : &own;
    head->nColCount = static_cast<int>(m_cols.size());
    head->pnColWidth = widths.data();
    head->ppszColTitle = titles.data();
    SetGridHdr(&m_grid, head);
    FitGridToHolder();
    return TRUE;
}

void CAssBeginListDlg::FitGridToHolder()
{
    CWnd* holder = GetDlgItem(IDC_HOLDER);
    // This is also called for WM_WINDOWPOSCHANGED, which can reach the dialog before its controls
    // have been created.
    if (!holder || !m_grid.GetSafeHwnd())
        return;
    // Inside the group box's frame, by the margins the head's placement uses.
    CRect rc;
    holder->GetWindowRect(&rc);
    ScreenToClient(&rc);
    // A frame at (10,100)-(400,300) in client coordinates leaves the grid (13,108)-(396,297). The
    // larger top margin keeps it below the frame's upper edge.
    rc.left += 3, rc.top += 8, rc.right -= 4, rc.bottom -= 3;
    CRect now;
    m_grid.GetWindowRect(&now);
    ScreenToClient(&now);
    // Moving only on a real difference avoids needless repainting, as the position message arrives
    // often.
    if (now != rc)
        m_grid.MoveWindow(&rc);
}

void CAssBeginListDlg::SetupColumnTypes()
{
    // Quantities show the account set's quantity places.
    int qtyPlaces = 5, pricePlaces = 5;
    // Only the quantity places are used here; the price places are fetched because the call
    // returns both. The initial 5 stands if the call leaves a value unset.
    CGetData::GetScalAndPrice(qtyPlaces, pricePlaces);
    for (size_t i = 0; i < m_cols.size(); ++i) {
        SHORT type = kTypeText;
        // The type follows the column's role and not its number, because the added columns shift
        // the ones behind them.
        if (m_cols[i].col == EAssCol::Money || m_cols[i].col == EAssCol::Foreign)
            type = kTypeCurrency;
        else if (m_cols[i].col == EAssCol::Quantity)
            type = kTypeFloat;
        m_grid.SetFieldType(static_cast<LONG>(i), type);
        if (m_cols[i].col == EAssCol::Quantity)
            m_grid.SetFieldFloatPrecision(static_cast<LONG>(i), static_cast<SHORT>(qtyPlaces));
    }
}

// Selects the account at m_nCurSel and loads its lines. Returns 0, without touching the grid, for
// an index outside the combo, a text without a code or a code that has no id.
int CAssBeginListDlg::CheckAccount()
{
    // Covers the combo without any offered account, where the current selection is -1.
    if (m_nCurSel < 0 || m_nCurSel >= m_comboAccount.GetCount())
        return 0;
    CString text, code;
    m_comboAccount.GetLBText(m_nCurSel, text);
    CGetData::GetCode_Include(text, code);
    LONG lCodeId = 0;
    if (code.IsEmpty() || !CGetData::GetCodeId_new(Db(), code, lCodeId))
        return 0;
    // Must precede LoadLines, which takes the account from the combo's text and not from
    // m_nCurSel. Setting the selection from code sends no CBN_SELCHANGE, so this does not come
    // back through OnSelchangeAccount.
    m_comboAccount.SetCurSel(m_nCurSel);
    LoadLines();
    return 1;
}

// Rebuilds the head for the selected account, reads the lines, their headers and item names in
// bulk, then fills the grid row by row. Grid row i and m_arrLineId[i] describe the same line
// afterwards; modify and delete depend on that.
void CAssBeginListDlg::LoadLines()
{
    UpdateData(TRUE);
    m_grid.Operate(0);
    // The head comes first, since the column types and all ColumnOf answers below are taken from
    // the m_cols it sets.
    if (!SetupGridHead())
        return;
    SetupColumnTypes();
    m_grid.SetReadOnly(TRUE);
    if (!SelectAccountSet())
        return;
    CLoadWait wait(this);
    const CDirectoryRows directories;  // the names of the lines, each directory read once
    CString code;
    CGetData::GetCode_Include(m_strAccount, code);
    LONG lCodeId = 0;
    if (code.IsEmpty() || !CGetData::GetCodeId_new(Db(), code, lCodeId))
        return;
    CString lineWhere;
    // For account id 12 the department kind gives "lCodeId=12 AND lDeptId <> 0 AND bBegin<>0".
    // This form without ORDER BY is kept apart because LineHeads and ItemNames put it inside a
    // sub-select.
    lineWhere.Format(m_kind.szLinesWhere, static_cast<int>(lCodeId));
    const CString where = lineWhere + " ORDER BY lId";  // the lines in the order they were entered, on every engine
    m_arrLineId.clear();
    _RegSubInfo** rows = nullptr;
    LONG n = 0;
    std::vector<_RegSubInfo> lines;
    // The records are copied out, so that the RegSub buffer can be released before the reads of
    // headers and items begin.
    if (SelectAccountSet() && g_pDB->RegSub_GetInfo(rows, n, where) == 0 && rows)
        for (LONG i = 0; i < n; ++i)
            lines.push_back(*rows[i]);
    g_pDB->RegSub_ReleaseAllBuffer();
    // The lines' headers and item names are read once for the list, not once a line.
    std::map<LONG, CLineHead> heads;
    std::map<LONG, CString> items;
    bool itemsRead = false;
    if (!lines.empty() && SelectAccountSet()) {
        heads = LineHeads(lineWhere);
        // Only kinds with an item column need the names; for the others itemsRead stays false and
        // is not looked at.
        if (ColumnOf(EAssCol::Item) >= 0)
            itemsRead = ItemNames(lCodeId, lineWhere, items);
    }
    for (size_t i = 0; i < lines.size(); ++i) {
        const _RegSubInfo& line = lines[i];
        const LONG r = static_cast<LONG>(i);
        // The grid grows with each line instead of being sized up front. If the second of three
        // lines stops the load, two rows are shown and no blank third one.
        m_grid.SetRowCount(r + 1);
        const auto head = heads.find(line.lTieId);
        if (head != heads.end()) {
            const CString date = COleDateTime(head->second.dtBill).Format("%Y-%m-%d");
            // This is day zero of the OLE date, so a header without a date leaves the cell empty.
            if (date != "1899-12-30")
                m_grid.SetCellText(r, ColumnOf(EAssCol::Date), date);
            m_grid.SetCellText(r, ColumnOf(EAssCol::CertNo), head->second.strNumber);
        }
        m_grid.SetCellText(r, ColumnOf(EAssCol::Digest), line.sDigest);
        // Stored before the item check, which can return: a row already in the grid thus has its
        // id even when the load stops at it.
        m_arrLineId.push_back(static_cast<UINT>(line.lId));
        CString name;
        if (ColumnOf(EAssCol::Dept) >= 0 && CGetData::GetDeptName(Db(), line.lDeptId, name))
            m_grid.SetCellText(r, ColumnOf(EAssCol::Dept), name);
        // The same variable serves the next lookup, and emptying it keeps one directory's name out
        // of another's column.
        name.Empty();
        if (ColumnOf(EAssCol::Person) >= 0 && CGetData::GetPersonName(Db(), line.lPersonId, name))
            m_grid.SetCellText(r, ColumnOf(EAssCol::Person), name);
        name.Empty();
        if (ColumnOf(EAssCol::Unit) >= 0 && CGetData::GetUnitName(Db(), line.lEnterId, name))
            m_grid.SetCellText(r, ColumnOf(EAssCol::Unit), name);
        if (m_nSalesmanCol >= 0)
            m_grid.SetCellText(r, m_nSalesmanCol, line.sName);
        if (m_nBillCol >= 0)
            m_grid.SetCellText(r, m_nBillCol, line.sBill);
        if (ColumnOf(EAssCol::Item) >= 0) {
            const auto item = items.find(line.lItemId);
            if (!itemsRead || item == items.end()) {
                // An item that cannot be resolved stops the load at this line.
                if (m_kind.szItemUnresolved)
                    MessageBox(m_kind.szItemUnresolved, kTitle, MB_OK | MB_ICONINFORMATION);
                return;
            }
            m_grid.SetCellText(r, ColumnOf(EAssCol::Item), item->second);
        }
        m_grid.SetCellNumber(r, ColumnOf(EAssCol::Money), FromCurrency(line.mMoney));
        m_grid.SetCellText(r, ColumnOf(EAssCol::Direct), line.bDirect ? "借" : "贷");
        // Zero quantities and zero foreign amounts leave their cells blank, whereas the money
        // column is written even when it is zero.
        if (m_nQtyCol >= 0 && line.dAmount != 0)
            m_grid.SetCellNumber(r, m_nQtyCol, line.dAmount);
        if (m_nFgnCol >= 0 && line.mForeign.int64 != 0)
            m_grid.SetCellNumber(r, m_nFgnCol, FromCurrency(line.mForeign));
    }
    SetToolBarState(!lines.empty());
    // Has to follow SetToolBarState, which sets m_strBrowse; this call puts that text into the
    // label.
    UpdateData(FALSE);
}

// Switches the five line commands together and does not look at m_bEditable. It is called only
// after a successful write: with TRUE once a line has been stored, with FALSE when the last row is
// deleted.
void CAssBeginListDlg::EnableCommands(BOOL bEnable)
{
    if (!m_pToolBar || !m_pToolBar->GetSafeHwnd())
        return;
    for (UINT cmd : kLineCommands)
        m_pToolBar->SendMessage(TB_ENABLEBUTTON, cmd, MAKELPARAM(bEnable, 0));
}

// Unlike EnableCommands this respects the read-only mode, in which add, delete and modify are off
// whether or not there are lines. Find, preview and print depend only on there being lines.
void CAssBeginListDlg::SetToolBarState(bool bLines)
{
    if (!m_pToolBar || !m_pToolBar->GetSafeHwnd())
        return;
    auto enable = [this](UINT cmd, bool on) { m_pToolBar->SendMessage(TB_ENABLEBUTTON, cmd, MAKELPARAM(on ? TRUE : FALSE, 0)); };
    if (m_bEditable) {
        m_strBrowse.Empty();
        if (CWnd* w = GetDlgItem(IDC_BROWSE))
            w->ShowWindow(SW_HIDE);
        if (!bLines)
            m_grid.SetFocusToCell(0, 0);
        // Add is not switched in this branch, as it needs no existing line.
        enable(ID_MXCMD_DELETE, bLines);
        enable(ID_MXCMD_MODIFY, bLines);
    } else {
        m_strBrowse = "浏览、只读";
        enable(ID_MXCMD_DELETE, false);
        enable(ID_MXCMD_MODIFY, false);
        enable(ID_MXCMD_ADD, false);
    }
    enable(ID_MXCMD_FIND, bLines);
    enable(ID_MXCMD_PREVIEW, bLines);
    enable(ID_MXCMD_PRINT, bLines);
}

LRESULT CAssBeginListDlg::WindowProc(UINT message, WPARAM wParam, LPARAM lParam)
{
    // A true answer means that the message has been dealt with, and neither the close nor the
    // resize handling below sees it.
    if (ProcessWindowProc(message, wParam, lParam))
        return 0;
    // The result has to be set here: the dialog's default handling of WM_CLOSE goes to OnCancel,
    // which does nothing in this class.
    if (message == WM_CLOSE)
        EndDialog(m_kind.bExitAsOk ? IDOK : IDCANCEL);
    // The base class runs before the fitting below, so the group box already has its new size when
    // the grid is measured against it.
    const LRESULT r = CMxResultDialog::WindowProc(message, wParam, lParam);
    // A new size reaches the group box through the size message sent from
    // here; the grid (a control the stretch leaves alone) follows it.
    if (message == WM_WINDOWPOSCHANGED)
        FitGridToHolder();
    return r;
}

// Enter arrives here through IDOK. For a kind whose bEnterCloses is false only the controls are
// read and the window stays open.
void CAssBeginListDlg::OnOK()
{
    UpdateData(TRUE);
    if (m_kind.bEnterCloses)
        EndDialog(IDOK);
}

// Left empty so that Esc does not close the window. The ways out are the exit command, WM_CLOSE
// and, where the kind allows it, Enter.
void CAssBeginListDlg::OnCancel() {}

void CAssBeginListDlg::OnMenuExit()
{
    UpdateData(TRUE);
    EndDialog(m_kind.bExitAsOk ? IDOK : IDCANCEL);
}

void CAssBeginListDlg::OnMenuHelp() { SendMessage(WM_COMMAND, ID_HELP); }

void CAssBeginListDlg::OnSelchangeAccount()
{
    UpdateData(TRUE);
    // CheckAccount works from m_nCurSel, so the new selection has to be stored before it is
    // called.
    m_nCurSel = m_comboAccount.GetCurSel();
    CheckAccount();
}

void CAssBeginListDlg::OnDblClickGrid(LONG, LONG, LONG)
{
    // A double click does not pass through the tool bar, so its disabled modify button would not
    // stop it; the read-only mode is tested here instead.
    if (m_bEditable)
        OnMenuModify();
}

void CAssBeginListDlg::OnBeforePrintPage(LONG, LONG, LONG, LONG, LONG, LONG, SHORT)
{
    CMxGridControl::BeforePrintGrid(&m_grid);
}

HBRUSH CAssBeginListDlg::OnCtlColor(CDC* pDC, CWnd* pWnd, UINT nCtlColor)
{
    HBRUSH brush = ProcessCtlColor(pDC, pWnd, nCtlColor, nullptr);
    // The red is set after ProcessCtlColor, so a text colour chosen there does not replace it for
    // this label.
    if (pWnd && pWnd->GetDlgCtrlID() == IDC_BROWSE && pDC)
        pDC->SetTextColor(RGB(255, 0, 0));
    return brush;
}

void CAssBeginListDlg::Print(int nPreview)
{
    UpdateData(TRUE);
    // The print date is the local business day, not the UTC one.
    CString subtitle;
    subtitle.Format("打印日期:%s", COleDateTime::GetCurrentTime().Format("%Y.%m.%d").GetString());
    CString account, topLeft;
    const int sel = m_comboAccount.GetCurSel();
    // Without a selection the account text stays empty and the page shows only the label "科目:".
    if (sel >= 0)
        m_comboAccount.GetLBText(sel, account);
    topLeft.Format("科目:%s", account.GetString());
    CMxGridControl::PrintOrPreview(&m_grid, m_kind.szCaption, subtitle, topLeft, "", nPreview);
}

void CAssBeginListDlg::OnMenuPrint() { Print(0); }
void CAssBeginListDlg::OnMenuPreview() { Print(1); }

// Shared end of a failed add, modify or delete. An empty message shows no box, and a rolled-back
// write reloads the list so that the grid agrees with the stored lines again.
void CAssBeginListDlg::ReportFailure(const CAssWriteResult& result)
{
    if (!result.strMessage.IsEmpty())
        MessageBox(result.strMessage, kTitle, MB_OK | MB_ICONINFORMATION);
    if (result.bRolledBack)
        LoadLines();
}

// Puts a written line into the grid without a reload. Names, digest and date come from the form,
// while voucher number, direction and figures come from the records returned by the write, because
// these may differ from what was typed.
void CAssBeginListDlg::ShowStoredLine(LONG nRow, const CAssWriteResult& result, const CAssLineForm& form, bool bNew)
{
    const _RegSubInfo& line = result.line;
    m_grid.SetCellText(nRow, ColumnOf(EAssCol::Date), form.m_strDate);
    m_grid.SetCellText(nRow, ColumnOf(EAssCol::CertNo), AssCertNoText(result.head.sSign, result.head.lRegId));
    const std::pair<EAssCol, const CString*> names[] = {{EAssCol::Dept, &form.m_strDept},
                                                        {EAssCol::Item, &form.m_strItem},
                                                        {EAssCol::Person, &form.m_strPerson},
                                                        {EAssCol::Unit, &form.m_strUnit},
                                                        {EAssCol::Digest, &form.m_strDigest}};
    // The kinds have different columns, so each name is written only where the current head has a
    // place for it.
    for (const auto& [col, text] : names)
        if (ColumnOf(col) >= 0)
            m_grid.SetCellText(nRow, ColumnOf(col), *text);
    m_grid.SetCellText(nRow, ColumnOf(EAssCol::Direct), line.bDirect ? "借" : "贷");
    m_grid.SetCellNumber(nRow, ColumnOf(EAssCol::Money), FromCurrency(line.mMoney));
    // The id goes to the end of the array, so for a new line nRow must be the last grid row;
    // OnMenuInsert sees to that.
    if (bNew)
        m_arrLineId.push_back(static_cast<UINT>(line.lId));
    if (m_nFgnCol >= 0 && line.mForeign.int64 != 0)
        m_grid.SetCellNumber(nRow, m_nFgnCol, FromCurrency(line.mForeign));
    if (m_nQtyCol >= 0 && line.dAmount != 0)
        m_grid.SetCellNumber(nRow, m_nQtyCol, line.dAmount);
    if (m_nSalesmanCol >= 0 && !form.m_strSalesman.IsEmpty())
        m_grid.SetCellText(nRow, m_nSalesmanCol, line.sName);
    if (m_nBillCol >= 0 && !form.m_strBill.IsEmpty())
        m_grid.SetCellText(nRow, m_nBillCol, line.sBill);
}

// The record dialog only collects the entries, AssAddLine does the writing, and the grid changes
// only after that has succeeded.
void CAssBeginListDlg::OnMenuInsert()
{
    UpdateData(TRUE);
    CAssBeginRecDlg dlg(m_kind, m_nAmountKind, m_strAccount, EAssRecMode::Add, 0, this);
    // Both conditions are needed: the dialog must have ended with OK and its entries must have
    // been accepted as valid.
    if (dlg.DoModal() != IDOK || dlg.m_bInvalid)
        return;
    const CAssWriteResult result = AssAddLine(m_kind, m_strAccount, m_nAmountKind, dlg.Form());
    if (!result.bOk) {
        ReportFailure(result);
        return;
    }
    EnableCommands(TRUE);
    // With three rows present the new line gets index 3 and the count becomes 4, which matches the
    // id that ShowStoredLine appends.
    const LONG r = m_grid.GetRowCount();
    m_grid.InsertRow(r, 1);
    m_grid.SetRowCount(r + 1);
    ShowStoredLine(r, result, dlg.Form(), true);
}

void CAssBeginListDlg::OnMenuModify()
{
    const LONG row = m_grid.GetCurrentRow();
    // The row is tested against the id array as well as the grid, since a grid row without a
    // stored id could not be tied to a line in RegSub.
    if (row < 0 || row >= m_grid.GetRowCount() || static_cast<size_t>(row) >= m_arrLineId.size()) {
        MessageBox("请先选择要修改的行!", kTitle, MB_OK | MB_ICONINFORMATION);
        return;
    }
    UpdateData(TRUE);
    const LONG lLineId = static_cast<LONG>(m_arrLineId[static_cast<size_t>(row)]);
    CAssBeginRecDlg dlg(m_kind, m_nAmountKind, m_strAccount, EAssRecMode::Modify, lLineId, this);
    if (dlg.DoModal() != IDOK || dlg.m_bInvalid)
        return;
    const CAssWriteResult result = AssModifyLine(m_kind, lLineId, m_nAmountKind, dlg.Form());
    if (!result.bOk) {
        ReportFailure(result);
        return;
    }
    EnableCommands(TRUE);
    // The row is overwritten in place and false is passed, because its id is already in
    // m_arrLineId.
    ShowStoredLine(row, result, dlg.Form(), false);
}

void CAssBeginListDlg::OnMenuDelete()
{
    const LONG row = m_grid.GetCurrentRow();
    if (row < 0 || row >= m_grid.GetRowCount() || static_cast<size_t>(row) >= m_arrLineId.size()) {
        MessageBox("请先选中要删除的行", kTitle, MB_OK | MB_ICONINFORMATION);
        return;
    }
    if (MessageBox("确定删除吗?", kTitle, MB_OKCANCEL | MB_ICONINFORMATION) != IDOK)
        return;
    const CAssWriteResult result = AssDeleteLine(m_kind, static_cast<LONG>(m_arrLineId[static_cast<size_t>(row)]));
    if (!result.bOk) {
        ReportFailure(result);
        return;
    }
    m_grid.DeleteRow(row, 1);
    // The id goes together with its grid row. With ids 11, 12 and 13, deleting row 1 leaves 11 and
    // 13, and row 1 then stands for 13 in both places.
    m_arrLineId.erase(m_arrLineId.begin() + row);
    if (m_grid.GetRowCount() <= 0)
        EnableCommands(FALSE);
}

// Searches the cells of the loaded grid and not the database. All criteria filled in must hold
// together, and the scan starts at the first row, so the first matching line becomes current.
void CAssBeginListDlg::OnMenuFind()
{
    CAssBeginRecDlg dlg(m_kind, m_nAmountKind, m_strAccount, EAssRecMode::Find, 0, this);
    if (dlg.DoModal() != IDOK)
        return;
    const CAssLineForm& f = dlg.Form();
    const LONG n = m_grid.GetRowCount();
    if (n > 0) {
        // The text is held by reference, so these lists are valid only while dlg and its form
        // exist.
        struct CText
        {
            EAssCol col;
            const CString& text;
        };
        const CText texts[] = {{EAssCol::Date, f.m_strDate}, {EAssCol::Digest, f.m_strDigest}, {EAssCol::Dept, f.m_strDept}, {EAssCol::Item, f.m_strItem}, {EAssCol::Person, f.m_strPerson}, {EAssCol::Unit, f.m_strUnit}, {EAssCol::Salesman, f.m_strSalesman}, {EAssCol::Bill, f.m_strBill}};
        const CText numbers[] = {{EAssCol::Money, f.m_strMoney}, {EAssCol::Foreign, f.m_strForeign}, {EAssCol::Quantity, f.m_strQuantity}};
        // The voucher text as the list shows it.
        CString certNo;
        const bool byCert = !f.m_strCertNo.IsEmpty() || !f.m_strSign.IsEmpty();
        if (byCert) {
            // A category given with a bracket is reduced to its code first, because the list shows
            // the category in its short form.
            CString code = f.m_strSign;
            if (f.m_strSign.Find('(') >= 0)
                CGetData::GetCode_Include(f.m_strSign, code);
            const LONG number = f.m_strCertNo.IsEmpty() ? 0 : std::atol(f.m_strCertNo);
            // Category "记" with number 7 gives "记-0007", the number alone "0007", the category
            // alone "记". The result is compared with the whole cell, as AssCertNoText writes it.
            if (!f.m_strCertNo.IsEmpty() && !f.m_strSign.IsEmpty())
                certNo.Format("%s-%04d", code.GetString(), static_cast<int>(number));
            else if (!f.m_strCertNo.IsEmpty())
                certNo.Format("%04d", static_cast<int>(number));
            else
                certNo = code;
        }
        // Direction: -1 none; the person kind chooses by its list's text.
        int direct = f.m_nDirect;
        if (AssRecTemplate(m_kind).bDirectList)
            direct = f.m_strDirect == "借" ? 0 : f.m_strDirect == "贷" ? 1
                                                                       : -1;
        // With no criterion at all the command ends quietly, without moving the selection or
        // showing the message.
        bool any = byCert || direct == 0 || direct == 1;
        for (const CText& c : texts)
            any = any || !c.text.IsEmpty();
        for (const CText& c : numbers)
            any = any || !c.text.IsEmpty();
        if (!any)
            return;
        for (LONG r = 0; r < n; ++r) {
            bool match = true;
            // Text criteria need the whole cell to be equal; empty ones are passed over. Once
            // match is false the remaining tests are skipped.
            for (const CText& c : texts)
                if (match && !c.text.IsEmpty())
                    match = m_grid.GetCellText(r, ColumnOf(c.col)) == c.text;
            for (const CText& c : numbers)
                if (match && !c.text.IsEmpty()) {
                    const int col = ColumnOf(c.col);
                    // A column missing from the current head counts as 0, so a typed foreign
                    // amount of 5 matches no row of an account without foreign currency.
                    const double cell = col >= 0 ? m_grid.GetCellNumber(r, col) : 0.0;
                    match = SameNumber(NumberOf(c.text), cell);
                }
            if (match && byCert)
                match = m_grid.GetCellText(r, ColumnOf(EAssCol::CertNo)) == certNo;
            // A row is rejected only if it shows the opposite side: looking for 借 rejects rows
            // with 贷, and a row without direction text would pass.
            if (match && direct >= 0)
                match = m_grid.GetCellText(r, ColumnOf(EAssCol::Direct)) != (direct == 0 ? "贷" : "借");
            if (match) {
                m_grid.SetCurrentRow(r);
                m_grid.SetCurrentColumn(1);
                return;
            }
        }
    }
    // Reached when the grid is empty or no row met all criteria, since a match returns from inside
    // the loop.
    m_grid.SetCurrentColumn(0);
    MessageBox("没有符合条件的数据!", kTitle, MB_OK | MB_ICONINFORMATION);
}

namespace {
// Gives the seven window classes one common signature, so that they fit into a table of function
// pointers.
template <class T>
INT_PTR RunList(BOOL bEditable, const CString& strInitCode)
{
    T dlg(bEditable, nullptr);
    // Has to be set before DoModal, because FillAccountCombo reads it while the window is being
    // initialised.
    dlg.m_strInitCode = strInitCode;
    return dlg.DoModal();
}
using ListRunner = INT_PTR (*)(BOOL, const CString&);
// In the order of EAssKind.
const ListRunner kRunners[kAssKindCount] = {&RunList<CBranchBeginDlg>, &RunList<CBranchProjBeginDlg>,
                                            &RunList<CProjectBeginDlg>, &RunList<CPersonBeginDlg>,
                                            &RunList<CUnitBranchBeginDlg>, &RunList<CUnitProjBeginDlg>,
                                            &RunList<CUnitBeginDlg>};
}  // namespace

INT_PTR RunAssBeginList(EAssKind kind, BOOL bEditable, const CString& strInitCode)
{
    // The enum value is used as an index without a check, so kRunners must keep the order of
    // EAssKind, just as the kind table does.
    return kRunners[static_cast<size_t>(kind)](bEditable, strInitCode);
}

}  // namespace mx::opening

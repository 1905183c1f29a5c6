// The sales-cost transfer setup and its list (see DefineCostingDlg.h).
#include "DefineCostingDlg.h"

#include <cstdlib>

#include "AuxKinds.h"
#include "GetData.h"
#include "ListPrint.h"
#include "MqCwDB.h"
#include "MxLibrary.h"
#include "MxMessageBox.h"
#include "MxbaseGlobals.h"
#include "MxOnce.h"
#include "NumberFormat.h"
#include "ObjectReferenceDlg.h"
#include "SheetControl.h"
#include "TermDealQuery.h"
#include "TermDealSheet.h"
#include "TermDealWindows.h"
#include "TransferStore.h"
#include "UiResource.h"

using namespace mx::termdeal;

namespace {

void RegisterTemplates()
{
    // Both dialogs' constructors come here, and the first of them registers both templates, so the
    // list can open without the setup dialog having run.
    if (!mx::FirstCall([] {}))
        return;
    using D = CTDefineCostingDlg;
    DLGTEMPLATEDATA d;
    d.nID = D::IDD;
    d.dwStyle |= DS_CENTER;
    d.cx = 220;
    d.cy = 100;
    d.lpszCaption = "销售成本结转设置";
    d.items = {
        DlgLText("库存商品科目", IDC_STATIC, 10, 12, 60, 10),
        DlgEditText(D::IDC_STOCK, 74, 10, 100, 12, ES_AUTOHSCROLL),
        DlgPushButton("VIEW", D::IDC_PICK_STOCK, 178, 10, 30, 12),
        DlgLText("商品销售收入科目", IDC_STATIC, 10, 30, 64, 10),
        DlgEditText(D::IDC_INCOME, 74, 28, 100, 12, ES_AUTOHSCROLL),
        DlgPushButton("VIEW", D::IDC_PICK_INCOME, 178, 28, 30, 12),
        DlgLText("商品销售成本科目", IDC_STATIC, 10, 48, 64, 10),
        DlgEditText(D::IDC_COST, 74, 46, 100, 12, ES_AUTOHSCROLL),
        DlgPushButton("VIEW", D::IDC_PICK_COST, 178, 46, 30, 12),
        DlgDefPushButton("确定", IDOK, 104, 76, 50, 14),
        DlgPushButton("取消", IDCANCEL, 160, 76, 50, 14),
    };
    mx::ui::AddDialogTemplate(MX_THIS_MODULE(), d);

    using L = CTCostingListDlg;
    DLGTEMPLATEDATA l;
    l.nID = L::IDD;
    l.dwStyle |= DS_CENTER;
    l.cx = 420;
    l.cy = 220;
    l.lpszCaption = "销售成本结转设置";
    l.items = {DlgGroupBox("", L::IDC_HOLDER, 4, 30, 412, 186),
               DlgControl("", L::IDC_SHEET, SHEET_CLSID_TABLE, WS_TABSTOP | WS_VISIBLE, 7, 38, 405, 174)};
    mx::ui::AddDialogTemplate(MX_THIS_MODULE(), l);
}

void Inform(const char* text) { AfxMessageBox(text, MB_OK | MB_ICONINFORMATION, 0); }

// An account of the chart by its code: lId, bEnd, sMeasure, sAssBook, byTrans.
bool Account(const CString& code, CQueryRows& out)
{
    // True means that the query ran, not that the account exists: an unknown code gives true with
    // no rows, and Check tests that apart.
    return QueryRows("SELECT lId, bEnd, sMeasure, sAssBook, byTrans, sCode FROM Code WHERE sCode = " +
                         CMqCwDB::SQLQuote(code),
                     out);
}
// The detail accounts below a code, in code order, with the same columns.
bool Leaves(const CString& code, CQueryRows& out)
{
    // The prefix match would also find the account itself, so it is taken out by name. No rows
    // counts as a failure, so a caller that gets true has at least one account.
    return QueryRows("SELECT lId, bEnd, sMeasure, sAssBook, byTrans, sCode FROM Code WHERE bEnd <> 0 AND sCode LIKE " +
                         CMqCwDB::SQLLikePrefix(code) + " AND sCode <> " + CMqCwDB::SQLQuote(code) +
                         " ORDER BY sCode",
                     out) &&
           !out.empty();
}
// Whether the account keeps a person, unit, department or project book.
bool HasAux(const CString& assBook)
{
    // Only these four kinds count; an account whose books are all of other kinds passes.
    constexpr CAuxKindSet kObjects{EAuxKind::Person, EAuxKind::Unit, EAuxKind::Dept, EAuxKind::Project};
    return !(AuxKindsOf(assBook) & kObjects).Empty();
}
// Values 2, 3 and 4, the marks this dialog reads and sets itself, are not matched, so a setup
// already stored can be confirmed again.
bool OtherMark(const CString& byTrans) { return byTrans.FindOneOf("15") >= 0; }

// The detail accounts below f and g pair by the code below each.
bool SameStructure(const CString& f, const CString& g)
{
    CQueryRows a, b;
    if (!Leaves(f, a) || !Leaves(g, b))
        return false;
    // The sizes are compared first, which keeps the loop inside both lists. The pairing by
    // position relies on Leaves returning code order.
    bool same = a.size() == b.size();
    // Compares what is left after each parent's code: under 1243 and 5101, "124301" and "510101"
    // both leave "01" and match, while "510102" in that place would not.
    for (size_t i = 0; same && i < a.size(); ++i)
        same = a[i][5].Mid(f.GetLength()) == b[i][5].Mid(g.GetLength());
    // Only a real difference is announced here; when Leaves fails, the method has already returned
    // without a message.
    if (!same) {
        CString text;
        text.Format("科目%s和%s不同构", f.GetString(), g.GetString());
        Inform(text);
    }
    return same;
}

}  // namespace

// ---- the setup -----------------------------------------------------------------------

BEGIN_MESSAGE_MAP(CTDefineCostingDlg, CMxQueryDialog)
ON_CONTROL_RANGE(BN_CLICKED, CTDefineCostingDlg::IDC_PICK_COST, CTDefineCostingDlg::IDC_PICK_COST, OnPick)
ON_CONTROL_RANGE(BN_CLICKED, CTDefineCostingDlg::IDC_PICK_STOCK, CTDefineCostingDlg::IDC_PICK_STOCK, OnPick)
ON_CONTROL_RANGE(BN_CLICKED, CTDefineCostingDlg::IDC_PICK_INCOME, CTDefineCostingDlg::IDC_PICK_INCOME, OnPick)
END_MESSAGE_MAP()

CTDefineCostingDlg::CTDefineCostingDlg(CWnd* pParent) : CMxQueryDialog(IDD, pParent) { RegisterTemplates(); }

void CTDefineCostingDlg::DoDataExchange(CDataExchange* pDX)
{
    CMxQueryDialog::DoDataExchange(pDX);
    DDX_Text(pDX, IDC_STOCK, m_strStockCode);
    DDX_Text(pDX, IDC_INCOME, m_strIncomeCode);
    DDX_Text(pDX, IDC_COST, m_strCostCode);
}

BOOL CTDefineCostingDlg::OnInitDialog()
{
    CQueryRows marks;
    // Loads the accounts already marked: 2 is the stock account, 3 the income account and 4 the
    // cost account. If several accounts carry the same mark, the last one read is shown. If the
    // query fails, the fields keep what they had.
    if (SelectYear() && QueryRows("SELECT sCode, byTrans FROM Code WHERE byTrans BETWEEN 2 AND 4 ORDER BY byTrans ASC", marks))
        for (const auto& r : marks)
            (r[1] == "2" ? m_strStockCode : r[1] == "3" ? m_strIncomeCode
                                                        : m_strCostCode) = r[0];
    // The base call copies the members into the edits, so the marks have to be loaded before it;
    // codes read afterwards would not show.
    CMxQueryDialog::OnInitDialog();
    return TRUE;
}

void CTDefineCostingDlg::OnPick(UINT nID)
{
    CObjectReferenceDlg dlg(this);
    if (dlg.DoModal() != IDOK)
        return;
    // One handler serves the three pick buttons. The message map lets only their three ids in, so
    // what is neither stock nor income is cost.
    const UINT edit = nID == IDC_PICK_STOCK ? IDC_STOCK : nID == IDC_PICK_INCOME ? IDC_INCOME
                                                                                 : IDC_COST;
    // Only the edit changes here; the member follows when Check calls UpdateData.
    SetDlgItemText(static_cast<int>(edit), dlg.m_strCode);
}

void CTDefineCostingDlg::OnCancel()
{
    // Writes the members back over whatever was typed and not taken in; no mark in the database is
    // touched on this way out.
    UpdateData(FALSE);
    EndDialog(IDCANCEL);
}

bool CTDefineCostingDlg::Check(LONG& lStock, LONG& lIncome, LONG& lCost)
{
    // Brings the typed codes into the members, and the tests below work on the trimmed members.
    // The three ids are set as the tests go along, so they mean something to the caller only when
    // the method returns true.
    UpdateData(TRUE);
    m_strStockCode.Trim();
    m_strIncomeCode.Trim();
    m_strCostCode.Trim();
    // Returns false each time, so a test can show its message, move the focus and leave the method
    // in a single statement. A focus of 0 leaves the cursor alone.
    const auto refuse = [this](const char* text, UINT focus) {
        Inform(text);
        if (focus)
            GetDlgItem(static_cast<int>(focus))->SetFocus();
        return false;
    };
    if (!SelectYear())
        return refuse("Can not select database! ", 0);
    CQueryRows a, leaves;
    // 2. The inventory account.
    if (m_strStockCode.IsEmpty())
        return refuse("库存商品科目不能为空!", IDC_STOCK);
    if (!Account(m_strStockCode, a))
        return false;
    if (a.empty())
        return refuse("库存商品科目错误", IDC_STOCK);
    // The stock account sets the pattern for the other two: either all three are detail accounts,
    // or all three are parents whose detail accounts pair up.
    const bool stockLeaf = FlagCell(a[0][1]);
    lStock = std::atol(a[0][0]);
    if (stockLeaf) {
        if (a[0][2].IsEmpty())
            return refuse("库存商品科目必须有数量!", IDC_STOCK);
        if (HasAux(a[0][3]))
            return refuse("库存商品科目不能包含辅助帐类!", IDC_STOCK);
        if (OtherMark(a[0][4]))
            return refuse("本科目已设置成其它转帐类科目,\n不能再设置该科目", IDC_STOCK);
    } else {
        // A parent account holds no unit or book of its own that matters here, so each detail
        // account below it has to meet the same three rules.
        if (!Leaves(m_strStockCode, leaves))
            return false;
        for (const auto& r : leaves) {
            if (r[2].IsEmpty())
                return refuse("库存商品科目下的明细科目必须有数量", IDC_STOCK);
            if (HasAux(r[3]))
                return refuse("库存商品科目不能含有辅助帐类明细科目!", IDC_STOCK);
            if (OtherMark(r[4]))
                return refuse("库存商品科目的下级科目已设置成其它转帐类科目,\n不能再设置该科目", IDC_STOCK);
        }
    }
    // 3. The sales revenue account.
    if (m_strIncomeCode.IsEmpty())
        return refuse("商品销售收入科目不能为空!", IDC_INCOME);
    // The row list a is used again for each account, so what is needed later from the stock row
    // was put into stockLeaf and lStock before this call.
    if (!Account(m_strIncomeCode, a))
        return false;
    if (a.empty())
        return refuse("商品销售收入科目错误", IDC_INCOME);
    lIncome = std::atol(a[0][0]);
    if (FlagCell(a[0][1])) {
        if (a[0][2].IsEmpty())
            return refuse("商品销售收入科目必须有数量!", IDC_INCOME);
        if (HasAux(a[0][3]))
            return refuse("商品销售收入科目不能含有辅助帐类!", IDC_INCOME);
        if (OtherMark(a[0][4]))
            return refuse("本科目已设置成其它转帐类科目,\n不能再设置该科目", IDC_STOCK);
        if (!stockLeaf)
            return refuse("库存商品科目和商品销售收入科目不同构", IDC_INCOME);
    } else {
        // A detail account on one side and a parent on the other cannot be paired, so this is
        // refused before any detail accounts are read.
        if (stockLeaf)
            return refuse("库存商品科目和商品销售收入科目不同构", IDC_INCOME);
        if (!Leaves(m_strIncomeCode, leaves))
            return false;
        for (const auto& r : leaves) {
            if (r[2].IsEmpty())
                return refuse("商品销售收入科目下的明细科目必须有数量", IDC_INCOME);
            if (HasAux(r[3]))
                return refuse("商品销售收入科目下不能含有辅助帐类明细科目!", IDC_INCOME);
            if (OtherMark(r[4]))
                return refuse("商品销售收入科目的下级科目已设置成其它转帐类科目,\n不能再设置该科目", IDC_INCOME);
        }
        // Runs after the tests on the single accounts, so a missing unit or an unwanted book is
        // reported ahead of a difference in structure.
        if (!SameStructure(m_strStockCode, m_strIncomeCode))
            return false;
    }
    // 4. The sales cost account (no unit needed).
    if (m_strCostCode.IsEmpty())
        return refuse("商品销售成本科目不能为空!", IDC_COST);
    if (!Account(m_strCostCode, a))
        return false;
    if (a.empty())
        return refuse("商品销售成本科目错误", IDC_COST);
    lCost = std::atol(a[0][0]);
    // The same tests as for income, except that the unit in column 2 is not looked at: the cost
    // account may be without one.
    if (FlagCell(a[0][1])) {
        if (!stockLeaf)
            return refuse("商品销售成本科目和商品销售收入科目不同构", IDC_COST);
        if (HasAux(a[0][3]))
            return refuse("商品销售成本科目不能含有辅助帐类!", IDC_COST);
        if (OtherMark(a[0][4]))
            return refuse("本科目已设置成其它转帐类科目,\n不能再设置该科目", IDC_STOCK);
    } else {
        if (stockLeaf)
            return refuse("商品销售成本科目和商品销售收入科目不同构", IDC_COST);
        if (!Leaves(m_strCostCode, leaves))
            return false;
        for (const auto& r : leaves) {
            if (HasAux(r[3]))
                return refuse("商品销售成本科目不能含有辅助帐类明细科目!", IDC_COST);
            if (OtherMark(r[4]))
                return refuse("商品销售成本科目的下级科目已设置成其它转帐类科目,\n不能再设置该科目", IDC_COST);
        }
        // Comparing cost with income is enough. Income has already been matched with stock, so all
        // three then have the same codes below them.
        if (!SameStructure(m_strIncomeCode, m_strCostCode))
            return false;
    }
    // 5. Three different accounts.
    if (m_strStockCode == m_strCostCode || m_strStockCode == m_strIncomeCode || m_strIncomeCode == m_strCostCode)
        return refuse("科目不能相同!", 0);
    // Reached only when every test has passed, so a refused entry leaves the earlier value in
    // place.
    m_bStockDetail = stockLeaf;
    return true;
}

// The three marks in one transaction, then the list of the month.
void CTDefineCostingDlg::OnOK()
{
    LONG stock = 0, income = 0, cost = 0;
    // Check has already told the user what is wrong where there is something to tell; the dialog
    // just stays open.
    if (!Check(stock, income, cost))
        return;
    CTransferStore store(g_pDB);
    // The ids come from the same Check call, so the codes are not looked up a second time. If the
    // store refuses, its message is shown and the dialog stays open for another try.
    if (!store.SetSalesCostMarks(stock, income, cost)) {
        Inform(store.Error());
        return;
    }
    // EndDialog only marks the dialog as finished; it goes away after this method returns. The
    // list therefore runs from inside OnOK, and it is given no parent because this dialog is on
    // its way out.
    EndDialog(IDOK);
    if (m_bShowList) {
        CTCostingListDlg list(nullptr);
        list.DoModal();
    }
}

// ---- the list ----------------------------------------------------------------------

namespace {

// The second number of a pair is the command that OnCommandRow receives, so a new button needs an
// id from 50000 to 50099 and a case in its switch.
CToolBarInfo kListBar[] = {{307, 50000}, {306, 50001}, {0, 0}, {321, 50021}, {0, 0}, {300, 50009}, {301, 50010}};

}  // namespace

BEGIN_MESSAGE_MAP(CTCostingListDlg, CMxMiddleDialog)
ON_COMMAND_RANGE(50000, 50099, OnCommandRow)
END_MESSAGE_MAP()

CTCostingListDlg::CTCostingListDlg(CWnd* pParent) : CMxMiddleDialog(IDD, pParent), CProcess(this) { RegisterTemplates(); }

void CTCostingListDlg::DoDataExchange(CDataExchange* pDX)
{
    CMxMiddleDialog::DoDataExchange(pDX);
    DDX_Control(pDX, IDC_SHEET, m_sheet);
}

LRESULT CTCostingListDlg::WindowProc(UINT message, WPARAM wParam, LPARAM lParam)
{
    // CProcess sees each message first; a nonzero answer means that it has dealt with the message,
    // and the dialog's own handling is skipped.
    if (ProcessWindowProc(message, wParam, lParam))
        return 0;
    return CMxMiddleDialog::WindowProc(message, wParam, lParam);
}

BOOL CTCostingListDlg::OnInitDialog()
{
    // Attaches m_sheet to its control through the data exchange; the layout and the cells below
    // depend on it.
    CMxMiddleDialog::OnInitDialog();
    ProcessInitDialog();
    DrawAToolBar(kListBar, static_cast<int>(sizeof kListBar / sizeof kListBar[0]));
    LayoutSheet(m_sheet, this, IDC_HOLDER, {25, 25, 10, 20, 20, 20}, {"科目编码", "科目名称", "单位", "数量", "单价", "金额"});
    // Columns 1 and 2 hold the code and the name of the same account and are shown one at a time.
    // The list starts with the codes; OnToggle relies on exactly one of the two being hidden.
    m_sheet.SetColHidden(2, TRUE);
    const bool filled = SelectYear() && CostingRows(g_pDB, g_tmLogonTime.wMonth, m_rows) && !m_rows.empty();
    if (!filled) {
        // A read that failed part way may have left rows behind. Clearing them keeps the grid and
        // Print, which both go by m_rows, in agreement.
        m_rows.clear();
        m_sheet.SetMaxRow(1);
        // The grid keeps one row for an empty list, and that row is hidden so that no blank line
        // shows.
        m_sheet.SetRowHidden(1, TRUE);
    } else {
        m_sheet.SetMaxRow(static_cast<LONG>(m_rows.size()));
    }
    for (size_t i = 0; i < m_rows.size(); ++i) {
        const CCostingRow& c = m_rows[i];
        const LONG r = static_cast<LONG>(i + 1);
        m_sheet.SetTextRC(r, 1, c.strCode);
        m_sheet.SetTextRC(r, 2, c.strName);
        m_sheet.SetTextRC(r, 3, c.strMeasure);
        // A cell without a value is left empty instead of showing 0, and Print tests for that
        // emptiness. The amount depends on bQty as the quantity does, while the price has its own
        // flag.
        if (c.bQty)
            m_sheet.SetNumberRC(r, 4, c.dQty);
        if (c.bPriced)
            m_sheet.SetNumberRC(r, 5, c.dPrice);
        if (c.bQty)
            m_sheet.SetNumberRC(r, 6, c.dAmount);
    }
    int qtyDec = 0, priceDec = 0;
    CGetData::GetScalAndPrice(qtyDec, priceDec);
    // The formats need a range of at least one row, so an empty list still gives 1.
    const LONG last = m_rows.empty() ? 1 : static_cast<LONG>(m_rows.size());
    // SetNumberFormat works on the current selection, so each format has to follow the selection
    // of its column. Quantity and price take their decimals from the settings; the amount has two.
    m_sheet.SetSelection(1, 4, last, 4);
    m_sheet.SetNumberFormat(CostingNumberFormat(qtyDec));
    m_sheet.SetSelection(1, 5, last, 5);
    m_sheet.SetNumberFormat(CostingNumberFormat(priceDec));
    m_sheet.SetSelection(1, 6, last, 6);
    m_sheet.SetNumberFormat("#,##0.00");
    // Leaves the cursor on the first cell, in place of the amount column selected for formatting.
    m_sheet.SetSelection(1, 1, 1, 1);
    m_sheet.SetAllowInCellEditing(FALSE);
    return TRUE;
}

void CTCostingListDlg::OnCommandRow(UINT nID)
{
    switch (nID) {
    case 50000: Print(0); break;
    case 50001: Print(1); break;
    case 50021: OnToggle(); break;
    case 50009: SendMessage(WM_COMMAND, ID_HELP); break;
    // Posted, not sent, so the command has finished before the window starts to close.
    case 50010: PostMessage(WM_CLOSE); break;
    default: break;
    }
}

void CTCostingListDlg::OnToggle()
{
    // Both columns are set from one value, so exactly one is visible afterwards. At the start
    // column 2 is hidden, names is true, and the call hides the codes and shows the names.
    const bool names = m_sheet.GetColHidden(2) != FALSE;
    m_sheet.SetColHidden(1, names);
    m_sheet.SetColHidden(2, !names);
}

// Through print layout 38: each row's shown columns in order, as displayed.
int CTCostingListDlg::Print(int bPreview)
{
    CPrintLayout layout;
    if (!SelectYear() || !ReadPrintLayout(38, layout))
        return 0;
    int qtyDec = 0, priceDec = 0;
    CGetData::GetScalAndPrice(qtyDec, priceDec);
    // Indexed by the grid's column number, which is why the first four entries are fillers: column
    // 4 takes the quantity's decimals, 5 the price's, and 6 has two.
    const int decimals[] = {0, 0, 0, 0, qtyDec, priceDec, 2};
    CPrintList list;
    for (LONG r = 1; r <= static_cast<LONG>(m_rows.size()); ++r) {
        LONG c = 1;
        for (size_t k = 0; k < layout.titles.size(); ++k, ++c) {
            // Passes over hidden columns, so the cells follow what is on the screen. With the
            // names hidden, five titles take columns 1, 3, 4, 5 and 6; with the codes hidden they
            // take 2 to 6. A further title finds c = 7 and gets an empty text.
            while (c <= 6 && m_sheet.GetColHidden(c))
                ++c;
            CString text;
            if (c >= 4 && c <= 6) {
                // An empty cell stays empty on paper; formatting its number would print a zero.
                if (!m_sheet.GetTextRC(r, c).IsEmpty())
                    ftoaWithSap(m_sheet.GetNumberRC(r, c), decimals[c], text);
            } else if (c <= 3) {
                text = m_sheet.GetTextRC(r, c);
            }
            // One cell is added for each title, even an empty one, because the list is flat and a
            // missing cell would shift all that follow.
            list.cells.push_back(text);
        }
    }
    // An empty list still hands over one row of blank cells, as wide as the layout.
    if (m_rows.empty())
        list.cells.resize(layout.titles.size());
    return PrintLayoutList(38, list, bPreview, this);
}

namespace {

int RunDefineCosting()
{
    CTDefineCostingDlg dlg(nullptr);
    return static_cast<int>(dlg.DoModal());
}

// Constructed at load time; it makes the setup dialog reachable through its window id.
const CTermDealWindowRegistrar s_costing(TermDealWindow::DefineCosting, &RunDefineCosting);

}  // namespace

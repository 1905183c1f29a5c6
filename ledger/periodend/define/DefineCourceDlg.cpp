// The period profit-and-loss transfer setup (see DefineCourceDlg.h).
#include "DefineCourceDlg.h"

#include <algorithm>
#include <cstdlib>

#include "CourceEntryDlg.h"
#include "ListPrint.h"
#include "MqCwDB.h"
#include "MxLibrary.h"
#include "MxMessageBox.h"
#include "MxbaseGlobals.h"
#include "MxOnce.h"
#include "ObjectReferenceDlg.h"
#include "OleDispatchDriver.h"
#include "SheetControl.h"
#include "SheetConventions.h"
#include "TermDealQuery.h"
#include "TermDealSheet.h"
#include "TermDealWindows.h"
#include "TransferStore.h"
#include "UiResource.h"

using namespace mx::termdeal;

namespace {

using D = CTDefineCourceDlg;

// Shared by Inform and the delete questions, so the window's own message boxes carry one title.
constexpr char kCaption[] = "翎澈财务软件";
constexpr char kUpdateFailed[] = "更新数据库失败！";
// The frequency list is filled in this order and reports its choice counted from 1, so choice 2 is
// kIntervals[1], the monthly text. The monthly and yearly texts must stay the same as those
// IntervalOf compares with.
const char* const kIntervals[] = {" ", "每月一次", "每年一次"};

// The second number of a pair is the command OnCommandRow switches on, so a new button needs a
// case there and an id within 50000 to 50099, the range of the message map. 50033 and 50034 are
// also enabled and disabled by id elsewhere in the class.
CToolBarInfo kBar[] = {{307, 50000}, {306, 50001}, {0, 0}, {406, 50033}, {407, 50034}, {302, 50003}, {0, 0}, {321, 50085}, {0, 0}, {300, 50009}, {301, 50010}};

void RegisterTemplates()
{
    // The constructor calls this for every window made; the guard lets the template be added once.
    if (!mx::FirstCall([] {}))
        return;
    DLGTEMPLATEDATA d;
    d.nID = D::IDD;
    d.dwStyle |= DS_CENTER;
    d.cx = 400;
    d.cy = 230;
    d.lpszCaption = "期间损益结转设置";
    d.items = {
        DlgLText("凭证类别", IDC_STATIC, 10, 34, 40, 10),
        DlgComboBox(D::IDC_SIGN, 52, 32, 90, 80),
        DlgLText("本年利润科目", IDC_STATIC, 160, 34, 52, 10),
        DlgEditText(D::IDC_PROFIT, 214, 32, 100, 12, ES_AUTOHSCROLL),
        DlgPushButton("VIEW", D::IDC_PICK_PROFIT, 318, 32, 30, 12),
        DlgGroupBox("", D::IDC_HOLDER, 4, 50, 392, 176),
        DlgControl("", D::IDC_SHEET, SHEET_CLSID_TABLE, WS_TABSTOP | WS_VISIBLE, 7, 58, 385, 164),
    };
    mx::ui::AddDialogTemplate(MX_THIS_MODULE(), d);
}

CString Num(LONG n)
{
    CString s;
    s.Format("%d", static_cast<int>(n));
    return s;
}

// Any text other than the two known ones, blank included, becomes EInterval::None, so an empty
// frequency cell can be stored without a check of its own.
short IntervalOf(const CString& text)
{
    return static_cast<short>(text == "每年一次" ? EInterval::Yearly : text == "每月一次" ? EInterval::Monthly
                                                                                          : EInterval::None);
}

// The in-cell editor of column 1 takes digits (and the editing keys) only.
WNDPROC g_prevEditProc = nullptr;

// OnFilterEditor puts the former procedure into g_prevEditProc before it installs this one, so
// there is a procedure to forward to from the first message on. Returning 0 for a WM_CHAR swallows
// the character: 'a' never reaches the editor, '7' does.
LRESULT DigitsEditProc(HWND hWnd, UINT msg, WPARAM wParam, LPARAM lParam)
{
    if (msg == WM_CHAR && !((wParam >= '0' && wParam <= '9') || wParam == VK_BACK))
        return 0;
    return ::CallWindowProc(g_prevEditProc, hWnd, msg, wParam, lParam);
}

// The kind-30 transfer with the number; null when none.
CTransfer* Stored(std::vector<CTransfer>& all, const CString& number)
{
    // The result points into the caller's vector, so the vector must outlive it and must not grow
    // or shrink while the pointer is in use.
    for (CTransfer& t : all)
        if (t.strTranId == number)
            return &t;
    return nullptr;
}

}  // namespace

// The toolbar commands arrive as one range and are told apart in OnCommandRow. kMsgFilterEditor is
// a message the window posts to itself from StartTyping.
BEGIN_MESSAGE_MAP(CTDefineCourceDlg, CMxMiddleDialog)
ON_COMMAND_RANGE(50000, 50099, OnCommandRow)
ON_EN_CHANGE(CTDefineCourceDlg::IDC_PROFIT, OnProfitChange)
ON_BN_CLICKED(CTDefineCourceDlg::IDC_PICK_PROFIT, OnPickProfit)
ON_CBN_SETFOCUS(CTDefineCourceDlg::IDC_SIGN, OnSignFocus)
ON_MESSAGE(CTDefineCourceDlg::kMsgFilterEditor, OnFilterEditor)
END_MESSAGE_MAP()

BEGIN_EVENTSINK_MAP(CTDefineCourceDlg, CMxMiddleDialog)
ON_EVENT(CTDefineCourceDlg, CTDefineCourceDlg::IDC_SHEET, kSheetEvClick, OnClickSheet, VTS_I4 VTS_I4)
ON_EVENT(CTDefineCourceDlg, CTDefineCourceDlg::IDC_SHEET, kSheetEvEndEdit, OnEndEditSheet, VTS_PBSTR VTS_PI2)
ON_EVENT(CTDefineCourceDlg, CTDefineCourceDlg::IDC_SHEET, kSheetEvCancelEdit, OnCancelEditSheet, VTS_NONE)
ON_EVENT(CTDefineCourceDlg, CTDefineCourceDlg::IDC_SHEET, kSheetEvObjClick, OnObjClickSheet, VTS_I4)
ON_EVENT(CTDefineCourceDlg, CTDefineCourceDlg::IDC_SHEET, kSheetEvObjValueChanged, OnObjValueChangedSheet, VTS_I4)
ON_EVENT(CTDefineCourceDlg, CTDefineCourceDlg::IDC_SHEET, kSheetEvSelChange, OnSelChangeSheet, VTS_NONE)
ON_EVENT(CTDefineCourceDlg, CTDefineCourceDlg::IDC_SHEET, kSheetEvMouseDown, OnMouseDownSheet,
         VTS_I2 VTS_I2 VTS_I4 VTS_I4)
ON_EVENT(CTDefineCourceDlg, CTDefineCourceDlg::IDC_SHEET, kSheetEvMouseMove, OnMouseMoveSheet,
         VTS_I2 VTS_I2 VTS_I4 VTS_I4)
END_EVENTSINK_MAP()

CTDefineCourceDlg::CTDefineCourceDlg(CWnd* pParent) : CMxMiddleDialog(IDD, pParent), CProcess(this)
{
    // The base constructor has been given just the template's number; the template itself must be
    // registered before DoModal looks it up.
    RegisterTemplates();
}

void CTDefineCourceDlg::DoDataExchange(CDataExchange* pDX)
{
    CMxMiddleDialog::DoDataExchange(pDX);
    DDX_Control(pDX, IDC_SHEET, m_sheet);
    DDX_Control(pDX, IDC_SIGN, m_cbSign);
    DDX_Text(pDX, IDC_PROFIT, m_strProfitCode);
    // Each UpdateData, in either direction, resets m_nRow and m_nCol to the sheet's active cell. A
    // handler that sets them itself must do so after its UpdateData call, as OnClickSheet does.
    m_nRow = m_sheet.GetRow();
    m_nCol = m_sheet.GetCol();
}

void CTDefineCourceDlg::Inform(const char* text) { ::MessageBox(m_hWnd, text, kCaption, MB_OK | MB_ICONINFORMATION); }

// CProcess sees each message first; one it reports as handled goes no further and yields 0.
LRESULT CTDefineCourceDlg::WindowProc(UINT message, WPARAM wParam, LPARAM lParam)
{
    if (ProcessWindowProc(message, wParam, lParam))
        return 0;
    return CMxMiddleDialog::WindowProc(message, wParam, lParam);
}

// The close box saves what is pending before it ends the window. When Save refuses, the window
// stays open with the user's input.
BOOL CTDefineCourceDlg::OnCloseBox()
{
    UpdateData(TRUE);
    if (!Pending() || Save())
        EndDialog(IDOK);
    return TRUE;
}

// The categories must be filled before LoadRows, which selects the stored category by searching
// m_signs. Without categories no row could be given one, so the sheet is shown empty and the entry
// controls and the add and delete buttons are switched off.
BOOL CTDefineCourceDlg::OnInitDialog()
{
    CMxMiddleDialog::OnInitDialog();
    ProcessInitDialog();
    DrawAToolBar(kBar, static_cast<int>(sizeof kBar / sizeof kBar[0]));
    LayoutSheet(m_sheet, this, IDC_HOLDER, {8, 24, 24, 24, 8, 8, 10, 10, 20, 20},
                {"编号", "损益类科目", "本年利润科目", "发生频度", "", "", "", "", "", ""});
    // Columns 5 to 10 are hidden working columns: the id, code and name of the two accounts of a
    // row. They let the checks compare ids and OnToggle switch the display without a query.
    m_sheet.SetColsHidden(kColAccountId, kColumns, TRUE);
    if (!FillSigns()) {
        m_sheet.SetMaxRow(1);
        m_sheet.SetRowHidden(1, TRUE);
        if (m_pToolBar && m_pToolBar->GetSafeHwnd())
            for (int id : {50033, 50034})
                m_pToolBar->EnableButton(id, FALSE);
        for (UINT id : {IDC_SIGN, IDC_PROFIT, IDC_PICK_PROFIT})
            GetDlgItem(static_cast<int>(id))->EnableWindow(FALSE);
    } else {
        LoadRows();
    }
    m_sheet.SetActiveCell(1, 1);
    // In-cell editing stays off until StartTyping turns it on for a clicked cell.
    m_sheet.SetAllowInCellEditing(FALSE);
    if (m_tip.Create(this))
        m_tip.AddTool(&m_sheet, "用鼠标单击后可修改单元格内容!");
    return TRUE;
}

BOOL CTDefineCourceDlg::PreTranslateMessage(MSG* pMsg)
{
    // A tooltip control learns of mouse movement through relayed messages. The handle is tested
    // because messages can pass here before OnInitDialog has created the tip.
    if (m_tip.GetSafeHwnd())
        m_tip.RelayEvent(pMsg);
    return CMxMiddleDialog::PreTranslateMessage(pMsg);
}

// Fills the category box and m_signs in the same loop, since Sign uses the box's index to look
// into m_signs. A failed query and an empty table end alike: the user is told and false makes
// OnInitDialog lock the window.
bool CTDefineCourceDlg::FillSigns()
{
    if (!SelectYear()) {
        AfxMessageBox("The Database isnot Opened!");
        return false;
    }
    CQueryRows rows;
    if (!QueryRows("SELECT sSign, sSignName FROM Sign ORDER BY lId", rows) || rows.empty()) {
        Inform("未定义凭证类别,请先定义凭证类别!");
        return false;
    }
    m_signs.clear();
    m_cbSign.ResetContent();
    for (const auto& r : rows) {
        m_cbSign.AddString(r[0] + "  " + r[1]);
        m_signs.push_back(r[0]);
    }
    m_cbSign.SetCurSel(0);
    return true;
}

CString CTDefineCourceDlg::Sign()
{
    const int i = m_cbSign.GetCurSel();
    // With nothing selected GetCurSel gives -1, and the result is an empty string.
    return i >= 0 && i < static_cast<int>(m_signs.size()) ? m_signs[static_cast<size_t>(i)] : CString();
}

// The sheet is kept at one row or more, so an empty list is shown as a hidden row 1. GetMaxRow
// then still says 1 while this gives 0, and the loops over the rows do nothing.
LONG CTDefineCourceDlg::Rows() { return m_sheet.GetRowHidden(1) ? 0 : m_sheet.GetMaxRow(); }

// Keeps the number under which each row is stored: row r is at index r - 1. StoreCell and
// OnDeleteRow find the stored transfer by it, so it must be refreshed after each change of numbers
// or rows.
void CTDefineCourceDlg::RememberNumbers()
{
    m_arrTranId.clear();
    for (LONG r = 1; r <= Rows(); ++r)
        m_arrTranId.push_back(m_sheet.GetTextRC(r, kColNumber));
}

// The stored rows, or with none a proposal: every detail profit-and-loss
// account numbered 1, 2, 3 … (nothing written).
void CTDefineCourceDlg::LoadRows()
{
    // The sheet is reset first: button and list removed, hidden rows shown, everything cleared,
    // one row left. Row 1 may still be hidden from an empty list, and Rows() would then count 0
    // for the new contents.
    RemoveObjects();
    m_sheet.SetRowsHidden(-1, -1, FALSE);
    m_sheet.SetSelection(-1, -1, -1, -1);
    m_sheet.EditClear(1);
    m_sheet.SetMaxRow(1);
    // Becomes true just after a read that succeeded and found nothing. A failed read must not pass
    // for a proposal, as StoreCell skips the store for one.
    m_bProposal = false;
    std::vector<CTransfer> all;
    CQueryRows proposal;
    if (!SelectYear() || !CTransferStore(g_pDB).Read(ETransferKind::ProfitLoss, all)) {
        m_sheet.SetRowHidden(1, TRUE);
        RememberNumbers();
        return;
    }
    if (all.empty()) {
        m_bProposal = true;
        // The books either have one profit-and-loss class or keep income and expense as two types.
        // AcceptAccount makes the same distinction for a typed account.
        const CString types = ProfitLossByClass() ? "sType = '损益'" : "(sType = '收入' OR sType = '支出')";
        QueryRows("SELECT sCode, sCodeName, lId FROM Code WHERE " + types + " AND bEnd <> 0 ORDER BY sCode", proposal);
        LONG r = 0;
        for (const auto& p : proposal) {
            m_sheet.SetMaxRow(++r);
            // A proposed row gets its number and account; the profit account columns stay blank
            // until CheckProfit fills them, and Save refuses a row in which they are still blank.
            m_sheet.SetTextRC(r, kColNumber, Num(r));
            m_sheet.SetTextRC(r, kColAccount, m_bShowName ? p[1] : p[0]);
            m_sheet.SetTextRC(r, kColAccountId, p[2]);
            m_sheet.SetTextRC(r, kColAccountCode, p[0]);
            m_sheet.SetTextRC(r, kColAccountName, p[1]);
        }
    }
    LONG r = 0;
    for (const CTransfer& t : all) {
        m_sheet.SetMaxRow(++r);
        m_sheet.SetTextRC(r, kColNumber, t.strTranId);
        // The direct line belongs in column 2 and the other in column 3, with id, code and name 3,
        // 5 and 7 columns further right: for column 3 these are 6, 8 and 10. A line whose account
        // no longer exists leaves its cells blank.
        for (const CTransferLine& l : t.lines) {
            CQueryRows code;
            QueryRows("SELECT sCode, sCodeName FROM Code WHERE lId = " + Num(l.lCodeId), code);
            if (code.empty())
                continue;
            const LONG shown = l.bDirect ? kColAccount : kColProfit;
            m_sheet.SetTextRC(r, shown, m_bShowName ? code[0][1] : code[0][0]);
            m_sheet.SetTextRC(r, shown + 3, Num(l.lCodeId));
            m_sheet.SetTextRC(r, shown + 5, code[0][0]);
            m_sheet.SetTextRC(r, shown + 7, code[0][1]);
        }
        m_sheet.SetTextRC(r, kColInterval, IntervalText(t.nInterval));
        // The box shows one category for the whole sheet, so with differing stored categories the
        // last row that matches wins. Pending then finds the rows that differ from it.
        for (size_t i = 0; i < m_signs.size(); ++i)
            if (m_signs[i] == t.strSign)
                m_cbSign.SetCurSel(static_cast<int>(i));
    }
    const bool any = Rows() > 0 && (all.size() + proposal.size()) > 0;
    if (!any)
        m_sheet.SetRowHidden(1, TRUE);
    // Accounts as texts, from the left; the number centred.
    m_sheet.SetSelection(1, kColAccount, m_sheet.GetMaxRow(), kColProfit);
    m_sheet.SetAlignment(2, FALSE, 2, 0);
    m_sheet.SetSelection(1, kColNumber, m_sheet.GetMaxRow(), kColNumber);
    m_sheet.SetAlignment(3, FALSE, 2, 0);
    m_sheet.SetSelection(1, 1, 1, 1);
    if (m_pToolBar && m_pToolBar->GetSafeHwnd()) {
        m_pToolBar->EnableButton(50033, TRUE);
        m_pToolBar->EnableButton(50034, any);
    }
    RememberNumbers();
    // The old profit code comes from the account marked in the chart, not from the rows, whose
    // profit accounts may be detail accounts below it.
    LONG lMarked = 0;
    CQueryRows marked;
    if (CTransferStore(g_pDB).MarkedAccount(ETransMark::YearProfit, lMarked) && lMarked &&
        QueryRows("SELECT sCode FROM Code WHERE lId = " + Num(lMarked), marked) && !marked.empty())
        m_strOldProfitCode = marked[0][0];
    else
        m_strOldProfitCode.Empty();
    // A profit code the user has changed but not yet had checked survives the reload. Otherwise
    // m_strShownProfit is set before the field, so that the change notice finds the same text and
    // OnProfitChange ignores it.
    if (!m_bProfitChanged) {
        m_strProfitCode = m_strShownProfit = m_strOldProfitCode;
        SetDlgItemText(IDC_PROFIT, m_strProfitCode);
    }
}

// A change of the text the window put there itself is no change (its
// notice may arrive after the window set it).
void CTDefineCourceDlg::OnProfitChange()
{
    CString text;
    GetDlgItemText(IDC_PROFIT, text);
    if (text == m_strShownProfit)
        return;
    m_strShownProfit = text;
    m_bProfitChanged = true;
}

void CTDefineCourceDlg::OnPickProfit()
{
    CObjectReferenceDlg dlg(this);
    if (dlg.DoModal() != IDOK)
        return;
    // m_strProfitCode is not touched here; it takes the picked code at the next UpdateData(TRUE),
    // as it would a typed one.
    SetDlgItemText(IDC_PROFIT, dlg.m_strCode);
    m_strShownProfit = dlg.m_strCode;
    m_bProfitChanged = true;
}

// Compares m_strProfitCode as last exchanged, so callers run UpdateData(TRUE) first. A proposal
// alone does not count, so opening and closing the window writes nothing. Otherwise one stored
// transfer with a category other than the selected one is enough.
bool CTDefineCourceDlg::Pending()
{
    if (m_strProfitCode != m_strOldProfitCode)
        return true;
    if (m_bProposal)
        return false;
    std::vector<CTransfer> all;
    if (!SelectYear() || !CTransferStore(g_pDB).Read(ETransferKind::ProfitLoss, all))
        return false;
    for (const CTransfer& t : all)
        if (t.strSign != Sign())
            return true;
    return false;
}

// Checks the year-profit account and then carries it into the rows of the sheet; nothing is stored
// here. Save relies on this to have the profit columns filled before it looks for blanks.
bool CTDefineCourceDlg::CheckProfit()
{
    m_strProfitCode.Trim();
    CQueryRows a;
    if (!SelectYear() ||
        !QueryRows("SELECT lId, bEnd, byTrans, sCodeName FROM Code WHERE sCode = " + CMqCwDB::SQLQuote(m_strProfitCode),
                   a) ||
        a.empty()) {
        GetDlgItem(IDC_PROFIT)->SetFocus();
        Inform("非法的科目");
        return false;
    }
    const bool detail = FlagCell(a[0][1]);
    const LONG mark = std::atol(a[0][2]);
    // A detail account may be unmarked (0) or carry mark 1. Mark 2, for instance, which the
    // sales-cost setup gives the inventory account, is refused so that one account does not serve
    // two transfers.
    if (detail && mark != 0 && mark != 1) {
        Inform("本科目已设置成其它转帐类科目,\n不能再设置该科目");
        return false;
    }
    // An account with others below it is judged by them: for 321 the codes beginning with 321,
    // such as 32101, are searched for a mark above 1, the account itself left out. A failed query
    // refuses too, without a message.
    if (!detail) {
        CQueryRows below;
        if (!QueryRows("SELECT lId FROM Code WHERE sCode LIKE " + CMqCwDB::SQLLikePrefix(m_strProfitCode) +
                           " AND sCode <> " + CMqCwDB::SQLQuote(m_strProfitCode) + " AND byTrans > 1",
                       below))
            return false;
        if (!below.empty()) {
            Inform("本科目的下级科目已设置成其它转帐类科目,\n不能再设置该科目");
            return false;
        }
    }
    // A detail account is the only possible target, so it goes into every row. Otherwise a row
    // keeps its target if the code starts with the chosen one: under 321, 32101 stays (Find gives
    // 0), while 1321 (1) and a blank (-1) are cleared for the user to fill.
    for (LONG r = 1; r <= Rows(); ++r) {
        if (detail) {
            m_sheet.SetTextRC(r, kColProfit, m_bShowName ? a[0][3] : m_strProfitCode);
            m_sheet.SetTextRC(r, kColProfitId, a[0][0]);
            m_sheet.SetTextRC(r, kColProfitCode, m_strProfitCode);
            m_sheet.SetTextRC(r, kColProfitName, a[0][3]);
        } else if (m_sheet.GetTextRC(r, kColProfitCode).Find(m_strProfitCode) != 0) {
            for (LONG c : {kColProfit, kColProfitId, kColProfitCode, kColProfitName})
                m_sheet.SetTextRC(r, c, "");
        }
    }
    // The new account is now checked and in the sheet but not stored. Pending and OnAddRow still
    // notice it, because m_strProfitCode differs from m_strOldProfitCode until LoadRows runs after
    // the save.
    m_bProfitChanged = false;
    return true;
}

// Entering the category box is the point at which a changed profit code is checked and put into
// the rows. The result needs no handling here, as Save checks again before it writes.
void CTDefineCourceDlg::OnSignFocus()
{
    if (!m_bProfitChanged)
        return;
    UpdateData(TRUE);
    m_strProfitCode.Trim();
    if (m_strProfitCode.IsEmpty()) {
        GetDlgItem(IDC_PROFIT)->SetFocus();
        Inform("科目不能为空");
        return;
    }
    CheckProfit();
}

// Writes the whole sheet, a proposal included, in place of the stored transfers. It uses
// m_strProfitCode as it stands, so the caller must have run UpdateData(TRUE). On refusal it
// returns false before anything is written, with the active cell or the focus on the blank entry.
bool CTDefineCourceDlg::Save()
{
    m_strProfitCode.Trim();
    if (m_strProfitCode.IsEmpty()) {
        GetDlgItem(IDC_PROFIT)->SetFocus();
        Inform("科目不能为空");
        return false;
    }
    if (!CheckProfit())
        return false;
    // Every row is written whole: one lacking an account refuses the save
    // (it would be lost).
    std::vector<CTransfer> all;
    for (LONG r = 1; r <= Rows(); ++r) {
        if (m_sheet.GetTextRC(r, kColAccountId).IsEmpty()) {
            m_sheet.SetActiveCell(r, kColAccount);
            Inform("损益类科目不能为空");
            return false;
        }
        if (m_sheet.GetTextRC(r, kColProfitId).IsEmpty()) {
            m_sheet.SetActiveCell(r, kColProfit);
            Inform("利润科目不能为空");
            return false;
        }
        CTransfer t;
        t.strTranId = m_sheet.GetTextRC(r, kColNumber);
        t.kind = ETransferKind::ProfitLoss;
        t.strSign = Sign();
        t.strDigest = " ";
        t.lUserId = g_lpLogonUserInfo ? g_lpLogonUserInfo->lUserId : 0;
        t.nInterval = IntervalOf(m_sheet.GetTextRC(r, kColInterval));
        // Each transfer gets two lines: the profit-and-loss account with bDirect true, and the
        // profit account with false. LoadRows and StoreCell tell the lines apart by this flag, not
        // by their order.
        for (const auto& [col, role] : {std::pair{kColAccountId, true}, std::pair{kColProfitId, false}}) {
            CTransferLine l;
            l.lCodeId = std::atol(m_sheet.GetTextRC(r, col));
            l.strDigest = " ";
            l.bDirect = role;
            t.lines.push_back(l);
        }
        all.push_back(t);
    }
    CQueryRows profit;
    if (!SelectYear() ||
        !QueryRows("SELECT lId FROM Code WHERE sCode = " + CMqCwDB::SQLQuote(m_strProfitCode), profit) || profit.empty())
        return false;
    CTransferStore store(g_pDB);
    // The rows and the year-profit mark go to the store in one call, so that the two change
    // together.
    if (!store.ReplaceKind(ETransferKind::ProfitLoss, all, ETransMark::YearProfit, std::atol(profit[0][0]))) {
        Inform(store.Error());
        return false;
    }
    // Reading back ends the proposal state, refreshes the remembered numbers and takes the marked
    // account as the old profit code, after which Pending has nothing left to report.
    LoadRows();
    return true;
}

// Pressing the mouse on the sheet after a change of the profit code saves first. The rows are then
// stored transfers with checked targets when a cell is edited.
void CTDefineCourceDlg::OnMouseDownSheet(short, short, LONG, LONG)
{
    if (!m_bProfitChanged)
        return;
    UpdateData(TRUE);
    Save();
}

// With the pointer at y 29 selecting is off, at y 30 it is on again.
void CTDefineCourceDlg::OnMouseMoveSheet(short, short, LONG, LONG y) { m_sheet.SetAllowSelections(y >= 30); }

void CTDefineCourceDlg::RemoveObjects()
{
    // EditClear acts on the selected object, hence the selection before it. An id of 0 means there
    // is no object, so a repeated call does nothing.
    for (LONG* id : {&m_lButtonObj, &m_lListObj})
        if (*id) {
            m_sheet.ObjSelect(*id);
            m_sheet.EditClear(1);
            *id = 0;
        }
}

// Starts typing in the active cell. The number column's editor takes digits
// only; while the pick button stands over the cell's right end the editor is
// narrowed by its width so that the button stays visible and clickable.
void CTDefineCourceDlg::StartTyping(bool bDigits)
{
    // Kept for OnObjClickSheet, which puts this text back when the pick button interrupts the
    // typing.
    m_strBeforeEdit = m_sheet.GetTextRC(m_nRow, m_nCol);
    m_sheet.SetAllowInCellEditing(TRUE);
    m_sheet.StartEdit(FALSE, TRUE, FALSE);
    // The message is posted, not sent, so the editor window is looked up after the current sheet
    // event has finished. The button must already exist at this point, since its id decides
    // whether the editor is narrowed.
    if (bDigits || m_lButtonObj)
        PostMessage(kMsgFilterEditor, bDigits, m_lButtonObj != 0);
}

LRESULT CTDefineCourceDlg::OnFilterEditor(WPARAM bDigits, LPARAM bNarrow)
{
    // The typing may have ended before the posted message arrives; then there is no editor to
    // adjust.
    HWND editor = mx::sheet::InCellEditor(m_sheet.m_hWnd);
    if (!editor)
        return 0;
    // GetWindowRect gives screen coordinates and MoveWindow wants those of the parent, so both
    // corners are converted. A cell no wider than the button leaves an editor 1 wide, not a zero
    // or negative width.
    if (bNarrow) {
        CRect rc;
        ::GetWindowRect(editor, &rc);
        HWND parent = ::GetParent(editor);
        ::ScreenToClient(parent, reinterpret_cast<LPPOINT>(&rc.left));
        ::ScreenToClient(parent, reinterpret_cast<LPPOINT>(&rc.right));
        ::MoveWindow(editor, rc.left, rc.top, std::max(1, rc.Width() - kPickButtonWidth), rc.Height(), TRUE);
    }
    if (!bDigits)
        return 0;
    const auto proc = reinterpret_cast<WNDPROC>(::GetWindowLongPtr(editor, GWLP_WNDPROC));
    // An editor that already has the filter must not be hooked again: g_prevEditProc would then
    // hold DigitsEditProc itself, and forwarding would call it without end.
    if (proc != &DigitsEditProc) {
        g_prevEditProc = proc;
        ::SetWindowLongPtr(editor, GWLP_WNDPROC, reinterpret_cast<LONG_PTR>(&DigitsEditProc));
    }
    return 0;
}

void CTDefineCourceDlg::EndTyping()
{
    // StartTyping turns editing on, and the end, cancel and selection handlers turn it off, so the
    // flag tells whether there may be an edit to end. The commands call this before they work on
    // the rows.
    if (m_sheet.GetAllowInCellEditing())
        m_sheet.EndEdit();
}

void CTDefineCourceDlg::OnClickSheet(LONG nRow, LONG nCol)
{
    // OnEndEditSheet holds this flag down while it checks and stores a text, so a click arriving
    // meanwhile does not start another edit.
    if (!m_bEditReady)
        return;
    RemoveObjects();
    UpdateData(TRUE);
    m_strProfitCode.Trim();
    if (m_strProfitCode.IsEmpty()) {
        AfxMessageBox("请先选择本年利润科目!");
        m_sheet.SetAllowInCellEditing(FALSE);
        return;
    }
    if (nRow < 1 || nRow > Rows())
        return;
    // Set after UpdateData, which has just overwritten both members with the cell active before
    // the click.
    m_nRow = nRow;
    m_nCol = nCol;
    m_sheet.SetActiveCell(nRow, nCol);
    if (nCol == kColNumber) {
        StartTyping(true);
    } else if (nCol == kColAccount || nCol == kColProfit) {
        // Object positions are counted in cells from the top left corner. For row 2, column 3 the
        // button runs from 2.86 to 3 across and from 1 to 2 down, the right 14 percent of the
        // cell.
        m_lButtonObj = m_sheet.ObjCreate(7, nCol - 0.14, nRow - 1, nCol, nRow);
        m_sheet.ObjSetText(m_lButtonObj, "...");
        StartTyping(false);
    } else if (nCol == kColInterval) {
        m_lListObj = m_sheet.ObjCreate(10, nCol - 0.99, nRow - 0.99, nCol + 0.03, nRow + 3);
        for (const char* item : kIntervals)
            m_sheet.ObjAddItem(m_lListObj, item);
        // The reference ties the list to the cell: the number of the choice lands there and
        // OnObjValueChangedSheet replaces it with the text.
        m_sheet.ObjSetCellRef(m_lListObj, nRow, nCol);
    }
}

// The order of the fields is fixed for the callers: AcceptAccount reads type and detail flag at 3
// and 4, PutAccount reads id, code and name at 0 to 2. With several matches, such as two accounts
// of one name, the lowest code is taken. On failure row keeps its contents.
bool CTDefineCourceDlg::FindAccount(const CString& condition, std::vector<CString>& row)
{
    CQueryRows a;
    if (!SelectYear() || !QueryRows("SELECT lId, sCode, sCodeName, sType, bEnd FROM Code WHERE " + condition + " ORDER BY sCode", a) ||
        a.empty())
        return false;
    row = a[0];
    return true;
}

// Tells the user the reason for a refusal itself, so callers just stop. It changes neither sheet
// nor store.
bool CTDefineCourceDlg::AcceptAccount(LONG nRow, LONG nCol, const std::vector<CString>& a)
{
    const bool detail = FlagCell(a[4]);
    if (nCol == kColAccount) {
        const bool byClass = ProfitLossByClass();
        if (!IsProfitLossType(a[3], byClass)) {
            Inform(byClass ? "[损益类科目]必须为损益类科目" : "[损益类科目]必须为[收入类或支出类]科目");
            return false;
        }
        if (!detail) {
            Inform("[损益类科目]必须为末级科目");
            return false;
        }
        // Ids are compared, so a duplicate is found whether the sheet shows codes or names.
        for (LONG r = 1; r <= Rows(); ++r)
            if (r != nRow && m_sheet.GetTextRC(r, kColAccountId) == a[0]) {
                Inform("损益类科目不能重复");
                return false;
            }
        return true;
    }
    if (!detail) {
        Inform("[本年利润科目]必须是末级科目");
        return false;
    }
    // The target must begin with the chosen profit code: under 321, 32101 is accepted and 33101
    // refused. The chosen account itself passes if it is a detail account.
    if (a[1].Find(m_strProfitCode) != 0) {
        Inform("[本年利润科目]必须是指定本年利润科目的下级科目");
        return false;
    }
    return true;
}

void CTDefineCourceDlg::PutAccount(LONG nRow, LONG nCol, const std::vector<CString>& a)
{
    // The same offsets serve both account columns: column 2 fills 5, 7 and 9, column 3 fills 6, 8
    // and 10. The four cells must change together, because Save reads the id and OnToggle the code
    // and name.
    m_sheet.SetTextRC(nRow, nCol, m_bShowName ? a[2] : a[1]);
    m_sheet.SetTextRC(nRow, nCol + 3, a[0]);
    m_sheet.SetTextRC(nRow, nCol + 5, a[1]);
    m_sheet.SetTextRC(nRow, nCol + 7, a[2]);
}

// Writes one changed cell into its stored transfer. What strText holds depends on the column: the
// new number, the frequency text, or for the account columns the account's id and not its code. A
// proposal has no stored transfer, so the change stays in the sheet until Save.
bool CTDefineCourceDlg::StoreCell(LONG nRow, LONG nCol, const CString& strText)
{
    if (m_bProposal)
        return true;
    std::vector<CTransfer> all;
    CTransferStore store(g_pDB);
    // The transfer is looked up by the number it was stored under, since the number may be the
    // very thing that is changing.
    const CString number = nRow >= 1 && nRow <= static_cast<LONG>(m_arrTranId.size())
                               ? m_arrTranId[static_cast<size_t>(nRow - 1)]
                               : CString();
    CTransfer* t = nullptr;
    if (!SelectYear() || !store.Read(ETransferKind::ProfitLoss, all) || !(t = Stored(all, number))) {
        Inform(kUpdateFailed);
        return false;
    }
    if (nCol == kColNumber) {
        t->strTranId = strText;
    } else if (nCol == kColInterval) {
        t->nInterval = IntervalOf(strText);
    } else {
        bool found = false;
        // The line is chosen by its role: column 2 changes the line with bDirect true, column 3
        // the one with false.
        for (CTransferLine& l : t->lines)
            if (l.bDirect == (nCol == kColAccount)) {
                l.lCodeId = std::atol(strText);
                found = true;
            }
        if (!found) {
            Inform(kUpdateFailed);
            return false;
        }
    }
    if (!store.Replace(*t)) {
        Inform(store.Error());
        return false;
    }
    return true;
}

void CTDefineCourceDlg::OnEndEditSheet(BSTR* pText, short* pCancel)
{
    // Clicks are ignored from here on; every way out of this handler, refusals included, has to
    // set the flag again or the sheet would stop taking clicks.
    m_bEditReady = false;
    CString text = pText && *pText ? CString(static_cast<const char*>(*pText)) : CString();
    text.Trim();
    // A refused text is told and dropped: the cell keeps what it held, and
    // takes clicks again.
    const auto cancel = [&]() {
        if (pCancel)
            *pCancel = 1;
        m_sheet.SetAllowInCellEditing(FALSE);
        m_bEditReady = true;
    };
    const auto refuse = [&](const char* message) {
        Inform(message);
        cancel();
    };
    const LONG row = m_nRow, col = m_nCol;
    CString shown = text;
    if (col == kColNumber) {
        if (text.IsEmpty())
            return refuse("编号不能为空");
        // Cut before the duplicate test, so that the test sees what will be stored: 123456789
        // becomes 12345678 and is refused if another row has that number.
        text = text.Left(8);  // the width of sTranId
        shown = text;
        for (LONG r = 1; r <= Rows(); ++r)
            if (r != row && m_sheet.GetTextRC(r, kColNumber) == text)
                return refuse("编号不能重复");
        if (!StoreCell(row, col, text))
            return cancel();
    } else if (col == kColAccount || col == kColProfit) {
        if (text.IsEmpty())
            return refuse(col == kColAccount ? "损益类科目不能为空" : "利润科目不能为空");
        // A quick test on the displayed text that saves a query. The same account typed by name
        // while codes are shown gets past it and is caught by id in AcceptAccount.
        if (col == kColAccount)
            for (LONG r = 1; r <= Rows(); ++r)
                if (r != row && m_sheet.GetTextRC(r, kColAccount) == text)
                    return refuse("损益类科目不能重复");
        const CString q = CMqCwDB::SQLQuote(text);
        std::vector<CString> a;
        if (!FindAccount("sCode = " + q + " OR sCodeName = " + q, a))
            return refuse("非法的科目!");
        // The order is check, store, then show, so a refusal or a failed write leaves the sheet's
        // cells as they were. Both methods have told the user already, hence cancel and not
        // refuse.
        if (!AcceptAccount(row, col, a) || !StoreCell(row, col, a[0]))
            return cancel();
        PutAccount(row, col, a);
        shown = m_bShowName ? a[2] : a[1];
    }
    // The control takes the final text from this in-out string, which may differ from the typed
    // one: a name typed while codes are shown comes back as the code. The old string is freed
    // because the pointer to it is replaced.
    if (pText) {
        ::SysFreeString(*pText);
        *pText = ::SysAllocString(shown.GetString());
    }
    m_sheet.SetTextRC(row, col, shown);
    // A new number must be remembered at once, as the next StoreCell for this row searches by it.
    RememberNumbers();
    m_sheet.SetAllowInCellEditing(FALSE);
    m_bEditReady = true;
}

// Esc ends the typing without a change: the cell takes clicks again.
void CTDefineCourceDlg::OnCancelEditSheet()
{
    m_sheet.SetAllowInCellEditing(FALSE);
    m_bEditReady = true;
}

// The pick button of columns 2 and 3: the chosen account checked as a typed
// one and stored the same way.
void CTDefineCourceDlg::OnObjClickSheet(LONG nObjId)
{
    // The test for 0 keeps an event without an object from matching a button id that is 0 because
    // no button exists.
    if (!nObjId || nObjId != m_lButtonObj)
        return;
    const LONG row = m_nRow, col = m_nCol;
    // The unfinished typing is dropped and the earlier text put back before the dialog opens, so
    // half a code does not stay in the cell.
    if (m_sheet.GetAllowInCellEditing())
        m_sheet.CancelEdit();
    m_sheet.SetTextRC(row, col, m_strBeforeEdit);
    CObjectReferenceDlg dlg(this);
    if (dlg.DoModal() != IDOK) {
        // Without a choice the typing resumes; the button is still there, so StartTyping narrows
        // the editor again.
        StartTyping(false);
        return;
    }
    std::vector<CString> a;
    if (!FindAccount("lId = " + Num(dlg.m_lCodeId), a))
        return;
    if (!AcceptAccount(row, col, a) || !StoreCell(row, col, a[0]))
        return;
    PutAccount(row, col, a);
    m_sheet.SetAllowInCellEditing(FALSE);
    m_bEditReady = true;
    RemoveObjects();
}

// The frequency list leaves the number of its choice in the cell: the cell
// shows the item's text, and the stored transfer takes it.
void CTDefineCourceDlg::OnObjValueChangedSheet(LONG nObjId)
{
    if (!nObjId || nObjId != m_lListObj)
        return;
    // Choice 2 gives kIntervals[1], monthly, and 3 gives yearly; choice 1 or any other number
    // gives an empty text, which IntervalOf turns into no frequency.
    const LONG chosen = static_cast<LONG>(m_sheet.GetNumberRC(m_nRow, kColInterval));
    const CString text = chosen >= 2 && chosen <= 3 ? kIntervals[chosen - 1] : "";
    m_sheet.SetTextRC(m_nRow, kColInterval, text);
    StoreCell(m_nRow, kColInterval, text);
}

void CTDefineCourceDlg::OnSelChangeSheet()
{
    // The button and the list belong to the cell they were made for, so they go when the selection
    // moves.
    RemoveObjects();
    m_sheet.SetAllowInCellEditing(FALSE);
}

void CTDefineCourceDlg::OnAddRow()
{
    EndTyping();
    UpdateData(TRUE);
    m_strProfitCode.Trim();
    if (m_bProfitChanged || m_strProfitCode != m_strOldProfitCode) {
        if (m_strProfitCode.IsEmpty()) {
            GetDlgItem(IDC_PROFIT)->SetFocus();
            Inform("请先定义利润科目");
            return;
        }
        // The entry dialog checks against the stored rows and the marked
        // account: the sheet goes in first.
        if (!Save())
            return;
    }
    CTCourceEntryDlg dlg(this);
    dlg.m_strYearProfit = m_strProfitCode;
    dlg.m_strSign = Sign();
    // The sheet is read again from the store after the entry dialog, which also refreshes the
    // remembered numbers.
    if (dlg.DoModal() == IDOK)
        LoadRows();
}

void CTDefineCourceDlg::OnDeleteRow()
{
    EndTyping();
    RemoveObjects();
    const LONG row = m_sheet.GetRow();
    if (row < 1 || row > Rows())
        return;
    // The row to go is struck through in red, 3 wide, while the question is up.
    const LONG strike = m_sheet.ObjCreate(1, 0, row - 0.5, 4, row - 0.5);
    // The line style applies to the selected object. For row 3 the line lies at 2.5, mid-row, and
    // spans the four visible columns.
    m_sheet.ObjSelect(strike);
    m_sheet.ObjLineStyle(0, RGB(255, 0, 0), 3);
    const bool yes = ::MessageBox(m_hWnd, "你真的要删除该条分录?", kCaption, MB_YESNO | MB_ICONQUESTION) == IDYES;
    // A proposed row exists in the sheet alone, so a yes is enough to delete it; a stored one
    // counts as deleted once the store has confirmed.
    bool deleted = !yes ? false : m_bProposal;
    if (yes && !m_bProposal) {
        std::vector<CTransfer> all;
        CTransferStore store(g_pDB);
        CTransfer* t = nullptr;
        if (!SelectYear() || !store.Read(ETransferKind::ProfitLoss, all) ||
            !(t = Stored(all, m_arrTranId[static_cast<size_t>(row - 1)])))
            AfxMessageBox("删除不成功，请检查", MB_OK | MB_ICONINFORMATION);
        else if (!store.Delete(t->lAutoId))
            Inform(store.Error());
        else
            deleted = true;
    }
    m_sheet.ObjSelect(strike);
    m_sheet.EditClear(1);
    if (deleted) {
        // The last row is emptied and hidden, not removed, which is the form in which Rows()
        // recognises an empty list.
        if (Rows() == 1) {
            m_sheet.SetSelection(1, 1, 1, kColumns);
            m_sheet.EditClear(1);
            m_sheet.SetRowHidden(1, TRUE);
            if (m_pToolBar && m_pToolBar->GetSafeHwnd())
                m_pToolBar->EnableButton(50034, FALSE);
        } else {
            // The rows below move up and the row count is lowered to match; otherwise a blank last
            // row would remain and Save would refuse it.
            m_sheet.DeleteRange(row, 1, row, kColumns, 3);
            m_sheet.SetMaxRow(m_sheet.GetMaxRow() - 1);
        }
    }
    // Needed after a removal: with row 2 of 3 gone, the number of the former row 3 has to move
    // from index 2 to index 1.
    RememberNumbers();
}

void CTDefineCourceDlg::OnDeleteAll()
{
    EndTyping();
    RemoveObjects();
    if (::MessageBox(m_hWnd, "真的要删除吗?", kCaption, MB_YESNO | MB_ICONQUESTION) != IDYES)
        return;
    std::vector<CTransfer> none;
    CTransferStore store(g_pDB);
    if (!SelectYear() || !store.ReplaceKind(ETransferKind::ProfitLoss, none)) {
        Inform(store.Error());
        return;
    }
    m_sheet.SetRowsHidden(-1, -1, FALSE);
    m_sheet.SetSelection(-1, -1, -1, -1);
    m_sheet.EditClear(1);
    m_sheet.SetMaxRow(1);
    m_sheet.SetRowHidden(1, TRUE);
    // The emptied sheet is not a proposal. One is made again when LoadRows next finds no stored
    // transfers.
    m_bProposal = false;
    RememberNumbers();
    if (m_pToolBar && m_pToolBar->GetSafeHwnd())
        m_pToolBar->EnableButton(50034, FALSE);
}

void CTDefineCourceDlg::OnToggle()
{
    // Refills both account columns from the hidden code or name columns, without a query and
    // without touching the store. Accounts entered later follow the flag in PutAccount.
    m_bShowName = !m_bShowName;
    for (LONG r = 1; r <= Rows(); ++r) {
        m_sheet.SetTextRC(r, kColAccount, m_sheet.GetTextRC(r, m_bShowName ? kColAccountName : kColAccountCode));
        m_sheet.SetTextRC(r, kColProfit, m_sheet.GetTextRC(r, m_bShowName ? kColProfitName : kColProfitCode));
    }
    m_sheet.SetActiveCell(1, 1);
    RemoveObjects();
}

// The exit saves a profit account or category not stored yet.
void CTDefineCourceDlg::OnExit()
{
    // The typing is ended first, then the fields are read, because Pending and Save work on
    // m_strProfitCode. A refused save keeps the window open.
    EndTyping();
    UpdateData(TRUE);
    if (Pending() && !Save())
        return;
    EndDialog(IDCANCEL);
}

void CTDefineCourceDlg::OnCommandRow(UINT nID)
{
    switch (nID) {
    case 50000: Print(0); break;
    case 50001: Print(1); break;
    case 50033: OnAddRow(); break;
    case 50034: OnDeleteRow(); break;
    case 50003: OnDeleteAll(); break;
    case 50085: OnToggle(); break;
    // Help is passed on as the standard ID_HELP command, so it takes the same route as a help
    // request from elsewhere in the window.
    case 50009: SendMessage(WM_COMMAND, ID_HELP); break;
    case 50010: OnExit(); break;
    default: break;
    }
}

// Through print layout 37: the sheet's first columns as shown.
int CTDefineCourceDlg::Print(int bPreview)
{
    CPrintLayout layout;
    if (!SelectYear() || !ReadPrintLayout(37, layout))
        return 0;
    CPrintList list;
    // The cells go into one flat list, row by row, and the number of titles in the layout decides
    // how many columns are taken: four titles print columns 1 to 4. An empty sheet still supplies
    // one row of blank cells.
    for (LONG r = 1; r <= Rows(); ++r)
        for (size_t k = 0; k < layout.titles.size(); ++k)
            list.cells.push_back(m_sheet.GetTextRC(r, static_cast<LONG>(k + 1)));
    if (Rows() == 0)
        list.cells.resize(layout.titles.size());
    return PrintLayoutList(37, list, bPreview, this);
}

namespace {

int RunDefineCource()
{
    CTDefineCourceDlg dlg(nullptr);
    return static_cast<int>(dlg.DoModal());
}

// An object at namespace scope, so its constructor runs when the module is loaded and ties the
// window's identifier to the function that opens it.
const CTermDealWindowRegistrar s_cource(TermDealWindow::DefineCource, &RunDefineCource);

}  // namespace

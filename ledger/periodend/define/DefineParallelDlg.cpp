// The corresponding transfer definitions (see DefineParallelDlg.h).
#include "DefineParallelDlg.h"

#include <cstdlib>
#include <vector>

#include "AuxKinds.h"
#include "BookData.h"
#include "Controls.h"
#include "GenerateDlg.h"
#include "ListPrint.h"
#include "MqCwDB.h"
#include "MqCwQuery.h"
#include "MxLibrary.h"
#include "MxMessageBox.h"
#include "MxbaseGlobals.h"
#include "MxOnce.h"
#include "ObjectReferenceDlg.h"
#include "SheetControl.h"
#include "TermDealSheet.h"
#include "TermDealWindows.h"
#include "TermDealQuery.h"
#include "TransferStore.h"
#include "UiResource.h"
#include "WinApp.h"

using namespace mx::termdeal;

namespace {

constexpr int kColumns = 15;
namespace col {
// Columns 1 to 6 are shown, those from kOutId on are hidden. They keep both the code and the name
// of each account, so the view can be switched and a row modified without reading the ledger
// again. Print takes the columns by position from 1, so the order of the shown ones matters to it.
constexpr int kNumber = 1, kOut = 2, kIn = 3, kSign = 4, kDocu = 5, kInterval = 6, kOutId = 7, kInId = 8,
              kOutCode = 9, kInCode = 10, kOutName = 11, kInName = 12, kHeader = 13;
}

// The two arrays run in step: the position in the combo box picks the stored value. The third
// entry, 每月一次, has index 2 but is stored as 3, so index and value must not be mixed up.
const char* const kIntervals[] = {" ", "每年一次", "每月一次"};
const short kIntervalValues[] = {0, 1, 3};

// Runs from the constructors of both dialogs, so the templates are there before DoModal needs
// them. The guard makes later calls return early.
void RegisterTemplates()
{
    if (!mx::FirstCall([] {}))
        return;
    using A = CTParallelAddDlg;
    DLGTEMPLATEDATA a;
    a.nID = A::IDD;
    a.dwStyle |= DS_CENTER;
    a.cx = 210;
    a.cy = 150;
    a.lpszCaption = "对应结转增加";
    a.items = {
        DlgLText("编    号", IDC_STATIC, 10, 12, 40, 10),
        DlgEditText(A::IDC_NUMBER, 60, 10, 80, 12, ES_NUMBER | ES_AUTOHSCROLL),
        DlgLText("转出科目", IDC_STATIC, 10, 30, 40, 10),
        DlgEditText(A::IDC_OUT, 60, 28, 110, 12, ES_NUMBER | ES_AUTOHSCROLL),
        DlgPushButton("...", A::IDC_PICK_OUT, 174, 28, 16, 12),
        DlgLText("转入科目", IDC_STATIC, 10, 48, 40, 10),
        DlgEditText(A::IDC_IN, 60, 46, 110, 12, ES_NUMBER | ES_AUTOHSCROLL),
        DlgPushButton("...", A::IDC_PICK_IN, 174, 46, 16, 12),
        DlgLText("凭证类别", IDC_STATIC, 10, 66, 40, 10),
        DlgComboBox(A::IDC_SIGN, 60, 64, 110, 80),
        DlgLText("附单据数", IDC_STATIC, 10, 84, 40, 10),
        DlgEditText(A::IDC_DOCU, 60, 82, 40, 12, ES_NUMBER),
        DlgLText("发生频度", IDC_STATIC, 10, 102, 40, 10),
        DlgComboBox(A::IDC_INTERVAL, 60, 100, 110, 60),
        DlgDefPushButton("确定", IDOK, 96, 128, 48, 14),
        DlgPushButton("取消", IDCANCEL, 150, 128, 48, 14),
    };
    mx::ui::AddDialogTemplate(MX_THIS_MODULE(), a);

    using L = CTDefineParallelDlg;
    DLGTEMPLATEDATA l;
    l.nID = L::IDD;
    l.dwStyle |= DS_CENTER;
    l.cx = 420;
    l.cy = 240;
    l.lpszCaption = "对应结转设置";
    l.items = {DlgGroupBox("", L::IDC_HOLDER, 4, 26, 412, 210),
               DlgControl("", L::IDC_SHEET, SHEET_CLSID_TABLE, WS_TABSTOP | WS_VISIBLE, 7, 36, 405, 196)};
    mx::ui::AddDialogTemplate(MX_THIS_MODULE(), l);
}


// An account by code: false when the read failed; found false without it.
struct CAccountRow
{
    LONG lId = 0;
    CString strCode, strName, strAssBook;
    bool bLeaf = false;
};

// The condition goes into the SQL as it is given, so callers quote the codes in it. No match is a
// success with an empty list; false means that the read failed or a row came back short, and the
// list may then be partly filled. The order by code is what lets CheckParallelPair compare two
// lists by position.
bool ReadAccounts(CMqCwDB* pDB, const CString& where, std::vector<CAccountRow>& out)
{
    out.clear();
    CMqCwRows rows;
    if (!MqCwQueryRows(pDB, "SELECT lId, sCode, sCodeName, sAssBook, bEnd FROM Code WHERE " + where + " ORDER BY sCode",
                       rows))
        return false;
    for (const auto& r : rows) {
        if (r.size() < 5)
            return false;
        const auto cell = [&](size_t c) { return r[c].c_str(); };
        CAccountRow a;
        a.lId = std::atol(cell(0));
        a.strCode = cell(1);
        a.strName = cell(2);
        a.strAssBook = cell(3);
        const CString end = cell(4);
        // The flag arrives as text, and the forms for false differ: empty, "0", "f" and "false"
        // mean an account with others below it. Other text, such as "1" or "t", makes it a detail
        // account.
        a.bLeaf = !(end.IsEmpty() || end == "0" || end == "f" || end == "false");
        out.push_back(a);
    }
    return true;
}

bool PersonOrUnit(const CString& assBook)
{
    return AuxHasKind(assBook, EAuxKind::Person) || AuxHasKind(assBook, EAuxKind::Unit);
}

}  // namespace

namespace mx::termdeal {

// Checks whether one account can be transferred into the other, detail account by detail account.
// The incoming code comes first in the parameters. On false, field tells which edit should get the
// focus. An empty message with false means that a read failed or no detail account was found, so
// callers must test the result and not the message alone.
bool CheckParallelPair(CMqCwDB* pDB, const CString& strIn, const CString& strOut, CString& strMessage,
                       EPairField& field)
{
    strMessage.Empty();
    field = EPairField::InAccount;
    if (strIn.IsEmpty()) {
        strMessage = "转入科目不能为空!";
        return false;
    }
    if (strOut.IsEmpty()) {
        strMessage = "转出科目不能为空!";
        field = EPairField::OutAccount;
        return false;
    }
    std::vector<CAccountRow> in, out;
    if (!ReadAccounts(pDB, "sCode = " + CMqCwDB::SQLQuote(strIn), in) ||
        !ReadAccounts(pDB, "sCode = " + CMqCwDB::SQLQuote(strOut), out))
        return false;
    // The incoming account is checked before the outgoing one, and field follows the one in hand,
    // so that a message points at the right edit.
    for (auto [rows, which] : {std::pair{&in, EPairField::InAccount}, std::pair{&out, EPairField::OutAccount}}) {
        field = which;
        if (rows->empty()) {
            strMessage = "非法的科目";
            return false;
        }
        if (PersonOrUnit((*rows)[0].strAssBook)) {
            strMessage = "转帐凭证不能包含个人和单位往来凭证";
            return false;
        }
    }
    // The loop left field at the outgoing account. The checks from here on concern the pair, and
    // their messages go to the incoming one.
    field = EPairField::InAccount;
    // A detail account can be paired with a detail account only, and one with accounts below with
    // another such.
    if (in[0].bLeaf != out[0].bLeaf) {
        strMessage = "转入科目和转出科目不同构";
        return false;
    }
    if (strIn == strOut) {
        strMessage = "转入科目和转出科目不能相同!";
        return false;
    }
    // The detail accounts of each, paired in code order by their codes below.
    std::vector<CAccountRow> first, second;
    // The prefix also fits the account itself. For two detail accounts each list therefore holds
    // that account, and the comparison below covers this case without a branch of its own.
    if (!ReadAccounts(pDB, "bEnd <> 0 AND sCode LIKE " + CMqCwDB::SQLLikePrefix(strIn), first) ||
        !ReadAccounts(pDB, "bEnd <> 0 AND sCode LIKE " + CMqCwDB::SQLLikePrefix(strOut), second) || first.empty() ||
        second.empty())
        return false;
    CString shape;
    shape.Format("科目%s和%s不同构", strIn.GetString(), strOut.GetString());
    if (first.size() != second.size()) {
        strMessage = shape;
        return false;
    }
    for (size_t i = 0; i < first.size(); ++i) {
        const CAccountRow &a = first[i], &b = second[i];
        // What follows the parent's code must be equal. Into 4103 from 6001, the accounts 410301
        // and 600101 both leave "01" and match, while 410302 against 600103 leaves "02" and "03"
        // and is refused. Two detail accounts chosen directly both leave an empty rest.
        if (a.strCode.Mid(strIn.GetLength()) != b.strCode.Mid(strOut.GetLength())) {
            strMessage = shape;
        } else if (PersonOrUnit(a.strAssBook) || PersonOrUnit(b.strAssBook)) {
            // The accounts named were checked above, but those below them carry their own
            // auxiliary kinds, so the test is repeated for each pair.
            strMessage = "转帐凭证不能包含个人和单位往来科目!";
        } else if (AuxHasKind(a.strAssBook, EAuxKind::Dept) != AuxHasKind(b.strAssBook, EAuxKind::Dept)) {
            // Departments must be kept on both sides or on neither; the same holds for projects in
            // the next branch.
            strMessage = "转帐凭证一方不包含部门核算!";
        } else if (AuxHasKind(a.strAssBook, EAuxKind::Project) != AuxHasKind(b.strAssBook, EAuxKind::Project)) {
            strMessage = "转帐凭证一方不包含项目核算!";
        }
        // The first pair that does not fit ends the check, so its message is not overwritten by a
        // later one.
        if (!strMessage.IsEmpty())
            return false;
    }
    field = EPairField::None;
    return true;
}

}  // namespace mx::termdeal

// ---- the add and modify dialog --------------------------------------------------

BEGIN_MESSAGE_MAP(CTParallelAddDlg, CMxQueryDialog)
ON_BN_CLICKED(CTParallelAddDlg::IDC_PICK_IN, OnPickIn)
ON_BN_CLICKED(CTParallelAddDlg::IDC_PICK_OUT, OnPickOut)
END_MESSAGE_MAP()

CTParallelAddDlg::CTParallelAddDlg(CWnd* pParent) : CMxQueryDialog(IDD, pParent) { RegisterTemplates(); }

void CTParallelAddDlg::DoDataExchange(CDataExchange* pDX)
{
    CMxQueryDialog::DoDataExchange(pDX);
    DDX_Control(pDX, IDC_SIGN, m_cbSign);
    DDX_Control(pDX, IDC_INTERVAL, m_cbInterval);
    DDX_Text(pDX, IDC_NUMBER, m_strNumber);
    DDX_Text(pDX, IDC_IN, m_strIn);
    DDX_Text(pDX, IDC_OUT, m_strOut);
    DDX_Text(pDX, IDC_DOCU, m_nDocu);
    DDX_CBIndex(pDX, IDC_INTERVAL, m_nInterval);
}

// The caller sets the members before DoModal, and the base call moves them into the controls. A
// nonzero m_lOldAutoId means that a stored definition is modified, zero that one is added.
BOOL CTParallelAddDlg::OnInitDialog()
{
    CMxQueryDialog::OnInitDialog();
    if (m_lOldAutoId)
        SetWindowText("对应结转修改");
    static_cast<CEdit*>(GetDlgItem(IDC_NUMBER))->LimitText(8);
    // Without voucher signs nothing could be stored, so the dialog closes as if cancelled and the
    // list is not loaded again.
    if (!FillSignCombo(m_cbSign)) {
        EndDialog(IDCANCEL);
        return TRUE;
    }
    // ChosenSign reads the current selection, so the entries are selected one after the other
    // until one equals m_strSign. If the second of three fits, the loop stops there. If none fits,
    // or a new definition has no sign yet, the last round goes back to the first entry.
    for (int i = 0; i < m_cbSign.GetCount(); ++i) {
        m_cbSign.SetCurSel(i);
        if (!m_strSign.IsEmpty() && ChosenSign(m_cbSign) == m_strSign)
            break;
        if (i == m_cbSign.GetCount() - 1)
            m_cbSign.SetCurSel(0);
    }
    for (const char* item : kIntervals)
        m_cbInterval.AddString(item);
    // The data exchange in the base call set this index while the box was still empty, which
    // selects nothing. It has to be set again once the entries are there.
    m_cbInterval.SetCurSel(m_nInterval);
    // The number as opened: OnOK looks for duplicates when the text differs from it. For a new
    // definition it is normally empty, so a typed number gets checked.
    m_strShown = m_strNumber;
    return TRUE;
}

void CTParallelAddDlg::Refuse(const char* lpszText, UINT nFocus)
{
    AfxMessageBox(lpszText, MB_OK | MB_ICONINFORMATION);
    if (CWnd* w = GetDlgItem(static_cast<int>(nFocus)))
        w->SetFocus();
}

void CTParallelAddDlg::OnPickIn()
{
    CObjectReferenceDlg dlg(this);
    if (dlg.DoModal() == IDOK)
        SetDlgItemText(IDC_IN, dlg.m_strCode);
}

void CTParallelAddDlg::OnPickOut()
{
    CObjectReferenceDlg dlg(this);
    if (dlg.DoModal() == IDOK)
        SetDlgItemText(IDC_OUT, dlg.m_strCode);
}

// Checks the number, then the pair, and writes last. Until the write has succeeded the dialog
// stays open with the input kept. A failed year selection or a failed read returns without a
// message of its own.
void CTParallelAddDlg::OnOK()
{
    UpdateData(TRUE);
    m_strNumber.Trim();
    m_strIn.Trim();
    m_strOut.Trim();
    if (m_strNumber.IsEmpty())
        return Refuse("编号不能为空!", IDC_NUMBER);
    if (!SelectYear())
        return;
    CTransferStore store(g_pDB);
    if (m_strNumber != m_strShown) {
        bool taken = false;
        // The id of the definition being modified goes along with the number, 0 for a new one.
        if (!store.NumberTaken(ETransferKind::Corresponding, m_strNumber, taken, m_lOldAutoId))
            return;
        if (taken)
            return Refuse("编号重复", IDC_NUMBER);
    }
    CString message;
    EPairField field = EPairField::None;
    if (!CheckParallelPair(g_pDB, m_strIn, m_strOut, message, field)) {
        // With an empty message there is nothing to tell, and the dialog just stays open.
        if (!message.IsEmpty())
            Refuse(message, field == EPairField::OutAccount ? IDC_OUT : IDC_IN);
        return;
    }
    // CheckParallelPair keeps its rows to itself, so both accounts are read again for their ids.
    // The test for empty lists guards the first elements taken below against a read that fails
    // this time.
    std::vector<CAccountRow> in, out;
    ReadAccounts(g_pDB, "sCode = " + CMqCwDB::SQLQuote(m_strIn), in);
    ReadAccounts(g_pDB, "sCode = " + CMqCwDB::SQLQuote(m_strOut), out);
    if (in.empty() || out.empty())
        return;
    CTransfer t;
    t.strTranId = m_strNumber;
    t.kind = ETransferKind::Corresponding;
    t.strSign = ChosenSign(m_cbSign);
    t.strDigest = "对应结转";
    t.nDocu = static_cast<short>(m_nDocu);
    t.lUserId = g_lpLogonUserInfo ? g_lpLogonUserInfo->lUserId : 0;
    // The combo box gives -1 when nothing is selected. This and other indexes outside 0 to 2 fall
    // back to the first value, 0.
    t.nInterval = kIntervalValues[m_nInterval >= 0 && m_nInterval < 3 ? m_nInterval : 0];
    // A definition has two lines, the incoming account with bDirect false and the outgoing one
    // with true. Load tells them apart by this flag and not by their order.
    for (const auto& [account, isOut] : {std::pair{&in[0], false}, std::pair{&out[0], true}}) {
        CTransferLine l;
        l.lCodeId = account->lId;
        l.strDigest = "对应结转";
        l.bDirect = isOut;
        l.bNullFormulas = true;
        t.lines.push_back(l);
    }
    // A modified definition is handed over with its old id to be replaced by t, a new one is
    // added.
    const bool written = m_lOldAutoId ? store.ReplaceWithNew(m_lOldAutoId, t) : store.Add(t);
    if (!written) {
        Refuse(store.Error(), IDC_NUMBER);
        return;
    }
    // t.lAutoId is not set in this method, so it is copied after the store has had t.
    m_lAutoId = t.lAutoId;
    EndDialog(IDOK);
}

// ---- the list window ---------------------------------------------------------------

namespace {

// The second number of a pair is the command id. A new button needs a case in OnCommandRow and an
// id from 50000 to 50099, the range the message map passes on.
CToolBarInfo kBar[] = {{307, 50000}, {306, 50001}, {0, 0}, {304, 50002}, {315, 50004}, {302, 50003}, {0, 0}, {321, 50021}, {0, 0}, {300, 50009}, {301, 50010}};

}  // namespace

BEGIN_MESSAGE_MAP(CTDefineParallelDlg, CMxMiddleDialog)
ON_COMMAND_RANGE(50000, 50099, OnCommandRow)
END_MESSAGE_MAP()

BEGIN_EVENTSINK_MAP(CTDefineParallelDlg, CMxMiddleDialog)
ON_EVENT(CTDefineParallelDlg, CTDefineParallelDlg::IDC_SHEET, kSheetEvDblClick, OnDblClickSheet, VTS_I4 VTS_I4)
ON_EVENT(CTDefineParallelDlg, CTDefineParallelDlg::IDC_SHEET, kSheetEvMouseMove, OnMouseMoveSheet,
         VTS_I2 VTS_I2 VTS_I4 VTS_I4)
END_EVENTSINK_MAP()

// Mouse selection only below the heading band (30 pixels from the top).
void CTDefineParallelDlg::OnMouseMoveSheet(short, short, LONG, LONG y) { m_sheet.SetAllowSelections(y > 30); }

CTDefineParallelDlg::CTDefineParallelDlg(CWnd* pParent) : CMxMiddleDialog(IDD, pParent), CProcess(this)
{
    RegisterTemplates();
}

void CTDefineParallelDlg::DoDataExchange(CDataExchange* pDX)
{
    CMxMiddleDialog::DoDataExchange(pDX);
    DDX_Control(pDX, IDC_SHEET, m_sheet);
}

// The base call attaches m_sheet and so comes before the layout. The tool bar is drawn before
// Load, which ends in EnableTools, and that returns at once without a tool bar window.
BOOL CTDefineParallelDlg::OnInitDialog()
{
    CMxMiddleDialog::OnInitDialog();
    ProcessInitDialog();
    DrawAToolBar(kBar, static_cast<int>(sizeof kBar / sizeof kBar[0]));
    DrawAMenuBar(nullptr, 0);
    LayoutSheet(m_sheet, this, IDC_HOLDER, {8, 20, 20, 15, 10, 15},
                {"编号", "转出科目", "转入科目", "凭证类别", "单据数", "发生频度"});
    // LayoutSheet was given the six shown columns. The sheet is widened and the rest hidden before
    // Load writes ids, codes and names there.
    m_sheet.SetMaxCol(kColumns);
    m_sheet.SetColsHidden(col::kInterval + 1, kColumns, TRUE);
    Load();
    return TRUE;
}

// CProcess sees a message first. What it reports as handled ends here with 0 and does not reach
// the dialog.
LRESULT CTDefineParallelDlg::WindowProc(UINT message, WPARAM wParam, LPARAM lParam)
{
    if (ProcessWindowProc(message, wParam, lParam))
        return 0;
    return CMxMiddleDialog::WindowProc(message, wParam, lParam);
}

BOOL CTDefineParallelDlg::OnCloseBox()
{
    OnExit();
    return TRUE;
}

// Delete (50003), modify (50004) and the switch of codes and names (50021) need at least one row.
// Load calls this at its end, so the buttons follow the list after a change.
void CTDefineParallelDlg::EnableTools()
{
    if (!m_pToolBar || !m_pToolBar->GetSafeHwnd())
        return;
    for (int id : {50003, 50004, 50021})
        m_pToolBar->EnableButton(id, m_nRows > 0);
}

// Builds the list anew from the store and the chart of accounts. It is emptied first, so a failed
// year selection or read leaves an empty list instead of old rows.
void CTDefineParallelDlg::Load()
{
    m_sheet.SetSelection(-1, -1, -1, -1);
    m_sheet.EditClear(1);
    // An earlier load that found nothing hid row 1. Without this step the first definition added
    // afterwards would stay out of sight.
    m_sheet.SetRowsHidden(-1, -1, FALSE);
    m_sheet.SetMaxRow(1);
    m_nRows = 0;
    std::vector<CTransfer> all;
    std::vector<CAccountRow> chart;
    if (SelectYear() && CTransferStore(g_pDB).Read(ETransferKind::Corresponding, all) &&
        ReadAccounts(g_pDB, "lId > 0", chart)) {
        // The definitions hold account ids only. Code and name come from the chart, which was read
        // once as a whole instead of once per line.
        const auto account = [&](LONG id) -> const CAccountRow* {
            for (const CAccountRow& a : chart)
                if (a.lId == id)
                    return &a;
            return nullptr;
        };
        for (const CTransfer& t : all) {
            const CTransferLine *out = nullptr, *in = nullptr;
            for (const CTransferLine& l : t.lines)
                (l.bDirect ? out : in) = &l;
            const CAccountRow* o = out ? account(out->lCodeId) : nullptr;
            const CAccountRow* i = in ? account(in->lCodeId) : nullptr;
            if (!o || !i)
                break;
            const LONG r = ++m_nRows;
            // The sheet grows before the row is written, and m_nRows always equals the last row
            // filled.
            m_sheet.SetMaxRow(r);
            m_sheet.SetTextRC(r, col::kNumber, t.strTranId);
            // m_bNames is kept over a reload, so the list comes back in the view the user had
            // switched to.
            m_sheet.SetTextRC(r, col::kOut, m_bNames ? o->strName : o->strCode);
            m_sheet.SetTextRC(r, col::kIn, m_bNames ? i->strName : i->strCode);
            m_sheet.SetTextRC(r, col::kSign, t.strSign);
            m_sheet.SetNumberRC(r, col::kDocu, t.nDocu);
            m_sheet.SetTextRC(r, col::kInterval, IntervalText(t.nInterval));
            m_sheet.SetNumberRC(r, col::kOutId, o->lId);
            m_sheet.SetNumberRC(r, col::kInId, i->lId);
            m_sheet.SetTextRC(r, col::kOutCode, o->strCode);
            m_sheet.SetTextRC(r, col::kInCode, i->strCode);
            m_sheet.SetTextRC(r, col::kOutName, o->strName);
            m_sheet.SetTextRC(r, col::kInName, i->strName);
            // The hidden id of the stored definition: ModifyRow and OnDelete reach the record
            // through it and not through the number shown.
            m_sheet.SetNumberRC(r, col::kHeader, t.lAutoId);
        }
    }
    // The sheet keeps one row at least, so for an empty list that row is hidden. m_nRows stays 0,
    // and the handlers refuse row 1 by it.
    if (m_nRows == 0)
        m_sheet.SetRowHidden(1, TRUE);
    const LONG last = m_nRows > 0 ? m_nRows : 1;
    for (int c : {col::kNumber, col::kDocu}) {
        m_sheet.SetSelection(1, c, last, c);
        m_sheet.SetAlignment(3, TRUE, 2, 0);
    }
    m_sheet.SetSelection(1, col::kOut, last, col::kIn);
    m_sheet.SetAlignment(2, FALSE, 2, 0);
    m_sheet.SetSelection(1, 1, 1, 1);
    EnableTools();
}

void CTDefineParallelDlg::OnCommandRow(UINT nID)
{
    switch (nID) {
    case 50000: Print(0); break;
    case 50001: Print(1); break;
    case 50002: OnAdd(); break;
    case 50004: OnModify(); break;
    case 50003: OnDelete(); break;
    case 50021: OnToggle(); break;
    case 50009: SendMessage(WM_COMMAND, ID_HELP); break;
    case 50010: OnExit(); break;
    default: break;
    }
}

void CTDefineParallelDlg::OnAdd()
{
    CTParallelAddDlg dlg(this);
    if (dlg.DoModal() == IDOK)
        Load();
}

void CTDefineParallelDlg::OnModify() { ModifyRow(m_sheet.GetRow()); }

void CTDefineParallelDlg::OnDblClickSheet(LONG nRow, LONG) { ModifyRow(nRow); }

// Serves both the command and the double click. A row outside the list, such as the heading, is
// ignored. The dialog is filled from the sheet before DoModal, because its start copies the
// members into the controls.
void CTDefineParallelDlg::ModifyRow(LONG nRow)
{
    if (nRow < 1 || nRow > m_nRows)
        return;
    CTParallelAddDlg dlg(this);
    dlg.m_lOldAutoId = static_cast<LONG>(m_sheet.GetNumberRC(nRow, col::kHeader));
    dlg.m_strNumber = m_sheet.GetTextRC(nRow, col::kNumber);
    dlg.m_nDocu = static_cast<int>(m_sheet.GetNumberRC(nRow, col::kDocu));
    // The codes come from the hidden columns, since the shown ones may hold names at the moment.
    dlg.m_strIn = m_sheet.GetTextRC(nRow, col::kInCode);
    dlg.m_strOut = m_sheet.GetTextRC(nRow, col::kOutCode);
    dlg.m_strSign = m_sheet.GetTextRC(nRow, col::kSign);
    const CString interval = m_sheet.GetTextRC(nRow, col::kInterval);
    // Turns the shown text back into the index of the combo box, not into the stored value: 每月一次
    // gives 2, though it is stored as 3. The wording must equal that of kIntervals; other text
    // selects the blank entry.
    dlg.m_nInterval = interval == "每年一次" ? 1 : interval == "每月一次" ? 2
                                                                          : 0;
    if (dlg.DoModal() == IDOK)
        Load();
}

void CTDefineParallelDlg::OnDelete()
{
    const LONG row = m_sheet.GetRow();
    if (row < 1 || row > m_nRows)
        return;
    // The row to delete stands out in red while the question is asked.
    m_sheet.SetSelection(row, 1, row, col::kInterval);
    m_sheet.SetFont("宋体", 9, FALSE, FALSE, FALSE, TRUE, RGB(255, 0, 0), FALSE, FALSE);
    if (AfxMessageBox("确定要删除该分录吗?", MB_OKCANCEL | MB_ICONINFORMATION) != IDOK) {
        // The row is still selected, so this puts its font back to black after a refusal.
        m_sheet.SetFont("宋体", 9, FALSE, FALSE, FALSE, FALSE, RGB(0, 0, 0), FALSE, FALSE);
        return;
    }
    CTransferStore store(g_pDB);
    if (!SelectYear() || !store.Delete(static_cast<LONG>(m_sheet.GetNumberRC(row, col::kHeader)))) {
        AfxMessageBox(store.Error(), MB_OK | MB_ICONINFORMATION);
        return;
    }
    Load();
}

// Copies the hidden codes or names over columns 2 and 3 without reading the ledger. The flag is
// turned first, so it already names the view to be shown.
void CTDefineParallelDlg::OnToggle()
{
    m_bNames = !m_bNames;
    for (LONG r = 1; r <= m_nRows; ++r) {
        m_sheet.SetTextRC(r, col::kOut, m_sheet.GetTextRC(r, m_bNames ? col::kOutName : col::kOutCode));
        m_sheet.SetTextRC(r, col::kIn, m_sheet.GetTextRC(r, m_bNames ? col::kInName : col::kInCode));
    }
}

void CTDefineParallelDlg::OnExit() { EndDialog(IDOK); }

// The list through print layout 36: the sheet's columns as the layout names
// them.
int CTDefineParallelDlg::Print(int bPreview)
{
    // The layout's titles decide how many columns are printed. The cells go in row by row: two
    // rows under six titles give twelve cells. They are taken from the sheet, so codes or names
    // are printed as shown. Without a layout the result is 0.
    CPrintLayout layout;
    if (!SelectYear() || !ReadPrintLayout(36, layout))
        return 0;
    CPrintList list;
    for (LONG r = 1; r <= m_nRows; ++r)
        for (size_t c = 1; c <= layout.titles.size(); ++c)
            list.cells.push_back(m_sheet.GetTextRC(r, static_cast<LONG>(c)));
    // An empty list is printed as one blank row, so there is still one cell for each title.
    if (m_nRows == 0)
        list.cells.resize(layout.titles.size());
    return PrintLayoutList(36, list, bPreview, this);
}

namespace {

int RunDefineParallel()
{
    CTDefineParallelDlg dlg(nullptr);
    return static_cast<int>(dlg.DoModal());
}

// Built when the module is loaded, this hands over the window's id with the function that opens
// it.
const CTermDealWindowRegistrar s_parallel(TermDealWindow::DefineParallel, &RunDefineParallel);

}  // namespace

// The events of the two voucher forms: one implementation for both, with a
// row per form for what differs (the line columns, the checks of a selection
// move, the foreign form's amount side and conversions), the keys, and the
// re-entry guards that keep a focus change made by a handler from being
// handled again.
#include <cstdlib>
#include <cstring>
#include <iterator>

#include "CertificMakeoddDlg.h"
#include "CertificFormFrame.h"
#include "AuxKinds.h"
#include "CertificWindowInt.h"
#include "GetData.h"
#include "GetDataText.h"
#include "MqCwDB.h"
#include "MxbaseGlobals.h"
#include "MqCwQuery.h"

using mx::certific::kPromptRed;

// What the foreign-currency form does differently from the normal one.
struct CCertificFormKind
{
    CMxForm CCertificMakeoddDlg::*pForm;
    const char* pszColumns;  // the line columns shown with a line's auxiliary data
    bool bAccountChecks;     // a leaf account opens its picker; project accounts need a class
    bool bCashFlowChecks;    // a row is left only with its split adding up
    bool bForeignCheck;      // a row change also checks the amount against the rate
    bool bSpyNewCell;        // the leave-cell step reports the new cell (else the old one)
    bool bRowChangeStatus;   // a row change switches the reverse conversion off
    bool bForeignValues;     // typed accounts put the amount on their side; amounts convert
};

namespace {

using D = CCertificMakeoddDlg;
const CCertificFormKind kNormalForm = {&D::m_ctrlCertific, "ABCDE", true, true, false, true, false, false};
const CCertificFormKind kForeignForm = {&D::m_ctrlCertificFr, "ABCDEFGH", false, false, true, false, true, true};

// The row (1 to 5) of a line cell ("A3", "C2B", "C10"), 0 for other cells
// (the header cells "Y…", the page marks).
int RowOf(const char* name)
{
    if (!name || !name[0] || name[0] == 'Y' || !name[1])
        return 0;
    return name[1] >= '1' && name[1] <= '5' ? name[1] - '0' : 0;
}

char ColumnOf(const char* name) { return name && name[0] ? name[0] : 0; }

// A line cell of exactly column letter and row digit.
bool IsLineCell(const char* name, char column) { return RowOf(name) && name[0] == column && !name[2]; }

CString Cell(char column, int row)
{
    CString s;
    s.Format("%c%d", column, row);
    return s;
}

// Whether moving from o to n leaves o: not between an account cell and its
// own picker or sub-cell, nor between two three-letter cells of one row
// whose first is an account cell.
bool MoveLeaves(const CString& o, const CString& n)
{
    if (o == n)
        return false;
    const auto ownPart = [](const CString& account, const CString& part) {
        return account.GetLength() == 2 && account[0] == 'C' && part.GetLength() == 3 &&
               part.Left(2) == account && (part[2] == '0' || part[2] == 'B');
    };
    if (ownPart(o, n) || ownPart(n, o))
        return false;
    if (o.GetLength() == 3 && n.GetLength() == 3 && o[0] == 'C' && n[2] == 'C' && o[1] == n[1])
        return false;
    return true;
}

// The pickers of a cell's column: summary, account, rate.
struct CPicker
{
    char column;
    int (CCertificMakeoddHandle::*pfn)(const char*);
};
const CPicker kPickers[] = {
    {'A', &CCertificMakeoddHandle::OnButtonDigest},
    {'C', &CCertificMakeoddHandle::OnButtonCode},
    {'H', &CCertificMakeoddHandle::OnButtonHuiLu},
};

void RunPicker(CCertificMakeoddHandle* h, const CString& cell)
{
    if (!h || cell.IsEmpty())
        return;
    for (const CPicker& p : kPickers)
        if (p.column == cell[0]) {
            (h->*p.pfn)(cell);
            return;
        }
}

// Whether the account has a project class assigned (ProjCodes); a failed
// read counts as assigned, so the check never refuses on a guess.
bool HasProjectClass(LONG lCodeId)
{
    if (!g_pDB || !g_lpszMqZwDBName || !g_pDB->DBSelect(g_lpszMqZwDBName))
        return true;
    CString sql;
    sql.Format("SELECT COUNT(*) FROM ProjCodes WHERE lCodeId = %d", static_cast<int>(lCodeId));
    LONG n = 0;
    return !MqCwQueryNumber(g_pDB, sql, n) || n > 0;
}

// Whether the account of a code is marked for cash-flow accounting.
bool IsCashFlowAccount(const CString& code)
{
    if (code.IsEmpty() || !g_pDB || !g_lpszMqZwDBName || !g_pDB->DBSelect(g_lpszMqZwDBName))
        return false;
    const CString sql = "SELECT bIoCash FROM Code WHERE sCode = " + CMqCwDB::SQLQuote(code);
    LONG v = 0;
    return MqCwQueryNumber(g_pDB, sql, v) && v != 0;
}

bool AllowOf(const VARIANT* v)
{
    if (!v)
        return true;
    if (v->vt == (VT_BYREF | VT_BOOL))
        return *v->pboolVal != VARIANT_FALSE;
    if (v->vt == VT_BOOL)
        return v->boolVal != VARIANT_FALSE;
    return true;
}

void SetAllow(VARIANT* v, bool allow)
{
    if (v && v->vt == (VT_BYREF | VT_BOOL))
        *v->pboolVal = allow ? VARIANT_TRUE : VARIANT_FALSE;
}

}  // namespace

BEGIN_EVENTSINK_MAP(CCertificMakeoddDlg, CMxResultDialog)
ON_EVENT(CCertificMakeoddDlg, CCertificMakeoddDlg::IDC_FORM, kFormEvClicked, OnClickedTablectrlCertific, VTS_BSTR)
ON_EVENT(CCertificMakeoddDlg, CCertificMakeoddDlg::IDC_FORM, kFormEvSetFocus, OnSetFocusTablectrlCertific, VTS_BSTR)
ON_EVENT(CCertificMakeoddDlg, CCertificMakeoddDlg::IDC_FORM, kFormEvKillFocus, OnKillFocusTablectrlCertific, VTS_BSTR)
ON_EVENT(CCertificMakeoddDlg, CCertificMakeoddDlg::IDC_FORM, kFormEvSelChanging, OnSelChangingTablectrlCertific,
         VTS_BSTR VTS_BSTR VTS_PBOOL)
ON_EVENT(CCertificMakeoddDlg, CCertificMakeoddDlg::IDC_FORM, kFormEvSelChanged, OnSelChangedTablectrlCertific,
         VTS_BSTR VTS_BSTR)
ON_EVENT(CCertificMakeoddDlg, CCertificMakeoddDlg::IDC_FORM, kFormEvValueChanged, OnValueChangedTablectrlCertific,
         VTS_BSTR VTS_BSTR VTS_BSTR)
ON_EVENT(CCertificMakeoddDlg, CCertificMakeoddDlg::IDC_FORM, kFormEvKeyUp, OnKeyUpTablectrlCertific, VTS_PI2 VTS_I2)
ON_EVENT(CCertificMakeoddDlg, CCertificMakeoddDlg::IDC_FORM_FR, kFormEvClicked, OnClickedTablectrlCertific, VTS_BSTR)
ON_EVENT(CCertificMakeoddDlg, CCertificMakeoddDlg::IDC_FORM_FR, kFormEvSetFocus, OnSetFocusTablectrlCertificFR,
         VTS_BSTR)
ON_EVENT(CCertificMakeoddDlg, CCertificMakeoddDlg::IDC_FORM_FR, kFormEvKillFocus, OnKillFocusTablectrlCertific,
         VTS_BSTR)
ON_EVENT(CCertificMakeoddDlg, CCertificMakeoddDlg::IDC_FORM_FR, kFormEvSelChanging, OnSelChangingTablectrlCertificFR,
         VTS_BSTR VTS_BSTR VTS_PBOOL)
ON_EVENT(CCertificMakeoddDlg, CCertificMakeoddDlg::IDC_FORM_FR, kFormEvSelChanged, OnSelChangedTablectrlCertificFR,
         VTS_BSTR VTS_BSTR)
ON_EVENT(CCertificMakeoddDlg, CCertificMakeoddDlg::IDC_FORM_FR, kFormEvValueChanged, OnValueChangedTablectrlCertificFR,
         VTS_BSTR VTS_BSTR VTS_BSTR)
ON_EVENT(CCertificMakeoddDlg, CCertificMakeoddDlg::IDC_FORM_FR, kFormEvKeyUp, OnKeyUpTablectrlCertific, VTS_PI2 VTS_I2)
END_EVENTSINK_MAP()

// ---- the thin handlers of the event sink map ----

void CCertificMakeoddDlg::OnSetFocusTablectrlCertific(LPCSTR lpszCell) { FormSetFocus(kNormalForm, lpszCell); }
void CCertificMakeoddDlg::OnSetFocusTablectrlCertificFR(LPCSTR lpszCell) { FormSetFocus(kForeignForm, lpszCell); }
void CCertificMakeoddDlg::OnSelChangingTablectrlCertific(LPCSTR o, LPCSTR n, VARIANT* pAllow)
{
    FormSelChanging(kNormalForm, o, n, pAllow);
}
void CCertificMakeoddDlg::OnSelChangingTablectrlCertificFR(LPCSTR o, LPCSTR n, VARIANT* pAllow)
{
    FormSelChanging(kForeignForm, o, n, pAllow);
}
void CCertificMakeoddDlg::OnSelChangedTablectrlCertific(LPCSTR, LPCSTR) {}
void CCertificMakeoddDlg::OnSelChangedTablectrlCertificFR(LPCSTR o, LPCSTR n)
{
    if (kForeignForm.bRowChangeStatus && RowOf(o) != RowOf(n))
        ChangeStatus();
}
void CCertificMakeoddDlg::OnValueChangedTablectrlCertific(LPCSTR c, LPCSTR o, LPCSTR n)
{
    FormValueChanged(kNormalForm, c, o, n);
}
void CCertificMakeoddDlg::OnValueChangedTablectrlCertificFR(LPCSTR c, LPCSTR o, LPCSTR n)
{
    FormValueChanged(kForeignForm, c, o, n);
}
void CCertificMakeoddDlg::BeforeSetFocusTablectrlCertific(const char* o, const char* n)
{
    FormLeaveCell(kNormalForm, o, n);
}
void CCertificMakeoddDlg::BeforeSetFocusTablectrlCertificFR(const char* o, const char* n)
{
    FormLeaveCell(kForeignForm, o, n);
}

void CCertificMakeoddDlg::OnKillFocusTablectrlCertific(LPCSTR lpszCell)
{
    if (m_pMakeCertific)
        m_pMakeCertific->m_strFocusCell = lpszCell ? lpszCell : "";
}

void CCertificMakeoddDlg::OnClickedTablectrlCertific(LPCSTR lpszCell)
{
    if (!m_pMakeCertific || !m_pMakeoddHandle || !lpszCell)
        return;
    const CString cell = lpszCell;
    if (mx::certific::StepSubPage(*m_pMakeCertific, cell)) {
        m_pMakeoddHandle->UpdateStatus();
        return;
    }
    if (cell.GetLength() == 3 && cell[2] == 'B')
        RunPicker(m_pMakeoddHandle, cell);
}

// ---- keys (key releases of either form) ----

namespace {

struct CKeyRow
{
    SHORT nKey;
    UINT nCommand;                           // sent as a command when nonzero
    void (*action)(CCertificMakeoddDlg& d);  // else this
};

const CKeyRow kKeys[] = {
    {VK_PRIOR, 0, [](D& d) { d.m_pMakeCertific->GetPrevSubPage(TRUE); }},
    {VK_NEXT, 0, [](D& d) { d.m_pMakeCertific->GetNextSubPage(TRUE); }},
    {VK_END, 50040, nullptr},
    {VK_HOME, 50037, nullptr},
    {VK_F2, 50002, nullptr},
    {VK_F3, 50041, nullptr},
    {VK_F4, 50043, nullptr},
    {VK_F7, 0, [](D& d) { d.m_pMakeoddHandle->ChangeDirection(); }},
    {VK_F8, 0,
     [](D& d) {
         CMxForm& form = d.m_pMakeCertific->GetCurrentDisplayMode() == kDisplayForeign ? d.m_ctrlCertificFr
                                                                                       : d.m_ctrlCertific;
         RunPicker(d.m_pMakeoddHandle, form.GetSelectedCells());
     }},
    {VK_F9, 50035, nullptr},
};

}  // namespace

// The window's function keys that run commands (增加, 保存, 平衡, 调用常用凭证)
// work wherever the focus is in the window: after a save or a click on the
// tool bar the focus is off the forms, which report keys only to their own
// cells. Home and End (首页, 末页) do so on the window and its tool bar,
// where no text takes them. Keys inside a form still come through its key
// event alone, which leaves out Home and End while a cell edits (they move
// its caret).
BOOL CCertificMakeoddDlg::PreTranslateMessage(MSG* pMsg)
{
    if (pMsg && pMsg->message == WM_KEYUP && m_pMakeCertific && m_pMakeoddHandle) {
        const HWND focus = ::GetFocus();
        const bool inWindow = focus && (focus == m_hWnd || ::IsChild(m_hWnd, focus));
        // A cell's editor (a child of the form: summaries, accounts) does
        // not hand its function keys to the form's key event; the form
        // itself (its amount cells) does.
        bool inForm = false, inEditor = false;
        for (const CWnd* form : {static_cast<const CWnd*>(&m_ctrlCertific), static_cast<const CWnd*>(&m_ctrlCertificFr)}) {
            inForm = inForm || (form->m_hWnd && focus == form->m_hWnd);
            inEditor = inEditor || (form->m_hWnd && focus != form->m_hWnd && ::IsChild(form->m_hWnd, focus));
        }
        SHORT key = static_cast<SHORT>(pMsg->wParam);
        const HWND bar = m_pToolBar ? m_pToolBar->GetSafeHwnd() : nullptr;
        const bool noText = focus == m_hWnd || (bar && (focus == bar || ::IsChild(bar, focus)));
        const bool fkey = key >= VK_F1 && key <= VK_F12;
        const bool command = fkey || ((key == VK_HOME || key == VK_END) && noText && !inEditor);
        if (inWindow && !inForm && command && (!inEditor || fkey))
            for (const CKeyRow& k : kKeys)
                if (k.nKey == key && k.nCommand) {
                    OnKeyUpTablectrlCertific(&key, 0);
                    return TRUE;
                }
    }
    return CMxResultDialog::PreTranslateMessage(pMsg);
}

void CCertificMakeoddDlg::OnKeyUpTablectrlCertific(SHORT* pKey, SHORT)
{
    if (!pKey || !m_pMakeCertific || !m_pMakeoddHandle)
        return;
    for (const CKeyRow& k : kKeys)
        if (k.nKey == *pKey) {
            if (k.nCommand) {
                SendMessage(WM_COMMAND, MAKEWPARAM(k.nCommand, 0), 0);
            } else {
                // The line's own actions work on what was typed, as commands do.
                ReadEditedLine();
                k.action(*this);
            }
            return;
        }
}

// ---- entering and leaving cells ----

void CCertificMakeoddDlg::FormSetFocus(const CCertificFormKind& kind, LPCSTR lpszCell)
{
    if (!m_pMakeCertific || !m_pMakeoddHandle || m_pMakeCertific->m_bClearing)
        return;
    const CString n = lpszCell ? lpszCell : "";
    const CString o = m_pMakeCertific->m_strFocusCell;
    FormLeaveCell(kind, o, n);
    if (n.IsEmpty() || m_bInSetFocus)
        return;
    m_bInSetFocus = TRUE;
    CMxForm& form = this->*kind.pForm;
    m_pMakeoddHandle->DisplayCertifyAuxiliaryInfo(&form, n, kind.pszColumns);
    const int k = RowOf(n);
    if (IsLineCell(n, 'A') && k > 1 && form.GetCellContent(n).IsEmpty()) {
        // The summary repeats the previous line's.
        const CString above = form.GetCellContent(Cell('A', k - 1));
        if (!above.IsEmpty()) {
            form.SetCellContent(n, above);
            // The missing parts were told before the copy: tell them again.
            m_pMakeoddHandle->PromptNotFillCase(n);
        }
    } else if (IsLineCell(n, 'C')) {
        m_pMakeoddHandle->FillNetCaseCode(n);
    }
    m_bInSetFocus = FALSE;
}

void CCertificMakeoddDlg::FormLeaveCell(const CCertificFormKind& kind, const char* lpszOld, const char* lpszNew)
{
    const CString o = lpszOld ? lpszOld : "";
    const CString n = lpszNew ? lpszNew : "";
    if (o.IsEmpty() || m_bInLeaveCell || !MoveLeaves(o, n) || !m_pMakeoddHandle)
        return;
    m_pMakeoddHandle->CanBuildNewPageForCurrentPage();
    m_bInLeaveCell = TRUE;
    SetPrompt1Text("", 0);
    if (IsLineCell(o, 'A')) {
        m_pMakeoddHandle->FillCaseDigest(o);
    } else if (IsLineCell(o, 'C')) {
        m_pMakeoddHandle->FillCaseDigest(o);
        m_pMakeoddHandle->FillCaseCode(o);
    }
    m_pMakeoddHandle->SpyStatusWhenCaseKillFocus(this, kind.bSpyNewCell ? n : o);
    m_bInLeaveCell = FALSE;
}

// ---- moving the selection ----

// A refusal of the date, the account, the split, the overdraft or the
// line's auxiliary, sales and rate checks keeps the selection where it is; the
// automatic opening of a cash-flow account's table does not hold the row by
// itself (the line's own check decides), so the row can be left once the
// table is done.
void CCertificMakeoddDlg::FormSelChanging(const CCertificFormKind& kind, LPCSTR lpszOld, LPCSTR lpszNew,
                                          VARIANT* pAllow)
{
    if (!m_pMakeCertific || !m_pMakeoddHandle || !AllowOf(pAllow))
        return;
    const CString o = lpszOld ? lpszOld : "";
    const CString n = lpszNew ? lpszNew : "";
    CMxForm& form = this->*kind.pForm;
    const auto refuse = [&] { SetAllow(pAllow, false); };

    if (o == "Y2") {
        if (!m_pMakeoddHandle->CheckDate(form.GetCellContent("Y2"))) {
            // A text that is no date fails the check without a word; the
            // refused move says why, as the save does.
            CString said;
            if (CWnd* prompt = GetDlgItem(IDC_PROMPT))
                prompt->GetWindowText(said);
            if (said.IsEmpty())
                SetPrompt1Text("填写凭证的日期不符合要求!", kPromptRed);
            return refuse();
        }
    } else if (IsLineCell(o, 'C')) {
        const CString text = form.GetCellContent(o);
        if (!text.IsEmpty()) {
            if (!m_pMakeoddHandle->IsVaildCode(text)) {
                SetPrompt1Text("请输入合法的科目编号、科目名称或科目助记码!", kPromptRed);
                return refuse();
            }
            if (kind.bAccountChecks) {
                if (m_pMakeoddHandle->IsVaildCodeEnd(text))
                    m_pMakeoddHandle->OnButtonCode(o);
                CString code;
                CGetData::GetCode_Include(form.GetCellContent(o), code);
                const _CodeInfo* acc = code.IsEmpty() ? nullptr : CGetData::GetCODEINFOByCode(code);
                if (acc && AuxHasKind(acc->sAssBook, EAuxKind::Project) && !HasProjectClass(acc->lId)) {
                    SetPrompt1Text("未指定项目大类的科目不能制单!", kPromptRed);
                    return refuse();
                }
            }
        }
    }

    const char oc = ColumnOf(o), nc = ColumnOf(n);
    const int orow = RowOf(o), nrow = RowOf(n);
    const bool rowChanges = orow != 0 && orow != nrow;
    if (kind.bCashFlowChecks && rowChanges) {
        if (!CheckCashFlowSplit(orow))
            return refuse();
        if (!m_bInPrint) {
            CString code;
            CGetData::GetCode_Include(form.GetCellContent(Cell('C', orow)), code);
            if (IsCashFlowAccount(code))
                OpenIoCashAuto();
        }
    }
    const char oColumn[2] = {oc, 0};
    const char oRow[2] = {static_cast<char>('0' + orow), 0};
    if (orow && (oc == 'D' || oc == 'E') && !((nc == 'D' || nc == 'E') && nrow == orow)) {
        if (!m_pMakeoddHandle->CheckRed(oColumn, oRow))
            return refuse();
    }
    if (rowChanges) {
        if (!m_pMakeoddHandle->CheckAssistant(oColumn, oRow))
            return refuse();
        // A line on a house-sales account asks for its project, house,
        // client and payment before the entry leaves it; without this the
        // sales dialog was never reached and no line carried a house.
        if (!m_pMakeoddHandle->CheckSellMTable(oColumn, oRow))
            return refuse();
        if (kind.bForeignCheck && !m_pMakeoddHandle->CheckForeign(oColumn, oRow))
            return refuse();
    }
}

// ---- changed cells ----

void CCertificMakeoddDlg::FormValueChanged(const CCertificFormKind& kind, LPCSTR lpszCell, LPCSTR lpszOld,
                                           LPCSTR lpszNew)
{
    if (!m_pMakeCertific || !m_pMakeoddHandle || !lpszCell)
        return;
    const CString cell = lpszCell;
    const CString oldText = lpszOld ? lpszOld : "", newText = lpszNew ? lpszNew : "";
    if (cell == "Y2") {
        if (!m_pMakeoddHandle->CheckDate(newText))
            return;
        m_pMakeoddHandle->UpdateRegID();
    } else if (cell == "Y5" && oldText != newText) {
        m_pMakeoddHandle->UpdateRegID();
    }
    m_pMakeoddHandle->SpyStatusWhenCaseKillFocus(this, cell);
    if (cell == "Y3")
        m_pMakeoddHandle->UpdateRegID();
    if (kind.bForeignValues)
        ForeignValueChanged(newText);
}

// On the foreign form a typed leaf account takes the amount on its own
// balance side and the rate of its currency; a typed amount, foreign amount
// or rate converts the others.
void CCertificMakeoddDlg::ForeignValueChanged(LPCSTR lpszNew)
{
    CMxForm& form = m_ctrlCertificFr;
    const CString s = form.GetSelectedCells();
    const int row = RowOf(s);
    if (!row)
        return;
    if (IsLineCell(s, 'C')) {
        const CString text = lpszNew ? lpszNew : "";
        bool found = false, debitSide = false;
        if (const _CodeInfo* acc = CGetData::GetCODEINFOByCode(text); acc && acc->bEnd)
            found = true, debitSide = acc->bDirect != 0;
        else if (const _CodeInfo* byName = CGetData::GetCODEINFOByName(text); byName && byName->bEnd)
            found = true, debitSide = byName->bDirect != 0;
        if (found) {
            const CString mine = Cell(debitSide ? 'D' : 'E', row), other = Cell(debitSide ? 'E' : 'D', row);
            if (form.GetCellContent(mine).IsEmpty()) {
                form.SetCellContent(mine, form.GetCellContent(other));
                form.SetCellContent(other, "0");
            }
        }
        m_pMakeoddHandle->FillExchgFix(Cell('H', row), FALSE);
    } else if (s.GetLength() == 2 && std::strchr("DEFH", s[0])) {
        if (m_bChartMode)
            m_pMakeoddHandle->CalChartResult(s);
        else
            m_pMakeoddHandle->CalFrResult(s);
    }
}

// CCertificMakeoddHandle, binding and cell events: places the two voucher
// forms in the host's group box, resolves typed accounts and summaries, fills
// rates, reads a line row into the current voucher, converts between foreign
// and home amounts and locks the rows that may not be edited.
#include <cstring>

#include "AssistantInputDlg.h"
#include "CertificMakeoddHandle.h"
#include "CertificCondenseDlg.h"
#include "CertificSmallDlgs.h"
#include "ExchangeReferenceDlg.h"
#include "GetData.h"
#include "MakeoddInt.h"
#include "MqCwDB.h"
#include "MxCodePage.h"
#include "MxFormCtl.h"
#include "MxbaseGlobals.h"
#include "ObjectReferenceDlg.h"
#include "OleDateTime.h"
#include "MxMoney.h"

using namespace mx::certific;

namespace mx::certific {

// The model's current table wins, and the normal form is only the fallback before the model exists
// or has a table. The result can still be null and can change after ChangInputDisplayMode, so
// callers test it and ask again after a layout switch.
CMxForm* ShownForm(const CCertificMakeoddHandle& h)
{
    if (h.m_pMakeCertific && h.m_pMakeCertific->GetCurrentTable())
        return h.m_pMakeCertific->GetCurrentTable();
    return h.m_pNormalForm;
}

const char* ShownColumns(const CCertificMakeoddHandle& h)
{
    return h.m_pMakeCertific && h.m_pMakeCertific->GetCurrentDisplayMode() == kDisplayForeign
               ? CERTIFIC_FOREIGN_COLUMNS
               : CERTIFIC_NORMAL_COLUMNS;
}

CCertificSubPageInfo* CurrentPage(const CCertificMakeoddHandle& h)
{
    return h.m_pMakeCertific ? h.m_pMakeCertific->GetCurrentSubPage() : nullptr;
}

CCertificSubItemInfo* LineOfRow(const CCertificMakeoddHandle& h, int nRow)
{
    CCertificSubPageInfo* page = CurrentPage(h);
    return page && nRow >= 1 ? page->GetAt(nRow - 1) : nullptr;
}

// Finds the account a row stands for. The id stored in the row's line is preferred as long as the
// cell still shows that account, because a name shown alone may belong to several accounts and the
// text could resolve to another one.
bool RowAccount(const CCertificMakeoddHandle& h, int nRow, _CodeInfo& out)
{
    CString text = CellText(ShownForm(h), CellName('C', nRow).GetString());
    text.Trim();
    if (text.IsEmpty())
        return false;
    const CCertificSubItemInfo* line = LineOfRow(h, nRow);
    _CodeInfo* own = nullptr;
    if (line && line->m_subInfo.lCodeId != 0 && g_pDB && h.m_pMakeCertific &&
        g_pDB->Code_GetInfo(own, line->m_subInfo.lCodeId) == 0 && own) {
        // Copied before the next call, since the layer's buffer behind own may be reused by a
        // later read.
        const _CodeInfo account = *own;
        CString shown;
        h.m_pMakeCertific->PrepareDetailCode(account.sCode, shown);
        if (text == account.sCode || text == shown) {
            out = account;
            return true;
        }
    }
    // Reached when the row has no line, its line has no account, or the user has typed over the
    // old one; then only the text counts.
    return ResolveAccountText(text, out);
}

}  // namespace mx::certific

namespace {

LONG VariantLong(const VARIANT& v)
{
    // A floating value loses its fraction, so 300.9 becomes 300. A variant of another type gives
    // 0.
    switch (v.vt) {
    case VT_I4:
        return v.lVal;
    case VT_I2:
        return v.iVal;
    case VT_R8:
        return static_cast<LONG>(v.dblVal);
    case VT_R4:
        return static_cast<LONG>(v.fltVal);
    default:
        return 0;
    }
}

// One side of the form rectangle centred in the group box (the box's own
// sides when the form is larger).
void CentreSpan(LONG boxFrom, LONG boxTo, LONG size, LONG& from, LONG& to)
{
    if (boxTo - boxFrom >= size) {
        // With a box from 100 to 500 and a size of 300, from is 100 + (400 - 300 - 3) / 2 = 148 in
        // whole numbers and to is 448.
        from = boxFrom + (boxTo - boxFrom - size - 3) / 2;
        to = from + size;
    } else {
        from = boxFrom;
        to = boxTo;
    }
}

// The voucher date of the form's "Y2", through the field's one parse.
bool FormDate(CMxForm* form, COleDateTime& date) { return ParseBillDate(CellText(form, "Y2").GetString(), date); }

// The rate cell of a row: "H" and the row digit of any line cell.
CString RateCell(int nRow) { return CellName('H', nRow); }

// The line of a row on a page, appended when the row is the next one; only
// the next row may become a line, since a gap would put the row's data into
// a line of another row.
CCertificSubItemInfo* LineForRow(CMakeCertific& model, CCertificSubPageInfo* page, int row)
{
    if (CCertificSubItemInfo* line = page->GetAt(row - 1))
        return line;
    // On a page with 2 lines, row 3 is appended because 3 - 1 equals the size, while row 4 gives
    // null. Callers must therefore be ready for a row that gets no line.
    return row - 1 == page->GetSize() ? model.AddNewLineItemToSubPage(page) : nullptr;
}

// Gives a line its account; another account than the line's drops the old
// auxiliary keys, quantities and settlement data, the line keeping its
// identity.
void SetLineAccount(_UnregSubInfo& rec, LONG codeId)
{
    // The early return keeps the summary, amounts and auxiliary keys when a row is merely read
    // again with the same account.
    if (codeId == rec.lCodeId)
        return;
    // The identity is saved before the record is zeroed. Summary, side and amounts are wiped as
    // well, so a caller has to fill them in after this call and not before it.
    const LONG lId = rec.lId, lTieId = rec.lTieId;
    const SHORT nRow = rec.nRow;
    std::memset(&rec, 0, sizeof rec);
    rec.lId = lId, rec.lTieId = lTieId, rec.nRow = nRow;
    rec.lCodeId = codeId;
}

}  // namespace

// Turns a cell name into its row: "C3" gives 3, provided that C is among the columns passed in.
// Characters after the second are ignored, so "C3B" also gives 3. A null or short name, a foreign
// column or a digit outside 1 to 5 gives -1, which is how the handlers reject cells that are not
// theirs.
int CaseName2LineNumber(const char* lpszCell, const char* lpszColumns)
{
    if (!lpszCell || !lpszColumns || std::strlen(lpszCell) < 2 || !lpszCell[0])
        return -1;
    if (!std::strchr(lpszColumns, lpszCell[0]))
        return -1;
    if (lpszCell[1] < '1' || lpszCell[1] > '5')
        return -1;
    return lpszCell[1] - '0';
}

CCertificMakeoddHandle::CCertificMakeoddHandle(CMxForm* pNormalForm, CMxForm* pForeignForm)
    : m_pNormalForm(pNormalForm), m_pForeignForm(pForeignForm)
{
}

CCertificMakeoddHandle::~CCertificMakeoddHandle() = default;

void CCertificMakeoddHandle::Prompt(const char* lpszText, COLORREF crText)
{
    // The cast gives null both for a missing host and for one that has no prompt line; the text is
    // then dropped silently.
    if (auto* host = dynamic_cast<CCertificPromptHost*>(m_pHost))
        host->SetPrompt1Text(lpszText ? lpszText : "", crText);
}

// ---- binding ------------------------------------------------------------------

int CCertificMakeoddHandle::InintMakeCertificDisplay(CMakeCertific*& pModel, const char* lpszNormalPath,
                                                     const char* lpszForeignPath, CWnd* pHost)
{
    m_pHost = pHost;
    // The model is created once and reused when the display is bound again. The caller gets the
    // pointer through pModel but does not own it; DeinintMakeCertific deletes it.
    if (!m_pMakeCertific)
        m_pMakeCertific = new CMakeCertific(m_pNormalForm, m_pForeignForm);
    pModel = m_pMakeCertific;
    m_pMakeCertific->CMakeCertificLoad(lpszNormalPath, lpszForeignPath);
    if (CMxForm* form = ShownForm(*this))
        form->SetCellFocus("A1");

    CWnd* box = pHost ? pHost->GetDlgItem(8001) : nullptr;
    RECT rcBox{};
    if (box) {
        // The box only lends its rectangle and is then hidden. GetWindowRect gives screen
        // coordinates, which are converted to the host's client area before the forms are placed
        // by them.
        m_pMakeCertific->m_pGroupBox = box;
        box->GetWindowRect(&rcBox);
        pHost->ScreenToClient(&rcBox);
        box->ShowWindow(SW_HIDE);
    }
    // The two arrays run in parallel: each form's rectangle is stored in the model under the same
    // index, so their order must stay the same.
    CMxForm* forms[2] = {m_pNormalForm, m_pForeignForm};
    RECT* rects[2] = {&m_pMakeCertific->m_rcNormal, &m_pMakeCertific->m_rcForeign};
    for (int i = 0; i < 2; ++i) {
        CMxForm* form = forms[i];
        // A form without a window is skipped, and its rectangle in the model stays as it was.
        if (!form || !form->GetSafeHwnd())
            continue;
        const LONG cx = VariantLong(form->GetFormProperty(kFormFormWidth));
        const LONG cy = VariantLong(form->GetFormProperty(kFormFormHeight));
        RECT rc{};
        CentreSpan(rcBox.left, rcBox.right, cx, rc.left, rc.right);
        CentreSpan(rcBox.top, rcBox.bottom, cy, rc.top, rc.bottom);
        *rects[i] = rc;
        form->MoveWindow(&rc, FALSE);
        form->Invalidate();
        form->ShowWindow(SW_HIDE);
    }
    m_pMakeCertific->ClearACertific();
    // The voucher names the set's company (核算单位) on screen as in print.
    m_pMakeCertific->DisplayCompanyName(TRUE);
    return 0;
}

// Ends the model made by InintMakeCertificDisplay, after which the pointer handed out there is
// dead. The member is cleared, so a second call returns 0 and the other methods see that there is
// no model.
int CCertificMakeoddHandle::DeinintMakeCertific()
{
    if (!m_pMakeCertific)
        return 0;
    delete m_pMakeCertific;
    m_pMakeCertific = nullptr;
    return 1;
}

// Call this after InintMakeCertificDisplay: without a model only the database and its name are
// kept, while source and condition are lost.
int CCertificMakeoddHandle::InintCertificDisplay(CMqCwDB* pDB, const char* lpszDBName, const char* lpszCondition,
                                                 int nSource)
{
    m_pDB = pDB;
    m_strDBName = lpszDBName ? lpszDBName : "";
    if (m_pMakeCertific) {
        m_pMakeCertific->CMakeCertificDatabase(pDB, lpszDBName);
        m_pMakeCertific->m_nSource = nSource;
        m_pMakeCertific->m_strCondition = lpszCondition ? lpszCondition : "";
    }
    return 0;
}

// ---- accounts and summaries ---------------------------------------------------

int CCertificMakeoddHandle::FillCaseCode(const char* lpszCell)
{
    // The steps below depend on their order: settle on one leaf account, write it to the row, give
    // it to the line, fill the rate, read the row back, and only then adapt the layout and ask for
    // auxiliary data.
    const int row = CaseName2LineNumber(lpszCell, "C");
    CMxForm* form = ShownForm(*this);
    if (row < 0 || !form || !m_pMakeCertific)
        return 0;
    const CString text = CellText(form, lpszCell);
    if (text.IsEmpty())
        return 0;

    CPtrArray found;
    CGetData::GetCODEINFOByCode_OR_Help_OR_Name(text.GetString(), found);
    CMxArray<_CodeInfo> matches;  // copies: the layer's buffer is reused by later reads
    for (int i = 0; i < found.GetSize(); ++i)
        matches.Add(*static_cast<_CodeInfo*>(found.GetAt(i)));

    CString prompt;
    _CodeInfo chosen{};
    if (matches.GetSize() == 0) {
        prompt.Format("'%s' 不是合法的科目编号、不是合法的科目名称、不是合法的科目助记码!", text.GetString());
        Prompt(prompt.GetString(), kPromptRed);
        return 0;
    }
    chosen = matches[0];
    // Several matches are narrowed to leaf accounts. One parent and one leaf give the leaf without
    // a question, and two leaves open the choice dialog. With no leaf at all the first match stays
    // chosen and is refused by the bEnd test further down.
    if (matches.GetSize() > 1) {
        CMxArray<_CodeInfo> leaves;
        for (int i = 0; i < matches.GetSize(); ++i)
            if (matches[i].bEnd)
                leaves.Add(matches[i]);
        if (leaves.GetSize() == 1) {
            chosen = leaves[0];
        } else if (leaves.GetSize() > 1) {
            CChooseCodeDlg dlg(m_pHost);
            // The dialog receives the addresses of the elements, so leaves must not change until
            // the choice has been read.
            for (int i = 0; i < leaves.GetSize(); ++i)
                dlg.m_arrCodes.Add(&leaves.ElementAt(i));
            // Cancelling or an index out of range leaves the row and its line untouched.
            if (dlg.DoModal() != IDOK || dlg.m_nSelect < 0 || dlg.m_nSelect >= leaves.GetSize())
                return 0;
            chosen = leaves[dlg.m_nSelect];
        }
    }
    if (!chosen.bEnd) {
        prompt.Format("'%s' 不是末级科目!", text.GetString());
        Prompt(prompt.GetString(), kPromptRed);
        return 0;
    }

    // The row shows the account as the model writes accounts, so that every
    // later read of the row finds it by its code.
    CString sumup, detail;
    m_pMakeCertific->PrepareSumupCode(chosen.sCode, sumup);
    m_pMakeCertific->PrepareDetailCode(chosen.sCode, detail);
    if (detail.IsEmpty())
        detail = chosen.sCode;
    form->SetCellContent(CellName('B', row).GetString(), sumup.GetString());
    form->SetCellContent(lpszCell, detail.GetString());
    // The line takes the chosen account at once: a name shown alone may
    // belong to several accounts.
    if (CCertificSubPageInfo* page = CurrentPage(*this))
        if (CCertificSubItemInfo* line = LineForRow(*m_pMakeCertific, page, row))
            SetLineAccount(line->m_subInfo, chosen.lId);
    // This comes after the line has its account, because FillExchgFix resolves the row through
    // RowAccount, which trusts the line's id over an ambiguous name.
    FillExchgFix(RateCell(row).GetString(), TRUE);
    ReadEditingLineData(lpszCell, CurrentPage(*this));
    // The layout is judged by the lines of the voucher, so the row has to be in its line by now.
    ChangInputDisplayMode();

    CAssistantInputDlg dlg(m_pHost);
    dlg.m_pCertific = m_pMakeCertific->GetCurrentCertific();
    dlg.m_pSubPage = CurrentPage(*this);
    dlg.m_nLineIndex = row - 1;
    dlg.m_strCode = chosen.sCode;
    dlg.DoModal();
    // The form is asked for again, since the layout may have switched and the local form may no
    // longer be the one shown.
    if (CMxForm* shown = ShownForm(*this))
        shown->SetFocus();
    // The dialog works on the line and not on the cells. If the line now carries a quantity, its
    // amount is written back to the row here.
    SetExchInfoByCode(row - 1);
    return 1;
}

// Reduces a cell such as "Cash(1001)" to "1001". A cell without an opening parenthesis, or with
// nothing between the pair, stays as it is and gives 0.
int CCertificMakeoddHandle::FillNetCaseCode(const char* lpszCell)
{
    CMxForm* form = ShownForm(*this);
    if (!form || !lpszCell || !*lpszCell)
        return 0;
    const CString text = CellText(form, lpszCell);
    if (mx::ReverseFindChar(text.str(), '(') == std::string::npos)
        return 0;
    CString code;
    if (!GetTextInsideParenthesis(text.GetString(), code) || code.IsEmpty())
        return 0;
    form->SetCellContent(lpszCell, code.GetString());
    return 1;
}

// Replaces a typed summary, given by its sDigest or its full text, with the stored text, and fills
// in the account that the summary carries. With several hits the first row counts. The result is 1
// even when the summary has no account.
int CCertificMakeoddHandle::FillCaseDigest(const char* lpszCell)
{
    // Only a summary cell is looked up: leaving an account cell must not
    // replace the row's account with a summary's.
    const int row = CaseName2LineNumber(lpszCell, "A");
    CMxForm* form = ShownForm(*this);
    if (row < 0 || !form || !g_pDB || !m_pMakeCertific)
        return 0;
    CString text = CellText(form, lpszCell);
    text.Trim();
    if (text.IsEmpty())
        return 0;
    const CString quoted = CMqCwDB::SQLQuote(text.GetString());
    const CString where = "sDigest=" + quoted + " OR sText=" + quoted;
    __DigestInfo** rows = nullptr;
    LONG count = 0;
    if (g_pDB->_Digest_GetInfo(rows, count, where.GetString()) != 0 || !rows || count < 1)
        return 0;
    // Copied by value because the account look-ups below read from the same database object.
    const __DigestInfo digest = *rows[0];
    if (digest.sText[0])
        form->SetCellContent(lpszCell, digest.sText);
    if (digest.lCodeId != 0) {
        _CodeInfo* code = nullptr;
        if (g_pDB->Code_GetInfo(code, digest.lCodeId) == 0 && code) {
            const CString sCode = code->sCode;
            CString sumup, detail;
            m_pMakeCertific->PrepareSumupCode(sCode.GetString(), sumup);
            m_pMakeCertific->PrepareDetailCode(sCode.GetString(), detail);
            if (detail.IsEmpty())
                detail = sCode;
            form->SetCellContent(CellName('B', row).GetString(), sumup.GetString());
            form->SetCellContent(CellName('C', row).GetString(), detail.GetString());
            // FALSE keeps the row's foreign amount, rate and currency code when the new account
            // has no currency; the amount and rate cells are locked all the same.
            FillExchgFix(RateCell(row).GetString(), FALSE);
        }
    }
    return 1;
}

int CCertificMakeoddHandle::OnButtonDigest(const char* lpszCell)
{
    const int row = CaseName2LineNumber(lpszCell, "A");
    CMxForm* form = ShownForm(*this);
    if (row < 0 || !form || !IsEditableLine(CurrentPage(*this), ShownColumns(*this), lpszCell))
        return 0;
    CCertificCondenseDlg dlg(m_pHost);
    dlg.m_bPickMode = 1;
    if (dlg.DoModal() != IDOK || dlg.m_strDigest.IsEmpty())
        return 0;
    const CString cell = CellName('A', row);
    form->SetCellContent(cell.GetString(), dlg.m_strDigest.GetString());
    form->SetCellFocus(cell.GetString());
    // The picked summary takes the same path as a typed one, so its account is filled in as well.
    FillCaseDigest(cell.GetString());
    return 1;
}

int CCertificMakeoddHandle::OnButtonCode(const char* lpszCell)
{
    const int row = CaseName2LineNumber(lpszCell, "C");
    CMxForm* form = ShownForm(*this);
    if (row < 0 || !form || !IsEditableLine(CurrentPage(*this), ShownColumns(*this), lpszCell))
        return 0;
    const CString cell = CellName('C', row);
    CObjectReferenceDlg dlg(m_pHost);
    _CodeInfo account{};
    // -1 tells the dialog that the cell names no account yet.
    dlg.m_lPresetId = ResolveAccountText(CellText(form, cell.GetString()), account) ? account.lId : -1;
    if (dlg.DoModal() == IDOK && !dlg.m_strCode.IsEmpty()) {
        form->SetCellContent(cell.GetString(), dlg.m_strCode.GetString());
        FillExchgFix(RateCell(row).GetString(), TRUE);
    }
    // This part also runs after a cancel: the cell gets the focus back and a "name(code)" text is
    // cut down to its code. The result is therefore 1 whether or not an account was picked.
    form->SetCellFocus(cell.GetString());
    FillNetCaseCode(cell.GetString());
    return 1;
}

int CCertificMakeoddHandle::OnButtonHuiLu(const char* lpszCell)
{
    const int row = CaseName2LineNumber(lpszCell, "H");
    CMxForm* form = ShownForm(*this);
    if (row < 0 || !form || !IsEditableLine(CurrentPage(*this), ShownColumns(*this), lpszCell))
        return 0;
    _CodeInfo account{};
    // A rate only makes sense for an account in a currency, so the dialog does not open for any
    // other row.
    if (!RowAccount(*this, row, account) || account.byExchId == 0)
        return 0;
    // The dialog reads dates as the platform's parser does, not as "%m/%d/%Y".
    COleDateTime date;
    const CString dateText = FormDate(form, date) ? date.Format("%Y-%m-%d") : CString();
    CExchangeReferenceDlg dlg(dateText.GetString(), account.byExchId, m_pHost);
    if (dlg.DoModal() != IDOK)
        return 0;
    form->SetCellContent(RateCell(row).GetString(), dlg.m_strRate.GetString());
    // The new rate changes the home amount, which is worked out again from the foreign amount in
    // column F.
    CalFrResult(RateCell(row).GetString());
    return 1;
}

// ---- rates and amounts --------------------------------------------------------

namespace {

// The rate of a currency: the floating rate of the voucher date or the
// fixed rate of the business month; false when there is none.
bool LookUpRate(CMxForm* form, BYTE byExchId, double& rate)
{
    const _zAccountMInfo* set = CGetData::m_pzAccountMInfo;
    if (!g_pDB || !set)
        return false;
    CString where;
    // The set decides the source: floating rates go by the voucher date on the form, fixed ones by
    // the month of the logon date. A form date that cannot be read means no floating rate.
    if (set->bFloatRate) {
        COleDateTime date;
        if (!FormDate(form, date))
            return false;
        // Cuts off the time of day, because the query compares dtDate for equality with a whole
        // day.
        date.SetDate(date.GetYear(), date.GetMonth(), date.GetDay());
        where.Format("dtDate = '%s' AND byExchId = %d", mx::DateLiteral(date).GetString(), byExchId);
        _ExchgFltInfo** rows = nullptr;
        LONG count = 0;
        if (g_pDB->ExchgFlt_GetInfo(rows, count, where.GetString()) != 0 || !rows || count < 1)
            return false;
        rate = rows[0]->dCount;
        return true;
    }
    where.Format("byPeroid = %d AND byExchId = %d", g_tmLogonTime.wMonth, byExchId);
    _ExchgFixInfo** rows = nullptr;
    LONG count = 0;
    if (g_pDB->ExchgFix_GetInfo(rows, count, where.GetString()) != 0 || !rows || count < 1)
        return false;
    rate = rows[0]->dCount;
    return true;
}

// Writes an amount into the debit or the credit cell of a row, emptying the other.
void WriteSide(CMxForm* form, int row, bool debit, CURRENCY cy)
{
    // The opposite cell must be emptied: ReadEditingLineData takes the debit first, so an old
    // debit left standing would win over a new credit.
    form->SetCellContent(CellName(debit ? 'D' : 'E', row).GetString(), MoneyText(cy).GetString());
    form->SetCellContent(CellName(debit ? 'E' : 'D', row).GetString(), "");
}

}  // namespace

// Prepares a row's currency cells for its account: unlocks or locks F and H, shows the currency
// code in G, fills the rate and recalculates the home amount. It returns 0 when the account is
// missing, has no currency or is not a leaf, and then bClear decides whether the three cells are
// emptied.
int CCertificMakeoddHandle::FillExchgFix(const char* lpszCell, BOOL bClear)
{
    const int row = CaseName2LineNumber(lpszCell, "ABCDEFGH");
    CMxForm* form = ShownForm(*this);
    if (row < 0 || !form)
        return 0;
    _CodeInfo account{};
    const bool found = RowAccount(*this, row, account);
    const bool foreign = found && account.byExchId != 0 && account.bEnd;
    const CString fCell = CellName('F', row), hCell = RateCell(row), gCell = CellName('G', row);
    form->SetCellProperty(fCell.GetString(), foreign ? 0 : 1, kFormPropEditLock);
    form->SetCellProperty(hCell.GetString(), foreign ? 0 : 1, kFormPropEditLock);
    if (!foreign) {
        if (bClear) {
            form->SetCellContent(fCell.GetString(), "");
            form->SetCellContent(hCell.GetString(), "");
            form->SetCellContent(gCell.GetString(), "");
        }
        return 0;
    }
    _CyrencyInfo currency{};
    const bool haveCurrency = FindCurrency(account.byExchId, currency);
    if (haveCurrency)
        form->SetCellContent(gCell.GetString(), currency.sExchCode);
    const _zAccountMInfo* set = CGetData::m_pzAccountMInfo;
    // A set without foreign bookkeeping gets the currency code but no rate and no conversion.
    if (!set || !set->bForeign)
        return 1;
    double rate = 0;
    if (LookUpRate(form, account.byExchId, rate)) {
        CString text;
        // The precision comes from the currency, or is 4 when it is unknown. The rate is read back
        // from the cell below, so 6.8765 shown with 2 places counts as 6.88 from here on. If no
        // rate is found, the one already in the cell is used.
        text.Format("%.*f", haveCurrency ? currency.byDec : 4, rate);
        form->SetCellContent(hCell.GetString(), text.GetString());
    }
    CURRENCY foreignAmount{};
    if (!CellMoney(form, fCell.GetString(), foreignAmount))
        return 1;
    // The home amount follows the currency's conversion mode, as CalFrResult's.
    CURRENCY home{};
    if (!HomeAmount(foreignAmount, CellNumber(form, hCell.GetString()), !haveCurrency || Multiplies(currency), home))
        return 1;
    const CCertificSubItemInfo* line = LineOfRow(*this, row);
    // An existing line keeps its side; a row without a line starts on the account's own side.
    const bool debit = line ? line->m_subInfo.bDirect != 0 : account.bDirect != 0;
    WriteSide(form, row, debit, home);
    ReadEditingLineData(lpszCell, CurrentPage(*this));
    if (m_pMakeCertific)
        m_pMakeCertific->SetSumValue();
    return 1;
}

// Carries the cells of a row into its line, creating the line if the row is the next free one. The
// cell only names the row: whichever accepted column is passed, the summary, account and amounts
// are all read.
int CCertificMakeoddHandle::ReadEditingLineData(const char* lpszCell, CCertificSubPageInfo* pPage)
{
    const int row = CaseName2LineNumber(lpszCell, "ACDEFH");
    CMxForm* form = ShownForm(*this);
    if (row < 0 || !pPage || !form || !m_pMakeCertific)
        return 0;
    CCertificSubItemInfo* line = LineForRow(*m_pMakeCertific, pPage, row);
    if (!line)
        return 0;
    _UnregSubInfo& rec = line->m_subInfo;
    _CodeInfo account{};
    const bool haveAccount = RowAccount(*this, row, account);
    // This must come before the summary and amounts are set, since a changed account zeroes the
    // record. A row whose account cannot be resolved gets id 0 and loses its old keys too.
    SetLineAccount(rec, haveAccount ? account.lId : 0);
    CopyField(rec.sDigest, sizeof rec.sDigest, CellText(form, CellName('A', row).GetString()).GetString());

    const CString d = CellName('D', row), e = CellName('E', row);
    CURRENCY debit{}, credit{};
    const bool hasDebit = CellMoney(form, d.GetString(), debit);
    const bool hasCredit = CellMoney(form, e.GetString(), credit);
    // The debit wins if both cells hold an amount. With both empty the amount is 0, but a side is
    // still recorded, because CalFrResult later writes the converted amount to the side the line
    // carries.
    auto amountFromSides = [&](bool sideWhenEmpty) {
        if (hasDebit) {
            rec.mMoney = debit, rec.bDirect = 1;
        } else if (hasCredit) {
            rec.mMoney = credit, rec.bDirect = 0;
        } else {
            rec.mMoney.int64 = 0, rec.bDirect = sideWhenEmpty ? 1 : 0;
        }
    };
    // Outside the foreign layout the line's foreign amount and rate are not touched here, so they
    // survive a reading of the row as long as the account stays the same.
    if (m_pMakeCertific->GetCurrentDisplayMode() != kDisplayForeign || !haveAccount) {
        amountFromSides(false);
    } else if (account.byExchId != 0) {
        rec.mForeign = CellMoneyOrZero(form, CellName('F', row).GetString());
        rec.dFrat = CellNumber(form, RateCell(row).GetString());
        amountFromSides(account.bDirect != 0);
    } else {
        // An account without a currency may not carry a foreign amount, so the line and the cell
        // are both reset.
        rec.mForeign.int64 = 0;
        rec.dFrat = 0;
        form->SetCellContent(CellName('F', row).GetString(), "");
        amountFromSides(account.bDirect != 0);
    }
    m_pMakeCertific->SetSumValue();
    return 1;
}

// Works out the home amount from the foreign amount and the rate. For 100.00 at 7.1 a multiplying
// currency gives 710.00; for 100.00 at 0.5 a dividing one gives 200.00. CalChartResult goes the
// opposite way.
int CCertificMakeoddHandle::CalFrResult(const char* lpszCell)
{
    const int row = CaseName2LineNumber(lpszCell, "ACDEFH");
    CMxForm* form = ShownForm(*this);
    if (row < 0 || !form || !m_pMakeCertific)
        return 0;
    const CString fCell = CellName('F', row);
    const double rate = CellNumber(form, RateCell(row).GetString());
    // A rate this close to 0 counts as none, which also prevents a division by zero. The foreign
    // amount is emptied, as nothing can be derived from it.
    if (rate > -0.0001 && rate < 0.0001) {
        form->SetCellContent(fCell.GetString(), "");
        return 0;
    }
    _CodeInfo account{};
    _CyrencyInfo currency{};
    // Multiplying is the default; only a known currency in the dividing mode changes it.
    const bool multiply = !(RowAccount(*this, row, account) &&
                            FindCurrency(account.byExchId, currency) && !Multiplies(currency));
    CURRENCY home{};
    if (!HomeAmount(CellMoneyOrZero(form, fCell.GetString()), rate, multiply, home))
        return 0;
    CCertificSubItemInfo* line = LineOfRow(*this, row);
    // A freshly typed row has no line yet, so it is read in first. A row beyond the next free one
    // still has none afterwards, and the result is dropped.
    if (!line) {
        ReadEditingLineData(lpszCell, CurrentPage(*this));
        line = LineOfRow(*this, row);
    }
    if (!line)
        return 0;
    line->m_subInfo.mMoney = home;
    WriteSide(form, row, line->m_subInfo.bDirect != 0, home);
    m_pMakeCertific->SetSumValue();
    return 1;
}

// Works out the foreign amount from the home amount, taking the debit cell first and then the
// credit cell. At 7.1 a home amount of 710.00 gives 100.00 for a multiplying currency; at 0.5 a
// dividing one turns 200.00 into 100.00.
int CCertificMakeoddHandle::CalChartResult(const char* lpszCell)
{
    const int row = CaseName2LineNumber(lpszCell, "ACDEFH");
    CMxForm* form = ShownForm(*this);
    if (row < 0 || !form)
        return 0;
    CURRENCY amount{};
    if (!CellMoney(form, CellName('D', row).GetString(), amount))
        amount = CellMoneyOrZero(form, CellName('E', row).GetString());
    const double rate = CellNumber(form, RateCell(row).GetString());
    // A row without a rate has no foreign amount to work back to.
    if (rate > -0.0001 && rate < 0.0001)
        return 0;
    _CodeInfo account{};
    _CyrencyInfo currency{};
    const bool multiply = !(RowAccount(*this, row, account) &&
                            FindCurrency(account.byExchId, currency) && !Multiplies(currency));
    // The home amount is rounded to cents before the conversion and the result once more after it,
    // so line and cell hold the same figure.
    const double home = mx::CMoney::Of(RoundToCents(mx::CMoney::Of(amount).ToDouble())).ToDouble();
    const CURRENCY foreign = RoundToCents(multiply ? home / rate : home * rate);
    if (CCertificSubItemInfo* line = LineOfRow(*this, row))
        line->m_subInfo.mForeign = foreign;
    CString text;
    text.Format("%0.2f", mx::CMoney::Of(foreign).ToDouble());
    form->SetCellContent(CellName('F', row).GetString(), text.GetString());
    return 1;
}

// ---- locks, prompts and the layout ---------------------------------------------

int CCertificMakeoddHandle::PreventUserEditCase(CCertificSubPageInfo* pPage, const char* lpszColumns,
                                                const char* lpszCell)
{
    CMxForm* form = ShownForm(*this);
    if (!pPage || !form || !lpszColumns || !m_pMakeCertific)
        return 0;
    // An empty last line is dropped and deleted, so that the count below covers real lines only. A
    // pointer to that line held across this call is no longer valid.
    const int last = pPage->GetSize() - 1;
    if (last >= 0 && m_pMakeCertific->IsEmptySubItem(pPage->GetAt(last)->m_subInfo))
        delete pPage->RemoveAt(last);
    const int lines = pPage->GetSize();
    for (int row = 1; row <= kCertificPageLines; ++row) {
        // -1 means not resolved yet, 0 no currency and 1 a currency. This spares a second account
        // look-up when both F and H are among the columns.
        int currencyRow = -1;  // resolved once per row, when a rate column asks
        for (const char* c = lpszColumns; *c; ++c) {
            bool locked;
            if (*c == 'F' || *c == 'H') {
                if (currencyRow < 0) {
                    _CodeInfo account{};
                    currencyRow =
                        RowAccount(*this, row, account) &&
                        account.byExchId != 0;
                }
                locked = currencyRow == 0;
            } else {
                // With 2 lines on the page, rows 1 to 3 are open and the rest locked, so lines can
                // only be added without a gap. Columns F and H follow the row's account instead.
                locked = row > lines + 1;
            }
            const CString cell = CellName(*c, row);
            form->SetCellProperty(cell.GetString(), locked ? 1 : 0, kFormPropEditLock);
            // The cell with B appended to the name, such as "A3B", gets the same lock as the cell
            // itself.
            form->SetCellProperty((cell + "B").GetString(), locked ? 1 : 0, kFormPropEditLock);
        }
    }
    // The cell passed in has no influence on the locks. It only answers whether its row already
    // holds a line, counted after the empty one was dropped.
    const int row = CaseName2LineNumber(lpszCell, "ABCDEFGH");
    return row > 0 && row <= lines ? 1 : 0;
}

int CCertificMakeoddHandle::IsEditableLine(CCertificSubPageInfo* pPage, const char* lpszColumns,
                                           const char* lpszCell)
{
    const int row = CaseName2LineNumber(lpszCell, lpszColumns);
    if (row < 0)
        return 0;
    // A missing page counts as having no lines, so row 1 is editable.
    const int lines = pPage ? pPage->GetSize() : 0;
    return row <= lines + 1 ? 1 : 0;
}

// Returns 0 only when the summary or the detail account of the row is missing, and then prompts
// for it; both texts are joined if both are missing. Names that are not two characters long or not
// a line cell give 1, as there is nothing to ask for.
int CCertificMakeoddHandle::PromptNotFillCase(const char* lpszCell)
{
    CMxForm* form = ShownForm(*this);
    if (!form || !lpszCell || std::strlen(lpszCell) != 2)
        return 1;
    const int row = CaseName2LineNumber(lpszCell, "ABCDEFGH");
    if (row < 0)
        return 1;
    CString text, part;
    const struct
    {
        char column;
        const char* name;
    } parts[] = {{'A', "摘要"}, {'C', "明细科目"}};
    for (const auto& p : parts) {
        CString value = CellText(form, CellName(p.column, row).GetString());
        value.Trim();
        if (value.IsEmpty()) {
            part.Format("* 请您填写本页第%d行的 \"%s\" 部分。", row, p.name);
            text += part;
        }
    }
    // Only a missing part is shown: an empty text would wipe the refusal
    // that the account look-up has just put on the prompt line.
    if (text.IsEmpty())
        return 1;
    Prompt(text.GetString(), kPromptBlue);
    return 0;
}

int CCertificMakeoddHandle::SpyStatusWhenCaseKillFocus(CWnd* /*pHost*/, const char* lpszCell)
{
    if (!m_pMakeCertific || !lpszCell || !*lpszCell)
        return 0;
    CCertificSubPageInfo* page = CurrentPage(*this);
    const char* columns = ShownColumns(*this);
    // Leaving a Y cell only refreshes the locks. "A1" is just a valid cell name here, since the
    // result is not used.
    if (lpszCell[0] == 'Y') {
        PreventUserEditCase(page, columns, "A1");
        return 1;
    }
    const int row = CaseName2LineNumber(lpszCell, "ABCDEFGH");
    if (row < 0)
        return 0;
    // The locks come first because this call may drop the empty last line, and its result decides
    // whether the row is read.
    const int holdsLine = PreventUserEditCase(page, columns, lpszCell);
    const int filled = PromptNotFillCase(lpszCell);
    // The A cell stands in for the one that was left: ReadEditingLineData rejects columns B and G,
    // yet the row should be read after leaving those too.
    if (holdsLine)
        ReadEditingLineData(CellName('A', row).GetString(), page);
    // The layout may switch only once the row has both its summary and a leaf account, so a
    // half-filled row does not change the form under the user.
    if (filled) {
        const CString code = CodeOfAccountText(CellText(ShownForm(*this), CellName('C', row).GetString()));
        _CodeInfo account{};
        if (FindAccountByCode(code.GetString(), account) && account.bEnd)
            ChangInputDisplayMode();
    }
    return 1;
}

int CCertificMakeoddHandle::DisplayCertifyAuxiliaryInfo(CMxForm* /*pForm*/, const char* lpszCell,
                                                        const char* lpszColumns)
{
    if (!m_pMakeCertific)
        return 0;
    const int row = CaseName2LineNumber(lpszCell, lpszColumns);
    // A row without a line clears the auxiliary display, so that data of the previously selected
    // line do not stay on screen.
    if (row > 0 && LineOfRow(*this, row))
        return m_pMakeCertific->DisplayASubPageAuxiliaryInfo(row);
    m_pMakeCertific->ClearASubPageAuxiliaryInfo();
    return 0;
}

// Switches between the normal and the foreign layout when the voucher no longer fits the one
// shown: the normal one with at least one foreign line, or the foreign one with none. It returns 0
// when nothing had to change.
int CCertificMakeoddHandle::ChangInputDisplayMode()
{
    if (!m_pMakeCertific || !m_pMakeCertific->GetCurrentCertific())
        return 0;
    const int mode = m_pMakeCertific->GetCurrentDisplayMode();
    const int foreignLines = m_pMakeCertific->FindCertificFRItemNum(m_pMakeCertific->GetCurrentCertific());
    const bool misfit = (mode == kDisplayNormal && foreignLines > 0) || (mode == kDisplayForeign && foreignLines == 0);
    if (!misfit)
        return 0;
    CMxForm* before = ShownForm(*this);
    // The selection is remembered before the redraw, which may bring up the other form, and is set
    // again on whichever form is shown afterwards.
    const CString selected = before ? before->GetSelectedCells() : CString();
    m_pMakeCertific->DisplayACertific(nullptr, FALSE);
    if (m_pMakeCertific->GetCurrentDisplayMode() == kDisplayForeign) {
        const int row = CaseName2LineNumber(selected.GetString(), "ABCDEFGH");
        // The foreign layout has rate and currency cells that the row did not show before, so they
        // are filled for the selected row.
        if (row > 0)
            FillExchgFix(RateCell(row).GetString(), TRUE);
    }
    if (CMxForm* form = ShownForm(*this); form && !selected.IsEmpty())
        form->SetCellFocus(selected.GetString());
    return 1;
}

// Takes a line index from 0, unlike the row numbers elsewhere, and writes the line's amount to its
// side of the form. Lines without an account or a quantity are left alone, so a typed amount stays
// as it is.
int CCertificMakeoddHandle::SetExchInfoByCode(int nRowIndex)
{
    CCertificSubItemInfo* line = LineOfRow(*this, nRowIndex + 1);
    CMxForm* form = ShownForm(*this);
    if (!line || !form)
        return 0;
    const _UnregSubInfo& rec = line->m_subInfo;
    if (rec.lCodeId == 0 || rec.dAmount == 0)
        return 0;
    WriteSide(form, nRowIndex + 1, rec.bDirect != 0, rec.mMoney);
    return 1;
}

void CCertificMakeoddHandle::UpdateStatus()
{
    // The foreign column set is used whichever form is shown, so the locks of the rate columns are
    // refreshed as well.
    PreventUserEditCase(CurrentPage(*this), CERTIFIC_FOREIGN_COLUMNS, "A1");
    Prompt("", 0);
    if (CMxForm* form = ShownForm(*this); form && form->GetSafeHwnd())
        form->SetFocus();
}

// ---- texts ---------------------------------------------------------------------

BOOL CCertificMakeoddHandle::IsVaildCode(const char* lpszText)
{
    CPtrArray found;
    return CGetData::GetCODEINFOByCode_OR_Help_OR_Name(lpszText, found) > 0;
}

// TRUE as soon as one match is not a leaf account. FALSE covers two cases: every match is a leaf,
// or nothing matches at all.
BOOL CCertificMakeoddHandle::IsVaildCodeEnd(const char* lpszText)
{
    CPtrArray found;
    CGetData::GetCODEINFOByCode_OR_Help_OR_Name(lpszText, found);
    for (int i = 0; i < found.GetSize(); ++i)
        if (!static_cast<_CodeInfo*>(found.GetAt(i))->bEnd)
            return TRUE;
    return FALSE;
}

int CCertificMakeoddHandle::GetTextInsideParenthesis(const char* lpszText, CString& strOut)
{
    // The output is emptied before the input is read, so lpszText must not point into strOut.
    strOut.Empty();
    if (!lpszText || !*lpszText)
        return 0;
    const std::string_view s(lpszText);
    // The last parenthesis of each kind counts: "Cash(A)(1001)" gives "1001". A text without any
    // is returned whole, and "()" gives an empty text with result 1. A single or reversed
    // parenthesis gives 0.
    const std::size_t open = mx::ReverseFindChar(s, '(');
    const std::size_t close = mx::ReverseFindChar(s, ')');
    if (open == std::string::npos && close == std::string::npos) {
        strOut = lpszText;
        return 1;
    }
    if (open != std::string::npos && close != std::string::npos && open < close) {
        strOut = CString(std::string(s.substr(open + 1, close - open - 1)));
        return 1;
    }
    return 0;
}

// Finds a leaf account by its exact name and takes the first if several share it. The pointer
// leads into the layer's buffer, which later reads reuse, so copy the record before the next
// query.
_CodeInfo* CCertificMakeoddHandle::GetCODEINFOByName(const char* lpszName)
{
    if (!g_pDB || !lpszName)
        return nullptr;
    _CodeInfo** rows = nullptr;
    LONG count = 0;
    const CString where = "bEnd != 0 AND sCodeName = " + CMqCwDB::SQLQuote(lpszName);
    if (g_pDB->Code_GetInfo(rows, count, where.GetString()) != 0 || !rows || count < 1)
        return nullptr;
    return rows[0];
}

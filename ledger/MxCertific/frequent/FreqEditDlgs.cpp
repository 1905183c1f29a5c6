// The header and line dialogs of the frequent-voucher window: validation in
// the window's order, the code in upper case and unique, the category from
// its list item, the amount read exactly from its text, and the store.
#include "FreqEditDlgs.h"

#include <cstring>

#include "CertificCondenseDlg.h"
#include "FreqCallDlgs.h"
#include "FreqLocks.h"
#include "FreqStore.h"
#include "GridPickDlg.h"
#include "CertificFields.h"
#include "MqCwDB.h"
#include "MxMessageBox.h"
#include "MxbaseGlobals.h"
#include "ObjectReferenceDlg.h"

using namespace mx::certific;

namespace {

constexpr const char* kNoDatabase = "The Database isnot Opened!";

// Tests the database pointer and the year database's name before DBSelect gets them, so a closed
// database yields false, not a null dereference. The selection has to precede the queries:
// FreqCodeTaken expects the database to be selected already.
bool SelectYear() { return g_pDB && g_lpszMqZwDBName && g_pDB->DBSelect(g_lpszMqZwDBName); }

// A text into a record field, cut at a character boundary.
template <std::size_t N>
void Put(char (&field)[N], const CString& text)
{
    // N is deduced from the array itself, so the size passed always matches the record field.
    CopyField(field, static_cast<int>(N), text.GetString());
}

}  // namespace

// ---- CFreqMainDlg ----------------------------------------------------------------

CFreqMainDlg::CFreqMainDlg(CWnd* pParent) : CMxQueryDialog(IDD, pParent) { RegisterFreqTemplates(); }

INT_PTR CFreqMainDlg::DoModal()
{
    mx::cashsell::CResourceScope scope;
    return CMxQueryDialog::DoModal();
}

void CFreqMainDlg::DoDataExchange(CDataExchange* pDX)
{
    CMxQueryDialog::DoDataExchange(pDX);
    DDX_Control(pDX, IDC_SIGN, m_comboSign);
    DDX_Text(pDX, IDC_CODE, m_strId);
    DDX_Text(pDX, IDC_CAPT, m_strCapt);
}

// The categories as "code name"; without them nothing can be stored.
BOOL CFreqMainDlg::OnInitDialog()
{
    // The base call comes first because the combo box is used below through m_comboSign, which
    // DoDataExchange attaches to its control.
    CMxQueryDialog::OnInitDialog();
    // These limits bind typing only; text set by the program is not cut by them. Put still cuts to
    // the field size when storing.
    static_cast<CEdit*>(GetDlgItem(IDC_CODE))->SetLimitText(4);
    static_cast<CEdit*>(GetDlgItem(IDC_CAPT))->SetLimitText(30);
    _SignInfo** signs = nullptr;
    LONG count = 0;
    if (SelectYear() && g_pDB->Sign_GetInfo(signs, count, "lId > 0 ORDER BY lId") == 0 && count > 0) {
        for (LONG i = 0; i < count; ++i)
            m_comboSign.AddString(CString(signs[i]->sSign) + " " + signs[i]->sSignName);
        m_comboSign.SetCurSel(0);
    } else {
        GetDlgItem(IDOK)->EnableWindow(FALSE);
    }
    // Runs after the failure branch too. The rows belong to the database object, and their texts
    // are already in the combo box by now. SelectYear may have failed on a null g_pDB, hence the
    // test.
    if (g_pDB)
        g_pDB->Sign_ReleaseAllBuffer();
    if (m_bEdit) {
        SetWindowText("修改常用凭证");
        for (int i = 0; i < m_comboSign.GetCount(); ++i) {
            CString item;
            m_comboSign.GetLBText(i, item);
            // Compares codes, not whole items: for an item "A Cash" the code is "A". Without a
            // match the first item stays selected.
            if (!m_strSign.IsEmpty() && FreqCategoryOfItem(item) == m_strSign) {
                m_comboSign.SetCurSel(i);
                break;
            }
        }
    }
    return TRUE;
}

void CFreqMainDlg::Refuse(const char* lpszText, UINT nFocus)
{
    MessageBox(lpszText, nullptr, MB_OK | MB_ICONINFORMATION);
    GotoDlgCtrl(GetDlgItem(static_cast<int>(nFocus)));
}

// Leaves the dialog open on every refusal, since only the last line ends it. The code is checked
// completely (empty, upper case, duplicate) before the description, and nothing is written until
// all checks have passed.
void CFreqMainDlg::OnOK()
{
    if (!UpdateData(TRUE))
        return;
    if (!SelectYear()) {
        MessageBeep(MB_OK);
        MessageBox(kNoDatabase, nullptr, MB_OK | MB_ICONINFORMATION);
        return;
    }
    if (m_strId.IsEmpty())
        return Refuse("编号不能为空", IDC_CODE);
    // Upper case comes before the duplicate check, so the spelling checked is the one stored:
    // "ab1" is looked up and saved as "AB1". The control gets it too, so a refused entry shows
    // what was checked.
    m_strId.MakeUpper();
    SetDlgItemText(IDC_CODE, m_strId);
    // The check and the write under the frequent-voucher locks, so that two
    // workstations cannot store one code twice.
    CFreqLocks locks(g_pDB);
    if (!locks.Ok())
        return;
    // In edit mode the own row is left out, so an unchanged code passes; an add passes 0 and is
    // checked against all rows. A failed read (-1) refuses as well, because uniqueness is then
    // unknown.
    const int taken = FreqCodeTaken(g_pDB, m_strId, m_bEdit ? m_lId : 0);
    if (taken != 0)
        return Refuse(taken > 0 ? "编号不能重复" : "保存数据出错", IDC_CODE);
    if (m_strCapt.IsEmpty())
        return Refuse("说明不能为空", IDC_CAPT);
    CString item;
    if (m_comboSign.GetCurSel() >= 0)
        m_comboSign.GetLBText(m_comboSign.GetCurSel(), item);
    m_strSign = FreqCategoryOfItem(item);

    _FreqMainInfo rec{};
    rec.lId = m_lId;
    Put(rec.sId, m_strId);
    Put(rec.sCapt, m_strCapt);
    Put(rec.sSign, m_strSign);
    bool ok = false;
    if (m_bEdit) {
        // Goes through FreqEditHeader because the lines hold the code, not the row id: a changed
        // code must move them in the same transaction.
        ok = FreqEditHeader(g_pDB, rec);
    } else {
        // The new id reaches m_lId only after a successful add, so a failed one leaves the member
        // as it was.
        LONG id = 0;
        ok = g_pDB->FreqMain_AddNew(&rec, id) == 0;
        if (ok)
            m_lId = id;
    }
    g_pDB->FreqMain_ReleaseAllBuffer();
    if (!ok)
        return Refuse("保存数据出错", IDC_CODE);
    EndDialog(IDOK);
}

// ---- CFreqSubDlg -----------------------------------------------------------------

CFreqSubDlg::CFreqSubDlg(CWnd* pParent) : CMxQueryDialog(IDD, pParent) { RegisterFreqTemplates(); }

INT_PTR CFreqSubDlg::DoModal()
{
    mx::cashsell::CResourceScope scope;
    return CMxQueryDialog::DoModal();
}

void CFreqSubDlg::DoDataExchange(CDataExchange* pDX)
{
    CMxQueryDialog::DoDataExchange(pDX);
    DDX_Control(pDX, IDC_SIDE, m_comboSide);
    DDX_Text(pDX, IDC_DIGEST, m_strDigest);
    DDX_Text(pDX, IDC_CODE, m_strCode);
    DDX_Text(pDX, IDC_AMOUNT, m_strAmount);
}

BOOL CFreqSubDlg::OnInitDialog()
{
    CMxQueryDialog::OnInitDialog();
    m_comboSide.AddString("借");
    m_comboSide.AddString("贷");
    // The item order is the stored meaning, 0 debit and 1 credit, and OnOK reads the index back.
    // Any value but 1 shows as debit.
    m_comboSide.SetCurSel(m_nSide == 1 ? 1 : 0);
    static_cast<CEdit*>(GetDlgItem(IDC_DIGEST))->SetLimitText(30);
    static_cast<CEdit*>(GetDlgItem(IDC_CODE))->SetLimitText(15);
    static_cast<CEdit*>(GetDlgItem(IDC_AMOUNT))->SetLimitText(14);
    if (m_bEdit)
        SetWindowText("修改常用凭证分录");
    return TRUE;
}

// The two pickers: a summary phrase and an account.
BOOL CFreqSubDlg::OnCommand(WPARAM wParam, LPARAM lParam)
{
    // Both pickers write to the control, not to the member, so OnOK's UpdateData reads a picked
    // text like a typed one. A cancelled or empty pick leaves the field alone.
    if (HIWORD(wParam) == BN_CLICKED && LOWORD(wParam) == IDC_DIGEST_PICK) {
        CCertificCondenseDlg dlg(this);
        dlg.m_bPickMode = 1;
        if (dlg.DoModal() == IDOK && !dlg.m_strDigest.IsEmpty())
            SetDlgItemText(IDC_DIGEST, dlg.m_strDigest);
        return TRUE;
    }
    if (HIWORD(wParam) == BN_CLICKED && LOWORD(wParam) == IDC_CODE_PICK) {
        CObjectReferenceDlg dlg(this);
        if (dlg.DoModal() == IDOK && !dlg.m_strCode.IsEmpty())
            SetDlgItemText(IDC_CODE, dlg.m_strCode);
        return TRUE;
    }
    return CMxQueryDialog::OnCommand(wParam, lParam);
}

void CFreqSubDlg::Refuse(const char* lpszText, UINT nFocus)
{
    MessageBox(lpszText, nullptr, MB_OK | MB_ICONINFORMATION);
    GotoDlgCtrl(GetDlgItem(static_cast<int>(nFocus)));
}

// Checks summary, account and amount in that order, then writes one line. The account must exist
// in the chart, as the line stores its id and not the typed code.
void CFreqSubDlg::OnOK()
{
    if (!UpdateData(TRUE))
        return;
    m_nSide = m_comboSide.GetCurSel() == 1 ? 1 : 0;
    if (m_strDigest.IsEmpty())
        return Refuse("摘要不能为空!", IDC_DIGEST);
    if (m_strCode.IsEmpty())
        return Refuse("科目编码不能为空", IDC_CODE);
    if (!SelectYear()) {
        MessageBox(kNoDatabase, nullptr, MB_OK | MB_ICONINFORMATION);
        return;
    }
    CString where;
    where.Format("sCode = %s", CMqCwDB::SQLQuote(m_strCode).GetString());
    _CodeInfo** codes = nullptr;
    LONG count = 0;
    LONG codeId = 0;
    // The id is copied out before the buffers are released, since codes points into them. An id of
    // 0 stands for no such account, which also covers a failed read.
    if (g_pDB->Code_GetInfo(codes, count, where) == 0 && count > 0 && codes && codes[0])
        codeId = codes[0]->lId;
    g_pDB->Code_ReleaseAllBuffer();
    if (!codeId)
        return Refuse("非法的科目!", IDC_CODE);
    // The amount exactly as typed: an empty field is 0, other text must be
    // a number.
    CURRENCY amount{};
    CString text = m_strAmount;
    text.Trim();
    // Text of blanks only is trimmed to empty and keeps the zero from the initialisation. CURRENCY
    // counts ten-thousandths, so "1,234.5" becomes 12345000.
    if (!text.IsEmpty() && !FreqAmountFromText(text, amount))
        return Refuse("金额必须是数字!", IDC_AMOUNT);

    _FreqSubInfo rec{};
    // An edit starts from the stored row, so fields this dialog does not set, the voucher's code
    // among them, keep their values. The row is copied before the release, and a line that is gone
    // is refused.
    if (m_bEdit) {
        _FreqSubInfo* stored = nullptr;
        const bool found = g_pDB->FreqSub_GetInfo(stored, m_lId) == 0 && stored;
        if (found)
            rec = *stored;
        g_pDB->FreqSub_ReleaseAllBuffer();
        if (!found)
            return Refuse("保存数据出错", IDC_DIGEST);
    } else {
        Put(rec.sId, m_strFreqId);
    }
    rec.lCodeId = codeId;
    Put(rec.sDigest, m_strDigest);
    // Exactly one side can be nonzero. Clearing the other matters when an edit switches sides:
    // 12.50 moved to credit gives mDebt 0 and mCredit 125000.
    rec.mDebt.int64 = m_nSide == 0 ? amount.int64 : 0;
    rec.mCredit.int64 = m_nSide == 1 ? amount.int64 : 0;
    // Starts as the current id, so the assignment after an edit changes nothing, while an add
    // replaces it with the new row's id.
    LONG id = m_lId;
    const bool ok = m_bEdit ? g_pDB->FreqSub_Edit(&rec) == 0 : g_pDB->FreqSub_AddNew(&rec, id) == 0;
    g_pDB->FreqSub_ReleaseAllBuffer();
    if (!ok)
        return Refuse("保存数据出错", IDC_DIGEST);
    m_lId = id;
    EndDialog(IDOK);
}

// The entry window's commands: the line check before them (auxiliary data
// and the cash-flow split), adding, deleting or voiding and saving a voucher
// under the table locks, navigation, lines and pages, the reversal, the
// digit lines, the calculator, the cash-flow table and help.
#include <cstring>
#include <string>
#include <vector>

#include "AboutDlg.h"
#include "CertificClearDlgs.h"
#include "CertificLocks.h"
#include "CertificFindDlg.h"
#include "CertificMakeoddDlg.h"
#include "CertificSmallDlgs.h"
#include "CertificWindowInt.h"
#include "CheckAuth.h"
#include "FreqCallDlgs.h"
#include "Controls.h"
#include "Help.h"
#include "IoCashTableDlg.h"
#include "MqCwDB.h"
#include "MqCwQuery.h"
#include "MxMessageBox.h"
#include "MxProcess.h"
#include "MxbaseGlobals.h"
#include "WinApp.h"

using mx::certific::kCaption;
using mx::certific::kPromptRed;

namespace {

// The row digit (1 to 5) at the end of a cell name, 0 when there is none.
int RowDigit(const CString& cell)
{
    const int n = cell.GetLength();
    if (n < 2)
        return 0;
    const char c = cell[n - 1];
    return c >= '1' && c <= '5' ? c - '0' : 0;
}

}  // namespace

// ---- the line check ----

void CCertificMakeoddDlg::OpenIoCashAuto()
{
    m_bAutoIoCash = TRUE;
    RunLineIoCashTable(this, m_pMakeoddHandle, TRUE);
    m_bAutoIoCash = FALSE;
}

BOOL CCertificMakeoddDlg::CheckCashFlowSplit(int nRow)
{
    if (!m_pMakeCertific || nRow < 1)
        return TRUE;
    CCertificInfo* cur = m_pMakeCertific->GetCurrentCertific();
    CCertificSubPageInfo* page = m_pMakeCertific->GetCurrentSubPage();
    if (!cur || !page || page->GetSize() < nRow)
        return TRUE;
    const LONG line = cur->Find(page) * kCertificPageLines + nRow;
    std::int64_t sum = 0;
    for (int i = 0; i < m_pMakeCertific->m_arrCashFlow.GetSize(); ++i)
        if (m_pMakeCertific->m_arrCashFlow[i].nRow == line)
            sum += m_pMakeCertific->m_arrCashFlow[i].mMoney.int64;
    const _UnregSubInfo& sub = page->GetAt(nRow - 1)->m_subInfo;
    // No allocation at all passes; otherwise they must add up to the line, exactly.
    if (sum == 0 || sum == sub.mMoney.int64)
        return TRUE;
    MessageBox(sub.bDirect ? "现金流量总金额与录入的借方金额不等，请重新录入现金流量金额！"
                           : "现金流量总金额与录入的贷方金额不等，请重新录入现金流量金额！",
               kCaption, MB_OK);
    OpenIoCashAuto();
    return FALSE;
}

BOOL CCertificMakeoddDlg::ValidAssistant()
{
    if (!m_pMakeoddHandle || !m_pMakeCertific)
        return TRUE;
    const int r = RowDigit(SelectedCell());
    if (r == 0)
        return TRUE;
    const char row[2] = {static_cast<char>('0' + r), 0};
    const CString code = CString("C") + row;
    const int ok = m_pMakeoddHandle->CheckAssistant(code, row);
    if (!ok)
        return FALSE;
    return CheckCashFlowSplit(r) ? ok : FALSE;
}

// ---- add, delete or void, save ----

void CCertificMakeoddDlg::OnCertificAdd()
{
    ChangeStatus();
    if (!ValidAssistant() || !m_pMakeCertific || !m_pMakeoddHandle)
        return;
    if (!m_pMakeoddHandle->SaveCurrentCertificIfNeed(GetSavePromptFalg()))
        return;
    if (m_pMakeCertific->m_oldCertific.m_byState == kCertificNew)
        return;  // a new voucher is shown already
    m_pMakeCertific->DeleteNewCertific();
    CCertificInfo* created = m_pMakeCertific->CreateCertific();
    const CString sign = m_pMakeCertific->m_oldCertific.m_mainInfo.sSign;
    if (created)
        created->m_byState = kCertificNew;
    Mode().fill(*this);
    if (!sign.IsEmpty()) {
        ShownForm()->SetCellContent("Y3", sign);
        m_pMakeoddHandle->UpdateRegID();
    }
    m_pMakeoddHandle->CheckDateSetFocus();
}

BOOL CCertificMakeoddDlg::StoredVoucherWritable(BOOL bVoidAsShown)
{
    CCertificInfo* cur = m_pMakeCertific->GetCurrentCertific();
    if (!cur || cur->m_mainInfo.lTieId == 0)
        return TRUE;
    if (!g_pDB || !g_lpszMqZwDBName || !g_pDB->DBSelect(g_lpszMqZwDBName))
        return FALSE;
    CString sql;
    sql.Format("SELECT lUCheck, byFlag FROM UnregMain WHERE lTieId = %d", static_cast<int>(cur->m_mainInfo.lTieId));
    std::vector<std::string> row;
    bool stored = false;
    if (!MqCwQueryRow(g_pDB, sql, row, &stored))
        return FALSE;  // what the database holds is unknown: write nothing
    bool audited = false, voided = false;
    if (row.size() >= 2) {
        audited = std::atol(row[0].c_str()) != 0;
        voided = std::atol(row[1].c_str()) == 1;
    }
    if (audited) {
        MessageBox("该凭证已审核!", kCaption, MB_OK);
        return FALSE;
    }
    if (stored && (bVoidAsShown ? voided != (cur->m_mainInfo.byFlag == 1) : voided)) {
        MessageBox("该凭证已作废!", kCaption, MB_OK);
        return FALSE;
    }
    return TRUE;
}

void CCertificMakeoddDlg::OnCertificErase()
{
    if (!m_pMakeCertific || !m_pMakeoddHandle)
        return;
    CCertificSaveLocks locks(g_pDB);
    if (!locks.Ok())
        return;
    CCertificInfo* cur = m_pMakeCertific->GetCurrentCertific();
    if (!cur)
        return;
    if (cur->m_mainInfo.sFlag[0]) {
        MessageBox("该凭证为外来凭证，不能在帐务系统中修改或删除！", kCaption, MB_OK | MB_ICONINFORMATION);
        return;
    }
    if (!g_lpLogonUserInfo || cur->m_mainInfo.lUBill != g_lpLogonUserInfo->lUserId) {
        MessageBox("不能删除别人所制的凭证!", kCaption, MB_OK | MB_ICONINFORMATION);
        return;
    }
    if (cur->m_byState == kCertificNew)
        return;
    if (!StoredVoucherWritable(TRUE))
        return;
    if (m_pMakeCertific->IsMonthLastCertific(cur)) {
        if (m_pMakeCertific->DeleteACertific(cur)) {
            m_pMakeCertific->DisplayACertific(nullptr, TRUE);
            // The voucher shown now is an earlier stored one: the focus waits
            // on its locked date, so that keys meant for the deleted voucher
            // change nothing in it; a new voucher starts at its date.
            const CCertificInfo* shown = m_pMakeCertific->GetCurrentCertific();
            if (shown && !(shown->m_byState & kCertificNew))
                ShownForm()->SetCellFocus("Y2");
            else
                m_pMakeoddHandle->CheckDateSetFocus();
        }
    } else {
        m_pMakeCertific->EraseCurrentCertific();
    }
}

// No lock is held here: the save's questions and messages would keep the
// other workstations waiting on the voucher tables. The model's write takes
// the locks itself and checks the stored audit and void marks again under
// them.
void CCertificMakeoddDlg::OnCertificSave()
{
    ChangeStatus();
    if (!m_pMakeCertific || !m_pMakeoddHandle)
        return;
    if (!StoredVoucherWritable(FALSE))
        return;
    if (ValidAssistant() && m_pMakeCertific->IsCurCertificNeedSave())
        m_pMakeoddHandle->SaveCurrentCertific();
}

void CCertificMakeoddDlg::OnCertificGiveUp()
{
    if (!m_pMakeCertific || !m_pMakeoddHandle)
        return;
    if (MessageBox("是否真的放弃当前的修改?", kCaption, MB_YESNO | MB_ICONINFORMATION) != IDYES)
        return;
    m_pMakeCertific->RecoverCurrentCertific();
    m_pMakeCertific->DisplayACertific(nullptr, TRUE);
    ShownForm()->SetCellFocus("Y2");
}

// ---- navigation ----

void CCertificMakeoddDlg::Navigate(int nStep)
{
    if (!m_pMakeCertific || !m_pMakeoddHandle)
        return;
    if (!m_pMakeoddHandle->SaveCurrentCertificIfNeed(GetSavePromptFalg()))
        return;
    if (nStep == -2 || nStep == 2) {
        m_pMakeCertific->DeleteNewCertific();
        if (nStep < 0)
            m_pMakeCertific->GetFirstCertific(TRUE);
        else
            m_pMakeCertific->GetLastCertific(TRUE);
    } else if (m_pMakeCertific->DeleteNewCertific()) {
        m_pMakeCertific->DisplayACertific(nullptr, TRUE);
    } else if (nStep < 0) {
        m_pMakeCertific->GetPrevCertific(TRUE);
    } else {
        m_pMakeCertific->GetNextCertific(TRUE);
    }
    m_pMakeoddHandle->UpdateStatus();
}

// The voucher of a month, category and number: the shown one is offered for
// saving first, and stays when none matches.
void CCertificMakeoddDlg::OnCertificQuery()
{
    if (!m_pMakeCertific || !m_pMakeoddHandle)
        return;
    CCertificFindDlg dlg(m_pMakeCertific, this);
    if (dlg.DoModal() != IDOK)
        return;
    if (!m_pMakeoddHandle->SaveCurrentCertificIfNeed(GetSavePromptFalg()))
        return;
    if (dlg.ShowChoice())
        m_pMakeoddHandle->UpdateStatus();
}

void CCertificMakeoddDlg::OnCertificFirst() { Navigate(-2); }
void CCertificMakeoddDlg::OnCertificPrev() { Navigate(-1); }
void CCertificMakeoddDlg::OnCertificNext() { Navigate(1); }
void CCertificMakeoddDlg::OnCertificLast() { Navigate(2); }

// ---- lines and pages ----

void CCertificMakeoddDlg::OnCertificInsertLine()
{
    if (!m_pMakeCertific || !m_pMakeoddHandle)
        return;
    const int index = m_pMakeoddHandle->GetCurrentRowIndex();
    if (!m_pMakeCertific->InsertLine(index)) {
        SetPrompt1Text("请先正确填写当前分录!", kPromptRed);
        return;
    }
    m_pMakeCertific->DisplayACertific(nullptr, FALSE);
    CString cell;
    cell.Format("A%d", index + 1);
    ShownForm()->SetCellFocus(cell);
    m_pMakeoddHandle->UpdateStatus();
}

void CCertificMakeoddDlg::OnCertificDeleteLine()
{
    if (!m_pMakeCertific || !m_pMakeoddHandle)
        return;
    const int index = m_pMakeoddHandle->GetCurrentRowIndex();
    m_pMakeCertific->DeleteLine(index);
    m_pMakeCertific->DisplayACertific(nullptr, FALSE);
    CString cell;
    cell.Format("A%d", index + 1);
    ShownForm()->SetCellFocus(cell);
    m_pMakeoddHandle->UpdateStatus();
}

void CCertificMakeoddDlg::OnCertificFindPage()
{
    if (!m_pMakeCertific)
        return;
    CFindSubPageDlg dlg(this);
    dlg.m_nPageCount = m_pMakeCertific->GetCurrentPages();
    if (dlg.DoModal() == IDOK)
        m_pMakeCertific->GetSubPage(dlg.m_nPage - 1);
}

// ---- reversal and renumbering ----

// The reversal picks the posted voucher, then the date of the new voucher
// (checked against the chosen voucher type's date order); the current
// voucher is saved first when it needs it, and when that save is refused or
// cancelled nothing is made.
void CCertificMakeoddDlg::OnCertificExpend()
{
    if (!m_pMakeCertific || !m_pMakeoddHandle)
        return;
    CExpendCertificDlg expend(this);
    if (expend.DoModal() != IDOK)
        return;
    CCertificDateDlg date(expend.m_strSign, this);
    if (date.DoModal() != IDOK)
        return;
    if (!m_pMakeoddHandle->SaveCurrentCertificIfNeed(1))
        return;
    m_pMakeoddHandle->CreateExpendCertific(expend.m_strSign, expend.m_lRegId, expend.m_nPeroid, date.m_strDate);
    m_pMakeCertific->DisplayACertific(nullptr, TRUE);
}

// Renumbering of a month with the window's model; afterwards the first
// voucher is shown.
void CCertificMakeoddDlg::OnMenuClear()
{
    CCertificClearDlg dlg(this);
    dlg.m_nMode = 1;
    dlg.m_pOwner = m_pMakeCertific;
    if (dlg.DoModal() == IDOK)
        OnCertificFirst();
}

// ---- frequent vouchers ----

// The picked frequent voucher fills a fresh new voucher. The add-voucher
// step runs first (its save question may stop everything); a new voucher
// already shown is replaced too, so the lines go onto an empty page.
void CCertificMakeoddDlg::OnCertificCallFreq()
{
    if (!m_pMakeCertific || !m_pMakeoddHandle)
        return;
    CFreqCallDlg dlg(this);
    if (dlg.DoModal() != IDOK)
        return;
    if (!m_pMakeoddHandle->SaveCurrentCertificIfNeed(GetSavePromptFalg()))
        return;
    const CString sign = m_pMakeCertific->m_oldCertific.m_mainInfo.sSign;
    m_pMakeCertific->DeleteNewCertific();
    if (CCertificInfo* created = m_pMakeCertific->CreateCertific())
        created->m_byState = kCertificNew;
    m_pMakeCertific->DisplayACertific(nullptr, TRUE);
    if (!sign.IsEmpty()) {
        ShownForm()->SetCellContent("Y3", sign);
        m_pMakeoddHandle->UpdateRegID();
    }
    m_pMakeoddHandle->CheckDateSetFocus();
    const CCertificInfo* v = m_pMakeCertific->GetCurrentCertific();
    const CCertificSubPageInfo* page = m_pMakeCertific->GetCurrentSubPage();
    if (!v || !(v->m_byState & kCertificNew) || (page && page->GetSize() > 0))
        return;
    m_pMakeoddHandle->CreateCertificFromFreq(dlg.m_strId);
    m_pMakeCertific->DisplayACertific(nullptr, TRUE);
    m_pMakeoddHandle->CheckDateSetFocus();
}

// The voucher on screen stored as a frequent voucher under the code and
// description typed.
void CCertificMakeoddDlg::OnCertificMakeFreq()
{
    if (!m_pMakeoddHandle)
        return;
    CFreqMakeDlg dlg(this);
    if (dlg.DoModal() == IDOK)
        m_pMakeoddHandle->CreateFreqCertific(dlg.m_strId, dlg.m_strCapt);
}

// ---- print and preview ----

// The shown voucher only (single-voucher mode): printing the whole set would
// move the model off a voucher being typed and lose it.
namespace {

void PrintShownVoucher(CCertificMakeoddDlg& dlg, BOOL bPreview)
{
    if (!CCheckAuth(ERight::VoucherPrint, 1, nullptr) || !dlg.m_pMakeCertific)
        return;
    dlg.m_bInPrint = TRUE;
    dlg.m_pMakeCertific->OnPrintPreview(&dlg, bPreview, 1, 0);
    dlg.m_bInPrint = FALSE;
}

}  // namespace

void CCertificMakeoddDlg::OnCertificPrint() { PrintShownVoucher(*this, FALSE); }

void CCertificMakeoddDlg::OnCertificPreview() { PrintShownVoucher(*this, TRUE); }

// ---- the other commands ----

void CCertificMakeoddDlg::OnCertificChartMode()
{
    m_bChartMode = !m_bChartMode;
    CheckToolButton(50042, m_bChartMode);
}

void CCertificMakeoddDlg::OnCertificSum()
{
    if (m_pMakeoddHandle)
        m_pMakeoddHandle->SumCurrentCertific();
}

void CCertificMakeoddDlg::OnCertificLines()
{
    m_bShowLines = !m_bShowLines;
    const COLORREF colour = m_bShowLines ? mx::certific::kDigitLineColour : mx::certific::kBackColour;
    CMxForm* form = ShownForm();
    if (form->GetSafeHwnd())
        for (int row = 1; row <= kCertificPageLines; ++row)
            for (const char* column : {"D", "E", "F", "U"}) {
                CString cell;
                cell.Format("%s%d", column, row);
                form->SetCellProperty(cell, static_cast<LONG>(colour), kFormPropDigitLineColor);
            }
    CheckToolButton(50044, m_bShowLines);
}

void CCertificMakeoddDlg::OnCertificCalculator() { mx::ui::RunDesktopCalculator(); }

void CCertificMakeoddDlg::OnCertificConvertCode()
{
    if (m_pMakeCertific)
        m_pMakeCertific->ConvertCode();
}

void CCertificMakeoddDlg::OnCertificIoCash()
{
    if (m_pMakeoddHandle)
        RunLineIoCashTable(this, m_pMakeoddHandle, FALSE);
}

void CCertificMakeoddDlg::OnCertificHelp() { SendMessage(WM_COMMAND, ID_HELP); }

void CCertificMakeoddDlg::OnCertificHelpFinder()
{
    if (CWinApp* app = AfxGetApp())
        app->WinHelp(0, HELP_FINDER);
    else
        ::WinHelp(nullptr, nullptr, HELP_FINDER, 0);
}

void CCertificMakeoddDlg::OnCertificAbout()
{
    CAboutDlg dlg(this);
    dlg.DoModal();
}

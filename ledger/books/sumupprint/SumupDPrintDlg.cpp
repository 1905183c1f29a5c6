// The three-column general ledger print dialog: template 1026, the level
// spins over the account set's code scheme, the account pickers, and the
// run: the accounts chosen, their period sums read once, one report per
// account. The engine's print-dialog switch is put back after a direct
// print, so later prints of the process ask again as before.
#include "SumupDPrintDlg.h"

#include <map>

#include "BookWindows.h"
#include "BooksShared.h"
#include "MqCwDB.h"
#include "MxCommCtrl.h"
#include "MxLibrary.h"
#include "MxMessageBox.h"
#include "MxbaseGlobals.h"
#include "MxOnce.h"
#include "ObjectReferenceDlg.h"
#include "Report.h"
#include "ReportGlue.h"
#include "UiApp.h"
#include "UiResource.h"
#include "qp.h"

namespace {

using D = CSumupDPrintDlg;
using namespace mx::books;

void RegisterTemplate()
{
    // The constructor calls this for each dialog, and the template is added once.
    if (!mx::FirstCall([] {}))
        return;
    DLGTEMPLATEDATA d;
    d.nID = D::IDD;
    d.dwStyle |= DS_CENTER;
    d.cx = 265;
    d.cy = 119;
    d.lpszCaption = "三栏式总帐打印";
    const DWORD code = ES_AUTOHSCROLL | WS_BORDER | WS_TABSTOP;
    const DWORD level = ES_NUMBER | WS_BORDER | WS_TABSTOP;
    // UDS_SETBUDDYINT makes a spin write its position into its edit. UDS_AUTOBUDDY is not among
    // the styles, so OnInitDialog has to pair each spin with its edit.
    const DWORD spin = UDS_SETBUDDYINT | UDS_ALIGNRIGHT | UDS_ARROWKEYS | WS_VISIBLE;
    d.items = {
        DlgGroupBox("科目范围", IDC_STATIC, 7, 4, 160, 30),
        DlgEditText(D::IDC_FROM, 12, 16, 50, 12, code),
        DlgPushButton("VIEW", D::IDC_PICK_FROM, 62, 16, 17, 12, WS_TABSTOP),
        DlgLText("--", IDC_STATIC, 81, 18, 8, 10),
        DlgEditText(D::IDC_TO, 90, 16, 50, 12, code),
        DlgPushButton("VIEW", D::IDC_PICK_TO, 140, 16, 17, 12, WS_TABSTOP),
        DlgGroupBox("级次范围", IDC_STATIC, 172, 4, 86, 30),
        DlgEditText(D::IDC_LEVEL_FROM, 178, 16, 24, 12, level),
        DlgControl("", D::IDC_SPIN_FROM, UPDOWN_CLASS, spin, 202, 16, 10, 12),
        DlgLText("--", IDC_STATIC, 214, 18, 8, 10),
        DlgEditText(D::IDC_LEVEL_TO, 224, 16, 24, 12, level),
        DlgControl("", D::IDC_SPIN_TO, UPDOWN_CLASS, spin, 248, 16, 10, 12),
        DlgLText("帐页格式：", IDC_STATIC, 9, 42, 44, 10),
        DlgComboBox(D::IDC_FORMAT, 54, 40, 80, 80, CBS_DROPDOWNLIST | WS_VSCROLL | WS_TABSTOP),
        DlgAutoRadio("打印科目设置中帐页格式为所选帐页格式的科目", D::IDC_OF_FORMAT, 9, 58, 250, 10,
                     WS_GROUP | WS_TABSTOP),
        DlgAutoRadio("所选科目按所选帐页格式打印", D::IDC_AS_FORMAT, 9, 71, 250, 10),
        DlgLText("", D::IDC_STATUS, 9, 86, 250, 10),
        DlgPushButton("打印", D::IDC_PRINT, 95, 100, 50, 14, WS_TABSTOP),
        DlgPushButton("打印预览", D::IDC_PREVIEW, 151, 100, 50, 14, WS_TABSTOP),
        DlgPushButton("取消", IDCANCEL, 207, 100, 50, 14, WS_TABSTOP),
    };
    mx::ui::AddDialogTemplate(MX_THIS_MODULE(), d);
}

// The dialog lives on the stack and is modal, so the menu command that opened it returns only
// after the run is finished or cancelled.
int RunSumupPrint(const CBookWindowCall&)
{
    CSumupDPrintDlg dlg(nullptr);
    return static_cast<int>(dlg.DoModal());
}

const CBookWindowRegistrar g_registrar(BookWindow::SumupPrint, &RunSumupPrint);

}  // namespace

BEGIN_MESSAGE_MAP(CSumupDPrintDlg, CDialog)
ON_BN_CLICKED(CSumupDPrintDlg::IDC_PICK_FROM, OnButtonFrom)
ON_BN_CLICKED(CSumupDPrintDlg::IDC_PICK_TO, OnButtonTo)
ON_BN_CLICKED(CSumupDPrintDlg::IDC_PRINT, OnPrint)
ON_BN_CLICKED(CSumupDPrintDlg::IDC_PREVIEW, OnPreview)
END_MESSAGE_MAP()

CSumupDPrintDlg::CSumupDPrintDlg(CWnd* pParent) : CDialog(UINT(IDD), pParent) { RegisterTemplate(); }
CSumupDPrintDlg::~CSumupDPrintDlg() = default;

// Binds the controls and moves the codes and levels between the edits and the members. A failed
// check makes UpdateData return FALSE, at which the pickers and Run stop.
void CSumupDPrintDlg::DoDataExchange(CDataExchange* pDX)
{
    CDialog::DoDataExchange(pDX);
    DDX_Control(pDX, IDC_SPIN_FROM, m_spinFrom);
    DDX_Control(pDX, IDC_SPIN_TO, m_spinTo);
    DDX_Control(pDX, IDC_PICK_FROM, m_btnFrom);
    DDX_Control(pDX, IDC_PICK_TO, m_btnTo);
    DDX_Text(pDX, IDC_FROM, m_strFrom);
    DDX_Text(pDX, IDC_TO, m_strTo);
    DDX_Text(pDX, IDC_LEVEL_FROM, m_nLevelFrom);
    // A range check applies to the control exchanged just before it, so it has to follow its own
    // DDX_Text. The limit of 50 is fixed, while the spins stop at the levels of the account set.
    DDV_MinMaxInt(pDX, m_nLevelFrom, 1, 50);
    DDX_Text(pDX, IDC_LEVEL_TO, m_nLevelTo);
    DDV_MinMaxInt(pDX, m_nLevelTo, 1, 50);
}

BOOL CSumupDPrintDlg::OnInitDialog()
{
    // The base call runs DoDataExchange, which attaches the spin members; SetBuddy needs them
    // attached.
    CDialog::OnInitDialog();
    m_spinFrom.SetBuddy(GetDlgItem(IDC_LEVEL_FROM));
    m_spinTo.SetBuddy(GetDlgItem(IDC_LEVEL_TO));
    const int levels = AccountLevels();
    // With 4 levels both spins run from 1 to 4 and the range starts as 1 to 4. With none, the
    // spins and the level members keep their earlier values.
    if (levels > 0) {
        m_spinFrom.SetRange32(1, levels);
        m_spinTo.SetRange32(1, levels);
        m_spinFrom.SetPos(1);
        m_spinTo.SetPos(levels);
        m_nLevelFrom = 1;
        m_nLevelTo = levels;
    }
    auto* combo = static_cast<CComboBox*>(GetDlgItem(IDC_FORMAT));
    // Formats are added until the first index that has none, so the combo index equals the format
    // index that Run passes to SumupPrintFormat.
    for (int i = 0; combo && SumupPrintFormat(i); ++i)
        combo->AddString(SumupPrintFormatName(*SumupPrintFormat(i)));
    if (combo)
        combo->SetCurSel(0);
    CheckRadioButton(IDC_OF_FORMAT, IDC_AS_FORMAT, IDC_OF_FORMAT);
    m_bCancelled = FALSE;
    // Writes the members to the edits, so the levels set above are what the user sees.
    UpdateData(FALSE);
    return TRUE;
}

// Runs the account picker and puts the chosen code into the given member; Cancel leaves it
// unchanged. UpdateData(FALSE) then rewrites all the edits, which is why the callers read them
// first.
void CSumupDPrintDlg::Pick(CString& code)
{
    m_nLevelFrom = m_spinFrom.GetPos();
    m_nLevelTo = m_spinTo.GetPos();
    CObjectReferenceDlg dlg(nullptr);
    if (dlg.DoModal() == IDOK)
        code = dlg.m_strCode;
    UpdateData(FALSE);
}

// The codes typed so far are taken first, so the pick keeps the other one.
void CSumupDPrintDlg::OnButtonFrom()
{
    if (UpdateData(TRUE))
        Pick(m_strFrom);
}
void CSumupDPrintDlg::OnButtonTo()
{
    if (UpdateData(TRUE))
        Pick(m_strTo);
}

void CSumupDPrintDlg::OnCancel()
{
    UpdateData(FALSE);
    // Run pumps messages between accounts, so Cancel can arrive in the middle of a print. The flag
    // ends that loop, since EndDialog alone does not stop a running handler.
    m_bCancelled = TRUE;
    EndDialog(IDCANCEL);
}

void CSumupDPrintDlg::OnPrint() { Run(false); }
void CSumupDPrintDlg::OnPreview() { Run(true); }

// Builds and prints or previews the report of one account from its own period sums, using the year
// of the logon date. It returns false when the report cannot be built or CenRptSkill answers zero.
bool CSumupDPrintDlg::PrintAccount(const CSumupPrintFormat& f, const CSumupPrintAccount& account,
                                   const std::vector<CSumupPeriod>& periods, bool bPreview)
{
    m_strUnit = account.strUnit;
    m_strExchName = account.strExchName;
    CSumupReportData data;
    data.cells = SumupAccountCells(f, account, periods, g_tmLogonTime.wYear);
    CReport report;
    if (!BuildSumupReport(report, f, account, data))
        return false;
    // Counts the reports that were built, before the outcome of printing is known.
    ++m_nPrinted;
    // Building the report reset the engine's print-dialog switch: each
    // account of a print goes to the default printer without the dialog.
    if (!bPreview)
        IsShowPrintDlg(0);
    return CenRptSkill(report, bPreview ? 1 : 0, m_hWnd) != 0;
}

// Reads the input, chooses the accounts, reads all their period sums in one go and then walks
// through these account by account.
void CSumupDPrintDlg::Run(bool bPreview)
{
    m_nPrinted = 0;
    if (!UpdateData(TRUE))
        return;
    CSumupPrintChoice choice;
    choice.strFrom = m_strFrom;
    choice.strTo = m_strTo;
    choice.nLevelFrom = m_nLevelFrom;
    choice.nLevelTo = m_nLevelTo;
    auto* combo = static_cast<CComboBox*>(GetDlgItem(IDC_FORMAT));
    choice.nFormat = combo ? combo->GetCurSel() : 0;
    choice.bOnlyOfFormat = IsDlgButtonChecked(IDC_OF_FORMAT) == BST_CHECKED;
    const CSumupPrintFormat* f = SumupPrintFormat(choice.nFormat);
    std::vector<CSumupPeriod> periods;
    // The order counts: sums are read only for accounts already chosen, and those only for a known
    // format. A failure at any of the three steps ends with the same message.
    if (!f || !ChooseSumupAccounts(choice, m_arrAccounts) || !ReadSumupPeriods(*f, m_arrAccounts, periods)) {
        m_arrAccounts.clear();
        MessageBox("没有打印内容！", "翎澈财务软件", MB_OK);
        return;
    }
    m_strRangeFrom = choice.strFrom;
    m_strRangeTo = choice.strTo;
    std::map<LONG, const CSumupPrintAccount*> byId;
    // The map points into m_arrAccounts, so that vector must not change until the loop is over; it
    // is cleared only at the end.
    for (const CSumupPrintAccount& a : m_arrAccounts)
        byId[a.lId] = &a;

    // Without preview every page goes to the default printer without asking
    // (PrintAccount); the switch is the caller's again afterwards, whatever
    // the run did.
    const int showBefore = GetIsNoPrintDlg();
    // Each pass takes one run of equal account ids: ids 7, 7, 7, 9 give the groups 0 to 2 and 3 to
    // 3. The rows of an account must therefore lie together, or it would be printed in several
    // parts.
    for (std::size_t i = 0; i < periods.size() && !m_bCancelled;) {
        std::size_t end = i;
        while (end < periods.size() && periods[end].lCodeId == periods[i].lCodeId)
            ++end;
        const std::vector<CSumupPeriod> group(periods.begin() + static_cast<std::ptrdiff_t>(i),
                                              periods.begin() + static_cast<std::ptrdiff_t>(end));
        // The index moves on before the continue below; otherwise an id missing from the map would
        // repeat the same pass without end.
        i = end;
        const auto it = byId.find(group.front().lCodeId);
        if (it == byId.end())
            continue;
        if (!bPreview) {
            CString status;
            status.Format("正打印...科目：%s", it->second->strName.GetString());
            SetDlgItemText(IDC_STATUS, status);
            UpdateWindow();
            // Lets the status text appear and a click on Cancel be handled. The flag is tested at
            // the top of the loop, so the account just announced is still printed.
            mx::ui::PumpMessages();
        }
        // The result is not used, so an account whose report fails does not hold up the ones after
        // it.
        PrintAccount(*f, *it->second, group, bPreview);
        // A preview shows only the first account that has period sums.
        if (bPreview)
            break;
    }
    IsShowPrintDlg(showBefore);
    m_arrAccounts.clear();
}

// The exchange gain and loss wizard (see ExchangeCalSheet.h).
#include "ExchangeCalSheet.h"

#include "ExchangeCalc.h"
#include "GenerateDlg.h"
#include "MxLibrary.h"
#include "MxMessageBox.h"
#include "MxbaseGlobals.h"
#include "MxOnce.h"
#include "SheetControl.h"
#include "TermDealSheet.h"
#include "UiResource.h"

using namespace mx::termdeal;

namespace {

// Both page constructors call this, so the templates are in place before either page window is
// created. When FirstCall answers false, nothing is built again.
void RegisterTemplates()
{
    if (!mx::FirstCall([] {}))
        return;
    DLGTEMPLATEDATA p1;
    p1.nID = CTExchangeCalPage1::IDD;
    p1.dwStyle = WS_CHILD | WS_CAPTION | DS_SETFONT;
    p1.cx = 420;
    p1.cy = 200;
    p1.lpszCaption = "汇兑损益试算表";
    p1.items = {DlgGroupBox("", CTExchangeCalPage1::IDC_HOLDER, 4, 4, 412, 192),
                DlgControl("", CTExchangeCalPage1::IDC_SHEET, SHEET_CLSID_TABLE, WS_TABSTOP | WS_VISIBLE, 6, 10,
                           408, 184)};
    mx::ui::AddDialogTemplate(MX_THIS_MODULE(), p1);

    using P = CTExchangeCalPage2;
    DLGTEMPLATEDATA p2;
    p2.nID = P::IDD;
    p2.dwStyle = WS_CHILD | WS_CAPTION | DS_SETFONT;
    p2.cx = 420;
    p2.cy = 200;
    p2.lpszCaption = "凭证信息设置";
    p2.items = {
        DlgLText("请输入汇兑损益凭证信息:", IDC_STATIC, 20, 14, 200, 10),
        DlgLText("日    期", IDC_STATIC, 40, 40, 40, 10),
        DlgEditText(P::IDC_DATE, 90, 38, 110, 12),
        DlgPushButton("DATE", P::IDC_PICK_DATE, 204, 38, 20, 12),
        DlgLText("凭证类别", IDC_STATIC, 40, 62, 40, 10),
        DlgComboBox(P::IDC_SIGN, 90, 60, 110, 80),
        DlgLText("摘    要", IDC_STATIC, 40, 84, 40, 10),
        DlgEditText(P::IDC_DIGEST, 90, 82, 110, 12),
        DlgPushButton("VIEW", P::IDC_PICK_DIGEST, 204, 82, 20, 12),
        DlgLText("附单据数", IDC_STATIC, 40, 106, 40, 10),
        DlgEditText(P::IDC_DOCU, 90, 104, 40, 12, ES_NUMBER),
    };
    mx::ui::AddDialogTemplate(MX_THIS_MODULE(), p2);
}

}  // namespace

// ---- page 1 ------------------------------------------------------------------------

CTExchangeCalPage1::CTExchangeCalPage1(CTExchangeCalSheet* pSheet) : CMxPropertyPage(IDD), m_pSheet(pSheet)
{
    RegisterTemplates();
}

void CTExchangeCalPage1::DoDataExchange(CDataExchange* pDX)
{
    CMxPropertyPage::DoDataExchange(pDX);
    DDX_Control(pDX, IDC_SHEET, m_sheet);
}

BOOL CTExchangeCalPage1::OnInitDialog()
{
    CMxPropertyPage::OnInitDialog();
    // The seven widths pair with the seven titles in the order of exchcol columns 1 to 7; moving a
    // column there means moving its width and title here.
    LayoutSheet(m_sheet, this, IDC_HOLDER, {15, 10, 30, 30, 15, 35, 35},
                {"科目名称", "外币名称", "外币余额\n①", "本币余额\n②", "月末汇率\n③", "调整后本币余额\n④=①*(/)③",
                 "差额\n⑤=④-②"});
    m_sheet.SetMaxCol(exchcol::kDirect);
    // Columns 8 to 10 are hidden rather than dropped, because BuildExchangeVoucher reads the
    // account id and the balance side back from this same sheet.
    m_sheet.SetColsHidden(exchcol::kShown + 1, exchcol::kDirect, TRUE);
    std::vector<CString> noRate;
    // The caller has to fill m_arrCodeId and m_arrExchName before DoModal, since they are read
    // here, once. m_nRows then decides whether Next is enabled and whether Finish builds a
    // voucher.
    m_nRows = FillExchangeTable(g_pDB, m_sheet, m_arrCodeId, m_arrExchName, noRate);
    // An empty table still keeps its one hidden row, so the ranges below end at row 1 at the
    // least.
    const LONG last = m_nRows > 0 ? m_nRows : 1;
    // The two-decimal format first covers columns 3 to 8, the rate among them; the rate column
    // then gets seven decimals, so 7.1 shows as 7.1000000. In the other order the rate would be
    // shown with two.
    m_sheet.SetSelection(1, exchcol::kForeign, last, exchcol::kId);
    m_sheet.SetAlignment(4, TRUE, 2, 0);
    m_sheet.SetNumberFormat("#,##0.00_);[Red]-#,##0.00");
    m_sheet.SetSelection(1, exchcol::kRate, last, exchcol::kRate);
    m_sheet.SetNumberFormat("#,##0.0000000_);[Red]-#,##0.0000000");
    m_sheet.SetSelection(1, 1, last, exchcol::kShown);
    m_sheet.SetBorder(1, 1, 1, 1, 1, 0, 0xC0C0C0, 0xC0C0C0, 0xC0C0C0, 0xC0C0C0, 0xC0C0C0);
    m_sheet.SetSelection(1, 1, 1, 1);
    if (!noRate.empty())
        AfxMessageBox(NoRateMessage(noRate), MB_OK | MB_ICONINFORMATION);
    return TRUE;
}

// Nothing to post: Next stays disabled.
BOOL CTExchangeCalPage1::OnSetActive()
{
    m_pSheet->SetWizardButtons(m_nRows > 0 ? PSWIZB_NEXT : 0);
    return CMxPropertyPage::OnSetActive();
}

// ---- page 2 ------------------------------------------------------------------------

CTExchangeCalPage2::CTExchangeCalPage2(CTExchangeCalSheet* pSheet) : CMxPropertyPage(IDD), m_pSheet(pSheet)
{
    RegisterTemplates();
}

void CTExchangeCalPage2::DoDataExchange(CDataExchange* pDX)
{
    CMxPropertyPage::DoDataExchange(pDX);
    DDX_Control(pDX, IDC_SIGN, m_cbSign);
    // The local string serves both directions: on loading it shows m_dtBill, on saving it receives
    // the typed text. Text that does not parse to a valid date leaves m_dtBill at its earlier
    // value.
    CString date = m_dtBill.Format("%Y-%m-%d");
    DDX_Text(pDX, IDC_DATE, date);
    if (pDX->m_bSaveAndValidate) {
        COleDateTime d;
        if (d.ParseDateTime(date) && d.GetStatus() == COleDateTime::valid)
            m_dtBill = d;
    }
    DDX_Text(pDX, IDC_DIGEST, m_strDigest);
    DDX_Text(pDX, IDC_DOCU, m_nDocu);
}

BOOL CTExchangeCalPage2::OnInitDialog()
{
    // The date and the summary are set before the base call, which runs the data exchange that
    // shows them. The category list is filled after it, because that exchange also attaches
    // m_cbSign.
    m_dtBill = COleDateTime(g_tmLogonTime.wYear, g_tmLogonTime.wMonth, g_tmLogonTime.wDay, 0, 0, 0);
    m_strDigest = "汇兑损益结转";
    CMxPropertyPage::OnInitDialog();
    FillSignCombo(m_cbSign);
    return TRUE;
}

BOOL CTExchangeCalPage2::OnSetActive()
{
    m_pSheet->SetWizardButtons(PSWIZB_BACK | PSWIZB_FINISH);
    return CMxPropertyPage::OnSetActive();
}

// Without the exchange gain and loss account the wizard stays open.
BOOL CTExchangeCalPage2::OnWizardFinish()
{
    UpdateData(TRUE);
    if (m_pSheet->m_page1.m_nRows == 0)
        return TRUE;
    // The table is read from page 1's live sheet, so this has to run while the wizard's windows
    // still exist. A false result keeps the wizard open.
    if (!BuildExchangeVoucher(g_pDB, m_pSheet->m_page1.m_sheet, ChosenSign(m_cbSign), m_dtBill.m_dt, m_strDigest,
                              m_nDocu, m_pSheet->m_vouchers))
        return FALSE;
    if (!m_pSheet->m_vouchers.Empty())
        m_pSheet->m_bSaved = RunTransferView(m_pSheet->m_vouchers.m_main, m_pSheet->m_vouchers.m_sub);
    return TRUE;
}

// ---- the sheet ---------------------------------------------------------------------

IMPLEMENT_DYNAMIC(CTExchangeCalSheet, CMxPropertySheet)

CTExchangeCalSheet::CTExchangeCalSheet(const char* lpszCaption, CWnd* pParent, UINT iSelectPage)
    : CMxPropertySheet(lpszCaption, pParent, iSelectPage), m_page1(this), m_page2(this)
{
    // The order of the AddPage calls is the order of the wizard's steps. The pages are members of
    // the sheet, so they live as long as it holds their pointers.
    AddPage(&m_page1);
    AddPage(&m_page2);
    SetWizardMode();
}

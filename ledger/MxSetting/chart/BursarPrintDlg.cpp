// The account print dialog: level spins over the digits of sGrade, the
// account picker for both codes, and the account report over the range
// (empty codes: the lowest and the highest code of the chart; the spins are
// set back to the levels typed).
#include "BursarPrintDlg.h"

#include "AccountReport.h"
#include "AccountRules.h"
#include "Controls.h"
#include "GetData.h"
#include "MqCwDB.h"
#include "MqCwQuery.h"
#include "MxCommCtrl.h"
#include "MxLibrary.h"
#include "MxbaseGlobals.h"
#include "MxOnce.h"
#include "ObjectReferenceDlg.h"
#include "UiResource.h"

namespace {

// Lets the operator choose a code range and a level range and hands them to the account report,
// printed or previewed. The constructor registers the template, and OnInitDialog ties each spin to
// its level field and sets the widest level range. Both picker buttons go through Pick and both
// output buttons through Produce, so each pair differs by one argument. Typed text reaches the
// members through UpdateData(TRUE), which has to run before the members are used or shown again.
void RegisterTemplate()
{
    // Every constructed dialog comes through here; the early return keeps the template from being
    // added again.
    if (!mx::FirstCall([] {}))
        return;
    DLGTEMPLATEDATA d;
    d.nID = CBursarPrintDlg::IDD;
    d.dwStyle |= DS_CENTER;
    d.cx = 230;
    d.cy = 96;
    d.lpszCaption = "打印";
    // UDS_SETBUDDYINT makes a spin write its position into its buddy field. No automatic buddy
    // style is set, so the pairing depends on the SetBuddy calls in OnInitDialog.
    const DWORD spin = UDS_SETBUDDYINT | UDS_ALIGNRIGHT | UDS_ARROWKEYS | WS_VISIBLE;
    d.items = {
        DlgLText("起始科目", IDC_STATIC, 8, 10, 40, 10),
        DlgEditText(CBursarPrintDlg::IDC_FROM, 50, 8, 90, 12),
        DlgPushButton("…", CBursarPrintDlg::IDC_PICK_FROM, 142, 8, 14, 12),
        DlgLText("终止科目", IDC_STATIC, 8, 28, 40, 10),
        DlgEditText(CBursarPrintDlg::IDC_TO, 50, 26, 90, 12),
        DlgPushButton("…", CBursarPrintDlg::IDC_PICK_TO, 142, 26, 14, 12),
        DlgLText("科目级次", IDC_STATIC, 8, 48, 40, 10),
        DlgEditText(CBursarPrintDlg::IDC_LEVEL_FROM, 50, 46, 30, 12, ES_NUMBER),
        DlgControl("", CBursarPrintDlg::IDC_SPIN_FROM, UPDOWN_CLASS, spin, 80, 46, 10, 12),
        DlgLText("至", IDC_STATIC, 94, 48, 10, 10),
        DlgEditText(CBursarPrintDlg::IDC_LEVEL_TO, 106, 46, 30, 12, ES_NUMBER),
        DlgControl("", CBursarPrintDlg::IDC_SPIN_TO, UPDOWN_CLASS, spin, 136, 46, 10, 12),
        DlgPushButton("打印", CBursarPrintDlg::IDC_PRINT, 170, 8, 52, 14, WS_TABSTOP),
        DlgPushButton("打印预览", CBursarPrintDlg::IDC_PREVIEW, 170, 26, 52, 14, WS_TABSTOP),
        DlgPushButton("取消", IDCANCEL, 170, 44, 52, 14, WS_TABSTOP),
    };
    mx::ui::AddDialogTemplate(MX_THIS_MODULE(), d);
}

}  // namespace

BEGIN_MESSAGE_MAP(CBursarPrintDlg, CMxQueryDialog)
ON_BN_CLICKED(CBursarPrintDlg::IDC_PRINT, OnPrint)
ON_BN_CLICKED(CBursarPrintDlg::IDC_PREVIEW, OnPreview)
ON_BN_CLICKED(CBursarPrintDlg::IDC_PICK_FROM, OnPickFrom)
ON_BN_CLICKED(CBursarPrintDlg::IDC_PICK_TO, OnPickTo)
END_MESSAGE_MAP()

CBursarPrintDlg::CBursarPrintDlg(CWnd* pParent) : CMxQueryDialog(IDD, pParent) { RegisterTemplate(); }

void CBursarPrintDlg::DoDataExchange(CDataExchange* pDX)
{
    CMxQueryDialog::DoDataExchange(pDX);
    DDX_Text(pDX, IDC_FROM, m_strFrom);
    DDX_Text(pDX, IDC_TO, m_strTo);
    DDX_Text(pDX, IDC_LEVEL_FROM, m_nLevelFrom);
    DDX_Text(pDX, IDC_LEVEL_TO, m_nLevelTo);
}

BOOL CBursarPrintDlg::OnInitDialog()
{
    CMxQueryDialog::OnInitDialog();
    // Without account information the scheme is built from an empty text, which the next line has
    // to allow for.
    const mx::setting::CCodeScheme scheme(CGetData::m_pzAccountMInfo ? CGetData::m_pzAccountMInfo->sGrade : "");
    // At least one level is kept, so the spins get the valid range 1 to 1 even for a scheme
    // without levels.
    m_nLevels = scheme.Levels() > 0 ? scheme.Levels() : 1;
    for (UINT id : {UINT(IDC_SPIN_FROM), UINT(IDC_SPIN_TO)}) {
        Spin(id)->SetBuddy(GetDlgItem(id == IDC_SPIN_FROM ? IDC_LEVEL_FROM : IDC_LEVEL_TO));
        Spin(id)->SetRange32(1, m_nLevels);
    }
    m_nLevelFrom = 1;
    // The default covers every level: a scheme of 4 levels starts as 1 to 4.
    m_nLevelTo = m_nLevels;
    m_strFrom.Empty();
    m_strTo.Empty();
    // Writes the members set above into the fields; without it the fields would not show these
    // defaults.
    UpdateData(FALSE);
    return TRUE;
}

CSpinButtonCtrl* CBursarPrintDlg::Spin(UINT nID) { return static_cast<CSpinButtonCtrl*>(GetDlgItem(static_cast<int>(nID))); }

// target is m_strFrom or m_strTo itself, so the picked code reaches its field through the
// UpdateData(FALSE) at the end. The first UpdateData(TRUE) is needed because that last call
// rewrites all four fields from the members and would otherwise wipe codes typed since the last
// exchange.
void CBursarPrintDlg::Pick(CString& target)
{
    // The typed codes are kept; the levels are the spins' positions.
    UpdateData(TRUE);
    m_nLevelFrom = Spin(IDC_SPIN_FROM)->GetPos();
    m_nLevelTo = Spin(IDC_SPIN_TO)->GetPos();
    CObjectReferenceDlg dlg(nullptr);
    // Any other result leaves target as typed.
    if (dlg.DoModal() == IDOK)
        target = dlg.m_strCode;
    UpdateData(FALSE);
}

void CBursarPrintDlg::OnPickFrom() { Pick(m_strFrom); }
void CBursarPrintDlg::OnPickTo() { Pick(m_strTo); }

void CBursarPrintDlg::Produce(int bPreview)
{
    UpdateData(TRUE);
    // The range is a copy: codes filled in below for empty fields do not go back to the members,
    // so an empty field stays empty for the next print.
    mx::setting::CAccountRange range;
    range.sFrom = m_strFrom;
    range.sTo = m_strTo;
    range.nLevelFrom = m_nLevelFrom;
    range.nLevelTo = m_nLevelTo;
    // Empty codes stand for the lowest and the highest code of the chart.
    std::vector<std::string> codes;
    // The list is sorted by code, so its ends are the lowest and highest. Each side is filled on
    // its own: with codes from 1001 to 5502, an empty start and the end 1100, the range becomes
    // 1001 to 1100.
    if (MqCwQueryColumn(g_pDB, "SELECT sCode FROM Code WHERE lId > 0 ORDER BY sCode", codes) && !codes.empty()) {
        if (range.sFrom.IsEmpty())
            range.sFrom = codes.front().c_str();
        if (range.sTo.IsEmpty())
            range.sTo = codes.back().c_str();
        Spin(IDC_SPIN_FROM)->SetPos(m_nLevelFrom);
        Spin(IDC_SPIN_TO)->SetPos(m_nLevelTo);
    }
    mx::setting::PrintAccountReport(&range, bPreview);
}

void CBursarPrintDlg::OnPrint() { Produce(0); }
void CBursarPrintDlg::OnPreview() { Produce(1); }

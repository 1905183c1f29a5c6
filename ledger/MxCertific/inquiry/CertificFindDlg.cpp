// The find-voucher dialog: its template, the month and category lists of the
// business year, the choice read whenever a list changes, and the search on
// the model that the entry, audit and inquiry windows share.
#include "CertificFindDlg.h"

#include <cstdlib>

#include "GetData.h"
#include "MakeCertific.h"
#include "MxLibrary.h"
#include "MxMessageBox.h"
#include "MxbaseGlobals.h"
#include "MxOnce.h"
#include "UiResource.h"

namespace {

// Lets the operator name a voucher by month, category and number and shows it on a model that the
// caller keeps. ReadChoice turns the two list texts into m_nPeroid and m_strSign when the dialog
// opens, when a list changes and on OK, while the number arrives through UpdateData. The caller
// runs DoModal first and ShowChoice after it; ShowChoice works from the members and needs no open
// window.
void RegisterTemplate()
{
    if (!mx::FirstCall([] {}))
        return;
    using D = CCertificFindDlg;
    const DWORD list = CBS_DROPDOWNLIST | WS_VSCROLL | WS_TABSTOP;
    DLGTEMPLATEDATA d;
    d.nID = D::IDD;
    d.dwStyle |= DS_CENTER;
    d.cx = 186;
    d.cy = 106;
    d.lpszCaption = "查询";
    d.items = {
        DlgLText("请输入所要查找的凭证的月份、 类别和编号。", IDC_STATIC, 10, 8, 170, 10),
        DlgLText("月    份:", IDC_STATIC, 14, 26, 40, 10),
        DlgComboBox(D::IDC_MONTH, 58, 24, 110, 120, list),
        DlgLText("凭证类别:", IDC_STATIC, 14, 43, 40, 10),
        DlgComboBox(D::IDC_SIGN, 58, 41, 110, 120, list),
        DlgLText("凭 证 号:", IDC_STATIC, 14, 60, 40, 10),
        DlgEditText(D::IDC_REGID, 58, 58, 110, 12, ES_AUTOHSCROLL | ES_NUMBER | WS_BORDER | WS_TABSTOP),
        DlgDefPushButton("确定", IDOK, 58, 82, 50, 14, WS_TABSTOP),
        DlgPushButton("取消", IDCANCEL, 118, 82, 50, 14, WS_TABSTOP),
    };
    mx::ui::AddDialogTemplate(MX_THIS_MODULE(), d);
}

}  // namespace

BEGIN_MESSAGE_MAP(CCertificFindDlg, CMxQueryDialog)
ON_WM_HELPINFO()
ON_CBN_SELCHANGE(CCertificFindDlg::IDC_MONTH, OnSelChange)
ON_CBN_SELCHANGE(CCertificFindDlg::IDC_SIGN, OnSelChange)
END_MESSAGE_MAP()

CCertificFindDlg::CCertificFindDlg(CMakeCertific* pMakeCertific, CWnd* pParent)
    : CMxQueryDialog(IDD, pParent), m_pMakeCertific(pMakeCertific)
{
    RegisterTemplate();
}

CCertificFindDlg::~CCertificFindDlg() = default;

void CCertificFindDlg::DoDataExchange(CDataExchange* pDX)
{
    CMxQueryDialog::DoDataExchange(pDX);
    DDX_Control(pDX, IDC_MONTH, m_comboMonth);
    DDX_Control(pDX, IDC_SIGN, m_comboSign);
    DDX_Text(pDX, IDC_REGID, m_nRegId);
}

// The twelve periods of the business year with the business month chosen,
// one "code  name" entry per cached category, the first chosen.
BOOL CCertificFindDlg::OnInitDialog()
{
    CMxQueryDialog::OnInitDialog();
    CString period;
    period.Format("%04d.%02d", g_tmLogonTime.wYear, g_tmLogonTime.wMonth);
    CGetData::InitMonthCombox(&m_comboMonth, nullptr, g_tmLogonTime.wYear, period);
    for (int i = 0; i < CGetData::m_csaSignTable.GetSize(); ++i) {
        CString entry;
        // The code stands first because ReadChoice hands this whole text to GetCode_Separator to
        // get the code back. A category without a matching name still gets its entry, with the
        // name left empty.
        entry.Format("%s  %s", CGetData::m_csaSignTable[i].GetString(),
                     i < CGetData::m_csaSignNameTable.GetSize() ? CGetData::m_csaSignNameTable[i].GetString() : "");
        m_comboSign.AddString(entry);
    }
    m_comboSign.SetCurSel(0);
    // SetCurSel sends no change notification, so the preselected entries are read here; otherwise
    // the members would lag behind the lists until a change or OK.
    ReadChoice();
    return TRUE;
}

void CCertificFindDlg::ReadChoice()
{
    CString month, sign;
    if (m_comboMonth.GetCurSel() >= 0)
        m_comboMonth.GetLBText(m_comboMonth.GetCurSel(), month);
    // Trimmed first, since a trailing blank would push a digit out of the last two characters.
    month.Trim();
    // A text of "2003.05" gives "05" and so 5; with no month selected the text is empty and the
    // result is 0.
    m_nPeroid = std::atoi(month.Right(2).GetString());
    if (m_comboSign.GetCurSel() >= 0)
        m_comboSign.GetLBText(m_comboSign.GetCurSel(), sign);
    CGetData::GetCode_Separator(sign, m_strSign);
}

void CCertificFindDlg::OnSelChange() { ReadChoice(); }

void CCertificFindDlg::OnOK()
{
    // Text that cannot be read as a whole number fails the exchange, and the dialog stays open.
    if (!UpdateData(TRUE))
        return;
    ReadChoice();
    EndDialog(IDOK);
}

// Returning TRUE marks the help request as handled, so it goes no further.
BOOL CCertificFindDlg::OnHelpInfo(HELPINFO*) { return TRUE; }

CCertificInfo* CCertificFindDlg::ShowChoice()
{
    // Without a model the result is null and no message appears; the message is kept for a search
    // that found nothing.
    if (!m_pMakeCertific)
        return nullptr;
    CCertificInfo* shown = m_pMakeCertific->DisplayAppointCertific(m_nPeroid, m_nRegId, m_strSign);
    if (!shown)
        AfxMessageBox("没有你所要找的凭证信息", MB_OK | MB_ICONINFORMATION);
    return shown;
}

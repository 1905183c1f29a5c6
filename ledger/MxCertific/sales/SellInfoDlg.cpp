// The sales information of one voucher line (dialog 133): project, house,
// client and, when the account asks for it, payment mode, typed or picked
// by name or id, resolved to ids on OK and handed back as one sales row.
// The "VIEW" buttons open the pickers.
#include "SellInfoDlg.h"

#include <cstdlib>

#include "Controls.h"
#include "DC.h"
#include "MqCwDB.h"
#include "MxLibrary.h"
#include "MxMessageBox.h"
#include "MxOnce.h"
#include "UiResource.h"

namespace {

using mx::cashsell::FirstValue;

constexpr const char* kTitle = "翎澈财务软件";

void RegisterTemplate()
{
    // Each constructed dialog comes through here; only the call that FirstCall answers with true
    // goes on to build and add the template.
    if (!mx::FirstCall([] {}))
        return;
    using D = CSellInfoDlg;
    const DWORD view = WS_TABSTOP;
    DLGTEMPLATEDATA d;
    d.nID = D::IDD;
    d.dwStyle |= DS_CENTER;
    d.cx = 190, d.cy = 112;
    d.lpszCaption = "填写销售信息";
    d.items = {
        DlgLText("项    目：", IDC_STATIC, 10, 10, 42, 9),
        DlgEditText(D::IDC_PROJ, 54, 8, 108, 13, ES_AUTOHSCROLL | WS_BORDER | WS_TABSTOP),
        DlgPushButton("VIEW", D::IDC_PROJ_VIEW, 164, 8, 16, 13, view),
        DlgLText("房    号：", IDC_STATIC, 10, 28, 42, 9),
        DlgEditText(D::IDC_FOUND, 54, 26, 108, 13, ES_AUTOHSCROLL | WS_BORDER | WS_TABSTOP),
        DlgPushButton("VIEW", D::IDC_FOUND_VIEW, 164, 26, 16, 13, view),
        DlgLText("客    户：", IDC_STATIC, 10, 46, 42, 9),
        DlgEditText(D::IDC_CLIENT, 54, 44, 108, 13, ES_AUTOHSCROLL | WS_BORDER | WS_TABSTOP),
        DlgLText("付款方式：", D::IDC_PAY_LABEL, 10, 64, 42, 9),
        DlgEditText(D::IDC_PAY, 54, 62, 108, 13, ES_AUTOHSCROLL | WS_BORDER | WS_TABSTOP),
        DlgPushButton("VIEW", D::IDC_PAY_VIEW, 164, 62, 16, 13, view),
        DlgDefPushButton("确定", IDOK, 76, 90, 50, 14, WS_TABSTOP),
        DlgPushButton("取消", IDCANCEL, 132, 90, 50, 14, WS_TABSTOP),
    };
    mx::ui::AddDialogTemplate(MX_THIS_MODULE(), d);
}

// Callers join the result into their SQL without adding quotes of their own, so each typed or
// stored text has to pass through here first.
CString Quote(const CString& s) { return CMqCwDB::SQLQuote(s); }

// The first client of the project whose name or id is the text.
CString ClientOfProject(const CString& strProjId, const CString& strText, const char* lpszColumn)
{
    // The column name goes into the statement unquoted, so pass only a literal such as
    // "sClientId", never typed text. With two matching clients the lower lId wins.
    const CString text = Quote(strText);
    return FirstValue(CString("Select ") + lpszColumn + " From SellMClient Where sProjId = " + Quote(strProjId) +
                      " And (sClientName = " + text + " Or sClientId = " + text + ") ORDER BY lId");
}

}  // namespace

BEGIN_MESSAGE_MAP(CSellInfoDlg, CMxQueryDialog)
ON_BN_CLICKED(CSellInfoDlg::IDC_PROJ_VIEW, OnButtonProj)
ON_BN_CLICKED(CSellInfoDlg::IDC_FOUND_VIEW, OnButtonFound)
ON_BN_CLICKED(CSellInfoDlg::IDC_PAY_VIEW, OnButtonPay)
END_MESSAGE_MAP()

CSellInfoDlg::CSellInfoDlg(CWnd* pParent) : CMxQueryDialog(IDD, pParent) { RegisterTemplate(); }

CSellInfoDlg::~CSellInfoDlg() = default;

INT_PTR CSellInfoDlg::DoModal()
{
    // The scope has to outlive the modal loop, so it is a local that ends only after the base
    // DoModal has returned.
    mx::cashsell::CResourceScope scope;
    return CMxQueryDialog::DoModal();
}

void CSellInfoDlg::DoDataExchange(CDataExchange* pDX)
{
    // UpdateData(TRUE) copies the four edits into these members and UpdateData(FALSE) writes them
    // back. A handler that changes one text therefore reads all four first, or it would wipe what
    // the user typed elsewhere.
    CMxQueryDialog::DoDataExchange(pDX);
    DDX_Text(pDX, IDC_CLIENT, m_strClientText);
    DDX_Text(pDX, IDC_FOUND, m_strFoundText);
    DDX_Text(pDX, IDC_PAY, m_strPayText);
    DDX_Text(pDX, IDC_PROJ, m_strProjText);
}

// The edits show the handed-in rows by name, the last row winning.
BOOL CSellInfoDlg::OnInitDialog()
{
    // Each pass overwrites all four texts, so of two rows only the second is seen; without rows
    // the texts stay as the caller left them.
    for (int i = 0; i < m_arrRows.GetSize(); ++i) {
        const CSellInfoRow& row = m_arrRows[i];
        m_strClientText = FirstValue(CString("Select sClientName From SellMClient Where sClientId = ") +
                                     Quote(row.sClientId) + " And sProjId = " + Quote(row.sProjId) + " ORDER BY lId");
        // A house has no name column to look up: its id is the text shown, typed and stored.
        m_strFoundText = row.sFoundId;
        m_strPayText =
            FirstValue(CString("Select sPayName From SellMPay Where sPayId = ") + Quote(row.sPayId) + " ORDER BY lId");
        m_strProjText =
            FirstValue(CString("Select sProjName From SellMProj Where sProjId = ") + Quote(row.sProjId) + " ORDER BY lId");
    }
    // The texts must be filled before this call, which does the first transfer to the edits;
    // nothing after it sends them again.
    CMxQueryDialog::OnInitDialog();
    // Label, edit and button go together. OnOK tests the same flag, so a hidden payment mode is
    // never demanded.
    if (!m_bNeedPay)
        for (UINT id : {IDC_PAY_LABEL, IDC_PAY, IDC_PAY_VIEW})
            if (CWnd* w = GetDlgItem(static_cast<int>(id)))
                w->ShowWindow(SW_HIDE);
    return TRUE;
}

BOOL CSellInfoDlg::Refuse(const char* lpszText, UINT nEdit)
{
    MessageBox(lpszText, kTitle, MB_OK | MB_ICONINFORMATION);
    // The focus is set after the box has closed, so that it ends on the faulty edit.
    if (CWnd* w = GetDlgItem(static_cast<int>(nEdit)))
        w->SetFocus();
    return FALSE;
}

CString CSellInfoDlg::ResolveProject(const CString& strText) const
{
    // One text is tried as name and as id. If it is the name of one project and the id of another,
    // the one with the lower lId is taken.
    const CString text = Quote(strText);
    return FirstValue("Select sProjId From SellMProj Where sProjName = " + text + " Or sProjId = " + text +
                      " ORDER BY lId");
}

void CSellInfoDlg::OnButtonProj()
{
    UpdateData(TRUE);
    CSellMProjDlg dlg(this);
    if (dlg.DoModal() != IDOK)
        return;
    // Only the name is taken over; the id is resolved from the text on OK. House and client texts
    // stay as they were and are checked against the new project then.
    m_strProjText = dlg.m_strProjName;
    UpdateData(FALSE);
}

void CSellInfoDlg::OnButtonPay()
{
    UpdateData(TRUE);
    CSellMPayDlg dlg(this);
    if (dlg.DoModal() != IDOK)
        return;
    m_strPayText = dlg.m_strPayName;
    UpdateData(FALSE);
}

// Houses are offered for the project typed or picked; a picked house brings
// its client.
void CSellInfoDlg::OnButtonFound()
{
    UpdateData(TRUE);
    if (m_strProjText.IsEmpty()) {
        Refuse("项目不能为空！", IDC_PROJ);
        return;
    }
    // The house picker lists by project id, so the text is resolved before the picker opens. OnOK
    // resolves it again, since the text may change in between.
    m_strProjId = ResolveProject(m_strProjText);
    if (m_strProjId.IsEmpty()) {
        Refuse("指定的项目信息不存在！", IDC_PROJ);
        return;
    }
    CSellMFoundDlg dlg(this);
    dlg.m_strProjId = m_strProjId;
    if (dlg.DoModal() != IDOK)
        return;
    m_strFoundText = dlg.m_strFoundId;
    // The picked client is looked up within the project. When none matches, the client text
    // becomes empty, replacing any earlier one.
    m_strClientText = ClientOfProject(m_strProjId, dlg.m_strClientName, "sClientName");
    UpdateData(FALSE);
}

// The checks in order; the first that fails keeps the dialog open on its edit.
void CSellInfoDlg::OnOK()
{
    UpdateData(TRUE);
    if (m_strProjText.IsEmpty())
        return (void)Refuse("项目不能为空！", IDC_PROJ);
    m_strProjId = ResolveProject(m_strProjText);
    if (m_strProjId.IsEmpty())
        return (void)Refuse("指定的项目信息不存在！", IDC_PROJ);
    if (m_strFoundText.IsEmpty())
        return (void)Refuse("房号不能为空！", IDC_FOUND);
    const CString proj = Quote(m_strProjText), house = Quote(m_strFoundText), client = Quote(m_strClientText);
    // The join ties the house to the project, so a house number that exists only in another
    // project is refused.
    const CString houseOfProject = "From SellMFound f Join SellMProj p On p.sProjId = f.sProjId Where f.sFoundId = " +
                                   house + " And (p.sProjId = " + proj + " Or p.sProjName = " + proj + ")";
    if (FirstValue("Select f.lId " + houseOfProject).IsEmpty())
        return (void)Refuse("指定的房号信息不存在！", IDC_FOUND);
    // The house's client is kept by id or by name.
    const CString link = FirstValue(
        "Select f.lId From SellMFound f Join SellMProj p On p.sProjId = f.sProjId "
        "Join SellMClient c On c.sProjId = f.sProjId And (f.sClientId = c.sClientId Or f.sClientId = c.sClientName) "
        "Where f.sFoundId = " +
        house + " And (p.sProjId = " + proj + " Or p.sProjName = " + proj + ") And (c.sClientName = " + client +
        " Or c.sClientId = " + client + ") ORDER BY f.lId");
    if (m_strClientText.IsEmpty())
        return (void)Refuse("客户信息不能为空！", IDC_CLIENT);
    // A client belongs to its project: the same name in another project is
    // another client.
    m_strClientId = ClientOfProject(m_strProjId, m_strClientText, "sClientId");
    if (m_strClientId.IsEmpty())
        return (void)Refuse("指定的客户信息不存在！", IDC_CLIENT);
    // Emptied first so that an account without payment modes hands back an empty id, not one from
    // an earlier attempt.
    m_strPayId.Empty();
    if (m_bNeedPay) {
        if (m_strPayText.IsEmpty())
            return (void)Refuse("付款方式不能为空！", IDC_PAY);
        const CString pay = Quote(m_strPayText);
        m_strPayId = FirstValue("Select sPayId From SellMPay Where sPayName = " + pay + " Or sPayId = " + pay +
                                " ORDER BY lId");
        if (m_strPayId.IsEmpty())
            return (void)Refuse("指定的付款方式不存在！", IDC_PAY);
    }
    // The row carries resolved ids, whatever mix of names and ids was typed; the house text is
    // already its id.
    CSellInfoRow row;
    mx::cashsell::CopyField(row.sPayId, sizeof row.sPayId, m_strPayId);
    mx::cashsell::CopyField(row.sFoundId, sizeof row.sFoundId, m_strFoundText);
    mx::cashsell::CopyField(row.sClientId, sizeof row.sClientId, m_strClientId);
    mx::cashsell::CopyField(row.sProjId, sizeof row.sProjId, m_strProjId);
    // The link is the lId of the house record when the typed client is that house's client.
    // Another client of the same project is still accepted, but the query then finds nothing and
    // the link is 0.
    row.lLink = std::atoi(link);
    // However many rows were handed in, exactly one goes back after OK. On Cancel or a refusal the
    // caller's copies stay untouched.
    m_arrRows.RemoveAll();
    m_arrRows.Add(row);
    // The base OnOK is not called: the edits were read at the top and the checks are done, so the
    // dialog is closed directly.
    EndDialog(IDOK);
}

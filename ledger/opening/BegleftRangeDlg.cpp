// The opening-balance print's range dialog: its template, the level spins
// over the digits of the account set's code scheme, and the account picker
// behind both code edits.
#include "BegleftRangeDlg.h"

#include <cstring>

#include "MqCwDB.h"
#include "MxCommCtrl.h"
#include "MxLibrary.h"
#include "MxbaseGlobals.h"
#include "MxOnce.h"
#include "ObjectReferenceDlg.h"
#include "UiResource.h"

namespace {

// Each dialog object's constructor calls this, and the guard lets only the first call add the
// template.
void RegisterTemplate()
{
    if (!mx::FirstCall([] {}))
        return;
    using D = CBegleftRangeDlg;
    DLGTEMPLATEDATA d;
    d.nID = D::IDD;
    d.dwStyle |= DS_CENTER;
    d.cx = 236;
    d.cy = 109;
    d.lpszCaption = "选择范围";
    // The code edits are read-only, so a code can enter them only through the picker buttons.
    const DWORD code = ES_AUTOHSCROLL | ES_READONLY | WS_BORDER;
    const DWORD level = ES_NUMBER | WS_BORDER | WS_TABSTOP;
    // UDS_SETBUDDYINT makes a spin write its position into its edit. No automatic buddy style is
    // set, so OnInitDialog has to pair each spin with its edit.
    const DWORD spin = UDS_SETBUDDYINT | UDS_ALIGNRIGHT | UDS_ARROWKEYS | WS_VISIBLE;
    d.items = {
        DlgGroupBox("范围", IDC_STATIC, 7, 6, 222, 74),
        DlgLText("科目:", IDC_STATIC, 16, 22, 24, 10),
        DlgEditText(D::IDC_FROM_CODE, 42, 20, 64, 12, code),
        DlgPushButton("VIEW", D::IDC_PICK_FROM, 107, 20, 16, 12, WS_TABSTOP),
        DlgLText("--", IDC_STATIC, 127, 22, 10, 10),
        DlgEditText(D::IDC_TO_CODE, 140, 20, 64, 12, code),
        DlgPushButton("VIEW", D::IDC_PICK_TO, 205, 20, 16, 12, WS_TABSTOP),
        DlgLText("级次:", IDC_STATIC, 16, 42, 24, 10),
        DlgEditText(D::IDC_FROM_LEVEL, 42, 40, 30, 12, level),
        DlgControl("", D::IDC_SPIN_FROM, UPDOWN_CLASS, spin, 72, 40, 10, 12),
        DlgLText("--", IDC_STATIC, 88, 42, 10, 10),
        DlgEditText(D::IDC_TO_LEVEL, 100, 40, 30, 12, level),
        DlgControl("", D::IDC_SPIN_TO, UPDOWN_CLASS, spin, 130, 40, 10, 12),
        DlgCheckBox("只选择有期初数的科目", D::IDC_ONLY_FIGURES, 16, 62, 150, 10),
        DlgDefPushButton("确定", IDOK, 116, 88, 52, 14, WS_TABSTOP),
        DlgPushButton("取消", IDCANCEL, 176, 88, 52, 14, WS_TABSTOP),
    };
    mx::ui::AddDialogTemplate(MX_THIS_MODULE(), d);
}

}  // namespace

BEGIN_MESSAGE_MAP(CBegleftRangeDlg, CMxQueryDialog)
ON_BN_CLICKED(CBegleftRangeDlg::IDC_PICK_FROM, OnButtonStartAccount)
ON_BN_CLICKED(CBegleftRangeDlg::IDC_PICK_TO, OnButtonEndAccount)
END_MESSAGE_MAP()

CBegleftRangeDlg::CBegleftRangeDlg(CWnd* pParent) : CMxQueryDialog(IDD, pParent) { RegisterTemplate(); }

// Only the two codes are exchanged as text. The levels and the check box are read from their
// controls in OnOK, so the UpdateData call in Pick leaves them as the user set them.
void CBegleftRangeDlg::DoDataExchange(CDataExchange* pDX)
{
    CMxQueryDialog::DoDataExchange(pDX);
    DDX_Control(pDX, IDC_SPIN_TO, m_spinToLevel);
    DDX_Control(pDX, IDC_SPIN_FROM, m_spinFromLevel);
    DDX_Control(pDX, IDC_PICK_FROM, m_btnFrom);
    DDX_Control(pDX, IDC_PICK_TO, m_btnTo);
    DDX_Text(pDX, IDC_FROM_CODE, m_strFromCode);
    DDX_Text(pDX, IDC_TO_CODE, m_strToCode);
}

// The levels come from the code scheme of the account set's zAccountM row
// in the settings database; when it cannot be read the spins keep their
// defaults. The year database is made current again afterwards.
BOOL CBegleftRangeDlg::OnInitDialog()
{
    CMxQueryDialog::OnInitDialog();
    m_spinFromLevel.SetBuddy(GetDlgItem(IDC_FROM_LEVEL));
    m_spinToLevel.SetBuddy(GetDlgItem(IDC_TO_LEVEL));
    // The row is read only after the switch to the settings database succeeds; on failure the code
    // still goes on to select the year database below.
    if (g_pDB && g_lpszMqZwSetName && g_pDB->DBSelect(g_lpszMqZwSetName)) {
        _zAccountMInfo* acc = nullptr;
        if (g_pDB->zAccountM_GetInfo(acc, g_lAccountId) == 0 && acc) {
            // Each character of sGrade counts as one level, so a scheme of three characters gives
            // n = 3: both spins run from 1 to 3 and open at 1 and 3, which covers the whole chart.
            const int n = static_cast<int>(std::strlen(acc->sGrade));
            m_spinFromLevel.SetRange32(1, n);
            m_spinToLevel.SetRange32(1, n);
            m_spinFromLevel.SetPos(1);
            m_spinToLevel.SetPos(n);
        }
        // The length has been taken from acc by now, so its buffer can go; the release also runs
        // when the read found no row.
        g_pDB->zAccountM_ReleaseAllBuffer();
    }
    if (g_pDB && g_lpszMqZwDBName)
        g_pDB->DBSelect(g_lpszMqZwDBName);
    return TRUE;
}

// The reference code is one of the two members, and cancelling the picker leaves it unchanged.
// UpdateData(FALSE) then shows both members in their edits. An empty code stays valid: the report
// takes it as the first or last code of the sheet.
void CBegleftRangeDlg::Pick(CString& code)
{
    CObjectReferenceDlg dlg(nullptr);
    if (dlg.DoModal() == IDOK)
        code = dlg.m_strCode;
    UpdateData(FALSE);
}

void CBegleftRangeDlg::OnButtonStartAccount() { Pick(m_strFromCode); }
void CBegleftRangeDlg::OnButtonEndAccount() { Pick(m_strToCode); }

// Copies the choices into members while the controls still exist, because PrintBegleft reads them
// after DoModal has returned.
void CBegleftRangeDlg::OnOK()
{
    UpdateData(TRUE);
    // An up-down takes its position from its buddy's text when asked, so a level typed into the
    // edit counts as well as one set with the arrows.
    m_nFromLevel = m_spinFromLevel.GetPos();
    m_nToLevel = m_spinToLevel.GetPos();
    m_bOnlyWithFigures = IsDlgButtonChecked(IDC_ONLY_FIGURES) == BST_CHECKED ? 1 : 0;
    EndDialog(IDOK);
}

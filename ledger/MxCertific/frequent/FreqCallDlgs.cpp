// The frequent-voucher templates, registered in code, and the pick and
// naming dialogs of the entry window.
#include "FreqCallDlgs.h"

#include <cstring>

#include "CertificFreqDlg.h"
#include "FreqEditDlgs.h"
#include "GridPickDlg.h"
#include "MqCwDB.h"
#include "MqCwQuery.h"
#include "MxLibrary.h"
#include "MxMessageBox.h"
#include "MxbaseGlobals.h"
#include "MxOnce.h"
#include "SheetControl.h"
#include "UiResource.h"

namespace mx::certific {

// Five dialog templates are built as data and added to the module, so they have to be registered
// before any of these dialogs is created; the constructors here see to that, and calls after the
// first return at once. The pick dialog fills its combo box and m_codes side by side and turns the
// chosen index into m_strId. The naming dialog passes back a code and a description and undoes any
// change that puts a blank in the code. In both, the results are meant to be read after DoModal
// has returned IDOK.
void RegisterFreqTemplates()
{
    if (!mx::FirstCall([] {}))
        return;
    const DWORD edit = ES_AUTOHSCROLL | WS_BORDER | WS_TABSTOP;
    // A drop-down list takes no typed text, so the choice is always one of the items or none.
    const DWORD list = CBS_DROPDOWNLIST | WS_VSCROLL | WS_TABSTOP;
    {
        using D = CCertificFreqDlg;
        DLGTEMPLATEDATA d;
        d.nID = D::IDD;
        // The style is added to what DLGTEMPLATEDATA starts with, not put in its place. Each block
        // has its own d, so nothing carries over to the next template.
        d.dwStyle |= DS_CENTER;
        d.cx = 520;
        d.cy = 310;
        d.lpszCaption = "常用凭证";
        // Each sheet lies just inside its group box: the first box covers x 6 to 514 and y 28 to
        // 138, its sheet 8 to 512 and 32 to 136. SetHead is given the box's id as the holder, so
        // box and sheet should be moved together.
        d.items = {
            DlgGroupBox("", D::IDC_HEAD_BOX, 6, 28, 508, 110),
            DlgControl("", D::IDC_HEAD, SHEET_CLSID_TABLE, WS_TABSTOP | WS_VISIBLE, 8, 32, 504, 104),
            DlgGroupBox("", D::IDC_LINE_BOX, 6, 142, 508, 162),
            DlgControl("", D::IDC_LINES, SHEET_CLSID_TABLE, WS_TABSTOP | WS_VISIBLE, 8, 146, 504, 156),
        };
        mx::ui::AddDialogTemplate(MX_THIS_MODULE(), d);
    }
    {
        using D = CFreqMainDlg;
        DLGTEMPLATEDATA d;
        d.nID = D::IDD;
        d.dwStyle |= DS_CENTER;
        d.cx = 200;
        d.cy = 96;
        d.lpszCaption = "常用凭证增加";
        // CBS_SORT orders the categories by their text, so an item's index says nothing about the
        // order in which it was added.
        d.items = {
            DlgLText("编号", IDC_STATIC, 10, 12, 30, 10),
            DlgEditText(D::IDC_CODE, 44, 10, 60, 13, edit),
            DlgLText("说明", IDC_STATIC, 10, 32, 30, 10),
            DlgEditText(D::IDC_CAPT, 44, 30, 146, 13, edit),
            DlgLText("类别", IDC_STATIC, 10, 52, 30, 10),
            DlgComboBox(D::IDC_SIGN, 44, 50, 100, 100, list | CBS_SORT),
            DlgDefPushButton("确定", IDOK, 84, 74, 50, 14, WS_TABSTOP),
            DlgPushButton("取消", IDCANCEL, 140, 74, 50, 14, WS_TABSTOP),
        };
        mx::ui::AddDialogTemplate(MX_THIS_MODULE(), d);
    }
    {
        using D = CFreqSubDlg;
        DLGTEMPLATEDATA d;
        d.nID = D::IDD;
        d.dwStyle |= DS_CENTER;
        d.cx = 220;
        d.cy = 116;
        d.lpszCaption = "增加常用凭证分录";
        d.items = {
            DlgLText("摘要", IDC_STATIC, 10, 12, 40, 10),
            DlgEditText(D::IDC_DIGEST, 54, 10, 140, 13, edit),
            DlgPushButton("...", D::IDC_DIGEST_PICK, 196, 10, 14, 13, WS_TABSTOP),
            DlgLText("科目编码", IDC_STATIC, 10, 32, 40, 10),
            DlgEditText(D::IDC_CODE, 54, 30, 140, 13, edit),
            DlgPushButton("...", D::IDC_CODE_PICK, 196, 30, 14, 13, WS_TABSTOP),
            DlgLText("方向", IDC_STATIC, 10, 52, 40, 10),
            DlgComboBox(D::IDC_SIDE, 54, 50, 50, 60, list),
            DlgLText("金额", IDC_STATIC, 110, 52, 24, 10),
            DlgEditText(D::IDC_AMOUNT, 136, 50, 74, 13, edit | ES_RIGHT),
            DlgDefPushButton("确定", IDOK, 104, 94, 50, 14, WS_TABSTOP),
            DlgPushButton("取消", IDCANCEL, 160, 94, 50, 14, WS_TABSTOP),
        };
        mx::ui::AddDialogTemplate(MX_THIS_MODULE(), d);
    }
    {
        using D = CFreqCallDlg;
        DLGTEMPLATEDATA d;
        d.nID = D::IDD;
        d.dwStyle |= DS_CENTER;
        d.cx = 180;
        d.cy = 62;
        d.lpszCaption = "常用凭证调用";
        // The code list is left without CBS_SORT on purpose of its index: OnOK uses the selected
        // position directly in m_codes, and sorting would pair it with another voucher's code.
        d.items = {
            DlgLText("代号：", IDC_STATIC, 10, 14, 30, 10),
            DlgComboBox(D::IDC_CODES, 42, 12, 128, 100, list),
            DlgDefPushButton("确定", IDOK, 64, 40, 50, 14, WS_TABSTOP),
            DlgPushButton("取消", IDCANCEL, 120, 40, 50, 14, WS_TABSTOP),
        };
        mx::ui::AddDialogTemplate(MX_THIS_MODULE(), d);
    }
    {
        using D = CFreqMakeDlg;
        DLGTEMPLATEDATA d;
        d.nID = D::IDD;
        d.dwStyle |= DS_CENTER;
        d.cx = 190;
        d.cy = 80;
        d.lpszCaption = "生成常用凭证";
        d.items = {
            DlgLText("代号：", IDC_STATIC, 10, 12, 30, 10),
            DlgEditText(D::IDC_CODE, 42, 10, 50, 13, edit),
            DlgLText("说明：", IDC_STATIC, 10, 32, 30, 10),
            DlgEditText(D::IDC_CAPT, 42, 30, 138, 13, edit),
            DlgDefPushButton("确定", IDOK, 74, 58, 50, 14, WS_TABSTOP),
            DlgPushButton("取消", IDCANCEL, 130, 58, 50, 14, WS_TABSTOP),
        };
        mx::ui::AddDialogTemplate(MX_THIS_MODULE(), d);
    }
}

}  // namespace mx::certific

// ---- CFreqCallDlg ----------------------------------------------------------------

CFreqCallDlg::CFreqCallDlg(CWnd* pParent) : CMxQueryDialog(IDD, pParent) { mx::certific::RegisterFreqTemplates(); }

INT_PTR CFreqCallDlg::DoModal()
{
    // The scope has to outlive the modal loop, so it is a local object and not a temporary.
    mx::cashsell::CResourceScope scope;
    return CMxQueryDialog::DoModal();
}

void CFreqCallDlg::DoDataExchange(CDataExchange* pDX)
{
    CMxQueryDialog::DoDataExchange(pDX);
    DDX_Control(pDX, IDC_CODES, m_comboCodes);
}

// One item "code    description" per frequent voucher of the database now
// selected; none: the operator is told and the dialog cancels itself.
BOOL CFreqCallDlg::OnInitDialog()
{
    CMxQueryDialog::OnInitDialog();
    CMqCwRows rows;
    // The result is not tested: if the query yields no rows, the empty list is dealt with below
    // like a table without vouchers.
    MqCwQueryRows(g_pDB, "SELECT sId, sCapt FROM FreqMain ORDER BY lId", rows);
    for (const auto& r : rows)
        if (r.size() >= 2) {
            // Both lists grow in the same pass, and a short row is skipped for both, so item 2 of
            // the combo box is always m_codes[2].
            m_comboCodes.AddString(CString(r[0].c_str()) + "    " + r[1].c_str());
            m_codes.emplace_back(r[0].c_str());
        }
    if (m_codes.empty()) {
        MessageBox("无常用凭证可以调用！", "调用凭证", MB_OK | MB_ICONINFORMATION);
        // Ending the dialog during its initialization makes DoModal return IDCANCEL, so the caller
        // needs no special case for an empty table.
        EndDialog(IDCANCEL);
        return TRUE;
    }
    m_comboCodes.SetCurSel(0);
    return TRUE;
}

void CFreqCallDlg::OnOK()
{
    const int sel = m_comboCodes.GetCurSel();
    // GetCurSel gives -1 when nothing is selected; the dialog then stays open.
    if (sel < 0 || sel >= static_cast<int>(m_codes.size()))
        return;
    // The code comes from m_codes, so the display text never has to be taken apart again.
    m_strId = m_codes[static_cast<std::size_t>(sel)];
    EndDialog(IDOK);
}

// ---- CFreqMakeDlg ----------------------------------------------------------------

CFreqMakeDlg::CFreqMakeDlg(CWnd* pParent) : CMxQueryDialog(IDD, pParent) { mx::certific::RegisterFreqTemplates(); }

INT_PTR CFreqMakeDlg::DoModal()
{
    mx::cashsell::CResourceScope scope;
    return CMxQueryDialog::DoModal();
}

BOOL CFreqMakeDlg::OnInitDialog()
{
    CMxQueryDialog::OnInitDialog();
    // The limits apply to what the operator types or pastes: 4 characters for the code, 30 for the
    // description.
    static_cast<CEdit*>(GetDlgItem(IDC_CODE))->SetLimitText(4);
    static_cast<CEdit*>(GetDlgItem(IDC_CAPT))->SetLimitText(30);
    return TRUE;
}

// A code has no blanks: a change that brings one is undone, the caret put
// back where it was.
BOOL CFreqMakeDlg::OnCommand(WPARAM wParam, LPARAM lParam)
{
    if (LOWORD(wParam) == IDC_CODE && HIWORD(wParam) == EN_CHANGE) {
        auto* edit = static_cast<CEdit*>(GetDlgItem(IDC_CODE));
        CString text;
        edit->GetWindowText(text);
        if (text.Find(' ') >= 0) {
            // Setting the text raises EN_CHANGE again. That inner call finds the old text without
            // a blank and takes the other branch, so it goes no deeper. A pasted "1 2" is undone
            // as a whole, just like a single typed blank.
            edit->SetWindowText(m_strLastCode);
            edit->SetSel(static_cast<int>(LOWORD(m_dwLastSel)), static_cast<int>(HIWORD(m_dwLastSel)));
        } else {
            // Only text without a blank gets here, so m_strLastCode, empty at first, can always be
            // put back.
            m_strLastCode = text;
            m_dwLastSel = edit->GetSel();
        }
        return TRUE;
    }
    return CMxQueryDialog::OnCommand(wParam, lParam);
}

void CFreqMakeDlg::OnOK()
{
    // Neither field is checked: an empty code also ends with IDOK, and whoever reads m_strId has
    // to expect that.
    GetDlgItemText(IDC_CODE, m_strId);
    GetDlgItemText(IDC_CAPT, m_strCapt);
    EndDialog(IDOK);
}

// The grid's file dialog with preview: child template 185 beside the
// platform's chooser, the preview pane over the "预览" group, the file's
// icon in its place when the preview is off or the file cannot be read.
#include "UserFileDialog.h"

#include "Controls.h"

namespace {

const DLGTEMPLATEDATA& PreviewTemplate()
{
    // Built once on the first call and then kept, so the address handed to InitModalIndirect stays
    // valid after the constructor returns.
    static const DLGTEMPLATEDATA t = [] {
        DLGTEMPLATEDATA d;
        d.nID = CUserFileDialog::IDD;
        d.cx = 326;
        d.cy = 160;
        d.lpszCaption = "";
        // The static with the id stc32 marks where the system puts its own chooser controls;
        // taking 226 of the 326 units of width, it leaves 100 on the right for the preview.
        d.items.push_back(DlgLText("", CUserFileDialog::IDC_STC32, 0, 0, 226, 160));
        d.items.push_back(DlgGroupBox("预览", CUserFileDialog::IDC_PREVIEW_GROUP, 230, 4, 90, 136));
        d.items.push_back(
            DlgControl("", CUserFileDialog::IDC_ICON, "STATIC", SS_ICON | WS_VISIBLE, 263, 60, 24, 24));
        d.items.push_back(DlgCheckBox("使用预览", CUserFileDialog::IDC_USE_PREVIEW, 236, 144, 80, 10));
        return d;
    }();
    return t;
}

}  // namespace

CUserFileDialog::CUserFileDialog(BOOL bOpen, LPCSTR ext, LPCSTR name, DWORD flags, LPCSTR filter, CWnd* parent)
    : CFileDialog(bOpen, ext, name, flags | OFN_EXPLORER | OFN_ENABLETEMPLATE, filter, parent)
{
    InitModalIndirect(&PreviewTemplate(), parent);
}

CUserFileDialog::~CUserFileDialog() { DestroyIcon(m_hIcon); }

void CUserFileDialog::OnInitDone()
{
    CheckDlgButton(IDC_USE_PREVIEW, BST_CHECKED);
    CRect rc;
    if (CWnd* group = GetDlgItem(IDC_PREVIEW_GROUP)) {
        group->GetWindowRect(&rc);
        ScreenToClient(&rc);
    }
    // The insets are in pixels and keep the group's frame and caption uncovered: a group from 100
    // to 300 across with its top at 10 gives a pane from 105 to 295 starting at 25.
    rc.left += 5;
    rc.right -= 5;
    rc.top += 5 + 10;
    rc.bottom -= 2;
    // Without WS_VISIBLE the pane stays hidden until UpdatePreview has loaded something to show.
    m_wndPreview.Create(nullptr, "", WS_CHILD, rc, this, IDC_PREVIEW_WND);
    CenterWindow();
}

void CUserFileDialog::OnFileNameChange() { UpdatePreview(); }

BOOL CUserFileDialog::OnCommand(WPARAM wParam, LPARAM lParam)
{
    if (LOWORD(wParam) == IDC_USE_PREVIEW && HIWORD(wParam) == BN_CLICKED) {
        UpdatePreview();
        return TRUE;
    }
    return CFileDialog::OnCommand(wParam, lParam);
}

void CUserFileDialog::UpdatePreview()
{
    if (!m_wndPreview.m_hWnd)
        return;
    m_wndPreview.ShowWindow(SW_HIDE);
    const CString path = GetPathName();
    // The control may still be drawing the old icon, so its handle is freed only at the end.
    HICON hOld = m_hIcon;
    m_hIcon = ShellFileIcon(path);
    CStatic* icon = static_cast<CStatic*>(GetDlgItem(IDC_ICON));
    // The order matters: the file is loaded only with the box checked and a path present, and a
    // failed load falls through to the icon.
    const bool preview = IsDlgButtonChecked(IDC_USE_PREVIEW) == BST_CHECKED && !path.IsEmpty() &&
                         m_wndPreview.LoadPreview(path);
    if (preview) {
        if (icon)
            icon->ShowWindow(SW_HIDE);
        m_wndPreview.ShowWindow(SW_SHOW);
        m_wndPreview.Invalidate();
    } else if (icon) {
        icon->SetIcon(m_hIcon);
        icon->ShowWindow(SW_SHOW);
    }
    DestroyIcon(hOld);
}

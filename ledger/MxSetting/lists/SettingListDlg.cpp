// The settings list windows' frame: the shared commands, the tool bar of
// print, preview, add, delete, help and exit, and the in-use picture.
#include "SettingListDlg.h"

#include <cstring>
#include <string>
#include <vector>

#include "AboutDlg.h"
#include "BaseCommands.h"
#include "Controls.h"
#include "ListSupport.h"
#include "MqCwDB.h"
#include "MxCodePage.h"
#include "MxLibrary.h"
#include "MxbaseGlobals.h"
#include "UiResource.h"

namespace mx::setting {

namespace {

// The help finder and the about box: no button or menu issues them.
constexpr UINT kSearch = 50012, kAbout = 50013;

}  // namespace

// OnAdd and OnDelete are pure virtual here; the map calls them through the virtual table, so the
// commands land in the derived window's versions without entries of its own.
BEGIN_MESSAGE_MAP(CSettingListDlg, CMxMiddleDialog)
ON_COMMAND(ID_MXCMD_PRINT, OnPrint)
ON_COMMAND(ID_MXCMD_PREVIEW, OnPreview)
ON_COMMAND(ID_MXCMD_ADD, OnAdd)
ON_COMMAND(ID_MXCMD_DELETE, OnDelete)
ON_COMMAND(ID_MXCMD_HELP, OnHelp)
ON_COMMAND(ID_MXCMD_EXIT, OnExit)
ON_COMMAND(kSearch, OnMenuSearch)
ON_COMMAND(kAbout, OnMenuAbout)
ON_NOTIFY(TVN_SELCHANGED, CSettingListDlg::IDC_LIST, OnSelChanged)
END_MESSAGE_MAP()

CSettingListDlg::CSettingListDlg(UINT nIDTemplate, int nCloseResult, CWnd* pParent)
    : CMxMiddleDialog(nIDTemplate, pParent), CProcess(this)
{
    SetCloseBoxResult(nCloseResult);
}

// A derived override must call this one, or m_list is never attached to its control.
void CSettingListDlg::DoDataExchange(CDataExchange* pDX)
{
    CMxMiddleDialog::DoDataExchange(pDX);
    DDX_Control(pDX, IDC_LIST, m_list);
}

void CSettingListDlg::InitListFrame()
{
    // Named with its class, so a derived OnInitDialog can call this function without being entered
    // again.
    CMxMiddleDialog::OnInitDialog();
    ProcessInitDialog();
    DrawCommandBar({0u, UINT(ID_MXCMD_PRINT), UINT(ID_MXCMD_PREVIEW), 0u, UINT(ID_MXCMD_ADD), UINT(ID_MXCMD_DELETE), 0u,
                    UINT(ID_MXCMD_HELP), UINT(ID_MXCMD_EXIT), 0u});
    if (CWnd* pic = GetDlgItem(IDC_INUSE))
        pic->SendMessage(STM_SETIMAGE, IMAGE_BITMAP,
                         reinterpret_cast<LPARAM>(mx::ui::LoadBitmapResource(MX_THIS_MODULE(), kInUsePicture)));
}

void CSettingListDlg::Push()
{
    // Filling an edit control raises its change notification before UpdateData returns. Change
    // handlers can test this flag to tell such a fill from typing.
    m_bPushing = TRUE;
    UpdateData(FALSE);
    m_bPushing = FALSE;
}

LRESULT CSettingListDlg::WindowProc(UINT message, WPARAM wParam, LPARAM lParam)
{
    // The process part sees each message first; what it handles goes no further and answers 0.
    if (ProcessWindowProc(message, wParam, lParam))
        return 0;
    return CMxMiddleDialog::WindowProc(message, wParam, lParam);
}

void CSettingListDlg::OnPrint() { Print(0); }
void CSettingListDlg::OnPreview() { Print(1); }
void CSettingListDlg::OnHelp() { SendMessage(WM_COMMAND, ID_HELP); }
void CSettingListDlg::OnExit() { EndDialog(IDOK); }
void CSettingListDlg::OnMenuSearch() { OpenHelpFinder(); }
void CSettingListDlg::OnMenuAbout()
{
    CAboutDlg dlg(this);
    dlg.DoModal();
}

void CSettingListDlg::OnSelChanged(NMHDR*, LRESULT* pResult)
{
    if (pResult)
        *pResult = 0;
    // The tree also sends this notification when code moves the selection, so ShowSelected runs
    // then too, not just after a click.
    ShowSelected();
}

void CSettingListDlg::EnableDelete(BOOL bEnable)
{
    // May be called before the tool bar exists or after its window is gone; then nothing happens.
    if (m_pToolBar && m_pToolBar->GetSafeHwnd())
        m_pToolBar->SendMessage(TB_ENABLEBUTTON, ID_MXCMD_DELETE, MAKELPARAM(bEnable, 0));
}

void CSettingListDlg::ShowInUse(bool used)
{
    EnableDelete(!used);
    if (CWnd* pic = GetDlgItem(IDC_INUSE))
        pic->ShowWindow(used ? SW_SHOW : SW_HIDE);
}

// The size counts the terminator: a field of 5 bytes takes at most 4 bytes of text. The size must
// be at least 1, as size - 1 would wrap at 0. Bytes behind the terminator keep their old content.
void CopyField(char* to, std::size_t size, const CString& from)
{
    const std::string cut = mx::CutBytes(from.GetString(), size - 1);
    std::memcpy(to, cut.c_str(), cut.size() + 1);
}

// The tests run from left to right, so DBSelect is reached only with a database object and a name.
// On false no year is selected, and the caller should not go on to read or write.
bool SelectYear() { return g_pDB && g_lpszMqZwDBName && g_pDB->DBSelect(g_lpszMqZwDBName); }

}  // namespace mx::setting

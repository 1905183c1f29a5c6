// The management window: its template, its rows, the placing of the child
// on the group box and the commands passed to it.
#include "ManagementDlg.h"

#include <algorithm>
#include <iterator>

#include "AccountInOutDlg.h"
#include "AsmResource.h"
#include "AuthManagementDlg.h"
#include "Help.h"
#include "LogDlg.h"
#include "MxLibrary.h"
#include "MxResource.h"
#include "RegisterView.h"
#include "UiResource.h"
#include "UserManagementDlg.h"
#include "WinApp.h"

namespace {

// Each bar pairs a number with a command id. A command has to be in kForwarded as well to reach
// the child; ID_MGR_EXIT and ID_HELP_CMD are handled by WindowProc itself.
const CToolBarInfo kStateBar[] = {{0, 0}, {300, ID_HELP_CMD}, {301, ID_MGR_EXIT}};
const CToolBarInfo kUserBar[] = {{307, ID_USER_PRINT}, {306, ID_USER_PREVIEW}, {0, 0}, {308, ID_USER_REFRESH}, {304, ID_USER_ADD}, {302, ID_USER_DELETE}, {0, 0}, {300, ID_HELP_CMD}, {301, ID_MGR_EXIT}};
const CToolBarInfo kAuthBar[] = {{308, ID_AUTH_REFRESH}, {304, ID_AUTH_ADD}, {302, ID_AUTH_DELETE}, {0, 0}, {300, ID_HELP_CMD}, {301, ID_MGR_EXIT}};
const CToolBarInfo kLogBar[] = {{307, ID_LOG_PRINT}, {306, ID_LOG_PREVIEW}, {305, ID_LOG_OUTPUT}, {0, 0}, {308, ID_LOG_REFRESH}, {302, ID_LOG_DELETE}, {0, 0}, {300, ID_HELP_CMD}, {301, ID_MGR_EXIT}};

// Gives every child class a maker of the same signature, so that a row can hold it as a plain
// function pointer. The caller owns the new object.
template <class T>
CErpMagDialog* Make()
{
    return new T;
}

// A new kind of window needs a row here, its commands in kForwarded and their texts in
// RegisterResources. The bar's length is stored beside the pointer, which does not carry it.
const CManagementRow kRows[] = {
    {ID_MAIN_STATE, "系统状态", false, kStateBar, static_cast<int>(std::size(kStateBar)), &Make<CRegisterView>,
     IDD_REGISTER_VIEW, 132},
    {ID_MAIN_OPERATORS, "用户管理", false, kUserBar, static_cast<int>(std::size(kUserBar)), &Make<CUserManagementDlg>,
     IDD_USER_MANAGEMENT, 133},
    {ID_MAIN_RIGHTS, "用户权限管理", true, kAuthBar, static_cast<int>(std::size(kAuthBar)), &Make<CAuthManagementDlg>,
     IDD_AUTH_MANAGEMENT, 136},
    {ID_MAIN_LOG, "系统日志管理", false, kLogBar, static_cast<int>(std::size(kLogBar)), &Make<CLogDlg>, IDD_LOG, 131},
    {ID_MAIN_INOUT, "系统数据导入导出", true, kStateBar, static_cast<int>(std::size(kStateBar)), &Make<CAccountInOutDlg>,
     IDD_ACCOUNT_INOUT, 146},
};

// The commands passed on to the child, whatever the tool bar shows.
const UINT kForwarded[] = {ID_AUTH_REFRESH, ID_AUTH_ADD, ID_AUTH_DELETE, ID_LOG_DELETE, ID_LOG_PRINT,
                           ID_LOG_PREVIEW, ID_MGR_RESERVED, ID_LOG_REFRESH, ID_USER_PRINT, ID_USER_PREVIEW,
                           ID_USER_REFRESH, ID_USER_DELETE, ID_LOG_OUTPUT, ID_USER_ADD};

// Runs once per process, however many management windows are made. The template holds nothing but
// the group box; the rest of the window comes from the row when OnInitDialog runs.
void RegisterResources()
{
    static const bool once = [] {
        HINSTANCE h = MX_THIS_MODULE();
        DLGTEMPLATEDATA d;
        d.nID = IDD_MANAGEMENT;
        d.cx = 344;
        d.cy = 236;
        d.items = {DlgGroupBox("", IDC_MGR_GROUP, 7, 28, 330, 201)};
        mx::ui::AddDialogTemplate(h, d);
        mx::RegisterStringTable(h, {{ID_AUTH_REFRESH, "刷新\n刷新"},
                                    {ID_AUTH_ADD, "增加\n增加"},
                                    {ID_AUTH_DELETE, "删除\n删除"},
                                    {ID_LOG_DELETE, "删除\n删除"},
                                    {ID_LOG_PRINT, "打印\n打印"},
                                    {ID_LOG_PREVIEW, "预览\n预览"},
                                    {ID_LOG_REFRESH, "刷新\n刷新"},
                                    {ID_USER_PRINT, "打印\n打印"},
                                    {ID_USER_PREVIEW, "预览\n预览"},
                                    {ID_USER_REFRESH, "刷新\n刷新"},
                                    {ID_USER_DELETE, "删除\n删除"},
                                    {ID_LOG_OUTPUT, "输出\n输出"},
                                    {ID_USER_ADD, "增加\n增加"},
                                    {ID_MGR_EXIT, "退出\n退出"},
                                    {ID_HELP_CMD, "帮助\n帮助"}});
        return true;
    }();
    (void)once;
}

}  // namespace

// The result points into the static table, so it stays valid for the whole run and must not be
// freed.
const CManagementRow* FindManagementRow(int nCommand)
{
    for (const CManagementRow& r : kRows)
        if (r.nCommand == nCommand)
            return &r;
    return nullptr;
}

// Only the command is kept here. Its row is looked up in OnInitDialog, and again in PlaceChild for
// the centring.
CManagementDlg::CManagementDlg(int nCommand) : CMxMiddleDialog(IDD, nullptr), CProcess(this), m_nCommand(nCommand)
{
    RegisterResources();
}

CManagementDlg::~CManagementDlg() { delete m_pChild; }

BOOL CManagementDlg::OnInitDialog()
{
    CMxMiddleDialog::OnInitDialog();
    const CManagementRow* row = FindManagementRow(m_nCommand);
    // For a command without a row the window opens with no tool bar and no child; m_pChild stays
    // null, which PlaceChild and WindowProc test for.
    if (!row)
        return TRUE;
    SetWindowText(row->lpszCaption);
    if (row->bCentred)
        CenterWindow();
    // The cast only fits the parameter type. The bars are const objects, so nothing may be written
    // through this pointer.
    DrawAToolBar(const_cast<CToolBarInfo*>(row->pToolBar), row->nToolBar);
    m_pChild = row->pfnMakeChild();
    // The child is created and shown here but not yet placed; PlaceChild does that when the window
    // is first activated.
    if (m_pChild->Create(row->nChildTemplate, this))
        m_pChild->ShowWindow(SW_SHOW);
    SetHelpID(row->nHelpId);
    return TRUE;
}

// Does its work once: m_bChildPlaced is set at the end, so later activations neither move the
// child nor resize the window again. Without a child window or a group box it returns and leaves
// the flag clear.
void CManagementDlg::PlaceChild()
{
    CWnd* group = GetDlgItem(IDC_MGR_GROUP);
    if (!m_pChild || !m_pChild->m_hWnd || !group || m_bChildPlaced)
        return;
    CRect g, c;
    group->GetWindowRect(&g);
    // The box is turned into client coordinates for MoveWindow. The child's rectangle stays in
    // screen coordinates, since only its size is used.
    ScreenToClient(&g);
    m_pChild->GetWindowRect(&c);
    // A child wider than the group box (the usage log's grid) would lose its
    // first columns past the window's left edge: the window and the box
    // grow to the right to hold it with the box's side margin, and a
    // centred window is centred again.
    const int side = std::max(0, static_cast<int>(g.left));
    // For example, with the box at left 14 and 660 wide and a child of 700, widen is 700 + 28 -
    // 660 = 68. The box becomes 728 wide and the child starts at 14 + (728 - 700) / 2 = 28. A
    // child of 600 gives a negative value, cut to 0, and is just centred.
    const int widen = std::max(0, static_cast<int>(c.Width() + 2 * side - g.Width()));
    if (widen > 0) {
        CRect w;
        GetWindowRect(&w);
        // Taken before the window is resized, because g is read again afterwards and may then hold
        // another width.
        const int width = g.Width() + widen;
        SetWindowPos(nullptr, 0, 0, w.Width() + widen, w.Height(), SWP_NOZORDER | SWP_NOACTIVATE | SWP_NOMOVE);
        // The box as the resized window laid it out, as wide as the child needs.
        group->GetWindowRect(&g);
        ScreenToClient(&g);
        g.right = g.left + width;
        group->MoveWindow(&g);
        const CManagementRow* row = FindManagementRow(m_nCommand);
        if (row && row->bCentred)
            CenterWindow();
    }
    const CRect placed(CPoint(g.left + (g.Width() - c.Width()) / 2, g.top + 10), c.Size());
    m_pChild->MoveWindow(placed.left, placed.top, placed.Width(), placed.Height());
    // A child taller than the group box (the import and export child)
    // would hide its own buttons: the window and the box grow downwards to
    // hold it, with the box's margin kept.
    CRect client;
    GetClientRect(&client);
    // The bracket is the margin below the box. With the child ending at 500, the box at 458 and
    // the client area at 472, grow is 500 + 14 - 472 = 42: the box then ends at 500 and the client
    // area at 514, again 14 apart.
    const int grow = std::max(0, static_cast<int>(placed.bottom + (client.bottom - g.bottom) - client.bottom));
    if (grow > 0) {
        CRect w;
        GetWindowRect(&w);
        SetWindowPos(nullptr, 0, 0, w.Width(), w.Height() + grow, SWP_NOZORDER | SWP_NOACTIVATE | SWP_NOMOVE);
        group->MoveWindow(g.left, g.top, g.Width(), g.Height() + grow);
    }
    m_bChildPlaced = 1;
}

LRESULT CManagementDlg::WindowProc(UINT message, WPARAM wParam, LPARAM lParam)
{
    // A message taken by ProcessWindowProc ends here with 0: neither the base class nor the code
    // below sees it.
    if (ProcessWindowProc(message, wParam, lParam))
        return 0;
    const LRESULT result = CMxMiddleDialog::WindowProc(message, wParam, lParam);
    // The base class handles the activation first, then the child is placed. Losing the activation
    // does nothing here.
    if (message == WM_ACTIVATE && LOWORD(wParam) != WA_INACTIVE)
        PlaceChild();
    if (message == WM_COMMAND) {
        const UINT id = LOWORD(wParam);
        // The command goes on with its parameters unchanged and is finished before SendMessage
        // returns. The child's answer is dropped; the caller gets the base class's result.
        if (std::find(std::begin(kForwarded), std::end(kForwarded), id) != std::end(kForwarded) && m_pChild &&
            m_pChild->m_hWnd)
            m_pChild->SendMessage(WM_COMMAND, wParam, lParam);
        else if (id == ID_MGR_EXIT)
            PostMessage(WM_CLOSE);
        else if (id == ID_HELP_CMD)
            mx::ui::HelpCommandFrom(m_hWnd);
    }
    return result;
}

void CManagementDlg::WinHelp(DWORD_PTR dwData, UINT nCmd)
{
    // The application gets the help id as it is; MANAGER_HELP_BASE is added only on the way to the
    // base class, when there is no application object.
    if (CWinApp* app = AfxGetApp())
        app->WinHelp(dwData, nCmd);
    else
        CMxMiddleDialog::WinHelp(dwData + MANAGER_HELP_BASE, nCmd);
}

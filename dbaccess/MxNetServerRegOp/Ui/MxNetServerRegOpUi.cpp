// Templates and behaviour of the reconnect and lock dialogs, and the init
// function that hands them to MxNetServerRegOp.
#include "MxNetServerRegOpUi.h"

#include <mutex>
#include <string>

#include "MxLibrary.h"
#include "MxMessageBox.h"
#include "MxNetServerRegOp.h"
#include "MxProcess.h"
#include "MxResource.h"
#include "MxResourceScope.h"
#include "UiApp.h"
#include "UiResource.h"

namespace {

const char* const kSetIpDefault = "MxSetIp.exe";

std::mutex g_programMutex;
std::string g_setIpProgram = kSetIpDefault;

std::string SetIpProgram()
{
    std::lock_guard<std::mutex> lock(g_programMutex);
    return g_setIpProgram;
}

// Both templates belong to this library, so that the resource switch finds
// them before any template of the program with the same id.
const struct Templates
{
    Templates()
    {
        DLGTEMPLATEDATA c;
        c.nID = CConnectDlg::IDD;
        c.cx = 190;
        c.cy = 82;
        c.lpszCaption = "连接";
        c.dwStyle |= DS_CENTER;
        c.items = {
            DlgGroupBox("", IDC_STATIC, 7, 4, 176, 48),
            DlgCText("服务器连接失败,重新连接服务器吗?", CConnectDlg::IDC_CONNECT_TEXT, 14, 13, 162, 10),
            DlgCText("", CConnectDlg::IDC_CONNECT_CAUSE, 14, 26, 162, 10),
            DlgCText("", CConnectDlg::IDC_CONNECT_SERVER, 14, 38, 162, 10),
            DlgDefPushButton("是(&Y)", IDOK, 13, 60, 50, 14),
            DlgPushButton("否(&N)", IDCANCEL, 70, 60, 50, 14),
            DlgPushButton("重新设置(&S)", CConnectDlg::IDC_RESETIP, 127, 60, 50, 14),
        };
        mx::ui::AddDialogTemplate(MX_THIS_MODULE(), c);

        DLGTEMPLATEDATA l;
        l.nID = CLockMsgDlg::IDD;
        l.cx = 160;
        l.cy = 72;
        l.lpszCaption = "翎澈软件";
        l.dwStyle |= DS_CENTER;
        l.items = {
            DlgCText("数据表正在锁定,请稍后重试!", CLockMsgDlg::IDC_LOCK_TEXT, 7, 16, 146, 10),
            DlgCText("", CLockMsgDlg::IDC_LOCK_SERVER, 7, 30, 146, 10),
            DlgDefPushButton("重试", IDOK, 22, 50, 50, 14),
            DlgPushButton("取消", IDCANCEL, 88, 50, 50, 14),
        };
        mx::ui::AddDialogTemplate(MX_THIS_MODULE(), l);

        DLGTEMPLATEDATA b;
        b.nID = CBusyWaitDlg::IDD;
        b.cx = 160;
        b.cy = 72;
        b.lpszCaption = "翎澈软件";
        b.dwStyle |= DS_CENTER;
        b.items = {
            DlgCText("服务忙, 请稍后!", CBusyWaitDlg::IDC_BUSY_TEXT, 7, 16, 146, 10),
            DlgCText("", CBusyWaitDlg::IDC_BUSY_SERVER, 7, 30, 146, 10),
            DlgPushButton("取消", IDCANCEL, 55, 50, 50, 14),
        };
        mx::ui::AddDialogTemplate(MX_THIS_MODULE(), b);
    }
} s_templates;

// The busy wait's window while it is up, and the owner it disabled.
CBusyWaitDlg* g_busy = nullptr;
HWND g_busyOwner = nullptr;

// Runs a dialog with this library as the current resource module and puts
// the previous one back afterwards. Any end other than 1 is 2.
int RunInOwnResources(CDialog& dlg)
{
    mx::ui::InitApplication();
    const mx::CResourceScope scope(MX_THIS_MODULE());
    return dlg.DoModal() == IDOK ? 1 : 2;
}

}  // namespace

CConnectDlg::CConnectDlg(const char* product, CWnd* pParent)
    : CDialog(IDD, pParent), m_strProduct(product ? product : "")
{
}

// The cause of the failure under the question.
BOOL CConnectDlg::OnInitDialog()
{
    CDialog::OnInitDialog();
    ::SetDlgItemText(m_hWnd, IDC_CONNECT_CAUSE, ConnectCause().GetString());
    ::SetDlgItemText(m_hWnd, IDC_CONNECT_SERVER, ServerLine(m_strProduct.GetString()).GetString());
    return TRUE;
}

BEGIN_MESSAGE_MAP(CConnectDlg, CDialog)
ON_BN_CLICKED(IDC_RESETIP, OnResetIp)
END_MESSAGE_MAP()

// The tool inherits "Set_Key_Ip" and edits that product's settings; the
// dialog waits for it without answering, so that "是(&Y)" afterwards reads
// what the tool saved. A tool that cannot be started changes nothing else.
void CConnectDlg::OnResetIp()
{
    SetEnvironmentVariable("Set_Key_Ip", m_strProduct.GetString());
    HANDLE process = mx::StartProgram(SetIpProgram(), {});
    if (!process)
        return;
    WaitForSingleObject(process, INFINITE);
    CloseHandle(process);
}

CLockMsgDlg::CLockMsgDlg(const char* tables, CWnd* pParent) : CDialog(IDD, pParent), m_strTables(tables ? tables : "")
{
}

BOOL CLockMsgDlg::OnInitDialog()
{
    CDialog::OnInitDialog();
    ::SetDlgItemText(m_hWnd, IDC_LOCK_SERVER, ServerLine(nullptr).GetString());
    return TRUE;
}

BOOL CBusyWaitDlg::OnInitDialog()
{
    CDialog::OnInitDialog();
    ::SetDlgItemText(m_hWnd, IDC_BUSY_SERVER, ServerLine(nullptr).GetString());
    return TRUE;
}

int ShowBusyWait(DWORD ms)
{
    if (!g_busy) {
        mx::ui::InitApplication();
        HWND owner = mx::ui::PlacementOwner(nullptr);
        auto* dlg = new CBusyWaitDlg;
        {
            const mx::CResourceScope scope(MX_THIS_MODULE());
            if (!dlg->Create(CBusyWaitDlg::IDD, owner ? CWnd::FromHandle(owner) : nullptr)) {
                delete dlg;
                return 1;  // no window: the wait goes on without one
            }
        }
        g_busy = dlg;
        if (owner && ::IsWindowEnabled(owner)) {
            ::EnableWindow(owner, FALSE);
            g_busyOwner = owner;
        }
        dlg->ShowWindow(SW_SHOW);
    }
    CBusyWaitDlg* dlg = g_busy;
    mx::ui::PumpUntil([dlg] { return dlg->m_bCancelled; }, static_cast<int>(ms));
    return dlg->m_bCancelled ? 0 : 1;
}

void EndBusyWaitWindow()
{
    CBusyWaitDlg* dlg = g_busy;
    if (!dlg)
        return;
    g_busy = nullptr;
    if (g_busyOwner) {
        ::EnableWindow(g_busyOwner, TRUE);
        ::SetActiveWindow(g_busyOwner);
    }
    g_busyOwner = nullptr;
    dlg->DestroyWindow();
    delete dlg;
    mx::ui::PumpMessages();
}

CBusyWaitDlg* BusyWaitWindow() { return g_busy; }

int ShowConnectDlg(const char* product)
{
    CConnectDlg dlg(product);
    return RunInOwnResources(dlg);
}

int ShowLockMsgDlg(const char* tables)
{
    CLockMsgDlg dlg(tables);
    return RunInOwnResources(dlg);
}

void SetSetIpProgram(LPCSTR lpszProgram)
{
    std::lock_guard<std::mutex> lock(g_programMutex);
    g_setIpProgram = lpszProgram && *lpszProgram ? lpszProgram : kSetIpDefault;
}

int MxNetServerRegOpUiInit()
{
    if (!mx::ui::HasDisplay())
        return 0;
    SetServerDialogs(&ShowConnectDlg, &ShowLockMsgDlg);
    SetBusyWaitWindow(&ShowBusyWait, &EndBusyWaitWindow);
    return 1;
}

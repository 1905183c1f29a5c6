// The gateway manager's dialogs: templates, the shared look, the main
// dialog's start, stop and notification icon, the settings dialogs with the
// database attach, and the client connection file.
#include "RelayManagerDlg.h"

#include <cstdlib>
#include <cstring>
#include <string>
#include <vector>

#include "CommonDialogs.h"
#include "DC.h"
#include "GatewayControl.h"
#include "GatewayPlace.h"
#include "LocalSql.h"
#include "LocalSqlDialect.h"
#include "MxCodePage.h"
#include "MxFile.h"
#include "MxMessageBox.h"
#include "MxNetServerRegOp.h"
#include "MxPath.h"
#include "MxProfile.h"
#include "MxRegistry.h"
#include "SQLDB.h"
#include "SqlDialect.h"
#include "UiApp.h"
#include "UiResource.h"
#include "ZStream.h"

namespace {

// Runs the manager's windows over one shared store, the gateway's registry key, which the helpers
// at the top read and write. RelayManagerRegisterResources has to run before a dialog is opened,
// because the dialogs are built from templates registered there. The main dialog reads the key
// when it opens, asks for missing database settings, and then shows, starts or leaves the gateway.
// Start and Stop choose between systemd, the installed command and a plain process, and record the
// outcome in `Auto`. The settings dialogs compare their fields with the stored values and write
// only the differences.
const char* const kGatewayKey = "SOFTWARE\\Corvenda\\RelayServer";
const char* const kManagerCaption = "翎澈服务管理器";
const char* const kSoftCaption = "翎澈软件";
const char* const kModelDb = "Corvenda_MqZw_Vesk2003";
const char* const kEngineUser = "Corvenda12345";
const char* const kMaster = "postgres";
const COLORREF kFace = RGB(155, 185, 211);
constexpr int kMaxHost = 255;

// Empty means that the real installation folder is used; InstallFolder tests this on each call.
CString g_installForTest;

// ---- the gateway's settings ------------------------------------------------

CString ReadSetting(const char* name)
{
    return CString(gateway::ReadRegText(HKEY_LOCAL_MACHINE, kGatewayKey, name).c_str());
}

CString ReadEncoded(const char* name) { return GetRegKey(ReadSetting(name).GetString()); }

// Values are written with their terminating zero. create: the configuration
// dialogs make a missing key; `Auto` is written only into an existing one.
void WriteSetting(const char* name, const CString& value, bool create)
{
    HKEY key = nullptr;
    const LSTATUS opened =
        create ? RegCreateKeyEx(HKEY_LOCAL_MACHINE, kGatewayKey, 0, nullptr, 0, KEY_ALL_ACCESS, nullptr, &key, nullptr)
               : RegOpenKeyEx(HKEY_LOCAL_MACHINE, kGatewayKey, 0, KEY_ALL_ACCESS, &key);
    if (opened != ERROR_SUCCESS)
        return;
    // The byte count includes the closing zero: a port of 8080 is stored as five bytes.
    RegSetValueEx(key, name, 0, REG_SZ, reinterpret_cast<const BYTE*>(value.GetString()),
                  static_cast<DWORD>(value.GetLength() + 1));
    RegCloseKey(key);
}

// Encodes a copy, because SetRegKey changes its argument in place and the caller's field has to
// keep the clear text. ReadEncoded is the way back.
void WriteEncoded(const char* name, const CString& value)
{
    CString s = value;
    SetRegKey(s);
    WriteSetting(name, s, true);
}

// Upper case makes the comparisons with SYBASE and SQLSERVER independent of how the value was
// typed. A missing value gives an empty text, which matches neither.
CString UpperDbInfo()
{
    std::string s = ReadSetting("DBINFO").GetString();
    mx::MakeUpperAscii(s);
    return CString(s.c_str());
}

CString Decimal(int n)
{
    CString s;
    s.Format("%d", n);
    return s;
}

int Say(const char* text, const char* caption, UINT type) { return MessageBox(nullptr, text, caption, type); }

// A program path with a folder above the program folder, as the settings
// dialogs require before they write anything.
bool PathIntact()
{
    if (!relaymgr::InstallFolder().IsEmpty())
        return true;
    Say("服务管理器路径被破坏。", kManagerCaption, MB_OK | MB_ICONEXCLAMATION);
    return false;
}

CString InInstall(const char* rest) { return mx::JoinPath(relaymgr::InstallFolder().GetString(), rest); }

// Overwrites the characters before the length is set to 0. Emptying the string alone would leave
// the old text in its buffer. An empty string returns early, as it has nothing to overwrite.
void ScrubText(CString& s)
{
    if (s.IsEmpty())
        return;
    std::memset(s.GetBuffer(), 0, static_cast<size_t>(s.GetLength()));
    s.ReleaseBuffer(0);
}

// ---- the database attach ---------------------------------------------------

// The gateway's PostgreSQL login as the dialog holds it.
struct Login
{
    CString server, user, password;
    // Connection options for both database classes; AttachDatabase appends to them, which gives
    // for example SERVER=(local);ODBC_CREATE=1.
    CString Options() const { return CString("SERVER=") + server; }
};

// The in-process gateway's "master" connection (no URL: SqlRelay in this
// process), as the gateway itself would run the commands.
bool OpenThroughGateway(CSQLDB& db, const Login& login, const char* name)
{
    return db.Open(name, login.user.GetString(), login.password.GetString(), login.Options().GetString()) == 0;
}

// DBCreate.ini: [DB] DBName lists entry keys; each names a database.
std::vector<CString> ListedDatabases(const CString& ini, bool& hasList)
{
    char list[500] = {};
    // The list is cut at 499 characters plus the closing zero. hasList tells a missing or empty
    // list from one whose entries name no database.
    GetPrivateProfileString("DB", "DBName", "", list, sizeof list, ini.GetString());
    hasList = list[0] != 0;
    std::vector<CString> names;
    std::string all = list;
    size_t from = 0;
    // Walks the list one comma at a time. For A1,B2 the first comma is at 2, so the entry is A1
    // and from becomes 3; the next search finds none, B2 is the rest and the loop ends. The names
    // returned are the values stored under the keys A1 and B2, not the keys themselves. An empty
    // entry, as in A1,,B2, and a key without a value are passed over.
    while (from <= all.size()) {
        size_t comma = mx::FindChar(std::string_view(all).substr(from), ',');
        const std::string entry = all.substr(from, comma == std::string::npos ? std::string::npos : comma);
        char name[100] = {};
        if (!entry.empty())
            GetPrivateProfileString("DB", entry.c_str(), "", name, sizeof name, ini.GetString());
        if (name[0])
            names.push_back(name);
        if (comma == std::string::npos)
            break;
        // comma counts from the start of the remaining text, not of the whole list, so it is added
        // to from.
        from += comma + 1;
    }
    return names;
}

// Failures are kept in the same DBCreate.ini, one key per database in the section ERROR, so one
// bad entry does not stop the ones after it.
void RecordError(const CString& ini, const CString& name, const std::string& why)
{
    WritePrivateProfileString("ERROR", name.GetString(), why.c_str(), ini.GetString());
}

// Copies I\Bin\<name>_Data to I\Model\<name>_Data.MDF, and the _Log file
// when there is one; false when the data file cannot be copied.
bool CopyDatabaseFiles(const char* name)
{
    const CString bin = InInstall("Bin"), model = InInstall("Model");
    const CString data = mx::JoinPath(bin.GetString(), (CString(name) + "_Data").GetString());
    const CString log = mx::JoinPath(bin.GetString(), (CString(name) + "_Log").GetString());
    // FALSE lets the copy replace a file left by an earlier attempt. Only this copy decides the
    // result; the log file is optional, and its copy is not checked.
    if (!CopyFile(data.GetString(), mx::JoinPath(model.GetString(), (CString(name) + "_Data.MDF").GetString()), FALSE))
        return false;
    if (GetFileAttributes(log.GetString()) != INVALID_FILE_ATTRIBUTES)
        CopyFile(log.GetString(), mx::JoinPath(model.GetString(), (CString(name) + "_Log.LDF").GetString()), FALSE);
    return true;
}

// Creates D on the gateway's server and fills it from the archive copied to
// the Model folder. A D that cannot be filled is dropped again, so a
// corrupt archive leaves no empty database behind. "" or the error text.
std::string AttachDatabase(CSQLDB& master, const Login& login, const CString& name)
{
    const CString archive = mx::JoinPath(InInstall("Model").GetString(), (name + "_Data.MDF").GetString());
    std::string why;
    {
        // The database is created and filled through localsql's own connection, not through the
        // in-process gateway that master uses. The inner block and the Close end this connection
        // before the DROP below, since PostgreSQL refuses to drop a database that still has
        // sessions.
        localsql::CSQLDB d;
        if (d.Open(name.GetString(), login.user.GetString(), login.password.GetString(),
                   (login.Options() + ";ODBC_CREATE=1").GetString()) != 0)
            return d.GetErrorInfo();
        if (localsql::RestoreDatabase(d, archive.GetString()) != 0)
            why = d.GetErrorInfo();
        d.Close();
    }
    if (!why.empty()) {
        // The name goes into the statement as a quoted identifier, because a database name cannot
        // be passed as a parameter here.
        master.ExecuteSQL(("DROP DATABASE " + sqldialect::QuoteIdentifier(name.GetString())).c_str());
        if (why.empty())
            why = "restore failed";
    }
    return why;
}

}  // namespace

namespace relaymgr {

// Each path built by InInstall starts from this folder, so a test that sets its own folder
// redirects the model files and DBCreate.ini together. Null or an empty text brings the real
// folder back.
CString InstallFolder() { return g_installForTest.IsEmpty() ? mx::InstallFolder() : g_installForTest; }

void SetInstallFolderForTest(const char* lpszFolder) { g_installForTest = lpszFolder ? lpszFolder : ""; }

}  // namespace relaymgr

// ---- templates and pictures ------------------------------------------------

void RelayManagerRegisterResources()
{
    // Buttons with this style do not paint themselves: the dialog gets a draw request for each,
    // which CManagerDialog::OnDrawItem answers. A button added without it would look different
    // from its neighbours.
    const DWORD own = BS_OWNERDRAW;
    DLGTEMPLATEDATA m;
    m.nID = CRelayManagerDlg::IDD;
    m.cx = 250;
    m.cy = 100;
    m.lpszCaption = "翎澈服务管理系统 V2.7";
    m.dwStyle |= DS_CENTER | WS_MINIMIZEBOX;
    using M = CRelayManagerDlg;
    m.items = {
        DlgControl("", M::IDC_PICTURE, "STATIC", SS_BITMAP | WS_VISIBLE, 8, 8, 80, 80),
        DlgPushButton("启动(&S)", M::IDC_START, 184, 8, 58, 16, own),
        DlgPushButton("停止(&T)", M::IDC_STOP, 184, 30, 58, 16, own),
        DlgPushButton("配置(&P)", M::IDC_CONFIG, 184, 52, 58, 16, own),
        DlgPushButton("退出(&C)", M::IDC_EXIT, 184, 74, 58, 16, own),
        DlgLText("服务状态：", IDC_STATIC, 96, 12, 80, 10),
        DlgEditText(M::IDC_STATUS, 96, 26, 80, 14, ES_READONLY | ES_AUTOHSCROLL),
        DlgPushButton("生成客户端密钥(&G)", M::IDC_CLIENTKEY, 96, 52, 80, 16, own),
        DlgCheckBox("系统启动时启动翎澈服务管理器", M::IDC_AUTOSTART, 8, 86, 160, 10),
    };
    // The two controls the layout does not show.
    for (DLGITEMDATA& it : m.items)
        if (it.nID == M::IDC_CLIENTKEY || it.nID == M::IDC_AUTOSTART)
            it.dwStyle &= ~WS_VISIBLE;
    // The two hidden controls stay in the template because the dialog still uses them:
    // OnInitDialog sets the check box, and the message map ties the key button to WriteClientKey.
    mx::ui::AddDialogTemplate(nullptr, m);

    DLGTEMPLATEDATA p;
    p.nID = CPortDlg::IDD;
    p.cx = 170;
    p.cy = 76;
    p.lpszCaption = "设置";
    p.dwStyle |= DS_CENTER;
    p.items = {
        DlgGroupBox("服务端口配置", IDC_STATIC, 7, 6, 156, 38),
        DlgLText("请输入端口号(&P):", IDC_STATIC, 15, 22, 68, 10),
        DlgEditText(CPortDlg::IDC_PORT, 86, 20, 68, 12, ES_NUMBER),
        DlgDefPushButton("确定(&O)", IDOK, 30, 54, 50, 16, own),
        DlgPushButton("取消(&C)", IDCANCEL, 90, 54, 50, 16, own),
    };
    mx::ui::AddDialogTemplate(nullptr, p);

    DLGTEMPLATEDATA d;
    d.nID = CDbConfigDlg::IDD;
    d.cx = 200;
    d.cy = 182;
    d.lpszCaption = "设置";
    d.dwStyle |= DS_CENTER;
    d.items = {
        DlgGroupBox("数据库配置", IDC_STATIC, 7, 6, 186, 96),
        DlgLText("服务器：", IDC_STATIC, 15, 22, 52, 10),
        DlgEditText(CDbConfigDlg::IDC_SERVER, 70, 20, 114, 12),
        DlgLText("用户名：", IDC_STATIC, 15, 38, 52, 10),
        DlgEditText(CDbConfigDlg::IDC_USER, 70, 36, 114, 12),
        DlgLText("口令：", IDC_STATIC, 15, 54, 52, 10),
        DlgEditText(CDbConfigDlg::IDC_PASSWORD, 70, 52, 114, 12, ES_AUTOHSCROLL | ES_PASSWORD),
        DlgLText("客户端用户名：", IDC_STATIC, 15, 70, 54, 10),
        DlgEditText(CDbConfigDlg::IDC_CLIENTUSER, 70, 68, 114, 12),
        DlgLText("客户端口令：", IDC_STATIC, 15, 86, 54, 10),
        DlgEditText(CDbConfigDlg::IDC_CLIENTPASSWORD, 70, 84, 114, 12, ES_AUTOHSCROLL | ES_PASSWORD),
        DlgGroupBox("服务端口配置", IDC_STATIC, 7, 108, 186, 36),
        DlgLText("请输入端口号(&P):", IDC_STATIC, 15, 124, 68, 10),
        DlgEditText(CDbConfigDlg::IDC_PORT, 86, 122, 68, 12, ES_NUMBER),
        DlgDefPushButton("确定(&O)", IDOK, 44, 156, 50, 16, own),
        DlgPushButton("取消(&C)", IDCANCEL, 106, 156, 50, 16, own),
    };
    mx::ui::AddDialogTemplate(nullptr, d);

    DLGTEMPLATEDATA k;
    k.nID = CClientKeyDlg::IDD;
    k.cx = 200;
    k.cy = 110;
    k.lpszCaption = "客户端密钥设置";
    k.dwStyle |= DS_CENTER;
    k.items = {
        DlgLText("服务器:", IDC_STATIC, 12, 12, 40, 10),
        DlgComboBox(CClientKeyDlg::IDC_ADDRESS, 56, 10, 132, 80),
        DlgLText("用户名:", IDC_STATIC, 12, 30, 40, 10),
        DlgEditText(CClientKeyDlg::IDC_DBUSER, 56, 28, 132, 12, ES_AUTOHSCROLL | WS_DISABLED),
        DlgLText("口  令:", IDC_STATIC, 12, 48, 40, 10),
        DlgEditText(CClientKeyDlg::IDC_DBPASSWORD, 56, 46, 132, 12, ES_AUTOHSCROLL | ES_PASSWORD | WS_DISABLED),
        DlgLText("请选择客户端连接的服务器地址，密钥文件交给客户端安装使用。", IDC_STATIC, 12, 64, 176, 18),
        DlgDefPushButton("确定", IDOK, 40, 88, 50, 16, own),
        DlgPushButton("取消", IDCANCEL, 110, 88, 50, 16, own),
    };
    mx::ui::AddDialogTemplate(nullptr, k);

    DLGTEMPLATEDATA a;
    a.nID = CRelayAboutDlg::IDD;
    a.cx = 200;
    a.cy = 96;
    a.lpszCaption = "关于翎澈服务管理系统 V2.7";
    a.dwStyle |= DS_CENTER;
    a.items = {
        DlgControl("", CRelayAboutDlg::IDC_PICTURE, "STATIC", SS_BITMAP | WS_VISIBLE, 8, 8, 40, 40),
        DlgLText("翎澈服务管理系统 V2.7", IDC_STATIC, 56, 10, 136, 10),
        DlgLText("管理本机的翎澈数据网关：启动、停止与配置。", IDC_STATIC, 56, 26, 136, 20),
        DlgLText("版权所有 翎澈软件", IDC_STATIC, 56, 50, 136, 10),
        DlgDefPushButton("关闭", IDOK, 75, 72, 50, 16, own),
    };
    mx::ui::AddDialogTemplate(nullptr, a);

    using I = MENUITEMDATA;
    // The outer popup is only a container. SetRunning and OnTrayNotify take its first submenu, so
    // the commands have to stay inside that one popup.
    MENUTEMPLATEDATA menu{M::IDR_TRAYMENU,
                          {I{"托盘",
                             0,
                             MF_POPUP,
                             {I{"打开翎澈服务管理器(&O)", M::ID_TRAY_OPEN, 0, {}}, I{"启动 (&S)", M::ID_TRAY_START, 0, {}},
                              I{"停止(&T)", M::ID_TRAY_STOP, 0, {}}, I{"端口配置(&P)", M::ID_TRAY_CONFIG, 0, {}},
                              I{nullptr, 0, MF_SEPARATOR, {}}, I{"关于(&A)", M::ID_TRAY_ABOUT, 0, {}},
                              I{"帮助(&H)", ID_HELP, 0, {}}, I{nullptr, 0, MF_SEPARATOR, {}},
                              I{"退出(&C)", M::ID_TRAY_EXIT, 0, {}}}}}};
    mx::ui::AddMenuTemplate(nullptr, menu);

    // The icons: a gateway tower, green while it runs, red while stopped.
    auto tower = [](COLORREF lamp) {
        // The lamp colour is captured by value: the painter is stored and runs long after the
        // outer call, and its parameter, has ended.
        return [lamp](CDC& dc, int w, int h) {
            dc.FillSolidRect(0, 0, w, h, kFace);
            // In the 32 by 32 picture the body covers x 10 to 22 and y 6 to 28. The loop draws
            // four bars, at y 9, 14, 19 and 24, and the lamp sits to the right of the top.
            dc.FillSolidRect(10, 6, 12, 22, RGB(40, 60, 90));
            for (int y = 9; y < 26; y += 5)
                dc.FillSolidRect(12, y, 8, 2, RGB(180, 200, 220));
            dc.FillSolidRect(22, 2, 8, 8, lamp);
        };
    };
    mx::ui::AddBitmapPainter(nullptr, M::IDI_RUNNING, 32, 32, tower(RGB(40, 190, 60)));
    mx::ui::AddBitmapPainter(nullptr, M::IDI_STOPPED, 32, 32, tower(RGB(210, 40, 40)));
    mx::ui::AddBitmapPainter(nullptr, M::IDB_PICTURE, 120, 120, [](CDC& dc, int w, int h) {
        dc.FillSolidRect(0, 0, w, h, RGB(120, 150, 185));
        dc.FillSolidRect(40, 20, 40, 84, RGB(40, 60, 90));
        for (int y = 28; y < 96; y += 12)
            dc.FillSolidRect(46, y, 28, 4, RGB(180, 210, 235));
        CPen pen(PS_SOLID, 3, RGB(235, 255, 255));
        CPen* old = dc.SelectObject(&pen);
        // Two roof-shaped waves above the mast, centred on x 60. For r = 14 the line runs from
        // (46,14) up to (60,7) and down to (74,14); for r = 24 the peak is at y 2.
        for (int r : {14, 24}) {
            dc.MoveTo(60 - r, 14);
            dc.LineTo(60, 14 - r / 2);
            dc.LineTo(60 + r, 14);
        }
        // The old pen goes back before the local pen is destroyed, since a GDI object must not be
        // deleted while it is selected into a device context.
        dc.SelectObject(old);
    });
}

// ---- the shared look -------------------------------------------------------

BEGIN_MESSAGE_MAP(CManagerDialog, CDialog)
ON_WM_CTLCOLOR()
ON_WM_DRAWITEM()
END_MESSAGE_MAP()

CManagerDialog::~CManagerDialog()
{
    // The brush belongs to the dialog. OnCtlColor only lends it out, so it has to live as long as
    // the window may ask for it.
    if (m_hFace)
        DeleteObject(m_hFace);
}

HBRUSH CManagerDialog::OnCtlColor(CDC* pDC, CWnd*, UINT nCtlColor)
{
    // Created at the first request and then reused. A new brush for each message would leak one
    // per repaint.
    if (!m_hFace)
        m_hFace = CreateSolidBrush(kFace);
    // Only the dialog face, labels and buttons take the face colour. Transparent text mode lets
    // that colour show behind the letters; other controls get no brush from here.
    if (nCtlColor == CTLCOLOR_DLG || nCtlColor == CTLCOLOR_STATIC || nCtlColor == CTLCOLOR_BTN) {
        pDC->SetTextColor(RGB(0, 0, 0));
        pDC->SetBkMode(TRANSPARENT);
        return m_hFace;
    }
    return nullptr;
}

namespace {

void Frame(CDC& dc, RECT r, COLORREF topLeft, COLORREF bottomRight)
{
    dc.Draw3dRect(&r, topLeft, bottomRight);
}

}  // namespace

// Raised or pressed edges in the face's shades, a focus rectangle 3 pixels
// inside, and the caption centred on one line (grey when disabled).
void CManagerDialog::OnDrawItem(int, LPDRAWITEMSTRUCT d)
{
    if (!d || d->CtlType != ODT_BUTTON)
        return;
    CDC& dc = *CDC::FromHandle(d->hDC);
    const RECT r = d->rcItem;
    const bool pressed = (d->itemState & ODS_SELECTED) != 0;
    const bool focused = (d->itemState & ODS_FOCUS) != 0;
    if (!focused || pressed)
        dc.FillSolidRect(&r, kFace);
    // The edge is two nested one-pixel frames. For a button of 100 by 30 the outer frame is the
    // whole rectangle and the inner one runs from (1,1) to (99,29).
    RECT inner = r;
    InflateRect(&inner, -1, -1);
    // Light from the top left makes a button look raised. Swapping the light and dark sides, as
    // done here for the pressed state, makes it look sunk.
    if (pressed) {
        Frame(dc, inner, RGB(59, 89, 115), RGB(235, 255, 255));
        Frame(dc, r, RGB(91, 121, 147), RGB(187, 217, 243));
    } else {
        Frame(dc, inner, RGB(187, 217, 243), RGB(91, 121, 147));
        Frame(dc, r, RGB(235, 255, 255), RGB(59, 89, 115));
    }
    if (pressed || focused) {
        RECT f = r;
        InflateRect(&f, -3, -3);
        dc.DrawFocusRect(&f);
    }
    // A caption longer than 127 bytes is cut. The ampersand stays in the text, because DrawText
    // turns it into the underlined access key.
    char text[128] = {};
    ::GetWindowText(d->hwndItem, text, sizeof text);
    dc.SetBkMode(TRANSPARENT);
    dc.SetTextColor((d->itemState & ODS_DISABLED) ? RGB(128, 128, 128) : RGB(0, 0, 0));
    RECT t = r;
    dc.DrawText(text, -1, &t, DT_CENTER | DT_VCENTER | DT_SINGLELINE);
}

// ---- port dialog -----------------------------------------------------------

void CPortDlg::DoDataExchange(CDataExchange* pDX)
{
    // Each range or length check follows the exchange of its own field, because a failed check
    // sends the focus back to the control that was exchanged last.
    DDX_Text(pDX, IDC_PORT, m_nPort);
    DDV_MinMaxInt(pDX, m_nPort, 0, 65535);
}

BOOL CPortDlg::OnInitDialog()
{
    // The port the gateway takes when none is set.
    m_nPort = std::atoi(ReadSetting("Port").GetString());
    if (m_nPort == 0)
        m_nPort = gateway::kDefaultPort;
    // Remembers what the user is shown, default included. With no stored port the dialog shows the
    // default, and pressing OK without an edit writes nothing, so the gateway goes on using its
    // own default.
    m_nShown = m_nPort;
    // The base call copies the members into the controls, so the port has to be set before it.
    return CDialog::OnInitDialog();
}

// The port as shown (the gateway's own default for none) is not written again.
void CPortDlg::OnOK()
{
    // UpdateData returns FALSE when a field fails its check; the dialog then stays open and the
    // folder test is not reached.
    if (!UpdateData(TRUE) || !PathIntact())
        return;
    if (m_nPort != m_nShown)
        WriteSetting("Port", Decimal(m_nPort), true);
    EndDialog(IDOK);
}

// ---- database dialog -------------------------------------------------------

CDbConfigDlg::~CDbConfigDlg()
{
    // Both members hold clear text taken from the fields or the registry, so they are overwritten
    // however the dialog was closed.
    ScrubText(m_strPassword);
    ScrubText(m_strClientPassword);
}

void CDbConfigDlg::DoDataExchange(CDataExchange* pDX)
{
    DDX_Text(pDX, IDC_SERVER, m_strServer);
    DDV_MaxChars(pDX, m_strServer, kMaxHost);
    DDX_Text(pDX, IDC_USER, m_strUser);
    DDV_MaxChars(pDX, m_strUser, 63);
    DDX_Text(pDX, IDC_PASSWORD, m_strPassword);
    DDV_MaxChars(pDX, m_strPassword, 127);
    DDX_Text(pDX, IDC_CLIENTUSER, m_strClientUser);
    DDV_MaxChars(pDX, m_strClientUser, 63);
    DDX_Text(pDX, IDC_CLIENTPASSWORD, m_strClientPassword);
    DDV_MaxChars(pDX, m_strClientPassword, 127);
    DDX_Text(pDX, IDC_PORT, m_nPort);
    DDV_MinMaxInt(pDX, m_nPort, 0, 65535);
}

BOOL CDbConfigDlg::OnInitDialog()
{
    // An unset port is shown as 0. OnOK reads the stored value in the same way, so an untouched 0
    // counts as unchanged.
    m_nPort = std::atoi(ReadSetting("Port").GetString());
    m_strServer = ReadSetting("DBSERVER");
    if (m_strServer.IsEmpty())
        m_strServer = "(local)";
    m_strUser = ReadSetting("DBUSERNAME");
    m_strPassword = ReadEncoded("DBPASSWORD");
    // The client password is not loaded. Its field starts empty, and OnOK takes an empty field as
    // no change.
    m_strClientUser = ReadSetting("DBCLIENTUSERNAME");
    return CDialog::OnInitDialog();
}

// Checks; unchanged settings with no DBCreate.ini close the dialog with
// nothing written or tested. Otherwise tests the login on "postgres" before
// it writes what changed (nothing when the test fails), then copies the
// model database's files and attaches every database DBCreate.ini lists.
void CDbConfigDlg::OnOK()
{
    if (!UpdateData(TRUE))
        return;
    if (m_strServer.IsEmpty()) {
        Say("数据库服务器名称不能为空！", kManagerCaption, MB_OK | MB_ICONEXCLAMATION);
        GotoDlgCtrl(GetDlgItem(IDC_SERVER));
        return;
    }
    if (m_strUser.IsEmpty()) {
        Say("数据库用户名不能为空！", kManagerCaption, MB_OK | MB_ICONEXCLAMATION);
        GotoDlgCtrl(GetDlgItem(IDC_USER));
        return;
    }
    // The client name may be empty, meaning that none is set. Otherwise it has to differ from the
    // engine login.
    if (!m_strClientUser.IsEmpty() && m_strClientUser == m_strUser) {
        Say("客户端用户名不能与数据库用户名相同！", kManagerCaption, MB_OK | MB_ICONEXCLAMATION);
        GotoDlgCtrl(GetDlgItem(IDC_CLIENTUSER));
        return;
    }
    if (!PathIntact())
        return;
    // What the dialog would change; an empty client password keeps the
    // stored one.
    const bool portChanged = m_nPort != std::atoi(ReadSetting("Port").GetString());
    const CString storedServer = ReadSetting("DBSERVER");
    const bool serverChanged = m_strServer != (storedServer.IsEmpty() ? CString("(local)") : storedServer);
    const bool userChanged = m_strUser != ReadSetting("DBUSERNAME");
    // Compares clear text with decoded text; WriteEncoded is called only when the two differ.
    const bool passwordChanged = m_strPassword != ReadEncoded("DBPASSWORD");
    const bool clientUserChanged = m_strClientUser != ReadSetting("DBCLIENTUSERNAME");
    // A password typed without a client user name is ignored, since it would belong to nobody.
    const bool clientPasswordChanged = !m_strClientUser.IsEmpty() && !m_strClientPassword.IsEmpty();
    const bool loginChanged = serverChanged || userChanged || passwordChanged;
    const bool changed = portChanged || loginChanged || clientUserChanged || clientPasswordChanged;
    const CString ini = InInstall("DBCreate.ini");
    // The presence of DBCreate.ini alone decides whether databases are attached, so even unchanged
    // settings go through the login test and the copy while that file exists.
    const bool attachListed = GetFileAttributes(ini.GetString()) != INVALID_FILE_ATTRIBUTES;
    // Unchanged settings with nothing to attach: nothing to test or write.
    if (!changed && !attachListed) {
        EndDialog(IDOK);
        return;
    }

    // The login is tested before anything is written: a login that fails
    // leaves the gateway's settings as they were.
    const Login login{m_strServer, m_strUser, m_strPassword};
    CSQLDB master;
    // This test also runs when only the port was changed, because the steps after the writes need
    // the master connection.
    if (!OpenThroughGateway(master, login, kMaster)) {
        Say("数据库连接失败，请重新进行数据库配置。", kManagerCaption, MB_OK | MB_ICONEXCLAMATION);
        GotoDlgCtrl(GetDlgItem(IDC_SERVER));
        return;
    }
    // As the gateway reads them (GatewayPlace): server and login names in
    // clear, the passwords encoded; only what changed is written.
    if (portChanged)
        WriteSetting("Port", Decimal(m_nPort), true);
    if (serverChanged)
        WriteSetting("DBSERVER", m_strServer, true);
    if (userChanged)
        WriteSetting("DBUSERNAME", m_strUser, true);
    if (passwordChanged)
        WriteEncoded("DBPASSWORD", m_strPassword);
    if (clientUserChanged)
        WriteSetting("DBCLIENTUSERNAME", m_strClientUser, true);
    // Clearing the client user clears its password too, so no password stays behind without a
    // name. This case comes first, ahead of a newly typed password.
    if (clientUserChanged && m_strClientUser.IsEmpty())
        WriteSetting("DBCLIENTPASSWORD", CString(), true);
    else if (clientPasswordChanged)
        WriteEncoded("DBCLIENTPASSWORD", m_strClientPassword);
    // The Model folder has to exist before the copy below, which writes into it.
    for (const char* sub : {"Backup", "DB", "Model"})
        mx::CreateDirectories(InInstall(sub).GetString());
    // Shared by both copy steps. It closes the connection and tells the user but does not end the
    // dialog; the settings written above stay stored.
    const auto copyFailed = [&] {
        master.Close();
        Say("拷贝数据文件错误，可能目标文件正在使用！", kManagerCaption, MB_OK | MB_ICONEXCLAMATION);
    };
    // The model database's files are copied on each pass that gets this far, with or without a
    // list of databases to attach.
    if (!CopyDatabaseFiles(kModelDb))
        return copyFailed();
    if (!attachListed) {
        master.Close();
        EndDialog(IDOK);
        return;
    }
    bool hasList = false;
    const std::vector<CString> names = ListedDatabases(ini, hasList);
    if (!hasList)
        return;  // nothing to attach: the dialog stays
    for (const CString& name : names) {
        // Only names as the gateway makes them reach the engine, quoted.
        if (!gateway::ValidName(name.GetString())) {
            RecordError(ini, name, "数据库名称不合法");
            continue;
        }
        CSQLDB probe;
        // A connection that opens proves that the database exists. It is closed at once, because
        // the DROP below would fail while this session is still connected.
        if (OpenThroughGateway(probe, login, name.GetString())) {
            probe.Close();
            CString ask;
            ask.Format("已经存在数据库%s, 是否删除？\n如果删除以前所有的数据都会丢失，建议你先备份此数据库！",
                       name.GetString());
            // No is the default button, so pressing Enter by habit keeps the data. Any answer but
            // Yes leaves the database as it is and goes on with the next name.
            if (Say(ask, kManagerCaption, MB_YESNO | MB_ICONQUESTION | MB_DEFBUTTON2) != IDYES)
                continue;
            if (master.ExecuteSQL(("DROP DATABASE " + sqldialect::QuoteIdentifier(name.GetString())).c_str()) != 0) {
                RecordError(ini, name, master.GetErrorInfo());
                continue;
            }
        }
        if (!CopyDatabaseFiles(name.GetString()))
            return copyFailed();
        const std::string why = AttachDatabase(master, login, name);
        // An error is recorded and the loop continues, so the dialog also closes with IDOK when
        // some databases failed; the section ERROR tells which ones.
        if (!why.empty())
            RecordError(ini, name, why);
    }
    master.Close();
    EndDialog(IDOK);
}

// ---- client connection file ------------------------------------------------

BOOL CClientKeyDlg::OnInitDialog()
{
    CDialog::OnInitDialog();
    // Taken from the replaceable table, so a test can supply the addresses. With none, the dialog
    // ends itself with IDCANCEL and WriteClientKey stops before it asks for a file name.
    const std::vector<CString> addresses = relaymgr::Ops().hostAddresses();
    if (addresses.empty()) {
        Say("没有找到安装有数据库的服务器,请在指定的服务器上安装数据库!", kSoftCaption, MB_OK | MB_ICONINFORMATION);
        EndDialog(IDCANCEL);
        return TRUE;
    }
    // The first address is selected in advance, so pressing OK at once yields a usable choice. The
    // user and password fields are disabled and for display only; the stars are fixed text, not a
    // stored password.
    HWND combo = ::GetDlgItem(m_hWnd, IDC_ADDRESS);
    for (const CString& a : addresses)
        ::SendMessage(combo, CB_ADDSTRING, 0, reinterpret_cast<LPARAM>(a.GetString()));
    ::SendMessage(combo, CB_SETCURSEL, 0, 0);
    ::SetDlgItemText(m_hWnd, IDC_DBUSER, kEngineUser);
    ::SetDlgItemText(m_hWnd, IDC_DBPASSWORD, "********");
    return TRUE;
}

void CClientKeyDlg::OnOK()
{
    // The choice is copied into a member because WriteClientKey reads it after DoModal has
    // returned, when the controls are gone.
    GetDlgItemText(IDC_ADDRESS, m_strAddress);
    EndDialog(IDOK);
}

// The file names the server for client installations. Its third field is
// the gateway's access key, the one secret a client needs, never an engine
// password; the file is written 0600 and replaces an old one only whole.
void CRelayManagerDlg::WriteClientKey()
{
    CClientKeyDlg pick(this);
    if (pick.DoModal() != IDOK)
        return;
    CFileDialog save(FALSE, "lok", "MxErpSvr", OFN_HIDEREADONLY | OFN_OVERWRITEPROMPT, "密钥文件(*.lok)|*.lok||", this);
    save.m_ofn.lpstrTitle = "请选择生成密钥文件的位置";
    if (save.DoModal() != IDOK)
        return;
    MxClientFile file;
    file.address = pick.m_strAddress;
    file.user = kEngineUser;
    file.accessKey = ReadSetting("AccessKey");
    // The callback pumps window messages while the file is written, so the windows keep
    // repainting.
    const int rc = WriteClientFile(save.GetPathName().GetString(), file, [] { mx::ui::PumpMessages(); });
    // The key is overwritten before the message box, which would otherwise keep it in memory until
    // the user answers.
    ScrubText(file.accessKey);
    Say(rc == 0 ? "密钥文件生成成功!" : "密钥文件生成失败!", kSoftCaption, MB_OK | MB_ICONINFORMATION);
}

// ---- main dialog -----------------------------------------------------------

BEGIN_MESSAGE_MAP(CRelayManagerDlg, CManagerDialog)
ON_WM_SYSCOMMAND()
ON_MESSAGE(WM_TRAYNOTIFY, OnTrayNotify)
ON_MESSAGE(WM_HIDETOTRAY, OnHideToTray)
ON_BN_CLICKED(IDC_START, Start)
ON_BN_CLICKED(IDC_STOP, Stop)
ON_BN_CLICKED(IDC_CONFIG, Configure)
ON_BN_CLICKED(IDC_EXIT, OnExit)
ON_BN_CLICKED(IDC_CLIENTKEY, WriteClientKey)
ON_COMMAND(ID_TRAY_OPEN, OnOpen)
ON_COMMAND(ID_TRAY_START, Start)
ON_COMMAND(ID_TRAY_STOP, Stop)
ON_COMMAND(ID_TRAY_CONFIG, Configure)
ON_COMMAND(ID_TRAY_ABOUT, OnAbout)
ON_COMMAND(ID_TRAY_EXIT, OnExit)
ON_COMMAND(ID_HELP, OnHelpCommand)
END_MESSAGE_MAP()

CRelayManagerDlg::CRelayManagerDlg(CWnd* pParent) : CManagerDialog(IDD, pParent) {}

CRelayManagerDlg::~CRelayManagerDlg()
{
    // The handles come from LoadBitmapResource and are only cast to HICON, so they are released
    // with DeleteObject, as bitmaps are.
    for (HICON h : {m_hRunning, m_hStopped})
        if (h)
            DeleteObject(reinterpret_cast<HGDIOBJ>(h));
}

bool CRelayManagerDlg::IsServiceMode() const { return relaymgr::Ops().systemdRunning(); }

BOOL CRelayManagerDlg::OnInitDialog()
{
    CDialog::OnInitDialog();
    if (CMenu* sys = GetSystemMenu(FALSE)) {
        sys->AppendMenu(MF_SEPARATOR);
        sys->AppendMenu(MF_STRING, IDM_ABOUTBOX, "关于翎澈服务管理器(&A)...");
    }
    // Icons and menu are loaded before the first SetRunning, which sets the icon and greys the
    // menu entries.
    m_hRunning = reinterpret_cast<HICON>(mx::ui::LoadBitmapResource(IDI_RUNNING));
    m_hStopped = reinterpret_cast<HICON>(mx::ui::LoadBitmapResource(IDI_STOPPED));
    if (HBITMAP picture = mx::ui::LoadBitmapResource(IDB_PICTURE))
        ::SendDlgItemMessage(m_hWnd, IDC_PICTURE, STM_SETIMAGE, IMAGE_BITMAP, reinterpret_cast<LPARAM>(picture));
    m_trayMenu.LoadMenu(IDR_TRAYMENU);
    // Not in the layout: reached by command only.
    for (int id : {IDC_CLIENTKEY, IDC_AUTOSTART})
        ::ShowWindow(::GetDlgItem(m_hWnd, id), SW_HIDE);

    // Makes sure that the key exists. Start, Stop and the code below write `Auto` only into an
    // existing key, so without this step the choice would be lost on a new installation.
    HKEY key = nullptr;
    if (RegCreateKeyEx(HKEY_LOCAL_MACHINE, kGatewayKey, 0, nullptr, 0, KEY_ALL_ACCESS, nullptr, &key, nullptr) ==
        ERROR_SUCCESS)
        RegCloseKey(key);
    // On a database setup that lacks its server or login, the settings dialog opens before the
    // start below, so that start already finds the new values. Cancelling it does not stop the
    // sequence.
    if (UpperDbInfo() == "SQLSERVER" && (ReadSetting("DBSERVER").IsEmpty() || ReadSetting("DBUSERNAME").IsEmpty()))
        Configure();
    // Only the exact text TRUE counts; a missing or differently written value means no automatic
    // start.
    const bool autoStart = ReadSetting("Auto") == "TRUE";
    ::CheckDlgButton(m_hWnd, IDC_AUTOSTART, autoStart ? BST_CHECKED : BST_UNCHECKED);
    // Sets a known state first. Start changes the display only when it succeeds, so after a failed
    // start the window still shows stopped.
    SetRunning(false);
    // The start asks nothing and runs no command for a gateway that is
    // already as it should be: a running gateway serves the workstations
    // and is shown as running, whatever `Auto` records (the installation
    // starts it on its own); a stopped one is started when `Auto` says so.
    if (relaymgr::Ops().gatewayRunning()) {
        SetRunning(true);
        ShowStatus("服务正在运行。");
    } else if (autoStart) {
        Start();
    } else {
        // Turns a missing or unknown value into a plain FALSE.
        WriteSetting("Auto", "FALSE", false);
        ShowStatus("服务成功停止！");
    }
    // Start may have ended the dialog through ServiceReady, and a closing window must not add an
    // icon any more. The message is posted, not sent, so that hiding happens after the dialog's
    // own start-up has shown the window.
    if (!m_bEnded)
        PostMessage(WM_HIDETOTRAY);
    return TRUE;
}

// The one place that changes the running state; buttons, tray menu, window icons and notification
// icon all follow from it. It shows what the caller found and does not ask the gateway.
void CRelayManagerDlg::SetRunning(bool running)
{
    m_bRunning = running;
    ::EnableWindow(::GetDlgItem(m_hWnd, IDC_START), !running);
    ::EnableWindow(::GetDlgItem(m_hWnd, IDC_STOP), running);
    if (m_trayMenu.GetSafeHmenu()) {
        if (CMenu* popup = m_trayMenu.GetSubMenu(0)) {
            popup->EnableMenuItem(ID_TRAY_START, MF_BYCOMMAND | (running ? MF_GRAYED : MF_ENABLED));
            popup->EnableMenuItem(ID_TRAY_STOP, MF_BYCOMMAND | (running ? MF_ENABLED : MF_GRAYED));
        }
    }
    HICON icon = running ? m_hRunning : m_hStopped;
    SetIcon(icon, TRUE);
    SetIcon(icon, FALSE);
    // Before AddTrayIcon has succeeded there is nothing to modify. The window handle and uID
    // identify the icon, so they have to match those used when it was added.
    if (m_bIconAdded) {
        NOTIFYICONDATA nid{};
        nid.cbSize = sizeof nid;
        nid.hWnd = m_hWnd;
        nid.uID = IDI_RUNNING;
        nid.uFlags = NIF_ICON;
        nid.hIcon = icon;
        Shell_NotifyIcon(NIM_MODIFY, &nid);
    }
}

void CRelayManagerDlg::ShowStatus(const char* text) { ::SetDlgItemText(m_hWnd, IDC_STATUS, text); }

// The service's checks shared by Start and Stop: the service manager's tool,
// then the unit, installed again on request. False when the action cannot go
// on; ended when the manager has ended itself.
bool CRelayManagerDlg::ServiceReady(bool& ended)
{
    ended = false;
    const relaymgr::ManagerOps& ops = relaymgr::Ops();
    if (!ops.haveSystemctl()) {
        Say("服务管理器打开失败！", kManagerCaption, MB_OK | MB_ICONSTOP);
        return false;
    }
    // The unit file is tested, not its state: an installed but stopped service is ready.
    if (ops.unitExists())
        return true;
    if (Say("服务加载失败，重新加载服务吗？", kManagerCaption, MB_YESNO | MB_ICONQUESTION) != IDYES) {
        // m_bEnded tells OnInitDialog not to hide a window that is closing. main turns a refusal
        // into exit code 0, while END_SERVICE_MISSING becomes the exit code itself.
        ended = m_bEnded = true;
        EndDialog(END_SERVICE_REFUSED);
        return false;
    }
    // The installer's exit code is not used; what counts is whether the unit exists afterwards.
    ops.installService();
    if (ops.unitExists())
        return true;
    ended = m_bEnded = true;
    EndDialog(END_SERVICE_MISSING);
    return false;
}

// Tries three ways in a fixed order: the unit where systemd runs, else the installed command, else
// a plain process when that command is absent. Each failure returns early, so the display and
// `Auto` change only after success.
void CRelayManagerDlg::Start()
{
    const relaymgr::ManagerOps& ops = relaymgr::Ops();
    if (IsServiceMode()) {
        bool ended = false;
        if (!ServiceReady(ended))
            return;
        ops.systemctl("start");
        // Gives the gateway a second to fail. A port already in use, for example, ends the process
        // with 123, which the status query then reports; 0 counts as started.
        ops.pause(1000);
        const int status = ops.unitExitStatus();
        if (status != 0) {
            CString text = "服务启动不成功！原因:";
            text += status == relaymgr::kListenFailedStatus ? "socket创建或听端口错误！" : "错误原因不明！";
            Say(text, kManagerCaption, MB_OK | MB_ICONSTOP);
            return;
        }
    } else if (const int rc = ops.gatewayCommand("start"); rc != relaymgr::kNoGatewayCommand) {
        // rc stays in scope through the rest of the chain. 0 falls through to the success steps,
        // 123 names the socket, any other value gives the general text, and kNoGatewayCommand
        // leads to the next branch instead.
        if (rc != 0) {
            CString text = "服务启动不成功！原因:";
            text += rc == relaymgr::kListenFailedStatus ? "socket创建或听端口错误！" : "错误原因不明！";
            Say(text, kManagerCaption, MB_OK | MB_ICONSTOP);
            return;
        }
    } else if (!relaymgr::StartGatewayProcess()) {
        Say("服务启动不成功！原因:错误原因不明！", kManagerCaption, MB_OK | MB_ICONSTOP);
        return;
    }
    SetRunning(true);
    WriteSetting("Auto", "TRUE", false);
    ShowStatus("服务启动成功！");
}

void CRelayManagerDlg::Stop()
{
    if (IsServiceMode()) {
        bool ended = false;
        if (!ServiceReady(ended))
            return;
        relaymgr::Ops().systemctl("stop");
    } else if (relaymgr::Ops().gatewayCommand("stop") == relaymgr::kNoGatewayCommand) {
        // This wait may last up to five seconds, so messages are pumped to keep the window alive.
        relaymgr::StopGatewayProcess([] { mx::ui::PumpMessages(); });
    }
    SetRunning(false);
    // Records the stop, so the manager does not start the gateway by itself the next time it
    // opens.
    WriteSetting("Auto", "FALSE", false);
    ShowStatus("服务成功停止！");
}

// The kind of database chooses the dialog: one sets only the port, the other the login as well.
// For any other value, an empty one included, nothing opens.
void CRelayManagerDlg::Configure()
{
    const CString kind = UpperDbInfo();
    if (kind == "SYBASE") {
        CPortDlg dlg(this);
        dlg.DoModal();
    } else if (kind == "SQLSERVER") {
        CDbConfigDlg dlg(this);
        dlg.DoModal();
    }
}

void CRelayManagerDlg::AddTrayIcon()
{
    if (m_bIconAdded)
        return;
    NOTIFYICONDATA nid{};
    nid.cbSize = sizeof nid;
    nid.hWnd = m_hWnd;
    nid.uID = IDI_RUNNING;
    nid.uFlags = NIF_MESSAGE | NIF_ICON | NIF_TIP;
    nid.uCallbackMessage = WM_TRAYNOTIFY;
    // The icon may be added long after the last SetRunning, so it takes its picture from the
    // remembered state.
    nid.hIcon = m_bRunning ? m_hRunning : m_hStopped;
    std::strcpy(nid.szTip, kManagerCaption);
    // Only a successful add is remembered. After a failure the next attempt to hide tries again.
    m_bIconAdded = Shell_NotifyIcon(NIM_ADD, &nid) != FALSE;
}

// Into the notification area; a desktop without one keeps a normal window,
// since a hidden one could not be reached again.
LRESULT CRelayManagerDlg::OnHideToTray(WPARAM, LPARAM)
{
    AddTrayIcon();
    ShowWindow(m_bIconAdded ? SW_HIDE : SW_SHOW);
    return 0;
}

// The close box and Esc hide the window into the notification area, or
// minimise it where there is none.
void CRelayManagerDlg::OnCancel()
{
    // The base handler is not called, because it would end the dialog and with it the program;
    // OnExit is the way out.
    OnHideToTray(0, 0);
    if (!m_bIconAdded)
        ShowWindow(SW_MINIMIZE);
}

// Enter presses no button here.
void CRelayManagerDlg::OnOK() {}

void CRelayManagerDlg::OnExit()
{
    // The icon is removed while its window still exists; otherwise a dead one could stay in the
    // notification area. Leaving the manager does not stop the gateway, since Stop is not called
    // here.
    if (m_bIconAdded) {
        NOTIFYICONDATA nid{};
        nid.cbSize = sizeof nid;
        nid.hWnd = m_hWnd;
        nid.uID = IDI_RUNNING;
        Shell_NotifyIcon(NIM_DELETE, &nid);
        m_bIconAdded = false;
    }
    m_bEnded = true;
    EndDialog(IDOK);
}

void CRelayManagerDlg::OnOpen()
{
    ShowWindow(SW_SHOW);
    SetForegroundWindow();
}

BOOL CRelayAboutDlg::OnInitDialog()
{
    CDialog::OnInitDialog();
    if (HBITMAP picture = mx::ui::LoadBitmapResource(CRelayManagerDlg::IDI_RUNNING))
        ::SendDlgItemMessage(m_hWnd, IDC_PICTURE, STM_SETIMAGE, IMAGE_BITMAP, reinterpret_cast<LPARAM>(picture));
    return TRUE;
}

void CRelayManagerDlg::OnHelpCommand() { OnHelp(); }

void CRelayManagerDlg::OnAbout()
{
    CRelayAboutDlg about(this);
    about.DoModal();
}

void CRelayManagerDlg::OnSysCommand(UINT nID, LPARAM lParam)
{
    // The system uses the low four bits of a command id for itself, so they are masked off before
    // the comparison: 0xF012 becomes 0xF010. The About id therefore needs its low four bits at
    // zero.
    if ((nID & 0xFFF0) == IDM_ABOUTBOX)
        OnAbout();
    else
        CWnd::OnSysCommand(nID, lParam);
}

LRESULT CRelayManagerDlg::OnTrayNotify(WPARAM, LPARAM lParam)
{
    // For this icon lParam carries the mouse message itself.
    if (lParam == WM_LBUTTONDBLCLK) {
        OnOpen();
    } else if (lParam == WM_RBUTTONDOWN || lParam == WM_RBUTTONUP) {
        POINT at{};
        GetCursorPos(&at);
        // The window has to be in the foreground before the menu is tracked, or the menu would
        // stay open when the user clicks elsewhere.
        SetForegroundWindow();
        if (CMenu* popup = m_trayMenu.GetSubMenu(0))
            popup->TrackPopupMenu(TPM_LEFTALIGN | TPM_RIGHTBUTTON, at.x, at.y, this);
    }
    return 0;
}

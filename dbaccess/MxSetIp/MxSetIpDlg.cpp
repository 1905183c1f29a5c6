// The server-address tool's dialog and command-line form. Settings are read
// and written by product position through MxNetServerRegOp; the test opens a
// database through the gateway with RemoteSql and counts any answer but the
// transport failure as a reached server.
#include "MxSetIpDlg.h"

#include <cstdlib>
#include <cstring>

#include "CommonDialogs.h"
#include "DC.h"
#include "MxCodePage.h"
#include "MxLibrary.h"
#include "MxMessageBox.h"
#include "MxNetServerRegOp.h"
#include "MxProcess.h"
#include "MxRegistry.h"
#include "SQLDB.h"
#include "UiResource.h"

namespace {

const char* const kCaption = "翎澈软件";
constexpr UINT IDI_MAINFRAME = 128;
constexpr int kTransportFailed = -8;
constexpr int kGatewayPort = 8480;  // the gateway's port where a connection file names none

// The proxy radios in their index order with the access type each stands for.
struct ProxyChoice
{
    int radio;
    int access;
};
const ProxyChoice kProxyChoices[] = {
    {CMxSetIpDlg::IDC_RADIO_NONE, 1},     // 不使用代理服务器
    {CMxSetIpDlg::IDC_RADIO_BROWSER, 0},  // 使用浏览器代理服务器设置
    {CMxSetIpDlg::IDC_RADIO_PROXY, 3},    // 使用以下代理服务
};
constexpr int kChoiceWithAddress = 2;

void Inform(const char* text) { MessageBox(nullptr, text, kCaption, MB_OK | MB_ICONINFORMATION); }

// The failure with its cause on a line of its own: a refused key, no
// gateway at the address, or one that does not answer.
int RefuseRetry(CSQLDB* db, int)
{
    CString text = "数据服务器连接失败！";
    const char* cause = db ? db->GetTransportError() : "";
    if (cause && *cause) {
        text += "\n";
        text += cause;
    }
    Inform(text);
    return 0;
}

CString Encoded(const CString& text)
{
    CString s = text;
    SetRegKey(s);
    return s;
}

CString Decimal(int n)
{
    CString s;
    s.Format("%d", n);
    return s;
}

}  // namespace

void MxSetIpRegisterResources()
{
    DLGTEMPLATEDATA t;
    t.nID = CMxSetIpDlg::IDD;
    t.cx = 240;
    t.cy = 222;
    t.lpszCaption = "设置";
    t.dwStyle |= DS_CENTER;
    using D = CMxSetIpDlg;
    t.items = {
        DlgLText("翎澈网络版产品：", IDC_STATIC, 10, 11, 66, 10),
        DlgComboBox(D::IDC_PRODUCT, 78, 9, 152, 100),
        DlgGroupBox("数据服务器", IDC_STATIC, 7, 28, 226, 84),
        DlgLText("服务器地址：", IDC_STATIC, 15, 44, 54, 10),
        DlgEditText(D::IDC_SERVERADDR, 72, 42, 152, 12),
        DlgLText("服务端口号：", IDC_STATIC, 15, 61, 54, 10),
        DlgEditText(D::IDC_SERVERPORT, 72, 59, 50, 12, ES_NUMBER),
        DlgLText("访问密钥：", IDC_STATIC, 15, 78, 54, 10),
        DlgEditText(D::IDC_ACCESSKEY, 72, 76, 152, 12, ES_AUTOHSCROLL | ES_PASSWORD),
        DlgPushButton("读取连接文件(&L)...", D::IDC_READLOK, 72, 93, 76, 14),
        DlgPushButton("测试服务器设置", D::IDC_TEST, 152, 93, 72, 14),
        DlgGroupBox("代理服务设置", IDC_STATIC, 7, 116, 226, 78),
        DlgAutoRadio("不使用代理服务器", D::IDC_RADIO_NONE, 15, 130, 150, 10, WS_GROUP | WS_TABSTOP),
        DlgAutoRadio("使用浏览器代理服务器设置", D::IDC_RADIO_BROWSER, 15, 144, 150, 10),
        DlgAutoRadio("使用以下代理服务", D::IDC_RADIO_PROXY, 15, 158, 150, 10),
        DlgLText("地址：", IDC_STATIC, 27, 176, 24, 10, WS_GROUP),
        DlgEditText(D::IDC_PROXYADDR, 52, 174, 100, 12),
        DlgLText("端口：", IDC_STATIC, 160, 176, 24, 10),
        DlgEditText(D::IDC_PROXYPORT, 184, 174, 40, 12, ES_NUMBER),
        DlgDefPushButton("确定", IDOK, 54, 201, 54, 14),
        DlgPushButton("取消", IDCANCEL, 116, 201, 54, 14),
        DlgPushButton("帮助", IDHELP, 178, 201, 54, 14),
    };
    mx::ui::AddDialogTemplate(nullptr, t);
    // The program's icon: a small network of three nodes.
    mx::ui::AddBitmapPainter(nullptr, IDI_MAINFRAME, 32, 32, [](CDC& dc, int, int) {
        dc.FillSolidRect(0, 0, 32, 32, RGB(155, 185, 211));
        CPen pen(PS_SOLID, 2, RGB(30, 60, 110));
        CPen* old = dc.SelectObject(&pen);
        dc.MoveTo(8, 24);
        dc.LineTo(16, 8);
        dc.LineTo(24, 24);
        dc.LineTo(8, 24);
        dc.SelectObject(old);
        for (POINT p : {POINT{16, 8}, POINT{8, 24}, POINT{24, 24}})
            dc.FillSolidRect(p.x - 4, p.y - 4, 8, 8, RGB(200, 40, 40));
    });
}

bool MxSetIpCommandLine(const char* lpszArgs)
{
    const std::string args = lpszArgs ? lpszArgs : "";
    const size_t dash = mx::FindChar(args, '-');
    if (dash == std::string::npos)
        return false;
    const size_t space = mx::FindChar(std::string_view(args).substr(dash + 1), ' ');
    const std::string name = args.substr(dash + 1, space == std::string::npos ? std::string::npos : space);
    const std::string entry = space == std::string::npos ? std::string() : args.substr(dash + 1 + space + 1);
    if (name.empty() || entry.empty())
        return true;
    HKEY key = nullptr;
    bool ok = RegCreateKeyEx(HKEY_LOCAL_MACHINE, MXNET_PRODUCT_KEY, 0, nullptr, 0, KEY_ALL_ACCESS, nullptr, &key,
                             nullptr) == ERROR_SUCCESS;
    if (ok) {
        ok = RegSetValueEx(key, name.c_str(), 0, REG_SZ, reinterpret_cast<const BYTE*>(entry.data()),
                           static_cast<DWORD>(entry.size())) == ERROR_SUCCESS;
        RegCloseKey(key);
    }
    if (!ok)
        Inform("注册表添加网络设置不成功！");
    return true;
}

CMxSetIpDlg::CMxSetIpDlg(CWnd* pParent) : CDialog(IDD, pParent) {}

// The key is a secret: it does not outlive the dialog in memory.
CMxSetIpDlg::~CMxSetIpDlg()
{
    if (!m_strAccessKey.IsEmpty()) {
        std::memset(m_strAccessKey.GetBuffer(), 0, static_cast<size_t>(m_strAccessKey.GetLength()));
        m_strAccessKey.ReleaseBuffer(0);
    }
}

BEGIN_MESSAGE_MAP(CMxSetIpDlg, CDialog)
ON_CBN_SELCHANGE(IDC_PRODUCT, OnSelchangeProduct)
ON_BN_CLICKED(IDC_TEST, OnTest)
ON_BN_CLICKED(IDC_READLOK, OnReadConnectionFile)
ON_BN_CLICKED(IDC_RADIO_NONE, OnRadio)
ON_BN_CLICKED(IDC_RADIO_BROWSER, OnRadio)
ON_BN_CLICKED(IDC_RADIO_PROXY, OnRadio)
END_MESSAGE_MAP()

void CMxSetIpDlg::DoDataExchange(CDataExchange* pDX)
{
    DDX_CBIndex(pDX, IDC_PRODUCT, m_nProduct);
    DDX_Text(pDX, IDC_SERVERADDR, m_strServer);
    DDV_MaxChars(pDX, m_strServer, kMaxHost);
    DDX_Text(pDX, IDC_SERVERPORT, m_nServerPort);
    DDV_MinMaxInt(pDX, m_nServerPort, 0, kMaxPort);
    DDX_Text(pDX, IDC_ACCESSKEY, m_strAccessKey);
    DDV_MaxChars(pDX, m_strAccessKey, kMaxHost);
    DDX_Radio(pDX, IDC_RADIO_NONE, m_nProxyChoice);
    DDX_Text(pDX, IDC_PROXYADDR, m_strProxy);
    DDV_MaxChars(pDX, m_strProxy, kMaxHost);
    DDX_Text(pDX, IDC_PROXYPORT, m_nProxyPort);
    DDV_MinMaxInt(pDX, m_nProxyPort, 0, kMaxPort);
}

// Lists the products in the order of the list key; the one named by
// "Set_Key_Ip" (letter case counts) is selected and the choice locked.
BOOL CMxSetIpDlg::OnInitDialog()
{
    CDialog::OnInitDialog();
    if (HBITMAP icon = mx::ui::LoadBitmapResource(IDI_MAINFRAME)) {
        SetIcon(reinterpret_cast<HICON>(icon), TRUE);
        SetIcon(reinterpret_cast<HICON>(icon), FALSE);
    }
    char wanted[100] = {};
    if (GetEnvironmentVariable("Set_Key_Ip", wanted, sizeof wanted) >= sizeof wanted)
        wanted[0] = 0;
    HWND combo = ::GetDlgItem(m_hWnd, IDC_PRODUCT);
    int found = -1;
    HKEY list = nullptr;
    if (RegCreateKeyEx(HKEY_LOCAL_MACHINE, MXNET_PRODUCT_KEY, 0, nullptr, 0, KEY_ALL_ACCESS, nullptr, &list, nullptr) ==
        ERROR_SUCCESS) {
        for (DWORD i = 0;; ++i) {
            char name[261] = {};
            char data[1009] = {};
            DWORD nameLen = sizeof name - 1, dataLen = sizeof data - 1, type = 0;
            if (RegEnumValue(list, i, name, &nameLen, nullptr, &type, reinterpret_cast<BYTE*>(data), &dataLen) !=
                ERROR_SUCCESS)
                break;
            std::string display(data, strnlen(data, dataLen));
            const size_t comma = mx::FindChar(display, ',');
            if (comma != std::string::npos)
                display.resize(comma);
            if (found < 0 && wanted[0] && std::strcmp(name, wanted) == 0) {
                found = static_cast<int>(i);
                ::EnableWindow(combo, FALSE);
            }
            ::SendMessage(combo, CB_ADDSTRING, 0, reinterpret_cast<LPARAM>(display.c_str()));
        }
        RegCloseKey(list);
    }
    m_nProduct = found >= 0 ? found : 0;
    UpdateData(FALSE);
    LoadProduct();
    return TRUE;
}

void CMxSetIpDlg::OnSelchangeProduct() { LoadProduct(); }

// Shows the saved settings of the selected product; a product with none
// shows an empty address, port 0, proxy port 80 and the browser's proxy.
void CMxSetIpDlg::LoadProduct()
{
    m_nProduct = static_cast<int>(::SendDlgItemMessage(m_hWnd, IDC_PRODUCT, CB_GETCURSEL, 0, 0));
    m_strServer = GetRegKey(GetServerFromReg(m_nProduct, MXNET_DBSERVER).GetString());
    m_nServerPort = std::atoi(GetServerFromReg(m_nProduct, MXNET_DBPORT).GetString());
    m_strAccessKey = GetRegKey(GetServerFromReg(m_nProduct, MXNET_ACCESSKEY).GetString());
    m_strProxy = GetRegKey(GetServerFromReg(m_nProduct, MXNET_PROXYSERVER).GetString());
    m_nProxyPort = std::atoi(GetServerFromReg(m_nProduct, MXNET_PROXYPORT).GetString());
    if (m_nProxyPort == 0)
        m_nProxyPort = 80;
    m_nProxyAccess = std::atoi(GetRegKey(GetServerFromReg(m_nProduct, MXNET_PROXYACCESS).GetString()).GetString());
    for (int i = 0; i < static_cast<int>(std::size(kProxyChoices)); ++i)
        if (kProxyChoices[i].access == m_nProxyAccess)
            m_nProxyChoice = i;
    UpdateData(FALSE);
    ApplyRadio();
}

void CMxSetIpDlg::OnRadio()
{
    for (int i = 0; i < static_cast<int>(std::size(kProxyChoices)); ++i)
        if (::IsDlgButtonChecked(m_hWnd, kProxyChoices[i].radio) == BST_CHECKED)
            m_nProxyChoice = i;
    ApplyRadio();
}

void CMxSetIpDlg::ApplyRadio()
{
    const BOOL address = m_nProxyChoice == kChoiceWithAddress;
    ::EnableWindow(::GetDlgItem(m_hWnd, IDC_PROXYADDR), address);
    ::EnableWindow(::GetDlgItem(m_hWnd, IDC_PROXYPORT), address);
    if (m_nProxyChoice >= 0 && m_nProxyChoice < static_cast<int>(std::size(kProxyChoices)))
        m_nProxyAccess = kProxyChoices[m_nProxyChoice].access;
}

bool CMxSetIpDlg::ReadAndCheck()
{
    if (!UpdateData(TRUE))
        return false;
    ApplyRadio();
    if (m_strServer.IsEmpty()) {
        Inform("请输入数据服务器的IP地址！");
        GotoDlgCtrl(GetDlgItem(IDC_SERVERADDR));
        return false;
    }
    if (m_nProxyChoice == kChoiceWithAddress && m_strProxy.IsEmpty()) {
        Inform("请输入代理服务器的IP地址！");
        GotoDlgCtrl(GetDlgItem(IDC_PROXYADDR));
        return false;
    }
    return true;
}

// Saves the settings of the selected product; with no product listed there
// is nothing to save into. The results of the writes are not looked at.
void CMxSetIpDlg::OnOK()
{
    if (!ReadAndCheck())
        return;
    SetServerToReg(m_nProduct, Encoded(m_strServer).GetString(), MXNET_DBSERVER);
    SetServerToReg(m_nProduct, Decimal(m_nServerPort).GetString(), MXNET_DBPORT);
    SetServerToReg(m_nProduct, Encoded(m_strProxy).GetString(), MXNET_PROXYSERVER);
    SetServerToReg(m_nProduct, Decimal(m_nProxyPort).GetString(), MXNET_PROXYPORT);
    SetServerToReg(m_nProduct, Encoded(Decimal(m_nProxyAccess)).GetString(), MXNET_PROXYACCESS);
    SetServerToReg(m_nProduct, Encoded(m_strAccessKey).GetString(), MXNET_ACCESSKEY);
    EndDialog(IDOK);
}

// Opens "Testwww" through the gateway with the fields as they stand. Only
// the transport failure counts as failure: an unknown database still means
// the gateway answered. A refused key fails in the transport (the gateway
// answers 403), so it shows the failure too, with that cause. Nothing is
// saved.
void CMxSetIpDlg::OnTest()
{
    if (!ReadAndCheck())
        return;
    // The URL and proxy text as the database layers make them from saved
    // settings: without a proxy address no ":port" alone goes to the proxy.
    MxNetServerInfo info;
    info.server = m_strServer;
    info.port = m_nServerPort;
    info.proxyServer = m_strProxy;
    info.proxyPort = m_nProxyPort;
    info.proxyAccess = m_nProxyAccess;
    CSQLDB db;
    db.SetUrl(info.Url().GetString());
    db.SetProxyInfo(info.ProxyText().GetString());
    db.SetAccessKey(m_strAccessKey.GetString());
    db.SetRetryConnectFunc(reinterpret_cast<void*>(&RefuseRetry));
    const int result = db.Open("Testwww", "", "", "");
    if (result == kTransportFailed)
        return;
    Inform("数据服务器连接成功！");
    if (result == 0)
        db.Close();
}

// The client connection file the server's installation wrote (MxErpSvr.lok,
// handed to the workstations): its address, with the gateway's port 8480
// when it names none, and its access key go into the fields; 确定 saves
// them. A file that cannot be read changes nothing.
void CMxSetIpDlg::OnReadConnectionFile()
{
    CFileDialog open(TRUE, "lok", "MxErpSvr", OFN_HIDEREADONLY | OFN_FILEMUSTEXIST, "密钥文件(*.lok)|*.lok||", this);
    open.m_ofn.lpstrTitle = "请选择服务器的客户端连接文件";
    if (open.DoModal() != IDOK)
        return;
    MxClientFile file;
    if (ReadClientFile(open.GetPathName().GetString(), file) != 0) {
        Inform("该文件不是有效的客户端连接文件！");
        return;
    }
    if (!UpdateData(TRUE))
        return;
    m_strServer = file.address;
    m_nServerPort = kGatewayPort;
    const int colon = file.address.ReverseFind(':');
    if (colon > 0) {
        const int port = std::atoi(file.address.GetString() + colon + 1);
        if (port > 0 && port <= kMaxPort) {
            m_strServer = file.address.Left(colon);
            m_nServerPort = port;
        }
    }
    m_strAccessKey = file.accessKey;
    std::memset(file.accessKey.GetBuffer(), 0, static_cast<size_t>(file.accessKey.GetLength()));
    file.accessKey.ReleaseBuffer(0);
    UpdateData(FALSE);
}

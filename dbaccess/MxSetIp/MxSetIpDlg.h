// The server-address tool's dialog: for one networked product it edits where
// the gateway is (address, port, access key) and which proxy to use, and
// tests the connection; "读取连接文件(&L)..." fills address, port and key
// from the server's client connection file (.lok), as a workstation gets
// its key; and the installers' command-line form that adds a product to the
// product list.
#pragma once

#include "CString.h"
#include "Dialog.h"

class CMxSetIpDlg : public CDialog
{
public:
    enum { IDD = 1312 };
    enum : int {
        IDC_RADIO_BROWSER = 1000,
        IDC_RADIO_NONE = 1001,
        IDC_RADIO_PROXY = 1002,
        IDC_PROXYPORT = 1003,
        IDC_TEST = 1004,
        IDC_PRODUCT = 1005,
        IDC_PROXYADDR = 1006,
        IDC_SERVERADDR = 1007,
        IDC_SERVERPORT = 1008,
        IDC_ACCESSKEY = 1009,
        IDC_READLOK = 1010,
    };
    // Host names and keys up to 255 bytes, ports 0 to 65535.
    static constexpr int kMaxHost = 255;
    static constexpr int kMaxPort = 65535;

    explicit CMxSetIpDlg(CWnd* pParent = nullptr);
    ~CMxSetIpDlg() override;

    CString m_strServer;
    int m_nServerPort = 80;
    CString m_strAccessKey;
    CString m_strProxy;
    int m_nProxyPort = 80;
    int m_nProxyChoice = 0;  // radios 1001, 1000, 1002 in this order
    int m_nProxyAccess = 1;
    int m_nProduct = -1;

protected:
    void DoDataExchange(CDataExchange* pDX) override;
    BOOL OnInitDialog() override;
    void OnOK() override;
    void OnSelchangeProduct();
    void OnTest();
    void OnReadConnectionFile();
    void OnRadio();
    DECLARE_MESSAGE_MAP()

private:
    void LoadProduct();
    void ApplyRadio();
    // Reads the fields and checks them as OK and the test do; false (with
    // the message shown and the focus moved) when the dialog must stay.
    bool ReadAndCheck();
};

// Registers the tool's dialog template and icon with the program.
void MxSetIpRegisterResources();

// The command-line form, on the arguments after the program name: when they
// hold a '-', the text after the first '-' up to the next space names a
// product and the rest after that space is its product-list entry, written
// under MXNET_PRODUCT_KEY when both are non-empty ("注册表添加网络设置不成功！"
// when that fails). Answers true when the form was present: the program then
// ends without its dialog.
bool MxSetIpCommandLine(const char* lpszArgs);

// CMqCwCertificDlg, the voucher module's navigator (凭证管理): a picture
// launcher whose nine images run the voucher windows, each after its right
// check and, for all but the summary phrases, after the check that voucher
// categories exist. The shell's voucher command runs it through the exported
// entry MxRunCertificNavigator.
#pragma once

#include "MxExport.h"
#include "NavigatorDlg.h"

class MX_API CMqCwCertificDlg : public CNavigatorDlg
{
public:
    enum { IDD = 1170 };
    // The commands of the nine images.
    enum : UINT {
        ID_MAKEODD = 10000,
        ID_EXAMIN = 10001,
        ID_INQUIRY = 10002,
        ID_EXIT = 10003,
        ID_RECORD = 10004,
        ID_GATHER = 10005,
        ID_PRINT = 10006,
        ID_CERTIFIC = 10007,
        ID_CONDENSE = 10008,
    };
    // The help context of the navigator (F1).
    static constexpr DWORD kHelpContext = 0x30493;
    // The base module's background picture.
    static constexpr UINT kBackground = 1313;

    explicit CMqCwCertificDlg(CWnd* pParent = nullptr);
    ~CMqCwCertificDlg() override;

    // Places the nine command images.
    void InitCertificWnd();

    void OnMxCertificMakeOdd();
    void OnMxCertificExamin();
    void OnMxCertificInquiry();
    void OnMxCertificExit();
    void OnMxCertificRecord();
    void OnMxCertificGather();
    void OnMxCertificPrint();
    void OnMxCertificCertific();
    void OnMxCertificCondense();

    // The background picture of the base module is CNavigatorDlg's
    // m_hBackground, kept for the window's life.
};

// The shell's entry for the voucher module: the navigator constructed on the
// stack with no parent and run modally; answers its result.
MX_EXTERN_C INT_PTR MxRunCertificNavigator();

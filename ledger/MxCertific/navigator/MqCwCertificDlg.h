// CMqCwCertificDlg, the voucher module's navigator (凭证管理): a picture
// launcher whose nine images run the voucher windows, each after its right
// check and, for all but the summary phrases, after the check that voucher
// categories exist. The shell's voucher command runs it through the exported
// entry MxRunCertificNavigator.
#pragma once

#include "ImgDlg.h"
#include "MxExport.h"
#include "Process.h"

class MX_API CMqCwCertificDlg : public CImgDlg, public CProcess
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

    HBRUSH OnCtlColor(CDC* pDC, CWnd* pWnd, UINT nCtlColor);
    void OnMouseMove(UINT nFlags, CPoint point);
    void OnLButtonDown(UINT nFlags, CPoint point);
    void OnLButtonUp(UINT nFlags, CPoint point);
    BOOL OnHelpInfo(HELPINFO* pHelpInfo);

    // The background picture of the base module, kept for the window's life.
    HBITMAP m_hBackground = nullptr;

protected:
    BOOL PreTranslateMessage(MSG* pMsg) override;
    void DoDataExchange(CDataExchange* pDX) override;
    LRESULT WindowProc(UINT message, WPARAM wParam, LPARAM lParam) override;
    void PostNcDestroy() override;
    BOOL OnInitDialog() override;
    void OnOK() override;
    void OnCancel() override;
    DECLARE_MESSAGE_MAP()

private:
    // The common steps of a command row: right, database, categories, run.
    void RunCommand(UINT nCommand);
};

// The shell's entry for the voucher module: the navigator constructed on the
// stack with no parent and run modally; answers its result.
MX_EXTERN_C INT_PTR MxRunCertificNavigator();

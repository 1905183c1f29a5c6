// The table size, insert count and table style dialogs of the report window.
#pragma once

#include "Controls.h"
#include "Dialog.h"

class CTableSizeDlg : public CDialog
{
public:
    enum { IDD = 144 };
    CTableSizeDlg() : CDialog(static_cast<UINT>(IDD)) {}
    LONG m_nRows = 1;  // 1 to 32767
    LONG m_nCols = 1;  // 1 to 256

protected:
    BOOL OnInitDialog() override;
    void DoDataExchange(CDataExchange* pDX) override;
};

class CInsertCountDlg : public CDialog
{
public:
    enum { IDD = 393 };
    CInsertCountDlg() : CDialog(static_cast<UINT>(IDD)) {}
    CString m_strLabel;
    LONG m_nCount = 1;
    int m_nMax = 100;  // lowered to 32767 when above

protected:
    BOOL OnInitDialog() override;
    void DoDataExchange(CDataExchange* pDX) override;
};

// The styles of the apply-format command with their preview pictures.
class CTableStyleDlg : public CDialog
{
public:
    enum { IDD = 160 };
    CTableStyleDlg() : CDialog(static_cast<UINT>(IDD)) {}
    int m_nStyle = -1;
    // The names in list order and the picture of each.
    static const char* StyleName(int nStyle);
    static UINT StylePicture(int nStyle);
    static constexpr int kStyles = 11;

protected:
    BOOL OnInitDialog() override;
    void DoDataExchange(CDataExchange* pDX) override;
    void OnSelChange();
    void ShowPicture();
    CStatic m_preview;
    HBITMAP m_hPicture = nullptr;
    void OnDestroy();
    DECLARE_MESSAGE_MAP()
};

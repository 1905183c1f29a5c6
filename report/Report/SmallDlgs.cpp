// The table size, insert count and table style dialogs.
#include "SmallDlgs.h"

#include <algorithm>

#include "DC.h"
#include "UiResource.h"

// Prepares the controls of three dialogs and moves their values to and from public members through
// DoDataExchange, so a caller reads the result from those members. In the style dialog a click in
// the list goes through UpdateData into m_nStyle, and that index picks both name and picture from
// kStyleRows. The dialog owns the bitmap it shows and frees it on a change and on destruction.
BOOL CTableSizeDlg::OnInitDialog()
{
    CDialog::OnInitDialog();
    auto spin = [&](int id, int buddy, int upper) {
        if (auto* s = static_cast<CSpinButtonCtrl*>(GetDlgItem(id))) {
            s->SendMessage(UDM_SETBUDDY, reinterpret_cast<WPARAM>(GetDlgItem(buddy)->m_hWnd));
            s->SendMessage(UDM_SETRANGE32, 1, upper);
        }
    };
    // The same limits as in DoDataExchange; change both together.
    spin(1057, 1000, 32767);
    spin(1056, 1004, 256);
    return TRUE;
}

void CTableSizeDlg::DoDataExchange(CDataExchange* pDX)
{
    CDialog::DoDataExchange(pDX);
    DDX_Text(pDX, 1004, m_nCols);
    DDV_MinMaxLong(pDX, m_nCols, 1, 256);
    DDX_Text(pDX, 1000, m_nRows);
    DDV_MinMaxLong(pDX, m_nRows, 1, 32767);
}

BOOL CInsertCountDlg::OnInitDialog()
{
    CDialog::OnInitDialog();
    m_nMax = std::min(m_nMax, 32767);
    SendDlgItemMessage(1057, UDM_SETBUDDY, reinterpret_cast<WPARAM>(GetDlgItem(1000)->m_hWnd));
    // The upper end stays at 1 or more: m_nMax 40000 gives 1 to 32767, m_nMax 0 gives 1 to 1.
    SendDlgItemMessage(1057, UDM_SETRANGE32, 1, std::max(1, m_nMax));
    SendDlgItemMessage(1057, UDM_SETPOS32, 0, 1);
    // The caption: the label's first three characters (six bytes).
    SetWindowText(m_strLabel.Left(6));
    return TRUE;
}

void CInsertCountDlg::DoDataExchange(CDataExchange* pDX)
{
    CDialog::DoDataExchange(pDX);
    DDX_Text(pDX, 1069, m_strLabel);
    DDX_Text(pDX, 1000, m_nCount);
}

namespace {
// The position of a row is the style number, and there must be kStyles rows. The picture numbers
// do not follow that order (251, 250, 252), so they are looked up.
const struct
{
    const char* name;
    UINT picture;
} kStyleRows[] = {
    {"双向汇总(黑白)", 251},
    {"双向汇总(彩色)", 250},
    {"单向汇总(横向黑白)", 252},
    {"单向汇总(横向彩色)", 253},
    {"单向汇总(纵向黑白)", 254},
    {"单向汇总(纵向彩色)", 261},
    {"边框式", 256},
    {"开放式", 257},
    {"标准式", 258},
    {"可变式(黑白)", 259},
    {"可变式(彩色)", 260},
};
}  // namespace

const char* CTableStyleDlg::StyleName(int nStyle) { return nStyle >= 0 && nStyle < kStyles ? kStyleRows[nStyle].name : ""; }
UINT CTableStyleDlg::StylePicture(int nStyle) { return nStyle >= 0 && nStyle < kStyles ? kStyleRows[nStyle].picture : 0; }

BEGIN_MESSAGE_MAP(CTableStyleDlg, CDialog)
ON_LBN_SELCHANGE(1002, OnSelChange)
ON_WM_DESTROY()
END_MESSAGE_MAP()

void CTableStyleDlg::DoDataExchange(CDataExchange* pDX)
{
    CDialog::DoDataExchange(pDX);
    DDX_Control(pDX, 1052, m_preview);
    DDX_LBIndex(pDX, 1002, m_nStyle);
}

BOOL CTableStyleDlg::OnInitDialog()
{
    CDialog::OnInitDialog();
    for (int i = 0; i < kStyles; ++i)
        SendDlgItemMessage(1002, LB_ADDSTRING, 0, reinterpret_cast<LPARAM>(StyleName(i)));
    m_nStyle = 0;
    // Setting the list's selection from code sends no LBN_SELCHANGE, hence the direct ShowPicture
    // call.
    UpdateData(FALSE);
    ShowPicture();
    return TRUE;
}

void CTableStyleDlg::OnSelChange()
{
    UpdateData(TRUE);
    if (m_nStyle >= 0)
        ShowPicture();
}

void CTableStyleDlg::ShowPicture()
{
    HBITMAP next = mx::ui::LoadBitmapResource(StylePicture(m_nStyle));
    // The control gets the new bitmap before the old one is deleted, so it does not hold a dead
    // handle.
    m_preview.SetBitmap(next);
    if (m_hPicture)
        ::DeleteObject(m_hPicture);
    m_hPicture = next;
}

void CTableStyleDlg::OnDestroy()
{
    if (m_hPicture)
        ::DeleteObject(m_hPicture);
    m_hPicture = nullptr;
    CDialog::OnDestroy();
}

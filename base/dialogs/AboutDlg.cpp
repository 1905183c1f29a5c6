// The about box: the product title as caption and the module's pictures in
// their statics, each static taking its picture's size.
#include "AboutDlg.h"

#include "DialogResourcesInt.h"
#include "MxbaseRes.h"
#include "UiResource.h"

namespace {
// Each id is used twice in OnInitDialog, once for the bitmap resource and once for the static that
// shows it, so a picture and its static must share one number.
const UINT kPictures[] = {IDB_ABOUT_BANNER, IDB_ABOUT_BAND, IDB_ABOUT_LOGO, IDB_ABOUT_TITLE, IDR_MAINFRAME};
}

CAboutDlg::CAboutDlg(CWnd* pParent) : CMxQueryDialog(IDD_ABOUTBOX, pParent) { mxbase::EnsureDialogResources(); }

CAboutDlg::~CAboutDlg()
{
    // The window goes before the bitmaps, so no static still shows a handle when it is deleted.
    if (m_hWnd)
        DestroyWindow();
    for (HBITMAP h : m_bitmaps)
        ::DeleteObject(h);
}

BOOL CAboutDlg::OnInitDialog()
{
    CMxQueryDialog::OnInitDialog();
    const HINSTANCE module = mxbase::EnsureDialogResources();
    for (UINT id : kPictures) {
        CWnd* pStatic = GetDlgItem(static_cast<int>(id));
        HBITMAP hBitmap = mx::ui::LoadBitmapResource(module, id);
        if (!hBitmap)
            continue;
        // Without a static nothing would show the picture, so it is freed here and never enters
        // m_bitmaps.
        if (!pStatic) {
            ::DeleteObject(hBitmap);
            continue;
        }
        m_bitmaps.push_back(hBitmap);
        pStatic->SendMessage(STM_SETIMAGE, IMAGE_BITMAP, reinterpret_cast<LPARAM>(hBitmap));
        BITMAP bm{};
        // SWP_NOMOVE makes the two zeros meaningless: the static keeps its top left corner and
        // takes only the size.
        if (::GetObject(hBitmap, sizeof bm, &bm))
            pStatic->SetWindowPos(nullptr, 0, 0, bm.bmWidth, bm.bmHeight, SWP_NOMOVE | SWP_NOZORDER | SWP_NOACTIVATE);
    }
    m_strCaption = "翎澈财务软件";
    SetWindowText(m_strCaption);
    UpdateData(FALSE);
    if (CWnd* pDefault = GetDlgItem(IDOK))
        pDefault->SetFocus();
    // FALSE because the focus was set by hand; TRUE would let the dialog manager move it to its
    // own default control.
    return FALSE;
}

// The about box: each picture static takes its picture, drawn by code.
#include "FormAboutDlg.h"

#include "DC.h"
#include "DesignResourcesInt.h"
#include "FormDesignRes.h"
#include "UiResource.h"

namespace {
// Shows the form control's about box. The constructor points the dialog at the library's own
// template, and OnInitDialog loads one bitmap per id, which is also the id of the static that
// shows it. The dialog owns the handles and frees them in its destructor.
const UINT kPictures[] = {IDB_MXFORM_ABOUT1, IDB_MXFORM_ABOUT2, IDB_MXFORM_ABOUT3, IDB_MXFORM_ABOUT4, IDI_MXFORM_ABOUT};
}

IMPLEMENT_DYNAMIC(CFormAboutDlg, CDialog)

CFormAboutDlg::CFormAboutDlg(CWnd* pParent) : CDialog(IDD_ABOUTBOX_MXFORM, pParent)
{
    m_lpDialogTemplate = mxform::DesignTemplate(IDD_ABOUTBOX_MXFORM);
}

CFormAboutDlg::~CFormAboutDlg()
{
    // The statics still refer to the bitmaps, so the window goes first and the handles after it.
    if (m_hWnd)
        DestroyWindow();
    for (HBITMAP h : m_bitmaps)
        ::DeleteObject(h);
}

BOOL CFormAboutDlg::OnInitDialog()
{
    CDialog::OnInitDialog();
    const HINSTANCE module = mxform::EnsureDesignResources();
    for (UINT id : kPictures) {
        CWnd* pStatic = GetDlgItem(static_cast<int>(id));
        HBITMAP hBitmap = pStatic ? mx::ui::LoadBitmapResource(module, id) : nullptr;
        // A missing static or picture just leaves its place empty.
        if (!hBitmap)
            continue;
        m_bitmaps.push_back(hBitmap);
        pStatic->SendMessage(STM_SETIMAGE, IMAGE_BITMAP, reinterpret_cast<LPARAM>(hBitmap));
    }
    return TRUE;
}

// The about dialog and MxErpAbout: the library's pictures in the template's
// picture controls, the kept bitmap in 1009, the edition title as caption.
#include "ErpAboutDlg.h"

#include <iterator>

#include "Controls.h"
#include "LoginResources.h"
#include "MxERPLogin.h"
#include "UiResource.h"

using namespace mxlogin;

// Shows a modal about box. The constructor only keeps the picture id; OnInitDialog loads the
// bitmaps and hands their handles to static controls, which exist only from then on.
CErpAboutDlg::CErpAboutDlg(UINT nBitmapId, CWnd* pParent) : CDialog(IDD, pParent), m_nBitmapId(nBitmapId) {}

BOOL CErpAboutDlg::OnInitDialog()
{
    CDialog::OnInitDialog();
    SetWindowText(MxGetVerName().GetString());
    const struct
    {
        int nCtl;
        UINT nBitmap;
    } pictures[] = {{IDC_ABOUT_BANNER, IDB_ABOUT_BANNER},
                    {IDC_ABOUT_ICON, IDI_ERP},
                    {IDC_ABOUT_LEFT, IDB_ABOUT_SIDE},
                    {IDC_ABOUT_RIGHT, IDB_ABOUT_SMALL}};
    // A picture that fails to load just leaves its control unset, and the dialog still opens. The
    // CBitmap members keep ownership of the handles, so they must outlive the controls' use of
    // them.
    for (size_t i = 0; i < std::size(pictures); ++i)
        if (m_others[i].Attach(mx::ui::LoadBitmapResource(pictures[i].nBitmap)))
            static_cast<CStatic*>(GetDlgItem(pictures[i].nCtl))
                ->SetBitmap(static_cast<HBITMAP>(m_others[i].GetSafeHandle()));
    if (m_bitmap.LoadBitmap(m_nBitmapId))
        static_cast<CStatic*>(GetDlgItem(IDC_ABOUT_PICTURE))->SetBitmap(static_cast<HBITMAP>(m_bitmap.GetSafeHandle()));
    return TRUE;
}

void MxErpAbout()
{
    // Constructed before the dialog and destroyed after it, so it spans the whole of DoModal.
    CLoginResources resources;
    CErpAboutDlg dlg(IDB_ABOUT, nullptr);
    dlg.DoModal();
}

extern "C" void MxErpAboutA() { MxErpAbout(); }

// The skinned property sheet and page.
#include "MxPropertySheet.h"

// Dresses tabbed dialogs in the skin: the sheet gains a caption strip once its window exists,
// while each page restyles its buttons at initialisation and then answers colour and draw requests
// through the shared skin routines.
IMPLEMENT_DYNAMIC(CMxPropertySheet, CPropertySheet)
IMPLEMENT_DYNCREATE(CMxPropertyPage, CPropertyPage)

BEGIN_MESSAGE_MAP(CMxPropertySheet, CPropertySheet)
ON_WM_CREATE()
END_MESSAGE_MAP()

CMxPropertySheet::CMxPropertySheet(UINT nIDCaption, CWnd* pParent, UINT iSelectPage)
    : CPropertySheet(nIDCaption, pParent, iSelectPage)
{
}

CMxPropertySheet::CMxPropertySheet(const char* lpszCaption, CWnd* pParent, UINT iSelectPage)
    : CPropertySheet(lpszCaption, pParent, iSelectPage)
{
}

CMxPropertySheet::~CMxPropertySheet() { MxDropCaption(m_pTitleWnd); }

int CMxPropertySheet::OnCreate(LPCREATESTRUCT lpCreateStruct)
{
    if (CWnd::OnCreate(lpCreateStruct) == -1)
        return -1;
    // The strip becomes a child of this window, so it waits until base creation has succeeded.
    MxAttachCaption(m_pTitleWnd, MxCaptionKind::Sheet, this);
    return 0;
}

BEGIN_MESSAGE_MAP(CMxPropertyPage, CPropertyPage)
ON_WM_CTLCOLOR()
ON_WM_DRAWITEM()
END_MESSAGE_MAP()

CMxPropertyPage::CMxPropertyPage() : CPropertyPage(IDD_MXDEFAULT) {}

CMxPropertyPage::CMxPropertyPage(UINT nIDTemplate) : CPropertyPage(nIDTemplate) {}

void CMxPropertyPage::DoDataExchange(CDataExchange*) {}

BOOL CMxPropertyPage::OnInitDialog()
{
    CPropertyPage::OnInitDialog();
    // Buttons made owner-drawn here are the ones whose draw requests later reach OnDrawItem.
    MxChangeSiblingStyle();
    return TRUE;
}

HBRUSH CMxPropertyPage::OnCtlColor(CDC* pDC, CWnd* pWnd, UINT nCtlColor)
{
    HBRUSH hDefault = CPropertyPage::OnCtlColor(pDC, pWnd, nCtlColor);
    BOOL bDefault = FALSE;
    HBRUSH h = MxSkinCtlColor(MxSkinVariant::Page, pDC->GetSafeHdc(), pWnd ? pWnd->GetSafeHwnd() : m_hWnd, nCtlColor,
                              m_hWnd, &bDefault);
    // The flag is set for scroll bars and unknown control kinds, which have no skin brush on a
    // page; there the framework's answer stands.
    return bDefault ? hDefault : h;
}

void CMxPropertyPage::OnDrawItem(int nIDCtl, LPDRAWITEMSTRUCT lpDIS)
{
    if (lpDIS && lpDIS->CtlType == ODT_BUTTON)
        PaintOwnerDrawButton(lpDIS);
    CPropertyPage::OnDrawItem(nIDCtl, lpDIS);
}

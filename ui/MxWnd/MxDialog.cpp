// The skinned dialog bases: class registration of CMxDialog and the caption
// strip that the query, middle and result bases attach to their window.
#include "MxDialog.h"

#include <cassert>

const char* CMxDialog::m_lpszClassName = nullptr;

CMxDialog::CMxDialog(CWnd* pParent) : CMxDialog(IDD_MXDEFAULT, pParent) {}

CMxDialog::CMxDialog(UINT nIDTemplate, CWnd* pParent) : CDialog(nIDTemplate, pParent)
{
    if (!m_lpszClassName)
        m_lpszClassName = CMxKrnl::RegisterMxKnrlClass("#32770", "MxDialog");
}

CMxDialog::~CMxDialog()
{
    // The class is registered again by the next construction.
    if (m_lpszClassName && ::UnregisterClass(m_lpszClassName, nullptr))
        m_lpszClassName = nullptr;
}

void CMxDialog::DoDataExchange(CDataExchange*) {}

BEGIN_MESSAGE_MAP(CMxCaptionDialog, CDialog)
ON_WM_CREATE()
END_MESSAGE_MAP()

CMxCaptionDialog::CMxCaptionDialog(MxCaptionKind kind, UINT nIDTemplate, CWnd* pParent)
    : CDialog(nIDTemplate, pParent), m_kind(kind)
{
}

void MxAttachCaption(CMxCaptionWnd*& pTitle, MxCaptionKind kind, CWnd* pWnd)
{
    if (!pTitle)
        pTitle = CMxCaptionWnd::NewOfKind(kind);
    assert(pTitle->Kind() == kind);
    pTitle->Attach(pWnd);
}

void MxDropCaption(CMxCaptionWnd*& pTitle)
{
    if (!pTitle)
        return;
    if (::IsWindow(pTitle->m_hWnd))
        pTitle->SendMessage(WM_CLOSE);
    delete pTitle;
    pTitle = nullptr;
}

CMxCaptionDialog::~CMxCaptionDialog() { MxDropCaption(m_pTitleWnd); }

void CMxCaptionDialog::DoDataExchange(CDataExchange*) {}

int CMxCaptionDialog::OnCreate(LPCREATESTRUCT lpCreateStruct)
{
    if (CDialog::OnCreate(lpCreateStruct) == -1)
        return -1;
    MxAttachCaption(m_pTitleWnd, m_kind, this);
    return 0;
}

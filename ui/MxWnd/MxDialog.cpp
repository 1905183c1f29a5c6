// The skinned dialog bases: class registration of CMxDialog and the caption
// strip that the query, middle and result bases attach to their window.
#include "MxDialog.h"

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
    {
        switch (kind)
        {
        case MxCaptionKind::Query: pTitle = new CMxLTitleWnd; break;
        case MxCaptionKind::Middle: pTitle = new CMxMTitleWnd; break;
        case MxCaptionKind::Result: pTitle = new CMxRTitleWnd; break;
        case MxCaptionKind::Sheet: pTitle = new CMxSTitleWnd; break;
        case MxCaptionKind::Plain: pTitle = new CMxTitleWnd; break;
        }
    }
    // Each attach operation names its class; they all run the one attach.
    switch (kind)
    {
    case MxCaptionKind::Query: static_cast<CMxLTitleWnd*>(pTitle)->CreateMxLTitleWnd(pWnd); break;
    case MxCaptionKind::Middle: static_cast<CMxMTitleWnd*>(pTitle)->CreateMxMTitleWnd(pWnd); break;
    case MxCaptionKind::Result: static_cast<CMxRTitleWnd*>(pTitle)->CreateMxRTitleWnd(pWnd); break;
    case MxCaptionKind::Sheet: static_cast<CMxSTitleWnd*>(pTitle)->CreateMxSTitleWnd(pWnd); break;
    case MxCaptionKind::Plain: static_cast<CMxTitleWnd*>(pTitle)->CreateMxTitleWnd(pWnd); break;
    }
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
    if (m_kind == MxCaptionKind::Result)
        ShowWindow(SW_HIDE);
    MxAttachCaption(m_pTitleWnd, m_kind, this);
    return 0;
}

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

CMxCaptionDialog::~CMxCaptionDialog()
{
    if (m_pTitleWnd)
    {
        if (::IsWindow(m_pTitleWnd->m_hWnd))
            m_pTitleWnd->SendMessage(WM_CLOSE);
        delete m_pTitleWnd;
        m_pTitleWnd = nullptr;
    }
}

void CMxCaptionDialog::DoDataExchange(CDataExchange*) {}

int CMxCaptionDialog::OnCreate(LPCREATESTRUCT lpCreateStruct)
{
    if (CDialog::OnCreate(lpCreateStruct) == -1)
        return -1;
    if (m_kind == MxCaptionKind::Result)
        ShowWindow(SW_HIDE);
    if (!m_pTitleWnd)
    {
        switch (m_kind)
        {
        case MxCaptionKind::Query: m_pTitleWnd = new CMxLTitleWnd; break;
        case MxCaptionKind::Middle: m_pTitleWnd = new CMxMTitleWnd; break;
        case MxCaptionKind::Result: m_pTitleWnd = new CMxRTitleWnd; break;
        default: return 0;
        }
    }
    switch (m_kind)
    {
    case MxCaptionKind::Query: static_cast<CMxLTitleWnd*>(m_pTitleWnd)->CreateMxLTitleWnd(this); break;
    case MxCaptionKind::Middle: static_cast<CMxMTitleWnd*>(m_pTitleWnd)->CreateMxMTitleWnd(this); break;
    case MxCaptionKind::Result: static_cast<CMxRTitleWnd*>(m_pTitleWnd)->CreateMxRTitleWnd(this); break;
    default: break;
    }
    return 0;
}

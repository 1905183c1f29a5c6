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

CMxResultDialog::~CMxResultDialog()
{
    if (m_clearOwner)
        m_clearOwner();
}

BOOL CMxResultDialog::CreateSelfDeleting(UINT nIDTemplate, CWnd* pParent)
{
    m_bSelfDeleting = TRUE;
    if (Create(nIDTemplate, pParent))
        return TRUE;
    if (!GetSafeHwnd())
        m_bSelfDeleting = FALSE;
    return FALSE;
}

void CMxResultDialog::SetResultClose(const CMxResultClose& close)
{
    m_close = close;
    m_bHasClose = true;
}

void CMxResultDialog::OnMenuExit()
{
    const CMxResultClose* c = Close();
    if (!c) {
        OnCancel();  // without a close row, 退出 is the dialog's own Cancel
        return;
    }
    if (c->bTakeData)
        UpdateData(TRUE);
    if (c->bHide)
        ShowWindow(SW_HIDE);
    else if (m_bSelfDeleting)
        DestroyWindow();
    else
        EndDialog(c->nModalResult);
}

LRESULT CMxResultDialog::WindowProc(UINT message, WPARAM wParam, LPARAM lParam)
{
    // The close box closes as 退出 does.
    if (Close() && message == WM_SYSCOMMAND && (wParam & 0xFFF0) == SC_CLOSE) {
        OnMenuExit();
        return 0;
    }
    return CMxCaptionDialog::WindowProc(message, wParam, lParam);
}

// Runs after the window's last message; the object ends here only when it
// was created to delete itself.
void CMxResultDialog::PostNcDestroy()
{
    if (m_bSelfDeleting)
        delete this;
    else
        CMxCaptionDialog::PostNcDestroy();
}

void CMxResultDialog::OnOK()
{
    if (Close() && Close()->bStayOnEnter)
        UpdateData(TRUE);
    else
        CMxCaptionDialog::OnOK();
}

void CMxResultDialog::OnCancel()
{
    if (Close() && Close()->bStayOnEnter)
        UpdateData(FALSE);
    else
        CMxCaptionDialog::OnCancel();
}

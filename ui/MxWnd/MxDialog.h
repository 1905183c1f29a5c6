// The skinned dialog bases that application dialogs derive from: the plain
// CMxDialog and the three caption-owning bases, each of which attaches its
// caption strip at the first WM_CREATE of its window.
#pragma once

#include "Dialog.h"
#include "MxTitleWnd.h"

#define IDD_MXDEFAULT 102

// Creates the caption object of a kind on first use and attaches it to the
// window; the dialog bases and the sheet run it from their WM_CREATE.
MX_API void MxAttachCaption(CMxCaptionWnd*& pTitle, MxCaptionKind kind, CWnd* pWnd);
// Closes a strip that is still a window, then deletes the caption object.
MX_API void MxDropCaption(CMxCaptionWnd*& pTitle);

class MX_API CMxDialog : public CDialog
{
public:
    explicit CMxDialog(CWnd* pParent = nullptr);
    CMxDialog(UINT nIDTemplate, CWnd* pParent);
    ~CMxDialog() override;
    void DoDataExchange(CDataExchange* pDX) override;
    static const char* m_lpszClassName;
};

// What the three caption-owning bases share; the caption kind is the only
// difference between them.
class MX_API CMxCaptionDialog : public CDialog
{
public:
    ~CMxCaptionDialog() override;
    void DoDataExchange(CDataExchange* pDX) override;
    CMxCaptionWnd* GetCaptionWnd() const { return m_pTitleWnd; }
    // Default WM_CREATE processing, then the caption strip is attached
    // (created on the first call). A derived handler calls it first.
    int OnCreate(LPCREATESTRUCT lpCreateStruct);

protected:
    CMxCaptionDialog(MxCaptionKind kind, UINT nIDTemplate, CWnd* pParent);
    DECLARE_MESSAGE_MAP()

private:
    MxCaptionKind m_kind;
    CMxCaptionWnd* m_pTitleWnd = nullptr;
};

class MX_API CMxQueryDialog : public CMxCaptionDialog
{
public:
    explicit CMxQueryDialog(CWnd* pParent = nullptr) : CMxCaptionDialog(MxCaptionKind::Query, IDD_MXDEFAULT, pParent) {}
    CMxQueryDialog(UINT nIDTemplate, CWnd* pParent) : CMxCaptionDialog(MxCaptionKind::Query, nIDTemplate, pParent) {}
};

class MX_API CMxMiddleDialog : public CMxCaptionDialog
{
public:
    explicit CMxMiddleDialog(CWnd* pParent = nullptr) : CMxCaptionDialog(MxCaptionKind::Middle, IDD_MXDEFAULT, pParent) {}
    CMxMiddleDialog(UINT nIDTemplate, CWnd* pParent) : CMxCaptionDialog(MxCaptionKind::Middle, nIDTemplate, pParent) {}
};

// Result windows: hidden while created, then shown at (-1, -1) with the screen
// width and the screen height less 20 pixels.
class MX_API CMxResultDialog : public CMxCaptionDialog
{
public:
    explicit CMxResultDialog(CWnd* pParent = nullptr) : CMxCaptionDialog(MxCaptionKind::Result, IDD_MXDEFAULT, pParent) {}
    CMxResultDialog(UINT nIDTemplate, CWnd* pParent) : CMxCaptionDialog(MxCaptionKind::Result, nIDTemplate, pParent) {}
};

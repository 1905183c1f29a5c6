// The skinned dialog bases that application dialogs derive from: the plain
// CMxDialog and the three caption-owning bases, each of which attaches its
// caption strip at the first WM_CREATE of its window.
#pragma once

#include <functional>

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

// What differs in how result windows end: the shared close body of
// CMxResultDialog reads it (a window that sets none keeps the dialog's own
// close, Enter and Escape).
struct CMxResultClose
{
    bool bHide = false;           // 退出 and the close box only hide the window
    int nModalResult = IDCANCEL;  // what 退出 ends a modal run with
    bool bTakeData = false;       // 退出 takes the controls' data first
    bool bStayOnEnter = true;     // Enter and Escape exchange data only, never close
};

// Result windows: hidden while created, then shown at (-1, -1) with the screen
// width and the screen height less 20 pixels. Their close body is written
// here once: with a close row set, 退出 (OnMenuExit) and the close box hide
// the window, destroy it when it is modeless or end its modal run, as the
// row says; a window made with new and created through CreateSelfDeleting
// deletes itself after its last message; the owner's pointer named with
// ClearOnDestroy is cleared when the object goes, only while it names it.
class MX_API CMxResultDialog : public CMxCaptionDialog
{
public:
    explicit CMxResultDialog(CWnd* pParent = nullptr) : CMxCaptionDialog(MxCaptionKind::Result, IDD_MXDEFAULT, pParent) {}
    CMxResultDialog(UINT nIDTemplate, CWnd* pParent) : CMxCaptionDialog(MxCaptionKind::Result, nIDTemplate, pParent) {}
    ~CMxResultDialog() override;

    // Modeless creation of an object made with new: it deletes itself after
    // the last message of its window. FALSE when the window cannot be made
    // (the object then stays the caller's).
    BOOL CreateSelfDeleting(UINT nIDTemplate, CWnd* pParent);
    BOOL IsSelfDeleting() const { return m_bSelfDeleting; }

    // The owner's pointer to this window, cleared when the object goes
    // unless it names another window by then.
    template <class TWindow>
    void ClearOnDestroy(TWindow*& rPointer)
    {
        TWindow* pThis = static_cast<TWindow*>(this);
        m_clearOwner = [&rPointer, pThis] {
            if (rPointer == pThis)
                rPointer = nullptr;
        };
    }

    // 退出 and the close box: the window closes as its close row says.
    virtual void OnMenuExit();

protected:
    void SetResultClose(const CMxResultClose& close);
    LRESULT WindowProc(UINT message, WPARAM wParam, LPARAM lParam) override;
    void PostNcDestroy() override;
    void OnOK() override;
    void OnCancel() override;

private:
    const CMxResultClose* Close() const { return m_bHasClose ? &m_close : nullptr; }
    CMxResultClose m_close;
    bool m_bHasClose = false;
    BOOL m_bSelfDeleting = FALSE;
    std::function<void()> m_clearOwner;
};

// Drag and drop in the manner of OLE: data objects holding global-memory
// blocks by clipboard format, drop targets registered for a window, the
// drag loop, and shell file drops (DragAcceptFiles, WM_DROPFILES with an
// HDROP block read by DragQueryFile). Underneath it is Qt's drag and drop;
// private formats travel as the clipboard's MIME types, CF_TEXT as text.
// Tests play the user's part through the drag driver and DropOnWindow.
#pragma once

#include <functional>
#include <vector>

#include "CString.h"
#include "MxWinUser.h"
#include "OleAuto.h"

#define DROPEFFECT_NONE 0
#define DROPEFFECT_COPY 1
#define DROPEFFECT_MOVE 2
#define DROPEFFECT_LINK 4
#define DROPEFFECT_SCROLL 0x80000000

#define DRAGDROP_S_DROP static_cast<HRESULT>(0x00040100L)
#define DRAGDROP_S_CANCEL static_cast<HRESULT>(0x00040101L)
#define DRAGDROP_E_NOTREGISTERED static_cast<HRESULT>(0x80040100L)
#define DRAGDROP_E_ALREADYREGISTERED static_cast<HRESULT>(0x80040101L)
#define DV_E_FORMATETC static_cast<HRESULT>(0x80040064L)

#define TYMED_NULL 0
#define TYMED_HGLOBAL 1
#define DVASPECT_CONTENT 1

#define CF_HDROP 15
#define WM_DROPFILES 0x0233
#ifndef MK_LBUTTON
#define MK_LBUTTON 0x0001
#endif

using CLIPFORMAT = WORD;
using DROPEFFECT = DWORD;
using HDROP = HANDLE;

struct POINTL
{
    LONG x;
    LONG y;
};

struct FORMATETC
{
    CLIPFORMAT cfFormat;
    void* ptd;
    DWORD dwAspect;
    LONG lindex;
    DWORD tymed;
};

// A medium handed out by GetData: the receiver releases it with
// ReleaseStgMedium (a block it got is then freed).
struct STGMEDIUM
{
    DWORD tymed;
    HGLOBAL hGlobal;
    IUnknown* pUnkForRelease;
};
MX_API void ReleaseStgMedium(STGMEDIUM* pMedium);

MX_API extern const IID IID_IDataObject;
MX_API extern const IID IID_IDropTarget;

// Data of a drag: each format as a global-memory block.
struct IDataObject : IUnknown
{
    // A new block with a copy of the format's bytes (TYMED_HGLOBAL);
    // DV_E_FORMATETC when the object does not hold the format.
    virtual HRESULT GetData(FORMATETC* pFormat, STGMEDIUM* pMedium) = 0;
    virtual HRESULT QueryGetData(FORMATETC* pFormat) = 0;

protected:
    ~IDataObject() = default;
};

// A window's drop target. Points are screen coordinates; key states the
// MK_ bits; each call leaves the effect it offers in *pdwEffect.
struct IDropTarget : IUnknown
{
    virtual HRESULT DragEnter(IDataObject* pData, DWORD grfKeyState, POINTL pt, DWORD* pdwEffect) = 0;
    virtual HRESULT DragOver(DWORD grfKeyState, POINTL pt, DWORD* pdwEffect) = 0;
    virtual HRESULT DragLeave() = 0;
    virtual HRESULT Drop(IDataObject* pData, DWORD grfKeyState, POINTL pt, DWORD* pdwEffect) = 0;

protected:
    ~IDropTarget() = default;
};

// The target keeps one reference while registered; one target per window.
MX_API HRESULT RegisterDragDrop(HWND hWnd, IDropTarget* pTarget);
MX_API HRESULT RevokeDragDrop(HWND hWnd);
// Runs the drag loop until the data is dropped or the drag given up;
// *pdwEffect gets the effect of the drop (DROPEFFECT_NONE when cancelled).
// The drop source of OLE is the loop itself: Esc cancels, releasing the
// button drops.
MX_API HRESULT DoDragDrop(IDataObject* pData, DWORD dwOKEffects, DWORD* pdwEffect);

// Shell file drops: a window that accepts files receives WM_DROPFILES with
// an HDROP (a DROPFILES block: offset, point, flags, then the paths,
// each ending in a NUL, the list in two) that its handler frees with
// DragFinish.
MX_API void DragAcceptFiles(HWND hWnd, BOOL bAccept);
// iFile 0xFFFFFFFF: the number of files. Otherwise copies the path (cut to
// cch - 1 bytes, never inside a character) and answers its length without
// the NUL; a null buffer answers the length only; 0 for a bad index.
MX_API UINT DragQueryFile(HDROP hDrop, UINT iFile, LPSTR lpszFile, UINT cch);
// The drop point in the client coordinates of the window dropped on.
MX_API BOOL DragQueryPoint(HDROP hDrop, POINT* ppt);
MX_API void DragFinish(HDROP hDrop);

// A data object of the program's own: blocks cached by format (the object
// takes them), answered with copies.
class MX_API COleDataSource : public IDataObject
{
public:
    COleDataSource();
    COleDataSource(const COleDataSource&) = delete;
    COleDataSource& operator=(const COleDataSource&) = delete;

    HRESULT QueryInterface(REFIID riid, void** ppv) override;
    ULONG AddRef() override;
    ULONG Release() override;
    HRESULT GetData(FORMATETC* pFormat, STGMEDIUM* pMedium) override;
    HRESULT QueryGetData(FORMATETC* pFormat) override;

    // Takes the block (freed with the source or when the format is cached again).
    void CacheGlobalData(CLIPFORMAT cfFormat, HGLOBAL hGlobal);
    void CacheBytes(CLIPFORMAT cfFormat, const void* p, SIZE_T n);
    // CF_TEXT of a system text (with its NUL).
    void CacheText(const char* pszText);
    std::vector<CLIPFORMAT> GetFormats() const;
    // The bytes of a cached format; empty when it has none.
    std::vector<BYTE> GetBytes(CLIPFORMAT cfFormat) const;
    // Runs the drag loop with this data; the effect of the drop.
    DROPEFFECT DoDragDrop(DWORD dwEffects = DROPEFFECT_COPY | DROPEFFECT_MOVE);

protected:
    virtual ~COleDataSource();

private:
    ULONG m_refs = 1;
    std::vector<std::pair<CLIPFORMAT, std::vector<BYTE>>> m_data;
};

// The bytes of one format of any data object as global memory; empty when
// the object does not give it.
MX_API std::vector<BYTE> GetDataBytes(IDataObject* pData, CLIPFORMAT cfFormat);

namespace mx::ui::test {

// The drag loop of tests: a driver plays the user from the moment a drag
// starts, usually by calling DropOnWindow, and answers the effect. Set
// returns the previous driver; an empty driver puts Qt's loop back.
using DragDriver = std::function<DROPEFFECT(IDataObject* pData, DWORD dwOKEffects)>;
MX_API DragDriver SetDragDriver(DragDriver driver);

// Carries pData over the window to ptClient and, with bDrop, drops it
// there: DragEnter, DragOver, then Drop (or DragLeave) on the window's
// registered target, the key state as given. The effect the target left
// (DROPEFFECT_NONE when it has no target or refused over the point).
MX_API DROPEFFECT DropOnWindow(HWND hWnd, IDataObject* pData, DWORD grfKeyState, POINT ptClient, bool bDrop = true);
// Drops files from the shell on a window that accepts them: sends it
// WM_DROPFILES with a new HDROP. FALSE when the window accepts no files.
MX_API BOOL DropFilesOnWindow(HWND hWnd, const std::vector<CString>& paths, POINT ptClient);

}  // namespace mx::ui::test

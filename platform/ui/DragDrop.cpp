// Drag and drop over Qt's: registered drop targets and file-accepting
// windows get an event filter on their widget that turns Qt's drag events
// into the target's calls (or WM_DROPFILES for files), data objects over
// Qt's MIME data, and the drag loop as QDrag::exec unless a test driver
// plays it.
#include <QtCore/QMimeData>
#include <QtCore/QUrl>
#include <QtGui/QDrag>
#include <QtGui/QDragEnterEvent>
#include <QtGui/QDropEvent>
#include <QtWidgets/QApplication>

#include <algorithm>
#include <cstring>
#include <map>

#include "MxCodePage.h"
#include "MxDragDrop.h"
#include "MxGlobalMem.h"
#include "UiInt.h"

const IID IID_IDataObject = {0x0000010E, 0x0000, 0x0000, {0xC0, 0x00, 0x00, 0x00, 0x00, 0x00, 0x00, 0x46}};
const IID IID_IDropTarget = {0x00000122, 0x0000, 0x0000, {0xC0, 0x00, 0x00, 0x00, 0x00, 0x00, 0x00, 0x46}};

using namespace mx::ui;

namespace {

// What one window has registered. A site stays in the map while it has a target or accepts files,
// and Unwatch erases it once both are gone. The target pointer holds a reference taken in
// RegisterDragDrop and given back in RevokeDragDrop.
struct DropSite
{
    IDropTarget* target = nullptr;
    bool acceptFiles = false;
};

std::map<HWND, DropSite>& Sites()
{
    static auto* m = new std::map<HWND, DropSite>;
    return *m;
}

// An empty driver means real drags: DoDragDrop tests it and goes on to QDrag when nothing is set.
mx::ui::test::DragDriver& Driver()
{
    static auto* d = new mx::ui::test::DragDriver;
    return *d;
}

// Copies n bytes into a new movable block that the caller must free or hand on.
HGLOBAL BlockOf(const void* p, std::size_t n)
{
    // Empty data still asks for one byte, so a null result means that the allocation failed, which
    // the GetData methods report as E_OUTOFMEMORY.
    HGLOBAL h = GlobalAlloc(GMEM_MOVEABLE, n ? n : 1);
    if (!h)
        return nullptr;
    if (void* d = GlobalLock(h)) {
        if (n)
            std::memcpy(d, p, n);
        GlobalUnlock(h);
    }
    return h;
}

// Stores v low byte first whatever the machine's byte order; the buffer must already reach at + 4.
// For example -2 becomes FE FF FF FF.
void PutLong(std::vector<BYTE>& b, std::size_t at, LONG v)
{
    const auto u = static_cast<DWORD>(v);
    for (int i = 0; i < 4; ++i)
        b[at + i] = static_cast<BYTE>(u >> (8 * i));
}

LONG GetLong(const BYTE* p)
{
    // Bytes are widened to DWORD before shifting, so a top byte of 0x80 or more does not shift
    // into the sign of an int. 14 00 00 00 reads back as 20.
    return static_cast<LONG>(static_cast<DWORD>(p[0]) | (static_cast<DWORD>(p[1]) << 8) | (static_cast<DWORD>(p[2]) << 16) |
                             (static_cast<DWORD>(p[3]) << 24));
}

// A DROPFILES block: offset of the list (20), the point, fNC, fWide = 0,
// then the paths in the system code page.
HDROP MakeDrop(const std::vector<CString>& paths, POINT pt)
{
    // Starting from zeros leaves fNC at offset 12 and fWide at offset 16 unset, and ReadDrop
    // refuses a block whose fWide is not 0.
    std::vector<BYTE> b(20, 0);
    PutLong(b, 0, 20);
    PutLong(b, 4, pt.x);
    PutLong(b, 8, pt.y);
    for (const CString& p : paths) {
        b.insert(b.end(), p.GetString(), p.GetString() + p.GetLength());
        b.push_back(0);
    }
    // A second zero after the last path ends the list. With "/a" and "/bc" the block is 20 + 3 + 4
    // + 1 = 28 bytes.
    b.push_back(0);
    return BlockOf(b.data(), b.size());
}

// The paths of an HDROP, each checked against the block's end.
bool ReadDrop(HDROP h, std::vector<std::string>* paths, POINT* pt)
{
    const SIZE_T n = GlobalSize(h);
    const auto* p = static_cast<const BYTE*>(GlobalLock(h));
    if (!p)
        return false;
    // The header must fit before any of its fields are read.
    bool ok = n >= 20;
    if (ok) {
        const DWORD off = static_cast<DWORD>(GetLong(p));
        if (pt)
            *pt = POINT{GetLong(p + 4), GetLong(p + 8)};
        // The list may not begin inside the header or past the block, and wide-character lists are
        // refused. Casting the offset to DWORD makes a negative one huge, so it fails the same
        // test.
        ok = off >= 20 && off <= n && GetLong(p + 16) == 0;
        std::size_t at = ok ? off : n;
        // Walks path by path until an empty one. For "/a" and "/bc" the paths start at 20 and 23,
        // and the zero at 27 stops the loop.
        while (ok && at < n && p[at]) {
            std::size_t end = at;
            while (end < n && p[end])
                ++end;
            // A path that runs to the end of the block without its zero makes the whole read fail,
            // though earlier paths are already in the list; callers drop them on false.
            if (end == n) {
                ok = false;
                break;
            }
            if (paths)
                paths->emplace_back(reinterpret_cast<const char*>(p + at), end - at);
            at = end + 1;
        }
    }
    GlobalUnlock(h);
    return ok;
}

// Data of a Qt drag as a data object: CF_TEXT from the text, private
// formats from their MIME types, CF_HDROP from local file URLs.
class CMimeDataObject : public IDataObject
{
public:
    // The MIME data is borrowed from the Qt event, so this object must not use it once the event
    // is over; see Forget.
    explicit CMimeDataObject(const QMimeData* md) : m_md(md) {}
    HRESULT QueryInterface(REFIID riid, void** ppv) override
    {
        if (!ppv)
            return E_POINTER;
        if (IsEqualIID(riid, IID_IUnknown) || IsEqualIID(riid, IID_IDataObject)) {
            *ppv = static_cast<IDataObject*>(this);
            AddRef();
            return S_OK;
        }
        *ppv = nullptr;
        return E_NOINTERFACE;
    }
    ULONG AddRef() override { return ++m_refs; }
    ULONG Release() override { return --m_refs; }  // lives on the stack of the event
    // Passing no output buffer makes Bytes test for the format without converting the data. The
    // tymed of the request is not looked at here, only in GetData.
    HRESULT QueryGetData(FORMATETC* f) override { return f && Bytes(f->cfFormat, nullptr) ? S_OK : DV_E_FORMATETC; }
    HRESULT GetData(FORMATETC* f, STGMEDIUM* m) override
    {
        if (!f || !m)
            return E_POINTER;
        std::vector<BYTE> b;
        if (!(f->tymed & TYMED_HGLOBAL) || !Bytes(f->cfFormat, &b))
            return DV_E_FORMATETC;
        m->tymed = TYMED_HGLOBAL;
        m->hGlobal = BlockOf(b.data(), b.size());
        // With no pUnkForRelease the receiver owns the block, and ReleaseStgMedium frees it.
        m->pUnkForRelease = nullptr;
        return m->hGlobal ? S_OK : E_OUTOFMEMORY;
    }
    // Cuts the link to the event's MIME data. Later requests through a pointer that a target kept
    // find no format instead of reading freed data.
    void Forget() { m_md = nullptr; }

private:
    // Answers both "is it there" (out null) and "give it" (out set), so QueryGetData and GetData
    // agree on what is offered.
    bool Bytes(CLIPFORMAT cf, std::vector<BYTE>* out) const
    {
        if (!m_md)
            return false;
        if (cf == CF_TEXT) {
            if (!m_md->hasText())
                return false;
            if (out) {
                const std::string gb = FromQ(m_md->text());
                out->assign(gb.begin(), gb.end());
                // CF_TEXT data carries its closing zero as part of the bytes.
                out->push_back(0);
            }
            return true;
        }
        if (cf == CF_HDROP) {
            std::vector<CString> paths;
            // Web addresses and other non-local URLs are passed over; a drag made up of those
            // alone offers no CF_HDROP.
            for (const QUrl& u : m_md->urls())
                if (u.isLocalFile())
                    paths.emplace_back(FromQ(u.toLocalFile()).c_str());
            if (paths.empty())
                return false;
            if (out) {
                // The drop point is not known to the data object, so the block carries 0,0. It is
                // only a means to build the bytes and is freed once copied.
                HDROP h = MakeDrop(paths, POINT{0, 0});
                const auto* p = static_cast<const BYTE*>(GlobalLock(h));
                out->assign(p, p + GlobalSize(h));
                GlobalUnlock(h);
                GlobalFree(h);
            }
            return true;
        }
        const QString mime = ClipboardMimeOf(cf);
        if (mime.isEmpty() || !m_md->hasFormat(mime))
            return false;
        if (out) {
            const QByteArray b = m_md->data(mime);
            out->assign(b.begin(), b.end());
        }
        return true;
    }
    const QMimeData* m_md;
    ULONG m_refs = 1;
};

DWORD KeyStateOf(Qt::KeyboardModifiers mods, Qt::MouseButtons buttons)
{
    DWORD k = 0;
    if (mods & Qt::ControlModifier)
        k |= MK_CONTROL;
    if (mods & Qt::ShiftModifier)
        k |= MK_SHIFT;
    if (buttons & Qt::LeftButton)
        k |= MK_LBUTTON;
    return k;
}

// A target may leave several bits set, so the order decides: move before copy before link. An
// effect of COPY | MOVE that the target left untouched becomes a move.
Qt::DropAction ActionOf(DWORD effect)
{
    if (effect & DROPEFFECT_MOVE)
        return Qt::MoveAction;
    if (effect & DROPEFFECT_COPY)
        return Qt::CopyAction;
    if (effect & DROPEFFECT_LINK)
        return Qt::LinkAction;
    return Qt::IgnoreAction;
}

bool HasLocalFiles(const QMimeData* md)
{
    for (const QUrl& u : md->urls())
        if (u.isLocalFile())
            return true;
    return false;
}

// Sends WM_DROPFILES with the dropped local files.
void SendFileDrop(HWND h, const QMimeData* md, POINT ptClient)
{
    std::vector<CString> paths;
    for (const QUrl& u : md->urls())
        if (u.isLocalFile())
            paths.emplace_back(FromQ(u.toLocalFile()).c_str());
    // The window and its acceptFiles flag are checked again there, and the message's receiver gets
    // the block.
    mx::ui::test::DropFilesOnWindow(h, paths, ptClient);
}

// Turns Qt's drag events on a registered window into its target's calls.
class CDropFilter : public QObject
{
public:
    // One filter object serves all watched widgets. Returning true keeps the event from the widget
    // itself; false lets it through, as for other event types and for windows without a site.
    bool eventFilter(QObject* obj, QEvent* ev) override
    {
        const QEvent::Type t = ev->type();
        if (t != QEvent::DragEnter && t != QEvent::DragMove && t != QEvent::DragLeave && t != QEvent::Drop)
            return false;
        auto* w = qobject_cast<QWidget*>(obj);
        HWND h = w ? HandleOf(w) : nullptr;
        auto it = h ? Sites().find(h) : Sites().end();
        // Unwatch leaves the filter installed on the widget, so this lookup is what makes it do
        // nothing after the site is erased.
        if (it == Sites().end())
            return false;
        DropSite& site = it->second;
        // A leave event is not a QDropEvent, so it must be dealt with before the cast below.
        if (t == QEvent::DragLeave) {
            // The target hears DragLeave only if it had DragEnter from this window, not when files
            // were hovering over it.
            if (site.target && m_entered == h)
                site.target->DragLeave();
            m_entered = nullptr;
            return true;
        }
        auto* de = static_cast<QDropEvent*>(ev);
        const QMimeData* md = de->mimeData();
        // Drop targets take screen coordinates, while WM_DROPFILES carries client ones, so both
        // are worked out.
        const QPoint gp = w->mapToGlobal(de->position().toPoint());
        POINTL pt{gp.x(), gp.y()};
        POINT client{de->position().toPoint().x(), de->position().toPoint().y()};
        const DWORD keys = KeyStateOf(de->modifiers(), de->buttons());
        const bool files = site.acceptFiles && md && HasLocalFiles(md);
        DWORD effect = DROPEFFECT_COPY | DROPEFFECT_MOVE;
        CMimeDataObject data(md);
        // File acceptance comes first: on a window with both a target and acceptFiles, local files
        // go out as WM_DROPFILES and the target is not called.
        if (files) {
            effect = DROPEFFECT_COPY;
            if (t == QEvent::Drop)
                SendFileDrop(h, md, client);
        } else if (!site.target) {
            effect = DROPEFFECT_NONE;
        } else if (t == QEvent::DragEnter) {
            m_entered = h;
            site.target->DragEnter(&data, keys, pt, &effect);
        } else if (t == QEvent::DragMove) {
            site.target->DragOver(keys, pt, &effect);
        } else {
            // The target is asked once more at the drop point, and its answer picks between Drop
            // and DragLeave. Either one closes the visit that DragEnter opened.
            site.target->DragOver(keys, pt, &effect);
            if (effect != DROPEFFECT_NONE)
                site.target->Drop(&data, keys, pt, &effect);
            else
                site.target->DragLeave();
            m_entered = nullptr;
        }
        // The object dies with this call, and the MIME data belongs to the event.
        data.Forget();
        // Ignoring the event tells Qt that nothing can be dropped here; otherwise the target's
        // effect becomes the action that the drag source gets back.
        if (effect == DROPEFFECT_NONE) {
            de->ignore();
        } else {
            de->setDropAction(ActionOf(effect));
            de->accept();
        }
        return true;
    }

private:
    HWND m_entered = nullptr;
};

// Installs the shared filter; the site must be in the map for it to have any effect.
void Watch(HWND h)
{
    static auto* filter = new CDropFilter;
    if (QWidget* w = WidgetOf(h)) {
        w->setAcceptDrops(true);
        // A window can be watched twice, once for its target and once for files. Removing first
        // leaves a single installation, so an event is not handled twice.
        w->removeEventFilter(filter);
        w->installEventFilter(filter);
    }
}

// Call after clearing the target or the flag. A site that still has the other one stays, and its
// widget goes on accepting drops. Erasing invalidates iterators to the site that the caller holds.
void Unwatch(HWND h)
{
    auto it = Sites().find(h);
    if (it == Sites().end() || it->second.target || it->second.acceptFiles)
        return;
    Sites().erase(it);
    if (QWidget* w = WidgetOf(h))
        w->setAcceptDrops(false);
}

// Builds new MIME data that the caller owns until it hands it to a QDrag. A COleDataSource can
// list its formats, so they are all tried; another data object is asked for text alone.
QMimeData* MimeOfSource(IDataObject* pData)
{
    auto* md = new QMimeData;
    if (auto* src = dynamic_cast<COleDataSource*>(pData)) {
        for (CLIPFORMAT cf : src->GetFormats()) {
            const std::vector<BYTE> b = src->GetBytes(cf);
            if (cf == CF_TEXT) {
                // Text ends at the first zero, so the cached bytes "ab" plus zero give two
                // characters. Without a zero the whole buffer is taken.
                auto end = std::find(b.begin(), b.end(), BYTE(0));
                md->setText(ToQ(std::string_view(reinterpret_cast<const char*>(b.data()), static_cast<std::size_t>(end - b.begin()))));
            } else if (const QString mime = ClipboardMimeOf(cf); !mime.isEmpty()) {
                // Formats without a MIME type are left out of the drag.
                md->setData(mime, QByteArray(reinterpret_cast<const char*>(b.data()), static_cast<qsizetype>(b.size())));
            }
        }
        return md;
    }
    const std::vector<BYTE> t = GetDataBytes(pData, CF_TEXT);
    if (!t.empty()) {
        auto end = std::find(t.begin(), t.end(), BYTE(0));
        md->setText(ToQ(std::string_view(reinterpret_cast<const char*>(t.data()), static_cast<std::size_t>(end - t.begin()))));
    }
    return md;
}

}  // namespace

// Frees by one of two ways, not both: when pUnkForRelease is set, the block belongs to that
// object. Clearing the fields afterwards makes a second call harmless.
void ReleaseStgMedium(STGMEDIUM* pMedium)
{
    if (!pMedium)
        return;
    if (pMedium->pUnkForRelease)
        pMedium->pUnkForRelease->Release();
    else if (pMedium->tymed == TYMED_HGLOBAL && pMedium->hGlobal)
        GlobalFree(pMedium->hGlobal);
    pMedium->tymed = TYMED_NULL;
    pMedium->hGlobal = nullptr;
    pMedium->pUnkForRelease = nullptr;
}

HRESULT RegisterDragDrop(HWND hWnd, IDropTarget* pTarget)
{
    if (!pTarget)
        return E_INVALIDARG;
    if (!IsWindow(hWnd))
        return DRAGDROP_E_NOTREGISTERED;
    // Makes the site, or finds the one DragAcceptFiles made, in which case the file flag is kept.
    DropSite& site = Sites()[hWnd];
    if (site.target)
        return DRAGDROP_E_ALREADYREGISTERED;
    // This reference keeps the target alive until RevokeDragDrop.
    pTarget->AddRef();
    site.target = pTarget;
    Watch(hWnd);
    return S_OK;
}

HRESULT RevokeDragDrop(HWND hWnd)
{
    auto it = Sites().find(hWnd);
    if (it == Sites().end() || !it->second.target)
        return DRAGDROP_E_NOTREGISTERED;
    IDropTarget* t = it->second.target;
    // Must come before Unwatch, which keeps a site that has a target. The pointer is held in a
    // local because Unwatch may erase the site.
    it->second.target = nullptr;
    Unwatch(hWnd);
    // Released last, since this may destroy the target, and by now the map no longer refers to it.
    t->Release();
    return S_OK;
}

HRESULT DoDragDrop(IDataObject* pData, DWORD dwOKEffects, DWORD* pdwEffect)
{
    if (!pData || !pdwEffect)
        return E_INVALIDARG;
    *pdwEffect = DROPEFFECT_NONE;
    // The driver's answer is limited to what the source allows: COPY | MOVE against an allowed
    // COPY gives COPY. An answer outside the mask counts as a cancel.
    if (const auto& drive = Driver()) {
        *pdwEffect = drive(pData, dwOKEffects) & dwOKEffects;
        return *pdwEffect ? DRAGDROP_S_DROP : DRAGDROP_S_CANCEL;
    }
    // QDrag needs a source widget: the one under the pointer, or else the active window.
    QWidget* source = QApplication::widgetAt(QCursor::pos());
    if (!source)
        source = QApplication::activeWindow();
    if (!source)
        return E_FAIL;
    auto* drag = new QDrag(source);
    // The drag takes ownership of the MIME data, and Qt disposes of the drag object itself after
    // exec.
    drag->setMimeData(MimeOfSource(pData));
    Qt::DropActions allowed;
    if (dwOKEffects & DROPEFFECT_COPY)
        allowed |= Qt::CopyAction;
    if (dwOKEffects & DROPEFFECT_MOVE)
        allowed |= Qt::MoveAction;
    if (dwOKEffects & DROPEFFECT_LINK)
        allowed |= Qt::LinkAction;
    // Blocks until the drag ends. Move is the default action when the source allows it, otherwise
    // copy.
    const Qt::DropAction a = drag->exec(allowed, (dwOKEffects & DROPEFFECT_MOVE) ? Qt::MoveAction : Qt::CopyAction);
    *pdwEffect = a == Qt::MoveAction ? DROPEFFECT_MOVE : a == Qt::CopyAction ? DROPEFFECT_COPY
                                                     : a == Qt::LinkAction   ? DROPEFFECT_LINK
                                                                             : DROPEFFECT_NONE;
    return *pdwEffect ? DRAGDROP_S_DROP : DRAGDROP_S_CANCEL;
}

void DragAcceptFiles(HWND hWnd, BOOL bAccept)
{
    if (!IsWindow(hWnd))
        return;
    if (bAccept) {
        Sites()[hWnd].acceptFiles = true;
        Watch(hWnd);
        return;
    }
    // Looking up with find avoids creating a site just to switch it off.
    if (auto it = Sites().find(hWnd); it != Sites().end()) {
        it->second.acceptFiles = false;
        Unwatch(hWnd);
    }
}

// Parses the whole block on each call, so a malformed one yields 0 even for the count. Index
// 0xFFFFFFFF asks for the number of paths, and a null buffer for a path's length without its zero:
// "/a" gives 2.
UINT DragQueryFile(HDROP hDrop, UINT iFile, LPSTR lpszFile, UINT cch)
{
    std::vector<std::string> paths;
    if (!ReadDrop(hDrop, &paths, nullptr))
        return 0;
    if (iFile == 0xFFFFFFFF)
        return static_cast<UINT>(paths.size());
    if (iFile >= paths.size())
        return 0;
    const std::string& p = paths[iFile];
    if (!lpszFile)
        return static_cast<UINT>(p.size());
    // Without room for the closing zero nothing is written; cch - 1 below would also wrap round to
    // a huge size.
    if (cch == 0)
        return 0;
    const std::size_t n = mx::CutLength(p, cch - 1);
    std::memcpy(lpszFile, p.data(), n);
    lpszFile[n] = 0;
    return static_cast<UINT>(n);
}

BOOL DragQueryPoint(HDROP hDrop, POINT* ppt)
{
    POINT pt{0, 0};
    // The path list is checked too, so a block with a broken list gives no point either.
    if (!ReadDrop(hDrop, nullptr, &pt))
        return FALSE;
    if (ppt)
        *ppt = pt;
    return TRUE;
}

void DragFinish(HDROP hDrop)
{
    if (hDrop)
        GlobalFree(hDrop);
}

// ---------------------------------------------------------------- data source

COleDataSource::COleDataSource() = default;
COleDataSource::~COleDataSource() = default;

HRESULT COleDataSource::QueryInterface(REFIID riid, void** ppv)
{
    if (!ppv)
        return E_POINTER;
    if (IsEqualIID(riid, IID_IUnknown) || IsEqualIID(riid, IID_IDataObject)) {
        *ppv = static_cast<IDataObject*>(this);
        AddRef();
        return S_OK;
    }
    *ppv = nullptr;
    return E_NOINTERFACE;
}

ULONG COleDataSource::AddRef() { return ++m_refs; }

// The last release deletes the object, so one that is reference-counted must live on the heap. The
// count is saved in a local because m_refs is gone after the delete.
ULONG COleDataSource::Release()
{
    const ULONG n = --m_refs;
    if (n == 0)
        delete this;
    return n;
}

HRESULT COleDataSource::QueryGetData(FORMATETC* pFormat)
{
    if (!pFormat)
        return E_POINTER;
    for (const auto& [cf, bytes] : m_data)
        if (cf == pFormat->cfFormat && (pFormat->tymed & TYMED_HGLOBAL))
            return S_OK;
    return DV_E_FORMATETC;
}

HRESULT COleDataSource::GetData(FORMATETC* pFormat, STGMEDIUM* pMedium)
{
    if (!pFormat || !pMedium)
        return E_POINTER;
    if (QueryGetData(pFormat) != S_OK)
        return DV_E_FORMATETC;
    // The receiver gets its own copy and may free it without touching the cache.
    const std::vector<BYTE> b = GetBytes(pFormat->cfFormat);
    pMedium->tymed = TYMED_HGLOBAL;
    pMedium->hGlobal = BlockOf(b.data(), b.size());
    pMedium->pUnkForRelease = nullptr;
    return pMedium->hGlobal ? S_OK : E_OUTOFMEMORY;
}

// Copies the bytes. A format already present is replaced in its place, so there is one entry per
// format and GetFormats keeps the order of first caching.
void COleDataSource::CacheBytes(CLIPFORMAT cfFormat, const void* p, SIZE_T n)
{
    std::vector<BYTE> b(static_cast<const BYTE*>(p), static_cast<const BYTE*>(p) + n);
    for (auto& entry : m_data)
        if (entry.first == cfFormat) {
            entry.second = std::move(b);
            return;
        }
    m_data.emplace_back(cfFormat, std::move(b));
}

// Takes over the handle: the contents are copied and the block is freed, even if it could not be
// locked. The caller must not use it afterwards.
void COleDataSource::CacheGlobalData(CLIPFORMAT cfFormat, HGLOBAL hGlobal)
{
    if (!hGlobal)
        return;
    if (const void* p = GlobalLock(hGlobal)) {
        CacheBytes(cfFormat, p, GlobalSize(hGlobal));
        GlobalUnlock(hGlobal);
    }
    GlobalFree(hGlobal);
}

void COleDataSource::CacheText(const char* pszText)
{
    const char* p = pszText ? pszText : "";
    // The closing zero is cached as well: "abc" takes 4 bytes, and a null pointer gives a single
    // zero.
    CacheBytes(CF_TEXT, p, std::strlen(p) + 1);
}

std::vector<CLIPFORMAT> COleDataSource::GetFormats() const
{
    std::vector<CLIPFORMAT> out;
    for (const auto& entry : m_data)
        out.push_back(entry.first);
    return out;
}

// An empty result stands both for a missing format and for one cached with no bytes.
std::vector<BYTE> COleDataSource::GetBytes(CLIPFORMAT cfFormat) const
{
    for (const auto& entry : m_data)
        if (entry.first == cfFormat)
            return entry.second;
    return {};
}

// The result code is dropped; a cancel or a failure shows as DROPEFFECT_NONE.
DROPEFFECT COleDataSource::DoDragDrop(DWORD dwEffects)
{
    DWORD effect = DROPEFFECT_NONE;
    ::DoDragDrop(this, dwEffects, &effect);
    return effect;
}

// Fetches one format as a plain copy. A null object, a refusal and a medium other than global
// memory all give an empty vector.
std::vector<BYTE> GetDataBytes(IDataObject* pData, CLIPFORMAT cfFormat)
{
    std::vector<BYTE> out;
    if (!pData)
        return out;
    FORMATETC f{cfFormat, nullptr, DVASPECT_CONTENT, -1, TYMED_HGLOBAL};
    STGMEDIUM m{TYMED_NULL, nullptr, nullptr};
    if (pData->GetData(&f, &m) != S_OK)
        return out;
    if (m.tymed == TYMED_HGLOBAL && m.hGlobal) {
        if (const auto* p = static_cast<const BYTE*>(GlobalLock(m.hGlobal))) {
            out.assign(p, p + GlobalSize(m.hGlobal));
            GlobalUnlock(m.hGlobal);
        }
    }
    // Runs for any medium that was handed over, including one whose type was not asked for.
    ReleaseStgMedium(&m);
    return out;
}

// ---------------------------------------------------------------- test seams

namespace mx::ui::test {

// Returns the former driver so that a test can put it back; an empty one brings back the real drag
// loop.
DragDriver SetDragDriver(DragDriver driver)
{
    DragDriver old = std::move(Driver());
    Driver() = std::move(driver);
    return old;
}

// Plays a whole visit on the registered target without Qt events: enter, over, then drop or leave.
// With bDrop false the result is the effect that DragOver gave.
DROPEFFECT DropOnWindow(HWND hWnd, IDataObject* pData, DWORD grfKeyState, POINT ptClient, bool bDrop)
{
    auto it = Sites().find(hWnd);
    if (!IsWindow(hWnd) || it == Sites().end() || !it->second.target || !pData)
        return DROPEFFECT_NONE;
    IDropTarget* t = it->second.target;
    // Keeps the target alive if it revokes its own registration during one of the calls.
    t->AddRef();
    POINT sp = ptClient;
    ClientToScreen(hWnd, &sp);
    const POINTL pt{sp.x, sp.y};
    DWORD effect = DROPEFFECT_COPY | DROPEFFECT_MOVE;
    t->DragEnter(pData, grfKeyState, pt, &effect);
    // The effect is both input and output, so it is reset to the full offer before the next call.
    effect = DROPEFFECT_COPY | DROPEFFECT_MOVE;
    t->DragOver(grfKeyState, pt, &effect);
    if (bDrop && effect != DROPEFFECT_NONE) {
        effect = DROPEFFECT_COPY | DROPEFFECT_MOVE;
        t->Drop(pData, grfKeyState, pt, &effect);
    } else {
        t->DragLeave();
        if (bDrop)
            effect = DROPEFFECT_NONE;
    }
    t->Release();
    return effect;
}

BOOL DropFilesOnWindow(HWND hWnd, const std::vector<CString>& paths, POINT ptClient)
{
    auto it = Sites().find(hWnd);
    if (!IsWindow(hWnd) || it == Sites().end() || !it->second.acceptFiles)
        return FALSE;
    HDROP h = MakeDrop(paths, ptClient);
    if (!h)
        return FALSE;
    // The block passes to the window procedure, which ends it with DragFinish.
    SendMessage(hWnd, WM_DROPFILES, reinterpret_cast<WPARAM>(h), 0);
    return TRUE;
}

}  // namespace mx::ui::test

// The desktop clipboard behind the window API's clipboard calls: what a
// program puts there becomes Qt clipboard data (text in UTF-8, private
// formats as MIME data of their own), and what it reads is made into global
// memory blocks that the clipboard owns until its content changes.
#include <QtCore/QByteArray>
#include <QtCore/QMimeData>
#include <QtCore/QThread>
#include <QtGui/QClipboard>
#include <QtGui/QGuiApplication>

#include <cstring>
#include <map>
#include <mutex>
#include <string>

#include "MxCodePage.h"
#include "MxError.h"
#include "MxGlobalMem.h"
#include "UiInt.h"

#ifndef ERROR_CLIPBOARD_NOT_OPEN
#define ERROR_CLIPBOARD_NOT_OPEN 1418
#endif

using namespace mx::ui;

namespace {

constexpr UINT kFirstPrivateFormat = 0xC000;

struct ClipState
{
    bool open = false;
    HWND opener = nullptr;
    HWND owner = nullptr;
    bool connected = false;
    bool selfChange = false;               // our own change of the desktop clipboard is under way
    std::map<UINT, HGLOBAL> held;          // blocks the clipboard owns, by format
    std::map<UINT, QByteArray> published;  // what this program put on the desktop, by format
    std::mutex nameLock;                   // formats may be registered from any thread
    std::map<std::string, UINT> byName;    // registered formats by upper-case name
    std::map<UINT, std::string> names;     // and the other way round
};

ClipState& C()
{
    static auto* s = new ClipState;  // outlives static destructors
    return *s;
}

void FreeHeld()
{
    for (auto& [fmt, h] : C().held)
        GlobalFree(h);
    C().held.clear();
}

// The clipboard is reachable only on the window thread of a running program.
QClipboard* Desktop()
{
    auto* app = qobject_cast<QGuiApplication*>(QCoreApplication::instance());
    if (!app || QThread::currentThread() != app->thread())
        return nullptr;
    QClipboard* cb = QGuiApplication::clipboard();
    ClipState& s = C();
    if (cb && !s.connected) {
        s.connected = true;
        // Someone else (another program, a Qt control's own copy) replaced the
        // content: the blocks made from the old content go with it.
        QObject::connect(cb, &QClipboard::dataChanged, app, [] {
            ClipState& st = C();
            if (st.selfChange)
                return;
            FreeHeld();
            st.published.clear();
            st.owner = nullptr;
        });
    }
    return cb;
}

bool IsRegistered(UINT fmt)
{
    std::lock_guard<std::mutex> g(C().nameLock);
    return C().names.count(fmt) != 0;
}

// The MIME type of a registered format: its name in upper case, so that
// programs registering it in another letter case meet on the desktop.
QString MimeOf(UINT fmt)
{
    std::lock_guard<std::mutex> g(C().nameLock);
    auto it = C().names.find(fmt);
    if (it == C().names.end())
        return QString();
    QByteArray name = QByteArray::fromStdString(mx::ToUtf8(it->second)).toPercentEncoding();
    return QStringLiteral("application/x-mx-clipboard-") + QString::fromLatin1(name);
}

// Windows programs expect CR LF line ends in clipboard text; the desktop's
// are LF.
QString ToDesktopLines(QString s) { return s.replace(QStringLiteral("\r\n"), QStringLiteral("\n")); }

QString ToProgramLines(const QString& s)
{
    QString out;
    out.reserve(s.size() + s.size() / 16);
    for (qsizetype i = 0; i < s.size(); ++i) {
        if (s[i] == u'\n' && (i == 0 || s[i - 1] != u'\r'))
            out += u'\r';
        out += s[i];
    }
    return out;
}

QByteArray BlockBytes(HGLOBAL h)
{
    const SIZE_T n = GlobalSize(h);
    const void* p = GlobalLock(h);
    if (!p)
        return QByteArray();
    QByteArray b(static_cast<const char*>(p), static_cast<qsizetype>(n));
    GlobalUnlock(h);
    return b;
}

HGLOBAL MakeBlock(const void* data, std::size_t n)
{
    HGLOBAL h = GlobalAlloc(GMEM_MOVEABLE, n);
    if (!h)
        return nullptr;
    if (void* p = GlobalLock(h)) {
        std::memcpy(p, data, n);
        GlobalUnlock(h);
    }
    return h;
}

// The text of a CF_TEXT or CF_UNICODETEXT block: up to its first NUL.
QString BlockText(UINT fmt, const QByteArray& b)
{
    if (fmt == CF_UNICODETEXT) {
        const auto* u = reinterpret_cast<const char16_t*>(b.constData());
        qsizetype n = 0;
        while (n < b.size() / 2 && u[n])
            ++n;
        return QString::fromUtf16(u, n);
    }
    const qsizetype end = b.indexOf('\0');
    return ToQ(std::string_view(b.constData(), static_cast<std::size_t>(end < 0 ? b.size() : end)));
}

void Publish(QClipboard* cb)
{
    ClipState& s = C();
    auto* md = new QMimeData;
    for (auto& [fmt, bytes] : s.published)
        if (fmt == CF_TEXT || fmt == CF_UNICODETEXT)
            md->setText(ToDesktopLines(BlockText(fmt, bytes)));
        else
            md->setData(MimeOf(fmt), bytes);
    s.selfChange = true;
    cb->setMimeData(md);
    s.selfChange = false;
}

bool CheckOpen()
{
    if (C().open)
        return true;
    SetLastError(ERROR_CLIPBOARD_NOT_OPEN);
    return false;
}

}  // namespace

BOOL OpenClipboard(HWND hWndNewOwner)
{
    ClipState& s = C();
    if (!Desktop() || (s.open && s.opener != hWndNewOwner)) {
        SetLastError(ERROR_ACCESS_DENIED);
        return FALSE;
    }
    s.open = true;
    s.opener = hWndNewOwner;
    return TRUE;
}

BOOL CloseClipboard()
{
    if (!CheckOpen())
        return FALSE;
    C().open = false;
    C().opener = nullptr;
    return TRUE;
}

BOOL EmptyClipboard()
{
    QClipboard* cb = Desktop();
    if (!CheckOpen() || !cb)
        return FALSE;
    ClipState& s = C();
    FreeHeld();
    s.published.clear();
    s.selfChange = true;
    cb->clear();
    s.selfChange = false;
    s.owner = s.opener;
    return TRUE;
}

HANDLE SetClipboardData(UINT uFormat, HANDLE hMem)
{
    QClipboard* cb = Desktop();
    if (!CheckOpen() || !cb)
        return nullptr;
    ClipState& s = C();
    const bool known = uFormat == CF_TEXT || uFormat == CF_UNICODETEXT || IsRegistered(uFormat);
    if (!known || !hMem || !GlobalSize(hMem)) {
        SetLastError(ERROR_INVALID_PARAMETER);
        return nullptr;
    }
    QByteArray bytes = BlockBytes(hMem);
    // Text set in one form replaces the other: the desktop has one text.
    if (uFormat == CF_TEXT || uFormat == CF_UNICODETEXT)
        for (UINT f : {UINT(CF_TEXT), UINT(CF_UNICODETEXT)})
            if (auto it = s.held.find(f); it != s.held.end() && it->second != hMem) {
                GlobalFree(it->second);
                s.held.erase(it);
                s.published.erase(f);
            }
    if (auto it = s.held.find(uFormat); it != s.held.end() && it->second != hMem)
        GlobalFree(it->second);
    s.held[uFormat] = hMem;
    s.published[uFormat] = std::move(bytes);
    Publish(cb);
    return hMem;
}

HANDLE GetClipboardData(UINT uFormat)
{
    QClipboard* cb = Desktop();
    if (!CheckOpen() || !cb)
        return nullptr;
    ClipState& s = C();
    if (auto it = s.held.find(uFormat); it != s.held.end())
        return it->second;
    const QMimeData* md = cb->mimeData();
    if (!md)
        return nullptr;
    HGLOBAL h = nullptr;
    if (uFormat == CF_TEXT && md->hasText()) {
        const std::string gb = FromQ(ToProgramLines(md->text()));
        h = MakeBlock(gb.c_str(), gb.size() + 1);
    } else if (uFormat == CF_UNICODETEXT && md->hasText()) {
        const QString t = ToProgramLines(md->text());
        h = MakeBlock(t.utf16(), (static_cast<std::size_t>(t.size()) + 1) * sizeof(char16_t));
    } else if (const QString mime = MimeOf(uFormat); !mime.isEmpty() && md->hasFormat(mime)) {
        const QByteArray b = md->data(mime);
        h = b.isEmpty() ? nullptr : MakeBlock(b.constData(), static_cast<std::size_t>(b.size()));
    }
    if (h)
        s.held[uFormat] = h;
    return h;
}

BOOL IsClipboardFormatAvailable(UINT format)
{
    QClipboard* cb = Desktop();
    const QMimeData* md = cb ? cb->mimeData() : nullptr;
    if (!md)
        return FALSE;
    if (format == CF_TEXT || format == CF_UNICODETEXT)
        return md->hasText();
    const QString mime = MimeOf(format);
    return !mime.isEmpty() && md->hasFormat(mime);
}

UINT RegisterClipboardFormat(LPCSTR lpszFormat)
{
    if (!lpszFormat || !*lpszFormat) {
        SetLastError(ERROR_INVALID_PARAMETER);
        return 0;
    }
    ClipState& s = C();
    std::string key = lpszFormat;
    mx::MakeUpperAscii(key);
    std::lock_guard<std::mutex> g(s.nameLock);
    if (auto it = s.byName.find(key); it != s.byName.end())
        return it->second;
    const UINT fmt = kFirstPrivateFormat + static_cast<UINT>(s.byName.size());
    if (fmt > 0xFFFF)
        return 0;
    s.byName[key] = fmt;
    s.names[fmt] = key;
    return fmt;
}

HWND GetOpenClipboardWindow() { return C().open ? C().opener : nullptr; }

HWND GetClipboardOwner() { return C().owner; }

QString mx::ui::ClipboardMimeOf(UINT fmt) { return MimeOf(fmt); }

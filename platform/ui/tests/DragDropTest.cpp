// Guards drag and drop against data that changes its bytes between source
// and target, targets that see the wrong key state or effect, a second
// target or a stale one taking a window's drops, shell file lists read past
// their block or cut inside a character, and Qt's drag events that never
// reach the registered target.
#include <gtest/gtest.h>

#include <QtCore/QMimeData>
#include <QtCore/QUrl>
#include <QtGui/QDragEnterEvent>
#include <QtGui/QDropEvent>
#include <QtWidgets/QApplication>
#include <QtWidgets/QWidget>

#include <cstring>
#include <string>
#include <vector>

#include "MxDragDrop.h"
#include "MxGlobalMem.h"
#include "UiTestSupport.h"

namespace {

namespace t = mx::ui::test;

// A target that records its calls and offers what it is told.
struct CRecordingTarget : IDropTarget
{
    // Each entry holds the call's name, then the key state, and for enter also the point as it
    // arrived, so a test compares order, keys and coordinates in one go.
    std::vector<std::string> calls;
    std::vector<BYTE> dropped;
    // DragEnter asks the source for this format and Drop reads it. Tests change it between drops
    // to pull different data from the same source.
    CLIPFORMAT want = CF_TEXT;
    // Starts at 1 for the test's own hold. The object lives on the test's stack, so Release only
    // counts down and never deletes; the count shows whether registration holds a reference.
    ULONG refs = 1;
    HRESULT QueryInterface(REFIID, void**) override { return E_NOINTERFACE; }
    ULONG AddRef() override { return ++refs; }
    ULONG Release() override { return --refs; }
    static std::string Keys(DWORD k) { return (k & MK_CONTROL) ? "ctrl" : "plain"; }
    // The offered effect depends on the keys alone, so the effect a test gets back also proves
    // which key state reached the target: copy with Control, move without.
    DWORD Offer(DWORD keys) const { return (keys & MK_CONTROL) ? DROPEFFECT_COPY : DROPEFFECT_MOVE; }
    HRESULT DragEnter(IDataObject* d, DWORD keys, POINTL pt, DWORD* e) override
    {
        calls.push_back("enter " + Keys(keys) + " " + std::to_string(pt.x) + "," + std::to_string(pt.y));
        FORMATETC f{want, nullptr, DVASPECT_CONTENT, -1, TYMED_HGLOBAL};
        *e = d->QueryGetData(&f) == S_OK ? Offer(keys) : DROPEFFECT_NONE;
        return S_OK;
    }
    HRESULT DragOver(DWORD keys, POINTL, DWORD* e) override
    {
        calls.push_back("over " + Keys(keys));
        *e = Offer(keys);
        return S_OK;
    }
    HRESULT DragLeave() override
    {
        calls.push_back("leave");
        return S_OK;
    }
    HRESULT Drop(IDataObject* d, DWORD keys, POINTL, DWORD* e) override
    {
        calls.push_back("drop " + Keys(keys));
        // Each drop overwrites the earlier bytes. An empty result means the wanted format gave no
        // data and is answered with no effect.
        dropped = GetDataBytes(d, want);
        *e = dropped.empty() ? DROPEFFECT_NONE : Offer(keys);
        return S_OK;
    }
};

// The window procedure has no link to the running test, so the test lends it a list through this
// pointer and sets it back to null before that list goes out of scope.
std::vector<std::string>* g_files = nullptr;

LRESULT FileProc(HWND h, UINT m, WPARAM w, LPARAM l)
{
    if (m == WM_DROPFILES && g_files) {
        auto drop = reinterpret_cast<HDROP>(w);
        // The index 0xFFFFFFFF asks for the number of files instead of a name.
        const UINT n = DragQueryFile(drop, 0xFFFFFFFF, nullptr, 0);
        for (UINT i = 0; i < n; ++i) {
            char buf[260];
            DragQueryFile(drop, i, buf, sizeof buf);
            g_files->push_back(buf);
        }
        POINT pt{};
        DragQueryPoint(drop, &pt);
        // The drop point goes in after the names, so an expected list ends with an entry such as
        // "3,4".
        g_files->push_back(std::to_string(pt.x) + "," + std::to_string(pt.y));
        // DragFinish releases the block behind the handle, so it must follow the last query.
        DragFinish(drop);
        return 0;
    }
    return DefWindowProc(h, m, w, l);
}

// SetUp raises this before it creates a window, which gives each test's window its own title for
// WidgetOfTestWindow to search.
int g_window = 0;

// The Qt widget of the test window, found by its title, new for each test.
QWidget* WidgetOfTestWindow()
{
    const QString title = QStringLiteral("MxDropTestWindow%1").arg(g_window);
    for (QWidget* w : QApplication::topLevelWidgets())
        if (w->windowTitle() == title && w->isVisible())
            return w;
    // If no title matches, the widget at screen point 150,100 is taken. The point lies inside the
    // area from 100,50 to 300,150 that SetUp gives the window.
    return QApplication::widgetAt(QPoint(150, 100));  // the window's middle
}

class DragDrop : public CUiTest
{
protected:
    HWND m_h = nullptr;
    void SetUp() override
    {
        CUiTest::SetUp();
        // The window class outlives a single test, so it is registered by the first SetUp only;
        // the flag is set after the registration has succeeded.
        static bool registered = false;
        if (!registered) {
            WNDCLASS wc{0, &FileProc, 0, 0, nullptr, nullptr, nullptr, nullptr, nullptr, "MxDropTest"};
            ASSERT_NE(RegisterClass(&wc), 0);
            registered = true;
        }
        const std::string title = "MxDropTestWindow" + std::to_string(++g_window);
        // The expected screen points rest on the origin 100,50: a drop at 10,20 in the window must
        // reach the target as 110,70. Moving the window changes those numbers.
        m_h = CreateWindowEx(0, "MxDropTest", title.c_str(), WS_POPUP | WS_VISIBLE, 100, 50, 200, 100, nullptr, nullptr, nullptr, nullptr);
        ASSERT_NE(m_h, nullptr);
    }
    void TearDown() override
    {
        DestroyWindow(m_h);
        CUiTest::TearDown();
    }
};

TEST_F(DragDrop, SourceBytesReachTheTargetWithKeysAndEffects)
{
    const UINT cf = RegisterClipboardFormat("MxDropTestData");
    auto* src = new COleDataSource;
    // The zero in the middle would end a transfer that treats the data as a string, and the bytes
    // above 0x7F would show a text conversion.
    const BYTE payload[] = {3, 0, 0xFF, '\\', 0x81, 0x5C};
    src->CacheBytes(static_cast<CLIPFORMAT>(cf), payload, sizeof payload);
    src->CacheText("摘要");

    CRecordingTarget target;
    target.want = static_cast<CLIPFORMAT>(cf);
    ASSERT_EQ(RegisterDragDrop(m_h, &target), S_OK);
    EXPECT_EQ(target.refs, 2u);  // kept while registered
    CRecordingTarget other;
    // The second registration must leave the first in place: the drops below are still recorded by
    // target, not by other.
    EXPECT_EQ(RegisterDragDrop(m_h, &other), DRAGDROP_E_ALREADYREGISTERED);

    EXPECT_EQ(t::DropOnWindow(m_h, src, MK_CONTROL, POINT{10, 20}), static_cast<DROPEFFECT>(DROPEFFECT_COPY));
    EXPECT_EQ(target.dropped, std::vector<BYTE>(payload, payload + sizeof payload));
    EXPECT_EQ(target.calls, (std::vector<std::string>{"enter ctrl 110,70", "over ctrl", "drop ctrl"}));

    target.calls.clear();
    // The last argument ends the drag without a drop: the target sees a leave, yet the returned
    // effect is still the move it offered for the plain keys.
    EXPECT_EQ(t::DropOnWindow(m_h, src, 0, POINT{1, 1}, false), static_cast<DROPEFFECT>(DROPEFFECT_MOVE));
    EXPECT_EQ(target.calls, (std::vector<std::string>{"enter plain 101,51", "over plain", "leave"}));

    target.want = CF_TEXT;
    EXPECT_EQ(t::DropOnWindow(m_h, src, 0, POINT{1, 1}), static_cast<DROPEFFECT>(DROPEFFECT_MOVE));
    // Two characters of two bytes each make four bytes, and the text format carries its closing
    // NUL, so five bytes must arrive.
    EXPECT_EQ(std::string(target.dropped.begin(), target.dropped.end()), std::string("摘要", 4) + '\0');

    // The driver plays the drag loop: the source learns the drop's effect.
    t::SetDragDriver([&](IDataObject* d, DWORD ok) {
        EXPECT_EQ(ok, static_cast<DWORD>(DROPEFFECT_COPY | DROPEFFECT_MOVE));
        return t::DropOnWindow(m_h, d, 0, POINT{5, 5});
    });
    EXPECT_EQ(src->DoDragDrop(), static_cast<DROPEFFECT>(DROPEFFECT_MOVE));
    // The driver captures this test by reference, so it is removed before the test ends.
    t::SetDragDriver(nullptr);

    EXPECT_EQ(RevokeDragDrop(m_h), S_OK);
    // Revoking must give back the reference taken at registration, from 2 to 1. After that a
    // second revoke fails and a drop has no effect.
    EXPECT_EQ(target.refs, 1u);
    EXPECT_EQ(RevokeDragDrop(m_h), DRAGDROP_E_NOTREGISTERED);
    EXPECT_EQ(t::DropOnWindow(m_h, src, 0, POINT{5, 5}), static_cast<DROPEFFECT>(DROPEFFECT_NONE));
    src->Release();
}

TEST_F(DragDrop, QtDragEventsReachTheRegisteredTarget)
{
    CRecordingTarget target;
    ASSERT_EQ(RegisterDragDrop(m_h, &target), S_OK);
    QWidget* w = WidgetOfTestWindow();
    ASSERT_NE(w, nullptr);
    EXPECT_TRUE(w->acceptDrops());
    QMimeData md;
    md.setText(QString::fromUtf8(reinterpret_cast<const char*>(u8"凭证")));
    // Qt passes the point relative to the widget; with the window at 100,50 the target must see
    // 107,58. The Control modifier must turn into the copy effect.
    QDragEnterEvent enter(QPoint(7, 8), Qt::CopyAction | Qt::MoveAction, &md, Qt::LeftButton, Qt::ControlModifier);
    QCoreApplication::sendEvent(w, &enter);
    EXPECT_TRUE(enter.isAccepted());
    EXPECT_EQ(enter.dropAction(), Qt::CopyAction);
    // The drop comes without Control although the enter had it, so a key state remembered from the
    // enter would wrongly give copy here.
    QDropEvent drop(QPointF(7, 8), Qt::CopyAction | Qt::MoveAction, &md, Qt::LeftButton, Qt::NoModifier);
    QCoreApplication::sendEvent(w, &drop);
    EXPECT_TRUE(drop.isAccepted());
    EXPECT_EQ(drop.dropAction(), Qt::MoveAction);
    // Two Qt events must lead to three calls on the target. The middle one is counted but its text
    // is not compared.
    ASSERT_EQ(target.calls.size(), 3u);
    EXPECT_EQ(target.calls[0], "enter ctrl 107,58");
    EXPECT_EQ(target.calls[2], "drop plain");
    // Qt holds the text as Unicode, while the target must receive it in the two-byte encoding of
    // the plain literals, closing NUL included.
    EXPECT_EQ(std::string(target.dropped.begin(), target.dropped.end()), std::string("凭证", 4) + '\0');

    // Data the target does not want is refused.
    QMimeData html;
    html.setHtml(QStringLiteral("<b>x</b>"));
    QDragEnterEvent refused(QPoint(1, 1), Qt::CopyAction, &html, Qt::LeftButton, Qt::NoModifier);
    QCoreApplication::sendEvent(w, &refused);
    EXPECT_FALSE(refused.isAccepted());
    RevokeDragDrop(m_h);
}

TEST_F(DragDrop, ShellFilesArriveAsDropFilesAndReadSafely)
{
    std::vector<std::string> files;
    g_files = &files;
    const std::vector<CString> paths = {"/tmp/凭证.tbl", "/tmp/b.bmp"};
    // No drop target is registered in this test; whether files are taken depends on
    // DragAcceptFiles alone.
    EXPECT_FALSE(t::DropFilesOnWindow(m_h, paths, POINT{3, 4}));  // not accepting yet
    DragAcceptFiles(m_h, TRUE);
    EXPECT_TRUE(t::DropFilesOnWindow(m_h, paths, POINT{3, 4}));
    EXPECT_EQ(files, (std::vector<std::string>{"/tmp/凭证.tbl", "/tmp/b.bmp", "3,4"}));

    // Files dropped through Qt take the same road.
    files.clear();
    QMimeData md;
    md.setUrls({QUrl::fromLocalFile(QStringLiteral("/tmp/c.jpg"))});
    QWidget* fw = WidgetOfTestWindow();
    QDragEnterEvent enter(QPoint(9, 9), Qt::CopyAction, &md, Qt::LeftButton, Qt::NoModifier);
    QCoreApplication::sendEvent(fw, &enter);
    EXPECT_TRUE(enter.isAccepted());
    EXPECT_TRUE(files.empty());  // nothing before the drop
    QDropEvent drop(QPointF(9, 9), Qt::CopyAction, &md, Qt::LeftButton, Qt::NoModifier);
    QCoreApplication::sendEvent(fw, &drop);
    EXPECT_EQ(files, (std::vector<std::string>{"/tmp/c.jpg", "9,9"}));
    DragAcceptFiles(m_h, FALSE);
    EXPECT_FALSE(t::DropFilesOnWindow(m_h, paths, POINT{0, 0}));
    // The list is a local of this test, so the pointer is cleared before a later message could
    // write through it.
    g_files = nullptr;

    // Reading: the count, lengths, a cut that never splits a character, and
    // broken blocks that answer nothing.
    std::vector<BYTE> b(20, 0);
    // A DROPFILES block begins with the offset of its names; 20 is the size of the header, so the
    // list follows directly.
    b[0] = 20;
    // Each name ends with a NUL and one more NUL ends the list. The pieces are joined as strings
    // because a single literal would stop at its first NUL.
    const std::string list = std::string("/a/凭证") + '\0' + "xy" + '\0' + '\0';
    b.insert(b.end(), list.begin(), list.end());
    HGLOBAL h = GlobalAlloc(GMEM_MOVEABLE, b.size());
    std::memcpy(GlobalLock(h), b.data(), b.size());
    GlobalUnlock(h);
    EXPECT_EQ(DragQueryFile(h, 0xFFFFFFFF, nullptr, 0), 2u);
    // The length leaves out the NUL: three bytes for "/a/" and two for each of the two characters
    // make 7.
    EXPECT_EQ(DragQueryFile(h, 0, nullptr, 0), 7u);
    char buf[8];
    EXPECT_EQ(DragQueryFile(h, 0, buf, 5), 3u);  // "/a/" and never half of 凭
    EXPECT_STREQ(buf, "/a/");
    // Six bytes leave five for text beside the NUL: "/a/" and one whole two-byte character fit
    // exactly.
    EXPECT_EQ(DragQueryFile(h, 0, buf, 6), 5u);
    EXPECT_EQ(DragQueryFile(h, 2, buf, sizeof buf), 0u);
    GlobalFree(h);

    struct Bad
    {
        // Names the broken case in the failure message. Each block has one defect, and for each
        // both the count and the first name must come back as 0.
        const char* what;
        std::vector<BYTE> bytes;
    } bad[] = {
        {"short header", std::vector<BYTE>(12, 0)},
        {"offset past the end", [] { std::vector<BYTE> v(24, 0); v[0] = 200; return v; }()},
        {"wide names", [] { std::vector<BYTE> v(24, 0); v[0] = 20; v[16] = 1; return v; }()},
        {"no final NUL", [] { std::vector<BYTE> v(20, 0); v[0] = 20; v.push_back('a'); return v; }()},
    };
    for (const Bad& k : bad) {
        HGLOBAL hb = GlobalAlloc(GMEM_MOVEABLE, k.bytes.size());
        std::memcpy(GlobalLock(hb), k.bytes.data(), k.bytes.size());
        GlobalUnlock(hb);
        EXPECT_EQ(DragQueryFile(hb, 0xFFFFFFFF, nullptr, 0), 0u) << k.what;
        EXPECT_EQ(DragQueryFile(hb, 0, buf, sizeof buf), 0u) << k.what;
        GlobalFree(hb);
    }
}

}  // namespace

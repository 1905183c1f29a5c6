// Guards against clipboard text that changes its bytes on the way through the desktop, private formats that lose or pad their data, and clipboard calls that act while the clipboard is not open.
#include <gtest/gtest.h>

#include <QtCore/QMimeData>
#include <QtGui/QClipboard>
#include <QtGui/QGuiApplication>

#include <cstring>
#include <string>
#include <thread>

#include "MxCodePage.h"
#include "MxError.h"
#include "MxGlobalMem.h"
#include "UiTestSupport.h"

namespace {

// GHND makes a movable block, so its memory has an address only between GlobalLock and
// GlobalUnlock. The caller owns the handle until SetClipboardData accepts it; after a refusal it
// still has to be freed.
HGLOBAL Block(const void* data, std::size_t n)
{
    HGLOBAL h = GlobalAlloc(GHND, n);
    std::memcpy(GlobalLock(h), data, n);
    GlobalUnlock(h);
    return h;
}

// The extra byte takes in the terminating NUL that CF_TEXT needs: "标题" is four bytes in the code
// page, so its block is five.
HGLOBAL TextBlock(const std::string& gb) { return Block(gb.c_str(), gb.size() + 1); }

// Takes the length from GlobalSize instead of looking for a NUL, so zeros inside the data survive
// and padding at the end would show up as a longer string.
std::string Bytes(HGLOBAL h)
{
    const char* p = static_cast<const char*>(GlobalLock(h));
    std::string s(p, GlobalSize(h));
    GlobalUnlock(h);
    return s;
}

struct ClipboardTest : ::testing::Test
{
    void SetUp() override { EnsureUiApp(); }
};

TEST_F(ClipboardTest, ChineseTextTravelsThroughTheDesktopUnchanged)
{
    const std::string text = "收款凭证\t￥1,234.50\r\n摘要：\\[]|";  // trail bytes that look like ASCII
    PutClipboardText(text);
    // The desktop side holds UTF-8 with a bare LF, while the text read back through ClipboardText
    // has its CR LF again.
    EXPECT_EQ(QGuiApplication::clipboard()->text().toStdString(), mx::ToUtf8("收款凭证\t￥1,234.50\n摘要：\\[]|"));
    EXPECT_EQ(ClipboardText(), text);
    EXPECT_TRUE(IsClipboardFormatAvailable(CF_TEXT));
    EXPECT_TRUE(IsClipboardFormatAvailable(CF_UNICODETEXT));

    ASSERT_TRUE(OpenClipboard(nullptr));
    HGLOBAL u = GetClipboardData(CF_UNICODETEXT);
    ASSERT_NE(u, nullptr);
    // The string constructor copies up to the NUL while the block is still locked. The handle
    // belongs to the clipboard, so it is unlocked but not freed.
    const std::u16string wide(static_cast<const char16_t*>(GlobalLock(u)));
    GlobalUnlock(u);
    EXPECT_EQ(wide, QString::fromUtf8(mx::ToUtf8(text)).toStdU16String());
    CloseClipboard();

    // Text another program put there arrives in the system code page with CR LF.
    QGuiApplication::clipboard()->setText(QString::fromUtf8(mx::ToUtf8("外部\n文本")));
    EXPECT_EQ(ClipboardText(), "外部\r\n文本");
}

TEST_F(ClipboardTest, BlocksReadAreOwnedByTheClipboardUntilItChanges)
{
    PutClipboardText("第一");
    ASSERT_TRUE(OpenClipboard(nullptr));
    HGLOBAL h = GetClipboardData(CF_TEXT);
    EXPECT_EQ(GetClipboardData(CF_TEXT), h);  // the same block while nothing changed
    EXPECT_TRUE(EmptyClipboard());
    // The stale handle is asked only for its size, which is 0 once it names no block; locking it
    // for reading would be wrong here.
    EXPECT_EQ(GlobalSize(h), 0u);  // freed with the old content
    EXPECT_EQ(GetClipboardData(CF_TEXT), nullptr);
    EXPECT_FALSE(IsClipboardFormatAvailable(CF_TEXT));
    CloseClipboard();
}

TEST_F(ClipboardTest, PrivateFormatsKeepTheirBytes)
{
    const UINT title = RegisterClipboardFormat("GridTitleData");
    EXPECT_GE(title, 0xC000u);
    EXPECT_EQ(RegisterClipboardFormat("gridtitledata"), title);
    const UINT foot = RegisterClipboardFormat("GridFootData");
    EXPECT_NE(foot, title);
    EXPECT_EQ(RegisterClipboardFormat(""), 0u);

    std::string cells(2 * 408, '\0');  // records with NULs inside
    // Writes every seventh byte, the last at 812 (812 & 0xFF is 44). Byte 0 and bytes 813 to 815
    // stay zero, so a copy that stops at a NUL or trims trailing ones fails the comparison.
    for (std::size_t i = 0; i < cells.size(); i += 7)
        cells[i] = static_cast<char>(i & 0xFF);
    ASSERT_TRUE(OpenClipboard(nullptr));
    EmptyClipboard();
    // From here on the clipboard owns both blocks, which is why the test frees neither.
    ASSERT_NE(SetClipboardData(title, Block(cells.data(), cells.size())), nullptr);
    ASSERT_NE(SetClipboardData(CF_TEXT, TextBlock("标题")), nullptr);  // formats live side by side
    CloseClipboard();

    EXPECT_TRUE(IsClipboardFormatAvailable(title));
    EXPECT_FALSE(IsClipboardFormatAvailable(foot));
    // What reaches the desktop is the block itself; read it back as another program would.
    QGuiApplication::clipboard()->setMimeData(
        [&] {
            // The clipboard owns the data it hands out and takes ownership of what it is given, so
            // a fresh object is filled. Copying format by format carries over nothing but names
            // and bytes.
            auto* md = new QMimeData;
            for (const QString& f : QGuiApplication::clipboard()->mimeData()->formats())
                md->setData(f, QGuiApplication::clipboard()->mimeData()->data(f));
            return md;
        }());
    ASSERT_TRUE(OpenClipboard(nullptr));
    HGLOBAL h = GetClipboardData(title);
    ASSERT_NE(h, nullptr);
    EXPECT_EQ(Bytes(h), cells);
    EXPECT_EQ(GetClipboardData(foot), nullptr);
    CloseClipboard();
    EXPECT_EQ(ClipboardText(), "标题");
}

TEST_F(ClipboardTest, CallsNeedTheClipboardOpenByOneWindowOnTheWindowThread)
{
    HGLOBAL h = TextBlock("x");
    // Clearing the last error first proves that the code checked below was set by this refused
    // call.
    SetLastError(0);
    EXPECT_EQ(SetClipboardData(CF_TEXT, h), nullptr);
    EXPECT_EQ(GetLastError(), 1418u);
    EXPECT_EQ(GetClipboardData(CF_TEXT), nullptr);
    EXPECT_FALSE(EmptyClipboard());
    EXPECT_FALSE(CloseClipboard());

    HWND a = CreateWindowEx(0, "STATIC", "", WS_POPUP, 0, 0, 10, 10, nullptr, nullptr, nullptr, nullptr);
    HWND b = CreateWindowEx(0, "STATIC", "", WS_POPUP, 0, 0, 10, 10, nullptr, nullptr, nullptr, nullptr);
    ASSERT_TRUE(OpenClipboard(a));
    EXPECT_FALSE(OpenClipboard(b));
    EXPECT_EQ(GetOpenClipboardWindow(), a);
    BOOL fromThread = TRUE;
    // The result starts as TRUE, so FALSE can only come from the thread's call; join ends the
    // thread before the variable is read.
    std::thread([&] { fromThread = OpenClipboard(a); }).join();
    EXPECT_FALSE(fromThread);
    // Opening for a window does not yet make it the owner; emptying does, so the owner is checked
    // only after this.
    EXPECT_TRUE(EmptyClipboard());
    EXPECT_EQ(GetClipboardOwner(), a);
    // One below 0xC000, where registered formats begin. The clipboard is open and owned at this
    // point, leaving the format as the reason for refusal.
    EXPECT_EQ(SetClipboardData(0xBFFF, h), nullptr);  // neither standard nor registered
    EXPECT_TRUE(CloseClipboard());
    EXPECT_TRUE(OpenClipboard(b));
    CloseClipboard();
    // Both attempts to hand this block over were refused, so it is still the test's to free.
    GlobalFree(h);
    DestroyWindow(a);
    DestroyWindow(b);
}

TEST_F(ClipboardTest, EditControlsShareTheClipboard)
{
    HWND dlg = CreateWindowEx(0, "STATIC", "", WS_POPUP, 0, 0, 200, 60, nullptr, nullptr, nullptr, nullptr);
    HWND edit = CreateWindowEx(0, "EDIT", "", WS_CHILD | WS_VISIBLE, 0, 0, 180, 20, dlg, nullptr, nullptr, nullptr);
    PutClipboardText("银行存款");
    SendMessage(edit, WM_PASTE, 0, 0);
    char buf[64] = {};
    GetWindowText(edit, buf, sizeof buf);
    EXPECT_STREQ(buf, "银行存款");

    SetWindowText(edit, "应收账款");
    // WM_COPY takes only the selected text; 0 to -1 selects all of it. The text differs from what
    // was pasted, so a copy that did nothing would be noticed.
    SendMessage(edit, EM_SETSEL, 0, -1);
    SendMessage(edit, WM_COPY, 0, 0);
    EXPECT_EQ(ClipboardText(), "应收账款");
    DestroyWindow(dlg);
}

}  // namespace

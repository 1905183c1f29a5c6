// Guards the field value viewer: values classified as the wrong kind (short
// blocks taken for pictures, damaged pictures shown as pictures), a dump line
// out of place, pictures saved in the wrong format, a picture written into a
// long-text field, an edited text written short or not at all, a failed load
// that loses the value shown, and the cell's own block freed by the grid.
#include <gtest/gtest.h>

#include <cstring>
#include <functional>
#include <string>
#include <vector>

#include "CommonDialogs.h"
#include "FakeRecordset.h"
#include "FieldDataDlg.h"
#include "MxFile.h"
#include "MxMessageBox.h"
#include "PreviewPictures.h"
#include "QuadrilleCtrl.h"
#include "UiTestSupport.h"

namespace {

using Dlg = CFieldDataDlg;
using Bytes = std::string;

// A 24-bit BMP file image of w x h pixels in colour bands.
Bytes BmpBytes(int w, int h)
{
    // Rows of a BMP are padded to a multiple of four bytes. The outer % 4 turns a remainder of 0
    // into no padding: w = 4 gives 12 bytes and pad 0, while w = 6 gives 18 bytes and pad 2.
    const int pad = (4 - (w * 3) % 4) % 4;
    // The loops overwrite pixel bytes only, so the headers and the padding stay as BmpFileBytes
    // made them.
    Bytes b = BmpFileBytes(w, h);
    for (int y = 0; y < h; ++y)
        for (int x = 0; x < w; ++x) {
            // Pixels start behind the 14-byte file header and the 40-byte info header. In a 4 x 4
            // image, whose rows take 12 bytes, pixel (1, 2) lies at 54 + 24 + 3 = 81.
            const size_t at = 54 + size_t(y) * size_t(w * 3 + pad) + size_t(x) * 3;
            // A pixel is stored as blue, green, red: blue grows with x, green with y, and red
            // stays constant. Multiplying before dividing keeps the integer result from collapsing
            // to 0; x = 7 of 8 gives 223.
            b[at] = char(x * 255 / w);
            b[at + 1] = char(y * 255 / h);
            b[at + 2] = char(0xC0);
        }
    return b;
}

// Reads back the file whose path JpegFile returns. A failed read is only noted as a test failure,
// because ASSERT cannot be used in a function that returns a value; the caller then goes on with
// what was read.
Bytes JpegBytes(int w, int h)
{
    Bytes out;
    EXPECT_TRUE(mx::ReadFile(JpegFile("viewer-photo.jpg", w, h).c_str(), out));
    return out;
}

// A value block as the grid hands it over: the length, then the bytes.
HGLOBAL Block(const Bytes& bytes, DWORD nLength = 0xFFFFFFFF)
{
    // GHND gives a movable, zero-filled block, so it has to be locked before use, and bytes beyond
    // the copied ones read as zero. The four extra bytes hold the length.
    HGLOBAL h = GlobalAlloc(GHND, bytes.size() + 4);
    auto* p = static_cast<BYTE*>(GlobalLock(h));
    // The default argument means "the true length". Another value is stored as given and may
    // disagree with the block: "abcdef" with 4000 makes a block of 6 + 4 bytes that claims 4000.
    const DWORD n = nLength == 0xFFFFFFFF ? DWORD(bytes.size()) : nLength;
    std::memcpy(p, &n, 4);
    std::memcpy(p + 4, bytes.data(), bytes.size());
    GlobalUnlock(h);
    // The caller gets the handle and has to see to its release.
    return h;
}

// The bytes of a value block (after its length).
Bytes BlockBytes(HGLOBAL h)
{
    // Relies on the stored length being true, so a block built with an overlong nLength must not
    // be passed here.
    const auto* p = static_cast<const BYTE*>(GlobalLock(h));
    DWORD n = 0;
    std::memcpy(&n, p, 4);
    Bytes out(reinterpret_cast<const char*>(p + 4), n);
    GlobalUnlock(h);
    return out;
}

// A recordset that keeps the bytes of each block written to a field.
struct BlockRecord : gridtest::FakeRecord
{
    // Holds accepted writes only, in the order they came; a refused write leaves it unchanged, so
    // its size counts the successes.
    std::vector<Bytes> written;
    Bytes fieldBytes;  // what GetFieldData hands out
    int nFieldReads = 0;
    BOOL SetFieldValue(LONG lCol, const VARIANT& v) override
    {
        // The handle of the block travels as a 32-bit integer in a VT_I4 variant. A value of
        // another type is refused, which a test sees as a missing entry in written.
        if (bSetFails || v.vt != VT_I4)
            return FALSE;
        // The bytes are copied during the call, so the comparison made later does not depend on
        // how long the block lives.
        written.push_back(BlockBytes(reinterpret_cast<HGLOBAL>(static_cast<INT_PTR>(v.lVal))));
        return FakeRecord::SetFieldValue(lCol, v);
    }
    // Hands out a new block at each call, which the receiver has to free; fieldBytes itself is not
    // given away.
    BOOL GetFieldData(LONG, HGLOBAL* phBlock) override
    {
        ++nFieldReads;
        *phBlock = Block(fieldBytes);
        return TRUE;
    }
};

// Sets the answer for file dialogs opened from now on, so it must be called before the button that
// opens one is pressed. Other common dialogs are cancelled. The path is captured by value because
// the callback runs after this function has returned.
void AnswerFile(const std::string& path)
{
    mx::ui::test::SetCommonDialogAnswer([path](CCommonDialog* d) {
        auto* f = dynamic_cast<CFileDialog*>(d);
        if (!f)
            return INT_PTR(IDCANCEL);
        f->m_chosen = {CString(path.c_str())};
        return INT_PTR(IDOK);
    });
}

// Opens the viewer over a block, drives it through its real toolbar and inspects it while it is
// open. Run does the modal round trip and Press the clicks; a test that expects a file dialog
// first calls AnswerFile.
class FieldViewer : public CUiTest
{
protected:
    void TearDown() override
    {
        // The answer is kept outside the fixture, so without this reset a later test would still
        // get this test's file.
        mx::ui::test::SetCommonDialogAnswer(nullptr);
        CUiTest::TearDown();
    }
    // Runs the viewer modally over a value; the script sees the open dialog.
    static void Run(HGLOBAL hBlock, int nType, mx::grid::IGridRecordBinding* pSource,
                    const std::function<void(Dlg&)>& script)
    {
        // DoModal returns only after the dialog has closed, so the checks have to run from inside
        // it. This flag proves that they did; otherwise a dialog that did not open could pass
        // unnoticed.
        bool ran = false;
        mx::ui::test::SetDialogScript(Dlg::IDD, [&](CWnd* w) {
            ran = true;
            auto& dlg = *static_cast<Dlg*>(w);
            script(dlg);
            // The script may have closed the dialog itself, and then there is no toolbar left to
            // click.
            if (dlg.m_hWnd)
                Press(dlg, Dlg::ID_CLOSE);
        });
        Dlg dlg;
        // Source and value are set before the window exists, so the dialog opens with its buttons
        // and display already decided. Blocks are written back to column 1; a null source means
        // there is nowhere to write.
        dlg.SetDataSource(pSource, 1);
        dlg.SetFieldData(hBlock, nType);
        // Closing by the button must end the dialog with IDOK.
        EXPECT_EQ(dlg.DoModal(), IDOK);
        EXPECT_TRUE(ran);
    }
    // Clicks a toolbar button where it is drawn; a disabled one does nothing.
    static void Press(Dlg& dlg, int nID)
    {
        // A click at the button's position, unlike a posted command, respects the disabled state.
        // GetItemRect takes an index, hence the conversion from the command ID.
        CToolBarCtrl& bar = dlg.ToolBar();
        CRect rc;
        ASSERT_TRUE(bar.GetItemRect(bar.CommandToIndex(UINT(nID)), &rc));
        mx::ui::test::MouseClick(bar.m_hWnd, rc.CenterPoint().x, rc.CenterPoint().y);
    }
    // IsWindowVisible also demands visible parents, so this holds only while the dialog itself is
    // shown.
    static bool Shown(Dlg& dlg, int id) { return ::IsWindowVisible(::GetDlgItem(dlg.m_hWnd, id)) != FALSE; }
};

TEST_F(FieldViewer, ValuesAreClassifiedByTheirBytes)
{
    Bytes damaged = BmpBytes(4, 4);
    // The width is the little-endian 32-bit number at offset 18. The bytes 04 00 00 00 become FF
    // 00 00 7F, a width of 2130706687 pixels, which the file cannot hold.
    damaged[18] = char(0xFF);  // an impossible width: "BM" with zero bytes, no picture
    damaged[21] = char(0x7F);
    const struct
    {
        const char* what;
        Bytes bytes;
        // The type is what the caller declares and the kind is what the viewer must find in the
        // bytes. Most rows make them differ, so that merely echoing the type fails.
        int type;
        int kind;
        int pictureKind;  // -1: not looked at
    } cases[] = {
        {"a BMP file", BmpBytes(8, 6), Dlg::KIND_BINARY, Dlg::KIND_PICTURE, PICKIND_BMP},
        {"a JPEG file", JpegBytes(12, 10), Dlg::KIND_TEXT, Dlg::KIND_PICTURE, PICKIND_JPG},
        {"a damaged BMP", damaged, Dlg::KIND_PICTURE, Dlg::KIND_BINARY, PICKIND_JPG},
        {"16 bytes starting BM, no zero", Bytes("BM0123456789abcd"), Dlg::KIND_PICTURE, Dlg::KIND_TEXT, -1},
        {"16 bytes starting BM, a zero", Bytes("BM01234567\0abcde", 16), Dlg::KIND_PICTURE, Dlg::KIND_BINARY, -1},
        {"JFIF without a picture", Bytes("\xFF\xD8\xFF\xE0\x00\x10JFIF and more bytes", 27), Dlg::KIND_PICTURE,
         Dlg::KIND_BINARY, PICKIND_JPG},
        {"a text", Bytes("第一行\r\n第二行 text"), Dlg::KIND_BINARY, Dlg::KIND_TEXT, -1},
        {"an empty value", Bytes(), Dlg::KIND_TEXT, Dlg::KIND_TEXT, -1},
    };
    // The JFIF value that does not decode brings the codec's message.
    mx::CMessageBoxResponder boxes([](const CString& p) { ADD_FAILURE() << p.str(); });
    // One answer serves the whole loop, and the count checked after it must be one. The damaged
    // BMP therefore has to be turned down without a message.
    boxes.Push(IDOK);
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        HGLOBAL h = Block(c.bytes);
        Dlg dlg;
        dlg.SetFieldData(h, c.type);
        EXPECT_EQ(dlg.GetFieldType(), c.type);
        EXPECT_EQ(dlg.GetDisplayKind(), c.kind);
        EXPECT_TRUE(dlg.HasData());
        // The damaged BMP is shown as binary and still reports PICKIND_JPG, so the picture kind
        // alone does not tell whether there is a picture.
        if (c.pictureKind >= 0) {
            EXPECT_EQ(dlg.GetPictureKind(), c.pictureKind);
        }
        EXPECT_EQ(dlg.Picture().IsEmpty(), c.kind != Dlg::KIND_PICTURE);
        const std::vector<BYTE> value = dlg.ValueBytes();
        EXPECT_EQ(Bytes(value.begin(), value.end()), c.bytes);
        EXPECT_EQ(dlg.GetBlock(), h);  // the caller's block
        // The block is freed while the dialog object still exists; its destructor, which runs at
        // the end of this pass, must not free the block again.
        GlobalFree(h);
    }
    ASSERT_EQ(boxes.Boxes().size(), 1u);
    EXPECT_EQ(boxes.Boxes()[0].caption.str(), "JPEG Fatal Error");
    // No block, or a type the viewer does not show: the kind is the type, no data.
    const struct
    {
        bool block;
        int type;
    } none[] = {{false, Dlg::KIND_TEXT}, {true, 5}, {true, 0}};
    // Types 5 and 0 come with a good block and must still report no data: the type is checked as
    // well as the handle.
    for (const auto& n : none) {
        HGLOBAL h = n.block ? Block("abc") : nullptr;
        Dlg dlg;
        dlg.SetFieldData(h, n.type);
        EXPECT_EQ(dlg.GetDisplayKind(), n.type);
        EXPECT_FALSE(dlg.HasData());
        if (h)
            GlobalFree(h);
    }
    // A length beyond the block is read only as far as the block goes.
    HGLOBAL h = Block("abcdef", 4000);
    Dlg dlg;
    dlg.SetFieldData(h, Dlg::KIND_BINARY);
    // The expected size comes from GlobalSize and not from the six bytes stored, because the
    // system may allocate more than was asked for.
    EXPECT_EQ(dlg.ValueBytes().size(), GlobalSize(h) - 4);
    GlobalFree(h);
}

TEST_F(FieldViewer, TwentyBytesDumpAsTwoLines)
{
    Bytes v;
    // The sum wraps at 256 near the end: i = 18 gives 258, stored as 02, and i = 19 gives 271,
    // stored as 0F. These are the last two bytes of the second line.
    for (int i = 0; i < 20; ++i)
        v.push_back(char(i * 13 + 0x18));  // control, printable and high bytes
    v[0] = 0;                              // a zero byte: binary
    const auto* p = reinterpret_cast<const BYTE*>(v.data());
    const std::string first = CFieldDataView::DumpLine(p, v.size(), 0).str();
    const std::string second = CFieldDataView::DumpLine(p, v.size(), 1).str();
    // Six hex digits of offset, two blanks, sixteen bytes with an additional blank after the
    // eighth, two blanks, then the characters, with a dot for what cannot be printed: 6 + 2 + 48 +
    // 2 + 16 = 74 columns.
    EXPECT_EQ(first, "000000  00 25 32 3F 4C 59 66 73  80 8D 9A A7 B4 C1 CE DB  .%2?LYfs........");
    EXPECT_EQ(first.size(), size_t(CFieldDataView::kLineChars));
    EXPECT_EQ(second, "000010  E8 F5 02 0F                                       ....");
    // Missing bytes are filled with blanks so that the characters still begin at column 58; four
    // of them make 62.
    EXPECT_EQ(second.size(), 62u);
    // A full last line, and the eighth byte the last one.
    Bytes eight("ABCDEFGH");
    EXPECT_EQ(CFieldDataView::DumpLine(reinterpret_cast<const BYTE*>(eight.data()), 8, 0).str(),
              "000000  41 42 43 44 45 46 47 48                           ABCDEFGH");

    HGLOBAL h = Block(v);
    Run(h, Dlg::KIND_BINARY, nullptr, [&](Dlg& dlg) {
        EXPECT_TRUE(dlg.View().IsWindowVisible());
        // The dump view and the edit control share the dialog, and only the one that suits the
        // kind may be visible.
        EXPECT_FALSE(Shown(dlg, Dlg::IDC_TEXT));
        EXPECT_TRUE(dlg.IsZoomed());
        // Without a recordset nothing can be written back.
        EXPECT_FALSE(dlg.ToolBar().IsButtonEnabled(Dlg::ID_CLEAR));
        EXPECT_FALSE(dlg.ToolBar().IsButtonEnabled(Dlg::ID_SUBMIT));
        EXPECT_TRUE(dlg.ToolBar().IsButtonEnabled(Dlg::ID_SAVE));
        // The tips, asked of the dialog as the toolbar asks when the mouse rests.
        const struct
        {
            UINT id;
            const char* tip;
        } tips[] = {{Dlg::ID_LOAD, "装载"},
                    {Dlg::ID_SAVE, "保存"},
                    {Dlg::ID_CLEAR, "删除"},
                    {Dlg::ID_SUBMIT, "更新数据库"},
                    {Dlg::ID_CLOSE, "关闭"}};
        for (const auto& t : tips) {
            // The structure starts zeroed and szText is read afterwards, so the handler has to
            // copy the tip into that buffer; merely pointing lpszText elsewhere would fail here.
            NMTTDISPINFO nm{};
            nm.hdr = NMHDR{dlg.ToolBar().m_hWnd, t.id, TTN_NEEDTEXT};
            dlg.SendMessage(WM_NOTIFY, t.id, reinterpret_cast<LPARAM>(&nm));
            EXPECT_STREQ(nm.szText, t.tip);
        }
        EXPECT_TRUE(mx::ui::test::RenderToPng(dlg.m_hWnd, OutPath("fieldviewer-binary.png").c_str()));
    });
    EXPECT_EQ(BlockBytes(h), v);
    GlobalFree(h);
}

TEST_F(FieldViewer, ScrollingMovesByLinesPagesAndToTheEnds)
{
    // The picture has to be taller than the client area, otherwise there would be nothing to
    // scroll.
    HGLOBAL h = Block(BmpBytes(1600, 2400));
    Run(h, Dlg::KIND_PICTURE, nullptr, [&](Dlg& dlg) {
        CFieldDataView& view = dlg.View();
        CRect rc;
        view.GetClientRect(&rc);
        ASSERT_GT(rc.Height(), 100);
        int lo = -1, hi = -1;
        view.GetScrollRange(SB_VERT, &lo, &hi);
        EXPECT_EQ(lo, 0);
        EXPECT_EQ(hi, 2400);
        // The last position a scroll bar reaches is its maximum less the page plus one. With a
        // client height of 600 that would be 2400 - 600 + 1 = 1801.
        const int limit = 2400 - rc.Height() + 1;
        const struct
        {
            UINT code;
            int pos;  // the thumb position passed while tracking
            // The steps run in order on one view, so each expected position builds on the one
            // before. A line is 10 pixels and a page is the client height; moves past either end
            // stop there.
            int expected;
        } steps[] = {
            {SB_LINEDOWN, 0, 10},
            {SB_LINEDOWN, 0, 20},
            {SB_PAGEDOWN, 0, 20 + rc.Height()},
            {SB_LINEUP, 0, 10 + rc.Height()},
            {SB_BOTTOM, 0, limit},
            {SB_LINEDOWN, 0, limit},
            {SB_TOP, 0, 0},
            {SB_LINEUP, 0, 0},
            {SB_THUMBTRACK, 321, 321},
        };
        for (const auto& s : steps) {
            // The position travels in the high word and matters only for SB_THUMBTRACK. Reaching
            // 321 needs a client height of at most 2080.
            view.SendMessage(WM_VSCROLL, MAKEWPARAM(s.code, s.pos), 0);
            EXPECT_EQ(view.GetScrollPos(SB_VERT), s.expected) << s.code;
        }
        EXPECT_TRUE(mx::ui::test::RenderToPng(dlg.m_hWnd, OutPath("fieldviewer-scrolled.png").c_str()));
    });
    GlobalFree(h);
    // A dump's range follows the block: (size / 16 + 1) lines and 20 pixels.
    HGLOBAL dump = Block(Bytes(4000, '\0'));
    Run(dump, Dlg::KIND_BINARY, nullptr, [&](Dlg& dlg) {
        int lo = -1, hi = -1;
        dlg.View().GetScrollRange(SB_VERT, &lo, &hi);
        // The range counts the whole block, its length field included: for 4004 bytes that is 250
        // + 1 = 251 lines. GlobalSize is asked because the block may be larger than requested.
        EXPECT_EQ(hi, int(GlobalSize(dump) / 16 + 1) * dlg.View().GetTextHeight() + 20);
        dlg.View().GetScrollRange(SB_HORZ, &lo, &hi);
        // 75 characters is one more than the 74 of a full dump line.
        EXPECT_EQ(hi, 75 * dlg.View().GetCharWidth() + 20);
    });
    GlobalFree(dump);
}

TEST_F(FieldViewer, SavesPicturesInTheFormatTheNameAsks)
{
    const Bytes jpeg = JpegBytes(40, 30), bmp = BmpBytes(40, 30);
    const struct
    {
        const char* what;
        // Refers to the two values above, which must outlive the table.
        const Bytes& value;
        const char* name;
        // When the name asks for the format the value already has, its own bytes must be written;
        // encoding a JPEG again would change them.
        bool bytesUnchanged;
        const char* starts;  // the written file's first bytes
    } cases[] = {
        {"JPEG as .bmp", jpeg, "conv.bmp", false, "BM"},
        {"JPEG as .BMP", jpeg, "conv2.BMP", false, "BM"},
        {"JPEG as .jpg", jpeg, "same.jpg", true, "\xFF\xD8"},
        {"BMP as .jpg", bmp, "conv.jpg", false, "\xFF\xD8"},
        {"BMP as .bmp", bmp, "same.bmp", true, "BM"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        // A file left by an earlier run is removed below, so the read after the dialog can succeed
        // only if this save wrote one.
        const std::string path = TmpPath(c.name);
        ::remove(path.c_str());
        AnswerFile(path);
        HGLOBAL h = Block(c.value);
        Run(h, Dlg::KIND_PICTURE, nullptr, [&](Dlg& dlg) {
            EXPECT_EQ(dlg.GetDisplayKind(), Dlg::KIND_PICTURE);
            Press(dlg, Dlg::ID_SAVE);
        });
        GlobalFree(h);
        Bytes out;
        ASSERT_TRUE(mx::ReadFile(path.c_str(), out));
        EXPECT_EQ(out.compare(0, std::strlen(c.starts), c.starts), 0);
        EXPECT_EQ(out == c.value, c.bytesUnchanged);
        CPictureData back;
        // The first byte, already checked against the expected start, picks the decoder. Decoding
        // again shows that the converted file is a whole picture and not just a right beginning.
        ASSERT_TRUE(back.LoadFromMemory(out.data(), out.size(), out[0] == 'B' ? PICKIND_BMP : PICKIND_JPG));
        EXPECT_EQ(back.GetWidth(), 40u);
        EXPECT_EQ(back.GetHeight(), 30);
    }
    // Binary and text values are written as their bytes.
    const struct
    {
        // A value with a zero byte needs its length given, or the string would end at the zero.
        Bytes value;
        int type;
    } plain[] = {{Bytes("\x01\x02\x00\x03", 4), Dlg::KIND_BINARY}, {Bytes("备注 memo"), Dlg::KIND_TEXT}};
    for (const auto& p : plain) {
        const std::string path = TmpPath("plain.out");
        AnswerFile(path);
        HGLOBAL h = Block(p.value);
        Run(h, p.type, nullptr, [&](Dlg& dlg) { Press(dlg, Dlg::ID_SAVE); });
        GlobalFree(h);
        Bytes out;
        ASSERT_TRUE(mx::ReadFile(path.c_str(), out));
        EXPECT_EQ(out, p.value);
    }
}

TEST_F(FieldViewer, EditedTextIsWrittenWholeAndOnlyWhatTheFieldCanHold)
{
    const std::string picture = TmpPath("viewer-load.bmp");
    ASSERT_TRUE(mx::WriteFile(picture.c_str(), BmpBytes(60, 40)));
    const struct
    {
        const char* what;
        int type;
        Bytes value;
        // Runs while the dialog is open and ends with a submit; what reached the field and which
        // messages came up are compared after it has closed.
        std::function<void(Dlg&)> act;
        // The blocks expected in the field, in order. Submitting writes even when nothing was
        // edited, so the unchanged text and the binary value expect one write each; an empty list
        // means that nothing may arrive.
        std::vector<Bytes> written;
        std::vector<std::string> messages;
    } cases[] = {
        {"an edited text",
         Dlg::KIND_TEXT,
         Bytes("旧的备注"),
         [](Dlg& d) {
             EXPECT_TRUE(Shown(d, Dlg::IDC_TEXT));
             EXPECT_FALSE(d.View().IsWindowVisible());
             EXPECT_EQ(ItemText(d.m_hWnd, Dlg::IDC_TEXT), "旧的备注");
             EXPECT_FALSE(d.IsTextChanged());
             // The expected block holds only the new text, so what is typed has to replace the old
             // content.
             mx::ui::test::TypeText(::GetDlgItem(d.m_hWnd, Dlg::IDC_TEXT), "new text Z");
             EXPECT_TRUE(d.IsTextChanged());
             EXPECT_TRUE(mx::ui::test::RenderToPng(d.m_hWnd, OutPath("fieldviewer-text.png").c_str()));
             Press(d, Dlg::ID_SUBMIT);
             // A successful write makes the text shown the stored one, so the changed mark has to
             // go.
             EXPECT_FALSE(d.IsTextChanged());
         },
         {Bytes("new text Z")},
         {}},
        {"an unchanged text",
         Dlg::KIND_TEXT,
         Bytes("as it was"),
         [](Dlg& d) { Press(d, Dlg::ID_SUBMIT); },
         {Bytes("as it was")},
         {}},
        {"a binary value",
         Dlg::KIND_BINARY,
         Bytes("\x00\x01\x02", 3),
         [](Dlg& d) { Press(d, Dlg::ID_SUBMIT); },
         {Bytes("\x00\x01\x02", 3)},
         {}},
        {"a picture loaded into a long-text field",
         Dlg::KIND_TEXT,
         Bytes("memo"),
         [&](Dlg& d) {
             AnswerFile(picture);
             Press(d, Dlg::ID_LOAD);
             // Loading changes the kind shown but not the type of the field. The picture is
             // therefore displayed here, and it is the submit that must be refused.
             EXPECT_EQ(d.GetDisplayKind(), Dlg::KIND_PICTURE);
             EXPECT_TRUE(d.View().IsWindowVisible());
             EXPECT_FALSE(Shown(d, Dlg::IDC_TEXT));
             EXPECT_TRUE(mx::ui::test::RenderToPng(d.m_hWnd, OutPath("fieldviewer-picture.png").c_str()));
             Press(d, Dlg::ID_SUBMIT);
         },
         {},
         {"长文本字段不能保存图片或二进制数据！"}},
        {"a picture loaded into a picture field",
         Dlg::KIND_PICTURE,
         Bytes("old"),
         [&](Dlg& d) {
             AnswerFile(picture);
             Press(d, Dlg::ID_LOAD);
             Press(d, Dlg::ID_SUBMIT);
         },
         {BmpBytes(60, 40)},
         {}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        // A new record for each case, so that written starts empty.
        BlockRecord record;
        mx::CMessageBoxResponder boxes([](const CString& p) { ADD_FAILURE() << p.str(); });
        for (size_t i = 0; i < c.messages.size(); ++i)
            boxes.Push(IDOK);
        HGLOBAL h = Block(c.value);
        Run(h, c.type, &record, [&](Dlg& d) {
            EXPECT_TRUE(d.ToolBar().IsButtonEnabled(Dlg::ID_SUBMIT));
            c.act(d);
        });
        EXPECT_EQ(record.written, c.written);
        // Stops this test if the counts differ, as the loop below indexes the boxes by the
        // expected messages.
        ASSERT_EQ(boxes.Boxes().size(), c.messages.size());
        for (size_t i = 0; i < c.messages.size(); ++i)
            EXPECT_EQ(boxes.Boxes()[i].text.str(), c.messages[i]);
        EXPECT_EQ(BlockBytes(h), c.value);  // the caller's block is never changed
        GlobalFree(h);
    }
}

TEST_F(FieldViewer, RefusalsOfTheRecordsetAreReported)
{
    const struct
    {
        const char* what;
        bool editing, setFails, canUpdate;
        // A recordset that cannot update refuses silently: neither a message nor a write is
        // expected.
        const char* message;  // nullptr: none
        bool written;
    } cases[] = {
        {"the row being edited", true, false, true, "该行正处于编辑状态，编辑状态时不能更新\n\n长文本、图片、或二进制字段！", false},
        {"the field refusing", false, true, true, "保存失败！", false},
        {"a recordset that cannot update", false, false, false, nullptr, false},
        {"all well", false, false, true, nullptr, true},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        BlockRecord record;
        record.bEditing = c.editing;
        record.bSetFails = c.setFails;
        record.bCanUpdate = c.canUpdate;
        mx::CMessageBoxResponder boxes([](const CString& p) { ADD_FAILURE() << p.str(); });
        if (c.message)
            boxes.Push(IDOK);
        HGLOBAL h = Block("text");
        Run(h, Dlg::KIND_TEXT, &record, [&](Dlg& d) {
            EXPECT_EQ(d.ToolBar().IsButtonEnabled(Dlg::ID_SUBMIT) != FALSE, c.canUpdate);
            mx::ui::test::TypeText(::GetDlgItem(d.m_hWnd, Dlg::IDC_TEXT), "edited");
            d.SendMessage(WM_COMMAND, Dlg::ID_SUBMIT);  // also when the button is disabled
            // After a refusal the text must still count as changed, so the edit is not taken for
            // stored; only a successful write clears the mark.
            EXPECT_EQ(d.IsTextChanged() == FALSE, c.written);
        });
        GlobalFree(h);
        EXPECT_EQ(record.written.size(), c.written ? 1u : 0u);
        ASSERT_EQ(boxes.Boxes().size(), c.message ? 1u : 0u);
        if (c.message) {
            EXPECT_EQ(boxes.Boxes()[0].text.str(), c.message);
        }
    }
}

TEST_F(FieldViewer, LoadReplacesTheValueOnlyWhenTheFileReads)
{
    const std::string text = TmpPath("viewer-note.txt");
    ASSERT_TRUE(mx::WriteFile(text.c_str(), "从文件装载"));
    // loaded is declared outside the script because it is examined after the dialog is gone.
    HGLOBAL h = Block(Bytes("\x00\x09", 2)), loaded = nullptr;
    Run(h, Dlg::KIND_BINARY, nullptr, [&](Dlg& d) {
        AnswerFile(TmpPath("viewer-missing.txt"));
        Press(d, Dlg::ID_LOAD);
        // The missing file must leave the very same handle in place, not a copy or an empty value.
        EXPECT_EQ(d.GetBlock(), h);  // still the value shown
        EXPECT_EQ(d.GetDisplayKind(), Dlg::KIND_BINARY);
        AnswerFile(text);
        Press(d, Dlg::ID_LOAD);
        EXPECT_NE(d.GetBlock(), h);
        EXPECT_EQ(d.GetDisplayKind(), Dlg::KIND_TEXT);
        EXPECT_TRUE(Shown(d, Dlg::IDC_TEXT));
        EXPECT_EQ(ItemText(d.m_hWnd, Dlg::IDC_TEXT), "从文件装载");
        // Setting the text from a file must not count as typing by the user.
        EXPECT_FALSE(d.IsTextChanged());
        // The loaded block holds the length, the bytes and zeros behind them.
        EXPECT_EQ(GlobalSize(d.GetBlock()), std::string("从文件装载").size() + 5);
        loaded = d.GetBlock();
    });
    // GlobalSize returns 0 for a handle that is no longer valid, which shows that the block was
    // freed along with the dialog.
    EXPECT_EQ(GlobalSize(loaded), 0u);  // the dialog's own block went with it
    EXPECT_EQ(BlockBytes(h), Bytes("\x00\x09", 2));
    GlobalFree(h);
}

TEST_F(FieldViewer, ModelessViewerShowsItsValueUnderItsParent)
{
    CWnd parent;
    ASSERT_TRUE(parent.CreateEx(0, nullptr, "host", WS_OVERLAPPEDWINDOW, CRect(0, 0, 400, 300), nullptr, 0));
    HGLOBAL h = Block("modeless memo");
    {
        Dlg dlg;
        // As in Run, the value is set before the window is created, so the text is there as soon
        // as the control exists.
        dlg.SetFieldData(h, Dlg::KIND_TEXT);
        ASSERT_TRUE(dlg.Create(&parent));
        EXPECT_EQ(dlg.GetParent(), &parent);
        EXPECT_EQ(ItemText(dlg.m_hWnd, Dlg::IDC_TEXT), "modeless memo");
        // The window goes first and the object at the end of the scope, so the check below sees
        // the block after both.
        dlg.DestroyWindow();
    }
    EXPECT_EQ(BlockBytes(h), Bytes("modeless memo"));  // the caller's block outlives the dialog
    GlobalFree(h);
    parent.DestroyWindow();
}

// The grid opens the viewer on long-text, picture and binary cells: a long
// text and a bound field in a block of their own, which the grid frees; an
// unbound binary cell's own block, which stays the cell's.
TEST_F(FieldViewer, GridOpensTheViewerOnItsLargeCells)
{
    CQuadrilleCtrl grid;
    grid.SetColCount(3);
    grid.SetRowCount(2);
    grid.SetFieldType(1, DATATYPE_MEMO);
    grid.SetFieldType(2, DATATYPE_BLOB);
    grid.SetCellText(1, 1, "长文本内容");
    HGLOBAL cellBlock = Block(Bytes("\x01\x00\x02", 3));
    ASSERT_TRUE(grid.SetCellHandle(1, 2, cellBlock));

    // The script copies kind and bytes while the viewer is open, since a block made just for
    // viewing is gone afterwards.
    std::vector<std::pair<int, Bytes>> seen;
    int opened = 0;
    mx::ui::test::SetDialogScript(Dlg::IDD, [&](CWnd* w) {
        auto& d = *static_cast<Dlg*>(w);
        ++opened;
        const std::vector<BYTE> value = d.ValueBytes();
        seen.emplace_back(d.GetDisplayKind(), Bytes(value.begin(), value.end()));
        // OpenCellInput waits for the modal viewer, so the script has to end it or the test would
        // hang.
        d.EndDialog(IDOK);
    });
    // OpenCellInput works on the current cell, so row and column are set before each change of
    // cell.
    grid.m_nCurrentRow = 1;
    grid.m_nCurrentCol = 1;
    grid.OpenCellInput();
    grid.m_nCurrentCol = 2;
    grid.OpenCellInput();
    // Three bytes and their length make 7; a freed block would report 0.
    EXPECT_EQ(GlobalSize(cellBlock), 7u);  // the cell's block is not freed
    EXPECT_EQ(grid.GetCellHandle(1, 2), cellBlock);

    BlockRecord record;
    record.fieldBytes = Bytes("bound\0bytes", 11);
    // With a binding, the same cell takes its value from the field instead of its own block, and
    // it must read it exactly once.
    grid.m_pRecordBinding = &record;
    grid.OpenCellInput();
    // The record is declared after the grid and so is destroyed before it; the pointer is cleared
    // so that the grid does not keep it.
    grid.m_pRecordBinding = nullptr;
    EXPECT_EQ(record.nFieldReads, 1);

    // With the default viewer switched off the call must open nothing, so the count stays at the
    // three earlier openings.
    grid.m_bUseDefaultDataViewWnd = FALSE;
    grid.OpenCellInput();
    // Must hold before seen is indexed: each opening adds one entry.
    ASSERT_EQ(opened, 3);
    EXPECT_EQ(seen[0], std::make_pair(int(Dlg::KIND_TEXT), Bytes("长文本内容")));
    EXPECT_EQ(seen[1], std::make_pair(int(Dlg::KIND_BINARY), Bytes("\x01\x00\x02", 3)));
    EXPECT_EQ(seen[2], std::make_pair(int(Dlg::KIND_BINARY), Bytes("bound\0bytes", 11)));
}

}  // namespace

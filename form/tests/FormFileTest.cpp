// Whole forms through every container of the form image (.tbl file, memory
// block, "FormData" blob, bare image, snapshot): every kind and field
// survives, ids are renumbered (kept by snapshots), and a form saved again
// is byte-identical. Streams of versions 2.0, 2.3 and 2.6 built byte by byte
// read right, and hostile inputs are refused with the form left empty.
#include <gtest/gtest.h>
#include <zlib.h>

#include <cstring>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "ButtonCell.h"
#include "ComboCell.h"
#include "ControlCell.h"
#include "FormFile.h"
#include "MoneyCell.h"
#include "MxGlobalMem.h"
#include "MxMessageBox.h"
#include "TableCtrl.h"
#include "UiTestSupport.h"

namespace {

// Little-endian pieces of a hand-made stream.
struct FileBytes
{
    std::string s;
    FileBytes& u8(unsigned v)
    {
        s += static_cast<char>(v);
        return *this;
    }
    FileBytes& u16(unsigned v) { return u8(v & 0xFF).u8((v >> 8) & 0xFF); }
    FileBytes& u32(DWORD v) { return u16(v & 0xFFFF).u16(v >> 16); }
    FileBytes& f32(float f)
    {
        DWORD d = 0;
        std::memcpy(&d, &f, 4);
        return u32(d);
    }
    FileBytes& str(const std::string& t)
    {
        u8(static_cast<unsigned>(t.size()));
        s += t;
        return *this;
    }
    FileBytes& raw(const std::string& t)
    {
        s += t;
        return *this;
    }
};

// A bottom-up 24-bit BMP file of w x h pixels.
std::string BmpFileBytes(int w, int h)
{
    const int row = (w * 3 + 3) & ~3;
    FileBytes b;
    b.u8('B').u8('M').u32(54 + row * h).u32(0).u32(54);
    b.u32(40).u32(w).u32(h).u16(1).u16(24).u32(0).u32(row * h).u32(2835).u32(2835).u32(0).u32(0);
    for (int y = 0; y < h; ++y) {
        for (int x = 0; x < w; ++x)
            b.u8(x * 40).u8(y * 60).u8(200);
        for (int p = w * 3; p < row; ++p)
            b.u8(0);
    }
    return b.s;
}

CPictureData FilePicture(int w, int h, bool jpeg)
{
    CPictureData pic;
    const std::string bmp = BmpFileBytes(w, h);
    EXPECT_TRUE(pic.LoadFromMemory(bmp.data(), bmp.size(), PICKIND_BMP));
    if (jpeg) {
        EXPECT_TRUE(pic.StoreAsJpegBytes());
        const std::vector<BYTE> j = pic.JpegBytes();
        EXPECT_TRUE(pic.LoadFromMemory(j.data(), j.size(), PICKIND_JPG));
        EXPECT_TRUE(pic.StoreAsJpegBytes());
    }
    return pic;
}

// A control without a window, cells counted from zero.
struct Form
{
    CTableCtrl* ctrl;
    Form() : ctrl(new CTableCtrl) { ctrl->m_nCellCounter = 0; }
    ~Form() { ctrl->Release(); }
    Form(const Form&) = delete;
    Form& operator=(const Form&) = delete;
    CTableCtrl* operator->() const { return ctrl; }
};

// Every common field set to a value of the cell's own.
void FillCommon(CTableCell* c, int i)
{
    c->m_sTipText.Format("提示%d", i);
    c->m_byHAlign = static_cast<BYTE>(i % 3);
    c->m_byVAlign = static_cast<BYTE>((i + 1) % 3);
    c->m_byDBKeys = 0x16;
    c->m_sDefault.Format("缺省%d", i);
    c->m_sMask = i % 2 ? "" : "Y.M.D";
    c->m_sName.Format("格%d", i);
    c->m_sDBTable = "表名";
    c->m_dwBorders = 0x00321234u + static_cast<DWORD>(i);
    c->m_dwPrint = 0xB0000001u;
    c->m_dwStyle = 0x00030E24u;
    c->m_dwOptions = 0x00000FF0u | static_cast<DWORD>(i % 2);
    c->m_nMaxLength = 300 + i;
    c->m_nMinLength = i;
    c->m_lfFont = LOGFONTA{-15, 7, 1, 2, 700, 1, 1, 1, 134, 3, 2, 1, 0x22, "宋体"};
    c->m_crBack = 0x010203u + static_cast<DWORD>(i);
    c->m_crText = 0x040506;
    c->m_crLeft = 0x111111;
    c->m_crRight = 0x222222;
    c->m_crTop = 0x333333;
    c->m_crBottom = 0x444444;
    c->m_crOblique45 = 0x555555;
    c->m_crOblique135 = 0x666666;
    c->m_crHidden = 0x777777;
    c->m_nOrder = static_cast<WORD>(i + 1);
    c->m_nPrintOffsetX = -12 * i;
    c->m_nPrintOffsetY = 34;
    c->m_fPrintRatioX = 1.25f;
    c->m_fPrintRatioY = 0.5f;
    c->m_mapCode["Click"].Format("msgbox \"点击%d\"", i);
    c->m_mapCode["ValueChanging"] = "x = 1";
}

// A form with a cell of every kind the table has, every form setting and a
// background map in the form bCompressed selects.
void FillForm(CTableCtrl* ctrl, bool bCompressed)
{
    ctrl->m_bForbidEdit = TRUE;
    ctrl->m_bReadOnly = FALSE;
    ctrl->m_bExecScript = FALSE;
    ctrl->m_dwFormOptions = 0x0D;
    ctrl->m_clrBack = 0x00C0FFEE;
    ctrl->m_nPrintOffsetX = -7;
    ctrl->m_nPrintOffsetY = 11;
    ctrl->m_fPrintRatioX = 0.75f;
    ctrl->m_fPrintRatioY = 1.5f;
    ctrl->m_strDatabaseName = "账套库";
    ctrl->m_wMetricX = 13547;
    ctrl->m_wMetricY = 13550;
    ctrl->m_bCompressBackground = bCompressed ? TRUE : FALSE;
    ctrl->m_background = FilePicture(5, 3, bCompressed);
    ctrl->m_dwMapFlags = 2;
    ctrl->m_formCode["Global"] = "dim 合计";
    ctrl->m_formCode["Load"] = "合计 = 0";
    ctrl->m_variables["单位"] = "翎澈";
    ctrl->m_variables["Empty"] = "";
    int i = 0;
    for (BYTE kind = 0; kind < CELLKIND_COUNT; ++kind) {
        if (!FindCellKind(kind))
            continue;
        const RECT r{90 * i, 0, 90 * (i + 1), 30};
        CTableCell* c = CTableCell::CreateKind(kind, ctrl, ++ctrl->m_nCellCounter, "内容", r);
        ASSERT_NE(c, nullptr);
        FillCommon(c, i);
        if (kind == CELLKIND_COMBO)
            c->SetContent("甲\r\n乙\r\n丙", CCO_COMBOBOX_LIST);
        if (auto* button = dynamic_cast<CButtonCell*>(c)) {
            button->m_picNormal = FilePicture(4, 2, false);
            button->m_nNormalKind = PICKIND_BMP;
            button->m_picPressed = FilePicture(3, 3, true);
            button->m_nPressedKind = PICKIND_JPG;
            button->m_bFlat = TRUE;
        }
        if (auto* money = dynamic_cast<CMoneyCell*>(c)) {
            // A money cell keeps a number, and a mask makes it read-only.
            money->m_sMask.Empty();
            money->SetContent("1234.56", CCO_NORMAL);
            money->m_crDecimal = 0x0000FE;
            money->m_crNormal = 0x808081;
            money->m_crThousands = 0xFE0000;
        }
        if (auto* control = dynamic_cast<CControlCell*>(c)) {
            control->m_sProgID = "Nobody.Allowed.1";
            control->m_state = {1, 2, 3, 4};
        }
        ctrl->AddCell(c);
        ++i;
    }
}

std::string CellBytes(CTableCtrl* ctrl)
{
    CFormArchive ar;
    WriteCellList(ar, ctrl->m_layout.m_cells);
    return ar.Bytes();
}

void ExpectSameSettings(CTableCtrl* a, CTableCtrl* b)
{
    EXPECT_EQ(a->m_bForbidEdit, b->m_bForbidEdit);
    EXPECT_EQ(a->m_bReadOnly, b->m_bReadOnly);
    EXPECT_EQ(a->m_bExecScript, b->m_bExecScript);
    EXPECT_EQ(a->m_dwFormOptions, b->m_dwFormOptions);
    EXPECT_EQ(a->m_clrBack, b->m_clrBack);
    EXPECT_EQ(a->m_nPrintOffsetX, b->m_nPrintOffsetX);
    EXPECT_EQ(a->m_nPrintOffsetY, b->m_nPrintOffsetY);
    EXPECT_EQ(a->m_fPrintRatioX, b->m_fPrintRatioX);
    EXPECT_EQ(a->m_fPrintRatioY, b->m_fPrintRatioY);
    EXPECT_EQ(a->m_strDatabaseName, b->m_strDatabaseName);
    EXPECT_EQ(a->m_bCompressBackground, b->m_bCompressBackground);
    EXPECT_EQ(a->m_background.GetWidth(), b->m_background.GetWidth());
    EXPECT_EQ(a->m_background.GetHeight(), b->m_background.GetHeight());
    // Pixels travel as they are; a JPEG map as its bytes.
    if (a->m_bCompressBackground) {
        EXPECT_EQ(a->m_background.JpegBytes(), b->m_background.JpegBytes());
    } else {
        EXPECT_EQ(a->m_background.Pixels(), b->m_background.Pixels());
    }
    EXPECT_EQ(a->m_dwMapFlags, b->m_dwMapFlags);
    EXPECT_EQ(a->m_formCode, b->m_formCode);
    EXPECT_EQ(a->m_variables, b->m_variables);
}

// One container: write the form of a control, read it into another.
struct Container
{
    const char* name;
    std::function<std::string(CTableCtrl*)> write;
    std::function<BOOL(CTableCtrl*, const std::string&)> read;
    bool keepsIds;
};

std::vector<Container> Containers()
{
    return {
        {"tbl file",
         [](CTableCtrl* c) {
             const std::string path = TmpPath("roundtrip.tbl");
             EXPECT_TRUE(c->SaveFile(path.c_str()));
             std::string bytes;
             CTableCtrl::LoadFileOrUrl(path.c_str(), bytes);
             return bytes;
         },
         [](CTableCtrl* c, const std::string&) { return c->OpenFile(TmpPath("roundtrip.tbl").c_str()); }, false},
        {"memory block",
         [](CTableCtrl* c) {
             HGLOBAL h = nullptr;
             EXPECT_TRUE(c->WriteBlock(&h));
             std::string bytes(static_cast<const char*>(GlobalLock(h)), GlobalSize(h));
             GlobalUnlock(h);
             GlobalFree(h);
             return bytes;
         },
         [](CTableCtrl* c, const std::string& bytes) {
             HGLOBAL h = GlobalAlloc(GMEM_MOVEABLE, bytes.size());
             std::memcpy(GlobalLock(h), bytes.data(), bytes.size());
             GlobalUnlock(h);
             const BOOL ok = c->ReadBlock(h);
             EXPECT_EQ(GlobalSize(h), bytes.size()) << "the caller's block stays the caller's";
             GlobalFree(h);
             return ok;
         },
         false},
        {"FormData blob",
         [](CTableCtrl* c) {
             std::string blob;
             EXPECT_TRUE(c->WriteFormBlob(blob));
             return blob;
         },
         [](CTableCtrl* c, const std::string& b) { return c->ReadFormBlob(reinterpret_cast<const BYTE*>(b.data()), b.size()); },
         false},
        {"image",
         [](CTableCtrl* c) {
             std::string image;
             EXPECT_TRUE(c->WriteImage(image));
             return image;
         },
         [](CTableCtrl* c, const std::string& b) { return c->ReadImage(reinterpret_cast<const BYTE*>(b.data()), b.size(), FALSE); },
         false},
        {"snapshot", [](CTableCtrl* c) { return c->WriteSnapshot(); },
         [](CTableCtrl* c, const std::string& b) { return c->ReadSnapshot(reinterpret_cast<const BYTE*>(b.data()), b.size()); },
         true},
    };
}

class FormFileTest : public CUiTest
{
};

TEST_F(FormFileTest, EveryContainerCarriesEveryKindAndFieldAndSavesAgainByteIdentical)
{
    for (bool compressed : {false, true}) {
        for (const Container& box : Containers()) {
            SCOPED_TRACE(std::string(box.name) + (compressed ? ", JPEG background" : ", pixel background"));
            Form a;
            FillForm(a.ctrl, compressed);
            ASSERT_GE(a->m_layout.m_cells.size(), 6u);
            const std::string first = box.write(a.ctrl);
            ASSERT_FALSE(first.empty());

            // Read into a control whose counter already stands at 40: a
            // file's cells take fresh ids from it, a snapshot keeps them.
            Form b;
            b->m_nCellCounter = 40;
            ASSERT_TRUE(box.read(b.ctrl, first));
            ASSERT_EQ(b->m_layout.m_cells.size(), a->m_layout.m_cells.size());
            for (size_t i = 0; i < b->m_layout.m_cells.size(); ++i) {
                EXPECT_EQ(b->m_layout.m_cells[i]->m_byKind, a->m_layout.m_cells[i]->m_byKind);
                EXPECT_EQ(b->m_layout.m_cells[i]->m_nId, box.keepsIds ? a->m_layout.m_cells[i]->m_nId : 41 + static_cast<int>(i));
                EXPECT_EQ(b->m_layout.m_cells[i]->m_pCtrl, b.ctrl);
            }
            ExpectSameSettings(a.ctrl, b.ctrl);
            EXPECT_FALSE(b->IsFormModified());

            // With the ids as they were, every cell record and the whole
            // container are the same bytes again.
            for (size_t i = 0; i < b->m_layout.m_cells.size(); ++i)
                b->m_layout.m_cells[i]->m_nId = a->m_layout.m_cells[i]->m_nId;
            EXPECT_EQ(CellBytes(b.ctrl), CellBytes(a.ctrl));
            EXPECT_EQ(box.write(b.ctrl), first);
        }
    }
}

TEST_F(FormFileTest, ImagePrefixIsKeptAndTheCheckWordCoversTheFirst512Bytes)
{
    Form a;
    FillForm(a.ctrl, false);
    for (int i = 0; i < 34; ++i)
        a->m_imagePrefix[i] = static_cast<BYTE>(i + 1);
    std::string image;
    ASSERT_TRUE(a->WriteImage(image));
    WORD sum = 0;
    for (size_t i = 0; i < std::min<size_t>(image.size(), 512); ++i)
        if (i != 34 && i != 35)
            sum = static_cast<WORD>(sum + static_cast<BYTE>(image[i]));
    EXPECT_EQ(static_cast<BYTE>(image[34]) | static_cast<BYTE>(image[35]) << 8, static_cast<WORD>(0 - sum));
    // Any check word reads; the prefix comes back as it was.
    image[34] = '\x12';
    image[35] = '\x34';
    Form b;
    ASSERT_TRUE(b->ReadImage(reinterpret_cast<const BYTE*>(image.data()), image.size(), FALSE));
    EXPECT_EQ(0, std::memcmp(b->m_imagePrefix, a->m_imagePrefix, 34));
    // A bare stream, unpacked, reads as the stream alone.
    const std::string bare = image.substr(FORM_PREFIX_BYTES);
    Form c;
    ASSERT_TRUE(c->ReadImage(reinterpret_cast<const BYTE*>(bare.data()), bare.size(), TRUE));
    EXPECT_EQ(CellBytes(c.ctrl).size(), CellBytes(a.ctrl).size());
}

TEST_F(FormFileTest, PixelMapStoredCompressedIsEncodedNotLost)
{
    Form a;
    FillForm(a.ctrl, false);
    a->m_bCompressBackground = TRUE;  // pixels only, no JPEG bytes yet
    ASSERT_TRUE(a->m_background.JpegBytes().empty());
    const std::string snap = a->WriteSnapshot();
    Form b;
    ASSERT_TRUE(b->ReadSnapshot(reinterpret_cast<const BYTE*>(snap.data()), snap.size()));
    EXPECT_EQ(b->m_background.GetWidth(), 5u);
    EXPECT_EQ(b->m_background.GetHeight(), 3);
}

TEST_F(FormFileTest, FormWithoutCellsSavesAsAnEmptyBlobAndLoadsBackEmpty)
{
    Form a;
    std::string blob = "x";
    ASSERT_TRUE(a->WriteFormBlob(blob));
    EXPECT_TRUE(blob.empty());
    Form b;
    FillForm(b.ctrl, false);
    EXPECT_TRUE(b->ReadFormBlob(nullptr, 0));
    EXPECT_TRUE(b->m_layout.m_cells.empty());
}

// ---------------------------------------------------------------- fixtures by hand

// The common part of a cell record of the given version.
void CommonRecord(FileBytes& b, DWORD version, BYTE kind, const std::string& name, const std::string& content, int id)
{
    if (version >= FORM_VERSION_24)
        b.str("tip");
    b.u8(0x12).u8(kind).u8(0x02);
    b.str(content).str("def").str("").str(name).str("T");
    b.u32(0x1111).u32(CELLPRINT_CONTENT | CELLPRINT_BORDER).u32(0).u32(CELLOPT_RUNSCRIPT).u32(1024).u32(0);
    for (LONG v : {-12, 0, 0, 0, 400})
        b.u32(static_cast<DWORD>(v));
    for (int i = 0; i < 8; ++i)
        b.u8(i == 3 ? 134 : 0);
    b.str("宋体");
    for (LONG v : {0, 0, 90, 30})
        b.u32(static_cast<DWORD>(v));
    for (DWORD c : {0xFFFFFFu, 0u, 1u, 2u, 3u, 4u, 5u, 6u, 7u})
        b.u32(c);
    b.u16(3).u32(5).u32(6);
    b.u32(12500).u32(10000).u32(5000).u32(10000);
    b.u32(static_cast<DWORD>(id));
    b.f32(0).f32(0).f32(0);
    b.str("").str("").str("").str("");
    b.u16(1).str("Click").str("x = 1");
}

void PictureBlock(FileBytes& b, int w, int h)
{
    const int n = w * h * 3;
    b.str("PICTURE").u32(0x01000000).u32(1).u32(n).u32(w).u32(h);
    for (int i = 0; i < n; ++i)
        b.u8(i);
}

std::string Fixture(DWORD version)
{
    FileBytes b;
    b.raw(std::string("CorvTable", 10)).u32(FORM_MAGIC).u16(version >> 16).u16(version & 0xFFFF).u32(0).u32(0);
    b.u16(1).u16(0).u16(1).u16(0xFFFF).u32(2).u32(0x00FFEEDD).u32(3).u32(static_cast<DWORD>(-4)).f32(0.5f).f32(2.0f);
    b.str("库").u32(13547u << 16 | 13550u).str("另一个库");
    if (version >= FORM_VERSION_23) {
        b.u32(0);
        PictureBlock(b, 2, 1);
        b.u32(1);
    }
    b.u16(1).str("Load").str("y = 2");
    b.u8(CELLKIND_EDIT);
    CommonRecord(b, version, CELLKIND_EDIT, "A0", "甲", 900);
    b.u8(CELLKIND_BUTTON);
    CommonRecord(b, version, CELLKIND_BUTTON, "B0", "按钮", 901);
    if (version >= FORM_VERSION_21) {
        b.str("").str("").str("").u32(1);
        if (version >= FORM_VERSION_23) {
            b.u32(0).u32(0);
            PictureBlock(b, 1, 1);
            PictureBlock(b, 1, 2);
        }
    }
    b.u8(0xFF);
    b.u16(1).str("v").str("w");
    return b.s;
}

TEST_F(FormFileTest, StreamsOfVersions20To26BuiltByHandReadRight)
{
    struct Case
    {
        DWORD version;
        bool background;
        bool tip;
    } cases[] = {{FORM_VERSION_20, false, false}, {FORM_VERSION_23, true, false}, {FORM_VERSION_26, true, true}};
    for (const Case& k : cases) {
        SCOPED_TRACE(k.version);
        const std::string stream = Fixture(k.version);
        Form f;
        ASSERT_TRUE(f->ReadImage(reinterpret_cast<const BYTE*>(stream.data()), stream.size(), TRUE));
        EXPECT_EQ(f->m_bForbidEdit, TRUE);
        EXPECT_EQ(f->m_bExecScript, TRUE);
        EXPECT_EQ(f->m_dwFormOptions, 2u);
        EXPECT_EQ(f->m_clrBack, 0x00FFEEDDu);
        EXPECT_EQ(f->m_nPrintOffsetY, -4);
        EXPECT_EQ(f->m_fPrintRatioX, 0.5f);
        EXPECT_EQ(f->m_strDatabaseName, "库");  // the first of the two names
        EXPECT_EQ(f->m_wMetricX, 13547);
        EXPECT_EQ(f->m_background.GetWidth(), k.background ? 2u : 0u);
        EXPECT_EQ(f->m_dwMapFlags, k.background ? 1u : 0u);
        EXPECT_EQ(f->m_formCode["Load"], "y = 2");
        EXPECT_EQ(f->m_variables["v"], "w");
        ASSERT_EQ(f->m_layout.m_cells.size(), 2u);
        EXPECT_EQ(f->m_layout.m_cells[0]->m_sName, "A0");
        EXPECT_EQ(f->m_layout.m_cells[0]->m_sContent, "甲");
        EXPECT_EQ(f->m_layout.m_cells[0]->m_sTipText, k.tip ? "tip" : "");
        EXPECT_EQ(f->m_layout.m_cells[0]->m_nId, 1);
        EXPECT_EQ(f->m_layout.m_cells[1]->m_nId, 2);
        EXPECT_EQ(f->m_layout.m_cells[1]->m_byKind, CELLKIND_BUTTON);
        EXPECT_NEAR(f->m_layout.m_cells[0]->m_fPrintRatioX, 1.25f, 1e-6);
        auto* button = dynamic_cast<CButtonCell*>(f->m_layout.m_cells[1]);
        ASSERT_NE(button, nullptr);
        EXPECT_EQ(button->m_picNormal.GetHeight(), k.version >= FORM_VERSION_23 ? 2 : 0);
    }
}

TEST_F(FormFileTest, MetricsStoredAsZeroAreTheRunningScreens)
{
    std::string stream = Fixture(FORM_VERSION_26);
    // The metric DWORD follows the first database name.
    const size_t at = stream.find(std::string("\x02库", 3)) + 3;
    std::memset(&stream[at], 0, 4);
    Form f;
    ASSERT_TRUE(f->ReadImage(reinterpret_cast<const BYTE*>(stream.data()), stream.size(), TRUE));
    EXPECT_NE(f->m_wMetricX, 0);
    EXPECT_NE(f->m_wMetricY, 0);
}

// ---------------------------------------------------------------- hostile input

std::string Packed(const std::string& image)
{
    std::string packed;
    EXPECT_TRUE(PackFormBytes(image, packed));
    return packed;
}

std::string ValidImage()
{
    Form a;
    FillForm(a.ctrl, false);
    std::string image;
    EXPECT_TRUE(a->WriteImage(image));
    return image;
}

TEST_F(FormFileTest, HostileDataIsRefusedAndLeavesAnEmptyForm)
{
    const std::string image = ValidImage();
    const std::string stream = image.substr(FORM_PREFIX_BYTES);
    auto patched = [&](size_t at, const std::string& with) {
        std::string s = image;
        s.replace(at, with.size(), with);
        return Packed(s);
    };
    auto version = [&](unsigned major, unsigned minor) {
        FileBytes v;
        v.u16(major).u16(minor);
        return patched(FORM_PREFIX_BYTES + 14, v.s);
    };
    std::string zeros(600, '\0');
    std::string bomb;
    {
        std::string huge(static_cast<size_t>(FORM_MAX_BYTES) + 4096, 'A');
        uLongf n = compressBound(static_cast<uLong>(huge.size()));
        bomb.resize(n);
        ASSERT_EQ(compress2(reinterpret_cast<Bytef*>(bomb.data()), &n, reinterpret_cast<const Bytef*>(huge.data()),
                            static_cast<uLong>(huge.size()), 9),
                  Z_OK);
        bomb.resize(n);
    }
    FileBytes longString;  // the database name says 200 bytes and the stream ends
    longString.raw(stream.substr(0, 58)).u8(200).raw("short");
    FileBytes hugeMap;  // a form code count of 0xFFFF then a DWORD past the end
    {
        std::string cut = Fixture(FORM_VERSION_20);
        const size_t at = cut.find(std::string("\x01\x00\x04Load", 7));
        hugeMap.raw(cut.substr(0, at)).u16(0xFFFF).u32(0x7FFFFFFF).raw("\x04Load");
    }
    std::string kind7 = Fixture(FORM_VERSION_20);
    kind7[kind7.find(std::string("\x04Load\x05y = 2", 11)) + 11] = 7;
    std::string badPicture = Fixture(FORM_VERSION_23);
    badPicture.replace(badPicture.find("PICTURE"), 7, "PICTURX");

    struct Case
    {
        const char* name;
        std::string data;
        int messages;  // boxes expected
    } cases[] = {
        {"wrong header", patched(FORM_PREFIX_BYTES, "CorvTablf"), 0},
        {"wrong magic", patched(FORM_PREFIX_BYTES + 10, "\xED\xED\xED\xEC"), 0},
        {"version 2.7", version(2, 7), 1},
        {"version 3.0", version(3, 0), 1},
        {"version 1.9", version(1, 9), 1},
        {"all-zero image", Packed(zeros), 0},
        {"ten zero bytes", Packed(std::string(10, '\0')), 0},
        {"no zlib stream", std::string("not a zlib stream at all"), 0},
        {"inflating past the cap", bomb, 0},
        {"text length past the end", longString.s, 0},
        {"map count past the end", hugeMap.s, 0},
        {"cell kind 7", kind7, 0},
        {"picture with a wrong tag", badPicture, 0},
        {"prefix only", Packed(image.substr(0, FORM_PREFIX_BYTES)), 0},
    };
    for (const Case& k : cases) {
        SCOPED_TRACE(k.name);
        mx::CMessageBoxResponder boxes([](const CString& why) { ADD_FAILURE() << LPCSTR(why); });
        for (int i = 0; i < k.messages; ++i)
            boxes.Push(IDOK);
        Form f;
        FillForm(f.ctrl, false);
        EXPECT_FALSE(f->ReadImage(reinterpret_cast<const BYTE*>(k.data.data()), k.data.size(), TRUE));
        EXPECT_TRUE(f->m_layout.m_cells.empty());
        for (const auto& [event, code] : f->m_formCode)
            EXPECT_TRUE(code.IsEmpty()) << LPCSTR(event);
        EXPECT_EQ(f->m_background.GetWidth(), 0u);
        if (k.messages) {
            EXPECT_EQ(boxes.Boxes().at(0).text, "不能辨别的文件版本号！");
        }
    }
}

TEST_F(FormFileTest, EveryCutOfAStreamIsRefused)
{
    const std::string image = ValidImage();
    Form f;
    for (size_t n = 0; n < image.size(); ++n) {
        CFormContent content;
        const FormReadResult r = ReadFormImage(reinterpret_cast<const BYTE*>(image.data()), n, f.ctrl, content);
        ASSERT_NE(r, FormReadResult::ok) << "cut at " << n;
        EXPECT_TRUE(content.cells.empty());
    }
    CFormContent whole;
    EXPECT_EQ(ReadFormImage(reinterpret_cast<const BYTE*>(image.data()), image.size(), f.ctrl, whole), FormReadResult::ok);

    const std::string snap = [] {
        Form a;
        FillForm(a.ctrl, true);
        return a->WriteSnapshot();
    }();
    for (size_t n = 0; n < snap.size(); ++n) {
        CFormContent content;
        ASSERT_NE(ReadSnapshotStream(reinterpret_cast<const BYTE*>(snap.data()), n, f.ctrl, content), FormReadResult::ok)
            << "snapshot cut at " << n;
    }
}

TEST_F(FormFileTest, BrokenSnapshotLeavesTheFormAsItWasWithTheFormatMessage)
{
    Form f;
    FillForm(f.ctrl, false);
    std::string snap = f->WriteSnapshot();
    snap.resize(snap.size() / 2);
    const std::string before = CellBytes(f.ctrl);
    mx::CMessageBoxResponder boxes([](const CString& why) { ADD_FAILURE() << LPCSTR(why); });
    boxes.Push(IDOK);
    EXPECT_FALSE(f->ReadSnapshot(reinterpret_cast<const BYTE*>(snap.data()), snap.size()));
    ASSERT_EQ(boxes.Boxes().size(), 1u);
    EXPECT_EQ(boxes.Boxes()[0].text, "不能辨别的格式！");
    EXPECT_EQ(CellBytes(f.ctrl), before);
}

TEST_F(FormFileTest, FormDataBlobPastItsEndIsRefused)
{
    Form a;
    FillForm(a.ctrl, false);
    std::string blob;
    ASSERT_TRUE(a->WriteFormBlob(blob));
    for (const std::string& bad : {blob.substr(0, blob.size() - 1), blob.substr(0, 3), std::string("\xFF\xFF\xFF\x7F", 4)}) {
        Form f;
        FillForm(f.ctrl, false);
        EXPECT_FALSE(f->ReadFormBlob(reinterpret_cast<const BYTE*>(bad.data()), bad.size()));
        EXPECT_TRUE(f->m_layout.m_cells.empty());
    }
}

// ---------------------------------------------------------------- CreateNewPage2

std::string PageRecord(LONG l, LONG t, LONG r, LONG b, const std::string& text, BYTE widths = 1)
{
    std::string rec(FORM_PAGE_RECORD_BYTES, '\0');
    rec[2] = rec[3] = rec[4] = rec[5] = static_cast<char>(widths);
    auto put = [&](size_t at, LONG v) {
        for (int i = 0; i < 4; ++i)
            rec[at + i] = static_cast<char>(static_cast<DWORD>(v) >> (8 * i));
    };
    put(12, l);
    put(16, t);
    put(20, r);
    put(24, b);
    rec.replace(44, text.size(), text);
    return rec;
}

TEST_F(FormFileTest, PageRecordsMakeEditCellsOrAreRefusedWithTheFormUnchanged)
{
    const std::string two = PageRecord(0, 0, 50, 20, "左") + PageRecord(50, 0, 120, 20, "右", 2);
    std::string fullText = PageRecord(0, 0, 10, 10, "");
    std::memset(&fullText[44], 'x', FORM_PAGE_RECORD_BYTES - 44);  // no zero inside
    struct Case
    {
        const char* name;
        std::string data;
        LONG size;
        LONG version;
        short result;
    } cases[] = {
        {"two tiling cells", two, static_cast<LONG>(two.size()), 0x20000, 0},
        {"107 bytes", two.substr(0, 107), 107, 0x20000, FORM_PAGE_REFUSED},
        {"wrong version", two, static_cast<LONG>(two.size()), 0x20006, FORM_PAGE_REFUSED},
        {"a gap", PageRecord(0, 0, 50, 20, "") + PageRecord(60, 0, 120, 20, ""), 216, 0x20000, FORM_PAGE_REFUSED},
        {"inverted cells cancelling", PageRecord(0, 0, 10, 10, "") + PageRecord(20, 0, 10, 10, "") + PageRecord(0, 0, 20, 10, ""), 324, 0x20000, FORM_PAGE_REFUSED},
        {"negative size", two, -108, 0x20000, FORM_PAGE_REFUSED},
        {"text filling the record", fullText, 108, 0x20000, 0},
    };
    for (const Case& k : cases) {
        SCOPED_TRACE(k.name);
        Form f;
        FillForm(f.ctrl, false);
        const std::string before = CellBytes(f.ctrl);
        f->m_layout.MarkSaved();
        EXPECT_EQ(f->CreateNewPage2(reinterpret_cast<const BYTE*>(k.data.data()), k.size, k.version, 0), k.result);
        if (k.result != 0) {
            EXPECT_EQ(CellBytes(f.ctrl), before);
            EXPECT_FALSE(f->m_layout.m_bModified);
            continue;
        }
        // A new form: flagged modified, with no undo depth.
        EXPECT_TRUE(f->m_layout.m_bModified);
        EXPECT_EQ(f->m_layout.m_nUndoDepth, 0);
        ASSERT_EQ(f->m_layout.m_cells.size(), static_cast<size_t>(k.size) / FORM_PAGE_RECORD_BYTES);
        EXPECT_EQ(f->m_layout.m_cells[0]->m_sName, "Case0");
        EXPECT_EQ(f->m_layout.m_cells[0]->m_byKind, CELLKIND_EDIT);
        if (f->m_layout.m_cells.size() == 2) {
            EXPECT_EQ(f->m_layout.m_cells[1]->m_sName, "Case1");
            EXPECT_EQ(f->m_layout.m_cells[1]->m_sContent, "右");
            EXPECT_EQ(CRect(f->m_layout.m_cells[1]->m_rect), CRect(50, 0, 120, 20));
            EXPECT_EQ(f->m_layout.m_cells[1]->m_dwBorders & 0xFFFF, 0x2222u);
            EXPECT_GT(f->m_layout.m_cells[1]->m_nId, f->m_layout.m_cells[0]->m_nId);
        } else
            EXPECT_EQ(f->m_layout.m_cells[0]->m_sContent.GetLength(), static_cast<int>(FORM_PAGE_RECORD_BYTES - 44));
    }
}

// ---------------------------------------------------------------- drag payload

TEST_F(FormFileTest, DragPayloadCarriesTheRecordAndAProcessTokenAndShortOnesAreRefused)
{
    Form f;
    FillForm(f.ctrl, false);
    CTableCell* source = f->m_layout.m_cells[2];
    const DWORD token = BeginDragToken(source);
    EXPECT_NE(token, 0u);
    EXPECT_NE(token, static_cast<DWORD>(reinterpret_cast<uintptr_t>(source)));
    const std::string payload = WriteDragPayload(*source, token);
    EXPECT_EQ(static_cast<BYTE>(payload[0]), source->m_byKind);
    DWORD read = 0;
    std::unique_ptr<CTableCell> copy = ReadDragPayload(reinterpret_cast<const BYTE*>(payload.data()), payload.size(), f.ctrl, &read);
    ASSERT_NE(copy, nullptr);
    EXPECT_EQ(read, token);
    EXPECT_EQ(FindDragSource(read), source);
    EXPECT_EQ(copy->m_sName, source->m_sName);
    const DWORD other = BeginDragToken(f->m_layout.m_cells[0]);
    EXPECT_NE(other, token);
    EndDragToken(token);
    EXPECT_EQ(FindDragSource(token), nullptr);
    EndDragToken(other);

    for (size_t n : {size_t(0), size_t(1), size_t(4), size_t(5), payload.size() / 2, payload.size() - 1})
        EXPECT_EQ(ReadDragPayload(reinterpret_cast<const BYTE*>(payload.data()), n, f.ctrl, &read), nullptr) << n;
    std::string kind7 = payload;
    kind7[0] = 7;
    EXPECT_EQ(ReadDragPayload(reinterpret_cast<const BYTE*>(kind7.data()), kind7.size(), f.ctrl, &read), nullptr);
    std::string otherKind = payload;
    otherKind[0] = static_cast<char>(source->m_byKind == 0 ? 3 : 0);
    EXPECT_EQ(ReadDragPayload(reinterpret_cast<const BYTE*>(otherKind.data()), otherKind.size(), f.ctrl, &read), nullptr);
}

}  // namespace

namespace {

TEST_F(FormFileTest, StoredStateCarriesTheFormAndAnEmptyFormAsAnEmptyBlob)
{
    Form a;
    FillForm(a.ctrl, false);
    a->SetRuntimeState(FALSE);
    std::vector<BYTE> state;
    ASSERT_TRUE(a->SaveState(state));
    EXPECT_TRUE(a->GetRuntimeState()) << "saving puts the form in run mode first";
    Form b;
    ASSERT_TRUE(b->LoadState(state.data(), state.size()));
    ASSERT_EQ(b->m_layout.m_cells.size(), a->m_layout.m_cells.size());
    ExpectSameSettings(a.ctrl, b.ctrl);

    Form empty;
    std::vector<BYTE> none;
    ASSERT_TRUE(empty->SaveState(none));
    Form c;
    FillForm(c.ctrl, false);
    ASSERT_TRUE(c->LoadState(none.data(), none.size()));
    EXPECT_TRUE(c->m_layout.m_cells.empty());
    EXPECT_LT(none.size(), 200u) << "an empty form stores an empty blob";

    // A blob whose packed image is spoilt (the blob is most of the state):
    // refused, the form empty.
    std::vector<BYTE> cut = state;
    cut[cut.size() / 2] ^= 0xFF;
    cut[cut.size() / 2 + 1] ^= 0xFF;
    Form d;
    FillForm(d.ctrl, false);
    EXPECT_FALSE(d->LoadState(cut.data(), cut.size()));
    EXPECT_TRUE(d->m_layout.m_cells.empty());
}

}  // namespace

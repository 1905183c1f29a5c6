// Guards the button cell: pictures lost or read by the wrong kind in a
// record of any version (2.2's three pictures among them), hostile picture
// blocks taken half, faces drawn in the wrong shades or a picture off
// centre, and Space or Enter that fire Click at the wrong time.
#include <gtest/gtest.h>

#include "ButtonCell.h"
#include "FormTestSupport.h"
#include "KindTestSupport.h"

namespace {

using namespace kindtest;

std::unique_ptr<CButtonCell> ReadButton(const std::string& bytes, DWORD version, CString* pError = nullptr)
{
    return std::unique_ptr<CButtonCell>(static_cast<CButtonCell*>(Read(CELLKIND_BUTTON, bytes, version, pError).release()));
}

TEST(ButtonCell, RecordKeepsBothPictureKinds)
{
    CButtonCell b(nullptr, 7, "确定", CRect(0, 0, 80, 30));
    b.m_sName = "B1";
    b.m_bFlat = TRUE;
    b.m_dwStyle = BUTTONSTYLE_ENTER;
    b.m_picNormal = SolidPicture(6, 4, RGB(10, 200, 30));
    ASSERT_TRUE(b.m_picNormal.StoreAsJpegBytes());
    b.m_nNormalKind = PICKIND_JPG;
    b.m_picPressed = SolidPicture(3, 2, RGB(250, 0, 0));
    b.m_nPressedKind = PICKIND_BMP;
    b.m_sNormalFile = "n.jpg";  // file names stay with the designer
    auto back = ReadButton(Write(b), FORM_VERSION_CURRENT);
    ASSERT_TRUE(back);
    EXPECT_EQ(back->m_sContent, "确定");
    EXPECT_TRUE(back->m_bFlat);
    EXPECT_EQ(back->m_dwStyle, static_cast<DWORD>(BUTTONSTYLE_ENTER));
    EXPECT_EQ(back->m_nNormalKind, static_cast<DWORD>(PICKIND_JPG));
    EXPECT_EQ(back->m_nPressedKind, static_cast<DWORD>(PICKIND_BMP));
    EXPECT_EQ(back->m_picNormal.GetWidth(), 6u);
    EXPECT_EQ(back->m_picNormal.JpegBytes(), b.m_picNormal.JpegBytes());
    EXPECT_EQ(back->m_picPressed.Pixels(), b.m_picPressed.Pixels());
    EXPECT_TRUE(back->m_sNormalFile.IsEmpty());
}

// A version 2.2 record: no tip text, three file names, the flat flag and
// three pictures of kind 1 (pressed, third, normal).
TEST(ButtonCell, Version22FixtureWithThreePictures)
{
    CButtonCell proto(nullptr, 3, "旧", CRect(0, 0, 60, 24));
    const std::string common = CommonBytes(proto).substr(1);  // without the empty tip text
    const CPictureData p1 = SolidPicture(2, 2, RGB(1, 2, 3)), p2 = SolidPicture(3, 1, RGB(4, 5, 6)), p3 = SolidPicture(1, 4, RGB(7, 8, 9));
    const std::string bytes = common + Counted("p.bmp") + Counted("t.bmp") + Counted("n.bmp") + Dword(1) + PictureRecord(p1, PICKIND_BMP) +
                              PictureRecord(p2, PICKIND_BMP) + PictureRecord(p3, PICKIND_BMP);
    auto b = ReadButton(bytes, FORM_VERSION_22);
    ASSERT_TRUE(b);
    EXPECT_EQ(b->m_sPressedFile, "p.bmp");
    EXPECT_EQ(b->m_sThirdFile, "t.bmp");
    EXPECT_EQ(b->m_sNormalFile, "n.bmp");
    EXPECT_TRUE(b->m_bFlat);
    EXPECT_EQ(b->m_picPressed.Pixels(), p1.Pixels());
    EXPECT_EQ(b->m_picThird.Pixels(), p2.Pixels());
    EXPECT_EQ(b->m_picNormal.Pixels(), p3.Pixels());
    // Written again: two pictures, empty names, the third picture gone.
    auto again = ReadButton(Write(*b), FORM_VERSION_CURRENT);
    ASSERT_TRUE(again);
    EXPECT_TRUE(again->m_picThird.IsEmpty());
    EXPECT_TRUE(again->m_sPressedFile.IsEmpty());
    EXPECT_EQ(again->m_picNormal.Pixels(), p3.Pixels());
    // Version 2.0 ends with the common record.
    auto old = ReadButton(common, FORM_VERSION_20);
    ASSERT_TRUE(old);
    EXPECT_EQ(old->m_sContent, "旧");
}

TEST(ButtonCell, HostilePictureBlocksAreRefused)
{
    CButtonCell b(nullptr, 1, "x", CRect(0, 0, 40, 20));
    b.m_picPressed = SolidPicture(2, 2, RGB(9, 9, 9));
    const std::string good = Write(b);
    const size_t pic = good.find("PICTURE");
    ASSERT_NE(pic, std::string::npos);
    // Offsets from the tag's first letter: version 7, kind 11, count 15, width 19, height 23.
    struct Case
    {
        const char* name;
        size_t at;
        DWORD value;
        size_t keep;  // 0: everything
    } cases[] = {
        {"wrong tag", 0, 0x454D4147, 0},
        {"count past the end", 15, 0x7FFFFFF0, 0},
        {"overflowing width and height", 19, 0x80000000, 0},
        {"unknown kind", 11, 7, 0},
        {"cut inside the picture", 0, 0, pic + 30},
    };
    for (const Case& c : cases) {
        std::string bytes = good;
        if (c.value)
            bytes.replace(pic + c.at, 4, Dword(c.value));
        if (c.keep)
            bytes.resize(c.keep);
        CString error;
        EXPECT_FALSE(ReadButton(bytes, FORM_VERSION_CURRENT, &error)) << c.name;
        EXPECT_FALSE(error.IsEmpty()) << c.name;
    }
}

COLORREF At(CDC& dc, int x, int y) { return dc.GetPixel(x, y) & 0xFFFFFF; }

TEST(ButtonCell, FacesAndPicture)
{
    EnsureUiApp();
    // Content 106 × 66 from (11, 11): the face left for the picture is 100 × 60 at (14, 14).
    CButtonCell b(nullptr, 1, "", CRect(10, 10, 117, 77));
    b.m_dwBorders = 0x11;
    CDC dc;
    ASSERT_TRUE(dc.CreateRecordingDC(140, 100));
    struct Case
    {
        BOOL flat, pressed;
        COLORREF outerTopLeft, outerBottomRight;
    } cases[] = {{FALSE, FALSE, 0xECECEC, 0x6C6C6C}, {FALSE, TRUE, 0x6C6C6C, 0xECECEC}, {TRUE, FALSE, 0x7C7C7C, 0x7C7C7C}};
    for (const Case& c : cases) {
        b.m_bFlat = c.flat;
        b.m_bPressed = c.pressed;
        b.Draw(&dc);
        EXPECT_EQ(At(dc, 11, 40), c.outerTopLeft) << c.flat << c.pressed;
        EXPECT_EQ(At(dc, 40, 11), c.outerTopLeft) << c.flat << c.pressed;
        EXPECT_EQ(At(dc, 116, 40), c.outerBottomRight) << c.flat << c.pressed;
        EXPECT_EQ(At(dc, 40, 76), c.outerBottomRight) << c.flat << c.pressed;
    }
    b.m_bFlat = FALSE;
    b.m_bPressed = FALSE;
    b.m_picNormal = SolidPicture(40, 20, RGB(0, 0, 255));
    b.Draw(&dc);
    EXPECT_EQ(At(dc, 44, 34), RGB(0, 0, 255));  // 30 from the left, 20 from the top
    EXPECT_EQ(At(dc, 83, 53), RGB(0, 0, 255));
    EXPECT_EQ(At(dc, 43, 34), 0xACACACu);
    EXPECT_EQ(At(dc, 84, 53), 0xACACACu);
    EXPECT_EQ(At(dc, 44, 33), 0xACACACu);
    CRect dest, source;
    CButtonCell::PlacePicture(CRect(0, 0, 30, 30), 40, 20, 1, 1, 1, 1, &dest, &source);
    EXPECT_EQ(dest, CRect(0, 5, 30, 25));  // wider than the face: its left part
    EXPECT_EQ(source, CRect(0, 0, 30, 20));
}

TEST(ButtonCell, SpaceAndEnterFireClickOnRelease)
{
    formtest::CFormWindow w;
    auto* b = new CButtonCell(w.ctrl, w.ctrl->NextCellId(), "按", CRect(10, 10, 90, 40));
    b->m_sName = "B1";
    w.ctrl->AddCell(b);
    w.AddEdit("E1", CRect(100, 10, 180, 40));
    w.ctrl->EnterRunMode();
    ASSERT_TRUE(w.ctrl->ChangeFocus(b));
    w.events.clear();
    b->OnKeyDown(VK_SPACE, 1, 0);
    EXPECT_TRUE(b->m_bPressed);
    EXPECT_TRUE(w.events.empty());
    b->OnKeyUp(VK_SPACE, 1, 0);
    EXPECT_FALSE(b->m_bPressed);
    EXPECT_EQ(w.events, std::vector<std::string>{"Click B1"});

    w.events.clear();
    b->OnKeyDown(VK_RETURN, 1, 0);  // Enter without the bit: no press
    b->OnKeyUp(VK_RETURN, 1, 0);
    EXPECT_TRUE(w.events.empty());
    b->m_dwStyle |= BUTTONSTYLE_ENTER;
    b->OnKeyDown(VK_RETURN, 1, 0);
    b->OnKeyUp(VK_RETURN, 1, 0);
    EXPECT_EQ(w.events, std::vector<std::string>{"Click B1"});

    // The mouse only animates: pressed while held inside, raised outside.
    b->OnLButtonDown(MK_LBUTTON, 20, 20);
    EXPECT_TRUE(b->m_bPressed);
    b->OnMouseMove(MK_LBUTTON, 200, 200);
    EXPECT_FALSE(b->m_bPressed);
    b->OnMouseMove(MK_LBUTTON, 20, 20);
    EXPECT_TRUE(b->m_bPressed);
    b->OnLButtonUp(0, 20, 20);
    EXPECT_FALSE(b->m_bPressed);
}

}  // namespace

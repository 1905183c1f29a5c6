// Guards the head blob the multi-column dialogs write: the grid's own reader
// must take it and give back the same cells (rectangles, names, captions,
// formats, font, frame and colours), and an over-long caption of Chinese
// characters must be cut whole, never in the middle of a character.
#include <gtest/gtest.h>

#include <cstring>
#include <string>

#include "MultiColHead.h"
#include "TitleBlob.h"

namespace {

TEST(MultiColHead, TheGridReaderGivesBackTheCellsWritten)
{
    CMultiColHead head;
    head.SetBackColor(0xC8FFFF);
    const char* captions[] = {"方\n向", "科目编码", "科目名称"};
    const int widths[] = {2, 15, 16};
    const DWORD formats[] = {kMultiHeadLines, kMultiHeadOneLine, kMultiHeadOneLine};
    // A width n at the step 7 becomes n * 7 + 6 units, and a cell starts where the one before it
    // ends: 2 gives 20 (0 to 20), 15 gives 111 (20 to 131), 16 gives 118 (131 to 249).
    head.AddRow(captions, widths, formats, 3, 7, 0, 0, 28);
    // The naming goes on from the row, so this fourth cell comes back as Rect3; its left edge of
    // 300 stays as given, although the row ended at 249.
    head.AddCell("余额", 300, 14, 340, 28, kMultiHeadOneLine);
    head.SetHeight(28);

    const std::string bytes = head.Bytes();
    // 30 bytes plus 408 for each cell, here 1662.
    ASSERT_EQ(30u + 4 * 408u, bytes.size());
    mx::grid::BandBlob blob;
    ASSERT_EQ(mx::grid::BlobRead::Ok, mx::grid::ParseBandBlob(bytes, mx::grid::kTitleBlobTag, blob));
    EXPECT_EQ(28, blob.nHeight);
    // A wrong count must stop the test here, because the loop below indexes both lists up to 3.
    ASSERT_EQ(4u, blob.cells.size());
    struct Want
    {
        const char* name;
        const char* caption;
        RECT rc;
        DWORD format;
    };
    const Want want[] = {
        {"Rect0", "方\n向", {0, 0, 20, 28}, 5},
        {"Rect1", "科目编码", {20, 0, 131, 28}, 37},
        {"Rect2", "科目名称", {131, 0, 249, 28}, 37},
        {"Rect3", "余额", {300, 14, 340, 28}, 37},
    };
    for (size_t i = 0; i < 4; ++i) {
        const GridTitleCell& c = blob.cells[i];
        EXPECT_STREQ(want[i].name, c.szName);
        EXPECT_STREQ(want[i].caption, c.szCaption);
        EXPECT_EQ(want[i].rc.left, c.rcCell.left) << i;
        EXPECT_EQ(want[i].rc.top, c.rcCell.top) << i;
        EXPECT_EQ(want[i].rc.right, c.rcCell.right) << i;
        EXPECT_EQ(want[i].rc.bottom, c.rcCell.bottom) << i;
        EXPECT_EQ(want[i].format, c.dwAlign) << i;
        // The test sets no font and no frame, so the values from here to nWidthBottom are those
        // the head fills in by itself.
        EXPECT_EQ(12, c.lfFont.lfHeight);
        EXPECT_EQ(134, c.lfFont.lfCharSet);
        EXPECT_EQ(2, c.lfFont.lfOutPrecision);
        EXPECT_EQ(1, c.lfFont.lfClipPrecision);
        EXPECT_EQ(1, c.lfFont.lfQuality);
        EXPECT_EQ(0x32, c.lfFont.lfPitchAndFamily);
        EXPECT_STREQ("宋体", c.lfFont.lfFaceName);
        EXPECT_EQ(1, c.nWidthLeft);
        EXPECT_EQ(1, c.nWidthTop);
        EXPECT_EQ(1, c.nWidthRight);
        EXPECT_EQ(1, c.nWidthBottom);
        EXPECT_EQ(0u, c.crText);
        EXPECT_EQ(0xC8FFFFu, c.crBack);
    }
}

TEST(MultiColHead, LongCaptionsAreCutWholeAt255Bytes)
{
    // The wanted sizes rest on two bytes for each Chinese character, so the literals must be
    // compiled to a double-byte charset such as GBK; in UTF-8 this string would have 450 bytes.
    std::string chinese;
    for (int i = 0; i < 150; ++i)
        chinese += "栏";  // 300 bytes
    struct Case
    {
        std::string caption;
        size_t want;
    };
    const Case cases[] = {
        {chinese, 254},        // 127 characters; the 128th would end at byte 256
        {"A" + chinese, 255},  // 1 + 127 characters
        {std::string(300, 'x'), 255},
        {"短", 2},
    };
    for (const Case& c : cases) {
        CMultiColHead head;
        head.AddCell(c.caption.c_str(), 0, 0, 10, 10, kMultiHeadOneLine);
        mx::grid::BandBlob blob;
        ASSERT_EQ(mx::grid::BlobRead::Ok, mx::grid::ParseBandBlob(head.Bytes(), mx::grid::kTitleBlobTag, blob));
        const std::string got = blob.cells[0].szCaption;
        EXPECT_EQ(c.want, got.size());
        // The size alone would not show a changed byte; comparing with the prefix of the same
        // length does.
        EXPECT_EQ(c.caption.substr(0, c.want), got);
    }
}

}  // namespace

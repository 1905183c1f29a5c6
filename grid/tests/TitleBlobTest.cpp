// Guards the title and foot blobs and title files: the bytes another module
// builds by hand, the round trip, and outside bytes that must be refused
// before anything of the grid changes (lengths past the block, negative or
// overflowing counts, foreign tags, short files, unterminated texts).
#include <gtest/gtest.h>

#include <cstring>
#include <string>
#include <vector>

#include "MxFile.h"
#include "LoadFileOrUrl.h"
#include "MxGlobalMem.h"
#include "QuadrilleCtrl.h"
#include "QuadrilleReport.h"
#include "TitleBlob.h"
#include "UiTestSupport.h"

using mx::grid::ReportBandId;

namespace {

// ---- byte builders ------------------------------------------------------------

void Put32(std::string& b, size_t at, uint32_t v)
{
    // Lowest byte first, whatever the host's byte order: 1250 = 0x04E2 is stored as E2 04 00 00.
    // The bounds are not checked, so b must already hold at + 4 bytes.
    for (int i = 0; i < 4; ++i)
        b[at + static_cast<size_t>(i)] = static_cast<char>((v >> (8 * i)) & 0xFF);
}

std::string BlobBytes(HGLOBAL h)
{
    // The bytes are copied out before the block is freed. The caller gives the handle away and
    // must not use it after this call.
    std::string out = mx::grid::GlobalToBytes(h);
    ::GlobalFree(h);
    return out;
}

HGLOBAL Block(const std::string& bytes) { return mx::grid::BytesToGlobal(bytes); }

// One record built byte by byte at the published offsets.
std::string HandRecord(const char* name, const char* caption, int l, int t, int r, int b)
{
    // The zero fill matters: it ends the texts copied in below without a terminator and stands for
    // every field this function does not write.
    std::string rec(408, '\0');
    // The cast keeps the two's complement pattern of the negative height, so the four bytes are F4
    // FF FF FF.
    Put32(rec, 0, static_cast<uint32_t>(-12));  // lfHeight
    Put32(rec, 16, 700);                        // lfWeight
    rec[23] = static_cast<char>(134);           // lfCharSet
    std::memcpy(&rec[28], "宋体", std::strlen("宋体"));
    Put32(rec, 60, static_cast<uint32_t>(l));
    Put32(rec, 64, static_cast<uint32_t>(t));
    Put32(rec, 68, static_cast<uint32_t>(r));
    Put32(rec, 72, static_cast<uint32_t>(b));
    rec[76] = 1;  // bottom
    rec[77] = 1;  // top
    rec[78] = 2;  // right
    rec[79] = 1;  // left
    rec[81] = 1;  // 135-degree diagonal
    const uint32_t line = ::GetSysColor(COLOR_WINDOWTEXT);
    // Six colours at 84, 88 and so on to 104, in the order of the width bytes from 76. The right
    // border is third in both rows: width at 76 + 2 = 78, colour at 84 + 2 * 4 = 92.
    for (size_t at = 84; at <= 104; at += 4)
        Put32(rec, at, line);
    // Has to follow the loop above, which also writes offset 92 and would put the text colour
    // back.
    Put32(rec, 92, RGB(255, 0, 0));  // right border colour
    Put32(rec, 108, ::GetSysColor(COLOR_WINDOW));
    Put32(rec, 112, line);
    // The name field ends where the caption begins (116 + 32 = 148) and the caption ends at 148 +
    // 256 = 404. The copies check no length, so callers pass texts shorter than the fields.
    std::memcpy(&rec[116], name, std::strlen(name));
    std::memcpy(&rec[148], caption, std::strlen(caption));
    Put32(rec, 404, 37);
    return rec;
}

std::string HandBlob(const char* tag, int height, const std::vector<std::string>& records)
{
    // Header layout: length at 0, an 18 byte tag at 4, record count at 22, band height at 26, and
    // the records from 30 on.
    std::string b(30, '\0');
    // The length counts what follows the length field itself: three records give 26 + 3 * 408 =
    // 1250 in a block of 1254 bytes.
    Put32(b, 0, static_cast<uint32_t>(26 + 408 * records.size()));
    // Copies the 18 characters without a terminator; the count follows directly at 4 + 18 = 22.
    std::memcpy(&b[4], tag, 18);
    Put32(b, 22, static_cast<uint32_t>(records.size()));
    Put32(b, 26, static_cast<uint32_t>(height));
    for (const std::string& r : records)
        b += r;
    return b;
}

// Gives a cell of the grid the same fields as HandRecord.
void StyleLikeHand(CQuadrilleCtrl& grid, const char* name, const char* caption)
{
    // Puts the title in focus before its cells are looked up by name. An ASSERT that fails below
    // leaves only this helper; the calling test goes on and then meets the difference in its byte
    // comparison.
    grid.SetOpFocus(TRUE);
    ASSERT_TRUE(grid.SetGridTitleCellFontEx(name, -12, 0, 0, 0, 700, 0, 0, 0, 134, 0, 0, 0, 0, "宋体"));
    // Only the right border and one diagonal are set. The width 1 that HandRecord has for left,
    // top and bottom must therefore come from the grid's own defaults for a new cell.
    ASSERT_TRUE(grid.SetGridTitleSomeWidth(name, mx::grid::BRight, 2));
    ASSERT_TRUE(grid.SetGridTitleSomeWidth(name, mx::grid::B135, 1));
    ASSERT_TRUE(grid.SetGridTitleCellSomeColor(name, mx::grid::BRight, RGB(255, 0, 0)));
    ASSERT_TRUE(grid.SetGridTitleCellCaption(name, caption));
}

// Everything a refused blob or file must leave as it was.
struct Snapshot
{
    // Whole blobs rather than chosen fields: a change to a rectangle, font, colour, text, band
    // height or the order of the cells shows up in one comparison.
    std::string title, foot;
    LONG cols;
    std::vector<LONG> widths;
    BOOL modified;
    int titleUndo, footUndo;
    bool operator==(const Snapshot&) const = default;
};

Snapshot Take(CQuadrilleCtrl& grid)
{
    // The values stand in the order of the struct's members. The widths start empty and are filled
    // by the loop, and BlobBytes frees the two blocks fetched here.
    Snapshot s{BlobBytes(grid.GetGridTitleData()), BlobBytes(grid.GetGridFootData()), grid.GetColCount(), {}, grid.IsModified(), grid.Report().cells.History(true).GetUndoCount(), grid.Report().cells.History(false).GetUndoCount()};
    for (LONG c = 0; c < grid.GetColCount(); ++c)
        s.widths.push_back(grid.GetColumnWidth(c));
    return s;
}

// Each test starts with A across the top and B and C side by side below it, which puts the column
// edges at 0, 50 and 100. The foot cell has top 20 and bottom 0 because foot coordinates count
// upwards from the bottom line.
class TitleBlob : public ::testing::Test
{
protected:
    CQuadrilleCtrl grid;
    void SetUp() override
    {
        grid.SetColCount(5);
        grid.SetRowCount(2);
        ASSERT_TRUE(grid.AddGridTitleCell("A", 0, 0, 100, 20));
        ASSERT_TRUE(grid.AddGridTitleCell("B", 0, 20, 50, 40));
        ASSERT_TRUE(grid.AddGridTitleCell("C", 50, 20, 100, 40));
        ASSERT_TRUE(grid.AddGridFootCell("F", 0, 20, 100, 0));
        // Comes last, after the calls that build the grid, so a flag found set later was set by
        // the test. The undo records of the added cells are left in place: three for the title,
        // one for the foot.
        grid.SetModifiedFlag(FALSE);
    }
    std::string TitleBytes() { return BlobBytes(grid.GetGridTitleData()); }
    std::string File(const std::string& name, const std::string& bytes)
    {
        const std::string path = TmpDir("titleblob") + "/" + name;
        // EXPECT and not ASSERT, because ASSERT needs a function that returns void. After a failed
        // write the path is still returned and the test carries on.
        EXPECT_TRUE(mx::WriteFile(path.c_str(), bytes));
        return path;
    }
};

TEST_F(TitleBlob, ThreeCellTitleEqualsTheHandBuiltBytes)
{
    StyleLikeHand(grid, "A", "合计");
    StyleLikeHand(grid, "B", "借方");
    StyleLikeHand(grid, "C", "贷方");
    const std::string expect =
        HandBlob("Corvenda grid head", 40,
                 {HandRecord("A", "合计", 0, 0, 100, 20), HandRecord("B", "借方", 0, 20, 50, 40),
                  HandRecord("C", "贷方", 50, 20, 100, 40)});
    const std::string got = TitleBytes();
    // Checked first so that the loop below stays inside got: 30 + 3 * 408 = 1254.
    ASSERT_EQ(got.size(), 1254u);
    EXPECT_EQ(static_cast<unsigned char>(got[0]) | static_cast<unsigned char>(got[1]) << 8, 1250);
    // Stops at the first difference and names its place inside the record: byte 530 gives (530 -
    // 30) % 408 = 92, the right border colour of the second record.
    for (size_t i = 0; i < expect.size(); ++i)
        ASSERT_EQ(got[i], expect[i]) << "byte " << i << " (record byte " << (i >= 30 ? (i - 30) % 408 : i) << ")";

    // The same bytes read into another grid give the same cells and columns.
    CQuadrilleCtrl other;
    // Starts with one column, so the two columns of width 50 found below can only come from the
    // edges 0, 50 and 100 of the records.
    other.SetColCount(1);
    HGLOBAL h = Block(expect);
    other.SetGridTitleData(h);
    EXPECT_GT(::GlobalSize(h), 0u);  // the block stays the caller's
    EXPECT_TRUE(other.ReleaseGridTitleData(h));
    EXPECT_EQ(BlobBytes(other.GetGridTitleData()), expect);
    EXPECT_EQ(other.GetColCount(), 2);
    EXPECT_EQ(other.GetColumnWidth(0), 50);
    EXPECT_EQ(other.GetColumnWidth(1), 50);
    // Setting a blob counts as a change of the grid, unlike loading the same bytes from a title
    // file.
    EXPECT_TRUE(other.IsModified());
}

TEST_F(TitleBlob, FootRoundTripsAndEmptySetsAreFourZeroBytes)
{
    const std::string foot = BlobBytes(grid.GetGridFootData());
    ASSERT_EQ(foot.size(), 30u + 408u);
    EXPECT_EQ(foot.substr(4, 18), "Corvenda grid foot");
    CQuadrilleCtrl other;
    other.SetGridFootData(Block(foot));
    EXPECT_EQ(BlobBytes(other.GetGridFootData()), foot);

    CQuadrilleCtrl empty;
    // A grid without cells writes a length of 0 and nothing after it, so there is no tag, count or
    // height to read.
    const std::string none = BlobBytes(empty.GetGridFootData());
    EXPECT_EQ(none, std::string(4, '\0'));
    EXPECT_EQ(BlobBytes(empty.GetGridTitleData()), std::string(4, '\0'));
    const Snapshot before = Take(grid);
    // Four zero bytes mean "nothing here" and not "clear the band": the cells, the columns, the
    // flag and both histories stay.
    grid.SetGridFootData(Block(none));
    grid.SetGridTitleData(Block(none));
    grid.SetGridTitleData(nullptr);
    EXPECT_EQ(Take(grid), before);
    EXPECT_TRUE(grid.ReleaseGridTitleData(nullptr));
}

TEST_F(TitleBlob, CountZeroSetsTheHeightAndKeepsTheCells)
{
    // Here a full header with length 26 and count 0 is read, in contrast to the four zero bytes of
    // an empty grid. The height is taken over and the three cells stay.
    std::string b = HandBlob("Corvenda grid head", 25, {});
    ASSERT_TRUE(grid.ReadTitleBlob(b.data(), b.size()));
    EXPECT_EQ(grid.GetGridTitleSomeWidth("A", mx::grid::HeadHeight), 25);
    EXPECT_EQ(grid.Report().cells.Band(ReportBandId::Title).GetCount(), 3);
}

TEST_F(TitleBlob, BlobSetsTheColumnCountAndTheFileOnlyRaisesIt)
{
    const std::string blob = HandBlob("Corvenda grid head", 40,
                                      {HandRecord("L", "", 0, 0, 60, 40), HandRecord("R", "", 60, 0, 100, 40)});
    // Both grids begin with five columns and get the same bytes. The edges 0, 60 and 100 give two
    // columns, so a drops to 2 while b keeps 5 and only its first two widths change.
    CQuadrilleCtrl a, b;
    a.SetColCount(5);
    b.SetColCount(5);
    // Clears what SetColCount may have set, so that the check after the load speaks for the load
    // alone.
    b.SetModifiedFlag(FALSE);
    a.SetGridTitleData(Block(blob));
    EXPECT_EQ(a.GetColCount(), 2);
    EXPECT_EQ(a.GetColumnWidth(0), 60);
    EXPECT_EQ(a.GetColumnWidth(1), 40);
    ASSERT_TRUE(b.LoadGridTitleFromFile(File("two.GTF", blob).c_str()));
    EXPECT_EQ(b.GetColCount(), 5);
    EXPECT_EQ(b.GetColumnWidth(0), 60);
    EXPECT_EQ(b.GetColumnWidth(1), 40);
    EXPECT_EQ(b.GetColumnWidth(2), 80);
    EXPECT_FALSE(b.IsModified());  // a loaded title file is not a change
    EXPECT_EQ(BlobBytes(b.GetGridTitleData()), blob);
}

TEST_F(TitleBlob, LoadingReplacesTheSetAndEmptiesItsHistoryAndSelection)
{
    mx::grid::CReportCells& cells = grid.Report().cells;
    // The selection holds plain pointers to cells of the band. Once a load replaces those cells
    // the pointers would refer to nothing, which is why the selection must come back empty.
    cells.Selection(true).push_back(cells.Band(ReportBandId::Title).Find("B"));
    ASSERT_EQ(cells.History(true).GetUndoCount(), 3);
    const std::string blob = HandBlob("Corvenda grid head", 30, {HandRecord("N", "新", 0, 0, 70, 30)});
    grid.SetGridTitleData(Block(blob));
    EXPECT_EQ(cells.History(true).GetUndoCount(), 0);
    EXPECT_TRUE(cells.Selection(true).empty());
    EXPECT_EQ(cells.Band(ReportBandId::Title).GetCount(), 1);
    EXPECT_EQ(cells.History(false).GetUndoCount(), 1);  // the foot's stays
    const std::string foot = HandBlob("Corvenda grid foot", 30, {HandRecord("G", "", 0, 30, 70, 0)});
    grid.SetGridFootData(Block(foot));
    EXPECT_EQ(cells.History(false).GetUndoCount(), 0);
    EXPECT_EQ(cells.Band(ReportBandId::Foot).GetCount(), 1);
    // Title and foot now both have only the edges 0 and 70, which leaves one column.
    EXPECT_EQ(grid.GetColCount(), 1);
}

TEST_F(TitleBlob, ForeignAndMisplacedBlobs)
{
    const std::string title = TitleBytes();
    const std::string foot = BlobBytes(grid.GetGridFootData());
    // The result of a reader does not tell whether anything was applied. For a blob of the other
    // kind ReadTitleBlob and the foot file loader return TRUE, the title file loader returns
    // FALSE, and in each case the grid must stay the same.
    const Snapshot before = Take(grid);
    grid.SetGridTitleData(Block(foot));  // ignored without failure
    EXPECT_EQ(Take(grid), before);
    EXPECT_TRUE(grid.ReadTitleBlob(foot.data(), foot.size()));
    EXPECT_EQ(Take(grid), before);
    EXPECT_FALSE(grid.LoadGridTitleFromFile(File("foot.GTF", foot).c_str()));
    EXPECT_TRUE(grid.LoadGridFootFromFile(File("title.dat", title).c_str()));
    EXPECT_EQ(Take(grid), before);
    // As a block four zero bytes are accepted without effect; as a foot file they are refused,
    // like a missing file or a folder.
    EXPECT_FALSE(grid.LoadGridFootFromFile(File("short.dat", std::string(4, '\0')).c_str()));
    EXPECT_FALSE(grid.LoadGridFootFromFile(TmpPath("titleblob/missing.dat").c_str()));
    EXPECT_FALSE(grid.LoadGridFootFromFile(TmpDir("titleblob").c_str()));
    EXPECT_FALSE(grid.LoadGridTitleFromFile(nullptr));
    EXPECT_FALSE(grid.LoadGridTitleFromFile("ftp://example.invalid/t.GTF"));
}

// Each hostile blob goes to every reader of its kind; none may change the grid.
TEST_F(TitleBlob, HostileBytesChangeNothing)
{
    // Takes the string by value, so good stays intact for the next case and calls can be nested.
    auto mutate = [](std::string b, size_t at, uint32_t v) {
        Put32(b, at, v);
        return b;
    };
    for (const char* tag : {"Corvenda grid head", "Corvenda grid foot"}) {
        const std::string good = HandBlob(tag, 40, {HandRecord("X", "", 0, 0, 60, 40), HandRecord("Y", "", 60, 0, 90, 40)});
        // With two records good has 846 bytes and length 842; 843 is the smallest length past the
        // block. The wrapping counts aim at 32-bit arithmetic: 0x20000000 * 408 is a multiple of
        // 2^32 and becomes 0, matching length 26, while 0x20000002 * 408 becomes 816, exactly the
        // two records present.
        struct Case
        {
            const char* what;
            std::string bytes;
        } const cases[] = {
            {"length past the block", mutate(good, 0, static_cast<uint32_t>(good.size() - 3))},
            {"length far past the block", mutate(good, 0, 0xFFFFFFF0u)},
            {"negative count", mutate(good, 22, 0xFFFFFFFFu)},
            {"count beyond the records", mutate(good, 22, 3)},
            {"count x 408 wraps to 0", mutate(mutate(good.substr(0, 30), 0, 26), 22, 0x20000000u)},
            {"count x 408 wraps past 2^32", mutate(good, 22, 0x20000002u)},
            {"length below the header", mutate(good.substr(0, 26), 0, 22)},
            {"length below the tag", mutate(good.substr(0, 20), 0, 10)},
            {"three bytes", good.substr(0, 3)},
            {"truncated record", good.substr(0, good.size() - 1)},
        };
        for (const Case& c : cases) {
            const Snapshot before = Take(grid);
            // Character 14 is the first one of the last word in the tag, 'h' for head and 'f' for
            // foot.
            const bool title = tag[14] == 'h';
            if (title) {
                // The setter's outcome is seen only through the snapshot compared below; the other
                // two readers must also return FALSE.
                grid.SetGridTitleData(Block(c.bytes));
                EXPECT_FALSE(grid.ReadTitleBlob(c.bytes.data(), c.bytes.size())) << c.what;
                EXPECT_FALSE(grid.LoadGridTitleFromFile(File("hostile.GTF", c.bytes).c_str())) << c.what;
            } else {
                grid.SetGridFootData(Block(c.bytes));
                EXPECT_FALSE(grid.ReadFootBlob(c.bytes.data(), c.bytes.size())) << c.what;
                EXPECT_FALSE(grid.LoadGridFootFromFile(File("hostile.dat", c.bytes).c_str())) << c.what;
            }
            EXPECT_EQ(Take(grid), before) << tag << ": " << c.what;
        }
    }
    // The file loader also refuses a title without records.
    const std::string empty = HandBlob("Corvenda grid head", 20, {});
    EXPECT_FALSE(grid.LoadGridTitleFromFile(File("empty.GTF", empty).c_str()));
    EXPECT_FALSE(grid.LoadGridTitleFromFile(File("zero.GTF", std::string(4, '\0')).c_str()));
}

TEST_F(TitleBlob, UnterminatedTextsAreTerminatedInsideTheirFields)
{
    // Name, caption and face name are filled to their last byte, so a reader looking for a
    // terminator would run into the next field. The last byte is given up for it: 32 becomes 31
    // and 256 becomes 255.
    std::string rec = HandRecord("", "", 0, 0, 60, 40);
    std::memset(&rec[116], 'N', 32);
    std::memset(&rec[148], 'c', 256);
    std::memset(&rec[28], 'f', 32);
    std::string wide = HandRecord("", "", 60, 0, 90, 40);
    // Cutting at 31 bytes would split the sixteenth two-byte character, so it goes as a whole and
    // 30 bytes remain.
    for (size_t i = 0; i < 32; i += 2)
        std::memcpy(&wide[116 + i], "表", 2);  // 16 characters fill the field
    const std::string blob = HandBlob("Corvenda grid head", 40, {rec, wide});
    ASSERT_TRUE(grid.ReadTitleBlob(blob.data(), blob.size()));
    const GridTitleCell* first = grid.Report().cells.Band(ReportBandId::Title).GetAt(0);
    const GridTitleCell* second = grid.Report().cells.Band(ReportBandId::Title).GetAt(1);
    EXPECT_EQ(std::strlen(first->szName), 31u);
    EXPECT_EQ(std::strlen(first->szCaption), 255u);
    EXPECT_EQ(std::strlen(first->lfFont.lfFaceName), 31u);
    EXPECT_EQ(std::strlen(second->szName), 30u);  // never half a character
    EXPECT_NE(grid.GetGridTitleCellByName(std::string(31, 'N').c_str()), nullptr);
}

TEST_F(TitleBlob, SaveNamesTheFileFromTheFirstDotOfItsNameAndReplacesItWhole)
{
    // The folder name has a dot of its own. A search for the first dot in the whole path would cut
    // there and write beside the folder instead of into it.
    const std::string dir = TmpDir("titlesave.v1");
    // "report.v2.dat" is cut at its first dot. "/.x" and "/" leave no name before the extension
    // and are refused, and a folder that does not exist is not created.
    struct Case
    {
        std::string given;
        std::string written;  // empty: refused
    } const cases[] = {
        {dir + "/report.v2.dat", dir + "/report.GTF"},
        {dir + "/plain", dir + "/plain.GTF"},
        {dir + "/名单.表", dir + "/名单.GTF"},
        {dir + "/.x", ""},
        {dir + "/", ""},
        {dir + "/nofolder/a.dat", ""},
    };
    const std::string title = TitleBytes();
    // The expected file is deleted before each save, so one left from an earlier run cannot pass
    // for the result.
    for (const Case& c : cases) {
        ::DeleteFile(c.written.c_str());
        EXPECT_EQ(grid.SaveGridTitle(c.given.c_str()), c.written.empty() ? FALSE : TRUE) << c.given;
        if (c.written.empty())
            continue;
        std::string back;
        ASSERT_TRUE(mx::ReadFile(c.written.c_str(), back)) << c.written;
        EXPECT_EQ(back, title);
    }
    EXPECT_FALSE(grid.SaveGridTitle(nullptr));
    // A second save replaces a longer file whole.
    const std::string target = dir + "/report.GTF";
    // 5000 bytes against a title of 1254: writing over the old file without cutting it would leave
    // a tail of 'x'.
    ASSERT_TRUE(mx::WriteFile(target.c_str(), std::string(5000, 'x')));
    ASSERT_TRUE(grid.SaveGridTitle(target.c_str()));
    std::string back;
    ASSERT_TRUE(mx::ReadFile(target.c_str(), back));
    EXPECT_EQ(back, title);
    // The saved file loads back into a fresh grid.
    CQuadrilleCtrl other;
    ASSERT_TRUE(other.LoadGridTitleFromFile(target.c_str()));
    EXPECT_EQ(BlobBytes(other.GetGridTitleData()), title);
}

}  // namespace

namespace {

// The loaders' one reader: local paths and file: URLs only for now.
TEST(TitleFileReader, ReadsLocalFilesAndRefusesOtherServices)
{
    const std::string path = TmpDir("titlereader") + "/t.GTF";
    // The length 3 is given explicitly, since the text holds a zero byte at which a plain C string
    // would end.
    ASSERT_TRUE(mx::WriteFile(path.c_str(), std::string("\x01\x00\x02", 3)));
    const std::string empty = TmpDir("titlereader") + "/empty.GTF";
    ASSERT_TRUE(mx::WriteFile(empty.c_str(), ""));
    // The scheme is matched in either case. An empty file is a successful read of 0 bytes, while a
    // missing one is a failure.
    struct Case
    {
        std::string given;
        bool read;
        size_t bytes;
    } const cases[] = {
        {path, true, 3},
        {"file://" + path, true, 3},
        {"FILE://" + path, true, 3},
        {empty, true, 0},
        {TmpPath("titlereader/none.GTF"), false, 0},
        {"ftp://example.invalid/t.GTF", false, 0},
        {"http://example.invalid/t.GTF", false, 0},
        {"gopher://example.invalid/t.GTF", false, 0},
        {"", false, 0},
    };
    for (const Case& c : cases) {
        // Filled beforehand, so a failed read that leaves old bytes in the output shows up as size
        // 5 instead of 0.
        std::string out = "stale";
        EXPECT_EQ(mx::grid::LoadFileOrUrl(c.given.c_str(), out), c.read) << c.given;
        EXPECT_EQ(out.size(), c.bytes) << c.given;
    }
    std::string out;
    EXPECT_FALSE(mx::grid::LoadFileOrUrl(nullptr, out));
    // The colon after a drive letter must not be taken for the end of a URL scheme.
    EXPECT_EQ(mx::grid::ParseFileOrUrl("C:\\report\\t.GTF"), mx::grid::UrlService::File);
}

}  // namespace

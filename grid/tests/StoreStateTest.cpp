// Guards the grid's stored state: every entry of both lists reaches a second
// grid through the stream and the bag, the entries the format writes as 0 or
// drops, the older list of a hand-built stream, the grid-data blob in both
// forms, and hostile streams and blobs that must leave the grid unchanged.
#include <gtest/gtest.h>

#include <sys/stat.h>
#include <unistd.h>

#include <cstring>
#include <string>
#include <vector>

#include "GridStore.h"
#include "MxFile.h"
#include "MxGlobalMem.h"
#include "QuadrilleCtrl.h"
#include "QuadrilleReport.h"
#include "TitleBlob.h"
#include "UiTestSupport.h"

using mx::grid::ReportBandId;

namespace {

// Saves a grid that Design has filled with settings, loads the result into a second grid and
// compares the two by saving them again. Saved and Load go through the byte stream, Differences
// goes through property bags and names the entries that differ. StreamBuilder writes the older
// layouts byte by byte, and two tables of damaged inputs are run against a small grid that must
// come out as it went in. Where saves are compared byte for byte after Design, the login is left
// out of both grids, or the bytes would differ without any fault.
std::string Bytes(HGLOBAL h)
{
    std::string out = mx::grid::GlobalToBytes(h);
    ::GlobalFree(h);
    return out;
}

std::string Saved(CQuadrilleCtrl& g)
{
    std::vector<BYTE> v;
    EXPECT_TRUE(g.SaveState(v));
    return std::string(v.begin(), v.end());
}

BOOL Load(CQuadrilleCtrl& g, const std::string& s)
{
    return g.LoadState(reinterpret_cast<const BYTE*>(s.data()), s.size());
}

// A grid with a value other than its default in every entry it stores.
void Design(CQuadrilleCtrl& g)
{
    g.m_bDbSavePwd = FALSE;  // a sealed login differs at every save (random nonce)
    g.SetColCount(2);
    g.SetRowCount(3);
    g.SetFieldType(1, DATATYPE_INT);
    g.SetFieldDTFStr(0, "YYYY-MM-DD");
    g.SetCellText(0, 0, "甲");
    g.SetCellText(2, 1, "42");
    // A failed ASSERT leaves only Design; the calling test goes on with a partly filled grid, and
    // the failure is still recorded.
    ASSERT_TRUE(g.AddGridTitleCell("A", 0, 0, 80, 20));
    ASSERT_TRUE(g.AddGridTitleCell("B", 80, 0, 160, 20));
    ASSERT_TRUE(g.AddGridFootCell("F", 0, 20, 160, 0));
    ASSERT_TRUE(g.AddPageHeadCell("H", 0, 30, 100, 0));
    ASSERT_TRUE(g.AddPageFootCell("P", 0, 0, 100, 30));
    ASSERT_TRUE(g.SetEventCode("Click", "x = 1"));
    g.SetEnableScript(FALSE);
    g.m_bSavePicToRes = TRUE;
    g.SetGridBackColor(RGB(1, 2, 3));
    g.SetGridLineColor(RGB(4, 5, 6));
    g.SetGridLineType(2);
    g.SetReadOnly(TRUE);
    g.SetRowDistance(7);
    g.SetTextColor(RGB(7, 8, 9));
    g.SetFixedColCount(1);
    g.SetFixedRowCount(1);
    g.SetRowSelectFlag(TRUE);
    g.SetTile(FALSE);
    g.SetMultiSelFlag(TRUE);
    g.SetColWidthFixed(TRUE);
    g.SetSelBkColor(RGB(9, 9, 9));
    g.SetEnterMoveWay(2);
    // The two border distances differ, so a load that put one in the other's place would show.
    g.SetDisToLeftBorder(11);
    g.SetDisToBottomBorder(12);
    g.SetBorder3D(FALSE);
    g.m_nPrintPaperSize = 11;
    g.m_nPrintFrameWidth = 3;
    g.m_nPMarginLeft = 155;
    g.m_nPMarginBottom = 50;
    g.m_bPrintFrameTop = TRUE;
    g.m_bPrintLandscape = TRUE;
    g.m_crPrintFrameColor = RGB(0, 0, 255);
    g.m_bPrintWrap = FALSE;
    g.m_bPrintPageWrap = TRUE;
    g.m_bPrintPic = FALSE;
    g.SetstrSQL("select a from t");
    g.SetstrTableName("t");
    g.DBAddField("a", "甲");
    g.DBAddPrimaryKey("a", "甲");
}

// The names of the entries whose saved values differ between two grids.
std::string Differences(CQuadrilleCtrl& x, CQuadrilleCtrl& y)
{
    // The walk follows the entries of the first bag, so an entry found only in the second grid's
    // bag is not reported.
    mx::CPropertyBag bx, by;
    x.SaveToBag(bx);
    y.SaveToBag(by);
    std::string names;
    for (UINT i = 0; i < bx.GetCount(); ++i) {
        VARIANT vx, vy;
        VariantInit(&vx);
        VariantInit(&vy);
        const char* name = bx.GetName(i);
        bx.Read(name, &vx);
        by.Read(name, &vy);
        bool same = vx.vt == vy.vt;
        // Blobs are compared by length first; memcmp runs only when both hold n bytes, since n is
        // taken from the first grid alone.
        if (same && vx.vt == (VT_ARRAY | VT_UI1)) {
            const ULONG n = vx.parray->rgsabound[0].cElements;
            same = n == vy.parray->rgsabound[0].cElements && std::memcmp(vx.parray->pvData, vy.parray->pvData, n) == 0;
        } else if (same) {
            // Numbers, flags and texts are all turned into strings, so one comparison serves them.
            // An empty BSTR may be a null pointer and counts as an empty text.
            VARIANT tx, ty;
            VariantInit(&tx);
            VariantInit(&ty);
            VariantChangeType(&tx, &vx, 0, VT_BSTR);
            VariantChangeType(&ty, &vy, 0, VT_BSTR);
            same = std::string(tx.bstrVal ? tx.bstrVal : "") == std::string(ty.bstrVal ? ty.bstrVal : "");
            VariantClear(&tx);
            VariantClear(&ty);
        }
        if (!same)
            names += std::string(name) + " ";
        // Both variants own the string or array that was read into them, and the next turn starts
        // with new ones, so they are released here.
        VariantClear(&vx);
        VariantClear(&vy);
    }
    return names;
}

// gtest builds the fixture anew for each test, so no test sees a grid that another one has
// changed.
class StoreState : public CUiTest
{
protected:
    CQuadrilleCtrl a, b;
};

TEST_F(StoreState, StreamCarriesEveryEntryToASecondGrid)
{
    Design(a);
    const std::string s = Saved(a);
    // Needed on the target too: with the login saved, its own save would hold a new nonce and
    // could not equal s.
    b.m_bDbSavePwd = FALSE;
    ASSERT_TRUE(Load(b, s));
    // Checked before the bytes, because a failure here names the entries, while unequal streams
    // only tell that something differs.
    EXPECT_EQ(Differences(a, b), "");
    EXPECT_EQ(Saved(b), s);  // every entry applied: the second grid writes the same bytes
    // The RowCount entry is written as 0, so the 3 rows come out of the grid-data blob.
    EXPECT_EQ(b.GetRowCount(), 3);
    EXPECT_EQ(b.GetCellText(0, 0).str(), "甲");
    EXPECT_EQ(b.GetCellText(2, 1).str(), "42");
    EXPECT_EQ(b.GetFieldDTFStr(0).str(), "YYYY-MM-DD");
    EXPECT_EQ(b.Report().cells.Band(ReportBandId::PageFoot).GetCount(), 1);
    EXPECT_EQ(b.GetEventCode("Click").str(), "x = 1");
    EXPECT_EQ(b.m_dbSettings.fields.size(), 1u);
    // Design never sets the width: the 0 goes with its SetBorder3D(FALSE), while a reset, which
    // turns the border on, gives 2.
    EXPECT_EQ(b.m_nBorderWidth, 0);
    EXPECT_FALSE(b.IsModified());
}

TEST_F(StoreState, BagCarriesTheSameEntries)
{
    Design(a);
    mx::CPropertyBag bag;
    ASSERT_TRUE(a.SaveToBag(bag));
    b.m_bDbSavePwd = FALSE;
    ASSERT_TRUE(b.LoadFromBag(bag));
    // The bag did the transfer, yet the stream does the comparing: equal bytes show that both ways
    // carry the same state.
    EXPECT_EQ(Saved(b), Saved(a));
    // A bag without an entry gives its default.
    mx::CPropertyBag sparse;
    // The version is all this bag holds.
    sparse.SetVersion(0x50000);
    ASSERT_TRUE(b.LoadFromBag(sparse));
    // The load before had given this grid a margin of 155 and a row distance of 7, so 100 and 4
    // prove that absent entries are reset to defaults and do not keep their old values.
    EXPECT_EQ(b.m_nPMarginLeft, 100);
    EXPECT_EQ(b.GetRowDistance(), 4);
}

TEST_F(StoreState, CountsAreWrittenZeroAndTheFootDroppedWithoutSaveTitle)
{
    Design(a);
    a.SetSaveGridTitleToFile(FALSE);
    mx::CPropertyBag bag;
    ASSERT_TRUE(a.SaveToBag(bag));
    // The grid has 3 rows and 2 columns at this point, so the zeros are written on purpose and are
    // not its real counts.
    for (const char* name : {"RowCount", "ColCount", "Reserved1", "Reserved2"}) {
        VARIANT v;
        VariantInit(&v);
        ASSERT_EQ(bag.Read(name, &v, VT_I4), S_OK) << name;
        EXPECT_EQ(v.lVal, 0) << name;
    }
    VARIANT foot;
    VariantInit(&foot);
    // The entry itself is still in the bag: Read succeeds and gives a byte array of length 0.
    ASSERT_EQ(bag.Read("GridFootData", &foot), S_OK);
    ASSERT_EQ(foot.vt, VT_ARRAY | VT_UI1);
    EXPECT_EQ(foot.parray->rgsabound[0].cElements, 0u);  // an absent blob
    VariantClear(&foot);
    ASSERT_TRUE(Load(b, Saved(a)));
    // Turning the flag off costs the foot only; both title cells still arrive.
    EXPECT_EQ(b.Report().cells.Band(ReportBandId::Foot).GetCount(), 0);
    EXPECT_EQ(b.Report().cells.Band(ReportBandId::Title).GetCount(), 2);
}

TEST_F(StoreState, TitleEditableIsClearedByTheCurrentListOnly)
{
    a.SetGridTitleEditable(TRUE);
    ASSERT_TRUE(Load(b, Saved(a)));
    EXPECT_FALSE(b.GetGridTitleEditable());
}

TEST_F(StoreState, ResetGivesTheDefaultsOfANewControl)
{
    Design(a);
    a.ResetState();
    // Design had set a row distance of 7, an enter move way of 2 and a paper size of 11, so the 4,
    // 4 and 9 below can only come from the reset.
    EXPECT_FALSE(a.m_bPrintPageWrap);
    EXPECT_TRUE(a.m_bPrintWrap);
    EXPECT_TRUE(a.m_bPrintPic);
    EXPECT_TRUE(a.GetEnableScript());
    EXPECT_TRUE(a.m_bSavePicToRes);
    EXPECT_TRUE(a.GetTile());
    EXPECT_TRUE(a.GetBorder3D());
    EXPECT_EQ(a.m_nBorderWidth, 2);
    EXPECT_EQ(a.GetRowDistance(), 4);
    EXPECT_EQ(a.GetEnterMoveWay(), 4);
    EXPECT_EQ(a.m_nPMarginTop, 100);
    EXPECT_EQ(a.m_nPrintPaperSize, 9);
    EXPECT_EQ(a.GetRowCount(), 3);  // blobs are absent in a reset: the table stays
}

// ---- a stream of the older list, built by hand --------------------------------------

struct StreamBuilder
{
    // The bytes so far. Each writer appends without names or padding, so the order of the calls is
    // the layout.
    std::string s;
    void Dword(DWORD v)
    {
        // Low byte first: 0x30000 becomes 00 00 03 00.
        for (int i = 0; i < 4; ++i)
            s += char(BYTE(v >> (8 * i)));
    }
    void Short(WORD v)
    {
        s += char(BYTE(v));
        s += char(BYTE(v >> 8));
    }
    void Bool(bool v) { s += char(v ? 1 : 0); }
    void Str(const std::string& t)
    {
        // The length takes one byte, so a text must stay under 256 bytes; at 256 the stored length
        // would wrap to 0. An empty text is a single zero byte.
        s += char(BYTE(t.size()));
        s += t;
    }
    void Blob(const std::string& bytes)
    {
        // The count takes four bytes here, against one for a text; an empty blob is four zero
        // bytes.
        Dword(DWORD(bytes.size()));
        s += bytes;
    }
};

// Version, extent and stock font, then the older list with the given
// GridTitleEditable and margin.
std::string OlderStream(bool bEditable, DWORD margin)
{
    StreamBuilder b;
    // The version leads the stream, and this older value makes the load read the older list.
    b.Dword(0x30000);
    b.Dword(7938);
    b.Dword(5292);
    b.Dword(1);
    b.Str("宋体");
    // A negative number wraps to its 32-bit pattern: -12 is stored as 0xFFFFFFF4.
    b.Dword(DWORD(-12));
    b.Dword(400);
    b.Short(134);
    b.Bool(false);
    b.Bool(false);
    b.Bool(false);
    b.Blob("");    // EventCodes
    b.Bool(true);  // EnableScript
    b.Bool(true);  // SavePicToRes
    b.Str("");     // BKgrndMap
    b.Blob("");    // PictureData
    for (int i = 0; i < 4; ++i)
        b.Dword(0);  // BackColor .. GridLineColor
    b.Dword(1);      // GridLineType
    b.Bool(false);
    b.Bool(false);
    b.Bool(false);
    // Comes back as the row distance: the test reads 6 from GetRowDistance.
    b.Short(6);  // WordMargin
    b.Dword(0);  // TextColor
    b.Dword(0);  // FixedColCount
    b.Dword(0);  // FixedRowCount
    // Writes 0 1 0 0 0, so of these five flags only the second, Tile, is on.
    for (int i = 0; i < 5; ++i)
        b.Bool(i == 1);  // RowSelectFlag, Tile .. ColWidthFixed
    for (int i = 0; i < 4; ++i)
        b.Dword(0);  // fixed colours
    b.Dword(5);      // RowCount: ignored
    b.Dword(5);      // ColCount: ignored
    b.Dword(0);
    b.Dword(0);  // SelBkColor, SelTextColor
    b.Dword(1);  // EnterMoveWay
    for (int i = 0; i < 4; ++i)
        b.Dword(5);
    b.Bool(true);  // SaveGridTitleToFile
    b.Blob("");    // GridTitleData
    b.Bool(bEditable);
    b.Blob("");    // GridData
    b.Bool(true);  // Border3D
    b.Dword(9);
    b.Dword(1);
    // The first of four margins, and the one the test reads back as the left margin; the other
    // three get 100.
    b.Dword(margin);
    for (int i = 0; i < 3; ++i)
        b.Dword(100);
    for (int i = 0; i < 5; ++i)
        b.Bool(false);
    b.Dword(0);  // PrintFrameColor
    b.Blob("");  // GridFootData
    b.Dword(0);
    b.Dword(0);
    b.Str("");
    return b.s;
}

TEST_F(StoreState, OlderStreamLoadsWithTheOlderList)
{
    a.m_bPrintPic = FALSE;  // not in the older list: keeps its value
    a.SetColCount(2);
    ASSERT_TRUE(Load(a, OlderStream(true, 123)));
    EXPECT_EQ(a.m_nPMarginLeft, 123);
    EXPECT_EQ(a.GetRowDistance(), 6);
    EXPECT_EQ(a.GetEnterMoveWay(), 1);
    EXPECT_TRUE(a.GetGridTitleEditable());  // the older list keeps it
    EXPECT_FALSE(a.m_bPrintPic);
    // The stream says 5 columns and its grid data is empty, so the 2 set before the load must
    // stay.
    EXPECT_EQ(a.GetColCount(), 2);
}

// ---- grid-data blob -------------------------------------------------------------------

TEST_F(StoreState, GridDataBlobRoundTripsAndDropsHandles)
{
    a.SetColCount(3);
    a.SetRowCount(2);
    a.SetFieldType(0, DATATYPE_PIC);
    a.SetFieldType(2, DATATYPE_CURRENCY);
    a.SetFieldCMStr(2, "¥");
    a.SetColumnWidth(1, 77);
    HGLOBAL pic = GlobalAlloc(GMEM_MOVEABLE, 8);
    std::string handle(4, '\0');
    const DWORD hv = DWORD(reinterpret_cast<uintptr_t>(pic));
    std::memcpy(handle.data(), &hv, 4);
    // The length is passed explicitly because the four handle bytes may include a zero, which
    // would end a plain C string early.
    a.SetCellText(0, 0, handle.c_str(), 4);
    a.SetCellText(0, 1, "文本");
    a.SetCellText(1, 2, "3.50");
    HGLOBAL h = a.GetGridData();
    // Copied out now, because SetGridData below takes the block over and h must not be used after
    // that.
    const std::string bytes = mx::grid::GlobalToBytes(h);
    DWORD n = 0;
    std::memcpy(&n, bytes.data(), 4);
    // The first dword counts the bytes that follow it, without its own four.
    EXPECT_EQ(n + 4, bytes.size());
    b.SetGridData(h);  // taken over
    EXPECT_EQ(b.GetRowCount(), 2);
    EXPECT_EQ(b.GetColCount(), 3);
    EXPECT_EQ(b.GetColumnWidth(1), 77);
    EXPECT_EQ(b.GetFieldCMStr(2).str(), "¥");
    EXPECT_EQ(b.GetCellText(0, 1).str(), "文本");
    // Compared with the first grid's text and not with the literal, so the check holds whatever a
    // currency column makes of "3.50".
    EXPECT_EQ(b.GetCellText(1, 2).str(), a.GetCellText(1, 2).str());
    EXPECT_TRUE(b.GetCellText(0, 0).IsEmpty());  // a handle is no data
    GlobalFree(pic);
}

TEST_F(StoreState, OlderGridDataFormLoads)
{
    StreamBuilder s;
    // Holds the place of the length, which is known only once all cells are written.
    s.Dword(0);
    s.Dword(1);  // R (no version dword)
    s.Dword(2);  // K
    // Each column takes ten bytes: a width, a two-byte type and a zero dword. The cells follow,
    // each with its length in front.
    for (WORD type : {WORD(DATATYPE_STR), WORD(DATATYPE_INT)}) {
        s.Dword(60);
        s.Short(type);
        s.Dword(0);
    }
    s.Dword(2);
    s.s += "ab";
    s.Dword(1);
    s.s += "7";
    // The sum is 12 bytes of head, 20 for two columns and 6 + 5 for the cells, 43 in all, so 39 is
    // stored.
    const DWORD n = DWORD(s.s.size() - 4);
    std::memcpy(s.s.data(), &n, 4);
    b.SetGridData(mx::grid::BytesToGlobal(s.s));
    EXPECT_EQ(b.GetRowCount(), 1);
    EXPECT_EQ(b.GetColumnWidth(0), 60);
    EXPECT_EQ(b.GetCellText(0, 0).str(), "ab");
    EXPECT_EQ(b.GetCellText(0, 1).str(), "7");
}

// ---- hostile input ----------------------------------------------------------------------

struct Hostile
{
    const char* what;
    // Takes valid bytes and returns a damaged copy. The lambdas in the tables capture nothing,
    // which lets them convert to this plain function pointer.
    std::string (*make)(const std::string& good);
};

// Works on its own copy of s, so the valid bytes can serve the next case. The four bytes from at
// on must lie inside the string.
std::string SetDword(std::string s, size_t at, DWORD v)
{
    std::memcpy(s.data() + at, &v, 4);
    return s;
}

// Each of these must make LoadState return FALSE. The last one finds the start of the foot blob's
// content and overwrites the dword before it, which is the blob's count; this needs a stream whose
// foot is not empty, as Design provides.
const Hostile kHostileStreams[] = {
    {"empty", [](const std::string&) { return std::string(); }},
    {"ends inside the header", [](const std::string& g) { return g.substr(0, 10); }},
    {"ends inside an entry", [](const std::string& g) { return g.substr(0, g.size() / 2); }},
    {"ends one byte early", [](const std::string& g) { return g.substr(0, g.size() - 1); }},
    {"blob count past the end",
     [](const std::string& g) { return SetDword(g, g.find("Corvenda grid foot") - 4, 0xFFFFFF00u); }},
};

// The stored state of a grid without an entry that the cut stream could
// still complete: a grid of 2 x 2 cells.
TEST_F(StoreState, HostileStreamsLeaveTheGridUnchanged)
{
    Design(a);
    const std::string good = Saved(a);
    b.m_bDbSavePwd = FALSE;
    b.SetColCount(1);
    b.SetRowCount(1);
    b.SetCellText(0, 0, "keep");
    const std::string before = Saved(b);
    for (const Hostile& h : kHostileStreams) {
        SCOPED_TRACE(h.what);
        EXPECT_FALSE(Load(b, h.make(good)));
        // The designed grid differs from this one in many entries, so anything applied before the
        // fault was noticed would show in the new save. One grid serves all cases, and a change
        // left by one would fail the later ones too.
        EXPECT_EQ(Saved(b), before);
    }
}

std::string GoodGridData()
{
    CQuadrilleCtrl g;
    g.SetColCount(2);
    g.SetRowCount(2);
    // The last cell is the only one with text, so the block ends in that cell's four-byte length
    // and the one byte "x". The table below counts back from the end on this ground.
    g.SetCellText(1, 1, "x");
    return Bytes(g.GetGridData());
}

// Offsets in the current form: length at 0, version at 4, R at 8, K at 12. A valid length is size
// - 4, so size itself points past the block. Size - 5 is the length of the last cell. The cut case
// drops two bytes and stores size - 6, which fits the shorter block, so the fault has to be found
// in the cells and not in the length.
const Hostile kHostileGridData[] = {
    {"n past the block", [](const std::string& g) { return SetDword(g, 0, DWORD(g.size())); }},
    {"K too large for the bytes", [](const std::string& g) { return SetDword(g, 12, 0x10000000u); }},
    {"R x K past the bytes", [](const std::string& g) { return SetDword(g, 8, 0x7FFFFFFFu); }},
    {"cell length past the end", [](const std::string& g) { return SetDword(g, g.size() - 5, 1000); }},
    {"cut inside the cells", [](const std::string& g) { return SetDword(g.substr(0, g.size() - 2), 0, DWORD(g.size() - 6)); }},
    {"rows without columns beyond any grid", [](const std::string&) {
         // With K left at 0, R x K is 0 and needs no cell bytes at all, so a check of the product
         // against the block passes; the row count has to be refused for its own size.
         std::string s(16, '\0');
         s = SetDword(s, 0, 12);
         s = SetDword(s, 4, 0x50000);
         return SetDword(s, 8, 0x7FFFFFFFu);
     }},
};

TEST_F(StoreState, HostileGridDataLeavesTheGridUnchanged)
{
    const std::string good = GoodGridData();
    b.SetColCount(1);
    b.SetRowCount(1);
    b.SetCellText(0, 0, "keep");
    for (const Hostile& h : kHostileGridData) {
        SCOPED_TRACE(h.what);
        b.SetGridData(mx::grid::BytesToGlobal(h.make(good)));
        // SetGridData gives no result that is tested here, so a refusal is seen only in the
        // unchanged table.
        EXPECT_EQ(b.GetRowCount(), 1);
        EXPECT_EQ(b.GetColCount(), 1);
        EXPECT_EQ(b.GetCellText(0, 0).str(), "keep");
    }
    HGLOBAL tiny = GlobalAlloc(GMEM_MOVEABLE, 6);
    b.SetGridData(tiny);  // too small: ignored and still the caller's
    // The handle still answers with its size, so the block was not freed.
    EXPECT_EQ(GlobalSize(tiny), 6u);
    GlobalFree(tiny);
}

// ---- resource blocks and files -----------------------------------------------------------

TEST_F(StoreState, ResourceBlockAndFileRoundTrip)
{
    Design(a);
    HGLOBAL h = a.WriteResToBlob();
    const std::string bytes = mx::grid::GlobalToBytes(h);
    b.m_bDbSavePwd = FALSE;
    // Set beforehand, so the cleared flag afterwards is the work of the load.
    b.SetModifiedFlag(TRUE);
    EXPECT_TRUE(b.LoadResFromBlob(h));
    EXPECT_EQ(mx::grid::GlobalToBytes(h), bytes);  // the block stays the caller's, unchanged
    EXPECT_FALSE(b.GetModified());
    GlobalFree(h);

    const std::string path = TmpPath("state.grd");
    ASSERT_TRUE(a.WriteResToFile(path.c_str()));
    // A third grid, because b already holds this state and could not show whether the file was
    // read.
    CQuadrilleCtrl c;
    c.m_bDbSavePwd = FALSE;
    EXPECT_TRUE(c.LoadFromResFile(path.c_str()));
    EXPECT_EQ(Saved(c), Saved(a));
    EXPECT_FALSE(c.LoadFromResFile(TmpPath("missing.grd").c_str()));
}

TEST_F(StoreState, FailedWriteKeepsTheOldFile)
{
    const std::string dir = TmpDir("readonly-grd");
    const std::string path = dir + "/old.grd";
    ASSERT_TRUE(mx::WriteFile(path.c_str(), "old"));
    // The folder loses its write permission while the file keeps its own. Writing straight into
    // the old file would therefore still work; the expected failure shows that the new content
    // first needs another name in the folder.
    ASSERT_EQ(chmod(dir.c_str(), 0500), 0);
    if (access(path.c_str(), W_OK) == 0 && geteuid() == 0) {
        // root writes anyway: make the target a folder, which rename cannot replace
        ASSERT_EQ(chmod(dir.c_str(), 0700), 0);
        const std::string folder = dir + "/folder.grd";
        ASSERT_TRUE(mx::CreateDirectories(folder.c_str()));
        EXPECT_FALSE(a.WriteResToFile(folder.c_str()));
        // The target must still be the folder after the refused write.
        EXPECT_EQ(GetFileAttributes(folder.c_str()) & FILE_ATTRIBUTE_DIRECTORY, DWORD(FILE_ATTRIBUTE_DIRECTORY));
        return;
    }
    EXPECT_FALSE(a.WriteResToFile(path.c_str()));
    std::string kept;
    ASSERT_TRUE(mx::ReadFile(path.c_str(), kept));
    EXPECT_EQ(kept, "old");
    // Gives the write permission back, without which the file could not be removed from the folder
    // later.
    chmod(dir.c_str(), 0700);
}

}  // namespace

// Guards report templates: a second grid reproduces the first from the
// compressed, plain and older forms; the saved login (scrambled user, sealed
// password); and hostile templates, every one refused with the grid unchanged.
#include <gtest/gtest.h>

#include <cstdlib>
#include <cstring>
#include <string>

#include "GridStore.h"
#include "MxGlobalMem.h"
#include "QuadrilleCtrl.h"
#include "QuadrilleReport.h"
#include "TitleBlob.h"
#include "UiTestSupport.h"
#include "ZStream.h"

using mx::grid::ReportBandId;
using namespace mxgrid::store;

namespace {

// Fills a grid with Report, turns it into a template and loads that into other grids, comparing
// them through the one text that Carried builds. Plain and Recompress lead from the compressed
// form to the plain one and back, so a case can damage bytes beneath intact compression. A load
// that is refused must leave both the carried text and the modified flag alone.
std::string TemplateBytes(HGLOBAL h)
{
    std::string out = mx::grid::GlobalToBytes(h);
    ::GlobalFree(h);
    return out;
}

void Report(CQuadrilleCtrl& g)
{
    g.SetColCount(2);
    ASSERT_TRUE(g.AddGridTitleCell("T", 0, 0, 160, 20));
    ASSERT_TRUE(g.AddGridFootCell("F", 0, 20, 160, 0));
    ASSERT_TRUE(g.AddPageFootCell("P1", 0, 0, 100, 30));
    ASSERT_TRUE(g.AddPageFootCell("P2", 100, 0, 200, 30));
    ASSERT_TRUE(g.SetPageFootCellCaption("P2", "第%P页"));
    ASSERT_TRUE(g.SetEventCode("Click", "y = 2"));
    g.m_nPMarginLeft = 155;
    // The print page has no list entry for this code, yet a template must carry it as it is.
    g.m_nPrintPaperSize = 256;
    g.m_bPrintPageWrap = TRUE;
    g.m_dbSettings.strServer = "srv";
    g.m_dbSettings.strDatabase = "账套";
    g.m_dbSettings.strUser = "admin";
    g.m_dbSettings.strPassword = "秘密pw";
    // Stored as it stands: the property setter would connect to the database.
    g.m_dbSettings.strSQL = "select a from t";
    g.DBAddField("a", "甲");
}

// What a template carries, as one comparable text.
std::string Carried(CQuadrilleCtrl& g)
{
    const auto& db = g.m_dbSettings;
    // The title and foot getters return blocks that the caller owns; TemplateBytes copies and
    // frees them.
    std::string s = TemplateBytes(g.GetGridTitleData()) + TemplateBytes(g.GetGridFootData()) + WritePrintSection(g);
    // The bars keep neighbouring fields apart, so a text that slid from one into the next would
    // change the result.
    s += g.GetEventCode("Click").str() + "|" + db.strServer.str() + "|" + db.strDatabase.str() + "|" +
         db.strUser.str() + "|" + db.strPassword.str() + "|" + db.strSQL.str() + "|";
    for (auto& [a, b] : db.fields)
        s += a.str() + "=" + b.str() + ";";
    // Page-foot cells are compared as raw records of GRID_TITLE_CELL_SIZE bytes. Page-head cells
    // are not part of this text, so the first test checks their count separately.
    const auto& pf = g.Report().cells.Band(ReportBandId::PageFoot);
    for (int i = 0; i < pf.GetCount(); ++i)
        s += std::string(reinterpret_cast<const char*>(pf.GetAt(i)), GRID_TITLE_CELL_SIZE);
    return s;
}

BOOL LoadBytes(CQuadrilleCtrl& g, const std::string& bytes)
{
    HGLOBAL h = mx::grid::BytesToGlobal(bytes);
    // The load leaves the block to its caller, whether it succeeds or not, so it is freed here in
    // both cases.
    const BOOL ok = g.LoadReportTemplateFromMemory(h);
    GlobalFree(h);
    return ok;
}

std::string Plain(const std::string& compressed)
{
    CZStream z;
    void* out = nullptr;
    int n = 0;
    // The zlib data starts at 14, after the ten letters of the marker and a four-byte length.
    EXPECT_EQ(z.Uncompress(compressed.data() + 14, int(compressed.size() - 14), out, n), 0);
    std::string s(static_cast<const char*>(out), size_t(n));
    // The output buffer belongs to the caller and is released with free once it has been copied.
    std::free(out);
    return s;
}

class StoreTemplate : public CUiTest
{
protected:
    CQuadrilleCtrl a, b;
};

TEST_F(StoreTemplate, SecondGridReproducesTheFirstCompressedAndPlain)
{
    Report(a);
    const std::string t = TemplateBytes(a.GetReportTemplateData());
    ASSERT_EQ(t.substr(0, 10), "Compressed");
    ASSERT_TRUE(LoadBytes(b, t));
    EXPECT_EQ(Carried(b), Carried(a));
    EXPECT_EQ(b.Report().cells.Band(ReportBandId::PageHead).GetCount(), 0);

    std::string upper = t;
    // Overwrites exactly ten letters and leaves out the literal's ending zero, so the length
    // behind the marker is untouched.
    std::memcpy(upper.data(), "COMPRESSED", 10);  // the marker ignores case
    CQuadrilleCtrl c;
    ASSERT_TRUE(LoadBytes(c, upper));
    EXPECT_EQ(Carried(c), Carried(a));

    CQuadrilleCtrl d;
    const std::string plain = Plain(t);
    DWORD version = 0;
    // The plain form starts with its length, and the version follows at offset 4.
    std::memcpy(&version, plain.data() + 4, 4);
    EXPECT_EQ(version, 0x50000u);
    ASSERT_TRUE(LoadBytes(d, plain));
    EXPECT_EQ(Carried(d), Carried(a));
    // Loading a template counts as a change to the grid, unlike loading its stored state, which
    // leaves the flag clear.
    EXPECT_TRUE(d.IsModified());
}

TEST_F(StoreTemplate, OlderFormHoldsTitleAndFoot)
{
    Report(a);
    const std::string title = TemplateBytes(a.GetGridTitleData()), foot = TemplateBytes(a.GetGridFootData());
    std::string older(4, '\0');
    // The older form has no version: only the length of the title, the title itself, and the foot
    // as the remainder.
    const DWORD A = DWORD(title.size());
    std::memcpy(older.data(), &A, 4);
    older += title + foot;
    ASSERT_TRUE(LoadBytes(b, older));
    EXPECT_EQ(TemplateBytes(b.GetGridTitleData()), title);
    EXPECT_EQ(TemplateBytes(b.GetGridFootData()), foot);
    std::string zero = older;
    // A title length of 0 is refused, although the bytes behind it are intact.
    std::memset(zero.data(), 0, 4);
    EXPECT_FALSE(LoadBytes(b, zero));
}

TEST_F(StoreTemplate, SavedLoginIsScrambledAndSealed)
{
    Report(a);
    const std::string section = WritePropertiesSection(a);
    EXPECT_EQ(section.find("秘密pw"), std::string::npos);
    EXPECT_EQ(section.find("admin"), std::string::npos);
    EXPECT_NE(section.find("MXS1"), std::string::npos);
    PropertiesSection read;
    ASSERT_TRUE(ParsePropertiesSection(section, read));
    EXPECT_EQ(read.db.strUser.str(), "admin");
    EXPECT_EQ(read.db.strPassword.str(), "秘密pw");

    // Another user's key does not open it: the password reads empty.
    std::string other = section;
    other[other.find("MXS1") + 4 + 3] ^= 0x5A;  // a changed nonce byte
    // Parsing still succeeds: a sealed password that cannot be opened is lost alone, and the rest
    // of the section is read.
    ASSERT_TRUE(ParsePropertiesSection(other, read));
    EXPECT_TRUE(read.db.strPassword.IsEmpty());

    // The older scrambled password still reads.
    EXPECT_EQ(OpenSavedPassword(ScrambleSavedLogin("PW1")), "PW1");

    a.m_bDbSavePwd = FALSE;
    ASSERT_TRUE(ParsePropertiesSection(WritePropertiesSection(a), read));
    // The same object held "admin" from the parse before, so the empty user also shows that old
    // values do not linger.
    EXPECT_TRUE(read.db.strUser.IsEmpty());
    EXPECT_TRUE(read.db.strPassword.IsEmpty());
}

TEST_F(StoreTemplate, LoadingSetsTheBindingAndNeverConnects)
{
    Report(a);
    ASSERT_TRUE(LoadBytes(b, TemplateBytes(a.GetReportTemplateData())));
    EXPECT_EQ(b.GetstrDatabase().str(), "账套");
    EXPECT_EQ(b.GetstrSQL().str(), "select a from t");
    EXPECT_EQ(b.GetRowCount(), 0);  // no query ran
}

// ---- hostile templates ---------------------------------------------------------------

void Put(std::string& s, size_t at, DWORD v) { std::memcpy(s.data() + at, &v, 4); }

// The reverse of Plain: it wraps any bytes in a valid marker, length and zlib stream, so a refusal
// must come from the content.
std::string Recompress(const std::string& plain)
{
    CZStream z;
    void* out = nullptr;
    int n = 0;
    EXPECT_EQ(z.Compress(plain.data(), int(plain.size()), out, n, 6), 0);
    // Four zero bytes hold the place of the compressed size, which Put then writes at offset 10,
    // right behind the marker.
    std::string s = "Compressed" + std::string(4, '\0') + std::string(static_cast<const char*>(out), size_t(n));
    Put(s, 10, DWORD(n));
    std::free(out);
    return s;
}

struct Case
{
    const char* what;
    // Gets the valid template in both forms and returns a damaged copy of the one it needs.
    std::string (*make)(const std::string& compressed, const std::string& plain);
};

// A compressed template has its size at 10, where size - 14 is valid; a plain one has N at 0,
// where size - 4 is valid, and the first section's length at 8. The two cut cases write a new N
// that fits the shortened text, so the outer length agrees and the missing bytes must be noticed
// while the sections are read.
const Case kHostile[] = {
    {"5 bytes", [](const std::string&, const std::string&) { return std::string("abcde"); }},
    {"Z past the block",
     [](const std::string& c, const std::string&) {
         std::string s = c;
         Put(s, 10, DWORD(c.size()));
         return s;
     }},
    {"corrupt zlib stream",
     [](const std::string& c, const std::string&) {
         std::string s = c;
         s[20] ^= 0x55;
         s[21] ^= 0x55;
         return s;
     }},
    {"N past the plain block",
     [](const std::string&, const std::string& p) {
         std::string s = p;
         Put(s, 0, DWORD(p.size()));
         return s;
     }},
    {"section length past the block",
     [](const std::string&, const std::string& p) {
         std::string s = p;
         Put(s, 8, 0x7FFFFFF0u);
         return s;
     }},
    {"plain template cut in the last section",
     [](const std::string&, const std::string& p) {
         std::string s = p.substr(0, p.size() - 3);
         Put(s, 0, DWORD(s.size() - 4));
         return s;
     }},
    {"compressed template cut in a section",
     [](const std::string&, const std::string& p) {
         std::string s = p.substr(0, p.size() / 2);
         Put(s, 0, DWORD(s.size() - 4));
         return Recompress(s);
     }},
    {"older form with A past the block",
     [](const std::string&, const std::string&) {
         std::string s(20, '\0');
         Put(s, 0, 1000);
         return s;
     }},
};

// The page-cell count of the first section block (H), made huge.
std::string HugeHead(const std::string& p)
{
    std::string s = p;
    DWORD n0 = 0;
    std::memcpy(&n0, s.data() + 8, 4);
    // The first section has its length at 8 and its body from 12 on, so the next starts at 12 +
    // n0. With n0 = 100 that is 112, and the count overwritten below lies at 120.
    const size_t pages = 8 + 4 + n0;  // the page-cells section
    Put(s, pages + 8, 0x00FFFFFFu);
    return s;
}

TEST_F(StoreTemplate, HostileTemplatesLeaveTheGridUnchanged)
{
    Report(a);
    const std::string c = TemplateBytes(a.GetReportTemplateData());
    const std::string p = Plain(c);
    Report(b);
    // Otherwise b equals a; this name differs, so a refused template that got as far as the
    // database settings would show.
    b.m_dbSettings.strDatabase = "keep";
    // Filling the grid may have marked it as changed; cleared here, the flag can reveal a refused
    // load that sets it.
    b.SetModifiedFlag(FALSE);
    const std::string before = Carried(b);
    for (const Case& k : kHostile) {
        SCOPED_TRACE(k.what);
        EXPECT_FALSE(LoadBytes(b, k.make(c, p)));
        EXPECT_EQ(Carried(b), before);
        EXPECT_FALSE(b.IsModified());
    }
    EXPECT_FALSE(LoadBytes(b, HugeHead(p)));
    EXPECT_EQ(Carried(b), before);
    // An inflated size over the ceiling is refused.
    std::string big(size_t(kInflateCeiling) + 16, '\0');
    // The length and version are valid, and the zeros shrink to a small stream, so neither the
    // header nor the compressed size gives a reason to refuse; the inflated size has to.
    Put(big, 0, DWORD(big.size() - 4));
    Put(big, 4, 0x50000);
    EXPECT_FALSE(LoadBytes(b, Recompress(big)));
    EXPECT_EQ(Carried(b), before);
}

}  // namespace

// Guards the backup files against a record image that drifts from the
// account-set record's layout, texts cut inside a character or running into
// the next field, a clear password written beside the hashes, and a hostile
// or damaged file that is read past its data or leaves a half-written
// output behind.
#include <gtest/gtest.h>

#include <zlib.h>

#include <cstddef>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <functional>
#include <iterator>

#include "MxBackupFile.h"

namespace fs = std::filesystem;
using namespace mxbk;

namespace {

// A file that cannot be opened yields an empty string, not an error, so a missing file and an
// empty one look alike here; the tests ask fs::exists where that difference matters.
std::string ReadBytes(const fs::path& p)
{
    std::ifstream f(p, std::ios::binary);
    return std::string(std::istreambuf_iterator<char>(f), {});
}

// Replaces what the file held before. The stream closes when the function returns, so the bytes
// are on disk before the next call reads them.
void WriteBytes(const fs::path& p, const std::string& s)
{
    std::ofstream f(p, std::ios::binary);
    f.write(s.data(), static_cast<std::streamsize>(s.size()));
}

// Calls zlib directly, so the container is checked without going through MxBackupFile's own
// reader. A truncated or damaged stream ends the loop with a code other than Z_STREAM_END and
// fails the expectation.
std::string Inflate(const std::string& z)
{
    z_stream s{};
    EXPECT_EQ(inflateInit(&s), Z_OK);
    s.next_in = reinterpret_cast<Bytef*>(const_cast<char*>(z.data()));
    s.avail_in = static_cast<uInt>(z.size());
    std::string out;
    char buf[4096];
    int rc = Z_OK;
    while (rc == Z_OK) {
        s.next_out = reinterpret_cast<Bytef*>(buf);
        s.avail_out = sizeof buf;
        rc = inflate(&s, Z_NO_FLUSH);
        // avail_out is the unused part of buf, so only the bytes produced in this pass are
        // appended; the last pass usually fills less than 4096.
        out.append(buf, sizeof buf - s.avail_out);
    }
    inflateEnd(&s);
    EXPECT_EQ(rc, Z_STREAM_END);
    return out;
}

// Wraps hand-made container bytes in a valid stream, so a reader gets past zlib and has to judge
// the content itself. An empty raw still gives a valid stream, one that inflates to nothing.
std::string Deflate(const std::string& raw)
{
    uLongf n = compressBound(static_cast<uLong>(raw.size()));
    std::string out(n, '\0');
    EXPECT_EQ(compress2(reinterpret_cast<Bytef*>(out.data()), &n, reinterpret_cast<const Bytef*>(raw.data()), static_cast<uLong>(raw.size()), 6), Z_OK);
    // compressBound gave the worst case; compress2 has since set n to the real length. Without the
    // cut, zero bytes would trail the stream.
    out.resize(n);
    return out;
}

// The expected image of a count text: decimal digits from the left, NUL up to 20 bytes. Count(788)
// is "788" and 17 NULs. A long long needs at most 20 characters with its sign, so the replacement
// never lengthens the field.
std::string Count(long long n)
{
    std::string f(20, '\0');
    const std::string d = std::to_string(n);
    f.replace(0, d.size(), d);
    return f;
}

// Gives each test an empty directory of its own and an inner backup of 200016 bytes. Tests take a
// fresh Sample(), change it and pass it with m_inner to the writer.
class BackupFileTest : public ::testing::Test
{
protected:
    void SetUp() override
    {
        // The process id keeps test processes that run at the same time out of each other's
        // directory. Removing it first clears what an aborted run with the same id may have left.
        m_dir = fs::path(::testing::TempDir()) / ("bk" + std::to_string(::getpid()));
        fs::remove_all(m_dir);
        fs::create_directories(m_dir);
        m_inner = m_dir / "inner.bin";
        // The explicit length 16 keeps the NUL after the 15 characters; InnerEngineOf needs it to
        // recognise SQLite, and it puts a zero byte inside the copied data.
        std::string inner("SQLite format 3\0", 16);
        for (int i = 0; i < 200000; ++i)  // several deflate and copy steps
            inner += static_cast<char>((i * 7919) >> 3);
        WriteBytes(m_inner, inner);
    }
    void TearDown() override { fs::remove_all(m_dir); }

    // The ids belong together: account 7 is named by both rights, and users 3 and 4 appear in the
    // rights, the operators and the hashes. Each call builds a new value, so a test may change its
    // copy freely.
    static MxBackupData Sample()
    {
        MxBackupData d;
        d.account.lId = 7;
        std::strcpy(d.account.sAccId, "001");
        std::strcpy(d.account.sAccName, "测试公司");
        d.account.byTrade = 3;
        d.account.dtBegin = 46023.0;
        std::strcpy(d.account.sMoneyName, "人民币");
        d.account.byAmtDec = 2;
        // Negative values, here and in lAccount, show whether the sign survives the encoding; -1
        // must appear as FF bytes.
        d.account.bForeign = -1;
        d.account.lPerson = 123456;
        d.account.lAccount = -2;
        std::strcpy(d.account.sEmbassy, "12345678901234567890");
        d.rights = {{1, 7, 3, 0, 1}, {2, 7, 4, 36, 0}};
        // One operator has a null memo and the other a real text, so both forms of the memo field
        // are written. The initialisers follow the member order of BkOperator; a new member in the
        // middle would shift them.
        BkOperator a{3, "zhang", "张三", "", 1, 5, "", true};
        BkOperator b{4, "li", "李四五六", "", 0, 0, "备注", false};  // name fills its 8 bytes
        d.operators = {a, b};
        BkWageSet w;
        w.lAccountId = 1;
        w.lId = 2;
        w.sName = "工资";
        // In the OLE form the fraction is the time of day: .5 is noon, .25 below is six in the
        // morning.
        w.dCreateTime = 45658.5;
        w.dOperateTime = 46022.25;
        w.lERPAccId = 7;
        w.sMaster = "张三";
        w.sPath = "/srv/gz";
        d.wageSets = {w};
        d.year = 2026;
        // Both hashes are shorter than the 128-byte field, so the reader must drop the padding for
        // them to compare equal.
        d.hashes = {{3, std::string(97, 'h')}, {4, "$argon2id$v=19$x"}};
        return d;
    }

    fs::path m_dir;
    fs::path m_inner;
};

// Ties three things together: the compiler's offsets for the struct, the fixed offsets of the
// image, and the bytes that EncodeAccount really writes. A field added or resized in the struct
// shows up here first.
TEST_F(BackupFileTest, AccountImageFollowsTheRecordsNaturalLayout)
{
    // The record struct's own offsets and the image's are one table.
    struct
    {
        size_t structOffset;
        size_t image;
    } const rows[] = {
        {offsetof(_zAccountMInfo, sAccId), 4},
        {offsetof(_zAccountMInfo, sAccName), 13},
        {offsetof(_zAccountMInfo, dtBegin), 376},
        {offsetof(_zAccountMInfo, byPageRows), 402},
        {offsetof(_zAccountMInfo, bForeign), 404},
        {offsetof(_zAccountMInfo, sSpare), 424},
        {offsetof(_zAccountMInfo, lPerson), 720},
        {offsetof(_zAccountMInfo, lDeduct), 728},
        {offsetof(_zAccountMInfo, lAccount), 736},
        {offsetof(_zAccountMInfo, sEmbassy), 740},
    };
    for (const auto& r : rows)
        EXPECT_EQ(r.structOffset, r.image);
    EXPECT_EQ(sizeof(_zAccountMInfo), 768u);

    const MxBackupData d = Sample();
    unsigned char img[768];
    // A non-zero fill makes bytes that the encoder leaves unwritten visible; the padding check
    // below would otherwise pass by luck.
    std::memset(img, 0xAA, sizeof img);
    MxBackupFile::EncodeAccount(d.account, img);
    EXPECT_EQ(img[0], 7);
    EXPECT_EQ(img[1], 0);
    // Four bytes are compared so that the NUL directly after the text is checked too.
    EXPECT_EQ(std::memcmp(img + 4, "001\0", 4), 0);
    double begin = 0;
    // Copied out because a byte array need not be aligned for a double.
    std::memcpy(&begin, img + 376, 8);
    EXPECT_EQ(begin, 46023.0);
    EXPECT_EQ(img[404], 0xFF);
    EXPECT_EQ(img[405], 0xFF);
    EXPECT_EQ(img[720], 0x40);  // 123456 = 0x0001E240
    EXPECT_EQ(img[721], 0xE2);
    EXPECT_EQ(img[722], 0x01);
    EXPECT_EQ(std::memcmp(img + 740, "12345678901234567890", 20), 0);
    // Gaps between fields and at the end of the record. 375, for instance, is the byte before
    // dtBegin, which starts at 376 to be aligned to 8. They must be written as zero, so that equal
    // records give equal images.
    for (int pad : {375, 403, 719, 726, 727, 761, 767})
        EXPECT_EQ(img[pad], 0) << pad;

    // Decoding and encoding again must reproduce all 768 bytes, which also covers the fields not
    // checked one by one above.
    _zAccountMInfo back{};
    MxBackupFile::DecodeAccount(img, back);
    unsigned char again[768];
    MxBackupFile::EncodeAccount(back, again);
    EXPECT_EQ(std::memcmp(img, again, 768), 0);
    EXPECT_STREQ(back.sAccName, "测试公司");
}

// Parsing stops at the first byte that is no digit, so "2026xyz" gives 2026, and an empty field
// counts as 0. "-0" is accepted because its value is not negative. The twenty nines fill the field
// without a NUL and exceed 63 bits.
TEST_F(BackupFileTest, CountTexts)
{
    struct
    {
        const char* text;
        bool ok;
        long long value;
    } const rows[] = {
        {"0", true, 0}, {"12", true, 12}, {"2026xyz", true, 2026}, {"", true, 0}, {"-0", true, 0}, {"-1", false, 0}, {"99999999999999999999", false, 0}};
    for (const auto& r : rows) {
        unsigned char f[20] = {};
        std::memcpy(f, r.text, std::strlen(r.text));
        // No row expects -5, so a decoder that reports success without setting n is caught.
        int64_t n = -5;
        EXPECT_EQ(MxBackupFile::DecodeCount(f, n), r.ok) << r.text;
        if (r.ok) {
            EXPECT_EQ(n, r.value) << r.text;
        }
    }
    unsigned char f[20];
    MxBackupFile::EncodeCount(788, f);
    EXPECT_EQ(std::string(reinterpret_cast<char*>(f), 20), Count(788));
}

// Each row is checked twice: the inflated container against offsets computed here, then the data
// ReadMx returns. The first check is needed because a writer and a reader sharing the same wrong
// offset would still agree with each other.
TEST_F(BackupFileTest, RoundTrips)
{
    struct Row
    {
        const char* name;
        std::function<void(MxBackupData&)> change;
    } const rows[] = {
        {"full", [](MxBackupData&) {}},
        {"no rights, operators or wage sets", [](MxBackupData& d) { d.rights.clear(); d.operators.clear(); d.wageSets.clear(); d.hashes.clear(); }},
        {"no hashes", [](MxBackupData& d) { d.hashes.clear(); }},
        {"older file, clear password", [](MxBackupData& d) { d.hasHashes = false; d.hashes.clear(); d.operators[0].sPassWord = "Pw_1234567"; }},
    };
    for (const Row& r : rows) {
        SCOPED_TRACE(r.name);
        MxBackupData d = Sample();
        r.change(d);
        // All rows write to the same name, so from the second row on WriteMx has to replace an
        // existing target.
        const fs::path file = m_dir / "a.MX_";
        ASSERT_EQ(MxBackupFile::WriteMx(file, d, m_inner), BkResult::Ok);
        EXPECT_EQ((fs::status(file).permissions() & fs::perms::others_read), fs::perms::none);

        // The container, block by block.
        const std::string c = Inflate(ReadBytes(file));
        // The offsets follow from the record sizes. For the full row R = 2, U = 2 and W = 1, so P
        // = 808 + 40 + 184 = 1032, Q = 1032 + 20 + 456 = 1508, and the inner backup starts at
        // 1548. With no records at all P is 808 and Q is 828.
        const size_t R = d.rights.size(), U = d.operators.size(), W = d.wageSets.size();
        EXPECT_EQ(c.substr(768, 20), Count(static_cast<long long>(R)));
        EXPECT_EQ(c.substr(788 + 20 * R, 20), Count(static_cast<long long>(U)));
        const size_t P = 808 + 20 * R + 92 * U, Q = P + 20 + 456 * W;
        EXPECT_EQ(c.substr(P, 20), Count(static_cast<long long>(W)));
        EXPECT_EQ(c.substr(Q, 20), Count(2026));
        const std::string inner = ReadBytes(m_inner);
        EXPECT_EQ(c.substr(Q + 20, 20), Count(static_cast<long long>(inner.size())));
        EXPECT_EQ(c.substr(Q + 40, inner.size()), inner);
        const std::string tail = c.substr(Q + 40 + inner.size());
        // The block is present even without hashes: its mark of 8 and count of 20 bytes make 28,
        // plus 264 for the two hashes of the full row. An older file must end exactly with the
        // inner backup.
        if (d.hasHashes) {
            EXPECT_EQ(tail.substr(0, 8), "MXPWHASH");
            EXPECT_EQ(tail.size(), 28 + 132 * d.hashes.size());
        } else {
            EXPECT_TRUE(tail.empty());
        }
        if (U) {
            // Start of the first operator record. Within a record the user id is at 4, the name at
            // 14, the password at 22 and the memo at 40; the second record begins 92 bytes later.
            const size_t op = 808 + 20 * R;
            EXPECT_EQ(c.substr(op + 40, 5), std::string("NULL\0", 5));  // sMemo NULL
            EXPECT_EQ(c.substr(op + 92 + 14, 8), "李四五六");           // no terminator
            if (d.hasHashes) {
                EXPECT_EQ(c.substr(op + 22, 10), std::string(10, '\0'));
            }
        }

        MxBackupData back;
        const fs::path out = m_dir / "inner.out";
        ASSERT_EQ(MxBackupFile::ReadMx(file, back, out), BkResult::Ok);
        EXPECT_EQ(ReadBytes(out), inner);
        EXPECT_EQ(back.innerLength, static_cast<int64_t>(inner.size()));
        // The accounts are compared as images, because padding bytes inside the structs may differ
        // while the images hold zeros there.
        unsigned char a[768], b[768];
        MxBackupFile::EncodeAccount(d.account, a);
        MxBackupFile::EncodeAccount(back.account, b);
        EXPECT_EQ(std::memcmp(a, b, 768), 0);
        EXPECT_EQ(back.rights, d.rights);
        EXPECT_EQ(back.wageSets, d.wageSets);
        EXPECT_EQ(back.year, 2026);
        EXPECT_EQ(back.hasHashes, d.hasHashes);
        EXPECT_EQ(back.hashes, d.hashes);
        // Only an older file brings the password back, so whole operators can be compared there.
        // With hashes the field is zero in the file and must be read as an empty text.
        if (!d.hasHashes) {
            EXPECT_EQ(back.operators, d.operators);
        } else {
            // Must stop the test on a mismatch, since the loop below indexes both vectors up to U.
            ASSERT_EQ(back.operators.size(), d.operators.size());
            for (size_t i = 0; i < U; ++i) {
                EXPECT_EQ(back.operators[i].sPassWord, "");
                EXPECT_EQ(back.operators[i].sUserName, d.operators[i].sUserName);
                EXPECT_EQ(back.operators[i].bMemoNull, d.operators[i].bMemoNull);
            }
        }
    }
}

TEST_F(BackupFileTest, TextsAreCutBetweenCharacters)
{
    MxBackupData d = Sample();
    d.operators[0].sUserName = "张三李四王";  // 10 bytes into 8: the fifth character goes whole
    // Eleven letters for a field of ten: the last is dropped and the field has no NUL, so the
    // reader must stop at its width.
    d.operators[0].sUserId = "abcdefghijk";
    // Eight characters and the NUL exactly fill the nine bytes from 4 up to sAccName at 13, so
    // nothing may be cut.
    std::strcpy(d.account.sAccId, "12345678");
    const fs::path file = m_dir / "cut.MX_";
    ASSERT_EQ(MxBackupFile::WriteMx(file, d, m_inner), BkResult::Ok);
    MxBackupData back;
    // An empty output path reads the records without extracting the inner backup.
    ASSERT_EQ(MxBackupFile::ReadMx(file, back, ""), BkResult::Ok);
    EXPECT_EQ(back.operators[0].sUserName, "张三李四");
    EXPECT_EQ(back.operators[0].sUserId, "abcdefghij");
    EXPECT_STREQ(back.account.sAccId, "12345678");
}

// Starts from one good file and spoils it in one place per row. ReadMx must return the expected
// result and leave no output; the last lines do the same for missing sources and an unwritable
// target.
TEST_F(BackupFileTest, HostileContainersChangeNothing)
{
    MxBackupData d = Sample();
    const fs::path good = m_dir / "good.MX_";
    ASSERT_EQ(MxBackupFile::WriteMx(good, d, m_inner), BkResult::Ok);
    const std::string c = Inflate(ReadBytes(good));
    // With the sample's two rights, two operators and one wage set: P = 1032 is the count W, Q =
    // 1508 the year, B = 1548 the first byte of the inner backup. H is the first byte after it,
    // 1548 + 200016 = 201564.
    const size_t P = 808 + 40 + 184, Q = P + 20 + 456, B = Q + 40, L = ReadBytes(m_inner).size();
    const size_t H = B + L;

    struct Row
    {
        const char* name;
        std::string file;  // as stored (deflated unless said)
        BkResult expect;
    };
    // Shortened before deflating, so the stream itself is intact and the result must be Invalid,
    // not NotZlib.
    auto cut = [&](size_t n) { return Deflate(c.substr(0, n)); };
    // Overwrites as many bytes as the field has, so everything behind it keeps its offset and just
    // that one value is wrong.
    auto with = [&](size_t at, const std::string& field) { std::string s = c; s.replace(at, field.size(), field); return Deflate(s); };
    const std::string z = ReadBytes(good);
    // 4294967296 is 2^32 and would become 0 if narrowed to 32 bits before the check. L + 1 still
    // lies within the container, since the hash block follows, but it takes the M of the mark into
    // the backup and leaves a tail starting with "XPWHASH".
    const Row rows[] = {
        {"empty container", Deflate(""), BkResult::Invalid},
        {"cut in the account record", cut(500), BkResult::Invalid},
        {"cut before R", cut(768), BkResult::Invalid},
        {"cut in the rights", cut(800), BkResult::Invalid},
        {"cut before U", cut(808), BkResult::Invalid},
        {"cut in the operators", cut(808 + 20 + 100), BkResult::Invalid},
        {"cut before W", cut(P), BkResult::Invalid},
        {"cut in the wage sets", cut(P + 30), BkResult::Invalid},
        {"cut before the year", cut(Q), BkResult::Invalid},
        {"cut before L", cut(Q + 20), BkResult::Invalid},
        {"cut in the backup", cut(B + L / 2), BkResult::Invalid},
        {"cut in the hash mark", cut(H + 4), BkResult::Invalid},
        {"cut before H", cut(H + 8), BkResult::Invalid},
        {"hash block cut short", cut(c.size() - 1), BkResult::Invalid},
        {"negative R", with(768, Count(-1)), BkResult::Invalid},
        {"huge U", with(788 + 40, Count(2147483647)), BkResult::Invalid},
        {"U past 32 bits", with(788 + 40, Count(4294967296LL)), BkResult::Invalid},
        {"overflowing W", with(P, std::string("99999999999999999999")), BkResult::Invalid},
        {"L past the end", with(Q + 20, Count(static_cast<long long>(L + 1))), BkResult::Invalid},
        {"L negative", with(Q + 20, Count(-5)), BkResult::Invalid},
        {"huge H", with(H + 8, Count(1000000)), BkResult::Invalid},
        {"foreign bytes after the backup", with(H, std::string("GARBAGE!")), BkResult::Invalid},
        {"bytes after the hash block", Deflate(c + "x"), BkResult::Invalid},
        {"not a zlib stream", c.substr(0, 4000), BkResult::NotZlib},
        {"zlib stream cut short", z.substr(0, z.size() / 2), BkResult::NotZlib},
        {"damaged deflate data", [&] { std::string s = z; s[s.size() / 2] ^= 0x5A; s[s.size() / 2 + 1] ^= 0x33; return s; }(), BkResult::NotZlib},
    };
    const fs::path file = m_dir / "bad.MX_";
    const fs::path out = m_dir / "bad.out";
    for (const Row& r : rows) {
        SCOPED_TRACE(r.name);
        WriteBytes(file, r.file);
        MxBackupData back;
        // 0 is Z_OK, so a non-zero value afterwards proves that the zlib code was handed back.
        int zcode = 0;
        EXPECT_EQ(MxBackupFile::ReadMx(file, back, out, &zcode), r.expect);
        EXPECT_FALSE(fs::exists(out));
        if (r.expect == BkResult::NotZlib) {
            EXPECT_NE(zcode, 0);
        }
    }
    EXPECT_EQ(MxBackupFile::ReadMx(m_dir / "missing.MX_", d, out), BkResult::SourceError);
    // The target exists already and the source does not; the comparison with z then shows that the
    // old file is still there byte for byte.
    EXPECT_EQ(MxBackupFile::WriteMx(good, d, m_dir / "missing.bin"), BkResult::SourceError);
    EXPECT_EQ(ReadBytes(good), z);  // a failed write leaves the target as it was
    EXPECT_EQ(MxBackupFile::WriteMx(m_dir / "no" / "dir.MX_", d, m_inner), BkResult::TargetError);
}

// The whole signature has to match: the 15 characters of the SQLite header without their NUL are
// not enough. Each head is written to a file first, because the function takes a path.
TEST_F(BackupFileTest, InnerEngines)
{
    struct
    {
        std::string head;
        InnerEngine engine;
    } const rows[] = {
        {std::string("SQLite format 3\0rest", 20), InnerEngine::Sqlite},
        {"PGDMP\x01\x0e", InnerEngine::Postgres},
        {"TAPE\0\0\0\0 another server's backup", InnerEngine::Unknown},
        {"SQLite format 3", InnerEngine::Unknown},  // no NUL
        {"", InnerEngine::Unknown},
    };
    for (const auto& r : rows) {
        WriteBytes(m_dir / "h.bin", r.head);
        EXPECT_EQ(MxBackupFile::InnerEngineOf(m_dir / "h.bin"), r.engine) << r.head;
    }
    // A missing file also gives Unknown, so a caller cannot tell it from an unrecognised engine by
    // this result.
    EXPECT_EQ(MxBackupFile::InnerEngineOf(m_dir / "none.bin"), InnerEngine::Unknown);
}

TEST_F(BackupFileTest, StandAloneFiles)
{
    const std::string data = ReadBytes(m_inner);
    const fs::path zt = m_dir / "a.zt";
    ASSERT_EQ(MxBackupFile::WriteZt(zt, "MqZw.db", m_inner), BkResult::Ok);
    const std::string raw = Inflate(ReadBytes(zt));
    // An entry is a 64-byte name, a 4-byte length and the data, hence 68. The test stops here on a
    // wrong size because the substr calls below rely on it.
    ASSERT_EQ(raw.size(), 68 + data.size());
    EXPECT_EQ(raw.substr(0, 8), std::string("MqZw.db\0", 8));
    EXPECT_EQ(raw.substr(8, 56), std::string(56, '\0'));
    EXPECT_EQ(raw.substr(68), data);

    // Builds one entry by hand. n is written as given and not compared with body, which lets a row
    // announce 6 bytes and supply 5. The unsigned cast makes -1 four FF bytes, low byte first.
    auto entry = [](std::string name, int32_t n, const std::string& body) {
        name.resize(64, '\0');
        std::string len(4, '\0');
        for (int i = 0; i < 4; ++i)
            len[i] = static_cast<char>(static_cast<uint32_t>(n) >> (8 * i));
        return name + len + body;
    };
    // The name ends at its NUL; the 56 bytes of x behind it must not take part in the comparison.
    std::string upper = std::string("MQZW.DB\0", 8) + std::string(56, 'x');
    std::string full(64, 'm');  // fills the field, no NUL
    struct Row
    {
        const char* name;
        std::string file;
        BkResult expect;
    } const rows[] = {
        {"as written", ReadBytes(zt), BkResult::Ok},
        {"capitals, bytes after the NUL", Deflate(entry(upper, 5, "12345")), BkResult::Ok},
        {"a second entry", Deflate(entry("MqZw.db", 5, "12345") + entry("x.log", 1, "z")), BkResult::Ok},
        {"another file", Deflate(entry("Other.db", 5, "12345")), BkResult::NotAccountSet},
        {"name without NUL", Deflate(entry(full, 5, "12345")), BkResult::Invalid},
        {"N past the end", Deflate(entry("MqZw.db", 6, "12345")), BkResult::Invalid},
        {"negative N", Deflate(entry("MqZw.db", -1, "12345")), BkResult::Invalid},
        {"cut in the name", Deflate(std::string("MqZw", 4)), BkResult::Invalid},
        {"not a zlib stream", entry("MqZw.db", 5, "12345"), BkResult::NotZlib},
    };
    const fs::path file = m_dir / "b.zt";
    const fs::path out = m_dir / "Zt.db";
    for (const Row& r : rows) {
        SCOPED_TRACE(r.name);
        WriteBytes(file, r.file);
        EXPECT_EQ(MxBackupFile::ReadZt(file, out), r.expect);
        EXPECT_EQ(fs::exists(out), r.expect == BkResult::Ok);
        if (r.expect == BkResult::Ok) {
            // Just the row made by WriteZt carries the inner backup; the other good rows hold
            // "12345". For the file with two entries this also shows that the second one's data is
            // not appended.
            EXPECT_EQ(ReadBytes(out), r.file == ReadBytes(zt) ? data : std::string("12345"));
        }
        // Without this, the output of a good row could be taken for one left behind by the failing
        // row after it.
        fs::remove(out);
    }
}

}  // namespace

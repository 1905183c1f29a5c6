// The two backup files' readers and writers: each field placed and checked by hand, little-endian,
// inside one zlib stream, so a damaged or hostile file is refused before it is used.
#include "MxBackupFile.h"

#include <zlib.h>

#include <cstdio>
#include <cstring>
#include <filesystem>
#include <string_view>

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include "MxCodePage.h"

namespace mxbk {
namespace {

// The read and write buffers of this size mostly live on the stack, and CopyIn's buffer is still
// alive while Pump holds its own, so a larger step costs stack twice. It also keeps single
// transfers well within zlib's uInt lengths.
constexpr int kStep = 64 * 1024;
// Eight characters without a terminating zero, so the mark is written and compared by sizeof,
// never as a C string.
constexpr char kHashMark[8] = {'M', 'X', 'P', 'W', 'H', 'A', 'S', 'H'};
constexpr char kZtName[] = "MqZw.db";

// ---- little-endian fields ------------------------------------------------

void PutI32(unsigned char* p, int32_t v)
{
    // The shift runs on the unsigned value, so negative numbers keep their two's complement bits
    // on any host: -2 becomes FE FF FF FF.
    const auto u = static_cast<uint32_t>(v);
    for (int i = 0; i < 4; ++i)
        p[i] = static_cast<unsigned char>(u >> (8 * i));
}

int32_t GetI32(const unsigned char* p)
{
    uint32_t u = 0;
    // Each byte is widened to uint32_t before the shift; a plain int would overflow when a byte of
    // 128 or more moves up by 24.
    for (int i = 0; i < 4; ++i)
        u |= static_cast<uint32_t>(p[i]) << (8 * i);
    return static_cast<int32_t>(u);
}

void PutI16(unsigned char* p, int16_t v)
{
    const auto u = static_cast<uint16_t>(v);
    p[0] = static_cast<unsigned char>(u);
    p[1] = static_cast<unsigned char>(u >> 8);
}

// The two bytes join as an int in 0..65535, and the cast brings the sign back: FE FF gives 65534,
// which becomes -2.
int16_t GetI16(const unsigned char* p) { return static_cast<int16_t>(p[0] | (p[1] << 8)); }

void PutF64(unsigned char* p, double v)
{
    // The bit pattern is moved as an integer, so no rounding takes place and the file's byte order
    // does not depend on the host: 1.0 becomes six zero bytes, then F0 3F.
    uint64_t u = 0;
    std::memcpy(&u, &v, 8);
    for (int i = 0; i < 8; ++i)
        p[i] = static_cast<unsigned char>(u >> (8 * i));
}

double GetF64(const unsigned char* p)
{
    uint64_t u = 0;
    for (int i = 0; i < 8; ++i)
        u |= static_cast<uint64_t>(p[i]) << (8 * i);
    double v = 0;
    std::memcpy(&v, &u, 8);
    return v;
}

// A text field: the value cut to the width between characters, zero padded.
void PutText(unsigned char* p, std::string_view s, size_t width)
{
    const size_t n = mx::CutLength(s, width);
    std::memset(p, 0, width);
    std::memcpy(p, s.data(), n);
}

// A value that fills its field has no terminating zero in the file, so the search for one stops at
// the width. PutText and GetText must be given the same width for a field.
std::string GetText(const unsigned char* p, size_t width)
{
    const auto* c = reinterpret_cast<const char*>(p);
    return std::string(c, strnlen(c, width));
}

// The account-set record's fields at their offsets of the natural layout,
// one description for the writer and the reader.
template <class F, class R>
void AccountFields(F& f, R& r)
{
    // The text widths come from the lengths of the record's own arrays, so changing an array's
    // length in the record changes the file format, while the offsets here stay put.
    f.I32(0, r.lId);
    f.Text(4, r.sAccId);
    f.Text(13, r.sAccName);
    f.Text(46, r.sAccPath);
    f.U8(302, r.byTrade);
    f.Text(303, r.sUnitName);
    f.Text(368, r.sGrade);
    f.F64(376, r.dtBegin);
    f.Text(384, r.sMoneyId);
    f.Text(391, r.sMoneyName);
    f.U8(400, r.byAmtDec);
    f.U8(401, r.byPriceDec);
    f.U8(402, r.byPageRows);
    // Offset 403 is a gap that aligns the two-byte fields, as 726..727 is before lDeduct. No field
    // writes the gaps; EncodeAccount's clearing gives them their value.
    f.I16(404, r.bForeign);
    f.I16(406, r.bFloatRate);
    f.I16(408, r.bByYear);
    f.I16(410, r.bPlanCtrl);
    f.I16(412, r.bDeficit);
    f.I16(414, r.bDateOrder);
    f.I16(416, r.bPrintName);
    f.I16(418, r.bFormPrint);
    f.I16(420, r.bVoice);
    f.I16(422, r.bSpare);
    f.Text(424, r.sSpare);
    f.Text(680, r.sComputer);
    f.Text(713, r.sDept);
    f.I32(720, r.lPerson);
    f.I16(724, r.bDeduct);
    f.I32(728, r.lDeduct);
    f.I16(732, r.bTax);
    f.I16(734, r.bBank);
    f.I32(736, r.lAccount);
    f.Text(740, r.sEmbassy);
}

// Taken by AccountFields as its F, with the record const. It must offer the same method names as
// AccountReader, since one list of calls is compiled against both.
struct AccountWriter
{
    unsigned char* p;
    void I32(int o, LONG v) { PutI32(p + o, v); }
    void I16(int o, SHORT v) { PutI16(p + o, v); }
    void U8(int o, BYTE v) { p[o] = v; }
    void F64(int o, double v) { PutF64(p + o, v); }
    template <size_t N>
    void Text(int o, const char (&s)[N]) { PutText(p + o, std::string_view(s, strnlen(s, N)), N); }
};

// The counterpart of AccountWriter: the same calls take references and fill the record instead of
// reading it.
struct AccountReader
{
    const unsigned char* p;
    void I32(int o, LONG& v) { v = GetI32(p + o); }
    void I16(int o, SHORT& v) { v = GetI16(p + o); }
    void U8(int o, BYTE& v) { v = p[o]; }
    void F64(int o, double& v) { v = GetF64(p + o); }
    // The record keeps its terminator: a value filling the field is cut
    // between characters to one byte less (the layer's columns are that wide).
    template <size_t N>
    void Text(int o, char (&s)[N])
    {
        const std::string v = GetText(p + o, N);
        // With N = 9, a field holding nine bytes of single-byte text gives eight characters and a
        // zero. The array is cleared first, so the terminator is there at every length.
        const size_t n = mx::CutLength(v, N - 1);
        std::memset(s, 0, N);
        std::memcpy(s, v.data(), n);
    }
};

// The other records, each field at its offset; one function per record kind
// and direction, the offsets side by side.
void EncodeRight(const BkRight& r, unsigned char* p)
{
    PutI32(p, r.lId);
    PutI32(p + 4, r.lAccountId);
    PutI32(p + 8, r.lUserId);
    PutI32(p + 12, r.lAuthId);
    PutI32(p + 16, r.bMaster);
}

BkRight DecodeRight(const unsigned char* p)
{
    // The values are matched to the members by position, so their order must follow the
    // declaration of BkRight.
    return BkRight{GetI32(p), GetI32(p + 4), GetI32(p + 8), GetI32(p + 12), GetI32(p + 16)};
}

// The fields cover bytes 0..91 without a gap, which is why the buffer, reused from one record to
// the next, needs no clearing here. A field added with a gap would carry bytes of the previous
// record into the file.
void EncodeOperator(const BkOperator& u, bool hashed, unsigned char* p)
{
    PutI32(p, u.lUserId);
    PutText(p + 4, u.sUserId, 10);
    PutText(p + 14, u.sUserName, 8);
    // With hashes in the backup the old password field is left all zero; the hashes travel in the
    // block at the end of the file.
    PutText(p + 22, hashed ? std::string_view() : std::string_view(u.sPassWord), 10);
    PutI32(p + 32, u.bUse);
    PutI32(p + 36, u.lDeptId);
    // The file has no flag for a null memo, so the text NULL stands for it; DecodeOperator turns
    // that text back into the flag and an empty string.
    PutText(p + 40, u.bMemoNull ? std::string_view("NULL") : std::string_view(u.sMemo), 52);
}

BkOperator DecodeOperator(const unsigned char* p)
{
    BkOperator u;
    u.lUserId = GetI32(p);
    u.sUserId = GetText(p + 4, 10);
    u.sUserName = GetText(p + 14, 8);
    u.sPassWord = GetText(p + 22, 10);
    u.bUse = GetI32(p + 32);
    u.lDeptId = GetI32(p + 36);
    u.sMemo = GetText(p + 40, 52);
    u.bMemoNull = u.sMemo == "NULL";
    if (u.bMemoNull)
        u.sMemo.clear();
    return u;
}

void EncodeWage(const BkWageSet& w, unsigned char* p)
{
    // Bytes 181..191 are written by none of the fields below, so they must be cleared here, or
    // they would hold whatever the caller's buffer held before.
    std::memset(p, 0, MxBackupFile::kWageSize);
    PutI32(p, w.lAccountId);
    PutI32(p + 4, w.lId);
    PutText(p + 8, w.sName, 56);
    PutF64(p + 64, w.dCreateTime);
    PutF64(p + 72, w.dOperateTime);
    PutI32(p + 80, w.bKoul);
    PutI32(p + 84, w.bKous);
    PutI32(p + 88, w.bBank);
    PutI32(p + 92, w.lAccountLen);
    PutText(p + 96, w.sMoneyType, 44);
    PutI32(p + 140, w.lKouVal);
    PutI32(p + 144, w.lPersonLen);
    PutI32(p + 148, w.lSelectMoney);
    PutI32(p + 152, w.lERPAccId);
    PutI32(p + 156, w.lDeptOrder);
    PutText(p + 160, w.sMaster, 21);
    // 181..191 reserved: the wage set's master password is not stored.
    PutText(p + 192, w.sPath, 264);
}

BkWageSet DecodeWage(const unsigned char* p)
{
    BkWageSet w;
    w.lAccountId = GetI32(p);
    w.lId = GetI32(p + 4);
    w.sName = GetText(p + 8, 56);
    w.dCreateTime = GetF64(p + 64);
    w.dOperateTime = GetF64(p + 72);
    w.bKoul = GetI32(p + 80);
    w.bKous = GetI32(p + 84);
    w.bBank = GetI32(p + 88);
    w.lAccountLen = GetI32(p + 92);
    w.sMoneyType = GetText(p + 96, 44);
    w.lKouVal = GetI32(p + 140);
    w.lPersonLen = GetI32(p + 144);
    w.lSelectMoney = GetI32(p + 148);
    w.lERPAccId = GetI32(p + 152);
    w.lDeptOrder = GetI32(p + 156);
    w.sMaster = GetText(p + 160, 21);
    w.sPath = GetText(p + 192, 264);
    return w;
}

void EncodeHash(const BkHash& h, unsigned char* p)
{
    PutI32(p, h.lUserId);
    PutText(p + 4, h.sHash, 128);
}

BkHash DecodeHash(const unsigned char* p) { return BkHash{GetI32(p), GetText(p + 4, 128)}; }

// ---- streams ---------------------------------------------------------------

struct FileCloser
{
    FILE* f = nullptr;
    ~FileCloser()
    {
        if (f)
            std::fclose(f);
    }
};

// Deflates into a temporary file beside the target, renamed over it by
// Commit; a writer destroyed without Commit removes its temporary file.
class ZFileWriter
{
public:
    ~ZFileWriter()
    {
        if (m_bInit)
            deflateEnd(&m_z);
        if (m_f)
            std::fclose(m_f);
        // Commit empties m_tmp after the rename, so this removes only a file that never became the
        // target.
        if (!m_tmp.empty())
            ::unlink(m_tmp.c_str());
    }

    bool Open(const std::string& target)
    {
        m_target = target;
        // The temporary file lies in the target's directory, hence on the same file system, which
        // rename needs to replace the target in one step. mkstemp writes the chosen name into this
        // string.
        std::string tmpl = target + ".XXXXXX";
        const int fd = ::mkstemp(tmpl.data());
        if (fd < 0)
            return false;
        // The name is kept before the steps that can still fail, so that the destructor removes
        // the file after a failed fdopen or deflateInit.
        m_tmp = tmpl;
        ::fchmod(fd, 0600);
        m_f = ::fdopen(fd, "wb");
        if (!m_f) {
            ::close(fd);
            return false;
        }
        m_bInit = deflateInit(&m_z, 6) == Z_OK;
        return m_bInit;
    }

    bool Write(const void* data, size_t n) { return Pump(data, n, Z_NO_FLUSH); }

    // Ends the stream, brings the data to disk and only then puts the file in place. zcode may be
    // null; it is set only when ending the stream fails, not for a failed flush or rename.
    BkResult Commit(int* zcode)
    {
        if (!Pump(nullptr, 0, Z_FINISH)) {
            if (zcode)
                *zcode = m_nZ;
            return BkResult::TargetError;
        }
        // The sync comes before the rename, so that after a crash the target's name does not refer
        // to data that never reached the disk.
        const bool ok = std::fflush(m_f) == 0 && ::fsync(::fileno(m_f)) == 0;
        std::fclose(m_f);
        // Cleared so that the destructor does not close the file a second time.
        m_f = nullptr;
        if (!ok || std::rename(m_tmp.c_str(), m_target.c_str()) != 0)
            return BkResult::TargetError;
        m_tmp.clear();
        return BkResult::Ok;
    }

private:
    // Feeds one block to deflate and writes out whatever it yields, through as many output buffers
    // as that takes. The compressed bytes may stay inside zlib until a later call, so a successful
    // Write does not mean they are in the file.
    bool Pump(const void* data, size_t n, int flush)
    {
        m_z.next_in = static_cast<Bytef*>(const_cast<void*>(data));
        m_z.avail_in = static_cast<uInt>(n);
        unsigned char out[kStep];
        for (;;) {
            m_z.next_out = out;
            m_z.avail_out = sizeof out;
            m_nZ = deflate(&m_z, flush);
            // Z_BUF_ERROR is not a failure here: when the previous round filled the output buffer
            // exactly, the next may have nothing left to give, and the test below then ends the
            // loop.
            if (m_nZ == Z_STREAM_ERROR)
                return false;
            const size_t have = sizeof out - m_z.avail_out;
            if (have && std::fwrite(out, 1, have, m_f) != have)
                return false;
            // Room left in the output means deflate has taken all the input. When finishing, only
            // Z_STREAM_END counts, since the closing checksum must be out as well.
            if (flush == Z_FINISH ? m_nZ == Z_STREAM_END : m_z.avail_out != 0)
                return true;
        }
    }

    // Zeroed because zlib reads the allocator members during deflateInit, and null ones select its
    // own allocator.
    z_stream m_z{};
    bool m_bInit = false;
    int m_nZ = Z_OK;
    FILE* m_f = nullptr;
    std::string m_target;
    std::string m_tmp;
};

// Inflates a file in steps. Read returns the bytes it could give (fewer
// only at the end of the stream or on an error, told apart by Failed).
class ZFileReader
{
public:
    ~ZFileReader()
    {
        if (m_bInit)
            inflateEnd(&m_z);
        if (m_f)
            std::fclose(m_f);
    }

    bool Open(const std::string& path)
    {
        m_f = std::fopen(path.c_str(), "rb");
        if (!m_f)
            return false;
        m_bInit = inflateInit(&m_z) == Z_OK;
        return m_bInit;
    }

    size_t Read(void* buf, size_t n)
    {
        m_z.next_out = static_cast<Bytef*>(buf);
        m_z.avail_out = static_cast<uInt>(n);
        // An error code stays in m_nZ, so every later Read returns 0 at once and a caller may test
        // Failed after a whole chain of reads. Bytes of the file behind the end of the zlib stream
        // are not looked at.
        while (m_z.avail_out > 0 && !m_bEnd && m_nZ == Z_OK) {
            if (m_z.avail_in == 0) {
                const size_t got = std::fread(m_in, 1, sizeof m_in, m_f);
                // The file has run out before zlib saw the end of its stream, so even a clean end
                // of file is an error here.
                if (got == 0) {
                    m_nZ = std::ferror(m_f) ? Z_ERRNO : Z_BUF_ERROR;  // cut short
                    break;
                }
                m_z.next_in = m_in;
                m_z.avail_in = static_cast<uInt>(got);
            }
            const int rc = inflate(&m_z, Z_NO_FLUSH);
            if (rc == Z_STREAM_END)
                m_bEnd = true;
            else if (rc != Z_OK)
                m_nZ = rc;
        }
        return n - m_z.avail_out;
    }

    // Reads exactly n bytes; false at the end of the content or on an error.
    bool ReadAll(void* buf, size_t n) { return Read(buf, n) == n; }
    bool Failed() const { return m_nZ != Z_OK; }
    int Code() const { return m_nZ; }
    // True once the whole stream has been inflated and nothing is left.
    bool AtEnd()
    {
        unsigned char c;
        // Asking for one more byte makes inflate go on to the end of the stream, where it checks
        // the checksum; reading exactly the content's length need not get that far. A byte that
        // does arrive is consumed, so this belongs at the end of a reader's work.
        return Read(&c, 1) == 0 && !Failed();
    }

private:
    z_stream m_z{};
    bool m_bInit = false;
    bool m_bEnd = false;
    int m_nZ = Z_OK;
    FILE* m_f = nullptr;
    // Between calls m_z.next_in points into this buffer, so a reader must stay where it was
    // constructed.
    unsigned char m_in[kStep];
};

// The result of a read that stopped early: a damaged stream is NotZlib,
// a stream that ends before the content does is Invalid.
BkResult Short(const ZFileReader& z, int* zcode)
{
    // No zlib error means that the content itself is at fault: a count out of range, a wrong mark,
    // bytes left over, or a stream that ended properly but too early. zcode is left alone in that
    // case.
    if (!z.Failed())
        return BkResult::Invalid;
    if (zcode)
        *zcode = z.Code();
    return z.Code() == Z_ERRNO ? BkResult::SourceError : BkResult::NotZlib;
}

// Removes the output file unless the read succeeded.
struct OutputGuard
{
    std::string path;
    bool keep = false;
    ~OutputGuard()
    {
        if (!keep && !path.empty())
            ::unlink(path.c_str());
    }
};

// Copies n bytes of the stream into out; false when the stream ends first.
bool CopyOut(ZFileReader& z, FILE* out, int64_t n, bool& writeFailed)
{
    unsigned char buf[kStep];
    writeFailed = false;
    while (n > 0) {
        // For n = 150000 the steps are 65536, 65536 and 18928 bytes.
        const size_t step = static_cast<size_t>(std::min<int64_t>(n, sizeof buf));
        if (!z.ReadAll(buf, step))
            return false;
        // A null out reads and drops the bytes, which still takes them through zlib's checks.
        if (out && std::fwrite(buf, 1, step, out) != step) {
            writeFailed = true;
            return false;
        }
        n -= static_cast<int64_t>(step);
    }
    return true;
}

// Reads a count text that must lie in 0..limit.
bool ReadCount(ZFileReader& z, int64_t& n, int64_t limit)
{
    unsigned char f[MxBackupFile::kCountSize];
    return z.ReadAll(f, sizeof f) && MxBackupFile::DecodeCount(f, n) && n <= limit;
}

template <class Rec, class Decode>
bool ReadRecords(ZFileReader& z, int size, std::vector<Rec>& out, Decode decode)
{
    int64_t n = 0;
    // The count is not used to reserve memory: a damaged count of two thousand million costs
    // nothing in advance, and the loop stops at the first record the stream cannot supply.
    if (!ReadCount(z, n, INT32_MAX))
        return false;
    out.clear();
    // One buffer serves every record kind, so no record size passed in may exceed kWageSize.
    unsigned char buf[MxBackupFile::kWageSize];
    for (int64_t i = 0; i < n; ++i) {
        if (!z.ReadAll(buf, static_cast<size_t>(size)))
            return false;
        out.push_back(decode(buf));
    }
    return true;
}

bool WriteCount(ZFileWriter& w, int64_t n)
{
    unsigned char f[MxBackupFile::kCountSize];
    MxBackupFile::EncodeCount(n, f);
    return w.Write(f, sizeof f);
}

template <class Rec, class Encode>
bool WriteRecords(ZFileWriter& w, int size, const std::vector<Rec>& recs, Encode encode)
{
    if (!WriteCount(w, static_cast<int64_t>(recs.size())))
        return false;
    // The buffer is neither cleared at the start nor between records, so encode must set each of
    // the size bytes it is asked for.
    unsigned char buf[MxBackupFile::kWageSize];
    for (const Rec& r : recs) {
        encode(r, buf);
        if (!w.Write(buf, static_cast<size_t>(size)))
            return false;
    }
    return true;
}

// Streams the open file into the writer.
BkResult CopyIn(ZFileWriter& w, FILE* in)
{
    unsigned char buf[kStep];
    for (;;) {
        const size_t got = std::fread(buf, 1, sizeof buf, in);
        if (got == 0)
            return std::ferror(in) ? BkResult::SourceError : BkResult::Ok;
        if (!w.Write(buf, got))
            return BkResult::TargetError;
    }
}

bool FileLength(FILE* f, int64_t& n)
{
    struct stat st
    {};
    // Only a regular file has a size that tells how many bytes can be read; pipes, devices and
    // directories are refused. An empty file passes with n = 0.
    if (::fstat(::fileno(f), &st) != 0 || !S_ISREG(st.st_mode))
        return false;
    n = st.st_size;
    return true;
}

}  // namespace

void MxBackupFile::EncodeAccount(const _zAccountMInfo& r, unsigned char* out)
{
    // The gaps between the fields are written to the file as well, so clearing them makes equal
    // records give equal bytes.
    std::memset(out, 0, kAccountSize);
    AccountWriter w{out};
    AccountFields(w, r);
}

void MxBackupFile::DecodeAccount(const unsigned char* in, _zAccountMInfo& r)
{
    // Members that AccountFields does not list come out with their initial values rather than
    // those of an earlier record.
    r = _zAccountMInfo{};
    AccountReader rd{in};
    AccountFields(rd, r);
}

void MxBackupFile::EncodeCount(int64_t n, unsigned char* out)
{
    std::memset(out, 0, kCountSize);
    // The number is stored as decimal text followed by zeros: 42 is the characters 4 and 2, the
    // rest of the field zero.
    std::snprintf(reinterpret_cast<char*>(out), kCountSize, "%lld", static_cast<long long>(n));
}

// Reads digits up to the first other character or the end of the field. A field without digits
// counts as 0, and so does -0; other negative numbers are refused. On false n is not touched.
bool MxBackupFile::DecodeCount(const unsigned char* in, int64_t& n)
{
    int i = 0;
    const bool negative = in[0] == '-';
    if (negative)
        ++i;
    int64_t v = 0;
    for (; i < kCountSize && in[i] >= '0' && in[i] <= '9'; ++i) {
        // Stops while v * 10 + 9 still fits, whatever digit comes next: v may be at most
        // 922337203685477579, so the multiplication never overflows.
        if (v > (INT64_MAX - 9) / 10)
            return false;
        v = v * 10 + (in[i] - '0');
    }
    if (negative && v != 0)
        return false;
    n = v;
    return true;
}

// Writes the account, rights, operators, wage sets, year, inner length, inner backup and, if
// present, the hash block. Nothing but the order tells these parts apart, so ReadMx must read them
// in the same one.
BkResult MxBackupFile::WriteMx(const std::string& path, const MxBackupData& d, const std::string& innerPath, int* zcode)
{
    // The inner backup is opened and measured before the writer exists, so a missing source
    // creates no temporary file.
    FileCloser in{std::fopen(innerPath.c_str(), "rb")};
    int64_t length = 0;
    if (!in.f || !FileLength(in.f, length))
        return BkResult::SourceError;
    ZFileWriter w;
    if (!w.Open(path))
        return BkResult::TargetError;
    unsigned char account[kAccountSize];
    EncodeAccount(d.account, account);
    const bool hashed = d.hasHashes;
    const bool ok = w.Write(account, sizeof account) &&
                    WriteRecords(w, kRightSize, d.rights, EncodeRight) &&
                    WriteRecords(w, kOperatorSize, d.operators, [hashed](const BkOperator& u, unsigned char* p) { EncodeOperator(u, hashed, p); }) &&
                    WriteRecords(w, kWageSize, d.wageSets, EncodeWage) &&
                    WriteCount(w, d.year) && WriteCount(w, length);
    if (!ok)
        return BkResult::TargetError;
    if (const BkResult rc = CopyIn(w, in.f); rc != BkResult::Ok)
        return rc;
    // The length stands in the stream ahead of the bytes it describes and cannot be corrected
    // afterwards, so a file that grew or shrank during the copy makes the whole backup fail.
    int64_t copied = 0;
    if (!FileLength(in.f, copied) || copied != length)
        return BkResult::SourceError;  // the inner backup changed under us
    if (hashed && !(w.Write(kHashMark, sizeof kHashMark) && WriteRecords(w, kHashSize, d.hashes, EncodeHash)))
        return BkResult::TargetError;
    return w.Commit(zcode);
}

// Reads the parts in WriteMx's order. With an empty innerOut the inner backup is read through and
// dropped, so the file is checked in full without being unpacked. After a failure d may hold the
// parts read so far.
BkResult MxBackupFile::ReadMx(const std::string& path, MxBackupData& d, const std::string& innerOut, int* zcode)
{
    ZFileReader z;
    if (!z.Open(path))
        return BkResult::SourceError;
    // Set up only after the source has opened: a source that cannot be opened leaves an existing
    // innerOut alone, while any later failure removes it.
    OutputGuard guard{innerOut};
    d = MxBackupData{};
    unsigned char account[kAccountSize];
    int64_t year = 0;
    const bool ok = z.ReadAll(account, sizeof account) &&
                    ReadRecords(z, kRightSize, d.rights, DecodeRight) &&
                    ReadRecords(z, kOperatorSize, d.operators, DecodeOperator) &&
                    ReadRecords(z, kWageSize, d.wageSets, DecodeWage) &&
                    ReadCount(z, year, 9999) && ReadCount(z, d.innerLength, INT64_MAX);
    if (!ok)
        return Short(z, zcode);
    DecodeAccount(account, d.account);
    d.year = static_cast<int32_t>(year);
    FileCloser out;
    if (!innerOut.empty()) {
        const int fd = ::open(innerOut.c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0600);
        out.f = fd >= 0 ? ::fdopen(fd, "wb") : nullptr;
        if (!out.f) {
            if (fd >= 0)
                ::close(fd);
            return BkResult::TargetError;
        }
    }
    bool writeFailed = false;
    if (!CopyOut(z, out.f, d.innerLength, writeFailed))
        return writeFailed ? BkResult::TargetError : Short(z, zcode);
    // What follows is nothing (an older file) or the hash block, whole.
    char mark[sizeof kHashMark];
    // Read rather than ReadAll, because 0 bytes is a valid answer here and must be told apart from
    // 1 to 7, which are a broken mark.
    const size_t got = z.Read(mark, sizeof mark);
    if (z.Failed())
        return Short(z, zcode);
    if (got == 0) {
        d.hasHashes = false;
    } else {
        if (got != sizeof mark || std::memcmp(mark, kHashMark, sizeof mark) != 0 ||
            !ReadRecords(z, kHashSize, d.hashes, DecodeHash))
            return Short(z, zcode);
        d.hasHashes = true;
    }
    // The inner file has been written by now, but a bad checksum or surplus content shows only
    // here; the guard then removes that file.
    if (!z.AtEnd())
        return Short(z, zcode);
    if (out.f) {
        // Write errors can stay hidden in the buffer until the flush, so the result is known only
        // after this, and the guard may keep the file only then.
        const bool flushed = std::fflush(out.f) == 0 && ::fsync(::fileno(out.f)) == 0;
        std::fclose(out.f);
        out.f = nullptr;
        if (!flushed)
            return BkResult::TargetError;
    }
    guard.keep = true;
    return BkResult::Ok;
}

BkResult MxBackupFile::WriteZt(const std::string& path, const std::string& name, const std::string& dataPath, int* zcode)
{
    FileCloser in{std::fopen(dataPath.c_str(), "rb")};
    int64_t length = 0;
    // The header holds the length as a signed 32-bit number, so a file of 2147483648 bytes or more
    // cannot be described and is refused before anything is written.
    if (!in.f || !FileLength(in.f, length) || length > INT32_MAX)
        return BkResult::SourceError;
    ZFileWriter w;
    if (!w.Open(path))
        return BkResult::TargetError;
    unsigned char head[kZtNameSize + 4];
    PutText(head, name, kZtNameSize - 1);
    PutI32(head + kZtNameSize, static_cast<int32_t>(length));
    if (!w.Write(head, sizeof head))
        return BkResult::TargetError;
    if (const BkResult rc = CopyIn(w, in.f); rc != BkResult::Ok)
        return rc;
    return w.Commit(zcode);
}

BkResult MxBackupFile::ReadZt(const std::string& path, const std::string& dbOut, int* zcode)
{
    ZFileReader z;
    if (!z.Open(path))
        return BkResult::SourceError;
    OutputGuard guard{dbOut};
    unsigned char head[kZtNameSize + 4];
    if (!z.ReadAll(head, sizeof head))
        return Short(z, zcode);
    const auto* name = reinterpret_cast<const char*>(head);
    // CompareNoCase gets a plain pointer without the width, so a zero must be found inside the
    // field first.
    if (std::memchr(name, 0, kZtNameSize) == nullptr)
        return BkResult::Invalid;
    if (mx::CompareNoCase(name, kZtName) != 0)
        return BkResult::NotAccountSet;
    const int32_t length = GetI32(head + kZtNameSize);
    // The length is signed in the file; a negative one would make CopyOut copy nothing and report
    // success.
    if (length < 0)
        return BkResult::Invalid;
    const int fd = ::open(dbOut.c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0600);
    FileCloser out{fd >= 0 ? ::fdopen(fd, "wb") : nullptr};
    if (!out.f) {
        if (fd >= 0)
            ::close(fd);
        return BkResult::TargetError;
    }
    bool writeFailed = false;
    if (!CopyOut(z, out.f, length, writeFailed))
        return writeFailed ? BkResult::TargetError : Short(z, zcode);
    // Further entries carry no meaning for an account-set backup, but the
    // stream must still be whole.
    if (!CopyOut(z, nullptr, INT64_MAX, writeFailed) && z.Failed())
        return Short(z, zcode);
    // Closing the file in the destructor would lose an error in the last buffered bytes, so they
    // are flushed while a failure can still be returned.
    if (std::fflush(out.f) != 0)
        return BkResult::TargetError;
    guard.keep = true;
    return BkResult::Ok;
}

InnerEngine MxBackupFile::InnerEngineOf(const std::string& innerPath)
{
    FileCloser f{std::fopen(innerPath.c_str(), "rb")};
    if (!f.f)
        return InnerEngine::Unknown;
    // The sixteen bytes are the longer of the two signatures, the SQLite one, whose last byte is a
    // zero. A shorter file can still match the five letters that open a pg_dump custom archive.
    char head[16] = {};
    const size_t n = std::fread(head, 1, sizeof head, f.f);
    if (n == 16 && std::memcmp(head, "SQLite format 3\0", 16) == 0)
        return InnerEngine::Sqlite;
    if (n >= 5 && std::memcmp(head, "PGDMP", 5) == 0)
        return InnerEngine::Postgres;
    return InnerEngine::Unknown;
}

}  // namespace mxbk

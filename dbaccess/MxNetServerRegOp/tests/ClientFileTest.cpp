// The client connection file: what the writer puts down the reader gives
// back, the file is 0600 from its first byte, and hostile files (framing,
// truncation, not zlib, oversized, a separator inside a field) are refused
// with their own codes and leave nothing behind.
#include <gtest/gtest.h>
#include <sys/stat.h>
#include <zlib.h>

#include <cstdlib>
#include <fstream>
#include <string>

#include "MxNetServerRegOp.h"

namespace {

// MX_TEST_TMP chooses the folder for the test files; without it they go to /tmp.
std::string Folder()
{
    const char* t = std::getenv("MX_TEST_TMP");
    return t ? t : "/tmp";
}

// Deflates text with zlib itself, sharing no code with the writer.
std::string Deflate(const std::string& text)
{
    // n goes in as the worst-case capacity and comes back as the size used, so the buffer is cut
    // to it afterwards.
    uLongf n = compressBound(text.size());
    std::string out(n, '\0');
    EXPECT_EQ(Z_OK, compress(reinterpret_cast<Bytef*>(out.data()), &n, reinterpret_cast<const Bytef*>(text.data()),
                             text.size()));
    out.resize(n);
    return out;
}

void Put(const std::string& path, const std::string& bytes)
{
    // The temporary stream is closed at the end of this statement, so the bytes are in the file
    // before a reader opens it.
    std::ofstream(path, std::ios::binary | std::ios::trunc) << bytes;
}

TEST(ClientFile, RoundTripWrittenPrivate)
{
    const std::string path = Folder() + "/MxErpSvr.lok";
    MxClientFile in;
    in.address = "10.0.0.5:8480";
    in.user = "corvenda";
    in.accessKey = "0f1ea523e31d01c0254141b42fe3715125d047544f0ceb58c39d1500dff5a33a";
    ::umask(0);  // the mode must not come from the umask
    // With the umask at 0 no permission bit is masked off, so a file created with a wider mode
    // would show it in the check below.
    ASSERT_EQ(0, WriteClientFile(path.c_str(), in));
    struct stat st
    {};
    ASSERT_EQ(0, ::stat(path.c_str(), &st));
    EXPECT_EQ(0600u, st.st_mode & 0777);
    MxClientFile out;
    ASSERT_EQ(0, ReadClientFile(path.c_str(), out));
    EXPECT_STREQ(in.address.GetString(), out.address.GetString());
    EXPECT_STREQ(in.user.GetString(), out.user.GetString());
    EXPECT_STREQ(in.accessKey.GetString(), out.accessKey.GetString());

    // The bytes are the framed text, deflated: what older readers expect.
    std::ifstream f(path, std::ios::binary);
    const std::string raw((std::istreambuf_iterator<char>(f)), std::istreambuf_iterator<char>());
    // The capacity matches the 4 KB the reader accepts after inflating; uncompress replaces it
    // with the real length.
    uLongf n = 4096;
    std::string text(n, '\0');
    ASSERT_EQ(Z_OK, uncompress(reinterpret_cast<Bytef*>(text.data()), &n, reinterpret_cast<const Bytef*>(raw.data()),
                               raw.size()));
    text.resize(n);
    EXPECT_EQ(text, "≮10.0.0.5:8480—corvenda—" + std::string(in.accessKey.GetString()) + "≯");
}

TEST(ClientFile, WriterRefusesFieldsThatCannotTravel)
{
    const std::string path = Folder() + "/refused.lok";
    // One key for each reason to refuse: the field separator, the closing mark, a control byte and
    // text that is not ASCII.
    for (const char* key : {"a—b", "a≯", "line\nbreak", "汉字"}) {
        MxClientFile in;
        in.address = "host";
        in.user = "u";
        in.accessKey = key;
        EXPECT_EQ(-2, WriteClientFile(path.c_str(), in)) << key;
        struct stat st
        {};
        // stat has to fail, so the folder must not hold a refused.lok from elsewhere when the test
        // starts.
        EXPECT_NE(0, ::stat(path.c_str(), &st)) << "nothing written for " << key;
    }
}

TEST(ClientFile, HostileFilesRefused)
{
    const std::string good = Deflate("≮host—corvenda—key≯");
    // Code -4 is for streams that inflate but are framed wrongly, -3 for bytes that are no
    // complete zlib stream, -2 for size. The 8192 letters deflate to a small file, so only the
    // inflated limit of 4096 bytes can refuse them. The 70000 bytes exceed 65536 and are no zlib
    // stream either, yet the expected code is -2: the file size decides first.
    struct Case
    {
        const char* what;
        std::string bytes;
        int code;
    } cases[] = {
        {"no opening mark", Deflate("host—corvenda—key≯"), -4},
        {"no closing mark", Deflate("≮host—corvenda—key"), -4},
        {"two fields", Deflate("≮host—key≯"), -4},
        {"a separator inside the key", Deflate("≮host—corvenda—k—ey≯"), -4},
        {"empty address", Deflate("≮—corvenda—key≯"), -4},
        {"control byte in a field", Deflate("≮ho\x01st—corvenda—key≯"), -4},
        {"truncated", good.substr(0, good.size() - 3), -3},
        {"not zlib", "≮host—corvenda—key≯", -3},
        {"empty", "", -3},
        {"inflates past 4 KB", Deflate("≮" + std::string(8192, 'a') + "—u—k≯"), -2},
        {"over 64 KB on disk", std::string(70000, 'x'), -2},
    };
    const std::string path = Folder() + "/hostile.lok";
    for (const Case& c : cases) {
        Put(path, c.bytes);
        MxClientFile out;
        // Filled beforehand, so that the check below shows a refused file clears old contents
        // rather than leaving them.
        out.address = "left over";
        EXPECT_EQ(c.code, ReadClientFile(path.c_str(), out)) << c.what;
        EXPECT_TRUE(out.address.IsEmpty() && out.accessKey.IsEmpty()) << c.what;
    }
    MxClientFile out;
    EXPECT_EQ(-1, ReadClientFile((Folder() + "/missing.lok").c_str(), out));
    // The untouched original must still be read from the same path; this shows that the cases
    // above fail for their defects and not for the way the test builds its files.
    Put(path, good);
    ASSERT_EQ(0, ReadClientFile(path.c_str(), out));
    EXPECT_STREQ("key", out.accessKey.GetString());
}

}  // namespace

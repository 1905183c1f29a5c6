// Writes the fuzzer's seed corpus: one file per kind of request the client
// sends (plain and compressed), so that fuzzing starts from valid streams.
#include <cstdio>
#include <string>

#include "PackNative.h"

namespace {

void Save(const std::string& dir, const std::string& name, const BYTE* p, size_t n)
{
    if (FILE* f = std::fopen((dir + "/" + name).c_str(), "wb")) {
        std::fwrite(p, 1, n, f);
        std::fclose(f);
    }
}

// Writes the start of a request: name, return kind, argument count and the handle as the first
// argument. argc includes that handle, so the caller must append argc - 1 more items; "query"
// passes 3 and adds two.
void Head(PackStream& s, const char* name, DWORD rk, int argc)
{
    s.AppendText(name);
    s.AppendInt(rk);
    s.AppendInt(static_cast<DWORD>(argc));
    PackWriteValue(s, PIT_OUT | PIT_INTREF, 0x12345678);
}

}  // namespace

int main(int argc, char** argv)
{
    if (argc < 2)
        return 2;
    const std::string dir = argv[1];
    const char* texts[3] = {"a", nullptr, "表"};
    const char* cells[4] = {"1", "", nullptr, "x"};
    const int ints[2] = {7, -1};
    tagVARIANT v[2] = {};
    v[0].vt = VT_I4;
    v[0].lVal = 5;
    v[1].vt = VT_BYREF | VT_I1;
    v[1].pcVal = const_cast<char*>("text");
    // The last entry is a null pointer, a cell with no variant at all. "addnew" and "reply" pass
    // three entries and so cover it; "edit" passes two and stops before it.
    const tagVARIANT* vp[3] = {&v[0], &v[1], nullptr};

    struct Seed
    {
        const char* name;
        // A plain function pointer, so the lambdas below can't capture anything. The sample data
        // of main reaches them through the parameters instead.
        void (*build)(PackStream&, const char* const*, const char* const*, const int*, const tagVARIANT* const*);
    };
    const Seed seeds[] = {
        {"query", [](PackStream& s, const char* const*, const char* const*, const int*, const tagVARIANT* const*) {
             Head(s, "DBEGetDataB", PRK_INT, 3);
             PackWriteString(s, "SELECT 1");
             PackWritePlaceholder(s, PIT_OUT | PIT_STRING_TABLE);
             // Marker 1 opens a follow-up record: a name, a return kind, a count and that many
             // integers. Here the count is 2 and the integers are 0 and 2.
             s.AppendByte(1);
             s.AppendText("DBEReleaseBufferB");
             s.AppendInt(PRK_NONE);
             s.AppendInt(2);
             s.AppendInt(0);
             s.AppendInt(2);
         }},
        {"addnew", [](PackStream& s, const char* const*, const char* const*, const int*, const tagVARIANT* const* vp) {
             Head(s, "DBEAddNew", PRK_INT, 3);
             PackWriteString(s, "Code");
             PackWriteVariantArray(s, 3, vp);
         }},
        {"edit", [](PackStream& s, const char* const* t, const char* const*, const int*, const tagVARIANT* const* vp) {
             Head(s, "DBEEdit", PRK_INT, 5);
             PackWriteString(s, "Code");
             PackWriteString(s, "lId = 1");
             PackWriteVariantArray(s, 2, vp);
             PackWriteStringArray(s, 3, t);
         }},
        {"reply", [](PackStream& s, const char* const*, const char* const* c, const int* n, const tagVARIANT* const* vp) {
             PackWriteValue(s, PIT_INT, 0);
             PackWriteValue(s, PIT_INTREF, 9);
             PackWriteStringTable(s, 2, 2, c);
             PackWriteVariantTable(s, 3, 1, vp);
             PackWriteIntArray(s, 2, n);
             const int bin[1] = {1};
             // A binary cell is a 4-byte little-endian length followed by its bytes: 3, then 'a',
             // 0, 'b'. The eighth byte lies outside the cell. bin names column 1 as binary, which
             // is where rec stands in mixed.
             static const char rec[8] = {3, 0, 0, 0, 'a', 0, 'b', 0};
             const char* mixed[2] = {c[0], rec};
             PackWriteMixedTable(s, 2, 1, 1, bin, mixed);
         }},
    };
    for (const Seed& seed : seeds) {
        PackStream s;
        seed.build(s, texts, cells, ints, vp);
        // Any marker other than 1 ends the follow-up records, so this zero closes the stream, also
        // for seeds that have none.
        s.AppendByte(0);
        Save(dir, std::string(seed.name) + ".plain", s.Data(), s.Length());
        if (s.Compress())
            Save(dir, std::string(seed.name) + ".z", s.CompressedData(), static_cast<size_t>(s.CompressedLength()));
    }
    return 0;
}

// Guards the dispatcher against answering bytes that form no call record:
// zeros or stray bytes after a request's closing byte must add no reply item,
// while a whole second call after it is still answered.
#include "PackStream.h"

#include <cstdlib>
#include <dlfcn.h>
#include <gtest/gtest.h>
#include <string>
#include <vector>

namespace {

// Loads the library at run time. If it or a symbol is missing the pointers stay null, so a test
// must check them before calling. The library is never closed, which keeps both pointers valid.
struct Relay
{
    int (*callFunc)(PackStream*, const BYTE*, int) = nullptr;
    void (*clear)(PackStream*) = nullptr;
    Relay()
    {
        const char* bin = std::getenv("MX_BIN_DIR");
        void* lib = dlopen((std::string(bin ? bin : ".") + "/libSqlRelay.so").c_str(), RTLD_NOW);
        if (lib) {
            callFunc = reinterpret_cast<decltype(callFunc)>(dlsym(lib, "CallFunc"));
            clear = reinterpret_cast<decltype(clear)>(dlsym(lib, "ClearPackStream"));
        }
    }
};

// Appends one call record: name, result kind, argument count 1, the argument, closing byte 0. The
// handle goes in as an out argument, so an answered call gives two reply items: its result, then
// the handle.
void Call(PackStream& s, const char* name, int handle)
{
    s.AppendText(name);
    s.AppendInt(PRK_INT);
    s.AppendInt(1);
    PackWriteValue(s, PIT_OUT | PIT_INTREF, static_cast<DWORD>(handle));
    s.AppendByte(0);
}

// The reply items of one request; -1 when there is no reply.
int ReplyItems(Relay& relay, const PackStream& request, int* firstValue = nullptr)
{
    // Compress works on the stream itself, so a copy leaves the caller's const request unchanged.
    PackStream req;
    req.Append(request.Data(), request.Length());
    if (!req.Compress())
        return -1;
    PackStream out;
    relay.callFunc(&out, req.CompressedData(), req.CompressedLength());
    PackReader r;
    const bool filled = out.CompressedLength() > 0 && r.Fill(out.CompressedData(), out.CompressedLength());
    int items = 0;
    const BYTE* item = nullptr;
    while (filled && r.ReadItem(item)) {
        if (items == 0 && firstValue)
            *firstValue = static_cast<int>(PackItemValue(item));
        ++items;
    }
    // A reply with unreadable bytes after its last item counts as none, not as a shorter one.
    const bool whole = r.AtEnd();
    relay.clear(&out);
    return filled && whole ? items : -1;
}

TEST(RelayTrailingBytes, BytesAfterTheClosingByteThatFormNoCallAreIgnored)
{
    Relay relay;
    ASSERT_NE(relay.callFunc, nullptr) << dlerror();
    PackStream create;
    Call(create, "DBECreateDB", 0);
    int handle = 0;
    ASSERT_EQ(ReplyItems(relay, create, &handle), 2);
    ASSERT_NE(handle, 0);
    ASSERT_NE(handle, 1);

    struct Case
    {
        const char* what;
        std::vector<BYTE> tail;
        // Two per answered call, so 4 means the tail ran as well.
        int items;
    };
    PackStream second;
    Call(second, "DBEGetErrorCode", handle);
    // In the cut-short name, the length 9 promises nine characters but only two follow.
    const std::vector<Case> cases = {
        {"nothing", {}, 2},
        {"17 zero bytes", std::vector<BYTE>(17, 0), 2},
        {"4 zero bytes", std::vector<BYTE>(4, 0), 2},
        {"12 zero bytes", std::vector<BYTE>(12, 0), 2},
        {"stray bytes", {1, 2, 3}, 2},
        {"a name cut short", {9, 0, 0, 0, 'D', 'B'}, 2},
        {"a whole second call", std::vector<BYTE>(second.Data(), second.Data() + second.Length()), 4},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        PackStream req;
        Call(req, "DBEGetErrorCode", handle);
        // Added before ReplyItems compresses, so the tail lies inside the inflated request, right
        // behind the closing byte.
        req.Append(c.tail.data(), c.tail.size());
        EXPECT_EQ(ReplyItems(relay, req), c.items);
    }
    // Reached even when a case above fails, so the session is still ended.
    PackStream end;
    Call(end, "DBEDestoryDB", handle);
    EXPECT_EQ(ReplyItems(relay, end), 2);
}

}  // namespace

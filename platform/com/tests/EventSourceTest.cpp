// Guards against events that miss a sink, reach an unadvised one, lose a
// sink's answer through a by-reference argument, or break when a sink
// unadvises during delivery.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "MxDispatch.h"
#include "OleVariant.h"

namespace {

// Callback sinks are connected to an event source, events are fired, and the tests check delivery
// order, combined result codes and the sink count. In each test the source is declared before
// Sinks, so the destructor of Sinks gives up the test's own references while the source still
// exists. Handlers write into locals captured by reference, so those locals must outlive the last
// FireEvent.
constexpr DISPID EVT_BEFOREEDIT = 1;
constexpr DISPID EVT_CHANGED = 2;

// Owns one reference to each sink and releases it even when an ASSERT leaves the test early. A
// sink that is still advised lives on through the source's reference.
struct Sinks
{
    mx::CEventSink* a = mx::CEventSink::Create();
    mx::CEventSink* b = mx::CEventSink::Create();
    ~Sinks()
    {
        a->Release();
        b->Release();
    }
};

}  // namespace

TEST(EventSource, DeliversToAdvisedSinksInOrder)
{
    mx::CEventSource source;
    Sinks s;
    std::vector<std::string> log;
    s.a->On(EVT_CHANGED, [&](VARIANT* args, UINT n) {
        EXPECT_EQ(n, 2u);
        log.push_back("a:" + std::to_string(args[0].lVal) + ":" + args[1].bstrVal);
        return S_OK;
    });
    s.b->On(EVT_CHANGED, [&](VARIANT* args, UINT) {
        log.push_back("b:" + std::to_string(args[0].lVal));
        return S_OK;
    });
    DWORD ca = 0, cb = 0;
    ASSERT_EQ(source.Advise(s.a, &ca), S_OK);
    ASSERT_EQ(source.Advise(s.b, &cb), S_OK);
    EXPECT_NE(ca, 0u);
    EXPECT_NE(ca, cb);
    EXPECT_EQ(s.a->AddRef(), 3u);  // ours, the source's, this call's
    // Gives back the reference taken by the count check above; otherwise the sink would never
    // reach zero.
    s.a->Release();

    COleVariant args[2] = {COleVariant(LONG(7)), COleVariant("借方")};
    ASSERT_EQ(source.FireEvent(EVT_CHANGED, args, 2), S_OK);
    EXPECT_EQ(log, (std::vector<std::string>{"a:7:借方", "b:7"}));

    ASSERT_EQ(source.Unadvise(ca), S_OK);
    EXPECT_EQ(source.Unadvise(ca), CONNECT_E_NOCONNECTION);
    EXPECT_EQ(source.Unadvise(12345), CONNECT_E_NOCONNECTION);
    log.clear();
    ASSERT_EQ(source.FireEvent(EVT_CHANGED, args, 2), S_OK);
    EXPECT_EQ(log, (std::vector<std::string>{"b:7"}));
    EXPECT_EQ(source.GetSinkCount(), 1u);
}

TEST(EventSource, SinkAnswersThroughReference)
{
    mx::CEventSource source;
    Sinks s;
    s.a->On(EVT_BEFOREEDIT, [](VARIANT* args, UINT n) {
        if (n != 3 || args[2].vt != (VT_BYREF | VT_BOOL))
            return E_INVALIDARG;
        if (args[0].lVal == 0)  // row 0 may not be edited
            *args[2].pboolVal = VARIANT_TRUE;
        return S_OK;
    });
    DWORD cookie;
    ASSERT_EQ(source.Advise(s.a, &cookie), S_OK);
    for (LONG row : {0, 1}) {
        // Reset on each pass, so the TRUE written for row 0 cannot be mistaken for an answer to
        // row 1.
        VARIANT_BOOL cancel = VARIANT_FALSE;
        VARIANT args[3];
        for (VARIANT& v : args)
            VariantInit(&v);
        args[0].vt = VT_I4;
        args[0].lVal = row;
        args[1].vt = VT_I4;
        args[1].lVal = 3;
        args[2].vt = VT_BYREF | VT_BOOL;
        args[2].pboolVal = &cancel;
        ASSERT_EQ(source.FireEvent(EVT_BEFOREEDIT, args, 3), S_OK);
        EXPECT_EQ(cancel, row == 0 ? VARIANT_TRUE : VARIANT_FALSE) << row;
    }
}

TEST(EventSource, UnknownEventsAndFailuresAndUnadviseDuringDelivery)
{
    mx::CEventSource source;
    Sinks s;
    DWORD ca = 0, cb = 0;
    int bCalls = 0;
    // a knows no events at all; b fails and then unadvises itself.
    s.b->On(EVT_CHANGED, [&](VARIANT*, UINT) {
        ++bCalls;
        // cb is captured by reference because Advise fills it only after this handler is
        // registered; a copy would still hold 0.
        source.Unadvise(cb);
        return E_FAIL;
    });
    ASSERT_EQ(source.Advise(s.a, &ca), S_OK);
    ASSERT_EQ(source.Advise(s.b, &cb), S_OK);
    // A sink without a handler does not count as a failure, but b's E_FAIL is returned although b
    // has just removed itself. The second event reaches only a, so it gives S_OK and bCalls stays
    // 1.
    EXPECT_EQ(source.FireEvent(EVT_CHANGED), E_FAIL);
    EXPECT_EQ(bCalls, 1);
    EXPECT_EQ(source.FireEvent(EVT_CHANGED), S_OK);
    EXPECT_EQ(bCalls, 1);
    EXPECT_EQ(source.Advise(nullptr, &ca), E_POINTER);
    source.UnadviseAll();
    EXPECT_EQ(source.GetSinkCount(), 0u);
}

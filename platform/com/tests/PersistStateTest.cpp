// Guards a component's state as bytes: a component without a state that
// reports success, a failed save that leaves half a state behind, and null
// data that reaches the component.
#include <gtest/gtest.h>

#include "MxDispatch.h"
#include "MxPersistState.h"

namespace {

// A component whose state is its text; a state with a 0 byte does not read.
class CStateful : public mx::CDispatchObject, public mx::IMxPersistState
{
public:
    // The bytes that a save appends and a successful load replaces.
    std::vector<BYTE> state{'a', 'b', 'c'};
    // Makes SaveState fail after it has already written its bytes, the worst case for the caller's
    // buffer.
    bool failSave = false;
    bool dirty = true;

    // These three forward to CDispatchObject, so both bases share one identity and one reference
    // count whichever interface pointer the caller holds.
    HRESULT QueryInterface(REFIID riid, void** ppv) override { return mx::CDispatchObject::QueryInterface(riid, ppv); }
    ULONG AddRef() override { return mx::CDispatchObject::AddRef(); }
    ULONG Release() override { return mx::CDispatchObject::Release(); }
    const mx::DispTable* GetDispTable() const override
    {
        static const mx::DispTable t{nullptr, 0, nullptr};
        return &t;
    }
    HRESULT SaveState(std::vector<BYTE>& out, BOOL fClearDirty) override
    {
        // Appends instead of assigning, and does so before the failure check. Old bytes in the
        // buffer would therefore show up in the result, and a failed save leaves bytes for
        // SaveComponentState to remove.
        out.insert(out.end(), state.begin(), state.end());
        if (failSave)
            return E_FAIL;
        if (fClearDirty)
            dirty = false;
        return S_OK;
    }
    HRESULT LoadState(const BYTE* p, std::size_t n) override
    {
        // Works on a copy and assigns state only after every byte has passed, so a refused load
        // keeps the old state: after {'x', 'y'}, loading {'x', 0} returns E_INVALIDARG and changes
        // nothing.
        std::vector<BYTE> s(p, p + n);
        for (BYTE b : s)
            if (b == 0)
                return E_INVALIDARG;
        state = s;
        return S_OK;
    }

protected:
    HRESULT QueryOtherInterface(REFIID riid, void** ppv) override
    {
        if (riid == mx::IID_IMxPersistState) {
            *ppv = static_cast<mx::IMxPersistState*>(this);
            // The pointer handed out carries its own reference, which the receiver must release.
            AddRef();
            return S_OK;
        }
        return mx::CDispatchObject::QueryOtherInterface(riid, ppv);
    }
};

class CStateless : public mx::CDispatchObject
{
public:
    const mx::DispTable* GetDispTable() const override
    {
        static const mx::DispTable t{nullptr, 0, nullptr};
        return &t;
    }
};

TEST(PersistState, SavesAndLoadsThroughTheComponent)
{
    auto* c = new CStateful;
    // The 9 must be gone afterwards, which shows that the buffer is replaced and not extended.
    std::vector<BYTE> out{9};
    ASSERT_EQ(mx::SaveComponentState(static_cast<mx::CDispatchObject*>(c), out), S_OK);
    EXPECT_EQ(out, (std::vector<BYTE>{'a', 'b', 'c'}));
    EXPECT_FALSE(c->dirty);

    const BYTE good[] = {'x', 'y'};
    const BYTE bad[] = {'x', 0};
    EXPECT_EQ(mx::LoadComponentState(static_cast<mx::CDispatchObject*>(c), good, sizeof good), S_OK);
    EXPECT_EQ(mx::LoadComponentState(static_cast<mx::CDispatchObject*>(c), bad, sizeof bad), E_INVALIDARG);
    EXPECT_EQ(c->state, (std::vector<BYTE>{'x', 'y'}));
    // A null pointer with length 3 has to be stopped before LoadState, which would build its copy
    // by reading from that pointer.
    EXPECT_EQ(mx::LoadComponentState(static_cast<mx::CDispatchObject*>(c), nullptr, 3), E_POINTER);

    c->failSave = true;
    EXPECT_EQ(mx::SaveComponentState(static_cast<mx::CDispatchObject*>(c), out), E_FAIL);
    EXPECT_TRUE(out.empty());
    c->Release();
}

TEST(PersistState, AComponentWithoutAStateHasNone)
{
    auto* c = new CStateless;
    // Starts filled to show that the buffer is emptied even when there is no state interface to
    // call.
    std::vector<BYTE> out{1, 2};
    EXPECT_EQ(mx::SaveComponentState(c, out), E_NOINTERFACE);
    EXPECT_TRUE(out.empty());
    EXPECT_EQ(mx::LoadComponentState(c, nullptr, 0), E_NOINTERFACE);
    EXPECT_EQ(mx::SaveComponentState(nullptr, out), E_POINTER);
    c->Release();
}

}  // namespace

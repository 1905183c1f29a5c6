// Guards the control cell: a stored form that makes a component off the
// allow-list, a state lost when the component is missing or written as the
// size of a block instead of its bytes, a state count past the end taken,
// and a run-mode window that ignores scrolling.
#include <gtest/gtest.h>

#include "ControlAllowList.h"
#include "ControlCell.h"
#include "FormTestSupport.h"
#include "KindTestSupport.h"
#include "MxPersistState.h"
#include "OleControl.h"

namespace {

// Both pairs are registered with the same factory, so a component that is not created was held
// back by the allow-list and not by a failed lookup.
constexpr const char* kAllowedClsid = "{6E2A9C31-4B7D-4E08-9F15-3A2C8D7E1B40}";
constexpr const char* kAllowedProgId = "PlaneEditor.LEdit.1";
constexpr const char* kOffListClsid = "{6E2A9C31-4B7D-4E08-9F15-3A2C8D7E1B41}";
constexpr const char* kOffListProgId = "Mx.Stranger.1";

// Counts the calls of Create, which lets a test prove that nothing was made even when no pointer
// is left to look at.
int g_created = 0;

// A component with a window and a state: its text.
class CStateControl : public COleControl, public mx::IMxPersistState
{
public:
    static IDispatch* Create()
    {
        ++g_created;
        return static_cast<COleControl*>(new CStateControl);
    }
    // Starts with bytes that no test loads, so a state that was not delivered shows up in the
    // comparison.
    std::vector<BYTE> state{'s', 't'};
    // Both bases declare the three IUnknown methods. These overrides send them all to COleControl,
    // so a reference taken through either interface counts on the same object.
    HRESULT QueryInterface(REFIID riid, void** ppv) override { return COleControl::QueryInterface(riid, ppv); }
    ULONG AddRef() override { return COleControl::AddRef(); }
    ULONG Release() override { return COleControl::Release(); }
    const mx::DispTable* GetDispTable() const override { return COleControl::StockDispTable(); }
    HRESULT SaveState(std::vector<BYTE>& out, BOOL) override
    {
        // Appends, so bytes the caller has already put into the buffer stay in front.
        out.insert(out.end(), state.begin(), state.end());
        return S_OK;
    }
    HRESULT LoadState(const BYTE* p, std::size_t n) override
    {
        state.assign(p, p + n);
        return S_OK;
    }

protected:
    HRESULT QueryOtherInterface(REFIID riid, void** ppv) override
    {
        // The base class does not know the state interface, so it is answered here. The reference
        // is added before returning, as COM requires for a pointer handed out; other identifiers
        // go on to the base.
        if (riid == mx::IID_IMxPersistState) {
            *ppv = static_cast<mx::IMxPersistState*>(this);
            AddRef();
            return S_OK;
        }
        return COleControl::QueryOtherInterface(riid, ppv);
    }
};

class ControlCellTest : public CUiTest
{
protected:
    void SetUp() override
    {
        CUiTest::SetUp();
        static bool registered = COleControl::RegisterControl(kAllowedClsid, kAllowedProgId, &CStateControl::Create) &&
                                 COleControl::RegisterControl(kOffListClsid, kOffListProgId, &CStateControl::Create);
        ASSERT_TRUE(registered);
        // Registration outlives a single test, but the count must start from zero for each.
        g_created = 0;
    }
    // Returns the component inside the cell, or null when there is none or it has no state
    // interface. The reference from QueryInterface is given back at once, so the pointer is good
    // only while the cell holds its own.
    static CStateControl* Hosted(CControlCell* c)
    {
        void* p = nullptr;
        if (!c->m_pUnknown || FAILED(c->m_pUnknown->QueryInterface(mx::IID_IMxPersistState, &p)))
            return nullptr;
        static_cast<mx::IMxPersistState*>(p)->Release();
        // The void pointer addresses the IMxPersistState part of the object. It must be cast to
        // that type first, or the step to CStateControl would not adjust the address.
        return static_cast<CStateControl*>(static_cast<mx::IMxPersistState*>(p));
    }
    // Builds the stored form of a control cell by hand: the common bytes, the counted ProgID, a
    // four-byte state size, then the state. The size comes last but for the state itself, which
    // the tests below use to find it from the end.
    std::string Record(const char* progId, const std::string& state)
    {
        CControlCell c(nullptr, 5, "", CRect(10, 10, 110, 60));
        c.m_sName = "K1";
        return kindtest::CommonBytes(c) + kindtest::Counted(progId) + kindtest::Dword(static_cast<DWORD>(state.size())) + state;
    }
};

TEST_F(ControlCellTest, TheAllowList)
{
    struct Case
    {
        const char* name;
        bool allowed;
    } cases[] = {{"ATTREDITOR.PropEditorCtrl.1", true}, {"attreditor.propeditorctrl.1", true}, {"PlaneEditor.LEdit.1", true}, {"MxGrid.MxGridCtrl.5", true}, {"{314d6246-9f2f-11d2-88d1-00805fb6680e}", true}, {"{B0475003-7740-11D1-BDC3-0020AF9F8E6E}", true}, {"MxGrid.MxGridCtrl.4", false}, {"Shell.Explorer.2", false}, {"", false}};
    for (const Case& c : cases)
        EXPECT_EQ(IsControlAllowed(c.name) != FALSE, c.allowed) << c.name;
    int n = 0;
    const ControlAllowEntry* list = GetControlAllowList(&n);
    EXPECT_EQ(n, 4);
    EXPECT_STREQ(list[0].pszProgId, "ATTREDITOR.PropEditorCtrl.1");
}

TEST_F(ControlCellTest, StateReachesTheComponentAndComesBack)
{
    formtest::CFormWindow w;
    // The length is given because the state begins with a zero byte; as a plain C string it would
    // be empty.
    const std::string bytes = Record(kAllowedProgId, std::string("\x00\x01\x02\x03\x04", 5));
    CString error;
    auto cell = kindtest::Read(CELLKIND_CONTROL, bytes, FORM_VERSION_CURRENT, &error, w.ctrl);
    ASSERT_TRUE(cell) << error;
    auto* c = static_cast<CControlCell*>(cell.get());
    ASSERT_TRUE(c->m_bCreated);
    EXPECT_EQ(g_created, 1);
    ASSERT_TRUE(Hosted(c));
    EXPECT_EQ(Hosted(c)->state, (std::vector<BYTE>{0, 1, 2, 3, 4}));
    EXPECT_FALSE(::IsWindowVisible(c->m_wndSite.m_hWnd));
    // The component's own state is written: its bytes and their count.
    Hosted(c)->state = {9, 8, 7};
    const std::string again = kindtest::Write(*c);
    // The last seven bytes are the four-byte count, 3, and the three state bytes.
    EXPECT_EQ(again.substr(again.size() - 7), kindtest::Dword(3) + "\x09\x08\x07");
    EXPECT_EQ(c->GetContent(CCO_NORMAL), kAllowedProgId);
    EXPECT_TRUE(c->LeaveFocus());

    // Run mode: the window follows the scroll offset and is shown.
    w.ctrl->m_layout.m_nScrollX = -5;
    w.ctrl->m_layout.m_nScrollY = -3;
    // Set after the offsets, so the Draw below finds run mode and scrolling together and has to
    // move and show the window.
    w.ctrl->m_bRuntime = TRUE;
    CDC dc;
    dc.CreateRecordingDC(200, 100);
    c->Draw(&dc);
    CRect r;
    c->m_wndSite.GetWindowRect(&r);
    w.ctrl->ScreenToClient(&r);
    // The cell starts at (10, 10); the offsets -5 and -3 bring its window to (5, 7).
    EXPECT_EQ(r.TopLeft(), CPoint(5, 7));
    EXPECT_TRUE(::IsWindowVisible(c->m_wndSite.m_hWnd));
}

TEST_F(ControlCellTest, AnIdentifierOffTheListIsKeptNeverCreated)
{
    formtest::CFormWindow w;
    const std::string state("\x10\x20\x30", 3);
    const std::string bytes = Record(kOffListProgId, state);
    auto cell = kindtest::Read(CELLKIND_CONTROL, bytes, FORM_VERSION_CURRENT, nullptr, w.ctrl);
    ASSERT_TRUE(cell);
    auto* c = static_cast<CControlCell*>(cell.get());
    CDC dc;
    dc.CreateRecordingDC(200, 100);
    // Reading, drawing and attaching are all tried, since any of them might otherwise create the
    // component.
    c->Draw(&dc);
    c->Attach(w.ctrl);
    EXPECT_EQ(g_created, 0);
    EXPECT_FALSE(c->m_pUnknown);
    EXPECT_EQ(kindtest::Write(*c), bytes);  // saved back unchanged

    // Without a form window nothing is created either; the state stays.
    auto alone = kindtest::Read(CELLKIND_CONTROL, Record(kAllowedProgId, state));
    ASSERT_TRUE(alone);
    EXPECT_EQ(g_created, 0);
    EXPECT_EQ(kindtest::Write(*alone), Record(kAllowedProgId, state));
    // A copy has no identifier and no state.
    CControlCell copy(*alone, 0);
    EXPECT_TRUE(copy.m_sProgID.IsEmpty());
    EXPECT_TRUE(copy.m_state.empty());
}

TEST_F(ControlCellTest, AStatePastTheEndIsRefused)
{
    std::string bytes = Record(kAllowedProgId, "abc");
    for (DWORD n : {DWORD(4), DWORD(0xFFFFFFFF)}) {
        std::string broken = bytes;
        // The record ends with a four-byte count and the three bytes "abc", so the count starts
        // seven from the end. A count of 4 is one too many; 0xFFFFFFFF would wrap a 32-bit sum of
        // position and count and so pass a careless bounds check.
        broken.replace(broken.size() - 7, 4, kindtest::Dword(n));
        CString error;
        EXPECT_FALSE(kindtest::Read(CELLKIND_CONTROL, broken, FORM_VERSION_CURRENT, &error)) << n;
        // The message must name the state, which shows that the read got as far as the count and
        // did not fail earlier.
        EXPECT_NE(std::string(error).find("control state"), std::string::npos) << error;
    }
    EXPECT_EQ(g_created, 0);
}

}  // namespace

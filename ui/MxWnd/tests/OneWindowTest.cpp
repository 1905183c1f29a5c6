// Guards the one window of a kind on its owner's pointer: a second object
// made beside the first, a window created twice, a pointer left naming a
// deleted object after the window goes or after a failed creation.
#include "MxOneWindow.h"
#include "MxWndTestSupport.h"

namespace {

using mx::ui::PumpMessages;

int g_made = 0, g_deleted = 0;

// A result window made the way the modules make theirs: with the caller as
// parent, created self-deleting through CreateTheDialog.
class COneTestWindow : public CMxResultDialog
{
public:
    explicit COneTestWindow(CWnd* pParent) : CMxResultDialog(IDD_TRESULT, pParent), m_pCaller(pParent) { ++g_made; }
    ~COneTestWindow() override { ++g_deleted; }
    BOOL CreateTheDialog(UINT nTemplate, CWnd* pOwner) { return CreateSelfDeleting(nTemplate, pOwner); }
    CWnd* m_pCaller;
};

constexpr UINT kNoTemplate = 7777;  // no template of that id: creation fails

struct COneCase
{
    const char* pszName;
    UINT nTemplate;
    bool bDestroyBetween;  // the first window is destroyed before the second call
    // What follows: the first call's window, the second's is the same one,
    // objects made and deleted by the end, the pointer set at the end.
    bool bFirst, bSame;
    int nMade, nDeleted;
    bool bPointer;
};

const COneCase kOneCases[] = {
    {"MadeOnceAndReused", IDD_TRESULT, false, true, true, 1, 0, true},
    {"ClearedWhenTheWindowGoesThenMadeAgain", IDD_TRESULT, true, true, false, 2, 1, true},
    {"ObjectGoesWhenItCannotBeCreated", kNoTemplate, false, false, false, 2, 2, false},
};

class OneWindow : public MxWndFixture, public ::testing::WithParamInterface<COneCase>
{
};

TEST_P(OneWindow, KeepsOneWindowOnItsPointer)
{
    const COneCase& c = GetParam();
    g_made = g_deleted = 0;
    static COneTestWindow* s_pOne = nullptr;
    s_pOne = nullptr;
    CMxResultDialog caller(IDD_TRESULT, nullptr);
    COneTestWindow* first = mx::OneWindow(s_pOne, &caller, c.nTemplate, nullptr);
    EXPECT_EQ(c.bFirst, first != nullptr);
    EXPECT_EQ(first, s_pOne);
    if (first) {
        EXPECT_EQ(&caller, first->m_pCaller);
        EXPECT_TRUE(first->GetSafeHwnd());
    }
    if (c.bDestroyBetween) {
        first->DestroyWindow();
        PumpMessages();
        EXPECT_EQ(nullptr, s_pOne);
    }
    COneTestWindow* second = mx::OneWindow(s_pOne, &caller, c.nTemplate, nullptr);
    // A new object may take the address of a deleted one: the count tells.
    EXPECT_EQ(c.bSame, first && second == first && g_made == 1);
    EXPECT_EQ(c.nMade, g_made);
    EXPECT_EQ(c.nDeleted, g_deleted);
    EXPECT_EQ(c.bPointer, s_pOne != nullptr);
    EXPECT_EQ(second, s_pOne);
    if (s_pOne)
        s_pOne->DestroyWindow();
    PumpMessages();
    EXPECT_EQ(nullptr, s_pOne);
}

class OneWindowKept : public MxWndFixture
{
};

// An object made elsewhere without a window is created and kept.
TEST_F(OneWindowKept, AnObjectWithoutAWindowIsCreatedAndKept)
{
    static COneTestWindow* s_pOne = nullptr;
    s_pOne = new COneTestWindow(nullptr);
    COneTestWindow* made = s_pOne;
    EXPECT_EQ(made, mx::OneWindow(s_pOne, nullptr, IDD_TRESULT, nullptr));
    EXPECT_TRUE(made->GetSafeHwnd());
    made->ClearOnDestroy(s_pOne);
    made->DestroyWindow();
    PumpMessages();
    EXPECT_EQ(nullptr, s_pOne);
}

INSTANTIATE_TEST_SUITE_P(Cases, OneWindow, ::testing::ValuesIn(kOneCases),
                         [](const auto& info) { return std::string(info.param.pszName); });

}  // namespace

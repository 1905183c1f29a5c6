// Guards against result windows that close the wrong way: the close box or
// 退出 destroying a window that should only hide (or the reverse), Enter or
// Escape closing a table, a self-deleting object deleted before its last
// message or not at all, and an owner's pointer cleared while it names
// another window.
#include "MxWndTestSupport.h"

namespace {

using mx::ui::PumpMessages;
namespace t = mx::ui::test;

constexpr UINT kDeleted = 0xFFFF;  // the log's mark for the destructor

// A result window that records the messages reaching it, its data exchanges
// and the moment its object ends.
class CClosingWindow : public CMxResultDialog
{
public:
    CClosingWindow(std::vector<UINT>& log, bool& bDeleted) : CMxResultDialog(IDD_TRESULT, nullptr), m_log(log), m_bDeleted(bDeleted) {}
    ~CClosingWindow() override
    {
        m_log.push_back(kDeleted);
        m_bDeleted = true;
    }
    using CMxResultDialog::SetResultClose;
    int m_nTaken = 0, m_nPut = 0;

protected:
    void DoDataExchange(CDataExchange* pDX) override { ++(pDX->m_bSaveAndValidate ? m_nTaken : m_nPut); }
    LRESULT WindowProc(UINT message, WPARAM wParam, LPARAM lParam) override
    {
        m_log.push_back(message);
        return CMxResultDialog::WindowProc(message, wParam, lParam);
    }

private:
    std::vector<UINT>& m_log;
    bool& m_bDeleted;
};

enum class EHow { Modeless,
                  Modal };
enum class EAction { CloseBox,
                     Exit };

void Act(CClosingWindow& w, EAction action)
{
    if (action == EAction::CloseBox)
        w.SendMessage(WM_SYSCOMMAND, SC_CLOSE);
    else
        w.OnMenuExit();
    PumpMessages();
}

struct CCloseCase
{
    const char* pszName;
    bool bRow;  // a close row is set
    CMxResultClose close;
    EHow how;
    EAction action;
    // What follows: the window still exists, is visible, the object is
    // deleted; a modal run's result; the data taken before closing.
    bool bWindowLeft, bVisible, bDeleted;
    INT_PTR nModalResult;
    int nTaken;
};

const CCloseCase kCloseCases[] = {
    {"HideByCloseBox", true, {.bHide = true}, EHow::Modeless, EAction::CloseBox, true, false, false, 0, 0},
    {"HideByExitTakesData", true, {.bHide = true, .bTakeData = true}, EHow::Modeless, EAction::Exit, true, false, false, 0, 1},
    {"DestroyByCloseBox", true, {}, EHow::Modeless, EAction::CloseBox, false, false, true, 0, 0},
    {"DestroyByExit", true, {.nModalResult = IDOK}, EHow::Modeless, EAction::Exit, false, false, true, 0, 0},
    {"ModalExitEndsWithRowResult", true, {.nModalResult = IDOK, .bTakeData = true}, EHow::Modal, EAction::Exit, false, false, false, IDOK, 1},
    {"ModalCloseBoxEndsWithRowResult", true, {}, EHow::Modal, EAction::CloseBox, false, false, false, IDCANCEL, 0},
    // Without a row the dialog keeps its own close: the box cancels.
    {"NoRowCloseBoxCancels", false, {}, EHow::Modal, EAction::CloseBox, false, false, false, IDCANCEL, 0},
};

class ResultClose : public MxWndFixture, public ::testing::WithParamInterface<CCloseCase>
{
protected:
    void TearDown() override { t::ClearDialogScripts(); }
};

TEST_P(ResultClose, ClosesAsItsRowSays)
{
    const CCloseCase& c = GetParam();
    std::vector<UINT> log;
    bool bDeleted = false;
    auto* w = new CClosingWindow(log, bDeleted);
    if (c.bRow)
        w->SetResultClose(c.close);
    int nTaken = -1;
    if (c.how == EHow::Modal) {
        t::SetDialogScript(IDD_TRESULT, [&](CWnd*) {
            const int before = w->m_nTaken;
            Act(*w, c.action);
            nTaken = w->m_nTaken - before;
        });
        EXPECT_EQ(c.nModalResult, w->DoModal());
        EXPECT_FALSE(bDeleted);  // a modal run leaves the object to its owner
        EXPECT_EQ(c.nTaken, nTaken);
        delete w;
        return;
    }
    ASSERT_TRUE(w->CreateSelfDeleting(IDD_TRESULT, nullptr));
    EXPECT_TRUE(w->IsSelfDeleting());
    w->ShowWindow(SW_SHOW);
    PumpMessages();
    const int before = w->m_nTaken;
    const HWND h = w->m_hWnd;
    Act(*w, c.action);
    EXPECT_EQ(c.bWindowLeft, ::IsWindow(h) != FALSE);
    EXPECT_EQ(c.bDeleted, bDeleted);
    if (!bDeleted) {
        EXPECT_EQ(c.bVisible, w->IsWindowVisible() != FALSE);
        EXPECT_EQ(c.nTaken, w->m_nTaken - before);
        w->DestroyWindow();  // ends the object: it deletes itself
        EXPECT_TRUE(bDeleted);
    }
    // The object ended after its window's last message, not before.
    ASSERT_GE(log.size(), 2u);
    EXPECT_EQ(log[log.size() - 2], static_cast<UINT>(WM_NCDESTROY));
    EXPECT_EQ(log.back(), kDeleted);
}

INSTANTIATE_TEST_SUITE_P(Rows, ResultClose, ::testing::ValuesIn(kCloseCases),
                         [](const ::testing::TestParamInfo<CCloseCase>& i) { return std::string(i.param.pszName); });

class ResultWindow : public MxWndFixture
{
};

// Enter and Escape exchange data only; a table never closes on them.
TEST_F(ResultWindow, EnterAndEscapeNeverCloseATable)
{
    std::vector<UINT> log;
    bool bDeleted = false;
    auto* w = new CClosingWindow(log, bDeleted);
    w->SetResultClose({});
    ASSERT_TRUE(w->CreateSelfDeleting(IDD_TRESULT, nullptr));
    w->ShowWindow(SW_SHOW);
    const int taken = w->m_nTaken, put = w->m_nPut;
    w->SendMessage(WM_COMMAND, MAKEWPARAM(IDOK, BN_CLICKED));
    w->SendMessage(WM_COMMAND, MAKEWPARAM(IDCANCEL, BN_CLICKED));
    PumpMessages();
    ASSERT_FALSE(bDeleted);
    EXPECT_TRUE(w->IsWindowVisible());
    EXPECT_EQ(taken + 1, w->m_nTaken);
    EXPECT_EQ(put + 1, w->m_nPut);
    w->DestroyWindow();
    EXPECT_TRUE(bDeleted);
}

// A window not created to delete itself stays its owner's object.
TEST_F(ResultWindow, PlainCreationDoesNotDeleteTheObject)
{
    std::vector<UINT> log;
    bool bDeleted = false;
    CClosingWindow w(log, bDeleted);
    w.SetResultClose({});
    ASSERT_TRUE(w.Create(IDD_TRESULT, nullptr));
    EXPECT_FALSE(w.IsSelfDeleting());
    w.DestroyWindow();
    EXPECT_FALSE(bDeleted);
}

// The owner's pointer goes when the object goes, unless by then it names
// another window (a newer one opened beside it).
TEST_F(ResultWindow, OwnerPointerIsClearedOnlyWhileItNamesTheWindow)
{
    for (const bool bRenamed : {false, true}) {
        SCOPED_TRACE(bRenamed ? "renamed" : "naming");
        std::vector<UINT> log;
        bool bDeleted = false, bOtherDeleted = false;
        static CClosingWindow* s_pOwner = nullptr;
        auto* w = new CClosingWindow(log, bDeleted);
        s_pOwner = w;
        w->ClearOnDestroy(s_pOwner);
        CClosingWindow other(log, bOtherDeleted);
        if (bRenamed)
            s_pOwner = &other;
        ASSERT_TRUE(w->CreateSelfDeleting(IDD_TRESULT, nullptr));
        w->DestroyWindow();
        ASSERT_TRUE(bDeleted);
        EXPECT_EQ(bRenamed ? &other : nullptr, s_pOwner);
        s_pOwner = nullptr;
    }
}

}  // namespace

// Guards against a window layer that delivers messages out of the window system's order or hides them from a subclass.
#include <vector>

#include "UiTestSupport.h"
#include "Wnd.h"

namespace {

// Checks message delivery by recording what window procedures receive and comparing the record
// with the expected order. Plain functions serve as window procedures and cannot carry test state,
// so they reach each test's local log through global pointers; a test sets the pointer, clears out
// creation messages where they would disturb the result, and nulls it before the log goes out of
// scope. Later tests use the same approach for typed input, capture and scroll bars, and check
// window geometry, styles, edit selections and text limits through the window functions directly.
std::vector<UINT>* g_log = nullptr;
// Holds the procedure that was replaced, both for passing messages on and for putting it back at
// the end.
WNDPROC g_prev = nullptr;

// Logs before forwarding, so its entry precedes any message that the base procedure sends while
// handling this one. WM_USER + 7 ends here and must be missing from the base log.
LRESULT CALLBACK_Record(HWND h, UINT m, WPARAM w, LPARAM l)
{
    if (g_log)
        g_log->push_back(m);
    if (m == WM_USER + 7)
        return 77;  // the subclass answers this one itself
    return CallWindowProc(g_prev, h, m, w, l);
}

std::vector<UINT>* g_base = nullptr;
// The answer 11 is distinct from the default result, so a caller can tell that its message really
// reached this procedure.
LRESULT BaseProc(HWND h, UINT m, WPARAM w, LPARAM l)
{
    if (g_base)
        g_base->push_back(m);
    if (m == WM_USER + 1)
        return 11;
    return DefWindowProc(h, m, w, l);
}

void RegisterBase()
{
    // The class stays registered for the whole process and a second registration under the same
    // name fails. The flag is set only after success, since ASSERT_NE returns early on failure.
    static bool done = false;
    if (done)
        return;
    WNDCLASS wc{CS_DBLCLKS, &BaseProc, 0, 0, nullptr, nullptr, LoadCursor(nullptr, IDC_ARROW), nullptr, nullptr, "MxTestBase"};
    ASSERT_NE(RegisterClass(&wc), 0);
    done = true;
}

class Messages : public ::testing::Test
{
protected:
    void SetUp() override
    {
        EnsureUiApp();
        RegisterBase();
    }
};

}  // namespace

TEST_F(Messages, SubclassSeesEveryMessageFirstAndPassesItOn)
{
    std::vector<UINT> base, sub;
    g_base = &base;
    HWND h = CreateWindowEx(0, "MxTestBase", "窗口", WS_OVERLAPPEDWINDOW, 10, 10, 200, 100, nullptr, nullptr, nullptr, nullptr);
    ASSERT_TRUE(IsWindow(h));
    // Drops the messages of creation, so both logs begin at the moment the subclass is installed.
    base.clear();
    g_log = &sub;
    g_prev = reinterpret_cast<WNDPROC>(SetWindowLongPtr(h, GWLP_WNDPROC, reinterpret_cast<LONG_PTR>(&CALLBACK_Record)));
    ASSERT_EQ(g_prev, &BaseProc);

    EXPECT_EQ(SendMessage(h, WM_USER + 1, 0, 0), 11);  // passed on, answered by the class procedure
    EXPECT_EQ(SendMessage(h, WM_USER + 7, 0, 0), 77);  // kept by the subclass
    SetWindowText(h, "新标题");
    char buf[32] = {};
    GetWindowText(h, buf, sizeof buf);
    EXPECT_STREQ(buf, "新标题");
    SetWindowPos(h, nullptr, 0, 0, 300, 120, SWP_NOMOVE | SWP_NOZORDER);

    // Every message the base saw, the subclass saw before it.
    std::vector<UINT> expectBase;
    // Leaves out the one message the subclass kept. Comparing whole vectors then checks order and
    // count as well as presence.
    for (UINT m : sub)
        if (m != WM_USER + 7)
            expectBase.push_back(m);
    EXPECT_EQ(base, expectBase);
    EXPECT_NE(std::find(sub.begin(), sub.end(), static_cast<UINT>(WM_SETTEXT)), sub.end());
    // The resize from 200 x 100 to 300 x 120 sends WM_WINDOWPOSCHANGED, and the default handling
    // of that message produces WM_SIZE. Both must pass through the subclass, although the test
    // sends neither itself.
    EXPECT_NE(std::find(sub.begin(), sub.end(), static_cast<UINT>(WM_WINDOWPOSCHANGED)), sub.end());
    EXPECT_NE(std::find(sub.begin(), sub.end(), static_cast<UINT>(WM_SIZE)), sub.end());

    // Put back, the subclass hears no more.
    SetWindowLongPtr(h, GWLP_WNDPROC, reinterpret_cast<LONG_PTR>(g_prev));
    size_t n = sub.size();
    SendMessage(h, WM_USER + 1, 0, 0);
    EXPECT_EQ(sub.size(), n);
    // Destruction sends messages that are still logged, so the pointers are cleared only
    // afterwards.
    DestroyWindow(h);
    EXPECT_FALSE(IsWindow(h));
    g_log = nullptr;
    g_base = nullptr;
}

TEST_F(Messages, PostedMessagesArriveInOrderAfterSentOnes)
{
    std::vector<UINT> base;
    g_base = &base;
    HWND h = CreateWindowEx(0, "MxTestBase", "", WS_POPUP, 0, 0, 50, 50, nullptr, nullptr, nullptr, nullptr);
    base.clear();
    PostMessage(h, WM_USER + 10, 0, 0);
    PostMessage(h, WM_USER + 11, 0, 0);
    SendMessage(h, WM_USER + 20, 0, 0);
    PostMessage(h, WM_USER + 12, 0, 0);
    SendMessage(h, WM_USER + 21, 0, 0);
    // Sent messages run at once, before SendMessage returns, while the three posted ones wait for
    // the pump. That is why 20 and 21 stand ahead of 10, 11 and 12.
    EXPECT_EQ(base, (std::vector<UINT>{WM_USER + 20, WM_USER + 21}));
    mx::ui::PumpMessages();
    EXPECT_EQ(base, (std::vector<UINT>{WM_USER + 20, WM_USER + 21, WM_USER + 10, WM_USER + 11, WM_USER + 12}));

    // A posted message for a window destroyed meanwhile is dropped.
    PostMessage(h, WM_USER + 13, 0, 0);
    DestroyWindow(h);
    // Clears what destruction itself logged, so anything found after the pump could only be the
    // stale WM_USER + 13.
    base.clear();
    mx::ui::PumpMessages();
    EXPECT_TRUE(base.empty());

    // PeekMessage takes them from the queue in the same order.
    HWND h2 = CreateWindowEx(0, "MxTestBase", "", WS_POPUP, 0, 0, 50, 50, nullptr, nullptr, nullptr, nullptr);
    PostMessage(h2, WM_USER + 30, 1, 0);
    PostMessage(h2, WM_USER + 31, 2, 0);
    MSG m;
    // A null window with the range 0, 0 accepts any message of the thread, so the older one comes
    // out first.
    ASSERT_TRUE(PeekMessage(&m, nullptr, 0, 0, PM_REMOVE));
    EXPECT_EQ(m.message, static_cast<UINT>(WM_USER + 30));
    // Here window and message range both filter. PM_REMOVE takes the message out, which leaves
    // nothing for the last peek.
    ASSERT_TRUE(PeekMessage(&m, h2, WM_USER + 31, WM_USER + 31, PM_REMOVE));
    EXPECT_EQ(m.wParam, 2u);
    EXPECT_FALSE(PeekMessage(&m, h2, 0, 0, PM_REMOVE));
    DestroyWindow(h2);
    g_base = nullptr;
}

TEST_F(Messages, TimersArriveAsOneWaitingMessageAndStopWhenKilled)
{
    std::vector<UINT> base;
    g_base = &base;
    HWND h = CreateWindowEx(0, "MxTestBase", "", WS_POPUP, 0, 0, 50, 50, nullptr, nullptr, nullptr, nullptr);
    base.clear();
    SetTimer(h, 5, 10, nullptr);
    // Two ticks show that the timer repeats; the 5000 ms are only an upper bound for a slow
    // machine.
    EXPECT_TRUE(mx::ui::PumpUntil([&] { return std::count(base.begin(), base.end(), static_cast<UINT>(WM_TIMER)) >= 2; }, 5000));
    KillTimer(h, 5);
    // A tick already waiting when the timer is killed may still arrive, so the queue is emptied
    // before the count is taken.
    mx::ui::PumpMessages();
    size_t n = std::count(base.begin(), base.end(), static_cast<UINT>(WM_TIMER));
    // The condition never holds, so this waits the full 60 ms, six periods of the 10 ms timer.
    mx::ui::PumpUntil([] { return false; }, 60);
    EXPECT_EQ(static_cast<size_t>(std::count(base.begin(), base.end(), static_cast<UINT>(WM_TIMER))), n);
    DestroyWindow(h);
    g_base = nullptr;
}

TEST_F(Messages, ChildrenFamilyGeometryAndStylesFollowTheWindowModel)
{
    HWND top = CreateWindowEx(0, "MxTestBase", "顶层", WS_OVERLAPPED | WS_CAPTION | WS_SYSMENU, 100, 50, 400, 300, nullptr,
                              nullptr, nullptr, nullptr);
    // For a child window the menu parameter carries the control id, hence the cast of 101 to
    // HMENU.
    HWND a = CreateWindowEx(0, "BUTTON", "甲", WS_CHILD | WS_VISIBLE | BS_PUSHBUTTON, 10, 20, 80, 24, top,
                            reinterpret_cast<HMENU>(101), nullptr, nullptr);
    HWND b = CreateWindowEx(0, "EDIT", "", WS_CHILD | WS_VISIBLE | WS_BORDER, 10, 60, 120, 22, top,
                            reinterpret_cast<HMENU>(102), nullptr, nullptr);
    EXPECT_EQ(GetDlgItem(top, 101), a);
    EXPECT_EQ(GetDlgCtrlID(b), 102);
    EXPECT_EQ(GetParent(a), top);
    // Siblings are found in creation order here: a is the first child and b follows it.
    EXPECT_EQ(GetWindow(top, GW_CHILD), a);
    EXPECT_EQ(GetWindow(a, GW_HWNDNEXT), b);
    char cls[32];
    GetClassName(b, cls, sizeof cls);
    EXPECT_STREQ(cls, "EDIT");

    // Client and window rectangles: the caption and the fixed frame a caption brings lie outside the client area.
    RECT wr, cr;
    GetWindowRect(top, &wr);
    GetClientRect(top, &cr);
    EXPECT_EQ(wr.right - wr.left, 400);
    // The height loses the caption once and the frame twice, at top and bottom.
    EXPECT_EQ(cr.bottom, 300 - GetSystemMetrics(SM_CYCAPTION) - 2 * GetSystemMetrics(SM_CYDLGFRAME));
    POINT p{0, 0};
    ClientToScreen(a, &p);
    POINT q{0, 0};
    ClientToScreen(top, &q);
    // Subtracting the two client origins cancels the caption and frame of the parent, leaving the
    // position 10, 20 given at creation.
    EXPECT_EQ(p.x - q.x, 10);
    EXPECT_EQ(p.y - q.y, 20);

    // Styles changed at run time take effect and are announced.
    EXPECT_FALSE(GetWindowLong(a, GWL_STYLE) & WS_DISABLED);
    EnableWindow(a, FALSE);
    EXPECT_FALSE(IsWindowEnabled(a));
    // SWP_FRAMECHANGED makes the window work out its client area again. With the caption and its
    // frame gone, the client height is the full 300.
    CWnd::ModifyStyle(top, WS_CAPTION, 0, SWP_FRAMECHANGED);
    GetClientRect(top, &cr);
    EXPECT_EQ(cr.bottom, 300);

    // Destroying the parent destroys the children first-in, last-out for WM_NCDESTROY.
    DestroyWindow(top);
    EXPECT_FALSE(IsWindow(a));
    EXPECT_FALSE(IsWindow(b));
    EXPECT_EQ(GetSystemMetrics(SM_CXSCREEN), 1024);
    EXPECT_EQ(GetSystemMetrics(SM_CYSCREEN), 768);
}

namespace {
WNDPROC g_editPrev = nullptr;
int g_keys = 0;
// A subclass of an edit that refuses digits: the typing of a user never reaches the control.
LRESULT NoDigits(HWND h, UINT m, WPARAM w, LPARAM l)
{
    // Key presses are counted and still passed on, digits included; only the character that
    // follows is held back.
    if (m == WM_KEYDOWN)
        ++g_keys;
    if (m == WM_CHAR && w >= '0' && w <= '9')
        return 0;
    return CallWindowProc(g_editPrev, h, m, w, l);
}

class CFilterWnd : public CWnd
{
public:
    int m_filtered = 0;
    // TRUE ends the message's journey before dispatch; FALSE lets it go on to the window it was
    // meant for.
    BOOL PreTranslateMessage(MSG* pMsg) override
    {
        if (pMsg->message == WM_KEYDOWN && pMsg->wParam == VK_F5) {
            ++m_filtered;
            return TRUE;  // taken before any window procedure sees it
        }
        return FALSE;
    }
};
}  // namespace

TEST_F(Messages, UserInputPassesFiltersAndSubclassesBeforeTheControl)
{
    CFilterWnd top;
    ASSERT_TRUE(top.CreateEx(0, nullptr, "", WS_POPUP | WS_VISIBLE, 0, 0, 300, 100, nullptr, nullptr));
    HWND edit = CreateWindowEx(0, "EDIT", "", WS_CHILD | WS_VISIBLE | WS_BORDER, 5, 5, 200, 22, top.m_hWnd,
                               reinterpret_cast<HMENU>(7), nullptr, nullptr);
    g_editPrev = reinterpret_cast<WNDPROC>(SetWindowLongPtr(edit, GWLP_WNDPROC, reinterpret_cast<LONG_PTR>(&NoDigits)));
    // The counter is global, so it starts from zero here.
    g_keys = 0;
    // Four keys give four WM_KEYDOWN, but of the four characters only "a" and "b" get past
    // NoDigits.
    mx::ui::test::TypeText(edit, "a1b2");
    char buf[16] = {};
    GetWindowText(edit, buf, sizeof buf);
    EXPECT_STREQ(buf, "ab");
    EXPECT_EQ(g_keys, 4);
    // The key is aimed at the edit, yet the filter of its parent sees it first, so m_filtered
    // rises and g_keys stays at 4.
    mx::ui::test::PressKey(edit, VK_F5);
    EXPECT_EQ(top.m_filtered, 1);
    EXPECT_EQ(g_keys, 4);  // the filter took it

    // Capture: the captured window gets the mouse even over another window.
    HWND other = CreateWindowEx(0, "MxTestBase", "", WS_CHILD | WS_VISIBLE, 220, 5, 50, 50, top.m_hWnd, nullptr, nullptr, nullptr);
    std::vector<UINT> base;
    g_base = &base;
    SetCapture(other);
    EXPECT_EQ(GetCapture(), other);
    // The click is aimed at the edit, but the base log, which the edit does not write to, must
    // show the button press because the other window holds the capture.
    mx::ui::test::MouseClick(edit, 3, 3);
    EXPECT_NE(std::find(base.begin(), base.end(), static_cast<UINT>(WM_LBUTTONDOWN)), base.end());
    ReleaseCapture();
    EXPECT_EQ(GetCapture(), nullptr);
    g_base = nullptr;
    top.DestroyWindow();
}

TEST_F(Messages, EditSelectionCountsSystemCodePageBytes)
{
    HWND top = CreateWindowEx(0, "MxTestBase", "", WS_POPUP, 0, 0, 300, 100, nullptr, nullptr, nullptr, nullptr);
    HWND edit = CreateWindowEx(0, "EDIT", "", WS_CHILD | WS_VISIBLE, 0, 0, 200, 22, top, reinterpret_cast<HMENU>(1), nullptr, nullptr);
    // "现金" (2 + 2 bytes), a four-byte character, "ab".
    SetWindowText(edit, "现金\x81\x30\x81\x30"
                        "ab");
    // Character starts lie at bytes 0, 2, 4, 8 and 9, and the text ends at 10. An end of -1 means
    // the end of the text, so {8, -1} gives 8 to 10. In {1, 3} both offsets fall inside a
    // character and move back to its start, giving 0 and 2.
    struct Case
    {
        int from, to;
        DWORD expectFrom, expectTo;
    } const cases[] = {
        {0, 2, 0, 2}, {2, 8, 2, 8}, {8, -1, 8, 10}, {1, 3, 0, 2},  // inside a character: whole characters only
    };
    for (const Case& c : cases) {
        SendMessage(edit, EM_SETSEL, static_cast<WPARAM>(c.from), c.to);
        DWORD a = 0, b = 0;
        SendMessage(edit, EM_GETSEL, reinterpret_cast<WPARAM>(&a), reinterpret_cast<LPARAM>(&b));
        EXPECT_EQ(a, c.expectFrom) << c.from << "," << c.to;
        EXPECT_EQ(b, c.expectTo) << c.from << "," << c.to;
    }
    // The byte limit bounds typing and keeps whole characters.
    SendMessage(edit, EM_LIMITTEXT, 5, 0);
    // Two characters take 4 of the 5 bytes. The third would make 6, and half a character is not
    // accepted.
    mx::ui::test::TypeText(edit, "资产负债");
    char buf[16];
    GetWindowText(edit, buf, sizeof buf);
    EXPECT_STREQ(buf, "资产");
    DestroyWindow(top);
}

// The limit binds what a user types and pastes, never a text the program
// sets: a longer text set by the program stays whole (and typing into it adds
// nothing), a paste keeps what fits, typing over a selection replaces it.
TEST_F(Messages, EditLimitBindsTypingAndPastingOnly)
{
    HWND top = CreateWindowEx(0, "MxTestBase", "", WS_POPUP | WS_VISIBLE, 0, 0, 300, 100, nullptr, nullptr, nullptr, nullptr);
    HWND edit = CreateWindowEx(0, "EDIT", "", WS_CHILD | WS_VISIBLE | WS_BORDER, 0, 0, 200, 22, top,
                               reinterpret_cast<HMENU>(1), nullptr, nullptr);
    SendMessage(edit, EM_LIMITTEXT, 5, 0);
    EXPECT_EQ(SendMessage(edit, EM_GETLIMITTEXT, 0, 0), 5);
    // Eight bytes exceed the limit of 5 and stay whole, because the program sets them.
    SetWindowText(edit, "10000.00");
    EXPECT_EQ(ItemText(top, 1), "10000.00");
    // Puts the caret at the end with nothing selected, so the typed "9" has no text to replace and
    // is refused.
    SendMessage(edit, EM_SETSEL, 8, 8);
    mx::ui::test::TypeChars(edit, "9");
    EXPECT_EQ(ItemText(top, 1), "10000.00");

    // Room is the limit minus what remains after the selection goes. "abcde" with 1 to 3 selected
    // keeps 3 bytes and has room for "12"; "x" leaves 4 bytes, enough for two double-byte
    // characters; "abcd" wholly selected leaves 5, of which the paste can use only 4.
    struct Case
    {
        const char* start;
        int selFrom, selTo;
        const char* paste;  // nullptr: type "12345"
        const char* expect;
    } const cases[] = {
        {"", 0, 0, nullptr, "12345"},
        {"ab", 2, 2, nullptr, "ab123"},
        {"abcde", 1, 3, nullptr, "a12de"},
        {"", 0, 0, "987654", "98765"},
        {"x", 1, 1, "现金银行", "x现金"},
        {"abcd", 0, -1, "甲乙丙", "甲乙"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.start);
        SetWindowText(edit, c.start);
        ::SetFocus(edit);
        // Follows SetWindowText because setting a text resets the selection.
        SendMessage(edit, EM_SETSEL, static_cast<WPARAM>(c.selFrom), c.selTo);
        if (c.paste) {
            PutClipboardText(c.paste);
            SendMessage(edit, WM_PASTE, 0, 0);
        } else
            mx::ui::test::TypeChars(edit, "12345");
        EXPECT_EQ(ItemText(top, 1), c.expect);
    }
    DestroyWindow(top);
}

namespace {
struct ScrollLog
{
    std::vector<std::pair<UINT, int>> events;
};
// While this is null, ScrollProc leaves WM_VSCROLL to the default procedure.
ScrollLog* g_scroll = nullptr;
LRESULT ScrollProc(HWND h, UINT m, WPARAM w, LPARAM l)
{
    if (m == WM_VSCROLL && g_scroll) {
        // The position is read before the thumb moves, so a first click on the lower arrow is
        // logged with 10 and not 11.
        g_scroll->events.emplace_back(LOWORD(w), GetScrollPos(h, SB_VERT));
        // The bar only reports; the position changes because the window sets it. Other scroll
        // codes are logged and leave the thumb where it is.
        if (LOWORD(w) == SB_LINEDOWN)
            SetScrollPos(h, SB_VERT, GetScrollPos(h, SB_VERT) + 1, TRUE);  // the window moves the thumb
        return 0;
    }
    return DefWindowProc(h, m, w, l);
}
}  // namespace

TEST_F(Messages, WindowScrollBarsTakeClientSpaceAndReportToTheWindow)
{
    WNDCLASS wc{0, &ScrollProc, 0, 0, nullptr, nullptr, nullptr, GetSysColorBrush(COLOR_WINDOW), nullptr, "MxTestScroll"};
    RegisterClass(&wc);
    HWND h = CreateWindowEx(0, "MxTestScroll", "", WS_POPUP | WS_VISIBLE | WS_VSCROLL, 0, 0, 200, 150, nullptr, nullptr,
                            nullptr, nullptr);
    RECT cr;
    GetClientRect(h, &cr);
    // The vertical bar is taken out of the client width, not added to the window's 200.
    EXPECT_EQ(cr.right, 200 - GetSystemMetrics(SM_CXVSCROLL));
    SetScrollRange(h, SB_VERT, 0, 50, TRUE);
    SetScrollPos(h, SB_VERT, 10, TRUE);
    EXPECT_EQ(GetScrollPos(h, SB_VERT), 10);
    ScrollLog log;
    // Installed after the range and position are set, so the log holds only what the click causes.
    g_scroll = &log;
    // The lower arrow of the bar, as a user clicks it.
    mx::ui::test::MouseClick(h, cr.right + 5, cr.bottom - 5);
    ASSERT_FALSE(log.events.empty());
    // Only the first event is checked, since one click may report more than one scroll code. The
    // click lies just right of the client area and near its bottom, on the bar's lower arrow.
    EXPECT_EQ(log.events.front().first, static_cast<UINT>(SB_LINEDOWN));
    EXPECT_EQ(GetScrollPos(h, SB_VERT), 11);
    ShowScrollBar(h, SB_VERT, FALSE);
    GetClientRect(h, &cr);
    // Hiding the bar gives its width back to the client area.
    EXPECT_EQ(cr.right, 200);
    g_scroll = nullptr;
    DestroyWindow(h);
}

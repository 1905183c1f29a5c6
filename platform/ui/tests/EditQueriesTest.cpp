// Guards the edit queries an in-cell editor relies on: margins that are not
// kept or not applied, a caret line or line start counted in characters
// instead of system-code-page bytes, and a composition that survives being
// cancelled.
#include <QtGui/QInputMethodEvent>
#include <QtGui/QTextBlock>
#include <QtGui/QTextLayout>
#include <QtWidgets/QApplication>
#include <QtWidgets/QLineEdit>
#include <QtWidgets/QPlainTextEdit>

#include "MxImm.h"
#include "UiTestSupport.h"
#include "Wnd.h"

namespace {

// Gives each test a fresh parent window with two child edits: edits[0] is multi-line and edits[1]
// single-line, and the tests rely on that order.
struct EditQueries : ::testing::Test
{
    void SetUp() override
    {
        EnsureUiApp();
        top = CreateWindowEx(0, "EDIT", "", WS_POPUP | WS_VISIBLE, 0, 0, 10, 10, nullptr, nullptr, nullptr, nullptr);
        for (DWORD style : {ES_MULTILINE | ES_AUTOVSCROLL | ES_WANTRETURN, 0u})
            edits.push_back(CreateWindowEx(0, "EDIT", "", WS_CHILD | WS_VISIBLE | style, 0, 0, 200, 60, top, nullptr,
                                           nullptr, nullptr));
    }
    // Destroying the parent destroys its child edits too, so they need no call of their own.
    void TearDown() override { DestroyWindow(top); }
    // The multi-line edit's own widget, found by a text only it holds.
    QPlainTextEdit* TextWidget()
    {
        // The mark replaces whatever the edit held and is blanked again below, so call this before
        // setting a text the test needs. The result is null when no widget shows the mark.
        SetWindowText(edits[0], "EditQueriesMark");
        QPlainTextEdit* found = nullptr;
        for (QWidget* w : QApplication::topLevelWidgets())
            for (auto* te : w->findChildren<QPlainTextEdit*>())
                if (te->toPlainText() == QStringLiteral("EditQueriesMark"))
                    found = te;
        SetWindowText(edits[0], "");
        return found;
    }
    HWND top = nullptr;
    std::vector<HWND> edits;
};

TEST_F(EditQueries, MarginsAreKeptPerSideAndUseFontInfoClearsThem)
{
    for (HWND h : edits) {
        // The low word is the left margin and the high word the right one.
        SendMessage(h, EM_SETMARGINS, EC_LEFTMARGIN | EC_RIGHTMARGIN, MAKELONG(3, 7));
        EXPECT_EQ(SendMessage(h, EM_GETMARGINS, 0, 0), MAKELRESULT(3, 7));
        // Only the left flag is given, so the 0 in the high word must be ignored: 3 and 7 become 1
        // and 7.
        SendMessage(h, EM_SETMARGINS, EC_LEFTMARGIN, MAKELONG(1, 0));
        EXPECT_EQ(SendMessage(h, EM_GETMARGINS, 0, 0), MAKELRESULT(1, 7));  // the right side kept
        SendMessage(h, EM_SETMARGINS, EC_LEFTMARGIN | EC_RIGHTMARGIN, MAKELONG(EC_USEFONTINFO, 0));
        EXPECT_EQ(SendMessage(h, EM_GETMARGINS, 0, 0), 0);
    }
    SendMessage(edits[0], EM_SETMARGINS, EC_LEFTMARGIN, MAKELONG(5, 0));
    SetFocus(edits[0]);
    auto* te = TextWidget();
    ASSERT_NE(te, nullptr);
    // Checks that the margin is applied and not just stored: the text area must begin 5 pixels
    // inside the widget's contents.
    EXPECT_EQ(te->viewport()->geometry().left() - te->contentsRect().left(), 5);
}

TEST_F(EditQueries, LinesAreFoundByBytePosition)
{
    HWND h = edits[0];
    SetWindowText(h, "中文\nab\ncd");  // line 1 starts at byte 5, line 2 at byte 8
    struct Case
    {
        int pos;
        LRESULT line;
    };
    for (const Case& c : {Case{0, 0}, Case{4, 0}, Case{5, 1}, Case{7, 1}, Case{8, 2}, Case{99, 2}})
        EXPECT_EQ(SendMessage(h, EM_LINEFROMCHAR, static_cast<WPARAM>(c.pos), 0), c.line) << c.pos;
    EXPECT_EQ(SendMessage(h, EM_LINEINDEX, 1, 0), 5);
    EXPECT_EQ(SendMessage(h, EM_LINEINDEX, 2, 0), 8);
    EXPECT_EQ(SendMessage(h, EM_LINEINDEX, 3, 0), -1);
    SendMessage(h, EM_SETSEL, 6, 6);
    EXPECT_EQ(SendMessage(h, EM_LINEFROMCHAR, static_cast<WPARAM>(-1), 0), 1);  // the caret's line
    EXPECT_EQ(SendMessage(h, EM_SCROLLCARET, 0, 0), TRUE);
    EXPECT_EQ(SendMessage(edits[1], EM_LINEFROMCHAR, 3, 0), 0);  // a single-line edit has one line
}

TEST_F(EditQueries, CancellingACompositionClearsThePreedit)
{
    HWND h = edits[0];
    SetFocus(h);
    auto* te = TextWidget();
    ASSERT_NE(te, nullptr);
    // The event carries preedit text and no commit, as when an input method is still composing.
    QInputMethodEvent pre(QStringLiteral("zhong"), {});
    QCoreApplication::sendEvent(te, &pre);
    EXPECT_FALSE(te->textCursor().block().layout()->preeditAreaText().isEmpty());
    // The counter is compared with its earlier value, so cancellations made before this point do
    // not matter.
    const int before = ImmCancelledCompositions();
    // The context is taken from the parent window, not from the edit; cancelling through it must
    // still reach the composition in the focused edit.
    HIMC imc = ImmGetContext(top);
    ASSERT_NE(imc, nullptr);
    EXPECT_TRUE(ImmNotifyIME(imc, NI_COMPOSITIONSTR, CPS_CANCEL, 0));
    ImmReleaseContext(top, imc);
    EXPECT_EQ(ImmCancelledCompositions(), before + 1);
    EXPECT_TRUE(te->textCursor().block().layout()->preeditAreaText().isEmpty());
    EXPECT_EQ(te->toPlainText(), QString());  // nothing committed
    EXPECT_EQ(ImmGetContext(nullptr), nullptr);
    EXPECT_FALSE(ImmNotifyIME(nullptr, NI_COMPOSITIONSTR, CPS_CANCEL, 0));
}

}  // namespace

// ES_UPPERCASE and ES_LOWERCASE fold the letters as they are typed; the
// caret stays where the typing left it.
TEST(EditCaseStyles, TheLettersTypedAreFolded)
{
    EnsureUiApp();
    HWND top = CreateWindowEx(0, "EDIT", "", WS_POPUP | WS_VISIBLE, 0, 0, 10, 10, nullptr, nullptr, nullptr, nullptr);
    const struct
    {
        DWORD style;
        // A text unique to the case, by which the Qt widget is found. The search compares letter
        // case, so the mixed-case marks also show that text given at creation is not folded.
        const char* mark;
        const char* typed;
        const char* shown;
    } cases[] = {
        {ES_UPPERCASE, "CaseMarkUpper", "ab1c", "AB1C"},
        {ES_LOWERCASE, "CaseMarkLower", "XY-z", "xy-z"},
        {0, "CaseMarkNone", "aB", "aB"},
    };
    for (const auto& c : cases) {
        HWND h = CreateWindowEx(0, "EDIT", c.mark, WS_CHILD | WS_VISIBLE | c.style, 0, 0, 200, 20, top, nullptr,
                                nullptr, nullptr);
        QLineEdit* le = nullptr;
        for (QWidget* w : QApplication::topLevelWidgets())
            for (auto* e : w->findChildren<QLineEdit*>())
                if (e->text() == QString::fromLatin1(c.mark))
                    le = e;
        ASSERT_NE(le, nullptr) << c.mark;
        SetWindowText(h, "");
        // Inserting at the cursor stands in for typing; SetWindowText would set the text as a
        // whole instead.
        le->insert(QString::fromLatin1(c.typed));
        char buf[32] = {};
        GetWindowText(h, buf, sizeof buf);
        EXPECT_STREQ(buf, c.shown) << c.mark;
        // The caret must end up behind the typed letters: the two folding cases type four
        // characters, the plain case two, hence 4 - 2.
        EXPECT_EQ(le->cursorPosition(), 4 - (c.style ? 0 : 2)) << c.mark;
    }
    DestroyWindow(top);
}

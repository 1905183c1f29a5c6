// Guards against message boxes that hang a headless run, answer with a
// button the box does not have, or go unnoticed by the test that caused them.
#include <gtest/gtest.h>

#include "MxEventLog.h"
#include "MxLibrary.h"
#include "MxMessageBox.h"
#include "MxResource.h"

// Checks how a message box is answered with no user present. The type flags decide the buttons and
// the default one. A live responder answers from its pushed queue; otherwise an installed
// presenter answers, and with neither the text goes to the event log and the default button is
// returned. The application name, sink and presenter outlive a single box, so the tests reset them
// when done.
TEST(MessageBox, ButtonsAndDefaults)
{
    struct Case
    {
        UINT type;
        std::vector<int> buttons;
        // The default is chosen by position among the buttons, so MB_DEFBUTTON2 means IDCANCEL in
        // an OK and Cancel box but IDNO in a Yes and No box.
        int def;
    } cases[] = {
        {MB_OK, {IDOK}, IDOK},
        {MB_OKCANCEL | MB_DEFBUTTON2, {IDOK, IDCANCEL}, IDCANCEL},
        {MB_ABORTRETRYIGNORE | MB_DEFBUTTON3, {IDABORT, IDRETRY, IDIGNORE}, IDIGNORE},
        {MB_YESNOCANCEL | MB_ICONQUESTION, {IDYES, IDNO, IDCANCEL}, IDYES},
        {MB_YESNO | MB_DEFBUTTON2 | MB_ICONEXCLAMATION, {IDYES, IDNO}, IDNO},
        {MB_RETRYCANCEL | MB_DEFBUTTON4, {IDRETRY, IDCANCEL}, IDRETRY},  // no 4th button: the first
    };
    for (const Case& c : cases) {
        EXPECT_EQ(mx::MessageBoxButtons(c.type), c.buttons) << c.type;
        EXPECT_EQ(mx::MessageBoxDefault(c.type), c.def) << c.type;
    }
}

TEST(MessageBox, ResponderAnswersAndRecords)
{
    mx::RegisterStringTable(MX_THIS_MODULE(), {{61001, "确实要删除吗?"}});
    mx::SetAppName("账务处理");
    std::vector<CString> failures;
    {
        // Problems go to this callback, so the test can collect them and check them afterwards.
        mx::CMessageBoxResponder r([&](const CString& p) { failures.push_back(p); });
        r.Push(IDNO);
        r.Push(IDOK);
        r.Push(IDYES);  // not a button of an MB_OKCANCEL box
        EXPECT_EQ(AfxMessageBox(61001, MB_YESNO | MB_ICONQUESTION), IDNO);
        EXPECT_EQ(MessageBox(nullptr, "密码不正确，请重新输入!", nullptr, MB_OK | MB_ICONSTOP), IDOK);
        // The unusable IDYES is used up and reported, and the box answers IDCANCEL. The queue is
        // then empty for the next box.
        EXPECT_EQ(AfxMessageBox("继续?", MB_OKCANCEL), IDCANCEL);
        EXPECT_EQ(AfxMessageBox("没有答案"), IDCANCEL);  // never hangs
        ASSERT_EQ(r.Boxes().size(), 4u);
        EXPECT_EQ(r.Boxes()[0].text, CString("确实要删除吗?"));
        EXPECT_EQ(r.Boxes()[0].caption, CString("账务处理"));
        EXPECT_EQ(r.Boxes()[0].nType, UINT(MB_YESNO | MB_ICONQUESTION));
        // With a null caption, the stop icon gives the box an error caption instead of the
        // application name.
        EXPECT_EQ(r.Boxes()[1].caption, CString("错误"));
        r.Push(IDOK);  // left over
    }
    // Two reports come from the boxes without a usable answer. The third appears only when the
    // responder is destroyed, so the count is checked after its block.
    ASSERT_EQ(failures.size(), 3u);
    EXPECT_NE(failures[0].Find("继续?"), -1);
    EXPECT_NE(failures[1].Find("没有答案"), -1);
    EXPECT_NE(failures[2].Find("never used"), -1);
    mx::SetAppName("");
}

TEST(MessageBox, PresenterOrEventLogWithoutResponder)
{
    std::vector<std::string> logged;
    mx::SetEventSink([&](const std::string&, WORD, const std::string& text) { logged.push_back(text); });
    // MB_DEFBUTTON2 picks the second of Yes, No and Cancel.
    EXPECT_EQ(AfxMessageBox("保存修改?", MB_YESNOCANCEL | MB_DEFBUTTON2), IDNO);
    ASSERT_EQ(logged.size(), 1u);
    EXPECT_NE(logged[0].find("保存修改?"), std::string::npos);
    // The sink refers to the local vector, so it must be removed before the test returns.
    mx::SetEventSink(nullptr);

    CString seen;
    auto previous = mx::SetMessageBoxPresenter([&](HWND, const CString& text, const CString&, UINT) {
        seen = text;
        return IDRETRY;
    });
    EXPECT_EQ(MessageBox(nullptr, "网络中断", "连接", MB_RETRYCANCEL), IDRETRY);
    EXPECT_EQ(seen, CString("网络中断"));
    {
        // A responder takes precedence over the presenter.
        mx::CMessageBoxResponder r([](const CString& p) { ADD_FAILURE() << p.GetString(); });
        r.Push(IDCANCEL);
        EXPECT_EQ(MessageBox(nullptr, "网络中断", "连接", MB_RETRYCANCEL), IDCANCEL);
    }
    // The presenter writes to the local string, so the previous one goes back before that string
    // dies.
    mx::SetMessageBoxPresenter(previous);
}

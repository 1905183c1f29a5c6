// Guards against the engine's windows showing the wrong report, texts or
// build, and against an input box that loses what was typed or answers Cancel
// with anything but an empty text.
#include "Controls.h"
#include "ScriptDialogWindows.h"
#include "ScriptWindowUi.h"
#include "UiApp.h"
#include "UiTest.h"
#include "UiTestSupport.h"

#include <gtest/gtest.h>
#include <string>

namespace {

using namespace mx::ui::test;

using ScriptWindows = CUiTest;

// What one shown dialog held, read back from its controls.
struct Seen
{
    // Copies, since the controls are gone once DoModal returns. line2 stays empty for the form
    // build, which has no second line.
    std::string caption, report, line1, line2, button;
    bool shown = false;
};

}  // namespace

// The dialog is modal, so Run does not return until it is closed. The script set beforehand
// therefore reads the controls while the window is up, then closes it; the copies are compared
// afterwards.
TEST_F(ScriptWindows, ErrorReportShowsTheBuildsTextsWithLineAndStatement)
{
    struct Case
    {
        ScriptBuild build;
        const char* png;
        const char* caption;
        const char* line1;
        const char* line2;  // nullptr: the build has one line, beside an icon
        const char* button;
        const char* message;
    } cases[] = {
        {ScriptBuild::Form, "script-error-form.png", "MxScript错误", "在MxScript中有错误发生，程序将终止！", nullptr,
         "关闭(&C)", "除零错"},
        {ScriptBuild::Grid, "script-error-grid.png", "错误", "您的MxScript程序发生了错误!", "程序将被终止。", "&C关闭",
         "被零除"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.png);
        Seen seen;
        SetDialogScript(CScriptErrorWindow::IDD, [&](CWnd* d) {
            seen.shown = true;
            seen.caption = WindowText(d);
            seen.report = ItemText(d, CScriptErrorDlg::IDC_REPORT);
            // The form template gives its single line the shared IDC_STATIC id, the grid template
            // gives its two lines ids of their own. The casts bring the two different enumerations
            // or macros to one type for the conditional.
            seen.line1 = ItemText(d, c.line2 ? int(CScriptErrorWindow::IDC_LINE1) : int(IDC_STATIC));
            if (c.line2)
                seen.line2 = ItemText(d, CScriptErrorWindow::IDC_LINE2);
            else
                EXPECT_NE(d->GetDlgItem(CScriptErrorWindow::IDC_ICON), nullptr);
            seen.button = ItemText(d, IDOK);
            // The picture has to be taken before the click, which ends the dialog and with it the
            // window.
            EXPECT_TRUE(RenderToPng(d->m_hWnd, (OutputFolder() + "/" + c.png).c_str()));
            Click(::GetDlgItem(d->m_hWnd, IDOK));
        });
        CScriptEngine engine(c.build);
        mx::InstallScriptWindows(engine);
        engine.SetScript("a = 1\r\nb = 2\r\nc = a / 0\r\nd = 4");
        EXPECT_EQ(engine.Run(0), 1);
        // Without a shown dialog every text in seen is empty, and the comparisons below would only
        // repeat that one failure.
        ASSERT_TRUE(seen.shown);
        EXPECT_EQ(seen.caption, c.caption);
        EXPECT_EQ(seen.report,
                  std::string("\r\nMXSCRIPT Error happen\r\n\r\n[ 行: 3 ]   ") + c.message + "\r\nc = a / 0\r\n");
        EXPECT_EQ(seen.line1, c.line1);
        if (c.line2) {
            EXPECT_EQ(seen.line2, c.line2);
        }
        EXPECT_EQ(seen.button, c.button);
        EXPECT_TRUE(Notes().empty());
    }
}

// Two stored lines plus two appended ones: the broken statement is the second of the appended text
// but the fourth of the whole, so the report must say 4, not 2.
TEST_F(ScriptWindows, ErrorInAnAppendedLineReportsItsNumberInTheWholeStore)
{
    std::string report;
    // No flag is needed here: if the dialog never appears, report stays empty and the last
    // comparison fails.
    SetDialogScript(CScriptErrorWindow::IDD, [&](CWnd* d) {
        report = ItemText(d, CScriptErrorDlg::IDC_REPORT);
        PressKey(::GetDlgItem(d->m_hWnd, IDOK), VK_RETURN);
    });
    CScriptEngine engine;
    mx::InstallScriptWindows(engine);
    engine.SetScript("x = 1\r\ny = 2");
    // A clean run gives 0, which also proves that the error reported later comes from the appended
    // text.
    ASSERT_EQ(engine.Run(0), 0);
    engine.AppendScript("z = 3\r\nz = (z + 1", 1);
    EXPECT_EQ(engine.Run(0), 4);
    EXPECT_EQ(report, "\r\nMXSCRIPT Error happen\r\n\r\n[ 行: 4 ]   缺少右括号\r\nz = (z + 1\r\n");
}

TEST_F(ScriptWindows, InputBoxAnswersWhatTheUserDid)
{
    // How the user ends the box, and what the script's variable then holds.
    enum class End {
        Ok,
        Enter,
        Cancel,
        Escape
    };
    struct Case
    {
        ScriptBuild build;
        const char* typed;  // nullptr: the default text is left as it is; "": it is deleted
        End end;
        const char* result;
    } cases[] = {
        {ScriptBuild::Form, "张三", End::Ok, "张三"},
        {ScriptBuild::Form, "李四\\[]|", End::Enter, "李四\\[]|"},
        {ScriptBuild::Form, nullptr, End::Ok, "默认值"},
        {ScriptBuild::Form, "", End::Ok, ""},
        {ScriptBuild::Form, "王五", End::Cancel, ""},
        {ScriptBuild::Grid, "赵六", End::Ok, "赵六"},
        {ScriptBuild::Grid, "赵六", End::Escape, ""},
    };
    for (const Case& c : cases) {
        // The number is the End value counted from 0, so "王五 2" is the row that ends with Cancel.
        SCOPED_TRACE(std::string(c.typed ? c.typed : "(default)") + " " + std::to_string(int(c.end)));
        SetDialogScript(CScriptInputWindow::IDD, [&](CWnd* d) {
            HWND edit = ::GetDlgItem(d->m_hWnd, CScriptInputDlg::IDC_VALUE);
            if (c.typed)
                TypeText(edit, c.typed);  // selects the old text, then types over it
            // Typing an empty text only leaves the old one selected; the Delete key then removes
            // that selection, so OK answers "" instead of the default.
            if (c.typed && !*c.typed)
                PressKey(edit, VK_DELETE);
            // Enter and Escape go to the edit, not to a button: the dialog turns them into its
            // default button, IDOK, and into IDCANCEL.
            switch (c.end) {
            case End::Ok:
                Click(::GetDlgItem(d->m_hWnd, IDOK));
                break;
            case End::Enter:
                PressKey(edit, VK_RETURN);
                break;
            case End::Cancel:
                Click(::GetDlgItem(d->m_hWnd, IDCANCEL));
                break;
            case End::Escape:
                PressKey(edit, VK_ESCAPE);
                break;
            }
        });
        CScriptEngine engine(c.build);
        mx::InstallScriptWindows(engine);
        // The variable holds "before" first, so an empty result proves that inputbox assigned an
        // empty text; a skipped assignment would still show "before".
        engine.SetScript("r = \"before\"\r\nr = inputbox(\"请输入姓名:\", \"登记\", \"默认值\")");
        // Cancel is an answer, not an error: the script runs to its end and gives 0 in those rows
        // too.
        ASSERT_EQ(engine.Run(0), 0);
        const CScriptValue* r = engine.GlobalValue("r");
        ASSERT_NE(r, nullptr);
        // The type is checked as well, because a cancelled box must give a string of length zero,
        // not a value of another type.
        EXPECT_EQ(r->m_nType, svtString);
        EXPECT_EQ(r->m_strVal.str(), c.result);
        EXPECT_TRUE(Notes().empty());
    }
}

TEST_F(ScriptWindows, InputBoxShowsPromptTitleDefaultAtItsPlace)
{
    struct Case
    {
        ScriptBuild build;
        const char* call;
        const char* png;  // nullptr: no picture
        const char* prompt;
        const char* title;
        const char* text;
        // Expected top left corner in pixels, worked out for a 1024 x 768 screen. The default is x
        // = (1024 - 500) / 2 = 262 and y = 512 - 165 = 347. The first row gives only x = 10 and so
        // expects 10, 347; -5 and 99999 are both refused and expect 262, 347.
        int x, y;
        const char* ok;
        const char* cancel;
    } cases[] = {
        // Omitted title and default keep theirs; an x in range is taken.
        {ScriptBuild::Form, "inputbox(\"请输入本月的计提比例（百分数）:\", , , 10)", nullptr,
         "请输入本月的计提比例（百分数）:", "Corvenda MxScript", "", 10, (2 * 768) / 3 - 165, "确定(&O)", "取消(&C)"},
        // Out-of-range places fall back to the centred default.
        {ScriptBuild::Form, "inputbox(\"请输入本月的计提比例（百分数）:\", \"固定资产\", \"5.5\", -5, 99999)",
         "script-input-form.png", "请输入本月的计提比例（百分数）:", "固定资产", "5.5", (1024 - 500) / 2,
         (2 * 768) / 3 - 165, "确定(&O)", "取消(&C)"},
        {ScriptBuild::Grid, "inputbox(\"请输入要查找的科目代码或名称:\", \"查找\", \"1001\", 100, 50)",
         "script-input-grid.png", "请输入要查找的科目代码或名称:", "查找", "1001", 100, 50, "&O确定", "&取消"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.call);
        bool shown = false;
        SetDialogScript(CScriptInputWindow::IDD, [&](CWnd* d) {
            // The checks in here are EXPECT, since a failing ASSERT would leave the lambda before
            // the click that ends the dialog.
            shown = true;
            EXPECT_EQ(WindowText(d), c.title);
            EXPECT_EQ(ItemText(d, CScriptInputDlg::IDC_PROMPT), c.prompt);
            EXPECT_EQ(ItemText(d, CScriptInputDlg::IDC_VALUE), c.text);
            EXPECT_EQ(ItemText(d, IDOK), c.ok);
            EXPECT_EQ(ItemText(d, IDCANCEL), c.cancel);
            CRect rc;
            d->GetWindowRect(&rc);
            EXPECT_EQ(rc.left, c.x);
            EXPECT_EQ(rc.top, c.y);
            EXPECT_EQ(rc.Width(), CScriptInputDlg::kWidth);
            EXPECT_EQ(rc.Height(), CScriptInputDlg::kHeight);
            // Holds because OnInitDialog sets the focus itself and returns FALSE; with TRUE the
            // dialog manager would move it to the first tab stop, the OK button.
            EXPECT_EQ(::GetFocus(), ::GetDlgItem(d->m_hWnd, CScriptInputDlg::IDC_VALUE));
            if (c.png) {
                EXPECT_TRUE(RenderToPng(d->m_hWnd, (OutputFolder() + "/" + c.png).c_str()));
            }
            Click(::GetDlgItem(d->m_hWnd, IDCANCEL));
        });
        CScriptEngine engine(c.build);
        mx::InstallScriptWindows(engine);
        engine.SetScript((std::string("r = ") + c.call).c_str());
        ASSERT_EQ(engine.Run(0), 0);
        EXPECT_TRUE(shown);
    }
}

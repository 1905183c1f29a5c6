// Guards the run cycle of the engine: how texts become lines, what appended
// event code adds and removes, what survives between runs and after an
// error, and the error report that the user sees.
#include <gtest/gtest.h>

#include <cmath>
#include <utility>

#include "ScriptMachineInt.h"
#include "ScriptTestSupport.h"

namespace {

// Drives CScriptEngine through its run cycle and inspects the stored lines, globals, procedures
// and error reports afterwards. SetScript stores the program, Run(0) checks and executes it,
// AppendScript adds event code behind it, and the next Run(0) executes that code against the
// globals the program left. Run returns the error code, 0 for success, so most tests assert each
// preparatory run before looking at later state. The order of these calls matters, because
// appending with flag 1 first removes the previous event code together with what it created.
std::vector<std::string> LinesOf(const CScriptEngine& e)
{
    std::vector<std::string> out;
    for (const CString& l : e.Lines())
        out.push_back(l.str());
    return out;
}

using Lines = std::vector<std::string>;

// Each stored line ends in a carriage return, and a non-empty text is followed by a blank line and
// an exit line. An unbroken run of line-end characters counts as one break, so "a\n\nb" gives two
// lines and no blank one between them.
TEST(ScriptEngineTest, TextsBecomeLines)
{
    const struct
    {
        const char* text;
        Lines lines;
        // Zero-based index of the last line belonging to the program, without the added blank and
        // exit lines. A trailing line break adds a blank program line, which moves it from 1 to 2.
        int programLastLine;
    } cases[] = {
        {"a\r\nb", {"a\r", "b\r", "\r", "exit\r"}, 1},
        {"a\r\nb\r\n", {"a\r", "b\r", "\r", "\r", "exit\r"}, 2},
        {"a\n\nb", {"a\r", "b\r", "\r", "exit\r"}, 1},
        {"a\n\rb\r\rc", {"a\r", "b\r", "c\r", "\r", "exit\r"}, 2},
        {"", {}, 0},
    };
    for (const auto& c : cases) {
        CScriptEngine e;
        e.SetScript(c.text);
        EXPECT_EQ(LinesOf(e), c.lines) << c.text;
        EXPECT_EQ(e.ProgramLastLine(), c.programLastLine) << c.text;
    }
    CScriptEngine e;
    e.SetScript("a\r\nb");
    EXPECT_EQ(e.EndLine(), 2);
}

TEST(ScriptEngineTest, AppendAndRemove)
{
    CScriptEngine e;
    e.SetScript("a");
    e.AppendScript("x=1", 1);
    EXPECT_EQ(LinesOf(e), (Lines{"a\r", "x=1\r", "\r", "exit\r"}));
    // Flag 1 replaces the earlier event code: x=1 is gone. Flag 0 further down adds behind it, so
    // y=2 stays and z=3 follows.
    e.AppendScript("y=2", 1);
    EXPECT_EQ(LinesOf(e), (Lines{"a\r", "y=2\r", "\r", "exit\r"}));
    e.AppendScript("z=3", 0);
    EXPECT_EQ(LinesOf(e), (Lines{"a\r", "y=2\r", "z=3\r", "\r", "exit\r"}));
    e.RemoveAppended();
    // After an explicit removal flag 0 has nothing to add to, so w=4 directly follows the program
    // again.
    e.AppendScript("w=4", 0);
    EXPECT_EQ(LinesOf(e), (Lines{"a\r", "w=4\r", "\r", "exit\r"}));
}

TEST(ScriptEngineTest, EmptyEngineRunsSilently)
{
    CScriptEngine e;
    CRecordingUi ui;
    e.SetUi(&ui);
    // Neither SetScript nor AppendScript was called, and a run over no lines counts as a success
    // with no report.
    EXPECT_EQ(e.Run(0), 0);
    EXPECT_TRUE(ui.reports.empty());
}

TEST(ScriptEngineTest, ErrorInAppendedLineReportsWholeStoreLine)
{
    CScriptEngine e;
    CRecordingUi ui;
    e.SetUi(&ui);
    // Builds ten lines, x0 = 0 to x9 = 9, joined without a trailing line break. A trailing break
    // would store one more blank line and shift the reported number.
    std::string program;
    for (int i = 0; i < 10; ++i)
        program += (i ? "\r\n" : "") + std::string("x") + std::to_string(i) + " = " + std::to_string(i);
    e.SetScript(program.c_str());
    ASSERT_EQ(e.Run(0), 0);
    e.AppendScript("y = 1\r\ny = 1 / 0", 1);
    EXPECT_EQ(e.Run(0), 1);
    // Line numbers are one-based over program and event code together: ten program lines, then the
    // second appended line, make 12. The host has to subtract the program's lines to find the
    // place in its own event text.
    EXPECT_EQ(e.LastError().line, 12);
    ASSERT_EQ(ui.reports.size(), 1u);
    EXPECT_EQ(ui.reports[0], "\r\nMXSCRIPT Error happen\r\n\r\n[ 行: 12 ]   除零错\r\ny = 1 / 0\r\n");
}

TEST(ScriptEngineTest, GridBuildShowsItsOwnTexts)
{
    CScriptEngine e(ScriptBuild::Grid);
    CRecordingUi ui;
    e.SetUi(&ui);
    e.SetScript("x = (1");
    EXPECT_EQ(e.Run(0), 4);
    ASSERT_EQ(ui.reports.size(), 1u);
    // The builds share code 4 for this mistake but look its text up in different profiles, so a
    // host should compare codes, not messages.
    EXPECT_NE(ui.reports[0].find("[ 行: 1 ]   缺右括号"), std::string::npos);
    EXPECT_STREQ(e.Profile().errorCaption, "错误");
    EXPECT_STREQ(GetScriptProfile(ScriptBuild::Form).errorCaption, "MxScript错误");
}

TEST(ScriptEngineTest, ProgramStateSurvivesEventRuns)
{
    CScriptEngine e;
    CRecordingUi ui;
    e.SetUi(&ui);
    // temp gets its size from Dim and kept from ReDim; the two differ in whether they outlive the
    // removal of event code at the end of the test.
    e.SetScript("count = 10\r\ndim temp(2)\r\ndim kept()\r\nredim kept(1)\r\nfunction Twice(x)\r\nTwice = x * 2\r\nend function");
    ASSERT_EQ(e.Run(0), 0);
    // Module-level statements ran once; the event code sees their globals.
    e.AppendScript("count = Twice(count)", 1);
    ASSERT_EQ(e.Run(0), 0);
    EXPECT_EQ(Describe(*e.GlobalValue("count")), "Long 20");
    e.AppendScript("count = count + 1\r\nlocalvar = 5", 1);
    ASSERT_EQ(e.Run(0), 0);
    // The second event is the one that tells: 20 + 1 is 21, whereas running the module line count
    // = 10 again would give 11.
    EXPECT_EQ(Describe(*e.GlobalValue("count")), "Long 21");
    // Variables of the event code stay readable after its run, so a host can fetch results until
    // the next removal.
    EXPECT_NE(e.GlobalValue("localvar"), nullptr);
    // Removal drops what the appended lines made and the arrays made by Dim.
    e.AppendScript("", 1);
    EXPECT_EQ(e.GlobalValue("localvar"), nullptr);
    EXPECT_FALSE(e.HasGlobalArray("temp"));
    EXPECT_TRUE(e.HasGlobalArray("kept"));
    EXPECT_TRUE(e.HasProcedure("Twice"));
}

TEST(ScriptEngineTest, ErrorDropsProgramProceduresUntilNextSetScript)
{
    CScriptEngine e;
    CRecordingUi ui;
    e.SetUi(&ui);
    e.SetScript("g = 1\r\nfunction F()\r\nF = 7\r\nend function");
    ASSERT_EQ(e.Run(0), 0);
    // The failing division assigns nothing, so g keeps the program's 1, but the error does remove
    // the procedures.
    e.AppendScript("g = 1 / 0", 1);
    EXPECT_EQ(e.Run(0), 1);
    EXPECT_FALSE(e.HasProcedure("f"));
    EXPECT_EQ(Describe(*e.GlobalValue("g")), "Long 1");
    // F now scans as a plain name: F() is a syntax error, F alone a variable.
    e.AppendScript("g = F", 1);
    EXPECT_EQ(e.Run(0), 0);
    // A name that was never assigned reads as the Long 0, so this run succeeds without calling
    // anything; a host sees no error that would tell it the function is gone.
    EXPECT_EQ(Describe(*e.GlobalValue("g")), "Long 0");
    // Setting the script again and running it defines F anew; only then can event code call it.
    e.SetScript("g = 1\r\nfunction F()\r\nF = 7\r\nend function");
    ASSERT_EQ(e.Run(0), 0);
    e.AppendScript("g = F()", 1);
    ASSERT_EQ(e.Run(0), 0);
    EXPECT_EQ(Describe(*e.GlobalValue("g")), "Long 7");
}

TEST(ScriptEngineTest, EmptyProgramMakesFirstAppendedLineAProgramLine)
{
    CScriptEngine e;
    e.SetScript("");
    // For an empty program the last program line is index 0, the same as for a program of one
    // line. The first appended line lands on that index, so the variable keep outlives the removal
    // while temp, made on index 1, does not.
    e.AppendScript("keep = 1\r\ntemp = 2", 1);
    ASSERT_EQ(e.Run(0), 0);
    e.RemoveAppended();
    EXPECT_EQ(LinesOf(e).front(), "keep = 1\r");
    EXPECT_NE(e.GlobalValue("keep"), nullptr);
    EXPECT_EQ(e.GlobalValue("temp"), nullptr);
}

TEST(ScriptEngineTest, CheckOnlyRunClearsEverything)
{
    CScriptEngine e;
    e.SetScript("x = 1\r\nsub S()\r\nend sub");
    // Argument 1 asks for the check alone. Afterwards neither the procedure nor the variable
    // exists, so a real run needs its own Run(0).
    EXPECT_EQ(e.Run(1), 0);
    EXPECT_FALSE(e.HasProcedure("s"));
    EXPECT_EQ(e.GlobalValue("x"), nullptr);
}

TEST(ScriptEngineTest, CheckingPassHasNoSideEffects)
{
    CScriptEngine e;
    CRecordingUi ui;
    e.SetUi(&ui);
    // The condition is false, so the two boxes could be opened only by the checking pass, which
    // visits the lines inside the block too.
    e.SetScript("if 0 then\r\nmsgbox \"never\"\r\nx = inputbox(\"p\")\r\nend if");
    EXPECT_EQ(e.Run(0), 0);
    EXPECT_TRUE(ui.boxes.empty());
    EXPECT_TRUE(ui.inputs.empty());
}

TEST(ScriptEngineTest, AddObjectRefusals)
{
    CScriptEngine e;
    CRecordingUi ui;
    e.SetUi(&ui);
    // A null object is refused with 0 and a message box, not through the error report that a
    // failing run uses.
    EXPECT_EQ(e.AddObject("Document", nullptr), 0);
    ASSERT_EQ(ui.boxes.size(), 1u);
    EXPECT_EQ(ui.boxes[0], "The DISPATCH pointer is empty!!!|Corvenda MxScript|0");
}

TEST(ScriptEngineTest, RealisticEventHandler)
{
    // A program of module code and procedures, then an event handler of
    // fifty lines with loops, blocks and calls, as a grid would append it.
    const char* program =
        "Option Explicit\r\n"
        "Dim total, rows, names(), report\r\n"
        "ReDim names(0)\r\n"
        "rows = 0\r\n"
        "report = \"\"\r\n"
        "Function Tax(amount, rate)\r\n"
        "  If amount <= 0 Then\r\n"
        "    Tax = 0\r\n"
        "    Exit Function\r\n"
        "  End If\r\n"
        "  Tax = int(amount * rate * 100 + 0.5) / 100\r\n"
        "End Function\r\n"
        "Sub AddName(byval n, count)\r\n"
        "  ReDim Preserve names(count)\r\n"
        "  names(count) = ucase(left(n, 1)) & lcase(mid(n, 2, 20))\r\n"
        "  count = count + 1\r\n"
        "End Sub\r\n";
    // Covers For, Select Case, Do While, While and If with ElseIf in one run. Option Explicit in
    // the program is why the handler first declares its variables. AddName takes count by
    // reference, so three calls raise rows from 0 to 3 and each name gets its own element.
    const char* handler =
        "Dim i, j, amount, rate, kind, text, found, sum\r\n"
        "sum = 0.0\r\n"
        "For i = 1 To 20\r\n"
        "  amount = i * 10.5\r\n"
        "  Select Case i mod 3\r\n"
        "    Case 0\r\n"
        "      rate = 0.17\r\n"
        "    Case 1\r\n"
        "      rate = 0.13\r\n"
        "    Case Else\r\n"
        "      rate = 0.06\r\n"
        "  End Select\r\n"
        "  sum = sum + Tax(amount, rate)\r\n"
        "Next\r\n"
        "total = sum\r\n"
        "Call AddName(\"alice\", rows)\r\n"
        "Call AddName(\"BOB\", rows)\r\n"
        "AddName(\"carol\", rows)\r\n"
        "text = \"\"\r\n"
        "For i = 0 To ubound(names)\r\n"
        "  If i > 0 Then\r\n"
        "    text = text & \",\"\r\n"
        "  End If\r\n"
        "  text = text & names(i)\r\n"
        "Next\r\n"
        "found = 0\r\n"
        "j = 0\r\n"
        "Do While j <= ubound(names)\r\n"
        "  If instr(1, \"o\", names(j)) > 0 Then\r\n"
        "    found = found + 1\r\n"
        "  ElseIf len(names(j) & \"\") = 5 Then\r\n"
        "    found = found + 10\r\n"
        "  Else\r\n"
        "    found = found + 100\r\n"
        "  End If\r\n"
        "  j = j + 1\r\n"
        "Loop\r\n"
        "kind = \"\"\r\n"
        "i = 0\r\n"
        "While i < 3\r\n"
        "  i = i + 1\r\n"
        "  If i = 2 Then\r\n"
        "    kind = kind & \"two\"\r\n"
        "  Else\r\n"
        "    kind = kind & i\r\n"
        "  End If\r\n"
        "Wend\r\n"
        "report = text & \";\" & found & \";\" & kind & \";\" & rows\r\n"
        "' end of handler\r\n"
        "exit";
    CScriptEngine e;
    CRecordingUi ui;
    e.SetUi(&ui);
    e.SetScript(program);
    // The streamed text puts the engine's own report, if there is one, into the test failure.
    ASSERT_EQ(e.Run(0), 0) << (ui.reports.empty() ? "" : ui.reports[0]);
    e.AppendScript(handler, 1);
    ASSERT_EQ(e.Run(0), 0) << (ui.reports.empty() ? "" : ui.reports[0]);
    // Traced by hand: Alice has no "o" but five letters and adds 10; Bob and Carol contain an "o"
    // and add 1 each, because that branch is tried before the length, giving 12. The While loop
    // joins 1, two and 3, and rows ends at 3.
    EXPECT_EQ(Describe(*e.GlobalValue("report")), "String Alice,Bob,Carol;12;1two3;3");
    // Sum of the taxes, each rounded to cents.
    double expected = 0;
    for (int i = 1; i <= 20; ++i) {
        // Same choice as the handler's Select Case on i mod 3: remainder 0, then 1, then the rest.
        const double rate = i % 3 == 0 ? 0.17 : i % 3 == 1 ? 0.13
                                                           : 0.06;
        // The factors must stay in the order that Tax multiplies them. For i = 3 the product 31.5
        // * 0.17 * 100 lies at about 535.5, on the edge of rounding, where another order could tip
        // the result by a cent.
        expected += std::floor(i * 10.5 * rate * 100 + 0.5) / 100;
    }
    // Twenty additions of binary fractions may differ in their last digits, so the sums are
    // compared with a tolerance.
    EXPECT_NEAR(e.GlobalValue("total")->m_dblVal, expected, 1e-9);
}

}  // namespace

namespace {

TEST(ScriptEngineTest, CheckingPassKeepsValuesItAssigns)
{
    // The first run checks program lines: values assigned there must be
    // seen by later checked lines (len needs a String).
    CScriptEngine e;
    CRecordingUi ui;
    e.SetUi(&ui);
    EXPECT_EQ(RunForResult(e, "s = \"\"\r\ns = s & \"ab\"\r\nresult = len(s)"), "Long 2");
    // An event's assignments are applied once, not once more by its check.
    e.SetScript("count = 10");
    ASSERT_EQ(e.Run(0), 0);
    e.AppendScript("count = count + 1", 1);
    ASSERT_EQ(e.Run(0), 0);
    // 10 + 1 gives 11; a 12 would mean that the checking pass had left its own addition behind.
    EXPECT_EQ(Describe(*e.GlobalValue("count")), "Long 11");
}

}  // namespace

namespace {

// A row moved or a name bound to the wrong number would report the wrong
// message (and hosts and scripts see the numbers): each name keeps its row.
TEST(ScriptEngineTest, ErrorNamesKeepTheirNumbersAndTexts)
{
    struct Row
    {
        int code;
        const char* form;
        const char* grid;
    };
    // Samples from across the table, each with both builds' texts, so an inserted or dropped row
    // shifts at least the samples behind it.
    const Row rows[] = {
        {seDivisionByZero, "除零错", "被零除"},
        {seSyntaxError, "语法错", "句法法错误"},
        {seLoopNestedTooDeep, "Cycle statement nested too much", "循环嵌套层数太多"},
        {seUndefinedVariable, "Undefined variable", "未定义的变量"},
        {seOutOfMemory, "No enough memory", "计算机内存不够"},
        {seCallsTooDeep, "Sub function or procedure can not be recured infinitely", "子函数或子过程嵌套层数太多"},
        {seMethodCallFailed, "Failed  in invoking method", "方法调用失败"},
        {seMethodRightParenExpected, "Right parentheses expected in invoking method", "方法调用缺少右括号"},
    };
    // The numbers are spelled out apart from the texts, because a name and its row could shift
    // together without the text comparison noticing.
    const std::pair<int, int> numbers[] = {{seDivisionByZero, 1}, {seSyntaxError, 11}, {seLoopNestedTooDeep, 15}, {seUndefinedVariable, 56}, {seOutOfMemory, 58}, {seCallsTooDeep, 86}, {seMethodCallFailed, 106}, {seMethodRightParenExpected, 111}};
    for (const auto& [name, number] : numbers)
        EXPECT_EQ(name, number);
    const ScriptProfile& form = GetScriptProfile(ScriptBuild::Form);
    const ScriptProfile& grid = GetScriptProfile(ScriptBuild::Grid);
    for (const Row& r : rows) {
        EXPECT_STREQ(ScriptErrorText(form, r.code), r.form) << r.code;
        EXPECT_STREQ(ScriptErrorText(grid, r.code), r.grid) << r.code;
    }
    // No code from 1 to the last may lack a text in either build, since the user would get a
    // report without a reason.
    for (int code = 1; code <= kLastScriptError; ++code) {
        EXPECT_STRNE(ScriptErrorText(form, code), "") << code;
        EXPECT_STRNE(ScriptErrorText(grid, code), "") << code;
    }
    // Codes just outside the table give an empty text, not a neighbour's row or null.
    EXPECT_STREQ(ScriptErrorText(form, seNone), "");
    EXPECT_STREQ(ScriptErrorText(grid, kLastScriptError + 1), "");
}

}  // namespace

// The engine's machine, for the cases that look at its records.
class CScriptEngineProbe
{
public:
    // The reference points into the engine's own machine, so it must not be used after the engine
    // is gone.
    static const CScriptMachine& Of(const CScriptEngine& e) { return *e.m_pMachine; }
};

namespace {

TEST(ScriptEngineTest, DeclareRecordsAndUncheckedCallLines)
{
    CScriptEngine e;
    CRecordingUi ui;
    e.SetUi(&ui);
    e.SetScript("declare function GetTick lib \"k.dll\" () as long\r\n"
                "declare sub Beep lib \"k.dll\" alias \"MessageBeep\" (byval t as integer, s as string)");
    ASSERT_EQ(e.Run(0), 0);
    const auto& procedures = CScriptEngineProbe::Of(e).procedures;
    ASSERT_EQ(procedures.size(), 2u);
    // Without an alias the entry name is the declared name in lower case; an alias keeps its
    // spelling, as the next record shows. Parameters without byval are recorded as by reference.
    EXPECT_EQ(procedures[0]->entryName, "gettick");
    EXPECT_EQ(procedures[0]->resultType, svtLong);
    EXPECT_EQ(procedures[1]->entryName, "MessageBeep");
    EXPECT_EQ(procedures[1]->libraryName, "k.dll");
    EXPECT_EQ(procedures[1]->paramCount, 2);
    EXPECT_EQ(procedures[1]->params[0].type, svtInteger);
    EXPECT_EQ(procedures[1]->params[0].byVal, 1);
    EXPECT_EQ(procedures[1]->params[1].type, svtString);
    EXPECT_EQ(procedures[1]->params[1].byVal, 0);

    // A line that starts with a Sub name is checked only when it runs: the
    // statement before it has run when the error is reported.
    e.SetScript("sub S(a)\r\nend sub\r\nx = 1\r\nS(1");
    EXPECT_EQ(e.Run(0), 4);
    EXPECT_EQ(e.LastError().line, 4);
    EXPECT_EQ(Describe(*e.GlobalValue("x")), "Long 1");
}

}  // namespace

namespace {

TEST(ScriptEngineTest, BlocksOfNewEventCodeAreMatchedAfresh)
{
    // Two events whose loops open on the same line but close elsewhere.
    CScriptEngine e;
    CRecordingUi ui;
    e.SetUi(&ui);
    e.SetScript("n = 0");
    ASSERT_EQ(e.Run(0), 0);
    e.AppendScript("i = 0\r\nwhile i < 3\r\ni = i + 1\r\nwend\r\nn = n + i", 1);
    ASSERT_EQ(e.Run(0), 0);
    e.AppendScript("i = 0\r\nwhile i < 5\r\ni = i + 1\r\nn = n + 100\r\nwend\r\nn = n + i", 1);
    ASSERT_EQ(e.Run(0), 0);
    EXPECT_EQ(Describe(*e.GlobalValue("n")), "Long 508");
}

}  // namespace

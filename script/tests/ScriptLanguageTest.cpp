// Guards the language as scripts see it: precedence, literals, statements
// and blocks in nesting, procedures with ByRef/ByVal, arrays, Option
// Explicit, and the error codes and line numbers of failing scripts.
#include <gtest/gtest.h>

#include "ScriptTestSupport.h"

namespace {

// One row of the expression table. Both fields are plain text, because the case goes through the
// whole engine: EvalExpr puts "result = " in front of the expression and runs that as a one-line
// program.
struct ExprCase
{
    const char* expression;
    // Type name and value as Describe prints them, or "Error n" when the run fails. The type is
    // part of the check, so Long 5 and Double 5 differ. True prints as Boolean 255, the raw byte
    // stored in the value.
    const char* expected;
};

// Most rows are chosen so that another grouping would give another answer. 2 ^ 3 ^ 2 is 64 because
// it groups from the left, (2 ^ 3) ^ 2; from the right it would be 512. -2 ^ 2 is -4 because the
// power is taken before the sign, and "a" & 1 + 2 is a3 because + binds tighter than &.
TEST(ScriptLanguageTest, ExpressionsAndPrecedence)
{
    // A sign straight after an operator is refused with 6, so 1 + -2 fails while 1 + (-2) works. A
    // whole number too large for Long becomes a Double, as 2147483648 does, and 1e999, too large
    // for a Double, reports 3. With imp, Null only survives when the other side does not settle
    // the answer: false imp null is true, true imp null stays Null.
    const ExprCase cases[] = {
        {"2 ^ 3 ^ 2", "Double 64"},
        {"-2 ^ 2", "Double -4"},
        {"1 + -2", "Error 6"},
        {"1 + (-2)", "Long -1"},
        {"not 1 = 2", "Boolean 255"},
        {"not not 1", "Error 6"},
        {"1 < 2 < 3", "Boolean 255"},
        {"(1 + 2)(3)", "Error 6"},
        {"(1 + 2", "Error 4"},
        {"5", "Long 5"},
        {"5.5", "Double 5.5"},
        {"2147483648", "Double 2147483648"},
        {"1e999", "Error 3"},
        {"1.2.3", "Error 11"},
        {"\"abc", "Error 11"},
        {"1 + 2 * 3 - 4 / 2", "Long 5"},
        {"7 mod 4 \\ 2", "Long 1"},
        {"\"a\" & 1 + 2", "String a3"},
        {"true imp null", "Null"},
        {"false imp null", "Boolean 255"},
        {"null imp true", "Boolean 255"},
        {"1 eqv 1", "Long -1"},
        {"3 xor 5 or 8", "Long 14"},
        {"1 / 0", "Error 1"},
        {"x > -1", "Error 6"},
        {"* 2", "Error 68"},
        {"1 +", "Error 69"},
        {"\"\"", "String "},
        {"\"MiXed\"", "String MiXed"},
        {"empty", "Empty"},
        {"nothing", "Null"},
        {"#", "Error 11"},
        {"\"中文\" & \"字\"", "String 中文字"},
    };
    // EvalExpr builds a new engine for each row, so no variable or error carries over to the next.
    // The expression is the failure message, as the rows have no names.
    for (const ExprCase& c : cases)
        EXPECT_EQ(EvalExpr(c.expression), c.expected) << c.expression;
}

// The script is checked before it is run, and the two builds differ in what that check computes.
// Result is 1, so the condition result = 2 is false and the body is skipped at run time; a
// division error can therefore only come from the checking pass.
TEST(ScriptLanguageTest, CheckingPassDividesOnlyInTheGridBuild)
{
    CScriptEngine form(ScriptBuild::Form);
    CRecordingUi ui;
    form.SetUi(&ui);
    // The division is never executed, so the form build accepts the script.
    EXPECT_EQ(RunForResult(form, "result = 1\r\nif result = 2 then\r\ny = 1 / 0\r\nend if"), "Long 1");
    CScriptEngine grid(ScriptBuild::Grid);
    grid.SetUi(&ui);
    // Same text as for the form build, but here / is already computed while checking, so the zero
    // divisor is reported although the line is not reached.
    EXPECT_EQ(RunForResult(grid, "result = 1\r\nif result = 2 then\r\ny = 1 / 0\r\nend if"), "Error 1");
    // Integer division is computed in the checking pass of both builds.
    EXPECT_EQ(RunForResult(form, "result = 1\r\nif result = 2 then\r\ny = 1 \\ 0\r\nend if"), "Error 1");
}

// Loop rows also pin the value the counter has afterwards. For 1 to 3 sums to 6 and leaves i at 4,
// so 6 * 10 + 4 gives 64; a loop that never runs still assigns its start value, 3. In the row
// where the body adds 4, i goes 1, 5, 6, 10, 11, which makes two passes.
TEST(ScriptLanguageTest, Statements)
{
    // A name that was never assigned reads as Long 0, which explains the leading 0 in "0321:0".
    // The rows counting k to 40 leave an inner block early on each pass. Only 32 blocks may be
    // open at once, so an exit that left its If or loop entry behind would fail before k reaches
    // 41. Exit for inside a while leaves both loops at once, so i stays 1.
    const ProgramCase cases[] = {
        {"for 1 to 3 leaves 4", "for i = 1 to 3\r\nresult = result + i\r\nnext\r\nresult = result * 10 + i", "Long 64"},
        {"for not run keeps start", "for i = 3 to 1\r\nresult = 99\r\nnext\r\nresult = i", "Long 3"},
        {"for step -1", "for i = 3 to 1 step -1\r\nresult = result & i\r\nnext\r\nresult = result & \":\" & i",
         "String 0321:0"},
        {"body changes the variable", "for i = 1 to 10\r\ni = i + 4\r\nresult = result + 1\r\nnext", "Long 2"},
        {"step 0", "for i = 1 to 3 step 0\r\nnext", "Error 17"},
        {"nested for with exit for",
         "for i = 1 to 3\r\nfor j = 1 to 3\r\nif j = 2 then\r\nexit for\r\nend if\r\nresult = result + 1\r\nnext\r\nnext",
         "Long 3"},
        {"if elseif else",
         "x = 2\r\nif x = 1 then\r\nresult = \"a\"\r\nelseif x = 2 then\r\nresult = \"b\"\r\nelse\r\nresult = \"c\"\r\nend if",
         "String b"},
        {"if else branch", "if 0 then\r\nresult = 1\r\nelse\r\nresult = 2\r\nend if", "Long 2"},
        {"if false no else", "result = 5\r\nif 0 then\r\nresult = 1\r\nend if", "Long 5"},
        {"if condition text", "if \"x\" then\r\nend if", "Error 9"},
        {"select case",
         "x = \"b\"\r\nselect case x\r\n' comment\r\ncase \"a\"\r\nresult = 1\r\ncase \"b\"\r\nresult = 2\r\ncase else\r\nresult = 3\r\nend select",
         "Long 2"},
        {"select case else", "select case 9\r\ncase 1\r\nresult = 1\r\ncase else\r\nresult = 3\r\nend select", "Long 3"},
        {"select no match", "result = 7\r\nselect case 9\r\ncase 1\r\nresult = 1\r\nend select", "Long 7"},
        {"select text and number", "result = 7\r\nselect case \"1\"\r\ncase 1\r\nresult = 1\r\nend select", "Long 7"},
        {"do while", "do while result < 5\r\nresult = result + 2\r\nloop", "Long 6"},
        {"do until skip", "result = 1\r\ndo until 1\r\nresult = 2\r\nloop", "Long 1"},
        {"do loop while once", "do\r\nresult = result + 1\r\nloop while 0", "Long 1"},
        {"do loop until", "do\r\nresult = result + 1\r\nloop until result = 4", "Long 4"},
        {"exit do", "do while 1\r\nresult = result + 1\r\nif result = 3 then\r\nexit do\r\nend if\r\nloop", "Long 3"},
        {"while wend", "while result < 3\r\nresult = result + 1\r\nwend", "Long 3"},
        {"while text condition", "while \"a\"\r\nwend", "Error 7"},
        {"exit stops", "for i = 1 to 5\r\nresult = i\r\nif i = 2 then\r\nexit\r\nend if\r\nnext", "Long 2"},
        {"mixed nested do", "do\r\ndo while a < 2\r\na = a + 1\r\ndo\r\nb = b + 1\r\nloop until b > 0\r\nloop\r\nresult = a + b\r\nloop until 1",
         "Long 4"},
        {"exit for drops the entries of the blocks it leaves",
         "for k = 1 to 40\r\nfor i = 1 to 3\r\nif i = 2 then\r\nexit for\r\nend if\r\nnext\r\nnext\r\nresult = k",
         "Long 41"},
        {"exit do drops the entries of the blocks it leaves",
         "for k = 1 to 40\r\ndo\r\nif 1 then\r\nexit do\r\nend if\r\nloop until 1\r\nnext\r\nresult = k", "Long 41"},
        {"exit for inside while", "for i = 1 to 3\r\nwhile 1\r\nexit for\r\nwend\r\nnext\r\nresult = i", "Long 1"},
        {"names ignore case", "Total = 1\r\nTOTAL = total + 1\r\nresult = toTal", "Long 2"},
        {"now at the line end is a name", "result = now", "Long 0"},
        {"now before more text is the built-in", "now = 3", "Error 13"},
        {"comments and rem", "rem a remark\r\nresult = 1 ' the rest\r\n' whole line", "Long 1"},
        {"set keyword", "set result = 4", "Long 4"},
        {"randomize", "randomize\r\nresult = 1", "Long 1"},
        {"randomize with number", "randomize 3", "Error 12"},
    };
    // The helper takes the array by reference and gets its length from the type, so a new row
    // needs no count to be updated.
    ExpectPrograms(cases);
}

// Parameters are ByRef unless marked byval, but only a plain variable can receive the changed
// value: Inc(result + 0) leaves result at 1. A function returns what was last assigned to its own
// name, so F(1) * 10 + F(0) is 1 * 10 + 2 = 12. Bodies do not see global scalars, which read as 0
// there, but they do see global arrays. A function that calls itself is accepted as long as it is
// never called; the error comes at run time.
TEST(ScriptLanguageTest, ProceduresAndArrays)
{
    // Bounds are inclusive, so a(1, 2, 2) has 2 x 3 x 3 elements. The row-major row writes to
    // offsets 1 * 9 = 9 and 2 * 3 = 6; if bounds were used as sizes, both would land on offset 4
    // and overwrite each other. Redim preserve copies the flat storage without moving elements:
    // a(1, 2) of a(1, 2) is offset 1 * 3 + 2 = 5, which after growing to a(1, 3) is read as a(1,
    // 1), 1 * 4 + 1 = 5.
    const ProgramCase cases[] = {
        {"byref copies back", "sub Inc(n)\r\nn = n + 1\r\nend sub\r\nresult = 1\r\nInc(result)", "Long 2"},
        {"byval leaves caller", "sub Inc(byval n)\r\nn = n + 1\r\nend sub\r\nresult = 1\r\nInc(result)", "Long 1"},
        {"byref with expression", "sub Inc(n)\r\nn = n + 1\r\nend sub\r\nresult = 1\r\nInc(result + 0)", "Long 1"},
        {"call keyword", "sub Setit(n)\r\nn = 9\r\nend sub\r\ncall Setit(result)", "Long 9"},
        {"function result", "function Twice(x)\r\nTwice = x * 2\r\nend function\r\nresult = Twice(4) + 1", "Long 9"},
        {"function without assignment", "function F()\r\nend function\r\nresult = F()", "Empty"},
        {"exit function keeps value",
         "function F(x)\r\nF = 1\r\nif x then\r\nexit function\r\nend if\r\nF = 2\r\nend function\r\nresult = F(1) * 10 + F(0)",
         "Long 12"},
        {"globals invisible in body", "function F()\r\nF = g\r\nend function\r\ng = 5\r\nresult = F()", "Long 0"},
        {"global arrays visible", "dim a(2)\r\nfunction F()\r\nF = a(1)\r\nend function\r\na(1) = 7\r\nresult = F()", "Long 7"},
        {"recursion at run time",
         "function Fact(n)\r\nif n <= 1 then\r\nFact = 1\r\nelse\r\nk = n - 1\r\nFact = n * Fact(k)\r\nend if\r\nend function\r\nresult = Fact(3)",
         "Error 87"},
        {"own name on the right, never called", "function F(n)\r\nF = F(n)\r\nend function\r\nresult = 1", "Long 1"},
        {"exit sub drops the entries of the blocks it leaves",
         "sub S()\r\nfor i = 1 to 3\r\nexit sub\r\nnext\r\nend sub\r\nfor k = 1 to 40\r\ncall S()\r\nnext\r\nresult = k",
         "Long 41"},
        {"sub with params needs parens", "sub S(a)\r\nend sub\r\nS 1", "Error 5"},
        {"too few arguments", "sub S(a, b)\r\nend sub\r\nS(1)", "Error 70"},
        {"too many arguments", "sub S(a, b)\r\nend sub\r\nS(1, 2, 3)", "Error 4"},
        {"function in expression too few", "function F(a, b)\r\nend function\r\nresult = F(1)", "Error 70"},
        {"function in expression too many", "function F(a, b)\r\nend function\r\nresult = F(1, 2, 3)", "Error 4"},
        {"sub in expression", "sub S()\r\nend sub\r\nresult = S", "Error 84"},
        {"self call in expression", "function F(x)\r\ny = F(x)\r\nend function\r\nresult = F(1)", "Error 86"},
        {"array default empty", "dim a(3)\r\nresult = isempty(a(2))", "Boolean 255"},
        {"row-major storage", "dim a(1, 2, 2)\r\na(1, 0, 0) = 9\r\na(0, 2, 0) = 6\r\nresult = a(1, 0, 0) * 10 + a(0, 2, 0)",
         "Long 96"},
        {"subscript truncates", "dim a(3)\r\na(2) = 5\r\nresult = a(2.7)", "Long 5"},
        {"text subscript", "dim a(3)\r\na(2) = 5\r\nresult = a(\"2\")", "Long 5"},
        {"bad text subscript", "dim a(3)\r\nresult = a(\"x\")", "Error 59"},
        {"negative subscript", "dim a(3)\r\nresult = a(-1)", "Error 62"},
        {"subscript above bound", "dim a(3)\r\na(4) = 1", "Error 62"},
        {"subscript count", "dim a(3, 3)\r\na(1) = 1", "Error 63"},
        {"redim preserve grows",
         "redim a(2)\r\na(0) = 1\r\na(1) = 2\r\na(2) = 3\r\nredim preserve a(4)\r\nresult = a(0) + a(1) + a(2) & isempty(a(4))",
         "String 6TRUE"},
        {"redim preserve shrinks", "redim a(2)\r\na(1) = 2\r\nredim preserve a(1)\r\nresult = a(1) & ubound(a)", "String 21"},
        {"redim preserve 2d", "redim a(1, 2)\r\na(1, 2) = 5\r\nredim preserve a(1, 3)\r\nresult = a(1, 1)", "Long 5"},
        {"redim preserve first bound", "redim a(1, 2)\r\nredim preserve a(2, 2)", "Error 62"},
        {"redim fixed", "dim a(3)\r\nredim a(5)", "Error 67"},
        {"redim clears", "redim a(2)\r\na(1) = 3\r\nredim a(2)\r\nresult = isempty(a(1))", "Boolean 255"},
        {"redim with expression", "n = 4\r\nredim a(n - 1)\r\nresult = ubound(a)", "Long 3"},
        {"erase keeps bounds", "dim a(2)\r\na(1) = 3\r\nerase a\r\nresult = isempty(a(1)) & ubound(a)", "String TRUE2"},
        {"dim list", "dim a, b as string, c(), d(2, 3)\r\nresult = vartype(b) & isarray(c) & ubound(d)", "String 8TRUE3"},
        {"dim typed then reassigned", "dim s as string\r\ns = 5\r\nresult = vartype(s)", "Integer 3"},
        {"dim bound with point", "dim a(2.5)", "Error 59"},
        {"dim negative bound", "dim a(-1)", "Error 52"},
        {"dim twice", "dim a\r\ndim a", "Error 50"},
        {"dim array twice", "dim a(2)\r\ndim a(3)", "Error 53"},
        {"dim 17 dimensions", "dim a(0,0,0,0,0,0,0,0,0,0,0,0,0,0,0,0,0)", "Error 61"},
        {"huge array", "dim a(100000, 100000)", "Error 58"},
        {"huge redim", "redim a(2000000000)", "Error 58"},
        {"dim variant", "dim v as variant", "Error 95"},
    };
    ExpectPrograms(cases);
}

// Option explicit has to be the very first line; even an empty line or a comment ahead of it
// reports 64. Once it is on, reading and assigning an undeclared name both report 56, inside
// procedures too. That is why the passing program declares result itself.
TEST(ScriptLanguageTest, OptionExplicit)
{
    const ProgramCase cases[] = {
        {"declared", "option explicit\r\ndim result\r\nresult = 3", "Long 3"},
        {"undeclared assignment", "option explicit\r\nx = 1", "Error 56"},
        {"undeclared read", "option explicit\r\ndim result\r\nresult = y", "Error 56"},
        {"not first line", "\r\noption explicit", "Error 64"},
        {"after comment", "' c\r\noption explicit", "Error 64"},
        {"without explicit", "option base", "Error 65"},
        {"inside procedure", "option explicit\r\ndim result\r\nfunction F(a)\r\nF = b\r\nend function\r\nresult = F(1)",
         "Error 56"},
    };
    ExpectPrograms(cases);
}

// A failing program with the place where the failure must be reported. It needs its own runner,
// since RunForResult returns the code but not the line.
struct ErrorCase
{
    const char* program;
    int code;
    // Counted from 1, with empty lines included. It is not compared when code is 0, so the row for
    // a plain exit just holds 0.
    int line;
};

TEST(ScriptLanguageTest, ErrorCodesAndLines)
{
    // One code can cover several situations, so the line matters as well: 29 stands both for a
    // case outside any select and for a statement between select case and its first case. 12
    // covers extra text after a complete statement, such as next i, a second value after case, or
    // a statement on the same line as then.
    const ErrorCase cases[] = {
        {"if 1 then x = 1\r\nend if", 12, 1},
        {"for i = 1 to 2\r\nnext i", 12, 2},
        {"select case 1\r\ncase 1, 2\r\nend select", 12, 2},
        {"do\r\nloop", 41, 2},
        {"do while 1\r\nloop until 1", 12, 2},
        {"exit", 0, 0},
        {"sub S()\r\nexit\r\nend sub", 79, 2},
        {"function F()\r\nexit\r\nend function", 78, 2},
        {"select case 1\r\nx = 1\r\ncase 1\r\nend select", 29, 2},
        {"select case 1\r\ncase else\r\nend select", 28, 3},
        {"select case 1\r\ncase else\r\ncase else\r\nend select", 33, 3},
        {"select case 1\r\ncase else\r\ncase 1\r\nend select", 34, 3},
        {"end", 47, 1},
        {"end if", 25, 1},
        {"x = 1\r\nfor i = 1 to 2\r\nfunction F()\r\nend function\r\nnext", 85, 3},
        {"sub A()\r\nsub B()\r\nend sub\r\nend sub", 80, 2},
        {"sub A()\r\ndeclare sub X lib \"x\"\r\nend sub", 97, 2},
        {"sub A(p, p)\r\nend sub", 82, 1},
        {"sub A(a)\r\nend sub", 82, 1},
        {"dim x\r\nfunction x()\r\nend function", 72, 2},
        {"x = 1\r\nif x then\r\ny = 2", 22, 2},
        {"for i = 1 to 2\r\nx = 1", 16, 1},
        {"while 1\r\nx = 1", 37, 1},
        {"do\r\nx = 1", 40, 1},
        {"sub A()\r\nx = 1", 77, 1},
        {"function A()\r\nx = 1", 76, 1},
        {"next", 18, 1},
        {"wend", 36, 1},
        {"loop", 39, 1},
        {"else", 23, 1},
        {"elseif 1 then", 25, 1},
        {"case 1", 29, 1},
        {"end sub", 49, 1},
        {"end function", 48, 1},
        {"end select", 32, 1},
        {"if 1 then\r\nelse\r\nelse\r\nend if", 23, 3},
        {"if 1 then\r\nelse\r\nelseif 1 then\r\nend if", 26, 3},
        {"exit for", 43, 1},
        {"do\r\nfor i = 1 to 2\r\nexit do\r\nnext\r\nloop until 1", 44, 3},
        {"exit sub", 46, 1},
        {"exit function", 45, 1},
        {"call x", 88, 1},
        {"len(\"a\")", 13, 1},
        {"for 1 = 1 to 2\r\nnext", 14, 1},
        {"for i 1 to 2\r\nnext", 13, 1},
        {"for i = 1 step 2\r\nnext", 19, 1},
        {"if 1\r\nend if", 20, 1},
        {"select 1\r\nend select", 27, 1},
        {"do foo\r\nloop", 11, 1},
        {"x = 1\r\ny = 2\r\nz = (1", 4, 3},
        {"x = 1\r\n\r\ny = 1 2", 12, 3},
        {"sub A(\r\nend sub", 74, 1},
        {"sub 5\r\nend sub", 75, 1},
        {"declare function F \"x\"", 91, 1},
        {"declare function F lib 5", 93, 1},
        {"declare function F lib \"x\" alias 5", 94, 1},
        {"declare F lib \"x\"", 92, 1},
        {"declare function F lib \"x\" (a as foo)", 95, 1},
        {"declare sub F lib \"x\" () as long", 96, 1},
        {"declare function F lib \"x\" (5)", 90, 1},
        {"x.y = 1", 102, 1},
        {"sub g()\r\nend sub\r\nset function g", 75, 3},
        {"declare sub k lib \"k\"\r\nsub k()\r\nend sub", 73, 2},
        {"x = 1 y", 12, 1},
        {"x", 13, 1},
    };
    for (const ErrorCase& c : cases) {
        // Kept in a local variable because LastError is read after the run. A new engine per row
        // keeps an earlier error from passing for the current one.
        CScriptEngine engine;
        CRecordingUi ui;
        engine.SetUi(&ui);
        engine.SetScript(c.program);
        EXPECT_EQ(engine.Run(0), c.code) << c.program;
        // A run that ends normally has no error position and nothing to show, so only its return
        // code is compared.
        if (c.code != 0) {
            EXPECT_EQ(engine.LastError().line, c.line) << c.program;
            // The user must see each failure once. Two reports would mean that the error was shown
            // again on its way out, none that it was swallowed.
            EXPECT_EQ(ui.reports.size(), 1u) << c.program;
        }
    }
}

// Each loop runs once and has its own counter, i0 to i32, so nothing but the nesting depth can
// make this program fail.
TEST(ScriptLanguageTest, ThirtyThirdOpenBlockFailsAtRunTime)
{
    std::string program;
    for (int i = 0; i < 33; ++i)
        program += "for i" + std::to_string(i) + " = 1 to 1\r\n";
    // As many next lines as loops keep the program well formed; otherwise the missing next would
    // be reported as 16 instead.
    for (int i = 0; i < 33; ++i)
        program += "next\r\n";
    CScriptEngine engine;
    CRecordingUi ui;
    engine.SetUi(&ui);
    engine.SetScript(program.c_str());
    EXPECT_EQ(engine.Run(0), 15);
}

// Input nested far deeper than any real script must end in an error code rather than exhaust the
// native stack. One engine runs all the programs in turn, so the test also shows that it can take
// a new script after a failed run.
TEST(ScriptLanguageTest, DeepTextsAreErrorsNotCrashes)
{
    CScriptEngine engine;
    CRecordingUi ui;
    engine.SetUi(&ui);
    // The parentheses are balanced, so the failure comes from the depth and not from a missing
    // bracket, which would be 4.
    const std::string parens = "x = " + std::string(5000, '(') + "1" + std::string(5000, ')');
    engine.SetScript(parens.c_str());
    EXPECT_EQ(engine.Run(0), 58);

    // 1100 balanced blocks fail with the same 15 as the 33 nested loops above.
    std::string nested;
    for (int i = 0; i < 1100; ++i)
        nested += "if 1 then\r\n";
    for (int i = 0; i < 1100; ++i)
        nested += "end if\r\n";
    engine.SetScript(nested.c_str());
    EXPECT_EQ(engine.Run(0), 15);

    // The 257th nested call fails; so does a 33rd open If of nested calls.
    engine.SetScript("sub R(n)\r\nk = n + 1\r\ncall R(k)\r\nend sub\r\ncall R(0)");
    EXPECT_EQ(engine.Run(0), 86);
    // Each call with n above 0 keeps its If open while it calls the next one. R(20) therefore has
    // 20 blocks open at its deepest point, which is within the limit of 32.
    engine.SetScript("sub R(n)\r\nif n > 0 then\r\nk = n - 1\r\ncall R(k)\r\nend if\r\nend sub\r\ncall R(20)");
    EXPECT_EQ(engine.Run(0), 0);
    // Here n runs down from 40, so the 33rd If opens in the call with n = 8. That is only 33 calls
    // deep, far from the call limit, which shows that open blocks are counted across calls and not
    // per procedure.
    engine.SetScript("sub R(n)\r\nif n > 0 then\r\nk = n - 1\r\ncall R(k)\r\nend if\r\nend sub\r\ncall R(40)");
    // An If beyond the limit reports 24 when nested calls open it, while blocks nested in the
    // program text report 15.
    EXPECT_EQ(engine.Run(0), 24);
}

}  // namespace

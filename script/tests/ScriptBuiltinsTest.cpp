// Guards the built-in functions: their result types, byte-counted text
// handling, argument checks and error codes, and the message and input boxes.
#include <gtest/gtest.h>

#include "ScriptTestSupport.h"

namespace {

// Evaluates short MxScript expressions and programs and compares each answer, written as type name
// plus value, with an expected text. The table tests send rows of BuiltinCase through EvalExpr, so
// a wrong result type fails just as a wrong value does, and a refused expression shows up as Error
// with its code. The later tests need variables, arrays or boxes, so they run whole programs on
// one engine whose CRecordingUi supplies prepared answers and records what would have been
// displayed.
struct BuiltinCase
{
    const char* expression;
    const char* expected;
};

// Results widen when the operand's type cannot hold them: abs(-32768) is the Long 32768, and the
// magnitude of the lowest Long, 2147483648, becomes a Double. Conversions do not widen but fail,
// as cint(32768) does.
TEST(ScriptBuiltinsTest, NumbersAndConversions)
{
    // The halves pin the rounding directions: int goes down (2.5 to 2, -2.5 to -3), fix gives 3
    // and -2, and cint cuts the fraction off (-2.7 to -2). Hex keeps a sign and magnitude, hence
    // -FF. The vartype rows expect the VARIANT numbering, in which a String is 8, not the
    // svtString code 12.
    const BuiltinCase cases[] = {
        {"abs(-32768)", "Long 32768"},
        {"abs(clng(-2147483647) - 1)", "Double 2147483648"},
        {"abs(true)", "Integer 1"},
        {"abs(empty)", "Integer 0"},
        {"abs(\"-5\")", "Double 5"},
        {"abs(\"x\")", "Error 2"},
        {"abs(null)", "Error 2"},
        {"fix(2.5)", "Double 3"},
        {"fix(-2.5)", "Double -2"},
        {"int(2.5)", "Double 2"},
        {"int(-2.5)", "Double -3"},
        {"fix(csng(2.5))", "Single 3"},
        {"fix(7)", "Long 7"},
        {"cint(2.7)", "Integer 2"},
        {"cint(-2.7)", "Integer -2"},
        {"cint(32768)", "Error 3"},
        {"cbyte(-1)", "Error 3"},
        {"cbool(0.1)", "Boolean 255"},
        {"csng(1e39)", "Error 3"},
        {"clng(\"12\")", "Long 12"},
        {"cdbl(true)", "Double -1"},
        {"cstr(5)", "String 5"},
        {"cstr(5.0)", "String 5.0"},
        {"cstr(true)", "String TRUE"},
        {"log(100)", "Double 2"},
        {"log(0)", "Error 8"},
        {"sqr(-1)", "Error 8"},
        {"sqr(16)", "Double 4"},
        {"exp(1000)", "Error 3"},
        {"sgn(-3)", "Integer -1"},
        {"hex(255)", "String FF"},
        {"hex(-255)", "String -FF"},
        {"oct(8)", "String 10"},
        {"hex(2147483648)", "Error 3"},
        {"chr(65)", "String A"},
        {"len(chr(200))", "Long 1"},
        {"asc(chr(200))", "Byte 0"},
        {"asc(\"\")", "Byte 0"},
        {"asc(65)", "Error 2"},
        {"asc(\"中\")", "Byte 214"},
        {"cdate(0.5)", "String 1899-12-30 12:0:0"},
        {"cdate(1)", "Error 2"},
        {"cdate(\"2003-1-1\")", "Error 2"},
        {"vartype(1.5)", "Integer 5"},
        {"vartype(\"a\")", "Integer 8"},
        {"vartype(empty)", "Integer 0"},
        {"vartype(null)", "Integer 1"},
        {"vartype(true)", "Integer 11"},
        {"isnumeric(\"12\")", "Boolean 0"},
        {"isnumeric(12)", "Boolean 255"},
        {"isnull(never_assigned)", "Boolean 0"},
        {"isempty(never_assigned)", "Boolean 0"},
        {"ascb(\"a\")", "Error 4"},
        {"lenb(\"a\")", "Error 4"},
        {"abs 1", "Error 5"},
        {"left(\"abc\" 2)", "Error 70"},
        {"left(\"abc\", 2, 3)", "Error 4"},
        {"len()", "Error 11"},
    };
    // EXPECT rather than ASSERT lets the remaining rows run after a mismatch, and the streamed
    // expression names the failing row.
    for (const BuiltinCase& c : cases)
        EXPECT_EQ(EvalExpr(c.expression), c.expected) << c.expression;
}

// Lengths and positions are in bytes, two for a Chinese character, so the second character of a
// text starts at position 3.
TEST(ScriptBuiltinsTest, TextFunctionsCountBytes)
{
    // instr takes the start, the sought text and the searched text, and counts its answer from the
    // start position: "c" in "abc" is 3 from start 1 but 2 from start 2. A hit is a Long, a miss
    // the Integer 0. strcomp("a", "B") is 1 because byte 97 is above 66; ignoring case would
    // reverse it.
    const BuiltinCase cases[] = {
        {"len(\"中文ab\")", "Long 6"},
        {"len(123)", "Error 2"},
        {"left(123, 2)", "String 12"},
        {"left(\"中文\", 2)", "String 中"},
        {"right(\"ab中\", 2)", "String 中"},
        {"left(\"abc\", 0)", "String "},
        {"left(\"abc\", 9)", "String abc"},
        {"mid(\"abcdef\", 0, 2)", "String ab"},
        {"mid(\"abc\", 5, 1)", "String "},
        {"mid(\"abc\", 2, -1)", "String "},
        {"mid(\"中文字\", 3, 2)", "String 文"},
        {"mid(\"abc\", 2)", "Error 70"},
        {"instr(1, \"c\", \"abc\")", "Long 3"},
        {"instr(2, \"c\", \"abc\")", "Long 2"},
        {"instr(4, \"c\", \"abc\")", "Integer 0"},
        {"instr(0, \"c\", \"abc\")", "Integer 0"},
        {"instr(1, \"\", \"abc\")", "Long 1"},
        {"instr(1, \"文\", \"中文\")", "Long 3"},
        {"lcase(\"ABC中\")", "String abc中"},
        {"ucase(\"abc中\")", "String ABC中"},
        {"ltrim(\"  \tab \")", "String ab "},
        {"rtrim(\" ab \t\")", "String  ab"},
        {"trim(\" ab \")", "String ab"},
        {"trim(5)", "Error 2"},
        {"strcomp(\"a\", \"B\")", "Integer 1"},
        {"strcomp(\"ab\", \"abc\")", "Integer -1"},
        {"strcomp(\"ab\", \"ab\")", "Integer 0"},
        {"strfromch(3, \"xyz\")", "String xxx"},
        {"strfromch(0, \"xyz\")", "String "},
        {"space(-1)", "String "},
        {"len(space(3))", "Long 3"},
        {"space(2000000000)", "Error 58"},
    };
    for (const BuiltinCase& c : cases)
        EXPECT_EQ(EvalExpr(c.expression), c.expected) << c.expression;
}

TEST(ScriptBuiltinsTest, DatesAndTimes)
{
    // Impossible dates are refused, not carried over into the next month. Sunday counts as 0,
    // since 2003-6-1 was one. A time without a date falls on 1899-12-30, the zero day of OLE
    // dates. len accepts Strings only, so the last row also shows that date() returns text.
    const BuiltinCase cases[] = {
        {"dateserial(2004, 2, 29)", "Date 2004-2-29  0:0:0"},
        {"dateserial(2003, 2, 29)", "Error 70"},
        {"dateserial(2003, 13, 1)", "Error 70"},
        {"dateserial(-1, 1, 1)", "Error 70"},
        {"timeserial(25, 0, 0)", "Error 70"},
        {"hour(timeserial(10, 20, 30)) & minute(timeserial(10, 20, 30))", "String 1020"},
        {"weekday(dateserial(2003, 6, 1))", "Integer 0"},
        {"year(\"2003-1-1\")", "Error 2"},
        {"year(datevalue(\"2003-1-1\"))", "Integer 2003"},
        {"datevalue(\"2003-1-5 10:20:30\")", "Date 2003-1-5  10:20:30"},
        {"datevalue(\"2003-\" & \"1-1\")", "Error 4"},
        {"datevalue(\"not a date\")", "Error 7"},
        {"datevalue(5)", "Error 2"},
        {"timevalue(\"10:20:30\")", "Date 1899-12-30  10:20:30"},
        {"month(dateserial(2003, 7, 5)) + day(dateserial(2003, 7, 5))", "Integer 12"},
        {"dateserial(2003, 1, 31) + 1", "Date 2003-2-1  0:0:0"},
        {"vartype(now())", "Integer 7"},
        {"now(1)", "Error 70"},
        {"date(1)", "Error 4"},
        {"len(date()) >= 8", "Boolean 255"},
    };
    for (const BuiltinCase& c : cases)
        EXPECT_EQ(EvalExpr(c.expression), c.expected) << c.expression;
}

TEST(ScriptBuiltinsTest, ArraysAndRandomNumbers)
{
    CScriptEngine e;
    CRecordingUi ui;
    e.SetUi(&ui);
    // The joined text reads TRUE, 8192, FALSE, 0, 7: ubound reports the last dimension's 7, not
    // the first one's 3, and an element is no array.
    EXPECT_EQ(RunForResult(e, "dim a(3, 7)\r\nresult = isarray(a) & vartype(a) & isarray(a(0, 0)) & lbound(a) & ubound(a)"),
              "String TRUE8192FALSE07");
    EXPECT_EQ(RunForResult(e, "x = 1\r\nresult = ubound(x)"), "Error 2");
    // Equal arguments must give equal numbers, so the test needs no fixed value and checks just
    // the range.
    EXPECT_EQ(RunForResult(e, "a = rnd(7)\r\nb = rnd(7)\r\nresult = (a = b) and a >= 0 and a <= 32767"), "Boolean 255");
    EXPECT_EQ(RunForResult(e, "a = rnd()\r\nresult = a >= 0 and a <= 32767 and vartype(a) = 3"), "Boolean 255");
}

TEST(ScriptBuiltinsTest, MessageBox)
{
    CScriptEngine e;
    CRecordingUi ui;
    e.SetUi(&ui);
    // One answer is prepared; the second box finds the list used up and yields 1.
    ui.boxAnswers = {6};
    EXPECT_EQ(RunForResult(e, "result = msgbox(\"q\", 292, \"t\")"), "Integer 6");
    EXPECT_EQ(RunForResult(e, "result = msgbox(\"q\", , \"t\")"), "Integer 1");
    EXPECT_EQ(RunForResult(e, "msgbox \"hello\"\r\nmsgbox(\"x\", 300)\r\nmsgbox 5, 4096 + 4, 1.5"), "none");
    // Flags 292 arrive whole, while 300, which is 256 + 44, arrives as 256. Numbers given as text
    // or title are converted, and an omitted title gets the default caption.
    EXPECT_EQ(ui.boxes, (std::vector<std::string>{"q|t|292", "q|t|0", "hello|Corvenda MxScript|0",
                                                  "x|Corvenda MxScript|256", "5|1.5|4100"}));
    EXPECT_EQ(RunForResult(e, "result = msgbox(\"q\", \"x\")"), "Error 9");
    // As a statement the call must end at its closing parenthesis, so the & is refused.
    EXPECT_EQ(RunForResult(e, "msgbox(\"hello\") & 1"), "Error 12");
    EXPECT_EQ(RunForResult(e, "result = msgbox(\"q\", 1, \"t\", 4)"), "Error 70");
}

TEST(ScriptBuiltinsTest, InputBox)
{
    CScriptEngine e;
    CRecordingUi ui;
    e.SetUi(&ui);
    ui.inputAnswers = {"typed"};
    EXPECT_EQ(RunForResult(e, "result = inputbox(\"p\", , , 10)"), "String typed");
    EXPECT_EQ(RunForResult(e, "result = inputbox(\"p\", \"t\", \"d\", -5, 99999)"), "String ");
    ASSERT_EQ(ui.inputs.size(), 2u);
    EXPECT_EQ(ui.inputs[0], "p|Corvenda MxScript||10,347");
    // Coordinates that are omitted or out of range fall back to 262 and 347: here -5 and 99999 are
    // both replaced, while the first call kept its 10.
    EXPECT_EQ(ui.inputs[1], "p|t|d|262,347");
    EXPECT_EQ(RunForResult(e, "result = inputbox(\"p\", \"t\", \"d\", \"x\")"), "Error 9");
    EXPECT_EQ(RunForResult(e, "result = inputbox(\"p\", 1, 2, 3, 4, 5)"), "Error 70");
}

}  // namespace

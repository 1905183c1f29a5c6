// Guards against wrong formula results: operator precedence, ranges, error values, dependency order of recalculation, references not following inserted or deleted cells, and the wrong one of two added functions being called.
#include <gtest/gtest.h>

#include "SheetBook.h"

namespace {

std::string Show(const CSheetValue& v)
{
    switch (v.kind) {
    case CSheetValue::Number: return SheetGeneralNumber(v.num);
    case CSheetValue::Text: return "'" + v.text;
    case CSheetValue::Logical: return v.num ? "TRUE" : "FALSE";
    case CSheetValue::Error: return SheetErrorText(v.err);
    default: return "<empty>";
    }
}

class SheetFormulaTest : public ::testing::Test
{
protected:
    void SetUp() override
    {
        book.SetNumber(1, 1, 1);
        book.SetNumber(2, 1, 2);
        book.SetNumber(3, 1, 3);
        book.SetText(1, 2, "abc");
    }
    std::string Eval(const std::string& f)
    {
        if (!book.SetFormula(10, 10, f))
            return "<parse error>";
        return Show(book.GetValue(10, 10));
    }
    CSheetBook book;
};

TEST_F(SheetFormulaTest, OperatorsFunctionsAndErrors)
{
    const struct
    {
        const char* formula;
        const char* result;
    } cases[] = {
        {"1+2*3", "7"},
        {"(1+2)*3", "9"},
        {"2^3^2", "64"},
        {"-2^2", "4"},
        {"10-2-3", "5"},
        {"2*3%", "0.06"},
        {"=1+2=3", "TRUE"},
        {"\"a\"&\"b\"", "'ab"},
        {"A1&B1", "'1abc"},
        {"1<\"a\"", "TRUE"},
        {"\"B\"=\"b\"", "TRUE"},
        {"3>=3", "TRUE"},
        {"2<>2", "FALSE"},
        {"SUM(A1:A3)", "6"},
        {"sum(a1:a3,10)", "16"},
        {"SUM(A3:A1)", "6"},
        {"AVERAGE(A1:A3)", "2"},
        {"MIN(A1:A3)", "1"},
        {"MAX(A1:A3,-5)", "3"},
        {"SUM(A1:B3)", "6"},
        {"SUM(\"4\",1)", "5"},
        {"ROUND(2.345,2)", "2.35"},
        {"ROUND(1.005,2)", "1.01"},
        {"ROUND(-2.5,0)", "-3"},
        {"ROUND(1234.5,-2)", "1200"},
        {"INT(-2.5)", "-3"},
        {"ABS(-3)", "3"},
        {"SQR(16)", "4"},
        {"LN(EXP(2))", "2"},
        {"LOG(1000)", "3"},
        {"SIN(0)", "0"},
        {"COS(0)", "1"},
        {"TAN(0)", "0"},
        {"IF(A1>0,\"yes\",\"no\")", "'yes"},
        {"IF(A1>5,1)", "FALSE"},
        {"IF(A1,A2,A3)", "2"},
        {"A9", "0"},
        {"A9&\"x\"", "'x"},
        {"A9+1", "1"},
        {"1/0", "#DIV/0!"},
        {"B1+1", "#VALUE!"},
        {"SQR(-1)", "#NUM!"},
        {"LN(0)", "#NUM!"},
        {"NOSUCH(1)", "#NAME?"},
        {"SUM(A1:A3)+1/0", "#DIV/0!"},
        {"AVERAGE(B1:B2)", "#DIV/0!"},
        {"#N/A+1", "#N/A"},
        {"ROUND(1)", "#VALUE!"},
        {"1+", "<parse error>"},
        {"SUM(1,", "<parse error>"},
        {"(1", "<parse error>"},
        {"A1:", "<parse error>"},
        {"\"abc", "<parse error>"},
        {"1 2", "<parse error>"},
        {"IW1", "<parse error>"},
        {"A0", "<parse error>"},
        {"中", "<parse error>"},
        {"", "<empty>"},
    };
    for (const auto& c : cases)
        EXPECT_EQ(Eval(c.formula), c.result) << c.formula;
}

TEST_F(SheetFormulaTest, FormulaTextIsCanonicalAndKeepsEscapedTexts)
{
    ASSERT_TRUE(book.SetFormula(5, 5, "=sum(a1:$b$2) + 1"));
    EXPECT_EQ(book.GetFormula(5, 5), "SUM(A1:$B$2)+1");
    ASSERT_TRUE(book.SetFormula(5, 5, "QC(\"1001\",\"~c4ea\",\"~bde8\",\"\",\"say \"\"hi\"\"\")"));
    EXPECT_EQ(book.GetFormula(5, 5), "QC(\"1001\",\"~c4ea\",\"~bde8\",\"\",\"say \"\"hi\"\"\")");
    ASSERT_TRUE(book.SetFormula(5, 5, "\"合计\"&A1"));
    EXPECT_EQ(book.GetText(5, 5), "合计1");
    EXPECT_EQ(book.GetFormula(1, 1), "");  // constants have no formula
    EXPECT_FALSE(book.SetFormula(5, 5, "1+"));
    EXPECT_EQ(book.GetFormula(5, 5), "\"合计\"&A1");  // a refused formula changes nothing
}

TEST_F(SheetFormulaTest, RecalculatesInDependencyOrder)
{
    // Written so that each formula comes before the cells it reads.
    ASSERT_TRUE(book.SetFormula(1, 5, "E2+1"));
    ASSERT_TRUE(book.SetFormula(2, 5, "E3*2"));
    ASSERT_TRUE(book.SetFormula(3, 5, "SUM(F1:F3)"));
    ASSERT_TRUE(book.SetFormula(1, 6, "A1+A2"));
    ASSERT_TRUE(book.SetFormula(2, 6, "F1*10"));
    book.SetNumber(3, 6, 0.5);
    EXPECT_EQ(book.GetNumber(3, 5), 33.5);
    EXPECT_EQ(book.GetNumber(2, 5), 67);
    EXPECT_EQ(book.GetNumber(1, 5), 68);
    book.SetNumber(1, 1, 11);  // changes flow through on the next read
    EXPECT_EQ(book.GetNumber(1, 5), (13 * 10 + 13 + 0.5) * 2 + 1);
    // A constant over a formula cell stops it being computed.
    book.SetNumber(3, 5, 1);
    EXPECT_EQ(book.GetNumber(2, 5), 2);
    // A cycle gives an error instead of a hang or a stale value.
    ASSERT_TRUE(book.SetFormula(1, 7, "G2"));
    ASSERT_TRUE(book.SetFormula(2, 7, "G1+1"));
    EXPECT_EQ(book.GetType(1, 7), kTypeError);
}

struct Recorder : ISheetBookEvents
{
    CSheetBook* book = nullptr;
    int starts = 0;
    void OnRecalcStarting() override
    {
        // As the report view does: fill a placeholder just before computing.
        ++starts;
        if (book->GetFormula(1, 3) == "A1+\"~c4ea\"")
            book->SetFormula(1, 3, "A1+2003");
    }
};

TEST_F(SheetFormulaTest, RecalcStartingEventMayRewriteFormulas)
{
    Recorder rec;
    rec.book = &book;
    book.SetEvents(&rec);
    ASSERT_TRUE(book.SetFormula(1, 3, "A1+\"~c4ea\""));
    EXPECT_EQ(book.GetNumber(1, 3), 2004);
    EXPECT_EQ(rec.starts, 1);
    EXPECT_EQ(book.GetNumber(1, 3), 2004);
    EXPECT_EQ(rec.starts, 1);  // nothing changed: no second recalculation
    book.Recalc();
    EXPECT_EQ(rec.starts, 2);
    book.SetEvents(nullptr);
}

TEST(SheetFormulaShift, ReferencesFollowInsertAndDelete)
{
    const struct
    {
        const char* formula;
        bool rows;
        int at, count;
        const char* after;
    } cases[] = {
        {"A5", true, 3, 2, "A7"},
        {"A2", true, 3, 2, "A2"},
        {"SUM(A1:A4)", true, 3, 2, "SUM(A1:A6)"},
        {"SUM(A3:A4)", true, 3, 2, "SUM(A5:A6)"},
        {"A5", true, 3, -2, "A3"},
        {"A3+A4", true, 3, -2, "#REF!+#REF!"},
        {"SUM(A1:A5)", true, 2, -2, "SUM(A1:A3)"},
        {"SUM(A2:A3)", true, 2, -2, "SUM(#REF!)"},
        {"SUM(A3:A9)", true, 2, -2, "SUM(A2:A7)"},
        {"$C$3", false, 2, 1, "$D$3"},
        {"B1+C1", false, 2, -1, "#REF!+B1"},
        {"A65536", true, 1, 1, "A65537"},
        {"A1048576", true, 1, 1, "#REF!"},
    };
    for (const auto& c : cases) {
        CSheetFormula f;
        ASSERT_TRUE(f.Parse(c.formula));
        if (c.rows)
            f.ShiftRows(c.at, c.count);
        else
            f.ShiftCols(c.at, c.count);
        EXPECT_EQ(f.Text(), c.after) << c.formula;
    }
    CSheetFormula copy;
    ASSERT_TRUE(copy.Parse("A1+$A1+A$1+$A$1"));
    copy.Offset(2, 1);
    EXPECT_EQ(copy.Text(), "B3+$A3+B$1+$A$1");
    copy.Offset(-5, 0);
    EXPECT_EQ(copy.Text(), "#REF!+#REF!+B$1+$A$1");
}

// An add-in's recalculation hook brackets every evaluation of one
// recalculation, once, whether the recalculation was asked for or came from
// an edit.
TEST(SheetAddIns, RecalcHookBracketsEachRecalculation)
{
    CSheetBook book;
    CSheetAddIns& ai = book.AddIns();
    const int id = ai.RegisterLocal("data", true);
    std::string log;
    ai.AddFunction(id, "F", -1, [&](const std::vector<CSheetArg>&, CSheetValue& r, ISheetEvalContext&) {
        log += "f";
        r = CSheetValue::MakeNumber(1);
    });
    ASSERT_TRUE(ai.SetRecalcHook(id, [&](bool bStarting) { log += bStarting ? "(" : ")"; }));
    EXPECT_FALSE(ai.SetRecalcHook(id + 1, [](bool) {}));
    ASSERT_TRUE(book.SetFormula(1, 1, "F()"));
    ASSERT_TRUE(book.SetFormula(2, 1, "F()+A1"));
    log.clear();
    book.Recalc();
    EXPECT_EQ(log, "(ff)");
    log.clear();
    book.SetNumber(3, 1, 5);  // an edit recalculates on the next read
    EXPECT_EQ(book.GetNumber(2, 1), 2);
    EXPECT_EQ(log, "(ff)");
}

TEST(SheetAddIns, EnabledRegistrationOfASharedNameIsCalled)
{
    CSheetBook book;
    CSheetAddIns& ai = book.AddIns();
    const int design = ai.RegisterLocal("design", true);
    const int data = ai.RegisterLocal("data", false);
    auto fixed = [](const std::vector<CSheetArg>&, CSheetValue& r, ISheetEvalContext&) { r = CSheetValue::MakeText("公式单元"); };
    ai.AddFunction(design, "QC", -1, fixed);
    ai.AddFunction(design, "YEAR_MX", -1, fixed);
    // The data add-in sums numbers and first cells of ranges, answers a text
    // argument with a text, and gives no value for a negative number.
    ai.AddFunction(data, "qc", -1, [](const std::vector<CSheetArg>& args, CSheetValue& r, ISheetEvalContext& ctx) {
        double s = 0;
        for (const CSheetArg& a : args) {
            const CSheetValue v = a.bRange ? ctx.CellValue(a.range.row1, a.range.col1) : a.value;
            if (v.kind == CSheetValue::Text) {
                r = CSheetValue::MakeText("参数类型错误\n");
                return;
            }
            if (v.num < 0)
                return;
            s += v.num;
        }
        r = CSheetValue::MakeNumber(s);
    });
    ai.AddFunction(data, "RETURN.ME", 1, [](const std::vector<CSheetArg>& args, CSheetValue& r, ISheetEvalContext& ctx) {
        r = args[0].bRange ? ctx.CellValue(args[0].range.row1, args[0].range.col1) : args[0].value;
    });
    book.SetNumber(1, 1, 7);
    book.SetNumber(2, 1, 8);
    ASSERT_TRUE(book.SetFormula(1, 2, "QC(1,2)+0"));
    ASSERT_TRUE(book.SetFormula(2, 2, "QC(A1:A2,3)"));
    ASSERT_TRUE(book.SetFormula(3, 2, "QC(-1)"));
    ASSERT_TRUE(book.SetFormula(4, 2, "RETURN.ME(A2)"));
    ASSERT_TRUE(book.SetFormula(5, 2, "RETURN.ME(1,2)"));
    ASSERT_TRUE(book.SetFormula(6, 2, "QC(\"x\")"));
    ASSERT_TRUE(book.SetFormula(7, 2, "YEAR_MX()"));
    EXPECT_EQ(book.GetText(2, 2), "公式单元");
    EXPECT_EQ(book.GetText(1, 2), "#VALUE!");
    EXPECT_EQ(book.GetText(4, 2), "#NAME?");  // only the disabled add-in has it
    book.AddIns().SetEnabled(design, false);
    book.AddIns().SetEnabled(data, true);
    book.Recalc();
    EXPECT_EQ(book.GetNumber(1, 2), 3);
    EXPECT_EQ(book.GetNumber(2, 2), 10);
    EXPECT_EQ(book.GetType(3, 2), kTypeEmpty);
    EXPECT_EQ(book.GetNumber(4, 2), 8);
    EXPECT_EQ(book.GetText(5, 2), "#VALUE!");  // registered for one argument
    EXPECT_EQ(book.GetText(6, 2), "参数类型错误\n");
    EXPECT_EQ(book.GetText(7, 2), "#NAME?");
    // Both enabled: the first registration answers.
    book.AddIns().SetEnabled(design, true);
    book.Recalc();
    EXPECT_EQ(book.GetText(2, 2), "公式单元");
}

// An add-in whose answers stand for the whole cell: every formula that calls
// it, or reads a cell that shows such an answer (alone, in a range, through a
// chain of cells), shows the answer whatever the rest of its expression
// gives; a formula that meets none computes as before, and so does every
// formula once the add-in is disabled.
TEST(SheetAddIns, AnswersForTheCellStandForEveryFormulaThatMeetsThem)
{
    CSheetBook book;
    CSheetAddIns& ai = book.AddIns();
    const int design = ai.RegisterLocal("design", true);
    const int data = ai.RegisterLocal("data", false);
    ai.AddFunction(design, "QC", -1, [](const std::vector<CSheetArg>&, CSheetValue& r, ISheetEvalContext&) {
        r = CSheetValue::MakeText("公式单元");
    });
    ai.AddFunction(data, "QC", -1, [](const std::vector<CSheetArg>& args, CSheetValue& r, ISheetEvalContext&) {
        r = CSheetValue::MakeNumber(args.empty() ? 0 : args[0].value.num);
    });
    EXPECT_FALSE(ai.AnswersForCell(design));
    EXPECT_FALSE(ai.SetAnswersForCell(data + 1, true));
    ASSERT_TRUE(ai.SetAnswersForCell(design, true));
    EXPECT_TRUE(ai.AnswersForCell(design));
    book.SetNumber(1, 1, 5);
    const struct
    {
        int row;
        const char* formula;
        const char* format;  // shown with the design add-in
        double data;         // the value with the data add-in
    } cases[] = {
        {1, "QC(1)+QC(2)", "公式单元", 3},
        {2, "QC(1)-QC(2)*2", "公式单元", -3},
        {3, "B1+B2", "公式单元", 0},
        {4, "SUM(B1:B3)", "公式单元", 0},
        {5, "ROUND(B4/100,2)", "公式单元", 0},
        {6, "1/0+QC(4)", "公式单元", 0},  // an error elsewhere in the expression
        {7, "IF(A1>0,QC(7),0)", "公式单元", 7},
        {8, "A1*2", "10", 10},  // meets no answer for the cell
    };
    for (const auto& c : cases)
        ASSERT_TRUE(book.SetFormula(c.row, 2, c.formula)) << c.formula;
    book.Recalc();
    for (const auto& c : cases)
        EXPECT_EQ(book.GetText(c.row, 2), c.format) << c.formula;
    ai.SetEnabled(design, false);
    ai.SetEnabled(data, true);
    book.Recalc();
    for (const auto& c : cases) {
        if (c.row == 6) {
            EXPECT_EQ(book.GetText(c.row, 2), "#DIV/0!");
            continue;
        }
        EXPECT_EQ(book.GetNumber(c.row, 2), c.data) << c.formula;
    }
}

}  // namespace

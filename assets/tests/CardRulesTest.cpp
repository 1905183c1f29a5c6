// The card form's cell checks and derivations as one table (the cells before,
// the cell left, the message and focus, the cells after), the hand table of
// an original card, the save's required cells and the account picker's text.
#include <map>
#include <string>

#include "AssetCardsFixture.h"
#include "AssetsCardRules.h"

namespace {

using namespace assetstest;
using namespace assets;

class CMapCells : public ICardCells
{
public:
    // operator[] adds a cell that was never seeded and yields an empty text for it, so a case
    // lists just the cells that matter to it. A read can therefore enlarge the map.
    CString Get(const char* cell) override { return m[cell].c_str(); }
    // Overwrites whatever the cell held, so a derived figure replaces the seeded one and shows up
    // directly in m.
    void Set(const char* cell, const CString& text) override { m[cell] = text.GetString(); }
    // Cell name to cell text. Public because the tests fill it before a check and read it
    // afterwards.
    std::map<std::string, std::string> m;
};

// Adds to the card fixture the rows that the expected texts of the table depend on, and a ready
// set of cells that the cases vary.
class CardRules : public AssetCards
{
protected:
    // Both statements must succeed before a test starts; the expectations for type 01 and for the
    // department's account would otherwise fail for a reason unrelated to the rules.
    void SetUpCards() override
    {
        // Gives department 01 the account 1602, which the department case expects to see as
        // "1602,累计折旧" in nDepreType.
        ASSERT_TRUE(Exec("INSERT INTO AS_Departments (sNum, sSubjectNum, sSubjectName) VALUES ('01', '1602', '')"));
        // The rate 0.04 is a fraction here and a percentage on the form: entering type 01 must
        // show "4.00", and method 2 must show as 平均年限法(一). A rate different from the 5 in Hand()
        // tells the type's own rate apart from the seeded one.
        ASSERT_TRUE(Exec("UPDATE AS_AssetTypes SET sDeprMethodNum = '2', dblBVRate = 0.04 WHERE sNum = '01'"));
    }
    // An original card as the user has it before leaving a cell.
    static std::map<std::string, std::string> Hand()
    {
        // The months start at 0 on purpose. For an original card the check must replace them with
        // 13, while an addition must keep 0. Each call returns a new map, so a case can change its
        // copy freely.
        return {{"nStatus", "在用"}, {"nDepreMethod", "平均年限法(一)"}, {"nLifeCycle", "5年0月"}, {"fNetRemainRate", "5"}, {"fOrgValue", "100000"}, {"dtStartDate", "2002/3/15"}, {"nDepreMonths", "0"}};
    }
};

// The hand table: 95% over 60 months is 1.58333, shown as 1.583; 100000 at that ratio gives
// 1583.00 a month. From March 2002 to May 2003 are 14 months, and the starting month does not
// count, leaving 13: 13 times 1583 is 20579.00, and 79421.00 remains. The amount comes from the
// rounded ratio, so 12000 gives 189.96 and not 190.00.
TEST_P(CardRules, CellChecksAndDerivationsAsATable)
{
    using Cells = std::map<std::string, std::string>;
    // The cases are filled by position, so a new or moved field means changing every row.
    struct Case
    {
        const char* name;
        // Decides which start dates pass: an original card must start before the login month, an
        // addition within it.
        bool addition;
        Cells before;
        const char* cell;
        const char* message;  // "" passes; "-" fails without a message
        // Stated separately from the message because the two do not always go together: a badly
        // formed life has a message but does not ask for the focus.
        bool focus;
        // Compares the listed cells alone. A cell that must stay as typed has to be listed too, as
        // the refused 2003-06-01 is. A refusal can still leave a derived figure: 150 accumulated
        // on a value of 100 is refused, yet fNetValue becomes -50.00.
        Cells after;
    } cases[] = {
        {"hand table", false, Hand(), "dtStartDate", "", false, {{"nDepreMonths", "13"}, {"fMonthDepreRatio", "1.583"}, {"fMonthDepreValue", "1583.00"}, {"fAccumulateDispre", "20579.00"}, {"fNetValue", "79421.00"}}},
        {"salvage 0 computes with 0", false, [] { auto c = Hand(); c["fNetRemainRate"] = "0"; return c; }(), "dtStartDate", "", false, {{"fMonthDepreRatio", "1.667"}, {"fMonthDepreValue", "1667.00"}}},
        {"12000 shows what the run writes", true, [] { auto c = Hand(); c["fOrgValue"] = "12000"; c["dtStartDate"] = "2003/5/2"; return c; }(), "fOrgValue", "", false, {{"fMonthDepreRatio", "1.583"}, {"fMonthDepreValue", "189.96"}, {"fRemainValue", "600.00"}}},
        {"value 0 gives 0.000", false, [] { auto c = Hand(); c["fOrgValue"] = "0"; return c; }(), "fRemainValue", "", false, {{"fNetRemainRate", "0.00"}, {"fMonthDepreRatio", "0.000"}, {"fMonthDepreValue", "0.00"}}},
        {"addition keeps 0 months", true, [] { auto c = Hand(); c["dtStartDate"] = "2003/5/3"; return c; }(), "dtStartDate", "", false, {{"nDepreMonths", "0"}, {"fMonthDepreRatio", "1.583"}}},
        {"status without depreciation", false, [] { auto c = Hand(); c["nStatus"] = "未使用"; return c; }(), "nStatus", "", false, {{"fMonthDepreRatio", "0.000"}, {"fMonthDepreValue", "0.00"}}},
        {"no depreciation method", false, [] { auto c = Hand(); c["nDepreMethod"] = "不提折旧"; return c; }(), "nDepreMethod", "", false, {{"fNetRemainRate", "0.00"}, {"fRemainValue", "0.00"}, {"fMonthDepreRatio", "0.000"}}},
        {"type by number", false, {{"nTypeNum", "01"}}, "nTypeNum", "", false, {{"sTypeName", "机器设备"}, {"nLifeCycle", "5年0月"}, {"fNetRemainRate", "4.00"}, {"nDepreMethod", "平均年限法(一)"}}},
        {"type by name", false, {{"sTypeName", "运输设备"}}, "sTypeName", "", false, {{"nTypeNum", "02"}}},
        {"department fills its account", false, {{"sDepartName", "行政部"}}, "sDepartName", "", false, {{"nDepreType", "1602,累计折旧"}}},
        {"unknown type number", false, {{"nTypeNum", "99"}}, "nTypeNum", "固定资产类别编号不存在！", true, {}},
        {"unknown type name", false, {{"sTypeName", "x' OR '1'='1"}}, "sTypeName", "固定资产类别名称不存在！", true, {}},
        {"unknown department", false, {{"sDepartName", "无"}}, "sDepartName", "部门名称不存在！", true, {}},
        {"a decrease method is no increase", false, {{"nAddType", "出售"}}, "nAddType", "增加方式不存在！", true, {}},
        {"an increase method", false, {{"nAddType", "直接购入"}}, "nAddType", "", false, {}},
        {"unknown status", false, {{"nStatus", "坏"}}, "nStatus", "使用状况不存在！", true, {}},
        {"life without 月", false, {{"nLifeCycle", "5年"}}, "nLifeCycle", "使用年限格式不正确，请使用以下格式：\r\n\tXX年XX月", false, {}},
        {"life with a letter", false, {{"nLifeCycle", "5年x月"}}, "nLifeCycle", "使用年限格式不正确，请使用以下格式：\r\n\tXX年XX月", false, {}},
        {"unknown method", false, {{"nDepreMethod", "加速"}}, "nDepreMethod", "折旧方法不存在！", true, {}},
        {"no date", false, {{"dtStartDate", "x"}}, "dtStartDate", "开始使用日期无效！", true, {{"dtStartDate", "x"}}},
        {"the program's date form stays", false, {{"dtStartDate", "2002-10-05"}}, "dtStartDate", "", false, {{"dtStartDate", "2002-10-05"}}},
        {"with a time it takes the program's form", false, {{"dtStartDate", "2002-10-05 00:00:00"}}, "dtStartDate", "", false, {{"dtStartDate", "2002-10-05"}}},
        {"the older month-first form takes it", false, {{"dtStartDate", "10/5/2002"}}, "dtStartDate", "", false, {{"dtStartDate", "2002-10-05"}}},
        {"a form with 年月日 takes it", false, {{"dtStartDate", "2002年10月5日"}}, "dtStartDate", "", false, {{"dtStartDate", "2002-10-05"}}},
        {"a refused date stays as typed", false, {{"dtStartDate", "2003-06-01"}}, "dtStartDate", "原始卡片的开始使用日期不能在本月或本月之后！", true, {{"dtStartDate", "2003-06-01"}}},
        {"original in the login month", false, {{"dtStartDate", "2003/5/1"}}, "dtStartDate", "原始卡片的开始使用日期不能在当年当月！", true, {}},
        {"original after the login month", false, {{"dtStartDate", "2003/6/1"}}, "dtStartDate", "原始卡片的开始使用日期不能在本月或本月之后！", true, {}},
        {"addition before the login month", true, {{"dtStartDate", "2003/4/30"}}, "dtStartDate", "新增卡片的开始使用日期必须在本月！", true, {}},
        {"unknown currency", false, {{"sCurrentcyType", "美元"}}, "sCurrentcyType", "币种不存在！", true, {}},
        {"rate above 100", false, {{"fNetRemainRate", "100.01"}}, "fNetRemainRate", "净残值率不能超过100%！", true, {}},
        {"salvage above value", false, {{"fOrgValue", "100"}, {"fRemainValue", "101"}}, "fRemainValue", "净残值率不能大于原值！", true, {}},
        {"accumulated above value", false, {{"fOrgValue", "100"}, {"fAccumulateDispre", "150"}}, "fAccumulateDispre", "累计折旧值不能大于原值！", true, {{"fNetValue", "-50.00"}}},
        {"unknown account", false, {{"nDepreType", "9999,无"}}, "nDepreType", "折旧科目不存在！", true, {}},
        {"ratio above 100", false, {{"fMonthDepreRatio", "101"}}, "fMonthDepreRatio", "-", false, {}},
        {"ratio gives the amount", false, {{"fOrgValue", "1000"}, {"fMonthDepreRatio", "1.5"}}, "fMonthDepreRatio", "", false, {{"fMonthDepreValue", "15.00"}}},
        {"amount gives the ratio", false, {{"fOrgValue", "1000"}, {"fMonthDepreValue", "15"}}, "fMonthDepreValue", "", false, {{"fMonthDepreRatio", "1.500"}}},
        {"amount above value", false, {{"fOrgValue", "10"}, {"fMonthDepreValue", "15"}}, "fMonthDepreValue", "-", false, {}},
        {"typed asset number too long", false, {{"sAssetNum", "ABCDEF"}}, "sAssetNum", "固定资产编号不能多于5位！", true, {}},
        {"a cell without a rule", false, {{"sStyle", "x"}}, "sStyle", "", false, {}},
        {"months as elapsed since the start", false, {{"dtStartDate", "2002/3/15"}, {"nDepreMonths", "13"}}, "nDepreMonths", "", false, {}},
        {"a month too many", false, {{"dtStartDate", "2002/3/15"}, {"nDepreMonths", "14"}}, "nDepreMonths", "已经计提月份不能大于开始使用日期到本月之间的月份数(13)！", true, {}},
        {"months not a whole number", false, {{"nDepreMonths", "1.5"}}, "nDepreMonths", "已经计提月份必须是整数！", true, {}},
    };
    for (const Case& k : cases) {
        SCOPED_TRACE(k.name);
        CMapCells cells;
        // A fresh copy for each case, so nothing derived by one case reaches the next.
        cells.m = k.before;
        int refreshed = 0;
        // The context works on this very object, which is why the results can be read from cells.m
        // after the check.
        CCardContext c{cells};
        c.addition = k.addition;
        // Off just for the case that types the asset number by hand, where the six characters of
        // ABCDEF exceed the limit of 5.
        c.autoAssetNum = std::string(k.cell) != "sAssetNum";
        // The login date all cases share. The date cases sit at its month's edges: 2003/5/1 is
        // refused for an original card and 2003/4/30 for an addition.
        c.y = 2003, c.m = 5, c.d = 20;
        c.refreshAssetNumber = [&] { ++refreshed; };
        const CCellVerdict v = CheckCardCell(c, k.cell);
        // Held as a std::string so that the comparisons below look at the text; two const char*
        // would be compared as pointers.
        const std::string expected = k.message;
        EXPECT_EQ(expected.empty(), v.ok);
        // For "-" the verdict must be a refusal whose message is empty, so the marker is turned
        // into an empty text first.
        EXPECT_EQ(expected == "-" ? std::string() : expected, v.message.GetString());
        EXPECT_EQ(k.focus, v.focus);
        // A derived cell that was never written reads as empty here and so fails against its
        // expected text.
        for (const auto& [cell, text] : k.after)
            EXPECT_EQ(text, cells.m[cell]) << cell;
        // An accepted type number or department must renew the asset number exactly once. Refused
        // entries, and a type entered by its name, are not checked for this.
        if (v.ok && (std::string(k.cell) == "nTypeNum" || std::string(k.cell) == "sDepartName")) {
            EXPECT_EQ(1, refreshed);
        }
    }
}

// Starts from a complete form that must be accepted, then spoils one cell at a time, so each
// refusal can come from that cell alone.
TEST_P(CardRules, TheSaveNeedsEveryCellAndConvertsTheNames)
{
    CMapCells cells;
    cells.m = Hand();
    // Adds to the cells of Hand() and overwrites the months, 0 becoming 13, the number elapsed
    // since March 2002. The accumulated 20579 is 13 times 1583.
    for (const auto& [cell, text] : std::map<std::string, std::string>{
             {"sCardNum", "00001"}, {"sAssetNum", "01"
                                                  "00001"},
             {"sAssetName", "车床"},
             {"nTypeNum", "01"},
             {"sTypeName", "机器设备"},
             {"sStyle", "C6140"},
             {"sDepartName", "销售部"},
             {"nAddType", "直接购入"},
             {"sStorePos", "一车间"},
             {"sCurrentcyType", "人民币"},
             {"fRemainValue", "5000"},
             {"fNetValue", "1"},
             {"fAccumulateDispre", "20579"},
             {"nDepreType", "1602,累计折旧"},
             {"sInputPerson", "主管"},
             {"dtInputDate", "2003-05-20"},
             {"nDepreMonths", "13"}})
        cells.m[cell] = text;
    CCardContext c{cells};
    c.y = 2003, c.m = 5, c.d = 20;
    CCardInput in;
    CString message, focus;
    // Stops the test on a refusal, since the checks below read the fields this call fills.
    ASSERT_TRUE(ReadCardInput(c, in, message, focus)) << message.GetString();
    // The form holds names, the card holds keys: 销售部 becomes 02, 直接购入 101, 在用 1001 and 人民币 RMB.
    EXPECT_STREQ("02", in.sDeptNum.GetString());
    EXPECT_STREQ("101", in.sOrgAddID.GetString());
    EXPECT_STREQ("1001", in.sStatusID.GetString());
    EXPECT_STREQ("2", in.sDeprMethodID.GetString());
    EXPECT_STREQ("RMB", in.sCurrency.GetString());
    // One cell feeds two fields: "1602,累计折旧" is split at the comma into number and name.
    EXPECT_STREQ("1602", in.sDeprSubjectNum.GetString());
    EXPECT_STREQ("累计折旧", in.sDeprSubjectName.GetString());
    // 5年0月 in months: 5 times 12 plus 0.
    EXPECT_EQ(60, in.lLife);
    EXPECT_EQ(13, in.lUsedMonths);
    // The form's 5 is a percentage, the card keeps the fraction.
    EXPECT_DOUBLE_EQ(0.05, in.dblBVRate);
    EXPECT_EQ(20, in.input.GetDay());
    EXPECT_EQ(2002, in.start.GetYear());
    // What the user typed as the months and the accumulated depreciation
    // brought over from an earlier book stays, on the form and in the card.
    {
        // Works on a copy, so the refusals further down still start from the accepted cells.
        CMapCells typed = cells;
        // Differs from the computed 20579, and 12 months from the computed 13, so a save that
        // derived these figures again would be noticed. The net value of 80000.00 is 100000 less
        // 20000.
        typed.m["fAccumulateDispre"] = "20000";
        typed.m["nDepreMonths"] = "12";
        typed.m["fNetValue"] = "80000.00";
        CCardContext tc{typed};
        tc.y = 2003, tc.m = 5, tc.d = 20;
        ASSERT_TRUE(ReadCardInput(tc, in, message, focus)) << message.GetString();
        EXPECT_DOUBLE_EQ(20000, in.dblAccumulated);
        EXPECT_EQ(12, in.lUsedMonths);
        // The card's fields alone would not show whether the read had rewritten the form, so the
        // cells are checked as well.
        EXPECT_EQ("20000", typed.m["fAccumulateDispre"]);
        EXPECT_EQ("80000.00", typed.m["fNetValue"]);
    }
    // The first empty cell refuses, with its focus; a life of 0 months too,
    // and more months depreciated than the card has been in use.
    for (const auto& [cell, text, expected] :
         {std::tuple{"nAddType", "", "请输入增加方式！"}, std::tuple{"nLifeCycle", "0年0月", "请输入使用年限！"},
          std::tuple{"dtStartDate", "2003/5/1", "原始卡片的开始使用日期不能在当年当月！"},
          std::tuple{"nDepreMonths", "14", "已经计提月份不能大于开始使用日期到本月之间的月份数(13)！"}}) {
        // A new copy each time, with a single cell changed. The months case lies just past the
        // limit: 13 was accepted above, 14 is refused.
        CMapCells copy = cells;
        copy.m[cell] = text;
        CCardContext cc{copy};
        cc.y = 2003, cc.m = 5, cc.d = 20;
        EXPECT_FALSE(ReadCardInput(cc, in, message, focus));
        EXPECT_STREQ(expected, message.GetString());
        // Here the focus is the name of the refused cell, not a yes or no as in the verdict of a
        // single cell check.
        EXPECT_STREQ(cell, focus.GetString());
    }
}

// Plain text functions, so this is a TEST without the fixture and its tables.
TEST(AssetsCardText, PickedAccountsAndAssetNumbers)
{
    // The picker's "name(code)" is turned round into "code,name", the form that nDepreType holds.
    // The name ends at the first "(", so 折旧(房屋)(160201) keeps just 折旧.
    EXPECT_STREQ("1602,累计折旧", AccountCellText("累计折旧(1602)").GetString());
    // The code between the last "(" and the final ")".
    EXPECT_STREQ("160201,折旧", AccountCellText("折旧(房屋)(160201)").GetString());
    EXPECT_STREQ("", AccountCellText("累计折旧").GetString());
    // The first argument picks the prefix before the card number: 0 takes the first code, 1 the
    // second, 2 the first then the second, 3 the second then the first. With 01 and 02, 2 gives
    // 0102 and 3 gives 0201 before 00001.
    EXPECT_STREQ("0100001", BuildAssetNumber(0, "01", "02", "00001").GetString());
    EXPECT_STREQ("0200001", BuildAssetNumber(1, "01", "02", "00001").GetString());
    EXPECT_STREQ("010200001", BuildAssetNumber(2, "01", "02", "00001").GetString());
    EXPECT_STREQ("020100001", BuildAssetNumber(3, "01", "02", "00001").GetString());
    EXPECT_STREQ("", BuildAssetNumber(4, "01", "02", "00001").GetString());
}

DBTEST_ENGINES(CardRules);

}  // namespace

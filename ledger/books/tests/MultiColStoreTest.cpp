// Guards the multi-column definition store against half-written ledgers: a
// create, rewrite or delete that fails must leave the tables (and their
// counters) exactly as before on both engines; columns must be found by
// lMultiId alone, a delete must leave no orphan column, and a rewrite must
// touch only the table whose part changed.
#include <cstring>
#include <functional>
#include <string>
#include <vector>

#include "BookFixture.h"
#include "MultiColStore.h"
#include "MultiColTexts.h"
#include "MultiColTestSupport.h"
#include "SqlTestSupport.h"

namespace {

using namespace multicoltest;

// The tests share the rows set up in Fill and spell out their ids, so a changed id or counter
// there changes the wanted values in nearly all of them.
class MultiColStoreTest : public bookstest::CBookSetTest
{
protected:
    // Row ids and ledger numbers differ on purpose for the first ledger (row 3, number 7), so a
    // lookup that mixes up lId and lMultiId finds the wrong columns or none. The quote in its name
    // must pass through the SQL as plain text.
    void Fill() override
    {
        // 税费 (number 7 on row 3) with columns out of insert order, and a
        // second ledger on the same account.
        Exec(MainRow(3, 7, "税费'(甲)", "2221", "备注"));
        // Column 12 goes in before column 11, so a read without an order by lId could return them
        // the wrong way round.
        Exec(SubRow(12, 7, 0, "222101", "增值税"));
        Exec(SubRow(11, 7, 1, "2221", "税费'(甲)", 1, 2));
        Exec(MainRow(4, 4, "税费乙", "2221"));
        Exec(SubRow(13, 4, 1, "222101", "乙列", 0, 3));
        // With the counters at 20, the next row gets id 21 in MultiMain and in MultiSub alike.
        Exec(Counters(20));
    }
    void Refuse(const std::vector<std::string>& sql)
    {
        for (const std::string& s : sql)
            Exec(s);
    }
    // Builds a column as a caller would hand it over: lId and lMultiId stay 0, since the store
    // assigns them. bAmount is the opposite of byBalance, so 0 gives an amount column and 1 a
    // balance column.
    static _MultiSubInfo Column(SHORT bDirect, LONG lCodeId, const char* title, SHORT byBalance, BYTE style)
    {
        _MultiSubInfo c{};
        c.bDirect = bDirect;
        c.lCodeId = lCodeId;
        // sCode holds the column's title, not an account code; the account is known only by
        // lCodeId.
        CMultiColStore::CopyField(c.sCode, kMultiTitleBytes, title);
        c.bBalance = byBalance;
        c.bAmount = byBalance ? 0 : 1;
        c.byStyle = style;
        return c;
    }
    LONG CodeId(const char* code)
    {
        LONG id = 0;
        // A code that can't be resolved marks the test as failed but does not stop it, so later
        // failures may only follow from this one.
        EXPECT_TRUE(CMultiColStore::ResolveCode(code, id)) << code;
        return id;
    }
    // The columns of one ledger in id order, as text such as "21|21|1|甲商品|0|1|1": id, ledger
    // number, direction, title, balance, amount, style.
    std::vector<std::string> Sub(int lMultiId)
    {
        return Rows(m_set.Year(), "SELECT lId, lMultiId, bDirect, sCode, bBalance, bAmount, byStyle FROM MultiSub "
                                  "WHERE lMultiId = " +
                                      std::to_string(lMultiId) + " ORDER BY lId");
    }
};

// Names must match in full: "税费" begins two stored names and still finds nothing, and a name made
// of quotes and OR is compared as text.
TEST_P(MultiColStoreTest, ReadsFindTheColumnsThroughTheLedgerNumberInIdOrder)
{
    struct Case
    {
        const char* name;
        int want;
        std::vector<std::string> titles;
    };
    const Case cases[] = {
        {"税费'(甲)", CMultiColStore::kOk, {"税费'(甲)", "增值税"}},
        {"税费乙", CMultiColStore::kOk, {"乙列"}},
        {"税费", CMultiColStore::kNotFound, {}},
        {"' OR '1'='1", CMultiColStore::kNotFound, {}},
    };
    for (const Case& c : cases) {
        CMultiColDef def;
        EXPECT_EQ(c.want, CMultiColStore::ReadByName(c.name, def)) << c.name;
        // The titles are gathered after a failed lookup too, so the not-found cases also prove
        // that no columns were filled in.
        std::vector<std::string> titles;
        for (const _MultiSubInfo& s : def.columns)
            titles.emplace_back(s.sCode);
        EXPECT_EQ(c.titles, titles) << c.name;
    }
    CMultiColDef byId;
    ASSERT_EQ(CMultiColStore::kOk, CMultiColStore::ReadByMultiId(7, byId));
    // Number 7 leads to row 3, and its columns come back as 11 and then 12 despite the insert
    // order.
    EXPECT_EQ(3, byId.main.lId);
    EXPECT_STREQ("备注", byId.main.sMemo);
    ASSERT_EQ(2u, byId.columns.size());
    EXPECT_EQ(11, byId.columns[0].lId);
    EXPECT_EQ(1, byId.columns[0].bBalance);
    EXPECT_EQ(2, byId.columns[0].byStyle);
    CMultiColDef none;
    EXPECT_EQ(CMultiColStore::kNotFound, CMultiColStore::ReadByMultiId(99, none));
}

// The new MultiMain row gets id 21 and the same value as its number, which its columns then carry
// as lMultiId. Column ids come from MultiSub's own counter, so they run 21, 22, 23 in the order of
// def.columns.
TEST_P(MultiColStoreTest, CreateNumbersTheLedgerByItsOwnRowId)
{
    CMultiColDef def;
    CMultiColStore::CopyField(def.main.sMultiName, kMultiNameBytes, "存货'(多栏)");
    def.main.lCodeId = CodeId("1405");
    CMultiColStore::CopyField(def.main.sMemo, kMultiMemoBytes, "新建");
    def.main.bDebet = def.main.bCredit = def.main.bBalance = 1;
    def.columns = {Column(1, CodeId("140501"), "甲商品", 0, 1), Column(1, CodeId("140502"), "乙商品", 0, 0),
                   Column(0, CodeId("1405"), "存货'(多栏)", 1, 0)};
    ASSERT_EQ(CMultiColStore::kOk, CMultiColStore::Create(def));
    // Create writes the new ids back into the caller's definition, for the main row here and for
    // the columns below.
    EXPECT_EQ(21, def.main.lId);
    EXPECT_EQ(21, def.main.lMultiId);
    EXPECT_EQ((std::vector<std::string>{"21|21|存货'(多栏)|新建|1|1|1"}),
              Rows(m_set.Year(), "SELECT lId, lMultiId, sMultiName, sMemo, bDebet, bCredit, bBalance FROM MultiMain "
                                 "WHERE lId = 21"));
    EXPECT_EQ((std::vector<std::string>{"21|21|1|甲商品|0|1|1", "22|21|1|乙商品|0|1|0", "23|21|0|存货'(多栏)|1|0|0"}),
              Sub(21));
    ASSERT_EQ(3u, def.columns.size());
    EXPECT_EQ(23, def.columns[2].lId);

    // The next ledger takes the next row id, whatever numbers exist.
    CMultiColDef next;
    CMultiColStore::CopyField(next.main.sMultiName, kMultiNameBytes, "第二");
    next.main.lCodeId = CodeId("1405");
    ASSERT_EQ(CMultiColStore::kOk, CMultiColStore::Create(next));
    EXPECT_EQ(22, next.main.lMultiId);
    // A definition without columns is accepted and writes nothing to MultiSub.
    EXPECT_TRUE(Sub(22).empty());
}

// Either part of Rewrite may be left out: a null pointer means the table is not touched, while a
// pointer to an empty list means that all columns go.
TEST_P(MultiColStoreTest, RewriteTouchesOnlyThePartThatChanged)
{
    CMultiColDef def;
    ASSERT_EQ(CMultiColStore::kOk, CMultiColStore::ReadByName("税费'(甲)", def));
    // Both snapshots select every field, so a change in a field this test doesn't name is noticed
    // as well.
    const auto mainRows = [&] { return Rows(m_set.Year(), "SELECT * FROM MultiMain ORDER BY lId"); };
    const auto subRows = [&] { return Rows(m_set.Year(), "SELECT * FROM MultiSub ORDER BY lId"); };
    const std::vector<std::string> otherLedger = Sub(4);

    // The remark alone: MultiSub stays byte for byte.
    const std::vector<std::string> subBefore = subRows();
    _MultiMainInfo main = def.main;
    CMultiColStore::CopyField(main.sMemo, kMultiMemoBytes, "新备注");
    ASSERT_EQ(CMultiColStore::kOk, CMultiColStore::Rewrite(&main, def.main.lMultiId, nullptr));
    EXPECT_EQ(subBefore, subRows());
    EXPECT_EQ((std::vector<std::string>{"3|7|税费'(甲)|新备注"}),
              Rows(m_set.Year(), "SELECT lId, lMultiId, sMultiName, sMemo FROM MultiMain WHERE lId = 3"));

    // The columns alone, reordered: new ids in the new order, MultiMain kept.
    const std::vector<std::string> mainBefore = mainRows();
    // The copies still carry their old ids 12 and 11. The store must ignore them and number the
    // rows anew by list position, giving 21 and 22, because reads order by lId.
    std::vector<_MultiSubInfo> reordered = {def.columns[1], def.columns[0]};
    ASSERT_EQ(CMultiColStore::kOk, CMultiColStore::Rewrite(nullptr, 7, &reordered));
    EXPECT_EQ(mainBefore, mainRows());
    EXPECT_EQ((std::vector<std::string>{"21|7|0|增值税|0|1|0", "22|7|1|税费'(甲)|1|0|2"}), Sub(7));
    EXPECT_EQ(otherLedger, Sub(4));

    // A retry of the same rewrite replaces, never doubles.
    ASSERT_EQ(CMultiColStore::kOk, CMultiColStore::Rewrite(nullptr, 7, &reordered));
    // Only the count is checked, since the retry may hand out new ids again.
    EXPECT_EQ(2u, Sub(7).size());

    // Every column removed: the ledger stays without columns.
    const std::vector<_MultiSubInfo> none;
    // Passing &none instead of nullptr is what empties the list.
    ASSERT_EQ(CMultiColStore::kOk, CMultiColStore::Rewrite(nullptr, 7, &none));
    EXPECT_TRUE(Sub(7).empty());
    EXPECT_EQ(mainBefore, mainRows());
}

// Triggers make single statements fail, and each case must then give its error code and leave the
// snapshot unchanged.
TEST_P(MultiColStoreTest, AFailedWriteLeavesTheTablesAsTheyWere)
{
    Refuse(RefuseTitle(GetParam(), "拒绝"));
    // This one blocks only the delete of 税费乙 in MultiMain, so the other cases are not affected by
    // it.
    Refuse(RefusingTrigger(GetParam(), "MultiMainKeep", "BEFORE DELETE ON MultiMain", "OLD.sMultiName = '税费乙'"));
    const std::vector<std::string> before = Snapshot(m_set.Year());
    CMultiColDef def;
    ASSERT_EQ(CMultiColStore::kOk, CMultiColStore::ReadByName("税费'(甲)", def));
    _MultiMainInfo renamed = def.main;
    CMultiColStore::CopyField(renamed.sMultiName, kMultiNameBytes, "改名");
    // The good column stands first, so a write in list order has already stored one row when the
    // second is refused; that row must be undone too.
    std::vector<_MultiSubInfo> refused = {def.columns[0], Column(1, CodeId("222101"), "拒绝", 0, 0)};

    struct Case
    {
        const char* what;
        std::function<int()> run;
        int want;
    };
    const Case cases[] = {
        {"columns", [&] { return CMultiColStore::Rewrite(nullptr, 7, &refused); }, CMultiColStore::kColumnsFailed},
        {"name and columns", [&] { return CMultiColStore::Rewrite(&renamed, 7, &refused); },
         CMultiColStore::kColumnsFailed},
        {"create",
         [&] {
             // In the create case a main row may be in place before its columns fail, so the
             // unchanged snapshot also shows that no ledger without columns is left behind.
             CMultiColDef fresh;
             CMultiColStore::CopyField(fresh.main.sMultiName, kMultiNameBytes, "新");
             fresh.main.lCodeId = CodeId("2221");
             fresh.columns = refused;
             return CMultiColStore::Create(fresh);
         },
         CMultiColStore::kColumnsFailed},
        {"delete", [&] { return CMultiColStore::DeleteByName("税费乙"); }, CMultiColStore::kMainFailed},
    };
    // The cases run one after another on the same tables and compare with one snapshot taken
    // before them, so what one leaves behind would also fail the next.
    for (const Case& c : cases) {
        EXPECT_EQ(c.want, c.run()) << c.what;
        EXPECT_EQ(before, Snapshot(m_set.Year())) << c.what;
    }
    // The connection works on after the failures.
    ASSERT_EQ(CMultiColStore::kOk, CMultiColStore::Rewrite(&renamed, 7, nullptr));
    CMultiColDef again;
    EXPECT_EQ(CMultiColStore::kOk, CMultiColStore::ReadByName("改名", again));
}

TEST_P(MultiColStoreTest, DeleteRemovesEveryLedgerOfTheNameWithItsColumns)
{
    // A second row of the same name with its own number and columns.
    Exec(MainRow(5, 9, "税费'(甲)", "2221"));
    Exec(SubRow(14, 9, 1, "222101", "另一"));
    int deleted = 0;
    ASSERT_EQ(CMultiColStore::kOk, CMultiColStore::DeleteByName("税费'(甲)", &deleted));
    // Counts ledgers, not columns: numbers 7 and 9 go, and with them columns 11, 12 and 14,
    // leaving only 13 of ledger 4.
    EXPECT_EQ(2, deleted);
    EXPECT_EQ((std::vector<std::string>{"4|税费乙"}),
              Rows(m_set.Year(), "SELECT lId, sMultiName FROM MultiMain ORDER BY lId"));
    EXPECT_EQ((std::vector<std::string>{"13"}), Rows(m_set.Year(), "SELECT lId FROM MultiSub ORDER BY lId"));
    EXPECT_EQ((std::vector<std::string>{"0"}),
              Rows(m_set.Year(), "SELECT COUNT(*) FROM MultiSub WHERE lMultiId NOT IN (SELECT lMultiId FROM MultiMain)"));
    EXPECT_EQ(CMultiColStore::kNotFound, CMultiColStore::DeleteByName("税费'(甲)", &deleted));
    // The count is reset when nothing is found; the 2 from the first call must not remain.
    EXPECT_EQ(0, deleted);
}

// A read that fails is told apart from a ledger that is not there, so a
// caller never takes a broken table for an empty one.
TEST_P(MultiColStoreTest, AFailedReadIsNotANotFound)
{
    // With MultiSub out of reach, a ledger that exists fails on its columns, while an unknown name
    // is still answered from MultiMain alone.
    Exec("ALTER TABLE MultiSub RENAME TO MultiSubAway");
    CMultiColDef def;
    EXPECT_EQ(CMultiColStore::kReadFailed, CMultiColStore::ReadByName("税费乙", def));
    EXPECT_EQ(CMultiColStore::kNotFound, CMultiColStore::ReadByName("无此", def));
    // Restored before MultiMain is moved, so that each failure has a single cause.
    Exec("ALTER TABLE MultiSubAway RENAME TO MultiSub");
    Exec("ALTER TABLE MultiMain RENAME TO MultiMainAway");
    EXPECT_EQ(CMultiColStore::kReadFailed, CMultiColStore::ReadByName("税费乙", def));
    // DeleteByName needs the ledger's number before it can delete, so it too reports a failed read
    // here, not a failed write.
    EXPECT_EQ(CMultiColStore::kReadFailed, CMultiColStore::DeleteByName("税费乙"));
    Exec("ALTER TABLE MultiMainAway RENAME TO MultiMain");
    EXPECT_EQ(CMultiColStore::kOk, CMultiColStore::ReadByName("税费乙", def));
}

TEST_P(MultiColStoreTest, NamesCompareAsStored)
{
    struct Case
    {
        const char* name;
        LONG except;
        BOOL taken;
    };
    Exec(MainRow(6, 6, "应交税费应交增值税多", "2221"));  // 20 bytes
    // The second field is the row left out of the comparison, 0 for none. Leaving out row 4 frees
    // its own name but not that of row 3. The last name has 12 characters, 24 bytes; its first 20
    // bytes equal the stored name of row 6.
    const Case cases[] = {
        {"税费乙", 0, TRUE},
        {"税费乙", 4, FALSE},  // the ledger's own row
        {"税费'(甲)", 4, TRUE},
        {"税费", 0, FALSE},
        {"应交税费应交增值税多栏帐", 0, TRUE},  // cut to the stored 20 bytes
    };
    for (const Case& c : cases) {
        // Starts at -1, which is neither TRUE nor FALSE, so a call that sets nothing fails the
        // check.
        BOOL taken = -1;
        ASSERT_EQ(CMultiColStore::kOk, CMultiColStore::NameTaken(c.name, c.except, taken)) << c.name;
        EXPECT_EQ(c.taken, taken) << c.name;
    }
}

TEST(MultiColStoreText, FieldsAreCutAtCharacterBoundaries)
{
    struct Case
    {
        const char* text;
        int bytes;
        const char* want;
    };
    // The limit counts bytes without the terminator. With a leading A, nine characters end at byte
    // 19 and the tenth would end at 21, so the result is 19 bytes long; 甲乙 cut to 3 keeps only 2.
    const Case cases[] = {
        {"应交税费应交增值税多栏帐", 20, "应交税费应交增值税多"},
        {"A应交税费应交增值税多栏帐", 20, "A应交税费应交增值税"},
        {"short", 20, "short"},
        {"", 20, ""},
        {"甲乙", 3, "甲"},
    };
    for (const Case& c : cases) {
        // One byte more than the largest limit, for the terminator; the filling of x makes a
        // missing terminator show up as extra text.
        char field[21];
        std::memset(field, 'x', sizeof(field));
        CMultiColStore::CopyField(field, c.bytes, c.text);
        EXPECT_STREQ(c.want, field) << c.text;
        EXPECT_STREQ(c.want, CMultiColStore::Cut(c.text, c.bytes).GetString());
    }
}

// The words of the coded values both ways, the cell rules of the wizard
// (only "借" is debit, only "金额" by amount) and both output spellings.
TEST(MultiColStoreText, ValuesAndWordsMapBothWays)
{
    struct Case
    {
        const CMultiColTextTable& table;
        std::vector<std::string> words;
    };
    // The position of a word is its coded value, so 贷 is 0 and 借 is 1; reordering a table would
    // change the meaning of stored values.
    const Case cases[] = {
        {g_tblMultiDirect, {"贷", "借"}},
        {g_tblMultiMethod, {"金额", "余额"}},
        {g_tblMultiOutWizard, {"金额式", "数量金额式", "外币金额式", "数量外币式"}},
        {g_tblMultiOutShort, {"金额", "数量", "外币", "数量外币"}},
    };
    for (const Case& c : cases) {
        ASSERT_EQ(static_cast<int>(c.words.size()), c.table.nCount);
        for (int v = 0; v < c.table.nCount; ++v) {
            EXPECT_EQ(c.words[static_cast<size_t>(v)], c.table.TextOf(v));
            EXPECT_EQ(v, c.table.ValueOf(c.words[static_cast<size_t>(v)].c_str()));
        }
        // The first value outside the range on either side gives an empty text, and an unknown or
        // null word gives -1.
        EXPECT_STREQ("", c.table.TextOf(-1));
        EXPECT_STREQ("", c.table.TextOf(c.table.nCount));
        EXPECT_EQ(-1, c.table.ValueOf("其他"));
        EXPECT_EQ(-1, c.table.ValueOf(nullptr));
    }
    EXPECT_EQ(1, MultiDirectFromText("借"));
    // Unlike ValueOf, this never answers -1 here: whatever is not 借 counts as 0.
    for (const char* w : {"贷", "", "x"})
        EXPECT_EQ(0, MultiDirectFromText(w)) << w;
    // Mind the opposite sense: 金额 has the value 0 in g_tblMultiMethod but is true here.
    EXPECT_TRUE(MultiByAmountFromText("金额"));
    for (const char* w : {"余额", "", "x"})
        EXPECT_FALSE(MultiByAmountFromText(w)) << w;
    // One function reads both spellings, so the long and the short form of the same type must give
    // the same value.
    EXPECT_EQ(3, MultiOutTypeFromText("数量外币式"));
    EXPECT_EQ(3, MultiOutTypeFromText("数量外币"));
    EXPECT_EQ(2, MultiOutTypeFromText("外币"));
}

// Supplies the engine parameter that the TEST_P cases run with; the MultiColStoreText tests take
// no parameter and use no database.
BOOKTEST_ENGINES(MultiColStoreTest);

}  // namespace

// Guards the table of the auxiliary kinds against a letter given to two
// kinds or found inside a Chinese character, a LIKE pattern that finds other
// accounts than the letter test, and key columns or record members that are
// not those of AssAcc and the voucher lines, on SQLite and PostgreSQL.
#include <gtest/gtest.h>

#include <algorithm>
#include <cstdlib>
#include <set>
#include <sstream>
#include <string>
#include <vector>

#include "AuxKinds.h"
#include "BaseDbTest.h"
#include "MqCwDB.h"
#include "MxCodePage.h"
#include "MxbaseGlobals.h"

namespace {

using Rows = std::vector<std::vector<std::string>>;

std::vector<std::string> Words(const char* text)
{
    std::vector<std::string> out;
    std::istringstream in(text ? text : "");
    for (std::string w; in >> w;)
        out.push_back(w);
    return out;
}

TEST(AuxKinds, EveryRowHasItsOwnLetterAndCompleteKey)
{
    std::set<char> letters;
    int place = 0;
    for (const CAuxKind& k : AuxKinds()) {
        SCOPED_TRACE(k.lpszName);
        EXPECT_EQ(static_cast<int>(k.kind), place++);
        EXPECT_EQ(&AuxKind(k.kind), &k);
        EXPECT_TRUE(k.cLetter >= 'A' && k.cLetter <= 'Z') << k.cLetter;
        EXPECT_TRUE(letters.insert(k.cLetter).second) << k.cLetter;
        EXPECT_EQ(AuxKindOfLetter(k.cLetter), &k);
        EXPECT_TRUE(k.lpszName && *k.lpszName);
        // A key comes with its three record members and its message, and
        // opens the line's columns.
        const bool keyed = k.lpszKeyColumn != nullptr;
        EXPECT_EQ(keyed, k.pAssAccKey != nullptr);
        EXPECT_EQ(keyed, k.pUnregKey != nullptr);
        EXPECT_EQ(keyed, k.pRegKey != nullptr);
        EXPECT_EQ(keyed, k.lpszGone != nullptr);
        EXPECT_EQ(keyed, AuxObjectKinds().Has(k.kind));
        if (keyed) {
            ASSERT_FALSE(Words(k.lpszLineColumns).empty());
            EXPECT_EQ(Words(k.lpszLineColumns)[0], k.lpszKeyColumn);
        }
        EXPECT_FALSE(k.lpszClassColumn && !keyed);
        EXPECT_FALSE(k.bWithDept && !keyed);
        // Only a kind whose lines name an object has open items to clear.
        EXPECT_FALSE(k.bCleared && !keyed);
        EXPECT_EQ(k.bCleared, AuxClearedKinds().Has(k.kind));
        EXPECT_EQ(AuxLetters({k.kind}), CString(k.cLetter));
        EXPECT_EQ(AuxLikePattern(k.kind), CString("'%") + k.cLetter + "%'");
    }
    EXPECT_EQ(place, kAuxKindCount);
    // Persons and units are cleared item by item, no other kind.
    EXPECT_EQ((CAuxKindSet{EAuxKind::Person, EAuxKind::Unit}), AuxClearedKinds());
    EXPECT_EQ(AuxKindOfLetter('a'), nullptr);
    EXPECT_EQ(AuxKindOfLetter('\0'), nullptr);
}

// Each book is a distinct set of object kinds with a name, found by its
// kinds, and is the book of its own letters.
TEST(AuxKinds, BooksAreDistinctSetsOfObjectKinds)
{
    std::set<std::string> names, letters;
    for (const CAuxBook& b : AuxBooks()) {
        SCOPED_TRACE(b.lpszName);
        EXPECT_FALSE(b.kinds.Empty());
        EXPECT_EQ(b.kinds & AuxObjectKinds(), b.kinds);
        EXPECT_TRUE(names.insert(b.lpszName).second);
        EXPECT_TRUE(letters.insert(AuxLetters(b.kinds).GetString()).second);
        EXPECT_EQ(AuxBookOfKinds(b.kinds), &b);
        EXPECT_EQ(AuxBookOf(AuxLetters(b.kinds)), &b);
        EXPECT_EQ(AuxKindsOf(AuxLetters(b.kinds)), b.kinds);
    }
    EXPECT_EQ(AuxBooks().size(), 7u);
    EXPECT_EQ(AuxBookOf("RE"), nullptr);
    EXPECT_EQ(AuxBookOf(nullptr), nullptr);
    EXPECT_EQ(AuxBookOfKinds({EAuxKind::Person, EAuxKind::Unit}), nullptr);
    // A person's lines carry the department too.
    EXPECT_EQ(AuxKeyedKinds({EAuxKind::Person, EAuxKind::Journal}), (CAuxKindSet{EAuxKind::Person, EAuxKind::Dept}));
}

TEST(AuxKinds, LetterTestsMatchWholeCharactersOnly)
{
    struct Case
    {
        const char* text;
        char letter;
        bool has;
    };
    const Case cases[] = {
        {"RE", 'E', true},
        {"RE", 'R', true},
        {"CD", 'A', false},
        {"", 'A', false},
        {nullptr, 'A', false},
        {"d", 'D', false},   // letters compare exactly
        {"丄", 'A', false},  // 0x81 0x41: "A" is its trail byte
        {"丏丒", 'D', false},
        {"丄A", 'A', true},
    };
    for (const Case& c : cases)
        EXPECT_EQ(AuxHasLetter(c.text, c.letter), c.has) << (c.text ? c.text : "(null)") << " " << c.letter;
    EXPECT_TRUE(AuxHasKinds("DRC", {EAuxKind::Dept, EAuxKind::Project}));
    EXPECT_FALSE(AuxHasKinds("D", {EAuxKind::Dept, EAuxKind::Project}));
    EXPECT_TRUE(AuxHasKinds(nullptr, {}));
    EXPECT_EQ(AuxKindsOf("丄丅丆丏丷丒"), CAuxKindSet{});
}

// The reports class an account by the letters its text begins with, the
// kinds in letter order: "BC" is unit and department, "CB" none of the
// two-kind classes, and the empty set leads nothing.
TEST(AuxKinds, LeadingKindsAreTheTextsFirstLettersInLetterOrder)
{
    struct Case
    {
        const char* text;
        CAuxKindSet kinds;
        bool leads;
    };
    const Case cases[] = {
        {"BC", {EAuxKind::Unit, EAuxKind::Dept}, true},
        {"BCD", {EAuxKind::Unit, EAuxKind::Dept}, true},
        {"BC", {EAuxKind::Unit}, true},
        {"CB", {EAuxKind::Unit, EAuxKind::Dept}, false},
        {"CB", {EAuxKind::Dept}, true},
        {"DC", {EAuxKind::Dept, EAuxKind::Project}, false},
        {"AR", {EAuxKind::Person}, true},
        {"R", {EAuxKind::Person}, false},
        {"", {EAuxKind::Person}, false},
        {nullptr, {EAuxKind::Person}, false},
        {"A", {}, false},
    };
    for (const Case& c : cases)
        EXPECT_EQ(AuxLeadsWithKinds(c.text, c.kinds), c.leads)
            << (c.text ? c.text : "(null)") << " " << AuxLetters(c.kinds).GetString();
}

// The constant texts of the windows' rows are the condition builder's text
// with their tails, and the exact text names the letters alone.
TEST(AuxKinds, ConstantTextsAreTheBuildersConditionWithTheTail)
{
    EXPECT_EQ(CString(AuxAccountsText<" ORDER BY sCode", EAuxKind::Dept>),
              AuxAccountsOfKinds({EAuxKind::Dept}) + " ORDER BY sCode");
    EXPECT_EQ(CString((AuxAccountsText<" AND lId>0", EAuxKind::Unit, EAuxKind::Project>)),
              AuxAccountsOfKinds({EAuxKind::Unit, EAuxKind::Project}) + " AND lId>0");
    EXPECT_EQ(CString(AuxAccountsText<"", EAuxKind::Journal>), AuxAccountsOfKinds({EAuxKind::Journal}));
    EXPECT_STREQ((AuxExactText<" AND bEnd <> 0", EAuxKind::Person>), "sAssBook = 'A' AND bEnd <> 0");
    EXPECT_STREQ((AuxExactText<"", EAuxKind::Dept, EAuxKind::Project>), "sAssBook = 'CD'");
    for (const CAuxKind& k : AuxKinds())
        EXPECT_EQ(k.cLetter, AuxLetterOf(k.kind)) << k.lpszName;
}

class AuxKindsTest : public basedbtest::CLoggedInTest
{
protected:
    // Accounts whose letters are only trail bytes of Chinese characters.
    void Fill() override
    {
        for (const char* sql : {"UPDATE Code SET sAssBook = '丄丅' WHERE sCode = '140502'",
                                "UPDATE Code SET sAssBook = '丆丏' WHERE sCode = '22210102'",
                                "UPDATE Code SET sAssBook = '丷丒' WHERE sCode = '4001'"})
            ASSERT_EQ(0, m_set.Year().ExecuteSQL(sql)) << sql << m_set.Year().GetErrorInfo();
    }
    // An unposted voucher whose lines carry every key, and posted project
    // lines (the openings carry persons, departments and units); the ids
    // differ between the keys of a line, so a member read from another
    // key's column shows.
    void SetUpSet() override
    {
        Voucher("2003-01-10 记 1221 借 7.00 部门=01 个人=001 / 1122 借 3.00 单位=001 / "
                "5001 借 30.00 部门=0201 项目=01:001 / 1001 贷 40.00");
        Voucher("2003-01-11 记 5001 借 12.00 部门=0201 项目=01:001 / 6001 贷 12.00 项目=01:001 posted");
    }

    Rows Query(const CString& sql)
    {
        Rows out;
        char** cells = nullptr;
        int cols = 0, n = 0;
        EXPECT_EQ(0, g_pDB->QRYGetData(sql, cells, cols, n)) << sql.GetString() << g_pDB->QRYGetErrorInfo();
        for (int r = 0; r < n; ++r) {
            out.emplace_back();
            for (int c = 0; c < cols; ++c)
                out.back().emplace_back(cells[r * cols + c] ? cells[r * cols + c] : "");
        }
        if (cells)
            g_pDB->QRYReleaseBuffer(cells, cols, n);
        return out;
    }

    // The column names of a table, folded to upper case.
    std::set<std::string> Columns(const char* table)
    {
        std::set<std::string> out;
        tag_DB_FIELD_INFO* f = nullptr;
        int n = 0;
        EXPECT_EQ(0, g_pDB->QRYGetFieldInfo(CString("SELECT * FROM ") + table, f, n)) << table;
        for (int i = 0; i < n; ++i) {
            std::string name = f[i].lpszName;
            mx::MakeUpperAscii(name);
            out.insert(name);
        }
        if (f)
            g_pDB->QRYReleaseFieldInfo(f, n);
        return out;
    }

    // Every keyed kind's member of every record of a table holds what its
    // column holds, and some record carries each key.
    template <class Rec>
    void MembersMatchColumns(const char* table, int (CMqCwDB::*read)(Rec**&, LONG&, const char*),
                             int (CMqCwDB::*release)(), LONG Rec::*CAuxKind::*member)
    {
        SCOPED_TRACE(table);
        Rec** recs = nullptr;
        LONG count = 0;
        ASSERT_EQ(0, (g_pDB->*read)(recs, count, "lId > 0 ORDER BY lId"));
        std::vector<Rec> records;
        for (LONG i = 0; i < count; ++i)
            records.push_back(*recs[i]);
        (g_pDB->*release)();
        for (const CAuxKind& k : AuxKinds()) {
            if (!k.lpszKeyColumn)
                continue;
            SCOPED_TRACE(k.lpszKeyColumn);
            const Rows rows = Query(CString("SELECT ") + k.lpszKeyColumn + " FROM " + table + " WHERE lId > 0 ORDER BY lId");
            ASSERT_EQ(rows.size(), records.size());
            bool carried = false;
            for (std::size_t i = 0; i < rows.size(); ++i) {
                const LONG id = records[i].*(k.*member);
                EXPECT_EQ(id, static_cast<LONG>(std::atol(rows[i][0].c_str()))) << "row " << i;
                carried = carried || id != 0;
            }
            EXPECT_TRUE(carried);
        }
    }
};

// The pattern of each kind finds exactly the accounts the letter test finds,
// and none whose letters are trail bytes only.
TEST_P(AuxKindsTest, LikePatternFindsTheAccountsOfTheLetter)
{
    const Rows chart = Query("SELECT sCode, sAssBook FROM Code WHERE lId > 0 ORDER BY sCode");
    ASSERT_FALSE(chart.empty());
    for (const CAuxKind& k : AuxKinds()) {
        SCOPED_TRACE(k.lpszName);
        std::vector<std::string> expected, found;
        for (const auto& row : chart)
            if (AuxHasLetter(row[1].c_str(), k.cLetter))
                expected.push_back(row[0]);
        EXPECT_FALSE(expected.empty());
        for (const auto& row :
             Query("SELECT sCode FROM Code WHERE lId > 0 AND sAssBook LIKE " + AuxLikePattern(k.kind) + " ORDER BY sCode"))
            found.push_back(row[0]);
        EXPECT_EQ(found, expected);
        for (const char* trap : {"140502", "22210102", "4001"})
            EXPECT_EQ(std::count(found.begin(), found.end(), trap), 0) << trap;
    }
}

// The "accounts of these kinds" condition finds exactly the accounts that
// hold every letter of the set, on either engine, and none whose letters are
// trail bytes only.
TEST_P(AuxKindsTest, AccountsOfKindsAreThoseHoldingEveryLetter)
{
    const Rows chart = Query("SELECT sCode, sAssBook FROM Code WHERE lId > 0 ORDER BY sCode");
    const CAuxKindSet sets[] = {{EAuxKind::Dept},
                                {EAuxKind::Unit, EAuxKind::Project},
                                {EAuxKind::Person, EAuxKind::Dept},
                                {EAuxKind::Bank}};
    for (const CAuxKindSet& set : sets) {
        SCOPED_TRACE(AuxLetters(set).GetString());
        std::vector<std::string> expected, found;
        for (const auto& row : chart)
            if (AuxHasKinds(row[1].c_str(), set))
                expected.push_back(row[0]);
        for (const auto& row :
             Query("SELECT sCode FROM Code c WHERE lId > 0 AND " + AuxAccountsOfKinds(set, "c.sAssBook") + " ORDER BY sCode"))
            found.push_back(row[0]);
        EXPECT_EQ(found, expected);
    }
    EXPECT_EQ(AuxAccountsOfKinds({}), CString());
}

TEST_P(AuxKindsTest, KeyColumnsAreThoseOfAssAccAndTheVoucherLines)
{
    const std::set<std::string> assAcc = Columns("AssAcc");
    for (const CAuxKind& k : AuxKinds()) {
        SCOPED_TRACE(k.lpszName);
        for (const char* column : {k.lpszKeyColumn, k.lpszClassColumn}) {
            if (!column)
                continue;
            std::string name = column;
            mx::MakeUpperAscii(name);
            EXPECT_EQ(assAcc.count(name), 1u) << column;
        }
        for (const char* table : {"UnregSub", "RegSub"}) {
            const std::set<std::string> line = Columns(table);
            for (std::string column : Words(k.lpszLineColumns)) {
                mx::MakeUpperAscii(column);
                EXPECT_EQ(line.count(column), 1u) << table << "." << column;
            }
        }
    }
    MembersMatchColumns<_AssAccInfo>("AssAcc", &CMqCwDB::AssAcc_GetInfo, &CMqCwDB::AssAcc_ReleaseAllBuffer,
                                     &CAuxKind::pAssAccKey);
    MembersMatchColumns<_RegSubInfo>("RegSub", &CMqCwDB::RegSub_GetInfo, &CMqCwDB::RegSub_ReleaseAllBuffer,
                                     &CAuxKind::pRegKey);
    MembersMatchColumns<_UnregSubInfo>("UnregSub", &CMqCwDB::UnregSub_GetInfo, &CMqCwDB::UnregSub_ReleaseAllBuffer,
                                       &CAuxKind::pUnregKey);
}

DBTEST_ENGINES(AuxKindsTest);

}  // namespace

// Guards the lock-name rule against folding that reaches a trail byte, a cut
// that splits a character, and a list split that keeps empty names.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "LockNameCases.h"
#include "SqlDialect.h"

namespace {

using sqldialect::kLockNameMax;
using sqldialect::LockName;
using sqldialect::LockNames;

TEST(SqlDialectLockName, TheSharedCasesAreOneLockExactlyWhenTheyShouldBe)
{
    for (const locktest::LockNameCase& c : locktest::LockNameCases()) {
        SCOPED_TRACE(c.what);
        EXPECT_EQ(c.sameLock, LockName(c.first) == LockName(c.second));
        EXPECT_LE(LockName(c.first).size(), kLockNameMax);
    }
}

TEST(SqlDialectLockName, FoldsOnlyAsciiLettersAndCutsOnCharacters)
{
    EXPECT_EQ("UNREGMAIN_$#", LockName("UnRegMain_$#"));
    EXPECT_EQ("\x81\x61"
              "A",
              LockName("\x81\x61"
                       "a"))
        << "the trail byte 'a' stays";
    // A four-byte character (lead, 0x30-0x39, lead, 0x30-0x39) straddling
    // byte 127 is left out whole.
    const std::string four = "\x81\x30\x81\x30";
    const std::string name = std::string(125, 'x') + four;
    EXPECT_EQ(std::string(125, 'X'), LockName(name));
    const std::string two = std::string(126, 'x') + "表";
    EXPECT_EQ(std::string(126, 'X'), LockName(two));
    EXPECT_EQ(std::string(127, 'X'), LockName(std::string(127, 'x') + "表"));
}

TEST(SqlDialectLockName, ListsSplitOnSpacesAndSkipEmptyNames)
{
    EXPECT_EQ((std::vector<std::string>{"CODE", "UNREGMAIN", "表A"}), LockNames("  Code   UnRegMain 表a "));
    EXPECT_TRUE(LockNames(nullptr).empty());
    EXPECT_TRUE(LockNames("   ").empty());
}

}  // namespace

TEST(SqlDialectQuote, IdentifiersKeepTheirQuotesInside)
{
    struct Case
    {
        std::string name, quoted;
    } cases[] = {
        {"Corvenda_A", "\"Corvenda_A\""},
        {"a\"; DROP DATABASE b; --", "\"a\"\"; DROP DATABASE b; --\""},
        {std::string("x\0y", 3), "\"x\""},
        {"账套", "\"账套\""},
    };
    for (const Case& c : cases)
        EXPECT_EQ(sqldialect::QuoteIdentifier(c.name), c.quoted);
}

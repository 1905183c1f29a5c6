// Guards the one reader of "KEY=value;" option texts against the drift that
// made the gateway drop an "ODBC_CREATE =1" the local engine accepted: every
// spelling callers write reads the same value.
#include <gtest/gtest.h>

#include <optional>
#include <string>

#include "MxOptionText.h"

namespace {

using mx::FindOption;
using mx::OptionSplit;

// Runs option texts through the reader and compares the value found for a key with the expected
// one. The table covers the default splitting, where every semicolon ends an option; a second test
// covers the mode that keeps doubled semicolons, and the last covers the words that switch a flag
// on.
struct Case
{
    const char* text;
    const char* key;
    // No value means the key has no entry with an equals sign, as for a bare "ODBC_CREATE". An
    // empty string means the entry is there but blank, as in "ODBC_PATH=".
    std::optional<std::string> value;
};

TEST(OptionText, EverySpellingOfAnOpenReadsTheSameValue)
{
    // Keys match whole and without regard to case, blanks around key and value are dropped, the
    // first equals sign splits the entry, and the first of two equal keys wins.
    const Case cases[] = {
        {"ODBC_CREATE=1", "ODBC_CREATE", "1"},
        {"ODBC_CREATE =1", "ODBC_CREATE", "1"},
        {" odbc_create = 1 ;", "ODBC_CREATE", "1"},
        {"ODBC_PATH=/d;;ODBC_CREATE=yes", "ODBC_CREATE", "yes"},
        {";;ODBC_EXT=.db;;", "odbc_ext", ".db"},
        {"ODBC_PATH=C:\\帐套\\MqZwZt;ODBC_EXT=.db", "ODBC_PATH", "C:\\帐套\\MqZwZt"},
        {"\tSERVER\t=\t127.0.0.1:5432\t", "SERVER", "127.0.0.1:5432"},
        {"SERVER=host=a port=5 user=u;ODBC_CREATE=1", "SERVER", "host=a port=5 user=u"},
        {"ODBC_PATH=", "ODBC_PATH", ""},
        {"ODBC_PATH=a=b", "ODBC_PATH", "a=b"},
        {"ODBC_CREATE=1;ODBC_CREATE=0", "ODBC_CREATE", "1"},
        {"ODBC_CREATE", "ODBC_CREATE", std::nullopt},
        {"MY_ODBC_CREATE=1;ODBC_CREATEX=1", "ODBC_CREATE", std::nullopt},
        {"", "SERVER", std::nullopt},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.text);
        EXPECT_EQ(c.value, FindOption(c.text, c.key));
        // This form returns an empty string for a missing key as well, so only FindOption tells
        // missing from blank.
        EXPECT_EQ(c.value.value_or(""), mx::OptionValue(c.text, c.key));
    }
}

TEST(OptionText, ConnectionSettingsKeepADoubledSemicolonInTheValue)
{
    const std::string info = "PROXYSERVER=p:80;PROXYACCESS=3;ACCESSKEY=a;;b;x=1";
    // The doubled semicolon stays as two characters and is not folded into one.
    EXPECT_EQ("a;;b", mx::OptionValue(info, "ACCESSKEY", OptionSplit::KeepDoubled));
    EXPECT_EQ("3", mx::OptionValue(info, "proxyaccess", OptionSplit::KeepDoubled));
    EXPECT_EQ("a", mx::OptionValue(info, "ACCESSKEY")) << "open options end at every ';'";
    EXPECT_EQ(std::nullopt, FindOption("PROXYSERVER=;PROXYACCESS=1", "ACCESSKEY", OptionSplit::KeepDoubled));
}

TEST(OptionText, FlagsSwitchOnOnlyForTheYesWords)
{
    for (const char* yes : {"1", "TRUE", "true", "Yes", "y", " 1 "})
        EXPECT_TRUE(mx::IsYesOption(yes)) << yes;
    // Whole words count, so "11" and "yess" fail, and a nonzero number such as "2" is not a yes.
    for (const char* no : {"", "0", "no", "N", "FALSE", "11", "yess", "2"})
        EXPECT_FALSE(mx::IsYesOption(no)) << no;
}

}  // namespace

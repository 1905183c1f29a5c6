// Guards the operator password functions against a clear or empty stored
// value being accepted, a check that folds letter case or reads a
// character's trail byte as '\' or a letter, and a hash that does not fit
// the password column.
#include <gtest/gtest.h>

#include <cstring>
#include <string>

#include "MxERPLogin.h"

namespace {

TEST(Password, HashAndCheck)
{
    struct Case
    {
        const char* what;
        const char* hashed;  // nullptr: the stored value is `stored` itself
        const char* stored;
        const char* typed;
        BOOL want;
    } cases[] = {
        {"right password", "Abc\\", nullptr, "Abc\\", TRUE},
        {"letter case differs", "Abc\\", nullptr, "abc\\", FALSE},
        {"wrong password", "Abc\\", nullptr, "Abd\\", FALSE},
        {"empty password hashed", "", nullptr, "", TRUE},
        {"empty hash, typed text", "", nullptr, "x", FALSE},
        {"trail byte '\\' (乗)", "密码乗", nullptr, "密码乗", TRUE},
        {"a lone '\\' is not 乗", "密码乗", nullptr, "密码\\", FALSE},
        {"trail letter A (丄) against B (丅)", "丄", nullptr, "丅", FALSE},
        {"trail letter A (丄) right", "丄", nullptr, "丄", TRUE},
        {"NULL typed is the empty text", "", nullptr, nullptr, TRUE},
        {"stored in clear", nullptr, "clear", "clear", FALSE},
        {"stored empty", nullptr, "", "", FALSE},
        {"stored NULL", nullptr, nullptr, "", FALSE},
        {"stored hash prefix only", nullptr, "$argon2id$", "", FALSE},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        const CString hash = c.hashed ? MxHashPassword(c.hashed) : CString();
        const char* stored = c.hashed ? hash.GetString() : c.stored;
        if (c.hashed) {
            ASSERT_FALSE(hash.IsEmpty());
            EXPECT_LE(hash.GetLength(), 127) << "fits Users.sPassWord";
            EXPECT_EQ(0, strncmp(hash.GetString(), "$argon2", 7));
        }
        EXPECT_EQ(c.want, MxCheckPassword(stored, c.typed));
        EXPECT_EQ(c.want, MxCheckPasswordA(stored, c.typed));
    }
}

// Two hashes of one password differ (a salt each) and both check; the A
// form stores into the caller's text and hands back its pointer.
TEST(Password, SaltedAndUndecorated)
{
    CString a = MxHashPassword("Abc");
    CString b;
    EXPECT_EQ(&b, MxHashPasswordA("Abc", &b));
    EXPECT_STRNE(a.GetString(), b.GetString());
    EXPECT_TRUE(MxCheckPassword(a.GetString(), "Abc"));
    EXPECT_TRUE(MxCheckPassword(b.GetString(), "Abc"));
    std::string cut(a.GetString());
    cut.pop_back();
    EXPECT_FALSE(MxCheckPassword(cut.c_str(), "Abc")) << "a damaged hash";
    std::string longer(300, 'x');
    EXPECT_FALSE(MxCheckPassword(longer.c_str(), "Abc"));
}

}  // namespace

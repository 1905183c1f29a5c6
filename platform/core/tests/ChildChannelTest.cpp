// Guards the helper channel against a parent killed by SIGPIPE when its
// helper has gone, answers read past their line, reads that hang, and
// helpers left running or unreaped.
#include <gtest/gtest.h>
#include <unistd.h>

#include "MxChildChannel.h"
#include "MxProcess.h"

namespace {

TEST(ChildChannel, LinesBothWays)
{
    mx::CChildChannel ch;
    ASSERT_TRUE(ch.Start("/bin/cat", {}));
    EXPECT_TRUE(ch.IsRunning());
    EXPECT_TRUE(mx::IsProcessAlive(ch.ProcessId()));
    ASSERT_TRUE(ch.Send("第一行\nsecond\nthi"));
    std::string line;
    ASSERT_TRUE(ch.ReadLine(line, 5000));
    EXPECT_EQ("第一行", line);
    ASSERT_TRUE(ch.ReadLine(line, 5000));
    EXPECT_EQ("second", line);
    EXPECT_FALSE(ch.ReadLine(line, 50));  // "thi" has no end yet
    ASSERT_TRUE(ch.Send("rd\n"));
    ASSERT_TRUE(ch.ReadLine(line, 5000));
    EXPECT_EQ("third", line);

    ASSERT_TRUE(ch.Send(std::string(300, 'x') + "\nok\n"));
    EXPECT_FALSE(ch.ReadLine(line, 5000, 100));  // too long: dropped
    ASSERT_TRUE(ch.ReadLine(line, 5000, 100));
    EXPECT_EQ("ok", line);

    EXPECT_EQ(0, ch.Stop(5000));  // cat ends at the end of its input
    EXPECT_FALSE(ch.IsRunning());
    EXPECT_FALSE(ch.Send("late\n"));
}

TEST(ChildChannel, HelperThatEndsOrHangs)
{
    mx::CChildChannel gone;
    ASSERT_TRUE(gone.Start("/bin/sh", {"-c", "exit 3"}));
    std::string line;
    EXPECT_FALSE(gone.ReadLine(line, 5000));  // end of input, not a hang
    // Its end, two minutes at most.
    for (int i = 0; i < 12000 && gone.IsRunning(); ++i)
        ::usleep(10000);
    EXPECT_FALSE(gone.IsRunning());
    EXPECT_FALSE(gone.Send(std::string(1 << 20, 'y')));  // no SIGPIPE
    EXPECT_EQ(3, gone.Stop(0));

    mx::CChildChannel stuck;
    ASSERT_TRUE(stuck.Start("/bin/sh", {"-c", "trap '' HUP; exec sleep 30"}));
    const DWORD pid = stuck.ProcessId();
    EXPECT_EQ(128 + 9, stuck.Stop(50));  // killed after the grace time
    EXPECT_FALSE(mx::IsProcessAlive(pid));

    mx::CChildChannel none;
    EXPECT_FALSE(none.Start("NoSuchHelper.exe", {}));
    EXPECT_FALSE(none.IsRunning());
    EXPECT_EQ(-1, none.Stop(0));
}

}  // namespace

// Guards against event messages lost, sent with the wrong type, or leaking a
// registered secret into the log.
#include <gtest/gtest.h>

#include <unistd.h>

#include "MxEventLog.h"

namespace {

// Replaces the event sink with one that records the source, type and text of each message, then
// checks what reaches it from the Win32-style calls and from CEventLog. The fixture installs the
// sink before each test and removes it afterwards, and the recorded events keep the order of the
// calls. The last test uses no fixture and reads standard error instead.
struct Captured
{
    std::string source;
    WORD type;
    std::string text;
};

class EventLog : public ::testing::Test
{
protected:
    void SetUp() override
    {
        mx::SetEventSink([this](const std::string& s, WORD t, const std::string& x) { events.push_back({s, t, x}); });
    }
    // The sink captures this fixture's address, so it must be removed before the fixture is
    // destroyed.
    void TearDown() override { mx::SetEventSink(nullptr); }
    std::vector<Captured> events;
};

}  // namespace

TEST_F(EventLog, ReportEventJoinsStringsUnderTheSource)
{
    HANDLE h = RegisterEventSource(nullptr, "RelayServer");
    ASSERT_NE(h, nullptr);
    LPCTSTR strings[] = {"服务已启动", "端口 80"};
    EXPECT_TRUE(ReportEvent(h, EVENTLOG_WARNING_TYPE, 0, 7, nullptr, 2, 0, strings, nullptr));
    EXPECT_TRUE(ReportEvent(h, EVENTLOG_ERROR_TYPE, 0, 8, nullptr, 0, 0, nullptr, nullptr));
    EXPECT_TRUE(DeregisterEventSource(h));
    // A closed handle is refused and a source on another machine yields no handle, so just the two
    // earlier reports are recorded.
    EXPECT_FALSE(ReportEvent(h, EVENTLOG_ERROR_TYPE, 0, 9, nullptr, 0, 0, nullptr, nullptr));
    EXPECT_EQ(RegisterEventSource("\\\\other", "X"), nullptr);
    ASSERT_EQ(events.size(), 2u);
    EXPECT_EQ(events[0].source, "RelayServer");
    EXPECT_EQ(events[0].type, WORD(EVENTLOG_WARNING_TYPE));
    EXPECT_EQ(events[0].text, "服务已启动 端口 80");
    // With no strings to join, the text falls back to the event number passed in, here 8.
    EXPECT_EQ(events[1].text, "event 8");
}

TEST_F(EventLog, SecretsAreMaskedEverywhere)
{
    mx::RegisterSecret("口令\x81\x5C"
                       "abc");
    mx::RegisterSecret("ab");  // too short to mask
    mx::CEventLog log("MxErp");
    // The secret occurs twice in one message, so masking the first occurrence alone would not
    // pass.
    log.Error("login failed, password=口令\x81\x5C"
              "abc, again 口令\x81\x5C"
              "abc");
    log.Info("ab is an ordinary word");
    // A match must start at a character: "\x81口令..." is not the secret.
    mx::RegisterSecret("\x5C"
                       "abc");
    // The bytes of the new secret do occur here, but their 0x5C is the trail byte of \x81\x5C, so
    // the text stays whole.
    log.Info("x\x81\x5C"
             "abc");
    // With both secrets forgotten, the text masked in the first message comes through unchanged.
    mx::ForgetSecret("口令\x81\x5C"
                     "abc");
    mx::ForgetSecret("\x5C"
                     "abc");
    log.Info("口令\x81\x5C"
             "abc");
    ASSERT_EQ(events.size(), 4u);
    EXPECT_EQ(events[0].text, "login failed, password=******, again ******");
    EXPECT_EQ(events[1].text, "ab is an ordinary word");
    EXPECT_EQ(events[2].text, "x\x81\x5C"
                              "abc");
    EXPECT_EQ(events[3].text, "口令\x81\x5C"
                              "abc");
}

TEST(EventLogStreams, StandardErrorWhenAsked)
{
    ::setenv("MX_LOG_STDERR", "1", 1);
    ::testing::internal::CaptureStderr();
    mx::CEventLog("MxSetIp").Warning("中文");
    const std::string err = ::testing::internal::GetCapturedStderr();
    ::unsetenv("MX_LOG_STDERR");
    EXPECT_EQ(err, "MxSetIp: warning: \xE4\xB8\xAD\xE6\x96\x87\n");  // UTF-8 on the stream
}

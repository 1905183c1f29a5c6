// Guards the gateway's table locks against holders that vanish (killed, or
// silent) and keep every other workstation out, against a live desktop
// losing its locks while it waits on its user, and against lock waits that
// are refused, retried or served out of turn.
#include <gtest/gtest.h>
#include <signal.h>
#include <sys/wait.h>
#include <unistd.h>

#include <atomic>
#include <chrono>
#include <cstdlib>
#include <mutex>
#include <string>
#include <thread>
#include <vector>

#include "DbTestSupport.h"
#include "SQLDB.h"

namespace {

using Clock = std::chrono::steady_clock;
using localsql::EngineKind;
using std::chrono::milliseconds;

int LockGiveUpConnect(CSQLDB*, int attempt) { return attempt < 50 ? (usleep(20000), 1) : 0; }
std::atomic<int> g_lockRetries{0};
int CountLockRetry(CSQLDB*, const char*, int)
{
    ++g_lockRetries;
    return 0;
}

class GatewayLockHolders : public ::testing::TestWithParam<EngineKind>
{
protected:
    void SetUp() override
    {
        if (GetParam() == EngineKind::Postgres)
            DBTEST_NEED_POSTGRES();
        g_lockRetries = 0;
    }
    // The case's gateway with its database (a table T), the lock-holder
    // time-out 2 s and the given further settings.
    void Begin(std::initializer_list<std::pair<const char*, const char*>> settings = {})
    {
        relay = std::make_unique<dbtest::CTestRelay>(
            GetParam() == EngineKind::Postgres ? dbtest::RelayEngine::Postgres : dbtest::RelayEngine::Sqlite, "locks");
        relay->Set("LockHolderSeconds", "2");
        relay->Set("SessionIdleSeconds", "600");
        for (const auto& [key, value] : settings)
            relay->Set(key, value);
        ASSERT_TRUE(relay->Start());
        name = dbtest::UniqueName("gwlocks");
        std::unique_ptr<CSQLDB> make = Client();
        ASSERT_EQ(make->Open(name.c_str(), "", "", "ODBC_CREATE=1"), 0) << make->GetErrorInfo();
        ASSERT_EQ(make->ExecuteSQL("CREATE TABLE T (lId INTEGER, sWho VARCHAR(20))"), 0) << make->GetErrorInfo();
    }
    void TearDown() override
    {
        relay.reset();
        if (GetParam() == EngineKind::Postgres)
            dbtest::DropPostgresDatabase(name);
    }

    // A desktop of the gateway on the case's database (not yet open).
    std::unique_ptr<CSQLDB> Client()
    {
        auto c = std::make_unique<CSQLDB>();
        c->SetUrl(relay->Url().c_str());
        c->SetRetryConnectFunc(reinterpret_cast<void*>(LockGiveUpConnect));
        c->SetRetryLockFunc(reinterpret_cast<void*>(CountLockRetry));
        return c;
    }
    std::unique_ptr<CSQLDB> Opened()
    {
        std::unique_ptr<CSQLDB> c = Client();
        EXPECT_EQ(c->Open(name.c_str(), "", "", ""), 0) << c->GetErrorInfo();
        return c;
    }

    // True once the gateway (started with LogLockWaits) has logged n lock
    // calls that wait; two minutes at most.
    bool LockWaitsLogged(size_t n)
    {
        for (int i = 0; i < 12000; ++i) {
            const std::string log = relay->Output();
            size_t count = 0;
            for (size_t at = log.find("lock wait: "); at != std::string::npos; at = log.find("lock wait: ", at + 1))
                ++count;
            if (count >= n)
                return count == n;
            std::this_thread::sleep_for(milliseconds(10));
        }
        return false;
    }

    std::unique_ptr<dbtest::CTestRelay> relay;
    std::string name;
};

// Three holders, each of its own name: one killed with its transaction open,
// one alive but silent, one alive and waiting on its user. Past the
// lock-holder time-out only the last still holds its lock.
TEST_P(GatewayLockHolders, VanishedAndSilentHoldersLoseTheirLocksALiveDesktopKeepsIt)
{
    ASSERT_NO_FATAL_FAILURE(Begin());
    int ready[2];
    ASSERT_EQ(pipe(ready), 0);
    const pid_t killed = fork();
    if (killed == 0) {
        std::unique_ptr<CSQLDB> c = Opened();
        c->BeginTrans("");
        const bool ok = c->Lock("gone", 0, 0) == 1 && c->ExecuteSQL("INSERT INTO T (lId, sWho) VALUES (1, 'gone')") == 0;
        (void)!write(ready[1], ok ? "y" : "n", 1);
        pause();
        _exit(0);
    }
    char got = 0;
    ASSERT_EQ(read(ready[0], &got, 1), 1);
    close(ready[0]);
    close(ready[1]);
    ASSERT_EQ(got, 'y');
    kill(killed, SIGKILL);
    waitpid(killed, nullptr, 0);

    std::unique_ptr<CSQLDB> silent = Opened(), waiting = Opened(), other = Opened();
    silent->SetLockKeepAlive(0);
    waiting->SetLockKeepAlive(300);
    ASSERT_EQ(silent->Lock("silent", 0, 0), 1);
    ASSERT_EQ(waiting->Lock("waiting", 0, 0), 1);
    const int handle = waiting->GetSessionHandle();
    for (const char* n : {"gone", "silent", "waiting"})
        EXPECT_EQ(other->Lock(n, 0, 0), 0) << n << " is held";

    // The users of both live desktops look at a dialog for twice the time-out.
    std::this_thread::sleep_for(milliseconds(4500));
    EXPECT_EQ(other->Lock("gone", 0, 0), 1) << "the killed holder's lock is free";
    EXPECT_EQ(other->Lock("silent", 0, 0), 1) << "the silent holder's lock is free";
    EXPECT_EQ(other->Lock("waiting", 0, 0), 0) << "the waiting desktop keeps its lock";
    // The killed holder's transaction was rolled back, and holds nothing.
    EXPECT_EQ(other->ExecuteSQL("INSERT INTO T (lId, sWho) VALUES (2, 'other')"), 0) << other->GetErrorInfo();
    char** cells = nullptr;
    int cols = 0, rows = 0;
    ASSERT_EQ(other->GetData("SELECT sWho FROM T ORDER BY lId", cells, cols, rows), 0) << other->GetErrorInfo();
    ASSERT_EQ(rows, 1);
    EXPECT_STREQ(cells[0], "other");
    other->ReleaseBuffer(cells, cols, rows);
    // The waiting desktop goes on in the same session with its lock.
    EXPECT_EQ(waiting->GetSessionHandle(), handle);
    EXPECT_EQ(waiting->UnLock("waiting", 0), 1);
    EXPECT_EQ(other->Lock("waiting", 0, 0), 1);
}

// Waiters for a busy name are served in the order they came once it is let
// go, without one refused attempt; a waiter whose wait ends first gets the
// refusal it would have had at once. The holder keeps its lock however long
// the case takes (the holders' time-out is the first case's).
TEST_P(GatewayLockHolders, WaitersAreServedInTheirOrderAndAShortWaitIsRefusedAsBefore)
{
    ASSERT_NO_FATAL_FAILURE(Begin({{"LockHolderSeconds", "600"}, {"LogLockWaits", "1"}}));
    std::unique_ptr<CSQLDB> holder = Opened();
    ASSERT_EQ(holder->Lock("Code", 0, 0), 1);
    std::vector<std::unique_ptr<CSQLDB>> waiters;
    for (int i = 0; i < 4; ++i) {
        waiters.push_back(Opened());
        waiters.back()->SetLockWait(i == 3 ? 300 : 25000);
    }
    std::mutex m;
    std::vector<int> order;
    std::vector<int> results(waiters.size(), -1);
    std::vector<std::thread> threads;
    for (size_t i = 0; i < waiters.size(); ++i) {
        threads.emplace_back([&, i] {
            results[i] = waiters[i]->Lock("Code", 0, 0);
            if (results[i] > 0) {
                {
                    std::lock_guard<std::mutex> lk(m);
                    order.push_back(static_cast<int>(i));
                }
                std::this_thread::sleep_for(milliseconds(50));
                waiters[i]->UnLock("Code", 0);
            }
        });
        // They come one after another: the next once this one waits in the
        // gateway's queue, as its log says (two minutes at most).
        if (!LockWaitsLogged(i + 1)) {
            ADD_FAILURE() << "waiter " << i << " did not wait in the queue: " << relay->Output();
            holder->UnLock("Code", 0);
            for (std::thread& t : threads)
                t.join();
            return;
        }
    }
    EXPECT_NE(relay->Output().find("lock wait: Code (4 waiting)"), std::string::npos) << relay->Output();
    threads[3].join();  // past its short wait, the holder still holding
    EXPECT_EQ(results[3], 0) << "the short wait ended with the refusal of today";
    EXPECT_EQ(g_lockRetries.load(), 1) << "only the short waiter was refused";
    holder->UnLock("Code", 0);
    for (std::thread& t : threads)
        if (t.joinable())
            t.join();
    EXPECT_EQ(order, (std::vector<int>{0, 1, 2}));
    EXPECT_EQ(g_lockRetries.load(), 1);
}

// Waiting lock calls hold workers: beyond MaxLockWaiters a caller is
// answered at once, as without a wait, while the others keep waiting. Two
// callers come together, in no order of their own: the one that finds the
// only place to wait taken is answered while the holder still holds (its
// lock kept however long the case takes).
TEST_P(GatewayLockHolders, ACallerFindingNoRoomToWaitIsAnsweredAtOnce)
{
    ASSERT_NO_FATAL_FAILURE(Begin({{"MaxLockWaiters", "1"}, {"LockHolderSeconds", "600"}}));
    std::unique_ptr<CSQLDB> holder = Opened();
    std::unique_ptr<CSQLDB> callers[] = {Opened(), Opened()};
    ASSERT_EQ(holder->Lock("Code", 0, 0), 1);
    constexpr int kWaitMs = 25000;
    std::atomic<int> results[] = {-1, -1};
    std::vector<std::thread> threads;
    const auto start = Clock::now();
    for (int i = 0; i < 2; ++i) {
        callers[i]->SetLockWait(kWaitMs);
        threads.emplace_back([&, i] { results[i] = callers[i]->Lock("Code", 0, 0); });
    }
    // The first answer, two minutes at most.
    for (int i = 0; i < 12000 && results[0] == -1 && results[1] == -1; ++i)
        std::this_thread::sleep_for(milliseconds(10));
    const int refused = results[0] != -1 ? 0 : 1, waiting = 1 - refused;
    EXPECT_LT(Clock::now() - start, milliseconds(kWaitMs)) << "answered before a wait could have ended";
    EXPECT_EQ(results[refused].load(), 0);
    EXPECT_EQ(results[waiting].load(), -1) << "the other still waits";
    EXPECT_EQ(g_lockRetries.load(), 1);
    holder->UnLock("Code", 0);
    for (std::thread& t : threads)
        t.join();
    EXPECT_EQ(results[waiting].load(), 1);
}

DBTEST_ENGINES(GatewayLockHolders);

}  // namespace

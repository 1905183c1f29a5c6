// The gateway's worker pool stopping while requests are still queued: every
// queued job runs once, shares or not, and the pool never takes a job that
// is not there; one login ticket's and one address's jobs run on their
// shares alone, the later jobs of others passing them in the queue.
#include "WorkerPoolInt.h"

#include <algorithm>
#include <atomic>
#include <chrono>
#include <condition_variable>
#include <mutex>
#include <vector>
#include <gtest/gtest.h>
#include <sys/eventfd.h>
#include <unistd.h>

namespace {

// Stopping races the workers that were just woken for the last jobs posted:
// a worker must find its job again after the stop, not keep a position in
// the queue from before it slept. Many rounds, so that the stop meets a
// woken worker in most of them.
TEST(WorkerPool, AStopWithJobsQueuedRunsEachOnce)
{
    const int wake = eventfd(0, EFD_CLOEXEC | EFD_NONBLOCK);
    ASSERT_GE(wake, 0);
    for (int round = 0; round < 3000; ++round) {
        std::atomic<int> ran{0};
        {
            relay::CWorkerPool pool(4, wake, 1);
            for (int i = 0; i < 1 + round % 97; ++i) {
                relay::Job job;
                job.owner = &ran;
                job.key = 1 + i % 3;  // three databases, one worker each
                job.work = [&ran](relay::Done&) { ran.fetch_add(1); };
                pool.Post(std::move(job));
            }
        }  // the pool stops here with jobs queued
        ASSERT_EQ(ran.load(), 1 + round % 97) << "round " << round;
    }
    close(wake);
}

// Jobs of one ticket past its share, and of one address past its, wait in
// the queue holding no worker: a job posted after them runs first on the
// worker left free, and they run once the others end.
TEST(WorkerPool, OneClientsJobsRunOnTheirSharesAlone)
{
    const int wake = eventfd(0, EFD_CLOEXEC | EFD_NONBLOCK);
    ASSERT_GE(wake, 0);
    std::mutex m;
    std::condition_variable changed;
    std::vector<int> started;
    bool release = false;
    std::atomic<int> ran{0};
    {
        relay::CWorkerPool pool(4, wake, relay::WorkerShares{0, 1, 2}, nullptr);
        const auto post = [&](int id, uint64_t ticket, uint32_t address) {
            relay::Job job;
            job.owner = &ran;
            job.key = 1 + id;  // a database of its own: only the client's shares hold it
            job.ticket = ticket;
            job.address = address;
            job.work = [&, id](relay::Done&) {
                std::unique_lock<std::mutex> lk(m);
                started.push_back(id);
                changed.notify_all();
                changed.wait(lk, [&] { return release; });
                ran.fetch_add(1);
            };
            pool.Post(std::move(job));
        };
        const auto startedAll = [&](size_t n) {
            std::unique_lock<std::mutex> lk(m);
            return changed.wait_for(lk, std::chrono::seconds(30), [&] { return started.size() >= n; });
        };
        post(0, 7, 1);  // runs
        post(1, 7, 1);  // its ticket's share is taken
        post(2, 8, 1);  // runs: the address's second
        post(3, 9, 1);  // the address's share is taken
        post(4, 10, 2);
        ASSERT_TRUE(startedAll(3));
        post(5, 11, 3);  // finds the fourth worker before the held ones
        ASSERT_TRUE(startedAll(4));
        {
            std::lock_guard<std::mutex> lk(m);
            std::vector<int> first = started;
            std::sort(first.begin(), first.end());
            EXPECT_EQ((std::vector<int>{0, 2, 4, 5}), first);
            release = true;
        }
        changed.notify_all();
    }
    EXPECT_EQ(6, ran.load());
    close(wake);
}

}  // namespace

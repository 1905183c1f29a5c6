// The gateway's worker pool stopping while requests are still queued: every
// queued job runs once, shares or not, and the pool never takes a job that
// is not there.
#include "WorkerPoolInt.h"

#include <atomic>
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

}  // namespace

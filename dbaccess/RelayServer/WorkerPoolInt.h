// The gateway's bounded pool of worker threads: the event loop hands it
// complete requests, a worker runs each and posts the finished reply back,
// waking the loop through an event descriptor.
#pragma once

#include "MxWinTypes.h"

#include <chrono>
#include <condition_variable>
#include <deque>
#include <functional>
#include <mutex>
#include <string>
#include <thread>
#include <vector>

namespace relay {

struct Done
{
    void* owner = nullptr;
    int status = 0;
    std::vector<BYTE> body;
    std::string head;      // the reply's head when the worker began sending it
    size_t sent = 0;       // bytes of head and body the worker already sent
    bool closing = false;  // that head announced the connection's close
};

struct Job
{
    void* owner = nullptr;            // the connection, opaque to the pool
    std::function<void(Done&)> work;  // fills the reply's status and body (and may send it)
};

class CWorkerPool
{
public:
    // threads workers; each finished job is queued and wakeFd (an eventfd) written.
    CWorkerPool(int threads, int wakeFd);
    ~CWorkerPool();  // joins the workers after the queued jobs have run
    CWorkerPool(const CWorkerPool&) = delete;
    CWorkerPool& operator=(const CWorkerPool&) = delete;

    void Post(Job job);
    // Moves the finished jobs out.
    std::vector<Done> TakeDone();
    // Jobs queued or running.
    int Busy() const;
    // Waits until no job is queued or running, at most until the deadline.
    bool WaitIdle(std::chrono::steady_clock::time_point deadline);

private:
    void Work();

    // An idle worker waiting for a job; the last one to fall idle is woken
    // first, so a lone client's requests keep running on a warm thread.
    struct Sleeper
    {
        std::condition_variable cv;
        bool woken = false;
    };

    const int m_wakeFd;
    mutable std::mutex m_lock;
    std::condition_variable m_idle;
    std::vector<Sleeper*> m_sleepers;
    std::deque<Job> m_jobs;
    std::vector<Done> m_done;
    int m_running = 0;
    bool m_stop = false;
    std::vector<std::thread> m_threads;
};

}  // namespace relay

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
#include <thread>
#include <vector>

namespace relay {

struct Done
{
    void* owner = nullptr;
    int status = 0;
    std::vector<BYTE> body;
};

struct Job
{
    void* owner = nullptr;                             // the connection, opaque to the pool
    std::function<int(std::vector<BYTE>& body)> work;  // the reply's status and body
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

    const int m_wakeFd;
    mutable std::mutex m_lock;
    std::condition_variable m_ready, m_idle;
    std::deque<Job> m_jobs;
    std::vector<Done> m_done;
    int m_running = 0;
    bool m_stop = false;
    std::vector<std::thread> m_threads;
};

}  // namespace relay

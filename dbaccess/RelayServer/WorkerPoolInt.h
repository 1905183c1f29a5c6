// The gateway's bounded pool of worker threads: the event loop hands it
// complete requests, a worker runs each and posts the finished reply back,
// waking the loop through an event descriptor. Requests on one database run
// on at most a share of the workers, and so do the requests of one login
// ticket and of one client address across every database; the others wait
// in the queue, holding no worker, so that requests waiting on one database,
// or one client's, never take every worker from the others.
#pragma once

#include "MxWinTypes.h"

#include <atomic>
#include <chrono>
#include <condition_variable>
#include <cstdint>
#include <deque>
#include <functional>
#include <map>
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
    int key = 0;                      // the database its session opened (0: none known)
    uint32_t address = 0;             // the client's address (0: not counted)
    uint64_t ticket = 0;              // a number of its login ticket (0: none)
};

// Shares of the workers (<= 0: any): per database, and for the requests
// that wait on a database, per login ticket and per client address.
struct WorkerShares
{
    int perKey = 0;
    int perTicket = 0;
    int perAddress = 0;
};

class CWorkerPool
{
public:
    // threads workers; each finished job is queued and wakeFd (an eventfd)
    // written. Jobs of one key run on at most perKey workers at once (<= 0:
    // any); heldBack (may be null) hears, at most once a second, that a job
    // waits for its key's share.
    CWorkerPool(int threads, int wakeFd, int perKey = 0, void (*heldBack)(int error, const char* text) = nullptr);
    // The same with the shares per ticket and per address of jobs with a key.
    CWorkerPool(int threads, int wakeFd, const WorkerShares& shares, void (*heldBack)(int error, const char* text));
    ~CWorkerPool();  // joins the workers after the queued jobs have run
    CWorkerPool(const CWorkerPool&) = delete;
    CWorkerPool& operator=(const CWorkerPool&) = delete;

    void Post(Job job);
    // Moves the finished jobs out.
    std::vector<Done> TakeDone();
    // Waits until the jobs of these owners, already running, have finished
    // (TakeDone then holds them).
    void WaitDone(const std::vector<void*>& owners);
    // Jobs queued or running.
    int Busy() const;
    // Waits until no job is queued or running, at most until the deadline.
    bool WaitIdle(std::chrono::steady_clock::time_point deadline);

private:
    void Work();
    // The first queued job that may run now, or end.
    std::deque<Job>::iterator Next();
    void WakeOne();

    // An idle worker waiting for a job; the last one to fall idle is woken
    // first, so a lone client's requests keep running on a warm thread.
    struct Sleeper
    {
        std::condition_variable cv;
        bool woken = false;
    };

    // Whether a job may run now by its shares; which one held it back.
    bool MayRun(const Job& job, bool& byClient) const;
    void Started(const Job& job);
    void Ended(const Job& job);

    const int m_wakeFd;
    const int m_perKey;
    const int m_perTicket;
    const int m_perAddress;
    void (*const m_heldBack)(int error, const char* text);
    std::atomic<int64_t> m_lastHeldBack{0};
    std::atomic<int64_t> m_lastClientHeldBack{0};
    std::map<int, int> m_keyRunning;
    std::map<uint64_t, int> m_ticketRunning;
    std::map<uint32_t, int> m_addressRunning;
    mutable std::mutex m_lock;
    std::condition_variable m_idle;
    std::condition_variable m_finished;  // a job joined m_done
    std::vector<Sleeper*> m_sleepers;
    std::deque<Job> m_jobs;
    std::vector<Done> m_done;
    int m_running = 0;
    bool m_stop = false;
    std::vector<std::thread> m_threads;
};

}  // namespace relay

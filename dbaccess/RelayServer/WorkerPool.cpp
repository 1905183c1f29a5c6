// The bounded worker pool of the gateway (see WorkerPoolInt.h).
#include "WorkerPoolInt.h"

#include <algorithm>
#include <cstdint>
#include <unistd.h>

namespace relay {

// Runs posted jobs on a fixed set of threads and signals each result through wakeFd. Post queues a
// job and wakes a sleeper; Work takes the first job that Next allows, counts it with Started, runs
// it unlocked, files its Done and gives the counts back with Ended. m_lock guards the queue, the
// running counts, the sleeper list and the results. Destruction drains the queue before the
// threads are joined.
CWorkerPool::CWorkerPool(int threads, int wakeFd, int perKey, void (*heldBack)(int, const char*))
    : CWorkerPool(threads, wakeFd, WorkerShares{perKey, 0, 0}, heldBack)
{
}

CWorkerPool::CWorkerPool(int threads, int wakeFd, const WorkerShares& shares, void (*heldBack)(int, const char*))
    : m_wakeFd(wakeFd), m_perKey(shares.perKey), m_perTicket(shares.perTicket), m_perAddress(shares.perAddress),
      m_heldBack(heldBack)
{
    // Threads start in the body, once every member is initialised, because Work uses the lock and
    // the queue at once.
    for (int i = 0; i < threads; ++i)
        m_threads.emplace_back([this] { Work(); });
}

namespace {

template <class K>
bool Below(const std::map<K, int>& running, K k, int share)
{
    // With a share of 2, a key that already runs 2 jobs fails 2 < 2 and waits; a missing entry
    // counts as zero.
    if (share <= 0 || k == 0)
        return true;
    const auto it = running.find(k);
    return it == running.end() || it->second < share;
}

template <class K>
void Less(std::map<K, int>& running, K k)
{
    const auto it = running.find(k);
    // Erasing at zero keeps the maps down to what is running now.
    if (it != running.end() && --it->second <= 0)
        running.erase(it);
}

}  // namespace

// The caller holds m_lock. byClient means something only when the result is false: it then tells a
// ticket or address limit from a key limit. Jobs with key 0 skip all shares.
bool CWorkerPool::MayRun(const Job& job, bool& byClient) const
{
    byClient = false;
    if (job.key == 0)
        return true;
    if (!Below(m_keyRunning, job.key, m_perKey))
        return false;
    byClient = true;
    return Below(m_ticketRunning, job.ticket, m_perTicket) && Below(m_addressRunning, job.address, m_perAddress);
}

void CWorkerPool::Started(const Job& job)
{
    if (job.key == 0)
        return;
    ++m_keyRunning[job.key];
    if (job.ticket != 0)
        ++m_ticketRunning[job.ticket];
    if (job.address != 0)
        ++m_addressRunning[job.address];
}

// Must mirror Started field for field, or a count would stay raised and hold later jobs back.
void CWorkerPool::Ended(const Job& job)
{
    if (job.key == 0)
        return;
    Less(m_keyRunning, job.key);
    if (job.ticket != 0)
        Less(m_ticketRunning, job.ticket);
    if (job.address != 0)
        Less(m_addressRunning, job.address);
}

CWorkerPool::~CWorkerPool()
{
    {
        std::lock_guard<std::mutex> lk(m_lock);
        m_stop = true;
        for (Sleeper* s : m_sleepers) {
            // The wait predicate tests woken, so a bare notify would leave the worker asleep and
            // the join would hang.
            s->woken = true;
            s->cv.notify_one();
        }
        m_sleepers.clear();
    }
    // Joined outside the lock, which the workers need to drain the queue.
    for (std::thread& t : m_threads)
        t.join();
}

void CWorkerPool::Post(Job job)
{
    std::lock_guard<std::mutex> lk(m_lock);
    m_jobs.push_back(std::move(job));
    WakeOne();
}

void CWorkerPool::WakeOne()
{
    if (!m_sleepers.empty()) {
        Sleeper* s = m_sleepers.back();
        m_sleepers.pop_back();
        s->woken = true;
        s->cv.notify_one();
    }
}

std::deque<Job>::iterator CWorkerPool::Next()
{
    bool held = false, heldByClient = false;
    // Passes over held jobs instead of stopping at the first, so a later job of another key can
    // overtake them.
    for (auto it = m_jobs.begin(); it != m_jobs.end(); ++it) {
        bool byClient = false;
        if (MayRun(*it, byClient))
            return it;
        (byClient ? heldByClient : held) = true;
    }
    const auto tell = [this](std::atomic<int64_t>& last, const char* text) {
        if (!m_heldBack)
            return;
        const int64_t now = std::chrono::duration_cast<std::chrono::milliseconds>(
                                std::chrono::steady_clock::now().time_since_epoch())
                                .count();
        int64_t was = last.load();
        // This runs with m_lock held, so the callback must not call Post, Busy or another locking
        // method of the pool.
        if (now - was >= 1000 && last.compare_exchange_strong(was, now))
            m_heldBack(0, text);
    };
    if (held)
        tell(m_lastHeldBack, "requests held back in the queue: the requests of their database already run on "
                             "MaxWorkersPerDatabase workers");
    if (heldByClient)
        tell(m_lastClientHeldBack, "requests held back in the queue: the requests of their client already run on "
                                   "MaxWorkersPerTicket or MaxWorkersPerAddress workers");
    return m_jobs.end();
}

std::vector<Done> CWorkerPool::TakeDone()
{
    std::lock_guard<std::mutex> lk(m_lock);
    std::vector<Done> out;
    out.swap(m_done);
    return out;
}

// Looks for the results in m_done, so call it before TakeDone removes them. An empty owners list
// returns at once.
void CWorkerPool::WaitDone(const std::vector<void*>& owners)
{
    std::unique_lock<std::mutex> lk(m_lock);
    m_finished.wait(lk, [&] {
        return std::all_of(owners.begin(), owners.end(), [&](void* o) {
            return std::any_of(m_done.begin(), m_done.end(), [o](const Done& d) { return d.owner == o; });
        });
    });
}

int CWorkerPool::Busy() const
{
    std::lock_guard<std::mutex> lk(m_lock);
    return static_cast<int>(m_jobs.size()) + m_running;
}

bool CWorkerPool::WaitIdle(std::chrono::steady_clock::time_point deadline)
{
    std::unique_lock<std::mutex> lk(m_lock);
    return m_idle.wait_until(lk, deadline, [this] { return m_jobs.empty() && m_running == 0; });
}

void CWorkerPool::Work()
{
    std::unique_lock<std::mutex> lk(m_lock);
    Sleeper me;
    for (;;) {
        auto next = m_jobs.end();
        while (!m_stop && (next = Next()) == m_jobs.end()) {
            // Whoever sets woken has already taken this entry off the list, under m_lock, so a
            // spurious wake-up just waits on and the entry is never listed twice.
            me.woken = false;
            m_sleepers.push_back(&me);
            me.cv.wait(lk, [&me] { return me.woken; });
        }
        // Stopping: the queue drains, shares or not. The queue is read again
        // here: a position found before the wait is no position after it
        // (every job posted meanwhile moved the queue's end).
        if (m_stop) {
            if (m_jobs.empty())
                return;
            next = m_jobs.begin();
        }
        Job job = std::move(*next);
        m_jobs.erase(next);
        ++m_running;
        Started(job);
        lk.unlock();
        Done done{job.owner, 0, {}, {}, 0, false};
        job.work(done);
        job.work = nullptr;  // frees the request before the loop sees the reply
        lk.lock();
        m_done.push_back(std::move(done));
        m_finished.notify_all();
        --m_running;
        if (job.key != 0) {
            Ended(job);
            // A job held back for this key or client may run now.
            if (!m_jobs.empty())
                WakeOne();
        }
        // The result is already in m_done, so a loop woken by this write finds it. Eventfd writes
        // add up, and one TakeDone collects several results.
        const uint64_t one = 1;
        (void)!write(m_wakeFd, &one, sizeof one);
        if (m_jobs.empty() && m_running == 0)
            m_idle.notify_all();
    }
}

}  // namespace relay

// The bounded worker pool of the gateway (see WorkerPoolInt.h).
#include "WorkerPoolInt.h"

#include <cstdint>
#include <unistd.h>

namespace relay {

CWorkerPool::CWorkerPool(int threads, int wakeFd) : m_wakeFd(wakeFd)
{
    for (int i = 0; i < threads; ++i)
        m_threads.emplace_back([this] { Work(); });
}

CWorkerPool::~CWorkerPool()
{
    {
        std::lock_guard<std::mutex> lk(m_lock);
        m_stop = true;
        for (Sleeper* s : m_sleepers) {
            s->woken = true;
            s->cv.notify_one();
        }
        m_sleepers.clear();
    }
    for (std::thread& t : m_threads)
        t.join();
}

void CWorkerPool::Post(Job job)
{
    std::lock_guard<std::mutex> lk(m_lock);
    m_jobs.push_back(std::move(job));
    if (!m_sleepers.empty()) {
        Sleeper* s = m_sleepers.back();
        m_sleepers.pop_back();
        s->woken = true;
        s->cv.notify_one();
    }
}

std::vector<Done> CWorkerPool::TakeDone()
{
    std::lock_guard<std::mutex> lk(m_lock);
    std::vector<Done> out;
    out.swap(m_done);
    return out;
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
        while (!m_stop && m_jobs.empty()) {
            me.woken = false;
            m_sleepers.push_back(&me);
            me.cv.wait(lk, [&me] { return me.woken; });
        }
        if (m_jobs.empty())
            return;
        Job job = std::move(m_jobs.front());
        m_jobs.pop_front();
        ++m_running;
        lk.unlock();
        Done done{job.owner, 0, {}, {}, 0, false};
        job.work(done);
        job.work = nullptr;  // frees the request before the loop sees the reply
        lk.lock();
        m_done.push_back(std::move(done));
        --m_running;
        const uint64_t one = 1;
        (void)!write(m_wakeFd, &one, sizeof one);
        if (m_jobs.empty() && m_running == 0)
            m_idle.notify_all();
    }
}

}  // namespace relay

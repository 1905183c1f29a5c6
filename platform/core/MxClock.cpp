// The real clock over POSIX (local time through the machine's time zone,
// ticks from the monotonic clock) and the test seams that replace it.
#include "MxClock.h"

#include "MxCivilInt.h"

#include <atomic>
#include <cerrno>
#include <ctime>
#include <mutex>

namespace {

// Serves local time, tick counts and sleeps through three atomic function pointers that start at
// the POSIX versions. The public functions load their pointer at each call, so a replacement takes
// effect from the next call on. SetClockTable sets all three, while SetClockForTest switches only
// local time, to a function that copies g_fixed under its lock.
void RealLocalTime(SYSTEMTIME* pTime)
{
    timespec ts{};
    clock_gettime(CLOCK_REALTIME, &ts);
    tm t{};
    localtime_r(&ts.tv_sec, &t);
    pTime->wYear = static_cast<WORD>(t.tm_year + 1900);
    pTime->wMonth = static_cast<WORD>(t.tm_mon + 1);
    pTime->wDayOfWeek = static_cast<WORD>(t.tm_wday);
    pTime->wDay = static_cast<WORD>(t.tm_mday);
    pTime->wHour = static_cast<WORD>(t.tm_hour);
    pTime->wMinute = static_cast<WORD>(t.tm_min);
    // A leap second shows as :59, as Windows never reports :60.
    pTime->wSecond = static_cast<WORD>(t.tm_sec > 59 ? 59 : t.tm_sec);
    pTime->wMilliseconds = static_cast<WORD>(ts.tv_nsec / 1000000);
}

ULONGLONG RealTickCount64()
{
    timespec ts{};
    clock_gettime(CLOCK_MONOTONIC, &ts);
    return static_cast<ULONGLONG>(ts.tv_sec) * 1000u + static_cast<ULONGLONG>(ts.tv_nsec / 1000000);
}

void RealSleep(DWORD dwMilliseconds)
{
    // nanosleep needs nanoseconds below one second: 1500 ms becomes 1 s and 500000000 ns.
    timespec req{static_cast<time_t>(dwMilliseconds / 1000), static_cast<long>(dwMilliseconds % 1000) * 1000000L};
    // An interrupted nanosleep writes the remaining time back to req, so the loop sleeps only the
    // rest.
    while (nanosleep(&req, &req) != 0 && errno == EINTR) {
    }
}

std::atomic<void (*)(SYSTEMTIME*)> g_localTime{&RealLocalTime};
std::atomic<ULONGLONG (*)()> g_tickCount64{&RealTickCount64};
std::atomic<void (*)(DWORD)> g_sleep{&RealSleep};

std::mutex g_fixedLock;
SYSTEMTIME g_fixed{};

void FixedLocalTime(SYSTEMTIME* pTime)
{
    std::lock_guard<std::mutex> g(g_fixedLock);
    *pTime = g_fixed;
}

}  // namespace

void GetLocalTime(SYSTEMTIME* pTime)
{
    if (pTime)
        g_localTime.load()(pTime);
}

ULONGLONG GetTickCount64() { return g_tickCount64.load()(); }

// Keeps the low 32 bits; unsigned differences survive the wrap, as 5 - 0xFFFFFFFB gives 10.
DWORD GetTickCount() { return static_cast<DWORD>(GetTickCount64()); }

void Sleep(DWORD dwMilliseconds) { g_sleep.load()(dwMilliseconds); }

namespace mx {

ClockTable SetClockTable(const ClockTable* pTable)
{
    // No member is null here, so passing this table back reinstates exactly these functions.
    ClockTable old{g_localTime.load(), g_tickCount64.load(), g_sleep.load()};
    g_localTime = pTable && pTable->localTime ? pTable->localTime : &RealLocalTime;
    g_tickCount64 = pTable && pTable->tickCount64 ? pTable->tickCount64 : &RealTickCount64;
    g_sleep = pTable && pTable->sleep ? pTable->sleep : &RealSleep;
    return old;
}

void SetClockForTest(const SYSTEMTIME* pTime)
{
    if (pTime) {
        std::lock_guard<std::mutex> g(g_fixedLock);
        g_fixed = *pTime;
        // The weekday is derived from the date, whatever the caller set: 1970-01-01 gives 4.
        // DaysFromCivil needs a month of 1 to 12.
        if (pTime->wMonth >= 1 && pTime->wMonth <= 12)
            g_fixed.wDayOfWeek = static_cast<WORD>(
                civil::WeekdayFromDays(civil::DaysFromCivil(pTime->wYear, pTime->wMonth, pTime->wDay)));
    }
    g_localTime = pTime ? &FixedLocalTime : &RealLocalTime;
}

SYSTEMTIME Now()
{
    SYSTEMTIME st{};
    GetLocalTime(&st);
    return st;
}

}  // namespace mx

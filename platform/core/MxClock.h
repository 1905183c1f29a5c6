// The local clock and the tick counter, behind one replaceable table so that
// tests can fix the time. Business dates come from the local clock (the
// machine's time zone), never from UTC.
#pragma once

#include "MxExport.h"
#include "MxWinTypes.h"

// Broken-down local time with Win32's layout; wDayOfWeek is 0 for Sunday.
struct SYSTEMTIME
{
    WORD wYear;
    WORD wMonth;
    WORD wDayOfWeek;
    WORD wDay;
    WORD wHour;
    WORD wMinute;
    WORD wSecond;
    WORD wMilliseconds;
};
using LPSYSTEMTIME = SYSTEMTIME*;

MX_API void GetLocalTime(SYSTEMTIME* pTime);
// Milliseconds since an arbitrary start; the 32-bit count wraps after 49.7 days.
MX_API DWORD GetTickCount();
MX_API ULONGLONG GetTickCount64();
MX_API void Sleep(DWORD dwMilliseconds);

namespace mx {

// The seam every clock call goes through. A null member keeps the default.
using TickCount64Fn = ULONGLONG();
struct ClockTable
{
    void (*localTime)(SYSTEMTIME* pTime);
    TickCount64Fn* tickCount64;
    void (*sleep)(DWORD dwMilliseconds);
};

// Installs a table (nullptr restores the real clock); returns the previous one.
MX_API ClockTable SetClockTable(const ClockTable* pTable);

// Fixes the local clock at *pTime for tests (nullptr releases it); the tick
// count and Sleep stay real. Replaces only the local-time member of the table.
MX_API void SetClockForTest(const SYSTEMTIME* pTime);

// The local time now.
MX_API SYSTEMTIME Now();

}  // namespace mx

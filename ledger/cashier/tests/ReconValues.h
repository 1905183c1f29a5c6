// The reconciliation tests' values: a date from its text and an amount in
// the currency's fixed point from cents.
#pragma once

#include <gtest/gtest.h>

#include "OleCurrency.h"
#include "OleDateTime.h"

namespace cashiertest {

inline COleDateTime Day(const char* text)
{
    COleDateTime d;
    EXPECT_TRUE(d.ParseDateTime(text)) << text;
    return d;
}

inline CURRENCY Money(long long cents)
{
    CURRENCY c;
    c.int64 = cents * 100;
    return c;
}

}  // namespace cashiertest

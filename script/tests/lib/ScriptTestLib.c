/* Routines that the script tests call through Declare ... Lib. */
#include <stdint.h>

/* Exports small C functions that pass integers, doubles, pointers and strings, plus one counter
   that keeps its value between calls. */
#define EXPORT __attribute__((visibility("default")))

EXPORT int32_t AddLongs(int32_t a, int32_t b) { return a + b; }
EXPORT void StoreLong(int32_t* target, int32_t value) { *target = value; }
EXPORT double SumDoubles(double a, double b, double c) { return a + b + c; }
EXPORT int32_t ReturnOne(void) { return 1; }
EXPORT const char* Greeting(void) { return "hello"; }
EXPORT int32_t TextLength(const char* text)
{
    int32_t n = 0;
    /* A null text counts as empty and gives 0; "abc" gives 3. */
    while (text && text[n])
        ++n;
    return n;
}

static int32_t g_calls = 0;
EXPORT int32_t CountCall(void) { return ++g_calls; }

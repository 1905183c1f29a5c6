// A library loaded by name in the loader and resource tests: two exported
// functions and a string table of its own.
#include "MxExport.h"
#include "MxLibrary.h"
#include "MxResource.h"

namespace {

struct Strings
{
    Strings()
    {
        mx::RegisterStringTable(MX_THIS_MODULE(), {{100, "库里的文字"}, {200, "只在库里"}});
    }
} s_strings;

int g_calls = 0;

}  // namespace

MX_EXTERN_C int MxCoreTestAdd(int a, int b)
{
    ++g_calls;
    return a + b;
}

MX_EXTERN_C int MxCoreTestCalls() { return g_calls; }

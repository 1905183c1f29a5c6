// Times a fixed set of small programs (loops, string building, procedure
// calls, arrays) in MxScript and in Lua 5.4 and prints both with their ratio.
// A figure, not a test: nothing here fails on time.
#include <chrono>
#include <cstdio>
#include <string>

extern "C" {
#include <lauxlib.h>
#include <lua.h>
#include <lualib.h>
}

#include "ScriptEngine.h"

namespace {

struct Program
{
    const char* name;
    const char* mxscript;
    const char* lua;
};

// Lua joins a table at the end of the string program while MxScript appends to s on every pass, so
// that ratio compares two ways of building a string as well as two engines. When changing a count,
// change it in both texts and in the name.
const Program kPrograms[] = {
    {"counting loop (200000)",
     "total = 0\r\nfor i = 1 to 200000\r\ntotal = total + i mod 7\r\nnext",
     "local total = 0\nfor i = 1, 200000 do total = total + i % 7 end"},
    {"while loop with If (100000)",
     "i = 0\r\nodd = 0\r\nwhile i < 100000\r\ni = i + 1\r\nif i mod 2 = 1 then\r\nodd = odd + 1\r\nend if\r\nwend",
     "local i, odd = 0, 0\nwhile i < 100000 do i = i + 1 if i % 2 == 1 then odd = odd + 1 end end"},
    {"string building (20000)",
     "s = \"\"\r\nfor i = 1 to 20000\r\ns = s & chr(65 + i mod 26)\r\nnext\r\nn = len(s)",
     "local t = {}\nfor i = 1, 20000 do t[#t + 1] = string.char(65 + i % 26) end\nlocal s = table.concat(t)"},
    {"function calls (50000)",
     "function Add(a, b)\r\nAdd = a + b\r\nend function\r\nx = 0\r\nfor i = 1 to 50000\r\nx = Add(x, i)\r\nnext",
     "local function add(a, b) return a + b end\nlocal x = 0\nfor i = 1, 50000 do x = add(x, i) end"},
    {"array fill and sum (50000)",
     "dim a(50000)\r\nfor i = 0 to 50000\r\na(i) = i * 2\r\nnext\r\ns = 0\r\nfor i = 0 to 50000\r\ns = s + a(i)\r\nnext",
     "local a = {}\nfor i = 0, 50000 do a[i] = i * 2 end\nlocal s = 0\nfor i = 0, 50000 do s = s + a[i] end"},
};

// Both engines are timed through the same function pointer type. The runners keep their engine in
// a local scope, so the time covers creating it, reading the program, running it and tearing it
// down.
double MillisecondsOf(void (*run)(const Program&), const Program& p)
{
    const auto start = std::chrono::steady_clock::now();
    run(p);
    return std::chrono::duration<double, std::milli>(std::chrono::steady_clock::now() - start).count();
}

// A new engine for each program keeps variables such as i and s from carrying over. An error is
// printed, but the time still enters the table and the total.
void RunMxScript(const Program& p)
{
    CScriptEngine engine;
    engine.SetScript(p.mxscript);
    if (engine.Run(0) != 0)
        std::printf("  (MxScript error %d)\n", static_cast<int>(engine.LastError().code));
}

void RunLua(const Program& p)
{
    lua_State* L = luaL_newstate();
    luaL_openlibs(L);
    // On failure luaL_dostring leaves the message on top of the stack, so it must be read before
    // lua_close frees the state.
    if (luaL_dostring(L, p.lua) != LUA_OK)
        std::printf("  (Lua error: %s)\n", lua_tostring(L, -1));
    lua_close(L);
}

}  // namespace

int main()
{
    std::printf("%-30s %12s %12s %8s\n", "program", "MxScript ms", "Lua 5.4 ms", "ratio");
    double mxTotal = 0, luaTotal = 0;
    for (const Program& p : kPrograms) {
        const double mx = MillisecondsOf(RunMxScript, p);
        const double lua = MillisecondsOf(RunLua, p);
        mxTotal += mx;
        luaTotal += lua;
        std::printf("%-30s %12.2f %12.2f %8.1f\n", p.name, mx, lua, lua > 0 ? mx / lua : 0.0);
    }
    // This is the ratio of the sums, not the mean of the ratios, so slow programs weigh more.
    std::printf("%-30s %12.2f %12.2f %8.1f\n", "total", mxTotal, luaTotal, luaTotal > 0 ? mxTotal / luaTotal : 0.0);
    return 0;
}

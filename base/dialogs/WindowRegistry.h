// The registry a module keeps of its windows: one runner per window kind,
// set by the window's own source file when the library loads, found and run
// by the navigator. Each module instantiates it in the one source that
// exports its Register/Find/Run functions, so the table lives in that module.
#pragma once

#include <map>

#include "MxWinUser.h"

template <class EWindow, class CCall>
class CWindowRegistry
{
public:
    using Runner = int (*)(const CCall& call);

    static void Register(EWindow window, Runner runner) { Runners()[window] = runner; }
    // The runner of the window; null when none registered.
    static Runner Find(EWindow window)
    {
        const auto it = Runners().find(window);
        return it == Runners().end() ? nullptr : it->second;
    }
    // Runs the registered window; IDCANCEL (nothing happened) without one.
    static int Run(EWindow window, const CCall& call)
    {
        const Runner run = Find(window);
        return run != nullptr ? run(call) : IDCANCEL;
    }

private:
    static std::map<EWindow, Runner>& Runners()
    {
        static std::map<EWindow, Runner> runners;
        return runners;
    }
};

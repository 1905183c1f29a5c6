// Work a file does once a process: a window file adding its dialog
// templates, a test registering its window class.
#pragma once

#include <atomic>
#include <type_traits>

namespace mx {

// True on the first call from this call site only, false on every later
// one (from any thread):
//     if (!mx::FirstCall([] {}))
//         return;
// The flag belongs to the lambda's own type, so each call site (and each
// instantiation of a template that holds one) keeps its own; the flag is
// taken before the work, so work that comes back to its own call site
// finds it taken. A function pointer would share one flag with every other
// pointer of its type and is refused.
template <class TSite>
bool FirstCall(TSite)
{
    static_assert(std::is_class_v<TSite>, "FirstCall takes a lambda written at its call site");
    static std::atomic_flag taken;
    return !taken.test_and_set();
}

}  // namespace mx

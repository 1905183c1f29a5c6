// A helper program of the program folder started with a two-way channel on
// its standard input and output: the parent sends it lines and reads its
// answers, with time-outs, and a helper that has gone away never takes the
// parent with it (no SIGPIPE, no zombie left behind).
#pragma once

#include <string>
#include <string_view>
#include <vector>

#include "CString.h"
#include "MxExport.h"
#include "MxWinTypes.h"

namespace mx {

class MX_API CChildChannel
{
public:
    CChildChannel() = default;
    ~CChildChannel();  // ends a helper still running (as Stop with no grace)
    CChildChannel(const CChildChannel&) = delete;
    CChildChannel& operator=(const CChildChannel&) = delete;

    // Starts the program (found as FindProgram does) with the arguments
    // (system strings); false with the last error set.
    bool Start(std::string_view sysName, const std::vector<CString>& args);
    // True while the helper has not ended.
    bool IsRunning();
    // Sends bytes (a line should end with "\n"); false when the helper is
    // gone or the channel failed.
    bool Send(std::string_view bytes);
    // Reads one line without its "\n" within nTimeoutMs; false on time-out,
    // on end of input, or for a line longer than nMaxBytes (the rest of such
    // a line is dropped).
    bool ReadLine(std::string& line, int nTimeoutMs, size_t nMaxBytes = 65536);
    // Closes the channel, waits up to nGraceMs for the helper to end, then
    // kills it; answers its exit code (128 + signal when a signal ended it),
    // -1 when none was started.
    int Stop(int nGraceMs);
    DWORD ProcessId() const { return m_pid; }

private:
    int m_fd = -1;
    DWORD m_pid = 0;
    bool m_bEnded = false;
    int m_nExit = -1;
    std::string m_pending;  // bytes read past the last line handed out
    bool Reap(bool bWait);
};

}  // namespace mx

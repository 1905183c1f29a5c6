// The login take-over as the launcher's hand-over works today: the shell puts
// its session's machine tag into the environment of the program it starts;
// without one no login was handed over.
#include "ReportLogin.h"

#include "MxProcess.h"
#include "MxWinTypes.h"

bool ReportTakeOverLogin()
{
    char tag[261] = {};
    const DWORD n = ::GetEnvironmentVariable(REPORT_HANDOVER_VARIABLE, tag, sizeof tag);
    return n > 0 && n < sizeof tag;
}

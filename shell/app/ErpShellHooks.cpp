// The table of calls into the account-set windows, empty until their part
// of the library fills it.
#include "ErpShellHooks.h"

CErpShellHooks& ErpShellHooks()
{
    static CErpShellHooks hooks;
    return hooks;
}

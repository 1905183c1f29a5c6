// The windows the settings navigator runs that other parts of the library
// provide: each part installs its runner by command when it is built, so a
// command whose part is not there yet does nothing.
#pragma once

#include "MxExport.h"
#include "MxWinTypes.h"

namespace mx::setting {

// Runs one settings window modally with no parent; answers its result.
using SettingWindowFn = INT_PTR (*)();

// The navigator's commands whose windows are installed from outside.
enum : UINT {
    kCmdDivide = 32776,  // division of labour
    kCmdBegleft = 298,   // opening-balance entry (ledger/opening)
    kCmdExchange = 200,  // exchange rates
};

// Installs (or with null removes) the runner of a command; the former one.
MX_API SettingWindowFn SetSettingWindow(UINT nCommand, SettingWindowFn fn);
MX_API SettingWindowFn SettingWindow(UINT nCommand);

// The opening-balance entry window of ledger/opening/OpeningEntry.h
// (RunOpeningBalanceEntry), which that module installs when it loads.
inline SettingWindowFn SetOpeningBalanceEntry(SettingWindowFn fn) { return SetSettingWindow(kCmdBegleft, fn); }

}  // namespace mx::setting

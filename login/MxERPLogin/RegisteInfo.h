// The session record of a login and of a module session: filled by the
// login dialog, completed by the caller (module number, registration time)
// and registered with MxRegisterModule. Every program that exchanges it with
// the login library uses this layout, field by field in this order.
#pragma once

#include "CString.h"
#include "MxWinTypes.h"
#include "OleDateTime.h"

class CRegisteInfo
{
public:
    CRegisteInfo() = default;
    ~CRegisteInfo() = default;

    LONG lAccountId = -1;  // zAccountM.lId of the chosen account set
    DATE dtLoginTime = 0;  // business date chosen at login
    LONG lUserId = -1;     // Users.lUserId of the operator
    DATE dtRegTime = 0;    // moment of the registration; set by the caller
    LONG lModulId = -1;    // Moduls.lModulId of the running program (the launcher: 0)
    LONG lInAuthId = -1;   // right inside the module being used; -1 the module itself
    CString sMachine;      // machine tag: keys the session's RegisterModul and _Log rows
    CString sMemo;         // written with the session rows
    LONG nLogMode = 0;     // 0 opens a new _Log row, 1 closes the latest one
};

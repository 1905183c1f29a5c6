// CCheckAuth: the rights check of one command. Tested as an integer, it
// grants or refuses the command's function number; in the launcher start
// modes the login library's module registration checks the right and opens
// a usage-log row, which the object's destructor closes.
#pragma once

#include "CString.h"
#include "MqCwRights.h"
#include "MxExport.h"

class MX_API CCheckAuth
{
public:
    // Stores the three values; checks nothing yet. A NULL name is empty.
    CCheckAuth(int functionNumber, int showMessage, const char* displayName);
    // The same for a right of the catalogue by its name.
    CCheckAuth(ERight right, int showMessage, const char* displayName)
        : CCheckAuth(mqcw::RightNumber(right), showMessage, displayName) {}
    // Copies the three values; the copy has opened no log row.
    CCheckAuth(const CCheckAuth& other);
    CCheckAuth& operator=(const CCheckAuth& other);
    // Closes the usage-log row that a granted launcher-mode test opened.
    ~CCheckAuth();

    // 1 when the right is held, 0 when not (after the message when the
    // message flag is set).
    operator int();

private:
    int CheckInLauncher();
    int CheckRightsString() const;
    void SayRefused() const;

    int m_nFunction;
    int m_nShowMessage;
    CString m_strName;
    bool m_bLogOpened = false;
};

// The input methods of the desktop session, in place of the keyboard-layout
// list and the input-method manager: the installed methods with their
// descriptions and icons, the active one, and activating one. Over fcitx5's
// controller or IBus on D-Bus when one runs; otherwise one entry without
// description or icon, always active. Replaceable for tests.
#pragma once

#include <vector>

#include "CString.h"
#include "MxWinGdi.h"

namespace mx::ui {

struct MX_API CInputMethodInfo
{
    CString sId;           // the service's own name of the method
    CString sDescription;  // for the user; empty when the service gives none
    CString sIcon;         // an icon theme name or a file path; empty: none
};

class MX_API CInputMethodService
{
public:
    virtual ~CInputMethodService();
    // The installed methods in the service's order, at most 256.
    virtual std::vector<CInputMethodInfo> List() = 0;
    // The active method's index in List(), -1 when none is known.
    virtual int ActiveIndex() = 0;
    // Activates entry nIndex of List() as it is now; false for an index
    // beyond it or when the service refuses.
    virtual bool Activate(int nIndex) = 0;
    // A new 16 x 16 picture of the method's icon (the caller deletes it);
    // NULL when it has none that can be found.
    virtual HBITMAP LoadIcon(const CInputMethodInfo& info);
};

// The service of the process: the one installed for tests, else the
// session's (chosen once, at first use).
MX_API CInputMethodService& InputMethodService();
// Installs a service in place of the session's (NULL: back to it); answers
// the one installed before. The caller keeps ownership.
MX_API CInputMethodService* SetInputMethodService(CInputMethodService* pService);

}  // namespace mx::ui

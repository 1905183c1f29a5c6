// Resource ids of the login library: dialog templates, control ids and the
// pictures it draws itself, registered for this library's module at load.
#pragma once

#include "MxExport.h"
#include "MxHandles.h"
#include "MxWinTypes.h"

class CBitmap;

enum : UINT {
    IDD_LOGIN = 1000,
    IDD_ERP_ABOUT = 1001,
    IDD_LOGIN_DATE = 425,
    IDD_RELOGIN = 1030,

    IDC_LOGIN_ACCOUNT = 1002,
    IDC_LOGIN_DATE = 1003,
    IDC_LOGIN_USER = 1005,
    IDC_LOGIN_PASSWORD = 1006,
    IDC_LOGIN_DATEBTN = 1007,
    IDC_LOGIN_ICON = 1008,
    IDC_ABOUT_PICTURE = 1009,
    IDC_ABOUT_BANNER = 1010,
    IDC_ABOUT_ICON = 1011,
    IDC_ABOUT_LEFT = 1012,
    IDC_ABOUT_RIGHT = 1013,
    IDC_LOGIN_CALENDAR = 1335,
    IDC_RELOGIN_USER = 1031,

    IDI_LOGIN = 1026,
    IDI_ERP = 128,
    IDB_ABOUT_SMALL = 196,
    IDB_ABOUT_TEMPLATE = 1417,
    IDB_ABOUT_SIDE = 1418,
    IDB_ABOUT_BANNER = 1419,
    IDB_ABOUT = 1421,
};

namespace mxlogin {

// The module that owns the resources (this library).
HINSTANCE LoginModule();
// A picture this library draws under a name ("DATEU", "DATED", "DATEF",
// "DATEX": the date button's up, down, focused and disabled faces).
BOOL LoadNamedBitmap(CBitmap& bitmap, const char* lpszName);

// Makes the login library the current resource module while it lives and
// then sets the running application's own instance back.
class MX_API CLoginResources
{
public:
    CLoginResources();
    ~CLoginResources();
    CLoginResources(const CLoginResources&) = delete;
    CLoginResources& operator=(const CLoginResources&) = delete;
};

}  // namespace mxlogin

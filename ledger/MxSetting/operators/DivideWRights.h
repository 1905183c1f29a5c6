// The operators of the open account set and their rights: the catalogue of
// 18 groups and 82 rights, the rights string of UserAuth, and the reads and
// writes of Users and UserAuth that the division-of-labour window makes.
// Every write first checks in the database that the logged-on operator is
// the set's supervisor and never touches the supervisor's own row.
#pragma once

#include <vector>

#include "CString.h"
#include "MqCwRights.h"
#include "MxExport.h"
#include "MxWinTypes.h"

namespace mx::setting {

constexpr int kRightGroups = 18;
constexpr int kRightCount = mqcw::kRightCount;
constexpr int kGroupSlots = 12;  // rights buttons of one group
constexpr int kAuthLength = 255;

// One group of rights: its name, the window's check button and the numbers
// (from 1) of its first right and of its rights.
struct CRightGroup
{
    const char* pszName;
    UINT nButton;
    int nFirst;
    int nCount;
};

// The 18 groups in right-number order.
MX_API const CRightGroup* RightGroups();
// The name of right n (1 to 82) in the rights catalogue, "" outside.
MX_API const char* RightName(int n);

// One operator as the window keeps it. nGroup: 0 none, 1 all, 2 some.
struct MX_API COperatorRec
{
    LONG lId = 0;
    LONG lUserId = 0;
    CString sName;
    BOOL bMaster = FALSE;
    int nGroup[kRightGroups] = {};
    BYTE bRight[kRightGroups][kGroupSlots] = {};

    // Reads the rights string: right n is granted by "Y" or "y" at n.
    void SetRights(const char* auth);
    // The rights string, kAuthLength characters of "Y" and "N".
    CString Rights() const;
    // The group's state from its rights' flags.
    void UpdateGroup(int g);
    // Every right of the group granted (bOn) or withdrawn.
    void SetGroup(int g, bool bOn);
};

enum class OperatorRc {
    Ok = 0,
    ReadFailed,   // a table could not be read
    Unpaired,     // Users and UserAuth rows do not pair by lUserId
    NotMaster,    // the logged-on operator is not the set's supervisor
    Gone,         // the operator's Users row no longer exists
    Supervisor,   // the supervisor's own row is never changed here
    NameTaken,    // another operator has the name
    Used,         // the operator made, audited or posted a voucher
    Locked,       // a table lock was refused
    WriteFailed,  // the statement or its transaction failed
};

// The message of a refusal (empty for Ok, ReadFailed and Locked).
MX_API CString OperatorMessage(OperatorRc rc, const CString& name = CString());

// Users and UserAuth of the year database in lUserId order, paired by
// lUserId.
MX_API OperatorRc LoadOperators(std::vector<COperatorRec>& out);
// Whether the logged-on operator is the supervisor by his Users row.
MX_API bool LogonIsSupervisor();
MX_API bool OperatorExists(LONG lUserId);
// Whether the operator made, audited or posted a voucher.
MX_API bool OperatorUsed(LONG lUserId);
// The id of a new operator: one above the largest lUserId of the year and
// of the settings database.
MX_API LONG NextOperatorId();
// The id a new operator of this name takes: that of the settings
// database's operator of the name (the account-set manager's, who holds his
// rights per set there) while the year database does not use it, else
// NextOperatorId.
MX_API LONG OperatorIdFor(const CString& name);

// A new operator with no rights (his id OperatorIdFor); the gateway stores
// the typed password's hash inside the same transaction.
MX_API OperatorRc AddOperator(const CString& name, const CString& typed, COperatorRec& out);
// A new name; the password changes only when bNewPassword (the gateway sets
// it to typed), else the stored one stays.
MX_API OperatorRc ModifyOperator(COperatorRec& rec, const CString& name, bool bNewPassword, const CString& typed);
MX_API OperatorRc DeleteOperator(const COperatorRec& rec);
MX_API OperatorRc StoreRights(const COperatorRec& rec);

}  // namespace mx::setting

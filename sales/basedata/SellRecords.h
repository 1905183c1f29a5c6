// The writes of the sales base records and houses, each one transaction on
// the account-set database: a new row takes its id from the record layer's
// counted insert inside the transaction (an unreadable counter refuses the
// write), and a house write first checks, under the lock of SellMFound,
// that the row it read is still as it was. Every write answers a result
// whose message the window shows; nothing of a refused or failed write
// stays.
#pragma once

#include <set>
#include <string>
#include <vector>

#include "CString.h"
#include "MxExport.h"
#include "MxWinTypes.h"

class CMqCwDB;

namespace sellm {

// What a write came to: Ok, or the message that says why not.
struct MX_API CSellWriteResult
{
    bool bOk = false;
    CString strMessage;
    LONG lNewId = 0;  // the id of an inserted row
    explicit operator bool() const { return bOk; }
};

// The message of a house row that changed under the window.
inline constexpr const char* kHouseChanged = "房号信息已被修改，请重新打开！";
// The message of a write the database refused.
inline constexpr const char* kWriteFailed = "保存失败，数据没有改变！";

// A kind of coded record kept in a tree dialog: projects and payment modes
// differ only in this row.
struct MX_API CSellRecordKind
{
    const char* pszTable;
    const char* pszCodeColumn;
    const char* pszNameColumn;
    const char* pszLengthKind;  // the SellMSet row of its code length
    // The tables whose rows use a record of this kind (by the code column).
    std::vector<const char*> usedBy;
    // The counted insert of the kind's record (the record layer's).
    int (*pfnAddNew)(CMqCwDB* pDB, const char* pszCode, const char* pszName, LONG& id);
};
MX_API extern const CSellRecordKind kProjectKind;
MX_API extern const CSellRecordKind kPayKind;

// Is the record with the code in use by any table of the kind's list?
MX_API bool RecordInUse(const CSellRecordKind& kind, const char* pszCode);
// Inserts (code, name); edits the record of oldCode; deletes it.
MX_API CSellWriteResult AddRecord(const CSellRecordKind& kind, const char* pszCode, const char* pszName);
MX_API CSellWriteResult EditRecord(const CSellRecordKind& kind, const char* pszOldCode, const char* pszCode,
                                   const char* pszName);
MX_API CSellWriteResult DeleteRecord(const CSellRecordKind& kind, const char* pszCode);

// Clients of a project.
// The codes of the project's clients in use (upper-cased, as the engines
// compare codes without case), in one read of each table that uses them.
MX_API bool ClientsInUse(const char* pszProj, std::set<std::string>& codes);
// A code as the in-use set holds it.
MX_API std::string ClientKey(const char* pszClient);
MX_API CSellWriteResult AddClient(const char* pszProj, const char* pszCode, const char* pszName);
MX_API CSellWriteResult EditClient(const char* pszProj, const char* pszOldCode, const char* pszCode,
                                   const char* pszName);
MX_API CSellWriteResult DeleteClient(const char* pszProj, const char* pszCode);

// A house row's values as the entry dialog gives them.
struct MX_API CSellHouseValues
{
    CString strProjId, strFoundId, strClientId;
    CString strPrice, strArea, strDiff;  // typed texts, read as numbers
    LONG lMode = 0;
};

// A house row as the management window read it, to find it unchanged.
struct MX_API CSellHouseRow
{
    LONG lId = 0;
    CString strProjId, strFoundId, strClientId;
    LONG lStatus = 1, lLink = 0;
};

// Adds a house in status 1 (refused, with "总面积不能为0！", for area 0).
MX_API CSellWriteResult AddHouse(const CSellHouseValues& v);
// Changes the row that was read to the values.
MX_API CSellWriteResult ModifyHouse(const CSellHouseRow& old, const CSellHouseValues& v);
// The old owner's row gets nStatus (2 or 3) and the new row's id as its
// link; the new owner's row is inserted in status 1: one transaction.
MX_API CSellWriteResult TransferHouse(const CSellHouseRow& old, const CSellHouseValues& v, LONG nStatus);
// Status 1 → 4.
MX_API CSellWriteResult ReturnHouse(const CSellHouseRow& old);
// Deletes a row of status 1 and returns its predecessor (linked to it) to
// status 1: one transaction.
MX_API CSellWriteResult DeleteHouse(const CSellHouseRow& old);
// One area difference on every row of the list, its ids bound as numbers.
MX_API CSellWriteResult BatchAreaDiff(const std::vector<LONG>& ids, double dDiff);

// Is the house row in use (linked, or a voucher line on it)?
MX_API bool HouseInUse(LONG lId, LONG lLink);

}  // namespace sellm

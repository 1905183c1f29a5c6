// CGetData: the in-memory copy of eleven base tables of the open account set
// (accounts, currencies, operators, the account-set header, project column
// definitions, units, unit classes, departments, persons, settlement kinds,
// voucher types), lookups by id, code and name through g_pDB, and the small
// text, date and period helpers of the pick lists. All members are static.
#pragma once

#include "CString.h"
#include "MqCwRecords.h"
#include "MxArray.h"
#include "MxExport.h"
#include "MxWinTypes.h"
#include "OleDateTime.h"

// The text, date and period helpers of the pick lists (GetCode_Separator,
// GetCode_Include, GetName_Exclude, GetName_Reference, GetItemClass,
// GetMonth, GetYMonthDay, StringToTime) are CGetDataText's (base/util),
// whose static members CGetData takes by deriving from it.
#include "GetDataText.h"

class CMqCwDB;
class CUsefulCombox;

class MX_API CGetData : public CGetDataText
{
public:
    CGetData() = default;
    ~CGetData() = default;

    // ---- the cache --------------------------------------------------------
    // Each array holds one heap copy per row, owned by the cache. A load
    // replaces the table's contents; a failed selection or read leaves it
    // empty.
    static CPtrArray m_cpaCodeInfoTable;      // _CodeInfo: lId > 0, by sCode
    static CPtrArray m_cpaCyrencyInfoTable;   // _CyrencyInfo
    static CPtrArray m_cpaUsersInfoTable;     // _UsersInfo
    static _zAccountMInfo* m_pzAccountMInfo;  // the first zAccountM row
    static CPtrArray m_cpaProjItemsTable;     // _ProjItemsInfo
    static CPtrArray m_cpaEnterTable;         // _EnterInfo
    static CPtrArray m_cpaEnterClassTable;    // _EnterClassInfo
    static CPtrArray m_cpaDeptTable;          // _DeptInfo: lId > 0, by sDeptId
    static CPtrArray m_cpaPersonTable;        // _PersonInfo: lId > 0, by sPersonId
    static CPtrArray m_cpaSettleTable;        // _SettleInfo
    static CStringArray m_csaSignTable;       // Sign.sSign
    static CStringArray m_csaSignNameTable;   // Sign.sSignName, parallel
    static CString m_csAllSigns;              // every code followed by a line feed

    // All eleven in the order above; always 1.
    static int LoadAllMemoryMapTable(const char* dbName);
    static int DestroyAllMemoryMapTable();
    // One table from the named database: 1 when at least one row was loaded.
    static int LoadCODEINFOMemoryMapTable(const char* dbName);
    static int LoadCYRENCYINFOMemoryMapTable(const char* dbName);
    static int LoadUSERSINFOMemoryMapTable(const char* dbName);
    static int LoadzAccountMMemoryMapTable(const char* dbName);
    static int LoadProjItemsMemoryMapTable(const char* dbName);
    static int LoadEnterMemoryMapTable(const char* dbName);
    static int LoadEnterClassMemoryMapTable(const char* dbName);
    static int LoadDeptMemoryMapTable(const char* dbName);
    static int LoadPersonMemoryMapTable(const char* dbName);
    static int LoadSettleMemoryMapTable(const char* dbName);
    static int LoadSignMemoryMapTable(const char* dbName);
    // Accounts or departments through another finance object, from its
    // current database (no selection).
    static int LoadCODEINFOMemoryMapTable(CMqCwDB* db);
    static int LoadDeptMemoryMapTable(CMqCwDB* db);
    // Free one table; always 1.
    static int DestroyCODEINFOMemoryMapTable();
    static int DestroyCYRENCYINFOMemoryMapTable();
    static int DestroyUSERSINFOMemoryMapTable();
    static int DestroyzAccountMMemoryMapTable();
    static int DestroyProjItemsMemoryMapTable();
    static int DestroyEnterMemoryMapTable();
    static int DestroyEnterClassMemoryMapTable();
    static int DestroyDeptMemoryMapTable();
    static int DestroyPersonMemoryMapTable();
    static int DestroySettleMemoryMapTable();
    static int DestroySignMemoryMapTable();

    // ---- record lookups ---------------------------------------------------
    // The finance layer's own record (valid until the next read or release
    // of that table), on the current database; NULL when nothing matches or
    // the read fails. Where several rows match, the first.
    static _CodeInfo* GetCODEINFOByID(LONG id);
    static _CodeInfo* GetCODEINFOByCode(const char* code);
    static _CodeInfo* GetCODEINFOByName(const char* name);
    static _CyrencyInfo* GetCYRENCYINFOByID(LONG id);
    static _CyrencyInfo* GetCYRENCYINFOByExchId(BYTE n);
    static _CyrencyInfo* GetCYRENCYINFOByName(const char* name);
    // In the launcher start modes these read the settings database and make
    // the year database current again afterwards, whatever the outcome.
    static _UsersInfo* GetUSERSINFOByID(LONG id);
    static _UsersInfo* GetUSERSINFOByUserId(LONG userId);
    static _UsersInfo* GetUSERSINFOByName(const char* name);
    static _ProjItemsInfo* GetPROJITEMSINFOByItemId(const char* code);
    static _ProjItemsInfo* GetPROJITEMSINFOByItemName(const char* title);
    static _ProjItemsInfo* GetPROJITEMSINFOByItemNameORId(const char* text);
    static _EnterInfo* GetENTERINFOByEntrtId(LONG id);
    static _EnterInfo* GetENTERINFOByEntrtName(const char* name);
    static _EnterInfo* GetENTERINFOByEntrtIdORName(const char* text);
    static _DeptInfo* GetDEPTINFOByDeptId(LONG id);
    static _DeptInfo* GetDEPTINFOByDeptName(const char* name);
    static _DeptInfo* GetDEPTINFOByDeptNameORId(const char* text);
    static _PersonInfo* GetPERSONINFOByPersonId(LONG id);
    static _PersonInfo* GetPERSONINFOByPersonName(const char* name);
    static _PersonInfo* GetPERSONINFOByPersonNameORId(const char* text);
    // The year database (g_lpszMqZwDBName) is made current first.
    static _SettleInfo* GetSETTLEINFOBySettleId(const char* code);
    static _SettleInfo* GetSETTLEINFOBySettleName(const char* name);
    static _SettleInfo* GetSETTLEINFOBySettleIdORName(const char* text);
    // Accounts whose name, code or help code equals the text (or the part
    // between its last "(" and ")"), appended to out; the size of out.
    static int GetCODEINFOByCode_OR_Help_OR_Name(const char* text, CPtrArray& out);

    // ---- lookups in a named database --------------------------------------
    // The database is made current first; 1 when the outputs were set, 0
    // (outputs unchanged) otherwise.
    static int GetCodeId(const char* db, const char* where, LONG& id);
    static int GetCodeId_new(const char* db, const char* code, LONG& id);
    static int GetCodeName(const char* db, LONG id, CString& code, CString& name);
    static int GetCodeName(const char* db, const char* where, CString& name);
    static int GetCodeName(const char* db, LONG id, CString& name);
    static int GetCodeCode(const char* db, LONG id, CString& code);
    // "(lCodeId IN (first, ...))": the account of the code before the first
    // blank and those of its sub-accounts that carry the kind's auxiliary
    // letter (1 A persons, 2 C departments, 3 B units, else D projects).
    static int GetCodeSubString(const char* db, CString codeText, CString& out, LONG kind);
    static int GetUnitId(const char* db, const char* where, LONG& id);
    static int GetUnitName(const char* db, LONG id, CString& name);
    static int GetUnitCode(const char* db, LONG id, CString& code);
    static int GetUnitCodeName(const char* db, LONG id, CString& code, CString& name);
    static int GetEnterClassName(const char* db, LONG id, CString& name);
    static int GetEnterClassId(const char* db, CString name, LONG& id);
    static int GetEnterClassIdByEnterId(const char* db, LONG enterId, LONG& classId);
    static int GetDeptName(const char* db, LONG id, CString& name);
    static int GetPersonName(const char* db, LONG id, CString& name);
    static int GetExchName(const char* db, LONG id, CString& name);
    static int GetStartDate(const char* db, COleDateTime& date);
    static int GetDeptID(const char* db, CString name, LONG& id);
    static int GetPersonId(const char* db, const char* name, LONG& id);
    // Project items of a class live in the table "ProjItems" + class code
    // (letters and digits only): column 0 the id, column 2 the name.
    // ItemTableOf is that table, or "" when the code is empty or holds
    // anything but ASCII letters and digits (it is written into statements).
    static CString ItemTableOf(const CString& classCode);
    static int GetItemName(const char* db, CString classCode, LONG itemId, CString& name);
    static int GetItemId(const char* db, CString classCode, CString name, LONG& id);
    static int GetItemIdByCode(const char* db, CString codeText, CString& classCode);
    static int GetUnRegBillDate(const char* db, LONG id, LONG& number, CString& sign, CString& date, LONG& period);
    static int GetUnRegBillDate(const char* db, LONG id, LONG& number, CString& sign, COleDateTime& date);
    static int GetBillDate(const char* db, LONG id, LONG& number, CString& sign, CString& date);
    static int GetBillDate(const char* db, LONG id, LONG& number, CString& sign, COleDateTime& date);
    // 1 when the logged-on operator's rights text holds 'Y' at the number of
    // the zAuth row of that name.
    static int IsAuth(const char* db, const char* rightName);

    // ---- values of the current database -----------------------------------
    static void GetScalAndPrice(int& quantityDecimals, int& priceDecimals);
    static void GetCurrencybyDec(int& decimals, LONG currencyId);

    // ---- period combos (texts "%Y.%m", item data the month) ----------------
    // Adds the twelve periods to start and, when it is another control, to
    // end, and selects the entry equal to period in both (else the first).
    static void InitMonthCombox(CUsefulCombox* start, CUsefulCombox* end, int year, CString period);
    // Refills end with start's entries from start's selection on, keeping
    // end's text when it is still offered.
    static void SelChangeMonthCombox(CUsefulCombox* start, CUsefulCombox* end);
};

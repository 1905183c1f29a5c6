// Where the new-account-set wizard and the creation work, and what differs
// between the programs that run them. The general ledger (first start and
// its account-set command) and AccountSetManager (command 2127) run one
// wizard and one creation: each program registers its place once
// (SetNewSetPlace), which names its finance database object, its settings
// and model databases, its slot for the new year, and its row of
// differences (CNewSetKind).
#pragma once

#include "MxExport.h"

#include <string>

#include "MqCwTrans.h"
#include "MxWinTypes.h"

class CMqCwDB;
class CSetupAccountMPage1;
struct CNewAccountSet;

// What differs between the programs' wizards, as one row.
struct CNewSetKind
{
    UINT nPage1;                 // page 1's template
    UINT nNameId;                // page 1's set-name box
    int nGradeMax;               // largest sum of the account code levels
    const char* lpszGradeRange;  // its refusal
    const char* lpszSymbol;      // page 3's currency symbol at start
    // Page 1: its own fields at initialisation; on Next, once number and
    // name are taken, the rest into the set (false: refused and shown, the
    // focus on the box to correct).
    void (*pfnInitPage1)(CSetupAccountMPage1& page);
    bool (*pfnTakePage1)(CSetupAccountMPage1& page, CNewAccountSet& set);
    // The creation, inside the settings transaction: the supervisor's user
    // id, and his own rows before the set's supervisor row.
    bool (*pfnSupervisorId)(CMqCwTrans& settings, const CNewAccountSet& set, LONG& id);
    bool (*pfnSettingsOperator)(CMqCwTrans& settings, const CNewAccountSet& set, LONG id);
    // His password in the year's Users row, inside the year's transaction
    // (through the gateway's login calls, never in the SQL).
    bool (*pfnYearPassword)(CMqCwTrans& year, const CNewAccountSet& set, LONG id);
};

// The general ledger's wizard: a new operator typed on page 1 (name and
// password) becomes the set's supervisor.
MX_API extern const CNewSetKind kLedgerNewSet;
// AccountSetManager's: the supervisor chosen among the operators on page 1
// (template 1294), no new operator; his stored password is copied into the
// year by the gateway.
MX_API extern const CNewSetKind kManagerNewSet;

class MX_API CNewSetPlace
{
public:
    virtual ~CNewSetPlace() = default;
    virtual const CNewSetKind& Kind() const = 0;
    virtual CMqCwDB* Db() const = 0;
    // Ids of the open settings and model databases (null: not open).
    virtual const char* Settings() const = 0;
    virtual const char* Model() const = 0;
    // Id of the open new year database (null: none).
    virtual const char* Year() const = 0;
    // Opens a year database by name into the new-year slot (closing the
    // one held) and makes it current; false when it did not open.
    virtual bool OpenYear(const char* name) = 0;
    virtual void CloseYear() = 0;
    // Rows of "SELECT * FROM table WHERE where" in the model database.
    virtual bool ModelRows(const char* table, const std::string& where, CMqCwRows& rows) = 0;
    // Page 1's default for the set's server path ("" without one).
    virtual std::string DefaultPath() const { return std::string(); }
    // The catalogue refused the set's row: the program ends with code.
    virtual void Quit(int code) = 0;
};

// The place of the process (set once at start; null until then).
MX_API void SetNewSetPlace(CNewSetPlace* place);
MX_API CNewSetPlace& NewSetPlace();

namespace newset {

// Makes the named database current; false when it is not open.
MX_API bool Select(const char* db);
// Every row of a query on the current database; false on a read error.
MX_API bool Query(const std::string& sql, CMqCwRows& rows);

}  // namespace newset

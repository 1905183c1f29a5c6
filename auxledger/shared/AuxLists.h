// The base-data list helpers of the auxiliary ledgers: a combo box of a
// dialog (its window and control id) filled with departments, persons or the
// parent subjects of one auxiliary kind from the account-set database, and
// an entry selected by its exact text. Item data is the row's lId. Each
// answers 1 when filled, 0 when a read failed (the combo then stays empty).
#pragma once

#include <map>
#include <set>

#include "AuxKinds.h"
#include "CString.h"
#include "MxExport.h"
#include "MxWinTypes.h"
#include "MxWinUser.h"

namespace mx::assistant {

// Every department, by sDeptId.
MX_API int FillAllDeptCombo(const char* pszDB, HWND hDlg, UINT nID, const CString& strSelect);
// Departments with person lines (AssAcc or unposted lines naming a person),
// each once, by lId.
MX_API int FillPersonDeptCombo(const char* pszDB, HWND hDlg, UINT nID, const CString& strSelect);
// Departments with department lines that name no person, each once, by lId.
MX_API int FillBranchDeptCombo(const char* pszDB, HWND hDlg, UINT nID, const CString& strSelect);
// The persons of a department; *pPersonId the selected one's lId (0 none).
// "The database is not opened!" and 0 when the database cannot be selected.
MX_API int FillPersonCombo(const char* pszDB, LONG lDeptId, const CString& strSelect, HWND hDlg, UINT nID,
                           LONG* pPersonId = nullptr);
// The parent subjects ("code name") of the accounts below the first level
// that keep the kind, each once, by code; 0 when there is none.
MX_API int FillAssSubjectCombo(const char* pszDB, HWND hDlg, UINT nID, const CString& strSelect, EAuxKind kind);

// The entry of the unit class and salesman combos that stands for none.
MX_API extern const char kOtherObjects[];
// The lEnterId of the unit of that code, else of the first unit (in lId
// order) of that exact name, its name in pName; 0 none.
MX_API LONG UnitIdOfName(const CString& strName, CString* pName = nullptr);
// The units (lEnterId) of a class by name, or of no class for "其它".
MX_API bool UnitsOfClass(const CString& strClass, std::set<LONG>& units);
// Every unit's name by lEnterId, in one read; false when it fails.
MX_API bool ReadUnitNames(std::map<LONG, CString>& names);
// Every unit by lId; item data the lEnterId; the exact name selected.
MX_API int FillUnitCombo(const char* pszDB, HWND hDlg, UINT nID, const CString& strSelect);
// The unit classes by lId, then "其它"; item data the lClassId.
MX_API int FillUnitClassCombo(const char* pszDB, HWND hDlg, UINT nID, const CString& strSelect);
// The handler names of the lines (posted and unposted) of the account of
// the code and every account below it, each once by name, then "其它".
MX_API int FillSalesmanCombo(const char* pszDB, HWND hDlg, UINT nID, const CString& strCode, const CString& strSelect);

// The project classes of ProjClass as code-and-name by lId; item data the
// class's lId; 0 when the read fails or there is none.
MX_API int FillProjectClassCombo(HWND hDlg, UINT nID, const CString& strSelect);
// The lId of the item of that code, else of the first item (in lId order)
// of that exact name, in the item table of class code, its name in pName;
// 0 none, or a code that names no class.
MX_API LONG ProjectIdOfName(const CString& strClassCode, const CString& strName, CString* pName = nullptr);

// The first cell of a query on the current database as a number; 0 for a
// failed read, no row or NULL.
MX_API LONG QueryLong(const CString& sql);

// The selection rule of the helpers: the first entry for an empty text, else
// the entry of that exact text; without one, the first (bFirstWhenMissing)
// or none.
MX_API void SelectComboText(HWND hCombo, const CString& strSelect, bool bFirstWhenMissing);
// The text of a combo's entry nIndex (up to 255 bytes).
MX_API CString ComboEntryText(HWND hCombo, LRESULT nIndex);

// The code of a "code name" combo entry (the text before its separator).
MX_API CString EntryCode(const CString& strEntry);
// The code a subject entry of the clearing dialogs holds (CGetData's
// GetCode_Include).
MX_API CString CodeInside(const CString& strEntry);

}  // namespace mx::assistant

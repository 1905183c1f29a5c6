// The page logic the setup wizard and the options dialog share, one subject
// each (depreciation, coding, ledger interface): their controls in a page
// template, filling them from the parameters, their clicks, and taking them
// back with the checks. Both windows use the same control ids.
#pragma once

#include "AssetsParams.h"
#include "Dialog.h"

class CWnd;

namespace assets {

// The subjects' controls, placed at (x, y) of a page template.
void AddDepreciationItems(DLGTEMPLATEDATA& t, short x, short y);
void AddCodingItems(DLGTEMPLATEDATA& t, short x, short y);
void AddInterfaceItems(DLGTEMPLATEDATA& t, short x, short y);

// Depreciation: the method list from AS_Depreciations (ids as item data),
// the switch, the period, the last month's remainder and the next
// allocation month from p.nStartMonth.
void FillDepreciation(CWnd& page, const CAssetsParams& p);
// A click of the switch (with its question) or a choice of method or
// period; true when it was one of the subject's.
bool DepreciationCommand(CWnd& page, UINT nID, UINT nCode, int nStartMonth);
void TakeDepreciation(CWnd& page, CAssetsParams& p);
void ShowNextAllocation(CWnd& page, int nStartMonth);

// Coding: the four levels, manual or automatic numbering, the scheme and
// the sequence length (1-5). bLevelsFixed disables the levels (asset types
// exist).
void FillCoding(CWnd& page, const CAssetsParams& p, bool bLevelsFixed);
bool CodingCommand(CWnd& page, UINT nID, UINT nCode);
// The levels' refusal (the page stays), else empty with p taken.
CString TakeCoding(CWnd& page, CAssetsParams& p);

// Ledger interface: reconciliation, its two accounts with their pickers and
// closing while not reconciled.
void FillInterface(CWnd& page, const CAssetsParams& p);
bool InterfaceCommand(CWnd& page, UINT nID, UINT nCode);
// The accounts' refusal with the focus moved, else empty with p taken.
CString TakeInterface(CWnd& page, CAssetsParams& p);

// The question of switching depreciation off (Yes: off).
bool ConfirmNoDepreciation();

// The summary's 账套主管: the name of the account set's master among the
// logged-in user's rights in the system database (empty when none is read);
// the year's database is current again afterwards.
CString AccountMasterName();

}  // namespace assets

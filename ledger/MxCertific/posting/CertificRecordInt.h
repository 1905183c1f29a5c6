// What the wizard's pages share: the step pictures and their group box, the
// shared lock's table list and the selection of the year database.
#pragma once

#include <vector>

#include "Dialog.h"
#include "MxWinTypes.h"

class CWnd;
class CCertificRecordSheet;

namespace mx::record {

inline constexpr const char* kSharedTables = "UnregMain UnregSub";
inline constexpr UINT kStepGroup = 1900, kStepPicture = 1901, kStepLabel = 1911;  // pictures and labels 0-2
inline constexpr UINT kLegendPicture = 983;

// The step pictures (201-213), the legend (983) and page 3's picture (132).
void RegisterPictures();
// The group box with the three step pictures and their labels, for a page template.
std::vector<DLGITEMDATA> StepItems();
// Puts a page's own picture set into its step pictures, from the sheet's
// pictures (none without a sheet).
void ShowStepPictures(CCertificRecordSheet* sheet, CWnd* page, UINT pic1, UINT pic2, UINT pic3);
// Makes the year database current; false when there is none to select.
bool SelectYear();

}  // namespace mx::record

// The step group of the project class wizard and of the class modification
// sheet: the three steps on the left of every page, the current one marked.
#pragma once

#include "WizardStepPictures.h"

namespace project {

constexpr UINT kStepPicture = 3120;
constexpr const char* kSteps[] = {"项目大类名称", "项目核算科目", "定义项目栏目"};

inline void AddClassSteps(DLGTEMPLATEDATA& page) { AddWizardStepGroup(page, kSteps, 3, kStepPicture); }
inline void ShowClassSteps(CWnd* pPage, int nIndex) { ShowWizardStepGroup(pPage, nIndex, 3, kStepPicture); }

}  // namespace project

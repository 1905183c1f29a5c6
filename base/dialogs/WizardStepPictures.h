// The wizards' step pictures, drawn in code: a numbered disc, orange for the
// current step, green with a tick for a step done, grey for a step to come.
// The bitmap ids are shared by every wizard of three to five steps: step k
// (from 0) is 201 + k while current, 206 + k once done, 211 + k while to come.
#pragma once

#include "DC.h"
#include "Dialog.h"
#include "MxLibrary.h"

enum class EWizardStep { Current,
                         Done,
                         ToCome };

// The picture of step k (from 0) in its state, on a cx by cy bitmap.
MX_API void PaintWizardStep(CDC& dc, int cx, int cy, int k, EWizardStep state);

// The bitmap id of step k in its state.
MX_API UINT WizardStepId(int k, EWizardStep state);

// The bitmap id of step k on the page of step nIndex: current, done or to come.
MX_API UINT WizardStepId(int k, int nIndex);

// Registers the pictures of nSteps steps, nSize pixels square, under the
// module (each module once; later calls for it do nothing).
MX_API void RegisterWizardStepPictures(HINSTANCE hModule, int nSteps, int nSize = 21);

// The picture of step k on the page of step nIndex, nSize pixels square,
// drawn on first use and kept for the process (the caller never deletes it):
// for wizards whose pictures differ in size within one module.
MX_API HBITMAP WizardStepPicture(int k, int nIndex, int nSize);

// The group "步骤" on the left of a wizard page's template: the page's
// controls move right by the group's width and the page grows by it; each of
// the n labels gets a picture control (ids nFirstPicture + k) above it.
MX_API void AddWizardStepGroup(DLGTEMPLATEDATA& page, const char* const* labels, int n, UINT nFirstPicture);

// Puts the pictures of the page of step nIndex into the group's controls
// (nSize pixels square): the step current, those before done, those after
// to come.
MX_API void ShowWizardStepGroup(CWnd* pPage, int nIndex, int n, UINT nFirstPicture, int nSize = 21);

// The wizards' step pictures, drawn in code: a numbered disc, orange for the
// current step, green with a tick for a step done, grey for a step to come.
// The bitmap ids are shared by every wizard of three to five steps: step k
// (from 0) is 201 + k while current, 206 + k once done, 211 + k while to come.
#pragma once

#include "DC.h"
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

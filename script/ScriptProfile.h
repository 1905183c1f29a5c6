// The two builds of the engine (the form control's and the grid control's)
// differ in a few rules and in their texts; this table holds every difference.
#pragma once

#include "MxExport.h"

enum class ScriptBuild { Form,
                         Grid };

struct ScriptProfile
{
    ScriptBuild build;
    // Texts of the error table by number 1..kLastScriptError (index 0 unused).
    const char* const* errorTexts;
    // The checking pass computes "/" too (so 1 / 0 fails before the run).
    bool checkPassDivides;
    // A VT_R4 method parameter also accepts a Double argument.
    bool singleParamAcceptsDouble;
    // Error report dialog (resource 131).
    const char* errorCaption;
    const char* errorStatic1;
    const char* errorStatic2;  // nullptr when the dialog has one static line
    const char* errorCloseButton;
    // Input box (resource 133).
    const char* inputOkButton;
    const char* inputCancelButton;
};

MX_API const ScriptProfile& GetScriptProfile(ScriptBuild build);
// Message of an error number (1..kLastScriptError); "" for other numbers.
MX_API const char* ScriptErrorText(const ScriptProfile& profile, int code);

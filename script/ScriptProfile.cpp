// The difference table of the form build and the grid build: error texts,
// dialog texts and the two rules in which they differ.
#include "ScriptProfile.h"

#include <iterator>

#include "ScriptErrors.h"

namespace {

// The text columns of the error table, by number (index 0 unused).
#define SCRIPT_ERROR_FORM_TEXT(number, name, formText, gridText) formText,
#define SCRIPT_ERROR_GRID_TEXT(number, name, formText, gridText) gridText,
const char* const kFormTexts[] = {"", SCRIPT_ERROR_TABLE(SCRIPT_ERROR_FORM_TEXT)};
const char* const kGridTexts[] = {"", SCRIPT_ERROR_TABLE(SCRIPT_ERROR_GRID_TEXT)};
#undef SCRIPT_ERROR_FORM_TEXT
#undef SCRIPT_ERROR_GRID_TEXT

// The rows are numbered 1, 2, 3 ... in order, so a number indexes its text.
constexpr bool RowsInOrder()
{
    const int numbers[] = {
#define SCRIPT_ERROR_NUMBER(number, name, formText, gridText) number,
        SCRIPT_ERROR_TABLE(SCRIPT_ERROR_NUMBER)
#undef SCRIPT_ERROR_NUMBER
    };
    for (int i = 0; i < static_cast<int>(std::size(numbers)); ++i)
        if (numbers[i] != i + 1)
            return false;
    return true;
}
static_assert(RowsInOrder(), "the error table's rows must run 1, 2, 3 ... in order");
static_assert(std::size(kFormTexts) == kLastScriptError + 1);

const ScriptProfile kForm = {ScriptBuild::Form, kFormTexts, false, true,
                             "MxScript错误", "在MxScript中有错误发生，程序将终止！", nullptr, "关闭(&C)",
                             "确定(&O)", "取消(&C)"};
const ScriptProfile kGrid = {ScriptBuild::Grid, kGridTexts, true, false,
                             "错误", "您的MxScript程序发生了错误!", "程序将被终止。", "&C关闭",
                             "&O确定", "&取消"};

}  // namespace

const ScriptProfile& GetScriptProfile(ScriptBuild build) { return build == ScriptBuild::Grid ? kGrid : kForm; }

const char* ScriptErrorText(const ScriptProfile& profile, int code)
{
    return code >= 1 && code <= kLastScriptError ? profile.errorTexts[code] : "";
}

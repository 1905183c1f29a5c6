// What the settlement and category windows share: the table locks in the
// one lock order (a refused lock holds nothing), the usage test of a value
// over a list of tables, the in-use picture, the split of a list text
// into its code and name, and the help finder of the settings windows.
#pragma once

#include <initializer_list>
#include <utility>

#include "CString.h"
#include "MqCwLocks.h"
#include "MxExport.h"
#include "MxWinTypes.h"

namespace mx::setting {

// Two lock lists, each with its mode, through the finance layer's lock list
// (taken in the one lock order, all or nothing, released on every way out);
// Held() is false when either was refused, and nothing may be written.
class MX_API CListLock : public CMqCwLocks
{
public:
    CListLock(const char* first, int firstMode, const char* second, int secondMode);
};

// The message a refused lock shows.
MX_API const char* LockRefusedText();

// True when one of the tables has a row whose column equals the value (a
// failed query counts as a use: nothing is changed on a guess).
MX_API bool ValueInUse(std::initializer_list<std::pair<const char*, const char*>> tableColumns, const char* value);

// "1 现金" into "1" and "现金": the text before and after the first blank.
MX_API void SplitListText(const CString& text, CString& code, CString& name);

// Command 50012 of the settings windows: the application's help in finder
// mode (the window system's help entry when there is no application object).
MX_API void OpenHelpFinder();

// The in-use picture shown beside a used entry.
constexpr UINT kInUsePicture = 11720;
MX_API void RegisterListPictures();

}  // namespace mx::setting

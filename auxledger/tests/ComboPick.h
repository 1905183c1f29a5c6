// Choosing an entry of a window's combo box as a user does: by its text or
// by the code before its separator, or by its item data (a month).
#pragma once

#include <string>

#include "CString.h"
#include "GetData.h"
#include "UiTest.h"

namespace auxtest {

// Selects the first entry whose text (byCode: the code before its
// separator) is text; false when there is none.
inline bool SelectComboText(HWND combo, const std::string& text, bool byCode)
{
    const int n = static_cast<int>(::SendMessage(combo, CB_GETCOUNT, 0, 0));
    for (int i = 0; i < n; ++i) {
        char buf[256] = {};
        ::SendMessage(combo, CB_GETLBTEXT, static_cast<WPARAM>(i), reinterpret_cast<LPARAM>(buf));
        CString c = buf;
        if (byCode)
            CGetData::GetCode_Separator(buf, c);
        if (std::string(c.GetString()) == text) {
            mx::ui::test::SelectItem(combo, i);
            return true;
        }
    }
    return false;
}

// Selects the first entry whose item data is data; false when there is none.
inline bool SelectComboData(HWND combo, int data)
{
    const int n = static_cast<int>(::SendMessage(combo, CB_GETCOUNT, 0, 0));
    for (int i = 0; i < n; ++i)
        if (static_cast<int>(::SendMessage(combo, CB_GETITEMDATA, static_cast<WPARAM>(i), 0)) == data) {
            mx::ui::test::SelectItem(combo, i);
            return true;
        }
    return false;
}

}  // namespace auxtest

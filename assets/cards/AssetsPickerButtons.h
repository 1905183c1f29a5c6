// The picker buttons beside the cells of the card and sheet forms: a cell's
// button shows while the cell or the button itself has the focus. The press
// on the button takes the focus from its cell before the release clicks it,
// so the button must not hide when the focus goes from its cell onto it.
// The window feeds the form's focus events in; ButtonOf names a cell's
// button (nullptr for a cell without one).
#pragma once

#include "MxFormCtl.h"

class CAssetsPickerButtons
{
public:
    // SelChanging: where the focus is going.
    void Changing(const char* next) { m_strNext = next ? next : ""; }
    // SelChanged: the move is over.
    void Changed() { m_strNext.Empty(); }
    const char* Next() const { return m_strNext.GetString(); }
    // SetFocus of cell, whose button is button.
    void Shown(CMxForm& form, const char* button);
    // KillFocus of cell, whose button is button; buttonOfNext is the button
    // of the cell the focus goes to.
    void Left(CMxForm& form, const char* cell, const char* button, const char* buttonOfNext);

private:
    CString m_strNext;
    CString m_strShown;
};

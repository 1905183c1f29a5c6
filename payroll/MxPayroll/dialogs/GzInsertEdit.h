// CGzInsertEdit: an edit that remembers itself as the target of inserted
// texts when it loses the focus (the formula editor's item and function
// lists insert into it); WM_GZ_INSERTTEXT replaces its selection with a text.
// (CGzMoneyItemSelectDlg, the amount-item choice, is a kind of GzItemSelectDlg.h.)
#pragma once

#include "GzItemSelectDlg.h"
#include "NControls.h"

#define WM_GZ_INSERTTEXT 0x040F

// The insertion edit that last lost the focus (NULL: none yet).
extern HWND g_pFormulaTarget;

class CGzInsertEdit : public CNEdit
{
    DECLARE_DYNAMIC(CGzInsertEdit)
public:
    CGzInsertEdit();
    ~CGzInsertEdit() override;

protected:
    LRESULT WindowProc(UINT message, WPARAM wParam, LPARAM lParam) override;
};

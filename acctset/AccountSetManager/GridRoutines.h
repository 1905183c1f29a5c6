// The routines the list windows of AccountSetManager share: the first grid
// row turned into the grid's title, a grid printed or previewed with the
// program's page head and foot, the widths of the Users columns, and the
// edit box that keeps its text within a length or a value.
#pragma once

#include "Controls.h"
#include "MxExport.h"
#include "MxGrid.h"

namespace asmgr {

// Loads the grid control's library ("MxGrid.ocx"), which registers the
// control's class id, once; every window that holds a grid calls it.
MX_API void LoadGridControl();

// Row 0 of the grid becomes its title cells "HeadCell%d" over the column
// widths of this moment; row 0 is deleted (also without columns).
MX_API void MakeGridTitle(CMxGrid* pGrid);
// Prints (bPreview false) or previews the grid with the title on every page
// head and the page number and print date in the foot; a print asks for the
// printer first, a preview when its print button is pressed. The subtitle
// is accepted and not printed.
MX_API void PrintGridPages(CMxGrid* pGrid, const char* lpszTitle, const char* lpszSubTitle, BOOL bPreview);

}  // namespace asmgr

// The widths of Users.sPassWord (the settings catalogue's), sUserName and
// sUserId (as the database reports them), -1 when they cannot be read.
MX_API int GetPasswordWidth();
MX_API int GetUserNameWidth();
MX_API int GetUserIdWidth();

// An edit box that removes the last typed character while its text breaks
// its limit: kind 1 a length in GB18030 bytes, 2 an integer value, 3 a real
// value (0: no limit). A double-byte character goes whole.
class MX_API CLimitEdit : public CEdit
{
public:
    CLimitEdit() = default;
    void SetKind(int nKind);
    void SetMax(unsigned int nMax) { m_dMax = nMax; }
    int Kind() const { return m_nKind; }
    double Max() const { return m_dMax; }
    // True while a text breaks the limit of a kind and maximum.
    static bool Breaks(int nKind, double dMax, const char* lpszText);

protected:
    void OnUpdate();
    DECLARE_MESSAGE_MAP()

private:
    int m_nKind = 0;
    double m_dMax = -1.0;
};

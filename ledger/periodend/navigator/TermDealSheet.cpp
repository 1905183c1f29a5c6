// The period-end windows' sheet head (see TermDealSheet.h).
#include "TermDealSheet.h"

#include <cstring>

#include "MxGridControl.h"
#include "MxbaseGlobals.h"
#include "VCF1.h"

namespace mx::termdeal {

// The vectors come by value because the head takes writable pointers into them; this frame's
// copies keep those pointers valid throughout. The column count is taken from widths alone, so
// titles must have as many entries.
void LayoutSheet(CVCF1& vcf, CWnd* dlg, UINT holder, std::vector<int> widths, std::vector<CString> titles)
{
    std::vector<char*> pTitles;
    for (CString& t : titles)
        pTitles.push_back(const_cast<char*>(t.GetString()));
    _HeadInfo head{};
    head.byRowHeight = 12;
    std::strcpy(head.szFontName, "宋体");
    head.byFontSize = 9;
    head.nColCount = static_cast<int>(widths.size());
    head.pnColWidth = widths.data();
    head.ppszColTitle = pTitles.data();
    head.nHolderId = holder;
    head.pHolderDlg = dlg;
    SetVCF1Hdr(&vcf, &head);
    // With three widths the sheet ends at column 3.
    vcf.SetMaxCol(static_cast<LONG>(widths.size()));
}

}  // namespace mx::termdeal

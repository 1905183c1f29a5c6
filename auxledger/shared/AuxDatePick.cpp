/*
 * Hands the button's screen rectangle to a modal calendar preset from the edit; ParseBookDate
 * fills its date directly, and any result but IDOK leaves the edit's text untouched.
 */
#include "AuxDatePick.h"

#include "BookFrame.h"
#include "SmallPickers.h"

namespace mx::assistant {

void PickDateIntoEdit(CWnd& dlg, UINT nPickButton, UINT nEdit, const char* pszFormat)
{
    CRect rc;
    dlg.GetDlgItem(nPickButton)->GetWindowRect(&rc);
    CDlgMscal cal(rc, &dlg);
    CString text;
    dlg.GetDlgItemText(nEdit, text);
    if (!ParseBookDate(text, cal.m_dtDate))
        cal.m_dtDate = COleDateTime::GetCurrentTime();
    if (cal.DoModal() == IDOK)
        dlg.SetDlgItemText(nEdit, cal.m_dtDate.Format(pszFormat));
}

}  // namespace mx::assistant

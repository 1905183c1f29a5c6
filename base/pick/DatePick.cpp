// The calendar that opens under a date's pick button: placed under the button, opened on the start or
// the edit's date, and the chosen date handed back on OK.
#include "DatePick.h"

#include "BookFrame.h"
#include "SmallPickers.h"

bool PickDateUnder(CWnd* pButton, CWnd* pParent, COleDateTime& date, const COleDateTime* pStart)
{
    CRect rc;
    if (pButton)
        pButton->GetWindowRect(&rc);
    CDlgMscal cal(rc, pParent);
    if (pStart)
        cal.m_dtDate = *pStart;
    if (cal.DoModal() != IDOK)
        return false;
    date = cal.m_dtDate;
    return true;
}

bool PickDateUnderButton(CWnd* pButton, COleDateTime& date)
{
    return PickDateUnder(pButton, pButton ? pButton->GetParent() : nullptr, date);
}

void PickDateIntoEdit(CWnd& dlg, UINT nPickButton, UINT nEdit, const char* pszFormat)
{
    CString text;
    dlg.GetDlgItemText(nEdit, text);
    COleDateTime start;
    if (!ParseBookDate(text, start))
        start = COleDateTime::GetCurrentTime();
    COleDateTime chosen;
    if (PickDateUnder(dlg.GetDlgItem(nPickButton), &dlg, chosen, &start))
        dlg.SetDlgItemText(nEdit, chosen.Format(pszFormat));
}

// The login dialog (the login library's IDD_LOGIN) answered as an operator
// answers it, for the tests of the programs that log in through it. Header
// only: it needs the window test support the tests link.
#pragma once

#include "LoginResources.h"
#include "UiTest.h"

namespace basetest {

// Fills the dialog in — the first account set (001), operator lUserId, the
// password, the business date — and presses OK.
inline void AnswerLoginDialog(CWnd* d, LONG lUserId, const char* password, const char* date)
{
    using namespace mx::ui::test;
    SelectItem(::GetDlgItem(d->m_hWnd, ::IDC_LOGIN_ACCOUNT), 0);
    SelectItem(::GetDlgItem(d->m_hWnd, ::IDC_LOGIN_USER), static_cast<int>(lUserId - 1));
    TypeText(::GetDlgItem(d->m_hWnd, ::IDC_LOGIN_PASSWORD), password);
    TypeText(::GetDlgItem(d->m_hWnd, ::IDC_LOGIN_DATE), date);
    Click(::GetDlgItem(d->m_hWnd, IDOK));
}

// Presses Cancel.
inline void CancelLoginDialog(CWnd* d) { mx::ui::test::Click(::GetDlgItem(d->m_hWnd, IDCANCEL)); }

}  // namespace basetest

// CDeleteAccountDlg (192, "删除帐套"), run by command 2131: a set, one of its
// years on the server and one of its active supervisors, whose password
// confirms the deletion. The year's database is dropped; the set's row, its
// rights and its payroll links go only with its last year, and the payroll
// wage sets' years follow an earlier one.
#pragma once

#include "Controls.h"
#include "MxDialog.h"

namespace asmgr {

enum class EDeleteRc {
    Ok,
    DropFailed,     // the year database stays; nothing else changed
    CatalogFailed,  // the last year is gone, the catalogue stayed
};

// Drops year of the set lAccountId and, when it was the set's last year,
// removes its zAccountM row, AccountUserAuth rows and GzAccount links (when
// the settings database has them), else moves the first or last year of its
// wage sets off the deleted year (a wage set of that year alone goes), in
// one transaction committed once the year is gone; error holds the
// database's text on failure.
MX_API EDeleteRc DeleteAccountYear(LONG lAccountId, const char* sAccId, int year, bool& lastYear, CString& error);

}  // namespace asmgr

class MX_API CDeleteAccountDlg : public CMxQueryDialog
{
public:
    enum { IDD = 192 };
    CDeleteAccountDlg();

    CComboBox m_sets;       // 1021
    CComboBox m_years;      // 1025
    CComboBox m_masters;    // 1026
    CString m_strPassword;  // 1027
    std::vector<CString> m_accIds;

    void OnAccountChange();

protected:
    void DoDataExchange(CDataExchange* pDX) override;
    BOOL OnInitDialog() override;
    BOOL OnCommand(WPARAM wParam, LPARAM lParam) override;
    void OnOK() override;
};

// CAccountInOutDlg, the import and export window's child (1296): the export
// of one account-set year into a .MX_ file and the restore from one, over
// AccountBackup.h. A supervisor sees the sets he supervises; the years are
// the server's (MxDataYears).
#pragma once

#include <vector>

#include "Controls.h"
#include "ErpMagDialog.h"

class MX_API CAccountInOutDlg : public CErpMagDialog
{
public:
    enum { IDD = 1296 };
    CAccountInOutDlg();

    int m_nChoice = 0;    // 0 export, 1 import
    int m_nAccount = -1;  // index in the set list
    CString m_strBackupFile;
    CString m_strSavePath;
    CString m_strExt;
    std::vector<CString> m_accIds;
    CComboBox m_sets;   // 1022
    CComboBox m_years;  // 1028

    void FillAccountSets();
    void OnSelchangeAccountSet();
    void OnRadioExport();
    void OnRadioImport();
    void OnBrowseSavePath();
    void OnBrowseBackupFile();
    void OnConfirm();
    // The default file name: "VESK-<set>-<year>-<local date>.MX_".
    CString DefaultFileName() const;

protected:
    void DoDataExchange(CDataExchange* pDX) override;
    BOOL OnInitDialog() override;
    BOOL OnCommand(WPARAM wParam, LPARAM lParam) override;

private:
    void ReadControls();
    void Enable(bool exporting);
};

// CNormalComponent: the page of the special sheet on which a control cell's
// hosted control is chosen. It lists the allow-listed classes the process
// has, shows the library file each lives in, and can register the control
// libraries of the program folder.
#pragma once

#include <vector>

#include "Controls.h"
#include "OleAuto.h"
#include "PropertySheet.h"

class MX_API CNormalComponent : public CPropertyPage
{
    DECLARE_DYNAMIC(CNormalComponent)
public:
    CNormalComponent();

    CListBox m_list;
    CString m_sServerPath;
    std::vector<CLSID> m_clsids;  // one per listed control; item data indexes it
    std::vector<CString> m_names;
    // The identifier of the chosen control; the control cell sets it before
    // the sheet runs and reads it after OK.
    CString m_sProgID;

    BOOL OnInitDialog() override;
    // Registers one library file as Browse does; FALSE (after the message)
    // when it is no control library of the program folder.
    BOOL RegisterControlFile(const CString& sPath);

protected:
    void DoDataExchange(CDataExchange* pDX) override;
    BOOL OnCommand(WPARAM wParam, LPARAM lParam) override;

private:
    void ListControls();
    void OnSelChange();
    void OnBrowse();
    int FindItem(const CLSID& clsid) const;
    int AddControl(const CLSID& clsid, const CString& sName);
};

// A string of the form control, in one shared 128-byte buffer that each call
// overwrites.
MX_API const char* LoadResourceText(UINT nID);

// Interface settings and interface reports, the report output to Excel, text
// or a web page, and the save as a template.
#pragma once

#include <vector>

#include "CString.h"
#include "Controls.h"
#include "Dialog.h"

class CReportView;

// 接口设置: the save folder and, per standard statement, groups of field
// entries kept in the settings file (AGS<n>, values joined by "@").
class CInterfaceSetDlg : public CDialog
{
public:
    enum { IDD = 130 };
    explicit CInterfaceSetDlg(CWnd* pParent = nullptr);
    CString m_strSavePath;
    int m_nGroupCount = 0, m_nGroup = 0, m_nLastSel = 0;
    std::vector<UINT> m_codes;  // the field codes listed, in display order

    struct Field
    {
        UINT nCode;
        const char* pszLabel;
        UINT nLabel, nEdit;
    };
    static const std::vector<Field>& Fields();
    // The further fields of a statement after the four common ones.
    static std::vector<UINT> StatementCodes(const CString& strStatement);

protected:
    BOOL OnInitDialog() override;
    void DoDataExchange(CDataExchange* pDX) override;
    void OnOK() override;
    void OnSelChange();
    void OnNextGroup();
    void OnPrevGroup();
    void OnBrowse();
    void LoadGroup(int n);
    void SaveGroup(int nSel, int n);
    void UpdateGroupControls();
    CString StatementText(int nSel) const;
    CComboBox m_cbStatement;
    DECLARE_MESSAGE_MAP()
};

void ReportInterfaceSettings();
// The proposed name of the interface report of a view: the folder
// (DIPath + 企业 or 事业), A1 without blanks, the report date.
CString ReportInterfaceName(CReportView& v, CString* pFolder = nullptr);
void ReportInterfaceSave(CReportView& v);
void ReportOutput(CReportView& v);
void ReportSaveAsTemplate(CReportView& v);

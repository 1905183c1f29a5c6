// The roster's options "选项设置" (dialog 113, the roster's 40006): typed or
// generated person codes, leading zeros or a prefix, and which columns
// are shown (a multiple-selection list: a selected entry is shown). The
// window starts from the roster's values and hands its results back in
// its members.
#pragma once

#include <vector>

#include "Controls.h"
#include "GzDialog.h"

enum : UINT {
    IDD_GZ_OPTIONS = 113,
    IDC_GZ_OPT_COLUMNS = 1032,
    IDC_GZ_OPT_LENGTH = 1035,
    IDC_GZ_OPT_TYPED = 1036,
    IDC_GZ_OPT_AUTO = 1037,
    IDC_GZ_OPT_ZEROS = 1038,
    IDC_GZ_OPT_PREFIXED = 1039,
    IDC_GZ_OPT_PREFIX = 1040,
    IDC_GZ_OPT_ALL = 1048,
};

// The prefix check of the options' OK: "" when it passes, else the refusal
// (a digit first, no room left for a digit of the number); bAsk when it is so long
// that few codes remain (at least the code length minus 2).
CString GzCheckCodePrefix(const CString& prefix, int nCodeLength, bool& bAsk);

class CGzOptionDlg : public CGzDialog
{
public:
    explicit CGzOptionDlg(CWnd* pParent = nullptr);

    // In: the roster's values; out after IDOK: the choices.
    BOOL m_bAuto = TRUE, m_bZeros = TRUE;
    CString m_strPrefix, m_strColumns;
    int m_nCodeLength = 0;
    std::vector<CString> m_captions;  // the roster's columns after the marker

    CListBox m_columns;
    void Enable();

protected:
    BOOL OnInitDialog() override;
    void DoDataExchange(CDataExchange* pDX) override;
    BOOL OnCommand(WPARAM wParam, LPARAM lParam) override;
    void OnOK() override;
};

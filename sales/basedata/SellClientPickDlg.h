// CSellClientPickDlg, the client chooser of the report conditions (客户信息,
// template 3014): the clients of one project in a grid, code and name by
// code; OK or a double click takes the current row's name. A row of the
// voucher module's grid picker frame.
#pragma once

#include "CString.h"
#include "GridPickDlg.h"
#include "MxExport.h"

class MX_API CSellClientPickDlg : public CGridPickDlg
{
public:
    enum { IDD = 3014 };
    explicit CSellClientPickDlg(CWnd* pParent = nullptr);
    ~CSellClientPickDlg() override;
    CString m_strProjId;      // input
    CString m_strClientName;  // the result
};

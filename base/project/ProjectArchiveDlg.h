// CProjectArchiveDlg ("项目目录"): the items of one project class on the
// spreadsheet control, one row per item and one column per definition of
// the class; each accepted cell is stored at once, code and name required,
// codes unique in the class, items in use kept.
#pragma once

#include <vector>

#include "ControlHost.h"
#include "MxDialog.h"
#include "MxMessageBox.h"
#include "Process.h"
#include "VCF1.h"

class MX_API CProjectArchiveDlg : public CMxMiddleDialog, public CProcess
{
public:
    enum { IDD = 2019 };
    CProjectArchiveDlg(const char* lpszClassCode, const char* lpszTitle, CWnd* pParent = nullptr);
    ~CProjectArchiveDlg() override;

    // One column of the class: title, type code, text length, display width.
    struct CColumn
    {
        CString sTitle;
        CString sType;
        int nLength = 0;
        int nWidth = 15;
    };

    CString m_strClassCode, m_strTitle;
    int m_bAdding = 0, m_bChanged = 0, m_bEditing = 0;
    LONG m_nCurRow = 1, m_nCurCol = 1;
    int m_nIdCol = 3;
    std::vector<CColumn> m_columns;
    CVCF1 m_vcf;

protected:
    void DoDataExchange(CDataExchange* pDX) override;
    BOOL OnInitDialog() override;
    void OnOK() override;
    void OnCancel() override;
    LRESULT WindowProc(UINT message, WPARAM wParam, LPARAM lParam) override;
    BOOL OnCommand(WPARAM wParam, LPARAM lParam) override;

    void LoadItems();
    void OnMenuInsert();
    void OnMenuDelete();
    void Print(int bPreview);
    void OnStartEdit(BSTR* pText, SHORT* pCancel);
    void OnEndEdit(BSTR* pText, SHORT* pCancel);
    void OnCancelEdit();
    void OnSelChange();
    void OnDblClick(LONG nRow, LONG nCol);
    DECLARE_EVENTSINK_MAP()

private:
    // The checks of an ended edit; false refuses it.
    bool CheckEditedCell(const CString& text);
    // Stores the current cell (changed row) or the new row (adding); false
    // after the database's error was shown and the cell given back.
    bool SaveCurrentRow();
    bool Close(int nResult);
    void EnableAddDelete(BOOL bEnable);
    void EnableCommand(UINT nCommand, BOOL bEnable);
    void EditAt(LONG nRow, LONG nCol);
    int Say(const char* text, UINT type = MB_OK | MB_ICONINFORMATION, const char* caption = "项目档案");
    LONG RowId(LONG nRow);
    CString TypeOf(LONG nCol) const;
    CString Heading(LONG nCol) const;
    bool m_bLastSaveOk = false;
    CString m_strStored;  // the cell's text when its edit began
};

// CReportDoc, one report: the workbook lives in its view's spreadsheet
// control; the document decides how a new report starts (a template chosen
// in CTemplateDlg, or blank), reads a file into the control and writes the
// control's workbook back (in the data state the figures as shown).
#pragma once

#include <vector>

#include "Controls.h"
#include "Dialog.h"
#include "DocView.h"

class CReportView;

class CReportDoc : public CDocument
{
    DECLARE_DYNCREATE(CReportDoc)
public:
    BOOL m_bBlank = FALSE;  // started blank: the view applies the blank defaults

    BOOL OnNewDocument() override;
    BOOL OnOpenDocument(LPCSTR lpszPathName) override;
    // Writes the workbook; a write that fails shows why and leaves the
    // document modified (FALSE).
    BOOL OnSaveDocument(LPCSTR lpszPathName) override;
    void OnCloseDocument() override { CDocument::OnCloseDocument(); }
    void SetTitle(LPCSTR lpszTitle) override { CDocument::SetTitle(lpszTitle); }
    BOOL IsModified() override { return m_bModified; }
    void SetModifiedFlag(BOOL bModified = TRUE) override { m_bModified = bModified; }

    CReportView* GetReportView() const;
};

// 报表模板: the industries (folders of <root>\Templet) and their templates
// (".VTS" files, any letter case), the 新建时显示该对话框 setting.
class CTemplateDlg : public CDialog
{
public:
    enum { IDD = 371 };
    explicit CTemplateDlg(CWnd* pParent = nullptr);
    CString m_strPath;  // the chosen template after IDOK
    BOOL m_bUseBlank = FALSE;
    BOOL m_bShowOnNew = FALSE;

    // The template folder: <root>\Templet.
    static CString TempletFolder();

protected:
    BOOL OnInitDialog() override;
    void DoDataExchange(CDataExchange* pDX) override;
    void OnOK() override;
    void OnIndustryChanged();
    void OnUseBlank();
    CString IndustryFolder() const;
    CComboBox m_cbIndustry, m_cbReport;
    std::vector<CString> m_files;  // the file of each listed template
    DECLARE_MESSAGE_MAP()
};

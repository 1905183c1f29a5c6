// The report document and the template dialog.
#include "ReportDoc.h"

#include "MxFile.h"
#include "MxMessageBox.h"
#include "MxPath.h"
#include "ReportApp.h"
#include "ReportResource.h"
#include "ReportView.h"

// Starts, loads and saves a report through the spreadsheet in its first view, and runs the dialog
// that picks a template. When ShowModel is on, a new report goes through CTemplateDlg first, and
// the path left in m_strPath is read into the view's book. m_bBlank records which way the report
// began. On saving, the state of the view decides between writing the book itself and writing a
// shown copy. Inside the dialog the chosen industry drives the report list, whose positions must
// match m_files.
IMPLEMENT_DYNCREATE(CReportDoc, CDocument)

CReportView* CReportDoc::GetReportView() const { return dynamic_cast<CReportView*>(GetView(0)); }

BOOL CReportDoc::OnNewDocument()
{
    if (ReportIniInt("MxUfo", "ShowModel", 1) != 0) {
        CTemplateDlg dlg;
        if (dlg.DoModal() == IDOK) {
            // From a template: the default title and no path, so the first
            // save asks for a name.
            if (CReportView* v = GetReportView())
                v->Book().Read(dlg.m_strPath);
            m_bBlank = FALSE;
            return TRUE;
        }
        // Cancel and the blank page button both end the dialog with IDCANCEL; m_bUseBlank tells
        // them apart. A plain cancel returns FALSE, so no new report comes of it.
        if (!dlg.m_bUseBlank)
            return FALSE;
    }
    if (!CDocument::OnNewDocument())
        return FALSE;
    m_bBlank = TRUE;
    return TRUE;
}

BOOL CReportDoc::OnOpenDocument(LPCSTR lpszPathName)
{
    if (!CDocument::OnOpenDocument(lpszPathName))
        return FALSE;
    if (CReportView* v = GetReportView()) {
        v->Book().PutText(kSheetDispFileName, lpszPathName);
        CString error;
        if (!v->Book().Read(lpszPathName, &error)) {
            CString text;
            text.Format("不能读入报表文件 %s：%s", lpszPathName, error.GetString());
            AfxMessageBox(text, MB_OK | MB_ICONEXCLAMATION);
            return FALSE;
        }
    }
    m_bBlank = FALSE;
    return TRUE;
}

BOOL CReportDoc::OnSaveDocument(LPCSTR lpszPathName)
{
    CReportView* v = GetReportView();
    if (!v)
        return FALSE;
    CString error;
    BOOL ok = FALSE;
    // In the format state the book goes to the file directly, after an update call. Otherwise the
    // view writes the copy. Both ways fill error for the message below.
    if (v->IsFormatState()) {
        CReportBook& book = v->Book();
        v->EnableDesignAddIn();
        book.Call(kSheetDispUpdate);
        ok = book.Write(lpszPathName, 12, &error);
    } else
        ok = v->WriteShownCopy(lpszPathName, 12, FALSE, &error);
    if (!ok) {
        // Nothing is lost: the report stays modified and says why.
        CString text;
        text.Format("报表没有保存到 %s：%s", lpszPathName, error.GetString());
        AfxMessageBox(text, MB_OK | MB_ICONEXCLAMATION);
        return FALSE;
    }
    SetModifiedFlag(FALSE);
    // Drops a trailing star after a good save: "Report1*" has eight characters, and Left(7) gives
    // "Report1".
    const CString title = GetTitle();
    if (title.Right(1) == "*")
        SetTitle(title.Left(title.GetLength() - 1));
    return TRUE;
}

// ---- CTemplateDlg ----

BEGIN_MESSAGE_MAP(CTemplateDlg, CDialog)
ON_CBN_SELCHANGE(1019, OnIndustryChanged)
ON_BN_CLICKED(1054, OnUseBlank)
END_MESSAGE_MAP()

CTemplateDlg::CTemplateDlg(CWnd* pParent) : CDialog(static_cast<UINT>(IDD), pParent) {}

CString CTemplateDlg::TempletFolder() { return mx::JoinPath(CReportApp::RootFolder().GetString(), "Templet"); }

void CTemplateDlg::DoDataExchange(CDataExchange* pDX)
{
    CDialog::DoDataExchange(pDX);
    DDX_Control(pDX, 1019, m_cbIndustry);
    DDX_Control(pDX, 1012, m_cbReport);
    DDX_Check(pDX, 1051, m_bShowOnNew);
}

BOOL CTemplateDlg::OnInitDialog()
{
    // Set before the base call, because that call runs UpdateData(FALSE), which ticks the check
    // box from this value and attaches the combo boxes used below.
    m_bShowOnNew = ReportIniInt("MxUfo", "ShowModel", 1) != 0;
    CDialog::OnInitDialog();
    m_cbIndustry.ResetContent();
    std::vector<CString> industries;
    CFileFind find;
    // FindNextFile returns FALSE while it delivers the last entry, so the entry is handled before
    // more is tested again.
    for (BOOL more = find.FindFile(mx::JoinPath(TempletFolder().GetString(), "*.*")); more;) {
        more = find.FindNextFile();
        if (find.IsDirectory() && !find.IsDots())
            industries.push_back(find.GetFileName());
    }
    std::sort(industries.begin(), industries.end(), [](const CString& a, const CString& b) { return a.Compare(b) < 0; });
    for (const CString& i : industries)
        m_cbIndustry.AddString(i);
    if (industries.empty())
        GetDlgItem(IDOK)->EnableWindow(FALSE);
    else
        m_cbIndustry.SetCurSel(0);
    // With no industry this lists the templates lying directly in the template folder. It also
    // sets the OK button anew from the files it finds.
    OnIndustryChanged();
    UpdateData(FALSE);
    return TRUE;
}

CString CTemplateDlg::IndustryFolder() const
{
    CString industry;
    if (m_cbIndustry.GetCurSel() >= 0)
        m_cbIndustry.GetLBText(m_cbIndustry.GetCurSel(), industry);
    return industry.IsEmpty() ? TempletFolder() : mx::JoinPath(TempletFolder().GetString(), industry.GetString());
}

void CTemplateDlg::OnIndustryChanged()
{
    m_cbReport.ResetContent();
    std::vector<CString> names;
    CFileFind find;
    for (BOOL more = find.FindFile(mx::JoinPath(IndustryFolder().GetString(), "*")); more;) {
        more = find.FindNextFile();
        const CString name = find.GetFileName();
        // ".VTS" in any letter case; the shown name loses the last four characters.
        if (!find.IsDirectory() && name.GetLength() > 4 && name.Right(4).CompareNoCase(".VTS") == 0)
            names.push_back(name.Left(name.GetLength() - 4) + "\n" + name);
    }
    // Shown name and file name travel as one string, so a single sort keeps them paired: "Tax.vts"
    // is held as "Tax\nTax.vts" and split at index 3.
    std::sort(names.begin(), names.end(), [](const CString& a, const CString& b) { return a.Compare(b) < 0; });
    m_files.clear();
    // A position in the combo box is the index into m_files, so the box itself must not sort.
    for (const CString& n : names) {
        const int nl = n.Find('\n');
        m_cbReport.AddString(n.Left(nl));
        m_files.push_back(n.Mid(nl + 1));
    }
    if (!names.empty())
        m_cbReport.SetCurSel(0);
    GetDlgItem(IDOK)->EnableWindow(!names.empty());
}

void CTemplateDlg::OnOK()
{
    UpdateData(TRUE);
    const int sel = m_cbReport.GetCurSel();
    // With no valid choice the dialog stays open and the setting is not written.
    if (sel < 0 || sel >= static_cast<int>(m_files.size()))
        return;
    m_strPath = mx::JoinPath(IndustryFolder().GetString(), m_files[static_cast<size_t>(sel)].GetString());
    WriteReportIniInt("MxUfo", "ShowModel", m_bShowOnNew ? 1 : 0);
    EndDialog(IDOK);
}

void CTemplateDlg::OnUseBlank()
{
    UpdateData(TRUE);
    WriteReportIniInt("MxUfo", "ShowModel", m_bShowOnNew ? 1 : 0);
    m_bUseBlank = TRUE;
    EndDialog(IDCANCEL);
}

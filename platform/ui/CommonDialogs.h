// Common dialogs: file open and save, colour, font, print and page set-up,
// shown with Qt's dialogs. A test installs an answerer in place of the user
// (mx::ui::test::SetCommonDialogAnswer) that fills in the result and says
// whether the dialog was confirmed.
#pragma once

#include <functional>
#include <vector>

#include "DC.h"
#include "Dialog.h"

#define OFN_READONLY 0x00000001
#define OFN_OVERWRITEPROMPT 0x00000002
#define OFN_HIDEREADONLY 0x00000004
#define OFN_NOCHANGEDIR 0x00000008
#define OFN_ENABLETEMPLATE 0x00000040
#define OFN_ALLOWMULTISELECT 0x00000200
#define OFN_PATHMUSTEXIST 0x00000800
#define OFN_FILEMUSTEXIST 0x00001000
#define OFN_EXPLORER 0x00080000
#define CC_RGBINIT 0x00000001
#define CC_FULLOPEN 0x00000002
#define CF_SCREENFONTS 0x00000001
#define CF_PRINTERFONTS 0x00000002
#define CF_EFFECTS 0x00000100
#define CF_INITTOLOGFONTSTRUCT 0x00000040
#define PD_ALLPAGES 0x00000000
#define PD_SELECTION 0x00000001
#define PD_PAGENUMS 0x00000002
#define PD_NOSELECTION 0x00000004
#define PD_NOPAGENUMS 0x00000008
#define PD_COLLATE 0x00000010
#define PD_PRINTTOFILE 0x00000020
#define PD_PRINTSETUP 0x00000040
#define PD_RETURNDC 0x00000100
#define PD_RETURNDEFAULT 0x00000400
#define PD_USEDEVMODECOPIES 0x00040000
#define PSD_MARGINS 0x00000002
#define PSD_INHUNDREDTHSOFMILLIMETERS 0x00000008

struct OPENFILENAME
{
    DWORD lStructSize;
    HWND hwndOwner;
    LPCSTR lpstrFilter;
    DWORD nFilterIndex;
    LPSTR lpstrFile;
    DWORD nMaxFile;
    LPCSTR lpstrInitialDir;
    LPCSTR lpstrTitle;
    DWORD Flags;
    LPCSTR lpstrDefExt;
    HINSTANCE hInstance;
    LPCSTR lpTemplateName;  // a child template, with OFN_ENABLETEMPLATE
};

struct CHOOSECOLOR
{
    DWORD lStructSize;
    HWND hwndOwner;
    COLORREF rgbResult;
    COLORREF* lpCustColors;
    DWORD Flags;
};

struct CHOOSEFONT
{
    DWORD lStructSize;
    HWND hwndOwner;
    LPLOGFONT lpLogFont;
    INT iPointSize;  // tenths of a point
    DWORD Flags;
    COLORREF rgbColors;
};

struct PRINTDLG
{
    DWORD lStructSize;
    HWND hwndOwner;
    HDC hDC;
    DWORD Flags;
    WORD nFromPage;
    WORD nToPage;
    WORD nMinPage;
    WORD nMaxPage;
    WORD nCopies;
};

struct PAGESETUPDLG
{
    DWORD lStructSize;
    HWND hwndOwner;
    DWORD Flags;
    POINT ptPaperSize;  // thousandths of an inch, or hundredths of a millimetre
    RECT rtMinMargin;
    RECT rtMargin;
};

class MX_API CCommonDialog : public CDialog
{
    DECLARE_DYNAMIC(CCommonDialog)
public:
    explicit CCommonDialog(CWnd* pParentWnd) : CDialog(static_cast<UINT>(0), pParentWnd) {}
};

class MX_API CFileDialog : public CCommonDialog
{
    DECLARE_DYNAMIC(CFileDialog)
public:
    // lpszFilter as the framework writes it: "名称|*.txt;*.csv|所有文件|*.*||".
    explicit CFileDialog(BOOL bOpenFileDialog, LPCSTR lpszDefExt = nullptr, LPCSTR lpszFileName = nullptr,
                         DWORD dwFlags = OFN_HIDEREADONLY | OFN_OVERWRITEPROMPT, LPCSTR lpszFilter = nullptr,
                         CWnd* pParentWnd = nullptr);
    INT_PTR DoModal() override;
    CString GetPathName() const;
    CString GetFileName() const;
    CString GetFileExt() const;
    CString GetFileTitle() const;
    CString GetFolderPath() const;
    BOOL IsOpen() const { return m_bOpenFileDialog; }

    // With OFN_ENABLETEMPLATE and a child template (m_ofn.lpTemplateName, or
    // one given with InitModalIndirect) the dialog is that template with the
    // file chooser placed over its control stc32 (1119), the template grown
    // to the chooser's size (controls right of or below it move with it):
    // this object is then the dialog window and the template's controls are
    // its children. While it runs GetPathName gives the file selected now,
    // and these are called as the operator works in it.
    virtual void OnInitDone() {}
    virtual void OnFileNameChange() {}
    virtual void OnFolderChange() {}
    BOOL OnInitDialog() override;
    void OnOK() override;

    OPENFILENAME m_ofn{};
    std::vector<CString> m_chosen;  // system code page; several with OFN_ALLOWMULTISELECT

protected:
    BOOL m_bOpenFileDialog;
    CString m_strFilter, m_strDefExt, m_strFileName;
    char m_szFile[MAX_PATH * 4] = {};

private:
    INT_PTR RunWithTemplate();
    void NoteSelection(const CString& strPath);
    void* m_pChooser = nullptr;  // the chooser widget while a template dialog runs
    CString m_strCurrent;
    bool m_bRunning = false;
};

// The folder browser: folders of the file system only, under a title,
// starting at m_strFolder (a system path, '\\' or '/' separated); on IDOK
// m_strFolder is the chosen folder without a trailing separator.
class MX_API CFolderDialog : public CCommonDialog
{
    DECLARE_DYNAMIC(CFolderDialog)
public:
    CFolderDialog(LPCSTR lpszTitle, LPCSTR lpszFolder, CWnd* pParentWnd = nullptr);
    INT_PTR DoModal() override;
    CString GetFolderPath() const { return m_strFolder; }

    CString m_strTitle;
    CString m_strFolder;
};

// The file's icon from the desktop's icon theme (its type's icon), nSize
// pixels square; free it with DestroyIcon. Never null: an unknown file gets
// the generic file icon.
MX_API HICON ShellFileIcon(LPCSTR lpszPath, int nSize = 32);
MX_API BOOL DestroyIcon(HICON hIcon);

class MX_API CColorDialog : public CCommonDialog
{
    DECLARE_DYNAMIC(CColorDialog)
public:
    explicit CColorDialog(COLORREF clrInit = 0, DWORD dwFlags = 0, CWnd* pParentWnd = nullptr);
    INT_PTR DoModal() override;
    COLORREF GetColor() const { return m_cc.rgbResult; }
    CHOOSECOLOR m_cc{};
};

class MX_API CFontDialog : public CCommonDialog
{
    DECLARE_DYNAMIC(CFontDialog)
public:
    explicit CFontDialog(LPLOGFONT lplfInitial = nullptr, DWORD dwFlags = CF_EFFECTS | CF_SCREENFONTS,
                         CDC* pdcPrinter = nullptr, CWnd* pParentWnd = nullptr);
    INT_PTR DoModal() override;
    void GetCurrentFont(LPLOGFONT lplf) const { *lplf = m_lf; }
    CString GetFaceName() const { return CString(m_lf.lfFaceName); }
    int GetSize() const { return m_cf.iPointSize; }
    COLORREF GetColor() const { return m_cf.rgbColors; }
    BOOL IsBold() const { return m_lf.lfWeight >= FW_SEMIBOLD; }
    BOOL IsItalic() const { return m_lf.lfItalic != 0; }
    CHOOSEFONT m_cf{};
    LOGFONT m_lf{};
};

class MX_API CPrintDialog : public CCommonDialog
{
    DECLARE_DYNAMIC(CPrintDialog)
public:
    explicit CPrintDialog(BOOL bPrintSetupOnly, DWORD dwFlags = PD_ALLPAGES | PD_USEDEVMODECOPIES | PD_NOPAGENUMS | PD_NOSELECTION,
                          CWnd* pParentWnd = nullptr);
    INT_PTR DoModal() override;
    // The default printer without asking (PD_RETURNDEFAULT).
    BOOL GetDefaults();
    HDC CreatePrinterDC();
    HDC GetPrinterDC() const { return m_pd.hDC; }
    DEVMODE* GetDevMode() { return &m_devMode; }
    CString GetDeviceName() const { return CString(m_devMode.dmDeviceName); }
    int GetCopies() const { return m_pd.nCopies; }
    BOOL PrintAll() const { return (m_pd.Flags & (PD_PAGENUMS | PD_SELECTION)) == 0; }
    BOOL PrintRange() const { return (m_pd.Flags & PD_PAGENUMS) != 0; }
    int GetFromPage() const { return m_pd.nFromPage; }
    int GetToPage() const { return m_pd.nToPage; }
    // The file "Print to File" wrote its name into (PD_PRINTTOFILE set);
    // empty when the job goes to the printer, or to the virtual PDF
    // printer's own next file. The DC CreatePrinterDC makes writes there.
    const CString& GetOutputFile() const { return m_strOutputFile; }
    PRINTDLG m_pd{};
    DEVMODE m_devMode{};

private:
    CString m_strOutputFile;
};

class MX_API CPageSetupDialog : public CCommonDialog
{
    DECLARE_DYNAMIC(CPageSetupDialog)
public:
    explicit CPageSetupDialog(DWORD dwFlags = PSD_MARGINS | PSD_INHUNDREDTHSOFMILLIMETERS, CWnd* pParentWnd = nullptr);
    INT_PTR DoModal() override;
    CSize GetPaperSize() const { return CSize(m_psd.ptPaperSize.x, m_psd.ptPaperSize.y); }
    void GetMargins(LPRECT lpRectMargins, LPRECT lpRectMinMargins) const;
    DEVMODE* GetDevMode() { return &m_devMode; }
    PAGESETUPDLG m_psd{};
    DEVMODE m_devMode{};
};

namespace mx::ui::test {
// Answers every common dialog while set: it may change the dialog's fields
// (m_chosen, m_cc, m_lf, m_pd, m_devMode, m_psd) and returns IDOK or IDCANCEL.
MX_API void SetCommonDialogAnswer(std::function<INT_PTR(CCommonDialog* pDlg)> answer);
// Drive a running file dialog with a child template (hDlg its window), as
// the operator would: select a file in its chooser (the file-name change
// notification follows), and press its open or save button.
MX_API void FileDialogSelect(HWND hDlg, const char* lpszPath);
MX_API void FileDialogAccept(HWND hDlg);
}  // namespace mx::ui::test

// The framework's document/view frame: CDocument (title, path, modified
// flag, new/open/save/save-as with the save-changes prompt, its views),
// CView (its document, drawing, printing through CPrintInfo and the print
// preview window), the document templates that make a document with its
// frame and view, the command line (CCommandLineInfo) and the recent-file
// list kept in the program's profile.
#pragma once

#include <memory>
#include <vector>

#include "CString.h"
#include "CommonDialogs.h"
#include "DC.h"
#include "FrameWnd.h"

class CView;
class CDocTemplate;

class MX_API CDocument : public CCmdTarget
{
    DECLARE_DYNCREATE(CDocument)
public:
    CDocument() = default;
    ~CDocument() override;

    const CString& GetTitle() const { return m_strTitle; }
    // Sets the title and shows it in the frames of the views.
    virtual void SetTitle(LPCSTR lpszTitle);
    const CString& GetPathName() const { return m_strPathName; }
    // The path and, as title, its file name; bAddToMRU adds it to the
    // application's recent-file list.
    virtual void SetPathName(LPCSTR lpszPathName, BOOL bAddToMRU = TRUE);
    CDocTemplate* GetDocTemplate() const { return m_pDocTemplate; }

    virtual BOOL IsModified() { return m_bModified; }
    virtual void SetModifiedFlag(BOOL bModified = TRUE) { m_bModified = bModified; }

    // Views.
    void AddView(CView* pView);
    void RemoveView(CView* pView);
    int GetViewCount() const { return static_cast<int>(m_views.size()); }
    CView* GetView(int nIndex) const;
    void UpdateAllViews(CView* pSender, LPARAM lHint = 0, CObject* pHint = nullptr);
    virtual void UpdateFrameCounts();

    // Life. OnNewDocument and OnOpenDocument start the contents (the base
    // opens the file for reading and reports "打开文档失败。" when it
    // cannot); OnSaveDocument writes it: the base writes nothing and
    // answers TRUE, a document with contents overrides it.
    virtual BOOL OnNewDocument();
    virtual BOOL OnOpenDocument(LPCSTR lpszPathName);
    virtual BOOL OnSaveDocument(LPCSTR lpszPathName);
    // Closes every frame of the document, then deletes it when m_bAutoDelete.
    virtual void OnCloseDocument();
    virtual void DeleteContents() {}
    // The save-changes question for a modified document: yes saves (a
    // failed save answers FALSE), no answers TRUE, cancel FALSE.
    virtual BOOL SaveModified();
    virtual BOOL CanCloseFrame(CFrameWnd* pFrame);
    // Saves under a path; an empty one (or save-as) asks for it with the
    // template's filter and extension. FALSE when cancelled or failed.
    virtual BOOL DoSave(LPCSTR lpszPathName, BOOL bReplace = TRUE);
    virtual BOOL DoFileSave();

    void OnFileClose();
    void OnFileSave();
    void OnFileSaveAs();
    BOOL OnCmdMsg(UINT nID, int nCode, void* pExtra, void* pHandlerInfo) override;

    BOOL m_bAutoDelete = TRUE;

protected:
    friend class CDocTemplate;
    CString m_strTitle;
    CString m_strPathName;
    CDocTemplate* m_pDocTemplate = nullptr;
    std::vector<CView*> m_views;
    BOOL m_bModified = FALSE;
    BOOL m_bClosing = FALSE;
    DECLARE_MESSAGE_MAP()
};

// What one print or preview run carries: pages, the current one, the
// printer's DC and whether the run is a preview.
class MX_API CPrintInfo
{
public:
    CPrintInfo();
    void SetMinPage(UINT nMinPage) { m_nMinPage = nMinPage; }
    void SetMaxPage(UINT nMaxPage) { m_nMaxPage = nMaxPage; }
    UINT GetMinPage() const { return m_nMinPage; }
    UINT GetMaxPage() const { return m_nMaxPage; }
    UINT GetFromPage() const { return m_nFromPage; }
    UINT GetToPage() const { return m_nToPage; }

    std::unique_ptr<CPrintDialog> m_pPD;
    BOOL m_bPreview = FALSE;
    BOOL m_bDirect = FALSE;
    BOOL m_bContinuePrinting = TRUE;
    UINT m_nCurPage = 1;
    UINT m_nNumPreviewPages = 1;
    CRect m_rectDraw;
    CString m_strPageDesc;
    LPVOID m_lpUserData = nullptr;
    // The preview window of a preview run (null when printing).
    class CPrintPreviewWnd* m_pPreview = nullptr;

private:
    friend class CView;
    UINT m_nMinPage = 1, m_nMaxPage = 0xFFFF, m_nFromPage = 1, m_nToPage = 0xFFFF;
};

class MX_API CView : public CWnd
{
    DECLARE_DYNAMIC(CView)
public:
    CDocument* GetDocument() const { return m_pDocument; }
    CFrameWnd* GetParentFrame() const { return AfxGetParentFrame(this); }

    virtual void OnInitialUpdate();
    virtual void OnUpdate(CView* pSender, LPARAM lHint, CObject* pHint);
    virtual void OnDraw(CDC* pDC);
    virtual void OnActivateView(BOOL bActivate, CView* pActivateView, CView* pDeactiveView);

    // Printing: OnPreparePrinting answers whether to go on (the base runs
    // DoPreparePrinting); OnPrint draws page pInfo->m_nCurPage (the base
    // calls OnDraw).
    virtual BOOL OnPreparePrinting(CPrintInfo* pInfo);
    virtual void OnBeginPrinting(CDC* pDC, CPrintInfo* pInfo);
    virtual void OnEndPrinting(CDC* pDC, CPrintInfo* pInfo);
    virtual void OnPrepareDC(CDC* pDC, CPrintInfo* pInfo = nullptr);
    virtual void OnPrint(CDC* pDC, CPrintInfo* pInfo);
    // The print dialog (the printer's defaults for a preview or direct
    // print) and the printer's DC in pInfo->m_pPD; FALSE when cancelled.
    BOOL DoPreparePrinting(CPrintInfo* pInfo);

    void OnFilePrint();
    void OnFilePrintDirect();
    void OnFilePrintPreview();
    // The preview window the last preview command opened (until it closes).
    class CPrintPreviewWnd* GetPrintPreview() const { return m_pPreview; }

    BOOL OnCmdMsg(UINT nID, int nCode, void* pExtra, void* pHandlerInfo) override;
    BOOL PreCreateWindow(CREATESTRUCT& cs) override;
    void PostNcDestroy() override;
    ~CView() override;

    int OnCreate(LPCREATESTRUCT lpcs);
    void OnPaint();
    void OnDestroy();
    void OnSetFocus(CWnd* pOldWnd);
    void OnMouseActivateChild();
    LRESULT OnInitialUpdateMsg(WPARAM, LPARAM);

protected:
    friend class CDocument;
    friend class CPrintPreviewWnd;
    void PrintRun(BOOL bDirect);
    CDocument* m_pDocument = nullptr;
    class CPrintPreviewWnd* m_pPreview = nullptr;
    DECLARE_MESSAGE_MAP()
};

// The print preview: a top-level window that draws one page of the view at
// a time (the view's OnPrint on a DC that draws as the printer would),
// with 打印, 下一页, 上一页 and 关闭; the page count is what the view set as
// its maximum page while drawing.
class MX_API CPrintPreviewWnd : public CWnd
{
public:
    explicit CPrintPreviewWnd(CView* pView);
    ~CPrintPreviewWnd() override;
    BOOL Open();
    UINT GetCurrentPage() const { return m_info.m_nCurPage; }
    UINT GetPageCount() const;
    void GotoPage(UINT nPage);
    void NextPage() { GotoPage(m_info.m_nCurPage + 1); }
    void PrevPage() { GotoPage(m_info.m_nCurPage > 1 ? m_info.m_nCurPage - 1 : 1); }
    // Draws the current page as the printer would and writes it as PNG.
    BOOL SavePage(LPCSTR lpszPath);
    void OnPaint();
    void OnSize(UINT nType, int cx, int cy);
    BOOL OnCommand(WPARAM wParam, LPARAM lParam) override;
    void PostNcDestroy() override;

private:
    BOOL RenderPage(CDC& dc);
    void UpdateButtons();
    CView* m_pView;
    CPrintInfo m_info;
    HDC m_hPrinterDC = nullptr;
    CButton m_btnPrint, m_btnNext, m_btnPrev, m_btnClose;
    CStatic m_page;
    DECLARE_MESSAGE_MAP()
};

// The document string's fields (resource nIDResource of a template):
// window title, document name, new-file name, filter name, extension,
// registered file type and its name, separated by line breaks.
class MX_API CDocTemplate : public CCmdTarget
{
    DECLARE_DYNAMIC(CDocTemplate)
public:
    enum DocStringIndex { windowTitle,
                          docName,
                          fileNewName,
                          filterName,
                          filterExt,
                          regFileTypeId,
                          regFileTypeName };
    CDocTemplate(UINT nIDResource, CRuntimeClass* pDocClass, CRuntimeClass* pFrameClass, CRuntimeClass* pViewClass);
    ~CDocTemplate() override;
    virtual BOOL GetDocString(CString& rString, DocStringIndex index) const;
    UINT GetResourceID() const { return m_nIDResource; }

    // A document with its frame and view: a new one (no path: numbered
    // title, OnNewDocument) or a file (OnOpenDocument). Null on failure,
    // with the frame gone.
    virtual CDocument* OpenDocumentFile(LPCSTR lpszPathName, BOOL bMakeVisible = TRUE);
    virtual CDocument* CreateNewDocument();
    virtual CFrameWnd* CreateNewFrame(CDocument* pDoc, CFrameWnd* pOther);
    virtual void InitialUpdateFrame(CFrameWnd* pFrame, CDocument* pDoc, BOOL bMakeVisible = TRUE);
    // "Report1", "Report2", … from the document name.
    virtual void SetDefaultTitle(CDocument* pDocument);
    void AddDocument(CDocument* pDoc);
    void RemoveDocument(CDocument* pDoc);
    int GetDocumentCount() const { return static_cast<int>(m_docs.size()); }
    CDocument* GetDocument(int nIndex) const;
    BOOL SaveAllModified();
    void CloseAllDocuments(BOOL bEndSession);
    // The file dialog filter "name|*.ext|" of this template.
    CString GetFilter() const;

protected:
    UINT m_nIDResource;
    CRuntimeClass* m_pDocClass;
    CRuntimeClass* m_pFrameClass;
    CRuntimeClass* m_pViewClass;
    CString m_strDocStrings;
    std::vector<CDocument*> m_docs;
    UINT m_nUntitledCount = 0;
};

class MX_API CMultiDocTemplate : public CDocTemplate
{
    DECLARE_DYNAMIC(CMultiDocTemplate)
public:
    using CDocTemplate::CDocTemplate;
};

class MX_API CSingleDocTemplate : public CDocTemplate
{
    DECLARE_DYNAMIC(CSingleDocTemplate)
public:
    using CDocTemplate::CDocTemplate;
};

// The parsed command line: a file name, the shell command and the splash.
class MX_API CCommandLineInfo : public CObject
{
public:
    enum { FileNew,
           FileOpen,
           FilePrint,
           FilePrintTo,
           FileDDE,
           AppRegister,
           AppUnregister,
           FileNothing = -1 } m_nShellCommand = FileNew;
    ~CCommandLineInfo() override = default;
    // One parameter: bFlag when it began with "-" or "/" (the sign taken
    // off), bLast for the last one. The base takes "nologo", "p", "pt",
    // "Register", "Unregister" as flags and the first other word as file.
    virtual void ParseParam(const char* pszParam, BOOL bFlag, BOOL bLast);

    BOOL m_bShowSplash = TRUE;
    BOOL m_bRunEmbedded = FALSE;
    BOOL m_bRunAutomated = FALSE;
    CString m_strFileName;
    CString m_strPrinterName;

protected:
    void ParseParamFlag(const char* pszParam);
    void ParseParamNotFlag(const char* pszParam);
    void ParseLast(BOOL bLast);
};

// The recent files in a section of the profile ("File1"…), newest first.
class MX_API CRecentFileList
{
public:
    CRecentFileList(UINT nStart, LPCSTR lpszSection, LPCSTR lpszEntryFormat, int nSize);
    int GetSize() const { return m_nSize; }
    int GetCount() const;
    const CString& operator[](int nIndex) const { return m_names[static_cast<size_t>(nIndex)]; }
    // To the front; a path already listed (letter case aside) moves there.
    void Add(LPCSTR lpszPathName);
    void Remove(int nIndex);
    void ReadList();
    void WriteList();
    // The menu text of an entry: "&1 name" (the file name, or the path when
    // two entries share their name).
    CString GetMenuText(int nIndex) const;
    // Replaces the item of ID_FILE_MRU_FILE1 in the update's menu by the
    // entries (a greyed "最近文件" when there is none).
    void UpdateMenu(CCmdUI* pCmdUI);

private:
    UINT m_nStart;
    CString m_strSection, m_strEntryFormat;
    int m_nSize;
    std::vector<CString> m_names;
};

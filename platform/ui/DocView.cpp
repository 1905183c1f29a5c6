// Documents, views, templates, printing and preview, the command line and
// the recent-file list, and the application's document commands.
#include "DocView.h"

#include <algorithm>
#include <cstdio>

#include "Menu.h"
#include "MxCodePage.h"
#include "MxFile.h"
#include "MxMessageBox.h"
#include "MxPath.h"
#include "MxRegistry.h"
#include "MxProfile.h"
#include "MxResource.h"
#include "UiPrint.h"
#include "WinApp.h"

namespace {

// Turns a null path into an empty one before mx::FileNameOf sees it. Document titles, the save
// question and the recent-file menu all take their short name from here, so they show a file in
// the same way.
CString FileTitleOf(LPCSTR path) { return mx::FileNameOf(path ? path : ""); }

// Owner for the file dialogs and the preview window: the application's m_pMainWnd when there is
// one, otherwise whatever AfxGetMainWnd answers.
CWnd* MainWindow()
{
    CWinApp* app = AfxGetApp();
    return app && app->m_pMainWnd ? app->m_pMainWnd : AfxGetMainWnd();
}

}  // namespace

// ---- CDocument ----

IMPLEMENT_DYNCREATE(CDocument, CCmdTarget)

BEGIN_MESSAGE_MAP(CDocument, CCmdTarget)
ON_COMMAND(ID_FILE_CLOSE, OnFileClose)
ON_COMMAND(ID_FILE_SAVE, OnFileSave)
ON_COMMAND(ID_FILE_SAVE_AS, OnFileSaveAs)
END_MESSAGE_MAP()

CDocument::~CDocument()
{
    // Both sides hold plain pointers to this document, so both are cut here. The template drops it
    // from its list, and each view still alive gets a null m_pDocument; otherwise ~CView would
    // later call RemoveView on a dead document.
    if (m_pDocTemplate)
        m_pDocTemplate->RemoveDocument(this);
    for (CView* v : m_views)
        v->m_pDocument = nullptr;
}

// Also refreshes the title of each frame that shows the document, through UpdateFrameCounts. Null
// counts as an empty title.
void CDocument::SetTitle(LPCSTR lpszTitle)
{
    m_strTitle = lpszTitle ? lpszTitle : "";
    UpdateFrameCounts();
}

// The title is replaced by the file's name, so a title set earlier is lost. An empty path never
// enters the recent-file list.
void CDocument::SetPathName(LPCSTR lpszPathName, BOOL bAddToMRU)
{
    m_strPathName = lpszPathName ? lpszPathName : "";
    SetTitle(FileTitleOf(m_strPathName));
    if (bAddToMRU && !m_strPathName.IsEmpty())
        if (CWinApp* app = AfxGetApp())
            app->AddToRecentFileList(m_strPathName);
}

// Sets both directions of the link. A null view or one already listed is ignored, so a view is
// listed once at most.
void CDocument::AddView(CView* pView)
{
    if (!pView || std::find(m_views.begin(), m_views.end(), pView) != m_views.end())
        return;
    m_views.push_back(pView);
    pView->m_pDocument = this;
}

// May end in "delete this": when the last view leaves, m_bAutoDelete is set and no close is
// running, OnCloseDocument destroys the document. A caller must not touch the document afterwards
// unless it knows that another view remains or that the flag is off.
void CDocument::RemoveView(CView* pView)
{
    auto it = std::find(m_views.begin(), m_views.end(), pView);
    if (it == m_views.end())
        return;
    m_views.erase(it);
    pView->m_pDocument = nullptr;
    // The last view gone (its frame destroyed some other way): the document
    // goes with it.
    if (m_views.empty() && m_bAutoDelete && !m_bClosing)
        OnCloseDocument();
}

CView* CDocument::GetView(int nIndex) const
{
    return nIndex >= 0 && nIndex < GetViewCount() ? m_views[static_cast<size_t>(nIndex)] : nullptr;
}

void CDocument::UpdateAllViews(CView* pSender, LPARAM lHint, CObject* pHint)
{
    // Walks a copy, because OnUpdate is overridable and a change to m_views inside it would
    // invalidate the iterators. The sender is skipped, as it has already shown its own change; a
    // null sender updates every view.
    for (CView* v : std::vector<CView*>(m_views))
        if (v != pSender)
            v->OnUpdate(pSender, lHint, pHint);
}

void CDocument::UpdateFrameCounts()
{
    for (CView* v : m_views)
        if (CFrameWnd* f = v->GetParentFrame())
            f->OnUpdateFrameTitle(TRUE);
}

// Empties the path but leaves the title alone, so the default title that OpenDocumentFile sets
// just before this call survives.
BOOL CDocument::OnNewDocument()
{
    DeleteContents();
    m_strPathName.Empty();
    SetModifiedFlag(FALSE);
    return TRUE;
}

BOOL CDocument::OnOpenDocument(LPCSTR lpszPathName)
{
    // The file is read before DeleteContents, so a file that cannot be read leaves the present
    // contents and path untouched. The base drops the bytes; turning them into contents is up to a
    // derived class.
    std::string bytes;
    if (!mx::ReadFile(lpszPathName, bytes)) {
        CString text;
        text.Format("打开文档失败。\n%s", lpszPathName ? lpszPathName : "");
        AfxMessageBox(text, MB_OK | MB_ICONEXCLAMATION);
        return FALSE;
    }
    DeleteContents();
    SetModifiedFlag(FALSE);
    return TRUE;
}

// The base writes no file and only clears the modified flag. A derived class that stores something
// must write it in its override and answer FALSE on failure, which makes DoSave keep the old path
// and SaveModified stop the close.
BOOL CDocument::OnSaveDocument(LPCSTR)
{
    SetModifiedFlag(FALSE);
    return TRUE;
}

void CDocument::OnCloseDocument()
{
    if (m_bClosing)
        return;
    // Destroying a frame destroys its views, and each of them comes back through RemoveView. The
    // flag keeps the last one from starting a second close, and so a second delete, inside this
    // one.
    m_bClosing = TRUE;
    // Each frame goes (its views with it, each leaving the list).
    std::vector<CFrameWnd*> frames;
    // The frames are collected first, each once even if it holds several views, because
    // DestroyWindow below shrinks m_views while it runs.
    for (CView* v : m_views)
        if (CFrameWnd* f = v->GetParentFrame())
            if (std::find(frames.begin(), frames.end(), f) == frames.end())
                frames.push_back(f);
    for (CFrameWnd* f : frames)
        f->DestroyWindow();
    DeleteContents();
    m_bClosing = FALSE;
    // With m_bAutoDelete set the object is gone when this method returns. Otherwise it stays,
    // emptied and without the frames it had, and m_bClosing is already reset so that it can be
    // closed again.
    if (m_bAutoDelete)
        delete this;
}

// TRUE means that the caller may go on: nothing was modified, the user answered no, or the save
// succeeded. Cancel answers FALSE, and so does yes followed by a cancelled file dialog or a failed
// write.
BOOL CDocument::SaveModified()
{
    if (!IsModified())
        return TRUE;
    CString name = m_strPathName.IsEmpty() ? m_strTitle : FileTitleOf(m_strPathName);
    CString text;
    text.Format("是否保存对 %s 的更改？", name.GetString());
    switch (AfxMessageBox(text, MB_YESNOCANCEL | MB_ICONEXCLAMATION)) {
    case IDCANCEL: return FALSE;
    case IDYES: return DoFileSave();
    default: return TRUE;
    }
}

// Only the last frame showing the document has to ask. As long as some view sits in another frame
// the document outlives this one, so the frame may close without a question.
BOOL CDocument::CanCloseFrame(CFrameWnd* pFrame)
{
    for (CView* v : m_views)
        if (v->GetParentFrame() != pFrame)
            return TRUE;
    return SaveModified();
}

// An empty path asks the user for one; a given path is written without a question. With bReplace
// FALSE the file is written but the document keeps its old path and title, as for saving a copy.
BOOL CDocument::DoSave(LPCSTR lpszPathName, BOOL bReplace)
{
    CString path = lpszPathName ? lpszPathName : "";
    if (path.IsEmpty()) {
        CString ext, filter, name = m_strTitle;
        if (m_pDocTemplate) {
            m_pDocTemplate->GetDocString(ext, CDocTemplate::filterExt);
            filter = m_pDocTemplate->GetFilter();
        }
        // The proposed name: the title without characters a file name cannot hold.
        name.Remove('*');
        name.Remove('\\');
        name.Remove('/');
        name.Remove(':');
        // Adds the template's extension unless the name ends with it in any letter case. With
        // ".txt", the title "a:b" has become "ab" and is proposed as "ab.txt", while "Notes.TXT"
        // stays as it is.
        if (!ext.IsEmpty() && name.Right(ext.GetLength()).CompareNoCase(ext) != 0)
            name += ext;
        filter += "所有文件 (*.*)|*.*||";
        // The template holds its extension with the leading dot, and the dialog takes the default
        // extension without it, so Mid(1) turns ".txt" into "txt".
        CFileDialog dlg(FALSE, ext.IsEmpty() ? nullptr : ext.Mid(1).GetString(), name,
                        OFN_HIDEREADONLY | OFN_OVERWRITEPROMPT, filter, MainWindow());
        if (dlg.DoModal() != IDOK)
            return FALSE;
        path = dlg.GetPathName();
    }
    if (!OnSaveDocument(path))
        return FALSE;
    if (bReplace)
        SetPathName(path);
    return TRUE;
}

BOOL CDocument::DoFileSave()
{
    // A file that cannot be written any more asks for another name.
    const DWORD attr = m_strPathName.IsEmpty() ? INVALID_FILE_ATTRIBUTES : ::GetFileAttributes(m_strPathName);
    // INVALID_FILE_ATTRIBUTES has all bits set, the read-only bit included, so it must be ruled
    // out before the mask. A file that has vanished since it was opened is thus written again
    // under its own name, without a dialog.
    if (m_strPathName.IsEmpty() || (attr != INVALID_FILE_ATTRIBUTES && (attr & FILE_ATTRIBUTE_READONLY)))
        return DoSave(nullptr);
    return DoSave(m_strPathName);
}

void CDocument::OnFileClose()
{
    if (!SaveModified())
        return;
    OnCloseDocument();
}

void CDocument::OnFileSave() { DoFileSave(); }
void CDocument::OnFileSaveAs() { DoSave(nullptr); }

// Commands go on from the document to its template. CView::OnCmdMsg passes on to the document in
// the same way, so a command that a view does not handle is tried on view, document and template
// in that order.
BOOL CDocument::OnCmdMsg(UINT nID, int nCode, void* pExtra, void* pHandlerInfo)
{
    if (CCmdTarget::OnCmdMsg(nID, nCode, pExtra, pHandlerInfo))
        return TRUE;
    return m_pDocTemplate && m_pDocTemplate->OnCmdMsg(nID, nCode, pExtra, pHandlerInfo);
}

// ---- CPrintInfo ----

CPrintInfo::CPrintInfo() = default;

// ---- CView ----

IMPLEMENT_DYNAMIC(CView, CWnd)

BEGIN_MESSAGE_MAP(CView, CWnd)
ON_WM_CREATE()
ON_WM_PAINT()
ON_WM_DESTROY()
ON_WM_SETFOCUS()
ON_MESSAGE(WM_INITIALUPDATE, OnInitialUpdateMsg)
ON_COMMAND(ID_FILE_PRINT, OnFilePrint)
ON_COMMAND(ID_FILE_PRINT_DIRECT, OnFilePrintDirect)
ON_COMMAND(ID_FILE_PRINT_PREVIEW, OnFilePrintPreview)
END_MESSAGE_MAP()

CView::~CView()
{
    // The preview's destructor clears m_pPreview in this view, so it has to run while the view
    // still exists. Leaving the document comes second and may delete that document.
    delete m_pPreview;
    if (m_pDocument)
        m_pDocument->RemoveView(this);
}

BOOL CView::PreCreateWindow(CREATESTRUCT& cs)
{
    cs.style |= WS_CLIPCHILDREN;
    return CWnd::PreCreateWindow(cs);
}

int CView::OnCreate(LPCREATESTRUCT lpcs)
{
    if (Default() == -1)
        return -1;
    // lpCreateParams is taken as a CCreateContext without a check. Whoever creates a view must
    // pass such a context or null; with null, or without a current document, the view starts
    // unattached. This is where the document made in CDocTemplate::OpenDocumentFile gets its view.
    if (auto* ctx = static_cast<CCreateContext*>(lpcs->lpCreateParams))
        if (ctx->m_pCurrentDoc)
            ctx->m_pCurrentDoc->AddView(this);
    return 0;
}

LRESULT CView::OnInitialUpdateMsg(WPARAM, LPARAM)
{
    OnInitialUpdate();
    return 0;
}

void CView::OnInitialUpdate() { OnUpdate(nullptr, 0, nullptr); }
void CView::OnUpdate(CView*, LPARAM, CObject*) { Invalidate(); }
void CView::OnDraw(CDC*) {}
void CView::OnActivateView(BOOL bActivate, CView* pActivateView, CView*)
{
    if (bActivate && pActivateView == this)
        SetFocus();
}

void CView::OnPaint()
{
    PAINTSTRUCT ps;
    CDC* dc = BeginPaint(&ps);
    if (dc) {
        OnPrepareDC(dc, nullptr);
        OnDraw(dc);
    }
    EndPaint(&ps);
}

void CView::OnDestroy()
{
    // The frame must forget this view now, since PostNcDestroy deletes it soon after. An open
    // preview goes too, because it calls back into the view to draw its pages.
    if (CFrameWnd* f = GetParentFrame())
        if (f->GetActiveView() == this)
            f->SetActiveView(nullptr, FALSE);
    if (m_pPreview && m_pPreview->m_hWnd)
        m_pPreview->DestroyWindow();
    Default();
}

void CView::OnSetFocus(CWnd*) {}

// The view owns itself: it must be created with new, and no pointer to it is valid once its window
// has been destroyed.
void CView::PostNcDestroy() { delete this; }

BOOL CView::OnCmdMsg(UINT nID, int nCode, void* pExtra, void* pHandlerInfo)
{
    if (CCmdTarget::OnCmdMsg(nID, nCode, pExtra, pHandlerInfo))
        return TRUE;
    return m_pDocument && m_pDocument->OnCmdMsg(nID, nCode, pExtra, pHandlerInfo);
}

BOOL CView::OnPreparePrinting(CPrintInfo* pInfo) { return DoPreparePrinting(pInfo); }
void CView::OnBeginPrinting(CDC*, CPrintInfo*) {}
void CView::OnEndPrinting(CDC*, CPrintInfo*) {}

// pInfo is null when painting on the screen. While printing with the maximum page still at 0xFFFF,
// page 1 sets m_bContinuePrinting and page 2 clears it, which ends the loop in PrintRun before a
// second sheet is started. An override that knows its page count sets the maximum page, and this
// rule no longer applies.
void CView::OnPrepareDC(CDC*, CPrintInfo* pInfo)
{
    // Without a known page count one page is printed.
    if (pInfo && pInfo->GetMaxPage() == 0xFFFF)
        pInfo->m_bContinuePrinting = pInfo->m_nCurPage == 1;
}

void CView::OnPrint(CDC* pDC, CPrintInfo*) { OnDraw(pDC); }

// Preview and direct printing take the default printer without a dialog; otherwise the user
// chooses, and cancelling answers FALSE. On TRUE, m_pPD holds a printer DC, which the caller must
// take over. A CPrintDialog that an override has already put into m_pPD is used as it is.
BOOL CView::DoPreparePrinting(CPrintInfo* pInfo)
{
    if (!pInfo->m_pPD)
        pInfo->m_pPD = std::make_unique<CPrintDialog>(FALSE);
    CPrintDialog& pd = *pInfo->m_pPD;
    pd.m_pd.nMinPage = static_cast<WORD>(pInfo->GetMinPage());
    pd.m_pd.nMaxPage = static_cast<WORD>(pInfo->GetMaxPage());
    if (pInfo->m_bPreview || pInfo->m_bDirect) {
        if (!pd.GetDefaults())
            return FALSE;
    } else if (pd.DoModal() != IDOK)
        return FALSE;
    if (!pd.GetPrinterDC() && !pd.CreatePrinterDC())
        return FALSE;
    // The page numbers are copied only if the user chose a range; otherwise those in pInfo stand.
    if (pd.PrintRange()) {
        pInfo->m_nFromPage = static_cast<UINT>(pd.GetFromPage());
        pInfo->m_nToPage = static_cast<UINT>(pd.GetToPage());
    }
    return TRUE;
}

// Order of calls for a view: OnPreparePrinting, OnBeginPrinting, then OnPrepareDC and OnPrint for
// each page, and last OnEndPrinting. If StartDoc fails, neither OnBeginPrinting nor OnEndPrinting
// is called, so an override may pair its resources between those two.
void CView::PrintRun(BOOL bDirect)
{
    CPrintInfo info;
    info.m_bDirect = bDirect;
    if (!OnPreparePrinting(&info) || !info.m_pPD || !info.m_pPD->GetPrinterDC())
        return;
    CDC dc;
    // The DC changes hands: dc owns it from here, and the dialog's copy of the handle is cleared
    // so that it is not released twice. Both ways out below call DeleteDC.
    dc.Attach(info.m_pPD->GetPrinterDC());
    info.m_pPD->m_pd.hDC = nullptr;
    const CString title = m_pDocument ? m_pDocument->GetTitle() : CString();
    if (dc.StartDoc(title) <= 0) {
        AfxMessageBox("打印失败。", MB_OK | MB_ICONEXCLAMATION);
        dc.DeleteDC();
        return;
    }
    OnBeginPrinting(&dc, &info);
    // Read after OnBeginPrinting, so a view can still set its page count there. The pages printed
    // are those both asked for and available: a request for 2 to 9 on a view with pages 1 to 3
    // prints 2 and 3. A maximum set later, in OnPrepareDC or OnPrint, does not move this limit.
    const UINT from = std::max(info.GetFromPage(), info.GetMinPage());
    const UINT to = std::min(info.GetToPage(), info.GetMaxPage());
    for (info.m_nCurPage = from; info.m_nCurPage <= to; ++info.m_nCurPage) {
        OnPrepareDC(&dc, &info);
        if (!info.m_bContinuePrinting)
            break;
        dc.StartPage();
        info.m_rectDraw = CRect(0, 0, dc.GetDeviceCaps(HORZRES), dc.GetDeviceCaps(VERTRES));
        OnPrint(&dc, &info);
        dc.EndPage();
    }
    OnEndPrinting(&dc, &info);
    dc.EndDoc();
    dc.DeleteDC();
}

void CView::OnFilePrint() { PrintRun(FALSE); }
void CView::OnFilePrintDirect() { PrintRun(TRUE); }

void CView::OnFilePrintPreview()
{
    // An earlier preview is destroyed first. It deletes itself in PostNcDestroy, and its
    // destructor resets m_pPreview, so the pointer can then be set to the new window.
    if (m_pPreview && m_pPreview->m_hWnd)
        m_pPreview->DestroyWindow();
    auto* p = new CPrintPreviewWnd(this);
    m_pPreview = p;
    if (!p->Open()) {
        m_pPreview = nullptr;
        // A preview that has a window is deleted by its own PostNcDestroy, so deleting it here as
        // well would free it twice. Without a window nothing else would free it.
        if (p->m_hWnd)
            p->DestroyWindow();
        else
            delete p;
    }
}

// ---- CPrintPreviewWnd ----

namespace {
// Child ids of the preview bar. OnCommand dispatches on the four buttons; the page text only needs
// an id to be created.
enum : UINT {
    IDC_PREVIEW_PRINT = 0xE901,
    IDC_PREVIEW_NEXT,
    IDC_PREVIEW_PREV,
    IDC_PREVIEW_CLOSE,
    IDC_PREVIEW_PAGE,
};
// Height in pixels of the strip above the sheet. The buttons made in Open end at 28, so a taller
// button needs a larger value here; OnPaint takes this much off the room for the page.
const int kPreviewBar = 32;
}  // namespace

BEGIN_MESSAGE_MAP(CPrintPreviewWnd, CWnd)
ON_WM_PAINT()
ON_WM_SIZE()
END_MESSAGE_MAP()

CPrintPreviewWnd::CPrintPreviewWnd(CView* pView) : m_pView(pView) {}

CPrintPreviewWnd::~CPrintPreviewWnd()
{
    // m_hPrinterDC was taken over from the print dialog in Open and is released here. The view's
    // pointer is cleared only if it still points to this window, so a newer preview is not
    // disturbed.
    if (m_hPrinterDC)
        ::DeleteDC(m_hPrinterDC);
    if (m_pView && m_pView->m_pPreview == this)
        m_pView->m_pPreview = nullptr;
}

// Runs the view's printing preparation in preview mode, keeps the printer DC, then creates the
// window and its buttons. FALSE can come before or after a window exists, so OnFilePrintPreview
// looks at m_hWnd to clean up.
BOOL CPrintPreviewWnd::Open()
{
    m_info.m_bPreview = TRUE;
    m_info.m_pPreview = this;
    if (!m_pView->OnPreparePrinting(&m_info) || !m_info.m_pPD || !m_info.m_pPD->GetPrinterDC())
        return FALSE;
    m_hPrinterDC = m_info.m_pPD->GetPrinterDC();
    m_info.m_pPD->m_pd.hDC = nullptr;
    CWnd* owner = MainWindow();
    if (!CreateEx(0, nullptr, "打印预览", WS_OVERLAPPEDWINDOW, CRect(0, 0, 800, 900), owner, 0))
        return FALSE;
    m_btnPrint.Create("打印(&P)", WS_CHILD | WS_VISIBLE | BS_PUSHBUTTON, CRect(4, 4, 84, 28), this, IDC_PREVIEW_PRINT);
    m_btnNext.Create("下一页(&N)", WS_CHILD | WS_VISIBLE | BS_PUSHBUTTON, CRect(88, 4, 168, 28), this, IDC_PREVIEW_NEXT);
    m_btnPrev.Create("上一页(&V)", WS_CHILD | WS_VISIBLE | BS_PUSHBUTTON, CRect(172, 4, 252, 28), this, IDC_PREVIEW_PREV);
    m_btnClose.Create("关闭(&C)", WS_CHILD | WS_VISIBLE | BS_PUSHBUTTON, CRect(256, 4, 336, 28), this, IDC_PREVIEW_CLOSE);
    m_page.Create("", WS_CHILD | WS_VISIBLE, CRect(344, 8, 560, 28), this, IDC_PREVIEW_PAGE);
    // The first page tells the count (the view sets its maximum page while drawing).
    CDC probe;
    RenderPage(probe);
    UpdateButtons();
    ShowWindow(SW_SHOWMAXIMIZED);
    return TRUE;
}

// 0xFFFF is the maximum page of a view that has not told its count. It is shown as one page, which
// matches what CView::OnPrepareDC lets PrintRun print.
UINT CPrintPreviewWnd::GetPageCount() const
{
    return m_info.GetMaxPage() == 0xFFFF ? 1 : m_info.GetMaxPage();
}

// Draws the current page into a memory image made to the printer's measures, with the same
// OnPrepareDC and OnPrint calls as real printing. The caller supplies a fresh dc and may read the
// page from it afterwards. FALSE means that no image was made.
BOOL CPrintPreviewWnd::RenderPage(CDC& dc)
{
    if (!dc.CreatePreviewDC(m_hPrinterDC, 96))
        return FALSE;
    m_pView->OnPrepareDC(&dc, &m_info);
    m_info.m_rectDraw = CRect(0, 0, dc.GetDeviceCaps(HORZRES), dc.GetDeviceCaps(VERTRES));
    m_pView->OnPrint(&dc, &m_info);
    return TRUE;
}

void CPrintPreviewWnd::GotoPage(UINT nPage)
{
    const UINT last = GetPageCount();
    // The inner max keeps the upper bound at 1 or more even for a count of 0, since std::clamp
    // needs its bounds in order. With 3 pages, 0 becomes 1 and 9 becomes 3, so callers may pass
    // the neighbouring page unchecked.
    m_info.m_nCurPage = std::clamp<UINT>(nPage, 1, std::max<UINT>(1, last));
    UpdateButtons();
    Invalidate();
}

void CPrintPreviewWnd::UpdateButtons()
{
    if (!m_hWnd)
        return;
    CString text;
    text.Format("第 %u 页，共 %u 页", m_info.m_nCurPage, GetPageCount());
    m_page.SetWindowText(text);
    m_btnNext.EnableWindow(m_info.m_nCurPage < GetPageCount());
    m_btnPrev.EnableWindow(m_info.m_nCurPage > 1);
}

BOOL CPrintPreviewWnd::SavePage(LPCSTR lpszPath)
{
    CDC dc;
    return RenderPage(dc) && dc.SaveImage(lpszPath);
}

void CPrintPreviewWnd::OnPaint()
{
    PAINTSTRUCT ps;
    CDC* dc = BeginPaint(&ps);
    CRect client;
    GetClientRect(&client);
    dc->FillSolidRect(client, RGB(128, 128, 128));
    dc->FillSolidRect(0, 0, client.Width(), kPreviewBar, ::GetSysColor(COLOR_BTNFACE));
    // The page is drawn anew at each paint, so the view's present contents are shown and nothing
    // has to be kept between paints.
    CDC page;
    if (RenderPage(page)) {
        // The whole sheet, scaled to the window below the buttons.
        const int pw = page.GetDeviceCaps(PHYSICALWIDTH), ph = page.GetDeviceCaps(PHYSICALHEIGHT);
        const int ox = page.GetDeviceCaps(PHYSICALOFFSETX), oy = page.GetDeviceCaps(PHYSICALOFFSETY);
        const int availW = client.Width() - 20, availH = client.Height() - kPreviewBar - 20;
        if (pw > 0 && ph > 0 && availW > 0 && availH > 0) {
            // The smaller ratio makes the whole sheet fit. A client area of 1020 by 852 leaves
            // 1000 by 800; a sheet of 800 by 1000 gives min(1.25, 0.8) = 0.8, hence 640 by 800,
            // drawn at x = 190, y = 42.
            double k = std::min(static_cast<double>(availW) / pw, static_cast<double>(availH) / ph);
            const int w = static_cast<int>(pw * k), h = static_cast<int>(ph * k);
            const int x = (client.Width() - w) / 2, y = kPreviewBar + 10;
            dc->FillSolidRect(x + 4, y + 4, w, h, RGB(64, 64, 64));
            // The DC's origin is the corner of the printable area, which lies ox, oy inside the
            // paper. Starting at -ox, -oy therefore takes in the unprintable margins as well.
            dc->StretchBlt(x, y, w, h, &page, -ox, -oy, pw, ph, SRCCOPY);
        }
    }
    EndPaint(&ps);
}

void CPrintPreviewWnd::OnSize(UINT, int, int) { Invalidate(); }

BOOL CPrintPreviewWnd::OnCommand(WPARAM wParam, LPARAM lParam)
{
    switch (LOWORD(wParam)) {
    case IDC_PREVIEW_NEXT: NextPage(); return TRUE;
    case IDC_PREVIEW_PREV: PrevPage(); return TRUE;
    case IDC_PREVIEW_CLOSE: DestroyWindow(); return TRUE;
    case IDC_PREVIEW_PRINT: {
        // DestroyWindow deletes this object through PostNcDestroy, so the view is saved in a local
        // first and no member may be used after that call.
        CView* v = m_pView;
        DestroyWindow();
        v->OnFilePrint();
        return TRUE;
    }
    default: return CWnd::OnCommand(wParam, lParam);
    }
}

void CPrintPreviewWnd::PostNcDestroy() { delete this; }

// ---- templates ----

IMPLEMENT_DYNAMIC(CDocTemplate, CCmdTarget)
IMPLEMENT_DYNAMIC(CMultiDocTemplate, CDocTemplate)
IMPLEMENT_DYNAMIC(CSingleDocTemplate, CDocTemplate)

CDocTemplate::CDocTemplate(UINT nIDResource, CRuntimeClass* pDocClass, CRuntimeClass* pFrameClass,
                           CRuntimeClass* pViewClass)
    : m_nIDResource(nIDResource), m_pDocClass(pDocClass), m_pFrameClass(pFrameClass), m_pViewClass(pViewClass)
{
    mx::FindString(nIDResource, m_strDocStrings);
}

CDocTemplate::~CDocTemplate()
{
    // The documents may outlive their template. Clearing their pointers keeps ~CDocument and
    // DoSave from reaching into it afterwards.
    for (CDocument* d : m_docs)
        d->m_pDocTemplate = nullptr;
}

// The template string is a list of fields separated by line feeds, counted from 0. In "a\nb\nc",
// index 1 skips one separator, finds the next at 3 and gives "b"; the last field runs to the end.
// A missing field and an empty one both answer FALSE with an empty string.
BOOL CDocTemplate::GetDocString(CString& rString, DocStringIndex index) const
{
    rString.Empty();
    int start = 0;
    for (int i = 0; i < index; ++i) {
        start = m_strDocStrings.Find('\n', start);
        if (start < 0)
            return FALSE;
        ++start;
    }
    int end = m_strDocStrings.Find('\n', start);
    rString = end < 0 ? m_strDocStrings.Mid(start) : m_strDocStrings.Mid(start, end - start);
    return !rString.IsEmpty();
}

// Gives one name and pattern pair with a closing bar, such as "Text|*.txt|", so that several can
// be joined. The caller adds the last pair and the double bar that ends the list. A template
// without a filter name or extension adds nothing.
CString CDocTemplate::GetFilter() const
{
    CString name, ext;
    if (!GetDocString(name, filterName) || !GetDocString(ext, filterExt))
        return CString();
    return name + "|*" + ext + "|";
}

void CDocTemplate::AddDocument(CDocument* pDoc)
{
    m_docs.push_back(pDoc);
    pDoc->m_pDocTemplate = this;
}

void CDocTemplate::RemoveDocument(CDocument* pDoc)
{
    m_docs.erase(std::remove(m_docs.begin(), m_docs.end(), pDoc), m_docs.end());
}

CDocument* CDocTemplate::GetDocument(int nIndex) const
{
    return nIndex >= 0 && nIndex < GetDocumentCount() ? m_docs[static_cast<size_t>(nIndex)] : nullptr;
}

// A run-time class that yields something other than a CDocument gives null, and the object is
// deleted. The new document is listed in the template at once, before it has a frame or contents.
CDocument* CDocTemplate::CreateNewDocument()
{
    CObject* obj = m_pDocClass ? m_pDocClass->CreateObject() : nullptr;
    auto* doc = dynamic_cast<CDocument*>(obj);
    if (!doc) {
        delete obj;
        return nullptr;
    }
    AddDocument(doc);
    return doc;
}

CFrameWnd* CDocTemplate::CreateNewFrame(CDocument* pDoc, CFrameWnd* pOther)
{
    // Passed down through LoadFrame so that the frame can create a view of m_pViewClass; the
    // view's OnCreate then finds the document in it. It lives on the stack, so nothing may keep
    // its address after this call.
    CCreateContext ctx;
    ctx.m_pCurrentFrame = pOther;
    ctx.m_pCurrentDoc = pDoc;
    ctx.m_pNewViewClass = m_pViewClass;
    ctx.m_pNewDocTemplate = this;
    CObject* obj = m_pFrameClass ? m_pFrameClass->CreateObject() : nullptr;
    auto* frame = dynamic_cast<CFrameWnd*>(obj);
    if (!frame) {
        delete obj;
        return nullptr;
    }
    if (!frame->LoadFrame(m_nIDResource, WS_OVERLAPPEDWINDOW | FWS_ADDTOTITLE, nullptr, &ctx)) {
        if (!frame->m_hWnd)
            delete frame;
        return nullptr;
    }
    return frame;
}

void CDocTemplate::InitialUpdateFrame(CFrameWnd* pFrame, CDocument* pDoc, BOOL bMakeVisible)
{
    pFrame->InitialUpdateFrame(pDoc, bMakeVisible);
}

// Takes the first non-empty of the template's fileNewName and docName and adds the next number:
// "Doc" with a count of 2 gives "Doc3". The count itself goes up in OpenDocumentFile only after
// OnNewDocument succeeds, so a failed attempt uses up no number.
void CDocTemplate::SetDefaultTitle(CDocument* pDocument)
{
    CString name;
    if (!GetDocString(name, fileNewName) && !GetDocString(name, docName))
        name = "无标题";
    CString title;
    title.Format("%s%u", name.GetString(), m_nUntitledCount + 1);
    pDocument->SetTitle(title);
}

// Builds the document, then its frame and view, and only then loads the contents; the first
// OnInitialUpdate comes last, when there is something to show. A null or empty path makes a new
// untitled document. Null is returned on failure.
CDocument* CDocTemplate::OpenDocumentFile(LPCSTR lpszPathName, BOOL bMakeVisible)
{
    CDocument* doc = CreateNewDocument();
    if (!doc) {
        AfxMessageBox("创建空文档失败。", MB_OK | MB_ICONEXCLAMATION);
        return nullptr;
    }
    const BOOL autoDelete = doc->m_bAutoDelete;
    doc->m_bAutoDelete = FALSE;  // a frame that fails must not take the document
    CFrameWnd* frame = CreateNewFrame(doc, nullptr);
    doc->m_bAutoDelete = autoDelete;
    if (!frame) {
        AfxMessageBox("创建文档窗口失败。", MB_OK | MB_ICONEXCLAMATION);
        // The document did not delete itself while the frame was being made, since m_bAutoDelete
        // was off, so it has to be deleted by hand.
        delete doc;
        return nullptr;
    }
    // The handle is kept apart because loading runs overridable code during which the frame may be
    // destroyed and freed. discard asks IsWindow about the handle before it touches the pointer.
    const HWND hFrame = frame->m_hWnd;
    auto discard = [&]() {
        // The frame goes, and the document with its last view.
        if (::IsWindow(hFrame))
            frame->DestroyWindow();
        return static_cast<CDocument*>(nullptr);
    };
    if (!lpszPathName || !*lpszPathName) {
        SetDefaultTitle(doc);
        if (!doc->OnNewDocument())
            return discard();
        ++m_nUntitledCount;
    } else {
        if (!doc->OnOpenDocument(lpszPathName))
            return discard();
        // Set only after a successful load, so a file that could not be opened does not become the
        // document's path.
        doc->SetPathName(lpszPathName);
    }
    InitialUpdateFrame(frame, doc, bMakeVisible);
    return doc;
}

BOOL CDocTemplate::SaveAllModified()
{
    for (CDocument* d : std::vector<CDocument*>(m_docs))
        if (!d->SaveModified())
            return FALSE;
    return TRUE;
}

void CDocTemplate::CloseAllDocuments(BOOL)
{
    // A copy is needed: a document that closes deletes itself if m_bAutoDelete is set, and its
    // destructor takes it out of m_docs during the loop. No question is asked here, so
    // SaveAllModified has to come first if changes matter.
    for (CDocument* d : std::vector<CDocument*>(m_docs))
        d->OnCloseDocument();
}

// ---- CCommandLineInfo ----

void CCommandLineInfo::ParseParam(const char* pszParam, BOOL bFlag, BOOL bLast)
{
    if (bFlag)
        ParseParamFlag(pszParam);
    else
        ParseParamNotFlag(pszParam);
    ParseLast(bLast);
}

// The flag comes without its leading dash or slash and is compared as a whole in any letter case.
// Unknown flags are ignored, and of several command flags the last one wins.
void CCommandLineInfo::ParseParamFlag(const char* pszParam)
{
    const CString p(pszParam);
    if (p.CompareNoCase("nologo") == 0)
        m_bShowSplash = FALSE;
    else if (p.CompareNoCase("p") == 0)
        m_nShellCommand = FilePrint;
    else if (p.CompareNoCase("pt") == 0)
        m_nShellCommand = FilePrintTo;
    else if (p.CompareNoCase("Register") == 0 || p.CompareNoCase("Regserver") == 0)
        m_nShellCommand = AppRegister;
    else if (p.CompareNoCase("Unregister") == 0 || p.CompareNoCase("Unregserver") == 0)
        m_nShellCommand = AppUnregister;
    else if (p.CompareNoCase("Embedding") == 0)
        m_bRunEmbedded = TRUE;
    else if (p.CompareNoCase("Automation") == 0)
        m_bRunAutomated = TRUE;
}

// The first plain argument is the file and the second is the printer, the latter only after "pt"
// has been seen. "/pt a.txt P" gives file "a.txt" and printer "P"; further arguments are dropped.
void CCommandLineInfo::ParseParamNotFlag(const char* pszParam)
{
    if (m_strFileName.IsEmpty())
        m_strFileName = pszParam;
    else if (m_nShellCommand == FilePrintTo && m_strPrinterName.IsEmpty())
        m_strPrinterName = pszParam;
}

// Decided only at the last argument, because a later flag can still change the command: "a.txt /p"
// must print, while "a.txt" alone turns FileNew into FileOpen.
void CCommandLineInfo::ParseLast(BOOL bLast)
{
    if (bLast && m_nShellCommand == FileNew && !m_strFileName.IsEmpty())
        m_nShellCommand = FileOpen;
    if (bLast && (m_bRunEmbedded || m_bRunAutomated))
        m_bShowSplash = FALSE;
}

// ---- CRecentFileList ----

CRecentFileList::CRecentFileList(UINT nStart, LPCSTR lpszSection, LPCSTR lpszEntryFormat, int nSize)
    : m_nStart(nStart), m_strSection(lpszSection), m_strEntryFormat(lpszEntryFormat), m_nSize(std::clamp(nSize, 1, 16))
{
}

int CRecentFileList::GetCount() const { return static_cast<int>(m_names.size()); }

void CRecentFileList::Add(LPCSTR lpszPathName)
{
    if (!lpszPathName || !*lpszPathName)
        return;
    // Copied first, since the caller's pointer may lead into one of the entries about to be
    // erased. An entry equal in any letter case is then removed and the path put in front: with a
    // size of 4, adding "c" to A, B, C, D gives c, A, B, D.
    const CString path(lpszPathName);
    m_names.erase(std::remove_if(m_names.begin(), m_names.end(), [&](const CString& n) { return n.CompareNoCase(path) == 0; }),
                  m_names.end());
    m_names.insert(m_names.begin(), path);
    if (static_cast<int>(m_names.size()) > m_nSize)
        m_names.resize(static_cast<size_t>(m_nSize));
}

void CRecentFileList::Remove(int nIndex)
{
    if (nIndex >= 0 && nIndex < GetCount())
        m_names.erase(m_names.begin() + nIndex);
}

void CRecentFileList::ReadList()
{
    m_names.clear();
    CWinApp* app = AfxGetApp();
    if (!app)
        return;
    // Entries are numbered from 1 in the profile. Gaps are skipped, so values under File1 and
    // File3 end up as the first two names, and the next WriteList closes the gap.
    for (int i = 0; i < m_nSize; ++i) {
        CString key;
        key.Format(m_strEntryFormat, i + 1);
        CString v = app->GetProfileString(m_strSection, key, "");
        if (!v.IsEmpty())
            m_names.push_back(v);
    }
}

void CRecentFileList::WriteList()
{
    CWinApp* app = AfxGetApp();
    if (!app)
        return;
    for (int i = 0; i < m_nSize; ++i) {
        CString key;
        key.Format(m_strEntryFormat, i + 1);
        // Slots beyond the present count are written as null, which removes the key from the
        // profile. Without this, names dropped from a shortened list would come back at the next
        // ReadList.
        app->WriteProfileString(m_strSection, key, i < GetCount() ? m_names[static_cast<size_t>(i)].GetString() : nullptr);
    }
}

CString CRecentFileList::GetMenuText(int nIndex) const
{
    if (nIndex < 0 || nIndex >= GetCount())
        return CString();
    const CString& path = m_names[static_cast<size_t>(nIndex)];
    CString name = FileTitleOf(path);
    // If another entry has the same file name, the full path is shown to tell them apart: with
    // "C:\a\x.txt" and "D:\b\x.txt" both appear in full, otherwise just "x.txt".
    for (int i = 0; i < GetCount(); ++i)
        if (i != nIndex && FileTitleOf(m_names[static_cast<size_t>(i)]).CompareNoCase(name) == 0)
            name = path;
    CString text;
    text.Format("&%d %s", nIndex + 1, name.GetString());
    return text;
}

void CRecentFileList::UpdateMenu(CCmdUI* pCmdUI)
{
    CMenu* menu = pCmdUI->m_pMenu;
    if (!menu)
        return;
    // Take out the entries of the last showing, then put in the current ones.
    for (UINT id = ID_FILE_MRU_FILE1 + m_nStart; id <= ID_FILE_MRU_FILE16; ++id)
        menu->DeleteMenu(id, MF_BYCOMMAND);
    const UINT pos = pCmdUI->m_nIndex;
    if (m_names.empty()) {
        // The greyed placeholder carries the list's first id. LoadStdProfileSettings starts the
        // list at 0, so this is the id bound to OnUpdateRecentFileMenu, and the next showing of
        // the menu can find it and rebuild the list.
        menu->InsertMenu(pos, MF_BYPOSITION | MF_STRING | MF_GRAYED, ID_FILE_MRU_FILE1 + m_nStart, "最近文件");
        return;
    }
    for (int i = 0; i < GetCount(); ++i)
        menu->InsertMenu(pos + static_cast<UINT>(i), MF_BYPOSITION | MF_STRING, ID_FILE_MRU_FILE1 + m_nStart + static_cast<UINT>(i),
                         GetMenuText(i));
}

// ---- CWinApp: documents, command line, profile ----

BEGIN_MESSAGE_MAP(CWinApp, CCmdTarget)
ON_UPDATE_COMMAND_UI(ID_FILE_MRU_FILE1, OnUpdateRecentFileMenu)
ON_COMMAND_RANGE(ID_FILE_MRU_FILE1, ID_FILE_MRU_FILE16, OnOpenRecentFile)
END_MESSAGE_MAP()

void CWinApp::AddDocTemplate(CDocTemplate* pTemplate)
{
    if (pTemplate)
        m_templates.emplace_back(pTemplate);
}

CDocTemplate* CWinApp::GetDocTemplate(int nIndex) const
{
    return nIndex >= 0 && nIndex < GetDocTemplateCount() ? m_templates[static_cast<size_t>(nIndex)].get() : nullptr;
}

CDocument* CWinApp::OpenDocumentFile(LPCTSTR lpszFileName)
{
    if (m_templates.empty() || !lpszFileName || !*lpszFileName)
        return nullptr;
    // A file open already: its frame comes to the front.
    for (const auto& t : m_templates)
        for (int i = 0; i < t->GetDocumentCount(); ++i) {
            CDocument* d = t->GetDocument(i);
            // Paths are compared without regard to letter case. A document without views is passed
            // over, which also makes GetView(0) below valid. Only an MDI child frame is activated;
            // for other frames the document is just returned.
            if (d->GetPathName().CompareNoCase(lpszFileName) != 0 || d->GetViewCount() == 0)
                continue;
            if (auto* child = dynamic_cast<CMDIChildWnd*>(d->GetView(0)->GetParentFrame()))
                child->MDIActivate();
            return d;
        }
    // New files go to the first template whatever their extension, so the order of the
    // AddDocTemplate calls matters.
    return m_templates.front()->OpenDocumentFile(lpszFileName);
}

void CWinApp::OnFileNew()
{
    if (!m_templates.empty())
        m_templates.front()->OpenDocumentFile(nullptr);
}

void CWinApp::OnFileOpen()
{
    CString filter, ext;
    for (const auto& t : m_templates)
        filter += t->GetFilter();
    if (!m_templates.empty())
        m_templates.front()->GetDocString(ext, CDocTemplate::filterExt);
    filter += "所有文件 (*.*)|*.*||";
    CFileDialog dlg(TRUE, ext.IsEmpty() ? nullptr : ext.Mid(1).GetString(), nullptr,
                    OFN_HIDEREADONLY | OFN_FILEMUSTEXIST, filter, MainWindow());
    if (dlg.DoModal() != IDOK)
        return;
    OpenDocumentFile(dlg.GetPathName());
}

void CWinApp::OnFilePrintSetup()
{
    CPrintDialog dlg(TRUE);
    dlg.DoModal();
}

BOOL CWinApp::SaveAllModified()
{
    for (const auto& t : m_templates)
        if (!t->SaveAllModified())
            return FALSE;
    return TRUE;
}

void CWinApp::CloseAllDocuments(BOOL bEndSession)
{
    for (const auto& t : m_templates)
        t->CloseAllDocuments(bEndSession);
}

// Strips one leading dash or slash and tells ParseParam which argument is the last. Without
// arguments ParseParam is not called at all, and rCmdInfo keeps the values it came with.
void CWinApp::ParseCommandLine(CCommandLineInfo& rCmdInfo)
{
    for (size_t i = 0; i < m_args.size(); ++i) {
        const char* p = m_args[i].GetString();
        const BOOL flag = *p == '-' || *p == '/';
        rCmdInfo.ParseParam(flag ? p + 1 : p, flag, i + 1 == m_args.size());
    }
}

// The result tells the caller whether to go on running. FileNew answers TRUE even if no document
// could be made, FileOpen answers whether the file opened, and the commands not listed here answer
// TRUE without doing anything.
BOOL CWinApp::ProcessShellCommand(CCommandLineInfo& rCmdInfo)
{
    switch (rCmdInfo.m_nShellCommand) {
    case CCommandLineInfo::FileNew:
        OnFileNew();
        return TRUE;
    case CCommandLineInfo::FileOpen: return OpenDocumentFile(rCmdInfo.m_strFileName) != nullptr;
    case CCommandLineInfo::FilePrint:
    case CCommandLineInfo::FilePrintTo: {
        CDocument* doc = OpenDocumentFile(rCmdInfo.m_strFileName);
        if (!doc)
            return FALSE;
        if (CView* v = doc->GetView(0))
            v->OnFilePrintDirect();
        return FALSE;  // printed: the program ends
    }
    default: return TRUE;
    }
}

void CWinApp::SetProfileName(LPCTSTR lpszPath)
{
    m_strProfileName = lpszPath ? lpszPath : "";
    // Points into the buffer of m_strProfileName, so the two must be changed together, here, or
    // the pointer is left dangling.
    m_pszProfileName = m_strProfileName.GetString();
}

// The profile name must be settled before ReadList, which reads through the application's profile.
// Calling this again replaces the list, and 0 leaves the program without one. The list's
// constructor holds the size between 1 and 16.
void CWinApp::LoadStdProfileSettings(UINT nMaxMRU)
{
    // By default "<application>.ini" among the user's own state files: the
    // recent-file list is written at run time, the program folder is not his.
    if (m_strProfileName.IsEmpty())
        SetProfileName(mx::JoinPath(mx::UserStateFolder().str(), (CString(m_pszAppName) + ".ini").GetString()));
    delete m_pRecentFileList;
    m_pRecentFileList = nullptr;
    if (nMaxMRU == 0)
        return;
    m_pRecentFileList = new CRecentFileList(0, "Recent File List", "File%d", static_cast<int>(nMaxMRU));
    m_pRecentFileList->ReadList();
}

void CWinApp::AddToRecentFileList(LPCTSTR lpszPathName)
{
    if (!m_pRecentFileList)
        return;
    m_pRecentFileList->Add(lpszPathName);
    // Written at once after each addition, so the list does not depend on an orderly exit.
    m_pRecentFileList->WriteList();
}

UINT CWinApp::GetProfileInt(LPCTSTR lpszSection, LPCTSTR lpszEntry, int nDefault)
{
    return ::GetPrivateProfileInt(lpszSection, lpszEntry, nDefault, m_strProfileName);
}

CString CWinApp::GetProfileString(LPCTSTR lpszSection, LPCTSTR lpszEntry, LPCTSTR lpszDefault)
{
    // Holds 1023 characters and the closing zero; a longer value is cut off.
    char buf[1024] = {};
    ::GetPrivateProfileString(lpszSection, lpszEntry, lpszDefault ? lpszDefault : "", buf, sizeof buf, m_strProfileName);
    return CString(buf);
}

BOOL CWinApp::WriteProfileInt(LPCTSTR lpszSection, LPCTSTR lpszEntry, int nValue)
{
    CString v;
    v.Format("%d", nValue);
    return WriteProfileString(lpszSection, lpszEntry, v);
}

// A null lpszValue deletes the entry, which WriteList relies on. Without a profile name nothing is
// written and the answer is FALSE.
BOOL CWinApp::WriteProfileString(LPCTSTR lpszSection, LPCTSTR lpszEntry, LPCTSTR lpszValue)
{
    if (m_strProfileName.IsEmpty())
        return FALSE;
    return ::WritePrivateProfileString(lpszSection, lpszEntry, lpszValue, m_strProfileName);
}

void CWinApp::OnOpenRecentFile(UINT nID)
{
    if (!m_pRecentFileList)
        return;
    const int i = static_cast<int>(nID - ID_FILE_MRU_FILE1);
    if (i < 0 || i >= m_pRecentFileList->GetCount())
        return;
    // A copy, because opening the file may reorder the list through AddToRecentFileList. If
    // opening fails, no new path has been added, so i still names the entry to remove.
    const CString path = (*m_pRecentFileList)[i];
    if (!OpenDocumentFile(path)) {
        m_pRecentFileList->Remove(i);
        m_pRecentFileList->WriteList();
    }
}

void CWinApp::OnUpdateRecentFileMenu(CCmdUI* pCmdUI)
{
    if (m_pRecentFileList)
        m_pRecentFileList->UpdateMenu(pCmdUI);
    else
        pCmdUI->Enable(FALSE);
}

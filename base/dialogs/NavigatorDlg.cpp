// The picture navigator frame: the template made from the row, the
// background tiled or stretched, the command images, hover and press through
// CImgDlg, the command dispatch (rights, the allowed check, the run), F1 and
// the ways the window closes; everything a module does differently comes
// from its CNavigatorRow.
#include "NavigatorDlg.h"

#include <map>
#include <optional>

#include "CheckAuth.h"
#include "Help.h"
#include "MxLibrary.h"
#include "MxbaseGlobals.h"
#include "UiResource.h"
#include "WinApp.h"

namespace {

// The template of each row, made and registered in its module once per
// process (with the module's pictures), kept while the process lives.
const DLGTEMPLATEDATA& Template(const CNavigatorRow& row, HMODULE hModule)
{
    static std::map<const CNavigatorRow*, DLGTEMPLATEDATA> templates;
    auto it = templates.find(&row);
    if (it != templates.end())
        return it->second;
    DLGTEMPLATEDATA d;
    d.nID = row.nTemplate;
    d.dwStyle |= DS_CENTER;
    d.cx = row.cx;
    d.cy = row.cy;
    d.lpszCaption = row.pszCaption;
    mx::ui::AddDialogTemplate(hModule, d);
    if (row.pfnPrepare)
        row.pfnPrepare();
    return templates.emplace(&row, d).first->second;
}

HBITMAP LoadBasePicture(UINT nID)
{
    HMODULE hBase = ::GetModuleHandle("MxBase.dll");
    return hBase ? mx::ui::LoadBitmapResource(hBase, nID) : nullptr;
}

// The brush that tiles a base-module picture: made once per process from its
// own copy of the picture and kept until the process ends.
CBrush* PatternBrush(UINT nPicture)
{
    static std::map<UINT, CBrush*> brushes;
    CBrush*& b = brushes[nPicture];
    if (!b) {
        b = new CBrush;
        if (HBITMAP h = LoadBasePicture(nPicture)) {
            CBitmap picture;
            picture.Attach(h);
            b->CreatePatternBrush(&picture);
        }
    }
    return b;
}

}  // namespace

const CNavigatorCommand* CNavigatorRow::Find(UINT nCommand) const
{
    for (int i = 0; i < nCommands; ++i)
        if (pCommands[i].nCommand == nCommand)
            return &pCommands[i];
    return nullptr;
}

BEGIN_MESSAGE_MAP(CNavigatorDlg, CImgDlg)
ON_WM_ERASEBKGND()
ON_WM_CTLCOLOR()
ON_WM_MOUSEMOVE()
ON_WM_LBUTTONDOWN()
ON_WM_LBUTTONUP()
ON_WM_RBUTTONDOWN()
ON_WM_HELPINFO()
END_MESSAGE_MAP()

CNavigatorDlg::CNavigatorDlg(const CNavigatorRow& row, HMODULE hModule, CWnd* pParent)
    : CImgDlg(row.nTemplate, pParent), CProcess(row.bWindowBehaviour ? this : nullptr), m_row(row), m_hModule(hModule)
{
    const DLGTEMPLATEDATA& t = Template(row, hModule);
    if (!row.bTemplateById)
        InitModalIndirect(&t, pParent);
    g_pDlgWnd = this;
}

CNavigatorDlg::~CNavigatorDlg()
{
    if (m_hBackground)
        ::DeleteObject(m_hBackground);
    if (g_pDlgWnd == this)
        g_pDlgWnd = nullptr;
}

void CNavigatorDlg::DoDataExchange(CDataExchange* pDX) { CImgDlg::DoDataExchange(pDX); }
BOOL CNavigatorDlg::PreTranslateMessage(MSG* pMsg) { return CImgDlg::PreTranslateMessage(pMsg); }

HBITMAP CNavigatorDlg::LoadBackground() const
{
    return m_row.bOwnPictures ? mx::ui::LoadBitmapResource(m_hModule, m_row.nBackground)
                              : LoadBasePicture(m_row.nBackground);
}

BOOL CNavigatorDlg::OnInitDialog()
{
    CImgDlg::OnInitDialog();
    m_hBackground = LoadBackground();
    if (m_row.bFitToBackground) {
        BITMAP bm{};
        if (m_hBackground)
            ::GetObject(m_hBackground, sizeof bm, &bm);
        SetWindowPos(nullptr, 0, 0, bm.bmWidth + 6, bm.bmHeight + 15, SWP_NOZORDER);
        SetWindowText(m_row.pszCaption);
        if (m_row.bCentred)
            CenterWindow();
    }
    InitImages();
    return TRUE;
}

_RCII CNavigatorDlg::Image(const CNavigatorCommand& c) const
{
    // A row's high word goes with every command; a value of its own is sent
    // as it is.
    const UINT value = m_row.wCommandCode ? static_cast<UINT>(MAKELONG(c.ImageValue(), m_row.wCommandCode))
                                          : c.ImageValue();
    return {value, c.x, c.y, c.cx, c.cy, 1, const_cast<char*>(c.pszText), static_cast<WORD>(c.nBitmap), 6};
}

void CNavigatorDlg::InitImages()
{
    std::vector<_RCII> images;
    for (int i = 0; i < m_row.nCommands; ++i) {
        const CNavigatorCommand& c = m_row.pCommands[i];
        if (c.cx > 0 && !c.bSubImage && c.nPage == 0)
            images.push_back(Image(c));
    }
    if (m_row.pfnLayout)
        m_row.pfnLayout(*this, images);
    for (_RCII& r : images)
        InsertCmdImage(&r);
    InitSubImages();
}

void CNavigatorDlg::InitSubImages()
{
    bool first = true;
    for (int i = 0; i < m_row.nCommands; ++i) {
        const CNavigatorCommand& c = m_row.pCommands[i];
        if (c.cx <= 0 || !c.bSubImage)
            continue;
        // A set placed before is replaced; an empty one has nothing to drop.
        if (first && m_nSubCount > 0)
            ClearSubImages();
        first = false;
        _RCII r = Image(c);
        InsertSubImage(&r);
    }
    if (!first && m_hWnd)
        Invalidate();
}

void CNavigatorDlg::ClearSubImages()
{
    _RCII none{};
    InsertSubImage(&none);
    if (m_hWnd)
        Invalidate();
}

// The all-zero record first drops the images of the page shown before.
void CNavigatorDlg::ShowPage(int nPage)
{
    _RCII clear{};
    InsertSubImage(&clear);
    for (int i = 0; i < m_row.nCommands; ++i)
        if (nPage > 0 && m_row.pCommands[i].nPage == nPage) {
            _RCII r = Image(m_row.pCommands[i]);
            InsertSubImage(&r);
        }
    m_nPage = nPage;
    if (m_hWnd)
        Invalidate();
}

void CNavigatorDlg::RunCommand(UINT nCommand)
{
    const CNavigatorCommand* c = m_row.Find(nCommand);
    if (!c)
        return;
    // The checks live through the command: their end closes the usage records.
    std::optional<CCheckAuth> checks[3];
    const int rights[3] = {mqcw::RightNumber(c->nRight), mqcw::RightNumber(c->nRight2), c->nFunction};
    const int nShowMessage = c->pfnRefused ? 0 : 1;
    // The name the refusal names: the command's own display name, else the
    // window's when the module has no refusal of its own.
    const char* name = c->pszRightName ? c->pszRightName : (c->pfnRefused ? nullptr : c->pszName);
    for (int i = 0; i < 3; ++i)
        if (rights[i] != 0 && !static_cast<int>(checks[i].emplace(rights[i], nShowMessage, name))) {
            if (c->pfnRefused)
                c->pfnRefused(*this, *c);
            return;
        }
    if (c->pfnAllowed && !c->pfnAllowed(*this))
        return;
    if (c->pfnRun)
        c->pfnRun(*this, *c);
    if (c->pfnAfter)
        c->pfnAfter(*this);
}

int CNavigatorDlg::Exit(CNavigatorDlg& dlg, const CNavigatorCommand&)
{
    dlg.UpdateData(TRUE);
    dlg.EndDialog(IDOK);
    return IDOK;
}

// The row's commands are plain commands (menu-style, code 0) of the dialog.
BOOL CNavigatorDlg::OnCmdMsg(UINT nID, int nCode, void* pExtra, void* pHandlerInfo)
{
    if (nCode == 0 && !pExtra && !pHandlerInfo && m_row.Find(nID)) {
        RunCommand(nID);
        return TRUE;
    }
    return CImgDlg::OnCmdMsg(nID, nCode, pExtra, pHandlerInfo);
}

// An image whose record value is wider than a command id sends it whole, with
// no control: the row's command is its low word.
BOOL CNavigatorDlg::OnCommand(WPARAM wParam, LPARAM lParam)
{
    if (!lParam && HIWORD(wParam) > 1 && m_row.Find(LOWORD(wParam))) {
        RunCommand(LOWORD(wParam));
        return TRUE;
    }
    return CImgDlg::OnCommand(wParam, lParam);
}

void CNavigatorDlg::OnOK() { UpdateData(TRUE); }
void CNavigatorDlg::OnCancel() { UpdateData(FALSE); }

LRESULT CNavigatorDlg::WindowProc(UINT message, WPARAM wParam, LPARAM lParam)
{
    if (ProcessWindowProc(message, wParam, lParam))
        return 0;
    // An image value with a high word is routed by its low 16 bits.
    if (message == WM_COMMAND && lParam == 0 && HIWORD(wParam) > 1)
        for (int i = 0; i < m_row.nCommands; ++i)
            if (m_row.pCommands[i].ImageValue() == static_cast<UINT>(wParam)) {
                RunCommand(m_row.pCommands[i].nCommand);
                return 0;
            }
    return CImgDlg::WindowProc(message, wParam, lParam);
}

BOOL CNavigatorDlg::OnCloseBox()
{
    EndDialog(IDCANCEL);
    return TRUE;
}

void CNavigatorDlg::PostNcDestroy()
{
    if (!DoPostNcDestroy(this))
        CImgDlg::PostNcDestroy();
}

BOOL CNavigatorDlg::OnEraseBkgnd(CDC* pDC)
{
    if (m_row.background != ENavigatorBackground::Stretched)
        return CImgDlg::OnEraseBkgnd(pDC);
    CRect rc;
    GetClientRect(&rc);
    if (!m_hBackground) {
        pDC->FillSolidRect(&rc, m_row.crNoBackground);
        return TRUE;
    }
    CDC mem;
    mem.CreateCompatibleDC(pDC);
    HGDIOBJ old = mem.SelectObject(static_cast<HGDIOBJ>(m_hBackground));
    BITMAP bm{};
    ::GetObject(m_hBackground, sizeof bm, &bm);
    pDC->StretchBlt(0, 0, rc.Width(), rc.Height(), &mem, 0, 0, bm.bmWidth, bm.bmHeight, SRCCOPY);
    mem.SelectObject(old);
    return TRUE;
}

// The dialog's own background is the picture: the tiling brush, or none
// where the erase has stretched it.
HBRUSH CNavigatorDlg::OnCtlColor(CDC* pDC, CWnd* pWnd, UINT nCtlColor)
{
    if (nCtlColor == CTLCOLOR_DLG) {
        if (m_row.background == ENavigatorBackground::Stretched)
            return nullptr;
        if (CBrush* b = PatternBrush(m_row.nBackground); b->m_hObject)
            return static_cast<HBRUSH>(*b);
    }
    return ProcessCtlColor(pDC, pWnd, nCtlColor, nullptr);
}

void CNavigatorDlg::OnMouseMove(UINT nFlags, CPoint point) { CImgDlg::OnMouseMove(nFlags, point); }
void CNavigatorDlg::OnLButtonDown(UINT nFlags, CPoint point) { CImgDlg::OnLButtonDown(nFlags, point); }

void CNavigatorDlg::OnLButtonUp(UINT, CPoint)
{
    if (!m_row.bSwallowClicks)
        Default();
}

void CNavigatorDlg::OnRButtonDown(UINT, CPoint)
{
    if (!m_row.bSwallowClicks)
        Default();
}

BOOL CNavigatorDlg::OnHelpInfo(HELPINFO*)
{
    if (!m_row.nHelpContext)
        return TRUE;
    if (CWinApp* app = AfxGetApp())
        app->WinHelp(m_row.nHelpContext, HELP_CONTEXT);
    else
        ::WinHelp(m_hWnd, nullptr, HELP_CONTEXT, m_row.nHelpContext);
    return TRUE;
}

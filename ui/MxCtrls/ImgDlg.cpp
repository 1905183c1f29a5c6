// The picture launcher. Image records, their texts and bitmaps belong to the
// dialog; the arrays grow by one entry per insertion.
#include "ImgDlg.h"

#include <cstring>

#include "MxCodePage.h"
#include "MxLibrary.h"
#include "MxResource.h"
#include "MxResourceScope.h"
#include "UiResource.h"

// Shows clickable pictures in a dialog and turns clicks and keys into WM_COMMAND. Insertion copies
// a record, scales its position, loads its strip and appends both to parallel arrays, one pair for
// command images and one for sub-images. Mouse moves keep a hot index per set and change nState,
// which painting uses to choose the frame; a click or key release then sends the command of the
// hot image. m_bHotIsSub remembers which set was hit last and so which hot index the mouse
// handlers use.
BEGIN_MESSAGE_MAP(CImgDlg, CDialog)
ON_WM_PAINT()
ON_WM_MOUSEMOVE()
ON_WM_LBUTTONDOWN()
ON_MESSAGE(WM_MXIMGKEYBOARD, OnKeyboardMessage)
END_MESSAGE_MAP()

namespace {

// Appends one element to an array owned by new[].
template <class T>
void Grow(T*& array, int count, T value)
{
    // The elements are copied as they are, so what they point to passes to the new array. An empty
    // set works too: with count 0 and a null array nothing is copied and delete[] does nothing.
    T* bigger = new T[static_cast<std::size_t>(count) + 1];
    for (int i = 0; i < count; ++i)
        bigger[i] = array[i];
    bigger[count] = value;
    delete[] array;
    array = bigger;
}

char* CopyText(const char* s)
{
    if (!s)
        return nullptr;
    const std::size_t n = std::strlen(s);
    // The extra byte takes the terminator that memcpy copies along. FreeSet releases the copy with
    // delete[].
    char* c = new char[n + 1];
    std::memcpy(c, s, n + 1);
    return c;
}

// The borders do not count: with x = 10 and cx = 64 only 11 to 73 hit, so images placed edge to
// edge never both match.
bool Inside(const _RCII* r, POINT p) { return r->x < p.x && p.x < r->x + r->cx && r->y < p.y && p.y < r->y + r->cy; }

CRect RectOf(const _RCII* r) { return CRect(r->x, r->y, r->x + r->cx, r->y + r->cy); }

}  // namespace

CImgDlg::CImgDlg(CWnd* pParent) : CImgDlg(IDD_MXIMGDLG, pParent) {}

CImgDlg::CImgDlg(UINT nIDTemplate, CWnd* pParent) : CDialog(nIDTemplate, pParent)
{
    // The hover cursor: the platform's hand in place of a cursor resource.
    m_hHoverCursor = ::LoadCursor(nullptr, IDC_HAND);
}

CImgDlg::~CImgDlg()
{
    FreeSet(m_ppCmdImage, m_phCmdBitmap, m_nCmdCount);
    FreeSet(m_ppSubImage, m_phSubBitmap, m_nSubCount);
}

void CImgDlg::DoDataExchange(CDataExchange*) {}

// Frees records, texts and bitmaps, then resets the caller's variables through the references, so
// the set can be filled again at once. A bitmap entry is null where no strip was found.
void CImgDlg::FreeSet(_RCII**& ppSet, HBITMAP*& phSet, int& nCount)
{
    for (int i = 0; i < nCount; ++i) {
        delete[] ppSet[i]->pszText;
        delete ppSet[i];
        if (phSet[i])
            ::DeleteObject(phSet[i]);
    }
    delete[] ppSet;
    delete[] phSet;
    ppSet = nullptr;
    phSet = nullptr;
    nCount = 0;
}

void CImgDlg::Scale(int& x, int& y)
{
    CRect rc;
    GetClientRect(&rc);
    const int sw = m_nScreenCX > 0 ? m_nScreenCX : 800, sh = m_nScreenCY > 0 ? m_nScreenCY : 600;
    // The client size scales the position, then the screen's surplus over 800 x 600 is added. On a
    // screen 1024 wide with a client area as wide, x = 100 becomes 100 + 224 = 324.
    x = (rc.Width() * x) / sw + sw - 800;
    y = (rc.Height() * y) / sh + sh - 600;
}

BOOL CImgDlg::CreateCmdImage(_RCII* pImage, HBITMAP& hBitmap)
{
    hBitmap = nullptr;
    if (!pImage)
        return FALSE;
    // Scale divides by these sizes, so they are read before it runs.
    m_nScreenCX = ::GetSystemMetrics(SM_CXSCREEN);
    m_nScreenCY = ::GetSystemMetrics(SM_CYSCREEN);
    if (pImage->nKind != 6)
        Scale(pImage->x, pImage->y);
    if (m_hStripModule)
        hBitmap = mx::ui::LoadBitmapResource(m_hStripModule, pImage->nBitmapID);
    if (HMODULE hBase = hBitmap ? nullptr : ::GetModuleHandle("Mxbase.dll")) {
        const mx::CResourceScope scope(hBase);
        hBitmap = mx::ui::LoadBitmapResource(pImage->nBitmapID);
    }
    if (!hBitmap)
        hBitmap = mx::ui::LoadBitmapResource(pImage->nBitmapID);
    return TRUE;
}

UINT CImgDlg::Insert(_RCII* pImage, _RCII**& ppSet, HBITMAP*& phSet, int& nCount)
{
    if (!pImage)
        return static_cast<UINT>(-1);
    _RCII rec = *pImage;
    rec.pszText = CopyText(pImage->pszText);
    // From here the caller's record points at the dialog's copy of the text. The caller must not
    // free it, nor use it once the set is freed.
    pImage->pszText = rec.pszText;
    HBITMAP h = nullptr;
    CreateCmdImage(pImage, h);
    // CreateCmdImage scaled the caller's record, not rec, so the position is carried over.
    // Inserting the same record again would scale it a second time unless its kind is 6.
    rec.x = pImage->x;
    rec.y = pImage->y;
    // Both arrays grow while nCount is still the old count; it is raised last and its old value is
    // the new entry's index.
    Grow(phSet, nCount, h);
    Grow(ppSet, nCount, new _RCII(rec));
    return static_cast<UINT>(nCount++);
}

UINT CImgDlg::InsertCmdImage(_RCII* pImage) { return Insert(pImage, m_ppCmdImage, m_phCmdBitmap, m_nCmdCount); }

UINT CImgDlg::InsertSubImage(_RCII* pImage)
{
    if (pImage && pImage->nCommand == 0) {
        FreeSet(m_ppSubImage, m_phSubBitmap, m_nSubCount);
        // The hot index referred to the set just freed; left as it was, the next mouse move would
        // use it on the new one.
        m_nHotSub = -1;
    }
    return Insert(pImage, m_ppSubImage, m_phSubBitmap, m_nSubCount);
}

UINT CImgDlg::MxGetImageIndex(POINT point)
{
    // The first match wins. A miss leaves m_bHotIsSub alone, so OnMouseMove can still find the set
    // whose image has to go dark.
    for (int i = 0; i < m_nCmdCount; ++i)
        if (Inside(m_ppCmdImage[i], point)) {
            m_bHotIsSub = FALSE;
            return static_cast<UINT>(i);
        }
    return static_cast<UINT>(-1);
}

UINT CImgDlg::MxGetSubIndex(POINT point)
{
    for (int i = 0; i < m_nSubCount; ++i)
        if (Inside(m_ppSubImage[i], point)) {
            m_bHotIsSub = TRUE;
            return static_cast<UINT>(i);
        }
    return static_cast<UINT>(-1);
}

void CImgDlg::OnMouseMove(UINT, CPoint point)
{
    Default();
    const int cmd = static_cast<int>(MxGetImageIndex(point));
    // This lookup runs second, so where the two kinds overlap the sub-image takes the flag. It is
    // also painted on top.
    const int sub = static_cast<int>(MxGetSubIndex(point));
    _RCII** set = m_bHotIsSub ? m_ppSubImage : m_ppCmdImage;
    int& hot = m_bHotIsSub ? m_nHotSub : m_nHotCmd;
    const int i = m_bHotIsSub ? sub : cmd;
    if (i == -1)
        ::ReleaseCapture();
    // Moves within the same image end here without a repaint.
    if (i == hot)
        return;
    if (hot != -1) {
        set[hot]->nState = 1;
        CRect rc = RectOf(set[hot]);
        // No erase is needed, as the new frame covers the whole rectangle.
        InvalidateRect(&rc, FALSE);
    }
    hot = i;
    if (i == -1)
        return;
    set[i]->nState = 2;
    CRect rc = RectOf(set[i]);
    InvalidateRect(&rc, FALSE);
    // With the capture held, moves outside the window still arrive, so the image can go dark when
    // the pointer leaves.
    SetCapture();
    ::SetCursor(m_hHoverCursor);
}

void CImgDlg::OnLButtonDown(UINT, CPoint point)
{
    // The two lookups are called only to set m_bHotIsSub; the image itself comes from the hot
    // index of the last mouse move.
    MxGetImageIndex(point);
    MxGetSubIndex(point);
    _RCII** set = m_bHotIsSub ? m_ppSubImage : m_ppCmdImage;
    const int hot = m_bHotIsSub ? m_nHotSub : m_nHotCmd;
    if (hot == -1)
        return;
    set[hot]->nState = 1;
    // The command id is read before the call and the set is not touched after it, so a handler may
    // replace the sub-images.
    SendMessage(WM_COMMAND, set[hot]->nCommand, 0);
}

LRESULT CImgDlg::OnKeyboardMessage(WPARAM wParam, LPARAM)
{
    if (const MSG* m = reinterpret_cast<const MSG*>(wParam)) {
        if (m->message == WM_KEYDOWN)
            MxProcessKeyDown(static_cast<int>(m->wParam));
        else if (m->message == WM_KEYUP)
            MxProcessKeyUp(static_cast<int>(m->wParam));
    }
    return 0;
}

void CImgDlg::MxProcessKeyDown(int) {}

void CImgDlg::MxProcessKeyUp(int nKey)
{
    // 13 is Enter and 32 is the space bar. Only a hot command image answers; sub-images have no
    // key.
    if ((nKey == 13 || nKey == 32) && m_nHotCmd != -1 && m_nHotCmd < m_nCmdCount)
        SendMessage(WM_COMMAND, m_ppCmdImage[m_nHotCmd]->nCommand, 0);
}

void CImgDlg::PaintSet(CDC* pDC, CDC* pMem, _RCII** ppSet, HBITMAP* phSet, int nCount)
{
    for (int i = 0; i < nCount; ++i) {
        const _RCII* r = ppSet[i];
        if (phSet[i]) {
            HGDIOBJ old = pMem->SelectObject(static_cast<HGDIOBJ>(phSet[i]));
            // The source offset selects the frame: with cx = 64, state 1 reads from 0 and state 2
            // from 64.
            pDC->BitBlt(r->x, r->y, r->cx, r->cy, pMem, r->cx * (r->nState - 1), 0, SRCCOPY);
            pMem->SelectObject(old);
        }
        // Each image shows its text centred below it, light on a dark shadow
        // so that it reads on any background.
        if (r->pszText && *r->pszText) {
            // The text area is 40 pixels wider than the image on either side, so short frames can
            // carry longer captions.
            CRect rc(r->x - 40, r->y + r->cy + 4, r->x + r->cx + 40, r->y + r->cy + 26);
            CRect shadow(rc);
            shadow.OffsetRect(1, 1);
            pDC->SetTextColor(RGB(20, 30, 60));
            pDC->DrawText(r->pszText, -1, &shadow, DT_CENTER | DT_TOP | DT_SINGLELINE);
            pDC->SetTextColor(RGB(255, 255, 255));
            pDC->DrawText(r->pszText, -1, &rc, DT_CENTER | DT_TOP | DT_SINGLELINE);
        }
    }
}

void CImgDlg::OnPaint()
{
    CPaintDC dc(this);
    CDC mem;
    mem.CreateCompatibleDC(&dc);
    LOGFONT lf{};
    lf.lfHeight = 18;
    lf.lfCharSet = DEFAULT_CHARSET;
    const std::string_view face = "楷体_GB2312";
    face.copy(lf.lfFaceName, mx::CutLength(face, sizeof lf.lfFaceName - 1));
    CFont font;
    font.CreateFontIndirect(&lf);
    CFont* pOld = dc.SelectObject(&font);
    dc.SetBkMode(TRANSPARENT);
    PaintSet(&dc, &mem, m_ppCmdImage, m_phCmdBitmap, m_nCmdCount);
    PaintSet(&dc, &mem, m_ppSubImage, m_phSubBitmap, m_nSubCount);
    dc.SelectObject(pOld);
}

void CImgDlg::OnDisplaySizeChanged()
{
    m_nScreenCX = ::GetSystemMetrics(SM_CXSCREEN);
    m_nScreenCY = ::GetSystemMetrics(SM_CYSCREEN);
    for (int i = 0; i < m_nCmdCount; ++i)
        Scale(m_ppCmdImage[i]->x, m_ppCmdImage[i]->y);
    Invalidate(TRUE);
}

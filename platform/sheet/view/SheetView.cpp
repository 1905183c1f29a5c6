// The control window: message handlers over the painter, the model and the
// control's events, and the in-cell edit box.
#include "SheetView.h"

#include <unistd.h>

#include <algorithm>
#include <cstring>

#include "MxCodePage.h"
#include "MxGlobalMem.h"
#include "Menu.h"
#include "SheetDialogs.h"

BEGIN_MESSAGE_MAP(CSheetView, CWnd)
ON_WM_PAINT()
ON_WM_SIZE()
ON_WM_LBUTTONDOWN()
ON_WM_LBUTTONUP()
ON_WM_LBUTTONDBLCLK()
ON_WM_RBUTTONDOWN()
ON_WM_MOUSEMOVE()
ON_WM_MOUSEWHEEL()
ON_WM_VSCROLL()
ON_WM_HSCROLL()
ON_WM_KEYDOWN()
ON_WM_KEYUP()
ON_WM_CHAR()
END_MESSAGE_MAP()

namespace {
constexpr UINT kEditId = 0x7F01;

// Beside its text a copy puts a mark of this process's internal block on the
// desktop clipboard: while the mark is there, a paste takes the internal
// block with its formats and formulas; otherwise it takes the desktop's text.
UINT BlockMarkFormat()
{
    static const UINT f = RegisterClipboardFormat("MxSheetBlock");
    return f;
}

std::string& LastMark()
{
    static std::string mark;
    return mark;
}

HGLOBAL BlockOf(const std::string& bytes)
{
    HGLOBAL h = GlobalAlloc(GMEM_MOVEABLE, bytes.size() + 1);
    if (void* p = h ? GlobalLock(h) : nullptr) {
        std::memcpy(p, bytes.c_str(), bytes.size() + 1);
        GlobalUnlock(h);
    }
    return h;
}

// The text of a block up to its first NUL (or its end).
std::string TextOf(HGLOBAL h)
{
    const char* p = static_cast<const char*>(GlobalLock(h));
    if (!p)
        return std::string();
    const std::string s(p, strnlen(p, GlobalSize(h)));
    GlobalUnlock(h);
    return s;
}
}  // namespace

void CSheetView::ClipboardCopied()
{
    if (!OpenClipboard(m_hWnd))
        return;  // no desktop: the copy stays internal
    static unsigned s_nCopies = 0;
    EmptyClipboard();
    SetClipboardData(CF_TEXT, BlockOf(CSheetBook::ClipboardText()));
    LastMark() = std::to_string(getpid()) + ":" + std::to_string(++s_nCopies);
    SetClipboardData(BlockMarkFormat(), BlockOf(LastMark()));
    CloseClipboard();
}

bool CSheetView::CanPaste(bool bInternal)
{
    if (!OpenClipboard(m_hWnd))
        return bInternal;  // no desktop
    HGLOBAL mark = GetClipboardData(BlockMarkFormat());
    const bool ours = mark && !LastMark().empty() && TextOf(mark) == LastMark();
    CloseClipboard();
    return ours ? bInternal : IsClipboardFormatAvailable(CF_TEXT) != FALSE;
}

bool CSheetView::TakeDesktopClipboard()
{
    if (!OpenClipboard(m_hWnd))
        return true;  // no desktop: paste the internal block
    bool ok = false;
    HGLOBAL mark = GetClipboardData(BlockMarkFormat());
    if (mark && !LastMark().empty() && TextOf(mark) == LastMark())
        ok = true;
    else if (HGLOBAL text = GetClipboardData(CF_TEXT)) {
        CSheetBook::SetClipboardText(TextOf(text));
        ok = true;
    }
    CloseClipboard();
    return ok;
}

CSheetView::CSheetView(CSheetControl* pCtl) : m_pCtl(pCtl ? pCtl : CSheetControl::Create())
{
    if (pCtl)
        m_pCtl->AddRef();
    m_pCtl->SetViewHooks(this);
}

CSheetView::~CSheetView()
{
    m_edit.reset();
    m_pCtl->SetViewHooks(nullptr);
    m_pCtl->Release();
}

BOOL CSheetView::Create(DWORD dwStyle, const RECT& rect, CWnd* pParent, UINT nID)
{
    // Without a parent the control is a window of its own (tests, previews).
    dwStyle |= WS_VSCROLL | WS_HSCROLL;
    const BOOL ok = pParent ? CWnd::Create(nullptr, "", dwStyle | WS_CHILD, rect, pParent, nID)
                            : CWnd::CreateEx(0, nullptr, "", dwStyle | WS_POPUP, rect, nullptr, 0, nullptr);
    if (ok)
        UpdateScrollBars();
    return ok;
}

CSheetPaintArea CSheetView::ScreenArea() const
{
    CSheetPaintArea a;
    CRect rc;
    GetClientRect(&rc);
    a.rect = rc;
    const CSheetSheet& s = m_pCtl->Book().Sheet();
    // Frozen rows and columns stay; the rest scrolls past them.
    for (int r = 1; r <= s.FrozenRows(); ++r)
        a.titleRows.push_back(r);
    for (int c = 1; c <= s.FrozenCols(); ++c)
        a.titleCols.push_back(c);
    a.firstRow = std::max(s.TopRow(), s.FrozenRows() + 1);
    a.firstCol = std::max(s.LeftCol(), s.FrozenCols() + 1);
    a.bRowHeadings = s.ShowRowHeading();
    a.bColHeadings = s.ShowColHeading();
    a.bGridLines = s.ShowGridLines();
    return a;
}

void CSheetView::Refresh()
{
    if (GetSafeHwnd() && m_pCtl->SettingBool(kSheetDispRepaint, true)) {
        UpdateScrollBars();
        Invalidate(FALSE);
    }
}

void CSheetView::UpdateScrollBars()
{
    const CSheetSheet& s = Book().Sheet();
    SetScrollRange(SB_VERT, 1, std::max(1, std::max(s.MaxRow(), s.LastRowWithData())), FALSE);
    SetScrollPos(SB_VERT, s.TopRow(), TRUE);
    SetScrollRange(SB_HORZ, 1, std::max(1, std::max(s.MaxCol(), s.LastColWithData())), FALSE);
    SetScrollPos(SB_HORZ, s.LeftCol(), TRUE);
}

int CSheetView::Scrolled(UINT code, UINT pos, int first, int count, int page)
{
    switch (code) {
    case SB_LINEUP: return std::max(1, first - 1);
    case SB_LINEDOWN: return std::min(std::max(1, count), first + 1);
    case SB_PAGEUP: return std::max(1, first - page);
    case SB_PAGEDOWN: return std::min(std::max(1, count), first + page);
    case SB_THUMBPOSITION:
    case SB_THUMBTRACK: return std::clamp(static_cast<int>(pos), 1, std::max(1, count));
    case SB_TOP: return 1;
    case SB_BOTTOM: return std::max(1, count);
    default: return first;
    }
}

void CSheetView::OnVScroll(UINT nSBCode, UINT nPos, CScrollBar*)
{
    CSheetSheet& s = Book().Sheet();
    s.SetTopRow(Scrolled(nSBCode, nPos, s.TopRow(), std::max(s.MaxRow(), s.LastRowWithData()), 20));
    Refresh();
}

void CSheetView::OnHScroll(UINT nSBCode, UINT nPos, CScrollBar*)
{
    CSheetSheet& s = Book().Sheet();
    s.SetLeftCol(Scrolled(nSBCode, nPos, s.LeftCol(), std::max(s.MaxCol(), s.LastColWithData()), 5));
    Refresh();
}

void CSheetView::OnPaint()
{
    CPaintDC dc(this);
    CSheetPainter(*m_pCtl).Paint(dc, ScreenArea());
}

void CSheetView::OnSize(UINT, int, int) { Refresh(); }

void CSheetView::ShowActiveCell()
{
    if (!GetSafeHwnd())
        return;
    CSheetSheet& s = Book().Sheet();
    const int row = Book().ActiveRow(), col = Book().ActiveCol();
    if (row < s.TopRow())
        s.SetTopRow(row);
    if (col < s.LeftCol())
        s.SetLeftCol(col);
    CSheetPainter p(*m_pCtl);
    // Scroll forward until the cell lies wholly inside the client area.
    for (int guard = 0; guard < kSheetMaxRow; ++guard) {
        const CSheetPaintArea a = ScreenArea();
        const CRect rc = p.CellRect(a, row, col);
        const bool rowOk = !rc.IsRectEmpty() && rc.bottom <= a.rect.bottom;
        const bool colOk = !rc.IsRectEmpty() && rc.right <= a.rect.right;
        if ((rowOk || s.TopRow() >= row) && (colOk || s.LeftCol() >= col))
            break;
        if (!rowOk && s.TopRow() < row)
            s.SetTopRow(s.TopRow() + 1);
        if (!colOk && s.LeftCol() < col)
            s.SetLeftCol(s.LeftCol() + 1);
    }
    Refresh();
}

short CSheetView::Shift() const
{
    short s = 0;
    if (GetKeyState(VK_SHIFT) < 0)
        s |= 1;
    if (GetKeyState(VK_CONTROL) < 0)
        s |= 2;
    return s;
}

void CSheetView::OnLButtonDown(UINT nFlags, CPoint point)
{
    m_pCtl->FireMouse(kSheetEvMouseDown, 1, Shift(), point.x, point.y);
    if (IsEditing() && !FinishEdit(0))
        return;
    SetFocus();
    int row, col;
    CSheetPainter p(*m_pCtl);
    const CSheetPaintArea a = ScreenArea();
    if (const int id = p.ObjectAt(a, point)) {
        ChooseFromList(id, point);
        return;
    }
    p.HitTest(a, point, row, col);
    if (row < 0 || col < 0)
        return;
    if (!m_pCtl->SettingBool(kSheetDispAllowSelections, true))
        return;
    CSheetBook& b = Book();
    if (row == 0 && col > 0)
        b.SetSelection(-1, col, -1, col), b.SetActiveCell(b.Sheet().TopRow(), col);
    else if (col == 0 && row > 0)
        b.SetSelection(row, -1, row, -1), b.SetActiveCell(row, b.Sheet().LeftCol());
    else if (row == 0 && col == 0)
        b.SetSelection(-1, -1, -1, -1);
    else if (nFlags & MK_SHIFT)
        b.SetSelection(m_anchorRow, m_anchorCol, row, col);
    else {
        m_anchorRow = row, m_anchorCol = col;
        b.SetActiveCell(row, col);
        b.SetSelection(row, col, row, col);
        m_bDragging = true;
        SetCapture();
    }
    Refresh();
    m_pCtl->FireSelChange();
    if (row > 0 && col > 0)
        m_pCtl->FireClick(row, col);
}

void CSheetView::ChooseFromList(int id, CPoint point)
{
    CSheetObject* o = Book().Object(id);
    if (o && o->kind != kObjDropDown) {
        m_pCtl->FireObjClick(id);  // buttons and other objects are the host's
        return;
    }
    if (!o || o->items.empty())
        return;
    CMenu menu;
    menu.CreatePopupMenu();
    for (std::size_t i = 0; i < o->items.size(); ++i)
        menu.AppendMenu(MF_STRING | (static_cast<int>(i) + 1 == o->selection ? MF_CHECKED : 0), i + 1, o->items[i].c_str());
    ClientToScreen(&point);
    const int chosen = static_cast<int>(menu.TrackPopupMenu(TPM_RETURNCMD | TPM_LEFTALIGN, point.x, point.y, this));
    if (chosen < 1 || chosen > static_cast<int>(o->items.size()))
        return;
    o->selection = chosen;
    // The linked cell receives the number of the chosen entry.
    if (o->linkRow >= 1 && o->linkCol >= 1)
        Book().SetNumber(o->linkRow, o->linkCol, chosen);
    Refresh();
    Book().NotifyModified();
    // The host hears the choice after the linked cell holds it.
    m_pCtl->FireObjValueChanged(id);
}

void CSheetView::OnLButtonUp(UINT, CPoint point)
{
    if (m_bDragging) {
        m_bDragging = false;
        ReleaseCapture();
    }
    m_pCtl->FireMouse(kSheetEvMouseUp, 1, Shift(), point.x, point.y);
}

void CSheetView::OnMouseMove(UINT nFlags, CPoint point)
{
    m_pCtl->FireMouse(kSheetEvMouseMove, (nFlags & MK_LBUTTON) ? 1 : 0, Shift(), point.x, point.y);
    if (!m_bDragging)
        return;
    int row, col;
    CSheetPainter(*m_pCtl).HitTest(ScreenArea(), point, row, col);
    if (row < 1 || col < 1)
        return;
    const CSheetRange cur = Book().Selection();
    const CSheetRange want{std::min(row, m_anchorRow), std::min(col, m_anchorCol), std::max(row, m_anchorRow), std::max(col, m_anchorCol)};
    if (cur == want)
        return;
    Book().SetSelection(m_anchorRow, m_anchorCol, row, col);
    Refresh();
    m_pCtl->FireSelChange();
}

void CSheetView::OnLButtonDblClk(UINT, CPoint point)
{
    int row, col;
    if (CSheetPainter(*m_pCtl).HitTest(ScreenArea(), point, row, col))
        m_pCtl->FireDblClick(row, col);
}

void CSheetView::OnRButtonDown(UINT, CPoint point)
{
    if (IsEditing())
        FinishEdit(0);
    int row, col;
    CSheetPainter p(*m_pCtl);
    if (!p.HitTest(ScreenArea(), point, row, col))
        return;
    bool inside = false;
    for (const auto& r : Book().Selections())
        inside |= r.Contains(row, col);
    if (!inside) {
        Book().SetActiveCell(row, col);
        Refresh();
        m_pCtl->FireSelChange();
    }
    m_pCtl->FireRClick(row, col);
}

BOOL CSheetView::OnMouseWheel(UINT, short zDelta, CPoint)
{
    CSheetSheet& s = Book().Sheet();
    s.SetTopRow(std::clamp(s.TopRow() - zDelta / 40, 1, kSheetMaxRow));
    Refresh();
    return TRUE;
}

void CSheetView::MoveActive(int dr, int dc, bool extend)
{
    CSheetBook& b = Book();
    const CSheetSheet& s = b.Sheet();
    int row = b.ActiveRow(), col = b.ActiveCol();
    // Skip hidden lines.
    do
        row = std::clamp(row + dr, 1, kSheetMaxRow);
    while (dr && s.RowHidden(row) && row > 1 && row < kSheetMaxRow);
    do
        col = std::clamp(col + dc, 1, kSheetMaxCol);
    while (dc && s.ColHidden(col) && col > 1 && col < kSheetMaxCol);
    if (extend) {
        b.SetSelection(m_anchorRow, m_anchorCol, row, col);
        b.Sheet().SetActiveCell(row, col);
    } else {
        b.SetActiveCell(row, col);
        b.SetSelection(row, col, row, col);
        m_anchorRow = row, m_anchorCol = col;
    }
    ShowActiveCell();
    m_pCtl->FireSelChange();
}

void CSheetView::OnKeyDown(UINT nChar, UINT, UINT)
{
    short key = static_cast<short>(nChar);
    m_pCtl->FireKey(kSheetEvKeyDown, key, Shift());
    if (key == 0)
        return;  // a sink took the key
    const bool extend = GetKeyState(VK_SHIFT) < 0;
    if (GetKeyState(VK_CONTROL) < 0 && (key == 'C' || key == 'X' || key == 'V')) {
        CSheetBook& b = Book();
        const bool done = key == 'C' ? b.EditCopy() : key == 'X' ? b.EditCut()
                                                                 : TakeDesktopClipboard() && b.EditPaste();
        if (done && key != 'V')
            ClipboardCopied();
        if (done && key != 'C') {
            Refresh();
            b.NotifyModified();
        }
        return;
    }
    switch (key) {
    case VK_UP: MoveActive(-1, 0, extend); break;
    case VK_DOWN:
    case VK_RETURN: MoveActive(1, 0, extend && key == VK_DOWN); break;
    case VK_LEFT: MoveActive(0, -1, extend); break;
    case VK_RIGHT:
    case VK_TAB: MoveActive(0, 1, extend && key == VK_RIGHT); break;
    case VK_PRIOR: MoveActive(-20, 0, extend); break;
    case VK_NEXT: MoveActive(20, 0, extend); break;
    case VK_F2: StartEdit(false, true, false); break;
    case VK_DELETE: {
        CSheetBook& b = Book();
        if (b.ClearSelection(kClearValues)) {
            Refresh();
            b.NotifyModified();
        }
        break;
    }
    default: break;
    }
}

void CSheetView::OnKeyUp(UINT nChar, UINT, UINT)
{
    short key = static_cast<short>(nChar);
    m_pCtl->FireKey(kSheetEvKeyUp, key, Shift());
}

void CSheetView::OnChar(UINT nChar, UINT, UINT)
{
    short key = static_cast<short>(nChar);
    m_pCtl->FireKey(kSheetEvKeyPress, key, 0);
    if (key < 0x20 || key == 0x7F) {
        m_strTypedLead.clear();
        return;
    }
    // A printable character starts an edit that replaces the cell; a
    // character of the system code page arrives a byte at a time, and the
    // edit starts with all of its bytes. The rest of an input method's
    // commit comes here after the edit started: it goes on in the edit.
    m_strTypedLead += static_cast<char>(nChar);
    const auto* u = reinterpret_cast<const unsigned char*>(m_strTypedLead.data());
    const std::size_t n = m_strTypedLead.size();
    const bool incomplete = mx::IsLeadByte(u[0]) && (n == 1 || (n < 4 && u[1] >= 0x30 && u[1] <= 0x39));
    if (incomplete)
        return;
    const std::string typed = std::move(m_strTypedLead);
    m_strTypedLead.clear();
    if (IsEditing()) {
        m_edit->ReplaceSel(typed.c_str());
        return;
    }
    if (StartEdit(true, true, true) && m_edit) {
        m_edit->SetWindowText(typed.c_str());
        m_edit->SetSel(static_cast<int>(typed.size()), static_cast<int>(typed.size()));
    }
}

bool CSheetView::StartEdit(bool clear, bool, bool)
{
    if (IsEditing() || !GetSafeHwnd())
        return IsEditing();
    CSheetBook& b = Book();
    const int row = b.ActiveRow(), col = b.ActiveCol();
    if (!m_pCtl->SettingBool(kSheetDispAllowInCellEditing, true) || !b.CanEdit(row, col))
        return false;
    std::string text;
    if (!clear) {
        const std::string f = b.GetFormula(row, col);
        text = f.empty() ? b.GetText(row, col) : "=" + f;
    }
    if (m_pCtl->FireStartEdit(text))
        return false;  // refused by a sink
    // An editor opened by the press that began a selection drag (a host
    // starting the typing from its click) ends the drag: the mouse would
    // stay captured, and the next click anywhere, on a tool bar's button as
    // well, would only end the typing here.
    if (m_bDragging) {
        m_bDragging = false;
        ReleaseCapture();
    }
    ShowActiveCell();
    const CRect rc = CSheetPainter(*m_pCtl).CellRect(ScreenArea(), row, col);
    m_edit = std::make_unique<CEdit>();
    if (!m_edit->Create(WS_CHILD | WS_VISIBLE | ES_AUTOHSCROLL, rc, this, kEditId)) {
        m_edit.reset();
        return false;
    }
    m_editRow = row, m_editCol = col;
    m_edit->SetWindowText(text.c_str());
    m_edit->SetSel(0, -1);
    m_edit->SetFocus();
    return true;
}

bool CSheetView::FinishEdit(UINT moveKey)
{
    if (!m_edit)
        return true;
    CString s;
    m_edit->GetWindowText(s);
    std::string text = s.str();
    bool refused = m_pCtl->FireEndEdit(text);
    m_edit->DestroyWindow();
    m_edit.reset();
    SetFocus();
    CSheetBook& b = Book();
    std::string rule;
    if (!refused && !(text.size() > 1 && text[0] == '=') && !b.CheckValidation(m_editRow, m_editCol, text, &rule)) {
        // A value against the cell's validation rule is refused with its message.
        MessageBox(rule.empty() ? "输入的数据不符合审核条件" : rule.c_str(), nullptr, 0x40 /* information icon */);
        refused = true;
    }
    if (!refused) {
        if (!(text.size() > 1 && text[0] == '=' && b.SetFormula(m_editRow, m_editCol, text.substr(1))))
            b.SetText(m_editRow, m_editCol, text);
        b.NotifyModified();
    }
    Refresh();
    if (moveKey == VK_RETURN)
        MoveActive(1, 0, false);
    else if (moveKey == VK_TAB)
        MoveActive(0, 1, false);
    return true;
}

void CSheetView::CancelEdit()
{
    if (!m_edit)
        return;
    m_edit->DestroyWindow();
    m_edit.reset();
    SetFocus();
    Refresh();
    m_pCtl->FireCancelEdit();
}

BOOL CSheetView::PreTranslateMessage(MSG* pMsg)
{
    if (m_edit && pMsg->hwnd == m_edit->GetSafeHwnd() && pMsg->message == WM_KEYDOWN) {
        switch (pMsg->wParam) {
        case VK_RETURN:
        case VK_TAB: FinishEdit(static_cast<UINT>(pMsg->wParam)); return TRUE;
        case VK_ESCAPE: CancelEdit(); return TRUE;
        default: break;
        }
    }
    return CWnd::PreTranslateMessage(pMsg);
}

HRESULT CSheetView::RunDialog(DISPID id, VARIANT*, UINT)
{
    return SheetRunDialog(*this, id);
}

HRESULT CSheetView::Print(bool withDialog)
{
    SheetLastPrintRange() = {};
    if (withDialog && SheetRunDialog(*this, kSheetDispFilePrint) != S_OK)
        return S_FALSE;
    CDC dc;
    if (!dc.CreateDC(nullptr, nullptr, nullptr, nullptr))
        return E_FAIL;
    CSheetPrinter printer(*m_pCtl);
    const std::string title = Book().Sheet().Name();
    const CSheetPrintRange r = SheetLastPrintRange();
    return printer.PrintDocument(dc, title.c_str(), r.from, r.to) ? S_OK : E_FAIL;
}

HRESULT CSheetView::PreviewPage(LONG_PTR hdc, short page, short* pages)
{
    CDC* dc = CDC::FromHandle(reinterpret_cast<HDC>(hdc));
    if (!dc)
        return E_INVALIDARG;
    CSheetPrinter printer(*m_pCtl);
    printer.Paginate(dc->GetDeviceCaps(HORZRES), dc->GetDeviceCaps(VERTRES), dc->GetDeviceCaps(LOGPIXELSX));
    printer.PrintPage(*dc, page);
    if (pages)
        *pages = static_cast<short>(printer.PageCount());
    return S_OK;
}

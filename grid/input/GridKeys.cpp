// The grid's keys: one processing of key-down, character and key-up
// messages, run by the host's pre-translation or, for hosts that do not
// pre-translate, by the window's own handlers, which skip what the
// pre-translation already processed. Also the cell moves shared with the
// mouse, scrolling the current cell into view and the typed row jump.
#include <algorithm>

#include "CellDropList.h"
#include "GridTipWnd.h"
#include "QuadrilleCtrl.h"
#include "QuadrilleReport.h"

namespace {

bool KeyDown(int vk) { return ::GetKeyState(vk) < 0; }

LONG Width(const GridField& f) { return (f.dwFlags & GF_HIDDEN) ? 0 : f.nWidth; }

bool IsLargeType(SHORT t) { return t == DATATYPE_BLOB || t == DATATYPE_PIC || t == DATATYPE_MEMO; }

}  // namespace

// ---- small queries -------------------------------------------------------------

static bool Shown(const CWnd* p) { return p && p->m_hWnd && p->IsWindowVisible(); }

static SHORT CurrentType(const CQuadrilleCtrl& g)
{
    return g.m_nCurrentCol >= 0 && g.m_nCurrentCol < g.m_nColCount ? g.m_fields[static_cast<size_t>(g.m_nCurrentCol)].nType
                                                                   : static_cast<SHORT>(DATATYPE_UNKNOWN);
}

// The editor's selection and the lines of its text before the caret and in all.
struct EditorCaret
{
    int nStart = 0, nEnd = 0, nLength = 0, nLine = 0, nLines = 1;
};

static EditorCaret CaretOf(const CWnd* pEdit)
{
    EditorCaret c;
    if (!pEdit || !pEdit->m_hWnd)
        return c;
    DWORD s = 0, e = 0;
    pEdit->SendMessage(EM_GETSEL, reinterpret_cast<WPARAM>(&s), reinterpret_cast<LPARAM>(&e));
    c.nStart = static_cast<int>(s);
    c.nEnd = static_cast<int>(e);
    CString text;
    pEdit->GetWindowText(text);
    c.nLength = text.GetLength();
    const char* p = text.GetString();
    for (int i = 0; i < c.nLength; ++i)
        if (p[i] == '\n') {
            ++c.nLines;
            if (i < c.nEnd)
                ++c.nLine;
        }
    return c;
}

static bool InGridMode(const CQuadrilleCtrl& g) { return g.Report().cells.GetOpFocus() == mx::grid::ReportFocus::None; }

// ---- the routing of key messages ---------------------------------------------

namespace {

// The processing both paths share: TRUE when the message is consumed.
struct KeyProcessor
{
    CQuadrilleCtrl& g;
    // The window's own handlers delete the bound record at key-down, the
    // pre-translation at the release.
    bool bDirect = false;
    // The character's message is addressed to the grid's own window.
    bool bToGrid = false;

    BOOL ListKey(UINT vk)
    {
        CCellDropList* pList = g.GetDropList();
        if (vk == VK_UP || vk == VK_DOWN) {
            const int n = pList->GetCount();
            if (n > 0) {
                const int cur = pList->GetCurSel();
                // Cyclic: Up from none or the first goes to the last, Down from the last to the first.
                const int next = vk == VK_UP ? (cur <= 0 ? n - 1 : cur - 1) : (cur < 0 || cur >= n - 1 ? 0 : cur + 1);
                pList->SetCurSel(next);
            }
            return TRUE;
        }
        // Typing selects the first item that begins with what was typed
        // since the last key release; modifier keys type nothing.
        if (vk >= 0x20 && vk <= 0x5A) {
            g.m_input.strTypeAhead += static_cast<char>(vk);
            const int i = pList->FindString(-1, g.m_input.strTypeAhead);
            if (i >= 0)
                pList->SetCurSel(i);
        }
        return TRUE;
    }

    void MarkRows(LONG lFrom, LONG lTo, bool bOthersOff)
    {
        for (LONG r = 0; r < static_cast<LONG>(g.m_rows.size()); ++r) {
            const bool bIn = r >= std::min(lFrom, lTo) && r <= std::max(lFrom, lTo);
            if (bIn)
                g.m_rows[static_cast<size_t>(r)].bSelected = TRUE;
            else if (bOthersOff)
                g.m_rows[static_cast<size_t>(r)].bSelected = FALSE;
        }
    }

    // Shift+PgUp / Shift+PgDn with multiple selection: the rows from the
    // current one to the page target are marked, the current row moves to
    // the target once, and the view scrolls by a page.
    void PageMarks(bool bDown)
    {
        const LONG p = std::max<LONG>(1, g.GetDisRowCount());
        const LONG nCur = g.m_nCurrentRow;
        LONG nTarget = bDown ? nCur + p : nCur - p;
        nTarget = std::clamp(nTarget, g.m_nFixedRowCount, g.m_nRowCount - 1);
        MarkRows(nCur, nTarget, false);
        LONG nMin = g.m_nCurrentMinRow + (bDown ? p : -p);
        nMin = std::clamp(nMin, g.m_nFixedRowCount, std::max(g.m_nFixedRowCount, g.m_nRowCount - 1));
        if (nTarget != nCur && g.RowMoveAllowed(nTarget)) {
            const LONG nMode = g.m_nSelInputMode;
            g.m_nSelInputMode = 2;  // the marks are set here
            g.SelectCellAt(nTarget, g.m_nCurrentCol);
            g.m_nSelInputMode = nMode;
        }
        if (nMin != g.m_nCurrentMinRow) {
            g.m_nCurrentMinRow = nMin;
            g.FireTopLeftChanged();
        }
        g.InvalidateControl();
    }

    void Enter(bool bCtrl)
    {
        if (!g.m_pEditWnd)
            return;
        const SHORT t = CurrentType(g);
        if (!g.m_bEditMode && !g.m_bReadOnly && !IsLargeType(t)) {
            g.m_bEditMode = TRUE;
            g.StartCellEdit(g.m_nCurrentRow, g.m_nCurrentCol);
            return;
        }
        if (t == DATATYPE_ENUM) {
            if (!Shown(g.m_pDropListWnd)) {
                g.ShowDropList(g.m_nCurrentRow, g.m_nCurrentCol);
                return;
            }
            g.OnDropListSelect();
        }
        if (t == DATATYPE_STR && bCtrl)
            return;
        if (IsLargeType(t))
            g.OpenCellInput();
        const bool bEditor = Shown(g.m_pEditWnd);
        switch (g.m_nEnterMoveWay) {
        case 1: g.MoveUp(); break;
        case 2: g.MoveDown(); break;
        case 3:
            if (bEditor)
                g.m_pEditWnd->SendMessage(EM_SETSEL, 0, 0);
            g.MoveLeft(FALSE);
            break;
        case 4:
            if (bEditor) {
                const int n = g.m_pEditWnd->GetWindowTextLength();
                g.m_pEditWnd->SendMessage(EM_SETSEL, static_cast<WPARAM>(n), n);
            }
            g.MoveRight(FALSE);
            break;
        default: break;
        }
        g.InvalidateControl();
    }

    // Up and Down stay with a multi-line editor while the caret can move.
    bool LeftToEditor(bool bUp)
    {
        if (!g.m_bEditMode || !Shown(g.m_pEditWnd))
            return false;
        const EditorCaret c = CaretOf(g.m_pEditWnd);
        if (c.nLines <= 1)
            return false;
        return c.nStart != c.nEnd || (bUp ? c.nLine != 0 : c.nLine != c.nLines - 1);
    }

    BOOL KeyDown(UINT vk)
    {
        if (!InGridMode(g)) {
            BOOL bConsumed = FALSE;
            g.DesignerKeyDown(vk, &bConsumed);
            return bConsumed;
        }
        if (Shown(g.m_pDropListWnd) && vk != VK_TAB && vk != VK_RETURN && vk != VK_ESCAPE && vk != VK_LEFT &&
            vk != VK_RIGHT)
            return ListKey(vk);
        const bool bShift = ::KeyDown(VK_SHIFT), bCtrl = ::KeyDown(VK_CONTROL);
        const bool bEditor = Shown(g.m_pEditWnd);
        switch (vk) {
        case VK_TAB:
            if (bCtrl)
                return FALSE;
            if (g.m_nCurrentCol == g.m_nColCount - 1)
                g.m_nSelInputMode = 1;
            if (bShift)
                g.MoveLeft(TRUE);
            else
                g.MoveRight(TRUE);
            return TRUE;
        case VK_RETURN:
            Enter(bCtrl);
            return !bCtrl;
        case VK_ESCAPE:
            if (g.EndEdit())
                g.CancelBoundRecord();
            g.InvalidateControl();
            return FALSE;
        case VK_DELETE:
        case VK_DECIMAL:
            if (bDirect)
                g.DeleteBoundRecord();
            return FALSE;
        case VK_PRIOR:
        case VK_NEXT:
            if (g.m_bMultiSelFlag && bShift)
                PageMarks(vk == VK_NEXT);
            else if (vk == VK_PRIOR)
                g.ScrollUp(CQuadrilleCtrl::SCROLL_PAGE);
            else
                g.ScrollDown(CQuadrilleCtrl::SCROLL_PAGE);
            return FALSE;
        case VK_HOME:
        case VK_END:
            if (!bCtrl) {
                if (vk == VK_HOME)
                    g.MoveFirstColumn();
                else
                    g.MoveLastColumn();
                return FALSE;
            }
            if (g.m_bMultiSelFlag && bShift && g.m_nCurrentRow >= 0) {
                for (LONG r = 0; r < static_cast<LONG>(g.m_rows.size()); ++r)
                    g.m_rows[static_cast<size_t>(r)].bSelected =
                        vk == VK_HOME ? r < g.m_nCurrentRow : r >= g.m_nCurrentRow;
            }
            if (vk == VK_HOME)
                g.MoveFirstRow();
            else
                g.MoveLastRow();
            return FALSE;
        case VK_LEFT: g.MoveLeft(FALSE); return !bEditor;
        case VK_RIGHT: g.MoveRight(FALSE); return !bEditor;
        case VK_UP:
        case VK_DOWN:
            if (LeftToEditor(vk == VK_UP))
                return FALSE;
            g.m_nSelInputMode = 1;
            if (vk == VK_UP)
                g.MoveUp();
            else
                g.MoveDown();
            return !bCtrl;
        case 'A':
            if (bCtrl && g.m_bMultiSelFlag) {
                for (GridRow& row : g.m_rows)
                    row.bSelected = TRUE;
                g.InvalidateControl();
            }
            return FALSE;
        default: break;
        }
        if (bCtrl && ((vk >= '0' && vk <= '9') || (vk >= VK_NUMPAD0 && vk <= VK_NUMPAD9))) {
            const LONG nDigit = static_cast<LONG>(vk >= VK_NUMPAD0 ? vk - VK_NUMPAD0 : vk - '0');
            g.m_input.nRowJumpNumber = std::min<LONG>(g.m_input.nRowJumpNumber, 100000000) * 10 + nDigit;
            g.m_input.bRowJumpArmed = TRUE;
        }
        return FALSE;
    }

    void RowJump()
    {
        LONG n = g.m_input.nRowJumpNumber;
        n = std::max(n, g.m_nFixedRowCount);
        n = std::min(n, g.m_nRowCount - g.m_nFixedRowCount - 1);
        g.m_input.nRowJumpNumber = 0;
        g.m_input.bRowJumpArmed = FALSE;
        const LONG nRow = g.m_nFixedRowCount + n;
        if (nRow < g.m_nFixedRowCount || nRow >= g.m_nRowCount)
            return;
        g.m_nCurrentMinRow = nRow;
        g.FireTopLeftChanged();
        if (g.RowMoveAllowed(nRow))
            g.SelectCellAt(nRow, g.m_nCurrentCol >= g.m_nFixedColCount ? g.m_nCurrentCol : g.m_nFixedColCount);
        for (GridRow& row : g.m_rows)
            row.bSelected = FALSE;
        if (g.m_nCurrentRow >= 0 && g.m_nCurrentRow < static_cast<LONG>(g.m_rows.size()))
            g.m_rows[static_cast<size_t>(g.m_nCurrentRow)].bSelected = TRUE;
        g.InvalidateControl();
    }

    void KeyUp(UINT vk)
    {
        g.m_input.strTypeAhead.Empty();
        g.m_nSelInputMode = 2;
        if (!InGridMode(g)) {
            g.DesignerKeyUp(vk);
            return;
        }
        if (vk == VK_SHIFT)
            g.m_bKeyAnchorSet = FALSE;
        else if (vk == VK_CONTROL && g.m_input.bRowJumpArmed)
            RowJump();
        else if (vk == VK_DELETE && !bDirect)
            g.DeleteBoundRecord();
    }

    // TRUE when consumed.
    BOOL Char(UINT nChar)
    {
        if (!InGridMode(g)) {
            g.OnDesignerChar(nChar);  // the designer consumes no character
            return FALSE;
        }
        if (Shown(g.m_pDropListWnd))
            return TRUE;  // the key-down's type-ahead has chosen the item
        if (Shown(g.m_pEditWnd)) {
            // A character still addressed to the grid once its edit is open
            // (the trail byte of a two-byte character whose lead byte
            // started the edit, keys typed ahead) belongs to the edit.
            if (bToGrid) {
                g.m_pEditWnd->SendMessage(WM_CHAR, nChar, 1);
                return TRUE;
            }
            return FALSE;
        }
        if (!g.StartCellEdit(g.m_nCurrentRow, g.m_nCurrentCol))
            return TRUE;
        if (Shown(g.m_pEditWnd))
            g.m_pEditWnd->SendMessage(WM_CHAR, nChar, 1);
        return TRUE;
    }
};

}  // namespace

BOOL CQuadrilleCtrl::PreTranslateMessage(MSG* pMsg)
{
    const UINT m = pMsg->message;
    if (m != WM_KEYDOWN && m != WM_KEYUP && m != WM_CHAR && m != WM_SYSKEYDOWN)
        return COleControl::PreTranslateMessage(pMsg);
    // A key hides the tip first; the tip hands the key back to the grid.
    if ((m == WM_KEYDOWN || m == WM_SYSKEYDOWN) && Shown(GetTipWnd()))
        return GetTipWnd()->PreTranslateMessage(pMsg);
    if (m == WM_SYSKEYDOWN)
        return COleControl::PreTranslateMessage(pMsg);
    KeyProcessor k{*this};
    BOOL bConsumed = FALSE;
    const UINT vk = static_cast<UINT>(pMsg->wParam);
    if (m == WM_KEYDOWN)
        bConsumed = k.KeyDown(vk);
    else if (m == WM_KEYUP)
        k.KeyUp(vk);
    else {
        k.bToGrid = pMsg->hwnd == m_hWnd;
        bConsumed = k.Char(vk);
    }
    // Only a message for the control's own window reaches its handlers,
    // which clear the flag.
    m_bKeySeen = !bConsumed && pMsg->hwnd == m_hWnd;
    return bConsumed;
}

void CQuadrilleCtrl::OnKeyDown(UINT nChar, UINT, UINT)
{
    if (m_bKeySeen) {
        m_bKeySeen = FALSE;
        return;
    }
    KeyProcessor{*this, true}.KeyDown(nChar);
}

void CQuadrilleCtrl::OnKeyUp(UINT nChar, UINT, UINT)
{
    if (m_bKeySeen) {
        m_bKeySeen = FALSE;
        return;
    }
    KeyProcessor{*this, true}.KeyUp(nChar);
}

void CQuadrilleCtrl::OnGridChar(UINT nChar, UINT, UINT)
{
    if (m_bKeySeen) {
        m_bKeySeen = FALSE;
        return;
    }
    KeyProcessor{*this, true, true}.Char(nChar);
}

// ---- cell moves ------------------------------------------------------------------

namespace {

// A running edit is committed before a move; FALSE when it is refused.
bool CommitFirst(CQuadrilleCtrl& g)
{
    if (g.m_bEditMode && Shown(g.m_pEditWnd))
        return g.CommitCellEdit() != FALSE;
    return true;
}

// With only a cell's button showing, the single-cell moves leave an
// enumeration cell but not a boolean, font or colour cell.
bool ButtonLetsGo(const CQuadrilleCtrl& g)
{
    if (!g.m_bEditMode || Shown(g.m_pEditWnd))
        return true;
    const SHORT t = CurrentType(g);
    if (t == DATATYPE_ENUM)
        return true;
    return !(t == DATATYPE_BOOL || t == DATATYPE_FONT || t == DATATYPE_COLOR);
}

bool CurrentInside(const CQuadrilleCtrl& g)
{
    return g.m_nCurrentRow >= g.m_nFixedRowCount && g.m_nCurrentRow < g.m_nRowCount &&
           g.m_nCurrentCol >= g.m_nFixedColCount && g.m_nCurrentCol < g.m_nColCount;
}

bool Hidden(const CQuadrilleCtrl& g, LONG c)
{
    return c >= 0 && c < g.m_nColCount && (g.m_fields[static_cast<size_t>(c)].dwFlags & GF_HIDDEN);
}

LONG DataWidth(const CQuadrilleCtrl& g)
{
    return g.m_layout.bPainted ? g.m_layout.rcData.Width()
                               : std::max<LONG>(0, g.m_layout.rcClient.right - g.m_layout.nBorder - g.m_layout.rcData.left);
}

// The last column the view shows, wholly or in part.
LONG LastPaintedCol(const CQuadrilleCtrl& g)
{
    if (g.m_layout.bPainted && g.m_layout.nLastVisibleCol >= 0)
        return g.m_layout.nLastVisibleCol;
    LONG x = 0, c = g.m_nCurrentMinCol;
    const LONG w = DataWidth(g);
    for (; c < g.m_nColCount; ++c) {
        x += Width(g.m_fields[static_cast<size_t>(c)]);
        if (x >= w)
            return c;
    }
    return g.m_nColCount - 1;
}

LONG DataHeight(const CQuadrilleCtrl& g)
{
    if (g.m_layout.bPainted)
        return g.m_layout.rcData.Height();
    return std::max<LONG>(0, g.GetDisRowCount() * g.GetRowHeightPixels());
}

void ScrollIntoView(CQuadrilleCtrl& g)
{
    if (!CurrentInside(g))
        return;
    bool bFire = false;
    const LONG nRowHeight = std::max<LONG>(1, g.GetRowHeightPixels());
    const LONG nDataHeight = DataHeight(g);
    if (g.m_nCurrentRow < g.m_nCurrentMinRow)
        g.m_nCurrentMinRow = g.m_nCurrentRow;
    if (g.m_nCurrentCol < g.m_nCurrentMinCol)
        g.m_nCurrentMinCol = g.m_nCurrentCol;
    if (nRowHeight * (g.m_nCurrentRow - g.m_nCurrentMinRow + 1) > nDataHeight) {
        g.m_nCurrentMinRow = std::max(g.m_nFixedRowCount, g.m_nCurrentRow - nDataHeight / nRowHeight + 1);
        bFire = true;
    }
    // A column scrolls in only when the view cuts it off.
    const LONG nLast = LastPaintedCol(g);
    LONG xRight = 0;
    for (LONG c = g.m_nCurrentMinCol; c <= g.m_nCurrentCol; ++c)
        xRight += Width(g.m_fields[static_cast<size_t>(c)]);
    if (g.m_nCurrentCol >= nLast && xRight > DataWidth(g)) {
        g.m_nCurrentMinCol = std::min(g.m_nColCount - 1, g.m_nCurrentMinCol + (g.m_nCurrentCol - nLast + 1));
        bFire = true;
    }
    if (bFire)
        g.FireTopLeftChanged();
    g.InvalidateControl();
}

// A move by a key out of a cell being edited: its text is committed, and
// the editor goes on in the cell reached with that cell's own text, never
// carrying the text it had over the new cell. A cell the view does not show
// (or a host that hid the editor or made the grid read-only on the move)
// leaves no editor; a typed character starts one there.
class CEditorFollows
{
public:
    explicit CEditorFollows(CQuadrilleCtrl& g)
        : m_g(g), m_bEditing(g.m_bEditMode && Shown(g.m_pEditWnd)), m_nRow(g.m_nCurrentRow), m_nCol(g.m_nCurrentCol)
    {
    }
    ~CEditorFollows()
    {
        if (!m_bEditing || (m_g.m_nCurrentRow == m_nRow && m_g.m_nCurrentCol == m_nCol))
            return;
        if (!m_g.m_bEditMode || !Shown(m_g.m_pEditWnd) || m_g.m_bReadOnly)
            return;
        if (m_g.IsInPaintedView(m_g.m_nCurrentRow, m_g.m_nCurrentCol))
            m_g.StartCellEdit(m_g.m_nCurrentRow, m_g.m_nCurrentCol);
        else
            m_g.HideCellEditors();
    }
    CEditorFollows(const CEditorFollows&) = delete;
    CEditorFollows& operator=(const CEditorFollows&) = delete;

private:
    CQuadrilleCtrl& m_g;
    const bool m_bEditing;
    const LONG m_nRow, m_nCol;
};

}  // namespace

BOOL CQuadrilleCtrl::MoveLeft(BOOL bForced)
{
    if (!bForced && m_pEditWnd && CWnd::GetFocus() == m_pEditWnd) {
        const EditorCaret c = CaretOf(m_pEditWnd);
        if (c.nStart != 0 || c.nEnd != 0)
            return FALSE;
    }
    if (!CurrentInside(*this) || !CommitFirst(*this) || !ButtonLetsGo(*this))
        return FALSE;
    const CEditorFollows follows(*this);
    if (m_nCurrentCol != m_nFixedColCount) {
        LONG nCol = m_nCurrentCol - 1;
        const bool bButtonOnly = m_bEditMode && !Shown(m_pEditWnd);
        if (Hidden(*this, nCol) && !bButtonOnly && nCol - 1 >= m_nFixedColCount)
            --nCol;
        SelectCellAt(m_nCurrentRow, nCol);
    } else if (m_nCurrentRow != m_nFixedRowCount && RowMoveAllowed(m_nCurrentRow - 1)) {
        SelectCellAt(m_nCurrentRow - 1, m_nColCount - 1);
    }
    ScrollIntoView(*this);
    return TRUE;
}

BOOL CQuadrilleCtrl::MoveRight(BOOL bForced)
{
    if (!bForced && m_pEditWnd && CWnd::GetFocus() == m_pEditWnd) {
        const EditorCaret c = CaretOf(m_pEditWnd);
        if (c.nStart != c.nLength || c.nEnd != c.nLength)
            return FALSE;
    }
    if (!CurrentInside(*this) || !CommitFirst(*this) || !ButtonLetsGo(*this))
        return FALSE;
    const CEditorFollows follows(*this);
    if (m_nCurrentCol != m_nColCount - 1) {
        LONG nCol = m_nCurrentCol + 1;
        const bool bButtonOnly = m_bEditMode && !Shown(m_pEditWnd);
        if (Hidden(*this, nCol) && !bButtonOnly && nCol + 1 < m_nColCount)
            ++nCol;
        SelectCellAt(m_nCurrentRow, nCol);
    } else if (m_nCurrentRow != m_nRowCount - 1 && RowMoveAllowed(m_nCurrentRow + 1)) {
        SelectCellAt(m_nCurrentRow + 1, m_nFixedColCount);
    }
    ScrollIntoView(*this);
    return TRUE;
}

BOOL CQuadrilleCtrl::MoveUp()
{
    if (!CurrentInside(*this) || !CommitFirst(*this) || !ButtonLetsGo(*this))
        return FALSE;
    const CEditorFollows follows(*this);
    if (m_nCurrentRow > m_nFixedRowCount && RowMoveAllowed(m_nCurrentRow - 1))
        SelectCellAt(m_nCurrentRow - 1, m_nCurrentCol);
    ScrollIntoView(*this);
    return TRUE;
}

BOOL CQuadrilleCtrl::MoveDown()
{
    if (!CurrentInside(*this) || !CommitFirst(*this) || !ButtonLetsGo(*this))
        return FALSE;
    const CEditorFollows follows(*this);
    if (m_nCurrentRow < m_nRowCount - 1) {
        if (RowMoveAllowed(m_nCurrentRow + 1))
            SelectCellAt(m_nCurrentRow + 1, m_nCurrentCol);
    } else if (m_pRecordBinding) {
        AppendBoundRecord();
    }
    ScrollIntoView(*this);
    return TRUE;
}

BOOL CQuadrilleCtrl::MoveFirstColumn()
{
    if (!CurrentInside(*this) || !CommitFirst(*this))
        return FALSE;
    if (m_nCurrentMinCol != m_nFixedColCount) {
        m_nCurrentMinCol = m_nFixedColCount;
        FireTopLeftChanged();
        InvalidateControl();
    }
    SelectCellAt(m_nCurrentRow, m_nFixedColCount);
    return TRUE;
}

BOOL CQuadrilleCtrl::MoveLastColumn()
{
    if (!CurrentInside(*this) || !CommitFirst(*this))
        return FALSE;
    if (LastPaintedCol(*this) != m_nColCount - 1) {
        const LONG nWidth = DataWidth(*this);
        LONG nSum = 0;
        for (LONG c = m_nColCount - 1; c >= m_nFixedColCount; --c) {
            nSum += Width(m_fields[static_cast<size_t>(c)]);
            if (nSum >= nWidth) {
                m_nCurrentMinCol = std::min(m_nColCount - 1, c + 1);
                FireTopLeftChanged();
                InvalidateControl();
                break;
            }
        }
    }
    SelectCellAt(m_nCurrentRow, m_nColCount - 1);
    return TRUE;
}

BOOL CQuadrilleCtrl::MoveFirstRow()
{
    if (!CurrentInside(*this) || !CommitFirst(*this))
        return FALSE;
    if (m_nCurrentMinRow != m_nFixedRowCount) {
        m_nCurrentMinRow = m_nFixedRowCount;
        FireTopLeftChanged();
        InvalidateControl();
    }
    SelectCellAt(m_nFixedRowCount, m_nCurrentCol);
    return TRUE;
}

BOOL CQuadrilleCtrl::MoveLastRow()
{
    if (!CurrentInside(*this) || !CommitFirst(*this))
        return FALSE;
    const LONG nVisible = std::max<LONG>(1, GetDisRowCount());
    if (m_nCurrentMinRow + nVisible < m_nRowCount) {
        m_nCurrentMinRow = std::max(m_nFixedRowCount, m_nRowCount - nVisible);
        FireTopLeftChanged();
        InvalidateControl();
    }
    SelectCellAt(m_nRowCount - 1, m_nCurrentCol);
    return TRUE;
}

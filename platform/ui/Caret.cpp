// The caret: one per program, owned by a window, drawn by the window layer
// over the window's own painting (inverted, as the window system draws it),
// so that paints, screenshots and RenderToPng show it. It does not blink.
#include <QtGui/QPainter>
#include <QtWidgets/QWidget>

#include "UiInt.h"

using namespace mx::ui;

namespace {

struct CaretState
{
    HWND owner = nullptr;
    int cx = 0;
    int cy = 0;
    POINT pos{0, 0};
    int hideCount = 1;  // a new caret is hidden until ShowCaret
    bool gray = false;
};

// The caret, forgotten once its owner window is gone (as the window system
// destroys it with its window).
CaretState& Caret()
{
    static CaretState s;
    if (s.owner && !Find(s.owner))
        s = CaretState{};
    return s;
}

// The caret's rectangle in the owner's widget.
QRect CaretRect(const CaretState& c)
{
    RECT m{0, 0, 0, 0};
    if (Window* w = Find(c.owner); w && IsHostWindow(*w) && (w->style & WS_CHILD))
        m = NonClientMargins(*w);
    return QRect(c.pos.x + m.left, c.pos.y + m.top, std::max(1, c.cx), std::max(1, c.cy));
}

void Repaint(const CaretState& c)
{
    if (!Find(c.owner))
        return;
    if (QWidget* w = WidgetOf(c.owner))
        w->update(CaretRect(c));
}

}  // namespace

BOOL CreateCaret(HWND hWnd, HBITMAP hBitmap, int nWidth, int nHeight)
{
    if (!Find(hWnd))
        return FALSE;
    DestroyCaret();
    CaretState& c = Caret();
    c.owner = hWnd;
    c.cx = nWidth > 0 ? nWidth : GetSystemMetrics(SM_CXBORDER);
    c.cy = nHeight > 0 ? nHeight : GetSystemMetrics(SM_CYBORDER);
    c.pos = POINT{0, 0};
    c.hideCount = 1;
    c.gray = reinterpret_cast<std::uintptr_t>(hBitmap) == 1;
    return TRUE;
}

BOOL DestroyCaret()
{
    CaretState& c = Caret();
    if (!c.owner)
        return FALSE;
    const bool shown = c.hideCount == 0;
    if (shown)
        Repaint(c);
    c = CaretState{};
    return TRUE;
}

BOOL ShowCaret(HWND hWnd)
{
    CaretState& c = Caret();
    if (!c.owner || (hWnd && hWnd != c.owner) || c.hideCount == 0)
        return FALSE;
    if (--c.hideCount == 0)
        Repaint(c);
    return TRUE;
}

BOOL HideCaret(HWND hWnd)
{
    CaretState& c = Caret();
    if (!c.owner || (hWnd && hWnd != c.owner))
        return FALSE;
    if (c.hideCount++ == 0)
        Repaint(c);
    return TRUE;
}

BOOL SetCaretPos(int x, int y)
{
    CaretState& c = Caret();
    if (!c.owner)
        return FALSE;
    if (c.hideCount == 0)
        Repaint(c);
    c.pos = POINT{x, y};
    if (c.hideCount == 0)
        Repaint(c);
    return TRUE;
}

BOOL GetCaretPos(LPPOINT lpPoint)
{
    const CaretState& c = Caret();
    if (!lpPoint || !c.owner)
        return FALSE;
    *lpPoint = c.pos;
    return TRUE;
}

UINT GetCaretBlinkTime() { return 530; }

namespace mx::ui {

void PaintCaret(HWND hWnd, QPainter& painter)
{
    CaretState& c = Caret();
    if (c.owner != hWnd || c.hideCount != 0)
        return;
    painter.save();
    painter.setClipping(false);
    painter.setCompositionMode(QPainter::RasterOp_SourceXorDestination);
    painter.fillRect(CaretRect(c), c.gray ? QColor(128, 128, 128) : QColor(255, 255, 255));
    painter.restore();
}

}  // namespace mx::ui

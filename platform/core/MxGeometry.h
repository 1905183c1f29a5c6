// Points, sizes and rectangles with Win32's layout (LONG members) and the
// framework's classes over them. A rectangle's right and bottom edges are
// outside it: PtInRect excludes them and Width is right - left.
#pragma once

#include <algorithm>

#include "MxWinTypes.h"

// Gives plain coordinate structs arithmetic, hit testing and set operations through classes that
// add no data of their own, so a CRect can stand wherever a RECT is wanted. Most rectangle
// operators copy or forward to a few in-place members such as OffsetRect, InflateRect,
// IntersectRect and UnionRect, so a change there reaches the operators too. Edges are stored as
// given: only NormalizeRect reorders them, and a rectangle with reversed edges counts as empty
// until it is called. Pointer arguments are dereferenced without a test, so they must not be null.
struct POINT
{
    LONG x;
    LONG y;
};
struct SIZE
{
    LONG cx;
    LONG cy;
};
struct RECT
{
    LONG left;
    LONG top;
    LONG right;
    LONG bottom;
};
struct POINTS
{
    SHORT x;
    SHORT y;
};
using LPPOINT = POINT*;
using LPSIZE = SIZE*;
using LPRECT = RECT*;
using LPCRECT = const RECT*;
using LPCPOINT = const POINT*;

// CPoint names CSize in its declarations before that class is defined.
class CSize;
class CRect;

class CPoint : public POINT
{
public:
    CPoint() : POINT{0, 0} {}
    CPoint(int initX, int initY) : POINT{initX, initY} {}
    CPoint(POINT pt) : POINT(pt) {}
    // Explicit, so a size becomes a point only where the conversion is written out.
    explicit CPoint(SIZE sz) : POINT{sz.cx, sz.cy} {}
    // Low word x, high word y, as a message's lParam carries a point.
    explicit CPoint(LPARAM dw) : POINT{static_cast<SHORT>(LOWORD(dw)), static_cast<SHORT>(HIWORD(dw))} {}

    void Offset(int xOffset, int yOffset)
    {
        x += xOffset;
        y += yOffset;
    }
    void Offset(POINT pt) { Offset(pt.x, pt.y); }
    void SetPoint(int X, int Y)
    {
        x = X;
        y = Y;
    }

    bool operator==(POINT pt) const { return x == pt.x && y == pt.y; }
    bool operator!=(POINT pt) const { return !(*this == pt); }
    CPoint& operator+=(POINT pt)
    {
        Offset(pt);
        return *this;
    }
    CPoint& operator-=(POINT pt)
    {
        Offset(-pt.x, -pt.y);
        return *this;
    }
    inline CPoint& operator+=(SIZE sz);
    inline CPoint& operator-=(SIZE sz);
    CPoint operator-() const { return CPoint(-x, -y); }
    CPoint operator+(POINT pt) const { return CPoint(x + pt.x, y + pt.y); }
    inline CPoint operator+(SIZE sz) const;
    inline CPoint operator-(SIZE sz) const;
    // The difference of two points is a size: (10,7) - (4,2) gives (6,5). The body has to follow
    // CSize, which is still incomplete here.
    inline CSize operator-(POINT pt) const;
};

class CSize : public SIZE
{
public:
    CSize() : SIZE{0, 0} {}
    CSize(int initCX, int initCY) : SIZE{initCX, initCY} {}
    CSize(SIZE sz) : SIZE(sz) {}
    explicit CSize(POINT pt) : SIZE{pt.x, pt.y} {}

    void SetSize(int CX, int CY)
    {
        cx = CX;
        cy = CY;
    }
    bool operator==(SIZE sz) const { return cx == sz.cx && cy == sz.cy; }
    bool operator!=(SIZE sz) const { return !(*this == sz); }
    CSize& operator+=(SIZE sz)
    {
        cx += sz.cx;
        cy += sz.cy;
        return *this;
    }
    CSize& operator-=(SIZE sz)
    {
        cx -= sz.cx;
        cy -= sz.cy;
        return *this;
    }
    CSize operator+(SIZE sz) const { return CSize(cx + sz.cx, cy + sz.cy); }
    CSize operator-(SIZE sz) const { return CSize(cx - sz.cx, cy - sz.cy); }
    CSize operator-() const { return CSize(-cx, -cy); }
};

inline CPoint& CPoint::operator+=(SIZE sz)
{
    Offset(sz.cx, sz.cy);
    return *this;
}
inline CPoint& CPoint::operator-=(SIZE sz)
{
    Offset(-sz.cx, -sz.cy);
    return *this;
}
inline CPoint CPoint::operator+(SIZE sz) const { return CPoint(x + sz.cx, y + sz.cy); }
inline CPoint CPoint::operator-(SIZE sz) const { return CPoint(x - sz.cx, y - sz.cy); }
inline CSize CPoint::operator-(POINT pt) const { return CSize(x - pt.x, y - pt.y); }

// Must gain no data members or virtual functions: the corner references and the conversions to
// RECT pointers count on the bare four-edge layout.
class CRect : public RECT
{
public:
    CRect() : RECT{0, 0, 0, 0} {}
    CRect(int l, int t, int r, int b) : RECT{l, t, r, b} {}
    CRect(const RECT& rc) : RECT(rc) {}
    CRect(LPCRECT prc) : RECT(*prc) {}
    // The size is added to the corner: point (10,20) with size (30,40) gives right 40 and bottom
    // 60.
    CRect(POINT pt, SIZE sz) : RECT{pt.x, pt.y, pt.x + sz.cx, pt.y + sz.cy} {}
    // The corners are not sorted; swapped ones give a negative width or height.
    CRect(POINT topLeft, POINT bottomRight) : RECT{topLeft.x, topLeft.y, bottomRight.x, bottomRight.y} {}

    // Negative when the edges are reversed: left 10 and right 4 give -6.
    int Width() const { return right - left; }
    int Height() const { return bottom - top; }
    CSize Size() const { return CSize(Width(), Height()); }
    // References into the rectangle, as the framework gives them.
    CPoint& TopLeft() { return *reinterpret_cast<CPoint*>(&left); }
    // Views right and bottom as one point, which works because they are adjacent LONGs in the
    // order of x and y. Writing through the reference moves the rectangle's edges, and it must not
    // outlive the rectangle.
    CPoint& BottomRight() { return *reinterpret_cast<CPoint*>(&right); }
    const CPoint& TopLeft() const { return *reinterpret_cast<const CPoint*>(&left); }
    const CPoint& BottomRight() const { return *reinterpret_cast<const CPoint*>(&right); }
    // Integer division drops the fraction toward zero: edges 0 and 5 give 2, edges -5 and 0 give
    // -2.
    CPoint CenterPoint() const { return CPoint((left + right) / 2, (top + bottom) / 2); }

    // Lets a CRect be passed directly to calls taking a RECT pointer; the pointer refers to this
    // object, so the callee's changes land here.
    operator LPRECT() { return this; }
    operator LPCRECT() const { return this; }

    // Empty: no area (width or height <= 0). Null: all four edges zero.
    bool IsRectEmpty() const { return right <= left || bottom <= top; }
    // Stricter than empty: {5,5,5,9} has no area, yet is not null.
    bool IsRectNull() const { return left == 0 && top == 0 && right == 0 && bottom == 0; }
    // With edges {0,0,10,10}, (0,0) and (9,9) are inside and (10,9) is not, so rectangles sharing
    // an edge never both claim a point.
    bool PtInRect(POINT pt) const { return pt.x >= left && pt.x < right && pt.y >= top && pt.y < bottom; }
    // Compares edges, not area: two empty rectangles at different places are unequal.
    bool EqualRect(LPCRECT prc) const
    {
        return left == prc->left && top == prc->top && right == prc->right && bottom == prc->bottom;
    }

    void SetRect(int l, int t, int r, int b)
    {
        left = l;
        top = t;
        right = r;
        bottom = b;
    }
    void SetRect(POINT topLeft, POINT bottomRight) { SetRect(topLeft.x, topLeft.y, bottomRight.x, bottomRight.y); }
    void SetRectEmpty() { SetRect(0, 0, 0, 0); }
    // The cast selects RECT's own assignment. Assigning through CRect would call operator=, which
    // calls this method again without end.
    void CopyRect(LPCRECT prc) { *static_cast<RECT*>(this) = *prc; }

    // Both sides move, so the width grows by twice x: {10,10,20,20} inflated by (2,3) becomes
    // {8,7,22,23}. Negative amounts shrink.
    void InflateRect(int x, int y)
    {
        left -= x;
        top -= y;
        right += x;
        bottom += y;
    }
    void InflateRect(SIZE sz) { InflateRect(sz.cx, sz.cy); }
    // The four fields of prc are read as distances per side, not as a position.
    void InflateRect(LPCRECT prc)
    {
        left -= prc->left;
        top -= prc->top;
        right += prc->right;
        bottom += prc->bottom;
    }
    void InflateRect(int l, int t, int r, int b)
    {
        left -= l;
        top -= t;
        right += r;
        bottom += b;
    }
    // Nothing stops the edges from crossing: a width of 10 deflated by 6 becomes -2, and the
    // rectangle then counts as empty.
    void DeflateRect(int x, int y) { InflateRect(-x, -y); }
    void DeflateRect(SIZE sz) { InflateRect(-sz.cx, -sz.cy); }
    void DeflateRect(LPCRECT prc)
    {
        left += prc->left;
        top += prc->top;
        right -= prc->right;
        bottom -= prc->bottom;
    }
    void DeflateRect(int l, int t, int r, int b) { InflateRect(-l, -t, -r, -b); }

    void OffsetRect(int x, int y)
    {
        left += x;
        top += y;
        right += x;
        bottom += y;
    }
    void OffsetRect(POINT pt) { OffsetRect(pt.x, pt.y); }
    void OffsetRect(SIZE sz) { OffsetRect(sz.cx, sz.cy); }
    void MoveToX(int x)
    {
        // The right edge goes first because Width() still needs the old left. Moving left 10,
        // right 30 to 5 gives right 5 + 20 = 25; with left set first, the width would read 25 and
        // right would stay 30.
        right = x + Width();
        left = x;
    }
    void MoveToY(int y)
    {
        // Bottom before top, for the same reason as in MoveToX.
        bottom = y + Height();
        top = y;
    }
    void MoveToXY(int x, int y)
    {
        MoveToX(x);
        MoveToY(y);
    }
    void MoveToXY(POINT pt) { MoveToXY(pt.x, pt.y); }

    // Swaps edges so that left <= right and top <= bottom.
    void NormalizeRect()
    {
        // Each axis is handled by itself: {30,5,10,20} becomes {10,5,30,20}.
        if (left > right)
            std::swap(left, right);
        if (top > bottom)
            std::swap(top, bottom);
    }

    // The overlap of the two; empty (all zero) and false when they do not meet.
    bool IntersectRect(LPCRECT a, LPCRECT b)
    {
        // Takes the inner edge on each side: {0,0,10,10} and {5,5,20,20} give {5,5,10,10}.
        // Rectangles that only touch, such as {0,0,10,10} and {10,0,20,10}, give zero width and
        // count as not meeting. Building the result in a local lets a or b point to this object.
        CRect r(std::max(a->left, b->left), std::max(a->top, b->top), std::min(a->right, b->right),
                std::min(a->bottom, b->bottom));
        if (r.IsRectEmpty()) {
            SetRectEmpty();
            return false;
        }
        *this = r;
        return true;
    }
    // The smallest rectangle holding both; an empty operand is ignored.
    bool UnionRect(LPCRECT a, LPCRECT b)
    {
        // Copies come first, so either operand may be this object.
        const CRect ra(a), rb(b);
        if (ra.IsRectEmpty() && rb.IsRectEmpty()) {
            SetRectEmpty();
            return false;
        }
        // Without this case an all-zero operand would stretch the result to the origin: joined
        // with {50,50,60,60} it must give just that rectangle.
        if (ra.IsRectEmpty())
            *this = rb;
        else if (rb.IsRectEmpty())
            *this = ra;
        else
            SetRect(std::min(ra.left, rb.left), std::min(ra.top, rb.top), std::max(ra.right, rb.right),
                    std::max(ra.bottom, rb.bottom));
        return true;
    }

    CRect& operator=(const RECT& rc)
    {
        CopyRect(&rc);
        return *this;
    }
    bool operator==(const RECT& rc) const { return EqualRect(&rc); }
    bool operator!=(const RECT& rc) const { return !EqualRect(&rc); }
    CRect& operator+=(POINT pt)
    {
        OffsetRect(pt);
        return *this;
    }
    CRect& operator+=(SIZE sz)
    {
        OffsetRect(sz);
        return *this;
    }
    // The operand's type picks the meaning: a point or size shifts the rectangle, a rectangle
    // pointer widens it by margins per side.
    CRect& operator+=(LPCRECT prc)
    {
        InflateRect(prc);
        return *this;
    }
    CRect& operator-=(POINT pt)
    {
        OffsetRect(-pt.x, -pt.y);
        return *this;
    }
    CRect& operator-=(SIZE sz)
    {
        OffsetRect(-sz.cx, -sz.cy);
        return *this;
    }
    CRect& operator-=(LPCRECT prc)
    {
        DeflateRect(prc);
        return *this;
    }
    // The bool result is dropped; rectangles that do not meet leave this one all zero, which
    // IsRectEmpty reports.
    CRect& operator&=(const RECT& rc)
    {
        CRect a(*this);
        IntersectRect(&a, &rc);
        return *this;
    }
    CRect& operator|=(const RECT& rc)
    {
        CRect a(*this);
        UnionRect(&a, &rc);
        return *this;
    }
    CRect operator+(POINT pt) const
    {
        CRect r(*this);
        r.OffsetRect(pt);
        return r;
    }
    CRect operator-(POINT pt) const
    {
        CRect r(*this);
        r.OffsetRect(-pt.x, -pt.y);
        return r;
    }
    CRect operator+(SIZE sz) const
    {
        CRect r(*this);
        r.OffsetRect(sz);
        return r;
    }
    CRect operator-(SIZE sz) const
    {
        CRect r(*this);
        r.OffsetRect(-sz.cx, -sz.cy);
        return r;
    }
    CRect operator&(const RECT& rc) const
    {
        CRect r;
        r.IntersectRect(this, &rc);
        return r;
    }
    // Gives the bounding box, so it may cover area that neither operand holds.
    CRect operator|(const RECT& rc) const
    {
        CRect r;
        r.UnionRect(this, &rc);
        return r;
    }
};

// Stops the build if LONG is not 4 bytes wide, as would happen if it were mapped to a 64-bit long.
static_assert(sizeof(RECT) == 16 && sizeof(POINT) == 8 && sizeof(SIZE) == 8, "Win32 layout");

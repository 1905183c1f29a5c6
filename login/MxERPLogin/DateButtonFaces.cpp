// The date button's faces over an owner-drawn button.
#include "DateButtonFaces.h"

#include "LoginResources.h"

// Loads four bitmaps once at construction and, on each draw, stretches the one matching the
// button's state over the item's rectangle. The order of the names fixes the indexes that Draw
// uses.
CDateButtonFaces::CDateButtonFaces()
{
    static const char* const kNames[] = {"DATEU", "DATED", "DATEF", "DATEX"};
    for (int i = 0; i < 4; ++i)
        mxlogin::LoadNamedBitmap(m_faces[i], kNames[i]);
}

void CDateButtonFaces::Draw(const DRAWITEMSTRUCT& item)
{
    const UINT s = item.itemState;
    // Disabled wins over pressed and pressed over focused: a focused button held down
    // (ODS_SELECTED | ODS_FOCUS) takes m_faces[1], not m_faces[2].
    CBitmap& face = (s & ODS_DISABLED) ? m_faces[3] : (s & ODS_SELECTED) ? m_faces[1]
                                                  : (s & ODS_FOCUS)      ? m_faces[2]
                                                                         : m_faces[0];
    CDC* dc = CDC::FromHandle(item.hDC);
    CDC mem;
    BITMAP bm{};
    if (!face.GetSafeHandle() || !mem.CreateCompatibleDC(dc) || !face.GetBitmap(&bm))
        return;
    CBitmap* old = mem.SelectObject(&face);
    const CRect& r = reinterpret_cast<const CRect&>(item.rcItem);
    dc->StretchBlt(r.left, r.top, r.Width(), r.Height(), &mem, 0, 0, bm.bmWidth, bm.bmHeight, SRCCOPY);
    mem.SelectObject(old);
}

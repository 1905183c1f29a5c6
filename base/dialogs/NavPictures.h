// Drawing helpers of the navigators' pictures painted in code: a text in a
// font by face, a rounded frame, the two-frame command strips (normal and
// lit) registered with the base module, and the registration of a
// navigator's pictures.
#pragma once

#include <cstddef>

#include "DC.h"
#include "MxLibrary.h"
#include "UiResource.h"

namespace mx::navpictures {

void Text(CDC& dc, const char* text, CRect rc, int height, COLORREF colour, int weight, const char* face = "黑体",
          UINT format = DT_CENTER | DT_VCENTER | DT_SINGLELINE);
void Frame(CDC& dc, CRect rc, COLORREF fill, COLORREF edge, int round);

// A command strip of the base module: picture nID of two cx by cy frames,
// each a plate with a square emblem and the name, the second lit.
struct CStripLook
{
    COLORREF crBack, crPlate, crEdge, crInk;
};
void AddCommandStrip(UINT nID, int cx, int cy, const char* name, COLORREF emblem, const CStripLook& look);

// A navigator's command: picture nID of two cx by cy frames, its name and
// the colour of its emblem.
struct CNavStrip
{
    UINT nID;
    int cx, cy;
    const char* name;
    COLORREF emblem;
};

// The command strips of a look, each AddCommandStrip.
template <std::size_t N>
void AddCommandStrips(const CNavStrip (&strips)[N], const CStripLook& look)
{
    for (const CNavStrip& s : strips)
        AddCommandStrip(s.nID, s.cx, s.cy, s.name, s.emblem, look);
}

// A navigator's pictures: its background (nID, cx by cy, drawn by
// paintBackground) and a two-frame picture per strip (a row with nID, cx and
// cy), each frame drawn by paint(dc, x, strip, lit), the normal one at 0 and
// the lit one at cx.
template <class TStrip, std::size_t N, class TPaint>
void AddNavigatorPictures(UINT nBackground, int cx, int cy, void (*paintBackground)(CDC&, int, int),
                          const TStrip (&strips)[N], TPaint paint)
{
    const HINSTANCE h = MX_THIS_MODULE();
    mx::ui::AddBitmapPainter(h, nBackground, cx, cy, paintBackground);
    for (const TStrip& s : strips) {
        const TStrip st = s;
        mx::ui::AddBitmapPainter(h, st.nID, 2 * st.cx, st.cy, [st, paint](CDC& dc, int, int) {
            paint(dc, 0, st, false);
            paint(dc, st.cx, st, true);
        });
    }
}

}  // namespace mx::navpictures

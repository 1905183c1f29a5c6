// Drawing helpers of the navigators' pictures painted in code: a text in a
// font by face, a rounded frame, and the two-frame command strip (normal and
// lit) registered with the base module.
#pragma once

#include "DC.h"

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

}  // namespace mx::navpictures

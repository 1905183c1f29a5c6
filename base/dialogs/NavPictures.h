// The drawing the navigators' pictures share: a text in a face, height and
// weight, and a rounded frame. The pictures themselves are each module's.
#pragma once

#include "DC.h"

namespace mx::navpictures {

void Text(CDC& dc, const char* text, CRect rc, int height, COLORREF colour, int weight, const char* face = "黑体",
          UINT format = DT_CENTER | DT_VCENTER | DT_SINGLELINE);
void Frame(CDC& dc, CRect rc, COLORREF fill, COLORREF edge, int round);

}  // namespace mx::navpictures

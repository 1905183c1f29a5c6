// The navigators' shared drawing: texts and rounded frames.
#include "NavPictures.h"

#include <string_view>

#include "MxCodePage.h"

namespace mx::navpictures {

void Text(CDC& dc, const char* text, CRect rc, int height, COLORREF colour, int weight, const char* face, UINT format)
{
    LOGFONT lf{};
    lf.lfHeight = -height;
    lf.lfWeight = weight;
    lf.lfCharSet = DEFAULT_CHARSET;
    const std::string_view f(face);
    f.copy(lf.lfFaceName, mx::CutLength(f, sizeof lf.lfFaceName - 1));
    CFont font;
    font.CreateFontIndirect(&lf);
    CFont* old = dc.SelectObject(&font);
    dc.SetBkMode(TRANSPARENT);
    dc.SetTextColor(colour);
    dc.DrawText(text, -1, &rc, format);
    dc.SelectObject(old);
}

void Frame(CDC& dc, CRect rc, COLORREF fill, COLORREF edge, int round)
{
    CPen pen(PS_SOLID, 1, edge);
    CBrush brush(fill);
    CPen* op = dc.SelectObject(&pen);
    CBrush* ob = dc.SelectObject(&brush);
    dc.RoundRect(rc.left, rc.top, rc.right, rc.bottom, round, round);
    dc.SelectObject(ob);
    dc.SelectObject(op);
}

}  // namespace mx::navpictures

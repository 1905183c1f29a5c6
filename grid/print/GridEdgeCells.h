// The cells a host lays on a grid's printed edges (page head, grid foot,
// page foot): borderless, in a print font, with a caption and an alignment.
// The one home for the hosts that build their own print pages through the
// grid's automation wrapper.
#pragma once

#include <cstring>

#include "MxGrid.h"

namespace mxgrid {

// The three bands an edge cell can go to, as one row of members each.
struct EdgeBand
{
    using Add = BOOL (CMxGrid::*)(LPCSTR, LONG, LONG, LONG, LONG);
    using Width = BOOL (CMxGrid::*)(LPCSTR, LONG, LONG);
    using Font = BOOL (CMxGrid::*)(LPCSTR, const LOGFONT*);
    using Caption = BOOL (CMxGrid::*)(LPCSTR, LPCSTR);
    using Align = BOOL (CMxGrid::*)(LPCSTR, LONG);
    Add add;
    Width width;
    Font font;
    Caption caption;
    Align align;
};
inline constexpr EdgeBand kPageHead{&CMxGrid::AddPageHeadCell, &CMxGrid::SetPageHeadCellSomeWidth,
                                    &CMxGrid::SetPageHeadCellFont, &CMxGrid::SetPageHeadCellCaption,
                                    &CMxGrid::SetPageHeadCellAlign};
inline constexpr EdgeBand kGridFoot{&CMxGrid::AddGridFootCell, &CMxGrid::SetGridFootSomeWidth,
                                    &CMxGrid::SetGridFootCellFont, &CMxGrid::SetGridFootCellCaption,
                                    &CMxGrid::SetGridFootCellAlign};
inline constexpr EdgeBand kPageFoot{&CMxGrid::AddPageFootCell, &CMxGrid::SetPageFootCellSomeWidth,
                                    &CMxGrid::SetPageFootCellFont, &CMxGrid::SetPageFootCellCaption,
                                    &CMxGrid::SetPageFootCellAlign};

// A cell of band at rc with no border on any side; no font keeps the grid's.
inline void AddEdgeCell(CMxGrid* pGrid, const EdgeBand& band, LPCSTR name, LPCSTR text, const RECT& rc, LONG align,
                        const LOGFONT* font)
{
    if (!pGrid)
        return;
    (pGrid->*band.add)(name, rc.left, rc.top, rc.right, rc.bottom);
    for (LONG side = 1; side <= 4; ++side)  // left, right, top, bottom
        (pGrid->*band.width)(name, side, 0);
    if (font)
        (pGrid->*band.font)(name, font);
    (pGrid->*band.caption)(name, text);
    (pGrid->*band.align)(name, align);
}

// A print font of face, height and weight in the default character set.
inline LOGFONT PrintFont(LPCSTR face, LONG height, LONG weight = FW_NORMAL)
{
    LOGFONT lf{};
    lf.lfHeight = height;
    lf.lfWeight = weight;
    lf.lfCharSet = DEFAULT_CHARSET;
    std::strncpy(lf.lfFaceName, face, LF_FACESIZE - 1);
    return lf;
}

}  // namespace mxgrid

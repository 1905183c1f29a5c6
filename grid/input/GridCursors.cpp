// The grid's own cursors, drawn in code and registered under the grid's
// cursor ids: 137 column resize, 213 opening a closed column, 134 and 135
// the title and foot height drags, 139 moving report cells, 217 copying them.
#include "QuadrilleCtrl.h"
#include "UiResource.h"

namespace {

// The module handle the grid's cursors are registered under.
const char g_gridCursorModule = 0;
HINSTANCE GridModule() { return reinterpret_cast<HINSTANCE>(const_cast<char*>(&g_gridCursorModule)); }

// 'X' black, 'o' white, ' ' clear; 16 x 16 with the hot spot in the middle.
const char* const kColumnResize[] = {
    "       Xo       ", "       Xo       ", "       Xo       ", "       Xo       ", "   X   Xo   X   ",
    "  XX   Xo   XX  ", " XXXXXXXoXXXXXX ", "XXXXXXXXoXXXXXXX", " XXXXXXXoXXXXXX ", "  XX   Xo   XX  ",
    "   X   Xo   X   ", "       Xo       ", "       Xo       ", "       Xo       ", "       Xo       ",
    "       Xo       "};
const char* const kSplit[] = {
    "      X  X      ", "      X  X      ", "      X  X      ", "      X  X      ", "   X  X  X  X   ",
    "  XX  X  X  XX  ", " XXXXXX  XXXXXX ", "XXXXXXX  XXXXXXX", " XXXXXX  XXXXXX ", "  XX  X  X  XX  ",
    "   X  X  X  X   ", "      X  X      ", "      X  X      ", "      X  X      ", "      X  X      ",
    "      X  X      "};
const char* const kHeightDrag[] = {
    "       X        ", "      XXX       ", "     XXXXX      ", "    XXXXXXX     ", "       X        ",
    "       X        ", "XXXXXXXXXXXXXXXX", "oooooooooooooooo", "XXXXXXXXXXXXXXXX", "       X        ",
    "       X        ", "    XXXXXXX     ", "     XXXXX      ", "      XXX       ", "       X        ",
    "                "};
const char* const kFootDrag[] = {
    "       X        ", "      XXX       ", "     XXXXX      ", "       X        ", "       X        ",
    "XXXXXXXXXXXXXXXX", "oooooooooooooooo", "oooooooooooooooo", "XXXXXXXXXXXXXXXX", "       X        ",
    "       X        ", "     XXXXX      ", "      XXX       ", "       X        ", "                ",
    "                "};
const char* const kMove[] = {
    "       X        ", "      XXX       ", "     XXXXX      ", "       X        ", "   X   X   X    ",
    "  XX   X   XX   ", " XXXXXXXXXXXXX  ", "  XX   X   XX   ", "   X   X   X    ", "       X        ",
    "     XXXXX      ", "      XXX       ", "       X        ", "                ", "                ",
    "                "};
const char* const kCopy[] = {
    "X               ", "XX              ", "XoX             ", "XooX            ", "XoooX           ",
    "XooooX          ", "XoooooX         ", "XooooooX        ", "XoooooXXX       ", "XooXooX  XXXXXX ",
    "XoX XooX X    X ", "XX  XooX X XX X ", "X    XooXXXXXXX ", "     XooX X XX X ", "      XX  X    X ",
    "          XXXXXX "};

struct CursorPicture
{
    UINT id;
    const char* const* rows;
    POINT hot;
};
const CursorPicture kCursors[] = {
    {137, kColumnResize, {8, 7}},
    {213, kSplit, {8, 7}},
    {134, kHeightDrag, {7, 7}},
    {135, kFootDrag, {7, 7}},
    {139, kMove, {7, 6}},
    {217, kCopy, {0, 0}},
};

}  // namespace

HCURSOR CQuadrilleCtrl::LoadGridCursor(UINT nID)
{
    static const bool bRegistered = [] {
        for (const CursorPicture& c : kCursors)
            mx::ui::AddCursorPicture(GridModule(), c.id, c.rows, 16, c.hot);
        return true;
    }();
    (void)bRegistered;
    return ::LoadCursor(GridModule(), MAKEINTRESOURCE(nID));
}

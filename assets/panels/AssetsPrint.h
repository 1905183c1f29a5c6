// The print and preview helper of the fixed-asset report windows.
#pragma once

#include "MxWinTypes.h"

class CMxGrid;

// nFlag other than 0: prints the grid with the printer set-up first; 0:
// previews it. The grid's answer.
BOOL PrintAssetsGrid(CMxGrid& grid, int nFlag);

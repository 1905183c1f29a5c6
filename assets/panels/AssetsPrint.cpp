// The report windows' print and preview.
#include "AssetsPrint.h"

#include "MxGrid.h"

BOOL PrintAssetsGrid(CMxGrid& grid, int nFlag) { return nFlag ? grid.PrintGrid(FALSE, TRUE) : grid.PrintGrid(TRUE, FALSE); }

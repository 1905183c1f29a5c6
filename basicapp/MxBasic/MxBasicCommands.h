// The desktop's thirteen hot images as one table: command, kind (command
// image or sub-image), place in the 800 x 600 design, picture strip, the
// right checked before the window, a condition checked after it, and what
// runs.
#pragma once

#include "MxWinTypes.h"

class CMxBasicDlg;

struct CBasicCommand
{
    UINT nCommand;
    bool bSubImage;  // inserted with InsertSubImage, else InsertCmdImage
    int x, y, cx, cy;
    WORD nBitmap;
    int nRight;            // the right's number in module 1; 0: no check
    bool (*pfnAllowed)();  // after a granted right; false: nothing opens
    void (*pfnRun)(CMxBasicDlg& dlg);
};

// The rows in insertion order; nCount receives their number.
const CBasicCommand* MxBasicCommands(int& nCount);
// The row of a command, or null.
const CBasicCommand* FindMxBasicCommand(UINT nCommand);

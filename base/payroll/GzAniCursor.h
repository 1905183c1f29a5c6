// CGzAniCursor: the busy cursor while an object lives. The platform's own
// busy cursor stands for the animated cursor resource, so nothing is written
// to a file; the mouse pointer moves to the centre of its clip rectangle (the
// screen when none is set), where the work's window appears. The destructor
// puts back the cursor it found.
#pragma once

#include "Wnd.h"

class MX_API CGzAniCursor
{
public:
    // nIDResource names the animation the caller asks for; every one shows
    // the busy cursor.
    explicit CGzAniCursor(UINT nIDResource);
    virtual ~CGzAniCursor();
    CGzAniCursor(const CGzAniCursor&) = delete;
    CGzAniCursor& operator=(const CGzAniCursor&) = delete;

private:
    HCURSOR m_hPrevious = nullptr;
    bool m_bSet = false;
};

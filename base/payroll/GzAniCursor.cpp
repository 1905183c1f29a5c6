// The busy cursor of the payroll's long work.
#include "GzAniCursor.h"

CGzAniCursor::CGzAniCursor(UINT)
{
    HCURSOR busy = ::LoadCursor(nullptr, IDC_WAIT);
    if (!busy)
        return;
    m_hPrevious = ::SetCursor(busy);
    m_bSet = true;
    ::SetCursorPos(::GetSystemMetrics(SM_CXSCREEN) / 2, ::GetSystemMetrics(SM_CYSCREEN) / 2);
}

CGzAniCursor::~CGzAniCursor()
{
    // With no cursor before, the arrow: an empty cursor would hide the pointer.
    if (m_bSet)
        ::SetCursor(m_hPrevious ? m_hPrevious : ::LoadCursor(nullptr, IDC_ARROW));
}

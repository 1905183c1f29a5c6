// The busy cursor of the payroll's long work.
#include "GzAniCursor.h"

CGzAniCursor::CGzAniCursor(UINT)
{
    if (HCURSOR busy = ::LoadCursor(nullptr, IDC_WAIT)) {
        m_hPrevious = ::SetCursor(busy);
        m_bSet = true;
    }
    // The pointer to the centre of where it may go, where the work's window appears.
    RECT clip{};
    if (::GetClipCursor(&clip))
        ::SetCursorPos((clip.left + clip.right) / 2, (clip.top + clip.bottom) / 2);
}

CGzAniCursor::~CGzAniCursor()
{
    // The cursor found at the start, so nested ones unwind in order; with
    // none before, the arrow (an empty cursor would hide the pointer).
    if (m_bSet)
        ::SetCursor(m_hPrevious ? m_hPrevious : ::LoadCursor(nullptr, IDC_ARROW));
}

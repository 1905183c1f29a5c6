// Stands in for the control framework's base class until the grid derives
// from the window layer's control class: the modified flag and the redraw
// request that the table operations use, with the same names.
#pragma once

#include "MxWinTypes.h"

class CQuadrilleCtrlBase
{
public:
    virtual ~CQuadrilleCtrlBase() = default;

    void SetModifiedFlag(BOOL bModified = TRUE) { m_bModified = bModified; }
    BOOL IsModified() const { return m_bModified; }
    BOOL GetModifiedFlag() const { return m_bModified; }
    // Asks for a repaint of the whole control; counted so that tests see it.
    void InvalidateControl() { ++m_nInvalidations; }
    LONG GetInvalidationCount() const { return m_nInvalidations; }

private:
    BOOL m_bModified = FALSE;
    LONG m_nInvalidations = 0;
};

// The insertion edit.
#include "GzInsertEdit.h"

#include "Controls.h"

// The edit leaves its window handle in a global when it loses the focus, so that a list clicked
// afterwards knows where to send its text.
HWND g_pFormulaTarget = nullptr;

IMPLEMENT_DYNAMIC(CGzInsertEdit, CNEdit)

CGzInsertEdit::CGzInsertEdit() = default;

CGzInsertEdit::~CGzInsertEdit()
{
    if (g_pFormulaTarget && g_pFormulaTarget == m_hWnd)
        g_pFormulaTarget = nullptr;
}

LRESULT CGzInsertEdit::WindowProc(UINT message, WPARAM wParam, LPARAM lParam)
{
    switch (message) {
    // wParam is a pointer to the text; null inserts nothing, and TRUE lets the user undo the
    // insertion.
    case WM_GZ_INSERTTEXT:
        if (const char* text = reinterpret_cast<const char*>(wParam))
            SendMessage(EM_REPLACESEL, TRUE, reinterpret_cast<LPARAM>(text));
        return 0;
    case WM_KILLFOCUS: {
        const LRESULT r = CNEdit::WindowProc(message, wParam, lParam);
        g_pFormulaTarget = m_hWnd;
        return r;
    }
    default: return CNEdit::WindowProc(message, wParam, lParam);
    }
}

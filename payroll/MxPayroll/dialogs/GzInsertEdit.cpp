// The insertion edit and the amount-item choice.
#include "GzInsertEdit.h"

#include "Controls.h"

HWND g_pFormulaTarget = nullptr;

IMPLEMENT_DYNAMIC(CGzInsertEdit, CNEdit)
IMPLEMENT_DYNAMIC(CGzMoneyItemSelectDlg, CGzNumItemSelectDlg)

CGzInsertEdit::CGzInsertEdit() = default;

CGzInsertEdit::~CGzInsertEdit()
{
    if (g_pFormulaTarget && g_pFormulaTarget == m_hWnd)
        g_pFormulaTarget = nullptr;
}

LRESULT CGzInsertEdit::WindowProc(UINT message, WPARAM wParam, LPARAM lParam)
{
    switch (message) {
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

void CGzMoneyItemSelectDlg::FilterItems(CListBox* pAvailable)
{
    if (!pAvailable)
        return;
    for (int i = pAvailable->GetCount() - 1; i >= 0; --i) {
        CString name;
        pAvailable->GetText(i, name);
        if (GetItemStyleByName(name) != 8)
            pAvailable->DeleteString(static_cast<UINT>(i));
    }
}

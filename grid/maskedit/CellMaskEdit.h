// The masked in-cell edit window: an edit control (child id 1000 of the grid,
// a copy per form) whose characters, keys, pastes and updates go through the
// masked-edit engine. The grid and the form differ only by the engine's row.
#pragma once

#include <functional>

#include "Controls.h"
#include "DC.h"
#include "MaskEditEngine.h"

// The editor's child id in the grid control and its creation styles.
#define IDC_CELLMASKEDIT 1000
#define CELLMASKEDIT_STYLE (WS_CHILD | ES_MULTILINE | ES_AUTOVSCROLL | ES_AUTOHSCROLL | ES_WANTRETURN)

class MX_API CCellMaskEdit : public CEdit, public CMaskEditSite, public CMaskEditEngine
{
    DECLARE_DYNAMIC(CCellMaskEdit)
public:
    explicit CCellMaskEdit(const MaskEditRow& row = g_maskRowGrid);
    ~CCellMaskEdit() override;

    // Creates the hidden editor as child nID of pParent.
    BOOL CreateEditor(CWnd* pParent, UINT nID = IDC_CELLMASKEDIT);

    // Recreates the back brush, hands the window m_fontEdit and sets both
    // margins to 0.
    void ApplyColorsAndFont();
    HBRUSH CtlColor(CDC* pDC, UINT nCtlColor);

    CFont m_fontEdit;
    CBrush m_brushBack;
    // The owner's hooks: the focus went to a window other than the owner
    // (the grid ends the edit), and the form's value events.
    std::function<void()> m_onFocusLost;
    std::function<BOOL(const CString&, const CString&)> m_onValueChanging;
    std::function<void(const CString&, const CString&)> m_onValueChanged;
    // The Insert key's toggle: on while typing overwrites.
    BOOL m_bOverwrite = FALSE;

protected:
    void OnChar(UINT nChar, UINT nRepCnt, UINT nFlags);
    void OnKeyDown(UINT nChar, UINT nRepCnt, UINT nFlags);
    void OnKillFocus(CWnd* pNewWnd);
    void OnUpdate();
    LRESULT OnPasteMessage(WPARAM, LPARAM);
    DECLARE_MESSAGE_MAP()

public:
    // The edit surface the engine works on; the window's own forms stay.
    using CEdit::GetSel;
    using CEdit::ReplaceSel;
    using CEdit::SetSel;
    using CWnd::GetWindowText;
    using CWnd::SetWindowText;
    CString GetWindowText() const override;
    void SetWindowText(const CString& strText) override;
    void GetSel(int& nStart, int& nEnd) const override;
    void SetSel(int nStart, int nEnd) override;
    void ScrollCaret() override;
    void SetRedraw(BOOL bRedraw) override;
    void ReplaceSel(const CString& strText) override;
    BOOL IsOverwrite() const override { return m_bOverwrite; }
    BOOL IsVisible() const override;
    BOOL IsMultiLine() const override;
    int GetCaretLine() const override;
    int GetLineCount() const override;
    BOOL GetClipboardText(CString* pText) override;
    void SetClipboardText(const CString& strText) override;
    void KeyToParent(UINT nVirtKey, UINT nFlags) override;
    void PostToParent(UINT message, WPARAM wParam) override;
    void PostCharToSelf(UINT nChar) override;
    BOOL FireValueChanging(const CString& strOld, const CString& strNew) override;
    void FireValueChanged(const CString& strOld, const CString& strNew) override;
};

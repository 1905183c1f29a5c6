// CControlCell, the embedded-control kind of form cell: hosts a component
// named by its ProgID (or class id text) in the cell's rectangle, a live
// child window of the form in run mode and a picture of it in design mode.
// Only components of the allow-list are ever created; the state a form
// stores for its component is kept as bytes and written back as read until
// the component itself gives a newer one.
#pragma once

#include <vector>

#include "TableCell.h"
#include "Wnd.h"

class MX_API CControlCell : public CTableCell
{
public:
    CControlCell(CTableCtrl* pCtrl, int nId, const CString& strContent, const RECT& rect);
    CControlCell(const CTableCell& src, int nMode);
    ~CControlCell() override;

    CTableCell* Clone(int nMode) override;
    void ApplySpecialSheet(CSpecSheet* pSheet, const DWORD* pChange) override;
    void FillSpecialSheet(CSpecSheet* pSheet) override;
    void Print(CDC* pDC) override;
    void Draw(CDC* pDC) override;
    void Serialize(CFormArchive& ar) override;
    BOOL LeaveFocus() override;
    BOOL SetContent(const CString& strText, UINT nOption) override;
    CString GetContent(UINT nOption) override;
    void Attach(CTableCtrl* pCtrl) override;

    // Creates the component of m_sProgID in a hidden site window; FALSE for
    // a name off the allow-list (never created) or a component that cannot be.
    BOOL CreateHostedControl();
    // The chooser page's identifier: a different one replaces the control.
    void ApplyComponentPage(const CString& strProgID);
    // The state bytes the record holds now: the component's own when it
    // gives one, else those read with the form.
    std::vector<BYTE> StateToWrite() const;
    // The rectangle the live control takes in the form window (scroll and zoom applied).
    CRect RunRect() const;

    CString m_sProgID;
    IUnknown* m_pUnknown = nullptr;
    CWnd m_wndSite;
    // The state read with the form: waiting to be loaded, and kept to be
    // written back while no created component gives its own.
    std::vector<BYTE> m_state;
    BOOL m_bStateWaiting = FALSE;
    BOOL m_bCreated = FALSE;

private:
    void CreateAndLoad();
    void Release();
};

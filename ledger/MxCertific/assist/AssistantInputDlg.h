// The auxiliary-accounting input of one voucher line (dialog 1032): the
// fields the line's account requires, validated on OK and written into the
// line record. A caption-less rounded panel dragged by the mouse.
#pragma once

#include <vector>

#include "CString.h"
#include "CertificInfo.h"
#include "DC.h"
#include "MxDialog.h"
#include "MxExport.h"

struct _CodeInfo;
struct CAssistField;

class MX_API CAssistantInputDlg : public CMxQueryDialog
{
public:
    enum { IDD = 1032 };
    explicit CAssistantInputDlg(CWnd* pParent = nullptr);
    ~CAssistantInputDlg() override;

    // Inputs, set between construction and DoModal.
    CCertificInfo* m_pCertific = nullptr;  // its dtBill limits the business date
    CCertificSubPageInfo* m_pSubPage = nullptr;
    int m_nLineIndex = -1;  // 0 to 4
    CString m_strCode;      // the account code

    // 1 after a successful start, 0 when the start cancelled the dialog.
    BOOL m_bStarted = FALSE;

    // What the field hooks work on: the line being edited, the account's
    // project class and the edit texts.
    _UnregSubInfo& Line();
    const CString& ProjectClass() const { return m_strClass; }
    CString FieldText(UINT nEditId) const;

protected:
    BOOL OnInitDialog() override;
    void OnOK() override;
    void OnCancel() override;
    int OnCreate(LPCREATESTRUCT lpCreateStruct);
    void OnDestroy();
    void OnPaint();
    BOOL OnEraseBkgnd(CDC* pDC);
    HBRUSH OnCtlColor(CDC* pDC, CWnd* pWnd, UINT nCtlColor);
    void OnDrawItem(int nIDCtl, LPDRAWITEMSTRUCT lpDrawItemStruct);
    void OnLButtonDown(UINT nFlags, CPoint point);
    void OnMouseMove(UINT nFlags, CPoint point);
    void OnLButtonUp(UINT nFlags, CPoint point);
    void OnLabel(UINT nID);
    void OnPicker(UINT nID);
    DECLARE_MESSAGE_MAP()

private:
    void Activate(UINT nBit);
    void LayOut();
    void FillFields();
    void EndStart();
    void DrawLabel(CDC& dc, const DRAWITEMSTRUCT& dis);
    void DrawPicker(CDC& dc, const DRAWITEMSTRUCT& dis);
    void DrawPanelButton(CDC& dc, const DRAWITEMSTRUCT& dis);
    void DrawTitle(CDC& dc, const DRAWITEMSTRUCT& dis);
    CRect PickerScreenRect(UINT nID) const;

    _CodeInfo* m_pCode = nullptr;                  // private copy of the account's cached record
    CString m_strClass;                            // the account's project class, empty for none
    std::vector<const CAssistField*> m_arrActive;  // in activation order
    UINT m_nActiveBits = 0;
    HCURSOR m_hDragCursor = nullptr;
    CPen m_penFrame;
    CBrush m_brBack;
    CBitmap m_bmView[4], m_bmDate[4];  // up, down, focused, disabled
    BOOL m_bDragging = FALSE;
    CPoint m_ptDown;
};

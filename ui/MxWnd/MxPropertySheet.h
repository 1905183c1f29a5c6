// The skinned property sheet (a caption strip without buttons, dragged by the
// strip, owner-drawn push buttons on the sheet and its pages) and the skinned
// page, which paints its own buttons, combo boxes and control colours.
#pragma once

#include "MxDialog.h"
#include "PropertySheet.h"

class MX_API CMxPropertySheet : public CPropertySheet
{
    DECLARE_DYNAMIC(CMxPropertySheet)
public:
    CMxPropertySheet(UINT nIDCaption, CWnd* pParent = nullptr, UINT iSelectPage = 0);
    CMxPropertySheet(const char* lpszCaption, CWnd* pParent = nullptr, UINT iSelectPage = 0);
    ~CMxPropertySheet() override;
    CMxCaptionWnd* GetCaptionWnd() const { return m_pTitleWnd; }
    int OnCreate(LPCREATESTRUCT lpCreateStruct);
    DECLARE_MESSAGE_MAP()

private:
    CMxCaptionWnd* m_pTitleWnd = nullptr;
};

class MX_API CMxPropertyPage : public CPropertyPage
{
    DECLARE_DYNCREATE(CMxPropertyPage)
public:
    CMxPropertyPage();
    explicit CMxPropertyPage(UINT nIDTemplate);
    ~CMxPropertyPage() override = default;
    void DoDataExchange(CDataExchange* pDX) override;
    BOOL OnInitDialog() override;
    HBRUSH OnCtlColor(CDC* pDC, CWnd* pWnd, UINT nCtlColor);
    void OnDrawItem(int nIDCtl, LPDRAWITEMSTRUCT lpDIS);
    void PaintOwnerDrawButton(LPDRAWITEMSTRUCT lpDIS) { MxPaintOwnerButton(lpDIS); }
    void PaintComboBoxCtrl(CDC* pDC, CWnd* pCombo) { MxPaintComboBox(pDC, pCombo, FALSE); }
    void MxChangeSiblingStyle() { MxRestyleButtons(this, nullptr, TRUE); }
    DECLARE_MESSAGE_MAP()
};

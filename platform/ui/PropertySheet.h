// Property sheets and their pages, in tabbed or wizard mode. Pages are child
// dialogs made from their templates when first shown; the sheet owns the
// buttons (确定/取消/应用, or 上一步/下一步/完成/取消) and asks the pages
// before it changes page or ends.
#pragma once

#include <vector>

#include "Controls.h"
#include "Dialog.h"

#define ID_APPLY_NOW 0x3021
#define ID_WIZBACK 0x3023
#define ID_WIZNEXT 0x3024
#define ID_WIZFINISH 0x3025
#define AFX_IDC_TAB_CONTROL 0x3020
#define PSWIZB_BACK 0x00000001
#define PSWIZB_NEXT 0x00000002
#define PSWIZB_FINISH 0x00000004
#define PSWIZB_DISABLEDFINISH 0x00000008
#define PSBTN_BACK 0
#define PSBTN_NEXT 1
#define PSBTN_FINISH 2
#define PSBTN_OK 3
#define PSBTN_APPLYNOW 4
#define PSBTN_CANCEL 5
#define PSH_WIZARD 0x00000020
#define PSH_NOAPPLYNOW 0x00000080

struct PROPSHEETHEADER
{
    DWORD dwSize;
    DWORD dwFlags;
    HWND hwndParent;
    LPCSTR pszCaption;
    UINT nPages;
    UINT nStartPage;
};

struct PROPSHEETPAGE
{
    DWORD dwSize;
    DWORD dwFlags;
    UINT nTemplateId;
    LPCSTR pszTitle;
};

class CPropertySheet;

class MX_API CPropertyPage : public CDialog
{
    DECLARE_DYNAMIC(CPropertyPage)
public:
    CPropertyPage();
    explicit CPropertyPage(UINT nIDTemplate, UINT nIDCaption = 0);
    explicit CPropertyPage(LPCSTR lpszTemplateName, UINT nIDCaption = 0);
    void Construct(UINT nIDTemplate, UINT nIDCaption = 0);

    PROPSHEETPAGE m_psp{};
    CString m_strCaption;

    // The sheet asks these; each answers as the framework's defaults do.
    virtual BOOL OnSetActive();      // TRUE: the page may be shown
    virtual BOOL OnKillActive();     // validates (UpdateData); FALSE keeps the page
    virtual BOOL OnApply();          // calls OnOK; TRUE
    virtual void OnReset();          // calls OnCancel
    virtual BOOL OnQueryCancel();    // TRUE: the sheet may close
    virtual LRESULT OnWizardBack();  // 0: previous page, -1: stay, else a template id
    virtual LRESULT OnWizardNext();  // 0: next page, -1: stay, else a template id
    virtual BOOL OnWizardFinish();   // TRUE: the wizard ends
    void OnOK() override;
    void OnCancel() override;
    void SetModified(BOOL bChanged = TRUE);
    BOOL IsModified() const { return m_bModified; }
    void CancelToClose();
    CPropertySheet* GetSheet() const { return m_pSheet; }

protected:
    friend class CPropertySheet;
    CPropertySheet* m_pSheet = nullptr;
    BOOL m_bModified = FALSE;
};

class MX_API CPropertySheet : public CWnd
{
    DECLARE_DYNAMIC(CPropertySheet)
public:
    CPropertySheet();
    explicit CPropertySheet(UINT nIDCaption, CWnd* pParentWnd = nullptr, UINT iSelectPage = 0);
    explicit CPropertySheet(LPCSTR pszCaption, CWnd* pParentWnd = nullptr, UINT iSelectPage = 0);
    ~CPropertySheet() override;

    PROPSHEETHEADER m_psh{};

    void AddPage(CPropertyPage* pPage);
    void RemovePage(CPropertyPage* pPage);
    void RemovePage(int nPage);
    int GetPageCount() const { return static_cast<int>(m_pages.size()); }
    CPropertyPage* GetPage(int nPage) const;
    CPropertyPage* GetActivePage() const;
    int GetActiveIndex() const { return m_nActive; }
    int GetPageIndex(CPropertyPage* pPage) const;
    BOOL SetActivePage(int nPage);
    BOOL SetActivePage(CPropertyPage* pPage);
    void SetTitle(LPCSTR lpszText, UINT nStyle = 0);
    void SetWizardMode();
    BOOL IsWizard() const { return (m_psh.dwFlags & PSH_WIZARD) != 0; }
    void SetWizardButtons(DWORD dwFlags);
    void SetFinishText(LPCSTR lpszText);
    CTabCtrl* GetTabControl() const;
    void PressButton(int nButton);

    // Modal: answers IDOK or IDCANCEL, ID_WIZFINISH or IDCANCEL for a wizard.
    virtual INT_PTR DoModal();
    // Modeless.
    virtual BOOL Create(CWnd* pParentWnd = nullptr, DWORD dwStyle = (DWORD)-1, DWORD dwExStyle = 0);
    void EndDialog(int nEndID);
    BOOL ContinueModal() override;
    BOOL PreTranslateMessage(MSG* pMsg) override;
    BOOL OnCommand(WPARAM wParam, LPARAM lParam) override;
    BOOL OnNotify(WPARAM wParam, LPARAM lParam, LRESULT* pResult) override;

protected:
    friend class CPropertyPage;
    // Makes the sheet's window (hidden when modal) with its buttons and first page.
    BOOL BuildWindow(HWND hOwner, bool modal);
    void LayoutButtons();
    BOOL Turn(int nTo);
    std::vector<CPropertyPage*> m_pages;
    int m_nActive = -1;
    CWnd* m_pParentWnd = nullptr;
    CString m_strCaption;
    CString m_strFinish;
    BOOL m_bEnded = FALSE;
    RECT m_rcPage{};
    DLGTEMPLATEDATA m_tmpl;
};

// The accounts step of the project class wizard and of the class
// modification sheet: candidate accounts on the left, chosen ones on the
// right, moved with their lId by four buttons and double-clicks.
#pragma once

#include <vector>

#include "Controls.h"
#include "MxPropertySheet.h"
#include "MxWinTypes.h"
#include "UsefulListBox.h"

class MX_API CProjectAccountsPage : public CMxPropertyPage
{
public:
    // nTemplate 1999 (wizard: filled once) or 2021 (modification: rebuilt
    // from the class whenever the page is shown).
    explicit CProjectAccountsPage(UINT nTemplate);

    // The class whose links are chosen (modification only).
    CString m_strClassCode;
    // The chosen accounts' lId in list order.
    std::vector<LONG> ChosenAccounts() const;

    BOOL OnInitDialog() override;
    BOOL OnSetActive() override;
    LRESULT OnWizardNext() override;

    void OnAllDown();
    void OnOneDown();
    void OnOneUp();
    void OnAllUp();

protected:
    void DoDataExchange(CDataExchange* pDX) override;
    void Fill();
    void AfterMove(CListBox& receiver);
    bool Modifying() const;

    UINT m_nTemplate;
    CListBox m_lstCandidates, m_lstChosen;
    CUsefulListBox m_mover;
    DECLARE_MESSAGE_MAP()
};

// The wizard's page 2 and the modification sheet's page 2.
class MX_API CProjectSetupPage2 : public CProjectAccountsPage
{
public:
    enum { IDD = 1999 };
    CProjectSetupPage2() : CProjectAccountsPage(IDD) {}
};

class MX_API CProjectModifyPage2 : public CProjectAccountsPage
{
public:
    enum { IDD = 2021 };
    CProjectModifyPage2() : CProjectAccountsPage(IDD) {}
};

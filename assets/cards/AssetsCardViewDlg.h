// The card window CAssetsCardViewDlg (191, "固定资产卡片管理"): the card
// entry's engine (cells, checks, pickers) with this window's row of
// differences: a tab per change sheet and one for the reduction, read-only;
// the card tab in view mode until the edit command; the edit refused for a
// card with more than its entry version or a made voucher; the save
// rewriting the entry version in place (UpdateEntryCard). The card list
// and the tests open it with a card number.
#pragma once

#include <vector>

#include "AssetsCardDlg.h"
#include "Controls.h"

enum : UINT {
    IDD_ASSETS_CARDVIEW = 191,
    IDC_CARDVIEW_TABS = 1069,
    ID_CARD_EDIT = 50004,
};

class CAssetsCardViewDlg : public CAssetsCardDlg
{
public:
    explicit CAssetsCardViewDlg(CWnd* pParent = nullptr);
    BOOL OnInitDialog() override;
    BOOL OnCommand(WPARAM wParam, LPARAM lParam) override;
    BOOL OnNotify(WPARAM wParam, LPARAM lParam, LRESULT* pResult) override;
    void OnCancel() override { OnClose(); }
    void OnSave() override;
    // 退出 and the close box: changes of the edit mode are offered for saving
    // ("更改还未保存，是否保存？"); the window ends either way.
    void OnClose();
    // Whether the tool bar's button of the command is enabled.
    BOOL IsBarButtonEnabled(UINT nCommand);

    // Shows tab i (0 the card, then the sheets, then the reduction).
    void ShowTab(int i);
    void OnEdit();

    CString m_strCardNum;      // set by the opener
    BOOL m_bEditLock = FALSE;  // set by the opener: depreciation accrued
    BOOL m_bViewMode = TRUE;
    BOOL m_bOriginal = FALSE;
    BOOL m_bReduced = FALSE;
    std::vector<CString> m_sheets;
    CTabCtrl m_tabs;

protected:
    assets::CCardContext Context() override;

private:
    void LoadCard();
    void SetMode(bool view);
    void ShowSheet(const CString& sheetNum);
    void ShowReduction();
    void LockAll();
    void EnableBarButton(UINT nCommand, BOOL bEnable);
};

// The card list (189, "卡片管理"): one row per asset with an original card
// or an addition, from its newest card version and its depreciation in the
// login month, on the report frame (grid template "卡片管理.rtm", print,
// preview, output, help, exit); a card opens in the card view window, a card
// not yet depreciated is deleted and the month's depreciation of the chosen
// rows undone through the card list's rules (AssetsCardList.h), each of
// which checks its rules again when it writes.
#pragma once

#include <utility>
#include <vector>

#include "AssetsReportFrame.h"

enum : UINT {
    IDD_ASSETS_CARDLIST = 189,
    ID_CL_OPEN = 50004,
    ID_CL_DELETE = 50003,
    ID_CL_UNDO = 50096,
};

class CAssetsCardListDlg : public CAssetsReportDlg
{
public:
    explicit CAssetsCardListDlg(CWnd* pParent = nullptr);

    // Every listed asset, read in a few whole-table queries.
    void FillList();
    // Row r from the asset's newest version; false when it has no card.
    bool FillRow(LONG r, const CString& assetNum);
    // Each row (first) from its asset's (second) newest version, in the few
    // queries of one fill; false when a read failed.
    bool FillRows(const std::vector<std::pair<LONG, CString>>& rows);
    // Whether the card of the row can no longer be deleted; a row out of
    // range is locked.
    bool IsCardLocked(LONG row);

    // The grid's events: a selected cell sets the lock state and the delete
    // button; a double click opens the current row's card.
    void OnSelectCell(LONG row, LONG col);
    void OnDblClickGrid(LONG flags, LONG row, LONG col);
    void OnOpenCard();
    void OnDelete();
    void OnUndoDepr();

    int m_bLocked = 0;  // the card of the row last selected

protected:
    void Start() override;
    BOOL OnWindowCommand(UINT nId, UINT nCode) override;
    DECLARE_EVENTSINK_MAP()

private:
    // The rows of every asset in card-number order from row 0 (rows
    // empty), or of each asset listed at its own row; false when a read
    // failed.
    bool Fill(const std::vector<std::pair<LONG, CString>>& rows);
};

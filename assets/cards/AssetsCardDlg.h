// The card entry window CAssetsCardDlg (template 134): one card on the form
// "固定资产卡片" of the program's Tbls folder, entered as an asset in use
// before the books (mode 0, "原始卡片录入") or an addition of the login month
// (mode 1, "固定资产增加"). The cells are checked as the user leaves them by
// the card form's rules (AssetsCardRules.h); the save writes the card through
// SaveNewCard. The card panel opens it with commands 34481 and 34482.
#pragma once

#include <functional>

#include "AssetsCardRules.h"
#include "AssetsCardSave.h"
#include "AssetsPickerButtons.h"
#include "ControlHost.h"
#include "MxDialog.h"
#include "MxMessageBox.h"
#include "MxFormCtl.h"
#include "Process.h"

enum : UINT {
    IDD_ASSETS_CARD = 134,
    IDC_CARD_FORM = 1017,
    ID_CARD_PRINT = 50000,
    ID_CARD_PREVIEW = 50001,
    ID_CARD_NEW = 50002,
    ID_CARD_SAVE = 50041,
    ID_CARD_HELP = 50009,
    ID_CARD_EXIT = 50010,
};

class CAssetsCardDlg : public CMxQueryDialog, public CProcess, private assets::ICardCells
{
public:
    explicit CAssetsCardDlg(CWnd* pParent = nullptr);
    BOOL OnInitDialog() override;
    BOOL OnCommand(WPARAM wParam, LPARAM lParam) override;
    void OnCancel() override { OnExit(); }
    void OnOK() override {}

    // The check of a cell as if the user left it; shows its message and
    // puts the focus back. TRUE when it passes.
    BOOL CheckCell(const char* cell);
    virtual void OnSave();
    void OnNewCard();
    void OnExit();
    void OnPickerButton(const char* button);

    // Form events.
    void OnFormClick(LPCSTR cell);
    void OnFormSelChanging(LPCSTR oldCell, LPCSTR newCell, VARIANT* pAllow);
    void OnFormSelChanged(LPCSTR oldCell, LPCSTR newCell);
    void OnFormValueChanged(LPCSTR cell, LPCSTR oldText, LPCSTR newText);
    void OnFormSetFocus(LPCSTR cell);
    void OnFormKillFocus(LPCSTR cell);

    int m_bAddition = 0;
    int m_bModified = 0;  // a cell changed since its last check
    int m_bDirty = 0;     // the card changed since it was saved or begun
    int m_bSaved = 0;
    CString m_strCurCell;
    CString m_strPresetTypeNum, m_strPresetTypeName;
    int m_bAutoAssetNum = 1;
    int m_nAssetNumPattern = 0;
    int m_nCardNumLength = 5;
    int m_nAssetNumLength = 5;
    CMxForm m_form;
    CAssetsPickerButtons m_buttons;

    DECLARE_EVENTSINK_MAP()

protected:
    CAssetsCardDlg(UINT nTemplate, CWnd* pParent);
    void DoDataExchange(CDataExchange* pDX) override;

    CString Get(const char* cell) override { return m_form.GetCellContent(cell); }
    void Set(const char* cell, const CString& text) override { m_form.SetCellContent(cell, text); }
    virtual assets::CCardContext Context();
    void Lock(const char* cell, bool locked) { m_form.SetCellProperty(cell, locked ? 1 : 0, kFormPropEditLock); }
    void WriteDefaults();
    void MakeNumbers();
    CString NextCardNumber();
    CString BuildAssetNumber(const CString& cardNum);
    void RefreshAssetNumber();
    // Asks before the card on screen is dropped; TRUE to go on.
    BOOL MayLeave(const char* question);
    // The card read from the form for a save, the cell in edit checked first
    // and a typed asset number free; FALSE once the reason is said.
    BOOL ReadCardToSave(assets::CCardContext& c, assets::CCardInput& in);
    // Runs a save under the wait cursor with the login date; FALSE once its
    // reason (or "保存失败！") is said.
    BOOL SaveWaiting(const std::function<bool(const assets::CSaveDate&, CString&)>& save);
    void Say(const CString& text, UINT icon = MB_ICONWARNING);
};

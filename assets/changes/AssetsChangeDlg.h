// The change sheet window CAssetsChangeDlg (165, "固定资产变动") and the
// reduction window CAssetsReduceDlg (173, "资产减少") on one frame: a form of
// the program's Tbls folder, the asset chosen by its card or asset number or
// the card picker, the cells a kind fills, locks and computes as rows of one
// table, and the save through SaveChange / SaveReduction. The card panel
// opens them; the change kind is -1 until the opener sets it.
#pragma once

#include <memory>

#include "AssetsChangeKinds.h"
#include "AssetsPickerButtons.h"
#include "AssetsRecords.h"
#include "Controls.h"
#include "ControlHost.h"
#include "MxDialog.h"
#include "MxFormCtl.h"
#include "MxMessageBox.h"
#include "Process.h"

enum : UINT {
    IDD_ASSETS_CHANGE = 165,
    IDD_ASSETS_REDUCE = 173,
    IDC_CHANGE_KIND = 1024,
    IDC_CHANGE_FORM = 1017,
    ID_CHANGE_PRINT = 50000,
    ID_CHANGE_PREVIEW = 50001,
    ID_CHANGE_NEW = 50002,
    ID_CHANGE_SAVE = 50041,
    ID_CHANGE_HELP = 50009,
    ID_CHANGE_EXIT = 50010,
};

struct CChangeCells;

// The frame both windows share: form, tool bar, the current card, the
// asset's choice and the messages.
class CAssetsSheetFrame : public CMxQueryDialog, public CProcess
{
public:
    CAssetsSheetFrame(UINT nTemplate, CWnd* pParent);
    BOOL OnInitDialog() override;
    BOOL OnCommand(WPARAM wParam, LPARAM lParam) override;
    void OnOK() override {}
    void OnCancel() override { EndDialog(IDOK); }

    void OnFormClick(LPCSTR cell);
    void OnFormSelChanging(LPCSTR oldCell, LPCSTR newCell, VARIANT* pAllow);
    void OnFormSelChanged(LPCSTR oldCell, LPCSTR newCell);
    void OnFormSetFocus(LPCSTR cell);
    void OnFormKillFocus(LPCSTR cell);

    CString Get(const char* cell) { return m_form.GetCellContent(cell); }
    void Set(const char* cell, const CString& text) { m_form.SetCellContent(cell, text); }
    void Say(const CString& text, const char* caption = "提示", UINT icon = MB_ICONWARNING)
    {
        ::MessageBox(m_hWnd, text, caption, MB_OK | icon);
    }

    BOOL m_bSaved = FALSE;
    std::unique_ptr<CAssetsCard> m_pCard;
    CMxForm m_form;
    CAssetsPickerButtons m_buttons;

    DECLARE_EVENTSINK_MAP()

protected:
    void DoDataExchange(CDataExchange* pDX) override;
    void OpenForm(const char* name);
    // Loads the newest version of a card (by card number) or of an asset;
    // false leaves no current card.
    bool LoadCard(const CString& number, bool byAsset);
    // The asset may be chosen (kinds 2 and 8 refuse one depreciated this
    // month); the refusal's message.
    virtual CString MayChoose(const CString&, bool) { return ""; }
    virtual void OnCardLoaded() {}
    virtual void OnLeave(const char* cell) = 0;
    virtual void OnBrowse(const char* button) = 0;
    virtual void Reset() = 0;
    virtual void Save() = 0;
    virtual const char* ButtonOf(const char* cell) const = 0;
    void ChooseByPicker();
    void Leave(const char* cell);
    UINT m_nTemplate;
};

class CAssetsChangeDlg : public CAssetsSheetFrame
{
public:
    explicit CAssetsChangeDlg(CWnd* pParent = nullptr);
    BOOL OnInitDialog() override;
    BOOL OnCommand(WPARAM wParam, LPARAM lParam) override;

    int m_nKind = -1;
    CComboBox m_combo;

protected:
    CString MayChoose(const CString& number, bool byAsset) override;
    void OnCardLoaded() override;
    void OnLeave(const char* cell) override;
    void OnBrowse(const char* button) override;
    void Reset() override;
    void Save() override;
    const char* ButtonOf(const char* cell) const override;

private:
    const CChangeCells* Cells() const;
    void Lock(bool locked);
};

class CAssetsReduceDlg : public CAssetsSheetFrame
{
public:
    explicit CAssetsReduceDlg(CWnd* pParent = nullptr);
    BOOL OnInitDialog() override;

protected:
    void OnCardLoaded() override;
    void OnLeave(const char* cell) override;
    void OnBrowse(const char* button) override;
    void Reset() override;
    void Save() override;
    const char* ButtonOf(const char* cell) const override;

private:
    void ShowBusinessDate();
    bool DateRule();
};

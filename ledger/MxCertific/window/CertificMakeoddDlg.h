// The voucher entry window (填制凭证, dialog 212): hosts the two voucher
// forms, routes toolbar commands, keys and form events to the entry handler
// and the model, and keeps the window-level rules (only the maker deletes or
// voids, other modules' vouchers stay, a line's cash-flow split adds up, an
// audited or voided voucher is not saved again).
#pragma once

#include "MxGeometry.h"

#include "CertificMakeoddHandle.h"
#include "ControlHost.h"
#include "DC.h"
#include "MxDialog.h"
#include "MxExport.h"
#include "MxFormCtl.h"
#include "MxList.h"
#include "Process.h"

struct CCertificFormKind;
struct CCertificEntryMode;
struct CCertificCommand;

class MX_API CCertificMakeoddDlg : public CMxResultDialog, public CProcess, public CCertificPromptHost
{
public:
    enum { IDD = 212,
           IDC_GROUP = 8001,
           IDC_FORM = 8138,
           IDC_FORM_FR = 8154,
           IDC_PROMPT = 8171 };

    explicit CCertificMakeoddDlg(CWnd* pParent = nullptr);
    ~CCertificMakeoddDlg() override;

    void SetPrompt1Text(const char* lpszText, COLORREF crText) override;
    BOOL ValidAssistant();
    void ChangeStatus();
    int GetSavePromptFalg() const { return 1; }
    void GetCertificMessage() {}
    void InitGDIObject();
    void DeinitGDIObject();
    void PaintBackGround(CDC* pDC);

    // The leave-cell step (old cell, new cell) of the normal and the foreign form.
    void BeforeSetFocusTablectrlCertific(const char* lpszOld, const char* lpszNew);
    void BeforeSetFocusTablectrlCertificFR(const char* lpszOld, const char* lpszNew);

    // ---- commands ----
    void OnCertificPrint();
    void OnCertificPreview();
    void OnCertificExport();
    void OnCertificAdd();
    void OnCertificErase();
    void OnCertificGiveUp();
    void OnCertificExpend();
    void OnMenuClear();
    void OnCertificCallFreq();
    void OnCertificMakeFreq();
    void OnCertificFindPage();
    void OnCertificQuery();
    void OnCertificInsertLine();
    void OnCertificDeleteLine();
    void OnCertificFirst();
    void OnCertificPrev();
    void OnCertificNext();
    void OnCertificLast();
    void OnCertificSave();
    void OnCertificChartMode();
    void OnCertificSum();
    void OnCertificLines();
    void OnCertificCalculator();
    void OnCertificConvertCode();
    void OnCertificIoCash();
    void OnCertificHelp();
    void OnCertificExit();
    void OnCertificHelpFinder();
    void OnCertificAbout();

    // ---- form events: the normal form, then the foreign form ----
    void OnClickedTablectrlCertific(LPCSTR lpszCell);
    void OnSetFocusTablectrlCertific(LPCSTR lpszCell);
    void OnKillFocusTablectrlCertific(LPCSTR lpszCell);
    void OnSelChangingTablectrlCertific(LPCSTR lpszOld, LPCSTR lpszNew, VARIANT* pAllow);
    void OnSelChangedTablectrlCertific(LPCSTR lpszOld, LPCSTR lpszNew);
    void OnValueChangedTablectrlCertific(LPCSTR lpszCell, LPCSTR lpszOld, LPCSTR lpszNew);
    void OnKeyUpTablectrlCertific(SHORT* pKey, SHORT nShift);
    void OnSetFocusTablectrlCertificFR(LPCSTR lpszCell);
    void OnSelChangingTablectrlCertificFR(LPCSTR lpszOld, LPCSTR lpszNew, VARIANT* pAllow);
    void OnSelChangedTablectrlCertificFR(LPCSTR lpszOld, LPCSTR lpszNew);
    void OnValueChangedTablectrlCertificFR(LPCSTR lpszCell, LPCSTR lpszOld, LPCSTR lpszNew);

    // Set by callers before DoModal: 0 entry, 1 generation from the lists,
    // 2 the fixed-assets application's vouchers.
    int m_nEntryMode = 0;
    CPtrList* m_pGenMainList = nullptr;  // _UnregMainInfo*, owned
    CPtrList* m_pGenSubList = nullptr;   // _UnregSubInfo*, owned

    CCertificMakeoddHandle* m_pMakeoddHandle = nullptr;
    CMakeCertific* m_pMakeCertific = nullptr;
    CMxForm m_ctrlCertific;    // 8138
    CMxForm m_ctrlCertificFr;  // 8154

    CBrush m_brBackground;  // 0xC0FFFF, InitGDIObject to DeinitGDIObject
    COLORREF m_crPromptText = 0;
    BOOL m_bInSetFocus = FALSE;
    BOOL m_bInLeaveCell = FALSE;
    BOOL m_bChartMode = FALSE;
    BOOL m_bShowLines = FALSE;
    BOOL m_bInPrint = FALSE;
    BOOL m_bAutoIoCash = FALSE;

protected:
    void DoDataExchange(CDataExchange* pDX) override;
    LRESULT WindowProc(UINT message, WPARAM wParam, LPARAM lParam) override;
    BOOL OnCloseBox() override;
    BOOL OnInitDialog() override;
    void OnOK() override;
    void OnCancel() override {}  // Esc does not close the window
    BOOL PreTranslateMessage(MSG* pMsg) override;

    void OnPaint();
    BOOL OnEraseBkgnd(CDC* pDC);
    HBRUSH OnCtlColor(CDC* pDC, CWnd* pWnd, UINT nCtlColor);
    void OnDrawItem(int nIDCtl, LPDRAWITEMSTRUCT lpDIS);
    void OnCommandRow(UINT nID);

private:
    const CCertificEntryMode& Mode() const;
    CMxForm* ShownForm();
    // The shown form's selected cell ("" when none).
    CString SelectedCell();
    void CheckToolButton(UINT nID, BOOL bCheck);
    // Centres both forms at their own size in the group box, wherever the
    // window's frame has put and sized it, and tells the model their places.
    void FitForms();
    void Navigate(int nStep);
    // Hands the line being typed to the model (before commands and keys).
    void ReadEditedLine();
    // The cash-flow split check of line row (1 to 5) of the current page:
    // TRUE when the allocations are empty or add up to the line's amount;
    // otherwise the message, the table opened automatically, FALSE.
    BOOL CheckCashFlowSplit(int nRow);
    void OpenIoCashAuto();
    // Re-reads the current voucher's audit and void marks under the locks:
    // TRUE when it may be written (the refusal shown otherwise). bVoidAsShown:
    // the void mark must equal the one shown; else it must be clear.
    BOOL StoredVoucherWritable(BOOL bVoidAsShown);

    void FormSetFocus(const CCertificFormKind& kind, LPCSTR lpszCell);
    void FormLeaveCell(const CCertificFormKind& kind, const char* lpszOld, const char* lpszNew);
    void FormSelChanging(const CCertificFormKind& kind, LPCSTR lpszOld, LPCSTR lpszNew, VARIANT* pAllow);
    void FormValueChanged(const CCertificFormKind& kind, LPCSTR lpszCell, LPCSTR lpszOld, LPCSTR lpszNew);
    void ForeignValueChanged(LPCSTR lpszNew);

    DECLARE_MESSAGE_MAP()
    DECLARE_EVENTSINK_MAP()
};

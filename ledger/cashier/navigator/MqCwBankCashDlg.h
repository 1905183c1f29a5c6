// CMqCwBankCashDlg, the cashier module's navigator (出纳管理): a picture
// launcher whose images open the journals, the daily report, the cheque
// register and the audit, with the column of reconciliation sub-images
// beside them, each after its right check, through the cashier window
// registry. The shell's cashier command runs it through the exported entry
// MxRunBankCashNavigator.
#pragma once

#include "MxExport.h"
#include "NavigatorDlg.h"

class MX_API CMqCwBankCashDlg : public CNavigatorDlg
{
public:
    enum { IDD = 1170 };
    enum : UINT {
        ID_BANKJOURNAL = 20000,
        ID_CASHJOURNAL = 20001,
        ID_BANKROLL = 20002,
        ID_CHECKBOOK = 20003,
        ID_NOTEXPRESS = 20004,
        ID_BANKCHECK = 20005,
        ID_EXIT = 20006,
        ID_CHECKBEGIN = 3443,
        ID_CHECKBILL = 3444,
        ID_CHECKBANK = 3445,
        ID_CHECKREMAIN = 3446,
        ID_CHECKCLEAR = 3447,
        ID_CHECKCHECK = 3448,
    };
    // The value a reconciliation sub-image sends: 3 in the high word.
    static constexpr UINT SubImageValue(UINT nCommand) { return 200051 + (nCommand - ID_CHECKBEGIN); }
    // The help context of the navigator (F1).
    static constexpr DWORD kHelpContext = 197781;
    // The base module's background picture (600 by 340).
    static constexpr UINT kBackground = 1317;

    explicit CMqCwBankCashDlg(CWnd* pParent = nullptr);
    ~CMqCwBankCashDlg() override;

    // Places the command images; InitBankCheck the reconciliation
    // sub-images again, ClearBankCheck removes them.
    void InitBankCashWnd();
    void InitBankCheck();
    void ClearBankCheck();

    void OnMxBankCashBankJournal();
    void OnMxBankCashCashJournal();
    void OnMxBankCashBankRoll();
    void OnMxBankCashCheckBook();
    void OnMxBankCashNotExpress();
    void OnMxBankCashBankCheck();
    void OnMxBankCashBankCheckBegin();
    void OnMxBankCashBankCheckBill();
    void OnMxBankCashBankCheckBank();
    void OnMxBankCashBankCheckRemain();
    void OnMxBankCashBankCheckClear();
    void OnMxBankCashBankCheckCheck();
    void OnMxBankCashExit();

    HBITMAP& m_hBkBitmap = m_hBackground;
};

// The shell's entry for the cashier module: the navigator constructed on the
// stack with no parent and run modally; answers its result.
MX_EXTERN_C INT_PTR MxRunBankCashNavigator();

// CMqCwDebtNoteDlg, the books module's navigator (帐簿管理): a picture
// launcher whose ten images open the module's books, each after its right
// check, through the book-window registry. The shell's books command runs
// it through the exported entry MxRunDebtNoteNavigator.
#pragma once

#include "MxExport.h"
#include "NavigatorDlg.h"

class MX_API CMqCwDebtNoteDlg : public CNavigatorDlg
{
public:
    enum { IDD = 1170 };
    // The commands of the ten images.
    enum : UINT {
        ID_OVERALL = 30000,
        ID_LEFTITEM = 30001,
        ID_DETAIL = 30002,
        ID_SQUENCE = 30003,
        ID_MULTICOL = 30004,
        ID_IOCASH = 30005,
        ID_DAILY = 30006,
        ID_REPORTS = 30007,
        ID_PRINTS = 30008,
        ID_EXIT = 30009,
    };
    // The help context of the navigator (F1).
    static constexpr DWORD kHelpContext = 197780;
    // The base module's background picture (600 by 380).
    static constexpr UINT kBackground = 1329;

    explicit CMqCwDebtNoteDlg(CWnd* pParent = nullptr);
    ~CMqCwDebtNoteDlg() override;

    // Places the ten command images.
    void InitDebtNoteWnd();

    void OnMxDebtNoteOverAll();
    void OnMxDebtNoteLeftItem();
    void OnMxDebtNoteDetail();
    void OnMxDebtNoteSquence();
    void OnMxDebtNoteMultiCol();
    void OnMxDebtNoteIoCash();
    void OnMxDebtNoteDaily();
    void OnMxDebtNoteReports();
    void OnMxDebtNotePrints();
    void OnMxDebtNoteExit();

    // The background picture of the base module (CNavigatorDlg's
    // m_hBackground), kept for the window's life.
    HBITMAP& m_hBkBitmap = m_hBackground;
};

// The shell's entry for the books module: the navigator constructed on the
// stack with no parent and run modally; answers its result.
MX_EXTERN_C INT_PTR MxRunDebtNoteNavigator();

// CMqCwTermDealDlg, the period-end module's navigator (月末处理): a picture
// launcher whose three command images open the transfer generation, the
// trial balance and reconciliation and the month-end closing, and whose five
// sub-images open the transfer definitions, each after its right check,
// through the period-end window registry. The shell's period-end command
// runs it through the exported entry MxRunTermDealNavigator.
#pragma once

#include "MxExport.h"
#include "NavigatorDlg.h"

class MX_API CMqCwTermDealDlg : public CNavigatorDlg
{
public:
    enum { IDD = 1170 };
    enum : UINT {
        ID_DEFINE = 40000,  // the sub-images again (no image carries it)
        ID_GENERATE = 40001,
        ID_COMPULATE = 40002,
        ID_SUMUP = 40003,
        ID_EXIT = 40004,
        // The sub-images; their records carry 400001-400005, whose low
        // words these are.
        ID_DEFINE_SELF = 6785,
        ID_DEFINE_PARALLEL = 6786,
        ID_DEFINE_COSTING = 6787,
        ID_DEFINE_EXCHANGE = 6788,
        ID_DEFINE_COURCE = 6789,
    };
    // The help context of the navigator (F1).
    static constexpr DWORD kHelpContext = 197783;
    // The base module's background picture (600 by 380).
    static constexpr UINT kBackground = 1343;

    explicit CMqCwTermDealDlg(CWnd* pParent = nullptr);
    ~CMqCwTermDealDlg() override;

    // Places the command images and the sub-images.
    void InitTermDealWnd();

    void OnMxTermDealDefine();
    void OnMxTermDealDefineDefine();
    void OnMxTermDealDefineParallel();
    void OnMxTermDealDefineCosting();
    void OnMxTermDealDefineExchange();
    void OnMxTermDealDefineCource();
    void OnMxTermDealGenerate();
    void OnMxTermDealCompulate();
    void OnMxTermDealSumup();
    void OnMxTermDealExit();

    HBITMAP& m_hBkBitmap = m_hBackground;
};

// The shell's entry for the period-end module: the navigator constructed on
// the stack with no parent and run modally; answers its result.
MX_EXTERN_C INT_PTR MxRunTermDealNavigator();

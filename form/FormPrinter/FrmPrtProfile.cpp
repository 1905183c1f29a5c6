// The rows of the two builds: their tool bars, their settings stores, their
// preview commands beyond paging, and the first build's voucher options
// around the print run.
#include "FrmPrtProfile.h"

#include "PreviewDlg.h"
#include "PrintSettingsStore.h"

namespace {

// ---------------------------------------------------------------- second build

const CFrmPrtButton kSecondButtons[] = {
    {ID_FPRINT_PRINT, 0, "打印", "打印"},
    {ID_FPRINT_SETUP, 1, "版面", "页面设置"},
    {0, 0, nullptr, nullptr},
    {ID_FPRINT_FIRST, 2, "首页", "到首页"},
    {ID_FPRINT_PREV, 3, "前页", "到上页"},
    {ID_FPRINT_NEXT, 4, "下页", "到下页"},
    {ID_FPRINT_LAST, 5, "末页", "到末页"},
    {0, 0, nullptr, nullptr},
    {ID_FPRINT_PAGELINE, 6, "装订线", "打印装订线"},
    {ID_FPRINT_SEPLINE, 7, "分割线", "打印分割线"},
    {ID_FPRINT_PARAM, 8, "参数", "设置参数"},
    {0, 0, nullptr, nullptr},
    {ID_FPRINT_CLOSE, 9, "退出", "退出打印"},
    {0, 0, nullptr, nullptr},
};

// SecondCommand flips these flags without touching the bar, so the pressed state of both toggles
// comes from here, read fresh from the engine's settings. The first build has no such hook and
// sets its buttons inside each command.
void SecondUpdateBar(CPreviewDlg& dlg)
{
    dlg.ShowButton(ID_FPRINT_PAGELINE, dlg.m_wnd.m_set.bPageLine);
    dlg.ShowButton(ID_FPRINT_SEPLINE, dlg.m_wnd.m_set.bSepLine);
}

// Answers TRUE for a command it handled and FALSE for any other, so the caller can tell the two
// apart. Each change here alters what is drawn on the pages, hence the return to the first page.
BOOL SecondCommand(CPreviewDlg& dlg, UINT nID)
{
    CFormPrintSettings& s = dlg.m_wnd.m_set;
    switch (nID) {
    case ID_FPRINT_PAGELINE:
        s.bPageLine = !s.bPageLine;
        dlg.RestartAtFirstPage();
        return TRUE;
    case ID_FPRINT_SEPLINE:
        s.bSepLine = !s.bSepLine;
        dlg.RestartAtFirstPage();
        return TRUE;
    case ID_FPRINT_PARAM: {
        // The dialog works on copies of the three values. They go back into the settings only on
        // IDOK, so a cancel leaves both the settings and the current page as they were.
        CPrintParamDlg param(CWnd::FromHandle(::GetActiveWindow()));
        param.m_nPageLineWidth = s.nPageLineWidth;
        param.m_nSepLineWidth = s.nSepLineWidth;
        param.m_bAlignLeft = s.bAlignLeft;
        if (param.DoModal() == IDOK) {
            s.nPageLineWidth = param.m_nPageLineWidth;
            s.nSepLineWidth = param.m_nSepLineWidth;
            s.bAlignLeft = param.m_bAlignLeft;
            dlg.RestartAtFirstPage();
        }
        return TRUE;
    }
    default: return FALSE;
    }
}

// Picks the cursor from the fit factor as well as the mode. With fFit 1.5 the actual-size view
// gets the enlarge cursor and the fitted view the reduce cursor; with 0.6 it is the other way
// round. At exactly 1.0 both views get enlarge.
UINT SecondZoomCursor(BOOL bActual, float fFit)
{
    const bool enlarge = (bActual && fFit >= 1.0f) || (!bActual && fFit <= 1.0f);
    return enlarge ? IDC_FPRINT_ENLARGE : IDC_FPRINT_REDUCE;
}

void SecondDefaults(CFormPrintSettings& s, CFormPrintPage& page)
{
    s = CFormPrintSettings{};
    page = CFormPrintPage{};
}

// ---------------------------------------------------------------- first build

const CFrmPrtButton kFirstButtons[] = {
    {ID_FPRINT_PRINT, 0, "打印", "打印"},
    {ID_FPRINT_SETUP, 1, "版面", "页面设置"},
    {0, 0, nullptr, nullptr},
    {ID_FPRINT_FIRST, 2, "首页", "到首页"},
    {ID_FPRINT_PREV, 3, "前页", "到上页"},
    {ID_FPRINT_NEXT, 4, "下页", "到下页"},
    {ID_FPRINT_LAST, 5, "末页", "到末页"},
    {0, 0, nullptr, nullptr},
    {ID_FPRINT_PAGELINE, 6, "货币线", nullptr},
    {ID_FPRINT_SEPLINE, 7, "套打", "凭证套打"},
    {ID_FPRINT_PARAM, 8, "名称", "打印公司名称"},
    {0, 0, nullptr, nullptr},
    {ID_FPRINT_CLOSE, 9, "退出", "退出打印"},
    {0, 0, nullptr, nullptr},
};

// Host kinds on which printing waits for preprinted paper.
bool PrintNeedsPreprinted(LONG nKind, bool bAlso49) { return nKind == 17 || (bAlso49 && nKind == 49); }

// Brings the bar and the host window into line with the settings before the preview is used.
// PrintFirst has already filled bPreprinted, bCompanyName and nHostKind from the host's answers,
// so those must be asked for first. The host is told either the preprint code or the money-line
// flag, then in both cases the company-name flag.
void FirstInitBar(CPreviewDlg& dlg)
{
    CPrintPreviewWnd& e = dlg.m_wnd;
    const CFormPrintSettings& s = e.m_set;
    if (s.bPreprinted) {
        dlg.ShowButton(ID_FPRINT_SEPLINE, TRUE);
        e.SendHost(FPH_PREPRINT, 1);
        dlg.ShowButton(ID_FPRINT_PAGELINE, s.bMoneyLine, FALSE);
        dlg.m_bar.EnableButton(ID_FPRINT_SETUP, FALSE);
    } else {
        dlg.ShowButton(ID_FPRINT_SEPLINE, FALSE);
        dlg.ShowButton(ID_FPRINT_PAGELINE, s.bMoneyLine);
        // Kind 17 cannot print from the preview until the preprint toggle is on; FirstCommand then
        // enables the button again. Kind 49 keeps its Print button at this point because the
        // second argument is false.
        if (PrintNeedsPreprinted(s.nHostKind, false))
            dlg.m_bar.EnableButton(ID_FPRINT_PRINT, FALSE);
        e.SendHost(FPH_MONEYLINE, s.bMoneyLine);
    }
    dlg.ShowButton(ID_FPRINT_PARAM, s.bCompanyName);
    e.SendHost(FPH_COMPANY, s.bCompanyName);
}

// Every toggle changes the setting, its button and the host together, since the profile row has no
// pfnUpdateBar to refresh the bar later. A message goes out after the flag has changed, so the
// host receives the new value.
BOOL FirstCommand(CPreviewDlg& dlg, UINT nID)
{
    CPrintPreviewWnd& e = dlg.m_wnd;
    CFormPrintSettings& s = e.m_set;
    switch (nID) {
    case ID_FPRINT_PAGELINE:
        s.bMoneyLine = !s.bMoneyLine;
        dlg.ShowButton(ID_FPRINT_PAGELINE, s.bMoneyLine);
        e.SendHost(FPH_MONEYLINE, s.bMoneyLine);
        // The company-name flag is sent again after a money-line or preprint change, always as the
        // last message.
        e.SendHost(FPH_COMPANY, s.bCompanyName);
        return TRUE;
    case ID_FPRINT_SEPLINE:
        s.bPreprinted = !s.bPreprinted;
        if (s.bPreprinted) {
            dlg.ShowButton(ID_FPRINT_SEPLINE, TRUE);
            e.SendHost(FPH_PREPRINT, 1);
            dlg.ShowButton(ID_FPRINT_PAGELINE, s.bMoneyLine, FALSE);
            dlg.m_bar.EnableButton(ID_FPRINT_PRINT, TRUE);
            // Preprinted output starts from zero margins. They are cleared before LayOut so that
            // the new layout is worked out from them.
            s.nMarginLeft = s.nMarginTop = s.nMarginRight = s.nMarginBottom = 0;
            e.LayOut();
        } else {
            dlg.ShowButton(ID_FPRINT_SEPLINE, FALSE);
            dlg.ShowButton(ID_FPRINT_PAGELINE, s.bMoneyLine);
            // Here kind 49 counts as well as 17: leaving preprint mode disables Print for both.
            if (PrintNeedsPreprinted(s.nHostKind, true))
                dlg.m_bar.EnableButton(ID_FPRINT_PRINT, FALSE);
            e.SendHost(FPH_MONEYLINE, s.bMoneyLine);
        }
        e.SendHost(FPH_COMPANY, s.bCompanyName);
        return TRUE;
    case ID_FPRINT_PARAM:
        s.bCompanyName = !s.bCompanyName;
        dlg.ShowButton(ID_FPRINT_PARAM, s.bCompanyName);
        e.SendHost(FPH_COMPANY, s.bCompanyName);
        return TRUE;
    default: return FALSE;
    }
}

// The kind test comes first: for kind 17 it forces bPreprinted on, so a direct print, which never
// passes through the bar, still sends the preprint message below. The flag stays set, so
// FirstAfterRun sees the same value.
void FirstBeforeRun(CPrintPreviewWnd& e)
{
    CFormPrintSettings& s = e.m_set;
    if (PrintNeedsPreprinted(s.nHostKind, false))
        s.bPreprinted = TRUE;
    if (s.bPreprinted)
        e.SendHost(FPH_PREPRINT, 0);
    if (s.bCompanyName)
        e.SendHost(FPH_COMPANY, s.bCompanyName);
}

// Counterpart of FirstBeforeRun: the host got FPH_PREPRINT with 0 for the run and gets 1 again
// here, the value the preview also uses.
void FirstAfterRun(CPrintPreviewWnd& e)
{
    const CFormPrintSettings& s = e.m_set;
    if (s.bPreprinted)
        e.SendHost(FPH_PREPRINT, 1);
    if (s.bCompanyName)
        e.SendHost(FPH_COMPANY, s.bCompanyName);
}

// The fit factor plays no part in this build: actual size always shows reduce, the fitted page
// always enlarge.
UINT FirstZoomCursor(BOOL bActual, float) { return bActual ? IDC_FPRINT_REDUCE : IDC_FPRINT_ENLARGE; }

}  // namespace

namespace mx::fprint {

// Both are defined beside the dispatch tables in FrmPrtCom.cpp; the rows below need their
// addresses.
const mx::DispTable* FirstBuildDispTable();
const mx::DispTable* SecondBuildDispTable();

// CFrmPrtCom keeps a reference to the row, so it is a static that outlives the objects. The values
// are positional and must follow the field order of CFrmPrtProfile. bEnginePerCall and
// bVoucherHost have to agree: FALSE for both makes the constructor create the preview that
// PrintSecond uses without a null check.
const CFrmPrtProfile& SecondBuildProfile()
{
    static const CFrmPrtProfile row = {
        2,                    // nBuild
        "翎澈 MxForm 打印",   // pszDocName
        FALSE,                // bPhysicalPage
        TRUE,                 // bHalfSpacing
        FALSE,                // bEnginePerCall
        FALSE,                // bAlwaysPrintDialog
        FALSE,                // bVoucherHost
        nullptr,              // pszNoContextText
        &SecondDefaults,      // pfnDefaults
        &LoadModuleSettings,  // pfnLoad
        &SaveModuleSettings,  // pfnSave
        kSecondButtons,       // pButtons
        static_cast<int>(sizeof kSecondButtons / sizeof kSecondButtons[0]),
        IDB_FPRINT_BAR,         // nBitmapId
        10,                     // nBitmaps
        nullptr,                // pfnInitBar
        &SecondUpdateBar,       // pfnUpdateBar
        &SecondCommand,         // pfnCommand
        nullptr,                // pfnBeforeRun
        nullptr,                // pfnAfterRun
        &SecondZoomCursor,      // pfnZoomCursor
        &SecondBuildDispTable,  // pfnDispTable
    };
    return row;
}

// With both bEnginePerCall and bVoucherHost TRUE, the constructor creates no preview and Print
// goes to PrintFirst, which makes one for the call and drops it at the end.
const CFrmPrtProfile& FirstBuildProfile()
{
    static const CFrmPrtProfile row = {
        1,             // nBuild
        "MxErp 打印",  // pszDocName
        TRUE,          // bPhysicalPage
        FALSE,         // bHalfSpacing
        TRUE,          // bEnginePerCall
        TRUE,          // bAlwaysPrintDialog
        TRUE,          // bVoucherHost
        "无法将打印结果输出到打印机，请检查打印机是否打开，连线是否正确！",
        &FirstBuildDefaults,  // pfnDefaults
        &LoadFirstSettings,   // pfnLoad
        &SaveFirstSettings,   // pfnSave
        kFirstButtons,        // pButtons
        static_cast<int>(sizeof kFirstButtons / sizeof kFirstButtons[0]),
        IDB_FPRINT_BAR_FIRST,  // nBitmapId
        11,                    // nBitmaps
        &FirstInitBar,         // pfnInitBar
        nullptr,               // pfnUpdateBar
        &FirstCommand,         // pfnCommand
        &FirstBeforeRun,       // pfnBeforeRun
        &FirstAfterRun,        // pfnAfterRun
        &FirstZoomCursor,      // pfnZoomCursor
        &FirstBuildDispTable,  // pfnDispTable
    };
    return row;
}

const CFrmPrtProfile& RegisteredProfile()
{
#if MX_FORMPRINTER_BUILD == 1
    // An undefined MX_FORMPRINTER_BUILD counts as 0 in the test above, so only an explicit 1
    // selects this row.
    return FirstBuildProfile();
#else
    return SecondBuildProfile();
#endif
}

}  // namespace mx::fprint

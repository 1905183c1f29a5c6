// The basic settings panel and its dispatcher.
#include "GzBasicSetPanel.h"

#include <algorithm>
#include <mutex>

#include "GzCalc.h"
#include "GzDeptManageDlg.h"
#include "GzMergeWizard.h"
#include "GzPersonInfoSetDlg.h"
#include "GzPersonTypeDlg.h"
#include "GzTaxRateDlg.h"
#include "GzParamSheet.h"
#include "GzGlobals.h"
#include "GzMainDlg.h"
#include "GzRights.h"
#include "GzWageSetupDlg.h"
#include "MxLibrary.h"
#include "MxMessageBox.h"
#include "OleDateTime.h"
#include "UiResource.h"

namespace {

// Runs the panel of basic settings as a modal dialog whose hot areas and keyboard commands both
// end in OpenBasicSettingsDialog. That function looks the action up in g_actions by function
// number, the number that also indexes kStems and travels as the wParam of WM_GZ_PANELAREA.
// Actions get the panel's handle and close it by posting WM_CLOSE, which WindowProc turns into
// EndDialog. The dialog template is built in code and must be registered before DoModal, so the
// constructor sees to it.
void EnsureTemplate()
{
    static std::once_flag once;
    std::call_once(once, [] {
        DLGTEMPLATEDATA t;
        t.nID = IDD_GZ_BASICSET;
        t.dwStyle = WS_POPUP | WS_CAPTION | WS_SYSMENU | DS_SETFONT;
        t.cx = 260;
        t.cy = 190;
        t.lpszCaption = "基础设置";
        mx::ui::AddDialogTemplate(MX_THIS_MODULE(), t);
    });
}

// One skin stem for each kGzSet value, in the order of the enum; a stem moved here without its
// action in g_actions would put the wrong picture on a function.
const char* const kStems[kGzSetCount] = {"JCSZ_BMGL", "JCSZ_RYLXGL", "JCSZ_RYFJXXSZ", "JCSZ_SLSZ",
                                         "JCSZ_GZXGL", "JCSZ_GZTHBJS", "JCSZ_CSSZ", "JCSZ_EXIT"};

GzBasicSettingsAction g_actions[kGzSetCount] = {
    [](HWND) {
        CGzDeptManageDlg dlg;
        dlg.DoModal();
    },
    [](HWND) {
        CGzPersonTypeDlg dlg;
        dlg.DoModal();
    },
    [](HWND) {
        CGzPersonInfoSetDlg dlg;
        dlg.DoModal();
    },
    [](HWND) {
        CGzTaxRateDlg dlg;
        dlg.DoModal();
    },
    // The wage items, then the month calculated again when it is open.
    [](HWND) {
        CGzWageSetupDlg dlg;
        dlg.DoModal();
        // The question is put only while the business month is open; a closed month is never
        // recalculated from here.
        if (!GzBusinessMonthClosed() && AfxMessageBox("是否重新计算数据?", MB_YESNO | MB_ICONQUESTION) == IDYES)
            RecalculateMonth(nullptr);
    },
    [](HWND hPanel) {
        CGzMergeSheet sheet;
        sheet.DoModal();
        ::PostMessage(hPanel, WM_CLOSE, 0, 0);
    },
    [](HWND) { RunGzParameters(); },
    [](HWND hPanel) { ::PostMessage(hPanel, WM_CLOSE, 0, 0); },
};

}  // namespace

GzBasicSettingsAction SetGzBasicSettingsAction(UINT nType, GzBasicSettingsAction action)
{
    if (nType >= kGzSetCount)
        return {};
    // The panel reads whether an action exists only while it creates its areas, so a change made
    // here shows in the greying the next time the panel opens.
    GzBasicSettingsAction old = std::move(g_actions[nType]);
    g_actions[nType] = std::move(action);
    return old;
}

int OpenBasicSettingsDialog(UINT nType, HWND hPanel)
{
    // The empty test is needed although greyed areas exist: the keyboard commands in OnCommand
    // come here without looking at an area's state.
    if (nType < kGzSetCount && g_actions[nType])
        g_actions[nType](hPanel);
    return 0;
}

CGzBasicSetPanel::CGzBasicSetPanel(CWnd* pParent) : CNDialog(IDD_GZ_BASICSET, pParent) { EnsureTemplate(); }

CGzBasicSetPanel::~CGzBasicSetPanel() { DestroyHotAreas(); }

BOOL CGzBasicSetPanel::OnInitDialog()
{
    CNDialog::OnInitDialog();
    SetWindowText("基础设置");
    int right = 0, bottom = 0;
    for (UINT i = 0; i < kGzSetCount; ++i) {
        int x = 0, y = 0;
        // The area is enabled when its function has an action, and it is given the index i to
        // report back with WM_GZ_PANELAREA.
        CRgnStatic* area = CreateGzHotArea(this, kStems[i], kStems[i], static_cast<bool>(g_actions[i]),
                                           WM_GZ_PANELAREA, static_cast<int>(i), x, y);
        // One area that cannot be made ends the whole dialog; those already created are destroyed
        // first, so no half-filled panel stays.
        if (!area) {
            DestroyHotAreas();
            AfxMessageBox("界面初试化错误！");
            EndDialog(IDCANCEL);
            return TRUE;
        }
        CRect r;
        area->GetWindowRect(&r);
        right = std::max(right, x + r.Width());
        bottom = std::max(bottom, y + r.Height());
        m_areas.push_back({area, x, y});
    }
    // The window holds its areas with the margin of the first one.
    CRect client, window;
    GetClientRect(&client);
    GetWindowRect(&window);
    // The difference between window and client size is the frame and caption. With areas reaching
    // to x = 300 and a frame 6 wide in all, the width is 300 + 24 + 6 = 330.
    SetWindowPos(nullptr, 0, 0, right + 24 + window.Width() - client.Width(),
                 bottom + 24 + window.Height() - client.Height(), SWP_NOMOVE | SWP_NOZORDER);
    // Centring comes after the resize because it depends on the final size.
    CenterWindow();
    return TRUE;
}

void CGzBasicSetPanel::DestroyHotAreas()
{
    // Runs after a failed start and again from the destructor; emptying the list makes the second
    // run do nothing.
    for (HotArea& a : m_areas)
        if (a.pArea && a.pArea->GetSafeHwnd())
            a.pArea->DestroyWindow();
    m_areas.clear();
}

BOOL CGzBasicSetPanel::OnCommand(WPARAM wParam, LPARAM lParam)
{
    // The keyboard's commands 10001 to 10007 and 10008 to close.
    static const UINT kTypes[] = {kGzSetDepartments, kGzSetPersonTypes, kGzSetTaxRates, kGzSetMergeForTax,
                                  kGzSetWageItems, kGzSetParameters, kGzSetPersonInfo};
    const UINT id = LOWORD(wParam);
    if (id >= 10001 && id <= 10007) {
        // The command order differs from the enum's, hence the table: 10004 takes kTypes[3], which
        // is kGzSetMergeForTax (5), and 10007 takes kGzSetPersonInfo (2).
        OpenBasicSettingsDialog(kTypes[id - 10001], m_hWnd);
        return TRUE;
    }
    if (id == 10008 || id == IDCANCEL) {
        EndDialog(IDCANCEL);
        return TRUE;
    }
    return CNDialog::OnCommand(wParam, lParam);
}

LRESULT CGzBasicSetPanel::WindowProc(UINT message, WPARAM wParam, LPARAM lParam)
{
    if (message == WM_GZ_PANELAREA) {
        OpenBasicSettingsDialog(static_cast<UINT>(wParam), m_hWnd);
        return 0;
    }
    // Windows uses the low four bits of a WM_SYSCOMMAND wParam itself, so they are masked off
    // before the comparison.
    if (message == WM_CLOSE || (message == WM_SYSCOMMAND && (wParam & 0xFFF0) == SC_CLOSE)) {
        EndDialog(IDCANCEL);
        return 0;
    }
    return CNDialog::WindowProc(message, wParam, lParam);
}

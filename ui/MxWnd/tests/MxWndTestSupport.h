// Shared set-up of the skinned-window tests (beside the window tests' own
// UiTestSupport): dialog templates registered once, and a dialog class that records the messages
// its own procedure receives.
#pragma once

#include <gtest/gtest.h>

#include <algorithm>
#include <cstdlib>
#include <string>
#include <vector>

#include "MxDialog.h"
#include "MxOnce.h"
#include "UiApp.h"
#include "UiResource.h"
#include "UiTest.h"
#include "UiTestSupport.h"

// Records what reaches the dialog's own procedure (behind the caption's
// subclass), so a test can see what the caption passes on or posts.
template <class Base>
class CRecordingDialog : public Base
{
public:
    using Base::Base;
    std::vector<MSG> m_log;
    LRESULT WindowProc(UINT message, WPARAM wParam, LPARAM lParam) override
    {
        m_log.push_back(MSG{this->m_hWnd, message, wParam, lParam, 0, {0, 0}});
        return Base::WindowProc(message, wParam, lParam);
    }
    bool Saw(UINT message, WPARAM wParam) const
    {
        return std::any_of(m_log.begin(), m_log.end(),
                           [&](const MSG& m) { return m.message == message && m.wParam == wParam; });
    }
    bool Saw(UINT message) const
    {
        return std::any_of(m_log.begin(), m_log.end(), [&](const MSG& m) { return m.message == message; });
    }
};

inline CRect ChildRectOf(CWnd* pParent, int nID)
{
    CRect rc;
    CWnd* p = pParent->GetDlgItem(nID);
    if (!p)
        return rc;
    p->GetWindowRect(&rc);
    pParent->ScreenToClient(&rc);
    return rc;
}

inline CRect ChildRectOf(CWnd* pParent, HWND h)
{
    CRect rc;
    ::GetWindowRect(h, &rc);
    pParent->ScreenToClient(&rc);
    return rc;
}

// The caption strip of a dialog (its child of the caption class).
inline HWND StripOf(CWnd* pDlg, const char* cls)
{
    for (HWND h = ::GetWindow(pDlg->m_hWnd, GW_CHILD); h; h = ::GetWindow(h, GW_HWNDNEXT)) {
        char name[64] = {};
        ::GetClassName(h, name, sizeof name);
        if (std::string(name) == cls)
            return h;
    }
    return nullptr;
}

// Templates of the tests: a query dialog, a middle window, a result window.
enum : UINT {
    IDD_TQUERY = 7101,
    IDD_TMIDDLE = 7102,
    IDD_TRESULT = 7103,
    IDC_TPERIOD = 1001,
    IDC_TCODE = 1002,
    IDC_TLIST = 1003,
    IDC_TOWNER = 1004,
    IDC_TSUMMARY = 1005,
    IDC_TGRID = 1006,
    IDC_TBAR = 1007,
    IDC_TGROUP = 1008,
};

inline void RegisterTestTemplates()
{
    if (!mx::FirstCall([] {}))
        return;
    DLGTEMPLATEDATA q;
    q.nID = IDD_TQUERY;
    q.x = 40, q.y = 30, q.cx = 220, q.cy = 120;
    q.lpszCaption = "明细账查询条件";
    q.items = {
        DlgLText("会计期间:", -1, 12, 12, 48, 10),
        DlgComboBox(IDC_TPERIOD, 64, 10, 140, 80),
        DlgLText("科目编码:", -1, 12, 32, 48, 10),
        DlgEditText(IDC_TCODE, 64, 30, 140, 12),
        DlgLText("摘要包含:", -1, 12, 52, 48, 10),
        DlgEditText(IDC_TSUMMARY, 64, 50, 140, 12),
        DlgCheckBox("包含未记账凭证", -1, 64, 70, 100, 10),
        DlgControl("自绘", IDC_TOWNER, "BUTTON", BS_OWNERDRAW | WS_TABSTOP, 12, 96, 40, 14),
        DlgDefPushButton("确定", IDOK, 100, 96, 50, 14),
        DlgPushButton("取消", IDCANCEL, 156, 96, 50, 14),
    };
    mx::ui::AddDialogTemplate(nullptr, q);

    DLGTEMPLATEDATA m;
    m.nID = IDD_TMIDDLE;
    m.dwStyle |= WS_THICKFRAME | WS_MAXIMIZEBOX | WS_MINIMIZEBOX;
    m.cx = 240, m.cy = 140;
    m.lpszCaption = "部门目录";
    m.items = {
        DlgControl("", IDC_TBAR, "ToolbarWindow32", WS_VISIBLE, 0, 0, 240, 14),
        DlgListBox(IDC_TLIST, 10, 20, 120, 90),
        DlgDefPushButton("增加", IDOK, 140, 20, 50, 14),
        DlgPushButton("退出", IDCANCEL, 140, 40, 50, 14),
    };
    mx::ui::AddDialogTemplate(nullptr, m);

    DLGTEMPLATEDATA r;
    r.nID = IDD_TRESULT;
    r.cx = 300, r.cy = 160;
    r.lpszCaption = "科目余额表";
    r.items = {
        DlgGroupBox("余额", IDC_TGROUP, 6, 20, 280, 130),
        DlgPushButton("打印", IDOK, 10, 4, 40, 14),
        DlgPushButton("退出", IDCANCEL, 56, 4, 40, 14),
    };
    mx::ui::AddDialogTemplate(nullptr, r);
}

class MxWndFixture : public ::testing::Test
{
protected:
    void SetUp() override
    {
        EnsureUiApp();
        RegisterTestTemplates();
    }
};

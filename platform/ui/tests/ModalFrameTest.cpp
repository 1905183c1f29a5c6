// Guards against a modal window that leaves its owner disabled or inactive
// when it ends: every kind of modal window (dialog, property sheet, wizard)
// gives the owner back as the window system does.
#include <functional>
#include <utility>
#include <vector>

#include "MxOnce.h"
#include "PropertySheet.h"
#include "UiResource.h"
#include "UiTestSupport.h"

namespace {

enum : UINT {
    IDD_MODAL_DLG = 3401,
    IDD_MODAL_PAGE = 3402,
    IDD_MODAL_INNER = 3403,
};

void AddTemplates()
{
    if (!mx::FirstCall([] {}))
        return;
    DLGTEMPLATEDATA d;
    d.nID = IDD_MODAL_DLG;
    d.cx = 160;
    d.cy = 60;
    d.lpszCaption = "选择账套";
    d.items = {DlgDefPushButton("确定", IDOK, 20, 40, 50, 14), DlgPushButton("取消", IDCANCEL, 90, 40, 50, 14)};
    mx::ui::AddDialogTemplate(nullptr, d);
    DLGTEMPLATEDATA p;
    p.nID = IDD_MODAL_PAGE;
    p.cx = 160;
    p.cy = 60;
    p.lpszCaption = "常规";
    p.items = {DlgLText("会计期间:", IDC_STATIC, 8, 10, 60, 10)};
    mx::ui::AddDialogTemplate(nullptr, p);
    d.nID = IDD_MODAL_INNER;
    d.lpszCaption = "工资分析表";
    mx::ui::AddDialogTemplate(nullptr, d);
}

INT_PTR RunDialog(CWnd* pOwner)
{
    CDialog dlg(IDD_MODAL_DLG, pOwner);
    return dlg.DoModal();
}

INT_PTR RunSheet(CWnd* pOwner, bool bWizard)
{
    CPropertyPage page(IDD_MODAL_PAGE);
    CPropertySheet sheet("账套属性", pOwner);
    sheet.AddPage(&page);
    if (bWizard)
        sheet.SetWizardMode();
    return sheet.DoModal();
}

// One kind of modal window: how to run it under an owner, and what its
// script is installed for (a template id, or a run-time class).
struct ModalKind
{
    const char* name;
    UINT nTemplateId;
    const char* lpszClass;
    std::function<INT_PTR(CWnd* pOwner)> run;
};

void Drive(const ModalKind& k, mx::ui::test::DialogScript script)
{
    if (k.lpszClass)
        mx::ui::test::SetDialogScript(k.lpszClass, std::move(script));
    else
        mx::ui::test::SetDialogScript(k.nTemplateId, std::move(script));
}

const ModalKind kKinds[] = {
    {"dialog", IDD_MODAL_DLG, nullptr, [](CWnd* o) { return RunDialog(o); }},
    {"property sheet", 0, "CPropertySheet", [](CWnd* o) { return RunSheet(o, false); }},
    {"wizard", 0, "CPropertySheet", [](CWnd* o) { return RunSheet(o, true); }},
};

// Windows that record the activations they are told of.
class CActivationLog : public CDialog
{
public:
    explicit CActivationLog(CWnd* pOwner) : CDialog(IDD_MODAL_DLG, pOwner) {}
    LRESULT WindowProc(UINT message, WPARAM wParam, LPARAM lParam) override
    {
        if (message == WM_ACTIVATE)
            states.push_back(LOWORD(wParam));
        return CDialog::WindowProc(message, wParam, lParam);
    }
    std::vector<UINT> states;
};

class COwnerLog : public CWnd
{
public:
    LRESULT WindowProc(UINT message, WPARAM wParam, LPARAM lParam) override
    {
        if (message == WM_ACTIVATE)
            states.push_back(LOWORD(wParam));
        return CWnd::WindowProc(message, wParam, lParam);
    }
    std::vector<UINT> states;
};

class ModalFrame : public ::testing::Test
{
protected:
    void SetUp() override
    {
        EnsureUiApp();
        AddTemplates();
        ASSERT_TRUE(m_owner.CreateEx(0, "#32770", "总账", WS_OVERLAPPED | WS_CAPTION | WS_SYSMENU | WS_VISIBLE,
                                     CRect(100, 100, 500, 400), nullptr, 0));
        ::SetActiveWindow(m_owner.m_hWnd);
        ASSERT_EQ(::GetActiveWindow(), m_owner.m_hWnd);
    }
    void TearDown() override
    {
        mx::ui::test::ClearDialogScripts();
        m_owner.DestroyWindow();
    }
    COwnerLog m_owner;
};

TEST_F(ModalFrame, OwnerIsDisabledWhileModalAndEnabledAndActiveAfter)
{
    for (const ModalKind& k : kKinds) {
        SCOPED_TRACE(k.name);
        bool bSeen = false, bOwnerEnabled = true;
        HWND hActive = nullptr, hModal = nullptr;
        Drive(k, [&](CWnd* d) {
            bSeen = true;
            hModal = d->m_hWnd;
            bOwnerEnabled = ::IsWindowEnabled(m_owner.m_hWnd) != FALSE;
            ::SetActiveWindow(d->m_hWnd);
            hActive = ::GetActiveWindow();
            mx::ui::test::Click(::GetDlgItem(d->m_hWnd, IDCANCEL));
        });
        EXPECT_EQ(k.run(&m_owner), IDCANCEL);
        EXPECT_TRUE(bSeen);
        EXPECT_FALSE(bOwnerEnabled) << "the owner stays usable under a modal window";
        EXPECT_EQ(hActive, hModal);
        EXPECT_TRUE(::IsWindowEnabled(m_owner.m_hWnd));
        EXPECT_EQ(::GetActiveWindow(), m_owner.m_hWnd) << "the owner does not get the activation back";
        EXPECT_FALSE(::IsWindow(hModal));
        mx::ui::test::ClearDialogScripts();
    }
}

// A dialog whose first control takes the focus is activated by it, as the
// window system's own focus does: it is told once (windows that place their
// parts on their first activation rely on it), and the owner is told it lost.
TEST_F(ModalFrame, FocusInAModalWindowActivatesItOnce)
{
    m_owner.states.clear();
    CActivationLog dlg(&m_owner);
    std::vector<UINT> seen;
    mx::ui::test::SetDialogScript(IDD_MODAL_DLG, [&](CWnd* d) {
        seen = dlg.states;
        EXPECT_EQ(::GetActiveWindow(), d->m_hWnd);
        ::SetFocus(::GetDlgItem(d->m_hWnd, IDCANCEL));  // within the window: no new activation
        mx::ui::test::Click(::GetDlgItem(d->m_hWnd, IDCANCEL));
    });
    EXPECT_EQ(dlg.DoModal(), IDCANCEL);
    EXPECT_EQ(seen, std::vector<UINT>{WA_ACTIVE}) << "told once, before the user acts";
    EXPECT_EQ(m_owner.states, (std::vector<UINT>{WA_INACTIVE, WA_ACTIVE})) << "the owner loses and gets it back";
    EXPECT_EQ(::GetActiveWindow(), m_owner.m_hWnd);
}

// An owner that was disabled before stays disabled: the frame gives back
// only what it took.
TEST_F(ModalFrame, OwnerDisabledBeforeStaysDisabled)
{
    ::EnableWindow(m_owner.m_hWnd, FALSE);
    for (const ModalKind& k : kKinds) {
        SCOPED_TRACE(k.name);
        Drive(k, [](CWnd* d) { mx::ui::test::Click(::GetDlgItem(d->m_hWnd, IDCANCEL)); });
        EXPECT_EQ(k.run(&m_owner), IDCANCEL);
        EXPECT_FALSE(::IsWindowEnabled(m_owner.m_hWnd));
        mx::ui::test::ClearDialogScripts();
    }
}

// A window made without a parent stands on the window in front, the main
// window's last active popup: a modal window opened from a modal window
// finds that one as its parent, and the main window again once it is gone.
TEST_F(ModalFrame, WindowWithoutParentIsOwnedByTheWindowInFront)
{
    AfxSetMainWnd(&m_owner);
    CDialog outer(IDD_MODAL_DLG);
    HWND outerParent = nullptr, innerParent = nullptr;
    CWnd* innerObject = nullptr;
    mx::ui::test::SetDialogScript(IDD_MODAL_INNER, [&](CWnd* d) {
        innerParent = ::GetParent(d->m_hWnd);
        innerObject = CWnd::FromHandle(innerParent);
        mx::ui::test::Click(::GetDlgItem(d->m_hWnd, IDCANCEL));
    });
    mx::ui::test::SetDialogScript(IDD_MODAL_DLG, [&](CWnd* d) {
        outerParent = ::GetParent(d->m_hWnd);
        CDialog inner(IDD_MODAL_INNER);
        inner.DoModal();
        EXPECT_TRUE(::IsWindowEnabled(d->m_hWnd)) << "the outer window usable again";
        mx::ui::test::Click(::GetDlgItem(d->m_hWnd, IDCANCEL));
    });
    EXPECT_EQ(IDCANCEL, outer.DoModal());
    EXPECT_EQ(m_owner.m_hWnd, outerParent);
    EXPECT_NE(nullptr, innerParent);
    EXPECT_EQ(&outer, innerObject) << "the window object of the outer window";
    // A window made now stands on the main window again.
    mx::ui::test::SetDialogScript(IDD_MODAL_INNER, [&](CWnd* d) {
        innerParent = ::GetParent(d->m_hWnd);
        mx::ui::test::Click(::GetDlgItem(d->m_hWnd, IDCANCEL));
    });
    CDialog again(IDD_MODAL_INNER);
    again.DoModal();
    EXPECT_EQ(m_owner.m_hWnd, innerParent);
    AfxSetMainWnd(nullptr);
}

}  // namespace

// Guards against property sheets and wizards that skip a page's consent, lose page data or end wrongly.
#include "MxOnce.h"
#include "PropertySheet.h"
#include "UiResource.h"
#include "UiTestSupport.h"

namespace {

enum : UINT {
    IDD_PAGE1 = 3301,
    IDD_PAGE2 = 3302,
    IDD_PAGE3 = 3303,
    IDC_P1 = 1201,
    IDC_P2 = 1202,
};

// Called from SetUp before every test, but the templates need adding only once; the guard turns
// later calls into no-ops.
void AddPages()
{
    if (!mx::FirstCall([] {}))
        return;
    DLGTEMPLATEDATA a;
    a.nID = IDD_PAGE1;
    a.cx = 200;
    a.cy = 100;
    a.lpszCaption = "账套名称";
    a.items = {DlgLText("账套名称:", IDC_STATIC, 8, 10, 50, 10), DlgEditText(IDC_P1, 60, 8, 120, 14)};
    mx::ui::AddDialogTemplate(nullptr, a);
    // Copying the first template carries over the 200 by 100 size; the id, caption and items are
    // replaced.
    DLGTEMPLATEDATA b = a;
    b.nID = IDD_PAGE2;
    b.lpszCaption = "会计期间";
    b.items = {DlgCheckBox("按自然月", IDC_P2, 8, 10, 100, 10)};
    mx::ui::AddDialogTemplate(nullptr, b);
    DLGTEMPLATEDATA c = a;
    c.nID = IDD_PAGE3;
    c.lpszCaption = "完成";
    c.items = {DlgLText("设置完成。", IDC_STATIC, 8, 10, 100, 10)};
    mx::ui::AddDialogTemplate(nullptr, c);
}

// A page that holds the user until a name is typed. A tab change is held back by OnKillActive, the
// wizard's Next by OnWizardNext, and both judge m_strName, which is filled from the edit box
// through DoDataExchange.
class CNamePage : public CPropertyPage
{
public:
    CNamePage() : CPropertyPage(IDD_PAGE1) {}
    CString m_strName;
    int m_nApplied = 0;
    BOOL OnKillActive() override
    {
        // The base call goes first because m_strName must hold the typed text before it is judged;
        // tested earlier, it would still be the old value.
        if (!CPropertyPage::OnKillActive())
            return FALSE;
        return !m_strName.IsEmpty();  // a name is required before leaving
    }
    LRESULT OnWizardNext() override
    {
        // Fetches the text itself, so the answer below does not depend on OnKillActive having run
        // already.
        UpdateData(TRUE);
        // A result of -1 keeps the wizard on this page. Otherwise the result is the template id of
        // the page to show, here IDD_PAGE3, which passes over the month page.
        return m_strName.IsEmpty() ? -1 : static_cast<LRESULT>(IDD_PAGE3);
    }
    BOOL OnApply() override
    {
        ++m_nApplied;
        return CPropertyPage::OnApply();
    }

protected:
    void DoDataExchange(CDataExchange* pDX) override { DDX_Text(pDX, IDC_P1, m_strName); }
};

class CMonthPage : public CPropertyPage
{
public:
    CMonthPage() : CPropertyPage(IDD_PAGE2) {}
    int m_nNatural = 0;
    int m_nShown = 0;
    BOOL OnSetActive() override
    {
        // Counts activations, so a test can tell a page that was passed over from one that was
        // shown.
        ++m_nShown;
        return TRUE;
    }

protected:
    void DoDataExchange(CDataExchange* pDX) override { DDX_Check(pDX, IDC_P2, m_nNatural); }
};

class CDonePage : public CPropertyPage
{
public:
    CDonePage() : CPropertyPage(IDD_PAGE3) {}
    BOOL OnSetActive() override
    {
        // Set on every activation, because the buttons belong to the sheet and not to the page:
        // the last page offers Finish where the others offer Next.
        GetSheet()->SetWizardButtons(PSWIZB_BACK | PSWIZB_FINISH);
        return TRUE;
    }
};

class Sheets : public ::testing::Test
{
protected:
    void SetUp() override
    {
        EnsureUiApp();
        AddPages();
        // Scripts outlive a test unless cleared; one left behind could answer the next test's
        // sheet. They are cleared on both sides of each test.
        mx::ui::test::ClearDialogScripts();
    }
    void TearDown() override { mx::ui::test::ClearDialogScripts(); }
};

}  // namespace

TEST_F(Sheets, TabbedSheetAsksThePageBeforeTurningAndAppliesOnOk)
{
    CNamePage p1;
    CMonthPage p2;
    CPropertySheet sheet("账套属性");
    sheet.AddPage(&p1);
    sheet.AddPage(&p2);
    // The script is set before DoModal, which does not return until the sheet ends; the script
    // drives the sheet from inside that call and has to close it.
    mx::ui::test::SetDialogScript("CPropertySheet", [&](CWnd* d) {
        auto* s = static_cast<CPropertySheet*>(d);
        using namespace mx::ui::test;
        EXPECT_EQ(s->GetActiveIndex(), 0);
        SelectItem(s->GetTabControl()->m_hWnd, 1);  // refused: no name yet
        EXPECT_EQ(s->GetActiveIndex(), 0);
        TypeText(::GetDlgItem(p1.m_hWnd, IDC_P1), "二〇二四年账套");
        SelectItem(s->GetTabControl()->m_hWnd, 1);
        EXPECT_EQ(s->GetActiveIndex(), 1);
        Click(::GetDlgItem(p2.m_hWnd, IDC_P2));
        EXPECT_TRUE(RenderToPng(d->m_hWnd, OutPath("property-sheet.png").c_str()));
        Click(::GetDlgItem(d->m_hWnd, IDOK));
    });
    EXPECT_EQ(sheet.DoModal(), IDOK);
    EXPECT_STREQ(p1.m_strName, "二〇二四年账套");
    EXPECT_EQ(p2.m_nNatural, 1);
    // The first page is applied although the second one is showing when OK is clicked.
    EXPECT_EQ(p1.m_nApplied, 1);
    // The refused tab change must not have activated the second page, or this count would be 2.
    EXPECT_EQ(p2.m_nShown, 1);
}

TEST_F(Sheets, WizardStepsSkipsBackAndFinishes)
{
    CNamePage p1;
    CMonthPage p2;
    CDonePage p3;
    CPropertySheet sheet("新建账套向导");
    sheet.AddPage(&p1);
    sheet.AddPage(&p2);
    sheet.AddPage(&p3);
    // The mode is chosen before DoModal, so the sheet comes up with wizard buttons from the start.
    sheet.SetWizardMode();
    mx::ui::test::SetDialogScript("CPropertySheet", [&](CWnd* d) {
        auto* s = static_cast<CPropertySheet*>(d);
        using namespace mx::ui::test;
        HWND next = ::GetDlgItem(d->m_hWnd, ID_WIZNEXT);
        // The title bar shows the current page's caption.
        EXPECT_EQ(WindowText(d), "账套名称");
        Click(next);  // refused by the page: no name
        EXPECT_EQ(s->GetActiveIndex(), 0);
        TypeText(::GetDlgItem(p1.m_hWnd, IDC_P1), "样板");
        Click(next);  // the page jumps straight to its chosen page
        EXPECT_EQ(s->GetActiveIndex(), 2);
        EXPECT_EQ(WindowText(d), "完成");
        EXPECT_TRUE(IsWindowVisible(::GetDlgItem(d->m_hWnd, ID_WIZFINISH)));
        Click(::GetDlgItem(d->m_hWnd, ID_WIZBACK));
        // Back goes to the page before this one in the order they were added, index 1, and not to
        // index 0, from which the user had jumped.
        EXPECT_EQ(s->GetActiveIndex(), 1);
        EXPECT_EQ(WindowText(d), "会计期间");
        EXPECT_TRUE(RenderToPng(d->m_hWnd, OutPath("wizard.png").c_str()));
        // Goes to the last page by index, without Next and so without asking OnWizardNext.
        s->SetActivePage(2);
        Click(::GetDlgItem(d->m_hWnd, ID_WIZFINISH));
    });
    // A finished wizard reports the id of the Finish button, not IDOK.
    EXPECT_EQ(sheet.DoModal(), ID_WIZFINISH);
    // Only the step back showed the month page; the jump from index 0 to index 2 did not activate
    // it on the way.
    EXPECT_EQ(p2.m_nShown, 1);
}

// A first page with nothing to go on disables Next as it becomes active;
// the sheet's start does not enable it again.
TEST_F(Sheets, TheFirstPageChoosesTheWizardsButtons)
{
    class CEmptyPage : public CPropertyPage
    {
    public:
        CEmptyPage() : CPropertyPage(IDD_PAGE2) {}
        BOOL OnSetActive() override
        {
            // No flag set means neither Back nor Next is enabled.
            GetSheet()->SetWizardButtons(0);
            return TRUE;
        }
    };
    CEmptyPage p1;
    CDonePage p2;
    CPropertySheet sheet("汇兑损益");
    sheet.AddPage(&p1);
    sheet.AddPage(&p2);
    sheet.SetWizardMode();
    bool shown = false;
    mx::ui::test::SetDialogScript("CPropertySheet", [&](CWnd* d) {
        shown = true;
        HWND next = ::GetDlgItem(d->m_hWnd, ID_WIZNEXT);
        EXPECT_TRUE(::IsWindowVisible(next));
        EXPECT_FALSE(::IsWindowEnabled(next));
        EXPECT_FALSE(::IsWindowEnabled(::GetDlgItem(d->m_hWnd, ID_WIZBACK)));
        mx::ui::test::Click(next);  // disabled: nothing happens
        EXPECT_EQ(static_cast<CPropertySheet*>(d)->GetActiveIndex(), 0);
        mx::ui::test::Click(::GetDlgItem(d->m_hWnd, IDCANCEL));
    });
    EXPECT_EQ(sheet.DoModal(), IDCANCEL);
    // Proves that the script ran; without this, a sheet that never opened and merely returned
    // IDCANCEL would pass.
    EXPECT_TRUE(shown);
}

TEST_F(Sheets, APageCanEndItsSheet)
{
    CNamePage p1;
    CPropertySheet sheet("账套属性");
    sheet.AddPage(&p1);
    // The page reaches its sheet through GetSheet and ends it while the modal loop is still
    // running; DoModal then returns the code given here.
    mx::ui::test::SetDialogScript("CPropertySheet", [&](CWnd*) { p1.GetSheet()->EndDialog(IDCANCEL); });
    EXPECT_EQ(sheet.DoModal(), IDCANCEL);
    // The page object lives on the stack and outlasts the sheet, but its window must be gone once
    // DoModal returns.
    EXPECT_FALSE(IsWindow(p1.m_hWnd));
}

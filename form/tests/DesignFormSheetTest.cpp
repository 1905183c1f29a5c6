// Guards the form property sheet and the control's property page: scales
// shown as fractions and taken back (a denominator of 0 refused), a
// variable added twice kept once with its new value, the code page keeping
// each event's code while the user switches, and the page over the
// control's run state.
#include <gtest/gtest.h>

#include <functional>

#include "FormDesignRes.h"
#include "LayoutMenu.h"
#include "MxMessageBox.h"
#include "TablePropSheet.h"
#include "TableCtrl.h"
#include "UiTest.h"
#include "UiTestSupport.h"

namespace t = mx::ui::test;

namespace {

// Works the form property sheet and the control's property page as a user would, then checks the
// values that come out. The dialogs are modal, so each test registers a script first and opens the
// dialog afterwards; the script runs while the dialog is up, fills in the pages and ends with OK.
// In the first test values pass from CTablePropValues through FillFrom to the pages and back
// through ApplyTo, while the other two tests work on a live control. Message boxes are answered
// from a queue, and one that is not expected fails the test.
HWND FormPageItem(CWnd* pPage, int nID) { return ::GetDlgItem(pPage->m_hWnd, nID); }

class DesignFormSheet : public CUiTest
{
protected:
    // Scripts outlast the test that set them, so they are removed before another test opens a
    // dialog of the same class.
    void TearDown() override
    {
        t::ClearDialogScripts();
        CUiTest::TearDown();
    }
    // Picks the page through the sheet's tab control, so the page being left stores its fields
    // just as when the user clicks a tab.
    static void Turn(CWnd* pSheet, int nPage) { t::SelectItem(::GetDlgItem(pSheet->m_hWnd, AFX_IDC_TAB_CONTROL), nPage); }
};

}  // namespace

TEST_F(DesignFormSheet, ScalesVariablesAndCode)
{
    // The larger part of the fraction is 1000: 0.5 becomes 500/1000, 2.0 becomes 1000/500, and
    // 0.3333 keeps three digits as 333/1000.
    struct Fraction
    {
        float scale;
        int num, den;
    } fractions[] = {{0.5f, 500, 1000}, {2.0f, 1000, 500}, {1.0f, 1000, 1000}, {0.3333f, 333, 1000}};
    for (const Fraction& f : fractions) {
        int n = 0, d = 0;
        CTablePropValues::ScaleToFraction(f.scale, &n, &d);
        EXPECT_EQ(n, f.num) << f.scale;
        EXPECT_EQ(d, f.den) << f.scale;
    }

    CTablePropValues v;
    v.m_variables = {{"甲", "1"}};
    v.m_code = {{"Global", "dim a"}, {"Click", "a = 1"}};
    v.m_fScaleX = 0.5f;
    v.m_fScaleY = 2.0f;
    v.m_nOffsetX = 7;
    CTablePropSheet sheet;
    sheet.FillFrom(v);
    EXPECT_EQ(sheet.m_pagePrint.m_nRatioXNum, 500);
    EXPECT_EQ(sheet.m_pagePrint.m_nRatioYDen, 500);
    EXPECT_EQ(sheet.m_pageCode.m_mapCode.size(), 5u);  // every form event, empty ones too

    mx::CMessageBoxResponder boxes([](const CString& m) { ADD_FAILURE() << m.GetString(); });
    // One answer for the one box expected, the refusal of the zero denominator.
    boxes.Push(IDOK);
    bool stayed = false;
    t::SetDialogScript("CTablePropSheet", [&](CWnd* d) {
        CTablePropVariable& var = sheet.m_pageVariable;
        EXPECT_EQ(::SendMessage(FormPageItem(&var, IDC_VAR_LIST), LB_GETCOUNT, 0, 0), 1);
        EXPECT_FALSE(::IsWindowVisible(FormPageItem(&var, IDC_VAR_FILL)));
        // The same name is added twice over an existing entry with value 1. The list must not
        // grow, and the last value, 3, wins.
        for (const char* value : {"2", "3"}) {
            t::TypeText(FormPageItem(&var, IDC_VAR_NAME), "甲");
            t::TypeText(FormPageItem(&var, IDC_VAR_VALUE), value);
            t::Click(FormPageItem(&var, IDC_VAR_ADD));
        }
        t::TypeText(FormPageItem(&var, IDC_VAR_NAME), "乙");
        t::Click(FormPageItem(&var, IDC_VAR_ADD));
        EXPECT_EQ(::SendMessage(FormPageItem(&var, IDC_VAR_LIST), LB_GETCOUNT, 0, 0), 2);

        Turn(d, 1);
        CTablePropCode& code = sheet.m_pageCode;
        EXPECT_EQ(ItemText(&code, IDC_TCODE_TEXT), "dim a");
        // Choosing another event stores the text of the one left before showing the new one, since
        // all events share one edit box.
        t::SelectItem(FormPageItem(&code, IDC_TCODE_EVENT), 1);  // "Load": no code
        EXPECT_EQ(ItemText(&code, IDC_TCODE_TEXT), "");
        t::TypeText(FormPageItem(&code, IDC_TCODE_TEXT), "  b = 2  ");
        t::SelectItem(FormPageItem(&code, IDC_TCODE_EVENT), 0);
        EXPECT_EQ(ItemText(&code, IDC_TCODE_TEXT), "dim a");
        t::SelectItem(FormPageItem(&code, IDC_TCODE_EVENT), 3);  // "Click"
        t::TypeText(FormPageItem(&code, IDC_TCODE_TEXT), "  a = 3  ");

        // Leaves the code page while the "Click" text is still in the edit box, so that text is
        // stored by the page change and not by another choice of event.
        Turn(d, 2);
        CTablePropPrint& print = sheet.m_pagePrint;
        EXPECT_EQ(ItemText(&print, IDC_TPRN_OFFX), "7");
        t::TypeText(FormPageItem(&print, IDC_TPRN_XNUM), "3");
        t::TypeText(FormPageItem(&print, IDC_TPRN_XDEN), "0");
        // OK with 3/0 must be refused with a message. The script goes on after the click, so it
        // can check that the sheet is still open and then correct the denominator to 4.
        t::Click(::GetDlgItem(d->m_hWnd, IDOK));
        stayed = ::IsWindowVisible(d->m_hWnd) != FALSE;
        t::TypeText(FormPageItem(&print, IDC_TPRN_XDEN), "4");
        t::Click(::GetDlgItem(d->m_hWnd, IDOK));
    });
    ASSERT_EQ(sheet.DoModal(), IDOK);
    EXPECT_TRUE(stayed);
    EXPECT_EQ(boxes.Boxes().size(), 1u);
    sheet.ApplyTo(v);
    // 3/4 as entered. The vertical scale was not touched and survives the way through its
    // fraction, 1000/500 = 2.
    EXPECT_FLOAT_EQ(v.m_fScaleX, 0.75f);
    EXPECT_FLOAT_EQ(v.m_fScaleY, 2.0f);
    EXPECT_EQ(v.m_variables.size(), 2u);
    EXPECT_EQ(v.m_variables["甲"], "3");
    EXPECT_EQ(v.m_code["Load"], "  b = 2  ");  // switched away from: as typed
    EXPECT_EQ(v.m_code["Click"], "a = 3");     // left with the page: trimmed
    EXPECT_EQ(v.m_code["Global"], "dim a");
}

TEST_F(DesignFormSheet, ControlPageShowsAndSetsTheRunState)
{
    // The frame creates the page from its class id, so the page has to be registered before the
    // frame opens, and it is unregistered at the end.
    ASSERT_TRUE(CTablePropPage::Register());
    CTableCtrl ctrl;
    ctrl.SetRuntimeState(FALSE);
    CLSID id{};
    ASSERT_TRUE(SUCCEEDED(::CLSIDFromString(kTablePropPageClsid, &id)));
    bool shownOff = false;
    t::SetDialogScript("CPropertySheet", [&](CWnd* d) {
        HWND run = nullptr;
        // The test holds no pointer to the page, so it looks through the sheet's child windows
        // until one of them contains the run check box.
        for (HWND h = ::GetWindow(d->m_hWnd, GW_CHILD); h && !run; h = ::GetWindow(h, GW_HWNDNEXT))
            run = ::GetDlgItem(h, IDC_TPRN_RUN);
        ASSERT_TRUE(run);
        shownOff = ::SendMessage(run, BM_GETCHECK, 0, 0) == BST_UNCHECKED;
        t::Click(run);
        t::Click(::GetDlgItem(d->m_hWnd, IDOK));
    });
    // The page gets the control only as an IDispatch. The state starts off, the script's click
    // turns it on, and OK must carry it to the control.
    EXPECT_EQ(mx::ui::ShowPropertyFrame(nullptr, "MxForm 属性单", static_cast<IDispatch*>(&ctrl), {id}), IDOK);
    EXPECT_TRUE(shownOff);
    EXPECT_TRUE(ctrl.GetRuntimeState());
    CTablePropPage::Unregister();
}

// Cells and variables share one set of names. A variable called A0 is dropped with a message,
// while the existing one and the other new one are kept, which leaves two.
TEST_F(DesignFormSheet, FormCommandDropsAVariableNamedLikeACell)
{
    CTableCtrl ctrl;
    ctrl.SetRuntimeState(FALSE);
    ctrl.m_layout.CreateForm(1, 2);  // cells A0, B0
    ctrl.m_variables = {{"税率", "0.17"}};
    mx::CMessageBoxResponder boxes([](const CString& m) { ADD_FAILURE() << m.GetString(); });
    boxes.Push(IDOK);
    t::SetDialogScript("CTablePropSheet", [&](CWnd* d) {
        // The command creates the sheet itself, so the script gets at the pages by casting the
        // window it is given.
        auto* s = dynamic_cast<CTablePropSheet*>(d);
        ASSERT_TRUE(s);
        CTablePropVariable& var = s->m_pageVariable;
        t::TypeText(FormPageItem(&var, IDC_VAR_NAME), "A0");
        t::TypeText(FormPageItem(&var, IDC_VAR_VALUE), "x");
        t::Click(FormPageItem(&var, IDC_VAR_ADD));
        t::TypeText(FormPageItem(&var, IDC_VAR_NAME), "单位");
        t::Click(FormPageItem(&var, IDC_VAR_ADD));
        t::Click(::GetDlgItem(d->m_hWnd, IDOK));
    });
    DesignCommandFn fn = FindDesignCommand(ID_FORM_FORMPROP);
    ASSERT_TRUE(fn);
    // Returns only after the script has closed the modal sheet, so the variables can be checked
    // straight away.
    fn(ctrl);
    EXPECT_EQ(ctrl.m_variables.size(), 2u);
    EXPECT_EQ(ctrl.m_variables.count("A0"), 0u);
    EXPECT_EQ(ctrl.m_variables["税率"], "0.17");
    ASSERT_EQ(boxes.Boxes().size(), 1u);
    EXPECT_STREQ(boxes.Boxes()[0].text, "名字 \"A0\" 已经指定给了另外一个单元格。\n请选择一个新名字。");
}

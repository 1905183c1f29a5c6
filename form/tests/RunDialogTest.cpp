// Guards run mode as a dialog holds the form by its class id: the dialog's
// event sink map sees SelChanging and can veto a move, the keys walk a
// merged 3 x 3 form, text typed into the cells stays, and the dialog ends
// with the values in the form.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "CellMaskEdit.h"
#include "ControlHost.h"
#include "Dialog.h"
#include "TableCell.h"
#include "TableCtrl.h"
#include "TableLayout.h"
#include "UiApp.h"
#include "UiResource.h"
#include "UiTest.h"
#include "UiTestSupport.h"

namespace {

namespace t = mx::ui::test;

enum { IDD_RUN_HOST = 4931,
       IDC_RUN_FORM = 1001 };

// Records each event as text in arrival order, so one vector comparison checks both the sequence
// and the arguments. While refuse is empty, no named target is vetoed.
class CVoucherDlg : public CDialog
{
public:
    CVoucherDlg() : CDialog(IDD_RUN_HOST) {}
    std::vector<std::string> events;
    std::string refuse;  // SelChanging answers FALSE for this target
    void OnSelChanging(LPCSTR prev, LPCSTR next, VARIANT* pCan)
    {
        events.push_back(std::string("SelChanging ") + prev + "," + next);
        // The answer goes back through the caller's variant, and only if it really holds a BOOL by
        // reference. Otherwise it stays untouched, so the caller's own value stands.
        if (refuse == next && pCan && pCan->vt == (VT_BYREF | VT_BOOL))
            *pCan->pboolVal = VARIANT_FALSE;
    }
    void OnSelChanged(LPCSTR prev, LPCSTR next) { events.push_back(std::string("SelChanged ") + prev + "," + next); }
    DECLARE_EVENTSINK_MAP()
};

// Events are routed by control id and DISPID, and the VTS_ lists must match the handlers'
// parameters in number and order because MFC unpacks the arguments from them.
BEGIN_EVENTSINK_MAP(CVoucherDlg, CDialog)
ON_EVENT(CVoucherDlg, IDC_RUN_FORM, DISPID_FORM_SELCHANGING, OnSelChanging, VTS_BSTR VTS_BSTR VTS_PVARIANT)
ON_EVENT(CVoucherDlg, IDC_RUN_FORM, DISPID_FORM_SELCHANGED, OnSelChanged, VTS_BSTR VTS_BSTR)
END_EVENTSINK_MAP()

struct RunDialog : ::testing::Test
{
    static void SetUpTestSuite()
    {
        // The class has to be registered before DoModal, since the template names the form only by
        // MXFORM_CLSID.
        EnsureUiApp();
        CTableCtrl::RegisterFormClass();
        DLGTEMPLATEDATA d;
        d.nID = IDD_RUN_HOST;
        d.cx = 260, d.cy = 170;
        d.lpszCaption = "记账凭证";
        d.items = {
            DlgControl("", IDC_RUN_FORM, MXFORM_CLSID, WS_TABSTOP | WS_VISIBLE, 7, 7, 246, 130),
            DlgDefPushButton("确定", IDOK, 203, 150, 50, 14),
        };
        mx::ui::AddDialogTemplate(nullptr, d);
    }
    // Runs after a failed test too, so neither a held Shift nor a dialog script reaches the next
    // test.
    void TearDown() override
    {
        t::HoldKeys(0);
        t::ClearDialogScripts();
    }
};

CTableCtrl* DialogFormOf(CWnd* dlg)
{
    // Gives nullptr when the control has no dispatch or is not a CTableCtrl.
    IDispatch* disp = mx::ui::GetControlDispatch(::GetDlgItem(dlg->m_hWnd, IDC_RUN_FORM));
    return disp ? dynamic_cast<CTableCtrl*>(COleControl::FromDispatch(disp)) : nullptr;
}

}  // namespace

TEST_F(RunDialog, TheDialogSeesTheMovesAndCanRefuseOne)
{
    CVoucherDlg dlg;
    CString typed;
    // The script runs inside DoModal. A failing ASSERT here leaves only the lambda, not the test,
    // and skips the click on OK at its end.
    t::SetDialogScript(IDD_RUN_HOST, [&](CWnd* d) {
        CTableCtrl* form = DialogFormOf(d);
        ASSERT_NE(form, nullptr);
        CTableLayout& L = form->m_layout;
        form->SetRuntimeState(FALSE);
        L.CreateForm(3, 3);
        L.m_selection = {form->FindCell("B1"), form->FindCell("C1")};
        ASSERT_TRUE(L.Merge());
        L.ClearWorkLists();
        form->FindCell("B2")->SetProperty(1, CPI_NOFOCUS);
        form->SetRuntimeState(TRUE);
        auto focus = [&]() { return std::string(form->GetFocusCell() ? form->GetFocusCell()->m_sName.GetString() : "-"); };
        // The key goes to the shared mask editor, with the modifier held for this press alone.
        // Messages are pumped before the caller reads the focus.
        auto key = [&](UINT vk, UINT held) {
            t::HoldKeys(held);
            t::PressKey(form->GetMaskEdit()->m_hWnd, vk);
            t::HoldKeys(0);
            mx::ui::PumpMessages();
        };
        const CPoint a0 = CRect(form->FindCell("A0")->m_rect).CenterPoint();
        t::MouseClick(form->m_hWnd, a0.x, a0.y);
        mx::ui::PumpMessages();
        ASSERT_EQ(focus(), "A0");
        t::TypeChars(form->GetMaskEdit()->m_hWnd, "提现金");
        // Set only after the click, so that entering A0 is not affected.
        dlg.refuse = "B0";
        struct Step
        {
            UINT vk, held;
            const char* focus;
        };
        const Step steps[] = {
            {VK_TAB, 0, "A0"},  // the dialog refuses B0
            {VK_DOWN, 0, "A1"},
            {VK_TAB, 0, "B1"},   // the merged cell
            {VK_DOWN, 0, "B1"},  // B2 takes no focus and nothing lies beyond it
            {VK_TAB, MK_SHIFT, "A1"},
            {VK_UP, 0, "A0"},
        };
        for (const Step& s : steps) {
            key(s.vk, s.held);
            EXPECT_EQ(focus(), s.focus);
        }
        // Read while the dialog still exists, and after the focus has left A0 and come back, so
        // the text must have survived both moves.
        typed = form->FindCell("A0")->m_sContent;
        t::Click(::GetDlgItem(d->m_hWnd, IDOK));
    });
    ASSERT_EQ(dlg.DoModal(), IDOK);
    EXPECT_EQ(typed, "提现金");
    // The click and the four successful moves give a pair each. The refused Tab gives SelChanging
    // alone and Down on B1 gives nothing: 2 + 1 + 8 = 11 entries. The first prev is empty because
    // no cell had the focus.
    const std::vector<std::string> expect = {
        "SelChanging ,A0",
        "SelChanged ,A0",
        "SelChanging A0,B0",
        "SelChanging A0,A1",
        "SelChanged A0,A1",
        "SelChanging A1,B1",
        "SelChanged A1,B1",
        "SelChanging B1,A1",
        "SelChanged B1,A1",
        "SelChanging A1,A0",
        "SelChanged A1,A0",
    };
    EXPECT_EQ(dlg.events, expect);
}

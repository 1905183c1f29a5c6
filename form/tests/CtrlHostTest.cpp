// Guards the form control as programs hold it: a dialog item by class id
// that makes no form or cannot be driven, DllRegisterServer that leaves the
// class, window side or property page unregistered, and a print
// component's form number that reaches something other than a live form.
#include <gtest/gtest.h>

#include "ControlHost.h"
#include "Dialog.h"
#include "MxLibrary.h"
#include "MxLiveDispatch.h"
#include "PropertyFrame.h"
#include "TableCell.h"
#include "TablePropSheet.h"
#include "TableCtrl.h"
#include "UiApp.h"
#include "UiResource.h"
#include "UiTest.h"

// C linkage keeps the names unmangled, so GetProcAddress can find them by plain name and the
// registration test can compare addresses.
extern "C" HRESULT DllRegisterServer();
extern "C" HRESULT DllUnregisterServer();

namespace {

namespace t = mx::ui::test;

enum { IDD_FORM_HOST = 4920,
       IDC_FORM = 1001 };

// The tests share one dialog template, which names the form by its class id string; the control is
// looked up only when a dialog is opened. The same template therefore serves both the working case
// and the case where the class is unregistered.
struct CtrlHostTest : ::testing::Test
{
    static void SetUpTestSuite()
    {
        mx::ui::InitApplication();
        DLGTEMPLATEDATA d;
        d.nID = IDD_FORM_HOST;
        d.cx = 260, d.cy = 170;
        d.lpszCaption = "记账凭证";
        d.items = {
            DlgControl("", IDC_FORM, MXFORM_CLSID, WS_TABSTOP | WS_BORDER | WS_VISIBLE, 7, 7, 246, 130),
            DlgDefPushButton("确定", IDOK, 203, 150, 50, 14),
        };
        mx::ui::AddDialogTemplate(nullptr, d);
    }
    // A script captures locals of its test by reference, so it must not outlive that test: another
    // test opens a dialog with the same id.
    void TearDown() override { t::ClearDialogScripts(); }
};

// Goes from the dialog item to its dispatch and back to the C++ object. The result is null both
// when the item has no dispatch and when the control behind it is not a CTableCtrl.
CTableCtrl* FormOf(CWnd* dlg)
{
    IDispatch* disp = mx::ui::GetControlDispatch(::GetDlgItem(dlg->m_hWnd, IDC_FORM));
    return disp ? dynamic_cast<CTableCtrl*>(COleControl::FromDispatch(disp)) : nullptr;
}

TEST_F(CtrlHostTest, DialogMakesTheFormByClassIdAndDrivesItByName)
{
    CDialog dlg(IDD_FORM_HOST);
    LONG number = 0;
    // The script runs inside DoModal, so it must be set beforehand; its click on IDOK is what ends
    // the dialog.
    t::SetDialogScript(IDD_FORM_HOST, [&](CWnd* d) {
        CTableCtrl* form = FormOf(d);
        ASSERT_NE(form, nullptr);
        EXPECT_EQ(mx::ui::GetControlWindow(::GetDlgItem(d->m_hWnd, IDC_FORM)), static_cast<CWnd*>(form));
        EXPECT_TRUE(form->GetRuntimeState());
        EXPECT_EQ(form->m_lReadyState, READYSTATE_COMPLETE);  // a new window completes the empty form
        IDispatch* disp = static_cast<IDispatch*>(form);
        auto* c = CTableCell::CreateKind(CELLKIND_EDIT, form, form->NextCellId(), "", CRect(0, 0, 80, 24));
        c->m_sName = "摘要";
        form->AddCell(c);
        // args[0] names the cell and args[1] carries its new text. The lengths are in bytes: two
        // double-byte characters make 4, three make 6.
        VARIANT args[3];
        args[0].vt = VT_BSTR;
        args[0].bstrVal = SysAllocStringByteLen("摘要", 4);
        args[1].vt = VT_BSTR;
        args[1].bstrVal = SysAllocStringByteLen("提现金", 6);
        args[2].vt = VT_I4;
        args[2].lVal = 0;
        VARIANT r;
        VariantInit(&r);
        ASSERT_EQ(mx::DispInvoke(disp, "SetCellContent", DISPATCH_METHOD, args, 3, &r), S_OK);
        EXPECT_EQ(r.lVal, 0);
        EXPECT_EQ(c->GetContent(CCO_NORMAL), CString("提现金"));
        // Frees the two strings allocated above; for the integer it only resets the type.
        for (VARIANT& a : args)
            VariantClear(&a);

        // The print component's question reaches this form by its number.
        number = form->GetDispatchNumber();
        EXPECT_EQ(CTableCtrl::FromDispatchNumber(number), form);
        t::Click(::GetDlgItem(d->m_hWnd, IDOK));
    });
    ASSERT_EQ(dlg.DoModal(), IDOK);
    EXPECT_EQ(CTableCtrl::FromDispatchNumber(number), nullptr);  // the form left with its dialog
    // Shows that the number itself is gone from the live list, not merely that the lookup no
    // longer takes it for a form.
    EXPECT_EQ(mx::FindLiveDispatch(number), nullptr);
}

TEST_F(CtrlHostTest, NumbersOfOtherObjectsAreNoForm)
{
    auto* ctrl = new CTableCtrl;
    // Shares the form's dispatch table without being a CTableCtrl, so a lookup that judged by the
    // table alone would wrongly accept it.
    struct COther : mx::CDispatchObject
    {
        const mx::DispTable* GetDispTable() const override { return CTableCtrl::GetClassDispTable(); }
    };
    auto* other = new COther;
    const LONG n = mx::AddLiveDispatch(other);
    EXPECT_EQ(CTableCtrl::FromDispatchNumber(n), nullptr);
    for (LONG bad : {0, 1, -1, 0x800, 0x7FFFFFFF})
        EXPECT_EQ(CTableCtrl::FromDispatchNumber(bad), nullptr) << bad;
    // A control that never had a window can still be found by its number.
    EXPECT_EQ(CTableCtrl::FromDispatchNumber(ctrl->GetDispatchNumber()), ctrl);
    mx::RemoveLiveDispatch(n);
    other->Release();
    ctrl->Release();
}

TEST_F(CtrlHostTest, RegistrationByTheLibraryNameAndItsPropertyPage)
{
    HMODULE lib = LoadLibrary("MxForm.ocx");
    ASSERT_NE(lib, nullptr);
    // The loaded library must resolve to the very function this program calls directly.
    EXPECT_EQ(reinterpret_cast<void*>(GetProcAddress(lib, "DllRegisterServer")), reinterpret_cast<void*>(&DllRegisterServer));
    EXPECT_EQ(DllRegisterServer(), S_OK);  // already there: still S_OK

    // DllRegisterServer registered the property page too.
    COlePropertyPage* page = mx::ui::CreatePropertyPage(MXFORM_PROPPAGE_CLSID);
    EXPECT_NE(page, nullptr);
    delete page;
    auto* ctrl = new CTableCtrl;
    const std::vector<CLSID> pages = ctrl->GetPropPageIDs();
    ASSERT_EQ(pages.size(), 1u);
    CLSID want{};
    ASSERT_EQ(CLSIDFromString(MXFORM_PROPPAGE_CLSID, &want), S_OK);
    EXPECT_EQ(pages[0], want);
    ctrl->Release();

    EXPECT_EQ(DllUnregisterServer(), S_OK);
    IDispatch* d = nullptr;
    EXPECT_EQ(mx::CreateComponent(MXFORM_PROGID, &d), REGDB_E_CLASSNOTREG);
    // FALSE here means that DllUnregisterServer had already removed the window side.
    EXPECT_FALSE(mx::ui::UnregisterControlWindow(MXFORM_CLSID));
    EXPECT_EQ(mx::ui::CreatePropertyPage(MXFORM_PROPPAGE_CLSID), nullptr);
    // With the form's class gone its dialog item cannot be made, so the whole dialog fails with
    // -1.
    CDialog none(IDD_FORM_HOST);
    EXPECT_EQ(none.DoModal(), -1);

    // Registration is process-wide, so it is restored for later tests, then checked by both
    // program id and class id.
    EXPECT_EQ(DllRegisterServer(), S_OK);
    ASSERT_EQ(mx::CreateComponent(MXFORM_PROGID, &d), S_OK);
    EXPECT_NE(dynamic_cast<CTableCtrl*>(COleControl::FromDispatch(d)), nullptr);
    d->Release();
    ASSERT_EQ(mx::CreateComponent(MXFORM_CLSID, &d), S_OK);
    d->Release();
    // The page class goes again, as the test found it.
    CTablePropPage::Unregister();
    FreeLibrary(lib);
}

}  // namespace

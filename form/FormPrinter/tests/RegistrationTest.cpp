// Guards the component's registration against a class the hosts cannot
// create by its names, a library the start-up cannot load as
// "FormPrinter.dll", members at the wrong DISPIDs, and a form control that
// cannot print through it.
#include "FormPrinterTestSupport.h"

#include "MxDispArgs.h"
#include "MxLibrary.h"
#include "MxPath.h"
#include "MxProgIdAlias.h"

namespace {

using namespace fptest;
namespace t = mx::ui::test;

using RegisterFn = HRESULT (*)();

class Registration : public CFormPrinterTest
{
};

}  // namespace

// Hosts may keep either a name or a bare DISPID, so both are part of the contract: names must lead
// to the class, and the numbers must stay where compiled callers expect them.
TEST_F(Registration, TheClassByItsNamesAndTheSecondBuildsDispids)
{
    // The literal in small letters stands beside the macros so that name lookup is tried with
    // another spelling; the class ID must lead to the same class as the names.
    for (const char* name : {FRMPRTCOM_PROGID, FRMPRTCOM_VIPROGID, "frmprtcom.frmprtcom.1", FRMPRTCOM_CLSID}) {
        IDispatch* d = nullptr;
        ASSERT_EQ(mx::CreateComponent(name, &d), S_OK) << name;
        // The dynamic_cast gives null when some other class answers under the name, which a plain
        // S_OK from CreateComponent would not reveal.
        auto* com = dynamic_cast<CFrmPrtCom*>(static_cast<mx::CDispatchObject*>(d));
        ASSERT_NE(com, nullptr) << name;
        EXPECT_EQ(com->m_profile.nBuild, mx::fprint::RegisteredProfile().nBuild) << name;
        d->Release();
    }
    const struct
    {
        const char* name;
        DISPID id;
    } members[] = {{"Print", 1}, {"Orientation", 2}, {"PaperSize", 3}, {"PrintPageLine", 4}, {"PrintSepLine", 5}, {"PaperWidth", 6}, {"PaperHeight", 7}, {"PageLineWidth", 8}, {"SepLineWidth", 9}, {"AlignLeft", 10}, {"MarginLeft", 11}, {"MarginTop", 12}, {"MarginRight", 13}, {"MarginBottom", 14}, {"Setup", 15}, {"PrintResult", 16}, {"SeperateForm", 17}};
    Component c(mx::fprint::SecondBuildProfile());
    for (const auto& m : members) {
        LPOLESTR name = const_cast<LPOLESTR>(m.name);
        DISPID id = 0;
        EXPECT_EQ(c->GetIDsOfNames(&name, 1, &id), S_OK) << m.name;
        EXPECT_EQ(id, m.id) << m.name;
    }
    // A put of 16 bits is what PaperSize keeps.
    EXPECT_EQ(mx::DispPutProperty(c.p, "PaperSize", mx::VariantLong(0x10009)), S_OK);
    // 0x10009 is 65545; its low 16 bits are 9, DMPAPER_A4, and the 1 above them is dropped.
    EXPECT_EQ(c->Engine()->m_set.nPaperSize, 9);
    // A DISPID means something only together with its build: 2 is Orientation in the second build
    // but PrintMoneyLine in the first.
    Component first(mx::fprint::FirstBuildProfile());
    LPOLESTR money = const_cast<LPOLESTR>("PrintMoneyLine");
    DISPID id = 0;
    EXPECT_EQ(first->GetIDsOfNames(&money, 1, &id), S_OK);
    EXPECT_EQ(id, 2);
}

TEST_F(Registration, TheStartUpLoadsFormPrinterDllAndRegistersIt)
{
    // As the start-up does: the file by its Windows name in the program folder.
    const CString path = mx::JoinPath(mx::ProgramFolder(), "FormPrinter.dll");
    HMODULE lib = LoadLibrary(path);
    ASSERT_NE(lib, nullptr) << LPCSTR(path);
    auto reg = reinterpret_cast<RegisterFn>(GetProcAddress(lib, "DllRegisterServer"));
    auto unreg = reinterpret_cast<RegisterFn>(GetProcAddress(lib, "DllUnregisterServer"));
    ASSERT_NE(reg, nullptr);
    ASSERT_NE(unreg, nullptr);
    EXPECT_NE(GetProcAddress(lib, "DllCanUnloadNow"), nullptr);
    EXPECT_NE(GetProcAddress(lib, "DllGetClassObject"), nullptr);
    EXPECT_EQ(reg(), S_OK);  // registered when loaded: still S_OK
    EXPECT_EQ(unreg(), S_OK);
    // Both names must be gone after unregistering; one left behind would still offer hosts a class
    // that was withdrawn.
    IDispatch* d = nullptr;
    EXPECT_EQ(mx::CreateComponent(FRMPRTCOM_PROGID, &d), REGDB_E_CLASSNOTREG);
    EXPECT_EQ(mx::CreateComponent(FRMPRTCOM_VIPROGID, &d), REGDB_E_CLASSNOTREG);
    // Registering again proves that unregistering can be undone, and it leaves the class in place
    // before the library is let go.
    EXPECT_EQ(reg(), S_OK);
    ASSERT_EQ(mx::CreateComponent(FRMPRTCOM_VIPROGID, &d), S_OK);
    // The object goes before FreeLibrary, because its code may live in the library.
    d->Release();
    FreeLibrary(lib);
}

TEST_F(Registration, TheFormControlPrintsItselfThroughTheComponent)
{
    if (mx::fprint::RegisteredProfile().nBuild != 2)
        GTEST_SKIP() << "the first build has no separate mode for the form control to ask for";
    // 1000 pixels at 96 to the inch are 264.6 mm, more than the 210 mm of A4 portrait, so separate
    // mode needs two pages for the one form.
    CVoucherHost host(1, 1000, 420);
    bool ran = false;
    // The script runs while Print below is still busy with the preview. A failed ASSERT leaves
    // only the lambda, so ran, set after the cast check, is what tells the test that the right
    // dialog appeared.
    t::SetDialogScript(IDD_FPRINT_PREVIEW, [&](CWnd* w) {
        auto* d = dynamic_cast<CPreviewDlg*>(w);
        ASSERT_NE(d, nullptr);
        ran = true;
        // The control asks for separate mode: its wide form over two pages.
        EXPECT_TRUE(d->m_wnd.m_bSeparate);
        EXPECT_EQ(WindowText(d->m_pageText.m_hWnd), "第 1 页 共 2 页");
        // Step to page 2 before the picture is taken, then close: Print can return only once the
        // preview has ended.
        d->SendMessage(WM_COMMAND, ID_FPRINT_NEXT, 0);
        t::RenderToPng(d->m_hWnd, OutPath("form-control-page2").append(".png").c_str());
        d->SendMessage(WM_COMMAND, ID_FPRINT_CLOSE, 0);
    });
    EXPECT_TRUE(host.m_pForm->Print(nullptr, 1.0f));
    EXPECT_TRUE(ran);
}

TEST(LiveForms, AnAnswerThatIsNoLiveFormIsNoForm)
{
    EnsureUiApp();
    CVoucherHost host(2);
    CPrintPreviewWnd e(mx::fprint::SecondBuildProfile());
    e.SetHost(host.m_hWnd, 2);
    // The good answer comes first, so that the nulls below are refusals and not an AskHost that
    // finds nothing at all.
    EXPECT_EQ(e.AskHost(1, 1), static_cast<IDispatch*>(host.m_pForm));
    // A host answering with an address or a stale number gets no form.
    struct CWrongHost : CVoucherHost
    {
        // Only message 0x800 is answered falsely; the rest goes to the ordinary host, so the
        // window itself behaves as usual.
        LRESULT m_answer = 0;
        LRESULT WindowProc(UINT message, WPARAM wParam, LPARAM lParam) override
        {
            return message == 0x800 ? m_answer : CVoucherHost::WindowProc(message, wParam, lParam);
        }
    } wrong;
    e.SetHost(wrong.m_hWnd, 1);
    // The first value is the address of a form that is alive, and still must be refused.
    // 0x100000000 has 32 zero low bits, so cutting it to 32 bits would turn it into 0.
    for (LRESULT bad : {static_cast<LRESULT>(reinterpret_cast<intptr_t>(host.m_pForm)), LRESULT{-1}, LRESULT{0x7FFFFFF0},
                        LRESULT{0x100000000LL}}) {
        wrong.m_answer = bad;
        EXPECT_EQ(e.AskHost(1, 1), nullptr) << bad;
    }
}

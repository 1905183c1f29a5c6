// Guards against a property list that is not registered where hosts look
// for it, whose stored properties or process-wide line style go astray,
// whose page takes a row margin out of range, or whose dispatch members
// miss their DISPIDs.
#include <gtest/gtest.h>

#include "AttrTestSupport.h"
#include "ControlHost.h"
#include "Dialog.h"
#include "MxDispArgs.h"
#include "MxLibrary.h"
#include "OleVariant.h"
#include "PropEditorPropPage.h"
#include "PropertySheet.h"
#include "StockPropertyPages.h"
#include "UiResource.h"

namespace {

namespace t = mx::ui::test;

enum { IDD_PAYROLL_PERSON = 4711,
       IDC_PAYROLL_LIST = 1010 };

// Handler for the message-box responder: a box that no step has queued an answer for fails the
// test and shows its text in the failure.
auto Fail()
{
    return [](const CString& m) { ADD_FAILURE() << m.GetString(); };
}

// Parses a class id given as text so that it can be compared by value with the ids a control
// returns. A bad string is reported here as well as in the comparison that follows.
CLSID Clsid(const char* text)
{
    CLSID id{};
    EXPECT_EQ(CLSIDFromString(text, &id), S_OK);
    return id;
}

}  // namespace

// Registration is process-wide, so the order matters: create while registered, unregister and see
// both lookups refused, then register again for the code that follows.
TEST(PropEditorRegistration, ByLibraryNameInADialogAndWithItsPages)
{
    EnsureUiApp();
    HMODULE lib = LoadLibrary("AttrEditor.dll");
    ASSERT_NE(lib, nullptr);
    using Fn = HRESULT (*)();
    // The cast goes through void* because compilers warn about a direct cast between unrelated
    // function pointer types.
    auto reg = reinterpret_cast<Fn>(reinterpret_cast<void*>(GetProcAddress(lib, "DllRegisterServer")));
    auto unreg = reinterpret_cast<Fn>(reinterpret_cast<void*>(GetProcAddress(lib, "DllUnregisterServer")));
    ASSERT_TRUE(reg && unreg);
    EXPECT_EQ(reg(), S_OK);  // loading registered it already: still S_OK

    IDispatch* p = nullptr;
    ASSERT_EQ(mx::CreateComponent(PROPEDITOR_PROGID, &p), S_OK);
    // ctl is borrowed from p: it holds no reference of its own and must not be used after
    // p->Release().
    auto* ctl = dynamic_cast<CPropEditorCtrl*>(COleControl::FromDispatch(p));
    ASSERT_NE(ctl, nullptr);
    const std::vector<CLSID> pages = ctl->GetPropPageIDs();
    // The order counts as well as the number. The control's own page comes first, and the property
    // sheet test below relies on it being the active page.
    ASSERT_EQ(pages.size(), 3u);
    EXPECT_EQ(pages[0], Clsid(PROPEDITOR_PROPPAGE_CLSID));
    EXPECT_EQ(pages[1], Clsid(MX_STOCK_FONT_PAGE_CLSID));
    EXPECT_EQ(pages[2], Clsid(MX_STOCK_COLOR_PAGE_CLSID));
    p->Release();
    COlePropertyPage* page = mx::ui::CreatePropertyPage(PROPEDITOR_PROPPAGE_PROGID);
    EXPECT_NE(page, nullptr);
    delete page;

    // A host dialog places it by class id and reaches it through its site.
    DLGTEMPLATEDATA d;
    d.nID = IDD_PAYROLL_PERSON;
    d.cx = 200;
    d.cy = 150;
    d.lpszCaption = "人员";
    // The control's class id stands where a window class name would, which is how the dialog knows
    // to create the component.
    d.items = {DlgControl("", IDC_PAYROLL_LIST, PROPEDITOR_CLSID, WS_VISIBLE | WS_TABSTOP, 5, 5, 190, 120),
               DlgDefPushButton("确定", IDOK, 140, 130, 50, 14)};
    mx::ui::AddDialogTemplate(nullptr, d);
    CPayrollData data;
    data.Add("姓名", PIK_TEXT, "李四");
    bool seen = false;
    // The script runs inside DoModal, so data and seen, captured by reference, are still alive. It
    // has to end by clicking OK, since the modal loop would otherwise go on waiting.
    t::SetDialogScript(IDD_PAYROLL_PERSON, [&](CWnd* dlg) {
        IDispatch* site = mx::ui::GetControlDispatch(::GetDlgItem(dlg->m_hWnd, IDC_PAYROLL_LIST));
        auto* c = dynamic_cast<CPropEditorCtrl*>(COleControl::FromDispatch(site));
        ASSERT_NE(c, nullptr);
        c->SetDataInterface(&data);
        c->Invalidate();
        // UpdateWindow paints the invalidated control at once, so the visible row count is read
        // after the layout. One record was added, hence exactly one row.
        c->UpdateWindow();
        seen = c->GetVisibleRows() == 1;
        c->Clear();
        t::Click(::GetDlgItem(dlg->m_hWnd, IDOK));
    });
    CDialog host(IDD_PAYROLL_PERSON);
    EXPECT_EQ(host.DoModal(), IDOK);
    // Also proves that the script ran and got as far as the row count.
    EXPECT_TRUE(seen);
    t::ClearDialogScripts();

    EXPECT_EQ(unreg(), S_OK);
    EXPECT_EQ(mx::CreateComponent(PROPEDITOR_PROGID, &p), REGDB_E_CLASSNOTREG);
    EXPECT_EQ(mx::ui::CreatePropertyPage(PROPEDITOR_PROPPAGE_CLSID), nullptr);
    // Puts the registration back. Without it the creation on the next line and the page made by
    // class id in a later test would be refused.
    EXPECT_EQ(reg(), S_OK);
    ASSERT_EQ(mx::CreateComponent(PROPEDITOR_CLSID, &p), S_OK);
    p->Release();
    FreeLibrary(lib);
}

// The line style belongs to the class while row margin, line colour and mask belong to each
// control, so the test uses two controls and a third that loads the saved state.
TEST(PropEditorState, DispatchMembersStoredPropertiesAndTheSharedLineStyle)
{
    CPropListWindow a, b;
    IDispatch* da = static_cast<IDispatch*>(a.ctl);
    // Two controls share the line style.
    ASSERT_EQ(mx::DispPutProperty(da, "LineStyle", COleVariant(static_cast<short>(2))), S_OK);
    COleVariant v;
    ASSERT_EQ(mx::DispGetProperty(static_cast<IDispatch*>(b.ctl), "LineStyle", &v), S_OK);
    EXPECT_EQ(v.iVal, 2);
    // Both controls now report style 2, but the modified flag is raised just on the one whose
    // property was put.
    EXPECT_TRUE(a.ctl->IsModified());
    EXPECT_FALSE(b.ctl->IsModified());

    ASSERT_EQ(mx::DispPutProperty(da, "RowMargin", COleVariant(static_cast<short>(6))), S_OK);
    ASSERT_EQ(mx::DispPutProperty(da, "LineColor", COleVariant(static_cast<LONG>(RGB(0, 0, 128)), VT_I4)), S_OK);
    ASSERT_EQ(mx::DispPutProperty(da, "CyMask", COleVariant("$")), S_OK);
    EXPECT_STREQ(a.ctl->GetCyMask(), "$");

    // The stored state carries the three properties; the mask is not stored.
    std::vector<BYTE> state;
    ASSERT_TRUE(a.ctl->SaveState(state));
    // Clears the shared style after saving. The 2 expected below can then come from the loaded
    // state alone, not from a value left over in the class.
    CPropEditorCtrl::SetSharedLineStyle(0);
    auto* c = static_cast<CPropEditorCtrl*>(CPropEditorCtrl::CreateInstance());
    ASSERT_TRUE(c->LoadState(state.data(), state.size()));
    EXPECT_EQ(c->GetRowMargin(), 6);
    EXPECT_EQ(CPropEditorCtrl::GetLineStyle(), 2);
    EXPECT_EQ(c->GetLineColor(), static_cast<OLE_COLOR>(RGB(0, 0, 128)));
    EXPECT_STREQ(c->GetCyMask(), "");
    c->ResetState();
    EXPECT_EQ(c->GetRowMargin(), 0);
    // The high bit marks an OLE_COLOR as a system colour index rather than an RGB value, so the
    // default follows the user's button face colour.
    EXPECT_EQ(c->GetLineColor(), 0x80000000u | COLOR_BTNFACE);
    c->Release();

    // The methods by DISPID: the data interface as the host's pointer, the
    // headers, the scroll-bar colours, Refresh with or without its option.
    CPayrollData data;
    data.Add("基本工资", PIK_MONEY, "100.00");
    // A plain VARIANT carries the pointer without taking a reference, and it is never cleared.
    // That suits data, which lives on the stack and must not be released away.
    VARIANT unk;
    VariantInit(&unk);
    unk.vt = VT_UNKNOWN;
    unk.punkVal = &data;
    ASSERT_EQ(mx::DispInvoke(da, "SetDataInterface", DISPATCH_METHOD, &unk, 1, nullptr), S_OK);
    EXPECT_EQ(a.ctl->GetDataInterface(), &data);
    data.unknownCalls = 0;  // the call's own argument copy held a reference; the control holds none
    // The arguments stand in the order of the direct call: two headings, two colours and the flag.
    // VT_BOOL is spelled out because VARIANT_TRUE is a short and would otherwise pass as a number.
    COleVariant caption[] = {COleVariant("名称"), COleVariant("内容"), COleVariant(static_cast<LONG>(RGB(230, 230, 250)), VT_I4),
                             COleVariant(static_cast<LONG>(RGB(0, 0, 0)), VT_I4), COleVariant(static_cast<short>(VARIANT_TRUE), VT_BOOL)};
    ASSERT_EQ(mx::DispInvoke(da, "SetCaptionItem", DISPATCH_METHOD, caption, 5, nullptr), S_OK);
    COleVariant colors[] = {COleVariant(static_cast<LONG>(RGB(200, 200, 255)), VT_I4), COleVariant(static_cast<LONG>(0xEEEEEE), VT_I4),
                            COleVariant(static_cast<LONG>(RGB(0, 0, 160)), VT_I4)};
    ASSERT_EQ(mx::DispInvoke(da, "SetScrollBarColor", DISPATCH_METHOD, colors, 3, nullptr), S_OK);
    COleVariant opt(static_cast<LONG>(0), VT_I4);
    // Null parameters stand for a call with the option left out; the next line makes the same call
    // with it.
    EXPECT_EQ(a.ctl->Invoke(DISPID_PE_REFRESH, DISPATCH_METHOD, nullptr, nullptr, nullptr, nullptr), S_OK);
    EXPECT_EQ(mx::DispInvoke(da, "Refresh", DISPATCH_METHOD, &opt, 1, nullptr), S_OK);
    a.Paint();
    // a has margin 6 and b still has 0, so the rows differ by exactly 6: the margin is added once
    // per row, not once above and once below, which would give 12.
    EXPECT_EQ(a.ctl->GetRowHeight() - 6, b.ctl->GetRowHeight());
    EXPECT_EQ(mx::DispInvoke(da, "Clear", DISPATCH_METHOD, nullptr, 0, nullptr), S_OK);
    EXPECT_EQ(a.ctl->GetDataInterface(), nullptr);
    EXPECT_EQ(data.unknownCalls, 0);
    // The style outlives both controls, so it is set back for the tests that run later.
    CPropEditorCtrl::SetSharedLineStyle(0);
}

TEST(PropEditorPage, RowMarginCheckedAndTheStyleFromTheList)
{
    CPropListWindow w;
    // A value other than 0 is needed first, or the reset caused by creating a page would not show.
    CPropEditorCtrl::SetSharedLineStyle(3);
    COlePropertyPage* made = mx::ui::CreatePropertyPage(PROPEDITOR_PROPPAGE_CLSID);
    EXPECT_EQ(CPropEditorCtrl::GetLineStyle(), 0);  // a new page resets every control's style
    delete made;

    mx::CMessageBoxResponder boxes(Fail());
    // One answer is queued, for the refusal of 501. A second box would reach Fail.
    boxes.Push(IDOK);
    // The script is keyed by class name instead of a template id and runs when DoVerb opens the
    // sheet further down.
    t::SetDialogScript("CPropertySheet", [&](CWnd* d) {
        auto* sheet = static_cast<CPropertySheet*>(d);
        HWND page = sheet->GetActivePage()->m_hWnd;
        EXPECT_EQ(ItemText(page, IDC_PP_ROWMARGIN), "0");
        const HWND combo = ::GetDlgItem(page, IDC_PP_LINESTYLE);
        EXPECT_EQ(::SendMessage(combo, CB_GETCOUNT, 0, 0), 6);
        // The list starts with no selection even though the current style is 0, so the page does
        // not show the style in force.
        EXPECT_EQ(::SendMessage(combo, CB_GETCURSEL, 0, 0), CB_ERR);
        char last[32] = {};
        ::SendMessage(combo, CB_GETLBTEXT, 5, reinterpret_cast<LPARAM>(last));
        EXPECT_STREQ(last, "PS_NULL   ");
        t::TypeText(combo, "PS_DOT");  // typed text counts for nothing
        EXPECT_EQ(CPropEditorCtrl::GetLineStyle(), 0);
        // The list index is the style value, and it takes effect on selection, before Apply or OK
        // is clicked.
        t::SelectItem(combo, 4);
        EXPECT_EQ(CPropEditorCtrl::GetLineStyle(), 4);
        EXPECT_FALSE(w.ctl->IsModified());  // set directly, not through the property

        // 501 and 500 straddle the upper limit: the first brings a box and leaves the margin at 0,
        // the second is accepted when OK closes the sheet.
        t::TypeText(::GetDlgItem(page, IDC_PP_ROWMARGIN), "501");
        t::Click(::GetDlgItem(d->m_hWnd, ID_APPLY_NOW));
        EXPECT_EQ(boxes.Boxes().size(), 1u);
        EXPECT_EQ(w.ctl->GetRowMargin(), 0);
        t::TypeText(::GetDlgItem(page, IDC_PP_ROWMARGIN), "500");
        t::Click(::GetDlgItem(d->m_hWnd, IDOK));
    });
    EXPECT_TRUE(w.ctl->DoVerb(OLEIVERB_PROPERTIES));
    EXPECT_EQ(w.ctl->GetRowMargin(), 500);
    EXPECT_EQ(CPropEditorCtrl::GetLineStyle(), 4);
    t::ClearDialogScripts();
    CPropEditorCtrl::SetSharedLineStyle(0);
}

// Invoke returns after the modal box has closed, so shown is settled by the time it is checked.
// The script has to click OK for that to happen.
TEST(PropEditorAbout, AboutBoxByItsDispid)
{
    CPropListWindow w;
    bool shown = false;
    t::SetDialogScript(IDD_PE_ABOUTBOX, [&](CWnd* d) {
        shown = WindowText(d).find("AttrEditor") != std::string::npos;
        t::Click(::GetDlgItem(d->m_hWnd, IDOK));
    });
    EXPECT_EQ(static_cast<IDispatch*>(w.ctl)->Invoke(DISPID_ABOUTBOX, DISPATCH_METHOD, nullptr, nullptr, nullptr, nullptr),
              S_OK);
    EXPECT_TRUE(shown);
    t::ClearDialogScripts();
}

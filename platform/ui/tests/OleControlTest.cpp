// Guards against controls whose stock font, extent, modified flag or reset go wrong, whose stock events never reach a dialog's sink map, whose component outlives its dialog, and whose unregistering leaves a class or window factory behind.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "ControlHost.h"
#include "Dialog.h"
#include "OleControl.h"
#include "OleVariant.h"
#include "UiApp.h"
#include "UiResource.h"
#include "UiTest.h"

namespace {

namespace t = mx::ui::test;

// The dialog template names this class id as the window class of its item, so registering the
// control under it is what lets the dialog create one.
constexpr const char* kDemoClsid = "{7B3E1C42-95D0-4A6E-B1F7-3C8D2E4F6A10}";
constexpr const char* kDemoProgId = "Mx.DemoControl.1";
enum { IDD_DEMO_HOST = 4890,
       IDC_DEMO = 1001,
       kEvFlags = 1 };

// A control with one property and one event whose flags travel as VT_ERROR.
class CDemoControl : public COleControl
{
public:
    // The caller owns the one reference the new object starts with. s_last only observes: it
    // dangles once that object is released.
    static IDispatch* Create() { return s_last = new CDemoControl; }
    ~CDemoControl() override { ++s_destroyed; }
    const mx::DispTable* GetDispTable() const override;
    // The value travels in scode as VT_ERROR although the sink map declares VTS_I4, so delivery
    // has to read one as the other.
    void FireFlags(LONG flags)
    {
        VARIANT a;
        VariantInit(&a);
        a.vt = VT_ERROR;
        a.scode = flags;
        FireEvent(kEvFlags, &a, 1);
    }
    int fontChanges = 0;
    int resets = 0;
    // While ownDlgCode is true this value answers WM_GETDLGCODE alone; false hands the question to
    // the base class.
    UINT dlgCode = DLGC_WANTARROWS;
    bool ownDlgCode = true;
    std::vector<UINT> keys;
    std::vector<UINT> filtered;  // keys the control's filter saw before the host's

    static CDemoControl* s_last;
    static int s_destroyed;

    // Notes the key before the base class runs, so a key that a later filter swallows is still
    // recorded here, though it never reaches keys.
    BOOL PreTranslateMessage(MSG* pMsg) override
    {
        if (pMsg->message == WM_KEYDOWN)
            filtered.push_back(static_cast<UINT>(pMsg->wParam));
        return COleControl::PreTranslateMessage(pMsg);
    }

protected:
    void OnFontChanged() override
    {
        ++fontChanges;
        COleControl::OnFontChanged();
    }
    void OnResetState() override
    {
        ++resets;
        COleControl::OnResetState();
    }
    // keys holds what was really dispatched to the window, in contrast to filtered, and the base
    // still handles each such key.
    LRESULT WindowProc(UINT msg, WPARAM wp, LPARAM lp) override
    {
        if (msg == WM_GETDLGCODE && ownDlgCode)
            return dlgCode;
        if (msg == WM_KEYDOWN)
            keys.push_back(static_cast<UINT>(wp));
        return COleControl::WindowProc(msg, wp, lp);
    }
};
CDemoControl* CDemoControl::s_last = nullptr;
int CDemoControl::s_destroyed = 0;

HRESULT GetAnswer(mx::CDispatchObject&, mx::DispCall& c)
{
    c.result->vt = VT_I4;
    c.result->lVal = 42;
    return S_OK;
}
const mx::DispMember kDemoMembers[] = {{"Answer", 1, DISPATCH_PROPERTYGET, VT_I4, &GetAnswer, {}, 0}};
// Chaining the stock table keeps properties such as Font reachable beside Answer; FontProp depends
// on that.
const mx::DispTable kDemoTable = MX_DISP_TABLE(kDemoMembers, COleControl::StockDispTable());
const mx::DispTable* CDemoControl::GetDispTable() const { return &kDemoTable; }

// Each handler appends one string, so a single vector comparison checks the arguments and the
// order of the events together.
class CDemoHostDlg : public CDialog
{
public:
    CDemoHostDlg() : CDialog(IDD_DEMO_HOST) {}
    std::vector<std::string> events;
    void OnFlags(LONG flags) { events.push_back("flags " + std::to_string(flags)); }
    // The key arrives by pointer, matching VTS_PI2 in the sink map, while the shift state comes by
    // value.
    void OnKeyDown(SHORT* key, SHORT shift) { events.push_back("key " + std::to_string(*key) + "," + std::to_string(shift)); }
    void OnMouseMove(SHORT button, SHORT shift, LONG x, LONG y)
    {
        events.push_back("move " + std::to_string(button) + "," + std::to_string(shift) + "," + std::to_string(x) + "," +
                         std::to_string(y));
    }
    DECLARE_EVENTSINK_MAP()
};

BEGIN_EVENTSINK_MAP(CDemoHostDlg, CDialog)
ON_EVENT(CDemoHostDlg, IDC_DEMO, kEvFlags, OnFlags, VTS_I4)
ON_EVENT(CDemoHostDlg, IDC_DEMO, DISPID_KEYDOWN, OnKeyDown, VTS_PI2 VTS_I2)
ON_EVENT(CDemoHostDlg, IDC_DEMO, DISPID_MOUSEMOVE, OnMouseMove, VTS_I2 VTS_I2 VTS_I4 VTS_I4)
END_EVENTSINK_MAP()

struct OleControlTest : ::testing::Test
{
    // Runs once for the suite. The template stores the class id only as text, so it can be added
    // before the control is registered and stays after it is unregistered.
    static void SetUpTestSuite()
    {
        mx::ui::InitApplication();
        DLGTEMPLATEDATA d;
        d.nID = IDD_DEMO_HOST;
        d.cx = 200, d.cy = 120;
        d.lpszCaption = "控件";
        d.items = {
            DlgControl("", IDC_DEMO, kDemoClsid, WS_TABSTOP | WS_VISIBLE, 7, 7, 150, 80),
            DlgDefPushButton("确定", IDOK, 140, 100, 50, 14),
        };
        mx::ui::AddDialogTemplate(nullptr, d);
    }
    // Scripts capture locals of the test by reference, so none may survive into the next test.
    void TearDown() override { t::ClearDialogScripts(); }
};

// Reads in two steps: the control hands out its font object, and the named property is then asked
// of that object.
COleVariant FontProp(IDispatch* ctl, const char* name)
{
    COleVariant font, v;
    EXPECT_EQ(mx::DispGetProperty(ctl, "Font", &font), S_OK);
    EXPECT_EQ(font.vt, VT_DISPATCH);
    EXPECT_EQ(mx::DispGetProperty(font.pdispVal, name, &v), S_OK);
    return v;
}

}  // namespace

TEST_F(OleControlTest, StockFontExtentModifiedFlagAndReset)
{
    CDemoControl* ctl = static_cast<CDemoControl*>(CDemoControl::Create());
    EXPECT_EQ(COleControl::FromDispatch(ctl), ctl);
    EXPECT_EQ(FontProp(ctl, "Name"), COleVariant("宋体"));
    EXPECT_EQ(FontProp(ctl, "Size").cyVal.int64, 90000);  // 9 points
    EXPECT_FALSE(ctl->IsModified());

    // Writing through the font object changes the control's font and marks it.
    COleVariant font;
    ASSERT_EQ(mx::DispGetProperty(ctl, "Font", &font), S_OK);
    // -1 is the VARIANT_BOOL for true. This write and the next each notify the control once, hence
    // the count of 2.
    EXPECT_EQ(mx::DispPutProperty(font.pdispVal, "Bold", COleVariant(static_cast<SHORT>(-1), VT_BOOL)), S_OK);
    EXPECT_EQ(mx::DispPutProperty(font.pdispVal, "Name", COleVariant("黑体")), S_OK);
    EXPECT_EQ(ctl->GetFont().lfWeight, FW_BOLD);
    EXPECT_STREQ(ctl->GetFont().lfFaceName, "黑体");
    EXPECT_EQ(ctl->fontChanges, 2);
    EXPECT_TRUE(ctl->IsModified());

    // Another font object handed to the Font property gives its values.
    CDemoControl* other = static_cast<CDemoControl*>(CDemoControl::Create());
    COleVariant otherFont;
    ASSERT_EQ(mx::DispGetProperty(other, "Font", &otherFont), S_OK);
    COleVariant size;
    size.vt = VT_CY;
    // Currency is scaled by 10000, so this is 12 points; at 96 dots an inch that makes 12 * 96 /
    // 72 = 16 pixels, given as -16 because a negative lfHeight measures the character height.
    size.cyVal.int64 = 120000;
    EXPECT_EQ(mx::DispPutProperty(otherFont.pdispVal, "Size", size), S_OK);
    EXPECT_EQ(other->GetFont().lfHeight, -16);
    // The whole font is replaced, not merged: the bold weight and the face set on ctl above give
    // way to the other font's normal weight and face.
    EXPECT_EQ(mx::DispPutProperty(ctl, "Font", otherFont), S_OK);
    EXPECT_EQ(ctl->GetFont().lfHeight, -16);
    EXPECT_EQ(ctl->GetFont().lfWeight, FW_NORMAL);
    EXPECT_STREQ(ctl->GetFont().lfFaceName, "宋体");

    ctl->SetInitialSize(300, 200);
    int cx = 0, cy = 0;
    ctl->GetControlSize(&cx, &cy);
    EXPECT_EQ(cx, 300);
    EXPECT_EQ(cy, 200);
    // A negative extent is refused.
    EXPECT_FALSE(ctl->SetControlSize(-1, 5));
    ASSERT_TRUE(ctl->CreateControlWindow(WS_VISIBLE, CRect(0, 0, 300, 200), nullptr));
    EXPECT_FALSE(ctl->CreateControlWindow(WS_VISIBLE, CRect(0, 0, 300, 200), nullptr));  // has one
    // With a window present, a new extent must also resize that window, which the client rectangle
    // confirms.
    EXPECT_TRUE(ctl->SetControlSize(120, 80));
    CRect rc;
    ctl->GetClientRect(&rc);
    EXPECT_EQ(rc.Size(), CSize(120, 80));

    // Resetting clears the modified flag and restores the default font, undoing the 12 points
    // taken over above.
    ctl->ResetState();
    EXPECT_EQ(ctl->resets, 1);
    EXPECT_FALSE(ctl->IsModified());
    EXPECT_EQ(ctl->GetFont().lfHeight, COleControl::DefaultFont().lfHeight);

    // The font object outlives its control and keeps answering.
    const int gone = CDemoControl::s_destroyed;
    // Drops the test's only reference. The count rises even though the variant still holds the
    // font object, so that object does not keep its control alive; ctl must not be used from here
    // on.
    ctl->Release();
    EXPECT_EQ(CDemoControl::s_destroyed, gone + 1);
    COleVariant name;
    EXPECT_EQ(mx::DispGetProperty(font.pdispVal, "Name", &name), S_OK);
    EXPECT_EQ(name, COleVariant("宋体"));
    other->Release();
}

TEST_F(OleControlTest, HostedByClassIdFiresStockAndOwnEventsAndGoesWithTheDialog)
{
    // Must come before DoModal, because creating the dialog looks up the item's class id.
    ASSERT_TRUE(COleControl::RegisterControl(kDemoClsid, kDemoProgId, &CDemoControl::Create));
    // The class id alone decides: another program id does not make the registration acceptable.
    EXPECT_FALSE(COleControl::RegisterControl(kDemoClsid, "Mx.Other.1", &CDemoControl::Create));  // taken
    const int gone = CDemoControl::s_destroyed;
    CDemoHostDlg dlg;
    t::SetDialogScript(IDD_DEMO_HOST, [&](CWnd* d) {
        HWND site = ::GetDlgItem(d->m_hWnd, IDC_DEMO);
        // Set by Create while the dialog was building its items, so it is the instance hosted in
        // this site.
        CDemoControl* ctl = CDemoControl::s_last;
        ASSERT_NE(ctl, nullptr);
        EXPECT_EQ(mx::ui::GetControlDispatch(site), static_cast<IDispatch*>(ctl));
        EXPECT_EQ(mx::ui::GetControlWindow(site), static_cast<CWnd*>(ctl));
        int cx = 0, cy = 0;
        ctl->GetControlSize(&cx, &cy);
        CRect rc;
        ::GetClientRect(site, &rc);
        EXPECT_EQ(CSize(cx, cy), rc.Size());  // the extent follows the site

        ctl->FireFlags(MK_LBUTTON | MK_CONTROL);
        ctl->SetStockEvents(STOCKEVENT_KEYDOWN | STOCKEVENT_MOUSEMOVE);
        ::SendMessage(ctl->m_hWnd, WM_MOUSEMOVE, MK_LBUTTON, MAKELPARAM(10, 20));
        ::SetFocus(ctl->m_hWnd);
        t::PressKey(ctl->m_hWnd, VK_DOWN);  // wanted by the control: not the dialog's
        // Wanting the arrows does not cover Enter, so the answer is widened before the next key is
        // pressed.
        ctl->dlgCode = DLGC_WANTALLKEYS;
        t::PressKey(ctl->m_hWnd, VK_RETURN);  // the control asks for Enter too
        EXPECT_EQ(ctl->keys, (std::vector<UINT>{VK_DOWN, VK_RETURN}));
        ctl->ownDlgCode = false;
        EXPECT_EQ(::SendMessage(ctl->m_hWnd, WM_GETDLGCODE, 0, 0), DLGC_WANTARROWS | DLGC_WANTCHARS);  // the base's answer
        ctl->ownDlgCode = true;
        // Claiming no keys leaves Enter to the dialog, whose default button ends it with IDOK;
        // this therefore has to be the last key pressed.
        ctl->dlgCode = 0;
        t::PressKey(ctl->m_hWnd, VK_RETURN);  // now the host's filter makes it the default button
        // The control's own filter saw every key first, the host's filters after it.
        EXPECT_EQ(ctl->filtered, (std::vector<UINT>{VK_DOWN, VK_RETURN, VK_RETURN}));
    });
    EXPECT_EQ(dlg.DoModal(), IDOK);
    // MK_LBUTTON | MK_CONTROL is 1 + 8 = 9, VK_DOWN is 40 and VK_RETURN is 13. The second Enter
    // adds no entry, as the default button took it.
    EXPECT_EQ(dlg.events, (std::vector<std::string>{"flags 9", "move 1,0,10,20", "key 40,0", "key 13,0"}));
    EXPECT_EQ(CDemoControl::s_destroyed, gone + 1);  // the component went with the dialog

    // The first call removes the registration and the second finds nothing; the checks below look
    // for leftovers under both the program id and the class id.
    EXPECT_TRUE(COleControl::UnregisterControl(kDemoClsid));
    EXPECT_FALSE(COleControl::UnregisterControl(kDemoClsid));
    EXPECT_FALSE(mx::ui::IsControlClassName(kDemoProgId));
    EXPECT_FALSE(mx::ui::UnregisterControlWindow(kDemoClsid));
    IDispatch* d = nullptr;
    EXPECT_EQ(mx::CreateComponent(kDemoProgId, &d), REGDB_E_CLASSNOTREG);
    EXPECT_EQ(mx::CreateComponent(kDemoClsid, &d), REGDB_E_CLASSNOTREG);
    CDemoHostDlg none;
    // The template is still there, so the failure comes from the item that can no longer be
    // created.
    EXPECT_EQ(none.DoModal(), -1);  // the item's class is gone
}

TEST(ControlHostEvents, NumbersReadFromEveryArgumentForm)
{
    // want is a double because EventArgNumber is compared as a number, while EventArg is compared
    // after casting it to LONG.
    struct
    {
        VARTYPE vt;
        LONG value;
        double want;
    } cases[] = {
        {VT_ERROR, 9, 9},
        {VT_ERROR, static_cast<LONG>(0x80020004), -2147352572.0},
        {VT_I4, -5, -5},
        {VT_I2, 7, 7},
    };
    for (const auto& c : cases) {
        VARIANT v;
        VariantInit(&v);
        v.vt = c.vt;
        // VT_I2 needs its own 16-bit member; scode shares storage with lVal, so the other branch
        // serves VT_ERROR and VT_I4 alike.
        if (c.vt == VT_I2)
            v.iVal = static_cast<SHORT>(c.value);
        else
            v.lVal = c.value;
        EXPECT_EQ(mx::ui::EventArg<LONG>(v), static_cast<LONG>(c.want)) << c.vt;
        EXPECT_EQ(mx::ui::EventArgNumber(v), c.want) << c.vt;
    }
    SCODE code = 3;
    VARIANT r;
    VariantInit(&r);
    // By reference the variant holds only the address of code, which has to stay alive until the
    // number is read.
    r.vt = VT_BYREF | VT_ERROR;
    r.pscode = &code;
    EXPECT_EQ(mx::ui::EventArgNumber(r), 3);
}

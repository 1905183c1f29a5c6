// Guards the property frame and a control's stored state: pages read the
// control's properties by name and write back only what the user changed,
// Apply clears the page's modified state, unknown pages are left out, and a
// refused stream puts the control's extent and font back.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "MxDispArgs.h"
#include "OleControl.h"
#include "PropertyFrame.h"
#include "UiResource.h"
#include "UiTestSupport.h"

namespace {

// SetUpTestSuite registers a page class under this id, so the frame can create a CFramePage for
// it.
constexpr const char* kPageClsid = "{5E0C2D11-7A44-4C1B-9F0E-2B6D8A1C3E55}";
// Nothing in the suite registers this id, so a lookup must fail. It differs from kPageClsid in a
// single digit, which means a lookup has to compare the whole id to tell them apart.
constexpr const char* kMissingClsid = "{5E0C2D12-7A44-4C1B-9F0E-2B6D8A1C3E55}";
enum : UINT { IDD_FRAME_PAGE = 3321,
              IDC_WIDTH = 1301,
              IDC_CAPTION = 1302 };

class CFramedControl : public COleControl
{
public:
    const mx::DispTable* GetDispTable() const override;
    std::vector<CLSID> GetPropPageIDs() const override
    {
        std::vector<CLSID> ids;
        // The unregistered id comes first, so the frame has to skip it and go on to the registered
        // one instead of giving up at the first failure.
        for (const char* text : {kMissingClsid, kPageClsid}) {
            CLSID id{};
            mx::GuidFromString(text, &id);
            ids.push_back(id);
        }
        return ids;
    }
    LONG width = 10;
    std::string caption = "旧";
    // Raised by both Put functions. It exposes a write that stores the value already there, which
    // comparing width or caption alone would miss.
    int puts = 0;
};

HRESULT GetWidth(mx::CDispatchObject& o, mx::DispCall& c) { return mx::RetLong(c, static_cast<CFramedControl&>(o).width); }
HRESULT PutWidth(mx::CDispatchObject& o, mx::DispCall& c)
{
    // The downcast holds because kTable, the table that names this function, is handed out by
    // CFramedControl::GetDispTable alone.
    auto& ctl = static_cast<CFramedControl&>(o);
    ctl.width = mx::ArgLong(c, 0);
    ++ctl.puts;
    return S_OK;
}
HRESULT GetCaption(mx::CDispatchObject& o, mx::DispCall& c)
{
    return mx::RetText(c, static_cast<CFramedControl&>(o).caption);
}
HRESULT PutCaption(mx::CDispatchObject& o, mx::DispCall& c)
{
    auto& ctl = static_cast<CFramedControl&>(o);
    ctl.caption = mx::ArgText(c, 0);
    ++ctl.puts;
    return S_OK;
}
// Each property takes two entries under one name and one id, a getter and a putter, told apart by
// the DISPATCH_PROPERTY flag. The getter names its result type, the putter has VT_EMPTY there and
// lists its argument type instead.
const mx::DispMember kMembers[] = {
    {"Width", 1, DISPATCH_PROPERTYGET, VT_I4, &GetWidth, {}, 0},
    {"Width", 1, DISPATCH_PROPERTYPUT, VT_EMPTY, &PutWidth, {VT_I4}, 0},
    {"Caption", 2, DISPATCH_PROPERTYGET, VT_BSTR, &GetCaption, {}, 0},
    {"Caption", 2, DISPATCH_PROPERTYPUT, VT_EMPTY, &PutCaption, {VT_BSTR}, 0},
};
const mx::DispTable kTable = MX_DISP_TABLE(kMembers, COleControl::StockDispTable());
// Defined down here because kTable needs the Get and Put functions, and those need the complete
// class.
const mx::DispTable* CFramedControl::GetDispTable() const { return &kTable; }

class CFramePage : public COlePropertyPage
{
public:
    CFramePage() : COlePropertyPage(IDD_FRAME_PAGE) {}
    LONG m_width = 0;
    CString m_caption;

protected:
    // The order of the two kinds of exchange turns round with the direction, since the members sit
    // between the edit boxes and the control. Saving runs DDX first: "25" in the box becomes
    // m_width 25, which DDP then puts to Width. Loading runs DDP first: Width 10 becomes m_width
    // 10, which DDX then shows as "10". In any other order the second step would pass on stale
    // members.
    void DoDataExchange(CDataExchange* pDX) override
    {
        if (pDX->m_bSaveAndValidate) {
            DDX_Text(pDX, IDC_WIDTH, m_width);
            DDX_Text(pDX, IDC_CAPTION, m_caption);
        }
        DDP_Text(pDX, IDC_WIDTH, m_width, "Width");
        DDP_Text(pDX, IDC_CAPTION, m_caption, "Caption");
        if (!pDX->m_bSaveAndValidate) {
            DDX_Text(pDX, IDC_WIDTH, m_width);
            DDX_Text(pDX, IDC_CAPTION, m_caption);
        }
    }
};

class PropertyFrame : public CUiTest
{
protected:
    // Runs once for the whole suite, before the first test; the template and the page class are
    // then shared, while each test gets a new ctl.
    static void SetUpTestSuite()
    {
        DLGTEMPLATEDATA t;
        t.nID = IDD_FRAME_PAGE;
        t.dwStyle = WS_CHILD | DS_SETFONT;
        t.cx = 160;
        t.cy = 60;
        t.lpszCaption = "常规";
        t.items = {DlgEditText(IDC_WIDTH, 8, 8, 60, 12), DlgEditText(IDC_CAPTION, 8, 26, 100, 12)};
        mx::ui::AddDialogTemplate(nullptr, t);
        mx::ui::RegisterPropertyPageClass(kPageClsid, "Mx.FramePage", "常规", [] {
            return static_cast<COlePropertyPage*>(new CFramePage);
        });
    }
    static void TearDownTestSuite() { mx::ui::UnregisterPropertyPageClass(kPageClsid); }
    CFramedControl ctl;
};

TEST_F(PropertyFrame, ReadsByNameAndWritesOnlyChangedControls)
{
    mx::ui::test::SetDialogScript("CPropertySheet", [&](CWnd* d) {
        auto* sheet = static_cast<CPropertySheet*>(d);
        ASSERT_EQ(sheet->GetPageCount(), 1);  // the unregistered page is left out
        HWND page = sheet->GetActivePage()->m_hWnd;
        EXPECT_EQ(ItemText(page, IDC_WIDTH), "10");
        EXPECT_EQ(ItemText(page, IDC_CAPTION), "旧");
        EXPECT_FALSE(sheet->GetActivePage()->IsModified());
        mx::ui::test::TypeText(::GetDlgItem(page, IDC_WIDTH), "25");
        EXPECT_TRUE(sheet->GetActivePage()->IsModified());
        // Changed behind the page's back: the caption box still holds "旧", so a page that wrote
        // every box on Apply would overwrite this text.
        ctl.caption = "别处改的";  // an untouched control does not write its old value back
        mx::ui::test::Click(::GetDlgItem(d->m_hWnd, ID_APPLY_NOW));
        EXPECT_EQ(ctl.width, 25);
        EXPECT_FALSE(sheet->GetActivePage()->IsModified());
        // Taken after Apply, so that the OK below can be shown to add no further write.
        const int puts = ctl.puts;
        mx::ui::test::Click(::GetDlgItem(d->m_hWnd, IDOK));
        EXPECT_EQ(ctl.puts, puts);  // nothing changed since Apply
    });
    EXPECT_TRUE(ctl.DoVerb(OLEIVERB_PROPERTIES));
    EXPECT_EQ(ctl.width, 25);
    EXPECT_EQ(ctl.caption, "别处改的");
    // One put in total: Width at Apply. Caption was never typed into, and OK found nothing left to
    // write.
    EXPECT_EQ(ctl.puts, 1);
}

TEST_F(PropertyFrame, NoRegisteredPageOpensNothing)
{
    CLSID missing{};
    mx::GuidFromString(kMissingClsid, &missing);
    // With the only id unknown there is no page to show, and the call reports -1 without running a
    // dialog.
    EXPECT_EQ(mx::ui::ShowPropertyFrame(nullptr, "属性", &ctl, {missing}), -1);
    EXPECT_FALSE(ctl.DoVerb(12345));
}

TEST_F(PropertyFrame, StreamCarriesExtentAndFontAndARefusedOneChangesNothing)
{
    LOGFONT lf = COleControl::DefaultFont();
    lf.lfHeight = -20;
    lf.lfItalic = 1;
    ctl.SetFont(lf);
    ctl.SetControlSize(200, 100);
    std::vector<BYTE> s;
    ASSERT_TRUE(ctl.SaveState(s));
    CFramedControl other;
    ASSERT_TRUE(other.LoadState(s.data(), s.size()));
    int cx = 0, cy = 0;
    other.GetControlSize(&cx, &cy);
    EXPECT_EQ(cx, 200);
    EXPECT_EQ(cy, 100);
    EXPECT_EQ(other.GetFont().lfHeight, -20);
    EXPECT_EQ(other.GetFont().lfItalic, 1);
    CFramedControl fresh;
    // The stream is cut two bytes short, so loading must fail, and whatever was read before the
    // cut must not stay in the control.
    EXPECT_FALSE(fresh.LoadState(s.data(), s.size() - 2));
    EXPECT_EQ(fresh.GetFont().lfHeight, COleControl::DefaultFont().lfHeight);
    fresh.GetControlSize(&cx, &cy);
    // cx still held 200 from the check on the other control, so 0 proves that this control reports
    // its own untouched width.
    EXPECT_EQ(cx, 0);
}

}  // namespace

// Guards against dialogs that cannot hold the spreadsheet control by class id: no window for the item, a dispatch interface out of reach, events that never reach the dialog's sink map, or a component kept alive after the dialog ends.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "ControlHost.h"
#include "Dialog.h"
#include "SheetView.h"
#include "UiApp.h"
#include "UiResource.h"
#include "UiTest.h"

namespace {

namespace t = mx::ui::test;

enum { IDD_SHEET_HOST = 4870,
       IDD_MISSING_HOST = 4871,
       IDC_BOOK = 1001,
       IDC_TABLE = 1002 };

void AddTemplates()
{
    DLGTEMPLATEDATA d;
    d.nID = IDD_SHEET_HOST;
    d.cx = 260, d.cy = 170;
    d.lpszCaption = "科目余额表";
    d.items = {
        DlgControl("", IDC_BOOK, SHEET_CLSID_BOOK, WS_TABSTOP | WS_BORDER | WS_VISIBLE, 7, 7, 246, 100),
        DlgControl("", IDC_TABLE, SHEET_CLSID_TABLE, WS_VISIBLE, 7, 112, 120, 36),
        DlgDefPushButton("确定", IDOK, 150, 150, 50, 14),
        DlgPushButton("取消", IDCANCEL, 203, 150, 50, 14),
    };
    mx::ui::AddDialogTemplate(nullptr, d);
    // The copy keeps the size and caption but replaces the whole item list, leaving one control
    // whose class id is not registered anywhere in this file.
    DLGTEMPLATEDATA m = d;
    m.nID = IDD_MISSING_HOST;
    m.items = {DlgControl("", IDC_BOOK, "{0F1E2D3C-4B5A-6978-8796-A5B4C3D2E1F0}", WS_VISIBLE, 7, 7, 100, 50)};
    mx::ui::AddDialogTemplate(nullptr, m);
}

// A dispatch wrapper of the kind dialog code declares for a hosted control.
class CSheetWrapper : public CWnd
{
public:
    CString GetTextRC(LONG row, LONG col)
    {
        // The parameter string must match the arguments that follow it in number and type, because
        // InvokeHelper reads its variable arguments by these codes alone.
        static const BYTE params[] = VTS_I4 VTS_I4;
        CString s;
        InvokeHelper(281, DISPATCH_PROPERTYGET, VT_BSTR, &s, params, row, col);
        return s;
    }
    void SetMaxRow(LONG n) { SetProperty(19, VT_I4, n); }
    LONG GetMaxRow() const
    {
        LONG n = 0;
        GetProperty(19, VT_I4, &n);
        return n;
    }
};

class CSheetHostDlg : public CDialog
{
public:
    explicit CSheetHostDlg(UINT nID = IDD_SHEET_HOST) : CDialog(nID) {}
    CSheetWrapper m_book;
    void DoDataExchange(CDataExchange* pDX) override
    {
        // Only the sheet template is bound to m_book. The exchange made while the dialog
        // initialises attaches the wrapper to the item's window, so a dialog script can already
        // call through m_book.
        if (m_nIDTemplate == IDD_SHEET_HOST)
            DDX_Control(pDX, IDC_BOOK, m_book);
    }
    std::vector<std::string> events;
    void OnClickBook(LONG row, LONG col) { events.push_back("click " + std::to_string(row) + "," + std::to_string(col)); }
    // Both arguments come by reference, so the handler can answer the control: a 1 in cancel
    // refuses the edit. The event is recorded before the decision, so a refused edit still shows
    // up in the list.
    void OnEndEditBook(BSTR* text, SHORT* cancel)
    {
        events.push_back(std::string("end ") + *text);
        if (std::string(*text) == "拒绝")
            *cancel = 1;
    }
    DECLARE_EVENTSINK_MAP()
};

// Entries are matched by control id and event id, and each VTS list must agree with its handler's
// signature: two longs by value for the click, two pointers for the end of an edit.
BEGIN_EVENTSINK_MAP(CSheetHostDlg, CDialog)
ON_EVENT(CSheetHostDlg, IDC_BOOK, kSheetEvClick, OnClickBook, VTS_I4 VTS_I4)
ON_EVENT(CSheetHostDlg, IDC_BOOK, kSheetEvEndEdit, OnEndEditBook, VTS_PBSTR VTS_PI2)
END_EVENTSINK_MAP()

// The cell's text through the control's dispatch members, as dialog code reads it.
CString TextRC(IDispatch* d, LONG row, LONG col)
{
    static const BYTE params[] = VTS_I4 VTS_I4;
    // FALSE keeps the driver from releasing the interface when it goes out of scope; the reference
    // belongs to the caller, and an extra release would upset the count checked after the dialog
    // ends.
    COleDispatchDriver drv(d, FALSE);
    CString s;
    drv.InvokeHelper(281, DISPATCH_PROPERTYGET, VT_BSTR, &s, params, row, col);
    return s;
}

void PutTextRC(IDispatch* d, LONG row, LONG col, const char* text)
{
    static const BYTE params[] = VTS_I4 VTS_I4 VTS_BSTR;
    COleDispatchDriver drv(d, FALSE);
    // In a property put the new value follows the row and column indexes, and VT_EMPTY says that
    // no result is expected.
    drv.InvokeHelper(281, DISPATCH_PROPERTYPUT, VT_EMPTY, nullptr, params, row, col, text);
}

struct SheetDialogHostTest : ::testing::Test
{
    static void SetUpTestSuite()
    {
        mx::ui::InitApplication();
        SheetRegisterControlWindows();
        AddTemplates();
    }
    // Scripts are registered by template id and may capture a test's locals by reference, so none
    // may stay behind for the next test.
    void TearDown() override { t::ClearDialogScripts(); }
};

TEST_F(SheetDialogHostTest, DialogDrivesTheSheetThroughDispatchAndReceivesItsEvents)
{
    CSheetControl* held = nullptr;
    CSheetHostDlg dlg;
    // The script runs while DoModal is active, so it does its work on a live dialog and ends it by
    // clicking OK. What has to be checked after the dialog is gone leaves through the captured
    // variables.
    t::SetDialogScript(IDD_SHEET_HOST, [&](CWnd* d) {
        CWnd* item = d->GetDlgItem(IDC_BOOK);
        ASSERT_NE(item, nullptr);
        IDispatch* disp = mx::ui::GetControlDispatch(item->m_hWnd);
        ASSERT_NE(disp, nullptr);
        EXPECT_EQ(item->GetControlUnknown(), disp);
        EXPECT_NE(mx::ui::GetControlDispatch(::GetDlgItem(d->m_hWnd, IDC_TABLE)), disp);  // each item its own component
        held = static_cast<CSheetControl*>(disp);
        // This extra reference keeps the component alive beyond the dialog, so its count can still
        // be read; the Release at the end of the test balances it.
        held->AddRef();

        PutTextRC(disp, 1, 1, "科目");
        PutTextRC(disp, 1, 2, "期末余额");
        PutTextRC(disp, 2, 1, "库存现金");
        PutTextRC(disp, 2, 2, "1,200.50");
        EXPECT_STREQ(TextRC(disp, 2, 1), "库存现金");
        EXPECT_STREQ(dlg.m_book.GetTextRC(1, 2), "期末余额");  // the same component through the wrapper
        dlg.m_book.SetMaxRow(30);
        EXPECT_EQ(dlg.m_book.GetMaxRow(), 30);

        auto* view = static_cast<CSheetView*>(mx::ui::GetControlWindow(item->m_hWnd));
        ASSERT_NE(view, nullptr);
        CRect site, inner;
        item->GetClientRect(&site);
        view->GetWindowRect(&inner);
        // Only the sizes are compared, because one rectangle is in client and the other in screen
        // coordinates.
        EXPECT_EQ(inner.Size(), site.Size());  // the view fills its site
        // The point comes from the painter's own layout, so it follows the heading and column
        // sizes. The click both fires the event expected as "click 2,2" and makes that cell the
        // one the edit below opens.
        const CPoint at = CSheetPainter(view->Control()).CellRect(view->ScreenArea(), 2, 2).CenterPoint();
        t::MouseClick(view->m_hWnd, at.x, at.y);

        // An edit the dialog refuses leaves the cell as it was.
        ASSERT_TRUE(view->StartEdit(true, true, false));
        t::TypeText(::GetFocus(), "拒绝");
        // Finishing fires the end event, whose handler sets cancel for this text; the old
        // "1,200.50" must therefore survive.
        view->FinishEdit(0);
        EXPECT_STREQ(TextRC(disp, 2, 2), "1,200.50");

        t::RenderToPng(d->m_hWnd, (t::OutputFolder() + "/sheet-dialog.png").c_str());
        t::Click(::GetDlgItem(d->m_hWnd, IDOK));
    });
    ASSERT_EQ(dlg.DoModal(), IDOK);
    // The comparison is exact: a repeated event, a missing one or a changed order fails it.
    EXPECT_EQ(dlg.events, (std::vector<std::string>{"click 2,2", "end 拒绝"}));
    ASSERT_NE(held, nullptr);
    // The count is read while dlg and its m_book member still exist, so a result of 1, the test's
    // own reference, shows that neither of them holds the component any longer.
    EXPECT_EQ(held->GetRefCount(), 1u);  // the dialog let go of the component
    held->Release();
}

TEST_F(SheetDialogHostTest, ControlCreatedByCodeAndMissingClassesFail)
{
    CWnd parent;
    ASSERT_TRUE(parent.CreateEx(0, nullptr, "", WS_POPUP, CRect(0, 0, 300, 200), nullptr, 0));
    CWnd ctl;
    ASSERT_TRUE(ctl.CreateControl(SHEET_CLSID_TABLE, "", WS_VISIBLE, CRect(0, 0, 200, 100), &parent, 7));
    // The lookup must return the very CWnd object that created the control, not a temporary
    // wrapper around its window.
    EXPECT_EQ(parent.GetDlgItem(7), &ctl);
    EXPECT_NE(ctl.GetControlUnknown(), nullptr);
    CWnd missing;
    EXPECT_FALSE(missing.CreateControl("No.Such.Control", "", WS_VISIBLE, CRect(0, 0, 10, 10), &parent, 8));
    // An ordinary window class such as EDIT must not be taken for a component, while the sheet's
    // class id must be.
    EXPECT_FALSE(mx::ui::IsControlClassName("EDIT"));
    EXPECT_TRUE(mx::ui::IsControlClassName(SHEET_CLSID_BOOK));
    parent.DestroyWindow();

    CSheetHostDlg dlg(IDD_MISSING_HOST);  // a dialog whose component is not there is not made
    // DoModal returns -1 when the dialog cannot be created, which differs from both IDOK and
    // IDCANCEL. No script is needed, since no dialog comes up to be closed.
    EXPECT_EQ(dlg.DoModal(), -1);
}

// A component without a window side, known by its ProgID only.
class CPlainComponent : public mx::CDispatchObject
{
public:
    // The factory hands its new reference to the caller; s_last is a plain pointer that adds none,
    // so it is valid only while someone else keeps the object alive.
    static IDispatch* Create() { return s_last = new CPlainComponent; }
    const mx::DispTable* GetDispTable() const override
    {
        static const mx::DispTable table{nullptr, 0, nullptr};
        return &table;
    }
    static CPlainComponent* s_last;
};
CPlainComponent* CPlainComponent::s_last = nullptr;

TEST_F(SheetDialogHostTest, ComponentByProgIdWithoutWindowSideKeepsASite)
{
    // The factory is registered under a class id and a mixed-case ProgID, while the template below
    // names the ProgID in lower case, so the lookup has to ignore case.
    ASSERT_TRUE(mx::RegisterClassFactory("{5A1C7E20-3B4D-4E6F-8A9B-0C1D2E3F4A5B}", "Mx.PlainComponent.1", &CPlainComponent::Create));
    DLGTEMPLATEDATA d;
    d.nID = 4872;
    d.cx = 100, d.cy = 60;
    d.items = {DlgControl("", 1003, "mx.plaincomponent.1", WS_VISIBLE, 5, 5, 50, 20)};
    mx::ui::AddDialogTemplate(nullptr, d);
    t::SetDialogScript(4872, [](CWnd* dlg) {
        HWND site = ::GetDlgItem(dlg->m_hWnd, 1003);
        ASSERT_NE(site, nullptr);
        EXPECT_EQ(mx::ui::GetControlDispatch(site), static_cast<IDispatch*>(CPlainComponent::s_last));
        EXPECT_EQ(mx::ui::GetControlWindow(site), nullptr);
        // Without this reference s_last would dangle once the dialog releases its component, and
        // the count could not be read afterwards.
        CPlainComponent::s_last->AddRef();
        static_cast<CDialog*>(dlg)->EndDialog(IDOK);
    });
    CDialog dlg(4872);
    EXPECT_EQ(dlg.DoModal(), IDOK);
    ASSERT_NE(CPlainComponent::s_last, nullptr);
    EXPECT_EQ(CPlainComponent::s_last->GetRefCount(), 1u);
    CPlainComponent::s_last->Release();
}

// A headless site holds the sheet's model without its view: the workbook is
// there to fill and read, nothing is shown, and it goes with its parent.
TEST_F(SheetDialogHostTest, HeadlessSiteHasTheModelWithoutAView)
{
    DLGTEMPLATEDATA d;
    d.nID = 4873;
    d.cx = 100, d.cy = 60;
    // The template has no items at all; the script creates the site itself once the dialog window
    // exists.
    mx::ui::AddDialogTemplate(nullptr, d);
    t::SetDialogScript(4873, [](CWnd* dlg) {
        HWND site = mx::ui::CreateHeadlessControlSite(SHEET_CLSID_TABLE, dlg->m_hWnd, 3000);
        ASSERT_NE(site, nullptr);
        EXPECT_EQ(::GetDlgItem(dlg->m_hWnd, 3000), site);
        EXPECT_FALSE(::IsWindowVisible(site));
        // A null control window alone would not prove much, so the checks below also fetch the
        // component and change its model through the same site.
        EXPECT_EQ(mx::ui::GetControlWindow(site), nullptr);
        auto* sheet = static_cast<CSheetControl*>(mx::ui::GetControlDispatch(site));
        ASSERT_NE(sheet, nullptr);
        sheet->Book().Sheet().SetMaxRow(7);
        EXPECT_EQ(sheet->Book().Sheet().MaxRow(), 7);
        static_cast<CDialog*>(dlg)->EndDialog(IDOK);
    });
    CDialog dlg(4873);
    EXPECT_EQ(dlg.DoModal(), IDOK);
}

}  // namespace

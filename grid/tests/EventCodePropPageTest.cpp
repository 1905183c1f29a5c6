// Guards the event-code page driven in the grid's property frame: the code of
// the wrong event shown or stored, typed code kept after another event was
// chosen, code stored without Apply, and the script switch written back when
// the user did not touch it.
#include <gtest/gtest.h>

#include <functional>
#include <string>

#include "EventCodePropPage.h"
#include "QuadrilleCtrl.h"
#include "UiTestSupport.h"

namespace {

using Page = CEventCodePropPage;

// The search starts before the first entry and needs the whole string to match, ignoring case.
// Without a match the result is CB_ERR, which is -1.
int ComboFind(HWND hPage, const char* text)
{
    return int(::SendMessage(::GetDlgItem(hPage, Page::IDC_EVENT), CB_FINDSTRINGEXACT, WPARAM(-1), LPARAM(text)));
}

// Looks the entry up by name because the list is sorted, so a position in it is not the index that
// EventName takes. A missing name fails the assertion, which leaves this helper only; the calling
// script goes on with the old selection.
void ChooseEvent(HWND hPage, const char* name)
{
    const int at = ComboFind(hPage, name);
    ASSERT_GE(at, 0) << name;
    mx::ui::test::SelectItem(::GetDlgItem(hPage, Page::IDC_EVENT), at);
}

class EventCodePage : public CUiTest
{
protected:
    // One grid serves a whole test, so what one Run stores is still there for the next.
    CQuadrilleCtrl grid;
    // Runs the grid's property frame on its event-code page.
    void Run(std::function<void(CPropertySheet&, HWND)> script)
    {
        // Set from inside the script. Without the check at the end, a frame that never opened
        // would skip the script's expectations and the test would still pass.
        bool ran = false;
        // The script has to be registered before ShowPropertyPage, since it runs during that call.
        mx::ui::test::SetDialogScript("CPropertySheet", [&](CWnd* d) {
            auto* sheet = static_cast<CPropertySheet*>(d);
            // Finds the page by its type, so the test doesn't depend on the page order. A property
            // sheet creates a page's window when the page is first activated, so the handle passed
            // on below is valid only after this.
            for (int i = 0; i < sheet->GetPageCount(); ++i)
                if (dynamic_cast<Page*>(sheet->GetPage(i)))
                    sheet->SetActivePage(i);
            ASSERT_NE(dynamic_cast<Page*>(sheet->GetActivePage()), nullptr);
            ran = true;
            // The script has to close the frame itself; the scripts here end by pressing OK or
            // Cancel.
            script(*sheet, sheet->GetActivePage()->m_hWnd);
        });
        grid.ShowPropertyPage();
        EXPECT_TRUE(ran);
    }
    static void Press(CPropertySheet& sheet, int id) { mx::ui::test::Click(::GetDlgItem(sheet.m_hWnd, id)); }
};

TEST_F(EventCodePage, ShowsEachEventsHeadAndStoredCode)
{
    // Each event gets code containing its own name, such as "x = MouseMove", so code shown for the
    // wrong event can't match.
    for (int i = 0; i < Page::kEventCount; ++i)
        grid.SetEventCode(Page::EventName(i), CString("x = ") + Page::EventName(i));
    grid.SetEnableScript(TRUE);
    // The heads the page shows for a few events; the others follow the same table.
    const struct
    {
        const char* name;
        const char* head;
    } heads[] = {
        {"BeforePrintPage", "Sub FireBeforePrintPage(lFromRow, lToRow, lPageNumX, lPageNumY, lFromCol, lToCol, nCopy)"},
        {"GridEdited", "Sub GridEdited(lRow, lCol, lpszData)"},
        {"LButtonDBClick", "Sub LButtonDBClick(nFlags, lRow, lCol) \r\n"},
        {"MouseMove", "Sub MouseMove(Button, Shift, x, y) \r\n"},
        {"Global", "Sub Global()"},
    };
    Run([&](CPropertySheet& sheet, HWND page) {
        // Opening shows the global code.
        EXPECT_EQ(ItemText(page, Page::IDC_EVENT), "Global");
        EXPECT_EQ(ItemText(page, Page::IDC_HEAD), "Sub Global()");
        EXPECT_EQ(ItemText(page, Page::IDC_CODE), "x = Global");
        EXPECT_TRUE(::IsDlgButtonChecked(page, Page::IDC_ENABLE));
        EXPECT_EQ(ItemText(page, Page::IDC_END), "End Sub");
        HWND list = ::GetDlgItem(page, Page::IDC_EVENT);
        ASSERT_EQ(::SendMessage(list, CB_GETCOUNT, 0, 0), Page::kEventCount);
        char first[64] = {}, second[64] = {};
        ::SendMessage(list, CB_GETLBTEXT, 0, LPARAM(first));
        ::SendMessage(list, CB_GETLBTEXT, 1, LPARAM(second));
        EXPECT_STREQ(first, "BeforePrintPage");  // the list is sorted
        EXPECT_STREQ(second, "ClickInCell");
        EXPECT_TRUE(mx::ui::test::RenderToPng(sheet.m_hWnd, OutPath("eventcode-page.png").c_str()));
        // This compares the page with HeadOf itself, so it proves the right head is chosen but not
        // that its text is right. The literal heads checked afterwards cover the text.
        for (int i = 0; i < Page::kEventCount; ++i) {
            const std::string name = Page::EventName(i);
            SCOPED_TRACE(name);
            ChooseEvent(page, name.c_str());
            EXPECT_EQ(ItemText(page, Page::IDC_CODE), "x = " + name);
            EXPECT_EQ(ItemText(page, Page::IDC_HEAD), std::string(Page::HeadOf(name.c_str())));
        }
        for (const auto& h : heads) {
            ChooseEvent(page, h.name);
            EXPECT_EQ(ItemText(page, Page::IDC_HEAD), h.head) << h.name;
        }
        EXPECT_TRUE(Page::HeadOf("NoSuchEvent").IsEmpty());
        // The lookup ignores case: "selectcell" finds the head of SelectCell.
        EXPECT_EQ(std::string(Page::HeadOf("selectcell")), "Sub SelectCell(lRow, lCol) \r\n");
        Press(sheet, IDCANCEL);
    });
}

TEST_F(EventCodePage, TypedCodeIsStoredUnderItsEventOnlyWhenApplied)
{
    grid.SetEventCode("Global", "Dim a");
    grid.SetEventCode("KeyDown", "b = 2");
    const struct
    {
        const char* what;
        std::function<void(CPropertySheet&, HWND)> act;
        const char* selectCell;  // what SelectCell holds afterwards
        const char* keyDown;
    } cases[] = {
        {"applied with OK",
         [](CPropertySheet& s, HWND p) {
             ChooseEvent(p, "SelectCell");
             mx::ui::test::TypeText(::GetDlgItem(p, Page::IDC_CODE), "MsgBox 1");
             Press(s, IDOK);
         },
         "MsgBox 1", "b = 2"},
        {"applied with Apply, the frame left open",
         [](CPropertySheet& s, HWND p) {
             ChooseEvent(p, "SelectCell");
             mx::ui::test::TypeText(::GetDlgItem(p, Page::IDC_CODE), "c = 3");
             EXPECT_TRUE(::IsWindowEnabled(::GetDlgItem(s.m_hWnd, ID_APPLY_NOW)));
             Press(s, ID_APPLY_NOW);
             // Cancel after Apply must not take back what Apply stored, so "c = 3" is expected to
             // remain.
             Press(s, IDCANCEL);
         },
         "c = 3", "b = 2"},
        {"another event chosen before OK",
         [](CPropertySheet& s, HWND p) {
             ChooseEvent(p, "SelectCell");
             mx::ui::test::TypeText(::GetDlgItem(p, Page::IDC_CODE), "lost");
             // Choosing KeyDown replaces the unsaved text with that event's stored code, and OK
             // must then store neither "lost" under SelectCell nor anything new under KeyDown.
             ChooseEvent(p, "KeyDown");
             EXPECT_EQ(ItemText(p, Page::IDC_CODE), "b = 2");
             ChooseEvent(p, "SelectCell");
             EXPECT_EQ(ItemText(p, Page::IDC_CODE), "");  // the typed text is gone
             Press(s, IDOK);
         },
         "", "b = 2"},
        {"cancelled",
         [](CPropertySheet& s, HWND p) {
             ChooseEvent(p, "SelectCell");
             mx::ui::test::TypeText(::GetDlgItem(p, Page::IDC_CODE), "never");
             Press(s, IDCANCEL);
         },
         "", "b = 2"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        // The cases share the grid. Without this reset, "c = 3" from the Apply case would still be
        // there when the next case expects an empty box.
        grid.SetEventCode("SelectCell", "");
        Run(c.act);
        EXPECT_EQ(grid.GetEventCode("SelectCell").str(), c.selectCell);
        EXPECT_EQ(grid.GetEventCode("KeyDown").str(), c.keyDown);
        EXPECT_EQ(grid.GetEventCode("Global").str(), "Dim a");
    }
}

TEST_F(EventCodePage, TheSwitchIsWrittenOnlyWhenTheUserChangedIt)
{
    grid.SetEnableScript(TRUE);
    Run([&](CPropertySheet& sheet, HWND page) {
        mx::ui::test::Click(::GetDlgItem(page, Page::IDC_ENABLE));
        EXPECT_TRUE(grid.GetEnableScript());  // not before Apply
        // The grid still holds TRUE here, so a refill that also reloaded the switch would tick the
        // box again and lose the user's click.
        ChooseEvent(page, "KeyUp");           // refills the code only
        EXPECT_FALSE(::IsDlgButtonChecked(page, Page::IDC_ENABLE));
        Press(sheet, IDOK);
    });
    EXPECT_FALSE(grid.GetEnableScript());
    Run([&](CPropertySheet& sheet, HWND page) {
        EXPECT_FALSE(::IsDlgButtonChecked(page, Page::IDC_ENABLE));
        // The grid now says TRUE while the box shows off. If OK wrote the box regardless, the
        // switch would fall back to FALSE.
        grid.SetEnableScript(TRUE);  // changed behind the page: the untouched box leaves it
        // The page opens on Global, so the text belongs to that event without a choice. It also
        // gives OK a real change to store while the switch stays untouched.
        mx::ui::test::TypeText(::GetDlgItem(page, Page::IDC_CODE), "d = 4");
        Press(sheet, IDOK);
    });
    EXPECT_TRUE(grid.GetEnableScript());
    EXPECT_EQ(grid.GetEventCode("Global").str(), "d = 4");
}

}  // namespace

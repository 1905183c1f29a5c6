// Guards owner-drawn fixed combo boxes: a selection field that ignores
// CB_SETITEMHEIGHT -1 or is not drawn by its owner, item heights and list
// widths that do not stick, edit selections counted in Qt units instead of
// bytes, and typing that never reports CBN_EDITCHANGE.
#include <algorithm>

#include "Controls.h"
#include "DC.h"
#include "UiTestSupport.h"

namespace {

// Records what a combo box tells its parent.
class CComboHost : public CWnd
{
public:
    // Copies of the structures, kept for their values: the hDC in them is meant for use only
    // during the message.
    std::vector<DRAWITEMSTRUCT> draws;
    std::vector<UINT> notes;

protected:
    // A draw request is answered here and goes no further, whereas WM_COMMAND is noted and still
    // reaches the base class.
    LRESULT WindowProc(UINT msg, WPARAM wp, LPARAM lp) override
    {
        if (msg == WM_DRAWITEM) {
            auto* dis = reinterpret_cast<LPDRAWITEMSTRUCT>(lp);
            draws.push_back(*dis);
            CDC::FromHandle(dis->hDC)->FillSolidRect(&dis->rcItem, RGB(0, 128, 255));
            return TRUE;
        }
        if (msg == WM_COMMAND)
            notes.push_back(HIWORD(wp));
        return CWnd::WindowProc(msg, wp, lp);
    }
};

class ComboOwnerDraw : public CUiTest
{
protected:
    void SetUp() override
    {
        CUiTest::SetUp();
        ASSERT_TRUE(host.CreateEx(0, nullptr, "", WS_POPUP | WS_VISIBLE, 0, 0, 300, 200, nullptr, nullptr));
    }
    void TearDown() override
    {
        host.DestroyWindow();
        CUiTest::TearDown();
    }
    // Type chooses between a box with an edit field and a pure list. The rectangle makes the box
    // 150 pixels wide, a figure the width checks depend on.
    void Make(DWORD type)
    {
        ASSERT_TRUE(combo.Create(WS_CHILD | WS_VISIBLE | WS_VSCROLL | CBS_OWNERDRAWFIXED | type, CRect(10, 10, 160, 30), &host, 20002));
        for (const char* s : {"北京", "上海", "广州"})
            combo.AddString(s);
    }
    CComboHost host;
    CComboBox combo;
};

TEST_F(ComboOwnerDraw, HeightsAndDroppedWidth)
{
    Make(CBS_DROPDOWNLIST);
    struct Case
    {
        // Index -1 means the selection field; 0 and up mean list items. Heights of 0 and 256 are
        // refused, as is index -2, and a refusal must leave the earlier heights alone.
        int index;
        int height;
        LRESULT result;
    } cases[] = {{-1, 34, 0}, {0, 20, 0}, {2, 0, CB_ERR}, {0, 256, CB_ERR}, {-2, 10, CB_ERR}};
    for (const Case& c : cases)
        EXPECT_EQ(combo.SendMessage(CB_SETITEMHEIGHT, static_cast<WPARAM>(c.index), c.height), c.result) << c.index << " " << c.height;
    EXPECT_EQ(combo.SendMessage(CB_GETITEMHEIGHT, static_cast<WPARAM>(-1)), 34);
    // The height was set through item 0, yet item 1 reports it too: in a fixed owner-drawn box all
    // items share one height.
    EXPECT_EQ(combo.SendMessage(CB_GETITEMHEIGHT, 1), 20);
    CRect rc;
    combo.GetWindowRect(&rc);
    // The field's 34 pixels plus 6 for the frame, although the box was created 20 high.
    EXPECT_EQ(rc.Height(), 40);  // the field and its frame

    EXPECT_EQ(combo.SendMessage(CB_SETDROPPEDWIDTH, 80), 150);  // never narrower than the box
    EXPECT_EQ(combo.SendMessage(CB_SETDROPPEDWIDTH, 260), 260);
    EXPECT_EQ(combo.SendMessage(CB_GETDROPPEDWIDTH), 260);
}

TEST_F(ComboOwnerDraw, TheSelectionFieldIsTheOwnersItem)
{
    Make(CBS_DROPDOWNLIST);
    combo.SetCurSel(1);
    // Rendering makes the combo box paint, and that is what sends WM_DRAWITEM to the host.
    ASSERT_TRUE(mx::ui::test::RenderToPng(host.m_hWnd, OutPath("combo-ownerdraw.png").c_str()));
    // Ends up at the last draw marked ODS_COMBOBOXEDIT, which sets the field apart from list
    // items. It points into host.draws, so it must not be used after the clear below.
    const DRAWITEMSTRUCT* field = nullptr;
    for (const DRAWITEMSTRUCT& d : host.draws)
        if (d.itemState & ODS_COMBOBOXEDIT)
            field = &d;
    ASSERT_NE(field, nullptr);
    EXPECT_EQ(field->itemID, 1u);
    EXPECT_EQ(field->CtlType, static_cast<UINT>(ODT_COMBOBOX));
    EXPECT_EQ(field->hwndItem, combo.m_hWnd);
    EXPECT_GT(field->rcItem.right - field->rcItem.left, 100);

    host.draws.clear();
    // With nothing selected the owner is still asked to draw the field, with item -1, so a handler
    // must not use itemID as an index unchecked.
    combo.SetCurSel(-1);
    mx::ui::test::RenderToPng(host.m_hWnd, OutPath("combo-ownerdraw-none.png").c_str());
    ASSERT_FALSE(host.draws.empty());
    EXPECT_EQ(host.draws.back().itemID, static_cast<UINT>(-1));
}

TEST_F(ComboOwnerDraw, TypingReportsEditChangeAndSelectionsCountBytes)
{
    Make(CBS_DROPDOWN);
    mx::ui::test::TypeText(combo.m_hWnd, "bj");
    EXPECT_EQ(WindowText(&combo), "bj");
    // One notification for each of the two characters typed.
    EXPECT_EQ(std::count(host.notes.begin(), host.notes.end(), static_cast<UINT>(CBN_EDITCHANGE)), 2);

    combo.SetWindowText("北京ab");
    // 北 takes bytes 0 and 1, 京 2 and 3, a is 4 and b is 5, so 2 to 5 covers 京a with the end
    // exclusive.
    EXPECT_TRUE(combo.SetEditSel(2, 5));
    DWORD start = 0, end = 0;
    // The message answers twice: through the two pointers and packed into the result, start in the
    // low word and end in the high word.
    const LRESULT r = combo.SendMessage(CB_GETEDITSEL, reinterpret_cast<WPARAM>(&start), reinterpret_cast<LPARAM>(&end));
    EXPECT_EQ(start, 2u);  // 京a: bytes 2 to 5, Qt's positions 1 to 3
    EXPECT_EQ(end, 5u);
    EXPECT_EQ(r, MAKELONG(2, 5));
    // A start of -1 removes the selection, so both ends meet; where they meet is left open.
    combo.SetEditSel(-1, 0);
    combo.SendMessage(CB_GETEDITSEL, reinterpret_cast<WPARAM>(&start), reinterpret_cast<LPARAM>(&end));
    EXPECT_EQ(start, end);
}

TEST_F(ComboOwnerDraw, ADropDownListHasNoEditSelection)
{
    Make(CBS_DROPDOWNLIST);
    EXPECT_EQ(combo.SendMessage(CB_GETEDITSEL), CB_ERR);
    EXPECT_EQ(combo.SendMessage(CB_SETEDITSEL, 0, MAKELONG(0, 1)), CB_ERR);
}

}  // namespace

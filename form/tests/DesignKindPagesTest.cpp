// Guards the special sheet's per-kind pages as the user drives them: the
// change flags each control sets, the edit page's enabling by data type,
// the combo list's add and delete (an entry over 63 bytes refused), the
// limits the pages refuse, the colour and file buttons, and the picture
// page's placement radios.
#include <gtest/gtest.h>

#include <filesystem>
#include <functional>

#include "CommonDialogs.h"
#include "FormDesignRes.h"
#include "MxMessageBox.h"
#include "MxProcess.h"
#include "SpecSheet.h"
#include "UiTest.h"
#include "UiTestSupport.h"

namespace fs = std::filesystem;
namespace t = mx::ui::test;

namespace {

// Looks on the page's window, since the controls are children of the page. OK and the tab control
// belong to the sheet and are looked up there.
HWND KindPageItem(CWnd* pPage, int nID) { return ::GetDlgItem(pPage->m_hWnd, nID); }
bool Enabled(CWnd* pPage, int nID) { return ::IsWindowEnabled(KindPageItem(pPage, nID)) != FALSE; }
bool Checked(CWnd* pPage, int nID) { return ::SendMessage(KindPageItem(pPage, nID), BM_GETCHECK, 0, 0) == BST_CHECKED; }

class DesignKindPages : public CUiTest
{
protected:
    // Gives each test an emptied TMPDIR, so files left by an earlier test or run, such as kept
    // custom colours, cannot change the result.
    void SetUp() override
    {
        CUiTest::SetUp();
        const std::string dir = TmpDir("kind-page-colors");
        fs::remove_all(dir);
        fs::create_directories(dir);
        SetEnvironmentVariable("TMPDIR", dir.c_str());
    }
    // The dialog answer, the scripts and TMPDIR outlast a test unless reset. Answers may also hold
    // references to a test's local variables, which are gone by now.
    void TearDown() override
    {
        t::SetCommonDialogAnswer(nullptr);
        t::ClearDialogScripts();
        SetEnvironmentVariable("TMPDIR", nullptr);
        CUiTest::TearDown();
    }
    // Runs a sheet with the one page; act drives it, then OK is pressed.
    static INT_PTR Run(CSpecSheet& sheet, CPropertyPage& page, const std::function<void(CWnd* sheet)>& act)
    {
        sheet.AddPage(&page);
        // Set before DoModal, which does not return until the sheet closes. The script may hold
        // act by reference because it runs inside that call.
        t::SetDialogScript("CSpecSheet", [&](CWnd* d) {
            act(d);
            // Pressed after act has finished, so act must leave the page in a state that OK
            // accepts; a page that refuses keeps the sheet open.
            t::Click(::GetDlgItem(d->m_hWnd, IDOK));
        });
        return sheet.DoModal();
    }
};

}  // namespace

TEST_F(DesignKindPages, EditPageFlagsAndEnabling)
{
    CSpecSheet sheet(IDS_SPEC_SHEET);
    // The page is a member of the sheet, so its fields can still be read after the sheet has
    // closed.
    CNormalEditPage& p = sheet.m_pageEdit;
    // Fields set before Run are what the page shows when it opens.
    p.m_nDataType = 0;
    ASSERT_EQ(Run(sheet, p,
                  [&](CWnd*) {
                      // Text: the five text boxes on, validation off.
                      EXPECT_TRUE(Enabled(&p, IDC_EDT_MULTILINE));
                      EXPECT_FALSE(Enabled(&p, IDC_EDT_NUMERIC));
                      // Enabling the controls on opening must not count as a change by the user.
                      EXPECT_EQ(p.m_dwChangeFlag, 0u);
                      t::Click(KindPageItem(&p, IDC_EDT_PASSWORD));
                      t::Click(KindPageItem(&p, IDC_EDT_THOUSANDS));
                      t::TypeText(KindPageItem(&p, IDC_EDT_MASK), "####");
                      // Each control adds its own bit, so three edits leave exactly these three.
                      EXPECT_EQ(p.m_dwChangeFlag, NEDIT_PASSWORD | NEDIT_THOUSANDS | NEDIT_MASK);
                      EXPECT_EQ(::SendMessage(KindPageItem(&p, IDC_EDT_TYPE), CB_GETCOUNT, 0, 0), 6);
                      // A number type: validation on, the text boxes off,
                      // and every setting counts as changed.
                      t::SelectItem(KindPageItem(&p, IDC_EDT_TYPE), 2);
                      EXPECT_FALSE(Enabled(&p, IDC_EDT_MULTILINE));
                      EXPECT_TRUE(Enabled(&p, IDC_EDT_NUMERIC));
                      EXPECT_TRUE(Enabled(&p, IDC_EDT_UPPER));
                      // The whole flag word is compared: choosing a type leaves NEDIT_NEWTYPE in
                      // place of the three bits gathered above.
                      EXPECT_EQ(p.m_dwChangeFlag, NEDIT_NEWTYPE);
                      // Unlike item 2, item 3 has no validation either, so both groups are now
                      // off.
                      t::SelectItem(KindPageItem(&p, IDC_EDT_TYPE), 3);
                      EXPECT_FALSE(Enabled(&p, IDC_EDT_NUMERIC));
                      EXPECT_FALSE(Enabled(&p, IDC_EDT_ENTER));
                  }),
              IDOK);
    // Closing with OK takes over the last type chosen. The mask, password and thousands settings
    // made under the first type survive both type changes.
    EXPECT_EQ(p.m_nDataType, 3);
    EXPECT_EQ(p.m_sMask, "####");
    EXPECT_TRUE(p.m_bPassword);
    EXPECT_TRUE(p.m_bThousands);
}

// Follows one list through deleting, adding and refusing. The entries start unsorted, so the
// indices used below are those of the sorted list box and not those of m_sItems.
TEST_F(DesignKindPages, ComboPageListEditing)
{
    // One answer is queued for the one message expected; the callback turns an unexpected box into
    // a failure.
    mx::CMessageBoxResponder boxes([](const CString& m) { ADD_FAILURE() << m.GetString(); });
    boxes.Push(IDOK);
    CSpecSheet sheet(IDS_SPEC_SHEET);
    CNormalComboPage& p = sheet.m_pageCombo;
    p.m_sItems = "e\nb\nd\na\nc";
    p.m_bShowButton = TRUE;
    ASSERT_EQ(Run(sheet, p,
                  [&](CWnd*) {
                      HWND list = KindPageItem(&p, IDC_CMB_LIST);
                      EXPECT_EQ(::SendMessage(list, LB_GETCOUNT, 0, 0), 5);
                      // Nothing is typed and nothing selected yet, so neither button has anything
                      // to work on.
                      EXPECT_FALSE(Enabled(&p, IDC_KIND_ADD));
                      EXPECT_FALSE(Enabled(&p, IDC_KIND_DELETE));
                      EXPECT_TRUE(Checked(&p, IDC_CMB_BUTTON));
                      // Three entries apart from each other (sorted: a b c d e).
                      for (int i : {0, 2, 4})
                          ::SendMessage(list, LB_SETSEL, TRUE, i);
                      ::SendMessage(p.m_hWnd, WM_COMMAND, MAKEWPARAM(IDC_CMB_LIST, LBN_SELCHANGE), reinterpret_cast<LPARAM>(list));
                      EXPECT_TRUE(Enabled(&p, IDC_KIND_DELETE));
                      t::Click(KindPageItem(&p, IDC_KIND_DELETE));
                      // Indices shift as entries go: once a at 0 is removed, c is at 1 and no
                      // longer at 2. The count alone would not show a wrong choice; the check of
                      // m_sItems for b and d at the end does.
                      EXPECT_EQ(::SendMessage(list, LB_GETCOUNT, 0, 0), 2);
                      EXPECT_EQ(p.m_dwChangeFlag, NCOMBO_ITEMS);
                      // Blanks alone do not count as a value.
                      t::TypeText(KindPageItem(&p, IDC_CMB_NEWVALUE), "   ");
                      EXPECT_FALSE(Enabled(&p, IDC_KIND_ADD));
                      t::TypeText(KindPageItem(&p, IDC_CMB_NEWVALUE), "新值");
                      EXPECT_TRUE(Enabled(&p, IDC_KIND_ADD));
                      t::Click(KindPageItem(&p, IDC_KIND_ADD));
                      // The box is emptied once its text is in the list, ready for the next entry.
                      EXPECT_EQ(ItemText(p.m_hWnd, IDC_CMB_NEWVALUE), "");
                      // 64 bytes: refused, nothing added.
                      t::TypeText(KindPageItem(&p, IDC_CMB_NEWVALUE), std::string(64, 'x').c_str());
                      // This click brings up the message that uses the queued answer; the list
                      // keeps b, d and the one new entry.
                      t::Click(KindPageItem(&p, IDC_KIND_ADD));
                      EXPECT_EQ(::SendMessage(list, LB_GETCOUNT, 0, 0), 3);
                  }),
              IDOK);
    // Rebuilt from the list in its order when the page went.
    EXPECT_EQ(p.m_sItems, "b\nd\n新值");
    // Exactly one box: neither the deletion nor the valid entry asked anything.
    ASSERT_EQ(boxes.Boxes().size(), 1u);
    EXPECT_STREQ(boxes.Boxes()[0].text, "输入的内容不能超过 63 个字节。");
}

// Shows the two ways a page holds a limit: the check page cuts text short as it is typed, while
// the money page takes a bad number and refuses it at OK.
TEST_F(DesignKindPages, LimitsOfTheCheckAndMoneyPages)
{
    // The check page's texts are held to their limits as typed.
    {
        CSpecSheet sheet(IDS_SPEC_SHEET);
        CNormalCheckPage& c = sheet.m_pageCheck;
        c.m_nMarkStyle = 0;
        ASSERT_EQ(Run(sheet, c,
                      [&](CWnd*) {
                          t::TypeText(KindPageItem(&c, IDC_KIND_CAPTION), std::string(40, 'c').c_str());
                          t::TypeText(KindPageItem(&c, IDC_CHK_GROUP), std::string(20, 'g').c_str());
                      }),
                  IDOK);
        // 40 typed characters are cut to 32, and the group's 20 to 16. No message is expected, so
        // this part sets up no responder.
        EXPECT_EQ(c.m_sCaption.GetLength(), 32);
        EXPECT_EQ(c.m_sGroupName.GetLength(), 16);
    }
    // A column count outside 1 to 18 keeps the money page open.
    for (const char* bad : {"0", "19"}) {
        SCOPED_TRACE(bad);
        mx::CMessageBoxResponder boxes([](const CString& m) { ADD_FAILURE() << m.GetString(); });
        boxes.Push(IDOK);
        // A new sheet for each value, so the change flag starts clean both times.
        CSpecSheet sheet(IDS_SPEC_SHEET);
        CNormalMoneyPage& m = sheet.m_pageMoney;
        m.m_nColumns = 12;
        // Noted inside the script, because the sheet's window no longer exists once Run returns.
        bool stayed = false;
        ASSERT_EQ(Run(sheet, m,
                      [&](CWnd* d) {
                          t::TypeText(KindPageItem(&m, IDC_MNY_COLUMNS), bad);
                          // This first OK is the one refused. The OK that Run presses afterwards
                          // closes the sheet with the corrected count.
                          t::Click(::GetDlgItem(d->m_hWnd, IDOK));
                          stayed = ::IsWindow(d->m_hWnd) && ::IsWindowVisible(d->m_hWnd);
                          // 18 is the highest count allowed, so accepting it also checks that the
                          // limit is inclusive.
                          t::TypeText(KindPageItem(&m, IDC_MNY_COLUMNS), "18");
                      }),
                  IDOK);
        EXPECT_TRUE(stayed);
        EXPECT_EQ(boxes.Boxes().size(), 1u);
        EXPECT_EQ(m.m_nColumns, 18);
        // The refused value and its correction leave just the one flag.
        EXPECT_EQ(m.m_dwChangeFlag, NMONEY_COLUMNS);
    }
}

TEST_F(DesignKindPages, CheckAndMoneyFlags)
{
    CSpecSheet sheet(IDS_SPEC_SHEET);
    CNormalCheckPage& c = sheet.m_pageCheck;
    c.m_nMarkStyle = 0;
    CNormalMoneyPage& m = sheet.m_pageMoney;
    m.m_nColumns = 12;
    // Added ahead of Run, which adds the money page second: the check page is tab 0 and the money
    // page tab 1.
    sheet.AddPage(&c);
    // Stands in for the user in the colour dialog: it fills in the result and returns IDOK, so the
    // button click below gets its colour at once.
    t::SetCommonDialogAnswer([](CCommonDialog* d) {
        dynamic_cast<CColorDialog*>(d)->m_cc.rgbResult = RGB(10, 20, 30);
        return static_cast<INT_PTR>(IDOK);
    });
    ASSERT_EQ(Run(sheet, m,
                  [&](CWnd* d) {
                      t::Click(KindPageItem(&c, IDC_CHK_DOT));
                      t::TypeText(KindPageItem(&c, IDC_CHK_GROUP), "甲组");
                      // Each page keeps its own flags; these do not appear in the money page's
                      // word further down.
                      EXPECT_EQ(c.m_dwChangeFlag, NCHECK_STYLE | NCHECK_GROUP);
                      // The sheet opens on the check page, so the money page has to be brought up
                      // before its controls are used.
                      t::SelectItem(::GetDlgItem(d->m_hWnd, AFX_IDC_TAB_CONTROL), 1);
                      t::Click(KindPageItem(&m, IDC_MNY_DECIMAL));
                      t::TypeText(KindPageItem(&m, IDC_MNY_FIXED), "固定");
                      EXPECT_EQ(m.m_dwChangeFlag, NMONEY_DECIMALCOLOR | NMONEY_FIXEDTEXT);
                  }),
              IDOK);
    // Mark styles count from 0 here, which makes the dot 2.
    EXPECT_EQ(c.m_nMarkStyle, 2);
    EXPECT_EQ(c.m_sGroupName, "甲组");
    EXPECT_EQ(m.m_crDecimal, RGB(10, 20, 30));
    EXPECT_EQ(m.m_sFixedText, "固定");
}

TEST_F(DesignKindPages, PicturePagePlacementAndFile)
{
    CSpecSheet sheet(IDS_SPEC_SHEET);
    CNormalPicPage& p = sheet.m_pagePic;
    p.m_nAlign = 2 | 16;  // right bottom
    std::string defExt;
    t::SetCommonDialogAnswer([&](CCommonDialog* d) {
        auto* f = dynamic_cast<CFileDialog*>(d);
        // The extension is stored and compared after the sheet has closed; it stays empty if the
        // dialog offers none.
        defExt = f && f->m_ofn.lpstrDefExt ? f->m_ofn.lpstrDefExt : "";
        f->m_chosen = {CString("/tmp/图.bmp")};
        return static_cast<INT_PTR>(IDOK);
    });
    ASSERT_EQ(Run(sheet, p,
                  [&](CWnd*) {
                      EXPECT_TRUE(Checked(&p, IDC_PIC_RIGHT));
                      EXPECT_TRUE(Checked(&p, IDC_PIC_BOTTOM));
                      EXPECT_FALSE(Checked(&p, IDC_PIC_TILE));
                      t::Click(KindPageItem(&p, IDC_PIC_LEFT));
                      // Only the bit for across changes: 2 | 16 is 18 and becomes 17, with the
                      // bottom bit kept.
                      EXPECT_EQ(p.m_nAlign, 1 | 16);
                      t::Click(KindPageItem(&p, IDC_PIC_TILE));
                      // Tiling replaces both anchors instead of joining them, and the radios are
                      // disabled while it is on.
                      EXPECT_EQ(p.m_nAlign, 64);
                      EXPECT_FALSE(Enabled(&p, IDC_PIC_LEFT));
                      // Unticked: centred both ways, not the old anchor.
                      t::Click(KindPageItem(&p, IDC_PIC_TILE));
                      // 36 is 4 | 32, the middle across and the middle down.
                      EXPECT_EQ(p.m_nAlign, 36);
                      EXPECT_TRUE(Checked(&p, IDC_PIC_HMID));
                      EXPECT_TRUE(Checked(&p, IDC_PIC_VMID));
                      EXPECT_FALSE(Checked(&p, IDC_PIC_LEFT));
                      t::Click(KindPageItem(&p, IDC_PIC_FILL));
                      // Fill and tile exclude each other, so the value is 128 alone.
                      EXPECT_EQ(p.m_nAlign, 128);
                      EXPECT_FALSE(Checked(&p, IDC_PIC_TILE));
                      t::Click(KindPageItem(&p, IDC_PIC_BROWSE));
                  }),
              IDOK);
    EXPECT_EQ(defExt, "bmp");
    EXPECT_EQ(p.m_sFileName, "/tmp/图.bmp");
    // The placement went from 18 to 128 without setting a flag. Only the file name has one here,
    // so m_nAlign itself must be read to see the new placement.
    EXPECT_EQ(p.m_dwChangeFlag, NPIC_FILENAME);
    EXPECT_EQ(p.m_nAlign, 128);
}

// Pins down that browsing refreshes the page from its fields, so typed text that has not yet been
// taken over is lost.
TEST_F(DesignKindPages, ButtonBitmapBrowseShowsTheLastExchange)
{
    CSpecSheet sheet(IDS_SPEC_SHEET);
    CNormalButtonPage& p = sheet.m_pageButton;
    p.m_sCaption = "旧";
    t::SetCommonDialogAnswer([](CCommonDialog* d) {
        dynamic_cast<CFileDialog*>(d)->m_chosen = {CString("/tmp/按下.bmp")};
        return static_cast<INT_PTR>(IDOK);
    });
    ASSERT_EQ(Run(sheet, p,
                  [&](CWnd*) {
                      t::TypeText(KindPageItem(&p, IDC_KIND_CAPTION), "新");
                      EXPECT_EQ(p.m_dwChangeFlag, NBUTTON_CAPTION);
                      t::Click(KindPageItem(&p, IDC_BTN_PRESSED_BROWSE));
                      EXPECT_EQ(ItemText(p.m_hWnd, IDC_BTN_PRESSED), "/tmp/按下.bmp");
                      // m_sCaption still holds the old text, and showing the chosen path writes
                      // every field back to its control, this one included. The path itself goes
                      // into its field first and so is shown.
                      EXPECT_EQ(ItemText(p.m_hWnd, IDC_KIND_CAPTION), "旧");
                  }),
              IDOK);
    EXPECT_EQ(p.m_sPressedBitmap, "/tmp/按下.bmp");
}

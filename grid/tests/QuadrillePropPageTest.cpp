// Guards the general page driven in the grid's property frame: properties
// shown wrong or written back untouched, a column list that does not follow
// the grid, a column's decimals lost when it is chosen, the currency and date
// boxes open for the wrong type, a width out of range reaching the column,
// and column settings or the import waiting for Apply.
#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

#include "CommonDialogs.h"
#include "MxFile.h"
#include "MxMessageBox.h"
#include "QuadrillePropPage.h"
#include "QuadrilleCtrl.h"
#include "UiResource.h"
#include "UiTestSupport.h"

namespace {

using Page = CQuadrillePropPage;

// Returns -1 when no item is selected, which also holds when an editable box shows text that is
// not in its list.
int Selection(HWND hPage, int id) { return int(::SendMessage(::GetDlgItem(hPage, id), CB_GETCURSEL, 0, 0)); }

// Reads the item texts in list order. A failed count is -1, so the loop does not run and the
// result is empty.
std::vector<std::string> Items(HWND hPage, int id)
{
    HWND h = ::GetDlgItem(hPage, id);
    std::vector<std::string> out;
    const int n = int(::SendMessage(h, CB_GETCOUNT, 0, 0));
    for (int i = 0; i < n; ++i) {
        // CB_GETLBTEXT is not told the buffer size, so an item must stay below 128 bytes with its
        // terminator.
        char buf[128] = {};
        ::SendMessage(h, CB_GETLBTEXT, WPARAM(i), LPARAM(buf));
        out.push_back(buf);
    }
    return out;
}

bool Enabled(HWND hPage, int id) { return ::IsWindowEnabled(::GetDlgItem(hPage, id)) != FALSE; }

// Opens the column list as the user does, which fills it, and picks a column.
void DropColumns(HWND hPage)
{
    // Dropping the list sends the notification on which the page refills it; closing it again
    // leaves the items in place.
    HWND list = ::GetDlgItem(hPage, Page::IDC_COLUMN);
    ::SendMessage(list, CB_SHOWDROPDOWN, TRUE, 0);
    ::SendMessage(list, CB_SHOWDROPDOWN, FALSE, 0);
}

// Items stand in column order from 0, so the column number serves as item index. The list must be
// dropped first, or the item may not exist yet.
void ChooseColumn(HWND hPage, int nCol)
{
    DropColumns(hPage);
    mx::ui::test::SelectItem(::GetDlgItem(hPage, Page::IDC_COLUMN), nCol);
}

// A small BMP file the grid takes as its background.
std::string WriteBmp(const std::string& name)
{
    // A 54-byte header (14 for the file, 40 for the picture) and one row of pixels: two pixels of
    // 3 bytes are 6, padded to 8 because BMP rows end on a multiple of four. The zero fill
    // supplies the fields not set below.
    std::string b(54 + 8, '\0');
    // BMP numbers are little-endian: the file size 62 is written as 3E 00 00 00.
    auto put32 = [&](size_t at, DWORD v) {
        for (int i = 0; i < 4; ++i)
            b[at + size_t(i)] = char(v >> (8 * i));
    };
    b[0] = 'B';
    b[1] = 'M';
    put32(2, DWORD(b.size()));
    // The pixels start right after the header. Next come the size of the info header, the width 2
    // and the height 1, then one plane and 24 bits a pixel.
    put32(10, 54);
    put32(14, 40);
    put32(18, 2);
    put32(22, 1);
    b[26] = 1;
    b[28] = 24;
    const std::string path = TmpPath(name);
    // EXPECT rather than ASSERT, because ASSERT can't be used in a function that returns a value.
    EXPECT_TRUE(mx::WriteFile(path.c_str(), b));
    return path;
}

void AnswerFileDialog(const std::string& path)
{
    // The path is captured by value, since the answer is called after this function has returned.
    mx::ui::test::SetCommonDialogAnswer([path](CCommonDialog* d) {
        auto* f = dynamic_cast<CFileDialog*>(d);
        EXPECT_NE(f, nullptr);
        // EXPECT_NE records the failure but goes on, so a dialog of another kind still has to be
        // turned away before the pointer is used.
        if (!f)
            return INT_PTR(IDCANCEL);
        f->m_chosen = {CString(path.c_str())};
        return INT_PTR(IDOK);
    });
}

// Each test sets up a grid of five columns and seven rows, then passes Run a script for the open
// frame. Changes to the general settings normally wait for OK, while column settings and the
// import act at once; the scripts check the grid both inside the frame and after it closes to tell
// the two apart.
class GeneralPage : public CUiTest
{
protected:
    CQuadrilleCtrl grid;
    void SetUp() override
    {
        CUiTest::SetUp();
        grid.SetColCount(5);
        grid.SetRowCount(7);
    }
    void TearDown() override
    {
        mx::ui::test::SetCommonDialogAnswer(nullptr);
        CUiTest::TearDown();
    }
    // Runs the grid's property frame, which opens on this page.
    void Run(std::function<void(CPropertySheet&, HWND)> script)
    {
        // Shows that the script was entered, since a frame that never opened would otherwise leave
        // its checks unrun.
        bool ran = false;
        mx::ui::test::SetDialogScript("CPropertySheet", [&](CWnd* d) {
            auto* sheet = static_cast<CPropertySheet*>(d);
            ASSERT_NE(dynamic_cast<Page*>(sheet->GetActivePage()), nullptr);
            ran = true;
            script(*sheet, sheet->GetActivePage()->m_hWnd);
        });
        grid.ShowPropertyPage();
        EXPECT_TRUE(ran);
    }
    // OK and Cancel belong to the sheet, whereas the other controls are looked up on the page
    // window.
    static void Press(CPropertySheet& sheet, int id) { mx::ui::test::Click(::GetDlgItem(sheet.m_hWnd, id)); }
};

TEST_F(GeneralPage, ShowsTheGridAndAppliesOnlyWhatTheUserChanged)
{
    grid.SetFixedRowCount(1);
    grid.SetGridLineType(2);
    grid.SetReadOnly(TRUE);
    grid.SetRowDistance(4);
    grid.SetTile(FALSE);
    const std::string bmp = WriteBmp("back.bmp");
    // Installed before the frame opens, so that Browse finds its answer waiting.
    AnswerFileDialog(bmp);
    Run([&](CPropertySheet& sheet, HWND page) {
        EXPECT_EQ(ItemText(page, Page::IDC_ROWCOUNT), "7");
        EXPECT_EQ(ItemText(page, Page::IDC_COLCOUNT), "5");
        EXPECT_EQ(ItemText(page, Page::IDC_FIXEDROWCOUNT), "1");
        EXPECT_EQ(ItemText(page, Page::IDC_ROWDISTANCE), "4");
        EXPECT_EQ(Selection(page, Page::IDC_GRIDLINETYPE), 2);
        EXPECT_EQ(Items(page, Page::IDC_GRIDLINETYPE).back(), "PS_INSIDEFRAME");
        EXPECT_TRUE(::IsDlgButtonChecked(page, Page::IDC_READONLY));
        EXPECT_FALSE(::IsDlgButtonChecked(page, Page::IDC_TILE));
        EXPECT_FALSE(::IsWindowVisible(::GetDlgItem(page, Page::IDC_IMPORT)));
        // One item for each field type, in the order of the type values: other tests select an
        // item by its DATATYPE number.
        EXPECT_EQ(Items(page, Page::IDC_FIELDTYPE).size(), 12u);
        EXPECT_EQ(Items(page, Page::IDC_DATEFORMAT).front(), "YY年M月D日 H时T分S秒");
        mx::ui::test::TypeText(::GetDlgItem(page, Page::IDC_ROWCOUNT), "9");
        mx::ui::test::TypeText(::GetDlgItem(page, Page::IDC_ROWDISTANCE), "3");
        mx::ui::test::Click(::GetDlgItem(page, Page::IDC_TILE));
        mx::ui::test::SelectItem(::GetDlgItem(page, Page::IDC_GRIDLINETYPE), 4);
        mx::ui::test::Click(::GetDlgItem(page, Page::IDC_BROWSE));
        EXPECT_EQ(ItemText(page, Page::IDC_BKGRNDMAP), bmp);
        EXPECT_EQ(grid.GetRowCount(), 7);  // nothing before Apply
        grid.SetReadOnly(FALSE);           // changed behind the page: the untouched box leaves it
        Press(sheet, IDOK);
    });
    EXPECT_EQ(grid.GetRowCount(), 9);
    EXPECT_EQ(grid.GetRowDistance(), 3);
    EXPECT_TRUE(grid.GetTile());
    EXPECT_EQ(grid.GetGridLineType(), 4);
    EXPECT_EQ(grid.GetBkgrndMap().str(), bmp);
    // The page had loaded TRUE, so writing its untouched boxes back would have turned this on
    // again.
    EXPECT_FALSE(grid.GetReadOnly());
    EXPECT_EQ(grid.GetFixedRowCount(), 1);
}

// A program's own template of the page's id (AccountSetManager's management
// window is 200 too) neither replaces the page nor is replaced by it.
TEST_F(GeneralPage, AProgramsTemplateOfTheSameIdStaysApart)
{
    DLGTEMPLATEDATA mine;
    mine.nID = Page::IDD;
    mine.cx = 344;
    mine.cy = 236;
    mine.lpszCaption = "程序的窗口";
    // Registered before the frame opens, so two templates with the same id exist when the page is
    // created.
    mx::ui::AddDialogTemplate(nullptr, mine);
    Run([&](CPropertySheet& sheet, HWND page) {
        // The program's template has no controls, so finding this box tells which template was
        // used.
        EXPECT_NE(::GetDlgItem(page, Page::IDC_ROWCOUNT), nullptr) << "the page is made from its own template";
        Press(sheet, IDCANCEL);
    });
    // A lookup by id must still give the program's template after the page has been shown.
    const DLGTEMPLATEDATA* found = mx::ui::FindDialogTemplate(Page::IDD);
    ASSERT_NE(found, nullptr);
    EXPECT_STREQ(found->lpszCaption, "程序的窗口");
}

TEST_F(GeneralPage, ColumnListIsMadeFromTheGridEachTimeItDrops)
{
    Run([&](CPropertySheet& sheet, HWND page) {
        DropColumns(page);
        EXPECT_EQ(Items(page, Page::IDC_COLUMN), (std::vector<std::string>{"第0列", "第1列", "第2列", "第3列", "第4列"}));
        // Shrinking the grid behind the open page shows that the list is rebuilt: five items
        // become two, with nothing left over or appended.
        grid.SetColCount(2);
        DropColumns(page);
        EXPECT_EQ(Items(page, Page::IDC_COLUMN), (std::vector<std::string>{"第0列", "第1列"}));
        Press(sheet, IDCANCEL);
    });
}

TEST_F(GeneralPage, ChoosingAColumnShowsItsSettingsAndKeepsItsDecimals)
{
    // YY/M/D is item 4 of the format box. YYYY-MM-DD is not in its list, so nothing is selected
    // (-1) and yet the box shows the text.
    const struct
    {
        SHORT type;
        SHORT decimals;  // -1: left as the type gives
        const char* mark;
        const char* format;
        LONG width;
        bool markOpen, formatOpen;
        int formatItem;           // the item selected in the format box, -1 none
        const char* formatShown;  // the format box's text
    } cases[] = {
        {DATATYPE_STR, -1, nullptr, nullptr, 61, false, false, -1, nullptr},
        {DATATYPE_FLOAT, 3, nullptr, nullptr, 62, false, false, -1, nullptr},
        {DATATYPE_CURRENCY, 4, "￥", nullptr, 63, true, false, -1, nullptr},
        {DATATYPE_DATE, -1, nullptr, "YY/M/D", 64, false, true, 4, "YY/M/D"},
        {DATATYPE_DATE, -1, nullptr, "YYYY-MM-DD", 65, false, true, -1, "YYYY-MM-DD"},
    };
    for (LONG c = 0; c < LONG(std::size(cases)); ++c) {
        const auto& k = cases[c];
        // The type goes first because it brings its own number of places, which the precision set
        // next must override.
        grid.SetFieldType(c, k.type);
        if (k.decimals >= 0)
            grid.SetFieldFloatPrecision(c, k.decimals);
        if (k.mark)
            grid.SetFieldCMStr(c, k.mark);
        if (k.format)
            grid.SetFieldDTFStr(c, k.format);
        grid.SetColumnWidth(c, k.width);
    }
    // Taken before the frame opens, so a bit lost merely by choosing a column shows up against it.
    std::vector<DWORD> flags;
    for (const GridField& f : grid.m_fields)
        flags.push_back(f.dwFlags);
    Run([&](CPropertySheet& sheet, HWND page) {
        for (LONG c = 0; c < LONG(std::size(cases)); ++c) {
            const auto& k = cases[c];
            SCOPED_TRACE(c);
            ChooseColumn(page, int(c));
            // The type number is also the item index in the type box.
            EXPECT_EQ(Selection(page, Page::IDC_FIELDTYPE), k.type);
            EXPECT_EQ(ItemText(page, Page::IDC_COLWIDTH), std::to_string(k.width));
            EXPECT_EQ(Enabled(page, Page::IDC_CURRENCYMARK), k.markOpen);
            EXPECT_EQ(Enabled(page, Page::IDC_DATEFORMAT), k.formatOpen);
            if (k.mark) {
                EXPECT_EQ(ItemText(page, Page::IDC_CURRENCYMARK), k.mark);
            }
            if (k.formatOpen) {
                EXPECT_EQ(Selection(page, Page::IDC_DATEFORMAT), k.formatItem);
                EXPECT_EQ(ItemText(page, Page::IDC_DATEFORMAT), k.formatShown);
            }
            // Choosing sets the column's own type again: places, date bits,
            // width, mark and format stay as they were.
            EXPECT_EQ(grid.m_fields[size_t(c)].dwFlags, flags[size_t(c)]);
            EXPECT_EQ(grid.GetFieldType(c), k.type);
            EXPECT_EQ(grid.GetColumnWidth(c), k.width);
            if (k.format) {
                EXPECT_EQ(grid.GetFieldDTFStr(c).str(), k.format);
            }
            if (k.mark) {
                EXPECT_EQ(grid.GetFieldCMStr(c).str(), k.mark);
            }
        }
        ChooseColumn(page, 2);
        EXPECT_TRUE(mx::ui::test::RenderToPng(sheet.m_hWnd, OutPath("general-page.png").c_str()));
        Press(sheet, IDCANCEL);
    });
    EXPECT_EQ(grid.m_fields[1].dwFlags & GF_DECIMALS, 3u);
    // Currency brings 2 places by default, so 4 here proves that choosing the column did not reset
    // them.
    EXPECT_EQ(grid.m_fields[2].dwFlags & GF_DECIMALS, 4u);
}

TEST_F(GeneralPage, ColumnSettingsActAtOnce)
{
    grid.SetFieldType(0, DATATYPE_DATE);
    // A mark stored while the column is a date must survive the type changes; it appears in the
    // box once currency is chosen.
    grid.SetFieldCMStr(0, "$");
    Run([&](CPropertySheet& sheet, HWND page) {
        ChooseColumn(page, 0);
        EXPECT_TRUE(Enabled(page, Page::IDC_DATEFORMAT));
        EXPECT_FALSE(Enabled(page, Page::IDC_CURRENCYMARK));
        // Type 8: currency with its default places, the mark open.
        mx::ui::test::SelectItem(::GetDlgItem(page, Page::IDC_FIELDTYPE), DATATYPE_CURRENCY);
        EXPECT_EQ(grid.GetFieldType(0), DATATYPE_CURRENCY);
        // The column gets two places from the currency type, since none were set for it.
        EXPECT_EQ(grid.m_fields[0].dwFlags & GF_DECIMALS, 2u);
        EXPECT_TRUE(Enabled(page, Page::IDC_CURRENCYMARK));
        EXPECT_FALSE(Enabled(page, Page::IDC_DATEFORMAT));
        EXPECT_EQ(ItemText(page, Page::IDC_CURRENCYMARK), "$");
        mx::ui::test::TypeText(::GetDlgItem(page, Page::IDC_CURRENCYMARK), "US");
        // The typed mark is in the grid while the frame is still open, without Apply.
        EXPECT_EQ(grid.GetFieldCMStr(0).str(), "US");
        // Back to a date: the format box opens again and takes a choice and
        // a typed format.
        mx::ui::test::SelectItem(::GetDlgItem(page, Page::IDC_FIELDTYPE), DATATYPE_DATE);
        EXPECT_EQ(grid.GetFieldType(0), DATATYPE_DATE);
        EXPECT_TRUE(Enabled(page, Page::IDC_DATEFORMAT));
        mx::ui::test::SelectItem(::GetDlgItem(page, Page::IDC_DATEFORMAT), 1);
        EXPECT_EQ(grid.GetFieldDTFStr(0).str(), "YY年M月D日");
        // The format box also takes text that is not in its list.
        mx::ui::test::TypeText(::GetDlgItem(page, Page::IDC_DATEFORMAT), "YYYY");
        EXPECT_EQ(grid.GetFieldDTFStr(0).str(), "YYYY");
        Press(sheet, IDCANCEL);
    });
    EXPECT_EQ(grid.GetFieldType(0), DATATYPE_DATE);  // Cancel takes nothing back
    EXPECT_EQ(grid.GetFieldCMStr(0).str(), "US");
}

// Choosing a column refills only the column's boxes: what the user changed
// elsewhere on the page and has not applied stays.
TEST_F(GeneralPage, ChoosingAColumnKeepsTheUsersOtherChanges)
{
    grid.SetTile(FALSE);
    Run([&](CPropertySheet& sheet, HWND page) {
        mx::ui::test::TypeText(::GetDlgItem(page, Page::IDC_ROWCOUNT), "11");
        mx::ui::test::Click(::GetDlgItem(page, Page::IDC_TILE));
        ChooseColumn(page, 1);
        // A refill of the whole page would have put the grid's 7 back here.
        EXPECT_EQ(ItemText(page, Page::IDC_ROWCOUNT), "11");
        EXPECT_TRUE(::IsDlgButtonChecked(page, Page::IDC_TILE));
        Press(sheet, IDOK);
    });
    // The pending changes were kept and are applied by OK.
    EXPECT_EQ(grid.GetRowCount(), 11);
    EXPECT_TRUE(grid.GetTile());
}

TEST_F(GeneralPage, WidthOutOfRangeIsRefusedAndTheColumnKeepsItsWidth)
{
    grid.SetColumnWidth(1, 80);
    // A message box with no answer queued ends up in this callback and fails the test. With one
    // answer pushed, a second box would be reported.
    mx::CMessageBoxResponder boxes([](const CString& p) { ADD_FAILURE() << p.str(); });
    boxes.Push(IDOK);
    Run([&](CPropertySheet& sheet, HWND page) {
        ChooseColumn(page, 1);
        EXPECT_EQ(ItemText(page, Page::IDC_COLWIDTH), "80");
        // A typed width reaches the column at once, with the other changes of the page.
        mx::ui::test::TypeText(::GetDlgItem(page, Page::IDC_ROWCOUNT), "12");
        mx::ui::test::TypeText(::GetDlgItem(page, Page::IDC_COLWIDTH), "150");
        EXPECT_EQ(grid.GetColumnWidth(1), 150);
        // The row count arrives without Apply too: a change of width writes the page's pending
        // values along with it.
        EXPECT_EQ(grid.GetRowCount(), 12);
        // 1001 pasted whole: the range message, the column unchanged.
        ::SetWindowText(::GetDlgItem(page, Page::IDC_COLWIDTH), "1001");
        // The text is set in one step because typing it key by key would pass through 1, 10 and
        // 100, which are valid widths.
        EXPECT_EQ(grid.GetColumnWidth(1), 150);
        ::SetWindowText(::GetDlgItem(page, Page::IDC_COLWIDTH), "1000");
        // The upper limit is included: 1000 is accepted where 1001 was refused.
        EXPECT_EQ(grid.GetColumnWidth(1), 1000);
        Press(sheet, IDCANCEL);
    });
    // The single box belongs to 1001; the widths 150 and 1000 raised none.
    ASSERT_EQ(boxes.Boxes().size(), 1u);
    EXPECT_NE(boxes.Boxes()[0].text.Find("1000"), -1) << boxes.Boxes()[0].text.str();
}

TEST_F(GeneralPage, ImportReplacesTheGridAtOnce)
{
    CQuadrilleCtrl source;
    source.m_bDbSavePwd = FALSE;
    source.SetColCount(3);
    source.SetRowCount(4);
    source.SetCellText(1, 1, "导入");
    const std::string path = TmpPath("import.grd");
    // Without the file the import would have nothing to read, so a failed write ends the test
    // here.
    ASSERT_TRUE(source.WriteResToFile(path.c_str()));
    grid.m_bDbSavePwd = FALSE;
    AnswerFileDialog(path);
    Run([&](CPropertySheet& sheet, HWND page) {
        ::SendMessage(page, WM_COMMAND, MAKEWPARAM(Page::IDC_IMPORT, BN_CLICKED),
                      LPARAM(::GetDlgItem(page, Page::IDC_IMPORT)));  // the hidden button
        // Checked while the frame is open: the import does not wait for Apply. Its command was
        // sent directly because the button is hidden and cannot be clicked.
        EXPECT_EQ(grid.GetColCount(), 3);
        EXPECT_EQ(grid.GetCellText(1, 1).str(), "导入");
        Press(sheet, IDCANCEL);
    });
    // Cancel does not undo the import; the grid had 7 rows before it.
    EXPECT_EQ(grid.GetRowCount(), 4);
}

}  // namespace

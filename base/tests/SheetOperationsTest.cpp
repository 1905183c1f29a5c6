// Guards the operations the base module's windows need of the spreadsheet control, each through CVCF1 and the
// control's dispatch table, against a member that reaches the wrong DISPID or does not take effect, and the edit
// events against arriving out of the order the windows rely on (start, end, then the change of selection).
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <functional>
#include <string>
#include <vector>

#include "MxCodePage.h"
#include "SheetHostSupport.h"

namespace {

namespace t = mx::ui::test;
using namespace sheettest;

// Drives a spreadsheet control, hosted in a test dialog, through its wrapper CVCF1, and reads many
// results back from the control's own book as well, so a setter and a getter that share the same
// mistake cannot hide it. The first test runs a table of operations in order on one sheet, so
// later entries meet what earlier ones left behind. The second writes a small sheet to disk and
// reads the bytes back. The third sends mouse and keyboard input and compares the log of events
// the dialog has collected. Application, control windows and templates are set up once, before any
// of these dialogs opens.
struct SheetOperationsTest : ::testing::Test
{
    static void SetUpTestSuite()
    {
        mx::ui::InitApplication();
        SheetRegisterControlWindows();
        AddTemplates();
    }
};

// One row of the table. The action gets just the wrapper, as a window would; the check also gets
// the control, to look behind the wrapper. Some checks go on to undo their setting so that the
// entries after them start from a usable sheet.
struct Operation
{
    // Goes into the trace, so a failed expectation names its operation and not just a line in a
    // shared loop.
    const char* what;
    std::function<void(CVCF1&)> act;
    std::function<void(CVCF1&, CSheetControl&)> check;
};

// All entries share one dialog and one sheet. Moving, removing or inserting an entry can therefore
// change what a later one finds; the row removal, for example, needs the texts left by the entry
// before it.
TEST_F(SheetOperationsTest, EachOperationThroughDispatchTakesEffect)
{
    const Operation ops[] = {
        {"row and column count", [](CVCF1& v) { v.SetMaxRow(12), v.SetMaxCol(6); },
         [](CVCF1& v, CSheetControl& c) {
             // Rows are read through the wrapper and columns from the book, and the two counts
             // differ, so swapped members would show.
             EXPECT_EQ(v.GetMaxRow(), 12);
             EXPECT_EQ(c.Book().Sheet().MaxCol(), 6);
         }},
        {"default row height", [](CVCF1& v) { v.SetRowHeightDefault(390); },
         [](CVCF1& v, CSheetControl& c) {
             EXPECT_EQ(v.GetRowHeightDefault(), 390);
             // No entry gives row 9 a height of its own, so it has to report the new default.
             EXPECT_EQ(c.Book().Sheet().RowHeight(9), 390);
         }},
        {"one row's height", [](CVCF1& v) { v.SetRowHeight(2, 507); },
         [](CVCF1& v, CSheetControl& c) {
             EXPECT_EQ(v.GetRowHeight(2), 507);
             // 507 differs from the default of 390 set just before, so a height that never reached
             // row 2 would fail here.
             EXPECT_EQ(c.Book().Sheet().RowHeight(2), 507);
         }},
        {"column width and heading", [](CVCF1& v) { v.SetColWidth(3, 4608), v.SetColText(3, "项目名称"); },
         [](CVCF1& v, CSheetControl& c) {
             EXPECT_EQ(v.GetColWidth(3), 4608);
             EXPECT_EQ(c.ColHeadings()[3], "项目名称");
         }},
        {"hidden row and column", [](CVCF1& v) { v.SetRowHidden(4, TRUE), v.SetColHidden(6, TRUE); },
         [](CVCF1& v, CSheetControl& c) {
             EXPECT_TRUE(v.GetRowHidden(4));
             EXPECT_TRUE(c.Book().Sheet().ColHidden(6));
             // Column 5 lies beside the hidden column 6 and must stay visible; a call that hides
             // too much is caught here.
             EXPECT_FALSE(v.GetColHidden(5));
         }},
        {"cell text and number", [](CVCF1& v) { v.SetTextRC(1, 1, "美元"), v.SetNumberRC(1, 2, 8.2773); },
         [](CVCF1& v, CSheetControl& c) {
             EXPECT_EQ(v.GetTextRC(1, 1), CString("美元"));
             EXPECT_DOUBLE_EQ(v.GetNumberRC(1, 2), 8.2773);
             EXPECT_EQ(c.Book().GetText(1, 1), "美元");
         }},
        {"number format of a column",
         [](CVCF1& v) {
             // A row of -1 stands for all rows, so this selects the whole of column 5. The format
             // is set before row 7 holds anything, and the number entered afterwards has to pick
             // it up from the column.
             v.SetSelection(-1, 5, -1, 5);
             v.SetNumberFormat("#,##0.00;-#,##0.00");
             v.SetNumberRC(7, 5, -1234.5);
         },
         [](CVCF1& v, CSheetControl& c) {
             // The negative value takes the second section of the format, after the semicolon:
             // -1234.5 gets its thousands comma and two decimals and becomes -1,234.50.
             EXPECT_EQ(c.Book().GetFormattedText(7, 5), "-1,234.50");
             // The wrapper reads the format from the selection, which is still column 5.
             EXPECT_EQ(v.GetNumberFormat(), CString("#,##0.00;-#,##0.00"));
         }},
        {"centred column",
         [](CVCF1& v) {
             v.SetSelection(-1, 4, -1, 4);
             v.SetAlignment(3, FALSE, 3, 0);
         },
         [](CVCF1&, CSheetControl& c) {
             // Nothing was written to row 11, so its alignment can come only from the column.
             // Column 3 is the counter-check that the neighbours keep the general alignment.
             EXPECT_EQ(c.Book().CellFormat(11, 4).hAlign, kAlignCenter);
             EXPECT_EQ(c.Book().CellFormat(11, 3).hAlign, kAlignGeneral);
         }},
        {"font face and size of the sheet", [](CVCF1& v) { v.SetDefaultFont("黑体", 11); },
         [](CVCF1&, CSheetControl& c) {
             // A cell that no entry touches shows the font of the sheet as a whole, not one given
             // to a selection.
             EXPECT_EQ(c.Book().CellFormat(20, 20).font.name, "黑体");
             EXPECT_EQ(c.Book().CellFormat(20, 20).font.size, 11);
         }},
        {"locked column under protection",
         [](CVCF1& v) {
             // With -1 in all four places the whole sheet is selected. Unlocking it first leaves
             // column 3 as the sole locked one, whatever lock the cells start with; without this
             // step the check that cell (2,2) can be edited would depend on that starting state.
             v.SetSelection(-1, -1, -1, -1);
             v.SetProtection(FALSE, FALSE);
             v.SetSelection(-1, 3, -1, 3);
             v.SetProtection(TRUE, FALSE);
             v.SetEnableProtection(TRUE);
         },
         [](CVCF1& v, CSheetControl& c) {
             EXPECT_TRUE(v.GetEnableProtection());
             EXPECT_FALSE(c.Book().CanEdit(2, 3));
             EXPECT_TRUE(c.Book().CanEdit(2, 2));
             // The lock on column 3 stays but counts only while protection is on, so the cell can
             // be edited again. It also leaves the sheet writable for the entries that follow.
             v.SetEnableProtection(FALSE);
             EXPECT_TRUE(c.Book().CanEdit(2, 3));
         }},
        {"active cell", [](CVCF1& v) { v.SetActiveCell(3, 2); },
         [](CVCF1& v, CSheetControl&) {
             // Both start at 0, which is neither expected value, so a call that fills in nothing
             // fails the check.
             LONG r = 0, col = 0;
             v.GetActiveCell(&r, &col);
             EXPECT_EQ(r, 3);
             EXPECT_EQ(col, 2);
             EXPECT_EQ(v.GetRow(), 3);
             EXPECT_EQ(v.GetCol(), 2);
         }},
        {"emptying a row",
         [](CVCF1& v) {
             // Row 9 is the neighbour that must survive the clearing of row 8. Its text is also
             // what the next entry expects to see move up.
             v.SetTextRC(8, 1, "删"), v.SetTextRC(8, 2, "除"), v.SetTextRC(9, 1, "留");
             v.SetSelection(8, -1, 8, -1);
             v.EditClear(3);
         },
         [](CVCF1& v, CSheetControl&) {
             EXPECT_EQ(v.GetTextRC(8, 1), CString(""));
             EXPECT_EQ(v.GetTextRC(8, 2), CString(""));
             EXPECT_EQ(v.GetTextRC(9, 1), CString("留"));
         }},
        {"removing a row, the rows below move up", [](CVCF1& v) { v.DeleteRange(8, -1, 8, -1, 3); },
         [](CVCF1& v, CSheetControl&) {
             // Relies on the entry before: row 8 was empty and row 9 held the text. After the
             // removal the text stands in row 8, and row 9 has taken over the empty row 10.
             EXPECT_EQ(v.GetTextRC(8, 1), CString("留"));
             EXPECT_EQ(v.GetTextRC(9, 1), CString(""));
         }},
        {"a line and a button drawn on the sheet",
         [](CVCF1& v) {
             v.ObjCreate(1, 10, 10, 200, 10);
             v.ObjCreate(7, 10, 20, 80, 40);
         },
         [](CVCF1&, CSheetControl& c) {
             // The objects are looked up by number in the order of their creation, 1 for the line
             // and 2 for the button. A null here ends this check before the pointer is used, but
             // the loop goes on with the next entry.
             ASSERT_NE(c.Book().Object(1), nullptr);
             ASSERT_NE(c.Book().Object(2), nullptr);
             EXPECT_EQ(c.Book().Object(1)->kind, kObjLine);
             EXPECT_EQ(c.Book().Object(2)->kind, kObjButton);
         }},
        {"rows sorted by a key column, ties kept in order",
         [](CVCF1& v) {
             v.SetTextRC(1, 1, "6602"), v.SetTextRC(1, 2, "a");
             v.SetTextRC(2, 1, "1001"), v.SetTextRC(2, 2, "b");
             v.SetTextRC(3, 1, "6602"), v.SetTextRC(3, 2, "c");
             // Keys 6602, 1001, 6602 with the marks a, b, c must come out as b, a, c. The two
             // equal keys show whether the sort keeps their order: c before a would still be
             // sorted by key, but wrong here.
             v.Sort(1, 1, 3, 2, TRUE, 1);
         },
         [](CVCF1& v, CSheetControl&) {
             EXPECT_EQ(v.GetTextRC(1, 2), CString("b"));
             EXPECT_EQ(v.GetTextRC(2, 2), CString("a"));
             EXPECT_EQ(v.GetTextRC(3, 2), CString("c"));
         }},
        {"a drop-down list linked to a cell, removed by select and clear",
         [](CVCF1& v) {
             // The cell is filled before the list is linked to it; the check at the end wants the
             // text \"1-3\" unchanged, neither emptied by the link nor turned into another value.
             v.SetTextRC(2, 3, "1-3");
             const LONG id = v.ObjCreate(10, 2, 1, 3, 7);
             v.ObjAddItem(id, "1-3");
             v.ObjAddItem(id, "5");
             v.ObjSetCellRef(id, 2, 3);
             // A second list with the same kind and position as the first, so only its id tells
             // the two apart when it is selected and cleared.
             const LONG gone = v.ObjCreate(10, 2, 1, 3, 7);
             v.ObjSelect(gone);
             v.EditClear(1);
         },
         [](CVCF1& v, CSheetControl& c) {
             // Filtered by kind because the line and the button drawn earlier are still among the
             // sheet's objects.
             std::vector<const CSheetObject*> lists;
             for (const CSheetObject& o : c.Book().Sheet().Objects())
                 if (o.kind == kObjDropDown)
                     lists.push_back(&o);
             ASSERT_EQ(lists.size(), 1u);  // the second one was removed
             const CSheetObject& o = *lists[0];
             EXPECT_EQ(o.items, (std::vector<std::string>{"1-3", "5"}));
             EXPECT_EQ(o.linkRow, 2);
             EXPECT_EQ(o.linkCol, 3);
             EXPECT_EQ(v.GetTextRC(2, 3), CString("1-3"));
         }},
        {"rows and columns hidden by ranges, then partly shown again",
         [](CVCF1& v) {
             // Hides rows 3 to 5 and columns 4 to 7, then shows row 5 and columns 6 and 7 again,
             // which leaves rows 3 and 4 and columns 4 and 5 hidden. Both ends of a range count.
             // Column 6 was already hidden by an earlier entry, and showing the range has to undo
             // that too.
             v.SetRowsHidden(3, 5, TRUE), v.SetColsHidden(4, 7, TRUE);
             v.SetRowsHidden(5, 5, FALSE), v.SetColsHidden(6, 7, FALSE);
         },
         [](CVCF1& v, CSheetControl& c) {
             const CSheetSheet& s = c.Book().Sheet();
             EXPECT_FALSE(s.RowHidden(2));
             EXPECT_TRUE(s.RowHidden(3));
             EXPECT_TRUE(s.RowHidden(4));
             EXPECT_FALSE(s.RowHidden(5));
             EXPECT_TRUE(s.ColHidden(4));
             EXPECT_TRUE(v.GetColHidden(5));
             EXPECT_FALSE(s.ColHidden(6));
             EXPECT_FALSE(s.ColHidden(7));
             // Shows the rest again, since the next entry merges a title over columns 4 to 6.
             v.SetRowsHidden(3, 4, FALSE), v.SetColsHidden(4, 5, FALSE);
         }},
        {"a title merged over three columns, its text read from the selection",
         [](CVCF1& v) {
             v.SetTextRC(1, 4, "借方");
             v.SetSelection(1, 4, 1, 6);
             v.MergeSelection();
         },
         [](CVCF1& v, CSheetControl& c) {
             const CSheetSheet& s = c.Book().Sheet();
             ASSERT_EQ(s.Merges().size(), 1u);
             // Asks at the middle cell, which is neither the start nor the end of the merge, and
             // must get the whole range from column 4 to column 6.
             const CSheetRange* m = s.MergeAt(1, 5);
             ASSERT_NE(m, nullptr);
             EXPECT_EQ(m->row1, 1);
             EXPECT_EQ(m->col1, 4);
             EXPECT_EQ(m->col2, 6);
             // The selection still covers the merged cells, so the entry read is the text of the
             // first one, (1,4).
             EXPECT_EQ(v.GetEntry(), CString("借方"));
             // Selects the range again and takes the merge apart, so the sheet has no merge left
             // for later entries.
             v.SetSelection(1, 4, 1, 6);
             v.MergeSelection(FALSE);
             EXPECT_TRUE(s.Merges().empty());
         }},
        {"the heading display, the screen-only settings and calls",
         [](CVCF1& v) {
             v.SetShowHeadings(TRUE);
             // Each value is read back under the same number in the check. The two switches get
             // opposite values, so mixing them up is noticed.
             v.SetDisplaySwitch(26, FALSE), v.SetDisplaySwitch(27, TRUE), v.SetDisplaySetting(16, 2);
             v.ScreenCall(177), v.ScreenCall(238);
         },
         [](CVCF1& v, CSheetControl& c) {
             EXPECT_TRUE(v.GetShowHeadings());
             EXPECT_TRUE(c.Book().Sheet().ShowRowHeading());
             EXPECT_TRUE(c.Book().Sheet().ShowColHeading());
             v.SetShowHeadings(FALSE);
             EXPECT_FALSE(v.GetShowHeadings());
             EXPECT_FALSE(c.Book().Sheet().ShowRowHeading());
             EXPECT_FALSE(c.Book().Sheet().ShowColHeading());
             // The joint switch has just turned both headings off. This one must bring back the
             // column heading alone.
             v.SetShowColHeading(TRUE);
             EXPECT_FALSE(c.Book().Sheet().ShowRowHeading());
             EXPECT_TRUE(c.Book().Sheet().ShowColHeading());
             EXPECT_FALSE(v.GetDisplaySwitch(26));
             EXPECT_TRUE(v.GetDisplaySwitch(27));
             EXPECT_EQ(v.GetDisplaySetting(16), 2);
             EXPECT_EQ(v.GetSS(), c.WorkbookHandle());
         }},
        {"the two switches the windows set", [](CVCF1& v) { v.SetAllowSelections(FALSE), v.SetAllowInCellEditing(FALSE); },
         [](CVCF1& v, CSheetControl& c) {
             EXPECT_FALSE(v.GetAllowSelections());
             EXPECT_FALSE(v.GetAllowInCellEditing());
             EXPECT_FALSE(c.SettingBool(22, true));
             EXPECT_FALSE(c.ViewHooks()->StartEdit(false, true, false));  // editing off: no edit opens
             // Switched on again, so the sheet does not stay closed to selection and editing for
             // an entry added after this one.
             v.SetAllowSelections(TRUE), v.SetAllowInCellEditing(TRUE);
         }},
    };
    WithSheet(IDD_SHEET_TABLE, [&](CSheetHostDlg& dlg) {
        for (const Operation& op : ops) {
            SCOPED_TRACE(op.what);
            // The check follows its own action directly, before the next entry can change the
            // sheet.
            op.act(dlg.m_vcf);
            op.check(dlg.m_vcf, dlg.Control());
        }
    });
}

// Each file type the book windows export, written through the wrapper: the
// text in the system code page, the page in UTF-8, the workbook a zip; a
// write that cannot happen throws rather than passing for success.
TEST_F(SheetOperationsTest, WritesTheSheetInEachFileTypeAndReportsAFailedWrite)
{
    const char* tmp = std::getenv("MX_TEST_TMP");
    const std::string dir = std::string(tmp ? tmp : "/tmp") + "/vcf1-write";
    // Does not fail when the folder is still there from an earlier run, which is why each file is
    // removed before it is written.
    std::filesystem::create_directories(dir);
    struct Case
    {
        SHORT type;
        const char* name;
        // Gets the whole content of the file as bytes.
        std::function<void(const std::string&)> check;
    };
    const std::string name = "库存现金";
    // The text file is compared in full: cells parted by a tab, the number as formatted (1,234.50,
    // not 1234.5) and a CR LF at the end. For the page, the name has to be converted to UTF-8
    // before it can be found.
    const Case cases[] = {
        {kFileText, "book.txt", [&](const std::string& body) { EXPECT_EQ(body, name + "\t1,234.50\r\n"); }},
        {kFileHtml, "book.htm",
         [&](const std::string& body) {
             EXPECT_NE(body.find("charset=\"utf-8\""), std::string::npos);
             EXPECT_NE(body.find(mx::ToUtf8(name)), std::string::npos);
             EXPECT_NE(body.find("1,234.50"), std::string::npos);
         }},
        {kFileExcel, "book.xls", [&](const std::string& body) { EXPECT_EQ(body.substr(0, 2), "PK"); }},
    };
    WithSheet(IDD_SHEET_TABLE, [&](CSheetHostDlg& dlg) {
        CVCF1& v = dlg.m_vcf;
        // Cuts the sheet down to one row of two cells, so the text export is exactly one line.
        v.SetMaxRow(1), v.SetMaxCol(2);
        v.SetTextRC(1, 1, name.c_str());
        v.SetSelection(1, 2, 1, 2);
        v.SetNumberFormat("#,##0.00");
        v.SetNumberRC(1, 2, 1234.5);
        for (const Case& k : cases) {
            SCOPED_TRACE(k.name);
            const std::string path = dir + "/" + k.name;
            // A file left by an earlier run would otherwise pass for the one written now.
            std::filesystem::remove(path);
            v.Write(path.c_str(), k.type);
            // Opened as binary so that line ends and zip bytes arrive exactly as written.
            std::ifstream in(path, std::ios::binary);
            ASSERT_TRUE(in.good());
            k.check(std::string(std::istreambuf_iterator<char>(in), {}));
        }
        // Two writes that must fail: one into a folder that was never created, one with a file
        // type of 0, which is none of the three above.
        for (const auto& [path, type] : {std::pair<std::string, SHORT>{dir + "/none/book.txt", kFileText},
                                         std::pair<std::string, SHORT>{dir + "/book.bin", 0}}) {
            SCOPED_TRACE(path);
            bool thrown = false;
            try {
                v.Write(path.c_str(), type);
            } catch (COleDispatchException* e) {
                thrown = true;
                e->Delete();
            }
            EXPECT_TRUE(thrown);
            EXPECT_FALSE(std::filesystem::exists(path));
        }
    });
}

TEST_F(SheetOperationsTest, EditEventsArriveStartEndThenSelectionChange)
{
    WithSheet(IDD_SHEET_BOOK, [](CSheetHostDlg& dlg) {
        CVCF1& v = dlg.m_vcf;
        CSheetView* view = dlg.View();
        ASSERT_NE(view, nullptr);
        v.MoveWindow(CRect(10, 10, 520, 260));  // room for every cell the test clicks
        // The point is worked out from the painter's cell rectangle, so the click hits cell (2,2)
        // without fixed pixel positions that depend on widths and heights.
        const CPoint at = CSheetPainter(dlg.Control()).CellRect(view->ScreenArea(), 2, 2).CenterPoint();
        t::MouseClick(view->m_hWnd, at.x, at.y);
        EXPECT_EQ(dlg.events, (std::vector<std::string>{"SelChange", "Click 2,2"}));
        ::SendMessage(view->m_hWnd, WM_MOUSEMOVE, 0, MAKELPARAM(at.x, 31));
        EXPECT_EQ(dlg.lastMouseY, 31);  // what the windows compare with the heading band

        // Opened by the window, typed, ended with Enter.
        dlg.events.clear();
        v.StartEdit(FALSE, TRUE, FALSE);
        // The keys go to whichever window has the focus, and that is asked anew for each step
        // because opening an edit can move it.
        t::TypeText(::GetFocus(), "8.2773");
        t::PressKey(::GetFocus(), VK_RETURN);
        // Enter ends the edit first and then moves the active cell down, so the change of
        // selection comes last. The next edit therefore takes place in (3,2).
        EXPECT_EQ(dlg.events, (std::vector<std::string>{"StartEdit ", "EndEdit 8.2773", "SelChange"}));
        EXPECT_EQ(v.GetTextRC(2, 2), CString("8.2773"));

        // Ended by the window itself: the end event has fired on return.
        dlg.events.clear();
        v.StartEdit(TRUE, TRUE, FALSE);
        t::TypeText(::GetFocus(), "拒绝");
        v.EndEdit();
        // Ended by a call, the edit leaves the active cell where it is, so no change of selection
        // follows.
        EXPECT_EQ(dlg.events, (std::vector<std::string>{"StartEdit ", "EndEdit 拒绝"}));
        EXPECT_EQ(v.GetTextRC(3, 2), CString(""));  // refused by the sink

        // Cancelled with Esc; a click on another cell while editing ends the
        // edit before the selection moves.
        dlg.events.clear();
        v.StartEdit(FALSE, TRUE, FALSE);
        t::PressKey(::GetFocus(), VK_ESCAPE);
        v.StartEdit(FALSE, TRUE, FALSE);
        t::TypeText(::GetFocus(), "美元");
        const CPoint other = CSheetPainter(dlg.Control()).CellRect(view->ScreenArea(), 1, 1).CenterPoint();
        t::MouseClick(view->m_hWnd, other.x, other.y);
        t::DoubleClick(view->m_hWnd, other.x, other.y);
        // Esc gives a cancel with no end event. The click on (1,1) gives three: the end of the
        // open edit, the change of selection, then the click itself.
        const std::vector<std::string> want = {"StartEdit ", "CancelEdit", "StartEdit ", "EndEdit 美元", "SelChange",
                                               "Click 1,1"};
        std::string all;
        for (const std::string& e : dlg.events)
            all += e + "; ";
        SCOPED_TRACE(all);
        // Guards the range of six taken below, and back() as well, against a log that is too
        // short.
        ASSERT_GE(dlg.events.size(), want.size());
        // The double click adds events of its own after these. Only the first six and the very
        // last are fixed; what comes between them is left open.
        EXPECT_EQ(std::vector<std::string>(dlg.events.begin(), dlg.events.begin() + 6), want);
        EXPECT_EQ(dlg.events.back(), "DblClick 1,1");
        // The text went into (3,2), where the edit was opened, and not into the cell that was
        // clicked.
        EXPECT_EQ(v.GetTextRC(3, 2), CString("美元"));
    });
}

}  // namespace

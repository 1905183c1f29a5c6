// Guards against editing commands that change other cells than asked, keep
// or lose the wrong rows and columns, are enabled in the wrong state, or mark
// the report modified when they should not; against menus that lose their
// pictures, checks or mnemonics; and against interface settings that put a
// group's values into the wrong fields.
#include <filesystem>

#include "CommonDialogs.h"
#include "MxPath.h"
#include "ReportApp.h"
#include "ReportFixture.h"
#include "ReportOutput.h"

namespace {

namespace t = mx::ui::test;
using funcstest::CRoad;
using ReportCommandsTest = reporttest::CReportTest;

// One command on a small sheet A1:C6 of texts "r,c": what it asks, what the
// sheet holds afterwards.
TEST_P(ReportCommandsTest, EditingCommandsChangeTheWorkbookAsAsked)
{
    ::WritePrivateProfileString("MxUfo", "ShowModel", "0", m_ini.c_str());
    // One row of the table. The loop below runs before, then dialogs, then the command, then
    // check; a null before or dialogs is skipped.
    struct Case
    {
        const char* what;
        UINT id;
        std::function<void(CReportView&)> before;
        std::function<void(CReportView&)> dialogs;  // scripts and answers
        std::function<void(CSheetBook&)> check;
    };
    // Registers the answer to the insert count dialog: types n into its edit field and presses OK.
    // It has to be registered before the command, which runs the dialog.
    auto count = [](const char* n) {
        t::SetDialogScript(CInsertCountDlg::IDD, [n](CWnd* w) {
            t::TypeText(::GetDlgItem(w->m_hWnd, 1000), n);
            t::Click(::GetDlgItem(w->m_hWnd, IDOK));
        });
    };
    const std::vector<Case> cases = {
        {"insert 2 rows before row 2", ID_INSERT_ROWS, [](CReportView& v) { v.Book().SetActiveCell(2, 1); },
         [&](CReportView&) { count("2"); },
         [](CSheetBook& b) {
             // 6 rows and 2 new ones make 8. The new rows 2 and 3 are blank, and the old row 2 is
             // now row 4.
             EXPECT_EQ(b.Sheet().MaxRow(), 8);
             EXPECT_EQ(b.GetText(2, 1), "");
             EXPECT_EQ(b.GetText(4, 1), "2,1");
         }},
        {"append 3 columns", ID_APPEND_COLS, nullptr, [&](CReportView&) { count("3"); },
         [](CSheetBook& b) {
             // 3 columns and 3 more make 6; column 3 keeps its text because the new ones come
             // after it.
             EXPECT_EQ(b.Sheet().MaxCol(), 6);
             EXPECT_EQ(b.GetText(1, 3), "1,3");
         }},
        {"delete rows 3 to 5", ID_DELETE_ROWS, [](CReportView& v) { v.Book().Select(3, 1, 5, 3); },
         [&](CReportView&) { m_boxes.Push(IDYES); },
         [&](CSheetBook& b) {
             // The question names the selected range. Deleting rows 3 to 5 of 6 leaves 3, and the
             // old row 6 moves up to row 3.
             EXPECT_EQ(std::string(m_boxes.Boxes().back().text), "是否删除第 3-5 行");
             EXPECT_EQ(b.Sheet().MaxRow(), 3);
             EXPECT_EQ(b.GetText(3, 1), "6,1");
         }},
        {"delete column 2 refused", ID_DELETE_COLS, [](CReportView& v) { v.Book().Select(1, 2, 6, 2); },
         [&](CReportView&) { m_boxes.Push(IDNO); },
         [&](CSheetBook& b) {
             // A single column is named without a range. After the answer No the sheet must still
             // have its 3 columns and their texts.
             EXPECT_EQ(std::string(m_boxes.Boxes().back().text), "是否删除第 2 列");
             EXPECT_EQ(b.Sheet().MaxCol(), 3);
             EXPECT_EQ(b.GetText(1, 2), "1,2");
         }},
        {"fill up from the bottom row", ID_FILL_UP, [](CReportView& v) { v.Book().Select(2, 1, 4, 2); }, nullptr,
         [](CSheetBook& b) {
             // The selection is rows 2 to 4 of columns 1 and 2, so row 4 is copied upwards over
             // rows 2 and 3. Column 3 lies outside and keeps "2,3".
             EXPECT_EQ(b.GetText(2, 1), "4,1");
             EXPECT_EQ(b.GetText(3, 2), "4,2");
             EXPECT_EQ(b.GetText(2, 3), "2,3");
         }},
        {"fill left from the right column", ID_FILL_LEFT, [](CReportView& v) { v.Book().Select(1, 1, 2, 3); }, nullptr,
         [](CSheetBook& b) {
             // Column 3 is the source for columns 1 and 2 in the selected rows 1 and 2; row 3 lies
             // outside and keeps its text.
             EXPECT_EQ(b.GetText(1, 1), "1,3");
             EXPECT_EQ(b.GetText(2, 2), "2,3");
             EXPECT_EQ(b.GetText(3, 1), "3,1");
         }},
        {"column align to the active cell's blanks", ID_COLUMN_ALIGN,
         [](CReportView& v) {
             // Rows 2, 3 and 4 start with two, four and no blanks, so the command has to add
             // blanks in some cells and take them away in others.
             v.Book().PutTextRC(2, 1, "  2,1");
             v.Book().PutTextRC(3, 1, "    3,1");
             v.Book().PutTextRC(4, 1, "4,1");
             v.Book().Select(1, 1, 5, 1);
             v.Book().SetActiveCell(2, 1);
             // Selected once more after the active cell is set, so the command gets all five rows
             // whatever selection SetActiveCell leaves behind.
             v.Book().Select(1, 1, 5, 1);
         },
         nullptr,
         [](CSheetBook& b) {
             // All five rows end with the two blanks of the active row 2: "    3,1" becomes "
             // 3,1" and "4,1" becomes "  4,1".
             for (int r = 1; r <= 5; ++r)
                 EXPECT_EQ(b.GetText(r, 1), "  " + std::to_string(r) + ",1") << r;
         }},
        {"preparing date", ID_PREPARING_DATE, [](CReportView& v) { v.Book().SetActiveCell(6, 3); }, nullptr,
         [](CSheetBook& b) { EXPECT_EQ(b.GetText(6, 3), "2003年05月20日"); }},
        {"preparing unit", ID_PREPARING_UNIT,
         [&](CReportView& v) {
             // The command takes the unit's name from this table, so the case sets a known one;
             // the expected text is that name behind the prefix "编制单位：".
             Exec("UPDATE zAccountM SET sUnitName = '翎澈测试公司'");
             v.Book().SetActiveCell(6, 2);
         },
         nullptr, [](CSheetBook& b) { EXPECT_EQ(b.GetText(6, 2), "编制单位：翎澈测试公司"); }},
        {"merge", ID_MERGE_CELLS, [](CReportView& v) { v.Book().Select(1, 1, 2, 2); }, nullptr,
         [](CSheetBook& b) {
             // The assertion stops a null pointer from being followed in the next line. It leaves
             // just this lambda, so the loop still closes the report. The merge found from its
             // last cell must start in row 1, and a cell outside must have none.
             ASSERT_NE(b.Sheet().MergeAt(2, 2), nullptr);
             EXPECT_EQ(b.Sheet().MergeAt(2, 2)->row1, 1);
             EXPECT_EQ(b.Sheet().MergeAt(3, 3), nullptr);
         }},
        {"unmerge", ID_UNMERGE_CELLS,
         [](CReportView& v) {
             // Merged directly through the book first, so that the command has a merge to undo.
             v.Book().Select(1, 1, 2, 2);
             v.Book().SetSelectionMerged(TRUE);
         },
         nullptr, [](CSheetBook& b) { EXPECT_EQ(b.Sheet().MergeAt(2, 2), nullptr); }},
        {"centre", ID_ALIGN_CENTER, [](CReportView& v) { v.Book().Select(1, 1, 1, 3); }, nullptr,
         [](CSheetBook& b) {
             // The whole of row 1 was selected; the cell below it must keep the general alignment.
             EXPECT_EQ(b.CellFormat(1, 2).hAlign, 3);
             EXPECT_EQ(b.CellFormat(2, 2).hAlign, kAlignGeneral);
         }},
        {"bottom", ID_VALIGN_BOTTOM, [](CReportView& v) { v.Book().Select(2, 2, 2, 2); }, nullptr,
         [](CSheetBook& b) { EXPECT_EQ(b.CellFormat(2, 2).vAlign, 3); }},
        {"bold on", ID_BOLD, [](CReportView& v) { v.Book().Select(3, 3, 3, 3); }, nullptr,
         [](CSheetBook& b) {
             // The neighbour in the same row shows that the bold font did not spread past the
             // selected cell.
             EXPECT_TRUE(b.CellFormat(3, 3).font.bBold);
             EXPECT_FALSE(b.CellFormat(3, 2).font.bBold);
         }},
        {"clear", ID_EDIT_CLEAR, [](CReportView& v) { v.Book().Select(1, 1, 2, 1); }, nullptr,
         [](CSheetBook& b) {
             // Rows 1 and 2 were selected; row 3 must keep its text.
             EXPECT_EQ(b.GetText(1, 1), "");
             EXPECT_EQ(b.GetText(3, 1), "3,1");
         }},
        {"table size", ID_TABLE_SIZE, nullptr,
         [](CReportView&) {
             // Field 1000 takes the rows and 1004 the columns. Swapped fields would show in the
             // check, since 40 and 9 differ.
             t::SetDialogScript(CTableSizeDlg::IDD, [](CWnd* w) {
                 t::TypeText(::GetDlgItem(w->m_hWnd, 1000), "40");
                 t::TypeText(::GetDlgItem(w->m_hWnd, 1004), "9");
                 t::Click(::GetDlgItem(w->m_hWnd, IDOK));
             });
         },
         [](CSheetBook& b) {
             EXPECT_EQ(b.Sheet().MaxRow(), 40);
             EXPECT_EQ(b.Sheet().MaxCol(), 9);
         }},
    };
    // Each case gets a new report of its own, so no case sees the cells, merges or formats of
    // another.
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        Command(ID_FILE_NEW);
        CReportView* v = View();
        ASSERT_NE(v, nullptr);
        // The size is cut to 6 by 3 first; the expected sizes after inserting, appending and
        // deleting count from it.
        v->Book().PutLong(kSheetDispMaxRow, 6);
        v->Book().PutLong(kSheetDispMaxCol, 3);
        // Each text names its own place, such as "4,2" in row 4, column 2, so a check can tell
        // where a moved cell came from.
        for (int r = 1; r <= 6; ++r)
            for (int col = 1; col <= 3; ++col)
                v->Book().PutTextRC(r, col, (std::to_string(r) + "," + std::to_string(col)).c_str());
        if (c.before)
            c.before(*v);
        if (c.dialogs)
            c.dialogs(*v);
        v->GetDocument()->SetModifiedFlag(FALSE);
        // Sent, not posted: the command and any dialog it opens have finished when this returns,
        // so check sees the result.
        Command(c.id);
        c.check(Model());
        // A script that a case did not use must not answer a dialog of a later case.
        t::ClearDialogScripts();
        // The command may have marked the report modified, and a modified document asks about
        // saving when it closes.
        v->GetDocument()->SetModifiedFlag(FALSE);
        Frame()->MDIGetActive()->SendMessage(WM_CLOSE);
    }
    // An answer left over would mean that a delete command did not ask its question.
    EXPECT_EQ(m_boxes.Remaining(), 0u);
}

// Which commands the format and the data state offer, and the check marks.
TEST_P(ReportCommandsTest, StatesEnableTheirCommands)
{
    ::WritePrivateProfileString("MxUfo", "ShowModel", "0", m_ini.c_str());
    Command(ID_FILE_NEW);
    CReportView* v = View();
    ASSERT_NE(v, nullptr);
    // Asks for the state as a menu does, by routing an update request through the frame. A command
    // that nobody handles fails the test here instead of passing as enabled.
    auto enabled = [&](UINT id) {
        CCmdUI ui;
        ui.m_nID = id;
        EXPECT_TRUE(Frame()->OnCmdMsg(id, CN_UPDATE_COMMAND_UI, &ui, nullptr)) << id;
        return ui.m_bEnabled != FALSE;
    };
    // The expected answer for each command in the format state and in the data state.
    const struct
    {
        UINT id;
        bool format, data;
    } rows[] = {
        {ID_INSERT_ROWS, true, false},
        {ID_TABLE_SIZE, true, false},
        {ID_CELL_FORMULA, true, false},
        {ID_ALIGN_LEFT, true, false},
        {ID_BOLD, true, false},
        {ID_FORMAT_CURRENCY, true, false},
        {ID_RECALC, false, true},
        {ID_INTERFACE_SAVE, false, true},
        {ID_FORMULA_LIST, true, true},
        {ID_EDIT_CLEAR, true, true},
        {ID_DATA_STATE, true, true},
        {ID_UNMERGE_CELLS, true, true},
        {ID_DELETE_SHEET, false, false},  // one sheet
        {3005, true, true},
    };
    // A new report opens in the format state, so that column is checked before any switch.
    for (const auto& r : rows)
        EXPECT_EQ(enabled(r.id), r.format) << "format " << r.id;
    Command(ID_DATA_STATE);
    for (const auto& r : rows)
        EXPECT_EQ(enabled(r.id), r.data) << "data " << r.id;
    // The column align and alignment checks below need the format state again.
    Command(ID_FORMAT_STATE);
    // 文件 → 退出 has its handler, so its menu entry is not greyed (the
    // menu enables a command without an update handler by probing it).
    int probe = 0;
    // With a non-null last argument the routing just reports whether a handler exists and does not
    // call it, so the program does not exit here.
    EXPECT_TRUE(Frame()->OnCmdMsg(ID_APP_EXIT, CN_COMMAND, nullptr, &probe));
    // Column align: one column, several rows.
    v->Book().Select(1, 2, 4, 2);
    EXPECT_TRUE(enabled(ID_COLUMN_ALIGN));
    // The same rows over two columns must turn the command off.
    v->Book().Select(1, 2, 4, 3);
    EXPECT_FALSE(enabled(ID_COLUMN_ALIGN));
    // Check marks follow the selection.
    v->Book().Select(2, 2, 2, 2);
    Command(ID_ALIGN_RIGHT);
    CCmdUI ui;
    ui.m_nID = ID_ALIGN_RIGHT;
    Frame()->OnCmdMsg(ID_ALIGN_RIGHT, CN_UPDATE_COMMAND_UI, &ui, nullptr);
    EXPECT_EQ(ui.m_nCheck, 1);
    // The same object is asked again for the other alignment. Its check must go from 1 to 0, which
    // shows that the handler clears the mark as well as setting it.
    ui.m_nID = ID_ALIGN_LEFT;
    Frame()->OnCmdMsg(ID_ALIGN_LEFT, CN_UPDATE_COMMAND_UI, &ui, nullptr);
    EXPECT_EQ(ui.m_nCheck, 0);
    // The right alignment is the one cell change in this test, and it must mark the report
    // modified.
    EXPECT_TRUE(v->GetDocument()->IsModified());
    // The tool bar follows after a command.
    EXPECT_TRUE(Frame()->m_wndToolBar.IsButtonEnabled(ID_BOLD));
    Command(ID_DATA_STATE);
    EXPECT_FALSE(Frame()->m_wndToolBar.IsButtonEnabled(ID_BOLD));
}

// The owner-drawn menus: the tool-bar picture beside its command, a check
// mark without one, greyed items embossed, the mnemonic in either case.
TEST_P(ReportCommandsTest, MenusShowPicturesChecksAndMnemonics)
{
    ::WritePrivateProfileString("MxUfo", "ShowModel", "0", m_ini.c_str());
    Command(ID_FILE_NEW);
    CMenu* bar = CMenu::FromHandle(::GetMenu(Frame()->m_hWnd));
    ASSERT_NE(bar, nullptr);
    // Positions count from 0, so this is the third menu of the bar.
    CMenu* format = bar->GetSubMenu(2);
    ASSERT_NE(format, nullptr);
    // No menu is really opened in the test, so the message that comes before a popup is sent by
    // hand. The checks below rely on the helper having prepared the items by then.
    Frame()->SendMessage(WM_INITMENUPOPUP, reinterpret_cast<WPARAM>(format->m_hMenu), 2);
    CSpawnMenu& helper = Frame()->m_menu;
    ASSERT_TRUE(helper.IsOwnerDrawn(format->m_hMenu, ID_ROW_HEIGHT, FALSE));
    // nImage is an index into the pictures, so 0 is a valid one and -1 stands for none.
    EXPECT_GE(helper.FindItem(ID_ROW_HEIGHT)->nImage, 0);      // on the tool bar
    EXPECT_EQ(helper.FindItem(ID_SHEET_PROTECT)->nImage, -1);  // not on it
    EXPECT_EQ(helper.MenuChar('k', format), helper.MenuChar('K', format));
    // Without this line the comparison above would also pass if neither case found an item, as
    // both results would be 0.
    EXPECT_NE(helper.MenuChar('K', format), 0);
    EXPECT_EQ(helper.MenuChar('q', format), 0);
    // Protection on: checked without a picture.
    View()->Book().PutBool(kSheetDispEnableProtection, TRUE);
    // Sent again because the check marks are brought up to date when the popup opens, not when the
    // property changes.
    Frame()->SendMessage(WM_INITMENUPOPUP, reinterpret_cast<WPARAM>(format->m_hMenu), 2);
    EXPECT_TRUE(format->GetMenuState(ID_SHEET_PROTECT, MF_BYCOMMAND) & MF_CHECKED);
    for (const std::string& png : PngPaths("FormatMenu.png"))
        EXPECT_TRUE(t::RenderMenuToPng(format->m_hMenu, png.c_str(), Frame()->m_hWnd));
    View()->Book().PutBool(kSheetDispEnableProtection, FALSE);
}

// Interface settings: the fields of a statement, a group's values split at
// "@", one group without COUNT, the empty statement saving nothing.
TEST_P(ReportCommandsTest, InterfaceSettingsFillAndKeepTheGroups)
{
    // Nothing left from an earlier run of the case.
    ::WritePrivateProfileString("企业资产负债表", nullptr, nullptr, m_ini.c_str());
    ::WritePrivateProfileString("企业利润表", nullptr, nullptr, m_ini.c_str());
    ::WritePrivateProfileString("MxUfo", "DIPath", nullptr, m_ini.c_str());
    const std::string folder = funcstest::TmpFolder() + "/jk";
    ::WritePrivateProfileString("企业资产负债表", "AGS1", "X@@Y", m_ini.c_str());
    ::WritePrivateProfileString("企业利润表", "COUNT", "2", m_ini.c_str());
    // Queued before the dialog runs, because the message box comes up inside the script, at the
    // first click on OK.
    m_boxes.Push(IDOK);  // OK with an empty path
    t::SetDialogScript(CInterfaceSetDlg::IDD, [&](CWnd* w) {
        auto text = [&](int id) {
            CString s;
            w->GetDlgItemText(id, s);
            return std::string(s);
        };
        HWND combo = ::GetDlgItem(w->m_hWnd, 1013);
        // The 13 entries include the empty one at position 0, which the script selects later.
        EXPECT_EQ(::SendMessage(combo, CB_GETCOUNT, 0, 0), 13);
        t::SelectItem(combo, 1);  // 企业资产负债表: 报表编号, 编制单位, 报告日, 货币单位, 项目 ...
        // "X@@Y" is split into "X", an empty value and "Y"; values missing at the end are empty.
        // The third field is 1018 and the fourth 1017, so the control numbers do not follow the
        // order of the values.
        EXPECT_EQ(text(1014), "X");
        EXPECT_EQ(text(1015), "");
        EXPECT_EQ(text(1018), "Y");
        EXPECT_EQ(text(1017), "");
        EXPECT_TRUE(::IsWindowVisible(::GetDlgItem(w->m_hWnd, 1016)));   // 项目
        EXPECT_FALSE(::IsWindowVisible(::GetDlgItem(w->m_hWnd, 1039)));  // 本年累计数
        // AGS1 was stored without a COUNT, which counts as one group, so there is no next group to
        // go to.
        EXPECT_FALSE(::IsWindowEnabled(::GetDlgItem(w->m_hWnd, 1020)));  // one group
        ::SetDlgItemText(w->m_hWnd, 1015, "甲公司");
        // Choosing another statement saves the one being left, including the unit name just typed.
        // This is where the first expected AGS1 text comes from.
        t::SelectItem(combo, 2);  // 企业利润表: two groups; the values left are kept
        EXPECT_TRUE(::IsWindowEnabled(::GetDlgItem(w->m_hWnd, 1020)));
        EXPECT_TRUE(::IsWindowVisible(::GetDlgItem(w->m_hWnd, 1039)));
        ::SetDlgItemText(w->m_hWnd, 1014, "L1");
        // Going on to group 2 saves group 1, so "L1" is kept. With COUNT at 2 this is the last
        // group, and the button must be disabled.
        t::Click(::GetDlgItem(w->m_hWnd, 1020));
        EXPECT_EQ(text(1099), "第2组设置");
        EXPECT_FALSE(::IsWindowEnabled(::GetDlgItem(w->m_hWnd, 1020)));
        ::SetDlgItemText(w->m_hWnd, 1014, "L2");
        // "L2" is typed but dropped: choosing the empty item must not write group 2, which the
        // missing AGS2 confirms below.
        t::SelectItem(combo, 0);  // to the empty item: nothing saved
        EXPECT_EQ(text(1011), "");
        // The first OK meets an empty path, shows the queued message box and must leave the dialog
        // open. The second OK, with a folder filled in, saves the path.
        t::Click(::GetDlgItem(w->m_hWnd, IDOK));
        EXPECT_TRUE(::IsWindow(w->m_hWnd));
        ::SetDlgItemText(w->m_hWnd, 1011, folder.c_str());
        t::Click(::GetDlgItem(w->m_hWnd, IDOK));
    });
    ReportInterfaceSettings();
    // The default "(none)" tells a missing key from one stored with an empty value.
    auto ini = [&](const char* section, const char* key) {
        char buf[256] = {};
        ::GetPrivateProfileString(section, key, "(none)", buf, sizeof buf, m_ini.c_str());
        return std::string(buf);
    };
    // A group is written as eight values joined by seven "@", with the empty ones kept, so each
    // value stays in its place when read back.
    EXPECT_EQ(ini("企业资产负债表", "AGS1"), "X@甲公司@Y@@@@@");
    EXPECT_EQ(ini("企业利润表", "AGS1"), "L1@@@@@@@");
    EXPECT_EQ(ini("企业利润表", "AGS2"), "(none)");
    EXPECT_EQ(ini("MxUfo", "DIPath"), folder);
    // One box, from the empty path; the OK with a folder must not show another.
    EXPECT_EQ(m_boxes.Boxes().size(), 1u);
}

// Interface settings' browse: the folder browser starts at the path set,
// or at the root's 审计报表 (made when missing), and its choice replaces the
// path without a trailing separator; a cancelled browser empties it.
TEST_P(ReportCommandsTest, InterfaceSettingsBrowseForTheSaveFolder)
{
    ::WritePrivateProfileString("MxUfo", "DIPath", nullptr, m_ini.c_str());
    const std::string chosen = funcstest::TmpFolder() + "/接口";
    std::vector<std::string> starts, titles;
    INT_PTR answer = IDOK;
    // Stands in for the folder browser and is called at each opening. Another kind of common
    // dialog is cancelled and leaves no entry in starts, so the comparison below would fail.
    mx::ui::test::SetCommonDialogAnswer([&](CCommonDialog* d) -> INT_PTR {
        auto* f = dynamic_cast<CFolderDialog*>(d);
        if (!f)
            return IDCANCEL;
        // Read before the line below overwrites it, as this is the folder the dialog was opened
        // with.
        starts.push_back(f->m_strFolder.GetString());
        titles.push_back(f->m_strTitle.GetString());
        // The slash at the end is there to be removed: the path field must show the folder without
        // it. The folder is set for a cancelled call too, so the test also shows that a cancelled
        // choice is not taken over.
        f->m_strFolder = (chosen + "/").c_str();
        return answer;
    });
    std::vector<std::string> shown;
    t::SetDialogScript(CInterfaceSetDlg::IDD, [&](CWnd* w) {
        CString s;
        t::Click(::GetDlgItem(w->m_hWnd, 1012));
        w->GetDlgItemText(1011, s);
        shown.push_back(s.GetString());
        t::Click(::GetDlgItem(w->m_hWnd, 1012));
        w->GetDlgItemText(1011, s);
        shown.push_back(s.GetString());
        // The answer function holds this variable by reference, so the third browse is cancelled
        // without installing a new function.
        answer = IDCANCEL;
        t::Click(::GetDlgItem(w->m_hWnd, 1012));
        w->GetDlgItemText(1011, s);
        shown.push_back(s.GetString());
        t::Click(::GetDlgItem(w->m_hWnd, IDCANCEL));
    });
    ReportInterfaceSettings();
    // The function refers to local variables of this test, so it must be gone before they are.
    mx::ui::test::SetCommonDialogAnswer(nullptr);
    const std::string root = mx::JoinPath(CReportApp::RootFolder().GetString(), "审计报表").GetString();
    // The first browse has no stored path and starts at the default folder; the next two start at
    // the path that the browse before them put into the field.
    EXPECT_EQ((std::vector<std::string>{root, chosen, chosen}), starts);
    EXPECT_EQ((std::vector<std::string>{"请选择保存路径：", "请选择保存路径：", "请选择保存路径："}), titles);
    // Two accepted browses show the chosen folder; the cancelled third one empties the field.
    EXPECT_EQ((std::vector<std::string>{chosen, chosen, ""}), shown);
    EXPECT_TRUE(std::filesystem::is_directory(mx::OsPath(root)));
}

// Runs each test above once on SQLite and once on PostgreSQL, so the expected values must hold for
// both.
INSTANTIATE_TEST_SUITE_P(Engines, ReportCommandsTest,
                         ::testing::Values(CRoad{funcstest::EngineKind::Sqlite, false},
                                           CRoad{funcstest::EngineKind::Postgres, false}),
                         funcstest::RoadName);

}  // namespace

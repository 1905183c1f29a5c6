// Guards the directories against codes outside the account set's rule,
// duplicates, deletes of referred or wrong rows, changes kept in the window
// that the database refused, and table locks left behind on any path.
#include <gtest/gtest.h>

#include <functional>
#include <string>

#include "BaseCommands.h"
#include "BaseDbTest.h"
#include "BranchMDirectoryDlg.h"
#include "MqCwDB.h"
#include "MqCwTrans.h"
#include "MxERPLogin.h"
#include "GetData.h"
#include "MxbaseGlobals.h"
#include "PersonCDirectoryDlg.h"
#include "PickEditors.h"
#include "RealInput.h"
#include "ReferenceDlgs.h"
#include "SqlTestSupport.h"
#include "UiApp.h"
#include "UiTest.h"

namespace {

namespace t = mx::ui::test;
using basedbtest::CLoggedInTest;

// Runs the department and person directories as modal dialogs on a freshly logged-in account set
// and checks each action in four places: the message boxes, the tree, the tables and the locks.
// RunDept and RunPerson install a script that works on the open dialog and then exits it; the
// checks on the tables follow once DoModal has returned. Box answers are queued before the dialog
// opens, in the order in which the boxes will appear. The code rule, the dialog scripts and the
// armed statement failure outlive a single dialog, so tests set them before a run and the teardown
// resets the last two.
class DirectoryTest : public CLoggedInTest
{
protected:
    DirectoryTest() { mx::ui::InitApplication(); }
    // Rule "22" means two levels of two digits each: "03" is a top department and "0301" a child
    // of "03".
    void SetUpSet() override { SetRule("22"); }
    void TearDownSet() override
    {
        // Both settings live outside the fixture. A test that stops early at a failed assertion
        // would otherwise pass its armed failure or its scripts on to the next test.
        CMqCwTrans::FailStatement(0);
        t::ClearDialogScripts();
    }

    void SetRule(const char* rule)
    {
        // A failed ASSERT leaves only this helper; the calling test records the failure and goes
        // on.
        ASSERT_EQ(0, m_set.Settings().Exec(std::string("UPDATE zAccountM SET sDept = '") + rule + "' WHERE lId = 1"));
    }

    // A second session on the year database takes the directory's locks at
    // once: nothing the window did left one behind.
    bool LocksFree(const char* tables)
    {
        // The current database is shared state that the window code relies on, so it is remembered
        // here and selected again after the second session is opened and after it is closed.
        MqCwDBInfo* mine = CMqCwDB::DBCurrDB();
        MqCwDBInfo* other = nullptr;
        if (!g_pDB->DBNetOpen(other, m_set.YearName().c_str(), GetProductKey().GetString())) {
            ADD_FAILURE() << "no second session";
            return false;
        }
        g_pDB->DBSelect(mine);
        const CString names = CMqCwDB::SQLLockNames(tables);
        // The request has to come from the other session: a lock still held by the window's own
        // session would not stand in that session's own way and would go unnoticed.
        const bool locked = other->lpDB->Lock(names.GetString(), 2, 1) != 0;
        if (!locked)
            ADD_FAILURE() << names.GetString();
        // Released only when it was taken, so that the probe itself leaves no lock for the next
        // check.
        if (locked)
            other->lpDB->UnLock(names.GetString(), 2);
        g_pDB->DBClose(other);
        g_pDB->DBSelect(mine);
        return locked;
    }

    // Runs the department directory with the script, then exits it.
    void RunDept(const std::function<void(CBranchMDirectoryDlg&)>& script)
    {
        // The script gets the typed dialog object by reference, while the window passed in is used
        // to send the exit command. A failed ASSERT inside the script returns from the script
        // alone, so the exit is still sent and DoModal cannot hang.
        CBranchMDirectoryDlg dlg;
        t::SetDialogScript(CBranchMDirectoryDlg::IDD, [&](CWnd* d) {
            script(dlg);
            d->SendMessage(WM_COMMAND, ID_MXCMD_EXIT);
        });
        EXPECT_EQ(IDOK, dlg.DoModal());
        // This drops every registered script, including one for a nested find dialog, so a test
        // that loops must register its own again for each run.
        t::ClearDialogScripts();
    }
    void RunPerson(const std::function<void(CPersonCDirectoryDlg&)>& script)
    {
        // Person codes get their length from lPerson, here 3, so "003" is accepted and "03" is
        // not. The cached account record must be reloaded after the update, or the directory would
        // still work with the old length.
        Exec("UPDATE zAccountM SET lPerson = 3");
        CGetData::LoadzAccountMMemoryMapTable(g_lpszMqZwDBName);
        CPersonCDirectoryDlg dlg;
        t::SetDialogScript(CPersonCDirectoryDlg::IDD, [&](CWnd* d) {
            script(dlg);
            d->SendMessage(WM_COMMAND, ID_MXCMD_EXIT);
        });
        EXPECT_EQ(IDOK, dlg.DoModal());
        t::ClearDialogScripts();
    }
};

// Searches depth first and compares the whole code before the blank, so "02" does not find "0201
// 华东组". A null h starts at the root; the recursion passes only existing children, so it can't
// start over from the root by accident.
HTREEITEM ItemOf(CTreeCtrl& tree, const char* code, HTREEITEM h = nullptr)
{
    for (h = h ? h : tree.GetRootItem(); h; h = tree.GetNextSiblingItem(h)) {
        CString text = tree.GetItemText(h);
        if (text.Left(text.Find(' ')) == code)
            return h;
        if (HTREEITEM c = tree.GetChildItem(h))
            if (HTREEITEM f = ItemOf(tree, code, c))
                return f;
    }
    return nullptr;
}

void Type(CWnd& d, UINT id, const char* text) { t::TypeText(::GetDlgItem(d.m_hWnd, static_cast<int>(id)), text); }
bool Enabled(CWnd& d, UINT id) { return ::IsWindowEnabled(::GetDlgItem(d.m_hWnd, static_cast<int>(id))) != 0; }

using basedbtest::Texts;

// Adding under rule 22: lengths 2 and 4 only, a parent for 0101, no
// duplicate code or name, codes within the column's 10 bytes.
TEST_P(DirectoryTest, DepartmentAddFollowsTheRule)
{
    struct Case
    {
        const char* rule;
        const char* code;
        const char* name;
        bool enabled;
        const char* message;  // "" for none
        const char* parent;   // stored lLinkId's code, "" top level, nullptr not stored
        const char* shown;    // the code field after typing (nullptr: as typed)
    };
    // The rows share one database, so "03" stored by the first row is still there for the later
    // ones. "030" has length 3, which fits neither 2 nor 4. "0501" has a valid length but no
    // parent "05". In the last row the field keeps 10 of 15 digits, which fit two levels of rule
    // "555", and the parent "12345" is missing.
    const Case cases[] = {
        {"22", "03", "财务部", true, "", ""},
        {"22", "030", "财务部", false, "", nullptr},
        {"22", "0501", "甲组", true, "不存在此部门的上级部门,请重新输入!", nullptr},
        {"22", "0101", "秘书组", true, "", "01"},
        {"22", "01", "新部门", true, "部门编号不能重复", nullptr},
        {"22", "04", "销售部", true, "部门名称不能重复", nullptr},
        {"22", "", "无编号", false, "", nullptr},
        {"", "05", "无规则", false, "", nullptr},
        {"555", "123456789012345", "过长", true, "不存在此部门的上级部门,请重新输入!", nullptr, "1234567890"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.code);
        SetRule(c.rule);
        // An answer is queued only when the row expects a message.
        mx::CMessageBoxResponder boxes(basedbtest::Fail());
        if (*c.message)
            boxes.Push(IDOK);
        RunDept([&](CBranchMDirectoryDlg& dlg) {
            dlg.OnMenuInsert();
            Type(dlg, IDC_DEPT_CODE, c.code);
            Type(dlg, IDC_DEPT_NAME, c.name);
            EXPECT_EQ(CString(c.shown ? c.shown : c.code), dlg.m_strDeptCode);
            EXPECT_EQ(c.enabled, Enabled(dlg, IDC_DEPT_SAVE));
            if (c.enabled)
                t::Click(::GetDlgItem(dlg.m_hWnd, IDC_DEPT_SAVE));
            if (c.parent) {
                // A stored department must be selected, hang under its parent, or at the top level
                // for "", and end the add mode.
                HTREEITEM h = ItemOf(dlg.m_tree, c.code);
                ASSERT_TRUE(h);
                EXPECT_EQ(h, dlg.m_tree.GetSelectedItem());
                HTREEITEM p = dlg.m_tree.GetParentItem(h);
                EXPECT_EQ(*c.parent ? ItemOf(dlg.m_tree, c.parent) : nullptr, p);
                EXPECT_EQ(0, dlg.m_bAddMode);
            }
        });
        EXPECT_EQ(c.message, Texts(boxes));
        // Counts by code and name together. For the refused row "01" with "新部门" the existing
        // department "01" must not be counted.
        EXPECT_EQ(c.parent ? "1" : "0", Cell(std::string("SELECT COUNT(*) FROM Dept WHERE sDeptId = '") + c.code +
                                             "' AND sDeptName = '" + c.name + "'"));
        if (c.parent) {
            // lLinkId holds the parent's lDeptId, not its code, and 0 for a top department.
            const std::string linked = *c.parent ? Cell(std::string("SELECT lDeptId FROM Dept WHERE sDeptId = '") +
                                                        c.parent + "'")
                                                 : "0";
            EXPECT_EQ(linked, Cell(std::string("SELECT lLinkId FROM Dept WHERE sDeptId = '") + c.code + "'"));
            // A department added through the window gets the same number as lId and lDeptId. Other
            // tests insert rows where the two differ, to show which one a statement uses.
            EXPECT_EQ(Cell(std::string("SELECT lId FROM Dept WHERE sDeptId = '") + c.code + "'"),
                      Cell(std::string("SELECT lDeptId FROM Dept WHERE sDeptId = '") + c.code + "'"));
        }
        EXPECT_TRUE(LocksFree("Dept Person"));
    }
}

// A real click at the centre of a control's client rectangle rc.
void ClickIn(CWnd& d, HWND ctl, const RECT& rc)
{
    // The rectangle is in the control's own client coordinates, but the click is sent relative to
    // the dialog, so the point goes through screen coordinates.
    POINT p{(rc.left + rc.right) / 2, (rc.top + rc.bottom) / 2};
    ::ClientToScreen(ctl, &p);
    ::ScreenToClient(d.m_hWnd, &p);
    realinput::MouseClick(d.m_hWnd, p.x, p.y);
    mx::ui::PumpMessages();
}
void ClickIn(CWnd& d, UINT id)
{
    RECT rc;
    ::GetClientRect(::GetDlgItem(d.m_hWnd, static_cast<int>(id)), &rc);
    ClickIn(d, ::GetDlgItem(d.m_hWnd, static_cast<int>(id)), rc);
}
void Keys(LPCSTR text)
{
    realinput::KeyClicks(text);
    mx::ui::PumpMessages();
}

// 增加 with real clicks and keys: the selected department's code is proposed
// and selected, so a typed code replaces it, and End then keys make a child
// of it; the typed code never joins the previous one.
TEST_P(DirectoryTest, DepartmentAddTypedOverTheProposedCode)
{
    mx::CMessageBoxResponder boxes(basedbtest::Fail());
    RunDept([&](CBranchMDirectoryDlg& dlg) {
        ::SetActiveWindow(dlg.m_hWnd);
        // Finds the button by its command, so the click stays right when the toolbar order
        // changes. Focus must then be in the code field, because the keys that follow go to
        // whatever window has it.
        auto add = [&] {
            RECT rc;
            ASSERT_TRUE(dlg.m_pToolBar->GetItemRect(dlg.m_pToolBar->CommandToIndex(ID_MXCMD_ADD), &rc));
            ClickIn(dlg, dlg.m_pToolBar->m_hWnd, rc);
            EXPECT_EQ(::GetFocus(), ::GetDlgItem(dlg.m_hWnd, IDC_DEPT_CODE));
        };
        // Chinese text has no keys of its own, so it is committed the way an input method does it,
        // after a click has moved the focus to the name field.
        auto name = [&](LPCSTR text) {
            ClickIn(dlg, IDC_DEPT_NAME);
            realinput::InputMethodCommit(text);
            mx::ui::PumpMessages();
        };
        dlg.m_tree.SelectItem(ItemOf(dlg.m_tree, "01"));
        add();
        EXPECT_EQ(WindowText(::GetDlgItem(dlg.m_hWnd, IDC_DEPT_CODE)), "01");
        EXPECT_TRUE(t::RenderToPng(dlg.m_hWnd, OutPath("DeptAddProposal.png").c_str()));
        // Without the selection, typing after the proposed "01" would give "0103". That is a valid
        // code under rule 22, and the department would be stored silently as a child of "01".
        Keys("03");
        EXPECT_EQ(WindowText(::GetDlgItem(dlg.m_hWnd, IDC_DEPT_CODE)), "03");
        name("财务部");
        ClickIn(dlg, IDC_DEPT_SAVE);
        ASSERT_EQ(ItemOf(dlg.m_tree, "03"), dlg.m_tree.GetSelectedItem());
        add();  // a second walk from the department just made
        Keys("05");
        EXPECT_EQ(WindowText(::GetDlgItem(dlg.m_hWnd, IDC_DEPT_CODE)), "05");
        // Leaves the unsaved "05" behind: moving to "01" and back makes "03" the selected
        // department, whose code the next add proposes.
        dlg.m_tree.SelectItem(ItemOf(dlg.m_tree, "01"));
        dlg.m_tree.SelectItem(ItemOf(dlg.m_tree, "03"));
        add();
        ClickIn(dlg, IDC_DEPT_CODE);  // a click places the caret, here after the proposal
        // The click has removed the selection, so the keys are appended: "03" and "01" make
        // "0301", a child of the department saved above.
        Keys("01");
        EXPECT_EQ(WindowText(::GetDlgItem(dlg.m_hWnd, IDC_DEPT_CODE)), "0301");
        name("出纳组");
        ClickIn(dlg, IDC_DEPT_SAVE);
        EXPECT_EQ(ItemOf(dlg.m_tree, "0301"), dlg.m_tree.GetSelectedItem());
    });
    EXPECT_EQ("", Texts(boxes));
    EXPECT_EQ("03|0", Cell("SELECT sDeptId || '|' || lLinkId FROM Dept WHERE sDeptName = '财务部'"));
    EXPECT_EQ("0301|" + Cell("SELECT lDeptId FROM Dept WHERE sDeptId = '03'"),
              Cell("SELECT sDeptId || '|' || lLinkId FROM Dept WHERE sDeptName = '出纳组'"));
    // A code longer than 4 digits could only come from typed digits joining an old code.
    EXPECT_EQ("0", Cell("SELECT COUNT(*) FROM Dept WHERE LENGTH(sDeptId) > 4"));
}

// A selected department keeps its code; name and remark change in the
// table, the tree item and the cache.
TEST_P(DirectoryTest, DepartmentEditChangesNameAndRemark)
{
    RunDept([&](CBranchMDirectoryDlg& dlg) {
        dlg.m_tree.SelectItem(ItemOf(dlg.m_tree, "02"));
        EXPECT_EQ(CString("销售部"), dlg.m_strDeptName);
        // The code is fixed once stored; only the name and the remark may be typed over.
        EXPECT_TRUE(::GetWindowLongPtr(::GetDlgItem(dlg.m_hWnd, IDC_DEPT_CODE), GWL_STYLE) & ES_READONLY);
        Type(dlg, IDC_DEPT_NAME, "市场部");
        Type(dlg, IDC_DEPT_MEMO, "华东");
        ASSERT_TRUE(Enabled(dlg, IDC_DEPT_SAVE));
        t::Click(::GetDlgItem(dlg.m_hWnd, IDC_DEPT_SAVE));
        // The tree shows code, blank and name, so a rename must rewrite the item's text in place.
        EXPECT_EQ(CString("02 市场部"), dlg.m_tree.GetItemText(ItemOf(dlg.m_tree, "02")));
    });
    EXPECT_EQ("市场部|华东", Cell("SELECT sDeptName || '|' || sMemo FROM Dept WHERE sDeptId = '02'"));
    EXPECT_TRUE(LocksFree("Dept Person"));
}

// Each referring table alone refuses the delete (posted lines too); the row
// deleted is the one read, by its own lId; a department with children stays.
TEST_P(DirectoryTest, DepartmentDeleteRefusedWhileReferred)
{
    // lId and lDeptId differ: a delete by lDeptId would remove "06".
    Exec("INSERT INTO Dept (lId, lDeptId, sDeptId, sDeptName, sMemo, lLinkId) VALUES (10, 11, '05', '五部', '', 0)");
    // This row's lId is 11, the same number as the lDeptId of "05". A delete that mixes up the two
    // columns would hit it, which the last check of the test would show.
    Exec("INSERT INTO Dept (lId, lDeptId, sDeptId, sDeptName, sMemo, lLinkId) VALUES (11, 12, '06', '六部', '', 0)");
    // Each row refers to "05" by its lDeptId 11 and carries lId 90, so the same clean-up statement
    // works for all four tables.
    const struct
    {
        const char* table;
        const char* insert;
    } referrers[] = {
        {"Person", "INSERT INTO Person (lId, lPersonId, sPersonId, sName, lDeptId, sMemo) VALUES (90, 90, '090', "
                   "'王五', 11, '')"},
        {"AssAcc", "INSERT INTO AssAcc (lId, byPeroid, lCodeId, lDeptId) VALUES (90, 1, 1, 11)"},
        {"UnregSub", "INSERT INTO UnregSub (lId, lTieId, nRow, lDeptId) VALUES (90, 90, 1, 11)"},
        {"RegSub", "INSERT INTO RegSub (lId, lTieId, nRow, lDeptId) VALUES (90, 90, 1, 11)"},
    };
    for (const auto& r : referrers) {
        SCOPED_TRACE(r.table);
        Exec(r.insert);
        mx::CMessageBoxResponder boxes(basedbtest::Fail());
        // Two answers are needed: the user confirms first, and the references are checked again
        // after that.
        boxes.Push(IDOK);  // the question
        boxes.Push(IDOK);  // the refusal
        RunDept([&](CBranchMDirectoryDlg& dlg) {
            dlg.m_tree.SelectItem(ItemOf(dlg.m_tree, "05"));
            EXPECT_TRUE(::IsWindowVisible(::GetDlgItem(dlg.m_hWnd, IDC_DEPT_STAMP)));
            // The button is already disabled for a department in use. Sending the command directly
            // goes past it, so the refusal must come from the delete itself.
            EXPECT_FALSE(dlg.m_pToolBar->IsButtonEnabled(ID_MXCMD_DELETE));
            dlg.SendMessage(WM_COMMAND, ID_MXCMD_DELETE);  // as if another user referred to it meanwhile
        });
        EXPECT_EQ("是否确认删除部门:05 五部|该部门已使用,不能删除!", Texts(boxes));
        EXPECT_EQ("1", Cell("SELECT COUNT(*) FROM Dept WHERE sDeptId = '05'"));
        EXPECT_TRUE(LocksFree("Dept Person"));
        // Removes the reference again, so that the next round tests its table alone and the final
        // delete finds none.
        Exec(std::string("DELETE FROM ") + r.table + " WHERE lId = 90");
    }
    {
        mx::CMessageBoxResponder boxes(basedbtest::Fail());
        boxes.Push(IDOK);
        RunDept([&](CBranchMDirectoryDlg& dlg) {
            // Only one box is expected: a department with children is refused before the question
            // is asked.
            dlg.m_tree.SelectItem(ItemOf(dlg.m_tree, "02"));  // has 0201
            dlg.SendMessage(WM_COMMAND, ID_MXCMD_DELETE);
        });
        EXPECT_EQ("该部门有下级部门不允许删除", Texts(boxes));
    }
    // With no reference left the same command succeeds: one question, no refusal, no stamp, and
    // another department selected afterwards.
    mx::CMessageBoxResponder boxes(basedbtest::Fail());
    boxes.Push(IDOK);
    RunDept([&](CBranchMDirectoryDlg& dlg) {
        dlg.m_tree.SelectItem(ItemOf(dlg.m_tree, "05"));
        EXPECT_FALSE(::IsWindowVisible(::GetDlgItem(dlg.m_hWnd, IDC_DEPT_STAMP)));
        dlg.SendMessage(WM_COMMAND, ID_MXCMD_DELETE);
        EXPECT_FALSE(ItemOf(dlg.m_tree, "05"));
        EXPECT_TRUE(dlg.m_tree.GetSelectedItem());
    });
    EXPECT_EQ("0", Cell("SELECT COUNT(*) FROM Dept WHERE sDeptId = '05'"));
    EXPECT_EQ("1", Cell("SELECT COUNT(*) FROM Dept WHERE sDeptId = '06'"));
    EXPECT_TRUE(LocksFree("Dept Person"));
}

// Deleting the last department leaves the window adding, with an empty code.
TEST_P(DirectoryTest, DepartmentDeleteOfTheLastEntersAddMode)
{
    // The referring tables are emptied first, as a single reference to "01" would refuse the
    // delete. Removing the other departments also takes away any children.
    Exec("DELETE FROM Person");
    Exec("DELETE FROM AssAcc");
    Exec("DELETE FROM UnregSub");
    Exec("DELETE FROM RegSub");
    Exec("DELETE FROM Dept WHERE sDeptId <> '01'");
    mx::CMessageBoxResponder boxes(basedbtest::Fail());
    boxes.Push(IDOK);
    RunDept([&](CBranchMDirectoryDlg& dlg) {
        dlg.m_tree.SelectItem(ItemOf(dlg.m_tree, "01"));
        dlg.SendMessage(WM_COMMAND, ID_MXCMD_DELETE);
        EXPECT_FALSE(dlg.m_tree.GetRootItem());
        EXPECT_EQ(1, dlg.m_bAddMode);
        EXPECT_EQ(CString(""), dlg.m_strDeptCode);
    });
    EXPECT_EQ("0", Cell("SELECT COUNT(*) FROM Dept"));
}

// A refused insert is reported and leaves the tree as the table is.
TEST_P(DirectoryTest, DepartmentFailedAddChangesNothing)
{
    // Adding a department takes its number from this table, so a missing row makes the insert fail
    // without touching Dept.
    Exec("DELETE FROM ABIdTable WHERE sTable = 'Dept'");
    mx::CMessageBoxResponder boxes(basedbtest::Fail());
    boxes.Push(IDOK);
    RunDept([&](CBranchMDirectoryDlg& dlg) {
        dlg.OnMenuInsert();
        Type(dlg, IDC_DEPT_CODE, "03");
        Type(dlg, IDC_DEPT_NAME, "财务部");
        t::Click(::GetDlgItem(dlg.m_hWnd, IDC_DEPT_SAVE));
        EXPECT_FALSE(ItemOf(dlg.m_tree, "03"));
        // Still in add mode, so the user can try again without typing everything anew.
        EXPECT_EQ(1, dlg.m_bAddMode);
    });
    ASSERT_EQ(1u, boxes.Boxes().size());
    EXPECT_FALSE(boxes.Boxes()[0].text.IsEmpty());
    EXPECT_EQ("0", Cell("SELECT COUNT(*) FROM Dept WHERE sDeptId = '03'"));
    EXPECT_TRUE(LocksFree("Dept Person"));
}

// Each statement of a save, a change and a deletion failing in turn (the
// write, the commit): the table and the tree stay as they were, the user is
// told and no lock is left; past the last statement the write is stored.
TEST_P(DirectoryTest, DepartmentWritesFailingAtAnyStatementKeepNothing)
{
    Exec("INSERT INTO Dept (lId, lDeptId, sDeptId, sDeptName, sMemo, lLinkId) VALUES (10, 11, '05', '五部', '', 0)");
    // Brings the counter level with the row inserted by hand, so that the add below doesn't get
    // the number 11 again.
    Exec("UPDATE ABIdTable SET lLastId = 11 WHERE sTable = 'Dept'");
    // One kind of write: how to start it in the window, the question it asks first, and what the
    // tree must show afterwards.
    struct Write
    {
        const char* what;
        const char* question;  // the box before the write ("" none)
        std::function<void(CBranchMDirectoryDlg&)> run;
        std::function<void(CBranchMDirectoryDlg&, bool)> tree;  // the tree after a failed (false) or stored write
    };
    const Write writes[] = {
        {"add", "",
         [](CBranchMDirectoryDlg& dlg) {
             dlg.OnMenuInsert();
             Type(dlg, IDC_DEPT_CODE, "03");
             Type(dlg, IDC_DEPT_NAME, "财务部");
             t::Click(::GetDlgItem(dlg.m_hWnd, IDC_DEPT_SAVE));
         },
         [](CBranchMDirectoryDlg& dlg, bool stored) { EXPECT_EQ(stored, ItemOf(dlg.m_tree, "03") != nullptr); }},
        {"change", "",
         [](CBranchMDirectoryDlg& dlg) {
             dlg.m_tree.SelectItem(ItemOf(dlg.m_tree, "02"));
             Type(dlg, IDC_DEPT_NAME, "市场部");
             t::Click(::GetDlgItem(dlg.m_hWnd, IDC_DEPT_SAVE));
         },
         [](CBranchMDirectoryDlg& dlg, bool stored) {
             EXPECT_EQ(CString(stored ? "02 市场部" : "02 销售部"), dlg.m_tree.GetItemText(ItemOf(dlg.m_tree, "02")));
         }},
        {"delete", "是否确认删除部门:05 五部",
         [](CBranchMDirectoryDlg& dlg) {
             dlg.m_tree.SelectItem(ItemOf(dlg.m_tree, "05"));
             dlg.SendMessage(WM_COMMAND, ID_MXCMD_DELETE);
         },
         [](CBranchMDirectoryDlg& dlg, bool stored) { EXPECT_EQ(!stored, ItemOf(dlg.m_tree, "05") != nullptr); }},
    };
    // The loop below relies on this count. If a write gains a statement, the round meant to
    // succeed (k = 3) would fail that statement instead, so the constant must grow with it.
    constexpr int kStatements = 2;  // the write and the commit
    for (const Write& w : writes) {
        SCOPED_TRACE(w.what);
        // Taken once per kind of write, since each failed round must leave the rows equal to it.
        // ABIdTable is included so that a failed add can't use up a number unnoticed.
        const std::string before = basetest::TableRows(m_set, {"Dept", "ABIdTable"});
        // Round 1 fails the write, round 2 the commit, and in round 3 the armed position lies past
        // the last statement, so the write is stored.
        for (int k = 1; k <= kStatements + 1; ++k) {
            SCOPED_TRACE(k);
            const bool stored = k > kStatements;
            CMqCwTrans::FailStatement(k);
            mx::CMessageBoxResponder boxes(basedbtest::Fail());
            // The question comes before the error box, so its answer is queued first. A failed
            // delete thus needs two answers, a failed add one.
            if (*w.question)
                boxes.Push(IDOK);
            if (!stored)
                boxes.Push(IDOK);
            RunDept([&](CBranchMDirectoryDlg& dlg) {
                w.run(dlg);
                w.tree(dlg, stored);
            });
            // Disarmed before the checks, so that the statements they run are not the ones to
            // fail.
            CMqCwTrans::FailStatement(0);
            std::string told = w.question;
            // For a failed delete this gives "是否确认删除部门:05 五部|数据库操作失败!"; for a failed add only the
            // part after the bar.
            if (!stored)
                told += std::string(*w.question ? "|" : "") + "数据库操作失败!";
            EXPECT_EQ(told, Texts(boxes));
            if (stored) {
                // The counter shows that nothing ran after the failure: k statements in a failed
                // round, both in the stored one.
                EXPECT_EQ(kStatements, CMqCwTrans::Statements());
                EXPECT_NE(before, basetest::TableRows(m_set, {"Dept", "ABIdTable"}));
            } else {
                EXPECT_EQ(k, CMqCwTrans::Statements());
                EXPECT_EQ(before, basetest::TableRows(m_set, {"Dept", "ABIdTable"}));
            }
            EXPECT_TRUE(LocksFree("Dept Person"));
        }
    }
}

// Find: the code is required; every filled field must match.
TEST_P(DirectoryTest, DepartmentFind)
{
    struct Case
    {
        const char* code;
        const char* name;
        const char* message;
        const char* selected;
    };
    // In the third row "01" exists and "销售部" exists, but not in one department, so nothing is
    // found and the selection stays on "02".
    const Case cases[] = {
        {"0201", "", "", "0201"},
        {"01", "行政部", "", "01"},
        {"01", "销售部", "没有查到符合要求的部门。", "02"},
        {"", "行政部", "部门编号不能为空。", "02"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.code);
        mx::CMessageBoxResponder boxes(basedbtest::Fail());
        if (*c.message)
            boxes.Push(IDOK);
        // Registered inside the loop because RunDept clears all scripts when it ends.
        t::SetDialogScript(IDD_DEPT_FIND, [&](CWnd* f) {
            Type(*f, 8052, c.code);
            Type(*f, 8053, c.name);
            t::Click(::GetDlgItem(f->m_hWnd, IDOK));
            // With an empty code the find dialog reports the error and stays open, so it has to be
            // cancelled for the run to go on.
            if (!*c.code)
                t::Click(::GetDlgItem(f->m_hWnd, IDCANCEL));
        });
        RunDept([&](CBranchMDirectoryDlg& dlg) {
            // Starts on "02", which neither successful row looks for, so a find that moves nothing
            // can't pass as a hit.
            dlg.m_tree.SelectItem(ItemOf(dlg.m_tree, "02"));
            dlg.SendMessage(WM_COMMAND, ID_MXCMD_FIND);
            EXPECT_EQ(ItemOf(dlg.m_tree, c.selected), dlg.m_tree.GetSelectedItem());
        });
        EXPECT_EQ(c.message, Texts(boxes));
        t::ClearDialogScripts();
    }
}

// The tree item whose text starts with the prefix ("行政部(", "001 ").
HTREEITEM ItemStarting(CTreeCtrl& tree, const char* prefix, HTREEITEM h = nullptr)
{
    // Same depth-first walk as ItemOf, but by prefix. Callers include the character after the code
    // or name, as in "001 " or "行政部(", so that a longer code or name with the same beginning
    // doesn't match.
    for (h = h ? h : tree.GetRootItem(); h; h = tree.GetNextSiblingItem(h)) {
        if (tree.GetItemText(h).Find(prefix) == 0)
            return h;
        if (HTREEITEM c = tree.GetChildItem(h))
            if (HTREEITEM f = ItemStarting(tree, prefix, c))
                return f;
    }
    return nullptr;
}

// Every person of a department hangs under that department's item, as the
// tables pair them (the tree reads the persons once for every department).
TEST_P(DirectoryTest, EachPersonHangsUnderItsDepartment)
{
    // The expected pairs come straight from the tables, joined on lDeptId, so they don't depend on
    // the cache or on the code that builds the tree.
    const std::vector<std::string> pairs = m_set.Column(
        "SELECT p.sPersonId || ' ' || d.sDeptName FROM Person p JOIN Dept d ON d.lDeptId = p.lDeptId ORDER BY p.sPersonId");
    // Fewer than two pairs would let the loop prove little or nothing.
    ASSERT_GE(pairs.size(), 2u);
    RunPerson([&](CPersonCDirectoryDlg& dlg) {
        for (const std::string& pair : pairs) {
            // A pair such as "001 行政部" is split at its first blank into the prefixes "001 " and
            // "行政部(".
            const std::string code = pair.substr(0, pair.find(' ') + 1), dept = pair.substr(pair.find(' ') + 1) + "(";
            HTREEITEM h = ItemStarting(dlg.m_tree, code.c_str());
            ASSERT_NE(nullptr, h) << pair;
            EXPECT_EQ(0, dlg.m_tree.GetItemText(dlg.m_tree.GetParentItem(h)).Find(dept.c_str())) << pair;
        }
    });
}

// Adding a person: the code length of the set, no duplicate code or name in
// any department, the name within its 8 bytes.
TEST_P(DirectoryTest, PersonAddChecksLengthAndDuplicates)
{
    struct Case
    {
        const char* code;
        const char* name;
        bool enabled;
        const char* message;
        const char* stored;  // the name stored, nullptr none
    };
    // "03" has the wrong length, so saving stays disabled and no message appears. The last name
    // has five characters of two bytes each; 8 bytes hold four of them, so "赵六赵六" is stored.
    const Case cases[] = {
        {"003", "王五", true, "", "王五"},
        {"03", "赵六", false, "", nullptr},
        {"001", "赵六", true, "个人编号不能重复", nullptr},
        {"004", "李四", true, "个人名称不能重复", nullptr},
        {"005", "赵六赵六赵", true, "", "赵六赵六"},  // cut to the column's 8 bytes
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.code);
        mx::CMessageBoxResponder boxes(basedbtest::Fail());
        if (*c.message)
            boxes.Push(IDOK);
        RunPerson([&](CPersonCDirectoryDlg& dlg) {
            // Selecting a department, not a person, puts the window in add mode with that
            // department filled in.
            dlg.m_tree.SelectItem(ItemStarting(dlg.m_tree, "行政部("));
            EXPECT_EQ(1, dlg.m_bAddMode);
            EXPECT_EQ(CString("行政部"), dlg.m_strDeptName);
            Type(dlg, IDC_PERSON_CODE, c.code);
            Type(dlg, IDC_PERSON_NAME, c.name);
            EXPECT_EQ(c.enabled, Enabled(dlg, IDC_PERSON_SAVE));
            if (c.enabled)
                t::Click(::GetDlgItem(dlg.m_hWnd, IDC_PERSON_SAVE));
            if (c.stored) {
                // After a save the new person is selected, so the selection leads to the stored
                // item, shown with the shortened name.
                HTREEITEM h = dlg.m_tree.GetSelectedItem();
                EXPECT_EQ(std::string(c.code) + " " + c.stored, dlg.m_tree.GetItemText(h).GetString());
                EXPECT_EQ(ItemStarting(dlg.m_tree, "行政部("), dlg.m_tree.GetParentItem(h));
            }
        });
        EXPECT_EQ(c.message, Texts(boxes));
        // Looks for the name actually stored, or for the typed one in a refused row, and only in
        // the department selected, whose lDeptId is 1.
        EXPECT_EQ(c.stored ? "1" : "0", Cell(std::string("SELECT COUNT(*) FROM Person WHERE sPersonId = '") + c.code +
                                             "' AND sName = '" + (c.stored ? c.stored : c.name) +
                                             "' AND lDeptId = 1"));
        EXPECT_TRUE(LocksFree("Dept Person"));
    }
}

// A person named in the cheque register keeps every field; others change.
TEST_P(DirectoryTest, PersonEditRefusedForTheChequeRegister)
{
    // The same edit runs twice, first with a cheque row and then without one, so the refusal can
    // only come from that row.
    for (bool cheque : {true, false}) {
        SCOPED_TRACE(cheque);
        // The register refers to the person by name, not by number, so a rename would cut the
        // link.
        if (cheque)
            Exec("INSERT INTO Cheque (lId, sChequeId, lCodeId, sName) VALUES (90, 'A1', 1, '张三')");
        mx::CMessageBoxResponder boxes(basedbtest::Fail());
        if (cheque)
            boxes.Push(IDOK);
        RunPerson([&](CPersonCDirectoryDlg& dlg) {
            dlg.m_tree.SelectItem(ItemStarting(dlg.m_tree, "001 "));
            EXPECT_EQ(0, dlg.m_bAddMode);
            // The stamp is required only in the run with the cheque; the other run doesn't check
            // it.
            EXPECT_TRUE(!cheque || ::IsWindowVisible(::GetDlgItem(dlg.m_hWnd, IDC_PERSON_STAMP)));
            Type(dlg, IDC_PERSON_NAME, "张山");
            t::Click(::GetDlgItem(dlg.m_hWnd, IDC_PERSON_SAVE));
            CString shown;
            dlg.GetDlgItemText(IDC_PERSON_NAME, shown);
            // After a refusal the field must show the stored name again, not the typed one.
            EXPECT_EQ(CString(cheque ? "张三" : "张山"), shown);
        });
        EXPECT_EQ(cheque ? "该个人已在支票登记簿中被使用!" : "", Texts(boxes));
        EXPECT_EQ(cheque ? "张三" : "张山", Cell("SELECT sName FROM Person WHERE sPersonId = '001'"));
        EXPECT_TRUE(LocksFree("Dept Person"));
        Exec("DELETE FROM Cheque WHERE lId = 90");
    }
}

// Each referring table refuses the delete; the row deleted is the one read.
TEST_P(DirectoryTest, PersonDeleteRefusedWhileReferred)
{
    // "009" has lId 20 and lPersonId 21, and "010" has lId 21. A delete using the wrong number
    // would remove "010".
    Exec("INSERT INTO Person (lId, lPersonId, sPersonId, sName, lDeptId, sMemo) VALUES (20, 21, '009', '九号', 1, '')");
    Exec("INSERT INTO Person (lId, lPersonId, sPersonId, sName, lDeptId, sMemo) VALUES (21, 22, '010', '十号', 1, '')");
    // Three tables refer by lPersonId 21, the cheque register by the name "九号". The delete has to
    // look for both.
    const char* referrers[] = {
        "INSERT INTO AssAcc (lId, byPeroid, lCodeId, lPersonId) VALUES (90, 1, 1, 21)",
        "INSERT INTO UnregSub (lId, lTieId, nRow, lPersonId) VALUES (90, 90, 1, 21)",
        "INSERT INTO RegSub (lId, lTieId, nRow, lPersonId) VALUES (90, 90, 1, 21)",
        "INSERT INTO Cheque (lId, sChequeId, lCodeId, sName) VALUES (90, 'A1', 1, '九号')",
    };
    for (const char* insert : referrers) {
        SCOPED_TRACE(insert);
        Exec(insert);
        mx::CMessageBoxResponder boxes(basedbtest::Fail());
        // One answer for the question and one for the refusal that follows it.
        boxes.Push(IDOK);
        boxes.Push(IDOK);
        RunPerson([&](CPersonCDirectoryDlg& dlg) {
            dlg.m_tree.SelectItem(ItemStarting(dlg.m_tree, "009 "));
            EXPECT_TRUE(::IsWindowVisible(::GetDlgItem(dlg.m_hWnd, IDC_PERSON_STAMP)));
            EXPECT_FALSE(dlg.m_pToolBar->IsButtonEnabled(ID_MXCMD_DELETE));
            dlg.SendMessage(WM_COMMAND, ID_MXCMD_DELETE);
        });
        EXPECT_EQ("是否删除个人:009 九号|该个人已经使用，不能删除", Texts(boxes));
        EXPECT_EQ("1", Cell("SELECT COUNT(*) FROM Person WHERE sPersonId = '009'"));
        EXPECT_TRUE(LocksFree("Dept Person"));
        // "INSERT INTO " is 12 characters long, so the table name starts at position 12 and runs
        // to the next blank: for the first row that is 18 - 12 = 6 characters, "AssAcc".
        const std::string table = std::string(insert).substr(12, std::string(insert).find(' ', 12) - 12);
        Exec("DELETE FROM " + table + " WHERE lId = 90");
    }
    // All four references are gone here, so only the question is answered and the person
    // disappears from the tree.
    mx::CMessageBoxResponder boxes(basedbtest::Fail());
    boxes.Push(IDOK);
    RunPerson([&](CPersonCDirectoryDlg& dlg) {
        dlg.m_tree.SelectItem(ItemStarting(dlg.m_tree, "009 "));
        dlg.SendMessage(WM_COMMAND, ID_MXCMD_DELETE);
        EXPECT_FALSE(ItemStarting(dlg.m_tree, "009 "));
    });
    EXPECT_EQ("0", Cell("SELECT COUNT(*) FROM Person WHERE sPersonId = '009'"));
    EXPECT_EQ("1", Cell("SELECT COUNT(*) FROM Person WHERE sPersonId = '010'"));
    EXPECT_TRUE(LocksFree("Dept Person"));
}

// Find selects the first person matching every filled field.
TEST_P(DirectoryTest, PersonFindMatchesAllFilledFields)
{
    struct Case
    {
        const char* dept;
        const char* code;
        const char* name;
        const char* selected;  // item prefix
        const char* message;
    };
    // Empty fields don't restrict the search: a department alone finds its first person, a name
    // alone finds that person anywhere. In the third row the two fields contradict each other, so
    // the selection stays on the department item it started from.
    const Case cases[] = {
        {"销售部", "", "", "002 ", ""},
        {"", "", "张三", "001 ", ""},
        {"销售部", "", "张三", "行政部(", "没有查到符合要求的个人。"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.selected);
        mx::CMessageBoxResponder boxes(basedbtest::Fail());
        if (*c.message)
            boxes.Push(IDOK);
        t::SetDialogScript(IDD_PERSON_FIND, [&](CWnd* f) {
            Type(*f, 8052, c.dept);
            Type(*f, 8057, c.code);
            Type(*f, 2111, c.name);
            t::Click(::GetDlgItem(f->m_hWnd, IDOK));
        });
        RunPerson([&](CPersonCDirectoryDlg& dlg) {
            dlg.m_tree.SelectItem(ItemStarting(dlg.m_tree, "行政部("));
            dlg.SendMessage(WM_COMMAND, ID_MXCMD_FIND);
            EXPECT_EQ(ItemStarting(dlg.m_tree, c.selected), dlg.m_tree.GetSelectedItem());
        });
        EXPECT_EQ(c.message, Texts(boxes));
    }
}

// The department directory as the user sees it, with a department in use.
TEST_P(DirectoryTest, DepartmentPicture)
{
    RunDept([&](CBranchMDirectoryDlg& dlg) {
        dlg.m_tree.SelectItem(ItemOf(dlg.m_tree, "01"));
        // Opens "02" so that its child "0201" is in the picture; the pending messages are then
        // handled so that the window is painted before it is rendered.
        dlg.m_tree.Expand(ItemOf(dlg.m_tree, "02"), TVE_EXPAND);
        mx::ui::PumpMessages();
        EXPECT_TRUE(t::RenderToPng(dlg.m_hWnd, (t::OutputFolder() + "/DepartmentDirectory.png").c_str()));
    });
}

// The pick dialogs' "编辑" buttons open the directories: the department
// directory on the caller's connections when it has its own, the person
// directory on the module's database.
TEST_P(DirectoryTest, PickersOpenTheDirectories)
{
    const PickEditor dept = GetPickEditor(PickEditorKind::Department);
    const PickEditor person = GetPickEditor(PickEditorKind::Person);
    ASSERT_NE(dept, nullptr);
    ASSERT_NE(person, nullptr);
    // The department script adds 1 and the person script 10, so the sum tells them apart: two
    // department runs and one person run give 12.
    int opened = 0;
    t::SetDialogScript(CBranchMDirectoryDlg::IDD, [&](CWnd* d) {
        ++opened;
        d->SendMessage(WM_COMMAND, ID_MXCMD_EXIT);
    });
    t::SetDialogScript(CPersonCDirectoryDlg::IDD, [&](CWnd* d) {
        opened += 10;
        d->SendMessage(WM_COMMAND, ID_MXCMD_EXIT);
    });
    // Points to the year and the settings database explicitly. The second department call passes
    // an empty context and must open the same directory without them.
    CPickEditContext own;
    own.pDataDB = g_pDB->GetSpecSQLDB(g_lpszMqZwDBName);
    own.pSetDB = g_pDB->GetSpecSQLDB(g_lpszMqZwSetName);
    own.lAccountId = g_lAccountId;
    own.bOwnConnections = TRUE;
    EXPECT_EQ(IDOK, dept(own));
    EXPECT_EQ(IDOK, dept(CPickEditContext()));
    // The person directory is opened by the picker here and not by RunPerson, so the code length
    // has to be set and the cached record reloaded first.
    Exec("UPDATE zAccountM SET lPerson = 3");
    CGetData::LoadzAccountMMemoryMapTable(g_lpszMqZwDBName);
    EXPECT_EQ(IDOK, person(CPickEditContext()));
    EXPECT_EQ(12, opened);
    t::ClearDialogScripts();
}

// The find dialog's department button fills the field from the department
// picker; the person found is then in that department.
TEST_P(DirectoryTest, PersonFindTakesTheDepartmentFromThePicker)
{
    // Items in this picker start with code and bar, unlike the directory's tree. The cast holds
    // because the script is registered for this dialog's own ID.
    t::SetDialogScript(CDeptReferenceDlg::IDD, [](CWnd* p) {
        auto* pick = static_cast<CDeptReferenceDlg*>(p);
        pick->m_tree.SelectItem(ItemStarting(pick->m_tree, "02|"));
        t::Click(::GetDlgItem(p->m_hWnd, IDOK));
    });
    CString shown;
    t::SetDialogScript(IDD_PERSON_FIND, [&](CWnd* f) {
        // The picker opens modally inside this click, so its script has chosen "02" and closed it
        // by the time the click returns and the field can be read.
        t::Click(::GetDlgItem(f->m_hWnd, IDC_PERSON_VIEW));
        f->GetDlgItemText(8052, shown);
        t::Click(::GetDlgItem(f->m_hWnd, IDOK));
    });
    // Only the department is filled in, so the first person of that department, "002", must be
    // selected.
    RunPerson([&](CPersonCDirectoryDlg& dlg) {
        dlg.m_tree.SelectItem(ItemStarting(dlg.m_tree, "行政部("));
        dlg.SendMessage(WM_COMMAND, ID_MXCMD_FIND);
        EXPECT_EQ(ItemStarting(dlg.m_tree, "002 "), dlg.m_tree.GetSelectedItem());
    });
    EXPECT_EQ(CString("销售部"), shown);
}

// TEST_P only defines the tests; this instantiation supplies the parameters they run with.
DBTEST_ENGINES(DirectoryTest);

}  // namespace

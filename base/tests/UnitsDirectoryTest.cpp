// Guards the units directory against duplicate codes and names, deletes of
// units or classes still referred to, writes the database refused shown as
// done, and table locks left behind on any path.
#include <gtest/gtest.h>

#include <functional>
#include <string>

#include "BaseCommands.h"
#include "BaseDbTest.h"
#include "MqCwDB.h"
#include "MxERPLogin.h"
#include "MxbaseGlobals.h"
#include "PickEditors.h"
#include "SqlTestSupport.h"
#include "UiApp.h"
#include "UiTest.h"
#include "UnitComeDirectoryDlg.h"

namespace {

namespace t = mx::ui::test;

// Each test runs once per database engine, chosen by the test parameter. The shape is the same
// throughout: queue the message box answers, drive the dialog from a script while it is modal,
// then compare the boxes shown, the rows stored and the table locks. The scripts hold references
// to locals of the test that set them, so they are cleared at tear-down as well, in case a test
// ended before clearing its own.
class UnitsDirectoryTest : public basedbtest::CLoggedInTest
{
protected:
    UnitsDirectoryTest() { mx::ui::InitApplication(); }
    void TearDownSet() override { t::ClearDialogScripts(); }

    // A second session takes the directory's locks at once.
    bool LocksFree()
    {
        // Opening and closing a second connection can change which one is current, so the test's
        // own is remembered here and selected again after both steps. Code that runs after this
        // check then goes on with the connection it started with.
        MqCwDBInfo* mine = CMqCwDB::DBCurrDB();
        MqCwDBInfo* other = nullptr;
        // A second connection that can't be opened also gives false, so it shows up in the caller
        // as a failed lock check and not as a pass.
        if (!g_pDB->DBNetOpen(other, m_set.YearName().c_str(), GetProductKey().GetString()))
            return false;
        g_pDB->DBSelect(mine);
        const CString names = CMqCwDB::SQLLockNames("EnterClass Enter AssAcc UnregSub RegSub");
        // One call asks for all five tables together, so a lock left on a single one of them is
        // enough to make the result false. A lock that was granted is given back under the same
        // names before the connection closes, or this check would itself disturb the next case.
        const bool locked = other->lpDB->Lock(names.GetString(), 2, 1) != 0;
        if (locked)
            other->lpDB->UnLock(names.GetString(), 2);
        g_pDB->DBClose(other);
        g_pDB->DBSelect(mine);
        return locked;
    }

    // DoModal doesn't return until the dialog is closed, so the script has to run from inside it
    // and the exit command follows at once. A failed ASSERT in the script returns from the script
    // alone: the exit command is still sent, the modal loop still ends, and the checks after Run
    // still take place.
    void Run(const std::function<void(CUnitComeDirectoryDlg&)>& script)
    {
        CUnitComeDirectoryDlg dlg;
        t::SetDialogScript(CUnitComeDirectoryDlg::IDD, [&](CWnd* d) {
            script(dlg);
            d->SendMessage(WM_COMMAND, ID_MXCMD_EXIT);
        });
        EXPECT_EQ(IDOK, dlg.DoModal());
        // The script captured dlg and script by reference, and both are gone once Run returns.
        t::ClearDialogScripts();
    }
};

// Looks at the top level alone, where the classes are, and compares the whole text. The result is
// null when no class has that text.
HTREEITEM Top(CTreeCtrl& tree, const char* text)
{
    for (HTREEITEM h = tree.GetRootItem(); h; h = tree.GetNextSiblingItem(h))
        if (tree.GetItemText(h) == text)
            return h;
    return nullptr;
}

// Walks two levels, classes and then their units, so a unit is found whichever class it is in.
// Callers use this both to fetch an item and, through the null result, to show that a unit is
// gone.
HTREEITEM Unit(CTreeCtrl& tree, const char* code)
{
    for (HTREEITEM c = tree.GetRootItem(); c; c = tree.GetNextSiblingItem(c))
        for (HTREEITEM u = tree.GetChildItem(c); u; u = tree.GetNextSiblingItem(u)) {
            CString text = tree.GetItemText(u);
            // The item text is code, space, name: "007 七号厂" is cut at the first space to "007".
            // The whole code is compared, so "00" would not find it.
            if (text.Left(text.Find(' ')) == code)
                return u;
        }
    return nullptr;
}

void TypeIn(CWnd& d, UINT id, const char* text) { t::TypeText(::GetDlgItem(d.m_hWnd, static_cast<int>(id)), text); }
void Save(CWnd& d) { t::Click(::GetDlgItem(d.m_hWnd, IDC_UNIT_SAVE)); }

// The number of "|"-separated texts in s ("" has none).
int Parts(const std::string& s)
{
    // A text that isn't empty has one part more than it has bars: "a|b" starts at 1, meets one bar
    // and gives 2. The class commands test uses this to queue one answer per expected box.
    int n = s.empty() ? 0 : 1;
    for (char ch : s)
        n += ch == '|';
    return n;
}

using basedbtest::Texts;

// "其它" comes first and holds the units without a class; classes follow in
// lId order with their units.
TEST_P(UnitsDirectoryTest, TreeShowsOtherFirstThenTheClasses)
{
    // Class 0 has no row of its own in EnterClass; a unit that carries it must appear under "其它".
    Exec("INSERT INTO Enter (lId, lClassId, lEnterId, sEnterId, sEnterName, lCredit) VALUES (9, 0, 9, '009', "
         "'散户', 0)");
    Run([&](CUnitComeDirectoryDlg& dlg) {
        HTREEITEM first = dlg.m_tree.GetRootItem();
        ASSERT_TRUE(first);
        EXPECT_EQ(CString("其它"), dlg.m_tree.GetItemText(first));
        EXPECT_EQ(CString("客户"), dlg.m_tree.GetItemText(dlg.m_tree.GetNextSiblingItem(first)));
        EXPECT_EQ(first, dlg.m_tree.GetParentItem(Unit(dlg.m_tree, "009")));
        EXPECT_EQ(Top(dlg.m_tree, "供应商"), dlg.m_tree.GetParentItem(Unit(dlg.m_tree, "003")));
        // The script has selected nothing yet, so this covers the state in which the dialog opens.
        EXPECT_FALSE(dlg.m_pToolBar->IsButtonEnabled(ID_MXCMD_CLASSDEL)) << "其它 is never deleted";
    });
}

// Adding to the selected class: code required, no duplicate code or name.
TEST_P(UnitsDirectoryTest, AddChecksCodeAndDuplicates)
{
    struct Case
    {
        const char* cls;
        const char* code;
        const char* name;
        const char* message;
        const char* storedClass;  // lClassId stored, nullptr none
    };
    // The rows run in turn on the same database, and the two stored units stay for the later rows.
    // Each refused row breaks one rule: "001 新厂" repeats just a code, "006 东方公司" just a name, and
    // the last has a new name but no code. So each message is tied to its own check.
    const Case cases[] = {
        {"客户", "004", "西方公司", "", "1"},
        {"其它", "005", "零散客户", "", "0"},
        {"供应商", "001", "新厂", "单位编号不能重复!", nullptr},
        {"供应商", "006", "东方公司", "单位名称不能重复!", nullptr},
        {"客户", "", "无编号", "单位编号不能为空!", nullptr},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.code);
        mx::CMessageBoxResponder boxes(basedbtest::Fail());
        // An answer is queued just for the rows that expect a message. The comparison of the texts
        // further down also catches a box that came up where none was expected.
        if (*c.message)
            boxes.Push(IDOK);
        Run([&](CUnitComeDirectoryDlg& dlg) {
            dlg.m_tree.SelectItem(Top(dlg.m_tree, c.cls));
            // Selecting a class puts the dialog in add mode, while selecting a unit gives 0, as
            // the edit test checks. Save stays disabled until something is typed.
            EXPECT_EQ(1, dlg.m_bAddMode);
            EXPECT_FALSE(::IsWindowEnabled(::GetDlgItem(dlg.m_hWnd, IDC_UNIT_SAVE)));
            TypeIn(dlg, IDC_UNIT_CODE, c.code);
            TypeIn(dlg, IDC_UNIT_NAME, c.name);
            TypeIn(dlg, IDC_UNIT_CREDIT, "5000");
            // This holds for the row without a code too: typing the other fields is enough to
            // enable Save, and the missing code is reported on saving.
            ASSERT_TRUE(::IsWindowEnabled(::GetDlgItem(dlg.m_hWnd, IDC_UNIT_SAVE)));
            Save(dlg);
            if (c.storedClass) {
                HTREEITEM h = Unit(dlg.m_tree, c.code);
                ASSERT_TRUE(h);
                // After a successful add the tree must hold the new unit under the chosen class
                // and have it selected, without the dialog being opened again.
                EXPECT_EQ(h, dlg.m_tree.GetSelectedItem());
                EXPECT_EQ(Top(dlg.m_tree, c.cls), dlg.m_tree.GetParentItem(h));
            }
        });
        EXPECT_EQ(c.message, Texts(boxes));
        // Both code and name are in the condition. With the code alone, the refused "001 新厂" would
        // count the existing unit 001 and give 1 where 0 is expected.
        const std::string where = std::string(" FROM Enter WHERE sEnterId = '") + c.code + "' AND sEnterName = '" +
                                  c.name + "'";
        EXPECT_EQ(c.storedClass ? "1" : "0", Cell("SELECT COUNT(*)" + where));
        if (c.storedClass) {
            EXPECT_EQ(c.storedClass, Cell("SELECT lClassId" + where));
            // A unit added by the dialog gets the same number in lId and lEnterId. The delete test
            // below inserts rows where they differ.
            EXPECT_EQ(Cell("SELECT lId" + where), Cell("SELECT lEnterId" + where));
            EXPECT_EQ("5000", Cell("SELECT lCredit" + where));
        }
        EXPECT_TRUE(LocksFree());
    }
}

// A unit keeps its own code and name when other fields change; another
// unit's name is refused; a failed write is reported and the tree kept.
TEST_P(UnitsDirectoryTest, EditKeepsOwnCodeAndRefusesAnothersName)
{
    struct Case
    {
        const char* name;
        const char* tax;
        bool breakTable;
        const char* message;  // "*" any text
        const char* shown;    // the item text afterwards
    };
    // The order matters, because each row starts from what the one before it left. The first saves
    // the unit under its own unchanged name, which a duplicate check that didn't skip the unit
    // itself would refuse. The second renames it to "东方集团", and the two failing rows must leave
    // exactly that name.
    const Case cases[] = {
        {"东方公司", "91310000", false, "", "001 东方公司"},
        {"东方集团", "", false, "", "001 东方集团"},
        {"南方公司", "", false, "单位名称不能重复!", "001 东方集团"},
        {"东方一号", "", true, "*", "001 东方集团"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        mx::CMessageBoxResponder boxes(basedbtest::Fail());
        if (*c.message)
            boxes.Push(IDOK);
        Run([&](CUnitComeDirectoryDlg& dlg) {
            dlg.m_tree.SelectItem(Unit(dlg.m_tree, "001"));
            EXPECT_EQ(0, dlg.m_bAddMode);
            TypeIn(dlg, IDC_UNIT_NAME, c.name);
            TypeIn(dlg, IDC_UNIT_TAX, c.tax);
            // The column is renamed after the tree is loaded and the unit selected, so it is the
            // save that meets the missing column. The name goes back right after Save, because the
            // lookups below and the later cases need the table whole.
            if (c.breakTable)
                Exec("ALTER TABLE Enter RENAME COLUMN sTaxId TO sTaxGone");
            Save(dlg);
            if (c.breakTable)
                Exec("ALTER TABLE Enter RENAME COLUMN sTaxGone TO sTaxId");
            EXPECT_EQ(CString(c.shown), dlg.m_tree.GetItemText(Unit(dlg.m_tree, "001")));
        });
        if (*c.message == '*') {
            // The wording of a failed write isn't fixed here, so just the number of boxes is
            // checked.
            EXPECT_EQ(1u, boxes.Boxes().size());
        } else {
            EXPECT_EQ(c.message, Texts(boxes));
        }
        // Skips the three digits and the space: "001 东方集团" from position 4 is "东方集团". The tree and
        // the table are thus held to the same name.
        EXPECT_EQ(std::string(c.shown).substr(4), Cell("SELECT sEnterName FROM Enter WHERE sEnterId = '001'"));
        EXPECT_TRUE(LocksFree());
    }
}

// Each referring table alone refuses the delete and shows "已使用"; the row
// deleted is the one read, by its own lId.
TEST_P(UnitsDirectoryTest, DeleteRefusedWhileReferred)
{
    // lId and lEnterId differ: a delete by lEnterId would remove "008".
    Exec("INSERT INTO Enter (lId, lClassId, lEnterId, sEnterId, sEnterName, lCredit) VALUES (7, 2, 8, '007', "
         "'七号厂', 0)");
    Exec("INSERT INTO Enter (lId, lClassId, lEnterId, sEnterId, sEnterName, lCredit) VALUES (8, 2, 9, '008', "
         "'八号厂', 0)");
    // All three rows refer to number 8, which is the lEnterId of "007". A search for references by
    // its lId, 7, would find none and let the delete go through.
    const char* referrers[] = {
        "INSERT INTO AssAcc (lId, byPeroid, lCodeId, lEnterId) VALUES (90, 1, 1, 8)",
        "INSERT INTO UnregSub (lId, lTieId, nRow, lEnterId) VALUES (90, 90, 1, 8)",
        "INSERT INTO RegSub (lId, lTieId, nRow, lEnterId) VALUES (90, 90, 1, 8)",
    };
    for (const char* insert : referrers) {
        SCOPED_TRACE(insert);
        Exec(insert);
        mx::CMessageBoxResponder boxes(basedbtest::Fail());
        // Two boxes are expected here: the question whether to delete, then the refusal.
        boxes.Push(IDOK);
        boxes.Push(IDOK);
        Run([&](CUnitComeDirectoryDlg& dlg) {
            dlg.m_tree.SelectItem(Unit(dlg.m_tree, "007"));
            // The stamp must show as soon as the unit is selected, before any delete is tried.
            EXPECT_TRUE(::IsWindowVisible(::GetDlgItem(dlg.m_hWnd, IDC_UNIT_STAMP)));
            dlg.SendMessage(WM_COMMAND, ID_MXCMD_DELETE);
            EXPECT_TRUE(Unit(dlg.m_tree, "007"));
        });
        EXPECT_EQ("是否删除当前往来单位目录?\n  单位编号:007\n  单位名称:七号厂|该单位已使用,不能删除!", Texts(boxes));
        EXPECT_TRUE(LocksFree());
        // "INSERT INTO " is 12 characters long, so the table name starts at 12 and runs to the
        // next space: for AssAcc that space is at 18, and 18 - 12 gives its 6 letters. Removing
        // the row here leaves the next table to refuse the delete on its own.
        const std::string table = std::string(insert).substr(12, std::string(insert).find(' ', 12) - 12);
        Exec("DELETE FROM " + table + " WHERE lId = 90");
    }
    mx::CMessageBoxResponder boxes(basedbtest::Fail());
    // With no reference left there is just the question to answer; a refusal would be a second
    // box.
    boxes.Push(IDOK);
    Run([&](CUnitComeDirectoryDlg& dlg) {
        dlg.m_tree.SelectItem(Unit(dlg.m_tree, "007"));
        EXPECT_FALSE(::IsWindowVisible(::GetDlgItem(dlg.m_hWnd, IDC_UNIT_STAMP)));
        dlg.SendMessage(WM_COMMAND, ID_MXCMD_DELETE);
        EXPECT_FALSE(Unit(dlg.m_tree, "007"));
    });
    EXPECT_EQ("0", Cell("SELECT COUNT(*) FROM Enter WHERE sEnterId = '007'"));
    EXPECT_EQ("1", Cell("SELECT COUNT(*) FROM Enter WHERE sEnterId = '008'"));
    EXPECT_TRUE(LocksFree());
}

// The unit classes' commands: add (a used name refused), delete (refused
// with units), and moving a unit to another class by name.
TEST_P(UnitsDirectoryTest, UnitClassCommands)
{
    struct Case
    {
        const char* what;
        const char* typed;
        const char* messages;
        const char* check;  // a query and its answer "sql=answer"
    };
    // The order matters here too. "代理商" is added as class 3 and then deleted, which brings the
    // count back to 2. "供应商" is refused while unit 003 is still in it, so that row comes before
    // the moves. The moves then take 003 from class 2, where the unknown name leaves it, to 1 and
    // at last to 0, the number for "其它".
    const Case cases[] = {
        {"add", "客户", "分类名称重复", "SELECT COUNT(*) FROM EnterClass=2"},
        {"add", "代理商", "", "SELECT lClassId FROM EnterClass WHERE sClassName = '代理商'=3"},
        {"del 代理商", "", "是否删除当前分类?\n分类名称:代理商", "SELECT COUNT(*) FROM EnterClass=2"},
        {"del 供应商", "", "该分类有下级,不能删除!", "SELECT COUNT(*) FROM EnterClass=2"},
        {"move", "批发", "无此单位分类!", "SELECT lClassId FROM Enter WHERE sEnterId = '003'=2"},
        {"move", "客户", "", "SELECT lClassId FROM Enter WHERE sEnterId = '003'=1"},
        {"move", "其它", "", "SELECT lClassId FROM Enter WHERE sEnterId = '003'=0"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::string(c.what) + c.typed);
        const std::string what = c.what;
        mx::CMessageBoxResponder boxes(basedbtest::Fail());
        for (int n = Parts(c.messages); n; --n)
            boxes.Push(IDOK);
        // The "del" rows send a command that needs neither dialog; for them the script is set but
        // has nothing to do.
        const UINT dialog = what == "add" ? UINT(CUnitClassAddDlg::IDD) : UINT(CUnitClassChangeDlg::IDD);
        // Must be set before the directory opens. The inner dialog is modal and comes up while the
        // directory's script is still inside its SendMessage or Click, so there is no later moment
        // to set it.
        t::SetDialogScript(dialog, [&](CWnd* d) {
            TypeIn(*d, what == "add" ? IDC_UNITCLASS_NAME : IDC_UNITCLASS_NEW, c.typed);
            t::Click(::GetDlgItem(d->m_hWnd, IDOK));
            if (*c.messages)  // refused: the dialog stays
                t::Click(::GetDlgItem(d->m_hWnd, IDCANCEL));
        });
        CUnitComeDirectoryDlg dlg;
        t::SetDialogScript(CUnitComeDirectoryDlg::IDD, [&](CWnd* d) {
            if (what == "add")
                d->SendMessage(WM_COMMAND, ID_MXCMD_CLASSADD);
            else if (what == "move") {
                dlg.m_tree.SelectItem(Unit(dlg.m_tree, "003"));
                t::Click(::GetDlgItem(d->m_hWnd, IDC_UNIT_VIEW));
            } else {
                // Cuts off "del " to leave the class name: "del 代理商" gives "代理商".
                dlg.m_tree.SelectItem(Top(dlg.m_tree, what.substr(4).c_str()));
                d->SendMessage(WM_COMMAND, ID_MXCMD_CLASSDEL);
            }
            d->SendMessage(WM_COMMAND, ID_MXCMD_EXIT);
        });
        EXPECT_EQ(IDOK, dlg.DoModal());
        t::ClearDialogScripts();
        EXPECT_EQ(c.messages, Texts(boxes));
        const std::string check = c.check;
        // The last "=" is the divider, since a query may hold others: "... WHERE sClassName =
        // '代理商'=3" splits into the query up to the closing quote and the answer "3".
        const size_t eq = check.rfind('=');
        EXPECT_EQ(check.substr(eq + 1), Cell(check.substr(0, eq)));
        EXPECT_TRUE(LocksFree());
    }
}

// The unit picker's "编辑" opens this directory; the window as the user sees it.
TEST_P(UnitsDirectoryTest, PickerOpensItAndPicture)
{
    const PickEditor open = GetPickEditor(PickEditorKind::Unit);
    ASSERT_NE(open, nullptr);
    int opened = 0;
    t::SetDialogScript(CUnitComeDirectoryDlg::IDD, [&](CWnd* d) {
        ++opened;
        // The picker's function builds the dialog itself, so the script reaches its members
        // through the window it is given. The cast holds because the script is registered for this
        // dialog's IDD.
        auto* dlg = static_cast<CUnitComeDirectoryDlg*>(d);
        dlg->m_tree.SelectItem(Unit(dlg->m_tree, "001"));
        dlg->m_tree.Expand(Top(dlg->m_tree, "供应商"), TVE_EXPAND);
        // Lets the messages queued by the selection and the expanding be handled before the window
        // is drawn to the picture.
        mx::ui::PumpMessages();
        // The picture's file name doesn't depend on the engine, so one engine writes it and the
        // others don't overwrite it.
        if (GetParam() == localsql::EngineKind::Sqlite) {
            EXPECT_TRUE(t::RenderToPng(d->m_hWnd, (t::OutputFolder() + "/UnitsDirectory.png").c_str()));
        }
        d->SendMessage(WM_COMMAND, ID_MXCMD_EXIT);
    });
    EXPECT_EQ(IDOK, open(CPickEditContext()));
    // Without the count, a function that returned IDOK and never opened the dialog would pass.
    EXPECT_EQ(1, opened);
}

// Tests written with TEST_P don't run until they are instantiated with parameters.
DBTEST_ENGINES(UnitsDirectoryTest);

}  // namespace

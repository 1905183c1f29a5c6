// Guards the tree pickers, one table over their kinds on both engines:
// trees of the wrong shape (a class left out, children by code length under
// the wrong parent, "其它" not first), filters whose "%" and "_" act as wild
// cards, choices that return the wrong item or let a refused item through, a
// preset detail account not selected, an edit that does not rebuild or opens
// its window without the window's own right, and an override connection left
// changed after a failing query.
#include <gtest/gtest.h>

#include <cstring>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "BaseDbTest.h"
#include "MqCwDB.h"
#include "MxMessageBox.h"
#include "MxbaseGlobals.h"
#include "ObjectReferenceDlg.h"
#include "PickEditors.h"
#include "ReferenceDlgs.h"
#include "SqlTestSupport.h"
#include "UiApp.h"
#include "UiTest.h"

namespace {

namespace t = mx::ui::test;
using basedbtest::CLoggedInTest;

// Lists one level of the tree in display order, without going into grandchildren. A null parent
// means the top level, so a failed search passed on as the parent yields the roots and not an
// empty list.
std::vector<std::string> Texts(CTreeCtrl& tree, HTREEITEM parent)
{
    std::vector<std::string> out;
    for (HTREEITEM i = parent ? tree.GetChildItem(parent) : tree.GetRootItem(); i; i = tree.GetNextSiblingItem(i))
        out.emplace_back(tree.GetItemText(i).GetString());
    return out;
}

// Picks the item with that text the way the case says: "确定" or a double-click.
void Pick(CTreePickDlg* d, const char* text, bool doubleClick)
{
    HTREEITEM item = d->m_tree.FindMatchItem(text);
    ASSERT_NE(item, nullptr) << text;
    // Opens the parents and scrolls to the item; GetItemRect fails for an item that is not
    // visible.
    d->m_tree.EnsureVisible(item);
    d->m_tree.SelectItem(item);
    if (doubleClick) {
        RECT r{};
        // TRUE asks for the rectangle of the label alone, so a point 3 pixels from its left edge
        // hits the text and not the expand button.
        ASSERT_TRUE(d->m_tree.GetItemRect(item, &r, TRUE));
        t::DoubleClick(d->m_tree.m_hWnd, r.left + 3, (r.top + r.bottom) / 2);
    } else {
        // The dialog is asked for its OK button, as the pickers do not share one id.
        t::Click(::GetDlgItem(d->m_hWnd, d->OkId()));
    }
}

// Adds records to the logged-in account set that the trees must cope with, and starts each test
// with no edit window installed. Tests that need an opener install their own.
class PickTreeTest : public CLoggedInTest
{
protected:
    PickTreeTest() { mx::ui::InitApplication(); }
    void SetUpSet() override
    {
        // The cases install their own edit windows in place of the module's.
        for (int k = 0; k < static_cast<int>(PickEditorKind::Count); ++k)
            SetPickEditor(static_cast<PickEditorKind>(k), nullptr);
        // Two classes past the fixture's five, the last with an account;
        // a department whose name holds "%".
        for (const char* sql :
             {"INSERT INTO zCodeClass (lId, byTrade, lNum, sClsName, bClsDirect, sCol6, bDebitSide, bCol8) VALUES "
              "(6, 0, 6, '共同', 1, '', 1, 0)",
              "INSERT INTO zCodeClass (lId, byTrade, lNum, sClsName, bClsDirect, sCol6, bDebitSide, bCol8) VALUES "
              "(7, 0, 7, '表外', 1, '', 1, 0)",
              "INSERT INTO Code (lId, sCode, sCodeName, sCodeFgn, sType, sCol6, byGrade, sHelp, sAssBook, sBookType, "
              "sMeasure, bEnd, bCol13, bCol14, byExchId, bCash, bBank, bDirect, bCol19, byTrans, bExchange, bIoCash) "
              "VALUES (900, '8001', '备查', '', '表外', '', 1, '', '', '', '', 1, 0, 0, 0, 0, 0, 1, 0, 0, 0, 0)",
              "INSERT INTO Dept (lId, lDeptId, sDeptId, sDeptName, sMemo, lLinkId) VALUES (4, 4, '03', '五折%部', '', "
              "0)"})
            ASSERT_EQ(0, m_set.Year().ExecuteSQL(sql)) << m_set.Year().GetErrorInfo();
        t::ClearDialogScripts();
    }
    void TearDownSet() override
    {
        t::ClearDialogScripts();
        // The openers are global and some of them work on statics that point at this fixture's
        // account set, so none may remain after the test.
        for (int k = 0; k < static_cast<int>(PickEditorKind::Count); ++k)
            SetPickEditor(static_cast<PickEditorKind>(k), nullptr);
    }
    // Presets are given as lId, so the tests look the id up by account code and do not rely on
    // fixed ids.
    LONG IdOfCode(const char* code)
    {
        return std::atol(m_set.Cell(std::string("SELECT lId FROM Code WHERE sCode = '") + code + "'").c_str());
    }
};

// One row per picker: how to build it, the tree it must show, and what it must return. make and
// result belong together, because result casts to the class that make builds.
struct KindCase
{
    const char* name;
    // Builds a new dialog for each run, so that a result left from an earlier run cannot pass the
    // check.
    std::function<std::unique_ptr<CTreePickDlg>()> make;
    // The order counts too, since the lists are compared element by element.
    std::vector<std::string> roots;
    const char* parent;  // an item whose children are checked
    std::vector<std::string> children;
    const char* refused;  // an item that cannot be chosen (nullptr: any may)
    const char* chosen;
    std::function<std::string(CTreePickDlg&)> result;
    std::string want;
};

// The expected trees combine the fixture's records with those added in SetUpSet, such as the
// classes 共同 and 表外 and the department 03. A change to either shows up here.
std::vector<KindCase> Kinds()
{
    auto account = [](CTreePickDlg& d) {
        auto& a = static_cast<CObjectReferenceDlg&>(d);
        return std::string(a.m_strCode.GetString()) + " " + a.m_strCodeName.GetString();
    };
    return {
        {"account",
         [] { return std::make_unique<CObjectReferenceDlg>(); },
         {"资产", "负债", "权益", "成本", "损益", "共同", "表外"},
         "2221 应交税费",
         {"222101 应交增值税"},
         "资产",
         "22210102 销项税额",
         account,
         "22210102 销项税额"},
        {"department",
         [] { return std::make_unique<CDeptReferenceDlg>(); },
         {"01|行政部", "02|销售部", "03|五折%部"},
         "02|销售部",
         {"0201|华东组"},
         nullptr,
         "0201|华东组",
         [](CTreePickDlg& d) {
             auto& x = static_cast<CDeptReferenceDlg&>(d);
             // Gives the id, the bare name and the full item text, so "0201|华东组" must come back as
             // "3 华东组 0201|华东组".
             return std::to_string(x.m_lDeptId) + " " + x.m_strDeptName.GetString() + " " +
                    x.m_strItemText.GetString();
         },
         "3 华东组 0201|华东组"},
        {"person",
         [] { return std::make_unique<CPersonReferenceDlg>(); },
         {"01|行政部", "02|销售部", "03|五折%部"},
         "02|销售部",
         {"0201|华东组", "002|李四"},
         "01|行政部",
         "002|李四",
         [](CTreePickDlg& d) {
             auto& x = static_cast<CPersonReferenceDlg&>(d);
             // The department comes from the item's place in the tree: 李四 hangs under "02|销售部", so
             // 销售部 is expected without its code.
             return std::string(x.m_strPersonName.GetString()) + " " + x.m_strDeptName.GetString();
         },
         "李四 销售部"},
        {"unit",
         [] { return std::make_unique<CItemReference>(); },
         {"其它", "供应商", "客户"},
         "客户",
         {"001|东方公司", "002|南方公司"},
         "客户",
         "003|北方工厂",
         [](CTreePickDlg& d) { return std::string(static_cast<CItemReference&>(d).m_strUnitName.GetString()); },
         "北方工厂"},
        {"project",
         [] { return std::make_unique<CProjectReferenceDlg>("01"); },
         {"001|一号工程", "002|二号工程"},
         nullptr,
         {},
         nullptr,
         "002|二号工程",
         [](CTreePickDlg& d) {
             auto& x = static_cast<CProjectReferenceDlg&>(d);
             return std::to_string(x.m_lItemId) + " " + x.m_strItemName.GetString();
         },
         "2 二号工程"},
    };
}

TEST_P(PickTreeTest, EveryKindShowsItsTreeAndReturnsTheChoice)
{
    // Each kind runs twice, because OK and a double-click must refuse and accept the same items.
    for (const KindCase& c : Kinds())
        for (bool doubleClick : {false, true}) {
            SCOPED_TRACE(std::string(c.name) + (doubleClick ? " double-click" : " OK"));
            // No answer is queued: the items refused in this table are turned down without a box.
            mx::CMessageBoxResponder boxes(basedbtest::Fail());
            std::unique_ptr<CTreePickDlg> dlg = c.make();
            // Shows that the script really ran, as its checks would otherwise be skipped
            // unnoticed.
            bool ran = false;
            t::SetDialogScript(dlg->TemplateId(), [&](CWnd* w) {
                ran = true;
                auto* d = static_cast<CTreePickDlg*>(w);
                EXPECT_EQ(Texts(d->m_tree, nullptr), c.roots);
                if (c.parent) {
                    HTREEITEM parent = d->m_tree.FindMatchItem(c.parent);
                    ASSERT_NE(parent, nullptr);
                    EXPECT_EQ(Texts(d->m_tree, parent), c.children);
                }
                if (c.refused) {
                    // The refusal comes first and the valid choice follows in the same dialog,
                    // which shows that a refused item neither closes the picker nor blocks it.
                    Pick(d, c.refused, doubleClick);
                    ASSERT_NE(d->m_hWnd, nullptr);
                    EXPECT_TRUE(::IsWindow(d->m_hWnd)) << "refused item closed the dialog";
                }
                Pick(d, c.chosen, doubleClick);
            });
            EXPECT_EQ(dlg->DoModal(), IDOK);
            EXPECT_TRUE(ran);
            // Read after the window is gone, so the choice must have been kept in the dialog's
            // members.
            EXPECT_EQ(c.result(*dlg), c.want);
            t::ClearDialogScripts();
        }
}

// The seventh class's account can be chosen, and a chart read in another
// order builds its tree by code length in the order read.
TEST_P(PickTreeTest, AccountTreeFollowsCodeLengthsInReadOrder)
{
    CObjectReferenceDlg dlg;
    // The condition carries its own ORDER BY. Descending codes bring the detail accounts before
    // their parents, the reverse of the usual order.
    dlg.m_strCondition = "lId > 0 AND sCode LIKE '2221%' ORDER BY sCode DESC";
    std::vector<std::string> top, under;
    t::SetDialogScript(CObjectReferenceDlg::IDD, [&](CWnd* w) {
        auto* d = static_cast<CObjectReferenceDlg*>(w);
        HTREEITEM debt = d->m_tree.FindMatchItem("负债");
        ASSERT_NE(debt, nullptr);
        top = Texts(d->m_tree, debt);
        under = Texts(d->m_tree, d->m_tree.FindMatchItem("222101 应交增值税"));
        t::Click(::GetDlgItem(d->m_hWnd, IDCANCEL));
    });
    EXPECT_EQ(dlg.DoModal(), IDCANCEL);
    // Read 22210102, 22210101, 222101, 2221: equal lengths are siblings, a
    // shorter code ends the run, and a folder takes what follows it.
    EXPECT_EQ(top, (std::vector<std::string>{"22210102 销项税额", "22210101 进项税额", "222101 应交增值税"}));
    // 222101 is a folder, so 2221, the next account read, lands below it although its code is
    // shorter.
    EXPECT_EQ(under, std::vector<std::string>{"2221 应交税费"});
}

// m_bDetailOnly limits what can be chosen, not what can be preselected: the second case starts on
// 2221, a folder, and is refused only when that folder is confirmed.
TEST_P(PickTreeTest, PresetAccountIsSelectedAndDetailOnlyRefusesFolders)
{
    struct Case
    {
        const char* preset;
        const char* refused;  // chosen first with m_bDetailOnly
        const char* chosen;
    };
    const Case cases[] = {{"100201", "1002 银行存款", "100202 美元户"}, {"2221", "2221 应交税费", "22210101 进项税额"}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.preset);
        mx::CMessageBoxResponder boxes(basedbtest::Fail());
        // Only the refusal may raise a box; the valid choice after it must raise none.
        boxes.Push(IDOK);
        CObjectReferenceDlg dlg;
        dlg.m_bDetailOnly = 1;
        dlg.m_lPresetId = IdOfCode(c.preset);
        std::string selected, afterRefusal;
        t::SetDialogScript(CObjectReferenceDlg::IDD, [&](CWnd* w) {
            auto* d = static_cast<CObjectReferenceDlg*>(w);
            selected = d->m_tree.GetItemText(d->m_tree.GetSelectedItem()).GetString();
            Pick(d, c.refused, false);
            // Taken between the two picks, since the second one closes the dialog.
            afterRefusal = ::IsWindow(d->m_hWnd) ? "open" : "closed";
            Pick(d, c.chosen, false);
        });
        EXPECT_EQ(dlg.DoModal(), IDOK);
        // An item reads as code, space, name, so only the leading part is compared with the preset
        // code.
        EXPECT_EQ(selected.substr(0, std::strlen(c.preset)), c.preset);
        EXPECT_EQ(afterRefusal, "open");
        ASSERT_EQ(boxes.Boxes().size(), 1u);
        EXPECT_STREQ(boxes.Boxes()[0].text, "请选择明细科目!");
        EXPECT_EQ(std::string(dlg.m_strCode.GetString()) + " " + dlg.m_strCodeName.GetString(), c.chosen);
    }
}

// Runs each filter through the department picker and the unit picker, whose queries differ.
TEST_P(PickTreeTest, TypedFiltersMatchOnlyThemselves)
{
    struct Case
    {
        const char* filter;
        std::vector<std::string> depts;   // department picker: the top level
        std::vector<std::string> others;  // unit picker: the customers shown
    };
    // As a wild card "%" would let every department through, but only 五折%部 contains it. "_" would
    // match any character, and here matches nothing. The quote must not end the SQL string. 华东组
    // moves to the top level because its parent 02 is filtered out. 方 also occurs in 北方工厂, which
    // is missing from the result because it is no customer.
    const Case cases[] = {
        {"华东", {"0201|华东组"}, {}},
        {"%", {"03|五折%部"}, {}},
        {"_", {}, {}},
        {"'", {}, {}},
        {"方", {}, {"001|东方公司", "002|南方公司"}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.filter);
        CDeptReferenceDlg dept;
        dept.m_strFilter = c.filter;
        std::vector<std::string> got;
        t::SetDialogScript(CDeptReferenceDlg::IDD, [&](CWnd* w) {
            got = Texts(static_cast<CTreePickDlg*>(w)->m_tree, nullptr);
            t::Click(::GetDlgItem(w->m_hWnd, IDCANCEL));
        });
        EXPECT_EQ(dept.DoModal(), IDCANCEL);
        EXPECT_EQ(got, c.depts);
        CItemReference unit;
        unit.m_strFilter = c.filter;
        std::vector<std::string> customers;
        t::SetDialogScript(CItemReference::IDD, [&](CWnd* w) {
            auto* d = static_cast<CTreePickDlg*>(w);
            // The group 客户 has to stay even when no customer matches; without it the null parent
            // would make Texts list the top level.
            customers = Texts(d->m_tree, d->m_tree.FindMatchItem("客户"));
            t::Click(::GetDlgItem(w->m_hWnd, IDCANCEL));
        });
        EXPECT_EQ(unit.DoModal(), IDCANCEL);
        EXPECT_EQ(customers, c.others);
    }
    // A person filter narrows persons only.
    CPersonReferenceDlg person;
    person.m_strFilter = "张";
    std::vector<std::string> roots, admin, sales;
    // Starts as true, the failing value, so a script that never ran cannot pass.
    bool okEnabled = true;
    t::SetDialogScript(CPersonReferenceDlg::IDD, [&](CWnd* w) {
        auto* d = static_cast<CTreePickDlg*>(w);
        roots = Texts(d->m_tree, nullptr);
        admin = Texts(d->m_tree, d->m_tree.FindMatchItem("01|行政部"));
        // 李四 is filtered out, but the sub-department 0201 stays, as the filter does not touch
        // departments.
        sales = Texts(d->m_tree, d->m_tree.FindMatchItem("02|销售部"));
        okEnabled = ::IsWindowEnabled(::GetDlgItem(w->m_hWnd, IDOK));
        t::Click(::GetDlgItem(w->m_hWnd, IDCANCEL));
    });
    EXPECT_EQ(person.DoModal(), IDCANCEL);
    EXPECT_EQ(roots.size(), 3u);
    EXPECT_EQ(admin, std::vector<std::string>{"001|张三"});
    EXPECT_EQ(sales, std::vector<std::string>{"0201|华东组"});
    EXPECT_FALSE(okEnabled) << "a department is selected first";
}

// The edit buttons follow their openers, and an opener's IDOK rebuilds.
TEST_P(PickTreeTest, EditButtonRunsTheInstalledWindowAndRebuilds)
{
    static basetest::CAccountSet* s_set = nullptr;
    // The opener lambdas capture nothing, so what they need reaches them through statics. The
    // pointer is set anew in each run because m_set belongs to the current fixture object.
    s_set = &m_set;
    struct Case
    {
        PickEditorKind kind;
        std::function<std::unique_ptr<CTreePickDlg>()> make;
        // Run by the opener in place of a real edit window, as if the user had added this record
        // there.
        const char* insert;
        const char* added;
    };
    const Case cases[] = {
        {PickEditorKind::Department, [] { return std::make_unique<CDeptReferenceDlg>(); },
         "INSERT INTO Dept (lId, lDeptId, sDeptId, sDeptName, sMemo, lLinkId) VALUES (9, 9, '04', '财务部', '', 0)",
         "04|财务部"},
        {PickEditorKind::Unit, [] { return std::make_unique<CItemReference>(); },
         "INSERT INTO Enter (lId, sEnterId, sEnterName, lClassId) VALUES (9, '009', '西方公司', 0)", "009|西方公司"},
        {PickEditorKind::ProjectItems, [] { return std::make_unique<CProjectReferenceDlg>("01"); },
         "INSERT INTO ProjItems01 (lId, Field0, Field1) VALUES (9, '009', '九号工程')", "009|九号工程"},
    };
    for (const Case& c : cases) {
        static const char* s_insert = nullptr;
        static CString s_class;
        // A static is initialised only on the first pass, so its value is assigned on every pass.
        s_insert = c.insert;
        // Emptied so that the class code of an earlier case cannot satisfy the check below.
        s_class.Empty();
        // Without an opener the button is disabled.
        {
            std::unique_ptr<CTreePickDlg> dlg = c.make();
            // Starts as TRUE, so the check fails if the script does not run.
            BOOL enabled = TRUE;
            t::SetDialogScript(dlg->TemplateId(), [&](CWnd* w) {
                enabled = ::IsWindowEnabled(::GetDlgItem(w->m_hWnd, static_cast<CTreePickDlg*>(w)->EditId()));
                t::Click(::GetDlgItem(w->m_hWnd, IDCANCEL));
            });
            dlg->DoModal();
            EXPECT_FALSE(enabled);
        }
        SetPickEditor(c.kind, [](const CPickEditContext& context) -> INT_PTR {
            s_class = context.strClassCode;
            // IDOK is returned only when the record was really added; that result is what makes
            // the picker rebuild its tree.
            return s_set->Year().ExecuteSQL(s_insert) == 0 ? IDOK : IDCANCEL;
        });
        std::unique_ptr<CTreePickDlg> dlg = c.make();
        // Both start with the failing value, so the checks hold only if the script sets them.
        bool before = true, after = false;
        t::SetDialogScript(dlg->TemplateId(), [&](CWnd* w) {
            auto* d = static_cast<CTreePickDlg*>(w);
            before = d->m_tree.FindMatchItem(c.added) != nullptr;
            t::Click(::GetDlgItem(w->m_hWnd, d->EditId()));
            // The item is searched again by text, since a rebuild replaces the items and old
            // handles are of no use.
            after = d->m_tree.FindMatchItem(c.added) != nullptr;
            t::Click(::GetDlgItem(w->m_hWnd, IDCANCEL));
        });
        // The opener's IDOK ends the edit and not the picker, which is still open for this cancel.
        EXPECT_EQ(dlg->DoModal(), IDCANCEL);
        EXPECT_FALSE(before) << c.added;
        EXPECT_TRUE(after) << c.added;
        if (c.kind == PickEditorKind::ProjectItems) {
            // The project picker must hand its class code on, as the opener has no other way to
            // know which project table is meant.
            EXPECT_EQ(s_class, CString("01"));
        }
    }
    // The chart window is offered only when the module's root path is set.
    SetPickEditor(PickEditorKind::Chart, [](const CPickEditContext&) -> INT_PTR { return IDCANCEL; });
    char* root = g_lpszAppRootPath;
    char empty[] = "";
    // Tries the module's own path, a null pointer and an empty string; the last two must both
    // count as not set.
    for (char* path : {root, static_cast<char*>(nullptr), empty}) {
        // Set before the dialog is built, so the dialog sees the value whenever it looks.
        g_lpszAppRootPath = path;
        CObjectReferenceDlg dlg;
        BOOL enabled = FALSE;
        t::SetDialogScript(CObjectReferenceDlg::IDD, [&](CWnd* w) {
            enabled = ::IsWindowEnabled(::GetDlgItem(w->m_hWnd, 8044));
            t::Click(::GetDlgItem(w->m_hWnd, IDCANCEL));
        });
        dlg.DoModal();
        EXPECT_EQ(enabled != FALSE, path && *path) << (path ? path : "(null)");
    }
    // Put back because the path is global and later tests in the same process use it.
    g_lpszAppRootPath = root;
}

// The window behind "编辑" asks the right its own module's command asks: an
// operator without it is told so and nothing opens (a voucher clerk adds no
// account from the entry window's picker).
TEST_P(PickTreeTest, EditButtonAsksTheRightOfItsWindow)
{
    struct Case
    {
        PickEditorKind kind;
        // Counted from 1 within the rights text: right 41 is the character at index 40.
        int nRight;
        std::function<std::unique_ptr<CTreePickDlg>()> make;
    };
    const Case cases[] = {
        {PickEditorKind::Chart, 41, [] { return std::make_unique<CObjectReferenceDlg>(); }},
        {PickEditorKind::Department, 8, [] { return std::make_unique<CDeptReferenceDlg>(); }},
        {PickEditorKind::Unit, 75, [] { return std::make_unique<CItemReference>(); }},
        {PickEditorKind::ProjectItems, 13, [] { return std::make_unique<CProjectReferenceDlg>("01"); }},
    };
    const char* savedMode = g_lpArgument;
    g_lpArgument = nullptr;  // rights from the operator's rights text
    // Copies the text, because the loop below overwrites single characters in the operator's own
    // buffer.
    const std::string savedRights = g_lpLogonUserInfo->lpszAuth;
    static int s_opened = 0;
    for (const Case& c : cases) {
        SetPickEditor(c.kind, [](const CPickEditContext&) -> INT_PTR {
            ++s_opened;
            return IDCANCEL;
        });
        for (const bool held : {false, true}) {
            SCOPED_TRACE(testing::Message() << "right " << c.nRight << (held ? " held" : " withheld"));
            // Changes just the one right, so the outcome cannot come from any other.
            g_lpLogonUserInfo->lpszAuth[c.nRight - 1] = held ? 'Y' : 'N';
            s_opened = 0;
            mx::CMessageBoxResponder boxes([](const CString&) {});
            // The answer is queued in both runs, though only the one without the right may use it.
            boxes.Push(IDOK);
            std::unique_ptr<CTreePickDlg> dlg = c.make();
            t::SetDialogScript(dlg->TemplateId(), [&](CWnd* w) {
                t::Click(::GetDlgItem(w->m_hWnd, static_cast<CTreePickDlg*>(w)->EditId()));
                t::Click(::GetDlgItem(w->m_hWnd, IDCANCEL));
            });
            dlg->DoModal();
            // With the right the window opens once and no box appears; without it a box appears
            // and the opener is not called.
            EXPECT_EQ(held ? 1 : 0, s_opened);
            ASSERT_EQ(held ? 0u : 1u, boxes.Boxes().size());
            if (!held) {
                EXPECT_STREQ("你没有此项操作的权限.\n   请与财务主管联系.", boxes.Boxes()[0].text.GetString());
            }
        }
        // Removed before the next kind, so each case runs with its own opener alone.
        SetPickEditor(c.kind, nullptr);
    }
    // Writes the same number of characters back in place, so the terminator after them is left as
    // it is.
    std::copy(savedRights.begin(), savedRights.end(), g_lpLogonUserInfo->lpszAuth);
    g_lpArgument = savedMode;
}

// The override connection is static and shared by the whole process. A picker may change it for
// its queries but must put it back on every way out, including the one taken when a query fails.
TEST_P(PickTreeTest, OverrideIsRestoredAfterFailingQueries)
{
    char* setName = g_lpszMqZwSetName;
    CSQLDB* other = g_pDB->GetSpecSQLDB(setName);
    ASSERT_NE(other, nullptr);
    CMqCwDB::SetOutSQLDB(other);
    {
        CObjectReferenceDlg dlg;
        // Names a column that does not exist, so the account query fails on both engines while the
        // classes are still read.
        dlg.m_strCondition = "no such column > 0";
        // Starts with a value other than the expected 7.
        std::size_t items = 1;
        t::SetDialogScript(CObjectReferenceDlg::IDD, [&](CWnd* w) {
            items = static_cast<CTreePickDlg*>(w)->m_tree.GetCount();
            t::Click(::GetDlgItem(w->m_hWnd, IDCANCEL));
        });
        dlg.DoModal();
        EXPECT_EQ(CMqCwDB::GetOutSQLDB(), other);
        // The fixture's five classes and the two added in SetUpSet.
        EXPECT_EQ(items, 7u) << "the classes without accounts";
        mx::CMessageBoxResponder boxes(basedbtest::Fail());
        // The check works without an open window, and it too must leave the override alone.
        EXPECT_EQ(dlg.IsValidateSubject("1001"), 1);
        EXPECT_EQ(CMqCwDB::GetOutSQLDB(), other);
    }
    {
        // No project table matches this class code, so the tree stays empty. The script presses OK
        // first, which must not close the dialog, and then cancels.
        CProjectReferenceDlg dlg("0'");
        t::SetDialogScript(CProjectReferenceDlg::IDD,
                           [&](CWnd* w) { t::Click(::GetDlgItem(w->m_hWnd, IDOK)); t::Click(::GetDlgItem(w->m_hWnd, IDCANCEL)); });
        EXPECT_EQ(dlg.DoModal(), IDCANCEL) << "no item, no IDOK";
        EXPECT_EQ(CMqCwDB::GetOutSQLDB(), other);
    }
    // Cleared by hand, as the override would otherwise carry over into later tests.
    CMqCwDB::SetOutSQLDB(nullptr);
}

// The given finance object serves the dialog only: the module's object and
// database names stay.
TEST_P(PickTreeTest, GivenObjectLeavesTheModuleGlobals)
{
    // Remembers the pointers themselves; the checks at the end compare addresses, not contents.
    CMqCwDB* module = g_pDB;
    char* name = g_lpszMqZwDBName;
    MqCwDBInfo* current = CMqCwDB::DBCurrDB();
    CItemReference units(g_pDB, g_lpszMqZwDBName);
    CProjectReferenceDlg projects("01", g_pDB);
    std::vector<std::string> unitRoots, projectRoots;
    // Both scripts can be registered together, because each is tied to its own template id.
    t::SetDialogScript(CItemReference::IDD, [&](CWnd* w) {
        unitRoots = Texts(static_cast<CTreePickDlg*>(w)->m_tree, nullptr);
        t::Click(::GetDlgItem(w->m_hWnd, IDCANCEL));
    });
    t::SetDialogScript(CProjectReferenceDlg::IDD, [&](CWnd* w) {
        projectRoots = Texts(static_cast<CTreePickDlg*>(w)->m_tree, nullptr);
        t::Click(::GetDlgItem(w->m_hWnd, IDCANCEL));
    });
    units.DoModal();
    projects.DoModal();
    EXPECT_EQ(unitRoots, (std::vector<std::string>{"其它", "供应商", "客户"}));
    EXPECT_EQ(projectRoots.size(), 2u);
    // Checked while both dialogs still exist, so a change that only their destructors would undo
    // is caught as well.
    EXPECT_EQ(g_pDB, module);
    EXPECT_EQ(g_lpszMqZwDBName, name);
    EXPECT_EQ(CMqCwDB::DBCurrDB(), current);
}

TEST_P(PickTreeTest, IsValidateSubjectAcceptsOnlyWhenEveryMatchPasses)
{
    // Gives two accounts the same help code. YH stands for two accounts that both pass; XJ stands
    // for 1001, which passes, and 1122, which does not.
    for (const char* sql : {"UPDATE Code SET sHelp = 'XJ' WHERE sCode IN ('1001', '1122')",
                            "UPDATE Code SET sHelp = 'YH' WHERE sCode IN ('100201', '100202')"})
        ASSERT_EQ(0, m_set.Year().ExecuteSQL(sql));
    struct Case
    {
        const char* text;
        int want;
        const char* message;  // nullptr: none
    };
    // A text may be a code, a name or a help code. XJ is refused although 1001 alone would pass,
    // because 1122 is matched too. The last text contains quotes and must be looked up as it
    // stands, where it matches no account.
    const Case cases[] = {
        {"1001", 1, nullptr},
        {"库存现金", 1, nullptr},
        {"YH", 1, nullptr},
        {"1002", 0, "必须是明细科目!"},
        {"1122", 0, "转帐凭证不包含个人和单位往来科目"},
        {"1221", 0, "转帐凭证不包含个人和单位往来科目"},
        {"XJ", 0, "转帐凭证不包含个人和单位往来科目"},
        {"9999", 0, "非法的科目"},
        {"1001' OR '1' = '1", 0, "非法的科目"},
    };
    // One dialog that is never shown serves all cases, so a refusal must not affect the case after
    // it.
    CObjectReferenceDlg dlg;
    for (const Case& c : cases) {
        mx::CMessageBoxResponder boxes(basedbtest::Fail());
        if (c.message)
            boxes.Push(IDOK);
        EXPECT_EQ(dlg.IsValidateSubject(c.text), c.want) << c.text;
        // Accepted texts must stay silent, and refused ones must raise exactly one box even when
        // several accounts match.
        ASSERT_EQ(boxes.Boxes().size(), c.message ? 1u : 0u) << c.text;
        if (c.message) {
            EXPECT_STREQ(boxes.Boxes()[0].text, c.message) << c.text;
        }
    }
}

TEST_P(PickTreeTest, SubjectFindTakesTheCodeAndRefusesEmpty)
{
    CSubjectFindDlg find;
    bool stayed = false;
    // Registered before the find dialog opens, because the account picker is started from inside
    // it.
    t::SetDialogScript(CObjectReferenceDlg::IDD, [&](CWnd* w) {
        Pick(static_cast<CTreePickDlg*>(w), "100202 美元户", false);
    });
    t::SetDialogScript(CSubjectFindDlg::IDD, [&](CWnd* w) {
        // Nothing has been entered yet, so this OK must leave the dialog open.
        t::Click(::GetDlgItem(w->m_hWnd, IDOK));
        stayed = ::IsWindow(w->m_hWnd);
        // Opens the account picker, whose script picks 100202. The click returns once the picker
        // has closed, and the next OK then finds a code.
        t::Click(::GetDlgItem(w->m_hWnd, 8082));
        t::Click(::GetDlgItem(w->m_hWnd, IDOK));
    });
    EXPECT_EQ(find.DoModal(), IDOK);
    EXPECT_TRUE(stayed);
    // Only the code is taken over, without the account name.
    EXPECT_EQ(find.m_strSubject, CString("100202"));
}

TEST_P(PickTreeTest, AccountPickerPicture)
{
    CObjectReferenceDlg dlg;
    // The marks describe the selected account, so the preset decides which of them are set.
    dlg.m_lPresetId = IdOfCode("100202");
    std::vector<int> marks;
    t::SetDialogScript(CObjectReferenceDlg::IDD, [&](CWnd* w) {
        auto picture = [w](int id) { return static_cast<CStatic*>(w->GetDlgItem(id))->GetBitmap(); };
        // The picture of control 2614 serves as the unmarked one. The others count as marked when
        // their bitmap handle differs from it.
        const HBITMAP clear = picture(2614);
        EXPECT_NE(clear, nullptr);
        // The order of the ids is the order of the marks: the ones expected at positions 3, 6 and
        // 7, counted from 0, are controls 2607, 2613 and 2610.
        for (int id : {2614, 2611, 2608, 2607, 2609, 2612, 2613, 2610})
            marks.push_back(picture(id) != clear ? 1 : 0);
        // Both engines would write the same file, so the picture is saved in the SQLite run only.
        if (GetParam() == localsql::EngineKind::Sqlite) {
            EXPECT_TRUE(t::RenderToPng(w->m_hWnd, (t::OutputFolder() + "/AccountPicker.png").c_str()));
        }
        t::Click(::GetDlgItem(w->m_hWnd, IDCANCEL));
    });
    dlg.DoModal();
    // 100202 美元户: bank book (E), journal (R) and foreign currency.
    EXPECT_EQ(marks, (std::vector<int>{0, 0, 0, 1, 0, 0, 1, 1}));
}

DBTEST_ENGINES(PickTreeTest);

}  // namespace

// Guards against cash-flow windows that accept a broken code scheme, lose a
// class's place in the tree (a code such as "01" read as a number), leave a
// parent's leaf flag wrong, let a class with items change its code, show a
// refused item as saved, or let an item that voucher lines use be changed.
#include "IoCashItemDlg.h"
#include "IoCashSetupDlg.h"
#include "IoCashStore.h"
#include "MqCwTrans.h"
#include "MxBasicTestFixture.h"

namespace {

using namespace basictest;
namespace iocash = mxbasic::iocash;
namespace t = mx::ui::test;

class IoCash : public MxBasicTest, public ::testing::WithParamInterface<localsql::EngineKind>
{
protected:
    static bool Pg() { return GetParam() == localsql::EngineKind::Postgres; }
    void SetUp() override
    {
        MxBasicTest::SetUp();
        if (Pg())
            DBTEST_NEED_POSTGRES();
        ASSERT_TRUE(m_set.Create(Engine(Pg()), Pg() ? std::string() : basetest::CAccountSet::GatewayFolder(),
                                 2003, 1));
        std::string error;
        ASSERT_TRUE(m_set.LogIn(basetest::CLogIn(), error)) << error;
    }
    void TearDown() override
    {
        CMqCwTrans::FailStatement(0);
        m_set.LogOut();
        MxBasicTest::TearDown();
    }

    std::string Cell(const std::string& sql) { return m_set.Cell(sql); }
    std::string EndOf(const char* code) { return Cell(std::string("SELECT bEnd FROM IoCashClass WHERE sClassCode = '") + code + "'"); }
    void Exec(const std::string& sql) { ASSERT_EQ(m_set.Year().ExecuteSQL(sql.c_str()), 0) << sql; }

    // The texts of the boxes shown while f runs, each answered with answer.
    std::vector<std::string> Boxes(const std::function<void()>& f, int answer = IDOK)
    {
        mx::CMessageBoxResponder boxes([](const CString&) {});
        for (int i = 0; i < 8; ++i)
            boxes.Push(answer);
        f();
        std::vector<std::string> out;
        for (const auto& b : boxes.Boxes())
            out.push_back(b.text.GetString());
        return out;
    }

    basetest::CAccountSet m_set;
};

using Texts = std::vector<std::string>;

TEST_P(IoCash, TheCodeSchemeIsContiguousAndFixedByLevel2Classes)
{
    auto run = [&](const std::function<void(CWnd*)>& script) {
        t::SetDialogScript(IDD_IOCASH_GRADE, [&](CWnd* d) {
            script(d);
            if (static_cast<CDialog*>(d)->ContinueModal())
                static_cast<CDialog*>(d)->EndDialog(IDCANCEL);
        });
        CIoCashGradeDlg dlg(nullptr);
        return dlg.DoModal();
    };
    EXPECT_EQ(Boxes([&] {
                  EXPECT_EQ(run([&](CWnd* d) {
                                t::TypeText(::GetDlgItem(d->m_hWnd, IDC_IOCASH_LEVEL1), "0");
                                EXPECT_EQ(ItemText(d, IDC_IOCASH_LEVEL1), "");
                                t::TypeText(::GetDlgItem(d->m_hWnd, IDC_IOCASH_LEVEL2), "3");
                                t::Click(::GetDlgItem(d->m_hWnd, IDOK));
                                EXPECT_TRUE(static_cast<CDialog*>(d)->ContinueModal()) << "a gap stays";
                                d->SetDlgItemText(IDC_IOCASH_LEVEL2, "");
                                t::Click(::GetDlgItem(d->m_hWnd, IDOK));
                            }),
                            IDOK);
              }),
              (Texts{"编码长度不能为0", "编码定义必须连续"}));
    EXPECT_EQ(Cell("SELECT COUNT(*) FROM IoCashGrade"), "0") << "two empty levels write nothing";
    EXPECT_EQ(run([&](CWnd* d) {
                  d->SetDlgItemText(IDC_IOCASH_LEVEL1, "2");
                  d->SetDlgItemText(IDC_IOCASH_LEVEL2, "2");
                  t::Click(::GetDlgItem(d->m_hWnd, IDOK));
              }),
              IDOK);
    EXPECT_EQ(Cell("SELECT sGrade FROM IoCashGrade"), "22");
    EXPECT_EQ(run([&](CWnd* d) {
                  d->SetDlgItemText(IDC_IOCASH_LEVEL2, "3");
                  t::Click(::GetDlgItem(d->m_hWnd, IDOK));
              }),
              IDOK);
    EXPECT_EQ(Cell("SELECT sGrade FROM IoCashGrade"), "23");
    EXPECT_EQ(Cell("SELECT COUNT(*) FROM IoCashGrade"), "1");
    // A level-2 class fixes the scheme: both edits disabled, OK writes nothing.
    Exec("INSERT INTO IoCashClass (lId, sClassCode, sClassName, lGrade, bEnd) VALUES (1, '01', '经营', 1, 0)");
    Exec("INSERT INTO IoCashClass (lId, sClassCode, sClassName, lGrade, bEnd) VALUES (2, '01001', '收入', 2, 1)");
    run([&](CWnd* d) {
        EXPECT_FALSE(::IsWindowEnabled(::GetDlgItem(d->m_hWnd, IDC_IOCASH_LEVEL1)));
        EXPECT_FALSE(::IsWindowEnabled(::GetDlgItem(d->m_hWnd, IDC_IOCASH_LEVEL2)));
        EXPECT_EQ(ItemText(d, IDC_IOCASH_LEVEL1) + ItemText(d, IDC_IOCASH_LEVEL2), "23");
    });
}

// The class dialog: its refusals, the leaf flags of a parent as subclasses
// come and go, the codes with leading zeros found again, a class with items
// kept from a new code and from deletion, a failed write shown.
TEST_P(IoCash, ClassesKeepTheirTreeAndLeafFlags)
{
    // Without a scheme the dialog ends at once.
    EXPECT_EQ(Boxes([&] {
                  CIoCashClassDlg dlg(nullptr);
                  EXPECT_EQ(dlg.DoModal(), 0);
              }),
              Texts{"请先设置现金流量项目级次！"});
    Exec("INSERT INTO IoCashGrade (lId, sGrade) VALUES (1, '22')");
    Texts shown;
    t::SetDialogScript(IDD_IOCASH_CLASS, [&](CWnd* w) {
        auto& d = *static_cast<CIoCashClassDlg*>(w);
        EXPECT_EQ(ItemText(&d, IDC_IOCASH_SCHEME), "现金流量项目编码规则：22");
        auto add = [&](const char* code, const char* name) {
            d.SendMessage(WM_COMMAND, ID_IOCASH_NEW);
            d.SetDlgItemText(IDC_IOCASH_CODE, code);
            d.SetDlgItemText(IDC_IOCASH_NAME, name);
            const Texts b = Boxes([&] { t::Click(::GetDlgItem(d.m_hWnd, IDOK)); });
            shown.insert(shown.end(), b.begin(), b.end());
        };
        add("01", "经营活动");
        add("02", "投资活动");
        add("0101", "销售商品");
        EXPECT_EQ(EndOf("01"), "0") << "a subclass makes its parent a non-leaf";
        add("0301", "无上级");
        add("012", "长度不对");
        add("01", "重复");
        add("", "无编码");
        add("05", "");
        // The saved class is selected again: found by its row id, "0101" under "01".
        HTREEITEM sel = d.m_tree.GetSelectedItem();
        ASSERT_NE(sel, nullptr);
        EXPECT_EQ(std::string(d.m_tree.GetItemText(sel)), "0101 销售商品");
        EXPECT_EQ(std::string(d.m_tree.GetItemText(d.m_tree.GetParentItem(sel))), "01 经营活动");
        // Choosing it again shows it for a change.
        d.OnSelChanged();
        EXPECT_EQ(ItemText(&d, IDC_IOCASH_CODE), "0101");
        EXPECT_EQ(d.m_nMode, 0);

        // Moving the subclass to the other parent: 01 a leaf again, 02 not.
        d.SetDlgItemText(IDC_IOCASH_CODE, "0201");
        t::Click(::GetDlgItem(d.m_hWnd, IDOK));
        EXPECT_EQ(EndOf("01"), "1");
        EXPECT_EQ(EndOf("02"), "0");
        // A class with items keeps its code (its name may change) and cannot go.
        Exec("INSERT INTO IoCashItem (lId, sItemCode, sItemName, bClose, sClassCode, lOther) VALUES (1, '1', '货款', 0, '0201', 0)");
        d.m_tree.SelectItem(d.m_tree.FindMatchItem(static_cast<ULONG>(std::stol(Cell("SELECT lId FROM IoCashClass WHERE sClassCode = '0201'"))), FALSE));
        d.OnSelChanged();
        EXPECT_TRUE(::IsWindowVisible(::GetDlgItem(d.m_hWnd, IDC_IOCASH_INUSE)));
        EXPECT_FALSE(d.m_pToolBar->IsButtonEnabled(ID_IOCASH_DELETE));
        d.SetDlgItemText(IDC_IOCASH_CODE, "0202");
        shown.push_back(Boxes([&] { t::Click(::GetDlgItem(d.m_hWnd, IDOK)); }).at(0));
        EXPECT_EQ(Cell("SELECT COUNT(*) FROM IoCashClass WHERE sClassCode = '0201'"), "1");
        d.SetDlgItemText(IDC_IOCASH_CODE, "0201");
        d.SetDlgItemText(IDC_IOCASH_NAME, "销售商品收款");
        t::Click(::GetDlgItem(d.m_hWnd, IDOK));
        EXPECT_EQ(Cell("SELECT sClassName FROM IoCashClass WHERE sClassCode = '0201'"), "销售商品收款");
        shown.push_back(Boxes([&] { d.SendMessage(WM_COMMAND, ID_IOCASH_DELETE); }).at(1));
        EXPECT_EQ(Cell("SELECT COUNT(*) FROM IoCashClass WHERE sClassCode = '0201'"), "1");
        // Without its item it goes, and 02 is a leaf again; a parent cannot go.
        Exec("DELETE FROM IoCashItem");
        d.SendMessage(WM_COMMAND, ID_IOCASH_DELETE);
        EXPECT_EQ(Cell("SELECT COUNT(*) FROM IoCashClass WHERE sClassCode = '0201'"), "0");
        EXPECT_EQ(EndOf("02"), "1");
        // A write failing shows its error and stores nothing.
        CMqCwTrans::FailStatement(1);
        add("03", "筹资活动");
        CMqCwTrans::FailStatement(0);
        EXPECT_EQ(Cell("SELECT COUNT(*) FROM IoCashClass WHERE sClassCode = '03'"), "0");
        d.EndDialog(IDCANCEL);
    });
    CIoCashClassDlg dlg(nullptr);
    dlg.DoModal();
    ASSERT_EQ(shown.size(), 8u);
    EXPECT_EQ(shown[0], "没有找到该编码的上级！");
    EXPECT_EQ(shown[1], "编码不符合规则！");
    EXPECT_EQ(shown[2], "项目编码 [01] 已经存在，请重新输入项目编码！");
    EXPECT_EQ(shown[3], "编码不能为空！");
    EXPECT_EQ(shown[4], "名称不能为空！");
    EXPECT_EQ(shown[5], "编码[0201]已经使用，不能修改！");
    EXPECT_EQ(shown[6], "编码[0201]已经使用，不能删除！");
    EXPECT_EQ(shown[7].rfind("保存失败！", 0), 0u);
}

// The item entry: refusals at their cell, a second new row refused, a
// refused insert left unsaved in the grid, a used item locked, a delete
// after a confirmation; the setup window shows a leaf's items.
TEST_P(IoCash, ItemsChangeOnlyAfterTheirWriteSucceeded)
{
    Exec("INSERT INTO IoCashGrade (lId, sGrade) VALUES (1, '22')");
    Exec("INSERT INTO IoCashClass (lId, sClassCode, sClassName, lGrade, bEnd) VALUES (1, '01', '经营活动', 1, 0)");
    Exec("INSERT INTO IoCashClass (lId, sClassCode, sClassName, lGrade, bEnd) VALUES (2, '0101', '销售商品', 2, 1)");
    Exec("INSERT INTO IoCashClass (lId, sClassCode, sClassName, lGrade, bEnd) VALUES (3, '02', '投资活动', 1, 1)");
    Exec("UPDATE ABIdTable SET lLastId = 3 WHERE sTable = 'IoCashClass'");
    Exec("INSERT INTO IoCashItem (lId, sItemCode, sItemName, bClose, sClassCode, lOther) VALUES (1, 'A1', '销售收款', 0, '0101', 7)");
    Exec("UPDATE ABIdTable SET lLastId = 1 WHERE sTable = 'IoCashItem'");
    Exec("INSERT INTO IoCashTable (lId, lTieId, lPeroid, sSign, lRegId, nRow, sItemCode, mDebet, mCredit) VALUES (1, 1, 1, '记', 1, 0, 'A1', 10, 0)");
    Texts shown;
    t::SetDialogScript(IDD_IOCASH_ITEM, [&](CWnd* w) {
        auto& d = *static_cast<CIoCashItemDlg*>(w);
        CMxGrid& g = d.m_grid;
        EXPECT_EQ(d.m_nRowCount, 1);
        EXPECT_EQ(std::string(g.GetCellText(1, 2)), "0101") << "the class code as stored";
        mx::ui::PumpMessages();
        EXPECT_TRUE(t::RenderToPng(d.m_hWnd, OutPath("IoCashItems.png").c_str()));
        // The used item: read-only, no delete, no save (the grid's own
        // SelectCell event runs the check).
        EXPECT_FALSE(g.GetReadOnly());
        g.SetFocusToCell(1, 0);
        EXPECT_TRUE(g.GetReadOnly());
        EXPECT_FALSE(d.m_pToolBar->IsButtonEnabled(ID_IOCASH_DELETE));
        EXPECT_FALSE(d.m_pToolBar->IsButtonEnabled(ID_IOCASH_SAVE));
        // A new row; a second press adds none while it is unsaved.
        d.SendMessage(WM_COMMAND, ID_IOCASH_NEW);
        d.SendMessage(WM_COMMAND, ID_IOCASH_NEW);
        EXPECT_EQ(d.m_nRowCount, 2);
        d.OnSelectCell(2, 0);
        EXPECT_FALSE(g.GetReadOnly());
        g.SetCurrentRow(2);
        auto save = [&] {
            const Texts b = Boxes([&] { d.SendMessage(WM_COMMAND, ID_IOCASH_SAVE); });
            shown.insert(shown.end(), b.begin(), b.end());
        };
        save();
        g.SetCellText(2, 0, "A1");
        save();
        g.SetCellText(2, 0, "01");
        save();
        g.SetCellText(2, 1, "投资收回");
        save();
        g.SetCellText(2, 2, "02");
        // The insert refused: the row stays new and nothing is counted.
        ASSERT_TRUE(RefuseWrites(m_set.Year(), Engine(Pg()), "IoCashItem", "INSERT"));
        save();
        EXPECT_EQ(g.GetRowData(2), 0);
        EXPECT_EQ(d.m_storedCodes.size(), 1u);
        Exec(Pg() ? "DROP TRIGGER refuse_IoCashItem ON IoCashItem" : "DROP TRIGGER refuse_IoCashItem");
        save();
        const std::string id = Cell("SELECT lId FROM IoCashItem WHERE sItemCode = '01'");
        EXPECT_EQ(std::to_string(g.GetRowData(2)), id) << "the row data is the item's row id";
        EXPECT_EQ(d.m_storedCodes.size(), 2u);
        // A stored row keeps its own code; a changed code moves it.
        save();
        g.SetCellText(2, 0, "011");
        save();
        EXPECT_EQ(Cell("SELECT sItemCode FROM IoCashItem WHERE lId = " + id), "011");
        EXPECT_EQ(std::string(d.m_storedCodes[1]), "011");
        // The class list offers the leaves in code order.
        HWND list = ::CreateWindowEx(0, "LISTBOX", "", WS_CHILD, 0, 0, 10, 10, d.m_hWnd, nullptr, nullptr, nullptr);
        FillIoCashClassList(static_cast<LONG>(reinterpret_cast<INT_PTR>(list)), 2, 2);
        ASSERT_EQ(::SendMessage(list, LB_GETCOUNT, 0, 0), 2);
        char text[32] = {};
        ::SendMessage(list, LB_GETTEXT, 0, reinterpret_cast<LPARAM>(text));
        EXPECT_EQ(std::string(text), "0101");
        ::DestroyWindow(list);
        // Delete after the question: cancelled keeps it, OK removes it.
        g.SetCurrentRow(2);
        Boxes([&] { d.SendMessage(WM_COMMAND, ID_IOCASH_DELETE); }, IDCANCEL);
        EXPECT_EQ(Cell("SELECT COUNT(*) FROM IoCashItem"), "2");
        const Texts asked = Boxes([&] { d.SendMessage(WM_COMMAND, ID_IOCASH_DELETE); });
        EXPECT_EQ(asked, Texts{"删除项目编码：011 的项目吗？"});
        EXPECT_EQ(Cell("SELECT COUNT(*) FROM IoCashItem"), "1");
        EXPECT_EQ(d.m_nRowCount, 1);
        EXPECT_EQ(Cell("SELECT lOther FROM IoCashItem WHERE sItemCode = 'A1'"), "7") << "the other item is untouched";
        d.EndDialog(IDCANCEL);
    });
    CIoCashItemDlg dlg(nullptr);
    dlg.DoModal();
    ASSERT_EQ(shown.size(), 5u);
    EXPECT_EQ(shown[0], "项目编码不能为空！");
    EXPECT_EQ(shown[1], "项目编码不能重复！");
    EXPECT_EQ(shown[2], "项目名称不能为空！");
    EXPECT_EQ(shown[3], "请选择所属分类码！");
    EXPECT_EQ(shown[4].rfind("保存失败！", 0), 0u);

    // The setup window: the leaf's items in the grid, none for a parent.
    t::SetDialogScript(IDD_IOCASH_SETUP, [&](CWnd* w) {
        auto& d = *static_cast<CIoCashSetupDlg*>(w);
        EXPECT_EQ(d.m_tree.GetCount(), 3u);
        d.m_tree.SelectItem(d.m_tree.FindMatchItem(2, FALSE));
        EXPECT_EQ(d.m_grid.GetRowCount(), 2);
        EXPECT_EQ(std::string(d.m_grid.GetCellText(1, 0)), "A1");
        d.m_tree.SelectItem(d.m_tree.FindMatchItem(1, FALSE));
        EXPECT_EQ(d.m_grid.GetRowCount(), 1);
        mx::ui::PumpMessages();
        EXPECT_TRUE(t::RenderToPng(d.m_hWnd, OutPath("IoCashSetup.png").c_str()));
        d.EndDialog(IDCANCEL);
    });
    CIoCashSetupDlg setup(nullptr);
    setup.DoModal();
}

DBTEST_ENGINES(IoCash);

}  // namespace

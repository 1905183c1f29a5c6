// Guards against a basic settings panel that opens the wrong window or
// enables functions that are not there, and a wage item page whose buttons
// and cell edits do not reach the tables, leave a refused change in the
// grid, or skip the recalculation the user asked for afterwards.
#include <algorithm>

#include "GzBasicSetPanel.h"
#include "GzFormulaPage.h"
#include "GzItemOps.h"
#include "GzWageSetupDlg.h"
#include "PayrollAppFixture.h"
#include "CellDropList.h"
#include "RealInput.h"
#include "ControlHost.h"
#include "QuadrilleCtrl.h"

namespace {

using namespace gztest;

class PayrollWageItems : public PayrollAppTest
{
};

std::vector<std::string> GridNames(CMxGrid& grid)
{
    std::vector<std::string> out;
    for (LONG r = 0; r < grid.GetRowCount(); ++r)
        out.push_back(grid.GetCellText(r, 0).GetString());
    return out;
}

TEST_P(PayrollWageItems, FromTheMainWindowThroughThePanel)
{
    ASSERT_TRUE(set.AddDept(1, "01", "总部"));
    ASSERT_TRUE(set.AddPerson(1, "001", "张三", 1));
    CRun run;
    // The wage set's first month: no earlier month holds rows, so a user
    // item may be deleted.
    ScriptLogin(run, logintest::kSupervisor, logintest::kSupervisorPassword, "2003-01-10");
    std::vector<bool> enabled;
    std::vector<std::string> shown, afterAdd, afterDelete, boxes;
    std::string rowsAfterRefusal, freeText, typed, backspaced;
    std::vector<std::string> formulaRows;
    mx::ui::test::SetDialogScript(IDD_GZ_BASICSET, [&](CWnd* w) {
        auto* panel = static_cast<CGzBasicSetPanel*>(w);
        for (const auto& a : panel->HotAreas())
            enabled.push_back(a.pArea->IsWindowEnabled() != FALSE);
        EXPECT_TRUE(mx::ui::test::RenderToPng(w->m_hWnd, OutPath("BasicSettingsPanel.png").c_str()));
        w->SendMessage(WM_GZ_PANELAREA, kGzSetWageItems, 0);
        w->SendMessage(WM_GZ_PANELAREA, kGzSetClose, 0);
    });
    mx::ui::test::SetDialogScript(IDD_GZ_ITEMRENAME, [](CWnd* d) {
        mx::ui::test::TypeText(::GetDlgItem(d->m_hWnd, IDC_GZ_RENAME_NEW), " 津贴 ");
        mx::ui::test::Click(::GetDlgItem(d->m_hWnd, IDC_GZ_RENAME_OK));
    });
    mx::ui::test::SetDialogScript(IDD_GZ_WAGESETUP, [&](CWnd* w) {
        using mx::ui::test::Click;
        auto* dlg = static_cast<CGzWageSetupDlg*>(w);
        CGzItemSetPage& page = *dlg->m_pItemPage;
        CMxGrid& grid = page.m_grid;
        shown = GridNames(grid);
        auto button = [&page](UINT id) { return ::GetDlgItem(page.m_hWnd, static_cast<int>(id)); };
        // Add: a pending row after the current one, filled cell by cell;
        // the property stores the item.
        grid.SetFocusToCell(5, 0);
        Click(button(IDC_GZ_ITEMSET_ADD));
        const LONG p = page.m_nPending;
        EXPECT_EQ(p, 6);
        grid.SetCellText(p, 0, "奖金");
        grid.SetCellText(p, 1, "货币");
        grid.SetCellText(p, 2, "10");
        page.OnGridEdited(p, 3, "增加项");
        EXPECT_EQ(page.m_nPending, -1);
        // A deduction at the end, then a text item refused as an addition.
        grid.SetFocusToCell(6, 0);
        Click(button(IDC_GZ_ITEMSET_ADD));
        grid.SetCellText(7, 0, "扣款");
        grid.SetCellText(7, 1, "货币");
        grid.SetCellText(7, 2, "10");
        page.OnGridEdited(7, 3, "扣减项");
        afterAdd = GridNames(grid);
        // A property the kind does not allow: refused, the grid as stored.
        page.OnGridEdited(0, 3, "增加项");
        rowsAfterRefusal = grid.GetCellText(0, 3).GetString();
        // Rename through its dialog, move the deduction up, delete it.
        grid.SetFocusToCell(6, 0);
        Click(button(IDC_GZ_ITEMSET_RENAME));
        grid.SetFocusToCell(7, 0);
        Click(button(IDC_GZ_ITEMSET_UP));
        EXPECT_EQ(grid.GetCurrentRow(), 6);
        Click(button(IDC_GZ_ITEMSET_DELETE));
        afterDelete = GridNames(grid);
        EXPECT_TRUE(mx::ui::test::RenderToPng(w->m_hWnd, OutPath("WageItems.png").c_str()));

        // The formula page: the totals' rows; a formula stored from the
        // keypad and the name list, a row added for 津贴 and given an IF
        // call in the IF mode.
        mx::ui::test::SelectItem(::GetDlgItem(w->m_hWnd, IDC_GZ_SETUP_TAB), 1);
        auto& f = *static_cast<CGzFormulaDlg*>(dlg->m_pFormulaPage);
        EXPECT_TRUE(::IsWindowVisible(f.m_hWnd));
        formulaRows = GridNames(f.m_rows);
        f.m_rows.SetFocusToCell(0, 0);
        CString text;
        f.GetDlgItemText(IDC_GZ_FML_FREE, text);
        freeText = text.GetString();
        mx::ui::test::TypeText(f.m_free.m_hWnd, "");
        g_pFormulaTarget = f.m_free.m_hWnd;                                // the edit the user left last
        f.OnClickName(static_cast<LONG>(f.m_names.GetRowCount() - 1), 0);  // 津贴, the last item
        f.SendMessage(WM_COMMAND, MAKEWPARAM(IDC_GZ_FML_SET, BN_CLICKED), 0);
        f.SendMessage(WM_COMMAND, MAKEWPARAM(1135, BN_CLICKED), 0);  // "*", the third key of the second set
        f.SendMessage(WM_COMMAND, MAKEWPARAM(IDC_GZ_FML_SET, BN_CLICKED), 0);
        f.SendMessage(WM_COMMAND, MAKEWPARAM(1132, BN_CLICKED), 0);  // "2"
        f.GetDlgItemText(IDC_GZ_FML_FREE, text);
        typed = text.GetString();
        // Backspace on a key of the keypad takes the edit's last character.
        HWND key = ::GetDlgItem(f.m_hWnd, 1132);
        ::SetFocus(key);
        mx::ui::test::PressKey(key, VK_BACK);
        mx::ui::PumpMessages();
        f.GetDlgItemText(IDC_GZ_FML_FREE, text);
        backspaced = text.GetString();
        mx::ui::test::TypeText(f.m_free.m_hWnd, typed.c_str());
        Click(::GetDlgItem(f.m_hWnd, IDC_GZ_FML_STORE));
        f.m_rows.SetFocusToCell(f.m_rows.GetRowCount() - 1, 0);
        Click(::GetDlgItem(f.m_hWnd, IDC_GZ_FML_ADD));
        const LONG added = f.m_nPending;
        f.OnRowEdited(added, 0, "津贴");
        f.m_rows.SetFocusToCell(added, 0);
        Click(::GetDlgItem(f.m_hWnd, IDC_GZ_FML_MODE));
        mx::ui::test::TypeText(f.m_if.m_hWnd, "津贴>100");
        mx::ui::test::TypeText(f.m_then.m_hWnd, "1");
        mx::ui::test::TypeText(f.m_else.m_hWnd, "0");
        Click(::GetDlgItem(f.m_hWnd, IDC_GZ_FML_STORE));
        EXPECT_TRUE(mx::ui::test::RenderToPng(w->m_hWnd, OutPath("Formulas.png").c_str()));
        // The window's own 关闭 ends it.
        const HWND close = ::GetDlgItem(w->m_hWnd, IDCANCEL);
        ASSERT_NE(close, nullptr);
        EXPECT_TRUE(::IsWindowVisible(close));
        Click(close);
    });
    Run(run, [&](CGzMainDlg& d) {
        ASSERT_TRUE(OpenWageSet(set));
        mx::CMessageBoxResponder responder([](const CString&) {});
        responder.Push(IDOK);   // 系统固定工资项，不可改变!
        responder.Push(IDOK);   // 你是否真的要删除此项?
        responder.Push(IDYES);  // 是否重新计算数据?
        d.SendMessage(WM_GZ_HOTAREA, kGzCmdSettings, 0);
        for (const auto& b : responder.Boxes())
            boxes.push_back(b.text.GetString());
    });
    EXPECT_TRUE(run.main);
    EXPECT_EQ(enabled, (std::vector<bool>{true, true, true, true, true, true, true, true}));
    EXPECT_EQ(shown, (std::vector<std::string>{"代扣税", "上月扣零", "本月扣零", "应发合计", "扣款合计", "实发合计"}));
    EXPECT_EQ(afterAdd, (std::vector<std::string>{"代扣税", "上月扣零", "本月扣零", "应发合计", "扣款合计", "实发合计",
                                                  "奖金", "扣款"}));
    EXPECT_EQ(rowsAfterRefusal, "扣减项");
    EXPECT_EQ(afterDelete, (std::vector<std::string>{"代扣税", "上月扣零", "本月扣零", "应发合计", "扣款合计",
                                                     "实发合计", "津贴"}));
    EXPECT_EQ(boxes, (std::vector<std::string>{"系统固定工资项，不可改变!", "你是否真的要删除此项?", "是否重新计算数据?"}));
    EXPECT_EQ(set.YearCell("SELECT sFormula FROM GzFormula WHERE lAccountId = 1 AND lItemId = 11"), "代扣税");
    EXPECT_EQ(set.YearCell("SELECT COUNT(*) FROM GzSetItem WHERE lAccountId = 1 AND lItemId >= 15"), "1");
    EXPECT_EQ(formulaRows, (std::vector<std::string>{"应发合计", "扣款合计", "实发合计"}));
    EXPECT_EQ(freeText, "津贴");
    EXPECT_EQ(typed, "津贴 * 2");
    EXPECT_EQ(backspaced, "津贴 * ");
    EXPECT_EQ(set.YearCell("SELECT sFormula FROM GzFormula WHERE lAccountId = 1 AND lItemId = 10"), "津贴 * 2");
    EXPECT_EQ(set.YearCell("SELECT sFormula FROM GzFormula WHERE lAccountId = 1 AND lItemId = 15"), "IF(津贴>100,1,0)");
    EXPECT_EQ(set.YearCell("SELECT lOrder FROM GzFormula WHERE lAccountId = 1 AND lItemId = 15"), "3");
    // The recalculation asked for ran over the business month.
    EXPECT_EQ(set.YearCell("SELECT bCalBz FROM GzMonthStatus WHERE lAccountId = 1 AND iMonth = 1"), "1");
}

// A wage item's row filled from left to right as the keys move through it:
// each cell reached asks only for the cells before it and is open for
// typing (the lists of type and property ready); the in-cell list takes
// Escape itself, so the settings window and its pending row stay.
TEST_P(PayrollWageItems, ANewItemsRowIsFilledFromLeftToRight)
{
    CRun run;
    ScriptLogin(run, logintest::kSupervisor, logintest::kSupervisorPassword, "2003-01-10");
    std::vector<std::string> boxes;
    std::vector<int> open;
    bool listWantsEscape = false, stillOpen = false;
    mx::ui::test::SetDialogScript(IDD_GZ_BASICSET, [&](CWnd* w) {
        w->SendMessage(WM_GZ_PANELAREA, kGzSetWageItems, 0);
        w->SendMessage(WM_GZ_PANELAREA, kGzSetClose, 0);
    });
    mx::ui::test::SetDialogScript(IDD_GZ_WAGESETUP, [&](CWnd* w) {
        using mx::ui::test::Click;
        auto* dlg = static_cast<CGzWageSetupDlg*>(w);
        CGzItemSetPage& page = *dlg->m_pItemPage;
        CMxGrid& grid = page.m_grid;
        grid.SetFocusToCell(5, 0);
        Click(::GetDlgItem(page.m_hWnd, IDC_GZ_ITEMSET_ADD));
        const LONG p = page.m_nPending;
        ASSERT_EQ(6, p);
        const auto reach = [&](LONG col) {
            grid.SetFocusToCell(p, col);  // the grid reports the move
            open.push_back(grid.GetReadOnly() ? 0 : grid.GetFieldType(1) * 10 + grid.GetFieldType(3));
        };
        open.push_back(grid.GetReadOnly() ? 0 : 1);
        grid.SetCellText(p, 0, "奖金");
        reach(1);
        // The type's list, dropped, with Escape pressed in it.
        auto* q = static_cast<CQuadrilleCtrl*>(mx::ui::GetControlWindow(grid.m_hWnd));
        ASSERT_NE(nullptr, q);
        ASSERT_TRUE(q->StartCellEdit(p, 1));
        q->ShowDropList(p, 1);
        mx::ui::PumpMessages();
        if (CCellDropList* list = q->GetDropList()) {
            listWantsEscape = (list->SendMessage(WM_GETDLGCODE, VK_ESCAPE, 0) & DLGC_WANTALLKEYS) != 0;
            MSG m{list->m_hWnd, WM_KEYDOWN, VK_ESCAPE, 1, 0, {0, 0}};
            if (!::IsDialogMessage(page.m_hWnd, &m))
                list->SendMessage(WM_KEYDOWN, VK_ESCAPE, 1);
        }
        mx::ui::PumpMessages();
        stillOpen = ::IsWindow(w->m_hWnd) && static_cast<CDialog*>(w)->ContinueModal() && page.m_nPending == p;
        grid.SetCellText(p, 1, "货币");
        reach(2);
        grid.SetCellText(p, 2, "10");
        reach(3);
        page.OnGridEdited(p, 3, "增加项");
        EXPECT_EQ(-1, page.m_nPending) << "stored";
        w->PostMessage(WM_CLOSE);
    });
    Run(run, [&](CGzMainDlg& d) {
        ASSERT_TRUE(OpenWageSet(set));
        mx::CMessageBoxResponder responder([](const CString&) {});
        for (int i = 0; i < 6; ++i)
            responder.Push(IDNO);
        d.SendMessage(WM_GZ_HOTAREA, kGzCmdSettings, 0);
        for (const auto& b : responder.Boxes())
            boxes.push_back(b.text.GetString());
    });
    EXPECT_EQ(open, (std::vector<int>{1, 44, 44, 44})) << "open, type and property as lists";
    EXPECT_TRUE(listWantsEscape);
    EXPECT_TRUE(stillOpen);
    EXPECT_EQ(boxes, (std::vector<std::string>{"是否重新计算数据?"})) << "no cell asked for out of turn";
    EXPECT_EQ(set.YearCell("SELECT iStyle || ',' || lLength || ',' || iProp FROM GzSetItem WHERE lAccountId = 1 AND "
                           "sName = '奖金'"),
              "8,10,0");
}

// A new item by real keys after a click in the new row's name cell: the
// name typed, Tab; the type's list opened with Enter, Down and Enter, which
// takes it and moves on; the length typed, Tab; the property the same way,
// which stores the item. Nothing is asked on the way.
TEST_P(PayrollWageItems, ANewItemByRealKeys)
{
    CRun run;
    ScriptLogin(run, logintest::kSupervisor, logintest::kSupervisorPassword, "2003-01-10");
    std::vector<std::string> boxes;
    std::string name, type;
    std::vector<std::string> cells;
    LONG reached = -1, reachedLength = -1, pending = -2;
    mx::ui::test::SetDialogScript(IDD_GZ_BASICSET, [&](CWnd* w) {
        w->SendMessage(WM_GZ_PANELAREA, kGzSetWageItems, 0);
        w->SendMessage(WM_GZ_PANELAREA, kGzSetClose, 0);
    });
    mx::ui::test::SetDialogScript(IDD_GZ_WAGESETUP, [&](CWnd* w) {
        auto* dlg = static_cast<CGzWageSetupDlg*>(w);
        CGzItemSetPage& page = *dlg->m_pItemPage;
        CMxGrid& grid = page.m_grid;
        grid.SetFocusToCell(5, 0);
        mx::ui::test::Click(::GetDlgItem(page.m_hWnd, IDC_GZ_ITEMSET_ADD));
        const LONG p = page.m_nPending;
        ASSERT_EQ(6, p);
        auto* q = static_cast<CQuadrilleCtrl*>(mx::ui::GetControlWindow(grid.m_hWnd));
        ASSERT_NE(nullptr, q);
        // The window as the user sees it: painted.
        w->RedrawWindow(nullptr, nullptr, RDW_INVALIDATE | RDW_UPDATENOW | RDW_ALLCHILDREN);
        mx::ui::PumpMessages();
        CRect rc;
        q->GetCellRect(p, 0, &rc);
        realinput::MouseClick(q->m_hWnd, rc.CenterPoint().x, rc.CenterPoint().y);
        mx::ui::PumpMessages();
        realinput::KeyClicks("jiangjin");
        mx::ui::PumpMessages();
        realinput::KeyClick(VK_TAB);
        mx::ui::PumpMessages();
        name = grid.GetCellText(p, 0).GetString();
        reached = grid.GetCurrentColumn();
        const auto key = [](UINT vk) {
            realinput::KeyClick(vk);
            mx::ui::PumpMessages();
        };
        // The type from its list: Enter opens it, Down chooses, Enter takes
        // it and moves on to the length.
        key(VK_RETURN);
        key(VK_DOWN);
        key(VK_RETURN);
        type = grid.GetCellText(p, 1).GetString();
        reachedLength = grid.GetCurrentColumn();
        // The length typed, Tab (货币 takes 1..10: the "2" of "120" is
        // refused); the property from its list, which stores the item.
        realinput::KeyClicks("120");
        mx::ui::PumpMessages();
        key(VK_TAB);
        key(VK_RETURN);
        key(VK_DOWN);
        key(VK_RETURN);
        for (LONG c = 0; c < 4; ++c)
            cells.push_back(grid.GetCellText(p, c).GetString());
        pending = page.m_nPending;
        w->PostMessage(WM_CLOSE);
    });
    Run(run, [&](CGzMainDlg& d) {
        ASSERT_TRUE(OpenWageSet(set));
        mx::CMessageBoxResponder responder([](const CString&) {});
        for (int i = 0; i < 6; ++i)
            responder.Push(IDNO);
        d.SendMessage(WM_GZ_HOTAREA, kGzCmdSettings, 0);
        for (const auto& b : responder.Boxes())
            boxes.push_back(b.text.GetString());
    });
    EXPECT_EQ("jiangjin", name);
    EXPECT_EQ(1, reached);
    EXPECT_EQ("货币", type);
    EXPECT_EQ(2, reachedLength) << "on to the length";
    EXPECT_EQ(cells, (std::vector<std::string>{"jiangjin", "货币", "10", "增加项"}));
    EXPECT_EQ(-1, pending) << "stored";
    EXPECT_EQ(set.YearCell("SELECT iStyle || ',' || lLength || ',' || iProp FROM GzSetItem WHERE lAccountId = 1 AND "
                           "sName = 'jiangjin'"),
              "8,10,0");
    EXPECT_EQ(boxes, (std::vector<std::string>{"是否重新计算数据?"})) << "nothing asked on the way";
}

// A new row left after its name alone is an item: the type, length and
// property take the new row's defaults (货币, 10, 其他) whether the clerk
// clicks another row or closes the window, and a row nothing was typed in
// goes without a word. Real clicks and keys; nothing is asked on the way.
TEST_P(PayrollWageItems, ANewRowLeftAfterItsNameIsAnItem)
{
    CRun run;
    ScriptLogin(run, logintest::kSupervisor, logintest::kSupervisorPassword, "2003-01-10");
    std::vector<std::string> boxes, emptyLeft, cells;
    LONG pendingAfterClick = -2, pendingAfterTab = -2;
    std::vector<std::string> namesOnFormulaPage;
    bool closed = false;
    mx::ui::test::SetDialogScript(IDD_GZ_BASICSET, [&](CWnd* w) {
        w->SendMessage(WM_GZ_PANELAREA, kGzSetWageItems, 0);
        w->SendMessage(WM_GZ_PANELAREA, kGzSetClose, 0);
    });
    mx::ui::test::SetDialogScript(IDD_GZ_WAGESETUP, [&](CWnd* w) {
        auto* dlg = static_cast<CGzWageSetupDlg*>(w);
        CGzItemSetPage& page = *dlg->m_pItemPage;
        CMxGrid& grid = page.m_grid;
        auto* q = static_cast<CQuadrilleCtrl*>(mx::ui::GetControlWindow(grid.m_hWnd));
        ASSERT_NE(nullptr, q);
        w->RedrawWindow(nullptr, nullptr, RDW_INVALIDATE | RDW_UPDATENOW | RDW_ALLCHILDREN);
        mx::ui::PumpMessages();
        const auto click = [&](LONG row, LONG col) {
            CRect rc;
            q->GetCellRect(row, col, &rc);
            realinput::MouseClick(q->m_hWnd, rc.CenterPoint().x, rc.CenterPoint().y);
            mx::ui::PumpMessages();
        };
        const auto add = [&] {
            mx::ui::test::Click(::GetDlgItem(page.m_hWnd, IDC_GZ_ITEMSET_ADD));
            mx::ui::PumpMessages();
            return page.m_nPending;
        };
        // An empty new row, left by a click on the first row: it goes.
        grid.SetFocusToCell(5, 0);
        ASSERT_EQ(6, add());
        click(0, 0);
        emptyLeft = GridNames(grid);
        // A name typed, then a click on the first row: stored with the defaults.
        grid.SetFocusToCell(5, 0);
        const LONG p = add();
        ASSERT_EQ(6, p);
        click(p, 0);
        realinput::KeyClicks("jintie");
        mx::ui::PumpMessages();
        click(0, 0);
        pendingAfterClick = page.m_nPending;
        for (LONG c = 0; c < 4; ++c)
            cells.push_back(grid.GetCellText(p, c).GetString());
        w->RedrawWindow(nullptr, nullptr, RDW_INVALIDATE | RDW_UPDATENOW | RDW_ALLCHILDREN);
        mx::ui::PumpMessages();
        EXPECT_TRUE(mx::ui::test::RenderToPng(w->m_hWnd, OutPath("WageItemsNewRowLeft.png").c_str()));
        // A name typed, then the formula page's tab: stored, and listed there.
        grid.SetFocusToCell(6, 0);
        const LONG third = add();
        ASSERT_EQ(7, third);
        click(third, 0);
        realinput::KeyClicks("jiaotong");
        mx::ui::PumpMessages();
        mx::ui::test::SelectItem(::GetDlgItem(w->m_hWnd, IDC_GZ_SETUP_TAB), 1);
        mx::ui::PumpMessages();
        pendingAfterTab = page.m_nPending;
        auto& f = *static_cast<CGzFormulaDlg*>(dlg->m_pFormulaPage);
        for (LONG r = 0; r < f.m_names.GetRowCount(); ++r)
            namesOnFormulaPage.push_back(f.m_names.GetCellText(r, 0).GetString());
        mx::ui::test::SelectItem(::GetDlgItem(w->m_hWnd, IDC_GZ_SETUP_TAB), 0);
        mx::ui::PumpMessages();
        // A name typed, then the window's 关闭: stored, and the window ends.
        grid.SetFocusToCell(7, 0);
        const LONG second = add();
        ASSERT_EQ(8, second);
        click(second, 0);
        realinput::KeyClicks("butie");
        mx::ui::PumpMessages();
        mx::ui::test::Click(::GetDlgItem(w->m_hWnd, IDCANCEL));
        mx::ui::PumpMessages();
        closed = !static_cast<CDialog*>(w)->ContinueModal();
        if (!closed)
            w->PostMessage(WM_CLOSE);
    });
    Run(run, [&](CGzMainDlg& d) {
        ASSERT_TRUE(OpenWageSet(set));
        mx::CMessageBoxResponder responder([](const CString&) {});
        for (int i = 0; i < 6; ++i)
            responder.Push(IDNO);
        d.SendMessage(WM_GZ_HOTAREA, kGzCmdSettings, 0);
        for (const auto& b : responder.Boxes())
            boxes.push_back(b.text.GetString());
    });
    EXPECT_EQ(emptyLeft, (std::vector<std::string>{"代扣税", "上月扣零", "本月扣零", "应发合计", "扣款合计", "实发合计"}))
        << "the empty row went";
    EXPECT_EQ(-1, pendingAfterClick) << "stored on leaving the row";
    EXPECT_EQ(cells, (std::vector<std::string>{"jintie", "货币", "10", "其他"}));
    EXPECT_EQ(-1, pendingAfterTab) << "stored on leaving for the formula page";
    EXPECT_NE(std::find(namesOnFormulaPage.begin(), namesOnFormulaPage.end(), "jiaotong"), namesOnFormulaPage.end());
    EXPECT_TRUE(closed) << "the window closed with the last row stored";
    for (const char* name : {"jintie", "jiaotong", "butie"})
        EXPECT_EQ(set.YearCell(std::string("SELECT iStyle || ',' || lLength || ',' || iProp FROM GzSetItem WHERE "
                                           "lAccountId = 1 AND sName = '") +
                               name + "'"),
                  "8,10,2")
            << name;
    EXPECT_EQ(set.YearCell("SELECT lOrder FROM GzItemOrder WHERE lAccountId = 1 AND lItemId = (SELECT lItemId FROM "
                           "GzSetItem WHERE lAccountId = 1 AND sName = 'butie')"),
              "8");
    EXPECT_EQ(boxes, (std::vector<std::string>{"是否重新计算数据?"})) << "nothing asked on the way";
}

// A new row left with a name that cannot be an item's: the clerk is told why
// and stays on the row's name, the row still being added; 关闭 then lets the
// emptied row go and the window ends (the main window's recalculation
// question follows, as after every visit). Nothing is stored.
TEST_P(PayrollWageItems, ANewRowLeftWithARefusedNameSaysWhyAndStays)
{
    CRun run;
    ScriptLogin(run, logintest::kSupervisor, logintest::kSupervisorPassword, "2003-01-10");
    std::vector<std::string> boxes;
    LONG pending = -2, row = -2, col = -2;
    bool closed = false;
    mx::ui::test::SetDialogScript(IDD_GZ_BASICSET, [&](CWnd* w) {
        w->SendMessage(WM_GZ_PANELAREA, kGzSetWageItems, 0);
        w->SendMessage(WM_GZ_PANELAREA, kGzSetClose, 0);
    });
    mx::ui::test::SetDialogScript(IDD_GZ_WAGESETUP, [&](CWnd* w) {
        auto* dlg = static_cast<CGzWageSetupDlg*>(w);
        CGzItemSetPage& page = *dlg->m_pItemPage;
        CMxGrid& grid = page.m_grid;
        auto* q = static_cast<CQuadrilleCtrl*>(mx::ui::GetControlWindow(grid.m_hWnd));
        ASSERT_NE(nullptr, q);
        w->RedrawWindow(nullptr, nullptr, RDW_INVALIDATE | RDW_UPDATENOW | RDW_ALLCHILDREN);
        mx::ui::PumpMessages();
        const auto click = [&](LONG r, LONG c) {
            CRect rc;
            q->GetCellRect(r, c, &rc);
            realinput::MouseClick(q->m_hWnd, rc.CenterPoint().x, rc.CenterPoint().y);
            mx::ui::PumpMessages();
        };
        grid.SetFocusToCell(5, 0);
        mx::ui::test::Click(::GetDlgItem(page.m_hWnd, IDC_GZ_ITEMSET_ADD));
        mx::ui::PumpMessages();
        const LONG p = page.m_nPending;
        ASSERT_EQ(6, p);
        click(p, 0);
        realinput::KeyClicks("123");
        mx::ui::PumpMessages();
        click(0, 0);
        pending = page.m_nPending;
        row = grid.GetCurrentRow();
        col = grid.GetCurrentColumn();
        mx::ui::test::Click(::GetDlgItem(w->m_hWnd, IDCANCEL));
        mx::ui::PumpMessages();
        closed = !static_cast<CDialog*>(w)->ContinueModal();
        if (!closed)
            w->PostMessage(WM_CLOSE);
    });
    Run(run, [&](CGzMainDlg& d) {
        ASSERT_TRUE(OpenWageSet(set));
        mx::CMessageBoxResponder responder([](const CString&) {});
        for (int i = 0; i < 6; ++i)
            responder.Push(IDOK);
        d.SendMessage(WM_GZ_HOTAREA, kGzCmdSettings, 0);
        for (const auto& b : responder.Boxes())
            boxes.push_back(b.text.GetString());
    });
    EXPECT_EQ(6, pending) << "still being added";
    EXPECT_EQ(6, row);
    EXPECT_EQ(0, col) << "back on its name";
    EXPECT_TRUE(closed);
    EXPECT_EQ(boxes, (std::vector<std::string>{"工资项目不能是数据!", "是否重新计算数据?"}));
    EXPECT_EQ(set.YearCell("SELECT COUNT(*) FROM GzSetItem WHERE lAccountId = 1 AND lItemId >= 15"), "0");
}

// A new wage set's formula page: each row shows its own item's formula, and
// a formula stored on a row goes to that row's item.
TEST_P(PayrollWageItems, TheFormulaPageOfANewWageSet)
{
    CRun run;
    ScriptLogin(run, logintest::kSupervisor, logintest::kSupervisorPassword, "2003-01-10");
    std::vector<std::string> rows, shown, wanted;
    mx::ui::test::SetDialogScript(IDD_GZ_BASICSET, [&](CWnd* w) {
        w->SendMessage(WM_GZ_PANELAREA, kGzSetWageItems, 0);
        w->SendMessage(WM_GZ_PANELAREA, kGzSetClose, 0);
    });
    mx::ui::test::SetDialogScript(IDD_GZ_WAGESETUP, [&](CWnd* w) {
        auto* dlg = static_cast<CGzWageSetupDlg*>(w);
        mx::ui::test::SelectItem(::GetDlgItem(w->m_hWnd, IDC_GZ_SETUP_TAB), 1);
        auto& f = *static_cast<CGzFormulaDlg*>(dlg->m_pFormulaPage);
        rows = GridNames(f.m_rows);
        for (LONG r = 0; r < f.m_rows.GetRowCount(); ++r) {
            f.m_rows.SetFocusToCell(r, 0);
            CString text;
            f.GetDlgItemText(IDC_GZ_FML_FREE, text);
            shown.push_back(text.GetString());
            wanted.push_back(set.YearCell("SELECT sFormula FROM GzFormula WHERE lAccountId = 1 AND lItemId = " +
                                          std::to_string(f.m_rows.GetRowData(r))));
        }
        f.m_rows.SetFocusToCell(1, 0);
        mx::ui::test::TypeText(f.m_free.m_hWnd, "代扣税+1");
        mx::ui::test::Click(::GetDlgItem(f.m_hWnd, IDC_GZ_FML_STORE));
        w->PostMessage(WM_CLOSE);
    });
    Run(run, [&](CGzMainDlg& d) {
        ASSERT_TRUE(OpenWageSet(set));
        mx::CMessageBoxResponder responder([](const CString&) {});
        responder.Push(IDNO);  // 是否重新计算数据?
        d.SendMessage(WM_GZ_HOTAREA, kGzCmdSettings, 0);
    });
    EXPECT_EQ(rows, (std::vector<std::string>{"应发合计", "扣款合计", "实发合计"}));
    EXPECT_EQ(shown, wanted);
    EXPECT_EQ(shown, (std::vector<std::string>{"", "代扣税", "应发合计-扣款合计"}));
    EXPECT_EQ(set.YearCell("SELECT sFormula FROM GzFormula WHERE lAccountId = 1 AND lItemId = 11"), "代扣税+1");
    EXPECT_EQ(set.YearCell("SELECT sFormula FROM GzFormula WHERE lAccountId = 1 AND lItemId = 10"), "");
}

DBTEST_ENGINES(PayrollWageItems);

}  // namespace

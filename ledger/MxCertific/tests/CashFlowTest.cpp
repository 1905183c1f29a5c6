// Guards the cash-flow split of a voucher line against parts that do not add
// up exactly to the line (binary rounding letting 60.00 + 39.9999 through),
// incomplete rows left or saved, typing into the picked columns, and a
// picker that lists the items out of code order or hands back another row.
#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

#include "CashTestSupport.h"
#include "Controls.h"
#include "IoCashTableDlg.h"
#include "SqlTestSupport.h"

namespace {

using namespace cashtest;

// Supplies the items the tests pick from. The picker shows 0101, 0102 and 0201 as rows 1 to 3, and
// the item numbers passed to PickItemWhenAsked and AddPart mean these rows, not lId.
class CashFlowTest : public CCashDbTest
{
protected:
    void Fill() override
    {
        // Out of code order on purpose, one closed, and the lId 0 row that no list shows.
        Exec("INSERT INTO IoCashItem (lId, sItemCode, sItemName, bClose, sClassCode, lOther) VALUES "
             "(1, '0102', '收到的税费返还', 0, '01', 0), (2, '0101', '销售商品、提供劳务收到的现金', 0, '01', 0), "
             "(3, '0201', '购买商品、接受劳务支付的现金', 1, '02', 0), (0, '0000', '不列出', 0, '', 0)");
    }
};

// Picks data row `row` of the item picker when it opens, by OK or double click.
void PickItemWhenAsked(LONG row, bool byDoubleClick)
{
    // Only registers the script, so it must be called before the click that opens the picker. The
    // arguments are captured by value because the script runs after this function has returned.
    t::SetDialogScript(CIoCashReference::IDD, [=](CWnd* p) {
        auto* d = static_cast<CIoCashReference*>(p);
        if (byDoubleClick) {
            DoubleClickCell(d->m_grid, row, 1);
        } else {
            ClickCell(d->m_grid, row, 0);
            t::Click(::GetDlgItem(p->m_hWnd, IDOK));
        }
    });
}

TEST_P(CashFlowTest, ThePickerListsTheItemsInCodeOrderAndHandsBackTheChosenRow)
{
    struct Case
    {
        LONG row;
        bool byDoubleClick;
        const char *code, *name;
    };
    // Row 1 must give 0101, whose lId is 2; a picker that confused row and lId would hand back
    // 0102. Row 3 is a closed item, which is expected to be listed and chosen all the same.
    const Case cases[] = {
        {1, false, "0101", "销售商品、提供劳务收到的现金"},
        {3, false, "0201", "购买商品、接受劳务支付的现金"},
        {2, true, "0102", "收到的税费返还"},
    };
    for (const Case& c : cases) {
        std::vector<std::string> listed;
        t::SetDialogScript(CIoCashReference::IDD, [&](CWnd* p) {
            auto* d = static_cast<CIoCashReference*>(p);
            EXPECT_EQ(d->m_grid.GetCellText(0, 0), CString("项目编号"));
            EXPECT_EQ(d->m_grid.GetCellText(0, 1), CString("项目名称"));
            // GetRowCount includes the title row, so the items run from 1 to one below the count.
            for (LONG r = 1; r < d->m_grid.GetRowCount(); ++r)
                listed.push_back(d->m_grid.GetCellText(r, 0).GetString());
            EXPECT_TRUE(t::RenderToPng(p->m_hWnd, OutPath("CashFlowItems.png").c_str()));
            if (c.byDoubleClick) {
                DoubleClickCell(d->m_grid, c.row, 1);
            } else {
                ClickCell(d->m_grid, c.row, 0);
                t::Click(::GetDlgItem(p->m_hWnd, IDOK));
            }
        });
        CIoCashReference dlg;
        ASSERT_EQ(dlg.DoModal(), IDOK) << c.row;
        EXPECT_EQ(Joined(listed), "0101|0102|0201");
        EXPECT_EQ(dlg.m_strItemCode, CString(c.code)) << c.row;
        EXPECT_EQ(dlg.m_strItemName, CString(c.name)) << c.row;
    }
}

// ---- the split table ----

struct FlowPart
{
    const char* code;
    const char* name;
    std::int64_t money;  // 1/10000
};

// Sets only what the table shows. Line, account and voucher are left alone, as no test here looks
// at them.
CCashFlowRecord Record(const FlowPart& p)
{
    CCashFlowRecord r;
    mx::cashsell::CopyField(r.sItemCode, sizeof r.sItemCode, p.code);
    mx::cashsell::CopyField(r.sItemName, sizeof r.sItemName, p.name);
    r.mMoney.int64 = p.money;
    return r;
}

using Steps = std::function<void(CIoCashTableDlg&)>;

struct Got
{
    std::string code;
    std::int64_t money;
};

struct TableRun
{
    // IDOK only when a save was accepted. A refused save ends as IDCANCEL, because RunTable then
    // cancels the table.
    int result = 0;
    std::vector<std::string> boxes;
    bool captioned = true;   // every box with the system's caption and the information icon
    std::vector<Got> parts;  // handed back
    LONG rowAtEnd = 0;       // the grid's current row after the steps and the save
};

// Runs the table for a line of the amount with the parts handed in; the
// steps act, then the table is saved with "保存" unless the steps ended it.
TableRun RunTable(const char* amount, const std::vector<FlowPart>& handed, const Steps& steps, bool save = true)
{
    TableRun run;
    // Has to exist before DoModal so that the boxes raised by the table are caught.
    CBoxes boxes;
    CIoCashTableDlg dlg;
    dlg.m_strCodeText = "银行存款/工商银行(100201)";
    dlg.m_strAmount = amount;
    for (const FlowPart& p : handed)
        dlg.m_arrIoCash.Add(Record(p));
    t::SetDialogScript(CIoCashTableDlg::IDD, [&](CWnd* p) {
        steps(dlg);
        // ContinueModal turns false once the dialog has been ended, so a table closed by the steps
        // is not saved on top.
        if (save && dlg.ContinueModal())
            t::Click(::GetDlgItem(p->m_hWnd, CIoCashTableDlg::IDC_SAVE));
        // Read inside the script, while the grid still has its window.
        run.rowAtEnd = dlg.m_grid.GetCurrentRow();
        // Still running here means that the save was refused or not wanted. Without this cancel
        // DoModal would not return.
        if (dlg.ContinueModal())
            t::Click(::GetDlgItem(p->m_hWnd, IDCANCEL));
    });
    run.result = dlg.DoModal();
    run.boxes = boxes.Texts();
    // One box that differs makes the flag false for good; without boxes it stays true.
    for (const auto& b : boxes.Responder().Boxes())
        run.captioned = run.captioned && b.caption == CString("翎澈财务软件") && (b.nType & MB_ICONINFORMATION);
    for (int i = 0; i < dlg.m_arrIoCash.GetSize(); ++i)
        run.parts.push_back({dlg.m_arrIoCash[i].sItemCode, dlg.m_arrIoCash[i].mMoney.int64});
    // The script holds references to dlg, steps and run, which end with this function, so it must
    // not stay registered.
    t::ClearDialogScripts();
    return run;
}

void Click(CIoCashTableDlg& d, UINT id) { t::Click(::GetDlgItem(d.m_hWnd, static_cast<int>(id))); }

// Adds a row, picks data row `item` of the picker for it and types the amount.
void AddPart(CIoCashTableDlg& d, LONG item, const char* amount)
{
    Click(d, CIoCashTableDlg::IDC_ADD);
    // m_nRowCount leaves out the title row, so after the add it is the index of the new last row.
    const LONG row = d.m_nRowCount;
    PickItemWhenAsked(item, false);
    DoubleClickCell(d.m_grid, row, 0);
    // An empty amount leaves the row half filled, which the refusal cases rely on.
    if (*amount)
        TypeIntoCell(d.m_grid, row, 2, amount);
}

TEST_P(CashFlowTest, TheSumOfThePartsMustBeTheLineAmountExactly)
{
    struct Case
    {
        const char* what;
        const char* amount;
        const char *first, *second;
        int result;
        const char* boxes;
    };
    // In 1/10000, 600000 + 399999 is 999999, one unit short of 1000000, and 600000 + 400001 is one
    // unit over; both would pass as 100.00 when rounded to two places. A negative line takes
    // negative parts, -60 and -40 for -100.00.
    const Case cases[] = {
        {"60.00 + 40.00", "100.00", "60", "40", IDOK, ""},
        {"60.00 + 30.00", "100.00", "60", "30", IDCANCEL, "现金流量总金额不正确，不能保存！"},
        {"60.00 + 39.9999", "100.00", "60", "39.9999", IDCANCEL, "现金流量总金额不正确，不能保存！"},
        {"60.00 + 40.0001", "100.00", "60", "40.0001", IDCANCEL, "现金流量总金额不正确，不能保存！"},
        {"a credit of -100.00", "-100.00", "-60", "-40", IDOK, ""},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        const TableRun run = RunTable(c.amount, {}, [&](CIoCashTableDlg& d) {
            AddPart(d, 1, c.first);
            AddPart(d, 3, c.second);
        });
        EXPECT_EQ(run.result, c.result);
        EXPECT_EQ(Joined(run.boxes), c.boxes);
        if (c.result == IDOK) {
            ASSERT_EQ(run.parts.size(), 2u);
            EXPECT_EQ(run.parts[0].code, "0101");
            EXPECT_EQ(run.parts[1].code, "0201");
            std::int64_t a = 0, b = 0;
            // The expected money is parsed from the typed text, so "60" becomes 600000 and "-40"
            // becomes -400000.
            ASSERT_TRUE(basetest::ParseMoney(c.first, a));
            ASSERT_TRUE(basetest::ParseMoney(c.second, b));
            EXPECT_EQ(run.parts[0].money, a);
            EXPECT_EQ(run.parts[1].money, b);
        } else {
            // The second row was typed last, so a current row of 1 shows that the refusal moved
            // the focus.
            EXPECT_EQ(run.rowAtEnd, 1);  // the focus on the first row's amount
        }
    }
}

// Marks a case whose final row is not checked; no grid row has a negative index.
constexpr LONG kAnyRow = -100;

TEST_P(CashFlowTest, IncompleteRowsAreRefusedOnAddOnLeavingAndOnSave)
{
    // Covers only 60.00 of the 100.00, so saving would fail on the sum too. The last case expects
    // the empty-amount message alone, so incomplete rows have to be found before the sum is
    // compared.
    const std::vector<FlowPart> one = {{"0101", "销售商品、提供劳务收到的现金", 600000}};
    struct Case
    {
        const char* what;
        const char* amount;
        std::vector<FlowPart> handed;
        Steps steps;
        // False where the steps alone must raise the message; RunTable then just cancels, and no
        // box from a save can mix in.
        bool save;
        const char* boxes;
        LONG rowAtEnd;
    };
    const Case cases[] = {
        {"add on a line without amount", "0.00", {}, [](CIoCashTableDlg& d) { Click(d, CIoCashTableDlg::IDC_ADD); }, false, "金额为零，不能添加现金流量项目！", kAnyRow},
        {"add after a row without code", "100.00", {}, [](CIoCashTableDlg& d) {
             Click(d, CIoCashTableDlg::IDC_ADD);
             // Row 1 has no code yet, so the second add must be refused and leave row 1 current.
             Click(d, CIoCashTableDlg::IDC_ADD);
         },
         false,
         "项目编号不能为空！",
         1},
        {"add after a row without amount", "100.00", {}, [](CIoCashTableDlg& d) {
             AddPart(d, 1, "");
             Click(d, CIoCashTableDlg::IDC_ADD);
         },
         false,
         "金额不能为空！",
         1},
        {"leaving a row without code", "100.00", one, [](CIoCashTableDlg& d) {
             Click(d, CIoCashTableDlg::IDC_ADD);
             // Row 2 is the new empty row. The click on row 1 must be turned back, leaving 2 as
             // the current row.
             ClickCell(d.m_grid, 1, 2);
         },
         false, "项目编号不能为空！", 2},
        {"leaving a row without amount", "100.00", one, [](CIoCashTableDlg& d) {
             AddPart(d, 2, "");
             ClickCell(d.m_grid, 1, 1);
         },
         false, "金额不能为空！", 2},
        {"moving within the row is allowed", "100.00", one, [](CIoCashTableDlg& d) {
             AddPart(d, 2, "");
             // The row is as incomplete as in the case before, but both clicks stay inside it, so
             // no box is expected.
             ClickCell(d.m_grid, 2, 2);
             ClickCell(d.m_grid, 2, 1);
         },
         false, "", 2},
        {"saving a row without amount", "100.00", one, [](CIoCashTableDlg& d) { AddPart(d, 2, ""); }, true, "金额不能为空！", 2},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        const TableRun run = RunTable(c.amount, c.handed, c.steps, c.save);
        EXPECT_EQ(run.result, IDCANCEL);
        EXPECT_EQ(Joined(run.boxes), c.boxes);
        EXPECT_TRUE(run.captioned);
        if (c.rowAtEnd != kAnyRow) {
            EXPECT_EQ(run.rowAtEnd, c.rowAtEnd);
        }
        EXPECT_EQ(run.parts.size(), c.handed.size());  // cancelled: the copies as handed in
    }
}

TEST_P(CashFlowTest, SavingWithoutRowsRemovesTheSplitAndCancelKeepsIt)
{
    const std::vector<FlowPart> two = {{"0101", "销售商品、提供劳务收到的现金", 600000}, {"0102", "收到的税费返还", 400000}};
    // Deletes row 2, then row 1, then presses once more on the empty table. Only the first delete
    // needs a click, because the table makes row 1 current once row 2 is gone.
    const auto deleteBoth = [](CIoCashTableDlg& d) {
        ClickCell(d.m_grid, 2, 2);
        Click(d, CIoCashTableDlg::IDC_DELETE);
        EXPECT_EQ(d.m_nCurRow, 1);
        Click(d, CIoCashTableDlg::IDC_DELETE);
        Click(d, CIoCashTableDlg::IDC_DELETE);  // nothing left: the title row stays
        EXPECT_EQ(d.m_grid.GetRowCount(), 1);
        EXPECT_EQ(d.m_grid.GetCellText(0, 2), CString("金额"));
    };
    // No rows add up to 0.00 against a line of 100.00, yet the save must pass without a box: an
    // empty table means no split, not a wrong sum.
    TableRun run = RunTable("100.00", two, deleteBoth);
    EXPECT_EQ(run.result, IDOK);
    EXPECT_TRUE(run.parts.empty());
    EXPECT_TRUE(run.boxes.empty());

    // A line whose amount is now zero can still drop its split.
    run = RunTable("0.00", two, deleteBoth);
    EXPECT_EQ(run.result, IDOK);
    EXPECT_TRUE(run.parts.empty());

    run = RunTable("100.00", two, deleteBoth, false);
    EXPECT_EQ(run.result, IDCANCEL);
    ASSERT_EQ(run.parts.size(), 2u);  // the handed-in copies, untouched
    EXPECT_EQ(run.parts[0].money, 600000);
}

TEST_P(CashFlowTest, ItemColumnsAreOnlyPickedAndTheAmountIsTyped)
{
    const std::vector<FlowPart> one = {{"0101", "销售商品、提供劳务收到的现金", 1000000}};
    CString code, name, amount;
    const TableRun run = RunTable("100.00", one, [&](CIoCashTableDlg& d) {
        TypeIntoCell(d.m_grid, 1, 0, "9999");
        TypeIntoCell(d.m_grid, 1, 1, "乱写");
        // The script has to be in place before the double click on the code column; its row 2 is
        // 0102, which replaces the 0101 handed in.
        PickItemWhenAsked(2, true);
        DoubleClickCell(d.m_grid, 1, 0);
        DoubleClickCell(d.m_grid, 1, 1);  // the name column opens no picker
        code = d.m_grid.GetCellText(1, 0);
        name = d.m_grid.GetCellText(1, 1);
        // The only part must equal the line's 100.00 again for the save at the end to pass.
        TypeIntoCell(d.m_grid, 1, 2, "100");
        amount = d.m_grid.GetCellText(1, 2);
    });
    EXPECT_EQ(code, CString("0102"));
    EXPECT_EQ(name, CString("收到的税费返还"));
    // Compared as a number, so the way the cell formats the amount does not matter.
    EXPECT_DOUBLE_EQ(std::atof(amount), 100.0);
    EXPECT_EQ(run.result, IDOK);
    ASSERT_EQ(run.parts.size(), 1u);
    EXPECT_EQ(run.parts[0].code, "0102");
}

TEST_P(CashFlowTest, PictureOfATableWithTwoParts)
{
    const std::vector<FlowPart> two = {{"0101", "销售商品、提供劳务收到的现金", 600000}, {"0102", "收到的税费返还", 400000}};
    RunTable(
        "100.00", two, [](CIoCashTableDlg& d) {
            // Makes the second part the current row before the picture is drawn. The table is then
            // cancelled, since save is false.
            ClickCell(d.m_grid, 2, 2);
            EXPECT_TRUE(t::RenderToPng(d.m_hWnd, OutPath("CashFlowTable.png").c_str()));
        },
        false);
}

// GoogleTest runs TEST_P bodies only for a suite that has been instantiated.
DBTEST_ENGINES(CashFlowTest);

}  // namespace

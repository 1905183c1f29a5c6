// Guards the sales information of voucher lines against names that do not
// resolve to the ids of the right project (a client of another project, a
// house checked against the wrong project), refusals out of order or on the
// wrong edit, payment data kept when the account needs none, and pickers
// that list the wrong rows or hand back another row's values.
#include <gtest/gtest.h>

#include <cstdlib>
#include <functional>
#include <string>
#include <vector>

#include "CashTestSupport.h"
#include "SellInfoDlg.h"
#include "SqlTestSupport.h"

namespace {

using namespace cashtest;

// Supplies the rows that all tests of this suite share. Names and house numbers are repeated
// across the two projects under different ids, so a lookup that forgets the project returns a
// visibly wrong id.
class SalesTest : public CCashDbTest
{
protected:
    void Fill() override
    {
        // The project with lId 0 is there to be left out: the picker test expects the other two
        // only.
        Exec("INSERT INTO SellMProj (lId, sProjId, sProjName) VALUES (1, 'P01', '阳光花园'), (2, 'P02', '滨江苑'), "
             "(0, 'P00', '不列出')");
        // 王明 is a client of both projects, under other ids.
        Exec("INSERT INTO SellMClient (lId, sProjId, sClientId, sClientName) VALUES (1, 'P01', 'C01', '王明'), "
             "(2, 'P01', 'C02', '李华'), (3, 'P02', 'C09', '王明')");
        // A-102 keeps its client by name; A-101 is a house number in both projects.
        Exec("INSERT INTO SellMFound (lId, sProjId, sFoundId, sClientId, mPrice, dArea, dDiff, lStatus, lLink, lMode) "
             "VALUES (1, 'P01', 'A-101', 'C01', 500000, 100, 0.5, 1, 11, 1), "
             "(2, 'P01', 'B-201', 'C02', 6000, 90, 0, 2, 13, 0), "
             "(3, 'P01', 'A-102', '李华', 300000, 0, 0, 4, 12, 1), "
             "(4, 'P02', 'A-101', 'C09', 450000, 90, 0, 3, 14, 1)");
        // Inserted with 02 before 01, so the picker's list shows whether it is sorted by payment
        // id or just follows the insertion.
        Exec("INSERT INTO SellMPay (lId, sPayId, sPayName) VALUES (1, '02', '按揭'), (2, '01', '一次性付款')");
    }
};

// Copies the grid's text with the heading row as row 0, so data row n has index n in the result
// too.
std::vector<std::vector<std::string>> GridRows(CMxGrid& grid)
{
    std::vector<std::vector<std::string>> rows;
    for (LONG r = 0; r < grid.GetRowCount(); ++r) {
        std::vector<std::string> row;
        for (LONG c = 0; c < grid.GetColCount(); ++c)
            row.push_back(grid.GetCellText(r, c).GetString());
        rows.push_back(row);
    }
    return rows;
}

using Shown = std::vector<std::vector<std::string>>;

TEST_P(SalesTest, TheProjectAndPaymentPickersListTheirTablesAndHandBackTheName)
{
    Shown shown;
    t::SetDialogScript(CSellMProjDlg::IDD, [&](CWnd* p) {
        auto* d = static_cast<CSellMProjDlg*>(p);
        shown = GridRows(d->m_grid);
        // A double click both chooses the row and closes the dialog, with no OK needed. The
        // payment picker below takes the other way, a single click followed by OK.
        DoubleClickCell(d->m_grid, 2, 0);
    });
    CSellMProjDlg proj;
    ASSERT_EQ(proj.DoModal(), IDOK);
    EXPECT_EQ(shown, (Shown{{"项目编号", "项目名称"}, {"P01", "阳光花园"}, {"P02", "滨江苑"}}));
    EXPECT_EQ(proj.m_strProjName, CString("滨江苑"));

    t::SetDialogScript(CSellMPayDlg::IDD, [&](CWnd* p) {
        auto* d = static_cast<CSellMPayDlg*>(p);
        shown = GridRows(d->m_grid);
        ClickCell(d->m_grid, 2, 1);
        t::Click(::GetDlgItem(p->m_hWnd, IDOK));
    });
    CSellMPayDlg pay;
    ASSERT_EQ(pay.DoModal(), IDOK);
    EXPECT_EQ(shown, (Shown{{"编号", "名称"}, {"01", "一次性付款"}, {"02", "按揭"}}));
    EXPECT_EQ(pay.m_strPayName, CString("按揭"));
}

// P01 has three houses, listed by house number although B-201 was inserted before A-102. The A-101
// of the other project must not appear.
TEST_P(SalesTest, TheHousePickerShowsTheProjectsHousesWithClientPriceAndStatus)
{
    Shown shown;
    std::vector<LONG> links;
    t::SetDialogScript(CSellMFoundDlg::IDD, [&](CWnd* p) {
        auto* d = static_cast<CSellMFoundDlg*>(p);
        shown = GridRows(d->m_grid);
        // Row 0 is the heading and carries no house, so reading starts at 1.
        for (LONG r = 1; r < d->m_grid.GetRowCount(); ++r)
            links.push_back(d->m_grid.GetRowData(r));
        EXPECT_TRUE(t::RenderToPng(p->m_hWnd, OutPath("SellMFound.png").c_str()));
        DoubleClickCell(d->m_grid, 2, 3);
    });
    CSellMFoundDlg dlg;
    dlg.m_strProjId = "P01";
    ASSERT_EQ(dlg.DoModal(), IDOK);
    ASSERT_EQ(shown.size(), 4u);
    EXPECT_EQ(shown[0], (std::vector<std::string>{"房号号", "客户名", "总面积", "单价", "面积差", "状态"}));
    // A null price tells the loop to compare the cell as a number with priceValue, and not as
    // text; an empty string demands an empty cell.
    struct Want
    {
        const char *house, *client;
        double area;
        const char* price;  // "" for an empty cell
        double priceValue;  // for a price shown as read
        const char* status;
    };
    // the total 500000 over 100; A-102: a total without an area
    // shows no unit price; B-201: a unit price as stored.
    const Want want[] = {{"A-101", "王明", 100, "5000.00", 0, "正常"},
                         {"A-102", "李华", 0, "", 0, "退房"},
                         {"B-201", "李华", 90, nullptr, 6000, "过户（无资金往来）"}};
    for (size_t i = 0; i < 3; ++i) {
        const auto& row = shown[i + 1];
        const Want& w = want[i];
        SCOPED_TRACE(w.house);
        EXPECT_EQ(row[0], w.house);
        EXPECT_EQ(row[1], w.client);
        EXPECT_DOUBLE_EQ(std::atof(row[2].c_str()), w.area);
        if (w.price)
            EXPECT_EQ(row[3], w.price);
        else
            EXPECT_DOUBLE_EQ(std::atof(row[3].c_str()), w.priceValue);
        EXPECT_EQ(row[5], w.status);
    }
    // The values attached to the rows are the houses' lLink, 11 to 13 in the sorted order, and not
    // their lId.
    EXPECT_EQ(links, (std::vector<LONG>{11, 12, 13}));
    // The double click was on row 2, in a column other than the house number: all three results
    // must come from that row. A-102 stores its client by name, and the name is handed back all
    // the same.
    EXPECT_EQ(dlg.m_strFoundId, CString("A-102"));
    EXPECT_EQ(dlg.m_strClientName, CString("李华"));
    EXPECT_EQ(dlg.m_lLink, 12);
}

// ---- the sales information dialog ----

struct Typed
{
    // What to type into each edit. A null pointer leaves the edit as the dialog filled it, while
    // an empty string is typed and clears it.
    const char *proj, *house, *client, *pay;
};

// Everything a test needs to know after the dialog has gone, copied out because the dialog is a
// local of RunInfo.
struct InfoRun
{
    int result = 0;
    std::vector<std::string> boxes;
    int focus = 0;  // the id of the focused item after OK
    CSellInfoRow row{};
    int rows = 0;
};

InfoRun RunInfo(const Typed& typed, BOOL needPay, const std::vector<CSellInfoRow>& handed = {})
{
    InfoRun run;
    CBoxes boxes;
    CSellInfoDlg dlg;
    dlg.m_bNeedPay = needPay;
    for (const CSellInfoRow& r : handed)
        dlg.m_arrRows.Add(r);
    t::SetDialogScript(CSellInfoDlg::IDD, [&](CWnd* p) {
        const std::pair<int, const char*> edits[] = {{CSellInfoDlg::IDC_PROJ, typed.proj},
                                                     {CSellInfoDlg::IDC_FOUND, typed.house},
                                                     {CSellInfoDlg::IDC_CLIENT, typed.client},
                                                     {CSellInfoDlg::IDC_PAY, typed.pay}};
        for (const auto& [id, text] : edits)
            if (text)
                t::TypeText(::GetDlgItem(p->m_hWnd, id), text);
        // After OK a dialog that is still open has refused. The focus has to be read before
        // Cancel, because closing the dialog moves it.
        t::Click(::GetDlgItem(p->m_hWnd, IDOK));
        if (dlg.ContinueModal()) {
            run.focus = ::GetDlgCtrlID(::GetFocus());
            t::Click(::GetDlgItem(p->m_hWnd, IDCANCEL));
        }
    });
    run.result = dlg.DoModal();
    run.boxes = boxes.Texts();
    run.rows = dlg.m_arrRows.GetSize();
    // A refused input leaves no row, and reading the first element is then not allowed; row stays
    // zeroed.
    if (run.rows > 0)
        run.row = dlg.m_arrRows[0];
    t::ClearDialogScripts();
    return run;
}

// The cases move the first mistake from edit to edit, and with nothing typed the project is
// reported first. Each must give exactly one message, put the focus on the edit named, and leave
// the row list empty.
TEST_P(SalesTest, TheDialogRefusesInOrderOnTheEditConcerned)
{
    struct Case
    {
        const char* what;
        Typed typed;
        BOOL needPay;
        const char* box;
        int focus;
    };
    using D = CSellInfoDlg;
    // Two cases use values that exist, but in the other project: B-201 belongs to P01 alone, and
    // 李华 is a client of P01 alone. Both must be reported as not found.
    const Case cases[] = {
        {"nothing typed", {"", "", "", ""}, TRUE, "项目不能为空！", D::IDC_PROJ},
        {"unknown project", {"东方明珠", "A-101", "王明", "按揭"}, TRUE, "指定的项目信息不存在！", D::IDC_PROJ},
        {"no house", {"阳光花园", "", "王明", "按揭"}, TRUE, "房号不能为空！", D::IDC_FOUND},
        {"unknown house", {"阳光花园", "Z-999", "王明", "按揭"}, TRUE, "指定的房号信息不存在！", D::IDC_FOUND},
        {"a house of the other project", {"P02", "B-201", "王明", "按揭"}, TRUE, "指定的房号信息不存在！", D::IDC_FOUND},
        {"no client", {"阳光花园", "A-101", "", "按揭"}, TRUE, "客户信息不能为空！", D::IDC_CLIENT},
        {"unknown client", {"阳光花园", "A-101", "赵六", "按揭"}, TRUE, "指定的客户信息不存在！", D::IDC_CLIENT},
        {"a client of the other project", {"滨江苑", "A-101", "李华", "按揭"}, TRUE, "指定的客户信息不存在！", D::IDC_CLIENT},
        {"no payment mode", {"阳光花园", "A-101", "王明", ""}, TRUE, "付款方式不能为空！", D::IDC_PAY},
        {"unknown payment mode", {"阳光花园", "A-101", "王明", "分期"}, TRUE, "指定的付款方式不存在！", D::IDC_PAY},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        const InfoRun run = RunInfo(c.typed, c.needPay);
        EXPECT_EQ(run.result, IDCANCEL);
        EXPECT_EQ(Joined(run.boxes), c.box);
        EXPECT_EQ(run.focus, c.focus);
        EXPECT_EQ(run.rows, 0);
    }
}

TEST_P(SalesTest, NamesOrIdsResolveToTheProjectsIdsAndTheHouseRow)
{
    struct Case
    {
        const char* what;
        Typed typed;
        BOOL needPay;
        const char *proj, *house, *client, *pay;
        LONG link;
    };
    // The last column is the house row's lId and not its lLink: A-101 of P01 gives 1, that of P02
    // gives 4. A-102 stores the name 李华 as its client, so the typed id C02 must still match and
    // give 3. With a client other than the house's own, the link is 0.
    const Case cases[] = {
        {"by names", {"阳光花园", "A-101", "王明", "按揭"}, TRUE, "P01", "A-101", "C01", "02", 1},
        {"by ids", {"P01", "A-101", "C01", "02"}, TRUE, "P01", "A-101", "C01", "02", 1},
        {"the same name in the other project", {"滨江苑", "A-101", "王明", "一次性付款"}, TRUE, "P02", "A-101", "C09", "01", 4},
        {"a house keeping its client by name", {"阳光花园", "A-102", "C02", "01"}, TRUE, "P01", "A-102", "C02", "01", 3},
        {"another client than the house's", {"阳光花园", "A-101", "李华", "01"}, TRUE, "P01", "A-101", "C02", "01", 0},
        {"no payment needed: none kept", {"阳光花园", "B-201", "李华", "按揭"}, FALSE, "P01", "B-201", "C02", "", 2},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        const InfoRun run = RunInfo(c.typed, c.needPay);
        EXPECT_EQ(run.result, IDOK);
        EXPECT_TRUE(run.boxes.empty()) << Joined(run.boxes);
        ASSERT_EQ(run.rows, 1);
        EXPECT_STREQ(run.row.sProjId, c.proj);
        EXPECT_STREQ(run.row.sFoundId, c.house);
        EXPECT_STREQ(run.row.sClientId, c.client);
        EXPECT_STREQ(run.row.sPayId, c.pay);
        EXPECT_EQ(run.row.lLink, c.link);
        // The caller stamps the voucher and the line.
        EXPECT_EQ(run.row.lPeroid, 0);
        EXPECT_EQ(run.row.nRow, 0);
        EXPECT_EQ(run.row.lCodeId, 0);
    }
}

// Hands in two rows, stored by id, and expects the edits to show the names of the second one.
TEST_P(SalesTest, HandedInRowsShowByNameAndCancelKeepsThem)
{
    CSellInfoRow first{}, last{};
    std::snprintf(first.sProjId, sizeof first.sProjId, "P02");
    std::snprintf(first.sFoundId, sizeof first.sFoundId, "A-101");
    std::snprintf(first.sClientId, sizeof first.sClientId, "C09");
    std::snprintf(last.sProjId, sizeof last.sProjId, "P01");
    std::snprintf(last.sFoundId, sizeof last.sFoundId, "B-201");
    std::snprintf(last.sClientId, sizeof last.sClientId, "C02");
    std::snprintf(last.sPayId, sizeof last.sPayId, "01");
    for (BOOL needPay : {TRUE, FALSE}) {
        std::vector<std::string> edits;
        std::vector<bool> payShown;
        CSellInfoDlg dlg;
        dlg.m_bNeedPay = needPay;
        dlg.m_arrRows.Add(first);
        dlg.m_arrRows.Add(last);
        t::SetDialogScript(CSellInfoDlg::IDD, [&](CWnd* p) {
            // The texts are read even when the payment controls are hidden: both passes expect the
            // payment name in its edit, and needPay decides only whether label, edit and button
            // can be seen.
            for (int id : {CSellInfoDlg::IDC_PROJ, CSellInfoDlg::IDC_FOUND, CSellInfoDlg::IDC_CLIENT, CSellInfoDlg::IDC_PAY})
                edits.push_back(ItemText(p, id));
            for (int id : {CSellInfoDlg::IDC_PAY_LABEL, CSellInfoDlg::IDC_PAY, CSellInfoDlg::IDC_PAY_VIEW})
                payShown.push_back(::IsWindowVisible(::GetDlgItem(p->m_hWnd, id)) != FALSE);
            t::Click(::GetDlgItem(p->m_hWnd, IDCANCEL));
        });
        EXPECT_EQ(dlg.DoModal(), IDCANCEL);
        t::ClearDialogScripts();
        EXPECT_EQ(Joined(edits), "阳光花园|B-201|李华|一次性付款");  // the last row wins
        EXPECT_EQ(payShown, std::vector<bool>(3, needPay != FALSE));
        // Cancel must leave both rows in place, including the one that was shown.
        ASSERT_EQ(dlg.m_arrRows.GetSize(), 2);
        EXPECT_STREQ(dlg.m_arrRows[1].sFoundId, "B-201");
    }
}

TEST_P(SalesTest, ThePickerButtonsFillTheEdits)
{
    CBoxes boxes;
    std::vector<std::string> after;
    CSellInfoDlg dlg;
    dlg.m_bNeedPay = TRUE;
    // The picker scripts are registered from within this one, each just before the button that
    // opens its picker.
    t::SetDialogScript(CSellInfoDlg::IDD, [&](CWnd* p) {
        const auto click = [&](int id) { t::Click(::GetDlgItem(p->m_hWnd, id)); };
        // The house list depends on the project, so the button refuses with a message and sends
        // the focus to the project edit. No house script is registered at this point.
        click(CSellInfoDlg::IDC_FOUND_VIEW);  // no project yet: refused
        after.push_back(::GetDlgCtrlID(::GetFocus()) == CSellInfoDlg::IDC_PROJ ? "focus on project" : "focus elsewhere");
        t::SetDialogScript(CSellMProjDlg::IDD, [](CWnd* q) { DoubleClickCell(static_cast<CSellMProjDlg*>(q)->m_grid, 2, 0); });
        click(CSellInfoDlg::IDC_PROJ_VIEW);
        // Row 1 is the A-101 of P02, the project picked just before. Its client 王明 comes back with
        // the house and fills the client edit, for which no picker is used here.
        t::SetDialogScript(CSellMFoundDlg::IDD, [](CWnd* q) { DoubleClickCell(static_cast<CSellMFoundDlg*>(q)->m_grid, 1, 0); });
        click(CSellInfoDlg::IDC_FOUND_VIEW);
        t::SetDialogScript(CSellMPayDlg::IDD, [](CWnd* q) { DoubleClickCell(static_cast<CSellMPayDlg*>(q)->m_grid, 1, 0); });
        click(CSellInfoDlg::IDC_PAY_VIEW);
        for (int id : {CSellInfoDlg::IDC_PROJ, CSellInfoDlg::IDC_FOUND, CSellInfoDlg::IDC_CLIENT, CSellInfoDlg::IDC_PAY})
            after.push_back(ItemText(p, id));
        EXPECT_TRUE(t::RenderToPng(p->m_hWnd, OutPath("SellInfo.png").c_str()));
        click(IDOK);
    });
    ASSERT_EQ(dlg.DoModal(), IDOK);
    EXPECT_EQ(Joined(boxes.Texts()), "项目不能为空！");
    EXPECT_EQ(Joined(after), "focus on project|滨江苑|A-101|王明|一次性付款");
    ASSERT_EQ(dlg.m_arrRows.GetSize(), 1);
    // 王明 resolves to C09, his id in P02, and not to C01. The link is 4, the lId of the house row,
    // although the picker's rows carry 14.
    EXPECT_STREQ(dlg.m_arrRows[0].sClientId, "C09");
    EXPECT_EQ(dlg.m_arrRows[0].lLink, 4);
}

DBTEST_ENGINES(SalesTest);

}  // namespace

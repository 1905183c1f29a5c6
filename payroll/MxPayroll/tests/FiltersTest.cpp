// Guards against item filters saved halfway, taking a used id, splicing
// their names into SQL, offering the withheld tax in a wage set without
// tax, or losing the order the user chose.
#include "GzItemFilterDlg.h"
#include "MqCwTrans.h"
#include "PayrollAppFixture.h"

namespace {

using namespace gztest;

class PayrollFilters : public PayrollBoundTest
{
protected:
    void TearDown() override
    {
        CMqCwTrans::FailStatement(0);
        PayrollBoundTest::TearDown();
    }
    bool AddFilter(int id)
    {
        return set.Db().GzExecuteSQL(("INSERT INTO GzFiltername (lId, lFilterId, sName) VALUES (" + std::to_string(id) +
                                      ", " + std::to_string(id) + ", 'f" + std::to_string(id) + "')")
                                         .c_str()) == 0;
    }
    std::string Count(const std::string& table, int filter)
    {
        return set.YearCell("SELECT COUNT(*) FROM " + table + " WHERE lAccountId = 1 AND lFilterId = " +
                            std::to_string(filter));
    }
};

TEST_P(PayrollFilters, SaveInOneTransactionAndTheWindow)
{
    for (int id : {10, 11, 13})
        ASSERT_TRUE(AddFilter(id));
    LONG id = -1;
    CString error;
    // A failure at any statement leaves nothing of the filter.
    for (int k = 1; k <= 4; ++k) {
        CMqCwTrans::FailStatement(k);
        EXPECT_FALSE(GzSaveItemFilter("O'Neil", {12, 10, 3}, id, error)) << k;
        CMqCwTrans::FailStatement(0);
        EXPECT_EQ(Count("GzFiltername", 12), "0");
        EXPECT_EQ(Count("GzFilterExplist", 12), "0");
    }
    ASSERT_TRUE(GzSaveItemFilter("O'Neil", {12, 10, 3}, id, error));
    EXPECT_EQ(id, 12);
    std::vector<LONG> items;
    ASSERT_TRUE(GzReadItemFilter("O'Neil", items));
    EXPECT_EQ(items, (std::vector<LONG>{12, 10, 3}));
    for (int f = 14; f <= 31; ++f)
        ASSERT_TRUE(AddFilter(f));
    EXPECT_FALSE(GzSaveItemFilter("满", {1}, id, error));
    EXPECT_STREQ(error.GetString(), "已经到达系统设定的过滤器数目!");
    ASSERT_TRUE(set.Db().GzExecuteSQL("DELETE FROM GzFiltername WHERE lFilterId > 13") == 0);

    // The window of a wage set without tax: item 1 is not offered; two
    // items chosen in the user's order, saved under a name, a used name
    // refused, then a filter deleted through the prompt.
    ASSERT_TRUE(Exec("UPDATE GzAccount SET bKous = 0 WHERE lAccountId = 1"));
    std::vector<std::string> offered;
    int prompts = 0;
    mx::ui::test::SetDialogScript(IDD_GZ_FILTERNAME, [&](CWnd* w) {
        using namespace mx::ui::test;
        auto* d = static_cast<CGzFilterNameDlg*>(w);
        if (d->m_bSaveMode) {
            TypeText(::GetDlgItem(w->m_hWnd, IDC_GZ_FILTERNAME_EDIT), prompts++ == 0 ? "f10" : "实发");
            Click(::GetDlgItem(w->m_hWnd, IDOK));
            if (::IsWindow(w->m_hWnd) && d->ContinueModal())
                Click(::GetDlgItem(w->m_hWnd, IDCANCEL));
            return;
        }
        SelectItem(::GetDlgItem(w->m_hWnd, IDC_GZ_FILTERNAME_LIST), 0);  // f10
        Click(::GetDlgItem(w->m_hWnd, IDOK));
    });
    mx::ui::test::SetDialogScript(IDD_GZ_ITEMFILTER, [&](CWnd* w) {
        using namespace mx::ui::test;
        auto* d = static_cast<CGzItemFilterDlg*>(w);
        for (int i = 0; i < d->m_items.GetCount(); ++i) {
            CString t;
            d->m_items.GetText(i, t);
            offered.push_back(t.GetString());
        }
        d->m_items.SetSel(4);  // 实发合计
        Click(::GetDlgItem(w->m_hWnd, IDC_GZ_FILTER_ADD));
        d->m_items.SetSel(0);  // 上月扣零
        Click(::GetDlgItem(w->m_hWnd, IDC_GZ_FILTER_ADD));
        EXPECT_TRUE(RenderToPng(w->m_hWnd, OutPath("ItemFilter.png").c_str()));
        Click(::GetDlgItem(w->m_hWnd, IDC_GZ_FILTER_SAVE));  // "f10" is used: refused, then cancelled
        Click(::GetDlgItem(w->m_hWnd, IDC_GZ_FILTER_SAVE));  // saved as 实发
        Click(::GetDlgItem(w->m_hWnd, IDC_GZ_FILTER_DELETE));
        Click(::GetDlgItem(w->m_hWnd, IDC_GZ_FILTER_OK));
    });
    mx::CMessageBoxResponder responder([](const CString&) {});
    responder.Push(IDOK);
    CGzItemFilterDlg dlg;
    ASSERT_EQ(dlg.DoModal(), IDOK);
    EXPECT_EQ(offered, (std::vector<std::string>{"上月扣零", "本月扣零", "应发合计", "扣款合计", "实发合计"}));
    EXPECT_EQ(dlg.m_vecShowItems, (std::vector<LONG>{12, 2}));
    ASSERT_EQ(responder.Boxes().size(), 1u);
    EXPECT_STREQ(responder.Boxes()[0].text.GetString(), "过滤器名字已经存在！");
    ASSERT_TRUE(GzReadItemFilter("实发", items));
    EXPECT_EQ(items, (std::vector<LONG>{12, 2}));
    EXPECT_EQ(Count("GzFiltername", 10), "0");
    EXPECT_EQ(Count("GzFilterExplist", 10), "0");
}

DBTEST_ENGINES(PayrollFilters);

}  // namespace

// Guards against wage reports whose figures differ from plain SQL over the
// same rows, that lose a person without an additional-information row, and
// a report staff that is not what the report tests rely on.
#include <cmath>
#include <cstdlib>

#include "GzTableListDlg.h"
#include "PayrollAppFixture.h"

namespace {

using namespace gztest;
using payrolltest::kReportMonth;

long long CentsOf(const std::string& text) { return std::llround(std::atof(text.c_str()) * 100); }

class PayrollReportStaff : public PayrollReportTest
{
};

TEST_P(PayrollReportStaff, TwoMonthsCalculatedOverTheStaff)
{
    // Every person has a data row in every month; 钱七 no information row.
    EXPECT_EQ(set.YearCell("SELECT COUNT(*) FROM GzData1 WHERE lAccountId=1"), "96");
    EXPECT_EQ(set.YearCell("SELECT COUNT(*) FROM GzPsnAssMsg WHERE lAccountId=1 AND lPersonId=5"), "0");
    EXPECT_EQ(set.YearCell("SELECT COUNT(*) FROM GzPsnAssMsg WHERE lAccountId=1 AND iMonth=4"), "7");
    EXPECT_EQ(set.YearCell("SELECT COUNT(*) FROM GzDept WHERE lAccountId=1 AND sDeptId LIKE '____%'"), "5");
    // The calculation ran in both months: 应发合计 is 基本工资 + 奖金 to the
    // cent, 实发合计 应发合计 less the tax, for every person not stopped.
    for (int month : {kReportMonth - 1, kReportMonth}) {
        const auto rows = set.YearRows("SELECT lPersonId, F_10, F_11, F_12, bStop FROM GzData1 WHERE lAccountId=1 "
                                       "AND iMonth=" +
                                       std::to_string(month) + " ORDER BY lPersonId");
        ASSERT_EQ(rows.size(), 8u);
        for (const auto& r : rows) {
            SCOPED_TRACE(r[0] + " in " + std::to_string(month));
            const LONG person = std::atol(r[0].c_str());
            const bool stopped = (person == 3 && month == kReportMonth) || (person == 8 && month == kReportMonth - 1);
            EXPECT_EQ(std::atoi(r[4].c_str()) != 0, stopped);
            if (stopped)
                continue;
            EXPECT_EQ(CentsOf(r[1]), CentsOf(payrolltest::ReportValue(person, 15, month)) +
                                         CentsOf(payrolltest::ReportValue(person, 16, month)));
            EXPECT_EQ(CentsOf(r[3]), CentsOf(r[1]) - CentsOf(r[2]));
        }
    }
    // 张三's tax of month 4 (5510.75 less 800: 4710.75 at the model's
    // brackets, 15 % less 125).
    EXPECT_EQ(CentsOf(set.YearCell("SELECT F_11 FROM GzData1 WHERE lAccountId=1 AND iMonth=4 AND lPersonId=1")),
              std::llround((4710.75 * 0.15 - 125) * 100));
}

GZ_ENGINES(PayrollReportStaff);

TEST(PayrollTableEntries, LookedUpByTheirTextInTheListsOrder)
{
    const char* const texts[] = {"部门工资汇总表", "工资发放签名表", "工资发放条", "工资卡", "人员类别汇总表",
                                 "条件汇总表", "条件明细表", "条件统计表", "工资变动汇总表", "工资变动明细表"};
    ASSERT_EQ(GzTableEntries().size(), std::size(texts));
    for (std::size_t i = 0; i < std::size(texts); ++i) {
        EXPECT_STREQ(GzTableEntries()[i].lpszText, texts[i]);
        EXPECT_EQ(FindGzTableEntry(texts[i]), &GzTableEntries()[i]);
    }
    // Byte for byte: no prefix, no trailing blank.
    for (const char* other : {"条件汇总", "条件汇总表 ", "", "工资卡片"})
        EXPECT_EQ(FindGzTableEntry(other), nullptr) << other;
    EXPECT_EQ(FindGzTableEntry(nullptr), nullptr);
}

class PayrollTableList : public PayrollReportTest
{
};

// The list from the main window's wage table command: the ten entries with
// entry 0 selected and the focus on the list; 退出 ends it.
TEST_P(PayrollTableList, OpenedFromTheMainWindow)
{
    CRun run;
    ScriptLogin(run, logintest::kSupervisor, logintest::kSupervisorPassword, "2003-04-10");
    std::vector<std::string> shown;
    int selected = -1;
    bool focused = false;
    mx::ui::test::SetDialogScript(IDD_GZ_TABLELIST, [&](CWnd* w) {
        auto* list = static_cast<CGzTableListDlg*>(w);
        for (int i = 0; i < list->m_list.GetCount(); ++i) {
            CString t;
            list->m_list.GetText(i, t);
            shown.push_back(t.GetString());
        }
        selected = list->m_list.GetCurSel();
        focused = ::GetFocus() == list->m_list.m_hWnd;
        mx::ui::test::Click(::GetDlgItem(w->m_hWnd, IDC_GZ_TABLELIST_EXIT));
    });
    INT_PTR result = 0;
    Run(run, [&](CGzMainDlg& d) {
        ASSERT_TRUE(OpenWageSet(set));
        result = d.SendMessage(WM_GZ_HOTAREA, kGzCmdPaySheets, 0);
    });
    EXPECT_TRUE(run.main);
    ASSERT_EQ(shown.size(), GzTableEntries().size());
    for (std::size_t i = 0; i < shown.size(); ++i)
        EXPECT_EQ(shown[i], GzTableEntries()[i].lpszText);
    EXPECT_EQ(selected, 0);
    EXPECT_TRUE(focused);
    EXPECT_TRUE(run.boxes.empty());
}

GZ_ENGINES(PayrollTableList);

}  // namespace

// Guards against a merge for tax that matches persons by code alone, adds
// or replaces the wrong person's values, leaves the source values when
// asked to zero them, writes into a closed month, or writes the target
// when the source could not be zeroed (a failure midway adding the values
// twice on the next try).
#include <cstdlib>

#include "GzBasicSetPanel.h"
#include "GzMergeForTax.h"
#include "GzMergeWizard.h"
#include "MqCwTrans.h"
#include "PayrollAppFixture.h"

namespace {

using namespace gztest;

class PayrollMerge : public PayrollBoundTest
{
protected:
    void SetUp() override
    {
        PayrollBoundTest::SetUp();
        if (IsSkipped() || HasFatalFailure())
            return;
        // Wage set 1: 张三 001 (基本工资 1000), 李四 002 (2000), 王五 003.
        // Wage set 2 "奖金": 张三 001 (奖金 300), 李四 002 (NULL), 王五 009
        // (another code), 赵六 004.
        ASSERT_TRUE(set.AddDept(2, "02", "销售部"));
        ASSERT_TRUE(set.AddPerson(1, "001", "张三", 2));
        ASSERT_TRUE(set.AddPerson(2, "002", "李四", 2));
        ASSERT_TRUE(set.AddPerson(3, "003", "王五", 2));
        ASSERT_TRUE(set.AddItem(15, "基本工资"));
        ASSERT_TRUE(set.SetValue(1, 15, 4, "1000"));
        ASSERT_TRUE(set.SetValue(2, 15, 4, "2000"));
        ASSERT_TRUE(set.AddWageSet(2, "奖金"));
        set.UseWageSet(2);
        ASSERT_TRUE(set.AddDept(2, "02", "销售部"));
        ASSERT_TRUE(set.AddPerson(11, "001", "张三", 2));
        ASSERT_TRUE(set.AddPerson(12, "002", "李四", 2));
        ASSERT_TRUE(set.AddPerson(13, "009", "王五", 2));
        ASSERT_TRUE(set.AddPerson(14, "004", "赵六", 2));
        ASSERT_TRUE(set.AddItem(16, "奖金"));
        ASSERT_TRUE(set.SetValue(11, 16, 4, "300"));
        set.UseWageSet(1);
        g_pGzDB->SetAccount(1);
        // Both wage sets work in April.
        ASSERT_TRUE(Exec("UPDATE GzAccount SET dOperateTime='2003-04-01 00:00:00'"));
    }
    void TearDown() override
    {
        CMqCwTrans::FailStatement(0);
        PayrollBoundTest::TearDown();
    }
    double Value(int set2, int item, int person)
    {
        return std::atof(set.YearCell("SELECT F_" + std::to_string(item) + " FROM GzData" + std::to_string(set2) +
                                      " WHERE iMonth=4 AND lPersonId=" + std::to_string(person))
                             .c_str());
    }
    std::string Values()  // 张三 and 李四 in both wage sets
    {
        char s[128];
        std::snprintf(s, sizeof s, "%.2f/%.2f %.2f/%.2f", Value(1, 15, 1), Value(1, 15, 2), Value(2, 16, 11),
                      Value(2, 16, 12));
        return s;
    }
};

TEST_P(PayrollMerge, ReplaceAddZeroAndClosedMonths)
{
    std::vector<GzMergeWageSet> sets;
    ASSERT_TRUE(GzReadMergeWageSets(sets));
    ASSERT_EQ(sets.size(), 2u);
    EXPECT_EQ(GzMergeMonths(sets[0], 2003), (std::vector<int>{1, 2, 3, 4}));
    EXPECT_TRUE(GzMergeMonths(sets[0], 2004).empty());
    std::vector<GzMergePerson> persons;
    ASSERT_TRUE(GzMergeMatchedPersons(2, 4, 1, 4, persons));
    ASSERT_EQ(persons.size(), 2u);  // 王五 has another code, 赵六 is not in wage set 1
    EXPECT_EQ(persons[0].lSourceId, 11);
    EXPECT_EQ(persons[0].lTargetId, 1);

    GzMergeRequest q;
    q.lSource = 2;
    q.lTarget = 1;
    q.nSourceMonth = q.nTargetMonth = 4;
    q.links = {{16, 15, "", 0}};
    int merged = 0;
    // Replacing: each target row gets its own person's value, a NULL 0.
    EXPECT_EQ(GzRunMerge(q, merged), "");
    EXPECT_EQ(merged, 2);
    EXPECT_EQ(Values(), "300.00/0.00 300.00/0.00");
    // Adding, the source zeroed; a failure at any statement writes nothing.
    ASSERT_TRUE(set.SetValue(1, 15, 4, "1000"));
    q.bAdd = q.bZero = true;
    int k = 1;
    for (;; ++k) {
        SCOPED_TRACE(k);
        CMqCwTrans::FailStatement(k);
        const CString refusal = GzRunMerge(q, merged);
        CMqCwTrans::FailStatement(0);
        if (refusal.IsEmpty())
            break;
        EXPECT_EQ(refusal, "数据合并不成功！");
        EXPECT_EQ(Values(), "1000.00/0.00 300.00/0.00");
        ASSERT_LT(k, 12);
    }
    EXPECT_EQ(k, 7);  // each failed once: 张三 read, target and source update; 李四 read and source update (nothing to add); the commit
    EXPECT_EQ(Values(), "1300.00/0.00 0.00/0.00");
    // A value condition on the link leaves out who does not meet it.
    ASSERT_TRUE(set.SetValue(1, 15, 4, "0"));
    set.UseWageSet(2);
    ASSERT_TRUE(set.SetValue(11, 16, 4, "50"));
    ASSERT_TRUE(set.SetValue(12, 16, 4, "500"));
    set.UseWageSet(1);
    g_pGzDB->SetAccount(1);
    q.bZero = false;
    q.links = {{16, 15, ">", 100}};
    EXPECT_EQ(GzRunMerge(q, merged), "");
    EXPECT_EQ(merged, 1);
    EXPECT_EQ(Values(), "0.00/500.00 50.00/500.00");
    // Only the persons named.
    q.links = {{16, 15, "", 0}};
    q.names = {"张三"};
    EXPECT_EQ(GzRunMerge(q, merged), "");
    EXPECT_EQ(Values(), "50.00/500.00 50.00/500.00");

    // A closed target month, and a closed source month to be zeroed.
    ASSERT_TRUE(Exec("UPDATE GzAccount SET dOperateTime='2003-05-01 00:00:00' WHERE lId=1"));
    EXPECT_EQ(GzRunMerge(q, merged), "本月数据已经封帐不能修改!");
    ASSERT_TRUE(Exec("UPDATE GzAccount SET dOperateTime='2003-04-01 00:00:00' WHERE lId=1"));
    ASSERT_TRUE(Exec("UPDATE GzAccount SET dOperateTime='2003-06-01 00:00:00' WHERE lId=2"));
    q.bZero = true;
    EXPECT_EQ(GzRunMerge(q, merged), "本月数据已经封帐不能修改!");
    q.bZero = false;
    EXPECT_EQ(GzRunMerge(q, merged), "");  // reading a closed source is allowed
    EXPECT_EQ(Values(), "100.00/500.00 50.00/500.00");
    q.nTargetMonth = 5;  // not a month of the target yet
    EXPECT_EQ(GzRunMerge(q, merged), "您必须指定源工资套和目标工资套以及操作日期才可以进行下一步！");
    q.nTargetMonth = 4;
    q.lTarget = 2;
    EXPECT_EQ(GzRunMerge(q, merged), "您必须指定源工资套和目标工资套以及操作日期才可以进行下一步！");
}

// The wizard from the basic settings panel: 奖金 of wage set 2 added to
// 基本工资 of wage set 1 for the persons both share, in May.
class PayrollMergeWizard : public PayrollAppTest
{
};

TEST_P(PayrollMergeWizard, FromThePanel)
{
    ASSERT_TRUE(set.AddDept(2, "02", "销售部"));
    ASSERT_TRUE(set.AddPerson(1, "001", "张三", 2));
    ASSERT_TRUE(set.AddPerson(2, "002", "李四", 2));
    ASSERT_TRUE(set.AddItem(15, "基本工资"));
    ASSERT_TRUE(set.SetValue(1, 15, 5, "1000"));
    ASSERT_TRUE(set.AddWageSet(2, "奖金"));
    set.UseWageSet(2);
    ASSERT_TRUE(set.AddDept(2, "02", "销售部"));
    ASSERT_TRUE(set.AddPerson(11, "001", "张三", 2));
    ASSERT_TRUE(set.AddPerson(12, "002", "李四", 2));
    ASSERT_TRUE(set.AddItem(16, "奖金"));
    ASSERT_TRUE(set.SetValue(11, 16, 5, "300"));
    ASSERT_TRUE(set.SetValue(12, 16, 5, "40"));
    set.UseWageSet(1);
    ASSERT_TRUE(Exec("UPDATE GzAccount SET dOperateTime='2003-05-01 00:00:00'"));
    CRun run;
    ScriptSupervisor(run);
    std::vector<std::string> boxes;
    mx::ui::test::SetDialogScript(IDD_GZ_BASICSET, [](CWnd* w) { w->SendMessage(WM_GZ_PANELAREA, kGzSetMergeForTax, 0); });
    mx::ui::test::SetDialogScript("CGzMergeSheet", [&](CWnd* w) {
        using namespace mx::ui::test;
        mx::ui::PumpMessages();
        auto* sheet = static_cast<CGzMergeSheet*>(w);
        mx::CMessageBoxResponder responder([](const CString& p) { ADD_FAILURE() << p.GetString(); });
        sheet->PressButton(PSBTN_NEXT);
        mx::ui::PumpMessages();
        CWnd& two = sheet->m_two;
        SelectItem(::GetDlgItem(two.m_hWnd, IDC_GZ_MERGE_SRCSET), 1);  // [2]奖金
        mx::ui::PumpMessages();
        auto* months = static_cast<CComboBox*>(two.GetDlgItem(IDC_GZ_MERGE_SRCMONTH));
        EXPECT_EQ(months->GetCount(), 5);
        SelectItem(::GetDlgItem(two.m_hWnd, IDC_GZ_MERGE_SRCMONTH), 4);
        SelectItem(::GetDlgItem(two.m_hWnd, IDC_GZ_MERGE_TGTMONTH), 4);
        EXPECT_EQ(static_cast<CComboBox*>(two.GetDlgItem(IDC_GZ_MERGE_TGTSET))->GetCount(), 1);
        sheet->PressButton(PSBTN_NEXT);
        mx::ui::PumpMessages();
        EXPECT_EQ(static_cast<CListBox*>(sheet->m_three.GetDlgItem(IDC_GZ_MERGE_PERSONS))->GetCount(), 2);
        sheet->PressButton(PSBTN_NEXT);
        mx::ui::PumpMessages();
        CWnd& four = sheet->m_four;
        auto* sources = static_cast<CListBox*>(four.GetDlgItem(IDC_GZ_MERGE_SRCITEMS));
        auto* targets = static_cast<CListBox*>(four.GetDlgItem(IDC_GZ_MERGE_TGTITEMS));
        sources->SetCurSel(sources->FindStringExact(-1, "奖金"));
        targets->SetCurSel(targets->FindStringExact(-1, "基本工资"));
        Click(::GetDlgItem(four.m_hWnd, IDC_GZ_MERGE_LINK));
        EXPECT_EQ(static_cast<CListBox*>(four.GetDlgItem(IDC_GZ_MERGE_LINKS))->GetCount(), 1);
        Click(::GetDlgItem(four.m_hWnd, IDC_GZ_MERGE_ADD));
        EXPECT_TRUE(RenderToPng(w->m_hWnd, OutPath("MergeWizard.png").c_str()));
        responder.Push(IDOK);
        sheet->PressButton(PSBTN_FINISH);
        mx::ui::PumpMessages();
        for (const auto& b : responder.Boxes())
            boxes.push_back(b.text.GetString());
    });
    Run(run, [&](CGzMainDlg& d) {
        ASSERT_TRUE(OpenWageSet(set));
        d.SendMessage(WM_GZ_HOTAREA, kGzCmdSettings, 0);
    });
    ASSERT_EQ(boxes.size(), 1u);
    EXPECT_EQ(boxes[0].rfind("祝贺您", 0), 0u) << boxes[0];
    EXPECT_DOUBLE_EQ(std::atof(set.YearCell("SELECT F_15 FROM GzData1 WHERE iMonth=5 AND lPersonId=1").c_str()), 1300);
    EXPECT_DOUBLE_EQ(std::atof(set.YearCell("SELECT F_15 FROM GzData1 WHERE iMonth=5 AND lPersonId=2").c_str()), 40);
    EXPECT_DOUBLE_EQ(std::atof(set.YearCell("SELECT F_16 FROM GzData2 WHERE iMonth=5 AND lPersonId=11").c_str()), 300);
    EXPECT_TRUE(run.boxes.empty()) << (run.boxes.empty() ? "" : run.boxes[0]);
}

GZ_ENGINES(PayrollMerge);
GZ_ENGINES(PayrollMergeWizard);

}  // namespace

// Guards against a merge for tax that matches persons by code alone, adds
// or replaces the wrong person's values, leaves the source values when
// asked to zero them, writes into a closed month, or writes the target
// when the source could not be zeroed (a failure midway adding the values
// twice on the next try).
#include <cstdlib>
#include <map>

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
    void SetUpApp() override
    {
        PayrollBoundTest::SetUpApp();
        if (HasFatalFailure())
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
    EXPECT_EQ(k, 5);  // each failed once: the read of both persons, the target and the source update, the commit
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

// Persons of one code and name: every source person takes the first target
// person (by id), and two sources adding to one target both count.
TEST_P(PayrollMerge, TwoSourcesOfOneTargetBothAdd)
{
    ASSERT_TRUE(set.AddPerson(4, "001", "张三", 2));
    ASSERT_TRUE(set.SetValue(4, 15, 4, "7"));
    set.UseWageSet(2);
    ASSERT_TRUE(set.AddPerson(15, "001", "张三", 2));
    ASSERT_TRUE(set.SetValue(15, 16, 4, "45"));
    set.UseWageSet(1);
    g_pGzDB->SetAccount(1);
    std::vector<GzMergePerson> persons;
    ASSERT_TRUE(GzMergeMatchedPersons(2, 4, 1, 4, persons));
    std::string matched;
    for (const GzMergePerson& p : persons)
        matched += std::to_string(p.lSourceId) + ">" + std::to_string(p.lTargetId) + " ";
    EXPECT_EQ(matched, "11>1 12>2 15>1 ");
    GzMergeRequest q;
    q.lSource = 2;
    q.lTarget = 1;
    q.nSourceMonth = q.nTargetMonth = 4;
    q.links = {{16, 15, "", 0}};
    q.bAdd = true;
    int merged = 0;
    EXPECT_EQ(GzRunMerge(q, merged), "");
    EXPECT_EQ(merged, 3);
    EXPECT_EQ(Values(), "1345.00/2000.00 300.00/0.00");
    EXPECT_DOUBLE_EQ(Value(1, 15, 4), 7);
}

// Range conditions of the person step: the persons a condition selects,
// as an independent plain-SQL query over the source month finds them, get
// their source values, every other target value stays. 张三 销售部 无类别
// 男 300, 李四 销售部 临时工 女 500, 赵六 生产部 临时工 (no information row)
// 70; 王五 (生产部, 女) is not in the target.
TEST_P(PayrollMerge, RangeConditionsAgainstPlainSql)
{
    auto year = [&](const std::string& sql) {
        set.Db().ClearAccount();
        const bool ok = set.Db().GzExecuteSQL(sql.c_str()) == 0;
        set.Db().SetAccount(1);
        return ok;
    };
    ASSERT_TRUE(set.AddPerson(4, "004", "赵六", 2));
    set.UseWageSet(2);
    ASSERT_TRUE(set.AddDept(3, "03", "生产部"));
    ASSERT_TRUE(set.AddPersonType(2, "临时工"));
    set.UseWageSet(1);
    ASSERT_TRUE(year("UPDATE GzPerson SET lTypeId=2 WHERE lAccountId=2 AND lPersonId IN (12, 14)"));
    ASSERT_TRUE(year("UPDATE GzPerson SET lDeptId=3 WHERE lAccountId=2 AND lPersonId IN (13, 14)"));
    ASSERT_TRUE(year("INSERT INTO GzPsnAssProp (lAccountId, lId, sMsgName, iMsgStyle, lorder, lLen, sContent) VALUES "
                     "(2, 1, '性别', 1, 1, 20, '男;女')"));
    ASSERT_TRUE(year("ALTER TABLE GzPsnAssMsg ADD M_1 VARCHAR(20) NULL"));
    ASSERT_TRUE(year("UPDATE GzPsnAssMsg SET M_1='男' WHERE lAccountId=2 AND lPersonId=11"));
    ASSERT_TRUE(year("UPDATE GzPsnAssMsg SET M_1='女' WHERE lAccountId=2 AND lPersonId IN (12, 13)"));
    ASSERT_TRUE(year("DELETE FROM GzPsnAssMsg WHERE lAccountId=2 AND lPersonId=14 AND iMonth=4"));
    ASSERT_TRUE(year("UPDATE GzData2 SET F_16=500 WHERE lPersonId=12 AND iMonth=4"));
    ASSERT_TRUE(year("UPDATE GzData2 SET F_16=70 WHERE lPersonId=14 AND iMonth=4"));
    ASSERT_TRUE(year("UPDATE GzData2 SET F_16=1000 WHERE lPersonId=13 AND iMonth=4"));

    using C = GzMergeCondition;
    static const struct
    {
        std::vector<GzMergeCondition> conditions;
        const char* oracle;   // over s (source row), sp, sd, st and the information row i
        const char* refusal;  // "" merged
    } kCases[] = {
        {{C{0, "奖金", ">", "100"}}, "s.F_16 > 100", ""},
        {{C{1, "性别", "=", "女"}}, "i.M_1 = '女'", ""},
        {{C{2, "所属部门", "=", "生产部"}}, "sd.sDeptName = '生产部'", ""},
        {{C{2, "所属部门", "=", "全体部门"}}, "1=1", ""},
        {{C{3, "所属类型", "=", "临时工"}, C{0, "奖金", "<", "400", true}}, "st.sType = '临时工' AND s.F_16 < 400", ""},
        {{C{1, "性别", "<>", "女"}, C{2, "所属部门", "=", "生产部", false}},
         "i.M_1 <> '女' OR sd.sDeptName = '生产部'",
         ""},
        {{C{3, "所属类型", "<>", "临时工"}, C{1, "性别", "=", "男", true}, C{0, "奖金", "=", "500", false}},
         "(st.sType <> '临时工' AND i.M_1 = '男') OR s.F_16 = 500",
         ""},
        {{C{2, "所属部门", "<>", "销售部"}, C{1, "性别", "=", "女", true}}, "1=0", "所选择条件下无对应的人员!"},
        {{C{0, "奖金", ">", "1e2"}}, "1=0", "数据合并不成功！"},         // no plain number
        {{C{2, "所属部门", "=", "研发部"}}, "1=0", "数据合并不成功！"},  // not a department offered
        {{C{3, "所属类型", ">", "临时工"}}, "1=0", "数据合并不成功！"},  // an operator the class does not offer
    };
    const std::map<int, int> targetOf = {{11, 1}, {12, 2}, {14, 4}};
    for (const auto& k : kCases) {
        SCOPED_TRACE(k.oracle);
        ASSERT_TRUE(year("UPDATE GzData1 SET F_15=1 WHERE iMonth=4"));
        std::map<int, std::string> expected = {{1, "1.00"}, {2, "1.00"}, {3, "1.00"}, {4, "1.00"}};
        if (!*k.refusal)
            for (const auto& r : set.YearRows(
                     std::string("SELECT tp.lPersonId, COALESCE(s.F_16, 0) FROM GzData2 s JOIN GzPerson sp ON "
                                 "sp.lAccountId=2 AND sp.lPersonId=s.lPersonId JOIN GzDept sd ON sd.lAccountId=2 AND "
                                 "sd.lDeptId=sp.lDeptId JOIN GzPersonType st ON st.lAccountId=2 AND st.lTypeId=sp.lTypeId "
                                 "LEFT JOIN GzPsnAssMsg i ON i.lAccountId=2 AND i.lPersonId=s.lPersonId AND i.iMonth=4 "
                                 "JOIN GzPerson tp ON tp.lAccountId=1 AND tp.sPersonId=sp.sPersonId AND "
                                 "tp.sPersonName=sp.sPersonName JOIN GzData1 t ON t.lAccountId=1 AND "
                                 "t.lPersonId=tp.lPersonId AND t.iMonth=4 WHERE s.lAccountId=2 AND s.iMonth=4 AND (") +
                     k.oracle + ")")) {
                char v[32];
                std::snprintf(v, sizeof v, "%.2f", std::atof(r[1].c_str()));
                expected[std::atoi(r[0].c_str())] = v;
            }
        GzMergeRequest q;
        q.lSource = 2;
        q.lTarget = 1;
        q.nSourceMonth = q.nTargetMonth = 4;
        q.links = {{16, 15, "", 0}};
        q.conditions = k.conditions;
        int merged = 0;
        EXPECT_EQ(GzRunMerge(q, merged), k.refusal);
        std::vector<LONG> meeting;
        if (!*k.refusal) {
            ASSERT_TRUE(GzMergeConditionPersons(2, 4, k.conditions, meeting));
            int matched = 0;
            for (LONG id : meeting)
                matched += targetOf.count(static_cast<int>(id)) ? 1 : 0;
            EXPECT_EQ(merged, matched);
        }
        for (const auto& [person, value] : expected) {
            char v[32];
            std::snprintf(v, sizeof v, "%.2f", Value(1, 15, person));
            EXPECT_EQ(v, value) << person;
        }
    }
    // The entries as the list shows them.
    EXPECT_EQ(GzMergeConditionText(C{0, "奖金", ">", "100"}, true), "奖金 > 100.000000");
    EXPECT_EQ(GzMergeConditionText(C{2, "所属部门", "=", "生产部", true}, false), "且 所属部门 = 生产部");
    EXPECT_EQ(GzMergeConditionText(C{1, "性别", "<>", "女"}, false), "或 性别 <> 女");
}

// The wizard from the basic settings panel: 奖金 of wage set 2 added to
// 基本工资 of wage set 1 for the persons both share whose 奖金 is above 100,
// in May.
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
        // Page 3: 所属部门 = 销售部 (a person is selected too: the condition
        // is taken), 且 奖金 > 100, the second once only; the first
        // removed, the second loses its connector.
        CWnd& three = sheet->m_three;
        // Every heading 16 points bold italic, of the roman family.
        LOGFONT lf{};
        ASSERT_TRUE(three.GetDlgItem(IDC_GZ_MERGE_HEAD)->GetFont()->GetLogFont(&lf));
        EXPECT_EQ(lf.lfWeight, FW_BOLD);
        EXPECT_TRUE(lf.lfItalic);
        EXPECT_EQ(lf.lfPitchAndFamily & 0xF0, FF_ROMAN);
        EXPECT_EQ(three.GetDlgItem(IDC_GZ_MERGE_HEAD)->GetFont()->GetSafeHandle(),
                  two.GetDlgItem(IDC_GZ_MERGE_HEAD)->GetFont()->GetSafeHandle());
        auto* chosen = static_cast<CListBox*>(three.GetDlgItem(IDC_GZ_MERGE_CHOSEN));
        EXPECT_EQ(static_cast<CListBox*>(three.GetDlgItem(IDC_GZ_MERGE_PERSONS))->GetCount(), 2);
        SelectItem(::GetDlgItem(three.m_hWnd, IDC_GZ_MERGE_CLASS), 2);
        auto* values = static_cast<CComboBox*>(three.GetDlgItem(IDC_GZ_MERGE_CONDLIST));
        EXPECT_TRUE(values->IsWindowVisible());
        EXPECT_EQ(static_cast<CComboBox*>(three.GetDlgItem(IDC_GZ_MERGE_CONDOP))->GetCount(), 2);
        SelectItem(values->m_hWnd, values->FindStringExact(-1, "销售部"));
        responder.Push(IDNO);
        Click(::GetDlgItem(three.m_hWnd, IDC_GZ_MERGE_CHOOSE));
        ASSERT_EQ(chosen->GetCount(), 1);
        EXPECT_FALSE(three.GetDlgItem(IDC_GZ_MERGE_PERSONS)->IsWindowEnabled());
        Click(::GetDlgItem(three.m_hWnd, IDC_GZ_MERGE_CONNECTOR));
        SelectItem(::GetDlgItem(three.m_hWnd, IDC_GZ_MERGE_CLASS), 0);
        auto* names = static_cast<CComboBox*>(three.GetDlgItem(IDC_GZ_MERGE_CONDNAME));
        SelectItem(names->m_hWnd, names->FindStringExact(-1, "奖金"));
        EXPECT_TRUE(three.GetDlgItem(IDC_GZ_MERGE_CONDVALUE)->IsWindowVisible());
        EXPECT_EQ(static_cast<CComboBox*>(three.GetDlgItem(IDC_GZ_MERGE_CONDOP))->GetCount(), 6);
        TypeText(::GetDlgItem(three.m_hWnd, IDC_GZ_MERGE_CONDVALUE), "100");
        Click(::GetDlgItem(three.m_hWnd, IDC_GZ_MERGE_CHOOSE));
        Click(::GetDlgItem(three.m_hWnd, IDC_GZ_MERGE_CHOOSE));
        ASSERT_EQ(chosen->GetCount(), 2);
        CString text;
        chosen->GetText(1, text);
        EXPECT_EQ(text, "且 奖金 > 100.000000");
        EXPECT_TRUE(RenderToPng(w->m_hWnd, OutPath("MergeWizardConditions.png").c_str()));
        chosen->SetCurSel(0);
        Click(::GetDlgItem(three.m_hWnd, IDC_GZ_MERGE_UNCHOOSE));
        ASSERT_EQ(chosen->GetCount(), 1);
        chosen->GetText(0, text);
        EXPECT_EQ(text, "奖金 > 100.000000");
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
    ASSERT_EQ(boxes.size(), 2u);  // the question of person or condition, the success
    EXPECT_EQ(boxes[1].rfind("祝贺您", 0), 0u) << boxes[1];
    EXPECT_DOUBLE_EQ(std::atof(set.YearCell("SELECT F_15 FROM GzData1 WHERE iMonth=5 AND lPersonId=1").c_str()), 1300);
    EXPECT_EQ(set.YearCell("SELECT F_15 FROM GzData1 WHERE iMonth=5 AND lPersonId=2"), "NULL");  // 40 is not above 100
    EXPECT_DOUBLE_EQ(std::atof(set.YearCell("SELECT F_16 FROM GzData2 WHERE iMonth=5 AND lPersonId=11").c_str()), 300);
    EXPECT_TRUE(run.boxes.empty()) << (run.boxes.empty() ? "" : run.boxes[0]);
}

DBTEST_ENGINES(PayrollMerge);
DBTEST_ENGINES(PayrollMergeWizard);

}  // namespace

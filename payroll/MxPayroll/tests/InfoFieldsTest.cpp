// Guards against an information field whose row stands without its column
// (the row inserted before a failing ALTER), a deleted field whose id comes
// back with the old values, names a field may not have, positions left
// with gaps, and value rules that let too many values, a range upside down
// or a text longer than its length through.
#include <strings.h>

#include <cstdlib>

#include "GzInfoFieldOps.h"
#include "GzPersonInfoSetDlg.h"
#include "GzPersonManageDlg.h"
#include "MqCwTrans.h"
#include "PayrollAppFixture.h"

namespace {

using namespace gztest;

TEST(PayrollInfoRules, ValueRulesAsATable)
{
    CString rules;
    EXPECT_EQ(GzChoiceRules({"男", "女"}, rules), "");
    EXPECT_EQ(rules, "男;女");
    for (const auto& [count, refusal] : {std::pair<int, const char*>{21, "项目太多!"}, {16, ""}}) {
        std::vector<CString> values;
        for (int i = 0; i < count; ++i) {
            CString v;
            v.Format("abc%02d", i);
            values.push_back(v);
        }
        EXPECT_EQ(GzChoiceRules(values, rules), refusal) << count;
    }
    static const struct
    {
        const char *minimum, *maximum, *refusal, *rules;
    } kRanges[] = {{"10", "5", "最大值不能比最小值小!", ""}, {"", "100", "", ""}, {"5", "", "最大值不能比最小值小!", ""}, {"-5", "10.5", "", "-5;10.5"}};
    for (const auto& r : kRanges) {
        EXPECT_EQ(GzRangeRules(r.minimum, r.maximum, rules), r.refusal) << r.minimum << ";" << r.maximum;
        EXPECT_EQ(rules, r.rules);
    }
    EXPECT_EQ(GzTextRules(4, "ABCDE", rules), "字符长度不能大于设置的长度!");
    EXPECT_EQ(GzTextRules(5, "ABCDE", rules), "");
    EXPECT_EQ(rules, "ABCDE");
    // Typing "2" then "1" into the length: 21 is refused, "2" stays.
    EXPECT_TRUE(GzAcceptLengthText("2"));
    EXPECT_FALSE(GzAcceptLengthText("21"));
    EXPECT_TRUE(GzAcceptLengthText("20"));
    EXPECT_TRUE(GzAcceptRangeText("-12.5"));
    EXPECT_FALSE(GzAcceptRangeText("1-2"));
    EXPECT_FALSE(GzAcceptRangeText("1.2.3"));
    EXPECT_FALSE(GzAcceptRangeText("3000000000"));
    CString lo, hi;
    GzSplitRangeRules("1;x9", lo, hi);
    EXPECT_TRUE(lo.IsEmpty() && hi.IsEmpty());
    GzSplitRangeRules("5;10", lo, hi);
    EXPECT_EQ(lo + "/" + hi, "5/10");
}

class PayrollInfoFields : public PayrollBoundTest
{
protected:
    void SetUpApp() override
    {
        PayrollBoundTest::SetUpApp();
        if (HasFatalFailure())
            return;
        ASSERT_TRUE(set.AddDept(2, "02", "销售部"));
        ASSERT_TRUE(set.AddPerson(1, "001", "张三", 2));
        ASSERT_TRUE(set.AddItem(15, "基本工资"));
    }
    void TearDown() override
    {
        CMqCwTrans::FailStatement(0);
        PayrollBoundTest::TearDown();
    }
    bool HasColumn(int id)
    {
        _GZDB_FIELD_INFO* fields = nullptr;
        int count = 0;
        if (g_pGzDB->GzGetFieldInfo("GzPsnAssMsg", fields, count) != 0)
            return false;
        bool found = false;
        for (int i = 0; i < count; ++i)
            found = found || (fields[i].lpszName && strcasecmp(fields[i].lpszName, ("M_" + std::to_string(id)).c_str()) == 0);
        g_pGzDB->GzReleaseFieldInfo(fields, count);
        return found;
    }
    std::string Fields()
    {
        std::vector<GzInfoField> fields;
        EXPECT_TRUE(GzReadInfoFields(fields));
        std::string out;
        for (const GzInfoField& f : fields)
            out += std::to_string(f.lId) + ":" + f.sName.GetString() + ":" + std::to_string(f.lOrder) + ";";
        return out;
    }
};

TEST_P(PayrollInfoFields, AddRenameMoveDelete)
{
    // A failure at any statement of the add leaves neither row nor column.
    GzInfoField sex;
    sex.sName = " 性别 ";
    sex.nKind = kGzInfoChoice;
    sex.sContent = "男;女";
    int k = 1;
    for (;; ++k) {
        SCOPED_TRACE(k);
        CMqCwTrans::FailStatement(k);
        const CString refusal = GzAddInfoField(sex);
        CMqCwTrans::FailStatement(0);
        if (refusal.IsEmpty())
            break;
        EXPECT_EQ(Fields(), "");
        EXPECT_FALSE(HasColumn(1));
        ASSERT_LT(k, 8);
    }
    EXPECT_EQ(k, 6);  // each of the two reads, the ALTER, the insert and the commit failed once
    EXPECT_EQ(sex.lId, 1);
    EXPECT_TRUE(HasColumn(1));
    GzInfoField school{0, "学历", kGzInfoText, 0, 10, ""}, age{0, "年龄", kGzInfoNumber, 0, 0, "16;70"};
    ASSERT_EQ(GzAddInfoField(school), "");
    ASSERT_EQ(GzAddInfoField(age), "");
    EXPECT_EQ(Fields(), "1:性别:1;2:学历:2;3:年龄:3;");

    // The names refused, at add and at rename alike.
    static const struct
    {
        const char* name;
        const char* refusal;
    } kNames[] = {{"", "你必须设置名称!"},
                  {"  ", "不能为空格!"},
                  {"学历", "本名称已存在，请重新命名!"},
                  {" 学历", "本名称已存在，请重新命名!"},
                  {"基本工资", "此附加信息名称和工资项名称重复，请换一个!"},
                  {"部门", "附加信息的名称不能是部门或人员类别!"},
                  {"人员类别", "附加信息的名称不能是部门或人员类别!"},
                  {"12", "名称不能是数字!"},
                  {"籍贯", ""}};
    for (const auto& n : kNames) {
        SCOPED_TRACE(n.name);
        EXPECT_EQ(GzCheckInfoName(n.name, -1), n.refusal);
        EXPECT_EQ(GzRenameInfoField(3, n.name), n.refusal);
    }
    EXPECT_EQ(GzRenameInfoField(3, "年龄"), "");  // its own name
    EXPECT_EQ(GzRenameInfoField(3, "籍贯"), "");
    EXPECT_EQ(Fields(), "1:性别:1;2:学历:2;3:籍贯:3;");
    EXPECT_EQ(GzMoveInfoField(3, true), "");
    EXPECT_EQ(Fields(), "1:性别:1;3:籍贯:2;2:学历:3;");
    EXPECT_EQ(GzMoveInfoField(1, true), "");  // the first stays first
    EXPECT_EQ(Fields(), "1:性别:1;3:籍贯:2;2:学历:3;");

    // A value up to the business month keeps a field; then delete and add
    // again: the new field takes id 3 and an empty column.
    set.Db().ClearAccount();
    ASSERT_EQ(set.Db().GzExecuteSQL("UPDATE GzPsnAssMsg SET M_3='上海' WHERE lAccountId=1 AND lPersonId=1"), 0);
    set.Db().SetAccount(1);
    EXPECT_EQ(GzDeleteInfoField(3), "本名称正在使用，不能删除!");
    set.Db().ClearAccount();
    ASSERT_EQ(set.Db().GzExecuteSQL("UPDATE GzPsnAssMsg SET M_3=NULL WHERE lAccountId=1 AND iMonth<=4"), 0);
    set.Db().SetAccount(1);
    EXPECT_EQ(GzDeleteInfoField(3), "");
    EXPECT_EQ(Fields(), "1:性别:1;2:学历:2;");
    GzInfoField again{0, "民族", kGzInfoText, 0, 0, ""};
    ASSERT_EQ(GzAddInfoField(again), "");
    EXPECT_EQ(again.lId, 3);
    EXPECT_EQ(set.YearCell("SELECT COUNT(*) FROM GzPsnAssMsg WHERE lAccountId=1 AND M_3 IS NOT NULL"), "0");
    EXPECT_EQ(Fields(), "1:性别:1;2:学历:2;3:民族:3;");
    // A choice without values is no choice.
    EXPECT_EQ(GzSetInfoRules(1, kGzInfoChoice, 0, ""), "类型是可选框时，内容不能为空!");
    EXPECT_EQ(GzSetInfoRules(2, kGzInfoText, 4, "ABCD"), "");
    EXPECT_EQ(set.YearCell("SELECT lLen FROM GzPsnAssProp WHERE lAccountId=1 AND lId=2"), "4");
}

// The information fields from the roster's 40009, the roster reloaded with
// their columns.
class PayrollInfoWindow : public PayrollAppTest
{
};

TEST_P(PayrollInfoWindow, FromTheRoster)
{
    ASSERT_TRUE(set.AddDept(2, "02", "销售部"));
    ASSERT_TRUE(set.AddPerson(1, "001", "张三", 2));
    CRun run;
    ScriptSupervisor(run);
    int editors = 0;
    mx::ui::test::SetDialogScript(IDD_GZ_VALUES_CHOICE, [&](CWnd* w) {
        ++editors;
        auto* v = static_cast<CGzValueListDlg*>(w);
        mx::ui::test::TypeText(::GetDlgItem(w->m_hWnd, IDC_GZ_VALUES_EDIT), "男");
        v->OnAdd();
        mx::ui::test::TypeText(::GetDlgItem(w->m_hWnd, IDC_GZ_VALUES_EDIT), "女");
        v->OnAdd();
        mx::ui::test::Click(::GetDlgItem(w->m_hWnd, IDOK));
    });
    mx::ui::test::SetDialogScript(IDD_GZ_VALUES_TEXT, [&](CWnd* w) {
        ++editors;
        const HWND length = ::GetDlgItem(w->m_hWnd, IDC_GZ_VALUES_LENGTH);
        ::SetWindowText(length, "");
        mx::ui::test::TypeChars(length, "21");
        char text[16] = {};
        ::GetWindowText(length, text, sizeof text);
        EXPECT_STREQ(text, "2");
        mx::ui::test::Click(::GetDlgItem(w->m_hWnd, IDOK));
    });
    mx::ui::test::SetDialogScript(IDD_GZ_PERSONINFO, [&](CWnd* w) {
        auto* d = static_cast<CGzPersonInfoSetDlg*>(w);
        mx::CMessageBoxResponder boxes([](const CString& p) { ADD_FAILURE() << p.GetString(); });
        auto add = [&](const char* name, const char* kind) {
            mx::ui::test::Click(::GetDlgItem(w->m_hWnd, IDC_GZ_INFO_ADD));
            const LONG row = d->m_nPending;
            d->OnGridEdited(row, 0, name);
            d->OnGridEdited(row, 1, kind);
            return row;
        };
        boxes.Push(IDOK);  // a choice without values: the editor opens
        const LONG sex = add("性别", "可选框");
        EXPECT_EQ(d->m_nPending, -1);
        EXPECT_EQ(d->m_grid.GetCellText(sex, 2), "男;女");
        add("学历", "字符框");
        EXPECT_EQ(editors, 2);
        EXPECT_EQ(set.YearCell("SELECT lLen FROM GzPsnAssProp WHERE lAccountId=1 AND sMsgName='学历'"), "2");
        // A reserved name is refused, and said again at the next move.
        boxes.Push(IDOK);
        d->OnGridEdited(1, 0, "人员类别");
        d->OnGridSelectCell(0, 0);
        EXPECT_EQ(set.YearCell("SELECT sMsgName FROM GzPsnAssProp WHERE lAccountId=1 AND lId=2"), "学历");
        d->OnGridEdited(1, 0, "文化程度");
        d->OnGridSelectCell(0, 0);
        EXPECT_EQ(set.YearCell("SELECT sMsgName FROM GzPsnAssProp WHERE lAccountId=1 AND lId=2"), "文化程度");
        EXPECT_TRUE(mx::ui::test::RenderToPng(w->m_hWnd, OutPath("InfoFields.png").c_str()));
        mx::ui::test::Click(::GetDlgItem(w->m_hWnd, IDOK));
    });
    LONG columns = 0;
    mx::ui::test::SetDialogScript(IDD_GZ_PERSONMANAGE, [&](CWnd* w) {
        auto* d = static_cast<CGzPersonManageDlg*>(w);
        d->SendMessage(WM_COMMAND, ID_GZ_ROSTER_INFO, 0);
        columns = d->m_grid.GetColCount();
        EXPECT_GT(d->ColumnOf("性别"), 8);
        d->SendMessage(WM_COMMAND, ID_GZ_CLOSE, 0);
    });
    Run(run, [&](CGzMainDlg& d) {
        ASSERT_TRUE(OpenWageSet(set));
        d.SendMessage(WM_GZ_HOTAREA, kGzCmdPersons, 0);
    });
    EXPECT_EQ(columns, 11);  // the marker, eight fixed fields and the two fields
    EXPECT_TRUE(run.boxes.empty()) << (run.boxes.empty() ? "" : run.boxes[0]);
    EXPECT_EQ(set.YearCell("SELECT sContent FROM GzPsnAssProp WHERE lAccountId=1 AND lId=1"), "男;女");
}

DBTEST_ENGINES(PayrollInfoFields);
DBTEST_ENGINES(PayrollInfoWindow);

}  // namespace

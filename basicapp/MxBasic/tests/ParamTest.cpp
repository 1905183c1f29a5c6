// Guards against a parameter sheet that accepts broken code schemes, lets a
// used level, the start period of a set with bookings or the person length
// of a set with persons change, marks the periods wrongly, leaves the two
// zAccountM rows disagreeing when one write fails, or reports a failed save
// as done.
#include "AccountMParamDlg.h"
#include "MqCwTrans.h"
#include "MxBasicTestFixture.h"

namespace {

using namespace basictest;
using mxbasic::CCodeSchemes;

CCodeSchemes Schemes(std::vector<std::string> account, std::vector<std::string> dept, std::string person)
{
    CCodeSchemes s;
    for (size_t i = 0; i < account.size(); ++i)
        s.account[i] = account[i];
    for (size_t i = 0; i < dept.size(); ++i)
        s.dept[i] = dept[i];
    s.person = person;
    return s;
}

TEST(ParamRules, CodeSchemesAreCheckedInOrder)
{
    struct Case
    {
        CCodeSchemes s;
        const char* refusal;  // nullptr: accepted
    } cases[] = {
        {Schemes({"4", "", "2"}, {"2"}, "3"), "科目编码定义必须连续"},
        {Schemes({"4", "2", "2", "2", "2", "3"}, {"2"}, "3"), nullptr},
        {Schemes({"4", "2", "2", "2", "2", "4"}, {"2"}, "3"), "科目编码长度必须在1~15之间"},
        {Schemes({"9", "7"}, {"2"}, "3"), "科目编码长度必须在1~15之间"},
        {Schemes({}, {"2"}, "3"), "科目编码长度必须在1~15之间"},
        {Schemes({"4"}, {"", "2"}, "3"), "部门编码定义必须连续"},
        {Schemes({"4"}, {"2", "2", "2", "2", "2"}, "3"), nullptr},
        {Schemes({"4"}, {"3", "3", "3", "2"}, "3"), "部门编码长度必须在1~10之间"},
        {Schemes({"4"}, {"2"}, ""), "个人编码长度不能为空"},
        {Schemes({"4"}, {"2"}, "0"), "个人编码长度必须在1~10之间"},
        {Schemes({"4"}, {"2"}, "10"), nullptr},
        {Schemes({"4"}, {"2"}, "11"), "个人编码长度必须在1~10之间"},
    };
    for (const Case& c : cases) {
        const char* got = mxbasic::CheckCodeSchemes(c.s);
        EXPECT_EQ(std::string(got ? got : "accepted"), std::string(c.refusal ? c.refusal : "accepted"))
            << c.s.account[0] << c.s.account[1] << c.s.account[2] << " / " << c.s.dept[0] << c.s.dept[1] << " / "
            << c.s.person;
    }
    const std::string dept[5] = {"2", "2", "2"};
    EXPECT_EQ(mxbasic::LockedDeptLevels(4, dept), 2);
    EXPECT_EQ(mxbasic::LockedDeptLevels(6, dept), 3);
    EXPECT_EQ(mxbasic::LockedDeptLevels(5, dept), 0);
    EXPECT_EQ(mxbasic::LockedAccountLevels(3), 3);
    EXPECT_EQ(mxbasic::LockedAccountLevels(0), 0);
    EXPECT_EQ(mxbasic::LockedAccountLevels(7), 0);
}

class ParamSheet : public MxBasicTest, public ::testing::WithParamInterface<localsql::EngineKind>
{
protected:
    static bool Pg() { return GetParam() == localsql::EngineKind::Postgres; }
    void SetUp() override
    {
        MxBasicTest::SetUp();
        if (Pg())
            DBTEST_NEED_POSTGRES();
    }
    void TearDown() override
    {
        CMqCwTrans::FailStatement(0);
        m_set.LogOut();
        MxBasicTest::TearDown();
    }

    // The set with department levels 2-2 and person length 3 in both rows;
    // without bookings when asked.
    void Open(bool bookings = true)
    {
        if (!bookings)
            m_set.WithoutOpenings();
        ASSERT_TRUE(MakeSet(m_set, Pg()));
        const char* scheme = "UPDATE zAccountM SET sDept = '22', lPerson = 3";
        ASSERT_EQ(m_set.Settings().Exec(scheme), 0);
        ASSERT_EQ(m_set.Year().ExecuteSQL(scheme), 0);
        std::string error;
        ASSERT_TRUE(m_set.LogIn(basetest::CLogIn(), error)) << error;
    }

    // Runs the sheet; script acts on it once it is up. The sheet's result.
    INT_PTR RunSheet(const std::function<void(CAccountMParamDlg&)>& script)
    {
        mx::ui::test::SetDialogScript(IDD_ACCOUNTM_PARAM, [&](CWnd* w) {
            auto& d = *static_cast<CAccountMParamDlg*>(w);
            script(d);
            if (::IsWindow(d.m_hWnd) && d.ContinueModal())
                d.EndDialog(IDCANCEL);
        });
        CAccountMParamDlg dlg(nullptr);
        return dlg.DoModal();
    }

    static void Type(CWnd* page, UINT id, const char* text) { page->SetDlgItemText(static_cast<int>(id), text); }
    static bool Enabled(CWnd* page, UINT id) { return ::IsWindowEnabled(::GetDlgItem(page->m_hWnd, static_cast<int>(id))) != FALSE; }
    static void Ok(CAccountMParamDlg& d) { mx::ui::test::Click(::GetDlgItem(d.m_hWnd, IDC_PARAM_OK)); }

    std::string Both(const std::string& column)
    {
        return m_set.Settings().Cell("SELECT " + column + " FROM zAccountM WHERE lId = 1") + "|" +
               m_set.Cell("SELECT " + column + " FROM zAccountM WHERE lId = 1");
    }
    std::string Closed() { return m_set.Cell("SELECT COUNT(*) FROM zPeroid WHERE bConclude = 1"); }

    basetest::CAccountSet m_set;
};

// What the pages show and lock: the stored values, the levels the chart and
// the departments use, the person length and the period of a set with
// persons and bookings, the period calendar with its marks, the industry.
TEST_P(ParamSheet, PagesShowAndLockWhatTheDataFixes)
{
    Open();
    RunSheet([&](CAccountMParamDlg& d) {
        EXPECT_EQ(WindowText(&d), "帐套参数");
        EXPECT_EQ(d.m_tab.GetItemCount(), 4);
        EXPECT_TRUE(d.m_pPage1->IsWindowVisible());
        EXPECT_FALSE(d.m_pPage3->IsWindowVisible());
        EXPECT_EQ(d.m_pPage1->IsDlgButtonChecked(IDC_P1_FOREIGN), BST_CHECKED);
        EXPECT_EQ(ItemText(d.m_pPage1, IDC_P1_NUMDEC), "5");
        // The chart's deepest account is of grade 3: levels 1 to 3 are fixed.
        const UINT levels[6] = {1039, 1040, 1041, 1042, 1043, 1044};
        for (int k = 0; k < 6; ++k)
            EXPECT_EQ(Enabled(d.m_pPage3, levels[k]), k >= 3) << k;
        EXPECT_EQ(ItemText(d.m_pPage3, 1039) + ItemText(d.m_pPage3, 1040) + ItemText(d.m_pPage3, 1041), "422");
        EXPECT_EQ(ItemText(d.m_pPage3, IDC_P3_ACCNAME), "甲公司");
        EXPECT_EQ(ItemText(d.m_pPage3, IDC_P3_MASTER), "主管");
        auto* trade = static_cast<CComboBox*>(d.m_pPage3->GetDlgItem(IDC_P3_TRADE));
        EXPECT_EQ(trade->GetCount(), 1) << "the industry from the model";
        // Department "0201" has four characters under levels 2-2: both fixed.
        EXPECT_FALSE(Enabled(d.m_pPage4, IDC_P4_DEPT1));
        EXPECT_FALSE(Enabled(d.m_pPage4, IDC_P4_DEPT2));
        EXPECT_TRUE(Enabled(d.m_pPage4, IDC_P4_DEPT3));
        EXPECT_FALSE(Enabled(d.m_pPage4, IDC_P4_PERSON)) << "persons exist";
        EXPECT_EQ(ItemText(d.m_pPage4, IDC_P4_PERSON), "3");
        EXPECT_FALSE(Enabled(d.m_pPage2, IDC_P2_PERIOD_SPIN)) << "the set holds balances";
        EXPECT_EQ(ItemText(d.m_pPage2, IDC_P2_YEAR), "2003");
        CVCF1& sheet = d.m_pPage2->m_sheet;
        EXPECT_EQ(std::string(sheet.GetColText(1)), "起始日期");
        EXPECT_EQ(std::string(sheet.GetTextRC(1, 1)), "2003-01-01");
        EXPECT_EQ(std::string(sheet.GetTextRC(2, 2)), "2003-02-28");
        EXPECT_EQ(std::string(sheet.GetTextRC(12, 2)), "2003-12-31");
        SHORT pattern = 0;
        LONG fore = 0, back = 0;
        sheet.SetSelection(12, 2, 12, 2);
        sheet.GetPattern(&pattern, &fore, &back);
        EXPECT_EQ(pattern, 1);
        EXPECT_EQ(fore, 0xff96ff);
        // The other pages show on their tab.
        NMHDR h{d.m_tab.m_hWnd, IDC_PARAM_TAB, TCN_SELCHANGING};
        LRESULT r = 0;
        d.OnNotify(0, reinterpret_cast<LPARAM>(&h), &r);
        d.m_tab.SetCurSel(2);
        h.code = TCN_SELCHANGE;
        d.OnNotify(0, reinterpret_cast<LPARAM>(&h), &r);
        EXPECT_FALSE(d.m_pPage1->IsWindowVisible());
        EXPECT_TRUE(d.m_pPage3->IsWindowVisible());
        mx::ui::PumpMessages();
        EXPECT_TRUE(mx::ui::test::RenderToPng(d.m_hWnd, OutPath("ParamPage3.png").c_str()));
        h.code = TCN_SELCHANGING;
        d.OnNotify(0, reinterpret_cast<LPARAM>(&h), &r);
        d.m_tab.SetCurSel(1);
        h.code = TCN_SELCHANGE;
        d.OnNotify(0, reinterpret_cast<LPARAM>(&h), &r);
        mx::ui::PumpMessages();
        EXPECT_TRUE(mx::ui::test::RenderToPng(d.m_hWnd, OutPath("ParamCalendar.png").c_str()));
    });
}

// OK's refusals change nothing and keep the sheet; totals of 15 are stored
// in both rows, with the cached header reloaded; the foreign-currency box
// cannot be cleared while an account keeps a currency.
TEST_P(ParamSheet, ChecksThenBothRowsAgree)
{
    Open();
    mx::CMessageBoxResponder boxes([](const CString&) {});
    for (int i = 0; i < 8; ++i)
        boxes.Push(IDOK);
    const INT_PTR rc = RunSheet([&](CAccountMParamDlg& d) {
        Type(d.m_pPage3, 1042, "");
        Type(d.m_pPage3, 1043, "2");
        Ok(d);
        Type(d.m_pPage3, 1042, "2");
        Type(d.m_pPage3, 1044, "4");
        Ok(d);
        EXPECT_TRUE(d.ContinueModal());
        Type(d.m_pPage3, 1044, "3");
        Type(d.m_pPage3, IDC_P3_ACCNAME, "甲公司二");
        // 外币核算 stays while 100202 keeps its currency.
        mx::ui::test::Click(::GetDlgItem(d.m_pPage1->m_hWnd, IDC_P1_FOREIGN));
        EXPECT_EQ(d.m_pPage1->IsDlgButtonChecked(IDC_P1_FOREIGN), BST_CHECKED);
        Ok(d);
    });
    EXPECT_EQ(rc, IDOK);
    std::vector<std::string> texts;
    for (const auto& b : boxes.Boxes())
        texts.push_back(b.text.GetString());
    EXPECT_EQ(texts, (std::vector<std::string>{"科目编码定义必须连续", "科目编码长度必须在1~15之间",
                                               "科目中已经设置了外币核算,该核算方式不能被取消!"}));
    EXPECT_EQ(Both("sGrade"), "422223|422223");
    EXPECT_EQ(Both("sAccName"), "甲公司二|甲公司二");
    EXPECT_EQ(Both("sDept"), "22|22");
    EXPECT_EQ(Both("bForeign"), "1|1");
    ASSERT_NE(CGetData::m_pzAccountMInfo, nullptr);
    EXPECT_EQ(std::string(CGetData::m_pzAccountMInfo->sGrade), "422223") << "the cached header was reloaded";
}

// A set without bookings: its start period moves and the periods before it
// are marked closed; the foreign currency can go once no account keeps one.
TEST_P(ParamSheet, NewSetMovesItsStartPeriod)
{
    Open(false);
    ASSERT_EQ(m_set.Year().ExecuteSQL("DELETE FROM UnregMain"), 0);
    ASSERT_EQ(m_set.Year().ExecuteSQL("DELETE FROM RegMain"), 0);
    ASSERT_EQ(m_set.Year().ExecuteSQL("UPDATE Code SET byExchId = 0"), 0);
    const INT_PTR rc = RunSheet([&](CAccountMParamDlg& d) {
        ASSERT_TRUE(Enabled(d.m_pPage2, IDC_P2_PERIOD_SPIN));
        Type(d.m_pPage2, IDC_P2_PERIOD, "4");
        mx::ui::test::Click(::GetDlgItem(d.m_pPage1->m_hWnd, IDC_P1_FOREIGN));
        EXPECT_EQ(d.m_pPage1->IsDlgButtonChecked(IDC_P1_FOREIGN), BST_UNCHECKED);
        EXPECT_FALSE(Enabled(d.m_pPage1, IDC_P1_FIXED));
        Ok(d);
    });
    EXPECT_EQ(rc, IDOK);
    EXPECT_EQ(Closed(), "3");
    EXPECT_EQ(m_set.Cell("SELECT MAX(byPeroid) FROM zPeroid WHERE bConclude = 1"), "3");
    EXPECT_EQ(Both("bForeign"), "0|0");
    const std::string begin = Both("dtBegin");
    EXPECT_EQ(begin.substr(0, 10), "2003-04-01");
    EXPECT_EQ(begin.substr(begin.find('|') + 1, 10), "2003-04-01");
}

// A set with balances keeps its period marks whatever the sheet says.
TEST_P(ParamSheet, BookingsKeepThePeriodMarks)
{
    Open();
    const std::string before = Closed();
    EXPECT_EQ(RunSheet([&](CAccountMParamDlg& d) { Ok(d); }), IDOK);
    EXPECT_EQ(Closed(), before);
}

// The second write (the settings row) refused: the year's row is put back,
// the error shown, the sheet stays. The first write failing at any of its
// statements stores nothing anywhere.
TEST_P(ParamSheet, AFailedWriteLeavesBothRowsAsTheyWere)
{
    Open(false);
    ASSERT_EQ(m_set.Year().ExecuteSQL("DELETE FROM UnregMain"), 0);
    ASSERT_EQ(m_set.Year().ExecuteSQL("DELETE FROM RegMain"), 0);
    const std::string closed = Closed(), begin = Both("dtBegin");
    ASSERT_TRUE(RefuseWrites(m_set.Settings().Db(), Engine(Pg()), "zAccountM", "UPDATE"));
    auto attempt = [&]() {
        mx::CMessageBoxResponder boxes([](const CString&) {});
        boxes.Push(IDOK);
        bool stayed = false;
        RunSheet([&](CAccountMParamDlg& d) {
            Type(d.m_pPage3, IDC_P3_ACCNAME, "乙公司");
            Type(d.m_pPage2, IDC_P2_PERIOD, "6");
            Ok(d);
            stayed = d.ContinueModal() != FALSE;
        });
        EXPECT_TRUE(stayed);
        EXPECT_EQ(Both("sAccName"), "甲公司|甲公司");
        EXPECT_EQ(Both("dtBegin"), begin);
        EXPECT_EQ(Closed(), closed);
        return boxes.Boxes().size() == 1 ? std::string(boxes.Boxes()[0].text) : std::string("(no box)");
    };
    EXPECT_EQ(attempt().rfind("保存帐套参数失败！", 0), 0u) << "the settings row refused";
    ASSERT_EQ(m_set.Settings().Exec(Pg() ? "DROP TRIGGER refuse_zAccountM ON zAccountM" : "DROP TRIGGER refuse_zAccountM"), 0);
    for (int k = 1; k <= 3; ++k) {
        SCOPED_TRACE(k);
        CMqCwTrans::FailStatement(k);
        EXPECT_EQ(attempt().rfind("保存帐套参数失败！", 0), 0u);
    }
    CMqCwTrans::FailStatement(0);
}

// Without the model database the sheet says so twice and the program is
// asked to end with 238.
TEST_F(MxBasicTest, MissingModelDatabaseEndsTheProgram)
{
    basetest::CAccountSet set;
    ASSERT_TRUE(set.Create(EngineKind::Sqlite, basetest::CAccountSet::GatewayFolder(), 2003, 1));
    std::string error;
    ASSERT_TRUE(set.LogIn(basetest::CLogIn(), error)) << error;
    mx::CMessageBoxResponder boxes([](const CString&) {});
    boxes.Push(IDOK);
    boxes.Push(IDOK);
    mx::ui::test::SetDialogScript(IDD_ACCOUNTM_PARAM, [](CWnd* w) { static_cast<CDialog*>(w)->EndDialog(IDCANCEL); });
    MxBasicResetQuit();
    {
        CAccountMParamDlg dlg(nullptr);
        EXPECT_EQ(MxBasicQuitCode(), 238);
        dlg.DoModal();
    }
    std::vector<std::string> texts;
    for (const auto& b : boxes.Boxes())
        texts.push_back(b.text.GetString());
    EXPECT_EQ(texts, (std::vector<std::string>{"Open Model DataBase Error!", "系统异常:模板库没有打开！"}));
    EXPECT_EQ(g_lpszMqModelName, nullptr);
    MxBasicResetQuit();
    set.LogOut();
}

DBTEST_ENGINES(ParamSheet);

}  // namespace

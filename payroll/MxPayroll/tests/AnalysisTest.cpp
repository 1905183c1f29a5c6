// Guards against the wage analyses offering text items for analysis, an
// item choice that passes with nothing chosen, and skin colours used on a
// display that cannot show them.
#include "GzAnalysisOptionDlg.h"
#include "GzHelpers.h"
#include "GzItemSelectDlg.h"
#include "GzSkinValues.h"
#include "PayrollAppFixture.h"

namespace {

using namespace gztest;
using mx::ui::test::Click;

std::vector<std::string> ComboTexts(CWnd* pDlg, int nID)
{
    auto* combo = static_cast<CComboBox*>(pDlg->GetDlgItem(nID));
    std::vector<std::string> out;
    for (int i = 0; i < combo->GetCount(); ++i) {
        CString t;
        combo->GetLBText(i, t);
        out.push_back(t.GetString());
    }
    return out;
}

}  // namespace

class PayrollAnalysisOption : public PayrollBoundTest
{
protected:
    void SetUp() override
    {
        PayrollBoundTest::SetUp();
        if (IsSkipped() || HasFatalFailure())
            return;
        InstallGzItemReader();
        ASSERT_TRUE(set.AddItem(15, "基本工资"));
        ASSERT_TRUE(set.AddItem(16, "出勤天数", 1));
        ASSERT_TRUE(set.AddItem(17, "岗位", 0));
    }
    void TearDown() override
    {
        SetGzItemReader({});
        PayrollBoundTest::TearDown();
    }
};

TEST_P(PayrollAnalysisOption, OffersNumbersWithNetPayFirstAndRefusesNone)
{
    const std::vector<std::string> numbers = {"代扣税", "上月扣零", "本月扣零", "应发合计", "扣款合计",
                                              "实发合计", "基本工资", "出勤天数"};
    {
        CGzAnalysisOptionDlg dlg;
        mx::ui::test::SetDialogScript(IDD_GZ_ANALYSISOPTION, [&](CWnd* p) {
            EXPECT_EQ(numbers, ComboTexts(p, IDC_GZ_ANALYSISOPTION_ITEM)) << "no text item";
            auto* combo = static_cast<CComboBox*>(p->GetDlgItem(IDC_GZ_ANALYSISOPTION_ITEM));
            EXPECT_EQ(5, combo->GetCurSel()) << "实发合计";
            mx::ui::test::SelectItem(combo->m_hWnd, 7);
            Click(p->GetDlgItem(IDC_GZ_ANALYSISOPTION_OK)->m_hWnd);
        });
        ASSERT_EQ(IDOK, dlg.DoModal());
        EXPECT_STREQ("出勤天数", dlg.m_strItem);
    }
    // Without an item of that name nothing is chosen, and OK asks for one.
    ASSERT_EQ(0, set.Db().GzExecuteSQL("UPDATE GzSetItem SET sName='实发数' WHERE lItemId=12"));
    mx::CMessageBoxResponder boxes([](const CString&) {});
    boxes.Push(IDOK);
    CGzAnalysisOptionDlg dlg;
    int sel = 0;
    mx::ui::test::SetDialogScript(IDD_GZ_ANALYSISOPTION, [&](CWnd* p) {
        sel = static_cast<CComboBox*>(p->GetDlgItem(IDC_GZ_ANALYSISOPTION_ITEM))->GetCurSel();
        mx::ui::test::PressKey(p->m_hWnd, VK_RETURN);
        Click(p->GetDlgItem(IDCANCEL)->m_hWnd);
    });
    EXPECT_EQ(IDCANCEL, dlg.DoModal());
    EXPECT_EQ(-1, sel);
    ASSERT_EQ(1u, boxes.Boxes().size());
    EXPECT_STREQ("请先选定一个分析项目!", boxes.Boxes()[0].text);
}

GZ_ENGINES(PayrollAnalysisOption);

TEST(PayrollSkinColours, PaletteDisplayTakesTheFallbacks)
{
    mx::ui::test::SetScreenColorBits(8);
    LoadGzSkinValues(IsHighColorDisplay());
    EXPECT_EQ(RGB(255, 255, 255), GzColors().STATUS_ID_COLOR) << "the fallback, not the skin's";
    EXPECT_EQ(::GetSysColor(COLOR_BTNFACE), GzColors().STATUS_BK_COLOR);
    mx::ui::test::SetScreenColorBits(0);
    LoadGzSkinValues(IsHighColorDisplay());
    EXPECT_EQ(RGB(214, 222, 238), GzColors().STATUS_ID_COLOR) << "the skin's";
}

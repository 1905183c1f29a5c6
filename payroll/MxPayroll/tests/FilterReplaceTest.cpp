// Guards against a replace dialog that offers the system items, sends an
// empty value, closes after one replacement or sends its request anywhere
// but to its owner, and a filter that loses the builder's condition.
#include "Controls.h"
#include "GzDataFilterDlg.h"
#include "GzItemFilterDlg.h"
#include "PayrollAppFixture.h"

namespace {

using namespace gztest;

struct CSeen
{
    std::string condition, value;
    LONG item;
};

// The wage processing window's side: records each replace request.
class CRequestOwner : public CWnd
{
public:
    std::vector<CSeen> seen;

protected:
    LRESULT WindowProc(UINT message, WPARAM wParam, LPARAM lParam) override
    {
        if (message == WM_GZ_PROCESS_REQUEST && lParam == 2) {
            const auto* r = reinterpret_cast<const GzReplaceRequest*>(wParam);
            seen.push_back({r->lpszCondition, r->lpszValue, r->lItemId});
            return 0;
        }
        return CWnd::WindowProc(message, wParam, lParam);
    }
};

class PayrollFilterReplace : public PayrollBoundTest
{
};

TEST_P(PayrollFilterReplace, ReplaceSendsEachRequestToItsOwner)
{
    ASSERT_TRUE(set.AddItem(15, "基本工资", 8));
    ASSERT_TRUE(set.AddItem(16, "备注", 0));
    CRequestOwner owner;
    ASSERT_TRUE(owner.CreateEx(0, nullptr, "工资处理", WS_POPUP, CRect(0, 0, 400, 300), nullptr, 0));
    std::vector<std::string> offered;
    mx::ui::test::SetDialogScript(IDD_GZ_DATAREPLACE, [&](CWnd* w) {
        using namespace mx::ui::test;
        auto* d = static_cast<CGzDataReplaceDlg*>(w);
        for (int i = 0; i < d->m_items.GetCount(); ++i) {
            CString t;
            d->m_items.GetLBText(i, t);
            offered.push_back(t.GetString());
        }
        EXPECT_TRUE(::IsWindowVisible(d->m_pCondition->m_hWnd));
        Click(::GetDlgItem(w->m_hWnd, IDOK));  // no value: refused
        TypeText(::GetDlgItem(w->m_hWnd, IDC_GZ_REPLACE_VALUE), "基本工资*1.1");
        Click(::GetDlgItem(w->m_hWnd, IDOK));  // every person
        SelectItem(::GetDlgItem(w->m_hWnd, IDC_GZ_REPLACE_ITEM), 1);
        d->m_pCondition->SetCondition("GzDept.sDeptName='总部'");
        ::SetWindowText(::GetDlgItem(w->m_hWnd, IDC_GZ_REPLACE_VALUE), "");
        TypeText(::GetDlgItem(w->m_hWnd, IDC_GZ_REPLACE_VALUE), "已调");
        Click(::GetDlgItem(w->m_hWnd, IDOK));
        EXPECT_TRUE(d->ContinueModal()) << "it stays open for the next replacement";
        Click(::GetDlgItem(w->m_hWnd, IDCANCEL));
    });
    mx::CMessageBoxResponder boxes([](const CString& p) { ADD_FAILURE() << p.GetString(); });
    boxes.Push(IDOK);
    CGzDataReplaceDlg dlg(&owner);
    EXPECT_EQ(dlg.DoModal(), IDCANCEL);
    EXPECT_EQ(offered, (std::vector<std::string>{"基本工资", "备注"})) << "items 1 to 14 never offered";
    ASSERT_EQ(boxes.Boxes().size(), 1u);
    EXPECT_STREQ(boxes.Boxes()[0].text.GetString(), "替换数据不能为空!");
    ASSERT_EQ(owner.seen.size(), 2u);
    EXPECT_EQ(owner.seen[0].condition, "");
    EXPECT_EQ(owner.seen[0].value, "基本工资*1.1");
    EXPECT_EQ(owner.seen[0].item, 15);
    EXPECT_EQ(owner.seen[1].condition, "GzDept.sDeptName='总部'");
    EXPECT_EQ(owner.seen[1].value, "已调");
    EXPECT_EQ(owner.seen[1].item, 16);
    owner.DestroyWindow();
}

TEST_P(PayrollFilterReplace, FilterTakesTheBuildersCondition)
{
    const struct
    {
        const char* condition;
        UINT button;
        int result;
        const char* kept;
    } cases[] = {{"", IDOK, IDOK, ""}, {"GzData1.F_15>1000", IDOK, IDOK, "GzData1.F_15>1000"}, {"x=1", IDCANCEL, IDCANCEL, ""}};
    for (const auto& c : cases) {
        mx::ui::test::SetDialogScript(IDD_GZ_DATAFILTER, [&](CWnd* w) {
            auto* d = static_cast<CGzDataFilterDlg*>(w);
            EXPECT_TRUE(::IsWindowVisible(d->m_pCondition->m_hWnd));
            d->m_pCondition->SetCondition(c.condition);
            mx::ui::test::Click(::GetDlgItem(w->m_hWnd, c.button));
        });
        CGzDataFilterDlg dlg;
        EXPECT_EQ(dlg.DoModal(), c.result);
        EXPECT_STREQ(dlg.m_strCondition.GetString(), c.kept) << c.condition;
    }
}

GZ_ENGINES(PayrollFilterReplace);

}  // namespace

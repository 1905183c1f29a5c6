// Guards against a replace dialog that offers the system items, sends an
// empty value, closes after one replacement or sends its request anywhere
// but to its owner, and a filter that loses the builder's condition.
#include "Controls.h"
#include "GzDataFilterDlg.h"
#include "GzItemFilterDlg.h"
#include "PayrollAppFixture.h"

namespace {

using namespace gztest;

// One replace request as it reached the owner. The texts are copied into strings, so the checks
// made after DoModal has returned do not lean on the pointers the request carried.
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
        // Here wParam is read as a pointer to a GzReplaceRequest, which holds only for lParam 2.
        // Other values of lParam go to CWnd unread.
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
    // Ids 15 and 16 are the first two past the system items, so exactly these two should be
    // offered.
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
        // The apostrophe is the point of this value: inside the SQL literal it must come out
        // doubled, as 'O''Neil'.
        EXPECT_TRUE(ChooseConditionRow(*d->m_pCondition, 0, "备注", "<>", "O'Neil"));
        ::SetWindowText(::GetDlgItem(w->m_hWnd, IDC_GZ_REPLACE_VALUE), "");
        TypeText(::GetDlgItem(w->m_hWnd, IDC_GZ_REPLACE_VALUE), "已调");
        Click(::GetDlgItem(w->m_hWnd, IDOK));
        EXPECT_TRUE(d->ContinueModal()) << "it stays open for the next replacement";
        Click(::GetDlgItem(w->m_hWnd, IDCANCEL));
    });
    mx::CMessageBoxResponder boxes([](const CString& p) { ADD_FAILURE() << p.GetString(); });
    // One answer is queued, for the refusal of the empty value. A further box finds none and fails
    // the test through the handler.
    boxes.Push(IDOK);
    CGzDataReplaceDlg dlg(&owner);
    EXPECT_EQ(dlg.DoModal(), IDCANCEL);
    EXPECT_EQ(offered, (std::vector<std::string>{"基本工资", "备注"})) << "items 1 to 14 never offered";
    ASSERT_EQ(boxes.Boxes().size(), 1u);
    EXPECT_STREQ(boxes.Boxes()[0].text.GetString(), "替换数据不能为空!");
    // OK was clicked three times but only two requests arrived, so the empty value was stopped
    // before the owner saw it.
    ASSERT_EQ(owner.seen.size(), 2u);
    EXPECT_EQ(owner.seen[0].condition, "");
    EXPECT_EQ(owner.seen[0].value, "基本工资*1.1");
    EXPECT_EQ(owner.seen[0].item, 15);
    // The column is F_ and the item id. The text item 备注 gets a quoted literal, while the number
    // item in the filter test below is compared unquoted.
    EXPECT_EQ(owner.seen[1].condition, " (GzData.F_16<>'O''Neil')");
    EXPECT_EQ(owner.seen[1].value, "已调");
    EXPECT_EQ(owner.seen[1].item, 16);
    owner.DestroyWindow();
}

TEST_P(PayrollFilterReplace, FilterTakesTheBuildersCondition)
{
    ASSERT_TRUE(set.AddItem(15, "基本工资", 8));
    const struct
    {
        const char* value;  // typed for 基本工资 > (nullptr: no row)
        UINT button;
        int result;
        // Expected m_strCondition after closing. A cancelled dialog leaves it empty even when the
        // row was complete and valid.
        const char* kept;
        const char* box;  // said, and the dialog stays open until cancelled
    } cases[] = {
        {nullptr, IDOK, IDOK, "", nullptr},
        {"1000", IDOK, IDOK, " (GzData.F_15>1000)", nullptr},
        {"1000", IDCANCEL, IDCANCEL, "", nullptr},
        {"12a", IDOK, IDCANCEL, "", "第1行的值不是数字！"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.value ? c.value : "no row");
        mx::CMessageBoxResponder boxes([](const CString& p) { ADD_FAILURE() << p.GetString(); });
        if (c.box)
            boxes.Push(IDOK);
        // Both are taken inside the script, while the dialog's windows still exist, and checked
        // once DoModal has returned.
        bool stayed = false, focused = false;
        mx::ui::test::SetDialogScript(IDD_GZ_DATAFILTER, [&](CWnd* w) {
            auto* d = static_cast<CGzDataFilterDlg*>(w);
            EXPECT_TRUE(::IsWindowVisible(d->m_pCondition->m_hWnd));
            if (c.value) {
                EXPECT_TRUE(ChooseConditionRow(*d->m_pCondition, 0, "基本工资", ">", c.value));
            }
            mx::ui::test::Click(::GetDlgItem(w->m_hWnd, c.button));
            if (c.box) {
                stayed = d->ContinueModal() != FALSE;
                // The message counts rows from 1 and the edits count from 0, so 第1行 is
                // m_edValue[0].
                focused = ::GetFocus() == d->m_pCondition->m_edValue[0].m_hWnd;
                // The refused OK left the modal loop running, and without this click DoModal would
                // not return. It is also why the "12a" case expects IDCANCEL.
                mx::ui::test::Click(::GetDlgItem(w->m_hWnd, IDCANCEL));
            }
        });
        CGzDataFilterDlg dlg;
        EXPECT_EQ(dlg.DoModal(), c.result);
        EXPECT_STREQ(dlg.m_strCondition.GetString(), c.kept);
        if (c.box) {
            ASSERT_EQ(boxes.Boxes().size(), 1u);
            EXPECT_EQ(boxes.Boxes()[0].text, CString(c.box));
            EXPECT_TRUE(stayed);
            EXPECT_TRUE(focused);
        }
    }
}

DBTEST_ENGINES(PayrollFilterReplace);

}  // namespace

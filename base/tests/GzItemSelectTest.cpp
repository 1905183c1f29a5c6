// Guards against the payroll item choice losing, doubling or misnaming items
// (preselection, filters, moves, the ids and names it hands back), against a
// failed item read passing in silence, and against a busy cursor that stays.
#include "GzAniCursor.h"
#include "GzItemSelectDlg.h"

#include "Controls.h"
#include "UiTestSupport.h"

namespace {

using mx::ui::test::Click;
using mx::ui::test::SetDialogScript;

const std::vector<GzItemInfo> kItems = {
    {1, "代扣税", 8},
    {2, "上月扣零", 8},
    {4, "姓名备注", 0},
    {10, "应发合计", 8},
    {13, "出勤天数", 1},
    {15, "岗位", 0},
};

class GzItemSelectTest : public CUiTest
{
protected:
    void SetUp() override
    {
        CUiTest::SetUp();
        m_previous = SetGzItemReader([this](std::vector<GzItemInfo>& items) {
            items = m_items;
            return m_bReadOk;
        });
    }
    void TearDown() override
    {
        SetGzItemReader(m_previous);
        CUiTest::TearDown();
    }

    static std::vector<std::string> Texts(CWnd* pDlg, int nID)
    {
        auto* pList = static_cast<CListBox*>(pDlg->GetDlgItem(nID));
        std::vector<std::string> out;
        for (int i = 0; i < pList->GetCount(); ++i) {
            CString s;
            pList->GetText(i, s);
            out.push_back(s.GetString());
        }
        return out;
    }
    static void Select(CWnd* pDlg, int nID, std::initializer_list<int> rows)
    {
        auto* pList = static_cast<CListBox*>(pDlg->GetDlgItem(nID));
        pList->SetSel(-1, FALSE);
        for (int r : rows)
            pList->SetSel(r, TRUE);
    }

    std::vector<GzItemInfo> m_items = kItems;
    BOOL m_bReadOk = TRUE;
    GzItemReader m_previous;
};

TEST_F(GzItemSelectTest, PreselectedItemsStartChosenAndMovesKeepIdsAndNames)
{
    CGzItemSelectDlg dlg(nullptr, {10, 99, 1});
    SetDialogScript(IDD_GZ_ITEMSELECT, [](CWnd* p) {
        EXPECT_EQ((std::vector<std::string>{"应发合计", "代扣税"}), Texts(p, IDC_GZ_ITEMS_CHOSEN))
            << "in the preselection's order; an id the set lacks is left out";
        EXPECT_EQ((std::vector<std::string>{"上月扣零", "姓名备注", "出勤天数", "岗位"}),
                  Texts(p, IDC_GZ_ITEMS_AVAILABLE));
        Select(p, IDC_GZ_ITEMS_AVAILABLE, {0, 2});
        Click(p->GetDlgItem(IDC_GZ_ITEM_ADD)->m_hWnd);
        Select(p, IDC_GZ_ITEMS_CHOSEN, {1});
        Click(p->GetDlgItem(IDC_GZ_ITEM_REMOVE)->m_hWnd);
        EXPECT_EQ((std::vector<std::string>{"姓名备注", "岗位", "代扣税"}), Texts(p, IDC_GZ_ITEMS_AVAILABLE));
        mx::ui::test::RenderToPng(p->m_hWnd, OutPath("item-select.png").c_str());
        Click(p->GetDlgItem(IDOK)->m_hWnd);
    });
    ASSERT_EQ(IDOK, dlg.DoModal());
    EXPECT_EQ((std::vector<LONG>{10, 2, 13}), dlg.GetItemIds());
    ASSERT_EQ(3, dlg.GetItemCount());
    EXPECT_STREQ("应发合计", dlg.GetItemNames()[0]);
    EXPECT_STREQ("上月扣零", dlg.GetItemNames()[1]);
    EXPECT_STREQ("出勤天数", dlg.GetItemNames()[2]);
}

TEST_F(GzItemSelectTest, AllAndNoneAndCancelHandBackNothing)
{
    CGzItemSelectDlg dlg;
    SetDialogScript(IDD_GZ_ITEMSELECT, [](CWnd* p) {
        Click(p->GetDlgItem(IDC_GZ_ITEM_ADDALL)->m_hWnd);
        EXPECT_TRUE(Texts(p, IDC_GZ_ITEMS_AVAILABLE).empty());
        EXPECT_EQ(6u, Texts(p, IDC_GZ_ITEMS_CHOSEN).size());
        Click(p->GetDlgItem(IDC_GZ_ITEM_REMOVEALL)->m_hWnd);
        EXPECT_EQ(6u, Texts(p, IDC_GZ_ITEMS_AVAILABLE).size());
        Click(p->GetDlgItem(IDC_GZ_ITEM_ADDALL)->m_hWnd);
        Click(p->GetDlgItem(IDCANCEL)->m_hWnd);
    });
    EXPECT_EQ(IDCANCEL, dlg.DoModal());
    EXPECT_EQ(0, dlg.GetItemCount());
}

TEST_F(GzItemSelectTest, NumberChoiceKeepsIntegerAndAmountItems)
{
    CGzNumItemSelectDlg dlg(nullptr, {4, 13});
    SetDialogScript(IDD_GZ_ITEMSELECT, [](CWnd* p) {
        EXPECT_EQ((std::vector<std::string>{"代扣税", "上月扣零", "应发合计"}), Texts(p, IDC_GZ_ITEMS_AVAILABLE));
        EXPECT_EQ((std::vector<std::string>{"出勤天数"}), Texts(p, IDC_GZ_ITEMS_CHOSEN))
            << "a text item is no preselection of the number choice";
        Click(p->GetDlgItem(IDOK)->m_hWnd);
    });
    ASSERT_EQ(IDOK, dlg.DoModal());
    EXPECT_EQ((std::vector<LONG>{13}), dlg.GetItemIds());
}

TEST_F(GzItemSelectTest, FailedOrEmptyItemReadIsShown)
{
    for (bool readOk : {false, true}) {
        m_bReadOk = readOk;
        m_items = readOk ? std::vector<GzItemInfo>{} : kItems;
        mx::CMessageBoxResponder boxes([](const CString& p) { ADD_FAILURE() << p.GetString(); });
        boxes.Push(IDOK);
        CGzItemSelectDlg dlg;
        SetDialogScript(IDD_GZ_ITEMSELECT, [](CWnd* p) {
            EXPECT_TRUE(Texts(p, IDC_GZ_ITEMS_AVAILABLE).empty());
            Click(p->GetDlgItem(IDOK)->m_hWnd);
        });
        EXPECT_EQ(IDOK, dlg.DoModal());
        ASSERT_EQ(1u, boxes.Boxes().size()) << readOk;
        EXPECT_STREQ("装入明细项目信息到列表框失败！", boxes.Boxes()[0].text);
    }
    EXPECT_EQ(-999, GetItemStyleByName("岗位")) << "no item when the set has none";
    m_items = kItems;
    EXPECT_EQ(0, GetItemStyleByName("岗位"));
    EXPECT_EQ(-999, GetItemStyleByName("岗"));
}

TEST_F(GzItemSelectTest, DialogBaseAndBusyCursor)
{
    CGzDialog base(IDD_GZ_ITEMSELECT);
    EXPECT_EQ(nullptr, base.m_pGrid);
    EXPECT_EQ(nullptr, base.m_pTab);
    EXPECT_TRUE(base.PrepareGrid());
    EXPECT_TRUE(IsHighColorDisplay()) << "the layer's screen shows true colour";

    HCURSOR arrow = ::LoadCursor(nullptr, IDC_ARROW);
    ::SetCursor(arrow);
    {
        CGzAniCursor busy(139);
        EXPECT_EQ(::LoadCursor(nullptr, IDC_WAIT), ::GetCursor());
        POINT pt{};
        ::GetCursorPos(&pt);
        EXPECT_EQ(::GetSystemMetrics(SM_CXSCREEN) / 2, pt.x);
        EXPECT_EQ(::GetSystemMetrics(SM_CYSCREEN) / 2, pt.y);
    }
    EXPECT_EQ(arrow, ::GetCursor());
}

}  // namespace

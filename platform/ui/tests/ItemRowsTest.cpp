// Guards against rows of trees, list views and list boxes laid out at the bare font height, where the glyphs of
// AR PL UMing (宋体) reach past the row and neighbouring rows run into each other (结算方式, 部门目录, 凭证类别, 财务分工).
#include "Controls.h"
#include "DC.h"
#include "Dialog.h"
#include "MxCommCtrl.h"
#include "MxOnce.h"
#include "UiResource.h"
#include "UiTestSupport.h"

namespace {

enum : UINT {
    IDD_ROWS = 3260,
    IDC_TREE = 1201,
    IDC_LIST = 1202,
    IDC_LV = 1203,
};

void AddTemplate()
{
    if (!mx::FirstCall([] {}))
        return;
    DLGTEMPLATEDATA t;
    t.nID = IDD_ROWS;
    t.cx = 330;
    t.cy = 120;
    t.lpszCaption = "财务分工";
    t.items = {
        DlgControl("", IDC_TREE, WC_TREEVIEW, WS_VISIBLE | WS_BORDER | TVS_HASLINES | TVS_HASBUTTONS | TVS_LINESATROOT, 6, 6, 100, 100),
        DlgControl("", IDC_LIST, "LISTBOX", WS_VISIBLE | WS_BORDER | LBS_NOTIFY, 112, 6, 100, 100),
        DlgControl("", IDC_LV, WC_LISTVIEW, WS_VISIBLE | WS_BORDER | LVS_REPORT | LVS_SINGLESEL, 218, 6, 106, 100),
        DlgDefPushButton("确定", IDOK, 270, 104, 50, 14),
    };
    mx::ui::AddDialogTemplate(nullptr, t);
}

const char* const kNames[] = {"主管", "张三", "个人往来", "部门核算", "凭证类别"};

class CRowsDlg : public CDialog
{
public:
    CRowsDlg() : CDialog(IDD_ROWS) {}

protected:
    BOOL OnInitDialog() override
    {
        CDialog::OnInitDialog();
        auto* tree = static_cast<CTreeCtrl*>(GetDlgItem(IDC_TREE));
        HTREEITEM top = tree->InsertItem(kNames[0]);
        for (int i = 1; i < 5; ++i)
            tree->InsertItem(kNames[i], top);
        tree->Expand(top, TVE_EXPAND);
        auto* list = static_cast<CListBox*>(GetDlgItem(IDC_LIST));
        auto* lv = static_cast<CListCtrl*>(GetDlgItem(IDC_LV));
        lv->InsertColumn(0, "结算方式", LVCFMT_LEFT, 100);
        for (int i = 0; i < 5; ++i) {
            list->AddString(kNames[i]);
            lv->InsertItem(i, kNames[i]);
        }
        return TRUE;
    }
};

// The font height of a control's own font, as a paint of the control would measure it.
int FontHeight(CWnd* pCtl)
{
    CClientDC dc(pCtl);
    CFont* old = dc.SelectObject(pCtl->GetFont());
    TEXTMETRIC tm{};
    dc.GetTextMetrics(&tm);
    dc.SelectObject(old);
    return static_cast<int>(tm.tmHeight);
}

TEST(ItemRows, RowsOfTreesListsAndListViewsLeaveRoomAboveAndBelowTheText)
{
    EnsureUiApp();
    AddTemplate();
    CRowsDlg dlg;
    mx::ui::test::SetDialogScript(IDD_ROWS, [](CWnd* d) {
        auto* tree = static_cast<CTreeCtrl*>(d->GetDlgItem(IDC_TREE));
        auto* list = static_cast<CListBox*>(d->GetDlgItem(IDC_LIST));
        auto* lv = static_cast<CListCtrl*>(d->GetDlgItem(IDC_LV));
        const int font = FontHeight(tree);
        ASSERT_GE(font, 12);
        // Rows stacked one under the other, each the font's height and two
        // pixels above and below.
        std::vector<CRect> treeRows;
        for (HTREEITEM it = tree->GetRootItem(); it; it = tree->GetNextItem(it, TVGN_NEXTVISIBLE)) {
            CRect rc;
            ASSERT_TRUE(tree->GetItemRect(it, &rc, FALSE));
            treeRows.push_back(rc);
        }
        ASSERT_EQ(5u, treeRows.size());
        for (size_t i = 0; i < treeRows.size(); ++i) {
            EXPECT_EQ(font + 4, treeRows[i].Height()) << "tree row " << i;
            if (i) {
                EXPECT_GE(treeRows[i].top, treeRows[i - 1].bottom) << "tree row " << i;
            }
        }
        for (int i = 0; i < 5; ++i) {
            CRect rc;
            EXPECT_EQ(FontHeight(list) + 4, list->GetItemHeight(i)) << "list row " << i;
            ASSERT_TRUE(lv->GetItemRect(i, &rc, LVIR_BOUNDS));
            EXPECT_EQ(FontHeight(lv) + 4, rc.Height()) << "list view row " << i;
        }
        EXPECT_TRUE(mx::ui::test::RenderToPng(d->m_hWnd, OutPath("item-rows.png").c_str()));
        mx::ui::test::Click(::GetDlgItem(d->m_hWnd, IDOK));
    });
    EXPECT_EQ(IDOK, dlg.DoModal());
    mx::ui::test::ClearDialogScripts();
}

}  // namespace

// The wage item choice, its template and the item reader.
#include "GzItemSelectDlg.h"

#include <algorithm>
#include <mutex>

#include "Controls.h"
#include "MxMessageBox.h"
#include "MxLibrary.h"
#include "UiResource.h"

namespace {

GzItemReader& Reader()
{
    static GzItemReader reader;
    return reader;
}

BOOL ReadItems(std::vector<GzItemInfo>& items)
{
    items.clear();
    return Reader() ? Reader()(items) : FALSE;
}

void EnsureTemplate()
{
    static std::once_flag once;
    std::call_once(once, [] {
        DLGTEMPLATEDATA t;
        t.nID = IDD_GZ_ITEMSELECT;
        t.cx = 268;
        t.cy = 170;
        t.lpszCaption = "选择栏目";
        t.items = {
            DlgLText("可选栏目(&L)：", -1, 8, 6, 100, 10),
            DlgListBox(IDC_GZ_ITEMS_AVAILABLE, 8, 18, 100, 124, LBS_NOTIFY | LBS_EXTENDEDSEL | WS_VSCROLL | WS_BORDER | WS_TABSTOP),
            DlgPushButton(">", IDC_GZ_ITEM_ADD, 116, 30, 36, 14),
            DlgPushButton(">>", IDC_GZ_ITEM_ADDALL, 116, 50, 36, 14),
            DlgPushButton("<", IDC_GZ_ITEM_REMOVE, 116, 80, 36, 14),
            DlgPushButton("<<", IDC_GZ_ITEM_REMOVEALL, 116, 100, 36, 14),
            DlgLText("已选栏目(&S)：", -1, 160, 6, 100, 10),
            DlgListBox(IDC_GZ_ITEMS_CHOSEN, 160, 18, 100, 124, LBS_NOTIFY | LBS_EXTENDEDSEL | WS_VSCROLL | WS_BORDER | WS_TABSTOP),
            DlgDefPushButton("确定", IDOK, 150, 150, 50, 14),
            DlgPushButton("取消", IDCANCEL, 210, 150, 50, 14),
        };
        mx::ui::AddDialogTemplate(MX_THIS_MODULE(), t);
    });
}

}  // namespace

GzItemReader SetGzItemReader(GzItemReader reader)
{
    GzItemReader old = std::move(Reader());
    Reader() = std::move(reader);
    return old;
}

int FillItemList(CListBox* pList)
{
    std::vector<GzItemInfo> items;
    if (!pList || !ReadItems(items) || items.empty())
        return 0;
    for (size_t i = 0; i < items.size(); ++i) {
        pList->AddString(items[i].sName);
        pList->SetItemData(static_cast<int>(i), static_cast<DWORD_PTR>(static_cast<ULONG>(items[i].lItemId)));
    }
    return 1;
}

int GetItemStyleByName(LPCSTR lpszName)
{
    std::vector<GzItemInfo> items;
    if (!lpszName || !ReadItems(items))
        return -999;
    for (const GzItemInfo& it : items)
        if (it.sName == lpszName)
            return it.iStyle;
    return -999;
}

IMPLEMENT_DYNAMIC(CGzItemSelectDlg, CGzDialog)
IMPLEMENT_DYNAMIC(CGzNumItemSelectDlg, CGzItemSelectDlg)

BEGIN_MESSAGE_MAP(CGzItemSelectDlg, CGzDialog)
ON_BN_CLICKED(IDC_GZ_ITEM_ADD, OnAdd)
ON_BN_CLICKED(IDC_GZ_ITEM_REMOVE, OnRemove)
ON_BN_CLICKED(IDC_GZ_ITEM_ADDALL, OnAddAll)
ON_BN_CLICKED(IDC_GZ_ITEM_REMOVEALL, OnRemoveAll)
ON_LBN_DBLCLK(IDC_GZ_ITEMS_AVAILABLE, OnAdd)
ON_LBN_DBLCLK(IDC_GZ_ITEMS_CHOSEN, OnRemove)
END_MESSAGE_MAP()

CGzItemSelectDlg::CGzItemSelectDlg(CWnd* pParent, const std::vector<LONG>& preselected)
    : CGzDialog(IDD_GZ_ITEMSELECT, pParent), m_preselected(preselected)
{
    EnsureTemplate();
}

CGzItemSelectDlg::~CGzItemSelectDlg() = default;

CListBox* CGzItemSelectDlg::Available() const
{
    return static_cast<CListBox*>(GetDlgItem(IDC_GZ_ITEMS_AVAILABLE));
}

CListBox* CGzItemSelectDlg::Chosen() const { return static_cast<CListBox*>(GetDlgItem(IDC_GZ_ITEMS_CHOSEN)); }

BOOL CGzItemSelectDlg::OnInitDialog()
{
    CGzDialog::OnInitDialog();
    CListBox* pAvail = Available();
    if (!FillItemList(pAvail))
        AfxMessageBox("装入明细项目信息到列表框失败！");
    FilterItems(pAvail);
    // The preselection, in its own order, from what the filter left.
    CListBox* pChosen = Chosen();
    for (LONG id : m_preselected)
        for (int i = 0; i < pAvail->GetCount(); ++i)
            if (static_cast<LONG>(pAvail->GetItemData(i)) == id) {
                CString name;
                pAvail->GetText(i, name);
                const int at = pChosen->AddString(name);
                pChosen->SetItemData(at, pAvail->GetItemData(i));
                pAvail->DeleteString(static_cast<UINT>(i));
                break;
            }
    return TRUE;
}

void CGzItemSelectDlg::FilterItems(CListBox*) {}

void CGzItemSelectDlg::Move(CListBox& from, CListBox& to, BOOL bAll)
{
    // From the end, so the indices of entries still to move stay valid.
    std::vector<int> moved;
    for (int i = 0; i < from.GetCount(); ++i)
        if (bAll || from.GetSel(i) > 0)
            moved.push_back(i);
    for (int i : moved) {
        CString name;
        from.GetText(i, name);
        const int at = to.AddString(name);
        to.SetItemData(at, from.GetItemData(i));
    }
    for (auto it = moved.rbegin(); it != moved.rend(); ++it)
        from.DeleteString(static_cast<UINT>(*it));
}

void CGzItemSelectDlg::OnAdd() { Move(*Available(), *Chosen(), FALSE); }
void CGzItemSelectDlg::OnRemove() { Move(*Chosen(), *Available(), FALSE); }
void CGzItemSelectDlg::OnAddAll() { Move(*Available(), *Chosen(), TRUE); }
void CGzItemSelectDlg::OnRemoveAll() { Move(*Chosen(), *Available(), TRUE); }

void CGzItemSelectDlg::OnOK()
{
    m_ids.clear();
    m_names.clear();
    CListBox* pChosen = Chosen();
    for (int i = 0; i < pChosen->GetCount(); ++i) {
        CString name;
        pChosen->GetText(i, name);
        m_ids.push_back(static_cast<LONG>(pChosen->GetItemData(i)));
        m_names.push_back(name);
    }
    CGzDialog::OnOK();
}

void CGzNumItemSelectDlg::FilterItems(CListBox* pAvailable)
{
    for (int i = pAvailable->GetCount() - 1; i >= 0; --i) {
        CString name;
        pAvailable->GetText(i, name);
        const int style = GetItemStyleByName(name);
        if (style != 1 && style != 8)
            pAvailable->DeleteString(static_cast<UINT>(i));
    }
}

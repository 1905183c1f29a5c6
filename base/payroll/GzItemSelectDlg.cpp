// The wage item choice, its template and the item reader.
#include "GzItemSelectDlg.h"

#include <algorithm>
#include <iterator>
#include <mutex>

#include "Controls.h"
#include "MxMessageBox.h"
#include "MxLibrary.h"
#include "UiResource.h"

namespace {

// A function-local static is built on first use, so a reader can be installed even while other
// modules are still running their static initialisers.
GzItemReader& Reader()
{
    static GzItemReader reader;
    return reader;
}

// The vector is emptied before the reader runs, so nothing from an earlier read survives. With no
// reader installed the answer is FALSE, the same as for a failed read.
BOOL ReadItems(std::vector<GzItemInfo>& items)
{
    items.clear();
    return Reader() ? Reader()(items) : FALSE;
}

// Both constructors call this; the once_flag keeps the template from being registered again by the
// second dialog. It has to run before the window is created, since the base class gets just the
// template's id.
void EnsureTemplate()
{
    static std::once_flag once;
    std::call_once(once, [] {
        // LBS_SORT is left out on purpose of order: entries stay where AddString appends them,
        // which FillItemList's indices and the order of the chosen result depend on.
        constexpr DWORD kList = LBS_NOTIFY | LBS_MULTIPLESEL | WS_VSCROLL | WS_BORDER | WS_TABSTOP;
        DLGTEMPLATEDATA t;
        t.nID = IDD_GZ_ITEMSELECT;
        t.cx = 268;
        t.cy = 182;
        t.lpszCaption = "选择栏目";
        t.items = {
            DlgLText("请从下面栏目表中选定若干栏目。", IDC_GZ_ITEMS_PROMPT, 8, 6, 250, 10),
            DlgLText("可选栏目(&L)：", -1, 8, 20, 100, 10),
            DlgListBox(IDC_GZ_ITEMS_AVAILABLE, 8, 32, 100, 124, kList),
            DlgPushButton(">>", IDC_GZ_ITEM_ADDALL, 116, 44, 36, 14),
            DlgPushButton(">", IDC_GZ_ITEM_ADD, 116, 64, 36, 14),
            DlgPushButton("<", IDC_GZ_ITEM_REMOVE, 116, 94, 36, 14),
            DlgPushButton("<<", IDC_GZ_ITEM_REMOVEALL, 116, 114, 36, 14),
            DlgLText("已选栏目(&T)：", -1, 160, 20, 100, 10),
            DlgListBox(IDC_GZ_ITEMS_CHOSEN, 160, 32, 100, 124, kList),
            DlgDefPushButton("确认(&Y)", IDOK, 150, 162, 50, 14),
            DlgPushButton("取消(&N)", IDCANCEL, 210, 162, 50, 14),
        };
        mx::ui::AddDialogTemplate(MX_THIS_MODULE(), t);
    });
}

// An unreadable style arrives as -999 and fails both this test and Numbers, so such an item is
// dropped from those lists; Clearable ignores the style and keeps it.
bool Amounts(const CString&, int iStyle) { return iStyle == 8; }
bool Numbers(const CString&, int iStyle) { return iStyle == 1 || iStyle == 8; }
// Month end never clears the carried remainders.
bool Clearable(const CString& name, int) { return name != "上月扣零" && name != "本月扣零"; }

// GzItemChoice indexes this table by EGzItemChoice, so the rows must stay in the order of that
// enum. The dialogs hold references to these rows, which live as long as the module.
const GzItemChoiceKind kKinds[kGzItemChoiceCount] = {
    {"CGzItemSelectDlg", nullptr, nullptr, Amounts, true, false},
    {"CGzNumItemSelectDlg", "选择栏目", nullptr, Numbers, false, false},
    {"CGzMoneyItemSelectDlg", "选择栏目", nullptr, Amounts, false, false},
    {"CGzChangeItemSelectDlg", "工资变动汇总表", nullptr, Numbers, false, false},
    {"CGzChangeDetailItemSelectDlg", "工资变动明细表", nullptr, Numbers, false, false},
    {"CGzCondSumItemSelectDlg", "条件汇总表", nullptr, Numbers, false, false},
    {"CGzCondDetailItemSelectDlg", "条件明细表", nullptr, Numbers, false, false},
    {"CGzCondStatItemSelectDlg", "条件统计表", nullptr, Numbers, false, false},
    {"CGzClearItemSelectDlg", "选择清零项", "清选择需要清零的项目：", Clearable, false, true},
};

// The plain choice's modes: title and the refusal of an empty choice (none:
// accepted).
struct ModeRow
{
    const char* lpszCaption;
    const char* lpszEmpty;
};
// Indexed by the kGzItemMode values. Kinds other than the plain one run in mode 0, so its refusal
// text also serves them unless bEmptyAccepted is set.
const ModeRow kModes[] = {
    {"选择栏目", "至少应该选择一项进行!"},
    {"选择相加项", "相加项不能为空！"},
    {"选择相减项", nullptr},
};

// A mode outside the table, such as -1 or 3, falls back to row 0.
const ModeRow& ModeOf(int nMode)
{
    return nMode >= 0 && nMode < static_cast<int>(std::size(kModes)) ? kModes[nMode] : kModes[0];
}

}  // namespace

// The old reader is moved out before the new one goes in, so a caller can keep the result and
// install it again later.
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
    // Entry n is taken to be item n, which holds just for a list that starts empty and is
    // unsorted; otherwise ids would land on the wrong names.
    for (size_t i = 0; i < items.size(); ++i) {
        pList->AddString(items[i].sName);
        // Going through ULONG keeps the upper half of a 64-bit DWORD_PTR zero; casting back to
        // LONG restores the id, negative ones included.
        pList->SetItemData(static_cast<int>(i), static_cast<DWORD_PTR>(static_cast<ULONG>(items[i].lItemId)));
    }
    return 1;
}

// Reads the whole item set again on each call, so calling it in a loop costs one read per name.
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

const GzItemChoiceKind& GzItemChoice(EGzItemChoice kind)
{
    return kKinds[kind >= 0 && kind < kGzItemChoiceCount ? kind : kGzItemChoicePlain];
}

IMPLEMENT_DYNAMIC(CGzItemSelectDlg, CGzDialog)

BEGIN_MESSAGE_MAP(CGzItemSelectDlg, CGzDialog)
ON_BN_CLICKED(IDC_GZ_ITEM_ADD, OnAdd)
ON_BN_CLICKED(IDC_GZ_ITEM_REMOVE, OnRemove)
ON_BN_CLICKED(IDC_GZ_ITEM_ADDALL, OnAddAll)
ON_BN_CLICKED(IDC_GZ_ITEM_REMOVEALL, OnRemoveAll)
ON_LBN_DBLCLK(IDC_GZ_ITEMS_AVAILABLE, OnAdd)
ON_LBN_DBLCLK(IDC_GZ_ITEMS_CHOSEN, OnRemove)
END_MESSAGE_MAP()

CGzItemSelectDlg::CGzItemSelectDlg(const std::vector<CString>* pPreselected, int nMode, CWnd* pParent)
    : CGzDialog(IDD_GZ_ITEMSELECT, pParent), m_kind(kKinds[kGzItemChoicePlain]), m_nMode(nMode)
{
    // The names are copied, so the caller's vector need not outlive the constructor.
    if (pPreselected)
        m_preselected = *pPreselected;
    EnsureTemplate();
}

CGzItemSelectDlg::CGzItemSelectDlg(const GzItemChoiceKind& kind, CWnd* pParent)
    : CGzDialog(IDD_GZ_ITEMSELECT, pParent), m_kind(kind)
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
    // A failed or empty read is reported but does not end the dialog: FilterItems still runs and
    // shows the preselected names and the title.
    if (!FillItemList(Available()))
        AfxMessageBox("装入明细项目信息到列表框失败！");
    FilterItems();
    return TRUE;
}

void CGzItemSelectDlg::FilterItems()
{
    CListBox* pAvail = Available();
    CListBox* pChosen = Chosen();
    if (m_kind.bPreselectedChosen) {
        for (const CString& name : m_preselected) {
            // A preselected name with no match among the available items keeps -1 and still enters
            // the chosen list. This lookup must come before the loop below, which deletes the
            // chosen names from the available list.
            LONG id = -1;
            for (int i = 0; i < pAvail->GetCount(); ++i) {
                CString text;
                pAvail->GetText(i, text);
                if (text == name) {
                    id = static_cast<LONG>(pAvail->GetItemData(i));
                    break;
                }
            }
            const int at = pChosen->AddString(name);
            pChosen->SetItemData(at, static_cast<DWORD_PTR>(static_cast<ULONG>(id)));
        }
    }
    // From the last entry, so the indices still to test stay valid.
    for (int i = pAvail->GetCount() - 1; i >= 0; --i) {
        CString name;
        pAvail->GetText(i, name);
        // The kind decides first; a name already in the chosen list is then dropped too, so no
        // preselected item shows up on both sides.
        bool keep = m_kind.offers(name, GetItemStyleByName(name));
        for (int k = 0; keep && k < pChosen->GetCount(); ++k) {
            CString chosen;
            pChosen->GetText(k, chosen);
            keep = chosen != name;
        }
        if (!keep)
            pAvail->DeleteString(static_cast<UINT>(i));
    }
    if (CWnd* prompt = GetDlgItem(IDC_GZ_ITEMS_PROMPT); prompt && m_kind.lpszPrompt)
        prompt->SetWindowText(m_kind.lpszPrompt);
    SetWindowText(m_kind.lpszCaption ? m_kind.lpszCaption : ModeOf(m_nMode).lpszCaption);
}

// Works in three passes: collect the indices, copy in ascending order, delete from the back. With
// entries 1 and 3 selected, 1 is appended before 3, then 3 is deleted before 1; deleting 1 first
// would shift the other entry to index 2. An item moved back lands at the end of its list, not at
// its old place.
void CGzItemSelectDlg::Move(CListBox& from, CListBox& to, BOOL bAll)
{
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
    CListBox* pChosen = Chosen();
    // Refused only if the kind does not accept an empty choice and the mode has a text for it;
    // mode 2 has none, so there OK goes through. A refusal leaves the dialog open.
    if (pChosen->GetCount() == 0 && !m_kind.bEmptyAccepted && ModeOf(m_nMode).lpszEmpty) {
        AfxMessageBox(ModeOf(m_nMode).lpszEmpty, MB_OK | MB_ICONERROR);
        return;
    }
    // Both vectors are rebuilt together, so index n of the ids and of the names is the same entry.
    // They are filled before the base ends the dialog, while the list box can still be read.
    m_ids.clear();
    m_names.clear();
    for (int i = 0; i < pChosen->GetCount(); ++i) {
        CString name;
        pChosen->GetText(i, name);
        m_ids.push_back(static_cast<LONG>(pChosen->GetItemData(i)));
        m_names.push_back(name);
    }
    CGzDialog::OnOK();
}

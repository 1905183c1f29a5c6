// The project and payment-mode maintenance over its row.
#include "SellRecordInfoDlg.h"

#include <cstring>
#include <vector>

#include "BaseCommands.h"
#include "GetDataText.h"
#include "MqCwDB.h"
#include "MxLibrary.h"
#include "MxMessageBox.h"
#include "MxbaseGlobals.h"
#include "SellCodeSetDlg.h"
#include "SellCommon.h"
#include "SellWindows.h"
#include "UiResource.h"

namespace {

// Lets the user list, add, edit and delete coded records in a tree dialog, with a constant row of
// ids, texts and table data deciding whether it shows projects or payment modes. FillTree reads
// the table and picks an item, and LoadSelected then reads that record again and sets the boxes
// and the delete button to suit. OnOK and OnDelete check the input with queries, hand the write to
// the functions in sellm and refill the tree after success. m_bAdding chooses between insert and
// edit, while m_strShownCode and m_strShownName keep the stored values an edit starts from.
const CSellRecordDlgKind kProjDlg{3001,
                                  "项目信息",
                                  3001,
                                  3002,
                                  3003,
                                  &sellm::kProjectKind,
                                  "项目编码长度：%d位",
                                  "请先设置项目编码长度！",
                                  "项目编码不符合编码规则！",
                                  "项目编码不能为空！",
                                  "项目编码 [%s] 已经存在，请重新输入项目编码！",
                                  "项目名称不能为空！",
                                  "项目名称 [%s] 已经存在，请重新输入项目名称！",
                                  "真的要删除项目[%s]吗？",
                                  "项目[%s]已经被删除或修改。"};
// The values are positional, so they must follow the field order of CSellRecordDlgKind. A text
// with %d or %s must keep that one placeholder, because Format is given exactly one argument for
// it.
const CSellRecordDlgKind kPayDlg{3002,
                                 "付款方式",
                                 3006,
                                 3007,
                                 3008,
                                 &sellm::kPayKind,
                                 "付款方式编码长度：%d位",
                                 "请先设置付款方式编码长度！",
                                 "编码不符合编码规则！",
                                 "编码不能为空！",
                                 "编码 [%s] 已经存在，请重新输入编码！",
                                 "名称不能为空！",
                                 "名称 [%s] 已经存在，请重新输入名称！",
                                 "真的要删除付款方式[%s]吗？",
                                 "付款方式[%s]已经被删除或修改。"};

// Builds the template from the ids in the kind row, the same ids that DoDataExchange and OnNotify
// use to find the controls. The static list remembers which template ids are done, so opening the
// project dialog twice adds template 3001 once, and 3002 still gets its own.
void RegisterTemplate(const CSellRecordDlgKind& k)
{
    static std::vector<UINT> done;
    for (UINT id : done)
        if (id == k.nTemplate)
            return;
    done.push_back(k.nTemplate);
    DLGTEMPLATEDATA d;
    d.nID = k.nTemplate;
    d.dwStyle |= DS_CENTER;
    d.cx = 300, d.cy = 190;
    d.lpszCaption = k.pszCaption;
    const DWORD edit = ES_AUTOHSCROLL | WS_BORDER | WS_TABSTOP;
    d.items = {
        DlgControl("", static_cast<int>(k.nTree), "SysTreeView32",
                   WS_BORDER | WS_TABSTOP | WS_VISIBLE | TVS_SHOWSELALWAYS | TVS_HASLINES, 6, 34, 140, 150),
        DlgLText("编码：", IDC_STATIC, 156, 48, 30, 9),
        DlgEditText(static_cast<int>(k.nCode), 188, 46, 100, 13, edit),
        DlgLText("名称：", IDC_STATIC, 156, 68, 30, 9),
        DlgEditText(static_cast<int>(k.nName), 188, 66, 100, 13, edit),
        DlgLText("", CSellRecordInfoDlg::IDC_LENGTH, 156, 90, 130, 9),
        DlgLText("该记录已经使用", CSellRecordInfoDlg::IDC_INUSE, 156, 108, 100, 9),
        DlgDefPushButton("保存", IDOK, 238, 168, 50, 14, WS_TABSTOP),
    };
    mx::ui::AddDialogTemplate(MX_THIS_MODULE(), d);
}

// Typed and stored values pass through here before they are joined into SQL text; table and column
// names come from the constant kind rows and are joined as they stand.
CString Q(const CString& s) { return CMqCwDB::SQLQuote(s); }

}  // namespace

// Counts bytes up to the terminator, so "A01" gives 3 and null gives 0.
int SellCodeBytes(const char* pszCode) { return pszCode ? static_cast<int>(std::strlen(pszCode)) : 0; }

BEGIN_MESSAGE_MAP(CSellRecordInfoDlg, CMxQueryDialog)
ON_COMMAND(ID_MXCMD_ADD, OnAdd)
ON_COMMAND(ID_MXCMD_DELETE, OnDelete)
ON_COMMAND(ID_MXCMD_EXIT, OnExit)
END_MESSAGE_MAP()

CSellRecordInfoDlg::CSellRecordInfoDlg(const CSellRecordDlgKind& kind, CWnd* pParent)
    : CSellDialog(kind.nTemplate, pParent), CProcess(this), m_kind(kind)
{
    RegisterTemplate(kind);
}

CSellRecordInfoDlg::~CSellRecordInfoDlg() = default;

void CSellRecordInfoDlg::DoDataExchange(CDataExchange* pDX)
{
    CMxQueryDialog::DoDataExchange(pDX);
    DDX_Control(pDX, static_cast<int>(m_kind.nTree), m_tree);
    DDX_Text(pDX, static_cast<int>(m_kind.nCode), m_strCode);
    DDX_Text(pDX, static_cast<int>(m_kind.nName), m_strName);
}

BOOL CSellRecordInfoDlg::OnInitDialog()
{
    CMxQueryDialog::OnInitDialog();
    ProcessInitDialog();
    DrawCommandBar({UINT(ID_MXCMD_ADD), UINT(ID_MXCMD_DELETE), 0u, UINT(ID_MXCMD_EXIT)});
    if (CWnd* w = GetDlgItem(IDC_INUSE))
        w->ShowWindow(SW_HIDE);
    // Both early exits end the dialog before the tree is filled, so the rest of the class can rely
    // on m_nLength being above 0.
    if (!sellm::ReadCodeLength(m_kind.pRecord->pszLengthKind, m_nLength)) {
        sellm::Say(this, "读取数据错误！");
        EndDialog(0);
        return TRUE;
    }
    if (m_nLength <= 0) {
        sellm::Say(this, m_kind.pszNoLength);
        EndDialog(0);
        return TRUE;
    }
    // The limit only stops longer input; a code that is too short is caught by OnOK.
    if (CEdit* e = static_cast<CEdit*>(GetDlgItem(static_cast<int>(m_kind.nCode))))
        e->LimitText(m_nLength);
    CString label;
    label.Format(m_kind.pszLengthLabel, m_nLength);
    SetDlgItemText(IDC_LENGTH, label);
    FillTree("");
    return TRUE;
}

// Rebuilds the tree from the table, selects one item and loads it. The item text is the code, a
// space and the name, and LoadSelected takes the code back out of it, so the two must change
// together.
void CSellRecordInfoDlg::FillTree(const CString& strCode)
{
    m_tree.DeleteAllItems();
    const sellm::CSellRecordKind& r = *m_kind.pRecord;
    const auto rows = sellm::QueryRows(CString("SELECT ") + r.pszCodeColumn + ", " + r.pszNameColumn + " FROM " +
                                       r.pszTable + " ORDER BY " + r.pszCodeColumn);
    HTREEITEM chosen = nullptr;
    // The first row is chosen provisionally and a matching code replaces it. With rows 01, 02, 03
    // and strCode "02", chosen goes from 01 to 02 and row 03 leaves it alone; an unknown code
    // leaves 01.
    for (const auto& row : rows) {
        HTREEITEM item = m_tree.InsertItem(row[0] + " " + row[1]);
        if (!chosen || row[0] == strCode)
            chosen = row[0] == strCode || !chosen ? item : chosen;
    }
    // With an empty table there is nothing to edit, so OK must insert even if the user has not
    // pressed add.
    m_bAdding = rows.empty();
    if (chosen) {
        m_tree.SelectItem(chosen);
        LoadSelected();
    } else {
        m_strCode.Empty(), m_strName.Empty();
        m_strShownCode.Empty(), m_strShownName.Empty();
        UpdateData(FALSE);
        EnableDelete(false);
    }
}

void CSellRecordInfoDlg::EnableDelete(bool bEnable)
{
    // TB_ENABLEBUTTON takes the command id in wParam and the on/off flag in the low word of
    // lParam.
    if (m_pToolBar)
        m_pToolBar->SendMessage(TB_ENABLEBUTTON, ID_MXCMD_DELETE, MAKELPARAM(bEnable, 0));
}

// Reads the selected record afresh from the table, so the boxes show what is stored now and not
// the text in the tree. Without a selection, or when the row is gone, it returns and leaves the
// boxes and the mode as they were.
void CSellRecordInfoDlg::LoadSelected()
{
    HTREEITEM item = m_tree.GetSelectedItem();
    if (!item)
        return;
    CString code;
    CGetDataText::GetCode_Separator(m_tree.GetItemText(item), code);
    const sellm::CSellRecordKind& r = *m_kind.pRecord;
    const auto rows = sellm::QueryRows(CString("SELECT ") + r.pszCodeColumn + ", " + r.pszNameColumn + " FROM " +
                                       r.pszTable + " WHERE " + r.pszCodeColumn + " = " + Q(code));
    if (rows.empty())
        return;
    // The shown values are set together with the edited ones; OnOK later uses them to find the row
    // and to leave it out of the duplicate checks.
    m_strCode = m_strShownCode = rows[0][0];
    m_strName = m_strShownName = rows[0][1];
    // Other tables refer to the record by its code, so a used record has its code box and delete
    // button disabled, while its name can still be edited.
    const bool used = sellm::RecordInUse(r, m_strCode);
    EnableDelete(!used);
    if (CWnd* w = GetDlgItem(IDC_INUSE))
        w->ShowWindow(used ? SW_SHOW : SW_HIDE);
    if (CWnd* w = GetDlgItem(static_cast<int>(m_kind.nCode)))
        w->EnableWindow(!used);
    m_bAdding = false;
    UpdateData(FALSE);
}

BOOL CSellRecordInfoDlg::OnNotify(WPARAM wParam, LPARAM lParam, LRESULT* pResult)
{
    const NMHDR* h = reinterpret_cast<const NMHDR*>(lParam);
    // A new selection, by mouse or keyboard, reloads the boxes; other notifications go on to the
    // base class.
    if (h && h->idFrom == m_kind.nTree && h->code == TVN_SELCHANGED) {
        LoadSelected();
        return TRUE;
    }
    return CMxQueryDialog::OnNotify(wParam, lParam, pResult);
}

void CSellRecordInfoDlg::OnAdd()
{
    m_bAdding = true;
    m_strCode.Empty(), m_strName.Empty();
    // The box may still be disabled from a record in use, and a disabled window cannot take the
    // focus, so it is enabled first.
    if (CWnd* w = GetDlgItem(static_cast<int>(m_kind.nCode))) {
        w->EnableWindow(TRUE);
        w->SetFocus();
    }
    UpdateData(FALSE);
}

// Checks run in the order code length, code taken, name empty, name taken, and the first failure
// stops the save. The base OnOK is not called, as it would close the dialog.
void CSellRecordInfoDlg::OnOK()
{
    UpdateData(TRUE);
    const sellm::CSellRecordKind& r = *m_kind.pRecord;
    CString text;
    if (SellCodeBytes(m_strCode) != m_nLength) {
        sellm::Say(this, m_kind.pszBadLength, m_kind.nCode);
        return;
    }
    CString where = CString(" WHERE ") + r.pszCodeColumn + " = " + Q(m_strCode);
    // An edit must not collide with its own row. Saving record 02 with its code unchanged asks for
    // a code equal to '02' and different from '02', which finds nothing, while changing it to an
    // existing 03 finds that row.
    if (!m_bAdding)
        where += CString(" AND ") + r.pszCodeColumn + " <> " + Q(m_strShownCode);
    if (!sellm::QueryRows(CString("SELECT lId FROM ") + r.pszTable + where).empty()) {
        text.Format(m_kind.pszCodeTaken, m_strCode.GetString());
        sellm::SayDefault(this, text, m_kind.nCode);
        m_strCode = m_strShownCode;
        UpdateData(FALSE);
        return;
    }
    if (m_strName.IsEmpty()) {
        sellm::Say(this, m_kind.pszEmptyName, m_kind.nName);
        return;
    }
    where = CString(" WHERE ") + r.pszNameColumn + " = " + Q(m_strName);
    if (!m_bAdding)
        where += CString(" AND ") + r.pszNameColumn + " <> " + Q(m_strShownName);
    if (!sellm::QueryRows(CString("SELECT lId FROM ") + r.pszTable + where).empty()) {
        text.Format(m_kind.pszNameTaken, m_strName.GetString());
        sellm::SayDefault(this, text, m_kind.nName);
        m_strName = m_strShownName;
        UpdateData(FALSE);
        return;
    }
    // An edit finds its row by the shown code, because the typed code may already be the new one.
    const sellm::CSellWriteResult w = m_bAdding ? sellm::AddRecord(r, m_strCode, m_strName)
                                                : sellm::EditRecord(r, m_strShownCode, m_strCode, m_strName);
    if (!w) {
        sellm::Say(this, w.strMessage);
        return;
    }
    // Selecting the saved code runs LoadSelected, which ends adding mode and renews the shown
    // values for the next save.
    FillTree(m_strCode);
}

// Works on the record selected in the tree, not on the text in the boxes. After the user agrees,
// the record is looked up again, since it may have been removed while the question was open.
void CSellRecordInfoDlg::OnDelete()
{
    HTREEITEM item = m_tree.GetSelectedItem();
    if (!item)
        return;
    const CString whole = m_tree.GetItemText(item);
    CString code, text;
    CGetDataText::GetCode_Separator(whole, code);
    text.Format(m_kind.pszAskDelete, whole.GetString());
    if (::MessageBox(m_hWnd, text, sellm::kTitle, MB_OKCANCEL | MB_ICONINFORMATION) != IDOK)
        return;
    const sellm::CSellRecordKind& r = *m_kind.pRecord;
    if (sellm::QueryRows(CString("SELECT lId FROM ") + r.pszTable + " WHERE " + r.pszCodeColumn + " = " + Q(code))
            .empty()) {
        text.Format(m_kind.pszGone, code.GetString());
        sellm::SayDefault(this, text);
        return;
    }
    // The button state dates from when the record was loaded; a row using the code may have been
    // added since, so use is checked again just before the delete.
    if (sellm::RecordInUse(r, code))
        return;
    const sellm::CSellWriteResult w = sellm::DeleteRecord(r, code);
    if (!w) {
        sellm::Say(this, w.strMessage);
        return;
    }
    FillTree("");
}

CSellProjInfoDlg::CSellProjInfoDlg(CWnd* pParent) : CSellRecordInfoDlg(kProjDlg, pParent) {}
CSellPayInfoDlg::CSellPayInfoDlg(CWnd* pParent) : CSellRecordInfoDlg(kPayDlg, pParent) {}

// The result is IDCANCEL after the exit command, or 0 when OnInitDialog ended the dialog because
// the code length was unreadable or not set.
int RunSellProjects()
{
    CSellProjInfoDlg dlg;
    return static_cast<int>(dlg.DoModal());
}

int RunSellPays()
{
    CSellPayInfoDlg dlg;
    return static_cast<int>(dlg.DoModal());
}

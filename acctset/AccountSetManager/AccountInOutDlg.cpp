// The import and export window's child: its template, the set and year
// lists, the file choices and the two operations.
#include "AccountInOutDlg.h"

#include <ctime>

#include "AccountBackup.h"
#include "AsmResource.h"
#include "CommonDialogs.h"
#include "ManagerDb.h"
#include "MxFile.h"
#include "MxFormat.h"
#include "MxLibrary.h"
#include "MxMessageBox.h"
#include "UiResource.h"

namespace {

// Puts the export and the restore of one account-set year behind two radio buttons, each of which
// enables its own half of the controls. OnCommand sends clicks and set changes to the handlers;
// the radio, browse and confirm handlers first copy the window's state into members through
// ReadControls. FillAccountSets fills the set list and m_accIds side by side, and
// OnSelchangeAccountSet uses the list position to find the set id and load its years, so the sets
// must be filled first. OnConfirm checks the input, hands the work to the asmgr functions and
// shows the message they return.
void RegisterTemplate()
{
    // A function-local static is initialised once, so opening the window again does not add the
    // template a second time.
    static const bool once = [] {
        DLGTEMPLATEDATA d;
        d.nID = IDD_ACCOUNT_INOUT;
        d.dwStyle = WS_CHILD | DS_SETFONT;
        d.cx = 355;
        d.cy = 260;
        const DWORD edit = ES_AUTOHSCROLL | WS_BORDER | WS_TABSTOP;
        d.items = {
            DlgLText("欢迎使用帐套导入导出！", IDC_INOUT_TITLE, 39, 25, 296, 14),
            DlgLText("    利用本向导，您可以方便地随时制作帐套的完全备份。这样当帐套出现任何问题，您都可以方便地恢复到备份前状态，保证了数据的安全。",
                     IDC_STATIC, 39, 43, 296, 20),
            DlgLText("您想要：", IDC_STATIC, 55, 67, 50, 10),
            DlgAutoRadio("导出（备份）帐套", IDC_INOUT_EXPORT, 70, 82, 178, 10, WS_GROUP | WS_TABSTOP),
            DlgComboBox(IDC_INOUT_SETS, 84, 96, 173, 75, CBS_DROPDOWNLIST | WS_VSCROLL | WS_TABSTOP),
            DlgLText("选择年度(&Y):", IDC_STATIC, 82, 118, 49, 8),
            DlgComboBox(IDC_INOUT_YEARS, 136, 115, 121, 42, CBS_DROPDOWNLIST | CBS_SORT | WS_VSCROLL | WS_TABSTOP),
            DlgLText("保存路径(&P):", IDC_STATIC, 82, 144, 49, 8),
            DlgEditText(IDC_INOUT_SAVEPATH, 135, 140, 148, 14, edit),
            DlgPushButton("...", IDC_INOUT_BROWSE_SAVE, 286, 140, 24, 14, WS_TABSTOP),
            DlgAutoRadio("导入（恢复）帐套", IDC_INOUT_IMPORT, 70, 173, 178, 10, WS_TABSTOP),
            DlgEditText(IDC_INOUT_FILE, 82, 191, 143, 14, edit),
            DlgPushButton("...", IDC_INOUT_BROWSE_FILE, 233, 191, 24, 14, WS_TABSTOP),
            DlgControl("", IDC_INOUT_LINE, "STATIC", SS_ETCHEDHORZ | WS_VISIBLE, 7, 222, 337, 1),
            DlgPushButton("确定", IDC_INOUT_CONFIRM, 152, 232, 50, 14, WS_TABSTOP),
        };
        mx::ui::AddDialogTemplate(MX_THIS_MODULE(), d);
        return true;
    }();
    (void)once;
}

}  // namespace

// Registering here puts the template in place before a window can be created from IDD.
CAccountInOutDlg::CAccountInOutDlg() : CErpMagDialog(IDD) { RegisterTemplate(); }

void CAccountInOutDlg::DoDataExchange(CDataExchange* pDX)
{
    CErpMagDialog::DoDataExchange(pDX);
    DDX_Control(pDX, IDC_INOUT_SETS, m_sets);
    DDX_Control(pDX, IDC_INOUT_YEARS, m_years);
}

BOOL CAccountInOutDlg::OnInitDialog()
{
    CErpMagDialog::OnInitDialog();
    // CheckDlgButton sends no click notification, so OnRadioExport is called by hand. The check
    // must come first, because OnRadioExport reads the button back and does nothing unless export
    // is chosen.
    CheckDlgButton(IDC_INOUT_EXPORT, BST_CHECKED);
    OnRadioExport();
    FillAccountSets();
    // SetCurSel sends no CBN_SELCHANGE either, so the years of the first set are loaded
    // explicitly, after FillAccountSets has filled m_accIds.
    OnSelchangeAccountSet();
    return TRUE;
}

BOOL CAccountInOutDlg::OnCommand(WPARAM wParam, LPARAM lParam)
{
    const UINT id = LOWORD(wParam), code = HIWORD(wParam);
    if (code == BN_CLICKED) {
        switch (id) {
        case IDC_INOUT_EXPORT:
        case IDC_INOUT_IMPORT:
            // The clicked button is the choice, whether or not the click
            // has reached its check state yet.
            CheckRadioButton(IDC_INOUT_EXPORT, IDC_INOUT_IMPORT, static_cast<int>(id));
            id == IDC_INOUT_EXPORT ? OnRadioExport() : OnRadioImport();
            return TRUE;
        case IDC_INOUT_BROWSE_SAVE: OnBrowseSavePath(); return TRUE;
        case IDC_INOUT_BROWSE_FILE: OnBrowseBackupFile(); return TRUE;
        case IDC_INOUT_CONFIRM: OnConfirm(); return TRUE;
        default: break;
        }
    }
    // A change of year needs no handler: the year is read from its list when a file name or an
    // export needs it.
    if (code == CBN_SELCHANGE && id == IDC_INOUT_SETS) {
        OnSelchangeAccountSet();
        return TRUE;
    }
    return CErpMagDialog::OnCommand(wParam, lParam);
}

void CAccountInOutDlg::ReadControls()
{
    // Gives 0 for export, 1 for import and -1 when neither button is checked, which OnConfirm
    // refuses.
    m_nChoice = IsDlgButtonChecked(IDC_INOUT_EXPORT) == BST_CHECKED ? 0 : IsDlgButtonChecked(IDC_INOUT_IMPORT) == BST_CHECKED ? 1
                                                                                                                              : -1;
    m_nAccount = m_sets.GetCurSel();
    GetDlgItemText(IDC_INOUT_FILE, m_strBackupFile);
    GetDlgItemText(IDC_INOUT_SAVEPATH, m_strSavePath);
}

// The two halves are always set to opposite states. The radio buttons and the confirm button are
// in neither list, so the user can switch at any time.
void CAccountInOutDlg::Enable(bool exporting)
{
    for (int id : {IDC_INOUT_SETS, IDC_INOUT_YEARS, IDC_INOUT_SAVEPATH, IDC_INOUT_BROWSE_SAVE})
        GetDlgItem(id)->EnableWindow(exporting);
    for (int id : {IDC_INOUT_FILE, IDC_INOUT_BROWSE_FILE})
        GetDlgItem(id)->EnableWindow(!exporting);
}

void CAccountInOutDlg::OnRadioExport()
{
    ReadControls();
    if (m_nChoice == 0)
        Enable(true);
}

void CAccountInOutDlg::OnRadioImport()
{
    ReadControls();
    if (m_nChoice == 1)
        Enable(false);
}

// A row such as {"3", "001", "Main"} shows as "001(Main)", carries 3 as its item data and adds
// "001" to m_accIds. List position and m_accIds index agree only because the set list has no
// CBS_SORT; a sorted list would load the years of the wrong set. When the query fails, both stay
// empty.
void CAccountInOutDlg::FillAccountSets()
{
    m_sets.ResetContent();
    m_accIds.clear();
    CMqCwRows rows;
    if (!asmgr::ManagedSets(rows))
        return;
    for (const auto& r : rows) {
        const int i = m_sets.AddString(mx::Format("%s(%s)", r[1].c_str(), r[2].c_str()).c_str());
        m_sets.SetItemData(i, static_cast<DWORD_PTR>(std::strtol(r[0].c_str(), nullptr, 10)));
        m_accIds.emplace_back(r[1].c_str());
    }
    if (!rows.empty())
        m_sets.SetCurSel(0);
}

// The old years go first, so a failed read cannot leave another set's years on show. The range
// check also covers the -1 that GetCurSel gives for an empty list.
void CAccountInOutDlg::OnSelchangeAccountSet()
{
    m_years.ResetContent();
    const int i = m_sets.GetCurSel();
    if (i < 0 || i >= static_cast<int>(m_accIds.size()))
        return;
    std::vector<int> years;
    if (!asmgr::SetYears(m_accIds[static_cast<size_t>(i)].GetString(), years)) {
        AfxMessageBox("帐套年度列表读取失败。\n" + asmgr::ErrorText(), MB_OK | MB_ICONERROR);
        return;
    }
    // The year list sorts as text; four digits make that order the numeric one, so position 0 is
    // the earliest year.
    for (int y : years)
        m_years.AddString(mx::Format("%04d", y).c_str());
    if (!years.empty())
        m_years.SetCurSel(0);
}

// Set "001", year 2024, on 5 March 2025 gives "VESK-001-2024-20250305.MX_": tm_year 125 plus 1900,
// and tm_mon 2 plus 1. With no set the id part is empty, and with no year atoi yields 0.
CString CAccountInOutDlg::DefaultFileName() const
{
    const int i = m_sets.GetCurSel();
    CString year;
    if (m_years.GetCurSel() >= 0)
        m_years.GetLBText(m_years.GetCurSel(), year);
    const std::time_t now = std::time(nullptr);
    std::tm local{};
    localtime_r(&now, &local);
    return mx::Format("VESK-%s-%d-%04d%02d%02d.MX_", i >= 0 && i < static_cast<int>(m_accIds.size()) ? m_accIds[static_cast<size_t>(i)].GetString() : "",
                      std::atoi(year.GetString()), local.tm_year + 1900, local.tm_mon + 1, local.tm_mday)
        .c_str();
}

void CAccountInOutDlg::OnBrowseSavePath()
{
    ReadControls();
    CFileDialog dlg(FALSE, "MX_", DefaultFileName(), OFN_HIDEREADONLY | OFN_OVERWRITEPROMPT, "帐套数据备份文件(*.MX_)|*.MX_||", this);
    dlg.m_ofn.lpstrTitle = "备份帐套数据，请选择备份文件位置";
    if (dlg.DoModal() != IDOK)
        return;
    m_strSavePath = dlg.GetPathName();
    // The edit box must get the path as well, since OnConfirm reads the member back from it.
    SetDlgItemText(IDC_INOUT_SAVEPATH, m_strSavePath);
}

void CAccountInOutDlg::OnBrowseBackupFile()
{
    ReadControls();
    CFileDialog dlg(TRUE, nullptr, nullptr, OFN_HIDEREADONLY | OFN_OVERWRITEPROMPT, "帐套数据压缩备份文件(*.MX_;*.zt)|*.MX_;*.zt||", this);
    dlg.m_ofn.lpstrTitle = "请选择要恢复的备份文件";
    if (dlg.DoModal() != IDOK)
        return;
    m_strBackupFile = dlg.GetPathName();
    // OnConfirm passes this to RestoreRoadOf: "zt" leads to the stand-alone import, "MX_" to the
    // restore.
    m_strExt = dlg.GetFileExt();
    SetDlgItemText(IDC_INOUT_FILE, m_strBackupFile);
}

void CAccountInOutDlg::OnConfirm()
{
    ReadControls();
    if (m_nChoice < 0) {
        AfxMessageBox("请首先指定一个选项（帐套导入或导出）。", MB_OK | MB_ICONWARNING);
        return;
    }
    CString message;
    if (m_nChoice == 0) {
        if (m_nAccount < 0) {
            AfxMessageBox("请选择要导出的帐套。", MB_OK | MB_ICONWARNING);
            return;
        }
        if (m_strSavePath.IsEmpty()) {
            AfxMessageBox("保存路径不能为空！", MB_OK);
            return;
        }
        // Ends without a message when no year is selected, as when the set has none or its list
        // could not be read.
        if (m_years.GetCurSel() < 0)
            return;
        CString year;
        m_years.GetLBText(m_years.GetCurSel(), year);
        BeginWaitCursor();
        // The item data is the set's database id, not its position in the list or the id text
        // shown there.
        const bool ok = asmgr::ExportAccountSet(static_cast<LONG>(m_sets.GetItemData(m_nAccount)), std::atoi(year.GetString()), m_strSavePath, message);
        EndWaitCursor();
        AfxMessageBox(message, MB_OK | (ok ? MB_ICONINFORMATION : MB_ICONERROR));
        return;
    }
    if (m_strBackupFile.IsEmpty()) {
        AfxMessageBox("请指定导入帐套的路径。", MB_OK | MB_ICONWARNING);
        return;
    }
    if (GetFileAttributes(m_strBackupFile) == INVALID_FILE_ATTRIBUTES) {
        AfxMessageBox("该文件不存在，请重新选择！", MB_OK | MB_ICONINFORMATION);
        return;
    }
    // With defaultNo the second button, No, is the default, so pressing Enter declines the step.
    const auto ask = [](const CString& q, bool defaultNo) {
        return AfxMessageBox(q, MB_YESNO | (defaultNo ? MB_ICONWARNING | MB_DEFBUTTON2 : MB_ICONQUESTION)) == IDYES;
    };
    const bool ok = asmgr::RestoreRoadOf(m_strExt)(m_strBackupFile, ask, message);
    // The message is empty when the operator declined, and then no box appears.
    if (!message.IsEmpty())
        AfxMessageBox(message, MB_OK | (ok ? MB_ICONINFORMATION : MB_ICONERROR));
    // A restore can bring a new set or year, so both lists are rebuilt, the sets before the years.
    if (ok) {
        FillAccountSets();
        OnSelchangeAccountSet();
    }
}

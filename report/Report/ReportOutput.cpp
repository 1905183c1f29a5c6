// Interface settings, interface reports, the report output, templates and
// the test run of the program.
#include "ReportOutput.h"

#include <algorithm>

#include "CommonDialogs.h"
#include "FileUtil.h"
#include "MxMessageBox.h"
#include "MxPath.h"
#include "ReportApp.h"
#include "ReportDoc.h"
#include "ReportView.h"

namespace {

// Edits the interface settings in a dialog and writes a report out as an interface file, an output
// file or a template. The dialog keeps one settings section per statement and one string per group
// of entries; choosing a statement rebuilds m_codes, and loading and saving a group both walk
// m_codes, so its order fixes the place of a value in the string. The interface save takes its
// folder from the DIPath stored by the dialog. The write functions ask for a path first and report
// a failed write through ShowWriteFailure.
const char* const kStatements[] = {"",
                                   "企业资产负债表",
                                   "企业利润表",
                                   "企业现金流量表",
                                   "小企业现金流量表",
                                   "企业应交增值税明细表",
                                   "企业资产减值准备明细表",
                                   "企业股东权益增减变动表",
                                   "企业利润分配表",
                                   "事业单位资产负债表",
                                   "事业单位收入支出表",
                                   "事业单位事业支出明细表",
                                   "事业单位经营支出明细表"};

// These four lead the field list of a chosen statement. 0x1 has to stay first: its controls mark
// where OnSelChange starts the stack. Changing the order also moves the values of groups already
// stored.
const UINT kCommon[] = {0x1, 0x100, 0x2, 0xC0000};

// The further fields of each statement, in display order.
const struct
{
    // Compared as a whole string with the entry in kStatements, so the two spellings must agree
    // exactly. A statement without a match here gets the four common fields and no more.
    const char* statement;
    std::vector<UINT> codes;
} kStatementFields[] = {
    {"企业资产负债表", {0x400, 0xB0000, 0x20000, 0x4000}},
    {"企业利润表", {0x400, 0xB0000, 0x80, 0x4}},
    {"企业现金流量表", {0x400, 0xB0000, 0x80000}},
    {"小企业现金流量表", {0x400, 0xB0000, 0x2000, 0x8}},
    {"企业应交增值税明细表", {0x400, 0xB0000, 0x80, 0x4}},
    {"企业资产减值准备明细表", {0x400, 0x10000, 0x40, 0x20, 0x8000}},
    {"企业股东权益增减变动表", {0x400, 0xB0000, 0x8, 0x2000}},
    {"企业利润分配表", {0x400, 0xB0000, 0x10, 0x1000}},
    {"事业单位资产负债表", {0xE0000, 0x400, 0x20000, 0x4000}},
    {"事业单位收入支出表", {0xB0000, 0x400, 0x80, 0x4}},
    {"事业单位事业支出明细表", {0x400, 0xB0000, 0x800, 0xD0000, 0x200, 0xA0000}},
    {"事业单位经营支出明细表", {0x400, 0xB0000, 0x40000}},
};

// Creates the folder of a path (with its parents) when it is missing.
void EnsureFolder(const CString& folder)
{
    // Both callers pass a path that ends in a backslash.
    if (!IsFileExist(folder))
        MakeDirectory(folder);
}

void ShowWriteFailure(const CString& path, const CString& error)
{
    // A failed write may come back without a text; the message then says that the temporary sheet
    // could not be created.
    CString text;
    text.Format("文件没有写成 %s：%s", path.GetString(), error.IsEmpty() ? "不能创建临时表格" : error.GetString());
    AfxMessageBox(text, MB_OK | MB_ICONEXCLAMATION);
}

}  // namespace

// ---- CInterfaceSetDlg ----

const std::vector<CInterfaceSetDlg::Field>& CInterfaceSetDlg::Fields()
{
    // Code, label text, label control, edit control. The codes are plain numbers, not flags to be
    // combined: 0xB0000 shares bits with 0x80000, so compare with == and never with a mask. The
    // resource code creates a label and an edit box from each row, so a new row needs two control
    // numbers unused in that dialog.
    static const std::vector<Field> fields = {
        {0x1, "报表编号", 1073, 1014},
        {0x2, "报告日", 1077, 1018},
        {0x4, "本年累计数", 1086, 1039},
        {0x8, "本年数", 1084, 1055},
        {0x10, "本年实际", 1092, 1068},
        {0x20, "本年转回数", 1090, 1066},
        {0x40, "本年增加数", 1089, 1065},
        {0x80, "本月数", 1085, 1038},
        {0x100, "编制单位", 1076, 1015},
        {0x200, "预算外资金支出", 1096, 1072},
        {0x400, "项目", 1079, 1016},
        {0x800, "事业支出", 1094, 1070},
        {0x1000, "上年实际", 1093, 1069},
        {0x2000, "上年数", 1083, 1054},
        {0x4000, "期末数", 1082, 1023},
        {0x8000, "年末金额", 1091, 1067},
        {0x10000, "年初余额", 1088, 1064},
        {0x20000, "年初数", 1081, 1022},
        {0x40000, "经营支出", 1098, 1075},
        {0x80000, "金额", 1087, 1046},
        {0xA0000, "合计", 1097, 1074},
        {0xB0000, "行次", 1080, 1021},
        {0xC0000, "货币单位", 1078, 1017},
        {0xD0000, "财政补助支出", 1095, 1071},
        {0xE0000, "科目编号", 1101, 1100},
    };
    return fields;
}

std::vector<UINT> CInterfaceSetDlg::StatementCodes(const CString& strStatement)
{
    for (const auto& s : kStatementFields)
        if (strStatement == s.statement)
            return s.codes;
    return {};
}

BEGIN_MESSAGE_MAP(CInterfaceSetDlg, CDialog)
ON_CBN_SELCHANGE(1013, OnSelChange)
ON_BN_CLICKED(1020, OnNextGroup)
ON_BN_CLICKED(1019, OnPrevGroup)
ON_BN_CLICKED(1012, OnBrowse)
END_MESSAGE_MAP()

CInterfaceSetDlg::CInterfaceSetDlg(CWnd* pParent) : CDialog(static_cast<UINT>(IDD), pParent) {}

void CInterfaceSetDlg::DoDataExchange(CDataExchange* pDX)
{
    CDialog::DoDataExchange(pDX);
    DDX_Control(pDX, 1013, m_cbStatement);
    DDX_Text(pDX, 1011, m_strSavePath);
}

CString CInterfaceSetDlg::StatementText(int nSel) const
{
    // An index outside the list, such as the -1 of a box without a selection, gives the same empty
    // text as the first entry. Callers take empty as "no statement".
    return nSel >= 0 && nSel < static_cast<int>(std::size(kStatements)) ? CString(kStatements[nSel]) : CString();
}

BOOL CInterfaceSetDlg::OnInitDialog()
{
    CDialog::OnInitDialog();
    // All zero before the first OnSelChange, so that it finds no earlier group to save while the
    // edit boxes are still unfilled.
    m_nGroupCount = m_nGroup = m_nLastSel = 0;
    m_cbStatement.ResetContent();
    // The position in the box is the index into kStatements, so the box must keep this order and
    // not sort.
    for (const char* s : kStatements)
        m_cbStatement.AddString(s);
    m_cbStatement.SetCurSel(0);
    OnSelChange();
    return TRUE;
}

void CInterfaceSetDlg::OnSelChange()
{
    const int sel = m_cbStatement.GetCurSel();
    // The edits of the statement being left are stored now, while m_codes still describes them.
    // After the clear below, SaveGroup would have no fields to read.
    if (sel != m_nLastSel && m_nGroup != 0 && m_nLastSel != 0 && sel != 0)
        SaveGroup(m_nLastSel, m_nGroup);
    m_nLastSel = sel;
    m_nGroup = 1;
    m_codes.clear();
    const CString statement = StatementText(sel);
    if (statement.IsEmpty())
        m_nGroupCount = 1;
    else {
        m_codes.assign(std::begin(kCommon), std::end(kCommon));
        for (UINT c : StatementCodes(statement))
            m_codes.push_back(c);
        // COUNT in the section of the statement says how many groups it has; without that entry
        // there is one.
        m_nGroupCount = ReportIniInt(statement, "COUNT", 1);
    }
    // The listed fields stacked below the first one's place, the rest hidden.
    CRect label0, edit0;
    // The first field's controls are the anchor. As its code has index 0, the layout puts its edit
    // box back at the same top, so choosing statement after statement does not make the stack
    // drift.
    GetDlgItem(1073)->GetWindowRect(&label0);
    GetDlgItem(1014)->GetWindowRect(&edit0);
    ScreenToClient(&label0);
    ScreenToClient(&edit0);
    // Integer division: an edit box 20 pixels high gives a gap of 4, so the third field (i = 2)
    // lies 48 pixels below the first.
    const int h = edit0.Height(), gap = h / 5;
    for (const Field& f : Fields()) {
        auto at = std::find(m_codes.begin(), m_codes.end(), f.nCode);
        CWnd* label = GetDlgItem(static_cast<int>(f.nLabel));
        CWnd* edit = GetDlgItem(static_cast<int>(f.nEdit));
        if (at == m_codes.end()) {
            label->ShowWindow(SW_HIDE);
            edit->ShowWindow(SW_HIDE);
            continue;
        }
        // The row comes from the place in m_codes, not from the place in Fields(), so a field may
        // stand at different heights for different statements.
        const int i = static_cast<int>(at - m_codes.begin());
        const int top = edit0.top + i * (h + gap);
        CRect lr, er;
        label->GetWindowRect(&lr);
        edit->GetWindowRect(&er);
        label->SetWindowPos(nullptr, label0.left, top, lr.Width(), lr.Height(), SWP_NOZORDER);
        edit->SetWindowPos(nullptr, edit0.left, top, er.Width(), er.Height(), SWP_NOZORDER);
        label->ShowWindow(SW_SHOW);
        edit->ShowWindow(SW_SHOW);
    }
    GetDlgItem(1020)->EnableWindow(m_nGroupCount != 1);
    GetDlgItem(1019)->EnableWindow(FALSE);
    // Reads m_nLastSel and m_codes, so both must be set by now.
    LoadGroup(1);
    UpdateGroupControls();
}

void CInterfaceSetDlg::UpdateGroupControls()
{
    CString caption;
    caption.Format("第%d组设置", m_nGroup);
    SetDlgItemText(1099, caption);
}

void CInterfaceSetDlg::LoadGroup(int n)
{
    // An empty stored path leaves m_strSavePath as it is. UpdateData(FALSE) at the end then shows
    // it.
    const CString path = ReportIniString("MxUfo", "DIPath", "");
    if (!path.IsEmpty())
        m_strSavePath = path;
    const CString statement = StatementText(m_nLastSel);
    if (!statement.IsEmpty()) {
        CString key;
        key.Format("AGS%d", n);
        const CString value = ReportIniString(statement, key, "");
        std::vector<CString> pieces;
        // Empty pieces in the middle count, as they hold the place of empty fields: "a@@c" gives
        // "a", "" and "c". After a trailing "@" no piece is added, and the field it belongs to is
        // cleared by the size test below.
        int start = 0;
        for (int at; (at = value.Find('@', start)) >= 0; start = at + 1)
            pieces.push_back(value.Mid(start, at - start));
        if (start < value.GetLength())
            pieces.push_back(value.Mid(start));
        // Fields beyond the stored pieces are set to empty, otherwise they would keep the text of
        // the group shown before.
        for (size_t i = 0; i < m_codes.size(); ++i)
            for (const Field& f : Fields())
                if (f.nCode == m_codes[i])
                    SetDlgItemText(static_cast<int>(f.nEdit), i < pieces.size() ? pieces[i].GetString() : "");
    }
    UpdateData(FALSE);
}

void CInterfaceSetDlg::SaveGroup(int nSel, int n)
{
    const CString statement = StatementText(nSel);
    if (statement.IsEmpty())
        return;
    CString value;
    // Joins the texts in m_codes order and writes the "@" even for an empty text: "R1", two empty
    // fields and "Yuan" become "R1@@@Yuan". Each code needs its row in Fields(), or the later
    // values would move up one place.
    for (size_t i = 0; i < m_codes.size(); ++i)
        for (const Field& f : Fields())
            if (f.nCode == m_codes[i]) {
                CString text;
                GetDlgItemText(static_cast<int>(f.nEdit), text);
                value += (i ? "@" : "") + text;
            }
    CString key;
    key.Format("AGS%d", n);
    WriteReportIniString(statement, key, value);
}

void CInterfaceSetDlg::OnNextGroup()
{
    // Saved under the old number before it changes. In group 1 of 3 this writes AGS1, then loads
    // AGS2; the button stays enabled until group 3 is shown.
    SaveGroup(m_nLastSel, m_nGroup);
    if (m_nGroup < m_nGroupCount)
        ++m_nGroup;
    LoadGroup(m_nGroup);
    GetDlgItem(1020)->EnableWindow(m_nGroup != m_nGroupCount);
    GetDlgItem(1019)->EnableWindow(TRUE);
    UpdateGroupControls();
}

void CInterfaceSetDlg::OnPrevGroup()
{
    // As in OnNextGroup, the save comes before the number changes, so that the texts go to the key
    // they were loaded from.
    SaveGroup(m_nLastSel, m_nGroup);
    if (m_nGroup > 1)
        --m_nGroup;
    LoadGroup(m_nGroup);
    GetDlgItem(1020)->EnableWindow(TRUE);
    GetDlgItem(1019)->EnableWindow(m_nGroup != 1);
    UpdateGroupControls();
}

// The save folder from the folder browser, starting at the one set (or at
// the root's 审计报表, made when missing); a cancelled browser leaves the
// path empty, as the settings then ask for one.
void CInterfaceSetDlg::OnBrowse()
{
    UpdateData(TRUE);
    if (m_strSavePath.IsEmpty()) {
        m_strSavePath = mx::JoinPath(CReportApp::RootFolder().GetString(), "审计报表");
        EnsureFolder(m_strSavePath + "\\");
    }
    CFolderDialog browser("请选择保存路径：", m_strSavePath, this);
    m_strSavePath = browser.DoModal() == IDOK ? browser.GetFolderPath() : CString();
    UpdateData(FALSE);
}

void CInterfaceSetDlg::OnOK()
{
    UpdateData(TRUE);
    if (m_strSavePath.IsEmpty()) {
        AfxMessageBox("路径不能为空！", MB_OK | MB_ICONINFORMATION);
        return;
    }
    // Groups left by the two group buttons were stored on leaving, so what remains is the path and
    // the group on show.
    WriteReportIniString("MxUfo", "DIPath", m_strSavePath);
    SaveGroup(m_nLastSel, m_nGroup);
    EndDialog(IDOK);
}

void ReportInterfaceSettings()
{
    CInterfaceSetDlg dlg;
    dlg.DoModal();
}

// ---- interface save, output, templates ----

CString ReportInterfaceName(CReportView& v, CString* pFolder)
{
    const CString root = ReportIniString("MxUfo", "DIPath", "");
    // The folder ends in a backslash, so the file name can follow it directly.
    const CString folder = root + (ReportIniInt("Company", "Trade", 0) != 0 ? "\\企业\\" : "\\事业\\");
    if (pFolder)
        *pFolder = folder;
    CString a1 = v.Book().TextRC(1, 1);
    a1.Remove(' ');
    CString name;
    // The date is padded to eight digits, so year 2024, month 3 and day 5 end the name in
    // "_20240305.vts". A missing date entry counts as 0.
    name.Format("%s%s_%04d%02d%02d.vts", folder.GetString(), a1.GetString(), ReportIniInt("Date", "Year", 0),
                ReportIniInt("Date", "Month", 0), ReportIniInt("Date", "Day", 0));
    return name;
}

void ReportInterfaceSave(CReportView& v)
{
    if (ReportIniString("MxUfo", "DIPath", "").IsEmpty()) {
        AfxMessageBox("接口报表的保存路径为空，请先设置后再保存！", MB_OK | MB_ICONINFORMATION);
        return;
    }
    CString folder;
    // This call fills folder as well, so it must come before EnsureFolder. The folder then exists
    // when the file dialog opens on the proposed path.
    const CString proposed = ReportInterfaceName(v, &folder);
    EnsureFolder(folder);
    CFileDialog dlg(FALSE, "*.vts", proposed, OFN_HIDEREADONLY | OFN_OVERWRITEPROMPT,
                    "翎澈报表(*.vts)|*.vts|All Files (*.*)|*.*||", &v);
    if (dlg.DoModal() != IDOK)
        return;
    CString error;
    if (!v.WriteShownCopy(dlg.GetPathName(), 12, FALSE, &error))
        ShowWriteFailure(dlg.GetPathName(), error);
}

void ReportOutput(CReportView& v)
{
    // In the order of the filters below: workbook, text, web page. A new filter needs its type at
    // the same place here.
    static const short kTypes[] = {11, 6, 10};
    CFileDialog dlg(FALSE, nullptr, nullptr, OFN_OVERWRITEPROMPT,
                    "Excel 工作簿 (*.xlsx)|*.xlsx|文本文件 (*.txt)|*.txt|Web 页 (*.htm;*.html)|*.htm; *.html||", &v);
    if (dlg.DoModal() != IDOK)
        return;
    // The filter index counts from 1, hence the -1 at the lookup; the clamp keeps an index of 0 or
    // above 3 from reading outside kTypes.
    const DWORD filter = std::clamp<DWORD>(dlg.m_ofn.nFilterIndex, 1, 3);
    CString error;
    if (!v.WriteShownCopy(dlg.GetPathName(), kTypes[filter - 1], TRUE, &error))
        ShowWriteFailure(dlg.GetPathName(), error);
}

void ReportSaveAsTemplate(CReportView& v)
{
    // Templates are kept where the template dialog finds them.
    const CString folder = CTemplateDlg::TempletFolder();
    CFileDialog dlg(FALSE, "*.vts", nullptr, OFN_HIDEREADONLY | OFN_OVERWRITEPROMPT,
                    "翎澈报表(*.vts)|*.vts|All Files (*.*)|*.*||", &v);
    // The dialog structure holds just the pointer, so folder must live until DoModal returns.
    dlg.m_ofn.lpstrInitialDir = folder.GetString();
    if (dlg.DoModal() != IDOK)
        return;
    // The same steps as a save in the format state: add-in, update, then write.
    v.EnableDesignAddIn();
    v.Book().Call(kSheetDispUpdate);
    CString error;
    if (!v.Book().Write(dlg.GetPathName(), 12, &error))
        ShowWriteFailure(dlg.GetPathName(), error);
}

BOOL ReportTestAutorun(const char* pszSpec)
{
    const CString spec(pszSpec);
    // The text before the bar is the report to open, the rest the file to write: "a.vts|b.xlsx"
    // has its bar at 5, so Left(5) is "a.vts" and Mid(6) is "b.xlsx". Without a bar nothing is
    // opened.
    const int bar = spec.Find('|');
    CWinApp* app = AfxGetApp();
    if (bar < 0 || !app)
        return FALSE;
    CDocument* doc = app->OpenDocumentFile(spec.Left(bar));
    auto* rdoc = dynamic_cast<CReportDoc*>(doc);
    CReportView* view = rdoc ? rdoc->GetReportView() : nullptr;
    if (!view)
        return FALSE;
    // Switched before the copy is written, so that the output is taken from the data state.
    view->OnDataState();
    CString error;
    const BOOL ok = view->WriteShownCopy(spec.Mid(bar + 1), 11, FALSE, &error);
    // Clears the modified mark whether or not the write worked, so that closing the report does
    // not stop at a question about saving.
    rdoc->SetModifiedFlag(FALSE);
    return ok;
}

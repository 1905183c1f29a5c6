// The exchange gain and loss definition and the account choice (see
// DefineExchgSheet.h).
#include "DefineExchgSheet.h"

#include <cstdlib>
#include <vector>

#include "GetData.h"
#include "MqCwDB.h"
#include "MxLibrary.h"
#include "MxMessageBox.h"
#include "MxbaseGlobals.h"
#include "MxOnce.h"
#include "ObjectReferenceDlg.h"
#include "SheetControl.h"
#include "TermDealSheet.h"
#include "TermDealWindows.h"
#include "TermDealQuery.h"
#include "TransferStore.h"
#include "UiResource.h"

using namespace mx::termdeal;

namespace {


bool Rows(const CString& sql, CQueryRows& out) { return QueryRows(sql, out); }

bool Flag(const CString& v) { return FlagCell(v); }

// The accounts a typed text names: by name, code, help code or foreign name.
CString MatchCondition(const CString& text)
{
    // The text is quoted before it goes into the SQL, and the tests are for equality, so part of a
    // name fits nothing. CheckAndMark and the choice dialog share this condition, which keeps the
    // accounts offered for choice the same as those checked. It is a bare OR chain: a caller that
    // adds an AND term must put brackets round it, since AND binds tighter.
    const CString q = CMqCwDB::SQLQuote(text);
    return "sCodeName = " + q + " OR sCode = " + q + " OR sHelp = " + q + " OR sCodeFgn = " + q;
}

void Inform(const char* text) { AfxMessageBox(text, MB_OK | MB_ICONINFORMATION); }

// Runs from the constructors of the choice dialog and of both pages, so the templates exist before
// a window is made from them. The guard at the top makes later calls return early.
void RegisterTemplates()
{
    if (!mx::FirstCall([] {}))
        return;
    using S = CTSubjectSelectDlg;
    DLGTEMPLATEDATA s;
    s.nID = S::IDD;
    s.dwStyle |= DS_CENTER;
    s.cx = 300;
    s.cy = 170;
    s.lpszCaption = "选择科目";
    s.items = {DlgLText("科目名称", IDC_STATIC, 8, 10, 40, 10), DlgEditText(S::IDC_TEXT, 50, 8, 120, 12, ES_READONLY),
               DlgGroupBox("", S::IDC_HOLDER, 4, 24, 292, 120),
               DlgControl("", S::IDC_SHEET, SHEET_CLSID_TABLE, WS_TABSTOP | WS_VISIBLE, 7, 32, 286, 108),
               DlgDefPushButton("确定", IDOK, 186, 150, 50, 14), DlgPushButton("取消", IDCANCEL, 242, 150, 50, 14)};
    mx::ui::AddDialogTemplate(MX_THIS_MODULE(), s);

    using P1 = CTDefineExchgPage1;
    DLGTEMPLATEDATA p1;
    p1.nID = P1::IDD;
    p1.dwStyle = WS_CHILD | WS_CAPTION | DS_SETFONT;
    p1.cx = 280;
    p1.cy = 150;
    p1.lpszCaption = "汇兑损益结转设置";
    p1.items = {DlgLText("请输入汇兑损益入帐科目:", IDC_STATIC, 20, 16, 200, 10),
                DlgEditText(P1::IDC_ACCOUNT, 20, 32, 200, 12), DlgPushButton("VIEW", P1::IDC_PICK, 224, 32, 30, 12),
                DlgLText("    汇兑损益入帐科目是计算出的汇兑损益的\n\n登记科目,定义完成后,在下一步选择需要进行\n\n"
                         "汇兑损益的科目",
                         IDC_STATIC, 20, 60, 240, 70)};
    mx::ui::AddDialogTemplate(MX_THIS_MODULE(), p1);

    using P2 = CTDefineExchgPage2;
    DLGTEMPLATEDATA p2;
    p2.nID = P2::IDD;
    p2.dwStyle = WS_CHILD | WS_CAPTION | DS_SETFONT;
    p2.cx = 280;
    p2.cy = 150;
    p2.lpszCaption = "汇兑损益结转设置";
    p2.items = {DlgLText("请选择计算汇兑损益科目:", IDC_STATIC, 8, 6, 200, 10),
                DlgGroupBox("", P2::IDC_HOLDER, 4, 18, 272, 128),
                DlgControl("", P2::IDC_SHEET, SHEET_CLSID_TABLE, WS_TABSTOP | WS_VISIBLE, 7, 26, 266, 116)};
    mx::ui::AddDialogTemplate(MX_THIS_MODULE(), p2);
}

}  // namespace

// ---- the account choice ------------------------------------------------------------


BEGIN_EVENTSINK_MAP(CTSubjectSelectDlg, CMxMiddleDialog)
ON_EVENT(CTSubjectSelectDlg, CTSubjectSelectDlg::IDC_SHEET, kSheetEvDblClick, OnDblClickSheet, VTS_I4 VTS_I4)
END_EVENTSINK_MAP()

CTSubjectSelectDlg::CTSubjectSelectDlg(CWnd* pParent) : CMxMiddleDialog(IDD, pParent) { RegisterTemplates(); }

void CTSubjectSelectDlg::DoDataExchange(CDataExchange* pDX)
{
    CMxMiddleDialog::DoDataExchange(pDX);
    DDX_Control(pDX, IDC_SHEET, m_sheet);
    DDX_Text(pDX, IDC_TEXT, m_strText);
}

// The base call comes first because its data exchange attaches m_sheet and shows m_strText. When
// the year or the read fails, m_nRows stays 0 and OnOK then leaves m_strCode as it was.
BOOL CTSubjectSelectDlg::OnInitDialog()
{
    CMxMiddleDialog::OnInitDialog();
    LayoutSheet(m_sheet, this, IDC_HOLDER, {25, 25, 15}, {"一级科目名称", "上级科目名称", "科目编码"});
    std::vector<std::vector<CString>> rows;
    if (!SelectYear() || !Rows("SELECT sCode, sCodeName, byGrade FROM Code WHERE " + MatchCondition(m_strText) +
                                   " ORDER BY sCode",
                               rows))
        return TRUE;
    // The code scheme: one digit per level, each level's code length.
    const _zAccountMInfo* set = CGetData::m_pzAccountMInfo;
    const CString scheme = set ? CString(set->sGrade) : CString();
    // Adds up the code lengths of the first levels. With the scheme "422", prefix(1) is 4 and
    // prefix(2) is 6, so the grade 3 account 10020103 shows the name of 1002 in column 1 and that
    // of 100201 in column 2.
    const auto prefix = [&](int levels) {
        int n = 0;
        for (int i = 0; i < levels && i < scheme.GetLength(); ++i)
            n += scheme[i] - '0';
        return n;
    };
    // A failed read and a code without an account both give an empty name, so the cell stays blank
    // and the row can still be chosen.
    const auto name = [](const CString& code) {
        std::vector<std::vector<CString>> r;
        return Rows("SELECT sCodeName FROM Code WHERE sCode = " + CMqCwDB::SQLQuote(code), r) && !r.empty()
                   ? r[0][0]
                   : CString();
    };
    m_nRows = static_cast<int>(rows.size());
    // The sheet keeps one row even without accounts. m_nRows holds the true count, and the
    // handlers test against it so that this blank row is not taken for an account.
    m_sheet.SetMaxRow(m_nRows > 0 ? m_nRows : 1);
    for (int i = 0; i < m_nRows; ++i) {
        const CString& code = rows[i][0];
        const int grade = std::atoi(rows[i][2]);
        const LONG r = i + 1;
        if (grade <= 1) {
            m_sheet.SetTextRC(r, 1, rows[i][1]);
        } else if (!set) {
            Inform("数据库数据有误");
        } else {
            m_sheet.SetTextRC(r, 1, name(code.Left(prefix(1))));
            m_sheet.SetTextRC(r, 2, name(code.Left(prefix(grade - 1))));
        }
        // Column 3 is what OnOK and the double click read back, so it is filled for a top account
        // and without a code scheme too.
        m_sheet.SetTextRC(r, 3, code);
    }
    m_sheet.SetActiveCell(1, 1);
    return TRUE;
}

// With no account row active the dialog still ends with IDOK and m_strCode unchanged. The caller
// looks the code up among its own rows, so an empty one ends in its refusal.
void CTSubjectSelectDlg::OnOK()
{
    const LONG r = m_sheet.GetRow();
    if (r >= 1 && r <= m_nRows)
        m_strCode = m_sheet.GetTextRC(r, 3);
    EndDialog(IDOK);
}

void CTSubjectSelectDlg::OnDblClickSheet(LONG nRow, LONG)
{
    if (nRow < 1 || nRow > m_nRows)
        return;
    m_strCode = m_sheet.GetTextRC(nRow, 3);
    EndDialog(IDOK);
}

// ---- page 1: the posting account ---------------------------------------------------

BEGIN_MESSAGE_MAP(CTDefineExchgPage1, CMxPropertyPage)
ON_EN_CHANGE(CTDefineExchgPage1::IDC_ACCOUNT, OnChangeAccount)
ON_BN_CLICKED(CTDefineExchgPage1::IDC_PICK, OnPick)
END_MESSAGE_MAP()

CTDefineExchgPage1::CTDefineExchgPage1(CTDefineExchgSheet* pSheet) : CMxPropertyPage(IDD), m_pSheet(pSheet)
{
    RegisterTemplates();
}

void CTDefineExchgPage1::DoDataExchange(CDataExchange* pDX)
{
    CMxPropertyPage::DoDataExchange(pDX);
    DDX_Text(pDX, IDC_ACCOUNT, m_strExchgCode);
}

// The account marked 5 is read before the base call, because that call's data exchange copies
// m_strExchgCode into the edit. If several carry the mark, the lowest code is shown.
BOOL CTDefineExchgPage1::OnInitDialog()
{
    std::vector<std::vector<CString>> rows;
    if (SelectYear() && Rows("SELECT sCode FROM Code WHERE byTrans = 5 ORDER BY sCode", rows) && !rows.empty())
        m_strExchgCode = rows[0][0];
    // Filling the edit raises the same change notice as typing does. The flag keeps
    // OnChangeAccount from taking the loaded code for an edit, which would make CheckAndMark check
    // and write an account nobody touched.
    m_bFilling = true;
    CMxPropertyPage::OnInitDialog();
    m_bFilling = false;
    m_bChanged = false;
    return TRUE;
}

BOOL CTDefineExchgPage1::OnSetActive()
{
    m_pSheet->SetWizardButtons(PSWIZB_NEXT);
    return CMxPropertyPage::OnSetActive();
}

void CTDefineExchgPage1::OnChangeAccount()
{
    if (!m_bFilling)
        m_bChanged = true;
}

void CTDefineExchgPage1::OnPick()
{
    CObjectReferenceDlg dlg(this);
    if (dlg.DoModal() == IDOK) {
        SetDlgItemText(IDC_ACCOUNT, dlg.m_strCode);
        m_bChanged = true;
    }
}

// Takes the text through the checks from cheap to costly and writes the mark last, so a refused
// account leaves the ledger as it was. A refusal tells its reason, puts the focus back on the edit
// and returns false, which keeps the wizard on this page.
bool CTDefineExchgPage1::CheckAndMark()
{
    UpdateData(TRUE);
    m_strExchgCode.Trim();
    const auto refuse = [this](const char* text) {
        Inform(text);
        GetDlgItem(IDC_ACCOUNT)->SetFocus();
        return false;
    };
    if (m_strExchgCode.IsEmpty())
        return refuse("科目不能为空!");
    // The text is still the one OnInitDialog loaded, so there is nothing to look up or to write.
    if (!m_bChanged)
        return true;
    std::vector<std::vector<CString>> rows;
    // The checks below use the columns by position: 0 id, 1 code, 2 sAssBook, 3 sMeasure, 4
    // byExchId, 5 byTrans, 6 bEnd. A change in the SELECT list must be carried through to them.
    if (!SelectYear() || !Rows("SELECT lId, sCode, sAssBook, sMeasure, byExchId, byTrans, bEnd FROM Code WHERE " + MatchCondition(m_strExchgCode) + " ORDER BY sCode", rows) ||
        rows.empty())
        return refuse("非法的科目");
    const std::vector<CString>* account = &rows[0];
    if (rows.size() > 1) {
        CTSubjectSelectDlg choose(this);
        choose.m_strText = m_strExchgCode;
        if (choose.DoModal() != IDOK)
            return true;
        // The choice dialog ran its own query, so its code is looked up in the rows read here. The
        // pointer is cleared first so that a code not among them is refused instead of falling
        // back on the first row.
        account = nullptr;
        for (const auto& r : rows)
            if (r[1] == choose.m_strCode)
                account = &r;
        if (!account)
            return refuse("非法的科目");
        m_strExchgCode = choose.m_strCode;
        SetDlgItemText(IDC_ACCOUNT, m_strExchgCode);
    }
    const std::vector<CString>& a = *account;
    // One of the letters A to D in sAssBook, a measure, or a currency id other than 0 is enough to
    // refuse the account.
    if (a[2].FindOneOf("ABCD") >= 0 || !a[3].IsEmpty() || std::atoi(a[4]) != 0)
        return refuse("汇兑损益入帐科目不能包含辅助帐类和数量外币帐类!");
    const int mark = std::atoi(a[5]);
    // A detail account is judged by its own mark: 0 (none) and 5 (this transfer) pass, while 1,
    // for example, is refused.
    if (Flag(a[6])) {
        if (mark != 0 && mark != 5)
            return refuse("本科目已设置成其它转帐类科目,\n不能再设置该科目");
    } else {
        std::vector<std::vector<CString>> below;
        // For an account with others below it, the marks of those are searched by code prefix,
        // leaving out the account itself. One mark other than 0 and 5 refuses it, and so does a
        // failed read, so nothing is written over marks that could not be checked.
        if (!Rows("SELECT byTrans FROM Code WHERE sCode LIKE " + CMqCwDB::SQLLikePrefix(a[1]) +
                      " AND sCode <> " + CMqCwDB::SQLQuote(a[1]) + " AND byTrans <> 0 AND byTrans <> 5",
                  below) ||
            !below.empty())
            return refuse("本科目的下级科目已设置成其它转帐类科目,\n不能再设置该科目");
    }
    CTransferStore store(g_pDB);
    if (!store.SetMark(ETransMark::ExchangeAccount, std::atol(a[0])))
        return refuse(store.Error());
    m_bChanged = true;
    return true;
}

// A result of 0 moves the wizard to the next page, -1 keeps it on this one.
LRESULT CTDefineExchgPage1::OnWizardNext() { return CheckAndMark() ? 0 : -1; }

// ---- page 2: the accounts revalued -------------------------------------------------

BEGIN_EVENTSINK_MAP(CTDefineExchgPage2, CMxPropertyPage)
ON_EVENT(CTDefineExchgPage2, CTDefineExchgPage2::IDC_SHEET, kSheetEvDblClick, OnDblClickSheet, VTS_I4 VTS_I4)
END_EVENTSINK_MAP()

CTDefineExchgPage2::CTDefineExchgPage2(CTDefineExchgSheet* pSheet) : CMxPropertyPage(IDD), m_pSheet(pSheet)
{
    RegisterTemplates();
}

void CTDefineExchgPage2::DoDataExchange(CDataExchange* pDX)
{
    CMxPropertyPage::DoDataExchange(pDX);
    DDX_Control(pDX, IDC_SHEET, m_sheet);
}

BOOL CTDefineExchgPage2::OnInitDialog()
{
    CMxPropertyPage::OnInitDialog();
    LayoutSheet(m_sheet, this, IDC_HOLDER, {20, 10, 15}, {"科目", "币种", "是否计算\n汇兑损益"});
    // LayoutSheet was given three columns. The hidden fourth holds the flag as loaded, 1 or 0, for
    // OnWizardFinish to compare with the shown mark.
    m_sheet.SetMaxCol(4);
    m_sheet.SetColsHidden(4, 4, TRUE);
    std::vector<std::vector<CString>> rows;
    // The join drops an account whose currency has no row in Cyrency.
    if (!SelectYear()) {
        ::MessageBox(m_hWnd, "Cann't select g_lpszMqZwDBName", nullptr, MB_OK);
    } else if (Rows("SELECT sCode, sExchName, bExchange FROM Code, Cyrency WHERE Code.byExchId <> 0 AND "
                    "Code.byExchId = Cyrency.byExchId ORDER BY sCode",
                    rows)) {
        m_nRows = static_cast<int>(rows.size());
    }
    m_sheet.SetMaxRow(m_nRows > 0 ? m_nRows : 1);
    for (int i = 0; i < m_nRows; ++i) {
        const bool on = Flag(rows[i][2]);
        m_sheet.SetTextRC(i + 1, 1, rows[i][0]);
        m_sheet.SetTextRC(i + 1, 2, rows[i][1]);
        m_sheet.SetTextRC(i + 1, 3, on ? "√" : "");
        m_sheet.SetNumberRC(i + 1, 4, on ? 1 : 0);
    }
    if (m_nRows == 0)
        m_sheet.SetRowHidden(1, TRUE);
    const LONG last = m_nRows > 0 ? m_nRows : 1;
    // Alignment and font act on the current selection, so each block is selected before it is
    // formatted. The last selection puts the cursor back on the first cell.
    m_sheet.SetSelection(1, 1, last, 1);
    m_sheet.SetAlignment(2, FALSE, 2, 0);
    m_sheet.SetSelection(1, 2, last, 3);
    m_sheet.SetAlignment(3, TRUE, 2, 0);
    m_sheet.SetSelection(1, 3, last, 3);
    // The colour 255 equals RGB(255, 0, 0), so the marks of column 3 stand in red.
    m_sheet.SetFont("宋体", 9, FALSE, FALSE, FALSE, FALSE, 255, FALSE, FALSE);
    m_sheet.SetSelection(1, 1, 1, 1);
    return TRUE;
}

BOOL CTDefineExchgPage2::OnSetActive()
{
    m_pSheet->SetWizardButtons(PSWIZB_BACK | PSWIZB_FINISH);
    return CMxPropertyPage::OnSetActive();
}

// A double click in whichever column of the row turns the mark over. Nothing is written until the
// wizard finishes. m_bModified stays true even if a second double click restores the mark.
void CTDefineExchgPage2::OnDblClickSheet(LONG nRow, LONG)
{
    if (nRow < 1 || nRow > m_nRows)
        return;
    m_sheet.SetTextRC(nRow, 3, m_sheet.GetTextRC(nRow, 3).IsEmpty() ? "√" : "");
    m_bModified = true;
}

// Only the flags whose choice changed are written, in one transaction.
BOOL CTDefineExchgPage2::OnWizardFinish()
{
    if (!m_bModified || m_nRows == 0)
        return TRUE;
    std::vector<std::pair<LONG, bool>> flags;
    for (LONG r = 1; r <= m_nRows; ++r) {
        const bool on = !m_sheet.GetTextRC(r, 3).IsEmpty();
        // Column 3 is the choice now, column 4 the stored flag. A row loaded with 1 whose mark was
        // cleared goes on as (id, false); one turned over twice is equal again and is passed by.
        if (on == (m_sheet.GetNumberRC(r, 4) != 0))
            continue;
        std::vector<std::vector<CString>> id;
        if (Rows("SELECT lId FROM Code WHERE sCode = " + CMqCwDB::SQLQuote(m_sheet.GetTextRC(r, 1)), id) && !id.empty())
            flags.emplace_back(std::atol(id[0][0]), on);
    }
    CTransferStore store(g_pDB);
    if (!flags.empty() && (!SelectYear() || !store.SetExchangeFlags(flags))) {
        Inform(store.Error());
        // FALSE keeps the wizard open with the marks as chosen, so finishing can be tried again.
        return FALSE;
    }
    return TRUE;
}

// ---- the sheet ---------------------------------------------------------------------

IMPLEMENT_DYNAMIC(CTDefineExchgSheet, CMxPropertySheet)

CTDefineExchgSheet::CTDefineExchgSheet(const char* lpszCaption, CWnd* pParent, UINT iSelectPage)
    : CMxPropertySheet(lpszCaption, pParent, iSelectPage), m_page1(this), m_page2(this)
{
    // The order of the calls is the order of the pages. The sheet owns both as members, so they
    // last as long as DoModal runs, and wizard mode has to be set before it starts.
    AddPage(&m_page1);
    AddPage(&m_page2);
    SetWizardMode();
}

namespace {

int RunDefineExchange()
{
    CTDefineExchgSheet sheet("Wizard", nullptr, 0);
    return static_cast<int>(sheet.DoModal());
}

// A static object: its constructor runs when the module is loaded and takes the window's id with
// the function that runs it, so no other code here calls RunDefineExchange.
const CTermDealWindowRegistrar s_exchange(TermDealWindow::DefineExchange, &RunDefineExchange);

}  // namespace

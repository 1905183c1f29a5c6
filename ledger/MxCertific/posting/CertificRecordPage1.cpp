// Page 1 of the posting wizard: per period and category the unposted, voided
// and audited vouchers as runs of numbers, the range typed per row of the
// first open period, and Next, which turns the ranges into the vouchers the
// run takes. Page 1 holds a shared lock on the unposted tables while the
// wizard is open, so that no one changes the vouchers it shows.
#include <algorithm>
#include <cstdlib>
#include <cstring>
#include <string>

#include "CertificRecordInt.h"
#include "CertificRecordSheet.h"
#include "ControlHost.h"
#include "MqCwDB.h"
#include "MqCwQuery.h"
#include "MxCodePage.h"
#include "MxLibrary.h"
#include "MxMessageBox.h"
#include "MxbaseGlobals.h"
#include "MxGridControl.h"
#include "MxOnce.h"
#include "SheetControl.h"
#include "SheetConventions.h"
#include "UiResource.h"

namespace {

using D = CCertificRecordPage1;
// The shared step items use 1900 to 1903 and 1911 to 1913, so this page's own ids start above
// them.
constexpr UINT kLegendPic = 1920, kLegendText = 1921;
constexpr LONG kLaterPeriod = 0xFFFF00;  // cyan: a later period, shown only
// Limit on the whole run, not on one row: 300 vouchers from one category and 201 from another make
// 501 and are refused, while exactly 500 pass.
constexpr size_t kMaxRun = 500;
constexpr size_t kMaxEdit = 99;

// Every page constructor calls this, and the guard keeps the template from being added again for a
// second wizard.
void RegisterTemplate()
{
    if (!mx::FirstCall([] {}))
        return;
    DLGTEMPLATEDATA d;
    d.nID = D::IDD;
    d.dwStyle = WS_CHILD | WS_CAPTION | DS_SETFONT;
    d.cx = 400;
    d.cy = 204;
    d.lpszCaption = "记帐";
    d.items = mx::record::StepItems();
    d.items.push_back(DlgControl("", kLegendPic, "STATIC", SS_BITMAP | WS_VISIBLE, 92, 6, 10, 8));
    d.items.push_back(DlgLText("表示上个月未结帐", kLegendText, 106, 6, 120, 9));
    d.items.push_back(DlgGroupBox("", D::IDC_HOLDER, 90, 16, 306, 184));
    d.items.push_back(DlgControl("", D::IDC_SHEET, SHEET_CLSID_TABLE, WS_TABSTOP | WS_VISIBLE, 92, 22, 302, 176));
    mx::ui::AddDialogTemplate(MX_THIS_MODULE(), d);
}

// The list of a column (3 all, 4 voided, 5 audited), or null.
const std::vector<DWORD>* ColumnList(const D::RowLists& r, LONG col)
{
    // The pointer leads into the row itself and is good only until Load refills m_rows. Load
    // passes columns 3 to 5 and dereferences at once; OnClickSheet passes whatever column was
    // clicked and must test for null.
    switch (col) {
    case 3: return &r.all;
    case 4: return &r.voided;
    case 5: return &r.audited;
    default: return nullptr;
    }
}

// The binary search needs ascending numbers, which the lists have because Load reads them ORDER BY
// lRegId. Anything that fills a list differently must sort it first.
bool Holds(const std::vector<DWORD>& sorted, DWORD n) { return std::binary_search(sorted.begin(), sorted.end(), n); }

// The vouchers a range names that are neither audited nor voided, as the
// runs of their numbers ("5, 8-9"); empty when there are none.
CString UnauditedRuns(const CCertificRecordPage1::RowLists& row, const std::vector<DWORD>& numbers)
{
    // Numbers that no unposted voucher carries are passed over. With vouchers 5, 6, 8 and 9 of
    // which 6 is audited, the range 5-9 leaves 5, 8 and 9 waiting, and the text is "5, 8-9".
    std::vector<DWORD> waiting;
    for (DWORD n : numbers)
        if (Holds(row.all, n) && !Holds(row.audited, n) && !Holds(row.voided, n))
            waiting.push_back(n);
    // A typed range may name numbers out of order or twice, so they are sorted and made unique
    // before they are grouped into runs.
    std::sort(waiting.begin(), waiting.end());
    waiting.erase(std::unique(waiting.begin(), waiting.end()), waiting.end());
    CString text;
    for (const CString& run : RecordRuns(waiting))
        text += (text.IsEmpty() ? "" : ", ") + run;
    return text;
}

// ---- the key filter of the range editor ----
WNDPROC g_prevEditProc = nullptr;

// Swallows typed characters other than digits, comma, hyphen and backspace by returning 0. Only
// WM_CHAR is filtered; the editor's other messages pass through, so OnWizardNext still has to
// judge the finished text.
LRESULT RangeEditProc(HWND hWnd, UINT msg, WPARAM wParam, LPARAM lParam)
{
    if (msg == WM_CHAR) {
        const WPARAM ch = wParam;
        if (!((ch >= '0' && ch <= '9') || ch == VK_BACK || ch == ',' || ch == '-'))
            return 0;
    }
    // The saved procedure may be a handle rather than a plain address, so it has to be called
    // through CallWindowProc.
    return ::CallWindowProc(g_prevEditProc, hWnd, msg, wParam, lParam);
}

}  // namespace

BEGIN_MESSAGE_MAP(CCertificRecordPage1, CMxPropertyPage)
ON_MESSAGE(CCertificRecordPage1::kMsgFilterEditor, OnFilterEditor)
END_MESSAGE_MAP()

BEGIN_EVENTSINK_MAP(CCertificRecordPage1, CMxPropertyPage)
ON_EVENT(CCertificRecordPage1, CCertificRecordPage1::IDC_SHEET, kSheetEvClick, OnClickSheet, VTS_I4 VTS_I4)
ON_EVENT(CCertificRecordPage1, CCertificRecordPage1::IDC_SHEET, kSheetEvEndEdit, OnEndEditSheet, VTS_PBSTR VTS_PI2)
ON_EVENT(CCertificRecordPage1, CCertificRecordPage1::IDC_SHEET, kSheetEvCancelEdit, OnCancelEditSheet, VTS_NONE)
ON_EVENT(CCertificRecordPage1, CCertificRecordPage1::IDC_SHEET, kSheetEvSelChange, OnSelChangeSheet, VTS_NONE)
ON_EVENT(CCertificRecordPage1, CCertificRecordPage1::IDC_SHEET, kSheetEvMouseMove, OnMouseMoveSheet,
         VTS_I2 VTS_I2 VTS_I4 VTS_I4)
END_EVENTSINK_MAP()

CCertificRecordPage1::CCertificRecordPage1(CCertificRecordSheet* pSheet) : CMxPropertyPage(IDD), m_pSheet(pSheet)
{
    RegisterTemplate();
}

void CCertificRecordPage1::DoDataExchange(CDataExchange* pDX)
{
    CMxPropertyPage::DoDataExchange(pDX);
    DDX_Control(pDX, IDC_SHEET, m_vcf);
}

BOOL CCertificRecordPage1::OnInitDialog()
{
    // The base call comes first because its data exchange attaches m_vcf, which Load uses
    // throughout.
    CMxPropertyPage::OnInitDialog();
    mx::record::ShowStepPictures(m_pSheet, this, 201, 212, 213);
    if (CWnd* w = GetDlgItem(kLegendPic); w && m_pSheet)
        w->SendMessage(STM_SETIMAGE, IMAGE_BITMAP, reinterpret_cast<LPARAM>(m_pSheet->Picture(mx::record::kLegendPicture)));
    // Loaded here and not in OnSetActive, so the ranges already typed are still there when the
    // operator comes back from page 2.
    Load();
    return TRUE;
}

BOOL CCertificRecordPage1::OnSetActive()
{
    if (m_pSheet)
        m_pSheet->SetWizardButtons(PSWIZB_NEXT);
    return CMxPropertyPage::OnSetActive();
}

// Reads the categories, the last closed period and, per later period and
// category, the unposted vouchers into the sheet's rows.
void CCertificRecordPage1::Load()
{
    m_vcf.SetRepaint(FALSE);
    int widths[6] = {10, 6, 12, 12, 12, 12};
    char titles[6][16] = {"期间", "类别", "未记帐凭证", "作废凭证", "已审核凭证", "记帐范围"};
    char* pTitles[6];
    for (int i = 0; i < 6; ++i)
        pTitles[i] = titles[i];
    _HeadInfo head{};
    head.byRowHeight = 12;
    std::strcpy(head.szFontName, "宋体");
    head.byFontSize = 9;
    head.nColCount = 6;
    head.pnColWidth = widths;
    head.ppszColTitle = pTitles;
    head.nHolderId = IDC_HOLDER;
    head.pHolderDlg = this;
    SetVCF1Hdr(&m_vcf, &head);
    // Columns 7 and 8 keep copies of columns 4 and 5, out of sight.
    m_vcf.SetMaxCol(8);
    m_vcf.SetColHidden(7, TRUE);
    m_vcf.SetColHidden(8, TRUE);

    // The state is reset before anything can fail, so a load that stops early leaves no rows and
    // m_bFound FALSE, and Next refuses.
    m_rows.clear();
    m_bFound = FALSE;
    m_nPostable = 0;
    m_byLastClosed = 0;
    BeginWaitCursor();
    // Stays empty when the database or the categories are missing. The steps below are then
    // skipped and the load ends in the branch for no rows.
    std::vector<CString> signs;
    if (!mx::record::SelectYear()) {
        MessageBeep(MB_ICONQUESTION);
        AfxMessageBox("The Database wasn't Opened!", MB_OK | MB_ICONQUESTION);
    } else {
        // Taken before the first read of UnregMain, so that the lists are built from vouchers
        // already under the lock.
        if (m_pSheet)
            m_pSheet->m_sharedLock.Take(g_pDB, {{mx::record::kSharedTables, CMqCwLocks::kShared}});
        _SignInfo** sign = nullptr;
        LONG nSigns = 0;
        if (g_pDB->Sign_GetInfo(sign, nSigns, "lId > 0 ORDER BY lId") == 0)
            for (LONG i = 0; i < nSigns; ++i)
                signs.emplace_back(sign[i]->sSign);
        // The signs were copied into CStrings above, so the layer's buffers can go before the
        // queries start.
        if (nSigns > 0)
            g_pDB->Sign_ReleaseAllBuffer();
        if (signs.empty())
            AfxMessageBox("未定义凭证类别", MB_OK | MB_ICONINFORMATION);
    }
    if (!signs.empty()) {
        _zPeroidInfo** per = nullptr;
        LONG nPer = 0;
        // Ascending order makes the last record the highest closed period; it is read before the
        // buffers are released.
        if (g_pDB->zPeroid_GetInfo(per, nPer, "bConclude <> 0 ORDER BY byPeroid") == 0 && nPer > 0)
            m_byLastClosed = per[nPer - 1]->byPeroid;
        if (nPer > 0)
            g_pDB->zPeroid_ReleaseAllBuffer();
    }
    // With periods 1 to 3 closed, first is 4 and the rows cover 4 to 12. With none closed it is 1;
    // with 12 closed it is 13, the loop does not run and no rows appear.
    const int first = m_byLastClosed + 1;
    for (int p = first; !signs.empty() && p <= 12; ++p)
        for (const CString& s : signs) {
            // The four columns the lists take, not the whole header: a month
            // entered in full is tens of thousands of vouchers.
            CString sql;
            // COALESCE turns a NULL flag or auditor into 0, so such a voucher counts as neither
            // voided nor audited.
            sql.Format("SELECT lRegId, lTieId, COALESCE(byFlag, 0), COALESCE(lUCheck, 0) FROM UnregMain WHERE byPeroid = "
                       "%d AND sSign = %s ORDER BY lRegId",
                       p, CMqCwDB::SQLQuote(s).GetString());
            CMqCwRows v;
            // A failed query is treated like a period without vouchers: the category gets no row.
            if (!MqCwQueryRows(g_pDB, sql, v) || v.empty())
                continue;
            RowLists lists;
            for (const auto& h : v) {
                if (h.size() < 4)
                    continue;
                const DWORD no = static_cast<DWORD>(std::atol(h[0].c_str())),
                            tie = static_cast<DWORD>(std::atol(h[1].c_str()));
                // Each number list and its tie list grow together, so an index found in one is
                // valid in the other. OnWizardNext depends on this for all and allTie.
                lists.all.push_back(no), lists.allTie.push_back(tie);
                // The voided flag is tested first, so a voucher both voided and audited is listed
                // only as voided. One that is neither appears in all alone, which is how
                // UnauditedRuns finds it.
                if (std::atol(h[2].c_str()) == 1)
                    lists.voided.push_back(no), lists.voidedTie.push_back(tie);
                else if (std::atol(h[3].c_str()) != 0)
                    lists.audited.push_back(no), lists.auditedTie.push_back(tie);
            }
            m_rows.push_back(std::move(lists));
            // Sheet rows count from 1 and m_rows from 0, so sheet row r is m_rows[r - 1]
            // everywhere in this page.
            const LONG r = static_cast<LONG>(m_rows.size());
            m_vcf.SetMaxRow(r);
            // Periods rise in the outer loop, so the rows of the first open period come first and
            // are exactly rows 1 to m_nPostable. The later ones are coloured and take no range.
            if (p > first) {
                m_vcf.SetSelection(r, -1, r, -1);
                m_vcf.SetPattern(1, kLaterPeriod, 0);
            } else {
                m_nPostable = static_cast<int>(r);
            }
            CString period;
            period.Format("%d-%02d", static_cast<int>(g_tmLogonTime.wYear), p);
            m_vcf.SetTextRC(r, 1, period);
            m_vcf.SetTextRC(r, 2, s);
        }
    // Nothing is left to protect, so the lock is given back at once. This exit has to restore
    // repainting and the cursor itself.
    if (m_rows.empty()) {
        if (m_pSheet)
            m_pSheet->m_sharedLock.Release();
        m_vcf.SetMaxRow(1);
        m_vcf.SetRowHidden(1, TRUE);
        m_vcf.SetActiveCell(1, 1);
        m_vcf.SetRepaint(TRUE);
        EndWaitCursor();
        return;
    }
    m_bFound = TRUE;
    for (size_t i = 0; i < m_rows.size(); ++i) {
        const LONG r = static_cast<LONG>(i + 1);
        for (LONG col = 3; col <= 5; ++col) {
            const std::vector<DWORD>& list = *ColumnList(m_rows[i], col);
            if (list.empty())
                continue;
            // Only the first run fits the cell; OnClickSheet lists the others.
            const CString run = RecordRuns(list).front();
            m_vcf.SetTextRC(r, col, run);
            // Column 3 goes to 6, 4 to 7 and 5 to 8. The range column therefore starts out with
            // the first run of all unposted vouchers, audited or not, and the operator may change
            // it.
            m_vcf.SetTextRC(r, col + 3, run);
        }
    }
    // Editing stays off except while OnClickSheet has opened a range cell; both ends of an edit
    // switch it off again.
    m_vcf.SetAllowInCellEditing(FALSE);
    m_vcf.SetSelection(-1, -1, -1, -1);
    m_vcf.SetBorder(1, 1, 1, 1, 1, 0, 0, 0, 0, 0, 0);
    m_vcf.SetAlignment(3, TRUE, 2, 0);
    m_vcf.SetActiveCell(1, 1);
    m_vcf.SetDisplaySwitch(kSheetDispSetting100, FALSE);
    m_nEditRow = m_nEditCol = 0;
    m_sEditText.Empty();
    m_vcf.SetRepaint(TRUE);
    EndWaitCursor();
}

// ---- the sheet's events ----

void CCertificRecordPage1::OnClickSheet(LONG nRow, LONG nCol)
{
    // The list of the previous click is removed before the row is checked, so a click outside the
    // rows also closes it. Zero means that no list is open.
    if (m_lListObject) {
        m_vcf.ObjSelect(m_lListObject);
        m_vcf.EditClear(1);
        m_lListObject = 0;
    }
    if (nRow < 1 || nRow > static_cast<LONG>(m_rows.size()))
        return;
    const RowLists& row = m_rows[static_cast<size_t>(nRow - 1)];
    if (const std::vector<DWORD>* list = ColumnList(row, nCol); list && list->size() >= 2) {
        // The runs of the cell's list; the sheet draws the list object itself.
        const LONG id = m_vcf.ObjCreate(10, nCol - 1, nRow - 1, nCol, nRow + 5);
        m_vcf.ObjSetCellRef(id, nRow, nCol);
        for (const CString& run : RecordRuns(*list))
            m_vcf.ObjAddItem(id, run);
        m_lListObject = id;
    }
    // A range can be typed only where something could be posted: a row of the first open period
    // with at least one audited or voided voucher.
    if (nRow <= m_nPostable && nCol == 6 && (!row.voided.empty() || !row.audited.empty())) {
        m_vcf.SetAllowInCellEditing(TRUE);
        m_vcf.StartEdit(TRUE, TRUE, TRUE);
        // Posted rather than called, so that the editor is looked up after this event has been
        // handled.
        PostMessage(kMsgFilterEditor);
    }
}

LRESULT CCertificRecordPage1::OnFilterEditor(WPARAM, LPARAM)
{
    HWND editor = mx::sheet::InCellEditor(m_vcf.m_hWnd);
    if (!editor)
        return 0;
    const auto proc = reinterpret_cast<WNDPROC>(::GetWindowLongPtr(editor, GWLP_WNDPROC));
    // The sheet may hand out an editor that is already filtered. Saving RangeEditProc as its own
    // predecessor would make it call itself without end.
    if (proc != &RangeEditProc) {
        g_prevEditProc = proc;
        ::SetWindowLongPtr(editor, GWLP_WNDPROC, reinterpret_cast<LONG_PTR>(&RangeEditProc));
    }
    return 0;
}

void CCertificRecordPage1::OnEndEditSheet(BSTR* pEditString, short*)
{
    LONG row = 0, col = 0;
    m_vcf.GetActiveCell(&row, &col);
    // The text is only remembered here; WritePendingEdit puts it into the cell on the next
    // selection change or on Next.
    m_nEditRow = static_cast<int>(row);
    m_nEditCol = static_cast<int>(col);
    m_sEditText = mx::CutBytes(pEditString && *pEditString ? static_cast<const char*>(*pEditString) : "", kMaxEdit).c_str();
    m_vcf.SetAllowInCellEditing(FALSE);
}

void CCertificRecordPage1::OnCancelEditSheet() { m_vcf.SetAllowInCellEditing(FALSE); }

void CCertificRecordPage1::OnSelChangeSheet() { WritePendingEdit(); }

void CCertificRecordPage1::OnMouseMoveSheet(SHORT, SHORT, LONG, LONG y) { m_vcf.SetAllowSelections(y > 30); }

void CCertificRecordPage1::WritePendingEdit()
{
    // Row and column 0 mean that nothing is pending. They are cleared after the write, so a second
    // call changes nothing.
    if (m_nEditRow > 0 && m_nEditCol > 0)
        m_vcf.SetTextRC(m_nEditRow, m_nEditCol, m_sEditText);
    m_nEditRow = m_nEditCol = 0;
    m_sEditText.Empty();
}

// The -1 keeps the wizard on this page; a row number also moves the cursor to that row's range
// cell.
LRESULT CCertificRecordPage1::Refuse(const char* pszText, LONG nRow)
{
    AfxMessageBox(pszText, MB_OK | MB_ICONINFORMATION);
    if (nRow > 0)
        m_vcf.SetActiveCell(nRow, 6);
    return -1;
}

// ---- Next: the ranges into the vouchers of the run ----

LRESULT CCertificRecordPage1::OnWizardNext()
{
    // Ending the edit makes the sheet report its text to OnEndEditSheet, and WritePendingEdit then
    // stores it. Both must come before the cells are read, or a range still being typed would be
    // missed.
    m_vcf.EndEdit();
    if (!m_bFound)
        return Refuse("无可记帐信息!\n");
    WritePendingEdit();
    std::vector<DWORD>& ties = m_pSheet->m_arrTieIds;
    // Cleared on each attempt, so that pressing Next again does not add to the earlier selection.
    ties.clear();
    // Rows exist, but all belong to later periods, for instance when 3 is closed, 4 has no
    // unposted vouchers and 5 has some.
    if (m_nPostable == 0)
        return m_byLastClosed != 0 ? Refuse("上个月未结帐,请结帐后再记帐") : -1;
    bool any = false;
    for (LONG r = 1; r <= m_nPostable && !any; ++r)
        any = !m_vcf.GetTextRC(r, 6).IsEmpty();
    if (!any)
        return Refuse("请选择记帐范围!");
    CString unaudited;
    for (LONG r = 1; r <= m_nPostable; ++r) {
        const CString text = m_vcf.GetTextRC(r, 6);
        if (text.IsEmpty())
            continue;
        const RowLists& row = m_rows[static_cast<size_t>(r - 1)];
        const std::vector<DWORD> numbers = ParseRecordRange(text, row.all.empty() ? 0 : row.all.back());
        if (numbers.empty())
            return Refuse("无效的记帐范围", r);
        // Which of the named vouchers wait for their audit, for the refusal
        // below: the message then tells the operator what to do.
        if (const CString runs = UnauditedRuns(row, numbers); !runs.IsEmpty())
            unaudited += "\n" + m_vcf.GetTextRC(r, 1) + " " + m_vcf.GetTextRC(r, 2) + " " + runs;
        // A row without audited or voided vouchers gives nothing; the rows
        // below it are still examined.
        if (row.audited.empty() && row.voided.empty())
            continue;
        // Unaudited numbers inside a range are left out without a message as long as the selection
        // yields some voucher: 5-9 with only 6 and 8 audited posts those two.
        for (DWORD n : numbers) {
            if (!Holds(row.audited, n) && !Holds(row.voided, n))
                continue;
            // The position in all selects the tie id: with all 5, 6, 8 and allTie 41, 42, 47,
            // number 8 is at index 2 and gives 47.
            const auto at = std::lower_bound(row.all.begin(), row.all.end(), n);
            if (at != row.all.end() && *at == n)
                ties.push_back(row.allTie[static_cast<size_t>(at - row.all.begin())]);
        }
    }
    if (ties.empty())
        return Refuse(unaudited.IsEmpty() ? CString("无效的记帐范围")
                                          : "无效的记帐范围\n以下凭证尚未审核，审核后才能记帐：" + unaudited);
    if (ties.size() > kMaxRun) {
        MessageBox("记帐范围不能超过500！", "翎澈财务软件", MB_OK | MB_ICONINFORMATION);
        return -1;
    }
    // Zero lets the wizard go on to page 2, which builds its report from the tie ids left in the
    // sheet.
    return 0;
}

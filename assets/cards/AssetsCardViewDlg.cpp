// The card window.
#include "AssetsCardViewDlg.h"

#include <algorithm>
#include <cstdlib>
#include <iterator>
#include <string>

#include "AssetsApp.h"
#include "AssetsChangeKinds.h"
#include "AssetsDepr.h"
#include "AssetsRecords.h"
#include "AssetsRow.h"
#include "MqCwDB.h"
#include "MqCwQuery.h"
#include "MxLibrary.h"
#include "MxbaseGlobals.h"
#include "TableCtrl.h"
#include "UiResource.h"

using namespace assets;

namespace {

CToolBarInfo kViewBar[] = {{307, ID_CARD_PRINT}, {306, ID_CARD_PREVIEW}, {0, 0}, {315, ID_CARD_EDIT}, {309, ID_CARD_SAVE}, {300, ID_CARD_HELP}, {301, ID_CARD_EXIT}};

// Runs from the constructor, so the template is known before the window can be opened. The
// static's initializer runs once per process, however many card windows are made.
void RegisterViewTemplate()
{
    static const bool once = [] {
        DLGTEMPLATEDATA d;
        d.nID = IDD_ASSETS_CARDVIEW;
        d.dwStyle |= DS_CENTER;
        d.cx = 428, d.cy = 305;
        d.lpszCaption = "固定资产卡片管理";
        d.items = {
            DlgControl("", IDC_CARDVIEW_TABS, WC_TABCONTROL, WS_VISIBLE | WS_TABSTOP, 13, 36, 401, 14),
            DlgControl("", IDC_CARD_FORM, MXFORM_CONTROL_CLSID, WS_TABSTOP | WS_VISIBLE, 13, 52, 401, 238),
        };
        mx::ui::AddDialogTemplate(MX_THIS_MODULE(), d);
        return true;
    }();
    (void)once;
}

// The cells the edit mode opens and the view mode locks.
const char* const kEditable[] = {"sAssetName", "nTypeNum", "sTypeName", "sStyle", "sDepartName",
                                 "nAddType", "sStorePos", "nStatus", "nLifeCycle", "nDepreMethod",
                                 "dtStartDate", "nDepreMonths", "sCurrentcyType", "fOrgValue", "fNetRemainRate",
                                 "fRemainValue", "fAccumulateDispre", "fNetValue", "nDepreType"};

// Appends the quoted code to sql, which must therefore end in its comparison. No row and a NULL
// cell both give an empty string, so a code without a name shows as a blank cell, and OnInitDialog
// can use the result as a test of existence.
CString Name(const char* sql, const CString& code)
{
    CCells cells;
    return FirstRow(std::string(sql) + Quote(code), cells) && !cells.empty() && cells[0] ? CString(cells[0]->c_str())
                                                                                         : CString();
}

// Also used for percentages: a rate of 0.05 is passed in as 5 and shows as 5.00.
CString Money(double v)
{
    CString s;
    s.Format("%.2f", v);
    return s;
}

}  // namespace

CAssetsCardViewDlg::CAssetsCardViewDlg(CWnd* pParent) : CAssetsCardDlg(IDD_ASSETS_CARDVIEW, pParent)
{
    RegisterViewTemplate();
}

// Fits the base class's context to an existing card: the kind follows m_bOriginal, which LoadCard
// reads from the record, and exceptCard names this card so that its own numbers need not count
// against it.
CCardContext CAssetsCardViewDlg::Context()
{
    CCardContext c = CAssetsCardDlg::Context();
    c.addition = !m_bOriginal;
    c.exceptCard = m_strCardNum;
    c.assetNumLength = 10;
    return c;
}

BOOL CAssetsCardViewDlg::OnInitDialog()
{
    // The call goes past CAssetsCardDlg straight to CMxQueryDialog, so the entry window's own
    // start-up does not run here; the tool bar and the numbering settings are therefore set up
    // below.
    CMxQueryDialog::OnInitDialog();
    ProcessInitDialog();
    DrawAToolBar(kViewBar, static_cast<int>(std::size(kViewBar)));
    m_tabs.SubclassDlgItem(IDC_CARDVIEW_TABS, this);
    CCells cells;
    // These defaults hold when AS_AccInfo has no row or a NULL in the column: automatic numbers,
    // pattern 0.
    m_bAutoAssetNum = 1, m_nAssetNumPattern = 0;
    if (FirstRow("SELECT iCardNumType, iCardNumAutoType FROM AS_AccInfo", cells) && cells.size() >= 2) {
        if (cells[0])
            m_bAutoAssetNum = std::atoi(cells[0]->c_str()) == 1;
        if (cells[1])
            m_nAssetNumPattern = std::atoi(cells[1]->c_str());
    }
    // The tabs: the card, each change sheet by its kind, the reduction.
    m_tabs.InsertItem(0, "资产卡片");
    const std::string sql =
        "SELECT sNum, iVoucherType FROM AS_Vouchers WHERE sCardNum = " + Quote(m_strCardNum) + " ORDER BY sNum";
    // A sheet row with a NULL number or kind is no sheet (an empty number is).
    MqCwQueryCells(g_pDB, sql.c_str(), [&](const char* const* buf, int cols, int rows) {
        // buf is one flat array, row after row: with two columns, the row with r = 3 has its
        // number at index 6 and its kind at index 7.
        for (int r = 0; r < rows && cols >= 2; ++r) {
            if (!buf[r * cols] || !buf[r * cols + 1])
                continue;
            const CChangeKind* kind = ChangeKind(std::atoi(buf[r * cols + 1]));
            // The sheet is stored before its tab is inserted, so the new size is the tab's index:
            // the first sheet gets tab 1, right of the card. ShowTab relies on this when it reads
            // m_sheets at i - 1. A skipped row adds neither, which keeps the two in step.
            m_sheets.emplace_back(buf[r * cols]);
            // An unknown kind still gets its tab, with an empty caption, since leaving it out
            // would shift the later sheets.
            m_tabs.InsertItem(static_cast<int>(m_sheets.size()), kind ? kind->comboText : "");
        }
    });
    m_bReduced = !Name("SELECT sCardNum FROM AS_Cards WHERE iOptType = 11 AND sCardNum = ", m_strCardNum).IsEmpty();
    if (m_bReduced)
        m_tabs.InsertItem(static_cast<int>(m_sheets.size()) + 1, "资产减少");
    // A card that has more than its entry version (a change or a
    // reduction) or a made voucher is shown, never rewritten.
    CAssetsCard newest, entry;
    // Both loads must succeed before the ids are compared. The lock is only ever set here, so one
    // the opener has already set stays in force.
    if (newest.LoadByCardNum(m_strCardNum) && entry.LoadEntry(m_strCardNum) && newest.sCardID != entry.sCardID)
        m_bEditLock = TRUE;
    // A voucher counts as made when nFlag is not zero or sFlag is not empty; NULL in both leaves
    // the card editable.
    if (!Name("SELECT a.lId FROM AS_CertificMain a, AS_CardCertificRelation c WHERE a.lId = c.nMainId AND "
              "((a.nFlag IS NOT NULL AND a.nFlag <> 0) OR (a.sFlag IS NOT NULL AND a.sFlag <> '')) AND c.sCardNum = ",
              m_strCardNum)
             .IsEmpty())
        m_bEditLock = TRUE;
    m_tabs.SetCurSel(0);
    // SetCurSel sends no TCN_SELCHANGE, so the first tab has to be filled by hand.
    ShowTab(0);
    return TRUE;
}

void CAssetsCardViewDlg::SetMode(bool view)
{
    for (const char* cell : kEditable)
        Lock(cell, view);
    // Kept out of kEditable because an automatic asset number stays locked in edit mode too: it
    // follows the card number and is not typed.
    Lock("sAssetNum", view || m_bAutoAssetNum);
    m_bViewMode = view;
}

void CAssetsCardViewDlg::LoadCard()
{
    // The form file comes first: the locks and values below go into the cells it brings.
    m_form.OpenFile(CString(g_lpszAppRootPath) + "\\Tbls\\固定资产卡片.tbl");
    SetMode(true);
    Lock("sCardNum", true);
    Lock("sAssetNum", true);
    CAssetsCard c;
    // For an unknown number the form stays blank and locked.
    if (!c.LoadByCardNum(m_strCardNum))
        return;
    // Context reads this later to decide whether the save checks the card as an addition.
    m_bOriginal = c.iOptType == kOptOriginal;
    Set("sCardNum", c.sCardNum);
    Set("E1112", ShownDate(c.dInputDate));
    Set("sAssetNum", c.sAssetNum);
    Set("sAssetName", c.sAssetName);
    Set("nTypeNum", c.sTypeNum);
    Set("sTypeName", Name("SELECT sName FROM AS_AssetTypes WHERE sNum = ", c.sTypeNum));
    Set("sStyle", c.sStyle);
    Set("sDepartName", Name("SELECT sDeptName FROM Dept WHERE sDeptId = ", c.sDeptNum));
    Set("nAddType", Name("SELECT sName FROM AS_Origins WHERE sID = ", c.sOrgAddID));
    Set("sStorePos", c.sSite);
    Set("nStatus", Name("SELECT sName FROM AS_Status WHERE sID = ", c.sStatusID));
    Set("nLifeCycle", LifeText(c.lLife));
    Set("nDepreMethod", Name("SELECT sName FROM AS_Depreciations WHERE sID = ", c.sDeprMethodID));
    Set("dtStartDate", ShownDate(c.dStartdate));
    CString k;
    k.Format("%d", static_cast<int>(c.lUsedMonths));
    Set("nDepreMonths", k);
    Set("sCurrentcyType", Name("SELECT sMoneyName FROM zAccountM WHERE sMoneyId = ", c.sCurrency));
    Set("fOrgValue", Money(c.dblValue));
    // The record holds the rate as a fraction, the form shows a percentage: 0.05 becomes 5.00.
    Set("fNetRemainRate", Money(c.dblBVRate * 100));
    Set("fRemainValue", Money(c.dblBV));
    Set("fAccumulateDispre", Money(c.dblTransInDeprTCard));
    // The figures the run writes (the one derivation).
    const CDeprFigures f = Derive(mx::CMoney::FromDouble(c.dblValue), c.lLife, c.dblBVRate, 0);
    Set("fMonthDepreRatio", RatePercentText(f.rate));
    Set("fMonthDepreValue", f.monthly.Text().c_str());
    // Computed, not read from a field: a value of 10000 with 2500 depreciated shows 7500.00.
    Set("fNetValue", Money(c.dblValue - c.dblTransInDeprTCard));
    Set("nDepreType", c.sDeprSubjectNum + "," + c.sDeprSubjectName);
    Set("sInputPerson", c.sOperator);
    Set("dtInputDate", ShownDate(c.dInputDate));
    Set("sProject", c.sProjectName);
}

// Works on the cell names the control itself reports, so it fits whichever form file is open and
// needs no list per sheet kind. It must run after OpenFile. If the control cannot be reached, no
// cell is locked.
void CAssetsCardViewDlg::LockAll()
{
    IDispatch* disp = mx::ui::GetControlDispatch(m_form.m_hWnd);
    auto* ctrl = disp ? dynamic_cast<CTableCtrl*>(COleControl::FromDispatch(disp)) : nullptr;
    if (!ctrl)
        return;
    const std::string names = ctrl->GetAllCellNames().GetString();
    // Cuts the comma list, leaving out empty names. For "a,,b" from runs 0, 2, 3 and 5: it locks
    // a, skips the empty piece, locks b up to the end of the text, and stops because 5 is past the
    // length 4.
    for (size_t from = 0; from <= names.size();) {
        const size_t comma = std::min(names.find(',', from), names.size());
        if (comma > from)
            Lock(names.substr(from, comma - from).c_str(), true);
        from = comma + 1;
    }
}

// Joins two records: the sheet, which holds the values before and after as text, and the card
// version written with that sheet, which holds the card's state after the change.
void CAssetsCardViewDlg::ShowSheet(const CString& sheetNum)
{
    CAssetsChangeVoucher s;
    if (!s.Load(sheetNum))
        return;
    const CChangeKind* kind = ChangeKind(s.iVoucherType);
    // An unknown kind falls back to the form of a value increase, so that the common cells can
    // still be shown.
    m_form.OpenFile(CString(g_lpszAppRootPath) + "\\Tbls\\" + (kind ? kind->form : "OrgValuePlus") + ".tbl");
    CAssetsCard v;
    if (!v.LoadByVoucher(m_strCardNum, sheetNum))
        return;
    Set("sModifySheetNum", s.sNum);
    Set("dtModifyDate", ShownDate(s.dTransdate));
    Set("sCardNum", v.sCardNum);
    Set("sAssetNum", v.sAssetNum);
    Set("sStyle", v.sStyle);
    Set("sAssetName", v.sAssetName);
    Set("dtStartDate", ShownDate(v.dStartdate));
    Set("sModifyReason", s.memReason);
    Set("sOperator", s.sOperatorVou);
    // Meant for the kinds whose values are amounts; the lookup kinds use the same two texts as
    // codes and ignore a and b.
    const double b = std::atof(s.sBeforeVoucher.GetString()), a = std::atof(s.sAfterVoucher.GetString());
    switch (s.iVoucherType) {
    case 0:
    case 1: {
        // The form wants the size of the change without a sign, so a decrease is taken the other
        // way round: from 12000 to 10000 gives 2000.
        const double d = s.iVoucherType == 0 ? a - b : b - a;
        Set(s.iVoucherType == 0 ? "fAddSum" : "fMinusSum", Money(d));
        Set("sCurrencyType", Name("SELECT sMoneyName FROM zAccountM WHERE sMoneyId = ", v.sCurrency));
        // A rate of zero counts as none recorded and leaves the cell blank.
        Set("fExchangeRatio", s.dblExchangeRateVou != 0 ? Money(s.dblExchangeRateVou) : CString());
        Set("fModifyBVR", Money(v.dblBVRate * 100));
        Set("fModifyBV", Money(d * v.dblBVRate));
        Set("fOrgValue", Money(b));
        Set("fPostModifyValue", Money(a));
        // The version holds the salvage after the change, so the one before is worked back. From
        // 10000 to 12000 at 0.05 with 600 now, it is 600 - 100 = 500; for a decrease a - b is
        // negative and the difference is added.
        Set("fPreModifyBV", Money(v.dblBV - (a - b) * v.dblBVRate));
        Set("fPostModifyBV", Money(v.dblBV));
        break;
    }
    case 2:
        Set("sPreModifyDepart", Name("SELECT sDeptName FROM Dept WHERE sDeptId = ", s.sBeforeVoucher));
        Set("sPostModifyDepart", Name("SELECT sDeptName FROM Dept WHERE sDeptId = ", s.sAfterVoucher));
        Set("sPreModifyPos", [&] {
            // The storage place of the version before this one.
            const std::string before = "SELECT sSite FROM AS_Cards WHERE sCardID = (SELECT MAX(sCardID) FROM AS_Cards "
                                       "WHERE sCardID < " +
                                       std::to_string(v.sCardID) + " AND sCardNum = " + Quote(v.sCardNum) + ")";
            CCells cells;
            const CString site =
                FirstRow(before, cells) && !cells.empty() && cells[0] ? CString(cells[0]->c_str()) : CString();
            // Without an earlier version, or with no place recorded in it, the present place is
            // shown as the old one too.
            return site.IsEmpty() ? v.sSite : site;
        }());
        Set("sPostModifyPos", v.sSite);
        break;
    case 3:
        Set("sPreModifyUseStatus", Name("SELECT sName FROM AS_Status WHERE sID = ", s.sBeforeVoucher));
        Set("sPostModifyUseStatus", Name("SELECT sName FROM AS_Status WHERE sID = ", s.sAfterVoucher));
        break;
    case 4:
        Set("sPreModifyDepreMethod", Name("SELECT sName FROM AS_Depreciations WHERE sID = ", s.sBeforeVoucher));
        Set("sPostModifyDepreMethod", Name("SELECT sName FROM AS_Depreciations WHERE sID = ", s.sAfterVoucher));
        break;
    case 5:
        // The life is stored as a number of months in text and turned into years and months for
        // display.
        Set("fPreModifyLife", LifeText(std::atol(s.sBeforeVoucher.GetString())));
        Set("fPostModifyLife", LifeText(std::atol(s.sAfterVoucher.GetString())));
        break;
    case 6:
        Set("fPreModifyTotalDepre", Money(b));
        Set("fPostModifyTotalDepre", Money(a));
        break;
    case 7:
        Set("fPreModifyBV", Money(b));
        Set("fPostModifyBV", Money(a));
        // The salvage as a percentage of the original value: 500 of 10000 shows 5.00. A value of
        // zero would divide by zero, so it shows 0.00.
        Set("fPreModifyBVR", Money(v.dblValue != 0 ? b / v.dblValue * 100 : 0));
        Set("fPostModifyBVR", Money(v.dblValue != 0 ? a / v.dblValue * 100 : 0));
        break;
    case 8:
        Set("sPreModifyType", Name("SELECT sName FROM AS_AssetTypes WHERE sNum = ", s.sBeforeVoucher));
        Set("sPostModifyType", Name("SELECT sName FROM AS_AssetTypes WHERE sNum = ", s.sAfterVoucher));
        break;
    default: break;
    }
}

void CAssetsCardViewDlg::ShowReduction()
{
    m_form.OpenFile(CString(g_lpszAppRootPath) + "\\Tbls\\AssetDrop.tbl");
    CAssetsCard c;
    if (!c.LoadByCardNum(m_strCardNum))
        return;
    Set("sCardNum", c.sCardNum);
    // In this form the cell named sPreModifyType holds the disposal date.
    Set("sPreModifyType", ShownDate(c.dDisposeDate));
    Set("sAssetNum", c.sAssetNum);
    Set("sDropType", Name("SELECT sName FROM AS_Origins WHERE iType = 0 AND sID = ", c.sOrgDisposeID));
}

// Maps a tab to its content. With two sheets and a reduction, tab 0 is the card, 1 and 2 are
// m_sheets[0] and [1], and 3 is the reduction. Coming back to tab 0 reads the card from the
// database again and returns it to view mode.
void CAssetsCardViewDlg::ShowTab(int i)
{
    BeginWaitCursor();
    if (i == 0)
        LoadCard();
    else if (i <= static_cast<int>(m_sheets.size()))
        ShowSheet(m_sheets[static_cast<size_t>(i - 1)]);
    else if (m_bReduced)
        ShowReduction();
    if (i != 0) {
        // History is read-only: every cell of the form locked.
        LockAll();
        // View mode keeps OnSave from writing and OnClose from asking while a history form is
        // open, whose cells are not those of the card.
        m_bViewMode = TRUE;
    }
    // 修改 only on the card of a card that may change; 保存 once it is edited.
    EnableBarButton(ID_CARD_EDIT, i == 0 && !m_bReduced && !m_bEditLock);
    EnableBarButton(ID_CARD_SAVE, FALSE);
    EndWaitCursor();
}

void CAssetsCardViewDlg::OnEdit()
{
    // Tested again although the button is disabled in these cases, because the method is public
    // and can be reached without it. Only the edit lock is explained to the user.
    if (!m_bViewMode || m_bEditLock || m_bReduced || m_tabs.GetCurSel() != 0) {
        if (m_bEditLock)
            Say(kCardChanged);
        return;
    }
    SetMode(false);
    m_bSaved = 0;
    EnableBarButton(ID_CARD_SAVE, TRUE);
    EnableBarButton(ID_CARD_EDIT, FALSE);
}

void CAssetsCardViewDlg::EnableBarButton(UINT nCommand, BOOL bEnable)
{
    if (m_pToolBar && m_pToolBar->m_hWnd)
        m_pToolBar->SendMessage(TB_ENABLEBUTTON, nCommand, MAKELPARAM(bEnable ? 1 : 0, 0));
}

BOOL CAssetsCardViewDlg::IsBarButtonEnabled(UINT nCommand)
{
    // Without a tool bar window the answer is FALSE.
    return m_pToolBar && m_pToolBar->m_hWnd && m_pToolBar->SendMessage(TB_ISBUTTONENABLED, nCommand, 0) != 0;
}

void CAssetsCardViewDlg::OnClose()
{
    // Edit mode itself stands for unsaved changes, so the question comes even when nothing was
    // typed.
    if (!m_bViewMode && ::MessageBox(m_hWnd, "更改还未保存，是否保存？", "确认", MB_YESNO | MB_ICONQUESTION) == IDYES)
        OnSave();
    EndDialog(IDOK);
}

void CAssetsCardViewDlg::OnSave()
{
    if (m_bViewMode) {
        Say("当前卡片已经没有修改，不需保存！", MB_ICONINFORMATION);
        return;
    }
    CCardContext c = Context();
    CCardInput in;
    // A failed check leaves the window in edit mode with the user's input in place.
    if (!ReadCardToSave(c, in))
        return;
    // in is captured by reference because UpdateEntryCard writes the card and asset number it
    // settled on back into it.
    if (!SaveWaiting(
            [&](const CSaveDate& today, CString& error) { return UpdateEntryCard(m_strCardNum, in, today, error); }))
        return;
    Say("保存成功！", MB_ICONINFORMATION);
    SetMode(true);
    EnableBarButton(ID_CARD_SAVE, FALSE);
    EnableBarButton(ID_CARD_EDIT, TRUE);
    m_bModified = 0;
    m_bDirty = 0;
    m_bSaved = 1;
}

BOOL CAssetsCardViewDlg::OnNotify(WPARAM wParam, LPARAM lParam, LRESULT* pResult)
{
    const NMHDR* h = reinterpret_cast<const NMHDR*>(lParam);
    if (h && h->idFrom == IDC_CARDVIEW_TABS && h->code == static_cast<UINT>(TCN_SELCHANGE)) {
        // TCN_SELCHANGE arrives after the selection has moved, so GetCurSel already names the new
        // tab.
        ShowTab(m_tabs.GetCurSel());
        *pResult = 0;
        return TRUE;
    }
    return CAssetsCardDlg::OnNotify(wParam, lParam, pResult);
}

BOOL CAssetsCardViewDlg::OnCommand(WPARAM wParam, LPARAM lParam)
{
    switch (LOWORD(wParam)) {
    case ID_CARD_EDIT: OnEdit(); return TRUE;
    case ID_CARD_EXIT: OnClose(); return TRUE;
    // Swallowed here, so that the base class does not start a new card in a window tied to one
    // card number.
    case ID_CARD_NEW: return TRUE;
    case ID_CARD_HELP: OpenHelpFile(this, IDD_ASSETS_CARDVIEW); return TRUE;
    default: break;
    }
    return CAssetsCardDlg::OnCommand(wParam, lParam);
}

// The range print dialogs: their templates from the kind table, the account
// and month lists, the month/date/page modes, and print or preview: the print
// list, the opening rows (one query, ordered for the run's pairing) and the
// hand-over to the book print run.
#include "RangePrintDlg.h"

#include <algorithm>
#include <cstring>
#include <map>
#include <set>
#include <utility>

#include "BookKinds.h"
#include "BookData.h"
#include "BookPrintRun.h"
#include "BookWindows.h"
#include "BooksShared.h"
#include "GetData.h"
#include "JournalDQueryDlg.h"
#include "MqCwDB.h"
#include "MqCwQuery.h"
#include "MxLibrary.h"
#include "MxMessageBox.h"
#include "MxbaseGlobals.h"
#include "UiResource.h"

namespace {
constexpr const char kTitle[] = "翎澈财务软件";
}  // namespace

namespace mx::books {

namespace {

// Null until SetPrintAccountsHook is called. CRangePrintDlg::PrintAccounts tests it before each
// run, so without a hook a print command ends without output or message.
PrintAccountsHook g_printAccounts = nullptr;

bool NeitherCashNorBank(bool bCash, bool bBank) { return !bCash && !bBank; }

// Both kind rows are positional initialisers. Several neighbouring fields are plain bools, so a
// field added or moved in CRangePrintKind shifts later values without a type error; change the
// struct and both rows together.
const CRangePrintKind kJournal{&PrintRunKind(ERangeRun::Journal),
                               CJournalDPrintDlg::IDD,
                               "打印日记帐",
                               CJournalDQueryDlg::kAccountCondition,
                               true,
                               &NeitherCashNorBank,
                               true,
                               false,
                               kBookFormatCount,
                               {0, 1, 2, 3},
                               false,
                               false,
                               CRangePrintDlg::IDC_BY_DATE,
                               "按日期打印",
                               CRangePrintDlg::IDC_START_DATE,
                               CRangePrintDlg::IDC_END_DATE};
const CRangePrintKind kDetail{&PrintRunKind(ERangeRun::Detail),
                              CDetailDPrintDlg::IDD,
                              "明细帐打印",
                              "bCash = 0 AND bBank = 0 ORDER BY sCode ",
                              false,
                              &NeitherCashNorBank,
                              false,
                              true,
                              kBookFormatCount,
                              {0, 1, 2, 3},
                              false,
                              true,
                              CRangePrintDlg::IDC_BY_PAGE,
                              "按页打印",
                              CRangePrintDlg::IDC_FIRST_PAGE,
                              CRangePrintDlg::IDC_LAST_PAGE};

// The opening values of each format, in the order of the value kinds.
const char* const kOpeningValues[] = {"AccSum.mBegin", "AccSum.dAmtBegin, AccSum.mBegin",
                                      "AccSum.mFgnBegin, AccSum.mBegin",
                                      "AccSum.dAmtBegin, AccSum.mFgnBegin, AccSum.mBegin"};

// Neither index is checked here. Callers must test the row count and column count of the result
// before they read through it.
const std::string& Cell(const CMqCwRows& rows, int row, int col)
{
    return rows[static_cast<std::size_t>(row)][static_cast<std::size_t>(col)];
}

}  // namespace

// Replaces the current hook; passing null leaves the dialogs without a run.
void SetPrintAccountsHook(PrintAccountsHook hook) { g_printAccounts = hook; }
PrintAccountsHook GetPrintAccountsHook() { return g_printAccounts; }

// An unknown format gives an empty text rather than null, so callers can compare it or add it to a
// combo without a test.
const char* BookFormatName(int nFormat)
{
    const mx::books::CBookFormatKind* f = mx::books::BookFormatAt(nFormat);
    return f ? f->pszName : "";
}

const CRangePrintKind& JournalPrintKind() { return kJournal; }
const CRangePrintKind& DetailPrintKind() { return kDetail; }

// The result separates two outcomes that PrintOrPreview treats differently. False means no
// database, a failed read or an empty chart, and the command ends silently. True with an empty
// list means that no account passed the filters, and the user is told there is nothing to print.
bool BuildPrintList(const CRangePrintKind& kind, const CRangeChoice& choice, std::vector<PrintCodeItem>& out)
{
    out.clear();
    if (!g_pDB)
        return false;
    CMqCwRows cells;
    // The width test covers the highest column read below, index 10 (bEnd). A column added to the
    // SELECT needs the same change in this limit, and one inserted in the middle shifts the fixed
    // indices used in the loop.
    if (!MqCwQueryRows(g_pDB,
                       "SELECT lId, sCode, sCodeName, bDirect, sAssBook, sBookType, sMeasure, byExchId, bCash, "
                       "bBank, bEnd FROM Code WHERE lId > 0",
                       cells) ||
        cells.empty() || cells.front().size() < 11)
        return false;
    // Row numbers are sorted instead of the rows, so no row of strings has to be moved.
    std::vector<int> order(cells.size());
    for (std::size_t r = 0; r < cells.size(); ++r)
        order[r] = static_cast<int>(r);
    // Code order byte by byte, the same on every engine.
    std::sort(order.begin(), order.end(),
              [&](int a, int b) { return Cell(cells, a, 1) < Cell(cells, b, 1); });
    // The range is compared as text, not as numbers or as a tree. With 1001 to 1002, code 100101
    // is taken because it sorts between them, but 100201 sorts after 1002 and is left out; to
    // include it the last code must be 100201 or higher.
    const std::string first = choice.strFirstCode.GetString(), last = choice.strLastCode.GetString();
    std::map<int, CString> currencies;
    for (int r : order) {
        const std::string code = Cell(cells, r, 1);
        if (code < first || code > last)
            continue;
        // The cash and bank flags are tested again here because the range compares codes alone: an
        // excluded account can lie between two codes the user may choose.
        if (!kind.pfnTakes(std::atoi(Cell(cells, r, 8).c_str()) != 0,
                           std::atoi(Cell(cells, r, 9).c_str()) != 0))
            continue;
        if (kind.bJournalMark && Cell(cells, r, 4).find('R') == std::string::npos)
            continue;
        if (kind.bLeafOption && choice.bLeafOnly && std::atoi(Cell(cells, r, 10).c_str()) == 0)
            continue;
        // When the kind allows it, its first format prints accounts of any page format, even with
        // the own-format option on. For other formats the option keeps an account only if its
        // sBookType text equals the format's name exactly.
        const bool takesAll = kind.bFirstFormatTakesAll && kind.nFormats > 0 && choice.nFormat == kind.formats[0];
        if (choice.bOwnFormatOnly && !takesAll && Cell(cells, r, 5) != BookFormatName(choice.nFormat))
            continue;
        PrintCodeItem item;
        item.bDirect = std::atoi(Cell(cells, r, 3).c_str());
        item.lId = std::atoi(Cell(cells, r, 0).c_str());
        item.sCode = code.c_str();
        item.sCodeName = Cell(cells, r, 2).c_str();
        // The unit is filled from format 1 up and the currency name from format 2 up. Format 0
        // leaves both empty, and format 2 carries a unit although its opening row has no quantity.
        if (choice.nFormat >= 1)
            item.sMeasure = Cell(cells, r, 6).c_str();
        if (choice.nFormat >= 2) {
            const int exch = std::atoi(Cell(cells, r, 7).c_str());
            // One currency query runs per distinct byExchId, not per account. Whatever name the
            // read gave is cached, an empty one included, so it is not asked for again within this
            // list.
            auto found = currencies.find(exch);
            if (found == currencies.end()) {
                const std::string sql = "SELECT sExchName FROM Cyrency WHERE byExchId = " + std::to_string(exch) +
                                        " ORDER BY lId";
                std::string text;
                MqCwQueryText(g_pDB, sql.c_str(), text);
                const CString name = text.c_str();
                found = currencies.emplace(exch, name).first;
            }
            item.sFgnName = found->second;
        }
        out.push_back(item);
    }
    return true;
}

std::string OpeningQuery(const CRangePrintKind& kind, int nFormat, int nFirstMonth, int nLastMonth,
                         const std::vector<PrintCodeItem>& items)
{
    // One row per account and period of the range: the journal's as soon as
    // any voucher is posted (the openings' period 0 and voided vouchers are
    // none), the detail ledger's only for periods with a posted voucher. EXISTS keeps AccSum's rows as they are (a join would
    // multiply them by the vouchers), IN keeps long lists within every
    // engine's limits.
    CString ids;
    // The rows come back by lCodeId while the print list is in sCode order, so the two sequences
    // need not agree. If code 1001 has lId 7 and code 1002 has lId 3, the rows of 1002 come first
    // although the list starts with 1001.
    BuildCodeCondition(items, "AccSum.lCodeId", ids);
    // The added condition ties the subquery to the period, not to the account: a voucher of any
    // account keeps the period's rows. For months 3 to 5 with posted vouchers in 3 and 5, the
    // detail ledger gets periods 3 and 5. Without the condition the test is all or nothing, and
    // the journal gets each of the three periods that AccSum holds.
    const std::string posted = std::string("SELECT 1 FROM RegMain WHERE ") +
                               CBookData::MovementHeader("RegMain").GetString() +
                               (kind.bOpeningOfPostedPeriods ? " AND RegMain.byPeroid = AccSum.byPeroid" : "");
    // Columns 0 and 1 are the account id and the period, and the opening values start at column 2.
    // The width therefore depends on the format: 3 columns for format 0, 4 for formats 1 and 2,
    // and 5 for format 3. The reader of the rows must use the same format.
    return std::string("SELECT DISTINCT AccSum.lCodeId, AccSum.byPeroid, ") +
           kOpeningValues[std::clamp(nFormat, 0, 3)] + " FROM AccSum WHERE AccSum.byPeroid BETWEEN " +
           std::to_string(nFirstMonth) + " AND " + std::to_string(nLastMonth) + " AND " + ids.GetString() + " AND EXISTS (" + posted + ") ORDER BY AccSum.lCodeId, AccSum.byPeroid";
}

}  // namespace mx::books

using mx::books::CRangePrintKind;

namespace {

void RegisterTemplate(const CRangePrintKind& k, HMODULE hModule)
{
    // Each dialog constructor comes through here, so the set lets a template be added once per
    // module and dialog id. The key includes the module because the same dialog may be registered
    // for more than one.
    static std::set<std::pair<HMODULE, UINT>> done;
    if (!done.insert({hModule, k.nIDD}).second)
        return;
    using D = CRangePrintDlg;
    DLGTEMPLATEDATA d;
    d.nID = k.nIDD;
    d.dwStyle |= DS_CENTER;
    d.cx = 300;
    d.cy = 176;
    d.lpszCaption = k.pszCaption;
    const DWORD combo = CBS_DROPDOWN | CBS_SORT | WS_VSCROLL | WS_TABSTOP;
    const DWORD list = CBS_DROPDOWNLIST | WS_VSCROLL | WS_TABSTOP;
    // The mode's two edits start disabled because the dialog opens in month mode; OnByOther
    // enables them.
    const DWORD edit = ES_AUTOHSCROLL | WS_BORDER | WS_TABSTOP | WS_DISABLED;
    // Page numbers accept digits alone. The date edits must not get ES_NUMBER, since it would
    // refuse the dashes of a typed "2024-03-01".
    const bool pages = k.nModeRadio == D::IDC_BY_PAGE;
    // The order of the items is also the tab order. The month lists are sorted by text, which
    // works because FillMonthCombo writes two-digit months. The format list must stay unsorted,
    // because FormatChoice uses its selection as an index into the kind's formats.
    d.items = {
        DlgGroupBox("科目范围", IDC_STATIC, 7, 4, 286, 80),
        DlgLText("起始科目", IDC_STATIC, 14, 18, 36, 10),
        DlgComboBox(D::IDC_FIRST_CODE, 52, 16, 232, 120, combo),
        DlgLText("结束科目", IDC_STATIC, 14, 34, 36, 10),
        DlgComboBox(D::IDC_LAST_CODE, 52, 32, 232, 120, combo),
        DlgAutoRadio("按月打印", D::IDC_BY_MONTH, 14, 50, 50, 10, WS_TABSTOP | WS_GROUP),
        DlgComboBox(D::IDC_FIRST_MONTH, 70, 49, 60, 120, list | CBS_SORT),
        DlgLText("--", IDC_STATIC, 134, 51, 10, 10),
        DlgComboBox(D::IDC_LAST_MONTH, 146, 49, 60, 120, list | CBS_SORT),
        DlgAutoRadio(k.pszModeText, k.nModeRadio, 14, 66, 54, 10, WS_TABSTOP),
        DlgEditText(k.nModeFrom, 70, 65, 60, 12, pages ? (edit | ES_NUMBER) : edit),
        DlgLText("--", IDC_STATIC, 134, 67, 10, 10),
        DlgEditText(k.nModeTo, 146, 65, 60, 12, pages ? (edit | ES_NUMBER) : edit),
        DlgGroupBox("帐页格式：", IDC_STATIC, 7, 88, 286, 56),
        DlgComboBox(D::IDC_FORMAT, 14, 100, 90, 80, list),
        DlgCheckBox("最后一页未满也打印", D::IDC_LAST_PAGE_TOO, 130, 101, 100, 10, WS_TABSTOP),
        DlgAutoRadio("打印科目设置中帐页格式为所选帐页格式的科目", D::IDC_OWN_FORMAT, 14, 116, 200, 10,
                     WS_TABSTOP | WS_GROUP),
        DlgAutoRadio("所选科目按所选帐页格式打印", D::IDC_ALL_FORMAT, 14, 129, 200, 10, WS_TABSTOP),
        DlgLText("科目：", IDC_STATIC, 10, 150, 24, 10),
        DlgLText("", D::IDC_STATUS, 36, 150, 250, 10),
        DlgPushButton("打印", D::IDC_PRINT, 56, 160, 56, 14, WS_TABSTOP),
        DlgPushButton("打印预览", D::IDC_PREVIEW, 122, 160, 56, 14, WS_TABSTOP),
        DlgPushButton("取消", IDCANCEL, 188, 160, 56, 14, WS_TABSTOP),
    };
    // This control exists for kinds with bLeafOption, so OnInitDialog and PrintOrPreview test the
    // same flag before they touch it.
    if (k.bLeafOption)
        d.items.push_back(DlgCheckBox("只打印末级科目", D::IDC_LEAF_ONLY, 214, 50, 74, 10, WS_TABSTOP));
    mx::ui::AddDialogTemplate(hModule, d);
}

}  // namespace

// The date and page radios share OnByOther. A dialog has one of the two, named by nModeRadio, and
// the handler works through the kind's ids instead of fixed ones.
BEGIN_MESSAGE_MAP(CRangePrintDlg, CMxQueryDialog)
ON_CBN_SELCHANGE(CRangePrintDlg::IDC_FIRST_MONTH, OnSelchangeMonthFrom)
ON_BN_CLICKED(CRangePrintDlg::IDC_BY_MONTH, OnByMonth)
ON_BN_CLICKED(CRangePrintDlg::IDC_BY_DATE, OnByOther)
ON_BN_CLICKED(CRangePrintDlg::IDC_BY_PAGE, OnByOther)
ON_BN_CLICKED(CRangePrintDlg::IDC_PREVIEW, OnPreview)
ON_BN_CLICKED(CRangePrintDlg::IDC_PRINT, OnPrint)
END_MESSAGE_MAP()

CRangePrintDlg::CRangePrintDlg(const CRangePrintKind& kind, CWnd* pParent, HMODULE hTemplateModule)
    : CMxQueryDialog(kind.nIDD, pParent), m_dtStart(0.0), m_dtEnd(0.0), m_kind(kind)
{
    // The template is built in code, so it has to be registered before DoModal looks it up by id.
    // Without a given module, the library's own is used.
    RegisterTemplate(kind, hTemplateModule ? hTemplateModule : MX_THIS_MODULE());
}

CJournalDPrintDlg::CJournalDPrintDlg(CWnd* pParent) : CRangePrintDlg(mx::books::JournalPrintKind(), pParent) {}
CDetailDPrintDlg::CDetailDPrintDlg(CWnd* pParent) : CRangePrintDlg(mx::books::DetailPrintKind(), pParent) {}

void CRangePrintDlg::DoDataExchange(CDataExchange* pDX)
{
    CMxQueryDialog::DoDataExchange(pDX);
    DDX_Control(pDX, IDC_LAST_CODE, m_comboLastCode);
    DDX_Control(pDX, IDC_FIRST_CODE, m_comboFirstCode);
    DDX_Control(pDX, IDC_LAST_MONTH, m_comboLastMonth);
    DDX_Control(pDX, IDC_FIRST_MONTH, m_comboFirstMonth);
    // Each DDV call must directly follow the DDX_Text of its own field, because MFC puts the focus
    // on the last exchanged control when validation fails.
    if (m_kind.nModeRadio == IDC_BY_PAGE) {
        // Checked only when Enter closes the dialog; no command reads them.
        DDX_Text(pDX, IDC_FIRST_PAGE, m_nFirstPage);
        DDV_MinMaxUInt(pDX, m_nFirstPage, 1, 100000);
        DDX_Text(pDX, IDC_LAST_PAGE, m_nLastPage);
        DDV_MinMaxUInt(pDX, m_nLastPage, 1, 100000);
    } else if (!pDX->m_bSaveAndValidate) {
        // Dates travel one way here, from the members to the controls. ReadDates takes them back
        // when a print command runs.
        SetDlgItemText(IDC_START_DATE, m_dtStart.Format("%Y-%m-%d"));
        SetDlgItemText(IDC_END_DATE, m_dtEnd.Format("%Y-%m-%d"));
    }
}

BOOL CRangePrintDlg::OnInitDialog()
{
    // The base call comes first because the exchange it starts binds the combo members, which the
    // code below fills.
    CMxQueryDialog::OnInitDialog();
    CComboBox* format = static_cast<CComboBox*>(GetDlgItem(IDC_FORMAT));
    // Entries are added in the order of m_kind.formats, so combo index i stands for formats[i].
    for (int i = 0; i < m_kind.nFormats && format; ++i)
        format->AddString(mx::books::BookFormatName(m_kind.formats[i]));
    // An empty chart leaves the lists empty and the defaults unset (one
    // message at most).
    if (!FillCodeCombo(g_lpszMqZwDBName, m_kind.pszComboWhere, &m_comboFirstCode) ||
        !FillCodeCombo(g_lpszMqZwDBName, m_kind.pszComboWhere, &m_comboLastCode))
        return TRUE;
    m_bFilling = 1;
    // SetCurSel sends no CBN_SELCHANGE, so the last-month list has to be filled explicitly. With a
    // logon month of 6, the first list holds months 1 to 12 with index 5 selected, and the last
    // list holds 6 to 12 with 6 selected.
    FillMonthCombo(1, IDC_FIRST_MONTH);
    m_comboFirstMonth.SetCurSel(std::clamp(static_cast<int>(g_tmLogonTime.wMonth), 1, 12) - 1);
    FillMonthCombo(std::clamp(static_cast<int>(g_tmLogonTime.wMonth), 1, 12), IDC_LAST_MONTH);
    m_bFilling = 0;
    GetDlgItem(m_kind.nModeFrom)->EnableWindow(FALSE);
    GetDlgItem(m_kind.nModeTo)->EnableWindow(FALSE);
    CheckDlgButton(IDC_OWN_FORMAT, BST_CHECKED);
    CheckDlgButton(IDC_BY_MONTH, BST_CHECKED);
    if (m_kind.bLeafOption)
        CheckDlgButton(IDC_LEAF_ONLY, BST_CHECKED);
    if (format)
        format->SetCurSel(0);
    return TRUE;
}

BOOL CRangePrintDlg::FillCodeCombo(const char* pszDbName, const char* pszWhere, CUsefulCombox* pCombo)
{
    const bool selected = g_pDB && pszDbName && g_pDB->DBSelect(pszDbName) != 0;
    const std::string sql = std::string("SELECT lId, sCode, sCodeName FROM Code WHERE ") + pszWhere;
    CMqCwRows rows;
    // The combo is cleared only after a good read, so a failed one leaves its contents as they
    // were. An empty result counts as a failure too.
    if (!selected || !MqCwQueryRows(g_pDB, sql.c_str(), rows) || rows.empty() || rows.front().size() < 3) {
        if (m_kind.bNoAccountMessage)
            MessageBox("没有查到符合要求的科目。", kTitle, MB_OK);
        return FALSE;
    }
    pCombo->ClearCombox(TRUE);
    pCombo->InitInfoParam(0, 1, 2, 1);
    // The pointers refer to the strings inside rows, so rows must not be changed before
    // AppendItems returns. The array is flat: with 2 rows of 3 columns, row 1 column 1 is at index
    // 4. The column count is taken from the first row, so the rows must be equally wide.
    std::vector<char*> cells;  // the rows' texts in the combo's row-major form
    for (std::vector<std::string>& row : rows)
        for (std::string& cell : row)
            cells.push_back(cell.data());
    pCombo->AppendItems(cells.data(), static_cast<int>(rows.size()), static_cast<int>(rows.front().size()));
    pCombo->SetCurSel(0);
    return TRUE;
}

void CRangePrintDlg::FillMonthCombo(int nFirstMonth, int nComboId)
{
    // The chosen last month is saved as text because ResetContent drops the selection, and its
    // index changes when the list starts at another month. While OnInitDialog fills the lists
    // there is no user choice to keep.
    CString remembered;
    if (!m_bFilling && m_comboLastMonth.GetCurSel() >= 0)
        m_comboLastMonth.GetLBText(m_comboLastMonth.GetCurSel(), remembered);
    CComboBox& combo = nComboId == IDC_FIRST_MONTH ? m_comboFirstMonth : m_comboLastMonth;
    combo.ResetContent();
    for (int m = std::max(1, nFirstMonth); m <= 12; ++m) {
        CString item;
        // The two-digit month keeps text order equal to month order: "2024.9" would sort after
        // "2024.10". GetPrintRange also relies on it when it reads the last two characters.
        item.Format("%d.%02d", static_cast<int>(g_tmLogonTime.wYear), m);
        combo.AddString(item);
    }
    // The first-month list is left without a selection; the caller sets it.
    if (nComboId != IDC_LAST_MONTH)
        return;
    // The first entry is the fallback when the saved month is no longer listed. If the first month
    // changes to 7, a saved "2024.09" is found at index 2 and kept, while a saved "2024.05" is
    // gone and 07 is selected.
    combo.SetCurSel(0);
    if (!remembered.IsEmpty())
        for (int i = 0; i < combo.GetCount(); ++i) {
            CString t;
            combo.GetLBText(i, t);
            if (t.Left(remembered.GetLength()) == remembered) {
                combo.SetCurSel(i);
                break;
            }
        }
}

// The first-month list starts at January, so index 2 is month 3, and the last month can then not
// be earlier than the first.
void CRangePrintDlg::OnSelchangeMonthFrom() { FillMonthCombo(m_comboFirstMonth.GetCurSel() + 1, IDC_LAST_MONTH); }

// Mirror of OnByOther: the inputs of one mode are enabled, those of the other disabled, and both
// radios are set by hand. PrintOrPreview and PrintAccounts read the mode from the radio, so the
// two must not be checked together.
void CRangePrintDlg::OnByMonth()
{
    GetDlgItem(m_kind.nModeFrom)->EnableWindow(FALSE);
    GetDlgItem(m_kind.nModeTo)->EnableWindow(FALSE);
    m_comboFirstMonth.EnableWindow(TRUE);
    m_comboLastMonth.EnableWindow(TRUE);
    CheckDlgButton(m_kind.nModeRadio, BST_UNCHECKED);
    CheckDlgButton(IDC_BY_MONTH, BST_CHECKED);
}

void CRangePrintDlg::OnByOther()
{
    GetDlgItem(m_kind.nModeFrom)->EnableWindow(TRUE);
    GetDlgItem(m_kind.nModeTo)->EnableWindow(TRUE);
    m_comboLastMonth.EnableWindow(FALSE);
    m_comboFirstMonth.EnableWindow(FALSE);
    CheckDlgButton(IDC_BY_MONTH, BST_UNCHECKED);
    CheckDlgButton(m_kind.nModeRadio, BST_CHECKED);
}

BOOL CRangePrintDlg::GetPrintRange()
{
    // An index is enough here because this list starts at month 1. With no selection, GetCurSel
    // gives -1 and the month becomes 0.
    m_nFirstMonth = m_comboFirstMonth.GetCurSel() + 1;
    CString text;
    if (m_comboLastMonth.GetCurSel() >= 0)
        m_comboLastMonth.GetLBText(m_comboLastMonth.GetCurSel(), text);
    // The last-month list starts at the chosen first month, so its index does not give the month;
    // the text does, "2024.09" giving 9. Without a selection the range is the first month alone.
    m_nLastMonth = text.GetLength() >= 2 ? std::atoi(text.Right(2)) : m_nFirstMonth;
    CString first, last;
    // The window text is read instead of the selection because these combos are editable and may
    // hold a typed account.
    m_comboFirstCode.GetWindowText(first);
    m_comboLastCode.GetWindowText(last);
    CGetData::GetCode_Separator(first, m_strFirstCode);
    CGetData::GetCode_Separator(last, m_strLastCode);
    // In date mode the months of the two dates replace the combo months, since the opening query
    // works by period. ReadDates must have run before, otherwise m_dtStart and m_dtEnd still hold
    // earlier values.
    if (m_kind.nModeRadio == IDC_BY_DATE && IsDlgButtonChecked(IDC_BY_DATE)) {
        m_nFirstMonth = m_dtStart.GetMonth();
        m_nLastMonth = m_dtEnd.GetMonth();
    }
    return TRUE;
}

// The two dates through the one date parser; a text that is no date is named
// and the command does nothing more.
bool CRangePrintDlg::ReadDates()
{
    const struct
    {
        UINT nId;
        COleDateTime* date;
    } dates[] = {{IDC_START_DATE, &m_dtStart}, {IDC_END_DATE, &m_dtEnd}};
    // Each date is stored as soon as it parses, so a bad end date leaves a new start date behind.
    // The command stops there, and the next one reads both again.
    for (const auto& d : dates) {
        CString text;
        GetDlgItemText(static_cast<int>(d.nId), text);
        COleDateTime parsed;
        if (!parsed.ParseDateTime(text) || parsed.GetStatus() != COleDateTime::valid) {
            MessageBox("请输入合法的日期", kTitle, MB_OK | MB_ICONINFORMATION);
            GetDlgItem(static_cast<int>(d.nId))->SetFocus();
            return false;
        }
        *d.date = parsed;
    }
    // Equal dates pass, so a single day can be printed.
    if (m_dtStart > m_dtEnd) {
        MessageBox("开始时间不能大于结束时间", kTitle, MB_OK | MB_ICONINFORMATION);
        return false;
    }
    return true;
}

void CRangePrintDlg::PrintOrPreview(BOOL bPreview)
{
    using namespace mx::books;
    const int nFormat = FormatChoice();
    const bool byDate = m_kind.nModeRadio == IDC_BY_DATE && IsDlgButtonChecked(IDC_BY_DATE);
    // This has to come before GetPrintRange, which takes the months from the dates read here.
    if (byDate && !ReadDates())
        return;
    GetPrintRange();
    CRangeChoice choice;
    choice.strFirstCode = m_strFirstCode;
    choice.strLastCode = m_strLastCode;
    choice.nFormat = nFormat;
    choice.bOwnFormatOnly = IsDlgButtonChecked(IDC_OWN_FORMAT) != 0;
    choice.bLeafOnly = m_kind.bLeafOption && IsDlgButtonChecked(IDC_LEAF_ONLY);
    // The database is used without a further null test below because BuildPrintList has already
    // returned false without one.
    if (!SelectAccountSet() || !BuildPrintList(m_kind, choice, m_printList))
        return;
    char** cells = nullptr;
    int cols = 0, rows = 0;
    bool found = false;
    // Without accounts there is no id list to query, so the command goes straight to the message.
    // The same message appears when the query fails or gives no rows.
    if (!m_printList.empty()) {
        const std::string sql = OpeningQuery(m_kind, nFormat, m_nFirstMonth, m_nLastMonth, m_printList);
        found = g_pDB->QRYGetData(sql.c_str(), cells, cols, rows) == 0 && cells && rows > 0;
    }
    if (found)
        PrintAccounts(cells, cols, rows, bPreview);
    else
        MessageBox("没有打印内容！", kTitle, MB_OK);
    // The list and the opening rows live for one command. The request passed to the run points
    // into this buffer, so the release must stay after PrintAccounts, and a run must not keep the
    // pointer.
    m_printList.clear();
    g_pDB->QRYReleaseBuffer(cells, cols, rows);
}

int CRangePrintDlg::FormatChoice()
{
    CComboBox* format = static_cast<CComboBox*>(GetDlgItem(IDC_FORMAT));
    // No selection (-1) becomes the first format. The inner max keeps the upper bound at 0 for a
    // kind without formats, because std::clamp requires a lower bound not above the upper one.
    const int i = format ? std::clamp(format->GetCurSel(), 0, std::max(0, m_kind.nFormats - 1)) : 0;
    return m_kind.nFormats > 0 ? m_kind.formats[i] : 0;
}

void CRangePrintDlg::PrintAccounts(char** ppOpening, int nCols, int nRows, BOOL bPreview)
{
    using namespace mx::books;
    CBookPrintRequest request;
    request.pRun = m_kind.pRun;
    // The format is read from the combo again, not passed in. It must still be the one the opening
    // query was built with, as the number of value columns depends on it.
    request.nFormat = FormatChoice();
    request.bPreview = bPreview;
    request.bLastPage = IsDlgButtonChecked(IDC_LAST_PAGE_TOO) != 0;
    request.bByDate = m_kind.nModeRadio == IDC_BY_DATE && IsDlgButtonChecked(IDC_BY_DATE);
    request.bByPage = m_kind.nModeRadio == IDC_BY_PAGE && IsDlgButtonChecked(IDC_BY_PAGE);
    request.nFirstMonth = m_nFirstMonth;
    request.nLastMonth = m_nLastMonth;
    request.dtStart = m_dtStart;
    request.dtEnd = m_dtEnd;
    request.items = m_printList;
    // The cells are handed over as a pointer with their dimensions; PrintOrPreview owns them and
    // releases them after this call.
    request.ppOpening = ppOpening;
    request.nCols = nCols;
    request.nRows = nRows;
    request.pDialog = this;
    if (PrintAccountsHook run = GetPrintAccountsHook())
        run(request);
}

BOOL CRangePrintDlg::RunReport(char** ppCells, int nCellsPerLine, int nLines, CString strCode, BOOL bPreview)
{
    using namespace mx::books;
    // The unit and currency come from the dialog's members, not from parameters, so they must be
    // set for the account before this is called. ppCells holds nLines times nCellsPerLine entries.
    CPrintReportCall call;
    call.pKind = m_kind.pRun;
    call.nFormat = FormatChoice();
    call.ppCells = ppCells;
    call.nCellsPerLine = nCellsPerLine;
    call.nLines = nLines;
    call.strCode = strCode;
    call.strUnit = m_strUnit;
    call.strCurrency = m_strCurrency;
    call.bPreview = bPreview;
    call.pOwner = this;
    CString strTemplate;
    // The qualified name is needed because the member of the same name hides the free function. A
    // failed print and a bad template both become FALSE, and the template path is dropped.
    return mx::books::RunReport(call, strTemplate) == EPrintReport::Printed;
}

// Covers m_printList, which PrintOrPreview fills and clears again, so the condition is meaningful
// only while a command is running.
void CRangePrintDlg::BuildCodeCondition(CString& text) { mx::books::BuildCodeCondition(m_printList, "AccSum.lCodeId", text); }

// The result is IDOK however the dialog was closed, so a caller cannot tell from it whether
// anything was printed.
int RunJournalPrintDialog(CWnd* pParent)
{
    CJournalDPrintDlg dlg(pParent);
    dlg.DoModal();
    return IDOK;
}

int RunDetailPrintDialog(CWnd* pParent)
{
    CDetailDPrintDlg dlg(pParent);
    dlg.DoModal();
    return IDOK;
}

namespace {

// The window call's argument is ignored and the dialog opens without an explicit parent.
int RunJournalPrint(const CBookWindowCall&) { return RunJournalPrintDialog(nullptr); }
int RunDetailPrint(const CBookWindowCall&) { return RunDetailPrintDialog(nullptr); }

// These objects are used for their constructors, which run when the library is loaded and tie each
// window id to its function. Nothing else refers to them by name, but removing them would take
// away that registration.
const CBookWindowRegistrar g_journalPrint(BookWindow::JournalPrint, &RunJournalPrint);
const CBookWindowRegistrar g_detailPrint(BookWindow::DetailPrint, &RunDetailPrint);

}  // namespace

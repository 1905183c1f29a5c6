// The transfer generation window and the sales-cost voucher dialog (see
// GenerateDlg.h), with their templates and the navigator's runner.
#include "GenerateDlg.h"

#include "TermDealQuery.h"
#include <cstdlib>

#include "CertificCondenseDlg.h"
#include "ExchangeCalSheet.h"
#include "MqCwDB.h"
#include "MqCwQuery.h"
#include "MxLibrary.h"
#include "MxMessageBox.h"
#include "MxbaseGlobals.h"
#include "MxOnce.h"
#include "SheetControl.h"
#include "SmallPickers.h"
#include "TermDealSheet.h"
#include "TermDealWindows.h"
#include "UiResource.h"

using namespace mx::termdeal;

namespace {

constexpr char kCaption[] = "翎澈财务软件";
// ShowKind sizes the sheet to this for each kind and hides the columns after the titled ones.
constexpr int kDataColumns = 10;  // titled columns and the builders' data behind them

void RegisterTemplates()
{
    if (!mx::FirstCall([] {}))
        return;
    using G = CTGenerateDlg;
    DLGTEMPLATEDATA g;
    g.nID = G::IDD;
    g.dwStyle |= DS_CENTER;
    g.cx = 440;
    g.cy = 246;
    g.lpszCaption = "转帐生成";
    // These three arrays run in parallel, and their order has to match the values of
    // EGenerateKind, because ShowKind casts the kind to the radio index.
    const char* kinds[] = {"自定义转帐", "对应结转", "销售成本结转", "汇兑损益结转", "期间损益结转"};
    const UINT radios[] = {G::IDC_KIND_CUSTOM, G::IDC_KIND_PARALLEL, G::IDC_KIND_COSTING, G::IDC_KIND_EXCHANGE,
                           G::IDC_KIND_COURCE};
    const UINT setups[] = {G::IDC_SET_CUSTOM, G::IDC_SET_PARALLEL, G::IDC_SET_COSTING, G::IDC_SET_EXCHANGE,
                           G::IDC_SET_COURCE};
    g.items.push_back(DlgGroupBox("", IDC_STATIC, 4, 4, 112, 172));
    for (int i = 0; i < kGenerateKinds; ++i) {
        const short y = static_cast<short>(14 + i * 32);
        // Only the first radio starts a group, which makes the five exclusive and lets DDX_Radio
        // number them 0 to 4 in m_nKind. The rows stand 32 units apart: y is 14, 46, 78, 110 and
        // 142.
        g.items.push_back(DlgAutoRadio(kinds[i], static_cast<int>(radios[i]), 10, y, 70, 12, i == 0 ? WS_GROUP : 0));
        g.items.push_back(DlgPushButton("设置", static_cast<int>(setups[i]), 82, y, 30, 14));
    }
    g.items.push_back(DlgGroupBox("", G::IDC_HOLDER, 120, 4, 316, 206));
    g.items.push_back(
        DlgControl("", G::IDC_SHEET, SHEET_CLSID_TABLE, WS_TABSTOP | WS_VISIBLE, 122, 12, 312, 196));
    g.items.push_back(DlgLText("注：双击单元格可以选择是否结转", G::IDC_NOTE, 120, 214, 160, 10));
    g.items.push_back(DlgLText("外币币种", G::IDC_CURRENCY_LABEL, 8, 184, 40, 10));
    g.items.push_back(DlgComboBox(G::IDC_CURRENCY, 48, 182, 66, 80));
    g.items.push_back(DlgPushButton("全选", G::IDC_SELECT_ALL, 4, 228, 40, 14));
    g.items.push_back(DlgPushButton("全消", G::IDC_SELECT_NONE, 48, 228, 40, 14));
    g.items.push_back(DlgDefPushButton("确定", IDOK, 336, 228, 48, 14));
    g.items.push_back(DlgPushButton("取消", IDCANCEL, 388, 228, 48, 14));
    mx::ui::AddDialogTemplate(MX_THIS_MODULE(), g);

    using C = CTCertificInfoDlg;
    DLGTEMPLATEDATA c;
    c.nID = C::IDD;
    c.dwStyle |= DS_CENTER;
    c.cx = 200;
    c.cy = 118;
    c.lpszCaption = "凭证设置";
    c.items = {
        DlgLText("凭证类别", IDC_STATIC, 10, 12, 40, 10),
        DlgComboBox(C::IDC_SIGN, 56, 10, 110, 80),
        DlgLText("日    期", IDC_STATIC, 10, 32, 40, 10),
        DlgEditText(C::IDC_DATE, 56, 30, 110, 12),
        DlgPushButton("DATE", C::IDC_PICK_DATE, 170, 30, 20, 12),
        DlgLText("摘    要", IDC_STATIC, 10, 52, 40, 10),
        DlgEditText(C::IDC_DIGEST, 56, 50, 110, 12),
        DlgPushButton("VIEW", C::IDC_PICK_DIGEST, 170, 50, 20, 12),
        DlgLText("附单据数", IDC_STATIC, 10, 72, 40, 10),
        DlgEditText(C::IDC_DOCU, 56, 70, 40, 12, ES_NUMBER),
        DlgDefPushButton("确定", IDOK, 90, 98, 48, 14),
        DlgPushButton("取消", IDCANCEL, 144, 98, 48, 14),
    };
    mx::ui::AddDialogTemplate(MX_THIS_MODULE(), c);
}


// The logon date at midnight, so that the voucher date carries no time of day.
COleDateTime BusinessDate()
{
    return COleDateTime(g_tmLogonTime.wYear, g_tmLogonTime.wMonth, g_tmLogonTime.wDay, 0, 0, 0);
}

}  // namespace

// ---- the category list ----------------------------------------------------------

namespace mx::termdeal {

// Shared by the voucher settings dialog here and page 2 of the exchange wizard. False, after a
// message, when the year's database cannot be selected or the list ends up empty; on success the
// first category is chosen.
bool FillSignCombo(CComboBox& combo)
{
    combo.ResetContent();
    if (!SelectYear()) {
        AfxMessageBox("The Database isnot Opened!", MB_OK | MB_ICONINFORMATION);
        return false;
    }
    CMqCwRows rows;
    MqCwQueryRows(g_pDB, "SELECT sSign, sSignName FROM Sign ORDER BY lId", rows);
    for (const auto& r : rows)
        if (r.size() >= 2) {
            CString item;
            // ChosenSign gets the sign back by cutting the item at its first blank, so this layout
            // and that function have to change together.
            item.Format("%s  %s", r[0].c_str(), r[1].c_str());
            combo.AddString(item);
        }
    if (combo.GetCount() == 0) {
        AfxMessageBox("未定义凭证类别", MB_OK | MB_ICONINFORMATION);
        return false;
    }
    combo.SetCurSel(0);
    return true;
}

// Gives the text before the first blank: "A  Name" gives "A". An item without a blank is returned
// whole, and no selection gives an empty string. A sign that itself held a blank would be cut
// short.
CString ChosenSign(CComboBox& combo)
{
    const int n = combo.GetCurSel();
    if (n < 0)
        return CString();
    CString item;
    combo.GetLBText(n, item);
    const int blank = item.Find(' ');
    return blank < 0 ? item : item.Left(blank);
}

}  // namespace mx::termdeal

// ---- CTCertificInfoDlg ------------------------------------------------------------

BEGIN_MESSAGE_MAP(CTCertificInfoDlg, CMxQueryDialog)
ON_BN_CLICKED(CTCertificInfoDlg::IDC_PICK_DATE, OnPickDate)
ON_BN_CLICKED(CTCertificInfoDlg::IDC_PICK_DIGEST, OnPickDigest)
END_MESSAGE_MAP()

CTCertificInfoDlg::CTCertificInfoDlg(CWnd* pParent) : CMxQueryDialog(IDD, pParent) { RegisterTemplates(); }

void CTCertificInfoDlg::DoDataExchange(CDataExchange* pDX)
{
    CMxQueryDialog::DoDataExchange(pDX);
    DDX_Control(pDX, IDC_SIGN, m_cbSign);
    CString date = m_dtDate.Format("%Y-%m-%d");
    DDX_Text(pDX, IDC_DATE, date);
    if (pDX->m_bSaveAndValidate) {
        // Only a text that parses to a valid date replaces m_dtDate; otherwise the previous date
        // stays and is shown again at the next loading exchange.
        COleDateTime d;
        if (d.ParseDateTime(date) && d.GetStatus() == COleDateTime::valid)
            m_dtDate = d;
    }
    DDX_Text(pDX, IDC_DIGEST, m_strDigest);
    DDX_Text(pDX, IDC_DOCU, m_nDocu);
}

BOOL CTCertificInfoDlg::OnInitDialog()
{
    // These defaults come before the base call because its data exchange puts them into the
    // controls; the combo can be filled only after that exchange has attached it.
    m_dtDate = BusinessDate();
    m_strDigest = "对应结转";
    m_nDocu = 0;
    CMxQueryDialog::OnInitDialog();
    FillSignCombo(m_cbSign);
    return TRUE;
}

void CTCertificInfoDlg::OnPickDate()
{
    CRect rc;
    if (CWnd* b = GetDlgItem(IDC_PICK_DATE))
        b->GetWindowRect(&rc);
    CRect at(0, 0, rc.Width(), rc.Height());
    ClientToScreen(&at);
    // Saves what was typed in the other fields first; otherwise the UpdateData(FALSE) after the
    // choice would overwrite the summary and the attachment count with their old values.
    UpdateData(TRUE);
    CDlgMscal dlg(at, this);
    dlg.m_dtDate = m_dtDate;
    if (dlg.DoModal() == IDOK) {
        m_dtDate = dlg.m_dtDate;
        UpdateData(FALSE);
    }
}

void CTCertificInfoDlg::OnPickDigest()
{
    // As with the date, the typed values are saved first, so choosing a summary changes that field
    // alone. Cancelling the list leaves all fields as they were.
    UpdateData(TRUE);
    CCertificCondenseDlg dlg(this);
    dlg.m_bPickMode = 1;
    if (dlg.DoModal() == IDOK) {
        m_strDigest = dlg.m_strDigest;
        UpdateData(FALSE);
    }
}

void CTCertificInfoDlg::OnOK()
{
    UpdateData(TRUE);
    // The sign is copied while the combo still has its window. CTGenerateDlg::OnOK reads m_strSign
    // and m_dtDate after DoModal returns, when the controls are gone.
    m_strSign = ChosenSign(m_cbSign);
    EndDialog(IDOK);
}

// ---- CTGenerateDlg ----------------------------------------------------------------

BEGIN_MESSAGE_MAP(CTGenerateDlg, CMxQueryDialog)
ON_BN_CLICKED(CTGenerateDlg::IDC_KIND_CUSTOM, OnKindCustom)
ON_BN_CLICKED(CTGenerateDlg::IDC_KIND_PARALLEL, OnKindParallel)
ON_BN_CLICKED(CTGenerateDlg::IDC_KIND_COSTING, OnKindCosting)
ON_BN_CLICKED(CTGenerateDlg::IDC_KIND_EXCHANGE, OnKindExchange)
ON_BN_CLICKED(CTGenerateDlg::IDC_KIND_COURCE, OnKindCource)
ON_BN_CLICKED(CTGenerateDlg::IDC_SELECT_ALL, OnSelectAll)
ON_BN_CLICKED(CTGenerateDlg::IDC_SELECT_NONE, OnSelectNone)
ON_CBN_SELCHANGE(CTGenerateDlg::IDC_CURRENCY, OnSelChangeCurrency)
ON_COMMAND_RANGE(10230, 10860, OnSetup)
END_MESSAGE_MAP()

BEGIN_EVENTSINK_MAP(CTGenerateDlg, CMxQueryDialog)
ON_EVENT(CTGenerateDlg, CTGenerateDlg::IDC_SHEET, kSheetEvDblClick, OnDblClickSheet, VTS_I4 VTS_I4)
END_EVENTSINK_MAP()

CTGenerateDlg::CTGenerateDlg(CWnd* pParent) : CMxQueryDialog(IDD, pParent), CProcess(this) { RegisterTemplates(); }

void CTGenerateDlg::DoDataExchange(CDataExchange* pDX)
{
    CMxQueryDialog::DoDataExchange(pDX);
    DDX_Control(pDX, IDC_SHEET, m_sheet);
    DDX_Control(pDX, IDC_CURRENCY, m_cbCurrency);
    DDX_Radio(pDX, IDC_KIND_CUSTOM, m_nKind);
}

BOOL CTGenerateDlg::OnInitDialog()
{
    CMxQueryDialog::OnInitDialog();
    // The sheet's original measures are kept before the first layout changes them; ShowKind
    // restores them on each switch of kind.
    m_nColWidth1 = static_cast<short>(m_sheet.GetColWidth(1));
    m_nRowHeight = m_sheet.GetRowHeightDefault();
    ProcessInitDialog();
    // Without the year's database no kind is loaded and OK stays disabled.
    if (!SelectYear()) {
        if (CWnd* ok = GetDlgItem(IDOK))
            ok->EnableWindow(FALSE);
        return FALSE;
    }
    OnKindCustom();
    EnableOK();
    return TRUE;
}

// OK follows m_nChecked, so each change to the tick column has to update the count before calling
// this. The costing kind is enabled by its row count in ShowKind instead.
void CTGenerateDlg::EnableOK()
{
    if (CWnd* ok = GetDlgItem(IDOK))
        ok->EnableWindow(m_nChecked != 0);
}

// Rebuilds the whole window for one kind: which controls show, the column layout, the rows and the
// state of OK. The radio buttons and OnSetup both come through here, and ticks set earlier are
// lost because the sheet is filled anew.
void CTGenerateDlg::ShowKind(EGenerateKind kind)
{
    // The round trip sets the radio from the kind, so that Kind() and the window agree for the
    // calls below, such as OnSelectAll.
    UpdateData(TRUE);
    m_nKind = static_cast<int>(kind);
    UpdateData(FALSE);
    const bool costing = kind == EGenerateKind::Costing, exchange = kind == EGenerateKind::Exchange;
    GetDlgItem(IDC_NOTE)->ShowWindow(costing ? SW_HIDE : SW_SHOW);
    GetDlgItem(IDC_CURRENCY_LABEL)->ShowWindow(exchange ? SW_SHOW : SW_HIDE);
    GetDlgItem(IDC_CURRENCY)->ShowWindow(exchange ? SW_SHOW : SW_HIDE);
    GetDlgItem(IDC_SELECT_ALL)->ShowWindow(costing ? SW_HIDE : SW_SHOW);
    GetDlgItem(IDC_SELECT_NONE)->ShowWindow(costing ? SW_HIDE : SW_SHOW);

    m_nChecked = 0;
    // Undoes what the layout of the kind shown before did to column 1 and the row height, so that
    // LayoutSheet starts from the same measures each time.
    m_sheet.SetColWidth(1, m_nColWidth1);
    m_sheet.SetRowHeightDefault(m_nRowHeight);
    const CGenerateLayout& layout = GenerateLayout(kind);
    std::vector<int> widths;
    std::vector<CString> titles;
    for (const auto& [title, width] : layout.titles) {
        titles.emplace_back(title);
        widths.push_back(width);
    }
    LayoutSheet(m_sheet, this, IDC_HOLDER, widths, titles);
    m_sheet.SetMaxCol(kDataColumns);
    // With seven titles, columns 8 to 10 are hidden; they remain on the sheet for the builders,
    // which get this same sheet in OnOK.
    m_sheet.SetColsHidden(static_cast<LONG>(widths.size()) + 1, kDataColumns, TRUE);
    if (exchange)
        FillCurrencies();
    CTransferGenerate gen(g_pDB, m_sheet);
    const int rows = gen.Fill(kind);
    // gen ends with this method and OnOK makes another one, so the sign has to be kept in a member
    // for BuildCource.
    if (kind == EGenerateKind::Cource)
        m_strSign = gen.CourceSign();
    // A column number of 0 means that the layout has no such column. With no rows the range falls
    // back to row 1.
    for (int c : {layout.nTick, layout.nLast})
        if (c > 0) {
            m_sheet.SetSelection(1, c, rows > 0 ? rows : 1, c);
            m_sheet.SetAlignment(3, FALSE, 2, 0);
        }
    if (layout.nTick > 0 && (kind == EGenerateKind::Parallel || kind == EGenerateKind::Cource)) {
        m_sheet.SetSelection(1, layout.nTick, rows > 0 ? rows : 1, layout.nTick);
        m_sheet.SetFont("宋体", 9, FALSE, FALSE, FALSE, FALSE, RGB(255, 0, 0), FALSE, FALSE);
    }
    // Numbers, codes and names read as texts.
    m_sheet.SetSelection(1, 1, rows > 0 ? rows : 1, costing ? 2 : (layout.nLast > 0 ? layout.nLast - 1 : 1));
    m_sheet.SetAlignment(2, FALSE, 2, 0);
    m_sheet.SetSelection(1, 1, 1, 1);
    // Exchange accounts start out all ticked, and OnSelectAll sets the count and OK with them. The
    // other kinds start with no ticks, so EnableOK disables OK.
    if (rows > 0 && exchange)
        OnSelectAll();
    else
        EnableOK();
    // Costing is generated as a whole without ticking, so having rows is enough. This has to
    // follow EnableOK, which has just disabled the button.
    if (rows > 0 && costing)
        GetDlgItem(IDOK)->EnableWindow(TRUE);
}

void CTGenerateDlg::OnKindCustom() { ShowKind(EGenerateKind::Custom); }
void CTGenerateDlg::OnKindParallel() { ShowKind(EGenerateKind::Parallel); }
void CTGenerateDlg::OnKindCosting() { ShowKind(EGenerateKind::Costing); }
void CTGenerateDlg::OnKindExchange() { ShowKind(EGenerateKind::Exchange); }
void CTGenerateDlg::OnKindCource() { ShowKind(EGenerateKind::Cource); }

void CTGenerateDlg::OnSelectAll()
{
    const int tick = GenerateLayout(Kind()).nTick;
    if (tick == 0 || m_sheet.GetRowHidden(1))
        return;
    for (LONG r = 1; r <= m_sheet.GetMaxRow(); ++r)
        m_sheet.SetTextRC(r, tick, kTick);
    // The count is set to the number of rows, not added to: with 2 of 5 rows already ticked the
    // result is 5, not 7.
    m_nChecked = static_cast<int>(m_sheet.GetMaxRow());
    EnableOK();
}

void CTGenerateDlg::OnSelectNone()
{
    const int tick = GenerateLayout(Kind()).nTick;
    if (tick == 0)
        return;
    for (LONG r = 1; r <= m_sheet.GetMaxRow(); ++r)
        m_sheet.SetTextRC(r, tick, "");
    m_nChecked = 0;
    EnableOK();
}

void CTGenerateDlg::OnDblClickSheet(LONG nRow, LONG)
{
    UpdateData(TRUE);
    const CGenerateLayout& layout = GenerateLayout(Kind());
    // Row 0 and below are the headings, and a hidden row 1 marks a sheet without data; neither can
    // be ticked.
    if (layout.nTick == 0 || nRow < 1 || nRow > m_sheet.GetMaxRow() || m_sheet.GetRowHidden(1))
        return;
    if (m_sheet.GetTextRC(nRow, layout.nTick) == kTick) {
        m_sheet.SetTextRC(nRow, layout.nTick, "");
        --m_nChecked;
    } else {
        const CString last = m_sheet.GetTextRC(nRow, layout.nLast);
        CString month;
        month.Format("%02d", g_tmLogonTime.wMonth);
        // Characters 5 and 6 of the last-transfer text hold the month, compared as two digits:
        // March gives "03". The length test keeps an empty or short text from asking. Any answer
        // but yes leaves the row and the count unchanged.
        if (last.GetLength() >= 7 && last.Mid(5, 2) == month &&
            ::MessageBox(m_hWnd, "本张凭证本月已经结转过,再次结转吗?", kCaption, MB_YESNO | MB_ICONINFORMATION) !=
                IDYES)
            return;
        m_sheet.SetTextRC(nRow, layout.nTick, kTick);
        ++m_nChecked;
    }
    EnableOK();
}

void CTGenerateDlg::FillCurrencies()
{
    m_cbCurrency.ResetContent();
    // The item data carries the currency id that OnSelChangeCurrency passes to Fill, with 0 for
    // all currencies. Using the index AddString returns keeps each id with its own name wherever
    // the list places it.
    m_cbCurrency.SetItemData(m_cbCurrency.AddString("全部"), 0);
    CMqCwRows rows;
    if (SelectYear())
        MqCwQueryRows(g_pDB, "SELECT sExchName, byExchId FROM Cyrency ORDER BY byExchId", rows);
    for (const auto& r : rows)
        if (r.size() >= 2)
            m_cbCurrency.SetItemData(m_cbCurrency.AddString(r[0].c_str()),
                                     static_cast<DWORD_PTR>(std::atoi(r[1].c_str())));
    if (rows.empty())
        m_cbCurrency.AddString("没有外币");
    m_cbCurrency.SetCurSel(0);
}

// A currency lists its accounts unticked: the count starts again.
void CTGenerateDlg::OnSelChangeCurrency()
{
    const int n = m_cbCurrency.GetCurSel();
    // No selection counts as all currencies.
    const int exchId = n < 0 ? 0 : static_cast<int>(m_cbCurrency.GetItemData(n));
    CTransferGenerate(g_pDB, m_sheet).Fill(EGenerateKind::Exchange, exchId);
    m_nChecked = 0;
    EnableOK();
}

// The message map sends a whole range of ids here; one that is not in the table does nothing. The
// window for the button runs modally, and its kind is reloaded afterwards if it is the one on
// show.
void CTGenerateDlg::OnSetup(UINT nID)
{
    struct CSetup
    {
        UINT nID;
        TermDealWindow window;
        EGenerateKind kind;
    };
    static const CSetup kSetups[] = {
        {IDC_SET_CUSTOM, TermDealWindow::DefineSelf, EGenerateKind::Custom},
        {IDC_SET_PARALLEL, TermDealWindow::DefineParallel, EGenerateKind::Parallel},
        {IDC_SET_COSTING, TermDealWindow::DefineCosting, EGenerateKind::Costing},
        {IDC_SET_EXCHANGE, TermDealWindow::DefineExchange, EGenerateKind::Exchange},
        {IDC_SET_COURCE, TermDealWindow::DefineCource, EGenerateKind::Cource},
    };
    for (const CSetup& s : kSetups) {
        if (s.nID != nID)
            continue;
        const int result = RunTermDealWindow(s.window);
        UpdateData(TRUE);
        // The exchange list is reloaded only when its wizard was finished, so cancelling it keeps
        // the present ticks. The other kinds are reloaded whatever the result.
        if (Kind() == s.kind && (s.kind != EGenerateKind::Exchange || result == ID_WIZFINISH))
            ShowKind(s.kind);
        return;
    }
}

// Builds vouchers from the rows now on the sheet; this new CTransferGenerate shares only the sheet
// and the database with the one that filled it. Clearing m_vouchers first keeps an earlier run's
// lines out.
void CTGenerateDlg::OnOK()
{
    BeginWaitCursor();
    m_vouchers.Clear();
    UpdateData(TRUE);
    CTransferGenerate gen(g_pDB, m_sheet);
    switch (Kind()) {
    case EGenerateKind::Custom: gen.BuildCustom(m_vouchers); break;
    case EGenerateKind::Parallel: gen.BuildParallel(m_vouchers); break;
    case EGenerateKind::Costing: {
        CTCertificInfoDlg info(this);
        // Cancelling the settings dialog builds nothing and leaves m_vouchers empty.
        if (info.DoModal() == IDOK)
            gen.BuildCosting(m_vouchers, info.m_strSign, info.m_dtDate.m_dt);
        break;
    }
    case EGenerateKind::Exchange: {
        std::vector<LONG> ids;
        std::vector<CString> names;
        gen.ExchangeRows(ids, names);
        // With no account chosen the wizard is not opened. It builds into its own m_vouchers and
        // runs the voucher view itself, so this dialog's set stays empty for this kind.
        if (!ids.empty()) {
            CTExchangeCalSheet sheet("汇兑损益结转设置", nullptr, 0);
            // Both lists have to be in place before DoModal, because page 1 fills its table from
            // them while it is initialised. They run in parallel, one currency name for each
            // account id.
            sheet.m_page1.m_arrCodeId = ids;
            sheet.m_page1.m_arrExchName = names;
            sheet.SetWizardMode();
            sheet.DoModal();
        }
        break;
    }
    case EGenerateKind::Cource: gen.BuildCource(m_vouchers, m_strSign); break;
    }
    EndWaitCursor();
}

namespace {

int RunGenerate()
{
    CTGenerateDlg dlg(nullptr);
    return static_cast<int>(dlg.DoModal());
}

// Being at namespace scope, this object is constructed during static initialisation; it ties the
// Generate window to RunGenerate without a direct call to it here.
const CTermDealWindowRegistrar s_generate(TermDealWindow::Generate, &RunGenerate);

}  // namespace

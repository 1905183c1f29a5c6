// The opening-balance table and its entry dialog.
#include "SellBegleftDlg.h"

#include <cstdlib>
#include <cstring>
#include <iterator>

#include "BaseCommands.h"
#include "BookFrame.h"
#include "CertificCondenseDlg.h"
#include "GetData.h"
#include "GetDataText.h"
#include "MqCwDB.h"
#include "MqCwRecords.h"
#include "MxGridControl.h"
#include "MxLibrary.h"
#include "MxMessageBox.h"
#include "MxMoney.h"
#include "MxOnce.h"
#include "OleCurrency.h"
#include "MxbaseGlobals.h"
#include "SellCommon.h"
#include "SellFoundDlg.h"
#include "SellInfoDlg.h"
#include "SellWindows.h"
#include "SmallPickers.h"
#include "UiResource.h"

namespace {

using E = CSellBegleftEditDlg;
using T = CSellBegleftDlg;

CString Q(const CString& s) { return CMqCwDB::SQLQuote(s); }

void RegisterEditTemplate()
{
    if (!mx::FirstCall([] {}))
        return;
    DLGTEMPLATEDATA d;
    d.nID = E::IDD;
    d.dwStyle |= DS_CENTER;
    d.cx = 220, d.cy = 214;
    d.lpszCaption = "添加记录";
    const DWORD edit = ES_AUTOHSCROLL | WS_BORDER | WS_TABSTOP;
    const DWORD list = CBS_DROPDOWNLIST | WS_VSCROLL | WS_TABSTOP;
    // y is the top of the current line and moves on by 18 per line: date 10, voucher type 28,
    // number 46, project 64, house 82, client 100, direction 118, amount 136, digest 154, payment
    // 172. The last step of 22 puts the buttons at 194, ending at 208 within the height of 214. A
    // new line needs a larger cy.
    short y = 10;
    auto line = [&](const char* label, UINT id, UINT view, DWORD style = 0) {
        d.items.push_back(DlgLText(label, IDC_STATIC, 10, y + 2, 44, 9));
        d.items.push_back(DlgEditText(static_cast<int>(id), 56, y, 120, 13, edit | style));
        if (view)
            d.items.push_back(DlgPushButton(id == E::IDC_DATE ? "DATE" : "VIEW", static_cast<int>(view), 178, y, 16,
                                            13, WS_TABSTOP));
        y += 18;
    };
    line("日    期:", E::IDC_DATE, E::IDC_DATE_VIEW);
    d.items.push_back(DlgLText("凭证类别:", IDC_STATIC, 10, y + 2, 44, 9));
    d.items.push_back(DlgComboBox(E::IDC_SIGN, 56, y, 120, 100, list));
    y += 18;
    line("凭 证 号:", E::IDC_NUMBER, 0);
    line("项目名称:", E::IDC_PROJ, E::IDC_PROJ_VIEW);
    line("房   号:", E::IDC_FOUND, E::IDC_FOUND_VIEW);
    // Read-only because the client follows from the house: it is filled by OnFoundView or by
    // loading an existing entry.
    line("户  名:", E::IDC_CLIENT, 0, ES_READONLY);
    d.items.push_back(DlgLText("方  向:", IDC_STATIC, 10, y + 2, 44, 9));
    d.items.push_back(DlgComboBox(E::IDC_DIRECTION, 56, y, 60, 60, list));
    y += 18;
    line("金  额:", E::IDC_AMOUNT, 0);
    line("摘  要:", E::IDC_DIGEST, E::IDC_DIGEST_VIEW);
    // This label has an id of its own, unlike the others, so that OnInitDialog can hide it
    // together with its box and button.
    d.items.push_back(DlgLText("方  式:", E::IDC_PAY_LABEL, 10, y + 2, 44, 9));
    d.items.push_back(DlgEditText(E::IDC_PAY, 56, y, 120, 13, edit));
    d.items.push_back(DlgPushButton("VIEW", E::IDC_PAY_VIEW, 178, y, 16, 13, WS_TABSTOP));
    y += 22;
    d.items.push_back(DlgDefPushButton("确定", IDOK, 100, y, 50, 14, WS_TABSTOP));
    d.items.push_back(DlgPushButton("取消", IDCANCEL, 158, y, 50, 14, WS_TABSTOP));
    mx::ui::AddDialogTemplate(MX_THIS_MODULE(), d);
}

const CToolBarInfo kBar[] = {
    {307, ID_MXCMD_PRINT},
    {306, ID_MXCMD_PREVIEW},
    {0, 0},
    {304, ID_MXCMD_ADD},
    {302, ID_MXCMD_DELETE},
    {315, ID_MXCMD_MODIFY},
    {0, 0},
    {300, ID_MXCMD_HELP},
    {301, ID_MXCMD_EXIT},
};
const CBookRow kRow = {"期初余额表", T::IDD, ERight::None, kBar, static_cast<int>(std::size(kBar)), nullptr, 0, 0,
                       CSellReportWnd::IDC_HOLDER, 0, false, nullptr, 0};

// The set's start date, from the settings database.
COleDateTime StartDate()
{
    // This is the zero point of OLE dates and is what the caller gets when the settings database
    // or the account set cannot be read.
    COleDateTime start(1899, 12, 30, 0, 0, 0);
    if (g_pDB && g_lpszMqZwSetName && g_pDB->DBSelect(g_lpszMqZwSetName)) {
        _zAccountMInfo* acc = nullptr;
        // dtBegin is copied into start before the buffers are released; acc must not be used after
        // that.
        if (g_pDB->zAccountM_GetInfo(acc, g_lAccountId) == 0 && acc)
            start = COleDateTime(acc->dtBegin);
        g_pDB->zAccountM_ReleaseAllBuffer();
    }
    // The read above moved the shared connection to the settings database. Go back to the year
    // database on every path, because the queries that follow expect it.
    sellm::SelectYearDB();
    return start;
}

}  // namespace

// Checks that the text is digits only and strips leading zeros: "007" gives "7", "100" stays
// "100", and "000", an empty text or null give an empty result with true. On false, out may hold
// the digits before the bad character, so callers must not use it. out is emptied first and must
// therefore not be the string that pszText points into.
bool SellVoucherNumber(const char* pszText, CString& out)
{
    out.Empty();
    bool nonZero = false;
    for (const char* p = pszText; p && *p; ++p) {
        if (*p < '0' || *p > '9')
            return false;
        if (*p != '0' || nonZero) {
            out += *p;
            nonZero = true;
        }
    }
    return true;
}

// ---- the entry dialog ----

CSellBegleftEditDlg::CSellBegleftEditDlg(CWnd* pParent) : CSellDialog(IDD, pParent) { RegisterEditTemplate(); }
CSellBegleftEditDlg::~CSellBegleftEditDlg() = default;

void CSellBegleftEditDlg::DoDataExchange(CDataExchange* pDX)
{
    CMxQueryDialog::DoDataExchange(pDX);
    DDX_Text(pDX, IDC_DATE, m_strDate);
    DDX_Text(pDX, IDC_NUMBER, m_strNumber);
    DDX_Text(pDX, IDC_PROJ, m_strProj);
    DDX_Text(pDX, IDC_FOUND, m_strFound);
    DDX_Text(pDX, IDC_CLIENT, m_strClient);
    DDX_Text(pDX, IDC_AMOUNT, m_strAmount);
    DDX_Text(pDX, IDC_DIGEST, m_strDigest);
    DDX_Text(pDX, IDC_PAY, m_strPay);
    // Both lists travel as positions: direction 0 is debit and 1 is credit, and m_nSign indexes
    // CGetData::m_csaSignTable.
    DDX_CBIndex(pDX, IDC_DIRECTION, m_nDirection);
    DDX_CBIndex(pDX, IDC_SIGN, m_nSign);
}

BOOL CSellBegleftEditDlg::OnInitDialog()
{
    m_dtDefault = sellm::DefaultOpeningDate(StartDate());
    if (m_strDate.IsEmpty())
        m_strDate = m_dtDefault.Format("%Y-%m-%d");
    // A nonzero m_lTieId means that an existing entry is being modified; the caller sets it before
    // DoModal. The payment mode is joined with LEFT JOIN so that an entry without one still loads,
    // while a missing house or client gives no row and leaves the fields at their starting values.
    if (m_lTieId) {
        const auto rows = sellm::QueryRows(
            "SELECT s.sDigest, s.bDirect, s.mMoney, m.dtBill, m.lRegId, m.sSign, f.sProjId, f.sFoundId, cl.sClientName, "
            "y.sPayName FROM RegSub s INNER JOIN RegMain m ON m.lTieId = s.lTieId INNER JOIN SellMTable t ON t.lTieId = "
            "m.lTieId INNER JOIN SellMFound f ON f.lId = t.lLink INNER JOIN SellMClient cl ON cl.sProjId = f.sProjId "
            "AND cl.sClientId = f.sClientId LEFT JOIN SellMPay y ON y.sPayId = t.sPayId WHERE s.lTieId = " +
            CString(std::to_string(m_lTieId).c_str()));
        if (!rows.empty()) {
            const auto& r = rows[0];
            m_strDigest = r[0];
            m_nDirection = std::atoi(r[1]) != 0 ? 0 : 1;
            m_strAmount = sellm::MoneyText(mx::CMoney::Of(r[2]));
            // Keeps the ten characters of a date such as 2023-12-31 and drops a time behind it.
            m_strDate = r[3].Left(10);
            // A voucher number of 0 stands for none and is shown as an empty box; Accept turns the
            // empty box back into 0.
            m_strNumber = std::atol(r[4]) ? r[4] : CString();
            // The project is loaded as its id, whereas the picker puts in its name. Accept and
            // OnFoundView look it up by either.
            m_strProj = r[6], m_strFound = r[7], m_strClient = r[8], m_strPay = r[9];
            for (int i = 0; i < CGetData::m_csaSignTable.GetSize(); ++i)
                if (CGetData::m_csaSignTable[i] == r[5])
                    m_nSign = i;
        }
    }
    CMxQueryDialog::OnInitDialog();
    if (m_lTieId)
        SetWindowText("修改记录");
    CComboBox* direction = static_cast<CComboBox*>(GetDlgItem(IDC_DIRECTION));
    direction->AddString("借");
    direction->AddString("贷");
    CComboBox* sign = static_cast<CComboBox*>(GetDlgItem(IDC_SIGN));
    // The list must keep the order of the table, because Accept uses the selected position as the
    // table index. Do not add CBS_SORT to the list style.
    for (int i = 0; i < CGetData::m_csaSignTable.GetSize(); ++i) {
        CString entry;
        entry.Format("(%s)%s", CGetData::m_csaSignTable[i].GetString(),
                     i < CGetData::m_csaSignNameTable.GetSize() ? CGetData::m_csaSignNameTable[i].GetString() : "");
        sign->AddString(entry);
    }
    // The exchange is repeated here because the lists were still empty during the base call, so
    // their positions could not be selected then.
    UpdateData(FALSE);
    // Only accounts with the bS1 role take a payment mode. Accept skips its check under the same
    // condition, so a hidden box can never block the entry.
    if (!m_bS1)
        for (UINT id : {UINT(IDC_PAY_LABEL), UINT(IDC_PAY), UINT(IDC_PAY_VIEW)})
            if (CWnd* w = GetDlgItem(static_cast<int>(id)))
                w->ShowWindow(SW_HIDE);
    // Starting point for the undo in OnCommand: the first refused keystroke falls back to the text
    // loaded here.
    GetDlgItemText(IDC_AMOUNT, m_strBeforeAmount);
    GetDlgItemText(IDC_NUMBER, m_strBeforeNumber);
    return TRUE;
}

BOOL CSellBegleftEditDlg::OnCommand(WPARAM wParam, LPARAM lParam)
{
    const UINT id = LOWORD(wParam), code = HIWORD(wParam);
    // Checks the amount and the voucher number on each change and puts the last accepted text back
    // when the new one fails: after "12", typing "12a" in the number box restores "12". The
    // restore raises EN_CHANGE again, this time with a text that was accepted before, which ends
    // the chain. The caret is moved to the end because setting the text resets it to the start.
    if (code == EN_CHANGE && (id == IDC_AMOUNT || id == IDC_NUMBER)) {
        CString text, number;
        GetDlgItemText(static_cast<int>(id), text);
        CString& before = id == IDC_AMOUNT ? m_strBeforeAmount : m_strBeforeNumber;
        // The stripped number is not used here, so leading zeros stay visible while typing; Accept
        // removes them.
        const bool ok = id == IDC_AMOUNT ? SellNumberText(text, 2, true) : SellVoucherNumber(text, number);
        if (ok) {
            before = text;
        } else {
            SetDlgItemText(static_cast<int>(id), before);
            if (CEdit* e = static_cast<CEdit*>(GetDlgItem(static_cast<int>(id))))
                e->SetSel(before.GetLength(), before.GetLength());
        }
        return TRUE;
    }
    if (code == BN_CLICKED) {
        const struct
        {
            UINT nID;
            void (CSellBegleftEditDlg::*pfn)();
        } buttons[] = {{IDC_DATE_VIEW, &CSellBegleftEditDlg::OnDateView},
                       {IDC_PROJ_VIEW, &CSellBegleftEditDlg::OnProjView},
                       {IDC_FOUND_VIEW, &CSellBegleftEditDlg::OnFoundView},
                       {IDC_PAY_VIEW, &CSellBegleftEditDlg::OnPayView}};
        for (const auto& b : buttons)
            if (b.nID == id) {
                (this->*b.pfn)();
                return TRUE;
            }
        if (id == IDC_DIGEST_VIEW) {
            // Stores what has been typed so far; otherwise the UpdateData(FALSE) after the picker
            // would overwrite the other boxes with old member values. The other picker handlers do
            // the same.
            UpdateData(TRUE);
            CCertificCondenseDlg dlg(this);
            dlg.m_bPickMode = 1;
            if (dlg.DoModal() == IDOK) {
                m_strDigest = dlg.m_strDigest;
                UpdateData(FALSE);
            }
            return TRUE;
        }
    }
    return CMxQueryDialog::OnCommand(wParam, lParam);
}

void CSellBegleftEditDlg::OnDateView()
{
    UpdateData(TRUE);
    CDlgMscal dlg(CRect(200, 150, 300, 250), this);
    if (dlg.DoModal() == IDOK) {
        m_strDate = dlg.m_dtDate.Format("%Y-%m-%d");
        UpdateData(FALSE);
    }
}

void CSellBegleftEditDlg::OnProjView()
{
    UpdateData(TRUE);
    CSellMProjDlg dlg(this);
    if (dlg.DoModal() == IDOK) {
        // The house and the client keep their contents when the project changes; Accept checks
        // them against the new project.
        m_strProj = dlg.m_strProjName;
        UpdateData(FALSE);
    }
}

void CSellBegleftEditDlg::OnPayView()
{
    UpdateData(TRUE);
    CSellMPayDlg dlg(this);
    if (dlg.DoModal() == IDOK) {
        m_strPay = dlg.m_strPayName;
        UpdateData(FALSE);
    }
}

void CSellBegleftEditDlg::OnFoundView()
{
    UpdateData(TRUE);
    if (m_strProj.IsEmpty()) {
        Refuse("项目不能为空！", IDC_PROJ);
        return;
    }
    // The box may hold a name typed or picked, or an id, so both are tried. The house picker is
    // given the id.
    const CString proj =
        sellm::FirstValue("SELECT sProjId FROM SellMProj WHERE sProjName = " + Q(m_strProj) + " OR sProjId = " + Q(m_strProj));
    if (proj.IsEmpty()) {
        Refuse("指定的项目信息不存在！", IDC_PROJ);
        return;
    }
    CSellMFoundDlg dlg(this);
    dlg.m_strProjId = proj;
    if (dlg.DoModal() != IDOK)
        return;
    // House and client are taken over together, since the client box cannot be typed in and Accept
    // requires the two to belong together.
    m_strFound = dlg.m_strFoundId;
    m_strClient = dlg.m_strClientName;
    UpdateData(FALSE);
}

// Always answers false, so a check in Accept can show its message, set the focus and fail in one
// return statement.
bool CSellBegleftEditDlg::Refuse(const char* pszText, UINT nFocus)
{
    sellm::SayDefault(this, pszText, nFocus);
    return false;
}

// Checks the fields in a fixed order, stops at the first failure, and fills m_entry only when all
// have passed. Later checks build on earlier results: the house lookup needs the project id, and
// the client lookup needs the house.
bool CSellBegleftEditDlg::Accept()
{
    COleDateTime when;
    // The date must lie in the month of the default date and not after its day. With a default of
    // 2023-12-31, 2023-12-05 passes while 2023-11-30 and 2024-01-01 are refused. The parse stands
    // first because when is meaningful only after it succeeds.
    const bool dateOk = ParseBookDate(m_strDate, when) && when.GetYear() == m_dtDefault.GetYear() &&
                        when.GetMonth() == m_dtDefault.GetMonth() && when.GetDay() <= m_dtDefault.GetDay();
    if (!dateOk) {
        sellm::Say(this, "日期输入无效", IDC_DATE);
        m_strDate = m_dtDefault.Format("%Y-%m-%d");
        UpdateData(FALSE);
        return false;
    }
    CString number;
    // A text that is not all digits counts as no number instead of being refused. "007" becomes
    // "7" and is stored as 7; an empty text is stored as 0.
    if (!SellVoucherNumber(m_strNumber, number))
        number.Empty();
    m_strNumber = number;
    if (m_strProj.IsEmpty())
        return Refuse("项目不能为空！", IDC_PROJ);
    const CString proj =
        sellm::FirstValue("SELECT sProjId FROM SellMProj WHERE sProjName = " + Q(m_strProj) + " OR sProjId = " + Q(m_strProj));
    if (proj.IsEmpty())
        return Refuse("指定的项目信息不存在！", IDC_PROJ);
    if (m_strFound.IsEmpty())
        return Refuse("房号不能为空！", IDC_FOUND);
    if (sellm::FirstValue("SELECT sFoundId FROM SellMFound WHERE sProjId = " + Q(proj) + " AND sFoundId = " + Q(m_strFound))
            .IsEmpty())
        return Refuse("指定的房号信息不存在！", IDC_FOUND);
    if (m_strClient.IsEmpty())
        return Refuse("客户信息不能为空！", IDC_CLIENT);
    // link is the lId of the SellMFound row that matches project, house and client name; 0 means
    // there is none. The client id is then read from that row, not looked up by name, so it is the
    // one the house record holds.
    const LONG link = sellm::OpeningHouse(proj, m_strFound, m_strClient);
    if (!link)
        return Refuse("该客户没有此房号！", IDC_CLIENT);
    const CString client =
        sellm::FirstValue("SELECT sClientId FROM SellMFound WHERE lId = " + CString(std::to_string(link).c_str()));
    // Stays empty for an account without the bS1 role, whatever the hidden payment box contains.
    CString pay;
    if (m_bS1) {
        if (m_strPay.IsEmpty())
            return Refuse("付款方式不能为空！", IDC_PAY);
        pay = sellm::FirstValue("SELECT sPayId FROM SellMPay WHERE sPayName = " + Q(m_strPay) + " OR sPayId = " +
                                Q(m_strPay));
        if (pay.IsEmpty())
            return Refuse("指定的付款方式不存在！", IDC_PAY);
    }
    CY cy{};
    // Refuses text that is no amount as well as zero in any spelling, such as "0.00". cy serves
    // only for this test; the entry carries the amount as text.
    if (!mx::MoneyFromText(m_strAmount, cy) || cy.int64 == 0) {
        sellm::Say(this, "金额不能为0", IDC_AMOUNT);
        return false;
    }
    if (m_strDigest.IsEmpty()) {
        sellm::Say(this, "摘要不能为空", IDC_DIGEST);
        return false;
    }
    // The limit counts bytes, not characters: in a double-byte code page it is reached with
    // fifteen Chinese characters.
    if (std::strlen(m_strDigest) > 30) {
        sellm::Say(this, "摘要不能超过30个字节！", IDC_DIGEST);
        return false;
    }
    // Starts from an empty record so that nothing of an earlier entry remains in a field that is
    // not set below.
    m_entry = sellm::COpening();
    m_entry.lCodeId = m_lCodeId;
    m_entry.dtBill = when;
    // With no selection the index is -1 and strSign keeps its default.
    if (m_nSign >= 0 && m_nSign < CGetData::m_csaSignTable.GetSize())
        m_entry.strSign = CGetData::m_csaSignTable[m_nSign];
    m_entry.lRegId = std::atol(m_strNumber);
    m_entry.bDebit = m_nDirection == 0;
    m_entry.strAmount = m_strAmount;
    m_entry.strDigest = m_strDigest;
    m_entry.strProjId = proj;
    m_entry.strFoundId = m_strFound;
    m_entry.strClientId = client;
    m_entry.strPayId = pay;
    m_entry.lLink = link;
    return true;
}

void CSellBegleftEditDlg::OnOK()
{
    UpdateData(TRUE);
    // The dialog closes only when Accept succeeds, so IDOK tells the caller that m_entry is
    // complete.
    if (Accept())
        EndDialog(IDOK);
}

// ---- the table ----

BEGIN_MESSAGE_MAP(CSellBegleftDlg, CSellReportWnd)
ON_COMMAND(ID_MXCMD_ADD, OnAdd)
ON_COMMAND(ID_MXCMD_MODIFY, OnModify)
ON_COMMAND(ID_MXCMD_DELETE, OnDelete)
ON_CBN_SELCHANGE(CSellBegleftDlg::IDC_ACCOUNT, OnSelAccount)
END_MESSAGE_MAP()

CSellBegleftDlg::CSellBegleftDlg(CWnd* pParent) : CSellReportWnd(kRow, "期初余额表", pParent)
{
    SellReportTemplate(IDD, "期初余额表", 470, 270,
                       {DlgLText("科目名称", IDC_STATIC, 8, 52, 36, 9),
                        DlgComboBox(IDC_ACCOUNT, 46, 50, 160, 120, CBS_DROPDOWNLIST | WS_VSCROLL | WS_TABSTOP)});
}

CSellBegleftDlg::~CSellBegleftDlg() = default;

void CSellBegleftDlg::DoDataExchange(CDataExchange* pDX)
{
    CSellReportWnd::DoDataExchange(pDX);
    DDX_Control(pDX, IDC_ACCOUNT, m_comboAccount);
}

BOOL CSellBegleftDlg::OnInitDialog()
{
    CSellReportWnd::OnInitDialog();
    // Offers only detail accounts that have at least one sales role. The account id travels as
    // item data, so Account() need not parse the list text.
    for (const auto& r : sellm::QueryRows("SELECT c.sCode, c.sCodeName, c.lId FROM SellMCode k INNER JOIN Code c ON "
                                          "k.lId = c.lId WHERE c.bEnd = 1 AND (k.bS1 = 1 OR k.bS2 = 1 OR k.bS3 = 1) "
                                          "ORDER BY c.sCode")) {
        const int i = m_comboAccount.AddString(r[0] + " " + r[1]);
        m_comboAccount.SetItemData(i, static_cast<DWORD_PTR>(std::atol(r[2])));
    }
    // SetCurSel sends no selection message, so the grid has to be filled explicitly. With no
    // accounts the call fails and Account() answers 0.
    m_comboAccount.SetCurSel(0);
    FillGrid();
    return TRUE;
}

LONG CSellBegleftDlg::Account() const
{
    const int sel = m_comboAccount.GetCurSel();
    return sel >= 0 ? static_cast<LONG>(m_comboAccount.GetItemData(sel)) : 0;
}

// Rebuilds the grid from the database. Grid rows and m_rows must stay in the same order, because
// OnModify and OnDelete use the grid's row number as an index into m_rows.
void CSellBegleftDlg::FillGrid()
{
    HEADITEM items[] = {{"日期", 65, 0}, {"凭证号数", 60, 0}, {"摘要", 100, 0}, {"项目名称", 65, 0}, {"房号", 65, 0}, {"户名", 80, 0}, {"方向", 40, 0}, {"金额", 100, 8}};
    SetHeader(items, 8);
    m_grid.SetRowCount(0);
    sellm::ReadOpenings(Account(), m_rows);
    for (const auto& r : m_rows)
        AppendRow({r.strDate, r.strVoucher, r.strDigest, r.strProjName, r.strFoundId, r.strClientName,
                   r.bDebit ? "借" : "贷", sellm::MoneyText(r.mMoney)},
                  r.lTieId);
}

// Reads the roles afresh and hands them to the entry dialog. This must happen before DoModal,
// since OnInitDialog uses m_bS1 and Accept copies m_lCodeId. False, for no account or one without
// a role, makes the callers return without opening the dialog.
bool CSellBegleftDlg::Roles(LONG lCodeId, CSellBegleftEditDlg& dlg)
{
    const auto rows = sellm::QueryRows("SELECT bS1, bS2, bS3 FROM SellMCode WHERE lId = " +
                                       CString(std::to_string(lCodeId).c_str()));
    if (!lCodeId || rows.empty())
        return false;
    dlg.m_lCodeId = lCodeId;
    dlg.m_bS1 = std::atoi(rows[0][0]) != 0;
    dlg.m_bS2 = std::atoi(rows[0][1]) != 0;
    dlg.m_bS3 = std::atoi(rows[0][2]) != 0;
    return dlg.m_bS1 || dlg.m_bS2 || dlg.m_bS3;
}

void CSellBegleftDlg::OnAdd()
{
    CSellBegleftEditDlg dlg(this);
    if (!Roles(Account(), dlg) || dlg.DoModal() != IDOK)
        return;
    const sellm::CSellWriteResult r = sellm::AddOpening(dlg.m_entry);
    if (!r)
        sellm::Say(this, r.strMessage);
    // Refills after a failed write too, so the table shows what the database really holds.
    FillGrid();
}

void CSellBegleftDlg::OnModify()
{
    const LONG row = m_grid.GetCurrentRow();
    // Covers both a grid without a current row and a row number beyond the entries read.
    if (row < 0 || row >= static_cast<LONG>(m_rows.size())) {
        sellm::Say(this, "请先选择要修改的行!");
        return;
    }
    CSellBegleftEditDlg dlg(this);
    // Set before DoModal: the nonzero id makes the dialog load this entry and change its caption.
    dlg.m_lTieId = m_rows[static_cast<std::size_t>(row)].lTieId;
    if (!Roles(Account(), dlg) || dlg.DoModal() != IDOK)
        return;
    const sellm::CSellWriteResult r = sellm::ModifyOpening(dlg.m_lTieId, dlg.m_entry);
    if (!r)
        sellm::Say(this, r.strMessage);
    FillGrid();
}

void CSellBegleftDlg::OnDelete()
{
    const LONG row = m_grid.GetCurrentRow();
    if (row < 0 || row >= static_cast<LONG>(m_rows.size())) {
        sellm::Say(this, "请先选择要删除的行!");
        return;
    }
    if (::MessageBox(m_hWnd, "确定删除吗?", sellm::kTitle, MB_OKCANCEL | MB_ICONINFORMATION) != IDOK)
        return;
    const sellm::CSellWriteResult r = sellm::DeleteOpening(m_rows[static_cast<std::size_t>(row)].lTieId);
    if (!r)
        sellm::Say(this, r.strMessage);
    FillGrid();
}

void CSellBegleftDlg::OnGridDblClick(LONG lRow, LONG)
{
    // OnModify works on the grid's current row, so the clicked row has to become current first.
    m_grid.SetCurrentRow(lRow);
    OnModify();
}

int RunSellOpenings()
{
    CSellBegleftDlg dlg;
    return static_cast<int>(dlg.DoModal());
}

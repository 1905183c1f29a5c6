// The code-length settings: template, the read of the three rows, the
// boxes locked by existing records, the "0" refusal and the one-transaction
// write of the lengths.
#include "SellCodeSetDlg.h"

#include <cstdlib>
#include <iterator>

#include "CertificTrans.h"
#include "Controls.h"
#include "MqCwDB.h"
#include "MxLibrary.h"
#include "MxbaseGlobals.h"
#include "MxOnce.h"
#include "SellCommon.h"
#include "SellWindows.h"
#include "UiResource.h"

namespace {

using D = CSellCodeSetDlg;

void RegisterTemplate()
{
    if (!mx::FirstCall([] {}))
        return;
    DLGTEMPLATEDATA d;
    d.nID = D::IDD;
    d.dwStyle |= DS_CENTER;
    d.cx = 214, d.cy = 104;
    d.lpszCaption = "编码设置";
    // ES_NUMBER keeps typed input to digits; together with the one-character limit set in
    // OnInitDialog, a typed length is a single digit.
    const DWORD edit = ES_AUTOHSCROLL | ES_NUMBER | WS_BORDER | WS_TABSTOP;
    d.items = {
        DlgLText("项目编码长度：", IDC_STATIC, 10, 12, 76, 9),
        DlgEditText(D::IDC_PROJ_LEN, 88, 10, 24, 13, edit),
        DlgLText("（最大长度为９位）", IDC_STATIC, 118, 12, 86, 9),
        DlgLText("客户编码长度：", IDC_STATIC, 10, 32, 76, 9),
        DlgEditText(D::IDC_CLIENT_LEN, 88, 30, 24, 13, edit),
        DlgLText("（最大长度为９位）", IDC_STATIC, 118, 32, 86, 9),
        DlgLText("付款方式编码长度：", IDC_STATIC, 10, 52, 76, 9),
        DlgEditText(D::IDC_PAY_LEN, 88, 50, 24, 13, edit),
        DlgLText("（最大长度为９位）", IDC_STATIC, 118, 52, 86, 9),
        DlgDefPushButton("确定", IDOK, 98, 80, 50, 14, WS_TABSTOP),
        DlgPushButton("取消", IDCANCEL, 154, 80, 50, 14, WS_TABSTOP),
    };
    mx::ui::AddDialogTemplate(MX_THIS_MODULE(), d);
}

// The table name goes into the statement unquoted, so pass only fixed names from the code. Rows
// whose lId is 0 or less do not count as records.
bool HasRecords(const char* table)
{
    return !sellm::QueryRows(CString("Select lId From ") + table + " Where lId > 0").empty();
}

}  // namespace

// True means that the row exists, not that its length is usable: text that is no number gives 0.
// When the row is missing, nLength keeps the caller's value.
bool sellm::ReadCodeLength(const char* pszKind, int& nLength)
{
    const auto rows = QueryRows("Select sLength From SellMSet Where sName = " + CMqCwDB::SQLQuote(pszKind));
    if (rows.empty())
        return false;
    nLength = std::atoi(rows[0][0]);
    return true;
}

BEGIN_MESSAGE_MAP(CSellCodeSetDlg, CMxQueryDialog)
ON_EN_CHANGE(CSellCodeSetDlg::IDC_PROJ_LEN, OnChangeProj)
ON_EN_CHANGE(CSellCodeSetDlg::IDC_CLIENT_LEN, OnChangeClient)
ON_EN_CHANGE(CSellCodeSetDlg::IDC_PAY_LEN, OnChangePay)
END_MESSAGE_MAP()

CSellCodeSetDlg::CSellCodeSetDlg(CWnd* pParent) : CSellDialog(IDD, pParent) { RegisterTemplate(); }
CSellCodeSetDlg::~CSellCodeSetDlg() = default;

void CSellCodeSetDlg::DoDataExchange(CDataExchange* pDX)
{
    CMxQueryDialog::DoDataExchange(pDX);
    DDX_Text(pDX, IDC_PROJ_LEN, m_strProj);
    DDX_Text(pDX, IDC_CLIENT_LEN, m_strClient);
    DDX_Text(pDX, IDC_PAY_LEN, m_strPay);
}

// The three rows by name, all of them, or the settings do not open.
BOOL CSellCodeSetDlg::OnInitDialog()
{
    // The order must match sellm::kCodeKinds, because the loop below pairs the two by index.
    CString* members[] = {&m_strProj, &m_strClient, &m_strPay};
    const auto rows = sellm::QueryRows("Select sName, sLength From SellMSet Where lId > 0 ORDER BY lId");
    int found = 0;
    // The break counts each kind once even if its name occurs twice, so found reaches 3 only when
    // all three names are present. A stored "0" is shown as an empty box, which OnOK then refuses
    // until a length is typed.
    for (int i = 0; i < 3; ++i)
        for (const auto& r : rows)
            if (r.size() >= 2 && r[0] == sellm::kCodeKinds[i]) {
                *members[i] = r[1] == "0" ? CString() : r[1];
                ++found;
                break;
            }
    // The members are filled before this call because its data exchange copies them into the
    // boxes.
    CMxQueryDialog::OnInitDialog();
    // Ending with 0 lets the caller of DoModal tell this case from both IDOK and IDCANCEL.
    if (found != 3) {
        sellm::Say(this, "读取编码信息错误！");
        EndDialog(0);
        return TRUE;
    }
    // Existing records already carry codes of the current length, so a box is disabled as soon as
    // its table has one record.
    const struct
    {
        UINT nEdit;
        const char* table;
    } locks[] = {{IDC_PROJ_LEN, "SellMProj"}, {IDC_CLIENT_LEN, "SellMClient"}, {IDC_PAY_LEN, "SellMPay"}};
    for (const auto& l : locks) {
        CEdit* e = static_cast<CEdit*>(GetDlgItem(static_cast<int>(l.nEdit)));
        if (!e)
            continue;
        // The limit applies to typing only; a longer text that was put in from the database is not
        // cut.
        e->LimitText(1);
        e->EnableWindow(!HasRecords(l.table));
    }
    return TRUE;
}

// Runs on each edit of a box and keeps the member in step with it. Clearing the box raises
// EN_CHANGE again; that nested call reads an empty text and returns at the test, so the message
// appears once.
void CSellCodeSetDlg::Changed(UINT nEdit, CString& member)
{
    GetDlgItemText(static_cast<int>(nEdit), member);
    if (member != "0")
        return;
    sellm::SayDefault(this, "编码长度不能为0");
    member.Empty();
    SetDlgItemText(static_cast<int>(nEdit), "");
}

void CSellCodeSetDlg::OnChangeProj() { Changed(IDC_PROJ_LEN, m_strProj); }
void CSellCodeSetDlg::OnChangeClient() { Changed(IDC_CLIENT_LEN, m_strClient); }
void CSellCodeSetDlg::OnChangePay() { Changed(IDC_PAY_LEN, m_strPay); }

void CSellCodeSetDlg::OnOK()
{
    UpdateData(TRUE);
    // The table holds references, so it sees the texts that UpdateData has just stored. Its order
    // is that of sellm::kCodeKinds, since the UPDATE loop below uses one index for both.
    const struct
    {
        const CString& value;
        const char* refusal;
        UINT nEdit;
    } checks[] = {{m_strProj, "请输入项目编码长度！", IDC_PROJ_LEN},
                  {m_strClient, "请输入客户编码长度！", IDC_CLIENT_LEN},
                  {m_strPay, "请输入付款方式编码长度！", IDC_PAY_LEN}};
    // Stops at the first empty box, so the user gets one message at a time and the focus lands on
    // the box it names.
    for (const auto& c : checks)
        if (c.value.IsEmpty()) {
            sellm::Say(this, c.refusal, c.nEdit);
            return;
        }
    // All three rows are written, changed or not. A locked box still delivers its text to
    // UpdateData, so its row gets the same length back.
    std::vector<CString> sql;
    for (int i = 0; i < 3; ++i)
        sql.push_back("UPDATE SellMSet SET sLength = " + CMqCwDB::SQLQuote(checks[i].value) +
                      " WHERE sName = " + CMqCwDB::SQLQuote(sellm::kCodeKinds[i]));
    if (!sellm::SelectYearDB() || !CMqCwTrans::Run(g_pDB, "SellCodeSet", sql)) {
        sellm::Say(this, "保存编码设置失败！");
        return;
    }
    EndDialog(IDOK);
}

// Answers IDOK after a successful write, IDCANCEL when cancelled and 0 when the three rows could
// not be read.
int RunSellCodeSet()
{
    CSellCodeSetDlg dlg(nullptr);
    return static_cast<int>(dlg.DoModal());
}

// The house-sales condition dialogs: the three templates made from their
// rows, the pickers, the bound filters and the checks of 确定.
#include "SellQueryDlg.h"

#include <iterator>

#include "BookFrame.h"
#include "Controls.h"
#include "MqCwDB.h"
#include "MxLibrary.h"
#include "SellCommon.h"
#include "SellInfoDlg.h"
#include "SellClientPickDlg.h"
#include "DatePick.h"
#include "UiResource.h"

// The flags of a kind steer the template, the data exchange and the buttons alike, so the exchange
// does not ask for a control that the kind's template lacks. A new optional line needs its flag
// tested in each of these places.
const CSellQueryKind kGatherQuery{3008, "房屋销售收款查询", true, false, false, true, false, "日    期：", "--"};
const CSellQueryKind kDetailQuery{3011, "房屋销售查询", true, true, false, false, false, "日    期：", "----"};
const CSellQueryKind kProjQuery{3012, "房屋销售项目明细查询", false, false, true, false, true, "开始日期：",
                                "结束日期："};

namespace {

using D = CSellQueryDlg;

CString Q(const CString& s) { return CMqCwDB::SQLQuote(s); }

// The template of a kind: the lines it asks for, one under the other.
void RegisterTemplate(const CSellQueryKind& k)
{
    // The static list lasts as long as the program: a template is built for the first dialog of
    // its kind, and later dialogs with the same number return here.
    static std::vector<UINT> done;
    for (UINT id : done)
        if (id == k.nTemplate)
            return;
    done.push_back(k.nTemplate);
    DLGTEMPLATEDATA d;
    d.nID = k.nTemplate;
    d.dwStyle |= DS_CENTER;
    d.lpszCaption = k.pszCaption;
    const DWORD edit = ES_AUTOHSCROLL | WS_BORDER | WS_TABSTOP;
    // The top of the next line, captured by reference and moved down 18 by both helpers. With a
    // payment line but no house, client or bounds, the project is at 10, payment at 28, the dates
    // at 46 and 64, the check boxes at 82 and the buttons at 100, so the height becomes 100 + 22 =
    // 122.
    short y = 10;
    auto line = [&](const char* label, UINT idEdit, UINT idView, const char* view) {
        d.items.push_back(DlgLText(label, IDC_STATIC, 10, y + 2, 52, 9));
        d.items.push_back(DlgEditText(static_cast<int>(idEdit), 64, y, 120, 13, edit));
        if (idView)
            d.items.push_back(DlgPushButton(view, static_cast<int>(idView), 186, y, 16, 13, WS_TABSTOP));
        y += 18;
    };
    auto bounds = [&](const char* label, UINT low, UINT high, const char* unit) {
        d.items.push_back(DlgLText(label, IDC_STATIC, 10, y + 2, 52, 9));
        d.items.push_back(DlgEditText(static_cast<int>(low), 64, y, 54, 13, edit));
        d.items.push_back(DlgLText("--", IDC_STATIC, 121, y + 2, 10, 9));
        d.items.push_back(DlgEditText(static_cast<int>(high), 132, y, 54, 13, edit));
        d.items.push_back(DlgLText(unit, IDC_STATIC, 188, y + 2, 20, 9));
        y += 18;
    };
    line("项目名称：", D::IDC_PROJ, D::IDC_PROJ_VIEW, "VIEW");
    if (k.bHouse)
        line(k.bClient ? "房    号：" : "房号：", D::IDC_FOUND, D::IDC_FOUND_VIEW, "VIEW");
    if (k.bClient)
        line("户    名：", D::IDC_CLIENT, D::IDC_CLIENT_VIEW, "VIEW");
    if (k.bPay)
        line("付款方式：", D::IDC_PAY, D::IDC_PAY_VIEW, "VIEW");
    if (k.bBounds) {
        bounds("收款总额：", D::IDC_PAID_LOW, D::IDC_PAID_HIGH, "元");
        bounds("合同面积：", D::IDC_AREA_LOW, D::IDC_AREA_HIGH, "平米");
        bounds("面积差：", D::IDC_DIFF_LOW, D::IDC_DIFF_HIGH, "平米");
        bounds("未付款余额：", D::IDC_UNPAID_LOW, D::IDC_UNPAID_HIGH, "元");
    }
    line(k.pszFrom, D::IDC_FROM, D::IDC_FROM_VIEW, "DATE");
    line(k.pszTo, D::IDC_TO, D::IDC_TO_VIEW, "DATE");
    d.items.push_back(DlgCheckBox("包含未记账凭证", D::IDC_UNPOSTED, 64, y, 80, 10, WS_TABSTOP));
    if (k.bHistory)
        d.items.push_back(DlgCheckBox("包含历史信息", D::IDC_HISTORY, 146, y, 70, 10, WS_TABSTOP));
    // Both check boxes share one row, so y moves on once, after the optional second one.
    y += 18;
    d.items.push_back(DlgDefPushButton("确定", IDOK, 96, y, 50, 14, WS_TABSTOP));
    d.items.push_back(DlgPushButton("取消", IDCANCEL, 152, y, 50, 14, WS_TABSTOP));
    d.cx = 214, d.cy = static_cast<short>(y + 22);
    mx::ui::AddDialogTemplate(MX_THIS_MODULE(), d);
}

// The bound boxes: low, high, with or without a minus.
struct CBound
{
    UINT nID;
    // Whether SellBoundText accepts a leading minus in this box; only the two area difference
    // bounds do.
    bool bMinus;
};
// The position in this table is also the index into members in DoDataExchange and into
// m_strBefore. Reordering or adding a row means changing members in the same way, or a text lands
// in another bound.
const CBound kBounds[] = {{D::IDC_PAID_LOW, false}, {D::IDC_PAID_HIGH, false}, {D::IDC_AREA_LOW, false}, {D::IDC_AREA_HIGH, false}, {D::IDC_DIFF_LOW, true}, {D::IDC_DIFF_HIGH, true}, {D::IDC_UNPAID_LOW, false}, {D::IDC_UNPAID_HIGH, false}};

}  // namespace

// Checks a bound while it is being typed, so unfinished texts such as "", "-" (with bMinus) and
// "." must pass; a true answer does not mean that the text is a complete number. A null pointer
// also gives true, as the loop does not start.
bool SellBoundText(const char* pszText, bool bMinus)
{
    bool point = false;
    int decimals = 0;
    for (const char* p = pszText; p && *p; ++p) {
        // The position test admits the minus as first character only: "-12" passes with bMinus,
        // "1-2" does not.
        if (*p == '-' && bMinus && p == pszText)
            continue;
        if (*p == '.' && !point) {
            point = true;
            continue;
        }
        if (*p < '0' || *p > '9')
            return false;
        // Digits count only after the point, and the fifth one fails: "12.3456" passes, "12.34567"
        // is refused at the 7. Digits before the point are not limited.
        if (point && ++decimals > 4)
            return false;
    }
    return true;
}

// Uses the texts as they were typed. Two dates give "日期：A -- B"; a single one gives "日期：A",
// whether it is the start or the end; none gives an empty caption.
CString SellDateCaption(const CString& strFrom, const CString& strTo)
{
    CString s;
    if (!strFrom.IsEmpty() && !strTo.IsEmpty())
        s.Format("日期：%s -- %s", strFrom.GetString(), strTo.GetString());
    else if (!strFrom.IsEmpty() || !strTo.IsEmpty())
        s.Format("日期：%s", (strFrom.IsEmpty() ? strTo : strFrom).GetString());
    return s;
}

CSellQueryDlg::CSellQueryDlg(const CSellQueryKind& kind, CWnd* pParent)
    : CSellDialog(kind.nTemplate, pParent), m_kind(kind)
{
    // The template must be registered before DoModal looks it up by its number, so this belongs in
    // the constructor.
    RegisterTemplate(kind);
}

CSellQueryDlg::~CSellQueryDlg() = default;

void CSellQueryDlg::DoDataExchange(CDataExchange* pDX)
{
    CMxQueryDialog::DoDataExchange(pDX);
    DDX_Text(pDX, IDC_PROJ, m_strProj);
    DDX_Text(pDX, IDC_FROM, m_strFrom);
    DDX_Text(pDX, IDC_TO, m_strTo);
    DDX_Check(pDX, IDC_UNPOSTED, m_bUnposted);
    // A line the kind lacks is not exchanged, so its member keeps the value it had, normally
    // empty, which Accept takes as no limit.
    if (m_kind.bHouse)
        DDX_Text(pDX, IDC_FOUND, m_strFound);
    if (m_kind.bClient)
        DDX_Text(pDX, IDC_CLIENT, m_strClient);
    if (m_kind.bPay)
        DDX_Text(pDX, IDC_PAY, m_strPay);
    if (m_kind.bHistory)
        DDX_Check(pDX, IDC_HISTORY, m_bHistory);
    if (m_kind.bBounds) {
        // Same order as kBounds, whose numbers the loop pairs with these members by index.
        CString* members[] = {&m_strPaidLow, &m_strPaidHigh, &m_strAreaLow, &m_strAreaHigh,
                              &m_strDiffLow, &m_strDiffHigh, &m_strUnpaidLow, &m_strUnpaidHigh};
        for (std::size_t i = 0; i < std::size(kBounds); ++i)
            DDX_Text(pDX, static_cast<int>(kBounds[i].nID), *members[i]);
    }
}

BOOL CSellQueryDlg::OnInitDialog()
{
    CMxQueryDialog::OnInitDialog();
    // Ten characters are the length of "YYYY-MM-DD", the form PickDate writes.
    for (UINT id : {UINT(IDC_FROM), UINT(IDC_TO)})
        if (CEdit* e = static_cast<CEdit*>(GetDlgItem(static_cast<int>(id))))
            e->LimitText(10);
    // Takes the starting text of each bound box as the one to fall back on. It has to follow the
    // base call, which creates the controls and fills them.
    if (m_kind.bBounds)
        for (std::size_t i = 0; i < std::size(kBounds); ++i)
            GetDlgItemText(static_cast<int>(kBounds[i].nID), m_strBefore[i]);
    return TRUE;
}

// Buttons by their click, bound boxes by their change: the numbers they
// share stay apart.
BOOL CSellQueryDlg::OnCommand(WPARAM wParam, LPARAM lParam)
{
    const UINT id = LOWORD(wParam), code = HIWORD(wParam);
    // In a kind with bounds this branch takes the change of every edit box; OnChangeBound passes
    // over numbers that are not in kBounds.
    if (code == EN_CHANGE && m_kind.bBounds) {
        OnChangeBound(id);
        return TRUE;
    }
    if (code == BN_CLICKED) {
        // The table is rebuilt on each click because bAsked depends on the kind of this dialog. A
        // click without a matching, asked row goes on to the base class, as 确定 and 取消 do.
        struct
        {
            UINT nID;
            bool bAsked;
            void (CSellQueryDlg::*pfn)();
        } const buttons[] = {
            {IDC_PROJ_VIEW, true, &CSellQueryDlg::OnProjView},
            {IDC_FOUND_VIEW, m_kind.bHouse, &CSellQueryDlg::OnFoundView},
            {IDC_CLIENT_VIEW, m_kind.bClient, &CSellQueryDlg::OnClientView},
            {IDC_PAY_VIEW, m_kind.bPay, &CSellQueryDlg::OnPayView},
            {IDC_FROM_VIEW, true, &CSellQueryDlg::OnFromView},
            {IDC_TO_VIEW, true, &CSellQueryDlg::OnToView},
        };
        for (const auto& b : buttons)
            if (b.nID == id && b.bAsked) {
                (this->*b.pfn)();
                return TRUE;
            }
    }
    return CMxQueryDialog::OnCommand(wParam, lParam);
}

// Undoes a change that SellBoundText refuses by putting back the last accepted text. With
// "12.3456" in the box, typing a 7 at the end gives "12.34567", and the box returns to "12.3456".
void CSellQueryDlg::OnChangeBound(UINT nID)
{
    for (std::size_t i = 0; i < std::size(kBounds); ++i) {
        if (kBounds[i].nID != nID)
            continue;
        CString text;
        GetDlgItemText(static_cast<int>(nID), text);
        if (SellBoundText(text, kBounds[i].bMinus)) {
            m_strBefore[i] = text;
            return;
        }
        // Setting the text raises EN_CHANGE again and enters this method a second time. The nested
        // call ends because a text accepted before is accepted again; m_strBefore must therefore
        // hold only texts that pass the check.
        SetDlgItemText(static_cast<int>(nID), m_strBefore[i]);
        // Replacing the text moves the caret to the front; this puts it back at the end, where
        // typing goes on.
        if (CEdit* e = static_cast<CEdit*>(GetDlgItem(static_cast<int>(nID))))
            e->SetSel(m_strBefore[i].GetLength(), m_strBefore[i].GetLength());
        return;
    }
}

void CSellQueryDlg::OnProjView()
{
    // Fetches what was typed in all boxes before the picker opens. The UpdateData(FALSE) below
    // writes every member back, and without this call it would overwrite newer entries with old
    // values.
    UpdateData(TRUE);
    CSellMProjDlg dlg(this);
    if (dlg.DoModal() != IDOK)
        return;
    m_strProj = dlg.m_strProjName;
    UpdateData(FALSE);
}

void CSellQueryDlg::OnPayView()
{
    UpdateData(TRUE);
    CSellMPayDlg dlg(this);
    if (dlg.DoModal() != IDOK)
        return;
    m_strPay = dlg.m_strPayName;
    UpdateData(FALSE);
}

// The house and client pickers work within one project. This returns its code, whether the box
// holds the code or the name. An empty result means that the message has already been shown, so
// callers just return. Its UpdateData(TRUE) also serves them: they write all boxes back after a
// choice.
CString CSellQueryDlg::ProjectForPicker()
{
    UpdateData(TRUE);
    if (m_strProj.IsEmpty()) {
        sellm::SayDefault(this, "项目不能为空！", IDC_PROJ);
        return {};
    }
    const CString code = sellm::FirstValue("Select sProjId From SellMProj Where sProjName = " + Q(m_strProj) +
                                           " OR sProjId = " + Q(m_strProj));
    if (code.IsEmpty())
        sellm::SayDefault(this, "指定的项目信息不存在！", IDC_PROJ);
    return code;
}

void CSellQueryDlg::OnFoundView()
{
    const CString proj = ProjectForPicker();
    if (proj.IsEmpty())
        return;
    CSellMFoundDlg dlg(this);
    dlg.m_strProjId = proj;
    if (dlg.DoModal() != IDOK)
        return;
    m_strFound = dlg.m_strFoundId;
    UpdateData(FALSE);
}

void CSellQueryDlg::OnClientView()
{
    const CString proj = ProjectForPicker();
    if (proj.IsEmpty())
        return;
    CSellClientPickDlg dlg(this);
    dlg.m_strProjId = proj;
    if (dlg.DoModal() != IDOK)
        return;
    // The name is put in the box here, while the house picker supplies an id; Accept looks a
    // client up by either code or name.
    m_strClient = dlg.m_strClientName;
    UpdateData(FALSE);
}

void CSellQueryDlg::PickDate(UINT nEdit, UINT nButton)
{
    COleDateTime date;
    // The date goes straight into the edit box, not into m_strFrom or m_strTo; those follow at the
    // next UpdateData(TRUE), at the latest in OnOK. Without a choice the box keeps its text.
    if (PickDateUnder(GetDlgItem(static_cast<int>(nButton)), this, date))
        SetDlgItemText(static_cast<int>(nEdit), date.Format("%Y-%m-%d"));
}

void CSellQueryDlg::OnFromView() { PickDate(IDC_FROM, IDC_FROM_VIEW); }
void CSellQueryDlg::OnToView() { PickDate(IDC_TO, IDC_TO_VIEW); }

// Checks the members, not the controls, so UpdateData(TRUE) must come first. The first check that
// fails shows its message and returns false; m_where gets its conditions only after all have
// passed.
bool CSellQueryDlg::Accept()
{
    // The object can be shown more than once, as CSellProjDetailDlg does, so results of an earlier
    // acceptance are cleared before anything is checked.
    m_strProjName.Empty(), m_strFoundId.Empty(), m_strClientName.Empty(), m_strPayName.Empty(), m_strPayId.Empty();
    m_where = sellm::CSellWhere();
    m_bHasFrom = !m_strFrom.IsEmpty();
    m_bHasTo = !m_strTo.IsEmpty();
    // m_dtFrom is set only when a text was given, so readers must test m_bHasFrom first; the same
    // holds for m_dtTo and m_bHasTo.
    if (m_bHasFrom && !ParseBookDate(m_strFrom, m_dtFrom)) {
        sellm::SayDefault(this, "请输入合法的开始日期！", IDC_FROM);
        return false;
    }
    if (m_bHasTo && !ParseBookDate(m_strTo, m_dtTo)) {
        sellm::SayDefault(this, "请输入合法的结束日期！", IDC_TO);
        return false;
    }
    const CString proj = Q(m_strProj), house = Q(m_strFound);
    if (!m_strProj.IsEmpty() && !m_strFound.IsEmpty()) {
        // Project and house are looked up in one join, because two separate lookups would also
        // accept a house number that exists only in another project.
        const auto rows = sellm::QueryRows(
            "SELECT p.sProjName, f.sFoundId FROM SellMProj p INNER JOIN SellMFound f ON p.sProjId = f.sProjId "
            "WHERE (p.sProjId = " +
            proj + " OR p.sProjName = " + proj + ") AND f.sFoundId = " + house);
        if (rows.empty()) {
            sellm::SayDefault(this, "项目和房号不匹配，请重新输入！", IDC_PROJ);
            return false;
        }
        m_strProjName = rows[0][0], m_strFoundId = rows[0][1];
    } else if (!m_strProj.IsEmpty()) {
        // Stores the name from the table even if the code was typed, so later steps and the caller
        // can rely on a name.
        m_strProjName = sellm::FirstValue("SELECT sProjName FROM SellMProj WHERE sProjId = " + proj +
                                          " OR sProjName = " + proj);
        if (m_strProjName.IsEmpty()) {
            sellm::SayDefault(this, "该项目不存在，请重新输入！", IDC_PROJ);
            return false;
        }
    } else if (!m_strFound.IsEmpty()) {
        // Without a project the number is only checked to exist, in whichever project it is found.
        m_strFoundId = sellm::FirstValue("SELECT sFoundId FROM SellMFound WHERE sFoundId = " + house);
        if (m_strFoundId.IsEmpty()) {
            sellm::SayDefault(this, "该房号不存在，请重新输入！", IDC_FOUND);
            return false;
        }
    }
    if (m_kind.bClient && !m_strClient.IsEmpty()) {
        CString sql = "SELECT c.sClientName FROM SellMClient c WHERE (c.sClientId = " + Q(m_strClient) +
                      " OR c.sClientName = " + Q(m_strClient) + ")";
        // With a project known, a client that exists only in another project is turned down.
        // m_strProjName was set above, which is why the client check comes after the project
        // check.
        if (!m_strProjName.IsEmpty())
            sql += " AND c.sProjId IN (SELECT sProjId FROM SellMProj WHERE sProjName = " + Q(m_strProjName) + ")";
        m_strClientName = sellm::FirstValue(sql);
        if (m_strClientName.IsEmpty()) {
            sellm::SayDefault(this, "该用户信息不存在，请重新输入！", IDC_CLIENT);
            return false;
        }
    }
    if (m_kind.bPay && !m_strPay.IsEmpty()) {
        // Name and code come from the same row: the caller positions its list by the name, while
        // conditions compare the code.
        const auto rows = sellm::QueryRows("SELECT sPayName, sPayId FROM SellMPay WHERE sPayId = " + Q(m_strPay) +
                                           " OR sPayName = " + Q(m_strPay));
        if (rows.empty()) {
            sellm::SayDefault(this, "该付款方式不存在，请重新输入！", IDC_PAY);
            return false;
        }
        m_strPayName = rows[0][0], m_strPayId = rows[0][1];
    }
    // The summary's condition: current houses, dates, project and house,
    // area and difference (the collected and unpaid bounds filter rows).
    m_where.Number("f.lStatus", 1);
    // A date not given goes in as a null pointer. The client and the payment mode are not part of
    // this condition; their results stay in the members for the caller.
    m_where.Dates(m_bHasFrom ? &m_dtFrom : nullptr, m_bHasTo ? &m_dtTo : nullptr);
    m_where.Project(m_strProjName).House(m_strFoundId);
    if (m_kind.bBounds) {
        // The texts are passed on as typed, and an empty one sets no limit: a difference from
        // "-1.5" with an empty upper box gives only f.dDiff >= -1.5.
        m_where.Between("f.dArea", m_strAreaLow, m_strAreaHigh);
        m_where.Between("f.dDiff", m_strDiffLow, m_strDiffHigh);
    }
    return true;
}

void CSellQueryDlg::OnOK()
{
    UpdateData(TRUE);
    // EndDialog is called here directly, not through the base OnOK, so a refused entry leaves the
    // dialog open with its texts in place.
    if (Accept())
        EndDialog(IDOK);
}

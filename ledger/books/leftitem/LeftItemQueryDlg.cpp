// The balance table's query dialog: its template, the level spins over the
// account set's code scheme, the month lists of the login year, the
// currency list by byExchId, the typed-balance filter and the checks of the
// typed codes. Accepted choices are remembered for the next opening.
#include "LeftItemQueryDlg.h"

#include <cstdlib>
#include <cstring>

#include "BooksShared.h"
#include "GetData.h"
#include "MqCwDB.h"
#include "MxCommCtrl.h"
#include "MxLibrary.h"
#include "MxMessageBox.h"
#include "MxbaseGlobals.h"
#include "MxOnce.h"
#include "ObjectReferenceDlg.h"
#include "UiResource.h"
#include "MqCwQuery.h"

namespace {

using D = CLeftItemDQueryDlg;
constexpr const char kCaption[] = "翎澈财务软件";
// The type list is filled in this order and OnOK turns the chosen position back into a name by
// indexing this array, so position 0 must stay "全部". Position 2, for example, comes back as "负债".
constexpr const char* const kTypes[] = {"全部", "资产", "负债", "权益", "成本", "损益"};

void RegisterTemplate()
{
    // The constructor calls this for every dialog object, but the template is added only on the
    // first call.
    if (!mx::FirstCall([] {}))
        return;
    DLGTEMPLATEDATA d;
    d.nID = D::IDD;
    d.dwStyle |= DS_CENTER;
    d.cx = 250;
    d.cy = 176;
    d.lpszCaption = "科目汇总余额表查询";
    // CBS_SORT is left out on purpose of the positions: the type list must keep the order of
    // kTypes, and the currency list must keep "全部" at position 0.
    const DWORD list = CBS_DROPDOWNLIST | WS_VSCROLL | WS_TABSTOP;
    // The level boxes are read-only, so a level changes only through its spin and the handlers of
    // UDN_DELTAPOS.
    const DWORD level = ES_CENTER | ES_NUMBER | ES_READONLY | WS_BORDER;
    // There is no UDS_AUTOBUDDY here, so each spin is tied to its level box by SetBuddy in
    // OnInitDialog.
    const DWORD spin = UDS_SETBUDDYINT | UDS_ALIGNRIGHT | UDS_ARROWKEYS | WS_VISIBLE;
    const DWORD edit = ES_AUTOHSCROLL | WS_BORDER | WS_TABSTOP;
    d.items = {
        DlgLText("月份 ", IDC_STATIC, 10, 12, 30, 10),
        DlgComboBox(D::IDC_BEGIN_MONTH, 46, 10, 76, 120, list),
        DlgCText("——", IDC_STATIC, 124, 12, 16, 10),
        DlgComboBox(D::IDC_END_MONTH, 142, 10, 76, 120, list),
        DlgLText("科目", IDC_STATIC, 10, 32, 30, 10),
        DlgEditText(D::IDC_BEGIN_CODE, 46, 30, 60, 12, edit),
        DlgPushButton("VIEW", D::IDC_PICK_BEGIN, 107, 30, 15, 12, WS_TABSTOP),
        DlgCText("——", IDC_STATIC, 124, 32, 16, 10),
        DlgEditText(D::IDC_END_CODE, 142, 30, 60, 12, edit),
        DlgPushButton("VIEW", D::IDC_PICK_END, 203, 30, 15, 12, WS_TABSTOP),
        DlgLText("级次", IDC_STATIC, 10, 52, 30, 10),
        DlgEditText(D::IDC_BEGIN_GRADE, 46, 50, 30, 12, level),
        DlgControl("", D::IDC_SPIN_BEGIN, UPDOWN_CLASS, spin, 76, 50, 10, 12),
        DlgCText("—", IDC_STATIC, 124, 52, 16, 10),
        DlgEditText(D::IDC_END_GRADE, 142, 50, 30, 12, level),
        DlgControl("", D::IDC_SPIN_END, UPDOWN_CLASS, spin, 172, 50, 10, 12),
        DlgLText("余额", IDC_STATIC, 10, 72, 30, 10),
        DlgEditText(D::IDC_BEGIN_MONEY, 46, 70, 76, 12, edit),
        DlgCText("——", IDC_STATIC, 124, 72, 16, 10),
        DlgEditText(D::IDC_END_MONEY, 142, 70, 76, 12, edit),
        DlgLText("科目类型", IDC_STATIC, 10, 92, 34, 10),
        DlgComboBox(D::IDC_TYPE, 46, 90, 76, 100, list),
        DlgLText("外币名称", IDC_STATIC, 126, 92, 34, 10),
        DlgComboBox(D::IDC_EXCH, 162, 90, 56, 100, list),
        DlgCheckBox("包含未记帐凭证", D::IDC_UNREG, 10, 112, 80, 10, BS_AUTOCHECKBOX | WS_TABSTOP),
        DlgCheckBox("所有末级", D::IDC_ALL_END, 96, 112, 56, 10, BS_AUTOCHECKBOX | WS_TABSTOP),
        DlgCheckBox("只显示有余额的科目", D::IDC_ONLY_LEFT, 10, 128, 100, 10, BS_AUTOCHECKBOX | WS_TABSTOP),
        DlgDefPushButton("确定", IDOK, 126, 152, 52, 14, WS_TABSTOP),
        DlgPushButton("取消", IDCANCEL, 186, 152, 52, 14, WS_TABSTOP),
    };
    mx::ui::AddDialogTemplate(MX_THIS_MODULE(), d);
}

// The rows of a query; empty when it fails.
bool ReadRows(const CString& sql, std::vector<std::vector<CString>>& out)
{
    return MqCwQueryRows(g_pDB, sql, out);
}

}  // namespace

BEGIN_MESSAGE_MAP(CLeftItemDQueryDlg, CMxQueryDialog)
ON_BN_CLICKED(CLeftItemDQueryDlg::IDC_PICK_BEGIN, OnButtonPickBegin)
ON_BN_CLICKED(CLeftItemDQueryDlg::IDC_PICK_END, OnButtonPickEnd)
ON_CBN_SELCHANGE(CLeftItemDQueryDlg::IDC_BEGIN_MONTH, OnSelchangeBeginMonth)
ON_BN_CLICKED(CLeftItemDQueryDlg::IDC_ALL_END, OnCheckAllEnd)
ON_NOTIFY(UDN_DELTAPOS, CLeftItemDQueryDlg::IDC_SPIN_BEGIN, OnDeltaposBegin)
ON_NOTIFY(UDN_DELTAPOS, CLeftItemDQueryDlg::IDC_SPIN_END, OnDeltaposEnd)
ON_EN_CHANGE(CLeftItemDQueryDlg::IDC_BEGIN_MONEY, OnChangeBeginMoney)
ON_EN_CHANGE(CLeftItemDQueryDlg::IDC_END_MONEY, OnChangeEndMoney)
END_MESSAGE_MAP()

CLeftItemDQueryDlg::CLeftItemDQueryDlg(CWnd* pParent) : CMxQueryDialog(IDD, pParent)
{
    // The base class was given only the number IDD, so the template must be registered before
    // DoModal looks it up.
    RegisterTemplate();
    // Belongs to the object and not to one opening: OnOK fills it and the next OnInitDialog on the
    // same object reads it.
    m_pQueryInfo = new _LeftItemQueryInfo;
}

CLeftItemDQueryDlg::~CLeftItemDQueryDlg() { delete m_pQueryInfo; }

// The levels are exchanged as text and the months, type and currency only as controls; OnOK turns
// these into numbers and names. The controls must be bound here before OnInitDialog fills them.
void CLeftItemDQueryDlg::DoDataExchange(CDataExchange* pDX)
{
    CMxQueryDialog::DoDataExchange(pDX);
    DDX_Control(pDX, IDC_BEGIN_MONTH, m_comboBeginMonth);
    DDX_Control(pDX, IDC_END_MONTH, m_comboEndMonth);
    DDX_Control(pDX, IDC_TYPE, m_comboType);
    DDX_Control(pDX, IDC_EXCH, m_comboExch);
    DDX_Control(pDX, IDC_SPIN_BEGIN, m_spinBegin);
    DDX_Control(pDX, IDC_SPIN_END, m_spinEnd);
    DDX_Control(pDX, IDC_PICK_BEGIN, m_btnPickBegin);
    DDX_Control(pDX, IDC_PICK_END, m_btnPickEnd);
    DDX_Text(pDX, IDC_BEGIN_CODE, m_strBeginCode);
    DDX_Text(pDX, IDC_END_CODE, m_strEndCode);
    DDX_Text(pDX, IDC_BEGIN_MONEY, m_strBeginMoney);
    DDX_Text(pDX, IDC_END_MONEY, m_strEndMoney);
    DDX_Text(pDX, IDC_BEGIN_GRADE, m_strBeginGrade);
    DDX_Text(pDX, IDC_END_GRADE, m_strEndGrade);
    DDX_Check(pDX, IDC_UNREG, m_bUnReg);
    DDX_Check(pDX, IDC_ALL_END, m_bAllEnd);
    DDX_Check(pDX, IDC_ONLY_LEFT, m_bOnlyLeft);
}

// The level range 1..n of the code scheme, offered afresh.
void CLeftItemDQueryDlg::SetLevelRange()
{
    // A count of 0 or less keeps the former maximum, which is 6 at first. A scheme of 4 levels
    // gives the range 1 to 4.
    const int n = mx::books::AccountLevels();
    if (n > 0)
        m_nMaxGrade = n;
    m_strBeginGrade = "1";
    m_strEndGrade.Format("%d", m_nMaxGrade);
    // Range before position, since an up-down control holds its position within its current range.
    // This also undoes the narrowing that the two step handlers make to each other's spin.
    m_spinBegin.SetRange32(1, m_nMaxGrade);
    m_spinBegin.SetPos(1);
    m_spinEnd.SetRange32(1, m_nMaxGrade);
    m_spinEnd.SetPos(m_nMaxGrade);
    SetDlgItemText(IDC_BEGIN_GRADE, m_strBeginGrade);
    SetDlgItemText(IDC_END_GRADE, m_strEndGrade);
}

// Covers just the code and level controls, the ones that a query for all lowest-level accounts
// leaves without meaning. Months, type, currency and balance bounds stay usable.
void CLeftItemDQueryDlg::EnableRanges(BOOL bEnable)
{
    for (int id : {IDC_BEGIN_CODE, IDC_END_CODE, IDC_PICK_BEGIN, IDC_PICK_END, IDC_SPIN_BEGIN, IDC_SPIN_END,
                   IDC_BEGIN_GRADE, IDC_END_GRADE})
        if (CWnd* w = GetDlgItem(id))
            w->EnableWindow(bEnable);
}

BOOL CLeftItemDQueryDlg::OnInitDialog()
{
    CMxQueryDialog::OnInitDialog();
    // The buddies must be set before SetLevelRange, because setting a position writes the number
    // into the buddy.
    m_spinBegin.SetBuddy(GetDlgItem(IDC_BEGIN_GRADE));
    m_spinEnd.SetBuddy(GetDlgItem(IDC_END_GRADE));
    SetLevelRange();

    CString period;
    // Year and month with leading zeros: a login in March 2024 gives "2024.03".
    period.Format("%04d.%02d", g_tmLogonTime.wYear, g_tmLogonTime.wMonth);
    m_comboBeginMonth.ResetContent();
    m_comboEndMonth.ResetContent();
    CGetData::InitMonthCombox(&m_comboBeginMonth, &m_comboEndMonth, g_tmLogonTime.wYear, period);

    m_comboType.ResetContent();
    for (const char* t : kTypes)
        m_comboType.AddString(t);
    m_comboType.SetCurSel(0);

    // Currencies by id, the id as item data.
    if (!mx::books::SelectAccountSet())
        return TRUE;
    m_comboExch.ResetContent();
    // Item data 0 stands for every currency; the real ones follow with their byExchId. If the read
    // below fails, this entry is the only one left.
    m_comboExch.SetItemData(m_comboExch.AddString("全部"), 0);
    m_comboExch.SetCurSel(0);
    std::vector<std::vector<CString>> rows;
    if (!ReadRows("SELECT byExchId, sExchName FROM Cyrency ORDER BY byExchId", rows))
        return TRUE;
    for (const auto& r : rows)
        m_comboExch.SetItemData(m_comboExch.AddString(r[1]), static_cast<DWORD_PTR>(std::atoi(r[0].GetString())));

    // The last accepted choices.
    _LeftItemQueryInfo& info = *m_pQueryInfo;
    // The order matters. The first month is chosen, then SelChangeMonthCombox brings the two lists
    // into line as it does when the user changes the first month, and only then is the last month
    // chosen. Both are remembered as list positions, not month numbers, so they mean the same
    // months only while the lists are filled the same way.
    if (info.nBeginMonth != -1)
        m_comboBeginMonth.SetCurSel(info.nBeginMonth);
    CGetData::SelChangeMonthCombox(&m_comboBeginMonth, &m_comboEndMonth);
    if (info.nBeginMonth != -1)
        m_comboEndMonth.SetCurSel(info.nEndMonth);
    m_strBeginCode = info.strBeginCode;
    m_strEndCode = info.strEndCode;
    m_strBeginMoney = info.strBeginMoney;
    m_strEndMoney = info.strEndMoney;
    m_comboType.SetCurSel(info.nType);
    // The currency table may have become shorter since the last query: a remembered position 5 in
    // a list of 3 entries falls back to "全部".
    m_comboExch.SetCurSel(info.nExch < m_comboExch.GetCount() ? info.nExch : 0);
    m_bUnReg = info.bUnReg;
    m_bAllEnd = info.bAllEnd;
    // The code and level controls must match the restored check box, since setting it from code
    // does not run OnCheckAllEnd.
    EnableRanges(!m_bAllEnd);
    UpdateData(FALSE);
    return TRUE;
}

void CLeftItemDQueryDlg::OnSelchangeBeginMonth() { CGetData::SelChangeMonthCombox(&m_comboBeginMonth, &m_comboEndMonth); }

void CLeftItemDQueryDlg::OnButtonPickBegin()
{
    CObjectReferenceDlg dlg(nullptr);
    if (dlg.DoModal() == IDOK) {
        // Takes in what has been typed in the other controls first; otherwise the
        // UpdateData(FALSE) below would overwrite it with older member values. A cancelled picker
        // changes nothing.
        UpdateData(TRUE);
        m_strBeginCode = dlg.m_strCode;
        UpdateData(FALSE);
    }
}

void CLeftItemDQueryDlg::OnButtonPickEnd()
{
    CObjectReferenceDlg dlg(nullptr);
    if (dlg.DoModal() == IDOK) {
        // The same round trip as for the first code: read all controls, replace one member, write
        // all back.
        UpdateData(TRUE);
        m_strEndCode = dlg.m_strCode;
        UpdateData(FALSE);
    }
}

void CLeftItemDQueryDlg::OnCheckAllEnd()
{
    // Reads this one box directly, so the other members are not disturbed. Clearing it offers the
    // full level range again and drops a narrower one chosen before.
    m_bAllEnd = IsDlgButtonChecked(IDC_ALL_END) == BST_CHECKED;
    EnableRanges(!m_bAllEnd);
    if (!m_bAllEnd)
        SetLevelRange();
}

// The notification comes before the spin moves. The new level is worked out from the kept text,
// with 1 and the current last level as its bounds, and the last level's spin then gets it as its
// new minimum. Stepping from 2 to 3 leaves the other spin the range 3 to the maximum. Result 0
// lets the spin carry out its own move.
void CLeftItemDQueryDlg::OnDeltaposBegin(NMHDR* pNMHDR, LRESULT* pResult)
{
    const auto* p = reinterpret_cast<NMUPDOWN*>(pNMHDR);
    const int before = std::atoi(m_strBeginGrade.GetString());
    const int first = mx::books::StepLevel(before, p->iDelta, 1, std::atoi(m_strEndGrade.GetString()));
    if (first != before) {
        m_strBeginGrade.Format("%d", first);
        SetDlgItemText(IDC_BEGIN_GRADE, m_strBeginGrade);
        m_spinEnd.SetRange32(first, m_nMaxGrade);
    }
    *pResult = 0;
}

// The mirror of OnDeltaposBegin: the bounds are the current first level and the maximum, and the
// first level's spin gets the new last level as its maximum. Together the two handlers keep the
// first level from passing the last.
void CLeftItemDQueryDlg::OnDeltaposEnd(NMHDR* pNMHDR, LRESULT* pResult)
{
    const auto* p = reinterpret_cast<NMUPDOWN*>(pNMHDR);
    const int before = std::atoi(m_strEndGrade.GetString());
    const int last = mx::books::StepLevel(before, p->iDelta, std::atoi(m_strBeginGrade.GetString()), m_nMaxGrade);
    if (last != before) {
        m_strEndGrade.Format("%d", last);
        SetDlgItemText(IDC_END_GRADE, m_strEndGrade);
        m_spinBegin.SetRange32(1, last);
    }
    *pResult = 0;
}

bool CLeftItemDQueryDlg::IsMoneyText(const char* s)
{
    // Digits are counted only once the point has been seen: "1234.56" passes, "12.345" fails at
    // the 5, the third place, and "1.2.3" at the second point. Unfinished text such as "12." or
    // "." must pass, because this runs after each keystroke. A minus sign is refused, and a null
    // pointer counts as empty.
    bool point = false;
    int places = 0;
    for (; s && *s; ++s) {
        if (*s == '.') {
            if (point)
                return false;
            point = true;
        } else if (*s >= '0' && *s <= '9') {
            if (point && ++places > 2)
                return false;
        } else {
            return false;
        }
    }
    return true;
}

// A bound that breaks the rule goes back to its last good text, the caret
// at its end.
void CLeftItemDQueryDlg::MoneyChanged(int nID, CString& strKept)
{
    // strKept is the bound member itself, so it always holds the last text that passed. With
    // "1.25" kept, typing a 6 gives "1.256", which fails, and "1.25" is put back.
    CString text;
    GetDlgItemText(nID, text);
    if (IsMoneyText(text.GetString())) {
        strKept = text;
        return;
    }
    // Setting the text raises EN_CHANGE again and re-enters this method; the kept text passes the
    // check there, so it ends after one more round.
    SetDlgItemText(nID, strKept);
    if (auto* e = static_cast<CEdit*>(GetDlgItem(nID)))
        e->SetSel(strKept.GetLength(), strKept.GetLength());
}

void CLeftItemDQueryDlg::OnChangeBeginMoney() { MoneyChanged(IDC_BEGIN_MONEY, m_strBeginMoney); }
void CLeftItemDQueryDlg::OnChangeEndMoney() { MoneyChanged(IDC_END_MONEY, m_strEndMoney); }

// A typed code must name an account of the chart; the text reaches SQL
// quoted.
bool CLeftItemDQueryDlg::CheckCode(const CString& strCode, int nID)
{
    // An empty code is allowed: OnOK puts the first or last code of the chart in its place.
    if (strCode.IsEmpty())
        return true;
    std::vector<std::vector<CString>> rows;
    // The short-circuit order keeps rows[0][0] from being touched without a row. A failed
    // selection or read ends in the same message as an unknown code, so the query is not accepted
    // then.
    if (mx::books::SelectAccountSet() &&
        ReadRows("SELECT COUNT(*) FROM Code WHERE sCode = " + CMqCwDB::SQLQuote(strCode), rows) && !rows.empty() &&
        std::atoi(rows[0][0].GetString()) > 0)
        return true;
    MessageBox("非法科目!", kCaption, MB_OK | MB_ICONINFORMATION);
    if (CWnd* w = GetDlgItem(nID))
        w->SetFocus();
    return false;
}

// Reads the controls, checks the codes, works out the results, remembers the choices and closes. A
// failed check returns before any result or remembered choice is changed, and the dialog stays
// open with the focus on the wrong code.
void CLeftItemDQueryDlg::OnOK()
{
    UpdateData(TRUE);
    CString first, last;
    std::vector<std::vector<CString>> rows;
    // The ends of the chart stand in for codes left empty. If this read fails, both stay empty,
    // and so does an untyped end of the range.
    if (mx::books::SelectAccountSet() && ReadRows("SELECT MIN(sCode), MAX(sCode) FROM Code WHERE lId > 0", rows) &&
        !rows.empty()) {
        first = rows[0][0];
        last = rows[0][1];
    }
    if (!CheckCode(m_strBeginCode, IDC_BEGIN_CODE) || !CheckCode(m_strEndCode, IDC_END_CODE))
        return;
    // Position -1 means no choice; the month members then keep their earlier values, 1 and 12 at
    // first.
    const int b = m_comboBeginMonth.GetCurSel(), e = m_comboEndMonth.GetCurSel();
    if (b >= 0) {
        // The item data is the month's number, while the remembered value further down is the
        // position in the list.
        m_nBeginMonth = static_cast<int>(m_comboBeginMonth.GetItemData(b));
        m_comboBeginMonth.GetLBText(b, m_strBeginMonth);
    }
    if (e >= 0) {
        m_nEndMonth = static_cast<int>(m_comboEndMonth.GetItemData(e));
        m_comboEndMonth.GetLBText(e, m_strEndMonth);
    }
    m_nBeginGrade = std::atoi(m_strBeginGrade.GetString());
    m_nEndGrade = std::atoi(m_strEndGrade.GetString());
    // The typed codes and the effective ones are kept apart, so a box left empty is empty again at
    // the next opening. With only "1002" typed as the last code, the range runs from the smallest
    // code of the chart to "1002".
    m_strFirstCode = m_strBeginCode.IsEmpty() ? first : m_strBeginCode;
    m_strLastCode = m_strEndCode.IsEmpty() ? last : m_strEndCode;
    const int t = m_comboType.GetCurSel(), x = m_comboExch.GetCurSel();
    m_strType = t >= 0 ? CString(kTypes[t]) : CString("全部");
    if (x >= 0)
        m_comboExch.GetLBText(x, m_strExchName);
    else
        m_strExchName = "全部";
    m_nExchIndex = x >= 0 ? x : 0;
    // Position 0 is "全部" and -1 is no choice, so both give id 0, meaning no particular currency.
    m_nExchId = x > 0 ? static_cast<int>(m_comboExch.GetItemData(x)) : 0;
    m_bUnReg = IsDlgButtonChecked(IDC_UNREG) == BST_CHECKED;
    m_bAllEnd = IsDlgButtonChecked(IDC_ALL_END) == BST_CHECKED;

    // Reached only by an accepted query. List choices are stored as positions, and the codes as
    // typed instead of the effective ones.
    _LeftItemQueryInfo& info = *m_pQueryInfo;
    info.nBeginMonth = b;
    info.nEndMonth = e;
    info.strBeginCode = m_strBeginCode;
    info.strEndCode = m_strEndCode;
    info.strBeginMoney = m_strBeginMoney;
    info.strEndMoney = m_strEndMoney;
    info.nType = t >= 0 ? t : 0;
    info.nExch = m_nExchIndex;
    info.bUnReg = m_bUnReg;
    info.bAllEnd = m_bAllEnd;
    // The results are in members by now, so the caller can use Query() after the window has gone.
    EndDialog(IDOK);
}

void CLeftItemDQueryDlg::OnCancel()
{
    // Copies from the members to the controls, not the other way, so codes typed but not yet taken
    // in are dropped. The remembered choices are left alone.
    UpdateData(FALSE);
    EndDialog(IDCANCEL);
}

// Works from the members alone and needs no window; call it after DoModal has returned IDOK. Type
// and currency are still empty strings before the first accepted query and are then given as "全部".
// The balance bounds go on as text, without conversion.
mx::books::CLeftItemQuery CLeftItemDQueryDlg::Query() const
{
    mx::books::CLeftItemQuery q;
    q.bAllEnd = m_bAllEnd;
    q.strType = m_strType.IsEmpty() ? CString("全部") : m_strType;
    q.strExchName = m_strExchName.IsEmpty() ? CString("全部") : m_strExchName;
    q.nExchId = m_nExchId;
    q.strFirstCode = m_strFirstCode;
    q.strLastCode = m_strLastCode;
    q.nBeginGrade = m_nBeginGrade;
    q.nEndGrade = m_nEndGrade;
    q.nBeginMonth = m_nBeginMonth;
    q.nEndMonth = m_nEndMonth;
    q.bUnReg = m_bUnReg;
    q.bOnlyLeft = m_bOnlyLeft;
    q.strBeginMoney = m_strBeginMoney;
    q.strEndMoney = m_strEndMoney;
    return q;
}

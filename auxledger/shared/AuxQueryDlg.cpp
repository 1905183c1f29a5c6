// The condition dialog's rows, their templates built from the row, the
// month pair of the business year and the department checks.
#include "AuxQueryDlg.h"

#include <cmath>
#include <cstdlib>
#include <set>

#include "AuxFindDlg.h"
#include "AuxLists.h"
#include "MqCwDB.h"
#include "Dialog.h"
#include "InitComboFun.h"
#include "MxLibrary.h"
#include "MxMessageBox.h"
#include "MxbaseGlobals.h"
#include "ReferenceDlgs.h"
#include "UiResource.h"

namespace mx::assistant {

namespace {

constexpr char kDeptSubjects[] = "sAssBook LIKE '%C%' ORDER BY sCode";
constexpr char kDeptEmpty[] = "部门不能为空，请重新输入。";
constexpr char kDeptUnknown[] = "没有该部门，请重新输入。";

void RegisterTemplate(const CAuxQueryRow& row)
{
    static std::set<UINT> done;
    if (!done.insert(row.nTemplate).second)
        return;
    DLGTEMPLATEDATA d;
    d.nID = row.nTemplate;
    d.cx = 220;
    d.lpszCaption = row.pszCaption;
    short y = 14;
    if (row.pszSubjectFilter) {
        d.items.push_back(DlgLText("科  目", -1, 12, y + 2, 30, 10));
        d.items.push_back(
            DlgComboBox(CAuxQueryDlg::IDC_SUBJECT, 46, y, 160, 140, CBS_DROPDOWNLIST | WS_VSCROLL | WS_TABSTOP));
        y += 22;
    }
    if (row.bDept) {
        d.items.push_back(DlgLText("部  门", -1, 12, y + 2, 30, 10));
        d.items.push_back(DlgEditText(CAuxQueryDlg::IDC_DEPT, 46, y, 140, 13));
        d.items.push_back(DlgPushButton("VIEW", CAuxQueryDlg::IDC_DEPT_PICK, 190, y, 16, 13));
        y += 22;
    }
    if (row.bPerson) {
        d.items.push_back(DlgLText("姓  名", -1, 12, y + 2, 30, 10));
        d.items.push_back(DlgEditText(CAuxQueryDlg::IDC_PERSON, 46, y, 140, 13));
        d.items.push_back(DlgPushButton("VIEW", CAuxQueryDlg::IDC_PERSON_PICK, 190, y, 16, 13));
        y += 22;
    }
    if (row.bMonths) {
        d.items.push_back(DlgLText("月  份", -1, 12, y + 2, 30, 10));
        d.items.push_back(
            DlgComboBox(CAuxQueryDlg::IDC_FROM, 46, y, 70, 140, CBS_DROPDOWNLIST | WS_VSCROLL | WS_TABSTOP));
        d.items.push_back(DlgCText("—", -1, 118, y + 2, 16, 10));
        d.items.push_back(
            DlgComboBox(CAuxQueryDlg::IDC_TO, 136, y, 70, 140, CBS_DROPDOWNLIST | WS_VSCROLL | WS_TABSTOP));
        y += 22;
    }
    if (row.bAnalysisMode) {
        d.items.push_back(DlgLText("分析方法:", -1, 12, y, 40, 10));
        d.items.push_back(DlgAutoRadio("余额分析", CAuxQueryDlg::IDC_BALANCE_ANALYSIS, 56, y, 50, 10, WS_GROUP));
        d.items.push_back(DlgAutoRadio("金额分析", CAuxQueryDlg::IDC_AMOUNT_ANALYSIS, 116, y, 50, 10));
        y += 18;
    }
    if (row.bBalanceFilter) {
        d.items.push_back(DlgLText("余  额", -1, 12, y + 2, 30, 10));
        d.items.push_back(DlgEditText(CAuxQueryDlg::IDC_AMOUNT_FROM, 46, y, 70, 13));
        d.items.push_back(DlgCText("—", -1, 118, y + 2, 16, 10));
        d.items.push_back(DlgEditText(CAuxQueryDlg::IDC_AMOUNT_TO, 136, y, 70, 13));
        y += 20;
        d.items.push_back(DlgGroupBox(" 统 计 方 向 ", -1, 12, y, 194, 26));
        d.items.push_back(DlgAutoRadio("双方余额", CAuxQueryDlg::IDC_BOTH_SIDES, 20, y + 11, 50, 10, WS_GROUP));
        d.items.push_back(DlgAutoRadio("借方余额", CAuxQueryDlg::IDC_BOTH_SIDES + 1, 82, y + 11, 50, 10));
        d.items.push_back(DlgAutoRadio("贷方余额", CAuxQueryDlg::IDC_BOTH_SIDES + 2, 144, y + 11, 50, 10));
        y += 32;
    }
    d.items.push_back(DlgCheckBox(row.pszUnposted, CAuxQueryDlg::IDC_UNPOSTED, 46, y, 120, 10));
    y += 20;
    d.items.push_back(DlgDefPushButton("确定", IDOK, 60, y, 44, 14));
    d.items.push_back(DlgPushButton("取消", IDCANCEL, 118, y, 44, 14));
    d.cy = static_cast<short>(y + 22);
    mx::ui::AddDialogTemplate(MX_THIS_MODULE(), d);
}

}  // namespace

const CAuxQueryRow kBranchSumupSubjectQuery{532, "部门管理_科目总帐", kDeptSubjects, "没有部门核算科目！", false,
                                            nullptr, nullptr, true, "包括未记帐凭证"};
const CAuxQueryRow kBranchSumupBranchQuery{533, "部门管理_部门总帐", nullptr, nullptr, true,
                                           kDeptEmpty, kDeptUnknown, true, "包含未记帐凭证"};
const CAuxQueryRow kBranchSumup3ColumnQuery{534, "部门管理_三栏式总帐", kDeptSubjects, "没有部门核算科目！",
                                            true, kDeptEmpty, kDeptUnknown, false,
                                            "包含未记帐凭证"};

const CAuxQueryRow kBranchDetailSubjectQuery{538, "部门管理_科目明细帐", kDeptSubjects, "没有部门核算科目！", false,
                                             nullptr, nullptr, true, "包括未记帐凭证"};
const CAuxQueryRow kBranchDetailBranchQuery{539, "部门管理_部门明细帐", nullptr, nullptr, true,
                                            kDeptEmpty, kDeptUnknown, true, "包含未记帐凭证"};
const CAuxQueryRow kBranchDetail3ColumnQuery{540, "部门管理_三栏式明细帐", kDeptSubjects, "没有部门核算科目！", true,
                                             kDeptEmpty, kDeptUnknown, true, "包含未记帐凭证"};

namespace {

constexpr char kPersonSubjects[] = "sAssBook LIKE '%A%' AND lId>0  ORDER BY sCode";
constexpr char kPersonDeptEmpty[] = "部门不能为空，请重新输入！";
constexpr char kPersonDeptLines[] = "没有查到该部门的个人往来记录";
constexpr char kPersonEmpty[] = "姓名不能为空，请重新输入！";
constexpr char kPersonUnknown[] = "非法的姓名";
constexpr char kPersonElsewhere[] = "该用户不属于该部门，请重新输入其他名字。";
constexpr char kPersonLines[] = "没有查到该部门此人的发生额";

constexpr CAuxQueryRow PersonRow(UINT id, const char* caption, const char* subjects, const char* noSubject)
{
    return CAuxQueryRow{id, caption, subjects, noSubject, true,
                        kPersonDeptEmpty, "非法的部门", true, "包含未记帐凭证", "lDeptId = %ld",
                        kPersonDeptLines, true, kPersonEmpty, kPersonUnknown, kPersonElsewhere,
                        kPersonLines};
}

}  // namespace

const CAuxQueryRow kPersonDetailPersonQuery = PersonRow(510, "个人往来_个人明细帐", nullptr, nullptr);
const CAuxQueryRow kPersonDetailSubjectQuery{511, "个人往来_科目明细帐",
                                             kPersonSubjects, "没有个人核算科目，不能查询个人科目明细帐。",
                                             false, nullptr,
                                             nullptr, true,
                                             "包含未记帐凭证"};
const CAuxQueryRow kPersonDetailBranchQuery{512,
                                            "个人往来_部门明细帐",
                                            kPersonSubjects,
                                            "没有个人核算科目,不能查询个人部门明细帐。",
                                            true,
                                            kPersonDeptEmpty,
                                            "非法的部门！",
                                            true,
                                            "包含未记帐凭证",
                                            "lDeptId = %ld  AND lPersonId > 0",
                                            kPersonDeptLines};
namespace {

constexpr CAuxQueryRow Multi(CAuxQueryRow row, EAuxKind kind)
{
    row.bParentSubjects = true;
    row.parentKind = kind;
    row.bAnalysisMode = true;
    return row;
}

}  // namespace

const CAuxQueryRow kPersonDetailMultiQuery =
    Multi(PersonRow(514, "个人往来_多栏式明细帐", kPersonSubjects, "不能查询个人多栏式明细帐。"), EAuxKind::Person);
const CAuxQueryRow kBranchDetailMultiQuery = Multi(
    CAuxQueryRow{541, "部门管理_多栏式明细帐", kDeptSubjects, "没有部门核算科目！", true, kDeptEmpty, kDeptUnknown, true,
                 "包含未记帐凭证"},
    EAuxKind::Dept);
const CAuxQueryRow kPersonDetail3ColumnQuery =
    PersonRow(513, "个人往来_三栏式明细帐", kPersonSubjects, "没有个人核算科目,不能查询个人三栏明细帐。");

CAuxQueryDlg::CAuxQueryDlg(const CAuxQueryRow& row, CWnd* pParent)
    : CBookQueryDialog(row.nTemplate, pParent), m_row(row)
{
    RegisterTemplate(row);
}

BOOL CAuxQueryDlg::OnInitDialog()
{
    CBookQueryDialog::OnInitDialog();
    bool listed = true;
    if (m_row.pszSubjectFilter) {
        const int filled =
            m_row.bParentSubjects
                ? FillAssSubjectCombo(g_lpszMqZwDBName, m_hWnd, IDC_SUBJECT, m_strSubject, m_row.parentKind)
                : CInitComboFun::InitCodeComb_1Blank(g_lpszMqZwDBName, m_row.pszSubjectFilter, m_hWnd, IDC_SUBJECT,
                                                     m_strSubject);
        listed = filled != 0 && SendDlgItemMessage(IDC_SUBJECT, CB_GETCOUNT) > 0;
    }
    if (!listed) {
        MessageBox(m_row.pszNoSubject, m_row.pszCaption, MB_OK | MB_ICONINFORMATION);
        EndDialog(IDCANCEL);
        return TRUE;
    }
    if (m_row.bMonths) {
        const int month = g_tmLogonTime.wMonth;
        CInitComboFun::InitMonthCombox(&m_from, &m_to, g_tmLogonTime.wYear, m_nFirst ? m_nFirst : month,
                                       m_nLast ? m_nLast : month);
    }
    UpdateData(FALSE);
    return TRUE;
}

void CAuxQueryDlg::DoDataExchange(CDataExchange* pDX)
{
    CBookQueryDialog::DoDataExchange(pDX);
    if (m_row.bMonths) {
        DDX_Control(pDX, IDC_FROM, m_from);
        DDX_Control(pDX, IDC_TO, m_to);
    }
    if (m_row.pszSubjectFilter && pDX->m_bSaveAndValidate)
        DDX_CBString(pDX, IDC_SUBJECT, m_strSubject);
    else if (m_row.pszSubjectFilter && GetDlgItem(IDC_SUBJECT)) {
        const LRESULT at = SendDlgItemMessage(IDC_SUBJECT, CB_FINDSTRINGEXACT, static_cast<WPARAM>(-1),
                                              reinterpret_cast<LPARAM>(m_strSubject.GetString()));
        SendDlgItemMessage(IDC_SUBJECT, CB_SETCURSEL, static_cast<WPARAM>(at >= 0 ? at : 0));
    }
    if (m_row.bDept)
        DDX_Text(pDX, IDC_DEPT, m_strDept);
    if (m_row.bPerson)
        DDX_Text(pDX, IDC_PERSON, m_strPerson);
    DDX_Check(pDX, IDC_UNPOSTED, m_bUnposted);
    if (m_row.bAnalysisMode)
        DDX_Radio(pDX, IDC_BALANCE_ANALYSIS, m_nAnalysisMode);
    if (m_row.bBalanceFilter) {
        DDX_Radio(pDX, IDC_BOTH_SIDES, m_nDirection);
        if (!pDX->m_bSaveAndValidate) {
            // A bound of 0 is none: its edit stays empty.
            for (const auto& [id, v] : {std::pair<UINT, double>{IDC_AMOUNT_FROM, m_dAmountFrom},
                                        std::pair<UINT, double>{IDC_AMOUNT_TO, m_dAmountTo}}) {
                CString text;
                if (v != 0)
                    text.Format("%f", v);
                SetDlgItemText(static_cast<int>(id), text);
            }
        }
    }
}

BOOL CAuxQueryDlg::OnCommand(WPARAM wParam, LPARAM lParam)
{
    const UINT id = LOWORD(wParam);
    if (m_row.bDept && id == IDC_DEPT_PICK && HIWORD(wParam) == BN_CLICKED) {
        UpdateData(TRUE);
        CDeptReferenceDlg dlg(nullptr);
        if (dlg.DoModal() == IDOK) {
            m_strDept = dlg.m_strDeptName;
            SetDlgItemText(IDC_DEPT, m_strDept);
        }
        return TRUE;
    }
    if (m_row.bPerson && id == IDC_PERSON_PICK && HIWORD(wParam) == BN_CLICKED) {
        UpdateData(TRUE);
        CPersonReferenceDlg dlg(nullptr);
        if (dlg.DoModal() == IDOK) {
            m_strDept = dlg.m_strDeptName;
            m_strPerson = dlg.m_strPersonName;
            UpdateData(FALSE);
        }
        return TRUE;
    }
    if (m_row.bMonths && id == IDC_FROM && HIWORD(wParam) == CBN_SELCHANGE) {
        const int from = static_cast<int>(m_from.GetCurSelItemID());
        const int keep = static_cast<int>(m_to.GetCurSelItemID());
        CInitComboFun::MonthEdComboReset(&m_to, g_tmLogonTime.wYear, from, keep);
        return TRUE;
    }
    return CBookQueryDialog::OnCommand(wParam, lParam);
}

void CAuxQueryDlg::Say(const char* pszText) { MessageBox(pszText, m_row.pszCaption, MB_OK | MB_ICONINFORMATION); }

bool CAuxQueryDlg::HasLines(const char* pszCondition, LONG lDept, LONG lPerson) const
{
    CString where;
    where.Format(pszCondition, static_cast<long>(lDept), static_cast<long>(lPerson));
    if (QueryLong("SELECT COUNT(*) FROM AssAcc WHERE " + where) > 0)
        return true;
    return m_bUnposted && QueryLong("SELECT COUNT(*) FROM UnregSub WHERE " + where) > 0;
}

void CAuxQueryDlg::OnOK()
{
    UpdateData(TRUE);
    if (m_row.bDept) {
        if (m_strDept.IsEmpty()) {
            Say(m_row.pszDeptEmpty);
            return;
        }
        const LONG id = DeptIdOfName(m_strDept);
        if (id <= 0) {
            Say(m_row.pszDeptUnknown);
            return;
        }
        m_lDeptId = id;
        if (m_row.pszDeptLines && !HasLines(m_row.pszDeptLines, id, 0)) {
            Say(m_row.pszDeptLinesMessage);
            return;
        }
    }
    if (m_row.bPerson) {
        if (m_strPerson.IsEmpty()) {
            Say(m_row.pszPersonEmpty);
            return;
        }
        const CString name = CMqCwDB::SQLQuote(m_strPerson);
        if (QueryLong("SELECT COUNT(*) FROM Person WHERE sName = " + name) <= 0) {
            Say(m_row.pszPersonUnknown);
            return;
        }
        CString sql;
        sql.Format("SELECT MIN(lPersonId) FROM Person WHERE lDeptId = %ld AND sName = ", static_cast<long>(m_lDeptId));
        const LONG person = QueryLong(sql + name);
        if (person <= 0) {
            Say(m_row.pszPersonElsewhere);
            return;
        }
        if (!HasLines("lDeptId = %ld and lPersonId = %ld", m_lDeptId, person)) {
            Say(m_row.pszPersonLines);
            return;
        }
        m_lPersonId = person;
    }
    double from = 0, to = 0;
    if (m_row.bBalanceFilter) {
        CString a, b;
        GetDlgItemText(IDC_AMOUNT_FROM, a);
        GetDlgItemText(IDC_AMOUNT_TO, b);
        from = std::strtod(a.GetString(), nullptr);
        to = std::strtod(b.GetString(), nullptr);
        if (!std::isfinite(from) || !std::isfinite(to) || from < 0 || to < 0 || (to != 0 && to < from)) {
            Say("金额范围不合法!");
            return;
        }
    }
    m_dAmountFrom = from;
    m_dAmountTo = to;
    if (m_row.bMonths) {
        m_nFirst = static_cast<int>(m_from.GetCurSelItemID());
        m_nLast = static_cast<int>(m_to.GetCurSelItemID());
        if (m_nLast < m_nFirst)
            m_nLast = m_nFirst;
    }
    EndDialog(IDOK);
}

}  // namespace mx::assistant

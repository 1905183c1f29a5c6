// The condition dialog's rows, their templates built from the row, the
// month pair of the business year and the department checks.
#include "AuxQueryDlg.h"

#include <algorithm>
#include <cmath>
#include <cstdlib>
#include <set>

#include "AuxKinds.h"
#include "AuxFindDlg.h"
#include "AuxLists.h"
#include "GetData.h"
#include "MqCwDB.h"
#include "MqCwQuery.h"
#include "Dialog.h"
#include "InitComboFun.h"
#include "MxLibrary.h"
#include "MxMessageBox.h"
#include "MxbaseGlobals.h"
#include "ReferenceDlgs.h"
#include "UiResource.h"

namespace mx::assistant {

namespace {

constexpr const char* kDeptSubjects = AuxAccountsText<" ORDER BY sCode", EAuxKind::Dept>;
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
    if (row.bUnit) {
        d.items.push_back(DlgLText("单  位", -1, 12, y + 2, 30, 10));
        d.items.push_back(DlgEditText(CAuxQueryDlg::IDC_UNIT, 46, y, 140, 13));
        d.items.push_back(DlgPushButton("VIEW", CAuxQueryDlg::IDC_UNIT_PICK, 190, y, 16, 13));
        y += 22;
    }
    if (row.bClass) {
        d.items.push_back(DlgLText("分  类", -1, 12, y + 2, 30, 10));
        d.items.push_back(
            DlgComboBox(CAuxQueryDlg::IDC_CLASS, 46, y, 160, 140, CBS_DROPDOWNLIST | WS_VSCROLL | WS_TABSTOP));
        y += 22;
    }
    if (row.bSalesman) {
        d.items.push_back(DlgLText("业务员", -1, 12, y + 2, 30, 10));
        d.items.push_back(
            DlgComboBox(CAuxQueryDlg::IDC_SALESMAN, 46, y, 160, 140, CBS_DROPDOWNLIST | WS_VSCROLL | WS_TABSTOP));
        y += 22;
    }
    if (row.bProject) {
        d.items.push_back(DlgLText("项目大类", -1, 12, y + 2, 34, 10));
        d.items.push_back(DlgComboBox(CAuxQueryDlg::IDC_PROJECT_CLASS, 46, y, 160, 140,
                                      CBS_DROPDOWNLIST | WS_VSCROLL | WS_TABSTOP));
        y += 22;
        d.items.push_back(DlgLText("项  目", -1, 12, y + 2, 30, 10));
        d.items.push_back(DlgEditText(CAuxQueryDlg::IDC_PROJECT, 46, y, 140, 13));
        d.items.push_back(DlgPushButton("VIEW", CAuxQueryDlg::IDC_PROJECT_PICK, 190, y, 16, 13));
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
    if (row.pszRangeFilter) {
        // The subject range, hidden until button 2009 shows it.
        d.items.push_back(DlgPushButton("科目范围", CAuxQueryDlg::IDC_RANGE, 170, y, 44, 14));
        const short top = static_cast<short>(y + 22);
        d.items.push_back(DlgGroupBox("科目范围：", -1, 6, top, 208, 96, 0));
        d.items.push_back(DlgListBox(CAuxQueryDlg::IDC_OTHER, 12, top + 12, 84, 78, LBS_NOTIFY | LBS_SORT | WS_VSCROLL));
        d.items.push_back(DlgListBox(CAuxQueryDlg::IDC_CHOSEN, 124, top + 12, 84, 78, LBS_NOTIFY | LBS_SORT | WS_VSCROLL));
        d.items.push_back(DlgPushButton("->", CAuxQueryDlg::IDC_CHOOSE, 100, top + 14, 20, 14));
        d.items.push_back(DlgPushButton(">>", CAuxQueryDlg::IDC_CHOOSE_ALL, 100, top + 32, 20, 14));
        d.items.push_back(DlgPushButton("<-", CAuxQueryDlg::IDC_DROP, 100, top + 50, 20, 14));
        d.items.push_back(DlgPushButton("<<", CAuxQueryDlg::IDC_DROP_ALL, 100, top + 68, 20, 14));
        y = static_cast<short>(top + 96);
    }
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

constexpr const char* kPersonSubjects = AuxAccountsText<" AND lId>0  ORDER BY sCode", EAuxKind::Person>;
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

namespace {

constexpr const char* kUnitSubjects = AuxAccountsText<" AND lId>0 ORDER BY sCode", EAuxKind::Unit>;
constexpr char kNoUnitSubject[] = "没有符合条件的科目!";

constexpr CAuxQueryRow UnitRow(UINT id, const char* caption, const char* subjects, const char* noSubject)
{
    return CAuxQueryRow{id, caption, subjects, noSubject, false, nullptr, nullptr, true, "包含未记帐凭证"};
}
constexpr CAuxQueryRow WithUnit(CAuxQueryRow row, const char* empty)
{
    row.bUnit = true;
    row.pszUnitEmpty = empty;
    row.pszUnitUnknown = "非法的单位";
    return row;
}
constexpr CAuxQueryRow WithDept(CAuxQueryRow row)
{
    row.bDept = true;
    row.pszDeptEmpty = kDeptEmpty;
    row.pszDeptUnknown = kDeptUnknown;
    return row;
}
constexpr CAuxQueryRow WithClass(CAuxQueryRow row)
{
    row.bClass = true;
    return row;
}
constexpr CAuxQueryRow WithSalesman(CAuxQueryRow row)
{
    row.bSalesman = true;
    return row;
}

}  // namespace

const CAuxQueryRow kUnitDetailSubjectQuery = UnitRow(617, "单位往来_科目明细帐", kUnitSubjects, kNoUnitSubject);
constexpr CAuxQueryRow WithRange(CAuxQueryRow row, const char* filter)
{
    row.pszRangeFilter = filter;
    return row;
}
const CAuxQueryRow kUnitDetailUnitQuery = WithRange(
    WithUnit(UnitRow(618, "单位往来_单位明细帐", nullptr, nullptr), "单位不能为空"), kUnitSubjects);
const CAuxQueryRow kUnitDetail3ColumnQuery =
    WithUnit(UnitRow(619, "单位往来_三栏明细帐", kUnitSubjects, kNoUnitSubject), "请输入单位");
const CAuxQueryRow kUnitDetailClassQuery =
    WithClass(UnitRow(620, "单位往来_分类明细帐", kUnitSubjects, kNoUnitSubject));
const CAuxQueryRow kUnitDetailPersonQuery =
    WithSalesman(UnitRow(621, "单位往来_业务员明细帐", kUnitSubjects, kNoUnitSubject));
const CAuxQueryRow kUnitDetailProjectQuery = UnitRow(
    623, "单位往来_项目明细帐", AuxAccountsText<" AND lId>0 ORDER BY sCode", EAuxKind::Unit, EAuxKind::Project>, kNoUnitSubject);
const CAuxQueryRow kUnitDetailMultiQuery = WithUnit(
    Multi(UnitRow(624, "单位往来_多栏式明细帐", kUnitSubjects, "没有单位核算上级科目！"), EAuxKind::Unit), nullptr);
const CAuxQueryRow kUnitDetailBranchQuery = WithDept(UnitRow(
    625, "单位往来_部门明细帐", AuxAccountsText<" AND lId>0 ORDER BY sCode", EAuxKind::Unit, EAuxKind::Dept>, kNoUnitSubject));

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
    if (m_row.bClass && !FillUnitClassCombo(g_lpszMqZwDBName, m_hWnd, IDC_CLASS, m_strClass)) {
        EndDialog(IDCANCEL);
        return TRUE;
    }
    if (m_row.bProject && !FillProjectClassCombo(m_hWnd, IDC_PROJECT_CLASS, m_strItemClass)) {
        Say("请先定义项目大类!");
        EndDialog(IDCANCEL);
        return TRUE;
    }
    if (m_row.bSalesman)
        FillSalesmen();
    if (m_row.pszRangeFilter) {
        FillRange();
        ShowRange(false);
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
    if (m_row.bUnit)
        DDX_Text(pDX, IDC_UNIT, m_strUnitName);
    if (m_row.bClass && pDX->m_bSaveAndValidate)
        DDX_CBString(pDX, IDC_CLASS, m_strClass);
    if (m_row.bSalesman && pDX->m_bSaveAndValidate)
        DDX_CBString(pDX, IDC_SALESMAN, m_strSalesman);
    if (m_row.bProject) {
        if (pDX->m_bSaveAndValidate)
            DDX_CBString(pDX, IDC_PROJECT_CLASS, m_strItemClass);
        DDX_Text(pDX, IDC_PROJECT, m_strProject);
    }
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
    if (m_row.bUnit && id == IDC_UNIT_PICK && HIWORD(wParam) == BN_CLICKED) {
        UpdateData(TRUE);
        CItemReference dlg(nullptr);
        if (dlg.DoModal() == IDOK) {
            m_strUnitName = dlg.m_strUnitName;
            SetDlgItemText(IDC_UNIT, m_strUnitName);
        }
        return TRUE;
    }
    if (m_row.bProject && id == IDC_PROJECT_PICK && HIWORD(wParam) == BN_CLICKED) {
        UpdateData(TRUE);
        CString code;
        CGetData::GetCode_Separator(m_strItemClass, code);
        CProjectReferenceDlg dlg(code, this);
        if (dlg.DoModal() == IDOK) {
            m_strProject = dlg.m_strItemName;
            SetDlgItemText(IDC_PROJECT, m_strProject);
        }
        return TRUE;
    }
    if (m_row.pszRangeFilter && HIWORD(wParam) == BN_CLICKED) {
        HWND other = ::GetDlgItem(m_hWnd, IDC_OTHER), chosen = ::GetDlgItem(m_hWnd, IDC_CHOSEN);
        switch (id) {
        case IDC_RANGE:
            ShowRange(!m_bRangeShown);
            return TRUE;
        case IDC_CHOOSE:
        case IDC_CHOOSE_ALL:
            MoveItems(other, chosen, id == IDC_CHOOSE_ALL);
            return TRUE;
        case IDC_DROP:
        case IDC_DROP_ALL:
            MoveItems(chosen, other, id == IDC_DROP_ALL);
            return TRUE;
        default:
            break;
        }
    }
    if (m_row.bSalesman && id == IDC_SUBJECT && HIWORD(wParam) == CBN_SELCHANGE) {
        UpdateData(TRUE);
        FillSalesmen();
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

void CAuxQueryDlg::FillSalesmen()
{
    CString code;
    CGetData::GetCode_Separator(m_strSubject, code);
    FillSalesmanCombo(g_lpszMqZwDBName, m_hWnd, IDC_SALESMAN, code, m_strSalesman);
}

void CAuxQueryDlg::FillRange()
{
    HWND other = ::GetDlgItem(m_hWnd, IDC_OTHER), chosen = ::GetDlgItem(m_hWnd, IDC_CHOSEN);
    ::SendMessage(other, LB_RESETCONTENT, 0, 0);
    ::SendMessage(chosen, LB_RESETCONTENT, 0, 0);
    const CString sql = CString("SELECT lId, sCode, sCodeName FROM Code WHERE ") + m_row.pszRangeFilter;
    CMqCwRows rows;
    if (!MqCwQueryRows(g_pDB, sql, rows))
        return;
    for (const auto& row : rows) {
        if (row.size() < 3)
            return;
        const LONG id = std::atol(row[0].c_str());
        const CString text = CString(row[1].c_str()) + " " + row[2].c_str();
        const bool in = std::find(m_subjectRange.begin(), m_subjectRange.end(), id) != m_subjectRange.end();
        HWND to = in ? chosen : other;
        const LRESULT at = ::SendMessage(to, LB_ADDSTRING, 0, reinterpret_cast<LPARAM>(text.GetString()));
        if (at >= 0)
            ::SendMessage(to, LB_SETITEMDATA, static_cast<WPARAM>(at), id);
    }
}

void CAuxQueryDlg::ShowRange(bool bShow)
{
    m_bRangeShown = bShow;
    for (UINT id : {IDC_OTHER, IDC_CHOSEN, IDC_CHOOSE, IDC_CHOOSE_ALL, IDC_DROP, IDC_DROP_ALL})
        if (CWnd* w = GetDlgItem(static_cast<int>(id)))
            w->ShowWindow(bShow ? SW_SHOW : SW_HIDE);
}

void CAuxQueryDlg::MoveItems(HWND hFrom, HWND hTo, bool bAll)
{
    for (LRESULT i = ::SendMessage(hFrom, LB_GETCOUNT, 0, 0) - 1; i >= 0; --i) {
        if (!bAll && ::SendMessage(hFrom, LB_GETCURSEL, 0, 0) != i)
            continue;
        char text[256] = {};
        ::SendMessage(hFrom, LB_GETTEXT, static_cast<WPARAM>(i), reinterpret_cast<LPARAM>(text));
        const LRESULT data = ::SendMessage(hFrom, LB_GETITEMDATA, static_cast<WPARAM>(i), 0);
        const LRESULT at = ::SendMessage(hTo, LB_ADDSTRING, 0, reinterpret_cast<LPARAM>(text));
        if (at >= 0)
            ::SendMessage(hTo, LB_SETITEMDATA, static_cast<WPARAM>(at), data);
        ::SendMessage(hFrom, LB_DELETESTRING, static_cast<WPARAM>(i), 0);
    }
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
    // Without an empty-department message an empty department is every one.
    if (m_row.bDept && m_strDept.IsEmpty() && !m_row.pszDeptEmpty) {
        m_lDeptId = 0;
    } else if (m_row.bDept) {
        if (m_strDept.IsEmpty()) {
            Say(m_row.pszDeptEmpty);
            return;
        }
        // A code or a name; the windows go on with the name.
        const LONG id = DeptIdOfName(m_strDept, &m_strDept);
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
    if (m_row.bUnit) {
        if (m_strUnitName.IsEmpty() && m_row.pszUnitEmpty) {
            Say(m_row.pszUnitEmpty);
            return;
        }
        const LONG unit = UnitIdOfName(m_strUnitName, &m_strUnitName);
        if (unit <= 0) {
            Say(m_row.pszUnitUnknown);
            return;
        }
        m_lEnterId = unit;
    }
    if (m_row.bProject) {
        if (m_strProject.IsEmpty()) {
            Say("项目名称不能为空。");
            return;
        }
        CString code;
        CGetData::GetCode_Separator(m_strItemClass, code);
        const LONG item = ProjectIdOfName(code, m_strProject, &m_strProject);
        if (item <= 0) {
            Say("该项目大类下没有该项目.");
            return;
        }
        m_lItemId = item;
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
    if (m_row.pszRangeFilter) {
        m_subjectRange.clear();
        HWND chosen = ::GetDlgItem(m_hWnd, IDC_CHOSEN);
        for (LRESULT i = 0, n = ::SendMessage(chosen, LB_GETCOUNT, 0, 0); i < n; ++i)
            m_subjectRange.push_back(static_cast<LONG>(::SendMessage(chosen, LB_GETITEMDATA, static_cast<WPARAM>(i), 0)));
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

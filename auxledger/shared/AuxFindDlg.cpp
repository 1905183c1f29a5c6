// The find dialog's rows, their templates registered in code and the one
// dialog body: pickers, combo fillers, the checks in order.
#include "AuxFindDlg.h"

#include <cstdlib>

#include "AuxLists.h"
#include "Dialog.h"
#include "InitComboFun.h"
#include "MqCwDB.h"
#include "MxLibrary.h"
#include "MxMessageBox.h"
#include "MxbaseGlobals.h"
#include "ObjectReferenceDlg.h"
#include "ReferenceDlgs.h"
#include "UiResource.h"

namespace mx::assistant {

namespace {

const char kCaption[] = "查找";

void RegisterTemplates()
{
    static bool done = false;
    if (done)
        return;
    done = true;
    struct CTemplate
    {
        UINT nID;
        short cx, cy;
        std::vector<DLGITEMDATA> items;
    };
    const CTemplate templates[] = {
        {948, 180, 70, {DlgLText("部  门:", 1010, 10, 14, 34, 10), DlgEditText(8052, 46, 12, 90, 13), DlgPushButton("VIEW", 8048, 140, 12, 14, 13), DlgDefPushButton("确定", IDOK, 40, 44, 40, 14), DlgPushButton("取消", IDCANCEL, 100, 44, 40, 14)}},
        {932, 200, 80, {DlgGroupBox("请选择", -1, 6, 4, 188, 44), DlgLText("科  目:", 8083, 14, 20, 34, 10), DlgComboBox(8085, 50, 18, 136, 120), DlgDefPushButton("确定", IDOK, 50, 56, 40, 14), DlgPushButton("取消", IDCANCEL, 110, 56, 40, 14)}},
        {1928, 180, 70, {DlgLText("TITLE", 8083, 10, 14, 34, 10), DlgEditText(8081, 46, 12, 90, 13), DlgPushButton("VIEW", 8082, 140, 12, 14, 13), DlgDefPushButton("确定", IDOK, 40, 44, 40, 14), DlgPushButton("取消", IDCANCEL, 100, 44, 40, 14)}},
        {1998, 180, 86, {DlgLText("部门", -1, 10, 14, 30, 10), DlgEditText(8052, 42, 12, 94, 13), DlgPushButton("VIEW", 2006, 140, 12, 14, 13), DlgLText("个人", -1, 10, 36, 30, 10), DlgEditText(2111, 42, 34, 94, 13), DlgPushButton("VIEW", 8063, 140, 34, 14, 13), DlgDefPushButton("确定", IDOK, 40, 62, 40, 14), DlgPushButton("取消", IDCANCEL, 100, 62, 40, 14)}},
    };
    for (const CTemplate& t : templates) {
        DLGTEMPLATEDATA d;
        d.nID = t.nID;
        d.cx = t.cx, d.cy = t.cy;
        d.lpszCaption = kCaption;
        d.items = t.items;
        mx::ui::AddDialogTemplate(MX_THIS_MODULE(), d);
    }
}

bool NotEmpty(CAuxFindDlg& d) { return !d.m_strAnswer.IsEmpty(); }
bool SecondNotEmpty(CAuxFindDlg& d) { return !d.m_strSecond.IsEmpty(); }
bool KnownDept(CAuxFindDlg& d)
{
    d.m_lDeptId = DeptIdOfName(d.m_strAnswer);
    return d.m_lDeptId > 0;
}
bool KnownCode(CAuxFindDlg& d)
{
    return QueryLong("SELECT COUNT(*) FROM Code WHERE sCode = " + CMqCwDB::SQLQuote(d.m_strAnswer)) > 0;
}
// A person of the name in the department found before.
bool PersonOfDept(CAuxFindDlg& d)
{
    CString sql;
    sql.Format("SELECT COUNT(*) FROM Person WHERE lDeptId = %ld AND sName = ", static_cast<long>(d.m_lDeptId));
    return QueryLong(sql + CMqCwDB::SQLQuote(d.m_strSecond)) > 0;
}
bool KnownPerson(CAuxFindDlg& d)
{
    return QueryLong("SELECT COUNT(*) FROM Person WHERE sName = " + CMqCwDB::SQLQuote(d.m_strSecond)) > 0;
}

void PickDept(CAuxFindDlg& d)
{
    CDeptReferenceDlg dlg(nullptr);
    if (dlg.DoModal() == IDOK)
        d.m_strAnswer = dlg.m_strDeptName;
}
void PickUnit(CAuxFindDlg& d)
{
    CItemReference dlg(nullptr);
    if (dlg.DoModal() == IDOK)
        d.m_strAnswer = dlg.m_strUnitName;
}
void PickCode(CAuxFindDlg& d)
{
    CObjectReferenceDlg dlg(nullptr);
    if (dlg.DoModal() == IDOK)
        d.m_strAnswer = dlg.m_strCode;
}
void PickPerson(CAuxFindDlg& d)
{
    CPersonReferenceDlg dlg(nullptr);
    if (dlg.DoModal() == IDOK) {
        d.m_strAnswer = dlg.m_strDeptName;
        d.m_strSecond = dlg.m_strPersonName;
    }
}

bool FillPersons(CAuxFindDlg& d)
{
    FillPersonCombo(g_lpszMqZwDBName, d.m_lInput, CString(), d.m_hWnd, 8085);
    return d.SendDlgItemMessage(8085, CB_GETCOUNT) > 0;
}
bool FillDeptSubjects(CAuxFindDlg& d)
{
    return CInitComboFun::InitCodeComb_1Blank(g_lpszMqZwDBName, "sAssBook LIKE '%C%' ORDER BY sCode", d.m_hWnd, 8085,
                                              CString()) != 0 &&
           d.SendDlgItemMessage(8085, CB_GETCOUNT) > 0;
}
bool Chosen(CAuxFindDlg& d) { return !d.m_strAnswer.IsEmpty(); }

const CAuxFindCheck kDeptChecks[] = {{&NotEmpty, "部门不能为空!", 0}, {&KnownDept, "非法的部门", 0}};
const CAuxFindCheck kUnitDeptChecks[] = {{&NotEmpty, "部门不能不空!", 0}};
const CAuxFindCheck kUnitChecks[] = {{&NotEmpty, "单位不能为空!", 0}};
const CAuxFindCheck kLedgerSubjectChecks[] = {{&NotEmpty, "科目不能为空!", 0}};
const CAuxFindCheck kCodeChecks[] = {{&NotEmpty, "科目名称不能为空，请重新输入。", 8081},
                                     {&KnownCode, "非法的科目名称，请重新输入。", 8081}};
const CAuxFindCheck kPersonNameChecks[] = {{&Chosen, "请选择科目个人姓名", 0}};
const CAuxFindCheck kSubjectChecks[] = {{&Chosen, "请选择要查找的科目!", 0}};
const CAuxFindCheck kPersonChecks[] = {{&NotEmpty, "部门不能为空!", 0},
                                       {&KnownDept, "非法的部门", 0},
                                       {&SecondNotEmpty, "个人不能为空，请重新输入!", 0},
                                       {&KnownPerson, "非法的姓名", 0},
                                       {&PersonOfDept, "该用户不属于该部门，请重新输入其他名字。", 0}};

template <std::size_t N>
constexpr int Count(const CAuxFindCheck (&)[N])
{
    return static_cast<int>(N);
}

}  // namespace

const CAuxFindKind kBranchFind{
    "CBranchFindDlg", 948, 1010, "部  门:", 8052, 8048, &PickDept, 0, 0, nullptr, nullptr, kDeptChecks,
    Count(kDeptChecks)};
const CAuxFindKind kUnitBranchFind{"CUnitBranchFindDlg", 948, 1010, "部  门:", 8052,
                                   8048, &PickDept, 0, 0, nullptr, nullptr, kUnitDeptChecks,
                                   Count(kUnitDeptChecks)};
const CAuxFindKind kUnitFind{"CUnitFindDlg", 948, 1010, "单  位:", 8052, 8048, &PickUnit, 0, 0, nullptr, nullptr,
                             kUnitChecks, Count(kUnitChecks)};
const CAuxFindKind kUnitSubjectFind{"CUnitSubjectFindDlg", 948, 1010, "单  位:", 8052, 8048, &PickUnit, 0, 0,
                                    nullptr, nullptr, nullptr, 0};
const CAuxFindKind kLedgerSubjectFind{"CLedgerSubjectFindDlg", 948, 1010, "科  目:", 8052, 8048, &PickCode, 0, 0,
                                      nullptr, nullptr, kLedgerSubjectChecks, Count(kLedgerSubjectChecks)};
const CAuxFindKind kBranchNameFind{
    "CBranchNameFindDlg", 1928, 8083, "部门:", 8081, 8082, &PickDept, 0, 0, nullptr, nullptr, kDeptChecks,
    Count(kDeptChecks)};
const CAuxFindKind kSubjectCodeFind{"CSubjectCodeFindDlg", 1928, 8083, "科目:", 8081,
                                    8082, &PickCode, 0, 0, nullptr,
                                    nullptr, kCodeChecks, Count(kCodeChecks)};
const CAuxFindKind kPersonNameFind{"CPersonNameFindDlg", 932, 8083, "个人", 8085, 0, nullptr, 0, 0,
                                   &FillPersons, nullptr, kPersonNameChecks, Count(kPersonNameChecks)};
const CAuxFindKind kBranchSubjectFind{"CBranchSubjectFindDlg", 932, 8083, "科  目:", 8085, 0, nullptr, 0, 0,
                                      &FillDeptSubjects, "没有符合条件的科目!", kSubjectChecks,
                                      Count(kSubjectChecks)};
const CAuxFindKind kPersonFind{"CPersonFindDlg", 1998, 0, nullptr, 8052,
                               2006, &PickPerson, 2111, 8063, nullptr,
                               nullptr, kPersonChecks, Count(kPersonChecks)};

LONG DeptIdOfName(const CString& strName)
{
    if (!g_pDB || !g_pDB->DBSelect(g_lpszMqZwDBName))
        return 0;
    return QueryLong("SELECT MIN(lId) FROM Dept WHERE sDeptName = " + CMqCwDB::SQLQuote(strName));
}

CAuxFindDlg::CAuxFindDlg(const CAuxFindKind& kind, CWnd* pParent)
    : CMxQueryDialog(kind.nTemplate, pParent), m_kind(kind)
{
    RegisterTemplates();
}

BOOL CAuxFindDlg::OnInitDialog()
{
    CMxQueryDialog::OnInitDialog();
    if (m_kind.nLabelId && m_kind.pszLabel)
        SetDlgItemText(static_cast<int>(m_kind.nLabelId), m_kind.pszLabel);
    if (m_kind.pfnFill && !m_kind.pfnFill(*this)) {
        if (m_kind.pszEmptyFill)
            MessageBox(m_kind.pszEmptyFill, kCaption, MB_OK | MB_ICONINFORMATION);
        EndDialog(IDCANCEL);
        return TRUE;
    }
    if (!m_kind.pfnFill)
        PutAnswers();
    return TRUE;
}

void CAuxFindDlg::TakeAnswers()
{
    GetDlgItemText(static_cast<int>(m_kind.nAnswerId), m_strAnswer);
    if (m_kind.nSecondId)
        GetDlgItemText(static_cast<int>(m_kind.nSecondId), m_strSecond);
}

void CAuxFindDlg::PutAnswers()
{
    SetDlgItemText(static_cast<int>(m_kind.nAnswerId), m_strAnswer);
    if (m_kind.nSecondId)
        SetDlgItemText(static_cast<int>(m_kind.nSecondId), m_strSecond);
}

BOOL CAuxFindDlg::OnCommand(WPARAM wParam, LPARAM lParam)
{
    const UINT id = LOWORD(wParam);
    if (HIWORD(wParam) == BN_CLICKED && m_kind.pfnPick && (id == m_kind.nPickerId || id == m_kind.nSecondPickerId) &&
        id != 0) {
        TakeAnswers();
        m_kind.pfnPick(*this);
        PutAnswers();
        return TRUE;
    }
    return CMxQueryDialog::OnCommand(wParam, lParam);
}

void CAuxFindDlg::OnOK()
{
    TakeAnswers();
    if (!g_pDB || !g_pDB->DBSelect(g_lpszMqZwDBName)) {
        MessageBox("数据库没有打开!", kCaption, MB_OK | MB_ICONINFORMATION);
        return;
    }
    for (int i = 0; i < m_kind.nChecks; ++i) {
        const CAuxFindCheck& c = m_kind.pChecks[i];
        if (!c.pfnPasses(*this)) {
            MessageBox(c.pszMessage, kCaption, MB_OK | MB_ICONINFORMATION);
            if (c.nFocus)
                if (CWnd* w = GetDlgItem(static_cast<int>(c.nFocus)))
                    w->SetFocus();
            return;
        }
    }
    EndDialog(IDOK);
}

LRESULT CAuxFindDlg::WindowProc(UINT message, WPARAM wParam, LPARAM lParam)
{
    // No help behind these small dialogs.
    if (message == WM_HELP)
        return TRUE;
    return CMxQueryDialog::WindowProc(message, wParam, lParam);
}

}  // namespace mx::assistant

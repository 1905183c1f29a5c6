// The find dialog's rows, their templates registered in code and the one
// dialog body: pickers, combo fillers, the checks in order.
#include "AuxFindDlg.h"

#include <cstdlib>

#include "AuxKinds.h"
#include "AuxLists.h"
#include "CodeOrName.h"
#include "Dialog.h"
#include "GetData.h"
#include "MxGrid.h"
#include "MxOnce.h"
#include "ProjectData.h"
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

// The title of the message boxes below, and of each template that gives no caption of its own.
const char kCaption[] = "查找";

// The constructor calls this for each dialog it builds. The templates are added only on the call
// for which mx::FirstCall returns true; the later ones return at once.
void RegisterTemplates()
{
    if (!mx::FirstCall([] {}))
        return;
    struct CTemplate
    {
        UINT nID;
        short cx, cy;
        std::vector<DLGITEMDATA> items;
        // Left out of an initialiser, this falls back to kCaption; only template 281 sets its own
        // title.
        const char* pszCaption = kCaption;
    };
    // The control ids here must agree with those in the CAuxFindKind rows below, because the
    // dialog body reaches its controls only through the row. One template can serve several rows:
    // 948 asks for a department, a unit or an account depending on the label and picker. A label a
    // row rewrites needs a real id (1010, 8083); labels with id -1 keep the text given here.
    const CTemplate templates[] = {
        {948, 180, 70, {DlgLText("部  门:", 1010, 10, 14, 34, 10), DlgEditText(8052, 46, 12, 90, 13), DlgPushButton("VIEW", 8048, 140, 12, 14, 13), DlgDefPushButton("确定", IDOK, 40, 44, 40, 14), DlgPushButton("取消", IDCANCEL, 100, 44, 40, 14)}},
        {932, 200, 80, {DlgGroupBox("请选择", -1, 6, 4, 188, 44), DlgLText("科  目:", 8083, 14, 20, 34, 10), DlgComboBox(8085, 50, 18, 136, 120), DlgDefPushButton("确定", IDOK, 50, 56, 40, 14), DlgPushButton("取消", IDCANCEL, 110, 56, 40, 14)}},
        {1928, 180, 70, {DlgLText("TITLE", 8083, 10, 14, 34, 10), DlgEditText(8081, 46, 12, 90, 13), DlgPushButton("VIEW", 8082, 140, 12, 14, 13), DlgDefPushButton("确定", IDOK, 40, 44, 40, 14), DlgPushButton("取消", IDCANCEL, 100, 44, 40, 14)}},
        {1998, 180, 86, {DlgLText("部门", -1, 10, 14, 30, 10), DlgEditText(8052, 42, 12, 94, 13), DlgPushButton("VIEW", 2006, 140, 12, 14, 13), DlgLText("个人", -1, 10, 36, 30, 10), DlgEditText(2111, 42, 34, 94, 13), DlgPushButton("VIEW", 8063, 140, 34, 14, 13), DlgDefPushButton("确定", IDOK, 40, 62, 40, 14), DlgPushButton("取消", IDCANCEL, 100, 62, 40, 14)}},
        {953, 180, 76, {DlgGroupBox("", -1, 4, 2, 172, 36), DlgLText("项目：", 8083, 10, 16, 34, 10), DlgEditText(8081, 46, 14, 90, 13), DlgPushButton("VIEW", 8082, 140, 14, 14, 13), DlgDefPushButton("确定", IDOK, 40, 50, 40, 14), DlgPushButton("取消", IDCANCEL, 100, 50, 40, 14)}},
        {2018, 180, 70, {DlgLText("TITLE", 8083, 10, 14, 34, 10), DlgEditText(8081, 46, 12, 90, 13), DlgPushButton("VIEW", 8082, 140, 12, 14, 13), DlgDefPushButton("确定", IDOK, 40, 44, 40, 14), DlgPushButton("取消", IDCANCEL, 100, 44, 40, 14)}},
        {281, 200, 70, {DlgLText("项    目:", -1, 10, 14, 40, 10), DlgComboBox(2208, 52, 12, 136, 120), DlgDefPushButton("确定", IDOK, 50, 44, 40, 14), DlgPushButton("取消", IDCANCEL, 110, 44, 40, 14)}, "项目科目总帐查找"},
        {950, 200, 70, {DlgLText("分  类:", -1, 10, 14, 40, 10), DlgComboBox(2210, 52, 12, 136, 120), DlgDefPushButton("确定", IDOK, 50, 44, 40, 14), DlgPushButton("取消", IDCANCEL, 110, 44, 40, 14)}},
        {131, 180, 86, {DlgLText("单  位：", -1, 10, 14, 34, 10), DlgEditText(2115, 46, 12, 90, 13), DlgPushButton("VIEW", 2028, 140, 12, 14, 13), DlgLText("项  目：", -1, 10, 36, 34, 10), DlgEditText(2117, 46, 34, 90, 13), DlgPushButton("VIEW", 2015, 140, 34, 14, 13), DlgDefPushButton("确定", IDOK, 40, 62, 40, 14), DlgPushButton("取消", IDCANCEL, 100, 62, 40, 14)}},
    };
    for (const CTemplate& t : templates) {
        DLGTEMPLATEDATA d;
        d.nID = t.nID;
        d.cx = t.cx, d.cy = t.cy;
        d.lpszCaption = t.pszCaption;
        d.items = t.items;
        mx::ui::AddDialogTemplate(MX_THIS_MODULE(), d);
    }
}

bool NotEmpty(CAuxFindDlg& d) { return !d.m_strAnswer.IsEmpty(); }
bool SecondNotEmpty(CAuxFindDlg& d) { return !d.m_strSecond.IsEmpty(); }
// Besides testing the name, this stores the id in m_lDeptId, which PersonOfDept reads later in the
// same pass. A name without a match leaves 0 there.
bool KnownDept(CAuxFindDlg& d)
{
    d.m_lDeptId = DeptIdOfName(d.m_strAnswer);
    return d.m_lDeptId > 0;
}
// Compares with sCode alone, the same text PickCode puts into the box, so an account's name does
// not pass.
bool KnownCode(CAuxFindDlg& d)
{
    return QueryLong("SELECT COUNT(*) FROM Code WHERE sCode = " + CMqCwDB::SQLQuote(d.m_strAnswer)) > 0;
}
// A person of the name in the department found before.
bool PersonOfDept(CAuxFindDlg& d)
{
    // Relies on KnownDept having run first in the check table, since m_lDeptId comes from there.
    // The name is appended after Format rather than passed through it, so a percent sign in a name
    // is not read as a format specifier.
    CString sql;
    sql.Format("SELECT COUNT(*) FROM Person WHERE lDeptId = %ld AND sName = ", static_cast<long>(d.m_lDeptId));
    return QueryLong(sql + CMqCwDB::SQLQuote(d.m_strSecond)) > 0;
}
// Looks in every department. Run before PersonOfDept, it lets a name that exists nowhere get
// another message than a person of a different department.
bool KnownPerson(CAuxFindDlg& d)
{
    return QueryLong("SELECT COUNT(*) FROM Person WHERE sName = " + CMqCwDB::SQLQuote(d.m_strSecond)) > 0;
}

// Like the other pickers, this changes the answer only on IDOK; after a cancel the member still
// holds the text OnCommand read from the box.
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
// One choice fills both answers, so the department and the person come from the same pick.
void PickPerson(CAuxFindDlg& d)
{
    CPersonReferenceDlg dlg(nullptr);
    if (dlg.DoModal() == IDOK) {
        d.m_strAnswer = dlg.m_strDeptName;
        d.m_strSecond = dlg.m_strPersonName;
    }
}

// An empty combo gives false. kPersonNameFind has no text for that case, so its dialog then closes
// as cancelled without a message.
bool FillPersons(CAuxFindDlg& d)
{
    FillPersonCombo(g_lpszMqZwDBName, d.m_lInput, CString(), d.m_hWnd, 8085);
    return d.SendDlgItemMessage(8085, CB_GETCOUNT) > 0;
}
bool FillDeptSubjects(CAuxFindDlg& d)
{
    // The sort order travels at the end of the condition text. The entries are counted only if the
    // filler succeeded, and both must hold for the dialog to stay open.
    return CInitComboFun::InitCodeComb_1Blank(g_lpszMqZwDBName, AuxAccountsOfKinds({EAuxKind::Dept}) + " ORDER BY sCode", d.m_hWnd, 8085,
                                              CString()) != 0 &&
           d.SendDlgItemMessage(8085, CB_GETCOUNT) > 0;
}
bool Chosen(CAuxFindDlg& d) { return !d.m_strAnswer.IsEmpty(); }
bool EitherNotEmpty(CAuxFindDlg& d) { return !d.m_strAnswer.IsEmpty() || !d.m_strSecond.IsEmpty(); }
// A null grid counts as an empty one. WalkGrid uses m_pGrid without testing it, so a row with
// bWalksGrid needs this check in its table.
bool GridHasRows(CAuxFindDlg& d) { return d.m_pGrid && d.m_pGrid->GetRowCount() > 0; }

// The project picker of the subject's project class (the class of the
// account's first ProjCodes link); "没有符合条件的项目记录!" without one.
void PickProjectOfSubject(CAuxFindDlg& d, CString& into)
{
    CString code;
    CGetData::GetCode_Separator(d.m_strInput, code);
    // Starts at 0 so that a code the lookup does not resolve ends in the empty class below, and so
    // in the message, with the caller's text left as it was.
    LONG id = 0;
    CGetData::GetCodeId_new(g_lpszMqZwDBName, code, id);
    const CString itemClass = id > 0 ? ClassOfAccount(id) : CString();
    if (itemClass.IsEmpty()) {
        d.MessageBox("没有符合条件的项目记录!", kCaption, MB_OK | MB_ICONINFORMATION);
        return;
    }
    CProjectReferenceDlg dlg(itemClass, static_cast<CWnd*>(nullptr));
    if (dlg.DoModal() == IDOK)
        into = dlg.m_strItemName;
}
void PickProject(CAuxFindDlg& d) { PickProjectOfSubject(d, d.m_strAnswer); }
// Differs from PickProject only in the member it writes; the project class still comes from the
// subject in m_strInput.
void PickSecondProject(CAuxFindDlg& d) { PickProjectOfSubject(d, d.m_strSecond); }

bool FillClassItems(CAuxFindDlg& d)
{
    CInitComboFun::InitPartNameCombox(g_lpszMqZwDBName, d.m_hWnd, 2208, d.m_strInput, CString());
    return true;  // nothing listed: OK says so
}
// Here m_strInput must hold an item id, while PickProjectOfSubject expects a subject text in the
// same member. What the caller puts there therefore depends on the kind of find.
bool FillItemSubjects(CAuxFindDlg& d)
{
    const CString condition = "sItemId = " + CMqCwDB::SQLQuote(d.m_strInput);
    return CInitComboFun::InitCodeComb_2Tab(g_lpszMqZwDBName, condition, d.m_hWnd, 2208, CString()) != 0 &&
           d.SendDlgItemMessage(2208, CB_GETCOUNT) > 0;
}
// The unit classes, then 其它: nothing found when 其它 is all there is.
bool FillUnitClasses(CAuxFindDlg& d)
{
    // A count of 1 is 其它 alone and gives false, which brings up "没有单位分类!"; one class plus 其它
    // counts 2 and passes.
    return CInitComboFun::InitEnterClassCombox(g_lpszMqZwDBName, nullptr, d.m_hWnd, 2210, CString()) != 0 &&
           d.SendDlgItemMessage(2210, CB_GETCOUNT) > 1;
}

// The empty test stands first, so a blank box gets its own message and is never looked up as a
// department.
const CAuxFindCheck kDeptChecks[] = {{&NotEmpty, "部门不能为空!", 0}, {&KnownDept, "非法的部门", 0}};
// Tests for text only. The name is not looked up and m_lDeptId is not set by this table.
const CAuxFindCheck kUnitDeptChecks[] = {{&NotEmpty, "部门不能不空!", 0}};
const CAuxFindCheck kUnitChecks[] = {{&NotEmpty, "单位不能为空!", 0}};
const CAuxFindCheck kLedgerSubjectChecks[] = {{&NotEmpty, "科目不能为空!", 0}};
// Both checks name 8081, so after the message the focus goes back to the code box.
const CAuxFindCheck kCodeChecks[] = {{&NotEmpty, "科目名称不能为空，请重新输入。", 8081},
                                     {&KnownCode, "非法的科目名称，请重新输入。", 8081}};
const CAuxFindCheck kPersonNameChecks[] = {{&Chosen, "请选择科目个人姓名", 0}};
const CAuxFindCheck kSubjectChecks[] = {{&Chosen, "请选择要查找的科目!", 0}};
// The order carries meaning: KnownDept must come before PersonOfDept, which uses the id it stores.
// For a person who exists but belongs to another department, the first four checks pass and the
// fifth stops the dialog.
const CAuxFindCheck kPersonChecks[] = {{&NotEmpty, "部门不能为空!", 0},
                                       {&KnownDept, "非法的部门", 0},
                                       {&SecondNotEmpty, "个人不能为空，请重新输入!", 0},
                                       {&KnownPerson, "非法的姓名", 0},
                                       {&PersonOfDept, "该用户不属于该部门，请重新输入其他名字。", 0}};

const CAuxFindCheck kProjectChecks[] = {{&NotEmpty, "项目不能都为空!", 0}};
const CAuxFindCheck kSubjectUnitChecks[] = {{&NotEmpty, "科目不能为空！", 0}, {&GridHasRows, "您的记录集是空的！", 0}};
const CAuxFindCheck kProjectItemChecks[] = {{&Chosen, "产品名称不能为空!", 0}};
// One of the two is enough: a unit with an empty project passes, and only two empty boxes are
// refused. Neither text is looked up here.
const CAuxFindCheck kUnitProjectChecks[] = {{&EitherNotEmpty, "单位和项目不能都为空!", 0}};

// Takes the array by reference, so N follows the table when a check is added or removed; a plain
// pointer would not compile.
template <std::size_t N>
constexpr int Count(const CAuxFindCheck (&)[N])
{
    return static_cast<int>(N);
}

}  // namespace

// The initialisers of these rows go by position. After the name come the template, label id and
// text, answer box, its button and picker, second box and its button, filler, message for an empty
// fill, checks and their count, then optionally the second picker, the grid walk and its not-found
// message. A 0 or null switches the part off.
const CAuxFindKind kBranchFind{
    "CBranchFindDlg", 948, 1010, "部  门:", 8052, 8048, &PickDept, 0, 0, nullptr, nullptr, kDeptChecks,
    Count(kDeptChecks)};
const CAuxFindKind kUnitBranchFind{"CUnitBranchFindDlg", 948, 1010, "部  门:", 8052,
                                   8048, &PickDept, 0, 0, nullptr, nullptr, kUnitDeptChecks,
                                   Count(kUnitDeptChecks)};
const CAuxFindKind kUnitFind{"CUnitFindDlg", 948, 1010, "单  位:", 8052, 8048, &PickUnit, 0, 0, nullptr, nullptr,
                             kUnitChecks, Count(kUnitChecks)};
const CAuxFindKind kUnitSubjectFind{"CUnitSubjectFindDlg", 948, 1010, "单  位:", 8052, 8048, &PickUnit, 0, 0,
                                    nullptr, nullptr, kUnitChecks, Count(kUnitChecks)};
const CAuxFindKind kLedgerSubjectFind{"CLedgerSubjectFindDlg", 948, 1010, "科  目:", 8052, 8048, &PickCode, 0, 0,
                                      nullptr, nullptr, kLedgerSubjectChecks, Count(kLedgerSubjectChecks)};
const CAuxFindKind kBranchNameFind{
    "CBranchNameFindDlg", 1928, 8083, "部门:", 8081, 8082, &PickDept, 0, 0, nullptr, nullptr, kDeptChecks,
    Count(kDeptChecks)};
const CAuxFindKind kSubjectCodeFind{"CSubjectCodeFindDlg", 1928, 8083, "科目:", 8081,
                                    8082, &PickCode, 0, 0, nullptr,
                                    nullptr, kCodeChecks, Count(kCodeChecks)};
// A combo row: FillPersons supplies the entries and there is no picker, so OnCommand passes all
// its commands to the base class.
const CAuxFindKind kPersonNameFind{"CPersonNameFindDlg", 932, 8083, "个人", 8085, 0, nullptr, 0, 0,
                                   &FillPersons, nullptr, kPersonNameChecks, Count(kPersonNameChecks)};
const CAuxFindKind kBranchSubjectFind{"CBranchSubjectFindDlg", 932, 8083, "科  目:", 8085, 0, nullptr, 0, 0,
                                      &FillDeptSubjects, "没有符合条件的科目!", kSubjectChecks,
                                      Count(kSubjectChecks)};
// No second picker is given, so both buttons, 2006 and 8063, open PickPerson, and either one fills
// both boxes.
const CAuxFindKind kPersonFind{"CPersonFindDlg", 1998, 0, nullptr, 8052,
                               2006, &PickPerson, 2111, 8063, nullptr,
                               nullptr, kPersonChecks, Count(kPersonChecks)};

const CAuxFindKind kProjectFind{"CProjectFindDlg", 953, 8083, "项目：", 8081, 8082, &PickProject, 0, 0, nullptr,
                                nullptr, kProjectChecks, Count(kProjectChecks)};
// This row and the next share template and checks and also search the grid; they differ in label,
// picker and not-found message.
const CAuxFindKind kSubjectUnitFind{"CSubjectUnitFindDlg", 2018, 8083, "科目:", 8081, 8082, &PickCode, 0, 0,
                                    nullptr, nullptr, kSubjectUnitChecks, Count(kSubjectUnitChecks), nullptr,
                                    true, "没有该科目的记录！"};
const CAuxFindKind kSubjectUnitFindUnit{"CSubjectUnitFindDlg", 2018, 8083, "单位:", 8081, 8082, &PickUnit, 0, 0,
                                        nullptr, nullptr, kSubjectUnitChecks, Count(kSubjectUnitChecks), nullptr,
                                        true, "没有该单位的记录！"};
const CAuxFindKind kProjectItemFind{"CProjectItemFindDlg", 281, 0, nullptr, 2208, 0, nullptr, 0, 0,
                                    &FillClassItems, nullptr, kProjectItemChecks, Count(kProjectItemChecks)};
// With a null table and a count of 0, OnOK runs no checks and takes the combo's text as it stands.
const CAuxFindKind kProjectSubjectFind{"CProjectSubjectFindDlg", 281, 0, nullptr, 2208, 0, nullptr, 0, 0,
                                       &FillItemSubjects, "没有符合条件的科目!", nullptr, 0};
const CAuxFindKind kUnitClassFind{"CUnitClassFindDlg", 950, 0, nullptr, 2210, 0, nullptr, 0, 0,
                                  &FillUnitClasses, "没有单位分类!", nullptr, 0};
// The one row with two different pickers: 2028 runs PickUnit for box 2115, and 2015 runs
// PickSecondProject for box 2117.
const CAuxFindKind kUnitProjectFind{"CUnitProjectFindDlg", 131, 0, nullptr, 2115, 2028, &PickUnit, 2117, 2015,
                                    nullptr, nullptr, kUnitProjectChecks, Count(kUnitProjectChecks),
                                    &PickSecondProject};

// Accepts a code as well as a name. Returns 0 when the database cannot be selected or nothing
// matches, and then leaves *pName untouched. On a match *pName receives the directory's own name,
// so a caller can replace a typed code with it.
LONG DeptIdOfName(const CString& strName, CString* pName)
{
    if (!g_pDB || !g_pDB->DBSelect(g_lpszMqZwDBName))
        return 0;
    mx::directory::CDirectoryMatch m;
    if (!mx::directory::FindByCodeOrName(g_pDB, mx::directory::EDirectory::Dept, strName, m))
        return 0;
    if (pName)
        *pName = m.sName;
    return m.lId;
}

CAuxFindDlg::CAuxFindDlg(const CAuxFindKind& kind, CWnd* pParent)
    : CMxQueryDialog(kind.nTemplate, pParent), m_kind(kind)
{
    // The base class was given only the template number, so the template itself has to be
    // registered before the dialog's window is created.
    RegisterTemplates();
}

BOOL CAuxFindDlg::OnInitDialog()
{
    CMxQueryDialog::OnInitDialog();
    // Rows with label id 0 keep the label written in the template.
    if (m_kind.nLabelId && m_kind.pszLabel)
        SetDlgItemText(static_cast<int>(m_kind.nLabelId), m_kind.pszLabel);
    // A failed fill ends the dialog as IDCANCEL, so to the caller it looks like a cancel by the
    // user; the message appears only if the row has one.
    if (m_kind.pfnFill && !m_kind.pfnFill(*this)) {
        if (m_kind.pszEmptyFill)
            MessageBox(m_kind.pszEmptyFill, kCaption, MB_OK | MB_ICONINFORMATION);
        EndDialog(IDCANCEL);
        return TRUE;
    }
    // Only rows without a filler show the members' present texts, so a caller can preset the
    // boxes. With a filler, the combo keeps the selection the filler made.
    if (!m_kind.pfnFill)
        PutAnswers();
    return TRUE;
}

// Without a second box m_strSecond is left alone, not cleared.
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
    // BN_CLICKED is 0, and rows without a second button hold 0 as its id, so a command with id 0
    // would match them; the test on id keeps it out.
    if (HIWORD(wParam) == BN_CLICKED && m_kind.pfnPick && (id == m_kind.nPickerId || id == m_kind.nSecondPickerId) &&
        id != 0) {
        // The boxes are read before the picker runs because PutAnswers writes both back
        // afterwards. Otherwise a cancelled picker, or one that sets a single answer, would
        // replace freshly typed text with the old member values.
        TakeAnswers();
        (id == m_kind.nSecondPickerId && m_kind.pfnPickSecond ? m_kind.pfnPickSecond : m_kind.pfnPick)(*this);
        PutAnswers();
        return TRUE;
    }
    return CMxQueryDialog::OnCommand(wParam, lParam);
}

void CAuxFindDlg::OnOK()
{
    TakeAnswers();
    // Comes before the checks because some of them query the database. On failure the dialog stays
    // open with its texts in place.
    if (!g_pDB || !g_pDB->DBSelect(g_lpszMqZwDBName)) {
        MessageBox("数据库没有打开!", kCaption, MB_OK | MB_ICONINFORMATION);
        return;
    }
    // Stops at the first check that fails and keeps the dialog open, so the user sees one message
    // at a time and later checks can build on earlier ones. With nChecks 0 the null pChecks is
    // never read.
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
    // Runs only after every check has passed. A miss is reported by WalkGrid itself, and the
    // dialog still closes with IDOK.
    if (m_kind.bWalksGrid)
        WalkGrid();
    EndDialog(IDOK);
}

// Needs m_pGrid and m_nKeyCol set by the caller. The cell text must equal the answer exactly, and
// the first match wins: with keys 1001, 1002, 1002 and the answer 1002, the focus goes to row 1
// and row 2 is not looked at.
void CAuxFindDlg::WalkGrid()
{
    const LONG n = m_pGrid->GetRowCount();
    for (LONG r = 0; r < n; ++r)
        if (m_pGrid->GetCellText(r, m_nKeyCol) == m_strAnswer) {
            m_pGrid->SetFocusToCell(r, m_nKeyCol);
            return;
        }
    MessageBox(m_kind.pszNotFound, kCaption, MB_OK | MB_ICONINFORMATION);
}

LRESULT CAuxFindDlg::WindowProc(UINT message, WPARAM wParam, LPARAM lParam)
{
    // No help behind these small dialogs.
    if (message == WM_HELP)
        return TRUE;
    return CMxQueryDialog::WindowProc(message, wParam, lParam);
}

}  // namespace mx::assistant

// The account picker: the chart tree by code lengths under every account
// class, the eight auxiliary marks, the choice with its detail-only rule,
// the transfer-voucher check of a typed account, and the find dialog.
#include "ObjectReferenceDlg.h"

#include <cstdlib>
#include <cstring>
#include <vector>

#include "GetData.h"
#include "MxCodePage.h"
#include "MxLibrary.h"
#include "MxMessageBox.h"
#include "UiResource.h"
#include "MxbaseGlobals.h"
#include "PickKindsInt.h"

namespace pick {

// Quantity and foreign currency have rules of their own.
extern const CAccountMark kAccountMarks[kAccountMarkCount] = {
    {2614, EAuxKind::Person, nullptr},
    {2611, EAuxKind::Unit, nullptr},
    {2608, EAuxKind::Dept, nullptr},
    {2607, EAuxKind::Bank, nullptr},
    {2609, EAuxKind::Project, nullptr},
    {2612, std::nullopt, "数量"},
    {2613, std::nullopt, "外币"},
    {2610, EAuxKind::Journal, nullptr},
};

}  // namespace pick

namespace {

using pick::kAccountMarks;
// Indexes into kAccountMarks, so they must follow its order: the "数量" row is entry 5 and the "外币"
// row entry 6. Both rows carry no kind, which is why they are set by number and not by an
// auxiliary letter.
enum { kMarkQuantity = 5,
       kMarkForeign = 6 };

// The code's length stands for the account's level: AddTreeItem nests by it alone and does not
// compare prefixes.
LONG CodeLength(const _CodeInfo& c) { return static_cast<LONG>(std::strlen(c.sCode)); }

// The passed database is ignored because UpdateTree opens two scopes of its own, one on the
// settings connection and one on the account-set connection.
void FillChart(CTreePickDlg& dlg, CMqCwDB&) { static_cast<CObjectReferenceDlg&>(dlg).UpdateTree(); }

BOOL ChooseAccount(CTreePickDlg& dlg, HTREEITEM item)
{
    return static_cast<CObjectReferenceDlg&>(dlg).OnButtonRefrenOk(item);
}

void AccountSelected(CTreePickDlg& dlg, HTREEITEM item)
{
    static_cast<CObjectReferenceDlg&>(dlg).OnSelchangedTreeObjectreference(item);
}

// The chart window can be opened only when the application root path is set and not empty;
// otherwise "编辑" is disabled.
BOOL ChartEdits(const CTreePickDlg&) { return g_lpszAppRootPath != nullptr && *g_lpszAppRootPath != 0; }

}  // namespace

namespace pick {

// The entries are positional. The nullptr near the end is the opened hook, so nothing runs before
// the first fill; ChartEdits must stay last.
extern const CPickKind kAccountKind = {CObjectReferenceDlg::IDD,
                                       "科目参照",
                                       2303,
                                       8049,
                                       8044,
                                       PickEditorKind::Chart,
                                       PickConnection::Override,
                                       "sCode",
                                       FillChart,
                                       ChooseAccount,
                                       AccountSelected,
                                       nullptr,
                                       ChartEdits};

}  // namespace pick

// The first character of sGrade is the code length of a first-level account: '3' gives 3, and
// anything but a digit gives 0. UpdateTree reads the value again from the database.
CObjectReferenceDlg::CObjectReferenceDlg(CWnd* pParent) : CTreePickDlg(pick::kAccountKind, pParent)
{
    TakeModuleConnections();
    if (CGetData::m_pzAccountMInfo) {
        const char first = CGetData::m_pzAccountMInfo->sGrade[0];
        m_nFirstGradeLen = first >= '0' && first <= '9' ? first - '0' : 0;
    }
}

// Takes the caller's connections in place of the module's. m_nFirstGradeLen stays 0 until
// UpdateTree has read zAccountM for lAccountId.
CObjectReferenceDlg::CObjectReferenceDlg(CSQLDB* pDataDB, CSQLDB* pSetDB, LONG lAccountId)
    : CTreePickDlg(pick::kAccountKind, nullptr)
{
    m_pDataDB = pDataDB;
    m_pSetDB = pSetDB;
    m_lAccountId = lAccountId;
    m_bOwnConnections = 1;
}

CObjectReferenceDlg::~CObjectReferenceDlg()
{
    FreeCodes();
    if (m_pCodeList) {
        // CPtrArray holds untyped pointers, so each entry is cast back to _CodeInfo before it is
        // deleted.
        for (int i = 0; i < m_pCodeList->GetSize(); ++i)
            delete static_cast<_CodeInfo*>(m_pCodeList->GetAt(i));
        delete m_pCodeList;
    }
    if (m_hMarkSet)
        DeleteObject(m_hMarkSet);
    if (m_hMarkClear)
        DeleteObject(m_hMarkClear);
}

// Pointer and count are reset as well, because this runs at every UpdateTree and again in the
// destructor. With a count of 0, the range checks of the handlers turn away any index left in a
// tree item.
void CObjectReferenceDlg::FreeCodes()
{
    for (int i = 0; i < m_nCodeCount; ++i)
        delete m_ppCodes[i];
    delete[] m_ppCodes;
    m_ppCodes = nullptr;
    m_nCodeCount = 0;
}

BOOL CObjectReferenceDlg::OnInitDialog()
{
    // Both pictures must be loaded before the loop below, since prouncheck hands m_hMarkClear to
    // the controls. The destructor deletes them.
    m_hMarkSet = mx::ui::LoadBitmapResource(MX_THIS_MODULE(), 989);
    m_hMarkClear = mx::ui::LoadBitmapResource(MX_THIS_MODULE(), 135);
    // "常用" is kept hidden: its command does nothing.
    if (CWnd* frequent = GetDlgItem(8100))
        frequent->ShowWindow(SW_HIDE);
    for (int i = 0; i < pick::kAccountMarkCount; ++i)
        prouncheck(i);
    return CTreePickDlg::OnInitDialog();
}

// Marks outside 0 to 7 and calls made before the window exists are ignored.
void CObjectReferenceDlg::procheck(int nMark)
{
    if (nMark < 0 || nMark >= pick::kAccountMarkCount || !m_hWnd)
        return;
    if (auto* picture = static_cast<CStatic*>(GetDlgItem(kAccountMarks[nMark].nPicture)))
        picture->SetBitmap(m_hMarkSet);
}

void CObjectReferenceDlg::prouncheck(int nMark)
{
    if (nMark < 0 || nMark >= pick::kAccountMarkCount || !m_hWnd)
        return;
    if (auto* picture = static_cast<CStatic*>(GetDlgItem(kAccountMarks[nMark].nPicture)))
        picture->SetBitmap(m_hMarkClear);
}

// Reloads grade, accounts and classes, then builds the tree. Item data are indexes into m_ppCodes,
// which a reload may shift, so the selection is carried over by lId. Without a window it still
// loads the accounts and stops before the tree.
void CObjectReferenceDlg::UpdateTree()
{
    // The account to select again: the selected one, else the preset.
    LONG target = m_lPresetId;
    // Turns false when the selected item is a class folder, whose data is -1: then nothing is
    // selected again, not even the preset. The preset counts only when no item is selected.
    bool haveTarget = true;
    if (m_hWnd) {
        if (HTREEITEM item = m_tree.GetSelectedItem()) {
            const LONG index = static_cast<LONG>(m_tree.GetItemData(item));
            haveTarget = index >= 0 && index < m_nCodeCount;
            if (haveTarget)
                target = m_ppCodes[index]->lId;
        }
    }
    // The array goes before the items: a selection handler called during the deletion sees a count
    // of 0 and returns without reading freed records.
    FreeCodes();
    if (m_hWnd)
        m_tree.DeleteAllItems();

    {
        // This scope ends with its block, so the previous override is back before the account-set
        // scope below sets its own.
        pick::CQueryScope scope(pick::OverrideDB(), m_pSetDB);
        CString sql;
        sql.Format("SELECT sGrade FROM zAccountM Where lId = %d", static_cast<int>(m_lAccountId));
        std::vector<std::vector<CString>> rows;
        // A failed query or an unknown account set leaves both the tree and the account array
        // empty.
        if (!scope.Usable() || !pick::ReadCells(scope.DB(), sql, rows) || rows.empty() || rows[0].empty())
            return;
        const char first = rows[0][0].IsEmpty() ? 0 : rows[0][0].GetString()[0];
        m_nFirstGradeLen = first >= '0' && first <= '9' ? first - '0' : 0;
    }

    std::vector<_zCodeClassInfo> classes;
    {
        pick::CQueryScope scope(pick::OverrideDB(), m_pDataDB);
        if (!scope.Usable())
            return;
        CMqCwDB& db = scope.DB();
        _CodeInfo** records = nullptr;
        LONG count = 0;
        // A nonzero result means failure and is treated as no accounts. m_strCondition carries the
        // ORDER BY too; a replacement must keep the order by sCode, since AddTreeItem expects each
        // account directly ahead of its sub-accounts.
        if (db.Code_GetInfo(records, count, m_strCondition.GetString()) != 0)
            count = 0;
        if (count > 0) {
            // The records belong to the database object's buffer, so they are copied before
            // Code_ReleaseAllBuffer. The classes below are copied for the same reason.
            m_ppCodes = new _CodeInfo*[static_cast<std::size_t>(count)];
            for (LONG i = 0; i < count; ++i)
                m_ppCodes[i] = new _CodeInfo(*records[i]);
            m_nCodeCount = static_cast<int>(count);
        }
        db.Code_ReleaseAllBuffer();
        _zCodeClassInfo** cls = nullptr;
        LONG nClasses = 0;
        if (db.zCodeClass_GetInfo(cls, nClasses, "lId > 0 ORDER BY lNum") == 0)
            for (LONG i = 0; i < nClasses; ++i)
                classes.push_back(*cls[i]);
        db.zCodeClass_ReleaseAllBuffer();
    }
    if (!m_hWnd)
        return;

    // Every class is shown, each with the subtrees of its accounts.
    for (const _zCodeClassInfo& c : classes) {
        // Data -1 marks a class folder; the handlers' range checks reject it, so a class cannot be
        // chosen as an account.
        HTREEITEM classItem = pick::AddItem(m_tree, nullptr, c.sClsName, -1, TRUE);
        for (int index = 0; index < m_nCodeCount;) {
            if (mx::Compare(m_ppCodes[index]->sType, c.sClsName) != 0) {
                ++index;
                continue;
            }
            // index is passed by reference and comes back past the whole subtree, so this loop
            // next compares the class of the following first-level account.
            AddTreeItem(classItem, index);
        }
    }

    if (!haveTarget)
        return;
    // The array was reloaded, so the account is looked up by id to learn its new index, which is
    // the data its tree item carries.
    for (int i = 0; i < m_nCodeCount; ++i) {
        if (m_ppCodes[i]->lId != target)
            continue;
        // Detail accounts are leaves: every item is searched.
        if (HTREEITEM item = m_tree.FindMatchItem(static_cast<ULONG>(i), FALSE)) {
            m_tree.EnsureVisible(item);
            m_tree.SelectItem(item);
            m_tree.Expand(item, TVE_EXPAND);
        }
        break;
    }
}

// Adds the accounts from nIndex on under hParent and leaves nIndex at the first one not taken.
// With a first-level length of 3 and the codes 101, 10101, 10102, 102: 101 becomes a folder, the
// nested call adds the two five-character codes and returns at 102, and the outer call returns
// there too.
void CObjectReferenceDlg::AddTreeItem(HTREEITEM hParent, int& nIndex)
{
    if (nIndex < 0 || nIndex >= m_nCodeCount)
        return;
    const LONG first = CodeLength(*m_ppCodes[nIndex]);
    for (bool firstPass = true; nIndex < m_nCodeCount; firstPass = false) {
        const _CodeInfo& row = *m_ppCodes[nIndex];
        const LONG length = CodeLength(row);
        // A shorter code belongs to a caller further up. A first-level code after the first pass
        // also ends the call, because its class may differ and UpdateTree has to compare it.
        if (length < first || (!firstPass && length == m_nFirstGradeLen))
            return;
        CString text;
        text.Format("%s %s", row.sCode, row.sCodeName);
        // Advances before the recursion, so the nested call starts at the next account and each
        // pass uses up one row; index keeps this row's own position for the item data.
        const int index = nIndex++;
        if (row.bEnd) {
            pick::AddItem(m_tree, hParent, text, index, FALSE);
        } else {
            HTREEITEM item = pick::AddItem(m_tree, hParent, text, index, TRUE);
            AddTreeItem(item, nIndex);
        }
    }
}

// Clears all marks first, so a class folder or an empty selection shows none, and marks of the
// previous account do not linger.
void CObjectReferenceDlg::OnSelchangedTreeObjectreference(HTREEITEM hItem)
{
    for (int i = 0; i < pick::kAccountMarkCount; ++i)
        prouncheck(i);
    if (!hItem)
        return;
    const LONG index = static_cast<LONG>(m_tree.GetItemData(hItem));
    if (index < 0 || index >= m_nCodeCount)
        return;
    const _CodeInfo& row = *m_ppCodes[index];
    // Reads at most four letters, stopping at the terminator or the end of the field. The quantity
    // and foreign marks have an empty kind, which compares unequal to any letter's kind, so they
    // are left to the two tests below.
    for (std::size_t k = 0; k < 4 && k < sizeof row.sAssBook && row.sAssBook[k]; ++k)
        if (const CAuxKind* kind = AuxKindOfLetter(row.sAssBook[k]))
            for (int m = 0; m < pick::kAccountMarkCount; ++m)
                if (kAccountMarks[m].kind == kind->kind)
                    procheck(m);
    if (row.sMeasure[0])
        procheck(kMarkQuantity);
    if (row.bExchange)
        procheck(kMarkForeign);
}

// TRUE ends the dialog with IDOK. The results are stored before the detail check, so after a
// refusal they hold the refused account; read them only after IDOK.
BOOL CObjectReferenceDlg::OnButtonRefrenOk(HTREEITEM hItem)
{
    if (!hItem)
        return FALSE;
    const LONG index = static_cast<LONG>(m_tree.GetItemData(hItem));
    if (index < 0 || index >= m_nCodeCount)
        return FALSE;
    const _CodeInfo& row = *m_ppCodes[index];
    m_lCodeId = row.lId;
    m_strCode = row.sCode;
    m_strCodeName = row.sCodeName;
    // The rule applies when m_bDetailOnly is exactly 1. The message leaves the dialog open for
    // another choice.
    if (m_bDetailOnly == 1 && !row.bEnd) {
        MessageBox("请选择明细科目!", nullptr, MB_OK | MB_ICONINFORMATION);
        return FALSE;
    }
    return TRUE;
}

// The text may be a name, code, help code or sCodeFgn value and so may match several accounts; the
// first that fails decides the message. Returns 0 after telling the user, else 1.
int CObjectReferenceDlg::IsValidateSubject(const char* lpszText)
{
    const CString q = CMqCwDB::SQLQuote(lpszText ? lpszText : "");
    std::vector<std::vector<CString>> rows;
    BOOL read = FALSE;
    {
        // The block closes the scope before any message box appears, so the previous override is
        // restored while the modal box runs.
        pick::CQueryScope scope(pick::OverrideDB(), m_pDataDB);
        read = scope.Usable() && pick::ReadCells(scope.DB(),
                                                 "SELECT bEnd, sAssBook FROM Code WHERE sCodeName = " + q +
                                                     " OR sCode = " + q + " OR sHelp = " + q + " OR sCodeFgn = " + q,
                                                 rows);
    }
    auto tell = [this](const char* text) {
        MessageBox(text, nullptr, MB_OK | MB_ICONINFORMATION);
        return 0;
    };
    if (!read || rows.empty())
        return tell("非法的科目");
    // Accepted only when every account the text names passes.
    for (const std::vector<CString>& row : rows) {
        // An empty bEnd cell converts to 0 and is refused like a non-detail account.
        if (row.size() < 2 || std::atoi(row[0].GetString()) != 1)
            return tell("必须是明细科目!");
        if (AuxHasKind(row[1].GetString(), EAuxKind::Person) || AuxHasKind(row[1].GetString(), EAuxKind::Unit))
            return tell("转帐凭证不包含个人和单位往来科目");
    }
    return 1;
}

// The list is created on the first call and not emptied on later ones, so a second call appends
// every account again. These copies are separate from m_ppCodes and survive UpdateTree.
void CObjectReferenceDlg::AddCodeList()
{
    pick::CQueryScope scope(pick::OverrideDB(), m_pDataDB);
    if (!scope.Usable())
        return;
    CGetData::LoadCODEINFOMemoryMapTable(&scope.DB());
    if (!m_pCodeList)
        m_pCodeList = new CPtrArray;
    _CodeInfo** records = nullptr;
    LONG count = 0;
    if (scope.DB().Code_GetInfo(records, count, "lId > 0 ORDER BY sCode") == 0)
        for (LONG i = 0; i < count; ++i)
            m_pCodeList->Add(new _CodeInfo(*records[i]));
    scope.DB().Code_ReleaseAllBuffer();
}

// ---- find dialog ------------------------------------------------------------

namespace {
// The template in PickTemplates.cpp writes these two ids as plain numbers; change both places
// together.
enum { IDC_SUBJECT = 10330,
       IDC_SUBJECT_VIEW = 8082 };
}

CSubjectFindDlg::CSubjectFindDlg(CWnd* pParent) : CMxQueryDialog(IDD, pParent) {}

void CSubjectFindDlg::DoDataExchange(CDataExchange* pDX)
{
    CMxQueryDialog::DoDataExchange(pDX);
    DDX_Text(pDX, IDC_SUBJECT, m_strSubject);
}

void CSubjectFindDlg::OnButtonItem()
{
    // The default constructor uses the module's connections and leaves m_bDetailOnly at 0, so
    // non-detail accounts can be picked here too.
    CObjectReferenceDlg dlg;
    if (dlg.DoModal() == IDOK)
        m_strSubject = dlg.m_strCode;
    SetDlgItemText(IDC_SUBJECT, m_strSubject);
}

void CSubjectFindDlg::OnOK()
{
    // The text is fetched first, because the test reads the member and not the control. An empty
    // text keeps the dialog open.
    UpdateData(TRUE);
    if (!m_strSubject.IsEmpty())
        EndDialog(IDOK);
}

BOOL CSubjectFindDlg::OnCommand(WPARAM wParam, LPARAM lParam)
{
    if (LOWORD(wParam) == IDC_SUBJECT_VIEW && HIWORD(wParam) == BN_CLICKED) {
        OnButtonItem();
        return TRUE;
    }
    return CMxQueryDialog::OnCommand(wParam, lParam);
}

LRESULT CSubjectFindDlg::WindowProc(UINT message, WPARAM wParam, LPARAM lParam)
{
    // Help requests end here and do not reach the base class.
    if (message == WM_HELP)
        return TRUE;
    return CMxQueryDialog::WindowProc(message, wParam, lParam);
}

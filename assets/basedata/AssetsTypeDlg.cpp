// The asset-type window.
#include "AssetsTypeDlg.h"

#include <cstdlib>
#include <string>

#include "AssetsApp.h"
#include "ControlHost.h"
#include "MqCwDB.h"
#include "MqCwQuery.h"
#include "MxLibrary.h"
#include "MxMessageBox.h"
#include "MxbaseGlobals.h"
#include "OleDispatchDriver.h"
#include "UiResource.h"

using namespace assets;

namespace {

// Shows the asset types as a tree and edits one type at a time beside it. Fill loads the tree and
// the two lists, selecting a row puts its stored figures in the fields, and Add or a modify opens
// those fields until Save writes them through the store functions. m_mode decides whether the
// fields are open and which write Save makes. A type's code is split over the cells of a
// level-code control, so the structure string has to be set before the cells are written or joined
// again.
constexpr char kLeditClsid[] = "{F7BF6400-E706-45E7-B706-AD8A2269F414}";
// These ids are what InvokeHelper sends to the level-code control, so they have to match the
// control's own dispatch ids.
enum : DISPID { kLayerCode = 1,
                kUnitText = 2,
                kReadOnly = 3,
                kBkColor = 4 };
constexpr COLORREF kFixedCell = RGB(248, 248, 232);

// The VTS_ parameter lists are char literals while InvokeHelper wants BYTE pointers; literals have
// static storage, so the returned pointer stays valid.
const BYTE* Params(const char* p) { return reinterpret_cast<const BYTE*>(p); }

// Trimming makes a field of blanks count as empty and keeps stray spaces out of the checks and the
// stored type.
CString Text(CWnd& w, UINT id)
{
    CString s;
    w.GetDlgItemText(id, s);
    s.Trim();
    return s;
}

void RegisterTemplate()
{
    // The static's initialiser runs once per process, so opening the window again does not
    // register the template twice.
    static const bool once = [] {
        DLGTEMPLATEDATA d;
        d.nID = IDD_ASSETS_TYPE;
        d.dwStyle |= DS_CENTER;
        d.cx = 330, d.cy = 200;
        d.lpszCaption = "固定资产类别管理";
        constexpr DWORD edit = ES_AUTOHSCROLL | WS_BORDER | WS_TABSTOP;
        d.items = {
            DlgControl("", IDC_BASE_TREE, WC_TREEVIEW,
                       TVS_HASBUTTONS | TVS_HASLINES | TVS_LINESATROOT | TVS_SHOWSELALWAYS | WS_VISIBLE | WS_BORDER |
                           WS_TABSTOP,
                       6, 30, 150, 164),
            DlgLText("编码：", IDC_STATIC, 164, 36, 40, 10),
            DlgControl("", IDC_TYPE_CODE, kLeditClsid, WS_VISIBLE | WS_TABSTOP, 206, 34, 116, 14),
            DlgLText("名称：", IDC_STATIC, 164, 56, 40, 10),
            DlgEditText(IDC_TYPE_NAME, 206, 54, 116, 13, edit),
            DlgLText("净残值率：", IDC_STATIC, 164, 76, 40, 10),
            DlgEditText(IDC_TYPE_RATE, 206, 74, 50, 13, edit),
            DlgLText("%", IDC_STATIC, 258, 76, 10, 10),
            DlgLText("使用年限：", IDC_STATIC, 164, 96, 40, 10),
            DlgEditText(IDC_TYPE_YEARS, 206, 94, 30, 13, edit | ES_NUMBER),
            DlgLText("年", IDC_STATIC, 238, 96, 10, 10),
            DlgEditText(IDC_TYPE_MONTHS, 252, 94, 24, 13, edit | ES_NUMBER),
            DlgLText("月", IDC_STATIC, 278, 96, 10, 10),
            DlgLText("计提属性：", IDC_STATIC, 164, 116, 40, 10),
            DlgComboBox(IDC_TYPE_ATTR, 206, 114, 116, 60, CBS_DROPDOWNLIST | WS_TABSTOP),
            DlgLText("折旧方式：", IDC_STATIC, 164, 136, 40, 10),
            DlgComboBox(IDC_TYPE_METHOD, 206, 134, 116, 80, CBS_DROPDOWNLIST | WS_VSCROLL | WS_TABSTOP),
            DlgDefPushButton("保存(&S)", IDOK, 210, 178, 50, 14, WS_TABSTOP),
            DlgPushButton("关闭(&X)", IDCANCEL, 270, 178, 50, 14, WS_TABSTOP),
        };
        mx::ui::AddDialogTemplate(MX_THIS_MODULE(), d);
        return true;
    }();
    (void)once;
}

}  // namespace

// The base class receives only the template id here; the template itself has to be registered
// before the dialog window is created.
CAssetsTypeDlg::CAssetsTypeDlg(CWnd* pParent) : CAssetsBaseTreeDlg(IDD_ASSETS_TYPE, pParent) { RegisterTemplate(); }

// ---- the level-code control ----------------------------------------------------------

CString CAssetsTypeDlg::Layers()
{
    // FALSE turns off auto-release: the driver borrows the control's dispatch pointer and must not
    // release it when it goes out of scope. The other accessors do the same.
    COleDispatchDriver d(mx::ui::GetControlDispatch(::GetDlgItem(m_hWnd, IDC_TYPE_CODE)), FALSE);
    CString s;
    if (d.m_lpDispatch)
        d.InvokeHelper(kLayerCode, DISPATCH_PROPERTYGET, VT_BSTR, &s, Params(VTS_NONE));
    return s;
}

// Each character of levels is one digit giving the width of that level's cell, so "22" describes
// two cells of two characters.
void CAssetsTypeDlg::SetLayers(const CString& levels)
{
    COleDispatchDriver d(mx::ui::GetControlDispatch(::GetDlgItem(m_hWnd, IDC_TYPE_CODE)), FALSE);
    if (d.m_lpDispatch)
        d.InvokeHelper(kLayerCode, DISPATCH_PROPERTYPUT, VT_EMPTY, nullptr, Params(VTS_BSTR), levels.GetString());
}

CString CAssetsTypeDlg::Unit(int i)
{
    COleDispatchDriver d(mx::ui::GetControlDispatch(::GetDlgItem(m_hWnd, IDC_TYPE_CODE)), FALSE);
    // Without a dispatch pointer the string stays empty, so a caller cannot tell a missing control
    // from an empty cell.
    CString s;
    if (d.m_lpDispatch)
        d.InvokeHelper(kUnitText, DISPATCH_PROPERTYGET, VT_BSTR, &s, Params(VTS_I4), i);
    return s;
}

void CAssetsTypeDlg::SetUnit(int i, const CString& text, bool bReadOnly)
{
    COleDispatchDriver d(mx::ui::GetControlDispatch(::GetDlgItem(m_hWnd, IDC_TYPE_CODE)), FALSE);
    if (!d.m_lpDispatch)
        return;
    // These are indexed properties: the cell index comes first and the value last, because
    // InvokeHelper passes the last argument of a property put as the new value.
    d.InvokeHelper(kUnitText, DISPATCH_PROPERTYPUT, VT_EMPTY, nullptr, Params(VTS_I4 VTS_BSTR), i, text.GetString());
    d.InvokeHelper(kReadOnly, DISPATCH_PROPERTYPUT, VT_EMPTY, nullptr, Params(VTS_I4 VTS_I4), i, bReadOnly ? 1 : 0);
    // The colour is written on each call along with the read-only flag, so a cell that was fixed
    // before turns white again when it becomes editable.
    d.InvokeHelper(kBkColor, DISPATCH_PROPERTYPUT, VT_EMPTY, nullptr, Params(VTS_I4 VTS_I4), i,
                   static_cast<int>(bReadOnly ? kFixedCell : RGB(255, 255, 255)));
}

// Joins the cells without a separator, the reverse of the split in OnSelected: cells "01" and "02"
// give "0102". The number of cells comes from the structure set last by SetLayers.
CString CAssetsTypeDlg::FullCode()
{
    CString code;
    for (int i = 0; i < Layers().GetLength(); ++i)
        code += Unit(i);
    return code;
}

// ---- the window ------------------------------------------------------------------------

void CAssetsTypeDlg::Load(HTREEITEM item, const CString& id)
{
    const CString sql = "SELECT sID, sNum, sName FROM AS_AssetTypes WHERE sParentID=" + CMqCwDB::SQLQuote(id) +
                        " ORDER BY sNum ";
    // The rows are collected first and the children loaded after the callback has ended, so no
    // query runs inside another one's callback. The ids are copied into CString for the same
    // reason, as the recursion needs them later.
    std::vector<std::pair<HTREEITEM, CString>> level;
    // A row with a NULL cell is no type of the tree (an empty code is).
    MqCwQueryCells(g_pDB, sql, [&](const char* const* cells, int cols, int rows) {
        for (int r = 0; r < rows && cols >= 3; ++r) {
            const char* const* c = cells + r * cols;
            if (!c[0] || !c[1] || !c[2])
                continue;
            level.emplace_back(Append(item, c[1], c[2]), c[0]);
        }
    });
    for (const auto& [child, childId] : level)
        Load(child, childId);
}

void CAssetsTypeDlg::Fill()
{
    // m_methodIds runs parallel to the method list: entry i is the id of list line i. ShowType and
    // Save both rely on this, so the combo box must not sort its lines and nothing may be added to
    // one without the other.
    auto* methods = static_cast<CComboBox*>(GetDlgItem(IDC_TYPE_METHOD));
    CMqCwRows rows;
    MqCwQueryRows(g_pDB, "SELECT sID, sName FROM AS_Depreciations ORDER by sID", rows);
    for (const std::vector<std::string>& r : rows) {
        if (r.size() < 2)
            break;
        methods->AddString(r[1].c_str());
        m_methodIds.emplace_back(r[0].c_str());
    }
    auto* attrs = static_cast<CComboBox*>(GetDlgItem(IDC_TYPE_ATTR));
    // The position in this list is the stored nDeprType: ShowType selects by it and Save reads it
    // back, so reordering the texts would change the meaning of stored types.
    for (const char* a : {"正常计提", "总提折旧", "总不提折旧"})
        attrs->AddString(a);
    // The root row: its code "&" stays out of the text.
    const HTREEITEM top = m_tree.InsertItem(" 资产类别");
    Load(top, "1");
    m_tree.Expand(top, TVE_EXPAND);
    SetMode(EBaseMode::View);
    // No row has been picked yet; OnSelected enables the buttons to suit the chosen row.
    if (m_pToolBar) {
        m_pToolBar->EnableButton(ID_BASE_ADD, FALSE);
        m_pToolBar->EnableButton(ID_BASE_DELETE, FALSE);
        m_pToolBar->EnableButton(ID_BASE_MODIFY, FALSE);
    }
}

void CAssetsTypeDlg::SetMode(EBaseMode mode)
{
    m_mode = mode;
    for (UINT id : {IDC_TYPE_NAME, IDC_TYPE_RATE, IDC_TYPE_YEARS, IDC_TYPE_MONTHS, IDC_TYPE_ATTR, IDC_TYPE_METHOD})
        GetDlgItem(id)->EnableWindow(mode != EBaseMode::View);
    GetDlgItem(IDOK)->EnableWindow(mode != EBaseMode::View);
}

void CAssetsTypeDlg::ShowType(const CAssetsType& t)
{
    SetDlgItemText(IDC_TYPE_NAME, t.sName);
    CString s;
    s.Format("%.2f", t.dRatePercent);
    SetDlgItemText(IDC_TYPE_RATE, s);
    // Life is kept in months and shown as years and months: 66 gives 66 / 12 = 5 years and 66 % 12
    // = 6 months. Save turns it back with 5 * 12 + 6.
    SetDlgItemText(IDC_TYPE_YEARS, std::to_string(t.nLife / 12).c_str());
    SetDlgItemText(IDC_TYPE_MONTHS, std::to_string(t.nLife % 12).c_str());
    static_cast<CComboBox*>(GetDlgItem(IDC_TYPE_ATTR))->SetCurSel(t.nDeprType);
    // If no id matches, the list keeps the selection it had, which is why OnSelected resets it to
    // -1 beforehand.
    for (std::size_t i = 0; i < m_methodIds.size(); ++i)
        if (m_methodIds[i] == t.sMethodId)
            static_cast<CComboBox*>(GetDlgItem(IDC_TYPE_METHOD))->SetCurSel(static_cast<int>(i));
}

void CAssetsTypeDlg::OnSelected(HTREEITEM item)
{
    // The root row yields an empty code: it can take a new child but cannot be deleted or
    // modified, and it has no figures to show.
    const CString code = CodeOf(item);
    if (m_pToolBar) {
        m_pToolBar->EnableButton(ID_BASE_ADD, item != nullptr);
        m_pToolBar->EnableButton(ID_BASE_DELETE, !code.IsEmpty());
        m_pToolBar->EnableButton(ID_BASE_MODIFY, !code.IsEmpty());
    }
    SetMode(EBaseMode::View);
    static_cast<CComboBox*>(GetDlgItem(IDC_TYPE_ATTR))->SetCurSel(-1);
    static_cast<CComboBox*>(GetDlgItem(IDC_TYPE_METHOD))->SetCurSel(-1);
    GetDlgItem(IDC_TYPE_CODE)->ShowWindow(code.IsEmpty() ? SW_HIDE : SW_SHOW);
    if (code.IsEmpty()) {
        for (UINT id : {IDC_TYPE_NAME, IDC_TYPE_RATE, IDC_TYPE_YEARS, IDC_TYPE_MONTHS})
            SetDlgItemText(id, "");
        return;
    }
    CAssetsType t;
    if (!LoadType(code, t)) {
        AfxMessageBox(kReadFailed, MB_OK);
        return;
    }
    const CString scheme = TypeScheme();
    const CString levels = LevelsOfCode(scheme, code);
    if (levels.IsEmpty()) {
        AfxMessageBox("编码错误！", MB_OK);
        return;
    }
    SetLayers(levels);
    // The widths cut the code into cells: with levels "22" and code "0102", at goes from 0 to 2
    // and the cells get "01" and "02". All of them are read-only, because an existing code is not
    // edited here.
    for (int i = 0, at = 0; i < levels.GetLength(); ++i) {
        const int n = levels[i] - '0';
        SetUnit(i, code.Mid(at, n), true);
        at += n;
    }
    ShowType(t);
}

void CAssetsTypeDlg::Add()
{
    const HTREEITEM item = SelectedItem();
    if (!item)
        return;
    const CString parent = CodeOf(item);
    const CString scheme = TypeScheme();
    if (scheme.IsEmpty()) {
        AfxMessageBox("编码错误！", MB_OK);
        return;
    }
    // The structure for the child has one level more than the parent's; an empty result means the
    // parent already sits on the last level of the scheme.
    const CString levels = ChildLevels(scheme, parent);
    if (levels.IsEmpty()) {
        AfxMessageBox("末级项目不能再增加！", MB_OK);
        return;
    }
    CString part, error;
    // The last digit of levels is the width of the new part. This is the last step that can
    // refuse, and it comes before any field changes, so a refusal leaves the window in its current
    // mode.
    if (!SuggestTypePart(parent, levels[levels.GetLength() - 1] - '0', part, error)) {
        AfxMessageBox(error, MB_OK);
        return;
    }
    SetMode(EBaseMode::Add);
    GetDlgItem(IDC_TYPE_CODE)->ShowWindow(SW_SHOW);
    SetLayers(levels);
    // The loop stops one cell short: the parent's cells are filled and locked, and only the last
    // cell, holding the suggested part, stays open. With levels "22" and parent "01", cell 0 gets
    // "01" and cell 1 the suggestion.
    for (int i = 0, at = 0; i + 1 < levels.GetLength(); ++i) {
        const int n = levels[i] - '0';
        SetUnit(i, parent.Mid(at, n), true);
        at += n;
    }
    SetUnit(levels.GetLength() - 1, part, false);
    CAssetsType t;
    // A child starts with its parent's figures; under the root, or if the parent cannot be read,
    // it starts with empty figures and the first line of each list.
    if (!parent.IsEmpty() && LoadType(parent, t)) {
        ShowType(t);
    } else {
        for (UINT id : {IDC_TYPE_RATE, IDC_TYPE_YEARS, IDC_TYPE_MONTHS})
            SetDlgItemText(id, "");
        static_cast<CComboBox*>(GetDlgItem(IDC_TYPE_ATTR))->SetCurSel(0);
        static_cast<CComboBox*>(GetDlgItem(IDC_TYPE_METHOD))->SetCurSel(0);
    }
    // This has to follow ShowType, which writes the parent's name into the field.
    SetDlgItemText(IDC_TYPE_NAME, "");
    if (m_pToolBar)
        for (UINT id : {ID_BASE_ADD, ID_BASE_DELETE, ID_BASE_MODIFY})
            m_pToolBar->EnableButton(id, FALSE);
}

void CAssetsTypeDlg::Save()
{
    if (m_mode == EBaseMode::View) {
        GetDlgItem(IDOK)->EnableWindow(FALSE);
        return;
    }
    const HTREEITEM item = SelectedItem();
    CAssetsType t;
    t.sNum = FullCode();
    t.sParentNum = m_mode == EBaseMode::Add ? CodeOf(item) : CString();
    t.sName = Text(*this, IDC_TYPE_NAME);
    // The texts are checked before they are converted, since atoi and atof turn unreadable text
    // into 0 without reporting it.
    const CString refusal = CheckTypeFigures(Text(*this, IDC_TYPE_MONTHS), Text(*this, IDC_TYPE_RATE));
    if (!refusal.IsEmpty()) {
        ::MessageBox(m_hWnd, refusal, "提示", MB_OK | MB_ICONWARNING);
        return;
    }
    const int method = static_cast<CComboBox*>(GetDlgItem(IDC_TYPE_METHOD))->GetCurSel();
    // GetCurSel gives -1 when nothing is chosen, so this test has to come before the index into
    // m_methodIds.
    if (method < 0 || method >= static_cast<int>(m_methodIds.size()))
        return;
    t.sMethodId = m_methodIds[static_cast<std::size_t>(method)];
    // No chosen attribute (-1) is stored as 0, the first line of the list.
    t.nDeprType = std::max(0, static_cast<CComboBox*>(GetDlgItem(IDC_TYPE_ATTR))->GetCurSel());
    t.dRatePercent = std::atof(Text(*this, IDC_TYPE_RATE));
    t.nLife = std::atoi(Text(*this, IDC_TYPE_YEARS)) * 12 + std::atoi(Text(*this, IDC_TYPE_MONTHS));
    CString error;
    if (m_mode == EBaseMode::Add) {
        if (!AddType(t, error)) {
            ::MessageBox(m_hWnd, error, "提示", MB_OK | MB_ICONWARNING);
            return;
        }
        const HTREEITEM added = Append(item, t.sNum, t.sName);
        m_tree.Expand(item, TVE_EXPAND);
        m_tree.SelectItem(added);
        return;
    }
    // A modify takes the code from the tree row and not from the cells, so the row being changed
    // is always the selected one.
    t.sNum = CodeOf(item);
    if (!UpdateType(t, error)) {
        ::MessageBox(m_hWnd, error, "提示", MB_OK | MB_ICONWARNING);
        return;
    }
    m_tree.SetItemText(item, t.sNum + " " + t.sName);
    // The selection does not move after a modify, so OnSelected is called directly to read the
    // type back and return to View mode.
    OnSelected(item);
}

bool CAssetsTypeDlg::Delete(const CString& code, CString& error) { return DeleteType(code, error); }

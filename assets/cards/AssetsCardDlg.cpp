// The card entry window.
#include "AssetsCardDlg.h"

#include <cstdlib>
#include <iterator>
#include <string>

#include "AssetsApp.h"
#include "AssetsDepr.h"
#include "AssetsPickers.h"
#include "AssetsRow.h"
#include "ControlHost.h"
#include "GetData.h"
#include "MqCwDB.h"
#include "MqCwTrans.h"
#include "MxLibrary.h"
#include "MxbaseGlobals.h"
#include "ObjectReferenceDlg.h"
#include "ReferenceDlgs.h"
#include "TableCtrl.h"
#include "UiResource.h"

using namespace assets;

namespace {

// Runs the window in which a new asset card is typed into a table form. The form's events drive
// it: a changed value sets flags, leaving a changed cell checks it, and a click on a picker button
// opens a dialog that fills the cell beside it. m_bModified means the current cell still awaits
// its check, m_bDirty that the card holds unsaved input, and m_bSaved that it has been stored. The
// card number shown at first is only a proposal; saving writes back the numbers the card was
// stored with.
CToolBarInfo kBar[] = {{307, ID_CARD_PRINT}, {306, ID_CARD_PREVIEW}, {304, ID_CARD_NEW}, {309, ID_CARD_SAVE}, {300, ID_CARD_HELP}, {301, ID_CARD_EXIT}};

void RegisterTemplate()
{
    // Each construction calls this, but the static's initialiser registers the template only once
    // per process.
    static const bool once = [] {
        DLGTEMPLATEDATA d;
        d.nID = IDD_ASSETS_CARD;
        d.dwStyle |= DS_CENTER;
        d.cx = 428, d.cy = 293;
        d.lpszCaption = "原始卡片录入";
        d.items = {
            DlgControl("", IDC_CARD_FORM, MXFORM_CONTROL_CLSID, WS_TABSTOP | WS_VISIBLE, 13, 39, 401, 238),
        };
        mx::ui::AddDialogTemplate(MX_THIS_MODULE(), d);
        return true;
    }();
    (void)once;
}

// The cells a new card empties, in order.
const char* const kCleared[] = {"sAssetName", "nTypeNum", "sTypeName", "sStyle",
                                "sDepartName", "nAddType", "sStorePos", "nStatus",
                                "nLifeCycle", "nDepreMethod", "dtStartDate", "nDepreMonths",
                                "sCurrentcyType", "fOrgValue", "fNetRemainRate", "fRemainValue",
                                "fAccumulateDispre", "fMonthDepreRatio", "fMonthDepreValue", "fNetValue",
                                "nDepreType", "sProject"};

// The picker buttons beside their cells.
struct CPickButton
{
    const char* button;
    const char* cell;
};
// ButtonOf searches this table by cell and OnFormClick by button. A new pair also needs its own
// branch in OnPickerButton, or the click does nothing.
const CPickButton kButtons[] = {{"C111100", "nTypeNum"}, {"E11210", "sTypeName"}, {"E1121101", "sDepartName"}, {"C1111130030", "nAddType"}, {"C1111131001", "nStatus"}, {"E11121113100", "nDepreMethod"}, {"E11121113110", "sCurrentcyType"}, {"E11211110", "nDepreType"}};

// A null cell is compared as an empty string and so finds nothing; nullptr means the cell has no
// picker. The result points into the static table and is not to be freed.
const char* ButtonOf(const char* cell)
{
    for (const CPickButton& b : kButtons)
        if (std::string(b.cell) == (cell ? cell : ""))
            return b.button;
    return nullptr;
}

// No row, no column and a NULL cell all come back as an empty string, so callers cannot tell them
// apart.
CString FirstCell(const std::string& sql)
{
    CCells cells;
    return FirstRow(sql, cells) && !cells.empty() && cells[0] ? CString(cells[0]->c_str()) : CString();
}

CString LoginDateText() { return ShownDate(g_tmLogonTime.wYear, g_tmLogonTime.wMonth, g_tmLogonTime.wDay); }

}  // namespace

BEGIN_EVENTSINK_MAP(CAssetsCardDlg, CMxQueryDialog)
ON_EVENT(CAssetsCardDlg, IDC_CARD_FORM, kFormEvClicked, OnFormClick, VTS_BSTR)
ON_EVENT(CAssetsCardDlg, IDC_CARD_FORM, kFormEvSelChanging, OnFormSelChanging, VTS_BSTR VTS_BSTR VTS_PBOOL)
ON_EVENT(CAssetsCardDlg, IDC_CARD_FORM, kFormEvSelChanged, OnFormSelChanged, VTS_BSTR VTS_BSTR)
ON_EVENT(CAssetsCardDlg, IDC_CARD_FORM, kFormEvValueChanged, OnFormValueChanged, VTS_BSTR VTS_BSTR VTS_BSTR)
ON_EVENT(CAssetsCardDlg, IDC_CARD_FORM, kFormEvSetFocus, OnFormSetFocus, VTS_BSTR)
ON_EVENT(CAssetsCardDlg, IDC_CARD_FORM, kFormEvKillFocus, OnFormKillFocus, VTS_BSTR)
END_EVENTSINK_MAP()

CAssetsCardDlg::CAssetsCardDlg(CWnd* pParent) : CAssetsCardDlg(IDD_ASSETS_CARD, pParent) {}

// Takes the template id so that a derived window can bring its own; the card template is
// registered in either case.
CAssetsCardDlg::CAssetsCardDlg(UINT nTemplate, CWnd* pParent) : CMxQueryDialog(nTemplate, pParent), CProcess(this)
{
    RegisterTemplate();
}

void CAssetsCardDlg::DoDataExchange(CDataExchange* pDX)
{
    CMxQueryDialog::DoDataExchange(pDX);
    DDX_Control(pDX, IDC_CARD_FORM, m_form);
}

BOOL CAssetsCardDlg::OnInitDialog()
{
    // The base call runs the data exchange that binds m_form, so the form cannot be used before
    // it.
    CMxQueryDialog::OnInitDialog();
    ProcessInitDialog();
    DrawAToolBar(kBar, static_cast<int>(std::size(kBar)));
    if (m_bAddition)
        SetWindowText("固定资产增加");
    // The cells come from this table file, so hiding the buttons and writing values have to wait
    // until it is open.
    m_form.OpenFile(CString(g_lpszAppRootPath) + "\\Tbls\\固定资产卡片.tbl");
    for (const CPickButton& b : kButtons)
        m_form.SetCellHide(b.button, TRUE);
    // The defaults go first because an automatic asset number may be built from the type number
    // they put in.
    WriteDefaults();
    MakeNumbers();
    return TRUE;
}

// Builds a fresh snapshot of the settings for each check or save, so later changes to the members
// do not reach an existing context. The callback holds this, so a context must not outlive the
// dialog.
CCardContext CAssetsCardDlg::Context()
{
    CCardContext c{*this};
    c.addition = m_bAddition != 0;
    c.autoAssetNum = m_bAutoAssetNum != 0;
    c.assetNumLength = m_nAssetNumLength;
    c.y = g_tmLogonTime.wYear, c.m = g_tmLogonTime.wMonth, c.d = g_tmLogonTime.wDay;
    c.refreshAssetNumber = [this] { RefreshAssetNumber(); };
    return c;
}

void CAssetsCardDlg::Say(const CString& text, UINT icon) { ::MessageBox(m_hWnd, text, "提示", MB_OK | icon); }

void CAssetsCardDlg::WriteDefaults()
{
    const CString today = LoginDateText();
    for (const char* cell : {"E1112", "dtInputDate", "dtStartDate"})
        Set(cell, today);
    // Without a logged-on user or a user name the cell is left empty.
    Set("sInputPerson", g_lpLogonUserInfo && g_lpLogonUserInfo->lpszUserName ? g_lpLogonUserInfo->lpszUserName : "");
    Lock("nDepreMonths", m_bAddition != 0);
    // An asset added this month has had no depreciation taken: its
    // accumulated depreciation starts at 0 rather than asking for one.
    if (m_bAddition) {
        Set("fMonthDepreRatio", "0.000");
        Set("fMonthDepreValue", "0.0");
        Set("fAccumulateDispre", "0.00");
    }
    // The preset type is written again for each new card, since OnNewCard empties these cells
    // before it calls this.
    Set("nTypeNum", m_strPresetTypeNum);
    Set("sTypeName", m_strPresetTypeName);
    Set("sCurrentcyType", "人民币");
    Set("nDepreMonths", "0");
}

CString CAssetsCardDlg::NextCardNumber()
{
    // Read in a transaction that stores nothing: the save draws the number
    // again under its lock.
    CMqCwTrans t(g_pDB, "AS_CardNumber");
    CString next;
    // When no next number can be had, numbering starts at 1, padded to the card number width:
    // width 5 gives "00001". A width of 0 or less is taken as 1.
    if (!NextNumber(t, "AS_Cards", "sCardNum", m_nCardNumLength, next))
        next.Format("%0*d", m_nCardNumLength > 0 ? m_nCardNumLength : 1, 1);
    t.Rollback();
    return next;
}

// Takes the card number as a parameter instead of reading the cell, because during a save it is
// called with the number being stored, which may differ from the one shown.
CString CAssetsCardDlg::BuildAssetNumber(const CString& cardNum)
{
    if (!m_bAutoAssetNum)
        return "";
    const CString dept = FirstCell("SELECT sDeptId FROM Dept WHERE sDeptName = " + Quote(Get("sDepartName")));
    // The assets:: qualifier is needed: inside the class the plain name finds this member, which
    // hides the namespace function.
    return assets::BuildAssetNumber(m_nAssetNumPattern, Get("nTypeNum"), dept, cardNum);
}

void CAssetsCardDlg::RefreshAssetNumber()
{
    // With typed asset numbers this does nothing, so the user's own number is not overwritten.
    if (m_bAutoAssetNum)
        Set("sAssetNum", BuildAssetNumber(Get("sCardNum")));
}

void CAssetsCardDlg::MakeNumbers()
{
    // These values stand when AS_AccInfo has no row, and singly when a column is NULL. A sequence
    // length of 0 or less is ignored too, so the width stays 5.
    m_nAssetNumPattern = 0, m_bAutoAssetNum = 1, m_nCardNumLength = 5, m_nAssetNumLength = 5;
    CCells cells;
    if (FirstRow("SELECT iCardNumType, iCardNumAutoType, iCardSequenceNumLength FROM AS_AccInfo", cells) &&
        cells.size() >= 3) {
        // Only the value 1 turns automatic numbering on; with any other value the asset number
        // cell is left open for typing.
        if (cells[0])
            m_bAutoAssetNum = std::atoi(cells[0]->c_str()) == 1;
        if (cells[1])
            m_nAssetNumPattern = std::atoi(cells[1]->c_str());
        if (cells[2] && std::atoi(cells[2]->c_str()) > 0)
            m_nCardNumLength = std::atoi(cells[2]->c_str());
    }
    const CString card = NextCardNumber();
    Set("sCardNum", card);
    Lock("sCardNum", true);
    if (m_bAutoAssetNum)
        Set("sAssetNum", BuildAssetNumber(card));
    Lock("sAssetNum", m_bAutoAssetNum != 0);
}

BOOL CAssetsCardDlg::CheckCell(const char* cell)
{
    CCardContext c = Context();
    const CCellVerdict v = CheckCardCell(c, cell);
    // The message, the focus and the result are handled separately, so a verdict may show a notice
    // and still let the cell pass.
    if (!v.message.IsEmpty())
        Say(v.message);
    if (v.focus)
        m_form.SetCellFocus(cell);
    return v.ok;
}

void CAssetsCardDlg::OnFormSelChanging(LPCSTR, LPCSTR newCell, VARIANT*) { m_buttons.Changing(newCell); }

void CAssetsCardDlg::OnFormSelChanged(LPCSTR oldCell, LPCSTR newCell)
{
    m_buttons.Changed();
    // An empty new cell leaves m_strCurCell on the last real one, which ReadCardToSave checks
    // again before a save.
    if (newCell && *newCell)
        m_strCurCell = newCell;
    if (!m_bModified || !oldCell || !*oldCell)
        return;
    // Cleared before the check so that, if the check moves the focus and this event arrives again,
    // the nested call returns at once. A failed check sets it again, and the cell is checked the
    // next time it is left.
    m_bModified = 0;
    if (!CheckCell(oldCell))
        m_bModified = 1;
}

void CAssetsCardDlg::OnFormValueChanged(LPCSTR, LPCSTR, LPCSTR)
{
    // The two flags end at different times: a passed check clears m_bModified, while m_bDirty
    // stays until the card is saved or a new one is begun.
    m_bModified = 1;
    m_bDirty = 1;
}

void CAssetsCardDlg::OnFormSetFocus(LPCSTR cell) { m_buttons.Shown(m_form, ButtonOf(cell)); }

void CAssetsCardDlg::OnFormKillFocus(LPCSTR cell) { m_buttons.Left(m_form, cell, ButtonOf(cell), ButtonOf(m_buttons.Next())); }

void CAssetsCardDlg::OnFormClick(LPCSTR cell)
{
    // Clicks on cells that are not picker buttons match nothing and are ignored.
    for (const CPickButton& b : kButtons)
        if (std::string(b.button) == (cell ? cell : ""))
            OnPickerButton(b.button);
}

void CAssetsCardDlg::OnPickerButton(const char* button)
{
    const std::string b = button;
    // Shared by the tree pickers: number chooses the row's second column, the code, over its name,
    // and check runs the cell's check straight away. Cancelling leaves the cell as it was.
    auto tree = [&](EAssetsTreePick kind, const char* cell, bool number, bool check) {
        CAssetsTreePicker p(kind, this);
        if (p.DoModal() != IDOK)
            return;
        Set(cell, number && p.m_result.size() > 1 ? CString(p.m_result[1].c_str()) : p.m_strName);
        m_bModified = m_bDirty = 1;
        // A value that passes here need not be checked again when the cell is left, so only
        // m_bModified is dropped; the card still counts as unsaved.
        if (check && CheckCell(cell))
            m_bModified = 0;
    };
    const _zAccountMInfo* acc = CGetData::m_pzAccountMInfo;
    CSQLDB* data = g_pDB->GetSpecSQLDB(g_lpszMqZwDBName);
    CSQLDB* set = g_pDB->GetSpecSQLDB(g_lpszMqZwSetName);
    if (b == "C111100" || b == "E11210") {
        tree(EAssetsTreePick::Type, b == "C111100" ? "nTypeNum" : "sTypeName", b == "C111100", true);
        // The asset number may contain the type number, so it is rebuilt after the type cell
        // changes.
        RefreshAssetNumber();
        m_bModified = m_bDirty = 1;
    } else if (b == "C1111130030") {
        tree(EAssetsTreePick::Origin, "nAddType", false, false);
    } else if (b == "C1111131001") {
        tree(EAssetsTreePick::Status, "nStatus", false, true);
    } else if (b == "E11121113100") {
        tree(EAssetsTreePick::DeprMethod, "nDepreMethod", false, true);
    } else if (b == "E11121113110") {
        CAssetsListPicker p(EAssetsListPick::Currency, this);
        // The picker's result is empty when no row was selected, so the size test must come before
        // column 1, the currency's name, is read.
        if (p.DoModal() == IDOK && p.m_result.size() > 1) {
            Set("sCurrentcyType", p.m_result[1].c_str());
            m_bModified = m_bDirty = 1;
        }
    } else if (b == "E1121101") {
        CDeptReferenceDlg p(data, set, acc ? acc->lId : 0);
        // Closing the dialog with OK but without a department keeps the cell's old value.
        if (p.DoModal() == IDOK && !p.m_strDeptName.IsEmpty()) {
            Set("sDepartName", p.m_strDeptName);
            m_bModified = m_bDirty = 1;
            CheckCell("sDepartName");
        }
    } else if (b == "E11211110") {
        CObjectReferenceDlg p(data, set, acc ? acc->lId : 0);
        if (p.DoModal() == IDOK && !p.m_strCode.IsEmpty()) {
            // The cell text is made from name and code, so code 1601 gives "name(1601)" as the
            // input to AccountCellText.
            Set("nDepreType", AccountCellText(p.m_strCodeName + "(" + p.m_strCode + ")"));
            m_bModified = m_bDirty = 1;
        }
    }
}

void CAssetsCardDlg::OnSave()
{
    // A stored card cannot be stored a second time; OnNewCard clears the flag.
    if (m_bSaved) {
        Say("当前卡片已经保存！", MB_ICONINFORMATION);
        return;
    }
    CCardContext c = Context();
    CCardInput in;
    if (!ReadCardToSave(c, in))
        return;
    in.nCardNumWidth = m_nCardNumLength;
    // The lambda holds in by reference, so numbers set while saving are there for the lines below.
    // If the window showed 00007 and that was taken meanwhile, the card may be stored under
    // another number, and the cells then show that one.
    if (!SaveWaiting([&](const CSaveDate& today, CString& error) { return SaveNewCard(in, today, error); }))
        return;
    Set("sCardNum", in.sCardNum);
    Set("sAssetNum", in.sAssetNum);
    Say("保存成功！", MB_ICONINFORMATION);
    // The flags are set after the cells are written, so a change event raised by those writes
    // cannot leave the saved card marked as modified.
    m_bSaved = 1;
    m_bModified = 0;
    m_bDirty = 0;
}

BOOL CAssetsCardDlg::ReadCardToSave(CCardContext& c, CCardInput& in)
{
    // A toolbar command need not move the selection in the form, so the cell being edited may not
    // have been checked yet.
    if (!m_strCurCell.IsEmpty() && !CheckCell(m_strCurCell))
        return FALSE;
    CString message, focus;
    if (!ReadCardInput(c, in, message, focus)) {
        Say(message);
        m_form.SetCellFocus(focus);
        return FALSE;
    }
    // A typed asset number must be free.
    if (!m_bAutoAssetNum) {
        const CCellVerdict v = CheckCardCell(c, "sAssetNum");
        if (!v.ok) {
            Say(v.message);
            m_form.SetCellFocus("sAssetNum");
            return FALSE;
        }
    } else {
        // An automatic asset number depends on the card number, which is final only during the
        // save, so a callback is handed over instead of a finished number. It holds this and must
        // be used while the dialog exists.
        in.assetNumber = [this](const CString& card) { return BuildAssetNumber(card); };
    }
    return TRUE;
}

BOOL CAssetsCardDlg::SaveWaiting(const std::function<bool(const CSaveDate&, CString&)>& save)
{
    CString error;
    BeginWaitCursor();
    // The card is saved under the logon date, not the system clock's. The wait cursor ends before
    // a failure is shown, and a failure without its own text gets the general one.
    const bool saved = save({g_tmLogonTime.wYear, g_tmLogonTime.wMonth, g_tmLogonTime.wDay}, error);
    EndWaitCursor();
    if (!saved)
        Say(error.IsEmpty() ? CString("保存失败！") : error);
    return saved ? TRUE : FALSE;
}

BOOL CAssetsCardDlg::MayLeave(const char* question)
{
    // A card typed and checked is as much at stake as one being typed.
    return !(m_bModified || m_bDirty) || m_bSaved || ::MessageBox(m_hWnd, question, "确认", MB_YESNO | MB_ICONQUESTION) == IDYES;
}

void CAssetsCardDlg::OnNewCard()
{
    if (!MayLeave("当前卡片信息还没有保存，增加新卡片将使当前卡片信息丢失，是否继续？"))
        return;
    MakeNumbers();
    // The cells are emptied before the defaults are written; the other way round, the start date,
    // currency and preset type would be wiped again.
    for (const char* cell : kCleared)
        Set(cell, "");
    WriteDefaults();
    // The flags are reset last, so events raised while the cells were being filled do not make the
    // new card look edited.
    m_bSaved = 0;
    m_bModified = 0;
    m_bDirty = 0;
}

void CAssetsCardDlg::OnExit()
{
    // The close box asks as the exit command does.
    if (MayLeave("当前卡片还没有保存，退出后当前设置的信息将丢失，是否退出？"))
        EndDialog(IDOK);
}

BOOL CAssetsCardDlg::OnCommand(WPARAM wParam, LPARAM lParam)
{
    switch (LOWORD(wParam)) {
    case ID_CARD_PRINT:
    case ID_CARD_PREVIEW:
        // Printing needs the control object itself, reached through its dispatch pointer. If the
        // hosted control is not a CTableCtrl, the cast gives null and the command does nothing.
        if (IDispatch* disp = mx::ui::GetControlDispatch(m_form.m_hWnd))
            if (auto* ctrl = dynamic_cast<CTableCtrl*>(COleControl::FromDispatch(disp)))
                ctrl->Print(nullptr, 1.0f);
        return TRUE;
    case ID_CARD_NEW: OnNewCard(); return TRUE;
    case ID_CARD_SAVE: OnSave(); return TRUE;
    case ID_CARD_HELP: OpenHelpFile(this, IDD_ASSETS_CARD); return TRUE;
    case ID_CARD_EXIT: OnExit(); return TRUE;
    default: break;
    }
    return CMxQueryDialog::OnCommand(wParam, lParam);
}
